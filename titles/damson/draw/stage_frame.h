// The stage's step of a fighting frame: the main layer (background layer 0)
// follows the two fighters within the stage's limits, the floor's line
// scroll steps, layers 1 and 2 follow the main layer by their stage's modes
// (the line-scroll profile's two offsets give each its own rate), and the
// strips, the tiles and the sprite slots are laid out for the new scroll.
// The per-stage tables hold stages 0-15 (the layer order 0-14); another
// stage changes nothing (reported once).
#pragma once

#include <cstdint>

inline constexpr int kFramedStages = 16;

void stage_frame();
void stage_frame_update();
// With every display layer on and a stage below 16: the three layers hold
// their published scroll, then stage_frame.
void stage_frame_freeze_bg();
// The three layers' scroll from the stage's start-scroll table (a round's
// beginning).
void stage_start_scroll();
void stage_limits_load();
void stage_modes_load();
void stage_layer_order_load();

// The main layer's followers (the fighters' extents and heights).
void camera_follow_x();
void camera_follow_y();

// The per-stage tables' rows: start scroll of layers 1, 0 and 2 (x, y),
// limits (x min, x max, y lower, y upper), modes of layers 1, 0 and 2 (x,
// y), the display layers' order. Stages 0-11 fight on a floor 384 pixels of
// scroll wide; the bonus stages (12-14) and stage 15 do not scroll sideways.
struct StageStartScroll {
  int16_t x1, y1, x0, y0, x2, y2;
};
struct StageLimits {
  int16_t x_min, x_max, y_low, y_high;
};
inline constexpr StageStartScroll kStageStartScroll[kFramedStages] = {
    {352, 0, 448, 0, 448, 0}, {448, 0, 448, 0, 448, 0},   {448, 0, 448, 0, 448, 0}, {448, 0, 448, 0, 448, 0},
    {448, 0, 448, 0, 448, 0}, {448, 0, 448, 0, 448, 0},   {256, 0, 448, 0, 448, 0}, {448, 0, 448, 0, 448, 0},
    {448, 0, 448, 0, 448, 0}, {448, 0, 448, 0, 448, 0},   {448, 0, 448, 0, 448, 0}, {448, 256, 448, 0, 448, 0},
    {240, 0, 256, 0, 256, 0}, {256, 0, 256, 0, 256, 0},   {256, 0, 256, 0, 256, 0}, {256, 640, 0, 16, 256, 640},
};
inline constexpr StageLimits kStageLimits[kFramedStages] = {
    {256, 640, 0, 16}, {256, 640, 0, 16}, {256, 640, 0, 16}, {256, 640, 0, 16}, {256, 640, 0, 16}, {256, 640, 0, 16},
    {256, 640, 0, 16}, {256, 640, 0, 16}, {256, 640, 0, 16}, {256, 640, 0, 16}, {256, 640, 0, 16}, {256, 640, 0, 16},
    {0, 0, 0, 16},     {0, 0, 0, 16},     {0, 0, 0, 16},     {0, 0, 0, 16},
};
inline constexpr uint8_t kStageModes[kFramedStages][6] = {
    {1, 2, 0, 0, 0, 2}, {0, 1, 0, 0, 0, 1}, {2, 2, 0, 0, 0, 1}, {0, 2, 0, 0, 0, 1}, {3, 3, 0, 0, 0, 6}, {3, 3, 0, 0, 0, 1},
    {0, 1, 0, 0, 0, 1}, {4, 7, 0, 0, 0, 1}, {0, 1, 0, 0, 0, 1}, {0, 2, 0, 0, 0, 5}, {0, 2, 0, 0, 0, 1}, {0, 1, 0, 0, 0, 1},
    {3, 0, 1, 1, 1, 1}, {3, 1, 1, 0, 1, 1}, {2, 1, 1, 0, 1, 1}, {3, 1, 1, 0, 1, 1},
};
inline constexpr uint16_t kStageLayerOrder[15] = {0x3120, 0x3012, 0x3210, 0x3210, 0x3210, 0x3120, 0x3120, 0x3021,
                                                  0x3021, 0x3102, 0x3210, 0x3021, 0x3012, 0x3012, 0x3102};
