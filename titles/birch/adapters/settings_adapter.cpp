// BIRCH's settings adapter: the game settings and the three rankings (one
// per game level) between the running game and BIRCH's settings block, the
// players' buttons, the unlocks, and the rankings the shell's screens show.
#include <cstring>
#include <new>

#include "platform/byte_order.h"
#include "shell/save/save_buffers.h"
#include "shell/system/debug_print.h"
#include "shell/system/system_data.h"
#include "titles/birch/adapters/title_classes.h"
#include "titles/birch/birch.h"

// Moves bytes between the settings block, which lies at a fixed offset in the title area, and two
// globals the game works on, birch_settings and birch_live_ranking. Loading repairs the block
// first, then fills both globals and calls birch_rank_to_ram; storing copies the other way without
// that repair. Both transfer a single ranking, the one picked by the block's game_level, so the
// level has to be set before either call. The adapter object is created on demand and shared
// through g_settings.
uint8_t birch_live_ranking[kBirchRankingBytes];

namespace {

StaticSingletonUser<CSystemData> g_system_data_user;

CBirchTitleSettings* g_settings = nullptr;

constexpr int32_t kDefaultButtons[8] = {0, 0, 0, 0, 1, 3, 0, 2};
// The cheat switches of the unlockable kinds.
constexpr int32_t kUnlocks[3][2] = {{0, 47}, {7, 49}, {13, 48}};

uint8_t InRange(uint8_t v, uint8_t top, uint8_t fallback) { return v <= top ? v : fallback; }

// A name's letter for the shell's screens: A-Z, '!', '.', else a blank.
uint16_t NameCharacter(uint8_t code) {
  // Halving drops the low bit, so 0x22 gives 17, 'R', and the last letter code, 0x32, gives 25,
  // 'Z'.
  if (code / 2 <= 25) return uint16_t('A' + code / 2);
  if (code == 0x34) return '!';
  if (code == 0x36) return '.';
  return ' ';
}

}  // namespace

// ---- Rankings -----------------------------------------------------------------------------

void BirchDefaultRanking(uint8_t* ranking) {
  static constexpr char kNames[3][4] = {"ARD", "BRY", "COR"};
  for (uint32_t i = 0; i < kBirchRankingEntries; ++i) {
    uint8_t* e = ranking + i * kBirchEntryBytes;
    // 80000 - 1000 i as eight BCD digits.
    uint32_t points = (80 - i) * 1000, bcd = 0;
    // Peels decimal digits off from the right, one per nibble: 80000 becomes 0x00080000 and the
    // last entry's 31000 becomes 0x00031000.
    for (uint32_t d = 0; d < 8; ++d, points /= 10) bcd |= (points % 10) << (4 * d);
    pf::PutLe32(e, bcd);
    const uint32_t character = i % 3;
    for (uint32_t k = 0; k < 3; ++k) e[4 + k] = uint8_t((kNames[character][k] - 'A') * 2);
    e[7] = uint8_t(character);
    // Falls by one every four places, from 12 at the first (49 / 4) to 0 for the last four.
    e[8] = uint8_t((49 - i) / 4);
    e[9] = uint8_t((i + 1) / 10);
    e[10] = uint8_t((i + 1) % 10);
    e[11] = 0;
  }
}

uint32_t BirchRankingScore(const uint8_t* entry) {
  const uint32_t v = pf::Le32(entry);
  uint8_t digits[8];
  // Takes the top nibble first, because TitleScoreToInt gets the digits with the most significant
  // in front.
  for (int i = 0; i < 8; ++i) digits[i] = uint8_t((v >> (28 - 4 * i)) & 15);
  return TitleScoreToInt(digits);
}

bool BirchRankingValid(const uint8_t* ranking) {
  for (uint32_t i = 0; i < kBirchRankingEntries; ++i) {
    const uint8_t* e = ranking + i * kBirchEntryBytes;
    for (int b = 0; b < 4; ++b)
      if ((e[b] & 0x0F) > 9 || (e[b] >> 4) > 9) return false;
    // Codes 56 to 60 pass too, though NameCharacter shows them as blanks.
    for (int k = 4; k < 7; ++k)
      if ((e[k] & 1) != 0 || e[k] > 60) return false;
    if (e[7] > 2 || e[8] > 15 || e[9] > 9 || e[10] > 9) return false;
  }
  // Neither the descending order of the scores nor byte 11 is tested.
  return true;
}

// ---- The adapter --------------------------------------------------------------------------

uint8_t* CBirchTitleSettings::Bytes() { return TitleArea() + kBirchBlockOffset; }

uint8_t* CBirchTitleSettings::Ranking(uint32_t level) {
  return Bytes() + kBirchRankings + (level <= 2 ? level : 0) * kBirchRankingBytes;
}

TitleSettingsBlock* CBirchTitleSettings::GetSettingsBlock() { return reinterpret_cast<TitleSettingsBlock*>(Bytes()); }

void CBirchTitleSettings::ResetGameSettings() {
  Bytes()[kBirchDifficulty] = 3;
  Bytes()[kBirchDifficultyCopy] = 3;
  Bytes()[kBirchStock] = 1;
  Bytes()[kBirchRemix] = 0;
}

void CBirchTitleSettings::ResetRecordTable(int32_t table) {
  // Ranking() would turn a bad number into level 0, so without this test an invalid table would
  // wipe the first ranking.
  if (table < 0 || table > 2) return;
  BirchDefaultRanking(Ranking(uint32_t(table)));
}

