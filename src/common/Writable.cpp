#include "common/Writable.h"

#include <system_error>

#include "common/Append.h"
#include "common/FileErrors.h"

namespace yomi {

namespace fs = std::filesystem;

std::string ensureFolder(const fs::path& dir) {
  std::error_code ec;
  if (fs::is_directory(dir, ec)) return {};
  fs::create_directories(dir, ec);
  return ec ? fileFailure(dir, ec.value()) : std::string();
}

std::string ensureRecordFile(const fs::path& path) {
  std::error_code ec;
  if (fs::exists(path, ec)) return {};
  return appendToFile(path, "");
}

void clearReadOnly(const fs::path& path) {
  std::error_code ec;
  auto st = fs::status(path, ec);
  if (ec || !fs::exists(st)) return;
  // Only the read-only bit of a readable file: a file its owner may not even
  // read is someone's deliberate choice and stays as it is.
  const fs::perms p = st.permissions();
  if ((p & fs::perms::owner_read) != fs::perms::none && (p & fs::perms::owner_write) == fs::perms::none)
    fs::permissions(path, fs::perms::owner_write, fs::perm_options::add, ec);
}

}  // namespace yomi
