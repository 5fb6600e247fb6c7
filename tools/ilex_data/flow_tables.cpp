// ILEX's flow tables of ours: every stage starts with the ready steps; the
// map screen is a route of seven stations along a road, its marker on the
// station of the stage; the clear walk is the hero's walk; the exit key
// falls from above the last screen's exit onto the ground; the gate opens
// in two frames, stone bars going; the clear texts are "STAGE" and
// "CLEAR" and each stage's bonus is worth more; the scenes' actors.
#include "tools/ilex_data/ilex_data.h"
#include "tools/ilex_data/rom_writer.h"
#include "tools/ilex_data/sprites.h"
#include "tools/ilex_data/stage_tiles.h"

namespace ilexbuild {

namespace {

using namespace ilexrom;
using S = Sprite;
constexpr uint8_t kF = kFixed;

// The route: seven stations (stone pillars) on a road; the layer's cells
// run up a column, the stream's rows are columns from the bottom up.
constexpr int kRouteColumns = 24, kRouteHeight = 14;
constexpr uint8_t kRoad = stagetiles::kCobbles, kGround = stagetiles::kGroundFill, kStation = stagetiles::kStone;
constexpr uint8_t kSkyCode = 0x01, kMapAttribute = 0;
constexpr bool IsStation(int column) { return column % 3 == 1 && column / 3 < int(kStages); }

// A frame entry of explicit tile codes (column by column, each from the
// bottom up), then its attribute and hold; with `loop` the script's jump
// back to it. Returns the bytes written.
uint32_t CodesFrame(Rom& rom, uint8_t bank, uint32_t at, const std::vector<uint8_t>& codes, uint8_t attribute,
                    uint8_t hold, bool loop) {
  uint32_t p = at;
  rom.Byte(bank, p++, codes[0]);
  rom.Byte(bank, p++, attribute);
  for (size_t i = 1; i < codes.size(); ++i) rom.Byte(bank, p++, codes[i]);
  rom.Byte(bank, p++, loop ? 0x80u | hold : hold);
  if (loop) rom.Be16(bank, p, at), p += 2;
  return p - at;
}

// The scenes' actors: the opening's hero walks in his tunic under two
// flashes of lightning; the second actor stands, then walks; the armour
// stands beside them (the helmet on the breastplate); the abductor is the
// horned beast, in the second opening drawn in a 4 x 4 frame.
bool SceneTables(Rom& rom, Room& room, std::string& error) {
  if (WriteScript(rom, room, {S::kHeroWalkA, S::kHeroWalkB}, 7, true, kOpeningWalk, 1) == 0 ||
      WriteScript(rom, room, {S::kHeroStand}, 0x7F, true, kHeroHappy) == 0)
    return error = room.error(), false;
  static const uint8_t kFlashes[kOpeningFlashPairs][2] = {{13, 4}, {1, 4}};
  for (uint32_t k = 0; k < kOpeningFlashPairs; ++k) rom.Bytes(kF, kOpeningFlashes + 2 * k, {kFlashes[k][0], kFlashes[k][1]});
  const std::vector<uint8_t>& a = Codes(S::kLadyA);
  const std::vector<uint8_t>& b = Codes(S::kLadyB);
  const uint8_t lady = SpriteAttribute(S::kLadyA), blank = Codes(S::kBlank)[0];
  // Standing and afraid are shown only: their tiles and attribute.
  rom.Bytes(kF, kLadyStand, {a[0], lady, a[1]});
  rom.Bytes(kF, kLadyAfraid, {b[0], lady, b[1]});
  // Carried: one long frame that runs on into the walk after it.
  CodesFrame(rom, kF, kLadyCarried, a, lady, 0x7F, false);
  CodesFrame(rom, kF, kLadyWalk, a, lady, 7, false);
  CodesFrame(rom, kF, kLadyWalk + 4, b, lady, 7, false);
  rom.Byte(kF, kLadyWalk + 7, 0x87);
  rom.Be16(kF, kLadyWalk + 8, kLadyWalk);
  // The ending: she stands in the right column of a 2 x 2 frame.
  CodesFrame(rom, kF, kLadyEnding, {blank, blank, a[0], a[1]}, lady, 0x7F, true);
  CodesFrame(rom, kF, kArmourLying, {Codes(S::kBreastplate)[0], Codes(S::kHelmet)[0]}, SpriteAttribute(S::kHelmet), 0x7F,
             true);
  // Holds by state: the approach, the hover, the swoop, -, the carry, the
  // flight away.
  rom.Bytes(kF, kAbductorHolds, {40, 40, 20, 0, 2, 90, 0});
  // Speeds {x, y}: down and left onto her, then up and away with her.
  rom.Be16(kF, kAbductorApproach, 0xFF00);
  rom.Be16(kF, kAbductorApproach + 2, 0xFEE0);
  rom.Be16(kF, kAbductorFlight, 0x0080);
  rom.Be16(kF, kAbductorFlight + 2, 0x0180);
  const std::vector<uint8_t>& beast = Codes(S::kGuardian);
  const uint8_t beast_attr = SpriteAttribute(S::kGuardian);
  for (uint32_t at : {uint32_t(kAbductorHover), uint32_t(kAbductorSwoop), uint32_t(kAbductorFly)})
    CodesFrame(rom, 4, at, beast, beast_attr, 0x7F, true);
  std::vector<uint8_t> big;
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) big.push_back(c < 3 && r < 3 ? beast[size_t(3 * c + r)] : blank);
  CodesFrame(rom, 4, kSceneAbductor, big, beast_attr, 0x7F, true);
  return true;
}

}  // namespace

