// LARCH's ground turrets, paired guards and lowering obstacle
// (titles/larch/data/README.md): the programs the game names by role with
// the lengths and motions it gives; the patterns ours (a gun in a hut for
// the turrets, lawmen for the guards, a wagon for the obstacle).
#include "tools/larch_data/enemies.h"

namespace larchdata {

namespace {

constexpr Step kEnd = {254, 0, 0, 0, 0}, kChain = {255, 0, 0, 0, 0}, kCall = {0, 0, 0, 0, 0};

struct Velocity {
  int8_t dx1, dy1, dx2, dy2;
};
// Per loop, frame 1 then frame 2 (equal: one 2-frame step).
constexpr Velocity kTurretShots[9] = {{2, 2, 1, 1},   {2, 2, 2, 1},   {2, 1, 2, 1},   {2, 2, 2, 0},  {2, 0, 2, 0},
                                      {2, -1, 2, 0},  {2, -1, 2, -1}, {2, -2, 2, -1}, {2, -2, 1, -1}};
// Slot 9 - i is the mirror image of slot i, so the straight-down shot stands twice in the middle,
// at 4 and 5.
constexpr int8_t kGuardShots[10][2] = {{2, 0}, {2, -1}, {2, -2}, {1, -2}, {0, -2},
                                       {0, -2}, {-1, -2}, {-2, -2}, {-2, -1}, {-2, 0}};

}  // namespace

// Each of the four forms has its own block of kTurretForm slots; the bullets and the burst lie
// outside the blocks and serve all forms. `p` must already be large enough.
void AddTurretPrograms(std::vector<Motion>& p) {
  Motion* r = &p[kProgTurret];
  for (int form = 0; form < 4; ++form) {
    // Forms 2 and 3 use the second set of patterns, colour and routines. The two forms of a set
    // get identical programs here; their templates tell them apart by a flag.
    const bool set2 = form >= 2;
    const uint8_t colour = set2 ? 5 : 10, look = uint8_t(set2 ? 236 : 232);
    const uint32_t watch = set2 ? kRoutineTurretWatch2 : kRoutineTurretWatch;
    const uint32_t aim = set2 ? kRoutineTurretAim2 : kRoutineTurretAim;
    Motion* f = r + kTurretForm * uint32_t(form);
    f[kTurretWait] = {{{10, look, colour, 0, 0}, kCall, kEnd}, watch};
    // Shows the set's four patterns in order, 10 + 3 * 7 = 31 frames, before the opened routine is
    // called.
    f[kTurretOpening] = {{{10, look, colour, 0, 0}, {7, uint8_t(look + 1), colour, 0, 0}, {7, uint8_t(look + 2), colour, 0, 0},
                          {7, uint8_t(look + 3), colour, 0, 0}, kCall, kEnd},
                         kRoutineTurretOpened};
    for (int pose = 0; pose < 5; ++pose) {
      // Five poses share four patterns: pose 4 wraps around to the look of pose 0.
      f[kTurretPose + uint32_t(pose)] = {{{20, uint8_t(look + (pose % 4)), colour, 0, 0}, kCall, kEnd}, aim};
    }
    f[kTurretDeath] = {{kCall, kEnd}, kRoutineTurretDeath};
    Motion& e = f[kTurretExplosion];
    e.steps = {{10, 213, colour, 0, 0}, {10, 214, colour, 0, 0}, {10, 215, colour, 0, 0}};
    // Blinks between pattern 0 and the last blast pattern, then holds that pattern for 20 frames;
    // the whole explosion takes 30 + 18 + 20 = 68.
    for (int n = 0; n < 3; ++n) {
      e.steps.push_back({3, 0, colour, 0, 0});
      e.steps.push_back({3, 215, colour, 0, 0});
    }
    e.steps.push_back({20, 215, colour, 0, 0});
    e.steps.push_back(kEnd);
  }
  for (int m = 0; m < 2; ++m) {
    for (int i = 0; i < 9; ++i) {
      // The second nine bullets turn both axes around, not just the horizontal one: shot 3, (2, 2)
      // then (2, 0), becomes (-2, -2) then (-2, 0) in slot 12.
      const int8_t s = m == 0 ? 1 : -1;
      const Velocity& v = kTurretShots[i];
      Motion& b = r[kTurretBullet + uint32_t(9 * m + i)];
      // Either form lasts 2 frames before the call, so all the bullets reach their routine at the
      // same pace. Two unequal steps give speeds between whole numbers: shot 0 moves 2 and then 1,
      // or 1.5 a frame.
      if (v.dx1 == v.dx2 && v.dy1 == v.dy2) {
        b.steps = {{2, 212, 1, int8_t(s * v.dx1), int8_t(s * v.dy1)}};
      } else {
        b.steps = {{1, 212, 1, int8_t(s * v.dx1), int8_t(s * v.dy1)}, {1, 212, 1, int8_t(s * v.dx2), int8_t(s * v.dy2)}};
      }
      b.steps.push_back(kCall);
      b.steps.push_back(kEnd);
      b.link = kRoutineBulletLoop;
    }
  }
  r[kTurretBurst] = {{{2, 213, 1, 0, 0}, {2, 214, 1, 0, 0}, {2, 215, 1, 0, 0}, kEnd}, 0};

  Motion* g = &p[kProgGuard];
  constexpr uint8_t kLook = 96, kColour = 10;
  g[kGuardEntry] = {{{20, kLook, kColour, 0, -1}, kCall, kEnd}, kRoutineGuardDecide};
  for (int row = 0; row < 2; ++row) {
    for (int pose = 0; pose < 9; ++pose) {
      const int8_t dy = row == 1 ? 1 : -1;
      // Poses 0 to 4 show pattern 96 and poses 5 to 8 show 112. The row only chooses the
      // direction, down for 0 and up for 1.
      const uint8_t look = uint8_t(kLook + 16 * (pose / 5));
      g[kGuardCourse + uint32_t(9 * row + pose)] = {
          {{5, look, kColour, 0, dy}, {5, look, kColour, 0, dy}, {5, look, kColour, 0, dy}, {5, look, kColour, 0, dy}, kCall, kEnd},
          kRoutineGuardDecide};
    }
  }
  g[kGuardRise] = {{{12, kLook, kColour, 0, 1}, kCall, kEnd}, kRoutineGuardDecide};
  Motion& fin = g[kGuardFinal];
  fin.steps = {{10, 176, kColour, 0, 0}, {10, 178, kColour, 0, 1}, {10, 178, kColour, 0, 2}, {10, 180, kColour, 0, 0}};
  // After 40 frames, in which the guard rises 30, come 15 frames of blinking and 70 at rest.
  for (int n = 0; n < 3; ++n) {
    fin.steps.push_back({2, 0, kColour, 0, 0});
    fin.steps.push_back({3, 180, kColour, 0, 0});
  }
  fin.steps.push_back({70, 182, kColour, 0, 0});
  fin.steps.push_back(kEnd);
  g[kGuardDeath] = {{kCall, kEnd}, kRoutineGuardHit};
  for (int i = 0; i < 10; ++i) {
    // Flies 10 frames between calls, against 2 for the turrets' bullets, though both use the same
    // routine.
    g[kGuardBullet + uint32_t(i)] = {{{10, 212, 3, kGuardShots[i][0], kGuardShots[i][1]}, kCall, kEnd}, kRoutineBulletLoop};
  }
  g[kGuardBurst] = {{{2, 213, 3, 0, 0}, {2, 214, 3, 0, 0}, {2, 215, 3, 0, 0}, kEnd}, 0};
  // The obstacle's parts: down, a wait, then up and away.
  g[kObstacleFirst] = {{{16, 98, 6, 0, 0}, {32, 98, 6, 0, -1}, {240, 98, 6, 0, 0}, {200, 98, 6, 0, 1}, kChain},
                       kProgGuard + kObstacleFirst};
  // Goes down for 48 frames where the first part waits 16 and goes down for 32. Started together,
  // both stop at frame 48, 16 apart, and keep that gap through the wait of 240 and the way up.
  // Changing one part's times means changing the other's.
  g[kObstacleSecond] = {{{48, 98, 6, 0, -1}, {240, 98, 6, 0, 0}, {200, 98, 6, 0, 1}, kChain}, kProgGuard + kObstacleSecond};
}

void AddTurretTemplates(std::vector<Template>& t) {
  for (int form = 0; form < 4; ++form) {
    // Bit 0 of the form is the mirroring and bit 1 the set, so form 3 is the mirrored turret of
    // the second set. This must match the order of the blocks in AddTurretPrograms().
    const bool set2 = form >= 2, mirrored = (form & 1) != 0;
    Template& r = t[kTplTurret1 + uint32_t(form)];
    r.kind = 0x45;
    r.flags = uint8_t(mirrored ? 0x31 : 0x21);
    // The same colours as the set's programs use.
    r.attr = uint8_t(set2 ? 5 : 0xA);
    r.bank_request = uint8_t(set2 ? 5 : 0);
    r.hits = 1;
    r.shot_half_w = r.shot_half_h = 7;
    r.score_index = 40;
    r.state = 128;
    r.y = 255;
    r.step_timer = 1;
    r.program = int32_t(kProgTurret + kTurretForm * uint32_t(form) + kTurretWait);
    r.death = int32_t(kProgTurret + kTurretForm * uint32_t(form) + kTurretDeath);
  }
  Template& b = t[kTplTurretBullet];
  b.kind = 112;
  b.flags = 1;
  b.body_half_w = b.body_half_h = 8;
  b.counter_a = 28;
  b.state = 128;
  b.step_timer = 1;
  // Slot 0, the first shot that is not mirrored.
  b.program = kProgTurret + kTurretBullet;
  b.death = kProgTurret + kTurretBurst;
  Template& g = t[kTplGuard];
  g.kind = 0x47;
  g.x = 16;
  g.y = 255;
  g.attr = 0xA;
  g.flags = 4;
  g.hits = 3;
  g.shot_half_w = g.shot_half_h = 10;
  g.body_half_w = g.body_half_h = 8;
  g.counter_a = 3;
  g.counter_b = 3;
  g.mode = 4;
  g.score_index = 56;
  g.bank_request = 4;
  g.state = 128;
  g.step_timer = 1;
  g.program = kProgGuard + kGuardEntry;
  g.death = kProgGuard + kGuardDeath;
  Template& gb = t[kTplGuardBullet];
  gb.kind = 114;
  gb.flags = 1;
  gb.body_half_w = gb.body_half_h = 8;
  gb.counter_a = 7;
  gb.state = 128;
  gb.step_timer = 1;
  gb.program = kProgGuard + kGuardBullet;
  gb.death = kProgGuard + kGuardBurst;
  Template& o = t[kTplObstacle];
  o.kind = 127;
  o.x = 80;
  o.y = 255;
  o.flags = 4;
  o.hits = 222;
  o.shot_half_w = o.shot_half_h = 10;
  o.body_half_w = o.body_half_h = 8;
  o.bank_request = 5;
  o.state = 128;
  o.step_timer = 1;
  o.program = kProgGuard + kObstacleFirst;
  // Its death program is its own program: it restarts.
  o.death = kProgGuard + kObstacleFirst;
}

}  // namespace larchdata
