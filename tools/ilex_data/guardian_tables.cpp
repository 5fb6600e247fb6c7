// ILEX's tables of ours for the guardians (their pictures in foes.cpp): the
// flier (type 6), a wyvern hovering and swooping in the picture's own
// colours and untouchable in the hit flash's; the last guardian (type 13),
// a knight behind its shield; the segmented creature (type 12), a serpent;
// the jumper (type 8), a giant; their speeds (8.8 pixels a frame, y
// upwards), times, heights and directions (16 steps from 0 right,
// anticlockwise), quicker as the rank rises.
#include <cmath>
#include <initializer_list>
#include <utility>
#include <vector>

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
  const uint32_t hover = WriteScript(rom, room, {S::kWyvernUp, S::kWyvernDown}, 7, true);
  const uint32_t glide = WriteScript(rom, room, {S::kWyvernUp}, kStill, true);
  const uint32_t ghost = WriteScript(rom, room, {S::kWyvernUp, S::kWyvernDown}, 7, true, 0, 3);
  if (hover == 0 || glide == 0 || ghost == 0) return false;
  for (uint32_t f = 0; f < 2; ++f) {
    rom.Be16(4, kFlierHover + 2 * f, hover);
    rom.Be16(4, kFlierSwoop + 2 * f, glide);
    rom.Be16(4, kFlierUntouchable + 2 * f, ghost);
  }
  WriteScript(rom, bank4, {S::kWyvernUp}, kStill, true, kFlierInFromLeft);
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

// Type 13, the last guardian (kind 6): the knight in 4 x 4, walking,
// standing and in its firing pose; its walks a half to one pixel a frame,
// its fire times shorter as the rank rises.
bool LastGuardian(Rom& rom, Room& room) {
  const uint32_t walk = WriteScript(rom, room, {S::kKnightA, S::kKnightB}, 11, true);
  const uint32_t stand = WriteScript(rom, room, {S::kKnightA}, kStill, true);
  const uint32_t fire = WriteScript(rom, room, {S::kKnightFire}, kStill, true);
  const uint32_t sets = room.Take(6, "the last guardian's frame table");
  if (walk == 0 || stand == 0 || fire == 0 || sets == 0) return false;
  rom.Be16(kF, sets, walk), rom.Be16(kF, sets + 2, stand), rom.Be16(kF, sets + 4, fire);
  rom.Be16(4, kGuardianFrames, sets), rom.Be16(4, kGuardianFrames + 2, sets);
  const double walks[3] = {0.5, 0.75, 1.0};
  for (uint32_t w = 0; w < 3; ++w) {
    const uint32_t table = room.Take(8, "a last guardian's walk");
    if (table == 0) return false;
    rom.Be16(kF, table, Fixed88(walks[w])), rom.Be16(kF, table + 2, 0);
    rom.Be16(kF, table + 4, Fixed88(-walks[w])), rom.Be16(kF, table + 6, 0);
    rom.Be16(kF, kGuardianWalks + 2 * w, table);
  }
  rom.Be16(4, kGuardianMoves, Fixed88(0.75)), rom.Be16(4, kGuardianMoves + 2, 0);
  rom.Be16(4, kGuardianMoves + 4, Fixed88(-0.75)), rom.Be16(4, kGuardianMoves + 6, 0);
  rom.Bytes(kF, kGuardianWalkPicks, {0, 2, 4, 2, 0, 4, 2, 0, 4, 2, 0, 2, 4, 0, 2, 4});
  rom.Bytes(kF, kGuardianStands, {60, 50, 40, 30});
  for (uint32_t row = 0; row < 4; ++row) {
    const uint32_t fires = room.Take(8, "a last guardian's fire times");
    if (fires == 0) return false;
    const uint8_t less = uint8_t(12 * row);
    rom.Bytes(kF, fires, {uint8_t(90 - less), uint8_t(70 - less), uint8_t(110 - less), uint8_t(80 - less),
                          uint8_t(100 - less), uint8_t(75 - less), uint8_t(95 - less), uint8_t(85 - less)});
    rom.Be16(4, kGuardianFires + 2 * row, fires);
  }
  rom.Bytes(4, kGuardianPatternFires, {12, 16, 20, 14, 18, 12, 16, 20});
  return true;
}

// A script of {countdown, direction} pairs whose last pair goes back to
// the first.
uint32_t MoveScript(Rom& rom, Room& room, std::initializer_list<std::pair<uint8_t, uint8_t>> pairs) {
  const uint32_t at = room.Take(uint32_t(2 * pairs.size() + 2), "a serpent's move script");
  if (at == 0) return 0;
  uint32_t p = at;
  size_t n = 0;
  for (const auto& [countdown, direction] : pairs) {
    rom.Bytes(kF, p, {uint8_t(++n == pairs.size() ? 0x80 | countdown : countdown), direction});
    p += 2;
  }
  rom.Be16(kF, p, at);
  return at;
}

