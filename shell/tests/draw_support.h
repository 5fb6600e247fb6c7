// Helpers of the shell's drawing tests: the primitives committed to a layer,
// a frame of the display-list library on a 16-bit buffer, pictures read
// back from video memory, golden hashes, and test images.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "shell/graphics/sprite.h"

namespace shelltest {

// A committed primitive, decoded.
struct Prim {
  uint8_t kind = 0;
  int32_t offset = -1, texture = -1;
  uint8_t flips = 0, wrap_u = 0, wrap_v = 0;
  int32_t x = 0, y = 0, w = 0, h = 0;  // kinds 1 and 2
  uint32_t color = 0;
  TexCoord uv[4] = {};
  Vec3 corners[4];
  uint32_t colors[4] = {};
};

// The primitives of a layer's committed blocks, in drawing order.
std::vector<Prim> LayerPrims(int layer);
// The recording sprite manager of the menus' tests: the primitives committed
// since the last frame, per layer, each moved by its drawing offset as the
// flush would move it; the buffer is emptied for the next frame.
struct SpriteFrame {
  std::vector<Prim> layers[CSpriteMng::kLayers];
};
SpriteFrame RecordSpriteFrame();
// How many blocks a layer holds.
int LayerBlocks(int layer);

// Puts the shell's drawing services back to their start: empty buffer, no
// placed images, blocks or offsets, an empty AIM table, no messages.
void ResetDrawing();

// Commits one primitive on `layer`; whether the commit was taken.
template <class P>
bool CommitPrim(int layer, const P& prim) {
  SingletonUse<CSpriteMng> sprites;
  PrimBlock block(sprites.get(), sizeof prim);
  block.Put(prim);
  return block.Commit(layer) != 0;
}

// A frame of the library drawing into a 480 x 272 5551 buffer at video
// memory 0 (cleared to `clear`), as the shell's display does.
void BeginTestFrame(uint32_t clear = 0);
void EndTestFrame();

struct Picture {
  int w = 0, h = 0;
  std::vector<uint32_t> rgba;  // R | G << 8 | B << 16 | 0xff << 24 (the screen shows no alpha)
  uint32_t At(int x, int y) const { return rgba[size_t(y) * w + x]; }
};
// A region of a 5551 buffer (row width 512) at `vram_offset`, as RGBA.
Picture ReadPicture(uint32_t vram_offset, int x = 0, int y = 0, int w = 480, int h = 272);
Picture ReadTestFrame();


// An AIM image of `format` (w x h, 16-pixel buffer rows) whose pixel at
// (x, y) has the colour `color(x, y)` (RGBA word).
std::vector<uint8_t> MakeAim(int format, int w, int h, uint32_t (*color)(int x, int y));
std::vector<uint8_t> MakeBg(int x, int y, int w, int h, const std::vector<uint8_t>& aim);

// Runs `body` in a kernel run with the pack file DATA.DPC made of `files`
// (paths below "DATA/") open; false when the run failed.
struct PackFile {
  std::string path;  // "LOADING/LOADING.AIM"
  std::vector<uint8_t> data;
};
bool WithPack(const std::vector<PackFile>& files, const std::function<void()>& body);

// A message file's text (tools/mestool): `count` lines, line k "Mk" unless
// `lines` gives its own.
std::string NumberedMessages(int count, const std::map<int, std::string>& lines);

// The loading screen's image, and the picture shown after `frames` frames
// of the loading screen with `step`.
std::vector<uint8_t> LoadingImage();
Picture LoadingFrame(int frames, float step);

}  // namespace shelltest
