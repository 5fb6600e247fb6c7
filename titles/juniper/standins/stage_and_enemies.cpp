// Stand-in for JUNIPER IV (waves, stage set-up, spawner, enemies, large
// enemies, bullets, items, collisions), which replaces this file: the
// attract keeps moving. The item object is put away after 48 frames, a hit
// figure frees its slot after 24, and in the title scene's duel every 16th
// frame's collision hits figure 0 (its state leaves 0xFF).
#include "titles/juniper/standins/stage_and_enemies.h"

#include "titles/juniper/system/ram_map.h"
#include "translatez80/z80_machine.h"

namespace {

constexpr uint16_t kItemObject = 0xE190;
constexpr uint16_t kFigure0 = 0xE200;
constexpr int kItemFrames = 48;
constexpr int kHitFrames = 24;

}  // namespace

void juniper_wave_reset() {}
void juniper_stage_setup() {}
void juniper_wave_timers() {}
void juniper_spawner() {}
void juniper_enemies_step() {}
void juniper_large_spawner() {}
void juniper_large_step() {}
void juniper_enemy_bullets_step() {}
void juniper_item_step() {}
void juniper_large_follow() {}
void juniper_large_animate() {}

void juniper_item_active() {
  // +6 counts the item's frames.
  const uint8_t frames = uint8_t(z80mem.rd8(uint16_t(kItemObject + 6)) + 1);
  z80mem.wr8(uint16_t(kItemObject + 6), frames);
  if (frames >= kItemFrames) {
    z80mem.wr8(kItemObject, 0);
    z80mem.wr8(uint16_t(kItemObject + 6), 0);
  }
}

void juniper_collisions() {
  if (z80mem.rd8(jram::kMainState) == jram::kStateAttract && z80mem.rd8(jram::kSubState) == 18 &&
      (z80mem.rd8(jram::kFrameCounter) & 15) == 0 && z80mem.rd8(kFigure0) == 0xFF) {
    z80mem.wr8(kFigure0, 0);
  }
}

void juniper_large_hit() {
  // +1 counts the hit figure's frames.
  const uint16_t slot = z80.ix;
  if (z80mem.rd8(slot) == 0) return;
  const uint8_t frames = uint8_t(z80mem.rd8(uint16_t(slot + 1)) + 1);
  z80mem.wr8(uint16_t(slot + 1), frames);
  if (frames >= kHitFrames) {
    z80mem.wr8(slot, 0);
    z80mem.wr8(uint16_t(slot + 1), 0);
  }
}
