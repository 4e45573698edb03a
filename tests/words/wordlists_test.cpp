// Checks over every entry of every built-in word list. A list whose data file is
// not there yet is skipped, so each list is checked as soon as it lands.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/Cp932.h"
#include "common/KanaKey.h"
#include "common/Utf8.h"
#include "words/WordList.h"

using namespace yomi;

namespace {

// A list counts as present when it has at least one part.
bool hasData(int cat) { return builtinWordList(cat).partCount > 0; }

// The word lists are checked in: a list without data is a fault.
#define REQUIRE_LIST(cat) ASSERT_TRUE(hasData(cat)) << "category " << (cat) << " has no data"

// Sized from GokuSu and then filled index by index. A failed lookup is reported and leaves that
// slot default-constructed, so the rest are still read.
std::vector<GokuEntry> allEntries(int cat) {
  std::vector<GokuEntry> v(static_cast<size_t>(GokuSu(cat)));
  for (int32_t i = 0; i < GokuSu(cat); ++i) {
    EXPECT_TRUE(GokuShutoku(cat, i, v[static_cast<size_t>(i)])) << "category " << cat << " index " << i;
  }
  return v;
}

// Patterns mark each reading keystroke with a full-width 1 or 0. Voiced and semi-voiced kana are
// typed as their base kana followed by a separate ゛ or ゜ keystroke.
const std::string kOne = "１", kZero = "０", kDaku = "゛", kHandaku = "゜";

// Voiced and semi-voiced kana with the base kana they are typed on.
const std::string kVoiced = "がぎぐげござじずぜぞだぢづでどばびぶべぼガギグゲゴザジズゼゾダヂヅデドバビブベボ";
// Each base string lines up character by character with the string above it: 40 voiced and 10
// semi-voiced characters.
const std::string kVoicedBase = "かきくけこさしすせそたちつてとはひふへほカキクケコサシスセソタチツテトハヒフヘホ";
const std::string kSemi = "ぱぴぷぺぽパピプペポ";
const std::string kSemiBase = "はひふへほハヒフヘホ";

// The keystrokes that type a kana of a word ("" for a kanji or "々", which take a share).
std::string ownKeys(const std::string& ch) {
  // Built once, on the first call. Voiced kana map to base plus ゛, semi-voiced kana to base plus
  // ゜, and ヶ to か plus ゛, so が gives "か゛".
  static const std::map<std::string, std::string> table = [] {
    std::map<std::string, std::string> t;
    auto v = utf8Chars(kVoiced), vb = utf8Chars(kVoicedBase), s = utf8Chars(kSemi), sb = utf8Chars(kSemiBase);
    for (size_t i = 0; i < v.size(); ++i) t[v[i]] = vb[i] + kDaku;
    for (size_t i = 0; i < s.size(); ++i) t[s[i]] = sb[i] + kHandaku;
    t["ヶ"] = "か" + kDaku;
    return t;
  }();
  auto it = table.find(ch);
  if (it != table.end()) return it->second;
  // A plain kana in ぁ–ゖ or ァ–ヶ, or ー, is its own single keystroke. Anything else, such as 愛 or 々,
  // gives "" and is checked by share length instead.
  const char32_t c = toU32(ch)[0];
  const bool kana = (c >= U'\u3041' && c <= U'\u3096') || (c >= U'\u30a1' && c <= U'\u30f6') || c == U'ー';
  return kana ? ch : "";
}

std::string hiragana(const std::string& ch) {
  char32_t c = toU32(ch)[0];
  // Katakana sits 0x60 above hiragana, so ア (U+30A2) becomes あ (U+3042). ー and everything outside
  // the range come back unchanged.
  if (c >= U'\u30a1' && c <= U'\u30f6') c -= 0x60;
  return fromCodePoint(c);
}

// Syllabary position of a reading's first keystroke (voiced kana are stored on their base).
int initialRank(const std::string& yomi) {
  // These are 46 base kana, with no small or voiced forms. A first keystroke outside them, such as
  // ー, ranks -1. For example, へ ranks 28.
  static const std::vector<std::string> order = utf8Chars(
      "あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわをん");
  // Katakana is folded to hiragana first, so ヘ and へ rank alike.
  const std::string first = hiragana(utf8Chars(yomi)[0]);
  auto it = std::find(order.begin(), order.end(), first);
  return it == order.end() ? -1 : static_cast<int>(it - order.begin());
}

struct PartSpec {
  int cat;
  std::vector<std::pair<int32_t, int32_t>> parts;
};

}  // namespace

