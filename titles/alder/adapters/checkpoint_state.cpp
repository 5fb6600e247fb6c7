// ALDER's checkpoint state: a 120-byte block of the running game (a
// one-player game: the first player's state) that the save controller keeps
// in the checkpoint entry. Its layout is fixed by the saves on the stick:
//    0  72  the play statistics' per-game block
//   72  12  the first player's next and following extend scores and interval
//   84   1  lives index            85  1  difficulty
//   86   2  scene number           88  1  item gauge
//   89   1  the first player's stock of lives   90  1  item gauge fill level
//   92   4  the first player's score
//   96   1  player-control byte    97  1  per-stage value     98  1  ship mode
//  100  12  shell settings 3, 2, 1 (32-bit)
//  112   3  cheat switches 34, 35, 36
// Bytes 91, 99 and 115-119 are never written. The gauge's limit follows
// from its fill level.
#include <cstring>
#include <new>

#include "shell/menus/play_stats.h"
#include "shell/system/system_data.h"
#include "titles/alder/alder.h"
#include "titles/alder/players/players.h"
#include "titles/alder/adapters/settings_adapter.h"

namespace {

StaticSingletonUser<CSystemData> g_system_data_user;
StaticSingletonUser<CPlayStats> g_play_stats_user;

constexpr int32_t kSwitches[3] = {34, 35, 36};

// {block offset, work-RAM displacement, bytes}, in the block's order.
struct Field {
  uint32_t offset, ram, bytes;
};
constexpr Field kRamFields[] = {
    {72, 0x831c, 4}, {76, 0x8320, 4}, {80, 0x8324, 4}, {84, 0x82e2, 1}, {85, 0x82da, 1}, {86, 0x00a0, 2},
};
constexpr Field kPlayerFields[] = {
    {89, 0x75f8, 1}, {92, kPlayer1 + 0x1e8, 4}, {96, kPlayer1 + 0x67, 1},
    {97, kPlayer1 + 0x6a, 1}, {98, kPlayer1 + 0x250, 1},
};

int32_t Word(const uint8_t* p) {
  int32_t v;
  std::memcpy(&v, p, 4);
  return v;
}
void PutWord(uint8_t* p, int32_t v) { std::memcpy(p, &v, 4); }

// The saved settings come back in the ranges the game's tables have.
void RestoreShellSettings(const uint8_t* block) {
  alder_shell_settings[3] = AlderDifficultyInRange(uint32_t(Word(block + 100)));
  alder_shell_settings[2] = AlderLivesInRange(uint32_t(Word(block + 104)));
  alder_shell_settings[1] = AlderExtendInRange(uint32_t(Word(block + 108)));
}

// The collectibles update: a copy takes the block's switches and is
// assigned back.
void RestoreSwitches(const uint8_t* block) {
  SingletonUse<CSystemData> sd;
  if (!sd) return;
  CCollectibles copy(sd->collectibles);
  for (int i = 0; i < 3; ++i) copy.switches.data()[kSwitches[i]] = block[112 + i];
  sd->collectibles = copy;
}

}  // namespace

void CAlderCheckpointState::InitBuffer() {
  state_size = kBlockBytes;
  if (state_buffer == nullptr) state_buffer = new (std::nothrow) uint8_t[kBlockBytes]();
}

int32_t CAlderCheckpointState::Capture() {
  if (state_buffer == nullptr) return state_size;
  uint8_t* block = state_buffer;
  SingletonUse<CSystemData> sd;
  const uint32_t a0 = cpu.a0, a1 = cpu.a1;
  cpu.a0 = alder_work_ram(kPlayer1);
  {
    SingletonUse<CPlayStats> ps;
    if (ps) ps->SaveState(block);
  }
  for (const Field& f : kRamFields) std::memcpy(block + f.offset, Mem(alder_work_ram(f.ram)), f.bytes);
  block[88] = alder_item_gauge[0];
  block[90] = alder_item_gauge[2];
  for (const Field& f : kPlayerFields) std::memcpy(block + f.offset, Mem(alder_work_ram(f.ram)), f.bytes);
  PutWord(block + 100, alder_shell_settings[3]);
  PutWord(block + 104, alder_shell_settings[2]);
  PutWord(block + 108, alder_shell_settings[1]);
  for (int i = 0; i < 3; ++i) block[112 + i] = sd ? sd->collectibles.switches.data()[kSwitches[i]] : 0;
  cpu.a0 = a0, cpu.a1 = a1;
  return state_size;
}

// The block comes from the stick: the lives index and the difficulty index
// the game's tables, so they are taken only in range.
int32_t CAlderCheckpointState::Restore() {
  if (state_buffer == nullptr) return 0;
  const uint8_t* block = state_buffer;
  const uint32_t a0 = cpu.a0, a1 = cpu.a1;
  cpu.a0 = alder_work_ram(kPlayer1);
  {
    SingletonUse<CPlayStats> ps;
    if (ps) ps->LoadState(block);
  }
  for (const Field& f : kRamFields) std::memcpy(Mem(alder_work_ram(f.ram)), block + f.offset, f.bytes);
  wr8(alder_work_ram(0x82e2), AlderLivesInRange(block[84]));
  wr8(alder_work_ram(0x82da), AlderDifficultyInRange(block[85]));
  alder_item_gauge[0] = block[88];
  alder_item_gauge[2] = block[90];
  alder_item_gauge[4] = alder_item_limit_of(block[90]);
  for (const Field& f : kPlayerFields) std::memcpy(Mem(alder_work_ram(f.ram)), block + f.offset, f.bytes);
  RestoreShellSettings(block);
  RestoreSwitches(block);
  cpu.a0 = a0, cpu.a1 = a1;
  return 0;
}

// The player chose to resume: the game's own lives index and difficulty are
// kept aside; the settings and switches come from the block.
void CAlderCheckpointState::RestoreSystemState() {
  saved_lives = rd8(alder_work_ram(0x82e2));
  saved_difficulty = rd8(alder_work_ram(0x82da));
  if (state_buffer == nullptr) return;
  RestoreShellSettings(state_buffer);
  RestoreSwitches(state_buffer);
}

void CAlderCheckpointState::ApplyOptions() {
  wr8(alder_work_ram(0x82e2), saved_lives);
  wr8(alder_work_ram(0x82da), saved_difficulty);
}

CCheckpointState* CreateAlderCheckpointState() {
  CAlderCheckpointState* s = new (std::nothrow) CAlderCheckpointState();
  if (s) s->InitBuffer();
  return s;
}
