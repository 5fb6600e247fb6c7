// The program data as C++: the definitions that
// titles/birch/data/program_data.h declares.
#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <sstream>
#include <type_traits>

#include "titles/birch/data/program_data.h"
#include "tools/birch_data/birch_data.h"

namespace birch_data {

namespace {

template <typename T>
void Values(std::ostringstream& out, const T* v, size_t n, int per_line = 12) {
  for (size_t i = 0; i < n; ++i) {
    if (i % size_t(per_line) == 0) out << "\n   ";
    char buffer[16];
    if constexpr (std::is_signed_v<T>) std::snprintf(buffer, sizeof buffer, " %d,", int(v[i]));
    else std::snprintf(buffer, sizeof buffer, " 0x%X,", unsigned(v[i]));
    out << buffer;
  }
  out << "\n";
}

// A round's stage events and far camera events (ours): the round's time
// limit from its start; up to three enemy waves spread along the field, each
// at a screen the far events lock until it is over, from the stage's own
// rows of the wave table; in a stage's last round a closing wave at the
// right limit, whose last enemy ends the stage; the round-end controller at
// the right limit; in one round a row of stage weights, in another a guard
// group.
struct RoundEvents {
  std::vector<uint8_t> stage, far;
};

void Word(std::vector<uint8_t>& v, uint32_t w) {
  v.push_back(uint8_t(w));
  v.push_back(uint8_t(w >> 8));
}

// An event of the kind's allocator: 0 pool A, 1 pool C (whose `direction`
// byte is, for a barrier or container, the item it leaves), 2 a 64-byte
// stage object, 3 the misc array.
void Event(std::vector<uint8_t>& v, uint8_t kind, uint32_t threshold, uint8_t type, uint8_t variant,
           uint8_t subvariant, uint8_t facing, uint32_t x, uint32_t z, uint8_t direction = 0) {
  Word(v, threshold);
  for (uint8_t b : {kind, type, variant, subvariant, direction, facing}) v.push_back(b);
  Word(v, x);
  Word(v, z);
}

// The breakable barriers (a pair: Z 88 blocking the far strip, Z 30 the
// near one, 80 pixels apart) and containers of the first three stages'
// first rounds, with the drop-table entries they leave: food, treasure, a
// level-up and a life.
struct Breakable {
  uint8_t type;
  uint32_t x, z;
  uint8_t subvariant, item;
};
std::vector<Breakable> Breakables(int stage, int round) {
  if (round != 0) return {};
  switch (stage) {
    case 0: return {{11, 240, 36, 0, 1}, {5, 480, 88, 1, 13}, {5, 560, 30, 0, 16}};
    case 1: return {{11, 300, 36, 0, 12}, {11, 420, 40, 0, 26}, {5, 640, 88, 1, 3}, {5, 720, 30, 0, 17}};
    case 2: return {{11, 260, 36, 0, 24}, {5, 480, 88, 1, 9}, {5, 560, 30, 0, 14}};
    default: return {};
  }
}

// The misc array's animators of each stage and round, as the game places
// them: {misc type, variant}.
std::vector<std::pair<uint8_t, uint8_t>> MiscAnimators(int stage, int round) {
  switch (stage * 8 + round) {
    case 0: return {{0, 0}, {0, 1}, {0, 2}};
    case 1: return {{4, 1}, {1, 0}, {1, 1}, {1, 2}};
    case 8: return {{2, 0}, {3, 0}, {4, 0}, {4, 2}};
    case 17: return {{7, 0}};
    case 19: return {{7, 1}};
    case 25: return {{3, 1}, {6, 0}};
    case 32: return {{5, 0}, {3, 2}};
    case 41: return {{0, 3}};
    case 51:
    case 52: return {{1, 3}};
    case 53: return {{1, 3}, {8, 0}};
    default: return {};
  }
}

// The enemies of pool A that a round's own events bring beside its waves
// (the bosses that wait at their places, the riders that pass): each made
// as the scroll reaches `threshold`, facing left. A boss that `closes` its
// round sends the round's end itself when it falls: the round then has no
// waves, no closing wave and no round-end controller (a boss waiting unseen
// holds pool A's record, which a wave's end waits for), and the screen
// holds for its fight from scroll X `hold` (0: at the right limit).
struct RoundFoe {
  uint32_t threshold;
  uint8_t type, variant, subvariant, direction;
  uint32_t x, z;
  bool closes = false;
  uint32_t hold = 0;
};
std::vector<RoundFoe> RoundFoes(int stage, int round) {
  switch (stage * 8 + round) {
    // The fifth stage: a bird man perched ahead; then the keep's lord, who
    // waits beyond the right limit until the screen locks there and calls
    // the soldiers' waves in as his vitality falls.
    case 32: return {{480, 16, 0, 0, 24, 780, 48}, {3584, 15, 1, 0, 24, 4128, 64, true}};
    // The sixth stage's first round: a knife fighter lying in wait beside
    // its props and another walking in; then the brute, unseen at its place
    // until the field reaches it, who leaps in among its props there and
    // calls the soldiers' waves in.
    case 40:
      return {{560, 9, 0, 12, 24, 900, 56}, {560, 18, 1, 0, 24, 1040, 72}, {1600, 8, 0, 0, 24, 2200, 64, true, 1808}};
    // Seventh stage. The second round's outpost: a watchtower that wakes
    // as the round's wave holds the screen, a hawk perched on its side and
    // an acrobat waiting before it.
    case 49: return {{300, 12, 0, 0, 0, 640, 56}, {300, 11, 0, 6, 24, 666, 56}, {200, 13, 0, 3, 24, 440, 72}};
    // The fourth round, on its short clock, closes on the blademaster,
    // whose falling vitality calls in the soldiers' waves.
    case 51: return {{576, 9, 4, 0, 24, 1000, 64}};
    // The sixth round: the backward riders pass, and the general waits in
    // the saddle at the far end.
    case 53: return {{320, 24, 0, 1, 7, 784, 32}, {832, 24, 0, 1, 7, 1296, 32}, {1536, 14, 1, 1, 7, 1984, 56}};
    default: return {};
  }
}

// The 64-byte stage objects that a round's own events make beside its
// time limit, waves and round-end controller, each as the scroll reaches
// `threshold`.
struct RoundStageObject {
  uint32_t threshold;
  uint8_t type, variant;
};
std::vector<RoundStageObject> RoundStageObjects(int stage, int round) {
  switch (stage * 8 + round) {
    // The seventh stage's first round: at the right limit, where the screen
    // holds for the round's end, a guard group's three bird men on patrol
    // (list 0).
    case 48: return {{birch::kStageRightLimits[6][0], 4, 0}};
    // The bosses that call in reinforcements as their vitality falls have a
    // wave spawner (record 2, the soldiers' waves) from their coming: the
    // lord, the brute, the warlord and the blademaster.
    case 32: return {{3584, 1, 2}};
    case 40: return {{1600, 1, 2}};
    case 41: return {{birch::kStageRightLimits[5][1] - 64, 1, 2}};
    case 51: return {{576, 1, 2}};
    default: return {};
  }
}

// The boss that closes a round, if one does.
std::optional<RoundFoe> Closer(int stage, int round) {
  for (const RoundFoe& f : RoundFoes(stage, round))
    if (f.closes) return f;
  return std::nullopt;
}

// Events by threshold (a stable sort of the 12-byte records).
void SortEvents(std::vector<uint8_t>& v) {
  std::vector<std::array<uint8_t, 12>> records(v.size() / 12);
  for (size_t i = 0; i < records.size(); ++i) std::copy_n(v.begin() + long(12 * i), 12, records[i].begin());
  std::stable_sort(records.begin(), records.end(),
                   [](const auto& a, const auto& b) { return (a[0] | a[1] << 8) < (b[0] | b[1] << 8); });
  v.clear();
  for (const auto& r : records) v.insert(v.end(), r.begin(), r.end());
}

void StageEvent(std::vector<uint8_t>& v, uint32_t threshold, uint8_t type, uint8_t variant, uint8_t subvariant,
                uint8_t facing, uint32_t x, uint32_t z) {
  Event(v, 2, threshold, type, variant, subvariant, facing, x, z);
}

void FarEvent(std::vector<uint8_t>& v, uint8_t lock, uint32_t threshold) {
  for (uint8_t b : {uint8_t(2), lock}) v.push_back(b);
  Word(v, 0x12C0);
  Word(v, threshold);
}

// A round's waves by the length of its field.
uint32_t WavesOf(uint32_t limit) { return limit >= 2000 ? 3 : limit >= 800 ? 2 : 1; }

RoundEvents MakeRoundEvents(int stage, int round) {
  RoundEvents e;
  if (stage >= 7) {
    e.stage = {0xFF, 0xFF};
    e.far = {0, 1};
    FarEvent(e.far, 0, 0xFFFF);
    return e;
  }
  const uint32_t limit = birch::kStageRightLimits[stage][round];
  const uint32_t time = birch::kStageRoundTimes[stage][round];
  const std::optional<RoundFoe> closer = Closer(stage, round);
  const bool boss_closes = closer.has_value();
  std::vector<uint32_t> waves;
  // A round a boss closes brings its own enemies and no waves; the later
  // rounds still take the rows that follow the limit's count.
  const uint32_t n = boss_closes ? 0 : WavesOf(limit);
  for (uint32_t i = 0; i < n; ++i) waves.push_back((limit * (i + 1) / (n + 1)) & ~15u);
  StageEvent(e.stage, 0, 12, 0, 0, 0, time & 0xFFFF, time >> 16);
  // Third stage, second round: a row of weights drops between its first
  // two waves.
  const uint32_t weights = stage == 2 && round == 1 ? (waves[0] + waves[1]) / 2 : 0;
  // Stage 3's first round ends at the wagon instead of a round-end
  // controller: one wagon drives off at the start under a sign, the other
  // waits at the far end for a player to board it.
  const bool wagon_round = stage == 3 && round == 0;
  if (wagon_round) {
    Event(e.stage, 1, 0, 20, 96, 0, 0, 272, 64);
    Event(e.stage, 1, 0, 19, 96, 1, 0, 208, 172);
  }
  // The stage's waves so far, which pick its rows in turn.
  uint32_t earlier = 0;
  for (int r = 0; r < round; ++r) earlier += WavesOf(birch::kStageRightLimits[stage][r]);
  for (uint32_t i = 0; i < n; ++i) {
    const uint32_t at = waves[i];
    if (weights != 0 && i == 1) StageEvent(e.stage, weights, 10, 0, 0, 0, 0, 0);
    StageEvent(e.stage, at > 64 ? at - 64 : 0, 2, birch::StageWaveRow(uint32_t(stage), earlier + i), 0, 0, at, 0);
  }
  const bool last_round = round + 1 == birch::kStageRounds[stage];
  if (last_round && !boss_closes)
    StageEvent(e.stage, limit > 64 ? limit - 64 : 0, 2, birch::StageClosingRow(uint32_t(stage)), 0, 0, limit, 0);
  const uint8_t chime = stage == 0 && round == 0 ? 1 : 0;
  if (wagon_round) Event(e.stage, 1, 512, 20, 176, 1, 0x20, 912, 64);
  else if (!boss_closes) StageEvent(e.stage, limit > 64 ? limit - 64 : 0, 3, 0, 1, chime, limit, 0);
  for (const RoundFoe& f : RoundFoes(stage, round))
    Event(e.stage, 0, f.threshold, f.type, f.variant, f.subvariant, 32, f.x, f.z, f.direction);
  for (const RoundStageObject& o : RoundStageObjects(stage, round))
    StageEvent(e.stage, o.threshold, o.type, o.variant, 0, 0, o.threshold, 0);
  // The background animators start with their round (misc type, variant).
  for (const auto& [type, variant] : MiscAnimators(stage, round)) Event(e.stage, 3, 0, type, variant, 0, 0, 0, 0);
  // The breakables come in as the field reaches them, in threshold order
  // with the rest.
  for (const Breakable& b : Breakables(stage, round))
    Event(e.stage, 1, b.x > 320 ? b.x - 320 : 0, b.type, 0, b.subvariant, 0, b.x, b.z, b.item);
  SortEvents(e.stage);
  e.stage.push_back(0xFF);
  e.stage.push_back(0xFF);
  // The screen holds at each wave, and for a closing boss's fight where it
  // says.
  std::vector<uint32_t> holds = waves;
  if (boss_closes && closer->hold != 0) holds.push_back(closer->hold);
  e.far = {0, uint8_t(holds.size() + 1)};
  FarEvent(e.far, 0, holds.empty() ? 0xFFFF : holds[0]);
  for (size_t i = 0; i < holds.size(); ++i) FarEvent(e.far, 1, i + 1 < holds.size() ? holds[i + 1] : 0xFFFF);
  return e;
}

template <typename T>
void Array(std::ostringstream& out, const char* type, const std::string& name, const std::vector<T>& v) {
  out << "const " << type << " " << name << "[" << v.size() << "] = {";
  Values(out, v.data(), v.size());
  out << "};\n";
}

template <typename T, size_t N>
void Fixed(std::ostringstream& out, const char* type, const std::string& name, const std::array<T, N>& v) {
  out << "const " << type << " " << name << "[" << N << "] = {";
  Values(out, v.data(), N);
  out << "};\n";
}

// A table of fixed rows: const uint16_t name[rows][N] = {...}.
template <size_t N, size_t M>
void Rows(std::ostringstream& out, const std::string& name, const std::array<std::array<uint16_t, N>, M>& rows) {
  out << "const uint16_t " << name << "[" << M << "][" << N << "] = {\n";
  for (const auto& row : rows) {
    out << "    {";
    Values(out, row.data(), row.size());
    out << "    },\n";
  }
  out << "};\n";
}

std::string Name(const char* stem, size_t n) { return stem + std::to_string(n); }

}  // namespace

std::string ProgramSource(const ProgramData& p) {
  std::ostringstream out;
  out << "// BIRCH's program data, made by tools/birch_data from titles/birch/data.\n\n";
  Fixed(out, "uint16_t", "kBirchDefaultPalette", p.default_palette);
  out << "\nnamespace {\n\n";
  Fixed(out, "uint16_t", "kObjectPalette", p.object_palette);
  for (size_t i = 0; i < p.small_messages.size(); ++i) Array(out, "uint8_t", Name("kSmall", i), p.small_messages[i]);
  for (size_t i = 0; i < p.big_messages.size(); ++i) Array(out, "uint16_t", Name("kBig", i), p.big_messages[i]);
  for (size_t i = 0; i < p.scroll2_palettes.size(); ++i) Fixed(out, "uint16_t", Name("kScroll2Palette", i), p.scroll2_palettes[i]);
  for (size_t i = 0; i < p.scroll3_palettes.size(); ++i) Fixed(out, "uint16_t", Name("kScroll3Palette", i), p.scroll3_palettes[i]);
  for (size_t i = 0; i < p.scroll2_lists.size(); ++i) Array(out, "uint8_t", Name("kScroll2List", i), p.scroll2_lists[i]);
  for (size_t i = 0; i < p.scroll3_lists.size(); ++i) Array(out, "uint8_t", Name("kScroll3List", i), p.scroll3_lists[i]);
  for (size_t s = 0; s < p.stages.size(); ++s) {
    const char* kinds[4] = {"Scroll2Palettes", "Scroll3Palettes", "Scroll2Lists", "Scroll3Lists"};
    for (int k = 0; k < 4; ++k) {
      out << "const " << (k < 2 ? "uint16_t" : "uint8_t") << "* const kStage" << s << kinds[k] << "[] = {";
      for (const StageRound& r : p.stages[s]) {
        const int index = k == 0 ? r.scroll2_palette : k == 1 ? r.scroll3_palette : k == 2 ? r.scroll2_list : r.scroll3_list;
        out << (k == 0 ? "kScroll2Palette" : k == 1 ? "kScroll3Palette" : k == 2 ? "kScroll2List" : "kScroll3List") << index
            << ", ";
      }
      out << "};\n";
    }
  }
  // The demo plays' lists end at once; the stages' come from their rounds.
  out << "const uint8_t kNoEvents[2] = {0xFF, 0xFF};\n";
  for (int s = 0; s < 8; ++s) {
    for (int r = 0; r < birch::kStageRounds[s]; ++r) {
      const RoundEvents e = MakeRoundEvents(s, r);
      Array(out, "uint8_t", "kStage" + std::to_string(s) + "Events" + std::to_string(r), e.stage);
      Array(out, "uint8_t", "kStage" + std::to_string(s) + "FarEvents" + std::to_string(r), e.far);
    }
    for (const char* kind : {"Events", "FarEvents"}) {
      out << "const uint8_t* const k" << kind << s << "[] = {";
      for (int r = 0; r < birch::kStageRounds[s]; ++r) out << "kStage" << s << kind << r << ", ";
      out << "};\n";
    }
  }
  out << "const uint8_t* const kDemoEvents[] = {kNoEvents, kNoEvents, kNoEvents, kNoEvents};\n";
  for (size_t i = 0; i < p.part_lists.size(); ++i) Array(out, "int16_t", Name("kPartList", i), p.part_lists[i]);
  out << "\n}  // namespace\n\n";

  out << "const uint8_t* const kBirchTextTable[birch::kTextMessages] = {";
  for (size_t i = 0; i < p.small_messages.size(); ++i) {
    size_t n = i;
    for (const auto& [a, b] : p.same_as)
      if (size_t(a) == i) n = size_t(b);
    out << (i % 8 == 0 ? "\n    " : " ") << Name("kSmall", n) << ",";
  }
  out << "\n};\n";
  out << "const uint16_t* const kBirchBigTextTable[birch::kBigTextMessages] = {";
  for (size_t i = 0; i < p.big_messages.size(); ++i) out << (i % 8 == 0 ? "\n    " : " ") << Name("kBig", i) << ",";
  out << "\n};\n";
  Fixed(out, "uint16_t", "kBirchWindowLeft", p.window_left);
  Fixed(out, "uint16_t", "kBirchWindowRight", p.window_right);
  Fixed(out, "uint16_t", "kBirchBoxLeft", p.box_left);
  Fixed(out, "uint16_t", "kBirchBoxRight", p.box_right);
  Fixed(out, "uint16_t", "kBirchBoxTop", p.box_top);
  Fixed(out, "uint16_t", "kBirchBoxBottom", p.box_bottom);
  Rows(out, "kBirchPictures", p.pictures);
  Rows(out, "kBirchBanners", p.banners);
  Fixed(out, "uint16_t", "kBirchLogoAttributes", p.logo_attributes);
  Fixed(out, "uint16_t", "kBirchNameGlyphs", p.name_glyphs);
  Rows(out, "kBirchLevelPictures", p.level_pictures);
  Array(out, "uint8_t", "kBirchEndingNarration", p.narration);
  Array(out, "uint16_t", "kBirchStaffList", p.staff_list);
  Fixed(out, "uint16_t", "kBirchClosingCaption", p.closing_caption);
  out << "const uint16_t kBirchScroll2Blocks[][birch::kScroll2BlockBytes / 2] = {\n";
  for (const auto& block : p.scroll2_blocks) {
    out << "    {";
    Values(out, block.data(), block.size(), 16);
    out << "    },\n";
  }
  out << "};\nconst uint32_t kBirchScroll2BlockCount = " << p.scroll2_blocks.size() << ";\n";
  out << "const uint16_t kBirchScroll3Blocks[][birch::kScroll3BlockBytes / 2] = {\n";
  for (const auto& block : p.scroll3_blocks) {
    out << "    {";
    Values(out, block.data(), block.size(), 16);
    out << "    },\n";
  }
  out << "};\nconst uint32_t kBirchScroll3BlockCount = " << p.scroll3_blocks.size() << ";\n";
  out << "const birch::StageData kBirchStages[birch::kStageNumbers] = {\n";
  for (size_t s = 0; s < p.stages.size(); ++s) {
    out << "    {kObjectPalette, kStage" << s << "Scroll2Palettes, kStage" << s << "Scroll3Palettes, kStage" << s
        << "Scroll2Lists, kStage" << s << "Scroll3Lists, " << p.stages[s].size() << "},\n";
  }
  out << "};\n";
  out << "const uint8_t* const* const kBirchStageEvents[8] = {kEvents0, kEvents1, kEvents2, kEvents3,\n"
         "                                                  kEvents4, kEvents5, kEvents6, kEvents7};\n";
  out << "const uint8_t* const* const kBirchDemoEvents[3] = {kDemoEvents, kDemoEvents, kDemoEvents};\n";
  out << "const uint8_t* const* const kBirchFarEvents[8] = {kFarEvents0, kFarEvents1, kFarEvents2, kFarEvents3,\n"
         "                                                kFarEvents4, kFarEvents5, kFarEvents6, kFarEvents7};\n";
  out << "const int16_t* const kBirchPartListTable[] = {";
  for (size_t i = 0; i < p.part_lists.size(); ++i) out << Name("kPartList", i) << ", ";
  out << "};\nconst uint32_t kBirchPartListCount = " << p.part_lists.size() << ";\n";
  Fixed(out, "uint16_t", "kBirchCreditPicture", p.credit_picture);
  Fixed(out, "uint16_t", "kBirchFreePlayPicture", p.free_play_picture);
  Fixed(out, "uint16_t", "kBirchNoCreditPicture", p.no_credit_picture);
  Fixed(out, "uint16_t", "kBirchPanelGameOverPicture", p.panel_game_over_picture);
  Fixed(out, "uint16_t", "kBirchShortCreditText", p.short_credit_text);
  Fixed(out, "uint16_t", "kBirchStartPromptText", p.start_prompt_text);
  Fixed(out, "uint16_t", "kBirchBlankText", p.blank_text);
  Fixed(out, "uint16_t", "kBirchContinueCells", p.continue_cells);
  Fixed(out, "uint16_t", "kBirchGameOverCells", p.game_over_cells);
  Fixed(out, "uint16_t", "kBirchGameOverBlinkA", p.game_over_blink_a);
  Fixed(out, "uint16_t", "kBirchGameOverBlinkB", p.game_over_blink_b);
  Array(out, "uint16_t", "kBirchAnimatorTiles", p.animator_tiles);
  Array(out, "uint16_t", "kBirchAnimatorPalettes", p.animator_palettes);
  out << "const uint8_t kBirchDemoScripts[birch::kDemoTables][3][birch::kDemoScriptBytes] = {\n";
  const size_t script = birch::kDemoScriptBytes;
  for (size_t t = 0; t < birch::kDemoTables; ++t) {
    out << "    {";
    for (size_t n = 0; n < 3; ++n) {
      out << "{";
      Values(out, p.demo_scripts.data() + (t * 3 + n) * script, script, 32);
      out << "}, ";
    }
    out << "},\n";
  }
  out << "};\n";
  return out.str();
}

}  // namespace birch_data
