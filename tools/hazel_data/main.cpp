// hazel_data: HAZEL's placeholder data. "disc DISC" writes PACKPSU.BIN and
// PACKPS2.BIN below DISC/PSP_GAME/USRDIR/HAZEL/PSX_DATA; "tables DIR"
// writes the tables the module compiles in (the scroll maps, the palettes,
// the patch blocks, the quads) into DIR.
#include <cstdio>
#include <string>

#include "platform/command_line.h"
#include "tools/hazel_data/hazel_data.h"
#include "tools/tool_files/tool_files.h"

namespace {

// Puts the failing path on stderr here, so a caller only has to turn the false into an exit
// status.
bool Write(const std::string& path, const hazel_data::Bytes& bytes) {
  if (toolfiles::WriteIfChanged(path, bytes)) return true;
  std::fprintf(stderr, "hazel_data: %s cannot be written\n", path.c_str());
  return false;
}

bool Write(const std::string& path, const std::string& text) {
  if (toolfiles::WriteIfChanged(path, text)) return true;
  std::fprintf(stderr, "hazel_data: %s cannot be written\n", path.c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  std::string out;
  pf::cli::Parser cli("hazel_data", "Writes HAZEL's placeholder data.");
  // Both commands bind their one argument to the same string; a run chooses one command, so out
  // holds the disc's root or the tables' folder, and the branch on the chosen name decides which.
  pf::cli::Parser& disc = cli.Command("disc", "the two pack files below DISC");
  disc.Arg("DISC", out, "the disc's root: the files go below its PSP_GAME/USRDIR/HAZEL/PSX_DATA");
  pf::cli::Parser& tables = cli.Command("tables", "the tables the module compiles in, as initialisers");
  tables.Arg("DIR", out, "the folder of hazel_maps.inc, hazel_palettes.inc, hazel_patch.inc and hazel_quads.inc");
  // A false from Parse ends the run before anything is written, with the status that Parse filled
  // in.
  if (int status; !cli.Parse(argc, argv, status)) return status;
  if (cli.Chosen() == "tables") {
    // The chain stops at the first failed write: later files are neither generated nor written,
    // while those before it stay on disk. The maps file holds both scroll maps, the background
    // first.
    const bool ok = Write(out + "/hazel_maps.inc", hazel_data::BackgroundMapSource() + hazel_data::FarMapSource()) &&
                    Write(out + "/hazel_palettes.inc", hazel_data::PaletteSource()) &&
                    Write(out + "/hazel_patch.inc", hazel_data::PatchSource()) &&
                    Write(out + "/hazel_quads.inc", hazel_data::QuadsSource());
    return ok ? 0 : 1;
  }
  // Whatever is not "tables" comes here. The second pack is built only once the first is written,
  // and either failure gives exit status 1.
  const std::string dir = out + "/PSP_GAME/USRDIR/HAZEL/PSX_DATA";
  return Write(dir + "/PACKPSU.BIN", hazel_data::PackPsu()) && Write(dir + "/PACKPS2.BIN", hazel_data::PackPs2()) ? 0
                                                                                                                  : 1;
}
