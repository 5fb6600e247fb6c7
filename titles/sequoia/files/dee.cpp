/*
 * Turns the bytes of a DEE file into a checked image description, without touching video memory.
 * dee_open_image unpacks into the caller's buffer through dee_unpack, parses the TIM there and
 * compares it with its place. Each refusal is a code plus two numbers, which dee_refusal_text
 * turns into a message.
 */
#include "titles/sequoia/files/dee.h"

#include <cstdio>
#include <cstring>

#include "platform/byte_order.h"
#include "portlayer/port_math.h"

int32_t dee_unpack(uint8_t* destination, uint32_t capacity, const uint8_t* dee, uint32_t size, uint32_t* unpacked) {
  *unpacked = 0;
  if (size < sizeof(DeeHeader)) return kDeeNoHeader;
  const uint32_t n = pf::Le32(dee);
  const bool packed = pf::Le16(dee + offsetof(DeeHeader, packed)) != 0;
  // Checked before any output, so the loops below need only compare with n.
  if (n > capacity) return kDeeTooLarge;
  const uint8_t* in = dee + sizeof(DeeHeader);
  const uint32_t in_size = size - uint32_t(sizeof(DeeHeader));
  if (!packed) {
    if (in_size < n) return kDeePlainShort;
    std::memcpy(destination, in, n);
    *unpacked = n;
    return kDeeOk;
  }
  uint32_t at = 0, out = 0;
  while (out < n) {
    if (at >= in_size) return kDeeStreamEnds;
    const uint8_t flags = in[at++];
    for (int bit = 0; bit < 8 && out < n; ++bit) {
      if (flags >> bit & 1) {
        if (at >= in_size) return kDeeStreamEnds;
        destination[out++] = in[at++];
        continue;
      }
      // at never passes in_size, so this subtraction cannot wrap.
      if (in_size - at < 2) return kDeeStreamEnds;
      const uint32_t w = pf::Le16(in + at);
      at += 2;
      // For w 0x0023 the distance is 3 and the length 5: after A B C it appends A B C A B.
      const uint32_t distance = (w >> 4) + 1;
      if (distance > out) return kDeeBeforeStart;
      // A reference past the size counts only up to it: nothing after the
      // image's last byte is read.
      uint32_t length = (w & 15) + 2;
      if (length > n - out) length = n - out;
      // Must go byte by byte in ascending order, since a reference may read bytes this same loop
      // has just written.
      for (; length > 0; --length, ++out) destination[out] = destination[out - distance];
    }
  }
  *unpacked = n;
  return kDeeOk;
}

int32_t dee_open_image(const uint8_t* dee, uint32_t size, uint8_t* buffer, uint32_t capacity, const DeePlace& place,
                       int32_t clut_row, DeeImage* image, DeeDetail* detail) {
  *detail = DeeDetail{};
  uint32_t n = 0;
  const int32_t unpack = dee_unpack(buffer, capacity, dee, size, &n);
  if (unpack != kDeeOk) {
    // A file under four bytes has no size field to read, so its own size is reported.
    detail->have = size >= 4 ? pf::Le32(dee) : size;
    detail->need = unpack == kDeeTooLarge ? capacity : size;
    return unpack;
  }
  TimDescription d;
  detail->have = n;
  // The TIM starts four bytes into the unpacked data; testing n first keeps n - 4 from wrapping.
  if (n < 4 || tim_parse(buffer + 4, n - 4, &d) != 0) return kDeeNotTim;
  // The upload reads w x h 16-bit words of pixels whatever the TIM's shape.
  const uint64_t texels = uint64_t(d.image.w) * uint64_t(d.image.h) * 4u;
  const uint64_t place_texels = uint64_t(place.w > 0 ? place.w : 0) * uint64_t(place.h > 0 ? place.h : 0) * 4u;
  if (texels < place_texels) {
    detail->have = uint32_t(texels);
    detail->need = uint32_t(place_texels);
    return kDeeFewTexels;
  }
  // The pointers lead into buffer, so the image is valid only until that buffer is reused. It
  // stays local until the palette passes, leaving *image untouched on refusal.
  DeeImage result{d.pixels.get(), nullptr};
  if (clut_row != -1) {
    const uint32_t colours = uint32_t(d.clut.w) * uint32_t(d.clut.h);
    if (d.colours.get() == nullptr || colours < 256) {
      detail->have = d.colours.get() == nullptr ? 0 : colours;
      detail->need = 256;
      return kDeeFewColours;
    }
    // The semi-transparency bit goes, in the unpacked image itself.
    uint8_t* colour = buffer + (d.colours.get() - buffer);
    // Bit 15 sits in the second byte of each little-endian colour: 0xFFFF becomes 0x7FFF.
    for (int i = 0; i < 256; ++i) colour[2 * i + 1] &= 0x7F;
    result.colours = colour;
  }
  *image = result;
  return kDeeOk;
}

void dee_refusal_text(int32_t refusal, const DeeDetail& detail, char* out, size_t out_size) {
  // The meaning of the two numbers depends on the code: for a missing header, need is the file's
  // size and have is not printed.
  const unsigned have = detail.have, need = detail.need;
  switch (refusal) {
    case kDeeNoHeader:
      std::snprintf(out, out_size, "%u bytes, shorter than its 12-byte header", need);
      break;
    case kDeeTooLarge:
      std::snprintf(out, out_size, "unpacks to %u bytes, more than the %u of the unpack buffer", have, need);
      break;
    case kDeePlainShort:
      std::snprintf(out, out_size, "%u bytes, shorter than its header and the %u bytes it says it holds", need, have);
      break;
    case kDeeStreamEnds:
      std::snprintf(out, out_size, "its packed data ends before the %u bytes it unpacks to", have);
      break;
    case kDeeBeforeStart:
      std::snprintf(out, out_size, "its packed data refers to bytes before the start of the image");
      break;
    case kDeeNotTim:
      std::snprintf(out, out_size, "not a TIM image whose blocks fit its %u bytes", have);
      break;
    case kDeeFewTexels:
      std::snprintf(out, out_size, "its picture holds %u texels, fewer than the %u of its place", have, need);
      break;
    case kDeeFewColours:
      std::snprintf(out, out_size, "its colour table holds %u colours, fewer than the %u of a palette row", have, need);
      break;
    default:
      std::snprintf(out, out_size, "refused");
      break;
  }
}
