// SEQUOIA's placeholder data: the DEE image files the start-up loads (a
// 4-bit TIM each, plain or LZSS-packed as the module's reader reads them),
// their coordinate-coded forms for the tests, and the five built-in palettes
// the module compiles in.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace sequoia_data {

// A DEE file of `content` (a TIM): the 12-byte header, then the content as
// it stands or packed.
std::vector<uint8_t> DeeFile(const std::vector<uint8_t>& content, bool packed);
// The packed stream alone: flag bytes (bits lowest first, 1 a literal),
// literal bytes and references {u16 LE: length - 2 in bits 0-3, distance -
// 1 above}, 2-17 bytes back 1-4096 bytes, never before the first byte.
std::vector<uint8_t> DeePack(const std::vector<uint8_t>& raw);

struct DataFile {
  std::string path;  // below the disc's root
  std::vector<uint8_t> bytes;
};
// The modules of SEQUOIA's program: each has its data folder, its file
// names and its start-image list.
enum class Module { kSequoia, kGinkgo };
// The 13 start images' files of `module`. Coordinate-coded, each 16-bit word of image
// row r tells where it lies (CoordinateWord) and the colour tables tell
// their image and entry (CoordinateColour, odd entries with bit 15 set).
std::vector<DataFile> StartImages(bool coordinates, Module module = Module::kSequoia);
uint16_t CoordinateWord(int image_row, int y, int x);
uint16_t CoordinateColour(int image_row, int entry);

// The terrain tiles of layer B: SCRLL0-3 are start-image rows 6-9, 32 x 4
// tiles each; a tile of kind 0 is open sea, 1 a coast (land above its
// diagonal), 2-6 land. SCRLL3's first eight columns are the carrier's.
inline constexpr int kLandKinds = 7;
inline constexpr int kCarrierImage = 9;
int LandKind(int image_row, int tx, int ty);

// The two scroll maps the module compiles in: 256 pages of 64 tile words
// each (layer A the sea, layer B the coasts, land and the carrier over it),
// and their source.
std::vector<uint16_t> ScrollMap(bool layer_a);
std::string ScrollMapSource(bool layer_a);
// The shadow map of layer B: a byte of 2048 rows, bit 7 - n set where column
// n is land (the craft's shadow falls on it), and its source.
std::vector<uint8_t> ShadowMap();
std::string ShadowMapSource();

// The built-in palettes of rows 480-484: the text, its second set, the
// craft and objects, the land of the terrain layer, the sea and sky of the
// ground layer.
using Palettes = std::array<std::array<uint16_t, 256>, 5>;
Palettes BuiltInPalettes();
// The palettes as the initialiser the module compiles in.
std::string PalettesSource();

}  // namespace sequoia_data
