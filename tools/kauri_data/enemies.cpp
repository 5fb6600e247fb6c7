// KAURI's enemies' data (titles/kauri/data/enemy_data.h) written as the
// definitions the module compiles in: the typed objects' schedule (the
// game's fixed records and ours spread over the eight areas), the scripts,
// the waves and the squad, the trucks' drop scripts, the soldiers' walk
// figures and the placed kinds' patterns; checked before it is written.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/kauri_data/play_art.h"

namespace kauridata {

namespace {

// One entry of the schedule. Schedule() creates and places them, Check() tests the finished list
// and EnemyDataInc() prints the first four members. The member fixed is not printed: it marks
// records whose sprite address is given in advance, so that the placement leaves them alone, and
// it puts them first among records at the same position.
struct Spawn {
  uint16_t position, kind, x_word, sprite;
  bool fixed;
};

// Sprite entries by kind, each entry four bytes in the table: kind 34's 20 entries take 80 bytes.
// The same numbers are printed as kauri_typed_sprite_counts, so the addresses worked out here and
// the counts in the output stay in step.
constexpr uint8_t kSpriteCounts[48] = {1, 2,  2, 3, 1, 9, 1, 20, 18, 5,  8,  7, 1, 1, 1,  5, 1, 9, 4, 20, 18, 3, 1, 4,
                                       1, 5, 14, 14, 6, 13, 16, 5, 1, 4, 20, 2, 9, 8, 1, 14, 16, 3, 5, 6, 4, 6, 1, 1};
// The schedule's records by kind.
constexpr int kKindCounts[48] = {18, 1, 2, 5, 0, 7, 0, 0, 0, 0, 3, 1, 0, 0, 28, 0, 0, 0, 4,  0, 6,  0, 0, 3,
                                 0,  4, 4, 2, 0, 0, 0, 1, 3, 9, 1, 39, 0, 5, 8, 3, 2, 14, 1, 32, 5, 4, 5, 15};

// The game's own records.
const Spawn kFixed[] = {
    {0x021A, 47, 0x00A0, 0xFED4, true}, {0x0230, 35, 0x00A1, 0xFE28, true}, {0x02FE, 2, 0x0096, 0xFED0, true},
    {0x02FE, 2, 0x00B6, 0xFF74, true},  {0x02FE, 1, 0x00A6, 0xFEC8, true},  {0x07FF, 32, 0, 0xFE04, true},
    {0x0FFF, 32, 0, 0xFE04, true},      {0x17FF, 32, 0, 0xFE04, true},      {0x5040, 41, 0x1818, 0xFF74, true},
    {0x5040, 41, 0x5859, 0xFF80, true}, {0x50A0, 41, 0x0F10, 0xFF8C, true}, {0x5FDD, 38, 0x0060, 0xFEA8, true},
    {0x5FDD, 38, 0x0090, 0xFEA4, true}};

// Each area is 0x0800 positions long, and the bases jump from 0x1800 to 0x4000. They have to rise,
// since the spread in Schedule() walks them in order.
constexpr uint16_t kAreaBases[8] = {0x0000, 0x0800, 0x1000, 0x1800, 0x4000, 0x4800, 0x5000, 0x5800};
// Records placed where the whole runs of the first areas meet them.
constexpr uint16_t kTrucks[3] = {0x0500, 0x0C80, 0x4C00};
// Kinds 11 and 31. kKindCounts allows one record of each, so another place here needs its count
// raised too.
constexpr uint16_t kCarrier = 0x0A40, kArmour = 0x0E40;

// The sprite table's fixed users: the explosion and the lobbed grenades'
// entries, the soldiers, the player, the grenade, the shots and the large
// explosion.
constexpr uint16_t kFixedUsers[][2] = {{0xFE04, 0xFE28}, {0xFED8, 0xFF80}, {0xFFBC, 0xFFFC}};
// Records due within this stretch of each other are live together.
constexpr int kLiveTogether = 256;

// The horizontal word for the i-th spread record of a kind, alternating sides with i. For kind 0,
// i = 0, 1, 2, 3 gives 24, 200, 56, 216. Kinds 33, 35, 39 and 43 also carry a small number from i
// in the lowest bits, so their base values must keep those bits clear: kind 35 gives 0x40, 0xB1,
// 0x42, 0xB3.
uint8_t XFor(int kind, int i) {
  const int side = i % 2;
  switch (kind) {
    case 0:
    case 47: return uint8_t(side ? 216 - 16 * (i % 3) : 24 + 16 * (i % 3));
    case 3: return uint8_t(side ? 208 : 32);
    case 5: return uint8_t(side ? 200 : 40);
    case 10: return 208;
    case 11: return 120;
    case 14:
    case 46: return uint8_t(side ? 200 - 32 * (i % 2) : 40 + 24 * (i % 3));
    case 18: return uint8_t(side ? 192 : 40);
    case 33: return uint8_t((side ? 0xA0 : 0x50) | (i & 1));
    case 35: return uint8_t((side ? 0xB0 : 0x40) | (i & 3));
    case 39: return uint8_t((side ? 0xD0 : 0x20) | (i & 1));
    case 43: return uint8_t(0x40 | (i & 3));
    default: return uint8_t(side ? 200 : 48);
  }
}

// Works in a strict order: collect, spread, sort by position, then give out sprites. Sprites come
// after the sort because the flags in placed go by index into the sorted list.
std::vector<Spawn> Schedule() {
  std::vector<Spawn> v(std::begin(kFixed), std::end(kFixed));
  int fixed[48] = {};
  for (const Spawn& s : kFixed) ++fixed[s.kind];
  // Ours: the rest of each kind spread evenly over the areas' stretches in
  // the order of their share, the trucks, the carrier and the armoured
  // vehicle at set places.
  struct Due {
    // A sort key, not a position: it may pass 1, as for the last of kind 47's 14 records, (13.5 +
    // 0.611) / 14 = 1.008.
    double at;
    int kind, i;
  };
  std::vector<Due> due;
  for (int kind = 0; kind < 48; ++kind) {
    // What is left after the game's own records; kind 41 has 14 in all and 3 fixed, so 11 remain.
    // A kind with none left never reaches the division by n.
    const int n = kKindCounts[kind] - fixed[kind];
    if (kind == 10 || kind == 11 || kind == 31) continue;
    // The small shift by kind keeps kinds with equal counts from tying, which std::sort could
    // otherwise leave in any order.
    for (int i = 0; i < n; ++i) due.push_back({(double(i) + 0.5 + 0.013 * kind) / double(n), kind, i});
  }
  std::sort(due.begin(), due.end(), [](const Due& a, const Due& b) { return a.at < b.at; });
  const int stretch = 0x05A0;  // from 0x0100 to 0x06A0 of each area
  const int total = 8 * stretch;
  for (size_t k = 0; k < due.size(); ++k) {
    // The middle of the k-th equal slot: 217 records over 11520 steps lie about 53 apart. The half
    // keeps the result below total, so area never passes 7.
    const int at = int((double(k) + 0.5) * double(total) / double(due.size()));
    const int area = at / stretch;
    int position = kAreaBases[area] + 0x0100 + at % stretch;
    // Moves records off the opening positions, where the game's own records stand, by squeezing
    // 0x0100-0x02FE into 0x0300-0x037F. The first record, at 0x011A, goes to 0x0306. They then mix
    // with records already there, one reason the list is sorted afterwards.
    if (area == 0 && position <= 0x02FE) position = 0x0300 + (position - 0x0100) / 4;
    v.push_back({uint16_t(position), uint16_t(due[k].kind), uint16_t(XFor(due[k].kind, due[k].i)), 0, false});
    // Kind 41 packs two bytes into the word, as its fixed records do: i = 0 gives 0x3030, i = 1
    // gives 0x9031.
    if (due[k].kind == 41) v.back().x_word = uint16_t((0x30 + 0x60 * (due[k].i % 2)) << 8 | (0x30 | (due[k].i & 3)));
  }
  for (int i = 0; i < 3; ++i) v.push_back({kTrucks[i], 10, XFor(10, i), 0, false});
  v.push_back({kCarrier, 11, XFor(11, 0), 0, false});
  v.push_back({kArmour, 31, 0, 0, false});
  std::stable_sort(v.begin(), v.end(), [](const Spawn& a, const Spawn& b) {
    if (a.position != b.position) return a.position < b.position;
    return a.fixed && !b.fixed;
  });
  // Sprite areas for ours, the largest first: the lowest free in the two
  // stretches clear of the fixed users and of every record live with it.
  std::vector<size_t> order;
  std::vector<bool> placed(v.size(), false);
  for (size_t k = 0; k < v.size(); ++k) {
    if (v[k].fixed) {
      placed[k] = true;
    } else {
      order.push_back(k);
    }
  }
  // Large areas go first while the gaps are still whole: an 80-byte area fits only the first
  // stretch, as the second holds 60 bytes. Equal sizes keep schedule order, so the output is
  // repeatable.
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return kSpriteCounts[v[a].kind] > kSpriteCounts[v[b].kind]; });
  for (const size_t k : order) {
    const int bytes = 4 * kSpriteCounts[v[k].kind];
    for (const auto& room : {std::pair{0xFE28, 0xFED8}, std::pair{0xFF80, 0xFFBC}}) {
      for (int a = room.first; a + bytes <= room.second && !placed[k]; a += 4) {
        bool clash = false;
        for (size_t j = 0; j < v.size() && !clash; ++j) {
          // Records 256 or more positions apart may reuse the same entries. Those not yet placed
          // are passed over, since they will avoid this one when their turn comes.
          if (j == k || !placed[j] || std::abs(int(v[j].position) - int(v[k].position)) >= kLiveTogether) continue;
          const int b = v[j].sprite, bb = 4 * kSpriteCounts[v[j].kind];
          clash = a < b + bb && b < a + bytes;
        }
        // Setting placed[k] also ends the search through both stretches. A record that finds no
        // gap keeps sprite 0, which is left for Check() to judge.
        if (!clash) {
          v[k].sprite = uint16_t(a);
          placed[k] = true;
        }
      }
    }
  }
  // Added after sorting and placing, so the end record takes part in neither; the loops in Check()
  // stop one short for it.
  v.push_back({0xFFFF, 255, 0, 0xFE04, true});
  return v;
}

