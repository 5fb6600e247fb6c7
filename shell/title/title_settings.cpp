/*
 * Gives the shell flat functions over the current title's settings adapter, so that callers need
 * not know the title. Most calls go through g_settings, which is null before CreateTitleSettings,
 * after DestroyTitleSettings and for a title without an adapter; they then do nothing or return a
 * fallback. Display modes, level and player records live in the adapter's settings block, while
 * the volume factors and the reset flag are in the title area and work without an adapter. Storing
 * goes from the game to the adapter, and restoring checks the values before loading them into the
 * game.
 */
#include "shell/title/title_settings.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <new>

#include "shell/save/save_buffers.h"
#include "shell/sound/sound.h"
#include "shell/system/system_data.h"
#include "shell/title/title_config.h"

namespace {

StaticSingletonUser<CSystemData> g_system_data_user;

CTitleSettings* g_settings = nullptr;

// Area values are reached by byte offset, and memcpy keeps that valid whatever the alignment.
int32_t AreaWord(size_t offset) {
  int32_t v;
  std::memcpy(&v, TitleArea() + offset, 4);
  return v;
}
void SetAreaWord(size_t offset, int32_t v) { std::memcpy(TitleArea() + offset, &v, 4); }
float AreaFloat(size_t offset) {
  float v;
  std::memcpy(&v, TitleArea() + offset, 4);
  return v;
}
void SetAreaFloat(size_t offset, float v) { std::memcpy(TitleArea() + offset, &v, 4); }

TitleSettingsBlock* Block() { return g_settings ? g_settings->GetSettingsBlock() : nullptr; }

// Null for a player outside 0-2 as well as for a missing block, so callers need one test. A record
// returned also means g_settings is set.
TitlePlayerRecord* Player(int32_t player) {
  TitleSettingsBlock* b = Block();
  if (b == nullptr || player < 0 || player > 2) return nullptr;
  return &b->players[player];
}

// The block and the factors come back from save data and hand-over blocks:
// values the game would index tables with are brought into range first.
void CheckLoadedSettings() {
  TitleSettingsBlock* b = Block();
  if (b != nullptr) {
    // One bad word resets both: orientation 5 with size mode 1 gives the adapter's defaults for
    // the pair, 3 and 2 in the base class.
    if (b->orientation < 0 || b->orientation > 3 || b->size_mode < 0 || b->size_mode > 2) {
      g_settings->SetDefaultDisplayModes();
    }
    if (b->game_level > 2) b->game_level = 0;
  }
  // Uses g_settings without a test; RestoreTitleSettings, the caller, has already returned if it
  // is null.
  g_settings->CheckOwnSettings();
  for (size_t off : {kTitleAreaBgmVolumeFactor, kTitleAreaSeVolumeFactor}) {
    float f = AreaFloat(off);
    // Written as a negated range test so that NaN, which fails both comparisons, is also replaced
    // by 1.0.
    if (!(f >= 0.0f && f <= 1.0f)) SetAreaFloat(off, 1.0f);
  }
}

}  // namespace

// ---- The adapter's base behaviour -------------------------------------------

void CTitleSettings::GetRankings2(uint8_t*) {}

// A title that does not override this names no functions and no option rows.
int32_t CTitleSettings::GetButtonFunctions(uint8_t*, int32_t, uint32_t* flags) {
  if (flags) *flags = 0;
  return 0;
}

// Without a block the title's own resets still run, and only the direct writes to block fields are
// skipped.
void CTitleSettings::ResetAll() {
  ResetGameSettings();
  for (int32_t p = 0; p < 3; ++p) ResetPlayerButtons(p);
  TitleSettingsBlock* b = GetSettingsBlock();
  if (b) b->game_level = 0;
  SetDefaultDisplayModes();
  if (b) b->wallpaper_set = 0;
  for (int32_t t = 0; t < 3; ++t) ResetRecordTable(t);
}

void CTitleSettings::SetDefaultDisplayModes() {
  TitleSettingsBlock* b = GetSettingsBlock();
  if (b == nullptr) return;
  b->orientation = 3;
  b->size_mode = 2;
}

// ---- Object -------------------------------------------------------------------

void CreateTitleSettings() {
  // The title's module makes the object and takes it back through its own delete function, so
  // g_settings is never deleted here.
  g_settings = kTitleConfig.get_title_settings ? kTitleConfig.get_title_settings() : nullptr;
}

void DestroyTitleSettings() {
  if (kTitleConfig.delete_title_settings) kTitleConfig.delete_title_settings();
  g_settings = nullptr;
}

