/*
 * Walks a chain of images by byte offset and uploads each one after its blocks have passed their
 * checks. tim_read_block proves the header and length first, and the colour and pixel checks build
 * on that, since they subtract the header size from the length. The result counts the uploaded
 * images and names the one that stopped the walk, if a fault did.
 */
#include "portlayer/tim_chain.h"

#include "platform/byte_order.h"
#include "portlayer/port_build.h"
#include "portlayer/vram.h"

namespace {

constexpr int32_t kVramWidth = 1024;
constexpr int32_t kVramHeight = 512;
constexpr uint32_t kTimId = 0x10;
constexpr uint32_t kTimHasClut = 0x08;
constexpr uint32_t kTimMode8 = 1;
constexpr uint32_t kBlockHeader = 12;  // length word and rectangle

int16_t S16(const uint8_t* p) { return int16_t(pf::Le16(p)); }

const char* ImageFault(const TimBlock& b) {
  const VramRect& r = b.rect;
  // The product is taken in 64 bits so that it cannot wrap. A 64 x 256 image needs 32768 bytes,
  // hence a block length of at least 32780.
  if (uint64_t(r.w) * uint32_t(r.h) * 2 > b.length - kBlockHeader) return "the pixels run past their block";
  if (r.x < PortBuildInUse().grid_x || r.x + r.w > kVramWidth || r.y < 0 || r.y + r.h > kVramHeight) {
    return "the image rectangle lies outside the texture grid";
  }
  return nullptr;
}

}  // namespace

const char* tim_read_block(const uint8_t* data, uint32_t length, uint64_t offset, TimBlock& b) {
  if (offset + kBlockHeader > length) return "a block header lies past the data";
  const uint8_t* p = data + offset;
  b.length = pf::Le32(p);
  b.rect = {S16(p + 4), S16(p + 6), S16(p + 8), S16(p + 10)};
  b.data = p + kBlockHeader;
  if (b.length < kBlockHeader || offset + b.length > length) return "a block's length runs past the data";
  if (b.rect.w < 0 || b.rect.h < 0) return "a rectangle has a negative size";
  // The uploads read 16-bit words.
  if (reinterpret_cast<uintptr_t>(b.data) & 1) return "a block's data is not on a 16-bit boundary";
  return nullptr;
}

const char* tim_clut_fault(const TimBlock& c, uint32_t colours) {
  const VramRect& r = c.rect;
  if (r.h == 0) return nullptr;
  // Rows lie rect.w colours apart, but the last needs just `colours` entries: two rows of width 16
  // with 16 colours need 32.
  if (uint64_t(r.h - 1) * uint32_t(r.w) + colours > (c.length - kBlockHeader) / 2) {
    return "the colour rows run past their block";
  }
  if (r.x < 0 || r.x >= kVramWidth || r.y < 0 || r.y + r.h > kVramHeight) return "a colour row lies outside video memory";
  const PortBuild& b = PortBuildInUse();
  const int32_t first = (r.y - b.clut_y) * b.cluts_per_row + r.x / 16;
  // This is one past the last id used, which is why it may equal clut_ids.
  const int32_t last = (r.y + r.h - 1 - b.clut_y) * b.cluts_per_row + r.x / 16 + int32_t(colours / 16);
  if (first < 0 || last > b.clut_ids) return "a colour row lies outside the colour-table cache";
  return nullptr;
}

TimChainResult tim_chain_load(const uint8_t* data, int32_t count, uint32_t length, const TimWalkRule& rule) {
  TimChainResult result;
  uint64_t offset = 0;
  for (int32_t image = 0; image < count; ++image) {
    if (offset + 8 > length) {
      result.image = image;
      result.why = "the chain ends before its last image";
      break;
    }
    const uint8_t* element = data + offset;
    // A different id is the normal end of a chain and leaves no fault in the result.
    if (rule.id_word ? pf::Le32(element) != kTimId : element[0] != kTimId) break;
    const uint32_t flags = pf::Le32(element + 4);
    const uint32_t colours = (flags & 7) == kTimMode8 ? 256 : 16;
    const char* why = nullptr;
    TimBlock clut{}, pixels{};
    uint64_t at = offset + 8;
    const bool has_clut = (flags & kTimHasClut) != 0;
    if (has_clut && (why = tim_read_block(data, length, at, clut)) == nullptr) {
      why = tim_clut_fault(clut, colours);
      at += clut.length;
    }
    if (why == nullptr && (why = tim_read_block(data, length, at, pixels)) == nullptr) why = ImageFault(pixels);
    // Both blocks have been checked by now, so a bad pixel block also keeps the image's colours
    // from being loaded.
    if (why != nullptr) {
      result.image = image;
      result.why = why;
      break;
    }
    if (has_clut) {
      const auto* rows = reinterpret_cast<const uint16_t*>(clut.data);
      for (int16_t i = 0; i < clut.rect.h; ++i) {
        const uint16_t* row = rows + size_t(i) * uint16_t(clut.rect.w);
        if (colours == 256) gpu_load_clut256(row, clut.rect.x, clut.rect.y + i);
        else gpu_load_clut16(row, clut.rect.x, clut.rect.y + i);
      }
    }
    vram_load_image(&pixels.rect, reinterpret_cast<const uint16_t*>(pixels.data));
    ++result.loaded;
    // For a length of 14 the first rule gives at + 12 and the second at + 16. The length is at
    // least 12 here, so subtracting 9 cannot wrap.
    offset = rule.next_after_length ? at + (pixels.length & ~3u) : at + kBlockHeader + uint64_t(pixels.length - 9) / 4 * 4;
  }
  return result;
}
