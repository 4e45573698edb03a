#include "common/Files.h"

#include <algorithm>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace yomi {

std::string fileFailure(const fs::path& path, int err) {
  const char* reason = nullptr;
  switch (err) {
    case EACCES: case EPERM: case EROFS: reason = "書き込みが許可されていません"; break;
    case ENOSPC: case EDQUOT: reason = "ディスクに空きがありません"; break;
    case EISDIR: reason = "同じ名前のフォルダーがあります"; break;
    case ENOENT: case ENOTDIR: reason = "フォルダーがありません"; break;
    default: break;
  }
  return path.filename().string() + "（" + (reason ? std::string(reason) : "エラー番号 " + std::to_string(err)) + "）";
}

std::string tempFileName(const fs::path& path) {
  return path.filename().string() + std::string(kTempInfix) + std::to_string(::getpid());
}

bool isTempFileName(std::string_view name, std::string_view base) {
  if (name.size() <= base.size() + kTempInfix.size()) return false;
  if (!equalNoCaseAscii(name.substr(0, base.size()), base)) return false;
  const std::string_view rest = name.substr(base.size());
  if (rest.substr(0, kTempInfix.size()) != kTempInfix) return false;
  const std::string_view digits = rest.substr(kTempInfix.size());
  return std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<std::string> readFileIfExists(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return std::move(ss).str();
}

std::string readWholeFile(const fs::path& path) { return readFileIfExists(path).value_or(std::string()); }

namespace {
std::string failure(const fs::path& path, const char*, int err) { return fileFailure(path, err); }

bool writeAll(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}
}  // namespace

std::string writeWholeFile(const fs::path& path, std::string_view bytes) {
  std::error_code ec;
  if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
  const fs::path tmp = path.parent_path() / tempFileName(path);
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return failure(path, "cannot create the file", errno);
  if (!writeAll(fd, bytes) || ::fsync(fd) != 0) {
    int err = errno;
    ::close(fd);
    fs::remove(tmp, ec);
    return failure(path, "cannot write the file", err);
  }
  if (::close(fd) != 0) {
    int err = errno;
    fs::remove(tmp, ec);
    return failure(path, "cannot write the file", err);
  }
  clearReadOnly(path);
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    int err = errno;
    fs::remove(tmp, ec);
    return failure(path, "cannot replace the file", err);
  }
  return {};
}

std::string appendToFile(const fs::path& path, std::string_view bytes) {
  std::error_code ec;
  if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
  clearReadOnly(path);
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return failure(path, "cannot open the file", errno);
  bool ok = writeAll(fd, bytes);
  int err = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  return ok ? std::string() : failure(path, "cannot write the file", err);
}

bool equalNoCaseAscii(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

fs::path findFileNoCase(const fs::path& dir, std::string_view name) {
  fs::path exact = dir / fs::path(std::string(name));
  std::error_code ec;
  if (fs::exists(exact, ec)) return exact;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (equalNoCaseAscii(it->path().filename().string(), name)) return it->path();
  }
  return exact;
}

std::string ensureRecordFile(const fs::path& path) {
  std::error_code ec;
  if (fs::exists(path, ec)) return {};
  return appendToFile(path, "");
}

std::vector<std::string> listFolder(const fs::path& dir, const std::function<bool(std::string_view)>& match,
                                    bool* listed) {
  std::vector<std::string> names;
  std::error_code ec;
  fs::directory_iterator it(dir, ec);
  if (listed) *listed = !ec;
  for (fs::directory_iterator end; !ec && it != end; it.increment(ec)) {
    std::error_code fe;
    if (!it->is_regular_file(fe)) continue;
    std::string name = it->path().filename().string();
    if (!match || match(name)) names.push_back(std::move(name));
  }
  auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 32) : c; };
  std::sort(names.begin(), names.end(), [&](const std::string& a, const std::string& b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
      const unsigned char x = lower(static_cast<unsigned char>(a[i])), y = lower(static_cast<unsigned char>(b[i]));
      if (x != y) return x < y;
    }
    if (a.size() != b.size()) return a.size() < b.size();
    return a < b;
  });
  return names;
}

std::vector<std::string_view> splitLines(std::string_view bytes) {
  std::vector<std::string_view> lines;
  size_t pos = 0;
  while (pos < bytes.size()) {
    size_t end = bytes.find('\n', pos);
    std::string_view line = bytes.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
    pos = end == std::string_view::npos ? bytes.size() : end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
  }
  return lines;
}

std::string ensureFolder(const fs::path& dir) {
  std::error_code ec;
  if (fs::is_directory(dir, ec)) return {};
  fs::create_directories(dir, ec);
  return ec ? fileFailure(dir, ec.value()) : std::string();
}

void clearReadOnly(const fs::path& path) {
  std::error_code ec;
  auto st = fs::status(path, ec);
  if (ec || !fs::exists(st)) return;
  if ((st.permissions() & fs::perms::owner_write) == fs::perms::none)
    fs::permissions(path, fs::perms::owner_write, fs::perm_options::add, ec);
}

}  // namespace yomi
