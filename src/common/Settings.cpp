/*
 * Reads and writes the 436-line settings file by walking a fixed table of member pointers, one per
 * line, so writing and reading share one field order. Each line is encoded or parsed according to
 * the member's type, chosen at compile time through std::visit; the two tables follow as
 * alternating integer and string lines. Parsing stops at the first unreadable line, and loading
 * then decides whether the file may later be overwritten, backs it up, migrates the old 36-line
 * file, or writes a fresh one. correctSettings brings out-of-range values back to defaults after
 * loading.
 */
#include "common/Settings.h"

#include <cerrno>

#include <charconv>
#include <cmath>
#include <optional>
#include <system_error>
#include <variant>

#include "common/Cp932.h"
#include "common/FileErrors.h"
#include "common/FileRead.h"
#include "common/FolderList.h"
#include "common/Level.h"
#include "common/TextLines.h"
#include "common/Utf8.h"
#include "common/WholeFile.h"

namespace yomi {

namespace fs = std::filesystem;

namespace {

using FieldRef = std::variant<std::string Settings::*, bool Settings::*, uint8_t Settings::*,
                              int32_t Settings::*, float Settings::*>;

// The 36 fields in file order.
const std::array<FieldRef, kSettingsFieldLines> kFields{{
    &Settings::YobiStr1,     &Settings::YobiFlag2,       &Settings::KategoriNo,   &Settings::lngTop,
    &Settings::lngLeft,      &Settings::YobiFlag6,       &Settings::blnBigNashi,  &Settings::ShousaiNashi,
    &Settings::blnMissGuide, &Settings::blnOtoNashi,     &Settings::YobiByte11,   &Settings::blnMailerShudou,
    &Settings::sngNigateSec, &Settings::sngIndiUe,       &Settings::sngIndiShita, &Settings::YobiByte16,
    &Settings::YobiByte17,   &Settings::YobiByte18,      &Settings::YobiByte19,   &Settings::YobiByte20,
    &Settings::YobiByte21,   &Settings::YobiByte22,      &Settings::YobiByte23,   &Settings::YobiByte24,
    &Settings::YobiByte25,   &Settings::YobiByte26,      &Settings::YobiByte27,   &Settings::bytCountDown,
    &Settings::YobiByte29,   &Settings::blnHiragana,     &Settings::YobiFlag31,   &Settings::blnShokaiZumi,
    &Settings::blnEscHozon,  &Settings::blnHidukeHozon,  &Settings::YobiFlag35,   &Settings::BackSpaceMode,
}};

// ---- writing ----

std::string encodeString(std::string_view utf8) {
  // Quotes, CR and LF are stripped first because the format has no escape; a character without a
  // code page 932 form becomes "?".
  return "\"" + toCp932Lossy(settingsSafeText(utf8)) + "\"";
}

std::string encodeSingle(float v) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);  // shortest form that reads back exactly; always "."
  return std::string(buf, r.ptr);
}

// Every integer type is widened to int64_t before to_string, so a uint8_t Byte field prints as a
// number rather than as a character.
std::string encodeValue(const Settings& s, const FieldRef& f) {
  return std::visit(
      [&](auto member) -> std::string {
        const auto& v = s.*member;
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::string>) return encodeString(v);
        else if constexpr (std::is_same_v<T, bool>) return v ? "#TRUE#" : "#FALSE#";
        else if constexpr (std::is_same_v<T, float>) return encodeSingle(v);
        else return std::to_string(static_cast<int64_t>(v));
      },
      f);
}

// ---- reading ----

std::string_view trimBlanks(std::string_view t) {
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
  return t;
}

[[nodiscard]] std::optional<int64_t> readInteger(std::string_view t) {
  t = trimBlanks(t);
  // from_chars accepts a leading '-' but not '+', so the plus is dropped here: "+5" reads as 5.
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  if (t.empty()) return std::nullopt;
  int64_t v = 0;
  auto r = std::from_chars(t.data(), t.data() + t.size(), v);
  // The whole text must be consumed: "12x" or "1 2" is rejected, and a value beyond int64_t fails
  // with result_out_of_range.
  if (r.ec != std::errc() || r.ptr != t.data() + t.size()) return std::nullopt;
  return v;
}

