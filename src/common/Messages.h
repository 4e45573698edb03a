#pragma once
// The message texts the user reads in the program's message boxes, in one
// place. Each window's own texts follow its heading below; texts shared by
// several windows come first.
#include <string>

namespace yomi {

// ---- shared -------------------------------------------------------------------
inline constexpr const char* kMsgCannotReadFile = "ファイルを読み込めませんでした。";
inline constexpr const char* kMsgAlreadyRunning = "すでに起動しています。";
inline constexpr const char* kMsgEnterNumber = "数値を入れてください。";

// ---- frmSougou (overall results; shown in the window in place of the level scale)
inline constexpr const char* kMsgSougouNeedAll =
    "総合レベルを表示するには、すべてのモードで記録を出す必要があります。";
inline constexpr const char* kMsgSougouZS = "レベルＺＳに到達しました！あなたは人間ではありません。";

}  // namespace yomi
