#include "tools/damson_data/cpu_scripts.h"

#include <cstdio>
#include <cstring>
#include <sstream>

#include "titles/damson/cpu/cpu_bytecode.h"

namespace damson_data {

namespace {

using namespace cpu_code;

struct Failure {
  std::string what;
};

struct Script {
  std::vector<uint8_t> bytes;
  int line = 0;
  bool checked = true;
};
struct Group {
  std::vector<uint8_t> pick;
  std::vector<std::string> scripts;
  int line = 0;
};

std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream in(line.substr(0, line.find('#')));
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

long Number(const std::string& s) {
  char* end = nullptr;
  const long v = std::strtol(s.c_str(), &end, 0);
  if (s.empty() || *end != 0) throw Failure{"'" + s + "' is not a number"};
  return v;
}
uint8_t Byte(const std::string& s) {
  const long v = Number(s);
  if (v < -128 || v > 255) throw Failure{"'" + s + "' does not fit a byte"};
  return uint8_t(v);
}
// Values with V*N repeats, from word `first` on.
std::vector<long> Values(const std::vector<std::string>& w, size_t first) {
  std::vector<long> out;
  for (size_t i = first; i < w.size(); ++i) {
    const size_t star = w[i].find('*');
    if (star == std::string::npos) {
      out.push_back(Number(w[i]));
      continue;
    }
    const long v = Number(w[i].substr(0, star)), n = Number(w[i].substr(star + 1));
    if (n < 0 || n > 512) throw Failure{"bad repeat '" + w[i] + "'"};
    out.insert(out.end(), size_t(n), v);
  }
  return out;
}
long Index(const std::string& s, long limit, const char* what) {
  const long v = Number(s);
  if (v < 0 || v >= limit) throw Failure{std::string(what) + " " + s + " is outside 0-" + std::to_string(limit - 1)};
  return v;
}

// One command line of a script into its bytes.
void Command(const std::vector<std::string>& w, Script& s) {
  const std::string& name = w[0];
  if (name == "raw") {
    for (size_t i = 1; i < w.size(); ++i) s.bytes.push_back(Byte(w[i]));
    return;
  }
  std::vector<uint8_t> operands;
  for (size_t i = 1; i < w.size(); ++i) operands.push_back(Byte(w[i]));
  for (uint8_t a = 0; a < kActions; ++a) {
    if (name != kActionInfo[a].name) continue;
    const size_t want = a == 7 && !operands.empty() && (operands[0] & 0xf0) == 0xc0 ? 2 : kActionInfo[a].operands;
    if (operands.size() != want) throw Failure{name + " takes " + std::to_string(want) + " operands"};
    s.bytes.push_back(ActionByte(a));
    s.bytes.insert(s.bytes.end(), operands.begin(), operands.end());
    return;
  }
  for (uint8_t c = 0; c < kCommands; ++c) {
    if (name != kCommandInfo[c].name) continue;
    const size_t want = c == kTest && !operands.empty() && operands[0] == 8 ? 3 : kCommandInfo[c].operands;
    if (operands.size() != want) throw Failure{name + " takes " + std::to_string(want) + " operands"};
    s.bytes.push_back(CommandByte(c));
    s.bytes.insert(s.bytes.end(), operands.begin(), operands.end());
    return;
  }
  throw Failure{"unknown command '" + name + "'"};
}

// The engine's forward skip from `at` to byte `target`: the position behind
// it, or a failure when it meets 0x80-0x87 or runs off the script.
size_t Skip(const std::vector<uint8_t>& b, size_t at, uint8_t target) {
  while (at < b.size()) {
    const uint8_t c = b[at];
    if (c == target) return at + 1;
    if (c >= 0x80 && c <= 0x87) throw Failure{"a skip to " + std::to_string(target) + " meets a restart or sub-script command"};
    if (c >= 0x80 && CommandOf(c) >= kCommands) throw Failure{"byte " + std::to_string(c) + " is no command"};
    at += 1 + size_t(SkipOperands(c, at + 1 < b.size() ? b[at + 1] : 0));
  }
  throw Failure{"a skip to " + std::to_string(target) + " runs off the script"};
}

// Length of the command at `at` (as the interpreter reads it).
size_t Length(const std::vector<uint8_t>& b, size_t at) {
  return 1 + size_t(SkipOperands(b[at], at + 1 < b.size() ? b[at + 1] : 0));
}

void CheckScript(const Script& s, bool flagged) {
  const std::vector<uint8_t>& b = s.bytes;
  size_t at = flagged ? 2 : 1;
  if (b.size() <= at) throw Failure{"the script has no commands"};
  size_t last = at;
  while (at < b.size()) {
    const uint8_t c = b[at];
    last = at;
    if (c >= 0x80) {
      const uint8_t k = CommandOf(c);
      if (k >= kCommands) throw Failure{"byte " + std::to_string(c) + " is no command"};
      if ((c & 1) != 0 && kCommandInfo[k].marker) throw Failure{"a marker with bit 0 set (" + std::to_string(c) + ")"};
      if (const uint8_t target = SkipTarget(k)) Skip(b, at + Length(b, at), target);
      if (k == kIfThrow11 || k == kIfThrowForNext) {
        const size_t next = at + 1;
        if (next >= b.size() || b[next] >= 0x80) throw Failure{"a throw test must be followed by an action"};
        const uint8_t a = ActionOf(b[next]);
        const bool ok = k == kIfThrow11 ? (a == 4 || a == 5) : (a == 4 || a == 5 || a == 6);
        if (!ok) throw Failure{"a throw test drops a command of another length"};
      }
    } else if (c >= 0x10) {
      throw Failure{"byte " + std::to_string(c) + " is no action"};
    }
    at += Length(b, at);
  }
  if (at != b.size()) throw Failure{"the last command's operands run off the script"};
  const uint8_t end = b[last];
  if (end < 0x80 || CommandOf(end) > kSubRandom) {
    throw Failure{"the script does not end in restart, sub_next, sub_return or sub_random"};
  }
}

uint32_t Mask(long count) {
  if (count < 0 || count > 32) throw Failure{"a mask's count is outside 0-32"};
  return count == 32 ? 0xffffffffu : (1u << count) - 1u;
}

// The image under construction: bytes, the pointer words (to be offsets of
// named scripts or of places in the image) and their fix-ups.
class Builder {
 public:
  void Align() {
    while (bytes_.size() % 4 != 0) bytes_.push_back(0);
  }
  uint32_t Here() const { return uint32_t(bytes_.size()); }
  void Word(uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes_.push_back(uint8_t(v >> (8 * i)));
  }
  void Pointer(uint32_t offset) {
    relocs_.push_back(Here() / 4);
    Word(offset);
  }
  void Null() { Word(0); }
  void Half(uint32_t v) {
    bytes_.push_back(uint8_t(v));
    bytes_.push_back(uint8_t(v >> 8));
  }
  void Bytes(const std::vector<uint8_t>& b) {
    for (uint8_t v : b) bytes_.push_back(v);
  }
  // A table of words with its count before it; the first word's offset.
  uint32_t TableStart(uint32_t count) {
    Align();
    Word(count);
    return Here();
  }
  CpuImage Finish() {
    Align();
    CpuImage image;
    for (size_t i = 0; i < bytes_.size(); i += 4) {
      image.words.push_back(uint32_t(bytes_[i]) | uint32_t(bytes_[i + 1]) << 8 | uint32_t(bytes_[i + 2]) << 16 |
                            uint32_t(bytes_[i + 3]) << 24);
    }
    image.relocs = relocs_;
    return image;
  }

