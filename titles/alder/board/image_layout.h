// Where things lie in ALDER's program image (SCR_DATA.ROM) and how big the
// graphics files are: the module's loaders and readers and our data builder
// (tools/alder_data) both follow this.
#pragma once

#include <cstdint>

namespace alder {

// The program image as the 68000 saw it: image byte 0 is address 0xE0000,
// fields big-endian.
inline constexpr uint32_t kImageBase = 0xE0000;
inline constexpr uint32_t kImageBytes = 0x120000;

// The image starts with longs holding the addresses of its data blocks.
// Stage map pages of scroll layers 2 and 3 (column after column, entries
// of two words: tile code, attribute); the layer-2 page table holds page
// numbers plus 8.
inline constexpr uint32_t kLayer2Pages = 0x00;
inline constexpr uint32_t kLayer3Pages = 0x04;
inline constexpr uint32_t kLayer2PageBytes = 1024, kLayer3PageBytes = 256;
inline constexpr uint32_t kLayer2PageBias = 8;
// Palette sets A-D: blocks of 1024 bytes, each a whole bank of 512 colours.
inline constexpr uint32_t kPaletteSetA = 0x08, kPaletteSetB = 0x0C, kPaletteSetC = 0x10, kPaletteSetD = 0x20;
inline constexpr uint32_t kPaletteSetBlockBytes = 0x400;
// Secondary hit boxes: a byte per pattern number (its box, 0 none) and the
// boxes, 8 bytes each (x offset, width, y offset, height).
inline constexpr uint32_t kBoxNumberTable = 0x18;
inline constexpr uint32_t kBoxTable = 0x1C;
inline constexpr uint32_t kBoxBytes = 8;
inline constexpr uint32_t kBoxCount = 16;  // boxes in the box table
// The six palette blocks loaded at entry (256 colours each).
inline constexpr uint32_t kEntryPaletteTable = 0x60;
inline constexpr int kEntryPaletteBlocks = 6;
// Palette blocks of the scene events: bank reload (set B), bank-0 load
// (read 12800 bytes in), and the animation sources of banks 0 (set D), 2
// and 3.
inline constexpr uint32_t kPaletteReloadBlock = kPaletteSetB;
inline constexpr uint32_t kPaletteLoadBlock = 0x14;
inline constexpr uint32_t kPaletteAnimBank0 = kPaletteSetD;
inline constexpr uint32_t kPaletteAnimBank2 = 0x28;
inline constexpr uint32_t kPaletteAnimBank3 = 0x2C;
// Each animation block holds this many palettes of 16 colours; the reload
// block's palette group 1 (its second 0x400 bytes) is read, and the load
// block is read from 12800 bytes in for 512 bytes.
inline constexpr uint32_t kAnimBlockPalettes = 64;
inline constexpr uint32_t kReloadBlockBytes = 0x800;
inline constexpr uint32_t kLoadBlockOffset = 12800;
inline constexpr uint32_t kLoadBlockBytes = kLoadBlockOffset + 512;
// The sprite pattern table: one long per pattern number.
inline constexpr uint32_t kPatternTableLong = 0x52;
inline constexpr uint32_t kPatternCount = 0x2800;
// The aim table: 128 rows of 128 signed bytes, the direction count of
// (dx, dy) in the first quadrant (0 down, 8 right).
inline constexpr uint32_t kAimTableLong = 0x3e;
inline constexpr uint32_t kAimTableBytes = 128 * 128;
// The spawn schedule's directory: a long per scene word 0-19, each the
// address of a list of 14-byte entries ended by the word 0xffff.
inline constexpr uint32_t kSpawnDirectoryLong = 0x30;
inline constexpr uint32_t kSpawnLists = 20;
inline constexpr uint32_t kSpawnEntryBytes = 14;
// The list code of a spawn entry or wave record that makes a small enemy
// (list C).
inline constexpr uint8_t kListCodeC = 12;
// The demo input lists: 12 longs for the first player, then 8 for the
// second (0: no list); a list is 4-byte records ended by one of 0xfe frames.
inline constexpr uint32_t kDemoTablesLong = 0x34;
inline constexpr uint32_t kDemoListsP1 = 12, kDemoListsP2 = 8;
inline constexpr uint32_t kDemoRecordBytes = 4;
inline constexpr uint32_t kDemoEndFrames = 0xfe;
// The placeholder sprites of the small enemies (four a kind), their
// directions and the enemy shots.
inline constexpr uint32_t kPatternSmallEnemy = 128;  // + 4 x kind + 0-3, kinds 0-67
inline constexpr uint32_t kSmallEnemyPage = 0x20;     // + kind / 4: tile 4 x (kind % 4) + 0-3
inline constexpr uint32_t kPatternDirection = 400;   // + direction, 0-31
inline constexpr uint32_t kPatternShot = 432;        // + kind, 0-32
inline constexpr uint32_t kSmallEnemyKinds = 68, kShotKinds = 33;
// The placeholder sprites of the effects (list A): four a kind; and the
// pattern records of the assembled structures' leaders, which draw nothing
// and carry their parts' offsets (pairs of words, x first) behind the header.
inline constexpr uint32_t kPatternEffect = 0x2480;  // + 4 x kind + 0-3, kinds 0-83
inline constexpr uint32_t kEffectKinds = 84;
inline constexpr uint32_t kPatternPartOffsets = 0x25e0;  // + leader 0-6
inline constexpr uint32_t kPartOffsetLeaders = 7;
// The placeholder sprites of the ships: a picture for each player and tilt
// class (0-8, 4 level), each player's death picture, and the charge
// indicator's fifteen phase frames for each player and tilt class.
inline constexpr uint32_t kPatternShipTilt = 0x2600;   // + 9 x player + tilt class
inline constexpr uint32_t kPatternShipDeath = 0x2612;  // + player
inline constexpr uint32_t kPatternCharge = 0x2620;     // + 15 x (9 x player + tilt class) + phase (0-14)
inline constexpr uint32_t kTiltClasses = 9, kChargePhases = 15;
static_assert(kPatternCharge + 2 * kTiltClasses * kChargePhases <= kPatternCount);
// The object pages that hold the effects' sprites: a block of 2 x 2 tiles
// for each kind's pattern, 64 blocks a page.
inline constexpr uint32_t kEffectPageFirst = 0x3a, kEffectPages = 6;

// The ending's data: the staff roll (1440 bytes of lines, the last ended by
// 0xffff), and a directory of the title, attract and result screens' tile
// lists (longs: run list A, block lists M, P1, P2, T1, T2, T3).
inline constexpr uint32_t kStaffRollLong = 0x78;
inline constexpr uint32_t kStaffRollBytes = 1440;
inline constexpr uint32_t kTileListsLong = 0x7c;
inline constexpr uint32_t kTileLists = 7;
// A tile list ends within this many words.
inline constexpr uint32_t kTileListMaxWords = 256;

// Graphics: every file is read in four 1 MB chunks of 32 pages each.
inline constexpr uint32_t kPageBytes = 0x8000;
inline constexpr uint32_t kChunkBytes = 0x100000;
inline constexpr int kChunksPerFile = 4;
inline constexpr int kPagesPerChunk = 32;
inline constexpr uint32_t kGfxFileBytes = kChunkBytes * kChunksPerFile;
// The board glue's page stores (ScrollPages, ObjectPages) hold this many.
inline constexpr int kScrollPageCount = 88;
inline constexpr int kObjectPageCount = 243;
// AZQ1.BIN pages from here on hold 32 x 32 tiles.
inline constexpr int kScrollSwitchPage = 64;
inline constexpr int kScrollSwitchCount = 63;

}  // namespace alder
