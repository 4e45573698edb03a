#pragma once
// The message texts the user reads in the program's message boxes, in one
// place. Each window's own texts follow its heading below; texts shared by
// several windows come first.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace yomi {

// ---- shared -------------------------------------------------------------------
inline constexpr const char* kMsgCannotReadFile = "ファイルを読み込めませんでした。";
inline constexpr const char* kMsgAlreadyRunning = "すでに起動しています。";
inline constexpr const char* kMsgEnterNumber = "数値を入れてください。";

// The text with its "%1" replaced by arg.
inline std::string replaceArg(std::string_view text, std::string_view arg) {
  std::string out(text);
  const size_t at = out.find("%1");
  if (at != std::string::npos) out.replace(at, 2, arg);
  return out;
}

// One message for every file that could not be written: the lead line, then
// one line per failure ("" when nothing failed).
[[nodiscard]] inline std::string failuresMessage(std::string_view lead, const std::vector<std::string>& failures) {
  std::string out;
  for (const std::string& f : failures) {
    if (f.empty()) continue;
    out += "\n" + f;
  }
  return out.empty() ? out : std::string(lead) + out;
}

// ---- ranking window (frmWebrkg) ------------------------------------------------
inline constexpr const char* kMsgMemoNotWritten = "成績メモ（QVmemo.txt）に書き込めませんでした。";
inline constexpr const char* kMsgRankingFileGone = "ランキングファイル（QVlkg.csv）が見つかりません。";
// Followed by the number of lines and kMsgRankingLinesSkipped2.
inline constexpr const char* kMsgRankingLinesSkipped1 = "ランキングファイルの読めない行（";
inline constexpr const char* kMsgRankingLinesSkipped2 = "行）を飛ばしました。";
// ---- main window --------------------------------------------------------------
// Start-up: the program folder cannot be written (%1: the folder).
inline constexpr const char* kMsgFolderNotWritable =
    "プログラムのフォルダーに書き込めないため、終了します。\n%1";
// Start-up: the settings file could be read only up to a line (%1: its number).
inline constexpr const char* kMsgSettingsDamaged = "設定ファイルの %1 行目から先を読み込めなかったため、初期値を使います。";
// A damaged file kept before the program writes over it (%1: the copy's name).
inline constexpr const char* kMsgBackupKept = "元のファイルは %1 として残してあります。";
inline constexpr const char* kMsgTwoFiles = "参照できるファイルはひとつだけです。";
inline constexpr const char* kMsgReadMeMissing = "ReadMe.txtが見つかりません。";
// A document or an address the desktop could not open (%1: what).
inline constexpr const char* kMsgCannotOpen = "開けませんでした。\n%1";
// Files that could not be written, one per line after the lead text.
inline constexpr const char* kMsgRunNotSaved = "次のファイルに書き込めなかったため、今回の記録は保存されていません。";
inline constexpr const char* kMsgFilesNotWritten = "次のファイルに書き込めませんでした。";
// Files that exist but cannot be read: the program keeps away from them.
inline constexpr const char* kMsgFilesNotRead = "次のファイルを読み込めません。記録を守るため、これらのファイルには書き込みません。";
inline constexpr const char* kMsgSettingsBackupFailed =
    "元のファイルを残せなかったため、設定ファイルには書き込みません。";
// Record files that could be read only up to a damaged record, one per line
// after the lead text: kMsgBackupKept, or kMsgRecordBackupFailed (%1: the
// copy's name).
inline constexpr const char* kMsgRecordsDamaged =
    "次の記録ファイルを最後まで読み込めなかったため、読み込めた分だけを使います。";
inline constexpr const char* kMsgRecordBackupFailed =
    "元のファイルを %1 として残せなかったため、このファイルには書き込みません。";

// ---- frmSougou (overall results; shown in the window in place of the level scale)
inline constexpr const char* kMsgSougouNeedAll =
    "総合レベルを表示するには、すべてのモードで記録を出す必要があります。";
inline constexpr const char* kMsgSougouZS = "レベルＺＳに到達しました！あなたは人間ではありません。";

// ---- record entry form (FormSoufu) ---------------------------------------------
inline constexpr const char* kMsgEnterHandleName = "掲載名を入力してください。";
inline constexpr const char* kMsgNoRecords = "記録がありません。";
// Followed by the refused character in 「」.
inline constexpr const char* kMsgHandleNameBadChar = "掲載名に使えない文字があります：";
inline constexpr const char* kMsgClipboardFailed = "記録をクリップボードにコピーできませんでした。もう一度お試しください。";
inline constexpr const char* kMsgNoEntryAddress =
    "送付先のアドレスが設定されていません。プログラムフォルダの entry.ini に EntryAddress を設定してください。";

}  // namespace yomi
