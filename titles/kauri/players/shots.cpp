/*
 * Fills and steps the shared list of player shots and enemy bullets. Fire control turns presses
 * into a queue that spawns shots over several frames, and enemies fire through kauri_fire_bullet,
 * which applies the interval, the box around the player and the slot limit. Both kinds then go
 * through kauri_step_shots: flash, flight and impact by kSub while active, then a countdown in
 * kState until the record is free. The stepping and velocity code works on kauri_cur, so each path
 * points it at the record first.
 */
#include "titles/kauri/players/shots.h"

#include "titles/kauri/core/ram_map.h"
#include "titles/kauri/data/course_layout.h"
#include "titles/kauri/objects/motion.h"
#include "titles/kauri/objects/records.h"
#include "titles/kauri/objects/scroll.h"
#include "titles/kauri/objects/targets.h"
#include "titles/kauri/players/grenades.h"
#include "titles/kauri/players/player.h"
#include "titles/kauri/port/sound.h"

const int8_t kShotMuzzles[16][2] = {{15, 5},  {10, 9},  {9, 10},  {7, 12},  {4, 14},  {-7, 12},
                                    {-9, 10}, {-10, 9}, {-15, 5}, {-7, 0},  {-4, -4}, {-4, -2},
                                    {-4, -5}, {4, -2},  {7, -4},  {0, 0}};
const int8_t kBulletMuzzles[16][2] = {{15, 5},  {10, 9},  {9, 10},  {7, 12},  {4, 14},  {-7, 12},
                                      {-9, 10}, {-10, 9}, {-15, 5}, {-12, 0}, {-4, -4}, {-4, -2},
                                      {-4, -5}, {4, -2},  {7, -4},  {12, 0}};

namespace {

using namespace kobj;

constexpr uint32_t kQueued = 0xE089, kBurstCount = 0xE07C;
constexpr uint32_t kBulletSlots = 0xE0F0, kNoFireBox = 0xE0F1, kInterval = 0xE0F2, kIntervalCount = 0xE0F3,
                   kBulletSpeed = 0xE0F9;
constexpr uint8_t kBulletTile = 181, kBurstTile = 184;
constexpr uint8_t kMuzzles[16][2] = {{170, 0},  {170, 0},  {169, 0},  {169, 0}, {168, 0},  {169, 8},
                                     {169, 8},  {170, 8},  {170, 8},  {170, 12}, {169, 12}, {169, 12},
                                     {168, 12}, {169, 4},  {169, 4},  {170, 4}};
constexpr uint8_t kImpacts[4] = {188, 185, 184, 191};

void Free() {
  const KauriObject o = kauri_current();
  o[kState] = kFree;
  o[kX] = 0;
  kauri_sprite_hide(kauri_spr);
}

void Impact() {
  const KauriObject o = kauri_current();
  o[kSub] = 2;
  o[kTimer] = 6;
  kauri_sound(5);
}

// Shots hit scenery and ground targets, on alternate frames by the slot.
void SceneryTest() {
  const KauriObject o = kauri_current();
  if ((o[kKind] & 0x80) != 0) return;
  // A record is tested only when the frame's parity differs from its slot number's, so number 6 is
  // tested on odd frames and number 5 on even ones.
  if ((arcade_byte(kram::kFrameCounter) & 1) == (o[kSlot] & 1)) return;
  if (kauri_target_blocks_shot()) {
    Impact();
    return;
  }
  const KauriGround g = kauri_ground_test(o[kX], o[kY]);
  if (g.blocked && g.cls < kauri_course::kClassShotsPass) Impact();
}

void Fly() {
  const KauriObject o = kauri_current();
  // The count falls before the move: a life of 19 gives 18 moves, and the 19th step starts the
  // impact without the sound that Impact() plays.
  if (--o[kLife] == 0) {
    o[kSub] = 2;
    o[kTimer] = 6;
    return;
  }
  kauri_move_with_scroll();
  if (o[kX] >= 16 && o[kX] <= 248 && o[kY] >= 8 && o[kY] <= 248) {
    SceneryTest();
  } else {
    Free();
  }
}

void StepActive() {
  const KauriObject o = kauri_current();
  switch (o[kSub]) {
    case 0:
      // From 3, two steps draw the flash and the third already flies. The record stays where it is
      // meanwhile; only the drawn y takes the scroll.
      if (--o[kTimer] == 0) {
        kauri_put_sprite(kBulletTile);
        // Set before Fly, which may itself go on to 2 or free the record; set afterwards, it would
        // undo an impact.
        o[kSub] = 1;
        Fly();
      } else {
        const uint8_t* m = kMuzzles[o[25] & 15];
        kauri_sprite_write(kauri_spr, m[0], m[1], o[kX], uint8_t(o[kY] - arcade_byte(kscroll::kScrolled)));
      }
      break;
    case 1:
      Fly();
      break;
    default:
      // From 6 the timer draws at 5 to 1, giving entries 2, 2, 1, 1, 0 of kImpacts, and at 0 the
      // record passes to the burst.
      if (--o[kTimer] != 0) {
        kauri_put_sprite(kImpacts[(o[kTimer] / 2) % 4]);
      } else {
        o[kState] = kStruck;
      }
      break;
  }
}

}  // namespace

