/*
 * Reads two text files, builds a program image from them on the first call, and returns a
 * reference to that same image on later calls.
 */
#include "fuzz/alder_image.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/memory_map.h"
#include "titles/alder/board/image_layout.h"
#include "tools/alder_data/alder_data.h"

namespace fuzz {
namespace {

std::string ReadText(const std::string& path) {
  // A file that cannot be opened gives an empty string, not an error.
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

const std::vector<uint8_t>& AlderPlaceholderImage() {
  static const std::vector<uint8_t> image = [] {
    pf::HostHeapScope host;
    std::vector<uint8_t> im;
    std::string error;
    const std::string dir = ALDER_DATA_DIR;
    // A failed build or a wrong size ends the process, so callers only see kImageBytes bytes.
    if (!alder_data::BuildProgramImage(ReadText(dir + "/palettes.txt"), ReadText(dir + "/patterns.txt"), im, error) ||
        im.size() != alder::kImageBytes) {
      std::fprintf(stderr, "fuzz: no placeholder image of ALDER: %s\n", error.c_str());
      std::abort();
    }
    return im;
  }();
  return image;
}

}  // namespace fuzz
