// DAMSON's program is whole: its stand-ins' folder is gone, no source of
// the program (its tests aside) calls itself a stand-in, and the library's
// sources list no stand-ins.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>

#include "source_text.h"

namespace {

using testsupport::ReadText;

TEST(DamsonStandins, NoStandInIsLeft) {
  const std::filesystem::path root = std::filesystem::path(AC_SOURCE_DIR) / "titles/damson";
  EXPECT_FALSE(std::filesystem::exists(root / "standins"));
  for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
    const std::filesystem::path& p = e.path();
    if (!e.is_regular_file() || p.string().find("/tests/") != std::string::npos) continue;
    const std::string ext = p.extension().string();
    if (ext != ".cpp" && ext != ".h" && ext != ".txt") continue;
    std::string text = ReadText(p);
    for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(text.find("stand-in"), std::string::npos) << p;
  }
  EXPECT_EQ(ReadText(root / "CMakeLists.txt").find("standins/"), std::string::npos);
}

}  // namespace
