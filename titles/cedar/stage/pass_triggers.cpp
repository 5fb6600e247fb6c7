// The pass triggers (stage/pass_triggers.h): the form's routine by
// +11 / 2, each by its routine byte +64: the start, the wait and act, the
// return to pool D.
#include "titles/cedar/stage/pass_triggers.h"

#include "titles/cedar/data/program_tables.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/neighbours.h"

namespace {

CedarCpuState& C() { return cedar_cpu; }
uint8_t Frame() { return uint8_t(rd8(cedar_wram(kWrFrameCounter))); }
// The player object's x less the trigger's, signed 16-bit.
int16_t PlayerAhead(uint32_t t) { return int16_t(rd16(cedar_player() + obj_x + 2) - rd16(t + obj_x + 2)); }
uint32_t FadeWord(uint32_t i) { return cedar_image_addr(kCedarPaletteMemory + 2 * i); }

// Every colour word of group 0 one brightness step down, 16-bit: a top
// nibble at 0 wraps to 15.
void FadeDown() {
  for (uint32_t i = 0; i < kTriggerFadeWords; ++i) wr16(FadeWord(i), rd16(FadeWord(i)) - kTriggerFadeStep);
}

void Fade(uint32_t t) {
  switch (rd8(t + obj_substate)) {
    case 0:
      if ((Frame() & 15) == 0 && PlayerAhead(t) >= 0) {
        wr8(t + obj_substate, 2);
        wr8(t + obj_delay, 1);
      }
      return;
    case 2:
      wr8(t + obj_delay, rd8(t + obj_delay) - 1u);
      if (rd8(t + obj_delay) != 0) return;
      wr8(t + obj_delay, kTriggerFadeWait);
      // Only the second word is looked at: words whose nibble reaches 0
      // sooner wrap round on the steps after.
      if ((rd16(FadeWord(1)) & 0xf000) == 0) {
        wr8(t + obj_substate, 4);
        return;
      }
      FadeDown();
      return;
    case 4:
    case 6:
    case 8:
    case 10:
      wr8(t + obj_substate, rd8(t + obj_substate) + 2u);
      C().a0 = cedar_image_addr(kCedarPlane1);
      cedar_plane1_clear_part();
      return;
    case 12:
      // Once more without a test: the nibbles at 0 wrap back to 15.
      FadeDown();
      wr8(t + obj_routine, rd8(t + obj_routine) + 2u);
      wr16(cedar_wram(kWrTriggerLayerY), kTriggerLayerY);
      return;
    default:
      return;
  }
}

void Timer(uint32_t t) {
  if ((Frame() & 7) != 0 || PlayerAhead(t) < 0) return;
  wr8(t + obj_routine, rd8(t + obj_routine) + 2u);
  cedar_timer_reset();
}

}  // namespace

void cedar_plane1_clear_part() {
  for (uint32_t i = 0; i < kTriggerClearedCells; ++i) {
    wr16(C().a0 + 4 * i, kCedarBlankCell);
    wr16(C().a0 + 4 * i + 2, 0);
  }
}

void cedar_trigger_run() {
  const uint32_t t = C().a1;
  const uint8_t form = rd8(t + obj_variant) / 2;
  if (form > 1) return;
  switch (rd8(t + obj_routine)) {
    case 0:
      wr8(t + obj_routine, 2);
      return;
    case 2:
      form == 0 ? Fade(t) : Timer(t);
      return;
    case 4:
    case 6:
      C().a1 = t;
      cedar_obj_free_d();
      return;
    default:
      return;
  }
}
