// aimtool: makes AIM images and BG placed images from PNG files.
//
//   aimtool aim IN.png OUT.AIM [--format N]
//   aimtool bg IN.png OUT.BG --x X --y Y [--width W --height H] [--format N]
//
// Formats: 0 5650, 1 5551, 2 4444, 3 8888 (default), 4 4-bit, 5 8-bit,
// 6 16-bit and 7 32-bit colour indices (with a colour table).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/image_file.h"
#include "tools/aimwrite/aimwrite.h"

int main(int argc, char** argv) {
  if (argc < 4 || (std::strcmp(argv[1], "aim") != 0 && std::strcmp(argv[1], "bg") != 0)) {
    std::fprintf(stderr, "usage: aimtool aim|bg IN.png OUT [--format N] [--x X --y Y --width W --height H]\n");
    return 1;
  }
  const bool bg = std::strcmp(argv[1], "bg") == 0;
  int format = 3, x = 0, y = 0, w = -1, h = -1;
  for (int i = 4; i + 1 < argc; i += 2) {
    const int v = std::atoi(argv[i + 1]);
    if (!std::strcmp(argv[i], "--format")) format = v;
    else if (!std::strcmp(argv[i], "--x")) x = v;
    else if (!std::strcmp(argv[i], "--y")) y = v;
    else if (!std::strcmp(argv[i], "--width")) w = v;
    else if (!std::strcmp(argv[i], "--height")) h = v;
    else {
      std::fprintf(stderr, "aimtool: unknown option %s\n", argv[i]);
      return 1;
    }
  }
  std::vector<uint32_t> rgba;
  int width = 0, height = 0;
  std::string err;
  aimwrite::Image image;
  std::vector<uint8_t> out;
  if (!pf::ReadPng(argv[2], rgba, width, height, err) ||
      !aimwrite::FromRgba(rgba, width, height, format, image, err) ||
      !(bg ? aimwrite::EncodeBg(x, y, w < 0 ? width : w, h < 0 ? height : h, image, out, err)
           : aimwrite::Encode(image, out, err)) ||
      !aimwrite::WriteFile(argv[3], out, err)) {
    std::fprintf(stderr, "aimtool: %s: %s\n", argv[2], err.c_str());
    return 1;
  }
  return 0;
}
