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

// ---- ranking window (frmWebrkg) ------------------------------------------------
inline constexpr const char* kMsgMemoNotWritten = "成績メモ（QVmemo.txt）に書き込めませんでした。";
inline constexpr const char* kMsgRankingFileGone = "ランキングファイル（QVlkg.csv）が見つかりません。";
// Followed by the number of lines and kMsgRankingLinesSkipped2.
inline constexpr const char* kMsgRankingLinesSkipped1 = "ランキングファイルの読めない行（";
inline constexpr const char* kMsgRankingLinesSkipped2 = "行）を飛ばしました。";

}  // namespace yomi