TitleSettingsBlock* GetTitleSettingsBlock() { return Block(); }

// ---- Whole settings -----------------------------------------------------------

void ResetTitleSettings() {
  // Set before the null test, so the flag is raised even for a title without an adapter.
  SetSettingsResetFlag(1);
  if (g_settings == nullptr) return;
  g_settings->ResetAll();
  ResetVolumeFactors();
}

void StoreTitleSettings() {
  if (g_settings) g_settings->StoreFromGame();
}

void RestoreTitleSettings() {
  if (g_settings == nullptr) return;
  // The check must come before LoadIntoGame, as the game may index tables with these values. It
  // also brings the volume factors into 0 to 1 before they are handed to the sound code at the
  // end.
  CheckLoadedSettings();
  g_settings->LoadIntoGame();
  RefreshTitleGame();
  SetBgmVolumeFactor(GetBgmVolumeFactorSetting());
  SetSeVolumeFactor(GetSeVolumeFactorSetting());
}

void RefreshTitleGame() {
  if (g_settings) g_settings->RefreshGame();
}

void ApplyTitleUnlocks() {
  if (g_settings) g_settings->ApplyUnlocks();
}

void ResetRecordTables() {
  if (g_settings == nullptr) return;
  for (int32_t t = 0; t < 3; ++t) g_settings->ResetRecordTable(t);
}

void ApplyDefaultDisplayModes() {
  if (g_settings) g_settings->SetDefaultDisplayModes();
}

int32_t GetSettingsResetFlag() { return AreaWord(kTitleAreaSettingsResetFlag); }
// Reads the same word as GetSettingsResetFlag, so the two cannot differ.
int32_t GetSettingsResetFlagCopy() { return AreaWord(kTitleAreaSettingsResetFlag); }
void SetSettingsResetFlag(int32_t v) { SetAreaWord(kTitleAreaSettingsResetFlag, v); }

void ResetVolumeFactors() {
  SetAreaFloat(kTitleAreaBgmVolumeFactor, 1.0f);
  SetAreaFloat(kTitleAreaSeVolumeFactor, 1.0f);
}
float GetBgmVolumeFactorSetting() { return AreaFloat(kTitleAreaBgmVolumeFactor); }
float GetSeVolumeFactorSetting() { return AreaFloat(kTitleAreaSeVolumeFactor); }
void SetBgmVolumeFactorSetting(float f) { SetAreaFloat(kTitleAreaBgmVolumeFactor, f); }
void SetSeVolumeFactorSetting(float f) { SetAreaFloat(kTitleAreaSeVolumeFactor, f); }

// ---- Block fields -------------------------------------------------------------

void NotifyDisplayChange(int32_t before, int32_t after) {
  // Only entering or leaving orientation 1 counts. 0 to 1 reports 1, 1 to 3 reports 0, and 0 to 2
  // reports nothing.
  if (kTitleConfig.display_changed == nullptr || (before == 1) == (after == 1)) return;
  kTitleConfig.display_changed(after == 1 ? 1 : 0);
}

int32_t GetScreenOrientation() {
  TitleSettingsBlock* b = Block();
  // 3 is also a real orientation (fixed), so the result does not tell a caller that the block is
  // missing.
  return b ? b->orientation : 3;
}
void SetScreenOrientation(int32_t v) {
  if (TitleSettingsBlock* b = Block()) b->orientation = v;
}
int32_t GetScreenSizeMode() {
  TitleSettingsBlock* b = Block();
  // Here 3 lies outside the valid 0-2, so a caller that indexes a table with the mode must handle
  // it first.
  return b ? b->size_mode : 3;
}
void SetScreenSizeMode(int32_t v) {
  if (TitleSettingsBlock* b = Block()) b->size_mode = v;
}
int32_t GetTitleGameLevel() {
  TitleSettingsBlock* b = Block();
  return b ? b->game_level : 3;
}
void SetTitleGameLevel(int32_t v) {
  // The cast keeps the low byte, so 256 would be stored as 0. A level above 2 stays in the block
  // until the next RestoreTitleSettings sets it to 0.
  if (TitleSettingsBlock* b = Block()) b->game_level = uint8_t(v);
}
int32_t GetWallpaperSet() {
  TitleSettingsBlock* b = Block();
  return b ? b->wallpaper_set : 3;
}
void SetWallpaperSet(int32_t v) {
  if (TitleSettingsBlock* b = Block()) b->wallpaper_set = v;
}
int32_t GetTitleProgressFlag() { return g_settings && g_settings->GetProgressFlag() != 0 ? 1 : 0; }

// ---- Players ------------------------------------------------------------------

