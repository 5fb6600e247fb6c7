/*
 * Runs the player's single grenade from button press to blast, the explosion's picture, and the
 * grenades thrown by enemies. Each step ages the explosion first and then treats the grenade by
 * its state: free looks for a throw, active flies, anything else detonates. A detonation marks
 * soldiers and targets as struck and leaves its point in kBlastX and kBlastY for kauri_blast_hits.
 * Enemy grenades share only kauri_explosion, so they test the player but strike no soldiers or
 * targets.
 */
#include "titles/kauri/players/grenades.h"

#include "shell/title/title_settings.h"
#include "titles/kauri/core/ram_map.h"
#include "titles/kauri/objects/motion.h"
#include "titles/kauri/objects/records.h"
#include "titles/kauri/objects/scroll.h"
#include "titles/kauri/players/player.h"
#include "titles/kauri/port/helpers.h"
#include "titles/kauri/port/sound.h"

const uint8_t kBlastBonus[8] = {2, 3, 4, 5, 7, 8, 10, 12};

namespace {

using namespace kobj;

constexpr uint32_t kBlastReport = 0xE09C, kBlastX = 0xE09D, kBlastY = 0xE09E, kKills = 0xE047, kTimer80 = 0xE080;
constexpr uint32_t kStock = 0xEDA8;
// The flight's climb after the fixed pixel, by (+21 / 8) mod 8 (entries 6
// and 7 are never reached from 48 frames), and the grenade's tiles.
constexpr uint16_t kFlight[8] = {160, 192, 224, 288, 320, 352, 1295, 2314};
constexpr uint8_t kGrenadeTiles[8] = {180, 179, 178, 178, 179, 180, 180, 180};
constexpr uint8_t kBlastTiles[4] = {128, 130, 144, 146};
// An enemy grenade's picture in the hand by +25.
constexpr uint8_t kThrownPictures[3][2] = {{191, 8}, {174, 0}, {191, 0}};

KauriObject Grenade() { return KauriObject{klist::kGrenade}; }

void BlastTiles() {
  // The timer runs down, so the table is read backwards after the first picture: 16 gives tile
  // 128, 15 to 12 give 146, 11 to 8 give 144, then 130, and 128 again for the last three.
  const uint8_t t = kBlastTiles[(arcade_byte(kTimer80) / 4) % 4];
  const uint8_t tiles[4] = {t, uint8_t(t + 1), uint8_t(t + 8), uint8_t(t + 9)};
  for (uint32_t k = 0; k < 4; ++k) {
    arcade_byte(klist::kExplosionSprites + 4 * k) = tiles[k];
    arcade_byte(klist::kExplosionSprites + 4 * k + 1) = 112;
  }
}

// Moves one pixel plus kFlight / 256 a frame, slowing from 2.375 to 1.625 pixels. Of the 48 frames
// 47 move, which makes about 94 pixels on a still background; each frame with scrolling takes one
// pixel off. x is never changed, so the flight is straight up.
void Flight() {
  const KauriObject g = Grenade();
  if (--g[kTimer] == 0) {
    kauri_grenade_detonate();
    return;
  }
  ++g[kY];
  if (arcade_byte(kscroll::kScrolled) != 0) {
    --g[kY];
    --g[kCandX];
  }
  // Leaving the screen frees the grenade without an explosion.
  if (g[kY] > 248 || g[kX] > 248) {
    arcade_byte(kBlastReport) = 0;
    g[kState] = kFree;
    kauri_sprite_hide(klist::kGrenadeSprite);
    return;
  }
  const uint32_t index = (g[kTimer] / 8) % 8;
  g.SetWord(kY, uint16_t(g.Word(kY) + kFlight[index]));
  kauri_sprite_write(klist::kGrenadeSprite, kGrenadeTiles[index], 16, g[kX], g[kY]);
}

void Burst() {
  const KauriObject o = kauri_current();
  o[kState] = kFree;
  kauri_sprite_hide(kauri_spr);
  kauri_explosion(o[kX], o[kY]);
}

}  // namespace

