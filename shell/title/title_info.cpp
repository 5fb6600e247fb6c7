/*
 * Manages the one title object behind a wireless game and does the block work its title classes
 * share. Record tables and cheat switches are copied between the system data and buffers in the
 * object: one buffer for the values to exchange, another for the own values to put back later. The
 * free functions further down do the same for the live settings block, working on raw bytes and
 * offsets the caller gives. A backup or save has to come before the matching restore, since a
 * restore writes back whatever its buffer holds.
 */
#include "shell/title/title_info.h"

#include <cstring>
#include <new>

#include "platform/byte_order.h"
#include "shell/menus/option_category.h"
#include "shell/title/title_settings.h"

namespace {

StaticSingletonUser<CSystemData> g_system_data_user;

CTitleInfo* g_info = nullptr;
// Not a second owner: it points at the object g_info holds, so that object is deleted through
// g_info and this pointer is just cleared.
CTitleInfo* g_cached = nullptr;

// The system data's switches from `from`, each 0 or 1.
void PutSwitches(const uint8_t* from, int32_t count) {
  SingletonUse<CSystemData> sd;
  if (!sd) return;
  CSerialByteArray& sw = sd->collectibles.switches;
  // The smaller count wins, so neither array is overrun. With 40 switches given and 32 in the
  // system data, 32 are written; the other way round, the last 8 keep their values.
  int32_t n = count < sw.count() ? count : sw.count();
  for (int32_t i = 0; i < n; ++i) sw.data()[i] = from[i] != 0 ? 1 : 0;
}

}  // namespace

CTitleInfo::CTitleInfo() {
  std::memset(record_backup, 0, sizeof record_backup);
  std::memset(record_exchange, 0, sizeof record_exchange);
}

CTitleInfo::~CTitleInfo() {
  delete[] settings;
  delete[] cheat_copy;
  delete[] cheat_backup;
}

void CTitleInfo::Destroy() {
  FreeBuffers();
  delete this;
}

void CTitleInfo::FreeBuffers() {
  delete[] settings;
  delete[] cheat_copy;
  delete[] cheat_backup;
  // Destroy goes on to run the destructor, which deletes the same three pointers again. Null makes
  // that second delete[] do nothing.
  settings = cheat_copy = cheat_backup = nullptr;
}

void CTitleInfo::SetPeerIndex(int32_t index) { peer_index = index; }
void CTitleInfo::SetGameLevel(int32_t level) { game_level = level; }

// ---- Record table ---------------------------------------------------------------------

int32_t CTitleInfo::GetRecordTableSize() { return kRecordTableBytes; }

uint8_t* CTitleInfo::PackRecordTable() {
  SingletonUse<CSystemData> sd;
  // Without system data the caller still gets the buffer, holding what it had before: the
  // constructor's zeros or the last table put there.
  if (sd) std::memcpy(record_exchange, sd->title_options, sizeof record_exchange);
  return record_exchange;
}

void CTitleInfo::ApplyRecordTable() {
  SingletonUse<CSystemData> sd;
  if (!sd) return;
  std::memcpy(sd->title_options, record_exchange, sizeof record_exchange);
  // The level comes from the live settings block and not from the table, so it is the block's
  // level at the time of this call, or 3 when there is no block.
  sd->game_level = GetTitleGameLevel();
}

void CTitleInfo::BackupRecordTable() {
  SingletonUse<CSystemData> sd;
  if (sd) std::memcpy(record_backup, sd->title_options, sizeof record_backup);
}

void CTitleInfo::RestoreRecordTable() {
  SingletonUse<CSystemData> sd;
  if (!sd) return;
  // Needs an earlier BackupRecordTable. Without one the buffer is still all zeros, and those would
  // replace the options.
  std::memcpy(sd->title_options, record_backup, sizeof record_backup);
  sd->game_level = GetTitleGameLevel();
}

// ---- Received blocks ---------------------------------------------------------------

bool CTitleInfo::CheckSettings(const uint8_t*) { return true; }
bool CTitleInfo::CheckPlayerRecord(const uint8_t*) { return true; }
bool CTitleInfo::CheckRanking(const uint8_t*) { return true; }

