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

}  // namespace

bool FoeTables(Rom& rom, Room& room, std::string& error) {
  if (!Bobber(rom, room)) return error = room.error(), false;
  return true;
}

}  // namespace ilexbuild