void kauri_grenade_step() {
  kauri_explosion_step();
  kauri_cur = klist::kGrenade;
  kauri_spr = klist::kGrenadeSprite;
  const uint8_t state = Grenade()[kState];
  if (state == kFree) {
    kauri_grenade_throw_check();
  } else if (state == kActive) {
    Flight();
  } else {
    kauri_grenade_detonate();
  }
}

void kauri_grenade_throw_check() {
  // kBlastReport is cleared on each step, so a blast is reported only until the next one.
  arcade_byte(kBlastReport) = 0;
  if (arcade_byte(kplayer::kState) != kActive) return;
  const uint32_t history = (arcade_byte(kram::kCurrentPlayer) & 1) != 0 ? kram::kHistory2 + 5 : kram::kHistory1 + 5;
  // The low three bits have to read exactly 001; 011 or 111 starts no further throw.
  if ((arcade_byte(history) & 7) != 1) return;
  if (arcade_byte(kplayer::kThrow) != 0 || arcade_byte(kplayer::kExit) != 0) return;
  if (arcade_byte(kStock) == 0) return;
  // The stock is BCD, so 0x10 less one has to become 0x09. With the setting on, the stock isn't
  // used up, but it must still be nonzero to pass the test above.
  if (!IsUnlockableOn(7)) arcade_byte(kStock) = uint8_t(bcd_sub(arcade_byte(kStock), 1));
  kauri_post_command(0x0B00);
  arcade_byte(kplayer::kThrow) = 8;
  kauri_throw_direction = arcade_byte(kplayer::kFacing);
  kauri_vibrate(arcade_byte(kram::kCurrentPlayer) & 1, 0, 1);
}

void kauri_grenade_launch() {
  const KauriObject g = Grenade();
  g[kState] = kActive;
  g[kTimer] = 48;
  g[kX] = arcade_byte(kplayer::kX);
  g[kY] = arcade_byte(kplayer::kY);
  kauri_sound(6);
  // kauri_grenade_step leaves both pointers on the grenade, and the player's code carries on after
  // this call.
  kauri_cur = kplayer::kRecord;
  kauri_spr = kplayer::kSprites;
}

void kauri_grenade_detonate() {
  const KauriObject g = Grenade();
  // Freed before the range check, so a grenade outside y 9 to 247 disappears with no blast and no
  // bonus.
  g[kState] = kFree;
  kauri_sprite_hide(klist::kGrenadeSprite);
  const uint8_t x = g[kX], y = g[kY];
  if (y > 247 || y < 9) return;
  kauri_explosion(x, y);
  arcade_byte(kBlastReport) = arcade_byte(kBlastX) = x;
  arcade_byte(kBlastY) = y;
  arcade_byte(kKills) = 0;
  for (uint32_t k = 0; k < klist::kSoldierCount; ++k) {
    const KauriObject s{klist::kSoldiers + klist::kRecordBytes * k};
    if (s[kState] != kActive) continue;
    // Adding an offset before an unsigned compare tests both sides at once: soldiers count from 24
    // left to 24 right of the blast, and from 40 below to 23 above it.
    if (uint8_t(s[kX] - x + 24) <= 48 && uint8_t(s[kY] - y + 40) < 64) {
      s[kState] = kStruck;
      ++arcade_byte(kKills);
    }
  }
  for (uint32_t k = 0; k < klist::kTargetsBlasted; ++k) {
    const KauriObject t{klist::kTargets + klist::kTargetBytes * k};
    // Only shape 0, the kind drawn with four sprites, can be destroyed. The blast has to lie 0 to
    // 14 right of the target's x and between 19 below and 5 above its y.
    if (t[ktarget::kState] != kActive || t[ktarget::kShape] != 0) continue;
    if (uint8_t(x - t[ktarget::kX]) < 15 && uint8_t(y - t[ktarget::kY] + 19) < 25) {
      t[ktarget::kState] = kStruck;
      ++arcade_byte(kKills);
    }
  }
  const uint8_t kills = arcade_byte(kKills);
  if (kills != 0) {
    // Three kills pick entry 2, so 4 is posted, or 26 with the setting on; twelve kills count as
    // eight and give 12. kauri_step_targets posts each target's own points separately.
    const uint8_t bonus = kBlastBonus[(kills > 8 ? 8 : kills) - 1];
    kauri_post_command(uint16_t(0x0500 | uint8_t(bonus + (IsUnlockableOn(0) ? 22 : 0))));
  }
}

