// The large enemies: their spawner, paths and points, animation, hits and
// explosion; beating the boss's second form clears the game.
#include "shell/menus/play_stats.h"
#include "titles/juniper/data/rom_layout.h"
#include "titles/juniper/enemies/enemies.h"
#include "titles/juniper/enemies/large_and_group.h"
#include "titles/juniper/objects/motion.h"
#include "titles/juniper/port/port_frame.h"
#include "titles/juniper/port/sound.h"
#include "titles/juniper/system/access.h"
#include "titles/juniper/system/ram_map.h"
#include "titles/juniper/system/services.h"

using namespace jz;
using namespace jram;

namespace {

constexpr uint8_t kBossKind = 3, kSecondForm = 4;
constexpr uint8_t kHitsToBeat = 6;
// States of +0: 0 is free, 0xFF active, values below this one an explosion running, and the rest a
// hit waiting to be handled.
constexpr uint8_t kMarked = 0x6F;
constexpr uint8_t kAttribute = 0x40, kDamaged = 0x49, kBossAttribute = 0x46;
constexpr uint8_t kPointPause = 60, kPointFrames = 64;
constexpr uint8_t kValueCode = 0x36, kBossValue = 0x2E, kBossValueNoBomb = 0xC6, kHiddenCode = 0xFF;
constexpr uint8_t kBeatenIndex = 8, kBossIndex = 18, kBossIndexNoBomb = 19;

void LargeSlot(int i) {
  z80.ix = uint16_t(kLargeEnemies + kObjectBytes * i);
  z80.iy = uint16_t(kLargeSprites + 8 * i);
}

uint8_t Kind() { return Ix(5); }
bool PointToPoint() { return Kind() == kBossKind || Kind() == kSecondForm; }

void Attributes(uint8_t first, uint8_t second) {
  SetIy(1, first);
  SetIy(5, second);
}

// The codes go in pairs: the first sprite's is 8 above the second's.
void Codes(uint8_t second) {
  SetIy(4, second);
  SetIy(0, uint8_t(second + 8));
}

uint8_t Frame() { return Rd(kFrameCounter); }

// The velocity that brings the first sprite to (p, q) in 64 frames: the
// difference as a signed 9-bit value, four times over in 8.8.
void TowardsPoint(uint8_t p, uint8_t q) {
  // 64 frames at four times the distance in 1/256 steps add up to the distance itself, so the
  // factor 4 and kPointFrames must change together. From 100 to 60 gives -160 (0xFF60), and 64 *
  // -160 is -40 * 256.
  auto velocity = [](uint8_t to, uint8_t from) { return uint16_t((int(to) - int(from)) * 4); };
  const uint16_t vp = velocity(p, Iy(2)), vq = velocity(q, Iy(3));
  SetIx(6, uint8_t(vp >> 8));
  SetIx(7, uint8_t(vp));
  SetIx(8, uint8_t(vq >> 8));
  SetIx(9, uint8_t(vq));
}

void Beaten() {
  const uint8_t kind = Kind();
  // The first boss form does not explode: it becomes kind 4, active again with no hits. Its step
  // +12 and countdown +13 are left alone, so it goes on along the same points.
  if (kind == kBossKind) {
    SetIx(5, kSecondForm);
    SetIx(0, 0xFF);
    SetIx(2, 0);
    return;
  }
  SetIx(0, 1);
  SetIx(1, 0);
  // +2 counted the hits until now and becomes the frame countdown of the explosion. Left at 6 it
  // would hold back the first explosion step.
  SetIx(2, 0);
  if (kind != kSecondForm) {
    juniper_post_points(kBeatenIndex);
    juniper_sound_explosion();
    juniper_vibrate_shake();
    return;
  }
  // The launch count picks the award here and the value shown in ExplosionStep; the two choices
  // have to agree.
  juniper_post_points(Rd(kLaunches) == 0 ? kBossIndexNoBomb : kBossIndex);
  juniper_sound_explosion();
  Wr(kLives, uint8_t(Rd(kLives) + 1));
  Post(9, 0);
  MarkGameCleared();
  juniper_cleared_flag = 1;
  juniper_vibrate_hit();
}

// A frame of the explosion's steps; at the value step the first sprite
// goes and the second shows the value (the boss's awarded points).
void ExplosionStep() {
  juniper_large_drift();
  // A pair is a code and a frame count. With a count of 3 the code is set, three frames run the
  // count down, and the frame after those loads the next pair.
  if (Ix(2) != 0) {
    SetIx(2, uint8_t(Ix(2) - 1));
    return;
  }
  const uint16_t pair = uint16_t(jrom::kLargeExplosion + 2 * Ix(1));
  SetIx(1, uint8_t(Ix(1) + 1));
  const uint8_t code = Rd(pair);
  if (code == 0xFF) {
    juniper_large_free();
    return;
  }
  Codes(code);
  SetIx(2, Rd(uint16_t(pair + 1)));
  if (code != kValueCode) return;
  SetIy(0, kHiddenCode);
  SetIy(1, 0);
  SetIy(6, uint8_t(Iy(6) + 8));
  SetIy(7, uint8_t(Iy(7) - 8));
  SetIy(5, 0);
  if (PointToPoint()) {
    SetIy(4, Rd(kLaunches) == 0 ? kBossValueNoBomb : kBossValue);
    SetIy(5, kAttribute);
  }
}

}  // namespace

