// The static buffers of the save side, carried by the system save data, the
// checkpoint save and the hand-over block.
#pragma once

#include <cstddef>
#include <cstdint>

// The title area: the title's persistent settings area (reset flag, volume
// factors, the title's settings block and own bytes), 14216 bytes.
inline constexpr size_t kTitleAreaBytes = 14216;
// The checkpoint image of all titles.
inline constexpr size_t kCheckpointImageBytes = 4096;
// The staging area between the shell's data and the save-data utility.
inline constexpr size_t kSaveBufferBytes = 30720;

uint8_t* TitleArea();
uint8_t* CheckpointImage();
uint8_t* SaveBuffer();

// Zeroes the checkpoint image: an empty directory (every record free, every
// offset, size, level, option word, the total and the checksum 0).
void ClearCheckpointImage();
