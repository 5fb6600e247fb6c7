// Enemy type 14 in the saddle, over the mounted frame: its scripted
// entrance among two props, the parry that turns into a counter, the
// mount's two strikes, the rider's own strike that ends in a projectile,
// flinches that never unseat it, and the dismount when its vitality runs
// low, after which it fights on foot. Climbing back onto a mount replays
// the entrance.
// (the animations first: the frame's names would shadow the chains' ends)
#include "titles/birch/enemies/enemy_anims.h"
#include "titles/birch/enemies/mounted_frame.h"
#include "titles/birch/enemies/type14.h"

#include "shell/system/debug_print.h"
#include "titles/birch/board/board_memory.h"
#include "titles/birch/data/char_sprites.h"
#include "titles/birch/data/general_sprites.h"
#include "titles/birch/enemies/type5.h"
#include "titles/birch/objects/stages.h"
#include "titles/birch/players/character.h"
#include "titles/birch/players/mount.h"

// Runs the general in the saddle, one pass for each call of birch_rider14_update, which checks the
// link to the mount and then dispatches on the routine byte. The main routine settles a change of
// vitality first, then hands over to Flinch or to the mounted frame, which works through the
// callbacks in kRider14. An action writes the state, the follow-up and step 0 and starts an
// animation chain; the state moves the step on as chains end and leaves through FollowUp. The cpu
// registers are shared by all of it: a0 holds the rider, a6 the target, and an allocator answers
// in d0 and a1.
uint16_t birch_rider14_props[2];