void juniper_large_spawner() {
  // All three conditions must hold: some left in the section, the pause run out, and the player's
  // object in state 0xFF.
  if (Rd(kLargeToCome) == 0 || Rd(kLargePauseCountdown) != 0 || Rd(kPlayerObject) != 0xFF) return;
  int i = 0;
  for (;; ++i) {
    if (i == 3) return;
    LargeSlot(i);
    if (Ix(0) == 0) break;
    // The sprites of slots 1 and 2 are the group's.
    if (Rd(kGroupSelector) != 0) return;
  }
  const uint8_t path = Rd(kLargePath) & 7;
  SetIx(11, path);
  SetIx(12, 0);
  // Step 0 with a countdown of 0 makes the first active frame load the first step of the path or
  // the first point.
  SetIx(13, 0);
  SetIx(0, 0xFF);
  const uint16_t start = uint16_t(jrom::kLargeStarts + 2 * path);
  SetIy(2, Rd(start));
  SetIy(3, Rd(uint16_t(start + 1)));
  SetIx(5, Rd(kLargeKind));
  SetIx(2, 0);
  SetIx(10, 5);
  Attributes(kAttribute, kAttribute);
  Wr(kLargePauseCountdown, Rd(kLargePause));
  Wr(kLargeToCome, uint8_t(Rd(kLargeToCome) - 1));
}

void juniper_large_step() {
  juniper_step_slots(kLargeEnemies, kLargeSprites, 8, 3, juniper_large_active, juniper_large_hit);
}

void juniper_large_active() {
  // Checked before the move, so a coordinate that has come to 0 or 1 frees the slot on the next
  // active frame.
  if (Iy(3) < 2 || Iy(2) < 2) {
    juniper_large_free();
    return;
  }
  juniper_large_path_step();
  // Follows the move because the second sprite and the orbit centre are derived from the first
  // sprite's new place.
  juniper_large_follow();
  juniper_large_animate();
  juniper_large_enemy_fire();
}

void juniper_large_path_step() {
  // When the path has ended, +13 is still 0 here and the decrement wraps it to 255. The enemy then
  // keeps its last velocity until it reaches the edge and is freed.
  if (Ix(13) == 0) juniper_large_path_next();
  SetIx(13, uint8_t(Ix(13) - 1));
  juniper_enemy_move();
}

