// The opening story of the attract loop: five scenes on the title stage's
// planes, effect blocks, palette fades and one cell list, each a small
// state machine on the scene words, one frame a call.
#include "titles/cedar/cedar.h"
#include "titles/cedar/data/front_data.h"
#include "titles/cedar/data/program_tables.h"
#include "titles/cedar/flow/front.h"
#include "titles/cedar/flow/front_words.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/objects/services.h"
#include "titles/cedar/screens/front_screens.h"

namespace {

using namespace cedar_front;

// Runs the story one step a call: the front sub word picks the scene in steps of four, and the
// step and sub words pick the place within it. The scenes share these words and the two timers, so
// EndScene clears the step and sub words before the next scene reads them. Pictures come from
// blocks that a scene allocates and Blocks() runs and turns into sprites, while palette steps are
// paced by the bits of a running timer. After the fifth scene cedar_opening_story moves the front
// state on by 2.
constexpr uint32_t kStep = kWrFrontSub2, kTimerA = kWrFrontTimer2, kSub = kWrStorySub, kTimerB = kWrStoryTimerB;

void Blocks() {
  cedar_fx_run_all();
  cedar_sprites_build();
}

void EndScene() {
  // SceneA at 4 leads to SceneB at 8; SceneE at 20 leads to 24, which falls to the default case of
  // cedar_opening_story.
  Set(kWrFrontSub, Get(kWrFrontSub) + 4);
  Set(kStep, 0);
  Set(kSub, 0);
}

// Scroll positions 1-3 with their copies: (x1, x2, x3), every y `y`.
void Positions(uint32_t x1, uint32_t x2, uint32_t x3, uint32_t y) {
  const struct {
    uint32_t at, v;
  } kWords[] = {{kWrScroll1Pos, x1}, {kWrScroll1PosY, y}, {kWrScroll2Pos, x2},
                {kWrScroll2PosY, y}, {kWrScroll3Pos, x3}, {kWrScroll3PosY, y}};
  for (const auto& w : kWords) {
    Set(w.at, w.v);
    Set(w.at + 6, w.v);
  }
}

// A block of the main pool, or 0 when none is free.
uint32_t Block(uint8_t mode, uint8_t type, uint8_t variant, int16_t x, int16_t y) {
  cedar_block_alloc();
  // The allocator reports through registers: a nonzero low word of d0 means no block, otherwise a4
  // is its address. SceneD and SceneE stay in their step on a 0 and try again; other callers go on
  // without the block.
  if ((C().d0 & 0xffff) != 0) return 0;
  const uint32_t b = C().a4;
  wr8(b, mode);
  wr8(b + 31, type);
  wr8(b + 30, variant);
  wr16(b + 8, uint16_t(x));
  wr16(b + 12, uint16_t(y));
  return b;
}

void SceneA() {
  switch (Get(kStep)) {
    case 0:
      TitleStage();
      Positions(0, 0, 0, 0);
      cedar_stage_begin();
      Set(kWrLayerControl, 4740);
      Set(kTimerA, 30);
      Set(kStep, 2);
      return;
    case 2:
      if (Tick(kTimerA)) Set(kStep, 4);
      return;
    case 4:
      switch (Get(kSub)) {
        case 0:
          // The pool is reset one call before the two blocks are taken from it.
          cedar_blocks_init();
          Set(kSub, 2);
          return;
        case 2:
          Block(1, 13, 0, 64, 72);
          Block(1, 13, 1, 320, 72);
          Set(kTimerB, 300);
          Set(kSub, 4);
          return;
        default:
          if (Tick(kTimerB)) {
            Set(kStep, 6);
            Set(kSub, 0);
          }
          Blocks();
          return;
      }
    default:
      switch (Get(kSub)) {
        case 0:
          Set(kTimerB, 240);
          Set(kSub, 2);
          break;
        case 2:
          if (Tick(kTimerB)) Set(kSub, 4);
          else if ((Get(kTimerB) & 15) == 0) cedar_pal_fade_out_step();
          break;
        default:
          EndScene();
          break;
      }
      Blocks();
      return;
  }
}

void SceneB() {
  switch (Get(kStep)) {
    case 0:
      switch (Get(kSub)) {
        case 0:
          cedar_blocks_init();
          Block(1, 13, 2, 720, 72);
          Block(128, 15, 1, 592, 64);
          Set(kSub, 2);
          return;
        case 2:
          TitleStage();
          Positions(0, 384, 384, 0);
          Set(kWrLayerControl, 4736);
          cedar_stage_begin();
          // Has to follow cedar_stage_begin and precede the fade-in: it puts group 0 at level 0,
          // from where cedar_pal_fade_in_step raises it.
          cedar_story_palette_load();
          Set(kWrLayerControl, 4804);
          // The signal byte stays at 255 for as long as the fade-in lasts and returns to 0 when
          // the timer ends.
          wr8(W(kWrSceneSignal), 255);
          Set(kTimerB, 60);
          Set(kSub, 4);
          return;
        case 4:
          if (Tick(kTimerB)) {
            wr8(W(kWrSceneSignal), 0);
            Set(kSub, 6);
            return;
          }
          if ((Get(kTimerB) & 3) == 0) cedar_pal_fade_in_step();
          Blocks();
          return;
        default:
          Set(kTimerA, 180);
          Set(kStep, 2);
          Set(kSub, 0);
          return;
      }
    case 2:
      if (Tick(kTimerA)) {
        Set(kStep, 4);
        Set(kSub, 0);
      }
      Blocks();
      return;
    default:
      if (Get(kSub) == 0) {
        Set(kTimerB, 120);
        Set(kSub, 2);
        return;
      }
      if (!Tick(kTimerB)) {
        // Blocks() is not called during this fade, so the blocks stand still. That is why the
        // emptied pool needs its own cedar_sprites_build afterwards.
        if ((Get(kTimerB) & 7) == 0) cedar_pal_fade_out_step();
        return;
      }
      cedar_blocks_init();
      cedar_sprites_build();
      EndScene();
      return;
  }
}

// The glow's three colours, raised or lowered a level without a range test.
void Glow(int32_t step) {
  // Skips colour 0 of the palette. With no range test, rises and falls have to balance: SceneC
  // uses 120 ticks and the same test of every eighth tick for both, so the level returns to where
  // it began.
  const uint32_t colours = cedar_image_addr(cedar_palette(3, 16)) + 2;
  for (uint32_t i = 0; i < 3; ++i) wr16(colours + 2 * i, uint32_t(int32_t(rd16(colours + 2 * i)) + step));
}

void SceneC() {
  if (Get(kStep) == 0) {
    for (uint32_t at : {kWrScroll3Pos, kWrScroll3PosY}) {
      Set(at, 0);
      Set(at + 6, 0);
    }
    Set(kWrScroll3Y, 0);
    Set(kWrScroll3X, 0);
    Set(kWrLayerControl, 14664);
    const uint32_t dest = cedar_image_addr(kCedarPlane3 + 0x50);
    // The cell list contains an absolute address, known only at run time, so its four bytes are
    // patched in, low byte first, before cedar_cell_list_write reads them.
    for (uint32_t i = 0; i < 4; ++i) cedar_story_cell_list[kCedarStoryCellDest + i] = uint8_t(dest >> (8 * i));
    C().a0 = Addr(cedar_story_cell_list.data());
    C().a1 = cedar_image_addr(kCedarPlane3 + 0x4c);
    set_w(C().d0, 16);
    cedar_cell_list_write();
    // The colours are loaded anew on each run of the scene, so the unchecked glow steps start from
    // known levels.
    for (uint32_t i = 0; i < 3; ++i) wr16(cedar_image_addr(cedar_palette(3, 16)) + 2 * (i + 1), cedar_story_glow_colours[i]);
    Set(kStep, 2);
    return;
  }
  switch (Get(kSub)) {
    case 0:
      Set(kTimerB, 120);
      Set(kSub, 2);
      return;
    case 2:
      if (Tick(kTimerB)) {
        Set(kTimerB, 40);
        Set(kSub, 4);
      } else if ((Get(kTimerB) & 7) == 0) {
        Glow(0x1000);
      }
      return;
    case 4:
      if (Tick(kTimerB)) {
        Set(kTimerB, 120);
        Set(kSub, 6);
      }
      return;
    default:
      if (Tick(kTimerB)) EndScene();
      else if ((Get(kTimerB) & 7) == 0) Glow(-0x1000);
      return;
  }
}

uint8_t FrameCount() { return uint8_t(rd8(W(kWrVblankCount))); }

void SceneD() {
  switch (Get(kStep)) {
    case 0:
      Set(kWrLayerControl, 5440);
      cedar_blocks_init();
      TitleStage();
      Positions(0, 384, 384, 0);
      cedar_stage_begin();
      Set(kWrLayerControl, 4740);
      Set(kTimerA, 0);
      Set(kStep, 2);
      return;
    case 2:
      if ((FrameCount() & 31) == 0) {
        // Timer A first serves as the number of blocks placed. One block is tried every 32 frames;
        // a failed try leaves the count alone and is repeated 32 frames later. After the sixth,
        // number 5, the word becomes the closing wait of 180.
        const uint32_t n = Get(kTimerA);
        if (Block(129, 16, uint8_t(n), cedar_story_positions[n][0], cedar_story_positions[n][1]) != 0) {
          Set(kTimerA, n + 1);
          if (n + 1 > 5) {
            Set(kTimerA, 180);
            Set(kStep, 4);
          }
        }
      }
      Blocks();
      return;
    default:
      if (Tick(kTimerA)) EndScene();
      Blocks();
      return;
  }
}

void SceneE() {
  switch (Get(kStep)) {
    case 0:
      Set(kWrLayerControl, 4740);
      Set(kTimerA, 80);
      Set(kStep, 2);
      break;
    case 2:
      cedar_story_sparkle();
      if (Tick(kTimerA)) Set(kStep, 4);
      break;
    case 4:
      cedar_story_sparkle();
      if (Block(128, 15, 0, 352, 64) != 0) {
        // Cleared before the step moves on, so that an old value cannot end the scene at once; the
        // last step waits for the byte to turn nonzero.
        wr8(W(kWrSceneSignal), 0);
        Set(kStep, 6);
      }
      break;
    default:
      cedar_story_sparkle();
      if (rd8(W(kWrSceneSignal)) != 0) {
        Set(kWrLayerControl, 5440);
        EndScene();
      }
      break;
  }
  Blocks();
}

}  // namespace

