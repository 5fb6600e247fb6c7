// The misc array's animators: each record waits for its stretch of the
// stage, then writes palettes or tile frames on its own period until the
// scroll passes the stretch's end. A variant past its type's records, or a
// reference that names none of them, frees the record (once, with a
// diagnostic) instead of reading past the tables.
#include "titles/birch/objects/misc_animators.h"

#include "shell/system/debug_print.h"

// Animates the stage's scenery by rewriting palettes and tile map cells in place. Each routine
// takes its object from cpu.a0, goes through Running for the set-up, waits in a substate, then
// does one step whenever its countdown runs out. Set-ups copy table values into the object's
// fields, and table-driven steps find their table again by an address kept there. No set-up writes
// the substate, so an object must arrive with it at 0. Palette steps and type 8's playback hold
// still during a fade, while types 3, 4 and 7 go on. Types 5, 6 and 8 test no scroll end.
BirchMiscDiagnostics birch_misc_diag;

namespace {

using namespace birch;
using namespace birch::misc;

uint32_t A5() { return BirchA5(); }
uint32_t ScrollX() { return rd16(A5() + kCameraX); }
uint32_t SecondScrollX() { return rd16(A5() + kScroll3RecordX); }
bool Fading() { return rd8(A5() + kFadeBusy) != 0; }

void Free(uint32_t o) {
  wr8(o + kStatus, 0);
  wr16(o + kRoutine, 0);
  wr16(o + kWord4, 0);
}

void Refuse(uint32_t o, const char* what) {
  DebugPrint("BIRCH: misc type %u at %04X: %s %u outside its records; freed\n", rd8(o + kType), BirchHandleOf(o),
             what, rd8(o + kVariant));
  Free(o);
}

// The variant's record, or nullptr (the object freed).
template <typename T, size_t N>
const T* Record(uint32_t o, const T (&records)[N]) {
  // The variant is unsigned, so one upper bound is enough, and N comes from the array itself: a
  // longer table widens the accepted range by itself.
  const uint32_t v = rd8(o + kVariant);
  if (v < N) return &records[v];
  ++birch_misc_diag.bad_variants;
  Refuse(o, "variant");
  return nullptr;
}

// The record whose reference a field holds, or nullptr (the object freed).
template <typename T, size_t N, typename F>
const T* ByReference(uint32_t o, const T (&records)[N], uint32_t reference, F&& field) {
  // The stored reference is only compared, never followed, so a damaged field ends in a refusal
  // and not in a stray read. The first match wins.
  for (const T& r : records)
    if (Addr(field(r)) == reference) return &r;
  ++birch_misc_diag.bad_references;
  Refuse(o, "reference of variant");
  return nullptr;
}

// Counts a word down: true when it reaches 0.
bool Down16(uint32_t at) {
  // A counter loaded with n gives true on the nth call: 3 goes 2, 1, 0. One loaded with 0 wraps to
  // 65535 and needs 65536 calls, so periods must be at least 1. The caller reloads it.
  const uint16_t v = uint16_t(rd16(at) - 1);
  wr16(at, v);
  return v == 0;
}
bool Down8(uint32_t at) {
  const uint8_t v = uint8_t(rd8(at) - 1);
  wr8(at, v);
  return v == 0;
}

uint32_t PaletteAddr(uint32_t bank, uint32_t palette) {
  // A palette is 16 colours of 2 bytes, hence the 32. The number wraps within its bank: palette 33
  // lands on palette 1 and cannot reach the next bank.
  return BirchImageAddr(kPalette + bank * kPalettePageBytes + (palette & 31) * 32);
}

void CopyPalette(const uint16_t* colours, uint32_t bank, uint32_t palette) {
  const uint32_t to = PaletteAddr(bank, palette);
  for (uint32_t i = 0; i < 16; ++i) wr16(to + 2 * i, colours[i]);
}

uint32_t RandomByte() {
  // The generator leaves its result in cpu.d0, of which the low byte counts. Each call advances
  // it, so an extra call would shift later draws.
  birch_rand_byte();
  return cpu.d0 & 0xFF;
}

// The routine byte: 0 the set-up (the run starts on the next frame), 2 the
// run, 4 and 6 free. True when the run goes on this frame; a set-up that
// refuses the record has freed it.
template <typename F>
bool Running(uint32_t o, F&& set_up) {
  // Substates are looked at only after this returns true. A successful set-up is what raises the
  // status to 1; after a refusal the zeros left by Free must stand, so nothing is written then.
  switch (rd8(o + kRoutine)) {
    case 0:
      if (set_up(o)) {
        wr8(o + kRoutine, 2);
        wr8(o + kStatus, 1);
      }
      return false;
    case 2: return true;
    default: Free(o); return false;
  }
}

// ---- Tile frames --------------------------------------------------------------------------

// The play field's band of each map: 64 columns of 16 cells (SCROLL 2) or
// of 8 (SCROLL 3); a block that runs past column 63 goes on at column 0.
struct MapBand {
  // A cell takes 4 bytes, the code word first and the attribute word after it, so column_bytes is
  // 4 times the rows: 64 for 16 rows, 32 for 8. Frame data holds codes relative to base_code.
  uint32_t offset, bytes, column_bytes, base_code;
};
constexpr MapBand kScroll2Band = {kScroll2Map + 0x3000, 4096, 64, kBlank2};
constexpr MapBand kScroll3Band = {kScroll3Map + 0x3800, 2048, 32, kBlank3};

uint32_t CellOffset(const MapBand& m, uint32_t x, uint32_t y) {
  // Cells are 16 pixels here and 32 below, and the maps run down each column first. For SCROLL 2,
  // x = 35 and y = 50 give column 2, row 3: 2 * 64 + 3 * 4 = 140. For SCROLL 3 the same point is
  // column 1, row 1: 32 + 4 = 36. The masks wrap x after 64 columns and y after 256 pixels.
  if (m.column_bytes == 64) return ((x & 0x3F0) * 4) + ((y & 0xF0) / 4);
  return (x & 0x7E0) + ((y & 0xE0) / 8);
}

// Writes rows x columns codes (row by row) at the cell of (x, y); the
// attributes stay.
void WriteFrame(const MapBand& m, uint32_t x, uint32_t y, uint32_t columns, uint32_t rows, const uint16_t* codes) {
  const uint32_t first = CellOffset(m, x, y);
  for (uint32_t r = 0; r < rows; ++r)
    for (uint32_t c = 0; c < columns; ++c) {
      // Taking off the whole band size brings a column past 63 back to column 0 in the same row.
      // Rows have no such wrap: a block must fit below its y, or its lower cells run on into the
      // top of the next column.
      uint32_t at = first + c * m.column_bytes + r * 4;
      while (at >= m.bytes) at -= m.bytes;
      wr16(BirchImageAddr(m.offset + at), (*codes++ + m.base_code) & 0xFFFF);
    }
}

// Steps a frame counter against its count: the frame to show.
uint32_t NextFrame(uint32_t counter_at, uint32_t count) {
  // The counter holds the frame to show next and is wrapped before use, so a count of 3 yields 0,
  // 1, 2, 0. The test is for equality, so the counter must start at or below the count.
  if (rd16(counter_at) == count) wr16(counter_at, 0);
  const uint32_t f = rd16(counter_at);
  wr16(counter_at, f + 1);
  return f;
}

// ---- Misc types 0 and 1: palette cycles ---------------------------------------------------

// Fields of the cycles.
constexpr uint32_t kPeriod = 32, kCursor = 34, kDelay1 = 46, kStart = 48, kEnd = 50, kFrames = 52, kList = 56;
// From here on kPalette means the object's field at 62 and hides the image offset of the same name
// that PaletteAddr uses. Moving this line above PaletteAddr would send its palettes to wrong
// addresses.
constexpr uint32_t kCountdown = 60, kPalette = 62;

bool CycleSetUp(uint32_t o, const PaletteCycle (&params)[4]) {
  const PaletteCycle* p = Record(o, params);
  if (p == nullptr) return false;
  wr16(o + kStart, p->start);
  wr16(o + kEnd, p->end);
  wr16(o + kPeriod, p->period);
  // Loading the full period puts the first palette one period after the start is reached, not on
  // that same frame.
  wr16(o + kCountdown, p->period);
  wr16(o + kPalette, p->palette);
  wr32(o + kFrames, Addr(p->frames));
  wr32(o + kList, Addr(p->list));
  wr32(o + kCursor, Addr(p->list));
  return true;
}

void CycleStep(uint32_t o, const PaletteCycle (&params)[4], uint32_t bank) {
  // The end is tested before the fade, so an object past its stretch is freed even while a fade
  // runs. Returning on a fade before the countdown freezes the period, and the cycle resumes where
  // it stood.
  if (ScrollX() >= rd16(o + kEnd)) return Free(o);
  if (Fading()) return;
  if (!Down16(o + kCountdown)) return;
  wr16(o + kCountdown, rd16(o + kPeriod));
  // The frames name the record (variants share their lists).
  const PaletteCycle* p = ByReference(o, params, rd32(o + kFrames), [](const PaletteCycle& c) { return c.frames; });
  if (p == nullptr) return;
  uint32_t cursor = rd32(o + kCursor);
  const uint32_t list = Addr(p->list);
  // A cursor outside the list starts it again.
  uint32_t length = 0;
  while (p->list[length] < 0x80) ++length;
  // The list holds frame numbers below 0x80 and ends at the first byte of 0x80 or more. The cursor
  // may rest on that end byte, so list + length is still accepted.
  if (cursor < list || cursor > list + length) cursor = list;
  uint8_t n = rd8(cursor);
  // The end byte costs no step of its own: with a list of 0, 1, 2, end, the step after 2 goes back
  // and shows 0 at once.
  if (n >= 0x80) {
    cursor = list;
    n = rd8(cursor);
  }
  wr32(o + kCursor, cursor + 1);
  // A number past the record's frames leaves the palette as it is, but the cursor has already
  // moved on, so the cycle keeps its rhythm.
  if (n < p->frame_count) CopyPalette(p->frames + 16 * n, bank, rd16(o + kPalette));
}

}  // namespace

