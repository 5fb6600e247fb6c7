// Enemy types 9 and 18: set-up, the main pass, the decision layer and the
// entry modes (type9.h).
#include "titles/birch/data/enemy_sprites.h"
#include "titles/birch/data/knife_sprites.h"
#include "titles/birch/enemies/enemy_anims.h"
// (after the animations: the frame's names would shadow the chains' ends)
#include "titles/birch/enemies/boss.h"
#include "titles/birch/enemies/type9.h"
#include "titles/birch/players/character.h"
#include "titles/birch/enemies/type9_tables.h"

namespace birch::en::t9 {

namespace {

namespace sp = birch::sprites;

// ---- Animations (placeholder chains of ours) ---------------------------------------------
// Cues: +39 = 1 on the crouch and landing frames of the jumps and hops
// (no movement on them); bit 7 of +38 ends a chain; frame codes 32 (walk),
// 47 (slow walk) and 50 (lying and getting up) are read by the module,
// and the blows carry the codes of the shared tables' rows (0, 1, 8, 9, 10).

constexpr uint8_t kCrouch = 1;
// Neutral frame codes (no row entry of the shared tables).
constexpr uint8_t kStill = 20, kAir = 21, kHop = 22, kFall = 23, kLand = 24, kWind = 25, kThrow = 26, kToss = 27,
                  kJumpCode = 28, kTauntCode = 29, kHurt = 30, kUp = 31;

using Chains = std::array<uint32_t, kSetCount>;

// Fills one table of chain addresses for a look. Poses are the same for each look; only the sprite
// page differs, so a new set has to be written here once and indexed by its Set value.
Chains Write(ChainWriter& w, uint32_t look) {
  const uint32_t page = sp::kKnifePages[look];
  auto p = [page](uint32_t pose) { return sp::PageTile(page, pose); };
  constexpr auto kHeld = ChainEnd::kHold, kLooped = ChainEnd::kLoop;
  Chains c{};
  c[kWalk] = w.Chain({{p(sp::kFoeWalkA), 8, 0, 0, kCodeWalk}, {p(sp::kFoeWalkB), 8, 0, 0, kCodeWalk}}, kLooped, kMark38);
  c[kSlowWalk] = w.Chain({{p(sp::kFoeBackA), 12, 0, 0, kCodeSlowWalk}, {p(sp::kFoeBackB), 12, 0, 0, kCodeSlowWalk}},
                         kLooped, kMark38);
  c[kStand] = w.Chain({{p(sp::kFoeStand), 20, 0, 0, kStill}, {p(sp::kFoeStandB), 20, 0, 0, kStill}}, kLooped, kMark38);
  // The last frame lasts 90 passes and the chain holds at its end, so the picture outlives the
  // flight. A jump at 5.5 with gravity -0.25 needs 22 steps to the top and about as many down.
  c[kJumpForward] = w.Chain({{p(sp::kFoeCrouch), 4, 0, kCrouch, kAir}, {p(sp::kFoeRun), 90, 0, 0, kAir}}, kHeld, kMark38);
  c[kJumpBack] = w.Chain({{p(sp::kFoeCrouch), 4, 0, kCrouch, kAir}, {p(sp::kFoeBackA), 90, 0, 0, kAir}}, kHeld, kMark38);
  // Two hops: the first lands on the animation's cue, the second on the
  // ground.
  c[kHopForward] = w.Chain({{p(sp::kFoeCrouch), 4, 0, kCrouch, kHop}, {p(sp::kFoeRun), 16, 0, 0, kHop},
                            {p(sp::kFoeCrouch), 3, 0, kCrouch, kHop}, {p(sp::kFoeRun), 90, 0, 0, kHop}},
                           kHeld, kMark38);
  c[kHopBack] = w.Chain({{p(sp::kFoeCrouch), 4, 0, kCrouch, kHop}, {p(sp::kFoeBackA), 16, 0, 0, kHop},
                         {p(sp::kFoeCrouch), 3, 0, kCrouch, kHop}, {p(sp::kFoeBackB), 90, 0, 0, kHop}},
                        kHeld, kMark38);
  c[kDropIn] = w.Chain({{p(sp::kFoeKick), 90, 0, 0, kFall}}, kHeld, kMark38);
  c[kLanding] = w.Chain({{p(sp::kFoeCrouch), 10, 0, kCrouch, kLand}}, kHeld, kMark38);
  c[kSwingA] = w.Chain({{p(sp::kFoeWindUp), 6, 0, 0, kWind}, {p(sp::kFoeStrike), 8, 0, 0, 0, true},
                        {p(sp::kFoeStand), 6, 0, 0, kWind}},
                       kHeld, kMark38);
  c[kSwingB] = w.Chain({{p(sp::kFoeStandB), 4, 0, 0, kWind}, {p(sp::kFoeThrust), 8, 0, 0, 1, true},
                        {p(sp::kFoeStand), 6, 0, 0, kWind}},
                       kHeld, kMark38);
  c[kSwingC] = w.Chain({{p(sp::kFoeWindUp), 8, 0, 0, kWind}, {p(sp::kFoeStrike), 10, 0, 0, 8, true},
                        {p(sp::kFoeStandB), 8, 0, 0, kWind}},
                       kHeld, kMark38);
  c[kKnifeThrow] = w.Chain({{p(sp::kFoeWindUp), 10, 0, 0, kThrow}, {p(sp::kFoeThrust), 8, 0, 0, kThrow}}, kHeld, kMark38);
  c[kLob] = w.Chain({{p(sp::kFoeCrouch), 8, 0, 0, kToss}, {p(sp::kFoeCheer), 10, 0, 0, kToss}}, kHeld, kMark38);
  c[kKick] = w.Chain({{p(sp::kFoeCrouch), 4, 0, 0, kWind}, {p(sp::kFoeKick), 12, 0, 0, 9, true},
                      {p(sp::kFoeStand), 6, 0, 0, kWind}},
                     kHeld, kMark38);
  // The blow's first frame ends near the top of the boss's leaps, where
  // they drop their shower and their missile.
  c[kJumpAttack] = w.Chain({{p(sp::kFoeCrouch), 4, 0, kCrouch, kJumpCode}, {p(sp::kFoeKick), 20, 0, 0, 10, true},
                            {p(sp::kFoeThrust), 90, 0, 0, 10, true}},
                           kHeld, kMark38);
  c[kTaunt] = w.Chain({{p(sp::kFoeTaunt), 15, 0, 0, kTauntCode}, {p(sp::kFoeCheer), 15, 0, 0, kTauntCode}}, kLooped,
                      kMark38);
  c[kFlinchA] = w.Chain({{p(sp::kFoeFlinch), 10, 0, 0, kHurt}}, kHeld, kMark38);
  c[kFlinchB] = w.Chain({{p(sp::kFoeHeavy), 14, 0, 0, kHurt}}, kHeld, kMark38);
  c[kKnockUp] = w.Chain({{p(sp::kFoeLaunch), 90, 0, 0, kUp}}, kHeld, kMark38);
  c[kLying] = w.Chain({{p(sp::kFoeLie), 24, 0, 0, kCodeGetUp}, {p(sp::kFoeLie), 8, 0, 0, kCodeGetUp}}, kHeld, kMark38);
  c[kGetUp] = w.Chain({{p(sp::kFoeCrouch), 10, 0, 0, kCodeGetUp}, {p(sp::kFoeStandB), 30, 0, 0, kCodeGetUp}}, kHeld,
                      kMark38);
  c[kHopBackSet] = w.Chain({{p(sp::kFoeHeavy), 90, 0, 0, kHurt}}, kHeld, kMark38);
  c[kDefeatPose] = w.Chain({{p(sp::kFoeLie), 60, 0, 0, kCodeGetUp}}, kHeld, kMark38);
  return c;
}

const std::array<Chains, 3>& AllChains() {
  // The chains are handed out as addresses into this buffer, so it has to be static. It is filled
  // once, on first use, with the three looks sharing its 5400 bytes.
  static uint8_t area[3 * 1800];
  static const std::array<Chains, 3> chains = [] {
    ChainWriter w(area, sizeof area, EnemyFigureAttribute(sp::kKnifeShadePalette), kEnemyFigurePartList);
    return std::array<Chains, 3>{Write(w, 0), Write(w, 1), Write(w, 2)};
  }();
  return chains;
}

bool Airborne(uint32_t p) { return rd8(p + kAirborne) != 0; }

// Replaces the low five bits of the attribute with kPalette and keeps the rest. It runs after each
// chain start and tick here, so the enemy's own palette wins over whatever the frame carries.
void PaletteStep(uint32_t o) {
  wr16(o + kAttribute, (rd16(o + kAttribute) & ~0x1Fu) | (rd8(o + kPalette) & 0x1F));
}

// Both routines toward the screen's centre face and direct the enemy there.
void TowardCentre(uint32_t o) {
  // 192 is half of the 384-wide view used by the on-screen tests below. An enemy standing exactly
  // on the centre counts as left of it and goes right.
  const bool right_of = sx16(rd16(o + kXi)) > ScrollX() + 192;
  wr8(o + kFacing, right_of ? 0x20 : 0);
  wr8(o + kDirection, right_of ? 24 : 8);
}

// Sets sub-state, speeds and gravity, but neither direction nor animation, which the callers
// choose. A zero for quarters leaves the current step table in place.
void Jump(uint32_t o, uint32_t state, uint32_t quarters, double vy, double gravity) {
  wr8(o + kSub, state);
  if (quarters != 0) SetStepTable(o, quarters);
  wr32(o + kVy, uint32_t(Fx(vy)));
  wr32(o + kGravity, uint32_t(Fx(gravity)));
}

// The direction along the facing (8 right, 24 left), or against it.
uint32_t Along(uint32_t o) { return rd8(o + kFacing) != 0 ? 24 : 8; }
uint32_t Against(uint32_t o) { return rd8(o + kFacing) != 0 ? 8 : 24; }

// Leaves kSub and the direction alone. The caller must already be in sub-state 2, or set it, and
// must give a direction before the first step is taken.
void Walk(uint32_t o, uint32_t quarters, uint32_t passes, bool slow) {
  if (slow) birch_enemy9_slow_walk_anim(o);
  else birch_enemy9_walk_anim(o);
  SetStepTable(o, quarters);
  wr8(o + kWalkTimer, passes);
}

// Turns from the heading last walked instead of snapping to the new one. The walk step then saves
// the result, so the next call carries on turning from there.
void TurningWalk(uint32_t o) {
  const uint32_t old = rd8(o + kDirectionSaved), now = rd8(o + kDirection);
  if (now != old) wr8(o + kDirection, TurnToward(old, now));
  birch_enemy9_walk_step(o);
}

bool PlayerB(uint32_t o) { return PlayerInReach(o, 176); }

// The boss's clock and banner request, in place of the screen-clear flags.
void BossFlags(uint32_t o) {
  // The countdown stops at 0 and stays there until the boss's next decision sees it, starts the
  // phase and reloads 480.
  if (BirchBossClock.repeat != 0 && BirchBossClock.countdown != 0) --BirchBossClock.countdown;
  if (rd8(A5() + kBannerShow) != 0) {
    Call(o, birch_enemy_bar_show);
    // Clearing the request makes each one show the bar once.
    wr8(A5() + kBannerShow, 0);
    if (rd8(A5() + kStage) == 6) Sound(3);
  }
}

// A frontal blow on the ground may be guarded (true: the pass ends).
bool Guard(uint32_t o, uint32_t hitter) {
  // No guard without a known hitter, against a blow from behind (both facing the same way), in the
  // air, while getting up or during a hop (sub-state 28).
  if (hitter == 0 || rd8(hitter + kFacing) == rd8(o + kFacing) || Airborne(o) || rd8(o + kAttackKind) == 11 ||
      rd8(o + kAttackId) == kCodeGetUp || rd8(o + kSub) == 28)
    return false;
  const uint32_t v = rd16(o + kVitality);
  // Vitality here is already reduced by the blow: 100 gives band 0, 80 gives band 1, 40 gives band
  // 2. A blow that leaves 0 also lands in band 2 and can still be guarded.
  const uint32_t band = v >= 81 ? 0 : v >= 41 ? 1 : 2;
  if (kGuardRows[band][rd8(o + kVariant) % 5][Rand() & 15] == 0) return false;
  // The player's bytes: an object that struck has none in its record.
  if (v == 0 && IsPlayer(hitter)) {
    wr8(hitter + kPlChain, 255);
    wr8(hitter + kPlScoreRow, 0);
  }
  wr8(o + kStatus, 3);
  // Undoes the damage. With both values equal again, Main sees no new hit on the next pass.
  wr16(o + kVitality, rd16(o + kVitalityShown));
  Call(o, birch_obj_post_hit);
  wr8(o + kHitMark, 0);
  wr8(o + kReaction, 0);
  wr16(o + kStep4, 0);
  wr8(o + kInReaction, 0);
  wr8(o + kThrowRun, 0);
  Spark(o, 7, 56, 32);
  wr8(o + kGuardMark, 1);
  // Action 18 is the jump backwards, against the facing. It moves the enemy to sub-state 24, so
  // whatever it was doing is dropped.
  birch_enemy9_do_action(o, 18);
  return true;
}

// Used both on the pass of the hit and on later passes while kInReaction is set. The boss is left
// out of the distance cull.
void React(const EnemyType& t, uint32_t o) {
  if (Dispatch(t, o, rd8(o + kReaction), kReactions, 3, "reaction") && !IsBoss(o)) Call(o, birch_obj_cull_far);
}

// ---- Set-up and main --------------------------------------------------------------------

void Init(const EnemyType& t, uint32_t o) {
  const uint32_t variant = rd8(o + kVariant);
  // Dispatch takes even codes, hence the doubling. With an empty table no step can match, so an
  // unknown variant sets nothing up.
  if (variant >= 5) return void(Dispatch(t, o, variant * 2, nullptr, 0, "variant"));
  // Entry modes 9-14 are remapped; 9, 10, 11 and 13 need more than one
  // player.
  const uint32_t given = rd8(o + kSubvariant);
  // Indexed by the given mode minus 9: 9, 10 and 11 become 5, 6 and 7, both 12 and 13 become 9,
  // and 14 becomes 10. Mode 12 is thus the way into mode 9 for a single player.
  static constexpr uint8_t kRemap[6] = {5, 6, 7, 9, 9, 10};
  if (given > 14) return void(Dispatch(t, o, given * 2, nullptr, 0, "entry mode"));
  if (given >= 9) {
    if (rd8(A5() + kPlayerCount) == 1 && given != 12 && given != 14) return Release(t, o);
    wr8(o + kSubvariant, kRemap[given - 9]);
  }
  // The routine code is even too: 2 selects Main, the second entry of kRoutines, from the next run
  // on.
  wr8(o + kRoutine, 2);
  wr8(o + kStatus, 1);
  wr8(o + kSpriteState, 255);
  // A leftover value here would steer the first passes: kHold would freeze the enemy, kInReaction
  // would run a reaction, and kAirborne would rule out guarding.
  for (uint32_t f : {kInReaction, kChanged, kAirborne, kStun, kCarrier, kGrab, kWaitTimer, kHold, kFollowUp, kGuardMark,
                     kDoubleLob, kPhaseMark, kThrowRun})
    wr8(o + f, 0);
  wr16(o + kConnected, 0);
  wr32(o + kY, 0);
  wr16(o + kZOffset, 0);
  wr8(o + kPhase, kNoPhase);
  wr8(o + kReactCountdown, 180);
  if (variant == 4) {
    // Main tests this pool id to keep the boss from being culled for distance, and Release puts it
    // back to 1.
    wr8(o + kPoolId, kBossPool);
    wr8(o + kBannerRoutine, 0);
    wr8(o + kBannerBlink, 0);
    wr8(o + kBannerTime, 0);
    ClockReset();
  }
  const uint32_t period = rd16(A5() + kAggressionPeriod);
  wr16(o + kLevelPeriod, period);
  wr16(o + kLevelCount, period);
  wr32(o + kHitRow, Addr(kShared.hit[variant]));
  wr32(o + kStunRow, Addr(kShared.stun[variant]));
  wr32(o + kLimitRow, Addr(kStunLimits[variant]));
  uint32_t vitality = kStartVitality[variant];
  if (variant == 4) {
    const bool more = rd8(A5() + kPlayerCount) != 1;
    if (more) vitality = kBossVitalityMore;
    // Has to come before kPhaseAt, which is worked out from it below.
    wr16(o + kWaveAt, more ? kBossWaveAtMore : kBossWaveAt);
  }
  wr16(o + kVitalityMax, vitality);
  wr16(o + kVitality, vitality);
  // All three vitality words start equal, because Main takes any difference between current and
  // shown vitality as a hit.
  wr16(o + kVitalityShown, vitality);
  // Lies 20 points above the wave mark, so falling vitality passes the phase mark first.
  wr16(o + kPhaseAt, rd16(o + kWaveAt) + 20);
  // One random index serves both tables, so the two offsets come from the same column and stay a
  // matched pair.
  const uint32_t k = Rand() & 15;
  wr16(o + kApproachDx, uint32_t(kOffsetsX.v[variant][k]));
  wr16(o + kApproachDx2, uint32_t(kOffsetsZ.v[variant][k]));
  const VariantRow& r = kVariants[variant];
  wr8(o + kLook, r.look);
  wr8(o + kLevel, r.aggression);
  wr8(o + kActionSet, r.action_set);
  wr8(o + kPalette, r.palette);
  wr8(o + kLevelLimit, r.aggression + 2);
  if (variant == 4) {
    if (rd8(A5() + kStage) != 6) Call(o, birch_spawn_type49_pair);
    Call(o, birch_enemy_bar_show);
  }
  // The calls above work through the shared cpu registers, so a0 is pointed back at this enemy
  // before returning.
  cpu.a0 = o;
}

// The order sets the priorities: sweeps, then a new hit, then the hold, then a running reaction,
// and last the ordinary sub-state. Most branches end the pass, so a step moved down may no longer
// run.
void Main(const EnemyType& t, uint32_t o) {
  const uint32_t a5 = A5();
  if (!IsBoss(o)) {
    // A sweep ends the pass before hits are looked at. The boss skips both sweeps and handles its
    // clock and banner instead.
    if (rd8(a5 + kSweepFlag) != 0) return birch_enemy_sweep_a(t, o);
    if (rd8(a5 + kSweepFlag2) != 0) return birch_enemy_sweep_b(t, o);
  } else {
    BossFlags(o);
  }
  Target(o);
  Call(o, birch_obj_counter_step);
  if (rd16(o + kVitality) != rd16(o + kVitalityShown)) {
    const uint32_t hitter = Hitter(o);
    if (Guard(o, hitter)) return;
    // Turns to face the blow by taking the opposite of the hitter's facing: a hitter facing right
    // (0) gives 0x20, left. With no hitter found the enemy faces right.
    wr8(o + kFacing, hitter != 0 ? rd8(hitter + kFacing) ^ 0x20 : 0);
    Call(o, birch_obj_post_hit);
    if (rd8(o + kVariant) == 4) {
      Call(o, birch_enemy_bar_refresh);
      birch_enemy9_check_reinforce(o);
      birch_enemy9_check_phase(o);
    }
    // The shown value catches up only after the bar and threshold calls, so those still find both
    // the old and the new vitality in the record.
    wr16(o + kVitalityShown, rd16(o + kVitality));
    if (rd8(o + kEffect) != 7) {
      Spark(o, 2, 26, 32);
      Sound(60);
    }
    if (rd16(o + kVitality) == 0) return DefeatStart(t, o);
    Sound(45);
    return React(t, o);
  }
  // While held, the enemy is drawn but neither moves nor animates. A new hit still gets through,
  // since it is tested above.
  if (rd8(o + kHold) != 0) {
    wr8(o + kHold, rd8(o + kHold) - 1);
    return Draw(o);
  }
  if (rd8(o + kInReaction) != 0) return React(t, o);
  if (Dispatch(t, o, rd8(o + kSub), kStates, 16, "sub-state") && rd8(o + kPoolId) != kBossPool)
    Call(o, birch_obj_cull_far);
}

// ---- Entry modes --------------------------------------------------------------------------

void WalkInStep(uint32_t o, bool nearest_first) {
  // The walk ends in one of two ways: the timer runs out and a full decision follows, or a player
  // comes within reach and an attack is picked from the far table at once.
  if (CountDown(o, kWalkTimer)) {
    if (nearest_first) TargetNearest(o);
    wr8(o + kStep4, 0);
    return Decide(o);
  }
  if (PlayerB(o)) {
    // Sub-state 2 is set before picking because the walking actions don't write kSub themselves;
    // without it the enemy would stay in its entry mode.
    wr8(o + kSub, 2);
    wr8(o + kStep4, 0);
    return birch_enemy9_pick_far(o);
  }
  StepDir(o);
  Collide(o);
  Draw(o);
  AnimTick(o);
}

// Keeps the direction the enemy was created with and only draws on this pass. The 32 passes of
// walking begin on the next one.
void WalkInStart(uint32_t o) {
  wr8(o + kStep4, 2);
  StartSet(o, kWalk);
  Draw(o);
  wr8(o + kDirectionSaved, rd8(o + kDirection));
  SetStepTable(o, 12);
  wr8(o + kWalkTimer, 32);
}

void Mode0(uint32_t o) {
  if (rd8(o + kStep4) == 0) return WalkInStart(o);
  WalkInStep(o, true);
}

void Mode1(uint32_t o) {
  if (rd8(o + kStep4) == 0) {
    wr8(o + kStep4, 2);
    wr8(o + kDirection, 24);
    wr8(o + kDirectionSaved, 24);
    wr8(o + kWaitTimer, 40);
    StartSet(o, kStand);
    Collide(o);
    return Draw(o);
  }
  // Stands for 40 passes, then leaps left, using the direction 24 stored on the first pass. kStep4
  // is cleared first so that sub-state 24 begins at its first step.
  if (CountDown(o, kWaitTimer)) {
    wr8(o + kStep4, 0);
    Jump(o, 24, 12, 5.5, -0.25);
    TargetNearest(o);
    StartSet(o, kJumpForward);
  } else {
    AnimTick(o);
  }
  Draw(o);
}

void JumpIn(uint32_t o, uint32_t direction) {
  wr8(o + kDirection, direction);
  wr8(o + kDirectionSaved, direction);
  Jump(o, 24, 12, 5.5, -0.25);
  TargetNearest(o);
  StartSet(o, kJumpForward);
  Collide(o);
  Draw(o);
}

// Sub-state 28 takes over at once, so the mode runs for a single pass. Facing is not written here;
// only the direction and the animation tell a forward hop from a backward one.
void HopIn(uint32_t o, uint32_t direction, Set set) {
  SetStepTable(o, 14);
  wr8(o + kSub, 28);
  wr8(o + kDirection, direction);
  wr8(o + kDirectionSaved, direction);
  TargetNearest(o);
  StartSet(o, set);
  Collide(o);
  Draw(o);
}

void Mode6(uint32_t o) {
  if (rd8(o + kStep4) != 0) return WalkInStep(o, false);
  wr8(o + kStep4, 2);
  StartSet(o, kSlowWalk);
  Collide(o);
  Draw(o);
  TargetNearest(o);
  // The lane is copied after TargetNearest, so it is that of the player just chosen. The walk
  // keeps this target: WalkInStep is told not to choose again.
  wr16(o + kZi, rd16(Target(o) + kZi));
  wr8(o + kDirection, 24);
  wr8(o + kDirectionSaved, 24);
  SetStepTable(o, 4);
  wr8(o + kWalkTimer, 80);
}

void Mode7(uint32_t o) {
  if (rd8(o + kStep4) == 0) {
    wr8(o + kStep4, 2);
    TargetNearest(o);
    // Starts 320 above the ground with no speed. At 0.25 gained per pass the fall takes about 50
    // passes, well within the drop picture's 90.
    wr16(o + kYi, 320);
    wr32(o + kVx, 0);
    wr32(o + kVy, 0);
    wr32(o + kGravity, uint32_t(Fx(-0.25)));
    wr8(o + kAirborne, 1);
    Face(o);
    if (rd8(o + kVariant) == 4) Sound(44);
    StartSet(o, kDropIn);
    Collide(o);
    return Draw(o);
  }
  if (MoveFall(o)) {
    AnimTick(o);
    Collide(o);
    return Draw(o);
  }
  // Clears kAirborne, without which Guard would go on refusing on the ground. Sub-state 26 then
  // plays the landing.
  Land(o);
  wr8(o + kStep4, 0);
  wr8(o + kSub, 26);
  StartSet(o, kLanding);
  Draw(o);
  AimOffset(o);
  wr8(o + kDirectionSaved, rd8(o + kDirection));
}

void Mode8(uint32_t o) {
  if (rd8(o + kStep4) == 0) {
    wr8(o + kStep4, 2);
    Sound(44);
    // Status 3 lasts for the 60 passes of standing and goes back to 1 just before the kick, action
    // 28.
    wr8(o + kStatus, 3);
    wr8(o + kCount47, 60);
    StartSet(o, kStand);
    Collide(o);
    return Draw(o);
  }
  if (CountDown(o, kCount47)) {
    wr8(o + kStatus, 1);
    TargetNearest(o);
    AimOffset(o);
    wr8(o + kDirectionSaved, rd8(o + kDirection));
    wr8(o + kStep4, 0);
    birch_enemy9_do_action(o, 28);
    return;
  }
  AnimTick(o);
  Draw(o);
}

// Mode 9's props: status 3, unturned, linked to the enemy.
void PlaceProp(uint32_t o, void (*alloc)(), uint32_t type, uint32_t variant, int32_t dx, int32_t dy, int32_t dz) {
  // A failed allocation places nothing and is passed over quietly; the enemy goes on without that
  // prop.
  const uint32_t r = Spawn(o, alloc, 3, type, variant, dx, dy, dz);
  if (r == 0) return;
  wr8(r + kSubvariant, 0);
  wr8(r + kDirection, 0);
  wr8(r + kFacing, 0);
  // The link runs both ways: the prop holds the enemy's handle here, and for type 19 the enemy
  // holds the prop's. WaitEnds gives this same field to Partner when it looks the prop up.
  wr16(r + kWork58, Handle(o));
  if (type == 19) wr16(o + kProp, Handle(r));
}

// Lying in wait beside its props: ends when the first prop falls or a
// player passes it.
bool WaitEnds(uint32_t o) {
  const uint32_t prop = Partner(o, rd16(o + kProp), 19, kWork58);
  if (prop != 0 && rd8(prop + kRoutine) == 4) return true;
  const int32_t x = sx16(rd16(o + kXi));
  for (uint32_t i = 0; i < 3; ++i) {
    const uint32_t p = PlayerAt(i);
    // The test is one-sided: with the enemy at 200, a player at 296 or further right ends the
    // wait, while one far to the left does not.
    if (InPlay(p) && sx16(rd16(p + kXi)) >= x + 96) return true;
  }
  return false;
}

void SwingOn(uint32_t o, uint32_t next, Set s) {
  if (EndOnB38(o)) {
    Sound(66);
    wr8(o + kStep4, next);
    StartSet(o, s);
  } else {
    AnimTick(o);
  }
  Draw(o);
}

void Mode9(uint32_t o) {
  // Not tested on the first pass, when the props have not been placed yet. From then on it can cut
  // in during any swing or pause.
  if (rd8(o + kStep4) != 0 && WaitEnds(o)) {
    wr8(o + kStep4, 0);
    wr8(o + kSub, 2);
    wr8(o + kWalkTimer, 8);
    SetStepTable(o, 4);
    StartSet(o, kSlowWalk);
    Draw(o);
    TargetNearest(o);
    AimOffset(o);
    wr8(o + kDirectionSaved, rd8(o + kDirection));
    return;
  }
  // The steps form a loop: swings A, B and C in steps 2, 4 and 6, a standing pause in step 8, then
  // back to swing A.
  switch (rd8(o + kStep4)) {
    case 0: {
      wr8(o + kStep4, 2);
      Sound(66);
      StartSet(o, kSwingA);
      Draw(o);
      TargetNearest(o);
      birch_enemy_count_over();
      cpu.a0 = o;
      // The count's answer comes back in the low byte of d0. If there are too many enemies, or no
      // free slot is counted, the enemy gives itself up before placing any prop.
      if ((cpu.d0 & 0xFF) != 0 || rd8(A5() + kPoolFreeCounts) == 0) return Release(Type9(), o);
      PlaceProp(o, birch_obj_alloc_a, 19, 1, -80, 0, 0);
      return PlaceProp(o, birch_obj_alloc_c, 12, 3, -64, 76, -1);
    }
    case 2: return SwingOn(o, 4, kSwingB);
    case 4: return SwingOn(o, 6, kSwingC);
    case 6:
      if (EndOnB38(o)) {
        // A pause of 60 to 91 passes.
        wr8(o + kCount46, 60 + (Rand() & 31));
        wr8(o + kStep4, 8);
        StartSet(o, kStand);
      } else {
        AnimTick(o);
      }
      return Draw(o);
    default:
      if (CountDown(o, kCount46)) {
        Sound(66);
        wr8(o + kStep4, 2);
        StartSet(o, kSwingA);
      } else {
        AnimTick(o);
      }
      return Draw(o);
  }
}

void Mode10(uint32_t o) {
  if (rd8(o + kStep4) == 0) {
    Call(o, birch_enter_offscreen);
    return WalkInStart(o);
  }
  WalkInStep(o, true);
}

void M0(const EnemyType&, uint32_t o) { Mode0(o); }
void M1(const EnemyType&, uint32_t o) { Mode1(o); }
void M2(const EnemyType&, uint32_t o) { JumpIn(o, 8); }
void M3(const EnemyType&, uint32_t o) { HopIn(o, 8, kHopForward); }
void M4(const EnemyType&, uint32_t o) { HopIn(o, 24, kHopBack); }
void M5(const EnemyType&, uint32_t o) {
  // HopIn picks the nearest player, so the lane can be copied from the target only afterwards.
  HopIn(o, 8, kHopForward);
  wr16(o + kZi, rd16(Target(o) + kZi));
}
void M6(const EnemyType&, uint32_t o) { Mode6(o); }
void M7(const EnemyType&, uint32_t o) { Mode7(o); }
void M8(const EnemyType&, uint32_t o) { Mode8(o); }
void M9(const EnemyType&, uint32_t o) { Mode9(o); }
void M10(const EnemyType&, uint32_t o) { Mode10(o); }
// Indexed by the remapped kSubvariant, so the order must match the mode numbers that Init leaves
// there.
constexpr EnemyStep kModes[11] = {M0, M1, M2, M3, M4, M5, M6, M7, M8, M9, M10};

}  // namespace

// ---- Animations -------------------------------------------------------------------------------

uint32_t SetChain(Set s, uint32_t look) { return s < kSetCount && look < 3 ? AllChains()[look][s] : 0; }

void StartSet(uint32_t o, Set s) {
  // The boss wears pictures of its own.
  const uint32_t look = rd8(o + kVariant) == 4 ? 2 : rd8(o + kLook) & 1;
  Anim(o, SetChain(s, look));
  PaletteStep(o);
}

void AnimTick(uint32_t o) {
  Tick(o);
  PaletteStep(o);
}

bool IsBoss(uint32_t o) { return rd8(o + kVariant) == 4; }

// The allocator reads its parent from a0 and answers with d0 = 0 and the new object in a1. Returns
// 0 if there was no room; otherwise the caller still has to fill in facing, direction and
// subvariant.
uint32_t Spawn(uint32_t o, void (*alloc)(), uint32_t status, uint32_t type, uint32_t variant, int32_t dx, int32_t dy,
               int32_t dz) {
  cpu.a0 = o;
  alloc();
  const uint32_t r = cpu.d0 == 0 ? cpu.a1 : 0;
  cpu.a0 = o;
  if (r == 0) return 0;
  wr8(r + kStatus, status);
  wr16(r + kRoutine, 0);
  wr16(r + kWork4, 0);
  wr8(r + kType, type);
  wr8(r + kVariant, variant);
  // Offsets are whole pixels turned into 16.16 fixed point. The unsigned sum wraps, so a dx of -80
  // moves the object 80 to the left.
  wr32(r + kX, rd32(o + kX) + uint32_t(dx * 65536));
  wr32(r + kY, rd32(o + kY) + uint32_t(dy * 65536));
  wr32(r + kZ, rd32(o + kZ) + uint32_t(dz * 65536));
  return r;
}

void Land(uint32_t o) {
  Sound(76);
  DustMoving(o);
  wr8(o + kAirborne, 0);
}
void Face(uint32_t o) {
  Target(o);
  FaceTarget(o);
}

// ---- Decisions --------------------------------------------------------------------------------

void Decide(uint32_t o) {
  wr8(o + kSub, 2);
  birch_enemy9_decide(o);
}

// Sorts the target's position into zones. In the same lane, a dx of 20 backs off, 100 attacks, 180
// approaches and 200 leaps to the centre. With dz at 15, a dx of 60 goes to the lane moves and 150
// approaches.
void birch_enemy9_decide(uint32_t o) {
  Face(o);
  // The clock is looked at only when a decision is due, so a countdown that ends during a move
  // waits for that move to finish.
  if (IsBoss(o) && BirchBossClock.repeat != 0 && BirchBossClock.countdown == 0) {
    BirchBossClock.countdown = 480;
    wr8(o + kSub, 30);
    wr8(o + kStatus, 3);
    return birch_enemy9_phase(o);
  }
  const uint32_t t = Target(o);
  const int32_t dz = Dz(o, t), dx = Dx(o, t);
  if (!Within(dz, -24, 23)) return birch_enemy9_approach_pick(o);
  if (!Within(dx, -192, 191)) return birch_enemy9_leap_to_centre(o);
  if (Within(dz, -7, 8)) {
    if (!Within(dx, -176, 175)) return birch_enemy9_approach_pick(o);
    if (Within(dx, -32, 31)) return birch_enemy9_back_off(o);
    return birch_enemy9_pick_attack(o);
  }
  if (!Within(dx, -112, 111)) return birch_enemy9_approach_pick(o);
  if (!Within(dx, -32, 31)) return birch_enemy9_lane_pick(o);
  if (Within(dz, -12, 11)) return birch_enemy9_back_off(o);
  // Nearly above or below the target, the enemy sidesteps. Bit 16 keeps the side of the old
  // heading and the rest becomes 8, so 4 turns into 8 (right) and 20 into 24 (left).
  wr8(o + kDirection, (rd8(o + kDirection) & 16) | 8);
  birch_enemy9_walk_anim(o);
  SetStepTable(o, 9);
  wr8(o + kWalkTimer, 39);
  birch_enemy9_walk_step(o);
}

namespace {
// The remainders here and in SetOf keep the indices inside the action tables, whatever the level
// has grown to.
uint32_t Row(uint32_t o) { return rd8(o + kLevel) % 5; }
uint32_t SetOf(uint32_t o) { return rd8(o + kActionSet) % 3; }
}  // namespace

// Distance picks the table: beyond about 120 far, beyond about 80 mid, otherwise near. Against a
// target in the air, near and mid both give action 16, the rising attack.
void birch_enemy9_pick_attack(uint32_t o) {
  const uint32_t t = Target(o);
  MirrorOffsets(o);
  const int32_t dx = Dx(o, t);
  if (!Within(dx, -120, 119)) return birch_enemy9_pick_far(o);
  if (!Within(dx, -80, 79)) return birch_enemy9_pick_mid(o);
  if (Airborne(t)) return birch_enemy9_do_action(o, 16);
  const uint32_t code = rd8(t + kAttackId);
  // Each near row has two halves of 32. A target showing code 17 or 18 uses the second, so a roll
  // of 5 reads column 37 instead of 5.
  const uint32_t column = (Rand() & 31) + (code == 17 || code == 18 ? 32 : 0);
  birch_enemy9_do_action(o, kNearActions[SetOf(o)][Row(o)][column]);
}

void birch_enemy9_pick_mid(uint32_t o) {
  if (Airborne(Target(o))) return birch_enemy9_do_action(o, 16);
  birch_enemy9_do_action(o, kMidActions[SetOf(o)][Row(o)][Rand() & 31]);
}

void birch_enemy9_pick_far(uint32_t o) { birch_enemy9_do_action(o, kFarActions[SetOf(o)][Row(o)][Rand() & 31]); }

// Action codes are even. The walking ones (6, 8, 24) take their first step at once and leave kSub
// as it was; most others set a sub-state and start its animation.
void birch_enemy9_do_action(uint32_t o, uint32_t code) {
  Target(o);
  if (code != 0) wr8(o + kThrowRun, 0);
  switch (code) {
    case 0:
      // After three knife throws in a row the fourth becomes action 14, a swing. Since 14 is not
      // 0, that call also resets the run.
      if (rd8(o + kThrowRun) == 3) return birch_enemy9_do_action(o, 14);
      wr8(o + kThrowRun, rd8(o + kThrowRun) + 1);
      wr8(o + kSub, 8);
      return StartSet(o, kKnifeThrow);
    case 2:
      Jump(o, 14, 8, 4.625, -0.25);
      wr8(o + kDirection, Along(o));
      wr8(o + kDirectionSaved, rd8(o + kDirection));
      return StartSet(o, kJumpAttack);
    case 4:
      wr8(o + kSub, 28);
      SetStepTable(o, 10);
      AimOffset(o);
      return StartSet(o, kHopForward);
    case 6:
      Walk(o, 4, 15, true);
      // Walks straight along the depth axis, up or down at random, to change lanes.
      wr8(o + kDirection, (Rand() & 16) != 0 ? 16 : 0);
      return birch_enemy9_walk_step(o);
    case 8:
      Walk(o, 4, 39, true);
      AimOffset(o);
      return birch_enemy9_walk_step(o);
    case 10:
      wr8(o + kSub, 28);
      SetStepTable(o, 14);
      // Flipping bit 16 turns a heading right round: a target at 8 is hopped away from at 24.
      wr8(o + kDirection, DirectionToTarget(o) ^ 16);
      return StartSet(o, kHopBack);
    case 12:
      wr8(o + kWaitTimer, 90);
      wr8(o + kSub, 20);
      return StartSet(o, kTaunt);
    case 14:
      Sound(66);
      wr8(o + kSub, 6);
      return StartSet(o, kSwingC);
    case 16:
      // Passing 0 keeps the current step table, and the direction is left alone too.
      Jump(o, 16, 0, 6.5, -0.25);
      return StartSet(o, kJumpAttack);
    case 18:
      Jump(o, 24, 12, 5.5, -0.28125);
      wr8(o + kDirection, Against(o));
      return StartSet(o, kJumpBack);
    case 20:
      Jump(o, 24, 16, 6.5, -0.3125);
      wr8(o + kDirection, Along(o));
      return StartSet(o, kJumpForward);
    case 22: return birch_enemy9_back_off(o);
    case 24:
      Walk(o, 8, 19, true);
      AimOffset2(o);
      return birch_enemy9_walk_step(o);
    case 26:
      Sound(66);
      wr8(o + kSub, 4);
      return StartSet(o, kSwingA);
    case 28:
      wr8(o + kSub, 12);
      return StartSet(o, kKick);
    case 30:
      Sound(66);
      // The same picture and sound as action 26, but run by sub-state 18 instead of 4.
      wr8(o + kSub, 18);
      return StartSet(o, kSwingA);
    case 32:
      wr8(o + kSub, 10);
      return StartSet(o, kLob);
    default: Dispatch(Type9(), o, code, nullptr, 0, "action");
  }
}

void birch_enemy9_approach_pick(uint32_t o) {
  Target(o);
  wr8(o + kThrowRun, 0);
  if (PlayerB(o)) return birch_enemy9_pick_attack(o);
  // WalkState counts this down, so a random reaction can come up at most once per 180 walking
  // passes, and only when an approach is being picked.
  if (rd8(o + kReactCountdown) == 0) {
    wr8(o + kReactCountdown, 180);
    Call(o, birch_obj_random_reaction);
  }
  switch (kApproachMoves[rd8(o + kVariant) % 5][Rand() & 15]) {
    case 0:
      Walk(o, 8, 5, false);
      AimOffset(o);
      return TurningWalk(o);
    case 2:
      Walk(o, 4, 23, true);
      AimOffset(o);
      return TurningWalk(o);
    default: return birch_enemy9_leap_to_centre(o);
  }
}

void birch_enemy9_lane_pick(uint32_t o) {
  Target(o);
  wr8(o + kThrowRun, 0);
  const int32_t d = sx16(rd16(o + kXi)) - ScrollX();
  uint32_t move;
  // Outside the view, 0 to 383, the table is not rolled: the enemy faces inwards and move 4 hops
  // it along that facing, back into view.
  if (d < 0 || d >= 384) {
    wr8(o + kFacing, d < 0 ? 0 : 0x20);
    move = 4;
  } else {
    if (PlayerB(o)) return birch_enemy9_pick_attack(o);
    move = kLaneMoves[rd8(o + kVariant) % 5][Rand() & 15];
  }
  switch (move) {
    case 0:
      Walk(o, 4, 23, true);
      AimOffset(o);
      return birch_enemy9_walk_step(o);
    case 2:
      if (IsBoss(o)) Sound(44);
      wr8(o + kWaitTimer, 60);
      wr8(o + kSub, 20);
      return StartSet(o, kStand);
    case 4:
      wr8(o + kSub, 28);
      wr8(o + kFollowUp, 136);
      SetStepTable(o, 16);
      wr8(o + kDirection, Along(o));
      return StartSet(o, kHopForward);
    default:
      Walk(o, 8, 11, true);
      AimOffset2(o);
      return birch_enemy9_walk_step(o);
  }
}

void birch_enemy9_back_off(uint32_t o) {
  wr8(o + kThrowRun, 0);
  const int32_t d = sx16(rd16(o + kXi)) - ScrollX();
  // Backing away off screen would take the enemy further out, so it jumps to the centre instead.
  if (d < 0 || d >= 384) return birch_enemy9_hop_to_centre(o);
  birch_enemy9_slow_walk_anim(o);
  wr8(o + kWalkTimer, 19);
  SetStepTable(o, 8);
  const uint32_t away = DirectionToTarget(o) ^ 16;
  wr8(o + kDirection, away);
  // Adding 0xFFFF wraps to one pixel left, for headings 0 to 15; the other headings shift one
  // pixel right.
  wr16(o + kXi, rd16(o + kXi) + (away < 16 ? 0xFFFFu : 1u));
  birch_enemy9_walk_step(o);
}

// Goes back with the jump attack's animation, so its blow frames are live on the way. The leap
// below covers the same need with a plain jump.
void birch_enemy9_hop_to_centre(uint32_t o) {
  wr8(o + kThrowRun, 0);
  Jump(o, 14, 10, 4.75, -0.3125);
  StartSet(o, kJumpAttack);
  Draw(o);
  TowardCentre(o);
  wr8(o + kDirectionSaved, rd8(o + kDirection));
}

void birch_enemy9_leap_to_centre(uint32_t o) {
  Jump(o, 24, 12, 6.0, -0.28125);
  StartSet(o, kJumpForward);
  Draw(o);
  TowardCentre(o);
}

void birch_enemy9_walk_step(uint32_t o) {
  // Saved before moving, so the next turning walk starts from the heading really used here.
  wr8(o + kDirectionSaved, rd8(o + kDirection));
  StepDir(o);
  Collide(o);
  Draw(o);
  AnimTick(o);
}

void birch_enemy9_walk_anim(uint32_t o) {
  // The chain is restarted only if another one is running. A fast approach lasts 5 passes and the
  // first walk frame 8, so restarting on each decision would freeze the legs on that frame.
  if (rd8(o + kAttackId) != kCodeWalk) StartSet(o, kWalk);
}
void birch_enemy9_slow_walk_anim(uint32_t o) {
  if (rd8(o + kAttackId) != kCodeSlowWalk) StartSet(o, kSlowWalk);
}

void EnterModes(const EnemyType& t, uint32_t o) { Dispatch(t, o, rd8(o + kSubvariant) * 2, kModes, 11, "entry mode"); }

void WalkState(const EnemyType&, uint32_t o) {
  if (rd8(o + kReactCountdown) != 0) wr8(o + kReactCountdown, rd8(o + kReactCountdown) - 1);
  // A target that has left play is replaced before the decision below measures distances to it.
  if (!TargetInPlay(o)) TargetNearest(o);
  if (CountDown(o, kWalkTimer)) return birch_enemy9_decide(o);
  // Faces the target whatever the heading, so backing off is done without turning away.
  Face(o);
  birch_enemy9_walk_step(o);
}

void Release(const EnemyType& t, uint32_t o) {
  // The pool id must be reset before the shared release runs, since the boss carries a different
  // one.
  wr8(o + kPoolId, 1);
  birch_enemy_release(t, o);
}

// Built once and shared. Mode 9 and the unknown-action case fetch it here because they are not
// handed the type record.
const EnemyType& Type9() {
  static const EnemyType t = [] {
    EnemyType e{};
    e.type = 9;
    e.variants = 5;
    e.vitality = kStartVitality;
    e.offsets_x = kOffsetsX.v;
    e.offsets_z = kOffsetsZ.v;
    e.hit_rows = kShared.hit;
    e.stun_rows = kShared.stun;
    e.limit_rows = kStunLimits;
    e.spark_variant = 2;
    e.spark_dx = 26;
    e.spark_dy = 32;
    e.spark_sound = 60;
    e.defeat_sound = 36;
    e.sound_after_award = true;
    e.drop_table_low = 1;
    e.drop_table_high = 2;
    e.drops_low = kDropsLow;
    e.drops_high = kDropsHigh;
    e.sweep_a = kSweepDropsA;
    e.sweep_b = kSweepDropsB;
    e.score_first = kScoreFirst;
    e.score_second = kScoreSecond;
    e.substates = kStates;
    // The counts here and the 16 and 3 passed by Main and React describe the same tables, so they
    // have to change together.
    e.substate_count = 16;
    e.reactions = kReactions;
    e.reaction_count = 3;
    e.defeat = kDefeat;
    e.defeat_count = 9;
    e.defeat_anim = [](uint32_t) -> uint32_t { return 0; };
    return e;
  }();
  return t;
}

}  // namespace birch::en::t9

namespace {

// Types 9 and 18 are one module; of them only the boss (type 9, variant 4)
// shows the banner.
void KnivesEntry(bool banner) {
  using namespace birch::en;
  using namespace birch::en::t9;
  // Indexed by half of kRoutine: 0 sets up, 2 runs, 4 is the defeat and 6 the release.
  static constexpr EnemyStep kRoutines[4] = {Init, Main, birch_enemy_defeat_step, Release};
  BossEntry(Type9(), kRoutines, banner);
}

}  // namespace

void birch_enemy18_run() { KnivesEntry(false); }

// The object arrives in a0, and its variant is read there before the entry code runs.
void birch_enemy9_run() { KnivesEntry(rd8(cpu.a0 + birch::obj::kVariant) == 4); }
