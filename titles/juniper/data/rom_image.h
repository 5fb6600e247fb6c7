// JUNIPER's ROM image as tools/juniper_data made it (rom_layout.h says
// where its tables lie). The module's Z80 image starts as a copy of it.
#pragma once

#include <cstdint>

#include "titles/juniper/data/rom_layout.h"

extern const uint8_t kJuniperRomImage[jrom::kRomBytes];
