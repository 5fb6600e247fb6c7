// Placeholder game data of BIRCH in the formats its module reads: the
// graphics file XV0_BIN.GZ (128 tile pages, gzip) and the program data the
// module compiles in (palettes, message tables, frame templates, panel
// pictures, banners, the background builders' blocks and block lists, the
// part lists, empty stage-event lists). Both come
// from one drawing, so every tile code the program data names shows what
// it should. The tests' form (Look::kCoordinates) keeps the program data and
// draws every object and scenery tile as its page and number instead.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tools/pixelart/pixelart.h"

namespace birch_data {

inline constexpr int kPages = 128;
inline constexpr int kPageSide = 256;
inline constexpr int kBigTilePage = 104;  // pages 104-127 hold 32 x 32 tiles
inline constexpr uint32_t kGraphicsBytes = 0x400000;
inline constexpr uint32_t kReadBufferBytes = 0x190000;

// Page layout: object tiles (16 x 16) on pages 0-67, the text layer's 8 x 8
// cells (codes 0x8800-0x97FF) on pages 68-75, scroll layer 2's tiles
// (codes 0x4C00 on) on pages 76-103, scroll layer 3's (0x1A00 on) on
// pages 104-127.
inline constexpr int kTextPage = 68;
inline constexpr uint32_t kTextBase = 0x8800, kScroll2Base = 0x4C00, kScroll3Base = 0x1A00;
inline constexpr int kScroll2Tiles = 28 * 256, kScroll3Tiles = 24 * 64;

using Page = std::vector<uint8_t>;  // 256 x 256 palette indices, 15 clear
using PalettePage = std::array<uint16_t, 512>;

enum class Look { kGame, kCoordinates };

// A stage round's palettes and block lists.
struct StageRound {
  int scroll2_palette, scroll3_palette;  // indices into the palette pages
  int scroll2_list, scroll3_list;        // indices into the block lists
};

struct ProgramData {
  PalettePage default_palette{};
  PalettePage object_palette{};
  std::vector<PalettePage> scroll2_palettes, scroll3_palettes;
  std::vector<std::array<uint16_t, 512>> scroll2_blocks;  // 16 x 16 cells {code, attribute}
  std::vector<std::array<uint16_t, 128>> scroll3_blocks;  // 8 x 8 cells
  std::vector<std::vector<uint8_t>> scroll2_lists, scroll3_lists;
  std::vector<std::vector<StageRound>> stages;  // stage numbers 0-11
  std::vector<std::vector<uint8_t>> small_messages;   // 119
  std::vector<std::pair<int, int>> same_as;           // small message n is message m
  std::vector<std::vector<uint16_t>> big_messages;    // 112
  std::array<uint16_t, 18> window_left{}, window_right{};
  std::array<uint16_t, 24> box_left{}, box_right{};
  std::array<uint16_t, 14> box_top{}, box_bottom{};
  std::array<std::array<uint16_t, 112>, 3> pictures{};
  std::array<std::array<uint16_t, 192>, 4> banners{};
  std::array<uint16_t, 112> logo_attributes{};
  std::vector<std::vector<int16_t>> part_lists;
  // The credit display's and the player panels' pictures and texts.
  std::array<uint16_t, 32> credit_picture{}, free_play_picture{};
  std::array<uint16_t, 64> no_credit_picture{}, panel_game_over_picture{};
  std::array<uint16_t, 16> short_credit_text{}, start_prompt_text{}, blank_text{};
  // Scroll layer 3's continue and game-over pictures: {code, attribute}.
  std::array<uint16_t, 16> continue_cells{};
  std::array<uint16_t, 30> game_over_cells{};
  std::array<uint16_t, 24> game_over_blink_a{}, game_over_blink_b{};
  // The demo plays' scripts: 6 tables of 3 scripts of 512 bytes.
  std::vector<uint8_t> demo_scripts;
  // The ranking: the big-font character of each name code / 2 (A-Z, '!',
  // '.', blank, END, delete), and the level pictures (6 upper and 6 lower
  // small-font words) of levels 0-15.
  std::array<uint16_t, 31> name_glyphs{};
  std::array<std::array<uint16_t, 12>, 16> level_pictures{};
  // The ending's crawl: narration bytes and staff-list words as the
  // program reads them, and the closing caption.
  std::vector<uint8_t> narration;
  std::vector<uint16_t> staff_list;
  std::array<uint16_t, 3> closing_caption{};
  bool staff_last_empty = false;
  // The background animators' tile and palette frames
  // (titles/birch/data/animator_art.h).
  std::vector<uint16_t> animator_tiles, animator_palettes;
};

struct Data {
  std::vector<Page> pages;  // 128
  ProgramData program;
};

// Builds everything from the message texts (titles/birch/data/messages.txt);
// false with a reason on a bad source.
bool Build(const std::string& messages_text, Look look, Data& out, std::string& error);

// The pages in the loader's file order (0x400000 bytes); the file is their
// gzip (toolfiles::Gzip).
std::vector<uint8_t> PackPages(const std::vector<Page>& pages);

// The program data as C++ definitions of titles/birch/data/program_data.h.
std::string ProgramSource(const ProgramData& program);

// ---- Pieces of the build (one file each) -----------------------------------------------

// The message tables from their source; false with a reason.
bool ParseMessages(const std::string& text, ProgramData& program, std::string& error);
// The big font's character code of a character (0x20-0x5F; lower case as
// upper case).
uint16_t BigFontCode(int ch);

// Draws an 8 x 8 cell of the text layer's pages: `rows` 8 rows of 8
// indices.
void PutTextCell(std::vector<Page>& pages, uint32_t code, const uint8_t (&cell)[8][8]);
// The text pages: the two small fonts, the big font, frames, panels,
// pictures, banners, the logo and the corner marks; fills the program's
// templates and tables that name them.
void DrawText(std::vector<Page>& pages, ProgramData& program);
// The scenery: scroll layers 2 and 3 of every stage and round, their tiles,
// blocks, block lists and palettes.
bool DrawScenery(std::vector<Page>& pages, ProgramData& program, std::string& error);
// The object pages: the scene's figures, shadows, and a gallery of enemies
// and items; the object palette, part lists and frames.
void DrawSprites(std::vector<Page>& pages, ProgramData& program);
// Pool C's items, barriers, containers, effects and markers
// (titles/birch/data/effect_sprites.h).
void DrawEffectSprites(std::vector<Page>& pages);
// The heroes in every pose of their animations, the two kinds of mount and
// the third hero's companion (titles/birch/data/char_sprites.h).
void DrawCharacters(std::vector<Page>& pages);
// Pool B's shots, eruptions, strikes, crate, airship, drone and weight
// (titles/birch/data/shot_sprites.h).
void DrawShots(std::vector<Page>& pages);
// The enemy types' pictures (titles/birch/data/enemy_sprites.h).
void DrawEnemies(std::vector<Page>& pages);
// The colour indices of the figures' palette rows (sprites.cpp): the
// enemies' pictures paint with these.
namespace figure_ink {
enum : uint8_t {
  kLine = 1, kSkin = 2, kSkinShade = 3, kHair = 4, kCloth = 5, kClothShade = 6, kMetal = 7, kMetalDark = 8,
  kBoot = 9, kBlade = 10, kGold = 11, kEye = 12, kExtra = 13, kExtraShade = 14,
};
}  // namespace figure_ink
// An enemy figure's joints in one of the enemies' poses: feet, knees,
// hands, head, hips (x, y) and the weapon's tip, facing right.
struct FoeSkeleton {
  float foot_b[2], knee_b[2], foot_f[2], knee_f[2];
  float hand_b[2], hand_f[2];
  float head[2], hip[2];
  float tip[2];
};
FoeSkeleton FoeSkeletonOf(uint32_t pose);
// Enemy types 6 and 21: the lancer and the patrol rider, on foot and riding.
void DrawLancers(std::vector<Page>& pages);
// Enemy types 11, 12 and 13: the hawk, the watchtower and the acrobat.
void DrawEnemiesB(std::vector<Page>& pages);
// Enemy types 9 and 18 and their boss, and their shade palette row.
void DrawKnives(std::vector<Page>& pages, ProgramData& program);
// Enemy types 15 and 16: the keep's lord in both stances and the bird man.
void DrawKeepLordAndBirdMen(std::vector<Page>& pages);
// Enemy type 14: the general on foot and riding, and its palette rows.
void DrawGenerals(std::vector<Page>& pages, ProgramData& program);
// The figures outside the fight: enemy types 17, 22, 23 and 24
// (titles/birch/data/figure_sprites.h), and the shadow's palette row.
void DrawFigures(std::vector<Page>& pages, ProgramData& program);
// A picture into an object page at the 16 x 16 cell of `code` and those
// right and below it.
void PutPicture(std::vector<Page>& pages, uint32_t code, const pixelart::Picture& p);
// The codes of the pictures that painted over another's pixels since the
// build began: the object pages are shared by every part's art, and a
// placement that lands on another's cells would show in both.
std::vector<uint32_t>& PictureOverlaps();
// A standing 48 x 64 figure laid on its back, head to the left.
pixelart::Picture LaidDown(const pixelart::Picture& up);
// The set pieces, scenery, enemy parts and scene props
// (titles/birch/data/prop_sprites.h).
void DrawProps(std::vector<Page>& pages);
// The ending's villagers, flashes, marker and plates
// (titles/birch/data/ending_sprites.h).
void DrawEndingArt(std::vector<Page>& pages);
// The background animators' frames: each tile shape's frames drawn over
// the scene it stands in and coded by `code` (a picture's 16 or 32 pixel
// cell at x, y of the layer), and their palette frames from the stages'
// colours.
using TileCoder = bool (*)(void* layer, const pixelart::Picture& p, int x, int y, uint16_t& code, std::string& error);
bool DrawAnimatorArt(ProgramData& program, void* front, void* back, TileCoder code,
                     const std::vector<pixelart::Picture>& fronts, const std::vector<pixelart::Picture>& backs,
                     std::string& error);
// Every object and scenery tile as its page and number (the tests' form).
void LabelTiles(std::vector<Page>& pages);
// The demo plays' recorded input.
void MakeDemoScripts(ProgramData& program);

}  // namespace birch_data
