/*
 * Runs one pass of the ship: controls come from the pad or a demonstration list, then a live ship
 * moves, fires and is drawn, or a hit one plays its death steps, and the object pass follows
 * either way. A live pass keeps a fixed order: screen limits, walls, fire, shots in flight,
 * sprites. State sits in the shared larch_work, where generic bytes of the ship's record double as
 * its timers and previous position. The y axis grows upward, so moving down subtracts.
 */
#include "titles/larch/ship/ship.h"

#include <initializer_list>

#include "titles/larch/core/work.h"
#include "titles/larch/data/tables.h"
#include "titles/larch/flow/flow.h"
#include "titles/larch/objects/shield.h"

namespace {

LarchWork& W() { return larch_work; }
LarchObject& Rec(int32_t i) { return larch_work.objects[i]; }
LarchObject& Ship() { return larch_work.objects[kShip]; }

// Record 16's bytes of the ship's own.
uint8_t& PrevX() { return Ship().step_timer; }
// The byte is kept as a signed dx, so the cast back matters: y 184 is stored as -72 and read as
// 184 again.
uint8_t PrevY() { return uint8_t(Ship().dx); }
int8_t& FireHeld() { return Ship().dy; }
uint8_t& PoseTimer() { return Ship().kind; }
uint8_t& DeathFrames() { return Ship().body_half_h; }

struct Move {
  int8_t dx, dy;
  char pose;
};
// By controls_now's bits 0 right, 1 left, 2 down, 3 up.
constexpr Move kSlow[16] = {
    {0, 0, 'w'},  {2, 0, 'r'},  {-2, 0, 'l'}, {0, 0, 'w'}, {0, -1, 'c'}, {1, -1, 'l'}, {-1, -1, 'r'}, {0, 0, 'w'},
    {0, 1, 'c'},  {1, 1, 'r'},  {-1, 1, 'l'}, {0, 0, 'w'}, {0, 0, 'w'},  {0, 0, 'w'},  {0, 0, 'w'},   {0, 0, 'w'},
};
constexpr Move kFast[16] = {
    {0, 0, 'w'},  {3, 0, 'r'},  {-3, 0, 'l'}, {0, 0, 'w'}, {0, -2, 'c'}, {2, -1, 'l'}, {-2, -1, 'r'}, {0, 0, 'w'},
    {0, 2, 'c'},  {2, 1, 'r'},  {-2, 1, 'l'}, {0, 0, 'w'}, {0, 0, 'w'},  {0, 0, 'w'},  {0, 0, 'w'},   {0, 0, 'w'},
};

struct ShotSpec {
  uint8_t pattern;
  int8_t xo, yo, dx, dy;
  uint8_t frames, attr;
};
// Two shots leave together under one pose. Taking the first shot of each table, plain fire makes
// 17 moves of 4, a reach of 68; power_a makes 12 moves of 6, or 72, so it adds speed; power_b
// makes 22 moves of 4, or 88, so it adds reach.
struct ShotEntry {
  ShotSpec first;
  char pose;
  ShotSpec second;
};
// T0, then T1 (power_a), T2 (power_b), T3 (both), rows by buttons 0x10-0x60.
constexpr ShotEntry kShots[4][6] = {
    {{{179, -8, -8, -4, 4, 18, 30}, 'L', {214, -15, -9, -4, 3, 20, 30}},
     {{176, -15, -9, 0, 5, 20, 14}, 'C', {176, 0, -9, 0, 5, 20, 14}},
     {{177, -10, -7, -1, 5, 19, 30}, 'M', {178, -14, -10, -2, 4, 22, 30}},
     {{179, -8, -9, 4, 4, 19, 14}, 'R', {214, -1, -9, 4, 3, 20, 14}},
     {{179, -13, -9, -4, 4, 18, 30}, 'C', {179, -3, -9, 4, 4, 18, 14}},
     {{178, -2, -9, 2, 4, 22, 14}, 'N', {177, -6, -7, 1, 5, 19, 14}}},
    {{{179, -8, -8, -6, 6, 13, 30}, 'L', {214, -15, -9, -6, 4, 15, 30}},
     {{176, -15, -9, 0, 7, 15, 14}, 'C', {176, 0, -9, 0, 7, 15, 14}},
     {{177, -10, -7, -2, 7, 14, 30}, 'M', {178, -14, -10, -4, 6, 15, 30}},
     {{179, -8, -9, 6, 6, 14, 14}, 'R', {214, -1, -9, 6, 4, 15, 14}},
     {{179, -13, -9, -6, 6, 13, 30}, 'C', {179, -3, -9, 6, 6, 13, 14}},
     {{178, -2, -9, 4, 6, 15, 14}, 'N', {177, -6, -7, 2, 7, 14, 14}}},
    {{{179, -8, -8, -4, 4, 23, 30}, 'L', {214, -15, -9, -4, 3, 25, 30}},
     {{176, -15, -9, 0, 5, 26, 14}, 'C', {176, 0, -9, 0, 5, 26, 14}},
     {{177, -10, -7, -1, 5, 24, 30}, 'M', {178, -14, -10, -2, 4, 28, 30}},
     {{179, -8, -9, 4, 4, 23, 14}, 'R', {214, -1, -9, 4, 3, 25, 14}},
     {{179, -13, -9, -4, 4, 22, 30}, 'C', {179, -3, -9, 4, 4, 22, 14}},
     {{178, -2, -9, 2, 4, 28, 14}, 'N', {177, -6, -7, 1, 5, 24, 14}}},
    {{{179, -8, -8, -6, 6, 16, 30}, 'L', {214, -15, -9, -6, 4, 19, 30}},
     {{176, -15, -9, 0, 7, 18, 14}, 'C', {176, 0, -9, 0, 7, 18, 14}},
     {{177, -10, -7, -2, 7, 17, 30}, 'M', {178, -14, -10, -4, 6, 18, 30}},
     {{179, -8, -9, 6, 6, 17, 14}, 'R', {214, -1, -9, 6, 4, 19, 14}},
     {{179, -13, -9, -6, 6, 16, 30}, 'C', {179, -3, -9, 6, 6, 16, 14}},
     {{178, -2, -9, 4, 6, 18, 14}, 'N', {177, -6, -7, 2, 7, 17, 14}}},
};

struct SpriteSet {
  char pose;
  uint8_t attr;
  uint8_t bases[8];
};
constexpr SpriteSet kSets[8] = {
    {'l', 16, {38, 48, 50, 52, 54, 52, 50, 48}}, {'L', 16, {64, 66, 68, 70, 80, 70, 68, 66}},
    {'M', 16, {82, 84, 86, 96, 98, 96, 86, 84}}, {'c', 0, {2, 4, 6, 16, 18, 16, 6, 4}},
    {'C', 0, {20, 22, 32, 34, 36, 34, 32, 22}},  {'N', 0, {82, 84, 86, 96, 98, 96, 86, 84}},
    {'r', 0, {38, 48, 50, 52, 54, 52, 50, 48}},  {'R', 0, {64, 66, 68, 70, 80, 70, 68, 66}},
};
constexpr SpriteSet kShieldSet = {0, 0, {164, 166, 192, 166, 164, 166, 192, 166}};
constexpr int32_t kSixRecords[6] = {16, 17, 90, 91, 92, 93};

const SpriteSet* SetOf(uint8_t pose) {
  for (const SpriteSet& s : kSets) {
    if (uint8_t(s.pose) == pose) return &s;
  }
  // Pose 'w' ends here, and larch_ship_sprites then redraws only on phase 0 of 8, with the 'c'
  // set.
  return nullptr;
}

void Controls() {
  LarchWork& w = W();
  if (w.in_play != 0) {
    // The pad gives 0 for a pressed button; inverted, it matches the form of the demonstration
    // lists.
    w.controls_now = uint8_t(~w.controls_p1);
    return;
  }
  // A hold of n keeps a pair's controls for n passes. It must stand at 1 for the next pass to read
  // a pair, since a 0 would wrap to 255.
  w.demo_hold = uint8_t(w.demo_hold - 1);
  if (w.demo_hold != 0) return;
  const uint8_t* next = w.demo_cursor;
  if (next == nullptr || next[1] == 0) {
    // Past the list's end: no input, the cursor stays.
    w.controls_now = 0;
    w.demo_hold = 1;
    return;
  }
  w.controls_now = next[0];
  w.demo_hold = next[1];
  w.demo_cursor = next + 2;
}

// Out of the wall: the previous x, else the previous y, else both; a wall
// that scrolled onto the ship pushes it down, or at the bottom sideways to
// the nearest free column, left first.
void OutOfWalls(int32_t& x, int32_t& y) {
  if (!larch_ship_in_wall(x, y)) return;
  const int32_t px = PrevX(), py = PrevY();
  if (!larch_ship_in_wall(px, y)) {
    x = px;
    return;
  }
  if (!larch_ship_in_wall(x, py)) {
    y = py;
    return;
  }
  x = px;
  y = py;
  if (!larch_ship_in_wall(x, y)) return;
  if (py < 1 || py > 21) {
    y = py - 1;
    return;
  }
  // Steps by one map column, left before right at each distance: from px 112 the order is 96, 128,
  // 80, 144. If no column is free, the ship stays at its previous position.
  for (int32_t d = 16; d <= 208; d += 16) {
    if (px - d >= 0 && !larch_ship_in_wall(px - d, y)) {
      x = px - d;
      return;
    }
    if (px + d < 224 && !larch_ship_in_wall(px + d, y)) {
      x = px + d;
      return;
    }
  }
}

void Alive() {
  LarchWork& w = W();
  LarchObject& ship = Ship();
  if (w.invulnerable != 0) --w.invulnerable;
  const Move* table = w.player.power_speed != 0 ? kFast : kSlow;
  const Move& m = table[w.controls_now & 15];
  int32_t x = ship.x + m.dx, y = ship.y + m.dy;
  if (PoseTimer() == 0) w.ship_lean = uint8_t(m.pose);
  if (y > 184) y = 184;
  const int32_t low = w.shield != 0 ? 33 : 24;
  if (y < low) {
    y = low;
    // A diagonal pressed into the floor gets its full sideways speed back: slow down-left gives
    // -1, and one more makes -2, the same as plain left.
    if (w.controls_now & 2) {
      --x;
    } else if (w.controls_now & 1) {
      ++x;
    }
  }
  if (x < 12) x = 12;
  if (x > 212) x = 212;
  OutOfWalls(x, y);
  ship.x = uint8_t(x);
  ship.y = uint8_t(y);
  larch_ship_fire();
  larch_shots_update();
  larch_ship_sprites();
}

void Death() {
  LarchWork& w = W();
  // The frame loop steps the script in mode 128 and counts a wait in mode 32, so 64 holds it
  // still.
  w.script_mode = 64;
  const uint8_t old = DeathFrames();
  DeathFrames() = uint8_t(old - 1);
  // The count is read before it drops and only a 1 brings the next step, so 6 frames last six
  // passes.
  if (old != 1) return;
  const auto* step = static_cast<const LarchDeathStep*>(w.ship_death_cursor);
  if (step == nullptr || step->frames == 0) {
    Ship().state = 0;
    for (int32_t i = 88; i <= 91; ++i) Rec(i).x = 0;
    larch_ship_lost();
  }
  w.ship_death_cursor = step + 1;
  const uint8_t add[4] = {0, 1, 8, 9};
  for (int32_t k = 0; k < 4; ++k) {
    Rec(88 + k).pattern = uint8_t(step->pattern + add[k]);
    Rec(88 + k).attr = step->attr;
  }
  DeathFrames() = step->frames;
}

}  // namespace