// Returns the first problem found, or an empty string. It tests the finished list rather than
// relying on the placement, so edits to the tables above are caught too.
std::string Check(const std::vector<Spawn>& v, const std::vector<uint8_t>& scripts, const std::vector<int>& starts) {
  char text[160];
  if (v.size() != 236) return "the schedule holds " + std::to_string(v.size()) + " records, not 236";
  int counts[48] = {};
  // The end record is left out because its kind, 255, would index past counts; the range test
  // comes before the count for the same reason.
  for (size_t k = 0; k + 1 < v.size(); ++k) {
    if (v[k].kind >= 48) return "a record's kind lies outside 0-47";
    ++counts[v[k].kind];
    if (k > 0 && v[k].position < v[k - 1].position) {
      std::snprintf(text, sizeof text, "record %zu's position 0x%04X lies below the one before", k, v[k].position);
      return text;
    }
    if ((v[k].position >> 8) == 0xFF) return "a record before the last ends the schedule";
    if (!kauri_course::SpriteAreaFits(v[k].sprite, kSpriteCounts[v[k].kind])) {
      std::snprintf(text, sizeof text, "record %zu (kind %d at 0x%04X) finds no sprites in the table", k, v[k].kind, v[k].position);
      return text;
    }
    // The game's own records may share entries with the fixed users, as kind 32 does at 0xFE04.
    // They are still compared as the other record when one of ours is tested below.
    if (v[k].fixed) continue;
    const int a = v[k].sprite, aa = 4 * kSpriteCounts[v[k].kind];
    for (const auto& u : kFixedUsers) {
      if (a < u[1] && u[0] < a + aa) {
        std::snprintf(text, sizeof text, "record %zu's sprites at 0x%04X overlap a list's own", k, v[k].sprite);
        return text;
      }
    }
    for (size_t j = 0; j + 1 < v.size(); ++j) {
      if (j == k || std::abs(int(v[j].position) - int(v[k].position)) >= kLiveTogether) continue;
      const int b = v[j].sprite, bb = 4 * kSpriteCounts[v[j].kind];
      // Both ranges exclude their end, so areas that merely touch do not clash.
      if (a < b + bb && b < a + aa) {
        std::snprintf(text, sizeof text, "records %zu and %zu, live together, share sprites at 0x%04X", k, j, a);
        return text;
      }
    }
  }
  if (v.back().position != 0xFFFF || v.back().kind != 255) return "the schedule does not end in the end record";
  for (int kind = 0; kind < 48; ++kind) {
    if (counts[kind] != kKindCounts[kind]) return "kind " + std::to_string(kind) + " has the wrong number of records";
  }
  return CheckScripts(scripts, starts);
  return "";
}