namespace birch::en::t14 {

namespace {

using namespace birch::obj;
using namespace birch::en::ride;
namespace sp = birch::sprites;

// The scroll X at which the rider shows itself, and at which it rears.
constexpr uint32_t kShowAt = 1534, kRearAt = 1662;
// The vitality below which it leaves the saddle.
constexpr uint32_t kDismountBelow = 240;

// Parry columns by the vitality after the hit (above 400, 301-400, 300 or
// less) and the variant: -1 parries.
using ParryRows = std::array<std::array<Row16, 2>, 3>;
// Each pair is a number of columns and the value they hold, so 255 in 6 of 16 columns is a chance
// of 6 in 16. Variant 0 parries in the lowest band alone, with 3 in 16; variant 1 goes from 4 to 6
// to 8 in 16 as the vitality falls.
constexpr ParryRows kParry = {{{Runs<16>({{16, 0}}), Runs<16>({{12, 0}, {4, 255}})},
                               {Runs<16>({{16, 0}}), Runs<16>({{10, 0}, {6, 255}})},
                               {Runs<16>({{13, 0}, {3, 255}}), Runs<16>({{8, 0}, {8, 255}})}}};
// Codes for OffLine: 2 waits, 4 goes by kC16 and 0 goes by kA4, with chances of 4, 9 and 19 in 32.
constexpr std::array<Row32, 2> kOffLine = {Runs<32>({{4, 2}, {9, 4}, {19, 0}}), Runs<32>({{4, 2}, {9, 4}, {19, 0}})};
constexpr std::array<Row32, 2> kFar = {Runs<32>({{4, 2}, {28, 0}}), Runs<32>({{4, 2}, {28, 0}})};
// Codes for Near. The counts of a row must add up to 32, as the column comes from Rand() & 31. The
// wait, code 6, has the largest share in both rows, with 16 and 14 columns.
constexpr std::array<Row32, 2> kNear = {Runs<32>({{6, 0}, {2, 2}, {4, 4}, {16, 6}, {4, 8}}),
                                        Runs<32>({{5, 0}, {3, 2}, {5, 4}, {14, 6}, {5, 8}})};
// Codes for Middle, where 0 is mount attack A and 2 is attack B: variant 0 picks one of the two in
// 15 of 32 columns, variant 1 in 20.
constexpr std::array<Row32, 2> kMiddle = {Runs<32>({{9, 0}, {6, 2}, {14, 4}, {3, 6}}),
                                          Runs<32>({{12, 0}, {8, 2}, {8, 4}, {4, 6}})};
struct PropSpot {
  int16_t dx, dz;
};
// The first prop (n = 1), then the second (n = 0).
constexpr PropSpot kPropSpots[2] = {{-40, 8}, {-24, -8}};

constexpr Approach kA4{8, 4, kApproachDx, false}, kC16{9, 16, kApproachDx2, false};
constexpr Approach kC12{9, 12, kApproachDx, false}, kT6{8, 6, kApproachDx, true};

// ---- Animations (placeholder chains of ours, seated in the saddle) ----------------------------

enum RiderAnim14 : uint32_t { kStrike = kOwnRoles, kRiderBlow, kBigStrike, kRear, kDismount, kRiderAnimCount };

// The chains are built once, on the first call, and the area is static so that the addresses
// handed out stay valid while objects play them. A role without a chain here, or one past the last
// role, gives 0.
uint32_t RiderChain(uint32_t, uint32_t role) {
  static uint8_t area[1536];
  static const std::array<uint32_t, kRiderAnimCount> chains = [] {
    std::array<uint32_t, kRiderAnimCount> c{};
    ChainWriter w(area, sizeof area, EnemyFigureAttribute(sp::kGeneralRiderPalette), sp::kPartListRider);
    auto P = [](uint32_t pose) { return sp::GeneralRiderTile(pose); };
    constexpr auto kHeld = ChainEnd::kHold, kLooped = ChainEnd::kLoop;
    c[kStand] = w.Chain({{P(sp::kRideSit), 60, 0, 23, 41}}, kLooped, kMark38);
    c[kForward] = w.Chain({{P(sp::kRideSit), 8, 0, 24, 42}, {P(sp::kRideLean), 8, 0, 25, 42}}, kLooped, kMark38);
    c[kBackward] = w.Chain({{P(sp::kRideSit), 10, 0, 26, 43}, {P(sp::kRideBack), 10, 0, 27, 43}}, kLooped, kMark38);
    c[kTurn] = w.Chain({{P(sp::kRideTurn), 6, 0, 29, 44}, {P(sp::kRideSit), 6, 0, 29, 44}}, kHeld, kMark38);
    // Mount attack A (the mount's kick), the strike that follows it, and
    // the pose-38 chain of mount attack B, the counter, the entrance and
    // the end of the dismount; the rider's own blow.
    c[kMountAttack] = w.Chain({{P(sp::kRideBrace), 20, 0, 38, 39}}, kHeld, kMark38);
    c[kStrike] = w.Chain({{P(sp::kRideSwing), 8, 0, 40, 16}, {P(sp::kRideChop), 12, 1, 40, 16, true},
                          {P(sp::kRideSit), 8, 0, 40, 16}},
                         kHeld, kMark38);
    // One chain serves both roles, so a change to the strike's frames changes the second phase as
    // well.
    c[kSecondPhase] = c[kStrike];
    c[kBigStrike] = w.Chain({{P(sp::kRideBrace), 10, 0, 39, 38}, {P(sp::kRideThrust), 12, 1, 39, 38, true},
                             {P(sp::kRideBrace), 10, 0, 39, 38}},
                            kHeld, kMark38);
    c[kRiderBlow] = w.Chain({{P(sp::kRideLean), 8, 0, 35, 0}, {P(sp::kRideThrust), 10, 0, 36, 0, true},
                             {P(sp::kRideSit), 8, 0, 35, 0}},
                            kHeld, kMark38);
    c[kRear] = w.Chain({{P(sp::kRideRear), 10, 0, 41, 40}, {P(sp::kRideCharge), 24, 0, 41, 40}}, kHeld, kMark38);
    // This chain loops because DismountState ends it by its own timer, not by the end of the
    // chain. Its last value, kGuardPose, is the one Main looks for in kAttackId to let a hit cost
    // nothing.
    c[kDismount] = w.Chain({{P(sp::kRideBrace), 30, 0, 43, kGuardPose}}, kLooped, kMark38);
    const uint32_t hurt[5] = {sp::kRideHurtA, sp::kRideHurtB, sp::kRideHurtC, sp::kRideHurtD, sp::kRideHurtE};
    // A single short frame, held: the 12 passes of kFlinchTime in Flinch decide how long it shows.
    for (uint32_t k = 0; k < 5; ++k) c[kHurt0 + k] = w.Chain({{P(hurt[k]), 1, 0, 0, 50}}, kHeld, kMark38);
    return c;
  }();
  return role < kRiderAnimCount ? chains[role] : 0;
}

// The numbers match the fourth value of the frames in RiderChain, and the result is one of the
// five hurt poses, 0 to 4. A hit during the mount attack's brace (38) gives pose 1, one during the
// sitting stand (23) pose 3. A new frame number without a case here falls back to pose 0.
uint32_t Hurt14(uint32_t index) {
  if (index == 38) return 1;
  if ((index >= 24 && index <= 27) || index == 39) return 2;
  if (index == 23 || index == 35 || index == 36 || index == 40) return 3;
  if (index == 29 || index == 41 || index == 43) return 4;
  return 0;
}

// Declared ahead because the short wrappers below pass the table on, while its initialiser names
// functions that are defined after them.
extern const MountedType kRider14;

// Counts and prints the bad value but changes nothing in the object, so the caller must still
// choose a way to go on.
void Refused(uint32_t o, const char* what, uint32_t value) {
  ++birch_enemy_diag.bad_dispatch;
  DebugPrint("BIRCH: enemy type 14 at %04X: riding %s %u outside its table\n", BirchHandleOf(o), what, value);
}

void Go14(uint32_t o, const Approach& a) { Go(kRider14, o, a); }
void Draw14(uint32_t o) { DrawStep(kRider14, o); }
void Tick14(uint32_t o) { TickStep(kRider14, o); }
// Draws at once, so the first frame of the new chain shows in the pass that starts it. A state
// therefore either starts a chain or ticks the old one in a pass, not both.
void Start14(uint32_t o, uint32_t role) {
  Start(kRider14, o, role);
  Draw14(o);
}
bool FinalFrame(uint32_t o) { return LastFrame38(o); }
// True when the frame marked 1 runs out, which is the moment a strike releases its objects.
bool StrikeFrameEnds(uint32_t o) { return rd8(o + kFrameB38) == 1 && FrameEnds(o); }
void Gait(uint32_t o, uint32_t gait, uint32_t phase) {
  wr8(o + kGait, gait);
  wr8(o + kPhase, phase);
}
// The step has to go back to 0 with the state, or the new state would begin in the middle of its
// sequence.
void Enter(uint32_t o, uint32_t state, uint32_t follow_up) {
  wr8(o + kSub, state);
  wr8(o + kFollowUp, follow_up);
  wr8(o + kStep4, 0);
}

// ---- Spawns --------------------------------------------------------------------------------------

bool Take(void (*alloc)()) {
  // The allocators report success as 0 in d0. The new object is then in a1, which callers copy
  // before anything else can change the register.
  alloc();
  return cpu.d0 == 0;
}
// Copies the whole-pixel words of X and Z but not the height, so the object's Y is not set from
// the rider's here.
void AtRider(uint32_t r, uint32_t o, uint32_t status, uint32_t type) {
  wr8(r + kStatus, status);
  wr8(r + kType, type);
  wr8(r + kFacing, rd8(o + kFacing));
  wr16(r + kXi, rd16(o + kXi));
  wr16(r + kZi, rd16(o + kZi));
}

void SpawnProps(uint32_t o) {
  birch_rider14_props[0] = birch_rider14_props[1] = 0;
  // Spawning stops at the first failure, and the slots were cleared beforehand, so a slot that got
  // no prop reads 0 and not an old handle. The prop made first, n = 1, goes to slot 0.
  for (uint32_t n : {1u, 0u}) {
    const uint32_t handle = SpawnProp(o, n + 1, kPropSpots[n].dx, kPropSpots[n].dz);
    if (handle == 0) break;
    birch_rider14_props[n == 1 ? 0 : 1] = uint16_t(handle);
  }
}

void Debris(uint32_t o) {
  // Eight pieces numbered 7 down to 0 with timers of 8n + 1, so piece 7 gets 57 and piece 0 gets
  // 1. If the pool runs dry, the low numbers are the ones missing.
  for (uint32_t n = 8; n-- > 0;) {
    if (!Take(birch_obj_alloc_b)) break;
    const uint32_t r = cpu.a1;
    AtRider(r, o, 1, 2);
    wr8(r + kSubvariant, n);
    wr8(r + kTimer, 8 * n + 1);
  }
  cpu.a0 = o;
}

void Projectile(uint32_t o) {
  if (Take(birch_obj_alloc_b)) {
    const uint32_t r = cpu.a1;
    AtRider(r, o, 1, 10);
    wr8(r + kVariant, 1);
    wr8(r + kSubvariant, 1);
  }
  cpu.a0 = o;
}

// Up to eight numbered objects, then one more for each player in play, which names that player in
// kTarget. Once an allocation fails, room stays false and the second part is skipped too, leaving
// a partial burst.
void CounterBurst(uint32_t o) {
  bool room = true;
  for (uint32_t n = 8; n-- > 0 && room;) {
    room = Take(birch_obj_alloc_b);
    if (!room) break;
    const uint32_t r = cpu.a1;
    AtRider(r, o, 3, 18);
    wr8(r + kVariant, n);
    wr8(r + kSubvariant, 0);
    wr16(r + kRoutine, 0);
    wr16(r + kWork4, 0);
  }
  for (uint32_t i = 0; i < 3 && room; ++i) {
    const uint32_t p = A5() + kPlayers + i * kPlayerBytes;
    if (!InPlay(p)) continue;
    room = Take(birch_obj_alloc_b);
    if (!room) break;
    const uint32_t r = cpu.a1;
    AtRider(r, o, 3, 18);
    wr8(r + kSubvariant, 1);
    wr16(r + kTarget, BirchHandleOf(p));
  }
  cpu.a0 = o;
}

void DismountBurst(uint32_t o) {
  for (uint32_t n = 14; n-- > 0;) {
    if (!Take(birch_obj_alloc_c)) break;
    const uint32_t r = cpu.a1;
    AtRider(r, o, 3, 28);
    wr8(r + kVariant, n);
  }
  cpu.a0 = o;
}

// ---- Actions -------------------------------------------------------------------------------------

void RiderAttack(uint32_t o, uint32_t follow_up) {
  Enter(o, 14, follow_up);
  Sound(66);
  wr8(o + kGait, 0);
  Start14(o, kRiderBlow);
}

// Reads the target from a6, so a6 must be current on entry. When the rider faces away it
// approaches instead, and the follow-up asked for is dropped.
void AttackOrApproach(uint32_t o, uint32_t follow_up) {
  if (FacesAway(o, cpu.a6)) return Go14(o, kC12);
  RiderAttack(o, follow_up);
}

void MountAttackA(uint32_t o) {
  Enter(o, 8, 2);
  Gait(o, 4, 0);
  Start14(o, kMountAttack);
}

void MountAttackB(uint32_t o) {
  Enter(o, 10, 2);
  Gait(o, 4, 1);
  Start14(o, kBigStrike);
}

// Uses attack B's animation but a status of 3, which CounterState has to put back to 1 when it
// finishes.
void Counter(uint32_t o) {
  Enter(o, 12, 2);
  wr8(o + kStatus, 3);
  wr8(o + kHold, 0);
  Gait(o, 4, 1);
  Start14(o, kBigStrike);
}

// Starts at step 2, as DismountState has no step 0. The hit fields are cleared so that a reaction
// under way does not carry over into the 240 passes of the guard pose.
void Dismount(uint32_t o) {
  wr8(o + kSub, 18);
  wr8(o + kStep4, 2);
  wr16(o + kTimer, 240);
  for (uint32_t f : {uint32_t(kHitMark), uint32_t(kReaction), uint32_t(kStep5), uint32_t(kInReaction)})
    wr8(o + f, 0);
  wr8(o + kGait, 0);
  Start14(o, kDismount);
}

void FollowUp(uint32_t o);

void Edge14(uint32_t o) {
  wr8(o + kWork93, 0);
  Edge(kRider14, o);
}

// Code 14 strikes with the rider, passing on 2 so that the strike does not follow itself, and 16
// goes to the edge routine. Other even codes up to 18 are left in the field for Resume; an odd or
// larger code is reported and replaced by 2 first.
void FollowUp(uint32_t o) {
  const uint32_t code = rd8(o + kFollowUp);
  if (code == 14) return AttackOrApproach(o, 2);
  if (code == 16) return Edge14(o);
  if (code > 18 || (code & 1) != 0) {
    Refused(o, "follow-up", code);
    wr8(o + kFollowUp, 2);
  }
  Resume(kRider14, o);
}

// ---- Choices --------------------------------------------------------------------------------------

uint8_t Roll(const std::array<Row32, 2>& rows, uint32_t o) { return rows[rd8(o + kVariant) & 1][Rand() & 31]; }

void OffLine(uint32_t o) {
  // A player on the line within 120 px is attacked without a roll; the table decides for the
  // others.
  if (OnLineWithin(o, 120)) return AttackOrApproach(o, 2);
  switch (Roll(kOffLine, o)) {
    case 2: return Wait(kRider14, o, 40);
    case 4: return Go14(o, kC16);
    default: return Go14(o, kA4);
  }
}

void Far(uint32_t o) {
  if (OnLineWithin(o, 120)) return AttackOrApproach(o, 2);
  if (CountDown(o, kReactClock)) {
    wr8(o + kReactClock, 180);
    Call(o, birch_obj_random_reaction);
    // The answer in d0 is saved before Target runs, since the calls share the registers. Target is
    // called again so that FollowUp and the choice below work with the current target.
    const bool reacted = cpu.d0 != 0;
    Target(o);
    if (reacted) return FollowUp(o);
  }
  if (Roll(kFar, o) == 2) return Wait(kRider14, o, 60);
  Go14(o, kT6);
}

void Near(uint32_t o) {
  switch (Roll(kNear, o)) {
    case 0: return AttackOrApproach(o, 2);
    case 2: return MountAttackA(o);
    // The rider's blow with follow-up 10: when it ends, RiderAttackState goes straight on to mount
    // attack A.
    case 4: return AttackOrApproach(o, 10);
    case 6: return Wait(kRider14, o, 15);
    default: return Go14(o, kC12);
  }
}

void Middle(uint32_t o) {
  switch (Roll(kMiddle, o)) {
    case 0: return MountAttackA(o);
    case 2: return MountAttackB(o);
    case 4: return Wait(kRider14, o, 15);
    default: return Go14(o, kC12);
  }
}

// Between decisions: the rider's strike at a player on the line beyond
// 128 px, once its cooldown has run out.
bool StrikeBeyond(uint32_t o) {
  // The pass that counts the cooldown to 0 still answers false. After a strike sets it to 60, 60
  // calls count it down and the 61st is the first that can strike again.
  if (rd8(o + kCooldown) != 0) {
    wr8(o + kCooldown, rd8(o + kCooldown) - 1);
    return false;
  }
  if (FacesAway(o, cpu.a6) || !OnLineBeyond(o, 128)) return false;
  wr8(o + kCooldown, 60);
  RiderAttack(o, 2);
  return true;
}

// ---- States ---------------------------------------------------------------------------------------

void Shake14() { birch_mount_shake(); }

// Steps 0 to 8 in twos: wait for the scroll, pose, rear up, strike the props, then shake until the
// last frame ends. Before the scroll reaches 1534 it returns without drawing, so the rider stays
// unseen.
void Entrance(uint32_t o) {
  const uint32_t scroll = rd16(A5() + kCameraX);
  switch (rd8(o + kStep4)) {
    case 0:
      if (scroll < kShowAt) return;
      wr8(o + kStep4, 2);
      return SpawnProps(o);
    case 2:
      if (scroll < kRearAt) return Draw14(o);
      wr8(o + kStep4, 4);
      TargetNearest(o);
      Gait(o, 4, 1);
      return Start14(o, kBigStrike);
    case 4:
      if (!EndOnB38(o)) return Tick14(o);
      wr8(o + kStep4, 6);
      wr8(o + kPhase, 2);
      return Start14(o, kRear);
    case 6:
      // The step moves on in the same pass, so the burst, the sound and the blow to the props
      // happen once although the frame lasts longer.
      if (FinalFrame(o)) {
        wr8(o + kStep4, 8);
        Sound(90);
        Call(o, birch_spawn_type24_burst);
        StrikeProps(o, birch_rider14_props, 2);
      }
      return Tick14(o);
    case 8:
      if (!FrameEnds(o)) {
        Shake14();
        return Tick14(o);
      }
      // Set-up left the status at 3; from here it is 1, and the fight begins with whatever
      // follow-up the fields hold.
      wr8(o + kStatus, 1);
      return FollowUp(o);
    default:
      Refused(o, "entrance step", rd8(o + kStep4));
      return FollowUp(o);
  }
}

void WaitState(uint32_t o) {
  if (CountDown(o, kTimer)) return FollowUp(o);
  Draw14(o);
}

// Mount attacks A and B: the pose's chain, then the strike with the
// debris or the projectile at its strike frame.
void MountStrike(uint32_t o, bool b) {
  // Step 0 plays the pose started by MountAttackA or MountAttackB, and its end starts the strike
  // that both share.
  if (rd8(o + kStep4) == 0) {
    if (!EndOnB38(o)) return Tick14(o);
    wr8(o + kStep4, 2);
    wr8(o + kPhase, 3);
    if (b) Sound(40);
    return Start14(o, kStrike);
  }
  if (Frozen(kRider14, o)) return;
  // This test comes before the one for the chain's end, which leaves the state, so the spawn is
  // not lost if both fall in one pass.
  if (StrikeFrameEnds(o)) b ? Projectile(o) : Debris(o);
  if (EndOnB38(o)) return FollowUp(o);
  Tick14(o);
}

void CounterState(uint32_t o) {
  // The second part, the rear after the burst. It ends by giving back status 1, which Counter had
  // set to 3.
  if (rd8(o + kStep4) != 0) {
    if (!EndOnB38(o)) return Tick14(o);
    wr8(o + kStatus, 1);
    return FollowUp(o);
  }
  if (StrikeFrameEnds(o)) CounterBurst(o);
  if (EndOnB38(o)) {
    wr8(o + kStep4, 2);
    wr8(o + kPhase, 2);
    Sound(40);
    return Start14(o, kRear);
  }
  // The counter flashes: palette 23 and palette 0 on alternate frames.
  Call(o, birch_anim_tick);
  // The frame is ticked and drawn here, not through Tick14, so that the palette can be written in
  // between. The upper three bits of the attribute are kept: 0xA5 becomes 0xB7 on an even pass and
  // 0xA0 on an odd one.
  const uint32_t p = (rd8(A5() + kPassCounter) & 1) == 0 ? 23 : 0;
  wr8(o + kAttribute, (rd8(o + kAttribute) & 0xE0) | p);
  Draw(o);
  Collide(o);
}

void RiderAttackState(uint32_t o) {
  if (Frozen(kRider14, o)) return;
  if (!EndOnB38(o)) return Tick14(o);
  // The projectile leaves at the end of the chain, and each way out below changes the state, so
  // one blow gives at most one projectile.
  Projectile(o);
  if (rd8(o + kFollowUp) == 10) return MountAttackA(o);
  FollowUp(o);
}

void DismountState(uint32_t o) {
  if (rd8(o + kStep4) == 2) {
    // The guard pose loops, and each end of its frame clears the hit mark.
    if (FrameEnds(o)) wr8(o + kHitMark, 0);
    const uint32_t left = (rd16(o + kTimer) - 1) & 0xFFFF;
    wr16(o + kTimer, left);
    if (left == 0) {
      wr8(o + kStep4, 4);
      wr8(o + kStatus, 3);
      wr8(o + kHold, 0);
      Gait(o, 4, 1);
      return Start14(o, kBigStrike);
    }
    // With 240 passes to begin with, the burst comes on the 180th, 60 before the pose gives way to
    // the strike animation.
    if (left == 60) DismountBurst(o);
    return Tick14(o);
  }
  if (!EndOnB38(o)) return Tick14(o);
  // The mount is looked up before the rider's own handle is cleared below. Both ends of the link
  // are undone, so neither goes on naming the other; a result of 0 means there is no mount to
  // free.
  const uint32_t m = Enemy5Mount(o);
  if (m != 0) {
    wr16(m + kLink, 0);
    wr8(m + kVariant, 0);
  }
  wr16(o + kMount, 0);
  wr8(o + kRiding, 0);
  // Lifts the general by 48 px so that the jump off starts from the saddle and not from the
  // ground.
  wr16(o + kYi, rd16(o + kYi) + 48);
  Sound(40);
  Call(o, birch_t14_reset_foot);
  Call(o, birch_t14_set_offsets);
  // Comes last, because it writes the state, motion and animation of the jump, which the reset
  // before it could otherwise overwrite.
  Call(o, birch_t14_jump_off);
}

bool States(uint32_t o) {
  switch (rd8(o + kSub)) {
    case 0: Entrance(o); return true;
    case 2:
      // False leaves the move state to the mounted frame. At 240 the rider stays and at 239 it
      // dismounts, and as this is tested in state 2 alone, an attack under way is finished first.
      if (rd16(o + kVitality) >= kDismountBelow) return false;
      Dismount(o);
      return true;
    case 4: WaitState(o); return true;
    case 6: TurnState(kRider14, o); return true;
    case 8: MountStrike(o, false); return true;
    case 10: MountStrike(o, true); return true;
    case 12: CounterState(o); return true;
    case 14: RiderAttackState(o); return true;
    case 16: ReturnState(kRider14, o); return true;
    case 18: DismountState(o); return true;
    default:
      Refused(o, "state", rd8(o + kSub));
      FollowUp(o);
      return true;
  }
}

void Nothing(uint32_t) {}

// The callbacks the mounted frame works with. States answers true for unknown state values after
// reporting them, so the handlers for bad states can be empty, and knocked_off is empty because a
// flinch does not unseat this rider.
const MountedType kRider14 = {
    .chain = RiderChain, .mount = Enemy5Mount, .own_palette = false, .retarget = true, .turn_clears_hold = true,
    .limitless_flinch = true, .after_wait = kC12, .far = Far, .off_line = OffLine, .near = Near, .middle = Middle,
    .follow_up = FollowUp, .before_step = StrikeBeyond, .entry_one = Nothing, .bad_entry = Nothing,
    .own_state = nullptr, .bad_state = Nothing, .mount_attack_done = nullptr, .knocked_off = Nothing,
    .bad_reaction = Nothing, .after_reaction = nullptr, .hurt = Hurt14, .close_in = kC12, .edge_follow_up = 16,
    .return_state = 16, .states = States,
};

// ---- Hits and the flinch --------------------------------------------------------------------------

void GuardEffects(uint32_t o) {
  // The shown vitality still has the value from before the hit, so copying it back cancels the
  // damage: 500 shown and 470 left becomes 500 again. This must precede the two calls below, which
  // would otherwise work with the reduced value.
  wr16(o + kVitality, rd16(o + kVitalityShown));
  Call(o, birch_obj_post_hit);
  Call(o, birch_enemy_bar_refresh);
  Spark(o, 7, 16, 36);
  Sound(61);
}

bool Parries(uint32_t o) {
  const uint32_t v = rd16(o + kVitality);
  // The limits belong to the lower band: 400 is band 1 and 300 is band 2. At 350, variant 1
  // parries in 6 of 16 cases.
  const uint32_t band = v > 400 ? 0 : v > 300 ? 1 : 2;
  return kParry[band][rd8(o + kVariant) & 1][Rand() & 15] >= 0x80;
}

// Every reaction is a flinch: the rider keeps its seat and acts on.
void Flinch(uint32_t o) {
  // The first pass saves the current frame, shows the hurt pose and sets the 12-pass timer; later
  // passes count it down. Behaviour still runs in both cases, so the state goes on underneath the
  // pose.
  if (rd8(o + kFlinchStep) == 0) {
    wr8(o + kFlinchStep, 2);
    wr8(o + kFlinchTime, 12);
    wr8(o + kHold, 0);
    wr8(o + kStatus, 3);
    wr32(o + kSavedFrame, rd32(o + kFrame));
    ShowHurt(kRider14, o);
    return Behaviour(kRider14, o);
  }
  if (Frozen(kRider14, o)) return;
  if (CountDown(o, kFlinchTime)) {
    wr8(o + kStatus, 1);
    // Clearing kInReaction sends Main back to plain Behaviour, and clearing kFlinchStep lets the
    // next hit start from the first pass again.
    for (uint32_t f : {uint32_t(kInReaction), uint32_t(kHitMark), uint32_t(kReaction), kFlinchStep}) wr8(o + f, 0);
    cpu.a0 = o;
    cpu.a4 = rd32(o + kSavedFrame);
    wr32(o + kFrame, cpu.a4);
    if (cpu.a4 != 0) birch_anim_set_frame_short();
  }
  Behaviour(kRider14, o);
}

void Defeated(uint32_t o) {
  // The mount is released while the rider still exists in its saddle form, before the scripted
  // defeat takes the object over.
  ReleaseMount(kRider14, o);
  Call(o, birch_t14_defeat);
}

void Main(uint32_t o) {
  BossBannerRequest(o);
  Target(o);
  // A difference between the real and the shown vitality is how a hit is noticed. Both branches
  // make the two equal again, or the same hit would be handled once more on the next pass.
  if (rd16(o + kVitality) != rd16(o + kVitalityShown)) {
    if (rd8(o + kAttackId) == kGuardPose) {
      for (uint32_t f : {uint32_t(kReaction), uint32_t(kStep5), uint32_t(kInReaction)}) wr8(o + f, 0);
      GuardEffects(o);
    } else {
      // Parrying is possible in the move state alone. The roll uses the vitality after the hit, so
      // it must come before GuardEffects restores it.
      if (rd8(o + kSub) == 2 && Parries(o)) {
        GuardEffects(o);
        return Counter(o);
      }
      if (BossThresholdPassed(o, kThreshold, BirchEnemy14Thresholds, 4)) wr8(A5() + kReinforce, 1);
      Call(o, birch_obj_post_hit);
      Call(o, birch_enemy_bar_refresh);
      wr16(o + kVitalityShown, rd16(o + kVitality));
      // Effect 7 leaves out the ordinary spark and sound 59, but sound 45 plays for any hit that
      // gets through.
      if (rd8(o + kEffect) != 7) {
        Spark(o, 0, 16, 36);
        Sound(59);
      }
      Sound(45);
      if (rd16(o + kVitality) == 0) return Defeated(o);
    }
  }
  if (rd8(o + kInReaction) != 0) return Flinch(o);
  Behaviour(kRider14, o);
}

void FieldReset14(uint32_t o) {
  FieldReset(o, BirchRider14HitRow, BirchRider14StunRow);
  wr8(o + kWork185, 0);
  wr8(o + kCooldown, 0);
}

void SetUp(uint32_t o) {
  const uint32_t a5 = A5();
  wr8(o + kRoutine, 2);
  wr8(o + kStatus, 3);
  const uint32_t row = BirchImageAddr(kPalette) + 32 * sp::kGeneralRiderPalette;
  // Loads the 16 colours of the rider's palette row and keeps the top four bits of each entry as
  // they were.
  for (uint32_t i = 0; i < 16; ++i)
    wr16(row + 2 * i, (rd16(row + 2 * i) & 0xF000) | sp::kGeneralRiderColours[i]);
  Sound(18);
  wr8(o + kPoolId, 6);
  wr8(o + kRiding, 0);
  // The reset precedes the field writes below, so it cannot wipe them.
  FieldReset14(o);
  wr16(o + kTimer, 300);
  wr8(o + kLevel, 1);
  wr8(o + kLevelLimit, 3);
  wr16(o + kLevelPeriod, rd16(a5 + kAggressionPeriod));
  wr16(o + kLevelCount, rd16(a5 + kAggressionPeriod));
  wr32(o + kLimitRow, Addr(BirchEnemy14LimitRows[1]));
  wr16(o + kVitalityMax, 640);
  wr32(o + kThreshold, Addr(BirchEnemy14Thresholds));
  wr16(o + kVitality, 640);
  // Equal to the real vitality from the start; otherwise Main would take the difference for a hit
  // on its first pass.
  wr16(o + kVitalityShown, 640);
  Call(o, birch_spawn_type49_pair);
  Call(o, birch_enemy_bar_show);
  Call(o, birch_spawn_aux_attached);
  TargetNearest(o);
  wr8(o + kGait, 0);
  Start14(o, kStand);
}

void Free(uint32_t o) { FreeRider(kRider14, o); }

}  // namespace

}  // namespace birch::en::t14

