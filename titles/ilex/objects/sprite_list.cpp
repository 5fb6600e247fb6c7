/*
 * Rebuilds the frame's sprite entries in one pass of BuildSpriteList: reset, append the visible
 * objects, hide what is left. Two values run through the pass together, the write address handed
 * on by pointer and the count of free entries in work RAM at kLeft. SpriteShape moves both by the
 * same number of entries, so at the end the count is the length of the unused tail.
 * EmitObjectSprites leaves the object's screen position in three work RAM bytes that SpriteShape
 * reads back, so it has to write them first.
 */
#include "titles/ilex/objects/sprite_list.h"

#include "titles/ilex/core/address_map.h"
#include "titles/ilex/core/pools.h"
#include "titles/ilex/core/work_ram.h"

using namespace ilexsprites;
using namespace ilexobj;
using namespace ilexmap;

namespace {

constexpr uint32_t kScreenXHigh = 0x00E4, kScreenXLow = 0x00E5, kScreenY = 0x00E7;
constexpr uint32_t kSceneHandle = 0x15C2, kPlayerHandle = 0x0510;
constexpr uint8_t kLastStage = 6;

// Columns x rows of each shape.
struct Shape {
  uint8_t columns, rows;
};
constexpr Shape kShapeSizes[kShapes] = {{1, 1}, {1, 2}, {2, 1}, {2, 2}, {3, 3}, {3, 1},
                                        {4, 4}, {4, 1}, {1, 3}, {3, 2}, {1, 4}};

void AddPool(const IlexPool& pool, uint32_t* ptr) {
  for (uint32_t k = 0; k < pool.records; ++k) AddObjectSprites(pool.handle(k), ptr);
}

}  // namespace

void BeginSpriteList(uint32_t* ptr) {
  SelectRomBank(4);
  *ptr = kFirst;
  ilex_wr8(kLeft, kEntries);
}

void AddPoolDSprites(uint32_t* ptr) { AddPool(kIlexItemPool, ptr); }
void AddShotSprites(uint32_t* ptr) { AddPool(kIlexShotPool, ptr); }
void AddMissileSprites(uint32_t* ptr) { AddPool(kIlexMissilePool, ptr); }
void AddEnemySprites(uint32_t* ptr) { AddPool(kIlexEnemyPool, ptr); }
void AddBlockSprites(uint32_t* ptr) { AddPool(kIlexBlockPool, ptr); }

void AddObjectSprites(uint32_t handle, uint32_t* ptr) {
  if (ilex_rd8(ilex_record_of(handle) + kVisible) != 0) EmitObjectSprites(handle, ptr);
}

void EmitObjectSprites(uint32_t handle, uint32_t* ptr) {
  const uint32_t r = ilex_record_of(handle);
  const uint8_t kind = ilex_rd8(r + kKind);
  const int8_t dx = int8_t(ilex_rd8(kOffsets + 2u * kind));
  const uint8_t dy = ilex_rd8(kOffsets + 2u * kind + 1);
  // The sum wraps to nine bits, so an object just left of the view keeps a usable position: x
  // 0x110, dx -8 and scroll 0x120 give 0x1E8.
  const uint32_t sx = (uint32_t(ilex_rd16(r + kX)) + uint32_t(int32_t(dx)) - ilex_rd16(kScrollX)) & 0x1FF;
  ilex_wr8(kScreenXHigh, sx >> 8);
  ilex_wr8(kScreenXLow, sx);
  ilex_wr8(kScreenY, uint32_t(ilex_rd8(r + kY + 1)) + dy - ilex_rd8(kScrollY + 1));
  if (kind < kShapes) SpriteShape(handle, ptr, kShapeSizes[kind].columns, kShapeSizes[kind].rows);
}

void SpriteShape(uint32_t handle, uint32_t* ptr, uint32_t columns, uint32_t rows) {
  const uint32_t count = columns * rows;
  const uint8_t left = ilex_rd8(kLeft);
  // Neither the count nor the address has moved yet, so a smaller object can still fit later: with
  // 9 left a 4 x 4 shape is skipped and a 2 x 2 one takes 4.
  if (left < count) return;
  ilex_wr8(kLeft, left - count);
  const uint32_t frame = ilex_rd16(ilex_record_of(handle) + kAnimFrame);
  const uint8_t attribute = ilex_rd8(frame + 1);
  const uint8_t first_y = uint8_t(240 - ilex_rd8(kScreenY));
  uint32_t x = uint32_t(ilex_rd8(kScreenXHigh) & 1) << 8 | ilex_rd8(kScreenXLow);
  uint32_t tile = 0;
  for (uint32_t c = 0; c < columns; ++c, x = (x + 16) & 0x1FF) {
    for (uint32_t j = 0; j < rows; ++j, ++tile) {
      // Tile 0 is the frame's first byte, the others follow the attribute.
      const uint8_t code = ilex_rd8(tile == 0 ? frame : frame + 1 + tile);
      const uint8_t entry[4] = {code, uint8_t(attribute | (x >> 8)), uint8_t(first_y - 16 * j), uint8_t(x)};
      ilex_copy_in(*ptr, entry, 4);
      *ptr += 4;
    }
  }
}

void HideUnusedSprites(uint32_t ptr) {
  for (uint32_t n = ilex_rd8(kLeft); n > 0; --n, ptr += 4) ilex_wr8(ptr + 2, kHiddenSprite);
}

void BuildSpriteList() {
  uint32_t ptr = 0;
  BeginSpriteList(&ptr);
  AddPoolDSprites(&ptr);
  AddShotSprites(&ptr);
  AddMissileSprites(&ptr);
  AddEnemySprites(&ptr);
  AddBlockSprites(&ptr);
  // The pools take their entries first; the player is drawn if his whole shape still fits.
  AddObjectSprites(kPlayerHandle, &ptr);
  if (ilex_rd8(kStage) == kLastStage) AddObjectSprites(kSceneHandle, &ptr);
  HideUnusedSprites(ptr);
}
