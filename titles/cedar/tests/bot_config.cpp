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

// The settings that take one number: the word, its largest value, where it
// goes, and why a line of it is refused.
struct OneNumber {
  const char* word;
  int most;
  int CedarBotConfig::*value;
  const char* refused;
};
constexpr OneNumber kOneNumber[] = {
    {"keep_lives_from", 9, &CedarBotConfig::keep_lives_from, "keep_lives_from takes one stage, 0-9"},
    {"stop_after_game", 1000000, &CedarBotConfig::stop_after_game, "stop_after_game takes one count of frames, 0-1000000"},
    {"start_mode", 6, &CedarBotConfig::start_mode, "start_mode takes one mode, 0-6"},
    {"start_lap", 1, &CedarBotConfig::start_lap, "start_lap takes one count of laps done, 0 or 1"},
    {"start_score", 9999999, &CedarBotConfig::start_score, "start_score takes one score, 0-9999999"},
    {"report_every", 1000000, &CedarBotConfig::report_every, "report_every takes one count of frames, 0-1000000"},
};
// The settings that take nothing.
struct Flag {
  const char* word;
  bool CedarBotConfig::*value;
};
constexpr Flag kFlags[] = {{"unstruck", &CedarBotConfig::unstruck},
                           {"press_on", &CedarBotConfig::press_on},
                           {"watch", &CedarBotConfig::watch},
                           {"start_cleared", &CedarBotConfig::start_cleared}};

}  // namespace

const char* CedarBotConfigLine(const std::string& line, CedarBotConfig& config) {
  const std::vector<std::string> w = Words(line);
  if (w.empty()) return nullptr;
  int a = 0, b = 0;
  for (const OneNumber& n : kOneNumber) {
    if (w[0] != n.word) continue;
    if (w.size() != 2 || !Number(w[1], n.most, &a)) return n.refused;
    config.*n.value = a;
    return nullptr;
  }
  for (const Flag& f : kFlags) {
    if (w[0] != f.word) continue;
    if (w.size() != 1) return "unstruck, press_on, watch and start_cleared take nothing after them";
    config.*f.value = true;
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
  return "the line names no setting";
}

}  // namespace cedartest
