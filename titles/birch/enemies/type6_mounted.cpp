// Enemy types 6 and 21 riding a mount: a plain fighter on horseback that
// steers about the players (the mount follows it), attacks from the saddle,
// orders the mount's own attack, charges, flinches in hurt frames while it
// keeps acting, and is knocked off by heavy hits. Both on-foot kinds hand
// their rider here while +92 is 1; it hands it back through the on-foot
// module's launch, defeat and sweeps.
// (the animations first: the frame's names would shadow the chains' ends)
#include "titles/birch/enemies/enemy_anims.h"

#include <array>

#include "shell/system/debug_print.h"
#include "titles/birch/data/enemy_sprites.h"
#include "titles/birch/enemies/boss.h"
#include "titles/birch/enemies/enemy_moves.h"
#include "titles/birch/enemies/type6.h"
#include "titles/birch/players/character.h"

namespace birch::en::t21 {

namespace {

using namespace birch::obj;
namespace sp = birch::sprites;

uint32_t A5() { return BirchA5(); }

// Fields of the rider.
constexpr uint32_t kWork93 = 93, kCommand = birch::chr::kRideState, kPhase = birch::chr::kRideStep;
constexpr uint32_t kFlinch = 5, kSavedFrame = 104, kReactClock = 176, kFollowUp = 178, kFlinchTime = 180;

// Per-variant data: vitality [kind][variant].
constexpr uint16_t kRiderVitality[2][2] = {{56, 112}, {56, 56}};

}  // namespace

const std::array<uint8_t, 16> kRiderOffLine[2] = {Runs<16>({{0, 6}, {2, 2}, {4, 2}, {6, 6}}),
                                                  Runs<16>({{0, 6}, {2, 1}, {4, 2}, {6, 7}})};
const std::array<uint8_t, 32> kRiderFar[2] = {Runs<32>({{0, 26}, {2, 2}, {4, 1}, {6, 3}}),
                                              Runs<32>({{0, 26}, {2, 1}, {4, 1}, {6, 4}})};
const std::array<uint8_t, 32> kRiderNear[2] = {Runs<32>({{0, 6}, {2, 2}, {4, 3}, {6, 8}, {8, 4}, {10, 9}}),
                                               Runs<32>({{0, 7}, {2, 2}, {4, 3}, {6, 9}, {8, 5}, {10, 6}})};
const std::array<uint8_t, 32> kRiderMiddle[2] = {Runs<32>({{0, 3}, {2, 3}, {4, 3}, {6, 8}, {8, 10}, {10, 5}}),
                                                 Runs<32>({{0, 4}, {2, 4}, {4, 3}, {6, 5}, {8, 9}, {10, 7}})};

namespace {

// The mounted rows of the shared hit and stun tables (by the low five
// bits of the frame code): attacks A (0), B (8) and C (16) and the charge
// (17).
constexpr std::array<uint8_t, 32> Rider(uint8_t a, uint8_t b, uint8_t c, uint8_t charge) {
  std::array<uint8_t, 32> r{};
  r[0] = a;
  r[8] = b;
  r[16] = c;
  r[17] = charge;
  return r;
}
constexpr std::array<uint8_t, 32> kRiderHits[2] = {Rider(8, 10, 12, 12), Rider(10, 12, 14, 14)};
constexpr std::array<uint8_t, 32> kRiderStuns[2] = {Rider(8, 10, 12, 16), Rider(10, 12, 14, 18)};

// ---- Animations (placeholder chains of ours) ----------------------------------------------

enum RiderRole : uint32_t {
  kStand, kWalkForward, kWalkBack, kTurn, kMountAttack, kBeforeCharge, kSecondPhase, kAttackA, kAttackB, kAttackC,
  kCharge, kHurt0, kHurt1, kHurt2, kHurt3, kHurt4, kRiderRoles
};
using RiderChains = std::array<uint32_t, kRiderRoles>;

// Each frame's +39 is its index in the hurt-frame map (23: 1; 24-27, 39: 2;
// 36, 40: 3; 35, 41: 4; others 0), so a flinch shows the hurt frame that
// matches the frame it interrupts.
RiderChains BuildRider(uint32_t kind, uint8_t* area, size_t size) {
  ChainWriter w(area, size, EnemyFigureAttribute(kPalettes[kind]), kEnemyFigurePartList);
  const uint32_t page = kRiderPages[kind];
  auto t = [page](uint32_t pose) { return sp::PageTile(page, pose); };
  constexpr auto kHeld = ChainEnd::kHold, kLooped = ChainEnd::kLoop;
  RiderChains c{};
  c[kStand] = w.Chain({{t(sp::kRideSit), 60, 0, 36, 41}}, kLooped, kMark38);
  c[kWalkForward] = w.Chain({{t(sp::kRideLean), 8, 0, 24, 42}, {t(sp::kRideSit), 8, 0, 25, 42}}, kLooped, kMark38);
  c[kWalkBack] = w.Chain({{t(sp::kRideBack), 8, 0, 39, 43}, {t(sp::kRideSit), 8, 0, 39, 43}}, kLooped, kMark38);
  c[kTurn] = w.Chain({{t(sp::kRideTurn), 8, 0, 40, 44}, {t(sp::kRideSit), 4, 0, 40, 44}}, kHeld, kMark38);
  c[kMountAttack] = w.Chain({{t(sp::kRideRear), 16, 0, 41, 38}}, kHeld, kMark38);
  c[kBeforeCharge] = w.Chain({{t(sp::kRideBrace), 20, 0, 35, 39}}, kHeld, kMark38);
  c[kSecondPhase] = w.Chain({{t(sp::kRideRear), 10, 0, 41, 40}, {t(sp::kRideSit), 6, 0, 36, 40}}, kHeld, kMark38);
  c[kAttackA] = w.Chain({{t(sp::kRideBrace), 6, 0, 23, 0}, {t(sp::kRideThrust), 10, 0, 23, 0, true},
                         {t(sp::kRideSit), 6, 0, 23, 0}},
                        kHeld, kMark38);
  c[kAttackB] = w.Chain({{t(sp::kRideBrace), 8, 0, 26, 8}, {t(sp::kRideSwing), 10, 0, 26, 8, true},
                         {t(sp::kRideSit), 6, 0, 26, 8}},
                        kHeld, kMark38);
  c[kAttackC] = w.Chain({{t(sp::kRideBrace), 8, 0, 27, 16}, {t(sp::kRideChop), 12, 0, 27, 16, true},
                         {t(sp::kRideSit), 6, 0, 27, 16}},
                        kHeld, kMark38);
  c[kCharge] = w.Chain({{t(sp::kRideCharge), 60, 0, 35, 17, true}}, kLooped, kMark38);
  for (uint32_t i = 0; i < 5; ++i)
    c[kHurt0 + i] = w.Chain({{t(sp::kRideHurtA + i), 60, 0, 0, 45}}, kHeld, kMark38);
  return c;
}

const RiderChains& RiderChainsOf(uint32_t kind) {
  static uint8_t areas[2][1024];
  static const RiderChains chains[2] = {BuildRider(0, areas[0], sizeof areas[0]),
                                        BuildRider(1, areas[1], sizeof areas[1])};
  return chains[kind & 1];
}

uint32_t HurtFrame(uint32_t index) {
  if (index == 23 || index == 38) return 1;
  if ((index >= 24 && index <= 27) || index == 39) return 2;
  if (index == 36 || index == 40) return 3;
  if (index == 35 || index == 41) return 4;
  return 0;
}

// A byte outside its table: reported once, counted.
void Refused(uint32_t o, const char* what, uint32_t value) {
  ++birch_enemy_diag.bad_dispatch;
  DebugPrint("BIRCH: rider %04X: %s %u outside its table\n", BirchHandleOf(o), what, value);
}

uint32_t KindOf(uint32_t o) { return rd8(o + kKind) & 1; }
uint32_t VariantOf(uint32_t o) { return rd8(o + kVariant) & 1; }
void Palette(uint32_t o) { wr8(o + kAttribute, (rd8(o + kAttribute) & 0xE0) | (rd8(o + kPalette) & 0x1F)); }

void ShowHurt(uint32_t o) {
  cpu.a0 = o;
  cpu.a4 = RiderChainsOf(KindOf(o))[kHurt0 + HurtFrame(rd8(o + kFrameB39))];
  birch_anim_set_frame_short();
  Palette(o);
}

// While a flinch runs, the chain's cues advance under the hurt frame.
void Start(uint32_t o, RiderRole r) {
  cpu.a0 = o;
  cpu.a4 = RiderChainsOf(KindOf(o))[r];
  if (rd8(o + kInReaction) != 0) {
    birch_anim_set_frame_sub();
    return ShowHurt(o);
  }
  birch_anim_restart();
  Palette(o);
}

// The draw step: palette, draw, background; true on contact.
bool DrawStep(uint32_t o) {
  Palette(o);
  Draw(o);
  return Collide(o);
}
bool TickStep(uint32_t o) {
  if (rd8(o + kInReaction) != 0) {
    Call(o, birch_anim_tick_alt);
    ShowHurt(o);
  } else {
    Tick(o);
  }
  return DrawStep(o);
}
bool StepAndTick(uint32_t o) {
  StepDir(o);
  return TickStep(o);
}

uint32_t TargetNow(uint32_t o) {
  const uint32_t t = BirchHandleAddr(rd16(o + kTarget));
  const uint32_t first = A5() + kPlayers;
  cpu.a6 = t >= first && t < first + 3 * kPlayerBytes && (t - first) % kPlayerBytes == 0 ? t : first;
  return cpu.a6;
}
int32_t OwnX(uint32_t o) { return int16_t(rd16(o + kXi)); }
int32_t ScrollX() { return int16_t(rd16(A5() + kScrollX)); }
// v in [a, b) on 16-bit values.
bool InRange(int32_t v, int32_t a, int32_t b) { return uint16_t(v - a) < uint16_t(b - a); }
bool FacesAway(uint32_t o, uint32_t t) {
  const bool left = FacingLeft(o);
  return OwnX(o) < int16_t(rd16(t + kXi)) ? left : !left;
}
void Negate(uint32_t o) {
  wr16(o + kApproachDx, uint32_t(-int16_t(rd16(o + kApproachDx))));
  wr16(o + kApproachDx2, uint32_t(-int16_t(rd16(o + kApproachDx2))));
}
void BandCheck(uint32_t o) {
  const uint32_t t = cpu.a6;
  if (!InRange(int16_t(rd16(t + kXi)) + int16_t(rd16(o + kApproachDx)) - ScrollX(), 32, 352)) Negate(o);
}
void SideOffsets(uint32_t o) {
  const uint32_t t = cpu.a6;
  const bool left_of = OwnX(o) < int16_t(rd16(t + kXi));
  const bool positive = int16_t(rd16(o + kApproachDx)) >= 0;
  if (left_of == positive) Negate(o);
  BandCheck(o);
}
// 1 when the far side of the target lies off the screen band.
bool FarSideOff(uint32_t o) {
  const uint32_t t = cpu.a6;
  if (InRange(int16_t(rd16(t + kXi)) - int16_t(rd16(o + kApproachDx)) - ScrollX(), 32, 352)) {
    Negate(o);
    return false;
  }
  return true;
}
void PickNearest(uint32_t o) { TargetNearest(o); }
bool OnLineWithin(uint32_t o, uint32_t w) { return PlayerInReach(o, w); }

void StandCommand(uint32_t o) {
  if (rd8(o + kAttackId) != 41) {
    wr8(o + kCommand, 0);
    Start(o, kStand);
  }
  DrawStep(o);
}
void WalkCommand(uint32_t o) {
  const uint32_t d = rd8(o + kDirection);
  const bool forward = FacingLeft(o) ? d >= 17 : d < 17;
  if (forward && rd8(o + kAttackId) != 42) {
    wr8(o + kCommand, 1);
    Start(o, kWalkForward);
  } else if (!forward && rd8(o + kAttackId) != 43) {
    wr8(o + kCommand, 2);
    Start(o, kWalkBack);
  }
  DrawStep(o);
}

struct Approach {
  uint32_t quarters, time, offset;
  bool turn;
};
constexpr Approach kA32{8, 32, kApproachDx, false}, kA16{8, 16, kApproachDx, false};
constexpr Approach kT6{8, 6, kApproachDx, true}, kQ4{8, 4, kApproachDx, false};
constexpr Approach kC16{9, 16, kApproachDx2, false}, kC24{9, 24, kApproachDx2, false};

void Go(uint32_t o, const Approach& a, bool keep_table = false) {
  if (!keep_table) SetStepTable(o, a.quarters);
  wr8(o + kTimerA, a.time);
  wr8(o + kSub, 2);
  wr8(o + kStep4, 0);
  cpu.a0 = o;
  cpu.d2 = rd16(o + a.offset);
  if (a.turn) {
    birch_obj_turn_to_target();
  } else {
    birch_obj_aim_target();
  }
  WalkCommand(o);
}

void Wait(uint32_t o, uint32_t n) {
  wr8(o + kTimerA, n);
  wr8(o + kSub, 4);
  wr8(o + kFollowUp, 2);
  wr8(o + kStep4, 0);
  StandCommand(o);
}

void Turn(uint32_t o, uint32_t follow_up) {
  wr8(o + kFollowUp, follow_up);
  wr8(o + kSub, 6);
  wr8(o + kStep4, 0);
  wr8(o + kWork93, 0);
  wr8(o + kCommand, 3);
  wr8(o + kHold, 0);
  const bool left = FacingLeft(o);
  wr8(o + kFacing, left ? 0 : 0x20);
  wr8(o + kPhase, left ? 0 : 1);
  Start(o, kTurn);
  DrawStep(o);
}

void RiderAttack(uint32_t o, RiderRole r, uint32_t follow_up) {
  wr8(o + kSub, 10);
  wr8(o + kStep4, 0);
  wr8(o + kFollowUp, follow_up);
  wr8(o + kCommand, 0);
  Sound(66);
  Start(o, r);
  DrawStep(o);
}
// Attack-or-approach, attack A with follow-up 10 and attack B.
void AttackOr(uint32_t o, RiderRole r, uint32_t follow_up) {
  if (FacesAway(o, cpu.a6)) return Go(o, kA32);
  RiderAttack(o, r, follow_up);
}
void MountAttack(uint32_t o, uint32_t follow_up) {
  wr8(o + kSub, 8);
  wr8(o + kFollowUp, follow_up);
  wr8(o + kStep4, 0);
  wr8(o + kCommand, 4);
  wr8(o + kPhase, 1);
  Start(o, kMountAttack);
  DrawStep(o);
}
bool ChargeRoom(uint32_t o) {
  return !FacesAway(o, cpu.a6) && !InRange(OwnX(o) - int16_t(rd16(cpu.a6 + kXi)), -80, 80);
}
void ChargeAttempt(uint32_t o, const Approach& fallback) {
  if (!ChargeRoom(o)) return Go(o, fallback);
  wr8(o + kSub, 8);
  wr8(o + kFollowUp, 14);
  wr8(o + kStep4, 0);
  wr8(o + kCommand, 4);
  wr8(o + kPhase, 0);
  Start(o, kBeforeCharge);
  DrawStep(o);
}
void ChargeStart(uint32_t o) {
  wr8(o + kStep4, 2);
  wr8(o + kTimerA, 30);
  wr8(o + kCommand, 1);
  Call(o, birch_spawn_type13);
  wr32(o + kVx, uint32_t(Ahead(o, Fx(3.5))));
  Start(o, kCharge);
  DrawStep(o);
}

void Diagonal(uint32_t o) {
  const int32_t z = int16_t(rd16(o + kZi));
  uint32_t d;
  if (z < 48) {
    d = 4;
  } else if (z < 72) {
    d = (Rand() & 1) != 0 ? 12 : 4;
  } else {
    d = 12;
  }
  if (FacingLeft(o)) d ^= 24;
  wr8(o + kDirection, d);
  WalkCommand(o);
}

void Edge(uint32_t o) {
  const bool right_half = OwnX(o) >= ScrollX() + 192;
  if (FacingLeft(o) ? !right_half : right_half) return Turn(o, 12);
  wr8(o + kSub, 12);
  wr8(o + kFollowUp, 2);
  wr8(o + kStep4, 0);
  SetStepTable(o, 8);
  Diagonal(o);
}

void Move(uint32_t o);
void FollowUp(uint32_t o);

void Resume(uint32_t o) {
  wr8(o + kWork93, 0);
  wr8(o + kTimerA, 1);
  wr8(o + kSub, 2);
  wr8(o + kFollowUp, 2);
  wr8(o + kStep4, 0);
  Move(o);
}

void FollowUp(uint32_t o) {
  const uint32_t code = rd8(o + kFollowUp);
  switch (code) {
    case 0: case 2: case 4: case 6: return Resume(o);
    case 8: return MountAttack(o, 2);
    case 10: return AttackOr(o, kAttackA, 2);
    case 12:
    case 14:
      wr8(o + kWork93, 0);
      return Edge(o);
    case 16: return RiderAttack(o, kAttackC, 2);
    default:
      Refused(o, "follow-up", code);
      wr8(o + kFollowUp, 2);
      return Resume(o);
  }
}

// ---- Choices -------------------------------------------------------------------------------

void OffLine(uint32_t o) {
  if (OnLineWithin(o, 120)) return AttackOr(o, kAttackA, 2);
  switch (kRiderOffLine[VariantOf(o)][Rand() & 15]) {
    case 0: return Go(o, kQ4);
    case 2: return Wait(o, 40);
    case 4: return Go(o, kA32);
    default: return Go(o, kC16);
  }
}
void Far(uint32_t o) {
  if (OnLineWithin(o, 120)) return AttackOr(o, kAttackA, 2);
  if (CountDown(o, kReactClock)) {
    wr8(o + kReactClock, 180);
    Call(o, birch_obj_random_reaction);
    const bool reacted = cpu.d0 != 0;
    TargetNow(o);
    if (reacted) {
      Call(o, birch_enemy_random_offsets);
      return FollowUp(o);
    }
  }
  switch (kRiderFar[VariantOf(o)][Rand() & 31]) {
    case 0: return Go(o, kT6);
    case 2: return Wait(o, 60);
    case 4: return MountAttack(o, 2);
    default: return ChargeAttempt(o, kT6);
  }
}
void Near(uint32_t o) {
  switch (kRiderNear[VariantOf(o)][Rand() & 31]) {
    case 0: return AttackOr(o, kAttackA, 2);
    case 2: return AttackOr(o, kAttackB, 2);
    case 4: return MountAttack(o, 16);
    case 6: return AttackOr(o, kAttackA, 10);
    case 8: return Go(o, kA16);
    default: return Wait(o, 15);
  }
}
void Middle(uint32_t o) {
  switch (kRiderMiddle[VariantOf(o)][Rand() & 31]) {
    case 0: return AttackOr(o, kAttackA, 2);
    case 2:
      if (FarSideOff(o)) return Go(o, kC24);
      wr8(o + kSub, 2);
      wr8(o + kStep4, 0);
      wr8(o + kTimerA, 60);
      return Diagonal(o);
    case 4: return Go(o, kA32);
    case 6: return Wait(o, 15);
    case 8: return Go(o, kC24);
    default: return ChargeAttempt(o, kC24);
  }
}

void Decision(uint32_t o) {
  const uint32_t t = cpu.a6;
  const int32_t dx = int16_t(rd16(t + kXi)) - OwnX(o), dz = int16_t(rd16(t + kZi) - rd16(o + kZi));
  if (!InRange(OwnX(o) - int16_t(rd16(t + kXi)), -40, 40) && FacesAway(o, t)) return Turn(o, 2);
  if (!InRange(dz, -24, 24) || !InRange(dx, -120, 120)) return Far(o);
  if (InRange(dx, -40, 40)) return Go(o, kA32);
  if (!Within(dz, -7, 8)) return OffLine(o);
  if (InRange(dx, -80, 80)) return Near(o);
  Middle(o);
}

// ---- States --------------------------------------------------------------------------------

void EntryRide(uint32_t o, bool from_right) {
  PickNearest(o);
  const uint32_t t = cpu.a6;
  wr32(o + kZ, InPlay(t) ? rd32(t + kZ) : 64u << 16);
  wr16(o + kXi, uint32_t(ScrollX() + (from_right ? 456 : -72)));
  wr8(o + kFacing, from_right ? 0x20 : 0);
  SideOffsets(o);
  Go(o, Approach{0, 40, kApproachDx, false}, true);
}

void Remove(uint32_t o);

void Entry(uint32_t o) {
  switch (rd8(o + kSubvariant)) {
    case 0: return EntryRide(o, false);
    case 1: return EntryRide(o, true);
    case 2:
      PickNearest(o);
      SideOffsets(o);
      return Go(o, Approach{0, 1, kApproachDx, false}, true);
    default:
      Refused(o, "entry", rd8(o + kSubvariant));
      return Remove(o);
  }
}

void Move(uint32_t o) {
  const uint32_t t = cpu.a6;
  if (InPlay(t) || rd8(t + kStatus) == 4) {
    BandCheck(o);
  } else {
    PickNearest(o);
    SideOffsets(o);
    cpu.a0 = o;
    cpu.d2 = rd16(o + kApproachDx);
    birch_obj_aim_target();
  }
  if (!InRange(OwnX(o) - ScrollX(), 32, 352)) return Edge(o);
  if (CountDown(o, kTimerA)) return Decision(o);
  StepAndTick(o);
}

bool Ends(uint32_t o) { return LastFrame38(o) && FrameEnds(o); }
// While a hit holds the rider (+127), only the count and the draw step.
bool Frozen(uint32_t o) {
  if (rd8(o + kHold) == 0) return false;
  wr8(o + kHold, rd8(o + kHold) - 1);
  DrawStep(o);
  return true;
}

void WaitState(uint32_t o) {
  if (CountDown(o, kTimerA)) return Go(o, kC16);
  DrawStep(o);
}
void TurnState(uint32_t o) {
  if (Ends(o)) return FollowUp(o);
  wr16(o + kXi, rd16(o + kXi) + (FacingLeft(o) ? 0xFFFE : 2));
  TickStep(o);
}
void MountAttackState(uint32_t o) {
  if (rd8(o + kStep4) == 0) {
    if (!Ends(o)) {
      TickStep(o);
      return;
    }
    wr8(o + kStep4, 2);
    wr8(o + kPhase, 2);
    Start(o, kSecondPhase);
    DrawStep(o);
    return;
  }
  if (!Ends(o)) {
    TickStep(o);
    return;
  }
  if (rd8(o + kFollowUp) == 14) {
    if (ChargeRoom(o)) {
      wr8(o + kSub, 14);
      wr8(o + kFollowUp, 8);
      return ChargeStart(o);
    }
    wr8(o + kFollowUp, 2);
  }
  FollowUp(o);
}
void RiderAttackState(uint32_t o) {
  if (Frozen(o)) return;
  if (Ends(o)) return FollowUp(o);
  TickStep(o);
}
void ReturnState(uint32_t o) {
  if (!StepAndTick(o)) return;
  SideOffsets(o);
  FollowUp(o);
}
void ChargeState(uint32_t o) {
  if (rd8(o + kStep4) == 0) return ChargeStart(o);
  if (Frozen(o)) return;
  if (rd8(o + kConnected) != 0) return FollowUp(o);
  if (!CountDown(o, kTimerA)) {
    wr32(o + kX, rd32(o + kX) + rd32(o + kVx));
    TickStep(o);
    return;
  }
  wr8(o + kFollowUp, 2);
  FollowUp(o);
}

void Behaviour(uint32_t o) {
  Call(o, birch_obj_counter_step);
  TargetNow(o);
  switch (rd8(o + kSub)) {
    case 0: return Entry(o);
    case 2: return Move(o);
    case 4: return WaitState(o);
    case 6: return TurnState(o);
    case 8: return MountAttackState(o);
    case 10: return RiderAttackState(o);
    case 12: return ReturnState(o);
    case 14: return ChargeState(o);
    default:
      Refused(o, "state", rd8(o + kSub));
      return Remove(o);
  }
}

// ---- The mount contract ----------------------------------------------------------------------

// The rider leaves the saddle: both links cleared, the mount free (rearing
// when it stood or walked), the rider raised by 48 to fall.
void ReleaseMount(uint32_t o) {
  const uint32_t m = MountOf(o, true);
  if (m != 0) {
    wr16(m + kLink, 0);
    wr8(m + kVariant, 0);
    if (rd8(m + kCommand) < 3) {
      wr8(m + kCommand, 4);
      wr8(m + kPhase, 0);
      wr8(m + kStep4, 0);
    }
  }
  wr16(o + kMount, 0);
  wr8(o + kCarrier, 0);
  wr16(o + kYi, rd16(o + kYi) + 48);
}

// Rider and mount leave the play area together.
void Remove(uint32_t o) {
  const uint32_t m = MountOf(o, true);
  wr8(o + kRoutine, 6);
  if (m != 0) {
    wr8(m + kStatus, 0);
    wr16(m + kRoutine, 0);
    wr16(m + kStep4, 0);
  }
  wr8(o + kCarrier, 0);
  wr16(o + kMount, 0);
}

void LaunchOff(uint32_t o) {
  Call(o, birch_enemy_random_offsets);
  Call(o, birch_enemy_load_variant_tables);
  Call(o, birch_enemy21_launch_back);
}

void KnockedOff(uint32_t o) {
  ReleaseMount(o);
  LaunchOff(o);
}

void Defeated(uint32_t o) {
  ReleaseMount(o);
  Call(o, birch_enemy21_defeat_start);
}

void Flinch(uint32_t o) {
  if (rd8(o + kFlinch) == 0) {
    wr8(o + kFlinch, 2);
    wr8(o + kFlinchTime, 12);
    wr32(o + kSavedFrame, rd32(o + kFrame));
    ShowHurt(o);
    return Behaviour(o);
  }
  if (Frozen(o)) return;
  if (CountDown(o, kFlinchTime)) {
    wr8(o + kInReaction, 0);
    wr8(o + kHitMark, 0);
    wr8(o + kReaction, 0);
    wr8(o + kFlinch, 0);
    wr32(o + kFrame, rd32(o + kSavedFrame));
    cpu.a0 = o;
    cpu.a4 = rd32(o + kFrame);
    birch_anim_set_frame_short();
    Palette(o);
  }
  Behaviour(o);
}

void HitReaction(uint32_t o) {
  switch (rd8(o + kReaction)) {
    case 0: return Flinch(o);
    case 2: {
      const uint32_t row = rd32(o + kLimitRow);
      const uint32_t stun = rd8(o + kStun);
      const bool flinch = row != 0 && (stun < rd8(row) || (stun >= rd8(row + 1) && stun < rd8(row + 2)));
      if (!flinch) return KnockedOff(o);
      wr8(o + kReaction, 0);
      return Flinch(o);
    }
    case 4: return KnockedOff(o);
    default:
      Refused(o, "reaction", rd8(o + kReaction));
      return KnockedOff(o);
  }
}

void Main(uint32_t o) {
  const uint32_t a5 = A5();
  if (rd8(a5 + kSweepFlag) != 0 || rd8(a5 + kSweepFlag2) != 0) {
    const bool first = rd8(a5 + kSweepFlag) != 0;
    ReleaseMount(o);
    return Call(o, first ? birch_enemy21_sweep_a : birch_enemy21_sweep_b);
  }
  TargetNow(o);
  if (rd16(o + kVitality) != rd16(o + kVitalityShown)) {
    Call(o, birch_obj_post_hit);
    wr16(o + kVitalityShown, rd16(o + kVitality));
    if (rd8(o + kEffect) != 7) {
      SparkAt(o, 0, 16, 36);
      Sound(59);
    }
    Sound(45);
    if (rd16(o + kVitality) == 0) return Defeated(o);
  }
  TargetNow(o);
  if (rd8(o + kInReaction) != 0) return HitReaction(o);
  Behaviour(o);
}

void FieldReset(uint32_t o) {
  wr8(o + kSpriteState, 255);
  for (uint32_t f : {kWork93, kInReaction, kCommand, kPhase, kChanged, kDamage, kStun, kGrab, kAirborne, kTimerA,
                     kHold, kSub})
    wr8(o + f, 0);
  wr16(o + kConnected, 0);
  wr32(o + kY, 0);
  wr16(o + kZOffset, 0);
  wr16(o + kStep4, 0);
  wr8(o + kFollowUp, 2);
  wr8(o + kReactClock, 180);
  SetStepTable(o, 8);
  wr16(o + kApproachDx, 110);
  wr16(o + kApproachDx2, 70);
  const uint32_t v = VariantOf(o);
  wr32(o + kHitRow, Addr(kRiderHits[v].data()));
  wr32(o + kStunRow, Addr(kRiderStuns[v].data()));
}

void SetUp(uint32_t o) {
  wr8(o + kRoutine, 2);
  wr8(o + kStatus, 1);
  FieldReset(o);
  const uint32_t kind = rd8(o + kType) != 6 ? 1 : 0;
  wr8(o + kKind, kind);
  wr8(o + kPalette, kPalettes[kind]);
  const uint32_t v = VariantOf(o);
  wr8(o + kLevel, v);
  wr8(o + kLevelLimit, v + 2);
  const uint32_t period = rd16(A5() + kAggressionPeriod);
  wr16(o + kLevelPeriod, period);
  wr16(o + kLevelCount, period);
  wr32(o + kLimitRow, Addr(kStunLimits[v]));
  const uint32_t vitality = kRiderVitality[kind][v];
  wr16(o + kVitalityMax, vitality);
  wr16(o + kVitality, vitality);
  wr16(o + kVitalityShown, vitality);
  // No stored pose matches: the first command starts its animation.
  wr8(o + kAttackId, 254);
  Entry(o);
}

void Free(uint32_t o) {
  wr8(o + kStatus, 0);
  wr16(o + kRoutine, 0);
  wr16(o + kStep4, 0);
  wr8(o + kReaction, 0);
  wr8(o + kInReaction, 0);
  wr8(o + kCarrier, 0);
  Call(o, birch_obj_free_a);
}

}  // namespace

void RiderChargeStart(uint32_t o) {
  wr8(o + kSub, 14);
  wr8(o + kFollowUp, 8);
  ChargeStart(o);
}

}  // namespace birch::en::t21

