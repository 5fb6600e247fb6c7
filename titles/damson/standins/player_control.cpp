// Stand-in for DAMSON's player control and computer opponent, which
// replaces this file.
#include "titles/damson/standins/player_control.h"

#include <algorithm>
#include <cstring>

#include "platform/byte_order.h"
#include "portlayer/damson_build.h"
#include "shell/system/debug_print.h"
#include "titles/damson/draw_buffers.h"
#include "titles/damson/game_tasks.h"
#include "titles/damson/loaders.h"
#include "titles/damson/program_data.h"
#include "titles/damson/standins/round_flow.h"
#include "titles/damson/text_layer.h"

PlayerWork player_works[2];
VersionBytes version_bytes;
StreamState stream_state = {-1, 0, 0};

namespace {

// The pages a PSR file of the stand-in's form holds: "PSR0", a page
// count, then for each page its place and size (x, y, w, h, 16-bit each)
// and its w x h pixels.
void UploadPages(const uint8_t* file) {
  const uint32_t capacity = load_capacity(file);
  if (capacity < 8 || std::memcmp(file, "PSR0", 4) != 0) return;
  const uint32_t pages = pf::Le16(file + 4);
  uint32_t at = 8;
  for (uint32_t i = 0; i < pages; ++i) {
    if (capacity - at < 8) return;
    const uint8_t* h = file + at;
    const VramRect r = {int16_t(pf::Le16(h)), int16_t(pf::Le16(h + 2)), int16_t(pf::Le16(h + 4)),
                        int16_t(pf::Le16(h + 6))};
    if (r.w <= 0 || r.h <= 0) return;
    const uint32_t bytes = uint32_t(r.w) * uint32_t(r.h) * 2;
    at += 8;
    if (capacity - at < bytes) return;
    vram_load_image_x64(&r, file + at);
    at += bytes;
  }
}

}  // namespace

void plr_match_fields_clear() {
  for (PlayerWork& p : player_works) {
    p.hit_pause = p.last_hit_id = p.hit_level = p.reaction = p.knock_down = p.guard = 0;
    p.reaction_facing = p.recovery = p.shot_reaction = p.throw_result = p.push_state = p.hold = 0;
    p.throw_guard_timer = p.object_hit_timer = 0;
  }
  player_works[0].tally = 0;
}

bool version_mix() { return (game_record.game_options & 2) != 0; }

void xa_init() { stream_state = StreamState{-1, 0, 0}; }

void xa_control(int32_t command, int32_t value) {
  StreamState& s = stream_state;
  switch (command) {
    case 1: s = StreamState{value, 1, 0}; break;
    case 2: if (s.playing) s.paused = 1; break;
    case 3: s.paused = 0; break;
    case 4: s = StreamState{-1, 0, 0}; break;
    default: break;
  }
}

void xa_frame() {}

void stage_vram_upload() { UploadPages(files_common_list()[0].destination.get()); }

void stage_vram_upload_b() { UploadPages(files_letters_list()[0].destination.get()); }

void vram_upload_list(const ImageRecord* list, int32_t) {
  for (; list->pixels; ++list) {
    const VramRect r = {list->x, list->y, list->w, list->h};
    vram_load_image_x64(&r, list->pixels.get());
  }
}

void msg_reset() {}

void title_flow_task() {
  for (;;) {
    text_layer_draw();
    gtask_wait(1);
  }
}
