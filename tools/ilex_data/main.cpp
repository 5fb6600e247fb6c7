// ilex_data: writes ILEX's placeholder data (`ilex_data --help`): the data
// image ILEX_USA_DAT.GZ below DISC_DIR's ILEX/PSX_DATA, the border
// wallpapers below PACK_DIR (the pack's WALL/USA). With --coordinates the
// image's sheets and palettes are the coordinate-coded ones the
// whole-module tests check exact copies against.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/command_line.h"
#include "titles/ilex/data/image_layout.h"
#include "tools/aimwrite/aimwrite.h"
#include "tools/ilex_data/ilex_data.h"
#include "tools/tool_files/tool_files.h"

namespace {

// Returns 1 so that main can report a failure and end with that exit status in one statement.
int Fail(const std::string& what) {
  std::fprintf(stderr, "ilex_data: %s\n", what.c_str());
  return 1;
}

}  // namespace

// Data image first, wallpapers second: a failure on a wallpaper leaves the image, and any earlier
// wallpaper, already written.
int main(int argc, char** argv) {
  bool coordinates = false;
  std::string disc, pack;
  pf::cli::Parser cli("ilex_data", "Writes ILEX's placeholder game data: its data image below DISC_DIR, its border "
                                   "wallpapers below PACK_DIR.");
  cli.Arg("DISC_DIR", disc, "the disc's root: the image goes to PSP_GAME/USRDIR/ILEX/PSX_DATA");
  cli.Arg("PACK_DIR", pack, "the pack's tree: the wallpapers go to WALL/USA");
  cli.Flag("--coordinates", coordinates,
           "the tests' data: sheets and palettes whose every tile and colour tells where it came from (default: "
           "the game's look)");
  // When Parse returns false the run ends here with the status it set, before anything is built or
  // written.
  if (int status; !cli.Parse(argc, argv, status)) return status;
  // The look reaches only the image's pictures and palettes; the ROM tables and the wallpapers
  // come out the same either way.
  const ilexbuild::Look look = coordinates ? ilexbuild::Look::kCoordinates : ilexbuild::Look::kGame;
  std::vector<uint8_t> image;
  std::string error;
  if (!ilexbuild::DataImage(look, image, error)) return Fail(error);
  const std::vector<uint8_t> gz = toolfiles::Gzip(image);
  // The limit applies to the compressed size, not to the sectors DataImage fills; an empty result
  // counts as a failed compression.
  if (gz.empty() || gz.size() > ilexdata::kReadBufferBytes) return Fail("the data image does not pack into the read buffer");
  const std::string path = disc + "/PSP_GAME/USRDIR/ILEX/PSX_DATA/ILEX_USA_DAT.GZ";
  if (!toolfiles::WriteIfChanged(path, gz)) return Fail("cannot write " + path);
  for (int set : {1, 2}) {
    int w = 0, h = 0;
    const std::vector<uint32_t> rgba = ilexbuild::WallpaperTile(set, w, h);
    aimwrite::Image aim;
    std::vector<uint8_t> bytes;
    const std::string wall = pack + (set == 1 ? "/WALL/USA/ILEX.AIM" : "/WALL/USA/ILEX_2.AIM");
    // The chain stops at the first failing step, so only a fully encoded wallpaper is written.
    // WriteIfChanged is not handed the error string, hence the fallback text below.
    if (!aimwrite::FromRgba(rgba, w, h, 3, aim, error) || !aimwrite::Encode(aim, bytes, error) ||
        !toolfiles::WriteIfChanged(wall, bytes)) {
      return Fail(wall + ": " + (error.empty() ? "cannot write" : error));
    }
  }
  return 0;
}
