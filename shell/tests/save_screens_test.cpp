// The game-over, save-data and checkpoint error screens in the modal loop,
// driven by a script of player 0's buttons and seen through the recording
// sprite manager. The save layer under them is a scripted fake (each
// operation's error in order), except where a test names the real one.
//
// The save message files of these tests give message n as n + 1 glyphs, so
// the glyphs a frame shows on the text layer name the message.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/exec_record.h"
#include "platform/loader_host.h"
#include "platform/memstick.h"
#include "shell/menus/game_over_screen.h"
#include "shell/menus/ingame_menu.h"
#include "shell/menus/menu_sound.h"
#include "shell/menus/menu_system.h"
#include "shell/menus/play_stats.h"
#include "shell/menus/save_select_screen.h"
#include "shell/menus/save_window.h"
#include "shell/save/memory_stick.h"
#include "shell/save/save_controller.h"
#include "shell/save/savedata.h"
#include "shell/system/handover.h"
#include "shell/netplay/wireless.h"
#include "shell/system/system_data.h"
#include "shell/tests/menu_support.h"
#include "shell/tests/support.h"
#include "shell/tests/test_title.h"
#include "shell/text/message.h"
#include "shell/title/title_settings.h"
#include "tools/mestool/meswrite.h"

namespace {

using shelltest::Menus;
using shelltest::Prim;
using shelltest::SpriteFrame;

// ---- The scripted save layer ----------------------------------------------------------

struct FakeSaveLayer {
  std::deque<int32_t> errors;  // each operation's error, in order (0 once they run out)
  std::vector<int32_t> kinds;  // the request kinds started
  int32_t error = 0;
  int32_t needed = 0;
  int32_t inserted = 1;
  int32_t watched = 0;
};
FakeSaveLayer g_fake;

// An operation takes one frame after its start.
int32_t FakeRun(SavedataRequest* r) {
  if (r->phase == 0) {
    g_fake.kinds.push_back(r->kind);
    r->phase = 1;
    return 1;
  }
  g_fake.error = 0;
  if (!g_fake.errors.empty()) {
    g_fake.error = g_fake.errors.front();
    g_fake.errors.pop_front();
  }
  r->phase = 0;
  return 0;
}
const SaveScreenServices kFake = {
    FakeRun,
    [] { return g_fake.error; },
    [] { return g_fake.needed; },
    [] { return g_fake.inserted; },
    [] { return g_fake.watched; },
    [] { g_fake.watched = 0; },
};

// Message n is n + 1 copies of `glyph`.
std::vector<uint8_t> CountingMessages(char glyph) {
  std::string text;
  for (int n = 0; n < 40; ++n) text += std::string(size_t(n) + 1, glyph) + "\n";
  std::vector<meswrite::Codes> m;
  std::string err;
  EXPECT_TRUE(meswrite::Parse(text, m, err)) << err;
  return meswrite::Encode(m);
}

// The glyphs of the text layer (page 0).
std::vector<Prim> Glyphs(const SpriteFrame& f) {
  std::vector<Prim> g;
  for (const Prim& p : f.layers[3]) {
    if (p.kind == kPrimRectTextured && p.texture == 0) g.push_back(p);
  }
  return g;
}
// The messages shown one after another, each once.
std::vector<int> Messages() {
  std::vector<int> seq;
  for (const SpriteFrame& f : Menus().frames) {
    const int n = int(Glyphs(f).size()) - 1;
    if (n >= 0 && (seq.empty() || seq.back() != n)) seq.push_back(n);
  }
  return seq;
}
// The strip window's band of a frame.
bool StripShown(const SpriteFrame& f) {
  for (const Prim& p : f.layers[2]) {
    if (p.texture == kWindowStripTexture) return true;
  }
  return false;
}
// The choice labels of a frame (letters image 5).
std::vector<Prim> Labels(const SpriteFrame& f) {
  std::vector<Prim> l;
  for (const Prim& p : f.layers[3]) {
    if (p.texture == kMenuWirelessCaptionImage) l.push_back(p);
  }
  return l;
}

// Answers: -1 any button (decide), 0 the first choice, 1 the second (the
// cursor's place when a question opens). Each comes after time for the
// window to open or a save to run.
constexpr int kAny = -1;
void Script(const std::vector<int>& answers, uint32_t first_choice_move = 0xC, int wait = 14) {
  for (int a : answers) {
    Menus().input.insert(Menus().input.end(), size_t(wait), 0);
    if (a == 0) Menus().input.insert(Menus().input.end(), {first_choice_move, 0});
    Menus().input.push_back(0x10000);
  }
  Menus().input.insert(Menus().input.end(), 20, 0);
}
// When the results follow, START once they are built runs them on to their
// end, which then takes 100 frames and the vanishing mark.
void LeaveResults() {
  Menus().input.insert(Menus().input.end(), 40, 0);
  Menus().input.insert(Menus().input.end(), {0x4000, 0});
}

class SaveScreensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateTitleSettings();
    ResetTitleSettings();
    SetSettingsResetFlag(0);
    shelltest::ResetMenus(CSystemData::kSinglePlayer);
    pf::memstick::Reset();
    ResetController();
    g_fake = FakeSaveLayer{};
    SetSaveServices(&kFake);
  }
  void TearDown() override {
    SetSaveServices(nullptr);
    ResetController();
    SetSettingsResetFlag(0);
    shelltest::ResetMenus(CSystemData::kNoGame);
    pf::memstick::Reset();
  }
  void ResetController() {
    sc->ResetResume();
    sc->error = 0;
    sc->directory.records[kTestTitleNumber].used = 0;
    delete[] sc->pending;
    sc->pending = nullptr;
  }
  // Posts the request and runs the modal loop with the script; `before`
  // runs first in the same kernel run.
  void Play(int32_t id, const std::function<void()>& before = {}, bool dialogs = false) {
    ASSERT_TRUE(shelltest::WithPack({{"MESSAGE/USA/SAVEMES.MES", CountingMessages('I')},
                                     {"MESSAGE/USA/SAVEMES_V.MES", CountingMessages('V')}},
                                    [&] {
                                      SingletonUse<CMessageManager> mes;
                                      mes->FixLoad(kSaveMessages, "SAVEMES.MES");
                                      mes->FixLoad(kSaveMessagesTurned, "SAVEMES_V.MES");
                                      if (!fake_) {
                                        // The real layer, fresh.
                                        MemoryStickInit();
                                        ClearUtilityDialog();
                                      }
                                      if (before) before();
                                      shelltest::InstallMenuFrames(dialogs);
                                      PostScreenRequest(id);
                                      RunInGameMenu();
                                    }));
  }

  // The screens run the real save layer from here on.
  void UseRealLayer() {
    SetSaveServices(nullptr);
    fake_ = false;
  }
  // A kernel run starts with the stick in: these take it out in the run.
  static void NoStick() { pf::memstick::SetInserted(false); }

  SingletonUse<CInGameMenu> menu;
  SingletonUse<CSystemData> sd;
  SingletonUse<CPlayStats> stats;
  SingletonUse<CSaveController> sc;
  bool fake_ = true;
};

