// The test player's settings (bot_config.h).
#include "titles/cedar/tests/bot_config.h"

#include <cstring>
#include <vector>

namespace cedartest {
namespace {

// The line's words, split at spaces and tabs (a carriage return at the end
// dropped).
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  for (char ch : line) {
    if (ch == ' ' || ch == '\t' || ch == '\r') {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += ch;
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

// A number of plain digits no greater than `most`.
bool Number(const std::string& word, int most, int* value) {
  if (word.empty() || word.size() > 7) return false;
  int v = 0;
  for (char ch : word) {
    if (ch < '0' || ch > '9') return false;
    v = v * 10 + (ch - '0');
  }
  if (v > most) return false;
  *value = v;
  return true;
}

}  // namespace

const char* CedarBotConfigLine(const std::string& line, CedarBotConfig& config) {
  const std::vector<std::string> w = Words(line);
  if (w.empty()) return nullptr;
  int a = 0, b = 0;
  if (w[0] == "keep_lives_from") {
    if (w.size() != 2 || !Number(w[1], 9, &a)) return "keep_lives_from takes one stage, 0-9";
    config.keep_lives_from = a;
    return nullptr;
  }
  if (w[0] == "stop_after_game") {
    if (w.size() != 2 || !Number(w[1], 1000000, &a)) return "stop_after_game takes one count of frames, 0-1000000";
    config.stop_after_game = a;
    return nullptr;
  }
  if (w[0] == "start_at_stage") {
    if (w.size() < 2 || w.size() > 3 || !Number(w[1], 9, &a) || (a != 0 && a % 2 == 0))
      return "start_at_stage takes a stage of 0, 1, 3, 5, 7 or 9, then an area of 0-2 or nothing";
    if (w.size() == 3 && !Number(w[2], 2, &b)) return "start_at_stage's area is not 0-2";
    config.start_stage = a;
    config.start_area = b;
    return nullptr;
  }
  if (w[0] == "start_mode") {
    if (w.size() != 2 || !Number(w[1], 6, &a)) return "start_mode takes one mode, 0-6";
    config.start_mode = a;
    return nullptr;
  }
  if (w[0] == "start_lap") {
    if (w.size() != 2 || !Number(w[1], 1, &a)) return "start_lap takes one count of laps done, 0 or 1";
    config.start_lap = a;
    return nullptr;
  }
  if (w[0] == "start_score") {
    if (w.size() != 2 || !Number(w[1], 9999999, &a)) return "start_score takes one score, 0-9999999";
    config.start_score = a;
    return nullptr;
  }
  if (w[0] == "report_every") {
    if (w.size() != 2 || !Number(w[1], 1000000, &a)) return "report_every takes one count of frames, 0-1000000";
    config.report_every = a;
    return nullptr;
  }
  if (w[0] == "unstruck" || w[0] == "press_on" || w[0] == "watch" || w[0] == "start_cleared") {
    if (w.size() != 1) return "unstruck, press_on, watch and start_cleared take nothing after them";
    (w[0] == "unstruck"   ? config.unstruck
     : w[0] == "press_on" ? config.press_on
     : w[0] == "watch"    ? config.watch
                          : config.start_cleared) = true;
    return nullptr;
  }
  return "the line names no setting";
}

}  // namespace cedartest
