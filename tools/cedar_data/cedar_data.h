// CEDAR's placeholder game data: the numbered files of the packed area
// (the program data image with the graphics banks' items, the sound-bank
// data, the start-up image, the stand-in program's data and the chunk
// files of the five streamed graphics sets), the row file the start-up
// reads, and the border wallpapers. The demo disc gets the game's look (a
// sky, hills, a path, a hero and creatures, floaters, gems and stones, the
// seasons and times of day the stage streams in, and fonts that read);
// the tests' disc gets tiles, sprites and pages whose every cell shows
// where it came from, and palettes whose every colour tells its group,
// palette and index.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "titles/cedar/data/stage_load_data.h"

#include "tools/pixelart/pixelart.h"

namespace cedardata {

enum class Look { kGame, kCoordinates };

// Texture pages 12-15 as one 1024 x 240 picture of 4-bit indices (page p
// from x = 256 x (p - 12)); page 14 is left to the graphics banks.
pixelart::Picture StandinPages(Look look);
// The looks of the landscape's page (layer 2's tiles) and the sky's
// (layer 3's), 256 x 256 each, and the sprite bank (graphics-bank slot 4).
enum class LandLook { kGreen, kAutumn, kSnow };
enum class SkyLook { kDay, kHills, kDusk, kNight, kSnow };
pixelart::Picture LandPage(LandLook look);
pixelart::Picture SkyPage(SkyLook look);
pixelart::Picture SpriteBank(Look look);
// The w x h piece of `big` at (x, y); a 16 x 16 cell of the sprite bank
// at (col, row) with its turned copy 8 columns on.
pixelart::Picture Cut(const pixelart::Picture& big, int x, int y, int w, int h);
void PutSpriteCell(pixelart::Picture& bank, int col, int row, const pixelart::Picture& cell);
// The enemy families' and the stand-in game's objects' pictures into the
// sprite bank (titles/cedar/data/family_art.h), and their palettes.
void FamilySprites(pixelart::Picture& bank);
void FamilyPalettes(std::vector<uint8_t>& palettes);
// The strip object's tiles: page 28's first three rows of tiles (64 x 48
// words, four texels a word), as the stand-in's data file holds them.
std::vector<uint8_t> StripTiles(Look look);
// A w x h cell that shows a hex digit and a two-digit number on a
// background of its own colour (the tests' disc's look).
pixelart::Picture CodedCell(int w, int h, int digit, int number);
// The lantern of the stage, 16 x 32: dark or lit.
pixelart::Picture Lantern(bool lit);
// Palette memory's colours from index 0 on (brightness 15 and a 12-bit
// colour), and the palettes of the graphics banks' items (group 0).
void SetPalette(std::vector<uint8_t>& palettes, int group, int palette, std::initializer_list<uint16_t> colours);
void BankPalettes(std::vector<uint8_t>& palettes);
// The graphics banks' items as pictures of 4-bit indices: the floater's
// two poses (48 x 48), stone k (48 x 32: 0 a plain rock, 1-5 the
// milestones of k x 1000), the gems (32 x 32: 0 ruby, 1 sapphire, 2
// emerald), the half-way sign and the goal's arch (48 x 48), and font set
// k of slot 5 (128 x 192: the HUD's glyphs, and the glyphs its patches
// take).
pixelart::Picture Floater(int pose);
// Bank slot 0's hero picture of set n (titles/cedar/data/hero_frames.h:
// kHeroSetBase and on).
pixelart::Picture HeroPicture(int set);
pixelart::Picture Stone(int k);
pixelart::Picture Gem(int kind);
pixelart::Picture HalfWaySign();
pixelart::Picture GoalArch();
pixelart::Picture FontSet(int k);
// A picture of 4-bit indices as the earlier console's video memory holds
// it: two pixels a byte, the left one in the low nibble.
std::vector<uint8_t> Packed4(const pixelart::Picture& p);
// Palette memory: 4 groups x 32 palettes x 16 words (brightness 15 and a
// 12-bit colour), little-endian.
std::vector<uint8_t> StandinPalettes(Look look);
// The stage palette block the layers' set-up loads from (walk_data.h's
// kStagePaletteBlock of the stand-in's data file).
std::vector<uint8_t> StagePaletteBlock(Look look);
// Stage 5's second area on page row 0 of layer 1 (arena_layers.cpp): flat
// ground on those of columns 7-12 the course leaves empty, and with
// `pictures` the boss arena drawn over it
// in two page blocks appended to layer 1's, columns 9 and 10.
void ArenaPages(std::vector<uint8_t>& map1, std::vector<uint8_t>& pages1, bool pictures);
// The maps of layers 3 and 2 (16 KB each), as the stand-in's data file
// holds them.
std::vector<uint8_t> StandinMaps();

// The files, each its whole length. The program data image holds the
// graphics banks' items (a table's items that do not fit before the next
// table stop the build).
std::vector<uint8_t> ProgramDataFile(Look look);
// The chunk files of the streamed sets: each file's number (its first
// sector) and its bytes, as long as the set's table says.
struct NumberedFile {
  uint32_t number;
  std::vector<uint8_t> bytes;
};
std::vector<NumberedFile> ChunkFiles(Look look);
std::vector<uint8_t> SoundBankDataFile();
// The final stage's sound data, which its sound banks send to sound
// memory (bytes of ours).
std::vector<uint8_t> FinalSoundDataFile();
std::vector<uint8_t> StartupImageFile(Look look);
std::vector<uint8_t> StandinDataFile(Look look);
// The row file the start-up reads (STEP26.BIN, stage 9's step file).
std::vector<uint8_t> RowFile(Look look = Look::kGame);
// The console-version option menu's images (one TIM): its font and the
// pictures of its card screens.
std::vector<uint8_t> CardMenuImageFile();
// The screens' files (titles/cedar/data/title_art.h): the two packed
// images (disc positions 113 and 114), the packed picture strip (111),
// the packed sound-bank header (110, set 10's sound data: the header and
// the records the last asset rows copy), the stage opening's TIM chain (90),
// the ending's (4); each as long as its position allows (a file that
// would not fit stops the build).
std::vector<uint8_t> ScreenImageFile(int entry);
// A packed image's pixels as video memory holds them, 256 x 512 words;
// the stages' copy of the first with the ladder's tiles.
std::vector<uint8_t> ScreenImagePixels(int entry, bool ladders = false);
std::vector<uint8_t> ScreenStripFile();
std::vector<uint8_t> ScreenBankFile();
std::vector<uint8_t> OpeningImageFile();
std::vector<uint8_t> EndingImageFile();
// The second lap-end picture's TIM chain (disc position 2).
std::vector<uint8_t> LapEndImageFile();
// The stage loaders' files (stage_files.cpp), each its content alone: a
// set's packed background image k (0 and 1 the normal form's, 2 and 3 the
// variant's) at its record's field, its packed sound data (bank header and
// samples) at its f0 (set 0's the next loop reads too), an asset row's
// image k (0 or 1) as it is, up to its last pixel row not blank, a step
// file. The images are the screens' two packed images: they load where
// those lie, and the screens shown over a loaded stage read them there.
std::vector<uint8_t> StageImageFile(int set, int k);
std::vector<uint8_t> StageSoundFile(int set);
std::vector<uint8_t> RowImageFile(int k);
// A step file: its first stage's layer areas (stage_layers.cpp), the rest
// of its sectors zeros; the areas alone of stage data set `stage`.
std::vector<uint8_t> StepFile(const CedarStepFile& step, Look look = Look::kGame);
std::vector<uint8_t> StageLayerAreas(int stage, Look look = Look::kGame);
// The ladder's two tiles (layer-1 codes 1984 and 2016, page 25) into the
// stages' first image, over two cells of the title's logo, which no screen
// shown over a loaded stage takes from there.
void PutLadderTiles(pixelart::Picture& image);
// The title stage's palette memory and its maps of layers 3 and 2, as the
// stand-in's data file holds them after the walk's.
std::vector<uint8_t> TitleStagePalettes();
std::vector<uint8_t> TitleStageMaps();
// The messenger's bird and letter, 128 x 96 (page 15's free corner).
pixelart::Picture MessengerPictures();
// The text palettes of group 1 and the sprite fonts' of group 0.
void TextPalettes(std::vector<uint8_t>& palettes);
// A file padded to its disc position's sectors; one that would not fit
// stops the build.
std::vector<uint8_t> FitPosition(std::vector<uint8_t> bytes, int entry);

// A border wallpaper tile (RGBA, 64 x 64): leaves in green (set 1) or in
// autumn colours (set 2).
std::vector<uint32_t> WallpaperTile(int set, int& width, int& height);

}  // namespace cedardata
