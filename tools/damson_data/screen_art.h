// The screens' works' pictures (titles/damson/effects/screen_pictures.h), in
// item order from screen_pictures::kLogoFirst: the title's logo pieces,
// label, build-up, strip and letter pieces and logos; the select's faces (in
// their characters' face palette layout: 1-3 the letters' colours, 4-14 the
// face), cursors, portrait parts, name plates, map markers, the plane and the
// side marks.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/pixelart/pixelart.h"

namespace damson_data {

struct ScreenPicture {
  pixelart::Picture picture;
  uint8_t palette;
  // The work's place inside the picture (from its top left), or -1 for its
  // centre.
  int16_t x_offset = -1, y_offset = -1;
};
std::vector<ScreenPicture> ScreenPictures();

// The twelve characters' names as the screens show them.
const char* CharacterName(int c);

// Palette 53's 16 colours (bank 9's palette 5).
std::vector<uint16_t> ScreenColours();

}  // namespace damson_data
