// Stand-in until DAMSON's round flow, objects and effects replace it.
#include "titles/damson/sound/sound_requests.h"
#include "titles/damson/standins/round_flow.h"

#include <algorithm>
#include <cstring>

#include "portlayer/damson_build.h"
#include "portlayer/prim.h"
#include "shell/menus/menu_sound.h"
#include "shell/sound/sound.h"
#include "titles/damson/draw/draw_buffers.h"
#include "titles/damson/draw/line_scroll.h"
#include "titles/damson/draw/palette.h"
#include "titles/damson/system/resets.h"
#include "titles/damson/system/scratch_work.h"
#include "titles/damson/screens/screen_works.h"
#include "titles/damson/system/settings_tables.h"
#include "titles/damson/standins/player_control.h"
#include "titles/damson/adapters/adapters.h"
#include "titles/damson/draw/text_layer.h"

// Defines the two shared records that the header declares, plus an overlay update that does
// nothing. Without an initializer this static record still starts as all zeros, so display_keep
// and border_off begin switched off.
PortFlags port_flags;
// Starts at screen mode 0 with both offset words 0, until other code sets them.
DisplayLayers display_layers = {0, {0, 0}};

// ---- Screens --------------------------------------------------------------------------------

void ui_overlay_update() {}

