// The border wallpaper's images: one per title and wallpaper set, by the
// shell's title numbers. The board glue and the console-port display read
// the same table.
#pragma once

#include <cstdint>

// The image of `title_number`'s wallpaper in `wallpaper_set` (1 the first
// set, any other value the second); "" for a number outside the tables.
const char* WallpaperImageName(int32_t title_number, int32_t wallpaper_set);
