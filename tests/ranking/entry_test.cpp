/*
 * Tests the entry values built from four categories' time tables: total points, levels and time
 * texts, the latest achievement date, the preview and clipboard texts, the check number, the
 * handle-name rules and the parsing of the entry settings. The local helpers fill only the cells
 * that entryValues reads: each category's best row, its first-marker row and its best-norm row.
 * The expected texts come from those few numbers.
 */
#include <gtest/gtest.h>

#include "common/Level.h"
#include "ranking/Entry.h"

using namespace yomi;

namespace {

// Inputs for one category. The `none` case shows that a best of 0 or 999.9 leaves a category
// without a record.
struct Cat {
  Cat(float b = 0, std::string d = "") : best(b), date(std::move(d)) {}
  float best;
  std::string date;
  int32_t topMark = 0;
  float normTotal = 0;
  int32_t normCount = 0;
};

// Writes each Cat into row 0, RowFirstMarker and RowBestNorm of its category's table. Every other
// cell stays value-initialised.
std::array<TimeTable, 4> tables(std::array<Cat, 4> c) {
  std::array<TimeTable, 4> t{};
  for (size_t k = 0; k < 4; ++k) {
    t[k][0].Total = c[k].best;
    t[k][0].Tasseibi = c[k].date;
    t[k][RowFirstMarker].Miss = c[k].topMark;
    t[k][RowBestNorm].Total = c[k].normTotal;
    t[k][RowBestNorm].Miss = c[k].normCount;
  }
  return t;
}

// Counts one more line than there are CRLF pairs, so a text that ends in CRLF also counts the
// empty line after it.
size_t lineCount(const std::string& s) {
  size_t n = 1, pos = 0;
  while ((pos = s.find("\r\n", pos)) != std::string::npos) ++n, pos += 2;
  return n;
}

// The dates differ so that the latest is found by comparing strings. The fourth date has a " *"
// suffix.
std::array<Cat, 4> four() {
  return {{{45.5f, "26.12.01"}, {60.25f, "26.12.10"}, {70.0f, "26.11.30"}, {80.0f, "26.12.09 *"}}};
}

}  // namespace

// Points for a category lapse at 256 s. The third and fourth cases show category 0 counting
// double: 255.999 gives 1 point in category 1 but 2 in category 0. The first case's overall level
// averages five values with category 0 twice, (2 × 45.5 + 60.25 + 70 + 80) / 5. A category without
// a record is shown as "- ", with its trailing space.
TEST(EntryValues, PointsLevelsAndTexts) {
  struct Case {
    std::array<Cat, 4> cats;
    int64_t points;
    std::string level0, text0, text1, sougouLevel;
  } cases[] = {
      {four(), 978750, GetLevel(45.5f).LevelStr, "45.500", "60.250", GetLevel((91.0f + 60.25f + 70 + 80) / 5).LevelStr},
      {{{{50.0f}, {}, {}, {}}}, 412000, GetLevel(50.0f).LevelStr, "50.000", "- ", "-"},  // one category only
      {{{{256.0f}, {255.999f}, {}, {}}}, 1, "-", "256.000", "255.999", "-"},
      {{{{255.999f}, {}, {}, {}}}, 2, "-", "255.999", "- ", "-"},
      {{{{300.0f}, {0}, {999.9f}, {}}}, 0, "-", "300.000", "- ", "-"},  // above 256 s: shown, no points
  };
  for (const Case& c : cases) {
    const EntryValues v = entryValues(tables(c.cats));
    EXPECT_EQ(v.SougouPoint, c.points) << c.text0;
    EXPECT_EQ(v.EntryLevel[0], c.level0) << c.text0;
    EXPECT_EQ(v.EntryTimeText[0], c.text0);
    EXPECT_EQ(v.EntryTimeText[1], c.text1);
    EXPECT_EQ(v.SougouLevel, c.sougouLevel) << c.text0;
    EXPECT_TRUE(v.hasRecord);
  }
  // All four categories have no record (0, 999.9, 0, 0). The preview then shows only the no-record
  // message.
  const EntryValues none = entryValues(tables({{{0}, {999.9f}, {}, {}}}));
  EXPECT_FALSE(none.hasRecord);
  EXPECT_EQ(previewText(none, "名前"), "記録がありません。");
}

// Dates are compared as strings, so "26.12.10 *" sorts after "26.12.10" and wins once category 2
// carries it.
TEST(EntryValues, LatestDateByCharacterOrder) {
  auto c = four();
  EXPECT_EQ(entryValues(tables(c)).TasseiBi, "26.12.10");
  c[2].date = "26.12.10 *";
  EXPECT_EQ(entryValues(tables(c)).TasseiBi, "26.12.10 *");
}

