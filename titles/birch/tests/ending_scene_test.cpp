// The ending's scene: the director's choice and scripts, its centre piece,
// the villagers' reaction, the crown, the staff roll's pieces, the plates
// sliding over a moving camera, and the players stepping up to the centre.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "titles/birch/objects/ending_scene.h"
#include "titles/birch/objects/stages.h"
#include "titles/birch/players/players.h"
#include "titles/birch/tests/birch_test_support.h"

namespace {

using namespace birch;
using namespace birch::obj;
using namespace birchtest;

uint32_t g_draw_top;

void Scene() {
  FreshBoard();
  birch_obj_pools_init();
  birch_ending_diag = {};
  g_draw_top = rd16(A5(kDrawPointer));
  birch_scene_cue = 2;
  birch_ending_taker = 255;
  birch_ending_claim = 0;
  birch_ending_players = 7;
}

uint32_t Make(uint32_t type, uint32_t variant = 0, uint32_t subvariant = 0, uint32_t status = 3) {
  birch_obj_alloc_c();
  EXPECT_EQ(cpu.d0, 0u);
  const uint32_t o = cpu.a1;
  wr8(o + kStatus, status);
  wr8(o + kType, type);
  wr8(o + kVariant, variant);
  wr8(o + kSubvariant, subvariant);
  return o;
}

// One frame of the object's routine (typed texts complete at once): true
// when it went on the draw list.
bool Frame(uint32_t o) {
  birch_kill(11);
  birch_kernel.typing = 0;
  return PoolCPass(o, g_draw_top);
}

// ---- The director --------------------------------------------------------------------------

constexpr uint32_t kScript = 180, kCentre = 186;

struct ChoiceRun {
  int frames = -1;      // from the choice's start to its end
  uint32_t script = 99;
};

// Runs the director until its choice ends; `during` acts on each frame of
// the choice (its number from the choice's start).
ChoiceRun RunChoice(uint32_t director, const std::function<void(int)>& during) {
  int start = -1;
  for (int f = 0; f < 2000; ++f) {
    if (start >= 0) during(f - start);
    Frame(director);
    if (start < 0 && birch_scene_cue == 0) start = f;
    if (start >= 0 && rd8(director + kSubroutine) >= 6) return {f - start, uint32_t(rd8(director + kScript) & 127)};
  }
  return {};
}

TEST(BirchEndingDirector, TheChoiceWaitsThreeHundredFramesButNotWhileAClaimRuns) {
  struct Case {
    int claim_from, claim_for;  // frames of the choice with a claim
    int taker_at;               // frame a character reaches the centre, or -1
    uint8_t taker;
    int frames;
    uint32_t script;
  };
  const Case cases[] = {
      {-1, 0, -1, 0, 300, 0},    // nobody: script 0 after 300 frames
      {100, 50, -1, 0, 350, 0},  // a claim that ends without a taker holds the count
      {20, 30, 50, 2, 50, 3},    // character 2 steps up: its script at once
      {-1, 0, 10, 0, 10, 1},
      {-1, 0, 299, 1, 299, 2},
  };
  for (const Case& c : cases) {
    Scene();
    const uint32_t d = Make(35);
    const ChoiceRun r = RunChoice(d, [&c](int f) {
      birch_ending_claim = f >= c.claim_from && f < c.claim_from + c.claim_for ? 1 : 0;
      if (f == c.taker_at) birch_ending_taker = c.taker;
    });
    EXPECT_EQ(r.frames, c.frames) << c.claim_from << " " << c.taker_at;
    EXPECT_EQ(r.script, c.script) << c.claim_from << " " << c.taker_at;
  }
}

TEST(BirchEndingDirector, TheCentrePieceIsSentAwayAndWithoutOneNothingIsWrittenThroughIt) {
  for (const bool pool_full : {false, true}) {
    Scene();
    const uint32_t d = Make(35);
    std::vector<uint8_t> routines;
    RunChoice(d, [&](int f) {
      if (f != 0) return;
      // The choice's set-up has run: its centre piece, or none.
      if (pool_full) return;
    });
    if (!pool_full) {
      const uint32_t centre = rd16(d + kCentre);
      ASSERT_NE(centre, 0u);
      const uint32_t c = BirchHandleAddr(centre);
      EXPECT_EQ(rd8(c + kType), 19u);
      EXPECT_EQ(rd8(c + kVariant), 255u);
      EXPECT_EQ(rd8(c + kSubvariant), 5u);
      EXPECT_EQ(rd8(c + kRoutine), 4u);
      EXPECT_EQ(birch_ending_diag.no_centre_piece, 0u);
      continue;
    }
    // Pool C empty when the choice is set up.
    Scene();
    const uint32_t d2 = Make(35);
    for (int f = 0; f < 2000 && birch_scene_cue != 0; ++f) {
      if (rd8(d2 + kSubroutine) == 2) wr8(A5(kPoolFreeCounts + 2), 0);
      Frame(d2);
    }
    EXPECT_EQ(rd16(d2 + kCentre), 0u);
    EXPECT_EQ(birch_ending_diag.no_centre_piece, 1u);
    for (uint32_t i = 0; i < 30; ++i) routines.push_back(uint8_t(rd8(A5(kPoolC + i * kObjectBytes) + kRoutine)));
    birch_ending_taker = 0;
    Frame(d2);
    EXPECT_EQ(rd8(d2 + kSubroutine), 6u);  // the script runs
    for (uint32_t i = 0; i < 30; ++i) EXPECT_EQ(rd8(A5(kPoolC + i * kObjectBytes) + kRoutine), routines[i]) << i;
  }
}

TEST(BirchEndingDirector, EachScriptEndsWithTheCueAndOffersTheNameEntryToThePlayersInTheGame) {
  struct Case {
    uint8_t taker;
    std::vector<uint32_t> texts;  // the typed texts in order
    bool gives_centre;
  };
  const Case cases[] = {
      {255, {107, 108, 109}, true},
      {0, {107, 110, 117, 112, 113, 109}, true},
      {1, {107, 114, 115}, false},
      {2, {107, 111, 118, 112, 113, 109}, true},
  };
  for (const Case& c : cases) {
    Scene();
    birch_ending_players = 5;
    const uint32_t d = Make(35);
    std::vector<uint32_t> texts;
    bool centre_given = false, stepped_up = false;
    for (int f = 0; f < 6000 && rd8(d + kSubroutine) < 10; ++f) {
      if (!stepped_up && birch_scene_cue == 0 && c.taker != 255) {
        stepped_up = true;
        birch_ending_taker = c.taker;
      }
      birch_kill(11);
      birch_kernel.typing = 0;
      PoolCPass(d, g_draw_top);
      if (birch_kernel.typing != 0) texts.push_back(birch_task_slot(11).param_word);
      centre_given |= birch_ending_taker == 128;
    }
    EXPECT_EQ(texts, c.texts) << int(c.taker);
    EXPECT_EQ(centre_given, c.gives_centre) << int(c.taker);
    EXPECT_EQ(birch_scene_cue, 1u);
    EXPECT_EQ(birch_sys.entry_players, 5u);
  }
}

// ---- The villagers, the crown, the flash ------------------------------------------------------

TEST(BirchEndingFigures, ASetUpFigureReactsToACueChangeAfterItsArrivalAndOnlyFigureZeroSounds) {
  struct Case {
    uint32_t variant;
    bool sound;
  };
  for (const Case& c : {Case{0, true}, Case{1, false}, Case{7, false}}) {
    Scene();
    const uint32_t o = Make(34, c.variant, 1);
    Frame(o);
    EXPECT_EQ(rd16(o + kXi), uint32_t(BirchEndingFigurePlaces[c.variant]));
    // The cue it arrived with, and 0, bring nothing; a change to 1 does,
    // 90 frames on.
    int sounded = -1;
    for (int f = 0; f < 300; ++f) {
      birch_scene_cue = f < 50 ? 2 : f < 100 ? 0 : 1;
      wr16(A5(kSoundWrite), 0);
      Frame(o);
      if (rd16(A5(kSoundWrite)) != 0 && rd16(A5(kSoundRing)) == 96) sounded = f;
    }
    EXPECT_EQ(sounded, c.sound ? 100 + 90 : -1) << c.variant;
  }
}

TEST(BirchEndingFigures, AWalkingFigureWaitsItsDelayWalksToItsPlaceAndCheersOnceTheCueIsSet) {
  struct Case {
    uint32_t variant;
    uint8_t facing, delay;
    int32_t start_x;  // where it comes in (scroll X 100)
  };
  for (const Case& c : {Case{0, 0, 1, 100}, Case{1, 32, 9, 484}, Case{7, 32, 105, 484}}) {
    Scene();
    wr16(A5(kCameraX), 100);
    const uint32_t o = Make(34, c.variant, 0);
    wr8(o + kFacing, c.facing);
    wr8(o + kTimer, c.delay);
    birch_scene_cue = 0;
    int entered = -1, arrived = -1;
    for (int f = 0; f < 600; ++f) {
      Frame(o);
      if (entered < 0 && rd8(o + kStatus) == 3 && rd16(o + kVisible - 1) == 259) entered = f;
      if (entered == f) {
        EXPECT_EQ(sx16(rd16(o + kXi)), c.start_x) << c.variant;
      }
      if (arrived < 0 && rd8(o + kSubroutine) == 4) arrived = f;
    }
    EXPECT_EQ(entered, c.delay - 1) << c.variant;
    ASSERT_GT(arrived, entered) << c.variant;
    // It stops just past its place.
    const int32_t place = 100 + BirchEndingFigurePlaces[c.variant];
    EXPECT_NEAR(sx16(rd16(o + kXi)), place, 2) << c.variant;
    // The cue brings one sound 96.
    birch_scene_cue = 1;
    int sounds = 0;
    for (int f = 0; f < 50; ++f) {
      wr16(A5(kSoundWrite), 0);
      Frame(o);
      sounds += rd16(A5(kSoundWrite)) != 0 && rd16(A5(kSoundRing)) == 96;
    }
    EXPECT_EQ(sounds, 1) << c.variant;
  }
}

TEST(BirchEndingFigures, TheMarkerStandsAtItsMastersApproachPointUntilTheMasterIsGone) {
  struct Case {
    uint32_t variant;
    int32_t x, z;
  };
  for (const Case& c : {Case{0, 200 + 30, 60 + 6}, Case{1, 200 - 40, 60}}) {
    Scene();
    const uint32_t target = PlayerRecord(0);
    wr16(target + kXi, 200);
    wr16(target + kZi, 60);
    birch_obj_alloc_a();
    const uint32_t master = cpu.a1;
    wr8(master + kStatus, 1);
    wr16(master + kTarget, BirchHandleOf(target));
    wr16(master + kApproachDx, 30);
    wr16(master + kApproachDx2, uint32_t(-40) & 0xFFFF);
    wr16(master + kWork174, 6);
    const uint32_t o = Make(48, c.variant);
    wr16(o + kWork58, BirchHandleOf(master));
    for (int f = 0; f < 3; ++f) Frame(o);
    EXPECT_EQ(sx16(rd16(o + kXi)), c.x) << c.variant;
    EXPECT_EQ(sx16(rd16(o + kZi)), c.z) << c.variant;
    EXPECT_EQ(rd8(o + kStatus), 3u);
    wr8(master + kStatus, 0);
    Frame(o);
    EXPECT_EQ(rd8(o + kStatus), 0u) << c.variant;
  }
}

TEST(BirchEndingFigures, TheCrownSinksShowingOnItsStepsAndAtZeroRestsDrawnEveryFrame) {
  struct Case {
    int32_t y;
    std::vector<int> drawn;  // the first frames drawn
  };
  const Case cases[] = {
      {0, {0, 1, 2, 3}},
      {140, {3, 11, 15, 19}},  // 136 a multiple of 8, then 128 and on of 4
      {50, {1, 3, 5, 7}},      // 49 is drawn at 48 (every 2 from there)
  };
  for (const Case& c : cases) {
    Scene();
    const uint32_t o = Make(33);
    wr16(o + kYi, uint32_t(c.y));
    std::vector<int> drawn;
    for (int f = 0; f < 40 && drawn.size() < c.drawn.size(); ++f)
      if (Frame(o)) drawn.push_back(f);
    EXPECT_EQ(drawn, c.drawn) << c.y;
  }
}

TEST(BirchEndingFigures, TheFlashWaitsThenPlaysUntilItsMarkedFrameAndFreesItself) {
  struct Case {
    uint32_t subvariant;
    int wait;
    bool sound59;
  };
  for (const Case& c : {Case{0, 0, true}, Case{1, 60, false}}) {
    Scene();
    const uint32_t o = Make(46, 0, c.subvariant);
    int first_drawn = -1, freed = -1;
    for (int f = 0; f < 400 && freed < 0; ++f) {
      if (Frame(o) && first_drawn < 0) first_drawn = f;
      if (rd8(o + kStatus) == 0) freed = f;
    }
    EXPECT_EQ(first_drawn, c.wait) << c.subvariant;
    EXPECT_GT(freed, first_drawn) << c.subvariant;
    EXPECT_EQ(Requested(59), c.sound59) << c.subvariant;
  }
}

// ---- The staff roll's pieces ----------------------------------------------------------------

TEST(BirchEndingPictures, APieceShowsAfterItsDelayAndOnlyAFadingPieceStartsPaletteTasks) {
  struct Case {
    uint32_t variant;
    int shown;  // first frame drawn
  };
  for (const Case& c : {Case{0, 34}, Case{1, 1}, Case{2, 1}, Case{46, 1}, Case{41, 34}}) {
    Scene();
    const uint32_t o = Make(47, c.variant);
    const BirchPicturePiece& row = BirchPicturePieceTable[c.variant];
    int shown = -1, freed = -1, fade_in = -1, fade_out = -1;
    for (int f = 0; f < 500 && freed < 0; ++f) {
      birch_kill(11);
      if (Frame(o) && shown < 0) shown = f;
      if (rd8(o + kStatus) == 0) freed = f;
      const BirchTaskSlot& s = birch_task_slot(11);
      if (s.state != kBirchTaskFree) {
        EXPECT_EQ(s.param_word, row.line);
        (s.param_byte == 4 ? fade_in : fade_out) = f;
      }
    }
    EXPECT_EQ(shown, c.shown) << c.variant;
    EXPECT_EQ(freed, shown + 340 + 40) << c.variant;
    EXPECT_EQ(fade_in, row.fade ? shown : -1) << c.variant;
    EXPECT_EQ(fade_out, row.fade ? shown + 340 : -1) << c.variant;
    EXPECT_EQ(rd16(o + kXi), uint32_t(row.x)) << c.variant;
  }
}

// ---- The plates ------------------------------------------------------------------------------

struct PlateRun {
  uint32_t marks = 0;            // marks passed before it freed itself
  std::vector<int32_t> on_screen;  // X - the camera's X, frame by frame
};

PlateRun RunPlate(uint32_t type, uint32_t variant, uint32_t subvariant, int32_t camera_speed) {
  Scene();
  wr16(A5(kCameraX), 1000);
  wr16(A5(kCameraXBefore), 1000);
  const uint32_t o = Make(type, variant, subvariant, 1);
  PlateRun r;
  for (int f = 0; f < 400 && rd8(o + kStatus) != 0; ++f) {
    // The camera moves from the frame after the plate's start.
    const uint32_t before = rd16(A5(kCameraX));
    wr16(A5(kCameraXBefore), before);
    wr16(A5(kCameraX), before + uint32_t(f == 0 ? 0 : camera_speed));
    if (rd16(o + 178) / 2 > r.marks) r.marks = rd16(o + 178) / 2;
    Frame(o);
    if (rd8(o + kStatus) != 0) r.on_screen.push_back(sx16(rd16(o + kXi)) - sx16(rd16(A5(kCameraX))));
  }
  // The follow-up a caption plate makes.
  for (uint32_t i = 0; i < 30; ++i) {
    const uint32_t c = A5(kPoolC + i * kObjectBytes);
    if (c != o && rd8(c + kStatus) != 0 && rd8(c + kType) == 50) r.marks += 100 * rd8(c + kSubvariant);
  }
  return r;
}

TEST(BirchEndingPlates, PlatesKeepTheirPlaceOnScreenAndPassOnlySomeOfTheirMarks) {
  struct Case {
    uint32_t type, variant, subvariant;
    uint32_t marks;  // + 100 x a follow-up's subvariant
  };
  // Player 1 plays character 0: the caption's follow-up is subvariant 2,
  // which makes none of its own.
  const Case cases[] = {{49, 1, 3, 4}, {49, 0, 3, 4}, {50, 0, 0, 3 + 200}, {50, 0, 2, 3}};
  for (const Case& c : cases) {
    const PlateRun still = RunPlate(c.type, c.variant, c.subvariant, 0);
    const PlateRun moving = RunPlate(c.type, c.variant, c.subvariant, 3);
    EXPECT_EQ(still.marks, c.marks) << c.type << " " << c.variant;
    EXPECT_EQ(moving.marks, c.marks) << c.type << " " << c.variant;
    EXPECT_EQ(moving.on_screen, still.on_screen) << c.type << " " << c.variant;
    EXPECT_GT(still.on_screen.size(), 100u);
  }
}

// ---- The players' ending -----------------------------------------------------------------------

constexpr uint32_t kStep2 = 5;

// Players in the ending at their places (slot, character, X, Z).
struct Seat {
  uint32_t slot, character;
  int32_t x, z;
};
void Seats(const std::vector<Seat>& seats) {
  std::vector<std::vector<uint8_t>> saved;
  for (size_t i = 1; i < seats.size(); ++i) {
    BenchPlayer(seats[i].slot, seats[i].character);
    const uint8_t* r = Mem(PlayerRecord(seats[i].slot));
    saved.emplace_back(r, r + kPlayerBytes);
  }
  BenchPlayer(seats[0].slot, seats[0].character);
  for (size_t i = 1; i < seats.size(); ++i) std::memcpy(Mem(PlayerRecord(seats[i].slot)), saved[i - 1].data(), kPlayerBytes);
  for (const Seat& s : seats) {
    const uint32_t p = PlayerRecord(s.slot);
    wr16(p + kXi, uint32_t(s.x));
    wr16(p + kZi, uint32_t(s.z));
    wr16(p + 90, uint32_t(s.x));
    wr16(p + 88, uint32_t(s.z));
  }
  wr8(A5(21592), 1);
  birch_scene_cue = 2;
  birch_ending_taker = 255;
  birch_ending_claim = 0;
  birch_ending_players = 7;
}

TEST(BirchEndingPlayers, WhoStepsUpByTheirSlotBitThePressAndTheWindow) {
  struct Case {
    uint32_t character;
    uint8_t players;  // birch_ending_players
    int press_at;     // tick of the press after the cue, or -1
    bool walks;       // went toward the centre
    uint32_t step2;   // after 450 ticks
  };
  const Case cases[] = {
      {0, 7, 10, true, 8},     // at the centre
      {0, 6, 10, false, 12},   // slot bit clear: the final wait
      {0, 7, -1, false, 12},   // no press in 298 ticks
      {0, 7, 298, false, 12},  // the press comes a tick late
      {0, 7, 297, true, 8},
      {2, 6, 10, false, 18},
      {2, 7, 10, true, 14},    // after its hop
      {1, 6, 10, false, 4},    // character 1 keeps waiting: no time-out
      {1, 7, 250, true, 10},   // and goes with a press long after
  };
  for (const Case& c : cases) {
    Seats({{0, c.character, 60, c.character == 1 ? 40 : 48}});
    birch_ending_players = c.players;
    uint8_t prev = 0;
    bool walked = false;
    for (int t = -5; t < 450; ++t) {
      if (t == 0) birch_scene_cue = 0;
      PlayerPass(0, c.character, t == c.press_at ? 0x10 : 0, prev);
      walked |= sx16(rd16(PlayerRecord(0) + kXi)) > 70;
    }
    EXPECT_EQ(walked, c.walks) << c.character << " " << int(c.players) << " " << c.press_at;
    EXPECT_EQ(rd8(PlayerRecord(0) + kStep2), c.step2) << c.character << " " << int(c.players) << " " << c.press_at;
  }
}

TEST(BirchEndingPlayers, OfTwoPressesInOneTickTheFirstSlotTakesTheClaim) {
  Seats({{0, 0, 60, 48}, {1, 2, 300, 48}});
  birch_scene_cue = 0;
  uint8_t prev0 = 0, prev1 = 0;
  for (int t = 0; t < 3; ++t) {
    PlayerPass(0, 0, t == 2 ? 0x01 : 0, prev0);
    PlayerPass(1, 2, t == 2 ? 0x20 : 0, prev1);
  }
  EXPECT_EQ(birch_ending_claim, 1u);
  EXPECT_EQ(rd8(PlayerRecord(0) + kStep2), 6u);   // walking to the centre
  EXPECT_EQ(rd8(PlayerRecord(1) + kStep2), 18u);  // the final wait
}

TEST(BirchEndingPlayers, CharacterOneGoesWhenTheCentreIsFreeOrAnotherHasWalkedBack) {
  struct Case {
    uint8_t taker, claim;
    uint32_t step2;  // 60 ticks later
  };
  for (const Case& c : {Case{0x80, 0, 8}, Case{0xFF, 2, 8}, Case{0xFF, 1, 4}, Case{0xFF, 0, 4}}) {
    Seats({{1, 1, 60, 40}});
    birch_ending_players = 0;  // no press of its own
    birch_scene_cue = 0;
    uint8_t prev = 0;
    PlayerPass(1, 1, 0, prev);
    PlayerPass(1, 1, 0, prev);
    birch_ending_taker = c.taker;
    birch_ending_claim = c.claim;
    for (int t = 0; t < 62; ++t) PlayerPass(1, 1, 0, prev);
    EXPECT_EQ(rd8(PlayerRecord(1) + kStep2), c.step2) << int(c.taker) << " " << int(c.claim);
  }
}

TEST(BirchEndingPlayers, FromItsPlaceInTheSceneEachHeroReachesTheCentreAndWalksBack) {
  // The places the scene puts the characters at (the scene-place entry).
  struct Case {
    uint32_t character;
    int32_t x, z;
    bool walks_back;
  };
  for (const Case& c : {Case{0, 208, 80, true}, Case{1, 272, 68, false}, Case{2, 312, 49, true}}) {
    Seats({{0, c.character, c.x, c.z}});
    birch_scene_cue = 0;
    uint8_t prev = 0;
    int reached = -1, home = -1;
    for (int t = 0; t < 1200 && home < 0; ++t) {
      PlayerPass(0, c.character, t == 2 ? 0x10 : 0, prev);
      if (reached < 0 && birch_ending_taker == c.character) {
        reached = t;
        birch_ending_taker = 0x80;  // the director gives the centre free again
      }
      if (birch_ending_claim == 2) home = t;
    }
    ASSERT_GT(reached, 0) << c.character;
    EXPECT_LT(reached, 400) << c.character;
    EXPECT_EQ(home > reached, c.walks_back) << c.character;
    if (c.walks_back) {
      EXPECT_NEAR(sx16(rd16(PlayerRecord(0) + kXi)), c.x, 8) << c.character;
      EXPECT_NEAR(sx16(rd16(PlayerRecord(0) + kZi)), c.z, 4) << c.character;
    }
  }
}

TEST(BirchEndingPlayers, TheArrivalWindowsAreWiderOnTheLeftThanOnTheRight) {
  struct Case {
    uint32_t character;
    int32_t from_x;  // a walk straight along Z 48 toward X 184 (or 180)
    int32_t arrives_at;
  };
  const Case cases[] = {
      {1, 100, 184 - 12}, {1, 280, 184 + 11}, {2, 100, 184 - 8}, {2, 280, 184 + 7},
      {0, 100, 180 - 8},  {0, 280, 180 + 7},
  };
  for (const Case& c : cases) {
    Seats({{0, c.character, c.from_x, c.character == 1 ? 40 : 48}});
    birch_scene_cue = 0;
    uint8_t prev = 0;
    // The step of the walk to the centre, and the arrival after it.
    const uint32_t walking = c.character == 1 ? 8 : 6;
    for (int t = 0; t < 300 && rd8(PlayerRecord(0) + kStep2) <= walking; ++t)
      PlayerPass(0, c.character, t == 2 ? 0x10 : 0, prev);
    EXPECT_EQ(rd8(PlayerRecord(0) + kStep2), walking + 2) << c.character << " " << c.from_x;
    // Its X when it arrived (one-pixel steps along X).
    EXPECT_EQ(sx16(rd16(PlayerRecord(0) + kXi)), c.arrives_at) << c.character << " " << c.from_x;
  }
}

}  // namespace
