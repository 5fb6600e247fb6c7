// ILEX's text layer: 32 x 32 character cells at 0x2000-0x23FF, the cell of
// row r, column c at 0x2000 + 32r + c, each cell's attribute (colour) 0x400
// higher. Everything the game prints goes through the writers below, which
// never store outside the layer: a cell or a text that comes from the data
// image and lies outside prints nothing there, and a text that runs past
// the last cell stops. Scores are 8-digit packed-decimal values of 4 bytes,
// most significant first; the number printers store digit values 0-15 (the
// font's digit glyphs), not ASCII.
#pragma once

#include <cstdint>

#include "titles/ilex/data/rom_layout.h"

namespace ilextext {
inline constexpr uint32_t kCells = 0x2000, kCellsEnd = 0x2400, kAttributeOffset = 0x400;
inline constexpr uint32_t kBackgroundEnd = 0x3000;
constexpr uint32_t Cell(uint32_t row, uint32_t column) { return kCells + 32 * row + column; }
constexpr bool InLayer(uint32_t cell) { return cell >= kCells && cell < kCellsEnd; }
inline constexpr uint32_t kScoreColour = 0x00F1;
using ilexrom::kMessageTable, ilexrom::kPointTable, ilexrom::kPanelTiles, ilexrom::kWeaponTiles;
inline constexpr uint8_t kSlash = 0x2F;
}  // namespace ilextext

// One character and its attribute; false (and nothing stored) for a cell
// outside the layer.
bool ilex_put_cell(uint32_t cell, uint8_t character, uint8_t attribute);
// A character alone, the attribute left as it is.
bool ilex_put_char(uint32_t cell, uint8_t character);
// `count` cells from `cell` on set to `character` with `attribute`, up to
// the layer's end.
void ilex_fill_cells(uint32_t cell, uint32_t count, uint8_t character, uint8_t attribute);

// The port's own messages (24 entries): the rights lines 17, 18 and 23 and
// the front end's texts. Message + 128 prints spaces; attribute 255 takes
// the entry's, position 0xFFFF the entry's cell. A message above 23 prints
// nothing.
void ilex_print_port_message(uint32_t message, uint32_t attribute, uint32_t position);
inline constexpr int32_t kIlexPortMessages = 24;
struct IlexPortMessage {
  uint16_t cell;
  uint8_t attribute;
  const char* text;
};
extern const IlexPortMessage kIlexPortMessageTable[kIlexPortMessages];

// The printers of the service handlers.
void PrintBcd8(uint32_t source, uint32_t cell, uint8_t colour);
void PrintHexByte(uint8_t value, uint32_t cell);
void EraseMessage(uint8_t n);
void ClearCells(uint32_t count, uint32_t cell);
// `score_colour` = 4, message 0 and the high score (after the title hooks
// restore the ranking).
void DrawHighScoreLine();
void DrawWeaponPanelAll();
void DrawWeaponFrame();
void DrawGridBlock(uint32_t first_cell);
// Command 12 as the ring reader serves it: point ids of 24 and more score
// id - 24 twice.
void AddScoreRequest(uint8_t n);
