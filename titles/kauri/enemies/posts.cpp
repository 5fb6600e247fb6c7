// The placed enemies that fight from fixed places: the rifleman in cover
// (kinds 14 and 46) who rises, aims, fires and ducks, the twin-gun post
// (23), the gun turret (38) that turns to the player and fires in its
// slot's frames; the missile the soldiers and grenadiers lob (13), rising
// over its straight path and landing where it was aimed; the shot picture
// (24).
#include "titles/kauri/core/ram_map.h"
#include "titles/kauri/enemies/kinds.h"
#include "titles/kauri/enemies/soldiers.h"
#include "titles/kauri/enemies/waves.h"
#include "titles/kauri/enemies/typed.h"
#include "titles/kauri/objects/motion.h"
#include "titles/kauri/objects/records.h"
#include "titles/kauri/objects/scroll.h"
#include "titles/kauri/players/grenades.h"
#include "titles/kauri/players/player.h"
#include "titles/kauri/players/shots.h"

namespace {

using namespace kobj;

// Added to the height word in 1/256 pixels, 16 timer values to a row. The timer falls from 128, so
// the rows play from last to first: +384, a pixel and a half a frame, round to -384. The two
// halves nearly cancel: 16 frames at +384 against 15 at -384, as timer 0 is the explosion.
constexpr int16_t kHeightSteps[8] = {-384, -288, -192, -64, 64, 192, 288, 384};
constexpr uint8_t kMissileTiles[8] = {0xB4, 0xB3, 0xB3, 0xB2, 0xB2, 0xB3, 0xB3, 0xB4};
constexpr uint8_t kTurret[8][2] = {{0xA3, 8}, {0xA3, 8}, {0xA2, 8}, {0xA1, 8}, {0xA0, 0}, {0xA1, 0}, {0xA2, 0}, {0xA3, 0}};
constexpr int8_t kTurretMuzzles[8][2] = {{-14, -12}, {-14, -12}, {-12, -12}, {-4, -12},
                                         {1, -12},   {4, -12},   {12, -12},  {14, -12}};

void Free(const KauriObject& o) {
  o[kState] = kFree;
  kauri_sprite_hide(kauri_spr);
}

}  // namespace

// The timer is the missile's life, and running out is its landing, the one ending here that makes
// an explosion. Leaving the screen frees the record without one.
void kauri_missile_step() {
  const KauriObject o = kauri_current();
  if (--o[kTimer] == 0) {
    Free(o);
    kauri_explosion(o[kX], o[kY]);
    return;
  }
  kauri_move_with_scroll();
  if (o[kX] < 16 || o[kX] > 248 || o[kY] < 1 || o[kY] > 248) {
    o[kX] = o[kY] = 0;
    Free(o);
    return;
  }
  // The arc goes on top of the straight motion just made, so the height is tested again below. One
  // test covers both ends: a fall below 0 wraps to the top of the byte, as height 1.0 less 1.5
  // pixels reads 255.
  o.SetWord(kY, uint16_t(o.Word(kY) + uint16_t(kHeightSteps[(o[kTimer] / 16) % 8])));
  if (o[kY] >= 248) {
    Free(o);
    return;
  }
  kauri_put_sprite(uint16_t(0x10 << 8 | kMissileTiles[(o[kTimer] / 16) % 8]));
}

void kauri_turret_step() {
  const KauriObject o = kauri_current();
  if (arcade_byte(kplayer::kExit) != 0) {
    kauri_remove_typed();
    return;
  }
  if (arcade_byte(ktyped::kBlastReport) != 0) kauri_blast_hits(0x1021, 0x1021);
  if (kauri_scroll_or_remove()) return;
  // A given slot aims and fires in one frame of eight, which spreads the work of neighbouring
  // slots. In between, the last direction kept in the record is drawn.
  if ((arcade_byte(kram::kFrameCounter) & 7) == (o[kSlot] & 7)) {
    const uint8_t a = kauri_aim_at_player().angle;
    o[kFacing] = a;
    // Adding 7 centres the 16-wide sectors: angles 185 to 200 give 4, the middle row, as (192 + 7)
    // / 16 = 12 and 12 % 8 = 4. Opposite angles share a row.
    o[kCandXFraction] = (uint8_t(a + 7) / 16) % 8;
    const int8_t* m = kTurretMuzzles[o[kCandXFraction]];
    // The first offset goes in the high byte. The casts to uint8_t keep a negative second offset
    // from spreading its sign bits over the first: -14 and -12 pack as 0xF2F4.
    kauri_enemy_fire_offset(uint16_t(uint8_t(m[0]) << 8 | uint8_t(m[1])));
  }
  const uint8_t* t = kTurret[o[kCandXFraction] & 7];
  kauri_put_sprite(uint16_t(t[1] << 8 | t[0]));
}

