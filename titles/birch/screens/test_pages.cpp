// The test mode's pages of the colour ramps, the sound codes and the cross
// hatch with its object-placement tool.
#include "titles/birch/screens/test_mode.h"

namespace {

using namespace birch;
using namespace birchtest_mode;

// Three test pages run here as open/run pairs: the open function draws the page and sets its
// fields in the control record, and the run function handles input until birch_test_exit_held
// sends it through BackToMenu. The sound page steps and pushes a code. The hatch page keeps
// objects in a work-RAM list, which Edit changes while logging position offsets and BuildTable
// copies into an object table. Offset 12 of the control record serves both as the sound code and
// as the hatch page's previous entry, so opening either page has to set it afresh.
uint32_t A5() { return BirchA5(); }
uint32_t Input(uint32_t player) { return rd8(A5() + kPlayerInputs + 2 * player); }
// The second input byte masks out keys that were already down: 0x11 now with 0x01 there leaves
// 0x10.
uint32_t NewInput(uint32_t player) { return Input(player) & ~uint32_t(rd8(A5() + kPlayerInputs + 2 * player + 1)); }

// ---- The colour ramps ----------------------------------------------------------------------

void RampColours(uint32_t ramp, uint16_t (&out)[16]) {
  out[0] = ramp == 0 ? 0xF111 : 0xF000;
  out[15] = 0xF000;
  for (uint32_t n = 1; n < 15; ++n) {
    // Entries 1 to 14 fall in brightness as i goes from 15 to 2: ramp 0 runs from 0xFF00 to
    // 0xF200, and ramp 3, with its three channels alike, from 0xFFFF to 0xF222.
    const uint32_t i = 16 - n;
    const uint32_t channels[4] = {i << 8, i << 4, i, (i << 8) | (i << 4) | i};
    out[n] = uint16_t(0xF000 | channels[ramp]);
  }
}

// ---- The sound codes -----------------------------------------------------------------------

constexpr uint32_t kSoundCode = 12;

void ShowCode() {
  // Restarts the hold delay with each redraw, so a key kept down waits ten more calls before its
  // next step.
  T(kRepeat) = 10;
  cpu.d0 = T(kSoundCode);
  cpu.a1 = Cell(37, 9);
  cpu.d2 = 26;
  birch_print_hex2();
}

void Push(uint32_t code) {
  cpu.d0 = code;
  birch_sound_push();
}

// ---- The cross hatch -----------------------------------------------------------------------

constexpr uint32_t kPreviousEntry = 12, kNextFree = 18, kWrite = 26, kCount = 32, kRecordStart = 34;
constexpr uint32_t kList = 19968, kEntryBytes = 10, kEntries = 48;
// The record area ends exactly where the entry list begins; a write past kRecordEnd would land in
// entry 0.
constexpr uint32_t kRecordArea = 8064, kRecordEnd = 19968;

uint32_t Entry(uint32_t n) { return A5() + kList + n * kEntryBytes; }
// As the 68000 saw work-RAM addresses.
uint32_t Shown(uint32_t at) { return at == 0 ? 0 : at - A5() + 0xFF8000; }

void SetEntry(uint32_t e, uint32_t x, uint32_t y, uint32_t code, uint32_t attribute) {
  wr8(e, 1);
  wr16(e + 2, x);
  wr16(e + 4, y);
  wr16(e + 6, code);
  wr16(e + 8, attribute);
}

void StartEntries() {
  SetEntry(Entry(0), 0x100, 0xB0, 0x1C80, 1);
  // A record's first offset is measured from entry 0. Entry 1 starts on the same spot, and stamps
  // fill the list from entry 2.
  SetT32(kPreviousEntry, Entry(0));
  SetEntry(Entry(1), 0x100, 0xB0, 0, 0);
  SetT32(kNextFree, Entry(2));
}

// The entry being edited: the first whose byte B is set. Nothing sets it,
// so the page's editing never starts.
uint32_t Current() {
  for (uint32_t n = 0; n < kEntries; ++n)
    if (rd8(Entry(n) + 1) != 0) return Entry(n);
  return 0;
}

void BuildTable() {
  const uint32_t table = BirchImageAddr(kObjectTable2);
  uint32_t at = table;
  for (int pass = 0; pass < 2; ++pass) {
    for (uint32_t n = 0; n < kEntries; ++n) {
      const uint32_t e = Entry(n);
      const bool take = pass == 0 ? rd8(e + 1) != 0 : rd8(e) != 0 && rd8(e + 1) == 0;
      if (!take) continue;
      // Only the four words after the two flag bytes are copied, packed without gaps. No end mark
      // follows them, so the table has to be cleared beforehand.
      for (uint32_t w = 0; w < 8; w += 2) wr16(at + w, rd16(e + 2 + w));
      at += 8;
    }
  }
}

void ShowValues() {
  Hex(10, 6, Shown(T32(kRecordStart)), 8, 18);
  if (const uint32_t e = Current()) {
    Hex(10, 12, rd16(e + 6), 4, 26);
    Hex(12, 13, rd8(e + 8), 2, 26);
    Hex(10, 8, rd16(e + 2), 4, 18);
    Hex(10, 9, rd16(e + 4), 4, 18);
  }
  Hex(12, 10, T(kCount), 2, 18);
  BuildTable();
}

// A stamp ends at the list's 48th entry and where the offset record's area
// ends.
void Stamp(uint32_t e) {
  const uint32_t next = T32(kNextFree), write = T32(kWrite);
  // Both limits are tested before anything changes. Entries 2 to 47 leave room for 46 stamps, so
  // the byte-sized count cannot wrap.
  if (next >= Entry(kEntries) || write + 4 > A5() + kRecordEnd) return;
  wr8(e + 1, 0);
  SetEntry(next, rd16(e + 2) + 16, rd16(e + 4), rd16(e + 6) + 1, rd16(e + 8));
  SetT32(kNextFree, next + kEntryBytes);
  const uint32_t previous = T32(kPreviousEntry);
  // Offsets are 16-bit differences from the previous entry, and a record's first one has its y
  // negated: from (0x100, 0xB0) to (0x110, 0xC0) it stores 16 and 0xFFF0.
  const uint16_t dx = uint16_t(rd16(e + 2) - rd16(previous + 2));
  uint16_t dy = uint16_t(rd16(e + 4) - rd16(previous + 4));
  if (T(kCount) == 0) dy = uint16_t(-dy);
  wr16(write, dx);
  wr16(write + 2, dy);
  SetT32(kWrite, write + 4);
  SetT32(kPreviousEntry, e);
  T(kCount) = uint8_t(T(kCount) + 1);
}

void CloseRecord() {
  const uint32_t write = T32(kWrite);
  if (write + 2 <= A5() + kRecordEnd) {
    wr16(write, 0x7FFF);
    SetT32(kWrite, write + 2);
  }
  // Start and write position become equal even if the closing word did not fit, matching the count
  // of 0 set next.
  SetT32(kRecordStart, T32(kWrite));
  T(kCount) = 0;
  birch_clear_sprite_lists();
  for (uint32_t n = 0; n < kEntries; ++n) wr16(Entry(n), 0);
  StartEntries();
}

void Undo(uint32_t e) {
  // A stamp moves kWrite on by 4, so stopping at a count of 0 keeps it from falling below the
  // record's start.
  if (T(kCount) == 0) return;
  wr8(e, 0);
  const uint32_t before = e - kEntryBytes;
  wr8(before, 1);
  SetT32(kPreviousEntry, before);
  SetT32(kNextFree, T32(kNextFree) - kEntryBytes);
  SetT32(kWrite, T32(kWrite) - 4);
  T(kCount) = uint8_t(T(kCount) - 1);
}

void Move(uint32_t e, uint32_t keys, uint32_t step) {
  // One direction is taken per call, in the order 8, 4, 2. The last line stands for bit 1, so
  // callers must pass at least one direction bit.
  if ((keys & 8) != 0) return wr16(e + 4, rd16(e + 4) - step);
  if ((keys & 4) != 0) return wr16(e + 4, rd16(e + 4) + step);
  if ((keys & 2) != 0) return wr16(e + 2, rd16(e + 2) - step);
  wr16(e + 2, rd16(e + 2) + step);
}

// A nibble of the code stepped within itself.
void Nibble(uint32_t e, uint32_t one, uint32_t mask) {
  const uint32_t code = rd16(e + 6);
  // Masking the sum drops the carry: 0x1F80 stepped by 0x0100 becomes 0x1080, not 0x2080.
  wr16(e + 6, (code & ~mask) | ((code + one) & mask));
}

// The first newly pressed key of the three players, in their order; false
// when there is none.
bool Edit(uint32_t e) {
  const uint32_t p1 = NewInput(0), p2 = NewInput(1), p3 = NewInput(2);
  if ((p1 & 0x0F) != 0) {
    Move(e, p1, 16);
  } else if ((p1 & 0x10) != 0) {
    Stamp(e);
  } else if ((p1 & 0x20) != 0) {
    CloseRecord();
  } else if ((p1 & 0x40) != 0) {
    Undo(e);
  } else if ((p2 & 0x0F) != 0) {
    Move(e, p2, 8);
  } else if ((p2 & 0x10) != 0) {
    Nibble(e, 0x1000, 0xF000);
  } else if ((p2 & 0x20) != 0) {
    Nibble(e, 0x0100, 0x0F00);
  } else if ((p2 & 0x40) != 0) {
    Nibble(e, 0x0010, 0x00F0);
  } else if ((p3 & 0x0F) != 0) {
    Move(e, p3, 1);
  } else if ((p3 & 0x10) != 0) {
    Nibble(e, 0x0001, 0x000F);
  } else if ((p3 & 0x20) != 0) {
    wr8(e + 8, (rd8(e + 8) + 1) % 32);
  } else {
    return false;
  }
  return true;
}

}  // namespace

