// The graphics banks' tests' program data: the seven tables installed in
// the image at their offsets and relocated as the start-up does, each item
// a byte-LZ block of the builder's packer (or a -1 entry); and what video
// memory holds.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "portlayer/vram.h"

namespace cedartest {

using Bytes = std::vector<uint8_t>;
using Table = std::vector<std::optional<Bytes>>;  // nullopt: a -1 entry

// Installs table t of each (an empty table keeps no entries).
void InstallProgramData(const std::vector<Table>& tables);
// Bytes of `n` whose every byte tells `tag` and its place.
Bytes Tagged(uint32_t n, uint8_t tag);
// The bytes of a video-memory rectangle, row by row.
Bytes Vram(int16_t x, int16_t y, int16_t w, int16_t h);
void VramFill(int16_t x, int16_t y, int16_t w, int16_t h, uint8_t byte);

}  // namespace cedartest