[[nodiscard]] std::optional<float> readSingle(std::string_view t) {
  t = trimBlanks(t);
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  if (t.empty()) return std::nullopt;
  // Only digits, one point, a sign and an exponent: no "inf" or "nan".
  for (char c : t)
    if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E')) return std::nullopt;
  float v = 0;
  auto r = std::from_chars(t.data(), t.data() + t.size(), v);  // locale-independent
  // The character filter still lets through values like "1e99", which exceed float and fail with
  // result_out_of_range; isfinite rejects any other non-finite result.
  if (r.ec != std::errc() || r.ptr != t.data() + t.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

[[nodiscard]] std::optional<bool> readBoolean(std::string_view t) {
  t = trimBlanks(t);
  auto is = [&](std::string_view word) {
    if (t.size() != word.size()) return false;
    for (size_t i = 0; i < t.size(); ++i) {
      char c = t[i];
      // Only ASCII letters are upper-cased, so "#true#" and "#True#" both match.
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
      if (c != word[i]) return false;
    }
    return true;
  };
  if (is("#TRUE#")) return true;
  if (is("#FALSE#")) return false;
  // Any integer also reads as a Boolean, non-zero meaning true: "-1" gives true, "0" gives false.
  if (auto n = readInteger(t)) return *n != 0;
  return std::nullopt;
}

// A string line is its text between a pair of double quotes; code page 932
// never uses the quote byte inside a character, so the bytes can be scanned.
[[nodiscard]] std::optional<std::string> readString(std::string_view t) {
  t = trimBlanks(t);
  // A lone quote fails the size check; two quotes alone yield the empty string.
  if (t.size() < 2 || t.front() != '"' || t.back() != '"') return std::nullopt;
  std::string_view inner = t.substr(1, t.size() - 2);
  if (inner.find('"') != std::string_view::npos) return std::nullopt;
  return fromCp932(inner);
}

template <class T>
[[nodiscard]] bool readInto(T& target, std::string_view line) {
  if constexpr (std::is_same_v<T, std::string>) {
    auto v = readString(line);
    if (v) target = std::move(*v);
    return v.has_value();
  } else if constexpr (std::is_same_v<T, bool>) {
    auto v = readBoolean(line);
    if (v) target = *v;
    return v.has_value();
  } else if constexpr (std::is_same_v<T, float>) {
    auto v = readSingle(line);
    if (v) target = *v;
    return v.has_value();
  } else {
    auto v = readInteger(line);
    // Integers are checked against the member's own type: "256" and "-1" both fail for a uint8_t
    // field instead of wrapping.
    if (!v || *v < std::numeric_limits<T>::min() || *v > std::numeric_limits<T>::max()) return false;
    target = static_cast<T>(*v);
    return true;
  }
}

// Lines after the 36 fields alternate between the tables: index 36 gives k = 0, Settei[0]; 37
// gives SetteiStr[0]; 435 gives k = 399, SetteiStr[199]. lineIndex must stay below kSettingsLines
// to keep slot inside the 200-entry tables.
[[nodiscard]] bool readLine(Settings& s, int lineIndex, std::string_view line) {
  if (lineIndex < kSettingsFieldLines)
    return std::visit([&](auto member) { return readInto(s.*member, line); }, kFields[static_cast<size_t>(lineIndex)]);
  int k = lineIndex - kSettingsFieldLines;
  size_t slot = static_cast<size_t>(k / 2);
  return k % 2 == 0 ? readInto(s.Settei[slot], line) : readInto(s.SetteiStr[slot], line);
}

bool fileExists(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

bool inRange(float v, float lo, float hi) { return v >= lo && v <= hi; }  // false for NaN

}  // namespace

std::string settingsFileText(const Settings& s) {
  std::string out;
  out.reserve(2048);
  for (const FieldRef& f : kFields) out += encodeValue(s, f) + "\r\n";
  // Each entry writes two lines, integer then quoted string, matching the even/odd split in
  // readLine.
  for (size_t i = 0; i < kSetteiSize; ++i) {
    out += std::to_string(s.Settei[i]) + "\r\n";
    out += encodeString(s.SetteiStr[i]) + "\r\n";
  }
  return out;
}

SettingsParse parseSettingsText(std::string_view bytes, int lines) {
  SettingsParse r;
  Settings read;
  const std::vector<std::string_view> fileLines = splitLines(bytes);
  // Lines past the requested count are ignored, so reading the old file with 36 never touches the
  // tables, and extra trailing lines are harmless.
  for (int i = 0; i < lines; ++i) {
    if (static_cast<size_t>(i) >= fileLines.size()) {
      // A short file reports its first missing line: a file that splits into 40 lines gives
      // damagedLine 41.
      r.damagedLine = i + 1;
      break;
    }
    if (!readLine(read, i, fileLines[static_cast<size_t>(i)])) {
      r.damagedLine = i + 1;
      break;
    }
  }
  r.settings = std::move(read);
  return r;
}

SettingsLoad loadSettings(const fs::path& folder, FreshSettingsFile fresh) {
  SettingsLoad load;
  const fs::path current = findFileNoCase(folder, kSettingsFile);
  if (fileExists(current)) {
    FileRead file = readFile(current);
    load.source = SettingsSource::Read;
    if (file.status != ReadStatus::Read) {
      // Start values for this session; the file stays as it is.
      load.unreadable = file.reason.empty() ? readFailure(current, EIO) : file.reason;
      load.keepFile = true;
      return load;
    }
    SettingsParse p = parseSettingsText(file.bytes);
    load.settings = std::move(p.settings);
    load.damagedLine = p.damagedLine;
    if (p.damagedLine > 0) {
      const Backup backup = keepBackup(folder / kSettingsBackupFile, file.bytes, file.access);
      load.writeError = backup.writeError;
      load.backupKept = backup.kept;
      // Without a backup the damaged file is the only copy: it is not written over.
      load.keepFile = !load.backupKept;
    }
    return load;
  }
  const fs::path old = findFileNoCase(folder, kOldSettingsFile);
  if (fileExists(old)) {
    // Only the 36 field lines are read, so both tables keep their start values apart from the miss
    // limit set below.
    SettingsParse p = parseSettingsText(readWholeFile(old), kSettingsFieldLines);
    load.settings = std::move(p.settings);
    load.damagedLine = p.damagedLine;
    // The old file had no tables: the miss limit would read as 0 (stop at the
    // first miss) while the first-start step is already marked done.
    load.settings.Settei[MissJougen] = kDefaultMissJougen;
    load.source = SettingsSource::Migrated;
    load.writeError = saveSettings(folder, load.settings);
    // The old file is removed only when the new file was written and the old one parsed fully; a
    // removal error is ignored through ec.
    if (load.writeError.empty() && p.damagedLine == 0) {
      std::error_code ec;
      fs::remove(old, ec);
    }
    return load;
  }
  load.source = SettingsSource::Created;
  if (fresh == FreshSettingsFile::Write) load.writeError = saveSettings(folder, load.settings);
  return load;
}

std::string saveSettings(const fs::path& folder, const Settings& s) {
  const fs::path path = findFileNoCase(folder, kSettingsFile);
  const std::string text = settingsFileText(s);
  // Saved at the end of every run and at exit, nearly always unchanged: a file
  // that already holds exactly this text is left as it is (no new copy, no
  // flush of the disk for nothing).
  if (readFileIfExists(path) == text) return {};
  return writeWholeFile(path, text);
}

void correctSettings(Settings& s) {
  // The reserved Bytes are forced to fixed values on every load, whatever the file held, so the
  // next save writes them back this way.
  s.YobiByte16 = 0;
  s.YobiByte18 = 0;
  s.YobiByte19 = 0;
  s.YobiByte22 = 1;
  s.YobiByte24 = 1;
  s.YobiByte25 = 1;
  s.YobiByte26 = 1;
  s.YobiByte29 = 1;

  // KategoriNo is unsigned, so only values above 3 need catching.
  if (s.KategoriNo > 3) s.KategoriNo = kDefaultKategoriNo;
  int32_t& size = s.Settei[GamenSize];
  if (size < 1 || size > 5) size = kDefaultGamenSize;  // 0 (unset) included

  // The reading-grid font is reset only together with an empty display font; an empty reading font
  // on its own stays empty.
  if (s.SetteiStr[MojiFont].empty()) {
    s.SetteiStr[MojiFont] = kFontPGothic;
    s.SetteiStr[YomiFont] = kFontGothic;
  }

  // The unset 0 lies below each minimum, so zero thresholds become their defaults, as does NaN.
  if (!inRange(s.sngNigateSec, kMinNigateSec, kMaxNigateSec)) s.sngNigateSec = kDefaultNigateSec;
  if (!inRange(s.sngIndiUe, kMinIndi, kMaxIndi)) s.sngIndiUe = kDefaultIndiUe;
  if (!inRange(s.sngIndiShita, kMinIndi, kMaxIndi)) s.sngIndiShita = kDefaultIndiShita;

  // Only the first start sets the limit to 99; later starts keep the saved limit, which is
  // range-checked below.
  if (!s.blnShokaiZumi) {
    s.blnShokaiZumi = true;
    s.Settei[MissJougen] = kDefaultMissJougen;
  }
  int32_t& miss = s.Settei[MissJougen];
  // A limit of 0 is in range and kept: the run stops at its first miss.
  if (miss < 0 || miss > kMaxMissJougen) miss = kDefaultMissJougen;
}

// 0 gives 4 ticks (three seconds plus GO), 1 gives 3, 2 gives 2, and any larger value starts at
// once with 1.
int countDownTicks(uint8_t bytCountDown) {
  switch (bytCountDown) {
    case 0: return 4;
    case 1: return 3;
    case 2: return 2;
    default: return 1;
  }
}

bool isSettingsTextAllowed(std::string_view utf8) {
  // Refuses text that settingsSafeText would alter or that the lossy code page 932 conversion
  // would replace.
  return utf8.find_first_of("\"\r\n") == std::string_view::npos && isCp932Encodable(utf8);
}

std::string settingsSafeText(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  // Bytes are removed one by one; these three ASCII bytes never occur inside a multi-byte UTF-8
  // character, so no character is split.
  for (char c : utf8)
    if (c != '"' && c != '\r' && c != '\n') out += c;
  return out;
}

}  // namespace yomi
