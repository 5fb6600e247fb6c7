// Game mode 3, the service screens: a settings page (the switch settings,
// the live control bits, a sound test), a screen-check page with a grid,
// and, when the third-page input was set on entry, a third page that keeps
// the grid. Both start buttons pressed together step through the pages.
// Everything is drawn through service requests and the text routines.
#include <initializer_list>

#include "titles/ilex/core/address_map.h"
#include "titles/ilex/core/program.h"
#include "titles/ilex/core/services.h"
#include "titles/ilex/core/work_ram.h"
#include "titles/ilex/text/text_layer.h"

namespace {

using namespace ilexmap;
using ilextext::Cell;

// The byte after an input holds its previous state; comparing the two finds new presses.
constexpr uint32_t kIn0 = kStartBits, kIn0Previous = kStartBits + 1, kCtrl1Previous = kInput1 + 1;
constexpr uint32_t kSoundTestCode = 0x0501, kThirdPage = 0x0504;
using ilexrom::kExtendCells;

void Next(uint32_t step) { ilex_wr8(step, ilex_rd8(step) + 1u); }
// Called again each frame until the busy byte is 0, and only then moves the page to its next step.
void WaitIdle() {
  if (ilex_rd8(kServiceBusy) == 0) Next(kSub2Step);
}
void Digit(uint32_t row, uint32_t column, uint8_t value, uint8_t attribute) {
  ilex_put_cell(Cell(row, column), value, attribute);
}

}  // namespace

void ServiceScreenReset() {
  // Marked busy before the requests are queued, so the waiting step that follows cannot pass
  // before a handler has cleared the byte.
  ilex_wr8(kServiceBusy, 1);
  for (uint16_t r : {0x0000, 0x0300, 0x0301, 0x0302, 0x022B}) PushServiceRequest(r);
}

void DrawServiceExtends() {
  const uint32_t values = ilex_rd16(kExtendPointer);
  PrintMessage(40);
  // The cells come from a table of 16-bit addresses, one for each value, instead of being fixed
  // here.
  PrintBcd8(values, ilex_rd16(kExtendCells), 1);
  PrintMessage(41);
  PrintBcd8(values + 4, ilex_rd16(kExtendCells + 2), 1);
  if (ilex_rd8(kExtendFlag) == 0) return;
  PrintMessage(42);
  PrintBcd8(values + 8, ilex_rd16(kExtendCells + 4), 1);
}

void DrawServiceCoinage() {
  if (ilex_rd8(kFreePlay) != 0) {
    PrintMessage(25);
    return;
  }
  PrintMessage(24);
  Digit(2, 8, ilex_rd8(kCoinA1), 5);
  Digit(2, 15, ilex_rd8(kCoinA2), 5);
  Digit(3, 8, ilex_rd8(kCoinB1), 5);
  Digit(3, 15, ilex_rd8(kCoinB2), 5);
}

void DrawServiceSettings() {
  // 168-170 are 40-42 in erase mode: the extend labels are blanked before
  // the extends draw them again.
  for (uint8_t m : {168, 169, 170}) PrintMessage(m);
  DrawServiceExtends();
  DrawServiceCoinage();
  PrintMessage(ilex_rd8(kDemoSound) != 0 ? 26 : 27);
  Digit(7, 14, ilex_rd8(kSwitchLives), 4);
  // Bits 5 and 6 index this table, which swaps the first two settings: 0 shows as 1 and 1 as 0.
  static constexpr uint8_t kShown[4] = {1, 0, 2, 3};
  Digit(8, 14, kShown[(ilex_rd8(kDipB) >> 5) & 3], 4);
  PrintMessage(ilex_rd8(kSwitchB2) != 0 ? 29 : 28);
}

void DrawInputBits() {
  const uint8_t ctrl1 = ilex_rd8(kInput1), ctrl2 = ilex_rd8(kInput2), in0 = ilex_rd8(kIn0);
  for (uint32_t b = 0; b < 6; ++b) {
    // Bit 0 is on row 16 and bit 5 on row 21, with one column for each input byte.
    Digit(16 + b, 10, (ctrl1 >> b) & 1, 4);
    Digit(16 + b, 20, (ctrl2 >> b) & 1, 4);
  }
  static constexpr uint8_t kSystemBits[4] = {0, 1, 6, 7};
  for (uint32_t i = 0; i < 4; ++i) Digit(22 + i, 10, (in0 >> kSystemBits[i]) & 1, 4);
}

