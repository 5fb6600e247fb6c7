/*
 * Steps the screen brightness, places the tiles of background layer 2 and animates palettes. A
 * work taken with aux_work_spawn is sent by aux_works_run, according to routine_no, to
 * PaletteCycleRun or ColourSetRun; there routine0 at 0 sets it up, 1 animates it and a higher
 * value frees it. Both routines copy blocks of 16 colours into the output palettes and count the
 * change in palettes.changed. The brightness ramp keeps its state between calls in one global
 * record, so one ramp runs at a time.
 */
#include "titles/damson/screens/screen_works.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "titles/damson/draw/bg_layers.h"
#include "titles/damson/draw/draw_buffers.h"
#include "titles/damson/draw/palette.h"
#include "titles/damson/system/scratch_work.h"
#include "titles/damson/system/settings_tables.h"

// The last target starts at -128, which is none of -1, 0 and 1, so the first call with a real
// target sets up its ramp.
Brightness brightness = {128, 128, 0, -128};

namespace {

constexpr int kPaletteUnit = 512;  // a cycle's bank: two of the palette tables' banks
constexpr int kTableColours = kPaletteBanks * kBankColours;

// ---- Brightness -------------------------------------------------------------------------

void SetRamp(int32_t target, int32_t speed) {
  Brightness& b = brightness;
  switch (target) {
    case -1:
      b.goal = 0;
      b.step = int16_t(-(b.level <= 128 ? 128 / speed : 255 / speed));
      break;
    case 0:
      b.goal = 128;
      b.step = int16_t(b.level < 128 ? 128 / speed : b.level == 128 ? 0 : -(128 / speed));
      break;
    case 1:
      b.goal = 255;
      b.step = int16_t(b.level < 128 ? 255 / speed : 128 / speed);
      break;
    default:
      break;  // the goal and step stay
  }
}

// ---- Palette works ------------------------------------------------------------------------

// The frame scripts: source palettes within the bank, ended by a byte with
// bit 7. The stages' and screens' cycles glow, flicker or run along a row.
constexpr uint8_t kGlow[] = {0, 1, 2, 3, 2, 1, 0x80};
constexpr uint8_t kFlicker[] = {4, 5, 4, 6, 0x80};
constexpr uint8_t kRun[] = {8, 9, 10, 11, 0x80};
constexpr uint8_t kPulse[] = {12, 13, 0x80};
constexpr uint8_t kOnce[] = {14, 15, 16, 17, 0x80};

}  // namespace

// Kinds 26 and 27 play once; the others loop. Kind 0 shows each frame for 20 runs and writes from
// colour 512 * 1 + 16 * 6 = 608.
const PaletteCycle kPaletteCycles[kPaletteCycleCount] = {
    {0, 1, 20, 6, kGlow},     {0, 1, 14, 16, kFlicker}, {0, 1, 10, 26, kRun},    {0, 1, 4, 27, kRun},
    {0, 1, 4, 28, kRun},      {0, 1, 4, 29, kRun},      {0, 1, 16, 24, kGlow},   {0, 1, 4, 14, kFlicker},
    {0, 1, 10, 17, kPulse},   {0, 1, 4, 2, kRun},       {0, 1, 14, 9, kGlow},    {0, 0, 7, 23, kFlicker},
    {0, 0, 10, 22, kGlow},    {0, 0, 12, 8, kPulse},    {0, 2, 5, 15, kRun},     {0, 2, 5, 31, kRun},
    {0, 1, 10, 26, kGlow},    {0, 1, 16, 28, kPulse},   {0, 2, 9, 4, kFlicker},  {0, 1, 6, 16, kRun},
    {0, 1, 6, 19, kRun},      {0, 1, 8, 5, kGlow},      {0, 1, 8, 12, kGlow},    {0, 0, 8, 16, kFlicker},
    {0, 0, 8, 22, kPulse},    {0, 2, 8, 20, kGlow},     {255, 1, 9, 12, kOnce},  {255, 1, 9, 13, kOnce},
    {0, 2, 2, 0, kRun},
};

