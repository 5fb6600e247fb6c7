// The stand-ins' folder holds only what the program's last two parts,
// CEDAR program III and CEDAR program IV, still stand in for: each file's
// first comment says it is a stand-in and names the part that replaces
// it; none names the first two parts, which run whole; every source
// there is in a library's list, and the stand-ins comment of the title's
// CMakeLists.txt names the last two parts only.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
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

TEST(CedarStandins, OnlyTheLastTwoPartsOfTheProgramAreStoodInFor) {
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
    for (const std::string& p : parts) EXPECT_TRUE(p == "III" || p == "IV") << name << " stands in for CEDAR program " << p;
    if (name.size() > 4 && name.substr(name.size() - 4) == ".cpp") {
      EXPECT_NE(cmake.find("  standins/" + name + "\n"), std::string::npos) << name << " is in no library's list";
    }
  }
  // The stand-ins comment names the last two parts and no other.
  const size_t from = cmake.find("# Stand-ins of the program's");
  ASSERT_NE(from, std::string::npos);
  std::string comment = cmake.substr(from, cmake.find("add_library(cedar_standins", from) - from);
  for (size_t at = comment.find("\n#"); at != std::string::npos; at = comment.find("\n#")) comment.replace(at, 2, " ");
  const std::vector<std::string> parts = PartsNamed(comment);
  EXPECT_EQ(parts, (std::vector<std::string>{"III", "IV"})) << comment;
}

}  // namespace