using namespace birch;
using namespace birch::en;
using namespace birch::en::t14;
using namespace birch::en::ride;
using namespace birch::obj;

void birch_rider14_update() {
  const uint32_t o = cpu.a0;
  if (LeftTheField(kRider14, o)) return;
  const uint32_t routine = rd8(o + kRoutine);
  // Checked before the dispatch, so the states do not run without a mount. Set-up and release are
  // left out, as are passes where the riding flag is not 1.
  if (routine != 0 && routine != 6 && rd8(o + kRiding) == 1 && Enemy5Mount(o) == 0) {
    // The mount it names is gone or carries another: on foot, as after a
    // dismount, with no mount to free.
    ++birch_enemy_diag.bad_links;
    wr16(o + kMount, 0);
    wr8(o + kRiding, 0);
    wr16(o + kYi, rd16(o + kYi) + 48);
    Call(o, birch_t14_reset_foot);
    Call(o, birch_t14_set_offsets);
    Call(o, birch_t14_jump_off);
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
      // An unknown routine value ends the object instead of leaving it stuck.
      Free(o);
  }
  cpu.a0 = o;
}

void birch_rider14_start() {
  const uint32_t o = cpu.a0;
  // Climbing onto a mount comes here and not to SetUp, so the palette, the bar and the vitality of
  // 640 are not written again by this path. The first entrance step runs in the same pass.
  FieldReset14(o);
  Target(o);
  Entrance(o);
  cpu.a0 = o;
}