namespace {

// The colour-set scripts: each record shows a colour list for its frames;
// the last record jumps back to the first. A list is groups of an index
// word (bit 15 on the last) and 16 colours.
struct ColourGroup {
  uint16_t index;
  uint16_t colours[16];
};

// Puts the level into three 5-bit fields, so it must lie in 0 to 31 or it would spill into the
// next field: Grey(31) is 0x7FFF.
constexpr uint16_t Grey(int level) { return uint16_t(level | level << 5 | level << 10); }

// Makes one group that rises evenly from `from` to `to`, with each level held in 1 to 31. From 2
// to 12, entry 7 gets 2 + 70 / 15 = 6.
constexpr ColourGroup Ramp(uint16_t index, int from, int to) {
  ColourGroup g{index, {}};
  for (int i = 0; i < 16; ++i) g.colours[i] = Grey(std::clamp(from + (to - from) * i / 15, 1, 31));
  return g;
}

// Two lists a script (dim and bright), each at the script's colours.
const ColourGroup kDim[kColourSetScripts] = {
    Ramp(0x8000 | 96, 2, 12),   Ramp(0x8000 | 352, 2, 12),  Ramp(0x8000 | 608, 2, 12), Ramp(0x8000 | 864, 2, 12),
    Ramp(0x8000 | 1984, 2, 12), Ramp(0x8000 | 1120, 2, 12), Ramp(0x8000 | 1376, 2, 12)};
const ColourGroup kBright[kColourSetScripts] = {
    Ramp(0x8000 | 96, 10, 31),   Ramp(0x8000 | 352, 10, 31),  Ramp(0x8000 | 608, 10, 31),
    Ramp(0x8000 | 864, 10, 31),  Ramp(0x8000 | 1984, 10, 31), Ramp(0x8000 | 1120, 10, 31),
    Ramp(0x8000 | 1376, 10, 31)};

struct ColourSetScripts {
  ColourSetRecord records[kColourSetScripts][3];
};

const ColourSetScripts& Scripts() {
  static const ColourSetScripts scripts = [] {
    ColourSetScripts s{};
    for (int i = 0; i < kColourSetScripts; ++i) {
      // Script i holds each of its two lists for 20 + 10 * i runs: 20 for script 0, 80 for script
      // 6.
      s.records[i][0] = ColourSetRecord{uint16_t(20 + 10 * i), 0, &kDim[i]};
      s.records[i][1] = ColourSetRecord{uint16_t(20 + 10 * i), 0, &kBright[i]};
      s.records[i][2] = ColourSetRecord{0, 0, &s.records[i][0]};
    }
    return s;
  }();
  return scripts;
}

// Loads the cycle's next frame into its slot.
void CycleFrame(AuxWork& w) {
  w.countdown = w.frame_time;
  const uint8_t* script = w.script.get();
  uint8_t b = script[w.position];
  if (b & 0x80) {
    if (w.loop_mode & 0x80) {
      ++w.routine0;  // the work ends on its next run
      return;
    }
    w.position = 0;
    b = script[0];
  }
  w.frame = b;
  ++w.position;
  // The script byte counts palettes of 16 colours from the start of the bank's unit: bank 1, frame
  // 3 reads from 512 + 48 = 560. A block that would pass the table's end is not copied, though the
  // script still moves on.
  const int32_t from = kPaletteUnit * w.bank + 16 * b;
  if (from + 16 > kTableColours) return;
  std::copy_n(palettes.source.colours + from, 16, w.destination.get());
  ++palettes.changed;
}

void PaletteCycleRun(AuxWork& w) {
  switch (w.routine0) {
    case 0: {
      w.routine0 = 1;
      w.countdown = 0;
      const PaletteCycle& c = kPaletteCycles[w.kind % kPaletteCycleCount];
      w.loop_mode = c.loop_mode;
      w.bank = c.bank;
      w.frame_time = c.frame_time;
      w.slot = c.slot;
      w.script = c.script;
      w.position = 0;
      // Frames are read from the source table but written to the output table, so the source
      // palettes stay intact for the next round of the script.
      w.destination = palettes.output.colours + kPaletteUnit * c.bank + 16 * c.slot;
      break;
    }
    case 1:
      // The set-up run shows nothing. The first frame comes on the run after it, without waiting
      // for the countdown; later ones follow each time frame_time runs have passed.
      if (w.routine1 == 0) {
        w.routine1 = 1;
        CycleFrame(w);
      } else if (--w.countdown == 0) {
        CycleFrame(w);
      }
      break;
    default:
      aux_free(&w);
      break;
  }
}

// Shows a colour list: output table, and the source table unless `output_only`.
void ShowColours(const ColourGroup* group, bool output_only) {
  // Walks the groups until one has bit 15 set, so a list must end with such a group. A group that
  // does not fit in the table is skipped, but its end bit still counts.
  for (;; ++group) {
    const int32_t at = group->index & 0x7FFF;
    if (at + 16 <= kTableColours) {
      std::copy_n(group->colours, 16, palettes.output.colours + at);
      if (!output_only) std::copy_n(group->colours, 16, palettes.source.colours + at);
    }
    if (group->index & 0x8000) break;
  }
  ++palettes.changed;
}

void ColourSetRun(AuxWork& w) {
  const bool script4 = w.kind == 4;
  switch (w.routine0) {
    case 0: {
      w.routine0 = 1;
      const ColourSetRecord* r = colour_set_script(w.kind);
      w.script = reinterpret_cast<const uint8_t*>(r);
      w.countdown16 = int16_t(r->frames);
      // Script 4 first fills source colours 1984 to 1999 from 544 to 559. Its lists write to that
      // same place, but to the output table alone, so this source copy survives the animation.
      if (script4) std::copy_n(palettes.source.colours + 544, 16, palettes.source.colours + 1984);
      break;
    }
    case 1: {
      if (--w.countdown16 != 0) break;
      // The countdown belongs to the record already reached, so the next one is shown when it runs
      // out. The set-up shows no list: script 0 waits 20 runs, shows the bright list, and 20 runs
      // later jumps back and shows the dim one.
      const ColourSetRecord* r = reinterpret_cast<const ColourSetRecord*>(w.script.get()) + 1;
      if (r->frames == 0) r = static_cast<const ColourSetRecord*>(r->list.get());
      w.script = reinterpret_cast<const uint8_t*>(r);
      w.countdown16 = int16_t(r->frames);
      ShowColours(static_cast<const ColourGroup*>(r->list.get()), script4);
      break;
    }
    default:
      aux_free(&w);
      break;
  }
}

}  // namespace