// Type 12, the segmented creature: its head (kind 3, 2 x 2), body
// segments (kind 1, 1 x 2) and tail (kind 0, 1 x 1), 1.25 pixels a frame
// in 16 directions; it comes in leftwards in a wave.
bool Serpent(Rom& rom, Room& room) {
  const uint32_t head = WriteScript(rom, room, {S::kSerpentHead}, kStill, true);
  const uint32_t mouth = WriteScript(rom, room, {S::kSerpentHeadOpen}, kStill, true);
  const uint32_t body = WriteScript(rom, room, {S::kSerpentBodyA, S::kSerpentBodyB}, 6, true);
  const uint32_t tail = WriteScript(rom, room, {S::kSerpentTailA, S::kSerpentTailB}, 6, true);
  const uint32_t hunt = MoveScript(rom, room, {{30, 8}, {20, 7}, {20, 9}, {30, 8}});
  const uint32_t back_low = MoveScript(rom, room, {{20, 1}, {40, 0}, {20, 15}, {40, 0}});
  const uint32_t back_high = MoveScript(rom, room, {{20, 15}, {40, 0}, {20, 1}, {40, 0}});
  const uint32_t left_low = MoveScript(rom, room, {{20, 7}, {40, 8}, {20, 9}, {40, 8}});
  const uint32_t left_high = MoveScript(rom, room, {{20, 9}, {40, 8}, {20, 7}, {40, 8}});
  if (head == 0 || mouth == 0 || body == 0 || tail == 0 || hunt == 0 || back_low == 0 || back_high == 0 ||
      left_low == 0 || left_high == 0)
    return false;
  for (uint32_t f = 0; f < 2; ++f) {
    rom.Be16(4, kSerpentHeadFrames + 2 * f, head);
    rom.Be16(4, kSerpentRoarFrames + 2 * f, mouth);
    rom.Be16(4, kSerpentMouthFrames + 2 * f, mouth);
  }
  for (uint32_t d = 0; d < 16; ++d) {
    rom.Be16(4, kSerpentMoves + 4 * d, Fixed88(1.25 * std::cos(d * kPi / 8)));
    rom.Be16(4, kSerpentMoves + 4 * d + 2, Fixed88(1.25 * std::sin(d * kPi / 8)));
  }
  rom.Be16(4, kSerpentHunt, hunt);
  // Heading right it turns back leftwards, heading left rightwards; low
  // in the view rising first, high sinking first.
  rom.Be16(4, kSerpentTurnsRight, left_low), rom.Be16(4, kSerpentTurnsRight + 2, left_high);
  rom.Be16(4, kSerpentTurnsLeft, back_low), rom.Be16(4, kSerpentTurnsLeft + 2, back_high);
  rom.Bytes(kF, kSerpentMissilePauses, {60, 50, 40, 30});
  rom.Be16(kF, kSerpentBodyScript, body);
  rom.Be16(kF, kSerpentTailScript, tail);
  rom.Bytes(kF, kSerpentFirstMove, {30, 8});
  rom.Bytes(kF, kSerpentEntry, {20, 7, 20, 9, 20, 7, 20, 9, 0, 0});
  rom.Bytes(kF, kSerpentWaits, {4, 6, 5, 7});
  rom.Bytes(kF, kSerpentWaitsStage5, {2, 3, 2, 4});
  // Sinking: down and ahead by heading; rising: up and ahead.
  rom.Bytes(kF, kSerpentSink, {24, 14, 24, 10});
  rom.Bytes(kF, kSerpentRise, {24, 2, 24, 6});
  return true;
}

