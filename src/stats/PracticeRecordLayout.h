#pragma once
// Layout of the practice record window per display size, twips. The design is
// display size 4 with a client area of 9840 x 5715; the other sizes scale each
// control by the size's factor (across and down apart at size 5) to whole
// pixels, and put the fifteen rows on their own first-row top and pitch.
#include <array>

#include "common/Geometry.h"

namespace yomi {

struct RirekiLayout {
  int gamenSize = 4;
  double fx = 1, fy = 1;             // factor across and down
  double outerWidth = 0, outerHeight = 0;  // the main window's outer size outside compact mode
  int clientWidth = 0, clientHeight = 0;

  ControlLayout dateHeader;                 // Label3(0)
  ControlLayout dateCaption;                // Label9(4) "日付"
  std::array<ControlLayout, 4> catHeader;   // Label3(1..4), by category
  std::array<ControlLayout, 4> catName;     // category names, by category
  std::array<ControlLayout, 12> colCaption; // "Time", "Lv", "No" per category
  ControlLayout dateFrame;                  // Label5
  std::array<ControlLayout, 4> catFrame;    // Label6(0..3)

  // Row 0 of the grid; row i lies rowPitch x i lower (count boxes too).
  ControlLayout date;                       // lblDate
  std::array<ControlLayout, 4> time, level, count;
  int rowPitch = 240;

  ControlLayout dayFrame;                   // Label7
  std::array<ControlLayout, 4> sumFrame;    // Label8(0..3)
  ControlLayout dayCaption, dayBox;         // Label10(0) "日数", Label12
  std::array<ControlLayout, 4> sumCaption;  // Label10(1..4) "通算回数"
  std::array<ControlLayout, 4> sumBox;      // Label11, Label13, Label14, Label15
  ControlLayout allCaption, allBox;         // Label1 "総通算回数", Label2
  std::array<ControlLayout, 2> pageBox;     // lblBunshi(0), lblBunshi(1)
  ControlLayout pageSlash;                  // Label17 "/"
  std::array<ControlLayout, 4> cmdKuri;
  ControlLayout ok;                         // Command1

  // Pictures of the paging buttons: 0 size 1, 1 sizes 2 and 3, 2 size 4, 3 size 5.
  int pictureSet = 2;
  int rowTop(int i) const { return date.rect.top + rowPitch * i; }
};

// WakuW, WakuH: the main window's frame allowances. On this desktop they
// leave the title bar out, so the client area is the outer size less WakuW
// across and the whole outer height down (the window has no menu bar).
RirekiLayout rirekiLayout(int gamenSize, int WakuW, int WakuH);

}  // namespace yomi
