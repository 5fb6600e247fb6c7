// The walk of ours where the enemy families meet it: the families'
// strike of the player (his hit bit, none again while the hit sequence
// runs), the collision test's shot tests (with and without damage) and
// its harmful and harmless touches, the hit effects its hits place, the shot table's shot (his mode's
// death kind, three at most, its end) and the items (their set-up from a
// spawn record, the pickup but in the title sequence's screens, the
// sparkle, the gems' count, the stage-end item's player routine) and the
// lantern the first gem lights; the score codes' points.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "shell/tests/support.h"
#include "titles/cedar/adapters/ranking_record.h"
#include "titles/cedar/data/flyer23_data.h"
#include "titles/cedar/data/hit_fx_data.h"
#include "titles/cedar/data/program_tables.h"
#include "titles/cedar/data/walk_data.h"
#include "titles/cedar/graphics/gfx_banks.h"
#include "titles/cedar/machine/frame.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/objects/families.h"
#include "titles/cedar/objects/hit_effects.h"
#include "titles/cedar/objects/pools.h"
#include "titles/cedar/players/control.h"
#include "titles/cedar/players/motion.h"
#include "titles/cedar/players/states.h"
#include "titles/cedar/stage/walk.h"
#include "titles/cedar/tests/cedar_support.h"

namespace {

namespace w = cedar_walk;
namespace cp = cedar_players;

class StandinGame : public ::testing::Test {
 protected:
  void SetUp() override {
    cedartest::ResetMachine();
    cedar_obj_pools_init();
    cedar_obj_pools_init2();
    cedar_options = kCedarOptionDefaults;
    wr32(cedar_wram(kWrPlayerRecord), cedar_wram(kWrPlayer1));
    wr8(cedar_wram(kWrInGame), 1);
    wr16(cedar_io(kIoMapBase1), 0x1e80);
    // The walk's ground in the map, as its stage screen lays it.
    wr32(cedar_wram(kWrBgShapes), Addr(cedar_bg_shape_table));
    cedar_walk::GroundBand(0);
    hero_ = cedar_player();
    wr32(hero_ + kObjX, uint32_t(kHeroX) << 16);
    wr32(hero_ + kObjY, uint32_t(w::kGroundWorldY) << 16);
    cedar_player_state_init();
    // On the ground, under control.
    wr8(hero_ + kPlFlags, 0);
    cedar_player_pos_update();
  }
  static constexpr int kHeroX = 200;
  uint32_t hero_ = 0;

