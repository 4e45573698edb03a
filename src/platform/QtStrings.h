#pragma once
// Texts across the core boundary: the core's UTF-8 std::string and Qt's
// QString.
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

namespace yomi {

inline QString qs(const std::string& s) { return QString::fromStdString(s); }
inline std::string ss(const QString& s) { return s.toStdString(); }
// A list's texts in one QStringList, to fill a list widget in one step.
inline QStringList qStrings(const std::vector<std::string>& v) {
  QStringList out;
  out.reserve(static_cast<qsizetype>(v.size()));
  for (const std::string& s : v) out.append(qs(s));
  return out;
}

}  // namespace yomi
