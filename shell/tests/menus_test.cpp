// The screen-request queue and its modal loop, the menu system and its
// parts, the guide bar, the scrolling tiles and the menu sound, seen through
// the recording sprite manager.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "shell/graphics/aim.h"
#include "shell/menus/ingame_menu.h"
#include "shell/menus/menu_guide.h"
#include "shell/menus/menu_parts.h"
#include "shell/menus/menu_sound.h"
#include "shell/menus/menu_system.h"
#include "shell/menus/play_stats.h"
#include "shell/menus/scroll_tiles.h"
#include "shell/menus/settings_screens.h"
#include "shell/graphics/sprite.h"
#include "shell/tests/draw_support.h"
#include "console/gu.h"
#include "platform/memory_map.h"
#include "shell/netplay/net_console.h"
#include "shell/sound/sound.h"
#include "shell/sound/sound_manager.h"
#include "shell/system/system_data.h"
#include "shell/tests/menu_support.h"
#include "shell/tests/support.h"
#include "titles/hazel/adapters/net_form.h"
#include "shell/tests/test_title.h"
#include "shell/title/title_settings.h"

namespace {

using shelltest::Menus;
using shelltest::Prim;
using shelltest::RecordSpriteFrame;
using shelltest::RunInKernel;
using shelltest::SpriteFrame;

// Puts the menus' shared state back both before and after each test. TearDown also runs when an
// ASSERT has cut a test short, so a frame hook, a filled queue or an open screen does not reach
// the next one. State that ResetMenus does not touch, such as play_words, menuLoaded or the net
// form, has to be restored by the test that changes it.
class MenusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateTitleSettings();
    ResetTitleSettings();
    shelltest::ResetMenus();
  }
  void TearDown() override { shelltest::ResetMenus(CSystemData::kNoGame); }
  SingletonUse<CInGameMenu> menu;
  SingletonUse<CMenuSystem> ms;
  SingletonUse<CSystemData> sd;
};

void ExpectRect(const Prim& p, int x, int y, int w, int h, const std::string& what) {
  EXPECT_EQ(p.x, x) << what;
  EXPECT_EQ(p.y, y) << what;
  EXPECT_EQ(p.w, w) << what;
  EXPECT_EQ(p.h, h) << what;
}

// ---- Queue and modal loop ----------------------------------------------------------------

TEST_F(MenusTest, ElevenRequestsGiveTenServedInOrder) {
  // Each served request opens its screen, which is closed before the next,
  // so the queue's bound is all that drops one.
  const std::vector<int32_t> posted = {18, 19, 20, 21, 22, 23, 24, 18, 19, 20, 21};
  // Eleven ids go into ten slots: slot 9 takes the tenth, 20, and the last, 21, finds no room.
  for (int32_t id : posted) PostScreenRequest(id);
  EXPECT_EQ(menu->requestQueue[9], 20);  // the eleventh was dropped
  ASSERT_EQ(RunInKernel([&] {
              for (int k = 0; k < 10; ++k) {
                // The result tells whether a request was taken from the queue: 1 for each of the
                // ten, then 0 once it is empty. Closing the screen each time matters because 18,
                // 19 and 20 come twice, and a request for a kind that is still open is consumed
                // without opening.
                EXPECT_EQ(menu->OpenNextScreen(), 1);
                EXPECT_EQ(menu->topLevel, 0);
                menu->CloseTopScreen();
              }
              EXPECT_EQ(menu->OpenNextScreen(), 0);
            }),
            0);
  EXPECT_EQ(shelltest::Opened(), std::vector<int32_t>(posted.begin(), posted.begin() + 10));
  EXPECT_EQ(menu->topLevel, -1);
  EXPECT_EQ(menu->requestQueue[0], -1);
}

// The sharing thank-you stays 300 frames whatever the player presses.
TEST_F(MenusTest, TheSharingThankYouLasts300Frames) {
  shelltest::InstallMenuFrames();
  // Buttons and an empty word alternate, so every second frame brings a new press and not one long
  // hold. The 400 words outlast the 300 frames expected, so the pressing goes on to the last
  // frame.
  for (int i = 0; i < 400; ++i) Menus().input.push_back(i % 2 == 0 ? 0x10000u | 0x20000u : 0u);
  PostScreenRequest(kRequestSharingThanks);
  ASSERT_EQ(RunInKernel([] { RunInGameMenu(); }), 0);
  EXPECT_EQ(shelltest::Opened(), std::vector<int32_t>{kRequestSharingThanks});
  // The hook stores one entry for each frame of the modal loop, so the size of the list is the
  // time the screen stayed up.
  EXPECT_EQ(Menus().frames.size(), 300u);
  EXPECT_EQ(menu->topLevel, -1);
}

TEST_F(MenusTest, AScreenThatClosesAtOnceLeavesTheTimerRunning) {
  SingletonUse<CPlayStats> stats;
  ASSERT_EQ(RunInKernel([&] {
              // ResetMenus leaves the timer stopped, so the game has to begin first for the checks
              // below to see it running again after the menu.
              stats->BeginGame();
              PostScreenRequest(25);
              RunInGameMenu();
            }),
            0);
  EXPECT_EQ(shelltest::Opened(), std::vector<int32_t>{25});
  EXPECT_EQ(stats->timerStopped, 0);
  EXPECT_FALSE(stats->playTimer.stopped);
  EXPECT_EQ(ms->images.offset, -1);  // the modal offset is given back
}

