// PLACEHOLDER DATA of our own: the pattern lines of the ships' tilts, their
// deaths and the charge indicator, over pictures of object page 1 (drawn
// by sprite_art.cpp on the demo disc). A tilt keeps the ship's hit box; the
// charge glow sits at the nose, which dips with the tilt.
#include <sstream>

#include "titles/alder/board/image_layout.h"
#include "tools/alder_data/alder_data.h"

namespace alder_data {

// The 32 x 32 pictures from row 4 of the page, eight a row pair.
int ShipPictureTile(int n) { return 0x40 + (n / 8) * 0x20 + (n % 8) * 2; }
int ChargeGlowTile(int n) { return 0x24 + n; }

namespace {

std::string Hex(uint32_t v) {
  std::ostringstream o;
  o << "0x" << std::hex << v;
  return o.str();
}

// A line of one piece: number, attribute, hit box, tile and offset.
void Line(std::ostringstream& out, uint32_t number, uint32_t attribute, const char* box, int cell, int dx, int dy) {
  constexpr uint32_t kShipPage = 1;
  out << Hex(number) << ' ' << Hex(attribute) << ' ' << box << ' ' << Hex(kShipPage << 8 | uint32_t(cell)) << ' '
      << dx << ' ' << dy << '\n';
}

}  // namespace

std::string ShipPatternsText() {
  using alder::kChargePhases;
  using alder::kTiltClasses;
  std::ostringstream out;
  out << "# The ships by player and tilt class, and each player's death.\n";
  for (uint32_t player = 0; player < 2; ++player) {
    const uint32_t ship = 0x1100 | (player + 1);  // 32 x 32 in the player's palette
    for (uint32_t tilt = 0; tilt < kTiltClasses; ++tilt) {
      const uint32_t n = kTiltClasses * player + tilt;
      Line(out, alder::kPatternShipTilt + n, ship, "-10 -10 20 20", ShipPictureTile(int(n)), -16, -16);
    }
    Line(out, alder::kPatternShipDeath + player, ship, "0 0 0 0", ShipPictureTile(int(2 * kTiltClasses + player)),
         -16, -16);
  }
  out << "# The charge indicator: a glow that swells and fades over the phases.\n";
  static constexpr int kGlowOfPhase[kChargePhases] = {0, 1, 2, 3, 4, 4, 3, 2, 1, 0, 1, 2, 3, 4, 2};
  for (uint32_t player = 0; player < 2; ++player) {
    for (uint32_t tilt = 0; tilt < kTiltClasses; ++tilt) {
      const int nose_dy = (int(tilt) - 4) * 5 / 8;
      for (uint32_t phase = 0; phase < kChargePhases; ++phase) {
        const uint32_t n = kChargePhases * (kTiltClasses * player + tilt) + phase;
        Line(out, alder::kPatternCharge + n, player + 1, "0 0 0 0", ChargeGlowTile(kGlowOfPhase[phase]), 6,
             -8 + nose_dy);
      }
    }
  }
  return out.str();
}

}  // namespace alder_data
