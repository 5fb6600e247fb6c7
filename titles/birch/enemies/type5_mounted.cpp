// Enemy type 5 in the saddle: it steers itself (the mount follows and plays
// the gait it asks for through +94 and +95), attacks and throws from the
// saddle, orders the mount's own strike, flinches in hurt frames or is
// knocked off, and calls reinforcements as its vitality falls. Knocked off
// or beaten, it frees the mount and hands the object back to the foot form.
// (the animations first: the frame's names would shadow the chains' ends)
#include "titles/birch/enemies/enemy_anims.h"
#include "titles/birch/enemies/type5.h"

#include "shell/system/debug_print.h"
#include "titles/birch/data/char_sprites.h"
#include "titles/birch/data/enemy_sprites.h"
#include "titles/birch/players/mount.h"
#include "titles/birch/objects/stages.h"
#include "titles/birch/players/character.h"

namespace birch::en {

namespace {

using namespace birch::obj;

// Fields of the rider beyond the foot form's.
constexpr uint32_t kCleared93 = 93, kGait = birch::chr::kRideState, kPhase = birch::chr::kRideStep;
constexpr uint32_t kFlinch = 180, kFollow = 178, kReactionCount = 176, kSaved = kFrameSub;
// The mount's phase byte and its step.
constexpr uint32_t kMountStep = kWork4;

// ---- Tables (by variant) --------------------------------------------------------------------

// Full vitality with fewer than two players in play, then with more.
constexpr uint16_t kRiderVitality[2][2] = {{200, 280}, {240, 320}};
constexpr uint8_t kKnockdown[2][3] = {{19, 16, 13}, {37, 25, 13}};
// Rows 14 and 15 of the shared tables (ours): the saddle blow (code 0).
constexpr uint8_t kRiderHits[2][32] = {{10}, {12}};
constexpr uint8_t kRiderStuns[2][32] = {{6}, {8}};

// The choices' rows, as runs of columns in column order.
constexpr std::array<Row32, 2> kOffLine = {Runs<32>({{19, 0}, {1, 2}, {1, 4}, {11, 0}}),
                                           Runs<32>({{19, 0}, {1, 2}, {1, 4}, {11, 0}})};
constexpr std::array<Row32, 2> kFar = {Runs<32>({{10, 0}, {1, 2}, {8, 0}, {1, 4}, {12, 0}}),
                                       Runs<32>({{12, 0}, {1, 2}, {9, 0}, {1, 4}, {9, 0}})};
constexpr std::array<Row32, 2> kNear = {Runs<32>({{12, 0}, {9, 2}, {7, 4}, {3, 6}, {1, 8}}),
                                        Runs<32>({{11, 0}, {12, 2}, {4, 4}, {4, 6}, {1, 8}})};
constexpr std::array<Row32, 2> kMiddle = {Runs<32>({{12, 0}, {8, 2}, {6, 4}, {4, 6}, {2, 8}}),
                                          Runs<32>({{16, 0}, {10, 2}, {3, 4}, {2, 6}, {1, 8}})};

// The hurt frame (0-4) of a frame index +39.
constexpr std::array<uint8_t, 52> kHurtMap = [] {
  std::array<uint8_t, 52> m{};
  for (uint32_t i : {23u, 38u}) m[i] = 1;
  for (uint32_t i : {24u, 25u, 26u, 27u, 39u}) m[i] = 2;
  for (uint32_t i : {36u, 40u}) m[i] = 3;
  for (uint32_t i : {35u, 41u}) m[i] = 4;
  return m;
}();

// ---- Animations (placeholder chains of ours, drawn in the saddle) ---------------------------

enum RiderAnim5 : uint32_t { kStand, kForward, kBackward, kTurn, kMountAttack, kMountAttack2, kAttack, kThrow, kHurt0,
                             kRiderAnimCount = kHurt0 + 5 };
// Pose codes (+40) and frame indices (+39) the states and the hurt map read.
constexpr uint32_t kCodeStand = 41, kCodeForward = 42, kCodeBackward = 43;

namespace sp = birch::sprites;

const std::array<std::array<uint32_t, kRiderAnimCount>, 2>& Anims() {
  static uint8_t area[2][1536];
  static const std::array<std::array<uint32_t, kRiderAnimCount>, 2> chains = [] {
    std::array<std::array<uint32_t, kRiderAnimCount>, 2> c{};
    for (uint32_t v = 0; v < 2; ++v) {
      ChainWriter w(area[v], sizeof area[v], EnemyFigureAttribute(sp::kCaptainPalettes[v]), sp::kPartListRider);
      auto P = [](uint32_t pose) { return sp::CaptainSaddleTile(pose); };
      constexpr auto kHeld = ChainEnd::kHold, kLooped = ChainEnd::kLoop;
      auto& a = c[v];
      a[kStand] = w.Chain({{P(sp::kSaddleSit), 60, 0, 23, kCodeStand}}, kLooped, kMark38);
      a[kForward] = w.Chain({{P(sp::kSaddleSit), 8, 0, 24, kCodeForward}, {P(sp::kSaddleLean), 8, 0, 25, kCodeForward}},
                            kLooped, kMark38);
      a[kBackward] = w.Chain({{P(sp::kSaddleSit), 10, 0, 26, kCodeBackward}, {P(sp::kSaddleLean), 10, 0, 27, kCodeBackward}},
                             kLooped, kMark38);
      a[kTurn] = w.Chain({{P(sp::kSaddleLean), 6, 0, 36, 44}, {P(sp::kSaddleSit), 6, 0, 36, 44}}, kHeld, kMark38);
      a[kMountAttack] = w.Chain({{P(sp::kSaddleLean), 24, 0, 38, 38}}, kHeld, kMark38);
      a[kMountAttack2] = w.Chain({{P(sp::kSaddleStrike), 20, 0, 39, 40}, {P(sp::kSaddleSit), 10, 0, 39, 40}}, kHeld,
                                 kMark38);
      a[kAttack] = w.Chain({{P(sp::kSaddleLean), 6, 0, 35, 0}, {P(sp::kSaddleStrike), 10, 0, 40, 0, true},
                            {P(sp::kSaddleSit), 6, 0, 35, 0}},
                           kHeld, kMark38);
      a[kThrow] = w.Chain({{P(sp::kSaddleLean), 6, 0, 41, 16}, {P(sp::kSaddleThrow), 12, 0, 41, 16},
                           {P(sp::kSaddleSit), 6, 0, 41, 16}},
                          kHeld, kMark38);
      for (uint32_t k = 0; k < 5; ++k)
        a[kHurt0 + k] = w.Chain({{P(k % 2 == 0 ? sp::kSaddleHurt : sp::kSaddleLean), 1, 0, 0, 0}}, kHeld, kMark38);
    }
    return c;
  }();
  return chains;
}

uint32_t A5() { return BirchA5(); }
uint32_t Variant(uint32_t o) { return rd8(o + kVariant) & 1; }
uint32_t Chain(uint32_t o, RiderAnim5 a) { return Anims()[Variant(o)][a]; }
int32_t X(uint32_t o) { return sx16(rd16(o + kXi)); }
int32_t ScrollX() { return sx16(rd16(A5() + kScrollX)); }
// v in [a, b), on 16-bit values.
bool In(int32_t v, int32_t a, int32_t b) { return uint16_t(v - a) < uint16_t(b - a); }
bool Ends(uint32_t o) { return LastFrame38(o) && FrameEnds(o); }
bool Flinching(uint32_t o) { return rd8(o + kInReaction) != 0; }

bool IsPlayer(uint32_t r) {
  const uint32_t first = A5() + kPlayers;
  return r >= first && r < first + 3 * kPlayerBytes && (r - first) % kPlayerBytes == 0;
}
// The target at +160 into a6 (player 1's record while it names none).
uint32_t TargetPlayer(uint32_t o) {
  const uint32_t r = BirchHandleAddr(rd16(o + kTarget));
  cpu.a6 = IsPlayer(r) ? r : A5() + kPlayers;
  return cpu.a6;
}

// ---- Drawing ----------------------------------------------------------------------------------

void DrawStep(uint32_t o) {
  Draw(o);
  Collide(o);
}

void ShowHurt(uint32_t o) {
  const uint32_t i = rd8(o + kFrameB39);
  cpu.a0 = o;
  cpu.a4 = Chain(o, RiderAnim5(kHurt0 + (i < kHurtMap.size() ? kHurtMap[i] : 0)));
  birch_anim_set_frame_short();
}

// The tick step; true when the draw step's background test reported
// contact.
bool TickStep(uint32_t o) {
  cpu.a0 = o;
  if (Flinching(o)) {
    birch_anim_tick_alt();
    ShowHurt(o);
  } else {
    birch_anim_tick();
  }
  Draw(o);
  return Collide(o);
}

void Start(uint32_t o, RiderAnim5 a) {
  cpu.a0 = o;
  cpu.a4 = Chain(o, a);
  if (!Flinching(o)) return birch_anim_restart();
  birch_anim_set_frame_sub();
  ShowHurt(o);
}

void StandCommand(uint32_t o) {
  if (rd8(o + kAttackId) != kCodeStand) {
    wr8(o + kGait, 0);
    Start(o, kStand);
  }
  DrawStep(o);
}

void WalkCommand(uint32_t o) {
  const uint32_t d = rd8(o + kDirection);
  const bool right = !FacingLeft(o);
  const bool forward = (d < 17 && right) || (d >= 17 && !right);
  if (forward && rd8(o + kAttackId) != kCodeForward) {
    wr8(o + kGait, 1);
    Start(o, kForward);
  } else if (!forward && rd8(o + kAttackId) != kCodeBackward) {
    wr8(o + kGait, 2);
    Start(o, kBackward);
  }
  DrawStep(o);
}

// ---- Targets and offsets ----------------------------------------------------------------------

void Negate(uint32_t o) {
  wr16(o + kApproachDx, -rd16(o + kApproachDx));
  wr16(o + kApproachDx2, -rd16(o + kApproachDx2));
}

void BandCheck(uint32_t o) {
  if (!In(sx16(rd16(cpu.a6 + kXi)) + sx16(rd16(o + kApproachDx)) - ScrollX(), 32, 352)) Negate(o);
}

void SideOffsets(uint32_t o) {
  const bool below = X(o) < sx16(rd16(cpu.a6 + kXi)), positive = sx16(rd16(o + kApproachDx)) >= 0;
  if (below == positive) Negate(o);
  BandCheck(o);
}

// True when the approach point on the far side lies off the screen band.
bool FarSideOff(uint32_t o) {
  if (In(sx16(rd16(cpu.a6 + kXi)) - sx16(rd16(o + kApproachDx)) - ScrollX(), 32, 352)) {
    Negate(o);
    return false;
  }
  return true;
}

void PickNearest(uint32_t o) { TargetNearest(o); }

bool OnLineWithin(uint32_t o, uint32_t w) {
  cpu.a0 = o;
  cpu.d1 = w;
  birch_pick_player_b();
  cpu.a0 = o;
  return cpu.d0 != 0;
}

bool OnLineBeyond(uint32_t o, int32_t w) {
  for (uint32_t i = 0; i < 3; ++i) {
    const uint32_t p = A5() + kPlayers + i * kPlayerBytes;
    if (!InPlay(p)) continue;
    if (Within(Dz(o, p), -7, 8) && !In(Dx(o, p), -w, w)) return true;
  }
  return false;
}

bool FacesAway(uint32_t o) {
  const bool below = X(o) < sx16(rd16(cpu.a6 + kXi));
  return below == FacingLeft(o);
}

// ---- Moves and actions ------------------------------------------------------------------------

enum class Mode { kAim, kTurn };
struct ApproachMove {
  uint32_t quarters, time, offset_field;
  Mode mode;
};
constexpr ApproachMove kA8{8, 8, kApproachDx, Mode::kAim}, kA32{8, 32, kApproachDx, Mode::kAim};
constexpr ApproachMove kA16{8, 16, kApproachDx, Mode::kAim}, kB16{8, 16, kApproachDx2, Mode::kAim};
constexpr ApproachMove kS16{6, 16, kApproachDx2, Mode::kAim}, kT6{8, 6, kApproachDx, Mode::kTurn};

void Approach(uint32_t o, const ApproachMove& m, bool keep_table = false) {
  if (!keep_table) SetStepTable(o, m.quarters);
  wr8(o + k5Timer, m.time);
  wr8(o + kSub, 2);
  wr8(o + kStep4, 0);
  cpu.a0 = o;
  cpu.d2 = rd16(o + m.offset_field);
  if (m.mode == Mode::kAim) birch_obj_aim_target();
  else birch_obj_turn_to_target();
  WalkCommand(o);
}

void Wait(uint32_t o, uint32_t passes) {
  wr8(o + k5Timer, passes);
  wr8(o + kSub, 4);
  wr8(o + kFollow, 2);
  wr8(o + kStep4, 0);
  StandCommand(o);
}

void RiderAction(uint32_t o, RiderAnim5 a) {
  wr8(o + kSub, 10);
  wr8(o + kFollow, 2);
  wr8(o + kStep4, 0);
  Sound(66);
  if (a == kThrow) {
    birch_obj_alloc_b();
    if (cpu.d0 == 0) {
      const uint32_t r = cpu.a1;
      wr8(r + kStatus, 1);
      wr8(r + kType, 10);
      wr8(r + kVariant, 3);
      wr8(r + kFacing, rd8(o + kFacing));
      wr16(r + kXi, rd16(o + kXi));
      wr16(r + kZi, rd16(o + kZi));
    }
  }
  wr8(o + kGait, 0);
  Start(o, a);
  DrawStep(o);
}

void AttackOrApproach(uint32_t o) {
  if (FacesAway(o)) return Approach(o, kA32);
  RiderAction(o, kAttack);
}
void Throw(uint32_t o) { RiderAction(o, kThrow); }

void MountAttack(uint32_t o) {
  wr8(o + kSub, 8);
  wr8(o + kFollow, 2);
  wr8(o + kStep4, 0);
  wr8(o + kGait, 4);
  wr8(o + kPhase, 1);
  Start(o, kMountAttack);
  DrawStep(o);
}

void Turn(uint32_t o, uint32_t follow) {
  wr8(o + kFollow, follow);
  wr8(o + kSub, 6);
  wr8(o + kStep4, 0);
  wr8(o + kCleared93, 0);
  wr8(o + kGait, 3);
  const bool to_right = FacingLeft(o);
  wr8(o + kFacing, to_right ? 0 : 0x20);
  wr8(o + kPhase, to_right ? 0 : 1);
  Start(o, kTurn);
  DrawStep(o);
}

void Diagonal(uint32_t o) {
  const int32_t z = sx16(rd16(o + kZi));
  uint32_t d = z < 48 ? 4 : z >= 72 ? 12 : (Rand() & 1) != 0 ? 12 : 4;
  if (FacingLeft(o)) d ^= 24;
  wr8(o + kDirection, d);
  WalkCommand(o);
}

void EdgeHandling(uint32_t o) {
  const bool left_half = X(o) < ScrollX() + 192;
  if (FacingLeft(o) == left_half) return Turn(o, 12);
  wr8(o + kSub, 12);
  wr8(o + kFollow, 2);
  wr8(o + kStep4, 0);
  SetStepTable(o, 8);
  Diagonal(o);
}

void MoveState(uint32_t o);

void FollowUp(uint32_t o) {
  switch (rd8(o + kFollow)) {
    case 0: case 2: case 4: case 6: case 8:
      wr8(o + kCleared93, 0);
      wr8(o + k5Timer, 1);
      wr8(o + kSub, 2);
      wr8(o + kFollow, 2);
      wr8(o + kStep4, 0);
      return MoveState(o);
    case 10: return AttackOrApproach(o);
    case 12:
      wr8(o + kCleared93, 0);
      return EdgeHandling(o);
    default:
      ++birch_enemy_diag.bad_dispatch;
      DebugPrint("BIRCH: enemy type 5 at %04X: follow-up %u outside its table\n", BirchHandleOf(o),
                 rd8(o + kFollow));
      wr8(o + kFollow, 2);
      return FollowUp(o);
  }
}

// ---- Choices ------------------------------------------------------------------------------------

uint8_t Roll(const std::array<Row32, 2>& rows, uint32_t o) { return rows[Variant(o)][Rand() & 31]; }

void OffLineChoice(uint32_t o) {
  if (OnLineWithin(o, 120)) return AttackOrApproach(o);
  switch (Roll(kOffLine, o)) {
    case 0: return Approach(o, kA8);
    case 2: return Wait(o, 40);
    case 4: return Approach(o, kA32);
    default: return Approach(o, kS16);
  }
}

void FarChoice(uint32_t o) {
  if (!FacesAway(o) && OnLineWithin(o, 120)) return AttackOrApproach(o);
  if (CountDown(o, kReactionCount)) {
    wr8(o + kReactionCount, 180);
    Call(o, birch_obj_random_reaction);
    const bool reacted = cpu.d0 != 0;
    TargetPlayer(o);
    if (reacted) return FollowUp(o);
  }
  switch (Roll(kFar, o)) {
    case 0: return Approach(o, kT6);
    case 2: return Wait(o, 60);
    default: return MountAttack(o);
  }
}

void NearChoice(uint32_t o) {
  switch (Roll(kNear, o)) {
    case 0: return AttackOrApproach(o);
    case 2: return Throw(o);
    case 4: return Approach(o, kA16);
    case 6: return Approach(o, kB16);
    default: return Wait(o, 15);
  }
}

void MiddleChoice(uint32_t o) {
  switch (Roll(kMiddle, o)) {
    case 0: return Throw(o);
    case 2: case 12: return Approach(o, kA32);
    case 4: return Approach(o, kB16);
    case 6: return Wait(o, 15);
    case 8: return MountAttack(o);
    default:
      if (FarSideOff(o)) return Approach(o, kB16);
      wr8(o + kSub, 2);
      wr8(o + kStep4, 0);
      wr8(o + k5Timer, 60);
      return Diagonal(o);
  }
}

void Decision(uint32_t o) {
  const uint32_t t = TargetPlayer(o);
  const int32_t dx = Dx(o, t), dz = Dz(o, t);
  if (!In(-dx, -40, 40) && FacesAway(o)) return Turn(o, 2);
  if (!In(dz, -24, 24) || !In(dx, -120, 120)) return FarChoice(o);
  if (In(dx, -40, 40)) return Approach(o, kA32);
  if (!Within(dz, -7, 8)) return OffLineChoice(o);
  if (In(dx, -80, 80)) return NearChoice(o);
  MiddleChoice(o);
}

// ---- Behaviour states (+3) ----------------------------------------------------------------------

// One step along the direction, then the tick step: true on contact.
bool StepAlong(uint32_t o) {
  StepDir(o);
  return TickStep(o);
}

void EntryRideIn(uint32_t o) {
  PickNearest(o);
  const uint32_t t = cpu.a6;
  wr32(o + kZ, InPlay(t) ? rd32(t + kZ) : uint32_t(Fx(64.0)));
  wr16(o + kXi, uint32_t(ScrollX() - 72));
  wr8(o + kFacing, 0);
  SideOffsets(o);
  Approach(o, {0, 40, kApproachDx, Mode::kAim}, true);
}

void EntryParked(uint32_t o) {
  if (rd16(A5() + kScrollX) >= 384) {
    const uint32_t left = (rd16(o + k5Timer) - 1) & 0xFFFF;
    wr16(o + k5Timer, left);
    if (left == 0) return MountAttack(o);
  }
  PickNearest(o);
  if (InPlay(cpu.a6) && X(o) - sx16(rd16(cpu.a6 + kXi)) <= 160) return MountAttack(o);
  DrawStep(o);
}

void EntryMounted(uint32_t o) {
  PickNearest(o);
  SideOffsets(o);
  Approach(o, {0, 1, kApproachDx, Mode::kAim}, true);
}

void Free(uint32_t o);

void EntryState(uint32_t o) {
  switch (rd8(o + kSubvariant)) {
    case 0: return EntryRideIn(o);
    case 1: return EntryParked(o);
    case 2: return EntryMounted(o);
    default:
      ++birch_enemy_diag.bad_dispatch;
      DebugPrint("BIRCH: enemy type 5 at %04X: entry mode %u outside its table; released\n", BirchHandleOf(o),
                 rd8(o + kSubvariant));
      return Free(o);
  }
}

void MoveState(uint32_t o) {
  const uint32_t t = TargetPlayer(o);
  if (InPlay(t) || rd8(t + kStatus) == 4) {
    BandCheck(o);
  } else {
    PickNearest(o);
    SideOffsets(o);
    cpu.a0 = o;
    cpu.d2 = rd16(o + kApproachDx);
    birch_obj_aim_target();
  }
  if (!In(X(o) - ScrollX(), 32, 352)) return EdgeHandling(o);
  if (CountDown(o, k5Timer)) return Decision(o);
  if (rd8(o + k5Cooldown) != 0) {
    wr8(o + k5Cooldown, rd8(o + k5Cooldown) - 1);
  } else if (!FacesAway(o) && OnLineBeyond(o, 128)) {
    wr8(o + k5Cooldown, 60);
    return Throw(o);
  }
  StepAlong(o);
}

void WaitState(uint32_t o) {
  if (CountDown(o, k5Timer)) return Approach(o, kB16);
  DrawStep(o);
}

void TurnState(uint32_t o) {
  if (Ends(o)) return FollowUp(o);
  wr16(o + kXi, uint32_t(X(o) + (FacingLeft(o) ? -2 : 2)));
  TickStep(o);
}

void MountAttackState(uint32_t o) {
  if (!Ends(o)) {
    TickStep(o);
    return;
  }
  if (rd8(o + kStep4) != 0) return FollowUp(o);
  wr8(o + kStep4, 2);
  wr8(o + kPhase, 2);
  Start(o, kMountAttack2);
  DrawStep(o);
}

void RiderAttackState(uint32_t o) {
  if (rd8(o + kHold) != 0) {
    wr8(o + kHold, rd8(o + kHold) - 1);
    return DrawStep(o);
  }
  if (Ends(o)) return FollowUp(o);
  TickStep(o);
}

void ReturnState(uint32_t o) {
  if (!StepAlong(o)) return;
  TargetPlayer(o);
  SideOffsets(o);
  FollowUp(o);
}

void Behaviour(uint32_t o) {
  Call(o, birch_obj_counter_step);
  TargetPlayer(o);
  switch (rd8(o + kSub)) {
    case 0: return EntryState(o);
    case 2: return MoveState(o);
    case 4: return WaitState(o);
    case 6: return TurnState(o);
    case 8: return MountAttackState(o);
    case 10: return RiderAttackState(o);
    case 12: return ReturnState(o);
    default:
      ++birch_enemy_diag.bad_dispatch;
      DebugPrint("BIRCH: enemy type 5 at %04X: riding state %u outside its table\n", BirchHandleOf(o),
                 rd8(o + kSub));
      return FollowUp(o);
  }
}

// ---- The mount -------------------------------------------------------------------------------------

// Frees the mount at +60 (when it is this rider's) and puts the rider on
// foot, 48 pixels up.
void ReleaseMount(uint32_t o) {
  const uint32_t m = Enemy5Mount(o);
  if (m != 0) {
    wr16(m + kLink, 0);
    wr8(m + kVariant, 0);
    if (rd8(m + kGait) < 3) {
      wr8(m + kGait, 4);
      wr8(m + kPhase, 0);
      wr8(m + kMountStep, 0);
    }
  }
  wr16(o + k5Mount, 0);
  wr8(o + k5Riding, 0);
  wr16(o + kYi, rd16(o + kYi) + 48);
}

void KnockedOff(uint32_t o) {
  ReleaseMount(o);
  Call(o, birch_enemy_reset_state);
  Call(o, birch_enemy_set_offsets);
  Call(o, birch_enemy_launch_back);
}

void Flinch(uint32_t o) {
  if (rd8(o + kStep5) == 0) {
    wr8(o + kStep5, 2);
    wr8(o + kFlinch, 12);
    wr32(o + kSaved, rd32(o + kFrame));
    ShowHurt(o);
    return Behaviour(o);
  }
  if (rd8(o + kHold) != 0) {
    wr8(o + kHold, rd8(o + kHold) - 1);
    return DrawStep(o);
  }
  if (CountDown(o, kFlinch)) {
    for (uint32_t f : {uint32_t(kInReaction), uint32_t(kHitMark), uint32_t(kReaction), uint32_t(kStep5)})
      wr8(o + f, 0);
    cpu.a0 = o;
    cpu.a4 = rd32(o + kSaved);
    wr32(o + kFrame, cpu.a4);
    if (cpu.a4 != 0) birch_anim_set_frame_short();
  }
  Behaviour(o);
}

void HitReaction(uint32_t o) {
  switch (rd8(o + kReaction)) {
    case 0: Flinch(o); break;
    case 2: {
      const uint32_t row = rd32(o + kLimitRow), stun = rd8(o + kStun);
      const bool off = row != 0 && (stun >= rd8(row) && (stun < rd8(row + 1) || stun >= rd8(row + 2)));
      if (!off) {
        wr8(o + kReaction, 0);
        Flinch(o);
      } else {
        KnockedOff(o);
      }
      break;
    }
    case 4: KnockedOff(o); break;
    default:
      // Other kinds are not the rider's: they end as a flinch.
      ++birch_enemy_diag.bad_dispatch;
      wr8(o + kReaction, 0);
      Flinch(o);
      break;
  }
  Call(o, birch_obj_cull_far);
}

// ---- Routines of +2 -------------------------------------------------------------------------------

void FieldReset(uint32_t o) {
  wr8(o + kSpriteState, 255);
  for (uint32_t f : {kCleared93, uint32_t(kInReaction), kGait, kPhase, kChanged, uint32_t(kDamage), kStun, kGrab,
                     kAirborne, k5Timer, kHold, k5BoxTimer, k5Cooldown, uint32_t(kBannerTime),
                     uint32_t(kBannerBlink), uint32_t(kBannerRoutine), kSub})
    wr8(o + f, 0);
  wr16(o + kConnected, 0);
  wr32(o + kY, 0);
  wr16(o + kZOffset, 0);
  wr16(o + kStep4, 0);
  wr8(o + kFollow, 2);
  wr8(o + kReactionCount, 180);
  SetStepTable(o, 8);
  wr16(o + kApproachDx, 110);
  wr16(o + kApproachDx2, 70);
  wr32(o + kHitRow, Addr(kRiderHits[Variant(o)]));
  wr32(o + kStunRow, Addr(kRiderStuns[Variant(o)]));
}

void Setup(uint32_t o) {
  const uint32_t a5 = A5();
  wr8(o + kRoutine, 2);
  wr8(o + kStatus, 1);
  wr8(o + kPoolId, 6);
  wr8(o + k5Riding, 0);
  FieldReset(o);
  wr16(o + k5Timer, 300);
  const uint32_t v = Variant(o);
  wr8(o + kLevel, v);
  wr8(o + kLevelLimit, v + 2);
  wr16(o + kLevelPeriod, rd16(a5 + kAggressionPeriod));
  wr16(o + kLevelCount, rd16(a5 + kAggressionPeriod));
  wr32(o + kLimitRow, Addr(kKnockdown[v]));
  const uint32_t more = rd8(a5 + kBossPlayerCount) < 2 ? 0 : 1;
  wr16(o + kVitalityMax, kRiderVitality[v][more]);
  wr32(o + k5Threshold, Addr(&BirchEnemy5Thresholds[2 * more + v][0]));
  wr16(o + kVitality, kRiderVitality[v][more]);
  wr16(o + kVitalityShown, kRiderVitality[v][more]);
  Call(o, birch_spawn_type49_pair);
  Call(o, birch_enemy_bar_show);
  Call(o, birch_spawn_aux_attached);
  PickNearest(o);
  StandCommand(o);
}

void Main(uint32_t o) {
  const uint32_t a5 = A5();
  BossBannerRequest(o);
  TargetPlayer(o);
  if (rd16(o + kVitality) != rd16(o + kVitalityShown)) {
    if (Enemy5ThresholdPassed(o)) wr8(a5 + kReinforce, 1);
    Call(o, birch_obj_post_hit);
    Call(o, birch_enemy_bar_refresh);
    wr16(o + kVitalityShown, rd16(o + kVitality));
    if (rd8(o + kEffect) != 7) {
      SparkAt(o, 0, 16, 36);
      Sound(59);
    }
    Sound(45);
    if (rd16(o + kVitality) == 0) {
      ReleaseMount(o);
      return Call(o, birch_enemy5_defeat_start);
    }
  }
  if (rd8(o + kInReaction) != 0) return HitReaction(o);
  Behaviour(o);
}

void Defeated(uint32_t o) {
  ReleaseMount(o);
  Call(o, birch_enemy5_defeat_start);
}

// The object back to pool A; a mount it still rides is freed with it.
void Free(uint32_t o) {
  const uint32_t m = Enemy5Mount(o);
  if (m != 0) {
    wr16(m + kLink, 0);
    birch_mount_release_at(m);
  }
  wr16(o + k5Mount, 0);
  wr8(o + kPoolId, 1);
  cpu.a0 = o;
  ::birch_enemy_release();
}

}  // namespace

uint32_t Enemy5Mount(uint32_t o) {
  const uint32_t m = MountRecord(rd16(o + k5Mount));
  if (m == 0 || (rd8(m + kStatus) & 1) == 0 || rd8(m + kPoolId) != kPoolIdMount) return 0;
  if ((rd8(m + kVariant) & 1) == 0 || rd16(m + kLink) != BirchHandleOf(o)) return 0;
  return m;
}

}  // namespace birch::en

