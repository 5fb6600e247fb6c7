// DAMSON's stage data, ours: pictures cut into the background layers' tiles
// (16 x 16 for layer 0, 32 x 32 for layer 2, 8 x 8 merged into strips for
// layer 1) and written as a stage data block (damson_layout's header, maps,
// tile graphics and image records); the stages' screen files (their colours,
// then the block: a sky, a far wall and near scenery at their own rates,
// strips, split strip rows on stages 10 and 13, flipped tiles) and their
// program files (the floor's line-scrolled pieces on stages 0-11).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/pixelart/pixelart.h"

namespace damson_data {

// A layer cut into tiles: each map entry's tile and attribute, in the map's
// order (columns of `rows` cells), and the distinct tiles' texels (tile 0
// the empty one). With `flips`, a cell that is a distinct tile flipped names
// that tile with its flip bits.
struct TileSet {
  int size = 16;
  std::vector<uint16_t> tile;
  std::vector<uint8_t> attribute;
  std::vector<std::vector<uint8_t>> tiles;
  // The distinct flipped entries (the stage preparation copies each into a
  // tile of its own).
  int FlippedEntries() const;
  int NonEmpty() const;
};
TileSet CutTiles(const pixelart::Picture& p, int size, int columns, int rows, bool flips, uint8_t palette);
// The tiles' texels as a texture area (rows of 128 bytes) of at least
// `bytes` bytes.
std::vector<uint8_t> TextureArea(const TileSet& t, size_t bytes);

// A stage data block being written: its header, then its body.
class StageBlock {
 public:
  StageBlock();
  // Appends bytes to the body (aligned); their offset from the body's start.
  uint32_t Put(const std::vector<uint8_t>& bytes, uint32_t align = 4);
  uint32_t Reserve(uint32_t bytes, uint32_t align = 4);
  // The body made `end` bytes long (what follows is appended there).
  void Extend(uint32_t end);
  void Write(uint32_t body_offset, const std::vector<uint8_t>& bytes);
  void Word(int at, uint32_t v);
  void Half(int at, uint32_t v);
  void Byte(int at, uint8_t v) { head_[size_t(at)] = v; }
  // An image record: a whole page of the body to video-memory page `page`.
  void Page(uint32_t body_offset, int page);
  // A layer's map (entries in order) into the body; its offset.
  uint32_t Map(const TileSet& t);
  // An empty map for layer 0 or 2 (no tiles in use).
  void EmptyLayer(int layer);
  std::vector<uint8_t> Bytes() const;

 private:
  std::vector<uint8_t> head_;
  std::vector<uint8_t> body_;
  int images_ = 0;
};

// A tile layer of a block (layer 0, 1 the strips, or 2) on the pages from
// its table entry `depth` on: its map, its tiles in use as the source and a
// destination of whole pages that the block's image records upload (the
// stage preparation fills them, flipped tiles added).
void PutTileLayer(StageBlock& b, int layer, const TileSet& t, int depth);
// The same with the tiles already in their pages at `pages_at` of the body
// (source and destination at once, no flips), which the screen's own image
// list uploads.
void PutTileLayerInPlace(StageBlock& b, int layer, const TileSet& t, int depth, uint32_t pages_at);

// A stage's screen file: its 2048 colours, then its stage data block.
std::vector<uint8_t> StageScreenFile(int stage);
// A stage's program file: the line-scroll pieces' block (the floor on
// stages 0-11; no pieces on the bonus stages).
std::vector<uint8_t> StageProgramFile(int stage, const std::string& name);

}  // namespace damson_data
