// GINKGO's mapping of the 12-pixel menu font, which the module's record
// names for SEQUOIA's menu text writer: GINKGO's font has glyphs of its own
// for 'a' (41) and 'i' (42), and maps the codes 127-138 as the other
// lower-case letters (the code + 23); the rest as SEQUOIA's mapping.
#pragma once

#include <cstdint>

int32_t ginkgo_menu_glyph12(int32_t ch);