TEST_F(MenusTest, RequestsWhoseScreenMayNotOpenAreConsumed) {
  struct Case {
    const char* what;
    int32_t state, no_save;
    bool game;
    int32_t id;
    bool opens;
  };
  const Case cases[] = {
      {"confirmation before a game", 3, 0, false, 4, true},
      {"confirmation in a single-player game", 0, 0, false, 5, false},
      {"confirmation with a game in progress", 3, 0, true, 6, false},
      {"save screen in a run without saves", 0, 1, false, 12, false},
      {"an id beyond the table", 0, 0, false, 26, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The reset comes first because it also clears play_word4; the case's own value is set after
    // it.
    shelltest::ResetMenus(c.state);
    sd->play_word4 = c.no_save;
    ASSERT_EQ(RunInKernel([&] {
                if (c.game) SingletonUse<CPlayStats>()->BeginGame();
                PostScreenRequest(c.id);
                // The result is 1 in all five cases, also where no screen opens: it says that the
                // request was used up, and topLevel says whether a screen came of it.
                EXPECT_EQ(menu->OpenNextScreen(), 1);
              }),
              0);
    EXPECT_EQ(menu->topLevel, c.opens ? 0 : -1);
    EXPECT_EQ(menu->requestQueue[0], -1);
    while (menu->topLevel >= 0) menu->CloseTopScreen();
  }
}

TEST_F(MenusTest, ARequestForAnOpenKindIsConsumed) {
  // Stands in for an open pause menu by filling the screen table and the stack directly. As a
  // local object it must be taken out of both before the test returns, or TearDown would close a
  // screen that has already been destroyed.
  CSoundConfigScreen open;
  menu->screens[CInGameMenu::kPauseMenu] = &open;
  menu->screenStack[0] = {0, &open};
  menu->topLevel = 0;
  PostScreenRequest(0);
  EXPECT_EQ(menu->OpenNextScreen(), 1);
  EXPECT_EQ(menu->topLevel, 0);
  EXPECT_EQ(menu->requestQueue[0], -1);
  menu->screens[CInGameMenu::kPauseMenu] = nullptr;
  menu->screenStack[0] = {};
  menu->topLevel = -1;
}

TEST_F(MenusTest, TenOpenScreensKeepTheNextRequestWaiting) {
  // Fills the stack without opening anything: the entries have an id but no screen.
  for (int32_t i = 0; i < CInGameMenu::kStackSlots; ++i) menu->screenStack[i] = {18, nullptr};
  menu->topLevel = CInGameMenu::kStackSlots - 1;
  PostScreenRequest(2);
  // The third result: -1 means that a request is there but has to wait, against 1 for one consumed
  // and 0 for an empty queue. The request keeps its place at the front.
  EXPECT_EQ(menu->OpenNextScreen(), -1);
  EXPECT_EQ(menu->requestQueue[0], 2);
  // Emptied by hand, as the reset in TearDown would otherwise close ten entries that have no
  // screen behind them.
  for (auto& e : menu->screenStack) e = {};
  menu->topLevel = -1;
}

TEST_F(MenusTest, ThePauseInputPostsThePauseMenuByPlayState) {
  struct Case {
    int32_t state, own_word;
    bool posts;
  };
  const Case cases[] = {{0, 0, true}, {1, 1, false}, {2, 1, true}, {2, 2, false}, {3, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "play state " << c.state << ", own word " << c.own_word);
    shelltest::ResetMenus(c.state);
    sd->play_words[0] = c.own_word;
    // Must follow the reset, which empties the pad. Without it the button would still count as
    // held from the case before, and Hold would report no new press.
    shelltest::Hold(0x4000);
    menu->CheckPauseEntry();
    EXPECT_EQ(menu->requestQueue[0], c.posts ? 0 : -1);
  }
  // ResetMenus does not clear play_words, so the last case's word is removed here.
  sd->play_words[0] = 0;
}

// HAZEL's form looks at the own console's player alone: another player's
// pause button opens nothing here.
TEST_F(MenusTest, AFormOfTheOwnPlayerOnlyTakesNoOtherPlayersPauseButton) {
  struct Case {
    int32_t local, presser, state;
    bool posts;
  };
  const Case cases[] = {{0, 0, 0, true}, {0, 1, 0, false}, {1, 1, 0, true}, {1, 0, 0, false}, {1, 1, 2, true},
                        {0, 2, 2, false}};
  // Swaps in the form under test for the whole loop; it is put back below because ResetMenus
  // leaves it alone.
  Net().form = &kHazelNetPlay;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "local " << c.local << ", presser " << c.presser << ", state " << c.state);
    shelltest::ResetMenus(c.state);
    sd->local_player = c.local;
    // The own word is 1 so that play state 2 lets the menu open, as the test above shows; what
    // then decides is who pressed.
    sd->play_words[c.local] = 1;
    // Written directly, since Hold drives player 0 only. Exactly one of the three players has the
    // button pressed in each case.
    for (int p = 0; p < 3; ++p) PlayerInput(p).pressed = p == c.presser ? 0x4000 : 0;
    menu->CheckPauseEntry();
    EXPECT_EQ(menu->requestQueue[0], c.posts ? 0 : -1);
    sd->play_words[c.local] = 0;
  }
  Net().form = &kTitleConfig.net_play;
  sd->local_player = 0;
  for (int p = 0; p < 3; ++p) PlayerInput(p).pressed = 0;
}