void ServiceOutputs() { ilex_wr8(kScreenSide, (ilex_rd8(kIn0) & 1) != 0 ? 0 : 1); }

void SoundTest() {
  PrintHexByte(ilex_rd8(kSoundTestCode), Cell(19, 26));
  // Only bits that were clear in the previous state count, so holding a button steps or plays
  // once.
  const uint8_t pressed = ilex_rd8(kInput1) & ~ilex_rd8(kCtrl1Previous);
  int32_t code = ilex_rd8(kSoundTestCode);
  if (pressed & 0x10) {
    PushSoundCodeSpaced(0x3F);
    PushSoundCodeSpaced(0);
    PushSoundCode(uint8_t(code));
    return;
  }
  if (pressed & 1) {
    ++code;
    // Codes 9, 10, 21 and 22 are skipped in both directions: up from 8 gives 11, down from 11
    // gives 8. The ends wrap between 63 and 0.
    if (code == 9 || code == 21) code += 2;
    if (code >= 64) code = 0;
  } else if (pressed & 2) {
    --code;
    if (code == 10 || code == 22) code -= 2;
    if (code < 0) code = 63;
  }
  ilex_wr8(kSoundTestCode, uint8_t(code));
  PrintHexByte(uint8_t(code), Cell(19, 26));
}

// Even steps wait for the busy byte and odd steps queue the next drawing. From step 5 on the page
// is live and runs every frame.
void ServicePage0() {
  switch (ilex_rd8(kSub2Step)) {
    case 0:
    case 2:
    case 4:
      WaitIdle();
      break;
    case 1:
      ServiceScreenReset();
      for (uint16_t r : {0x0217, 0x021E, 0x021F, 0x0220}) PushServiceRequest(r);
      ilex_hide_all_sprites();
      Next(kSub2Step);
      break;
    case 3:
      ilex_wr8(kServiceBusy, 1);
      PushServiceRequest(0x0E00);
      Next(kSub2Step);
      break;
    default:
      // The settings are redrawn only once in 16 frames; the input bits and the sound test need
      // every frame.
      if ((ilex_rd8(kFrameCount + 1) & 15) == 0) DrawServiceSettings();
      DrawInputBits();
      ServiceOutputs();
      SoundTest();
      break;
  }
}

void ServicePage1() {
  switch (ilex_rd8(kSub2Step)) {
    case 0:
    case 2:
    case 4:
      WaitIdle();
      break;
    case 1:
      ServiceScreenReset();
      // The extra request is made only if the third page was enabled on entry.
      if (ilex_rd8(kThirdPage) != 0) PushServiceRequest(0x0221);
      ilex_fill(kScrollRegs, 4, 0);
      Next(kSub2Step);
      break;
    case 3:
      PushServiceRequest(0x0F00);
      Next(kSub2Step);
      break;
    default:
      break;
  }
}

void ServiceModeFrame() {
  const uint8_t in0 = ilex_rd8(kIn0);
  if (ilex_rd8(kModeStep) == 0) {
    // Read only on the first frame, so changing the input later does not add or remove the page.
    ilex_wr8(kThirdPage, (in0 & 0x40) != 0 ? 1 : 0);
    ilex_wr8(kModeStep, 1);
    return;
  }
  const uint8_t page = ilex_rd8(kSubStep);
  if (page == 0) ServicePage0();
  if (page == 1) ServicePage1();
  // Both bits must be set now and neither in the previous state, so holding the buttons changes
  // the page only once.
  if ((in0 & 3) != 3 || (ilex_rd8(kIn0Previous) & 3) != 0) return;
  ilex_wr8(kScreenSide, 1);
  PushSoundCodeSpaced(0x3F);
  PushSoundCodeSpaced(0);
  // The new page must start at its first step, or it would skip its own drawing.
  ilex_wr8(kSub2Step, 0);
  ilex_wr8(kSub3Step, 0);
  const uint8_t last = ilex_rd8(kThirdPage) != 0 ? 2 : 1;
  // The order is 0, 1 and back to 0, or 0, 1, 2, 0 with the third page. Page 2 has no step
  // function, so what page 1 drew stays on screen.
  ilex_wr8(kSubStep, page >= last ? 0 : page + 1u);
}
