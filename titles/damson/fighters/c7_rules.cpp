// Character 7's numbers and the rules over them (see c7_rules.h).
#include "titles/damson/fighters/c7_rules.h"

#include "titles/damson/work/random.h"

namespace {

// Picks sequences, speeds, times and landing places by small sums over per-version tables, and
// follows the inputs of the commands. The sequence, dive, glide and teleport place rules keep no
// state of their own. The recognisers keep theirs in records the caller owns, and past step 0 each
// call takes one frame off the timer, so they must run once a frame. Bits returned by c7_recognise
// go on to c7_command_complete while the record's timer still holds the time left, because that
// time decides whether the strength is accepted.
constexpr uint16_t kUp = 0x1000, kPlusX = 0x2000, kMinusX = 0x8000, kDown = 0x4000;
// The relative directions of buttons_rel.
constexpr uint16_t kToward = 0x8000, kAway = 0x2000;

// ASPEN is the base; DAMSON gives commands 0 and 1 three more frames per
// input; NORMAL has a close crouching weak kick, no moving-jump sequences,
// its dive at sequence 5 and a hold throw that hits on every marked frame.
constexpr C7Data kNormal = {{51, 48, 60}, {51, 56, 66}, {47, 47, 41}, {50, 60, 51}, false, false, 0, 5, 9, false};
constexpr C7Data kAspen = {{51, 48, 60}, {51, 56, 66}, {47, 47, 41}, {0, 60, 51}, true, true, 0, 6, 7, true};
constexpr C7Data kDamson = {{51, 48, 60}, {51, 56, 66}, {47, 47, 41}, {0, 60, 51}, true, true, 3, 6, 7, true};

}  // namespace

// A version that is neither NORMAL nor DAMSON gets ASPEN's numbers.
const C7Data& c7_data(int32_t version) {
  return version == kC7Normal ? kNormal : version == kC7Damson ? kDamson : kAspen;
}

const int8_t kC7ThrowBoxes[2][4] = {{-32, 53, 32, 16}, {-32, 53, 32, 16}};
// The last word holds button bits; c7_recognise knows it by kButtonBits, so a direction word must
// keep those bits clear.
const uint16_t kC7Command0[4] = {0x4000, 0xC000, 0x8000, 0x0094};
const uint16_t kC7Command1[6] = {0x2000, 0x6000, 0x4000, 0xC000, 0x8000, 0x0094};
const int8_t kC7CommandTimes[32] = {10, 8, 8, 11, 8, 8, 9, 8, 9, 8, 8, 10, 8, 8, 11, 13,
                                    8, 15, 9, 8, 10, 12, 8, 8, 11, 8, 9, 8, 14, 12, 8, 10};
// The time left must be above these. After a draw of 8 the next frames read 7, 6, 5 and so on, so
// a strong button has three frames to arrive and a medium one five.
const int16_t kC7StrengthTimes[3] = {0, 2, 4};
const int32_t kC7SlideSpeeds[3] = {10 << 16, 12 << 16, 14 << 16};
const int16_t kC7DiveSteps[4][2] = {{1181, -427}, {1063, -621}, {-1063, -621}, {-1181, -427}};
// 224 x cos(2 pi i / 32), truncated toward zero.
const int16_t kC7FloatTable[32] = {224,  219,  206,  186,  158,  124,  85,  43,  0,   -43, -85,
                                   -124, -158, -186, -206, -219, -224, -219, -206, -186, -158, -124,
                                   -85,  -43,  0,    43,   85,   124,  158,  186,  206,  219};
const int16_t kC7TeleportDistances[4] = {-192, -112, 112, 176};
const uint8_t kC7PunchPairs[3] = {0x90, 0x14, 0x84};
const uint8_t kC7KickPairs[3] = {0x60, 0x28, 0x48};

// Punches use two sequences a strength and kicks four. A strong kick at distance 70 is past its
// limit of 66: 8 + 2 = 10, or 11 with up or a side held. A distance equal to the limit is still
// close.
int32_t c7_stand_seq(const C7Data& d, bool kick, int32_t strength, uint16_t distance, uint16_t buttons) {
  int32_t seq = 2 * strength;
  if (!kick) return seq + (distance > uint16_t(d.stand_punch[strength]) ? 1 : 0);
  seq *= 2;
  if (distance > uint16_t(d.stand_kick[strength])) seq += 2;
  if ((buttons & (kUp | kPlusX | kMinusX)) != 0) seq += 1;
  return seq;
}