TEST_F(MenusTest, BlocksAndTheirChangesSkipThePauseCheck) {
  shelltest::Hold(0x4000);
  // The arguments are the player, then the mode, the other way round from SetPauseBlock: here -1
  // for both players and -1 to block. Nothing steps the pad in this test, so the press made above
  // stays visible to every check.
  SetMenuBlock(-1, -1);
  menu->CheckPauseEntry();
  // The second check is the one that proves the block, because the first would be skipped for the
  // change alone.
  menu->CheckPauseEntry();
  EXPECT_EQ(menu->requestQueue[0], -1);  // blocked
  SetMenuBlock(-1, 0);
  menu->CheckPauseEntry();
  EXPECT_EQ(menu->requestQueue[0], -1);  // the change skips one check
  menu->CheckPauseEntry();
  EXPECT_EQ(menu->requestQueue[0], 0);
  // Removes the request just posted, so that slot 0 shows what the next checks do.
  for (int32_t& id : menu->requestQueue) id = -1;
  SetMenuBlock(-1, 5);  // blocks nobody, skips the next check
  EXPECT_EQ(menu->pauseBlock, 0u);
  menu->CheckPauseEntry();
  EXPECT_EQ(menu->requestQueue[0], -1);
  // Two players pressing in one frame post twice.
  PlayerInput(1).pressed = 0x4000;
  menu->CheckPauseEntry();
  EXPECT_EQ(menu->requestQueue[0], 0);
  EXPECT_EQ(menu->requestQueue[1], 0);
}

TEST_F(MenusTest, PauseBlockModesSetClearOrKeepEachPlayersBitAndMarkItChanged) {
  struct Case {
    int32_t mode, player;
    uint32_t before, block, changed;
  };
  // Bit 0 stands for player 0 and bit 1 for player 1. Blocking player 0 on a mask of 2 gives 2 | 1
  // = 3 with changed 1; unblocking player 1 on 3 leaves 1 with changed 2.
  const Case cases[] = {
      {5, -1, 3, 3, 3},   // another mode keeps both bits, both changed
      {5, -1, 0, 0, 3},
      {5, 1, 1, 1, 2},    // player 1 marked changed, the mask kept
      {-1, -1, 0, 3, 3},  // -1 blocks
      {0, -1, 3, 0, 3},   // 0 unblocks
      {-1, 0, 2, 3, 1},
      {0, 1, 3, 1, 2},
      {-1, 2, 0, 0, 0},   // other players change nothing
      {-1, -2, 0, 0, 0},
  };
  for (const Case& c : cases) {
    menu->pauseBlock = c.before;
    menu->pauseChanged = 0;
    menu->SetPauseBlock(c.mode, c.player);
    EXPECT_EQ(menu->pauseBlock, c.block) << c.mode << " " << c.player;
    EXPECT_EQ(menu->pauseChanged, c.changed) << c.mode << " " << c.player;
  }
}

TEST_F(MenusTest, TheDisplayInputCyclesOrientationAndSize) {
  SetScreenOrientation(0);
  SetScreenSizeMode(0);
  TestTitleCalls().clear();
  // Pairs of orientation and size, each one the state after another press. Starting from 0, 0 the
  // seventh press arrives there again, so the whole cycle is walked once.
  const std::vector<std::pair<int32_t, int32_t>> cycle = {{1, 1}, {0, 1}, {2, 2}, {2, 0}, {2, 1}, {1, 0}, {0, 0}};
  for (const auto& [o, s] : cycle) {
    shelltest::Hold(0x8000);
    CycleDisplayMode();
    EXPECT_EQ(GetScreenOrientation(), o);
    EXPECT_EQ(GetScreenSizeMode(), s);
    // Released between presses, as a button that stays down gives no further press.
    shelltest::Hold(0);
  }
  EXPECT_EQ(TestTitleCalls().size(), cycle.size());  // the assignment handed over after each press
  // Orientation 1 changes only the orientation; a wireless game changes nothing.
  SetScreenOrientation(1);
  SetScreenSizeMode(2);
  shelltest::Hold(0x8000);
  CycleDisplayMode();
  EXPECT_EQ(GetScreenOrientation(), 0);
  EXPECT_EQ(GetScreenSizeMode(), 2);
  // No new Hold is needed: the press of 0x8000 still stands, so only the play state can be what
  // stops the change.
  sd->play_state = CSystemData::kNetRunning;
  CycleDisplayMode();
  EXPECT_EQ(GetScreenOrientation(), 0);
}

TEST_F(MenusTest, HoldsCountDownAndOpenMenuSystemHoldsThirtyFrames) {
  ASSERT_EQ(RunInKernel([&] {
              menu->menuLoaded = 1;  // the resources are not loaded twice
              OpenMenuSystem();
              EXPECT_EQ(menu->holdFrames[0], 30);
              EXPECT_EQ(BoardPad().hold_masks[0], 0xFFFF);
              // The hold is counted down once in each RunInGameMenu call. After 29 of them one
              // frame is left and the mask is still full; the 30th brings the count to 0 and frees
              // the pad.
              for (int i = 0; i < 29; ++i) RunInGameMenu();
              EXPECT_EQ(BoardPad().hold_masks[0], 0xFFFF);
              RunInGameMenu();
              EXPECT_EQ(menu->holdFrames[0], 0);
              EXPECT_EQ(BoardPad().hold_masks[0], 0);
              ReleasePlayerInput();
            }),
            0);
  // ResetMenus does not touch this flag, so the claim that the resources are loaded is withdrawn
  // here.
  menu->menuLoaded = 0;
}

TEST_F(MenusTest, MenuCodesPostTheirRequests) {
  // Nine codes leave six requests, so three of them post nothing. The ids are not the codes
  // themselves: the queue reads 5, 0, 3, 1, 6, 2 and is empty from slot 6 on.
  for (int32_t code : {0, 1, 2, 3, 4, 5, 6, 7, 8}) PostScreenRequestByMenuCode(code);
  const int32_t expected[] = {5, 0, 3, 1, 6, 2, -1};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(menu->requestQueue[i], expected[i]) << i;
}

