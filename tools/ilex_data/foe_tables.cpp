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

// Type 4, the hopper: walking (kind 0), hopping, running and leaping
// (kind 2).
bool Hopper(Rom& rom, Room& room) {
  const uint32_t walk = WriteScript(rom, room, {S::kHopperA, S::kHopperB}, 6, true);
  const uint32_t leap = WriteScript(rom, room, {S::kHopperLeap, S::kHopperCrouch}, 5, true);
  if (walk == 0 || leap == 0) return false;
  for (uint32_t f = 0; f < 2; ++f) {
    rom.Be16(kF, kHopperWalkScripts + 2 * f, walk);
    rom.Be16(kF, kHopperLeapScripts + 2 * f, leap);
  }
  WriteScript(rom, room, {S::kHopperA, S::kHopperB}, 3, true, kHopperHidden);
  WriteScript(rom, room, {S::kHopperCrouch, S::kHopperLeap}, 4, true, kHopperEmerge);
  // It changes into a brute after 30 seconds, sooner as the rank rises.
  for (uint32_t quarter = 0; quarter < 4; ++quarter) rom.Be16(kF, kHopperChanges + 2 * quarter, 1800 - 300 * quarter);
  Sideways(rom, kF, kHopperWalk, -0.75);
  Bytes(rom, kF, kHopperWalkTimes, {60, 90, 120, 75});
  Bytes(rom, kF, kHopperRunTimes, {30, 45, 60, 40});
  Bytes(rom, kF, kHopperAmplitudes, {24, 32});
  // Breaking out of the ground: stone, cracks, then the hole (background
  // sheet 2's cave codes); the hole closing again.
  Bytes(rom, kF, kHopperBreakOut, {0x03, 0x03, 0x02, 0x02, 8, 0x01, 0x03, 0x01, 0x02, 8, 0x00, 0x01, 0x00, 0x01, 8,
                                   0x00, 0x00, 0x00, 0x00, 0x80 | 8});
  Bytes(rom, kF, kHopperBreakOutEnd, {0x00, 0x01, 0x00, 0x01, 6, 0x01, 0x03, 0x01, 0x02, 6, 0x03, 0x03, 0x02, 0x02, 6,
                                      0x03, 0x03, 0x03, 0x03, 0x80 | 6});
  // Its falls: out of the hole and over, turning down by facing 0-5, wider
  // when it came out far from the player.
  for (uint32_t side = 0; side < 2; ++side) {
    for (uint32_t far = 0; far < 2; ++far) {
      const uint32_t table = room.Take(4 * 6, "a hopper's fall");
      if (table == 0) return false;
      const double sign = side == 0 ? 1.0 : -1.0, wide = far != 0 ? 1.5 : 1.0;
      const double moves[6][2] = {{1.5, 1.0}, {1.5, 0.5}, {1.5, 0.0}, {1.25, -0.75}, {1.0, -1.5}, {0.5, -2.0}};
      for (uint32_t f = 0; f < 6; ++f) {
        rom.Be16(kF, table + 4 * f, uint16_t(Fixed88(sign * wide * moves[f][0])));
        rom.Be16(kF, table + 4 * f + 2, uint16_t(Fixed88(moves[f][1])));
      }
      rom.Be16(kF, (side == 0 ? kHopperFallsRight : kHopperFallsLeft) + 2 * far, table);
    }
  }
  rom.Be16(kF, kHopperDrop, 0), rom.Be16(kF, kHopperDrop + 2, uint16_t(Fixed88(-2.0)));
  // It watches for shots when more than 48 to 24 pixels right of the
  // player, less as the rank rises.
  for (uint32_t quarter = 0; quarter < 4; ++quarter) {
    rom.Be16(kF, kHopperRanges + 4 * quarter, 0);
    rom.Be16(kF, kHopperRanges + 4 * quarter + 2, 48 - 8 * quarter);
  }
  return true;
}

