// The result pages, their page set, the change emblem and the result
// sequence: count-ups and their sounds (followed through the menu sound's
// observer), the texts the pages draw, the coin totals, and the sequence in
// the modal loop with its hurry buttons.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "shell/menus/ingame_menu.h"
#include "shell/menus/menu_sound.h"
#include "shell/menus/play_stats.h"
#include "shell/menus/result_change.h"
#include "shell/menus/result_page_set.h"
#include "shell/menus/result_pages.h"
#include "shell/menus/result_screen.h"
#include "shell/system/system_data.h"
#include "shell/tests/menu_support.h"
#include "shell/tests/support.h"
#include "shell/tests/test_title.h"
#include "shell/text/message.h"
#include "shell/title/title_settings.h"

namespace {

using shelltest::Menus;
using shelltest::Prim;
using shelltest::RecordSpriteFrame;
using shelltest::RunInKernel;
using shelltest::SpriteFrame;

struct Played {
  int frame;
  int32_t id, voice;
  bool operator==(const Played&) const = default;
};
std::vector<Played> g_played;
int g_frame = 0;
void Observe(int32_t id, int32_t voice) { g_played.push_back({g_frame, id, voice}); }

class ResultsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateTitleSettings();
    ResetTitleSettings();
    SetSettingsResetFlag(0);
    shelltest::ResetMenus(CSystemData::kSinglePlayer);
    g_played.clear();
    g_frame = 0;
    SetMenuSoundObserver(Observe);
  }
  void TearDown() override {
    SetMenuSoundObserver(nullptr);
    SetScreenOrientation(0);
    shelltest::ResetMenus(CSystemData::kNoGame);
  }
  SingletonUse<CInGameMenu> menu;
  SingletonUse<CSystemData> sd;
  SingletonUse<CPlayStats> stats;
};

// The glyphs of a layer, by colour.
std::vector<Prim> Glyphs(const SpriteFrame& f, int layer) {
  std::vector<Prim> g;
  for (const Prim& p : f.layers[layer]) {
    if (p.texture == 0) g.push_back(p);
  }
  return g;
}

// ---- Pages ----------------------------------------------------------------------------------

TEST_F(ResultsTest, ABonusCountsUpInFifteenFramesWithItsSounds) {
  struct Case {
    int32_t bonus;
    std::vector<Played> sounds;
  };
  const Case cases[] = {
      {5, {{4, 22, 1}, {8, 24, 1}, {15, 24, 1}}},
      {1, {{14, 22, 1}, {14, 24, 1}, {15, 24, 1}}},
      {100, {{2, 22, 1}, {15, 24, 1}}},
      {0, {}},
  };
  ASSERT_EQ(RunInKernel([&] {
              for (const Case& c : cases) {
                SCOPED_TRACE(c.bonus);
                g_played.clear();
                CResultNumberPage page("DATA/RESULT/USA/NONE.BG", 7, c.bonus);
                page.flags = kListUpdate;
                page.CountUp();  // nothing before the page's turn
                EXPECT_EQ(page.counter.frames, 15);
                page.shown = 1;
                // As its list runs it: while its update flag is set.
                for (g_frame = 1; g_frame <= 20; ++g_frame) {
                  if ((page.flags & kListUpdate) != 0) page.CountUp();
                }
                EXPECT_EQ(g_played, c.sounds);
                EXPECT_EQ(page.counter.current, double(c.bonus));
                EXPECT_EQ(page.IsCounting(), 0);
              }
            }),
            0);
}

TEST_F(ResultsTest, PagesDrawTheirValuesGreyUntilTheirTurn) {
  ASSERT_EQ(RunInKernel([&] {
              shelltest::ResetDrawing();
              const auto drawn = [](CResultPage& p) {
                p.Draw();
                std::vector<Prim> g = Glyphs(RecordSpriteFrame(), 4);
                int grey = 0, black = 0;
                for (const Prim& q : g) {
                  grey += q.color == kResultGrey;
                  black += q.color == kResultBlack;
                  EXPECT_EQ(q.flips & kFlipTurn, kFlipTurn);  // on the turned page
                }
                return std::make_pair(grey, black);
              };
              CResultNumberPage number("NONE.BG", 1234, 10);
              EXPECT_EQ(drawn(number), std::make_pair(16, 0));  // "--------" twice
              number.shown = 1;
              EXPECT_EQ(drawn(number), std::make_pair(0, 4 + 1));  // "1234" and the counter's "0"
              CResultLevelPage level("NONE.BG", 1, 0);
              level.shown = 1;
              EXPECT_EQ(drawn(level), std::make_pair(16, 0));  // no bonus: dashes though shown
              CResultTimePage time("NONE.BG", 1, 2, 3, 50);
              EXPECT_EQ(drawn(time), std::make_pair(8 + 8, 0));  // "--:--:--", "--------"
              time.shown = 1;
              EXPECT_EQ(drawn(time), std::make_pair(7 + 8, 0));  // " 1:02:03" grey while the counter is 0
              time.CountUp();
              EXPECT_EQ(drawn(time), std::make_pair(0, 7 + 1));
            }),
            0);
}

