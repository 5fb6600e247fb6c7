// KAURI's XA track table, by command character: {file, channel, start
// sector, loop sector (-1 none), end sector}. Files 7 and 8 carry the long
// tracks; the entries no command reaches keep the first entry's form.
#include <cstddef>
#include <utility>

#include "titles/kauri/port/music.h"

namespace {

constexpr XaTrack kNone = {0, 0, 0, -1, 4096};

constexpr XaTrack Track(int32_t ch) {
  if (ch == 21) return {7, 0, 0, 1448, 10105};
  if (ch == 71) return {7, 4, 0, -1, 491};
  if (ch > 21 && ch < 32) return {int16_t(7 + (ch & 1)), int16_t(ch % 8), 0, 600, int16_t(4000 + 100 * (ch - 21))};
  if (ch == '<' || ch == '=' || ch == '@' || ch == 'A') return {8, int16_t(ch % 8), 0, -1, 900};
  return kNone;
}

template <std::size_t... I>
constexpr std::array<XaTrack, sizeof...(I)> Table(std::index_sequence<I...>) {
  return {Track(int32_t(I))...};
}

}  // namespace

const std::array<XaTrack, kXaTracks> kXaTrackTable = Table(std::make_index_sequence<kXaTracks>());
