// Enemy type 11: a hawk that any hit brings down. It waits on a perch and
// takes off when a player comes near, rests and stirs, comes in flying,
// sweeps down across the screen and back up, or leaps from a perch into a
// low cruise. Flying high it crosses the screen bobbing, turns about near
// the far edge, dives once a crossing when it passes its target and leaves
// after five attacks; cruising low it hovers over its target and drops its
// small objects. Hit, it tumbles, lies blinking, leaves its remains and is
// gone.
#include "titles/birch/data/enemy_sprites_b.h"
#include "titles/birch/enemies/enemy_anims.h"
#include "titles/birch/enemies/enemy_kit.h"
#include "titles/birch/enemies/enemy_types.h"
#include "titles/birch/enemies/types.h"

namespace birch::en::t11 {

namespace {

namespace sp = birch::sprites;

constexpr uint32_t kFlightTime = kTimer, kVxWord = 66, kVyWord = 70;
constexpr uint32_t kAirTimer = 179, kRestWait = 182, kClimbing = 183, kClimbStep = 184, kOwner = 186;
constexpr uint32_t kDiveDecided = 188, kHoverDone = 190, kAttacks = 191;

// ---- Tables -------------------------------------------------------------------------

// The flyer's blows hurt at the codes of its dive and swoop (0, 1, 8, 16
// and 24), for both variants.
constexpr uint8_t kHitRows[2][32] = {
    {6, 6, 0, 0, 0, 0, 0, 0, 6, 0, 0, 0, 0, 0, 0, 0, 6, 0, 0, 0, 0, 0, 0, 0, 6},
    {6, 6, 0, 0, 0, 0, 0, 0, 6, 0, 0, 0, 0, 0, 0, 0, 6, 0, 0, 0, 0, 0, 0, 0, 6}};
constexpr uint8_t kStunRows[2][32] = {
    {3, 3, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 3},
    {3, 3, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 3}};
// Linked, never read: any hit ends the flyer.
constexpr uint8_t kLimitRows[2][3] = {{19, 16, 13}, {19, 16, 13}};

constexpr uint16_t kVitalities[2] = {8, 8};
constexpr int16_t kNoOffsets[2][16] = {};

// Whether it dives when it passes its target (2 dive, 0 not).
constexpr uint8_t kDiveChoice[16] = {2, 2, 2, 2, 2, 2, 0, 0, 2, 2, 2, 2, 2, 2, 0, 0};

// The drop a pick gives is the same in every entry.
constexpr uint16_t kDrops[2][4] = {{0x0901, 0x0901, 0x0901, 0x0901}, {0x0901, 0x0901, 0x0901, 0x0901}};
constexpr uint8_t kScoreHitter[4][2] = {{32, 32}, {60, 60}, {84, 84}, {96, 96}};
constexpr uint8_t kScoreOthers[4][2] = {{12, 12}, {32, 32}, {48, 48}, {60, 60}};

// ---- Animations -------------------------------------------------------------------------

// Frame codes: 2 flying (harmless), 0 the dive's strike, 8 the swoop's.
constexpr uint8_t kCodeFly = 2, kCodeDive = 0, kCodeSwoop = 8, kCodeDown = 18;

enum Clip : uint32_t {
  kInitial, kPerch, kTakeOff, kStir, kFlight, kDive, kSwoopLow, kTurn, kCruise, kFall, kEnd, kAnimCount
};

struct Chains {
  uint32_t chain[kAnimCount];
};
uint8_t g_area[1024];

Chains MakeChains() {
  ChainWriter w(g_area, sizeof g_area, EnemyFigureAttribute(sp::kHawkPalette), kEnemyFigurePartList);
  auto t = [](uint32_t pose) { return sp::HawkTile(pose); };
  Chains c{};
  auto put = [&](Clip a, std::initializer_list<EnemyFrame> f, bool loop) {
    c.chain[a] = w.Chain(f, loop ? ChainEnd::kLoop : ChainEnd::kHold, 0);
  };
  put(kInitial, {{t(sp::kHawkPerch), 60, 0, 0, kCodeFly}}, false);
  put(kPerch, {{t(sp::kHawkPerch), 40, 0, 0, kCodeFly}, {t(sp::kHawkWingsLevel), 8, 0, 0, kCodeFly}}, true);
  put(kTakeOff, {{t(sp::kHawkWingsUp), 3, 0, 0, kCodeFly}, {t(sp::kHawkWingsDown), 3, 0, 0, kCodeFly}}, true);
  put(kStir, {{t(sp::kHawkPerch), 24, 0, 0, kCodeFly}, {t(sp::kHawkWingsUp), 6, 0, 0, kCodeFly},
              {t(sp::kHawkWingsLevel), 6, 0, 0, kCodeFly}}, true);
  // +39 0 rises a pixel a pass, 1 sinks one; a turn may start on the 1s.
  put(kFlight, {{t(sp::kHawkWingsUp), 6, 0, 0, kCodeFly}, {t(sp::kHawkWingsLevel), 6, 0, 0, kCodeFly},
                {t(sp::kHawkWingsDown), 6, 0, 1, kCodeFly}, {t(sp::kHawkWingsLevel), 6, 0, 1, kCodeFly}}, true);
  put(kDive, {{t(sp::kHawkDive), 60, 0, 0, kCodeDive, true}}, false);
  put(kSwoopLow, {{t(sp::kHawkSwoop), 4, 0, 0, kCodeSwoop, true}, {t(sp::kHawkWingsUp), 4, 0, 1, kCodeSwoop, true}},
      true);
  // The frame of +39 0x80 turns the hawk round and ends the turn.
  put(kTurn, {{t(sp::kHawkWingsLevel), 6, 0, 0, kCodeFly}, {t(sp::kHawkTurn), 10, 0, 0, kCodeFly},
              {t(sp::kHawkWingsLevel), 2, 0, 0x80, kCodeFly}}, false);
  put(kCruise, {{t(sp::kHawkWingsUp), 4, 0, 0, kCodeFly}, {t(sp::kHawkWingsDown), 4, 0, 1, kCodeFly}}, true);
  // Its first frame is the time it lies after the fall.
  put(kFall, {{t(sp::kHawkFallen), 40, 0, 0, kCodeDown}, {t(sp::kHawkFallen), 30, 0, 0, kCodeDown}}, false);
  put(kEnd, {{t(sp::kHawkFeathers), 24, 0, 0, kCodeDown}}, false);
  return c;
}
const Chains kChains = MakeChains();

void StartAnim(uint32_t o, Clip a) { Anim(o, kChains.chain[a]); }

// ---- Small steps -----------------------------------------------------------------------

int32_t IntY(uint32_t o) { return S16(o, kYi); }
void AddX(uint32_t o, int32_t d) { wr16(o + kXi, rd16(o + kXi) + uint32_t(d)); }
void AddY(uint32_t o, int32_t d) { wr16(o + kYi, rd16(o + kYi) + uint32_t(d)); }
// The styles set whole pixels a pass; the fractions go with them.
void SetVx(uint32_t o, int32_t v) { wr32(o + kVx, uint32_t(v) << 16); }
void SetVy(uint32_t o, int32_t v) { wr32(o + kVy, uint32_t(v) << 16); }
int32_t VxWord(uint32_t o) { return S16(o, kVxWord); }
int32_t VyWord(uint32_t o) { return S16(o, kVyWord); }
bool FacingRight(uint32_t o) { return rd8(o + kFacing) == 0; }
void DrawTickCollide(uint32_t o) {
  Collide(o);
  Tick(o);
  Draw(o);
}
// Bobbing by the frame's +39: up a pixel on 0, down on 1 (or on the other
// phase).
void Bob(uint32_t o, bool other_phase) {
  const bool zero = rd8(o + kFrameB39) == 0;
  AddY(o, zero != other_phase ? 1 : -1);
}
void Reverse(uint32_t o) {
  wr8(o + kFacing, (rd8(o + kFacing) + 0x20) & 0x20);
  wr8(o + kDirection, (rd8(o + kDirection) + 16) & 31);
}
void ZTowardTarget(uint32_t o) {
  const int32_t dz = Dz(o);
  if (dz != 0) wr16(o + kZi, rd16(o + kZi) + uint32_t(dz > 0 ? 1 : -1));
}
void Leave(uint32_t o) { wr8(o + kRoutine, 6); }

// A pool C object of a type beside the flyer, holding its handle in +186;
// 0 when the pool is empty.
uint32_t Place(uint32_t o, uint32_t type, uint32_t variant, int32_t dy) {
  const uint32_t c = PlaceObject(o, birch_obj_alloc_c, 1, type, variant, 0, dy, 0);
  if (c != 0) wr16(c + kOwner, Handle(o));
  return c;
}

void SpawnPair(uint32_t o) {
  if (Place(o, 44, 0, -8) == 0) return;
  AddX(o, 6);
  if (Place(o, 44, 1, -10) == 0) return;
  AddX(o, 6);
}

void SpawnFour(uint32_t o) {
  if (Place(o, 44, 0, -4) == 0 || Place(o, 44, 1, 4) == 0) return;
  SpawnPair(o);
}

// ---- High flight ------------------------------------------------------------------------

void FlightAnim(uint32_t o) {
  StartAnim(o, kFlight);
}

void DiveStart(uint32_t o) {
  wr8(o + kSub, 4);
  wr8(o + kAttacks, rd8(o + kAttacks) + 1);
  wr8(o + kClimbing, 0);
  SetVy(o, -7);
  wr32(o + kGravity, 0x4000);
  wr16(o + kClimbStep, uint32_t(FacingRight(o) ? 2 : -2));
  StartAnim(o, kDive);
}

void TurnStart(uint32_t o) {
  wr8(o + kSub, 10);
  wr32(o + kVy, 0);
  wr32(o + kGravity, 0);
  SetStepTable(o, 8);
  StartAnim(o, kTurn);
  Draw(o);
  Tick(o);
}

// Past Y 192 it comes round again from the side it faces, at the target's
// depth, or leaves after its fifth attack.
void Wrap(uint32_t o) {
  if (IntY(o) < 192) return;
  if (rd8(o + kAttacks) >= 5) return Leave(o);
  wr8(o + kDiveDecided, 0);
  wr16(o + kZi, rd16(Target(o) + kZi));
  wr16(o + kXi, uint32_t(ScrollX() + (FacingRight(o) ? 480 : -64)));
  Reverse(o);
  wr16(o + kYi, 100);
  wr8(o + kSub, 2);
}

void TurnCheck(uint32_t o) {
  if (rd8(o + kSub) == 10 || rd8(o + kFrameB39) == 0) return;
  const int32_t r = int32_t(Rand() & 31), x = S16(o, kXi);
  if ((FacingRight(o) && x >= ScrollX() + 304 + r) || (!FacingRight(o) && x <= ScrollX() + 32 + r)) TurnStart(o);
}

void DiveCheck(uint32_t o) {
  const uint32_t time = (rd16(o + kFlightTime) + 1) & 0xFFFF;
  wr16(o + kFlightTime, time);
  if (time >= 4608) {
    wr8(o + kAttacks, 4);
    return DiveStart(o);
  }
  if (rd8(o + kDiveDecided) != 0) return;
  const int32_t x = S16(o, kXi), tx = S16(Target(o), kXi) + 16;
  if (FacingRight(o) ? x < tx : x > tx) return;
  wr8(o + kDiveDecided, 1);
  if (kDiveChoice[Rand() & 15] == 2) DiveStart(o);
}

void Flight(uint32_t o) {
  Wrap(o);
  TurnCheck(o);
  DiveCheck(o);
  Bob(o, false);
  StepDir(o);
  Tick(o);
  Draw(o);
}

void Dive(uint32_t o) {
  if (VyWord(o) >= 0 && rd8(o + kClimbing) == 0) {
    StartAnim(o, kTakeOff);
    wr8(o + kClimbing, 1);
    Sound(58);
  }
  if (rd8(o + kClimbing) != 0) {
    AddX(o, S16(o, kClimbStep));
    if (IntY(o) >= 224) {
      wr8(o + kSub, 2);
      FlightAnim(o);
      return Draw(o);
    }
  }
  wr32(o + kVy, rd32(o + kVy) + rd32(o + kGravity));
  AddY(o, VyWord(o));
  if (IntY(o) < 16) wr16(o + kVyWord, 0);
  Tick(o);
  Draw(o);
}

void Turn(uint32_t o) {
  Target(o);
  const uint32_t cue = rd8(o + kFrameB39);
  if (cue == 0x80) Reverse(o);
  ZTowardTarget(o);
  if ((cue & 0x80) != 0) {
    wr8(o + kSub, 2);
    SetStepTable(o, 12);
    wr8(o + kDiveDecided, 0);
    FlightAnim(o);
  }
  StepDir(o);
  Draw(o);
  Tick(o);
}

void Idle(uint32_t o) {
  Tick(o);
  Draw(o);
}

// ---- Low cruise -------------------------------------------------------------------------

void CruiseStart(uint32_t o) {
  wr8(o + kAirborne, 1);
  wr8(o + kHoverDone, 0);
  wr16(o + kYi, 24);
  StartAnim(o, kCruise);
  wr8(o + kStep4, 6);
}

void HoverEnd(uint32_t o) {
  wr8(o + kStep4, 6);
  wr8(o + kHoverDone, 1);
  StartAnim(o, kCruise);
  DrawTickCollide(o);
}

void Cruise(uint32_t o) {
  const int32_t x = S16(o, kXi) - ScrollX();
  const uint32_t t = Target(o);
  if (x <= 12 || x >= 412) Leave(o);
  Bob(o, false);
  if (rd8(o + kHoverDone) == 0) {
    wr8(o + kAirTimer, 34 + (Rand() & 63));
    const int32_t d = S16(t, kXi) + 16 + int32_t(Rand() & 15), own = S16(o, kXi);
    if ((FacingRight(o) && own >= d - 24) || (!FacingRight(o) && own <= d + 24)) {
      wr8(o + kStep4, 8);
      StartAnim(o, kSwoopLow);
    }
  }
  AddX(o, FacingRight(o) ? 4 : -4);
  DrawTickCollide(o);
}

void Hover(uint32_t o) {
  Target(o);
  if (CountDown(o, kAirTimer)) return HoverEnd(o);
  if (rd8(o + kConnected) != 0) {
    wr8(o + kAttacks, rd8(o + kAttacks) + 1);
    if (rd8(o + kAttacks) == 4) return HoverEnd(o);
  }
  Bob(o, true);
  if ((Rand() & 1) == 0) ZTowardTarget(o);
  const uint32_t timer = rd8(o + kAirTimer);
  if (timer >= 10 && timer <= 18) {
    if (timer == 18) SpawnPair(o);
    AddX(o, 3);
    AddY(o, timer > 14 ? 1 : 2);
  }
  DrawTickCollide(o);
}

// ---- Entry styles -----------------------------------------------------------------------

void PerchAt44(uint32_t o) {
  StartAnim(o, kPerch);
  AddX(o, -26);
  wr16(o + kYi, 44);
  wr8(o + kStep4, 2);
}

// Waiting on the perch for a player within 112 px; then the leap off it.
void PerchWait(uint32_t o, int32_t vx, int32_t vy, int32_t gravity, uint32_t air) {
  DrawTickCollide(o);
  if (!PlayerWithin(o, 112)) return;
  SetVx(o, vx);
  SetVy(o, vy);
  wr32(o + kGravity, uint32_t(gravity));
  wr8(o + kAirborne, 1);
  wr8(o + kAirTimer, air);
  Sound(58);
  StartAnim(o, kTakeOff);
  wr8(o + kStep4, 4);
}

void HighFlightFrom(uint32_t o) {
  FlightAnim(o);
  Draw(o);
  wr8(o + kAirborne, 1);
  wr8(o + kSub, 2);
  SetStepTable(o, 12);
}

void PerchedFliesUp(uint32_t o) {
  switch (rd8(o + kStep4)) {
    case 0:
      StartAnim(o, kPerch);
      wr8(o + kStep4, 2);
      return;
    case 2:
      DrawTickCollide(o);
      if (!PlayerWithin(o, 112)) return;
      StartAnim(o, kTakeOff);
      wr8(o + kStep4, 4);
      return;
    default:
      AddY(o, 4);
      AddX(o, -2);
      Tick(o);
      Draw(o);
      if (IntY(o) < 288) return;
      HighFlightFrom(o);
      wr16(o + kZi, rd16(Target(o) + kZi));
      return;
  }
}

void Resting(uint32_t o) {
  StartAnim(o, kStir);
  Collide(o);
  Draw(o);
  const bool near = PlayerWithin(o, 128);
  if (!near && !CountDown(o, kRestWait)) return;
  wr8(o + kSub, 6);
  TargetNearest(o);
}

void InFlight(uint32_t o, bool at_target_depth) {
  HighFlightFrom(o);
  if (at_target_depth) wr16(o + kZi, rd16(Target(o) + kZi));
  wr16(o + kYi, 96);
}

void Sweep(uint32_t o, int32_t vx) {
  if (rd8(o + kStep4) == 0) {
    StartAnim(o, kSwoopLow);
    wr8(o + kAirborne, 1);
    SetVy(o, -4);
    SetVx(o, vx);
    wr8(o + kClimbing, 0);
    wr16(o + kYi, rd16(o + kZi));
    wr16(o + kZi, rd16(Target(o) + kZi));
    wr16(o + kXi, uint32_t(ScrollX() + 416));
    if (FacingRight(o)) {
      wr16(o + kXi, uint32_t(ScrollX()));
      SetVx(o, -vx);
    }
    Draw(o);
    wr8(o + kStep4, 2);
    return;
  }
  if (IntY(o) <= 32) {
    wr8(o + kClimbing, 1);
    FlightAnim(o);
    wr32(o + kVy, uint32_t(-int32_t(rd32(o + kVy))));
  }
  if (IntY(o) <= 64 && rd8(o + kClimbing) == 0) StartAnim(o, kSwoopLow);
  AddX(o, VxWord(o));
  AddY(o, VyWord(o));
  if (rd8(o + kClimbing) != 0) {
    Collide(o);
    if (IntY(o) >= 160) return Leave(o);
  }
  Tick(o);
  Draw(o);
}

// The leaps off a perch: while the timer runs and it is above 18 (style 6)
// or while the timer runs (style 8), a fall with a second step in X.
bool Leaping(uint32_t o, bool low_stop, bool glide) {
  const bool running = !CountDown(o, kAirTimer);
  if (!running || (low_stop && IntY(o) <= 18)) return false;
  if (low_stop && VyWord(o) < 0) wr16(o + kVxWord, uint32_t(-1));
  MoveFall(o);
  if (glide) wr32(o + kVx, rd32(o + kVx) + rd32(o + kGravity));
  AddX(o, VxWord(o));
  DrawTickCollide(o);
  return true;
}

void LeapIntoCruise(uint32_t o) {
  switch (rd8(o + kStep4)) {
    case 0: return PerchAt44(o);
    case 2: return PerchWait(o, 1, 6, -0x4000, 120);
    case 4:
      if (Leaping(o, true, false)) return;
      wr8(o + kDirection, 24);
      CruiseStart(o);
      return Draw(o);
    case 6: return Cruise(o);
    default: return Hover(o);
  }
}

void FlutterIntoCruise(uint32_t o) {
  switch (rd8(o + kStep4)) {
    case 0:
      SetVx(o, FacingRight(o) ? 2 : -2);
      SetVy(o, 6);
      wr32(o + kGravity, uint32_t(-0x8000));
      wr8(o + kAirborne, 0);
      StartAnim(o, kPerch);
      wr16(o + kYi, 66);
      if (Place(o, 42, 0, 0) == 0) return Call(o, ::birch_enemy_release);
      Place(o, 43, 0, 0);
      wr8(o + kStep4, 2);
      [[fallthrough]];
    case 2:
      if (MoveFall(o) && IntY(o) > 64) return Draw(o);
      wr8(o + kAirborne, 0);
      wr8(o + kDirection, 24);
      wr8(o + kAirTimer, 2);
      wr8(o + kStep4, 4);
      return Draw(o);
    case 4:
      if (CountDown(o, kAirTimer)) {
        Sound(58);
        CruiseStart(o);
      } else {
        Tick(o);
        Collide(o);
      }
      return Draw(o);
    case 6: return Cruise(o);
    default: return Hover(o);
  }
}

void LeapAndLeave(uint32_t o) {
  switch (rd8(o + kStep4)) {
    case 0: return PerchAt44(o);
    case 2: return PerchWait(o, 3, 2, -0x2000, 20);
    case 4:
      if (Leaping(o, false, true)) return;
      wr8(o + kAirborne, 1);
      SetVy(o, 0);
      wr32(o + kGravity, 0);
      SetVx(o, 4);
      wr8(o + kDirection, 24);
      StartAnim(o, kCruise);
      wr8(o + kStep4, 6);
      return;
    default:
      if (S16(o, kXi) <= ScrollX()) return Leave(o);
      AddX(o, VxWord(o));
      AddY(o, VyWord(o));
      Tick(o);
      return Draw(o);
  }
}

const EnemyStep kStyles[9] = {
    Step<PerchedFliesUp>, Step<Resting>,
    [](const EnemyType&, uint32_t o) { InFlight(o, true); },
    [](const EnemyType&, uint32_t o) { InFlight(o, false); },
    [](const EnemyType&, uint32_t o) { Sweep(o, -4); },
    [](const EnemyType&, uint32_t o) { Sweep(o, -3); },
    Step<LeapIntoCruise>, Step<FlutterIntoCruise>, Step<LeapAndLeave>,
};

void Entry(const EnemyType& t, uint32_t o) { DispatchMode(t, o, kStyles, 9); }

const EnemyStep kStates[6] = {Entry, Step<Flight>, Step<Dive>, Step<Idle>, nullptr, Step<Turn>};

// ---- Defeat -----------------------------------------------------------------------------

void DefeatLaunch(const EnemyType&, uint32_t o) {
  const uint32_t hitter = Hitter(o);
  const bool right = hitter == 0 || rd8(hitter + kFacing) == 0;
  wr8(o + kAirborne, 5);
  wr32(o + kVy, 0x48000);
  wr32(o + kGravity, uint32_t(-0x4C00));
  wr32(o + kVx, right ? 0x2E000 : uint32_t(-0x2E000));
  SpawnFour(o);
  wr8(o + kSub, 2);
  StartAnim(o, kFall);
  Draw(o);
}

// Lying on the ground, blinking; at the end its remains stay in its place.
void DefeatLie(const EnemyType&, uint32_t o) {
  if (LiesBlinking(o)) return;
  // Its remains stay on the ground in its place.
  const uint32_t c = PlaceObject(o, birch_obj_alloc_c, 1, 31, rd8(o + kVariant) == 0 ? 0 : 1, 0, 0, 0);
  if (c != 0) wr32(c + kY, 0);
  wr8(o + kSub, 6);
  StartAnim(o, kEnd);
  Draw(o);
}

const EnemyStep kDefeat[4] = {DefeatLaunch, birch_enemy_defeat_fall, DefeatLie, birch_enemy_defeat_vanish};

uint32_t DefeatAnim11(uint32_t which) { return kChains.chain[which == kAnimDefeatLast ? kEnd : kFall]; }

}  // namespace

}  // namespace birch::en::t11

