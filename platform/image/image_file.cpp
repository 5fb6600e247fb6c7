/*
 * Hashes frames and converts 32-bit pixels to and from PNG. Encoding goes through libpng's row
 * writer into a byte vector, and WritePng saves that vector only once the whole image has been
 * encoded. Reading uses libpng's simplified API instead, which reports failure by return value and
 * needs no setjmp.
 */
#include "platform/image_file.h"

#include <png.h>
#define XXH_STATIC_LINKING_ONLY
#include <xxhash.h>

#include <cstdio>
#include <cstring>

namespace pf {
namespace {

void Append(png_structp png, png_bytep data, png_size_t n) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + n);
}

void Flush(png_structp) {}

}  // namespace

// The hash state is built in the object's own bytes through casts, so it must fit there; 64 is the
// alignment XXH3_state_t asks for.
static_assert(sizeof(XXH3_state_t) <= sizeof(StreamHash{}) && alignof(XXH3_state_t) <= 64);

StreamHash::StreamHash() { XXH3_64bits_reset(reinterpret_cast<XXH3_state_t*>(state_)); }

void StreamHash::Add(const void* bytes, size_t count) {
  XXH3_64bits_update(reinterpret_cast<XXH3_state_t*>(state_), bytes, count);
}

uint64_t StreamHash::value() const { return XXH3_64bits_digest(reinterpret_cast<const XXH3_state_t*>(state_)); }

uint64_t FrameHash(int width, int height, const uint32_t* rgba) {
  StreamHash h;
  // Hashing the size first separates frames with equal pixels but another shape: 2x8 and 4x4 both
  // hold 16 pixels.
  const uint32_t size[2] = {uint32_t(width), uint32_t(height)};
  h.Add(size, sizeof size);
  h.Add(rgba, size_t(width) * size_t(height) * sizeof *rgba);
  return h.value();
}

bool EncodePng(const uint32_t* rgba, int width, int height, std::vector<uint8_t>& out, PngOptions options) {
  out.clear();
  if (width <= 0 || height <= 0) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // The row lives outside the setjmp frame, so a libpng error cannot skip
  // its destructor.
  std::vector<uint8_t> row(size_t(width) * 4);
  // A libpng error in any later call jumps back here with a nonzero result, so this branch also
  // drops partly written output.
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    out.clear();
    return false;
  }
  png_set_write_fn(png, &out, Append, Flush);
  png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8,
               options.alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (options.fast) png_set_compression_level(png, 1);
  png_write_info(png, info);
  const int channels = options.alpha ? 4 : 3;
  for (int y = 0; y < height; ++y) {
    const uint32_t* in = rgba + size_t(y) * size_t(width);
    for (int x = 0; x < width; ++x) {
      // The lowest byte goes first: 0x80332211 gives 11 22 33 80, or 11 22 33 without alpha, where
      // pixel 1 then starts at byte 3.
      for (int c = 0; c < channels; ++c) row[size_t(x) * size_t(channels) + size_t(c)] = uint8_t(in[x] >> (8 * c));
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

bool WritePng(const std::string& path, const uint32_t* rgba, int width, int height, PngOptions options) {
  std::vector<uint8_t> bytes;
  if (!EncodePng(rgba, width, height, bytes, options)) return false;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose comes first so the file is closed even after a short write; it can fail too, when
  // buffered bytes are flushed.
  return std::fclose(f) == 0 && written;
}

bool ReadPng(const std::string& path, std::vector<uint32_t>& rgba, int& width, int& height, std::string& error) {
  png_image img;
  std::memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&img, path.c_str())) {
    error = img.message;
    return false;
  }
  img.format = PNG_FORMAT_RGBA;
  rgba.assign(size_t(img.width) * img.height, 0);
  // Row stride 0 means tightly packed rows, matching the size assigned above.
  if (!png_image_finish_read(&img, nullptr, rgba.data(), 0, nullptr)) {
    error = img.message;
    png_image_free(&img);
    return false;
  }
  width = int(img.width);
  height = int(img.height);
  return true;
}

}  // namespace pf