int32_t c7_crouch_seq(const C7Data& d, bool kick, int32_t strength, int16_t distance) {
  const int16_t limit = kick ? d.crouch_kick[strength] : d.crouch_punch[strength];
  // Without the flag a limit of 0 would still leave distance 0 or less as close.
  const bool far = (d.zero_limit_far && limit == 0) || limit < distance;
  return 2 * strength + (far ? 1 : 0);
}

// By c7_crouch_seq's numbering a strong kick (4, 5) slides at any distance, a weak or medium one
// just from far.
bool c7_is_slide(int32_t seq) { return seq == 1 || seq == 3 || seq == 4 || seq == 5; }

int32_t c7_air_seq(const C7Data& d, int32_t strength, bool moving) {
  return 2 * strength + (d.moving_jump_adds && moving ? 1 : 0);
}

bool c7_dives(int32_t strength, int16_t y_px, uint16_t buttons) {
  return strength == 2 && y_px >= kC7DiveHeight && (buttons & kDown) != 0;
}

// One pixel a frame either way in 8.8, with +256 itself left out.
bool c7_n_dives(int32_t strength, int32_t vy) { return strength == 2 && vy >= -256 && vy <= 255; }

int32_t c7_dive_dir(bool kick, bool facing_plus) {
  if (kick) return facing_plus ? 1 : 2;
  return facing_plus ? 0 : 3;
}

// The weakest button wins when several arrive together. Zero bits would read as strong, so call it
// with a completion's bits.
int32_t c7_command_strength(uint16_t bits) {
  if ((bits & 0x80) != 0) return 0;
  return (bits & 0x10) != 0 ? 1 : 2;
}

bool c7_command_in_time(int32_t timer, int32_t strength) { return timer > kC7StrengthTimes[strength]; }

int32_t c7_command_time(const C7Data& d, uint8_t rand, bool teleport) {
  return kC7CommandTimes[rand & 31] + (teleport ? 0 : d.timer_extra);
}

// Strength 0 moves 10, 9, ... 1, 0 pixels: 55 pixels in 11 frames, the frame at speed 0 counted.
// The distance is added, so the caller must set *pixels first.
int32_t c7_slide_glide(int32_t strength, int32_t* pixels) {
  int32_t speed = kC7SlideSpeeds[strength], moved = 0, frames = 0;
  // The glide moves by the speed, then slows; it ends once the speed is negative.
  for (;;) {
    moved += speed;
    ++frames;
    speed += kC7SlideDecel;
    if (speed < 0) break;
  }
  *pixels += moved >> 16;
  return frames;
}

// Each set bit is one of 16 draws: 0x1088 floats on 3 of them, 0xEF77 on the other 13.
uint16_t c7_victory_mask(bool special_bout, int32_t rounds_won) {
  if (special_bout) return 0;
  return rounds_won == 1 ? 0x1088 : 0xEF77;
}

bool c7_victory_floats(uint8_t rand, bool special_bout, int32_t rounds_won) {
  return ((c7_victory_mask(special_bout, rounds_won) >> (rand & 15)) & 1) != 0;
}

// Both buttons must change in the same frame: 0 to 0x90 counts, 0x80 to 0x90 does not.
bool c7_pair_together(uint16_t buttons, uint16_t prev, const uint8_t (&pairs)[3]) {
  for (uint8_t pair : pairs) {
    if ((buttons & pair) == pair && (prev & pair) == 0) return true;
    if ((prev & pair) == pair && (buttons & pair) == 0) return true;
  }
  return false;
}

// Kicks take the outer distances (0 and 3), punches the inner ones (1 and 2). An opponent at the
// same x counts as on the +x side.
int32_t c7_teleport_variant(bool punch, bool back, int16_t opp_x, int16_t x) {
  const bool near_side = opp_x < x ? back : !back;
  if (near_side) return punch ? 1 : 0;
  return punch ? 2 : 3;
}

// A negative distance lands on the player's side of the origin, a positive one across it. With
// origin 500 and x 400, variant 0 gives 308 and variant 3 gives 676.
int16_t c7_teleport_x(int16_t origin_x, int16_t x, int32_t variant) {
  const int16_t d = kC7TeleportDistances[variant];
  return int16_t(origin_x < x ? origin_x - d : origin_x + d);
}

