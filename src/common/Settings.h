#pragma once
// The user's settings: the 36 typed fields and the two general tables
// `Settei` / `SetteiStr` that every window keeps its small settings in,
// and their file "ComQV.ymw" in the program folder.
//
// File: code page 932, CR LF, 436 lines. Lines 1..36 are the fields below in
// declaration order; line 37 + 2i holds Settei[i] and line 38 + 2i holds
// SetteiStr[i] (i = 0..199). Strings are written between double quotes with
// nothing escaped, Booleans as #TRUE# / #FALSE#, integers in decimal, Singles
// with "." whatever the locale.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace yomi {

inline constexpr const char* kSettingsFile = "ComQV.ymw";
inline constexpr const char* kOldSettingsFile = "CommonQV.ymw";  // the 36 fields only
inline constexpr int kSettingsFieldLines = 36;
inline constexpr int kSetteiSize = 200;
inline constexpr int kSettingsLines = kSettingsFieldLines + 2 * kSetteiSize;  // 436

// Slots of `Settei` that the program reads or writes; every other slot is kept
// as read and written back unchanged.
inline constexpr int ShinkiKoushin = 0;     // entry form: 0 new entry, 1 update
inline constexpr int MissJougen = 1;        // miss limit 0..99; a run stops at limit + 1 misses
inline constexpr int ZenRirekiShumoku = 2;  // daily history: 0 all categories, 1 the current one
inline constexpr int ZenRirekiJun = 3;      // daily history order: 0 time desc, 1 time asc, 2 by total
inline constexpr int KidouRirekiJun = 4;    // launch log order 0..4
inline constexpr int ShousaiPanel = 5;      // detail window speed panel: 0 hidden, 1 with graph, 2 without
inline constexpr int KeikaTimeOff = 11;     // non-zero hides the elapsed-time label
inline constexpr int LapTimeOff = 12;       // 1 hides the lap times
inline constexpr int MissNoOff = 13;        // non-zero hides the miss count
inline constexpr int SpeedTani = 100;       // detail window speed unit: 1 s/keystroke, 0 keystrokes/s
inline constexpr int PercentHyouji = 101;   // detail window: 1 shows the percentages
inline constexpr int GamenSize = 102;       // display size 1..5 (0 is read as 4)
inline constexpr int CompactMode = 103;     // 0 normal, 1 compact
inline constexpr int KidouAppShow1 = 195;   // show command for start-up program 1 (..3 at 197)
inline constexpr int KidouAppShow2 = 196;
inline constexpr int KidouAppShow3 = 197;

// Slots of `SetteiStr`.
inline constexpr int KeisaiMei = 0;         // handle name for record entries
inline constexpr int MojiFont = 1;          // font of the display text and the flowing strip
inline constexpr int YomiFont = 2;          // font of the reading grid
inline constexpr int KidouAppPath1 = 195;   // program/document/address opened at start-up (..3 at 197)
inline constexpr int KidouAppPath2 = 196;
inline constexpr int KidouAppPath3 = 197;
inline constexpr int LastCurrentLine = 198; // last "カレント" line of the score memo
inline constexpr int LastKanouLine = 199;   // last "到達可能" line of the score memo

// Defaults the program runs with when a value is unset (0) or out of range.
inline constexpr uint8_t kDefaultKategoriNo = 0;
inline constexpr int32_t kDefaultGamenSize = 4;
inline constexpr int32_t kDefaultMissJougen = 99;
inline constexpr int32_t kMaxMissJougen = 99;
inline constexpr float kDefaultNigateSec = 0.15f;  // weak-word threshold, s per keystroke
inline constexpr float kMinNigateSec = 0.01f;
inline constexpr float kMaxNigateSec = 0.50f;
inline constexpr float kDefaultIndiUe = 0.5f;      // lamp step ahead of the target, s
inline constexpr float kDefaultIndiShita = 1.0f;   // lamp step behind the target, s
inline constexpr float kMinIndi = 0.1f;
inline constexpr float kMaxIndi = 2.0f;

