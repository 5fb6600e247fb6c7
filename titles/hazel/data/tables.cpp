// The module's tables that tools/hazel_data makes: the two scroll maps, the
// palette groups, the patch blocks, the rotation notice's and the logo's
// quads.
#include <cstdint>

#include "titles/hazel/front/menus.h"
#include "titles/hazel/packs/packs.h"
#include "titles/hazel/render/renderers.h"
#include "titles/hazel/screen/screen_routines.h"
#include "titles/hazel/system/main_loop.h"

#include "hazel_maps.inc"
#include "hazel_palettes.inc"
#include "hazel_patch.inc"
#include "hazel_quads.inc"
