// The vehicles: the troop truck that drives across and drops five soldiers,
// the gun carrier that rolls up the screen and fires shells at the player,
// the shell, and the armoured vehicle that comes up from behind the player
// and takes seven hits.
#include "titles/kauri/core/game_core.h"
#include "titles/kauri/core/ram_map.h"
#include "titles/kauri/data/enemy_data.h"
#include "titles/kauri/enemies/kinds.h"
#include "titles/kauri/enemies/soldiers.h"
#include "titles/kauri/enemies/typed.h"
#include "titles/kauri/enemies/waves.h"
#include "titles/kauri/objects/motion.h"
#include "titles/kauri/objects/records.h"
#include "titles/kauri/players/grenades.h"
#include "titles/kauri/players/player.h"
#include "titles/kauri/players/shots.h"
#include "titles/kauri/port/sound.h"

namespace {

using namespace kobj;
using namespace ktyped;

// Steps four vehicle objects, each run by the typed walk once a frame on the current record. The
// truck alternates between driving and halting and fills free soldier slots as it goes; the
// carrier climbs and drifts back while a small firing cycle reserves a typed slot and later turns
// it into a shell. The armoured vehicle passes through three speeds and checks the player's shots
// itself. Spare record bytes hold their counters, with meanings that differ by kind, and positions
// that leave the screen carry into the high byte of y.
constexpr uint8_t kTruck[18] = {8,    0x50, 0x01, 0xE0, 0x11, 0xE1, 0x21, 0xE2, 0x31,
                                0xE3, 0x00, 0xE8, 0x10, 0xE9, 0x20, 0xEA, 0x30, 0xEB};
constexpr uint8_t kCarrierTops[4] = {0xE6, 0xE7, 0xEE, 0xEF};
constexpr uint8_t kCarrierBody[16] = {3, 0x50, 0x02, 0xE4, 0x01, 0xEC, 0x00, 0xF4,
                                      3, 0x58, 0x12, 0xE4, 0x11, 0xEC, 0x10, 0xF4};
// Speed by sub-state in 1/256 pixel a frame: about 1.6 coming in, 0.5 alongside, 1.4 leaving.
constexpr uint16_t kArmourSpeeds[3] = {400, 128, 368};
constexpr uint8_t kArmourTurret[8][2] = {{0xA3, 8}, {0xA3, 8}, {0xA2, 8}, {0xA1, 8},
                                         {0xA0, 0}, {0xA1, 0}, {0xA2, 0}, {0xA3, 0}};
constexpr int8_t kArmourMuzzles[8][2] = {{-20, -5}, {-20, -5}, {-18, -6}, {-4, -7},
                                         {1, -8},   {4, -7},   {18, -6},  {20, -5}};
constexpr uint8_t kHull[10] = {4, 0x50, 0xF1, 0xF2, 0x01, 0xF3, 0xF0, 0xFA, 0x00, 0xFB};

uint8_t Frame() { return arcade_byte(kram::kFrameCounter); }
bool Blast() { return arcade_byte(kBlastReport) != 0; }

// A 16-bit y (+4 high, +5 low) with its fraction +6, plus a speed.
void Climb(const KauriObject& o, uint16_t speed) {
  const uint32_t y = uint32_t(o[kY]) << 8 | o[kYFraction];
  const uint32_t sum = y + speed;
  o[kY] = uint8_t(sum >> 8);
  o[kYFraction] = uint8_t(sum);
  // The carry goes to the high byte of y. From y 255 and fraction 200, a speed of 352 gives y 1,
  // fraction 40 and one more in the high byte; a high byte of 0xFF returns to 0, back on the
  // screen.
  if (sum > 0xFFFF) ++o[kXFraction];
}

void Drop(uint8_t n) {
  // The truck is fetched before kauri_cur moves to the soldier, because its position is needed
  // afterwards.
  const KauriObject truck = kauri_current();
  const KauriCurrentKeeper keep;
  for (uint32_t k = 0; k < klist::kSoldierCount; ++k) {
    const KauriObject s{klist::kSoldiers + klist::kRecordBytes * k};
    if (s[kState] != kFree) continue;
    kauri_cur = s.at;
    s[kState] = kActive;
    // Position and candidate start equal, so the first step has a valid place to move from. If no
    // slot is free nothing is dropped, but the truck has still counted the drop.
    s[kX] = s[kCandX] = uint8_t(truck[kX] + 48);
    s[kY] = s[kCandY] = uint8_t(truck[kY] + 8);
    s[kSpeed] = s[kobj::kBlocking] = 0;
    s[kobj::kKind] = 8;
    s[ksoldier::kAction] = s[kobj::kTimer] = 0;
    kauri_script_set(kauri::kDropScripts[n < 5 ? n : 4]);
    kauri_runner_choice();
    return;
  }
}

void Launch() {
  const KauriObject c = kauri_current();
  // Set before the slot check, so the firing cycle runs on even when no shell leaves.
  c[kTimer] = 8;
  const KauriObject s{c.Word(15)};
  // The address was stored in the carrier's own bytes 15 and 16; anything outside the eight typed
  // slots is refused before it is written to.
  if (s.at < klist::kTyped || s.at > klist::kTyped + klist::kRecordBytes * 7) return;
  const KauriCurrentKeeper keep;
  s[kState] = kActive;
  s[kKind] = 12;
  s[kX] = c[kX];
  s[kY] = c[kY];
  s.SetWord(kSpriteHigh, c.Word(17));
  // Aim and velocity are worked out for the current object, so the shell must be made current
  // first.
  kauri_cur = s.at;
  s[kDirection] = kauri_aim_at_player().angle;
  s[kSpeed] = 1;
  kauri_set_velocity();
  s[kTimer] = 48;
}

void CarrierFire() {
  const KauriObject c = kauri_current();
  if (c[kSub] == 0) {
    // A new cycle starts only on the screen and on every 64th frame.
    if (c[kXFraction] != 0 || (Frame() & 63) != 0) return;
    uint32_t slot = 0;
    uint16_t sprite = 0;
    if (!kauri_launch_slot(slot, sprite)) return;
    // The slot is held from now on, so the schedule cannot take it during the 16 frames before the
    // launch. Stages 1 and 2 last 8 frames each, stage 3 launches on entry, and 8 frames later the
    // cycle is back at 0.
    arcade_byte(slot) = kReserved;
    c.SetWord(15, uint16_t(slot));
    c.SetWord(17, sprite);
    c[kSub] = 1;
    c[kTimer] = 8;
    return;
  }
  if (--c[kTimer] != 0) return;
  ++c[kSub];
  if (c[kSub] == 3) {
    Launch();
  } else if (c[kSub] == 4) {
    c[kSub] = 0;
  } else {
    c[kTimer] = 8;
  }
}

}  // namespace