// Checks just the row of the running title. A table that cannot be judged passes: no system data,
// a title number outside the tables, or no option object.
bool CTitleInfo::CheckRecordTable(const uint8_t* table) {
  int32_t title = -1;
  {
    SingletonUse<CSystemData> sd;
    if (sd) title = sd->GetTitleNumber();
  }
  if (title < 0 || title >= kTitleCount) return true;
  int32_t row[OptionCategory::kValues];
  // Rows lie one after another by title number, so title 2 starts two row sizes in. The copy also
  // avoids reading words from a byte pointer that may not be aligned.
  std::memcpy(row, table + size_t(title) * sizeof row, sizeof row);
  if (row[0] < 0) return true;  // never set: the presets stand
  OptionCategory* options = CreateOptionCategory();
  if (options == nullptr) return true;
  bool ok = true;
  const int32_t mask = *options->GetKindMask();
  // Kinds are single bits, so doubling walks them in turn up to kOptionStageSelect, and the mask
  // skips those the title lacks.
  for (int32_t kind = 1; kind <= kOptionStageSelect; kind <<= 1) {
    if ((mask & kind) == 0) continue;
    int32_t index = -1, choices = 0;
    options->GetKindInfo(kind, index, choices);
    // With 3 choices the values 0 to 2 pass, while 3 or -1 fails the table. A kind without a
    // usable index or any choices is not judged.
    if (index >= 0 && index < OptionCategory::kValues && choices > 0 && (row[index] < 0 || row[index] >= choices)) {
      ok = false;
    }
  }
  delete options;
  return ok;
}

// ---- Cheat switches -------------------------------------------------------------------

uint8_t CTitleInfo::GetCheatSwitch(int32_t i) {
  return cheat_copy && i >= 0 && i < cheat_count ? cheat_copy[i] : 0;
}

int32_t CTitleInfo::GetCheatSwitchCount() { return cheat_count; }
uint8_t* CTitleInfo::GetCheatSwitches() { return cheat_copy; }

void CTitleInfo::ApplyCheatSwitches() {
  if (cheat_copy && cheat_backup) PutSwitches(cheat_copy, cheat_count);
}

void CTitleInfo::ClearCheatSwitches() {
  {
    SingletonUse<CSystemData> sd;
    if (sd) std::memset(sd->collectibles.switches.data(), 0, size_t(sd->collectibles.switches.count()));
  }
  // The backup is left alone, so RestoreCheatSwitches can still bring the own switches back.
  if (cheat_copy && cheat_backup) std::memset(cheat_copy, 0, size_t(cheat_count));
}

void CTitleInfo::LoadCheatSwitches() {
  SingletonUse<CSystemData> sd;
  if (!sd) return;
  const CSerialByteArray& sw = sd->collectibles.switches;
  // The buffers are sized on the first load, and later loads reuse them. A load of an empty switch
  // array leaves the count at 0 with zero-length arrays allocated, which is why both are deleted
  // before new ones are made.
  if (cheat_count == 0) {
    delete[] cheat_copy;
    delete[] cheat_backup;
    cheat_count = sw.count();
    cheat_copy = new (std::nothrow) uint8_t[size_t(cheat_count)];
    cheat_backup = new (std::nothrow) uint8_t[size_t(cheat_count)];
  }
  if (cheat_copy == nullptr || cheat_backup == nullptr) return;
  int32_t n = cheat_count < sw.count() ? cheat_count : sw.count();
  std::memcpy(cheat_backup, sw.data(), size_t(n));
  std::memcpy(cheat_copy, sw.data(), size_t(n));
}

void CTitleInfo::RestoreCheatSwitches() {
  if (cheat_backup) PutSwitches(cheat_backup, cheat_count);
}

// ---- The object -----------------------------------------------------------------------

CTitleInfo* GetTitleInfo() {
  // A factory that returns null is asked again on the next call, as nothing records the failure.
  if (g_info == nullptr && kTitleConfig.create_title_info) g_info = kTitleConfig.create_title_info();
  return g_info;
}

