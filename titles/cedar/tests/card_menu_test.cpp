// The console version's option menu and card screens, which nothing in the
// module reaches: the card file's header and data block as functions, and
// the menu driven frame by frame with the pad (every row, the key
// configuration of both pads, START, the question and the card steps over
// the fixed answers and over a card of the test's own), and its task body
// run by the scheduler to the end of the pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/byte_order.h"
#include "portlayer/pad.h"
#include "shell/graphics/loading_screen.h"
#include "shell/input/pad_step.h"
#include "shell/save/save_buffers.h"
#include "shell/system/startup.h"
#include "shell/tests/support.h"
#include "shell/title/title_settings.h"
#include "titles/cedar/screens/card_file.h"
#include "titles/cedar/screens/card_menu.h"
#include "titles/cedar/console/console_stubs.h"
#include "titles/cedar/console/controller.h"
#include "titles/cedar/machine/frame.h"
#include "titles/cedar/machine/machine.h"
#include "titles/cedar/adapters/ranking_record.h"
#include "titles/cedar/adapters/settings.h"
#include "titles/cedar/console/stream_audio.h"
#include "titles/cedar/machine/tasks.h"
#include "titles/cedar/tests/cedar_support.h"
#include "tools/cedar_data/cedar_data.h"

namespace {

constexpr uint32_t kUp = kCardPadUp, kDown = kCardPadDown, kLeft = kCardPadLeft, kRight = kCardPadRight;
constexpr uint32_t kCross = kCardPadCross, kCircle = kCardPadCircle, kSquare = kCardPadSquare;
constexpr uint32_t kTriangle = kCardPadTriangle, kStart = kCardPadStart;
constexpr int kFadeFrames = 32;

// Pad words frame by frame: each press is one frame held, one released.
struct Pad {
  std::vector<uint32_t> words;
  Pad& Press(uint32_t bits, int times = 1) {
    for (int i = 0; i < times; ++i) words.insert(words.end(), {bits, 0});
    return *this;
  }
  Pad& Idle(int frames) {
    words.insert(words.end(), size_t(frames), 0);
    return *this;
  }
  // Down to the row `row` from the top of the screen.
  Pad& To(int row) {
    int at = 0;
    while (kCedarMenuOrder[at] != row) ++at;
    return Press(kDown, at);
  }
};

struct PadMemory {
  PadBuffer buffers[2];
  uint8_t actuators[2][32];
};

class CedarCardMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    cedartest::ResetMachine();
    std::memset(TitleArea(), 0, kTitleAreaBytes);
    CreateTitleSettings();
    cedar_options = kCedarOptionDefaults;
    std::memcpy(cedar_options.ranking, kCedarDefaultRecord.data(), kCedarRecordBytes);
    // The program's working copy, as the settings put it in.
    std::memcpy(cedar_image() + kCedarWorkRam + kCedarRecordWorkRam, kCedarDefaultRecord.data(), kCedarRecordBytes);
    disc_.Write("PSP_GAME/USRDIR/cedar/PSX_DATA/OPTION.TIM", cedardata::CardMenuImageFile());
    pad_layer_reset();
  }
  void TearDown() override {
    cedar_set_card_calls(nullptr);
    DestroyTitleSettings();
    pad_layer_reset();
  }
  // The menu from its start, through the fade-in, then `pad`; `each` after
  // every frame of the pad. The steps' last result.
  int32_t Run(const Pad& pad, const std::function<void(size_t)>& each = {}) {
    int32_t result = -1;
    EXPECT_EQ(shelltest::RunInKernel([&] {
                CreateUmdIoSema();
                EndLoadingScreen();
                PadMemory* pads = new PadMemory{};
                cedar_pad_lib_init(&pads->buffers[0], &pads->buffers[1], pads->actuators[0], pads->actuators[1]);
                shelltest::SamplePad(0);
                UpdatePadInput();
                cedar_pad_update();
                cedar_pad_actuator_enable(0x00);
                cedar_pad_actuator_enable(0x10);
                cedar_pad_word = cedar_pad_word_prev = 0;
                result = cedar_card_menu_step(1);
                for (int i = 1; i < kFadeFrames; ++i) result = cedar_card_menu_step(0);
                for (size_t i = 0; i < pad.words.size(); ++i) {
                  cedar_pad_word_prev = cedar_pad_word;
                  cedar_pad_word = pad.words[i];
                  result = cedar_card_menu_step(0);
                  if (each) each(i);
                }
                cedar_music_stop();
                cedar_pad_lib_stop();
                delete pads;
                // The shell keeps the semaphore's id past the kernel run.
                DeleteUmdIoSema();
              }),
              0);
    return result;
  }
  shelltest::TempDisc disc_;
};

