// ILEX's tables of ours for the ordinary enemy types 1, 2, 4 and 5: their
// scripts of the second sheet's pictures (foes.cpp), their move tables
// (8.8 pixels a frame, y upwards; facing 0 left, 1 right, or 16 directions
// from 0 right, anticlockwise), and their times, heights and lists, a
// little shorter as the rank rises.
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

int16_t Fixed88(double pixels) { return int16_t(std::lround(256.0 * pixels)); }

// A move table of two facings (left, right) at `speed` pixels a frame.
void Sideways(Rom& rom, uint8_t bank, uint32_t at, double speed, double dy = 0) {
  rom.Be16(bank, at, uint16_t(Fixed88(-speed)));
  rom.Be16(bank, at + 2, uint16_t(Fixed88(dy)));
  rom.Be16(bank, at + 4, uint16_t(Fixed88(speed)));
  rom.Be16(bank, at + 6, uint16_t(Fixed88(dy)));
}
// A move table of 16 directions at `speed`.
void Round(Rom& rom, uint8_t bank, uint32_t at, double speed) {
  for (uint32_t d = 0; d < 16; ++d) {
    rom.Be16(bank, at + 4 * d, uint16_t(Fixed88(speed * std::cos(d * kPi / 8))));
    rom.Be16(bank, at + 4 * d + 2, uint16_t(Fixed88(speed * std::sin(d * kPi / 8))));
  }
}
void Bytes(Rom& rom, uint8_t bank, uint32_t at, std::initializer_list<uint8_t> bytes) { rom.Bytes(bank, at, bytes); }

// Type 1, the bobber: the imp in flight (kind 2), the wisp low (kind 0).
bool Bobber(Rom& rom, Room& room) {
  const uint32_t flap = WriteScript(rom, room, {S::kImpUp, S::kImpDown}, 5, true);
  const uint32_t glow = WriteScript(rom, room, {S::kWispA, S::kWispB}, 7, true);
  const uint32_t flicker = WriteScript(rom, room, {S::kWispA, S::kWispB}, 2, true);
  const uint32_t still = WriteScript(rom, room, {S::kWispA}, 0x7F, true);
  if (flap == 0 || glow == 0 || flicker == 0 || still == 0) return false;
  for (uint32_t f = 0; f < 2; ++f) {
    rom.Be16(4, kBobberScripts + 2 * f, flap);
    rom.Be16(4, kBobberLowScripts + 2 * f, glow);
    rom.Be16(4, kBobberFastScripts + 2 * f, flicker);
  }
  Sideways(rom, 4, kBobberFlight, 1.25);
  Sideways(rom, 4, kBobberReturn, 1.5);
  Sideways(rom, 4, kBobberWave, 1.0);
  Round(rom, 4, kBobberAimed, 1.5);
  Bytes(rom, 4, kBobberAmplitudes, {8, 16, 24, 12, 20, 28, 10, 18, 26, 14, 22, 30, 8, 16, 24, 12});
  const uint16_t speeds[8] = {0x0300, 0x0400, 0x0500, 0x0380, 0x0480, 0x0600, 0x0340, 0x0440};
  for (uint32_t i = 0; i < 8; ++i) rom.Be16(4, kBobberSpeeds + 2 * i, speeds[i]);
  for (uint32_t quarter = 0; quarter < 4; ++quarter) {
    const uint32_t waits = room.Take(8, "a bobber's launch waits");
    if (waits == 0) return false;
    for (uint32_t i = 0; i < 8; ++i) rom.Byte(kF, waits + i, uint8_t(60 + 10 * (i % 4) - 10 * quarter));
    rom.Be16(4, kBobberWaits + 2 * quarter, waits);
  }
  Bytes(rom, kF, kBobberCruise, {40, 60, 50, 70, 45, 55, 65, 35});
  Bytes(rom, kF, kBobberHeights, {24, 32, 40, 28, 36, 44, 30, 38, 26, 34, 42, 48, 32, 40, 28, 36});
  // The wanderers' scripts: a slow glow, a flicker, a still one, and the
  // flight's; all facings alike.
  const uint32_t wander = room.Take(8, "a bobber's wander scripts");
  if (wander == 0) return false;
  const uint32_t picks[4] = {glow, flicker, still, glow};
  for (uint32_t i = 0; i < 4; ++i) rom.Be16(kF, wander + 2 * i, picks[i]);
  for (uint32_t t = 0; t < 4; ++t) rom.Be16(kF, kBobberWander + 2 * t, wander);
  Bytes(rom, kF, kBobberWanderTimes, {20, 30, 25, 35, 40, 28, 32, 24});
  Bytes(rom, kF, kBobberWanderScripts, {0, 1, 2, 0, 1, 2, 0, 1});
  return true;
}

// A move table of 16 directions, 0 right and clockwise (4 down, 12 up).
void Clockwise(Rom& rom, uint32_t at, double speed) {
  for (uint32_t d = 0; d < 16; ++d) {
    rom.Be16(kF, at + 4 * d, uint16_t(Fixed88(speed * std::cos(d * kPi / 8))));
    rom.Be16(kF, at + 4 * d + 2, uint16_t(Fixed88(-speed * std::sin(d * kPi / 8))));
  }
}

