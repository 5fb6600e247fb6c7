// JUNIPER's enemy tables in the ROM. The game's: the orbit speeds and
// codes, the value pictures, the bonus pairs, the bullets per stage, the
// spawn places, the kinds' start values, formation 0, paths 0 and 2, the
// item lists, attributes and codes, the large enemies' starts, paths,
// points, speeds, codes and explosion, the group's starts and codes, and
// the stage records the game gives (stage 0's first section, the boss's
// sections of stages 2, 5 and 8). Ours, in the game's forms: the other
// stage records, formations and paths.
#include <string>

#include "titles/juniper/data/rom_layout.h"
#include "tools/juniper_data/juniper_data.h"

namespace juniper_data {

namespace {

void Word(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(uint8_t(v));
  out.push_back(uint8_t(v >> 8));
}

constexpr uint8_t kPause = 0xFF;

// ---- Paths ----

// A path as pairs {direction, frames}; a pause is {0xFF, frames}; the end
// pair {0xFF, 0xFF} is added when laid.
using Path = std::vector<std::pair<uint8_t, uint8_t>>;

// The shapes of the paths: even path 2k is shape k as it stands, odd path
// 2k + 1 its mirror across P (direction d becomes 0x80 - d), entering from
// the other side. Shapes 0 and 1 are the game's paths 0 and 2.
const std::vector<Path>& BaseShapes() {
  static const std::vector<Path> shapes = {
      {{0x00, 0x10}, {0x40, 0x10}, {0x00, 0x20}, {0x40, 0x10}, {0x00, 0x15}, {kPause, 0x60}, {0xC0, 0x20}},
      {{0xE0, 0x4C}, {kPause, 0x30}, {0x20, 0x2D}, {kPause, 0x30}},
      // From the top: down, across, down, back, down.
      {{0xC0, 0x40}, {0x00, 0x30}, {0xC0, 0x30}, {0x80, 0x30}, {0xC0, 0x70}},
      // From the top into a loop, then down.
      {{0xC0, 0x30}, {0xE0, 0x0C}, {0x00, 0x0C}, {0x20, 0x0C}, {0x40, 0x0C}, {0x60, 0x0C}, {0x80, 0x0C},
       {0xA0, 0x0C}, {0xC0, 0x60}},
      // From the side straight across, a wait, then down.
      {{0x00, 0x50}, {kPause, 0x40}, {0xC0, 0x80}},
      // Down the screen in steps.
      {{0xC0, 0x18}, {kPause, 0x30}, {0xC0, 0x18}, {kPause, 0x30}, {0xC0, 0x18}, {kPause, 0x30}, {0xC0, 0x60}},
      // A zigzag down.
      {{0xD8, 0x30}, {0xA8, 0x30}, {0xD8, 0x30}, {0xA8, 0x30}, {0xD8, 0x30}},
      // From low on the side, a swoop up and over, then down.
      {{0x20, 0x40}, {0x40, 0x30}, {0x60, 0x20}, {0x80, 0x20}, {0xA0, 0x20}, {0xC0, 0x80}},
      // A dive from the top and back up.
      {{0xC0, 0x50}, {kPause, 0x20}, {0x40, 0x50}},
      // From high on the side, an arc down and back.
      {{0x00, 0x30}, {0xE0, 0x30}, {0xC0, 0x30}, {0xA0, 0x30}, {0x80, 0x30}},
      // Rows across, lower each time.
      {{0xC0, 0x20}, {0x00, 0x60}, {0xC0, 0x20}, {0x80, 0x60}, {0xC0, 0x20}, {0x00, 0x60}},
      // A shallow dip across.
      {{0x10, 0x80}, {0xF0, 0x80}},
  };
  return shapes;
}

// Shapes 12-23: shapes 0-11 of the list above turned a sixteenth of a turn
// (every other one the other way) and three quarters as long. Shapes 24
// and 25 are the title scene's: straight across, and down to hover.
Path Shape(int k) {
  const std::vector<Path>& base = BaseShapes();
  if (k < int(base.size())) return base[size_t(k)];
  if (k == 24) return {{0x00, 0xA0}};
  if (k == 25) return {{0xC0, 0x28}, {kPause, 0xF0}, {kPause, 0xF0}};
  const Path& from = base[size_t((k - int(base.size())) % int(base.size()))];
  const int turn = (k % 2 == 0) ? 0x10 : -0x10;
  Path out;
  for (const auto& [d, n] : from) {
    const uint8_t frames = uint8_t(n * 3 / 4);
    out.push_back({d == kPause ? kPause : uint8_t(d + turn), frames});
  }
  return out;
}

Path Mirror(const Path& p) {
  Path out;
  for (const auto& [d, n] : p) out.push_back({d == kPause ? kPause : uint8_t(0x80 - d), n});
  return out;
}

std::vector<uint8_t> PathBytes(const Path& p) {
  std::vector<uint8_t> out;
  for (const auto& [d, n] : p) out.insert(out.end(), {d, n});
  out.insert(out.end(), {kPause, kPause});
  return out;
}

// Whether shape k enters from the side (P 0x08, or 0xE8 mirrored) rather
// than from the top (Q 0xE8).
bool FromTheSide(int k) {
  static constexpr bool kSide[12] = {true, false, false, false, true, false, false, true, false, true, false, true};
  return kSide[k % 12];
}

// ---- Formations ----

struct Member {
  uint8_t path, offset, delay, p, q;
};

// Our formations 1-15: members on one shape, from one side or from both
// (the mirrored path), one after another; each member's kind offset puts
// it in path mode with one of the four ends of a path. Formation 15 adds
// two escorts of kind 11 (offset 6 on the section's base 5), which take
// two hits; they are on path 2 or 3, whose numbers are aiming scripts too.
std::vector<Member> Formation(int f) {
  if (f == 0) {
    return {{0x00, 0x80, 1, 0x08, 0x80}, {0x00, 0x90, 1, 0x08, 0x70}, {0x00, 0xA0, 1, 0x08, 0x60},
            {0x01, 0xB0, 1, 0xE8, 0x80}, {0x01, 0x90, 1, 0xE8, 0x70}, {0x01, 0xB0, 1, 0xE8, 0x60}};
  }
  struct Plan {
    int shape, count;
    bool both;
    int spacing;  // frames between members
  };
  static constexpr Plan kPlans[16] = {
      {0, 0, false, 0}, {2, 5, false, 8},   {3, 6, true, 10}, {4, 6, true, 6},   {5, 4, false, 12},
      {6, 6, true, 8},  {7, 8, true, 6},    {8, 5, false, 6}, {9, 6, true, 8},   {10, 4, false, 16},
      {11, 6, true, 10}, {12, 6, true, 8}, {14, 5, false, 8}, {17, 8, true, 6}, {22, 6, true, 10},
      {1, 4, true, 12},
  };
  const Plan& plan = kPlans[f];
  std::vector<Member> members;
  for (int i = 0; i < plan.count; ++i) {
    const bool mirrored = plan.both && (i % 2 == 1);
    const int rank = plan.both ? i / 2 : i;
    const uint8_t path = uint8_t(2 * plan.shape + (mirrored ? 1 : 0));
    const uint8_t end = uint8_t((i + f) % 4);
    uint8_t offset = uint8_t(0x80 | end << 4);
    if (f == 15 && i < 2) offset = uint8_t(0xA0 | 6);  // the escorts: kind 11, the fast end
    const uint8_t delay = uint8_t(1 + plan.spacing * rank);
    uint8_t p, q;
    if (FromTheSide(plan.shape)) {
      p = mirrored ? 0xE8 : 0x08;
      q = uint8_t(0x90 + (rank % 3) * 0x10);
    } else {
      const uint8_t across = uint8_t(0x30 + (rank % 4) * 0x14);
      p = mirrored ? uint8_t(0xF0 - across) : across;
      q = 0xE8;
    }
    members.push_back({path, offset, delay, p, q});
  }
  return members;
}

// ---- Stage records ----

using Record = std::vector<uint8_t>;

// The boss's section (18 of stages 2, 5 and 8): one large enemy of kind 3,
// orbiters as the single spawns, the group circling the boss, no
// formations; sections 19-21 repeat it without a further large enemy.
Record BossSection(bool first) {
  return {0x06, 0x0A, 0x0A, 0x0A, 0x08, 0x0A, 0xFA, 0x02, 0x08, 0x0C, 0x0C, uint8_t(first ? 0x13 : 0x03), 0x06, 0x00,
          0x04, 0x00};
}

bool BossStage(int s) { return s == 2 || s == 5 || s == 8; }

// Ours: harder with the stage and as a stage goes on. The single spawns'
// kind runs through 0-7; every other section brings formations (its kind
// base 5-9), every fifth a large enemy (kinds 0-2, two of them from stage
// 3 on late in a stage), most a group (selectors 1, 2, 3 and 5).
Record Section(int s, int n) {
  if (s == 0 && n == 0) return {0x03, 0x0A, 0x0A, 0x0A, 0x07, 0x02, 0x3C, 0x12, 0x05, 0x0C, 0x0C, 0x10, 0x00, 0x0E, 0x00, 0x05};
  if (BossStage(s) && n >= 18) return BossSection(n == 18);
  auto at_most = [](int v, int most) { return uint8_t(v < most ? v : most); };
  auto at_least = [](int v, int least) { return uint8_t(v > least ? v : least); };
  Record r(jrom::kSectionBytes);
  r[0] = at_most(2 + s / 2 + (n >= 12 ? 1 : 0), 6);            // most bullets
  r[1] = uint8_t(0x0A + (n % 3) * 4);                           // fire window
  r[2] = at_least(0x1C - 2 * s - n / 4, 6);                     // fire cooldown
  r[3] = at_most(4 + s / 2 + n / 8, 12);                        // bullet speed
  r[4] = at_most(4 + s / 3 + n % 3, 9);                         // most enemies
  r[5] = uint8_t((n + s) % 8);                                  // single spawns' kind
  r[6] = uint8_t(0x3C + 8 * (n % 4));                           // pause between groups
  r[7] = at_least(0x18 - s - n % 4, 8);                         // spawn interval
  r[8] = uint8_t(3 + (n + s) % 4);                              // group size
  const bool formations = n % 2 == 0;
  const bool escorts = n % 8 == 6;
  r[9] = uint8_t(escorts ? 15 : (n + 3 * s) % 15);              // formation
  r[10] = uint8_t(0x30 + 0x10 * (n % 5));                       // countdown to it
  const int large = n % 5 == 1 ? (s >= 3 && n >= 11 ? 2 : 1) : 0;
  r[11] = uint8_t(large << 4 | (n / 5 + s) % 3);                // large enemies: count, kind
  r[12] = uint8_t((n + 2 * s) % 8);                             // their path
  r[13] = 0x40;                                                 // pause between them
  // The group: none at first in stage 0 and in every fourth section; the
  // divers (selector 2) least often.
  static constexpr uint8_t kSelectors[4] = {1, 3, 5, 2};
  r[14] = (n % 4 == 3 || (s == 0 && n < 8)) ? 0 : kSelectors[(n / 4 + s) % 4];
  r[15] = formations ? uint8_t(escorts ? 5 : 5 + (n / 2 + s) % 5) : 0;  // formations' kind base
  return r;
}

// The item lists by stage.
constexpr uint8_t kItemLists[jrom::kStages][jrom::kItemListLength] = {
    {0, 0, 1, 0, 0, 2, 0, 0, 3, 0, 0, 1, 0, 0, 4, 0}, {0, 0, 1, 0, 1, 2, 0, 0, 3, 0, 1, 1, 0, 0, 4, 0},
    {0, 0, 1, 0, 2, 2, 0, 0, 3, 0, 0, 1, 2, 0, 4, 0}, {0, 0, 1, 0, 0, 2, 0, 0, 3, 0, 0, 1, 1, 0, 4, 0},
    {0, 0, 1, 0, 2, 2, 0, 2, 3, 0, 3, 1, 0, 3, 4, 0}, {0, 0, 1, 0, 3, 2, 0, 3, 3, 0, 2, 1, 0, 1, 4, 0},
    {0, 0, 1, 0, 2, 2, 0, 2, 3, 0, 3, 1, 0, 2, 4, 0}, {0, 0, 1, 0, 1, 2, 0, 2, 3, 0, 3, 1, 0, 2, 4, 0},
    {0, 2, 1, 0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 0, 4, 0},
};

// The large enemies' paths 0-7 of kinds 0-2 (the end pair included; path
// 6 has none and runs on into path 7).
const std::vector<std::vector<uint8_t>>& LargePaths() {
  static const std::vector<std::vector<uint8_t>> paths = {
      {0xC0, 0x0B, 0xFE, 0x02, 0xC0, 0x58, 0xFF, 0x60, 0xFE, 0x01, 0x20, 0x8C, 0x40, 0x0E, 0x60, 0x0E, 0x80, 0x20, 0x80,
       0x14, 0xC0, 0x20, 0xFF, 0xFF},
      {0x00, 0x0B, 0xFE, 0x02, 0x00, 0x0E, 0xFE, 0x00, 0xC0, 0x30, 0xFE, 0x02, 0x00, 0x18, 0xFE, 0x00, 0xC0, 0x30, 0xFE,
       0x01, 0x00, 0x30, 0x40, 0x20, 0x80, 0x60, 0xC0, 0x20, 0xFF, 0xFF},
      {0x00, 0x13, 0xFE, 0x00, 0x40, 0x60, 0xFE, 0x02, 0xD8, 0x58, 0xFE, 0x01, 0xE0, 0x13, 0x20, 0x13, 0x40, 0x35, 0x60,
       0x30, 0xA0, 0x36, 0xC0, 0x20, 0xFF, 0xFF},
      {0xC0, 0x20, 0x80, 0x35, 0xFE, 0x02, 0xC0, 0x38, 0xFE, 0x00, 0x00, 0xD0, 0xFF, 0xFF},
      {0xF0, 0x0B, 0xFE, 0x02, 0xE0, 0x6C, 0xFE, 0x01, 0x40, 0x55, 0xFF, 0x60, 0x80, 0x4B, 0xFE, 0x02, 0xA0, 0x1C, 0xC0,
       0x38, 0xFF, 0x60, 0xFE, 0x00, 0xC0, 0x30, 0xFF, 0xFF},
      {0xF0, 0x13, 0xFE, 0x02, 0xF0, 0x38, 0xFF, 0x60, 0x90, 0x58, 0xFF, 0x60, 0xF0, 0x58, 0xFF, 0x60, 0x90, 0x30, 0xFF,
       0xFF},
      {0xC0, 0x13, 0xFE, 0x00, 0xC0, 0x38, 0xFF, 0x60, 0x00, 0x18, 0xFF, 0x30, 0x80, 0x18, 0xFF, 0x10, 0x40, 0x28, 0xFF,
       0x20, 0x00, 0x18, 0xFF, 0x30, 0x80, 0x18, 0xFF, 0x10, 0xC0, 0x18, 0xFF, 0x20, 0x00, 0x18, 0xFF, 0x30, 0x80, 0x18,
       0xFF, 0x10, 0x40, 0x28, 0xFF, 0x20, 0x00, 0x18, 0xFF, 0x30, 0x80, 0x18, 0xFF, 0x10, 0xC0, 0xFF, 0xC0, 0xFF},
      {0xC0, 0x35, 0xFE, 0x02, 0x20, 0x2D, 0xFF, 0x60, 0xFE, 0x01, 0xE0, 0x30, 0xFF, 0xFF},
  };
  return paths;
}

// A pointer table at `pointers` and the `count` records it points at, laid
// one after another from `records`.
void Pointed(std::vector<RomTable>& tables, const std::string& name, uint16_t pointers, uint16_t records, int count,
             std::vector<uint8_t> (*record)(int)) {
  RomTable table{name, pointers, {}}, data{name + " records", records, {}};
  for (int i = 0; i < count; ++i) {
    Word(table.bytes, uint16_t(records + data.bytes.size()));
    const std::vector<uint8_t> bytes = record(i);
    data.bytes.insert(data.bytes.end(), bytes.begin(), bytes.end());
  }
  tables.push_back(table);
  tables.push_back(data);
}

}  // namespace

std::vector<uint8_t> PathTable(int n) {
  const Path shape = Shape(n / 2);
  return PathBytes(n % 2 == 0 ? shape : Mirror(shape));
}

std::vector<uint8_t> SectionRecord(int stage, int section) { return Section(stage, section); }

std::vector<uint8_t> FormationTable(int f) {
  std::vector<uint8_t> out;
  const std::vector<Member> members = Formation(f);
  out.push_back(uint8_t(members.size()));
  for (const Member& m : members) out.insert(out.end(), {m.path, m.offset, m.delay, m.p, m.q});
  return out;
}

std::vector<RomTable> EnemyTables() {
  std::vector<RomTable> tables = {
      {"orbit speeds", jrom::kOrbitSpeeds, {0, 1, 2, 3, 4, 3, 2, 1}},
      {"enemy animation", jrom::kEnemyAnimation, {0xF4, 0xF5, 0xF6, 0xF7, 0xFC, 0xFD, 0xFE, 0xF4}},
      {"value pictures", jrom::kValuePictures,
       {0x30, 0x31, 0x32, 0x35, 0x33, 0x34, 0x36, 0x37, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x02}},
      {"formation bonus", jrom::kFormationBonus,
       {5, 3, 8, 6, 9, 7, 10, 8, 11, 9, 12, 10, 13, 11, 14, 12, 15, 13, 16, 14}},
      {"chain bonus", jrom::kChainBonus, {1, 0, 2, 1, 4, 2, 6, 4, 7, 5, 8, 6, 10, 8, 12, 10, 14, 12}},
      {"stage bullets", jrom::kStageBullets, {0, 1, 2, 3, 3, 4, 4, 4, 4}},
      {"kind starts", jrom::kKindStarts,
       {0x60, 0x20, 10, 0x30, 0x60, 0x28, 2, 0x20, 0x70, 0x24, 5, 0x20, 0x70, 0x18, 5, 0x18, 0x90, 0x18, 4, 0x28}},
      {"item attributes", jrom::kItemAttributes, {4, 5, 6, 0x10}},
      {"item codes", jrom::kItemCodes, {0x2D, 0x29, 0x2A, 0x2B, 0x2C}},
      {"large starts", jrom::kLargeStarts,
       {0x20, 0xE0, 0x08, 0xC0, 0x08, 0x70, 0x70, 0xE0, 0x18, 0xD8, 0x30, 0xE0, 0x90, 0xE0, 0x30, 0xE0}},
      {"large points", jrom::kLargePoints,
       {0x70, 0xB0, 0x40, 0xC0, 0xA0, 0x90, 0x90, 0xC0, 0x70, 0x80, 0x40, 0xC0, 0x60, 0x60, 0xA0, 0x80,
        0x80, 0xA0, 0x40, 0x60, 0xA0, 0x50, 0x60, 0xC0, 0x80, 0xF0, 0x30, 0xC0, 0xA0, 0xF0, 0x30, 0x40}},
      {"large path speeds", jrom::kLargePathSpeeds, {0, 5, 10}},
      {"large codes kind 2", jrom::kLargeCodesKind2, {0xE0, 0xE2, 0xE4, 0xE4, 0xE2, 0xE2, 0xE2, 0xE0}},
      {"large codes kinds 3 and 4", jrom::kLargeCodesKind4, {0xE6, 0xF2, 0xF0, 0xF0, 0xF0, 0xF2, 0xF2, 0xE6}},
      {"large explosion", jrom::kLargeExplosion,
       {0xA4, 4, 0xA6, 4, 0xB0, 4, 0xB2, 4, 0xB4, 4, 0xB6, 4, 0x36, 60, 0xFF}},
      {"group start kinds", jrom::kGroupStartKinds, {0, 1, 2, 0, 1, 2, 0, 1}},
      {"group starts", jrom::kGroupStarts,
       {0xA0, 0xE8, 0xB0, 0xE8, 0xC0, 0xE8, 0xD0, 0xE8, 0xE0, 0xE8, 0x10, 0xE8, 0x20, 0xE8, 0x30, 0xE8,
        0x40, 0xE8, 0x50, 0xE8, 0x10, 0xD8, 0xE0, 0xD8, 0x10, 0xC8, 0xE0, 0xC8, 0x10, 0xB8, 0xE0, 0xB8}},
      {"ground codes", jrom::kGroundCodes, {0x66, 0x68, 0x69, 0x6A, 0x6B, 0x6A, 0x69, 0x68}},
      {"group orbit codes", jrom::kGroupOrbitCodes, {0xF4, 0xF5, 0xF6, 0xF7, 0xFC, 0xFD, 0xFE, 0xF4}},
      {"group kind 1 codes", jrom::kGroupKind1Codes, {0x6E, 0x6D, 0x6C, 0x6F}},
      {"group kind 0 codes", jrom::kGroupKind0Codes, {0xD4, 0xDC, 0xDD, 0xDE, 0xDF}},
  };
  // The spawn places: down the left side moving across, down the right side
  // moving back, along the top moving down.
  RomTable spawns{"spawn positions", jrom::kSpawnPositions, {}};
  for (int i = 0; i < 9; ++i) spawns.bytes.insert(spawns.bytes.end(), {0x08, uint8_t(0xD8 - 16 * i), 0x00});
  for (int i = 0; i < 9; ++i) spawns.bytes.insert(spawns.bytes.end(), {0xE8, uint8_t(0xD8 - 16 * i), 0x80});
  for (int i = 0; i < 14; ++i) spawns.bytes.insert(spawns.bytes.end(), {uint8_t(0x08 + 16 * i), 0xE8, 0xC0});
  tables.push_back(spawns);
  // The formations' pointers and records, the paths' pointers and pairs.
  Pointed(tables, "formations", jrom::kFormations, jrom::kFormationData, jrom::kFormationCount, FormationTable);
  Pointed(tables, "paths", jrom::kPaths, jrom::kPathData, jrom::kPathCount, PathTable);
  // The item lists follow their pointers.
  RomTable items{"item lists", jrom::kItemLists, {}};
  const uint16_t lists = uint16_t(jrom::kItemLists + 2 * jrom::kStages);
  for (int s = 0; s < jrom::kStages; ++s) Word(items.bytes, uint16_t(lists + jrom::kItemListLength * s));
  for (const auto& list : kItemLists) items.bytes.insert(items.bytes.end(), std::begin(list), std::end(list));
  tables.push_back(items);
  // The large enemies' paths follow their pointers, path 7 right behind
  // path 6.
  RomTable large{"large paths", jrom::kLargePaths, {}};
  std::vector<uint8_t> large_pairs;
  const uint16_t large_first = uint16_t(jrom::kLargePaths + 2 * jrom::kLargePathCount);
  for (const std::vector<uint8_t>& p : LargePaths()) {
    Word(large.bytes, uint16_t(large_first + large_pairs.size()));
    large_pairs.insert(large_pairs.end(), p.begin(), p.end());
  }
  large.bytes.insert(large.bytes.end(), large_pairs.begin(), large_pairs.end());
  tables.push_back(large);
  // The stage table: each stage's 22 records, one stage after another.
  RomTable stages{"stage table", jrom::kStageTable, {}}, records{"stage records", jrom::kStageRecords, {}};
  for (int s = 0; s < jrom::kStages; ++s) {
    Word(stages.bytes, uint16_t(jrom::kStageRecords + records.bytes.size()));
    for (int n = 0; n < jrom::kSections; ++n) {
      const Record r = Section(s, n);
      records.bytes.insert(records.bytes.end(), r.begin(), r.end());
    }
  }
  tables.push_back(stages);
  tables.push_back(records);
  return tables;
}

}  // namespace juniper_data
