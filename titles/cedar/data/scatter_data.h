// The stage end's tables: the scatter's pieces (their facings, start
// places, looks and paths), the 32 directions' speeds they fly by, and the
// pieces' frame table (ours: the beaten boss's parts).
#pragma once

#include <array>
#include <cstdint>

#include "titles/cedar/objects/frame_lists.h"

namespace cedar_scatter {

inline constexpr uint8_t kScatterType = 106, kControllerType = 107;
inline constexpr int kPieces = 6, kPathSteps = 8;

// obj_motion of piece i.
extern const uint8_t cedar_t106_facing[kPieces];
// The start place (x, y) of piece i.
extern const int16_t cedar_t106_start_pos[kPieces][2];
// Seven 16-bit offsets from the table's start to looks 0-6, then the
// looks' one-frame scripts.
extern const uint8_t cedar_t106_looks[];
inline constexpr int kLooks = 7, kLastLook = 6, kLastPiece = 5;
// Frames per path step and the step's direction (0-31) of piece i, 8 a row.
extern const uint8_t cedar_t106_step_time[kPieces * kPathSteps];
extern const uint8_t cedar_t106_step_dir[kPieces * kPathSteps];

// The speeds (x, y) of the 32 directions, radius 768: the first quarter
// given, each later quarter turned from the one before.
inline constexpr std::array<CedarDirVector, 8> kDir32First = {
    {{0, 768}, {149, 752}, {293, 708}, {426, 638}, {542, 542}, {638, 426}, {708, 293}, {752, 149}}};
inline constexpr auto cedar_dir32_speed = cedar_dir_table_by_quarters<32>(kDir32First);

// The pieces' frame table: patterns 0-3 (a hand, an arm, a turret, the
// core), ours.
extern const uint8_t* const cedar_frames_t106;

}  // namespace cedar_scatter
