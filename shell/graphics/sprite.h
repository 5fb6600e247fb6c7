// The sprite manager: everything the shell draws in 2D during a frame.
//
// Writers put sprite primitives into the manager's primitive buffer and
// commit them to one of eleven layers; whole background images (BG files) sit
// in placed-image slots; drawing offsets slide groups of primitives. Once per
// frame the flush draws layer 0 to layer 10 through the display-list library
// and empties the buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/ptr32.h"
#include "shell/graphics/aim_format.h"
#include "shell/system/singleton.h"

class CSpritePalette;

struct Vec3 {
  float x = 0, y = 0, z = 0;
};

struct TexCoord {
  int16_t u, v;
};

// Primitive kinds.
enum : uint8_t {
  kPrimRectFlat = 1,
  kPrimRectTextured = 2,
  kPrimQuadFlat = 3,
  kPrimQuadTextured = 4,
  kPrimQuadGradient = 5,
};

// Flip bits of textured primitives.
enum : uint8_t {
  kFlipMirrorX = 0x1,
  kFlipMirrorY = 0x2,
  kFlipTurn = 0x4,  // the quarter turn of the rotated layout
  kFlipHalfTurn = 0x8,
  kFlipTurnBack = 0x10,
};

// The header every primitive starts with. Corners and texture coordinates
// are in the order top-left, top-right, bottom-left, bottom-right; colours
// are A<<24 | B<<16 | G<<8 | R.
struct SpritePrim {
  uint8_t kind;
  int32_t offset;   // DrawOffset index, -1 = none
  int32_t texture;  // AIM table entry, -1 = none
  pf::Ptr32<CSpritePalette> palette;
  int32_t z;
  uint8_t flips;
  uint8_t wrap_u;  // 0 clamp, 1 repeat
  uint8_t wrap_v;
  uint8_t blend;             // 0 off, 1 alpha, 2 additive
  uint8_t texture_function;  // 0 modulate, 1 replace
  uint8_t depth_mask;        // 0 writes on, odd off, other even unchanged
  uint8_t depth_function;    // comparison code
  uint8_t alpha_function;    // comparison code; 1 = alpha test off
  uint8_t alpha_reference;
  uint8_t alpha_mask;
};

struct SpriteRectFlat : SpritePrim {
  int32_t x, y, width, height;
  uint32_t color;
};
struct SpriteRectTextured : SpritePrim {
  int32_t x, y, width, height;
  uint32_t color;
  TexCoord uv[4];
};
struct SpriteQuadFlat : SpritePrim {
  Vec3 corners[4];
  uint32_t color;
};
struct SpriteQuadTextured : SpritePrim {
  Vec3 corners[4];
  uint32_t color;
  TexCoord uv[4];
};
struct SpriteQuadGradient : SpritePrim {
  Vec3 corners[4];
  uint32_t colors[4];
};

// Size of a primitive's record by kind; 0 for an unknown kind.
uint32_t SpritePrimSize(uint8_t kind);
// Fills the standard header of the shell's writers for `kind`.
void SetStandardHeader(SpritePrim& prim, uint8_t kind);

// Texture coordinates (u, v), (u + w, v), (u, v + h), (u + w, v + h).
void SetRectUv(TexCoord uv[4], int u, int v, int w, int h);

struct PrimTag {
  int32_t count;
  int32_t link;  // bytes to the next block's header word of the layer, -1 last
};

struct PlacedBg {
  int32_t x, y;
  int32_t mode;   // 0 normal, 1 rotated, 2 none
  int32_t layer;  // -1 = slot free
  uint8_t hidden;
  SpriteRectTextured prim;
};

struct SpriteMemBlock {
  int32_t layer;     // -1 free
  uint8_t* buffer;   // null = free
  uint8_t hidden;
  uint32_t size;     // bytes of the buffer
};

struct DrawOffset {
  uint8_t used;
  float dx, dy;
};

class CSpritePalette {
 public:
  // Copies `count` entries of 4 bytes (red, green, blue, alpha).
  void Create(const void* entries, int count);
  void Free();
  void ToGrey();
  void AddRgb(int dr, int dg, int db);
  void RotateHue(float degrees);

  uint8_t* entries = nullptr;
  int32_t count = 0;
  int32_t format = -1;  // 3 (8888) once created
};
void UploadPalette(const CSpritePalette& palette);

class CSpriteMng : public CSingleton<CSpriteMng> {
 public:
  static constexpr uint32_t kBufferBytes = 0x40000;
  static constexpr int kTags = 256;
  static constexpr int kLayers = 11;
  static constexpr int kBgSlots = 48;
  static constexpr int kMemBlocks = 32;
  static constexpr int kOffsets = 255;

