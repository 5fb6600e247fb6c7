// Placeholder data of ours for ALDER's ending and its screens, in the
// program image's documented layouts: the staff roll (lines of 16 x 16
// characters and gaps, ended by 0xffff, in 1440 bytes), the tile lists of
// the title, game-over and ending screens, the pattern records of the
// assembled structures' leaders (no pieces; their parts' offsets behind
// the header), and the text-layer pictures the lists and the roll show.
#include <string>
#include <vector>

#include "platform/byte_order.h"
#include "titles/alder/board/image_layout.h"
#include "tools/alder_data/alder_data.h"
#include "tools/alder_data/image_parts.h"

namespace alder_data {
namespace {

constexpr uint32_t kRoll = kEffectData;
constexpr uint32_t kLists = kRoll + alder::kStaffRollBytes;
constexpr uint32_t kOffsetRecords = kEffectData + 0x800;
constexpr uint32_t kOffsetRecordBytes = 0x60;
static_assert(kOffsetRecords + alder::kPartOffsetLeaders * kOffsetRecordBytes <= kEffectDataEnd);

constexpr uint16_t kBlank = 0x0c4c;  // a block that shows nothing
constexpr uint16_t kEnd = 0xffff, kGap = 0x8000;

// The 16 x 16 character of a letter, digit or space (the text layer's big
// characters: A-H at 0x300, I-P at 0x320, Q-X at 0x340, Y-Z at 0x360,
// 0-4 at 0x380, 5-9 at 0x3a0).
uint16_t BigChar(char c) {
  if (c >= 'A' && c <= 'Z') {
    const int i = c - 'A';
    return uint16_t(0x300 + 0x20 * (i / 8) + 2 * (i % 8));
  }
  if (c >= '0' && c <= '9') {
    const int i = c - '0';
    return uint16_t(0x380 + 0x20 * (i / 5) + 2 * (i % 5));
  }
  return kBlank;
}

std::vector<uint16_t> Blocks(const std::string& text) {
  std::vector<uint16_t> v;
  for (char c : text) v.push_back(BigChar(c));
  return v;
}

// A roll line: attribute, blocks centred in 17, 0xffff.
void RollLine(std::vector<uint16_t>& roll, uint16_t attribute, const std::string& text) {
  roll.push_back(attribute);
  if (!text.empty()) {
    for (size_t i = 0; i < (17 - text.size()) / 2; ++i) roll.push_back(kBlank);
    for (uint16_t b : Blocks(text)) roll.push_back(b);
  }
  roll.push_back(kEnd);
}

std::vector<uint16_t> Roll() {
  struct Section {
    const char* title;
    std::vector<const char*> names;
  };
  const Section sections[] = {
      {"GAME DESIGN", {"PLANNER ONE", "PLANNER TWO"}},
      {"PROGRAM", {"CODER ONE", "CODER TWO", "CODER THREE"}},
      {"CHARACTERS", {"ARTIST ONE", "ARTIST TWO"}},
      {"BACKGROUNDS", {"ARTIST THREE", "ARTIST FOUR"}},
      {"MUSIC", {"COMPOSER ONE"}},
      {"SOUND EFFECTS", {"SOUND ONE"}},
      {"SPECIAL THANKS", {"ALL TESTERS", "ALL PLAYERS"}},
      {"PRODUCED BY", {"THE ALDER TEAM"}},
  };
  std::vector<uint16_t> roll;
  for (int i = 0; i < 4; ++i) roll.push_back(kGap);
  RollLine(roll, 10, "STAFF");
  RollLine(roll, 0, "");
  for (const Section& s : sections) {
    RollLine(roll, 0, "");
    RollLine(roll, 6, s.title);
    RollLine(roll, 0, "");
    for (const char* name : s.names) {
      RollLine(roll, 7, name);
      roll.push_back(kGap);
    }
    RollLine(roll, 0, "");
    roll.push_back(kGap);
  }
  roll.push_back(kEnd);
  return roll;
}

struct TileLists {
  std::vector<uint16_t> list[alder::kTileLists];
};

std::vector<uint16_t> BlockList(uint16_t attribute, const std::string& text) {
  std::vector<uint16_t> v{attribute};
  for (uint16_t b : Blocks(text)) v.push_back(b);
  v.push_back(kEnd);
  return v;
}

TileLists Lists() {
  TileLists t;
  // Run list A: the game-over picture, two runs of 11 and 12 columns.
  t.list[0] = {10, 4, 0xd00, 11, 4, 0xd20, kEnd};
  t.list[1] = BlockList(7, "THANK YOU  FOR PLAYING");
  t.list[2] = BlockList(0x11, "  ALDER  DEMO ");
  t.list[3] = BlockList(0x11, "  PUSH START  ");
  t.list[4] = BlockList(7, "THANK YOU");
  t.list[5] = BlockList(7, "FOR");
  t.list[6] = BlockList(7, "PLAYING");
  return t;
}

// The leaders' part offsets (x, y pairs): the backdrop structure's root,
// its four sections, its role-24 part, and the nine-sprite group's leader.
const std::vector<std::vector<int16_t>> kPartOffsets = {
    {16, 48, 112, 48, 208, 48, 304, 48, 16, 112, 112, 112, 208, 112, 304, 112},
    {0, 32, -16, 64, 16, 64},
    {0, 32, -16, 64, 16, 64},
    {0, 32, -16, 64, 16, 64},
    {0, 32, -16, 64, 16, 64},
    {0, 24},
    {-96, -32, -48, -32, 0, -32, 48, -32, 96, -32, -64, 16, 0, 16, 64, 16},
};

}  // namespace

std::vector<TextPicture> EndingPictures() {
  return {{0xd00, 11, 2, "GAME"}, {0xd20, 12, 2, "OVER"}, {0x3c0, 16, 3, "THE END"}};
}

void PutEndingData(std::vector<uint8_t>& image) {
  const std::vector<uint16_t> roll = Roll();
  for (size_t i = 0; i < roll.size() && 2 * i < alder::kStaffRollBytes; ++i) pf::PutBe16(&image[kRoll + 2 * uint32_t(i)], roll[i]);
  pf::PutBe32(&image[alder::kStaffRollLong], alder::kImageBase + kRoll);

  const TileLists lists = Lists();
  const uint32_t directory = kLists;
  uint32_t at = directory + 4 * alder::kTileLists;
  for (uint32_t l = 0; l < alder::kTileLists; ++l) {
    pf::PutBe32(&image[directory + 4 * l], alder::kImageBase + at);
    for (uint16_t w : lists.list[l]) {
      pf::PutBe16(&image[at], w);
      at += 2;
    }
  }
  pf::PutBe32(&image[alder::kTileListsLong], alder::kImageBase + directory);

  const uint32_t table = pf::Be32(&image[alder::kPatternTableLong]) - alder::kImageBase;
  for (uint32_t i = 0; i < alder::kPartOffsetLeaders; ++i) {
    const uint32_t record = kOffsetRecords + i * kOffsetRecordBytes;
    const std::vector<int16_t>& pairs = kPartOffsets[i];
    for (size_t k = 0; k < pairs.size(); ++k) pf::PutBe16(&image[record + 20 + 2 * uint32_t(k)], uint16_t(pairs[k]));
    pf::PutBe32(&image[table + 4 * (alder::kPatternPartOffsets + i)], alder::kImageBase + record);
  }
}

uint32_t StaffRollWords() { return uint32_t(Roll().size()); }

}  // namespace alder_data
