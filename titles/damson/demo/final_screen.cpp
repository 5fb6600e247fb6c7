/*
 * Runs the last ending screen: Leave waits for the previous scene to fade and prepares tiles and
 * colours, then Run spawns the pictures, the figures and one roller work. From there the works
 * move themselves through the ending_obj routines as Run sweeps the effects each frame. The roller
 * turns the ending character's line list into one text work per line. The screen and its works
 * talk through shared state: once effects_signal is non-zero, Run counts 60 more frames and moves
 * the ending to its next step.
 */
#include "titles/damson/demo/final_screen.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "platform/byte_order.h"
#include "shell/system/debug_print.h"
#include "titles/damson/demo/ending_flow.h"
#include "titles/damson/demo/ending_scenes.h"
#include "titles/damson/demo/final_figures.h"
#include "titles/damson/draw/bg_layers.h"
#include "titles/damson/draw/display_layers.h"
#include "titles/damson/draw/palette.h"
#include "titles/damson/draw/stage_frame.h"
#include "titles/damson/draw/text_sprites.h"
#include "titles/damson/effects/effect_common.h"
#include "titles/damson/effects/linked_chain.h"
#include "titles/damson/flow/frame_run.h"
#include "titles/damson/flow/game_tasks.h"
#include "titles/damson/system/ending_layout.h"
#include "titles/damson/system/loaders.h"
#include "titles/damson/work/game_state.h"
#include "titles/damson/work/object_pools.h"