// An x velocity table (8.8): right, left, fast right, fast left.
uint32_t XSpeeds(Rom& rom, Room& room, double v, uint32_t at = 0) {
  if (at == 0) at = room.Take(8, "a brute's x velocities");
  if (at == 0) return 0;
  const double speeds[4] = {v, -v, 2 * v, -2 * v};
  for (uint32_t i = 0; i < 4; ++i) rom.Be16(kF, at + 2 * i, uint16_t(Fixed88(speeds[i])));
  return at;
}
// A table of two levels' tables by facing, both facings alike, of a script.
uint32_t ByLevel(Rom& rom, Room& room, uint8_t bank, uint32_t at, uint32_t levels, uint32_t script) {
  const uint32_t facings = room.Take(4, "a brute's scripts by facing");
  if (facings == 0 || script == 0) return 0;
  rom.Be16(kF, facings, script), rom.Be16(kF, facings + 2, script);
  for (uint32_t l = 0; l < levels; ++l) rom.Be16(bank, at + 2 * l, facings);
  return facings;
}

// Type 5, the brute: walking (kind 3), its lunge with the club out (kind
// 9); its hit flash on palette row 3.
bool Brute(Rom& rom, Room& room, Room& bank4) {
  const uint32_t walk = WriteScript(rom, room, {S::kBruteA, S::kBruteB}, 7, true);
  const uint32_t lunge = WriteScript(rom, room, {S::kBruteLungeA, S::kBruteLungeB}, 5, true);
  const uint32_t throw_walk = WriteScript(rom, room, {S::kBruteB, S::kBruteA}, 2, true);
  const uint32_t throw_lunge = WriteScript(rom, room, {S::kBruteLungeB, S::kBruteLungeA}, 2, true);
  const uint32_t hit = WriteScript(rom, room, {S::kBruteA}, 0x7F, true, 0, 3);
  const uint32_t hit_lunge = WriteScript(rom, room, {S::kBruteLungeA}, 0x7F, true, 0, 3);
  if (ByLevel(rom, room, 4, kBruteWalkScripts, 4, walk) == 0 || ByLevel(rom, room, 4, kBruteBlinkScripts, 4, walk) == 0 ||
      ByLevel(rom, room, 4, kBruteLungeScripts, 4, lunge) == 0 ||
      ByLevel(rom, room, 4, kBruteThrowScripts, 2, throw_walk) == 0 ||
      ByLevel(rom, room, 4, kBruteLungeThrowScripts, 2, throw_lunge) == 0 ||
      ByLevel(rom, room, 4, kBruteHitFrames, 2, hit) == 0 || ByLevel(rom, room, 4, kBruteLungeHitFrames, 2, hit_lunge) == 0)
    return false;
  WriteScript(rom, bank4, {S::kBruteB, S::kBruteA}, 8, true, kBruteEmerge);
  // The lists by rank step: waits a little shorter as the rank rises.
  for (uint32_t q = 0; q < 4; ++q) {
    const uint32_t throws = room.Take(6, "a brute's throw list"), pounces = room.Take(5, "a brute's pounce list"),
                   chases = room.Take(5, "a brute's chase list");
    if (throws == 0 || pounces == 0 || chases == 0) return false;
    Bytes(rom, kF, throws, {uint8_t(150 - 20 * q), uint8_t(200 - 20 * q), uint8_t(120 - 20 * q), 0});
    rom.Be16(kF, throws + 4, throws);
    Bytes(rom, kF, pounces, {uint8_t(110 - 10 * q), uint8_t(127 - 10 * q), uint8_t(0x80 | (100 - 10 * q))});
    rom.Be16(kF, pounces + 3, pounces);
    Bytes(rom, kF, chases, {uint8_t(24 - 3 * q), uint8_t(32 - 3 * q), uint8_t(0x80 | (28 - 3 * q))});
    rom.Be16(kF, chases + 3, chases);
    rom.Be16(4, kBruteThrowLists + 2 * q, throws);
    rom.Be16(4, kBrutePounceLists + 2 * q, pounces);
    rom.Be16(4, kBruteChaseLists + 2 * q, chases);
    // The movement scripts: steps towards and back with pauses.
    const uint32_t moves = room.Take(12, "a brute's movement script");
    if (moves == 0) return false;
    const uint8_t a = uint8_t(q % 2), b = uint8_t(1 - q % 2);
    Bytes(rom, kF, moves, {a, uint8_t(40 + 8 * q), 0x80, 20, b, uint8_t(30 + 8 * q), 0x80, 16, 0, 0});
    rom.Be16(kF, moves + 10, moves);
    rom.Be16(4, kBruteMoveScripts + 2 * q, moves);
  }
  Bytes(rom, kF, kBruteBlinks, {12, 11, 10, 9, 8, 7, 6, 5});
  XSpeeds(rom, room, 0.5, kBruteWalk);
  for (uint32_t i = 0; i < 8; ++i) {
    // By level index and rank quarter: the shot watch beyond 32 pixels
    // right of the player; the face check outside 24 to 144 away.
    rom.Be16(kF, kBruteShotRanges + 4 * i, 0), rom.Be16(kF, kBruteShotRanges + 4 * i + 2, 32);
    rom.Be16(kF, kBruteFaceRanges + 4 * i, 24), rom.Be16(kF, kBruteFaceRanges + 4 * i + 2, 120);
  }
  Bytes(rom, kF, kBruteSwings, {24, 28, 32, 20, 26, 30, 22, 34});
  Bytes(rom, kF, kBruteResumes, {0, 0, 1, 2, 0, 0, 3, 0, 0, 0, 5, 2, 0, 0});
  Bytes(rom, kF, kBruteReturnTimes, {20, 30, 25, 35, 40, 28, 32, 24});
  rom.Be16(kF, kBrutePatrolRange, 0), rom.Be16(kF, kBrutePatrolRange + 2, 40);
  const double level_speeds[2] = {0.75, 1.0};
  for (uint32_t l = 0; l < 2; ++l) {
    for (uint16_t table : {kBruteChaseMoves, kBruteReturnMoves, kBrutePatrolMoves, kBrutePounceMoves}) {
      const double v = table == kBrutePounceMoves ? 1.5 * level_speeds[l] : level_speeds[l];
      const uint32_t speeds = XSpeeds(rom, room, v);
      if (speeds == 0) return false;
      rom.Be16(kF, table + 2 * l, speeds);
    }
  }
  return true;
}

