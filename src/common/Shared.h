#pragma once
// State that crosses windows: one instance for the program (owned by main()),
// tests make their own. Each subsystem adds the members it shares.
#include <cstdint>
#include <filesystem>
#include <string>

#include "common/History.h"
#include "common/Settings.h"
#include "common/ShousaiMode.h"

namespace yomi {

struct SharedState {
  std::filesystem::path programFolder;  // where every record and text file lives

  int KategoriNo = 0;    // current word category 0..3
  int ShousaiMode = ShousaiLast;  // which stored run the detail window shows (ShousaiMode.h)
  int RankInNo = 100;    // last run's slot in the top table (100 = not placed)
  int DouchakuSu = 0;    // equal times above that slot
  bool Douchaku = false; // the last run ties
  bool TopFromMenu = false;
  std::string ReplayFile;  // detail file named on the command line

  int WakuW = 0;  // main window's frame allowances, twips
  int WakuH = 0;

  bool blnKeyGuid = false;  // the key guide window is open

  RunCounters runCounters;  // finished / interrupted runs of this program run, for the launch log
  Settings settings;  // the settings file's fields and tables (KategoriNo above is the live category)
};

}  // namespace yomi
