// The program data as C++: the definitions that
// titles/birch/data/program_data.h declares.
#include <cstdio>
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
  // No stage events yet: every list ends at once.
  out << "const uint8_t kNoEvents[2] = {0xFF, 0xFF};\n";
  for (int s = 0; s < 8; ++s) {
    out << "const uint8_t* const kEvents" << s << "[] = {";
    for (int r = 0; r < birch::kStageRounds[s]; ++r) out << "kNoEvents, ";
    out << "};\n";
  }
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
  out << "const uint8_t* const* const kBirchDemoEvents[3] = {kEvents0, kEvents1, kEvents2};\n";
  out << "const int16_t* const kBirchPartListTable[] = {";
  for (size_t i = 0; i < p.part_lists.size(); ++i) out << Name("kPartList", i) << ", ";
  out << "};\nconst uint32_t kBirchPartListCount = " << p.part_lists.size() << ";\n";
  out << "const birch::FrameRecord kBirchFrames[] = {\n";
  for (const Frame& f : p.frames) {
    out << "    {" << f.duration << ", " << f.part_list << ", " << unsigned(f.parts) << ", " << unsigned(f.last) << ", "
        << f.attribute << ", {}, {" << f.tile << "}},\n";
  }
  out << "};\nconst uint32_t kBirchFrameCount = " << p.frames.size() << ";\n";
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
  Fixed(out, "uint16_t", "kBirchSparkAnimations", p.spark_animations);
  Fixed(out, "uint16_t", "kBirchBurstAnimations", p.burst_animations);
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
