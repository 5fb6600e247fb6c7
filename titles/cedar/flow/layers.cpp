/*
 * Moves the scrolling layers one step per play frame, driven by three controller records in work
 * RAM whose mode bits choose between a timed routine, following the camera and constant speeds. A
 * timed routine that is due replaces the whole motion for that frame; otherwise controller B moves
 * the camera, A its own layer, and C its layer or the third plane directly. Speeds are signed
 * words added to 16.16 positions.
 */
#include "titles/cedar/flow/flow.h"
#include "titles/cedar/machine/objects.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/neighbours.h"

namespace {

constexpr uint32_t kControllers[3] = {kWrCtrlA, kWrCtrlB, kWrCtrlC};
// The direct third plane's positions keep the integer part within 0-511
// and the fraction's low byte 0.
constexpr uint32_t kThirdPlaneMask = 0x1ffff00;

uint8_t Mode(uint32_t ctrl) { return uint8_t(rd8(cedar_wram(ctrl + kCtrlMode))); }
int32_t Speed(uint32_t ctrl, uint32_t field) { return int16_t(rd16(cedar_wram(ctrl + field))); }

// Adds speed x 256 to the 16.16 position at `pos`.
void Add(uint32_t pos, int32_t speed, uint32_t mask = 0xffffffff) {
  const uint32_t at = cedar_wram(pos);
  // A speed is in 1/256 units: 384 adds 0x18000, which is 1.5. Negative speeds work through
  // unsigned wraparound.
  wr32(at, (rd32(at) + uint32_t(speed * 256)) & mask);
}

}  // namespace

void cedar_layer_ctrl_run() {
  cedar_area_track();
  for (uint32_t ctrl : kControllers) {
    if (!(Mode(ctrl) & kCtrlTimed)) continue;
    const uint32_t count = cedar_wram(ctrl + kCtrlCount);
    // A count of 2 is lowered on two frames and the routine runs on the third. Running it returns
    // at once, so controllers later in the list do not count down on that frame.
    if (rd16(count) != 0) {
      wr16(count, rd16(count) - 1u);
      continue;
    }
    cedar_routine_at(rd32(cedar_wram(ctrl + kCtrlRoutine)))();
    return;
  }
  cedar_layer_motion();
}

void cedar_layer_motion() {
  const uint8_t b = Mode(kWrCtrlB);
  if (b & kCtrlFollow) {
    cedar_camera_follow();
    cedar_timer_tick();
  } else if (b & kCtrlSpeed) {
    const uint8_t block = rd8(cedar_wram(kWrCameraBlock));
    wr16(cedar_wram(kWrAppliedSpeedX), 0);
    const int32_t sx = Speed(kWrCtrlB, kCtrlSpeedX), sy = Speed(kWrCtrlB, kCtrlSpeedY);
    // Bit 0 of the block byte stops positive x movement and bit 1 negative; for y, bit 3 stops
    // positive and bit 2 negative.
    if ((sx >= 0 && !(block & 1)) || (sx < 0 && !(block & 2))) {
      wr16(cedar_wram(kWrAppliedSpeedX), uint32_t(sx));
      Add(kWrCameraX, sx);
    }
    if (sy >= 0) {
      wr16(cedar_wram(kWrAppliedSpeedY), uint32_t(sy));
      if (!(block & 8)) Add(kWrCameraY, sy);
    } else if (!(block & 4)) {
      wr16(cedar_wram(kWrAppliedSpeedY), uint32_t(sy));
      Add(kWrCameraY, sy);
    }
  }
  if (Mode(kWrCtrlA) & kCtrlSpeed) {
    const int32_t sx = Speed(kWrCtrlA, kCtrlSpeedX), sy = Speed(kWrCtrlA, kCtrlSpeedY);
    if (sy != 0) Add(kWrLayerAY, sy);
    // Only a negative x speed moves layer A: the program's path for a
    // positive one adds nothing.
    if (sx < 0) Add(kWrLayerAX, sx);
  }
  const uint8_t c = Mode(kWrCtrlC);
  const int32_t sx = Speed(kWrCtrlC, kCtrlSpeedX), sy = Speed(kWrCtrlC, kCtrlSpeedY);
  if (c & kCtrlSpeed) {
    if (sx != 0) Add(kWrLayerCX, sx);
    if (sy != 0) Add(kWrLayerCY, sy);
  }
  if (c & kCtrlDirect) {
    // The mask makes the position wrap at 512: 0x1ff0000 plus a speed of 256 gives 0x2000000,
    // which is masked to 0.
    if (sx != 0) Add(kWrThirdPlaneX, sx, kThirdPlaneMask);
    if (sy != 0) Add(kWrThirdPlaneY, sy, kThirdPlaneMask);
  }
}
