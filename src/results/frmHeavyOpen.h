#pragma once
// The detail window's F5 and F6: the shown run's place among every finished
// run of the category in the daily history, and the heavy-user window.
namespace yomi {

class FormD;

// F5: on a run without a place in the top 100 ("- 位"), shows its place in
// the whole history (or "OverFlow" when the history holds no run of the
// category); a placed run, or a second F5, does nothing.
void GetAllRirekiJun(FormD& d);
// F6: opens the heavy-user window centred on the detail window when the
// history has more than 29 day files and the top 100 are full.
void openHeavyFromDetail(FormD& d);

}  // namespace yomi
