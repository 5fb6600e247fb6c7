// Laying the ROM image and writing it as source.
#include <algorithm>
#include <cstdio>
#include <string>

#include "titles/juniper/data/rom_layout.h"
#include "tools/juniper_data/juniper_data.h"

namespace juniper_data {

namespace {

// The eight bytes hold "0x", up to five hex digits and the terminator; snprintf cuts off anything
// longer.
std::string Hex(uint32_t v) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%04X", v);
  return text;
}

std::string Extent(const RomTable& t) {
  return t.name + " (" + Hex(t.address) + "-" + Hex(t.address + uint32_t(t.bytes.size()) - 1) + ")";
}

}  // namespace

// A bad object list is refused before `rom` is touched; a table refused later leaves it partly
// filled.
bool BuildRom(const std::vector<RomTable>& tables, std::vector<uint8_t>& rom, std::string& error) {
  std::vector<const RomTable*> order;
  for (const RomTable& t : tables) {
    if (t.object_list) {
      const size_t n = t.bytes.empty() ? 0 : t.bytes[0];
      // The count byte fixes the table's exact length, so a short or overlong list is refused too.
      if (t.bytes.empty() || n > size_t(jrom::kObjectListMost) || t.bytes.size() != 1 + n * jrom::kObjectRecordBytes) {
        error = t.name + ": an object list holds a count of at most " + std::to_string(jrom::kObjectListMost) +
                " and as many records of " + std::to_string(jrom::kObjectRecordBytes) + " bytes";
        return false;
      }
    }
    if (!t.bytes.empty()) order.push_back(&t);
  }
  // In address order, comparing a table with the one before it is enough: the tables already laid
  // end no later than that one.
  std::sort(order.begin(), order.end(), [](const RomTable* a, const RomTable* b) { return a->address < b->address; });
  rom.assign(jrom::kRomBytes, 0);
  const RomTable* previous = nullptr;
  for (const RomTable* t : order) {
    // The sum is taken in 32 bits, since 16 would wrap for a table near 0xFFFF and pass the check.
    const uint32_t end = uint32_t(t->address) + uint32_t(t->bytes.size());
    if (end > jrom::kRomBytes) {
      error = Extent(*t) + " leaves the ROM (0x0000-0x9FFF)";
      return false;
    }
    // Touching is allowed: three bytes at 0x0100 leave 0x0103 free.
    if (previous && t->address < previous->address + previous->bytes.size()) {
      error = Extent(*t) + " overlaps " + Extent(*previous);
      return false;
    }
    std::copy(t->bytes.begin(), t->bytes.end(), rom.begin() + t->address);
    previous = t;
  }
  return true;
}

std::string RomSource(const std::vector<uint8_t>& rom) {
  std::string out = "// JUNIPER's ROM image, made by tools/juniper_data.\n";
  char byte[8];
  for (size_t i = 0; i < rom.size(); ++i) {
    std::snprintf(byte, sizeof byte, "0x%02X,", rom[i]);
    out += byte;
    out += (i % 16 == 15) ? "\n" : " ";
  }
  return out;
}

}  // namespace juniper_data
