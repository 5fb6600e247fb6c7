// Enemy type 14, the general, on foot: its set-up behind the scroll, the
// main pass with the guard against frontal blows, the hit reactions
// (flinch, knock-back, launch), the reinforcement calls and the scripted
// defeat that ends the round. Its moves and attacks are in
// type14_moves.cpp, its saddle in type14_mounted.cpp.
#include "titles/birch/enemies/enemy_anims.h"
// (after the animations: the frame's names would shadow the chains' ends)
#include "titles/birch/enemies/mounted_frame.h"
#include "titles/birch/enemies/type14.h"

#include "titles/birch/data/general_sprites.h"
#include "titles/birch/enemies/type5.h"
#include "titles/birch/objects/stages.h"
#include "titles/birch/players/mount.h"

// Init zeroes this before it chooses between the foot and the mounted set-up, so both begin with
// it clear.
uint8_t birch_t14_jumping_off;

namespace birch::en::t14 {

using namespace birch::obj;

// ---- Tables ---------------------------------------------------------------------------------

const uint16_t BirchEnemy14Thresholds[4] = {360, 240, 120, 0};
// KnockBack picks one entry with Rand() & 7, so the table must keep eight entries. Repeats act as
// weights: 3.0 fills three of the eight places.
const int32_t BirchEnemy14KnockSpeeds[8] = {Fx(2.5), Fx(3.0), Fx(3.0), Fx(3.0), Fx(3.5), Fx(4.0), Fx(5.0), Fx(6.0)};
const int32_t BirchEnemy14JumpSpeeds[8] = {Fx(1.5), Fx(2.0), Fx(2.5), Fx(3.0), Fx(4.0), Fx(4.5), Fx(5.5), Fx(6.0)};

namespace {
constexpr Row16 kZero{};
constexpr Row16 R(std::initializer_list<uint8_t> v) {
  Row16 r{};
  size_t i = 0;
  for (uint8_t b : v) r[i++] = b;
  return r;
}
}  // namespace

// Rows A0, A1, B0, B1, C0, C1.
const Banded BirchEnemy14GuardTable = {kZero, R({0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 1, 0, 255, 0}), kZero,
                                       R({0, 0, 0, 0, 1, 0, 1, 0, 1, 0, 1, 0, 255, 0, 255, 0}), kZero,
                                       R({0, 0, 0, 0, 1, 0, 1, 0, 1, 0, 1, 0, 255, 0, 255, 0})};
// Read by birch_enemy14_launch: 0 keeps the full launch, anything else softens it to a knock-back.
// Row A1 softens on 6 of its 16 entries, B1 and C1 on 8, and A0 and B0 on none.
const Banded BirchEnemy14LaunchTable = {kZero, R({0, 0, 0, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0}), kZero,
                                        R({1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0}),
                                        R({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0}),
                                        R({1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0})};
// Read by Recover: a nonzero entry answers a landed knock-back with FanShot(o, 22) before the
// target's distance is looked at. The even rows are all zero, so an even variant never takes that
// branch.
const Banded BirchEnemy14RecoverTable = {kZero, R({0, 0, 0, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0}), kZero,
                                         R({1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0}), kZero,
                                         R({1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0})};
// Recover's answer to a close target whose attack code is 14: 2 stands, 4 jumps back, 0 fires the
// fan. A new value here also needs its own case in that switch, or it falls to the default.
const Banded BirchEnemy14CounterTable = {kZero, R({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0, 4, 0}), kZero,
                                         R({0, 0, 0, 0, 2, 0, 2, 0, 2, 0, 2, 0, 4, 0, 4, 0}), kZero,
                                         R({0, 0, 0, 0, 2, 0, 2, 0, 2, 0, 4, 0, 4, 0, 4, 0})};
const Banded BirchEnemy14SpecialTable = {R({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 2, 0}),
                                         R({2, 0, 2, 0, 4, 0, 4, 0, 4, 0, 6, 0, 6, 0, 6, 0}),
                                         R({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 2, 0}),
                                         R({2, 0, 2, 0, 4, 0, 4, 0, 4, 0, 6, 0, 6, 0, 6, 0}),
                                         R({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 2, 0, 4, 0}),
                                         R({4, 0, 4, 0, 4, 0, 4, 0, 6, 0, 6, 0, 6, 0, 6, 0})};

// SpawnParade uses an entry's index as the new object's variant too, so reordering the entries
// changes which variant stands where.
const std::array<EndingSpot, 8> BirchEnemy14EndingSpots = {{{97, 1, 0},
                                                            {97, 9, 0x20},
                                                            {97, 33, 0},
                                                            {97, 41, 0x20},
                                                            {72, 65, 0},
                                                            {72, 73, 0x20},
                                                            {48, 97, 0},
                                                            {48, 105, 0x20}}};

namespace {
// A row of the shared tables by attack code: 0, 8, 16, 17 and 18.
constexpr std::array<uint8_t, 32> Row(uint8_t a, uint8_t b, uint8_t c, uint8_t d, uint8_t e) {
  // Codes not named here stay 0. Row(14, 22, 18, 30, 24) gives 14 at code 0, 22 at 8, 18 at 16, 30
  // at 17 and 24 at 18.
  std::array<uint8_t, 32> r{};
  r[0] = a;
  r[8] = b;
  r[16] = c;
  r[17] = d;
  r[18] = e;
  return r;
}
constexpr auto kHits = Row(14, 22, 18, 30, 24);
constexpr auto kStuns = Row(4, 5, 11, 9, 8);
}  // namespace

// Row 36 (and limits row 32) carry the same values as the rows the
// general links: nothing of ours reads them, but a variant-indexed link
// still finds the general's strength there.
const uint8_t BirchEnemy14HitRows[2][32] = {
    {kHits[0], 0, 0, 0, 0, 0, 0, 0, kHits[8], 0, 0, 0, 0, 0, 0, 0, kHits[16], kHits[17], kHits[18]},
    {kHits[0], 0, 0, 0, 0, 0, 0, 0, kHits[8], 0, 0, 0, 0, 0, 0, 0, kHits[16], kHits[17], kHits[18]}};
// Same layout by attack code as the hit rows. Init and birch_t14_reset_foot both link row [1], so
// a change in strength must be made there, and in row [0] to keep the two alike.
const uint8_t BirchEnemy14StunRows[2][32] = {
    {kStuns[0], 0, 0, 0, 0, 0, 0, 0, kStuns[8], 0, 0, 0, 0, 0, 0, 0, kStuns[16], kStuns[17], kStuns[18]},
    {kStuns[0], 0, 0, 0, 0, 0, 0, 0, kStuns[8], 0, 0, 0, 0, 0, 0, 0, kStuns[16], kStuns[17], kStuns[18]}};
const uint8_t BirchEnemy14LimitRows[2][3] = {{99, 85, 81}, {99, 85, 81}};
// The mounted rows fill only codes 0 and 16; every other code reads 0.
const uint8_t BirchRider14HitRow[32] = {16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 30};
const uint8_t BirchRider14StunRow[32] = {4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 8};

// 121 and more is band 0, 81 to 120 band 1, 80 and less band 2, so the starting 640 is band 0. The
// value is taken as unsigned 16 bits: one that had wrapped below zero would land in band 0, not 2.
uint32_t Band14(uint32_t vitality) {
  const uint32_t v = vitality & 0xFFFF;
  return v >= 121 ? 0 : v >= 81 ? 1 : 2;
}

// The low variant bit picks the odd or even row of a band: vitality 100 with an odd variant gives
// 2 * 1 + 1 = 3, row B1. Each call draws a new random number, so callers that test a result twice
// must keep it in a variable.
uint8_t BandPick(uint32_t o, const Banded& table) {
  const uint32_t row = 2 * Band14(rd16(o + kVitality)) + (rd8(o + kVariant) & 1);
  return table[row][Rand() & 15];
}

// ---- Animations (placeholder chains of ours) ------------------------------------------------

namespace {

namespace sp = birch::sprites;
constexpr uint16_t P(uint32_t pose) { return sp::GeneralTile(pose); }
// Cue bytes of +38: 1 the take-off and release frames, 2 the spring frame.
constexpr uint8_t kFlag = 1, kSpringCue = 2;

}  // namespace

// The chains are built once, on the first call, into a static buffer that lives as long as the
// program, so the returned addresses stay valid. All chains share its 2048 bytes; check the room
// when adding frames.
uint32_t FootChain(uint32_t anim) {
  static uint8_t area[2048];
  static const std::array<uint32_t, kAnimCount> chains = [] {
    std::array<uint32_t, kAnimCount> c{};
    ChainWriter w(area, sizeof area, EnemyFigureAttribute(sp::kGeneralPalette), kEnemyFigurePartList);
    constexpr auto kHeld = ChainEnd::kHold, kLooped = ChainEnd::kLoop;
    c[kWalk] = w.Chain({{P(sp::kFoeWalkA), 8, 0, 0, kWalkCode}, {P(sp::kFoeWalkB), 8, 0, 0, kWalkCode}}, kLooped,
                       kMark38);
    c[kStanding] = w.Chain({{P(sp::kFoeStand), 20, 0, 0, 1}, {P(sp::kFoeStandB), 20, 0, 0, 1}}, kLooped, kMark38);
    c[kEntrance] = w.Chain({{P(sp::kFoeTaunt), 14, kFlag, 0, 2}, {P(sp::kFoeCheer), 18, 0, 0, 2},
                            {P(sp::kFoeStand), 10, 0, 0, 2}},
                           kHeld, kMark38);
    // Wind-up and strike carry kSwingCode, which Guardable refuses, so the general cannot guard
    // during those 18 counts. The closing stand has code 3 and opens the guard again.
    c[kAttackA] = w.Chain({{P(sp::kFoeWindUp), 8, 0, 0, kSwingCode}, {P(sp::kFoeStrike), 10, kFlag, 0, kSwingCode, true},
                           {P(sp::kFoeStand), 8, 0, 0, 3}},
                          kHeld, kMark38);
    // A flagged or spring frame is never a chain's last: the last frame's
    // mark would hide its cue.
    c[kAttackB] = w.Chain({{P(sp::kFoeWindUp), 8, 0, 0, 4}, {P(sp::kFoeThrust), 12, kFlag, 0, 0, true},
                           {P(sp::kFoeStandB), 6, 0, 0, 4}},
                          kHeld, kMark38);
    c[kAttackC] = w.Chain({{P(sp::kFoeTaunt), 8, 0, 0, 5}, {P(sp::kFoeStrike), 10, kFlag, 0, 16, true},
                           {P(sp::kFoeStandB), 8, 0, 0, 5}},
                          kHeld, kMark38);
    c[kAttackD] = w.Chain({{P(sp::kFoeThrust), 8, 0, 0, 6}, {P(sp::kFoeStand), 10, 0, 0, 6}}, kHeld, kMark38);
    c[kPushBack] = w.Chain({{P(sp::kFoeThrust), 10, 0, 0, 7, true}, {P(sp::kFoeStandB), 10, 0, 0, 7}}, kHeld,
                           kMark38);
    c[kGuard] = w.Chain({{P(sp::kFoeCrouch), 10, 0, 0, 9}, {P(sp::kFoeStandB), 10, 0, 0, 9}}, kLooped, kMark38);
    // KnockBack stays in its last step until this chain's frame ends, so the 16 counts here set
    // how long the landing lasts.
    c[kLanding] = w.Chain({{P(sp::kFoeCrouch), 16, 0, 0, 10}}, kHeld, kMark38);
    c[kJump] = w.Chain({{P(sp::kFoeCrouch), 6, kFlag, 0, kLeapCode}, {P(sp::kFoeKick), 40, 0, 0, kLeapCode, true}},
                       kHeld, kMark38);
    c[kBackJump] = w.Chain({{P(sp::kFoeCrouch), 6, kFlag, 0, 11}, {P(sp::kFoeBackA), 40, 0, 0, 11}}, kHeld,
                           kMark38);
    // The spin lets blows pass through (frame code 45).
    c[kSpin] = w.Chain({{P(sp::kFoeRun), 4, 0, 0, kProofCode}, {P(sp::kFoeBackB), 4, 0, 0, kProofCode},
                        {P(sp::kFoeRun), 4, 0, 0, kProofCode}, {P(sp::kFoeBackB), 4, 0, 0, kProofCode}},
                       kHeld, kMark38);
    c[kSpring] = w.Chain({{P(sp::kFoeCrouch), 8, 0, 0, 12}, {P(sp::kFoeHeavy), 16, kSpringCue, 0, 12},
                          {P(sp::kFoeKick), 40, 0, 0, kLeapCode}},
                         kHeld, kMark38);
    // Flinch waits for its chain to end, so these lengths are the stun itself: 10 counts for the
    // light one, 18 for the heavy one.
    c[kFlinchA] = w.Chain({{P(sp::kFoeFlinch), 10, 0, 0, 13}}, kHeld, kMark38);
    c[kFlinchB] = w.Chain({{P(sp::kFoeHeavy), 10, 0, 0, 14}, {P(sp::kFoeFlinch), 8, 0, 0, 14}}, kHeld, kMark38);
    // This pose and the two after it are held in flight. JumpStep reporting the landing moves the
    // reaction on, not the end of the chain, so the 60 does not limit the flight.
    c[kKnockBack] = w.Chain({{P(sp::kFoeHeavy), 60, 0, 0, 15}}, kHeld, kMark38);
    c[kLaunch] = w.Chain({{P(sp::kFoeLaunch), 60, 0, 0, 18}}, kHeld, kMark38);
    c[kDown] = w.Chain({{P(sp::kFoeLie), 60, 0, 0, 19}}, kHeld, kMark38);
    return c;
  }();
  // Zero marks an animation number outside the table, and also one inside it that was given no
  // chain above.
  return anim < kAnimCount ? chains[anim] : 0;
}

void Play(uint32_t o, uint32_t anim) { Anim(o, FootChain(anim)); }
// Finish closes a pass that carries on with a running animation; Loaded closes one that has just
// started an animation or is held. Each path through the reactions should end in one of them,
// once.
void Finish(uint32_t o) { BossTick(o); }
void Loaded(uint32_t o) { BossDraw(o); }
void Shake() { birch_mount_shake(); }

// Accepts the target handle only if it resolves to the exact start of one of the three player
// blocks; an address outside them or in the middle of one gives the first player. The handle
// itself is not corrected. The result is also left in cpu.a6, so some callers run this for that
// effect alone.
uint32_t TargetOf(uint32_t o) {
  const uint32_t r = BirchHandleAddr(rd16(o + kTarget));
  const uint32_t first = BirchA5() + kPlayers;
  cpu.a6 = r >= first && r < first + 3 * kPlayerBytes && (r - first) % kPlayerBytes == 0 ? r : first;
  return cpu.a6;
}

namespace {


void Dust(uint32_t o) { Call(o, birch_spawn_type24_burst); }

// ---- Hits ------------------------------------------------------------------------------------

void GuardUndo(uint32_t o) {
  // The shown vitality is the last settled value, so copying it back cancels the damage. It also
  // makes the two equal again, which stops Main from seeing the same hit on the next pass. This
  // must come before the bar is refreshed.
  wr16(o + kVitality, rd16(o + kVitalityShown));
  Call(o, birch_obj_post_hit);
  Call(o, birch_enemy_bar_refresh);
  Spark(o, 7, 8, 28);
  Sound(61);
}

void React(uint32_t o);
void DefeatEntry(uint32_t o);

// Settles a blow that got through: vitality is accepted, the general turns towards the hitter, and
// the reaction's first step runs in the same pass. A killing blow leaves early for DefeatEntry,
// before the reinforcement marks and the retargeting.
void TakeHit(uint32_t o) {
  Call(o, birch_obj_post_hit);
  Call(o, birch_enemy_bar_refresh);
  // Accepting the damage means making the shown value equal to the real one; otherwise Main would
  // treat this blow as new on every pass.
  wr16(o + kVitalityShown, rd16(o + kVitality));
  wr8(o + kGrab, 0);
  const uint32_t hitter = Hitter(o);
  // Facing opposite to the hitter's. On a killing blow this facing stands, since
  // birch_obj_face_target below is not reached.
  if (hitter != 0) wr8(o + kFacing, rd8(hitter + kFacing) ^ 0x20);
  if (rd8(o + kEffect) != 7) {
    Spark(o, 0, 16, 36);
    Sound(59);
  }
  Sound(45);
  if (rd16(o + kVitality) == 0) return DefeatEntry(o);
  // The flag asks for reinforcements when one of the marks 360, 240, 120 or 0 is passed.
  if (BossThresholdPassed(o, kThreshold, BirchEnemy14Thresholds, 4)) wr8(A5() + kReinforce, 1);
  // A reference below 3 is a player's number, so the general turns on whoever struck. The handle
  // may change here, hence the second look-up through TargetOf before the offsets and the facing
  // are worked out.
  if (rd8(o + kPlayerRef) < 3) Call(o, birch_obj_target_player);
  TargetOf(o);
  Call(o, birch_t14_set_offsets);
  Call(o, birch_obj_face_target);
  Call(o, birch_obj_side_offsets);
  React(o);
}

// Whether a blow may be guarded: from the front, on the ground, not a
// throw (kind 11), not while swinging or leaping.
bool Guardable(uint32_t o) {
  // Equal facings mean the blow came from behind. With no hitter there is no direction to judge,
  // so the blow cannot be guarded.
  const uint32_t hitter = Hitter(o);
  if (hitter == 0 || rd8(hitter + kFacing) == rd8(o + kFacing)) return false;
  const uint32_t code = rd8(o + kAttackId);
  return rd8(o + kAirborne) == 0 && rd8(o + kAttackKind) != 11 && code != kSwingCode && code != kLeapCode;
}

// A hit seen; true when the pass is over.
bool HitSeen(uint32_t o) {
  // During the spin the blow is cancelled and the reaction bytes are cleared, so when Main goes on
  // to React it finds no reaction and runs the current state. That is why this path alone returns
  // false.
  if (rd8(o + kAttackId) == kProofCode) {
    for (uint32_t f : {uint32_t(kReaction), uint32_t(kStep5), uint32_t(kInReaction)}) wr8(o + f, 0);
    GuardUndo(o);
    return false;
  }
  if (Guardable(o)) {
    // One draw decides all three outcomes: 255 goes to state 16, another nonzero value to state
    // 28, and 0 lets the blow land. In row A1 that is 1, 3 and 12 chances out of 16.
    const uint8_t g = BandPick(o, BirchEnemy14GuardTable);
    if (g >= 0x80) {
      GuardUndo(o);
      StartState(o, 16);
      return true;
    }
    if (g != 0) {
      wr16(o + kVitality, rd16(o + kVitalityShown));
      Call(o, birch_obj_post_hit);
      Spark(o, 7, 16, 36);
      Sound(61);
      StartState(o, 28);
      return true;
    }
  }
  TakeHit(o);
  return true;
}

// ---- Reactions (+96, sub-state +5) -----------------------------------------------------------

void EndReaction(uint32_t o) {
  // Clearing kInReaction hands the following passes back to RunState, and clearing both step bytes
  // lets the next state begin at its first step. Call it before starting that state, or it would
  // wipe what the state has just set.
  for (uint32_t f : {uint32_t(kHitMark), uint32_t(kReaction), uint32_t(kStep4), uint32_t(kStep5),
                     uint32_t(kInReaction)})
    wr8(o + f, 0);
}

// The hold counter of the reaction passes after the first: drawn only.
bool ReactionHeld(uint32_t o) {
  // With kHold at 3, three passes only draw and the fourth goes on. The callers return at once on
  // true, so neither the flight nor the step advances meanwhile.
  if (rd8(o + kHold) == 0) return false;
  wr8(o + kHold, rd8(o + kHold) - 1);
  Loaded(o);
  return true;
}

void KnockBack(uint32_t o);

void Flinch(uint32_t o) {
  // A general hit in the air has no ground to flinch on. Writing reaction 2 sends later passes
  // straight to KnockBack.
  if (rd8(o + kAirborne) != 0) {
    wr8(o + kReaction, 2);
    return KnockBack(o);
  }
  if (rd8(o + kStep5) == 0) {
    wr8(o + kStep5, 2);
    Play(o, HeavyStun(o) ? kFlinchB : kFlinchA);
    return Loaded(o);
  }
  if (ReactionHeld(o)) return;
  if (EndOnB38(o)) {
    EndReaction(o);
    return BackToMoving(o);
  }
  Finish(o);
}

// After the knock-back's landing: what the general does next.
void Recover(uint32_t o) {
  // The choices run in order: off screen, run in depth; then the random fan shot; then the answer
  // to a close target that faces the general; and for everything else attack A.
  Call(o, birch_obj_offscreen_x);
  if (cpu.d0 != 0) return DepthRun(o);
  if (BandPick(o, BirchEnemy14RecoverTable) != 0) return FanShot(o, 22);
  const uint32_t tg = TargetOf(o);
  const int32_t dx = sx16(rd16(o + kXi)) - sx16(rd16(tg + kXi));
  // Facing 0 looks towards larger X. A target at X 100 with facing 0 and the general at 150 gives
  // true == true, so it faces him, and the distance of 50 is in reach. Equal X counts as the
  // target standing on the right.
  const bool faces_boss = (sx16(rd16(tg + kXi)) < sx16(rd16(o + kXi))) == (rd8(tg + kFacing) == 0);
  if (Within(dx, -96, 95) && faces_boss) {
    if (rd8(tg + kAttackId) != 14) return FanShot(o, 2);
    switch (BandPick(o, BirchEnemy14CounterTable)) {
      case 2: return Stand(o, 50, 12);
      case 4: return BackJump(o);
      default: return FanShot(o, 2);
    }
  }
  AttackA(o, 2);
}

// Step 0 starts the flight, 2 flies until JumpStep reports the landing, and 4 plays the landing
// and then hands over to Recover.
void KnockBack(uint32_t o) {
  switch (rd8(o + kStep5)) {
    case 0:
      // birch_enemy14_launch sets the reaction, step and motion itself, so nothing may be written
      // after it here except the draw.
      if (HeavyStun(o)) {
        Call(o, birch_enemy14_launch);
        return Loaded(o);
      }
      wr8(o + kStep5, 2);
      wr8(o + kAirborne, 7);
      // The rise of 4.5 loses 0.375 a step and is spent after 12 steps; the launch, losing
      // 0.28125, takes 16 and so hangs longer.
      SetMotion(o, Behind(o, BirchEnemy14KnockSpeeds[Rand() & 7]), Fx(4.5), Fx(-0.375));
      Play(o, kKnockBack);
      return Loaded(o);
    case 2:
      if (ReactionHeld(o)) return;
      if (JumpStep(o)) return Finish(o);
      wr8(o + kStep5, 4);
      wr8(o + kAirborne, 0);
      Dust(o);
      Sound(94);
      Play(o, kLanding);
      return Loaded(o);
    case 4:
      if (ReactionHeld(o)) return;
      // The shake is asked for again on every pass until the landing frame ends.
      if (!FrameEnds(o)) {
        Shake();
        return Finish(o);
      }
      wr8(o + kAirborne, 0);
      EndReaction(o);
      return Recover(o);
    default: Dispatch(Type14Values(), o, rd8(o + kStep5), nullptr, 0, "reaction step");
  }
}

// A launch lands twice: step 2 ends the first fall and starts a low bounce, and step 4 ends that
// bounce with the counter leap. No landing animation is played as after a knock-back.
void LaunchReaction(uint32_t o) {
  switch (rd8(o + kStep5)) {
    case 0:
      // The launch may choose the softer form and write reaction 2. The next pass then goes to
      // KnockBack, whose step 2 takes over the flight already under way.
      Call(o, birch_enemy14_launch);
      return Loaded(o);
    case 2:
      if (ReactionHeld(o)) return;
      if (JumpStep(o)) return Finish(o);
      wr8(o + kStep5, 4);
      Dust(o);
      Sound(94);
      Shake();
      // Height is put back to 0 so the bounce starts from the ground, wherever the last step of
      // the fall ended. The sideways speed is kept and only the rise is new.
      wr32(o + kY, 0);
      SetMotion(o, int32_t(rd32(o + kVx)), Fx(2.5), Fx(-0.28125));
      wr8(o + kAirborne, 7);
      Play(o, kDown);
      return Loaded(o);
    case 4:
      if (ReactionHeld(o)) return;
      if (JumpStep(o)) return Finish(o);
      EndReaction(o);
      wr8(o + kAirborne, 0);
      return CounterLeap(o);
    default: Dispatch(Type14Values(), o, rd8(o + kStep5), nullptr, 0, "reaction step");
  }
}

// TakeHit also ends here, so a blow that set no reaction still lets the current state run in that
// pass. Only the even values 0, 2 and 4 have a handler.
void React(uint32_t o) {
  if (rd8(o + kInReaction) == 0) {
    RunState(o);
    return;
  }
  switch (rd8(o + kReaction)) {
    case 0: return Flinch(o);
    case 2: return KnockBack(o);
    case 4: return LaunchReaction(o);
    default: Dispatch(Type14Values(), o, rd8(o + kReaction), nullptr, 0, "reaction");
  }
}

// ---- Defeat ------------------------------------------------------------------------------------

constexpr uint8_t kVictory[3] = {68, 67, 69};

void Message(uint32_t n) {
  cpu.d0 = n;
  birch_msg_print();
}

// Counts down before testing: a timer of 90 reports true on the 90th call. Starting from 0 would
// wrap to 255 and take 256 calls, so set the timer before entering a counted step.
bool CountedOut(uint32_t o) {
  wr8(o + kTimer, rd8(o + kTimer) - 1);
  return rd8(o + kTimer) == 0;
}

void Thud(uint32_t o) {
  Sound(94);
  Dust(o);
  Shake();
}

void DefeatStep(uint32_t o);

// Routine 4 sends all later passes from birch_enemy14_entry to DefeatStep; the first step runs at
// once, in the pass of the killing blow.
void DefeatEntry(uint32_t o) {
  BossAward(o, 148, 192);
  wr8(o + kRoutine, 4);
  wr8(o + kSub, 0);
  wr8(A5() + kSweepFlag, 2);
  const uint32_t hitter = Hitter(o);
  // The slayer mark is a player field, so the hitter's pool is checked before it is written.
  if (hitter != 0 && rd8(hitter + kPoolId) == kPoolIdPlayer) wr8(hitter + kPlBossSlayer, 1);
  birch_boss_defeated = 1;
  DefeatStep(o);
}

// Fills the spots from 7 down to 0. A nonzero d0 means no object was free; the loop then stops and
// the lower-numbered spots stay empty. Register a0 is put back because the allocations work
// through the registers.
void SpawnParade(uint32_t o) {
  for (uint32_t k = 8; k-- > 0;) {
    birch_obj_alloc_c();
    if (cpu.d0 != 0) break;
    const uint32_t r = cpu.a1;
    const EndingSpot& s = BirchEnemy14EndingSpots[k];
    wr8(r + kStatus, 3);
    wr8(r + kType, 34);
    wr32(r + kX, 0);
    wr32(r + kY, 0);
    wr32(r + kZ, uint32_t(s.z) << 16);
    wr8(r + kSubvariant, 0);
    wr8(r + kVariant, k);
    wr8(r + kTimer, s.timer);
    wr8(r + kFacing, s.facing);
  }
  cpu.a0 = o;
}

// The ending's keeper stands at absolute X 192, not at the scroll's:
// where the general falls does not move it.
void SpawnKeeper(uint32_t o) {
  // If no object is free the keeper is left out and the defeat carries on. Positions hold whole
  // pixels in the upper 16 bits, so X 192 is stored as 0xC00000.
  birch_obj_alloc_c();
  if (cpu.d0 == 0) {
    const uint32_t r = cpu.a1;
    wr8(r + kStatus, 3);
    wr8(r + kType, 33);
    wr32(r + kX, uint32_t(192) << 16);
    wr32(r + kY, uint32_t(224) << 16);
    wr32(r + kZ, uint32_t(48) << 16);
  }
  cpu.a0 = o;
}

// Runs the scripted end in even steps: fall, bounce, two waits, the wait for the players, the
// parade, and at last the blinking body and its release. Steps 0 and 8 do not write kSub here,
// leaving the move on to the helpers they call.
void DefeatStep(uint32_t o) {
  switch (rd8(o + kSub)) {
    case 0:
      Sound(49);
      BossDefeatFall(o, 7);
      Play(o, kLaunch);
      return Loaded(o);
    case 2:
      if (BossHeld(o)) return;
      if (JumpStep(o)) return Finish(o);
      wr8(o + kSub, 4);
      // The bounce loses only 0.15625 a step, so its rise of 2.5 lasts 16 steps, longer than the
      // bounce of an ordinary launch.
      SetMotion(o, int32_t(rd32(o + kVx)), Fx(2.5), Fx(-0.15625));
      Thud(o);
      Play(o, kDown);
      return Loaded(o);
    case 4: {
      if (JumpStep(o)) return Finish(o);
      Sound(20);
      Message(78);
      const uint32_t hitter = Hitter(o);
      // The victory line depends on which player struck the last blow; the % 3 keeps the index
      // inside kVictory. If the hitter is missing or not a player, only message 78 appears.
      if (hitter != 0 && rd8(hitter + kPoolId) == kPoolIdPlayer) {
        Message(kVictory[rd8(hitter + 176) % 3]);
        Message(79);
      }
      cpu.a0 = o;
      wr8(o + kAirborne, 0);
      wr8(o + kSub, 6);
      wr8(o + kTimer, 90);
      Thud(o);
      return Finish(o);
    }
    case 6:
      if (CountedOut(o)) {
        wr8(o + kSub, 8);
        wr8(o + kTimer, 60);
      }
      return Finish(o);
    case 8:
      if (CountedOut(o)) BossRoundWon(o);
      return Finish(o);
    case 10:
      // A zero in d0 lets the ending go on. Until then this step repeats every pass, and the
      // parade is spawned only once because kSub moves on with it.
      birch_all_players_flag();
      if (cpu.d0 == 0) {
        wr8(o + kSub, 12);
        SpawnParade(o);
        wr8(o + kTimer, 240);
      }
      return Finish(o);
    case 12:
      if (CountedOut(o)) {
        wr8(o + kSub, 14);
        wr8(o + kTimer, 60);
        birch_play_mode = 1;
      }
      return Finish(o);
    case 14:
      if (CountedOut(o)) {
        wr8(o + kSub, 16);
        wr8(o + kTimer, 60);
      }
      return Finish(o);
    case 16:
      // Bit 1 of the pass counter makes the body blink, two counts drawn and two hidden. This step
      // returns without Finish, which would draw it on every pass.
      if ((rd8(A5() + kPassCounter) & 2) == 0) Draw(o);
      if (CountedOut(o)) {
        wr8(o + kSub, 18);
        wr8(o + kTimer, 255);
        SpawnKeeper(o);
      }
      return;
    case 18:
      // The body is no longer drawn here; the object stays only to count 255 passes before it ends
      // the round, lowers the boss count and releases itself.
      if (!CountedOut(o)) return;
      birch_round_end();
      --birch_stage_boss_count;
      wr8(o + kPoolId, 1);
      return BossRelease(Type14Values(), o);
    default: Dispatch(Type14Values(), o, rd8(o + kSub), nullptr, 0, "defeat step");
  }
}

// ---- Routines of +2 ------------------------------------------------------------------------------

void Init(uint32_t o) {
  birch_t14_jumping_off = 0;
  // A nonzero direction byte means a mounted start. The rider's code takes over before any of the
  // values for fighting on foot are written.
  if (rd8(o + kDirection) != 0) return birch_rider14_update();
  const uint32_t a5 = A5();
  wr8(o + kPoolId, 6);
  wr8(o + kRoutine, 2);
  wr8(o + kStatus, 1);
  wr8(o + kSpriteState, 255);
  for (uint32_t f : {uint32_t(kInReaction), kChanged, kStun, kGrab, kAirborne, kRiding, uint32_t(kAttackId), kHold,
                     uint32_t(kBannerTime), uint32_t(kBannerBlink), uint32_t(kBannerRoutine)})
    wr8(o + f, 0);
  wr16(o + kConnected, 0);
  wr32(o + kY, 0);
  wr16(o + kZOffset, 0);
  wr8(o + kReactClock, 180);
  SetStepTable(o, 6);
  wr16(o + kSpecial, 180);
  // These links choose the strength for fighting on foot; birch_t14_reset_foot sets the same three
  // again.
  wr32(o + kHitRow, Addr(BirchEnemy14HitRows[1]));
  wr32(o + kStunRow, Addr(BirchEnemy14StunRows[1]));
  wr32(o + kLimitRow, Addr(BirchEnemy14LimitRows[1]));
  wr8(o + kLevel, 1);
  wr8(o + kLevelLimit, 3);
  wr16(o + kLevelPeriod, rd16(a5 + kAggressionPeriod));
  wr16(o + kLevelCount, rd16(a5 + kAggressionPeriod));
  // All three start equal. A shown value different from the real one would look like a hit on
  // Main's first pass. They are set before the bar is first shown.
  for (uint32_t f : {uint32_t(kVitalityMax), uint32_t(kVitality), uint32_t(kVitalityShown)}) wr16(o + f, 640);
  wr32(o + kThreshold, Addr(BirchEnemy14Thresholds));
  Call(o, birch_enemy_bar_show);
  Call(o, birch_t14_set_offsets);
  TargetNearest(o);
  wr8(o + kSub, 0);
  // A 16-bit write clears both step bytes, +4 and +5, so RunState starts state 0 at its beginning
  // in this same pass.
  wr16(o + kStep4, 0);
  RunState(o);
}

// A hit is noticed by comparing the real vitality with the shown one, not through a message.
// TargetOf runs again after the counter step so that a6 holds the current target for what follows.
void Main(uint32_t o) {
  BossBannerRequest(o);
  TargetOf(o);
  Call(o, birch_obj_counter_step);
  TargetOf(o);
  if (rd16(o + kVitality) != rd16(o + kVitalityShown) && HitSeen(o)) return;
  React(o);
}

void Released(uint32_t o) {
  const uint32_t m = Enemy5Mount(o);
  if (m != 0) {
    // The mount's link is cut before the mount is released, and the general's own handle is
    // cleared before he is. Without a mount only the general goes.
    wr16(m + kLink, 0);
    birch_mount_release_at(m);
  }
  wr16(o + kMount, 0);
  BossRelease(Type14Values(), o);
}

}  // namespace

const EnemyType& Type14Values() {
  // Inside this function kVitality is the pair of starting values and hides the field offset of
  // the same name. The arrays are static so that pointers to them stay valid as long as the
  // description does.
  static const int16_t kNoOffsets[2][16] = {};
  static const uint16_t kVitality[2] = {640, 640};
  static const EnemyType t = BossDescription(
      {14, 2, kVitality, kNoOffsets, kNoOffsets, BirchEnemy14HitRows, BirchEnemy14StunRows, BirchEnemy14LimitRows, 6},
      {nullptr, 0, nullptr, 0, nullptr, 0});
  return t;
}

// Looks through the two auxiliary objects for an active mount with an even variant and no link,
// about 16 pixels away in X and 8 in Z. The first match wins, and 0 means none. birch_t14_climb
// sets both variant and link, so a taken mount is not offered again.
uint32_t MountUnderfoot(uint32_t o) {
  for (uint32_t i = 0; i < 2; ++i) {
    const uint32_t m = A5() + kAuxObjects + i * kObjectBytes;
    if ((rd8(m + kStatus) & 1) == 0 || (rd8(m + kVariant) & 1) != 0 || rd16(m + kLink) != 0) continue;
    if (Within(sx16(rd16(m + kXi)) - sx16(rd16(o + kXi)), -16, 16) &&
        Within(sx16(rd16(m + kZi)) - sx16(rd16(o + kZi)), -8, 8))
      return m;
  }
  return 0;
}

}  // namespace birch::en::t14