// Prints each value as a decimal int, so bytes come out as numbers and not characters. The buffer
// holds a separator and the longest int.
template <typename T>
std::string List(const T* p, size_t n) {
  std::string s;
  char text[16];
  for (size_t k = 0; k < n; ++k) {
    std::snprintf(text, sizeof text, "%s%d", k == 0 ? "" : ", ", int(p[k]));
    s += text;
  }
  return s;
}

}  // namespace

// Walks each script command by command from its start, because an operand may have any value and a
// plain search for 0xFF could stop on one.
std::string CheckScripts(const std::vector<uint8_t>& scripts, const std::vector<int>& starts) {
  for (const int s : starts) {
    int at = s;
    for (;;) {
      if (at < 0 || at >= int(scripts.size())) return "a script runs off the script data without its 0xFF";
      const uint8_t b = scripts[size_t(at)];
      if (b == 0xFF) break;
      // A command takes an operand unless its low five bits are all set; 0x3F, 0x7F and 0xDF are
      // the exceptions that take one anyway. The drop script reads as 0xBF alone, then 192 64, 224
      // 64, 240 128, then the end.
      const bool operand = (b & 0x1F) != 0x1F || b == 0x3F || b == 0x7F || b == 0xDF;
      at += operand ? 2 : 1;
    }
  }
  return "";
}

