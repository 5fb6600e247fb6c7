// Stand-in for JUNIPER IV (waves, stage set-up, spawner, enemies, the
// four-slot group, large enemies, bullets, items, ground objects,
// collisions), which replaces this file: the attract keeps moving. The
// objects of a list show after their delay, the item object is put away
// after 48 frames, a hit figure frees its slot after 24, the demo's ship is
// hit after 600 frames of flight, and in the title scene's duel every 16th
// frame's collision hits figure 0.
#include "titles/juniper/standins/stage_and_enemies.h"

#include "titles/juniper/system/ram_map.h"
#include "translatez80/z80_machine.h"

namespace {

constexpr uint16_t kItemObject = 0xE190;
constexpr uint16_t kFigure0 = 0xE200;
constexpr int kItemFrames = 48;
constexpr int kHitFrames = 24;
constexpr int kDemoFlightFrames = 600;
constexpr uint8_t kShownCode = 33;
// The demo's flight frames, in the item object's spare bytes (the demo has
// no item here).
constexpr uint16_t kFlightLow = 0xE19E, kFlightHigh = 0xE19F;

}  // namespace

void juniper_wave_reset() {}
void juniper_stage_setup() {}
void juniper_wave_timers() {}
void juniper_spawner() {}
void juniper_group_spawner() {}
void juniper_group_step() {}
void juniper_large_spawner() {}
void juniper_large_step() {}
void juniper_enemy_bullets_step() {}
void juniper_item_step() {}
void juniper_large_follow() {}
void juniper_large_animate() {}
void juniper_ground_animate() {}

void juniper_enemies_step() {
  for (int i = 0; i < 9; ++i) {
    const uint16_t slot = uint16_t(jram::kEnemies + jram::kObjectBytes * i);
    if (z80mem.rd8(slot) != 0xFE) continue;
    const uint8_t delay = z80mem.rd8(uint16_t(slot + 13));
    if (delay != 0) {
      z80mem.wr8(uint16_t(slot + 13), uint8_t(delay - 1));
      continue;
    }
    z80mem.wr8(slot, 0xFF);
    z80mem.wr8(uint16_t(jram::kEnemySprites + 4 * i), kShownCode);
  }
}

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
  const uint8_t state = z80mem.rd8(jram::kMainState), sub = z80mem.rd8(jram::kSubState);
  if (state == jram::kStateAttract && sub == 5) {
    const int flight = z80mem.rd8(kFlightLow) | z80mem.rd8(kFlightHigh) << 8;
    const int next = z80mem.rd8(jram::kPlayerObject) == 0xFF ? flight + 1 : 0;
    z80mem.wr8(kFlightLow, uint8_t(next));
    z80mem.wr8(kFlightHigh, uint8_t(next >> 8));
    if (next >= kDemoFlightFrames) z80mem.wr8(jram::kPlayerObject, 0x3F);
  }
  if (state == jram::kStateAttract && sub == 18 && (z80mem.rd8(jram::kFrameCounter) & 15) == 0 &&
      z80mem.rd8(kFigure0) == 0xFF) {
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