namespace {

constexpr uint8_t kRiflemanAim[2][8] = {{0x97, 0x97, 0x97, 0x97, 0x82, 0x9F, 0x9F, 0x9F},
                                        {0xFE, 0xFE, 0xFE, 0xFE, 0x8A, 0xFD, 0xFD, 0xFD}};
constexpr uint8_t kRiflemanPhases[2][5] = {{0x80, 0x81, 0x82, 0x81, 0x80}, {0x88, 0x89, 0x8A, 0x89, 0x88}};
constexpr uint8_t kRiflemanAttributes[2] = {0x10, 0};
constexpr uint8_t kPostRight[4] = {0x41, 0x42, 0x4A, 0x42};
constexpr int8_t kPostMuzzles[2][2] = {{6, -6}, {11, 0}};
constexpr uint8_t kShotTiles[4] = {0xBC, 0xBB, 0xB9, 0xB8};  // by +21 from 1 up to 4

uint8_t Frame() { return arcade_byte(kram::kFrameCounter); }

}  // namespace

// The phase in kSub moves on when the timer runs out: 0 down, 1 rising, 2 up and able to fire, 3
// and 4 ducking, then 0 again. The enemy count goes up before the tests, so he is still counted in
// the frame that frees him.
void kauri_rifleman_step() {
  const KauriObject o = kauri_current();
  ++arcade_byte(ksoldier::kEnemyCount);
  if (arcade_byte(ktyped::kBlastReport) != 0) kauri_blast_hits(0x1021, 0x1021);
  if (arcade_byte(kscroll::kScrolled) != 0) --o[kY];
  if (o[kY] == 0) {
    Free(o);
    return;
  }
  if (--o[kTimer] != 0) {
    // His slot gives him one frame in 16 to fire, so a stay of 64 brings three or four chances.
    // The shot itself needs an angle from 160 to 223.
    if (o[kSub] == 2 && (Frame() & 15) == (o[kSlot] & 15)) {
      const uint8_t a = kauri_aim_at_player().angle;
      if (uint8_t(a - 160) < 64) {
        o[kFacing] = a;
        kauri_enemy_fire();
      }
    }
  } else {
    if (arcade_byte(kplayer::kY) >= o[kY]) {
      Free(o);
      return;
    }
    ++o[kSub];
    const uint8_t r = kauri_random();
    if (o[kSub] == 2) {
      // Wider than the firing window: 144 to 239 keeps him up. At angle 150 he stays up without
      // firing; at 100 he drops back to phase 0 for 32 to 94 frames.
      if (uint8_t(kauri_aim_at_player().angle - 144) < 96) {
        o[kTimer] = 64;
      } else {
        o[kSub] = 0;
        o[kTimer] = uint8_t((r & 31) * 2 + 32);
      }
    } else if (o[kSub] == 5) {
      o[kTimer] = uint8_t((r & 63) + 32);
      o[kSub] = 0;
    } else {
      o[kTimer] = uint8_t((r & 7) + 7);
    }
  }
  const uint32_t look = o[23] & 1;
  // The facing is stored when he fires, so between shots the picture keeps the last shot's
  // direction.
  const uint8_t tile = o[kSub] == 2 ? kRiflemanAim[look][(uint8_t(o[kFacing] + 7) / 16) % 8]
                                    : kRiflemanPhases[look][o[kSub] < 5 ? o[kSub] : 4];
  kauri_put_sprite(uint16_t(kRiflemanAttributes[look] << 8 | tile));
}

// Phase 0 waits for the player; phases 1, 2 and 3 last two frames each. Shots leave on entering 1
// and 3, from different muzzles and four frames apart. kSub is not reset: it is read through a
// mask of 3, which its wrap from 255 to 0 does not disturb.
void kauri_gun_post_step() {
  const KauriObject o = kauri_current();
  kauri_drift_with_scroll();
  if (o[kY] == 0) {
    o[kState] = kFree;
    kauri_sprite_hide(kauri_spr);
    kauri_sprite_hide(kauri_spr + 4);
    return;
  }
  bool on = false;
  if ((o[kSub] & 3) != 0) {
    if (--o[kTimer] == 0) {
      ++o[kSub];
      on = true;
    }
  } else {
    const uint8_t b = uint8_t(kauri_aim_at_player().angle + 6);
    if (uint8_t(b - 216) < 32) {
      o[kFacing] = b;
      ++o[kSub];
      on = true;
    }
  }
  if (on) {
    o[kTimer] = 2;
    if ((o[kSub] & 1) != 0) {
      const int8_t* m = kPostMuzzles[(o[kSub] & 3) == 1 ? 0 : 1];
      kauri_enemy_fire_offset(uint16_t(uint8_t(m[0]) << 8 | uint8_t(m[1])));
    }
  }
  const uint8_t x = o[kX], y = o[kY];
  kauri_sprite_write(kauri_spr, 0x40, 0x40, uint8_t(x - 16), y);
  kauri_sprite_write(kauri_spr + 4, kPostRight[o[kSub] & 3], 0x40, x, y);
}

