// The placed grenadiers: kind 25 walks in, slows, throws missiles until
// the player comes within 48 below him, then walks off; kind 42 walks in,
// throws, and once the player comes near jumps to the left edge, walks
// right, turns back and throws until it scrolls off.
#include "titles/kauri/core/ram_map.h"
#include "titles/kauri/enemies/kinds.h"
#include "titles/kauri/enemies/soldiers.h"
#include "titles/kauri/enemies/typed.h"
#include "titles/kauri/objects/motion.h"
#include "titles/kauri/objects/records.h"
#include "titles/kauri/players/player.h"
#include "titles/kauri/port/sound.h"

namespace {

using namespace kobj;

// {timer, change of the x velocity a frame} by entry.
constexpr int16_t kPhases25[4][2] = {{64, 5}, {0, 0}, {48, -6}, {64, -4}};
// Row 0 is the walk in, row 2 the leftward run before the jump, row 3 the walk right at constant
// speed, row 4 the slowing. That last one takes 10 off the velocity on 31 steps: 320 - 310 leaves
// 10.
constexpr int16_t kPhases42[5][2] = {{56, 5}, {0, 0}, {108, -6}, {76, 0}, {32, -10}};

// The pictures: five sprites each, facing the player, and turned back.
constexpr uint8_t kOffsets[2][5] = {{0x01, 0x11, 0xF0, 0x00, 0x10}, {0x01, 0xF1, 0x10, 0x00, 0xF0}};
// Two steps of the walk. Tile 0xFF fills the second place, so that both pictures write the same
// five sprites as the throwing ones.
constexpr uint8_t kWalking[2][5] = {{0x60, 0xFF, 0x68, 0x69, 0x6A}, {0x6B, 0xFF, 0x61, 0x62, 0x63}};
// Throwing, facing the player and turned back.
constexpr uint8_t kThrowing[2][4][5] = {
    {{0x76, 0x77, 0x68, 0x7E, 0x7F}, {0x75, 0x77, 0x68, 0x7E, 0x7F}, {0x7C, 0x77, 0x68, 0x7E, 0x7F},
     {0x66, 0x67, 0x68, 0x6E, 0x6F}},
    {{0x70, 0x71, 0x68, 0x78, 0x79}, {0x72, 0x73, 0x68, 0x7A, 0x79}, {0x64, 0x65, 0x68, 0x6C, 0x79},
     {0x70, 0x71, 0x68, 0x78, 0x79}}};

// The kSpeed word holds a signed change of velocity for these kinds, not a speed. The timer is one
// byte, so durations must stay below 256.
void Entry(const KauriObject& o, const int16_t* e) {
  o[kTimer] = uint8_t(e[0]);
  o.SetWord(kSpeed, uint16_t(e[1]));
}

// Unsigned addition wraps to the right signed result: 5 + 0xFFFA (-6) is 0xFFFF, or -1.
void Walk(const KauriObject& o) { o.SetWord(kVx, uint16_t(o.Word(kVx) + o.Word(kSpeed))); }

void Picture(const uint8_t* tiles, bool back) {
  const KauriObject o = kauri_current();
  uint8_t pattern[12] = {5, uint8_t(back ? 0x58 : 0x50)};
  for (uint32_t k = 0; k < 5; ++k) {
    pattern[2 + 2 * k] = kOffsets[back ? 1 : 0][k];
    pattern[3 + 2 * k] = tiles[k];
  }
  // This byte is the fraction of x for the walkers but the high byte of y in the hatch and
  // barracks steps. It reads 0 while the pattern is drawn and is put back after, so that slow
  // movement is not lost.
  const uint8_t fraction = o[kXFraction];
  o[kXFraction] = 0;
  {
    const KauriCurrentKeeper keep;
    kauri_put_pattern(pattern);
  }
  o[kXFraction] = fraction;
}

// True with the player 0 to 47 below. With the player above, the 8-bit difference wraps: 100 - 110
// gives 246, which fails.
bool Near(const KauriObject& o) { return uint8_t(o[kY] - arcade_byte(kplayer::kY)) < 48; }

}  // namespace

// kSub 1 speeds up, 2 throws, 3 and 4 walk off, and the timer's end in 4 removes the object. Phase
// 2 has its own branch because there the timer spaces the throws and the player's approach ends
// the phase.
void kauri_grenadier_step() {
  const KauriObject o = kauri_current();
  ++arcade_byte(ksoldier::kEnemyCount);
  if (o[kSub] == 2) {
    kauri_drift_with_scroll();
    if (Near(o)) {
      o[kSub] = 3;
      kauri_sound(13);
      Entry(o, kPhases25[2]);
    } else if (o[kTimer] != 0) {
      --o[kTimer];
    } else {
      kauri_throw_object();
      o[kTimer] = 32;
    }
  } else if (--o[kTimer] == 0) {
    // Row a belongs to the phase being entered, a + 1. Row 1 sets the timer to 0, so the first
    // missile is thrown on the very next step unless the player is near.
    const uint8_t a = o[kSub]++;
    if (a >= 4) {
      kauri_remove_typed();
      return;
    }
    Entry(o, kPhases25[a]);
  } else {
    Walk(o);
    kauri_move_with_scroll();
  }
  if (o[kSub] == 2) {
    Picture(kThrowing[0][(o[kTimer] / 8) % 4], false);
  } else {
    Picture(kWalking[(arcade_byte(kram::kFrameCounter) >> 3) & 1], false);
  }
}

// The low two bits of kSub equal to 2 mean throwing, and bit 2 means turned back. The phases run
// 0, 1, 2, 3, then 4, 5, 6, where it stays until y reaches 0.
void kauri_grenadier42_step() {
  const KauriObject o = kauri_current();
  kauri_drift_with_scroll();
  if (o[kY] == 0) {
    kauri_remove_typed();
    return;
  }
  if (--o[kTimer] == 0) {
    const uint8_t a = o[kSub];
    // The throwing phases never advance on the timer: 2 is left through Near, 6 not at all.
    if (a % 4 != 2) {
      o[kSub] = uint8_t(a + 1);
      switch (a) {
        case 0: Entry(o, kPhases42[0]); break;
        case 1:
        case 5:
          o.SetWord(kVx, 0);
          o[kTimer] = 32;
          break;
        case 3:
          o[kX] = 0;
          // 320 is 1.25 units a step, so the 75 moves that follow cover about 94.
          o.SetWord(kVx, 320);
          o[kY] = uint8_t(o[kY] + 16);
          kauri_sound(11);
          Entry(o, kPhases42[3]);
          break;
        case 4: Entry(o, kPhases42[4]); break;
        default: break;
      }
    }
  } else if (o[kSub] % 4 == 2) {
    // Bit 2 is tested so that the second throwing phase ignores the player's approach.
    if ((o[kSub] & 4) == 0 && Near(o)) {
      o.SetWord(kVx, 0);
      o[kSub] = 3;
      Entry(o, kPhases42[2]);
    } else if (o[kTimer] == 1) {
      kauri_throw_object();
      o[kTimer] = 32;
    }
  } else {
    Walk(o);
    o.SetWord(kX, uint16_t(o.Word(kX) + o.Word(kVx)));
  }
  const bool back = (o[kSub] & 4) != 0;
  if (o[kSub] % 4 == 2) {
    Picture(kThrowing[back ? 1 : 0][(o[kTimer] / 8) % 4], back);
  } else {
    Picture(kWalking[(o[kTimer] / 8) % 2], back);
  }
}
