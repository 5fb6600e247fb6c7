/*
 * Moves the three background layers once a frame and publishes their positions in bg_view. The
 * main layer, layer 0, follows the fighters; layers 1 and 2 then take their scroll from its
 * position or its step, by modes loaded for the stage, so the main layer must run first. While a
 * layer's routine is 0 it spends four calls starting up, and the main layer's first call loads the
 * stage's settings and builds its layers if needed. x() and y() are 16.16 fixed point, scroll_x
 * and scroll_y whole pixels.
 */
#include "titles/damson/draw/stage_frame.h"

#include <algorithm>
#include <cstring>

#include "platform/byte_order.h"
#include "shell/system/debug_print.h"
#include "titles/damson/draw/bg_layers.h"
#include "titles/damson/draw/bg_pieces.h"
#include "titles/damson/draw/display_layers.h"
#include "titles/damson/draw/line_scroll.h"
#include "titles/damson/draw/palette.h"
#include "titles/damson/draw/screen_layers.h"
#include "titles/damson/draw/stage_prep.h"
#include "titles/damson/system/data_layout.h"
#include "titles/damson/work/game_state.h"

namespace l = damson_layout;

namespace {

constexpr int16_t kGroundHeight = 40, kHeightCap = 168;
// The view is 384 pixels wide, and the window leaves 64 free on either side, so a span of 256 just
// fills it.
constexpr int32_t kScreenCentre = 192, kWindowLeft = 64, kWindowRight = 320;
constexpr int32_t kSpanCentred = 256, kSpanTooWide = 384;
constexpr int32_t kStepX = 6, kStepY = 2;
constexpr uint8_t kRight = 4, kLeft = 12, kUp = 0, kDown = 8;
constexpr int32_t kOne = 0x10000;

BgLayer& Main() { return bg_layers[0]; }

// A table row only for the stages it holds.
bool Framed(int32_t stage, int32_t count) {
  if (stage >= 0 && stage < count) return true;
  static bool reported = false;
  if (!reported) DebugLog(0, "damson: stage %d has no stage frame tables; the stage keeps its settings\n", int(stage));
  reported = true;
  return false;
}

// ---- The main layer ----

void MoveX(int32_t e) {
  BgLayer& m = Main();
  const int16_t old = m.scroll_x;
  if (e >= 0) {
    int32_t x = old + std::min(e, kStepX);
    if (x > stage_state.scroll_x_max) x = stage_state.scroll_x_max;
    m.scroll_x = int16_t(x);
    m.x_dir = kRight;
  } else {
    int32_t x = old + std::max(e, -kStepX);
    if (x < stage_state.scroll_x_min) x = stage_state.scroll_x_min;
    m.scroll_x = int16_t(x);
    m.x_dir = kLeft;
  }
  // Taken after the limits, so it is the distance really moved: from 500 with e = 20 it is 6, but
  // 3 when scroll_x_max is 503.
  m.x_step = int16_t(m.scroll_x - old);
}

void StageSetup() {
  BgLayer& m = Main();
  stage_limits_load();
  stage_modes_load();
  stage_layer_order_load();
  m.x_dir = m.y_dir = m.flip_flag = m.mode_flag = 0;
  game_state.fight_started = 0;
  // A stage already built skips the building below, but its limits, modes, layer order and first 8
  // palette banks are loaded afresh at each start.
  const bool build = stage_data.built == 0;
  if (build) {
    for (int layer = 0; layer < 3; ++layer) bg_tpages_setup(layer);
    bg_sprite_prims_init();
    bg_overlay_prims_init();
  }
  bg_line_scroll_setup();
  std::copy_n(palettes.reference.colours, 8 * kBankColours, palettes.source.colours);
  if (build) {
    // The block is checked again: what was loaded over it since its
    // preparation builds nothing.
    if (stage_data.ok && stage_data_check(stage_data.base, stage_data.bytes) != nullptr) {
      FaultPrint("%s: its stage data was overwritten before its layers were built; they stay empty\n",
                 stage_data.name);
      stage_data.ok = false;
    }
    if (stage_data.ok) {
      const uint8_t* body = stage_data.base + l::kStageHeaderBytes;
      bg_layer1_build(body + pf::Le32(stage_data.base + l::kSdTile16Map), kTile16Count);
      bg_layer2_build(body + pf::Le32(stage_data.base + l::kSdTile32Map), kTile32Count);
    }
    bg_strips_build();
    obj_sprite_list_clear();
    fighter_gfx_reset();
    // Set even when the data was refused, so the build is not tried again while this flag stands.
    stage_data.built = 1;
  }
}

void MainStartUp() {
  BgLayer& m = Main();
  switch (m.step) {
    case 0:
      StageSetup();
      ++m.step;
      break;
    // Two idle calls keep the main layer level with the others: OtherLayer also counts four calls,
    // so layers started together all begin to run on the fifth.
    case 1:
    case 2:
      ++m.step;
      break;
    default:
      m.routine = 1;
      m.step = 0;
      m.hold = 0;
      game_state.fight_started = 1;
      break;
  }
}

void MainRunning() {
  BgLayer& m = Main();
  m.x_step = m.y_step = 0;
  // scroll_step lasts one frame, as it is cleared below. While it is set a held main layer does
  // not follow; hold by itself does not stop the following here.
  const bool follow = game_state.paused_side == 0 && (game_state.scroll_step == 0 || m.hold == 0);
  if (follow) {
    if (m.x_mode == 0) camera_follow_x();
    if (m.y_mode == 0) camera_follow_y();
  }
  game_state.scroll_step = 0;
  m.prev_x = m.scroll_x;
  bg_view.tile16_x = int16_t(m.scroll_x - 256);
  m.prev_y = m.scroll_y;
  bg_view.tile16_y = int16_t(-m.scroll_y);
}

// ---- Layers 1 and 2 ----

void Publish(int layer) {
  BgLayer& r = bg_layers[layer];
  int16_t& x = layer == 1 ? bg_view.strip_x : bg_view.tile32_x;
  int16_t& y = layer == 1 ? bg_view.strip_y : bg_view.tile32_y;
  x = int16_t(r.scroll_x - 256);
  y = int16_t(-r.scroll_y);
}

void Follow(BgLayer& r, int32_t offset) {
  r.set_x(Main().scroll_x * kOne + offset - kScreenCentre * kOne);
}

void Layer1X(BgLayer& r) {
  switch (r.x_mode) {
    case 0: Follow(r, line_scroll_task.profile_a); break;
    case 1:
      // 0x4000 is a quarter pixel, so the layer drifts one pixel in 4 frames. On reaching 1280 it
      // goes back 512 to 768, and the loop takes 2048 frames.
      r.set_x(r.x() + 0x4000);
      if (r.x() >= 1280 * kOne) r.set_x(r.x() - 512 * kOne);
      break;
    case 2:
      r.set_x(r.x() + 0x4000);
      if (r.x() >= 768 * kOne) r.set_x(r.x() - 512 * kOne);
      r.x_dir = kRight;
      break;
    case 3:
      if (stage_state.bonus_stage == 0) r.set_x(704 * kOne);
      break;
    case 4: Follow(r, line_scroll_task.profile_a + (r.flip_flag != 0 ? 576 * kOne : 0)); break;
    default: break;
  }
}

// Modes 2 to 6 add 1/2, 5/4, 9/8, 7/8 and 3/4 of the main layer's step d: a step of 2 pixels moves
// mode 6 by 1 + 0.5 = 1.5. They hold no absolute position, so the result depends on where the
// layer started and on every step being applied. A mode not listed leaves the layer where it is.
void Layer1Y(BgLayer& r, int32_t d) {
  switch (r.y_mode) {
    case 1: r.set_y(Main().scroll_y * kOne); break;
    case 2: r.set_y(r.y() + (d >> 1)); break;
    case 3: r.set_y(r.y() + d + (d >> 2)); break;
    case 4: r.set_y(r.y() + d + (d >> 3)); break;
    case 5: r.set_y(r.y() + d - (d >> 3)); break;
    case 6: r.set_y(r.y() + (d >> 1) + (d >> 2)); break;
    case 7:
      if (r.mode_flag != 0) r.scroll_y = int16_t(r.flip_flag != 0 ? -8 : 0);
      else r.set_y(r.y() + d);
      break;
    default: break;
  }
}

void Layer2X(BgLayer& r) {
  if (r.x_mode == 0) Follow(r, line_scroll_task.profile_b);
  else if (r.x_mode == 1 && stage_state.bonus_stage == 0) r.set_x(448 * kOne);
}

// The mode numbers differ from layer 1's: 5 is 5/4 of the step here and 7/8 there. Mode 6 uses the
// layer's own y_step as a distance from the main layer.
void Layer2Y(BgLayer& r, int32_t d) {
  switch (r.y_mode) {
    case 1: r.set_y(Main().y()); break;
    case 2: r.set_y(r.y() + (d >> 1) + (d >> 2)); break;
    case 3: r.set_y(r.y() + (d >> 1)); break;
    case 4: r.set_y(r.y() + d - (d >> 3)); break;
    case 5: r.set_y(r.y() + d + (d >> 2)); break;
    case 6: r.scroll_y = int16_t(Main().scroll_y - r.y_step); break;
    default: break;
  }
}

void OtherLayer(int layer) {
  BgLayer& r = bg_layers[layer];
  if (r.routine == 0) {
    if (r.step == 1) {
      r.x_dir = r.y_dir = r.flip_flag = r.mode_flag = 0;
      Publish(layer);
    }
    if (++r.step == 4) {
      r.routine = 1;
      r.step = 0;
    }
    return;
  }
  if (game_state.paused_side == 0) {
    r.x_dir = Main().x_dir;
    if (layer == 1) Layer1X(r);
    else Layer2X(r);
    if (game_state.scroll_freeze == 0) {
      r.y_dir = Main().y_dir;
      const int32_t d = Main().y_step * kOne;
      if (layer == 1) Layer1Y(r, d);
      else Layer2Y(r, d);
    }
  }
  // A hold stops what is published, not the scroll computed above, so on release the layer is
  // shown where it has got to meanwhile.
  if (r.hold == 0) {
    r.prev_x = r.scroll_x;
    r.prev_y = r.scroll_y;
    Publish(layer);
  }
}

}  // namespace

