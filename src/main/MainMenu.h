#pragma once
// The main window's menu bar, its two pop-up menus and the READY button's
// keys: the item tree with captions and shortcuts, the rules that enable, show,
// check and caption the items, and the placement of the windows they open.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace yomi {

enum class MenuId : int {
  None = -1,
  // menu bar
  mnuFile, mnuYarinaoshi, mnuEnd,
  mnuTrial, mnuKisoJouyou, mnuKakuchouA, mnuKakuchouH, mnuKakuchouO, mnuRenshuu,
  mnuMokuhyou,
  mnuShousai, mnuTopL, mnuTop99, mnuRom, mnuKako10, mnuBest, mnuFewMiss, mnuNoMiss, mnuSougou, mnuRenJisseki,
  mnuZenrireki, mnuKidou, mnuz, mnuZenkoku,
  mnuOption, mnuGuid, mnuSize, mnuPoint1, mnuPoint2, mnuPoint3, mnuPoint4, mnuPoint5,
  mnuFont, mnuFontA0, mnuFontA1, mnuFontA2,
  mnuBigMoji, mnuBigY, mnuBigN, mnuYomi, mnuKubetsu, mnuHiragana,
  mnuCountDown, mnu3, mnu2, mnu1, mnu0,
  mnuKekkaSettei, mnuHyoujiAri, mnuHyoujiNshi, mnuGuideSettei, mnuZenbuGuide, mnuMissGuide,
  mnuMissOto, mnuOtoY, mnuOtoN, mnuEsc, mnuEscY, mnuEscN, mnuTP99, mnuUwagaki, mnuHiduke,
  mnuKeikaTime, mnuIndicator, mnuNigateSettei, mnuMissJougen,
  mnuSekai, mnuWeb, mnuMail,
  mnuHelp, mnuReadMe,
  // READY pop-up
  mnuTimea, mnuTimeb, mnuConti, mnuOnce, mnuEndb, mnuaa, mnuNormal, mnucc, mnubb,
  mnudd, mnuKisoJouyouP, mnuKakuchouAP, mnuKakuchouHP, mnuKakuchouOP,
  mnuee,
  mnuShousaiP, mnuTopLP, mnuTop99P, mnuKako10P, mnuBestP, mnuFewMissP, mnuNoMissP, mnuSougouP, mnuRenJissekiP,
  mnuhh, mnuSizeP, mnuPointP1, mnuPointP2, mnuPointP3, mnuPointP4, mnuPointP5,
  // run pop-up (compact mode)
  mnuEscape, mnuYarinaoshiP,
  // unnamed separators
  Separator,
  Count
};

enum class MenuKind : uint8_t { Item, Submenu, Separator, MenuBarRoot, PopupRoot };

// The secondary window an item opens; None for items that act in place.
enum class Opens : uint8_t {
  None, FormT, FormD, frmRomeBetu, frmSougou, frmRireki, frmAllRireki, frmKidou, frmWebrkg,
  frmNigate, FormSoufu, frmNigaSettei, frmKeikaTime, frmIndicator, frmMiss,
  RankingSite,  // the ranking site's page in the browser (no window of ours)
};

struct MenuEntry {
  MenuId id;
  MenuId parent;         // None for the menu-bar menus and the two pop-up roots
  MenuKind kind;
  const char* caption;   // "&" marks the access key; text after spaces only names a key
  const char* shortcut;  // "Ctrl+F1", "F5", "Shift+F7"; "" for none
  Opens opens;
};

// The whole tree in display order (children follow their parent).
const std::vector<MenuEntry>& menuTree();
const MenuEntry& menuEntry(MenuId id);  // not for Separator

// What the rules need to know about the window and the settings.
struct MenuContext {
  bool running = false;      // a countdown or a run: READY is disabled
  int gamenSize = 4;         // 1..5
  bool compactMode = false;
  int kategoriNo = 0;        // 0..3
  bool hasTopRun = false;    // the category's top table holds a run (row 0's Lap(1) > 0)
  std::array<bool, 4> hasDetail{};  // detail record 0..3 holds a run (TotalTime > 0)
  bool rankingFile = false;  // "QVlkg.csv" was present at start-up
  bool keyGuideShown = false;
  bool fontMincho = false;   // "ＭＳ Ｐ明朝" can be shown
  bool fontUiGothic = false; // "MS UI Gothic" can be shown
  std::string mojiFont;      // SetteiStr(1)
  bool blnBigNashi = false, blnHiragana = false, ShousaiNashi = false, blnMissGuide = false,
       blnOtoNashi = false, blnEscHozon = false, blnHidukeHozon = false;
  int bytCountDown = 0;
  bool blnAtoIkkai = false;
  std::string elapsedCaption;  // caption of mnuTimeb
};

