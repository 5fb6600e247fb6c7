// Scene 5's boss at work-RAM level: each form hands over to the next
// (kinds 22 -> 24 -> 25 -> 26 -> 19), the gun core's turrets, the final
// form's end and its lock cycle, and the hand-overs that must survive a
// full list.
#include <algorithm>
#include <utility>

#include "titles/alder/large_enemies/large_enemies.h"
#include "titles/alder/tests/large_enemy_world.h"

namespace {

using largetest::Large;
using largetest::SoundsSince;

// Offsets from cpu.a5 of the two 16-bit words that hold the view's position for these tests.
constexpr uint32_t kScrollX = 0x8030, kScrollY = 0x8032;

// Writes the position straight into work RAM, so the view jumps instead of scrolling. The objects
// see it only when the next Large::Frames runs, which is why callers step a frame after each jump.
void ScrollAt(uint32_t x, uint32_t y) {
  wr16(cpu.a5 + kScrollX, x);
  wr16(cpu.a5 + kScrollY, y);
}

// A live slot that stands in for the leader of the sequence (an empty
// kind keeps whatever state it is given).
uint32_t Leader() {
  const uint32_t leader = Large::B(8, 0, 0, 0);
  return leader;
}

// A form as the previous one makes it: active 0x83, linked to the leader.
uint32_t Form(uint32_t kind, int32_t x, int32_t y, uint32_t leader) {
  // A leader of 0 means no link: the link word is then written as 0 and alder_link_of is not
  // called.
  const uint32_t o = Large::B(kind, 0, x, y, 0x83);
  wr16(o + kObjLink, leader != 0 ? alder_link_of(leader) : 0);
  return o;
}

// The parts of a form share its kind, so the main object is the one whose part number is 0. Gives
// 0 when there is none, which lets the tests use it as a wait condition.
uint32_t Only(uint32_t kind) {
  const auto live = Large::Live(kListB, kind);
  for (uint32_t o : live)
    if (rd8(o + kObjPart) == 0) return o;
  return 0;
}

// Kind 22 up to its fight: the 300-frame wait, the set-up and the descent.
uint32_t FirstFormFighting() {
  const uint32_t body = Large::B(22, 0, 79, -146);
  ScrollAt(6496, 5600);
  // Two frames more than the 300-frame wait, enough for the set-up to have reached sub-state 4.
  // The fight starts only after the view then moves from Y 5600 to 5440.
  Large::Frames(302);
  EXPECT_EQ(Large::Sub(body), 4u) << "the set-up after the 300-frame wait";
  ScrollAt(6496, 5440);
  Large::Frames(1);
  EXPECT_EQ(Large::State(body), 2u);
  return body;
}

// Kind 24 made at (200, 150) and brought to its fight: the scroll reaches
// its marks (down, back, up).
uint32_t CraftFighting(uint32_t leader) {
  const uint32_t craft = Form(24, 200, 150, leader);
  ScrollAt(6000, 5400);
  Large::Frames(1);
  EXPECT_NE(Large::PartOf(24, 10), 0u);
  // One coordinate changes at a time, from (6000, 5400): Y to 5496, X to 5820, Y to 5440. Each
  // mark gets a frame of its own so that the craft can act on it before the view moves on.
  for (const auto& [x, y] : {std::pair{6000, 5496}, std::pair{5820, 5496}, std::pair{5820, 5440}}) {
    ScrollAt(uint32_t(x), uint32_t(y));
    Large::Frames(1);
  }
  return craft;
}

TEST(AlderB22FirstForm, HandsOverAtXMinus47WhenTheCoreFallsOrAfter5400Frames) {
  for (const bool by_core : {true, false}) {
    // A new world for each way of ending, so the score and the objects of the first pass do not
    // count in the second.
    Large w;
    const uint32_t body = FirstFormFighting();
    EXPECT_EQ(alder_boss_active, 1);
    int frames;
    if (by_core) {
      Large::Kill(Large::PartOf(22, 2));
      frames = Large::FramesUntil([] { return Only(24) != 0; }, 100);
    } else {
      // The limit only has to lie above the expected 5401 frames; the exact count is checked on
      // the next line.
      frames = Large::FramesUntil([] { return Only(24) != 0; }, 5500);
      EXPECT_EQ(frames, 5401) << "the 5400th frame of the fight ends it, the next hands over";
    }
    // Checked before Only(24) is used: without a second form it gives 0, and the reads below would
    // not be of an object.
    ASSERT_GT(frames, 0);
    const uint32_t second = Only(24);
    EXPECT_EQ(kit::Px(second), kit::Px(body) - 47);
    EXPECT_EQ(kit::Py(second), kit::Py(body));
    EXPECT_EQ(rd16(second + kObjLink), alder_link_of(body));
    EXPECT_EQ(rd8(second + kObjActive), 0x83);
    EXPECT_EQ(alder_boss_phase_flag, 1);
    // The score's hexadecimal digits read as decimal points: 0x1000 is 1000 points.
    EXPECT_EQ(Large::Score(0), by_core ? 0x1000u : 0u) << "the core scores only when shot down";
    // The plate and the body are checked one frame after the hand-over.
    Large::Frames(1);
    const uint32_t plate = Large::PartOf(22, 4);
    EXPECT_EQ(Large::State(plate), 4u) << "the core's wreck takes the plate along";
    EXPECT_EQ(rd8(plate + 0x5c), 1u);
    EXPECT_EQ(Large::State(body), 4u) << "the body stays on as the hull";
  }
}

TEST(AlderB24SecondForm, ARearTargetKillMakesTheThirdFormAtPlus30Minus34) {
  Large w;
  const uint32_t leader = Leader();
  const uint32_t craft = CraftFighting(leader);
  ASSERT_EQ(Large::State(craft), 2u);
  Large::Kill(Large::PartOf(24, 10));
  ASSERT_GT(Large::FramesUntil([] { return Only(25) != 0; }, 10), 0);
  const uint32_t third = Only(25);
  EXPECT_EQ(kit::Px(third), kit::Px(craft) + 30);
  EXPECT_EQ(kit::Py(third), kit::Py(craft) - 34);
  EXPECT_EQ(rd16(third + kObjLink), alder_link_of(leader)) << "the leader's link is passed on";
  EXPECT_EQ(Large::Score(0), 0x3000u);
  // Time for the cannons to go; the unchanged score afterwards shows that they gave no points.
  Large::Frames(60);
  EXPECT_EQ(Large::PartOf(24, 8), 0u) << "the cannons went silently";
  EXPECT_EQ(Large::Score(0), 0x3000u);
  // State 6 is what the fourth form's end puts into the leader; written by hand here, it removes
  // the leader without playing the later forms.
  wr8(leader + kObjState, 6);
  Large::Frames(2);
  EXPECT_EQ(Only(24), 0u) << "the craft goes once the leader is removed";
}

TEST(AlderB25ThirdForm, TheCoreHoldsUntilBothModeGunsFallThenGives3000AndTheFourthForm) {
  Large w;
  const uint32_t leader = Leader();
  const uint32_t platform = Form(25, 300, 160, leader);
  ScrollAt(6000, 5280);
  Large::Frames(2);
  ASSERT_EQ(Large::State(platform), 2u);
  const uint32_t core = Large::PartOf(25, 6);
  EXPECT_EQ(rd8(core + kObjActive), 0x83);
  // Both mode guns carry part number 12, so the loop goes through the whole kind to shoot down
  // each of them.
  for (uint32_t gun : Large::Live(kListB, 25))
    if (rd8(gun + kObjPart) == 12) Large::Kill(gun);
  Large::Frames(2);
  EXPECT_EQ(rd8(core + kObjActive), 0x81) << "open once both mode guns are down";
  // Taken after the guns have fallen, so that the difference below is the core's points alone.
  const uint32_t before = Large::Score(0);
  Large::Kill(core);
  ASSERT_GT(Large::FramesUntil([] { return Only(26) != 0; }, 10), 0);
  const uint32_t fourth = Only(26);
  EXPECT_EQ(Large::Score(0) - before, 0x3000u);
  EXPECT_EQ(kit::Px(fourth), kit::Px(platform) + 1);
  EXPECT_EQ(kit::Py(fourth), kit::Py(platform) - 31);
  EXPECT_EQ(rd16(fourth + kObjLink), alder_link_of(leader));
}

TEST(AlderB26FourthForm, ItsEndRemovesTheLeaderAndMakesTheFinalFormWith13Explosions) {
  Large w;
  const uint32_t leader = Leader();
  const uint32_t carrier = Form(26, 200, 160, leader);
  ScrollAt(6144, 5300);
  Large::Frames(2);
  ScrollAt(6144, 5216);
  Large::Frames(1);
  ASSERT_EQ(Large::State(carrier), 2u);
  ASSERT_NE(Only(27), 0u) << "the gun core rides on it";
  Large::Kill(Large::PartOf(26, 6));
  ASSERT_GT(Large::FramesUntil([] { return Only(19) != 0; }, 10), 0);
  EXPECT_EQ(Large::Score(0), 0x4000u);
  EXPECT_EQ(Large::State(leader), 6u);
  const uint32_t final_form = Only(19);
  EXPECT_EQ(kit::Px(final_form), kit::Px(carrier) + 53);
  EXPECT_EQ(kit::Py(final_form), kit::Py(carrier) - 15);
  EXPECT_EQ(rd16(final_form + kObjLink), 0u);
  EXPECT_EQ(Large::State(Only(27)), 4u) << "the gun core ends with its owner";
  EXPECT_EQ(rd8(Only(27) + 0x5c), 1u);
  // The explosions: 13, every 22 frames, the last as the carrier goes.
  std::vector<int> at;
  // The word at 0x20 changes with each explosion but the last, which is recognised by the carrier
  // reaching state 6. The limit is 13 * 22 + 5 = 291 frames, so a carrier that never ends fails
  // the count instead of hanging the test.
  for (int frame = 1; frame <= 13 * 22 + 5 && rd8(carrier + kObjActive) != 0; ++frame) {
    const uint32_t left = rd16(carrier + 0x20);
    Large::Frames(1);
    if (rd16(carrier + 0x20) != left || Large::State(carrier) == 6) at.push_back(frame);
    if (Large::State(carrier) == 6) break;
  }
  ASSERT_EQ(at.size(), 13u);
  for (size_t i = 1; i < at.size(); ++i) EXPECT_EQ(at[i] - at[i - 1], 22);
}

TEST(AlderB27GunCore, ATurretFiresTwoShotsEvery16FramesAndRests120After20Steps) {
  Large w;
  const uint32_t owner = Leader();
  const uint32_t core = Form(27, 240, 230, owner);
  wr16(core + 0x50, 0);
  wr16(core + 0x52, 0);
  Large::Frames(1);
  std::vector<uint32_t> turrets;
  for (uint32_t o : Large::Live(kListB, 27))
    if (rd8(o + kObjPart) == 4) turrets.push_back(o);
  ASSERT_EQ(turrets.size(), 3u);
  EXPECT_EQ(rd8(core + kObjActive), 0x83);
  // With two turrets gone, the new shots in list D can be put down to the one that is left, while
  // the core stays at 0x83 because not all three have fallen.
  Large::Kill(turrets[1]);
  Large::Kill(turrets[2]);
  const uint32_t turret = turrets[0];
  std::vector<int> steps;
  // 466 frames. Twenty steps span 19 * 16 = 304 frames and the rest adds 136, so the 21st step
  // comes 440 frames after the first, leaving 26 frames for the first to appear.
  for (int frame = 1; frame <= 16 * 21 + 130; ++frame) {
    // The shots and the pose are read before the frame, so a changed pose and the two shots it
    // brings are seen in the same frame.
    const size_t shots = Large::Live(kListD, 11).size();
    const uint32_t pose = rd8(turret + 0x71);
    Large::Frames(1);
    if (rd8(turret + 0x71) != pose) {
      steps.push_back(frame);
      EXPECT_EQ(Large::Live(kListD, 11).size(), shots + 2) << "step " << steps.size();
    }
  }
  ASSERT_GE(steps.size(), 21u);
  for (size_t i = 1; i < 20; ++i) EXPECT_EQ(steps[i] - steps[i - 1], 16);
  EXPECT_EQ(steps[20] - steps[19], 120 + 16) << "the rest after the 20th step";
  Large::Frames(60);
  EXPECT_EQ(rd8(core + kObjActive), 0x83) << "one turret still stands";
}

// ---- The final form -------------------------------------------------------------------------------------

uint32_t FinalFormFighting() {
  const uint32_t body = Large::B(19, 0, 300, 250, 0x83);
  // EXPECT and not ASSERT: googletest's ASSERT macros return without a value, so they cannot be
  // used in a function that returns one.
  EXPECT_GT(Large::FramesUntil([body] { return Large::State(body) == 2; }, 2000), 0);
  return body;
}

TEST(AlderB19FinalForm, AKillGives30000And8Explosions18FramesApartThenTheStageEnd) {
  for (const bool timed_out : {false, true}) {
    Large w;
    const uint32_t body = FinalFormFighting();
    EXPECT_EQ(alder_boss_active, 1);
    if (timed_out) {
      // Leaves one frame on the form's time limit, so the next frame ends the fight with no player
      // as the killer: alder_boss_killer becomes 2 and no points are given.
      wr16(body + 0x64, 1);
      Large::Frames(1);
    } else {
      Large::Kill(body, 0);
    }
    ASSERT_EQ(Large::State(body), 4u);
    // This frame is not counted below; the first explosion is due 18 frames after it.
    Large::Frames(1);
    std::vector<int> at;
    for (int frame = 1; frame <= 200 && Large::State(body) == 4; ++frame) {
      const uint32_t left = rd16(body + 0x20);
      Large::Frames(1);
      if (rd16(body + 0x20) != left) at.push_back(frame);
    }
    ASSERT_EQ(at.size(), 8u);
    EXPECT_EQ(at[0], 18) << "the first 18 frames after the destruction";
    for (size_t i = 1; i < at.size(); ++i) EXPECT_EQ(at[i] - at[i - 1], 18);
    EXPECT_EQ(alder_boss_killer, timed_out ? 2 : 0);
    EXPECT_EQ(Large::Score(0), timed_out ? 0u : 0x30000u);
    // Stopping one frame short and finding the player still in state 14 pins the change to 18 to
    // exactly the 120th frame.
    Large::Frames(119);
    EXPECT_EQ(rd8(kit::Record(0)), 14u);
    Large::Frames(1);
    EXPECT_EQ(rd8(kit::Record(0)), 18u) << "120 frames on, the players go on to the stage's end";
    EXPECT_EQ(rd8(body + kObjActive), 0u);
    EXPECT_TRUE(Large::Live(kListB, 19).empty()) << "its parts ended with it";
  }
}

TEST(AlderB19FinalForm, TheLockCyclePlays125ThrowsTheOrbiterOutAndBackThenPlays128) {
  Large w;
  const uint32_t body = FinalFormFighting();
  wr8(body + 0x52, 2);  // the lunge next
  wr8(body + kObjSubState, 0);
  const uint32_t orbiter = Large::PartOf(19, 6);
  ASSERT_NE(orbiter, 0u);
  // Turns the sounds on; with 0 here they are muted and the list of codes could not be checked.
  wr8(cpu.a5 + 0x82d9, 1);
  std::vector<uint32_t> sounds;
  int farthest = 0, locked_at = -1, back_at = -1;
  for (int frame = 1; frame <= 400 && back_at < 0; ++frame) {
    // The write offset before the frame marks where this frame's sound codes begin.
    const uint32_t from = alder_sound_write_offset;
    Large::Frames(1);
    for (uint32_t code : SoundsSince(from)) sounds.push_back(code);
    const int gap = std::max(kit::Gap(kit::Px(orbiter), kit::Px(body)), kit::Gap(kit::Py(orbiter), kit::Py(body)));
    // The byte at 0x5e is non-zero during the lock. Its first such frame is kept in locked_at, and
    // the first frame it is 0 again ends the loop as back_at.
    if (rd8(body + 0x5e) != 0) {
      if (locked_at < 0) locked_at = frame;
      farthest = std::max(farthest, gap);
    } else if (locked_at >= 0) {
      back_at = frame;
    }
  }
  ASSERT_GT(locked_at, 0);
  ASSERT_GT(back_at, locked_at);
  EXPECT_EQ(back_at - locked_at, 2 * 36) << "two legs of 35 moving frames and a turn";
  EXPECT_GT(farthest, 150) << "thrown far out";
  // Other sounds of the fight are dropped, so the comparison checks that 125 and 128 each play
  // once and in this order.
  sounds.erase(std::remove_if(sounds.begin(), sounds.end(), [](uint32_t c) { return c != 125 && c != 128; }),
               sounds.end());
  EXPECT_EQ(sounds, (std::vector<uint32_t>{125, 128}));
  Large::Frames(2);
  EXPECT_LE(std::max(kit::Gap(kit::Px(orbiter), kit::Px(body)), kit::Gap(kit::Py(orbiter), kit::Py(body))),
            41)
      << "back on its circle";
}

// ---- Faults mended -------------------------------------------------------------------------------------------

// Every form retries the next one when list B is full, so the boss goes on.
TEST(AlderScene5Boss, AFullListDelaysTheNextFormButNeverLosesIt) {
  // The step is the kObjStep2 value, within state 4, from which a form makes the next one.
  struct Case {
    uint32_t kind, step, next;
  };
  for (const Case c : {Case{22, 0, 24}, Case{24, 2, 25}, Case{25, 2, 26}, Case{26, 2, 19}}) {
    Large w;
    const uint32_t leader = Leader();
    const uint32_t form = Form(c.kind, 200, 150, leader);
    // Puts the form directly into its ending, without playing the fight.
    wr8(form + kObjState, 4);
    wr8(form + kObjStep2, c.step);
    // Kind 22 opens the sequence and has no leader; the form it makes is linked to its own body.
    if (c.kind == 22) wr16(form + kObjLink, 0);
    std::vector<uint32_t> fillers;
    // Takes slots until the allocator reports 0. Each slot must be marked active at once to count
    // as taken, and kind 8 keeps it idle, so the list stays full over the frames that follow.
    while (true) {
      alder_obj_alloc_b();
      if (cpu.result == 0) break;
      wr8(cpu.a4 + kObjActive, 0x81);
      wr8(cpu.a4 + kObjKind, 8);
      fillers.push_back(cpu.a4);
    }
    Large::Frames(3);
    EXPECT_EQ(Only(c.next), 0u) << c.kind;
    kit::CallOn(fillers.back(), alder_obj_free_b);
    // One frame is enough, since the waiting form tries again every frame.
    Large::Frames(1);
    EXPECT_NE(Only(c.next), 0u) << c.kind << " makes " << c.next << " once a slot is free";
  }
}

// The cannons' shots step one table of the family (0x20 apart, from 2.0
// pixels a frame) every two levels: 2.875 pixels a frame at level 15.
TEST(AlderB24SecondForm, CannonShotsSpeedUpAStepEveryTwoLevels) {
  struct Case {
    uint32_t level, speed;
  };
  // The speed is 0x200 + 0x20 * (level / 2), rounded down: level 9 gives 0x200 + 4 * 0x20 = 0x280,
  // and level 1 still gives 0x200.
  for (const Case c : {Case{0, 0x200}, Case{1, 0x200}, Case{2, 0x220}, Case{9, 0x280}, Case{15, 0x2e0}}) {
    Large w;
    Large::Level(c.level);
    ASSERT_EQ(Large::State(CraftFighting(0)), 2u);
    const int frames = Large::FramesUntil([] { return !Large::Live(kListD, 31).empty(); }, 2000);
    ASSERT_GT(frames, 0) << "level " << c.level;
    const uint32_t shot = Large::Live(kListD, 31)[0];
    // The straight-down entry of its table is the table's speed.
    EXPECT_EQ(rd16(rd32(shot + kObjStepTable) + 2), c.speed) << "level " << c.level;
  }
}

// A craft that ended by its time limit leaves parts behind; when its slot
// is freed or reused they end without points.
TEST(AlderB24SecondForm, PartsOfAGoneCraftEndSilently) {
  for (const bool reused : {false, true}) {
    Large w;
    const uint32_t craft = Form(24, 200, 150, 0);
    Large::Frames(1);
    // The craft and its eleven parts. Without this check the empty list at the end could pass with
    // no parts ever made.
    ASSERT_EQ(Large::Live(kListB, 24).size(), 12u);
    if (reused) {
      // The slot stays active but now holds another kind, so the parts cannot tell from the active
      // byte alone that their craft is gone.
      wr8(craft + kObjKind, 8);
    } else {
      wr8(craft + kObjActive, 0);
    }
    Large::Frames(120);
    EXPECT_TRUE(Large::Live(kListB, 24).empty());
    EXPECT_EQ(Large::Score(0), 0u);
  }
}

}  // namespace