void birch_test_colour_open() {
  T(kSub) = 2;
  for (uint32_t ramp = 0; ramp < 4; ++ramp) {
    uint16_t colours[16];
    RampColours(ramp, colours);
    // 0x380 is 28 palettes of 32 bytes, so the ramps fill palettes 28 to 31, the numbers the
    // swatches below carry as attributes.
    const uint32_t at = BirchImageAddr(kPalette + kPalettePageBytes + 0x380 + ramp * 32);
    for (uint32_t c = 0; c < 16; ++c) wr16(at + 2 * c, colours[c]);
  }
  Print(4);
  for (uint32_t k = 0; k < 4; ++k)
    for (uint32_t n = 1; n <= 15; ++n)
      for (uint32_t c = 0; c < 2; ++c)
        for (uint32_t r = 0; r < 4; ++r) Put(18 + 2 * (n - 1) + c, 8 + 5 * k + r, 0x8810 + n, 28 + k);
}

void birch_test_colour_run() {
  if (birch_test_exit_held() == 0) return;
  birch_load_stage_palettes();
  BackToMenu();
}

void birch_test_sound_open() {
  T(kSub) = 2;
  T(kRepeat) = T(kCount) = T(kSoundCode) = T(13) = 0;
  Print(9);
  ShowCode();
}

