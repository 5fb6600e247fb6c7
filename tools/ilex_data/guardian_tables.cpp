// ILEX's tables of ours for the guardians: the flier (type 6), the horned
// beast of the openings' abductor, hovering and swooping in the picture's
// own colours and untouchable in the hit flash's; its speeds (8.8 pixels a
// frame, y upwards), times, heights and directions (16 steps from 0 right,
// anticlockwise), quicker as the rank rises.
#include <cmath>

#include "tools/ilex_data/ilex_data.h"
#include "tools/ilex_data/rom_writer.h"
#include "tools/ilex_data/sprites.h"

namespace ilexbuild {

namespace {

using namespace ilexrom;
using S = Sprite;
constexpr uint8_t kF = kFixed;
constexpr double kPi = 3.14159265358979;
constexpr uint8_t kStill = 0x7F;

uint16_t Fixed88(double pixels) { return uint16_t(int16_t(std::lround(256.0 * pixels))); }

// Eight directions of 16 steps at `speed`: right, left, up, down and the
// diagonals (the drift), or the first eight steps (the dive upwards).
void Directions(Rom& rom, uint32_t at, double speed, bool steps) {
  const double drift[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {0.7, 0.7}, {-0.7, 0.7}, {0.7, -0.7}, {-0.7, -0.7}};
  for (uint32_t d = 0; d < 8; ++d) {
    const double dx = steps ? std::cos(d * kPi / 8) : drift[d][0], dy = steps ? std::sin(d * kPi / 8) : drift[d][1];
    rom.Be16(kF, at + 4 * d, Fixed88(speed * dx));
    rom.Be16(kF, at + 4 * d + 2, Fixed88(speed * dy));
  }
}

bool Flier(Rom& rom, Room& room, Room& bank4) {
  const uint32_t hover = WriteScript(rom, room, {S::kGuardian}, kStill, true);
  const uint32_t ghost = WriteScript(rom, room, {S::kGuardian}, kStill, true, 0, 3);
  if (hover == 0 || ghost == 0) return false;
  for (uint32_t f = 0; f < 2; ++f) {
    rom.Be16(4, kFlierHover + 2 * f, hover);
    rom.Be16(4, kFlierSwoop + 2 * f, hover);
    rom.Be16(4, kFlierUntouchable + 2 * f, ghost);
  }
  WriteScript(rom, bank4, {S::kGuardian}, kStill, true, kFlierInFromLeft);
  for (uint32_t row = 0; row < 4; ++row) {
    const uint32_t swoop = room.Take(4, "a flier's swoop speeds"), back = room.Take(4, "a flier's return speeds");
    if (swoop == 0 || back == 0) return false;
    const double v = 1.5 + 0.25 * row;
    rom.Be16(kF, swoop, Fixed88(-v)), rom.Be16(kF, swoop + 2, Fixed88(v));
    rom.Be16(kF, back, Fixed88(-(v + 0.5))), rom.Be16(kF, back + 2, Fixed88(v + 0.5));
    rom.Be16(4, kFlierSwoopSpeeds + 2 * row, swoop);
    rom.Be16(4, kFlierReturnSpeeds + 2 * row, back);
  }
  rom.Bytes(kF, kFlierHoverTimes, {200, 180, 160, 140});
  Directions(rom, kFlierDrift, 0.25, false);
  Directions(rom, kFlierDive, 2.0, true);
  rom.Bytes(kF, kFlierModeTimes, {150, 120, 180, 100});
  rom.Bytes(kF, kFlierFireTimes, {70, 50, 90, 60});
  // The arc's lowest point over the player's y: at his chest standing, at
  // his head crouched.
  const int heights[2][4] = {{4, 8, 12, 16}, {-4, 0, 4, 8}};
  for (uint32_t i = 0; i < 4; ++i) {
    rom.Be16(kF, kFlierHeights + 2 * i, uint16_t(heights[0][i]));
    rom.Be16(kF, kFlierCrouchHeights + 2 * i, uint16_t(heights[1][i]));
  }
  const double back_in[4] = {1.5, -1.5, 1.5, -1.5};
  for (uint32_t d = 0; d < 4; ++d) rom.Be16(kF, kFlierReentry + 2 * d, Fixed88(back_in[d]));
  rom.Bytes(kF, kFlierReentryTimes, {24, 32, 20, 28});
  rom.Be16(kF, kFlierApproach, Fixed88(0.5)), rom.Be16(kF, kFlierApproach + 2, Fixed88(-0.5));
  rom.Bytes(kF, kFlierApproachTimes, {40, 30, 50, 36});
  return true;
}

}  // namespace

bool GuardianTables(Rom& rom, Room& room, Room& bank4, std::string& error) {
  if (!Flier(rom, room, bank4)) {
    error = !room.error().empty() ? room.error() : bank4.error();
    return false;
  }
  return true;
}

}  // namespace ilexbuild
