// The 16-bit one's-complement checksum of the hand-over block, the save data
// and the net-play frames.
#pragma once

#include <cstddef>
#include <cstdint>

uint16_t InternetChecksum(const void* data, size_t length);
// 1 when the data matches the checksum, else 0.
int VerifyInternetChecksum(const void* data, size_t length, uint16_t checksum);