// Three stages by kSub: a picture that drifts with the scroll, one that moves for 47 drawn frames,
// then a burst whose four tiles follow the timer from 4 to 1. The frame that changes stage draws
// nothing.
void kauri_shot_picture_step() {
  const KauriObject o = kauri_current();
  if (--o[kTimer] != 0) {
    switch (o[kSub] & 3) {
      case 0:
        kauri_drift_with_scroll();
        kauri_put_sprite(0xBE);
        break;
      case 1:
        kauri_move_with_scroll();
        kauri_put_sprite(0xB5);
        break;
      default:
        kauri_drift_with_scroll();
        kauri_put_sprite(kShotTiles[o[kTimer] >= 1 && o[kTimer] <= 4 ? o[kTimer] - 1 : 3]);
        break;
    }
    return;
  }
  const uint8_t a = o[kSub]++;
  if (a % 4 == 2) {
    kauri_remove_typed();
  } else {
    o[kTimer] = a % 4 == 0 ? 48 : 5;
  }
}

namespace {

// The gunner on a tower, by its side (+23) and body direction (+8): the
// upper sprite {tile, attribute}, the lower's offset and sprite, the muzzle.
constexpr uint8_t kGunnerUpper[2][9] = {{0x4F, 0x4F, 0x53, 0x5B, 0x5B, 0x5B, 0x5B, 0x5B, 0x5B},
                                        {0x4F, 0x4F, 0x53, 0x5B, 0x5B, 0x5B, 0x53, 0x4F, 0x4F}};
constexpr int8_t kGunnerLowerX[2][9] = {{-6, -6, -6, -4, -4, -4, -4, -4, -4}, {-6, -6, -6, -4, -4, -4, -6, -6, -6}};
constexpr uint8_t kGunnerLower[2][9] = {{0x76, 0x76, 0x75, 0x7D, 0x7D, 0x7D, 0x7D, 0x7D, 0x7D},
                                        {0x76, 0x76, 0x75, 0x7D, 0x7D, 0x7D, 0x75, 0x76, 0x76}};
constexpr uint8_t kGunnerLowerAttributes[2] = {0x80, 0x88};
// Side 0 fires at k 0-4, side 1 at k 4-7 (k 7, which its table does not
// give, as k 6).
constexpr int8_t kGunnerMuzzles[2][8][2] = {
    {{-16, -10}, {-16, -10}, {-12, -13}, {-8, -14}, {-8, -14}, {0, 0}, {0, 0}, {0, 0}},
    {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {8, -14}, {12, -13}, {16, -10}, {16, -10}}};
constexpr uint8_t kTowers[2][16] = {
    {7, 0x90, 0xF0, 0x4E, 0xF1, 0x4C, 0x01, 0x4D, 0xF2, 0x44, 0x02, 0x45, 0x03, 0x46, 0x13, 0x47},
    {7, 0x98, 0x10, 0x4E, 0x11, 0x4C, 0x01, 0x4D, 0x12, 0x44, 0x02, 0x45, 0x03, 0x46, 0xF3, 0x47}};

void HideTwo() {
  kauri_sprite_hide(kauri_spr);
  kauri_sprite_hide(kauri_spr + 4);
  kauri_spr += 8;
}

}  // namespace

void kauri_gunner_step() {
  const KauriObject o = kauri_current();
  ++arcade_byte(ksoldier::kEnemyCount);
  if (kauri_scroll_or_remove()) return;
  const uint32_t side = o[23] & 1;
  const KauriCurrentKeeper keep;
  if (o[kXFraction] != 0) {
    HideTwo();
  } else if ((Frame() & 7) == 0) {
    const uint8_t a = kauri_aim_at_player().angle;
    if (a >= 128) {
      o[kFacing] = a;
      // Angle 192 gives (200 / 16) % 8 = 4, the one direction both sides can fire in. When the
      // side cannot fire, the old direction stays in the record and is the one drawn.
      const uint8_t k = (uint8_t(a + 8) / 16) % 8;
      if ((side == 0 && k < 5) || (side == 1 && k > 3)) {
        o[kCandXFraction] = k;
        const int8_t* m = kGunnerMuzzles[side][k];
        kauri_enemy_fire_offset(uint16_t(uint8_t(m[0]) << 8 | uint8_t(m[1])));
      }
    }
  }
  if (o[kXFraction] != 0) {
    HideTwo();
  } else {
    // A direction its side's table does not hold (a slot's earlier
    // occupant's) shows as the table's last.
    const uint32_t k = o[kCandXFraction] < 9 ? o[kCandXFraction] : 8;
    kauri_sprite_write(kauri_spr, kGunnerUpper[side][k], 0x90, o[kX], o[kY]);
    kauri_spr += 4;
    kauri_sprite_write(kauri_spr, kGunnerLower[side][k], kGunnerLowerAttributes[side],
                       uint8_t(o[kX] + kGunnerLowerX[side][k]), uint8_t(o[kY] - 6));
    kauri_spr += 4;
  }
  kauri_put_pattern(kTowers[side]);
}