void birch_misc0_pal_cycle() {
  const uint32_t o = cpu.a0;
  if (!Running(o, [](uint32_t r) { return CycleSetUp(r, BirchMisc0Params); })) return;
  if (rd8(o + kSubstate) == 0) {
    // Reaching the start only changes the substate; the period begins to count on the next frame.
    if (ScrollX() >= rd16(o + kStart)) wr8(o + kSubstate, 2);
    return;
  }
  CycleStep(o, BirchMisc0Params, 3);
}

void birch_misc1_pal_cycle() {
  const uint32_t o = cpu.a0;
  const auto set_up = [](uint32_t r) {
    if (!CycleSetUp(r, BirchMisc1Params)) return false;
    // Type 1 lets 52 frames pass before it even looks at the scroll, so a start already passed
    // does not set it off earlier.
    wr8(r + kDelay1, 52);
    return true;
  };
  if (!Running(o, set_up)) return;
  switch (rd8(o + kSubstate)) {
    case 0:
      if (Down8(o + kDelay1)) wr8(o + kSubstate, 2);
      return;
    case 2:
      if (ScrollX() >= rd16(o + kStart)) wr8(o + kSubstate, 4);
      return;
    default: return CycleStep(o, BirchMisc1Params, 2);
  }
}

// ---- Misc type 2: seven palettes on the second scroll X ------------------------------------