// ---- The card file -------------------------------------------------------------------

TEST(CedarCardFile, TheHeaderCarriesTheFramesItsDisplayByteAsksFor) {
  struct Case {
    uint8_t display;
    size_t size, frames;
  };
  for (const Case& c : {Case{0x10, 256, 1}, Case{0x11, 384, 2}, Case{0x12, 512, 3}, Case{0x13, 512, 3}}) {
    std::vector<uint8_t> h(kCedarCardHeaderMax, 0xee);
    EXPECT_EQ(cedar_card_header(h.data(), c.display, kCedarCardTitle, kCedarCardIconColours, kCedarCardIconFrames), c.size);
    EXPECT_EQ(std::string(h.begin(), h.begin() + 2), "SC");
    EXPECT_EQ(h[2], c.display);
    EXPECT_EQ(h[3], 1);
    EXPECT_TRUE(std::equal(kCedarCardTitle.begin(), kCedarCardTitle.end(), h.begin() + 4));
    EXPECT_TRUE(std::all_of(h.begin() + 68, h.begin() + 96, [](uint8_t v) { return v == 0; }));
    for (size_t i = 0; i < 16; ++i) EXPECT_EQ(pf::Le16(&h[96 + 2 * i]), kCedarCardIconColours[i]);
    for (size_t k = 0; k < c.frames; ++k) {
      EXPECT_TRUE(std::equal(kCedarCardIconFrames[k].begin(), kCedarCardIconFrames[k].end(), h.begin() + 128 + 128 * long(k)));
    }
    // Nothing past the header is written.
    EXPECT_TRUE(std::all_of(h.begin() + long(c.size), h.end(), [](uint8_t v) { return v == 0xee; }));
  }
  // The title: the game's name in full-width letters, then zeros.
  const uint8_t name[10] = {0x82, 0x62, 0x82, 0x64, 0x82, 0x63, 0x82, 0x60, 0x82, 0x71};
  EXPECT_TRUE(std::equal(name, name + 10, kCedarCardTitle.begin()));
}

