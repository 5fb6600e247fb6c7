#include "shell/system/checksum.h"

namespace {

// The folded sum of the little-endian 16-bit words (a last odd byte as
// 0-255). The sum is kept in 64 bits so that long blocks cannot overflow it
// before folding.
uint16_t FoldedSum(const void* data, size_t length) {
  const uint8_t* p = static_cast<const uint8_t*>(data);
  uint64_t sum = 0;
  size_t i = 0;
  for (; i + 1 < length; i += 2) sum += uint32_t(p[i]) | uint32_t(p[i + 1]) << 8;
  if (i < length) sum += p[i];
  while (sum >> 16) sum = (sum & 0xFFFF) + (sum >> 16);
  return uint16_t(sum);
}

}  // namespace

uint16_t InternetChecksum(const void* data, size_t length) {
  return uint16_t(~FoldedSum(data, length));
}

int VerifyInternetChecksum(const void* data, size_t length, uint16_t checksum) {
  return FoldedSum(data, length) == uint16_t(~checksum) ? 1 : 0;
}