void birch_misc2_pal_wave() {
  constexpr uint32_t kWavePeriod = 32, kWaveCountdown = 48, kCounter = 50, kIndex = 52, kFrame = 53;
  const uint32_t o = cpu.a0;
  const auto set_up = [](uint32_t r) {
    wr16(r + kWaveCountdown, 16);
    wr16(r + kWavePeriod, 16);
    wr8(r + kIndex, 0);
    wr16(r + kCounter, 0);
    return true;
  };
  if (!Running(o, set_up)) return;
  if (rd8(o + kSubstate) == 0) {
    if (SecondScrollX() >= 832) wr8(o + kSubstate, 2);
    return;
  }
  if (SecondScrollX() >= 2048) return Free(o);
  if (Fading()) return;
  if (!Down16(o + kWaveCountdown)) return;
  wr16(o + kWaveCountdown, rd16(o + kWavePeriod));
  uint32_t index = rd8(o + kIndex);
  // The index saved by the last step may point at the end byte or past the array. The size test
  // has to come first so that the byte is read only when it exists.
  if (index >= sizeof BirchMisc2Sequence || BirchMisc2Sequence[index] >= 0x80) index = 0;
  const uint32_t frame = BirchMisc2Sequence[index] & 3;
  wr8(o + kIndex, index);
  wr8(o + kFrame, frame);
  for (uint32_t i = 0; i < 7; ++i) {
    wr16(o + kCounter, i);
    // The frames lie in fours, one group for each of the seven palettes. For i = 2 and frame 1 the
    // source is palette 9, which begins at colour 144.
    CopyPalette(BirchMisc2Frames + 16 * (4 * i + frame), 3, BirchMisc2Palettes[i]);
  }
  wr16(o + kCounter, 0);
  wr8(o + kIndex, index + 1);
}

