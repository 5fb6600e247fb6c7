// The dropped creature and the type-99 scenery on foe_fixture.h: the
// creature's set-up by the container's form, its turn and its calls 9 and
// 10, a hit that only clears its guard bit and the next that scores; the
// scenery's scripts by subtype and the one past them, its end rule by
// where it was placed and the view.
#include "titles/cedar/data/foe_data.h"
#include "titles/cedar/data/program_tables.h"
#include "titles/cedar/enemies/foes.h"
#include "titles/cedar/objects/families.h"
#include "titles/cedar/objects/object_step.h"
#include "titles/cedar/objects/script.h"
#include "titles/cedar/stage/placed.h"
#include "titles/cedar/tests/foe_fixture.h"

namespace {

using namespace foetest;
namespace cf = cedar_foes;

class Creature : public Foes {
 protected:
  // The container is placed without a set-up routine, so its form at +72 must be written before
  // the call. cedar_drop_creature takes the container in a1, has to leave it there, and hands the
  // new creature back in a0.
  uint32_t Drop(uint8_t form) {
    const uint32_t container = Place(kPoolC, nullptr, 700, 120);
    wr8(container + 72, form);
    cedar_cpu.a1 = container;
    cedar_drop_creature();
    EXPECT_EQ(cedar_cpu.a1, container);
    return cedar_cpu.a0;
  }
};

TEST_F(Creature, ItsSetUpByTheContainersForm) {
  struct Case {
    uint8_t form, collide, flags;
    uint16_t contact;
  } cases[] = {{0, 3, 0x61, kMotionWalkRight}, {1, 2, 0x64, 0}};
  for (const Case& c : cases) {
    // A fresh set-up for each case, so the container and creature of the case before don't count
    // in this one.
    SetUp();
    const uint32_t o = Drop(c.form);
    EXPECT_EQ(rd8(o + kObjType), cf::kCreatureType);
    EXPECT_EQ(X(o), 700);
    EXPECT_EQ(Y(o), 120);
    EXPECT_EQ(rd8(o + kObjCollide), c.collide) << int(c.form);
    EXPECT_EQ(rd8(o + kObjFlags), c.flags) << int(c.form);
    EXPECT_EQ(rd16(o + kObjMotionWord), c.contact) << int(c.form);
    EXPECT_EQ(rd8(o + kObjControl), 0x2au);
    EXPECT_EQ(rd32(o + kObjScript), Addr(cf::cedar_creature_start_script));
    // cedar_obj_routine looks up the object in a1, which Drop leaves on the container.
    cedar_cpu.a1 = o;
    EXPECT_EQ(cedar_obj_routine(kObjRoutineOffset), cedar_drop_creature_run);
    EXPECT_EQ(cedar_obj_routine(kObjHitRoutine), cedar_drop_creature_hit);
  }
  // The creature comes from pool A and its container from pool C, so this limit stops the creature
  // alone; a0 must then not lead to one.
  limit_[kPoolA] = 0;
  EXPECT_NE(rd8(Drop(0) + kObjType), cf::kCreatureType) << "none with pool A empty";
}

TEST_F(Creature, ItTurnsToThePlayerAndItsScriptCallsEndTheTurnAndSpawn) {
  // A fixed direction, whatever the positions; the 24 is read back from +65 once a turn starts.
  Hook("cedar_obj_dir32_to_player", [] { set_w(cedar_cpu.d0, 24); });
  EXPECT_EQ(cedar_script_call_table[9], cedar_drop_creature_turn);
  EXPECT_EQ(cedar_script_call_table[10], cedar_drop_creature_spawn);
  const uint32_t o = Drop(0);
  Player(600, 120);
  cedar_cpu.a1 = o;
  cedar_drop_creature_run();
  // Form 0's set-up flags 0x61 already hold 0x40 in these two bits, so the first run has nothing
  // to turn.
  EXPECT_EQ(rd8(o + kObjFlags) & 0xc0, 0x40) << "facing the player on its left";
  EXPECT_EQ(rd32(o + kObjScript), Addr(cf::cedar_creature_start_script)) << "turned already at its set-up";
  cedar_cpu.a1 = o;
  cedar_drop_creature_turn();
  EXPECT_EQ(cedar_cpu.a0, Addr(cf::cedar_creature_walk_script));
  EXPECT_EQ(cedar_cpu.resume, cedar_resume_script_continue);
  // With +64 back at 0 the next run may start another turn, which puts the direction in +65 and
  // switches to the turn script.
  EXPECT_EQ(rd8(o + 64), 0u);
  cedar_cpu.a1 = o;
  cedar_drop_creature_run();
  EXPECT_EQ(rd8(o + 65), 24u);
  EXPECT_EQ(rd32(o + kObjScript), Addr(cf::cedar_creature_turn_script));
  EXPECT_EQ(cedar_cpu.resume, cedar_resume_script);
  // The spawn form its turn script sets before the turn's end, through our
  // call 30, which goes on behind its entry.
  ASSERT_EQ(cedar_script_call(30), cedar_drop_creature_spawn_form);
  // A call entry is six bytes: 255 first, the call's number as a long at +2. This one starts 16
  // into the turn script, so a0 must end 22 into it. The two ASSERTs stop the test here if the
  // script's layout shifts.
  const uint32_t call30 = Addr(cf::cedar_creature_turn_script) + 16;
  ASSERT_EQ(rd8(call30), 255u);
  ASSERT_EQ(rd32(call30 + 2), 30u);
  cedar_cpu.a1 = o;
  cedar_cpu.a0 = call30;
  cedar_script_call(30)();
  // 255 in +66 asks for a spawn: the next run picks the spawn script instead of a turn, and the
  // ring later changes the value to 1.
  EXPECT_EQ(rd8(o + 66), 255u);
  EXPECT_EQ(cedar_cpu.a0, call30 + 6);
  EXPECT_EQ(cedar_cpu.resume, cedar_resume_script_continue);
  cedar_cpu.a1 = o;
  cedar_drop_creature_run();
  EXPECT_EQ(rd32(o + kObjScript), Addr(cf::cedar_creature_spawn_script));
  EXPECT_EQ(rd8(o + kObjControl) & (kCtlMain | kCtlScript), kCtlScript);
  cedar_cpu.a1 = o;
  cedar_drop_creature_spawn();
  // Its ring: the centre in pool E, its parent's +66 set by the ring.
  EXPECT_EQ(rd8(cedar_pool_object(kPoolE, 0) + kObjType), 31u);
  // The ring's centre keeps its parent at +68.
  EXPECT_EQ(rd32(cedar_pool_object(kPoolE, 0) + 68), o);
  EXPECT_EQ(rd8(o + 66), 1u);
  EXPECT_EQ(cedar_cpu.a0, Addr(cf::cedar_creature_after_spawn));
}

TEST_F(Creature, AHitWhileItsGuardBitIsSetOnlyClearsItAndTheNextScores4WithSound107) {
  cedartest::g_unlocked = true;
  const uint32_t o = Drop(0);
  // 0x23 is the guard bit 0x20 over collide value 3, so the first hit must leave 0x03.
  wr8(o + kObjCollide, 0x23);
  // Starting from 0 shows that the guarded hit itself puts the count back to 1.
  wr8(o + kObjHits, 0);
  cedar_cpu.a1 = o;
  cedar_drop_creature_hit();
  EXPECT_EQ(rd8(o + kObjCollide), 0x03u);
  EXPECT_EQ(rd8(o + kObjHits), 1u);
  EXPECT_TRUE(scores_.empty());
  EXPECT_EQ(cedar_cpu.resume, cedar_resume_script);
  cedar_cpu.a1 = o;
  cedar_drop_creature_hit();
  // One hit enters code 4 twice because g_unlocked is set.
  EXPECT_EQ(scores_, (std::vector<uint16_t>{4, 4}));
  EXPECT_TRUE(Sounded(107));
  EXPECT_EQ(rd8(o + kObjCollide) & 7, 0u);
  EXPECT_EQ(cedar_cpu.a0, Addr(cf::cedar_creature_end_script));
  EXPECT_EQ(cedar_cpu.resume, cedar_resume_script_continue);
}

class Scenery : public Foes {
 protected:
  uint32_t Make(int16_t x, int16_t y, uint8_t sub = 0) {
    const uint32_t o = Place(kPoolC, cedar_scenery_setup, x, y, sub);
    Frame(cedar_scenery, o);
    return o;
  }
};

TEST_F(Scenery, ItsScriptsBySubtypeAndASubtypePastThemGoesBack) {
  // Subtypes 0 to 6 have scripts; the second byte of each is twice the subtype, so subtype 3
  // starts with picture 6.
  for (uint8_t sub = 0; sub < 7; ++sub) {
    SetUp();
    const uint32_t o = Make(1000, 100, sub);
    EXPECT_EQ(Count(cf::kSceneryType), 1u);
    EXPECT_EQ(rd8(o + kObjKind), 'C');
    EXPECT_EQ(rd8(rd32(o + kObjScript) + 1), 2 * sub) << "its first picture";
    EXPECT_EQ(CallsTo("cedar_anim2_restart"), 1);
  }
  SetUp();
  // Place alone, not Make: the set-up already frees the object, and Make would run a frame on it.
  const uint32_t o = Place(kPoolC, cedar_scenery_setup, 1000, 100, 7);
  EXPECT_TRUE(Freed(o));
  EXPECT_EQ(Count(cf::kSceneryType), 0u);
}

TEST_F(Scenery, ItEndsNearTheViewsTopOrAtOnceWhenPlacedLeftOf2688AndTheViewIsPast) {
  struct Case {
    int16_t x, scroll_x, y_over_view;
    bool ends;
  } cases[] = {{2688, 3000, 224, false}, {2688, 3000, 225, true}, {2687, 2687, 224, false},
               {2687, 2687, 225, true},  {2687, 2688, 0, true}};
  for (const Case& c : cases) {
    SetUp();
    // With the view's y at 0, the object's y is also its height over the view.
    Camera(c.scroll_x, 0);
    const uint32_t o = Make(c.x, c.y_over_view);
    // +80 marks a piece placed left of 2688. Only such a piece ends by scroll, once the view's x
    // exceeds 2687; the one at 2688 stays even at scroll 3000 until its height passes 224.
    EXPECT_EQ(rd8(o + 80), c.x < 2688 ? 1u : 0u);
    RunUntil(cedar_scenery, o, [o] { return St(o) == 4; }, 64, 1);
    EXPECT_EQ(St(o) == 4, c.ends) << c.x << " " << c.scroll_x << " " << c.y_over_view;
    if (!c.ends) continue;
    // State 4 doesn't free the piece at once; it must be gone after two more frames.
    Frame(cedar_scenery, o, 1);
    Frame(cedar_scenery, o, 1);
    EXPECT_TRUE(Freed(o));
    EXPECT_EQ(Count(cf::kSceneryType), 0u);
  }
}

}  // namespace
