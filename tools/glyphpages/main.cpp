// glyphpages: makes the glyph pages FONT0.AIM and FONT1.AIM of the message
// texts from a font file, each glyph inside its box of the shell's table
// (`glyphpages --help`).
#include <cstdio>
#include <string>

#include "platform/command_line.h"
#include "tools/aimwrite/aimwrite.h"
#include "tools/glyphpages/glyphpages.h"

// Parses the command line, then does one of two jobs: with --measure it prints sizes to standard
// output and writes no file, otherwise it builds and writes the pages in turn. OUT_DIR is refused
// in the first case and required in the second. A failure is reported on standard error and ends
// the run with status 1, so page 0 may already be written when page 1 fails.
int main(int argc, char** argv) {
  std::string font = glyphpages::kDefaultFont, out_dir;
  bool measure = false;
  pf::cli::Parser cli("glyphpages",
                      "Makes the glyph pages FONT0.AIM and FONT1.AIM of the message texts from a font file, each "
                      "glyph inside its box of the shell's table.");
  cli.OptionalArg("OUT_DIR", out_dir, "where the pages go");
  cli.Value("--font", "FILE", font, "the font (default: " + std::string(glyphpages::kDefaultFont) + ")");
  cli.Flag("--measure", measure, "print the font's own sizes of page 0 instead, as rows of the shell's table");
  if (int status; !cli.Parse(argc, argv, status)) return status;
  std::string err;
  if (measure) {
    if (!out_dir.empty()) return cli.Refuse("--measure writes no pages: leave OUT_DIR out");
    GlyphSize sizes[256];
    if (!glyphpages::MeasurePage0(font, sizes, err)) {
      std::fprintf(stderr, "glyphpages: %s\n", err.c_str());
      return 1;
    }
    // A line break follows glyphs 7, 15 and so on, giving 32 rows of eight.
    for (int g = 0; g < 256; ++g) std::printf("{%d, %d},%s", sizes[g].width, sizes[g].height, g % 8 == 7 ? "\n" : " ");
    return 0;
  }
  if (out_dir.empty()) return cli.Refuse("OUT_DIR is missing");
  for (int page = 0; page < kGlyphPages; ++page) {
    std::vector<uint8_t> aim;
    const std::string path = out_dir + "/FONT" + std::to_string(page) + ".AIM";
    // A page that fails to build is not written; either step leaves its reason in err.
    if (!glyphpages::BuildPage(font, page, aim, err) || !aimwrite::WriteFile(path, aim, err)) {
      std::fprintf(stderr, "glyphpages: %s: %s\n", path.c_str(), err.c_str());
      return 1;
    }
  }
  return 0;
}