using namespace birch;
using namespace birch::en;
using namespace birch::en::t14;
using namespace birch::obj;

// While kRiding is 1 the rider's update replaces the whole pass, including the bar tick. Register
// a0 is put back on every way out because the calls in between may change it.
void birch_enemy14_entry() {
  const uint32_t o = cpu.a0;
  if (rd8(o + kRiding) == 1) {
    birch_rider14_update();
    cpu.a0 = o;
    return;
  }
  birch_enemy_bar_tick();
  cpu.a0 = o;
  switch (rd8(o + kRoutine)) {
    case 0: Init(o); break;
    case 2: Main(o); break;
    case 4: DefeatStep(o); break;
    case 6: Released(o); break;
    default: Dispatch(Type14Values(), o, rd8(o + kRoutine), nullptr, 0, "routine byte");
  }
  cpu.a0 = o;
}

void birch_t14_set_offsets() {
  const uint32_t o = cpu.a0;
  wr16(o + kApproachDx, 112);
  wr16(o + kApproachDx2, 72);
}

// Sets the foot values again without touching vitality, thresholds, aggression level or target, so
// the fight goes on where it stood. The special counter starts at 240 here, not at Init's 180.
void birch_t14_reset_foot() {
  const uint32_t o = cpu.a0;
  wr8(o + kSpriteState, 255);
  for (uint32_t f : {kChanged, kStun, kGrab, uint32_t(kAttackId)}) wr8(o + f, 0);
  wr16(o + kConnected, 0);
  wr16(o + kZOffset, 0);
  wr8(o + kReactClock, 180);
  SetStepTable(o, 6);
  wr16(o + kSpecial, 240);
  wr32(o + kHitRow, Addr(BirchEnemy14HitRows[1]));
  wr32(o + kStunRow, Addr(BirchEnemy14StunRows[1]));
  wr32(o + kLimitRow, Addr(BirchEnemy14LimitRows[1]));
  cpu.a0 = o;
}