// Checks each part's first and last index. Then three out-of-range indices (-1, the count, and
// count + 1000) must fail without touching an entry preset to the first one.
TEST(WordLists, PartsCoverEveryIndexAndMissesChangeNothing) {
  const PartSpec specs[] = {{0, {{0, 864}, {865, 1697}, {1698, 2154}}},
                            {1, {{0, 1099}, {1100, 2199}, {2200, 3180}}},
                            {2, {{0, 1099}, {1100, 2199}, {2200, 3330}}},
                            {3, {{0, 1000}, {1001, 2074}}}};
  int present = 0;
  for (const auto& s : specs) {
    if (!hasData(s.cat)) {
      ADD_FAILURE() << "category " << s.cat << " has no data";
      continue;
    }
    ++present;
    const WordList& list = builtinWordList(s.cat);
    // Asserted first, so the loop below never reads past the parts array.
    ASSERT_EQ(static_cast<size_t>(list.partCount), s.parts.size()) << "category " << s.cat;
    for (size_t p = 0; p < s.parts.size(); ++p) {
      EXPECT_EQ(list.parts[p].first, s.parts[p].first) << "category " << s.cat << " part " << p;
      EXPECT_EQ(list.parts[p].last, s.parts[p].second) << "category " << s.cat << " part " << p;
    }
    const auto entries = allEntries(s.cat);
    for (int32_t bad : {-1, GokuSu(s.cat), GokuSu(s.cat) + 1000}) {
      GokuEntry e = entries.front();
      EXPECT_FALSE(GokuShutoku(s.cat, bad, e)) << "category " << s.cat << " index " << bad;
      EXPECT_EQ(e.strGoku, entries.front().strGoku);
      EXPECT_EQ(e.strYomi, entries.front().strYomi);
      EXPECT_EQ(e.strPtn, entries.front().strPtn);
    }
  }
  // At least one list must have been checked, so the test cannot pass with every list missing.
  EXPECT_GT(present, 0);
}

