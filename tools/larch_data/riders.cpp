// LARCH's riders, kinds 0x20 and 0x21 (titles/larch/data/README.md): their
// entries, courses, bullets, bursts, deaths and wrecks with the lengths and
// motions the game gives; the patterns ours (bandits on horseback, kind
// 0x20 in colour 2, 0x21 in colour 3).
#include "tools/larch_data/enemies.h"

#include <initializer_list>

namespace larchdata {

namespace {

constexpr Step kEnd = {254, 0, 0, 0, 0}, kCall = {0, 0, 0, 0, 0};

// What differs between the two kinds. `base` is the id where the kind's block of programs starts;
// both blocks have the same layout, so one set of kRider offsets serves both. The last three are
// routines for a list's closing call.
struct Kind {
  uint32_t base;
  bool k21;
  uint8_t pattern, colour;
  uint32_t decide, enter_end, wreck;
};
constexpr Kind kKinds[2] = {
    {kProgRider20, false, 128, 2, kRoutineRiderDecide20, kRoutineRiderEnterEnd30, kRoutineRiderWreck20},
    {kProgRider21, true, 132, 3, kRoutineRiderDecide21, kRoutineRiderEnterEnd31, kRoutineRiderWreck21},
};

struct Move {
  uint8_t frames;
  int8_t dx, dy;
};

// Steps of the kind's pattern, the gallop's second figure 16 on every other.
Motion Moves(const Kind& k, std::initializer_list<Move> moves, uint32_t link, bool mirrored = false) {
  // The figure alternates from the first move on: pattern 128 gives 128, 144, 128 and so on.
  // Mirroring negates dx alone. A call and an end are appended to the moves, so `link` must be a
  // routine and not a program.
  Motion m;
  int n = 0;
  for (const Move& v : moves) {
    m.steps.push_back({v.frames, uint8_t(k.pattern + 16 * (n++ & 1)), k.colour, int8_t(mirrored ? -v.dx : v.dx), v.dy});
  }
  m.steps.push_back(kCall);
  m.steps.push_back(kEnd);
  m.link = link;
  return m;
}

// Eight headings, each an eighth of a turn from the one before. The next two rows hold the same
// headings a quarter turn on and a quarter turn back: at index 0 this row has 0, 1, the second 1,
// 0 and the third -1, 0.
constexpr Move kRowA[8] = {{5, 0, 1}, {5, 1, 1}, {5, 1, 0}, {5, 1, -1}, {5, 0, -1}, {5, -1, -1}, {5, -1, 0}, {5, -1, 1}};
constexpr Move kRowM[8] = {{5, 1, 0}, {5, 1, -1}, {5, 0, -1}, {5, -1, -1}, {5, -1, 0}, {5, -1, 1}, {5, 0, 1}, {5, 1, 1}};
constexpr Move kRowN[8] = {{5, -1, 0}, {5, -1, 1}, {5, 0, 1}, {5, 1, 1}, {5, 1, 0}, {5, 1, -1}, {5, 0, -1}, {5, -1, -1}};

struct Bullet {
  int8_t dx, dy;
};
// Moves by kind and heading; four places on is a quarter turn, so 0, 4, 8 and 12 are the straight
// ones.
constexpr Bullet kBullets[2][16] = {
    {{0, 2}, {1, 2}, {2, 2}, {2, 1}, {2, 0}, {2, -1}, {2, -2}, {2, -2},
     {0, -2}, {-1, -2}, {-2, -2}, {-2, -1}, {-2, 0}, {-2, 1}, {-2, 2}, {-1, 2}},
    {{0, 2}, {1, 2}, {2, 2}, {2, 1}, {2, 0}, {2, -1}, {2, -2}, {1, -2},
     {0, -2}, {-1, -2}, {0, -2}, {-2, -1}, {-2, 0}, {-2, 1}, {-2, 2}, {-1, 2}},
};

// Frames before the bullet's routine is called. For kind 0x20 the straight headings get 2 and the
// others 1, so heading 0 covers 4 in a pass and heading 2 covers 2 on both axes.
uint8_t BulletFrames(bool k21, int i) {
  if (k21) return i == 2 || i == 6 || i == 14 ? 1 : 2;
  return i % 4 == 0 ? 2 : 1;
}

}  // namespace

void AddRiderPrograms(std::vector<Motion>& p) {
  for (const Kind& k : kKinds) {
    // Points into the table, which must hold the kind's whole block already.
    Motion* r = &p[k.base];
    const uint8_t entry = k.k21 ? 30 : 36;
    r[kRiderTop] = Moves(k, {{entry, 0, -1}}, k.decide);
    r[kRiderSide + 0] = Moves(k, {{entry, 1, 0}}, k.decide);
    r[kRiderSide + 1] = Moves(k, {{entry, -1, 0}}, k.decide);
    if (k.k21) {
      r[kRiderSide + 2] = Moves(k, {{30, 1, -1}}, k.decide);
      r[kRiderSide + 3] = Moves(k, {{30, -1, -1}}, k.decide);
    } else {
      // The two parts add up to 36, the same length as this kind's plain entries, so the decision
      // comes equally late on every side.
      r[kRiderSide + 2] = Moves(k, {{16, 1, 0}, {20, 1, -1}}, k.decide);
      r[kRiderSide + 3] = Moves(k, {{16, -1, 0}, {20, -1, -1}}, k.decide);
    }
    for (const bool right : {false, true}) {
      // The left variant is written out, moving right, and the right one is its mirror image. Both
      // finish in the enter_end routine instead of the decision: after 124 frames for kind 0x21,
      // after 85 for 0x20.
      r[right ? kRiderVariantRight : kRiderVariantLeft] =
          k.k21 ? Moves(k, {{30, 2, -1}, {7, 0, 0}, {20, 1, 1}, {20, 1, 0}, {40, 1, -2}, {7, 0, 0}}, k.enter_end, right)
                : Moves(k, {{35, 2, 0}, {30, 1, -2}, {12, 0, -1}, {8, 0, 0}}, k.enter_end, right);
    }
    for (int o = 0; o < 8; ++o) {
      // The second row is the reverse of the first. It is taken from kRowA and not from `a`, so
      // the cell changed for kind 0x21 at 0 does not alter its opposite.
      Move a = kRowA[o], b = {5, int8_t(-kRowA[o].dx), int8_t(-kRowA[o].dy)}, n = kRowN[o];
      // Kind 0x21's three cells of its own.
      if (k.k21 && o == 0) a = {5, 0, 0};
      if (k.k21 && o == 2) b = {5, 0, -1};
      if (k.k21 && o == 1) n = {5, 0, 1};
      const Move rows[4] = {a, b, kRowM[o], n};
      // The cell's place is 8 times the row plus the heading: row 2, heading 3 is course 19. The
      // move is given four times so that the gallop's figures alternate during its 20 frames.
      for (int row = 0; row < 4; ++row) r[kRiderCourse + uint32_t(8 * row + o)] = Moves(k, {rows[row], rows[row], rows[row], rows[row]}, k.decide);
    }
    for (int i = 0; i < 16; ++i) {
      // The flag serves as the index: false is 0, kind 0x20.
      const Bullet& b = kBullets[k.k21][i];
      r[kRiderBullet + uint32_t(i)] = {{{BulletFrames(k.k21, i), 212, 1, b.dx, b.dy}, kCall, kEnd}, kRoutineRiderBulletLoop};
    }
    const uint8_t burst = k.k21 ? 2 : 3;
    r[kRiderBurst] = {{{burst, 213, 1, 0, 0}, {burst, 214, 1, 0, 0}, {burst, 215, 1, 0, 0}, kEnd}, 0};
    r[kRiderDeath] = k.k21 ? Moves(k, {{7, -1, 1}, {7, -1, 2}}, k.wreck) : Moves(k, {{7, 0, 1}, {7, 0, 2}}, k.wreck);
    Motion& w = r[kRiderWreck];
    w.steps = {{10, 176, k.colour, 0, 0}, {10, 178, k.colour, 0, 0}};
    // Five rounds of 2 frames of pattern 0 and 3 of the wreck make it flicker for 25 frames; with
    // the steps around them the wreck lasts 55. It calls nothing, so its link stays 0.
    for (int n = 0; n < 5; ++n) {
      w.steps.push_back({2, 0, k.colour, 0, 0});
      w.steps.push_back({3, 178, k.colour, 0, 0});
    }
    w.steps.push_back({10, 178, k.colour, 0, 0});
    w.steps.push_back(kEnd);
  }
}

void AddRiderTemplates(std::vector<Template>& t) {
  for (const Kind& k : kKinds) {
    Template& r = t[k.k21 ? kTplRider21 : kTplRider20];
    r.kind = k.k21 ? 0x21 : 0x20;
    r.hits = 1;
    r.shot_half_w = r.shot_half_h = 10;
    r.body_half_w = r.body_half_h = 8;
    r.score_index = 16;
    r.state = 128;
    r.attr = k.colour;
    r.step_timer = uint8_t(k.k21 ? 2 : 1);
    r.program = int32_t(k.base + kRiderTop);
    r.death = int32_t(k.base + kRiderDeath);
    Template& b = t[k.k21 ? kTplRiderBullet21 : kTplRiderBullet20];
    // Only kind 0x21's bullet carries its rider's kind number; the other has one of its own, 112.
    b.kind = k.k21 ? 0x21 : 112;
    b.flags = 1;
    b.body_half_w = b.body_half_h = 8;
    b.counter_a = k.k21 ? 32 : 24;
    b.state = 128;
    b.step_timer = 1;
    // Names the first of the sixteen headings, the one that moves 0, 2.
    b.program = int32_t(k.base + kRiderBullet);
    b.death = int32_t(k.base + kRiderBurst);
  }
}

}  // namespace larchdata