// Type 7, the thrower: standing (kind 3), throwing (kind 9).
bool Thrower(Rom& rom, Room& room) {
  const uint32_t stand = WriteScript(rom, room, {S::kThrowerA, S::kThrowerB}, 7, true);
  const uint32_t fling = WriteScript(rom, room, {S::kThrowerThrow}, 0x7F, true);
  if (stand == 0 || fling == 0) return false;
  for (uint32_t f = 0; f < 2; ++f) rom.Be16(4, kThrowerScripts + 2 * f, stand), rom.Be16(4, kThrowerThrows + 2 * f, fling);
  return true;
}

// Type 11, the dropper: the drop (kind 0), walking and swelling (kind 3:
// its kind lists keep those kinds, so every entry fits the kind it is
// drawn in).
bool Dropper(Rom& rom, Room& room) {
  const uint32_t walk = WriteScript(rom, room, {S::kDropperA, S::kDropperB}, 6, true);
  const uint32_t swell = WriteScript(rom, room, {S::kDropperSwellA, S::kDropperSwellB}, 5, true);
  if (walk == 0 || swell == 0) return false;
  Bytes(rom, 4, kDropperDropKind, {0});
  Bytes(rom, 4, kDropperDropKinds, {0, 0, 0, 0, 0, 0, 0});
  rom.Bytes(4, kDropperDrop, {Codes(S::kDropletA)[0], SpriteAttribute(S::kDropletA), 0, Codes(S::kDropletB)[0],
                              SpriteAttribute(S::kDropletB), 0x80});
  rom.Be16(4, kDropperDrop + 6, kDropperDrop);
  for (uint32_t f = 0; f < 2; ++f) rom.Be16(4, kDropperWalkScripts + 2 * f, walk), rom.Be16(4, kDropperGrowScripts + 2 * f, swell);
  Bytes(rom, 4, kDropperGrowKind, {3});
  Bytes(rom, 4, kDropperGrowKinds, {3, 3, 3, 3, 3, 3});
  for (uint32_t k = 0; k < 8; ++k) {
    const uint32_t table = room.Take(8, "a dropper's move table");
    if (table == 0) return false;
    Sideways(rom, kF, table, -(0.5 + 0.125 * (k / 2) + 0.25 * (k % 2)));
    rom.Be16(4, kDropperMoves + 2 * k, table);
  }
  for (uint32_t i = 0; i < 16; ++i) rom.Byte(kF, kDropperWaits + i, uint8_t(20 + 5 * (i % 8)));
  Bytes(rom, kF, kDropperWalkTimes, {120, 150, 100, 180, 130, 160, 110, 140});
  return true;
}

