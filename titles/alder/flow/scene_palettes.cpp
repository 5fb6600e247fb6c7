// ALDER's scene palettes: each scene loads the four palette banks from the
// palette sets of the program image, scripts and enemies load more in
// mid-scene, and stage 3 flashes its lightning.
#include <algorithm>

#include "titles/alder/board/image_layout.h"
#include "titles/alder/flow/scene.h"

// Fills the palette banks in work RAM in two ways: whole blocks from the program image, and single
// palettes from the native tables below. alder_palette_set_block notes the block number, sets d0,
// a2 and a0 and runs a copy routine, which either forces full brightness or keeps the stored one.
// alder_palette_load_all does so for all four banks with the scene's row of this table. Flashes
// and enemy sets pass through Palette16 into bank 3, so they must come after a load of that bank,
// which would overwrite them.
extern const ScenePalettes alder_scene_palettes[kSceneDataEntries] = {
    {3, 3, 1}, {0, 0, 1},    {2, 2, 2},    {3, 3, 3},   {4, 4, 4},    {5, 5, 5},    {6, 6, 6},
    {7, 7, 7}, {16, 18, 14}, {16, 17, 11}, {16, 3, 18}, {19, 18, 19}, {20, 17, 15},
};

// A brightness is a pair of rows three apart, as FlashPair adds 3 for the second. The copy adds no
// brightness, so the 0xf in the top bits has to be in the table.
extern const uint16_t alder_flash_palettes[6][16] = {
    {0xffff, 0xfffe, 0xfffd, 0xfffc, 0xfeeb, 0xfdda, 0xfcda, 0xfaba, 0xf779, 0xf678, 0xf457, 0xf347, 0xf226, 0xf226,
     0xf226, 0x0000},
    {0xffff, 0xfeec, 0xfddb, 0xfbcb, 0xfaaa, 0xf99a, 0xf889, 0xf679, 0xf568, 0xf458, 0xf337, 0xf226, 0xf226, 0xf226,
     0xf226, 0x0000},
    {0xfadb, 0xf9cb, 0xf9bb, 0xf8aa, 0xf799, 0xf689, 0xf579, 0xf568, 0xf458, 0xf448, 0xf337, 0xf226, 0xf115, 0xf105,
     0xf105, 0x0000},
    {0xfffb, 0xfeea, 0xfdda, 0xfdda, 0xfcd9, 0xfbdb, 0xfab9, 0xf899, 0xf56a, 0xf46a, 0xf457, 0xf467, 0xf488, 0xf478,
     0xf579, 0x0000},
    {0xfddb, 0xfbcb, 0xfaaa, 0xf99a, 0xf889, 0xf789, 0xf678, 0xf578, 0xf56a, 0xf468, 0xf457, 0xf457, 0xf478, 0xf468,
     0xf579, 0x0000},
    {0xf8cc, 0xf8bb, 0xf7aa, 0xf79a, 0xf689, 0xf579, 0xf68a, 0xf578, 0xf56a, 0xf468, 0xf457, 0xf457, 0xf478, 0xf468,
     0xf579, 0x0000},
};

extern const uint16_t alder_enemy_palettes[2][3][16] = {
    {{0xffff, 0xfffe, 0xfefe, 0xfdfe, 0xfcee, 0xfbde, 0xf9ce, 0xf8bf, 0xf79a, 0xf8be, 0xffff, 0xffff, 0xffff, 0xffff,
      0xffff, 0x0000},
     {0xffff, 0xffff, 0xffff, 0xfeff, 0xfdef, 0xfcde, 0xf9ce, 0xf8bf, 0xf8bf, 0xffff, 0xffff, 0xffff, 0xffff, 0xffff,
      0xffff, 0x0000},
     {0xffff, 0xfffe, 0xfefe, 0xfdfe, 0xfcee, 0xfbde, 0xf9ce, 0xf8bf, 0xffff, 0xfeff, 0xfdef, 0xfcde, 0xfacd, 0xf9ce,
      0xf8bf, 0x0000}},
    {{0xfdec, 0xfbea, 0xfada, 0xf9c9, 0xf8b9, 0xf7a9, 0xf698, 0xf587, 0xf577, 0xf598, 0xffff, 0xffff, 0xffff, 0xffff,
      0xffff, 0x0000},
     {0xfffc, 0xfdeb, 0xfcdb, 0xfbcb, 0xfaba, 0xf9a9, 0xf888, 0xf777, 0xf666, 0xffff, 0xffff, 0xffff, 0xffff, 0xffff,
      0xffff, 0x0000},
     {0xfdec, 0xfbea, 0xfada, 0xf9c9, 0xf8b9, 0xf7a9, 0xf698, 0xf587, 0xfcdb, 0xfbcb, 0xfaba, 0xf9a9, 0xf798, 0xf687,
      0xf577, 0x0000}},
};