// ---- Menu system -------------------------------------------------------------------------

class CountingPart : public CMenuPart {
 public:
  void Draw() override { ++draws; }
  int draws = 0;
};

TEST_F(MenusTest, PartsRegisterUnderIdsAndDrawInTableOrder) {
  EXPECT_EQ(ms->FindFreeId(), 0);
  CountingPart parts[33];
  ASSERT_EQ(ms->AddPart(&parts[0], 0), 1);
  ASSERT_EQ(ms->AddPart(&parts[1], 1), 1);
  // Taking id 3 leaves a gap, and the next free id is the gap's 2, not the 4 after the highest.
  ASSERT_EQ(ms->AddPart(&parts[2], 3), 1);
  EXPECT_EQ(ms->FindFreeId(), 2);
  EXPECT_EQ(parts[0].images, &ms->images);
  // An id may be shared: the 29 parts from index 3 to 31 all go under 7, and hiding or showing 7
  // acts on the whole group. Together with the first three they fill the 32 entries.
  for (int i = 3; i < 32; ++i) ASSERT_EQ(ms->AddPart(&parts[i], 7), 1);
  EXPECT_EQ(ms->AddPart(&parts[32], 8), 0);  // the 33rd is refused
  // A refused part is left unconnected; an accepted one is given the menu system's images, as
  // checked for part 0 above.
  EXPECT_EQ(parts[32].images, nullptr);
  ms->HidePart(7);
  ms->DrawParts();
  EXPECT_EQ(parts[0].draws, 1);
  // The first and the last part of the hidden group stand for the rest of it.
  EXPECT_EQ(parts[3].draws + parts[31].draws, 0);
  ms->ShowPart(7);
  ms->RemovePart(1);
  ms->DrawParts();
  EXPECT_EQ(parts[31].draws, 1);
  // Still 1 from the first drawing: the part was removed before the second.
  EXPECT_EQ(parts[1].draws, 1);
  ASSERT_EQ(ms->AddPart(&parts[32], 8), 1);
  EXPECT_EQ(ms->parts[1].part, &parts[32]);  // the lowest free entry
  // Takes all parts out of the table, which holds pointers to local objects that end with this
  // test.
  ms->EndModal();
  EXPECT_EQ(ms->parts[0].id, CMenuSystem::kFreeId);
}

TEST_F(MenusTest, MenuSystemLoadsInItsOrder) {
  shelltest::Diagnostics diag;
  // The pack has one unrelated file, so each load fails and leaves its name in the diagnostics.
  // That turns the text into a record of the load order.
  ASSERT_TRUE(shelltest::WithPack({{"NONE.TXT", {1}}}, [&] {
    SingletonUse<CMenuSystem> system;
    system->Load();
  }));
  // Nothing is on this pack: each load reports its file, in load order.
  const std::vector<std::string> order = {
      "FONT0.AIM",    "FONT1.AIM",       "MENU.MES",          "CONTROLS.MES",      "SAVEMES.MES",
      "SAVEMES_V.MES", "WINDOW/WINDOW.AIM", "B_PSPBUTTON.AIM", "WHITE.AIM",         "PAUSETILE.AIM",
      "TITLETILE.AIM", "KYARAMOJI.AIM",   "COM_MOJI.AIM"};
  // Each search begins where the last name was found, so a file reported too early is missed and
  // the test fails. Searching from the start each time would prove presence but not order.
  size_t at = 0;
  for (const std::string& f : order) {
    const size_t found = diag.text().find(f, at);
    ASSERT_NE(found, std::string::npos) << f << " after " << at << ":\n" << diag.text();
    at = found;
  }
  // The image slots are handed out although the files are missing; unloading sets them back to -1.
  EXPECT_EQ(ms->images.frame, 2);
  EXPECT_EQ(ms->images.button, 3);
  EXPECT_EQ(ms->images.letters, 4);
  ms->Unload();
  EXPECT_EQ(ms->images.frame, -1);
  ms->Unload();  // again: nothing

  // A run without saves leaves the save message slots alone.
  diag.Clear();
  sd->play_word4 = 1;
  ASSERT_TRUE(shelltest::WithPack({{"NONE.TXT", {1}}}, [&] { SingletonUse<CMenuSystem>()->Load(); }));
  EXPECT_EQ(diag.text().find("SAVEMES"), std::string::npos);
  ms->Unload();
}

// ---- Parts ---------------------------------------------------------------------------------

TEST_F(MenusTest, WindowOpensFromItsCentreAndClosesBack) {
  CMenuWindow w;
  // The first two values are the centre, not the corner. Fully open, the left edge is 240 - 216 /
  // 2 = 132 and the top is 136 - 160 / 2 = 56.
  w.Open(240, 136, 216, 160);
  int32_t x, y, width, height;
  for (int i = 0; i < 9; ++i) EXPECT_EQ(w.Step(), 0);
  EXPECT_EQ(w.Step(), 1);
  w.GetRect(x, y, width, height);
  EXPECT_EQ(std::vector<int32_t>({x, y, width, height}), std::vector<int32_t>({132, 56, 216, 160}));
  EXPECT_EQ(w.Step(), 1);  // and stays
  w.GetRect(x, y, width, height);
  EXPECT_EQ(x, 132);
  std::vector<int> visible;
  int calls = 0;
  // Runs until Close reports that it has finished and notes the visibility after each call. The
  // window is already invisible after the eighth call, but two more pass before the result is 1,
  // so visibility cannot be used to tell that closing is done.
  for (;;) {
    ++calls;
    const int32_t done = w.Close();
    visible.push_back(w.visible);
    if (done) break;
  }
  EXPECT_EQ(calls, 10);
  EXPECT_EQ(visible, std::vector<int>({1, 1, 1, 1, 1, 1, 1, 0, 0, 0}));
  w.GetRect(x, y, width, height);
  EXPECT_EQ(std::vector<int32_t>({x, y, width, height}), std::vector<int32_t>({240, 136, 0, 0}));
  EXPECT_EQ(w.Close(), 0);  // called again: a new close from the centre
}

