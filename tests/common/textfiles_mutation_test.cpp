// Damaged text files: the settings reader and the history / launch-log column
// readers take thousands of deterministic mutations, every truncation of a valid
// file and random bytes without reading out of bounds (run under `make core-asan`), and
// what they return stays within the documented shapes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "common/Cp932.h"
#include "common/History.h"
#include "common/LaunchLog.h"
#include "common/Settings.h"
#include "common/Utf8.h"
#include "TestRandom.h"

using namespace yomi;

namespace {

// Bytes that matter to the readers: quotes, line ends, digits, signs, points,
// '#', lead bytes of double-byte characters, and anything else.
const char kInteresting[] = {'"', '\r', '\n', '0', '9', '-', '+', '.', ',', '#', 'E', ' ', '\x81', '\x82', '\x9F',
                             '\xE0', '\xFC', '\x00', '\x7F', '\xFF'};

std::string mutate(std::string bytes, Lcg& rng) {
  int edits = 1 + static_cast<int>(rng.below(4));
  for (int e = 0; e < edits; ++e) {
    size_t at = rng.below(bytes.size() + 1);
    char b = rng.below(2) ? kInteresting[rng.below(sizeof kInteresting)] : static_cast<char>(rng.next());
    switch (rng.below(4)) {
      case 0:
        if (at < bytes.size()) bytes[at] = b;
        break;
      case 1: bytes.insert(at, 1, b); break;
      case 2:
        if (at < bytes.size()) bytes.erase(at, 1 + rng.below(8));
        break;
      default: bytes.resize(at); break;
    }
  }
  return bytes;
}

Settings sampleSettings() {
  Settings s;
  s.YobiStr1 = "予備";
  s.KategoriNo = 2;
  s.lngTop = 1500;
  s.sngNigateSec = 0.2f;
  s.sngIndiUe = 0.5f;
  s.blnShokaiZumi = true;
  for (size_t i = 0; i < kSetteiSize; ++i) {
    s.Settei[i] = static_cast<int32_t>(i) - 7;
    s.SetteiStr[i] = i % 3 ? "" : "名前" + std::to_string(i);
  }
  return s;
}

void checkSettings(std::string_view bytes) {
  SettingsParse p = parseSettingsText(bytes);
  ASSERT_GE(p.damagedLine, 0);
  ASSERT_LE(p.damagedLine, kSettingsLines);
  // Whatever was read writes a whole file that reads back as written (bytes
  // that are no code page 932 character were read as U+FFFD and are written "?").
  std::string again = settingsFileText(p.settings);
  SettingsParse q = parseSettingsText(again);
  ASSERT_EQ(q.damagedLine, 0);
  ASSERT_EQ(settingsFileText(q.settings), again);
  correctSettings(p.settings);
  ASSERT_LE(p.settings.KategoriNo, 3);
  ASSERT_GE(p.settings.Settei[GamenSize], 1);
  ASSERT_LE(p.settings.Settei[GamenSize], 5);
  ASSERT_GE(p.settings.Settei[MissJougen], 0);
  ASSERT_LE(p.settings.Settei[MissJougen], 99);
}

std::string historySample() {
  const LocalTime t{{2014, 1, 13}, 75933};
  TimeRec r;
  r.Total = 52.345f;
  r.Lap = {6.123f, 6.234f, 6.345f, 6.456f, 6.567f, 6.678f, 6.789f, 7.153f};
  r.Miss = 3;
  std::string out;
  for (int k = 0; k < 4; ++k) out += *toCp932(ZenrirekiLine(t, k, r, "XJ", 11 * k, 0)) + "\r\n";
  out += *toCp932(EscapeLine(t, 2, 23.456, {6.1f, 6.2f})) + "\r\n";
  return out;
}

std::string launchSample() {
  ProgramRun run = startProgramRun({{2014, 1, 13}, 72907}, 0);
  RunCounters n;
  n.sngUchikiriJikan = 480;
  n.lngUchikiriKaisuu = 12;
  std::string out;
  for (int i = 0; i < 3; ++i) out += KidouLogLine(run, {{2014, 1, 13}, 76507}, 3600, n, i == 1) + "\r\n";
  return out;
}

void checkHistory(std::string_view bytes) {
  for (const HistoryLineCuts& c : cutHistoryFile(bytes)) {
    ASSERT_LE(utf8Length(c.date), 9u);
    ASSERT_LE(utf8Length(c.category), 5u);
    ASSERT_LE(utf8Length(c.total), 7u);
    for (const std::string& lap : c.laps) ASSERT_LE(utf8Length(lap), 6u);
    ASSERT_LE(utf8Length(c.place), 2u);
    ASSERT_LE(utf8Length(c.stability), 8u);
  }
}

void checkLaunchLog(std::string_view bytes) {
  for (const LaunchLogCuts& c : cutLaunchLogFile(bytes)) {
    ASSERT_LE(utf8Length(c.endDate), 10u);
    ASSERT_LE(utf8Length(c.usageSeconds), 7u);
    ASSERT_LE(utf8Length(c.escapeCount), 5u);
  }
}

}  // namespace

TEST(TextFileMutations, SettingsReaderSurvivesTruncationsAndMutations) {
  const std::string valid = settingsFileText(sampleSettings());
  // Every cut reads as damaged, except cutting only the last line end.
  for (size_t n = 0; n <= valid.size(); ++n) {
    SettingsParse p = parseSettingsText(std::string_view(valid).substr(0, n));
    ASSERT_EQ(p.damagedLine == 0, n + 2 >= valid.size()) << n;
    checkSettings(std::string_view(valid).substr(0, n));
  }
  Lcg rng{20140113};
  for (int i = 0; i < 3000; ++i) {
    std::string bytes = mutate(valid, rng);
    SCOPED_TRACE(i);
    checkSettings(bytes);
    if (HasFatalFailure()) return;
  }
}

TEST(TextFileMutations, HistoryAndLaunchLogReadersSurviveTruncationsAndMutations) {
  const std::string history = historySample();
  const std::string launch = launchSample();
  for (size_t n = 0; n <= history.size(); ++n) checkHistory(std::string_view(history).substr(0, n));
  for (size_t n = 0; n <= launch.size(); ++n) checkLaunchLog(std::string_view(launch).substr(0, n));
  Lcg rng{19991231};
  for (int i = 0; i < 3000; ++i) {
    SCOPED_TRACE(i);
    checkHistory(mutate(history, rng));
    checkLaunchLog(mutate(launch, rng));
    if (HasFatalFailure()) return;
  }
}

TEST(TextFileMutations, RandomBytes) {
  Lcg rng{42};
  for (int i = 0; i < 500; ++i) {
    std::string bytes(rng.below(3000), '\0');
    for (char& b : bytes) b = rng.below(3) ? kInteresting[rng.below(sizeof kInteresting)] : static_cast<char>(rng.next());
    SCOPED_TRACE(i);
    checkSettings(bytes);
    checkHistory(bytes);
    checkLaunchLog(bytes);
    if (HasFatalFailure()) return;
  }
}
