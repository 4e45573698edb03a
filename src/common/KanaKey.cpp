/*
 * Maps each reading character to the key code that types it on the JIS kana keyboard and to the
 * on-screen guide key to light. A fixed table of 48 keys is expanded, on the first lookup, into
 * one map keyed by the hiragana, its katakana form and any Shift-typed small kana. KanaKeyTable
 * and KanaToKeyNo both read that map. keyMatches judges a key event against the code it returned,
 * and guideKeyCaption names guide keys by number.
 */
#include "common/KanaKey.h"

#include <array>
#include <string>
#include <unordered_map>

namespace yomi {

namespace {

// Free keys become shift-free entries that match whatever modifiers are held; Up keys must match
// code + 1000 x mask, so only unmodified when plain.
enum class Rule { Free, Up };

struct KeyDef {
  const char* caption;
  int code;
  Rule rule;
  const char* kana;     // plain kana typed by the key (hiragana), "" for none
  const char* shifted;  // small kana / を typed with Shift, "" for none
  // 48 or 49 only where `shifted` is set; 99 otherwise.
  int shiftKey;         // guide Shift key for the shifted kana
};

// Keys 0..47 of the guide, left to right: number row, top, home, bottom row.
constexpr std::array<KeyDef, 48> kKeys{{
    {"ぬ", 49, Rule::Free, "ぬ", "", 99},   {"ふ", 50, Rule::Free, "ふ", "", 99},
    {"あ", 51, Rule::Up, "あ", "ぁ", 49},   {"う", 52, Rule::Up, "う", "ぅ", 49},
    {"え", 53, Rule::Up, "え", "ぇ", 49},   {"お", 54, Rule::Up, "お", "ぉ", 48},
    {"や", 55, Rule::Up, "や", "ゃ", 48},   {"ゆ", 56, Rule::Up, "ゆ", "ゅ", 48},
    {"よ", 57, Rule::Up, "よ", "ょ", 48},   {"わ", 48, Rule::Up, "わ", "を", 48},
    {"ほ", 189, Rule::Free, "ほ", "", 99},  {"へ", 222, Rule::Free, "へ", "", 99},
    {"ー", 220, Rule::Free, "ー", "", 99},  {"た", 81, Rule::Free, "た", "", 99},
    {"て", 87, Rule::Free, "て", "", 99},   {"い", 69, Rule::Up, "い", "ぃ", 49},
    {"す", 82, Rule::Free, "す", "", 99},   {"か", 84, Rule::Free, "か", "", 99},
    {"ん", 89, Rule::Free, "ん", "", 99},   {"な", 85, Rule::Free, "な", "", 99},
    {"に", 73, Rule::Free, "に", "", 99},   {"ら", 79, Rule::Free, "ら", "", 99},
    {"せ", 80, Rule::Free, "せ", "", 99},   {"゛", 192, Rule::Free, "゛", "", 99},
    {"゜", 219, Rule::Up, "゜", "", 99},    {"ち", 65, Rule::Free, "ち", "", 99},
    {"と", 83, Rule::Free, "と", "", 99},   {"し", 68, Rule::Free, "し", "", 99},
    {"は", 70, Rule::Free, "は", "", 99},   {"き", 71, Rule::Free, "き", "", 99},
    {"く", 72, Rule::Free, "く", "", 99},   {"ま", 74, Rule::Free, "ま", "", 99},
    {"の", 75, Rule::Free, "の", "", 99},   {"り", 76, Rule::Free, "り", "", 99},
    {"れ", 187, Rule::Free, "れ", "", 99},  {"け", 186, Rule::Free, "け", "", 99},
    {"む", 221, Rule::Up, "む", "", 99},    {"つ", 90, Rule::Up, "つ", "っ", 49},
    {"さ", 88, Rule::Free, "さ", "", 99},   {"そ", 67, Rule::Free, "そ", "", 99},
    {"ひ", 86, Rule::Free, "ひ", "", 99},   {"こ", 66, Rule::Free, "こ", "", 99},
    {"み", 78, Rule::Free, "み", "", 99},   {"も", 77, Rule::Free, "も", "", 99},
    {"ね", 188, Rule::Up, "ね", "", 99},    {"る", 190, Rule::Up, "る", "", 99},
    {"め", 191, Rule::Up, "め", "", 99},    {"ろ", 226, Rule::Free, "ろ", "", 99},
}};

// What a lookup in the map yields for one character: the code to judge key events by and the guide
// key to light.
struct Entry {
  KanaKey key;
  KeyNo keyNo;
};

// Hiragana U+3041..U+3096 and katakana U+30A1..U+30F6 differ by 0x60.
std::string toKatakana(const char* hira) {
  // Every kana of the table is one 3-byte UTF-8 sequence.
  const auto* p = reinterpret_cast<const unsigned char*>(hira);
  // Decodes the 3-byte UTF-8 sequence, e.g. あ, bytes E3 81 82, gives (3 << 12) | (1 << 6) | 2 =
  // 0x3042.
  char32_t c = ((p[0] & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F);
  // ゛, ゜ and ー lie outside the hiragana range and get "", which the caller takes as no katakana
  // form.
  if (c < 0x3041 || c > 0x3096) return {};
  // 0x3042 (あ) + 0x60 = 0x30A2 (ア).
  c += 0x60;
  std::string out;
  // The result stays between 0x800 and 0xFFFF, so three bytes always suffice.
  out += static_cast<char>(0xE0 | (c >> 12));
  out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
  out += static_cast<char>(0x80 | (c & 0x3F));
  return out;
}

const std::unordered_map<std::string, Entry>& table() {
  static const std::unordered_map<std::string, Entry> t = [] {
    std::unordered_map<std::string, Entry> m;
    for (size_t i = 0; i < kKeys.size(); ++i) {
      const KeyDef& k = kKeys[i];
      auto keyNo = static_cast<uint8_t>(i);
      // The key number is the table position; shiftFree comes from the rule, and the guide Shift
      // is 99 because plain kana need none.
      Entry plain{{k.code, k.rule == Rule::Free}, {keyNo, 99}};
      // emplace keeps the first entry when a string repeats.
      m.emplace(k.kana, plain);
      if (auto kata = toKatakana(k.kana); !kata.empty()) m.emplace(kata, plain);
      if (*k.shifted) {
        // The +1000 pairs with mask 1 in keyMatches, so only Shift alone matches, e.g. ぅ expects
        // 1052, which key 52 gives with mask 1.
        Entry shifted{{k.code + 1000, false}, {keyNo, k.shiftKey}};
        m.emplace(k.shifted, shifted);
        // The katakana of the shifted kana too, e.g. ぁ to ァ and を to ヲ.
        m.emplace(toKatakana(k.shifted), shifted);
      }
    }
    return m;
  }();
  return t;
}

}  // namespace

std::optional<KanaKey> KanaKeyTable(std::string_view ch) {
  // The map is keyed by std::string, so the view is copied to look it up.
  auto it = table().find(std::string(ch));
  if (it == table().end()) return std::nullopt;
  return it->second.key;
}

bool KanaToKeyNo(std::string_view ch, KeyNo& out) {
  // "_" is not a key of the table, so it is mapped here to the space bar before the lookup.
  if (ch == "_") {
    out = KeyNo{kKeySpace, 99};
    return true;
  }
  auto it = table().find(std::string(ch));
  if (it == table().end()) return false;
  out = it->second.keyNo;
  return true;
}

bool keyMatches(int expected, bool shiftFree, int keyCode, int mask) {
  // Shift-free entries accept the bare key code under any modifier mask.
  if (shiftFree && expected == keyCode) return true;
  // With mask 0 this is the plain code; with Shift+Ctrl (mask 3) key 52 gives 3052, which no entry
  // holds.
  if (expected == keyCode + 1000 * mask) return true;
  // Accepted only when the plain ろ code is expected, not for a shifted code.
  return expected == vk::Ro && keyCode == vk::RoAlt;
}

std::string_view guideKeyCaption(int key) {
  // Keys 0..47 take their caption from the table; 48..51 fall through to the switch, where the
  // space bar (50) gets "".
  if (key >= 0 && key < static_cast<int>(kKeys.size())) return kKeys[static_cast<size_t>(key)].caption;
  switch (key) {
    case kKeyLeftShift:
    case kKeyRightShift:
      return "Shift";
    case kKeyBackSpace:
      return "BS";
    default:
      return "";
  }
}

}  // namespace yomi
