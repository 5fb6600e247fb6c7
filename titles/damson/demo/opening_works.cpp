// The opening's effect works: the burst, the flying pieces, the flash pair,
// the panel, the tiles, the emblems, the title bars, the scroll works, the
// opening's forms of the logo build-up and the followers, and the plain
// quads. Most are single turning quads of the opening's picture bank; they
// hand the show on to each other through the opening's flags.
#include <algorithm>
#include <iterator>

#include "titles/damson/demo/opening.h"
#include "titles/damson/draw/bg_layers.h"
#include "titles/damson/draw/display_layers.h"
#include "titles/damson/draw/palette.h"
#include "titles/damson/draw/text_layer.h"
#include "titles/damson/effects/effect_common.h"
#include "titles/damson/effects/screen_anims.h"
#include "titles/damson/effects/screen_pictures.h"
#include "titles/damson/effects/title_works.h"
#include "titles/damson/screens/screen_works.h"
#include "titles/damson/sound/sound_requests.h"
#include "titles/damson/system/game_data.h"
#include "titles/damson/work/animation.h"
#include "titles/damson/work/game_state.h"
#include "titles/damson/work/object_pools.h"

namespace {

using eff::Current;

constexpr uint8_t kQuadBank = 68, kScreenFixed = 255;
// Bits of a work's variant; BarsZoom joins both for quads that are sized and scaled at once.
constexpr uint8_t kScale = 2, kSize = 4;
constexpr int32_t kPanelStep = 226560;  // 3.457 pixels a frame
constexpr int kDimAll = 128;            // the banks mask of the dims
constexpr int32_t kBurstSound = 39, kSpinSound = 49;
// The private bytes: the colour entry, the blink counter, the wobble index.
enum : int { kColourEntry = 0, kBlink = 1, kWobbleAt = 2 };

OpeningState& O() { return opening; }
void Free() { eff_free(Current()); }
void Draw(WorkRecord* w) {
  if (w->active != 0) obj_cull_draw(w);
}
void Sound(int32_t code) { snd_request(nullptr, code, 0); }
void Mask(uint16_t m) { game_state.layer_mask = m; }
void Dim(int32_t level) { pal_fade_apply(kDimAll, level); }

// Packs the width into the low half and the height into the high half of a word, and writes it to
// both size words. A caller that wants a different second size must set words[1] afterwards, as
// FlashInit does.
void Size(WorkRecord* w, int32_t width, int32_t height) {
  w->words[0] = uint32_t(uint16_t(width)) | uint32_t(uint16_t(height)) << 16;
  w->words[1] = w->words[0];
}
// Also puts the scale back to 256 and clears the variant, so callers set a variant or another
// starting scale after this call, not before it.
void Quad(WorkRecord* w, uint16_t pattern, int32_t width, int32_t height) {
  w->sprite_bank = kQuadBank;
  w->scale = 256;
  w->variant = 0;
  w->pattern = pattern;
  Size(w, width, height);
}
WorkRecord* Spawn(uint8_t routine, uint8_t kind) {
  WorkRecord* w = eff::Spawn(routine);
  if (w != nullptr) w->kind = kind;
  return w;
}
// A work's timer: true on the frame it runs out.
bool Run(WorkRecord* w) {
  // A timer already at 0 counts as run out, so it never wraps below zero. A timer of 17 gives true
  // on the 17th call; 0 and 1 both give true on the first.
  if (w->timer16 == 0) return true;
  return --w->timer16 == 0;
}
// The mask keeps the entry inside the table's eight rows. Pieces use rows 0-7 and tiles rows 0-3
// of the same table, and both works of a pair share one row.
uint16_t* Colour(WorkRecord* w) { return O().op_colours[w->private_words[kColourEntry] & 7]; }

// The text line of the flash, the panel and the bars, fading in banks mask
// 64 from 59 down to 44.
constexpr RunText kShowText = RunBuilder(15).Line(110, 32, 15, "THE FIGHT BEGINS").Done();
// Reads the timer before the caller's Run lowers it. The fade level goes from -15 at 59 to 0 at 44
// and is then left alone; the caller clears the text when its timer ends.
void TextLine(const WorkRecord* w) {
  if (w->timer16 >= 60) return;
  text_sprites_put(kShowText.bytes, 1);
  if (w->timer16 <= 59 && w->timer16 >= 44) pal_fade_apply(64, 44 - w->timer16);
}

// The flash pair's and the panel's waits: on to the next sub-state with a
// new timer once op_pause is `pause`.
void PauseWait(uint8_t pause, uint16_t timer) {
  WorkRecord* w = Current();
  if (O().op_pause == pause) {
    ++w->routine1;
    w->timer16 = timer;
  }
  Draw(w);
}

// ---- 18: the burst ---------------------------------------------------------------------------

void BurstInit() {
  WorkRecord* w = Current();
  ++w->routine0;
  w->routine1 = 0;
  w->layer = 3;
  w->done_flag = 0;
  w->sub_index = 0;
  Quad(w, 0, 144, 64);
}
void BurstWait() {
  WorkRecord* w = Current();
  // Until the signal turns negative the burst is tied to background layer 2: with scroll_y at 200
  // its y is 224. The zoom then starts from the last place set here.
  if (stage_state.effects_signal >= 0) {
    w->set_y_int(424 - bg_layers[2].scroll_y);
    return;
  }
  ++w->routine1;
  w->done_flag = 1;
  w->timer16 = 17;
  w->variant = 6;
  w->scale = 256;
  Sound(kBurstSound);
  O().op_flash = 1;
}
void BurstZoom() {
  WorkRecord* w = Current();
  // Adds 84 on each of the 17 frames, so the scale ends at 256 + 17 * 84 = 1684, about 6.6 times
  // full size and well under the mask's limit of 4095.
  w->scale = int16_t((w->scale + 84) & 0xFFF);
  w->variant = 6;
  Draw(w);
  if (!Run(w)) return;
  disp_enable(0);
  O().op_flash = 0;
  ++w->routine0;
  w->timer16 = 17;
}
void BurstSub() {
  static constexpr eff::Step kSub[] = {BurstWait, BurstZoom};
  eff::RunSubStates(kSub);
}
void BurstSpawn() {
  WorkRecord* w = Current();
  // Tested before Run lowers the timer, so the spawning happens once, on the last of the 17
  // frames, just before the burst frees itself.
  if (w->timer16 == 1) {
    // The even kinds give one piece to each of the eight pairs; 3, 7 and 15 add a second piece to
    // pairs 1, 3 and 7.
    static constexpr uint8_t kPieces[] = {0, 2, 4, 6, 8, 10, 12, 14, 3, 7, 15};
    for (uint8_t k : kPieces) Spawn(19, k);
    WorkRecord* first = Spawn(20, 0);
    WorkRecord* second = Spawn(20, 1);
    // FlashInit on the first work sets up the second through this link, and the second does
    // nothing in its own first state.
    if (first != nullptr && second != nullptr) first->owner = second;
    // Set in the frame the pieces are spawned, so they stand at their starting places until it is
    // cleared.
    O().op_lock = 1;
  }
  if (Run(w)) Free();
}

// ---- 19: the pieces --------------------------------------------------------------------------

constexpr int16_t kPieceX[8] = {-30, 128, 208, 366, -30, 128, 208, 366};
constexpr int16_t kPieceY[8] = {56, -38, -38, 56, 136, 230, 230, 136};
constexpr uint16_t kPiecePattern[16] = {1, 9, 2, 10, 3, 9, 4, 11, 5, 9, 6, 9, 7, 9, 8, 12};
// The speed is 15 times the acceleration in the tables below (2730 = 15 * 182), matching the 15
// frames PieceInitA gives the flight. Change the three together.
constexpr int16_t kPieceVx[8] = {2730, 0, 0, -2730, 2730, 0, 0, -2730};
constexpr int16_t kPieceVy[8] = {0, -2730, -2730, 0, 0, 2730, 2730, 0};
constexpr int16_t kPieceAx[8] = {182, 0, 0, -182, 182, 0, 0, -182};
constexpr int16_t kPieceAy[8] = {0, -182, -182, 0, 0, 182, 182, 0};
constexpr int16_t kPieceAxB[8] = {32, 24, -24, -32, 32, 24, -24, -32};
constexpr int16_t kPieceAyB[8] = {-16, -48, -48, -16, 16, 48, 48, 16};
// Each row's colour change: c0 step, c1 step, c2 value.
constexpr int8_t kSpin[8][3] = {{6, -3, 32},   {6, -6, 32},   {6, 6, -32},  {6, 3, -32},
                                {-6, -3, -32}, {-6, -6, -32}, {-6, 6, 32}, {-6, 3, 32}};

// Two neighbouring kinds share a row: kinds 2 and 3 both give 1, kinds 14 and 15 both give 7.
int Pair(const WorkRecord* w) { return (w->kind / 2) & 7; }

void PieceSetUp(WorkRecord* w) {
  const int p = Pair(w);
  w->layer = 2;
  w->facing = (p == 0 || p == 1 || p == 4 || p == 5) ? 1 : 0;
  Quad(w, kPiecePattern[w->kind & 15], 80, 80);
  // Must be stored before the clearing below, because Colour looks the row up from this byte.
  w->private_words[kColourEntry] = uint8_t(p);
  std::fill_n(Colour(w), 3, uint16_t(0));
}
void PieceInitA() {
  WorkRecord* w = Current();
  const int p = Pair(w);
  w->camera = kScreenFixed;
  PieceSetUp(w);
  w->set_x_int(kPieceX[p] + 22);
  // The table's y runs the opposite way to the work's. Pair 0 starts at x -30 + 22 = -8 and y 232
  // - 56 = 176; pair 1 starts at 150 and 270 and comes down.
  w->set_y_int(232 - kPieceY[p]);
  w->timer16 = 15;
  w->vx = kPieceVx[p];
  w->vy = kPieceVy[p];
  w->ax = kPieceAx[p];
  w->ay = kPieceAy[p];
  ++w->routine0;
  O().op_pause = 0;
}
void PieceFlyA() {
  WorkRecord* w = Current();
  // While the lock is set neither the movement nor the timer advances, so the flight keeps its
  // full 15 frames whenever it is released.
  if (O().op_lock == 0) {
    obj_move_accel_at(w);
    if (Run(w)) ++w->routine0;
  }
  Draw(w);
}
// Leaves the position alone, so the piece stays where its flight ended. It starts again from rest
// with the second set of accelerations, which take effect in PieceSpin.
void PieceInitB() {
  WorkRecord* w = Current();
  const int p = Pair(w);
  PieceSetUp(w);
  w->timer16 = 36;
  w->vx = w->vy = 0;
  w->ax = kPieceAxB[p];
  w->ay = kPieceAyB[p];
  ++w->routine0;
  w->routine2 = 0;
}
void PieceHold() {
  WorkRecord* w = Current();
  // routine2 splits this state in two: first the 36-frame wait, then the wait for op_pause to
  // fall. The flag is first tested a frame after the timer ends, so a piece that runs before kind
  // 0 does not see the old 0 and go on early.
  if (w->routine2 == 0) {
    if (Run(w)) {
      ++w->routine2;
      w->timer16 = 40;
      // One work acts for all the pieces, so the sound, the dim and the flag happen once.
      if (w->kind == 0) {
        Sound(kSpinSound);
        Dim(0);
        O().op_pause = 1;
      }
    }
  } else if (O().op_pause == 0) {
    Mask(8);
    ++w->routine1;
    w->timer16 = 36;
  }
  Draw(w);
}
// The spin of the pieces and the tiles: the even work of a pair changes its
// colour entry (each component kept to its low 8 bits).
void SpinColour(WorkRecord* w, const int8_t (&step)[3]) {
  // Without this test a pair of two pieces would step its shared colour row twice a frame.
  if ((w->kind & 1) != 0) return;
  uint16_t* c = Colour(w);
  // The mask wraps negative results: 0 with a step of -6 becomes 250. The third component is set
  // and not added to, so a step of -32 holds it at 224.
  c[0] = uint16_t((c[0] + step[0]) & 0xFF);
  c[1] = uint16_t((c[1] + step[1]) & 0xFF);
  c[2] = uint16_t(step[2] & 0xFF);
}
void PieceSpin() {
  WorkRecord* w = Current();
  // A raised op_pause freezes the spin: the piece is drawn in place and its timer does not count.
  if (O().op_pause == 1) {
    Draw(w);
    return;
  }
  obj_move_accel_at(w);
  SpinColour(w, kSpin[Pair(w)]);
  // Two a frame over the 36 frames takes the scale from 256 to 328.
  w->scale = int16_t(w->scale + 2);
  w->variant = 7;
  if (Pair(w) == 0) Size(w, 80, 80);
  Draw(w);
  if (Run(w)) ++w->routine0;
}
void PieceByKind() {
  static constexpr eff::Step kSub[] = {PieceHold, PieceSpin};
  eff::RunSubStates(kSub);
}

// ---- 20: the flash pair ----------------------------------------------------------------------

void FlashInit() {
  WorkRecord* w = Current();
  if (w->kind != 0) return;  // kind 1 is set up by kind 0
  w->camera = kScreenFixed;
  w->layer = 3;
  // The two quads are 144 wide and their centres 144 apart (124 and 268), so they meet edge to
  // edge.
  eff::PlaceAt(w, 124, 128);
  Quad(w, 14, 144, 112);
  // Replaces the second size that Quad has just made equal to the first: 112 high there, 128 here.
  w->words[1] = 144u | 128u << 16;
  w->timer16 = 40;
  ++w->routine0;
  if (WorkRecord* o = w->owner.get()) {
    o->camera = kScreenFixed;
    o->layer = 3;
    eff::PlaceAt(o, 268, 128);
    Quad(o, 23, 144, 112);
    o->words[1] = 144u | 128u << 16;
    o->timer16 = 140;
    o->kind = 1;
    ++o->routine0;
  }
  Dim(240);
}
// The pair follows op_pause up and then down: the first wait ends when PieceHold raises it, the
// second when it is cleared. The 84 frames after that are 25 without text and 59 with it.
void FlashWaitOn() { PauseWait(1, 100); }
void FlashWaitOff() { PauseWait(0, 84); }
void FlashText() {
  WorkRecord* w = Current();
  TextLine(w);
  Draw(w);
  if (!Run(w)) return;
  ++w->routine0;
  Mask(8);
  // Both halves reach this point, so kind 0 alone starts the next works; otherwise there would be
  // two tiles and two panels.
  if (w->kind == 0) {
    Spawn(22, 0);
    // The panel comes in with the first tile.
    Spawn(21, 0);
  }
  text_sprites_clear();
}
void FlashSub() {
  static constexpr eff::Step kSub[] = {FlashWaitOn, FlashWaitOff, FlashText};
  eff::RunSubStates(kSub);
}

// ---- 21: the panel ---------------------------------------------------------------------------

void PanelInit() {
  WorkRecord* w = Current();
  ++w->routine0;
  if (w->kind != 0) return;  // the second half was set up by the first
  w->camera = kScreenFixed;
  w->layer = 3;
  eff::PlaceAt(w, 462, 128);
  w->timer16 = 80;
  Quad(w, 13, 192, 128);
  w->variant = kSize;
}
void PanelSlide() {
  WorkRecord* w = Current();
  // With the timer starting at 80 the panel moves on counts 80 down to 3, which is 78 steps or
  // about 269.6 pixels to the left, and then rests for the last two counts.
  if (w->timer16 >= 3) {
    w->x -= kPanelStep;
    --w->timer16;
  } else if (Run(w)) {
    // Kept because PanelSplit shifts the panel by 84 pixels; PanelText puts the closed panel back
    // at exactly this place.
    O().op_slide_x = w->x;
    O().op_lock = 1;
    Mask(8);
    ++w->routine1;
    w->timer16 = 17;
  }
  Draw(w);
}
void PanelSplit() {
  WorkRecord* w = Current();
  if (O().op_lock != 0) {
    Draw(w);
    return;
  }
  // Cleared so that PanelWaitOn waits for the tiles to raise it anew in TileFlash.
  O().op_pause = 0;
  Dim(248);
  w->timer16 = 116;
  w->layer = 3;
  w->pattern = 20;
  Size(w, 168, 128);
  if (WorkRecord* h = Spawn(21, 2)) {
    h->camera = kScreenFixed;
    h->layer = 3;
    h->variant = kSize;
    h->sprite_bank = kQuadBank;
    h->scale = 256;
    h->timer16 = 140;
    h->pattern = 24;
    Size(h, 168, 128);
    // Taken from the panel's x before that is moved left below. The centres end up 168 apart, the
    // width of each half, so the halves join; in the other order they would overlap.
    h->x = w->x + eff::Fixed(84);
    h->y = w->y;
    h->routine0 = 1;
    // Enters at PanelWaitOn, past the slide and the split, so the second half does not split again
    // and from here on keeps step with the first.
    h->routine1 = 2;
  }
  w->x -= eff::Fixed(84);
  // One tile for each of the four rows, and kind 7 as a second tile in row 3.
  static constexpr uint8_t kTiles[] = {0, 2, 4, 6, 7};
  for (uint8_t k : kTiles) Spawn(22, k);
  std::copy_n(kOpeningPalette, 80, palettes.source.bank(2));
  std::copy_n(kOpeningPalette, 80, palettes.output.bank(2));
  Mask(8);
  ++w->routine1;
  Draw(w);
}
void PanelWaitOn() { PauseWait(1, 100); }
void PanelWaitOff() { PauseWait(0, 88); }
void PanelText() {
  WorkRecord* w = Current();
  TextLine(w);
  Draw(w);
  if (!Run(w)) return;
  // The right half ends here, and the left one turns back into the single 192-wide panel for the
  // closing slide.
  if (w->kind != 0) {
    Free();
    return;
  }
  ++w->routine1;
  Mask(8);
  w->timer16 = 80;
  w->pattern = 13;
  Size(w, 192, 128);
  w->x = O().op_slide_x;
  // Banks 2-5 back from the opening's colours.
  for (int b = 2; b <= 5; ++b) {
    // Each bank is filled from the palette's first colour on; the remainder starts the palette
    // again should a bank hold more than 320 colours.
    for (int i = 0; i < kBankColours; ++i) {
      palettes.source.bank(b)[i] = palettes.output.bank(b)[i] = kOpeningPalette[i % kOpeningColours];
    }
  }
  bg_layer1_frame();
  text_sprites_clear();
}
void PanelClose() {
  WorkRecord* w = Current();
  // Moves on counts 78 down to 1, so it makes the same 78 steps as PanelSlide and leaves by the
  // same distance as it came in.
  if (w->timer16 >= 1 && w->timer16 <= 78) w->x -= kPanelStep;
  Draw(w);
  if (!Run(w)) return;
  ++w->routine0;
  std::copy_n(kOpeningPalette, 192, palettes.source.colours);
  std::copy_n(kOpeningPalette, 192, palettes.output.colours);
  // The layer is placed before bg_layer2_frame runs, so that call works with the new position.
  bg_layers[2].set_x(64 << 16);
  bg_layers[2].set_y(0);
  bg_layer2_frame();
  bg_view.layer_order = 0x3210;
  Mask(15);
  for (uint8_t k = 0; k < 12; ++k) Spawn(23, k);
}
void PanelSub() {
  static constexpr eff::Step kSub[] = {PanelSlide, PanelSplit, PanelWaitOn, PanelWaitOff, PanelText, PanelClose};
  eff::RunSubStates(kSub);
}

// ---- 22: the tiles ---------------------------------------------------------------------------

constexpr int16_t kTileX[4] = {-20, 168, 168, 364}, kTileY[4] = {88, -44, 244, 88};
constexpr uint8_t kTileFacing[4] = {1, 0, 1, 0};
constexpr uint16_t kTilePattern[8] = {18, 9, 15, 9, 16, 9, 17, 19};
// As with the pieces, speed and acceleration fit the flight: 4912 is about 10 * 491, for the 10
// frames TileInit sets.
constexpr int16_t kTileV[4][2] = {{4912, 0}, {0, -4912}, {0, 4912}, {-4912, 0}};
constexpr int16_t kTileA[4][2] = {{491, 0}, {0, -491}, {0, 491}, {-491, 0}};
constexpr int16_t kTileAB[4][2] = {{40, 0}, {0, -56}, {0, 56}, {-40, 0}};
constexpr int8_t kTileSpin[4][3] = {{0, 0, -6}, {6, 0, 0}, {-6, 0, 0}, {0, 0, 6}};

int Row(const WorkRecord* w) { return (w->kind / 2) & 3; }
// Can run several times for one tile, since the rows in TilesByKind list it more than once. Each
// run puts the tile back at its starting place with a fresh 10-frame timer for the wait or flight
// that follows.
void TileInit() {
  WorkRecord* w = Current();
  const int r = Row(w);
  w->camera = kScreenFixed;
  w->layer = 1;
  w->set_x_int(kTileX[r] + 22);
  w->set_y_int(232 - kTileY[r]);
  w->facing = kTileFacing[r];
  w->timer16 = 10;
  Quad(w, kTilePattern[w->kind & 7], 96, 96);
  w->vx = kTileV[r][0];
  w->vy = kTileV[r][1];
  w->ax = kTileA[r][0];
  w->ay = kTileA[r][1];
  w->private_words[kColourEntry] = uint8_t(r);
  std::fill_n(Colour(w), 3, uint16_t(0));
  ++w->routine1;
}
// Does not draw, so a tile stays unseen until its flight begins.
void TileWait() {
  WorkRecord* w = Current();
  if (Run(w)) ++w->routine1;
}
void TileFly() {
  WorkRecord* w = Current();
  obj_move_accel_at(w);
  Draw(w);
  if (Run(w)) ++w->routine1;
}
// Draws one frame itself and sets the timer for TileHold, so a show and a hold together last 11
// frames.
void TileShow() {
  WorkRecord* w = Current();
  w->timer16 = 10;
  w->scale = 256;
  w->variant = 0;
  w->sprite_bank = kQuadBank;
  ++w->routine1;
  Draw(w);
}
void TileHold() {
  WorkRecord* w = Current();
  Draw(w);
  if (Run(w)) ++w->routine1;
}
// Starts the tile from rest at the place it has reached, with the gentler accelerations that
// TileSpin uses. routine2 must be 0 here because TileFlash uses it to tell its two phases apart.
void TileInitB() {
  WorkRecord* w = Current();
  const int r = Row(w);
  w->timer16 = 36;
  w->vx = w->vy = 0;
  w->ax = kTileAB[r][0];
  w->ay = kTileAB[r][1];
  Size(w, 96, 96);
  w->pattern = kTilePattern[w->kind & 7];
  std::fill_n(Colour(w), 3, uint16_t(0));
  O().op_lock = 0;
  w->routine2 = 0;
  ++w->routine1;
  Draw(w);
}
void TileFlash() {
  WorkRecord* w = Current();
  // Works like PieceHold: a 36-frame wait, then a wait for op_pause to fall, with kind 0 raising
  // the flag for all the tiles.
  if (w->routine2 == 0) {
    if (Run(w)) {
      w->routine2 = 1;
      w->timer16 = 40;
      if (w->kind == 0) {
        Dim(0);
        O().op_pause = 1;
        Sound(kSpinSound);
      }
    }
  } else if (O().op_pause == 0) {
    Mask(8);
    ++w->routine1;
    w->timer16 = 40;
  }
  Draw(w);
}
void TileSpin() {
  WorkRecord* w = Current();
  obj_move_accel_at(w);
  const int8_t(&step)[3] = kTileSpin[Row(w)];
  uint16_t* c = Colour(w);
  // Unlike SpinColour, all three components add up from frame to frame, wrapping within 0-255.
  for (int i = 0; i < 3; ++i) c[i] = uint16_t((c[i] + step[i]) & 0xFF);
  // Over the 40 frames of the spin the scale grows from 256 to 336.
  w->scale = int16_t(w->scale + 2);
  w->variant = 38;
  Draw(w);
  if (Run(w)) ++w->routine0;
}
void TilesByKind() {
  enum S { I, W, F, Sh, H, B, Fl, Sp };
  static constexpr eff::Step kStep[] = {TileInit, TileWait, TileFly, TileShow, TileHold, TileInitB, TileFlash, TileSpin};
  // The rows differ in when the tile flies, but each spends 44 frames before B: four groups of a
  // 1-frame step and a 10-frame one. Tiles spawned together therefore reach the flash in the same
  // frame. Row 3 flies first, then rows 0, 2 and 1. Keep the totals equal when changing a row.
  static constexpr uint8_t kRows[4][11] = {
      {I, W, I, F, Sh, H, Sh, H, B, Fl, Sp},
      {I, W, I, W, I, W, I, F, B, Fl, Sp},
      {I, W, I, W, I, F, Sh, H, B, Fl, Sp},
      {I, F, Sh, H, Sh, H, Sh, H, B, Fl, Sp},
  };
  WorkRecord* w = Current();
  // TileSpin ends by raising routine0, not routine1, so a normal run stops at index 10 and this
  // catches a bad value before the table is read.
  if (w->routine1 >= 11) {
    eff::BadSelector(w->routine1);
    return;
  }
  kStep[kRows[Row(w)][w->routine1]]();
}

// ---- 23: the emblems -------------------------------------------------------------------------

constexpr int16_t kEmblemX[12] = {207, 219, 140, 230, 122, 242, 115, 261, 88, 296, 68, 312};
constexpr int16_t kEmblemY[12] = {80, 76, 68, 64, 56, 24, 50, 48, 45, 49, 38, 36};
constexpr uint8_t kEmblemFacing[12] = {1, 0, 1, 1, 1, 0, 1, 0, 0, 1, 0, 1};

void EmblemDraw(WorkRecord* w) {
  // The animation is stepped even while the emblems are hidden, so blinking does not hold it up.
  anim_step_linked(w);
  if (O().op_hide == 0) Draw(w);
}
void EmblemInit() {
  WorkRecord* w = Current();
  const int k = w->kind % 12;
  w->camera = kScreenFixed;
  eff::PlaceAt(w, kEmblemX[k], kEmblemY[k]);
  w->facing = kEmblemFacing[k];
  w->sprite_bank = 1;
  w->timer16 = 23;
  w->vx = 0;
  w->vy = 48;
  w->ax = 0;
  w->ay = 4;
  // The strip pictures lie two numbers apart, and the remainder starts the strip again when there
  // are fewer pictures than emblems.
  anim_set_linked(screen_loop(uint16_t(screen_pictures::kStrip + 2 * (k % screen_pictures::kStripPictures)), 8), w);
  Mask(15);
  bg_view.layer_order = 0x3210;
  ++w->routine0;
}
void EmblemBob() {
  WorkRecord* w = Current();
  if (w->kind == 5) op_wobble();
  EmblemDraw(w);
  if (Run(w)) {
    ++w->routine1;
    w->timer16 = 40;
  }
}
void EmblemBlink() {
  WorkRecord* w = Current();
  // One emblem drives the blink for all twelve through op_hide. Counts 4 to 7 show them; at 8 the
  // counter returns to 0 and they stay hidden until it reaches 4 again, so a full blink takes 8
  // frames. The layer mask changes in the same rhythm.
  if (w->kind == 11) {
    uint8_t& counter = w->private_words[kBlink];
    ++counter;
    if (counter == 4) {
      O().op_hide = 0;
      Mask(15);
    } else if (counter >= 8) {
      counter = 0;
      Mask(1);
      O().op_hide = 1;
    }
  }
  if (w->kind == 5) op_wobble();
  EmblemDraw(w);
  if (!Run(w)) return;
  // All the emblems end here, and kind 0 builds the next stage before it goes.
  if (w->kind == 0) {
    Mask(8);
    O().op_pause = 1;
    WorkRecord* bars = Spawn(24, 0);
    WorkRecord* first = Spawn(32, 1);
    WorkRecord* second = Spawn(32, 2);
    WorkRecord* quads[2] = {first, second};
    for (int i = 0; i < 2; ++i) {
      WorkRecord* q = quads[i];
      // A quad that could not be spawned is left out; the links below then hold null, which
      // Partner's users test for.
      if (q == nullptr) continue;
      eff::PlaceAt(q, 174, 128);
      Quad(q, uint16_t(i == 0 ? 21 : 25), 168, 128);
      q->camera = kScreenFixed;
      q->variant = kSize;
      q->layer = 1;
      // Opening routine 32 draws the quad in this state until BarsZoom moves it to state 2, which
      // frees it.
      q->routine0 = 1;
    }
    if (bars != nullptr) {
      bars->camera = kScreenFixed;
      // Makes the chain bars, first quad, second quad that Partner follows.
      bars->owner = first;
    }
    if (first != nullptr) first->owner = second;
    Dim(0);
  }
  Free();
}
void EmblemSub() {
  static constexpr eff::Step kSub[] = {EmblemBob, EmblemBlink, eff::End, eff::End};
  eff::RunSubStates(kSub);
}

// ---- 24: the title bars ----------------------------------------------------------------------

void BarsInit() {
  WorkRecord* w = Current();
  w->camera = kScreenFixed;
  eff::PlaceAt(w, 192, 128);
  w->layer = 1;
  Quad(w, uint16_t(21 + w->kind), 336, 128);
  w->timer16 = 30;
  // Set after Quad, which puts the scale at 256; the bar must start from nothing and grow in
  // BarsZoom.
  w->scale = 0;
  w->variant = kScale;
  O().op_lock = 1;
  ++w->routine0;
}
// Returns the first linked quad for n = 0 and the one linked behind it for n = 1, or null where
// the chain breaks off.
WorkRecord* Partner(WorkRecord* w, int n) {
  WorkRecord* p = w->owner.get();
  if (n == 1 && p != nullptr) p = p->owner.get();
  return p;
}
void BarsWait() {
  WorkRecord* w = Current();
  if (w->kind == 0 && O().op_lock == 0) {
    ++w->routine1;
    w->timer16 = 75;
    for (int n = 0; n < 2; ++n) {
      if (WorkRecord* p = Partner(w, n)) {
        p->routine1 = 1;
        p->timer16 = 75;
      }
    }
    O().op_flash = 1;
    brightness.goal = 511;
  }
  Draw(w);
}
void BarsZoom() {
  WorkRecord* w = Current();
  // Counts 75 down to 57 are 19 frames of 12, which brings the scale to 228; from 56 on it is set
  // to the full 256.
  if (w->timer16 > 56) {
    w->scale = int16_t(w->scale + 12);
    screen_bright_ramp(1, 18);
  } else {
    w->scale = 256;
  }
  // The two halves beside the bar, at its scale.
  const int32_t half = 84 * w->scale / 256;
  // A half is 168 wide, so its centre lies 84 scaled pixels from the bar's: 74 at scale 228 and 84
  // at full size. The first partner goes left, the second right.
  for (int n = 0; n < 2; ++n) {
    if (WorkRecord* p = Partner(w, n)) {
      p->x = w->x + eff::Fixed(n == 0 ? -half : half);
      p->y = w->y;
      p->scale = w->scale;
      p->variant = kSize | kScale;
    }
  }
  TextLine(w);
  Draw(w);
  if (!Run(w)) return;
  if (w->kind == 0) {
    O().op_flash = 0;
    for (int n = 0; n < 2; ++n) {
      // State 2 makes opening_routine32 free the quad on its next run.
      if (WorkRecord* p = Partner(w, n)) p->routine0 = 2;
    }
    // Even kinds, one for each of the six scroll rows.
    static constexpr uint8_t kScrolls[] = {0, 2, 4, 6, 8, 10};
    for (uint8_t k : kScrolls) Spawn(25, k);
    text_sprites_clear();
  }
  ++w->routine0;
}
void BarsSub() {
  static constexpr eff::Step kSub[] = {BarsWait, BarsZoom, eff::End, eff::End};
  eff::RunSubStates(kSub);
}

// ---- 25: the scroll works --------------------------------------------------------------------

enum ScrollStep : uint8_t { kSetup, kMove, kPlace, kWait, kSetup2, kRise, kEnd };
// With the scroll flag on, the three orders take turns at kMove: its 60 frames begin at frame 1,
// 62 and 122, while the other works place themselves and wait. They come together again at
// kSetup2, at frames 182, 183 and 182, so a changed step in one order shifts it against the
// others.
constexpr uint8_t kOrders[3][9] = {
    {kSetup, kMove, kPlace, kWait, kWait, kSetup2, kRise, kEnd, kEnd},
    {kPlace, kWait, kSetup, kMove, kPlace, kWait, kSetup2, kRise, kEnd},
    {kPlace, kWait, kWait, kSetup, kMove, kSetup2, kRise, kEnd, kEnd},
};
constexpr int16_t kScrollX[6] = {175, 848, -496, -224, 104, 104};
constexpr uint16_t kScrollPattern[12] = {14, 9, 20, 9, 21, 26, 23, 9, 24, 9, 25, 22};
// The rows' camera steps (x, y), ours.
constexpr int8_t kScrollStep[6][2] = {{1, 0}, {-2, 0}, {2, 0}, {1, 1}, {0, 1}, {0, -1}};

int ScrollRow(const WorkRecord* w) { return (w->kind / 2) % 6; }
void ScrollSetup(WorkRecord* w, int32_t timer) {
  const int r = ScrollRow(w);
  w->camera = kScreenFixed;
  // The remainder keeps the sign: 848 gives 80 and -496 gives -112.
  w->set_x_int(kScrollX[r] % 384);
  w->set_y_int(232 - 104);
  Quad(w, kScrollPattern[w->kind % 12], 192, 128);
  w->timer16 = uint16_t(timer);
  w->variant = kSize;
  w->vx = w->vy = 0;
  w->ax = w->ay = 0;
  // Lets the next kMove play its sound again.
  O().op_sound_once = 0;
}
void ScrollStepRun(WorkRecord* w, uint8_t step) {
  const int r = ScrollRow(w);
  switch (step) {
    case kSetup:
      ScrollSetup(w, 60);
      ++w->routine1;
      break;
    case kMove:
      // Two works share each order and reach count 20 in the same frame; the bit lets the first of
      // them play the sound and keeps the second quiet.
      if (w->timer16 == 20 && (O().op_sound_once & 1) == 0) {
        Sound(kBurstSound);
        O().op_sound_once |= 1;
      }
      if (w->kind != 5 && w->kind != 11) {
        // Both works of an order move the layer, so their steps add up: kinds 0 and 6 give 12
        // pixels in x and 3 in y a frame, kinds 2 and 8 give -12 and 3, kinds 4 and 10 give 12 and
        // -3.
        bg_layers[2].set_x(bg_layers[2].x() + eff::Fixed(kScrollStep[r][0] * 6));
        bg_layers[2].set_y(bg_layers[2].y() + eff::Fixed(kScrollStep[r][1] * 3));
      }
      Draw(w);
      if (Run(w)) {
        w->timer16 = 60;
        Mask(1);
        text_sprites_clear();
        ++w->routine1;
      }
      break;
    case kPlace:
      w->camera = kScreenFixed;
      w->layer = 1;
      w->timer16 = 60;
      w->facing = 0;
      w->scale = 256;
      w->variant = kSize;
      w->pattern = 9;
      w->sprite_bank = kQuadBank;
      ++w->routine1;
      break;
    case kWait:
      if (Run(w)) {
        // Loaded again for the following step, which may be a second kWait.
        w->timer16 = 60;
        ++w->routine1;
      }
      break;
    case kSetup2:
      ScrollSetup(w, 34);
      Mask(12);
      // Must be 0 before kRise, which frees its work as soon as it finds the flag set.
      O().op_pause = 0;
      bg_layers[2].set_x(0);
      bg_layers[2].set_y(0);
      ++w->routine1;
      break;
    case kRise:
      // Rows 0 to 2 have no y step and stay in place; rows 3 and 4 go 8 pixels a frame one way and
      // row 5 the other, 272 pixels in 34 frames.
      w->set_y_int(w->y_int() + kScrollStep[r][1] * 8);
      if (O().op_pause == 0) {
        Mask(12);
        Draw(w);
      }
      if (O().op_pause != 0) {
        Free();
        return;
      }
      if (Run(w)) {
        w->timer16 = 60;
        // Kind 0 ends the rise for all: on their next run the rising works, itself included, see
        // the flag and free themselves.
        if (w->kind == 0) O().op_pause = 1;
        text_sprites_clear();
      }
      break;
    default:
      Free();
      break;
  }
}

// ---- 47, 48, 32 ------------------------------------------------------------------------------

constexpr uint16_t kLogoCounter = 200;

}  // namespace