 private:
  std::vector<uint8_t> bytes_;
  std::vector<uint32_t> relocs_;
};

struct Character {
  std::map<std::string, Script> scripts;
  std::map<std::string, bool> flagged;
  std::string main[kScriptNumbers];
  std::map<long, Group> sub, react, pattern;
  long reach[kReachKinds] = {};
  std::map<std::string, std::vector<long>> masks;
  std::map<long, std::vector<long>> pattern_masks;
  bool check = true;
};

Group& GroupOf(std::map<long, Group>& m, const std::vector<std::string>& w, long limit, const char* what, int line) {
  if (w.size() < 3) throw Failure{std::string(what) + " needs a number and pick or scripts"};
  Group& g = m[Index(w[1], limit, what)];
  if (g.line == 0) g.line = line;
  return g;
}

void GroupLine(Group& g, const std::vector<std::string>& w, size_t pick_size) {
  if (w[2] == "pick") {
    std::vector<long> v = Values(w, 3);
    if (pick_size == 64 && v.size() == 32) v.insert(v.end(), v.begin(), v.end());
    if (v.size() != pick_size) throw Failure{"a pick table holds " + std::to_string(pick_size) + " entries"};
    g.pick.clear();
    for (long x : v) g.pick.push_back(Byte(std::to_string(x)));
  } else if (w[2] == "scripts") {
    g.scripts.assign(w.begin() + 3, w.end());
  } else {
    throw Failure{"expected pick or scripts"};
  }
}

Character Parse(const std::string& text) {
  Character ch;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  Script* open = nullptr;
  std::string open_name;
  while (std::getline(in, line)) {
    ++number;
    try {
      const std::vector<std::string> w = Words(line);
      if (w.empty()) continue;
      if (open != nullptr) {
        if (w[0] == "end" && w.size() == 1) {
          open = nullptr;
        } else {
          Command(w, *open);
        }
        continue;
      }
      if (w[0] == "script") {
        if (w.size() < 2) throw Failure{"a script needs a name"};
        if (ch.scripts.count(w[1]) != 0) throw Failure{"script " + w[1] + " is named twice"};
        Script& s = ch.scripts[w[1]];
        s.line = number;
        uint8_t end_kind = 0, second = 0;
        bool flag = false;
        for (size_t i = 2; i < w.size(); ++i) {
          if (w[i].rfind("end=", 0) == 0) end_kind = uint8_t(Index(w[i].substr(4), 8, "end kind"));
          else if (w[i].rfind("second=", 0) == 0) second = uint8_t(Index(w[i].substr(7), 8, "second kind"));
          else if (w[i] == "flag") flag = true;
          else throw Failure{"unknown script option '" + w[i] + "'"};
        }
        s.bytes.push_back(Header(end_kind, second));
        if (flag) s.bytes.push_back(0x01);
        ch.flagged[w[1]] = flag;
        open = &s;
        open_name = w[1];
      } else if (w[0] == "main" && w.size() == 3) {
        ch.main[Index(w[1], kScriptNumbers, "script number")] = w[2];
      } else if (w[0] == "subgroup") {
        GroupLine(GroupOf(ch.sub, w, kScriptNumbers, "subgroup", number), w, 64);
      } else if (w[0] == "react") {
        GroupLine(GroupOf(ch.react, w, kReactKinds, "reaction kind", number), w, 64);
      } else if (w[0] == "pattern") {
        GroupLine(GroupOf(ch.pattern, w, kPatternSlots, "pattern slot", number), w, 32);
      } else if (w[0] == "reach" && w.size() == 3) {
        const long v = Number(w[2]);
        if (v < 0 || v > 0xffff) throw Failure{"a reach is 16 bits"};
        ch.reach[Index(w[1], kReachKinds, "reaction kind")] = v;
      } else if (w[0] == "masks" && w.size() >= 2) {
        static const char* kNames[] = {"sub", "jump", "subcall", "end", "react"};
        bool known = false;
        for (const char* n : kNames) known = known || w[1] == n;
        if (!known) throw Failure{"unknown mask table '" + w[1] + "'"};
        const std::vector<long> v = Values(w, 2);
        if (v.size() != kLevels) throw Failure{"a mask table holds 32 counts"};
        ch.masks[w[1]] = v;
      } else if (w[0] == "pattern_masks" && w.size() >= 2) {
        const std::vector<long> v = Values(w, 2);
        if (v.size() != kLevels) throw Failure{"a mask table holds 32 counts"};
        ch.pattern_masks[Index(w[1], kPatternSlots, "pattern slot")] = v;
      } else if (w[0] == "check" && w.size() == 2 && w[1] == "off") {
        ch.check = false;
      } else {
        throw Failure{"unknown statement '" + w[0] + "'"};
      }
    } catch (const Failure& f) {
      throw Failure{std::to_string(number) + ": " + f.what};
    }
  }
  if (open != nullptr) throw Failure{std::to_string(number) + ": script " + open_name + " has no end"};
  return ch;
}

uint32_t ScriptOffset(const std::map<std::string, uint32_t>& placed, const std::string& name, int line) {
  const auto it = placed.find(name);
  if (it == placed.end()) throw Failure{std::to_string(line) + ": no script named " + name};
  return it->second;
}

// A pick table and its script-pointer table (count before it); the
// script-pointer table's offset. The picks must name scripts of the group.
uint32_t PlaceGroup(Builder& b, const Group& g, const std::map<std::string, uint32_t>& placed, uint32_t& pick_at) {
  if (g.pick.empty() || g.scripts.empty()) throw Failure{std::to_string(g.line) + ": a group needs pick and scripts"};
  for (uint8_t p : g.pick) {
    if (p >= g.scripts.size()) throw Failure{std::to_string(g.line) + ": a pick names no script of the group"};
  }
  b.Align();
  pick_at = b.Here();
  b.Bytes(g.pick);
  const uint32_t table = b.TableStart(uint32_t(g.scripts.size()));
  for (const std::string& s : g.scripts) b.Pointer(ScriptOffset(placed, s, g.line));
  return table;
}

}  // namespace

CpuAssembly AssembleCpuCharacter(const std::string& text, const std::string& source) {
  CpuAssembly out;
  try {
    Character ch = Parse(text);
    Builder b;
    std::map<std::string, uint32_t> placed;
    for (const auto& [name, s] : ch.scripts) {
      if (ch.check) {
        try {
          CheckScript(s, ch.flagged[name]);
        } catch (const Failure& f) {
          throw Failure{std::to_string(s.line) + ": script " + name + ": " + f.what};
        }
      }
      if (s.bytes.size() > 0xffff) throw Failure{std::to_string(s.line) + ": script " + name + " is too long"};
      b.Half(uint32_t(s.bytes.size()));
      placed[name] = b.Here();
      b.Bytes(s.bytes);
    }
    uint32_t slots[kCpuDataSlots] = {};
    const auto mask_table = [&](const std::vector<long>* counts) {
      const uint32_t at = b.TableStart(kLevels);
      for (int i = 0; i < kLevels; ++i) b.Word(counts != nullptr ? Mask((*counts)[size_t(i)]) : 0);
      return at;
    };
    const auto masks = [&](const char* name) {
      const auto it = ch.masks.find(name);
      return mask_table(it != ch.masks.end() ? &it->second : nullptr);
    };
    slots[kSlotSubMasks - kSlotSubMasks] = masks("sub");
    slots[kSlotJumpMasks - kSlotSubMasks] = masks("jump");
    slots[kSlotSubcallMasks - kSlotSubMasks] = masks("subcall");
    slots[kSlotEndMasks - kSlotSubMasks] = masks("end");
    slots[kSlotReactMasks - kSlotSubMasks] = masks("react");
    slots[kSlotPatternMasks - kSlotSubMasks] = b.TableStart(kPatternSlots * kLevels);
    for (int s = 0; s < kPatternSlots; ++s) {
      const auto it = ch.pattern_masks.find(s);
      for (int i = 0; i < kLevels; ++i) b.Word(it != ch.pattern_masks.end() ? Mask(it->second[size_t(i)]) : 0);
    }
    slots[kSlotReach - kSlotSubMasks] = b.TableStart(kReachKinds);
    for (int k = 0; k < kReachKinds; k += 2) b.Word(uint32_t(ch.reach[k]) | uint32_t(ch.reach[k + 1]) << 16);
    // The main scripts by script number.
    slots[kSlotMainScripts - kSlotSubMasks] = b.TableStart(kScriptNumbers);
    for (int n = 0; n < kScriptNumbers; ++n) {
      if (ch.main[n].empty()) throw Failure{"script number " + std::to_string(n) + " has no main script"};
      b.Pointer(ScriptOffset(placed, ch.main[n], 0));
    }
    // The sub-script groups: a record of the pick table and the scripts.
    uint32_t sub_records[kScriptNumbers];
    for (int n = 0; n < kScriptNumbers; ++n) {
      const auto it = ch.sub.find(n);
      if (it == ch.sub.end()) throw Failure{"script number " + std::to_string(n) + " has no sub-script group"};
      const Group& g = it->second;
      if (g.pick.empty() || g.scripts.empty()) throw Failure{std::to_string(g.line) + ": a group needs pick and scripts"};
      for (uint8_t p : g.pick) {
        if (p >= g.scripts.size()) throw Failure{std::to_string(g.line) + ": a pick names no script of the group"};
      }
      b.Align();
      const uint32_t pick = b.Here();
      b.Bytes(g.pick);
      sub_records[n] = b.TableStart(uint32_t(1 + g.scripts.size()));
      b.Pointer(pick);
      for (const std::string& s : g.scripts) b.Pointer(ScriptOffset(placed, s, g.line));
    }
    slots[kSlotSubGroups - kSlotSubMasks] = b.TableStart(kScriptNumbers);
    for (uint32_t r : sub_records) b.Pointer(r);
    // The reaction and pattern groups: pairs {pick table, scripts}.
    const auto pairs = [&](std::map<long, Group>& groups, long kinds) {
      long count = 0;
      for (const auto& [k, g] : groups) count = std::max(count, k + 1);
      (void)kinds;
      std::vector<std::pair<uint32_t, uint32_t>> placed_pairs(size_t(count), {0, 0});
      for (const auto& [k, g] : groups) {
        uint32_t pick = 0;
        const uint32_t table = PlaceGroup(b, g, placed, pick);
        placed_pairs[size_t(k)] = {pick, table};
      }
      const uint32_t at = b.TableStart(uint32_t(2 * count));
      for (const auto& [pick, table] : placed_pairs) {
        if (table == 0) {
          b.Null();
          b.Null();
        } else {
          b.Pointer(pick);
          b.Pointer(table);
        }
      }
      return at;
    };
    slots[kSlotReactGroups - kSlotSubMasks] = pairs(ch.react, kReactKinds);
    slots[kSlotPatternGroups - kSlotSubMasks] = pairs(ch.pattern, kPatternSlots);
    out.image = b.Finish();
    std::memcpy(out.image.slots, slots, sizeof(slots));
    out.image.scripts = placed;
    out.ok = true;
  } catch (const Failure& f) {
    out.error = source + ":" + f.what;
  }
  return out;
}

CpuAssembly AssembleCpuWaitTable(const std::string& text, const std::string& source) {
  CpuAssembly out;
  std::vector<uint8_t> table(kWaitTableBytes, 0);
  bool seen[16] = {};
  std::istringstream in(text);
  std::string line;
  int number = 0;
  try {
    while (std::getline(in, line)) {
      ++number;
      const std::vector<std::string> w = Words(line);
      if (w.empty()) continue;
      try {
        if (w.size() < 3 || w[0] != "wait" || (w[1] != "base" && w[1] != "random")) {
          throw Failure{"expected wait base|random ROW V..."};
        }
        const long row = Index(w[2], 8, "row") + (w[1] == "random" ? 8 : 0);
        const std::vector<long> v = Values(w, 3);
        if (v.size() != 32) throw Failure{"a row holds 32 values"};
        for (size_t i = 0; i < 32; ++i) table[size_t(row) * 32 + i] = Byte(std::to_string(v[i]));
        seen[row] = true;
      } catch (const Failure& f) {
        throw Failure{std::to_string(number) + ": " + f.what};
      }
    }
    for (int r = 0; r < 16; ++r) {
      if (!seen[r]) throw Failure{"row " + std::to_string(r % 8) + (r < 8 ? " of the base" : " of the random") + " rows is missing"};
    }
    Builder b;
    b.Bytes(table);
    out.image = b.Finish();
    out.ok = true;
  } catch (const Failure& f) {
    out.error = source + ":" + f.what;
  }
  return out;
}

std::string CpuTableSource(const std::vector<std::pair<int, CpuImage>>& characters, const CpuImage& wait) {
  std::string s = "// Written by tools/damson_data from titles/damson/cpu/scripts/: do not edit.\n";
  const auto array = [&](const std::string& name, const std::vector<uint32_t>& v, bool writable) {
    s += std::string(writable ? "" : "const ") + "uint32_t " + name + "[] = {";
    for (size_t i = 0; i < v.size(); ++i) {
      char buf[16];
      std::snprintf(buf, sizeof buf, "%s0x%x", i % 8 == 0 ? "\n    " : " ", v[i]);
      s += buf;
      if (i + 1 < v.size()) s += ",";
    }
    if (v.empty()) s += "0";
    s += "};\n";
  };
  for (const auto& [c, image] : characters) {
    const std::string n = std::to_string(c);
    array("kCpuImage" + n, image.words, true);
    array("kCpuRelocs" + n, image.relocs, false);
    array("kCpuSlots" + n, std::vector<uint32_t>(image.slots, image.slots + kCpuDataSlots), false);
  }
  array("kCpuWaitImage", wait.words, true);
  s += "CpuImageSource kCpuImageSources[] = {\n";
  for (const auto& [c, image] : characters) {
    const std::string n = std::to_string(c);
    s += "    {" + n + ", kCpuImage" + n + ", sizeof kCpuImage" + n + " / 4, kCpuRelocs" + n + ", " +
         std::to_string(image.relocs.size()) + ", kCpuSlots" + n + "},\n";
  }
  s += "};\n";
  return s;
}

}  // namespace damson_data
