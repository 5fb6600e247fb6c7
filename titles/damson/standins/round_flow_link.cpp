// Stand-in for DAMSON's round flow (its linked match), which replaces this
// file: the link flow's steps (a versus caption naming both sides'
// versions for 60 frames, then the two figures standing on the ground with
// the round timer, the wireless exchange released as play begins, START
// pausing and the pause menu's quit ending the match), and the stage frame (nothing here: the link flow draws its stage).
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "portlayer/damson_build.h"
#include "titles/damson/draw_buffers.h"
#include "titles/damson/game_tasks.h"
#include "titles/damson/main_loop.h"
#include "titles/damson/pad_words.h"
#include "titles/damson/palette.h"
#include "titles/damson/pause_menu.h"
#include "titles/damson/resets.h"
#include "titles/damson/scratch_work.h"
#include "titles/damson/screen_works.h"
#include "titles/damson/settings_tables.h"
#include "titles/damson/standins/link_stage.h"
#include "titles/damson/one_player.h"
#include "titles/damson/standins/player_control.h"
#include "titles/damson/standins/round_flow.h"
#include "titles/damson/text_layer.h"
#include "titles/damson/text_writers.h"

LinkMatch link_match;
uint8_t link_match_running = 0;

namespace {

constexpr int32_t kCaptionFrames = 60;
constexpr int kFightStep = 5;
constexpr int32_t kGroundY = 200;
constexpr int32_t kStartX[2] = {104, 280};
constexpr const char* kVersionNames[3] = {"NORMAL", "ASPEN", "DAMSON"};

// The stage's packets: sky and ground, then each figure's head, body and
// two legs, chained in that order.
struct Stage {
  PrimTile sky, ground;
  PrimPolyF4 parts[2][4];
  uint32_t table[1];
  uint8_t drawn;  // the frame's stage_frame ran
};
Stage g_stage;

void Colour(PrimHead& h, uint32_t rgb) {
  h.r = uint8_t(rgb >> 16), h.g = uint8_t(rgb >> 8), h.b = uint8_t(rgb);
}

// Figures in their versions' colours: NORMAL green, ASPEN blue, DAMSON red.
constexpr uint32_t kVersionColours[3][2] = {{0x30B040, 0x1C6024}, {0x3868E0, 0x203C88}, {0xE04030, 0x882418}};

void Quad(PrimPolyF4& q, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t rgb) {
  q.head.code = kPrimPolyF4;
  Colour(q.head, rgb);
  q.x0 = int16_t(x0), q.y0 = int16_t(y0), q.x1 = int16_t(x1), q.y1 = int16_t(y0);
  q.x2 = int16_t(x0), q.y2 = int16_t(y1), q.x3 = int16_t(x1), q.y3 = int16_t(y1);
}

void BuildStage() {
  static bool registered = false;
  if (!registered) {
    DamsonPacketAreas().Add(&g_stage, sizeof g_stage);
    registered = true;
  }
  const ScratchWork& s = Scratch();
  const int32_t ox = s.scr_origin_x, oy = s.scr_origin_y;
  g_stage.sky = PrimTile{};
  g_stage.sky.head.code = kPrimTile;
  Colour(g_stage.sky.head, 0x182848);
  g_stage.sky.x = int16_t(ox), g_stage.sky.y = int16_t(oy), g_stage.sky.w = 384, g_stage.sky.h = int16_t(kGroundY);
  g_stage.ground = PrimTile{};
  g_stage.ground.head.code = kPrimTile;
  Colour(g_stage.ground.head, 0x6A4A2A);
  g_stage.ground.x = int16_t(ox), g_stage.ground.y = int16_t(oy + kGroundY), g_stage.ground.w = 384;
  g_stage.ground.h = 40;
  for (int side = 0; side < 2; ++side) {
    const int32_t v = std::min<int32_t>(player_works[side].version, 2);
    const uint32_t light = kVersionColours[v][0], dark = kVersionColours[v][1];
    const int32_t x = ox + kStartX[side], y = oy + kGroundY;
    PrimPolyF4* p = g_stage.parts[side];
    Quad(p[0], x - 8, y - 96, x + 8, y - 80, 0xE8C8A0);   // head
    Quad(p[1], x - 14, y - 78, x + 14, y - 40, light);    // body
    Quad(p[2], x - 12, y - 40, x - 2, y, dark);           // legs
    Quad(p[3], x + 2, y - 40, x + 12, y, dark);
  }
  prim_set_next(&g_stage.sky, &g_stage.ground);
  prim_set_next(&g_stage.ground, &g_stage.parts[0][0]);
  for (int i = 0; i < 7; ++i) prim_set_next(&g_stage.parts[0][0] + i, &g_stage.parts[0][0] + i + 1);
}

void DrawTimer() {
  const int32_t t = std::clamp(link_match.timer, 0, 99);
  text_sprite_set(176, 256 - 20, 200, 28, 13, int16_t(0xC0 + t / 10), 0, 0);
  text_sprite_set(192, 256 - 20, 201, 28, 13, int16_t(0xC0 + t % 10), 0, 0);
}

void DrawCaption() {
  char line[40];
  const int v0 = std::min<int>(player_works[0].version, 2), v1 = std::min<int>(player_works[1].version, 2);
  std::snprintf(line, sizeof line, "%s VS %s", kVersionNames[v0], kVersionNames[v1]);
  text_sprites_clear();
  text_line_write(0, 192 - 6 * int32_t(std::strlen(line)), 100, 2, line);
  text_line_write(60, 120, 132, 1, "LINKED MATCH");
}

// Step 0: the versus caption.
void VersusStep() {
  FlowState& f = flow_state;
  if (f.timer0 == 0) {
    pal_fade_apply(kAllGameBanks, 0);
    disp_enable(1);
    DrawCaption();
  }
  text_layer_draw();
  if (++f.timer0 >= kCaptionFrames) {
    f.step0 = 1;
    f.timer0 = 0;
    text_sprites_clear();
    bg_layers_reset(0);
    display_layers.layer_mask |= 2;  // the stage
    link_match = LinkMatch{99, 0};
    // Play begins: the wireless exchange, held since the match was agreed,
    // runs from here on.
    game_record.link_phase = 1;
  }
}

// START pauses and starts the game again (the pausing side's START).
void PauseToggle() {
  GameRecord& g = game_record;
  if (g.pause_side == 0) {
    for (int side = 0; side < 2; ++side) {
      if (pad_states[side].pressed & kPadStart) {
        g.pause_side = uint8_t(side + 1);
        return;
      }
    }
  } else if (pad_states[g.pause_side - 1].pressed & kPadStart) {
    g.pause_side = 0;
  }
}

void DrawStage();

// Step 1: the match.
void MatchStep() {
  FlowState& f = flow_state;
  f.step2 = kFightStep;
  PauseToggle();
  pause_screen_step();
  if (game_record.link_end == 1) return;
  if (game_record.pause_side == 0 && ++link_match.frames % 60 == 0 && link_match.timer > 0) --link_match.timer;
  DrawTimer();
  DrawStage();
  screen_layers_emit();
}

void DrawStage() {
  BuildStage();
  g_stage.drawn = 1;
}

using LinkStep = void (*)();
constexpr LinkStep kLinkSteps[2] = {VersusStep, MatchStep};

void GameFrame() {
  ++flow_state.frame_count;
  aux_works_run();
  kLinkSteps[std::min<int>(flow_state.step0, 1)]();
}

}  // namespace

void link_stage_clear() {
  g_stage.drawn = 0;
  ot_clear(g_stage.table, 1);
}

void link_stage_link(uint32_t* entry) {
  if (g_stage.drawn == 0) return;
  g_stage.drawn = 0;
  ot_add_prims(entry, &g_stage.sky, &g_stage.parts[1][3]);
}

void link_versions_wait() {
  GameRecord& g = game_record;
  g.link_end = 0;
  g.link_byte = 0;
  const uint16_t selection = LinkSelection(settings.linked_options);
  version_selection()[0] = uint8_t(selection & 15);
  version_selection()[1] = uint8_t(selection >> 4 & 15);
  for (int side = 0; side < 2; ++side) player_works[side].version = version_selection()[side];
  flow_state.step0 = 0;
  flow_state.timer0 = 0;
  link_match_running = 1;
  while (g.link_end != 1) {
    GameFrame();
    if (g.extra_frame != 0) {
      if (g.link_end == 1) break;
      GameFrame();
      g.extra_frame = 0;
    }
    gtask_wait(1);
    if (g.link_phase == 1) {
      main_requests.release = 1;
      main_requests.release_handshake = 2;
      g.link_phase = 0;
    }
  }
  link_match_running = 0;
}
