// The soldier step: behaviours by kind, the fire timing, the move against
// scenery and ground targets, the walking figure and the death.
#include "titles/kauri/enemies/soldiers.h"

#include "titles/kauri/core/ram_map.h"
#include "titles/kauri/data/enemy_data.h"
#include "titles/kauri/enemies/typed.h"
#include "titles/kauri/enemies/waves.h"
#include "titles/kauri/objects/motion.h"
#include "titles/kauri/objects/records.h"
#include "titles/kauri/objects/scroll.h"
#include "titles/kauri/objects/targets.h"
#include "titles/kauri/players/shots.h"
#include "titles/kauri/port/sound.h"

// Steps the eight soldier slots once a frame. The loop points kauri_cur and kauri_spr at a busy
// slot, and the routines below work on that current record without taking it as an argument. A
// living soldier passes a border check, then its behaviour proposes a candidate position, the
// collision step accepts or refuses it, and the figure is drawn. A refusal is kept in kBlocking
// and acted on in the next frame, when the soldier turns away instead of following its kind. A
// struck soldier runs a countdown in its state byte until the slot is freed.
const uint8_t kSoldierPoints[16] = {3, 3, 5, 2, 3, 4, 3, 5, 5, 5, 10, 2, 2, 2, 2, 2};

namespace {

using namespace kobj;
using namespace ksoldier;

// New heading after a block, indexed by the old heading rounded to the nearest sixteenth of a
// turn: 192 gives (192 + 8) / 16 = 12 and so becomes 32.
constexpr uint8_t kTurnAway[16] = {160, 80, 96, 208, 224, 176, 240, 192, 16, 112, 64, 48, 32, 128, 144, 176};
constexpr uint8_t kColours[12] = {0, 0, 16, 0, 16, 0, 16, 32, 48, 0, 0, 0};
// The runner's pictures by (frame / 4) mod 4, by the side it runs from.
constexpr uint8_t kRunnerOdd[4][4] = {{1, 5, 13, 14}, {0, 54, 62, 0}, {0, 55, 63, 0}, {0, 54, 62, 0}};
constexpr uint8_t kRunnerEven[4][4] = {{1, 5, 14, 13}, {0, 54, 62, 0}, {0, 55, 63, 0}, {0, 54, 62, 0}};
constexpr uint8_t kRunnerDeath[8] = {3, 96, 0, 85, 16, 87, 0, 255};

uint8_t Frame() { return arcade_byte(kram::kFrameCounter); }
uint8_t Colour(uint8_t kind) { return kauri_soldier_colour(kind); }
uint8_t Mirror(uint8_t facing) {
  // Facings 73 to 184 land in sectors 5 to 11 and get attribute bit 8: 128 gives 135 / 16 = 8,
  // while 192 gives 12 and stays unmirrored. The colours are multiples of 16, so adding this bit
  // cannot disturb them.
  const uint32_t i = (uint8_t(facing + 7) / 16) % 16;
  return i >= 5 && i <= 11 ? 8 : 0;
}

void Accept(const KauriObject& o) {
  // Clearing the history here means only blocks in unbroken succession add up to a removal.
  o[kBlocking] = 0;
  o[kX] = o[kCandX];
  o[kXFraction] = o[kCandXFraction];
  o[kY] = o[kCandY];
  o[kYFraction] = o[kCandYFraction];
}

void OneSprite(uint8_t tile, uint8_t attribute) { kauri_put_sprite(uint16_t(attribute << 8 | tile)); }

// Kinds 2 and 7: stepping out of a doorway towards the middle, then walking.
void Enterer() {
  const KauriObject o = kauri_current();
  if (o[kTimer] != 0) {
    --o[kTimer];
    // The bit tells kauri_soldier_figure to leave this frame's sprite alone; otherwise the walking
    // figure would be drawn over it.
    o[kDrawn] |= kDrawnBit;
    kauri_follow_scroll();
    // One pixel every fourth frame, 255 acting as minus one in a byte. The candidate moves as
    // well, because Accept copies it over the position later in the frame and would undo the step.
    if ((Frame() & 3) == 0) {
      const uint8_t step = o[kX] >= 128 ? uint8_t(255) : uint8_t(1);
      o[kX] = uint8_t(o[kX] + step);
      o[kCandX] = uint8_t(o[kCandX] + step);
    }
    OneSprite(o[kTimer] > 6 ? 164 : 171, Colour(o[kKind]));
    return;
  }
  kauri_soldier_maybe_fire();
  kauri_candidate_step();
}

// Kind 3: a new heading when the timer runs out, 32 at most.
void Wanderer() {
  const KauriObject o = kauri_current();
  if (o[kTimer] == 0 && o[kAction] < 32) {
    // The old count decides: headings 0, 4, 8 and so on come from the slot's phase and the frame
    // counter, the three between them are aimed at the player with some scatter.
    const uint8_t count = o[kAction]++;
    if (count % 4 == 0) {
      o[kDirection] = uint8_t((o[kPhase] & 7) * 8 + Frame());
      o[kTimer] = o[kDirection] & 127;
    } else {
      // n is 0 to 63 and serves twice, as the length of the leg and as an offset of -32 to +31
      // from the aimed angle.
      const uint8_t n = uint8_t(kauri_random() + 1) & 63;
      o[kTimer] = n;
      o[kDirection] = uint8_t(kauri_aim_at_player().angle + n - 32);
      o[kSpeed] = 0;
    }
    kauri_set_velocity();
  }
  --o[kTimer];
  kauri_soldier_maybe_fire();
  kauri_candidate_step();
}

void Idler() {
  const KauriObject o = kauri_current();
  if (o[kTimer] == 0) {
    kauri_idle_picture_step();
    return;
  }
  kauri_soldier_maybe_fire();
  // Up to eight times, the end of a leg aims afresh at the player. The new leg lasts 32 to 63
  // frames: angle 200 gives 50 & 31 = 18, so 50 frames.
  if (--o[kTimer] == 0 && o[kAction] < 8) {
    ++o[kAction];
    const uint8_t a = kauri_aim_at_player().angle;
    o[kDirection] = o[kFacing] = a;
    o[kTimer] = uint8_t(((a / 4) & 31) + 32);
    kauri_set_velocity();
  }
  kauri_candidate_step();
}

void Runner() {
  const KauriObject o = kauri_current();
  kauri_candidate_step();
  o[kDrawn] |= kDrawnBit;
  // Each picture stays for four frames; frame 22 gives 22 / 4 = 5, so picture 1.
  const uint32_t i = (Frame() / 4) % 4;
  const bool odd = (o[kSide] & 1) != 0;
  const uint8_t* picture = odd ? kRunnerOdd[i] : kRunnerEven[i];
  o[kLayout] = picture[0] & 3;
  kauri_draw_figure(picture, odd ? 112 : 120);
}

void Behaviour() {
  const KauriObject o = kauri_current();
  // Every block leaves bit 0 set, so the kind's own behaviour is suspended until a move is
  // accepted. The byte runs 1, 3, 7 up to 255, which means eight blocks in a row, and the soldier
  // is then given up.
  if ((o[kBlocking] & 1) != 0) {
    if (o[kBlocking] == 255) {
      kauri_remove_soldier();
      return;
    }
    o[kDirection] = o[kFacing] = kTurnAway[(uint8_t(o[kDirection] + 8) / 16) % 16];
    kauri_set_velocity();
    kauri_candidate_step();
    return;
  }
  switch (o[kKind]) {
    case 0:
    case 1:
    case 8: kauri_soldier_scripted(); break;
    case 2:
    case 7: Enterer(); break;
    case 3: Wanderer(); break;
    case 4: kauri_soldier_lobber(); break;
    case 5: kauri_soldier_grenadier(); break;
    case 6: Idler(); break;
    case 9: kauri_soldier_kind9(); break;
    case 10: Runner(); break;
    default: break;  // the spawners set no other kind
  }
}

}  // namespace

