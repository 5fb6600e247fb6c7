// KAURI's play flow: the restart positions, the hit tests' windows and
// order, the states a new game, a death, an ordinary and a fortress area
// pass through, the game over with and without the continue, the area
// count's cap, the area-end wait on the music, the congratulations' blink,
// the new area's bonus, clear mark and checkpoint screen, and the fortress
// clear's vibration.
#include <gtest/gtest.h>

#include "shell/menus/ingame_menu.h"
#include "shell/menus/play_stats.h"
#include "titles/kauri/tests/play_support.h"

namespace {

using namespace kauriplay;
using namespace kobj;
using namespace kplay;

// Adds stepping through the play's sub-modes to the play fixture: a test pokes one byte of the
// arcade RAM, such as the player's state or the area's exit, lets whole frames run and compares
// the sub-modes seen on the way.
class KauriFlow : public KauriPlay {
 protected:
  void SetUp() override {
    KauriPlay::SetUp();
    // The drop-off's fade-in renders frames; these tests draw nothing.
    screen_fade_bind(screen_fade_apply, [] { return int32_t(0); });
    // Silence is the default, so an area's end runs on its own count alone; the test of the music
    // wait puts its own function here.
    kauri_music_playing = [] { return 0; };
  }
  static uint8_t Sub() { return arcade_byte(kram::kSubMode); }
  static uint8_t Mode() { return arcade_byte(kram::kMainMode); }
  // The sub-modes the play passes through until `until` (or `limit` frames).
  static std::vector<int> SubsUntil(uint8_t until, int32_t limit = 5000) {
    std::vector<int> subs{Sub()};
    // The size check lets a run end in the sub-mode it began in: from 4 with `until` 4 the play
    // must first leave 4, which gives {4, 1, 2, 4}. Changes are read once a frame, so a sub-mode
    // entered and left within one frame goes unseen. When the limit runs out, the list so far is
    // returned and the caller's comparison fails instead of hanging.
    for (int32_t k = 0; k < limit && !(Sub() == until && subs.size() > 1); ++k) {
      Frame();
      if (subs.back() != Sub()) subs.push_back(Sub());
    }
    return subs;
  }
  // A game begun and brought into play in `area`.
  static void InPlay(uint8_t area = 0) {
    // The area must be set before sub-mode 0 runs, since the new game begun there takes its area
    // from it. The list of sub-modes is dropped, so a caller that depends on reaching 4 has to
    // check that itself.
    kauri_resume_area = area;
    arcade_byte(kram::kSubMode) = 0;
    SubsUntil(4);
  }
};

TEST_F(KauriFlow, ANewGameSeedsTheRandomHistory) {
  arcade_byte(kram::kSubMode) = 0;
  kauri_new_game();
  // The frame counter and the byte at 0xFF38 are both added into the result; at zero they leave
  // the value of the history alone.
  arcade_byte(kram::kFrameCounter) = 0;
  arcade_byte(0xFF38) = 0;
  EXPECT_EQ(kauri_random(), 0xAF);
  const uint8_t history[10] = {0xE1, 0x32, 0x7D, 0x4B, 0x00, 0x96, 0xC8, 0x64, 0x19, 0xAF};
  for (uint32_t k = 0; k < 10; ++k) EXPECT_EQ(arcade_byte(0xEEC0 + k), history[k]) << k;
  arcade_byte(kram::kFrameCounter) = 3;
  arcade_byte(0xFF38) = 0x10;
  // 0xE1 + 3 + 0x10 = 0xF4; the cast keeps the sum to a byte, as the game's is.
  EXPECT_EQ(kauri_random(), uint8_t(0xE1 + 3 + 0x10)) << "the first byte, the frame and the player's tile";
}

TEST_F(KauriFlow, ALostLifeRestartsAtTheLargestRestartPositionNotAbove) {
  struct Case {
    uint16_t at, restart;
  };
  // 0x0500 lies between the entries 0x04C0 and 0x0640 and falls back to the lower. 0x017F is one
  // short of 0x0180, while an exact match stays where it is. 0x3FFF still belongs to the first
  // half's last entry, 0x1E40, and 0x6000 lies past the whole table, whose last entry is 0x5E40.
  const Case cases[] = {{0x0500, 0x04C0}, {0x0300, 0x0300}, {0x6000, 0x5E40}, {0x017F, 0x0000},
                        {0x0180, 0x0180}, {0x3FFF, 0x1E40}, {0x4000, 0x4000}};
  for (const Case& c : cases) {
    arcade_write_word(c.at, kMapLow);
    kauri_restart_position();
    EXPECT_EQ(arcade_read_word(kMapLow), c.restart) << std::hex << c.at;
  }
}

TEST_F(KauriFlow, ASoldierTouchesInAThirteenByThirteenWindowTheFirstAlone) {
  struct Case {
    int dx, dy;
    bool touches;
  };
  // The offsets are the soldier's position less the player's: -6 to 6 across and 0 to 12 up, 13
  // values each way. The window is centred in x but begins at the player's own y, so a dy of -1
  // already misses.
  const Case cases[] = {{6, 12, true}, {6, 13, false}, {-6, 0, true}, {7, 0, false},
                        {-7, 5, false}, {0, -1, false}, {0, 0, true}};
  for (const Case& c : cases) {
    kauri_player_reset();
    std::memset(&arcade_byte(0xE600), 0, 0x100);
    Place(0xE600 + 64, uint8_t(121 + c.dx), uint8_t(55 + c.dy));
    kauri_contact_enabled = 1;
    kauri_contact_test();
    EXPECT_EQ(PlayerRecord()[kState], c.touches ? 63 : 255) << c.dx << "," << c.dy;
  }
  // Two soldiers and two bullets touch: the first soldier marks the player,
  // and the bullets' test finds the player no longer in play.
  kauri_player_reset();
  Place(0xE600, 121, 60);
  Place(0xE620, 122, 58);
  Place(0xE2C0, 121, 56);
  arcade_byte(kram::kSwitchesA) = 0xFF;
  // An odd frame, as the shot test is posted on even ones.
  arcade_byte(kram::kFrameCounter) = 1;
  kauri_hit_tests();
  EXPECT_EQ(PlayerRecord()[kState], 63);
  EXPECT_EQ(Bullet(0)[kState], 255);
  // Two bullets: the first is spent.
  kauri_player_reset();
  std::memset(&arcade_byte(0xE600), 0, 0x100);
  // The bullet in slot 0 still stands from the step before, where it was left at 255, so this one
  // in slot 1 makes the pair.
  Place(0xE2E0, 121, 57);
  kauri_hit_tests();
  EXPECT_EQ(Bullet(0)[kState], 1);
  EXPECT_EQ(Bullet(1)[kState], 255);
  // Without the setting switch's bit 7, or with the contact test off: none.
  for (const uint8_t switches : {0x7F, 0xFF}) {
    kauri_player_reset();
    Place(0xE2C0, 121, 56);
    arcade_byte(kram::kSwitchesA) = switches;
    // Each round lacks just one of the two conditions: 0x7F clears bit 7 with the contact test on,
    // 0xFF sets the bit with the test off.
    kauri_contact_enabled = switches == 0xFF ? 0 : 1;
    kauri_hit_tests();
    EXPECT_EQ(PlayerRecord()[kState], 255) << int(switches);
  }
}

TEST_F(KauriFlow, TheShotTestHitsInItsWindowAndTurnsTheFrameInterruptOn) {
  struct Case {
    int dx, dy;
    bool hit;
  };
  // The offsets are the shot's position less the soldier's: -7 to 7 across and -4 to 16 in y, both
  // ends included.
  const Case cases[] = {{0, -4, true}, {0, 16, true}, {0, 17, false}, {0, -5, false},
                        {7, 0, true},  {-7, 0, true}, {8, 0, false},  {-8, 3, false}};
  for (const Case& c : cases) {
    std::memset(&arcade_byte(0xE200), 0, 0x200);
    std::memset(&arcade_byte(0xE600), 0, 0x100);
    Place(0xE600 + 96, 100, 100);
    // Shot slot 2 against soldier slot 3, so the test has to get past empty slots in both lists
    // before it finds the pair.
    Place(0xE200 + 64, uint8_t(100 + c.dx), uint8_t(100 + c.dy));
    arcade_byte(kShotTests) = 2;
    // Set to 1 so that a clearing shows. Even the cases that hit expect 0 below, because soldier
    // slots 0 to 2 come first and are not hit.
    kauri_irq_disabled = 1;
    kauri_shot_test();
    EXPECT_EQ(Soldier(3)[kState], c.hit ? 63 : 255) << c.dx << "," << c.dy;
    EXPECT_EQ(Shot(2)[kState], c.hit ? 1 : 255) << c.dx << "," << c.dy;
    EXPECT_EQ(arcade_byte(kShotTests), 1);
    EXPECT_EQ(kauri_irq_disabled, 0) << "after each soldier not hit";
  }
  // The first soldier hit at once: the interrupt is not touched.
  std::memset(&arcade_byte(0xE200), 0, 0x200);
  std::memset(&arcade_byte(0xE600), 0, 0x100);
  Place(0xE600, 100, 100);
  Place(0xE200, 100, 100);
  kauri_irq_disabled = 1;
  kauri_shot_test();
  EXPECT_EQ(kauri_irq_disabled, 1);
  // Even frames post the test, at most two pending.
  DropQueued();
  arcade_byte(kShotTests) = 0;
  // The third even frame finds two tests pending and adds none.
  for (const uint8_t frame : {0, 2, 4}) {
    arcade_byte(kram::kFrameCounter) = frame;
    kauri_hit_tests();
  }
  EXPECT_EQ(CountQueued(0x0C00), 2);
}

TEST_F(KauriFlow, ANewGameADeathAndTheAreasEndsPassThroughTheirStates) {
  arcade_byte(kram::kSubMode) = 0;
  EXPECT_EQ(SubsUntil(4), (std::vector<int>{0, 1, 2, 3, 4})) << "a new game";
  EXPECT_EQ(arcade_byte(kLives), 3);
  EXPECT_EQ(arcade_byte(kram::kGrenades), 6);
  EXPECT_EQ(arcade_byte(kFirstEntry), 0) << "16 frames counted down";
  // A state of 0 is a player whose fall is over, so the death is handled without playing the fall
  // itself.
  PlayerRecord()[kState] = 0;
  EXPECT_EQ(SubsUntil(4), (std::vector<int>{4, 1, 2, 4})) << "a death with lives left";
  EXPECT_EQ(arcade_byte(kLives), 2);
  arcade_byte(kAreaExit) = 160;
  EXPECT_EQ(SubsUntil(4), (std::vector<int>{4, 5, 6, 7, 4})) << "an ordinary area's end";
  EXPECT_EQ(arcade_byte(kram::kArea), 1);
  EXPECT_EQ(arcade_read_word(kMapLow) & 0xFF00, 0x0100) << "the map on a page";
  arcade_byte(kram::kArea) = 3;
  arcade_byte(kAreaExit) = 1;
  EXPECT_EQ(SubsUntil(4), (std::vector<int>{4, 5, 6, 7, 4})) << "a fortress area's end";
  EXPECT_EQ(arcade_byte(kram::kArea), 4);
}

TEST_F(KauriFlow, TheAreaEndIsReachedOnAPageOfEightAndWaitsForTheSoldiers) {
  InPlay();
  arcade_byte(kram::kScrollHigh) = 0x07;
  arcade_byte(kram::kScrollLow) = 0x00;
  arcade_byte(kscroll::kStopped) = 0;
  Frame();
  EXPECT_EQ(arcade_byte(kAreaEnd), 1);
  EXPECT_EQ(arcade_byte(kSoldiersToCome), 16);
  EXPECT_EQ(arcade_byte(kplayer::kExit), 0);
  // The area end's soldiers come and go one an interval; then the walk.
  int32_t frames = 0;
  while (arcade_byte(kplayer::kExit) == 0 && frames < 2000) {
    Frame();
    ++frames;
  }
  EXPECT_EQ(arcade_byte(kSoldiersToCome), 0);
  EXPECT_EQ(arcade_byte(kplayer::kExit), 1);
  EXPECT_EQ(arcade_byte(kplayer::kExitCount), 192);
  // 0x7F: no page of eight.
  kaurigame::ResetGame();
  Init();
  arcade_byte(kram::kMainMode) = 3;
  InPlay();
  arcade_byte(kram::kScrollHigh) = 0x7F;
  Frame();
  EXPECT_EQ(arcade_byte(kAreaEnd), 0);
}

TEST_F(KauriFlow, GameOverWithoutTheContinueGoesToTheAttract) {
  InPlay();
  kauri_setting(kSetContinue) = 0;
  // With one life left, the death takes the count to 0 and leads to sub-mode 8 instead of the
  // restart at 1.
  arcade_byte(kLives) = 1;
  PlayerRecord()[kState] = 0;
  Frame();
  EXPECT_EQ(Sub(), 8);
  EXPECT_EQ(arcade_byte(kplay::kTimer), 180);
  EXPECT_EQ(arcade_byte(kram::kSaved1), 0);
  int32_t frames = 0;
  while (Mode() == 3 && frames < 1000) {
    Frame();
    ++frames;
  }
  EXPECT_EQ(frames, 360) << "180 even frames";
  EXPECT_EQ(Mode(), 1);
  EXPECT_EQ(Sub(), 0);
  EXPECT_EQ(arcade_byte(kram::kRank), 8) << "after the ranking check";
  EXPECT_EQ(arcade_byte(kram::kTurnForPlayer2), 0);
}

TEST_F(KauriFlow, ContinuingKeepsTheAreaAndTheMapWithScoreZeroAndThreeLives) {
  InPlay(2);
  // 0x1530 lies between the restart positions 0x1480 and 0x1600, so the continued game is expected
  // at 0x1480 and not at the exact place of the death.
  arcade_write_word(0x1530, kMapLow);
  arcade_byte(kram::kScore1 + 1) = 0x45;
  arcade_byte(kLives) = 1;
  PlayerRecord()[kState] = 0;
  while (Sub() != 11) Frame();
  EXPECT_EQ(kauri_continue_counter, 10);
  Frames(100);
  // Pressed after 100 of the offer's 600 frames, so it is the button and not the count that ends
  // it.
  Hold(0, 0x0800);
  Frame();
  EXPECT_EQ(Sub(), 1);
  EXPECT_EQ(arcade_byte(kram::kArea), 2);
  EXPECT_EQ(arcade_read_word(kMapLow), 0x1480);
  EXPECT_EQ(arcade_byte(kLives), 3);
  EXPECT_EQ(arcade_byte(kram::kScore1 + 1), 0);
  EXPECT_EQ(arcade_byte(kram::kSaved1), 3) << "saved";
  EXPECT_EQ(SubsUntil(4), (std::vector<int>{1, 2, 4}));
}

TEST_F(KauriFlow, TheContinueCountsTenDigitsDownThenTheAttract) {
  InPlay();
  kauri_continue_offer();
  EXPECT_EQ(Sub(), 11);
  std::vector<int> shown;
  int32_t frames = 0;
  while (Mode() == 3 && frames < 1000) {
    Frame();
    ++frames;
    // The digit shown is one below the counter, so 10 shows as 9 and 1 as 0. The mode is checked
    // again because the last frame has already left for the attract and shows no digit.
    if (Mode() == 3 && (shown.empty() || shown.back() != kauri_continue_counter - 1)) shown.push_back(kauri_continue_counter - 1);
  }
  EXPECT_EQ(shown, (std::vector<int>{9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));
  EXPECT_EQ(frames, 10 * 60);
  EXPECT_EQ(Mode(), 1);
}

TEST_F(KauriFlow, TheAreaCountShownStopsAt53) {
  InPlay();
  for (const uint8_t area : {51, 52, 53, 200}) {
    arcade_byte(kram::kArea) = area;
    kauri_next_area();
    EXPECT_EQ(arcade_byte(kram::kArea), uint8_t(area + 1));
    // Only the count shown is capped: area 52 becomes 53 and shows 53, while 200 becomes 201 and
    // still shows 53.
    EXPECT_EQ(kauri_area_count, area + 1 > 52 ? 53 : area + 1);
    // The area's start takes the number from the saved record, so it is written there to check the
    // cap on this second path too.
    arcade_byte(kram::kSaved1 + 9) = uint8_t(area + 1);
    kauri_area_start();
    EXPECT_EQ(kauri_area_count, area + 1 > 52 ? 53 : area + 1);
  }
}

TEST_F(KauriFlow, TheAreaEndWaitsOnTheMusicUntilItsCountRunsOut) {
  for (const bool music : {false, true}) {
    kaurigame::ResetGame();
    Init();
    arcade_byte(kram::kMainMode) = 3;
    // The plus turns each lambda into a plain function pointer; two lambdas have unrelated types,
    // and the conditional needs a common one.
    kauri_music_playing = music ? +[] { return 1; } : +[] { return 0; };
    InPlay();
    port_music_current = 0x16;
    arcade_byte(kAreaExit) = 160;
    Frame();
    ASSERT_EQ(Sub(), 5);
    Frame();
    ASSERT_EQ(Sub(), 6);
    int32_t frames = 0;
    bool held = false;
    while (Sub() == 6 && frames < 2000) {
      Frame();
      ++frames;
      // Past the 420 frames that a silent end takes, the exit count must be seen resting at 1
      // while the music plays.
      held = held || (music && arcade_byte(kAreaExit) == 1 && frames > 420);
    }
    // Music that goes on without end doubles the wait to about 840 frames but cannot hold the game
    // for good.
    EXPECT_NEAR(frames, music ? 840 : 420, 4) << music;
    EXPECT_EQ(held, music);
  }
}

TEST_F(KauriFlow, TheCongratulationsBlinkEvery32Frames) {
  InPlay();
  arcade_byte(kram::kArea) = 7;
  arcade_byte(kAreaExit) = 1;
  Frame();
  ASSERT_EQ(Sub(), 5);
  Frame();
  ASSERT_EQ(Sub(), 6);
  arcade_byte(kHelicopter) = 255;
  arcade_byte(kFortressState) = 1;
  std::vector<std::pair<int, uint16_t>> posts;
  // 96 frames cross a multiple of 32 exactly three times, whatever the counter starts at. Two
  // texts change at each crossing, which makes the six posts expected.
  for (int k = 0; k < 96; ++k) {
    DropQueued();
    ++arcade_byte(kram::kFrameCounter);
    kauri_area_end();
    for (const uint16_t w : Queued()) {
      if ((w >> 8) <= 1) posts.push_back({arcade_byte(kram::kFrameCounter) & 63, w});
    }
  }
  ASSERT_EQ(posts.size(), 6u);
  for (const auto& [frame, word] : posts) {
    // Bit 5 of the frame counter chooses the phase: clear draws the texts with 0x0029 and 0x002A,
    // set erases them with 0x0129 and 0x012A.
    const bool erase = (frame & 32) != 0;
    EXPECT_TRUE(word == (erase ? 0x0129 : 0x0029) || word == (erase ? 0x012A : 0x002A)) << frame << " " << word;
  }
  // The fortress moves down by one a frame: 0x0280 - 96 = 0x0220.
  EXPECT_EQ(arcade_byte(kFortressLow) | arcade_byte(kFortressHigh) << 8, 0x0280 - 96);
  EXPECT_EQ(arcade_read_word(kscroll::kSpeed), 0x0100);
}

TEST_F(KauriFlow, ANewAreaPaysItsBonusMarksEveryEighthAndAsksForTheCheckpoint) {
  sd_->play_state = CSystemData::kSinglePlayer;
  CPlayStats* ps = CPlayStats::Acquire();
  CInGameMenu* menu = CInGameMenu::Acquire();
  SetSettingsResetFlag(1);
  InPlay();
  // Area 8 is included to show that the clear mark belongs to area 7 and is not given again right
  // after it.
  for (uint8_t area = 0; area < 9; ++area) {
    ps->cleared = 0;
    // An entry of -1 is free; with the queue emptied each round, the new request must land in its
    // first place.
    for (int32_t& slot : menu->requestQueue) slot = -1;
    arcade_byte(kram::kArea) = area;
    DropQueued();
    kauri_next_area();
    EXPECT_EQ(ps->cleared, area == 7 ? 1 : 0) << int(area);
    EXPECT_EQ(menu->requestQueue[0], 11) << int(area);
    EXPECT_EQ(Sub(), 7);
    kauri_next_area_go();
    EXPECT_EQ(CountQueued(0x0510), 1) << "5000 points";
    EXPECT_EQ(Sub(), 4);
  }
  EXPECT_EQ(kauri_setting(kSetStartLimit), 7) << "the highest area reached, at most 7";
  CInGameMenu::Release();
  CPlayStats::Release();
}

TEST_F(KauriFlow, AFortressClearStartsNoVibrationAndChangesNoPad) {
  // The setting is turned on so that the lack of vibration cannot be put down to the player's
  // choice.
  kauri_setting(kSetVibration) = 1;
  InPlay();
  arcade_byte(kram::kArea) = 3;
  KauriPadRecord before[2] = {pad_record(kauri_pad_ids[0]), pad_record(kauri_pad_ids[1])};
  kauri_area_clear();
  for (int k = 0; k < 2; ++k) {
    EXPECT_EQ(std::memcmp(&pad_record(kauri_pad_ids[k]), &before[k], sizeof before[k]), 0) << k;
  }
  EXPECT_EQ(Sub(), 6);
  // The ordinary area's clear draws its gate and shows the tile RAM's
  // second half.
  arcade_byte(kram::kArea) = 2;
  kauri_area_clear();
  EXPECT_EQ(arcade_byte(kram::kScroll2High), 1);
  EXPECT_EQ(arcade_byte(0xDA96), kauri::kGatePictures[2][0]);
  EXPECT_EQ(arcade_byte(0xDA96 + 64 + 3 + 0x400), kauri::kGatePictures[2][23]);
  EXPECT_EQ(arcade_byte(0xD800), 248) << "the rest cleared";
}

}  // namespace
