// glyphpages: makes the glyph pages FONT0.AIM and FONT1.AIM of the message
// texts from a font file, each glyph inside its box of the shell's table.
//
//   glyphpages OUT_DIR [--font FILE]
//   glyphpages --measure [--font FILE]   the font's own sizes of page 0
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/aimwrite/aimwrite.h"
#include "tools/glyphpages/glyphpages.h"

int main(int argc, char** argv) {
  std::string font = glyphpages::kDefaultFont, out_dir;
  bool measure = false;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--font") && i + 1 < argc) font = argv[++i];
    else if (!std::strcmp(argv[i], "--measure")) measure = true;
    else out_dir = argv[i];
  }
  std::string err;
  if (measure) {
    GlyphSize sizes[256];
    if (!glyphpages::MeasurePage0(font, sizes, err)) {
      std::fprintf(stderr, "glyphpages: %s\n", err.c_str());
      return 1;
    }
    for (int g = 0; g < 256; ++g) std::printf("{%d, %d},%s", sizes[g].width, sizes[g].height, g % 8 == 7 ? "\n" : " ");
    return 0;
  }
  if (out_dir.empty()) {
    std::fprintf(stderr, "usage: glyphpages OUT_DIR [--font FILE] | --measure [--font FILE]\n");
    return 1;
  }
  for (int page = 0; page < kGlyphPages; ++page) {
    std::vector<uint8_t> aim;
    const std::string path = out_dir + "/FONT" + std::to_string(page) + ".AIM";
    if (!glyphpages::BuildPage(font, page, aim, err) || !aimwrite::WriteFile(path, aim, err)) {
      std::fprintf(stderr, "glyphpages: %s: %s\n", path.c_str(), err.c_str());
      return 1;
    }
  }
  return 0;
}
