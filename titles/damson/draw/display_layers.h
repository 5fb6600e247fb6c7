// The display layers a frame's picture is assembled from: 0 the strips
// (background layer 1) with the stage rectangles or the ending's overlay, 1
// background layer 0 with the line-scroll pieces, 2 background layer 2, 3
// the works' sprite table of the current draw area. Once a frame the enabled
// layers (the game state's layer_mask, bit n layer n) are linked into the
// current draw buffer's table at entries 0, 3, 6 and 9, in the order of the
// layer-order word's nibbles (bg_view.layer_order, the lowest the back-most).
// Also the tables' clears, and the sprite slots: works whose pictures are
// blocks of tiles written straight into the cells of layer 0 or 2.
#pragma once

#include <cstdint>

// The main table's entries of the four depths, back to front.
inline constexpr int kLayerDepthEntries[4] = {0, 3, 6, 9};

void ot_link_layers();
// Display layer `layer` (0-3) shown: its bit of the game state's layer_mask,
// from which every frame's link builds the list of shown layers.
void bg_layer_visible_set(int32_t layer);
// The works' tables, the strip and rectangle tables, layers 0 and 2's.
void ot_clear_all();
void ot_clear_main();
void ot_clear_layers();
void bg_rects_ot_clear();
void bg_overlay_prims_init();

// The in-use sprite slots' works drawn into the tile layers of the current
// buffer (their second tables). A block's cells are written only inside the
// layer's grid and only into cells the layer's map leaves empty: a cell that
// holds the layer's own tile keeps it (its packet is linked already).
void obj_sprites_emit();
void obj_sprite_list_clear();

// The working palette's banks 0-8 into the displayed one.
void pal_banks_commit();
// The display output on (1) or off (0).
void disp_enable(int32_t on);
