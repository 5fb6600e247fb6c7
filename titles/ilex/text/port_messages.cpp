// The port's own message table and its printer. The texts are ours; none
// holds a slash.
#include "titles/ilex/core/work_ram.h"
#include "titles/ilex/text/text_layer.h"

// The position in this table is the message number. PrintMessage in handlers.cpp asks for 17, 18
// and 23 by number, so entries must not be reordered or inserted before them.
const IlexPortMessage kIlexPortMessageTable[kIlexPortMessages] = {
    {0x2108, 3, "PUSH START"},       {0x2148, 3, "1 PLAYER"},        {0x2188, 3, "2 PLAYERS"},
    {0x21C8, 3, "CONTINUE"},         {0x2208, 3, "GAME OVER"},       {0x2248, 3, "PAUSE"},
    {0x2108, 4, "READY"},            {0x2148, 4, "STAGE CLEAR"},     {0x2188, 4, "THANK YOU"},
    {0x21C8, 4, "LOADING"},          {0x2208, 4, "SAVED"},           {0x2248, 4, "NO DATA"},
    {0x2108, 5, "EASY"},             {0x2148, 5, "NORMAL"},          {0x2188, 5, "HARD"},
    {0x21C8, 5, "HARDEST"},          {0x2208, 5, "RANKING"},         {0x2342, 0, "PLACEHOLDER DATA OF THIS"},
    {0x2362, 0, "PROJECT, MADE FOR ITS"}, {0x2208, 5, "OPTIONS"},    {0x2248, 5, "SOUND"},
    {0x2288, 5, "KEYS"},             {0x22C8, 5, "EXIT"},            {0x2382, 0, "PORT. NOT A RELEASE."},
};

// The low seven bits choose the message and a number past the table prints nothing. From 128 up
// the text is overwritten with spaces, still in the chosen colour.
void ilex_print_port_message(uint32_t message, uint32_t attribute, uint32_t position) {
  const uint32_t index = message & 127;
  if (index >= uint32_t(kIlexPortMessages)) return;
  const IlexPortMessage& m = kIlexPortMessageTable[index];
  uint32_t cell = position == 0xFFFF ? m.cell : position;
  const uint8_t colour = attribute == 255 ? m.attribute : uint8_t(attribute);
  for (const char* c = m.text; *c != 0; ++c, ++cell) {
    // Text that reaches the layer's edge is cut off there.
    if (!ilex_put_cell(cell, message >= 128 ? 0x20 : uint8_t(*c), colour)) return;
  }
}
