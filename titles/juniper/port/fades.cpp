// Fades and the layer backup.
#include "titles/juniper/port/fades.h"

#include <algorithm>
#include <iterator>

#include "titles/juniper/port/input.h"
#include "titles/juniper/port/port_frame.h"
#include "titles/juniper/port/render.h"
#include "titles/juniper/port/sound.h"
#include "titles/juniper/system/commands.h"
#include "titles/juniper/system/services.h"
#include "translatez80/z80_helpers.h"

namespace {

constexpr uint16_t kLayers = 0xD000;
constexpr int kLayerBytes = 0x1000;
uint8_t g_backup[kLayerBytes];

// The three colour bytes stay equal so that the picture darkens without a tint; 128 shows the
// texture at its own brightness.
void Shade(PrimPolyFT4* pool, int n, int32_t level) {
  for (int i = 0; i < n; ++i) pool[i].head.r = pool[i].head.g = pool[i].head.b = uint8_t(level);
}

// Both buffers are shaded, or frames would alternate between two levels. Background and border are
// not touched here.
void ShadeLayers(int32_t level) {
  for (int b = 0; b < 2; ++b) {
    Shade(juniper_pools.sprites[b], kSpriteQuads, level);
    Shade(juniper_pools.text[b], kTextQuads, level);
    Shade(juniper_pools.port_text[b], kPortTextQuads, level);
    Shade(juniper_pools.panels[b], kPanelQuads, level);
  }
}

void Post(uint8_t d, uint8_t e) {
  z80.set_d(d);
  z80.set_e(e);
  juniper_post_command();
}

}  // namespace

void juniper_apply_brightness() { ShadeLayers(juniper_fade_level); }

void juniper_apply_background_brightness() {
  for (int b = 0; b < 2; ++b) Shade(juniper_pools.background[b], kBackgroundQuads, juniper_background_level);
}

void juniper_full_brightness() {
  ShadeLayers(128);
  for (int b = 0; b < 2; ++b) {
    Shade(juniper_pools.background[b], kBackgroundQuads, 128);
    Shade(juniper_pools.border[b], kBorderQuads, 128);
  }
}

void juniper_render_frame_keep() {
  // The saved counts keep the port text and panels for the next render too, and the saved index
  // makes it use the same buffer; the other counts stay as the render left them.
  const JuniperCounts counts = juniper_counts;
  const int32_t buffer = juniper_buffer;
  juniper_frame_render();
  juniper_counts.port_text = counts.port_text;
  juniper_counts.panels = counts.panels;
  juniper_buffer = buffer;
}

void juniper_fade_out() {
  juniper_stream_stopped = 0;
  while (juniper_fade_level > 0) {
    if (juniper_music_form != 0) juniper_stream_stop_step();
    // From 128 this takes 32 frames, and the max keeps a level that is not a multiple of 4 from
    // going below 0.
    juniper_fade_level = std::max(juniper_fade_level - 4, 0);
    juniper_apply_brightness();
    juniper_render_frame_keep();
  }
  // A level already 0 on entry skips the loop, so it is applied here as well.
  juniper_apply_brightness();
  juniper_frame_render();
}

void juniper_fade_in_step() {
  if (juniper_quit_flag != 0 || juniper_restart_request != 0 || juniper_fade_level == 128) return;
  // One step a call: from 0, four calls reach 128.
  juniper_fade_level = std::min(juniper_fade_level + 32, 128);
  juniper_apply_brightness();
}

void juniper_fade_reset() {
  juniper_start_counter = 0;
  // This read records buttons already down as held, so they do not count as new presses later. It
  // leaves a pending reset request alone.
  juniper_read_input_only();
  juniper_fade_level = 0;
  juniper_apply_brightness();
}

void juniper_save_layers() {
  for (int i = 0; i < kLayerBytes; ++i) g_backup[i] = z80mem.rd8(uint16_t(kLayers + i));
}

void juniper_restore_layers() {
  // A backup taken in another screen mode is not put back.
  if (juniper_screen_mode != juniper_screen_option) return;
  for (int i = 0; i < kLayerBytes; ++i) z80mem.wr8(uint16_t(kLayers + i), g_backup[i]);
  // The bytes went straight into memory, so the cached text no longer describes the layers.
  std::fill(std::begin(juniper_text_cache), std::end(juniper_text_cache), 0xFF);
  Post(0, 0);
  Post(0, 2);
  Post(2, 2);
  Post(3, 2);
  Post(6, 2);
  // The posted commands run now, so their text is in the layers before the rebuild below.
  juniper_command_step();
  juniper_full_rebuild = 1;
  juniper_tilemap_update();
}
