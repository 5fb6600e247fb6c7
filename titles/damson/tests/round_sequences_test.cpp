// The round-over sequences: how long each banner, the notice and the tally
// stand, by how the round ended; the round-end mark of the wireless link.
#include <gtest/gtest.h>

#include <string>

#include "titles/damson/draw/screen_layers.h"
#include "titles/damson/draw/text_layer.h"
#include "titles/damson/effects/effect_manager.h"
#include "titles/damson/effects/round_effects.h"
#include "titles/damson/flow/one_player.h"
#include "titles/damson/flow/round_sequences.h"
#include "titles/damson/tests/damson_fixture.h"
#include "titles/damson/work/game_state.h"
#include "titles/damson/work/object_pools.h"

namespace {

// What a sequence showed: the frames (from 1) a text entry was first up and
// first taken down again, a notice and the first tally line were spawned,
// and the sequence ended.
struct Seen {
  int banner_up = 0, banner_down = 0, caption_up = 0, notice = 0, tally_line = 0, end = 0;
};

struct RoundOverFixture : ::testing::Test {
  void SetUp() override {
    damsontest::ResetGameRecords();
    flow_state = FlowState{};
    flow_state.step1 = 2;
    flow_state.step2 = 6;
    for (PlayerWork& p : player_works) p = PlayerWork{};
    player_works[1].side = 1;
    obj_pools_init();
    draw_buffers_init();
    text_sprites_clear();
    text_layer.changed = 0;
    net_link_record = NetLinkRecord{};
  }
  static bool Spawned(uint8_t routine, int kind) {
    for (const WorkRecord& w : effect_slots.works) {
      if (w.active != 0 && w.routine_no == routine && (kind < 0 || (w.kind & 127) == kind)) return true;
    }
    return false;
  }
  Seen Run(int limit = 1000) {
    Seen s;
    for (int frame = 1; frame <= limit && s.end == 0; ++frame) {
      round_intro_step();
      const bool banner = text_layer.sprites[120].page != 0, caption = text_layer.sprites[211].page != 0;
      if (banner && s.banner_up == 0) s.banner_up = frame;
      if (!banner && s.banner_up != 0 && s.banner_down == 0) s.banner_down = frame;
      if (caption && s.caption_up == 0) s.caption_up = frame;
      if (s.notice == 0 && Spawned(kNoticeRoutine, -1)) s.notice = frame;
      if (s.tally_line == 0 && Spawned(kTallyLineRoutine, 0)) s.tally_line = frame;
      if (flow_state.step2 != 6) s.end = frame;
    }
    return s;
  }
  void Won(int side, bool human) {
    round_state.round_result = uint8_t(side + 1);
    round_end.winner_side = uint8_t(side);
    round_end.winner_human = human ? 1 : 0;
    player_works[side].vitality = 100;
  }
};

TEST_F(RoundOverFixture, EachEndShowsItsBannersNoticeAndTallyForTheirTimes) {
  struct Case {
    const char* what;
    uint8_t result, draw_reason, time_over;
    bool human;
    int banner_up, banner_down, notice, tally_line, end;
  };
  // A win's tally starts with the notice's end; 3 frames later the time
  // line (a human's win: its end is the count's); a computer's win waits
  // 180 frames and shows no tally.
  const Case cases[] = {
      {"time-over win", 1, 0, 1, true, 1, 241, 242, 307, -1},
      {"knock-out win", 1, 0, 0, true, 0, 0, 2, 67, -1},
      {"computer win", 2, 0, 0, false, 0, 0, 2, 0, 243},
      {"time-over draw", 255, 1, 1, false, 1, 241, 0, 0, 422},
      {"double knock-out", 255, 255, 0, false, 2, 182, 0, 0, 182},
  };
  for (const Case& c : cases) {
    SetUp();
    if (c.result == 255) {
      round_state.round_result = 255;
      round_state.draw_reason = c.draw_reason;
    } else {
      Won(c.result - 1, c.human);
    }
    round_state.time_over = c.time_over;
    const Seen s = Run(c.end > 0 ? c.end + 10 : 320);
    EXPECT_EQ(net_link_record.words[7], 1) << c.what;
    EXPECT_EQ(s.banner_up, c.banner_up) << c.what;
    if (c.banner_down != 0) {
      EXPECT_EQ(s.banner_down, c.banner_down) << c.what;
    }
    EXPECT_EQ(s.notice, c.notice) << c.what;
    EXPECT_EQ(s.tally_line, c.tally_line) << c.what;
    if (c.end >= 0) {
      EXPECT_EQ(s.end, c.end) << c.what;
    }
  }
}

// The final round shows no tally lines: its banner stands 120 frames and
// its caption joins 44 frames on, unless the text list was cleared since
// (then the caption is taken away instead).
TEST_F(RoundOverFixture, TheFinalRoundsBannerStandsAndItsCaptionJoinsUnlessTheListWasCleared) {
  for (const uint8_t cleared : {0, 1}) {
    SetUp();
    Won(0, true);
    round_end.final_round = 1;
    text_layer.changed = cleared;
    const Seen s = Run();
    EXPECT_EQ(s.tally_line, 0) << int(cleared);
    EXPECT_EQ(s.banner_up, 67) << int(cleared);
    EXPECT_EQ(s.end, 67 + 120) << int(cleared);
    EXPECT_EQ(s.caption_up, cleared != 0 ? 0 : 67 + 45) << int(cleared);
  }
}

}  // namespace