void camera_follow_x() {
  const PlayerWork& a = player_works[0];
  const PlayerWork& b = player_works[1];
  const bool a_left = a.work.x_int() <= b.work.x_int();
  const PlayerWork& left = a_left ? a : b;
  const PlayerWork& right = a_left ? b : a;
  const int32_t lo = left.work.x_int() - left.half_width, hi = right.work.x_int() + right.half_width;
  const int32_t span = hi - lo;
  const int32_t x = Main().scroll_x;
  if (span >= kSpanTooWide) return;
  if (span >= kSpanCentred) {
    // Edges at 400 and 700 with the scroll at 340 give 550 - 340 - 192 = 18, of which MoveX takes
    // 6 in this frame.
    const int32_t e = (lo + hi) / 2 - x - kScreenCentre;
    if (e != 0) MoveX(e);
    return;
  }
  // With a span under 256 at most one edge can be outside the window, so the right one may be
  // tested first and end the call.
  const int32_t right_edge = hi - x - kWindowRight;
  if (right_edge >= 0) {
    MoveX(right_edge);
    return;
  }
  const int32_t left_edge = lo - x - kWindowLeft;
  if (left_edge < 0) MoveX(left_edge);
}

void camera_follow_y() {
  if (bg_layers[2].hold != 0 || round_state.hold_order != 0 || bg_ground_offset != 0) return;
  int32_t h = 0;
  for (const PlayerWork& p : player_works) h = std::max<int32_t>(h, p.camera_ground != 0 ? kGroundHeight : p.work.y_int());
  h = std::min<int32_t>(h, kHeightCap);
  BgLayer& m = Main();
  // Eight pixels of height give one of scroll: a height of 120 asks for 10, and from 4 the scroll
  // goes to 6, as a call moves it by 2 at most. The height cap of 168 keeps the target at 16 or
  // less.
  const int32_t d = (h - kGroundHeight) / 8 - m.scroll_y;
  const int16_t old = m.scroll_y;
  if (d < 0) {
    m.y_dir = kDown;
    m.scroll_y = int16_t(std::max<int32_t>(old + std::max(d, -kStepY), stage_state.scroll_y_low));
  } else {
    m.y_dir = kUp;
    m.scroll_y = int16_t(std::min<int32_t>(old + std::min(d, kStepY), stage_state.scroll_y_high));
  }
  m.y_step = int16_t(m.scroll_y - old);
}