bool FlowTables(Rom& rom, Room& room, std::string& error) {
  // The last stage starts with the second opening.
  for (uint32_t s = 0; s < kStages; ++s) rom.Be16(kF, kStageEntries + 2 * s, s + 1 == kStages ? 0x6F90 : 0x6F8A);
  // The weapon check shows weapon 3's panel tiles.
  for (uint32_t i = 0; i < 4; ++i) rom.Byte(kF, kWeaponCheckCodes + i, *rom.At(3, kWeaponTiles + 4 * 3 + i));
  // The map picture, column by column.
  uint32_t p = kMapPicture;
  for (int c = 0; c < kRouteColumns; ++c) {
    for (int k = 0; k < kRouteHeight; ++k) {
      uint8_t code = k == 0 ? kGround : k == 1 ? kRoad : (k == 2 || k == 3) && IsStation(c) ? kStation : kSkyCode;
      rom.Bytes(kF, p, {code, kMapAttribute});
      p += 2;
    }
    rom.Byte(kF, p++, 0);
  }
  rom.Byte(kF, p++, 0);
  if (p > kMapPictureEnd) {
    error = "the map picture runs past its room";
    return false;
  }
  // The marker {y, x} over each station: stages 4-6 after the map's scroll
  // of 142 pixels.
  const uint32_t markers = room.Take(2 * kStages, "the map markers");
  if (markers == 0) return error = room.error(), false;
  for (uint32_t k = 0; k < kRestartPoints; ++k) rom.Be16(kF, kMapMarkers + 2 * k, markers);
  for (uint32_t s = 0; s < kStages; ++s) {
    const int x = 16 * (3 * int(s) + 1) + 8 - (s >= 4 ? 142 : 0);
    rom.Bytes(kF, markers + 2 * s, {0x88, uint8_t(x)});
  }
  WriteScript(rom, room, {S::kHeroWalkA, S::kHeroWalkB}, 7, true, kClearWalkScript);
  // The key: high over the exit (the climbs' exit is above their top), falling 2 pixels a frame.
  // Stages 1-3 lie a screen above one another, and the key starts over
  // each one's own ground: from under it, it fell out of reach and the
  // clear never ended.
  for (uint32_t s = 0; s < kClearStages; ++s) rom.Be16(kF, kExitKeyY + 2 * s, s < 4 ? 0x00C0 + 0x100 * s : 0x0BC0);
  WriteScript(rom, room, {S::kKey}, 0x7F, true, kExitKeyScript);
  WriteScript(rom, room, {S::kKey}, 0x7F, true, kExitKeyFall);
  rom.Be16(kF, kExitKeyVelocity, 0xFE00);
  // The gate: three cells wide, four high, on the ground a little past the
  // key (the first stage's ground a cell lower).
  for (uint32_t s = 0; s < kStages; ++s) rom.Be16(kF, kGateCells + 2 * s, s == 0 ? 0x2ACD : s < 4 ? 0x2ACC : 0x2ACA);
  for (uint32_t f = 1; f <= 2; ++f) {
    const uint32_t at = room.Take(13, "a gate frame");
    if (at == 0) return error = room.error(), false;
    rom.Be16(kF, kGateFrames + 2 * f, at);
    rom.Byte(kF, at, 0);
    rom.Byte(kF, kGateAttributes + f, 0);
    for (uint32_t r = 0; r < 3; ++r)
      for (uint32_t c = 0; c < 4; ++c) {
        const bool bar = c == 0 || c == 3 || (f == 1 && r == 0);
        rom.Byte(kF, at + 1 + 4 * r + c, bar ? kStation : 0);
      }
  }
  static const uint16_t kBonus[kClearStages] = {0x0C08, 0x0C0A, 0x0C0C, 0x0C0D, 0x0C0E, 0x0C0F};
  for (uint32_t s = 0; s < kClearStages; ++s) {
    const char* text = "STAGECLEAR";
    for (uint32_t i = 0; i < 10; ++i) rom.Byte(kF, kClearTexts + 10 * s + i, uint8_t(text[i]));
    rom.Be16(kF, kBonusRequests + 2 * s, kBonus[s]);
  }
  return SceneTables(rom, room, error);
}

}  // namespace ilexbuild