using namespace birch::en;
using namespace birch::en::t21;
using namespace birch::obj;

void birch_rider6_update() {
  const uint32_t o = cpu.a0;
  if (!InRange(OwnX(o) - ScrollX(), -128, 512)) {
    Remove(o);
    cpu.a0 = o;
    return;
  }
  const uint32_t routine = rd8(o + kRoutine);
  if (routine != 6 && MountOf(o, true) == 0) {
    // The mount the rider names is gone or names another rider: the rider
    // falls off as if knocked off, with no mount to free.
    DebugPrint("BIRCH: rider %04X: its mount link %04X is stale\n", BirchHandleOf(o), rd16(o + kMount));
    wr16(o + kMount, 0);
    wr8(o + kCarrier, 0);
    wr16(o + kYi, rd16(o + kYi) + 48);
    if (routine == 0) {
      wr8(o + kDirection, 0);
    } else {
      wr8(o + kInReaction, 1);
      LaunchOff(o);
    }
    cpu.a0 = o;
    return;
  }
  switch (routine) {
    case 0: SetUp(o); break;
    case 2: Main(o); break;
    case 4: Defeated(o); break;
    case 6: Free(o); break;
    default:
      Refused(o, "routine", routine);
      Remove(o);
  }
  cpu.a0 = o;
}

void birch_rider6_start() {
  const uint32_t o = cpu.a0;
  FieldReset(o);
  TargetNow(o);
  Entry(o);
  cpu.a0 = o;
}
