// DAMSON's flow entry and the helpers around it, on a disc of small files
// and game tasks under a main loop's schedules: the entry after a restart
// and on the first start, START during the opening, the demo version's
// rotation, a cycle's programs after another version's demo, the gallery
// set-up's draw, the resets and effect runners, the palette cycles and the
// button configuration's store and names.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "portlayer/ot_draw.h"
#include "titles/damson/screens/button_config.h"
#include "titles/damson/draw/draw_buffers.h"
#include "titles/damson/system/flow_entry.h"
#include "titles/damson/screens/link_start.h"
#include "titles/damson/screens/pause_menu.h"
#include "titles/damson/system/loaders.h"
#include "titles/damson/system/main_loop.h"
#include "titles/damson/system/pad_words.h"
#include "titles/damson/draw/palette.h"
#include "titles/damson/system/resets.h"
#include "titles/damson/system/scratch_work.h"
#include "titles/damson/screens/screen_works.h"
#include "titles/damson/system/settings_tables.h"
#include "titles/damson/flow/one_player.h"
#include "titles/damson/tests/damson_fixture.h"
#include "titles/damson/draw/text_layer.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/random.h"
#include "titles/damson/work/work_record.h"

namespace {

using damsontest::kDataRoot;
using shelltest::RunInKernel;

class DamsonFlow : public damsontest::DiscFixture {
 protected:
  DamsonFlow() {
    for (const char* f : {"DAMSON/MAIN/PLXXT.COL", "ASPEN/MAIN/PLXXD.COL", "ROWAN/MAIN/PLXXS.COL",
                          "DAMSON/MAIN/PLXXC.COL"}) {
      disc_.Write(kDataRoot + f, {1, 2});
    }
    flow_entry = FlowEntryState{};
    settings = SettingsStores{};
    pad_states[0] = pad_states[1] = PadState{};
  }
  ~DamsonFlow() override { pad_states[0] = pad_states[1] = PadState{}; }
};

// The flow entry on the first start waits 30 frames after setting the draw
// buffers up before its linked start; a restart (the flow has run) begins at
// entry step 0 with the random state and the demo version as they were, and
// goes on to the linked start within its first frame.
TEST_F(DamsonFlow, ARestartBeginsAtStep0KeepsItsStateAndSkipsTheSetUp) {
  struct Case {
    const char* what;
    uint8_t first_start, flow_started;
    uint8_t step;
    uint16_t random;
    int8_t index;
    bool buffers_set_up;
    int linked_at;  // the frame the linked start took the linked-play options in
  };
  const Case cases[] = {
      {"the first start", 0, 0, 1, 451, 0, true, 31},
      {"a restart", 1, 1, 0, 1234, 1, false, 1},
  };
  for (const Case& c : cases) {
    flow_entry = FlowEntryState{};
    flow_entry.first_start = c.first_start;
    Scratch() = ScratchWork{};
    Scratch().flow_started = c.flow_started;
    game_state.rand_state = 1234;
    demo_version.index = 1;
    draw_buffers = DrawBuffers{};
    settings.linked_options.byte(kOptSoundRemix) = 5;
    settings.live.options.byte(kOptSoundRemix) = 0;
    int linked_at = 0;
    RunTask(game_flow_entry, 31, [&](int frame) {
      if (frame == 1) {
        EXPECT_EQ(flow_entry.entry_step, c.step) << c.what;
        EXPECT_EQ(game_state.rand_state, c.random) << c.what;
        EXPECT_EQ(demo_version.index, c.index) << c.what;
        // The first start prepares the areas' sprite packets.
        EXPECT_EQ(draw_buffers.areas[0].packets[kAreaSpritePackets + 7] == (kPrimSprt16 | kPrimRawTexture),
                  c.buffers_set_up)
            << c.what;
      }
      if (linked_at == 0 && settings.live.options.byte(kOptSoundRemix) == 5) linked_at = frame;
    });
    EXPECT_EQ(linked_at, c.linked_at) << c.what;
  }
}

// The opening as entry step 2, with START in its second frame.
void OpeningSteps() {
  while (flow_entry.entry_step == 2) {
    opening_run();
    gtask_wait(1);
  }
  gtask_wait(100);
}

// START during the opening moves on to the next step in the same frame,
// restores the option the opening may change and leaves the screen black.
TEST_F(DamsonFlow, StartDuringTheOpeningMovesOnAtOnceAndLeavesTheScreenBlack) {
  flow_entry.entry_step = 2;
  settings.live.options.byte(kOptSoundRemix) = 3;
  std::fill_n(palettes.output.colours, 256, uint16_t(0x7FFF));
  RunTask(OpeningSteps, 8, [](int frame) {
    if (frame == 1) {
      EXPECT_EQ(flow_entry.opening_sub_step, 1);
      settings.live.options.byte(kOptSoundRemix) = 9;  // as the opening may
      gpu_set_disp_mask(1);
      pad_states[0].pressed = kPadStart;
    }
    if (frame == 2) {
      EXPECT_EQ(flow_entry.entry_step, 3);
      EXPECT_EQ(flow_entry.opening_skipped, 1);
      EXPECT_EQ(settings.live.options.byte(kOptSoundRemix), 3);
      EXPECT_EQ(gpu_display_flag(), 0);
      pad_states[0].pressed = 0;
    }
  });
  EXPECT_EQ(flow_entry.entry_step, 3);
  EXPECT_EQ(gpu_display_flag(), 0);
  EXPECT_TRUE(std::all_of(palettes.output.colours, palettes.output.colours + 256, [](uint16_t c) {
    return (c & 0x7FFF) == 0;
  }));
}

void NextDemoVersion() { demo_version_next(); }

// Each demo version step moves the index 2, 1, 0, 2 while no attract is
// asked for, and sets the version's programs up.
TEST_F(DamsonFlow, TheDemoVersionTurns210AndAgainWhileNoAttractIsAskedFor) {
  struct Case {
    int8_t attract;
    int8_t index;
    std::vector<int32_t> last_loads;
  };
  const Case cases[] = {{0, 2, {8, 5, 15}}, {0, 1, {7, 4, 14}}, {0, 0, {6, 3, 13}}, {0, 2, {8, 5, 15}},
                        {1, 2, {8, 5, 15}}};
  demo_version.index = 0;
  for (const Case& c : cases) {
    flow_entry.attract_request = c.attract;
    Loaded().clear();
    RunTask(NextDemoVersion, 2);  // the combat banks' second slot waits a frame
    EXPECT_EQ(demo_version.index, c.index) << int(c.attract);
    ASSERT_GE(Loaded().size(), 3u);
    EXPECT_EQ(std::vector<int32_t>(Loaded().end() - 3, Loaded().end()), c.last_loads) << int(c.index);
  }
}

// A cycle after a demo with another version's data loads the module's own
// programs back first.
TEST_F(DamsonFlow, ACycleAfterAnotherVersionsDemoReloadsPrograms3And13) {
  struct Case {
    uint8_t flow_started;
    int8_t index;
    std::vector<int32_t> loads;
  };
  const Case cases[] = {{1, 1, {3, 13}}, {1, 2, {3, 13}}, {1, 0, {}}, {0, 1, {}}};
  for (const Case& c : cases) {
    Scratch().flow_started = c.flow_started;
    demo_version.index = c.index;
    Loaded().clear();
    RunInKernel([] { cycle_programs_restore(); });
    EXPECT_EQ(Loaded(), c.loads) << int(c.flow_started) << " " << int(c.index);
  }
  Scratch() = ScratchWork{};
}

// The pause menu's quit (its question, answer 2, confirm): in the linked
// match only the end byte is set, so the match's loop returns and the
// version module starts; in a game of the version's own it also asks for
// the attract and reloads the version's tables, which restarts the task at
// the attract and loads the version's demo program.
void PauseForQuit() {
  game_state.paused_side = 1;
  for (;;) {
    pause_screen_step();
    gtask_wait(1);
  }
}

TEST_F(DamsonFlow, ThePauseQuitEndsTheLinkedMatchOrTheGameBackAtTheAttract) {
  struct Case {
    uint8_t link_game;
    int8_t attract_request;
    std::vector<int32_t> loads;
  };
  const Case cases[] = {{1, 0, {}}, {0, 16, {6}}};
  // Select opens the menu; down twice to quit, its question, answer 2, confirm.
  const std::map<int, uint16_t> script = {{1, kPadSelect}, {2, kPadDown}, {3, kPadDown},
                                          {4, kPadCross},  {5, kPadUp},   {6, kPadCross}};
  for (const Case& c : cases) {
    damsontest::ResetGameRecords();
    pause_state = PauseState{};
    flow_entry.attract_request = 0;
    demo_version.index = 0;
    game_state.link_game = c.link_game;
    settings.versions[2].ranking.entries[0].score = 777;
    Loaded().clear();
    RunTask(PauseForQuit, 80, [&](int frame) {
      const auto at = script.find(frame);
      pad_states[0].pressed = at != script.end() ? at->second : 0;
    });
    EXPECT_EQ(game_state.link_end, 1) << int(c.link_game);
    EXPECT_EQ(game_state.paused_side, 0) << int(c.link_game);
    EXPECT_EQ(flow_entry.attract_request, c.attract_request) << int(c.link_game);
    EXPECT_EQ(std::vector<int32_t>(Loaded().begin(), Loaded().begin() + long(std::min<size_t>(Loaded().size(), 1))),
              c.loads)
        << int(c.link_game);
    // The reload takes the version's stored ranking into the live one.
    EXPECT_EQ(settings.live.ranking.entries[0].score == 777, c.link_game == 0) << int(c.link_game);
  }
  game_state.link_game = 0;
}

// The gallery's demo version comes from the random generator, drawn again
// while its low two bits are 3.
TEST_F(DamsonFlow, TheGallerySetUpDrawsUntilTheLowBitsAreNot3) {
  // A state whose first draw ends in 3 and a later one not.
  uint16_t seed = 0x100;
  uint32_t draws = 0;
  uint8_t r = 3;
  for (; seed < 0xFFFF; ++seed) {
    game_state.rand_state = seed;
    draws = 0;
    do {
      r = rand8();
      ++draws;
    } while ((r & 3) == 3 && draws < 8);
    if ((r & 3) != 3 && draws >= 2) break;
  }
  ASSERT_GE(draws, 2u);
  game_state.rand_state = seed;
  random_draws = RandomDraws{1, 0};
  RunInKernel([] {
    gtask_init();
    gallery_setup(1);
  });
  EXPECT_EQ(demo_version.index, r & 3);
  EXPECT_EQ(random_draws.count, draws);
  random_draws = RandomDraws{};
}

// After the screen reset the game is in attract mode; a round's start
// activates the playing sides, side 0 alone in game mode 2.
TEST_F(DamsonFlow, ResetsPutTheAttractAndTheRoundsSidesInPlace) {
  game_state.demo_fight = 0;
  game_settings.game_mode = 3;
  game_state.attract_running = 1;
  screen_state_reset();
  EXPECT_EQ(game_state.demo_fight, 1);
  EXPECT_EQ(game_settings.game_mode, 0);
  EXPECT_EQ(game_state.attract_running, 0);
  EXPECT_EQ(fighter_load.loaded_chr[0], 128);
  EXPECT_EQ(fighter_load.loaded_chr[1], 128);

  struct Case {
    uint8_t sides, mode;
    bool active[2];
  };
  const Case cases[] = {{3, 2, {true, false}}, {3, 0, {true, true}}, {2, 2, {false, true}}, {1, 1, {true, false}}};
  for (const Case& c : cases) {
    game_state.sides_playing = c.sides;
    game_settings.game_mode = c.mode;
    for (PlayerWork& p : player_works) {
      p.character = 7;
      p.last_character = 3;
      p.human = 0;
    }
    round_state_init();
    for (int side = 0; side < 2; ++side) {
      const PlayerWork& p = player_works[side];
      EXPECT_EQ(p.human == 1 && p.in_play == 2, c.active[side])
          << "sides " << int(c.sides) << ", mode " << int(c.mode) << ", side " << side;
      EXPECT_EQ(p.character, 0);
      EXPECT_EQ(p.last_character, 255);
      EXPECT_EQ(p.opponent.get(), &player_works[1 - side]);
    }
  }
}

// Each runner runs the active works whose routine is in its set.
TEST_F(DamsonFlow, ARunnerSkipsWorksOutsideItsSetAndInactiveOnes) {
  struct Case {
    void (*runner)();
    std::array<uint8_t, 4> runs;  // of works with routines 18, 5, 86 (inactive), 112
  };
  const Case cases[] = {{eff_run_screen_routines, {1, 0, 0, 0}},
                        {eff_run_title_routines, {1, 0, 0, 1}},
                        {eff_run_routine112, {0, 0, 0, 1}}};
  for (const Case& c : cases) {
    effect_slots = EffectSlots{};
    const uint8_t routines[4] = {113, 5, 18, 112};
    for (int i = 0; i < 4; ++i) {
      effect_slots.works[i].active = i == 2 ? 0 : 1;
      effect_slots.works[i].routine_no = routines[i];
    }
    c.runner();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(effect_slots.works[i].runs, c.runs[i]) << i;
  }
  effect_slots = EffectSlots{};
}

// Cycles 26 and 27 play their frames once and end their work; the others
// start over.
TEST_F(DamsonFlow, ThePlayOnceCyclesEndTheirWorkAndTheOthersLoop) {
  for (int i = 0; i < 512 * 4; ++i) palettes.source.colours[i] = uint16_t(i);
  for (const auto& [type, once] : {std::pair<uint8_t, bool>{26, true}, {27, true}, {2, false}}) {
    for (AuxWork& w : aux_works) w = AuxWork{};
    AuxWork* w = aux_work_spawn(0, type);
    ASSERT_NE(w, nullptr);
    std::vector<uint8_t> frames;
    for (int frame = 0; frame < 120 && w->active; ++frame) {
      aux_works_run();
      const bool shown = w->active && w->routine1 == 1;  // a frame is in the slot
      if (shown && (frames.empty() || frames.back() != w->frame)) frames.push_back(w->frame);
    }
    EXPECT_EQ(w->active == 0, once) << int(type);
    const PaletteCycle& c = kPaletteCycles[type];
    if (once) {
      EXPECT_EQ(frames, (std::vector<uint8_t>{14, 15, 16, 17})) << int(type);
      // The last frame stays in the cycle's slot.
      EXPECT_EQ(palettes.output.colours[512 * c.bank + 16 * c.slot], 512 * c.bank + 16 * 17) << int(type);
    } else {
      ASSERT_GE(frames.size(), 5u);
      EXPECT_EQ(frames[4], frames[0]) << "started over";
    }
  }
  for (AuxWork& w : aux_works) w = AuxWork{};
}

void ButtonConfig() {
  button_config_screen();
  gtask_wait(100);
}

// START ends the configuration: into the linked-play options while the
// linked start runs, else into the DAMSON store.
TEST_F(DamsonFlow, StartStoresTheButtonsWhereThePlayIsLinkedOrNot) {
  for (uint8_t linked : {2, 0}) {
    settings = SettingsStores{};
    settings.live.options.byte(kOptLinkedPlay) = linked;
    settings.live.options.masks[0][3] = 0x40;
    game_state.paused_side = 0;
    RunTask(ButtonConfig, 2, [](int frame) {
      if (frame == 1) pad_states[0].pressed = kPadStart;
    });
    pad_states[0].pressed = 0;
    EXPECT_EQ(settings.linked_options.masks[0][3] == 0x40, linked == 2) << int(linked);
    EXPECT_EQ(DamsonStore().options.masks[0][3] == 0x40, linked != 2) << int(linked);
  }
}

// A button in two actions' masks shows the higher action's name.
TEST_F(DamsonFlow, AButtonInTwoMasksShowsTheHigherActionsName) {
  text_sprites_clear();
  settings.live.options.masks[0][1] = 0x80;  // row 0's button: MP
  settings.live.options.masks[0][5] = 0x80;  // and MK
  button_config = ButtonConfigState{};
  button_config_names_draw(0);
  const auto name = [](int row) {
    std::string s;
    for (int i = 0; i < 3; ++i) s += char(text_layer.sprites[300 + 3 * row + i].code - 64);
    return s;
  };
  EXPECT_EQ(name(0), "MK ");
  EXPECT_EQ(name(1), "---");
}

}  // namespace