// Type 2, the diver (kind 0): the hawk, wings folded and open.
bool Diver(Rom& rom, Room& room) {
  WriteScript(rom, room, {S::kDiverA, S::kDiverB}, 4, true, kDiverRight);
  WriteScript(rom, room, {S::kDiverA, S::kDiverB}, 4, true, kDiverLeft);
  WriteScript(rom, room, {S::kDiverB, S::kDiverA}, 2, true, kDiverStrikes);
  WriteScript(rom, room, {S::kDiverB}, 0x7F, true, kDiverAppearRight);
  WriteScript(rom, room, {S::kDiverB, S::kDiverA}, 3, true, kDiverRiseRight);
  WriteScript(rom, room, {S::kDiverB}, 0x7F, true, kDiverAppearLeft);
  WriteScript(rom, room, {S::kDiverB, S::kDiverA}, 3, true, kDiverRiseLeft);
  WriteScript(rom, room, {S::kDiverA, S::kDiverB}, 6, true, kDiverDown);
  const uint16_t by_mode[8] = {kDiverRight, kDiverLeft, kDiverDown, kDiverDown,
                               kDiverStrikes, kDiverStrikes, kDiverDown, kDiverDown};
  for (uint32_t m = 0; m < 8; ++m) rom.Be16(kF, kDiverScripts + 2 * m, by_mode[m]);
  // The entry and the dive: down to the right, left, straight down.
  const double entry[3][2] = {{1.5, -1.0}, {-1.5, -1.0}, {0.0, -1.5}}, dive[3][2] = {{1.5, -0.5}, {-1.5, -0.5}, {0.0, -1.0}};
  for (uint32_t f = 0; f < 3; ++f) {
    rom.Be16(kF, kDiverEntry + 4 * f, uint16_t(Fixed88(entry[f][0]))), rom.Be16(kF, kDiverEntry + 4 * f + 2, uint16_t(Fixed88(entry[f][1])));
    rom.Be16(kF, kDiverDive + 4 * f, uint16_t(Fixed88(dive[f][0]))), rom.Be16(kF, kDiverDive + 4 * f + 2, uint16_t(Fixed88(dive[f][1])));
  }
  Clockwise(rom, kDiverTurns, 1.5);
  Clockwise(rom, kDiverFall, 1.0);
  Clockwise(rom, kDiverStrike, 2.0);
  Clockwise(rom, kDiverSpeeds, 0.5);
  Bytes(rom, kF, kDiverLeave, {13, 11, 12, 12});
  // The rise times; the dive-fire blocks among them (0 lets the dive fire).
  for (uint32_t i = 0; i < kDiverRiseBytes; ++i) {
    const bool block = kDiverRiseTimes + i >= kDiverFireBlocks && kDiverRiseTimes + i < kDiverFireBlocks + 16;
    rom.Byte(kF, kDiverRiseTimes + i, block && i % 2 == 0 ? 0 : 30 + 3 * (i % 11));
  }
  // Aimed at the player's direction d (anticlockwise): the target is the
  // same direction clockwise, turned to from four steps away, turning
  // clockwise (mode 0) when he is to the right, else back (1); straight
  // below (2) or above (3).
  const uint32_t aims = room.Take(3 * 16, "the diver's aim entries");
  if (aims == 0) return false;
  for (uint32_t d = 0; d < 16; ++d) {
    const uint8_t target = uint8_t((16 - d) & 15);
    const uint8_t mode = d == 12 ? 2 : d == 4 ? 3 : (d < 4 || d > 12) ? 0 : 1;
    const uint8_t start = uint8_t((mode == 0 || mode == 2 ? target - 4 : target + 4) & 15);
    rom.Bytes(kF, aims + 3 * d, {mode, start, target});
    rom.Be16(kF, kDiverAims + 2 * d, aims + 3 * d);
  }
  Bytes(rom, kF, kDiverAimRight, {0, 0, 0});
  Bytes(rom, kF, kDiverAimLeft, {1, 8, 8});
  // The path: nine legs along the world, 64 points 128 apart each, at two
  // heights of each of the first four rows of screens, the ninth low.
  const uint16_t heights[kDiverLegs] = {96, 160, 352, 416, 608, 672, 864, 928, 128};
  for (uint32_t leg = 0; leg < kDiverLegs; ++leg) {
    const uint32_t at = room.Take(1 + 4 * 64, "a diver's path leg");
    if (at == 0) return false;
    rom.Byte(kF, at, 64);
    for (uint32_t k = 0; k < 64; ++k) {
      rom.Be16(kF, at + 1 + 4 * k, 64 + 128 * k);
      rom.Be16(kF, at + 3 + 4 * k, heights[leg]);
    }
    rom.Be16(kF, kDiverPath + 2 * leg, at);
  }
  return true;
}

}  // namespace

bool FoeTables(Rom& rom, Room& room, std::string& error) {
  if (!Bobber(rom, room) || !Diver(rom, room)) return error = room.error(), false;
  return true;
}

}  // namespace ilexbuild