// Ours: the rider thrown, tumbling, and the dust settling.
const LarchDeathStep kLarchDeathSteps[] = {{100, 0, 6}, {102, 0, 6}, {104, 0, 8}, {106, 0, 12}, {108, 0, 30},
                                           {0, 0, 0}};

// Map rows follow the scroll and the highest bit is the leftmost column. At scroll_pos 0x0200, x
// 112 and y 24 give row (512 + 14) / 16 = 32 and column 128 / 16 = 8, which is bit 7 of byte 1.
// The mask wraps the map after 4096 rows.
bool larch_ship_in_wall(int32_t x, int32_t y) {
  const int32_t row = ((W().scroll_pos + ((y - 10) & 255)) / 16) & 4095;
  const int32_t c = ((x + 16) & 255) / 16;
  return ((kLarchWallMap[row][c / 8] >> (7 - (c & 7))) & 1) != 0;
}

void larch_ship_update() {
  Controls();
  // A lock freezes the live ship and its death steps alike, while the object pass goes on.
  if (W().control_lock == 0) {
    if (Ship().state == kStateActive) {
      Alive();
    } else {
      Death();
    }
  }
  larch_object_pass();
}

// A new button combination fires at once. The same one held fires again when the pose timer has
// run from 30 down to 0, and letting go clears that wait.
void larch_ship_fire() {
  LarchWork& w = W();
  const uint8_t prev = w.last_fire;
  if (PoseTimer() > 0) --PoseTimer();
  const uint8_t f = w.controls_now & 0x70;
  if (f == 0) {
    FireHeld() = 0;
    return;
  }
  w.last_fire = f;
  // All three buttons together fire nothing; this return also keeps the row index below within 0
  // to 5.
  if (f == 0x70 || (f == prev && FireHeld() != 0 && PoseTimer() != 0)) return;
  // Both are set before the search, so with no free pair a held button waits another 30 passes.
  FireHeld() = 30;
  PoseTimer() = 30;
  LarchObject* pair = larch_find_free_shot_pair();
  if (pair == nullptr) return;
  const int32_t table = (w.player.power_a != 0 ? 1 : 0) + (w.player.power_b != 0 ? 2 : 0);
  const ShotEntry& e = kShots[table][f / 16 - 1];
  // Record 17 still stands where the last larch_ship_sprites put it, at the ship's x + 16 before
  // this pass's move.
  const LarchObject& origin = Rec(17);
  int32_t k = 0;
  for (const ShotSpec* s : {&e.first, &e.second}) {
    LarchObject& shot = pair[k++];
    if (s->frames == 0) continue;
    shot.pattern = s->pattern;
    shot.attr = s->attr;
    shot.x = uint8_t(origin.x + s->xo);
    shot.y = uint8_t(origin.y + s->yo);
    shot.dx = s->dx;
    shot.dy = s->dy;
    shot.state = kStateActive;
    shot.counter_a = s->frames;
  }
  w.ship_lean = uint8_t(e.pose);
  larch_sound_play(1);
}