namespace {

constexpr uint32_t kFlashBright = 0, kFlashMid = 1, kFlashDark = 2;

uint32_t Scene() { return rd16(cpu.a5 + kScene); }

// A block's 512 big-endian words into a bank, brightness ORed in.
void CopyBlock(uint32_t brightness) {
  // Only the low word of d0 counts as the block number. The 512 colours fill one bank of 0x400
  // bytes exactly.
  const uint32_t from = cpu.a2 + (cpu.d0 & 0xffff) * alder::kPaletteSetBlockBytes;
  for (uint32_t c = 0; c < 512; ++c) wr16(cpu.a0 + 2 * c, rd16be(from + 2 * c) | brightness);
}

// 16 colours of a native table into palette p of bank 3.
void Palette16(const uint16_t* colours, uint32_t p) {
  cpu.a0 = Addr(colours);
  cpu.a1 = alder_palette_bank(3) + 32 * p;
  // alder_copy_words moves d6 + 1 words and changes a0, a1 and d6, so all three are set anew for
  // each palette.
  cpu.d6 = 15;
  alder_copy_words();
}

// Palettes 11 and 12 of bank 3: the pair of one brightness.
void FlashPair(uint32_t which) {
  Palette16(alder_flash_palettes[which], 11);
  Palette16(alder_flash_palettes[3 + which], 12);
}

void EnemySet(uint32_t set) {
  Palette16(alder_enemy_palettes[set][0], 0);
  Palette16(alder_enemy_palettes[set][1], 6);
  Palette16(alder_enemy_palettes[set][2], 8);
}

}  // namespace

uint32_t alder_palette_set(uint32_t header_long) {
  return Addr(alder_program_image) + image32(header_long) - alder::kImageBase;
}

uint32_t alder_palette_bank(uint32_t bank) { return WorkRamAddr(kWorkRamPalette) + bank * 0x400; }

void alder_palette_set_block(uint32_t header_long, uint32_t block, uint32_t bank, Routine copy) {
  // The record holds only the latest block number, whichever set it belongs to; after
  // alder_palette_load_all that is the set-D block.
  wr16(cpu.a5 + kSceneRecord + kScenePaletteBlock, block);
  cpu.d0 = block;
  cpu.a2 = alder_palette_set(header_long);
  cpu.a0 = alder_palette_bank(bank);
  copy();
}

uint32_t alder_palette_blocks_read(uint32_t set) {
  uint32_t last = 0;
  for (const ScenePalettes& p : alder_scene_palettes)
    last = std::max<uint32_t>(last, set == 1 ? p.b : set == 2 ? p.c : set == 3 ? p.d : 0);
  // Blocks loaded in mid-scene do not appear in the scene table. A new one must be added to these
  // lines too, or the count can come out too small.
  if (set == 1) last = std::max({last, kIntroBlockB, kEndingBlockB, kEndingLastBlockB});
  if (set == 2) last = std::max(last, kIntroBlockC);
  if (set == 3) last = std::max({last, kEndingBlockD, kDemoIntroBlockD});
  // Blocks count from 0, so the count is the highest number plus one. With the present values sets
  // 0 to 3 give 1, 21, 19 and 20.
  return last + 1;
}

