// The two scroll maps and layer B's shadow map, made by tools/sequoia_data.
#include "titles/sequoia/data/stage_data.h"
#include "titles/sequoia/render/draw_buffers.h"

const uint16_t sequoia_map_a[kScrollMapWords] = {
#include "sequoia_map_a.inc"
};

const uint16_t sequoia_map_b[kScrollMapWords] = {
#include "sequoia_map_b.inc"
};

const uint16_t* sequoia_scroll_maps[2] = {sequoia_map_a, sequoia_map_b};

const uint8_t sequoia_shadow_rows[kSequoiaShadowRows] = {
#include "sequoia_shadows.inc"
};