// ---- Game over ----------------------------------------------------------------------------

TEST_F(SaveScreensTest, GameOverWithoutACheckpointShowsBlackTwiceThenTheResults) {
  uint32_t plays = 0;
  LeaveResults();
  Play(kRequestGameOver, [&] {
    stats->BeginGame();
    plays = stats->totalPlays;
  });
  // The first update only counts the delay down, the second ends the
  // statistics, the third closes: two black frames, then the results, whose
  // first frame is their black loading picture on layer 10.
  ASSERT_GT(Menus().frames.size(), 3u);
  for (int i = 0; i < 2; ++i) {
    const SpriteFrame& f = Menus().frames[size_t(i)];
    ASSERT_EQ(f.layers[1].size(), 1u);
    EXPECT_EQ(f.layers[1][0].color, 0xff000000u);
    EXPECT_EQ(f.layers[1][0].w, 480);
    EXPECT_TRUE(f.layers[10].empty());
  }
  EXPECT_TRUE(Menus().frames[2].layers[1].empty());
  EXPECT_FALSE(Menus().frames[2].layers[10].empty());
  EXPECT_EQ(shelltest::Opened(), (std::vector<int32_t>{kRequestGameOver, kRequestResults}));
  EXPECT_TRUE(g_fake.kinds.empty());
  EXPECT_EQ(stats->scoreRecord, nullptr);
  EXPECT_EQ(stats->totalPlays, plays + 1);
}