uint8_t kauri_soldier_colour(uint8_t kind) { return kColours[kind < 12 ? kind : 11]; }

void kauri_step_soldiers() {
  // Dying soldiers count too. The truck and carrier steps add themselves to this same byte.
  arcade_byte(kEnemyCount) = 0;
  for (uint32_t k = 0; k < klist::kSoldierCount; ++k) {
    kauri_cur = klist::kSoldiers + klist::kRecordBytes * k;
    kauri_spr = klist::kSoldierSprites + klist::kSoldierSpriteStride * k;
    const uint8_t state = arcade_byte(kauri_cur);
    if (state == kFree) continue;
    ++arcade_byte(kEnemyCount);
    if (state == kActive) {
      kauri_soldier_alive();
    } else {
      kauri_soldier_dying();
    }
  }
}

void kauri_soldier_alive() {
  const KauriObject o = kauri_current();
  // The sum wraps, so the test catches x from 244 to 251: 246 + 12 becomes 2 and removes the
  // soldier, 252 + 12 becomes 8 and does not.
  if (uint8_t(o[kX] + 12) < 8 || o[kY] < 3 || o[kY] > 253) {
    kauri_remove_soldier();
    return;
  }
  o[kDrawn] &= uint8_t(~kDrawnBit);
  Behaviour();
  // The behaviour may have freed the slot; going on would move and draw a soldier that no longer
  // exists.
  if (o[kState] == kFree) return;
  kauri_soldier_figure(kauri_soldier_collide());
}

