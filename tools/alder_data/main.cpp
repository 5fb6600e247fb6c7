// alder_data: writes ALDER's placeholder game data (`alder_data --help`).
// The demo disc gets the game's look (game_look.h); with --coordinates the
// tiles, stage maps and palette sets are the coordinate-coded ones the
// whole-module tests check exact copies against.
// SOURCE_DIR holds palettes.txt (the tests' disc's entry palettes; the
// demo disc's come with its look) and patterns.txt (titles/alder/data). The
// graphics files and the program image go to DISC_DIR's PSX_DATA folder of
// the title, the border wallpapers below PACK_DIR (the pack's DATA/WALL/USA).
#include <cstdio>
#include <string>
#include <vector>

#include "platform/command_line.h"
#include "tools/aimwrite/aimwrite.h"
#include "tools/alder_data/alder_data.h"
#include "tools/alder_data/game_look.h"
#include "tools/tool_files/tool_files.h"

namespace {

int Fail(const std::string& what) {
  std::fprintf(stderr, "alder_data: %s\n", what.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  bool coordinates = false;
  std::string src, disc, pack;
  pf::cli::Parser cli("alder_data",
                      "Writes ALDER's placeholder game data: its graphics files and program image below DISC_DIR, "
                      "its border wallpapers below PACK_DIR.");
  cli.Arg("SOURCE_DIR", src, "palettes.txt (the tests' disc's entry palettes) and patterns.txt (titles/alder/data)");
  cli.Arg("DISC_DIR", disc, "the disc's root: the files go to its PSX_DATA folder of the title");
  cli.Arg("PACK_DIR", pack, "the pack's tree: the wallpapers go to WALL/USA");
  cli.Flag("--coordinates", coordinates,
           "the tests' data: coordinate-coded tiles, stage maps and palette sets, every tile and colour telling "
           "where it came from (default: the game's look)");
  if (int status; !cli.Parse(argc, argv, status)) return status;
  const alder_data::Look look = coordinates ? alder_data::Look::kCoordinates : alder_data::Look::kGame;
  const alder_data::ScreenArt& art = coordinates ? alder_data::CoordinateArt() : alder_data::GameArt();
  const std::string data = disc + "/PSP_GAME/USRDIR/ALDER/PSX_DATA/";
  std::string palettes, patterns, err;
  if (!toolfiles::ReadFile(src + "/palettes.txt", palettes)) return Fail("cannot read " + src + "/palettes.txt");
  if (!toolfiles::ReadFile(src + "/patterns.txt", patterns)) return Fail("cannot read " + src + "/patterns.txt");
  std::vector<uint8_t> image;
  patterns += alder_data::EnemyPatternsText();
  patterns += alder_data::TurretPatternsText();
  patterns += alder_data::ShipPatternsText();
  patterns += alder_data::LargeEnemyPatternsText();
  patterns += alder_data::EffectPatternsText();
  if (!coordinates) palettes = alder_data::GamePalettesText();
  if (!alder_data::BuildProgramImage(palettes, patterns, image, err, art)) return Fail(err);
  if (!toolfiles::WriteIfChanged(data + "SCR_DATA.ROM", alder_data::RomFile(image))) return Fail("cannot write SCR_DATA.ROM");
  for (const char* name : {"AZQ0", "AZQ1", "AZQ2"}) {
    if (!toolfiles::WriteIfChanged(data + name + ".BIN", alder_data::GraphicsFile(name, look)))
      return Fail(std::string("cannot write ") + name);
  }
  for (int set : {1, 2}) {
    int w = 0, h = 0;
    std::vector<uint32_t> rgba = alder_data::WallpaperTile(set, w, h);
    aimwrite::Image aim;
    std::vector<uint8_t> bytes;
    const std::string path = pack + (set == 1 ? "/WALL/USA/ALDER.AIM" : "/WALL/USA/ALDER_2.AIM");
    if (!aimwrite::FromRgba(rgba, w, h, 3, aim, err) || !aimwrite::Encode(aim, bytes, err) || !toolfiles::WriteIfChanged(path, bytes)) {
      return Fail(path + ": " + (err.empty() ? "cannot write" : err));
    }
  }
  return 0;
}