void kauri_fire_control() {
  if (arcade_byte(kplayer::kState) != kActive) return;
  const uint32_t history = (arcade_byte(kram::kCurrentPlayer) & 1) != 0 ? kram::kHistory2 + 4 : kram::kHistory1 + 4;
  // Only the bit pattern 001 counts as a press, so a held button queues nothing more.
  if ((arcade_byte(history) & 7) == 1) {
    if (arcade_byte(kQueued) == 0) {
      arcade_byte(kQueued) = 2;
      // A count of 1 runs out in this same call, so the first shot leaves at once and the second
      // four calls later.
      arcade_byte(kBurstCount) = 1;
    } else {
      arcade_byte(kQueued) = uint8_t(arcade_byte(kQueued) + (arcade_byte(kQueued) == 5 ? 1 : 2));
    }
  }
  if (arcade_byte(kQueued) == 0) return;
  if (--arcade_byte(kBurstCount) == 0) {
    kauri_spawn_shot();
    // The queue falls even when kauri_spawn_shot found no free slot, so that shot is dropped, not
    // delayed.
    --arcade_byte(kQueued);
    arcade_byte(kBurstCount) = 4;
  }
}

bool kauri_spawn_shot() {
  for (uint32_t slot = 0; slot < klist::kPlayerShots; ++slot) {
    const KauriObject s{klist::kShots + klist::kRecordBytes * slot};
    if (s[kState] != kFree) continue;
    const KauriCurrentKeeper keep;
    const uint8_t facing = arcade_byte(kplayer::kFacing);
    // The byte cast wraps 249 to 255 round to entry 0. Adding 7 here and 8 for bullets splits them
    // at the edges: 56 gives 3 for a shot, 4 for a bullet.
    const uint8_t sixteenth = uint8_t(facing + 7) / 16;
    s[kSlot] = uint8_t(6 - slot);
    s[kState] = kActive;
    s[kDirection] = facing;
    s[kSpeed] = 13;
    s[25] = sixteenth;
    s[kX] = uint8_t(arcade_byte(kplayer::kX) + kShotMuzzles[sixteenth][0]);
    s[kY] = uint8_t(arcade_byte(kplayer::kY) + kShotMuzzles[sixteenth][1]);
    s[kLife] = 19;
    s[kSub] = 0;
    s[kTimer] = 3;
    // The velocity comes from the current object, so the shot takes that place after its direction
    // and speed are set; the result is then doubled.
    kauri_cur = s.at;
    const KauriVelocity v = kauri_velocity_from_direction();
    s.SetWord(kVx, uint16_t(2 * v.dx));
    s.SetWord(kVy, uint16_t(2 * v.dy));
    s[kKind] = 0;
    kauri_sound(3);
    return true;
  }
  return false;
}