void juniper_large_path_next() {
  if (PointToPoint()) {
    // Even steps fly to a point and odd ones rest for 60 frames. An even step is also the byte
    // offset of its two-byte point, and the mask repeats the route after 16 points: step 34 reads
    // offset 2, the second point.
    const uint8_t s = Ix(12);
    SetIx(12, uint8_t(s + 1));
    if (s & 1) {
      juniper_stop_velocity();
      SetIx(13, kPointPause);
      return;
    }
    const uint16_t point = uint16_t(jrom::kLargePoints + (s & 0x1E));
    // The velocity is worked out from where the sprite is now, so a small error in one leg does
    // not carry into the next.
    TowardsPoint(Rd(point), Rd(uint16_t(point + 1)));
    SetIx(13, kPointFrames);
    return;
  }
  if (Ix(11) == 0xFF) return;
  z80.hl = jrom::kLargePaths;
  juniper_path_pair();
  const uint8_t first = z80.d(), n = z80.e();
  // A direction of 0xFF with a count rests that many frames, and 0xFF twice ends the path. 0xFE
  // takes a new speed from the table and uses one frame at the old velocity, as the velocity is
  // not stored again until a later step.
  if (first == 0xFF && n == 0xFF) {
    SetIx(11, 0xFF);
    juniper_store_velocity();
  } else if (first == 0xFF) {
    SetIx(13, n);
    juniper_stop_velocity();
  } else if (first == 0xFE) {
    SetIx(10, Rd(uint16_t(jrom::kLargePathSpeeds + n)));
    SetIx(13, 1);
  } else {
    SetIx(1, first);
    SetIx(13, n);
    juniper_store_velocity();
  }
}

void juniper_large_follow() {
  SetIy(6, Iy(2));
  SetIy(7, uint8_t(Iy(3) + 16));
  Wr(kOrbitCentreP, uint8_t(Iy(2) + 8));
  Wr(kOrbitCentreQ, uint8_t(Iy(3) - 8));
}

void juniper_large_animate() {
  const uint8_t frame = Frame();
  // At five hits the next one beats it, and the damaged attributes show that. The test is for
  // exactly 5, so +2 must be back at 0 before an explosion or a new form begins.
  const bool five_hits = Ix(2) == 5;
  switch (Kind()) {
    case 0:
      SetIy(4, uint8_t(0xC0 + (frame & 0x10)));
      SetIy(0, 0xC8);
      if (five_hits) {
        Attributes(uint8_t(kDamaged + (frame & 4)), kDamaged);
      } else {
        SetIy(1, uint8_t(kAttribute + (frame & 8)));
      }
      break;
    case 1:
      Codes(uint8_t(0xC2 + (frame & 0x10)));
      if (five_hits) Attributes(kDamaged, kDamaged);
      break;
    case 2:
      Codes(Rd(uint16_t(jrom::kLargeCodesKind2 + ((frame >> 2) & 7))));
      if (five_hits) Attributes(kDamaged, kDamaged);
      break;
    case kBossKind:
      Codes(Rd(uint16_t(jrom::kLargeCodesKind4 + ((frame >> 2) & 7))));
      Attributes(kBossAttribute, kBossAttribute);
      break;
    // No attributes are set for this form: it keeps the plain ones juniper_large_hit wrote just
    // before Beaten changed the kind.
    case kSecondForm: Codes(Rd(uint16_t(jrom::kLargeCodesKind4 + ((frame >> 2) & 7)))); break;
    default: break;
  }
}

void juniper_large_drift() {
  // P is moved on the first sprite and copied to the second; Q is moved on the second and the
  // first set 16 below it, the same spacing as in juniper_large_follow. 0xFF80 is -128/256, half a
  // step down a frame, with the fractions kept in +3 and +4.
  const uint16_t p = Move(Z80Indexed(z80.iy, 2), Z80Indexed(z80.ix, 3), z80mem.rd16(kScrollVelocityX));
  SetIy(6, uint8_t(p >> 8));
  const uint16_t q = Move(Z80Indexed(z80.iy, 7), Z80Indexed(z80.ix, 4), 0xFF80);
  SetIy(3, uint8_t((q >> 8) - 16));
}

void juniper_large_free() {
  SetIx(0, 0);
  SetIy(2, 0);
  SetIy(1, 0);
  SetIy(6, 0);
  SetIy(5, 0);
}

void juniper_large_hit() {
  if (Ix(0) < kMarked) {
    ExplosionStep();
    return;
  }
  // Undoes the damaged or boss attributes; juniper_large_animate sets them again on the next
  // active frame where they still apply.
  Attributes(kAttribute, kAttribute);
  // The hits in +2 are counted before this call. Here they are just compared: below six the enemy
  // becomes active again.
  if (Ix(2) < kHitsToBeat) {
    juniper_post_points(0);
    SetIx(0, 0xFF);
    juniper_sound_enemy_hit();
    return;
  }
  Beaten();
}
