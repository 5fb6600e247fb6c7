// damson_data: the data tree of DAMSON's frame test module under OUT
// (OUT/PSP_GAME/USRDIR/KVX/PSX_DATA/...): the text layer's font pages, a
// still picture, the same picture cut short (a damaged file the module must
// report and leave out), and a sound-bank header.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/command_line.h"
#include "tools/damson_data/font.h"
#include "tools/damson_data/picture.h"
#include "tools/damson_data/vab.h"

namespace {

bool Write(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  if (!out) std::fprintf(stderr, "damson_data: %s cannot be written\n", path.c_str());
  return bool(out);
}

// Eight programs of one tone each, playing samples 1-8 from the left to the
// right.
std::vector<uint8_t> Bank() {
  damson_data::Vab v;
  v.samples = 8;
  for (uint16_t p = 0; p < 8; ++p) {
    damson_data::VabTone t;
    t.program = p;
    t.sample = uint16_t(p + 1);
    t.pan = uint8_t(33 + 9 * p);
    v.programs.push_back({{t}});
  }
  return damson_data::WriteVab(v);
}

}  // namespace

int main(int argc, char** argv) {
  std::string out;
  pf::cli::Parser cli("damson_data",
                      "Writes the data tree of DAMSON's frame test module: the text layer's font pages, a still "
                      "picture, the same picture cut short (a damaged file) and a sound-bank header.");
  cli.Arg("OUT", out, "the disc's root: the files go below its PSP_GAME/USRDIR/KVX/PSX_DATA");
  if (int status; !cli.Parse(argc, argv, status)) return status;
  const std::string root = out + "/PSP_GAME/USRDIR/KVX/PSX_DATA/";
  bool ok = true;
  for (int i = 0; i < 3; ++i) {
    ok &= Write(root + "TIMU6/UI_000" + std::to_string(i) + ".TIM", damson_data::FontPageTim(damson_data::kFontPages[i]));
  }
  std::vector<uint8_t> picture = damson_data::PictureTim();
  ok &= Write(root + "DAMSON/MAIN/LOADT.TIM", picture);
  picture.resize(picture.size() / 2);
  ok &= Write(root + "DAMSON/MAIN/LOADD.TIM", picture);
  ok &= Write(root + "SND/A_SEL.VB", Bank());
  return ok ? 0 : 1;
}