void kauri_truck_step() {
  const KauriObject o = kauri_current();
  ++arcade_byte(ksoldier::kEnemyCount);
  if (Blast() && kauri_blast_hits(0x0031, 0x1021)) return;
  if (kauri_scroll_or_remove()) return;
  if (o[kY] < 232) {
    // Even sub-states halt, odd ones drive. The truck starts driving with 64 on the timer, then
    // alternates halts of 32 frames with drives of 23 pixels.
    if ((o[kSub] & 1) == 0) {
      if (--o[kTimer] == 0) {
        ++o[kSub];
        o[kTimer] = 23;
        kauri_sound(13);
      }
    } else if ((Frame() & 1) == 0) {
      // Driving takes one pixel every second frame. x wraps below 0, so 239 is reached well past
      // the left edge.
      if (--o[kX] == 239) {
        kauri_stop_effects_11_13();
        kauri_remove_typed();
        return;
      }
      // The order matters: the timer falls only while drops remain and the truck is on the screen.
      // After the fifth it drives on without halting.
      if (o[22] < 5 && o[kXFraction] == 0 && --o[kTimer] == 0) {
        ++o[kSub];
        o[kTimer] = 32;
        Drop(o[22]++);
      }
    }
  }
  const KauriCurrentKeeper keep;
  kauri_put_pattern(kTruck);
}

void kauri_carrier_step() {
  const KauriObject o = kauri_current();
  ++arcade_byte(ksoldier::kEnemyCount);
  if (Blast() && kauri_blast_hits(0x1021, 0x0831)) return;
  if (kauri_scroll_or_remove()) return;
  // Byte 22 starts at 0 and wraps to 255, so it takes 256 decrements, one in every two frames on
  // average, before the carrier leaves for good.
  if (o[24] == 0 && (Frame() & 2) != 0 && --o[22] == 0) {
    o[24] = 1;
    o[23] = 1;
    kauri_sound(13);
  }
  if (o[23] == 0) {
    // Until then it rolls up from below 144 to 240, stops, and lets the scroll carry it back.
    if (o[kY] < 144) {
      kauri_sound(13);
      o[23] = 1;
    }
  } else if (o[23] == 1) {
    Climb(o, 0x160);
    if (o[kXFraction] != 0 && o[kY] < 16) {
      kauri_remove_typed();
      return;
    }
    if (o[24] == 0 && o[kY] >= 240) o[23] = 0;
  }
  CarrierFire();
  const KauriCurrentKeeper keep;
  const uint8_t x = o[kX];
  // x is shifted only to place the top sprite and is put back before the body is drawn.
  o[kX] = uint8_t(x + 8);
  kauri_put_sprite(uint16_t(0x50 << 8 | kCarrierTops[o[kSub] & 3]));
  o[kX] = x;
  kauri_spr += 4;
  // The first call returns the start of the second half of the table, which the outer call then
  // draws.
  kauri_put_pattern(kauri_put_pattern(kCarrierBody));
}