// ---- Misc type 5: colours 0 and 1 swapped in six palettes --------------------------------------

void birch_misc5_colour_swap() {
  constexpr uint32_t kSwapPeriod = 32, kDelay = 46, kSwapCountdown = 48, kCounter = 50, kStep = 52;
  const uint32_t o = cpu.a0;
  const auto set_up = [](uint32_t r) {
    wr8(r + kDelay, 64);
    wr16(r + kSwapCountdown, 8);
    wr16(r + kSwapPeriod, 8);
    wr16(r + kCounter, 0);
    wr16(r + kStep, 0);
    return true;
  };
  if (!Running(o, set_up)) return;
  if (rd8(o + kSubstate) == 0) {
    if (Down8(o + kDelay)) wr8(o + kSubstate, 2);
    return;
  }
  if (Fading()) return;
  if (!Down16(o + kSwapCountdown)) return;
  wr16(o + kSwapCountdown, rd16(o + kSwapPeriod));
  // The step alternates between 0 and 1: it is raised to 2 after the second swap and brought back
  // here before it is used.
  if (rd16(o + kStep) == 2) wr16(o + kStep, 0);
  const bool first = rd16(o + kStep) == 0;
  for (uint32_t i = 0; i < 6; ++i) {
    wr16(o + kCounter, i);
    // Only the first two colours of each palette are written, so the other 14 keep whatever was
    // loaded there.
    const uint32_t at = PaletteAddr(3, BirchMisc5Palettes[i]);
    wr16(at, first ? kMisc5ColourA : kMisc5ColourB);
    wr16(at + 2, first ? kMisc5ColourB : kMisc5ColourA);
  }
  wr16(o + kCounter, 0);
  wr16(o + kStep, rd16(o + kStep) + 1);
}

// ---- Misc type 6: random flashes of palettes 16 and 17 -----------------------------------------

