// Enemy type 17, the bystanders: townsfolk who take no part in the fight.
// Variants 1-8 stand at fixed posts of the third stage's extra scene, still
// at first, then cheer for good; variant 0 walks in from the left and
// across; variants 10 and 11 walk in to a spot their creator gives, stand,
// act when their creator lets them and their patience runs out, and leave
// (11 first turns about and walks right again). Their creator may throw a
// walker or visitor back (state 4).
#include "shell/system/debug_print.h"
#include "titles/birch/data/figure_sprites.h"
#include "titles/birch/enemies/enemy_anims.h"
#include "titles/birch/enemies/enemy_kit.h"
#include "titles/birch/enemies/field_types.h"

namespace birch::en::t17 {

namespace {

namespace sp = birch::sprites;

constexpr uint32_t kStill = 176, kSpeed = 178, kLife = 180, kHidden = 182, kPatience = 184;
constexpr uint32_t kTurned = 187, kActing = 188, kTargetX = 190;

// ---- Tables -------------------------------------------------------------------------------

struct Post {
  uint16_t x, z;
};
constexpr Post kPosts[9] = {{0, 0},     {278, 88}, {230, 88}, {154, 88}, {106, 88},
                            {48, 48},   {88, 64},  {296, 64}, {336, 48}};
constexpr uint8_t kFacings[9] = {0, 32, 32, 0, 0, 0, 0, 32, 32};

// ---- Animations (placeholder chains of ours) ----------------------------------------------

enum Clip : uint32_t {
  kStartPose, kPostA, kPostB, kWalk1, kWalk2, kStand, kAct1, kAct2, kFallBack, kLying, kClips
};

struct Chains {
  uint32_t chain[kClips];
};
uint8_t g_area[1024];

Chains MakeChains() {
  ChainWriter w(g_area, sizeof g_area, EnemyFigureAttribute(sp::kTownPalette), kEnemyFigurePartList);
  auto t = [](uint32_t pose) { return sp::TownTile(pose); };
  constexpr auto kHeld = ChainEnd::kHold, kLooped = ChainEnd::kLoop;
  Chains c{};
  auto put = [&](Clip a, std::initializer_list<EnemyFrame> f, ChainEnd end) { c.chain[a] = w.Chain(f, end, kMark38); };
  put(kStartPose, {{t(sp::kTownStand), 30, 0, 0, 23}}, kHeld);
  // A post figure holds the first frame while it stands still.
  put(kPostA, {{t(sp::kTownCheerA), 14, 0, 0, 20}, {t(sp::kTownCheerB), 14, 0, 0, 20}}, kLooped);
  put(kPostB, {{t(sp::kWomanWaveA), 12, 0, 0, 20}, {t(sp::kWomanWaveB), 12, 0, 0, 20}}, kLooped);
  put(kWalk1, {{t(sp::kTownRunA), 5, 0, 0, 36}, {t(sp::kTownRunB), 5, 0, 0, 36}}, kLooped);
  put(kWalk2, {{t(sp::kTownWalkA), 9, 0, 0, 35}, {t(sp::kTownWalkB), 9, 0, 0, 35}}, kLooped);
  put(kStand, {{t(sp::kTownStand), 40, 0, 0, 23}}, kLooped);
  put(kAct1, {{t(sp::kTownClap), 10, 0, 0, 20}, {t(sp::kTownStand), 10, 0, 0, 20}}, kLooped);
  put(kAct2, {{t(sp::kTownBow), 24, 0, 0, 20}, {t(sp::kTownCheerB), 12, 0, 0, 20}, {t(sp::kTownClap), 10, 0, 0, 20}},
      kLooped);
  put(kFallBack, {{t(sp::kTownFall), 60, 0, 0, 17}}, kHeld);
  put(kLying, {{t(sp::kTownLie), 60, 0, 0, 18}}, kLooped);
  return c;
}
const Chains kChains = MakeChains();

void Restart(uint32_t o, Clip c) { Anim(o, kChains.chain[c]); }
bool Walker(uint32_t variant) { return variant == 0 || variant == 10 || variant == 11; }

// ---- Post figures -------------------------------------------------------------------------

void PostTake(uint32_t o) {
  const uint32_t v = rd8(o + kVariant);
  wr8(o + kSub, 2);
  wr16(o + kStill, v == 1 ? 290 : 230);
  wr8(o + kFacing, kFacings[v]);
  Restart(o, v >= 5 ? kPostB : kPostA);
  // Absolute places: the extra scene stands at the stage's origin.
  wr16(o + kXi, kPosts[v].x);
  wr16(o + kZi, kPosts[v].z);
}

void PostStill(uint32_t o) {
  if (!CountDown16(o, kStill)) return;
  wr8(o + kSub, 4);
  if (rd8(o + kVariant) != 1) Sound(96);
}

constexpr FieldStep kPostSteps[3] = {PostTake, PostStill, Tick};

// ---- Walkers and visitors -----------------------------------------------------------------

void WalkStart(uint32_t o) {
  wr8(o + kSub, 2);
  wr8(o + kDirection, 8);
  Restart(o, kWalk2);
  wr16(o + kSpeed, 2);
  if (rd8(o + kVariant) == 0 && (Rand() & 1) != 0) {
    Restart(o, kWalk1);
    wr16(o + kSpeed, 4);
  }
}

void Move(uint32_t o) {
  if ((rd16(o + kLife) & 31) == 0) Sound(93);
  const uint32_t speed = rd16(o + kSpeed);
  wr16(o + kXi, rd16(o + kXi) + (rd16(o + kLife) > 256 ? speed : -speed));
}

// Whether a visitor at its spot stays still: until its creator lets it
// act, and then while its patience lasts.
bool Patient(uint32_t o) {
  if (rd8(A5() + kProcessionFlag) == 0) return true;
  const int32_t left = int16_t(rd16(o + kPatience) - (Rand() & 3));
  wr16(o + kPatience, uint32_t(left));
  return left >= 0;
}

// A visitor at its spot: still, or now and then an act.
void StandAtSpot(uint32_t o) {
  if (Patient(o)) {
    if (rd8(o + kTurned) == 0) Restart(o, kStand);
    return;
  }
  if (rd8(o + kActing) == 0) {
    if ((Rand() & 31) != 0) return;
    wr8(o + kActing, 1);
    Restart(o, kAct1);
  }
  if ((Rand() & 63) == 0) {
    Restart(o, kAct2);
    Dust(o);
  }
}

void Walking(uint32_t o) {
  const uint32_t v = rd8(o + kVariant), life = rd16(o + kLife);
  if (v == 10 || (v == 11 && life > 400)) {
    if (life == 160) {
      wr8(o + kFacing, 32);
      Restart(o, kWalk1);
      wr16(o + kSpeed, 4);
      Move(o);
    } else if (S16(o, kXi) < S16(o, kTargetX)) {
      Move(o);
    } else {
      StandAtSpot(o);
    }
  } else if (v == 11 && life == 400) {
    wr8(o + kFacing, 0);
    Restart(o, kWalk2);
    wr16(o + kSpeed, 2);
    wr8(o + kTurned, 1);
  } else {
    Move(o);
  }
  Tick(o);
}

// Thrown back by its creator: a flight to the left, a landing, 128 frames
// of lying while blinking.
void FallBack(uint32_t o) {
  switch (rd8(o + kStep4)) {
    case 0:
      wr8(o + kStep4, 2);
      wr8(o + kStun, 0);
      wr8(o + kAirborne, 1);
      wr32(o + kVy, uint32_t(Fx(3.625)));
      wr32(o + kGravity, uint32_t(Fx(-0.3046875)));
      wr32(o + kVx, uint32_t(Fx(-3.25)));
      wr8(o + kDirectionSaved, 8);
      Sound(59);
      Restart(o, kFallBack);
      return Draw(o);
    case 2:
      if (MoveFall(o)) {
        Collide(o);
        Tick(o);
      } else {
        wr8(o + kAirborne, 0);
        wr16(o + kStill, 128);
        wr8(o + kStep4, 4);
        Sound(94);
        Restart(o, kLying);
      }
      return Draw(o);
    case 4:
      if (CountDown16(o, kStill)) {
        wr8(o + kRoutine, 4);
        return;
      }
      wr8(o + kHidden, rd16(o + kStill) & 1);
      return Tick(o);
    default:
      RunChecked(17, o, rd8(o + kStep4), nullptr, 0, "fall-back step");
  }
}

constexpr FieldStep kWalkSteps[3] = {WalkStart, Walking, FallBack};

// ---- The routines --------------------------------------------------------------------------

void Start(uint32_t o) {
  wr8(o + kRoutine, 2);
  wr8(o + kSub, 0);
  wr8(o + kStatus, 3);
  wr8(o + kVisible, 1);
  for (uint32_t f : {kInReaction, kChanged, kAirborne, kStun, kCarrier, kGrab, kHidden, kTurned, kActing})
    wr8(o + f, 0);
  wr16(o + kConnected, 0);
  wr32(o + kY, 0);
  wr8(o + kSpriteState, 255);
  wr16(o + kLife, 544);
  wr16(o + kPatience, 100);
  Restart(o, kStartPose);
  Draw3(o);
}

void Update(uint32_t o) {
  const uint32_t v = rd8(o + kVariant);
  if (!Walker(v)) {
    // The post tables hold variants 1-8 only.
    if (v > 8) return void(RunChecked(17, o, v, nullptr, 0, "post variant"));
    if (!RunChecked(17, o, rd8(o + kSub), kPostSteps, 3, "post step")) return;
  } else {
    if (CountDown16(o, kLife)) wr8(o + kRoutine, 4);
    else if (!RunChecked(17, o, rd8(o + kSub), kWalkSteps, 3, "walk step") || rd8(o + kStatus) == 0) return;
    if (rd16(o + kLife) == 0 || S16(o, kXi) >= S16(A5(), kCameraX) + 400) wr8(o + kRoutine, 6);
  }
  if (rd8(o + kHidden) == 0) Draw3(o);
}

}  // namespace

}  // namespace birch::en::t17

void birch_t17_run() {
  using namespace birch::en::t17;
  const uint32_t o = cpu.a0;
  static constexpr birch::en::FieldStep kRoutines[4] = {Start, Update, birch::en::Release, birch::en::Release};
  birch::en::RunChecked(17, o, rd8(o + birch::obj::kRoutine), kRoutines, 4, "routine byte");
  cpu.a0 = o;
}