// Returns the whole text, or an empty string with error set, so a caller never receives half a
// file.
std::string EnemyDataInc(std::string& error) {
  // The script data: the drop script, the squad's three, the waves' soldiers.
  std::vector<uint8_t> scripts;
  std::vector<int> starts;
  // Gives back an offset, not a pointer, since the vector moves as it grows. Each start is also
  // kept for CheckScripts().
  auto add = [&](std::initializer_list<uint8_t> bytes) {
    starts.push_back(int(scripts.size()));
    scripts.insert(scripts.end(), bytes);
    return starts.back();
  };
  const int drop = add({0xBF, 192, 64, 224, 64, 240, 128, 0xFF});
  const int squad_a = add({192, 128, 0xDF, 48, 0x7F, 16, 0xFF});
  const int squad_b = add({192, 96, 0xDF, 32, 0x7F, 16, 0xFF});
  const int squad_c = add({192, 64, 0xDF, 16, 0x7F, 16, 0xFF});
  // Wave soldiers {x, y offset (bit 0 the kind), script}: four sets of
  // eight, walking down, stopping to fire, aiming, throwing and leaping.
  std::vector<std::array<int, 8>> sets(4);
  for (int set = 0; set < 4; ++set) {
    for (int k = 0; k < 8; ++k) {
      // Three and eight share no factor, so the eight soldiers of a set get eight different x
      // values from 32 to 200; set 0 begins 32, 104, 176, 56.
      const uint8_t x = uint8_t(32 + 24 * ((k * 3 + set) % 8));
      // The multiple of 8 leaves bit 0 free for the kind: k = 5 gives 16 + 1 = 17.
      const uint8_t y = uint8_t(8 * (k % 3) + (k % 2));
      const uint8_t heading = uint8_t(x < 128 ? 208 : 176);
      int at = 0;
      switch ((k + set) % 4) {
        case 0: at = add({x, y, heading, 48, 0xDF, 40, 0x7F, 32, 0xFF}); break;
        case 1: at = add({x, y, 0x3F, 2, 192, 40, 0x9F, heading, 64, 0xFF}); break;
        case 2: at = add({x, y, 192, 24, 0xBF, 0xDF, 24, 0x5F, heading, 80, 0xFF}); break;
        default: at = add({x, y, 0x7F, 48, 0x1F, 0xDF, 32, 192, 40, 0xFF}); break;
      }
      // Skips x and y, which the check would otherwise read as commands. The offset stored in sets
      // still points at x.
      starts.back() += 2;  // the script proper
      sets[size_t(set)][size_t(k)] = at;
    }
  }
  // 34 waves: four in each area (the last by its end, where the scroll
  // stops), two more in the first areas of the halves, the last at 0x5FFF.
  std::vector<uint16_t> waves;
  for (int area = 0; area < 8; ++area) {
    const uint16_t b = kAreaBases[area];
    for (const int at : {0x180, 0x380, 0x580, 0x7C0}) waves.push_back(uint16_t(b + at));
    if (area == 0 || area == 4) waves.push_back(uint16_t(b + 0x480));
  }
  // The last one pushed is area 7's 0x5FC0, which this replaces.
  waves.back() = 0x5FFF;
  std::sort(waves.begin(), waves.end());
  // The squad: five members.
  std::vector<uint8_t> squad;
  const int member_scripts[5] = {squad_a, squad_b, squad_c, squad_b, squad_a};
  for (int m = 0; m < 5; ++m) {
    const int s = member_scripts[m];
    // The script's offset takes bytes 4 to 7, lowest byte first: squad_b, at 15, is written 15, 0,
    // 0, 0.
    const uint8_t bytes[12] = {uint8_t(m == 0 ? 5 : 0), uint8_t(80 + 24 * m), 240, 0, uint8_t(s), uint8_t(s >> 8),
                               uint8_t(s >> 16), uint8_t(s >> 24), 1, 0, 0, 0};
    squad.insert(squad.end(), bytes, bytes + 12);
  }
  const std::vector<Spawn> schedule = Schedule();
  error = Check(schedule, scripts, starts);
  if (!error.empty()) return "";

  std::string out = "// Made by kauri_data --enemies: KAURI's enemies' data (titles/kauri/data/enemy_data.h).\n";
  out += "const KauriSpawnRecord kSpawnRecords[kSpawnListCount] = {\n";
  char text[96];
  for (const Spawn& s : schedule) {
    std::snprintf(text, sizeof text, "    {0x%04X, %d, 0x%04X, 0x%04X},\n", s.position, s.kind, s.x_word, s.sprite);
    out += text;
  }
  out += "};\n";
  out += "const KauriSpawnRecord* const kauri_spawn_list[kSpawnListCount] = {";
  for (size_t k = 0; k < schedule.size(); ++k) {
    std::snprintf(text, sizeof text, "%s&kSpawnRecords[%zu]", k == 0 ? "" : ", ", k);
    out += text;
  }
  out += "};\n";
  out += "const uint8_t kauri_typed_sprite_counts[48] = {" + List(kSpriteCounts, 48) + "};\n";
  out += "const uint8_t kEnemyScripts[] = {" + List(scripts.data(), scripts.size()) + "};\n";
  out += "const int32_t kEnemyScriptBytes = " + std::to_string(scripts.size()) + ";\n";
  out += "const KauriWaveRecord kWaveRecords[kWaveCount] = {\n";
  for (size_t k = 0; k < waves.size(); ++k) {
    // The last number is the wave's index after sorting, the same as its row in kWaveVariants.
    std::snprintf(text, sizeof text, "    {0x%04X, 0, %zu},\n", waves[k], k);
    out += text;
  }
  out += "};\n";
  out += "const int32_t kWaveVariants[kWaveCount][8] = {\n";
  // The four sets repeat in turn over the 34 waves, so wave 4 uses set 0 again. The values are
  // offsets into kEnemyScripts.
  for (size_t k = 0; k < waves.size(); ++k) out += "    {" + List(sets[k % 4].data(), 8) + "},\n";
  out += "};\n";
  out += "const uint8_t kSquadBytes[] = {" + List(squad.data(), squad.size()) + "};\n";
  out += "const int32_t kSquadByteCount = " + std::to_string(squad.size()) + ";\n";
  out += "const int32_t kSquadTable[7] = {0, 0, 0, 0, 0, 0, 0};\n";
  out += "const int32_t kDropScripts[5] = {" + List(std::vector<int>(5, drop).data(), 5) + "};\n";
  const SoldierWalkTable w = SoldierWalks();
  out += "const uint8_t kSoldierWalk[16][3][4] = {\n";
  for (const auto& f : w.figures) {
    out += "    {";
    for (int k = 0; k < 3; ++k) out += std::string(k ? ", " : "") + "{" + List(f[k], 4) + "}";
    out += "},\n";
  }
  out += "};\n";
  const EnemyPatterns& p = EnemyPatternSet();
  // Takes arrays of any row length. The comma left after the last row is allowed in an
  // initialiser.
  const auto rows = [](const auto& a) {
    std::string s;
    for (const auto& r : a) {
      s += '{';
      s += List(r.data(), r.size());
      s += "}, ";
    }
    return s;
  };
  out += "const uint8_t kDrifterPatterns[2][4][6] = {{" + rows(p.drifters[0]) + "}, {" + rows(p.drifters[1]) + "}};\n";
  out += "const uint8_t kEmplacementPatterns[5][6] = {" + rows(p.emplacement) + "};\n";
  // A pattern is a count, an attribute and then an offset and tile for each sprite, so five
  // sprites make 2 + 2 * 5 = 12 bytes. The sizes written in these lines must follow the arrays in
  // EnemyPatterns.
  out += "const uint8_t kTankBodies[2][2][12] = {{" + rows(p.tank[0]) + "}, {" + rows(p.tank[1]) + "}};\n";
  out += "const uint8_t kDoorFrame[6] = {" + List(p.door_frame.data(), 6) + "};\n";
  out += "const uint8_t kDoorLeaf[6] = {" + List(p.door_leaf.data(), 6) + "};\n";
  // Two patterns of four sprites end to end, the second starting at byte 10.
  out += "const uint8_t kGateFrame[20] = {" + List(p.gate_frame.data(), 20) + "};\n";
  out += "const uint8_t kGateLeaves[2][18] = {" + rows(p.gate_leaves) + "};\n";
  out += "const uint8_t kCrossingPatterns[4][14] = {" + rows(p.crossing) + "};\n";
  // Also two patterns in a row: four sprites in 10 bytes, then two in 6.
  out += "const uint8_t kDescendingPatterns[16] = {" + List(p.descending.data(), 16) + "};\n";
  // error is empty here, as the earlier check returned otherwise, so anything in it now comes from
  // the rotor frames.
  const std::string rotor = RotorFramesInc(error);
  if (!error.empty()) return "";
  return out + rotor;
}

}  // namespace kauridata