// Sets every byte a reaction needs, so it can also be called when none is running. Step 2 makes
// the next pass continue the flight instead of starting it again.
void birch_enemy14_launch() {
  const uint32_t o = cpu.a0;
  wr8(o + kReaction, 4);
  wr8(o + kInReaction, 1);
  wr8(o + kStun, 0);
  wr8(o + kStep5, 2);
  wr8(o + kAirborne, 7);
  SetMotion(o, Behind(o, Fx(2.0)), Fx(4.5), Fx(-0.28125));
  // The softer form keeps the motion set above and changes only the reaction and the pose, so
  // KnockBack brings him down and he recovers through Recover, without the bounce.
  if (BandPick(o, BirchEnemy14LaunchTable) != 0) {
    wr8(o + kReaction, 2);
    Play(o, kKnockBack);
  } else {
    Play(o, kLaunch);
  }
  cpu.a0 = o;
}

// Goes straight to the scripted end without TakeHit's sparks, sounds or vitality check; the caller
// has already decided that he is beaten.
void birch_t14_defeat() {
  const uint32_t o = cpu.a0;
  DefeatEntry(o);
  cpu.a0 = o;
}

// Takes the general in a0 and the mount in a2. Old reaction, flight and step bytes are cleared
// first so that nothing from the foot state carries over into the saddle.
void birch_t14_climb() {
  const uint32_t o = cpu.a0, m = cpu.a2;
  for (uint32_t f : {uint32_t(kHitMark), kAirborne, uint32_t(kInReaction), uint32_t(kReaction), uint32_t(kSub),
                     kHold})
    wr8(o + f, 0);
  wr16(o + kStep4, 0);
  wr8(o + kStatus, 1);
  // From now on birch_enemy14_entry sends his passes to the rider's update.
  wr8(o + kRiding, 1);
  wr8(o + kSubvariant, 2);
  wr8(o + kFacing, rd8(m + kFacing));
  for (uint32_t f : {uint32_t(kX), uint32_t(kY), uint32_t(kZ)}) wr32(o + f, rd32(m + f));
  wr8(m + ride::kGait, 5);
  wr8(m + kVariant, 1);
  // The two objects hold each other's handle; Released relies on this pair to free the mount
  // together with the general.
  wr16(m + kLink, BirchHandleOf(o));
  wr16(o + kMount, BirchHandleOf(m));
  cpu.a0 = o;
  birch_rider14_start();
  cpu.a0 = o;
}
