#include "main/MainView.h"

#include "common/Kategori.h"
#include "common/Settings.h"
#include "main/MainLayout.h"

namespace yomi {

ReadyColours readyColours(int kategoriNo, const Settings& s) {
  ReadyColours c;
  c.kategoriIro = kKategori[static_cast<size_t>(isValidKategori(kategoriNo) ? kategoriNo : 0)].colour;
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

}  // namespace yomi
