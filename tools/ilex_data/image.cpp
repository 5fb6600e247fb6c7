// ILEX's data image: the pictures, the palette record, the ROM banks and the
// image from 0x4000 on, placed at the sectors the start-up reads; the rest
// zero.
#include <algorithm>
#include <cstring>

#include "titles/ilex/data/image_layout.h"
#include "titles/ilex/data/rom_layout.h"
#include "tools/ilex_data/ilex_data.h"
#include "tools/ilex_data/rom_writer.h"

namespace ilexbuild {

namespace {

using namespace ilexdata;

void PutBe16(std::vector<uint8_t>& fixed, uint32_t address, uint32_t value) {
  fixed[address - kWindowAddress] = uint8_t(value >> 8);
  fixed[address - kWindowAddress + 1] = uint8_t(value);
}

// A 4-byte packed-decimal value, most significant byte first.
void PutBcd(std::vector<uint8_t>& fixed, uint32_t address, uint32_t value) {
  for (int i = 3; i >= 0; --i) {
    const uint32_t two = value % 100;
    value /= 100;
    fixed[address - kWindowAddress + uint32_t(i)] = uint8_t((two / 10) << 4 | two % 10);
  }
}

bool Place(std::vector<uint8_t>& image, const SectorRange& range, const uint8_t* bytes, size_t n, std::string& error) {
  if (n > size_t(range.count) * kSectorBytes) {
    error = "a picture does not fit its sectors";
    return false;
  }
  std::memcpy(image.data() + size_t(range.first) * kSectorBytes, bytes, n);
  return true;
}

}  // namespace

bool RomPart(std::vector<uint8_t>& banks, std::vector<uint8_t>& fixed, std::string& error) {
  // The tables may neither overlap nor run into the next fixed address.
  std::vector<ilexrom::RomTable> tables(std::begin(ilexrom::kTables), std::end(ilexrom::kTables));
  std::sort(tables.begin(), tables.end(), [](const ilexrom::RomTable& a, const ilexrom::RomTable& b) {
    return a.bank != b.bank ? a.bank < b.bank : a.address < b.address;
  });
  for (size_t i = 0; i + 1 < tables.size(); ++i) {
    const ilexrom::RomTable& a = tables[i];
    const ilexrom::RomTable& b = tables[i + 1];
    if (a.bank == b.bank && uint32_t(a.address) + a.bytes > b.address) {
      error = std::string("the table '") + a.role + "' runs into '" + b.role + "'";
      return false;
    }
  }
  for (const ilexrom::RomTable& t : tables) {
    // A banked table lies in the window, a fixed one above it: the game reads
    // each address from one of them, and the writers index by that bank.
    const bool banked = t.bank != ilexrom::kFixed;
    const uint32_t end = uint32_t(t.address) + t.bytes;
    if (banked ? t.address < kWindowAddress || end > kFixedAddress : t.address < kFixedAddress) {
      error = std::string("the table '") + t.role + "' lies outside its bank's addresses";
      return false;
    }
    if (t.bank == ilexrom::kFixed && t.address < ilexrom::kFreeRoom && uint32_t(t.address) + t.bytes > ilexrom::kFreeRoom) {
      error = std::string("the table '") + t.role + "' runs into the free room";
      return false;
    }
  }
  banks.assign(size_t(kBankCount) * kBankBytes, 0);
  // Each bank begins with its name, so a look at the window tells which
  // bank it shows.
  for (uint32_t n = 0; n < kBankCount; ++n) {
    const char name[8] = {'B', 'A', 'N', 'K', ' ', char('0' + n), 0, 0};
    std::memcpy(&banks[n * kBankBytes], name, sizeof name);
  }
  fixed.assign(0x10000 - kWindowAddress, 0);
  // Lives by switch (dip_b bits 0-1).
  const uint8_t lives[4] = {3, 4, 5, 2};
  std::memcpy(&fixed[ilexrom::kLivesBySwitch - kWindowAddress], lives, 4);
  // The extend tables (dip_b bits 3-4): records in the free room, each a
  // flag and three scores.
  static const uint32_t kExtends[4][3] = {
      {20000, 50000, 100000}, {30000, 80000, 150000}, {50000, 100000, 200000}, {100000, 200000, 500000}};
  uint32_t room = ilexrom::kFreeRoom;
  for (uint32_t k = 0; k < 4; ++k) {
    PutBe16(fixed, ilexrom::kExtendPointers + 2 * k, room);
    fixed[room - kWindowAddress] = 1;
    for (uint32_t s = 0; s < 3; ++s) PutBcd(fixed, room + 1 + 4 * s, kExtends[k][s]);
    room += ilexrom::kExtendRecordBytes;
  }
  if (!GameTables(banks, fixed, room, error)) return false;
  Rom rom(banks, fixed);
  Room records = FixedRoom();
  if (!StageTables(rom, records, error) || !PlayerTables(rom, records, error) || !EnemyTables(rom, records, error) ||
      !SpawnTables(rom, records, error) || !ItemTables(rom, records, error) ||
      !BlockTables(rom, records, error) || !FlowTables(rom, records, error))
    return false;
  // Rank floors (dip_b bits 5-6).
  const uint8_t floors[4] = {0, 1, 2, 3};
  std::memcpy(&fixed[ilexrom::kRankFloors - kWindowAddress], floors, 4);
  // The window starts as bank 0 until the start-up selects one.
  std::memcpy(fixed.data(), banks.data(), kBankBytes);
  return true;
}

bool DataImage(Look look, std::vector<uint8_t>& image, std::string& error) {
  image.assign(kImageBytes, 0);
  std::vector<uint8_t> banks, fixed;
  if (!RomPart(banks, fixed, error)) return false;
  const std::vector<uint8_t> splash = SplashTim(look), font = FontTim(look), palette = PaletteRecord(look),
                             sprites = SpriteSheetTim(look), background = BackgroundSheetTim(look);
  const std::vector<uint16_t> column = PictureColumn(look);
  return Place(image, kTitlePicture1, font.data(), font.size(), error) &&
         Place(image, kTitlePicture2, splash.data(), splash.size(), error) &&
         Place(image, kPaletteRows, palette.data(), palette.size(), error) &&
         Place(image, kRomBanks, banks.data(), banks.size(), error) &&
         Place(image, kFixedImage, fixed.data(), fixed.size(), error) &&
         Place(image, kPictureColumn, reinterpret_cast<const uint8_t*>(column.data()), column.size() * 2, error) &&
         Place(image, kSheetPicture1, sprites.data(), sprites.size(), error) &&
         Place(image, kSheetPicture2, background.data(), background.size(), error);
}

}  // namespace ilexbuild
