// List B kind 18: the boss at the end of scene 6, a body with a core,
// two shields and the core's four parts. The body glides in and runs its
// bounce-and-charge pattern while the closed core fires; damage opens the
// core (280 frames), after which its gun, plates and claws fight in phase 2.
// The core's fall, the body's own fall or the time limit ends the fight:
// the wreck drifts and burns, a large explosion follows, and the players
// move on to the stage's end.
#include <algorithm>
#include <utility>

#include "titles/alder/large_enemies/large_enemies.h"

#include "titles/alder/objects/object_sounds.h"
#include "titles/alder/tables/step_tables.h"

using namespace kit;

namespace {

// Body fields.
constexpr uint32_t kCounter = 0x20, kChargeFlag = 0x20, kChargeTimer = 0x21, kSpeedY = 0x28, kSpeedX = 0x2a,
                   kAccelY = 0x2c, kAccelX = 0x2e, kTimeLimit = 0x50, kBounces = 0x5a, kBounceHeight = 0x5b,
                   kDamageLimit = 0x5c, kNextMark = 0x5e, kMarkStep = 0x60, kPhase = 0x62, kRun = 0x64,
                   kDown = 0x65, kAttack = 0x66, kPatternIndex = 0x68, kPhaseMark = 0x6a, kCore = 0x36;
// Core fields.
constexpr uint32_t kOpening = 0x20, kPairs = 0x20, kAttackTimer = 0x21, kOpenDamage = 0x50, kFanA = 0x5a,
                   kFanB = 0x5b, kCoreState = 0x62, kBusy = 0x67, kEnded = 0x6a;
// Part fields.
constexpr uint32_t kOffsetX = 0x2a, kOffsetY = 0x28, kRoot = 0x34, kNextShot = 0x50, kDelayIndex = 0x63,
                   kShotIndex = 0x64, kToggle = 0x65, kLife = 0x21;
// The body and the closed core start from this value, and progress is measured as the distance
// below it. That is why some of the tables below hold amounts of damage and others hold hit
// points.
constexpr uint32_t kFull = 32000;

// Sixteen rows by level: one player, then two.
struct Rows {
  // The first index is Two(), the second is the level, so v[1][15] is the two-player value at the
  // highest level.
  uint16_t v[2][16];
};
// These are compared with Damage(), not loaded as hit points: 20000 is reached when the body's
// counter has dropped from 32000 to 12000. The constant also sets the spacing of the debris in
// phase one.
constexpr Rows alder_b18_body_hp_table = {
    {{20000, 20000, 20000, 20000, 21120, 21120, 21120, 22000, 22000, 22000, 23040, 23040, 24000, 24000, 25000, 26000},
     {24000, 24000, 24000, 24000, 25000, 25000, 25000, 26000, 26000, 26000, 27040, 27040, 28000, 28000, 29120,
      30080}}};
// These are remaining hit points, the opposite sense to the table above. At level 0 the mark of
// 22000 means 10000 damage, well before the 20000 limit, and at level 15 it is 24000 against
// 26000. While the pattern runs, this mark is therefore the one reached first.
constexpr uint16_t alder_b18_phase_table[16] = {22000, 22000, 22000, 22000, 18000, 18000, 18000, 18000,
                                                16000, 16000, 14000, 14000, 12000, 12000, 10000, 8000};
// Damage the closed core must take before it opens by itself: at level 0 with one player, its
// counter has to fall from 32000 to 24000.
constexpr Rows alder_b18_core_open_table = {
    {{8000, 8000, 8000, 8000, 9000, 9000, 9000, 10000, 10000, 10000, 11000, 11000, 12000, 12000, 13000, 14000},
     {10000, 10000, 10000, 10000, 11000, 11000, 11000, 12000, 12000, 12000, 13000, 13000, 14000, 14000, 15000,
      16000}}};
// Real hit points, loaded once the opening is over. Whatever the counter lost while the core was
// closed or opening is replaced by this value.
constexpr Rows alder_b18_core_hp_table = {
    {{10000, 12000, 12000, 12000, 14000, 14000, 14000, 16000, 16000, 16000, 18000, 18000, 20000, 20000, 21000, 22000},
     {14000, 14000, 14000, 14000, 16000, 16000, 16000, 18000, 18000, 18000, 20000, 20000, 22000, 22000, 23000,
      25000}}};
constexpr Rows alder_b18_part4_hp_table = {
    {{6000, 6000, 6500, 6500, 7000, 8000, 8500, 9000, 10000, 10500, 11000, 11000, 11000, 12000, 12000, 13000},
     {8000, 10000, 10000, 10000, 11000, 11000, 12000, 12000, 13500, 14000, 15000, 15000, 15000, 16000, 16500,
      18000}}};
constexpr Rows alder_b18_part6_hp_table = {
    {{4000, 4000, 4000, 4000, 4500, 4500, 4500, 5000, 5000, 5000, 5500, 5500, 6000, 6000, 6500, 7000},
     {5000, 5000, 5000, 5000, 5500, 5500, 5500, 6000, 6000, 6000, 6500, 6500, 7000, 7000, 7500, 8000}}};
constexpr Rows alder_b18_part8_hp_table = {
    {{2000, 2000, 2000, 2000, 2500, 2500, 2500, 3000, 3000, 3000, 3500, 3500, 4000, 4000, 4500, 5000},
     {3000, 3000, 3000, 3000, 3500, 3500, 3500, 4000, 4000, 4000, 4500, 4500, 5000, 5000, 5500, 6000}}};

// Both offsets are from the body, even for the four parts the core creates, because every part
// made by NewPart18 takes its position from the body link.
struct Placing {
  uint8_t part, priority;
  int16_t dx, dy;
};
constexpr Placing alder_b18_shield_table[2] = {{12, 5, 96, -15}, {14, 4, 132, 28}};
constexpr Placing alder_b18_part_table[4] = {{4, 10, 16, -49}, {6, 11, 16, -81}, {8, 8, 16, -81}, {10, 10, 48, -64}};
// Offsets from the core for the four objects of attack 2 in alder_b18_core_fire_open.
constexpr int8_t alder_b18_claw_table[4][2] = {{115, -8}, {101, -8}, {59, -22}, {50, -22}};
constexpr int8_t alder_b18_debris_table[5][2] = {{6, -14}, {4, -6}, {2, 2}, {0, 10}, {2, 18}};
// Each row is an attack and a run flag. Attack 1 adds a lunge at a player and makes the closed
// core fire its single shot, while 2 and 3 make it fire the fan. A run flag of 1 sends the body
// left before the bounces and back to the right after the attack.
constexpr uint8_t alder_b18_pattern_table[8][2] = {{1, 0}, {3, 0}, {1, 0}, {1, 0}, {2, 1}, {3, 0}, {2, 0}, {1, 1}};
// With the core open, attack 2 launches the four objects and the others fire the pair of kind 26
// shots. The row index carries over from phase one, so both tables need eight rows.
constexpr uint8_t alder_b18_pattern2_table[8][2] = {{1, 0}, {1, 0}, {1, 0}, {2, 0}, {2, 1}, {1, 0}, {1, 0}, {2, 1}};

// Rows of sixteen: runs of 1s, 2s and 3s (or 0s, 16s and 32s).
struct Runs {
  uint8_t v[16][16];
  // Expands run lengths into sixteen equally likely picks: counts of 4, 7 and 5 give 1 in four
  // cells, 2 in seven and 3 in five. Cells the counts do not reach stay 0, and the test on i stops
  // a row that adds up to more than sixteen.
  constexpr Runs(const uint8_t (&counts)[16][3], const uint8_t (&values)[3]) : v{} {
    for (int r = 0; r < 16; ++r) {
      int i = 0;
      for (int k = 0; k < 3; ++k)
        for (int n = 0; n < counts[r][k] && i < 16; ++n) v[r][i++] = values[k];
    }
  }
};
// Each row adds up to 16. Higher levels lean toward a single bounce (4 cells of 16 at level 0, 13
// at level 15), so the attacks follow one another sooner.
constexpr uint8_t kBounceCounts[16][3] = {{4, 7, 5},  {4, 7, 5},  {4, 7, 5},  {4, 7, 5},  {5, 6, 5}, {5, 6, 5},
                                          {5, 6, 5},  {8, 5, 3},  {8, 5, 3},  {8, 5, 3},  {9, 5, 2}, {9, 5, 2},
                                          {10, 4, 2}, {10, 4, 2}, {12, 3, 1}, {13, 2, 1}};
constexpr uint8_t kOneTwoThree[3] = {1, 2, 3};
constexpr Runs alder_b18_bounce_count_table(kBounceCounts, kOneTwoThree);
// The row is the number of bounces left, from 1 to 3, so longer series have a better chance of a
// larger swing. The rows not given here expand to zeros.
constexpr uint8_t kOffsetCounts[16][3] = {{16, 0, 0}, {12, 3, 1}, {10, 4, 2}, {8, 5, 3}};
constexpr uint8_t kHeights[3] = {0, 16, 32};
constexpr Runs alder_b18_bounce_offset_table(kOffsetCounts, kHeights);

constexpr int8_t alder_b18_blast_y_table[8] = {-32, -26, -65, -44, -57, -49, 11, 20};
constexpr int8_t alder_b18_blast_xy_table[16][2] = {{72, 31},  {42, -64},  {-48, -72}, {-50, 25}, {50, 34},  {70, -53},
                                                    {-35, -62}, {-28, 41},  {63, 17},   {51, -75}, {-22, -57}, {-40, 28},
                                                    {47, 19},   {57, -63},  {-62, -84}, {-60, 13}};
constexpr uint8_t alder_b18_blast_kind_table[16] = {4, 4, 4, 4, 4, 5, 5, 5, 5, 5, 5, 5, 6, 6, 6, 6};
constexpr uint16_t alder_b18_gun_delay_table[16] = {200, 200, 127, 164, 207, 229, 110, 182,
                                                    210, 101, 203, 164, 211, 139, 210, 102};
constexpr uint8_t alder_b18_gun_shot_table[16] = {10, 14, 10, 10, 10, 14, 14, 14, 10, 14, 14, 10, 14, 10, 14, 10};

// PlayersInPlay() is a mask, one bit for each player; 3 means both are in play and selects the
// second half of the level tables.
uint32_t Two() { return PlayersInPlay() == 3 ? 1 : 0; }
uint32_t Body() { return Parent(); }
// The body finds the core through its own field, while the core's parts and the shields hold a
// direct link that Core() reads. Both can yield 0, so callers test before reading through the
// result.
uint32_t CoreOf(uint32_t body) { return body != 0 ? Link(body, kCore) : 0; }
uint32_t Core() { return Link(kRoot); }
// Only meaningful while the counter was started from kFull, which holds for the body and for the
// core until its opening ends.
uint32_t Damage() { return kFull - W(kObjHitPoints); }
// The slot counter of the list-B manager (d7), mixed into the random picks.
uint32_t SlotCounter() { return cpu.d7 & 0xff; }
uint32_t Mix() { return FrameByte() + SlotCounter(); }
// The bytes at +0x8030 and +0x8034: the high bytes (the pages) of the
// scroll words there.
uint32_t ScrollPage() { return rd16(cpu.a5 + 0x8030) >> 8; }
uint32_t LayerThreePage() { return rd16(cpu.a5 + 0x8034) >> 8; }

// Rewrites the position from the body on each call, so small shifts a part adds afterwards last
// one frame and cannot pile up. Without a body the part stays where it was.
void alder_b18_follow_body() {
  const uint32_t body = Body();
  if (body != 0) Place(cpu.a6, Px(body) + SW(kOffsetX), Py(body) + SW(kOffsetY));
}

bool Blast(uint32_t sub_kind, int32_t dx, int32_t dy) { return kit::Blast(sub_kind, dx, dy, 2); }

void ExplosionWithSound(uint32_t sub_kind) {
  Blast(sub_kind, 0, 0);
  Call(alder_se_76);
}

// ---- Body ------------------------------------------------------------------------------------------

bool NewPart18(uint32_t active, uint32_t part, uint32_t priority, int32_t dx, int32_t dy, uint32_t body,
               uint32_t core) {
  // On success the new part is left in cpu.a4, where the callers go on to fill in more fields. The
  // next allocation replaces it, so a part needed later must be copied out first.
  if (!NewPart(active, 18, part, priority)) return false;
  wr16(cpu.a4 + kOffsetX, uint32_t(dx));
  wr16(cpu.a4 + kOffsetY, uint32_t(dy));
  wr16(cpu.a4 + kObjLink, alder_link_of(body));
  wr16(cpu.a4 + kRoot, core != 0 ? alder_link_of(core) : 0);
  return true;
}

void alder_b18_body_final();

// Runs in three stages: fade the music, wait out a count of 300 and set up the fight, then hold
// until there are slots enough to build the boss. Only the last stage moves on to state 2.
void BodyStart() {
  switch (Sub()) {
    case 0:
      SetSub(2);
      SetW(kCounter, 300);
      return Call(alder_sound_fade_long);
    case 2: {
      if (!CountDownW(kCounter)) return;
      Play(12);
      Request(223, 0x1000, 0);
      alder_boss_active = 1;
      alder_boss_fight_frames = 0;
      alder_se_toggles.se_129 = 0;
      SetSub(4);
      SetB(kObjActive, 0x81);
      SetB(kObjTargetPriority, 8);
      SetW(kTimeLimit, 18000);
      SetW(kSpeedX, 0);
      SetW(kSpeedY, 0);
      for (uint32_t f : {kPhase, kRun, kPatternIndex}) SetB(f, 0);
      SetW(kAccelX, 48);
      SetW(kAccelY, 36);
      SetW(kObjHitPoints, kFull);
      SetW(kPhaseMark, alder_b18_phase_table[Level()]);
      SetW(kDamageLimit, alder_b18_body_hp_table.v[Two()][Level()]);
      // One sixteenth of the limit, so a limit of 20000 sheds a piece of debris for each 1250
      // damage in phase one.
      SetW(kNextMark, W(kDamageLimit) >> 4);
      SetW(kMarkStep, W(kDamageLimit) >> 4);
      SetB(kObjVisible, 1);
      return LargeScript(kScS6Body);
    }
    default: {
      SetB(kObjPriority, 6);
      SetB(kPhase, 0);
      // The core, two shields and the core's four parts take seven slots. Asking for ten leaves a
      // few for debris and keeps the boss from being built in part.
      if (rd8(cpu.a5 + kListB.free_count) < 10) {
        // No room for the parts: after 720 frames the fight is given up.
        SetW(kCounter, W(kCounter) + 1);
        if (W(kCounter) >= 720) alder_b18_body_final();
        return;
      }
      SetState(2);
      const uint32_t self = cpu.a6;
      if (NewPart18(0x83, 2, 9, 16, -33, self, 0)) {
        // Saved before the shields are made, since each NewPart18 overwrites cpu.a4 and both
        // shields need the core's link.
        const uint32_t core = cpu.a4;
        wr16(core + kObjHitPoints, kFull);
        SetW(kCore, alder_link_of(core));
        for (const Placing& p : alder_b18_shield_table) {
          if (!NewPart18(0x83, p.part, p.priority, p.dx, p.dy, self, core)) break;
          wr16(cpu.a4 + kObjHitPoints, kFull);
        }
      }
      SetSub(0);
      return SetW(kCounter, 0);
    }
  }
}

// Refills the counter, so phase-one damage does not carry over. The debris marks now run the other
// way: they are hit-point values falling from 30000 in steps of 2000, and alder_b18_debris_emitter
// picks its comparison by the phase.
void StartPhaseTwo() {
  SetB(kPhase, 1);
  SetW(kObjHitPoints, kFull);
  SetW(kNextMark, 30000);
  SetW(kMarkStep, 2000);
}

// Sheds at most one piece per call. In phase one the mark climbs with the damage; in phase two it
// falls with the hit points. The mark moves before the slot is requested, so a refused piece is
// dropped, not retried.
void alder_b18_debris_emitter() {
  const uint32_t body = cpu.a6;
  uint32_t sub_kind = 0;
  if (B(kPhase) == 0) {
    if (Damage() < W(kNextMark)) return;
    SetW(kNextMark, W(kNextMark) + W(kMarkStep));
  } else {
    if (W(kObjHitPoints) >= W(kNextMark)) return;
    SetW(kNextMark, W(kNextMark) - W(kMarkStep));
    // The fifteenth mark is 2000; crossing it leaves the next mark at 0, which is below the step,
    // so this last piece gets sub-kind 2 and stays on the body. A mark of 0 then stops further
    // debris, as an unsigned word cannot be below it.
    sub_kind = W(kNextMark) < W(kMarkStep) ? 2 : 0;
  }
  if (!NewPart18(2, 16, 3, 0, 16, body, CoreOf(body))) return;
  wr8(cpu.a4 + kObjVisible, 1);
  wr8(cpu.a4 + kObjSubKind, sub_kind);
}

// Runs on every active frame, also while the body glides in or waits for the core to open. Phase
// two starts here when the core has begun to open, when 6000 of the 18000 frames are used up, or
// when the damage limit is reached.
void alder_b18_body_check() {
  HitLarge();
  Flash();
  alder_b18_debris_emitter();
  if (B(kPhase) != 0) return;
  const uint32_t core = CoreOf(cpu.a6);
  if ((core != 0 && B(core, kCoreState) != 0) || W(kTimeLimit) < 12000 || Damage() >= W(kDamageLimit))
    StartPhaseTwo();
}

// The value 0xffff marks an end that did not come from the body's own hit points: the core fell or
// time ran out. The wreck and the final step read it to decide whether the kill belongs to the
// body.
void alder_b18_body_end_fight() {
  SetW(kPhaseMark, 0xffff);
  SetState(4);
  SetSub(0);
  SetStep(0);
}

// Position += speed x 256, backwards (left or up) when `back`.
void MoveAxis(uint32_t speed, bool back, uint32_t at) {
  const int32_t v = SW(speed) * 256;
  SetL(at, L(at) + uint32_t(back ? -v : v));
}
// A run value of 1 moves left; 0 and 2 move right.
void alder_b18_x_move() { MoveAxis(kSpeedX, B(kRun) == 1, kObjX); }
void alder_b18_y_move() { MoveAxis(kSpeedY, B(kDown) == 0, kObjY); }
// The speed gains 48 a call and is held at 608, or 2.375 pixels a frame, which it reaches from
// rest on the thirteenth call.
void alder_b18_x_accel() {
  SetW(kSpeedX, uint32_t(std::min(SW(kSpeedX) + 48, 608)));
  alder_b18_x_move();
}
void alder_b18_x_decel() {
  SetW(kSpeedX, uint32_t(std::max(SW(kSpeedX) - 48, 0)));
  alder_b18_x_move();
}
void alder_b18_y_accel() {
  SetW(kSpeedY, uint32_t(std::min(SW(kSpeedY) + 36, 608)));
  alder_b18_y_move();
}
void alder_b18_y_decel() {
  SetW(kSpeedY, uint32_t(std::max(SW(kSpeedY) - 36, 0)));
  alder_b18_y_move();
}

// With both players in play the target alternates with the parity of the frame counter; otherwise
// it is whoever is playing.
uint32_t AimTarget() {
  switch (PlayersInPlay()) {
    case 3:
      return Record((FrameByte() & 1) != 0 ? 1 : 0);
    case 2:
      return Record(1);
    default:
      return Record(0);
  }
}

// One round goes from step 0 to step 34: pick a row, run left if it says so, bounce, lunge, wait
// for the core's attack, return, and start over. Step 22 is the meeting point with the core, which
// attacks only while the body stands there.
void PatternStep() {
  const int32_t y = Py(), lift = B(kBounceHeight);
  switch (Step()) {
    case 0: {
      SetStep(2);
      // Sixteen cells, so the mask covers the row exactly. The result is 1 to 3 and counts full
      // trips up and down.
      SetB(kBounces, alder_b18_bounce_count_table.v[Level()][Mix() & 15]);
      SetB(kDown, 0);
      const auto* patterns = B(kPhase) != 0 ? alder_b18_pattern2_table : alder_b18_pattern_table;
      const uint8_t* row = patterns[B(kPatternIndex) & 7];
      SetB(kAttack, row[0]);
      SetB(kRun, row[1]);
      return SetB(kPatternIndex, (B(kPatternIndex) + 1) & 7);
    }
    case 2:
      if (B(kRun) == 0) {
        SetStep(6);
      } else if (Px() <= 256) {
        SetStep(4);
      }
      return alder_b18_x_accel();
    case 4:
      if (W(kSpeedX) != 0) return alder_b18_x_decel();
      SetStep(6);
      // The flag goes from 1 to 2, which turns the horizontal direction round: the same accelerate
      // and slow-down helpers later carry the body back to the right.
      SetB(kRun, B(kRun) + 1);
      return SetW(kSpeedY, 0);
    case 6: {
      SetStep(8);
      const uint32_t r = (Mix() + ScrollPage() + LayerThreePage()) & 15;
      // The lift widens the swing at both ends. With 16 the body turns after passing y 104 and y
      // 184 instead of 120 and 168; a new value is drawn before each bounce.
      return SetB(kBounceHeight, alder_b18_bounce_offset_table.v[B(kBounces) & 3][r]);
    }
    case 8:
      if (y <= 120 - lift) SetStep(10);
      return alder_b18_y_accel();
    case 10:
      if (W(kSpeedY) != 0) return alder_b18_y_decel();
      SetStep(12);
      return SetB(kDown, B(kDown) ^ 1);
    case 12:
      if (y >= 168 + lift) SetStep(14);
      return alder_b18_y_accel();
    case 14:
      if (W(kSpeedY) != 0) return alder_b18_y_decel();
      SetStep(16);
      SetB(kDown, B(kDown) ^ 1);
      return SetB(kBounces, B(kBounces) - 1);
    case 16:
      if (B(kBounces) != 0) {
        // Between bounces the climb ends early once player 1 is no longer above the body, so the
        // next bounce can start from lower down.
        if (y > 120 - lift && Py(Record(0)) < y) return alder_b18_y_accel();
        SetStep(6);
        return alder_b18_y_accel();
      }
      if (y <= 152 - lift) SetStep(18);
      return alder_b18_y_accel();
    case 18:
      // Attack 1 lunges along a direction fixed at this moment. The other attacks go straight to
      // the meeting point, with the flag cleared so that step 24 skips the way back.
      if (B(kAttack) != 1) {
        SetStep(22);
        return SetB(kChargeFlag, 0);
      }
      SetB(kChargeTimer, 20);
      SetB(kChargeFlag, 1);
      SetStep(20);
      SetB(kObjDirection, AimAt(AimTarget()));
      return SetTable(alder_step_table32(0x200));
    case 20:
    case 26:
      if (CountDown(kChargeTimer)) SetStep(Step() == 20 ? 22 : 28);
      return MoveDir();
    case 22: {
      const uint32_t core = CoreOf(cpu.a6);
      // The core sets its busy byte when it accepts the attack and clears it when finished, and
      // the body stays put in between. Clearing the attack byte afterwards closes the window, so
      // one round gives one attack.
      if (core != 0 && B(core, kBusy) != 0) return;
      SetStep(24);
      return SetB(kAttack, 0);
    }
    case 24:
      if (B(kChargeFlag) == 0) return SetStep(28);
      SetStep(26);
      SetB(kChargeTimer, 20);
      // Adding half of the 32 directions reverses the lunge; with the same count and speed as on
      // the way out, the body returns to where it left.
      return SetB(kObjDirection, B(kObjDirection) ^ 0x10);
    case 28:
    case 30:
      return SetStep(32);
    case 32:
      if (B(kRun) == 0) {
        SetStep(0);
        return SetW(kSpeedY, 0);
      }
      if (Px() >= 312) SetStep(34);
      return alder_b18_x_accel();
    case 34:
      if (W(kSpeedX) != 0) return alder_b18_x_decel();
      SetStep(0);
      return SetB(kRun, 0);
    default:
      return;
  }
}

// The time limit and the core are checked before any movement. Ending the fight changes the state,
// and the test after it keeps the pattern and the hit check from running on a body that is already
// a wreck.
void alder_b18_body_active() {
  if (CountDownW(kTimeLimit)) return alder_b18_body_end_fight();
  const uint32_t core = CoreOf(cpu.a6);
  if (core == 0 || State(core) >= 4) alder_b18_body_end_fight();
  if (State() != 2) return;
  // While the core is opening, the body stands still and its attack is cancelled, but it is still
  // open to hits through the check at the end.
  if (B(core, kCoreState) == 1) {
    SetB(kAttack, 0);
  } else if (Sub() == 0) {
    SetPx(Px() - 1);
    if (uint32_t(Px()) < 320) {
      SetSub(2);
      SetTable(alder_step_table32(0x200));
    }
  } else {
    if (B(kPhase) == 0 && W(kObjHitPoints) <= W(kPhaseMark)) StartPhaseTwo();
    PatternStep();
  }
  alder_b18_body_check();
}

void BlastA() {
  if (!CountDown(kChargeFlag)) return;
  const uint32_t r = (Mix() + ScrollPage() + LayerThreePage()) & 7;
  // The picked row also sets the wait, from 1 to 29 frames. If the blast could not be made, a wait
  // of 1 tries again on the next frame.
  SetB(kChargeFlag, Blast(4, 0, alder_b18_blast_y_table[r]) ? 4 * r + 1 : 1);
}

void BlastB() {
  if (!CountDown(kChargeTimer)) return;
  const uint32_t r = (Mix() + ScrollPage()) & 15;
  const uint32_t kind = alder_b18_blast_kind_table[(ScrollPage() + SlotCounter()) & 15];
  const bool made = Blast(kind, alder_b18_blast_xy_table[r][0], alder_b18_blast_xy_table[r][1]);
  // The mask keeps the wait within 1 to 29: row 9 gives 36, masked to 4, and so a wait of 5.
  SetB(kChargeTimer, made ? ((4 * r) & 0x1f) + 1 : 1);
}

// The charge flag, the charge timer and the damage limit serve as timers here, as the pattern no
// longer runs. The body burns for a count of 300, holds for 120 more, and drifts left one pixel a
// frame throughout.
void alder_b18_body_wreck() {
  switch (Sub()) {
    case 0:
      SetSub(2);
      SetW(kObjPalette, 0);
      SetW(kDamageLimit, 300);
      SetB(kChargeFlag, 1);
      SetB(kChargeTimer, 2);
      Call(alder_sound_fade_short);
      PannedRequest(218, 0x40020, 20);
      for (uint32_t p = 0; p < 2; ++p) wr8(Record(p) + 0x78, 240);
      // Running out of time earns nothing. When the core's fall ended the fight,
      // alder_b18_core_destroyed has already counted the kill, so it is counted here only if the
      // body itself was shot down.
      if (W(kTimeLimit) != 0) {
        Score(0x30000);
        if (W(kPhaseMark) != 0xffff) CountKill();
      }
      break;
    case 2:
      if (CountDownW(kDamageLimit)) {
        SetSub(4);
        SetW(kDamageLimit, 120);
        PannedRequest(219, 0, 0);
        break;
      }
      BlastA();
      BlastB();
      Anim();
      break;
    default:
      if (CountDownW(kDamageLimit)) {
        SetState(6);
        SetSub(0);
      }
      break;
  }
  SetPx(Px() - 1);
}

void alder_b18_body_final() {
  // The body's last hitter gets the credit only for the body's own fall; after the core's fall the
  // value set by the core stands. A timeout, or giving up before the parts were made, stores 2
  // instead.
  if (W(kPhaseMark) != 0xffff) alder_boss_killer = B(kObjOwner);
  if (W(kTimeLimit) == 0 || State() == 0) alder_boss_killer = 2;
  if (Playing(Record(0))) wr8(Record(0), 18);
  if (Playing(Record(1))) {
    wr8(Record(1), 18);
    return FreeB();
  }
  Anim();
}

void BodyRemoval() {
  switch (Sub()) {
    case 0:
      SetSub(2);
      SetB(kObjVisible, 0);
      return Call(alder_spawn_a6_child);
    case 2: {
      const uint32_t child = Link(kObjLink);
      // Waits for the large explosion started in the previous stage; a link of 0 counts as
      // finished, so the fight ends even if that object is gone or was not linked.
      if (child == 0 || State(child) >= 6) SetSub(4);
      return;
    }
    default:
      return alder_b18_body_final();
  }
}

// ---- Core ----------------------------------------------------------------------------------------

void alder_b18_core_init() {
  const uint32_t body = Body(), self = cpu.a6;
  SetB(kObjActive, 0x81);
  SetB(kObjVisible, 1);
  SetState(2);
  SetB(kObjTargetPriority, 15);
  SetB(kCoreState, 0);
  SetB(kBusy, 0);
  SetW(kOpenDamage, alder_b18_core_open_table.v[Two()][Level()]);
  // These parts get the body link for their position and the core link for their cue: they stay
  // hidden until the core's state byte says it is open.
  for (const Placing& p : alder_b18_part_table) {
    if (!NewPart18(0x83, p.part, p.priority, p.dx, p.dy, body, self)) break;
  }
  LargeScript(kScS6CoreClosed);
}

// True only during the body's wait at step 22 with an attack still pending, which is what starts
// each attack of the core.
bool AttackWindow(uint32_t body) { return body != 0 && B(body, kObjStep) == 22 && B(body, kAttack) != 0; }

bool Shot(uint32_t active, uint32_t kind, uint32_t sub_kind, int32_t dx, int32_t dy, uint32_t link) {
  if (!NewShot(active, kind, dx, dy)) return false;
  wr8(cpu.a4 + kObjSubKind, sub_kind);
  wr16(cpu.a4 + kObjLink, alder_link_of(link));
  return true;
}

// Clearing the busy byte is what lets the body leave step 22. Step 0 makes the core wait for the
// next window.
void CoreAttackDone() {
  SetB(0x66, 0);
  SetB(kBusy, 0);
  SetStep(0);
}

void alder_b18_core_fire_closed(uint32_t body) {
  // The window matters only for starting; once the step has left 0, the attack runs to its end.
  if (Step() == 0 && !AttackWindow(body)) return Anim();
  const uint32_t self = cpu.a6;
  if (B(0x66) == 1) {
    switch (Step()) {
      case 0:
        SetStep(2);
        SetB(kBusy, B(kBusy) + 1);
        SetB(kAttackTimer, 30);
        LargeScript(kScS6CoreAim);
        break;
      case 2:
        if (!CountDown(kAttackTimer)) break;
        SetStep(4);
        SetB(kAttackTimer, 61);
        Shot(0x83, 26, 8, -40, -24, self);
        Request(57, 0x41818, 96);
        break;
      default:
        if (!CountDown(kAttackTimer)) break;
        CoreAttackDone();
        LargeScript(kScS6CoreClosed);
        break;
    }
    return Anim();
  }
  switch (Step()) {
    case 0:
      SetStep(2);
      SetB(kBusy, B(kBusy) + 1);
      SetB(kAttackTimer, 30);
      SetB(kFanA, 22);
      SetB(kFanB, 31);
      SetB(kPairs, 7);
      LargeScript(kScS6CoreFan);
      break;
    case 2:
      if (!CountDown(kAttackTimer)) break;
      // A count of 7 gives six pairs, as the seventh countdown ends the fan instead of firing. The
      // two directions close in from 22 and 31 by 2 each, pass each other after 26 and 27, and
      // move apart again.
      if (CountDown(kPairs)) {
        SetStep(4);
        SetB(kAttackTimer, 30);
        LargeScript(kScS6CoreClosed);
        break;
      }
      SetB(kAttackTimer, 4);
      for (const auto& [dx, dir] : {std::pair<int32_t, uint32_t>{-24, B(kFanA)}, {8, B(kFanB)}}) {
        if (!Shot(0x81, 11, 0, dx, -24, self)) break;
        wr8(cpu.a4 + kObjDirection, dir);
        SetTable(cpu.a4, alder_step_table32(0x440));
      }
      SetB(kFanA, B(kFanA) + 2);
      SetB(kFanB, B(kFanB) - 2);
      Request(54, 0x41c20, 448);
      break;
    default:
      if (!CountDown(kAttackTimer)) break;
      CoreAttackDone();
      LargeScript(kScS6CoreClosed);
      break;
  }
  Anim();
}

void alder_b18_core_fire_open(uint32_t body) {
  const uint32_t self = cpu.a6;
  const uint32_t type = body != 0 ? B(body, kAttack) : 0;
  if (Step() == 0 && !AttackWindow(body)) return Anim();
  if (type == 2) {
    if (Step() == 0) {
      // The value 2 holds the body like any non-zero value, but PlateStep looks for exactly 1, so
      // the plate does not lift for this attack.
      SetB(kBusy, 2);
      for (uint32_t i = 0; i < 4; ++i) {
        // A refused slot leaves the step at 0 with the busy byte set, so the body keeps waiting
        // and the volley is attempted again on the next frame.
        if (!Take(alder_obj_alloc_c)) return Anim();
        wr8(cpu.a4 + kObjActive, 0x81);
        wr8(cpu.a4 + kObjKind, 52);
        wr8(cpu.a4 + kObjSubKind, i);
        Place(cpu.a4, Px(self) + alder_b18_claw_table[i][0], Py(self) + alder_b18_claw_table[i][1]);
        wr16(cpu.a4 + kObjHitPoints, 30);
        wr8(cpu.a4 + 0x21, 120);
        wr8(cpu.a4 + kObjDirection, 16);
        wr16(cpu.a4 + kObjLink, alder_link_of(self));
      }
      Call(alder_se_56);
      SetB(kAttackTimer, 60);
      SetStep(2);
    } else if (CountDown(kAttackTimer)) {
      // With the step back at 0 and the body still at step 22, a pending attack would open the
      // window again at once. Clearing it here prevents that whichever of the two runs first.
      if (body != 0) SetB(body, kAttack, 0);
      CoreAttackDone();
    }
    return Anim();
  }
  switch (Step()) {
    case 0:
      SetStep(2);
      SetB(kBusy, 1);
      if (Shot(0x83, 26, 0, 0, 0, self)) {
        wr16(cpu.a4 + 0x2a, 1);
        wr16(cpu.a4 + 0x28, 20);
      }
      SetB(kAttackTimer, 38);
      break;
    case 2:
      if (!CountDown(kAttackTimer)) break;
      SetB(kAttackTimer, 122);
      SetStep(4);
      if (Shot(0x83, 26, 0, 0, 0, body != 0 ? body : self)) {
        wr16(cpu.a4 + 0x2a, 27);
        wr16(cpu.a4 + 0x28, uint32_t(-26));
      }
      break;
    default:
      if (!CountDown(kAttackTimer)) break;
      if (body != 0) SetB(body, kAttack, 0);
      CoreAttackDone();
      break;
  }
  Anim();
}

void alder_b18_core_active() {
  const uint32_t body = Body();
  if (body == 0 || State(body) >= 4) {
    // Marks the core as taken down by the end of the fight, so alder_b18_core_destroyed credits
    // nobody with a kill.
    SetW(kEnded, 0xffff);
    return SetState(4);
  }
  alder_b18_follow_body();
  switch (Sub()) {
    case 0:
      // The closed core sits 16 pixels left and 1 below its open place: with offsets of 16 and -33
      // it lands at the body's x and 32 pixels above its y.
      SetPx(Px() - 16);
      SetPy(Py() + 1);
      // Copied every frame. The body keeps its attack byte until the core is no longer busy, so
      // the choice stays the same through a whole closed attack.
      SetB(0x66, B(body, kAttack));
      // The core opens through its own damage or because the body has entered phase two. In the
      // other direction, the state byte raised below makes alder_b18_body_check start phase two,
      // so the two always change over together.
      if (B(body, kPhase) == 0 && Damage() < W(kOpenDamage)) {
        alder_b18_core_fire_closed(body);
        break;
      }
      SetSub(2);
      SetStep(0);
      SetB(kCoreState, B(kCoreState) + 1);
      SetB(0x66, 0);
      Request(62, 0x22008, 512);
      ExplosionWithSound(4);
      Score(0x10000);
      SetW(kOpening, 280);
      SetW(kObjHitPoints, kFull);
      LargeScript(kScS6CoreOpening);
      break;
    case 2:
      SetB(0x66, 0);
      SetB(kBusy, 0);
      SetW(kOpening, W(kOpening) - 1);
      // The state byte reaches 2 one frame before the hit points are loaded. That value releases
      // the body's pattern and lets the hidden parts appear.
      if (W(kOpening) == 1) SetB(kCoreState, 2);
      if (W(kOpening) == 0) {
        SetW(kObjHitPoints, alder_b18_core_hp_table.v[Two()][Level()]);
        SetSub(4);
        StopVoice(14);
        LargeScript(kScS6CoreOpen);
      }
      break;
    default:
      alder_b18_core_fire_open(body);
      break;
  }
  HitLarge();
  Flash();
}

void alder_b18_core_destroyed() {
  if (W(kEnded) != 0xffff) {
    alder_boss_killer = B(kObjOwner);
    CountKill();
  }
  SetB(kObjActive, 2);
  SetState(6);
  ExplosionWithSound(4);
}

// ---- Parts 4-16 ------------------------------------------------------------------------------------

bool Gone() {
  // The limit is above 4, not at it, so the parts outlast the frame in which the body or core is
  // being destroyed and go once either has moved past that state or vanished.
  const uint32_t body = Body(), core = Core();
  return body == 0 || State(body) > 4 || core == 0 || State(core) > 4;
}

void HittableSetUp() {
  alder_b18_follow_body();
  const uint32_t core = Core();
  if (core == 0 || B(core, kCoreState) != 2) return;
  const uint32_t part = Part();
  SetB(kObjActive, 0x81);
  SetB(kObjVisible, 1);
  const Rows& hp = part == 4 ? alder_b18_part4_hp_table : part == 6 ? alder_b18_part6_hp_table : alder_b18_part8_hp_table;
  SetW(kObjHitPoints, hp.v[Two()][Level()]);
  SetState(2);
  // Parts 4, 6 and 8 map to the first three scripts of the group; Part10 takes the fourth.
  LargeScript(kScS6Part + part / 2 - 2);
  SetB(kObjTargetPriority, part == 4 ? 15 : part == 6 ? 12 : 10);
  if (part == 4) {
    SetW(kNextShot, 300);
    SetB(kDelayIndex, 0);
    SetB(kShotIndex, 0);
  }
}

// The wait for the next shot comes from a fixed cycle of sixteen delays and the shot type from a
// separate cycle, both starting at 0 when the gun appears. The shot index advances even when no
// slot was free.
void GunStep() {
  switch (Step()) {
    case 0:
      if (!CountDownW(kNextShot)) return;
      SetStep(2);
      SetB(kLife, 52);
      return LargeScript(kScS6GunFiring);
    case 2:
      if (!CountDown(kLife)) return;
      SetStep(4);
      SetB(kLife, 40);
      if (Shot(0x83, 26, alder_b18_gun_shot_table[B(kShotIndex) & 15], -48, -16, Body())) {
        wr8(cpu.a4 + kObjPriority, B(kObjPriority));
      }
      return SetB(kShotIndex, (B(kShotIndex) + 1) & 15);
    case 4:
      if (!CountDown(kLife)) return;
      SetStep(6);
      SetB(kLife, 2);
      return LargeScript(kScS6Part);
    default:
      if (!CountDown(kLife)) return;
      SetStep(0);
      SetW(kNextShot, alder_b18_gun_delay_table[B(kDelayIndex) & 15]);
      return SetB(kDelayIndex, (B(kDelayIndex) + 1) & 15);
  }
}

// Part 6 lifts 17 pixels and comes down again while the core attacks.
void PlateStep() {
  const uint32_t core = Core();
  const uint32_t step = Step();
  if (step == 0) {
    if (core != 0 && B(core, kBusy) == 1 && B(core, kObjStep) >= 2) {
      SetStep(2);
      SetB(kLife, 20);
    }
    return;
  }
  static constexpr uint8_t kFrames[5] = {20, 18, 60, 18, 120};
  static constexpr int8_t kMove[5] = {0, -1, 0, 1, 0};
  const uint32_t phase = step / 2 - 1;
  // Skipping the last frame of the count turns 18 frames into 17 pixels, up and down alike, so the
  // plate's offset ends where it began.
  if (kMove[phase] != 0 && B(kLife) != 1) SetW(kOffsetY, W(kOffsetY) + uint32_t(int32_t(kMove[phase])));
  if (!CountDown(kLife)) return;
  if (phase == 4) {
    SetStep(0);
    StopVoice(14);
    return StopVoice(13);
  }
  SetStep(step + 2);
  SetB(kLife, kFrames[phase + 1]);
}

void HittableActive() {
  alder_b18_follow_body();
  // From state 2 this jumps to 6 and passes over 4, so a part that merely goes with the boss skips
  // the score and explosion of HittableDestroyed.
  if (Gone()) return SetState(State() + 4);
  if (Part() == 4) GunStep();
  if (Part() == 6) PlateStep();
  HitLarge();
  Flash();
}

void HittableDestroyed() {
  SetState(6);
  Score(Part() == 4 ? 0x8000 : 0x5000);
  ExplosionWithSound(5);
}

void Part10() {
  alder_b18_follow_body();
  if (State() == 0) {
    alder_status_mode = 1;
    const uint32_t core = Core();
    if (core != 0 && B(core, kCoreState) == 2) {
      SetB(kObjVisible, 1);
      SetState(2);
      LargeScript(kScS6Part + 3);
    }
    return;
  }
  if (State() == 2 && Gone()) return SetState(4);
  if (State() >= 4) FreeB();
}

void Part12() {
  const uint32_t body = Body(), core = Core();
  switch (State()) {
    case 0:
      SetB(kObjActive, 0x83);
      SetB(kObjVisible, 1);
      SetState(2);
      SetB(kLife, 4);
      SetB(kToggle, 0);
      return LargeScript(kScS6Shield);
    case 2:
      // The shield stops taking hits as soon as the wreck begins, but stays attached and visible
      // until the body leaves its wreck state.
      if (body == 0 || State(body) > 2 || core == 0 || State(core) > 4) {
        SetB(kObjActive, 2);
        return SetState(4);
      }
      alder_b18_follow_body();
      if (CountDown(kLife)) {
        SetB(kLife, 4);
        SetB(kToggle, B(kToggle) ^ 2);
        // Each position is rebuilt from the body, so this gives a rattle: one pixel below the
        // mount on most frames, and one above it on every eighth.
        if (B(kToggle) & 2) SetPy(Py() - 2);
      }
      SetPy(Py() + 1);
      return HitLarge();
    case 4:
      alder_b18_follow_body();
      if (body == 0 || State(body) > 4) SetState(6);
      return;
    default:
      return FreeB();
  }
}

void Part14() {
  const uint32_t body = Body(), core = Core();
  switch (State()) {
    case 0:
      SetB(kObjVisible, 1);
      LargeScript(kScS6Shield + 1);
      return SetState(2);
    case 2:
      if (body == 0 || State(body) >= 4 || core == 0 || State(core) >= 4) return SetState(4);
      alder_b18_follow_body();
      return Anim();
    default:
      return FreeB();
  }
}

void Part16() {
  const uint32_t body = Body();
  switch (State()) {
    case 0: {
      SetState(2);
      SetB(kObjVisible, 1);
      SetB(kObjPriority, 7);
      SetB(kLife, 128);
      alder_b18_follow_body();
      const uint32_t self = cpu.a6;
      bool all = true;
      // Five objects spread over directions 22 to 26. The sound plays only when the whole set was
      // made.
      for (uint32_t i = 0; i < 5; ++i) {
        if (!Take(alder_obj_alloc_c)) {
          all = false;
          break;
        }
        wr8(cpu.a4 + kObjActive, 0x81);
        wr8(cpu.a4 + kObjKind, 52);
        Place(cpu.a4, Px(self) + alder_b18_debris_table[i][0], Py(self) + alder_b18_debris_table[i][1]);
        wr8(cpu.a4 + kObjDirection, 22 + i);
        wr16(cpu.a4 + kObjHitPoints, 20);
        wr16(cpu.a4 + kObjLink, alder_link_of(self));
      }
      if (all) Call(alder_se_56);
      return LargeScript(B(kObjSubKind) == 0 ? kScS6Debris : kScS6Debris + 1);
    }
    case 2:
      if (body == 0 || State(body) > 4) return SetState(4);
      // Ordinary pieces last for a count of 128; the final piece, sub-kind 2, rides on the body
      // until the wreck is over.
      if (B(kObjSubKind) == 0 && CountDown(kLife)) return SetState(4);
      alder_b18_follow_body();
      return Anim();
    default:
      return FreeB();
  }
}

void BodyHandler() { RunStatesB(BodyStart, alder_b18_body_active, alder_b18_body_wreck, BodyRemoval); }
void CoreHandler() { RunStatesB(alder_b18_core_init, alder_b18_core_active, alder_b18_core_destroyed); }
void Hittable() { RunStatesB(HittableSetUp, HittableActive, HittableDestroyed); }

// Part numbers are even, from 0 to 16, and half the number is the index here. The order must match
// the part numbers in the placing tables.
constexpr Routine kPartTable[9] = {BodyHandler, CoreHandler, Hittable, Hittable, Hittable,
                                   Part10,      Part12,      Part14,   Part16};

}  // namespace

void alder_kind_b18() { kPartTable[(Part() / 2) % 9](); }
