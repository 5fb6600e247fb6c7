// DAMSON's KVX data tree, ours: every name of the data-file table (the
// earlier release's PSX_DATA folders), with content in the layouts the
// program reads where its loaders read the file, and a small tagged file
// elsewhere. Names the table lacks (test.bin, mojidbg.rom) are not made.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/pixelart/pixelart.h"

namespace damson_data {

struct TreeFile {
  std::string path;  // below PSX_DATA, with slashes
  std::vector<uint8_t> bytes;
};

// Big letters: the 5 x 7 glyphs at `scale` times their size, outlined
// twice in `outline`, into `p` at (x, y); and a line's width in pixels.
void BigText(pixelart::Picture& p, const char* text, int x, int y, int scale, uint8_t colour, uint8_t outline);
int TextWidth(const char* text, int scale);

// The whole tree, in the table's order.
std::vector<TreeFile> KvxTree();

// The files the loaders read, by what they hold.
std::vector<uint8_t> Tagged(const std::string& name);
std::vector<uint8_t> ProgramImage(const std::string& name, uint32_t bytes);
std::vector<uint8_t> FighterFile(int version, int character);
// A fighter palette file: 12 characters' colour choices (two each), in the
// versions-mixed layout or the single-version one; `hue_shift` tells the
// versions apart. With `own_layout` (ASPEN's file, which DAMSON's module
// reads in the single-version layout and the aspen module in its own) the
// own layout's choices go into the colours the first leaves unset.
std::vector<uint8_t> FighterPalettes(bool mixed, int hue_shift, bool own_layout = false);
std::vector<uint8_t> StagePatternFile(int stage);
std::vector<uint8_t> StageRomFile(int stage);
// The common graphics (three font pages, then the grid set) and the letters
// (three font pages), as the stage image upload reads them.
std::vector<uint8_t> CommonPages();
// Character c's select face at the versus portraits' size, in the face's
// own colour indices.
pixelart::Picture VsPortrait(int c);
std::vector<uint8_t> LetterPages();
std::vector<uint8_t> GalleryPieces();
// The title picture of the three versions (384 x 190) and each version's
// picture (384 x 256), 8-bit TIMs with their colours.
std::vector<uint8_t> TitlePicture();
std::vector<uint8_t> VersionPicture(int version);
// The select screens' data (t_sel.dat: colours, then the stage data block
// of the backdrop with the map and faces, then the win-quote screen's 528
// colours; and k_kanji.pat: the cursor
// frames) and the title's (t_titleu.rom: the screen's colours, then the
// stage data block with the program's blocks, the layers' colours, tiles and
// maps), in damson_layout's places.
std::vector<uint8_t> SelectData();
std::vector<uint8_t> KanjiData();
std::vector<uint8_t> TitleData();
// The ranking's screen colours (t_rank.dat): the title's, whose text
// palettes the ranking's rows take.
std::vector<uint8_t> RankingData();
// The game's sound bank files (two blocks: the command records, then a bank
// header): the combat banks' two slots and the select bank, the same for
// the standard and the arranged set.
std::vector<uint8_t> GameBankFile(const std::vector<uint8_t>& samples);
std::vector<uint8_t> CombatBank1();
std::vector<uint8_t> CombatBank2();
std::vector<uint8_t> SelectGameBank();

}  // namespace damson_data