uint8_t kauri_enemy_fire() {
  const uint8_t player = arcade_byte(kplayer::kState);
  if (player != kActive) return uint8_t(player + 1);
  const KauriObject o = kauri_current();
  return kauri_fire_bullet(o[kX], o[kY], true);
}

uint8_t kauri_enemy_fire_offset(uint16_t offset) {
  const uint8_t player = arcade_byte(kplayer::kState);
  if (player != kActive) return uint8_t(player + 1);
  const KauriObject o = kauri_current();
  // Adding the whole word and keeping the low byte lets no carry from y reach x: 0xFC08 moves x by
  // -4 and y by 8.
  return kauri_fire_bullet(uint8_t(o[kX] + (offset >> 8)), uint8_t(o[kY] + offset), false);
}

uint8_t kauri_fire_bullet(uint8_t x, uint8_t y, bool with_muzzle) {
  if (arcade_byte(kIntervalCount) != 0) return arcade_byte(kIntervalCount);
  const int32_t h = arcade_byte(kNoFireBox);
  // Adding h and comparing as a byte tests both sides at once: with h 16, distances -16 to 16 are
  // inside and 17 is not. Both axes must be inside to hold fire.
  if (uint8_t(arcade_byte(kplayer::kX) - x + h) < 2 * h + 1 && uint8_t(arcade_byte(kplayer::kY) - y + h) < 2 * h + 1) {
    return 1;
  }
  // Capped so that a larger parameter cannot run past the bullet records.
  const uint32_t slots = arcade_byte(kBulletSlots) < klist::kBulletCount ? arcade_byte(kBulletSlots) : klist::kBulletCount;
  for (uint32_t k = 0; k < slots; ++k) {
    const KauriObject b{klist::kBullets + klist::kRecordBytes * k};
    if (b[kState] != kFree) continue;
    const KauriObject firer = kauri_current();
    {
      const KauriCurrentKeeper keep;
      b[kState] = kActive;
      b[kX] = x;
      b[kY] = y;
      kauri_cur = b.at;
      // The aim starts from x and y as passed in; the muzzle offset is added only after the
      // velocity is set, so it shifts the path without changing the angle.
      b[kDirection] = kauri_aim_at_player().angle;
      b[25] = uint8_t(b[kDirection] + 8) / 16;
      b[kSpeed] = arcade_byte(kBulletSpeed);
      kauri_set_velocity();
      b[kLife] = 120;
      b[kSub] = 0;
      b[kTimer] = 3;
      // Bit 7 makes SceneryTest skip the bullet. Only a firer of non-zero kind using the muzzle
      // offset gets bullets that scenery stops. Either value clears bit 0, which would send the
      // record to the grenade step.
      b[kKind] = firer[kKind] == 0 ? 128 : 0;
      if (with_muzzle) {
        b[kX] = uint8_t(b[kX] + kBulletMuzzles[b[25]][0]);
        b[kY] = uint8_t(b[kY] + kBulletMuzzles[b[25]][1]);
      } else {
        b[kKind] = 128;
      }
    }
    firer[kFacing] = b[kDirection];
    kauri_sound(4);
    arcade_byte(kIntervalCount) = arcade_byte(kInterval);
    return arcade_byte(kInterval);
  }
  return 1;
}

void kauri_step_shots() {
  for (uint32_t slot = 0; slot < klist::kShotCount; ++slot) {
    kauri_cur = klist::kShots + klist::kRecordBytes * slot;
    kauri_spr = klist::kShotSprites + 4 * slot;
    const KauriObject o = kauri_current();
    const uint8_t state = o[kState];
    if (state == kFree) continue;
    if ((o[kKind] & 1) != 0) {
      kauri_enemy_grenade_step();
    } else if (state == kActive) {
      StepActive();
    } else if (state > 15) {
      o[kState] = 8;
      kauri_put_sprite(kBurstTile);
    } else if (--o[kState] == 0) {
      Free();
    }
  }
}
