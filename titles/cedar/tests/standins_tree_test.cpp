// The stand-ins' folder holds only what the program's last part, CEDAR
// program IV, still stands in for: each file's first comment says it is a
// stand-in and names that part and no other; every source there is in a
// library's list, and the stand-ins comment of the title's CMakeLists.txt
// names that part only. The first three parts run whole: outside the
// folder no source, header or CMake list begins as a stand-in or names,
// in a comment about stand-ins, a stand-in of CEDAR program I, II or III.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "source_text.h"

namespace {

using testsupport::FirstComment;
using testsupport::ReadText;

// The parts a text names: "CEDAR program III", "CEDAR programs III and
// IV" and the like, each numeral after "program(s)" or "and".
std::vector<std::string> PartsNamed(const std::string& text) {
  static const std::regex named(R"(CEDAR\s+programs?\s+(I{1,3}V?|IV)\b(\s*,\s*(I{1,3}|IV)\b)*(\s+and\s+(I{1,3}|IV)\b)?)");
  static const std::regex numeral(R"(\b(IV|I{1,3})\b)");
  std::vector<std::string> parts;
  for (auto m = std::sregex_iterator(text.begin(), text.end(), named); m != std::sregex_iterator(); ++m) {
    const std::string words = m->str().substr(5);
    for (auto n = std::sregex_iterator(words.begin(), words.end(), numeral); n != std::sregex_iterator(); ++n)
      parts.push_back(n->str());
  }
  return parts;
}

// The parts named by the comments of a text that speak of stand-ins: its
// comments (the text after `marker` on each line) run together while
// their lines follow each other; a comment saying "stand-in" gives the
// parts it names.
std::vector<std::string> StandInPartsNamed(const std::string& text, const std::string& marker) {
  std::vector<std::string> parts;
  std::string block;
  const auto close = [&] {
    std::string lower = block;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char ch) { return char(std::tolower(ch)); });
    if (lower.find("stand-in") != std::string::npos)
      for (const std::string& p : PartsNamed(block)) parts.push_back(p);
    block.clear();
  };
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    const size_t at = line.find(marker);
    if (at == std::string::npos) {
      close();
      continue;
    }
    block += line.substr(at + marker.size()) + " ";
  }
  close();
  return parts;
}

TEST(CedarStandins, NamingFindsEachPartOfAList) {
  struct Case {
    const char* text;
    std::vector<std::string> parts;
  };
  const Case cases[] = {
      {"Stand-in until CEDAR program III replaces this file", {"III"}},
      {"until CEDAR programs III and IV replace it", {"III", "IV"}},
      {"until CEDAR programs II, III and IV replace it", {"II", "III", "IV"}},
      {"CEDAR program II replaces", {"II"}},
      {"CEDAR program IV", {"IV"}},
      {"the program's parts", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(PartsNamed(c.text), c.parts) << c.text;
}

TEST(CedarStandins, OnlyCommentsOnStandInsCountAndEachRunsOverItsLines) {
  struct Case {
    const char* text;
    const char* marker;
    std::vector<std::string> parts;
  };
  const Case cases[] = {
      {"// Stand-in until CEDAR program III replaces it.\nint x;\n", "//", {"III"}},
      {"// The walk's objects, ours; CEDAR program III builds its\n// families.\n", "//", {}},
      {"int x;  // a stand-in\n// until CEDAR program II comes\n", "//", {"II"}},
      {"// a stand-in of the last part\nint x;\n// CEDAR program I's core\n", "//", {}},
      {"# Stand-ins of CEDAR programs II and IV\nadd_library(x)\n", "#", {"II", "IV"}},
      {"#include \"a.h\"  // STAND-IN until CEDAR program IV\n", "//", {"IV"}},
  };
  for (const Case& c : cases) EXPECT_EQ(StandInPartsNamed(c.text, c.marker), c.parts) << c.text;
}

TEST(CedarStandins, OnlyTheLastPartOfTheProgramIsStoodInFor) {
  const std::filesystem::path root(AC_SOURCE_DIR);
  const std::filesystem::path dir = root / "titles/cedar/standins";
  const std::string cmake = ReadText(root / "titles/cedar/CMakeLists.txt");
  std::vector<std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(dir)) files.push_back(e.path().filename().string());
  ASSERT_FALSE(files.empty());
  for (const std::string& name : files) {
    const std::string first = FirstComment(ReadText(dir / name));
    EXPECT_NE(first.find("Stand-in"), std::string::npos) << name << ": " << first;
    const std::vector<std::string> parts = PartsNamed(first);
    EXPECT_FALSE(parts.empty()) << name << " names no part that replaces it: " << first;
    for (const std::string& p : parts) EXPECT_EQ(p, "IV") << name << " stands in for CEDAR program " << p;
    if (name.size() > 4 && name.substr(name.size() - 4) == ".cpp") {
      EXPECT_NE(cmake.find("  standins/" + name + "\n"), std::string::npos) << name << " is in no library's list";
    }
  }
  // The stand-ins comment names the last part and no other.
  const size_t from = cmake.find("# Stand-ins of the program's");
  ASSERT_NE(from, std::string::npos);
  std::string comment = cmake.substr(from, cmake.find("add_library(cedar_standins", from) - from);
  for (size_t at = comment.find("\n#"); at != std::string::npos; at = comment.find("\n#")) comment.replace(at, 2, " ");
  const std::vector<std::string> parts = PartsNamed(comment);
  EXPECT_EQ(parts, (std::vector<std::string>{"IV"})) << comment;
}

TEST(CedarStandins, NothingOutsideTheFolderIsAStandInOfTheFirstThreeParts) {
  const std::filesystem::path root(AC_SOURCE_DIR);
  const std::filesystem::path title = root / "titles/cedar";
  std::vector<std::filesystem::path> files = {root / "bench/bench_cedar.cpp", root / "bench/CMakeLists.txt",
                                              root / "fuzz/CMakeLists.txt"};
  for (const auto& e : std::filesystem::recursive_directory_iterator(title)) {
    if (!e.is_regular_file()) continue;
    const std::filesystem::path rel = std::filesystem::relative(e.path(), title);
    if (*rel.begin() == "standins" || rel == "tests/standins_tree_test.cpp") continue;
    files.push_back(e.path());
  }
  int sources = 0;
  for (const auto& f : files) {
    const std::string name = f.filename().string(), ext = f.extension().string();
    const bool cmake = name == "CMakeLists.txt";
    if (!cmake && ext != ".cpp" && ext != ".h") continue;
    ++sources;
    const std::string text = ReadText(f), where = std::filesystem::relative(f, root).string();
    ASSERT_FALSE(text.empty()) << where;
    if (!cmake) {
      const std::string first = FirstComment(text);
      const size_t start = first.find_first_not_of(' ');
      EXPECT_FALSE(start != std::string::npos && first.compare(start, 8, "Stand-in") == 0)
          << where << " begins as a stand-in outside standins/: " << first;
    }
    for (const std::string& p : StandInPartsNamed(text, cmake ? "#" : "//"))
      EXPECT_EQ(p, "IV") << where << " names a stand-in of CEDAR program " << p;
  }
  EXPECT_GT(sources, 100);
}

}  // namespace
