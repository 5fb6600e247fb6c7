// The exec record a module's run leaves (--exec-out) and the hand-over block
// in its copy of video memory, for whole-run tests of any title.
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/byte_order.h"
#include "platform/exec_record.h"
#include "shell/system/checksum.h"

namespace testsupport {

// The exec record a run left at `path`; false when there is none or it is
// not one.
inline bool ExecRecord(const std::string& path, pf::exec::Record& rec) {
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  std::string err;
  return !bytes.empty() && pf::exec::Decode(bytes.data(), bytes.size(), rec, err);
}

// The hand-over block's length: the block ends at 0x1E0000, its checksum is
// the argument's, and its 8-byte header lies right before it; 0 when none.
inline uint32_t HandoverBytes(const pf::exec::Record& rec) {
  const uint16_t checksum = uint16_t(pf::Le16(&rec.args[7]));
  for (uint32_t n = 18364; n < 0x40000; n += 4) {
    const uint8_t* block = rec.vram.data() + 0x1E0000 - n;
    // Zero words at the block's start would match shorter lengths too: the
    // header is the first place with a number before it.
    if (VerifyInternetChecksum(block, n, checksum) == 1 && block[-4] == 0 && pf::Le32(block - 8) != 0) return n;
  }
  return 0;
}

// The hand-over header's title number; -1 without a block.
inline int32_t HeaderTitle(const pf::exec::Record& rec) {
  const uint32_t n = HandoverBytes(rec);
  return n == 0 ? -1 : int32_t(pf::Le32(rec.vram.data() + 0x1E0000 - n - 8));
}

}  // namespace testsupport
