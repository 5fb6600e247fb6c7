/*
 * Fades the game's colours by recomputing the output table from the source table at a level, so
 * steps never build up rounding and the source stays intact. pal_fade_start arms a channel and
 * starts the fade task, which steps each channel that has a mask, counts the change and clears
 * fade_busy once both are idle. The frame end then uploads the output banks if the count is
 * nonzero. Callers that must wait for a fade poll fade_busy from their own task.
 */
#include "titles/damson/sound/stream_music.h"
#include "titles/damson/sound/sound_requests.h"
#include "titles/damson/draw/palette.h"

#include <algorithm>
#include <cstring>

#include "portlayer/damson_build.h"
#include "titles/damson/draw/draw_buffers.h"
#include "titles/damson/draw/frame_end.h"
#include "titles/damson/flow/game_tasks.h"
#include "titles/damson/draw/text_layer.h"
#include "titles/damson/draw/port_display.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/random.h"
#include "titles/damson/work/work_record.h"

Palettes palettes;

namespace {

constexpr int kFadeTask = 3;
constexpr uint16_t kRed = 0x001F, kGreen = 0x03E0, kBlue = 0x7C00, kOpaque = 0x8000;

template <typename Colour>
void ForBanks(uint16_t mask, Colour colour) {
  for (int b = 0; b < kPaletteBanks; ++b) {
    if (!(mask >> b & 1)) continue;
    const uint16_t* in = palettes.source.bank(b);
    uint16_t* out = palettes.output.bank(b);
    // Colour 0 is transparent and must stay 0. The others gain bit 15, so one darkened to black
    // becomes 0x8000 and still covers what is behind it.
    for (int i = 0; i < kBankColours; ++i) out[i] = in[i] == 0 ? 0 : colour(in[i]);
  }
}

// Moves the channel's level a step on; past its last level the channel stops.
void MoveLevel(PaletteFadeChannel& ch, int32_t level, int32_t step, bool up) {
  // Darkening moves two levels a step and brightening one, so a full fade takes 16 or 32 steps.
  // The level left behind is then out of range (32 or -1) and counts only while the mask is set.
  const int32_t next = up ? level + step : level - step;
  ch.level = int8_t(next);
  if (up ? next >= 32 : next < 0) ch.mask = 0;
}

void Step(int channel) {
  PaletteFadeChannel& ch = palettes.channels[channel];
  // Mode bit 1 picks brightening and bit 0 the outward direction.
  if (ch.mode & 2) pal_brighten_step(channel, ch.level);
  else pal_darken_step(channel, ch.level);
}

}  // namespace

void pal_darken_step(int channel, int32_t level) {
  PaletteFadeChannel& ch = palettes.channels[channel];
  ForBanks(ch.mask, [level](uint16_t c) {
    // One level is 1 in red, 32 in green and 1024 in blue, the same step in each 5-bit field: 10,
    // 10, 10 at level 4 becomes 6, 6, 6.
    const int32_t red = std::max(0, int32_t(c & kRed) - level);
    const int32_t green = int32_t(c & kGreen) - 32 * level;
    const int32_t blue = int32_t(c & kBlue) - 1024 * level;
    return uint16_t(red | (green > 0 ? green : 0) | (blue > 0 ? blue : 0) | kOpaque);
  });
  MoveLevel(ch, level, 2, ch.mode == 1);
}

void pal_brighten_step(int channel, int32_t level) {
  PaletteFadeChannel& ch = palettes.channels[channel];
  ForBanks(ch.mask, [level](uint16_t c) {
    const int32_t red = std::min(int32_t(kRed), int32_t(c & kRed) + level);
    // The clamp at the field's own mask keeps a full green from carrying into blue.
    const int32_t green = std::min(int32_t(kGreen), int32_t(c & kGreen) + 32 * level);
    const int32_t blue = std::min(int32_t(kBlue), int32_t(c & kBlue) + 1024 * level);
    return uint16_t(blue | kOpaque | red | green);
  });
  MoveLevel(ch, level, 1, (ch.mode & 1) != 0);
}

void pal_fade_start(int32_t channel, uint16_t mask, uint8_t mode, int8_t speed) {
  PaletteFadeChannel& ch = palettes.channels[channel & 1];
  ch.speed = speed;
  ch.mask = mask;
  ch.mode = mode;
  ch.counter = palettes.channels[0].speed;
  // The fade-ins start fully changed and work back to the source colours; the fade-outs start from
  // them.
  ch.level = int8_t(mode == 0 || mode == 2 ? 31 : 0);
  game_state.fade_busy = 1;
  gtask_start(kFadeTask, pal_fade_task);
}

int32_t pal_fade_apply(uint16_t mask, int32_t code) {
  PaletteFadeChannel& ch = palettes.channels[0];
  // The code is read as a signed byte: 225 is -31, which darkens every colour to black.
  const int32_t level = std::abs(int32_t(int8_t(code)));
  ch.mask = mask;
  ch.level = int8_t(level);
  if (code & 0x80) pal_darken_step(0, level);
  else pal_brighten_step(0, level);
  // The step has moved the level on by whatever mode was left; without a mask the fade task
  // ignores it.
  ch.mask = 0;
  ++palettes.changed;
  return level;
}