TEST_F(CedarCardMenu, TheDataBlockLoadsOnlyWhenItsTagSumAndRecordHold) {
  uint8_t fresh[kCedarCardBlockBytes];
  cedar_card_fresh_block(fresh);
  EXPECT_EQ(std::string(fresh, fresh + 2), "CD");
  const uint8_t options[8] = {1, 1, 3, 3, 24, 24, 0, 0};
  EXPECT_EQ(std::memcmp(fresh + 2, options, 8), 0);
  EXPECT_EQ(pf::Le16(fresh + 10), 0xffff);
  EXPECT_EQ(fresh[12], 4);
  EXPECT_EQ(fresh[13], 4);
  EXPECT_EQ(std::memcmp(fresh + 16, kCedarDefaultRecord.data(), 140), 0);
  EXPECT_TRUE(std::all_of(fresh + 156, fresh + 510, [](uint8_t v) { return v == 0; }));
  EXPECT_EQ(pf::Le16(fresh + 510), cedar_card_sum(fresh));
  EXPECT_EQ(cedar_card_block_fault(fresh), nullptr);

  // Refused blocks change nothing.
  const auto sealed = [](std::vector<uint8_t> b) {
    pf::PutLe16(&b[510], cedar_card_sum(b.data()));
    return b;
  };
  std::vector<uint8_t> tag(fresh, fresh + 512), sum(fresh, fresh + 512), record(fresh, fresh + 512);
  tag[1] = 'X';
  tag = sealed(tag);
  sum[20] ^= 1;
  pf::PutLe32(&record[16 + 48 + 4], pf::Le32(&record[16 + 48]));  // two name pointers on entry 0
  record = sealed(record);
  struct Refused {
    const std::vector<uint8_t>& block;
    const char* why;
  };
  for (const Refused& r : {Refused{tag, "tag"}, Refused{sum, "sum"}, Refused{record, "ranking"}}) {
    cedar_options.music_volume = 3;
    ASSERT_NE(cedar_card_block_fault(r.block.data()), nullptr);
    EXPECT_NE(std::string(cedar_card_block_fault(r.block.data())).find(r.why), std::string::npos);
    EXPECT_FALSE(cedar_card_load_block(r.block.data()));
    EXPECT_EQ(cedar_options.music_volume, 3);
  }

  // A block saved from another game loads back: the options (out of range:
  // the default), the progress, volumes at 8, the record re-based into the
  // live settings and work RAM.
  const uint8_t mine[8] = {3, 0, 9, 12, 0x21, 0x12, 1, 0};
  std::memcpy(&cedar_options, mine, 8);
  cedar_options.furthest_progress = 6;
  cedar_options.music_volume = 2;
  cedar_options.effect_volume = 5;
  std::vector<uint8_t> ranking(kCedarDefaultRecord.begin(), kCedarDefaultRecord.end());
  ranking[0] = 'Q';
  std::memcpy(cedar_image() + kCedarWorkRam + kCedarRecordWorkRam, ranking.data(), 140);
  uint8_t saved[kCedarCardBlockBytes];
  cedar_card_save_block(saved);
  EXPECT_EQ(std::memcmp(saved + 2, mine, 8), 0);
  EXPECT_EQ(pf::Le16(saved + 10), 6);
  EXPECT_EQ(saved[12], 2);
  EXPECT_EQ(saved[13], 5);
  EXPECT_EQ(std::memcmp(saved + 16, ranking.data(), 140), 0);
  cedar_options = kCedarOptionDefaults;
  std::memset(cedar_image() + kCedarWorkRam + kCedarRecordWorkRam, 0, 140);
  ASSERT_TRUE(cedar_card_load_block(saved));
  const uint8_t loaded[8] = {3, 0, 9, 3, 0x21, 0x12, 1, 0};
  EXPECT_EQ(std::memcmp(&cedar_options, loaded, 8), 0);
  EXPECT_EQ(cedar_options.furthest_progress, 6);
  EXPECT_EQ(cedar_options.music_volume, 8);
  EXPECT_EQ(cedar_options.effect_volume, 8);
  EXPECT_EQ(cedar_options.ranking[0], 'Q');
  for (uint32_t i = 0; i < 6; ++i) {
    EXPECT_EQ(pf::Le32(cedar_options.ranking + 48 + 4 * i), cedar_wram(kCedarRecordNameLow + 8 * i));
    EXPECT_EQ(pf::Le32(cedar_options.ranking + 96 + 4 * i), cedar_wram(kCedarRecordScoreLow + 4 * i));
  }
  EXPECT_EQ(std::memcmp(cedar_image() + kCedarWorkRam + kCedarRecordWorkRam, cedar_options.ranking, 140), 0);
}

// ---- The option menu -------------------------------------------------------------------