void stage_frame_update() {
  if (Main().routine == 0) MainStartUp();
  else MainRunning();
  // The line-scroll pieces follow the main layer: its scroll sideways, its
  // drawn height (the tiles' offset) downward.
  bg_pieces.scroll_x = bg_pieces.layer0_scroll = Main().scroll_x;
  bg_pieces.scroll_y = bg_view.tile16_y;
  bg_line_scroll_step();
  OtherLayer(1);
  OtherLayer(2);
  bg_stage_sprites();
  bg_layer2_scroll_layout();
  bg_layer1_scroll_layout();
  obj_sprites_emit();
}

void stage_frame() { stage_frame_update(); }

void stage_frame_freeze_bg() {
  if (game_state.layer_mask == 15 && stage_state.stage >= 0 && stage_state.stage < kFramedStages) {
    // The hold outlasts this call; in this file the main layer's alone is cleared, by MainStartUp.
    // Layer 2's hold also stops camera_follow_y, so the main layer no longer follows the fighters'
    // height.
    for (BgLayer& r : bg_layers) r.hold = 1;
  }
  stage_frame();
}

void stage_start_scroll() {
  const int32_t s = stage_state.stage;
  if (!Framed(s, kFramedStages)) return;
  const StageStartScroll& t = kStageStartScroll[s];
  bg_layers[1].set_x(t.x1 * kOne), bg_layers[1].set_y(t.y1 * kOne);
  bg_layers[0].set_x(t.x0 * kOne), bg_layers[0].set_y(t.y0 * kOne);
  bg_layers[2].set_x(t.x2 * kOne), bg_layers[2].set_y(t.y2 * kOne);
}

void stage_limits_load() {
  const int32_t s = stage_state.stage;
  if (!Framed(s, kFramedStages)) return;
  const StageLimits& t = kStageLimits[s];
  stage_state.scroll_x_min = t.x_min;
  stage_state.scroll_x_max = t.x_max;
  stage_state.scroll_y_low = t.y_low;
  stage_state.scroll_y_high = t.y_high;
  stage_state.ground_height = kGroundHeight;
}

void stage_modes_load() {
  const int32_t s = stage_state.stage;
  if (!Framed(s, kFramedStages)) return;
  const uint8_t* m = kStageModes[s];
  // The table's pairs run layer 1, layer 0, layer 2, not in the order of the layer numbers.
  bg_layers[1].x_mode = m[0], bg_layers[1].y_mode = m[1];
  bg_layers[0].x_mode = m[2], bg_layers[0].y_mode = m[3];
  bg_layers[2].x_mode = m[4], bg_layers[2].y_mode = m[5];
}

void stage_layer_order_load() {
  const int32_t s = stage_state.stage;
  if (s == 15) return;  // stage 15 keeps the order it has
  if (Framed(s, 15)) bg_view.layer_order = kStageLayerOrder[s];
}
