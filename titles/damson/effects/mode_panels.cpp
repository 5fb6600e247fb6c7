/*
 * Runs a choice screen on which three text items and the panels behind them slide in from
 * alternating sides, wait for a choice, then slide out or vanish. mode_screen_run follows
 * flow_state.step0: the set-up step creates six works, and the later steps run them and emit their
 * layers. The works keep their own state in routine0 and watch step0 to know when to move on. The
 * cursor and blink counter in mode_panels are shared, and hud_state_save must bring the cursor up
 * to date from the flow.
 */
#include "titles/damson/effects/mode_panels.h"

#include <algorithm>
#include <array>

#include "titles/damson/draw/palette.h"
#include "titles/damson/draw/display_layers.h"
#include "titles/damson/draw/screen_layers.h"
#include "titles/damson/draw/text_layer.h"
#include "titles/damson/draw/text_writers.h"
#include "titles/damson/effects/effect_common.h"
#include "titles/damson/effects/effect_manager.h"
#include "titles/damson/flow/game_tasks.h"
#include "titles/damson/flow/one_player.h"
#include "titles/damson/work/animation.h"
#include "titles/damson/work/object_pools.h"

ModePanels mode_panels;

namespace {

constexpr uint8_t kTurningQuad = 68, kPanelQuad = 0;
constexpr uint8_t kQuadSizeFromWords = 0x04;
constexpr uint8_t kFirstPanelKind = 6;
constexpr int8_t kLabelPage = 29;  // the page at (832, 256)
// 0xB4000 is 11.25 pixels in 16.16, so the 30 arrival frames cover 337.5 pixels.
constexpr int32_t kSlide = 0xB4000;  // 16.16 pixels a frame per unit of acceleration
constexpr int32_t kArriveFrames = 30;
constexpr int32_t kCentreX = 192;
// The items' label line (world y) and the way each comes in.
constexpr int16_t kItemY[3] = {180, 100, 20};
// 1 moves right, coming from the left edge; -1 moves left, coming from the right.
constexpr int16_t kItemSlide[3] = {1, -1, 1};
constexpr int16_t kOddKindLift = 28;
constexpr uint16_t kPanelSize[2] = {384, 80}, kItemSize[2] = {352, 76};

// Labels in the font's codes (character + 64), ended by 255: the versions
// from the cursor's top, which the flow maps to version 2 - cursor.
template <size_t N>
constexpr std::array<uint8_t, N> Label(const char (&s)[N]) {
  // N counts the string's closing zero, whose place the 255 takes: "ASPEN" gives five codes and
  // the end mark, starting with 65 + 64 = 129.
  std::array<uint8_t, N> out{};
  for (size_t i = 0; i + 1 < N; ++i) out[i] = uint8_t(s[i] + 64);
  out[N - 1] = 255;
  return out;
}
constexpr auto kLabel0 = Label("DAMSON");
constexpr auto kLabel1 = Label("ASPEN");
constexpr auto kLabel2 = Label("NORMAL");
constexpr const uint8_t* kLabels[3] = {kLabel0.data(), kLabel1.data(), kLabel2.data()};
// These must match the label strings, because StartUp centres the text with them.
constexpr int32_t kLabelLengths[3] = {6, 5, 6};

// The screen's colours, ours: 80 for the text palettes 1-5 (the letters'
// white and yellow as the text tables have them, 3 the chosen label's gold)
// and 80 for 17-21 (19 the other labels' pale blue). A palette: 0
// transparent, 1 the letter, 2 its outline, 3 its shade.
constexpr uint16_t Rgb(int r, int g, int b) { return uint16_t(r | g << 5 | b << 10); }
constexpr std::array<uint16_t, 16> LabelColours(int r, int g, int b) {
  std::array<uint16_t, 16> p{};
  p[1] = Rgb(r, g, b);
  // The outline is a sixth of the letter's colour with a little blue added: gold (31, 27, 4) gives
  // (5, 4, 2). At most this makes blue 7, well inside five bits.
  p[2] = Rgb(r / 6, g / 6, b / 6 + 2);
  p[3] = Rgb(r * 3 / 4, g * 3 / 4, b * 3 / 4);
  for (int i = 4; i < 16; ++i) p[size_t(i)] = p[1];
  return p;
}
constexpr std::array<uint16_t, 16> kGold = LabelColours(31, 27, 4), kPale = LabelColours(20, 24, 31),
                                   kWhite = LabelColours(31, 31, 31);
constexpr int kScreenColours = 80, kFirstColour = 16;
constexpr int kTextBank = 6, kSpriteBank = 7;

void ScreenPalettesCopy() {
  uint16_t* text = palettes.source.bank(kTextBank) + kFirstColour;
  uint16_t* sprites = palettes.source.bank(kSpriteBank) + kFirstColour;
  // Palettes 1 and 2 keep the text tables' colours.
  std::copy_n(kPaletteTableA.data(), 32, text);
  // Offset 32 past colour 16 is colour 48, the start of palette 3.
  std::copy_n(kGold.data(), 16, text + 32);
  std::copy_n(kWhite.data(), 16, text + 48);
  std::copy_n(kWhite.data(), 16, text + 64);
  const std::array<uint16_t, 16>* sprite_palettes[5] = {&kWhite, &kWhite, &kPale, &kWhite, &kWhite};
  for (int i = 0; i < kScreenColours / 16; ++i) std::copy_n(sprite_palettes[i]->data(), 16, sprites + 16 * i);
}

// The label's palette is kept in the work between frames.
uint8_t& LabelPalette(WorkRecord* w) { return w->routine_area[0]; }

// Items 0, 2, 4 and panels 7, 9, 11 both map to 0, 1, 2, which pairs each panel with its text.
int32_t ItemNumber(const WorkRecord* w) { return (w->kind % kFirstPanelKind) / 2; }
bool IsPanel(const WorkRecord* w) { return w->kind >= kFirstPanelKind; }

void Label(WorkRecord* w) {
  if (IsPanel(w)) return;
  const int32_t n = ItemNumber(w);
  mode_label_put(w->x_int(), w->y_int(), w->kind, LabelPalette(w), kLabels[n]);
}

void LabelClear(const WorkRecord* w) {
  if (IsPanel(w)) return;
  // The kind doubles as the label's slot, so an item clears the same block of entries that Label
  // filled.
  const int32_t first = w->kind * kModeLabelEntries;
  for (int32_t e = first; e < first + kModeLabelEntries && e < text_sprite_count(); ++e) text_layer.sprites[e].page = 0;
}

// The label goes first, while the work still holds the kind that locates its entries; otherwise
// the letters would stay on the screen.
void Free(WorkRecord* w) {
  LabelClear(w);
  eff_free(w);
}

void Move(WorkRecord* w) { w->x += w->ax * kSlide; }

void StartUp() {
  WorkRecord* w = cur_effect();
  const int32_t n = ItemNumber(w);
  w->facing = 0;
  w->scale = 256;
  w->timer16 = 60;
  w->vx = w->vy = 0;
  w->ax = kItemSlide[n];
  const int32_t lift = (w->kind & 1) ? kOddKindLift : 0;
  // A label is placed by its left edge and letters are 8 wide, so half its width is 4 a letter:
  // "DAMSON" starts at 192 - 24 = 168. A panel is placed by its centre.
  const int32_t final_x = IsPanel(w) ? kCentreX : kCentreX - 4 * kLabelLengths[n];
  w->set_x_int(final_x);
  // Backs off from the final place by the whole slide: the first label starts at 168 - 337.5 =
  // -169.5, and 30 moves bring it home.
  w->x -= w->ax * kSlide * kArriveFrames;
  w->set_y_int(kItemY[n] + lift);
  if (IsPanel(w)) {
    w->sprite_bank = kTurningQuad;
    w->pattern = kPanelQuad;
    w->variant = kQuadSizeFromWords;
    // Width goes in the low half and height in the high half.
    w->words[0] = uint32_t(kPanelSize[0]) | uint32_t(kPanelSize[1]) << 16;
    w->depth = 13;
    w->layer = 3;
  } else {
    w->palette_override = 1;
    w->palette = int16_t(16 + (w->kind + 1) / 2);
    w->depth = 14;
    w->words[0] = uint32_t(kItemSize[0]) | uint32_t(kItemSize[1]) << 16;
    LabelPalette(w) = kModeLabelPlain;
  }
  ++w->routine0;
}

void Arrive() {
  WorkRecord* w = cur_effect();
  Move(w);
  LabelPalette(w) = kModeLabelPlain;
  Label(w);
  // The move has already been made when the step is tested, so the flow has to switch to choosing
  // on the 30th call of this state for the pieces to stop in place.
  if (flow_state.step0 == kModeChoosing) ++w->routine0;
}

// Runs for the one item under the cursor, so the shared counter advances once a frame.
void Highlight(WorkRecord* w) {
  ModePanels& m = mode_panels;
  w->variant = 0;
  LabelPalette(w) = kModeLabelHighlight;
  if (m.blink_cursor != m.mode_cursor) {
    m.blink_cursor = m.mode_cursor;
    // Starting from 10 brings the first toggle after a cursor move on the 23rd call; later ones
    // are 33 calls apart.
    m.blink = 10;
    w->palette_override = 0;
  } else if (m.blink >= 32) {
    w->palette_override ^= 1;
    m.blink = 0;
  } else {
    ++m.blink;
  }
}

void Choosing() {
  WorkRecord* w = cur_effect();
  if (!IsPanel(w)) {
    if (ItemNumber(w) == mode_panels.mode_cursor) {
      Highlight(w);
    } else {
      w->variant = 16;
      w->palette_override = 1;
      LabelPalette(w) = kModeLabelPlain;
    }
    Label(w);
  }
  // The step is looked at after the label is put, so Free also clears the letters written in this
  // same call.
  switch (flow_state.step0) {
    case kModeChosen: ++w->routine0; break;
    case kModeLeave: Free(w); break;
    case kModeSlideOut:
      // From state 2 this goes to 4, Leave, past Chosen. Turning ax round sends the piece out on
      // the side it came from.
      w->routine0 = uint8_t(w->routine0 + 2);
      w->ax = int16_t(-w->ax);
      break;
    default: break;
  }
}

// The chosen state holds still: nothing moves and the highlight stops blinking until the flow
// leaves.
void Chosen() {
  WorkRecord* w = cur_effect();
  if (flow_state.step0 == kModeLeave) Free(w);
}

void Leave() {
  WorkRecord* w = cur_effect();
  Move(w);
  Label(w);
  if (flow_state.step0 == kModeLeave) Free(w);
}

constexpr EffectRoutine kStates[5] = {StartUp, Arrive, Choosing, Chosen, Leave};

}  // namespace

