// The console-version save on the earlier console's memory card: one file
// of one block, the card's standard header (its magic, the icon's display
// byte, the block count, a 64-byte Shift-JIS title, a 16-colour table and
// the icon's frames of 16 x 16 4-bit pixels) and, right after it, a 512-byte
// data block with the program's settings and its ranking record:
//     0   2  the tag "CD"
//     2   8  option bytes 0-7
//    10   2  furthest progress (16-bit)
//    12   2  music and effect volume
//    14   2  not used
//    16 140  the ranking record
//   156 354  zero
//   510   2  the 16-bit sum of bytes 0-509
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

inline constexpr const char* kCedarCardDevice = "bu00:";
inline constexpr const char* kCedarCardWildcard = "bu00:*";
inline constexpr const char* kCedarCardFile = "bu00:BAQRTK-00000";

inline constexpr size_t kCedarCardFrameBytes = 128;
inline constexpr size_t kCedarCardHeaderMax = 128 + 3 * kCedarCardFrameBytes;
inline constexpr uint8_t kCedarCardDisplay = 0x11;  // the saves made here
inline constexpr size_t kCedarCardTitleBytes = 64;

inline constexpr size_t kCedarCardBlockBytes = 512;
enum : size_t {
  kCardTag = 0,
  kCardOptions = 2,
  kCardProgress = 10,
  kCardVolumes = 12,
  kCardRanking = 16,
  kCardZero = 156,
  kCardSum = 510,
};
inline constexpr uint8_t kCedarCardTag[2] = {'C', 'D'};

// The icon (ours): 16 colours and three frames of a swaying cedar.
extern const std::array<uint16_t, 16> kCedarCardIconColours;
using CedarCardFrames = std::array<std::array<uint8_t, kCedarCardFrameBytes>, 3>;
extern const CedarCardFrames kCedarCardIconFrames;
// The save's title on the card (ours): the game's name in full-width
// characters.
extern const std::array<uint8_t, kCedarCardTitleBytes> kCedarCardTitle;

// Writes the header into `out` (room for kCedarCardHeaderMax bytes) with the
// icon frames `display` asks for (one for 0x10 and below, two for 0x11,
// three for 0x12 and above) and returns its size: 256, 384 or 512.
size_t cedar_card_header(uint8_t* out, uint8_t display, const std::array<uint8_t, kCedarCardTitleBytes>& title,
                         const std::array<uint16_t, 16>& colours, const CedarCardFrames& frames);

// The 16-bit sum of bytes 0-509 of a block.
uint16_t cedar_card_sum(const uint8_t* block);
// A fresh block: the default options, no progress, volumes 4 and 4, the
// default ranking record.
void cedar_card_fresh_block(uint8_t* block);
// The program's settings in a block; the ranking record from its working
// copy in work RAM.
void cedar_card_save_block(uint8_t* block);
// Why a block read from a card cannot be loaded (its tag or sum, a ranking
// record the program could not follow), or null when it can.
const char* cedar_card_block_fault(const uint8_t* block);
// Loads a block into the program: the option bytes and progress (what is
// out of range takes its default), both volumes at 8, and the ranking
// record (its pointers re-based to this run's work RAM) into the live
// settings and the program's working copy. False, with nothing changed,
// for a block cedar_card_block_fault refuses.
bool cedar_card_load_block(const uint8_t* block);
