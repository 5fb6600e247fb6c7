// LARCH's dynamite thrower (kind 0x23) and its dynamite
// (titles/larch/data/README.md): the programs the game names by role, with
// moves, flights and fuses of ours; patterns ours (a bandit in colour 8,
// the stick of dynamite, its blast).
#include <initializer_list>

#include "tools/larch_data/enemies.h"

namespace larchdata {

namespace {

// A step holds its length in frames, pattern, colour, dx and dy. The lengths 254, 255 and 0 are
// taken by these three markers, so a step that shows something must use another length. After
// kCall a motion's link is a routine; after kChain it is the number of the next program.
constexpr Step kEnd = {254, 0, 0, 0, 0}, kChain = {255, 0, 0, 0, 0}, kCall = {0, 0, 0, 0, 0};
constexpr uint8_t kPattern = 134, kColour = 8;

// The eight octants' moves a pixel a frame (0 up, 2 right, 4 down, 6 left).
constexpr int8_t kOctants[8][2] = {{0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}};

// Splits the walk into two looks, patterns 134 and 150; an odd frame goes to the second half. Give
// at least 2 frames: with 1 the first half would be 0 long and read as the kCall marker.
Motion Walk(int octant, uint8_t frames, uint32_t link, bool chain = false) {
  const int8_t dx = kOctants[octant][0], dy = kOctants[octant][1];
  Motion m{{{uint8_t(frames / 2), kPattern, kColour, dx, dy}, {uint8_t(frames - frames / 2), uint8_t(kPattern + 16), kColour, dx, dy}}, link};
  if (chain) {
    m.steps.push_back(kChain);
  } else {
    m.steps.push_back(kCall);
    m.steps.push_back(kEnd);
  }
  return m;
}

// A flight's direction by its aim group (10 ... 22), unit moves a frame.
constexpr int8_t kFlights[7][2] = {{2, -1}, {2, -2}, {1, -2}, {0, -2}, {-1, -2}, {-2, -2}, {-2, -1}};

}  // namespace

// Slots are assigned by index and `p` is never grown here, so it must already hold the thrower's
// and the dynamite's programs.
void AddThrowerPrograms(std::vector<Motion>& p) {
  Motion* r = &p[kProgThrower];
  for (int o = 0; o < 8; ++o) r[kThrowerMove + uint32_t(o)] = Walk(o, 24, kRoutineThrowerDecide);
  r[kThrowerThrowing] = {{{10, kPattern, kColour, 0, 0}, {8, uint8_t(kPattern + 16), kColour, 0, 0}, kCall, kEnd},
                         kRoutineThrowerThrow};
  // The four diagonals, in the order up right, up left, down right, down left.
  const int follow[4] = {1, 7, 3, 5};
  for (int f = 0; f < 4; ++f) r[kThrowerFollow + uint32_t(f)] = Walk(follow[f], 16, kRoutineThrowerDecide);
  const int exits[4] = {0, 1, 7, 0};
  // A chained link counts from the start of `p`, not from `r`. Each exit names itself, so the walk
  // starts again after its 200 frames.
  for (int e = 0; e < 4; ++e) r[kThrowerExit + uint32_t(e)] = Walk(exits[e], 200, kProgThrower + kThrowerExit + uint32_t(e), true);
  r[kThrowerExitPlain] = Walk(0, 200, kProgThrower + kThrowerExitPlain, true);
  r[kThrowerDeath] = {{{7, kPattern, kColour, 0, 1}, {7, kPattern, kColour, 0, 3}, kCall, kEnd}, kRoutineThrowerFall};
  Motion& fallen = r[kThrowerFallen];
  fallen.steps = {{20, 180, kColour, 0, 0}};
  // Pattern 0 and pattern 182 take turns for the blink: 20 + 4 * (3 + 4) = 48 frames in all.
  for (int n = 0; n < 4; ++n) {
    fallen.steps.push_back({3, 0, kColour, 0, 0});
    fallen.steps.push_back({4, 182, kColour, 0, 0});
  }
  fallen.steps.push_back(kEnd);

  Motion* d = &p[kProgDynamite];
  const uint8_t lengths[3] = {16, 28, 40};
  for (int band = 0; band < 3; ++band) {
    for (int g = 0; g < 7; ++g) {
      // Slots run by band, then by aim group: band 2 with group 3 is slot 17, which flies 40
      // frames at (0, -2) and so lands 80 lower.
      d[kDynamiteFlight + uint32_t(7 * band + g)] = {
          {{lengths[band], 161, 9, kFlights[g][0], kFlights[g][1]}, kCall, kEnd}, kRoutineDynamiteLand};
    }
  }
  d[kDynamiteFirstTick] = {{{1, 161, 9, 0, 0}, kCall, kEnd}, kRoutineDynamiteTick};
  d[kDynamiteTick] = {{{1, 161, 9, 0, 0}, kCall, kEnd}, kRoutineDynamiteTick};
  // Differs from the plain tick only in colour, 10 for 9. Both last one frame before the same
  // routine is called again.
  d[kDynamiteFlash] = {{{1, 161, 10, 0, 0}, kCall, kEnd}, kRoutineDynamiteTick};
  d[kDynamiteBlast] = {{{4, 176, 1, 0, 0}, {4, 178, 1, 0, 0}, {6, 180, 1, 0, 0}, {6, 182, 1, 0, 0}, kEnd}, 0};
}

void AddThrowerTemplates(std::vector<Template>& t) {
  Template& r = t[kTplThrower];
  r.kind = 0x23;
  r.hits = 1;
  r.shot_half_w = r.shot_half_h = 10;
  r.body_half_w = r.body_half_h = 8;
  r.score_index = 24;
  r.counter_a = 4;
  r.state = 128;
  r.step_timer = 2;
  r.attr = kColour;
  // Octant 4, so a thrower starts by walking straight down.
  r.program = kProgThrower + kThrowerMove + 4;
  r.death = kProgThrower + kThrowerDeath;
  Template& d = t[kTplDynamite];
  d.kind = 114;
  d.flags = 3;
  d.counter_a = 20;
  d.state = 128;
  d.step_timer = 1;
  d.body_half_w = d.body_half_h = 4;
  d.program = kProgDynamite + kDynamiteFlight;
  d.death = kProgEnd;
  Template& b = t[kTplDynamiteBlast];
  b.kind = 127;
  b.flags = 0x21;
  b.body_half_w = b.body_half_h = 12;
  b.state = 128;
  b.step_timer = 1;
  b.program = kProgDynamite + kDynamiteBlast;
}

}  // namespace larchdata
