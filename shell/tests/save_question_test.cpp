// The save question (requests 18-24) in the modal loop, answered with
// player 0's buttons and seen through the recording sprite manager.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "shell/menus/ingame_menu.h"
#include "shell/menus/menu_parts.h"
#include "shell/menus/menu_sound.h"
#include "shell/menus/menu_system.h"
#include "shell/netplay/save_question_screen.h"
#include "shell/system/system_data.h"
#include "shell/tests/draw_support.h"
#include "shell/tests/menu_support.h"
#include "shell/tests/support.h"
#include "shell/text/message.h"
#include "shell/title/title_settings.h"
#include "tools/mestool/meswrite.h"

namespace {

using shelltest::Menus;
using shelltest::Prim;
using shelltest::RunInKernel;
using shelltest::SpriteFrame;

constexpr uint32_t kUp = 0x1, kDown = 0x2, kLeft = 0x4, kRight = 0x8, kDecide = 0x10000, kCancel = 0x20000;
constexpr int kLeadIn = 12;  // frames before the choices take input

std::vector<int32_t> g_sounds;

// MENU.MES: message k reads "Mk"; 37 and 38 (the reset question, normal and
// rotated) are long enough to fill any window.
std::vector<uint8_t> MenuMessages() {
  std::string question;
  for (int w = 0; w < 40; ++w) question += "WORDS ";
  question += "END";
  const std::string text = shelltest::NumberedMessages(120, {{37, question}, {38, question}});
  std::vector<meswrite::Codes> m;
  std::string err;
  EXPECT_TRUE(meswrite::Parse(text, m, err)) << err;
  return meswrite::Encode(m);
}

class SaveQuestionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateTitleSettings();
    ResetTitleSettings();
    Reset(0);
    SetMenuSoundObserver([](int32_t id, int32_t) { g_sounds.push_back(id); });
  }
  // A single-player game in the orientation, with the rotated flag an
  // earlier modal loop of it left (the screens that post questions run in
  // one), the menu messages loaded and nothing asked yet.
  void Reset(int32_t orientation) {
    shelltest::ResetMenus(CSystemData::kSinglePlayer);
    ASSERT_TRUE(shelltest::WithPack({{"MESSAGE/USA/MENU.MES", MenuMessages()}},
                                    [&] { mes->FixLoad(kMenuMessages, "MENU.MES"); }));
    sd->SetScreenMode(orientation);
    ms->images.rotated = orientation == 2 ? 1 : 0;
    g_sounds.clear();
    input_frame = -1;
  }
  void TearDown() override {
    SetMenuSoundObserver(nullptr);
    mes->Unload(kMenuMessages);
    ResetTitleSettings();
    shelltest::ResetMenus(CSystemData::kNoGame);
  }

  // Posts the requests, presses the buttons once the choices take input
  // (each followed by a frame of nothing) and runs the modal loop; the
  // question's window and message are taken while it waits for input.
  void Ask(const std::vector<int32_t>& ids, const std::vector<uint32_t>& presses) {
    Menus().input.assign(kLeadIn, 0);
    for (uint32_t b : presses) Menus().input.insert(Menus().input.end(), {b, 0});
    Menus().observe = [&] {
      auto* q = static_cast<CSaveMessageScreen*>(menu->screens[CInGameMenu::kSaveMessage]);
      if (q == nullptr || q->step != 3 || input_frame >= 0) return;
      input_frame = int(Menus().frames.size()) - 1;
      shown = q->messageNumber;
      q->window->GetRect(rect[0], rect[1], rect[2], rect[3]);
    };
    ASSERT_EQ(RunInKernel([&] {
                shelltest::InstallMenuFrames();
                for (int32_t id : ids) PostScreenRequest(id);
                RunInGameMenu();
              }),
              0);
    EXPECT_EQ(menu->topLevel, -1);
  }

  SingletonUse<CInGameMenu> menu;
  SingletonUse<CSystemData> sd;
  SingletonUse<CMenuSystem> ms;
  SingletonUse<CMessageManager> mes;
  int input_frame = -1;
  int32_t shown = -1;
  int32_t rect[4] = {};
};

TEST_F(SaveQuestionTest, MessagesByRequestOrientationAndWord8) {
  struct Case {
    int32_t id, normal, rotated;
  };
  const Case cases[] = {{18, 37, 38}, {19, 43, 44}, {20, 45, 45}, {21, 46, 46},
                        {22, 40, 41}, {23, 42, 42}, {24, 11, 12}};
  for (const Case& c : cases) {
    EXPECT_EQ(SaveQuestionMessage(c.id, 0, 0), c.normal) << c.id;
    EXPECT_EQ(SaveQuestionMessage(c.id, 1, 0), c.rotated) << c.id;
  }
  EXPECT_EQ(SaveQuestionMessage(18, 0, 1), 39);
  EXPECT_EQ(SaveQuestionMessage(18, 1, 1), 39);
  EXPECT_EQ(SaveQuestionMessage(19, 0, 1), 43);  // word 8 speaks for request 18 alone
  EXPECT_EQ(SaveQuestionMessage(17, 0, 0), -1);
}

