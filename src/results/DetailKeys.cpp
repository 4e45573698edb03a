/*
 * Maps one virtual-key code and the current display settings to an action and the settings after
 * the key; the caller writes the settings back and carries out the action.
 */
#include "results/DetailKeys.h"

namespace yomi {

DetailKeyResult detailKey(int vk, const DetailKeyState& state) {
  DetailKeyResult r;
  r.state = state;
  switch (vk) {
    case 'R':
      r.action = DetailAction::Replay;
      break;
    case 0x70:  // F1
      r.action = DetailAction::Panel;
      r.state.ShousaiPanel = state.ShousaiPanel == 0 ? 1 : state.ShousaiPanel == 1 ? 2 : 0;
      break;
    case 0x72:  // F3
      r.action = DetailAction::SpeedUnit;
      // A SpeedTani other than 0 or 1 passes through unchanged, and the action is still reported.
      if (state.SpeedTani == 1 || state.SpeedTani == 0) r.state.SpeedTani = 1 - state.SpeedTani;
      break;
    case 0x73:  // F4
      r.action = DetailAction::Percent;
      r.state.PercentHyouji = state.PercentHyouji == 0 ? 1 : 0;
      break;
    case 0x74:  // F5
      // During a replay F5 to F7 give no action.
      if (!state.replaying) r.action = DetailAction::HistoryRank;
      break;
    case 0x75:  // F6
      if (!state.replaying) r.action = DetailAction::HeavyUser;
      break;
    case 0x76:  // F7
      if (!state.replaying) r.action = DetailAction::Prediction;
      break;
    default:
      break;
  }
  return r;
}

}  // namespace yomi
