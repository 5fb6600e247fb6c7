// ILEX's settings adapter: its part of the record area (the shell's block
// head, then the option bytes, three ranking blocks, volumes, key
// configurations and the sound-remix byte), the option record and the
// work-RAM image's ranking block.
#include <initializer_list>
#include <cstring>
#include <new>

#include "platform/byte_order.h"
#include "shell/save/save_buffers.h"
#include "shell/system/debug_print.h"
#include "shell/system/system_data.h"
#include "titles/ilex/adapters/settings_block.h"
#include "titles/ilex/adapters/title_classes.h"
#include "titles/ilex/core/address_map.h"
#include "titles/ilex/core/program.h"
#include "titles/ilex/core/work_ram.h"
#include "titles/ilex/port/port_values.h"

namespace {

using namespace ilexmap;

// Moves ILEX's settings and rankings between the saved block, the game's option record and the
// work-RAM image. LoadIntoGame and StoreFromGame are the two directions for the options, volumes
// and remix flag; RefreshGame puts the chosen level's ranking into the image, from which
// StoreFromGame takes it back. Button assignments stand twice in the block, as the shell's words
// and as key bytes, and a changed word reaches the key bytes only through ApplyPlayerButtons.
// CheckOwnSettings belongs before any use of a loaded ranking, since the links in it are followed
// as addresses.
StaticSingletonUser<CSystemData> g_system_data_user;

CIlexSettings* g_settings = nullptr;

constexpr uint32_t kEntries = 0x152C, kEntryBytes = 7, kLinkBase = 24;
constexpr int32_t kDefaultWords[8] = {0, 0, 0, 0, 1, 0, 1, 2};
// The shell's word each of ILEX's buttons (circle, cross, square, triangle,
// R1, R2, L1, L2) reads.
constexpr int32_t kButtonWord[8] = {6, 7, 4, 5, 0, 2, 1, 3};
constexpr int32_t kUnlockFunction = 2;  // the unlock flag of function 3

// Every assignment word holding the unlockable function loses it.
void ClearUnlockFunction(TitlePlayerRecord& r) {
  for (int32_t& w : r.buttons) {
    if (w == 3) w = 0;
  }
}

bool SwitchOn(int32_t index) {
  SingletonUse<CSystemData> sd;
  return sd && index < sd->collectibles.switches.count() && sd->collectibles.switches.data()[index] != 0;
}

}  // namespace

// ---- Rankings -----------------------------------------------------------------------

void IlexDefaultRanking(uint8_t* block) {
  static const char kNames[10][4] = {"ILX", "OAK", "ASH", "ELM", "FIR", "YEW", "BAY", "IVY", "FIG", "HOP"};
  for (uint32_t k = 0; k < 10; ++k) {
    // Links are addresses in the work-RAM image, high byte first: entry 2 is 0x152C + 14 = 0x153A.
    // In the block the entries follow the 20 bytes of links, so 20 + 10 * 7 = 90 bytes are filled.
    pf::PutBe16(block + 2 * k, uint16_t(kEntries + kEntryBytes * k));
    uint8_t* e = block + 20 + kEntryBytes * k;
    e[0] = 0x00, e[1] = 0x01, e[2] = 0x00, e[3] = 0x00;
    std::memcpy(e + 4, kNames[k], 3);
  }
}

bool IlexRankingLinksValid(const uint8_t* block) {
  uint32_t seen = 0;
  for (uint32_t k = 0; k < 10; ++k) {
    const uint32_t link = pf::Be16(block + 2 * k);
    // The lower bound is tested first because the unsigned subtraction would wrap. 0x153A gives 14
    // and passes as entry 2; 0x153B gives 15 and fails.
    if (link < kEntries || (link - kEntries) % kEntryBytes != 0) return false;
    const uint32_t entry = (link - kEntries) / kEntryBytes;
    // The range test also guards the shift. Ten links, all in range and none repeated, must name
    // every entry once.
    if (entry >= 10 || (seen & (1u << entry)) != 0) return false;
    seen |= 1u << entry;
  }
  return true;
}

// ---- The adapter --------------------------------------------------------------------

