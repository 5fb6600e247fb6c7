// LARCH's big target (kind 0x4F) and window sniper (kind 0x46)
// (titles/larch/data/README.md): the programs the game names by role,
// their moves ours; patterns ours (a stagecoach for the target, a gunman at
// a window for the sniper).
#include "tools/larch_data/enemies.h"

namespace larchdata {

namespace {

constexpr Step kEnd = {254, 0, 0, 0, 0}, kCall = {0, 0, 0, 0, 0};

// One move followed by a call, so `link` must be a routine. What comes next is that routine's
// choice, not the list's.
Motion Move(uint8_t frames, uint8_t pattern, uint8_t colour, int8_t dx, int8_t dy, uint32_t link) {
  return {{{frames, pattern, colour, dx, dy}, kCall, kEnd}, link};
}

}  // namespace

void AddTargetPrograms(std::vector<Motion>& p) {
  Motion* t = &p[kProgTarget];
  constexpr uint8_t kCoach = 98, kColour = 13;
  // Sideways and y moves of the four variants. The entry and untouched programs take only the
  // first number and have a y move of their own; the rows use both.
  const int8_t sway[4][2] = {{1, -1}, {-1, -1}, {1, 0}, {-1, 0}};
  for (int n = 0; n < 4; ++n) {
    t[kTargetEntry + uint32_t(n)] = Move(40, kCoach, kColour, sway[n][0], -1, kRoutineTargetTurn);
    t[kTargetUntouched + uint32_t(n)] = Move(30, kCoach, kColour, sway[n][0], 0, kRoutineTargetTurn);
    for (int row = 0; row < 3; ++row) {
      // Later rows are faster and shorter: 24 frames at 1, 18 at 2, 12 at 3, which is 24, 36 and
      // 36 across. The y move is not scaled. Row 2, variant 1 is program 9 and moves -3, -1.
      t[kTargetRows + uint32_t(4 * row + n)] =
          Move(uint8_t(24 - 6 * row), kCoach, uint8_t(kColour + 1), int8_t(sway[n][0] * (row + 1)), sway[n][1], kRoutineTargetTurn);
    }
  }
  // With the call as its first step the routine is reached without any frames being shown.
  t[kTargetDeath] = {{kCall, kEnd}, kRoutineTargetEnd};
  t[kTargetWreck] = {{{10, 176, kColour, 0, 0}, {10, 178, kColour, 0, 0}, {10, 180, kColour, 0, 0},
                      {20, 182, kColour, 0, 0}, kEnd},
                     0};

  Motion* s = &p[kProgSniper];
  constexpr uint8_t kGunman = 100, kWindow = 0, kSniperColour = 14;
  // The wait is shared and lies outside the two sets, which hold the same eight programs in the
  // same order.
  s[kSniperWait] = Move(8, kWindow, kSniperColour, 0, 0, kRoutineSniperApproach);
  for (int f = 0; f < 2; ++f) {
    Motion* m = s + kSniperSet + kSniperSetPrograms * uint32_t(f);
    // The approach is the only program that differs between the sets: 16 frames take the first set
    // 16 to the right and the second 16 to the left.
    const int8_t in = f == 0 ? 1 : -1;
    m[kSniperApproach] = Move(16, kWindow, kSniperColour, in, 0, kRoutineSniperShow1);
    m[kSniperShow] = Move(40, kGunman, kSniperColour, 0, 0, kRoutineSniperHold);
    m[kSniperHold] = Move(30, uint8_t(kGunman + 16), kSniperColour, 0, 0, kRoutineSniperHide);
    m[kSniperHide] = Move(50, kWindow, kSniperColour, 0, 0, kRoutineSniperAgain);
    m[kSniperHit] = Move(24, uint8_t(kGunman + 16), uint8_t(kSniperColour + 1), 0, 0, kRoutineSniperShow2);
    // The one sniper program that moves in y, by 20 in all.
    m[kSniperFinal] = Move(20, uint8_t(kGunman + 16), uint8_t(kSniperColour + 1), 0, 1, kRoutineSniperFall);
    m[kSniperFallen] = {{{20, 180, kSniperColour, 0, 0}, {20, 182, kSniperColour, 0, 0}, kEnd}, 0};
    m[kSniperDeath] = {{kCall, kEnd}, kRoutineSniperHit};
  }
}

void AddTargetTemplates(std::vector<Template>& t) {
  Template& b = t[kTplTarget];
  b.kind = 0x4F;
  b.hits = 30;
  b.flags = 0x20;
  b.y = 255;
  b.score_index = 56;
  b.bank_request = 2;
  b.shot_half_w = b.shot_half_h = 14;
  b.body_half_w = b.body_half_h = 12;
  b.state = 128;
  b.step_timer = 1;
  // Names the first of the four entries, which moves 1, -1 for 40 frames.
  b.program = kProgTarget + kTargetEntry;
  b.death = kProgTarget + kTargetDeath;
  Template& s = t[kTplSniper];
  s.kind = 0x46;
  s.hits = 2;
  s.flags = 0x17;
  s.x = 0;
  s.y = 255;
  s.mode = 48;
  s.bank_request = 2;
  s.shot_half_w = s.shot_half_h = 10;
  s.body_half_w = s.body_half_h = 8;
  s.state = 128;
  s.step_timer = 1;
  s.program = kProgSniper + kSniperWait;
  // The mirrored set's, as it enters from the left.
  s.death = kProgSniper + kSniperSet + kSniperDeath;
}

}  // namespace larchdata
