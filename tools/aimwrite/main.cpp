// aimtool: makes AIM images and BG placed images from PNG files
// (`aimtool --help`).
#include <cstdio>
#include <string>

#include "platform/command_line.h"
#include "platform/image_file.h"
#include "tools/aimwrite/aimwrite.h"

// Both commands fill the same variables, and the chosen one only decides which encoder runs at the
// end.
int main(int argc, char** argv) {
  std::string in, out;
  // -1 marks a width or height that was not given; 0 cannot, since the options accept it.
  int format = 3, x = 0, y = 0, w = -1, h = -1;
  pf::cli::Parser cli("aimtool", "Makes AIM images and BG placed images from PNG files.");
  const std::string formats =
      "the pixel format: 0 5650, 1 5551, 2 4444, 3 8888 (default), 4 4-bit, 5 8-bit, 6 16-bit and 7 32-bit "
      "colour indices (with a colour table)";
  pf::cli::Parser& aim = cli.Command("aim", "an AIM image of the whole picture");
  aim.Arg("IN.png", in, "the picture").Arg("OUT.AIM", out, "the image");
  aim.Number("--format", "N", format, formats, 0, 7);
  pf::cli::Parser& bg = cli.Command("bg", "a BG image: the picture placed on the screen at X, Y");
  bg.Arg("IN.png", in, "the picture").Arg("OUT.BG", out, "the placed image");
  // The limits of this and the next three options match the 16-bit fields of the placement header.
  bg.Number("--x", "X", x, "where the picture goes, from the left", -32768, 32767);
  bg.Number("--y", "Y", y, "where the picture goes, from the top", -32768, 32767);
  bg.Number("--width", "W", w, "the width it takes (default: the picture's)", 0, 65535);
  bg.Number("--height", "H", h, "the height it takes (default: the picture's)", 0, 65535);
  bg.Number("--format", "N", format, formats, 0, 7);
  if (int status; !cli.Parse(argc, argv, status)) return status;
  std::vector<uint32_t> rgba;
  int width = 0, height = 0;
  std::string err;
  aimwrite::Image image;
  std::vector<uint8_t> bytes;
  // The steps run left to right and stop at the first failure, whose reason is left in err, so the
  // output file is opened only after encoding has worked. A 64 x 32 picture with only --width 128
  // is placed as 128 x 32, while its pixels stay 64 x 32.
  if (!pf::ReadPng(in, rgba, width, height, err) || !aimwrite::FromRgba(rgba, width, height, format, image, err) ||
      !(cli.Chosen() == "bg" ? aimwrite::EncodeBg(x, y, w < 0 ? width : w, h < 0 ? height : h, image, bytes, err)
                             : aimwrite::Encode(image, bytes, err)) ||
      !aimwrite::WriteFile(out, bytes, err)) {
    std::fprintf(stderr, "aimtool: %s: %s\n", in.c_str(), err.c_str());
    return 1;
  }
  return 0;
}
