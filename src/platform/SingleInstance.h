#pragma once
// One running program per program folder.
#include <filesystem>
#include <string>

namespace yomi {

// A lock on a file in the program folder, held while the program runs. The
// system drops it when the process ends, so a program that crashed never
// leaves a lock behind; the file is removed at the end.
class SingleInstance {
 public:
  explicit SingleInstance(const std::filesystem::path& folder);
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;
  [[nodiscard]] bool isFirst() const { return m_first; }
  // Not first because the lock file cannot be made (the folder cannot be
  // written), rather than because another program holds it.
  [[nodiscard]] bool folderNotWritable() const { return m_notWritable; }
  // Why, where the folder is not the cause (the lock file behind someone
  // else's link): the line that names the file; else "".
  [[nodiscard]] const std::string& failure() const { return m_failure; }

 private:
  std::filesystem::path m_path;
  int m_fd = -1;
  bool m_first = false;
  bool m_notWritable = false;
  std::string m_failure;
};

}  // namespace yomi
