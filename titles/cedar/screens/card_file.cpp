// The console-version card save's header and data block.
#include "titles/cedar/screens/card_file.h"

#include <algorithm>
#include <cstring>

#include "platform/byte_order.h"
#include "titles/cedar/machine/frame.h"
#include "titles/cedar/machine/machine.h"
#include "titles/cedar/adapters/ranking_record.h"
#include "titles/cedar/adapters/settings.h"

namespace {

// "ＣＥＤＡＲ" in Shift-JIS, then zeros.
constexpr uint8_t kTitleText[] = {0x82, 0x62, 0x82, 0x64, 0x82, 0x63, 0x82, 0x60, 0x82, 0x71};

constexpr std::array<uint8_t, kCedarCardTitleBytes> Title() {
  std::array<uint8_t, kCedarCardTitleBytes> t{};
  for (size_t i = 0; i < sizeof kTitleText; ++i) t[i] = kTitleText[i];
  return t;
}

// A cedar tree, 16 x 16, one character a pixel: '.' clear, 'g' and 'G' two
// greens, 't' the trunk; the three frames sway the crown by a pixel.
constexpr char kTree[16][17] = {
    ".......g........", "......ggg.......", ".....gGggg......", "......ggg.......", ".....gGgggg.....",
    "....gggGggg.....", ".....ggggg......", "....gGggggGg....", "...gggggGgggg...", "....ggGgggg.....",
    "...ggggggGggg...", "..gGgggggggGgg..", "......ttt.......", "......ttt.......", ".....ttttt......",
    "................",
};
constexpr uint8_t Index(char c) { return c == 'g' ? 1 : c == 'G' ? 2 : c == 't' ? 3 : 0; }

constexpr CedarCardFrames Frames() {
  CedarCardFrames f{};
  constexpr int kShift[3] = {0, 1, -1};
  for (int k = 0; k < 3; ++k) {
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) {
        // The crown (rows 0-11) sways; the trunk stays.
        const int from = y < 12 ? x - kShift[k] : x;
        const uint8_t v = from >= 0 && from < 16 ? Index(kTree[y][from]) : 0;
        f[size_t(k)][size_t(y * 8 + x / 2)] = uint8_t(f[size_t(k)][size_t(y * 8 + x / 2)] | v << (4 * (x & 1)));
      }
    }
  }
  return f;
}

}  // namespace

const std::array<uint8_t, kCedarCardTitleBytes> kCedarCardTitle = Title();
const CedarCardFrames kCedarCardIconFrames = Frames();
// Clear, two greens and the trunk's brown, as the console's 5-bit
// components (red in the low bits).
constexpr uint16_t Rgb(int r, int g, int b) { return uint16_t(r | g << 5 | b << 10); }
const std::array<uint16_t, 16> kCedarCardIconColours = {0, Rgb(8, 24, 6), Rgb(4, 16, 4), Rgb(16, 10, 4)};

size_t cedar_card_header(uint8_t* out, uint8_t display, const std::array<uint8_t, kCedarCardTitleBytes>& title,
                         const std::array<uint16_t, 16>& colours, const CedarCardFrames& frames) {
  const size_t n = display >= 0x12 ? 3 : display == 0x11 ? 2 : 1;
  std::memset(out, 0, 128 + n * kCedarCardFrameBytes);
  out[0] = 'S';
  out[1] = 'C';
  out[2] = display;
  out[3] = 1;  // blocks
  std::memcpy(out + 4, title.data(), kCedarCardTitleBytes);
  for (size_t i = 0; i < 16; ++i) pf::PutLe16(out + 96 + 2 * i, colours[i]);
  for (size_t k = 0; k < n; ++k) std::memcpy(out + 128 + k * kCedarCardFrameBytes, frames[k].data(), kCedarCardFrameBytes);
  return 128 + n * kCedarCardFrameBytes;
}

uint16_t cedar_card_sum(const uint8_t* block) {
  uint16_t sum = 0;
  for (size_t i = 0; i < kCardSum; ++i) sum = uint16_t(sum + block[i]);
  return sum;
}

namespace {

void Seal(uint8_t* block) {
  block[kCardTag] = kCedarCardTag[0];
  block[kCardTag + 1] = kCedarCardTag[1];
  pf::PutLe16(block + kCardSum, cedar_card_sum(block));
}

}  // namespace

void cedar_card_fresh_block(uint8_t* block) {
  std::memset(block, 0, kCedarCardBlockBytes);
  std::memcpy(block + kCardOptions, kCedarDefaultOptions, 8);
  pf::PutLe16(block + kCardProgress, 0xffff);
  block[kCardVolumes] = block[kCardVolumes + 1] = 4;
  std::memcpy(block + kCardRanking, kCedarDefaultRecord.data(), kCedarRecordBytes);
  Seal(block);
}

void cedar_card_save_block(uint8_t* block) {
  std::memset(block, 0, kCedarCardBlockBytes);
  std::memcpy(block + kCardOptions, &cedar_options, 8);
  pf::PutLe16(block + kCardProgress, uint16_t(cedar_options.furthest_progress));
  block[kCardVolumes] = uint8_t(cedar_options.music_volume);
  block[kCardVolumes + 1] = uint8_t(cedar_options.effect_volume);
  std::memcpy(block + kCardRanking, cedar_image() + kCedarWorkRam + kCedarRecordWorkRam, kCedarRecordBytes);
  Seal(block);
}

const char* cedar_card_block_fault(const uint8_t* block) {
  if (block[kCardTag] != kCedarCardTag[0] || block[kCardTag + 1] != kCedarCardTag[1]) return "the tag does not match";
  if (pf::Le16(block + kCardSum) != cedar_card_sum(block)) return "the sum does not match";
  // The program follows the record's pointers: a record it could not follow
  // is as damaged as a wrong sum.
  std::array<uint8_t, kCedarRecordBytes> record;
  std::memcpy(record.data(), block + kCardRanking, kCedarRecordBytes);
  if (!cedar_record_rebase(record.data(), cedar_wram(0))) return "the ranking record is damaged";
  return nullptr;
}

bool cedar_card_load_block(const uint8_t* block) {
  if (cedar_card_block_fault(block) != nullptr) return false;
  uint8_t options[8], progress[2];
  std::memcpy(options, block + kCardOptions, 8);
  std::memcpy(progress, block + kCardProgress, 2);
  cedar_options_into_range(options, progress);
  std::memcpy(&cedar_options, options, 8);
  cedar_options.furthest_progress = int16_t(pf::Le16(progress));
  // The card's volumes are not taken: a load always leaves both at the top.
  cedar_options.music_volume = cedar_options.effect_volume = 8;
  std::memcpy(cedar_options.ranking, block + kCardRanking, kCedarRecordBytes);
  cedar_record_rebase(cedar_options.ranking, cedar_wram(0));
  std::memcpy(cedar_image() + kCedarWorkRam + kCedarRecordWorkRam, cedar_options.ranking, kCedarRecordBytes);
  return true;
}