void cedar_story_sparkle() {
  if ((FrameCount() & 15) != 0) return;
  // d1 is put back, so the random call leaves it unchanged for the caller. The variant, 0-7, is
  // taken from d0 before Block's allocation overwrites that register. With a full pool this
  // sparkle is skipped.
  const uint32_t d1 = C().d1;
  cedar_rand_next();
  C().d1 = d1;
  Block(129, 17, uint8_t(C().d0 & 7), 768, 64);
}

void cedar_story_palette_load() {
  const uint32_t from = Addr(cedar_story_colours);
  for (uint32_t i = 0; i < 32; ++i) {
    // The first 32 colours fill palettes 5 and 6, the next 32, 64 bytes on, palettes 8 and 9.
    wr16(cedar_image_addr(cedar_palette(2, 5)) + 2 * i, rd16(from + 2 * i));
    wr16(cedar_image_addr(cedar_palette(2, 8)) + 2 * i, rd16(from + 64 + 2 * i));
  }
  for (uint32_t i = 0; i < 512; ++i) {
    const uint32_t w = cedar_image_addr(cedar_palette_group(0)) + 2 * i;
    wr16(w, rd16(w) & 0x0fff);
  }
}

void cedar_opening_story() {
  switch (Get(kWrFrontSub)) {
    case 0: Set(kWrFrontSub, 4); return;
    case 4: SceneA(); return;
    case 8: SceneB(); return;
    case 12: SceneC(); return;
    case 16: SceneD(); return;
    case 20: SceneE(); return;
    default:
      Set(kWrFrontState, Get(kWrFrontState) + 2);
      Set(kWrFrontSub, 0);
      Set(kStep, 0);
      Set(kSub, 0);
      return;
  }
}
