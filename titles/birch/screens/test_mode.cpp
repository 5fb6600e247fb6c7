// The board's service menu: a task beside the game that, once the test
// switch is on, stops every other task and runs a menu of hardware checks.
// With this module's switch settings it never opens (nothing offers a way
// in); the EXIT item restarts the game through its main task. The pages of
// inputs and outputs and of the DIP switches are here too.
#include "titles/birch/screens/test_mode.h"

uint8_t birch_test_control[64];

namespace {

using namespace birch;
using namespace birchtest_mode;

constexpr uint32_t kLock1 = 8, kLock2 = 9, kVideoSaved = 10, kLock3 = 33;
constexpr uint32_t kValueAttribute = 13;

uint32_t A5() { return BirchA5(); }
// Only the low four bits of the value are shown, as one cell.
void Digit(uint32_t column, uint32_t row, uint32_t value) { Put(column, row, 0x8800 + (value & 15), kValueAttribute); }
void Word(uint32_t column, uint32_t row, const char* text, bool down = false) {
  for (uint32_t i = 0; text[i] != 0; ++i) {
    Put(down ? column : column + i, down ? row + i : row, 0x8800 + uint8_t(text[i]), kValueAttribute);
  }
}

// ---- The menu ------------------------------------------------------------------------------

void DrawCursor() {
  // The old place is blanked before the new one is drawn, so when both are the same, as on
  // opening, the cursor stays. Item n is at row 6 + 2n.
  Put(22, 6 + 2u * T(kPrevious), kBlank1, 6);
  Put(22, 6 + 2u * T(kCursor), 0x893E, 6);
}

void Wait() {
  const uint32_t a5 = A5();
  if (rd8(a5 + kTestSwitch) == 0 && (rd8(a5 + kSystemHistory) & 0x10) == 0) return;
  T(kState) = 2;
  T(kSub) = 0;
  // The other tasks are stopped first so that none runs again and writes over the state reset
  // below. Slot 7 is this task's own and has to survive.
  for (int slot = 0; slot < kBirchTaskSlots; ++slot)
    if (slot != 7) birch_kill(slot);
  for (uint32_t i = 0; i < 12; ++i) wr16(a5 + kScroll1X + 2 * i, 0);
  wr8(a5 + kGameKind, 0);
  // Set before the palettes are loaded, because the loader takes its stage and round from here.
  wr8(a5 + kStage, 0);
  wr8(a5 + kRound, 0);
  // While this is set, sleep counts are ticked by birch_sys_task, and each slot but this one has
  // just been killed.
  wr8(a5 + kRecordedInput, 0);
  wr16(a5 + kLayerControlCopy, 0x12F2);
  wr16(a5 + kVideoControlCopy, 0x003E);
  birch_load_stage_palettes();
  birch_clear_sprite_lists();
  birch_clear_scroll1_map();
  birch_clear_scroll2();
  birch_clear_scroll3();
  birch_test_clear_objects();
  birch_sound(240);
}

void MenuOpen() {
  T(kSub) = 2;
  birch_clear_scroll1();
  T(kCursor) = T(kPrevious) = T(kRepeat) = 0;
  // Points the display at the table the object tile page writes.
  birch_sys.shown_table = BirchImageAddr(kObjectTable2);
  Print(3);
  DrawCursor();
}

// A held direction moves on its press and then every 9 frames.
bool Repeat(uint32_t bit, uint32_t now, uint32_t before) {
  if ((now & bit) == 0) return false;
  // A fresh press skips the countdown, which is shared by both directions.
  if ((before & bit) != 0 && T(kRepeat) != 0) {
    --T(kRepeat);
    return false;
  }
  T(kRepeat) = 8;
  return true;
}

void MenuRun() {
  const uint32_t now = rd8(A5() + kPlayerInputs), before = rd8(A5() + kPlayerInputs + 1);
  if ((now & 0x10) != 0) {
    // While the button is held nothing else happens: the item opens on the press alone and the
    // cursor cannot move.
    if ((before & 0x10) != 0) return;
    T(kSub) = 0;
    T(kState) = 4;
    // The item is opened by ItemPage on the next step: state 4 leads there, and sub-state 0 calls
    // the page's open function.
    T(kItem) = T(kCursor);
    birch_clear_scroll1();
    return;
  }
  if ((now & 0x08) != 0) {
    if (!Repeat(0x08, now, before)) return;
    T(kPrevious) = T(kCursor);
    // The ten items wrap at both ends. The old place has been kept in kPrevious for DrawCursor to
    // blank.
    T(kCursor) = T(kCursor) == 0 ? 9 : uint8_t(T(kCursor) - 1);
  } else if ((now & 0x04) != 0) {
    if (!Repeat(0x04, now, before)) return;
    T(kPrevious) = T(kCursor);
    T(kCursor) = T(kCursor) == 9 ? 0 : uint8_t(T(kCursor) + 1);
  } else {
    return;
  }
  DrawCursor();
}

// ---- Inputs and outputs ----------------------------------------------------------------

void InputsRun() {
  const uint32_t a5 = A5();
  if (birch_test_exit_held() != 0) {
    BackToMenu();
    // This page changes bit 15 of the video control word, so leaving puts back the word saved by
    // InputsOpen.
    wr16(a5 + kVideoControlCopy, uint32_t(T(kVideoSaved)) | uint32_t(T(kVideoSaved + 1)) << 8);
    return;
  }
  for (uint32_t p = 0; p < 3; ++p) {
    const uint32_t in = rd8(a5 + kPlayerInputs + 2 * p), column = 21 + 3 * p;
    Digit(column, 17, in & 1);
    Digit(column, 16, (in >> 1) & 1);
    Digit(column, 15, (in >> 2) & 1);
    Digit(column, 14, (in >> 3) & 1);
    Digit(column, 18, (in >> 4) & 1);
    Digit(column, 19, (in >> 5) & 1);
    Digit(column, 13, (rd8(a5 + kStartButtons) >> p) & 1);
  }
  for (uint32_t b = 0; b < 5; ++b) Digit(25, 6 + b, (rd8(a5 + kSystemHistory + 3) >> b) & 1);
  const uint32_t p1 = rd8(a5 + kPlayerInputs);
  wr8(a5 + kCoinOutputs, (rd8(a5 + kCoinOutputs) & 0xFC) + ((p1 >> 5) & 1));
  for (uint32_t p = 0; p < 3; ++p) {
    const uint32_t now = rd8(a5 + kPlayerInputs + 2 * p), before = rd8(a5 + kPlayerInputs + 2 * p + 1);
    // True only on the frame the button goes down, so holding it flips the lock once.
    if ((now & ~before & 0x10) == 0) continue;
    if (p == 0) T(kLock1) ^= 1;
    if (p == 1) T(kLock2) ^= 1;
    // This lock switches between 0 and 2 because it is added straight in as bit 1 of the second
    // output byte; the other two are 0 or 1 and are shifted into place.
    if (p == 2) T(kLock3) ^= 2;
  }
  // The two bits are masked out before the sum, so adding cannot carry into others. With lock 1
  // off and lock 2 on the sum adds 8.
  wr8(a5 + kCoinOutputs, (rd8(a5 + kCoinOutputs) & 0xF3) + (T(kLock2) * 2u + T(kLock1)) * 4u);
  wr8(a5 + kCoinOutputs2, (rd8(a5 + kCoinOutputs2) & 0xFD) + T(kLock3));
  const uint32_t video = rd16(a5 + kVideoControlCopy);
  // Bit 15 follows the first start button and drops again when it is released.
  wr16(a5 + kVideoControlCopy, (video & 0x7FFF) | (rd8(a5 + kStartButtons) & 1) << 15);
  const uint32_t dips = rd32(a5 + kToggle);
  // The switches are the top 24 bits of the long, eight to a row from right to left: bit 31 is at
  // column 48, row 8, and bit 8 at column 41, row 12.
  for (uint32_t i = 0; i < 24; ++i) Digit(48 - i % 8, 8 + 2 * (i / 8), (dips >> (31 - i)) & 1);
}

void InputsOpen() {
  T(kSub) = 2;
  T(kCursor) = T(kPrevious) = T(kRepeat) = T(kLock1) = T(kLock2) = T(kLock3) = 0;
  // Must be read before the first InputsRun, which already rewrites bit 15.
  const uint32_t video = rd16(A5() + kVideoControlCopy);
  T(kVideoSaved) = uint8_t(video);
  T(kVideoSaved + 1) = uint8_t(video >> 8);
  Print(7);
  InputsRun();
}

// ---- The DIP switches ------------------------------------------------------------------

constexpr const char* kOnOff[2] = {"OFF ", "ON  "};
constexpr const char* kPlayTypes[2] = {"3P", "2P"};
constexpr const char* kShooters[2] = {"3 SHOOTER ", "1 SHOOTER "};

void DipRun() {
  const uint32_t a5 = A5();
  for (uint32_t s = 0; s < 3; ++s) {
    const uint32_t record = a5 + kCoinRecords + 6 + s * kCoinRecordBytes;
    Digit(23, 8 + s, rd8(record));
    Digit(29, 8 + s, rd8(record + 1));
  }
  // Each level has its own message: 53 to 60 for the first setting, 61 to 68 for the second.
  Print(53 + (rd8(a5 + kLevel1) & 7));
  Print(61 + (rd8(a5 + kLevel2) & 7));
  Word(23, 16, kPlayTypes[rd8(a5 + kPlayType) & 1]);
  Word(23, 18, kOnOff[rd8(a5 + kFreePlay) & 1]);
  // The stored flag means off, so it is inverted for display.
  Word(24, 20, kOnOff[(rd8(a5 + kDemoSoundOff) ^ 1) & 1]);
  Word(22, 22, kOnOff[rd8(a5 + kContinuesAllowed) & 1]);
  Word(18, 24, kOnOff[rd8(a5 + kVideoXor) >> 7]);
  const uint32_t dips = rd32(a5 + kToggle);
  // Here each row of eight runs left to right, with the words written downwards; the rows start at
  // 12, 17 and 22, so four letters fit with a blank row between.
  for (uint32_t i = 0; i < 24; ++i) Word(42 + i % 8, 12 + 5 * (i / 8), kOnOff[(dips >> (31 - i)) & 1], true);
  Word(26, 26, kShooters[birch_sys.coin_shooter & 1]);
  if (birch_test_exit_held() != 0) BackToMenu();
}

void DipOpen() {
  T(kSub) = 2;
  Print(5);
  DipRun();
}

// ---- The items -------------------------------------------------------------------------

void Exit() {
  const uint32_t a5 = A5();
  // With the test switch still on, the task only goes back to its first state, and the next step
  // opens the menu again.
  if (rd8(a5 + kTestSwitch) != 0) {
    T(kState) = 0;
    T(kSub) = 0;
    T(4) = T(5) = 0;
    return;
  }
  birch_clear_scroll1();
  birch_create(0, birch_main_task, 0);
  wr32(a5 + kCredits, 0);
  wr32(a5 + kCreditsSeen, 0);
  wr8(a5 + kGameKind, 0);
  wr8(a5 + kPlayersIn, 0);
  // Clears one run of longs, which relies on the players' records lying before kPoolA in work
  // memory.
  for (uint32_t at = kPlayers; at < kPoolA; at += 4) wr32(a5 + at, 0);
  birch_task_exit();
}

// The pages each {open, run} by the sub-state.
struct Page {
  // An open function has to set the sub-state to 2, or ItemPage would call it again on each step
  // instead of run.
  void (*open)();
  void (*run)();
};
constexpr Page kLayers = {birch_test_layer_open, birch_test_layer_run};
constexpr Page kPages[9] = {{InputsOpen, InputsRun},
                            {birch_test_sound_open, birch_test_sound_run},
                            {birch_test_colour_open, birch_test_colour_run},
                            {birch_test_hatch_open, birch_test_hatch_run},
                            kLayers,
                            kLayers,
                            kLayers,
                            kLayers,
                            {DipOpen, DipRun}};

void ItemPage() {
  const uint32_t item = T(kItem);
  // Item 9, the last in the menu, has no page and leaves the test mode.
  if (item >= 9) return Exit();
  (T(kSub) == 0 ? kPages[item].open : kPages[item].run)();
}

}  // namespace