void alder_palette_load_all() {
  const ScenePalettes& p = alder_scene_palettes[alder_scene_row(kSceneDataEntries)];
  alder_palette_set_block(alder::kPaletteSetA, 0, 1);
  alder_palette_set_block(alder::kPaletteSetB, p.b, 2);
  alder_palette_set_block(alder::kPaletteSetC, p.c, 3);
  alder_palette_set_block(alder::kPaletteSetD, p.d, 0);
}

void alder_palette_copy_from_rom() { CopyBlock(0xf000); }
void alder_palette_copy_raw() { CopyBlock(0); }

// The ending and the demo intro fade in from their stored brightness.
void alder_palette_copy_by_scene() {
  const uint32_t scene = Scene();
  // Without the brightness bits forced, these two scenes start as dark as the image stores them.
  // The test uses the scene word itself, not the table row.
  if (scene == 8 || scene == 10) return alder_palette_copy_raw();
  alder_palette_copy_from_rom();
}

// Palettes 0-15 of bank 0 again from the scene's set-D block.
void alder_palette_load_scene() {
  const uint32_t block = alder_scene_palettes[alder_scene_row(kSceneDataEntries)].d;
  wr16(cpu.a5 + kSceneRecord + kScenePaletteBlock, block);
  const uint32_t from = alder_palette_set(alder::kPaletteSetD) + block * alder::kPaletteSetBlockBytes;
  // Full brightness is forced here even in scenes 8 and 10, unlike the load by scene. Palettes 16
  // to 31 of the bank keep what they hold.
  for (uint32_t c = 0; c < 256; ++c) wr16(alder_palette_bank(0) + 2 * c, rd16be(from + 2 * c) | 0xf000);
}

void alder_set_three_palettes() {
  // Bit 1 of the enemy's word 0x4e selects the second palette set.
  if (rd16(cpu.a6 + 0x4e) & 2) return alder_set_three_palettes_alt();
  EnemySet(0);
}

void alder_set_three_palettes_alt() { EnemySet(1); }

void alder_copy_words() {
  // A count word of 0 still copies one word. Afterwards a0 and a1 point just behind the data.
  for (uint32_t n = (cpu.d6 & 0xffff) + 1; n != 0; --n, cpu.a0 += 2, cpu.a1 += 2) wr16(cpu.a1, rd16(cpu.a0));
  set_w(cpu.d6, 0xffff);
}

// After 239 quiet frames a flash of 9: bright, mid, mid, bright, bright,
// mid, mid, bright, then dark, and the count starts again.
void alder_flash_step() {
  const uint32_t record = cpu.a6;
  const uint32_t count = (rd8(record + kSceneFlashCounter) + 1) & 0xff;
  wr8(record + kSceneFlashCounter, count);
  // The counter goes on rising through the flash, from 240 to 248, so it stays clear of the byte's
  // wrap and this test keeps letting the flash through.
  if (count < 240) return;
  // A countdown of 0 means no flash is running, so 9 is loaded once and the following calls use up
  // what is left.
  if (rd8(record + kSceneCountdown) == 0) wr8(record + kSceneCountdown, 9);
  const uint32_t left = rd8(record + kSceneCountdown) - 1;
  wr8(record + kSceneCountdown, left);
  if (left == 0) {
    wr8(record + kSceneFlashCounter, 0);
    alder_flash_dark();
  } else {
    // Bit 1 of the remaining count makes the pattern: 8 is bright, 7 and 6 mid, 5 and 4 bright, 3
    // and 2 mid, 1 bright. At 0 the branch above restores the dark pair.
    FlashPair(left & 2 ? kFlashMid : kFlashBright);
  }
  cpu.a6 = record;
}

void alder_flash_dark() { FlashPair(kFlashDark); }

// One colour of the palette shadow, set when every player is down in scene 3.
void alder_set_palette_colour() { wr16(WorkRamAddr(kWorkRamPalette) + 2, 0xf458); }
