// The stand-ins' folder holds only what the fighters still stand in for:
// each file's first comment says it is a stand-in and names the part that
// replaces it; none stands in for the round flow, its objects or its
// effects, nor for the player control and the computer opponent, which are
// all built; the library's stand-ins comment lists every one.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "source_text.h"

namespace {

using testsupport::FirstComment;
using testsupport::ReadText;

std::string Flat(std::string s) {
  for (char& c : s) {
    if (c == '\n') c = ' ';
  }
  std::string out;
  for (char c : s) {
    if (c == ' ' && !out.empty() && out.back() == ' ') continue;
    out += c;
  }
  return out;
}

TEST(DamsonStandins, OnlyTheFightersStandInsAreLeft) {
  const std::filesystem::path dir = std::filesystem::path(AC_SOURCE_DIR) / "titles/damson/standins";
  const std::string cmake = ReadText(std::filesystem::path(AC_SOURCE_DIR) / "titles/damson/CMakeLists.txt");
  std::vector<std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(dir)) files.push_back(e.path().filename().string());
  ASSERT_FALSE(files.empty());
  for (const std::string& name : files) {
    const std::string text = ReadText(dir / name), first = Flat(FirstComment(text));
    EXPECT_NE(first.find("Stand-in"), std::string::npos) << name << ": " << first;
    EXPECT_NE(first.find("DAMSON's fighters"), std::string::npos) << name << " names no part that replaces it: " << first;
    for (const char* gone : {"round flow, objects and effects", "effect rows", "round flow replaces", "player control",
                             "computer opponent replace"}) {
      EXPECT_EQ(Flat(text).find(gone), std::string::npos) << name << " still stands in for: " << gone;
    }
    if (name.size() > 4 && name.substr(name.size() - 4) == ".cpp") {
      EXPECT_NE(cmake.find("  standins/" + name + "\n"), std::string::npos) << name << " is not in the library's list";
    }
  }
  // The stand-ins comment names only the part still to come.
  const size_t from = cmake.find("# Stand-ins of the parts");
  ASSERT_NE(from, std::string::npos);
  const std::string rest = Flat(cmake.substr(from, cmake.find("\n)", from) - from));
  EXPECT_EQ(rest.find("round flow, objects and effects"), std::string::npos) << rest;
  EXPECT_EQ(rest.find("player control"), std::string::npos) << rest;
  EXPECT_NE(rest.find("DAMSON's fighters"), std::string::npos) << rest;
}

}  // namespace
