// Text read a line at a time, '#' starting a comment that runs to the end of
// its line: the runner's input and dialog scripts, the data builders' lists,
// the goldens files.
#pragma once

#include <sstream>
#include <string>

namespace pf {

// Calls each(number, words) for every line of `text` that holds a word
// once its comment is cut: `number` counts lines from 1, `words` reads the
// line's words. Stops at, and returns false for, the first call that
// returns false.
template <class Each>
bool ForEachTextLine(const std::string& text, Each&& each) {
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (const size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
    if (line.find_first_not_of(" \t\r\n\v\f") == std::string::npos) continue;
    std::istringstream words(line);
    if (!each(number, words)) return false;
  }
  return true;
}

}  // namespace pf
