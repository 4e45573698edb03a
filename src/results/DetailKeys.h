#pragma once
// The detail window's keys: the window sees every key before its focused
// control and hands it here with the display settings; what comes back says
// what to do and the settings afterwards. After any key the focus goes to OK.
#include <cstdint>

namespace yomi {

enum class DetailAction : uint8_t {
  None,
  Replay,       // R: start or cancel the replay
  Panel,        // F1: speed panel mode cycled (ShousaiPanel changed)
  SpeedUnit,    // F3: unit of the time per keystroke toggled (SpeedTani changed)
  Percent,      // F4: percentage indicators toggled (PercentHyouji changed)
  HistoryRank,  // F5: the run's place in the whole daily history (wired by its owner)
  HeavyUser,    // F6: the heavy-user window (wired by its owner)
  Prediction,   // F7: the prediction line cycled
};

struct DetailKeyState {
  int ShousaiPanel = 0;   // Settei(5): 0 hidden, 1 with the graph, 2 without
  int SpeedTani = 1;      // Settei(100): 1 s/keystroke, 0 keystrokes/s, other: left alone
  int PercentHyouji = 0;  // Settei(101)
  bool replaying = false;
};

struct DetailKeyResult {
  DetailAction action = DetailAction::None;
  DetailKeyState state;  // the settings after the key
};

// vk: virtual-key code (Shift is not looked at).
DetailKeyResult detailKey(int vk, const DetailKeyState& state);

// The prediction line F7 cycles through: 0 "ミスなしの場合", 1 "前半最速ペース維持",
// 2 "後半最速ペース維持".
inline constexpr const char* kPredictionCaptions[3] = {"ミスなしの場合", "前半最速ペース維持", "後半最速ペース維持"};
inline constexpr int32_t kPredictionColours[3] = {0x800000, 0xFF8080, 0xFF00FF};
inline int nextPrediction(int current) { return current == 0 ? 1 : current == 1 ? 2 : 0; }

}  // namespace yomi