// Type 10, the climber (kind 3): its scripts in bank 4, its moves and
// count lists.
bool Climber(Rom& rom, Room& room, Room& bank4) {
  WriteScript(rom, bank4, {S::kClimberA, S::kClimberB}, 7, true, kClimberWalk);
  WriteScript(rom, bank4, {S::kClimberA, S::kClimberAim}, 20, true, kClimberRest);
  WriteScript(rom, bank4, {S::kClimberAim, S::kClimberA}, 30, true, kClimberRestLong);
  WriteScript(rom, bank4, {S::kClimberAim, S::kClimberB}, 3, true, kClimberShoot);
  WriteScript(rom, bank4, {S::kClimberAim, S::kClimberAim}, 8, true, kClimberAim);
  WriteScript(rom, bank4, {S::kClimberB, S::kClimberA}, 1, true, kClimberHit, 3);
  Sideways(rom, 4, kClimberMoves, -0.5);
  Sideways(rom, 4, kClimberMoves + 8, -0.5, 1.0);
  for (uint32_t q = 0; q < 4; ++q) {
    const uint32_t walk = room.Take(5, "a climber's walk list"), climb = room.Take(5, "a climber's climb list");
    if (walk == 0 || climb == 0) return false;
    Bytes(rom, kF, walk, {uint8_t(60 - 8 * q), uint8_t(90 - 8 * q), 0});
    rom.Be16(kF, walk + 3, walk);
    Bytes(rom, kF, climb, {uint8_t(24 + 4 * q), uint8_t(32 + 4 * q), 0});
    rom.Be16(kF, climb + 3, climb);
    rom.Be16(4, kClimberWalkLists + 2 * q, walk);
    rom.Be16(4, kClimberClimbLists + 2 * q, climb);
  }
  Bytes(rom, kF, kClimberWaits, {2, 3, 4, 3});
  return true;
}

// Type 9, the leaper: its mound, its rise (two frames of 10), its hop
// and its arc, its moves (index 1 right, 3 left, the others in place) and
// the arc speed's fractions by remainder (of 21). The mound, rise, hop and
// moves lie in the fixed data (their addresses are past the bank window).
bool Leaper(Rom& rom, Room& room, Room& bank4) {
  WriteScript(rom, room, {S::kLeaperMound}, 0x7F, true, kLeaperHidden);
  WriteScript(rom, room, {S::kLeaperRising, S::kLeaperCrouch}, 10, true, kLeaperEmerge);
  WriteScript(rom, room, {S::kLeaperLeap, S::kLeaperCrouch}, 12, true, kLeaperHop);
  WriteScript(rom, bank4, {S::kLeaperLeap}, 0x7F, true, kLeaperArc);
  for (uint32_t k = 0; k < 5; ++k) {
    const double dx = k == 1 ? 0.75 : k == 3 ? -0.75 : 0;
    rom.Be16(kF, kLeaperMoves + 4 * k, uint16_t(Fixed88(dx)));
    rom.Be16(kF, kLeaperMoves + 4 * k + 2, 0);
  }
  for (uint32_t r = 0; r < 21; ++r) rom.Byte(4, kLeaperArcFractions + r, uint8_t(r * 256 / 21));
  return true;
}

}  // namespace

bool FoeTables(Rom& rom, Room& room, Room& bank4, std::string& error) {
  if (!Bobber(rom, room) || !Diver(rom, room) || !Hopper(rom, room) || !Brute(rom, room, bank4) ||
      !Thrower(rom, room) || !Dropper(rom, room) || !Climber(rom, room, bank4) ||
      !Leaper(rom, room, bank4)) {
    error = !room.error().empty() ? room.error() : bank4.error();
    return false;
  }
  return true;
}

}  // namespace ilexbuild
