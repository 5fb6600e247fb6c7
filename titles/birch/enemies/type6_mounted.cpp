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
#include "titles/birch/enemies/mounted_frame.h"
#include "titles/birch/enemies/type6.h"
#include "titles/birch/players/character.h"

namespace birch::en::t21 {

namespace {

using namespace birch::obj;
namespace sp = birch::sprites;

using namespace birch::en::ride;


// Per-variant data: vitality [kind][variant].
constexpr uint16_t kRiderVitality[2][2] = {{56, 112}, {56, 56}};

}  // namespace

// Each pair is a count of columns and the code they hold, and the counts must fill the row: 6 + 2
// + 2 + 6 = 16 here, 32 in the rows below. OffLine draws a column with Rand() & 15, so variant 0
// gets code 6 six times in sixteen and variant 1 seven times.
const std::array<uint8_t, 16> kRiderOffLine[2] = {Runs<16>({{6, 0}, {2, 2}, {2, 4}, {6, 6}}),
                                                  Runs<16>({{6, 0}, {1, 2}, {2, 4}, {7, 6}})};
const std::array<uint8_t, 32> kRiderFar[2] = {Runs<32>({{26, 0}, {2, 2}, {1, 4}, {3, 6}}),
                                              Runs<32>({{26, 0}, {1, 2}, {1, 4}, {4, 6}})};
const std::array<uint8_t, 32> kRiderNear[2] = {Runs<32>({{6, 0}, {2, 2}, {3, 4}, {8, 6}, {4, 8}, {9, 10}}),
                                               Runs<32>({{7, 0}, {2, 2}, {3, 4}, {9, 6}, {5, 8}, {6, 10}})};
const std::array<uint8_t, 32> kRiderMiddle[2] = {Runs<32>({{3, 0}, {3, 2}, {3, 4}, {8, 6}, {10, 8}, {5, 10}}),
                                                 Runs<32>({{4, 0}, {4, 2}, {3, 4}, {5, 6}, {9, 8}, {7, 10}})};

namespace {

// The mounted rows of the shared hit and stun tables (by the low five
// bits of the frame code): attacks A (0), B (8) and C (16) and the charge
// (17).
constexpr std::array<uint8_t, 32> Rider(uint8_t a, uint8_t b, uint8_t c, uint8_t charge) {
  // The braces zero every column first, so a frame code that is not one of the four attacks reads
  // 0 from these rows.
  std::array<uint8_t, 32> r{};
  r[0] = a;
  r[8] = b;
  r[16] = c;
  r[17] = charge;
  return r;
}
// Indexed by variant, not by kind. Charge and attack C hit equally hard, but the charge stuns
// longer: 12 and 16 for variant 0, 14 and 18 for variant 1.
constexpr std::array<uint8_t, 32> kRiderHits[2] = {Rider(8, 10, 12, 12), Rider(10, 12, 14, 14)};
constexpr std::array<uint8_t, 32> kRiderStuns[2] = {Rider(8, 10, 12, 16), Rider(10, 12, 14, 18)};

// ---- Animations (placeholder chains of ours) ----------------------------------------------

enum RiderRole : uint32_t { kBeforeCharge = kOwnRoles, kAttackA, kAttackB, kAttackC, kCharge, kRiderRoles };
using RiderChains = std::array<uint32_t, kRiderRoles>;

// Each frame's +39 is its index in the hurt-frame map (23: 1; 24-27, 39: 2;
// 36, 40: 3; 35, 41: 4; others 0), so a flinch shows the hurt frame that
// matches the frame it interrupts.
RiderChains BuildRider(uint32_t kind, uint8_t* area, size_t size) {
  // The two kinds share every pose, timing and frame code below; just the palette attribute and
  // the tile page differ.
  ChainWriter w(area, size, EnemyFigureAttribute(kPalettes[kind]), kEnemyFigurePartList);
  const uint32_t page = kRiderPages[kind];
  auto t = [page](uint32_t pose) { return sp::PageTile(page, pose); };
  constexpr auto kHeld = ChainEnd::kHold, kLooped = ChainEnd::kLoop;
  RiderChains c{};
  c[kStand] = w.Chain({{t(sp::kRideSit), 60, 0, 36, 41}}, kLooped, kMark38);
  c[kForward] = w.Chain({{t(sp::kRideLean), 8, 0, 24, 42}, {t(sp::kRideSit), 8, 0, 25, 42}}, kLooped, kMark38);
  c[kBackward] = w.Chain({{t(sp::kRideBack), 8, 0, 39, 43}, {t(sp::kRideSit), 8, 0, 39, 43}}, kLooped, kMark38);
  c[kTurn] = w.Chain({{t(sp::kRideTurn), 8, 0, 40, 44}, {t(sp::kRideSit), 4, 0, 40, 44}}, kHeld, kMark38);
  c[kMountAttack] = w.Chain({{t(sp::kRideRear), 16, 0, 41, 38}}, kHeld, kMark38);
  c[kBeforeCharge] = w.Chain({{t(sp::kRideBrace), 20, 0, 35, 39}}, kHeld, kMark38);
  c[kSecondPhase] = w.Chain({{t(sp::kRideRear), 10, 0, 41, 40}, {t(sp::kRideSit), 6, 0, 36, 40}}, kHeld, kMark38);
  // The last number of a frame is its frame code, whose low five bits choose the column filled by
  // Rider(): 0 here, 8 and 16 for the next two attacks, 17 for the charge. Changing a code here
  // means changing the column there.
  c[kAttackA] = w.Chain({{t(sp::kRideBrace), 6, 0, 23, 0}, {t(sp::kRideThrust), 10, 0, 23, 0, true},
                         {t(sp::kRideSit), 6, 0, 23, 0}},
                        kHeld, kMark38);
  c[kAttackB] = w.Chain({{t(sp::kRideBrace), 8, 0, 26, 8}, {t(sp::kRideSwing), 10, 0, 26, 8, true},
                         {t(sp::kRideSit), 6, 0, 26, 8}},
                        kHeld, kMark38);
  c[kAttackC] = w.Chain({{t(sp::kRideBrace), 8, 0, 27, 16}, {t(sp::kRideChop), 12, 0, 27, 16, true},
                         {t(sp::kRideSit), 6, 0, 27, 16}},
                        kHeld, kMark38);
  // Looped because the animation does not end the charge: ChargeState does, by its timer or on a
  // connecting blow.
  c[kCharge] = w.Chain({{t(sp::kRideCharge), 60, 0, 35, 17, true}}, kLooped, kMark38);
  // Relies on kHurt0 to kHurt0 + 4 and the five hurt poses being consecutive, in the order of the
  // map's values 0-4.
  for (uint32_t i = 0; i < 5; ++i)
    c[kHurt0 + i] = w.Chain({{t(sp::kRideHurtA + i), 60, 0, 0, 45}}, kHeld, kMark38);
  return c;
}

const RiderChains& RiderChainsOf(uint32_t kind) {
  // The chains are built into these buffers once, on the first call, and used by address
  // afterwards, so the buffers must be static like the chains.
  static uint8_t areas[2][1024];
  static const RiderChains chains[2] = {BuildRider(0, areas[0], sizeof areas[0]),
                                        BuildRider(1, areas[1], sizeof areas[1])};
  return chains[kind & 1];
}

// A byte outside its table: reported once, counted.
void Refused(uint32_t o, const char* what, uint32_t value) {
  ++birch_enemy_diag.bad_dispatch;
  DebugPrint("BIRCH: rider %04X: %s %u outside its table\n", BirchHandleOf(o), what, value);
}

uint32_t KindOf(uint32_t o) { return rd8(o + kKind) & 1; }
uint32_t VariantOf(uint32_t o) { return rd8(o + kVariant) & 1; }
uint32_t RiderChain(uint32_t o, uint32_t role) { return RiderChainsOf(KindOf(o))[role]; }
uint32_t LinkedMount(uint32_t o) { return MountOf(o, true); }

// Declared ahead because the handlers below pass this table to the shared riding code while the
// table itself points at those handlers.
extern const MountedType kRider21;

constexpr Approach kA32{8, 32, kApproachDx, false}, kA16{8, 16, kApproachDx, false};
constexpr Approach kT6{8, 6, kApproachDx, true}, kQ4{8, 4, kApproachDx, false};
constexpr Approach kC16{9, 16, kApproachDx2, false}, kC24{9, 24, kApproachDx2, false};

void Go(uint32_t o, const Approach& a) { ride::Go(kRider21, o, a); }
void AttackOr(uint32_t o, RiderRole r, uint32_t follow_up) { ride::AttackOr(kRider21, o, r, follow_up); }
void MountAttack(uint32_t o, uint32_t follow_up) { ride::MountAttack(kRider21, o, follow_up); }

// Needs cpu.a6 to hold the current target. A rider at X 200 facing a target at 100 has room
// (difference 100), but not with the target at 150 (difference 50), nor when it faces away.
bool ChargeRoom(uint32_t o) {
  return !FacesAway(o, cpu.a6) && !InRange(OwnX(o) - int16_t(rd16(cpu.a6 + kXi)), -80, 80);
}
// Begins the wind-up, not the charge itself. Follow-up 14 marks the mount's strike as one that
// leads to a charge; ChargeAfterMountAttack looks for that value and tests the room again, since
// the target may have moved meanwhile.
void ChargeAttempt(uint32_t o, const Approach& fallback) {
  if (!ChargeRoom(o)) return Go(o, fallback);
  wr8(o + kSub, 8);
  wr8(o + kFollowUp, 14);
  wr8(o + kStep4, 0);
  wr8(o + kGait, 4);
  wr8(o + kPhase, 0);
  Start(kRider21, o, kBeforeCharge);
  DrawStep(kRider21, o);
}
void ChargeStart(uint32_t o) {
  // Step 2 keeps ChargeState from starting the charge over on the next pass.
  wr8(o + kStep4, 2);
  wr8(o + kTimerA, 30);
  wr8(o + kGait, 1);
  Call(o, birch_spawn_type13);
  // The speed is fixed once, in the direction faced now, so the charge does not steer. At 3.5
  // pixels a step for about 30 steps it covers roughly 105 pixels.
  wr32(o + kVx, uint32_t(Ahead(o, Fx(3.5))));
  Start(kRider21, o, kCharge);
  DrawStep(kRider21, o);
}

// Runs the move queued when the last one began. Attacks queue 2 as a rule, which goes back to
// normal riding; 8, 10 and 16 chain another blow, and each of those queues 2 in turn, so a chain
// ends.
void FollowUp(uint32_t o) {
  const uint32_t code = rd8(o + kFollowUp);
  switch (code) {
    case 0: case 2: case 4: case 6: return Resume(kRider21, o);
    case 8: return MountAttack(o, 2);
    case 10: return AttackOr(o, kAttackA, 2);
    case 12:
    case 14:
      wr8(o + kWork93, 0);
      return Edge(kRider21, o);
    case 16: return RiderAttack(kRider21, o, kAttackC, 2);
    default:
      Refused(o, "follow-up", code);
      // Replaces the bad code with the plain one, so it is not reported again on the next
      // follow-up.
      wr8(o + kFollowUp, 2);
      return Resume(kRider21, o);
  }
}

// ---- Choices -------------------------------------------------------------------------------

void OffLine(uint32_t o) {
  // A target already on the line within 120 is attacked outright; the random row is drawn only
  // otherwise.
  if (OnLineWithin(o, 120)) return AttackOr(o, kAttackA, 2);
  switch (kRiderOffLine[VariantOf(o)][Rand() & 15]) {
    case 0: return Go(o, kQ4);
    case 2: return Wait(kRider21, o, 40);
    case 4: return Go(o, kA32);
    default: return Go(o, kC16);
  }
}
void Far(uint32_t o) {
  if (OnLineWithin(o, 120)) return AttackOr(o, kAttackA, 2);
  if (CountDown(o, kReactClock)) {
    wr8(o + kReactClock, 180);
    Call(o, birch_obj_random_reaction);
    // The answer is taken from d0 before Target runs, and Target runs before anything below uses
    // cpu.a6, as ChargeRoom does.
    const bool reacted = cpu.d0 != 0;
    Target(o);
    if (reacted) {
      Call(o, birch_enemy_random_offsets);
      return FollowUp(o);
    }
  }
  // 26 of the 32 columns simply approach. Variant 0 tries a charge on 3 of them and variant 1 on
  // 4.
  switch (kRiderFar[VariantOf(o)][Rand() & 31]) {
    case 0: return Go(o, kT6);
    case 2: return Wait(kRider21, o, 60);
    case 4: return MountAttack(o, 2);
    default: return ChargeAttempt(o, kT6);
  }
}
void Near(uint32_t o) {
  switch (kRiderNear[VariantOf(o)][Rand() & 31]) {
    case 0: return AttackOr(o, kAttackA, 2);
    case 2: return AttackOr(o, kAttackB, 2);
    // Queues 16, so the mount's strike is followed by attack C. Code 6 below queues 10, which
    // gives attack A twice.
    case 4: return MountAttack(o, 16);
    case 6: return AttackOr(o, kAttackA, 10);
    case 8: return Go(o, kA16);
    default: return Wait(kRider21, o, 15);
  }
}
void Middle(uint32_t o) {
  switch (kRiderMiddle[VariantOf(o)][Rand() & 31]) {
    case 0: return AttackOr(o, kAttackA, 2);
    case 2: return SideStep(kRider21, o, kC24);
    case 4: return Go(o, kA32);
    case 6: return Wait(kRider21, o, 15);
    case 8: return Go(o, kC24);
    // Without room for the charge this becomes the same approach as code 8.
    default: return ChargeAttempt(o, kC24);
  }
}

// ---- States and the mount contract -----------------------------------------------------------

void Remove(uint32_t o);

void EntryFromRight(uint32_t o) { EntryRide(kRider21, o, true); }
void BadEntry(uint32_t o) {
  Refused(o, "entry", rd8(o + kSubvariant));
  Remove(o);
}
void BadState(uint32_t o) {
  Refused(o, "state", rd8(o + kSub));
  Remove(o);
}

// The second phase of the mount's strike before a charge: the charge when
// there is room for it, else the usual follow-up.
bool ChargeAfterMountAttack(uint32_t o) {
  if (rd8(o + kFollowUp) != 14) return false;
  if (ChargeRoom(o)) {
    // Sub-state 14 is the one ChargeState handles. The queued 8 makes a charge that connects go on
    // to a mount attack; one that runs out of time has it replaced by 2.
    wr8(o + kSub, 14);
    wr8(o + kFollowUp, 8);
    ChargeStart(o);
    return true;
  }
  // The target came too close or got behind during the wind-up. Returning false leaves the
  // follow-up to the caller, which must not find 14 still there.
  wr8(o + kFollowUp, 2);
  return false;
}

void ChargeState(uint32_t o) {
  if (rd8(o + kStep4) == 0) return ChargeStart(o);
  if (Frozen(kRider21, o)) return;
  // Tested before the timer, while the queued follow-up is still the one set for a connecting
  // charge.
  if (rd8(o + kConnected) != 0) return FollowUp(o);
  if (!CountDown(o, kTimerA)) {
    wr32(o + kX, rd32(o + kX) + rd32(o + kVx));
    TickStep(kRider21, o);
    return;
  }
  wr8(o + kFollowUp, 2);
  FollowUp(o);
}

// Reached from the shared riding code through the knocked_off entry, and directly from
// birch_rider6_update when the mount link is stale.
void LaunchOff(uint32_t o) {
  Call(o, birch_enemy_random_offsets);
  Call(o, birch_enemy_load_variant_tables);
  Call(o, birch_enemy21_launch_back);
}

// An unknown reaction costs the rider its mount, whereas an unknown entry or state byte removes it
// altogether.
void OtherReaction(uint32_t o) {
  Refused(o, "reaction", rd8(o + kReaction));
  KnockedOff(kRider21, o);
}

void Remove(uint32_t o) { RemoveRider(kRider21, o); }

const MountedType kRider21 = {
    .chain = RiderChain, .mount = LinkedMount, .own_palette = true, .retarget = false, .turn_clears_hold = true,
    .limitless_flinch = false, .after_wait = kC16, .far = Far, .off_line = OffLine, .near = Near, .middle = Middle,
    .follow_up = FollowUp, .before_step = nullptr, .entry_one = EntryFromRight, .bad_entry = BadEntry,
    .own_state = ChargeState, .bad_state = BadState, .mount_attack_done = ChargeAfterMountAttack,
    .knocked_off = LaunchOff, .bad_reaction = OtherReaction, .after_reaction = nullptr,
};

// The mount is let go while this module still has the rider, before the on-foot defeat takes over.
// The sweeps in Main keep the same order.
void Defeated(uint32_t o) {
  ReleaseMount(kRider21, o);
  Call(o, birch_enemy21_defeat_start);
}

void Main(uint32_t o) {
  const uint32_t a5 = A5();
  if (rd8(a5 + kSweepFlag) != 0 || rd8(a5 + kSweepFlag2) != 0) {
    // Read before the mount is released; when both flags are set, sweep A wins.
    const bool first = rd8(a5 + kSweepFlag) != 0;
    ReleaseMount(kRider21, o);
    return Call(o, first ? birch_enemy21_sweep_a : birch_enemy21_sweep_b);
  }
  Target(o);
  // A hit shows as a difference between the two values, for example 44 against 56. Copying the new
  // value across makes the sounds and spark play once per change.
  if (rd16(o + kVitality) != rd16(o + kVitalityShown)) {
    Call(o, birch_obj_post_hit);
    wr16(o + kVitalityShown, rd16(o + kVitality));
    if (rd8(o + kEffect) != 7) {
      Spark(o, 0, 16, 36);
      Sound(59);
    }
    Sound(45);
    // Defeat comes before the reaction check, so a fatal hit never starts a flinch.
    if (rd16(o + kVitality) == 0) return Defeated(o);
  }
  Target(o);
  if (rd8(o + kInReaction) != 0) return HitReaction(kRider21, o);
  Behaviour(kRider21, o);
}

void FieldReset(uint32_t o) {
  const uint32_t v = VariantOf(o);
  ride::FieldReset(o, kRiderHits[v].data(), kRiderStuns[v].data());
}

void SetUp(uint32_t o) {
  wr8(o + kRoutine, 2);
  wr8(o + kStatus, 1);
  FieldReset(o);
  // Every type other than 6 counts as kind 1.
  const uint32_t kind = rd8(o + kType) != 6 ? 1 : 0;
  wr8(o + kKind, kind);
  wr8(o + kPalette, kPalettes[kind]);
  const uint32_t v = VariantOf(o);
  wr8(o + kLevel, v);
  // Variant 0 starts at level 0 with limit 2, variant 1 at level 1 with limit 3.
  wr8(o + kLevelLimit, v + 2);
  const uint32_t period = rd16(A5() + kAggressionPeriod);
  wr16(o + kLevelPeriod, period);
  wr16(o + kLevelCount, period);
  wr32(o + kLimitRow, Addr(kStunLimits[v]));
  const uint32_t vitality = kRiderVitality[kind][v];
  wr16(o + kVitalityMax, vitality);
  wr16(o + kVitality, vitality);
  // Must equal the vitality, or the first pass of Main would take the difference for a hit.
  wr16(o + kVitalityShown, vitality);
  // No stored pose matches: the first command starts its animation.
  wr8(o + kAttackId, 254);
  Entry(kRider21, o);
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

// Goes straight to the charge, with neither the mount's strike nor the test for room; the caller
// answers for both.
void RiderChargeStart(uint32_t o) {
  wr8(o + kSub, 14);
  wr8(o + kFollowUp, 8);
  ChargeStart(o);
}

}  // namespace birch::en::t21

using namespace birch::en;
using namespace birch::en::t21;
using namespace birch::en::ride;
using namespace birch::obj;

void birch_rider6_update() {
  const uint32_t o = cpu.a0;
  if (LeftTheField(kRider21, o)) return;
  const uint32_t routine = rd8(o + kRoutine);
  // Routine 6 is exempt, because a rider being freed no longer needs its mount.
  if (routine != 6 && MountOf(o, true) == 0) {
    // The mount the rider names is gone or names another rider: the rider
    // falls off as if knocked off, with no mount to free.
    DebugPrint("BIRCH: rider %04X: its mount link %04X is stale\n", BirchHandleOf(o), rd16(o + kMount));
    wr16(o + kMount, 0);
    wr8(o + kCarrier, 0);
    wr16(o + kYi, rd16(o + kYi) + 48);
    // With routine 0 SetUp has not run, so there is nothing to launch yet: the routine stays 0 and
    // set-up is still to come.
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

// For an enemy that has just mounted: unlike SetUp, it writes no new vitality, level, kind or
// palette here, so a wounded enemy is not given the rider's starting vitality by this routine.
void birch_rider6_start() {
  const uint32_t o = cpu.a0;
  FieldReset(o);
  Target(o);
  Entry(kRider21, o);
  cpu.a0 = o;
}