void birch_misc6_flash() {
  constexpr uint32_t kFlashCursor = 48, kStepCountdown = 56, kWait = 58, kShown = 60, kSoundCountdown = 62;
  const uint32_t o = cpu.a0;
  const uint32_t a = Addr(BirchMisc6SequenceA), b = Addr(BirchMisc6SequenceB);
  const auto set_up = [a](uint32_t r) {
    // The first flash comes after 600 frames; later gaps are drawn from the table of waits.
    wr16(r + kWait, 600);
    wr16(r + kStepCountdown, 3);
    wr8(r + kSoundCountdown, 10);
    wr32(r + kFlashCursor, a);
    return true;
  };
  if (!Running(o, set_up)) return;
  if (rd8(o + kSubstate) == 0) {
    if (!Down16(o + kWait)) return;
    // The next gap is drawn now, as the flash begins, but starts counting only when the sequence
    // has ended and the substate is back at 0. This wait also runs on through a fade, unlike the
    // flash itself.
    wr16(o + kWait, BirchMisc6Waits[RandomByte() & 3]);
    wr8(o + kSubstate, 2);
    return;
  }
  if (Fading()) return;
  if (!Down16(o + kStepCountdown)) return;
  // Counted in steps, not frames: with 3 frames to a step the sound comes every 30 frames of
  // flashing. The count is not reset between flashes, so it carries over into the next one.
  if (Down8(o + kSoundCountdown)) {
    wr8(o + kSoundCountdown, 10);
    birch_sound(62);
  }
  wr16(o + kStepCountdown, 3);
  uint32_t cursor = rd32(o + kFlashCursor);
  // A cursor outside both sequences reads the end of one.
  const bool in_a = cursor >= a && cursor < a + sizeof BirchMisc6SequenceA;
  const bool in_b = cursor >= b && cursor < b + sizeof BirchMisc6SequenceB;
  const uint8_t f = in_a || in_b ? rd8(cursor) : 0xFF;
  wr32(o + kFlashCursor, ++cursor);
  if (f >= 0x80) {
    wr8(o + kSubstate, 0);
    // Three of the four values of the low two bits choose sequence A and one chooses B. This
    // overwrites the cursor advanced just above, so the next flash starts at the head of its
    // sequence.
    wr32(o + kFlashCursor, (RandomByte() & 3) != 0 ? a : b);
    return;
  }
  wr16(o + kShown, f);
  // The eight frames are two sets of four, kept in step: f = 2 puts frame 2 in palette 16 and
  // frame 6 in palette 17.
  CopyPalette(BirchMisc6Frames + 16 * (f & 3), 3, 16);
  CopyPalette(BirchMisc6Frames + 16 * (4 + (f & 3)), 3, 17);
}

// ---- Misc types 3 and 7: tile groups ---------------------------------------------------------

