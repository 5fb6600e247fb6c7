// ILEX's enemy tables of ours: the bit masks, which weapons harm which
// type (all of them every type but the last guardian, which only weapon 3,
// the axe, harms), where a type keeps its hit points, the boxes of
// the shot test by weapon and of the body test by kind (the player
// standing and crouched), the weapons that stop at the first enemy, the
// point ids; the explosions (bursts of fire turning to smoke), the end
// frames' points, the turret's tables of types 16-18; and the missiles'
// velocity tables, scripts, shot counts and boxes.
#include <cmath>

#include "tools/ilex_data/ilex_data.h"
#include "tools/ilex_data/rom_writer.h"
#include "tools/ilex_data/sprites.h"

namespace ilexbuild {

namespace {

using namespace ilexrom;
using S = Sprite;

constexpr uint8_t kF = kFixed;
constexpr uint8_t kHold = 0x7F;

// Half the width and height of each sprite kind (columns and rows of 16
// pixels), a little inside the picture.
struct Half {
  int w, h;
};
constexpr uint8_t kShapes[kSpriteKinds][2] = {{1, 1}, {1, 2}, {2, 1}, {2, 2}, {3, 3}, {3, 1},
                                             {4, 4}, {4, 1}, {1, 3}, {3, 2}, {1, 4}};
Half KindHalf(uint32_t kind) { return {8 * kShapes[kind][0] - 2, 8 * kShapes[kind][1] - 2}; }
// The body of a type in the shot test: the guardians are larger.
Half TypeHalf(uint32_t type) {
  if (type == 13) return {30, 30};
  if (type == 6 || type == 8 || type == 12) return {22, 22};
  return {14, 14};
}

// A box {x offset, x span, y offset, y span}, 16-bit each: the test holds
// when offset + the enemy's coordinate - the other's lies in 0..span.
void Box(Rom& rom, uint32_t at, int x_offset, int x_span, int y_offset, int y_span) {
  rom.Be16(kF, at, uint16_t(x_offset));
  rom.Be16(kF, at + 2, uint16_t(x_span));
  rom.Be16(kF, at + 4, uint16_t(y_offset));
  rom.Be16(kF, at + 6, uint16_t(y_span));
}

// Point ids by type (the values of the text tables: 3 is 100, 4 200, 5
// 300, 6 500, 7 800, 8 1000, 9 1500, 10 2000, 15 8000), matching the end
// frame each type shows.
constexpr uint8_t kPoints[kEnemyTypes - 1] = {3, 4, 4, 5, 4, 6, 10, 9, 9, 4, 7, 5, 8, 15, 2, 0, 3, 3};
// Where a type keeps its hit points (byte handle + n; 0 one hit kills).
constexpr uint8_t kHitPoints[kEnemyTypes] = {0, 0, 0, 0, 0, 30, 21, 0, 24, 0, 0, 0, 23, 21, 0, 0, 0, 0, 0};
constexpr uint8_t kStops[kWeapons] = {1, 0, 1, 0, 1};

// ---- The missiles ----
// By kind: the speed in 1/4 pixels a frame, the pictures (by facing:
// right, left), the palette row, the shot count (0: shots pass; 1: the
// missile stops them and stays; 2: the first shot destroys it) and how it
// is started: by facing in 16 directions (0 right, counting
// anticlockwise), the turret's bolt by its two sides, the carried pot by
// its four (right, down, left, up), or one script for any facing.
enum class Faces { kSixteen, kTwo, kFour, kScript };
struct MissileKind {
  int quarter_pixels;
  S right, left;
  int palette;
  uint8_t shots;
  Faces faces;
};
constexpr MissileKind kMissileLooks[kMissileKinds] = {
    {4, S::kSpell, S::kSpell, 2, 0, Faces::kScript},          // 0 the spell that changes the player
    {12, S::kArrow, S::kArrowLeft, 2, 1, Faces::kSixteen},    // 1 an arrow
    {8, S::kFireShotA, S::kFireShotA, 2, 2, Faces::kSixteen}, // 2 a fire shot
    {8, S::kRock, S::kRock, 2, 1, Faces::kSixteen},           // 3 a thrown rock
    {8, S::kPot, S::kPot, 2, 2, Faces::kFour},                // 4 the pot a carrier drops
    {10, S::kBolt, S::kBoltLeft, 2, 2, Faces::kTwo},          // 5 the turret's bolt
    {6, S::kOrb, S::kOrb, 2, 2, Faces::kSixteen},             // 6 an aimed orb
    {5, S::kOrb, S::kOrb, 3, 2, Faces::kScript},              // 7 an aimed spark
    {0, S::kKnife, S::kKnifeLeft, 2, 2, Faces::kSixteen},     // 8 a knife, by speed row
    {7, S::kBone, S::kBone, 2, 2, Faces::kSixteen},           // 9 a bone
    {0, S::kRock, S::kRock, 2, 1, Faces::kSixteen},           // 10 a dropped stone, by speed row
    {4, S::kFireShotA, S::kFireShotB, 3, 0, Faces::kScript},  // 11 an ember
};
constexpr int kRowQuarters[4] = {4, 6, 8, 10};

// A velocity table of 16 directions at `quarters` / 4 pixels a frame
// (8.8, y upwards), or of the pot's four.
uint32_t Velocities(Rom& rom, Room& room, int quarters, Faces faces) {
  const int n = faces == Faces::kFour ? 4 : faces == Faces::kTwo ? 2 : 16;
  const uint32_t at = room.Take(4 * n, "a missile velocity table");
  for (int d = 0; d < n && at != 0; ++d) {
    const double a = faces == Faces::kFour ? -d * 3.14159265358979 / 2
                     : faces == Faces::kTwo ? d * 3.14159265358979
                                            : d * 3.14159265358979 / 8;
    rom.Be16(kF, at + 4 * d, uint16_t(int16_t(std::lround(64.0 * quarters * std::cos(a)))));
    rom.Be16(kF, at + 4 * d + 2, uint16_t(int16_t(std::lround(64.0 * quarters * std::sin(a)))));
  }
  return at;
}

void Missiles(Rom& rom, Room& room, Room& bank4) {
  const uint32_t shot_boxes = room.Take(8 * kMissileKinds * 2, "the missiles' shot boxes");
  for (uint32_t k = 0; k < kMissileKinds && shot_boxes != 0; ++k) {
    const MissileKind& m = kMissileLooks[k];
    // Where it goes by facing, and how it looks.
    uint32_t velocities = 0;
    if (m.quarter_pixels == 0) {
      velocities = bank4.Take(8, "a missile's speed rows");
      for (uint32_t r = 0; r < 4 && velocities != 0; ++r)
        rom.Be16(4, velocities + 2 * r, Velocities(rom, room, kRowQuarters[r], m.faces));
    } else {
      velocities = Velocities(rom, room, m.quarter_pixels, m.faces);
    }
    rom.Be16(4, kMissileVelocities + 2 * k, velocities);
    uint32_t script = 0;
    if (m.faces == Faces::kScript) {
      script = m.right == m.left ? WriteScript(rom, room, {m.right}, kHold, true, 0, m.palette)
                                 : WriteScript(rom, room, {m.right, m.left}, 3, true, 0, m.palette);
    } else if (m.faces == Faces::kFour) {
      // Wide (kind 2) right and left, tall (kind 1) down and up: the pot
      // and a blank tile either way.
      script = room.Take(8 + 6, "the pot's scripts");
      const uint32_t frame = script + 8;
      for (uint32_t f = 0; f < 4 && script != 0; ++f) rom.Be16(kF, script + 2 * f, frame);
      if (script != 0) {
        rom.Bytes(kF, frame, {Codes(m.right)[0], SpriteAttribute(m.right, m.palette), Codes(S::kBlank)[0],
                              uint8_t(0x80 | kHold)});
        rom.Be16(kF, frame + 4, frame);
      }
    } else {
      const uint32_t right = WriteScript(rom, room, {m.right}, kHold, true, 0, m.palette);
      const uint32_t left = m.left == m.right ? right : WriteScript(rom, room, {m.left}, kHold, true, 0, m.palette);
      const uint32_t n = m.faces == Faces::kTwo ? 2 : 16;
      script = room.Take(2 * n, "a missile's scripts by facing");
      for (uint32_t f = 0; f < n && script != 0; ++f) {
        const bool leftwards = n == 2 ? f == 1 : f > 4 && f < 12;
        rom.Be16(kF, script + 2 * f, leftwards ? left : right);
      }
    }
    rom.Be16(kF, kMissileScripts + 2 * k, script);
    // The tests: against a shot (the lance long), against the player.
    const Half body = k == 0 ? Half{12, 12} : Half{6, 6};
    for (uint32_t w = 0; w < kWeapons; ++w) rom.Byte(kF, kMissileShotCounts + kMissileKinds * w + k, m.shots);
    for (uint32_t lance = 0; lance < 2; ++lance) {
      const Half shot = lance != 0 ? Half{16, 4} : Half{6, 6};
      const int x = body.w + shot.w, y = body.h + shot.h;
      Box(rom, shot_boxes + 8 * (kMissileKinds * lance + k), x, 2 * x, y, 2 * y);
    }
    Box(rom, kMissileStandBoxes + 8 * k, body.w + 8, 2 * (body.w + 8), body.h + 14, 2 * (body.h + 14));
    Box(rom, kMissileCrouchBoxes + 8 * k, body.w + 8, 2 * (body.w + 8), body.h + 15, 2 * (body.h + 7));
  }
  for (uint32_t w = 0; w < kWeapons; ++w)
    rom.Be16(kF, kMissileShotBoxes + 2 * w, shot_boxes + (w == 1 ? 8 * kMissileKinds : 0));
}

}  // namespace

bool EnemyTables(Rom& rom, Room& room, std::string& error) {
  for (uint32_t i = 0; i < 8; ++i) rom.Byte(kF, kBitMasks + i, 0x80 >> i);
  for (uint32_t t = 0; t < kEnemyTypes; ++t) {
    rom.Byte(kF, kWeaponMasks + t, t == 13 ? 0x80 >> 3 : 0xF8);
    rom.Byte(kF, kHitPointOffsets + t, kHitPoints[t]);
    if (t + 1 < kEnemyTypes) rom.Byte(kF, kTypePointIds + t, kPoints[t]);
  }
  // The shot test: a shot's half sizes (the lance is long) and the type's.
  for (uint32_t w = 0; w < kWeapons; ++w) {
    rom.Byte(kF, kStopFlags + w, kStops[w]);
    const Half shot = w == 1 ? Half{16, 4} : Half{6, 6};
    const uint32_t boxes = room.Take(8 * kEnemyTypes, "the shot boxes");
    for (uint32_t t = 0; t < kEnemyTypes && boxes != 0; ++t) {
      const Half body = TypeHalf(t);
      const int x = body.w + shot.w, y = body.h + shot.h;
      Box(rom, boxes + 8 * t, x, 2 * x, y, 2 * y);
    }
    rom.Be16(kF, kShotBoxes + 2 * w, boxes);
  }
  // The body test by the enemy's kind: the player 8 either side of his x,
  // 14 above and below his y standing; crouched his upper half is gone.
  for (uint32_t k = 0; k < kSpriteKinds; ++k) {
    const uint32_t boxes = room.Take(2 * kCrouchBoxes, "the body boxes");
    const Half e = KindHalf(k);
    for (uint32_t t = 0; t < kEnemyTypes && boxes != 0; ++t) {
      Box(rom, boxes + 8 * t, e.w + 8, 2 * (e.w + 8), e.h + 14, 2 * (e.h + 14));
      Box(rom, boxes + kCrouchBoxes + 8 * t, e.w + 8, 2 * (e.w + 8), e.h + 15, 2 * (e.h + 7));
    }
    rom.Be16(kF, kBodyBoxes + 2 * k, boxes);
  }
  // The explosions (bank 4): bursts growing, then smoke.
  Room bank4(4, {{0x4A00, 0x6000}});
  WriteScript(rom, bank4, {S::kBurstSmall, S::kBurstMiddle, S::kBurstLarge, S::kBurstLarge, S::kSmoke, S::kSmoke}, 2,
              true, kExplodeRight);
  WriteScript(rom, bank4, {S::kBurstSmall, S::kBurstLarge, S::kBurstMiddle, S::kBurstLarge, S::kSmoke, S::kSmoke}, 2,
              true, kExplodeLeft);
  WriteScript(rom, bank4,
              {S::kBurstSmall, S::kBurstMiddle, S::kBurstLarge, S::kBurstMiddle, S::kBurstLarge, S::kBurstLarge,
               S::kBurstMiddle, S::kSmoke, S::kSmoke, S::kSmoke},
              3, true, kExplodeCentre);
  WriteScript(rom, bank4,
              {S::kFireBall, S::kFireBall, S::kFireBall, S::kFireBall, S::kFireBall, S::kSmokeBall, S::kSmokeBall,
               S::kSmokeBall, S::kSmokeBall},
              1, true, kExplodeTwoStage);
  WriteFrame(rom, 4, kExplodeSmall, S::kBurstSmall, 0x10);
  // The large one: the fire ball's tiles in 4 x 4, its middle row and
  // column twice.
  {
    const std::vector<uint8_t>& c = Codes(S::kFireBall);  // columns of 3, bottom first
    const std::vector<uint8_t>& smoke = Codes(S::kSmokeBall);
    const uint32_t at = kExplodeLarge;
    constexpr uint32_t kEntry = 18;
    const int from[4] = {0, 1, 1, 2};
    for (uint32_t e = 0; e < 3; ++e) {
      const std::vector<uint8_t>& tiles = e < 2 ? c : smoke;
      uint32_t p = at + kEntry * e;
      for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) {
          const uint8_t code = tiles[size_t(3 * from[col] + from[row])];
          rom.Byte(4, p, code);
          p += col == 0 && row == 0 ? 2 : 1;
        }
      rom.Byte(4, at + kEntry * e + 1, SpriteAttribute(S::kFireBall));
      rom.Byte(4, at + kEntry * e + kEntry - 1, e == 2 ? 0x80 | 5 : 5);
    }
    rom.Be16(4, at + 3 * kEntry, at);
  }
  // The end frames: 100, 200, 300, 500, 800, 1000, 1500, 2000, 3000, 4000,
  // 5000, 8000 and 50000.
  for (uint32_t k = 0; k < kEndFrameCount; ++k) WriteFrame(rom, kF, kEndFrames + 4 * k, S(int(S::kPoints0) + int(k)), kHold);
  // Types 16-18: the turret's left column as a 1 x 2 frame (kind 1) by
  // facing, its attribute by facing, and its tile steps.
  const std::vector<uint8_t>& turret = Codes(S::kTurret);
  for (uint32_t table : {uint32_t(kWatchScripts), uint32_t(kFireScripts)}) {
    const uint32_t script = bank4.Take(6, "a turret script");
    rom.Bytes(4, script, {turret[0], SpriteAttribute(S::kTurret), turret[1], uint8_t(0x80 | kHold)});
    rom.Be16(4, script + 4, script);
    rom.Be16(4, table, script);
    rom.Be16(4, table + 2, script);
  }
  for (uint32_t f = 0; f < 4; ++f) rom.Byte(kF, kTurretAttributes + f, SpriteAttribute(S::kTurret));
  for (uint32_t k = 0; k < kTurretSteps; ++k)
    for (uint32_t i = 0; i < 3; ++i) rom.Byte(kF, kTurretTiles + 3 * k + i, turret[(k + i) % turret.size()]);
  // Types 16 and 17 watch for a count of a byte list by rank quarter (less
  // as the rank rises) before each shot; type 18's counters take turns
  // from one list, its frame the turret's first column and a tile of the
  // second (kind 8), and its direction bits choose the hop again, low,
  // high or both.
  for (uint32_t quarter = 0; quarter < 4; ++quarter) {
    const uint32_t list = bank4.Take(4, "a turret's watch list");
    if (list == 0) return error = bank4.error(), false;
    const uint8_t base = uint8_t(90 - 20 * quarter);
    rom.Bytes(4, list, {base, uint8_t(0x80 | (base / 2))});
    rom.Be16(4, list + 2, list);
    rom.Be16(4, kTurretLists + 2 * quarter, list);
    const uint32_t counts = bank4.Take(7, "a wall turret's counts");
    if (counts == 0) return error = bank4.error(), false;
    const uint8_t c = uint8_t(40 - 8 * quarter);
    rom.Bytes(4, counts, {c, uint8_t(c + 20), uint8_t(c / 2 + 10), uint8_t(0x80 | (c + 5))});
    rom.Be16(4, counts + 4, counts);
    rom.Be16(4, kWallTurretLists + 2 * quarter, counts);
  }
  rom.Bytes(4, kWallTurretScript, {turret[0], SpriteAttribute(S::kTurret), turret[1], turret[2], uint8_t(0x80 | kHold)});
  rom.Be16(4, kWallTurretScript + 5, kWallTurretScript);
  rom.Bytes(kF, kWallTurretSteps, {1, 0, 3, 0, 2, 0, 4, 0});
  // The lamp: a post of bricks under its flame (kind 1, upright), then
  // the flame flaring two wide (kind 2); flaring, the other way round.
  const uint8_t brick = Codes(S::kBrick)[0], flame = Codes(S::kTorchA)[0], flare = Codes(S::kTorchB)[0];
  const uint8_t lamp_attr = SpriteAttribute(S::kBrick);
  auto lamp = [&](uint32_t script, uint32_t kinds, bool upright_first) {
    const uint8_t upright[2] = {brick, flame}, wide[2] = {flare, flame};
    const uint8_t* a = upright_first ? upright : wide;
    const uint8_t* b = upright_first ? wide : upright;
    rom.Bytes(4, script, {a[0], lamp_attr, a[1], 12, b[0], lamp_attr, b[1], uint8_t(0x80 | 12)});
    rom.Be16(4, script + 8, script);
    rom.Bytes(4, kinds, {uint8_t(upright_first ? 1 : 2), uint8_t(0x80 | (upright_first ? 2 : 1))});
    rom.Be16(4, kinds + 2, kinds);
  };
  lamp(kLampScript, kLampKinds, true);
  lamp(kLampFlareScript, kLampFlareKinds, false);
  for (uint32_t quarter = 0; quarter < 4; ++quarter) {
    const uint32_t list = bank4.Take(4, "a lamp's count list");
    if (list == 0) return error = bank4.error(), false;
    rom.Bytes(4, list, {uint8_t(6 - quarter), uint8_t(0x80 | 4)});
    rom.Be16(4, list + 2, list);
    rom.Be16(4, kLampCounts + 2 * quarter, list);
  }
  // The sine table: 127 sin(pi i / 256), half a turn.
  for (uint32_t i = 0; i < 256; ++i)
    rom.Byte(4, kSine + i, uint8_t(std::lround(127.0 * std::sin(3.14159265358979 * i / 256.0))));
  // The wave flier (type 3, kind 1): the moth, its wings beating; rising
  // and falling alike. It drifts left, faster as the rank rises.
  const std::vector<uint8_t>& moth_a = Codes(S::kFlitterA);
  const std::vector<uint8_t>& moth_b = Codes(S::kFlitterB);
  const uint8_t moth_attr = SpriteAttribute(S::kFlitterA);
  const uint32_t beat = room.Take(10, "the wave flier's script");
  if (beat == 0) return error = room.error(), false;
  rom.Bytes(kF, beat, {moth_a[0], moth_attr, moth_a[1], 6, moth_b[0], moth_attr, moth_b[1], uint8_t(0x80 | 6)});
  rom.Be16(kF, beat + 8, beat);
  rom.Be16(kF, kWaveFlierScripts, beat);
  rom.Be16(kF, kWaveFlierScripts + 2, beat);
  for (uint32_t quarter = 0; quarter < 4; ++quarter) {
    const uint32_t moves = room.Take(8, "a wave flier's move table");
    if (moves == 0) return error = room.error(), false;
    const uint16_t dx = uint16_t(-int(0x100 + 0x40 * quarter));
    rom.Be16(kF, moves, dx), rom.Be16(kF, moves + 2, 0), rom.Be16(kF, moves + 4, dx), rom.Be16(kF, moves + 6, 0);
    rom.Be16(kF, kWaveFlierMoves + 2 * quarter, moves);
  }
  // The carrier (type 0, kind 2): its wings up, in its attack in turn with
  // its talons out; all directions alike.
  const uint8_t bird_attr = SpriteAttribute(S::kCarrierWings);
  const uint8_t* wings = Codes(S::kCarrierWings).data();
  const uint8_t* talons = Codes(S::kCarrierTalons).data();
  auto carrier = [&](uint32_t at, std::initializer_list<const uint8_t*> frames, uint8_t duration) {
    uint32_t p = at;
    size_t n = 0;
    for (const uint8_t* f : frames) {
      const bool last = ++n == frames.size();
      rom.Bytes(4, p, {f[0], bird_attr, f[1], uint8_t(last ? 0x80 | duration : duration)});
      p += 4;
    }
    rom.Be16(4, p, at);
  };
  carrier(kCarrierAttackRight, {wings, talons}, 4);
  carrier(kCarrierAttackLeft, {talons, wings}, 4);
  carrier(kCarrierDropRight, {talons, wings, talons}, 3);
  carrier(kCarrierDropLeft, {wings, talons, wings}, 3);
  const uint32_t flight = bank4.Take(6, "the carrier's flight");
  if (flight == 0) return error = bank4.error(), false;
  carrier(flight, {wings}, kHold);
  for (uint32_t d = 0; d < 10; ++d) rom.Be16(4, kCarrierFlight + 2 * d, flight);
  for (uint32_t d = 0; d < 17; ++d) rom.Be16(4, kCarrierCruise + 2 * d, flight);
  // Its turns: eight delays, the odd slots' quicker.
  for (uint32_t i = 0; i < 8; ++i) rom.Byte(4, kCarrierTurnsOdd + i, 3), rom.Byte(4, kCarrierTurnsEven + i, 5);
  // Its move tables: 16 directions from 1 (right), anticlockwise, at 1 to
  // 1.75 pixels a frame by rank quarter, the second of each a quarter
  // faster.
  for (uint32_t k = 0; k < 8; ++k) {
    const uint32_t table = room.Take(4 * 17, "a carrier's move table");
    if (table == 0) return error = room.error(), false;
    const double speed = 256.0 * (1.0 + 0.25 * (k / 2) + 0.25 * (k % 2));
    for (uint32_t d = 0; d <= 16; ++d) {
      const double a = (int(d) - 1) * 3.14159265358979 / 8;
      rom.Be16(kF, table + 4 * d, uint16_t(int16_t(std::lround(speed * std::cos(a)))));
      rom.Be16(kF, table + 4 * d + 2, uint16_t(int16_t(std::lround(speed * std::sin(a)))));
    }
    rom.Be16(4, kCarrierMoves + 2 * k, table);
  }
  // Its emerging: the kinds of a growing shape, eight frames each.
  const uint32_t emerge = room.Take(7, "the carrier's emerging");
  if (emerge == 0) return error = room.error(), false;
  rom.Bytes(kF, emerge, {0, 8, 1, 8, 2, 8, 0x80});
  for (uint32_t d = 0; d < 10; ++d) rom.Be16(kF, kCarrierEmerge + 2 * d, emerge);
  rom.Bytes(kF, kCarrierGains, {64, 48, 32, 24, 16, 12, 8, 4});
  rom.Bytes(kF, kCarrierHolds, {40, 36, 32, 28, 24, 20, 16, 12});
  rom.Bytes(kF, kCarrierLimits, {2, 3, 4, 5});
  Missiles(rom, room, bank4);
  if (!FoeTables(rom, room, bank4, error)) return false;
  if (!GuardianTables(rom, room, bank4, error)) return false;
  if (!room.error().empty() || !bank4.error().empty()) {
    error = !room.error().empty() ? room.error() : bank4.error();
    return false;
  }
  return true;
}

}  // namespace ilexbuild
