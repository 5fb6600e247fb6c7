// The pack file "DATA.DPC": a directory tree of named files. Its directory
// image (everything up to the end of the last listing) is read whole; this
// view walks it with every count, offset and name checked against the image.
//
// All numbers are unsigned 32-bit little-endian; names are NUL-terminated in
// 256-byte fields.
//
//   root record (272 bytes at 0): name[256], 4 unused, files, subdirectories,
//                                 size of the directory image
//   root listing body at 272:     directory records, then file records
//   listing of a subdirectory:    files, subdirectories, directory records,
//                                 file records
//   directory record (264):       name[256], 4 unused, listing offset
//   file record (268):            name[256], 4 unused, size, data offset
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/byte_order.h"

namespace packfmt {

inline constexpr uint32_t kNameBytes = 256;
inline constexpr uint32_t kRootRecordBytes = 272;
inline constexpr uint32_t kDirRecordBytes = 264;
inline constexpr uint32_t kFileRecordBytes = 268;
inline constexpr uint32_t kListingHeadBytes = 8;
inline constexpr uint32_t kRootFiles = 260;
inline constexpr uint32_t kRootDirs = 264;
inline constexpr uint32_t kRootImageSize = 268;
inline constexpr uint32_t kRecordListing = 260;  // directory record
inline constexpr uint32_t kRecordSize = 260;     // file record
inline constexpr uint32_t kRecordOffset = 264;   // file record

// Its numbers are little-endian.
using pf::Le32;
using pf::PutLe32;

// Length of a name field: up to its NUL, at most 256.
inline size_t NameLength(const uint8_t* name) {
  const void* nul = std::memchr(name, 0, kNameBytes);
  return nul ? size_t(static_cast<const uint8_t*>(nul) - name) : kNameBytes;
}

// Whether the name field holds exactly the `len` characters at s.
inline bool NameEquals(const uint8_t* name, const char* s, size_t len) {
  return NameLength(name) == len && std::memcmp(name, s, len) == 0;
}

// A listing: its counts and where its records begin.
struct Listing {
  uint32_t files = 0;
  uint32_t dirs = 0;
  uint32_t records = 0;  // offset of the first directory record
};

class DirectoryView {
 public:
  DirectoryView(const uint8_t* image, uint32_t size) : image_(image), size_(size) {}

  // The root's name and listing; false when the image is too small for them.
  bool Root(Listing& out) const {
    if (image_ == nullptr || size_ < kRootRecordBytes) return false;
    return Fits(Le32(image_ + kRootFiles), Le32(image_ + kRootDirs), kRootRecordBytes, out);
  }
  const uint8_t* RootName() const { return image_; }

  // The listing at `offset`; false when it or its records leave the image.
  bool ListingAt(uint32_t offset, Listing& out) const {
    if (uint64_t(offset) + kListingHeadBytes > size_) return false;
    return Fits(Le32(image_ + offset), Le32(image_ + offset + 4), offset + kListingHeadBytes, out);
  }

  const uint8_t* DirRecord(const Listing& l, uint32_t i) const {
    return image_ + l.records + size_t(i) * kDirRecordBytes;
  }
  const uint8_t* FileRecord(const Listing& l, uint32_t i) const {
    return image_ + l.records + size_t(l.dirs) * kDirRecordBytes + size_t(i) * kFileRecordBytes;
  }

 private:
  bool Fits(uint32_t files, uint32_t dirs, uint32_t records, Listing& out) const {
    uint64_t end = uint64_t(records) + uint64_t(dirs) * kDirRecordBytes + uint64_t(files) * kFileRecordBytes;
    if (end > size_) return false;
    out.files = files;
    out.dirs = dirs;
    out.records = records;
    return true;
  }

  const uint8_t* image_;
  uint32_t size_;
};

}  // namespace packfmt
