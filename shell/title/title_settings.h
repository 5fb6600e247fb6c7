// The title settings adapter and the flat accessor functions through which
// the shell's menus, save code and glue reach a title's settings without
// knowing the title.
#pragma once

#include <cstddef>
#include <cstdint>

#include "shell/title/record_area.h"

// A player's record in the settings block (22 words).
struct TitlePlayerRecord {
  int32_t buttons[8];      // game-function id of each of 8 buttons
  int32_t unused[8];
  int32_t extra[4];        // extra assignment words (second extra row)
  int32_t rapid_fire;      // non-zero: the fire buttons pulse
  int32_t control_type;
};
static_assert(sizeof(TitlePlayerRecord) == 88);

// The common head of a title's settings block. It lies in the save data, so
// its layout is fixed; the title's own bytes follow it.
struct TitleSettingsBlock {
  TitlePlayerRecord players[3];
  int32_t orientation;    // 0, 1, 2 (2 = rotated for the vertical screen), 3 = fixed
  int32_t size_mode;      // 0-2: index into the glue's screen rectangles
  uint8_t game_level;     // 0 Normal, 1 Hard, 2 Custom
  uint8_t reserved[3];
  int32_t wallpaper_set;  // 0 none, 1 first set, other values the second set
};
static_assert(sizeof(TitleSettingsBlock) == 280);
static_assert(offsetof(TitleSettingsBlock, orientation) == 264);
static_assert(offsetof(TitleSettingsBlock, game_level) == 272);
static_assert(offsetof(TitleSettingsBlock, wallpaper_set) == 276);

// A ranking table: 3 levels x 5 rows x 28 bytes (8 score digits, 20-byte name).
inline constexpr size_t kRankingTableBytes = 420;

// The most button functions a title names.
inline constexpr int32_t kMaxButtonFunctions = 10;

// Option flags of GetButtonFunctions.
enum : uint32_t {
  kButtonRowRapidFire = 1,
  kButtonRowSecondExtra = 2,
  kButtonRowControlType = 4,
};

class CTitleSettings {
 public:
  virtual ~CTitleSettings() = default;
  virtual void ResetGameSettings() = 0;
  virtual void ResetRecordTable(int32_t table) = 0;
  virtual void RefreshGame() = 0;
  virtual void StoreFromGame() = 0;
  virtual void LoadIntoGame() = 0;
  virtual TitleSettingsBlock* GetSettingsBlock() = 0;
  virtual void ResetPlayerButtons(int32_t player) = 0;
  virtual void ApplyPlayerButtons(int32_t player) = 0;
  virtual void GetRankings(uint8_t* table) = 0;
  virtual void GetRankings2(uint8_t* table);
  virtual int32_t GetProgressFlag() = 0;
  virtual int32_t GetUnlockIndex(int32_t kind) = 0;
  virtual void ApplyUnlocks() = 0;
  // Writes at most `capacity` function ids; returns how many it wrote.
  virtual int32_t GetButtonFunctions(uint8_t* ids, int32_t capacity, uint32_t* flags);
  virtual void ResetAll();
  virtual void SetDefaultDisplayModes();
  // Brings the title's own bytes of a block that came from save data or a
  // hand-over back into their ranges before the game indexes anything with
  // them. The base has no own bytes.
  virtual void CheckOwnSettings() {}
};

// Object.
void CreateTitleSettings();
void DestroyTitleSettings();
TitleSettingsBlock* GetTitleSettingsBlock();

// Whole settings.
void ResetTitleSettings();
void StoreTitleSettings();
void RestoreTitleSettings();
void RefreshTitleGame();
void ApplyTitleUnlocks();
void ResetRecordTables();
void ApplyDefaultDisplayModes();
int32_t GetSettingsResetFlag();
int32_t GetSettingsResetFlagCopy();
void SetSettingsResetFlag(int32_t v);
void ResetVolumeFactors();
float GetBgmVolumeFactorSetting();
float GetSeVolumeFactorSetting();
void SetBgmVolumeFactorSetting(float f);
void SetSeVolumeFactorSetting(float f);

// Tells the title (TitleConfig::display_changed) that the screen mode went
// from `before` to `after`: 1 when it entered orientation 1, 0 when it left
// it; nothing otherwise.
void NotifyDisplayChange(int32_t before, int32_t after);

// Block fields (3 without a settings object).
int32_t GetScreenOrientation();
void SetScreenOrientation(int32_t v);
int32_t GetScreenSizeMode();
void SetScreenSizeMode(int32_t v);
int32_t GetTitleGameLevel();
void SetTitleGameLevel(int32_t v);
int32_t GetWallpaperSet();
void SetWallpaperSet(int32_t v);
int32_t GetTitleProgressFlag();

// Players.
void ApplyButtonAssignment(int32_t player);
void ResetPlayerControls(int32_t player);
int32_t GetPlayerRapidFire(int32_t player);
int32_t GetPlayerControlType(int32_t player);
int32_t GetRotatedControlType(int32_t player);
bool IsButtonOverAssigned(int32_t function_id);
// The title's assignable functions (at most `capacity`) and its option rows;
// the count, held to 0-capacity whatever the title answers.
int32_t GetTitleButtonFunctions(uint8_t* ids, int32_t capacity, uint32_t* flags);

// Tables and cheats.
void GetRankingTable(uint8_t* table);
// The eight digits a ranking row (its first 8 bytes) shows: a first
// "digit" above 9 is a score of 100,000,000 or more, shown as 99999999.
void RankingRowShownDigits(const uint8_t* row, uint8_t* digits);
void GetRankingTable2(uint8_t* table);
bool IsUnlockableOn(int32_t kind);

// Title.
int32_t TitleNumber();
void StubTitleHook(int32_t value);

// The debug score page's hook object.
class CDebugTitleHook {
 public:
  virtual ~CDebugTitleHook() = default;
  virtual int32_t GetScore() { return 0; }
  // Takes the page's edited score; the shell's hook keeps none.
  virtual void SetScore(int32_t score) { (void)score; }
  virtual void DestroyObject(CDebugTitleHook* object) { delete object; }
};
CDebugTitleHook* CreateDebugTitleHook();

// The two-argument form the title interface uses; the first is not used.
inline void ApplyButtonAssignment(int32_t, int32_t player) { ApplyButtonAssignment(player); }