// Types as stored: Byte uint8_t, Long int32_t, Single float, Boolean bool,
// String UTF-8 here (code page 932 in the file). Start values are those of a
// freshly made file: zero, False and empty.
struct Settings {
  std::string YobiStr1;          // 1  reserved, carried unchanged
  bool YobiFlag2 = false;        // 2  reserved
  uint8_t KategoriNo = 0;        // 3  current category 0..3 (the live value is SharedState::KategoriNo)
  int32_t lngTop = 0;            // 4  main window Top in twips at the last save; 0 = centre
  int32_t lngLeft = 0;           // 5  main window Left in twips
  bool YobiFlag6 = false;        // 6  reserved
  bool blnBigNashi = false;      // 7  True: no flowing strip
  bool ShousaiNashi = false;     // 8  True: no detail window after each run
  bool blnMissGuide = false;     // 9  True: guide only the missed characters
  bool blnOtoNashi = false;      // 10 True: no beep on a miss
  uint8_t YobiByte11 = 0;        // 11 reserved
  bool blnMailerShudou = false;  // 12 True: the mailer is started by hand
  float sngNigateSec = 0;        // 13 weak-word threshold, s per keystroke (0 is used as 0.15)
  float sngIndiUe = 0;           // 14 s ahead of the target per blue lamp (0 is used as 0.5)
  float sngIndiShita = 0;        // 15 s behind the target per red lamp (0 is used as 1)
  uint8_t YobiByte16 = 0;        // 16 reserved
  uint8_t YobiByte17 = 0;        // 17 reserved
  uint8_t YobiByte18 = 0;        // 18 reserved
  uint8_t YobiByte19 = 0;        // 19 reserved
  uint8_t YobiByte20 = 0;        // 20 reserved
  uint8_t YobiByte21 = 0;        // 21 reserved
  uint8_t YobiByte22 = 0;        // 22 reserved
  uint8_t YobiByte23 = 0;        // 23 reserved
  uint8_t YobiByte24 = 0;        // 24 reserved
  uint8_t YobiByte25 = 0;        // 25 reserved
  uint8_t YobiByte26 = 0;        // 26 reserved
  uint8_t YobiByte27 = 0;        // 27 reserved
  uint8_t bytCountDown = 0;      // 28 start delay: 0 3 s, 1 2 s, 2 1 s, other at once
  uint8_t YobiByte29 = 0;        // 29 reserved
  bool blnHiragana = false;      // 30 True: everything shown in hiragana
  bool YobiFlag31 = false;       // 31 reserved
  bool blnShokaiZumi = false;    // 32 the first start has been handled
  bool blnEscHozon = false;      // 33 True: interrupted runs are logged and counted
  bool blnHidukeHozon = false;   // 34 True: one top-99 report file per day
  bool YobiFlag35 = false;       // 35 reserved
  bool BackSpaceMode = false;    // 36 a miss must be cleared with BackSpace

  std::array<int32_t, kSetteiSize> Settei{};
  std::array<std::string, kSetteiSize> SetteiStr{};

  friend bool operator==(const Settings&, const Settings&) = default;
};

// ---- the file -------------------------------------------------------------

// The 436-line file (code page 932, CR LF). Strings lose `"`, CR and LF (the
// format cannot hold them); characters without a code page 932 form become "?".
std::string settingsFileText(const Settings& s);

struct [[nodiscard]] SettingsParse {
  Settings settings;
  int damagedLine = 0;  // 1-based first line that could not be read (0: all read);
                        // fields before it keep what was read, from it on start values
};
// Reads the first `lines` lines (436, or 36 for the old file). A missing line
// (short file) counts as damaged.
SettingsParse parseSettingsText(std::string_view bytes, int lines = kSettingsLines);

enum class SettingsSource {
  Read,      // "ComQV.ymw" was read
  Migrated,  // the old "CommonQV.ymw" was read and written as "ComQV.ymw"
  Created,   // neither existed: "ComQV.ymw" was written from the start values
};

// Whether a fresh "ComQV.ymw" is written by loadSettings() or left to the
// caller (start-up writes it once the window is on the screen).
enum class FreshSettingsFile { Write, Later };

struct [[nodiscard]] SettingsLoad {
  Settings settings;  // as read, before correctSettings()
  SettingsSource source = SettingsSource::Created;
  int damagedLine = 0;     // see SettingsParse
  std::string writeError;  // "" or the message of a failed write (migration or creation)
  std::string unreadable;  // the file exists but cannot be read: readFailure() of it, start values used
  bool backupKept = false; // damaged: the backup was written and read back equal
  bool keepFile = false;   // unreadable, or damaged without a backup: never write over it
};

// Where a settings file that could not be read to its end is kept, before the
// next save writes start values over its unreadable part.
inline constexpr const char* kSettingsBackupFile = "ComQV.ymw.bak";

// Loads the settings at start-up. A file with an unreadable line is copied to
// "ComQV.ymw.bak" (a damaged old file is not deleted) so nothing the user had
// is lost. "ComQV.ymw" is read when it exists (an old
// "CommonQV.ymw" beside it is left alone). Otherwise an old "CommonQV.ymw" is
// migrated: its 36 fields, empty tables with the miss limit 99, written as
// "ComQV.ymw"; the old file is deleted only once the new one is written.
// Otherwise a fresh "ComQV.ymw" is written from the start values.
// With FreshSettingsFile::Later the fresh file is not written: the caller
// saves `settings` itself (source is Created, writeError stays "").
SettingsLoad loadSettings(const std::filesystem::path& folder, FreshSettingsFile fresh = FreshSettingsFile::Write);

// Writes "ComQV.ymw" whole (temporary file + rename) unless it already holds
// exactly that text. The caller sets lngTop and lngLeft from the main window
// first. "" on success, else a message.
[[nodiscard]] std::string saveSettings(const std::filesystem::path& folder, const Settings& s);

// ---- corrections after loading -------------------------------------------

// Every correction the program applies in memory after loading: the reserved
// Bytes, display size 0 -> 4, empty fonts, zero thresholds, the first start
// (miss limit 99), and values outside their ranges back to their defaults
// (category, display size, miss limit, lamp and weak-word thresholds), so no
// lookup is ever keyed on an impossible value.
void correctSettings(Settings& s);

// Countdown seconds + 1 for bytCountDown: 4, 3, 2, or 1 for any other value.
int countDownTicks(uint8_t bytCountDown);

// ---- text held in the file -------------------------------------------------

// True when the text can be stored in the settings file: no `"`, CR or LF
// (the format has no escape) and every character has a code page 932 form.
// Dialogs that take such text refuse it otherwise.
[[nodiscard]] bool isSettingsTextAllowed(std::string_view utf8);
// The text as the file will hold it: `"`, CR and LF dropped.
std::string settingsSafeText(std::string_view utf8);

}  // namespace yomi
