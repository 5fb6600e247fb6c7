#include "tools/saveicon/saveicon.h"

#include <png.h>

#include <cstdio>

namespace saveicon {
namespace {

void Append(png_structp png, png_bytep data, png_size_t n) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + n);
}

void Flush(png_structp) {}

}  // namespace

std::vector<uint8_t> Pixels() {
  std::vector<uint8_t> p(size_t(kWidth) * kHeight * 3);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      uint8_t* q = &p[(size_t(y) * kWidth + x) * 3];
      bool frame = x < 4 || y < 4 || x >= kWidth - 4 || y >= kHeight - 4;
      bool stripe = ((x + y) / 8) % 2 == 0;
      if (frame) {
        q[0] = 0xE8, q[1] = 0xC8, q[2] = 0x60;
      } else {
        q[0] = uint8_t(0x18 + y);
        q[1] = uint8_t(0x30 + (stripe ? 0x20 : 0));
        q[2] = uint8_t(0x60 + x / 2);
      }
    }
  }
  return p;
}

bool Encode(std::vector<uint8_t>& out, std::string& error) {
  out.clear();
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_write_struct(&png, &info);
    error = "libpng: out of memory";
    return false;
  }
  std::vector<uint8_t> pixels = Pixels();
  std::vector<png_bytep> rows(kHeight);
  for (int y = 0; y < kHeight; ++y) rows[size_t(y)] = &pixels[size_t(y) * kWidth * 3];
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    error = "libpng: cannot encode the icon";
    return false;
  }
  png_set_write_fn(png, &out, Append, Flush);
  png_set_IHDR(png, info, kWidth, kHeight, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_set_rows(png, info, rows.data());
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

std::string CppSource(const std::vector<uint8_t>& png) {
  std::string s =
      "// Made by tools/saveicon: the save icon, a 144 x 80 PNG.\n"
      "#include <cstdint>\n\n"
      "extern const uint8_t kSaveIconPng[];\n"
      "extern const uint32_t kSaveIconPngSize;\n\n"
      "alignas(16) const uint8_t kSaveIconPng[] = {";
  char b[8];
  for (size_t i = 0; i < png.size(); ++i) {
    if (i % 16 == 0) s += "\n   ";
    std::snprintf(b, sizeof b, " %u,", unsigned(png[i]));
    s += b;
  }
  s += "\n};\nconst uint32_t kSaveIconPngSize = sizeof kSaveIconPng;\n";
  return s;
}

}  // namespace saveicon