namespace {

// The fields of the two group animators, which lie apart.
struct GroupFields {
  // Each member is a byte offset into the object, not a value. The list is a 32-bit address and
  // takes up four bytes; the others are words.
  uint32_t list, period, countdown, counter, columns1, rows1, x, y, start, end, frame_count, group_count1;
};
constexpr GroupFields kMisc3Fields = {32, 36, 38, 40, 42, 44, 46, 48, 50, 52, 54, 56};
constexpr GroupFields kMisc7Fields = {32, 36, 38, 40, 42, 44, 48, 50, 52, 54, 56, 58};

bool GroupsSetUp(uint32_t o, const TileGroups* p, const GroupFields& f) {
  if (p == nullptr) return false;
  wr16(o + f.counter, 0);
  wr32(o + f.list, Addr(p->groups));
  wr16(o + f.start, p->start);
  wr16(o + f.end, p->end);
  // The count is stored less one, and GroupsStep adds the one back. A table with no groups would
  // wrap to 65535 here, but the walk is also bounded by the table's own count.
  wr16(o + f.group_count1, p->group_count - 1);
  wr16(o + f.frame_count, p->frame_count);
  wr16(o + f.countdown, p->period);
  wr16(o + f.period, p->period);
  return true;
}

// One step of the groups once their period has run: the next frame of every
// group inside the window (scroll - 128, scroll + right]; the walk stops at
// the first group beyond it.
void GroupsStep(uint32_t o, const TileGroups* p, const GroupFields& f, int32_t scroll, int32_t right,
                const MapBand& band) {
  // One counter serves all the groups, and it advances even when none is in view, so groups that
  // scroll in later are in phase with the rest.
  const uint32_t frame = NextFrame(o + f.counter, rd16(o + f.frame_count));
  const uint32_t groups = uint32_t(rd16(o + f.group_count1)) + 1;
  for (uint32_t i = 0; i < groups && i < p->group_count; ++i) {
    const TileGroup& g = p->groups[i];
    // Stopping here relies on the groups being sorted by rising x; one out of order would hide
    // those behind it. With scroll 1000 and right 416, groups at 873 to 1416 are drawn.
    if (g.x > scroll + right) break;
    if (g.x <= scroll - 128) continue;
    const TileShape& s = *g.shape;
    wr16(o + f.columns1, s.columns1);
    wr16(o + f.rows1, s.rows1);
    wr16(o + f.x, uint16_t(g.x));
    wr16(o + f.y, uint16_t(g.y));
    // A shape with fewer frames than the record's cycle is not redrawn for the surplus ones, so
    // its last frame stays on the map until the counter wraps.
    if (frame < s.frame_count)
      WriteFrame(band, uint32_t(g.x), uint32_t(g.y), s.columns1 + 1u, s.rows1 + 1u, s.frames[frame]);
  }
}

template <size_t N>
const TileGroups* GroupsOf(uint32_t o, const TileGroups (&params)[N], const GroupFields& f) {
  return ByReference(o, params, rd32(o + f.list), [](const TileGroups& g) { return g.groups; });
}

}  // namespace

namespace {

// A group animator's frame: the set-up, the wait for the start and the
// end on its scroll, then a step of its period (misc type 3 also counts
// its sound down every frame).
template <size_t N>
void GroupsRun(const TileGroups (&params)[N], const GroupFields& f, bool second_scroll, int32_t right,
               const MapBand& band) {
  // Offset 58 is free only in type 3's layout. Type 7 keeps group_count1 there, so a sound
  // countdown for it would overwrite the number of groups.
  constexpr uint32_t kSound = 58;
  const uint32_t o = cpu.a0;
  const bool sounds = second_scroll;
  const auto set_up = [&](uint32_t r) {
    if (!GroupsSetUp(r, Record(r, params), f)) return false;
    if (sounds) wr16(r + kSound, 400);
    return true;
  };
  if (!Running(o, set_up)) return;
  // Read as signed, a scroll of 0xFFF0 is -16 and lies before a start of 0; unsigned, it would
  // count as far past the end.
  const int32_t scroll = sx16(second_scroll ? SecondScrollX() : ScrollX());
  if (rd8(o + kSubstate) == 0) {
    if (scroll >= sx16(rd16(o + f.start))) wr8(o + kSubstate, 2);
    return;
  }
  if (scroll >= sx16(rd16(o + f.end))) return Free(o);
  // This stands ahead of the period test so that it counts frames: the sound comes every 400
  // frames whatever the tile period is.
  if (sounds && Down16(o + kSound)) {
    wr16(o + kSound, 400);
    birch_sound(rd8(o + kVariant) != 0 ? 63 : 69);
  }
  if (!Down16(o + f.countdown)) return;
  wr16(o + f.countdown, rd16(o + f.period));
  // A reference that matches no record has already freed the object, so there is nothing left to
  // do on a null.
  if (const TileGroups* p = GroupsOf(o, params, f)) GroupsStep(o, p, f, scroll, right, band);
}

}  // namespace

void birch_misc3_tile_groups() { GroupsRun(BirchMisc3Params, kMisc3Fields, true, 416, kScroll3Band); }
void birch_misc7_tile_groups() { GroupsRun(BirchMisc7Params, kMisc7Fields, false, 384, kScroll2Band); }

// ---- Misc type 4: one SCROLL 2 block ------------------------------------------------------------

