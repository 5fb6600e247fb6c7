// Builder of MES message files from a text file (format: shell/text/message.h).
//
// The text holds one message per line. Printable ASCII characters become
// glyphs of page 0 (character - 31), a space the space code 0xFFFD. Escapes:
//   \n       new line (0xFFFE)
//   \\       a backslash
//   \xHHHH   any 16-bit code, e.g. \x0105 for glyph 5 of page 1
// Every message ends with 0xFFFF.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace meswrite {

using Codes = std::vector<uint16_t>;

// The messages of a text; false (with the line and a reason) on a bad line.
bool Parse(const std::string& text, std::vector<Codes>& out, std::string& err);
// One line of text as codes, the final 0xFFFF included.
bool ParseLine(const std::string& line, Codes& out, std::string& err);
// The MES bytes of the messages.
std::vector<uint8_t> Encode(const std::vector<Codes>& messages);

}  // namespace meswrite
