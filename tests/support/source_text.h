// Reading the tree's own sources in tests that check what the files say
// of themselves (the stand-ins' folders).
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace testsupport {

// The whole file, or "" when it cannot be read.
inline std::string ReadText(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The file's first comment: its leading lines that begin with "//", joined
// with spaces.
inline std::string FirstComment(const std::string& text) {
  std::istringstream in(text);
  std::string line, comment;
  while (std::getline(in, line) && line.rfind("//", 0) == 0) comment += line.substr(2) + " ";
  return comment;
}

}  // namespace testsupport
