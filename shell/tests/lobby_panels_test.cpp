// The lobby's option panel, message box and in-game net windows, stepped
// frame by frame with player 0's pad set by the test.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "console/display.h"
#include "console/kernel.h"
#include "shell/graphics/window.h"
#include "shell/tests/draw_support.h"
#include "shell/input/pad.h"
#include "shell/menus/option_category.h"
#include "shell/netplay/lobby_option_panel.h"
#include "shell/netplay/net_console.h"
#include "shell/netplay/net_windows.h"
#include "shell/netplay/wireless.h"
#include "shell/system/system_data.h"
#include "shell/tests/net_support.h"
#include "shell/tests/support.h"
#include "shell/title/title_numbers.h"
#include "shell/title/title_settings.h"

namespace {

constexpr uint32_t kUp = 1, kDown = 2, kLeft = 4, kRight = 8, kConfirm = 0x10000, kCancel = 0x20000;

// The orientation and size live in the title's settings block.
class LobbyPanels : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateTitleSettings();
    ResetTitleSettings();
    shelltest::ResetDrawing();
  }
  void TearDown() override {
    SetScreenOrientation(0);
    SetScreenSizeMode(0);
  }
};

void Press(uint32_t bits) {
  CPlayerInput& in = PlayerInput(0);
  in = CPlayerInput{};
  in.current = in.pressed = bits;
}

// Six kinds: difficulty (8 choices), player (5), extend (3, two lines),
// time limit (2), sound remix (2) and stage select (2), at values 0-5.
class TestOptions : public OptionCategory {
 public:
  static constexpr int32_t kNormal[kValues] = {3, 2, 0, 1, 0, 0, 0};
  static constexpr int32_t kHard[kValues] = {6, 1, 2, 1, 0, 0, 0};
  void Load() override {}
  void Store(bool) override {}
  void GetPreset(int32_t preset) override {
    if (preset == kLevelNormal) std::memcpy(values, kNormal, sizeof values);
    if (preset == kLevelHard) std::memcpy(values, kHard, sizeof values);
  }
  int32_t* GetKindMask() override { return &mask; }
  void GetDifficulty(int32_t& value, int32_t& choices) override { value = values[0], choices = 8; }
  void GetExtend(const char* const*& lines, int32_t& count) override {
    static const char* const kLines[2] = {"1ST 100", "2ND 300"};
    lines = kLines;
    count = 2;
  }
  void GetKindInfo(int32_t kind, int32_t& index, int32_t& choices) override {
    static constexpr int32_t kChoices[6] = {8, 5, 3, 2, 2, 2};
    for (int32_t i = 0, bit = 1; i < 6; ++i, bit <<= 1) {
      if (bit == 4) bit <<= 1;  // no player level
      if (bit == kind) index = i, choices = kChoices[i];
    }
  }
  int32_t mask = kOptionDifficulty | kOptionPlayer | kOptionExtend | kOptionTimeLimit | kOptionSoundRemix |
                 kOptionStageSelect;
};

// The fighting titles' kinds: DIFFICULTY, TIME LIMIT and SOUND REMIX.
constexpr int32_t kFighterKinds = kOptionDifficulty | kOptionTimeLimit | kOptionSoundRemix;

// Counts the changes its level refused.
class RefusingPanel : public CLobbyOptionPanel {
 public:
  void Refuse() override { ++refusals; }
  int32_t refusals = 0;
};

// A built panel whose window has opened, on a console with orientation o,
// in a build's form for a title number (ALDER's by default).
struct OpenPanel {
  explicit OpenPanel(int32_t orientation, LobbyForm form = LobbyForm::kFixedScreen, int32_t title = kTitleAlder,
                     int32_t kinds = -1) {
    NetSystemData().SetScreenMode(orientation);
    NetSystemData().SetScreenSubMode(0);
    options = new TestOptions();
    if (kinds >= 0) options->mask = kinds;
    panel.Build(form, title, options);
    panel.SetEditable(1);
    panel.Open();
    for (int i = 0; i < 12; ++i) Step(0);
  }
  void Step(uint32_t bits) {
    Press(bits);
    panel.Update();
    Press(0);
  }
  RefusingPanel panel;
  TestOptions* options;
};