TEST(WordLists, EveryEntryKeepsTheEntryRules) {
  // Longest word in code page 932 bytes and longest reading in keystrokes, per list.
  const struct {
    int cat;
    int wordBytes;
    int readingKeys;
  } limits[] = {{0, 18, 11}, {1, 30, 18}, {2, 12, 12}, {3, 26, 19}};
  int present = 0;
  for (const auto& lim : limits) {
    if (!hasData(lim.cat)) {
      ADD_FAILURE() << "category " << lim.cat << " has no data";
      continue;
    }
    ++present;
    const auto entries = allEntries(lim.cat);
    std::set<std::string> words, readings;
    int maxBytes = 0, maxKeys = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
      const GokuEntry& e = entries[i];
      const std::string where = "category " + std::to_string(lim.cat) + " index " + std::to_string(i) + " " + e.strGoku;
      const auto word = utf8Chars(e.strGoku), yomi = utf8Chars(e.strYomi), ptn = utf8Chars(e.strPtn);
      ASSERT_FALSE(word.empty()) << where;
      // There is one pattern mark per reading keystroke.
      ASSERT_EQ(ptn.size(), yomi.size()) << where;
      // Every 1 ends one word character's share, so the 1s count the word's characters. The last
      // mark must be 1 so that the last share closes.
      EXPECT_EQ(static_cast<size_t>(std::count(ptn.begin(), ptn.end(), kOne)), word.size()) << where;
      EXPECT_EQ(ptn.back(), kOne) << where;
      for (size_t k = 0; k < yomi.size(); ++k) {
        EXPECT_TRUE(ptn[k] == kOne || ptn[k] == kZero) << where;
        EXPECT_TRUE(KanaKeyTable(yomi[k]).has_value()) << where << ": " << yomi[k];
        // A ゛ or ゜ belongs to the keystroke before it, so no share may end just before the mark.
        // That keystroke's pattern must be 0.
        if ((yomi[k] == kDaku || yomi[k] == kHandaku) && k > 0) {
          EXPECT_EQ(ptn[k - 1], kZero) << where;
        }
      }
      // Cut after every "１": one share per word character, in order.
      size_t start = 0, c = 0;
      // Take 愛情 with reading あいし゛ょう and pattern ０１０００１: the cut after い gives あい to 愛 and し゛ょう to
      // 情. Both are kanji, so each share must be 1 to 5 keystrokes and must not start with ゛. A
      // kana character's share must equal its own keys, as が with か゛.
      for (size_t k = 0; k < yomi.size() && c < word.size(); ++k) {
        if (ptn[k] != kOne) continue;
        std::string share;
        for (size_t j = start; j <= k; ++j) share += yomi[j];
        const std::string own = ownKeys(word[c]);
        if (own.empty()) {
          EXPECT_TRUE(k - start + 1 >= 1 && k - start + 1 <= 5) << where << ": share " << share;
          // rfind at position 0 matches only at the start, so this rejects a share that begins
          // with ゛.
          EXPECT_NE(share.rfind(kDaku, 0), 0u) << where;
        } else {
          EXPECT_EQ(share, own) << where << ": character " << word[c];
        }
        start = k + 1;
        ++c;
      }
      for (const std::string* s : {&e.strGoku, &e.strYomi, &e.strPtn}) {
        // A code page 932 byte length of twice the character count means every character is
        // double-byte. So no half-width character appears in a word, reading or pattern.
        EXPECT_EQ(cp932Length(*s), 2 * static_cast<int>(utf8Length(*s))) << where << ": " << *s;
      }
      maxBytes = std::max(maxBytes, cp932Length(e.strGoku));
      maxKeys = std::max(maxKeys, static_cast<int>(yomi.size()));
      // Words never repeat within a list. Readings must be unique only in category 3.
      EXPECT_TRUE(words.insert(e.strGoku).second) << where << " repeats";
      if (lim.cat == 3) {
        EXPECT_TRUE(readings.insert(e.strYomi).second) << where << " repeats a reading";
      }
    }
    // The limits are exact: the longest entry must reach them, not merely stay under them.
    EXPECT_EQ(maxBytes, lim.wordBytes) << "category " << lim.cat;
    EXPECT_EQ(maxKeys, lim.readingKeys) << "category " << lim.cat;
  }
  EXPECT_GT(present, 0);
}

