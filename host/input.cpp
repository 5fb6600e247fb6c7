/*
 * Turns a text script into frame ranges of held buttons and stick positions, and hands the pad one
 * sample per vertical blank. Load reads a file and passes its text to Parse, which appends the
 * ranges in rising order; At relies on that order to find a frame by binary search. OnVblank asks
 * the script chosen with UseScript or, when there is none, takes the state last stored by SetLive.
 */
#include "host/input.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "console/ctrl.h"
#include "platform/text_lines.h"

namespace host::input {
namespace {

// Scripts are small text files; anything larger is a mistake.
constexpr std::streamoff kMaxScriptBytes = 16 << 20;
// Keeps the running frame number in Parse from overflowing: Load admits at most 2^24 bytes, and
// even a count of 2^40 for every two bytes adds up to only 2^63.
constexpr uint64_t kMaxCount = 1ull << 40;

// Not owned: the script must outlive its use here. Null selects the live pad.
const Script* g_script = nullptr;
PadState g_live;

struct ButtonName {
  const char* name;
  uint32_t bit;
};
// The names must be lower case, since Parse lowers each word before comparing.
constexpr ButtonName kButtons[] = {
    {"select", PSP_CTRL_SELECT},     {"start", PSP_CTRL_START},   {"up", PSP_CTRL_UP},
    {"right", PSP_CTRL_RIGHT},       {"down", PSP_CTRL_DOWN},     {"left", PSP_CTRL_LEFT},
    {"l", PSP_CTRL_LTRIGGER},        {"r", PSP_CTRL_RTRIGGER},    {"triangle", PSP_CTRL_TRIANGLE},
    {"circle", PSP_CTRL_CIRCLE},     {"cross", PSP_CTRL_CROSS},   {"square", PSP_CTRL_SQUARE},
    {"home", PSP_CTRL_HOME},         {"hold", PSP_CTRL_HOLD},
};

// The limit itself is accepted, and out is left alone on failure. Signs are refused first because
// strtoull would take "-1" and wrap it to a huge value.
bool ParseNumber(const std::string& s, uint64_t limit, uint64_t& out) {
  if (s.empty() || s[0] == '-' || s[0] == '+') return false;
  char* end = nullptr;
  // strtoull sets errno on overflow but does not clear it, so an old error would refuse a good
  // number.
  errno = 0;
  unsigned long long v = std::strtoull(s.c_str(), &end, 10);
  if (errno || *end || v > limit) return false;
  out = v;
  return true;
}

std::string Lower(std::string s) {
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

bool Script::Parse(const std::string& text, const std::string& name, std::string& error) {
  steps_.clear();
  uint64_t next = 1;  // the frame the next step starts at
  const bool ok = pf::ForEachTextLine(text, [&](int number, std::istringstream& words) {
    auto fail = [&](const std::string& what) {
      error.assign(name).append(":").append(std::to_string(number)).append(": ").append(what);
      return false;
    };
    std::string first;
    words >> first;
    uint64_t n;
    if (first[0] == '@') {
      if (!ParseNumber(first.substr(1), kMaxCount, n) || n == 0) {
        return fail("'" + first + "' is not a frame number (@1 or more)");
      }
      // The frame already reached is accepted and changes nothing.
      if (n < next) {
        std::string what = first;
        what.append(" goes back: the script is at frame ").append(std::to_string(next));
        return fail(what);
      }
      std::string extra;
      if (words >> extra) return fail("nothing may follow " + first + ", not '" + extra + "'");
      next = n;
      return true;
    }
    if (!ParseNumber(first, kMaxCount, n) || n == 0) {
      return fail("a step starts with its frame count (1 or more), not '" + first + "'");
    }
    PadState state;
    std::string word;
    while (words >> word) {
      std::string w = Lower(word);
      size_t eq = w.find('=');
      if (eq != std::string::npos) {
        std::string key = w.substr(0, eq);
        uint64_t v;
        if (key != "lx" && key != "ly") return fail("unknown setting '" + word + "' (lx=N or ly=N)");
        if (!ParseNumber(w.substr(eq + 1), 255, v)) return fail(key + " takes 0 to 255, not '" + word + "'");
        (key == "lx" ? state.lx : state.ly) = uint8_t(v);
        continue;
      }
      auto it = std::find_if(std::begin(kButtons), std::end(kButtons),
                             [&](const ButtonName& b) { return w == b.name; });
      if (it == std::end(kButtons)) return fail("unknown button '" + word + "'");
      // Buttons on a line add up, while a repeated lx or ly replaces the earlier value.
      state.buttons |= it->bit;
    }
    // Both ends are inclusive: after @120, "2 start" covers frames 120 and 121 and leaves next at
    // 122.
    steps_.push_back(Step{next, next + n - 1, state});
    next += n;
    return true;
  });
  // A refused script keeps none of the steps read before the bad line.
  if (!ok) steps_.clear();
  return ok;
}

bool Script::Load(const std::string& path, std::string& error) {
  // Opened at its end so that tellg gives the size, which is why seekg must go back before the
  // read.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) {
    error = "cannot open " + path + ": " + std::strerror(errno);
    return false;
  }
  std::streamoff size = in.tellg();
  if (size > kMaxScriptBytes) {
    error = path + " is larger than an input script can be";
    return false;
  }
  std::string text(size_t(size), '\0');
  in.seekg(0);
  if (!in.read(text.data(), size)) {
    error = "cannot read " + path;
    return false;
  }
  return Parse(text, path, error);
}

// The step before the first one that starts later is the only candidate. With steps 120-121 and
// 200-229, frame 150 finds the first, but lies past its last frame, so nothing is held.
PadState Script::At(uint64_t frame) const {
  auto it = std::upper_bound(steps_.begin(), steps_.end(), frame,
                             [](uint64_t f, const Step& s) { return f < s.first; });
  if (it == steps_.begin()) return PadState{};
  --it;
  return frame <= it->last ? it->state : PadState{};
}

void UseScript(const Script* script) { g_script = script; }

void SetLive(const PadState& state) { g_live = state; }
PadState Live() { return g_live; }

void OnVblank(uint64_t n) { pf::ctrl::Sample(g_script ? g_script->At(n) : g_live); }

}  // namespace host::input