// Type 8, the jumper (kind 4, 3 x 3): standing and walking, leaping
// (crouched, then in the air), its pose (the fire ball raised) and the
// pose's end (the throw); its walks by pose scripts ({facing, frames}),
// three quarters of a pixel a frame, its charge two pixels a frame; its
// leap rises 6 pixels a frame less 0x77 / 256 each, and a slower apex, so
// that its fall reaches 0x06AF as it comes back to its height; its leaps'
// x speeds by move (16 v + 4 pixels over the leap's 33 frames, v 1-8).
bool Jumper(Rom& rom, Room& room) {
  const uint32_t stand = WriteScript(rom, room, {S::kJumperStand}, kStill, true);
  const uint32_t walk = WriteScript(rom, room, {S::kJumperStand, S::kJumperStep}, 9, true);
  const uint32_t leap = WriteScript(rom, room, {S::kJumperCrouch, S::kJumperLeap}, 5, false);
  const uint32_t pose = WriteScript(rom, room, {S::kJumperPose}, kStill, true);
  const uint32_t pose_leap = WriteScript(rom, room, {S::kJumperCrouch, S::kJumperPose}, 5, false);
  const uint32_t pose_end = WriteScript(rom, room, {S::kJumperCrouch}, kStill, true);
  if (stand == 0 || walk == 0 || leap == 0 || pose == 0 || pose_leap == 0 || pose_end == 0) return false;
  for (uint32_t m = 0; m < 3; ++m) {
    rom.Be16(4, kJumperRest + 2 * m, m == 0 ? stand : walk);
    rom.Be16(4, kJumperLeap + 2 * m, leap);
    rom.Be16(4, kJumperPose + 2 * m, pose);
    rom.Be16(4, kJumperPoseLeap + 2 * m, pose_leap);
    rom.Be16(4, kJumperPoseEnd + 2 * m, pose_end);
  }
  rom.Bytes(4, kJumperWaits, {2, 3, 1, 2});
  for (uint32_t q = 0; q < 4; ++q) {
    const uint32_t list = room.Take(5, "a jumper's pose list");
    if (list == 0) return false;
    const uint8_t less = uint8_t(15 * q);
    rom.Bytes(kF, list, {uint8_t(120 - less), uint8_t(90 - less), uint8_t(0x80 | (105 - less))});
    rom.Be16(kF, list + 3, list);
    rom.Be16(4, kJumperPoseLists + 2 * q, list);
  }
  const std::initializer_list<std::pair<uint8_t, uint8_t>> walks[4] = {
      {{1, 48}, {0, 16}, {2, 48}, {0, 16}},
      {{2, 40}, {0, 24}, {1, 40}, {0, 24}},
      {{0, 20}, {1, 32}, {2, 32}, {0, 20}},
      {{1, 24}, {2, 24}, {0, 30}, {2, 24}}};
  for (uint32_t w = 0; w < 4; ++w) {
    const uint32_t at = room.Take(uint32_t(2 * walks[w].size() + 2), "a jumper's walk");
    if (at == 0) return false;
    uint32_t p = at;
    size_t n = 0;
    for (const auto& [facing, frames] : walks[w]) {
      rom.Bytes(kF, p, {uint8_t(++n == walks[w].size() ? 0x80 | facing : facing), frames});
      p += 2;
    }
    rom.Be16(kF, p, at);
    rom.Be16(kF, kJumperWalks + 2 * w, at);
  }
  const double walk_speed[3] = {0, 0.75, -0.75}, chase_speed[3] = {0, 2, -2};
  for (uint32_t f = 0; f < 3; ++f) {
    rom.Be16(kF, kJumperWalkMoves + 4 * f, Fixed88(walk_speed[f])), rom.Be16(kF, kJumperWalkMoves + 4 * f + 2, 0);
    rom.Be16(kF, kJumperChaseMoves + 4 * f, Fixed88(chase_speed[f])), rom.Be16(kF, kJumperChaseMoves + 4 * f + 2, 0);
  }
  rom.Bytes(kF, kJumperStepCounts, {150, 200, 120, 240, 180, 90, 210, 160});
  const uint16_t rows[2][2] = {{0x0077, 0x06AF}, {0x001A, 0x0100}};
  for (uint32_t row = 0; row < 2; ++row) {
    const uint32_t at = room.Take(4, "a jumper's gravity row");
    if (at == 0) return false;
    rom.Be16(kF, at, rows[row][0]), rom.Be16(kF, at + 2, rows[row][1]);
    rom.Be16(kF, kJumperGravity + 2 * row, at);
  }
  rom.Bytes(kF, kJumperLeapMoves, {2, 4, 2, 6, 1, 3, 1, 5});
  for (uint32_t m = 0; m < kJumperMoves; ++m) {
    const uint32_t v = m % 2 == 1 ? (m + 1) / 2 : m / 2;
    const double speed = v == 0 ? 0 : (16.0 * v + 4) / 33;
    rom.Be16(kF, kJumperLeapSpeeds + 2 * m, Fixed88(m % 2 == 1 ? speed : -speed));
  }
  return true;
}

}  // namespace

bool GuardianTables(Rom& rom, Room& room, Room& bank4, std::string& error) {
  if (!Flier(rom, room, bank4) || !LastGuardian(rom, room) || !Serpent(rom, room) || !Jumper(rom, room)) {
    error = !room.error().empty() ? room.error() : bank4.error();
    return false;
  }
  return true;
}

}  // namespace ilexbuild
