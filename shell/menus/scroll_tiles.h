// A small image repeated over the whole screen, drifting slowly: the
// backdrop of the game-over, save and result screens, and (standing still)
// the title's border wallpaper beside the game picture.
#pragma once

#include <cstdint>

#include "shell/graphics/list_object.h"

class CScrollTiles : public CListObject {
 public:
  // Loads the tile image into a free image entry and takes a drawing offset.
  // direction 0 for the normal screen, 1 for the rotated one; a non-zero
  // fixToEdram moves the image into video memory.
  CScrollTiles(const char* name, int32_t layer, int32_t direction, uint8_t fixToEdram, float speedX, float speedY);
  ~CScrollTiles() override;
  CScrollTiles(const CScrollTiles&) = delete;
  CScrollTiles& operator=(const CScrollTiles&) = delete;

  // Stores the direction and sizes the grid to cover the screen with one
  // spare column and row.
  void SetDirection(int32_t d);
  // One step of the drift.
  void Scroll();
  void Update() override { Scroll(); }
  void Draw() override;

  int32_t imageEntry = -1;
  int32_t offsetEntry = -1;
  int32_t layer = 0;
  int32_t direction = 0;
  Vec3 scroll;  // scrollX, scrollY
  Vec3 speed;   // pixels a step
  int32_t tileWidth = 0, tileHeight = 0;
  int32_t columns = 0, rows = 0;
  int32_t holeLeft = 0, holeTop = 0, holeRight = 0, holeBottom = 0;
};

// For tests: false draws every tile of a grid as a piece of its own, as a
// grid is drawn where one piece cannot stand for it.
void SetScrollTilesInOnePiece(bool on);