TEST_F(CedarCardMenu, EveryRowWrapsAndDoesItsWork) {
  struct Case {
    const char* what;
    std::function<void()> before;
    Pad pad;
    std::function<void()> check;
  };
  const CedarOptionBlock& o = cedar_options;
  const Case cases[] = {
      {"difficulty wraps up", [] { cedar_options.difficulty[0] = 2; }, Pad().Press(kRight, 2),
       [&] { EXPECT_EQ(o.difficulty[0], 0); }},
      {"difficulty wraps down", [] { cedar_options.difficulty[0] = 0; }, Pad().Press(kLeft),
       [&] { EXPECT_EQ(o.difficulty[0], 3); }},
      {"the sound test wraps and plays", {}, Pad().To(kRowSoundTest).Press(kLeft).Press(kCross),
       [&] {
         EXPECT_EQ(cedar_card_menu.track, 25);
         EXPECT_TRUE(cedar_music_own());
       }},
      {"another button stops the track", {}, Pad().To(kRowSoundTest).Press(kRight, 25).Press(kCross).Press(kSquare),
       [&] {
         EXPECT_EQ(cedar_card_menu.track, 1);
         EXPECT_FALSE(cedar_music_own());
       }},
      {"lives wrap up", [] { cedar_options.lives[0] = 9; }, Pad().To(kRowLives).Press(kRight),
       [&] { EXPECT_EQ(o.lives[0], 1); }},
      {"lives wrap down", [] { cedar_options.lives[0] = 1; }, Pad().To(kRowLives).Press(kLeft),
       [&] { EXPECT_EQ(o.lives[0], 9); }},
      {"vibration on pulses both pads", {}, Pad().To(kRowVibration).Press(kRight),
       [&] {
         EXPECT_EQ(o.vibration[0], 1);
         EXPECT_NE(cedar_pad_motor_timer(0x00, 1), 0u);
         EXPECT_NE(cedar_pad_motor_timer(0x10, 1), 0u);
       }},
      {"vibration off", [] { cedar_options.vibration[0] = 1; }, Pad().To(kRowVibration).Press(kLeft),
       [&] {
         EXPECT_EQ(o.vibration[0], 0);
         EXPECT_EQ(cedar_pad_motor_timer(0x00, 1), 0u);
       }},
      {"the card row's operations wrap", {}, Pad().To(kRowCard).Press(kLeft),
       [&] { EXPECT_EQ(cedar_card_menu.action, kCardFormat); }},
      {"the volumes only go to 8",
       [] {
         cedar_options.music_volume = 3;
         cedar_options.effect_volume = 2;
       },
       Pad().To(kRowMusicVolume).Press(kLeft).Press(kDown).Press(kRight),
       [&] {
         EXPECT_EQ(o.music_volume, 8);
         EXPECT_EQ(o.effect_volume, 8);
       }},
      {"up from the top is the card row", {}, Pad().Press(kUp), [&] { EXPECT_EQ(cedar_card_menu.row, kRowCard); }},
      {"down from the card row is the top", {}, Pad().To(kRowCard).Press(kDown),
       [&] { EXPECT_EQ(cedar_card_menu.row, kRowDifficulty); }},
      {"the screen's order", {}, Pad().Press(kDown, 4), [&] { EXPECT_EQ(cedar_card_menu.row, kRowLives); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    cedar_options = kCedarOptionDefaults;
    if (c.before) c.before();
    const CedarOptionBlock before = cedar_options;
    Run(c.pad, [&](size_t i) {
      if (i + 1 == c.pad.words.size()) c.check();
    });
    EXPECT_EQ(cedar_card_menu.phase, kMenuOptions);
    // Player 2's bytes stay until START.
    EXPECT_EQ(std::memcmp(&cedar_options.difficulty[1], &before.difficulty[1], 1), 0);
    EXPECT_EQ(cedar_options.lives[1], before.lives[1]);
  }
}

TEST_F(CedarCardMenu, TheKeyRowsReadEachPadApartAndSwapCodes) {
  // 24: attack 0 (circle), jump 2 (square), special 1 (cross).
  Run(Pad()
          .To(kRowKeyFirst)
          .Press(kCross)             // pad 1: attack takes cross, special circle
          .Press(kTriangle << 16)    // pad 2: attack takes triangle, nobody had it
          .Press(kDown)
          .Press(kCircle << 16)      // pad 2: jump takes circle from nobody
          .Press(kDown)
          .Press(kSquare)            // pad 1: special takes square, jump circle
          .Press((kCross | kSquare) << 16),  // pad 2: cross ranks before square
      {});
  EXPECT_EQ(cedar_options.keys[0], uint8_t(1 | 0 << 2 | 2 << 4));
  // Pad 2: attack 3, jump 0, special 1, then special takes cross (its own).
  EXPECT_EQ(cedar_options.keys[1], uint8_t(3 | 0 << 2 | 1 << 4));
}

TEST_F(CedarCardMenu, StartGivesPlayerTwoPlayerOnesChoicesAndFadesOut) {
  cedar_options.difficulty[0] = 3;
  cedar_options.lives[0] = 7;
  cedar_options.vibration[0] = 1;
  std::vector<int32_t> brightness;
  const int32_t result = Run(Pad().Press(kStart).Idle(kFadeFrames), [&](size_t) { brightness.push_back(cedar_card_menu.brightness); });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(cedar_card_menu.phase, kMenuDone);
  EXPECT_EQ(cedar_options.difficulty[1], 3);
  EXPECT_EQ(cedar_options.lives[1], 7);
  EXPECT_EQ(cedar_options.vibration[1], 1);
  EXPECT_EQ(cedar_options.keys[1], 24);
  // 4 a frame from 128 down to 0.
  EXPECT_EQ(brightness[0], 128);
  EXPECT_EQ(brightness[1], 124);
  EXPECT_EQ(brightness[32], 0);
}

// ---- The card steps ------------------------------------------------------------------------

// Over the fixed answers no card ever answers: after the wait the "no
// card" picture shows until a press or 240 frames; NO asks nothing.
TEST_F(CedarCardMenu, WithoutACardTheStepsShowNoCard) {
  const Pad ask = Pad().To(kRowCard).Press(kCross).Press(kRight).Press(kCross);
  std::vector<int32_t> phase;
  Run(Pad(ask).Idle(kCedarCardWaitFrames + kCedarMessageFrames + 1), [&](size_t) { phase.push_back(cedar_card_menu.phase); });
  const size_t asked = ask.words.size() - 1;
  EXPECT_EQ(phase[asked - 3], kMenuQuestion);
  EXPECT_EQ(phase[asked], kMenuCard);
  EXPECT_EQ(phase[asked + kCedarCardWaitFrames - 1], kMenuCard);
  EXPECT_EQ(phase[asked + kCedarCardWaitFrames], kMenuMessage);
  EXPECT_EQ(cedar_card_menu.message, kMessageNoCard);
  EXPECT_EQ(phase[asked + kCedarCardWaitFrames + kCedarMessageFrames - 1], kMenuMessage);
  EXPECT_EQ(phase[asked + kCedarCardWaitFrames + kCedarMessageFrames], kMenuOptions);
  EXPECT_EQ(phase.back(), kMenuOptions);

  Run(Pad(ask).Idle(kCedarCardWaitFrames + 10).Press(kCircle));
  EXPECT_EQ(cedar_card_menu.phase, kMenuOptions);
  Run(Pad().To(kRowCard).Press(kCross).Press(kCross).Idle(2));
  EXPECT_EQ(cedar_card_menu.phase, kMenuOptions);
}

// A card of the test's own: which event answers, and a file in memory.
struct TestCard {
  uint32_t answer = 0x0004;  // the event spec that happens
  int formatted = 1;
  std::vector<uint8_t> file;
  std::vector<std::string> log;
};
TestCard* g_card = nullptr;
const CedarCardCalls kTestCard = {
    [](uint32_t, uint32_t spec, int32_t, void*) { return int(spec); },
    [](int32_t event) { return uint32_t(event) == g_card->answer ? 1 : 0; },
    [](int32_t) { return g_card->log.push_back("info"), 1; },
    [](const char*) { return g_card->log.push_back("format"), g_card->formatted; },
    [](const char* name, int32_t mode) {
      g_card->log.push_back(std::string("open ") + name + " " + std::to_string(mode));
      return mode == 1 && g_card->file.empty() ? -1 : 3;
    },
    [](int, void* data, int32_t n) {
      const int32_t k = std::min(n, int32_t(g_card->file.size()));
      std::memcpy(data, g_card->file.data(), size_t(k));
      return k;
    },
    [](int, const void* data, int32_t n) {
      g_card->file.assign(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + n);
      return n;
    },
    [](int) { return 0; },
};

TEST_F(CedarCardMenu, TheCardStepsSaveLoadAndFormatOnACard) {
  TestCard card;
  g_card = &card;
  cedar_set_card_calls(&kTestCard);
  const auto operation = [](int action) {
    Pad p = Pad().To(kRowCard);
    if (action == kCardLoad) p.Press(kRight);
    if (action == kCardFormat) p.Press(kLeft);
    return p.Press(kCross).Press(kRight).Press(kCross).Idle(3);
  };
  // Save: the header and the block of the live settings.
  cedar_options.difficulty[0] = 2;
  Run(operation(kCardSave));
  EXPECT_EQ(cedar_card_menu.message, kMessageSuccess);
  ASSERT_EQ(card.file.size(), 384u + 512u);
  EXPECT_EQ(card.file[0], 'S');
  EXPECT_EQ(card.file[2], 0x11);
  uint8_t expect[kCedarCardBlockBytes];
  cedar_card_save_block(expect);
  EXPECT_EQ(std::memcmp(card.file.data() + 384, expect, 512), 0);
  EXPECT_EQ(card.log, (std::vector<std::string>{"info", "open bu00:BAQRTK-00000 66048"}));

  // Load: it comes back, volumes at 8.
  cedar_options = kCedarOptionDefaults;
  cedar_options.music_volume = 1;
  Run(operation(kCardLoad));
  EXPECT_EQ(cedar_card_menu.message, kMessageSuccess);
  EXPECT_EQ(cedar_options.difficulty[0], 2);
  EXPECT_EQ(cedar_options.music_volume, 8);

  struct Case {
    const char* what;
    int action;
    uint32_t answer;
    int formatted;
    bool damage;
    int32_t message;
  };
  const Case cases[] = {
      {"a damaged file", kCardLoad, 0x0004, 1, true, kMessageError},
      {"the card's error", kCardSave, 0x8000, 1, false, kMessageError},
      {"the card's time-out", kCardLoad, 0x0100, 1, false, kMessageNoCard},
      {"a new card to save on", kCardSave, 0x2000, 1, false, kMessageNewCard},
      {"a new card formatted", kCardFormat, 0x2000, 1, false, kMessageSuccess},
      {"a format that fails", kCardFormat, 0x0004, 0, false, kMessageError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    card.answer = c.answer;
    card.formatted = c.formatted;
    if (c.damage) card.file[384 + 5] ^= 0x40;
    cedar_options.lives[0] = 5;
    Run(operation(c.action));
    EXPECT_EQ(cedar_card_menu.phase, kMenuMessage);
    EXPECT_EQ(cedar_card_menu.message, c.message);
    EXPECT_EQ(cedar_options.lives[0], 5);
  }
  // The format wrote a fresh block.
  uint8_t fresh[kCedarCardBlockBytes];
  cedar_card_fresh_block(fresh);
  EXPECT_EQ(std::memcmp(card.file.data() + 384, fresh, 512), 0);
  g_card = nullptr;
}

// The task body as the program would create it: the menu runs, START ends
// it, and its end ends the pass with the pending game-state word.
TEST_F(CedarCardMenu, TheTaskBodyEndsThePassWhenTheMenuEnds) {
  const Pad pad = Pad().Idle(kFadeFrames).Press(kStart);
  cedartest::SchedulerRun run(kFadeFrames * 3);
  run.before = [] {
    CreateUmdIoSema();
    EndLoadingScreen();
  };
  run.after = [] { DeleteUmdIoSema(); };
  int ended = -1;
  run.at_frame = [&](int frame) {
    cedar_pad_word_prev = cedar_pad_word;
    cedar_pad_word = size_t(frame) < pad.words.size() ? pad.words[size_t(frame)] : 0;
    if (ended < 0 && cedar_scheduler_state != 0) ended = frame;
  };
  cedar_program_mode = kModeNormal;
  ASSERT_EQ(cedartest::RunScheduler({{0, cedar_card_menu_task}}, run), 0);
  EXPECT_EQ(cedar_card_menu.images, 1);
  EXPECT_EQ(cedar_program_mode, kModeStartAtDemo);
  // The fade-in's frames, START's and the fade-out's.
  EXPECT_EQ(ended, kFadeFrames + 1 + kFadeFrames);
}

}  // namespace