void larch_shots_update() {
  for (int32_t i = kShotFirst; i < kShotFirst + 2 * kShotPairs; ++i) {
    LarchObject& s = Rec(i);
    if (s.state == 0) continue;
    if (s.state == kStateExploding) {
      // The burst starts at 16 with pattern 184, turns to 185 when 11 is read and 186 when 6 is
      // read, and frees the record at 1.
      const uint8_t old = s.body_half_h;
      s.body_half_h = uint8_t(old - 1);
      if (old == 1) {
        s.x = 0;
        s.state = 0;
      } else if (old == 6 || old == 11) {
        ++s.pattern;
      }
      continue;
    }
    // The count drops before the move, so 18 frames give 17 moves and a burst on the eighteenth
    // pass.
    s.counter_a = uint8_t(s.counter_a - 1);
    if (s.counter_a != 0) {
      s.x = uint8_t(s.x + s.dx);
      // Bytes wrap, so this one test covers both sides: x 2 with dx -4 becomes 254 and fails. The
      // burst then goes one dot left of the old x, 254 + 4 - 1, which is 1 as a byte.
      if (s.x < 244) {
        const uint8_t old_y = s.y;
        s.y = uint8_t(s.y + s.dy);
        if (s.y < 240) continue;
        s.y = uint8_t(old_y - 1);
      }
      s.x = uint8_t(s.x - s.dx - 1);
    }
    s.state = kStateExploding;
    s.body_half_h = 16;
    s.pattern = 184;
  }
}