void birch_misc4_tile_block() {
  constexpr uint32_t kBlock = 32, kCount = 36, kBlockStart = 38, kBlockEnd = 40, kBlockPeriod = 48;
  constexpr uint32_t kBlockCountdown = 50, kCounter = 52, kColumns1 = 54, kRows1 = 56, kBlockX = 58, kBlockY = 60;
  const uint32_t o = cpu.a0;
  const auto set_up = [](uint32_t r) {
    const TileBlockParams* p = Record(r, BirchMisc4Params);
    if (p == nullptr) return false;
    wr16(r + kCounter, 0);
    wr32(r + kBlock, Addr(p->block));
    wr16(r + kCount, p->frame_count);
    wr16(r + kBlockStart, p->start);
    wr16(r + kBlockEnd, p->end);
    wr16(r + kBlockCountdown, p->period);
    wr16(r + kBlockPeriod, p->period);
    return true;
  };
  if (!Running(o, set_up)) return;
  if (rd8(o + kSubstate) == 0) {
    if (ScrollX() >= rd16(o + kBlockStart)) wr8(o + kSubstate, 2);
    return;
  }
  // The block's cells are not restored when the object is freed; the map keeps the last frame
  // written.
  if (ScrollX() >= rd16(o + kBlockEnd)) return Free(o);
  if (!Down16(o + kBlockCountdown)) return;
  wr16(o + kBlockCountdown, rd16(o + kBlockPeriod));
  const uint32_t frame = NextFrame(o + kCounter, rd16(o + kCount));
  const TileBlockParams* p =
      ByReference(o, BirchMisc4Params, rd32(o + kBlock), [](const TileBlockParams& t) { return t.block; });
  if (p == nullptr) return;
  const TileBlock& b = *p->block;
  wr16(o + kColumns1, b.columns1);
  wr16(o + kRows1, b.rows1);
  wr16(o + kBlockX, b.x);
  wr16(o + kBlockY, b.y);
  // The counter runs to the record's frame count, while this tests the block's own; a frame the
  // block lacks leaves the cells as they are.
  if (frame < b.frame_count) WriteFrame(kScroll2Band, b.x, b.y, b.columns1 + 1u, b.rows1 + 1u, b.frames[frame]);
}

// ---- Misc type 8: the scheduled SCROLL 3 show ---------------------------------------------------

