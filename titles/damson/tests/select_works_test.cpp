// The works of the screens between fights, run one frame at a time: the
// face tiles in colour or grey, the world map's plane (its flight, its
// arrival, the locations that do not fly and those outside the map), the
// portrait's updates and the palette it commits, the markers' states.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "titles/damson/draw/palette.h"
#include "titles/damson/draw/screen_layers.h"
#include "titles/damson/effects/screen_pictures.h"
#include "titles/damson/effects/select_works.h"
#include "titles/damson/effects/win_quote.h"
#include "titles/damson/flow/one_player.h"
#include "titles/damson/sound/sound_requests.h"
#include "titles/damson/tests/damson_fixture.h"
#include "titles/damson/work/game_state.h"
#include "titles/damson/work/object_pools.h"

namespace {

namespace sp = screen_pictures;

class SelectWorks : public ::testing::Test {
 protected:
  SelectWorks() {
    obj_pools_init();
    damsontest::ResetGameRecords();
    flow_state = FlowState{};
    select_works = SelectWorksState{};
    player_works[0] = PlayerWork{};
    player_works[1] = PlayerWork{};
    game_state.freeze = 0;
    screen_layers_reset();
  }
  static void Run(WorkRecord* w, void (*row)(), int frames = 1) {
    for (int f = 0; f < frames && w->active != 0; ++f) {
      set_cur_effect(w);
      row();
      screen_layers_reset();
    }
  }
  static const uint16_t* Palette(int n) { return palettes.source.bank(6) + 16 * n; }
  static WorkRecord* Plane(uint8_t from, uint8_t to) {
    WorkRecord* w = damsontest::MakeEffect(46);
    w->params[0] = to;
    w->params[1] = from;
    return w;
  }
};

TEST_F(SelectWorks, AFaceOutsideTheColourListIsGreyUnlessASideChoseIt) {
  struct Case {
    bool listed, present, chosen_by_1;
    bool colour;
  } cases[] = {
      {false, false, false, true},  // no list: every face in colour
      {true, true, false, true},
      {false, true, false, false},  // not in the list: grey
      {false, true, true, true},    // ... unless side 1 chose it
  };
  for (const Case& c : cases) {
    obj_pools_init();
    select_works = SelectWorksState{};
    std::fill(std::begin(select_works.colour_list), std::end(select_works.colour_list), int16_t(-1));
    if (c.listed) select_works.colour_list[3] = 5;
    select_works.colour_list_present = c.present ? 1 : 0;
    player_works[1].character = 5;
    player_works[1].confirmed = c.chosen_by_1 ? 1 : 0;
    WorkRecord* w = damsontest::MakeEffect(44, 5);
    Run(w, eff_routine44_run);
    const int n = kFacePaletteNumbers[5];
    EXPECT_EQ(w->palette, n);
    EXPECT_EQ(w->pattern, sp::kFace + 5);
    EXPECT_EQ(w->layer, 4);
    EXPECT_TRUE(std::equal(Palette(n), Palette(n) + 16, face_tile_palette(5, !c.colour)))
        << c.listed << c.present << c.chosen_by_1;
  }
  // The grey faces keep the letters' colours and turn the rest grey.
  const uint16_t* grey = face_tile_palette(5, true);
  for (int i = 4; i < 15; ++i) {
    const int r = grey[i] & 31, g = grey[i] >> 5 & 31, b = grey[i] >> 10 & 31;
    EXPECT_TRUE(r == g && g == b) << i;
  }
  EXPECT_EQ(grey[1], face_tile_palette(5, false)[1]);
}

TEST_F(SelectWorks, ThePlaneFromANeighbourOrToItselfDoesNotFly) {
  for (auto [from, to] : {std::pair<uint8_t, uint8_t>{9, 8}, {4, 4}}) {
    obj_pools_init();
    select_works = SelectWorksState{};
    stage_state.effects_signal = 0;
    WorkRecord* w = Plane(from, to);
    Run(w, eff_routine46_run, 2);
    EXPECT_EQ(w->active, 0);
    EXPECT_EQ(stage_state.effects_signal, -1);
    EXPECT_EQ(select_works.visited[to], 1);
  }
}

TEST_F(SelectWorks, APlaceOutsideTheTwelveEndsThePlaneAtOnceAndMarksNothing) {
  // From a bonus stage (12-15) to the next, to a place past the map, both.
  for (auto [from, to] : {std::pair<uint8_t, uint8_t>{12, 3}, {3, 200}, {255, 255}}) {
    obj_pools_init();
    select_works = SelectWorksState{};
    stage_state.effects_signal = 0;
    WorkRecord* w = Plane(from, to);
    Run(w, eff_routine46_run, 2);
    EXPECT_EQ(w->active, 0) << int(from) << " " << int(to);
    EXPECT_EQ(stage_state.effects_signal, -1) << "the screen goes on";
    for (uint8_t v : select_works.visited) EXPECT_EQ(v, 0);
  }
}

TEST_F(SelectWorks, ThePlaneFliesThreePixelsAFrameAndItsArrivalSoundsFiftyFramesLater) {
  WorkRecord* w = Plane(11, 2);  // west to east across the map
  Run(w, eff_routine46_run);
  EXPECT_EQ(w->x_int(), kWorldMap[11].x);
  EXPECT_EQ(w->y_int(), kWorldMap[11].y);
  // 50 frames at the start, then off with sound 5.
  Run(w, eff_routine46_run, 49);
  EXPECT_EQ(w->routine0, 0);
  sound_requests.code = -1;
  Run(w, eff_routine46_run);
  EXPECT_EQ(w->routine0, 1);
  EXPECT_EQ(sound_requests.code, 5);
  int frames = 0, arrived_at = -1;
  std::vector<double> steps;
  int32_t x = w->x, y = w->y;
  while (frames < 400 && arrived_at < 0) {
    Run(w, eff_routine46_run);
    ++frames;
    if (w->routine1 == 1) {
      arrived_at = frames;
      break;
    }
    const double dx = double(w->x - x) / 65536.0, dy = double(w->y - y) / 65536.0;
    steps.push_back(dx * dx + dy * dy);
    x = w->x, y = w->y;
  }
  ASSERT_GT(arrived_at, 0);
  for (double s : steps) EXPECT_NEAR(s, 9.0, 0.05);
  EXPECT_LE(std::abs(w->x_int() - kWorldMap[2].x), 3);
  EXPECT_LE(std::abs(w->y_int() - kWorldMap[2].y), 3);
  EXPECT_EQ(stage_state.effects_signal, -1);
  EXPECT_EQ(select_works.visited[2], 1);
  // The arrival sound of location 2 after 50 frames; the plane stays.
  sound_requests.code = -1;
  Run(w, eff_routine46_run, 49);
  EXPECT_EQ(sound_requests.code, -1);
  Run(w, eff_routine46_run);
  EXPECT_EQ(sound_requests.code, kArrivalSounds[2]);
  Run(w, eff_routine46_run, 100);
  EXPECT_NE(w->active, 0);
}

TEST_F(SelectWorks, APortraitChangesOnlyWithItsCharacterOrColourAndCommitsNothingWhileFrozen) {
  PlayerWork& p = player_works[1];
  p.human = 1;
  p.character = 3;
  WorkRecord* w = damsontest::MakeEffect(31, 1);
  w->variant = 1;
  Run(w, eff_routine31_run);
  EXPECT_EQ(w->routine0, 1);
  EXPECT_EQ(w->pattern, sp::kFace + 3);
  EXPECT_EQ(w->facing, 0);
  EXPECT_EQ(w->palette, 6);  // side 1's first portrait palette
  EXPECT_TRUE(std::equal(Palette(6), Palette(6) + 48, portrait_palette(3, 0)));
  // Nothing changes while the character and colour stay.
  std::fill_n(palettes.source.bank(6) + 16 * 6, 48, uint16_t(0x1234));
  Run(w, eff_routine31_run, 5);
  EXPECT_EQ(Palette(6)[1], 0x1234);
  // The colour changes while the screen is frozen: the palette is copied,
  // but not committed.
  game_state.freeze = 1;
  palettes.output.bank(6)[16 * 6 + 4] = 0x0BAD;
  p.colour = 1;
  Run(w, eff_routine31_run);
  EXPECT_TRUE(std::equal(Palette(6), Palette(6) + 48, portrait_palette(3, 1)));
  EXPECT_EQ(palettes.output.bank(6)[16 * 6 + 4], 0x0BAD);
  game_state.freeze = 0;
  p.character = 7;
  Run(w, eff_routine31_run);
  EXPECT_EQ(w->pattern, sp::kFace + 7);
  EXPECT_EQ(palettes.output.bank(6)[16 * 6 + 4], portrait_palette(7, 1)[4]);
  // A computer side's portrait waits.
  WorkRecord* c = damsontest::MakeEffect(31, 0);
  c->variant = 2;
  Run(c, eff_routine31_run, 3);
  EXPECT_EQ(c->routine0, 0);
}

TEST_F(SelectWorks, TheCursorFollowsItsCharacterAndStopsOnAChoice) {
  PlayerWork& p = player_works[0];
  p.human = 1;
  p.character = 10;
  WorkRecord* w = damsontest::MakeEffect(31, 0);
  Run(w, eff_routine31_run, 2);
  EXPECT_EQ(w->x_int(), kCursorPlaces[10].x);
  EXPECT_EQ(w->y_int(), kCursorPlaces[10].y);
  EXPECT_EQ(w->layer, 1);
  p.confirmed = 1;
  Run(w, eff_routine31_run);
  EXPECT_EQ(w->routine1, 1);
  const uint16_t frozen = w->pattern;
  Run(w, eff_routine31_run, 20);
  EXPECT_EQ(w->pattern, frozen);
}

TEST_F(SelectWorks, AMarkerShowsWhoStandsOnItsCharacter) {
  WorkRecord* w = damsontest::MakeEffect(30, 0);
  w->variant = 4;
  Run(w, eff_routine30_run, 2);
  EXPECT_EQ(w->pattern, sp::kMarker + 2 * 4 + 1);  // state 4: plain
  EXPECT_EQ(w->layer, 5);
  player_works[1].human = 1;
  player_works[1].character = 4;
  Run(w, eff_routine30_run);
  EXPECT_EQ(w->pattern, sp::kMarker + 2 * 4);  // state 0: lit
  // Character 8's marker ends unless the special marker is shown.
  WorkRecord* eight = damsontest::MakeEffect(30, 0);
  eight->variant = 8;
  Run(eight, eff_routine30_run, 2);
  EXPECT_EQ(eight->active, 0);
}

TEST_F(SelectWorks, TheWinQuoteScreenPutsSideZerosWorksLeftUnlessLinkedWithTheirPalettes) {
  for (uint8_t link : {0, 1}) {
    obj_pools_init();
    game_state.link_game = link;
    player_works[0].character = 2;
    player_works[0].colour = 1;
    player_works[1].character = 6;
    player_works[1].colour = 0;
    round_end.loser_char = 7;
    game_state.loser_colour = 0;
    winquote_works_spawn();
    int portraits = 0, pieces = 0;
    for (const WorkRecord& w : effect_slots.works) {
      if (w.active == 0) continue;
      const int side = w.routine_no == 158 ? w.variant : (w.kind & 0x10) != 0 ? 1 : 0;
      const int left_side = link ? 1 : 0;
      EXPECT_EQ(w.x_int(), side == left_side ? 80 : 304) << int(w.routine_no);
      EXPECT_EQ(w.palette_override, 1);
      EXPECT_GE(w.palette, side == 0 ? 2 : 6);
      EXPECT_LE(w.palette, side == 0 ? 4 : 8);
      portraits += w.routine_no == 158 ? 1 : 0;
      pieces += w.routine_no == 74 ? 1 : 0;
    }
    EXPECT_EQ(portraits, 2);
    EXPECT_EQ(pieces, 6);
    // Side 0's character and colour (side 1's when linked), then the loser's.
    const uint16_t* first = link ? portrait_palette(6, 0) : portrait_palette(2, 1);
    EXPECT_TRUE(std::equal(Palette(2), Palette(2) + 48, first)) << int(link);
    EXPECT_TRUE(std::equal(Palette(6), Palette(6) + 48, portrait_palette(7, 0)));
  }
  game_state.link_game = 0;
}

}  // namespace
