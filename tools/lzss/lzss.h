// A greedy LZSS parse for the packers of our data builders: the stream of
// literal units and back references that a form's unpacker reads back, each
// form writing the tokens in its own way. Units are bytes or 16-bit words.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lzss {

struct Form {
  int window;       // the farthest a reference reaches back, in units
  int min_length;   // shorter matches go as literals
  int max_length;
  // Units before the start read as 0 (the unpacker's window starts
  // cleared), so a stream may open with a reference into them; without it a
  // reference never reaches before the first unit.
  bool zero_preamble;
};

struct Token {
  bool literal;
  uint32_t unit;     // a literal's
  int length = 0;    // a reference's, in units
  int distance = 0;  // 1 for the unit just before
};

std::vector<Token> Parse(const std::vector<uint32_t>& units, const Form& form);

// Writes tokens in groups of up to eight behind a flag unit whose bits,
// lowest first, mark the literals: open_flags() writes a cleared flag unit
// and returns where; literal(flag_at, bit, unit) and reference(length,
// distance) write a token.
template <class OpenFlags, class Literal, class Reference>
void Emit(const std::vector<Token>& tokens, OpenFlags open_flags, Literal literal, Reference reference) {
  size_t flag_at = 0;
  for (size_t i = 0; i < tokens.size(); ++i) {
    if (i % 8 == 0) flag_at = open_flags();
    if (tokens[i].literal) literal(flag_at, int(i % 8), tokens[i].unit);
    else reference(tokens[i].length, tokens[i].distance);
  }
}

// The byte form of Emit: flag bytes and literal bytes appended to `out`;
// reference(length, distance) appends a reference's bytes.
template <class Reference>
void EmitBytes(const std::vector<Token>& tokens, std::vector<uint8_t>& out, Reference reference) {
  Emit(
      tokens,
      [&out] {
        out.push_back(0);
        return out.size() - 1;
      },
      [&out](size_t flag_at, int bit, uint32_t v) {
        out[flag_at] = uint8_t(out[flag_at] | 1 << bit);
        out.push_back(uint8_t(v));
      },
      reference);
}

}  // namespace lzss
