// SEQUOIA's front-end text records: the status texts, the title's logo,
// subtitle, notices and prompt, the ranking's head and lines, the game-over
// text, in the font's glyph codes
// (placeholder wording of ours at the places the game's routines use), and
// the score panel's fixed cells.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace sequoia_text {

// The glyph code of a character: digits 0-9, letters 10-35, blank 36,
// '%' 45, hyphen 55, '?' 104, '.' 196, '#' the logo's block 137, '=' a
// full energy cell.
consteval uint8_t Glyph(char c) {
  if (c >= '0' && c <= '9') return uint8_t(c - '0');
  if (c >= 'A' && c <= 'Z') return uint8_t(c - 'A' + 10);
  if (c == '%') return 45;
  if (c == '-') return 55;
  if (c == '?') return 104;
  if (c == '.') return 196;
  if (c == '#') return 137;
  if (c == '=') return 136;
  return 36;
}

// A record of `height` lines of `width` characters (the text holds them
// line after line).
template <size_t W, size_t H, size_t N>
consteval std::array<uint8_t, 5 + W * H> Record(uint16_t address, uint8_t attribute, const char (&text)[N]) {
  static_assert(N == W * H + 1, "the text holds width x height characters");
  std::array<uint8_t, 5 + W * H> r{};
  r[0] = uint8_t(address & 0xFF);
  r[1] = uint8_t(address >> 8);
  r[2] = uint8_t(W);
  r[3] = uint8_t(H);
  r[4] = attribute;
  for (size_t i = 0; i < W * H; ++i) r[5 + i] = Glyph(text[i]);
  return r;
}

}  // namespace sequoia_text

// The status texts: player 1's score head over a score of 0, the high
// score's head, player 2's.
extern const uint8_t* const sequoia_status_texts[3];
// The title: the logo's two blocks and the subtitle; the notices, the
// prompt and the game-over text by screen mode (0 and 1, or 2).
extern const uint8_t* const sequoia_logo_texts[3];
const uint8_t* sequoia_notice_text(int32_t screen_mode);
extern const uint8_t* const sequoia_prompt_text;
extern const uint8_t* const sequoia_game_over_text;
// The ranking's head and the lines of its five places, by screen mode.
const uint8_t* sequoia_ranking_head(int32_t screen_mode);
const uint8_t* sequoia_ranking_line(int32_t screen_mode, int32_t place);
// The play area's text block, cleared by the flows.
extern const uint8_t* const sequoia_play_area_block;

// The score panel's fixed cells in orientation 1: cell, code, attribute.
struct SequoiaPanelCell {
  uint8_t cell, code, attribute;
};
extern const SequoiaPanelCell sequoia_panel_frame[8];
// Where the two score heads (7 cells each, +32 a cell) lie: in the text map
// outside orientation 1, in the score panel in it.
inline constexpr int32_t kHeadTextCells[2] = {62, 670};
inline constexpr int32_t kHeadPanelCells[2] = {3, 25};
