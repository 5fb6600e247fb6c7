// BIRCH's checkpoint state: a 120-byte block of the running game that the
// save controller keeps in the checkpoint entry. Its layout is fixed by the
// saves on the stick:
//    0  72  the play statistics' per-game block
//   72   1  stage number       73  1  first player's character   74  1  level
//   76   4  first player's score (BCD)   80  4  his next level's score (BCD)
//   84   4  his row of the level table and 88  4  his next entry in it, as
//           element indices of the 256-entry table
//   92   1  lives (BCD)        94  2  vitality
//   96   1  DIP B              97  1  DIP C
//  100  12  difficulty, its copy, player stock (32-bit)
//  112   3  cheat switches 47, 48, 49
// Bytes 75, 93, 98-99 and 115-119 are never written.
#include <cstring>
#include <new>

#include "platform/byte_order.h"
#include "shell/system/debug_print.h"
#include "shell/system/system_data.h"
#include "titles/birch/adapters/title_classes.h"
#include "titles/birch/birch.h"

namespace {

using namespace birch;

StaticSingletonUser<CSystemData> g_system_data_user;
StaticSingletonUser<CPlayStats> g_play_stats_user;

constexpr int32_t kSwitches[3] = {47, 48, 49};
constexpr uint32_t kTableEntries = 256, kRowEntries = 16;

uint32_t Player1() { return BirchA5() + kPlayers; }
uint32_t TableIndex(uint32_t address) { return (address - Addr(kBirchLevelUpScoreTable)) / 4; }
uint32_t TableAddress(uint32_t index) { return Addr(kBirchLevelUpScoreTable) + 4 * index; }

bool Bcd(uint32_t v, int digits) {
  for (int i = 0; i < digits; ++i)
    if (((v >> (4 * i)) & 15) > 9) return false;
  return true;
}

int32_t Word(const uint8_t* p) { return int32_t(pf::Le32(p)); }

// The cheat switches of a block into the system data (a copy of the
// collectibles assigned back).
void RestoreSwitches(const uint8_t* block) {
  SingletonUse<CSystemData> sd;
  if (!sd) return;
  CCollectibles copy(sd->collectibles);
  for (int i = 0; i < 3; ++i) copy.switches.data()[kSwitches[i]] = block[112 + i];
  sd->collectibles = copy;
}

void RestoreSettings(const uint8_t* block) {
  birch_settings.difficulty = Word(block + 100);
  birch_settings.difficulty_copy = Word(block + 104);
  birch_settings.player_stock = Word(block + 108);
}

bool SettingsValid(const uint8_t* block) {
  const int32_t difficulty = Word(block + 100), copy = Word(block + 104), stock = Word(block + 108);
  if (difficulty < 0 || difficulty > 7 || copy < 0 || copy > 7 || stock < 0 || stock > 3) return false;
  for (int i = 0; i < 3; ++i)
    if (block[112 + i] > 1) return false;
  return true;
}

}  // namespace

bool BirchCheckpointValid(const uint8_t* block) {
  if (block[72] > 6 || block[73] > 2 || block[74] > 15) return false;
  if (!Bcd(pf::Le32(block + 76), 8) || !Bcd(block[92], 2)) return false;
  // The level table's row starts at a multiple of 16; the next entry lies
  // in that row, or just past its end for a player at the top level.
  const uint32_t row = pf::Le32(block + 84), next = pf::Le32(block + 88);
  if (row >= kTableEntries || row % kRowEntries != 0 || next < row || next > row + kRowEntries) return false;
  // The DIP registers as the settings make them: DIP B with bit 7 set and
  // bit 6 clear, DIP C with bits 3 and 7 set and the stock's bits below.
  if ((block[96] & 0xC0) != 0x80 || (block[97] & 0xFC) != 0x88) return false;
  return SettingsValid(block);
}

void CBirchCheckpointState::InitBuffer() {
  state_size = kBlockBytes;
  if (state_buffer == nullptr) state_buffer = new (std::nothrow) uint8_t[kBlockBytes]();
}

int32_t CBirchCheckpointState::Capture() {
  if (state_buffer == nullptr) return state_size;
  uint8_t* block = state_buffer;
  const uint32_t p = Player1();
  {
    SingletonUse<CPlayStats> ps;
    if (ps) ps->SaveState(block);
  }
  block[72] = rd8(BirchA5() + kStage);
  block[73] = rd8(p + kObjCharacter);
  block[74] = rd8(p + kPlLevel);
  pf::PutLe32(block + 76, rd32(p + kPlScore));
  pf::PutLe32(block + 80, rd32(p + kPlThreshold));
  pf::PutLe32(block + 84, TableIndex(rd32(p + kPlThresholdRow)));
  pf::PutLe32(block + 88, TableIndex(rd32(p + kPlThresholdNext)));
  block[92] = rd8(p + kPlLives);
  pf::PutLe16(block + 94, rd16(p + kPlVitality));
  block[96] = BirchIoPage[kIoDipB];
  block[97] = BirchIoPage[kIoDipC];
  pf::PutLe32(block + 100, uint32_t(birch_settings.difficulty));
  pf::PutLe32(block + 104, uint32_t(birch_settings.difficulty_copy));
  pf::PutLe32(block + 108, uint32_t(birch_settings.player_stock));
  SingletonUse<CSystemData> sd;
  for (int i = 0; i < 3; ++i) block[112 + i] = sd ? sd->collectibles.switches.data()[kSwitches[i]] : 0;
  return state_size;
}

int32_t CBirchCheckpointState::Restore() {
  if (state_buffer == nullptr) return 0;
  const uint8_t* block = state_buffer;
  if (!BirchCheckpointValid(block)) {
    FaultPrint("BIRCH: the checkpoint state is damaged; the game starts from its beginning\n");
    return -1;
  }
  const uint32_t p = Player1();
  {
    SingletonUse<CPlayStats> ps;
    if (ps) ps->LoadState(block);
  }
  wr8(BirchA5() + kStage, block[72]);
  wr8(p + kObjCharacter, block[73]);
  wr8(p + kPlLevel, block[74]);
  wr32(p + kPlScore, pf::Le32(block + 76));
  wr32(p + kPlThreshold, pf::Le32(block + 80));
  wr32(p + kPlThresholdRow, TableAddress(pf::Le32(block + 84)));
  wr32(p + kPlThresholdNext, TableAddress(pf::Le32(block + 88)));
  wr8(p + kPlLives, block[92]);
  wr16(p + kPlVitality, pf::Le16(block + 94));
  wr16(p + kPlVitalityShown, pf::Le16(block + 94));
  BirchIoPage[kIoDipB] = block[96];
  BirchIoPage[kIoDipC] = block[97];
  RestoreSettings(block);
  RestoreSwitches(block);
  return 0;
}

void CBirchCheckpointState::RestoreSystemState() {
  kept_dip_b = BirchIoPage[kIoDipB];
  kept_dip_c = BirchIoPage[kIoDipC];
  if (state_buffer == nullptr || !SettingsValid(state_buffer)) return;
  RestoreSettings(state_buffer);
  RestoreSwitches(state_buffer);
}

void CBirchCheckpointState::ApplyOptions() {
  BirchIoPage[kIoDipB] = kept_dip_b;
  BirchIoPage[kIoDipC] = kept_dip_c;
}

CCheckpointState* CreateBirchCheckpointState() {
  CBirchCheckpointState* s = new (std::nothrow) CBirchCheckpointState();
  if (s) s->InitBuffer();
  return s;
}