void CBirchTitleSettings::StoreFromGame() {
  std::memcpy(Ranking(GetSettingsBlock()->game_level), birch_live_ranking, kBirchRankingBytes);
  Bytes()[kBirchDifficulty] = uint8_t(birch_settings.difficulty);
  Bytes()[kBirchDifficultyCopy] = uint8_t(birch_settings.difficulty_copy);
  Bytes()[kBirchStock] = uint8_t(birch_settings.player_stock);
  Bytes()[kBirchRemix] = birch_settings.sound_remix != 0 ? 1 : 0;
}

// The block may come from save data or a peer: its bytes are brought into
// range before the game reads them.
void CBirchTitleSettings::LoadIntoGame() {
  // Must come before the copies, or a damaged ranking or an out-of-range setting would reach the
  // game.
  CheckOwnSettings();
  std::memcpy(birch_live_ranking, Ranking(GetSettingsBlock()->game_level), kBirchRankingBytes);
  birch_settings.difficulty = Bytes()[kBirchDifficulty];
  birch_settings.difficulty_copy = Bytes()[kBirchDifficultyCopy];
  birch_settings.player_stock = Bytes()[kBirchStock];
  birch_settings.sound_remix = Bytes()[kBirchRemix] != 0 ? 1 : 0;
  // Needs birch_live_ranking already filled by the copy above.
  birch_rank_to_ram();
}

void CBirchTitleSettings::ResetPlayerButtons(int32_t player) {
  if (player < 0 || player > 2) return;
  TitlePlayerRecord& r = GetSettingsBlock()->players[player];
  for (int i = 0; i < 8; ++i) r.buttons[i] = kDefaultButtons[i];
  r.rapid_fire = 0;
}

// Three tables of five rows of 28 bytes: score digits, then the name.
void CBirchTitleSettings::GetRankings(uint8_t* table) {
  for (uint32_t t = 0; t < 3; ++t)
    for (uint32_t j = 0; j < 5; ++j) {
      // The caller's table must hold 3 x 5 x 28 = 420 bytes; table 2, row 1 starts at 11 x 28 =
      // 308.
      uint8_t* out = table + (t * 5 + j) * 28;
      std::memset(out, 0, 28);
      const uint8_t* e = Ranking(t) + j * kBirchEntryBytes;
      const uint32_t v = pf::Le32(e);
      for (int i = 0; i < 8; ++i) out[i] = uint8_t((v >> (28 - 4 * i)) & 15);
      // Three 16-bit characters at bytes 8, 10 and 12; the cleared bytes after them stay zero.
      for (int k = 0; k < 3; ++k) pf::PutLe16(out + 8 + 2 * k, NameCharacter(e[4 + k]));
    }
}

int32_t CBirchTitleSettings::GetProgressFlag() { return Bytes()[kBirchRemix]; }

int32_t CBirchTitleSettings::GetUnlockIndex(int32_t kind) {
  for (const auto& [k, index] : kUnlocks) {
    if (k == kind) return index;
  }
  return -1;
}

// A switch whose cheat is not unlocked is off.
void CBirchTitleSettings::ApplyUnlocks() {
  SingletonUse<CSystemData> sd;
  if (!sd) return;
  // Changes are made on a copy, which is written back whole once all three kinds are checked.
  CCollectibles copy(sd->collectibles);
  for (const auto& [kind, index] : kUnlocks) {
    if (copy.cheats[uint32_t(index)] == 0) copy.switches.data()[index] = 0;
  }
  sd->collectibles = copy;
}

int32_t CBirchTitleSettings::GetButtonFunctions(uint8_t* ids, int32_t capacity, uint32_t* flags) {
  static constexpr uint8_t kFunctions[] = {5, 3, 2};
  int32_t n = 0;
  for (uint8_t id : kFunctions) {
    // Ids beyond the capacity are dropped, and the result counts only those written.
    if (n < capacity) ids[n++] = id;
  }
  *flags = 0;
  return n;
}

void CBirchTitleSettings::CheckOwnSettings() {
  uint8_t* b = Bytes();
  // An out-of-range value becomes the default, not the nearest limit: 9 turns into 3, not 7.
  b[kBirchDifficulty] = InRange(b[kBirchDifficulty], 7, 3);
  b[kBirchDifficultyCopy] = InRange(b[kBirchDifficultyCopy], 7, 3);
  b[kBirchStock] = InRange(b[kBirchStock], 3, 1);
  b[kBirchRemix] = InRange(b[kBirchRemix], 1, 0);
  for (uint32_t t = 0; t < 3; ++t) {
    if (BirchRankingValid(Ranking(t))) continue;
    DebugPrint("BIRCH: stored ranking %u is damaged; the default ranking replaces it\n", unsigned(t));
    BirchDefaultRanking(Ranking(t));
  }
}

CTitleSettings* GetBirchTitleSettings() {
  // A failed allocation leaves the pointer null, so the next call tries again.
  if (g_settings == nullptr) g_settings = new (std::nothrow) CBirchTitleSettings();
  return g_settings;
}

void DeleteBirchTitleSettings() {
  delete g_settings;
  // Lets a later GetBirchTitleSettings build a new object; pointers handed out earlier are no
  // longer valid.
  g_settings = nullptr;
}

bool BirchRemixOn() { return birch_settings.sound_remix == 1; }