// Checks entries at each part boundary and at other fixed indices. An empty reading or pattern in
// the table means only the word is compared.
TEST(WordLists, FixedEntries) {
  const struct {
    int cat;
    int32_t index;
    const char *goku, *yomi, *ptn;
  } cases[] = {
      {0, 0, "あいさつ", "あいさつ", "１１１１"},
      {0, 5, "あがく", "あか゛く", "１０１１"},
      {0, 57, "いがらっぽい", "いか゛らっほ゜い", "１０１１１０１１"},
      {0, 691, "ひとたまりもない", "ひとたまりもない", "１１１１１１１１"},
      {0, 864, "わめく", "わめく", "１１１"},
      {0, 865, "愛情", "あいし゛ょう", "０１０００１"},
      {0, 941, "我々", "われわれ", "０１０１"},
      {0, 1105, "戸", "と", "１"},
      {0, 1682, "緑", "みと゛り", "０００１"},
      {0, 1697, "昔話", "むかしは゛なし", "００１０００１"},
      {0, 1698, "アイス", "アイス", "１１１"},
      {0, 1713, "ウーロン茶", "ウーロンチャ", "１１１１０１"},
      {0, 1870, "トイレットペーパー", "トイレットヘ゜ーハ゜ー", "１１１１１０１１０１１"},
      {0, 2071, "あっぷあっぷ", "あっふ゜あっふ゜", "１１０１１１０１"},
      {0, 2154, "ムンムン", "ムンムン", "１１１１"},
      {1, 0, "アーカイバー", "アーカイハ゛ー", "１１１１０１１"},
      {1, 1099, "ストーカー", "ストーカー", "１１１１１"},
      {1, 1100, "ストッキング", "ストッキンク゛", "１１１１１０１"},
      {1, 2199, "ベンチマーク", "ヘ゛ンチマーク", "０１１１１１１"},
      {1, 2200, "ベンチャー", "ヘ゛ンチャー", "０１１１１１"},
      {1, 2805, "ワンタッチ", "ワンタッチ", "１１１１１"},
      {1, 2806, "スリジャヤワルダナプラコッテ", "スリシ゛ャヤワルタ゛ナフ゜ラコッテ", "１１０１１１１１０１１０１１１１１"},
      {1, 2807, "セントビンセントグレナディーン", "セントヒ゛ンセントク゛レナテ゛ィーン", "１１１０１１１１１０１１１０１１１１"},
      {1, 3177, "南スーダン", "みなみスータ゛ン", "００１１１０１１"},
      {1, 3180, "アバルア", "アハ゛ルア", "１０１１１"},
      {2, 0, "哀愁", "あいしゅう", "０１００１"},
      {2, 1099, "集合", "しゅうこ゛う", "００１００１"},
      {2, 1100, "終始一貫", "しゅうしいっかん", "００１１０１０１"},
      {2, 2199, "忘年会", "ほ゛うねんかい", "００１０１０１"},
      {2, 2200, "豊年満作", "ほうねんまんさく", "０１０１０１０１"},
      {2, 2520, "渡る", "", ""},
      {2, 2521, "豊見城", "とみく゛すく", "１１０００１"},
      {2, 2528, "北海道", "ほっかいと゛う", "０１０１００１"},
      {2, 3269, "海津", "かいつ゛", "０１０１"},
      {2, 3289, "安曇野", "あつ゛みの", "１００１１"},
      {2, 3330, "滝沢", "", ""},
      {3, 0, "開いた口が塞がらない", "あいたくちか゛ふさか゛らない", "１１１０１０１０１０１１１１"},
      {3, 123, "三十六計逃げるに如かず", "さんし゛ゅうろっけいにけ゛るにしかす゛", "０１０００１０１０１１０１１１１１０１"},
      {3, 300, "笑う門には福来たる", "", ""},
      {3, 1000, "けじめをつける", "けし゛めをつける", "１０１１１１１１"},
      {3, 1001, "桁が違う", "けたか゛ちか゛う", "０１０１００１１"},
      {3, 1453, "堂々巡り", "と゛うと゛うめく゛り", "００１００１００１１"},
      {3, 2074, "割に合わない", "わりにあわない", "０１１１１１１"},
  };
  int checked = 0;
  for (const auto& c : cases) {
    if (!hasData(c.cat)) {
      ADD_FAILURE() << "category " << c.cat << " has no data";
      continue;
    }
    ++checked;
    GokuEntry e;
    ASSERT_TRUE(GokuShutoku(c.cat, c.index, e)) << c.cat << "/" << c.index;
    EXPECT_EQ(e.strGoku, c.goku) << c.cat << "/" << c.index;
    if (*c.yomi) {
      EXPECT_EQ(e.strYomi, c.yomi) << c.cat << "/" << c.index;
    }
    if (*c.ptn) {
      EXPECT_EQ(e.strPtn, c.ptn) << c.cat << "/" << c.index;
    }
  }
  EXPECT_GT(checked, 0);
}