TEST_F(ResultsTest, TheBalanceCountsInThirtyFramesAndPrintsTenDigits) {
  struct Case {
    int64_t from, to;
    size_t glyphs;
    std::vector<Played> sounds;
  };
  const Case cases[] = {
      {9999990000, 9999999999, 10, {{1, 22, 1}, {30, 24, 1}}},
      {12000000, 12000000, 8, {{1, 22, 1}, {30, 24, 1}}},  // "  12000000": no bonus, still its sounds
      {0, 0, 1, {}},
  };
  ASSERT_EQ(RunInKernel([&] {
              shelltest::ResetDrawing();
              for (const Case& c : cases) {
                SCOPED_TRACE(c.to);
                g_played.clear();
                CResultCoinsHeldPage page("NONE.BG", c.from, c.to);
                page.flags = kListUpdate;
                page.shown = 1;
                for (g_frame = 1; g_frame <= 31; ++g_frame) page.Update();
                EXPECT_EQ(g_played, c.sounds);
                EXPECT_EQ(page.balance.current, c.to);
                page.Draw();
                const std::vector<Prim> g = Glyphs(RecordSpriteFrame(), 6);
                EXPECT_EQ(g.size(), c.glyphs);
                // The lowest digit of the balance comes last, in the page's colour.
                ASSERT_FALSE(g.empty());
                EXPECT_EQ(g.back().color, kResultBlack);
              }
            }),
            0);
  // The item keeps the decimal digits of its end value, 1 to 10.
  const std::pair<int64_t, int32_t> digits[] = {{9999999999, 10}, {1000000000, 10}, {999999999, 9}, {10, 2},
                                                {9, 1}, {7, 1}, {0, 1}};
  for (const auto& [end, count] : digits) EXPECT_EQ(CResultCoinsHeldPage("NONE.BG", 0, end).digits, count) << end;
}

TEST_F(ResultsTest, EarnedTotalsSaturateAndTheBalanceIsCapped) {
  int32_t bonus[19];
  for (int32_t& b : bonus) b = 99999999;
  EXPECT_EQ(CResultPageSet::EarnedTotal(bonus), 99999999);
  for (int32_t& b : bonus) b = 0x7fffffff;  // no 32-bit sum overflows on the way
  EXPECT_EQ(CResultPageSet::EarnedTotal(bonus), 99999999);
  for (int32_t& b : bonus) b = 1000;
  EXPECT_EQ(CResultPageSet::EarnedTotal(bonus), 19000);
  EXPECT_EQ(CResultPageSet::NewBalance(9999999000, 5000), 9999999999);
  EXPECT_EQ(CResultPageSet::NewBalance(uint64_t(-20), 5000), 5000);  // below 0 stored: none
  EXPECT_EQ(CResultPageSet::NewBalance(12, 30), 42);
}

TEST_F(ResultsTest, TheSetBuildsInTwentyThreeStepsAndStoresTheNewBalance) {
  for (int32_t i = 0; i < 19; ++i) stats->resultBonus[i] = 1000;
  sd->raw.total = 9999999000;
  ASSERT_EQ(RunInKernel([&] {
              CResultPageSet set;
              for (int step = 1; step <= 22; ++step) set.BuildResultPage();
              EXPECT_EQ(set.complete, 0);
              EXPECT_EQ(sd->raw.total, 9999999000u);
              set.BuildResultPage();
              EXPECT_EQ(set.complete, 1);
              // In the system data before any page has counted.
              EXPECT_EQ(sd->raw.total, 9999999999u);
              for (int s = 0; s < CResultPageSet::kSlots; ++s) EXPECT_NE(set.page[s], nullptr) << s;
              EXPECT_EQ(set.page[0]->shown, 1);
              EXPECT_EQ(set.current, 0);
              set.BuildResultPage();  // complete: nothing more
              EXPECT_EQ(set.nextItem, CResultPageSet::kLastItem);
              // ShowAllPages while it is already done changes nothing.
              set.current = 19;
              set.ShowAllPages();
              EXPECT_EQ(set.current, 19);
              EXPECT_EQ(SingletonUse<CMenuSound>()->blocked[1], 0);
            }),
            0);
  sd->raw.total = 0;
}

// ---- Emblem --------------------------------------------------------------------------------------

TEST_F(ResultsTest, TheEmblemOpensByThePictureTurn) {
  struct Case {
    int32_t orientation;
    int first, last;  // the frames between which it finishes
    int sound13;
  };
  const Case cases[] = {{2, 79, 80, 0}, {0, 200, 600, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.orientation);
    SetScreenOrientation(c.orientation);
    g_played.clear();
    ASSERT_EQ(RunInKernel([&] {
                CObjectList list;
                CResultChange emblem;
                emblem.Create(&list);
                list.Append(&emblem);
                emblem.flags |= kListActive;
                int finished_at = 0;
                for (g_frame = 1; g_frame <= 700 && finished_at == 0; ++g_frame) {
                  list.UpdateAll();
                  if (emblem.finished) finished_at = g_frame;
                }
                EXPECT_GE(finished_at, c.first);
                EXPECT_LE(finished_at, c.last);
              }),
              0);
    int thirteen = 0;
    for (const Played& p : g_played) thirteen += p.id == 13 && p.voice == 0;
    EXPECT_EQ(thirteen, c.sound13);
  }
}