void ApplyButtonAssignment(int32_t player) {
  if (g_settings) g_settings->ApplyPlayerButtons(player);
}

void ResetPlayerControls(int32_t player) {
  TitlePlayerRecord* r = Player(player);
  if (r == nullptr) return;
  r->control_type = 0;
  // Clears the extra words to 0, the id that IsButtonOverAssigned does not count.
  for (int32_t& w : r->extra) w = 0;
  g_settings->ResetPlayerButtons(player);
}

int32_t GetPlayerRapidFire(int32_t player) {
  TitlePlayerRecord* r = Player(player);
  return r ? r->rapid_fire : 0;
}

int32_t GetPlayerControlType(int32_t player) {
  TitlePlayerRecord* r = Player(player);
  return r ? r->control_type : 0;
}

int32_t GetRotatedControlType(int32_t player) {
  TitlePlayerRecord* r = Player(player);
  if (r == nullptr) return 0;
  uint8_t ids[kMaxButtonFunctions];
  uint32_t flags = 0;
  g_settings->GetButtonFunctions(ids, kMaxButtonFunctions, &flags);
  // The stored type counts only if the title offers the control-type row and the screen is rotated
  // (2). In other cases the answer is 0, though the record keeps its value.
  if ((flags & kButtonRowControlType) != 0 && GetScreenOrientation() == 2) return r->control_type;
  return 0;
}

bool IsButtonOverAssigned(int32_t function_id) {
  if (function_id == 0 || g_settings == nullptr) return false;
  int32_t own;
  {
    SingletonUse<CSystemData> sd;
    if (!sd) return false;
    own = sd->local_player;
  }
  TitlePlayerRecord* r = Player(own);
  if (r == nullptr) return false;
  int n = 0;
  for (int32_t w : r->buttons) n += w == function_id;
  for (int32_t w : r->extra) n += w == function_id;
  // The 8 buttons and 4 extra words are counted together: a function on 5 of these 12 is still
  // accepted, and the sixth makes this true.
  return n > 5;
}

int32_t GetTitleButtonFunctions(uint8_t* ids, int32_t capacity, uint32_t* flags) {
  if (flags) *flags = 0;
  // Returning early on a capacity of 0 or less also keeps the clamp below valid, since its upper
  // bound must not be under its lower one.
  if (g_settings == nullptr || capacity <= 0) return 0;
  // With a capacity of 10, an answer of 12 becomes 10 and -1 becomes 0, so a caller can loop over
  // the ids by this count.
  return std::clamp(g_settings->GetButtonFunctions(ids, capacity, flags), 0, capacity);
}

// ---- Tables and cheats --------------------------------------------------------

void GetRankingTable(uint8_t* table) {
  if (g_settings == nullptr) return;
  // Zeroed first, so what the title does not fill reads as zero. The buffer must hold all 420
  // bytes; without an adapter it is left untouched.
  std::memset(table, 0, kRankingTableBytes);
  g_settings->GetRankings(table);
}

void RankingRowShownDigits(const uint8_t* row, uint8_t* digits) {
  // Settled before the first write, so row and digits may be the same buffer. One byte above 9
  // turns all eight digits into 9.
  const bool over = std::any_of(row, row + 8, [](uint8_t d) { return d > 9; });
  for (int i = 0; i < 8; ++i) digits[i] = over ? 9 : row[i];
}

void GetRankingTable2(uint8_t* table) {
  if (g_settings == nullptr) return;
  std::memset(table, 0, kRankingTableBytes);
  // The base class writes nothing here, so a title without a second table gives one of zeros.
  g_settings->GetRankings2(table);
}

bool IsUnlockableOn(int32_t kind) {
  if (g_settings == nullptr) return false;
  int32_t index = g_settings->GetUnlockIndex(kind);
  // A negative index means the kind has no switch. The upper bound is tested against the live
  // count below, because the index comes from the title.
  if (index < 0) return false;
  SingletonUse<CSystemData> sd;
  if (!sd || index >= sd->collectibles.switches.count()) return false;
  return sd->collectibles.switches.data()[index] != 0;
}

// ---- Title --------------------------------------------------------------------

int32_t TitleNumber() {
  // The function wins over the fixed number when a module gives both.
  return kTitleConfig.title_number_fn != nullptr ? kTitleConfig.title_number_fn() : kTitleConfig.title_number;
}

void StubTitleHook(int32_t) {}

// The caller owns the result, which is null if the allocation fails.
CDebugTitleHook* CreateDebugTitleHook() { return new (std::nothrow) CDebugTitleHook(); }
