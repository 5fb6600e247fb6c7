// Stand-in for DAMSON's round flow, objects and effects, which replaces this
// file.
#include "titles/damson/standins/round_flow.h"

#include <algorithm>

#include "portlayer/damson_build.h"
#include "titles/damson/palette.h"

RoundFlags round_flags;
PortFlags port_flags;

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
