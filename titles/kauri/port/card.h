// KAURI's record on the memory card (portlayer/card_layer.h): the 1664-byte
// settings image with its sections (0 options and keys, 1 settings and
// records, 2 game values), its display block and the file's name.
#pragma once

#include "portlayer/card_layer.h"

extern const CardLayout kKauriCardLayout;

// The card bound to the settings image with KAURI's layout, and the image's
// header block written (start-up's first card step).
void kauri_card_init();