void kauri_explosion(uint8_t x, uint8_t y) {
  if (y > 247 || y < 9) return;
  // There is one set of explosion sprites, so a new explosion restarts the timer and moves the
  // picture away from an earlier one.
  arcade_byte(kTimer80) = 16;
  const uint8_t xs[4] = {uint8_t(x - 8), uint8_t(x + 8), uint8_t(x - 8), uint8_t(x + 8)};
  const uint8_t ys[4] = {uint8_t(y + 8), uint8_t(y + 8), uint8_t(y - 8), uint8_t(y - 8)};
  for (uint32_t k = 0; k < 4; ++k) {
    arcade_byte(klist::kExplosionSprites + 4 * k + 2) = xs[k];
    arcade_byte(klist::kExplosionSprites + 4 * k + 3) = ys[k];
  }
  BlastTiles();
  // The player is caught within 16 pixels either way on both axes.
  if (arcade_byte(kplayer::kState) == kActive && uint8_t(arcade_byte(kplayer::kX) - x + 16) < 33 &&
      uint8_t(arcade_byte(kplayer::kY) - y + 16) < 33) {
    if (kauri_contact_enabled != 1) return;
    arcade_byte(kplayer::kState) = kStruck;
  }
  kauri_sound(7);
}

void kauri_explosion_step() {
  arcade_byte(kBlastReport) = 0;
  if (arcade_byte(kTimer80) == 0) return;
  if (--arcade_byte(kTimer80) == 0) {
    for (uint32_t k = 0; k < 4; ++k) kauri_sprite_hide(klist::kExplosionSprites + 4 * k);
    return;
  }
  BlastTiles();
  if (arcade_byte(kscroll::kScrolled) == 0) return;
  for (uint32_t k = 0; k < 4; ++k) {
    const uint32_t at = klist::kExplosionSprites + 4 * k;
    if (--arcade_byte(at + 3) == 255) arcade_byte(at + 1) |= 1;
  }
}

// A box of 0x1020 adds 16 and allows 32, so the blast may lie from 16 left to 15 right of the
// object. kBlastReport isn't checked here and the coordinates outlast it, so the caller has to
// know that a blast is current.
bool kauri_blast_hits(uint16_t box_x, uint16_t box_y) {
  const KauriObject o = kauri_current();
  if (uint8_t(arcade_byte(kBlastX) + (box_x >> 8) - o[kX]) < (box_x & 0xFF) &&
      uint8_t(arcade_byte(kBlastY) + (box_y >> 8) - o[kY]) < (box_y & 0xFF)) {
    o[kState] = kStruck;
    return true;
  }
  return false;
}

void kauri_enemy_grenade_step() {
  const KauriObject o = kauri_current();
  if (o[kState] != kActive) {
    Burst();
    return;
  }
  // While kSub is 0 the grenade is still held and kTimer counts; afterwards kLife counts the
  // flight and its end is the burst.
  if (o[kSub] == 0) {
    if (--o[kTimer] == 0) {
      kauri_put_sprite((o[25] & 1) != 0 ? 175 : 165);
      o[kSub] = 1;
    } else {
      // Values above 2 share the last picture, which keeps the index inside the table.
      const uint8_t* p = kThrownPictures[o[25] < 3 ? o[25] : 2];
      kauri_sprite_write(kauri_spr, p[0], p[1], o[kX], uint8_t(o[kY] - arcade_byte(kscroll::kScrolled)));
    }
    return;
  }
  if (--o[kLife] == 0) {
    Burst();
    return;
  }
  kauri_move_with_scroll();
  // Past the edges it is freed without a burst, unlike when its life runs out.
  if (o[kX] < 16 || o[kX] > 248 || o[kY] < 8 || o[kY] > 248) {
    o[kState] = kFree;
    o[kX] = 0;
    kauri_sprite_hide(kauri_spr);
  }
}