namespace birch::en {

using namespace t11;

const EnemyType kEnemy11 = {
    .type = 11, .variants = 2, .vitality = kVitalities, .offsets_x = kNoOffsets, .offsets_z = kNoOffsets,
    .hit_rows = kHitRows, .stun_rows = kStunRows, .limit_rows = kLimitRows,
    .spark_variant = 2, .spark_dx = 0, .spark_dy = 16, .spark_sound = 60, .defeat_sound = 57,
    .sound_after_award = true, .award_counts = true, .step_speed = 0, .short_main = true,
    .drop_table_low = 6, .drop_table_high = 7, .drops_low = kDrops, .drops_high = kDrops,
    .sweep_a = nullptr, .sweep_b = nullptr, .score_first = kScoreHitter[0], .score_second = kScoreOthers[0],
    .substates = kStates, .substate_count = 6, .reactions = nullptr, .reaction_count = 0,
    .defeat = kDefeat, .defeat_count = 4,
    // Thrown up by the launch state itself; the model's landing restarts the
    // fall and goes on to lie (no dust).
    .model = {0x48000, -0x4C00, 0x2E000, 5, false, false, 4, kAnimDefeatLaunch},
    .defeat_anim = DefeatAnim11, .init_own = nullptr, .init_after = nullptr, .per_pass = nullptr, .guard = nullptr,
};

}  // namespace birch::en