CIlexSettings::CIlexSettings() = default;

IlexSettingsBlock& CIlexSettings::Block() {
  return *reinterpret_cast<IlexSettingsBlock*>(TitleArea() + kRecordAreaIlex.offset);
}

TitleSettingsBlock* CIlexSettings::GetSettingsBlock() { return &Block().head; }

uint8_t* CIlexSettings::Ranking(uint32_t level) { return Block().records[level <= 2 ? level : 0]; }

void CIlexSettings::ResetGameSettings() {
  IlexSettingsBlock& b = Block();
  std::memcpy(b.options, kIlexOptionReset, 8);
  b.furthest_stage = kIlexFurthestReset;
  b.music_volume = b.effect_volume = kIlexVolumeReset;
  std::memcpy(b.keys[0], kIlexKeysReset, 8);
  std::memcpy(b.keys[1], kIlexKeysReset, 8);
  b.zero = b.best_stage = b.game_completed = b.sound_remix = 0;
}

// Unlike Ranking, which falls back to level 0, an unknown table number changes nothing here.
void CIlexSettings::ResetRecordTable(int32_t table) {
  if (table >= 0 && table <= 2) IlexDefaultRanking(Ranking(uint32_t(table)));
}

void CIlexSettings::RefreshGame() {
  ilex_copy_in(kRanking, Ranking(GetSettingsBlock()->game_level), kRankingBytes);
  // The first link, just copied in, is the image address of the top entry, whose first four bytes
  // are its score; they become the high score before the scores are drawn.
  const uint32_t first = ilex_rd16(kRanking);
  for (uint32_t i = 0; i < 4; ++i) ilex_wr8(kHighScore + i, ilex_rd8(first + i));
  ClearTextAndDrawScores(0);
}

void CIlexSettings::StoreFromGame() {
  IlexSettingsBlock& b = Block();
  std::memcpy(b.options, ilex_options.options, 8);
  b.furthest_stage = ilex_options.furthest_stage;
  b.music_volume = ilex_options.music_volume;
  b.effect_volume = ilex_options.effect_volume;
  b.sound_remix = ilex_port.music_remap != 0 ? 1 : 0;
  // Goes to the table of the level now in the block, so game_level must still be the one the
  // image's ranking was loaded for.
  ilex_copy_out(Ranking(b.head.game_level), kRanking, kRankingBytes);
}

void CIlexSettings::LoadIntoGame() {
  const IlexSettingsBlock& b = Block();
  std::memcpy(ilex_options.options, b.options, 8);
  ilex_options.furthest_stage = b.furthest_stage;
  ilex_options.music_volume = b.music_volume;
  ilex_options.effect_volume = b.effect_volume;
  ilex_port.music_remap = b.sound_remix != 0 ? 1 : 0;
  std::memcpy(ilex_options.ranking, Ranking(b.head.game_level), sizeof ilex_options.ranking);
}

void CIlexSettings::ResetPlayerButtons(int32_t player) {
  if (player < 0 || player > 2) return;
  TitlePlayerRecord& r = GetSettingsBlock()->players[player];
  // Sets the words only. Read through kButtonWord they give the key bytes 1, 2, 1, 0, 0, 0, 0, 0,
  // the same as kIlexKeysReset.
  std::memcpy(r.buttons, kDefaultWords, sizeof r.buttons);
  r.rapid_fire = 0;
}

// The block has key configurations for players 0 and 1 only.
void CIlexSettings::ApplyPlayerButtons(int32_t player) {
  if (player < 0 || player > 1) return;
  const TitlePlayerRecord& r = GetSettingsBlock()->players[player];
  for (int b = 0; b < 8; ++b) {
    const int32_t w = r.buttons[kButtonWord[b]];
    Block().keys[player][b] = w >= 1 && w <= 3 ? uint8_t(w) : 0;
  }
}