  CSpriteMng();
  ~CSpriteMng() override;

  // The write pointer: the caller writes primitives there, back to back.
  uint8_t* GetPrimBuffer() { return write_; }
  // The write pointer when `bytes` of primitives still fit in this frame's
  // buffer (and a tag is left to commit them); null otherwise.
  uint8_t* GetPrimSpace(uint32_t bytes);
  // Commits the n primitives between the write pointer and `end` to `layer`.
  // A commit that would pass the buffer or the tags is reported and dropped.
  void SetPrimBuffer(int layer, const uint8_t* end, int n);
  PrimTag* get_tag();
  void ClearPrimBuffer();
  void DrawAllLayers();
  void DrawLayer(int n);
  void DrawPrimChain(int n);
  // Draws the primitive at `cursor`; the address past it, or null when the
  // record is not a primitive.
  const uint8_t* DrawPrim(const uint8_t* cursor);

  int LoadBg(const char* path, int mode);
  int LoadBgMemory(const void* bg, uint32_t size, int mode);
  void PlaceBg(int slot, int texture, const BgHeader& bg, int mode);
  void ReleaseBg(int slot);
  void ResetBgSlot(int slot);

  int AllocMemBlock(int layer, void** out, uint32_t size);
  void FreeMemBlock(int n);
  int AllocOffset();
  void FreeOffset(int n);
  DrawOffset* Offset(int n) { return n >= 0 && n < kOffsets ? &offsets[n] : nullptr; }
  void ReleaseAll();

  // Committed blocks and how far the buffer is used (for tests).
  int tag_count() const { return tag_count_; }
  const uint8_t* buffer_start() const { return buffer_; }
  const uint8_t* buffer_end() const { return buffer_ + kBufferBytes; }

  alignas(16) uint8_t buffer_[kBufferBytes];
  PrimTag tags[kTags];
  uint8_t* write_;
  int32_t tag_count_;
  uint8_t* layer_heads[kLayers];
  PlacedBg placed[kBgSlots];
  SpriteMemBlock mem_blocks[kMemBlocks];
  DrawOffset offsets[kOffsets];
  uint8_t bg_off = 0;
  uint8_t mem_blocks_off = 0;
  uint8_t prims_off = 0;

 private:
  int PlaceLoadedBg(int slot, const uint8_t* bg, uint32_t size, int mode, const char* what);
  void InitMemBlock(int n, int layer, uint8_t* buffer, uint32_t size);
};

// Writes primitives back to back at the write pointer, within the room it
// reserved, and commits them as one block.
class PrimBlock {
 public:
  PrimBlock(CSpriteMng* sprites, uint32_t reserve_bytes);
  template <class P>
  bool Put(const P& prim) {
    if (at_ == nullptr || used_ + sizeof(P) > room_) return false;
    std::memcpy(at_ + used_, &prim, sizeof prim);
    used_ += uint32_t(sizeof prim);
    ++count_;
    return true;
  }
  // Commits what was put (nothing when empty); 1 when the block was taken.
  int Commit(int layer);
  int count() const { return count_; }

 private:
  CSpriteMng* sprites_;
  uint8_t* at_;
  uint32_t room_;
  uint32_t used_ = 0;
  int count_ = 0;
};

// The per-frame flush: draws layers 0-10, empties the buffer, and leaves
// texture mapping on and the depth test off for the board's drawing.
void SpriteFlush();

// (x, y) of the rotated (vertical) layout becomes (480 - y, x).
void RotatePoint(int& x, int& y);
void RotatePoint(float& x, float& y);

// Emit one quad into the current display list.
void DrawRectFlat(int x, int y, int width, int height, int z, uint32_t color);
void DrawRectTextured(int x, int y, int width, int height, int z, const TexCoord uv[4], uint32_t color);
void DrawQuadFlat(const Vec3 corners[4], int z, uint32_t color);
void DrawQuadTextured(const Vec3 corners[4], int z, const TexCoord uv[4], uint32_t color);
void DrawQuadGradient(const Vec3 corners[4], int z, const uint32_t colors[4]);
void ApplyUvFlips(TexCoord out[4], const TexCoord in[4], uint8_t flips);

// One transformable textured sprite.
class CSpriteBase {
 public:
  virtual ~CSpriteBase() = default;
  // Writes and commits one textured quad; 1 when it was committed.
  virtual int DrawSprite();
  void Rotate(float degrees);
  void Scale(float factor);
  void Translate(float dx, float dy);

  Vec3 corners[4];
  Vec3 centre;
  int32_t texture = -1;
  int32_t u = 0, v = 0, texture_width = 0, texture_height = 0;
  uint8_t flips = 0;
  uint32_t color = 0xffffffffu;
  int32_t layer = 0;
};