struct MenuItemState {
  bool visible = true;
  bool enabled = true;
  bool checked = false;
  std::string caption;
};

using MenuStates = std::array<MenuItemState, static_cast<size_t>(MenuId::Count)>;
MenuStates menuStates(const MenuContext& ctx);
inline const MenuItemState& stateOf(const MenuStates& s, MenuId id) { return s[static_cast<size_t>(id)]; }

// Captions of the target menu around its level items (those come with the
// level table of the targets).
inline constexpr const char* kTargetNashi = "なし      　   (&N)";
inline constexpr const char* kTargetNashiP = "なし(&N)";
inline constexpr const char* kTargetLevelS = "レベル - S 　(&S)";
inline constexpr const char* kTargetLevelX = "レベル - X   　(&X)";
inline constexpr const char* kTargetLevelZ = "レベル - Z   　(&Z)";
inline constexpr const char* kTargetBest[5] = {"", "自己ベスト　　(&K)", "ベスト(-)0.5秒(&1)", "ベスト(-)1.0秒(&2)",
                                               "ベスト(-)2.0秒(&3)"};
inline constexpr const char* kTargetBestP[5] = {"", "自己ベスト(&K)", "ベスト(-)0.5秒(&1)", "ベスト(-)1.0秒(&2)",
                                                "ベスト(-)2.0秒(&3)"};
// Which level submenu holds level item i of the level table (ZS..J, fastest
// first): 0 Z, 1 X, 2 S, -1 the target menu itself (A..J).
int targetLevelGroup(int levelIndex);

// Where the main window parks the mouse pointer at READY's click (normal mode):
// a pointer inside the window's width and between the READY button's bottom
// and the lap panel's bottom moves straight up to the client area's top.
// All values in the same unit (pixels); returns the new y, or -1 to leave it.
int parkedPointerY(int x, int y, int windowLeft, int windowRight, int readyBottom, int panelBottom, int clientTop);

// Items that carry a check mark (radio groups and pairs).
bool isCheckItem(MenuId id);

// Category captions set at READY.
std::string topLCaption(int kategoriNo);   // "基本常用語トップ15(&T)"
std::string top99Caption(int kategoriNo);  // "基本常用語トップ99出力(&Q)"
std::string label7Caption(int kategoriNo); // "【 基本常用語 】"
MenuId kategoriItem(int kategoriNo);       // mnuKisoJouyou ..
MenuId sizeItem(int gamenSize);            // mnuPoint1 ..

// Caption of mnuTimeb: time since the program run began, "01時間 05分 経過(&J)".
// Seconds since midnight; a negative difference means midnight was passed.
std::string elapsedCaption(double nowSeconds, double startSeconds);

// The two font settings of each font item (MojiFont, YomiFont).
struct FontPair {
  const char* mojiFont;
  const char* yomiFont;
};
FontPair fontPair(int index);  // 0..2
// Index of the font item whose MojiFont equals the name; -1 for none.
int fontIndex(const std::string& mojiFont);

// Countdown item for bytCountDown and the countdown length it sets.
struct CountdownChoice {
  MenuId item;
  int intCountDown;  // seconds + 1
  int bytCountDown;
};
CountdownChoice countdownFromSetting(int bytCountDown);
CountdownChoice countdownFromItem(MenuId item);

// What a key on the READY button does.
enum class IdleAction : uint8_t { None, PopupTimea, SwitchMode, Kategori, Top99, TopL, Detail, Sougou, RenJisseki };
struct IdleHotkey {
  IdleAction action = IdleAction::None;
  int arg = 0;                  // category for Kategori, ShousaiMode for Detail
  MenuId needs = MenuId::None;  // the pop-up item that must be enabled
};
// vk is a virtual-key code, mask 1 Shift, 2 Ctrl, 4 Alt. compactMode is the
// mode at the time of the key.
IdleHotkey idleHotkey(int vk, int mask, bool compactMode);

// Window placement, twips.
struct WinRect {
  double left = 0, top = 0, width = 0, height = 0;
  friend bool operator==(const WinRect&, const WinRect&) = default;
};
// At the main window's corner: its Left and Top, each taken as a whole number.
WinRect placeAtCorner(const WinRect& main, double width, double height);
// Centred on the main window.
WinRect placeCentred(const WinRect& main, double width, double height);
// Moved back onto the screen (windows opened from the pop-up or READY's keys):
// 495 twips kept free at the bottom; a window taller than the screen ends at 0.
WinRect keepOnScreen(const WinRect& w, double screenWidth, double screenHeight);
// The main window's first position from the saved lngTop/lngLeft: centred
// when the saved place is unset or would leave the window (mostly) off screen.
WinRect startupPosition(int lngTop, int lngLeft, double screenWidth, double screenHeight, double width,
                        double height);

}  // namespace yomi
