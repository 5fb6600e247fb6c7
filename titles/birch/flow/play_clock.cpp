// Two small state machines of the play frame: the go sign, which blinks
// when the players stand still while the field may scroll on, and the clock
// display, shown every half minute, with a blinking warning from 0:30 and
// for the last ten seconds, and the time-over message at 0:00.
#include "shell/menus/play_stats.h"
#include "titles/birch/birch.h"

namespace {

using namespace birch;

// Draws the go sign and the clock into the scroll 1 map, each driven by a state word that counts
// in twos and indexes a table of routines. The two step functions at the end are the entries and
// run one state per call. A state that changes often calls the next routine at once, so the
// display does not lose a frame. Timers count calls and run out on the call that finds them at 1.
// Both machines blink from the shared frame counter.
constexpr uint32_t kColumn = 128, kRow = 4;

uint32_t A5() { return BirchA5(); }
uint32_t Cell(uint32_t column, uint32_t row) { return BirchImageAddr(kScroll1Map) + column * kColumn + row * kRow; }
void PutCell(uint32_t at, uint32_t code, uint32_t attribute) {
  wr16(at, code);
  wr16(at + 2, attribute);
}

// Both bounds are inclusive: 42 to 47 by 9 to 13 is the 6 x 5 area that GoBlink fills.
void Blank(uint32_t c0, uint32_t c1, uint32_t r0, uint32_t r1) {
  for (uint32_t c = c0; c <= c1; ++c)
    for (uint32_t r = r0; r <= r1; ++r) PutCell(Cell(c, r), kPanelBlank, 0);
}

// w x h cells, code first + column + 16 x row.
void Picture(uint32_t column, uint32_t row, uint32_t w, uint32_t h, uint32_t first, uint32_t attribute) {
  for (uint32_t c = 0; c < w; ++c)
    for (uint32_t r = 0; r < h; ++r) PutCell(Cell(column + c, row + r), first + c + 16 * r, attribute);
}

uint32_t Counter() { return rd8(A5() + kGameFrameCounter); }

// ---- Go sign --------------------------------------------------------------------------------

uint32_t GoState() { return rd16(A5() + kGoState); }
void SetGoState(uint32_t s) { wr16(A5() + kGoState, s); }
uint32_t GoTimer() { return rd16(A5() + kGoTimer); }
void SetGoTimer(uint32_t t) { wr16(A5() + kGoTimer, t); }
bool Locked() { return rd8(A5() + kScreenLock) != 0; }
bool Still() { return rd16(A5() + kCameraX) == rd16(A5() + kCameraXBefore); }

void GoBlank() { Blank(42, 47, 9, 13); }

void GoBlink() {
  if ((Counter() & 0x20) == 0) return GoBlank();
  // The sign shows for 32 of 64 frames, and the sound plays on the first shown one.
  if ((Counter() & 0x3F) == 0x20) birch_sound(104);
  Picture(42, 9, 6, 5, 0x9608, 0x13);
}

// Lets a sign that is showing finish its half of the blink before going back to state 0.
void Go10() {
  if ((Counter() & 0x20) == 0) {
    GoBlank();
    SetGoState(0);
    return;
  }
  GoBlink();
}

void Go6() {
  if (Locked()) {
    SetGoState(10);
    return Go10();
  }
  GoBlink();
  // Once the camera moves, the sign blinks on through state 8 for up to 120 more frames.
  if (!Still()) {
    SetGoTimer(120);
    SetGoState(8);
  }
}

void Go0() {
  if (Locked()) return SetGoState(2);
  if (Still()) {
    SetGoState(4);
    SetGoTimer(600);
  }
}

// When a lock is lifted the sign comes at once, without the 600 still frames asked for in state 4.
void Go2() {
  if (Locked()) return;
  SetGoState(6);
  Go6();
}

void Go4() {
  // A lock or any camera movement throws the wait away; Go0 starts it again from 600.
  if (Locked() || !Still()) return SetGoState(0);
  const uint32_t t = GoTimer();
  SetGoTimer(t - 1);
  if (t == 1) {
    SetGoState(6);
    Go6();
  }
}

void Go8() {
  if (Locked()) {
    SetGoState(10);
    return Go10();
  }
  const uint32_t t = GoTimer();
  SetGoTimer(t - 1);
  if (t != 1) return GoBlink();
  SetGoState(10);
  Go10();
}

const Routine kGoStates[6] = {Go0, Go2, Go4, Go6, Go8, Go10};

// ---- Clock display ---------------------------------------------------------------------------

uint32_t ClockState() { return rd16(A5() + kClockState); }
void SetClockState(uint32_t s) { wr16(A5() + kClockState, s); }
uint32_t ClockTimer() { return rd16(A5() + kClockTimer); }
void SetClockTimer(uint32_t t) { wr16(A5() + kClockTimer, t); }
uint32_t Clock() { return rd32(A5() + kPlayTime); }
// The clock in whole seconds: its frame byte counts up within a second, so
// 0:30 and 0:10 are the seconds' first frames and the 59 after them.
uint32_t Whole() { return Clock() & ~0xFFu; }

void LabelAndSeparator() {
  const char* label = "TIME";
  for (uint32_t i = 0; i < 4; ++i) PutCell(Cell(32 + i, 6), 0x8800 + uint8_t(label[i]), 23);
  PutCell(Cell(32, 7), 0x89CE, 26);
  PutCell(Cell(32, 8), 0x89DE, 26);
  PutCell(Cell(33, 7), 0x89CF, 26);
  PutCell(Cell(33, 8), 0x89DF, 26);
}

void Digits() {
  const uint32_t v = Clock();
  cpu.d0 = (v >> 16) & 0xFF;
  cpu.a1 = Cell(28, 7);
  cpu.d2 = 26;
  birch_draw_big_bcd2();
  // a1 is not reloaded, so the place of the seconds depends on where birch_draw_big_bcd2 leaves
  // it, plus the two separator columns.
  cpu.a1 += 2 * kColumn;
  cpu.d0 = (v >> 8) & 0xFF;
  birch_draw_big_hex2();
  if ((v & 0xFF) == 0) birch_sound(105);
}

void ClockBlank() { Blank(28, 39, 6, 8); }
void WarningBlank() { Blank(30, 37, 10, 11); }

void WarningBlink() {
  if (Counter() & 0x10) Picture(30, 10, 8, 2, 0x94C0, 1);
  else WarningBlank();
}

void Clock2();
void Clock4();
void Clock6();

void Evaluate() {
  const uint32_t v = Whole();
  // The tests run from the narrowest case to the widest. 0:30 (0x3000) would also match the
  // half-minute test below, so it is caught first for its warning; 1:30 (0x13000) and 2:00
  // (0x20000) fall through to the plain display.
  if (v <= 0x1000) {
    SetClockState(6);
    LabelAndSeparator();
    return Clock6();
  }
  if (v == 0x3000) {
    SetClockState(4);
    SetClockTimer(360);
    LabelAndSeparator();
    return Clock4();
  }
  if ((v & 0xFF00) == 0 || (v & 0xFF00) == 0x3000) {
    SetClockState(2);
    SetClockTimer(360);
    // Drawn on entry alone, since the running states redraw just the digits.
    LabelAndSeparator();
    Clock2();
  }
}

void Clock0() { Evaluate(); }

void Clock2() {
  const uint32_t t = ClockTimer();
  SetClockTimer(t - 1);
  if (t != 1) return Digits();
  ClockBlank();
  SetClockState(0);
  Evaluate();
}

void Clock4() {
  const uint32_t t = ClockTimer();
  SetClockTimer(t - 1);
  if (t == 1) {
    ClockBlank();
    WarningBlank();
    SetClockState(0);
    return Evaluate();
  }
  // A clock raised above 0:30 in the meantime takes the warning down and is judged afresh.
  if (Whole() <= 0x3000) {
    Digits();
    return WarningBlink();
  }
  WarningBlank();
  SetClockState(0);
  Evaluate();
}

void Clock6() {
  const uint32_t v = Clock();
  // The state changes on the same call, so the damage count and the message happen once per
  // time-over.
  if (v == 0) {
    SetClockState(8);
    SetClockTimer(120);
    Digits();
    WarningBlank();
    CountPlayerDamage();
    birch_print_big(35);
    return;
  }
  if ((v & ~0xFFu) <= 0x1000) {
    Digits();
    return WarningBlink();
  }
  WarningBlank();
  SetClockState(0);
  Evaluate();
}

void Clock8() {
  const uint32_t t = ClockTimer();
  SetClockTimer(t - 1);
  if (t != 1) return;
  SetClockState(10);
  ClockBlank();
  WarningBlank();
  birch_print_big(0x80 | 35);
}

void Clock10() {
  // Waits at zero until the clock is given time again.
  if (Clock() == 0) return;
  SetClockState(0);
  Evaluate();
}

void Clock12() {
  // Called on each frame of a stop, but blanks the display just on entering the state.
  if (ClockState() == 12) return;
  SetClockState(12);
  ClockBlank();
  WarningBlank();
  birch_print_big(0x80 | 35);
}

const Routine kClockStates[7] = {Clock0, Clock2, Clock4, Clock6, Clock8, Clock10, Clock12};

}  // namespace

void birch_go_sign_step() {
  const uint32_t index = GoState() / 2;
  if (index < 6) kGoStates[index]();
}

void birch_clock_display_step() {
  const uint32_t a5 = A5();
  // Tested before the state, so a stop or a running tally overrides whatever was being shown.
  if (rd8(a5 + kClockStop) != 0 || rd16(a5 + kTallyRunning) != 0) return Clock12();
  const uint32_t index = ClockState() / 2;
  if (index < 7) kClockStates[index]();
}