TEST_F(SaveScreensTest, GameOverClearsTheCheckpointAndFollowsTheSaveErrors) {
  struct Case {
    const char* what;
    std::vector<int32_t> errors;
    int32_t needed;
    std::vector<int> answers;
    std::vector<int> messages;
    std::vector<int32_t> kinds;
    bool results;
  };
  const int32_t Q = kReqCheckpointSizeQuery, S = kReqCheckpointAutoSave, D = kReqCheckpointSave, X = kReqDelete;
  const Case cases[] = {
      {"silent save", {}, 0, {}, {}, {Q, S}, true},
      {"an aborted query is asked again", {2}, 0, {}, {}, {Q, Q, S}, true},
      {"no stick, give up", {4}, 0, {kAny, 0}, {20, 18}, {Q}, false},
      {"no stick, then retried", {4}, 0, {kAny, 1}, {20, 18, 31}, {Q, Q, S}, true},
      {"stick removed, no retry, give up", {5}, 0, {1, 0}, {24, 18}, {Q}, false},
      {"broken data saved through the dialog", {9}, 0, {0}, {22}, {Q, D}, true},
      {"no data but no room for it either", {10}, 1000, {0, 1, 0}, {21, 23, 18}, {Q}, false},
      {"full: the old file deleted, then saved", {0, 6}, 0, {0}, {23, 31}, {Q, S, X, Q, S}, true},
      {"write-protected, give up", {0, 7}, 0, {kAny, 0}, {16, 18}, {Q, S}, false},
      {"access error, give up", {8}, 0, {kAny, 0}, {13, 18}, {Q}, false},
      {"another failure retried", {0, 12}, 0, {1}, {25, 31}, {Q, S, Q, S}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    shelltest::ResetMenus(CSystemData::kSinglePlayer);
    g_fake = FakeSaveLayer{};
    g_fake.errors.assign(c.errors.begin(), c.errors.end());
    g_fake.needed = c.needed;
    sc->directory.records[kTestTitleNumber].used = 1;
    Script(c.answers);
    LeaveResults();
    Play(kRequestGameOver, [&] { stats->BeginGame(); });
    EXPECT_EQ(Messages(), c.messages);
    EXPECT_EQ(g_fake.kinds, c.kinds);
    EXPECT_EQ(shelltest::Opened().size() > 1 && shelltest::Opened()[1] == kRequestResults, c.results);
    EXPECT_EQ(menu->topLevel, -1);
    EXPECT_EQ(stats->scoreRecord, nullptr);  // ended or dropped
    // Without a pending copy to put back the record stays free either way.
    EXPECT_EQ(sc->HasTitleCheckpoint(), 0);
  }
}

TEST_F(SaveScreensTest, GameOverLabelsFollowTheCursorWithTheirSounds) {
  g_fake.errors = {5};
  sc->directory.records[kTestTitleNumber].used = 1;
  // Message 24 (stick removed): left onto the first label, then right back
  // to the second, then decide (no retry), and give up at message 18.
  Menus().input.assign(14, 0);
  Menus().input.insert(Menus().input.end(), {0x4, 0, 0x8, 0, 0x20000, 0, 0x10000});
  Script({0});
  int32_t voice = 0;
  Play(kRequestGameOver, [&] {
    stats->BeginGame();
    voice = SingletonUse<CMenuSound>()->nextVoice;
  });
  const auto& frames = Menus().frames;
  // The frame after each press shows the labels it left.
  std::vector<int> lit;
  for (const SpriteFrame& f : frames) {
    const std::vector<Prim> l = Labels(f);
    if (l.size() != 2) continue;
    EXPECT_EQ(l[0].x, 206);
    EXPECT_EQ(l[1].x, 250);
    EXPECT_EQ(l[0].y, 180);
    const int which = l[0].uv[0].v == 160 ? 0 : (l[1].uv[0].v == 170 ? 1 : -1);
    if (lit.empty() || lit.back() != which) lit.push_back(which);
  }
  // Second label lit, first, second; the cancel press did nothing; then
  // message 18 opens on the second label again, and the move to the first.
  EXPECT_EQ(lit, (std::vector<int>{1, 0, 1, 0}));
  EXPECT_EQ(Messages(), (std::vector<int>{24, 18}));
  // Moves 1, 1, 1 and decisions 2, 2 on the rotation.
  EXPECT_EQ(SingletonUse<CMenuSound>()->nextVoice, 3 + (voice - 3 + 5) % 20);
}

TEST_F(SaveScreensTest, GameOverOfAWirelessGameLeavesTheCheckpointAlone) {
  sc->directory.records[kTestTitleNumber].used = 1;
  LeaveResults();
  Play(kRequestGameOver, [&] {
    sd->play_state = CSystemData::kNetRunning;
    stats->BeginGame();
  });
  EXPECT_TRUE(g_fake.kinds.empty());
  EXPECT_EQ(sc->HasTitleCheckpoint(), 1);
  EXPECT_EQ(shelltest::Opened(), (std::vector<int32_t>{kRequestGameOver, kRequestResults}));
}

// ---- Checkpoint error -----------------------------------------------------------------------

TEST_F(SaveScreensTest, CheckpointErrorScreenByTheControllersError) {
  struct Case {
    const char* what;
    int32_t last_error;
    std::vector<int32_t> errors;
    std::vector<int> answers;
    std::vector<int> messages;
    std::vector<int32_t> kinds;
  };
  const int32_t Q = kReqCheckpointSizeQuery, S = kReqCheckpointAutoSave, D = kReqCheckpointSave;
  const Case cases[] = {
      {"no stick, given up", 4, {}, {kAny, 0, 0, kAny}, {20, 17, 34, 35}, {}},
      {"no stick, retried", 4, {}, {kAny, 1}, {20, 17, 31}, {Q, S}},
      {"no data: a query first, then saved through the dialog", 10, {}, {0}, {21}, {Q, D}},
      {"broken data, given up", 9, {}, {1, 0, 0, kAny}, {22, 17, 34, 35}, {Q}},
      // A data file missing from the entry: no query first, the could-not-save
      // question, and on no the save is tried again.
      {"no data file, retried", 13, {}, {1}, {25, 31}, {Q, S}},
      {"save fails for room, the old data deleted, then saved", 6, {0, 6}, {1, 0}, {25, 31, 23, 31},
       {Q, S, kReqDelete, Q, S}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    shelltest::ResetMenus(CSystemData::kSinglePlayer);
    g_fake = FakeSaveLayer{};
    g_fake.errors.assign(c.errors.begin(), c.errors.end());
    sc->error = c.last_error;
    Script(c.answers, 0xC);
    Play(kRequestCheckpointError);
    EXPECT_EQ(Messages(), c.messages);
    EXPECT_EQ(g_fake.kinds, c.kinds);
    EXPECT_EQ(menu->topLevel, -1);
    EXPECT_EQ(sc->error, 0);  // the pending state was taken again on closing
  }
}

TEST_F(SaveScreensTest, CheckpointErrorWithNoDataQueriesBeforeAnyWindow) {
  sc->error = 10;
  Script({0});
  Play(kRequestCheckpointError);
  const auto& frames = Menus().frames;
  ASSERT_GT(frames.size(), 4u);
  // Frame 1 only dims the game picture; frame 2 starts the query and frame 3
  // ends it and starts the strip: no band before frame 4.
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(frames[size_t(i)].layers[1].size(), 1u) << i;
    EXPECT_EQ(frames[size_t(i)].layers[1][0].color, 0xAA000000u) << i;
    EXPECT_FALSE(StripShown(frames[size_t(i)])) << i;
  }
  EXPECT_TRUE(frames[0].layers[2].empty());
  EXPECT_TRUE(frames[1].layers[2].empty());
  EXPECT_TRUE(StripShown(frames[3]));
  EXPECT_EQ(g_fake.kinds.front(), kReqCheckpointSizeQuery);
  // Saving through the dialog dims over the window (layer 4), no message.
  bool dimmed_over = false;
  for (const SpriteFrame& f : frames) {
    if (f.layers[4].size() == 1 && f.layers[4][0].color == 0xAA000000u) {
      dimmed_over = true;
      EXPECT_TRUE(Glyphs(f).empty());
    }
  }
  EXPECT_TRUE(dimmed_over);
}

TEST_F(SaveScreensTest, CheckpointErrorLabelsMoveBackwardsInTheNormalLayout) {
  sc->error = 6;  // message 25, a yes/no question
  Menus().input.assign(14, 0);
  Menus().input.insert(Menus().input.end(), {0x8, 0, 0x4, 0, 0x4, 0});
  // Decide on the first label (message 34 follows), then give up.
  Script({kAny, 0, kAny});
  Play(kRequestCheckpointError);
  std::vector<int> lit;
  for (const SpriteFrame& f : Menus().frames) {
    const std::vector<Prim> l = Labels(f);
    if (l.size() != 2) continue;
    const int which = l[0].uv[0].v == 160 ? 0 : 1;
    if (lit.empty() || lit.back() != which) lit.push_back(which);
  }
  // Right moves to the first label, left back and on (two labels: either
  // direction switches); message 34 opens on the second again.
  EXPECT_EQ(lit, (std::vector<int>{1, 0, 1, 0, 1, 0}));
  EXPECT_EQ(Messages(), (std::vector<int>{25, 34, 35}));
}

// ---- Save data --------------------------------------------------------------------------------

TEST_F(SaveScreensTest, SystemDataSaveWithoutAStickRelaunchesWhenTheFlowEnds) {
  UseRealLayer();
  shelltest::TempDisc disc;
  const std::string exec_out = disc.root() + "/exec.rec";
  pf::loader::SetExecOut(exec_out);
  SetSettingsResetFlag(1);
  // No stick (OK), give up saving? (yes), sure? (yes), not saved (OK).
  Script({kAny, 0, 0, kAny}, 0xC, 40);
  Play(kRequestSystemDataSave, [&] {
    NoStick();
    sd->return_flag = 1;
  }, true);
  pf::loader::SetExecOut("");
  EXPECT_EQ(Messages(), (std::vector<int>{1, 17, 34, 35}));
  EXPECT_EQ(GetSettingsResetFlag(), 0);
  pf::exec::Record rec;
  const std::vector<uint8_t> bytes = shelltest::ReadHostFile(exec_out);
  std::string err;
  ASSERT_TRUE(!bytes.empty() && pf::exec::Decode(bytes.data(), bytes.size(), rec, err)) << err;
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(rec.args.data())), "Return");
}

