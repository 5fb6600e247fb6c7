// The built-in palettes of rows 480-484, made by tools/sequoia_data.
#include "titles/sequoia/files/dee.h"

const uint16_t sequoia_palettes[kSequoiaPalettes][256] = {
#include "sequoia_palettes.inc"
};