namespace {

constexpr uint16_t kButtonBits = 0xFC;

void Clear(C7CommandRecord& r) { r.step = r.done = r.index = 0; }
void Draw(C7CommandRecord& r, const C7Data& d) { r.timer = int8_t(c7_command_time(d, rand8(), false)); }
// The bits of a button word that went down this frame, else that went up.
uint16_t Pressed(uint16_t word, uint16_t buttons_new, uint16_t buttons_released) {
  // Presses hide releases: a release is looked at when no wanted button went down.
  const uint16_t want = word & kButtonBits;
  if ((buttons_new & want) != 0) return buttons_new & want;
  return buttons_released & want;
}

}  // namespace

uint16_t c7_recognise(C7CommandRecord& r, const uint16_t* words, const C7Data& d, uint16_t dir, uint16_t buttons_new,
                      uint16_t buttons_released) {
  switch (r.step) {
    case 0:
      if (words[0] != 0 && words[0] == dir) {
        r.step = 1;
        r.index = 1;
        Draw(r, d);
      } else {
        Clear(r);
      }
      return 0;
    case 1: {
      // The count comes before the input test, so an input in the frame the timer reaches 0 is
      // lost.
      if (--r.timer == 0) {
        Clear(r);
        return 0;
      }
      // A wrong direction does not break the motion; it just uses up time.
      if (dir != words[r.index]) return 0;
      const uint16_t next = words[r.index + 1];
      if ((next & kButtonBits) == 0) {
        ++r.index;
        Draw(r, d);
        return 0;
      }
      // The button may come in the same frame as the last direction. Otherwise step 2 waits for
      // it, whatever direction is then held.
      if (const uint16_t bits = Pressed(next, buttons_new, buttons_released)) return bits;
      r.step = 2;
      ++r.index;
      Draw(r, d);
      return 0;
    }
    default:
      if (--r.timer == 0) {
        Clear(r);
        return 0;
      }
      return Pressed(words[r.index], buttons_new, buttons_released);
  }
}

bool c7_command_complete(C7CommandRecord& r, uint16_t bits, int32_t command, int8_t& strength_field, bool shot,
                         bool input_blocked, bool cmd_buffered, C7Buffer buffer) {
  if (shot) return false;
  const int32_t s = c7_command_strength(bits);
  // Written before the time test, so a completion that comes too late still changes the strength.
  strength_field = int8_t(s);
  if (!c7_command_in_time(r.timer, s)) {
    Clear(r);
    return false;
  }
  // The buffer's members are references, so these writes reach the player's fields. A locked
  // buffer keeps the command it holds.
  if (buffer.locked == 0) {
    buffer.strength = int8_t(s);
    buffer.index = int8_t(command);
  }
  if (input_blocked) {
    if (buffer.locked == 0 && cmd_buffered) buffer.locked = 1;
    return false;
  }
  r.done = 1;
  return true;
}

int32_t c7_teleport_recognise(C7TeleportRecogniser& t, uint16_t dir, uint16_t buttons, uint16_t prev, uint8_t facing,
                              bool special_bout) {
  if (special_bout) {
    t.step = 0;
    return kC7TeleportNone;
  }
  const auto draw = [&t] { t.timer = int8_t(kC7CommandTimes[rand8() & 31]); };
  const auto pair = [&]() -> int32_t {
    if (c7_pair_together(buttons, prev, kC7PunchPairs)) return kC7TeleportPunch;
    if (c7_pair_together(buttons, prev, kC7KickPairs)) return kC7TeleportKick;
    return kC7TeleportNone;
  };
  switch (t.step) {
    case 0: {
      uint8_t back;
      if (dir == kToward) {
        t.dir = 0xC000;
        back = 0;
      } else if (dir == kAway) {
        t.dir = 0x6000;
        back = 1;
      } else {
        return kC7TeleportNone;
      }
      t.step = 1;
      // Facing 1 flips the sense: a motion begun away then stores 0, one begun toward stores 1.
      t.back = back ^ facing;
      draw();
      return kC7TeleportNone;
    }
    case 1:
      if (--t.timer == 0) {
        t.step = 0;
      } else if (dir == kDown) {
        t.step = 2;
        draw();
      }
      return kC7TeleportNone;
    case 2:
      if (--t.timer == 0) {
        t.step = 0;
        return kC7TeleportNone;
      }
      if (dir != t.dir) return kC7TeleportNone;
      t.step = 3;
      draw();
      return pair();
    default:
      if (--t.timer == 0) {
        t.step = 0;
        return kC7TeleportNone;
      }
      return pair();
  }
}
