/*
 * Holds the whole menu structure as one flat table and turns a MenuContext into the per-item
 * captions, enabled, visible and checked flags through menuStates, which reads that table, the
 * enable rules and the compact-only list in turn. Small helpers map categories, sizes, fonts and
 * countdown settings to and from their menu items. idleHotkey maps keys pressed at READY to
 * actions. The placement functions compute window rectangles in twips. Every function here is
 * pure: callers build the context, take the result and apply it themselves.
 */
#include "main/MainMenu.h"

#include <cmath>

#include "common/Format.h"
#include "common/KanaKey.h"
#include "common/Kategori.h"
#include "common/Level.h"
#include "common/ShousaiMode.h"

namespace yomi {

namespace {

using M = MenuId;
using K = MenuKind;
using O = Opens;

// Each row gives the item id, its parent, its kind, its caption, its shortcut text and the form it
// opens. Parents always come before their children. Plain separators all share M::Separator; the
// few with their own ids (mnuz, mnuaa, mnubb, mnuhh) are the ones menuStates can address. Pop-up
// items carry their shortcut inside the caption, padded with spaces, and leave the shortcut field
// empty.
const std::vector<MenuEntry> kTree = {
    {M::mnuFile, M::None, K::MenuBarRoot, "ファイル(&F)", "", O::None},
    {M::mnuYarinaoshi, M::mnuFile, K::Item, "やり直し     Esc", "", O::None},
    {M::Separator, M::mnuFile, K::Separator, "", "", O::None},
    {M::mnuEnd, M::mnuFile, K::Item, "終了(&X)", "", O::None},

    {M::mnuTrial, M::None, K::MenuBarRoot, "練習モード(&T)", "", O::None},
    {M::mnuKisoJouyou, M::mnuTrial, K::Item, "基本常用語(&1)", "Ctrl+F1", O::None},
    {M::mnuKakuchouA, M::mnuTrial, K::Item, "カタカナ語(&2)", "Ctrl+F2", O::None},
    {M::mnuKakuchouH, M::mnuTrial, K::Item, "漢　字(&3)", "Ctrl+F3", O::None},
    {M::mnuKakuchouO, M::mnuTrial, K::Item, "慣用句・ことわざ(&4)", "Ctrl+F4", O::None},
    {M::Separator, M::mnuTrial, K::Separator, "", "", O::frmNigate},
    {M::mnuRenshuu, M::mnuTrial, K::Item, "苦手語句練習(&N)...", "Ctrl+N", O::frmNigate},

    {M::mnuMokuhyou, M::None, K::MenuBarRoot, "目標設定(&M)", "", O::None},

    {M::mnuShousai, M::None, K::MenuBarRoot, "結果表示(&K)", "", O::None},
    {M::mnuTopL, M::mnuShousai, K::Item, "トップ15(&T)...", "F5", O::FormT},
    {M::mnuTop99, M::mnuShousai, K::Item, "トップ99(&Q)", "Ctrl+F5", O::None},
    {M::mnuRom, M::mnuShousai, K::Item, "かな別成績(&K)", "", O::frmRomeBetu},
    {M::Separator, M::mnuShousai, K::Separator, "", "", O::FormD},
    {M::mnuKako10, M::mnuShousai, K::Item, "前回の記録詳細(&S)", "Ctrl+S", O::FormD},
    {M::mnuBest, M::mnuShousai, K::Item, "最高記録詳細(&B)", "Ctrl+B", O::FormD},
    {M::mnuFewMiss, M::mnuShousai, K::Item, "１-３ミス最高記録詳細(&F)", "Ctrl+F", O::FormD},
    {M::mnuNoMiss, M::mnuShousai, K::Item, "ノーミス最高記録詳細(&O)", "Ctrl+O", O::FormD},
    {M::Separator, M::mnuShousai, K::Separator, "", "", O::frmSougou},
    {M::mnuSougou, M::mnuShousai, K::Item, "総合成績(&G)", "F6", O::frmSougou},
    {M::mnuRenJisseki, M::mnuShousai, K::Item, "練習実績(&R)", "F7", O::frmRireki},
    {M::mnuZenrireki, M::mnuShousai, K::Item, "日別練習履歴(&D)", "Ctrl+F7", O::frmAllRireki},
    {M::mnuKidou, M::mnuShousai, K::Item, "月別起動履歴(&M)", "Shift+F7", O::frmKidou},
    {M::mnuz, M::mnuShousai, K::Separator, "", "", O::frmWebrkg},
    {M::mnuZenkoku, M::mnuShousai, K::Item, "全国ランキング(&Z)", "Ctrl+Z", O::frmWebrkg},

    {M::mnuOption, M::None, K::MenuBarRoot, "オプション(&O)", "", O::None},
    {M::mnuGuid, M::mnuOption, K::Item, "キーのガイドを表示(&G)", "", O::None},
    {M::Separator, M::mnuOption, K::Separator, "", "", O::None},
    {M::mnuSize, M::mnuOption, K::Submenu, "文字・画面サイズ設定(&S)", "", O::None},
    {M::mnuPoint1, M::mnuSize, K::Item, "最大(&G)", "", O::None},
    {M::mnuPoint2, M::mnuSize, K::Item, "大(&L)", "", O::None},
    {M::mnuPoint3, M::mnuSize, K::Item, "中(&M)", "", O::None},
    {M::mnuPoint4, M::mnuSize, K::Item, "小(&S)", "", O::None},
    {M::mnuPoint5, M::mnuSize, K::Item, "最小(&A)", "", O::None},
    {M::mnuFont, M::mnuOption, K::Submenu, "フォント設定(&F)", "", O::None},
    {M::mnuFontA0, M::mnuFont, K::Item, "ゴシック(&G)", "", O::None},
    {M::mnuFontA1, M::mnuFont, K::Item, "明朝(&M)", "", O::None},
    {M::mnuFontA2, M::mnuFont, K::Item, "UI Gothic(&U)", "", O::None},
    {M::mnuBigMoji, M::mnuOption, K::Submenu, "流れる文字設定(&B)", "", O::None},
    {M::mnuBigY, M::mnuBigMoji, K::Item, "流れる文字を表示する(&Y)", "", O::None},
    {M::mnuBigN, M::mnuBigMoji, K::Item, "流れる文字を表示しない(&N)", "", O::None},
    {M::mnuYomi, M::mnuOption, K::Submenu, "「読み」表示設定(&Y)", "", O::None},
    {M::mnuKubetsu, M::mnuYomi, K::Item, "ひらがな・カタカナを区別する(&K)", "", O::None},
    {M::mnuHiragana, M::mnuYomi, K::Item, "すべてひらがなで表示する(&H)", "", O::None},
    {M::mnuCountDown, M::mnuOption, K::Submenu, "カウントダウン設定(&C)", "", O::None},
    {M::mnu3, M::mnuCountDown, K::Item, "３秒後にスタート(&3)", "", O::None},
    {M::mnu2, M::mnuCountDown, K::Item, "２秒後にスタート(&2)", "", O::None},
    {M::mnu1, M::mnuCountDown, K::Item, "１秒後にスタート(&1)", "", O::None},
    {M::mnu0, M::mnuCountDown, K::Item, "すぐにスタート(&0)", "", O::None},
    {M::mnuKekkaSettei, M::mnuOption, K::Submenu, "結果表示設定(&K)", "", O::None},
    {M::mnuHyoujiAri, M::mnuKekkaSettei, K::Item, "一回ごとに詳細を表示する(&Y)", "", O::None},
    {M::mnuHyoujiNshi, M::mnuKekkaSettei, K::Item, "一回ごとに詳細を表示しない(&N)", "", O::None},
    {M::mnuGuideSettei, M::mnuOption, K::Submenu, "キーのガイド設定(&D)", "", O::None},
    {M::mnuZenbuGuide, M::mnuGuideSettei, K::Item, "全文字ガイドする(&A)", "", O::None},
    {M::mnuMissGuide, M::mnuGuideSettei, K::Item, "ミスした文字だけガイドする(&M)", "", O::None},
    {M::mnuMissOto, M::mnuOption, K::Submenu, "ミスの音設定(&O)", "", O::None},
    {M::mnuOtoY, M::mnuMissOto, K::Item, "音を出す(&Y)", "", O::None},
    {M::mnuOtoN, M::mnuMissOto, K::Item, "音を出さない(&N)", "", O::None},
    {M::mnuEsc, M::mnuOption, K::Submenu, "Esc等履歴設定(&E)", "", O::None},
    {M::mnuEscY, M::mnuEsc, K::Item, "中断した記録も保存する(&Y)", "", O::None},
    {M::mnuEscN, M::mnuEsc, K::Item, "中断した記録は保存しない(&N)", "", O::None},
    {M::mnuTP99, M::mnuOption, K::Submenu, "TOP99保存設定(&T)", "", O::None},
    {M::mnuUwagaki, M::mnuTP99, K::Item, "常に上書き保存する(&U)", "", O::None},
    {M::mnuHiduke, M::mnuTP99, K::Item, "日付単位で保存する(&H)", "", O::None},
    {M::Separator, M::mnuOption, K::Separator, "", "", O::None},
    {M::mnuKeikaTime, M::mnuOption, K::Item, "経過タイム等表示設定(&Q)...", "", O::frmKeikaTime},
    {M::mnuIndicator, M::mnuOption, K::Item, "目標インジケーター設定(&M)...", "", O::frmIndicator},
    {M::mnuNigateSettei, M::mnuOption, K::Item, "苦手語句設定(&N)...", "", O::frmNigaSettei},
    {M::mnuMissJougen, M::mnuOption, K::Item, "ミス制限設定(&U)...", "", O::frmMiss},

    {M::mnuSekai, M::None, K::MenuBarRoot, "ランキング(&W)", "", O::None},
    {M::mnuWeb, M::mnuSekai, K::Item, "ネットランキングに接続(&H)...", "F8", O::RankingSite},
    {M::mnuMail, M::mnuSekai, K::Item, "記録を送付してエントリーする(&E)...", "F9", O::FormSoufu},

    {M::mnuHelp, M::None, K::MenuBarRoot, "ヘルプ(&H)", "", O::None},
    {M::mnuReadMe, M::mnuHelp, K::Item, "ReadMe(&R)", "", O::None},

    {M::mnuTimea, M::None, K::PopupRoot, "", "", O::None},
    {M::mnuTimeb, M::mnuTimea, K::Submenu, "", "", O::None},
    {M::mnuConti, M::mnuTimeb, K::Item, "練習続行(&C)", "", O::None},
    {M::mnuOnce, M::mnuTimeb, K::Item, "あと１回で終了(&O)", "", O::None},
    {M::Separator, M::mnuTimeb, K::Separator, "", "", O::None},
    {M::mnuEndb, M::mnuTimeb, K::Item, "終了(&X)", "", O::None},
    {M::mnuaa, M::mnuTimea, K::Separator, "", "", O::None},
    {M::mnuNormal, M::mnuTimea, K::Item, "コンパクトモード(&C)        F2", "", O::None},
    {M::mnucc, M::mnuTimea, K::Item, "やり直し                     Esc", "", O::None},
    {M::mnubb, M::mnuTimea, K::Separator, "", "", O::None},
    {M::mnudd, M::mnuTimea, K::Submenu, "練習モード(&T)", "", O::None},
    {M::mnuKisoJouyouP, M::mnudd, K::Item, "基本常用語(&1)          Ctrl+F1", "", O::None},
    {M::mnuKakuchouAP, M::mnudd, K::Item, "カタカナ語(&2)             Ctrl+F2", "", O::None},
    {M::mnuKakuchouHP, M::mnudd, K::Item, "漢　字(&3)                 Ctrl+F3", "", O::None},
    {M::mnuKakuchouOP, M::mnudd, K::Item, "慣用句・ことわざ(&4)      Ctrl+F4", "", O::None},
    {M::mnuee, M::mnuTimea, K::Submenu, "目標設定(&M)", "", O::None},
    {M::mnuShousaiP, M::mnuTimea, K::Submenu, "結果表示(&K)", "", O::None},
    {M::mnuTopLP, M::mnuShousaiP, K::Item, "トップ15(&T)...                       F5", "", O::FormT},
    {M::mnuTop99P, M::mnuShousaiP, K::Item, "トップ99(&Q)                        Ctrl+F5", "", O::None},
    {M::Separator, M::mnuShousaiP, K::Separator, "", "", O::FormD},
    {M::mnuKako10P, M::mnuShousaiP, K::Item, "前回の記録詳細(&S)             Ctrl+S", "", O::FormD},
    {M::mnuBestP, M::mnuShousaiP, K::Item, "最高記録詳細(&B)               Ctrl+B", "", O::FormD},
    {M::mnuFewMissP, M::mnuShousaiP, K::Item, "１-３ミス最高記録詳細(&F)      Ctrl+F", "", O::FormD},
    {M::mnuNoMissP, M::mnuShousaiP, K::Item, "ノーミス最高記録詳細(&O)       Ctrl+O", "", O::FormD},
    {M::Separator, M::mnuShousaiP, K::Separator, "", "", O::frmSougou},
    {M::mnuSougouP, M::mnuShousaiP, K::Item, "総合成績(&G)                      F6", "", O::frmSougou},
    {M::mnuRenJissekiP, M::mnuShousaiP, K::Item, "練習実績(&R)                      F7", "", O::frmRireki},
    {M::mnuhh, M::mnuTimea, K::Separator, "", "", O::None},
    {M::mnuSizeP, M::mnuTimea, K::Submenu, "文字・画面サイズ設定(&S)", "", O::None},
    {M::mnuPointP1, M::mnuSizeP, K::Item, "最大(&G)", "", O::None},
    {M::mnuPointP2, M::mnuSizeP, K::Item, "大(&L)", "", O::None},
    {M::mnuPointP3, M::mnuSizeP, K::Item, "中(&M)", "", O::None},
    {M::mnuPointP4, M::mnuSizeP, K::Item, "小(&S)", "", O::None},
    {M::mnuPointP5, M::mnuSizeP, K::Item, "最小(&A)", "", O::None},

    {M::mnuEscape, M::None, K::PopupRoot, "", "", O::None},
    {M::mnuYarinaoshiP, M::mnuEscape, K::Item, "やり直し     Esc", "", O::None},
};

// When an item is enabled, beyond the defaults (enabled, visible).
enum class Rule : uint8_t { Always, AtReady, HasTopRun, Detail0, Detail1, Detail2, Detail3, NotSize5, FontMincho, FontUi };

// One row decides one item's enabled flag. Items with no row keep the default from MenuStates'
// value-initialisation.
struct RuleRow {
  MenuId id;
  Rule rule;
};

// The enable rules. The five menus are off from READY's click until the return
// to READY; the record items follow the category's files; the three viewers
// that are never scaled are off at the smallest size.
constexpr RuleRow kEnableRules[] = {
    {M::mnuMokuhyou, Rule::AtReady}, {M::mnuShousai, Rule::AtReady}, {M::mnuOption, Rule::AtReady},
    {M::mnuSekai, Rule::AtReady},    {M::mnuHelp, Rule::AtReady},
    {M::mnuTopL, Rule::HasTopRun},   {M::mnuTop99, Rule::HasTopRun}, {M::mnuRom, Rule::HasTopRun},
    {M::mnuTopLP, Rule::HasTopRun},  {M::mnuTop99P, Rule::HasTopRun},
    {M::mnuKako10, Rule::Detail0},   {M::mnuKako10P, Rule::Detail0},
    {M::mnuBest, Rule::Detail1},     {M::mnuBestP, Rule::Detail1},
    {M::mnuNoMiss, Rule::Detail2},   {M::mnuNoMissP, Rule::Detail2},
    {M::mnuFewMiss, Rule::Detail3},  {M::mnuFewMissP, Rule::Detail3},
    {M::mnuZenrireki, Rule::NotSize5}, {M::mnuKidou, Rule::NotSize5}, {M::mnuZenkoku, Rule::NotSize5},
    {M::mnuFontA1, Rule::FontMincho}, {M::mnuFontA2, Rule::FontUi},
};

// Entries of the READY pop-up that exist only in compact mode.
constexpr MenuId kCompactOnly[] = {M::mnucc, M::mnubb, M::mnudd, M::mnuee, M::mnuShousaiP, M::mnuhh, M::mnuSizeP};

// The trailing return is reached only by a Rule value outside the listed enumerators. Such a value
// leaves its item enabled.
bool ruleHolds(Rule r, const MenuContext& c) {
  switch (r) {
    case Rule::Always: return true;
    case Rule::AtReady: return !c.running;
    case Rule::HasTopRun: return c.hasTopRun;
    case Rule::Detail0: return c.hasDetail[0];
    case Rule::Detail1: return c.hasDetail[1];
    case Rule::Detail2: return c.hasDetail[2];
    case Rule::Detail3: return c.hasDetail[3];
    case Rule::NotSize5: return c.gamenSize != 5;
    case Rule::FontMincho: return c.fontMincho;
    case Rule::FontUi: return c.fontUiGothic;
  }
  return true;
}

// MenuStates is indexed by the underlying value of MenuId.
size_t idx(MenuId id) { return static_cast<size_t>(id); }

// The row index is the font choice, in the order of mnuFontA0..mnuFontA2. fontIndex matches column
// 0 only. The UI Gothic row uses the same name in both columns.
constexpr const char* kFontPairs[3][2] = {
    {kFontPGothic, kFontGothic}, {kFontPMincho, kFontMincho}, {kFontUiGothic, kFontUiGothic}};

// The array order equals the stored countdown setting. countdownFromSetting indexes it directly,
// so setting 0 gives the mnu3 row and 2 gives mnu1. Row 3 (mnu0) is the fallback for any other
// value.
constexpr CountdownChoice kCountdown[] = {
    {M::mnu3, 4, 0}, {M::mnu2, 3, 1}, {M::mnu1, 2, 2}, {M::mnu0, 1, 3}};

}  // namespace

const std::vector<MenuEntry>& menuTree() { return kTree; }

// The search is linear over kTree. An unknown id returns the first entry (the File root), so
// callers always get a valid reference. Every plain separator shares one id, so asking for
// M::Separator yields the first one.
const MenuEntry& menuEntry(MenuId id) {
  for (const MenuEntry& e : kTree)
    if (e.id == id) return e;
  return kTree.front();
}

// Example: index 15 gives group 1, and 33 gives 2. Any index of 34 or more (A..J) gives -1.
// Negative indexes fall into group 0.
int targetLevelGroup(int levelIndex) {
  // ZS..ZJ 0..10, XX..XJ 11..22, SS..SJ 23..33, A..J 34..43.
  if (levelIndex <= 10) return 0;
  if (levelIndex <= 22) return 1;
  if (levelIndex <= 33) return 2;
  return -1;
}

// All four bounds are strict, so a point exactly on an edge counts as outside. For example, x ==
// windowLeft returns -1. Inside the band between the READY bottom and the panel bottom the result
// is clientTop.
int parkedPointerY(int x, int y, int windowLeft, int windowRight, int readyBottom, int panelBottom, int clientTop) {
  const bool inside = x > windowLeft && x < windowRight && y > readyBottom && y < panelBottom;
  return inside ? clientTop : -1;
}

// The test compares underlying enum values, so the ids in each range must stay consecutive in
// MenuId's declaration. Any id inserted between, say, mnuPoint1 and mnuPoint5 would also count as
// a check item.
bool isCheckItem(MenuId id) {
  const int i = static_cast<int>(id);
  auto in = [i](MenuId a, MenuId b) { return i >= static_cast<int>(a) && i <= static_cast<int>(b); };
  return in(M::mnuKisoJouyou, M::mnuKakuchouO) || in(M::mnuPoint1, M::mnuPoint5) ||
         in(M::mnuFontA0, M::mnuFontA2) || in(M::mnuBigY, M::mnuBigN) || in(M::mnuKubetsu, M::mnuHiragana) ||
         in(M::mnu3, M::mnu0) || in(M::mnuHyoujiAri, M::mnuHyoujiNshi) || in(M::mnuZenbuGuide, M::mnuMissGuide) ||
         in(M::mnuOtoY, M::mnuOtoN) || in(M::mnuEscY, M::mnuEscN) || in(M::mnuUwagaki, M::mnuHiduke) ||
         in(M::mnuConti, M::mnuOnce) || in(M::mnuKisoJouyouP, M::mnuKakuchouOP) ||
         in(M::mnuPointP1, M::mnuPointP5);
}

// k indexes kKategori unchecked, so it must already be a valid category. menuStates guarantees
// this by clamping.
std::string topLCaption(int k) { return std::string(kKategori[static_cast<size_t>(k)].name) + "トップ15(&T)"; }
std::string top99Caption(int k) { return std::string(kKategori[static_cast<size_t>(k)].name) + "トップ99出力(&Q)"; }
std::string label7Caption(int k) { return std::string("【 ") + kKategori[static_cast<size_t>(k)].name + " 】"; }

// Index k follows the Ctrl+F1..F4 order. An invalid k gives M::None.
MenuId kategoriItem(int k) {
  constexpr MenuId items[] = {M::mnuKisoJouyou, M::mnuKakuchouA, M::mnuKakuchouH, M::mnuKakuchouO};
  return isValidKategori(k) ? items[k] : M::None;
}

// Example: size 3 gives mnuPoint1 + 2, that is mnuPoint3. This relies on mnuPoint1..5 being
// consecutive. Sizes outside 1..5 give M::None.
MenuId sizeItem(int s) {
  return s >= 1 && s <= 5 ? static_cast<MenuId>(static_cast<int>(M::mnuPoint1) + s - 1) : M::None;
}

// Order matters here. Captions are first copied from the table, then enable rules, visibility and
// check marks are applied. Finally the dynamic captions (mnuTopL, mnuTop99, mnuGuid, mnuNormal,
// mnuTimeb) overwrite the copied ones.
MenuStates menuStates(const MenuContext& c) {
  MenuStates s{};
  for (const MenuEntry& e : kTree)
    if (e.id != M::Separator) s[idx(e.id)].caption = e.caption;
  for (const RuleRow& r : kEnableRules) s[idx(r.id)].enabled = ruleHolds(r.rule, c);

  // The ranking item and the separator above it are shown only when rankingFile is set.
  s[idx(M::mnuz)].visible = c.rankingFile;
  s[idx(M::mnuZenkoku)].visible = c.rankingFile;
  // The menu-bar roots below take the opposite flag, so compact and normal mode never show the
  // same entry points.
  for (MenuId id : kCompactOnly) s[idx(id)].visible = c.compactMode;
  // Compact mode hides the whole menu bar; the pop-up and READY's keys stand in.
  for (const MenuEntry& e : kTree)
    if (e.kind == K::MenuBarRoot) s[idx(e.id)].visible = !c.compactMode;

  // The clamped k feeds only the captions. The check loop below compares against the raw
  // kategoriNo, so an invalid category leaves all eight category items unchecked.
  const int k = isValidKategori(c.kategoriNo) ? c.kategoriNo : 0;
  s[idx(M::mnuTopL)].caption = topLCaption(k);
  s[idx(M::mnuTop99)].caption = top99Caption(k);
  for (int i = 0; i < 4; ++i) {
    s[idx(kategoriItem(i))].checked = i == c.kategoriNo;
    // The pop-up's category items are taken as consecutive from mnuKisoJouyouP, in the same order
    // as the menu-bar ones.
    s[idx(static_cast<MenuId>(static_cast<int>(M::mnuKisoJouyouP) + i))].checked = i == c.kategoriNo;
  }
  for (int i = 1; i <= 5; ++i) {
    s[idx(sizeItem(i))].checked = i == c.gamenSize;
    // This is likewise the pop-up size items, consecutive from mnuPointP1. A gamenSize outside
    // 1..5 checks none of the ten.
    s[idx(static_cast<MenuId>(static_cast<int>(M::mnuPointP1) + i - 1))].checked = i == c.gamenSize;
  }
  // An unknown font name gives -1, which matches no i, so no font item is checked.
  const int font = fontIndex(c.mojiFont);
  for (int i = 0; i < 3; ++i) s[idx(static_cast<MenuId>(static_cast<int>(M::mnuFontA0) + i))].checked = i == font;

  // Each pair ends with exactly one of its two items checked. Most flags name the second choice
  // and are negated. blnEscHozon names the first and is passed as it stands.
  auto pair = [&](MenuId on, MenuId off, bool firstChosen) {
    s[idx(on)].checked = firstChosen;
    s[idx(off)].checked = !firstChosen;
  };
  pair(M::mnuBigY, M::mnuBigN, !c.blnBigNashi);
  pair(M::mnuKubetsu, M::mnuHiragana, !c.blnHiragana);
  pair(M::mnuHyoujiAri, M::mnuHyoujiNshi, !c.ShousaiNashi);
  pair(M::mnuZenbuGuide, M::mnuMissGuide, !c.blnMissGuide);
  pair(M::mnuOtoY, M::mnuOtoN, !c.blnOtoNashi);
  pair(M::mnuEscY, M::mnuEscN, c.blnEscHozon);
  pair(M::mnuUwagaki, M::mnuHiduke, !c.blnHidukeHozon);
  pair(M::mnuConti, M::mnuOnce, !c.blnAtoIkkai);
  // Only the selected countdown item is set. The other three keep the value from s{}.
  s[idx(countdownFromSetting(c.bytCountDown).item)].checked = true;

  s[idx(M::mnuGuid)].caption = c.keyGuideShown ? "キーのガイドを閉じる(&G)" : "キーのガイドを表示(&G)";
  s[idx(M::mnuNormal)].caption = c.compactMode ? "通常モード(&N)              F2" : "コンパクトモード(&C)        F2";
  // The elapsed caption is built by the caller (see elapsedCaption) and only copied here.
  s[idx(M::mnuTimeb)].caption = c.elapsedCaption;
  return s;
}

// A negative difference is treated as a wrap past the end of a day, so 86400 seconds are added.
// Example: 3725 s gives hours 1 and minutes 2, which become "01時間 02分 経過(&J)". Hours are not
// reduced modulo 24 and may exceed two digits.
std::string elapsedCaption(double nowSeconds, double startSeconds) {
  double e = nowSeconds - startSeconds;
  if (e < 0) e += 86400;
  const int32_t s = CLng(e);
  const int32_t hours = s / 3600, minutes = (s / 60) % 60;
  std::string h = std::to_string(hours);
  if (h.size() < 2) h = "0" + h;
  std::string m = std::to_string(minutes);
  if (m.size() < 2) m = "0" + m;
  return h + "時間 " + m + "分 経過(&J)";
}

// Any index outside 0..2 falls back to the first pair.
FontPair fontPair(int index) {
  if (index < 0 || index > 2) index = 0;
  return {kFontPairs[index][0], kFontPairs[index][1]};
}

// The result is -1 when the name matches no first column.
int fontIndex(const std::string& mojiFont) {
  for (int i = 0; i < 3; ++i)
    if (mojiFont == kFontPairs[i][0]) return i;
  return -1;
}

CountdownChoice countdownFromSetting(int bytCountDown) {
  return bytCountDown >= 0 && bytCountDown <= 2 ? kCountdown[bytCountDown] : kCountdown[3];
}

// An item that is not a countdown item falls back to row 0 (mnu3).
CountdownChoice countdownFromItem(MenuId item) {
  for (const CountdownChoice& c : kCountdown)
    if (c.item == item) return c;
  return kCountdown[0];
}

// Apps and F11 open the pop-up under any modifier. F2 switches mode unless the mask is exactly
// Ctrl. All other keys act only in compact mode, and return the empty IdleHotkey otherwise. The
// Ctrl tests require the mask to be exactly kMaskCtrl, so Ctrl+Shift takes the non-Ctrl paths.
IdleHotkey idleHotkey(int key, int mask, bool compactMode) {
  if (key == vk::Apps || key == vk::F11) return {IdleAction::PopupTimea, 0, M::None};
  if (key == vk::F2 && mask != kMaskCtrl) return {IdleAction::SwitchMode, 0, M::None};
  if (!compactMode) return {};
  const bool ctrl = mask == kMaskCtrl;
  // This assumes F1..F4 have consecutive key codes. Ctrl+F3 gives category 2.
  if (ctrl && key >= vk::F1 && key <= vk::F4) return {IdleAction::Kategori, key - vk::F1, M::None};
  // Without Ctrl, F5 means TopL whatever other modifiers are held.
  if (key == vk::F5) return ctrl ? IdleHotkey{IdleAction::Top99, 0, M::None} : IdleHotkey{IdleAction::TopL, 0, M::mnuTopLP};
  if (ctrl) {
    switch (key) {
      case 'S': return {IdleAction::Detail, ShousaiLast, M::mnuKako10P};
      case 'B': return {IdleAction::Detail, ShousaiBest, M::mnuBestP};
      case 'F': return {IdleAction::Detail, ShousaiFewMiss, M::mnuFewMissP};
      case 'O': return {IdleAction::Detail, ShousaiNoMiss, M::mnuNoMissP};
      default: break;
    }
  }
  // F6 and F7 match under any mask, including Ctrl.
  if (key == vk::F6) return {IdleAction::Sougou, 0, M::None};
  if (key == vk::F7) return {IdleAction::RenJisseki, 0, M::None};
  return {};
}

// Only the position is truncated, toward zero. The size is passed through unrounded.
WinRect placeAtCorner(const WinRect& main, double width, double height) {
  return {std::trunc(main.left), std::trunc(main.top), width, height};
}

// The result is not rounded. Example: with a main window 1000 wide and a width of 600, left
// becomes main.left + 200. A larger window gets a negative offset.
WinRect placeCentred(const WinRect& main, double width, double height) {
  return {main.left + (main.width - width) / 2, main.top + (main.height - height) / 2, width, height};
}

// 495 twips are kept free above the bottom of the screen. The bottom and right fits run before the
// clamps to zero. A window taller or wider than the screen therefore ends pinned at 0, with its
// top or left edge visible.
WinRect keepOnScreen(const WinRect& w, double screenWidth, double screenHeight) {
  WinRect r = w;
  if (r.top + r.height > screenHeight - 495) r.top = screenHeight - r.height - 495;
  if (r.left + r.width > screenWidth) r.left = screenWidth - r.width;
  if (r.top < 0) r.top = 0;
  if (r.left < 0) r.left = 0;
  return r;
}

// The saved position is used only when it passes every test. It is centred instead when the top is
// 0 or negative, or lies within 480 twips of the bottom or right edge. It is also centred when
// fewer than 1020 twips would remain on screen at the left. Example: for width 9000, a left of
// -8000 is below -7980 and centres the window.
WinRect startupPosition(int lngTop, int lngLeft, double screenWidth, double screenHeight, double width,
                        double height) {
  const bool centre = lngTop == 0 || lngTop > screenHeight - 480 || lngLeft > screenWidth - 480 || lngTop < 0 ||
                      lngLeft < 1020 - width;
  if (centre) return {(screenWidth - width) / 2, (screenHeight - height) / 2, width, height};
  return {static_cast<double>(lngLeft), static_cast<double>(lngTop), width, height};
}

}  // namespace yomi