TEST_F(MenusTest, WindowBoxIsDrawnInFourByFourSteps) {
  ms->BeginModal();
  CMenuWindow w;
  ms->AddPart(&w, 0);
  // The size is rounded up to multiples of four for drawing, 101 x 30 to 104 x 32, while the
  // corner comes from the size as given: 100 - 101 / 2 = 50 in whole numbers and 60 - 15 = 45.
  w.Open(100, 60, 101, 30);
  while (!w.Step()) {
  }
  ms->DrawParts();
  SpriteFrame f = RecordSpriteFrame();
  const std::vector<Prim>& p = f.layers[1];
  ASSERT_EQ(p.size(), 11u);
  // Box (50, 45) drawn 104 x 32: the offset carries every piece.
  ExpectRect(p[0], 50 + 14, 45 + 2, 104 - 28, 32 - 4, "centre fill");
  EXPECT_EQ(p[0].texture, kMenuFillTileImage);
  EXPECT_EQ(p[0].wrap_u, 1);
  // A box this low leaves no height for the strip, which must come out as 0 and not negative.
  ExpectRect(p[1], 50 + 2, 45 + 14, 12, 0, "left strip, clamped");
  ExpectRect(p[4], 50 + 104 - 14, 45 + 32 - 14, 14, 14, "bottom-right corner");
  ExpectRect(p[5], 50, 45, 18, 32, "bottom-left corner, its bottom rows");
  // The corner's picture is 54 rows high from row 139. Only 32 rows fit, and at the bottom they
  // must be the last ones, so reading starts at 139 + 54 - 32 = 161; the top corner below starts
  // at 139 itself.
  EXPECT_EQ(p[5].uv[0].v, 139 + 54 - 32);
  ExpectRect(p[6], 50 + 104 - 18, 45, 18, 32, "top-right corner, its top rows");
  EXPECT_EQ(p[6].uv[0].v, 139);
  ExpectRect(p[10], 50 + 104 - 2, 45 + 12, 2, 32 - 24, "right border");
  EXPECT_EQ(p[10].color, 0xFF626262u);

  // The rotated layout: the offset goes to (-y, x), every piece turned.
  ms->images.rotated = 1;
  ms->DrawParts();
  f = RecordSpriteFrame();
  const Prim& fill = f.layers[1][0];
  EXPECT_EQ(fill.flips & kFlipTurn, kFlipTurn);
  // After a quarter turn the fill's bottom-left corner becomes its top-left one, so that is the
  // point to rotate: (64, 47 + 28 = 75). Width and height change places, from 76 x 28 to 28 x 76.
  int px = 50 + 14, py = 45 + 2 + 28;
  RotatePoint(px, py);
  ExpectRect(fill, px, py, 28, 76, "turned centre fill");
  ms->EndModal();
}

TEST_F(MenusTest, ItemsGaugesAndPlates) {
  CMenuItemList items(5);
  // Item 2 is only 20 wide, less than its two caps of 12 together, to reach the case of a middle
  // piece without width.
  for (int i = 0; i < 5; ++i) items.SetItem(uint8_t(i), 10, 20 * i, i == 2 ? 20 : 100);
  items.Select(1);
  // Selecting another item puts the earlier selection back to kShown, so one item at a time is
  // selected.
  items.Select(3);
  EXPECT_EQ(items.items[1].state, CMenuItemList::kShown);
  EXPECT_EQ(items.items[3].state, CMenuItemList::kSelected);
  items.Select(5);  // beyond the list: nothing changes
  EXPECT_EQ(items.items[3].state, CMenuItemList::kSelected);
  // A suppressed item is not drawn, which is why four capsules and not five are counted below.
  items.items[4].suppressed = 1;
  ms->BeginModal();
  CMenuGauge gauge(2);
  gauge.SetBarPos(0, 5, 6);
  gauge.SetBarValue(0, 50);
  gauge.SetBarPos(1, 5, 20);
  gauge.SetBarValue(1, 100);
  gauge.SetBarValue(2, 30);  // no third bar
  CMenuTitlePlate plate;
  plate.width = 216;
  plate.caption = 999;
  // The order of registration is the order of drawing, and the indices below rely on it: pieces 0
  // to 11 are the items, 12 to 15 the gauges, 16 and 17 the plate and its caption.
  for (CMenuPart* part : std::initializer_list<CMenuPart*>{&items, &gauge, &plate}) ms->AddPart(part, 0);
  ms->DrawParts();
  const SpriteFrame f = RecordSpriteFrame();
  const std::vector<Prim>& p = f.layers[1];
  ASSERT_EQ(p.size(), 4u * 3 + 4 + 2);  // four capsules, two bars, the plate and its caption
  ExpectRect(p[6], 10, 40, 12, 12, "narrow item's left cap");
  // 20 - 2 * 12 would be -4; the width is held at 0, and the middle starts right behind the left
  // cap at 10 + 12.
  ExpectRect(p[7], 22, 40, 0, 12, "narrow item's middle");
  EXPECT_EQ(p[9].uv[0].u, 200);  // the selected item's pieces
  // The fill begins 7 right of and 3 below the bar's position. A value of 100 is 184 wide, so 50
  // gives 92.
  ExpectRect(p[12], 12, 9, 92, 4, "gauge at 50");
  EXPECT_EQ(p[13].color, 0xFF0080F0u);
  ExpectRect(p[14], 12, 23, 184, 4, "gauge at 100");
  // Centred on half the width of 216: 108 minus 72, the half of 145 in whole numbers, gives a left
  // edge of 36.
  ExpectRect(p[16], 108 - 72, 2, 145, 21, "plate of row 3");
  EXPECT_EQ(p[17].uv[0].v, 30);
  EXPECT_EQ(p[17].texture, ms->images.letters);
  ms->EndModal();
}

