#include "tools/damson_data/fighter_moves.h"

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <map>
#include <sstream>

#include "titles/damson/fighters/c0_c4_pictures.h"
#include "titles/damson/fighters/c1_pictures.h"
#include "titles/damson/fighters/c2_pictures.h"
#include "titles/damson/fighters/c3_c5_pictures.h"
#include "titles/damson/fighters/c6_c7_pictures.h"
#include "titles/damson/fighters/c8_c9_pictures.h"
#include "titles/damson/fighters/overlay.h"

namespace damson_data {

namespace {

struct Failure {
  std::string what;
};

std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream in(line.substr(0, line.find('#')));
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

long Number(const std::string& s, long lo, long hi) {
  char* end = nullptr;
  const long v = std::strtol(s.c_str(), &end, 0);
  if (s.empty() || *end != 0) throw Failure{"'" + s + "' is not a number"};
  if (v < lo || v > hi) throw Failure{s + " is outside " + std::to_string(lo) + "-" + std::to_string(hi)};
  return v;
}

const std::map<std::string, uint8_t> kKinds = {
    {"punch", 3}, {"kick", 4}, {"low_punch", 5}, {"air", 6}, {"low_kick", 7}};
using Pictures = std::map<std::string, int8_t>;
const Pictures kC0Pictures = {
    {"victory_arms", kC0PicVictoryArms}, {"victory_fist", kC0PicVictoryFist}, {"ball_weak", kC0PicBallWeak},
    {"ball_medium", kC0PicBallMedium},   {"ball_strong", kC0PicBallStrong},   {"spin_front", kC0PicSpinFront},
    {"spin_back", kC0PicSpinBack},       {"lunge", kC0PicLunge},              {"grip", kC0PicGrip},
    {"match_pose", kC0PicMatchPose}};
const Pictures kC1Pictures = {{"dash", kC1PicDash},
                              {"fist_high", kC1PicFistHigh},
                              {"fist_low", kC1PicFistLow},
                              {"rise_kick", kC1PicRiseKick},
                              {"victory", kC1PicVictory}};
const Pictures kC2Pictures = {{"cling", kC2PicCling}, {"bite", kC2PicBite}, {"rush", kC2PicRush},
                              {"fists", kC2PicFists}, {"rise", kC2PicRise}, {"arrival", kC2PicArrival}};
const Pictures kC3Pictures = {{"blade", kC3PicBlade},
                              {"blade_wide", kC3PicBladeWide},
                              {"rising_kick", kC3PicRisingKick},
                              {"slam", kC3PicSlam},
                              {"ending", kC3PicEnding}};
const Pictures kC5Pictures = {{"hop", kC5PicHop},
                              {"cross", kC5PicCross},
                              {"dive", kC5PicDive},
                              {"spin_front", kC5PicSpinFront},
                              {"spin_back", kC5PicSpinBack},
                              {"flurry", kC5PicFlurry},
                              {"throw", kC5PicThrow},
                              {"shot", kC5PicShot}};
const Pictures kC6Pictures = {{"lift", kC6PicLift}, {"slam", kC6PicSlam},   {"bite", kC6PicBite},
                              {"spin", kC6PicSpin}, {"drift", kC6PicDrift}, {"wave", kC6PicWave}};
const Pictures kC7Pictures = {{"slide", kC7PicSlide}, {"dive", kC7PicDive},     {"bolt", kC7PicBolt},
                              {"flare", kC7PicFlare}, {"impact", kC7PicImpact}, {"vanish", kC7PicVanish},
                              {"float", kC7PicFloat}};
const Pictures kC8Pictures = {{"fly", kC8PicFly}, {"skim", kC8PicSkim}, {"stomp", kC8PicStomp}};
const Pictures kC9Pictures = {{"shot", kC9PicShot}, {"rise", kC9PicRise}, {"leap", kC9PicLeap}};
// The moves' own pictures a character's description may name.
const Pictures& PicturesOf(int character) {
  static const Pictures kNone;
  return character == 0 || character == 4 ? kC0Pictures
         : character == 1                 ? kC1Pictures
         : character == 2                 ? kC2Pictures
         : character == 3                 ? kC3Pictures
         : character == 5                 ? kC5Pictures
         : character == 6                 ? kC6Pictures
         : character == 7                 ? kC7Pictures
         : character == 8                 ? kC8Pictures
         : character == 9                 ? kC9Pictures
                                          : kNone;
}

// A frame's attached parts' word: a character's named one or a number.
uint16_t PartsOf(int character, const std::string& value) {
  if (character == 5 && value == "overlay") return kC5OverlayParts;
  return uint16_t(Number(value, 0, 0xffff));
}

MoveFrame FrameOf(const std::vector<std::string>& w, int character) {
  const Pictures& pictures = PicturesOf(character);
  const int holds = character >= 0 && character <= kMoveShared ? kMoveHoldEntries[character] : 1;
  MoveFrame f{};
  f.picture = -1;
  f.shows = kMoveOwnPicture;
  f.time = uint16_t(Number(w[0], 1, 0xffff));
  bool closing = false;
  for (size_t i = 1; i < w.size(); ++i) {
    const size_t eq = w[i].find('=');
    const std::string key = w[i].substr(0, eq), value = eq == std::string::npos ? "" : w[i].substr(eq + 1);
    if (key == "close" && eq == std::string::npos) closing = true;
    else if (key == "crouch" && eq == std::string::npos) f.body = 1;
    else if (key == "lying" && eq == std::string::npos) f.body = 2;
    else if (key == "over" && eq == std::string::npos) f.over = 1;
    else if (key == "mark") f.attribute = int16_t(Number(value, 0, 0x7fff));
    else if (key == "jump") f.jump = int16_t(Number(value, -64, 64));
    else if (key == "attack") f.attack = uint8_t(Number(value, 0, 255));
    else if (key == "kind") f.kind = kKinds.count(value) != 0 ? kKinds.at(value) : uint8_t(Number(value, 0, 255));
    else if (key == "picture" && pictures.count(value) != 0) f.picture = pictures.at(value);
    else if (key == "shows") f.shows = uint8_t(Number(value, 0, kMoveGroups - 1));
    else if (key == "hold") {
      f.hold = uint8_t(Number(value, 0, 255));
      if (f.hold >= holds) {
        throw Failure{"hold index " + value + " is past character " + std::to_string(character) + "'s hold lists of " +
                      std::to_string(holds) + (holds == 1 ? " entry" : " entries")};
      }
    } else if (key == "overlay") {
      f.overlay = uint8_t(Number(value, 0, 255));
      if (f.overlay >= kOverlayEntries && f.overlay != kOverlayNone) {
        throw Failure{"overlay index " + value + " is past the overlay table's " + std::to_string(kOverlayEntries) +
                      " entries"};
      }
    }
    else if (key == "parts") f.parts = PartsOf(character, value);
    else throw Failure{"'" + w[i] + "' is not a frame's word"};
  }
  if (f.parts != 0 && (f.over != 0 || f.kind != 0)) throw Failure{"the parts' word takes the bytes of 'over' and 'kind'"};
  if (closing) f.attribute = int16_t(f.attribute | int16_t(0x8000));
  else if (f.jump != 0) throw Failure{"only a closing frame jumps"};
  return f;
}

// `versions`: "0-2", or "1-2" and "0" for a group with a NORMAL form.
std::string Where(int character, const std::string& versions, uint8_t group, int sequence) {
  const std::string what = group == kMoveShotGroup         ? std::string("the shots")
                           : group == kMoveSecondShotGroup ? std::string("the second shots")
                           : group == kMoveFlightGroup     ? std::string("the special flight frames")
                                                           : "group " + std::to_string(group);
  return (character == kMoveShared ? std::string("the shared frames") : "character " + std::to_string(character)) +
         (versions == "0" ? " (version 0), " : " (versions " + versions + "), ") + what + ", sequence " +
         std::to_string(sequence);
}

bool Marked(const MoveFrame& f) { return (f.attribute & 0xff) != 0; }

// What is wrong with one sequence of a group whose routine waits on `need`.
std::string SequenceFault(const std::vector<MoveFrame>& q, const MoveNeed& need, int s) {
  if (q.empty()) return "is missing";
  for (size_t i = 0; i < q.size(); ++i) {
    if (q[i].attribute >= 0) continue;
    const long to = long(i) + q[i].jump;
    if (to < 0 || to >= long(q.size())) return "jumps outside its frames from frame " + std::to_string(i);
  }
  if ((need.waits & (kWaitClosing | kWaitLoop)) != 0 && q.back().attribute >= 0) {
    return "runs past its last frame (no closing frame)";
  }
  const bool loops = (need.waits & kWaitLoop) != 0 && s >= need.loop_first && s <= need.loop_last;
  if (loops && q.back().jump >= 0) return "does not loop back on its closing frame";
  if ((need.waits & kWaitMark) != 0) {
    bool marked = false;
    for (const MoveFrame& f : q) marked |= Marked(f);
    if (!marked) return "has no marked frame";
  }
  if ((need.waits & kWaitLunge) != 0 &&
      (q.size() < 3 || !Marked(q[0]) || Marked(q[1]) || !Marked(q[2]))) {
    return "is not a marked crouch, an unmarked rise and a marked fall";
  }
  if ((need.waits & kWaitAttack) != 0) {
    for (const MoveFrame& f : q) {
      if (f.attack == 0) return "has a frame without an attack box";
    }
  }
  if (q.size() > 255) return "has too many frames";
  return "";
}

}  // namespace

MoveDescription ReadMoves(const std::string& text, const std::string& path, int character) {
  MoveDescription d;
  std::istringstream in(text);
  int line_no = 0, group = -1, sequence = -1, repeat = 1;
  uint8_t normal = 0;  // the group being read is NORMAL's own form
  std::vector<MoveFrame> pending;  // the sequence being read, before its repeats
  const auto flush = [&] {
    for (int r = 0; r < repeat; ++r) {
      for (MoveFrame f : pending) {
        f.sequence = uint8_t(sequence + r);
        d.rows.push_back(f);
      }
    }
    if (!pending.empty()) sequence += repeat;
    pending.clear();
  };
  try {
    for (std::string line; std::getline(in, line);) {
      ++line_no;
      const std::vector<std::string> w = Words(line);
      if (w.empty()) continue;
      if (w[0] == "group" || w[0] == "shots" || w[0] == "flight") {
        flush();
        // "group N [normal]", "shots [2]" (a second shot's list), "flight".
        normal = w[0] == "group" && w.size() == 3 && w[2] == "normal" ? 1 : 0;
        if (w[0] == "group" && w.size() != 2 && normal == 0) throw Failure{"a group needs its number (and maybe 'normal')"};
        const bool second = w[0] == "shots" && w.size() == 2 && w[1] == "2";
        if (w[0] != "group" && w.size() != 1 && !second) throw Failure{"'" + w[0] + "' takes nothing more"};
        group = w[0] == "shots"    ? (second ? kMoveSecondShotGroup : kMoveShotGroup)
                : w[0] == "flight" ? kMoveFlightGroup
                                   : int(Number(w[1], 0, kMoveGroups - 1));
        for (const MoveFrame& f : d.rows) {
          if (f.group == group && f.normal == normal) throw Failure{"the group is described twice"};
        }
        sequence = 0, repeat = 1;
      } else if (w[0] == "seq") {
        if (group < 0) throw Failure{"a sequence outside a group"};
        flush();
        repeat = 1;
        if (w.size() == 2 && w[1].size() > 1 && w[1][0] == 'x') repeat = int(Number(w[1].substr(1), 1, kMoveSequences));
        else if (w.size() != 1) throw Failure{"'seq' takes only a count (xN)"};
        if (sequence + repeat > kMoveSequences) throw Failure{"more than 16 sequences"};
      } else {
        if (sequence < 0 || group < 0) throw Failure{"a frame outside a sequence"};
        MoveFrame f = FrameOf(w, character);
        // The bank's group pictures end with the common groups.
        if (group >= kCommonGroups && group < kMoveGroups && f.picture < 0 && f.shows == kMoveOwnPicture) {
          throw Failure{"group " + std::to_string(group) + " has no picture of its own: name one (picture= or shows=)"};
        }
        f.group = uint8_t(group);
        f.normal = normal;
        pending.push_back(f);
      }
    }
    flush();
  } catch (const Failure& f) {
    d.error = path + ":" + std::to_string(line_no) + ": " + f.what;
    return d;
  }
  d.ok = true;
  return d;
}

std::string CheckMoves(int character, const std::vector<MoveFrame>& rows) {
  std::vector<MoveNeed> needs;
  if (character == 0 || character == 4) needs.assign(std::begin(kC0MoveNeeds), std::end(kC0MoveNeeds));
  if (character == 4) needs.insert(needs.end(), std::begin(kC4MoveNeeds), std::end(kC4MoveNeeds));
  if (character == 1) needs.assign(std::begin(kC1MoveNeeds), std::end(kC1MoveNeeds));
  if (character == 2) needs.assign(std::begin(kC2MoveNeeds), std::end(kC2MoveNeeds));
  if (character == 3) needs.assign(std::begin(kC3MoveNeeds), std::end(kC3MoveNeeds));
  if (character == 5) needs.assign(std::begin(kC5MoveNeeds), std::end(kC5MoveNeeds));
  if (character == 6) needs.assign(std::begin(kC6MoveNeeds), std::end(kC6MoveNeeds));
  if (character == 11) needs.assign(std::begin(kC11MoveNeeds), std::end(kC11MoveNeeds));
  if (character == 7) needs.assign(std::begin(kC7MoveNeeds), std::end(kC7MoveNeeds));
  if (character == 8) needs.assign(std::begin(kC8MoveNeeds), std::end(kC8MoveNeeds));
  if (character == 9) needs.assign(std::begin(kC9MoveNeeds), std::end(kC9MoveNeeds));
  if (character == 10) needs.assign(std::begin(kC10MoveNeeds), std::end(kC10MoveNeeds));
  if (character == kMoveShared) needs.assign(std::begin(kSharedMoveNeeds), std::end(kSharedMoveNeeds));
  // The fault of `need`'s sequences in one form of its group, named with
  // the versions that form serves.
  const auto fault_of = [&](const MoveNeed& need, uint8_t normal, const char* versions) {
    for (int s = need.first; s < need.sequences; ++s) {
      std::vector<MoveFrame> q;
      for (const MoveFrame& f : rows) {
        if (f.group == need.group && f.sequence == s && f.normal == normal) q.push_back(f);
      }
      const std::string fault = SequenceFault(q, need, s);
      if (!fault.empty()) return Where(character, versions, need.group, s) + " " + fault;
    }
    return std::string();
  };
  // NORMAL characters 1 and 2 run a move engine over their groups' NORMAL
  // forms, which answer to its needs, not to the other versions' routines.
  std::vector<MoveNeed> engine;
  if (character == 1) engine.assign(std::begin(kN1MoveNeeds), std::end(kN1MoveNeeds));
  if (character == 2) engine.assign(std::begin(kN2MoveNeeds), std::end(kN2MoveNeeds));
  for (const MoveNeed& need : engine) {
    if (std::string fault = fault_of(need, 1, "0"); !fault.empty()) return fault;
  }
  // Each need over the form every version plays, then over a NORMAL form
  // where the group has one.
  for (const MoveNeed& need : needs) {
    bool own_form = false;
    for (const MoveFrame& f : rows) own_form |= f.group == need.group && f.normal != 0;
    if (std::string fault = fault_of(need, 0, own_form || !engine.empty() ? "1-2" : "0-2"); !fault.empty()) return fault;
    if (!own_form || !engine.empty()) continue;
    if (std::string fault = fault_of(need, 1, "0"); !fault.empty()) return fault;
  }
  return "";
}

std::string MoveTableSource(const std::vector<std::pair<int, std::vector<MoveFrame>>>& characters) {
  std::string s = "// Written by tools/damson_data from titles/damson/data/fighters/: do not edit.\n";
  for (const auto& [c, rows] : characters) {
    s += "const MoveFrame kMoveFrames" + std::to_string(c) + "[] = {\n";
    for (const MoveFrame& f : rows) {
      char buf[128];
      std::snprintf(buf, sizeof buf, "    {%u, %u, %u, %d, %d, %u, %u, %u, %u, %d, %u, %u, %u, %u, %u},\n",
                    f.group, f.sequence, f.time, int(f.attribute), int(f.jump), f.body, f.attack, f.kind, f.over,
                    int(f.picture), f.shows, f.hold, f.overlay, f.normal, f.parts);
      s += buf;
    }
    s += "};\n";
  }
  s += "struct MoveFrameSource {\n  int character;\n  MoveFrames frames;\n};\n";
  s += "const MoveFrameSource kMoveFrameSources[] = {\n";
  for (const auto& [c, rows] : characters) {
    const std::string n = std::to_string(c);
    s += "    {" + n + ", {kMoveFrames" + n + ", int(sizeof kMoveFrames" + n + " / sizeof kMoveFrames" + n + "[0])}},\n";
  }
  if (characters.empty()) s += "    {-1, {nullptr, 0}},\n";
  s += "};\n";
  return s;
}

}  // namespace damson_data