uint8_t kauri_soldier_maybe_fire() {
  const KauriObject o = kauri_current();
  // One chance in sixteen frames for each slot, the phase deciding which frame, so slots with
  // different phases do not fire together.
  if ((Frame() & 15) == (o[kPhase] & 15)) return kauri_enemy_fire();
  return Frame() & 15;
}

uint8_t kauri_soldier_collide() {
  const KauriObject o = kauri_current();
  const uint8_t kind = o[kKind];
  if ((kind & 15) == 0) {
    Accept(o);
    return 0;
  }
  if ((kind & 0x80) != 0) return kind & 15;
  // Moves are accepted untested while this counts down. The old count goes back as the collision
  // result, so values with bit 0x20, such as 40, also hold the walking animation still.
  if (o[kUntested] != 0) {
    const uint8_t old = o[kUntested]--;
    Accept(o);
    return old;
  }
  uint8_t result = 0;
  if (kauri_target_blocks()) {
    result = 1;
  } else {
    result = kauri_ground_test(o[kCandX], o[kCandY]).bit;
  }
  if (result == 0) {
    Accept(o);
  } else {
    o[kBlocking] = uint8_t(o[kBlocking] * 2 + 1);
  }
  return result;
}

void kauri_soldier_figure(uint8_t collision) {
  const KauriObject o = kauri_current();
  if ((o[kDrawn] & kDrawnBit) != 0) return;
  // The legs advance every fourth frame, and not while the map reports bit 0x20. Counter values 0,
  // 1, 2, 3 show pictures 0, 1, 2, 1, so the middle one serves both ways.
  if ((collision & 0x20) == 0 && (o[kPhase] & 3) == (Frame() & 3)) ++o[kAnimation];
  uint32_t frame = o[kAnimation] & 3;
  if (frame == 3) frame = 1;
  const uint8_t* entry = kauri::kSoldierWalk[(uint8_t(o[kFacing] + 8) / 16) % 16][frame];
  o[kLayout] = entry[0] & 3;
  kauri_draw_figure(entry, uint8_t(Colour(o[kKind]) + Mirror(o[kFacing])));
}

void kauri_idle_picture_step() {
  const KauriObject o = kauri_current();
  if (--o[kTimer] != 0) {
    o[kDrawn] |= kDrawnBit;
    kauri_follow_scroll();
    OneSprite(111, uint8_t(Colour(o[kKind]) | ((o[kFlag] & 1) != 0 ? 8 : 0)));
    return;
  }
  // The idle spell ends with a walk at heading 192 for 16 frames; kauri_set_velocity must follow
  // the new direction.
  o[kDirection] = o[kFacing] = 192;
  o[kAction] = 1;
  o[kTimer] = 16;
  o[kFlag] = 0;
  kauri_set_velocity();
}

void kauri_soldier_dying() {
  const KauriObject o = kauri_current();
  kauri_follow_scroll();
  const uint8_t state = o[kState];
  // A fresh hit arrives as 63. Dropping to 32 at once makes the sound and the points happen a
  // single time, and the following frames only count down.
  if (state > 62) {
    o[kState] = 32;
    kauri_sound(20);
    kauri_post_points(kSoldierPoints[o[kKind] & 15]);
    if (o[kKind] == 10) {
      o[kXFraction] = 0;
      const KauriCurrentKeeper keep;
      kauri_put_pattern(kRunnerDeath);
    }
    return;
  }
  o[kState] = uint8_t(state - 1);
  if (o[kState] == 0) {
    kauri_remove_soldier();
    return;
  }
  if (o[kKind] == 10) return;
  // Odd states draw a figure, even ones a single sprite with the other two hidden. Bit 3 swaps the
  // middle tiles and the mirror together: state 13 uses 112, 113 with attribute 0, state 5 uses
  // 113, 112 with 8.
  if ((state & 1) != 0) {
    const bool lit = (state & 8) != 0;
    const uint8_t tiles[4] = {2, uint8_t(lit ? 112 : 113), uint8_t(lit ? 113 : 112), 120};
    o[kLayout] = 2;
    kauri_draw_figure(tiles, lit ? 0 : 8);
  } else {
    kauri_sprite_write(kauri_spr, 121, 0, o[kX], uint8_t(o[kY] + 8));
    kauri_sprite_hide(kauri_spr + 4);
    kauri_sprite_hide(kauri_spr + 8);
  }
}
