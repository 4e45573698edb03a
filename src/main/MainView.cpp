/*
 * Works out the colours that READY gives its labels, the font sizes of the keystroke cells and the
 * strip's top from the category and the settings. Sizes come from mainGeometry's table for each
 * display size. Colours come from the category table and the system colour constants.
 */
#include "main/MainView.h"

#include "common/Kategori.h"
#include "common/Settings.h"
#include "main/MainLayout.h"

namespace yomi {

ReadyColours readyColours(int kategoriNo, const Settings& s) {
  ReadyColours c;
  // A category number outside the valid range takes category 0's colour.
  c.kategoriIro = kKategori[static_cast<size_t>(isValidKategori(kategoriNo) ? kategoriNo : 0)].colour;
  // A nonzero setting hides the read-out: its text gets the same colour as its back.
  const bool keikaOff = s.Settei[KeikaTimeOff] != 0;
  c.keikaBack = keikaOff ? SysButtonFace : SysWindowBackground;
  c.keikaFore = keikaOff ? SysButtonFace : SysButtonText;
  const bool lapOff = s.Settei[LapTimeOff] != 0;
  c.lapBack = lapOff ? SysButtonFace : SysWindowBackground;
  c.lapFore = lapOff ? SysButtonFace : SysButtonText;
  c.missFore = s.Settei[MissNoOff] != 0 ? SysButtonFace : SysButtonText;
  return c;
}

int mojiBaseFont(int gamenSize) { return mainGeometry(gamenSize).lblMoji.font; }

int picture1ReadyTop(int gamenSize) { return mainGeometry(gamenSize).Picture1.top; }

int32_t inkColour(Ink ink, int32_t kategoriIro) {
  switch (ink) {
    case Ink::Kategori: return kategoriIro;
    case Ink::ButtonFace: return SysButtonFace;
    case Ink::ButtonText: return SysButtonText;
    case Ink::WindowBackground: return SysWindowBackground;
    case Ink::Black: return ColourBlack;
    case Ink::Chimei: return ChimeiIro;
    case Ink::Grey: return 0x808080;
    case Ink::Silver: return 0xC0C0C0;
    // Colours are 0xBBGGRR, so red is the low byte and blue the high one.
    case Ink::Red: return 0x0000FF;
    case Ink::Blue: return 0xFF0000;
    case Ink::Yellow: return 0x00FFFF;
  }
  return ColourBlack;
}

MojiCellFont mojiCellFont(int gamenSize, std::string_view strMoji) {
  MojiCellFont f{mojiBaseFont(gamenSize), false};
  // Only sizes above 2 change the voiced marks: 14 and 12 points, left aligned.
  if (gamenSize > 2) {
    if (strMoji == "゜") f = {14, true};
    if (strMoji == "゛") f = {12, true};
  }
  return f;
}

}  // namespace yomi
