// The change emblem that opens and closes the result sequence: three parts
// turning about one centre, a strip across them, and a mark that zooms in,
// flies to the right edge when the emblem is done, and comes back and
// vanishes when the player leaves the results. Two black bands with
// scrolling strips frame the screen while it shows.
#pragma once

#include <cstdint>

#include "shell/graphics/anim_sprite.h"
#include "shell/graphics/list_object.h"

class CResultChange : public CListObject {
 public:
  static constexpr int kParts = 5;
  static constexpr int kMark = 4;

  CResultChange() = default;
  ~CResultChange() override;
  CResultChange(const CResultChange&) = delete;
  CResultChange& operator=(const CResultChange&) = delete;

  // Loads the image and appends the five parts to `list` (only the mark
  // active).
  void Create(CObjectList* list);
  void Update() override;
  void Draw() override;
  void Finish();
  void StartReturn();
  void StartVanish();
  void HideMark();

  // Whether a sprite still moves, turns, scales or fades.
  static bool Animating(const CAnimSprite& s);

  int32_t image = -1;
  CAnimSprite* part = nullptr;
  CAnimSprite trail[3];
  CObjectList* list = nullptr;
  int32_t phase = 0;
  int32_t count = 0;
  CLinear<float> bandAlpha;
  uint8_t finished = 0;

 private:
  // Each trail copy takes the mark's state, white with its alpha (191, 127,
  // 63), runs one frame of it, then `start` sets its own moves.
  template <class Start>
  void TrailTheMark(Start start);
};

// The strips' scroll, shared by every sequence of the run.
int32_t& ResultStripScroll();