void birch_misc8_tile_show() {
  constexpr uint32_t kTable = 32, kShowPeriod = 36, kShowCountdown = 38, kCounter = 40, kPause = 44, kSteps = 46;
  constexpr uint32_t kIndex = 48, kFlag = 50, kFirstLoad = 51, kSound = 52;
  const uint32_t o = cpu.a0;
  const auto set_up = [](uint32_t r) {
    wr16(r + kCounter, 0);
    wr8(r + kFlag, 0);
    wr8(r + kFirstLoad, 0);
    wr16(r + kIndex, 0);
    // A pause of 1 runs out on the first frame spent in substate 2, so the first show is chosen
    // without delay.
    wr16(r + kPause, 1);
    wr8(r + kSound, 5);
    return true;
  };
  if (!Running(o, set_up)) return;
  switch (rd8(o + kSubstate)) {
    case 0:
      if (sx16(ScrollX()) >= 1232) wr8(o + kSubstate, 2);
      return;
    case 2: {
      if (!Down16(o + kPause)) return;
      const uint32_t n = rd16(o + kIndex) & 15;
      wr8(o + kFlag, BirchMisc8Schedule[n][1]);
      // Marks that the coming show has yet to load its palettes; the first step that does so
      // clears it.
      if (BirchMisc8Schedule[n][1] != 0) wr8(o + kFirstLoad, 1);
      const ShowDescriptor& d = BirchMisc8Descriptors[BirchMisc8Schedule[n][0] & 3];
      wr32(o + kTable, Addr(d.frames));
      wr16(o + kSteps, d.steps);
      wr16(o + kShowCountdown, d.period);
      wr16(o + kShowPeriod, d.period);
      // The pause is drawn when a show is chosen but counts only in substate 2, so it separates
      // the end of this show from the choice of the next. The index wraps after the 16 entries of
      // the schedule.
      wr16(o + kPause, BirchMisc8Pauses[RandomByte() & 7]);
      wr16(o + kIndex, (n + 1) & 15);
      wr8(o + kSubstate, 4);
      return;
    }
    default: break;
  }
  if (Fading()) return;
  if (!Down16(o + kShowCountdown)) return;
  // Counted in periods, including the one that closes a show, and not reset between shows.
  if (Down8(o + kSound)) {
    wr8(o + kSound, 5);
    birch_sound(62);
  }
  wr16(o + kShowCountdown, rd16(o + kShowPeriod));
  // The last period closes the show and draws nothing: with 5 steps, frames 0 to 3 are drawn and
  // the fifth period returns to the pause. The counter must go back to 0 here, since choosing a
  // show does not reset it.
  if (Down16(o + kSteps)) {
    wr16(o + kCounter, 0);
    wr8(o + kSubstate, 2);
    return;
  }
  const ShowDescriptor* d = ByReference(o, BirchMisc8Descriptors, rd32(o + kTable),
                                        [](const ShowDescriptor& s) { return s.frames; });
  if (d == nullptr) return;
  const uint32_t frame = rd16(o + kCounter);
  // Holds for each step of a normal run; it keeps a counter out of range from reading past the
  // descriptor's frames.
  if (frame + 1u < d->steps) {
    const uint16_t* cells = d->frames + 2 * kShowCells * frame;
    for (uint32_t c = 0; c < 14; ++c)
      for (uint32_t r = 0; r < 4; ++r, cells += 2) {
        // The block is fixed at columns 24 to 37, rows 0 to 3. Its data runs down each column,
        // unlike the row order of WriteFrame, and carries an attribute word with each code.
        const uint32_t at = BirchImageAddr(kScroll3Band.offset + (24 + c) * kScroll3Band.column_bytes + 4 * r);
        wr16(at, (cells[0] + kBlank3) & 0xFFFF);
        wr16(at + 2, cells[1]);
      }
  }
  wr16(o + kCounter, frame + 1);
  if (rd8(o + kFlag) == 0) return;
  const bool first = rd8(o + kFirstLoad) != 0;
  wr8(o + kFirstLoad, 0);
  // The sets lie in pairs, one pair for each of the 14 palettes. The first step of a flagged show
  // takes the even set and later steps the odd one: for i = 3 that is set 6, then set 7.
  for (uint32_t i = 0; i < 14; ++i) CopyPalette(BirchMisc8PaletteSets + 16 * (2 * i + (first ? 0 : 1)), 2, BirchMisc8Palettes[i]);
}

void BirchMiscWriteFrame(uint32_t layer, uint32_t x, uint32_t y, uint32_t columns, uint32_t rows,
                         const uint16_t* codes) {
  // Any layer other than 2 means SCROLL 3. The position is in map pixels, and the codes are
  // relative to the layer's blank tile, row by row.
  WriteFrame(layer == 2 ? kScroll2Band : kScroll3Band, x, y, columns, rows, codes);
}

void BirchSetMiscAnimators(BirchTypeTable& table) {
  const Routine routines[9] = {birch_misc0_pal_cycle,   birch_misc1_pal_cycle,   birch_misc2_pal_wave,
                               birch_misc3_tile_groups, birch_misc4_tile_block,  birch_misc5_colour_swap,
                               birch_misc6_flash,       birch_misc7_tile_groups, birch_misc8_tile_show};
  // The array's order is the type number: type 0 goes to entry 99 and type 8 to entry 107, so a
  // routine put in the middle would shift all those after it.
  for (uint32_t t = 0; t < 9; ++t) table[99 + t] = routines[t];
}
