/*
 * Turns a loaded file into an OpeningFile that points into the caller's bytes and owns nothing, so
 * those bytes must outlive it. Reading comes first: it checks the header's offsets and counts,
 * then fills the view or leaves it empty. Upload and colour copying work from that view and do
 * nothing for an empty one.
 */
#include "titles/damson/demo/opening_files.h"

#include <algorithm>
#include <cstring>

#include "platform/byte_order.h"
#include "shell/system/debug_print.h"
#include "titles/damson/draw/sprite_banks.h"
#include "titles/damson/system/data_layout.h"
#include "titles/damson/system/demo_layout.h"

namespace l = damson_layout;

namespace {

// The offset is compared first, so bytes - offset cannot wrap, and the 64-bit product keeps a
// 32-bit count from overflowing. Three 2-byte entries at offset 96 of 100 bytes fail, since 6 > 4.
bool Inside(uint64_t offset, uint64_t count, uint64_t size, uint64_t bytes) {
  return offset <= bytes && count * size <= bytes - offset;
}

}  // namespace

bool opening_file_read(const uint8_t* file, int32_t bytes, const char* name, OpeningFile& out) {
  out = OpeningFile{};
  if (file == nullptr || bytes < 0) return false;
  const uint32_t n = uint32_t(bytes);
  const char* why = nullptr;
  if (n < uint32_t(l::kOpeningHeaderBytes) || std::memcmp(file, l::kOpeningFileTag, 4) != 0) {
    why = "header";
  } else if (!Inside(pf::Le32(file + l::kOpQuads), pf::Le32(file + l::kOpQuadCount), l::kQuadRecordBytes, n)) {
    why = "quads' table";
  } else if (!Inside(pf::Le32(file + l::kOpColours), pf::Le32(file + l::kOpColourCount), 2, n)) {
    why = "colours";
  } else if (pf::Le32(file + l::kOpPictures) > n) {
    why = "pictures";
  } else if (pf::Le32(file + l::kOpGrid) > n) {
    why = "grid bank";
  }
  if (why != nullptr) {
    FaultPrint("%s: its %s reaches outside the file; nothing of it is used\n", name, why);
    return false;
  }
  out.data = file;
  out.bytes = n;
  out.quads = pf::Le32(file + l::kOpQuads);
  out.quad_count = pf::Le32(file + l::kOpQuadCount);
  out.colours = file + pf::Le32(file + l::kOpColours);
  out.colour_count = pf::Le32(file + l::kOpColourCount);
  out.pictures = pf::Le32(file + l::kOpPictures);
  out.grid = pf::Le32(file + l::kOpGrid);
  return true;
}

void opening_file_upload(const OpeningFile& f, const char* name) {
  if (f.data != nullptr) pictures_upload(f.data, f.bytes, f.pictures, name);
}

int32_t opening_file_colours(const OpeningFile& f, uint16_t* to, int32_t max) {
  if (f.colours == nullptr) return 0;
  // A negative max becomes 0 before the unsigned comparison, where it would otherwise pass as a
  // huge limit.
  const int32_t n = int32_t(std::min<uint32_t>(f.colour_count, uint32_t(std::max(max, 0))));
  for (int32_t i = 0; i < n; ++i) to[i] = pf::Le16(f.colours + 2 * i);
  return n;
}
