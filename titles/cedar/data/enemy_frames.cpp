// The enemy families' frame tables (ours, in the form of frame_table.h):
// the patterns their scripts and frame lists name, made of the sprite
// bank's cells (family_art.h). An object's place is the foot of its
// picture; a soldier is a top cell over a leg cell, leaning into the slope
// of its stance.
#include "titles/cedar/data/enemy_data.h"
#include "titles/cedar/data/family_art.h"
#include "titles/cedar/data/frame_table.h"
#include "titles/cedar/data/walk_data.h"

namespace {

namespace fa = cedar_family_art;
using cedar_frames::Attr;
using cedar_frames::Of;
using cedar_frames::Pattern;
using cedar_frames::Tile;

constexpr Tile At(fa::Cell c, int dx, int dy, uint8_t palette) {
  return {int8_t(dx), int8_t(dy), cedar_walk::SpriteCode(c.col, c.row), Attr(palette)};
}
// A figure of a top and legs, the top `lean` pixels forward (to the left)
// and `drop` pixels down.
constexpr Pattern Figure(fa::Cell top, fa::Cell legs, int lean = 0, int drop = 0, uint8_t palette = fa::kPalSoldier) {
  return Of({At(top, -8 - lean, -32 + drop, palette), At(legs, -8, -16, palette)});
}
constexpr Pattern One(fa::Cell c, int dy, uint8_t palette) { return Of({At(c, -8, dy, palette)}); }
constexpr Pattern Lying(uint8_t palette) { return Of({At(fa::kLyingLeft, -16, -16, palette), At(fa::kLyingRight, 0, -16, palette)}); }
constexpr fa::Cell Poof(int k) { return {k, cedar_walk::kPoofRow}; }

// The lean of stance t: level, the slope of +86 = 1 (forward), of -1 (back).
constexpr int kLean[3] = {0, 2, -2};

// Soldiers: 0 a hopper holding, 1-3 running and in the air, 4 and 5
// rising from the crouch, 6-14 walking by stance (6, 9 and 12 also
// standing), 15-29 throwing and aiming by stance, 30-31 hit, 36-39 the
// shot (38 its fizzle), 40 crouched (hiding, riding), 41-43 fallen (42
// flashing), 44-46 the puff.
constexpr std::array<Pattern, 47> SoldierPatterns() {
  std::array<Pattern, 47> p{};
  p[0] = Figure(fa::kTopHold, fa::kLegsKneel, 0, 4);
  p[1] = Figure(fa::kTopLeap, fa::kLegsRun1);
  p[2] = Figure(fa::kTopStand, fa::kLegsRun2);
  p[3] = Figure(fa::kTopStand, fa::kLegsWalk2);
  p[4] = Figure(fa::kTopStand, fa::kLegsKneel, 0, 4);
  p[5] = Figure(fa::kTopStand, fa::kLegsHalf, 0, 2);
  for (int t = 0; t < 3; ++t) {
    p[size_t(6 + 3 * t)] = Figure(fa::kTopStand, fa::kLegsStand, kLean[t]);
    p[size_t(7 + 3 * t)] = Figure(fa::kTopStand, fa::kLegsWalk1, kLean[t]);
    p[size_t(8 + 3 * t)] = Figure(fa::kTopStand, fa::kLegsWalk2, kLean[t]);
    p[size_t(15 + 5 * t)] = Figure(fa::kTopThrowBack, fa::kLegsStand, kLean[t]);
    p[size_t(16 + 5 * t)] = Figure(fa::kTopThrowUp, fa::kLegsStand, kLean[t]);
    for (int a = 0; a < 3; ++a) p[size_t(17 + 5 * t + a)] = Figure(fa::kTopAim[a], fa::kLegsStand, kLean[t]);
  }
  p[30] = Figure(fa::kTopReel, fa::kLegsStand);
  p[31] = Figure(fa::kTopReel, fa::kLegsKneel, 0, 6);
  p[36] = One(fa::kShot[0], -24, fa::kPalSoldier);
  p[37] = One(fa::kShot[1], -24, fa::kPalSoldier);
  p[38] = One(fa::kFizzle, -24, fa::kPalSoldier);
  p[39] = One(fa::kShot[2], -24, fa::kPalSoldier);
  p[40] = Of({At(fa::kTopDuck, -8, -24, fa::kPalSoldier), At(fa::kLegsCrouch, -8, -16, fa::kPalSoldier)});
  p[41] = Lying(fa::kPalSoldier);
  p[42] = Lying(fa::kPalSoldierFlash);
  p[43] = Lying(fa::kPalSoldier);
  for (int k = 0; k < 3; ++k) p[size_t(44 + k)] = One(Poof(k), -16, cedar_walk::kPalPoof);
  return p;
}

// Flyers: 0-1 the wings, 2-3 the stage-7 look's, 4-6 the burst, 7-9 the fall.
constexpr std::array<Pattern, 10> FlyerPatterns() {
  std::array<Pattern, 10> p{};
  for (int i = 0; i < 2; ++i) {
    p[size_t(i)] = One(fa::kFlyer[i], -16, fa::kPalFlyer);
    p[size_t(2 + i)] = One(fa::kFlyer7[i], -16, fa::kPalFlyer7);
  }
  for (int i = 0; i < 3; ++i) {
    p[size_t(4 + i)] = One(fa::kBurst[i], -16, cedar_walk::kPalPoof);
    p[size_t(7 + i)] = One(fa::kFall[i], -16, fa::kPalFlyer);
  }
  return p;
}

// Gunners and their shots: 0-1 standing, 4 firing, 5-7 falling into a
// puff; 8-9 the shot.
constexpr std::array<Pattern, 10> GunnerPatterns() {
  std::array<Pattern, 10> p{};
  p[0] = Figure(fa::kGunnerTop[0], fa::kGunnerLegs, 0, 0, fa::kPalGunner);
  p[1] = Figure(fa::kGunnerTop[1], fa::kGunnerLegs, 0, 0, fa::kPalGunner);
  p[4] = Figure(fa::kGunnerFire, fa::kGunnerLegs, 0, 0, fa::kPalGunner);
  p[5] = Figure(fa::kGunnerReel, fa::kGunnerLegs, 0, 0, fa::kPalGunner);
  p[6] = Of({At(fa::kGunnerReel, -8, -24, fa::kPalGunner), At(fa::kGunnerLegs, -8, -10, fa::kPalGunner)});
  p[7] = One(Poof(1), -16, cedar_walk::kPalPoof);
  p[8] = One(fa::kGunnerShot[0], -16, fa::kPalGunner);
  p[9] = One(fa::kGunnerShot[1], -16, fa::kPalGunner);
  return p;
}

constexpr std::array<Pattern, 3> Three(const fa::Cell (&cells)[3], uint8_t palette) {
  return {One(cells[0], -16, palette), One(cells[1], -16, palette), One(cells[2], -16, palette)};
}

constexpr auto kSoldierPatterns = SoldierPatterns();
constexpr auto kFlyerPatterns = FlyerPatterns();
constexpr auto kGunnerPatterns = GunnerPatterns();
constexpr auto kDrifterPatterns = Three(fa::kDrifter, fa::kPalDrifter);
constexpr auto kFanPatterns = Three(fa::kFan, fa::kPalThrower);
CEDAR_FRAME_TABLE(kSoldierTable, kSoldierPatterns);
CEDAR_FRAME_TABLE(kFlyerTable, kFlyerPatterns);
CEDAR_FRAME_TABLE(kGunnerTable, kGunnerPatterns);
CEDAR_FRAME_TABLE(kDrifterTable, kDrifterPatterns);
CEDAR_FRAME_TABLE(kFanTable, kFanPatterns);

}  // namespace

const uint8_t* const cedar_soldier_anim_table = kSoldierTable.data();
const uint8_t* const cedar_flyer38_anim_table = kFlyerTable.data();
const uint8_t* const cedar_gunner61_anim_table = kGunnerTable.data();
const uint8_t* const cedar_drifter108_anim_table = kDrifterTable.data();
const uint8_t* const cedar_fan15_anim_table = kFanTable.data();
const uint16_t cedar_anim_table_patterns[5] = {kSoldierPatterns.size(), kFlyerPatterns.size(), kGunnerPatterns.size(),
                                               kDrifterPatterns.size(), kFanPatterns.size()};