void birch_test_sound_run() {
  const uint32_t now = Input(0), fresh = NewInput(0);
  static constexpr int32_t kSteps[4] = {-0x10, 0x10, -1, 1};
  for (uint32_t bit = 0; bit < 4; ++bit) {
    if ((now & (1u << bit)) == 0) continue;
    // A fresh press steps at once; a held key first uses up the ten counts and steps on the
    // eleventh call.
    if ((fresh & (1u << bit)) == 0 && T(kRepeat) != 0) {
      --T(kRepeat);
    } else {
      // The code wraps within a byte: 0x05 less 0x10 gives 0xF5.
      T(kSoundCode) = uint8_t(T(kSoundCode) + kSteps[bit]);
      ShowCode();
    }
    break;
  }
  if ((fresh & 0x10) != 0) {
    Push(T(kSoundCode));
  } else if ((fresh & 0x20) != 0) {
    return Push(240);
  }
  if (birch_test_exit_held() != 0) {
    BackToMenu();
    Push(240);
  }
}

void birch_test_hatch_open() {
  const uint32_t a5 = A5();
  T(kSub) = 2;
  const uint16_t fills[4][3] = {{0x9580, 18, 2}, {0x9581, 19, 2}, {0x9590, 18, 3}, {0x9591, 19, 3}};
  for (const auto& f : fills)
    for (uint32_t c = 0; c < 19; ++c)
      for (uint32_t r = 0; r < 14; ++r) Put(f[1] + 2 * c, f[2] + 2 * r, f[0], 19);
  // Has to come before kWrite is reset below, since it shows the position found on entry.
  Hex(10, 5, Shown(T32(kWrite)), 8, 17);
  birch_test_clear_objects();
  T(kCount) = 0;
  SetT32(kWrite, a5 + kRecordArea);
  SetT32(kRecordStart, a5 + kRecordArea);
  wr16(a5 + kLayerControlCopy, (rd16(a5 + kLayerControlCopy) & 0x3F) | 0x06C0);
  StartEntries();
  ShowValues();
}

void birch_test_hatch_run() {
  const uint32_t a5 = A5();
  if (birch_test_exit_held() != 0) {
    SetT32(kRecordStart, 0);
    wr16(a5 + kLayerControlCopy, (rd16(a5 + kLayerControlCopy) & 0x3F) | 0x12C0);
    birch_clear_sprite_lists();
    return BackToMenu();
  }
  // BuildTable overwrites only as many slots as it has entries, so objects of an earlier, longer
  // build would otherwise stay.
  birch_clear_sprite_lists();
  const uint32_t e = Current();
  if (e == 0) return;
  if (Edit(e)) return ShowValues();
  BuildTable();
}