namespace {

using namespace birch::en;
using namespace birch::en::t11;

// The screen-clear responses: the sweep's drop and the four small objects
// unless a boss fell, then the defeat at once; no score.
void Swept(uint32_t o, uint16_t drop, bool give) {
  wr8(o + kRoutine, 4);
  wr8(o + kSub, 0);
  if (give) {
    Drop(o, drop);
    SpawnFour(o);
  }
  birch_enemy_defeat_step(kEnemy11, o);
}

void Init(const EnemyType&, uint32_t o) {
  if (rd8(o + kVariant) >= 2) {
    Dispatch(kEnemy11, o, rd8(o + kVariant) * 2, nullptr, 0, "variant");
    return;
  }
  wr8(o + kRoutine, 2);
  wr8(o + kSub, 0);
  wr8(o + kStep4, 0);
  wr8(o + kStatus, 1);
  wr8(o + kVisible, 1);
  wr8(o + kSpriteState, 255);
  for (uint32_t f : {kInReaction, kChanged, kAirborne, kStun, kCarrier, kGrab, kDiveDecided, kAttacks}) wr8(o + f, 0);
  wr16(o + kConnected, 0);
  wr16(o + kFlightTime, 0);
  wr32(o + kY, 0);
  // Style 1's wait: nothing else sets it, so it starts from 0 and the rest
  // lasts 256 passes unless a player comes near.
  wr8(o + kRestWait, 0);
  const uint32_t variant = rd8(o + kVariant), period = rd16(A5() + kAggressionPeriod);
  wr8(o + kLevel, variant);
  wr8(o + kLevelLimit, variant + 2);
  wr16(o + kLevelPeriod, period);
  wr16(o + kLevelCount, period);
  wr32(o + kHitRow, Addr(kHitRows[variant]));
  wr32(o + kStunRow, Addr(kStunRows[variant]));
  wr32(o + kLimitRow, Addr(kLimitRows[variant]));
  wr16(o + kVitalityMax, 8);
  wr16(o + kVitality, 1);
  wr16(o + kVitalityShown, 1);
  TargetNearest(o);
  StartAnim(o, kInitial);
}

// The short main with no reactions: a hit that leaves it alive only makes
// a spark, and the state routine runs on every pass.
void Main(const EnemyType& t, uint32_t o) {
  const uint32_t a5 = A5();
  Target(o);
  if (rd8(a5 + kSweepFlag) != 0) return Swept(o, 0x0801, rd8(a5 + kSweepFlag) != 2);
  if (rd8(a5 + kSweepFlag2) != 0) return Swept(o, 0x0705, true);
  if (rd16(o + kVitality) != rd16(o + kVitalityShown)) {
    wr8(o + kGrab, 0);
    Call(o, birch_obj_post_hit);
    wr16(o + kVitalityShown, rd16(o + kVitality));
    Spark(o, t.spark_variant, t.spark_dx, t.spark_dy);
    Sound(t.spark_sound);
    if (rd16(o + kVitality) == 0) return birch_enemy_defeat_start(t, o);
  }
  if (Dispatch(t, o, rd8(o + kSub), t.substates, t.substate_count, "sub-state")) Call(o, birch_obj_cull_far);
}

}  // namespace

void birch_enemy11_entry() {
  static constexpr EnemyStep kRoutines[4] = {Init, Main, birch_enemy_defeat_step, birch_enemy_release};
  const uint32_t o = cpu.a0;
  Dispatch(kEnemy11, o, rd8(o + birch::obj::kRoutine), kRoutines, 4, "routine byte");
}
