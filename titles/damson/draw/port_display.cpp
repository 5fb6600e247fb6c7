/*
 * Defines the shared display state, which starts out all zero.
 */
#include "titles/damson/draw/port_display.h"

PortFlags port_flags;
DisplayLayers display_layers = {0, {0, 0}};

void ui_overlay_update() {}
