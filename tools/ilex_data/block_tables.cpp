// ILEX's block tables of ours: a box (type 0) is one tile, the other types
// a platform of bricks two tiles wide (the moving wall two tiles high).
// They move half a pixel a frame by direction (0 right, 1 left, 2 down, 3
// up, 4 still; down a pixel for the platform that gives way): type 2 to
// and fro along 64 frames, type 3 up and down along 48 (or still until it
// gives way), type 4 right once the player comes far enough, type 5 to and
// fro; types 0 and 1 stand. A box with points shows them (1000 or 5000);
// only the standing block (type 1) is hit by shots.
#include <utility>

#include "tools/ilex_data/ilex_data.h"
#include "tools/ilex_data/rom_writer.h"
#include "tools/ilex_data/sprites.h"

namespace ilexbuild {

namespace {

using namespace ilexrom;
using S = Sprite;
constexpr uint8_t kF = kFixed;
constexpr uint8_t kHold = 0x7F;
constexpr uint32_t kVariants = 4;

// A looping one-frame script of two tiles of `tile` (wide or high).
uint32_t TwoTiles(Rom& rom, Room& room, S tile) {
  const uint32_t at = room.Take(6, "a block's script");
  if (at == 0) return 0;
  rom.Bytes(kF, at, {Codes(tile)[0], SpriteAttribute(tile), Codes(tile)[0], uint8_t(0x80 | kHold)});
  rom.Be16(kF, at + 4, at);
  return at;
}

// A path of {direction, frames} pairs, its last going back to the first.
uint32_t Path(Rom& rom, Room& room, std::initializer_list<std::pair<uint8_t, uint8_t>> pairs) {
  const uint32_t at = room.Take(uint32_t(2 * pairs.size() + 2), "a block's path");
  if (at == 0) return 0;
  uint32_t p = at;
  size_t n = 0;
  for (const auto& [direction, frames] : pairs) {
    const bool last = ++n == pairs.size();
    rom.Bytes(kF, p, {direction, uint8_t(last ? 0x80 | frames : frames)});
    p += 2;
  }
  rom.Be16(kF, p, at);
  return at;
}

}  // namespace

bool BlockTables(Rom& rom, Room& room, std::string& error) {
  const uint32_t box = WriteScript(rom, room, {S::kBox}, kHold, true);
  const uint32_t bricks = TwoTiles(rom, room, S::kBrick);
  const uint32_t moves = room.Take(5 * 4, "the blocks' moves"), falls = room.Take(5 * 4, "the blocks' fall");
  const int16_t dx[5] = {0x80, -0x80, 0, 0, 0}, dy[5] = {0, 0, -0x80, 0x80, 0};
  for (uint32_t d = 0; d < 5 && moves != 0 && falls != 0; ++d) {
    rom.Be16(kF, moves + 4 * d, uint16_t(dx[d]));
    rom.Be16(kF, moves + 4 * d + 2, uint16_t(dy[d]));
    rom.Be16(kF, falls + 4 * d, 0);
    rom.Be16(kF, falls + 4 * d + 2, uint16_t(d == 2 ? -0x100 : 0));
  }
  const uint32_t still = Path(rom, room, {{4, kHold}});
  const uint32_t paths[kBlockTypes][2] = {
      {still, still},
      {still, still},
      {Path(rom, room, {{0, 64}, {1, 64}}), Path(rom, room, {{1, 64}, {0, 64}})},
      {Path(rom, room, {{3, 48}, {2, 48}}), still},
      {Path(rom, room, {{0, kHold}}), Path(rom, room, {{0, kHold}})},
      {Path(rom, room, {{0, 64}, {1, 64}}), Path(rom, room, {{1, 64}, {0, 64}})},
  };
  for (uint32_t t = 0; t < kBlockTypes; ++t) {
    rom.Byte(4, kBlockKinds + t, t == 0 ? 0 : t == 5 ? 1 : 2);
    const uint32_t scripts = room.Take(2 * kVariants, "a block type's scripts");
    const uint32_t move_tables = room.Take(2 * kVariants, "a block type's moves");
    const uint32_t path_tables = room.Take(2 * kVariants, "a block type's paths");
    for (uint32_t v = 0; v < kVariants && scripts != 0 && move_tables != 0 && path_tables != 0; ++v) {
      rom.Be16(kF, scripts + 2 * v, t == 0 ? box : bricks);
      rom.Be16(kF, move_tables + 2 * v, t == 3 && v != 0 ? falls : moves);
      rom.Be16(kF, path_tables + 2 * v, paths[t][v % 2]);
    }
    rom.Be16(4, kBlockScripts + 2 * t, scripts);
    rom.Be16(4, kBlockMoves + 2 * t, move_tables);
    rom.Be16(4, kBlockPaths + 2 * t, path_tables);
  }
  // The boxes' points: contents 2 and 3 (0 and 1 leave items).
  const uint32_t points[kBoxContents][2] = {{5, 8}, {5, 8}, {5, 8}, {10, 13}};
  for (uint32_t c = 0; c < kBoxContents; ++c) {
    rom.Be16(kF, kBoxPoints + 4 * c, kEndFrames + 4 * points[c][0]);
    rom.Be16(kF, kBoxPoints + 4 * c + 2, 0x0C00 + points[c][1]);
  }
  WriteFrame(rom, kF, kOpenedBox, S::kBoxOpen, kHold);
  // Against the shots: only the standing block, the shot's middle within
  // its 32 x 16 and a shot's half size.
  rom.Bytes(kF, kBlockShotFlags, {0, 1, 0, 0, 0});
  for (uint32_t t = 0; t < kBlockTypes; ++t) {
    for (const auto& [at, v] : {std::pair{0u, 22}, std::pair{2u, 44}, std::pair{4u, 14}, std::pair{6u, 28}})
      rom.Be16(kF, kBlockShotBoxes + 8 * t + at, uint32_t(v));
  }
  if (!room.error().empty()) {
    error = room.error();
    return false;
  }
  return true;
}

}  // namespace ilexbuild