// List 0 falls into sections by kind of word. The hiragana words and most loanwords are in
// syllabary order, and one homophone pair sits at a fixed place.
TEST(WordLists, EverydayWordsSectionsAndHomophones) {
  REQUIRE_LIST(0);
  const auto v = allEntries(0);
  // Words outside the kind of their section, at fixed places.
  const std::map<int32_t, std::string> outside = {{489, "メロメロ"}, {681, "直径"},  {706, "ルンルン"},
                                                  {914, "めそめそ"}, {1713, "ウーロン茶"}, {1942, "よれよれ"},
                                                  {1978, "財産"},   {2127, "講演"}};
  // These fixed exceptions are checked by word and then skipped by the kind and order checks.
  for (const auto& [i, w] : outside) EXPECT_EQ(v[static_cast<size_t>(i)].strGoku, w) << i;
  auto inRange = [](char32_t c, char32_t lo, char32_t hi) { return c >= lo && c <= hi; };
  for (int32_t i = 0; i < 2155; ++i) {
    if (outside.count(i)) continue;
    const auto w = toU32(v[static_cast<size_t>(i)].strGoku);
    // The hiragana range U+3041–3096 excludes ー, while the katakana range runs to U+30FC and so
    // admits it. A kanji word needs only one CJK ideograph.
    const bool hira = std::all_of(w.begin(), w.end(), [&](char32_t c) { return inRange(c, 0x3041, 0x3096); });
    const bool kata = std::all_of(w.begin(), w.end(), [&](char32_t c) { return inRange(c, 0x30a1, 0x30fc); });
    const bool kanji = std::any_of(w.begin(), w.end(), [&](char32_t c) { return inRange(c, 0x4e00, 0x9fff); });
    // The sections are 0–864 all hiragana, 865–1697 with a kanji, 1698–2070 all katakana, and
    // 2071–2154 either all hiragana or all katakana.
    const bool kindOk = i < 865 ? hira : i < 1698 ? kanji : i < 2071 ? kata : (hira || kata);
    EXPECT_TRUE(kindOk) << i << " " << v[static_cast<size_t>(i)].strGoku;
  }
  // Syllabary order of the hiragana words and of the loanwords up to "ワイン".
  for (auto [lo, hi] : {std::pair{0, 864}, std::pair{1698, 2067}}) {
    // prev resets for each range, so the loanword run starts its order afresh at 1698.
    int prev = -1;
    for (int32_t i = lo; i <= hi; ++i) {
      if (outside.count(i)) continue;
      const int r = initialRank(v[static_cast<size_t>(i)].strYomi);
      EXPECT_GE(r, prev) << i << " " << v[static_cast<size_t>(i)].strGoku;
      prev = r;
    }
  }
  // Indices 1678 and 1679 differ in word but share reading and pattern.
  EXPECT_NE(v[1678].strGoku, v[1679].strGoku);
  EXPECT_EQ(v[1678].strYomi, v[1679].strYomi);
  EXPECT_EQ(v[1678].strPtn, v[1679].strPtn);
  // Exactly two entries of list 0 take one keystroke; 戸 (と) at 1105 is one of them.
  const auto oneKey = std::count_if(v.begin(), v.end(), [](const GokuEntry& e) { return utf8Length(e.strYomi) == 1; });
  EXPECT_EQ(oneKey, 2);
}