TEST_F(MenusTest, GuideKindThreeInBothLayouts) {
  struct Case {
    int32_t rotated, control_type;
    std::vector<std::pair<int32_t, int32_t>> icons;  // cell, x
    std::vector<std::pair<int32_t, int32_t>> labels;  // message, x
  };
  // Each label stands 24 to the right of its icon, as 130 and 154 show. Control type 1 in the
  // rotated layout moves the pairs and puts a second icon 20 to the left of each one, 18 before
  // 38, without adding labels.
  const Case cases[] = {
      {0, 0, {{2, 130}, {1, 290}}, {{14, 154}, {15, 314}}},
      {1, 0, {{2, 60}, {1, 150}}, {{14, 84}, {15, 174}}},
      {1, 1, {{2, 38}, {1, 168}, {9, 18}, {8, 148}}, {{14, 62}, {15, 192}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "rotated " << c.rotated << ", control type " << c.control_type);
    // Layout and control type have to be set before SetGuide, which works out the positions from
    // them.
    ms->images.rotated = c.rotated;
    GetTitleSettingsBlock()->players[0].control_type = c.control_type;
    CMenuTextWindow guide;
    guide.SetGuide(3);
    ASSERT_EQ(guide.icons.count, int32_t(c.icons.size()));
    for (size_t i = 0; i < c.icons.size(); ++i) {
      EXPECT_EQ(guide.icons.icons[i].cell, c.icons[i].first);
      EXPECT_EQ(guide.icons.icons[i].x, c.icons[i].second);
      EXPECT_EQ(guide.icons.icons[i].y, 5);
    }
    for (size_t i = 0; i < 4; ++i) {
      // Looks at all four label slots, since those that the kind does not need must be marked
      // unused as well.
      EXPECT_EQ(guide.labels[i].used, i < c.labels.size() ? 1 : 0);
      if (i >= c.labels.size()) continue;
      EXPECT_EQ(guide.labels[i].messageNumber, c.labels[i].first);
      EXPECT_EQ(guide.labels[i].x, c.labels[i].second);
    }
    EXPECT_EQ(guide.icons.offsetEntry, guide.offsetEntry);
  }
  GetTitleSettingsBlock()->players[0].control_type = 0;
  ms->images.rotated = 0;
  CMenuTextWindow guide;
  guide.SetGuide(6);
  // The four icons of kind 6 remain while its labels are gone, so an unknown kind does not leave
  // an empty bar; kind 0 does.
  guide.SetGuide(25);  // outside the kinds: only the labels go
  EXPECT_EQ(guide.icons.count, 4);
  EXPECT_EQ(guide.labels[0].used, 0);
  guide.SetGuide(0);
  EXPECT_EQ(guide.icons.count, 0);
}

TEST_F(MenusTest, GuideBarLiesAlongTheBottomOfTheScreenAsHeld) {
  ms->BeginModal();
  CMenuTextWindow guide;
  ms->AddPart(&guide, 0);
  guide.SetGuide(1);
  // The scale enlarges the icon from 20 x 15 to 40 x 30 and leaves its corner where it is, 5 below
  // the top of the bar at 248.
  guide.icons.SetScale(2.0f);
  ms->DrawParts();
  SpriteFrame f = RecordSpriteFrame();
  ASSERT_EQ(f.layers[1].size(), 4u);  // the bar's three pieces and the icon
  ExpectRect(f.layers[1][0], 0, 248, 24, 24, "left end");
  // The three pieces fill the screen's width exactly: 24 + 432 + 24 = 480, and 248 + 24 reaches
  // the bottom at 272. Turned, the same bar runs along the left edge, with 24 + 224 + 24 = 272.
  ExpectRect(f.layers[1][1], 24, 248, 432, 24, "middle");
  ExpectRect(f.layers[1][2], 456, 248, 24, 24, "right end");
  ExpectRect(f.layers[1][3], 210, 253, 40, 30, "the decide icon, doubled");
  ms->images.rotated = 1;
  // Asked for again because the positions of the icons depend on the layout just changed.
  guide.SetGuide(1);
  guide.icons.SetScale(1.0f);
  guide.icons.icons[0].lit = 0;
  ms->DrawParts();
  f = RecordSpriteFrame();
  ASSERT_EQ(f.layers[1].size(), 4u);
  ExpectRect(f.layers[1][0], 0, 0, 24, 24, "left end, turned");
  ExpectRect(f.layers[1][1], 0, 24, 24, 224, "middle, turned");
  ExpectRect(f.layers[1][3], 4, 106, 15, 20, "the icon, turned");
  EXPECT_EQ(f.layers[1][3].color, 0x40FFFFFFu);  // dimmed
  ms->EndModal();
}

// ---- Scrolling tiles ---------------------------------------------------------------------

TEST_F(MenusTest, ScrollTilesCoverTheScreenAndDrift) {
  const auto tile = [](int size) {
    return shelltest::MakeAim(3, size, size, [](int x, int y) { return ((x ^ y) & 8) ? 0xff808080u : 0xff404040u; });
  };
  ASSERT_TRUE(shelltest::WithPack({{"WALL/T64.AIM", tile(64)}, {"WALL/T16.AIM", tile(16)}}, [&] {
    CScrollTiles big("DATA/WALL/T64.AIM", 0, 0, 0, 0.4f, 0.0f);
    // One tile more than covers the screen, so that drifting uncovers no edge: 480 / 64 rounds up
    // to 8, plus 1 is 9, and 272 / 64 rounds up to 5, plus 1 is 6.
    EXPECT_EQ(big.columns, 9);
    EXPECT_EQ(big.rows, 6);
    // 160 steps of 0.4 add up to 64, and rounding in the floats carries the sum slightly past it.
    // The position is not yet taken back at that point; the following step sets it to exactly 0.
    for (int i = 0; i < 160; ++i) big.Scroll();
    EXPECT_LT(big.scroll.x, -64.0f);
    EXPECT_GT(big.scroll.x, -64.1f);
    big.Scroll();
    EXPECT_EQ(big.scroll.x, 0.0f);
    // A hole the size of a picture leaves every tile drawn.
    big.holeLeft = 48, big.holeTop = 24, big.holeRight = 432, big.holeBottom = 248;
    big.scroll.x = -10.4f;
    SetScrollTilesInOnePiece(false);
    big.Draw();
    const SpriteFrame f = RecordSpriteFrame();
    ASSERT_EQ(f.layers[0].size(), 54u);
    // Tiles are drawn column after column, six rows each, so index 7 is column 1, row 1.
    ExpectRect(f.layers[0][7], 64 - 9, 64, 64, 64, "column 1, row 1, moved by the drift");
    // In one piece: the grid, the texture repeated over it.
    SetScrollTilesInOnePiece(true);
    big.Draw();
    const SpriteFrame one = RecordSpriteFrame();
    ASSERT_EQ(one.layers[0].size(), 2u);
    ExpectRect(one.layers[0][1], -9, 0, 0, 0, "a piece of no size, clamped");
    EXPECT_FALSE(one.layers[0][1].wrap_u || one.layers[0][1].wrap_v);
    ExpectRect(one.layers[0][0], -9, 0, 9 * 64, 6 * 64, "the grid moved by the drift");
    // The last corner's texture position equals the size of the grid, 576 x 384, far beyond the 64
    // x 64 picture, so both wraps must be on for it to repeat.
    EXPECT_EQ(one.layers[0][0].uv[3].u, 9 * 64);
    EXPECT_EQ(one.layers[0][0].uv[3].v, 6 * 64);
    EXPECT_TRUE(one.layers[0][0].wrap_u && one.layers[0][0].wrap_v);

    CScrollTiles small("DATA/WALL/T16.AIM", 0, 1, 0, 0.0f, 0.0f);
    // Direction 1 swaps the sides of the screen: 272 / 16 + 1 = 18 columns and 480 / 16 + 1 = 31
    // rows. SetDirection works the counts out anew.
    EXPECT_EQ(small.columns, 18);  // turned: 272 across
    EXPECT_EQ(small.rows, 31);
    small.SetDirection(0);
    EXPECT_EQ(small.columns, 31);
    EXPECT_EQ(small.rows, 18);
    small.Scroll();
    EXPECT_EQ(small.scroll.x, 0.0f);  // speed 0 stays still

    // An image that is not there covers nothing and does not fail.
    CScrollTiles none("DATA/WALL/NONE.AIM", 0, 0, 0, 0.4f, 0.4f);
    EXPECT_EQ(none.columns * none.rows, 0);
    none.Draw();
  }));
}

// Clear, half and opaque texels of five colours that change along both
// axes (15 in all, for a 4-bit table).
uint32_t WallTexel(int x, int y) {
  // The factor runs from 1 to 5, and five times the base is 0xD28813, which still fits in 24 bits.
  // The top byte therefore stays free for the alpha added below.
  const uint32_t rgb = uint32_t((x * 3 + y * 5) % 5 + 1) * 0x2A1B37u;
  if ((x + y) % 7 == 0) return rgb;
  return (x % 5 == 1 ? 0x80000000u : 0xff000000u) | rgb;
}

// A grid drawn as one piece that repeats its texture puts every bit its
// tiles put drawn a piece each: colour, stencil and depth, for tiles of
// direct and indexed texels with clear and part-clear ones, turned, moved
// by a drift, with a hole; and it leaves the texture's wrap as they do. A tile narrower than its texture (8 texels of
// 16) takes a piece each.
TEST_F(MenusTest, ScrollTilesInOnePieceDrawWhatTheirTilesDraw) {
  const auto image = [](int format, int size) { return shelltest::MakeAim(format, size, size, WallTexel); };
  struct Case {
    const char* what;
    const char* name;
    int direction;
    float x, y;
    int hole[4];    // left, top, right, bottom
    size_t pieces;  // in one piece (and one of no size)
  } cases[] = {
      {"16 x 16 8888, still", "DATA/WALL/A16.AIM", 0, 0.0f, 0.0f, {}, 2},
      {"16 x 16 8888, turned", "DATA/WALL/A16.AIM", 1, 0.0f, 0.0f, {}, 2},
      {"32 x 32 4-bit indices, drifted", "DATA/WALL/I32.AIM", 0, -10.4f, -3.6f, {}, 2},
      {"32 x 32 4-bit indices, turned and drifted", "DATA/WALL/I32.AIM", 1, 7.0f, -21.2f, {}, 2},
      {"64 x 64 4444 behind a picture's hole", "DATA/WALL/B64.AIM", 0, -63.0f, 0.0f, {48, 24, 432, 248}, 2},
      {"a hole turned inside out leaves four tiles out: a piece a tile", "DATA/WALL/B64.AIM", 0, 0.0f, 0.0f,
       {300, 200, 100, 50}, 9u * 6u - 4u},
      {"8 x 8 (a texture of 16): a piece a tile", "DATA/WALL/A8.AIM", 0, -2.0f, 0.0f, {}, 61u * 35u},
  };
  ASSERT_TRUE(shelltest::WithPack({{"WALL/A16.AIM", image(3, 16)}, {"WALL/I32.AIM", image(4, 32)},
                                   {"WALL/B64.AIM", image(2, 64)}, {"WALL/A8.AIM", image(3, 8)}},
                                  [&] {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      // Index 0 holds the picture drawn a tile at a time, index 1 the one drawn in one piece.
      std::vector<uint8_t> drawn[2];
      for (int one = 0; one < 2; ++one) {
        SetScrollTilesInOnePiece(one != 0);
        CScrollTiles tiles(c.name, 0, c.direction, 0, 0.0f, 0.0f);
        // Placed directly instead of by scrolling, as both speeds are 0; both passes thus draw
        // from the same position.
        tiles.scroll.x = c.x, tiles.scroll.y = c.y;
        tiles.holeLeft = c.hole[0], tiles.holeTop = c.hole[1], tiles.holeRight = c.hole[2], tiles.holeBottom = c.hole[3];
        tiles.Draw();
        if (one != 0) {
          // Counted before SpriteFlush, while the pieces are still waiting in the layer. Without
          // this check a silent return to single tiles would give equal pictures and pass.
          EXPECT_EQ(shelltest::LayerPrims(0).size(), c.pieces);
        }
        shelltest::BeginTestFrame(0x80336699u);
        SpriteFlush();
        // A filtered picture of the texture drawn next, its wrap not set:
        // its edges show how the tiles left it.
        struct V {
          uint16_t u, v;
          uint32_t color;
          int16_t x, y, z, pad;
        };
        // The vertices come from the display list's own memory, so they last until the list is
        // drawn. The pad member brings each vertex to 16 bytes, the step the hardware takes for
        // this format.
        V* q = static_cast<V*>(sceGuGetMemory(4 * sizeof(V)));
        q[0] = {0, 0, 0xffffffffu, 200, 100, 0, 0}, q[1] = {16, 0, 0xffffffffu, 250, 100, 0, 0};
        q[2] = {0, 16, 0xffffffffu, 200, 150, 0, 0}, q[3] = {16, 16, 0xffffffffu, 250, 150, 0, 0};
        sceGuDisable(GU_BLEND);
        // Linear filtering mixes in the texel across the edge, which is where a repeating and a
        // clamped texture give different pixels.
        sceGuTexFilter(GU_LINEAR, GU_LINEAR);
        sceGuDrawArray(GU_TRIANGLE_STRIP, GU_TEXTURE_16BIT | GU_COLOR_8888 | GU_VERTEX_16BIT | GU_TRANSFORM_2D, 4,
                       nullptr, q);
        shelltest::EndTestFrame();
        // The colour buffer's rows, then the depth buffer's.
        const uint8_t* vram = pf::Vram();
        // 512 x 272 pixels of two bytes are 278528 bytes. The depth rows start at 0x88000, twice
        // that size into the video memory.
        drawn[one].assign(vram, vram + 512 * 272 * 2);
        drawn[one].insert(drawn[one].end(), vram + 0x88000, vram + 0x88000 + 512 * 272 * 2);
      }
      // Compared as a plain truth value, since EXPECT_EQ would print the long buffers when they
      // differ.
      EXPECT_TRUE(drawn[0] == drawn[1]);
    }
  }));
  SetScrollTilesInOnePiece(true);
}