uint32_t birch_test_exit_held() {
  // Bits 0 and 1 must both be set; the result is then 2, and 0 otherwise.
  const uint32_t held = rd8(A5() + kStartButtons + 1);
  return (held & 1) == 0 ? 0 : (held & 2);
}

void birch_test_clear_objects() {
  const uint32_t a5 = A5();
  const uint32_t arrays[4][2] = {{kPoolC, 30}, {kPoolA, 16}, {kPoolB, 16}, {kAuxObjects, 2}};
  for (const auto& a : arrays)
    for (uint32_t b = 0; b < a[1] * kObjectBytes; b += 4) wr32(a5 + a[0] + b, 0);
}

void birch_test_step() {
  // The states are 0, 2 and 4, halved to 0, 1 and 2: waiting, the menu and the chosen item.
  switch (T(kState) / 2) {
    case 0: return Wait();
    case 1: return T(kSub) == 0 ? MenuOpen() : MenuRun();
    default: return ItemPage();
  }
}

void birch_test_task() {
  cpu.a5 = A5();
  for (uint32_t i = 0; i < 4; ++i) wr16(cpu.a5 + kFlowWords + 2 * i, 0);
  T(kState) = T(kSub) = T(4) = T(5) = 0;
  for (;;) {
    // One step per frame; the sleep also lets the other tasks run while this one waits for the
    // switch.
    birch_sleep(1);
    birch_test_step();
  }
}
