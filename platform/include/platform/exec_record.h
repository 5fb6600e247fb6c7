// The exec record: what a module leaves behind when it starts another
// program (sceKernelLoadExec), for the menu-program stand-in `frontend`.
//
// One file, little-endian, every length bounded:
//
//   offset  size  content
//   0       8     magic "ACEXEC" 0x00 0x01
//   8       4     P: length of the target path, 1..1024
//   12      4     A: length of the argument block, 0..65536
//   16      4     V: length of the video-memory image, 0 or 2 MiB
//   20      4     reserved, 0
//   24      P     the target path as the module gave it (no NUL)
//   24+P    A     the argument block, byte for byte
//   24+P+A  V     the video-memory image (it carries the hand-over block)
//
// The file is exactly 24 + P + A + V bytes; anything else is refused.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/byte_order.h"

namespace pf::exec {

inline constexpr char kMagic[8] = {'A', 'C', 'E', 'X', 'E', 'C', 0, 1};
inline constexpr size_t kHeaderSize = 24;
inline constexpr uint32_t kMaxPath = 1024;
inline constexpr uint32_t kMaxArgs = 64 * 1024;
inline constexpr uint32_t kVramImageSize = 2u * 1024 * 1024;

struct Record {
  std::string path;
  std::vector<uint8_t> args;
  std::vector<uint8_t> vram;  // empty or kVramImageSize bytes
};

// False when the record breaks one of the bounds above.
inline bool Encode(const Record& r, std::vector<uint8_t>& out) {
  if (r.path.empty() || r.path.size() > kMaxPath || r.args.size() > kMaxArgs) return false;
  if (!r.vram.empty() && r.vram.size() != kVramImageSize) return false;
  out.clear();
  out.reserve(kHeaderSize + r.path.size() + r.args.size() + r.vram.size());
  out.insert(out.end(), kMagic, kMagic + 8);
  AppendLe32(out, uint32_t(r.path.size()));
  AppendLe32(out, uint32_t(r.args.size()));
  AppendLe32(out, uint32_t(r.vram.size()));
  AppendLe32(out, 0);
  out.insert(out.end(), r.path.begin(), r.path.end());
  out.insert(out.end(), r.args.begin(), r.args.end());
  out.insert(out.end(), r.vram.begin(), r.vram.end());
  return true;
}

// Checks every field against the bounds and the file's size before it
// copies anything. On failure `error` says what is wrong.
inline bool Decode(const uint8_t* data, size_t size, Record& out, std::string& error) {
  if (size < kHeaderSize) {
    error = "the exec record is truncated (" + std::to_string(size) + " bytes, its header alone is " +
            std::to_string(kHeaderSize) + ")";
    return false;
  }
  if (std::memcmp(data, kMagic, 8) != 0) {
    error = "not an exec record (wrong magic)";
    return false;
  }
  uint32_t p = Le32(data + 8);
  uint32_t a = Le32(data + 12);
  uint32_t v = Le32(data + 16);
  if (p == 0 || p > kMaxPath) {
    error = "the exec record's path length " + std::to_string(p) + " is out of range";
    return false;
  }
  if (a > kMaxArgs) {
    error = "the exec record's argument block length " + std::to_string(a) + " is out of range";
    return false;
  }
  if (v != 0 && v != kVramImageSize) {
    error = "the exec record's video-memory image length " + std::to_string(v) + " is wrong";
    return false;
  }
  if (Le32(data + 20) != 0) {
    error = "the exec record's reserved field is not 0";
    return false;
  }
  uint64_t want = uint64_t(kHeaderSize) + p + a + v;
  if (size != want) {
    error = std::string("the exec record is ") + (size < want ? "truncated" : "too long") + " (" +
            std::to_string(size) + " bytes, its header asks for " + std::to_string(want) + ")";
    return false;
  }
  const uint8_t* q = data + kHeaderSize;
  out.path.assign(reinterpret_cast<const char*>(q), p);
  if (out.path.find('\0') != std::string::npos) {
    error = "the exec record's path holds a NUL";
    return false;
  }
  q += p;
  out.args.assign(q, q + a);
  q += a;
  out.vram.assign(q, q + v);
  return true;
}

}  // namespace pf::exec
