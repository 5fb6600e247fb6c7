/*
 * Small steps the enemy routines call on the emulated registers and work RAM. Those that run a
 * library routine save a1 and put it back, so the caller's current object survives.
 */
#include "titles/cedar/enemies/enemy_common.h"

#include "shell/title/title_settings.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/neighbours.h"

namespace cedar_enemy {

bool (*UnlockableOn)(int32_t kind) = IsUnlockableOn;

int RankIndex() {
  // Ranks below 0 give entry 0, 127 gives 15, and 200, which shifts to 25, is held at 15.
  const int r = int16_t(rd16(cedar_game_record(kGrRank))) >> 3;
  return r < 0 ? 0 : r > 15 ? 15 : r;
}

void CountUp(uint8_t type) { wr8(cedar_type_count(type), rd8(cedar_type_count(type)) + 1u); }
void CountDown(uint8_t type) { wr8(cedar_type_count(type), rd8(cedar_type_count(type)) - 1u); }

void AwardKill(uint16_t code) {
  const uint32_t a1 = cedar_cpu.a1;
  const int times = UnlockableOn(0) ? 2 : 1;
  for (int i = 0; i < times; ++i) {
    // Reloaded each round, as the score routine may change d0.
    set_w(cedar_cpu.d0, code);
    cedar_score_add();
    cedar_cpu.a1 = a1;
  }
}

void DropFrom(CedarRoutine alloc, CedarRoutine setup) {
  CedarCpuState& c = cedar_cpu;
  const uint32_t dropper = c.a1;
  c.a2 = dropper;
  alloc();
  c.a1 = dropper;
  if ((c.d0 & 0xffff) == 0) return;
  c.a1 = c.a0;
  c.a2 = dropper;
  setup();
  c.a1 = dropper;
}

void Stop(uint32_t o) {
  for (uint32_t f : {kObjSpeedX, kObjSpeedY, kObjAccelX, kObjAccelY}) wr16(o + f, 0);
}

}  // namespace cedar_enemy
