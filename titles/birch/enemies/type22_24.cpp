// Three small pool A types: the shadow rusher (type 22), a flickering
// double that the masters of types 9 and 18 send out, which rushes at its
// target, strikes once from a distance with its creator's rows and runs
// off; the item carrier (type 23), a pedlar who walks in from an edge,
// stands, leaves an item for the players by the first one's vitality and
// walks back out; and the backward rider (type 24), who rides a mount
// across the screen from left to right facing left, and takes it away
// with him.
#include "shell/system/debug_print.h"
#include "titles/birch/data/char_sprites.h"
#include "titles/birch/data/figure_sprites.h"
#include "titles/birch/enemies/enemy_anims.h"
#include "titles/birch/enemies/enemy_kit.h"
#include "titles/birch/enemies/field_types.h"
#include "titles/birch/players/character.h"
#include "titles/birch/players/mount.h"

namespace birch::en::t22_24 {

namespace {

namespace sp = birch::sprites;

constexpr uint32_t kRushTime = kTimer;
constexpr uint32_t kGait = 94, kRidingCode = 43;

// The double leaves no height behind in its record.
void RemoveShadow(uint32_t o) {
  wr32(o + kY, 0);
  Release(o);
}
int32_t FromScroll(uint32_t o) { return int16_t(rd16(o + kXi) - rd16(A5() + kCameraX)); }

// ---- Animations (placeholder chains of ours) ----------------------------------------------

enum Clip : uint32_t {
  kRush, kStrike, kVanish, kCarrierWalk, kCarrierStand, kResting, kRidingBack, kClips
};

struct Chains {
  uint32_t chain[kClips];
};
uint8_t g_area[3][256];

Chains MakeChains() {
  ChainWriter shadow(g_area[0], sizeof g_area[0], EnemyFigureAttribute(sp::kShadowPalette), kEnemyFigurePartList);
  ChainWriter town(g_area[1], sizeof g_area[1], EnemyFigureAttribute(sp::kTownPalette), kEnemyFigurePartList);
  // Seated, drawn where a hero in the saddle is.
  ChainWriter rider(g_area[2], sizeof g_area[2], EnemyFigureAttribute(sp::kBackRiderPalette), sp::kPartListRider);
  constexpr auto kHeld = ChainEnd::kHold, kLooped = ChainEnd::kLoop;
  Chains c{};
  // The double's blow is out on the strike's second frame (code 0 of its
  // creator's rows).
  c.chain[kRush] = shadow.Chain({{sp::ShadowTile(sp::kShadowRunA), 4, 0, 0, 35},
                                 {sp::ShadowTile(sp::kShadowRunB), 4, 0, 0, 35}},
                                kLooped, kMark38);
  c.chain[kStrike] = shadow.Chain({{sp::ShadowTile(sp::kShadowWindUp), 8, 0, 0, 0},
                                   {sp::ShadowTile(sp::kShadowStrike), 10, 0, 0, 0, true},
                                   {sp::ShadowTile(sp::kShadowWindUp), 6, 0, 0, 0}},
                                  kHeld, kMark38);
  c.chain[kVanish] = shadow.Chain({{sp::ShadowTile(sp::kShadowFadeA), 8, 0, 0, 18},
                                   {sp::ShadowTile(sp::kShadowFadeB), 8, 0, 0, 18}},
                                  kHeld, kMark38);
  c.chain[kCarrierWalk] = town.Chain({{sp::TownTile(sp::kPedlarWalkA), 8, 0, 0, 35},
                                        {sp::TownTile(sp::kPedlarWalkB), 8, 0, 0, 35}},
                                       kLooped, kMark38);
  c.chain[kCarrierStand] = town.Chain({{sp::TownTile(sp::kPedlarStand), 10, 0, 0, 23},
                                         {sp::TownTile(sp::kPedlarGive), 10, 0, 0, 23}},
                                        kLooped, kMark38);
  c.chain[kResting] = rider.Chain({{sp::BackRiderTile(sp::kBackRest), 60, 0, 0, 41}}, kLooped, kMark38);
  c.chain[kRidingBack] = rider.Chain({{sp::BackRiderTile(sp::kBackWaveA), 10, 0, 0, kRidingCode},
                                      {sp::BackRiderTile(sp::kBackWaveB), 10, 0, 0, kRidingCode}},
                                     kLooped, kMark38);
  return c;
}
const Chains kChains = MakeChains();

void Restart(uint32_t o, Clip c) { Anim(o, kChains.chain[c]); }
void StartChained(uint32_t o, Clip c) {
  cpu.a4 = kChains.chain[c];
  Call(o, birch_anim_start);
}
void TickChained(uint32_t o) { Call(o, birch_anim_tick_chained); }
bool Ends(uint32_t o) { return LastFrame38(o) && FrameEnds(o); }

// The clears of every enemy's start, and the sprite rebuilt.
void StartClears(uint32_t o) {
  for (uint32_t f : {kInReaction, kChanged, kAirborne, kStun, kCarrier, kGrab}) wr8(o + f, 0);
  wr16(o + kConnected, 0);
  wr32(o + kY, 0);
  wr8(o + kSpriteState, 255);
}
void OnePoint(uint32_t o) {
  for (uint32_t f : {kVitalityMax, kVitality, kVitalityShown}) wr16(o + f, 1);
}

// ---- Type 22 ------------------------------------------------------------------------------

// Seen on odd frames only.
void Flicker(uint32_t o) {
  if ((rd8(A5() + kPassCounter) & 1) != 0) Draw(o);
}

void RushStart(uint32_t o) {
  wr8(o + kRoutine, 2);
  wr8(o + kStatus, 1);
  StartClears(o);
  wr8(o + kReaction, 0);
  OnePoint(o);
  Target(o);
  FaceTarget(o);
  wr8(o + kRushTime, 240);
  SetStepTable(o, 16);
  Restart(o, kRush);
  Flicker(o);
}

void Withdraw(uint32_t o) {
  wr8(o + kSub, 4);
  wr8(o + kFacing, rd8(o + kFacing) ^ 32);
  wr8(o + kDirection, rd8(o + kFacing) == 32 ? 24 : 8);
  SetStepTable(o, 32);
  Restart(o, kRush);
  Flicker(o);
}

void Rushing(uint32_t o) {
  const uint32_t t = Target(o);
  const int32_t dx = Dx(o, t), dz = Dz(o, t);
  if (Within(dz, -7, 8) && Within(dx, -120, 119) && !Within(dx, -80, 79)) {
    wr8(o + kSub, 2);
    Restart(o, kStrike);
    return Flicker(o);
  }
  // A point 100 px before the target on its side of the double.
  const int32_t side = rd8(o + kFacing) != 0 ? 100 : -100;
  wr8(o + kDirection, DirectionTo(o, rd16(t + kXi) + uint32_t(side), rd16(t + kZi)));
  StepDir(o);
  Tick(o);
  if (CountDown(o, kRushTime)) return Withdraw(o);
  Flicker(o);
}

void Striking(uint32_t o) {
  if (rd16(o + kAttackBox) != 0 && rd16(o + kFrameTime) == 5) Sound(66);
  if (Ends(o)) return Withdraw(o);
  Flicker(o);
  Tick(o);
}

void RunOff(uint32_t o) {
  StepDir(o);
  if (!Collide(o) && Visible(o)) {
    Tick(o);
    return Flicker(o);
  }
  RemoveShadow(o);
}

void RushUpdate(uint32_t o) {
  if (rd8(A5() + kSweepFlag) != 0 || rd16(o + kVitality) == 0) {
    Sound(60);
    wr8(o + kRoutine, 4);
    wr8(o + kStatus, 3);
    wr16(o + kYi, rd16(o + kYi) + 14);
    Restart(o, kVanish);
    return Flicker(o);
  }
  static constexpr FieldStep kStates[3] = {Rushing, Striking, RunOff};
  RunChecked(22, o, rd8(o + kSub), kStates, 3, "state");
}

void Dying(uint32_t o) {
  if (Ends(o)) return RemoveShadow(o);
  Tick(o);
  Flicker(o);
}

// ---- Type 23 ------------------------------------------------------------------------------

// Items by the first player's vitality (below 20, 20 or more), and the byte
// offsets into them by a random column.
constexpr uint16_t kItems[2][3] = {{0x0703, 0x0704, 0x0604}, {0x0902, 0x0801, 0x0000}};
constexpr uint8_t kItemIndex[2][16] = {{0, 0, 0, 0, 0, 0, 0, 0, 4, 2, 2, 2, 2, 2, 2, 2},
                                       {0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0}};

void LeaveItem(uint32_t o) {
  uint32_t p = PlayerAt(0);
  for (uint32_t i = 0; i < 3; ++i)
    if (rd8(PlayerAt(i) + kStatus) != 0) {
      p = PlayerAt(i);
      break;
    }
  const uint32_t r = Rand() & 15, half = S16(p, kVitality) < 20 ? 0 : 1;
  Drop(o, kItems[half][kItemIndex[half][r] / 2]);
}

void CarrierStart(uint32_t o) {
  wr8(o + kRoutine, 2);
  wr8(o + kStatus, 3);
  StartClears(o);
  wr8(o + kTimer, 60);
  SetStepTable(o, 10);
  StartChained(o, kCarrierWalk);
  Draw3(o);
}

void WalkIn(uint32_t o) {
  if (!CountDown(o, kTimer)) {
    StepDir(o);
    Collide(o);
    return TickChained(o);
  }
  wr8(o + kSub, 2);
  wr8(o + kTimer, 20);
  StartChained(o, kCarrierStand);
}

void Stand(uint32_t o) {
  if (!CountDown(o, kTimer)) {
    Collide(o);
    return TickChained(o);
  }
  wr8(o + kSub, 4);
  wr8(o + kFacing, rd8(o + kFacing) ^ 32);
  wr8(o + kDirection, rd8(o + kDirection) ^ 16);
  LeaveItem(o);
  StartChained(o, kCarrierWalk);
}

// True once it has left the screen's span (removed, not drawn).
bool WalkOut(uint32_t o) {
  const int32_t x = FromScroll(o);
  if (x <= 0 || x > 384) {
    Release(o);
    return true;
  }
  StepDir(o);
  Collide(o);
  TickChained(o);
  return false;
}

void CarrierUpdate(uint32_t o) {
  switch (rd8(o + kSub)) {
    case 0: WalkIn(o); break;
    case 2: Stand(o); break;
    case 4:
      if (WalkOut(o)) return;
      break;
    default: return void(RunChecked(23, o, rd8(o + kSub), nullptr, 0, "state"));
  }
  Draw3(o);
}

// ---- Type 24 ------------------------------------------------------------------------------

// Its mount: the auxiliary record its +60 names while that record's own
// link leads back to this rider; 0 otherwise.
uint32_t MountOf(uint32_t o) {
  const uint32_t handle = rd16(o + kLink);
  if (handle == 0) return 0;
  const uint32_t m = At(handle), first = A5() + kAuxObjects;
  const bool aux = m == first || m == first + kObjectBytes;
  if (aux && rd8(m + kStatus) != 0 && birch_mount_rider(m) == o) return m;
  ++birch_enemy_diag.bad_links;
  return 0;
}

void RiderStart(uint32_t o) {
  wr8(o + kRoutine, 2);
  wr8(o + kStatus, 3);
  wr8(o + kCarrier, 0);
  StartClears(o);
  for (uint32_t f : {93u, kGait, 95u, kDamage, kTimer, kHold, 185u}) wr8(o + f, 0);
  wr16(o + kZOffset, 0);
  wr16(o + kWork4, 0);
  wr8(o + kSub, 0);
  SetStepTable(o, 8);
  wr8(o + kFacing, 32);
  OnePoint(o);
  // Without a free mount it rides on nothing that could be taken away.
  wr16(o + kLink, 0);
  Call(o, birch_spawn_aux_attached);
  wr16(o + kZ, 0);
  wr16(o + kZi, 64);
  wr8(o + kGait, 0);
  Restart(o, kResting);
  Draw(o);
  Collide(o);
}

void RiderUpdate(uint32_t o) {
  switch (rd8(o + kSub)) {
    case 0:
      if (Within(FromScroll(o), 0, 319)) {
        wr8(o + kSub, 2);
        if (rd8(o + kAttackId) != kRidingCode) {
          wr8(o + kGait, 2);
          Restart(o, kRidingBack);
        }
      }
      Draw(o);
      Collide(o);
      return;
    case 2:
      if (Within(FromScroll(o), -128, 447)) {
        wr16(o + kXi, rd16(o + kXi) + 4);
        Tick(o);
        Draw(o);
        Collide(o);
        return;
      }
      // Off the screen's far side: gone, and its mount with it.
      wr8(o + kRoutine, 4);
      if (const uint32_t m = MountOf(o); m != 0) {
        wr8(m + kStatus, 0);
        wr16(m + kRoutine, 0);
        wr16(m + kWork4, 0);
      }
      wr8(o + kCarrier, 0);
      wr16(o + kLink, 0);
      return;
    default:
      RunChecked(24, o, rd8(o + kSub), nullptr, 0, "state");
  }
}

}  // namespace

}  // namespace birch::en::t22_24

using namespace birch::en;
namespace t = birch::en::t22_24;

void birch_t22_run() {
  const uint32_t o = cpu.a0;
  static constexpr FieldStep kRoutines[4] = {t::RushStart, t::RushUpdate, t::Dying, t::RemoveShadow};
  RunChecked(22, o, rd8(o + kRoutine), kRoutines, 4, "routine byte");
  cpu.a0 = o;
}

void birch_t23_run() {
  const uint32_t o = cpu.a0;
  static constexpr FieldStep kRoutines[4] = {t::CarrierStart, t::CarrierUpdate, Release, Release};
  RunChecked(23, o, rd8(o + kRoutine), kRoutines, 4, "routine byte");
  cpu.a0 = o;
}

void birch_t24_run() {
  const uint32_t o = cpu.a0;
  static constexpr FieldStep kRoutines[3] = {t::RiderStart, t::RiderUpdate, Release};
  RunChecked(24, o, rd8(o + kRoutine), kRoutines, 3, "routine byte");
  cpu.a0 = o;
}