uint8_t screen_bright_ramp(int32_t target, int32_t speed) {
  Brightness& b = brightness;
  if (speed == 0) {
    b.step = 0;
    return 0;
  }
  const int8_t t = int8_t(target);
  // The step is worked out again just when the target changes; a new speed for the same target
  // leaves the running step as it is.
  if (t != b.last_target) {
    b.last_target = t;
    SetRamp(t, speed);
  }
  if (b.level == b.goal) {
    b.step = 0;
    return 0;
  }
  b.level = int16_t(b.level + b.step);
  if (t == -1) {
    b.level = std::max<int16_t>(b.level, 0);
  } else if (t == 0) {
    // The step seldom divides the distance evenly, so a level less than one step from 128 snaps to
    // it. From 0 at speed 10 the step is 12; the tenth call gives 120, which becomes 128.
    const int32_t m = std::abs(b.step) & 0xFF;
    if (b.level > 128 - m && b.level < 128 + m) b.level = 128;
  } else if (t == 1) {
    b.level = std::min<int16_t>(b.level, 255);
  }
  // The call that reaches the goal still returns its step; the next one returns 0. A step of -16
  // comes back as 240.
  return uint8_t(b.step);
}

void bg_layer2_layout_wrap_at(int32_t height) {
  BgLayer& l = bg_layers[2];
  // At most one wrap is made in each direction per call. With a height of 96, a scroll of 97
  // becomes 1 and -1 becomes 95.
  if (l.scroll_y >= 96) l.scroll_y = int16_t(l.scroll_y - 96);
  if (l.scroll_y < 0) l.scroll_y = int16_t(l.scroll_y + height);
  bg_view.tile32_x = l.scroll_x;
  bg_view.tile32_y = int16_t(-l.scroll_y);
  const OptionTable& o = settings.live.options;
  const int32_t x0 = int8_t(o.byte(kOptScreenX)) - l.scroll_x;
  const int32_t y0 = l.scroll_y + Scratch().ofs_y2 - int8_t(o.byte(kOptScreenY));
  PrimSprt* set = bg_prims.tile32.tiles[draw_buffers.index & 1];
  for (int half = 0; half < 2; ++half) {
    for (int c = 0; c < 12; ++c) {
      for (int r = 0; r < 8; ++r) {
        // Tiles go down the columns, 8 to a column, and the second half lies 256 above the first.
        // Half 1, column 2, row 3 is tile 115, at x0 + 64 and y0 - 160. Just the positions are
        // written here.
        PrimSprt& s = set[half * 96 + c * 8 + r];
        s.x = int16_t(x0 + 32 * c);
        s.y = int16_t(y0 - 256 * half + 32 * r);
      }
    }
  }
}

const ColourSetRecord* colour_set_script(int32_t index) {
  return Scripts().records[std::clamp(index, 0, kColourSetScripts - 1)];
}

void aux_works_run() {
  // Works run in array order, so when two write the same palette the later one shows. Kinds 2 and
  // 16, for example, both write bank 1, slot 26.
  for (AuxWork& w : aux_works) {
    if (w.active == 0) continue;
    if (w.routine_no == 0) PaletteCycleRun(w);
    else if (w.routine_no == 1) ColourSetRun(w);
  }
}

// Fills in what aux_works_run needs to pick a routine. The routine's own set-up waits for the
// work's first run and needs routine0 at 0, which is not set here.
AuxWork* aux_work_spawn(uint8_t routine, uint8_t type) {
  AuxWork* w = aux_alloc();
  if (w == nullptr) return nullptr;
  w->active = 1;
  w->routine_no = routine;
  w->kind = type;
  return w;
}