void DeleteTitleInfo() {
  if (g_info) g_info->Destroy();
  g_info = nullptr;
}

CTitleInfo* CacheTitleInfo() {
  g_cached = GetTitleInfo();
  return g_cached;
}

CTitleInfo* GetCachedTitleInfo() { return g_cached; }

void ReleaseCachedTitleInfo() {
  DeleteTitleInfo();
  g_cached = nullptr;
}

uint32_t TitleScoreToInt(const uint8_t* digits) {
  // Digits 0 0 0 1 2 3 4 5 give 12345. The first byte may exceed 9: 12 followed by seven zeros
  // gives 120,000,000. Even eight bytes of 255 make 2,833,333,305, which still fits the result.
  double v = 0.0;
  for (int i = 0; i < 8; ++i) v = v * 10.0 + double(digits[i]);
  return uint32_t(v);
}

// Each little-endian word w gives bits 4-7, 0-3, 12-15 and 8-11.
void UnpackScoreDigits(uint8_t* out, const uint8_t* in) {
  for (int i = 0; i < 2; ++i) {
    // Bytes 0x12 0x34 read as the word 0x3412, and the shifts below take out 1, 2, 3 and 4 in that
    // order.
    const uint32_t w = pf::Le16(in + 2 * i);
    out[4 * i] = uint8_t(w >> 4 & 15);
    out[4 * i + 1] = uint8_t(w & 15);
    out[4 * i + 2] = uint8_t(w >> 12 & 15);
    out[4 * i + 3] = uint8_t(w >> 8 & 15);
  }
}

// ---- What the title classes share ------------------------------------------------------

namespace {

constexpr size_t kOrientation = offsetof(TitleSettingsBlock, orientation);
constexpr size_t kSizeMode = offsetof(TitleSettingsBlock, size_mode);
constexpr size_t kLevel = offsetof(TitleSettingsBlock, game_level);

// Goes through memcpy because the words sit in byte buffers with no promise of alignment. The byte
// order is the machine's own.
int32_t Word(const uint8_t* p) {
  int32_t v;
  std::memcpy(&v, p, 4);
  return v;
}
void SetWord(uint8_t* p, int32_t v) { std::memcpy(p, &v, 4); }

uint8_t* LiveBlock() { return reinterpret_cast<uint8_t*>(GetTitleSettingsBlock()); }

}  // namespace

void PackTitleSettings(uint8_t* packed, const uint8_t* live, size_t options) {
  packed[0] = live[kLevel];
  std::memcpy(packed + 1, live + options, 3);
  SetWord(packed + 4, Word(live + kOrientation));
  SetWord(packed + 8, Word(live + kSizeMode));
}

void ApplyPackedSettings(uint8_t* live, const uint8_t* packed, size_t options) {
  // Nothing is checked here before writing. RestoreTitleSettings at the end corrects a level or
  // display mode out of range, then loads the block into the game.
  live[kLevel] = packed[0];
  std::memcpy(live + options, packed + 1, 3);
  SetWord(live + kOrientation, Word(packed + 4));
  SetWord(live + kSizeMode, Word(packed + 8));
  RestoreTitleSettings();
}

bool PackedSettingsInRange(const uint8_t* packed, const uint8_t (&max)[3]) {
  const int32_t orientation = Word(packed + 4), size_mode = Word(packed + 8);
  // The level and options are unsigned bytes and need an upper bound only. The two words are
  // signed, so a negative value must be ruled out as well.
  return packed[0] <= 2 && packed[1] <= max[0] && packed[2] <= max[1] && packed[3] <= max[2] && orientation >= 0 &&
         orientation <= 3 && size_mode >= 0 && size_mode <= 2;
}

