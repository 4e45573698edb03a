/*
 * Builds one-line Japanese failure texts, each the file's last path component followed by a reason
 * in full-width parentheses; errno values without their own text fall back to the error number.
 */
#include "common/FileErrors.h"

#include <cerrno>

#include "common/FilePlace.h"

namespace yomi {

std::string fileFailure(const std::filesystem::path& path, int err) {
  const char* reason = nullptr;
  switch (err) {
    case EACCES: case EPERM: case EROFS: reason = "書き込みが許可されていません"; break;
    case ENOSPC: case EDQUOT: reason = "ディスクに空きがありません"; break;
    case EISDIR: reason = "同じ名前のフォルダーがあります"; break;
    case ENOENT: case ENOTDIR: reason = "フォルダーがありません"; break;
    case kForeignLink: reason = "ほかのユーザーが作ったリンクのため、読み書きしません"; break;
    default: break;
  }
  // Only the file name is shown, not its folder; an unlisted errno gives its number instead of a
  // reason.
  return path.filename().string() + "（" + (reason ? std::string(reason) : "エラー番号 " + std::to_string(err)) + "）";
}

std::string readFailure(const std::filesystem::path& path, int err) {
  switch (err) {
    // Reading gets its own texts for refused access and EIO; other errno values take the shared
    // text.
    case EACCES: case EPERM: return path.filename().string() + "（読み込みが許可されていません）";
    case EIO: return path.filename().string() + "（読み込み中に入出力エラーが起きました）";
    default: return fileFailure(path, err);
  }
}

std::string notAFileFailure(const std::filesystem::path& path) {
  return path.filename().string() + "（通常のファイルではありません）";
}

std::string tooLargeFailure(const std::filesystem::path& path) {
  return path.filename().string() + "（ファイルが大きすぎるため、読み込みません）";
}

std::string tooLargeKeptFailure(const std::filesystem::path& path) {
  return path.filename().string() + "（ファイルが大きすぎるため、書き込みません）";
}

std::string unreadableKeptFailure(const std::filesystem::path& path) {
  return path.filename().string() + "（読み込めないため、書き込みません）";
}

std::string unbackedKeptFailure(const std::filesystem::path& path) {
  return path.filename().string() + "（元のファイルを残せなかったため、書き込みません）";
}

}  // namespace yomi
