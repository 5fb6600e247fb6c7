// Objects that move over time by linear interpolation: the animated sprite
// of the result screens' logo wall, and the zoom frame that opens from a
// point into the window frame of the confirmation and pause screens.
#pragma once

#include <cstdint>

#include "shell/graphics/list_object.h"
#include "shell/graphics/window_parts.h"

class CAnimSprite : public CSpriteBase, public CListObject {
 public:
  CAnimSprite();

  void SetRotation(int frames, float degrees) { rotation.Set(frames, degrees); }
  void SetPosition(int frames, float x, float y) { position.Set(frames, Vec3{x, y, 0.0f}); }
  void SetScale(int frames, float factor) { scale.Set(frames, factor); }
  void SetColor(int a, int r, int g, int b, int frames);

  void Update() override;
  // Draws a turned, scaled and moved copy; the sprite itself never changes.
  int DrawSprite() override;
  void Draw() override { DrawSprite(); }

  CLinear<float> rotation;
  CLinear<Vec3> position;
  CLinear<float> scale;
  CLinear<uint8_t> alpha, red, green, blue;
};

class CZoomFrame : public CMenuPart {
 public:
  CZoomFrame();
  void Draw() override;
  // (x, y) is the centre the frame grows from.
  void Open(int x, int y, int width, int height);
  int Step();
  int Close();
  void GetRect(int* x, int* y, int* width, int* height) const;

  CLinear<Vec3> box;   // top-left corner
  CLinear<Vec3> size;  // width, height
  int32_t layer = 1;
  int32_t fill_texture = 8;
  int32_t frames = 10;
  bool visible = false;
};

// Whether a zoom frame's close is under way (one closes at a time).
bool ZoomFrameClosing();