// ---- Menu sound ---------------------------------------------------------------------------

TEST_F(MenusTest, MenuSoundRotatesAndBlocksReservedVoices) {
  CMenuSound sound;
  std::vector<int32_t> voices;
  for (int i = 0; i < 21; ++i) {
    // Read before Play, which moves it on. Twenty voices, 3 to 22, take turns.
    voices.push_back(sound.nextVoice);
    EXPECT_EQ(sound.Play(5, -1), 1);  // no effect engine: reported as started
  }
  EXPECT_EQ(std::vector<int32_t>(voices.begin(), voices.begin() + 5), std::vector<int32_t>({3, 4, 5, 6, 7}));
  EXPECT_EQ(voices[19], 22);
  EXPECT_EQ(voices[20], 3);  // the 21st play: voice 3 again
  // A known value that a volume change would overwrite, so the refused play can be seen to leave
  // it alone.
  Sound().se_gain = 0;
  sound.blocked[1] = 1;
  EXPECT_EQ(sound.Play(22, 1), 0);
  EXPECT_EQ(Sound().se_gain, 0);  // a refused play changes no volume
  EXPECT_EQ(sound.Play(22, 4), 1);
  // The accepted play sets the gain, here 127 * 258 = 32766; the volume is set again at the end
  // because the sound state is shared.
  EXPECT_EQ(Sound().se_gain, int32_t(127 * 258));
  EXPECT_EQ(sound.Stop(-1), 1);
  SeSetVolume(128);
}

}  // namespace