TEST_F(LobbyPanels, CustomToNormalAndBackKeepsTheCustomValuesAndSoundRemixKeepsItsOwn) {
  EXPECT_EQ(shelltest::RunInKernel([] {
              OpenPanel p(3);
              ASSERT_TRUE(p.panel.IsOpened());
              EXPECT_EQ(p.options->level, kLevelNormal);
              p.options->values[4] = 1;  // sound remix on
              p.Step(kLeft);             // Normal -> Custom
              ASSERT_EQ(p.options->level, kLevelCustom);
              p.Step(kDown);  // difficulty
              ASSERT_EQ(p.panel.cursor, 1);
              p.Step(kRight);
              p.Step(kRight);
              const int32_t custom = p.options->values[0];
              p.Step(kUp);
              p.Step(kRight);  // Custom -> Normal: the preset
              EXPECT_EQ(p.options->level, kLevelNormal);
              EXPECT_EQ(p.options->values[0], TestOptions::kNormal[0]);
              EXPECT_EQ(p.options->values[4], 1);
              p.Step(kLeft);  // back to Custom
              EXPECT_EQ(p.options->level, kLevelCustom);
              EXPECT_EQ(p.options->values[0], custom);
              EXPECT_EQ(p.options->values[4], 1);
            }),
            0);
}

TEST_F(LobbyPanels, TheLevelsPresetRowsAreSteppedOver) {
  EXPECT_EQ(shelltest::RunInKernel([] {
              OpenPanel p(3);
              // Rows: level, difficulty, player, extend, time limit, stage
              // select, size (no cheat row, no orientation row).
              ASSERT_EQ(p.panel.count, 7);
              p.Step(kDown);
              EXPECT_EQ(p.panel.cursor, 5);  // stage select
              p.Step(kUp);
              EXPECT_EQ(p.panel.cursor, 0);
              // Resting on a fixed row with an answer pending (the cursor
              // cannot move): the step ends.
              p.panel.cursor = 2;
              p.panel.result = 2;
              p.Step(0);
              EXPECT_EQ(p.panel.cursor, 2);
            }),
            0);
}

TEST_F(LobbyPanels, TheSizeRowSkipsTheWideSizeOnTheUprightScreens) {
  struct Case {
    int32_t orientation;
    std::vector<int32_t> sizes;
  };
  for (const Case& c : {Case{0, {1, 0, 1, 0}}, Case{1, {1, 0, 1, 0}}, Case{2, {1, 2, 0, 1}}, Case{3, {1, 2, 0, 1}}}) {
    EXPECT_EQ(shelltest::RunInKernel([&] {
                OpenPanel p(c.orientation);
                p.Step(kUp);  // round to the size row
                ASSERT_EQ(p.panel.cursor, p.panel.SizeRow());
                std::vector<int32_t> sizes;
                for (int i = 0; i < 4; ++i) {
                  p.Step(kRight);
                  sizes.push_back(p.panel.size);
                }
                EXPECT_EQ(sizes, c.sizes) << "orientation " << c.orientation;
              }),
              0);
  }
}

TEST_F(LobbyPanels, AReadOnlyPanelTakesNoInput) {
  EXPECT_EQ(shelltest::RunInKernel([] {
              OpenPanel p(3);
              p.panel.SetEditable(0);
              EXPECT_EQ(p.panel.GetGuideKind(), 0);
              p.Step(kLeft);
              p.Step(kDown);
              EXPECT_EQ(p.options->level, kLevelNormal);
              EXPECT_EQ(p.panel.cursor, 0);
            }),
            0);
}