// The shell's own texts (shell/data/MENU.txt, line n + 1 holding message n)
// give every question a message in both layouts: a blank one would open a
// window with nothing but YES and NO.
TEST(SaveQuestionTexts, EveryQuestionHasItsTextInTheShellsMessages) {
  std::ifstream file(SHELL_DATA_DIR "/MENU.txt");
  ASSERT_TRUE(file.good());
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  for (int32_t id = kRequestSaveMessageFirst; id <= kRequestSaveMessageLast; ++id) {
    for (int32_t rotated : {0, 1}) {
      for (int32_t word8 : {0, 1}) {
        const int32_t n = SaveQuestionMessage(id, rotated, word8);
        ASSERT_GE(n, 0) << id;
        ASSERT_LT(size_t(n), lines.size()) << id;
        EXPECT_FALSE(lines[size_t(n)].empty()) << "request " << id << " message " << n;
      }
    }
  }
}

// Decide without moving takes the preselected second choice (answer 0);
// the layout's left and right toggle (up, down and cancel do nothing), and
// a toggle plays sound 1, decide sound 2.
TEST_F(SaveQuestionTest, DecideAnswersAndTheLayoutsKeysToggle) {
  struct Case {
    const char* what;
    int32_t orientation;
    std::vector<uint32_t> presses;
    int32_t answer, message;
    std::vector<int32_t> sounds;
  };
  const Case cases[] = {
      {"decide at once", 0, {kDecide}, 0, 37, {2}},
      {"right, decide", 0, {kRight, kDecide}, 1, 37, {1, 2}},
      {"left twice, decide", 0, {kLeft, kLeft, kDecide}, 0, 37, {1, 1, 2}},
      {"up, down and cancel leave it", 0, {kUp, kDown, kCancel, kDecide}, 0, 37, {2}},
      {"rotated: 1 toggles", 2, {kUp, kDecide}, 1, 38, {1, 2}},
      {"rotated: 2 toggles, left and right do not", 2, {kLeft, kRight, kDown, kDecide}, 1, 38, {1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset(c.orientation);
    Ask({18}, c.presses);
    EXPECT_EQ(menu->answer, c.answer);
    EXPECT_EQ(shown, c.message);
    EXPECT_EQ(g_sounds, c.sounds);
    EXPECT_EQ(shelltest::Opened(), std::vector<int32_t>{18});
  }
}

// The screen reads word 8 of the system data for request 18.
TEST_F(SaveQuestionTest, Word8OfTheSystemDataAsksMessage39) {
  SetSystemDataWord(8, 1);
  Ask({18}, {kDecide});
  SetSystemDataWord(8, 0);
  EXPECT_EQ(shown, 39);
}

// A second question posted while one is open only takes its queue slot.
TEST_F(SaveQuestionTest, ASecondQuestionWhileOneIsOpenIsDropped) {
  Ask({19, 22}, {kRight, kDecide});
  EXPECT_EQ(shelltest::Opened(), std::vector<int32_t>{19});
  EXPECT_EQ(menu->requestQueue[0], -1);
  EXPECT_EQ(menu->answer, 1);
  EXPECT_EQ(shown, 43);
}

// The window fits the measured message between 168 x 80 and the screen's
// width, centred by orientation; a long message wraps inside it. Drawn: the
// dim overlay, the message in black on layer 3, the two choice texts in
// black on layer 2.
TEST_F(SaveQuestionTest, TheWindowFitsTheMessageAndALongOneWrapsInside) {
  Ask({21}, {kDecide});
  int tw = 0, th = 0;
  mes->SetScaleLevel(1);
  mes->Measure(kMenuMessages, 46, &tw, &th, -1);
  ASSERT_GT(tw, 0);
  ASSERT_LT(tw + 32, 168);
  EXPECT_EQ(std::vector<int32_t>(rect, rect + 4), (std::vector<int32_t>{240 - 84, 116 - 40, 168, 80}));

  struct Case {
    int32_t orientation, cx, cy, width;
  };
  for (const Case& c : {Case{0, 240, 116, 480}, Case{2, 136, 164, 272}}) {
    SCOPED_TRACE(c.orientation);
    Reset(c.orientation);
    Ask({18}, {kDecide});
    mes->Measure(kMenuMessages, shown, &tw, &th, -1);
    ASSERT_GT(tw + 32, c.width);
    EXPECT_EQ(rect[0], c.cx - c.width / 2);
    EXPECT_EQ(rect[2], c.width);
    EXPECT_EQ(rect[1], c.cy - std::max(th + 60, 80) / 2);
    ASSERT_GE(input_frame, 0);
    const SpriteFrame& f = Menus().frames[size_t(input_frame)];
    const Prim& dim = f.layers[1][0];
    EXPECT_EQ(std::vector<int32_t>({dim.x, dim.y, dim.w, dim.h}), (std::vector<int32_t>{0, 0, 480, 272}));
    EXPECT_EQ(dim.color, 0xAA000000u);
    // "M116" and "M117" (the guide bar's label shares the layer).
    const auto black = [](const Prim& p) { return p.color == 0xFF000000u; };
    EXPECT_GE(std::count_if(f.layers[2].begin(), f.layers[2].end(), black), 8);
    // The message's glyphs: black, inside the window's margins, on several
    // lines (turned a quarter in the rotated layout, so lines run along x).
    const std::vector<Prim>& text = f.layers[3];
    ASSERT_GT(text.size(), 200u);
    std::set<int32_t> lines;
    for (const Prim& p : text) {
      EXPECT_EQ(p.color, 0xFF000000u);
      if (c.orientation == 0) {
        EXPECT_GE(p.x, 16);
        EXPECT_LE(p.x + p.w, 480 - 16);
        lines.insert(p.y);
      } else {
        EXPECT_GE(p.y, 16);
        EXPECT_LE(p.y + p.h, 272 - 16);
        lines.insert(p.x);
      }
    }
    EXPECT_GT(lines.size(), 3u);
  }
}

}  // namespace