// The preview and the entry text have the same body but differ in the name line: the entry text
// puts a space before the colon. With both flags false the entry text has 12 lines between two
// 新規参加 banners. With both true it has 13 lines, opens with 記録更新, adds the address line after the
// closing banner and ends without a line break.
TEST(EntryText, PreviewAndClipboardText) {
  const EntryValues v = entryValues(tables(four()));
  const std::string body = "【ヨミウチミナモ】ver2.2.2\r\n★総合ポイント : 978750 ☆総合レベル : " + v.SougouLevel +
                           "\r\n◇基本常用語 : 45.500秒 " + v.EntryLevel[0] + "\r\n◇カタカナ語 : 60.250秒 " +
                           v.EntryLevel[1] + "\r\n◇漢　字 : 70.000秒 " + v.EntryLevel[2] + "\r\n◇慣用句・ことわざ : 80.000秒 " +
                           v.EntryLevel[3] + "\r\n";
  EXPECT_EQ(previewText(v, " 山田 "),
            "◆掲載名（ハンドルネーム）:  山田 \r\n\r\n" + body + "◆達成日 : 26.12.10 ◆チェックNO.XXXXXX\r\n");

  const std::string shinki = "------------　<　新規参加　>  ------------";
  const std::string koushin = "------------　<　記録更新　>  ------------";
  const std::string automatic = entryText(v, " 山田 ", false, false, "entry@example.com");
  EXPECT_EQ(automatic, shinki + "\r\n◆掲載名（ハンドルネーム） :   山田 \r\n\r\n" + body + "◆達成日 : 26.12.10 ◆チェックNO." +
                           checkNumberText(v) + "\r\n※チェックNO．は記録の認証に使用します。\r\n" + shinki);
  EXPECT_EQ(lineCount(automatic), 12u);
  const std::string manual = entryText(v, "x", true, true, "entry@example.com");
  EXPECT_EQ(lineCount(manual), 13u);
  EXPECT_EQ(manual.substr(0, koushin.size()), koushin);
  EXPECT_NE(manual.find("\r\n" + koushin + "\r\n送付先 Address : entry@example.com"), std::string::npos);
  EXPECT_NE(manual.back(), '\n');
}

// The golden number fixes how the whole check number is computed, and it is the same each time the
// values are built from the same tables.
TEST(EntryCheckNumber, GoldenAndRules) {
  EntryValues v = entryValues(tables(four()));
  EXPECT_EQ(checkNumberText(v), "11616120");
  EXPECT_EQ(checkNumberText(entryValues(tables(four()))), checkNumberText(v));  // two openings agree

  // A first-marker count of 2 in category 2 adds 3 × 2 to slot 1: 61 becomes 67. A best-norm total
  // of 50 s over 400 gives SeikiPoint 2 × (256000 − 50000) = 412000, and the leading digits then
  // come from CheckNoTable(412000 % 100).
  auto c = four();
  c[2].topMark = 2;
  c[0].normTotal = 50.0f;
  c[0].normCount = 400;
  const EntryValues marked = entryValues(tables(c));
  EXPECT_EQ(marked.CheckNo[1], (61 + 3 * 2) % 100);
  EXPECT_EQ(marked.SeikiPoint, 2 * (256000 - 50000));
  EXPECT_EQ(checkNumberText(marked), std::to_string(CheckNoTable(412000 % 100)) + "616720");

  // The layout is CheckNo[3] padded to two digits, then slots 0, 1 and 2 unpadded: {3, 4, 5, 7}
  // gives "07" + "3" + "4" + "5".
  EntryValues w;
  w.CheckNo = {3, 4, 5, 7};
  EXPECT_EQ(checkNumberText(w), "07345");
  w.CheckNo = {10, 99, 10, 10};
  EXPECT_EQ(checkNumberText(w), "10109910");

  // No record and a time over 256 s both count 0 ms.
  auto a = four(), b = four();
  a[3].best = 0;
  b[3].best = 300.0f;
  EXPECT_EQ(checkNumberText(entryValues(tables(a))), checkNumberText(entryValues(tables(b))));

  for (int i = 0; i < 100; ++i) EXPECT_TRUE(CheckNoTable(i) >= 0 && CheckNoTable(i) < 100);
}

// handleNameProblem returns an empty string for an accepted name. A comma, a double quote, a tab
// and the four-byte sequence are refused. Spaces around a name and an empty name pass.
TEST(EntryName, RefusedCharacters) {
  const std::pair<std::string, bool> cases[] = {{"山田", true},       {" 山田 ", true},   {"Taro_01", true},
                                                {"a,b", false},      {"a\"b", false},    {"a\tb", false},
                                                {"\xF0\x9F\x98\x80", false}, {"", true}};
  for (const auto& [name, ok] : cases) EXPECT_EQ(handleNameProblem(name).empty(), ok) << name;
}

// Keys may have spaces around '=', and lines may end in CRLF or LF alone. Text without the key
// gives an empty address.
TEST(EntryConfig, OnlyPlainAddresses) {
  const EntryConfig c = parseEntryConfig(
      "EntryAddress = entry@example.com\r\nEntryPage=https://example.org/list\nRankingSite=http://example.net/\n");
  EXPECT_EQ(c.entryAddress, "entry@example.com");
  EXPECT_EQ(c.entryPage, "https://example.org/list");
  EXPECT_EQ(c.rankingSite, "http://example.net/");
  EXPECT_EQ(parseEntryConfig("").entryAddress, "");
  // Only a plain local@domain with a dotted domain passes: a query, a space, an empty local part,
  // a doubled '@', non-ASCII text or an empty domain label is refused.
  const std::pair<std::string, bool> mail[] = {{"a.b@example.com", true},     {"a@b", false},
                                               {"x@example.com?subject=hi", false}, {"a b@example.com", false},
                                               {"@example.com", false},       {"a@@example.com", false},
                                               {"山田@example.com", false},   {"a@example..com", false}};
  for (const auto& [s, ok] : mail) EXPECT_EQ(isPlainMailAddress(s), ok) << s;
  // Only http and https with a host pass. Other schemes, a space in the host and a bare scheme are
  // refused.
  const std::pair<std::string, bool> web[] = {{"https://example.org", true}, {"javascript:alert(1)", false},
                                              {"http://exa mple.org", false}, {"ftp://example.org", false},
                                              {"https://", false},            {"file:///etc/passwd", false}};
  for (const auto& [s, ok] : web) EXPECT_EQ(isWebAddress(s), ok) << s;
}