namespace {

using eff::Step;
namespace l = damson_layout;

// These numbers tie each spawned work to the ending_obj function of the same number at the end, so
// the two must change together.
constexpr uint8_t kFigure = 75, kRoller = 78, kPicture = 115, kTextLine = 116;
constexpr int kMaxLines = 17;
constexpr int16_t kFirstLineY = 48, kLineGap = 36;

// The text lines of the final screens, ours: a record each (first slot,
// x, y, codes, end), writable (the rising line writes its place into it).
constexpr int kLineBytes = 32;
struct LineRecord {
  uint8_t bytes[kLineBytes];
};
// Packs slot, x 24, y 0, the text and a 255 end mark into 32 bytes. The loop leaves room for the
// mark, so at most 28 characters are kept. MakeLine(220, "THE END") gives 220, 24, 0, seven codes
// and 255 at index 10.
constexpr LineRecord MakeLine(uint8_t slot, const char* s) {
  LineRecord r{};
  int n = 0;
  r.bytes[n++] = slot;
  r.bytes[n++] = 24;
  r.bytes[n++] = 0;
  for (; *s != 0 && n < kLineBytes - 1; ++s) r.bytes[n++] = uint8_t(*s == ' ' ? 32 : *s);
  r.bytes[n] = 0xFF;
  return r;
}

constexpr int kLinesPerChar = 8;
// The rows belong to ending characters 8 to 11 in that order. The empty eighth line is still a
// record, so the roller spawns a work for it as well.
LineRecord g_lines[4][kLinesPerChar] = {
    {MakeLine(100, "ODO WON THE LAST FIGHT."), MakeLine(120, "THE WHOLE TOWN CAME"), MakeLine(140, "TO SEE THE CHAMPION."),
     MakeLine(160, "HIS OLD FRIENDS CHEERED,"), MakeLine(180, "HIS RIVALS BOWED."), MakeLine(200, "AND THE ROAD GOES ON."),
     MakeLine(220, "THE END"), MakeLine(240, "")},
    {MakeLine(100, "VERA STANDS ALONE"), MakeLine(120, "ON THE LAST STAGE."), MakeLine(140, "THE CROWD IS SILENT,"),
     MakeLine(160, "THEN IT ROARS."), MakeLine(180, "SHE SMILES AT LAST."), MakeLine(200, "A NEW SEASON BEGINS."),
     MakeLine(220, "THE END"), MakeLine(240, "")},
    {MakeLine(100, "JIN PUTS DOWN HIS FISTS."), MakeLine(120, "THE MASTER NODS."), MakeLine(140, "THE LONG TRAINING"),
     MakeLine(160, "HAS BORNE ITS FRUIT."), MakeLine(180, "TOMORROW HE TEACHES."), MakeLine(200, "TODAY HE RESTS."),
     MakeLine(220, "THE END"), MakeLine(240, "")},
    {MakeLine(100, "NIKO LAUGHS OUT LOUD."), MakeLine(120, "NOBODY BELIEVED IT,"), MakeLine(140, "AND NOW THEY ALL DO."),
     MakeLine(160, "THE HARBOUR SHIPS"), MakeLine(180, "SOUND THEIR HORNS."), MakeLine(200, "FOR THE NEW CHAMPION."),
     MakeLine(220, "THE END"), MakeLine(240, "")},
};

// Each list ended by a null pointer.
uint8_t* g_lists[4][kLinesPerChar + 1];
// When set, this list takes the place of the character's, whichever character is ending.
const uint8_t* const* g_override = nullptr;

// Refills the character's pointer list on each call: character 10 uses row 2. Characters outside 8
// to 11 get null, which the roller treats as a list without lines.
uint8_t* const* TextLineList(int c) {
  if (c < 8 || c > 11) return nullptr;
  uint8_t** list = g_lists[c - 8];
  for (int i = 0; i < kLinesPerChar; ++i) list[i] = g_lines[c - 8][i].bytes;
  list[kLinesPerChar] = nullptr;
  return list;
}

// The six pictures: items 0-5 of the final screen file's cell grid (sprite
// bank 1), each held.
const LinkedFrame* PictureAnim(int kind) {
  // Built on the first call and static from then on, because the animation is handed a pointer
  // into it.
  static const std::array<eff::Chain, 6> kPictures = [] {
    std::array<eff::Chain, 6> c;
    for (size_t i = 0; i < c.size(); ++i) c[i].Add(0xFFFF, 0, uint16_t(i)).Hold();
    return c;
  }();
  return kPictures[size_t(kind) % kPictures.size()].First();
}

// The three figures: sprite-slot frames whose tile blocks name the picture
// block's tiles (demo/final_figures.h), arms down and up in turn, each
// figure at its own pace.
namespace ff = final_figures;
struct TileBlock {
  uint8_t columns, rows, spare[2];
  uint32_t entries;
};
// The frames hold addresses of the blocks and the blocks hold addresses of the entries, all inside
// this one object. A copied or moved table would still point into the old one, so FigureFrames
// keeps a single static instance.
struct FigureTable {
  uint8_t entries[ff::kFigures][ff::kFrames][ff::kColumns * ff::kRows][4];
  TileBlock blocks[ff::kFigures][ff::kFrames];
  SlotFrame frames[ff::kFigures][ff::kFrames];
  FigureTable() {
    static constexpr uint16_t kTimers[ff::kFigures] = {20, 14, 26};
    for (int f = 0; f < ff::kFigures; ++f) {
      for (int k = 0; k < ff::kFrames; ++k) {
        for (int i = 0; i < ff::kColumns; ++i) {
          for (int j = 0; j < ff::kRows; ++j) {
            uint8_t* e = entries[f][k][i * ff::kRows + j];
            // Each figure owns ten tiles. Figure 1, frame 1, column 1, row 0 is 10 + 6 + 2 = 18,
            // while its bottom row at column 1 is 10 + 3 + 2 = 15, the same tile as in frame 0.
            const uint16_t t = ff::Tile(f, k, i, j);
            e[0] = uint8_t(t), e[1] = uint8_t(t >> 8), e[2] = ff::kPalette, e[3] = ff::kTableEntry;
          }
        }
        blocks[f][k] = {uint8_t(ff::kColumns), uint8_t(ff::kRows), {0, 0}, pf::Addr32(entries[f][k])};
        // The next-frame link wraps from frame 1 back to frame 0, so the arms go on moving without
        // any code to restart them. Both frames of a figure share its timer.
        frames[f][k] = {kTimers[f], 0, pf::Addr32(&blocks[f][k]), &frames[f][(k + 1) % ff::kFrames]};
      }
    }
  }
};
const SlotFrame* FigureFrames(int kind) {
  static const FigureTable table;
  return &table.frames[kind % ff::kFigures][0];
}

// The screen's extra colours and its banks: ramps of ours by bank.
void Palettes() {
  // Runs first, as the ramps then overwrite banks 1 to 15 except 13; banks 0 and 13 keep what it
  // set.
  stage_pal_setup();
  for (int b = 1; b <= 15; ++b) {
    if (b == 13) continue;
    uint16_t* p = palettes.source.colours + 16 * b;
    // Three five-bit channels, none of which can exceed 31. For bank 5 and i = 4 they are 8, 4 * 2
    // / 2 = 4 and 27, which pack to 0x6C88.
    for (int i = 0; i < 16; ++i) p[i] = uint16_t((i * 2) | (i * (b % 4 + 1) / 2) << 5 | (31 - i) << 10);
  }
  // 225 - 256 is -31, the full range of a five-bit channel, so the banks are black until Run fades
  // them in.
  pal_fade_apply(kAllGameBanks, 225 - 256);
}

// Called each frame and does nothing until ending_leave_fade reports the end of the fade; the rest
// then runs once, since flow_sub becomes 1 and later calls go to Run.
void Leave() {
  if (!ending_leave_fade()) return;
  ot_clear_all();
  // The fight's 16-pixel layer went with its tables: no cell holds a tile
  // of its own now, so the figures' tiles may take any.
  std::fill(std::begin(bg_prims.tile16.map_copy), std::end(bg_prims.tile16.map_copy), uint16_t(0));
  flow_sub() = 1;
  flow_sub2() = 0;
  obj_world_reset();
  bg_view.strip_x = bg_view.strip_y = 0;
  // The 16-pixel layer is held 256 away in both directions during the preparation; Run's first
  // state brings it back to 0.
  bg_view.tile16_x = bg_view.tile16_y = 256;
  obj_world_reset_b();
  stage_state.scene_set = 19;
  // When the data gives no block, the upload is skipped and the screen still goes on.
  if (const uint8_t* b = ending_data_at(l::kEndingBlocksAt, 4096, "its picture block")) vram_load_strips(7, 0, 4096, b);
  bg_layer1_layout();
  Palettes();
  for (int i = 0; i < 3; ++i) gtask_wait(1);
}

void Pictures() {
  for (int i = 0; i < 6; ++i) {
    WorkRecord* w = eff::Spawn(kPicture);
    // A picture that gets no work is left out and the others are still tried, whereas Figures
    // stops at its first failure.
    if (w == nullptr) continue;
    w->sprite_bank = 1;
    w->kind = uint8_t(i);
    w->camera = 255;
    w->palette_override = 1;
    w->set_x_int(i < 3 ? 160 : 320);
    // Kinds 0 to 2 take palettes 17 to 19, and kinds 3 to 5 take 14 + 3 to 14 + 5, the same three
    // again.
    w->palette = int16_t(i < 3 ? 17 + i : 14 + i);
    w->set_y_int(0);
  }
}

void Figures() {
  static constexpr int16_t kAt[3][2] = {{264, 72}, {392, 72}, {520, 72}};
  for (int i = 0; i < 3; ++i) {
    WorkRecord* w = eff::Spawn(kFigure);
    if (w == nullptr) break;
    w->kind = uint8_t(i);
    eff::PlaceAt(w, kAt[i][0], kAt[i][1]);
  }
}

// State 0 spawns the works without sweeping them, state 1 gives them their first sweep, and the
// default state repeats until the roll has signalled and the timer has run out.
void Run() {
  switch (flow_sub2()) {
    case 0:
      bg_layers[0].scroll_x = bg_layers[0].scroll_y = 0;
      bg_view.tile16_x = bg_view.tile16_y = 0;
      bg_view.layer_order = 0x1302;
      ++flow_sub2();
      obj_sprite_list_clear();
      Pictures();
      Figures();
      if (WorkRecord* r = eff_alloc()) {
        r->active = 1;
        r->routine_no = kRoller;
        r->kind = 0;
      }
      game_state.ending_hold = 0;
      pal_black_screen(3);
      break;
    case 1:
      ++flow_sub2();
      // Cleared before the first sweep, so a signal left over from earlier cannot end the screen,
      // and one raised by the roller in a later sweep is not lost.
      stage_state.effects_signal = 0;
      flow_timer2() = 60;
      bg_layer1_layout();
      eff_sweep_and_draw();
      break;
    default: {
      // Counted from the frame after the lines signalled: one more second.
      const bool counting = stage_state.effects_signal != 0;
      bg_layer1_layout();
      eff_sweep_and_draw();
      // The timer holds 60, so the 60th counted frame ends the screen. Zeroing the three sub-steps
      // lets the next step start from its first state.
      if (counting && --flow_timer2() == 0) {
        ++flow_step();
        flow_sub() = flow_sub2() = flow_sub3() = 0;
      }
      break;
    }
  }
}

// ---- Routines ------------------------------------------------------------------------------------

void PictureSetup() {
  WorkRecord* w = eff::Current();
  w->routine0 = 1;
  anim_set_linked(PictureAnim(w->kind), w);
  // Drawn in the setup frame as well, so the picture does not appear a frame late.
  obj_cull_draw(w);
}
void Shown() { obj_cull_draw(eff::Current()); }

void FigureSetup() {
  WorkRecord* w = eff::Current();
  w->routine0 = 1;
  w->sprite_bank = 1;
  anim_set_obj(FigureFrames(w->kind), w);
  obj_sprites_emit();
}
void FigureRun() {
  anim_step_obj(eff::Current());
  obj_sprites_emit();
}

// Only changes state, so the lines are spawned on the roller's next run.
void RollerSetup() { eff::Current()->routine0 = 1; }

// The roller spawns the character's lines, at most 17, 36 apart from y 48
// down; it counts only the lines that got a work, and when none did the
// screen goes on at once.
void RollerSpawn() {
  // State 2 lies past the two functions given to RunStates, so the lines are spawned once.
  eff::Current()->routine0 = 2;
  text_lines_running = 0;
  const uint8_t* const* list = g_override != nullptr ? g_override : TextLineList(stage_state.ending_char);
  int16_t y = kFirstLineY;
  for (int i = 0; list != nullptr && i < kMaxLines; ++i) {
    const uint8_t* record = list[i];
    if (record == nullptr) break;
    WorkRecord* w = eff_alloc();
    if (w != nullptr) {
      ++text_lines_running;
      w->active = 1;
      w->y = 0;
      w->set_y_int(y);
      w->routine_no = kTextLine;
      w->set_x_int(24);
      // The work keeps only the record's 32-bit address, so the record must outlive the work.
      pf::PutLe32(w->routine_area + kLineRecord, pf::Ptr32<const uint8_t>(record).raw());
    }
    // Steps on even when no work was free, so the later lines keep their places: 48, 12, -24 and
    // so on.
    y = int16_t(y - kLineGap);
  }
  if (text_lines_running == 0) {
    DebugPrint("damson: the final screen's roll has no line to show\n");
    stage_state.effects_signal = 1;
  }
}

}  // namespace

void ending_final_run() {
  if (flow_sub() == 0) Leave();
  else Run();
}

void ending_obj115_run() { eff::RunStates(PictureSetup, Shown); }

void ending_obj75_run() { eff::RunStates(FigureSetup, FigureRun); }

void ending_obj78_run() { eff::RunStates(RollerSetup, RollerSpawn); }

void ending_obj116_run() { eff::RunStates(text_line_start, text_line_run); }

// Only the pointer is kept, so the list must stay alive while the roller may read it; null brings
// back the character's own lines.
void final_lines_override(const uint8_t* const* list) { g_override = list; }
