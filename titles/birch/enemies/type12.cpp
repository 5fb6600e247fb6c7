// Enemy type 12: a watchtower that neither moves nor strikes: the three
// parts it places at its start carry its attacks and read the signals it
// raises on a fixed period and at each hit. Hits make it flash; each time
// its vitality falls below the next threshold it throws out a burst of
// debris. Beaten, it shakes and rumbles, sinks into the ground with the
// layer that draws it and leaves rubble in the scroll layer 2 map.
#include "titles/birch/board/board_memory.h"
#include "titles/birch/data/enemy_sprites_b.h"
#include "titles/birch/enemies/enemy_anims.h"
#include "titles/birch/enemies/enemy_kit.h"
#include "titles/birch/enemies/enemy_types.h"
#include "titles/birch/enemies/types.h"

namespace birch::en::t12 {

namespace {

namespace sp = birch::sprites;

constexpr uint32_t kCountdown = kTimer, kWork58Owner = kWork58;
constexpr uint32_t kDefeated = 176, kHitSignal = 177, kPeriodSignal = 178, kWarningSignal = 179;
constexpr uint32_t kPeriodLeft = 180, kThreshold = 184, kDebrisFlag = 186;
constexpr uint32_t kLayer3Y = kScroll3Y, kPlayerSubstate = 204;
constexpr uint32_t kPeriod = 420, kWarningAt = 120;
constexpr uint32_t kDefeatScoreEntry = 112;

constexpr int8_t kDebrisOffsets[9][3] = {{-16, 48, 4}, {-15, 44, -5}, {-11, 54, 6},  {-18, 48, -7}, {-13, 40, 8},
                                         {-11, 48, -4}, {-10, 52, 5}, {-20, 56, -6}, {-16, 50, 7}};

// ---- Animations -------------------------------------------------------------------------

enum Clip : uint32_t { kStanding, kFlash, kAnimCount };

struct Chains {
  uint32_t chain[kAnimCount];
};
uint8_t g_area[256];

// The 96 x 80 pictures hang from the part list whose block top lies 78 px
// over the ground point and 34 px left of it.
constexpr uint32_t kTowerPartList = 6;
constexpr uint16_t kTowerAttribute = uint16_t(sp::kTowerPalette | (sp::kTowerTilesW - 1) << 8 |
                                              (sp::kTowerTilesH - 1) << 12);

Chains MakeChains() {
  ChainWriter w(g_area, sizeof g_area, kTowerAttribute, kTowerPartList);
  Chains c{};
  c.chain[kStanding] = w.Chain({{sp::TowerTile(sp::kTowerStanding), 60, 0, 0, 23}}, ChainEnd::kLoop, 0);
  c.chain[kFlash] = w.Chain({{sp::TowerTile(sp::kTowerFlash), 3, 0, 0, 17}, {sp::TowerTile(sp::kTowerStanding), 3, 0, 0, 17}},
                            ChainEnd::kLoop, 0);
  return c;
}
const Chains kChains = MakeChains();

void StartAnim(uint32_t o, Clip a) { Anim(o, kChains.chain[a]); }

// ---- Small steps -----------------------------------------------------------------------

void FollowLayer() { wr16(A5() + kLayer3Y, rd16(A5() + kScroll2Y)); }

// A part of the tower at offsets from it (its facing is always 0), keeping
// its handle at +58.
bool PlacePart(uint32_t o, void (*alloc)(), uint32_t status, uint32_t type, uint32_t variant, int32_t dx, int32_t dy,
               int32_t dz) {
  const uint32_t c = PlaceObject(o, alloc, status, type, variant, dx, dy, dz);
  if (c != 0) wr16(c + kWork58Owner, Handle(o));
  return c != 0;
}

void Burst(uint32_t o) {
  for (uint32_t v = 5; v-- > 0;)
    if (!PlacePart(o, birch_obj_alloc_c, 3, 40, v, 0, 0, 0)) return;
}

// A spark of debris at one of the nine spots. The collapse's countdown
// runs the index over 0-15; the spots repeat past the ninth.
void Debris(uint32_t o) {
  const uint32_t index = ((rd16(o + kCountdown) / 2) & 15) % 9;
  const int8_t* at = kDebrisOffsets[index];
  PlaceObject(o, birch_obj_alloc_c, 3, 2, 0, at[0], at[1], at[2]);
}

void Shake() {
  const uint32_t a5 = A5();
  if (rd8(a5 + kScrollPending) != 0) return;
  wr8(a5 + kScrollPending, 1);
  wr16(a5 + kScrollPendingY, rd16(a5 + kCameraY));
  wr16(a5 + kCameraY, rd16(a5 + kCameraY) - (2 + (Rand() & 1)));
}

bool EveryEighth() { return (rd8(A5() + kGameFrameCounter) & 7) == 0; }

// ---- Main -------------------------------------------------------------------------------

void Flash(uint32_t o) {
  if (rd8(o + kStep5) == 0) {
    wr8(o + kStep5, 2);
    wr16(o + kCountdown, 18);
    StartAnim(o, kFlash);
    return Draw(o);
  }
  const uint32_t left = (rd16(o + kCountdown) - 1) & 0xFFFF;
  wr16(o + kCountdown, left);
  if (left == 0) {
    for (uint32_t f : {kHitMark, kReaction, kSub, kInReaction, kDebrisFlag}) wr8(o + f, 0);
    wr16(o + kWork4, 0);
    StartAnim(o, kStanding);
    return Draw(o);
  }
  if (rd8(o + kDebrisFlag) != 0 && left % 2 == 0) {
    Debris(o);
    Sound(59);
  }
  Tick(o);
  Draw(o);
}

void DefeatStart(uint32_t o) {
  wr8(o + kDefeated, 1);
  wr8(o + kRoutine, 4);
  wr8(o + kStatus, 3);
  wr8(o + kSub, 0);
  wr16(o + kCountdown, 120);
  Call(o, birch_enemy_bar_clear);
  // The popup stands at the tower itself; the score goes to the player of
  // its last exchange of blows.
  cpu.d1 = kDefeatScoreEntry;
  cpu.a6 = o;
  Call(o, birch_spawn_score_popup);
}

void Main(const EnemyType&, uint32_t o) {
  const uint32_t a5 = A5();
  if (rd8(a5 + kScreenLock) == 0) return;
  FollowLayer();
  wr8(o + kFacing, 0);
  const uint32_t left = (rd16(o + kPeriodLeft) - 1) & 0xFFFF;
  wr16(o + kPeriodLeft, left);
  // The pass that ends a period looks at no hit: it is taken on the next.
  if (left == 0) {
    wr8(o + kPeriodSignal, 1);
    wr16(o + kPeriodLeft, kPeriod);
    Tick(o);
    return Draw(o);
  }
  if (left == kWarningAt) {
    Sound(44);
    wr8(o + kWarningSignal, 1);
  }
  if (rd16(o + kVitality) != rd16(o + kVitalityShown)) {
    if (rd16(o + kVitality) < rd16(o + kThreshold)) {
      wr16(o + kThreshold, rd16(o + kThreshold) - 50);
      wr8(o + kDebrisFlag, 1);
      Burst(o);
    }
    wr8(o + kHitSignal, 1);
    if (rd8(o + kEffect) != 7) {
      Spark(o, 0, uint32_t(-13), 48);
      Sound(59);
    }
    Call(o, birch_enemy_bar_refresh);
    wr16(o + kVitalityShown, rd16(o + kVitality));
    if (rd16(o + kVitality) != 0) return Flash(o);
    return DefeatStart(o);
  }
  if (rd8(o + kHold) != 0) {
    wr8(o + kHold, rd8(o + kHold) - 1);
  } else if (rd8(o + kInReaction) != 0) {
    return Flash(o);
  } else {
    Tick(o);
  }
  Draw(o);
}

// ---- Defeat -----------------------------------------------------------------------------

void Collapse(const EnemyType&, uint32_t o) {
  FollowLayer();
  const uint32_t left = (rd16(o + kCountdown) - 1) & 0xFFFF;
  wr16(o + kCountdown, left);
  if (left == 0) {
    wr8(o + kSub, 2);
  } else {
    if (left % 2 == 0) Debris(o);
    if (EveryEighth()) {
      Sound(90);
      if ((rd8(A5() + kGameFrameCounter) & 31) == 0) Burst(o);
    }
    Shake();
  }
  Tick(o);
  Draw(o);
}

// Scroll layer 2's cells under the tower turn to rubble: a block of 4 x 4
// keeps only its tile numbers, and three cells below it take the rubble's
// attribute.
void RubblePatch() {
  const uint32_t map = BirchImageAddr(kScroll2Map);
  for (uint32_t c = 0; c < 4; ++c)
    for (uint32_t r = 0; r < 4; ++r) {
      const uint32_t at = map + 14506 + 132 * c + 64 * r;
      wr16(at, rd16(at) & 0x3FF);
    }
  for (uint32_t k = 0; k < 3; ++k) {
    const uint32_t at = map + 15034 + 64 * k;
    wr16(at, (rd16(at) & 0x3FF) | 0x9800);
  }
}

void Release(const EnemyType&, uint32_t o);

void Sink(const EnemyType& t, uint32_t o) {
  const uint32_t a5 = A5();
  if (sx16(rd16(a5 + kLayer3Y)) <= -224) {
    RubblePatch();
    return Release(t, o);
  }
  if (EveryEighth()) Sound(90);
  Shake();
  wr16(o + kYi, rd16(o + kYi) + 2);
  wr16(a5 + kLayer3Y, rd16(a5 + kLayer3Y) - 2);
}

void Release(const EnemyType&, uint32_t o) {
  const uint32_t a5 = A5();
  wr8(a5 + kBanner, 0);
  for (uint32_t i = 0; i < 3; ++i) wr8(a5 + kPlayers + i * kPlayerBytes + kPlayerSubstate, 0);
  // The lists' clear runs over a0; the tower stays the current object.
  Call(o, birch_hit_lists_clear);
  wr8(a5 + kBannerShow, 0);
  wr8(o + kStatus, 0);
  wr16(o + kRoutine, 0);
  wr16(o + kWork4, 0);
  Call(o, birch_obj_free_a);
  Sound(44);
  Sound(3);
}

// ---- Set-up -----------------------------------------------------------------------------

void Init(const EnemyType&, uint32_t o) {
  wr8(o + kRoutine, 2);
  wr8(o + kStatus, 1);
  wr8(o + kVisible, 1);
  wr8(o + kSpriteState, 255);
  for (uint32_t f : {kInReaction, kChanged, kStun, kCarrier, kGrab, kHold, kDefeated, kHitSignal, kPeriodSignal,
                     kWarningSignal, 182u, 183u, kDebrisFlag, kBannerRoutine, kBannerBlink, kBannerTime})
    wr8(o + f, 0);
  wr16(o + kConnected, 0);
  wr16(o + kZOffset, 0);
  wr32(o + kY, 0);
  wr8(o + kAirborne, 3);
  wr8(o + kPoolId, 6);
  wr8(o + kFacing, 0);
  wr16(o + kPeriodLeft, kPeriod);
  for (uint32_t f : {kVitalityMax, kVitality, kVitalityShown}) wr16(o + f, 400);
  wr16(o + kThreshold, 250);
  // Its parts: a crown and a launcher from pool C, a weak point from pool
  // B; an empty pool leaves out that part and those after it.
  struct Part {
    void (*alloc)();
    uint32_t status, type;
    int32_t dx, dy, dz;
  };
  static constexpr Part kParts[3] = {
      {birch_obj_alloc_c, 3, 36, 0, 0, 28}, {birch_obj_alloc_c, 3, 37, 104, 97, -45}, {birch_obj_alloc_b, 1, 15, -72, 48, 12}};
  for (const Part& p : kParts)
    if (!PlacePart(o, p.alloc, p.status, p.type, 0, p.dx, p.dy, p.dz)) break;
  StartAnim(o, kStanding);
  Draw(o);
  Call(o, birch_enemy_bar_show);
  Sound(19);
  Sound(111);
}

const EnemyStep kDefeat[2] = {Collapse, Sink};

}  // namespace

}  // namespace birch::en::t12

