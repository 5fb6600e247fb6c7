// JUNIPER's play tables in the ROM: the score values, the name entry's
// fields and move counts, the explosion, the bank codes, the aiming
// scripts, the random seed, the quarters' attribute cycle and the speed
// tables (the game's values); the demo scripts, the shot's cells, the
// animation codes and the title scene's object lists (ours, in the game's
// forms).
#include <cmath>
#include <cstring>
#include <string>

#include "titles/juniper/data/rom_layout.h"
#include "tools/juniper_data/juniper_data.h"
#include "tools/juniper_data/sprite_codes.h"

namespace juniper_data {

namespace {

void Word(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(uint8_t(v));
  out.push_back(uint8_t(v >> 8));
}

// The score values as shown (BCD, high byte first), stored low byte first.
std::vector<uint8_t> ScoreTable() {
  static constexpr uint16_t kValues[jrom::kScoreValues] = {0x0005, 0x0010, 0x0020, 0x0030, 0x0040, 0x0050, 0x0060,
                                                           0x0080, 0x0100, 0x0150, 0x0200, 0x0250, 0x0300, 0x0350,
                                                           0x0400, 0x0450, 0x0500, 0x0800, 0x1000, 0x5000};
  std::vector<uint8_t> out;
  for (uint16_t v : kValues) Word(out, v);
  return out;
}

std::vector<uint8_t> NameFields() {
  std::vector<uint8_t> out;
  for (uint16_t a : {0xD22D, 0xD22B, 0xD229, 0xD227, 0xD225}) Word(out, uint16_t(a));
  return out;
}

// A flight that weaves: runs of {control bits, frames}, each byte's frames
// 2-15 (a low nibble of 0 or 1 would end it at once). Right and left, and
// forward and backward, balance over each pass of the pattern, so the ship
// stays inside the field.
std::vector<uint8_t> ControlScript(int demo, size_t room) {
  static constexpr uint8_t kRight = 1, kLeft = 2, kBack = 4, kForward = 8;
  const uint8_t moves[][2] = {
      {kForward, 12}, {0, 6},          {kRight, 14},         {kRight | kForward, 10}, {0, 4},
      {kLeft, 15},    {kLeft, 13},     {kLeft | kBack, 9},   {0, 8},                  {kRight, 15},
      {kRight, 4},    {kBack, 8},      {kForward | kLeft, 6}, {kRight | kBack, 6},    {0, 10},
  };
  const size_t n = sizeof moves / sizeof moves[0];
  std::vector<uint8_t> out;
  for (size_t i = 0; out.size() < room; ++i) {
    const uint8_t* m = moves[(i + size_t(demo) * 5) % n];
    out.push_back(uint8_t(m[0] << 4 | m[1]));
  }
  return out;
}

// Frame counts with a bomb after each.
std::vector<uint8_t> LaunchScript(int demo, size_t room) {
  static constexpr uint8_t kCounts[] = {150, 120, 180, 100, 200, 140, 160};
  std::vector<uint8_t> out;
  for (size_t i = 0; out.size() + 3 <= room; ++i) {
    out.push_back(kCounts[(i + size_t(demo) * 2) % sizeof kCounts]);
    out.push_back(0xFF);
  }
  out.push_back(250);
  return out;
}

std::vector<uint8_t> SpeedTables() {
  static constexpr uint16_t kS[jrom::kSpeeds] = {0x0100, 0x011A, 0x0133, 0x014D, 0x0167, 0x0180, 0x019A,
                                                 0x01B3, 0x01CC, 0x01E7, 0x0200, 0x0233, 0x0266, 0x029A};
  constexpr double kPi = 3.14159265358979323846;
  std::vector<uint8_t> out;
  const uint16_t first = uint16_t(jrom::kSpeedTables + 2 * jrom::kSpeeds);
  for (int s = 0; s < jrom::kSpeeds; ++s) Word(out, uint16_t(first + 2 * jrom::kSpeedWords * s));
  for (uint16_t s : kS) {
    for (int k = 0; k < jrom::kSpeedWords; ++k) Word(out, uint16_t(std::floor(s * std::cos(k * kPi / 64.0))));
  }
  return out;
}

// Scripts 0-6: six steps at their own reference point, 240 frames each;
// script 7 ends at once.
std::vector<uint8_t> AimScripts() {
  std::vector<uint8_t> out, steps;
  const uint16_t first = uint16_t(jrom::kAimScripts + 2 * jrom::kAimScriptCount);
  for (int s = 0; s < jrom::kAimScriptCount; ++s) {
    Word(out, uint16_t(first + steps.size()));
    if (s < 7) steps.insert(steps.end(), 6, uint8_t(s << 4 | 15));
    steps.push_back(0xFF);
  }
  out.insert(out.end(), steps.begin(), steps.end());
  return out;
}

// The sprite codes of the enemies' animations (sprite_codes.h): kind 0's
// eight spinning frames, in every row from another frame; kinds 1-4's 16
// directions; kinds 5-8's four quarters.
std::vector<RomTable> AnimationTables() {
  std::vector<RomTable> tables;
  RomTable near{"turn codes near", jrom::kTurnCodesNear, {}}, far{"turn codes far", jrom::kTurnCodesFar, {}};
  for (int i = 0; i < 8; ++i) {
    near.bytes.push_back(uint8_t(jcodes::kKind0 + i));
    far.bytes.push_back(uint8_t(jcodes::kKind0 + 7 - i));
  }
  RomTable pointers{"turn row pointers", jrom::kTurnRowPointers, {}}, rows{"turn rows", jrom::kTurnRows, {}};
  for (int row = 0; row < 16; ++row) {
    Word(pointers.bytes, uint16_t(jrom::kTurnRows + 8 * row));
    for (int i = 0; i < 8; ++i) rows.bytes.push_back(uint8_t(jcodes::kKind0 + (row + i) % 8));
  }
  tables.insert(tables.end(), {near, far, pointers, rows});
  for (int k = 0; k < 4; ++k) {
    RomTable directions{"direction codes " + std::to_string(k + 1), jrom::kDirectionCodes[k], {}};
    RomTable quarters{"quarter codes " + std::to_string(k + 5), jrom::kQuarterCodes[k], {}};
    for (int i = 0; i < 16; ++i) directions.bytes.push_back(uint8_t(jcodes::kDirections[k] + i));
    for (int q = 0; q < 4; ++q) quarters.bytes.push_back(jcodes::kQuarters[k][q]);
    tables.push_back(directions);
    tables.push_back(quarters);
  }
  tables.push_back({"quarter attributes", jrom::kQuarterAttributes, {0, 10, 11, 12, 12, 11, 10, 0}});
  return tables;
}

}  // namespace

std::vector<uint8_t> ObjectList(const std::vector<ObjectRecord>& records) {
  std::vector<uint8_t> out = {uint8_t(records.size())};
  for (const ObjectRecord& r : records) out.insert(out.end(), {r.script, r.kind, r.delay, r.p, r.q});
  return out;
}

// The shot is a bolt 2 pixels wide and 6 long drawn over a window of 3 x 2
// cells whose first cell (A) the shot's position rounds to: the top line
// holds codes 0-2, the line below 3-5, from the left. Inside the window the
// bolt lies at x 4 + dx .. 5 + dx and y 9 - dy .. 14 - dy (y from the top
// line's first row), dx and dy the position's offsets from its rounded
// cell, (P + 4) AND 7 and (Q + 4) AND 7.
const ShotCells& Shot() {
  static const ShotCells cells = [] {
    // Character codes no text, icon or logo cell uses.
    std::vector<uint8_t> free;
    for (int c = 0x03; c < 0x10; ++c) free.push_back(uint8_t(c));
    for (int c = 0x12; c < 0x20; ++c) free.push_back(uint8_t(c));
    for (int c = 0x60; c < 0x80; ++c) free.push_back(uint8_t(c));
    for (int c = 0x90; c < 0x100; ++c) free.push_back(uint8_t(c));
    ShotCells out;
    for (int entry = 0; entry < jrom::kShotCellEntries; ++entry) {
      const int dx = ((entry & 7) + 4) & 7, dy = ((entry >> 3) + 4) & 7;
      for (int cell = 0; cell < jrom::kShotCellCodes; ++cell) {
        const int column = cell % 3, line = cell / 3;
        ShotGlyph g{};
        for (int y = 0; y < 8; ++y) {
          for (int x = 0; x < 8; ++x) {
            const int wx = 8 * column + x, wy = 8 * line + y;
            if (wx >= 4 + dx && wx <= 5 + dx && wy >= 9 - dy && wy <= 14 - dy) g.rows[y] |= uint8_t(0x80 >> x);
          }
        }
        uint8_t code = 0x20;
        bool lit = false;
        for (uint8_t r : g.rows) lit |= r != 0;
        if (lit) {
          size_t k = 0;
          while (k < out.glyphs.size() && std::memcmp(out.glyphs[k].rows, g.rows, 8) != 0) ++k;
          if (k == out.glyphs.size()) {
            g.code = free.at(k);
            out.glyphs.push_back(g);
          }
          code = out.glyphs[k].code;
        }
        out.table.push_back(code);
      }
    }
    return out;
  }();
  return cells;
}

std::vector<RomTable> PlayTables() {
  std::vector<RomTable> tables = {
      {"score table", jrom::kScoreTable, ScoreTable()},
      {"name fields", jrom::kNameFields, NameFields()},
      {"insert counts", jrom::kInsertCounts, {52, 39, 26, 13}},
      {"explosion steps", jrom::kExplosionSteps, {0x06, 5, 0x0A, 3, 0x0E, 3, 0x0A, 3, 0x0E, 3, 0x12, 6, 0x16, 8, 0x1A, 10, 0xFF}},
      {"bank codes", jrom::kBankCodes, {4, 3, 3, 3, 3, 3, 2, 2, 2, 2, 1, 1, 1, 1, 1, 0}},
      {"shot cells", jrom::kShotCells, Shot().table},
      {"aim scripts", jrom::kAimScripts, AimScripts()},
      {"random seed", jrom::kRandomSeed, {0xAF, 0xE1, 0x32, 0x7D, 0x4B, 0x00, 0x96, 0xC8, 0x64, 0x19}},
      {"speed tables", jrom::kSpeedTables, SpeedTables()},
  };
  // Each demo's scripts fill the room up to the next one's.
  const uint16_t control_end[3] = {jrom::kControlScripts[1], jrom::kControlScripts[2], jrom::kExplosionSteps};
  const uint16_t launch_end[3] = {jrom::kLaunchScripts[1], jrom::kLaunchScripts[2], jrom::kControlScripts[0]};
  for (int d = 0; d < 3; ++d) {
    tables.push_back({"control script " + std::to_string(d + 1), jrom::kControlScripts[d],
                      ControlScript(d, size_t(control_end[d] - jrom::kControlScripts[d]))});
    tables.push_back({"launch script " + std::to_string(d + 1), jrom::kLaunchScripts[d],
                      LaunchScript(d, size_t(launch_end[d] - jrom::kLaunchScripts[d]))});
  }
  for (RomTable& t : AnimationTables()) tables.push_back(std::move(t));
  // The title scene's lists, in path mode: a column the ship's bomb runs
  // through and two beside it; then one that hovers aside (it becomes the
  // scene's animated figure) and four crossing the ship's line of fire.
  RomTable first{"title objects 1", jrom::kTitleObjects1,
                 ObjectList({{10, 0x80, 10, 120, 0xE8},
                             {10, 0x80, 10, 120, 0xD0},
                             {10, 0x80, 10, 120, 0xB8},
                             {10, 0x80, 30, 64, 0xE8},
                             {11, 0x80, 30, 176, 0xE8}})};
  RomTable second{"title objects 2", jrom::kTitleObjects2,
                  ObjectList({{50, 0x80, 4, 64, 0xE8},
                              {48, 0x80, 8, 0x08, 150},
                              {49, 0x80, 24, 0xE8, 130},
                              {48, 0x80, 40, 0x08, 140},
                              {49, 0x80, 56, 0xE8, 120}})};
  first.object_list = second.object_list = true;
  tables.push_back(first);
  tables.push_back(second);
  return tables;
}

}  // namespace juniper_data