void op_burst_run() {
  static constexpr eff::Step kStates[] = {BurstInit, BurstSub, BurstSpawn, eff::End, eff::End};
  eff::Dispatch(kStates, Current()->routine0);
  // Draws for BurstWait and BurstSpawn, which do not draw themselves. The check comes first
  // because BurstSpawn may just have freed the work.
  if (eff::Alive(Current()) && Current()->routine0 != 0) Draw(Current());
}
void op_piece_run() {
  static constexpr eff::Step kStates[] = {PieceInitA, PieceFlyA, PieceInitB, PieceByKind, eff::End, eff::End};
  eff::Dispatch(kStates, Current()->routine0);
}
void op_flash_run() {
  static constexpr eff::Step kStates[] = {FlashInit, FlashSub, eff::End, eff::End};
  eff::Dispatch(kStates, Current()->routine0);
}
void op_panel_run() {
  static constexpr eff::Step kStates[] = {PanelInit, PanelSub, eff::End, eff::End};
  eff::Dispatch(kStates, Current()->routine0);
}
void op_tiles_run() {
  static constexpr eff::Step kStates[] = {TilesByKind, eff::End, eff::End};
  eff::Dispatch(kStates, Current()->routine0);
}
void op_emblem_run() {
  static constexpr eff::Step kStates[] = {EmblemInit, EmblemSub, eff::End, eff::End};
  eff::Dispatch(kStates, Current()->routine0);
}
void op_bars_run() {
  static constexpr eff::Step kStates[] = {BarsInit, BarsSub, eff::End, eff::End};
  eff::Dispatch(kStates, Current()->routine0);
}
void op_scroll_run() {
  // While the flag is not 1 the works stand still: no timer counts and nothing of theirs is drawn.
  if (opening.op_scroll_on != 1) return;
  WorkRecord* w = Current();
  if (w->routine0 != 0) {
    eff::End();
    return;
  }
  // Kinds 0 and 6 take order 0, 2 and 8 order 1, 4 and 10 order 2.
  const uint8_t order = uint8_t((w->kind / 2) % 3);
  if (w->routine1 >= std::size(kOrders[order])) {
    eff::BadSelector(w->routine1);
    return;
  }
  ScrollStepRun(w, kOrders[order][w->routine1]);
}