namespace birch::en {

using namespace t12;

namespace {
constexpr uint16_t kVitality12[1] = {400};
constexpr int16_t kNoOffsets12[1][16] = {};
constexpr uint8_t kNoRow12[1][32] = {};
constexpr uint8_t kNoLimits12[1][3] = {};
uint32_t NoDefeatAnim(uint32_t) { return 0; }
}  // namespace

// Only the outer form of the frame: its routines, hits and defeat are the
// tower's own; the description names its defeat states for the checks.
const EnemyType kEnemy12 = {
    .type = 12, .variants = 1, .vitality = kVitality12, .offsets_x = kNoOffsets12, .offsets_z = kNoOffsets12,
    .hit_rows = kNoRow12, .stun_rows = kNoRow12, .limit_rows = kNoLimits12,
    .spark_variant = 0, .spark_dx = 0, .spark_dy = 0, .spark_sound = 59, .defeat_sound = 0,
    .sound_after_award = false, .award_counts = false, .step_speed = 0, .short_main = false,
    .drop_table_low = 0, .drop_table_high = 0, .drops_low = nullptr, .drops_high = nullptr,
    .sweep_a = nullptr, .sweep_b = nullptr, .score_first = nullptr, .score_second = nullptr,
    .substates = nullptr, .substate_count = 0, .reactions = nullptr, .reaction_count = 0,
    .defeat = kDefeat, .defeat_count = 2, .model = {},
    .defeat_anim = NoDefeatAnim, .init_own = nullptr, .init_after = nullptr, .per_pass = nullptr, .guard = nullptr,
};

}  // namespace birch::en

void birch_enemy12_entry() {
  using namespace birch::en;
  const uint32_t o = cpu.a0;
  if (rd8(BirchA5() + kBannerShow) != 0) {
    Call(o, birch_enemy_bar_show);
    wr8(BirchA5() + kBannerShow, 0);
    Sound(19);
  }
  static constexpr EnemyStep kRoutines[4] = {t12::Init, t12::Main, birch_enemy_defeat_step, t12::Release};
  Dispatch(kEnemy12, o, rd8(o + birch::obj::kRoutine), kRoutines, 4, "routine byte");
}
