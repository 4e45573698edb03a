/*
 * Builds the weak-word window's and the threshold dialog's control layouts by scaling fixed size-4
 * design rectangles (twips) and font sizes by a factor chosen through sizeIndex. frmNigateLayout
 * scales every control by kControlFactor, then overrides the list height and, at size 1, adjusts
 * the bottom row and the speed values by hand. frmNigaSetteiLayout scales its controls by the same
 * control factor but sizes its client area by kSetteiClientFactor. Picture1's rest top and the
 * line constants come from the header that NigateDrill's tick also uses.
 */
#include "weak/NigateLayout.h"

#include <algorithm>

#include "common/DisplaySize.h"

namespace yomi {

namespace {

// There are five factors indexed by sizeIndex, and the fourth, 1.0, is the design itself. For
// example, at size 1 the 2520-wide list frame becomes about 2520 × 1.357 ≈ 3420 twips before pixel
// rounding.
constexpr SizeFactors kControlFactor{1.357, 1.286, 1.143, 1.0, 0.929};
constexpr SizeFactors kSetteiClientFactor{1.357, 1.287, 1.139, 1.0, 0.927};
// The list is taller than the factor makes it (whole item rows).
constexpr SizeFactors kListHeightFactor{1.44, 1.39, 1.24, 1.0, 1.0};

constexpr int kListDesignHeight = 4200;

// Design (size 4) rectangles and font sizes.
struct Design {
  TwipRect rect;
  double font;
};
constexpr Design kFrame2{{120, 60, 2520, 5040}, 9};
constexpr Design kLabel2{{120, 300, 2280, 255}, 9};
constexpr Design kList2{{120, 600, 2280, kListDesignHeight}, 9.75};
constexpr Design kLabel1{{2760, 120, 3600, 255}, 9};
constexpr Design kFraRen{{2760, 420, 3600, 4020}, 9};
// Picture1's design top is the drill's rest position, so restTop and the layout agree at every
// size.
constexpr Design kPicture1{{240, kPicture1RestTop, 2880, 375}, 12};
constexpr Design kLabel17{{255, 3030, 1800, 225}, 9};
constexpr Design kPicture2{{240, 3480, 2880, 375}, 12};
constexpr TwipHLine kLine1{255, 3120, 3270};
// The cells are 270 twips apart from a left of 90. For example, cell 9 starts at 90 + 9 × 270 =
// 2520 and ends at 2790, inside the 2880-wide picture.
constexpr int kCellLeft = 90, kCellPitch = 270, kCellTop = 30, kCellHeight = 315;

constexpr Design kCommand1{{2760, 4590, 1200, 495}, 9};
constexpr Design kLabel5{{4080, 4590, 960, 495}, 9};
constexpr Design kLabel4{{4110, 4710, 900, 255}, 9};
constexpr Design kLabel6{{5040, 4590, 1320, 495}, 12};
constexpr Design kLblLimit{{5085, 4650, 900, 375}, 11.25};
constexpr Design kLabel7{{6015, 4710, 300, 255}, 9.75};

// Panel rows step by 360 twips. Captions and units sit 30 twips below the 300-high values; for
// example, the row 2 caption top is 150 + 720 = 870 and the value top is 840.
constexpr int kPanelLeft = 6480, kValueLeft = 7680, kUnitLeft = 8940, kRowPitch = 360;
constexpr Design panelCaption(int row) { return {{kPanelLeft, 150 + row * kRowPitch, 1200, 255}, 9}; }
constexpr Design panelValue(int row) { return {{kValueLeft, 120 + row * kRowPitch, 1200, 300}, 11.25}; }
constexpr Design panelUnit(int row) { return {{kUnitLeft, 150 + row * kRowPitch, 720, 255}, 9}; }
constexpr Design kLabel11{{kPanelLeft, 1590, 3240, 735}, 9};
constexpr Design kLabel13{{kPanelLeft, 2430, 1200, 255}, 9};
constexpr Design kLabel12_0{{kValueLeft, 2400, 1200, 300}, 11.25};
constexpr Design kFrame4{{kPanelLeft, 2790, 3240, 660}, 9};
constexpr Design kLabel16{{120, 300, 3000, 285}, 9};
constexpr Design kFrame3{{kPanelLeft, 3510, 3240, 1020}, 9};
constexpr int kKanaLeft = 195, kKanaPitch = 585, kKanaTop0 = 255, kKanaTop1 = 615, kKanaWidth = 480, kKanaHeight = 330;
constexpr Design kCommand3{{kPanelLeft, 4590, 1500, 495}, 9};
constexpr Design kCommand2{{8220, 4590, 1500, 495}, 9};

// The rectangle is scaled by the factor alone, while the font also takes the display size.
NigateControl scaled(const Design& d, double f, int gamenSize) {
  return {scaleRect(d.rect, f), scaledFontSize(d.font, gamenSize, f)};
}

}  // namespace

double nigateFactor(int gamenSize) { return kControlFactor[sizeIndex(gamenSize)]; }
double nigaSetteiClientFactor(int gamenSize) { return kSetteiClientFactor[sizeIndex(gamenSize)]; }

NigateLayout frmNigateLayout(int gamenSize) {
  const size_t si = sizeIndex(gamenSize);
  // g is the size index made 1-based again, so font scaling sees the same size the factor was
  // chosen for.
  const int g = static_cast<int>(si) + 1;
  const double f = kControlFactor[si];
  NigateLayout L;
  L.SizeRatio = f;
  auto S = [&](const Design& d) { return scaled(d, f, g); };

  L.Frame2 = S(kFrame2);
  L.Label2 = S(kLabel2);
  L.List2 = S(kList2);
  // Taller than the factor, but never past the frame's inner edge.
  const int listBottom = L.Frame2.rect.height - scaleTwips(120, f);
  L.List2.rect.height = std::min(roundToPixel(kListDesignHeight * kListHeightFactor[si]), listBottom - L.List2.rect.top);
  L.Label1 = S(kLabel1);

  L.fraRen = S(kFraRen);
  L.Picture1 = S(kPicture1);
  L.Label17 = S(kLabel17);
  L.Picture2 = S(kPicture2);
  L.Line1 = {scaleTwips(kLine1.x1, f), scaleTwips(kLine1.x2, f), scaleTwips(kLine1.y, f)};
  // lblKana and lblAlfa get identical rectangles, because each set sits in its own picture
  // (Picture1 and Picture2).
  for (int i = 0; i < 10; ++i) {
    const Design cell{{kCellLeft + i * kCellPitch, kCellTop, kCellPitch, kCellHeight}, 12};
    L.lblKana[static_cast<size_t>(i)] = S(cell);
    L.lblAlfa[static_cast<size_t>(i)] = S(cell);
  }

  L.Command1 = S(kCommand1);
  L.Label5 = S(kLabel5);
  L.Label4 = S(kLabel4);
  L.Label6 = S(kLabel6);
  L.lblLimit = S(kLblLimit);
  L.Label7 = S(kLabel7);

  L.Label8 = S(panelCaption(0));
  L.lblNow = S(panelValue(0));
  L.Unit0 = S(panelUnit(0));
  L.Label9 = S(panelCaption(1));
  L.lblMoku = S(panelValue(1));
  L.Unit1 = S(panelUnit(1));
  L.Label15 = S(panelCaption(2));
  L.lblMiss = S(panelValue(2));
  L.Unit2 = S(panelUnit(2));
  L.Label14 = S(panelCaption(3));
  L.Label12_1 = S(panelValue(3));
  L.Label11 = S(kLabel11);
  L.Label13 = S(kLabel13);
  L.Label12_0 = S(kLabel12_0);
  L.Frame4 = S(kFrame4);
  L.Label16 = S(kLabel16);
  L.Frame3 = S(kFrame3);
  for (int i = 0; i < 10; ++i) {
    // The ten kana cells form two rows of five. For example, i = 7 gives a left of 195 + 2 × 585 =
    // 1365 and a top of 615.
    const Design cell{{kKanaLeft + (i % 5) * kKanaPitch, i < 5 ? kKanaTop0 : kKanaTop1, kKanaWidth, kKanaHeight},
                      11.25};
    L.lblMojinarabi[static_cast<size_t>(i)] = S(cell);
  }
  L.Command3 = S(kCommand3);
  L.Command2 = S(kCommand2);

  // These adjustments are added after scaling, so they are plain twips that the factor does not
  // multiply.
  if (si == 0) {
    // Size 1 by hand: the bottom row two pixels higher, the speed values three
    // pixels wider.
    for (NigateControl* c : {&L.Command1, &L.Label5, &L.Label4, &L.Label6, &L.lblLimit, &L.Label7, &L.Command3,
                             &L.Command2})
      c->rect.top -= 30;
    for (NigateControl* c : {&L.lblNow, &L.lblMoku, &L.lblMiss}) c->rect.width += 45;
  }
  return L;
}

NigaSetteiLayout frmNigaSetteiLayout(int gamenSize) {
  const size_t si = sizeIndex(gamenSize);
  const int g = static_cast<int>(si) + 1;
  // Controls scale by kControlFactor, while SizeRatio and the client area use kSetteiClientFactor.
  // For example, at size 3 the client width is 4575 × 1.139 ≈ 5211 twips before pixel rounding.
  const double f = kControlFactor[si];
  NigaSetteiLayout L;
  L.SizeRatio = kSetteiClientFactor[si];
  L.clientWidth = roundToPixel(4575 * L.SizeRatio);
  L.clientHeight = roundToPixel(2850 * L.SizeRatio);
  auto S = [&](const Design& d) { return scaled(d, f, g); };
  L.Label1 = S({{120, 120, 4335, 480}, 9});
  L.Frame1 = S({{120, 720, 4335, 1380}, 9});
  L.Label2 = S({{120, 270, 4095, 480}, 9});
  L.Label4 = S({{120, 930, 2520, 255}, 9});
  L.Text1 = S({{2880, 870, 900, 330}, 9});
  L.Label3 = S({{3840, 930, 300, 255}, 9});
  L.Command1 = S({{1920, 2280, 1200, 420}, 9});
  L.Command2 = S({{3255, 2280, 1200, 420}, 9});
  return L;
}

}  // namespace yomi