// The title's build-up, with the opening's longer blink of the first piece.
void opening_logo_run() {
  WorkRecord* w = Current();
  // Read before the call below, which may change routine0. The counter is written after it, so the
  // opening's 200 replaces any value set during that call.
  const bool starting = w->routine0 == 0 && w->kind == 0;
  screen_obj_run_b();
  if (starting) title_works.logo_counter = kLogoCounter;
}

// The title's strip pieces, placed by background layer 2's camera; the last
// one's end brings the opening's colours back.
void op_follow_run() {
  WorkRecord* w = Current();
  if (w->routine0 == 0) {
    // Takes the layer's scroll off the starting position: x 300 with a scroll of 64 becomes 236.
    // It is limited to state 0 because repeating it later would shift the piece again and again.
    w->set_x_int(w->x_int() - bg_layers[2].scroll_x);
    w->set_y_int(w->y_int() - bg_layers[2].scroll_y);
  }
  if (w->routine0 >= 2 && w->kind == 7) std::copy_n(kOpeningPalette, kOpeningColours, palettes.source.colours);
  screen_obj_state_run_c();
}

void opening_routine32() {
  WorkRecord* w = Current();
  // The quad has no logic of its own; the works that link to it move, scale and end it from
  // outside.
  if (w->routine0 == 0 || w->routine0 == 1) {
    Draw(w);
  } else if (w->routine0 == 2) {
    Free();
  }
}

// A 32-frame bob of 224/256 pixel amplitude (the values ours), on the
// work's wobble index, which wraps from 31 to 0.
void op_wobble() {
  static constexpr int16_t kWobble[32] = {0,    44,   86,   124,  158,  186,  207,  219,  224,  219,  207,
                                          186,  158,  124,  86,   44,   0,    -44,  -86,  -124, -158, -186,
                                          -207, -219, -224, -219, -207, -186, -158, -124, -86,  -44};
  WorkRecord* w = Current();
  uint8_t& at = w->private_words[kWobbleAt];
  // The table is added to y, so its values are speeds: the peak of 224 moves 0.875 pixel in a
  // frame. The first half adds up to 8.875 pixels and the second takes the same away, so y does
  // not drift over a full cycle.
  w->y += kWobble[at & 31] * 256;
  at = uint8_t((at + 1) & 31);
}
