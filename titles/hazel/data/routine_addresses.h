// The program addresses of the routine table's 155 rows, which the module's
// table and the data builder share: the program data names a routine by its
// address, and the linking passes at every game start replace each address
// they find with the row's number within its part (A rows 0-86, B rows
// 87-135, C rows 136-154). The addresses the game's routines had keep them;
// the others are ours, in a range no data of the program uses.
#pragma once

#include <cstdint>

inline constexpr int32_t kHazelRoutineRows = 155;
inline constexpr int32_t kHazelPartFirst[3] = {0, 87, 136};
inline constexpr int32_t kHazelPartRows[3] = {87, 49, 19};

namespace hazel_rows {

constexpr uint16_t OursA(int32_t row) { return uint16_t(0x0C00 + 4 * row); }
constexpr uint16_t OursB(int32_t row) { return uint16_t(0x0E00 + 4 * (row - 87)); }

struct Known {
  int32_t row;
  uint16_t address;
};
inline constexpr Known kKnown[] = {
    // Group spawners and the large-enemy spawners.
    {62, 0x86B7}, {63, 0x86F9}, {64, 0x9DE8}, {65, 0x9DFC}, {66, 0xA15A}, {67, 0xA16E}, {68, 0xA182},
    {69, 0xA196}, {70, 0xA4B6}, {71, 0xA4C4}, {72, 0xA4EF}, {73, 0xA51A}, {74, 0xA9C1}, {75, 0xA9CF},
    {76, 0xAA0A}, {77, 0xAA45}, {78, 0xB2D9}, {79, 0xB2E7}, {80, 0xB312}, {81, 0xB324}, {82, 0xB5F7},
    {83, 0xB605}, {84, 0xB630}, {85, 0xB642},
    // Countdown, small-enemy and group-member steps; the player entry
    // countdowns.
    {92, 0x81C1}, {93, 0x81D0}, {94, 0x81D9}, {95, 0x81E8}, {96, 0x82E6}, {97, 0x82F3}, {98, 0x830F},
    {99, 0x8368}, {100, 0x873B}, {134, 0x2FA6}, {135, 0x2FBB},
    // The large enemies' movers and steps.
    {136, 0x9E24}, {149, 0xA227}, {150, 0xA22D}, {151, 0xA55D}, {152, 0xAA95}, {153, 0xB364}, {154, 0xB682},
};

constexpr uint16_t AddressOf(int32_t row) {
  for (const Known& k : kKnown) {
    if (k.row == row) return k.address;
  }
  if (row >= 137 && row <= 148) return uint16_t(0xA1BE + 9 * (row - 137));
  return row < 87 ? OursA(row) : OursB(row);
}

}  // namespace hazel_rows

// The part (0 A, 1 B, 2 C) a row belongs to.
constexpr int32_t HazelPartOf(int32_t row) { return row < 87 ? 0 : row < 136 ? 1 : 2; }