void eff_routine151_run() {
  WorkRecord* w = cur_effect();
  if (w->routine0 >= std::size(kStates)) {
    // Passing this file's Free instead of eff_free makes a work with a bad state clear its label
    // too.
    eff::BadRoutine(w, "state", w->routine0, Free);
    return;
  }
  kStates[w->routine0]();
  // The panels are drawn in every state, the items never.
  if (w->active != 0 && IsPanel(w)) obj_cull_draw(w);
}

void eff_run_routine151() {
  static const ServedRoutine kServed[] = {{kModeRoutine, eff_routine151_run}};
  eff_run_served(kServed, false);
}

void hud_state_save() { mode_panels.mode_cursor = uint8_t(flow_state.timer1); }

void mode_panels_frame() {
  eff_run_routine151();
  // Emitting follows the run so that the layers carry this frame's drawing.
  eff_layers_emit_b();
}

void mode_panels_setup() {
  ScreenPalettesCopy();
  pal_banks_commit();
  palettes.changed = 1;
  // The palettes are committed and a frame is let pass before the first work exists.
  gtask_wait(1);
  constexpr uint8_t kKinds[6] = {0, 2, 4, 7, 9, 11};
  for (uint8_t kind : kKinds) {
    WorkRecord* w = eff_alloc();
    // With a full pool the piece is left out and the screen runs without it.
    if (w == nullptr) continue;
    w->active = 1;
    w->camera = 255;
    w->x = w->y = 0;
    w->routine_no = kModeRoutine;
    w->routine0 = 0;
    w->kind = kind;
  }
  mode_panels.blink = 0;
  // Making the two equal keeps Highlight from taking its first call for a cursor move.
  mode_panels.blink_cursor = mode_panels.mode_cursor;
  eff_layers_emit_b();
}

void mode_screen_run() {
  switch (flow_state.step0) {
    // Each call creates six more works, so the flow must stay on this step for one call.
    case kModeSetup: mode_panels_setup(); break;
    case kModeArrive:
    case kModeChoosing:
    case kModeChosen:
    case kModeLeave:
    case kModeSlideOut: mode_panels_frame(); break;
    default: break;
  }
}

uint16_t mode_label_put(int32_t x, int32_t y, int32_t slot, uint8_t palette, const uint8_t* label) {
  const int32_t first = slot * kModeLabelEntries;
  // Stops at the end mark or when the slot's block is full, whichever comes first, so a long label
  // can't spill into the next slot. Entries after a shorter label keep their contents.
  for (int32_t i = 0; i < kModeLabelEntries && label[i] != 255; ++i) {
    // Entries count y down from 224.
    text_sprite_set(x + 8 * i, y + 32, first + i, kLabelPage, palette, label[i], 0, 0);
  }
  return text_page_word(kLabelPage);
}
