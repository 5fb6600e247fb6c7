// Stand-in for DAMSON's title screen and main menu, which replaces this
// file.
#include "titles/damson/standins/title_screen.h"

#include <cstring>

#include "platform/ptr32.h"
#include "portlayer/damson_build.h"
#include "titles/damson/attract.h"
#include "titles/damson/draw_buffers.h"
#include "titles/damson/flow_entry.h"
#include "titles/damson/frame_end.h"
#include "titles/damson/game_tasks.h"
#include "titles/damson/loaders.h"
#include "titles/damson/pad_words.h"
#include "titles/damson/palette.h"
#include "titles/damson/scratch_work.h"
#include "titles/damson/standins/round_flow.h"
#include "titles/damson/still_images.h"
#include "titles/damson/text_layer.h"

namespace {

// Runs the title in two steps: gallery_images_load puts the pictures into video memory, then
// gallery_screen redraws the caption and picture every frame until START or the frame limit. The
// load has to come first, because DrawPicture only points at video memory. Each step adds one to
// entry_step as it ends, which moves the flow on.
constexpr int32_t kTitleFrames = 1800;

// The gallery picture (384 x 190, 4-bit at (384, 256), its colours in bank
// 1) behind the title's caption: two sprites of 256 and 128 pixels.
void DrawPicture() {
  ScratchWork& s = Scratch();
  uint8_t* at = s.prim_cursor.get();
  uint8_t* first = at;
  uint8_t* last = at;
  for (int part = 0; part < 2; ++part) {
    PrimDrawMode mode{};
    mode.head.code = kPrimDrawMode;
    // At 4 bits a pixel, 256 pixels take 64 video memory columns, so the second half's page starts
    // at 384 + 64 = 448.
    mode.tpage = gpu_get_tpage_x64(0, 0, 384 + 64 * part, 256);
    PrimSprt sprite{};
    sprite.head.code = kPrimSprt | kPrimRawTexture;
    sprite.x = int16_t(256 * part + s.scr_origin_x);
    sprite.y = int16_t(10 + s.scr_origin_y);
    sprite.clut = gpu_get_clut_x64(0, 491);
    sprite.w = int16_t(part == 0 ? 256 : 128);
    sprite.h = 190;
    std::memcpy(at, &mode, sizeof mode);
    std::memcpy(at + sizeof mode, &sprite, sizeof sprite);
    // The chain runs mode, sprite, mode, sprite, so each sprite is drawn with the page set just
    // before it.
    if (part == 1) prim_set_next(last, at);
    prim_set_next(at, at + sizeof mode);
    last = at + sizeof mode;
    at += sizeof mode + sizeof sprite;
  }
  ot_add_prims(&CurrentDrawArea().table[kStillTableEntry], first, last);
  // Moving the cursor past both pairs keeps later primitives from overwriting them.
  s.prim_cursor = at;
}

// The picture names the versions; the prompt blinks below it.
void Caption(bool prompt) {
  text_sprites_clear();
  if (prompt) text_line_write(0, 126, 208, 1, "PRESS START");
}

}  // namespace

void gallery_images_load() {
  game_record.bank_mode = 1;
  snd_banks_common_load();
  load_data_file(7);
  load_data_file(9);
  const uint32_t buffer = pf::Addr32(still_image_buffer());
  still_image_load("grenval2.tim", buffer, 384, 256, 1);
  // This and the next two pictures share bank 0, so the last one loaded with colours decides what
  // it holds.
  still_image_load("mirtsabe.tim", buffer, 384, 0, 0);
  still_image_load("mirtdabe.tim", buffer, 576, 0, 0);
  still_image_load("mirttabe.tim", buffer, 768, 0, 0);
  load_data_file(10);
  still_view.still = 0;
  ++flow_entry.entry_step;
}

void gallery_screen() {
  title_phase = 1;
  pal_fade_apply(kAllGameBanks, 0);
  disp_enable(1);
  for (int32_t frame = 0; frame < kTitleFrames; ++frame) {
    rand8();
    // The prompt shows for frames 0 to 59 of every 90 and is hidden for the other 30.
    Caption(frame % 90 < 60);
    text_layer_draw();
    DrawPicture();
    gtask_wait(1);
    // START on either pad counts, and it is tested after the wait, so at least one frame always
    // runs.
    if ((pad_states[0].pressed | pad_states[1].pressed) & kPadStart) break;
  }
  // START and the time limit both leave through this same fade and step change.
  pal_fade_out_wait(2);
  text_sprites_clear();
  ++flow_entry.entry_step;
}

void gallery_strips_shift() {}
