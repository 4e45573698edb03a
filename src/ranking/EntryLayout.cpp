/*
 * Builds the entry form's and the confirmation's rectangles for a display size: the size-4 design
 * values are set first, then each control rectangle is scaled by the control factor and the client
 * size by the window factor, both picked through sizeIndex. Fonts scale by the same control
 * factor. Only size 5 also rewraps the instruction.
 */
#include "ranking/EntryLayout.h"

#include <array>

#include "common/DisplaySize.h"

namespace yomi {

namespace {

// Window factors (height) and control factors per display size 1..5.
constexpr SizeFactors kFormFactor{1.351, 1.294, 1.143, 1.0, 0.94};
// One factor per display size, in order 1..5, the fourth being 1.0 for the design.
constexpr SizeFactors kControlFactor{1.357, 1.286, 1.143, 1.0, 0.93};

}  // namespace

FormSoufuLayout formSoufuLayout(int gamenSize) {
  FormSoufuLayout l;
  // The design (size 4).
  l.Label5 = {120, 120, 2730, 240};
  l.Label4 = {2850, 120, 2910, 240};
  l.Label6 = {5760, 120, 3660, 240};
  l.Label3 = {120, 390, 570, 240};
  l.Label2 = {690, 390, 6720, 240};
  l.Label7 = {120, 795, 2280, 240};
  l.Text2 = {2400, 735, 2280, 345};
  l.Label9 = {120, 1275, 900, 240};
  l.Label1 = {1020, 1245, 3540, 300};
  l.Text1 = {120, 1620, 4440, 1740};
  l.Frame2 = {120, 3450, 1380, 1050};
  // Option rectangles are relative to their frame, as Label10 to Label12 and Label8 are relative
  // to Frame3.
  l.Option2_0 = {150, 270, 1080, 300};
  l.Option2_1 = {150, 630, 1080, 300};
  l.Frame1 = {1620, 3450, 3000, 1050};
  l.Option1_0 = {150, 270, 2760, 300};
  l.Option1_1 = {150, 630, 2760, 300};
  l.Label13 = {4740, 3960, 3660, 240};
  l.Frame3 = {4800, 705, 4920, 3165};
  l.Label10 = {120, 270, 4680, 660};
  l.Label11_0 = {120, 960, 4680, 660};
  l.Label8 = {240, 1650, 4440, 255};
  l.Label11_1 = {120, 1950, 4680, 660};
  l.Label12 = {120, 2640, 4680, 450};
  l.Command1 = {8520, 4080, 1200, 420};
  l.Label6Text = "記録と掲載名がクリップボードにコピーされ";
  l.Label3Text = "ます。";
  const size_t i = sizeIndex(gamenSize);
  l.windowFactor = kFormFactor[i];
  // Only the client height is derived here: at size 1, 4620 x 1.351 is about 6242 twips before
  // scaleTwips rounds it.
  l.clientHeight = scaleTwips(4620, l.windowFactor);
  const double f = kControlFactor[i];
  for (TwipRect* r : {&l.Label5, &l.Label4, &l.Label6, &l.Label3, &l.Label2, &l.Label7, &l.Text2, &l.Label9, &l.Label1,
                      &l.Text1, &l.Frame2, &l.Option2_0, &l.Option2_1, &l.Frame1, &l.Option1_0, &l.Option1_1,
                      &l.Label13, &l.Frame3, &l.Label10, &l.Label11_0, &l.Label8, &l.Label11_1, &l.Label12,
                      &l.Command1})
    *r = scaleRect(*r, f);
  l.font9 = scaledFontSize(9, gamenSize, f);
  l.font975 = scaledFontSize(9.75, gamenSize, f);
  // The first line gives its last two characters to the second, so Label3 widens to 900 design
  // twips (scaled) and Label2 starts right after it.
  if (gamenSize == 5) {
    // The instruction breaks two characters earlier; the second line moves right.
    l.Label6Text = "記録と掲載名がクリップボードにコピー";
    l.Label3Text = "されます。";
    l.Label3.width = scaleTwips(900, f);
    l.Label2.left = l.Label3.left + l.Label3.width;
  }
  return l;
}

CopyOKLayout copyOKLayout(int gamenSize) {
  CopyOKLayout l;
  l.Label1 = {240, 180, 4200, 675};
  l.Command1 = {1800, 1020, 1080, 420};
  const size_t i = sizeIndex(gamenSize);
  const double f = kFormFactor[i];
  l.clientWidth = scaleTwips(4680, f);
  l.clientHeight = scaleTwips(1695, f);
  const double c = kControlFactor[i];
  l.Label1 = scaleRect(l.Label1, c);
  l.Command1 = scaleRect(l.Command1, c);
  // Dividing by 15 and multiplying back snaps the left edge down to a whole pixel: at size 4,
  // (4680 - 1080) / 2 = 1800, already on a pixel.
  l.Command1.left = (l.clientWidth - l.Command1.width) / 2 / 15 * 15;  // centred under the text
  l.labelFont = scaledFontSize(9.75, gamenSize, c);
  l.buttonFont = scaledFontSize(9, gamenSize, c);
  return l;
}

}  // namespace yomi
