// The stage data's preparation and the strip layer. A stage data block (a
// 768-byte header, its offsets counting from byte 768) stores each tile
// once with flip bits in its map entries, while the tile sprites are drawn
// as stored: bg_layers_setup rewrites it in memory (the window copies, every
// flipped tile of layers 2 and 0 copied flipped under a tile number of its
// own, the strip layer's 8 x 8 tiles merged into strips of one sprite each).
// The block is outside data: it is checked whole first, and a block that
// fails builds no layer and uploads nothing (reported with its file's name
// and the reason).
#pragma once

#include <cstddef>
#include <cstdint>

// The loaded stage data block (the header) and what its check found.
struct StageData {
  uint8_t* base;         // the header; null before any preparation
  uint32_t bytes;        // from the header to the loaded file's end
  bool ok;               // passed its check: the builds and uploads read it
  uint16_t tiles_used[3];  // layers 0 and 2: their tiles after the flipped copies
  uint16_t strip_slots;  // the strip layer's slots in use
  uint8_t built;         // the stage frame's once-flag: the tiles are built
  char name[64];         // the file the block came from
};
extern StageData stage_data;

// The stage data buffer: the block of the file loaded into the stage's
// bank (the second data bank unless the load-area flag is 1).
uint8_t* stage_data_buffer();
// Checks the block at `base` of `bytes` bytes; null when it may be
// prepared, else the reason it may not.
const char* stage_data_check(const uint8_t* base, uint32_t bytes);
// Selects and checks the block, then the window copies, the flipped
// copies of layers 2 and 0 and the strip build; the block fails whole.
void bg_layers_setup(uint8_t* buffer);
void bg_layers_setup_stage();
// The image records of the prepared block into video memory.
void bg_images_upload(uint8_t* buffer);
// The strips' packets of both buffers linked into the strip tables, then
// the extra rectangles' (bg_sprite_prims_init).
void bg_strips_build();
void bg_sprite_prims_init();
// The strips and the four extra rectangles laid out for the current buffer.
void bg_stage_sprites();

// The strip rows from which a stage's strips follow layer 0 (0: none).
int32_t stage_split_row(int32_t stage);

// The flip tables' byte-index exclusive-ors by flip bits (0 none, 1
// horizontal, 2 vertical, 3 both) of 8-, 16- and 32-pixel tiles.
inline constexpr uint32_t kFlip8[4] = {0, 0x003, 0x380, 0x383};
inline constexpr uint32_t kFlip16[4] = {0, 0x007, 0x780, 0x787};
inline constexpr uint32_t kFlip32[4] = {0, 0x00F, 0xF80, 0xF8F};
inline constexpr int kFlipCacheEntries = 192;
