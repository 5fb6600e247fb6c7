// cedar_data: writes CEDAR's placeholder game data (`cedar_data --help`).
// The numbered files (the chunk files of the streamed sets among them) go
// to DISC_DIR's PSX_DATA/PAL_USA folder of the title, the row file to its
// PSX_DATA, the border wallpapers below
// PACK_DIR (the pack's DATA/WALL/USA). With --coordinates the start-up
// image's tiles, the graphics banks' items, the streamed pages, the step
// files' layer cells and the palettes are the coordinate-coded ones the
// whole-module tests check exact copies against.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/command_line.h"
#include "titles/cedar/screens/card_menu.h"
#include "titles/cedar/machine/disc_layout.h"
#include "tools/aimwrite/aimwrite.h"
#include "tools/tool_files/tool_files.h"
#include "tools/cedar_data/cedar_data.h"

namespace {

std::string Numbered(const std::string& data, uint32_t number) {
  char name[32];
  std::snprintf(name, sizeof name, "PAL_USA/CZQ%04X.DAT", unsigned(number));
  return data + name;
}
std::string AtPosition(const std::string& data, int entry) { return Numbered(data, kCedarDiscPositionTable[entry]); }

}  // namespace

int main(int argc, char** argv) {
  bool coordinates = false;
  std::string disc, pack;
  pf::cli::Parser cli("cedar_data", "Writes CEDAR's placeholder game data: its numbered files and row file below "
                                    "DISC_DIR, its border wallpapers below PACK_DIR.");
  cli.Arg("DISC_DIR", disc, "the disc's root: the files go to its PSX_DATA folder of the title");
  cli.Arg("PACK_DIR", pack, "the pack's tree: the wallpapers go to WALL/USA");
  cli.Flag("--coordinates", coordinates,
           "the tests' data: the start-up image's tiles, the graphics banks' items, the streamed pages, the "
           "step files' layer cells and the palettes coordinate-coded (default: the game's look)");
  if (int status; !cli.Parse(argc, argv, status)) return status;
  const cedardata::Look look = coordinates ? cedardata::Look::kCoordinates : cedardata::Look::kGame;
  const std::string data = disc + "/PSP_GAME/USRDIR/cedar/PSX_DATA/";
  struct File {
    std::string path;
    std::vector<uint8_t> bytes;
  };
  std::vector<File> files = {
      {AtPosition(data, kPosProgramData), cedardata::ProgramDataFile(look)},
      {AtPosition(data, kPosSoundBank), cedardata::SoundBankDataFile()},
      {AtPosition(data, kPosFinalSound), cedardata::FinalSoundDataFile()},
      {AtPosition(data, kPosStartupImage), cedardata::StartupImageFile(look)},
      {AtPosition(data, kPosStandinData), cedardata::StandinDataFile(look)},
      {AtPosition(data, kPosScreenImageA), cedardata::ScreenImageFile(kPosScreenImageA)},
      {AtPosition(data, kPosScreenImageB), cedardata::ScreenImageFile(kPosScreenImageB)},
      {AtPosition(data, kPosScreenStrip), cedardata::ScreenStripFile()},
      {AtPosition(data, kPosScreenBank), cedardata::ScreenBankFile()},
      {AtPosition(data, kPosOpeningImage), cedardata::OpeningImageFile()},
      {AtPosition(data, kPosEndingImage), cedardata::EndingImageFile()},
      {AtPosition(data, kPosLapEndImage), cedardata::LapEndImageFile()},
      {data + "STEP26.BIN", cedardata::RowFile(look)},
      {data + kCedarMenuImageFile, cedardata::CardMenuImageFile()},
  };
  // The stage data sets the stage order loads: images, their variant
  // form where the set has one, sound data; the step files of 1-5.
  for (int set : {0, 1, 3, 5, 7, 9}) {
    const uint32_t* f = kCedarStageRecord[set];
    for (int k = 0; k < 4; ++k) {
      const int field = k < 2 ? 3 + k : 4 + k;
      if (f[field + 1] > f[field]) files.push_back({Numbered(data, f[field]), cedardata::StageImageFile(set, k)});
    }
    files.push_back({Numbered(data, f[0]), cedardata::StageSoundFile(set)});
  }
  // The title sequence's rows' images (their sound data is the sets' above
  // and set 10's, the screens' bank file).
  for (int row = 0; row < kCedarStageAssetRows; ++row) {
    for (int k = 0; k < 2; ++k) files.push_back({Numbered(data, cedar_asset_row_boundary(2 * row + k)), cedardata::RowImageFile(k)});
  }
  for (int set : {0, 1, 3, 5, 7}) files.push_back({data + kCedarStepFile[set].name, cedardata::StepFile(kCedarStepFile[set], look)});
  // STEP26.BIN, the start-up's row file, is set 9's step file (above).
  for (cedardata::NumberedFile& f : cedardata::ChunkFiles(look)) files.push_back({Numbered(data, f.number), std::move(f.bytes)});
  for (const auto& f : files) {
    if (!toolfiles::WriteIfChanged(f.path, f.bytes)) {
      std::fprintf(stderr, "cedar_data: cannot write %s\n", f.path.c_str());
      return 1;
    }
  }
  for (int set : {1, 2}) {
    int w = 0, h = 0;
    const std::vector<uint32_t> rgba = cedardata::WallpaperTile(set, w, h);
    aimwrite::Image aim;
    std::vector<uint8_t> bytes;
    std::string err;
    const std::string path = pack + (set == 1 ? "/WALL/USA/CEDAR.AIM" : "/WALL/USA/CEDAR_2.AIM");
    if (!aimwrite::FromRgba(rgba, w, h, 3, aim, err) || !aimwrite::Encode(aim, bytes, err) || !toolfiles::WriteIfChanged(path, bytes)) {
      std::fprintf(stderr, "cedar_data: %s: %s\n", path.c_str(), err.empty() ? "cannot write" : err.c_str());
      return 1;
    }
  }
  return 0;
}