void StartTitleInfo(CTitleInfo& info, const uint8_t (&start)[kPackedSettingsBytes], uint8_t* block_copy,
                    size_t block_bytes) {
  // Expects no earlier buffer, since the pointer is overwritten without a delete[]. It stays null
  // if the allocation fails.
  info.settings = new (std::nothrow) uint8_t[kPackedSettingsBytes];
  if (info.settings) std::memcpy(info.settings, start, sizeof start);
  std::memset(block_copy, 0, block_bytes);
  StoreTitleSettings();
  ApplyButtonAssignment(0, 0);
  // Copied after the store and the button assignment, so their changes to the block are in the
  // copy. Without a live block the copy stays zero.
  if (const uint8_t* live = LiveBlock()) std::memcpy(block_copy, live, block_bytes);
}

void SaveTitleLocalState(CTitleInfo& info, uint8_t* records, size_t record_bytes, uint8_t* block_copy,
                         size_t block_bytes) {
  uint8_t* live = LiveBlock();
  if (!live) return;
  // The three records are set aside before the store and written back after it, so whatever the
  // store does to them is undone.
  std::memcpy(records, live, 3 * record_bytes);
  StoreTitleSettings();
  std::memcpy(live, records, 3 * record_bytes);
  ApplyButtonAssignment(0, 0);
  std::memcpy(block_copy, live, block_bytes);
  info.SetGameLevel(block_copy[kLevel]);
  // Changed after block_copy was taken, so the copy keeps the player's own display modes for the
  // restore. A fixed orientation (3) stays; 0, 1 and 2 become 1.
  if (Word(live + kOrientation) != 3) SetWord(live + kOrientation, 1);
  SetWord(live + kSizeMode, 2);
}

uint8_t* TitleRankingOf(uint8_t* block, int32_t level, size_t rankings, size_t ranking_bytes) {
  if (level < 0 || level > 2) level = 0;
  return block + rankings + size_t(level) * ranking_bytes;
}

void RestoreTitleLocalState(CTitleInfo& info, const uint8_t* block_copy, size_t block_bytes, size_t rankings,
                            size_t ranking_bytes, size_t record_bytes) {
  uint8_t* live = LiveBlock();
  if (!live) return;
  // Read first, because the calls below may change the level in the block, and the ranking to keep
  // is the one of the level just played.
  const int32_t played = live[kLevel];
  info.ApplyGameLevel();
  StoreTitleSettings();
  // The ranking of the game played stays; the rest of the block is the own
  // one from before the entry, with the own player's buttons.
  uint8_t* const ranking = new (std::nothrow) uint8_t[ranking_bytes + record_bytes];
  if (ranking == nullptr) return;
  uint8_t* const record = ranking + ranking_bytes;
  std::memcpy(ranking, TitleRankingOf(live, played, rankings, ranking_bytes), ranking_bytes);
  // An index outside 0-2 falls back to the first record.
  const int32_t peer = info.peer_index >= 0 && info.peer_index < 3 ? info.peer_index : 0;
  std::memcpy(record, live + size_t(peer) * record_bytes, record_bytes);
  // The whole own block goes in first and the two kept pieces over it; the other way round they
  // would be lost. The player's record always lands in slot 0: for peer 1 with 88-byte records,
  // bytes 88-175 move to 0-87.
  std::memcpy(live, block_copy, block_bytes);
  std::memcpy(live, record, record_bytes);
  std::memcpy(TitleRankingOf(live, played, rankings, ranking_bytes), ranking, ranking_bytes);
  delete[] ranking;
  RestoreTitleSettings();
  ApplyButtonAssignment(0, 0);
}

void ResetTitleOptions() {
  OptionCategory* options = CreateOptionCategory();
  if (options == nullptr) return;
  options->Load();
  if (options->IsSoundRemix()) {
    int32_t index = -1, count = 0;
    options->GetKindInfo(kOptionSoundRemix, index, count);
    if (index >= 0 && index < OptionCategory::kValues && count > 0) {
      int32_t& v = options->values[index];
      // Adding count first keeps the value from going negative at 0. With 3 choices, 0 becomes 2
      // and 2 becomes 1.
      v = (count + v - 1) % count;
    }
  }
  options->Store(true);
  delete options;
  RestoreTitleSettings();
}