// Three tables of five rows of 28 bytes: the score's eight digits, then the
// name's three characters as 16-bit glyph codes and a 0.
void CIlexSettings::GetRankings(uint8_t* table) {
  for (uint32_t t = 0; t < 3; ++t) {
    const uint8_t* block = Ranking(t);
    for (uint32_t k = 0; k < 5; ++k) {
      uint8_t* row = table + (t * 5 + k) * 28;
      std::memset(row, 0, 28);
      // Only the link's low byte is used: 0x1533 gives 51 - 24 = 27, which is entry 1 at 20 + 7.
      // The links must be valid.
      const uint8_t* e = block + uint8_t(block[2 * k + 1]) - kLinkBase;
      for (uint32_t d = 0; d < 4; ++d) {
        row[2 * d] = e[d] >> 4;
        row[2 * d + 1] = e[d] & 15;
      }
      for (uint32_t c = 0; c < 3; ++c) pf::PutLe16(row + 8 + 2 * c, e[4 + c]);
    }
  }
}

int32_t CIlexSettings::GetProgressFlag() { return Block().sound_remix; }

int32_t CIlexSettings::GetUnlockIndex(int32_t kind) {
  switch (kind) {
    case 0: return 0;
    case 4: return 1;
    case 5: return 2;
    default: return -1;
  }
}

void CIlexSettings::ApplyUnlocks() {
  SingletonUse<CSystemData> sd;
  if (!sd) return;
  CCollectibles copy(sd->collectibles);
  for (uint32_t i = 0; i < 3 && int32_t(i) < copy.switches.count(); ++i) {
    if (i < copy.cheats.size() && copy.cheats[i] == 0) copy.switches.data()[i] = 0;
  }
  // Tested after the loop, since the loop may just have turned this switch off; the players' words
  // must then lose the function too.
  if (copy.switches.count() > kUnlockFunction && copy.switches.data()[kUnlockFunction] == 0) {
    for (TitlePlayerRecord& r : GetSettingsBlock()->players) ClearUnlockFunction(r);
  }
  sd->collectibles = copy;
}

int32_t CIlexSettings::GetButtonFunctions(uint8_t* ids, int32_t capacity, uint32_t* flags) {
  static constexpr uint8_t kFunctions[3] = {5, 3, 28};
  *flags = 0;
  int32_t local = -1;
  {
    SingletonUse<CSystemData> sd;
    if (sd) local = sd->local_player;
  }
  const bool unlocked = SwitchOn(kUnlockFunction);
  const int32_t n = unlocked ? 3 : 2;
  int32_t written = 0;
  // The unlockable function's id stands last in the list, so stopping at two leaves it out while
  // it is locked.
  for (; written < n && written < capacity; ++written) ids[written] = kFunctions[written];
  // Asking for the list also changes the settings: while the function is locked, the local
  // player's words lose it.
  if (!unlocked && local >= 0 && local <= 2) ClearUnlockFunction(GetSettingsBlock()->players[local]);
  return written;
}

// The block comes from save data: the game follows the ranking links and
// indexes tables with the option bytes.
void CIlexSettings::CheckOwnSettings() {
  IlexSettingsBlock& b = Block();
  for (uint32_t t = 0; t < 3; ++t) {
    if (IlexRankingLinksValid(b.records[t])) continue;
    FaultPrint("ILEX: the stored ranking %u is damaged; the default ranking replaces it\n", unsigned(t));
    IlexDefaultRanking(b.records[t]);
  }
  if (b.options[0] > 3) b.options[0] = kIlexDifficultyReset;
  // A 0 becomes 3, the reset value of both bytes.
  for (uint32_t lives : {2u, 3u}) {
    if (b.options[lives] == 0) b.options[lives] = kIlexOptionReset[lives];
  }
  if (b.music_volume > kIlexVolumeReset) b.music_volume = kIlexVolumeReset;
  if (b.effect_volume > kIlexVolumeReset) b.effect_volume = kIlexVolumeReset;
}

CTitleSettings* GetIlexSettings() {
  // A failed allocation leaves the pointer null, so the caller gets null and the next call tries
  // again.
  if (g_settings == nullptr) g_settings = new (std::nothrow) CIlexSettings();
  return g_settings;
}

void DeleteIlexSettings() {
  delete g_settings;
  // Cleared so that the next GetIlexSettings makes a new adapter instead of handing out the
  // deleted one.
  g_settings = nullptr;
}