void kauri_shell_step() {
  const KauriObject o = kauri_current();
  kauri_move_with_scroll();
  kauri_put_sprite(0x70F6);
  if (--o[kTimer] == 0) {
    o[kState] = kFree;
    kauri_sprite_hide(kauri_spr);
    kauri_explosion(o[kX], o[kY]);
  }
}

void kauri_armour_step() {
  const KauriObject o = kauri_current();
  if (kauri_scroll_or_remove()) return;
  Climb(o, kArmourSpeeds[o[kSub] < 3 ? o[kSub] : 2]);
  if (o[kXFraction] != 0 && o[kY] < 224) {
    kauri_remove_typed();
    return;
  }
  if (o[kSub] == 0) {
    if (o[kY] >= 160) o[kSub] = 1;
  } else if (o[kSub] == 1) {
    // The timer starts at 0 and wraps, so this slow stage lasts up to 256 frames, or less if the
    // scroll pulls the vehicle below 128.
    if (--o[kTimer] == 0 || o[kY] < 128) {
      o[kSub] = 2;
      kauri_sound(13);
    }
  }
  if ((Frame() & 1) != 0) {
    for (uint32_t k = 0; k < klist::kPlayerShots; ++k) {
      const KauriObject shot{klist::kShots + klist::kRecordBytes * k};
      // The byte differences wrap, so one comparison covers both sides: a shot hits from 24 left
      // to 8 right and from 8 below to 24 above. A shot 10 to the left gives 14, a hit.
      if (shot[kState] != kActive || uint8_t(shot[kX] - o[kX] + 24) >= 33 || uint8_t(shot[kY] - o[kY] + 8) >= 33) {
        continue;
      }
      shot[kState] = kStruck;
      kauri_sound(5);
      kauri_post_points(2);
      // The seventh hit destroys it. Removal only frees the state and hides the sprites, so the
      // position can still be read for the explosion.
      if (++o[23] > 6) {
        kauri_remove_typed();
        kauri_explosion(o[kX], o[kY]);
      }
      // One hit at most is counted in a frame, and that frame neither fires nor redraws.
      return;
    }
  }
  if (o[kY] >= 48 && o[kY] <= 239 && (Frame() & 15) == 0) {
    const uint8_t a = kauri_aim_at_player().angle;
    // Only angles 121 to 248 are fired at. They map to turret pictures 0 to 7: 192 gives 199 / 16
    // = 12, so picture 4 and the muzzle at (1, -8).
    if (uint8_t(a + 7) >= 128) {
      o[kFacing] = a;
      o[22] = (uint8_t(a + 7) / 16) % 8;
      const int8_t* m = kArmourMuzzles[o[22]];
      // The signed offsets travel as two bytes in one word: (-18, -6) becomes 0xEEFA.
      kauri_enemy_fire_offset(uint16_t(uint8_t(m[0]) << 8 | uint8_t(m[1])));
    }
  }
  {
    const KauriCurrentKeeper keep;
    const uint8_t y = o[kY];
    const uint8_t* t = kArmourTurret[o[22] & 7];
    kauri_sprite_write(kauri_spr, t[0], uint8_t(t[1] | (o[kXFraction] != 0 ? 1 : 0)), o[kX], uint8_t(y + 5));
    kauri_spr += 4;
    kauri_put_pattern(kHull);
  }
  // Contact reaches 12 pixels to either side and 0 to 24 above. The high byte must be zero,
  // because the low byte alone would also match a vehicle beyond the screen's edge.
  if (arcade_byte(kplayer::kState) == kActive && o[kXFraction] == 0 && o[kY] < 224 &&
      uint8_t(arcade_byte(kplayer::kX) - o[kX] + 12) < 25 && uint8_t(arcade_byte(kplayer::kY) - o[kY]) < 25) {
    kauri_contact_player();
  }
}
