// JUNIPER's attract and map tables in the ROM: the demo records and the
// title scene's animation codes (the game's), the six areas' maps and block tables (ours: scenery a player can read,
// rivers and fields of the tile banks' pictures), the section offsets, the
// stage areas, the area table and the flash palettes (the game's layout).
#include <string>

#include "titles/juniper/data/rom_layout.h"
#include "tools/juniper_data/juniper_data.h"

namespace juniper_data {

namespace {

void Word(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(uint8_t(v));
  out.push_back(uint8_t(v >> 8));
}

// The blocks an area's tables hold: as many as the room from the code
// table to the attribute table and from there to the area's end allows.
int Blocks(const jrom::MapArea& a) {
  const int codes = (a.attributes - a.codes) / 16, attributes = (a.end - a.attributes) / 16;
  return codes < attributes ? codes : attributes;
}

// A block's 4 x 4 tile codes: block b is scenery of kind b % 8 (fields,
// forest, river, road...), its tiles the kind's row of the tile banks,
// with the block's number shifting the columns so neighbours differ.
uint8_t BlockCode(int area, int block, int tile) {
  const int kind = block % 8, column = (block / 8 + tile) % 8;
  const int row = (kind + area) % 7;  // rows 0-6 of 16 x 16 tiles (codes below 0x70)
  return uint8_t(row * 16 + column + (tile >= 8 ? 8 : 0));
}

}  // namespace

std::vector<RomTable> MapTables() {
  std::vector<RomTable> tables;
  tables.push_back({"demo records", jrom::kDemoRecords, {1, 0, 0, 4, 1, 1, 1, 4, 1, 2, 2, 4}});
  tables.push_back({"title animation", jrom::kTitleAnimation, {0x36, 0x37, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E}});
  RomTable sections{"section offsets", jrom::kSectionOffsets, {}};
  for (int s = 0; s < 16; ++s) {
    const uint16_t offset = uint16_t(0x01F8 - 0x20 * s);
    sections.bytes.push_back(uint8_t(offset >> 8));
    sections.bytes.push_back(uint8_t(offset));
  }
  tables.push_back(sections);
  RomTable stages{"stage areas", jrom::kStageAreas, {}};
  for (int s = 0; s < 3; ++s) {
    const jrom::MapArea& a = jrom::kMapAreas[2 * s];
    Word(stages.bytes, a.map);
    Word(stages.bytes, a.codes);
    Word(stages.bytes, a.attributes);
    stages.bytes.push_back(a.palette);
    stages.bytes.push_back(0);
  }
  tables.push_back(stages);
  RomTable areas{"area table", jrom::kAreaTable, {}};
  for (const jrom::MapArea& a : jrom::kMapAreas) {
    Word(areas.bytes, a.offset);
    Word(areas.bytes, a.map);
    Word(areas.bytes, a.codes);
    Word(areas.bytes, a.attributes);
    areas.bytes.push_back(a.palette);
  }
  tables.push_back(areas);
  tables.push_back({"flash palettes", jrom::kFlashPalettes, {1, 2, 0, 1}});
  // Each map and block table; the odd areas share one block table.
  for (int area = 0; area < jrom::kAreas; ++area) {
    const jrom::MapArea& a = jrom::kMapAreas[area];
    const int blocks = Blocks(a);
    RomTable map{"map " + std::to_string(area), a.map, {}};
    for (int row = 0; row <= a.offset / 8; ++row) {
      for (int k = 0; k < 8; ++k) {
        const int block = (row * 3 + k * 5 + area) % blocks;
        const bool flipped = (row + k) % 7 == 0;
        map.bytes.push_back(uint8_t(block | (flipped ? 0x80 : 0)));
      }
    }
    tables.push_back(map);
    if (area % 2 == 1 && area != 1) continue;
    RomTable codes{"block codes " + std::to_string(area), a.codes, {}};
    RomTable attributes{"block attributes " + std::to_string(area), a.attributes, {}};
    for (int b = 0; b < blocks; ++b) {
      for (int t = 0; t < 16; ++t) {
        codes.bytes.push_back(BlockCode(area, b, t));
        attributes.bytes.push_back(uint8_t(a.palette * 4 + b % 4));
      }
    }
    tables.push_back(codes);
    tables.push_back(attributes);
  }
  return tables;
}

}  // namespace juniper_data
