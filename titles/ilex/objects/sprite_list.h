// ILEX's sprite list: up to 64 entries of 4 bytes from 0x1E3C {tile, the
// frame's attribute with bit 8 of the screen x in bit 0, the y byte (240 -
// the screen y; 0xF8 hides the entry), the x byte}, rebuilt every game
// frame from the pools in a fixed order. Each visible object's current
// animation frame (tile 0, the attribute, then the further tiles) becomes
// 1 to 16 sprites of 16 x 16 by the shape of its kind, column by column,
// each further row 16 pixels higher; an object whose shape needs more
// entries than are left is skipped whole. The entries below 0x1E3C (the
// map marker's among them) are the flow's.
#pragma once

#include <cstdint>

namespace ilexsprites {
inline constexpr uint32_t kFirst = 0x1E3C, kEntries = 64;
inline constexpr uint32_t kLeft = 0x0029;        // sprites_left
inline constexpr uint32_t kOffsets = 0xF7C0;     // {dx signed, dy} by kind
inline constexpr uint32_t kShapes = 11;
}  // namespace ilexsprites

void BeginSpriteList(uint32_t* ptr);
void BuildSpriteList();
void AddPoolDSprites(uint32_t* ptr);
void AddShotSprites(uint32_t* ptr);
void AddMissileSprites(uint32_t* ptr);
void AddEnemySprites(uint32_t* ptr);
void AddBlockSprites(uint32_t* ptr);
void AddObjectSprites(uint32_t handle, uint32_t* ptr);
void EmitObjectSprites(uint32_t handle, uint32_t* ptr);
void HideUnusedSprites(uint32_t ptr);
// The shape emitters: `columns` x `rows` sprites from the frame's tiles.
void SpriteShape(uint32_t handle, uint32_t* ptr, uint32_t columns, uint32_t rows);