TEST_F(SaveScreensTest, SystemDataSaveInTheRotatedLayout) {
  UseRealLayer();
  SetScreenOrientation(2);
  // No stick (OK), give up saving? (yes, up onto the first label), sure?
  // (yes), not saved (OK).
  Script({kAny, 0, 0, kAny}, 0x3, 40);
  Play(kRequestSystemDataSave, NoStick, true);
  SetScreenOrientation(0);
  bool saw_labels = false;
  for (const SpriteFrame& f : Menus().frames) {
    const std::vector<Prim> l = Labels(f);
    if (l.size() != 2) continue;
    saw_labels = true;
    EXPECT_EQ(l[0].x, 180);
    EXPECT_EQ(l[0].y, 102);
    EXPECT_EQ(l[1].y, 146);
    EXPECT_EQ(l[0].w, 10);
    EXPECT_EQ(l[0].h, 30);
    EXPECT_EQ(l[0].flips & kFlipTurn, kFlipTurn);
  }
  EXPECT_TRUE(saw_labels);
  // The texts of the rotated file ('V' glyphs, turned).
  for (const SpriteFrame& f : Menus().frames) {
    for (const Prim& g : Glyphs(f)) {
      EXPECT_EQ(g.uv[0].u, 16 * (('V' - 31) & 15));
      EXPECT_EQ(g.flips & kFlipTurn, kFlipTurn);
    }
  }
  EXPECT_EQ(menu->topLevel, -1);
}

TEST_F(SaveScreensTest, SavedataRequestWithoutAStickClosesWithItsError) {
  UseRealLayer();
  Play(14, NoStick, true);
  EXPECT_EQ(shelltest::Opened(), std::vector<int32_t>{14});
  EXPECT_EQ(SavedataGetError(), kSdErrNoStick);
  EXPECT_EQ(menu->topLevel, -1);
  for (const SpriteFrame& f : Menus().frames) EXPECT_TRUE(Labels(f).empty());
}

}  // namespace