void pal_black_screen(int8_t speed) {
  pal_fade_start(0, kAllGameBanks, 0, speed);
  pal_fade_start(1, 0, 0, speed);
  // Banks 0-8 go dark at once, ahead of the fade's first step; bank 9 is left alone.
  std::memset(palettes.output.colours, 0, 9 * kBankColours * sizeof(uint16_t));
  gpu_set_disp_mask_x64(1);
}

void pal_black_screen_default() { pal_black_screen(1); }

void pal_fade_in_banks(uint16_t mask, int8_t speed) {
  pal_fade_apply(mask, 225);
  pal_fade_start(0, mask, 0, speed);
  pal_fade_start(1, 0, 0, speed);
  gpu_set_disp_mask_x64(1);
}

void pal_fade_out_banks(uint16_t mask, int8_t speed) {
  const PaletteFadeChannel& ch = palettes.channels[0];
  // A fade-out that interrupts a running fade goes on from its level, so the picture does not
  // jump. pal_fade_start resets the level, hence the write after it.
  const int8_t level = ch.mask != 0 ? ch.level : 0;
  pal_fade_start(0, mask, 1, speed);
  palettes.channels[0].level = level;
  // Channel 1 has no banks to fade but needs mode 1: the task turns the display off only when both
  // channels have it.
  pal_fade_start(1, 0, 1, speed);
}

void pal_fade_out(int8_t speed) { pal_fade_out_banks(kAllGameBanks, speed); }

void pal_fade_out_default() { pal_fade_out(1); }

void pal_fade_out_wait(int8_t speed) {
  port_flags.fading_wait = 1;
  pal_fade_out(speed);
  // At speed 2 this waits 62, longer than the 32 passes the sixteen steps need; the loop then
  // covers a fade that is still busy.
  gtask_wait(speed * 31);
  while (game_state.fade_busy != 0) gtask_wait(1);
  port_flags.fading_wait = 0;
}

void pal_fade_task() {
  for (;;) {
    for (int k = 0; k < 2; ++k) {
      PaletteFadeChannel& ch = palettes.channels[k];
      if (ch.mask == 0) continue;
      // Speed 2 steps on every second pass; 1 or less steps on every pass.
      if (--ch.counter > 0) continue;
      ch.counter = ch.speed;
      Step(k);
      ++palettes.changed;
    }
    if (palettes.channels[0].mask == 0 && palettes.channels[1].mask == 0) break;
    gtask_wait(1);
  }
  // A finished fade-out leaves the display off.
  if (port_flags.display_keep != 1 && palettes.channels[0].mode == 1 && palettes.channels[1].mode == 1) {
    gpu_set_disp_mask_x64(0);
  }
  palettes.channels[0].mask = palettes.channels[1].mask = 0;
  game_state.fade_busy = 0;
  gtask_end();
}

void pal_tables_init() {
  uint16_t* bank6 = palettes.source.bank(6);
  uint16_t* bank8 = palettes.source.bank(8);
  std::copy_n(kPaletteTableA.data(), 32, bank6 + 16);
  std::copy_n(kPaletteTableB.data(), 32, bank8 + 96);
  // Fills 128-255, so the copies into 176-191 and 192-207 must come after it.
  std::copy_n(kPaletteTableA.data(), 128, bank8 + 128);
  std::copy_n(bank6 + 192, 16, bank8 + 192);
  // Half as bright, the semi-transparency bit kept (and copied down a bit).
  for (int i = 0; i < 16; ++i) bank8[i] = uint16_t(int16_t(bank6[192 + i]) >> 1);
  std::copy_n(bank6, 16, bank8 + 176);
}

void pal_tables_default() {
  // Replaces all of 128-255, including the two palettes pal_tables_init copied there from bank 6.
  std::copy_n(kPaletteTableC.data(), 128, palettes.source.bank(8) + 128);
  std::copy_n(kPaletteTableD.data(), 32, palettes.source.bank(8));
  std::copy_n(kPaletteTableE.data(), 16, palettes.source.bank(6) + 16);
}

void pal_banks_upload_if_changed() {
  if (palettes.changed == 0) return;
  // One changed bank sends all ten rows.
  for (int b = 0; b < kPaletteBanks; ++b) gpu_load_clut_x64(palettes.output.bank(b), 0, 490 + b);
  palettes.changed = 0;
}

void screen_blank_wait() {
  static constexpr uint8_t kEmptyRecord[2] = {0, 0};
  still_view.still = 1;
  xa_control(4, 0);
  snd_stop_all();
  text_sprites_clear();
  display_layers.screen_mode = 8;
  pal_black_screen_default();
  text_sprites_put(kEmptyRecord, 1);
  // Must follow pal_black_screen_default, which turns the display on.
  gpu_set_disp_mask_x64(0);
  gtask_wait(1);
  gpu_set_disp_mask_x64(1);
  while (game_state.fade_busy != 0) {
    text_layer_draw();
    gtask_wait(1);
  }
}
