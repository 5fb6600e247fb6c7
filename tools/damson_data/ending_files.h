// The character endings' files, ours (t_end?0.dat, in the layout of
// titles/damson/system/ending_layout.h): the image data (two texture pages:
// the 16 x 16 tiles of layer 0 on the first, the 32 x 32 tiles of layer 2 on
// the second, shared by all of the character's scenes), an empty cell grid,
// then one scene block a scene: a stage data block with only the two
// layers' maps, whose tiles are the image data's pages (table entries 18 and
// 19, nothing copied). Each scene shows the character's name and the
// scene's number on a plate over a sky with hills (layer 2 the whole
// picture, layer 0 the plate alone but where a scene shows layer 0 only),
// in the scene palette's colour indices (the ending's palette sets bring their colours);
// character 0's second page also holds its wave's picture (rows 0-63 and
// 240-255 from u 16, in palette 2; its tiles keep to the rows between).
#pragma once

#include <cstdint>
#include <vector>

namespace damson_data {

std::vector<uint8_t> EndingFile(int character);
// The final screen's file of characters 8-11 (t_end08-0b.dat), in the same
// layout: its six pictures (two columns of three layers: a frame, the
// champion's cup or the cheering crowd, a word) on the image data's pages
// and as items 0-5 of its cell grid, drawn in the indices of palettes 17-19;
// no scene blocks (the screen's picture block is empty).
std::vector<uint8_t> FinalScreenFile();
// The wave's 16 colours (1-4 the water's shades, 5 the foam, 6 the shore).
std::vector<uint16_t> EndingWaveColours();

}  // namespace damson_data
