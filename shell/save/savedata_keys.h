// The keys the savedata utility protects the shell's two entries with.
//
// They are build settings (AC_SAVEDATA_KEY_A and AC_SAVEDATA_KEY_B, see
// shell/CMakeLists.txt), kept out of the code. A key must stay the same from
// build to build, or the entries already on a stick no longer load. Never
// print, log or store them anywhere but the utility's parameter block.
#pragma once

#include <cstdint>

// 16 bytes each.
const uint8_t* SystemDataKey();  // entry E000
const uint8_t* CheckpointKey();  // entry E001
