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

}  // namespace yomi