// ---- The sequence ------------------------------------------------------------------------------

class ResultSequenceTest : public ResultsTest {
 protected:
  struct Seen {
    int32_t state, current;
  };
  void Play() {
    for (int32_t i = 0; i < 19; ++i) stats->resultBonus[i] = 100 * (i + 1);
    seen.clear();
    Menus().observe = [&] {
      ++g_frame;
      auto* s = static_cast<CResultSequenceScreen*>(menu->screens[CInGameMenu::kResults]);
      if (s != nullptr) seen.push_back({s->state, s->pageSet != nullptr ? s->pageSet->current : -1});
    };
    ASSERT_EQ(RunInKernel([&] {
                shelltest::InstallMenuFrames();
                PostScreenRequest(kRequestResults);
                RunInGameMenu();
              }),
              0);
    EXPECT_EQ(menu->topLevel, -1);
    sd->raw.total = 0;
  }
  std::vector<Seen> seen;
};

TEST_F(ResultSequenceTest, StartDuringTheOpeningRunsOnToTheClosing) {
  // START while the pages are built does nothing; in state 1 it runs the
  // opening, the counting and the player's close within one frame.
  Menus().input.assign(10, 0);
  Menus().input.insert(Menus().input.end(), {0x4000, 0});
  Menus().input.insert(Menus().input.end(), 20, 0);
  Menus().input.insert(Menus().input.end(), {0x4000, 0});
  Menus().input.insert(Menus().input.end(), 200, 0);
  Play();
  ASSERT_GT(seen.size(), 34u);
  EXPECT_EQ(seen[10].state, 0);
  EXPECT_EQ(seen[22].state, 1);  // built: 23 steps, the first in Open
  EXPECT_EQ(seen[33].state, 6);
  EXPECT_EQ(seen[32].state, 1);
  EXPECT_EQ(seen[33].current, CResultPageSet::kSlots);
  EXPECT_EQ(shelltest::Opened(), std::vector<int32_t>{kRequestResults});
}

TEST_F(ResultSequenceTest, CircleCountsTheItemPagesSilently) {
  Menus().input.assign(24, 0);
  Menus().input.insert(Menus().input.end(), {0x100, 0});
  Menus().input.insert(Menus().input.end(), 200, 0);
  Menus().input.insert(Menus().input.end(), {0x200, 0});
  Menus().input.insert(Menus().input.end(), 200, 0);
  Play();
  ASSERT_GT(seen.size(), 30u);
  // The frame of the press: uncovered, every item page counted.
  EXPECT_EQ(seen[24].state, 1);
  EXPECT_EQ(seen[25].state, 3);
  EXPECT_GE(seen[25].current, 19);
  const int press = 25;
  bool ticked = false, cursor = false, coins = false;
  for (const Played& p : g_played) {
    if (p.frame != press) continue;
    ticked = ticked || p.id == 22 || p.id == 24;
    cursor = cursor || p.id == 18;
  }
  for (const Played& p : g_played) coins = coins || (p.frame > press && p.id == 17);
  EXPECT_FALSE(ticked);
  EXPECT_TRUE(cursor);
  EXPECT_TRUE(coins);  // the total pages at their own pace
}

// A set or sequence that cannot go on (no pages, no emblem) does not hold
// the frame for ever: the hurries stop at their bound and say so.
TEST_F(ResultsTest, HurriesStopAtTheirBound) {
  shelltest::Diagnostics diag;
  ASSERT_EQ(RunInKernel([&] {
              CResultPageSet set;  // never built: no cursor, no pages
              set.ShowAllPages();
              EXPECT_EQ(set.current, 0);
              EXPECT_TRUE(diag.Contains("ShowAllPages() stopped after 4000 updates"));
              EXPECT_EQ(SingletonUse<CMenuSound>()->blocked[1], 0);
              diag.Clear();
              for (uint32_t button : {0x100u, 0x4000u}) {
                CResultSequenceScreen screen;  // its opening never finishes
                screen.state = 1;
                shelltest::Hold(button);
                EXPECT_EQ(screen.Update(), 1);
                EXPECT_EQ(screen.state, 1);
                EXPECT_TRUE(diag.Contains("hurried 4000 frames and stopped")) << button;
                diag.Clear();
                shelltest::Hold(0);
              }
            }),
            0);
}

TEST_F(ResultsTest, TheSequenceEndsWithTheSaveOrNothing) {
  SetSettingsResetFlag(1);
  sd->return_flag = 1;
  EndResultSequence();  // the save first, even when returning to the menu program
  EXPECT_EQ(menu->requestQueue[0], kRequestSystemDataSave);
  menu->requestQueue[0] = -1;
  SetSettingsResetFlag(0);
  sd->return_flag = 0;
  EndResultSequence();
  EXPECT_EQ(menu->requestQueue[0], -1);
}

}  // namespace
