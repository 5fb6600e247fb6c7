// ILEX's wave flier, type 3: it crosses the view by its move table, rising
// and falling on a sine wave of amplitude 50 about the height it came in
// at (an arch above it, then one below), harmless until it has passed the
// player; it hums every 32nd frame.
#include "titles/ilex/core/address_map.h"
#include "titles/ilex/core/pools.h"
#include "titles/ilex/core/services.h"
#include "titles/ilex/core/work_ram.h"
#include "titles/ilex/data/rom_layout.h"
#include "titles/ilex/enemies/enemies.h"
#include "titles/ilex/objects/helpers.h"

using namespace ilexenemy;

namespace {

constexpr auto R = ilex_record_of;
constexpr auto Get = ilex_field;
constexpr auto Set = ilex_set_field;

// The amplitude, the base y (16-bit), the angle, the offset (16-bit).
constexpr uint32_t kAmplitude = 22, kBaseY = 23, kAngle = 25, kOffset = 26;
constexpr uint8_t kWaveAmplitude = 50, kAngleStep = 6, kLastAngle = 249;

void StartScript(uint32_t handle) { ilex_anim_start_facing(handle, ilexrom::kWaveFlierScripts); }

}  // namespace

void Type3Start(uint32_t handle) {
  Set(handle, kAmplitude, kWaveAmplitude);
  ilex_wr16(R(handle) + kBaseY, ilex_rd16(R(handle) + kY));
  Set(handle, kAngle, 0);
  Set(handle, kActive, 0x81);
  const bool falling = (ArcadeRandom() & 1) != 0;
  Set(handle, kStep, Get(handle, kStep) + (falling ? 2u : 1u));
  Set(handle, kFacing, falling ? 1 : 0);
  StartScript(handle);
}

uint16_t Type3WaveMove(uint32_t handle) {
  ilex_obj_move_by_own_table(handle);
  ilex_anim_step(handle);
  if ((Get(handle, kActive) & 0x80) != 0 && int16_t(ilex_rd16(R(handle) + kX)) < int16_t(ilex_rd16(ilexmap::kPlayerX)))
    Set(handle, kActive, 1);
  const int32_t product = ilex_sine(Get(handle, kAngle)) * int32_t(Get(handle, kAmplitude));
  ilex_wr16(R(handle) + kOffset, uint16_t((product >> 7) & 0x1FF));
  return ilex_rd16(R(handle) + kBaseY);
}

namespace {

// One frame of the wave: y from the base by the offset (up or down), the
// angle on; at the arch's end the other arch.
void Wave(uint32_t handle, bool up) {
  const uint16_t base = Type3WaveMove(handle);
  const uint16_t offset = ilex_rd16(R(handle) + kOffset);
  ilex_wr16(R(handle) + kY, up ? uint16_t(base + offset) : uint16_t(base - offset));
  const uint8_t angle = Get(handle, kAngle);
  Set(handle, kAngle, angle + kAngleStep);
  if (angle <= kLastAngle) return;
  Set(handle, kAngle, 0);
  if (up) {
    Set(handle, kFacing, Get(handle, kFacing) + 1u);
    Set(handle, kStep, Get(handle, kStep) + 1u);
  } else {
    Set(handle, kStep, 1);
    Set(handle, kFacing, 0);
  }
  StartScript(handle);
}

}  // namespace

void Type3WaveUp(uint32_t handle) { Wave(handle, true); }
void Type3WaveDown(uint32_t handle) { Wave(handle, false); }

void ilex_enemy_type_3(uint32_t handle) {
  switch (Get(handle, kState)) {
    case 0:
      for (uint32_t b = 22; b < 28; ++b) Set(handle, b, 0);
      Set(handle, kKind, 1);
      Set(handle, kFacing, 0);
      StartScript(handle);
      ilex_wr16(R(handle) + kMoveTable,
                ilex_rd16(ilexrom::kWaveFlierMoves + ((ilex_rd8(ilexmap::kRank) & 0x30u) >> 3)));
      ilex_enter_state(handle, 1);
      break;
    case 1:
      switch (Get(handle, kStep)) {
        case 0: Type3Start(handle); break;
        case 1: Type3WaveUp(handle); break;
        case 2: Type3WaveDown(handle); break;
        default: break;
      }
      if (((ilex_rd8(ilexmap::kFrameCount + 1) + 1u) & 31) == 0)
        ilex_sound_code(31);
      else
        ilex_obj_remove_far(handle);
      break;
    case 2: ilex_enemy_dying(handle); break;
    default: ilex_enemy_release(handle); break;
  }
}
