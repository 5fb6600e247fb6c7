// sequoia_data: SEQUOIA's placeholder data. "disc DISC" writes the start
// images' DEE files below DISC/PSP_GAME/USRDIR/SEQUOIA/PSX_DATA (with
// --coordinates their coordinate-coded forms; with --module ginkgo GINKGO's
// files below its GINKGO/PSX_DATA); "palettes OUT" writes the
// built-in palettes as the initialiser the module compiles in; "maps DIR"
// writes the two scroll maps' initialisers (sequoia_map_a.inc,
// sequoia_map_b.inc) and layer B's shadow map (sequoia_shadows.inc) into
// DIR.
#include <cstdio>
#include <string>

#include "platform/command_line.h"
#include "tools/sequoia_data/sequoia_data.h"
#include "tools/tool_files/tool_files.h"

int main(int argc, char** argv) {
  std::string disc, out;
  bool coordinates = false;
  std::string module = "sequoia";
  pf::cli::Parser cli("sequoia_data", "Writes SEQUOIA's placeholder data.");
  pf::cli::Parser& images = cli.Command("disc", "the start images' DEE files below DISC");
  images.Arg("DISC", disc, "the disc's root: the files go below its PSP_GAME/USRDIR/SEQUOIA/PSX_DATA");
  images.Flag("--coordinates", coordinates,
              "the tests' forms: every 16-bit word tells its image and place, every colour its image and entry");
  images.Value("--module", "NAME", module, "the module whose files are written: sequoia (the default) or ginkgo");
  pf::cli::Parser& palettes = cli.Command("palettes", "the built-in palettes, as the module's initialiser");
  palettes.Arg("OUT", out, "the file to write");
  pf::cli::Parser& maps = cli.Command("maps", "the two scroll maps, as the module's initialisers");
  maps.Arg("DIR", out, "the folder of sequoia_map_a.inc, sequoia_map_b.inc and sequoia_shadows.inc");
  if (int status; !cli.Parse(argc, argv, status)) return status;
  if (cli.Chosen() == "palettes") {
    if (!toolfiles::WriteIfChanged(out, sequoia_data::PalettesSource())) {
      std::fprintf(stderr, "sequoia_data: %s cannot be written\n", out.c_str());
      return 1;
    }
    return 0;
  }
  if (cli.Chosen() == "maps") {
    for (const bool a : {true, false}) {
      const std::string path = out + (a ? "/sequoia_map_a.inc" : "/sequoia_map_b.inc");
      if (!toolfiles::WriteIfChanged(path, sequoia_data::ScrollMapSource(a))) {
        std::fprintf(stderr, "sequoia_data: %s cannot be written\n", path.c_str());
        return 1;
      }
    }
    if (!toolfiles::WriteIfChanged(out + "/sequoia_shadows.inc", sequoia_data::ShadowMapSource())) {
      std::fprintf(stderr, "sequoia_data: %s/sequoia_shadows.inc cannot be written\n", out.c_str());
      return 1;
    }
    return 0;
  }
  if (module != "sequoia" && module != "ginkgo") {
    std::fprintf(stderr, "sequoia_data: there is no module '%s' (sequoia or ginkgo)\n", module.c_str());
    return 2;
  }
  const auto which = module == "ginkgo" ? sequoia_data::Module::kGinkgo : sequoia_data::Module::kSequoia;
  for (const sequoia_data::DataFile& f : sequoia_data::StartImages(coordinates, which)) {
    if (!toolfiles::WriteIfChanged(disc + "/" + f.path, f.bytes)) {
      std::fprintf(stderr, "sequoia_data: %s/%s cannot be written\n", disc.c_str(), f.path.c_str());
      return 1;
    }
  }
  return 0;
}