using namespace birch;
using namespace birch::en;
using namespace birch::obj;

void birch_enemy5_mounted_setup() {
  const uint32_t o = cpu.a0;
  FieldReset(o);
  EntryState(o);
  cpu.a0 = o;
}

void birch_enemy5_mounted_entry() {
  const uint32_t o = cpu.a0;
  if (rd8(o + kVariant) > 1) {
    ++birch_enemy_diag.bad_dispatch;
    DebugPrint("BIRCH: enemy type 5 at %04X: variant %u outside its tables; released\n", BirchHandleOf(o),
               rd8(o + kVariant));
    return Free(o);
  }
  const uint32_t routine = rd8(o + kRoutine);
  // Riding on a link that no longer leads to this rider's mount: the ride
  // is over, on foot, as if knocked off (the mount is left as it is).
  if (routine == 2 && rd8(o + k5Riding) == 1 && Enemy5Mount(o) == 0) {
    ++birch_enemy_diag.bad_links;
    wr16(o + k5Mount, 0);
    wr8(o + k5Riding, 0);
    Call(o, birch_enemy_reset_state);
    Call(o, birch_enemy_set_offsets);
    Call(o, birch_enemy_launch_back);
    return;
  }
  switch (routine) {
    case 0: Setup(o); break;
    case 2: Main(o); break;
    case 4: Defeated(o); break;
    case 6: Free(o); break;
    default:
      ++birch_enemy_diag.bad_dispatch;
      DebugPrint("BIRCH: enemy type 5 at %04X: routine byte %u outside its table; released\n", BirchHandleOf(o),
                 routine);
      Free(o);
  }
  cpu.a0 = o;
}
