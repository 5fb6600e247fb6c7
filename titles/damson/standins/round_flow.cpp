// Stand-in for DAMSON's round flow, objects and effects, which replaces this
// file.
#include "titles/damson/standins/round_flow.h"

#include <algorithm>

#include "portlayer/damson_build.h"
#include "portlayer/prim.h"
#include "titles/damson/draw_buffers.h"
#include "titles/damson/palette.h"

RoundFlags round_flags;
PortFlags port_flags;
DisplayLayers display_layers = {0x3012, 0x08, 0};

void ot_clear_all() {
  for (DrawArea& a : draw_buffers.areas) ot_clear(a.table, kAreaTableEntries);
}

void ot_link_layers() {
  if (!(display_layers.layer_mask & 0x08)) return;
  for (int depth = 0; depth < 4; ++depth) {
    if ((display_layers.layer_order >> (4 * depth) & 15) != 3) continue;
    DrawArea& a = CurrentDrawArea();
    ot_add_prims(&CurrentDrawBuffer().table[depth], &a.table[0], &a.table[kAreaTableEntries - 1]);
    return;
  }
}

void draw_buffers_init() {
  draw_buffers_setup();
  draw_buffer_select();
}

void pal_banks_commit() {
  std::copy_n(palettes.source.colours, 9 * kBankColours, palettes.output.colours);
}

void disp_enable(int32_t on) { gpu_set_disp_mask_x64(on != 0 ? 1 : 0); }

void ui_overlay_update() {}

SoundRequests sound_requests;

void snd_request_fwd(void*, int32_t code, int32_t side) {
  ++sound_requests.count;
  sound_requests.code = code;
  sound_requests.side = side;
}

void xa_control(int32_t command, int32_t) { snd_request_fwd(nullptr, 1000 + command, 0); }

void snd_stop_all() { snd_request_fwd(nullptr, 128, 0); }