// The forms of the builds, with the fighting titles' kinds and ALDER's form
// for contrast: the rows, where the cursor starts and how it walks (the
// fighting titles' DIFFICULTY is no row, DAMSON's TIME LIMIT neither, and
// their level stays Custom, so the cursor never rests on it), and what
// right changes on the first row.
TEST_F(LobbyPanels, EachBuildsFormHasItsRowsAndInput) {
  struct Case {
    LobbyForm form;
    int32_t title;
    int32_t count, cursor, level;
    // After right on the first row: level, TIME LIMIT, size.
    int32_t level_after, time_limit_after, size_after;
    std::vector<int32_t> walk;  // the cursor after down, down, up
  };
  const Case cases[] = {
      // Level, DIFFICULTY, TIME LIMIT, size; the Normal level fixes the
      // two option rows.
      {LobbyForm::kFixedScreen, kTitleAlder, 4, 0, kLevelNormal, kLevelHard, 1, 0, {3, 0, 3}},
      // Level and size.
      {LobbyForm::kDamson, kTitleDamson, 2, 1, kLevelCustom, kLevelCustom, 0, 1, {1, 1, 1}},
      {LobbyForm::kDamson, kTitleDamsonNormal, 2, 1, kLevelCustom, kLevelCustom, 0, 1, {1, 1, 1}},
      // Level, TIME LIMIT and size.
      {LobbyForm::kAspen, kTitleDamsonAspen, 3, 1, kLevelCustom, kLevelCustom, 1, 0, {2, 1, 2}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(shelltest::RunInKernel([&] {
                OpenPanel p(3, c.form, c.title, kFighterKinds);
                const std::string title = "title " + std::to_string(c.title);
                EXPECT_EQ(p.panel.count, c.count) << title;
                EXPECT_EQ(p.panel.cursor, c.cursor) << title;
                EXPECT_EQ(p.options->level, c.level) << title;
                p.Step(kRight);
                EXPECT_EQ(p.options->level, c.level_after) << title;
                EXPECT_EQ(p.options->values[3], c.time_limit_after) << title;
                EXPECT_EQ(p.panel.size, c.size_after) << title;
                std::vector<int32_t> walk;
                for (uint32_t b : {kDown, kDown, kUp}) {
                  p.Step(b);
                  walk.push_back(p.panel.cursor);
                }
                EXPECT_EQ(walk, c.walk) << title;
                p.Step(kConfirm);
                EXPECT_EQ(p.panel.result, c.walk.back()) << title;
              }),
              0);
  }
}

// The turnable screens' form (HAZEL): the orientation row sits
// above the size row and turning to an upright screen drops the wide size.
TEST_F(LobbyPanels, TheTurnableFormTurnsTheScreenAboveTheSizeRow) {
  EXPECT_EQ(shelltest::RunInKernel([] {
              OpenPanel p(2, LobbyForm::kTurnable, kTitleHazel);
              p.panel.size = 2;
              // Level, five option rows, orientation, size.
              ASSERT_EQ(p.panel.count, 8);
              struct Step {
                uint32_t button;
                int32_t cursor, orientation, size;
              };
              const Step steps[] = {{kUp, 7, 2, 2},   {kUp, 6, 2, 2},   {kRight, 6, 0, 0}, {kLeft, 6, 2, 0},
                                    {kLeft, 6, 1, 0}, {kDown, 7, 1, 0}, {kRight, 7, 1, 1}, {kRight, 7, 1, 0}};
              for (const Step& st : steps) {
                p.Step(st.button);
                EXPECT_EQ(p.panel.cursor, st.cursor);
                EXPECT_EQ(p.panel.orientation, st.orientation);
                EXPECT_EQ(p.panel.size, st.size);
              }
            }),
            0);
}

// Turned to orientation 1 from the wide size of orientation 2, the panel
// leaves the size 0; orientation 2 keeps it.
TEST_F(LobbyPanels, TheTurnableFormTurningToOrientationOneLeavesTheSizeZero) {
  EXPECT_EQ(shelltest::RunInKernel([] {
              for (const auto& [press, orientation, size] : {std::tuple{kLeft, 1, 0}, std::tuple{kRight, 0, 0}}) {
                OpenPanel p(2, LobbyForm::kTurnable, kTitleHazel);
                p.panel.size = 2;
                p.Step(kUp);
                p.Step(kUp);
                ASSERT_EQ(p.panel.cursor, p.panel.count - 2);
                p.Step(press);
                EXPECT_EQ(p.panel.orientation, orientation);
                EXPECT_EQ(p.panel.size, size);
              }
            }),
            0);
}

// The value boxes a drawn panel shows, as (y, lit) from the top down, the
// colour of DIFFICULTY's pips and of TIME LIMIT's texts (y 70).
struct DrawnRows {
  std::vector<std::pair<int32_t, bool>> boxes;
  uint32_t pips = 0;
  std::vector<uint32_t> time_limit;
  uint32_t level = 0;  // the level's name (y 40)
};

DrawnRows DrawPanel(CLobbyOptionPanel& panel) {
  shelltest::RecordSpriteFrame();
  panel.Draw();
  const shelltest::SpriteFrame f = shelltest::RecordSpriteFrame();
  DrawnRows d;
  for (const shelltest::Prim& q : f.layers[2]) {
    const int u = int(q.uv[0].u), v = int(q.uv[0].v);
    if (q.texture == kWindowFrameTexture && v == 104 && (u == 164 || u == 200)) {
      d.boxes.emplace_back(q.y - panel.top, u == 200);
    }
  }
  for (const shelltest::Prim& q : f.layers[5]) {
    if (q.texture == kWindowLettersTexture && int(q.uv[0].v) == 150) d.pips = q.color;
    if (q.texture == 0 && q.y - panel.top == 70 && (d.time_limit.empty() || d.time_limit.back() != q.color)) {
      d.time_limit.push_back(q.color);
    }
    if (q.texture == 0 && q.y - panel.top == 40) d.level = q.color;
  }
  return d;
}

// GAME LEVEL at 40, DIFFICULTY 55, TIME LIMIT 70, then the cheat,
// orientation and size rows at 93, 120 and 135. The fighting titles'
// DIFFICULTY row is grey and its box (Custom) never lit; DAMSON's TIME
// LIMIT box is never lit either and its value is grey; DAMSON and ASPEN
// never light the GAME LEVEL box and grey the level's name.
TEST_F(LobbyPanels, EachBuildsFormLightsItsOwnBoxes) {
  constexpr uint32_t kBlack = 0xFF000000u, kGrey = 0xFF999999u;
  using Boxes = std::vector<std::pair<int32_t, bool>>;
  using Colours = std::vector<uint32_t>;
  struct Case {
    LobbyForm form;
    int32_t title, level, cursor;
    Boxes boxes;
    uint32_t pips;
    Colours time_limit;  // caption, then value when it differs
    uint32_t level_name;
  };
  const Case cases[] = {
      {LobbyForm::kFixedScreen, kTitleAlder, kLevelNormal, 0, {{40, true}, {70, false}, {93, false}, {120, false}, {135, false}},
       kBlack, {kBlack}, kBlack},
      {LobbyForm::kFixedScreen, kTitleAlder, kLevelCustom, 1,
       {{40, false}, {55, true}, {70, false}, {93, false}, {120, false}, {135, false}}, kBlack, {kBlack}, kBlack},
      {LobbyForm::kDamson, kTitleDamson, kLevelCustom, 1,
       {{40, false}, {55, false}, {70, false}, {93, false}, {120, false}, {135, true}}, kGrey, {kBlack, kGrey}, kGrey},
      {LobbyForm::kDamson, kTitleDamsonNormal, kLevelCustom, 0,
       {{40, false}, {55, false}, {70, false}, {93, false}, {120, false}, {135, false}}, kGrey, {kBlack, kGrey}, kGrey},
      {LobbyForm::kAspen, kTitleDamsonAspen, kLevelCustom, 1,
       {{40, false}, {55, false}, {70, true}, {93, false}, {120, false}, {135, false}}, kGrey, {kBlack}, kGrey},
      {LobbyForm::kAspen, kTitleDamsonAspen, kLevelCustom, 0,
       {{40, false}, {55, false}, {70, false}, {93, false}, {120, false}, {135, false}}, kGrey, {kBlack}, kGrey},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(shelltest::RunInKernel([&] {
                OpenPanel p(3, c.form, c.title, kFighterKinds);
                p.options->level = c.level;
                p.panel.cursor = c.cursor;
                const DrawnRows d = DrawPanel(p.panel);
                const std::string title = "title " + std::to_string(c.title) + " cursor " + std::to_string(c.cursor);
                EXPECT_EQ(d.boxes, c.boxes) << title;
                EXPECT_EQ(d.pips, c.pips) << title;
                EXPECT_EQ(d.time_limit, c.time_limit) << title;
                EXPECT_EQ(d.level, c.level_name) << title;
              }),
              0);
  }
}

// DAMSON's panel on its upright screen: it opens on Custom with the cursor
// on the first option row (TIME LIMIT; DIFFICULTY is no row of its
// versions) and up from there passes the level row to the last row, whose
// box is the one lit. On a Normal or Hard panel TIME LIMIT still switches;
// where DIFFICULTY is a row (another title number in DAMSON's form) a
// change of it is refused: nothing moves or changes.
TEST_F(LobbyPanels, DamsonsPanelStaysCustomAndRefusesWhatTheLevelFixes) {
  EXPECT_EQ(shelltest::RunInKernel([] {
              constexpr uint32_t kGrey = 0xFF999999u;
              OpenPanel p(0, LobbyForm::kDamson, kTitleDamson, kFighterKinds);
              EXPECT_EQ(p.options->level, kLevelCustom);
              EXPECT_EQ(p.panel.cursor, 1);
              ASSERT_EQ(p.panel.count, 3);  // level, TIME LIMIT, size
              EXPECT_EQ(DrawPanel(p.panel).level, kGrey);
              p.Step(kUp);
              EXPECT_EQ(p.panel.cursor, 2);
              const DrawnRows d = DrawPanel(p.panel);
              ASSERT_FALSE(d.boxes.empty());
              EXPECT_EQ(d.boxes.back(), std::make_pair(135, true));
              p.Step(kDown);
              EXPECT_EQ(p.panel.cursor, 1);
            }),
            0);
  struct Case {
    int32_t title, level;
  };
  for (const Case& c : {Case{kTitleDamson, kLevelNormal}, Case{kTitleDamson, kLevelHard},
                        Case{kTitleAlder, kLevelNormal}, Case{kTitleAlder, kLevelHard}}) {
    EXPECT_EQ(shelltest::RunInKernel([&] {
                OpenPanel p(0, LobbyForm::kDamson, c.title, kFighterKinds);
                const std::string what = "title " + std::to_string(c.title) + " level " + std::to_string(c.level);
                p.options->level = c.level;
                p.options->values[0] = 3;
                // DIFFICULTY, where it is a row, comes before TIME LIMIT.
                const bool difficulty_row = c.title != kTitleDamson;
                if (difficulty_row) {
                  p.Step(kRight);
                  EXPECT_EQ(p.panel.refusals, 1) << what;
                  EXPECT_EQ(p.options->values[0], 3) << what;
                  EXPECT_EQ(p.panel.cursor, 1) << what;
                  p.Step(kDown);
                }
                ASSERT_EQ(p.panel.cursor, difficulty_row ? 2 : 1) << what;
                for (const int32_t expected : {1, 0}) {
                  p.Step(kRight);
                  EXPECT_EQ(p.options->values[3], expected) << what;
                }
                EXPECT_EQ(p.panel.refusals, difficulty_row ? 1 : 0) << what;
                EXPECT_EQ(p.options->level, c.level) << what;
              }),
              0);
  }
}

// ---- Message box and notice -----------------------------------------------------------

TEST_F(LobbyPanels, TheRotatedErrorBoxShowsItsOwnMessages) {
  struct Case {
    int32_t orientation, message, shown, guide, x, previous, next;
  };
  const Case cases[] = {
      {0, 92, 92, 16, 240, 1, 2},  {0, 101, 101, 16, 240, 1, 2}, {0, 112, 112, 0, 240, 1, 2},
      {2, 92, 93, 0, 136, 8, 4},   {2, 101, 102, 16, 136, 8, 4}, {2, 112, 112, 0, 136, 8, 4},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(shelltest::RunInKernel([&] {
                NetSystemData().SetScreenMode(c.orientation);
                CLobbyMessageBox box;
                box.Reset(0xFFFFFFFFu);
                box.SetMessage(c.message, 90);
                EXPECT_EQ(box.message, c.shown) << c.message;
                EXPECT_EQ(box.GetGuideKind(), c.guide) << c.message;
                EXPECT_EQ(box.x, c.x);
                EXPECT_EQ(box.previous, c.previous);
                EXPECT_EQ(box.next, c.next);
                if (c.orientation == 2) {
                  EXPECT_EQ(box.y, 214);
                }
                // Cancel is an answer the glue discards; the box stays.
                for (int i = 0; i < 6; ++i) box.Update();
                Press(kCancel);
                box.Update();
                EXPECT_EQ(box.result, -2);
                Press(0);
              }),
              0);
  }
}

TEST_F(LobbyPanels, TheNoticeIgnoresCancelAndClosesOnAChoice) {
  EXPECT_EQ(shelltest::RunInKernel([] {
              NetSystemData().SetScreenMode(2);
              CNetNoticeWindow w;
              w.Build(0xFF000000u);
              EXPECT_EQ(w.previous, 8u);
              EXPECT_EQ(w.next, 4u);
              EXPECT_EQ(w.choice_y[0], 214);
              EXPECT_EQ(w.choice_y[1], 246);
              for (int i = 0; i < 6; ++i) w.Update();
              Press(kCancel);
              w.Update();
              Press(0);
              w.Update();
              EXPECT_EQ(w.result, w.count);
              EXPECT_TRUE(w.IsOpen());
              Press(kConfirm);
              w.Update();
              Press(0);
              w.Update();
              EXPECT_EQ(w.result, 0);
              EXPECT_FALSE(w.IsOpen());
              NetSystemData().SetScreenMode(0);
            }),
            0);
}

// Two consoles in a game: the client's join window follows the host's
// words, not its own pad, and both time out with 4 on the same frame once
// the window has been open for 900 frames.
TEST_F(LobbyPanels, TheJoinWindowFollowsTheHostAndTimesOut) {
  const auto body = [](int32_t own) {
    ASSERT_TRUE(nettest::StartGame(own, 1));
    auto* w = new CNetJoinWindow();
    w->Build(0xFF000000u);
    int frames = 0;
    nettest::Me().on_render = [&, w] {
      ++frames;
      // The host moves down once; the client's pad holds up throughout.
      Press(own == 0 ? (frames == 40 ? kDown : 0) : kUp);
      w->Update();
      Press(0);
      if (frames == 100) nettest::Me().notes.push_back(w->cursor);
      if (w->result == CNetJoinWindow::kTimeout && nettest::Me().notes.size() == 1) {
        nettest::Me().notes.push_back(frames);
      }
    };
    nettest::PlayFrames(1000);
    nettest::Me().on_render = nullptr;
    nettest::Meet(2);
    StopNetProtocol();
    delete w;
  };
  EXPECT_EQ(nettest::RunConsoles({[&] { body(0); }, [&] { body(1); }}), 0);
  const auto& host = nettest::ConsoleOf(0).notes;
  const auto& client = nettest::ConsoleOf(1).notes;
  ASSERT_EQ(host.size(), 2u);
  ASSERT_EQ(client.size(), 2u);
  EXPECT_EQ(host[0], 1);
  EXPECT_EQ(client[0], 1);
  EXPECT_GT(host[1], 900);
  EXPECT_EQ(host[1], client[1]);
}

}  // namespace
