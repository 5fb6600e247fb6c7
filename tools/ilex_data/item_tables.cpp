// ILEX's item tables of ours: an item rides unseen a little above its
// carrier; on the ground the armour shows the breastplate, the weapons
// their own pictures, the bonus items a money bag and the score items a
// jewel (their palette rows telling them apart); taken, a bonus or score
// item shows its points (the end frames) and posts them.
#include "tools/ilex_data/ilex_data.h"
#include "tools/ilex_data/rom_writer.h"
#include "tools/ilex_data/sprites.h"

namespace ilexbuild {

namespace {

using namespace ilexrom;
using S = Sprite;
constexpr uint8_t kF = kFixed;
constexpr uint8_t kHold = 0x7F;

struct Shown {
  S sprite;
  int palette;  // -1: the picture's own
  uint8_t kind;
};
constexpr Shown kShows[kItemKinds] = {
    {S::kBreastplate, -1, 0}, {S::kTorchA, -1, 0}, {S::kLance, -1, 2}, {S::kDagger, -1, 0},  {S::kAxeA, -1, 0},
    {S::kCrossA, -1, 0},      {S::kMoneyBag, 2, 0}, {S::kMoneyBag, 2, 0}, {S::kMoneyBag, 2, 0}, {S::kMoneyBag, 2, 0},
    {S::kMoneyBag, 2, 0},     {S::kMoneyBag, 2, 0}, {S::kMoneyBag, 3, 0}, {S::kJewel, 2, 0},    {S::kJewel, 3, 0},
    {S::kJewel, 0, 0},        {S::kJewel, 1, 0},    {S::kJewel, 2, 0},    {S::kJewel, 3, 0},    {S::kJewel, 0, 0},
};
// Taken: the end frame (its points) and the point id it posts; the bonus
// entries by stage 0, later stages, kind 12; the score items 13-19.
struct Points {
  uint32_t end_frame;
  uint8_t id;
};
constexpr Points kBonus[3] = {{3, 6}, {5, 8}, {10, 13}};
constexpr Points kScore[7] = {{6, 9}, {7, 10}, {8, 11}, {9, 12}, {10, 13}, {11, 15}, {12, 19}};

}  // namespace

bool ItemTables(Rom& rom, Room& room, std::string& error) {
  for (uint32_t t = 0; t < kCarrierTypes; ++t) rom.Bytes(4, kItemOffsets + 2 * t, {0, 8});
  for (uint32_t k = 0; k < kItemKinds; ++k) {
    rom.Byte(4, kItemUnseen + k, 1);
    const Shown& s = kShows[k];
    rom.Be16(4, kItemShows + 3 * k, WriteScript(rom, room, {s.sprite}, kHold, true, 0, s.palette));
    rom.Byte(4, kItemShows + 3 * k + 2, s.kind);
  }
  for (uint32_t e = 0; e < 3; ++e) {
    rom.Be16(4, kBonusEntries + 4 * e, kEndFrames + 4 * kBonus[e].end_frame);
    rom.Be16(4, kBonusEntries + 4 * e + 2, 0x0C00u + kBonus[e].id);
  }
  for (uint32_t k = 13; k < kItemKinds; ++k) {
    rom.Be16(kF, kScoreEntries + 4 * k, kEndFrames + 4 * kScore[k - 13].end_frame);
    rom.Be16(kF, kScoreEntries + 4 * k + 2, 0x0C00u + kScore[k - 13].id);
  }
  rom.Bytes(kF, kItemBlank, {Codes(S::kBlank)[0], SpriteAttribute(S::kBlank), uint8_t(0x80 | kHold)});
  rom.Be16(kF, kItemBlank + 3, kItemBlank);
  if (!room.error().empty()) {
    error = room.error();
    return false;
  }
  return true;
}

}  // namespace ilexbuild