void larch_ship_sprites() {
  LarchWork& w = W();
  const uint8_t p = w.frame_phase;
  if ((p & 3) == 0) {
    const SpriteSet* set = w.shield != 0 ? &kShieldSet : SetOf(w.ship_lean);
    if (set == nullptr && (p & 7) == 0) set = SetOf('c');
    if (set != nullptr) {
      for (const int32_t i : kSixRecords) Rec(i).attr = set->attr;
      w.ship_anim = uint8_t((w.ship_anim + 1) & 7);
      const uint8_t e = set->bases[w.ship_anim];
      // These sets swap the halves: base 38 puts 39 on the left and 38 on the right. Records 92
      // and 93 are not touched, as they show only with the shield, whose set lacks this bit.
      if (set->attr & 0x10) {
        Rec(17).pattern = e;
        Rec(16).pattern = uint8_t(e + 1);
        Rec(91).pattern = uint8_t(e + 8);
        Rec(90).pattern = uint8_t(e + 9);
      } else {
        const uint8_t add[6] = {0, 1, 8, 9, 16, 17};
        for (int32_t k = 0; k < 6; ++k) Rec(kSixRecords[k]).pattern = uint8_t(e + add[k]);
      }
    }
  }
  const uint8_t x = Ship().x, y = Ship().y;
  Rec(90).x = Rec(92).x = x;
  Rec(17).x = Rec(91).x = Rec(93).x = uint8_t(x + 16);
  Rec(17).y = y;
  Rec(90).y = Rec(91).y = uint8_t(y - 16);
  Rec(92).y = Rec(93).y = uint8_t(y - 32);
  if (w.shield == 0) Rec(92).x = Rec(93).x = 0;
  // Blinks the ship. The patterns return at the next redraw above, one phase later for a pose that
  // has a set, but only at phase 0 for 'w'.
  if ((p & 3) == 3 && (w.shield == 1 || (w.shield == 0 && w.invulnerable != 0))) {
    for (const int32_t i : kSixRecords) Rec(i).pattern = 0;
  }
}

void larch_ship_keep_position() {
  PrevX() = Ship().x;
  Ship().dx = int8_t(Ship().y);
}

// Only the cursor goes back to the start; Death takes the first step from it when its frame count
// reads 1.
void larch_ship_death_start() {
  W().ship_death_cursor = kLarchDeathSteps;
  Ship().death_program = nullptr;
}

void larch_ship_shield_form() {
  const uint8_t x = Ship().x, y = Ship().y;
  constexpr uint8_t kPatterns[6] = {164, 165, 172, 173, 180, 181};
  for (int32_t k = 0; k < 6; ++k) {
    LarchObject& r = Rec(kSixRecords[k]);
    r.attr = 0;
    r.pattern = kPatterns[k];
    r.x = uint8_t(x + 16 * (k & 1));
    r.y = uint8_t(y - 16 * (k / 2));
  }
}