// The first index of each initial kana opens a run that ends at the next kana's index, or at end.
// Every entry in the run, apart from the listed exceptions, must start its reading with that kana,
// folded to hiragana so the katakana table compares alike.
TEST(WordLists, InitialKanaRanges) {
  // First index of each initial kana (voiced initials under their base kana).
  const struct {
    int cat;
    int32_t end;  // one past the last index the table covers
    std::set<int32_t> outside;  // entries that stand outside the sorted order
    std::vector<std::pair<const char*, int32_t>> starts;
  } tables[] = {
      {1, 2200, {32, 33, 120, 134, 445, 759, 1089, 1616, 2159},
       {{"ア", 0},    {"イ", 204},  {"ウ", 289},  {"エ", 315},  {"オ", 392},  {"カ", 485},  {"キ", 589},
                 {"ク", 650},  {"ケ", 744},  {"コ", 760},  {"サ", 869},  {"シ", 939},  {"ス", 1039}, {"セ", 1178},
                 {"ソ", 1233}, {"タ", 1250}, {"チ", 1332}, {"ツ", 1369}, {"テ", 1376}, {"ト", 1436}, {"ナ", 1520},
                 {"ニ", 1552}, {"ヌ", 1565}, {"ネ", 1566}, {"ノ", 1577}, {"ハ", 1602}, {"ヒ", 1823}, {"フ", 1898},
                 {"ヘ", 2133}}},
      {2, 2521,
       {20,   45,   46,   307,  354,  415,  895,  988,  989,  1206, 1207, 1352, 1445, 1500,
        1501, 1687, 1688, 1714, 1715, 1866, 1867, 2065, 2066, 2322, 2323, 2383, 2394},
       {{"あ", 0},    {"い", 59},   {"う", 152},  {"え", 197},  {"お", 225},  {"か", 288},  {"き", 479},
                 {"く", 610},  {"け", 662},  {"こ", 759},  {"さ", 899},  {"し", 983},  {"す", 1288}, {"せ", 1327},
                 {"そ", 1427}, {"た", 1480}, {"ち", 1573}, {"つ", 1639}, {"て", 1676}, {"と", 1720}, {"な", 1817},
                 {"に", 1846}, {"ぬ", 1873}, {"ね", 1879}, {"の", 1894}, {"は", 1906}, {"ひ", 2007}, {"ふ", 2075},
                 {"へ", 2154}, {"ほ", 2174}, {"ま", 2247}, {"み", 2274}, {"む", 2293}, {"め", 2310}, {"も", 2325},
                 {"や", 2349}, {"ゆ", 2364}, {"よ", 2404}, {"ら", 2437}, {"り", 2452}, {"る", 2482}, {"れ", 2487},
                 {"ろ", 2500}, {"わ", 2512}}},
  };
  int checked = 0;
  for (const auto& t : tables) {
    if (!hasData(t.cat)) {
      ADD_FAILURE() << "category " << t.cat << " has no data";
      continue;
    }
    ++checked;
    const auto v = allEntries(t.cat);
    for (size_t k = 0; k < t.starts.size(); ++k) {
      // For ア in category 1 this gives lo 0 and hi 204, the first index of イ.
      const int32_t lo = t.starts[k].second, hi = k + 1 < t.starts.size() ? t.starts[k + 1].second : t.end;
      for (int32_t i = lo; i < hi; ++i) {
        if (t.outside.count(i)) continue;
        EXPECT_EQ(hiragana(utf8Chars(v[static_cast<size_t>(i)].strYomi)[0]), hiragana(t.starts[k].first))
            << "category " << t.cat << " index " << i << " " << v[static_cast<size_t>(i)].strGoku;
      }
    }
  }
  EXPECT_GT(checked, 0);
}

TEST(WordLists, IdiomsRunsByInitialKana) {
  REQUIRE_LIST(3);
  const auto v = allEntries(3);
  const std::set<int32_t> outside = {269, 270, 710, 758, 777, 920, 1284, 1307, 1332, 1348, 1448, 1478, 1686, 1794, 2017};
  // Category 3 is sorted by initial kana in two runs, 0–300 and 301–2074. prev restarts at 301,
  // and the listed exceptions are skipped.
  for (auto [lo, hi] : {std::pair{0, 300}, std::pair{301, 2074}}) {
    int prev = -1;
    for (int32_t i = lo; i <= hi; ++i) {
      if (outside.count(i)) continue;
      const int r = initialRank(v[static_cast<size_t>(i)].strYomi);
      EXPECT_GE(r, prev) << i << " " << v[static_cast<size_t>(i)].strGoku;
      prev = r;
    }
  }
}
