#pragma once
// Values of SharedState::ShousaiMode: which stored run the detail window is
// asked to show. Every opener sets one before it opens the window; the window
// then holds the shown record's index (0..3) in the member while it is open
// and sets it back to ShousaiLast when it closes.

namespace yomi {

inline constexpr int ShousaiLast = 0;      // the last run (record 0), "前回の記録詳細"
inline constexpr int ShousaiBest = 1;      // the best run (record 1)
inline constexpr int ShousaiJustRun = 2;   // the run just finished (record 0), "記録詳細"
inline constexpr int ShousaiNoMiss = 10;   // the best run without a miss (record 2)
inline constexpr int ShousaiFewMiss = 11;  // the best run with 1 to 3 misses (record 3)

}  // namespace yomi