  // An object of pool A at the hero's place, in view, with the box kind.
  uint32_t Beside(int k, uint8_t box) const { return Beside(cedar_pool_object(kPoolA, k), box); }
  uint32_t Beside(uint32_t o, uint8_t box) const {
    wr8(o + kObjState, kObjActive);
    wr8(o + kObjFlags, 0);
    wr16(o + kObjX + 2, rd16(hero_ + kObjX + 2));
    wr16(o + kObjY + 2, rd16(hero_ + kObjY + 2));
    wr8(o + kObjHitBox, box);
    wr8(o + kObjVisible, 1);
    return o;
  }
  // A player's shot of power 1 at the hero's x, `height` over the ground.
  static uint32_t Shot(uint16_t height) {
    cedar_obj_alloc_f();
    const uint32_t shot = cedar_cpu.a0;
    wr8(shot + kObjState, kObjActive);
    wr8(shot + kObjType, kCedarPlayerShotType);
    wr8(shot + kObjHits, 1);
    wr16(shot + kObjX + 2, kHeroX);
    wr16(shot + kObjY + 2, uint32_t(w::kGroundWorldY + height));
    return shot;
  }
  static void Touch(uint32_t o) {
    cedar_cpu.a1 = o;
    cedar_obj_touch_player();
  }
  void HeroFrame(uint8_t input = 0) {
    wr8(cedar_wram(kWrPlayerInput + 1), rd8(cedar_wram(kWrPlayerInput)));
    wr8(cedar_wram(kWrPlayerInput), input);
    cedar_player_routine_run();
    cedar_player_pos_update();
  }
  bool Struck() const { return (rd8(hero_ + cp::kPlrState) & 4) != 0; }
  static bool HookIs(CedarRoutine r) { return rd32(cedar_wram(cp::kWrPlayerHook)) == cedar_routine_addr(r); }
};

// A family's touch marks the object and sets his hit bit; the control
// takes the hit; nothing strikes him again while he is knocked back,
// lands and blinks, and then it does.
TEST_F(StandinGame, AFamilysTouchSetsHisHitAndNoneStrikesHimAgainUntilTheHitIsOver) {
  const uint32_t o = Beside(1, 123);
  wr8(o + kObjHits, 1);
  Touch(o);
  EXPECT_TRUE(rd8(o + kObjFlags) & 8);
  EXPECT_TRUE(rd8(o + kObjCollide) & 0x20);
  EXPECT_EQ(rd8(o + kObjHits), 1u);  // its hit points as they were
  EXPECT_TRUE(Struck());
  // Struck already this frame: another touch marks nothing.
  const uint32_t other = Beside(20, 123);
  Touch(other);
  EXPECT_FALSE(rd8(other + kObjFlags) & 8);
  HeroFrame();
  EXPECT_TRUE(HookIs(cp::cedar_player_hit_air));
  int frames = 0;
  bool blinked = false;
  for (; frames < 400 && !HookIs(cp::cedar_player_control); ++frames) {
    const uint32_t during = Beside(10, 123);
    Touch(during);
    EXPECT_FALSE(rd8(during + kObjFlags) & 8) << frames;
    HeroFrame();
    blinked = blinked || HookIs(cp::cedar_player_hit_blink);
  }
  EXPECT_LT(frames, 400);
  EXPECT_TRUE(blinked);
  EXPECT_EQ(rd8(cedar_game_record(kGrLifeLost)), 0u);
  Touch(Beside(11, 123));
  EXPECT_TRUE(Struck());
}

// The contact modes on the walk's flat ground: above it an object starts
// to fall (+9 bit 1, its x speed kept at +32, y acceleration -133, the
// fall's motion); the fall lands it and, with +9 bit 0, walks on at the
// kept speed; on the ground nothing changes.
TEST_F(StandinGame, TheWalkRoutinesFallWhereTheGroundDropsAwayAndTheFallLandsAndWalksOn) {
  cedar_walk::StageScreen(0);
  cedar_walk::GroundBand(0);
  wr32(cedar_wram(kWrBgShapes), Addr(cedar_bg_shape_table));
  const uint32_t o = cedar_pool_object(kPoolA, 0);
  wr32(o + kObjY, uint32_t(w::kGroundWorldY) << 16);
  wr16(o + kObjSpeedX, uint32_t(-332));
  wr16(o + kObjMotionWord, kMotionWalkLeft);
  cedar_cpu.a1 = o;
  cedar_obj_jump_by_word();
  EXPECT_EQ(rd16(o + kObjMotionWord), kMotionWalkLeft);
  EXPECT_EQ(int16_t(rd16(o + kObjSpeedX)), -332);
  wr32(o + kObjY, uint32_t(w::kGroundWorldY + 24) << 16);
  wr8(o + kObjFlags, 1);
  cedar_cpu.a1 = o;
  cedar_obj_jump_by_word();
  EXPECT_EQ(rd16(o + kObjMotionWord), kMotionFall);
  EXPECT_EQ(rd8(o + kObjFlags), 3u);
  EXPECT_EQ(int16_t(rd16(o + 32)), -332);
  EXPECT_EQ(rd16(o + kObjSpeedX), 0u);
  EXPECT_EQ(int16_t(rd16(o + kObjAccelY)), -133);
  int frames = 0;
  for (; frames < 60 && rd16(o + kObjMotionWord) == kMotionFall; ++frames) {
    cedar_cpu.a1 = o;
    cedar_obj_accel_move();
    cedar_obj_jump_by_word();
  }
  EXPECT_LT(frames, 60);
  EXPECT_EQ(int16_t(rd16(o + kObjY + 2)), w::kGroundWorldY);
  EXPECT_EQ(rd16(o + kObjMotionWord), kMotionWalkLeft);
  EXPECT_EQ(int16_t(rd16(o + kObjSpeedX)), -332);
  EXPECT_EQ(rd8(o + kObjFlags), 1u);
}

// The hero's shot (pool F, type 20) where it meets an object of the
// collision test by the object's +19 bits.
TEST_F(StandinGame, TheCollisionTestTakesTheHerosShotsWithOrWithoutDamageAndStrikesOnlyByAHarmfulBox) {
  const struct Case {
    const char* what;
    uint8_t collide, box, visible;
    uint8_t hits_after, collide_after, flags_after, control_after, shot_power_after;
    bool strike;
    uint16_t shot_y = 14;  // the shot's height over the object's y
  } cases[] = {
      {"shots with damage", 0x04, 34, 1, 1, 0x14, 8, 0, 0, false},
      {"shots without damage", 0x08, 34, 1, 2, 0x08, 0, 0x80, 0, false},
      {"both: the damage's", 0x0c, 34, 1, 1, 0x1c, 8, 0, 0, false},
      {"not visible", 0x0e, 34, 0, 2, 0x0e, 0, 0, 1, false},
      {"a soldier's body touched", 0x02, 34, 1, 2, 0x22, 8, 0, 1, false},
      {"a shot touched", 0x02, 136, 1, 2, 0x22, 8, 0, 1, true},
      // The container's box (its items' and creature's too): shot, and touched without harm.
      {"the container shot", 0x04, 103, 1, 1, 0x14, 8, 0, 0, false},
      {"an item touched", 0x02, 103, 1, 2, 0x22, 8, 0, 1, false},
      // The pod's boxes: walking (one cell high) and opening (its mouth up to 30 over its y).
      {"the pod walking shot", 0x04, 31, 1, 1, 0x14, 8, 0, 0, false},
      {"the pod opening shot at its mouth", 0x04, 172, 1, 1, 0x14, 8, 0, 0, false, 30},
      // A kind without a box of ours is not met, even by a shot at its place.
      {"no box (a dying soldier's)", 0x04, 35, 1, 2, 0x04, 0, 0, 1, false, 0},
      {"no box (a kind past those of ours)", 0x04, 200, 1, 2, 0x04, 0, 0, 1, false, 0},
      {"a bomb shot at its place", 0x04, 174, 1, 1, 0x14, 8, 0, 0, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    const uint32_t shot = Shot(c.shot_y);
    const uint32_t o = Beside(0, c.box);
    // The hero away from the object when only the shot should meet it.
    if (c.collide != 0x02) wr16(hero_ + kObjX + 2, kHeroX + 100);
    wr8(o + kObjCollide, c.collide);
    wr8(o + kObjHits, 2);
    wr8(o + kObjVisible, c.visible);
    cedar_cpu.a1 = o;
    cedar_obj_collide();
    EXPECT_EQ(rd8(o + kObjHits), c.hits_after);
    EXPECT_EQ(rd8(o + kObjCollide), c.collide_after);
    EXPECT_EQ(rd8(o + kObjFlags), c.flags_after);
    EXPECT_EQ(rd8(o + kObjControl), c.control_after);
    EXPECT_EQ(rd8(shot + kObjHits), c.shot_power_after);
    EXPECT_EQ(Struck(), c.strike);
  }
}

// Each hit places a hit effect on pool B just inside the edge of the
// object's box the shot came through (a shot going right: 4 inside the
// left edge, at the shot's height), the damaging hit's script for a hit
// with damage; none with pool B empty, the hit itself the same. The pass
// count d7 stays, but for an object of pool B whose pass reaches the
// effect later.
TEST_F(StandinGame, AShotsHitPlacesItsHitEffectInsideTheBoxEdgeItCameThroughNoneWithPoolBEmpty) {
  const struct Case {
    const char* what;
    uint8_t collide;
    bool pool_b_empty;
    const uint8_t* script;
    uint8_t hits_after;
    bool of_pool_b = false;  // the object a pool-B record before the effect's
  } cases[] = {
      {"without damage", 0x08, false, cedar_hit_fx::hit_effect_script, 2},
      {"with damage", 0x04, false, cedar_hit_fx::hit_damage_script, 1},
      {"pool B empty", 0x04, true, nullptr, 1},
      {"the object of pool B", 0x04, false, cedar_hit_fx::hit_damage_script, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    wr8(Shot(14) + obj_dir, 2);
    if (c.of_pool_b) cedar_obj_alloc_b();
    const uint32_t o = c.of_pool_b ? Beside(cedar_cpu.a0, 34) : Beside(0, 34);
    wr16(hero_ + kObjX + 2, kHeroX + 100);
    wr8(o + kObjCollide, c.collide);
    wr8(o + kObjHits, 2);
    if (c.pool_b_empty) {
      for (cedar_obj_alloc_b(); (cedar_cpu.d0 & 0xffff) != 0; cedar_obj_alloc_b()) {
      }
    }
    cedar_cpu.a1 = o;
    cedar_cpu.d7 = 5;
    cedar_obj_collide();
    EXPECT_EQ(cedar_cpu.a1, o);
    EXPECT_EQ(rd8(o + kObjHits), c.hits_after);
    uint32_t effect = 0;
    for (int k = 0; k < kCedarPools[kPoolB].count; ++k) {
      const uint32_t e = cedar_pool_object(kPoolB, k);
      if (rd32(e + obj_code) == cedar_routine_addr(cedar_hit_effect_step)) effect = e;
    }
    // An effect that the object's own pool-B pass has still to reach waits
    // for the next pass and is counted in d7; else d7 stays.
    EXPECT_EQ(cedar_cpu.d7, c.of_pool_b ? 6u : 5u);
    if (c.of_pool_b) {
      ASSERT_NE(effect, 0u);
      EXPECT_EQ(rd8(effect + kObjState), kObjNextPass);
    }
    if (c.script == nullptr) {
      EXPECT_EQ(effect, 0u);
      continue;
    }
    ASSERT_NE(effect, 0u);
    // The box of kind 34: half width 8, so 4 inside its left edge.
    EXPECT_EQ(int16_t(rd16(effect + kObjX + 2)), kHeroX - 4);
    EXPECT_EQ(int16_t(rd16(effect + kObjY + 2)), w::kGroundWorldY + 14);
    EXPECT_EQ(rd32(effect + obj_script), Addr(c.script));
  }
}

TEST_F(StandinGame, APlacedItemIsCollectedSparklesAndGoesTheStageEndItemStartsTheStagesEnd) {
  const struct Case {
    uint8_t cls, kind, look;
  } cases[] = {{0, 3, 3},
               {0, 8, 8},
               {0, 10, kItemLookLife},
               {0, kItemKindGem, kItemLookGem},
               {2, 0, kItemLookFlower},
               {3, 0, kItemLookBanner}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.cls * 16 + c.kind));
    SetUp();
    cedar_obj_alloc_e();
    const uint32_t o = cedar_cpu.a0;
    // Placed as a list entry places it: its subtype the class x 16 + the kind.
    wr8(o + kObjState, kObjSetupPending);
    wr16(o + kObjX + 2, kHeroX);
    wr16(o + kObjY + 2, w::kGroundWorldY);
    wr8(o + kObjVariant, uint8_t(c.cls << 4 | c.kind));
    wr8(o + kObjSize, 4);
    cedar_cpu.a1 = o;
    cedar_walk_item_setup();
    EXPECT_EQ(rd8(o + 10), c.cls);
    EXPECT_EQ(rd8(o + 11), c.kind);
    EXPECT_EQ(rd8(o + kObjFrame), c.look);
    const uint8_t free_before = rd8(cedar_wram(kCedarPools[kPoolE].free_count));
    // Not in the title sequence's screens.
    wr8(cedar_wram(kWrFrameCounter), 4);
    wr16(cedar_wram(kWrSetupAnywhere), 1);
    cedar_cpu.a1 = o;
    cedar_routine_at(rd32(o + kObjRoutine))();
    EXPECT_EQ(rd8(o + kObjStep), 0u);
    wr16(cedar_wram(kWrSetupAnywhere), 0);
    // Collected on a frame whose counter is a multiple of 4, then its
    // sparkle's 18 frames.
    cedar_cpu.a1 = o;
    cedar_routine_at(rd32(o + kObjRoutine))();
    EXPECT_EQ(rd8(o + kObjStep), 4u);
    EXPECT_EQ(rd8(o + kObjFrame), kItemLookSparkle);
    // A gem is counted and leaves the steps' type count alone.
    EXPECT_EQ(rd8(cedar_wram(w::kWrGemsTaken)), c.kind == kItemKindGem ? 1u : 0u);
    EXPECT_EQ(rd8(cedar_type_count(47)), 0u);
    for (int f = 0; f < 17; ++f) {
      cedar_cpu.a1 = o;
      cedar_routine_at(rd32(o + kObjRoutine))();
    }
    EXPECT_EQ(rd8(o + kObjState), kObjActive);
    cedar_cpu.a1 = o;
    cedar_routine_at(rd32(o + kObjRoutine))();
    EXPECT_EQ(rd8(cedar_wram(kCedarPools[kPoolE].free_count)), free_before + 1);
    // The stage-end item's player routine: the stage's end starts.
    EXPECT_EQ(rd32(cedar_game_record(kGrPlayerRoutine)) == cedar_routine_addr(cp::cedar_player_end_item), c.cls == 3);
  }
}

// The player's picture: one 48 x 48 sprite of bank slot 0 first in the
// sprite table, its bottom centre at his place, under his tile code and
// attribute (bit 5 the mirrored copy); none while +10 is 0 (a blink hides
// him) or the hidden byte is 1.
TEST_F(StandinGame, ThePlayersPictureIsBankSlotZerosAtHisPlaceUnlessHidden) {
  wr16(cedar_wram(kWrSpriteBase), 0x1d00);
  const uint32_t table = cedar_image_addr(0x1d00u * 256);
  wr16(cedar_wram(kWrCameraX + 2), 100);
  wr16(cedar_wram(kWrCameraY + 2), 0);
  wr16(hero_ + kObjX + 2, 200);
  wr16(hero_ + kObjY + 2, 60);
  const struct Case {
    uint16_t code, attr;
    uint8_t hidden;
    bool drawn;
  } cases[] = {{0x1000, 0x0000, 0, true}, {0x1000, 0x0020, 0, true}, {0, 0x0020, 0, false}, {0x1000, 0x0000, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code * 100 + c.attr + c.hidden);
    wr16(hero_ + cp::kPlrSpriteBase, c.code);
    wr16(hero_ + cp::kPlrAttr, c.attr);
    wr8(cedar_wram(cp::kWrPlayerHidden), c.hidden);
    cedar_sprite_table_build();
    if (!c.drawn) {
      EXPECT_EQ(rd16(table + 4), 0u) << "no player's entry";
      continue;
    }
    EXPECT_EQ(int16_t(rd16(table)), 200 - 100 + w::kArcadeX - 24);
    EXPECT_EQ(int16_t(rd16(table + 2)), w::kViewBottom - 60 - 48);
    EXPECT_EQ(rd16(table + 4), c.code);
    EXPECT_EQ(rd16(table + 6), c.attr | 0x2200u) << "48 x 48, the mirror bit kept";
  }
}

// An object's picture is its frame's tiles from its frame table; a frame
// past the table (an object drawn on the frame it is taken, before its
// script has loaded one, keeps the record's last occupant's) draws nothing
// and reads nothing past the table.
TEST_F(StandinGame, AnObjectsFramePastItsTableDrawsNothing) {
  wr16(cedar_wram(kWrSpriteBase), 0x1d00);
  const uint32_t sprites = cedar_image_addr(0x1d00u * 256);
  wr8(cedar_wram(cp::kWrPlayerHidden), 1);
  const uint32_t table = Addr(cedar_flyer23::cedar_t48_gfx[1]);  // two frames
  ASSERT_EQ(rd16(table), 4u);
  cedar_obj_alloc_b();
  const uint32_t o = cedar_cpu.a0;
  wr32(o + kObjFrames, table);
  const CedarDrawList& l = cedar_draw_lists[4];
  for (const uint8_t frame : {0, 1, 2, 11, 255}) {
    SCOPED_TRACE(frame);
    for (uint32_t k = 0; k < 4; ++k) wr16(sprites + 8 * k + 4, 0);
    wr8(o + kObjFrame, frame);
    wr32(cedar_wram(l.end) - 4, o);
    wr32(cedar_wram(l.top), cedar_wram(l.end) - 4);
    wr8(cedar_wram(l.count), 1);
    cedar_sprite_table_build();
    bool drawn = false;
    if (frame < 2) {
      const uint32_t list = table + rd16(table + 2 * frame);
      for (uint32_t k = 0; k < 4; ++k) drawn = drawn || rd16(sprites + 8 * k + 4) == rd16(list + 4);
      EXPECT_TRUE(drawn) << "its frame's first tile";
    } else {
      for (uint32_t k = 0; k < 4; ++k) EXPECT_EQ(rd16(sprites + 8 * k + 4), 0u) << k;
    }
  }
}

// The lantern a placed object of the walk puts in pool F by the first
// gems, going back to its own pool: a pool-F object of type 3 that no step's index
// matches, dark until the first gem is taken.
TEST_F(StandinGame, TheLanternIsAPoolFObjectNoCarrierTakesLitByTheFirstGem) {
  const uint8_t free_e = rd8(cedar_wram(kCedarPools[kPoolE].free_count));
  cedar_obj_alloc_e();
  const uint32_t placer = cedar_cpu.a0;
  cedar_cpu.a1 = placer;
  cedar_walk_lantern_setup();
  EXPECT_EQ(rd8(cedar_wram(kCedarPools[kPoolE].free_count)), free_e);
  uint32_t lantern = 0;
  int lanterns = 0;
  for (uint32_t k = 0; k < kCedarPoolFCount; ++k) {
    const uint32_t f = cedar_wram(kCedarPoolF + kCedarPoolFObjectBytes * k);
    if (rd8(f + kObjState) == kObjActive && rd8(f + kObjType) == 3) {
      lantern = f;
      ++lanterns;
    }
  }
  ASSERT_EQ(lanterns, 1);
  EXPECT_EQ(rd16(lantern + kObjX + 2), 760u);
  EXPECT_EQ(rd8(lantern + kObjLink), 0xffu);
  const auto frame = [&] {
    cedar_cpu.a1 = lantern;
    cedar_routine_at(rd32(lantern + kObjRoutine))();
    return rd8(lantern + kObjFrame);
  };
  EXPECT_EQ(frame(), 0u);
  wr8(cedar_wram(w::kWrGemsTaken), 1);
  EXPECT_EQ(frame(), 1u);
}

// A milestone shares bank slot 2 with the mode actions and mode 6: it asks
// for its set only while the slot is free and he is not in mode 6, and
// puts the slot back as the actions do once out of view or once he is in
// mode 6, so that mode 6 taken after (or while) a milestone is in view
// gets its set (its shots fire only with it).
TEST_F(StandinGame, AMilestoneTakesBankSlotTwoOnlyWhileFreeAndGivesItBackOutOfViewOrInModeSix) {
  constexpr int kFar = 3000;
  constexpr uint8_t kMilestone = 3;
  const uint32_t stone = cedar_pool_object(kPoolC, 0);
  wr8(stone + kObjVariant, kMilestone);
  cedar_cpu.a1 = stone;
  cedar_walk_stone_setup();
  const auto at = [&](int x) {
    wr16(stone + kObjX + 2, uint32_t(x));
    wr16(stone + kObjY + 2, w::kGroundWorldY);
    cedar_cpu.a1 = stone;
    cedar_routine_at(rd32(stone + kObjRoutine))();
    return int(cedar_gfx_bank2_request);
  };
  const auto set_mode = [&](uint8_t mode) {
    cedar_cpu.a1 = hero_;
    cedar_cpu.d0 = mode;
    cedar_player_set_mode();
  };
  struct Case {
    const char* what;
    int before;         // the slot's request as he comes to it
    bool six_in_view;   // mode 6 taken while it is in view
    int taken_over;     // a set an action takes while it is in view (0 none)
    int seen, then, gone;  // the request: in view, a frame later, out of view
  } const cases[] = {
      {"a free slot", 0, false, 0, kMilestone, kMilestone, 0},
      {"set 6 held in mode 6", 6, false, 0, 6, 6, 6},
      {"mode 6 taken while it holds the slot", 0, true, 0, kMilestone, 6, 6},
      {"an action's set taken over it", 0, false, 4, kMilestone, 4, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    wr8(hero_ + cp::kPlrMode, c.before == 6 ? 6 : 0);
    cedar_gfx_bank2_request = c.before;
    EXPECT_EQ(at(kHeroX), c.seen);
    ASSERT_NE(rd8(stone + kObjVisible), 0);
    if (c.six_in_view) set_mode(6);
    if (c.taken_over != 0) cedar_gfx_bank2_request = c.taken_over;
    EXPECT_EQ(at(kHeroX), c.then);
    EXPECT_EQ(at(kFar), c.gone);
    ASSERT_EQ(rd8(stone + kObjVisible), 0);
    EXPECT_EQ(at(kFar), c.gone);
  }
  // Mode 6 taken once the milestone has gone asks for its set.
  wr8(hero_ + cp::kPlrMode, 0);
  cedar_gfx_bank2_request = 0;
  at(kHeroX);
  at(kFar);
  set_mode(6);
  EXPECT_EQ(cedar_gfx_bank2_request, 6);
}

}  // namespace

// The points of score codes 0-26 (entry code / 2; an odd code takes its even
// neighbour's points), added in BCD with the top score following; a code
// past the table or a score outside play adds nothing.
TEST(CedarScore, TheCodesTakeThePointsTableAndTheTopScoreFollows) {
  cedartest::ResetMachine();
  wr32(cedar_wram(kWrPlayerRecord), cedar_wram(kWrPlayer1));
  wr16(cedar_io(kIoMapBase1), 0x1e80);
  const uint32_t score = cedar_player() + kPlScore;
  const auto points = [score] {
    uint32_t v = 0;
    for (uint32_t i = 0; i < 4; ++i) v = v * 100 + (rd8(score + i) >> 4) * 10 + (rd8(score + i) & 15);
    return v;
  };
  const auto add = [](uint16_t code) {
    set_w(cedar_cpu.d0, code);
    cedar_score_add();
  };
  const uint32_t kPoints[14] = {0, 50, 100, 150, 200, 300, 500, 3000, 5000, 8000, 10000, 12000, 100000, 1000};
  wr8(cedar_wram(kWrInGame), 1);
  for (uint16_t code = 0; code <= 26; ++code) {
    SCOPED_TRACE(code);
    const uint32_t before = points();
    add(code);
    EXPECT_EQ(points() - before, kPoints[code / 2]);
  }
  EXPECT_EQ(kScoreDistance, 26u);  // the walk's thousand a hundred pixels
  EXPECT_EQ(kScoreStomp, 12u);     // and its stomp's 500
  // BCD carries through every digit; the top score follows the score.
  for (int i = 0; i < 4; ++i) wr8(score + uint32_t(i), i == 0 ? 0x00 : 0x99);
  add(2);
  EXPECT_EQ(points(), 1000049u);
  EXPECT_EQ(rd32(cedar_wram(kCedarTopScore)), rd32(score));
  shelltest::Diagnostics said;
  add(27);
  wr8(cedar_wram(kWrInGame), 0);
  add(24);
  EXPECT_EQ(points(), 1000049u);
  EXPECT_TRUE(said.Contains("score code 27 is outside the table"));
}
