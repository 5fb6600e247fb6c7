// damson_data: DAMSON's KVX data tree under DISC
// (DISC/PSP_GAME/USRDIR/KVX/PSX_DATA/...): every name of the data-file
// table, with content where the program reads it (kvx_tree.h), and the
// marker of the DAMSON version's module (KVX/KVXDAMSON.PRX). With
// --frame-test, the tests' data of the frame test module over it: its
// picture cut short (a damaged file the module must report and leave out).
// With --aspen, the marker of the aspen module (KVX/KVXASPEN.PRX) alone; with
// --deluxe, the tests' disc's marker of the module outside the system that
// aspen leaves through (KVX/DELUXE.PRX) alone.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/command_line.h"
#include "tools/damson_data/kvx_tree.h"
#include "tools/damson_data/picture.h"
#include "tools/tool_files/tool_files.h"

int main(int argc, char** argv) {
  std::string disc;
  bool frame_test = false, aspen = false, deluxe = false;
  pf::cli::Parser cli("damson_data",
                      "Writes DAMSON's KVX data tree under DISC: every name of the data-file table, with content "
                      "where the program reads it, and the marker of the DAMSON version's module.");
  cli.Arg("DISC", disc, "the disc's root: the files go below its PSP_GAME/USRDIR/KVX");
  cli.Flag("--frame-test", frame_test,
           "only the tests' data of the frame test module, over a tree written before: its picture cut short (a "
           "damaged file the module must report and leave out)");
  cli.Flag("--aspen", aspen, "only the marker of the aspen module, KVX/KVXASPEN.PRX");
  cli.Flag("--deluxe", deluxe,
           "only the tests' marker of DELUXE.PRX, the module outside the system that aspen leaves through");
  if (int status; !cli.Parse(argc, argv, status)) return status;
  const std::string kvx = disc + "/PSP_GAME/USRDIR/KVX/";
  const auto marker = [&](const char* name, const std::string& text) {
    if (toolfiles::WriteIfChanged(kvx + name, text)) return true;
    std::fprintf(stderr, "damson_data: %s%s cannot be written\n", kvx.c_str(), name);
    return false;
  };
  if (aspen) return marker("KVXASPEN.PRX", "the aspen module (the aspen module plays its part)\n") ? 0 : 1;
  if (deluxe) return marker("DELUXE.PRX", "a module of the title family outside the system (tests only)\n") ? 0 : 1;
  const std::string root = kvx + "PSX_DATA/";
  std::vector<damson_data::TreeFile> files;
  if (frame_test) {
    std::vector<uint8_t> picture = damson_data::PictureTim();
    picture.resize(picture.size() / 2);
    files.push_back({"DAMSON/MAIN/LOADD.TIM", picture});
  } else {
    files = damson_data::KvxTree();
    if (!marker("KVXDAMSON.PRX", "the DAMSON version's module (the damson module plays its part)\n")) return 1;
  }
  for (const damson_data::TreeFile& f : files) {
    if (!toolfiles::WriteIfChanged(root + f.path, f.bytes)) {
      std::fprintf(stderr, "damson_data: %s%s cannot be written\n", root.c_str(), f.path.c_str());
      return 1;
    }
  }
  return 0;
}
