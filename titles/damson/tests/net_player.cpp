// The linked match's scripted players (net_player.h says what they do).
#include "titles/damson/tests/net_player.h"

#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <initializer_list>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "console/ctrl.h"
#include "console/display.h"
#include "console/io.h"
#include "console/kernel.h"
#include "platform/display_host.h"
#include "platform/image_file.h"
#include "platform/memory_map.h"
#include "portlayer/pad.h"
#include "shell/input/pad.h"
#include "shell/input/pad_step.h"
#include "shell/menus/ingame_menu.h"
#include "shell/netplay/net_session.h"
#include "shell/system/debug_print.h"
#include "shell/system/system_data.h"
#include "titles/damson/fighters/shots.h"
#include "titles/damson/flow/one_player.h"
#include "titles/damson/flow/versus_select.h"
#include "titles/damson/flow/vs_select.h"
#include "titles/damson/screens/select_screens.h"
#include "titles/damson/system/pad_words.h"
#include "titles/damson/system/settings_tables.h"
#include "titles/damson/work/game_state.h"
#include "titles/damson/work/object_pools.h"

namespace {

// A pad of a side's script: directions relative to its opponent and the
// rows of its button table (bit r: row r; punches 0-2, kicks 4-6).
constexpr uint8_t kT = 1, kA = 2, kU = 4, kD = 8;
constexpr uint8_t kWp = 1, kMp = 2, kSp = 4, kWk = 16, kMk = 32, kSk = 64;
struct Pad {
  uint8_t dirs = 0, rows = 0;
};

enum class Act : uint8_t {
  kWalk,     // toward while farther than b, away while nearer than a
  kFrames,   // the pads, one a frame
  kIdle,     // a frames of nothing
  kNeutral,  // until the side stands in neutral (a frames at most)
  kNoShots,  // until no shot flies (a frames at most)
  kMash,     // a weak kick every other frame while a hold lasts (a frames at most)
  kKnockOut  // into reach and strong attacks, for the rest of the round
};
struct Action {
  Act act;
  int16_t a = 0, b = 0;
  std::vector<Pad> pads;
};
using Actions = std::vector<Action>;
struct Phase {
  const char* name;
  Actions side[2];
};

Action Walk(int lo, int hi) { return {Act::kWalk, int16_t(lo), int16_t(hi), {}}; }
Action Idle(int n) { return {Act::kIdle, int16_t(n), 0, {}}; }
Action Neutral() { return {Act::kNeutral, 240, 0, {}}; }
Action NoShots() { return {Act::kNoShots, 180, 0, {}}; }
Action Mash() { return {Act::kMash, 300, 0, {}}; }
Action KnockOut() { return {Act::kKnockOut, 0, 0, {}}; }
// `hold` frames of `dirs`, then `pads`.
Action Frames(std::initializer_list<Pad> pads, int hold = 0, uint8_t dirs = 0) {
  Action a{Act::kFrames, 0, 0, {}};
  a.pads.assign(size_t(hold), Pad{dirs, 0});
  a.pads.insert(a.pads.end(), pads);
  return a;
}

// The moves, by character (relative directions; the button on the last
// pad).
Action Motion(uint8_t rows) {  // down, down-toward, toward: the quarter circle
  return Frames({{kD}, {kD}, {kD | kT}, {kD | kT}, {kT}, {kT}, {kT, rows}});
}
Action ChargeAway(int frames, uint8_t rows) { return Frames({{0}, {kT, rows}}, frames, kA); }
Action ChargeDown(int frames, uint8_t rows) { return Frames({{0}, {kU, rows}}, frames, kD); }
Action Burst() {  // away round to toward
  return Frames({{kA}, {kA}, {kD | kA}, {kD | kA}, {kD}, {kD}, {kD | kT}, {kD | kT}, {kT}, {kT}, {kT, kMp}});
}
Action Press(uint8_t dirs, uint8_t rows) { return Frames({{dirs, rows}}); }
// Into throwing reach, a pause (a side just up cannot be thrown), the throw.
Actions Throw(uint8_t rows) { return {Walk(0, 30), Idle(50), Neutral(), Press(kT, rows)}; }

// A side's shot move, firing on the 66th frame of its list (character 3's
// charge takes those frames; the others wait, then draw the quarter circle).
Actions Shot(int c) {
  if (c == 3) return {ChargeAway(64, kSp)};
  return {Idle(59), Motion(kWp)};
}

std::vector<Phase> Plan(const int (&c)[2], int winner) {
  std::vector<Phase> plan;
  // Both shots at once from afar: they meet and cancel each other.
  {
    Phase p{"shots", {}};
    for (int s = 0; s < 2; ++s) {
      p.side[s] = {Walk(150, 400)};
      if (c[s] == 11) continue;
      const Actions shot = Shot(c[s]);
      p.side[s].insert(p.side[s].end(), shot.begin(), shot.end());
      p.side[s].push_back(NoShots());
    }
    plan.push_back(p);
  }
  // The command moves, each side's in turn: 7's burst and DAMSON's teleport;
  // 3's rising kick; 11's bounding rush, dive attack and back hop; the
  // others' (0's) rush and lunge.
  for (int s = 0; s < 2; ++s) {
    Actions moves;
    switch (c[s]) {
      case 7: moves = {Walk(90, 140), Burst(), Neutral(), Walk(100, 160), Frames({{kT}, {kT}, {kD}, {kD}, {kD | kT}, {kD | kT, kWp | kMp}})}; break;
      case 3: moves = {Walk(80, 160), ChargeDown(66, kMk)}; break;
      case 11:
        moves = {Walk(150, 260), ChargeAway(85, kSp), Neutral(), Walk(120, 200), ChargeDown(65, kMk), Neutral(),
                 Walk(90, 160), Press(0, kWp | kMp)};
        break;
      default: moves = {Walk(100, 160), Frames({{kD}, {kD | kA}, {kA, kSk}}), Neutral(), Walk(100, 160), Frames({{kT}, {kD}, {kD | kT, kSp}})}; break;
    }
    moves.push_back(Neutral());
    Phase p{s == 0 ? "commands 0" : "commands 1", {}};
    p.side[s] = moves;
    plan.push_back(p);
  }
  // Each side's throw; character 7's hold, both mashing.
  for (int s = 0; s < 2; ++s) {
    Phase p{s == 0 ? "throw 0" : "throw 1", {}};
    p.side[s] = Throw(kSp);
    p.side[s].push_back(Neutral());
    plan.push_back(p);
  }
  for (int s = 0; s < 2; ++s) {
    if (c[s] != 7) continue;
    Phase p{"hold", {}};
    p.side[s] = Throw(kMp);
    p.side[s].push_back(Mash());
    p.side[1 - s] = {Idle(40), Mash()};
    plan.push_back(p);
  }
  Phase ko{"knock-out", {}};
  ko.side[winner] = {KnockOut()};
  ko.side[1 - winner] = {Idle(30000)};
  plan.push_back(ko);
  return plan;
}

// ---- The players' state ---------------------------------------------------------------------

struct Side {
  size_t action = 0;
  int32_t step = 0;
};
struct Player {
  int pick[2][2] = {};  // character, version of each side
  int speed = -1;       // the speed option's position the host sets (-1: as it is)
  bool result_start = false;  // the host presses START on the result screen
  uint32_t result_from = 0;   // the frame the result screen began
  uint32_t frame = 0;   // pad steps of the linked game
  uint32_t acted = 0;   // the last select or option press
  uint32_t seen = 0;    // what the select showed then
  // The round.
  bool fighting = false;
  int rounds = 0;
  std::vector<Phase> plan;
  size_t phase = 0;
  int32_t waited = 0;  // frames the phase waited for both sides to stand
  bool started = false;
  Side side[2];
  // What the course showed last frame.
  bool shot[2] = {};
  uint8_t routine1[2] = {};
  int16_t throws[2] = {};
  bool holding[2] = {};
  int16_t struggle_from[2] = {};
  int mashes = 0;
  bool clash = false, result = false;
  // The pictures to write: due frame and label.
  std::string shots_dir;
  std::vector<std::pair<uint32_t, std::string>> due;
  std::set<std::string> captured;
  int written = 0;
  PadPortStep step{};
};
Player g;

PlayerWork& W(int s) { return player_works[s & 1]; }
int Distance() {
  const int d = W(0).work.x_int() - W(1).work.x_int();
  return d < 0 ? -d : d;
}
bool Neutral(const PlayerWork& p) { return p.work.routine1 == 0 && p.air_state == 0; }

// A game button row's pad bit for side `s` (its button table's first).
uint16_t RowBit(int s, int row) {
  const uint16_t m = settings.live.options.masks[s & 1][row];
  return uint16_t(m & -m);
}

// A side's pad as game bits: its directions turned to face its opponent.
uint16_t GameWord(int s, Pad pad) {
  const bool right = W(s ^ 1).work.x_int() >= W(s).work.x_int();
  const uint16_t toward = right ? kPadRight : kPadLeft, away = right ? kPadLeft : kPadRight;
  uint16_t w = 0;
  if (pad.dirs & kT) w |= toward;
  if (pad.dirs & kA) w |= away;
  if (pad.dirs & kU) w |= kPadUp;
  if (pad.dirs & kD) w |= kPadDown;
  for (int r = 0; r < 8; ++r) {
    if (pad.rows & (1 << r)) w |= RowBit(s, r);
  }
  return w;
}

// The console's buttons for a pad word (the screen turned or not).
uint32_t ConsoleButtons(uint16_t w) {
  static constexpr struct {
    uint16_t bit;
    uint32_t button;
  } kButtons[] = {{kPadStart, PSP_CTRL_START},     {kPadSelect, PSP_CTRL_SELECT},  {kPadSquare, PSP_CTRL_SQUARE},
                  {kPadCross, PSP_CTRL_CROSS},     {kPadCircle, PSP_CTRL_CIRCLE},  {kPadTriangle, PSP_CTRL_TRIANGLE},
                  {kPadR1, PSP_CTRL_RTRIGGER},     {kPadL1, PSP_CTRL_LTRIGGER}};
  static constexpr uint32_t kDirs[2][4] = {{PSP_CTRL_UP, PSP_CTRL_RIGHT, PSP_CTRL_DOWN, PSP_CTRL_LEFT},
                                           {PSP_CTRL_RIGHT, PSP_CTRL_DOWN, PSP_CTRL_LEFT, PSP_CTRL_UP}};
  SingletonUse<CSystemData> data;
  const int turned = data && data->GetScreenMode() == 2 ? 1 : 0;
  uint32_t b = 0;
  for (const auto& k : kButtons) {
    if (w & k.bit) b |= k.button;
  }
  const uint16_t dirs[4] = {kPadUp, kPadRight, kPadDown, kPadLeft};
  for (int i = 0; i < 4; ++i) {
    if (w & dirs[i]) b |= kDirs[turned][i];
  }
  return b;
}

// ---- The round ------------------------------------------------------------------------------

// Side s's pad this frame by its actions.
Pad Run(int s) {
  Phase& ph = g.plan[g.phase];
  Side& sd = g.side[s];
  PlayerWork& p = W(s);
  while (sd.action < ph.side[s].size()) {
    Action& a = ph.side[s][sd.action];
    const int32_t k = sd.step++;
    bool done = false;
    Pad out{};
    switch (a.act) {
      case Act::kWalk: {
        const int d = Distance();
        if (k >= 240 || (d <= a.b && d >= a.a)) done = true;
        else out.dirs = d > a.b ? kT : kA;
        break;
      }
      case Act::kFrames:
        if (k >= int32_t(a.pads.size())) done = true;
        else out = a.pads[size_t(k)];
        break;
      case Act::kIdle: done = k >= a.a; break;
      case Act::kNeutral: done = k >= a.a || Neutral(p); break;
      case Act::kNoShots: done = k >= a.a || (W(0).shot.get() == nullptr && W(1).shot.get() == nullptr); break;
      case Act::kMash: {
        const bool hold = W(0).work.routine1 == 5 || W(1).work.routine1 == 5;
        if (k >= a.a || (k > 30 && !hold)) done = true;
        else if (k % 2 == 0) out.rows = kWk;
        break;
      }
      case Act::kKnockOut: {
        if (Distance() > 40) out.dirs = kT;
        else if (Neutral(p) && k % 12 == 0) out.rows = (k / 12) % 2 == 0 ? kSp : kSk;
        break;
      }
    }
    if (!done) return out;
    ++sd.action;
    sd.step = 0;
  }
  return Pad{};
}

void Say(const char* what) { DebugPrint("net play: round %d frame %u: %s\n", g.rounds, g.frame, what); }

// The first round's moments, the rounds' ends and the result: each
// label's first.
void Capture(int after, const std::string& label) {
  if (g.shots_dir.empty() || g.captured.count(label) != 0) return;
  if (g.rounds != 1 && label.rfind("round over", 0) != 0 && label != "result") return;
  if (label.rfind("round over", 0) != 0) g.captured.insert(label);
  g.due.emplace_back(g.frame + uint32_t(after), label);
}

// The round's course from the state both consoles share.
void Watch() {
  char line[120];
  for (int s = 0; s < 2; ++s) {
    PlayerWork& p = W(s);
    const bool shot = p.shot.get() != nullptr;
    if (shot && !g.shot[s]) {
      std::snprintf(line, sizeof line, "side %d shot", s);
      Say(line);
    }
    g.shot[s] = shot;
    if (p.work.routine1 == 6 && g.routine1[s] != 6) {
      std::snprintf(line, sizeof line, "side %d command move", s);
      Say(line);
      // The first of each side's own phase.
      if (g.phase == size_t(1 + s)) Capture(12, line);
    }
    g.routine1[s] = p.work.routine1;
    const bool threw = p.throw_count > g.throws[s];
    if (threw) {
      std::snprintf(line, sizeof line, "side %d throws", s);
      Say(line);
      Capture(10, line);
    }
    g.throws[s] = p.throw_count;
    // A hold: a throw whose struggle is set, the other's to mash down, until
    // the thrower lets go.
    const bool holding = p.work.routine1 == 5 && (g.holding[s] || (threw && W(s ^ 1).struggle > 0));
    if (holding && !g.holding[s]) {
      g.struggle_from[s] = W(s ^ 1).struggle;
      g.mashes = 0;
      std::snprintf(line, sizeof line, "side %d holds, struggle %d", s, int(W(s ^ 1).struggle));
      Say(line);
      Capture(20, "hold");
    }
    if (holding) {
      for (int k = 0; k < 2; ++k) g.mashes += (pad_states[k].pressed & RowBit(k, 4)) != 0;
    }
    if (!holding && g.holding[s]) {
      std::snprintf(line, sizeof line, "side %d hold over, %d presses mashed", s, g.mashes);
      Say(line);
    }
    g.holding[s] = holding;
  }
  int sparks = 0;
  for (const WorkRecord& e : effect_slots.works) sparks += e.active != 0 && e.routine_no == kShotSparkRoutine && e.kind == kShotSpark;
  if (sparks != 0 && !g.clash) {
    Say("shots clash");
    Capture(3, "shots clash");
  }
  g.clash = sparks != 0;
}

bool InFight() {
  const FlowState& f = flow_state;
  return f.step1 == 1 && f.step2 == 5 && game_state.fight_started != 0 && game_state.paused_side == 0;
}

uint16_t FightPad(int own) {
  const FlowState& f = flow_state;
  if (g.fighting && f.step2 != 5) {
    char line[80];
    std::snprintf(line, sizeof line, "round over, vitality %d %d", int(W(0).vitality), int(W(1).vitality));
    Say(line);
    Capture(40, line);
    g.fighting = false;
  }
  if (f.step1 != 1 || f.step2 != 5) return 0;
  if (!InFight()) return 0;
  if (!g.fighting) {
    g.fighting = true;
    ++g.rounds;
    const int c[2] = {W(0).character, W(1).character};
    g.plan = Plan(c, (g.rounds - 1) % 2);
    g.phase = 0;
    g.waited = 0;
    g.started = false;
    char line[120];
    std::snprintf(line, sizeof line,
                  "fight, character %d version %d against character %d version %d at speed %d, round wins %d %d", c[0],
                  int(W(0).work.version), c[1], int(W(1).work.version), int(stage_state.game_speed), int(W(0).round_wins),
                  int(W(1).round_wins));
    Say(line);
  }
  Watch();
  if (round_state.round_over != 0) return 0;
  if (!g.started) {
    if (!(Neutral(W(0)) && Neutral(W(1))) && g.waited++ < 300) return 0;
    g.started = true;
    g.side[0] = g.side[1] = Side{};
    Say(g.plan[g.phase].name);
  }
  Pad pads[2] = {Run(0), Run(1)};
  const Phase& ph = g.plan[g.phase];
  if (g.side[0].action >= ph.side[0].size() && g.side[1].action >= ph.side[1].size() && g.phase + 1 < g.plan.size()) {
    ++g.phase;
    g.started = false;
    g.waited = 0;
  }
  return GameWord(own, pads[own]);
}

// ---- The select, options and result screen ---------------------------------------------------

uint16_t SelectPad(int own) {
  PlayerWork& p = W(own);
  const int want = g.pick[own][0], page = g.pick[own][1];
  // A press reaches the game some frames later (none in the link's first
  // frames): the next waits until the screen moved, or a while.
  const uint32_t seen = uint32_t(vs_screen.state) | uint32_t(p.character) << 4 | uint32_t(p.work.version) << 8 |
                        uint32_t(p.ready != 0 || p.confirm_timer != 0) << 10 | uint32_t(vs_options.row[0]) << 11 |
                        uint32_t(vs_options.speed_pos) << 14;
  if (seen != g.seen) {
    g.seen = seen;
    g.acted = g.frame > 6 ? g.frame - 6 : 0;
  }
  if (g.frame < g.acted + 40) return 0;
  // A pick the pad script left from the lobby is taken back.
  const auto wrong = [](int s) {
    const PlayerWork& q = W(s);
    return q.character != g.pick[s][0] || q.work.version != g.pick[s][1];
  };
  uint16_t w = 0;
  if (vs_screen.state == 1 && p.ready == 0 && p.confirm_timer == 0) {
    const int c = p.character < 12 ? p.character : 0;
    if (p.work.version == page && c == want) w = kPadSquare;
    else if (p.work.version == page && kGridCell[c][0] != kGridCell[want][0]) w = kPadUp;
    else w = kPadRight;
  } else if (vs_screen.state == 1 && p.ready != 0 && wrong(own)) {
    w = kPadCircle;
  } else if (vs_screen.state == 2 && vs_screen.sub >= 2) {
    if (wrong(0) || wrong(1)) {
      if (wrong(own)) w = kPadCircle;
    } else if (own == 0 && g.speed >= 0 && vs_options.speed_pos != g.speed) {
      w = vs_options.row[0] != 1 ? kPadDown : vs_options.speed_pos < g.speed ? kPadRight : kPadLeft;
    } else if (own == 0) {
      w = kPadStart;
    }
  }
  if (w != 0) g.acted = g.frame;
  return w;
}

// The match's end: its round wins (the result screen clears them) and the
// result screen's picture.
// With "start" the host then presses START on it, after its picture.
constexpr uint32_t kResultStartFrom = 300, kResultStartFrames = 16;
uint16_t MatchOver(int own) {
  if (!g.result) {
    g.result = true;
    g.result_from = g.frame;
    DebugPrint("net play: match over, round wins %d %d\n", int(W(0).round_wins), int(W(1).round_wins));
    Capture(200, "result");
  }
  const uint32_t k = g.frame - g.result_from;
  if (!g.result_start || own != 0 || k < kResultStartFrom || k >= kResultStartFrom + kResultStartFrames) return 0;
  if (k == kResultStartFrom) DebugPrint("net test: START on the result screen\n");
  return kPadStart;
}

void WriteDue() {
  for (size_t i = 0; i < g.due.size();) {
    if (g.due[i].first != g.frame) {
      ++i;
      continue;
    }
    // The picture this frame presented shows from the next vertical blank.
    sceDisplayWaitVblankStart();
    pf::HostHeapScope host;
    std::vector<uint32_t> rgba(size_t(pf::display::kWidth) * pf::display::kHeight);
    pf::display::ReadDisplayedFrame(rgba.data());
    char name[32];
    std::snprintf(name, sizeof name, "/shot_%02d.png", g.written++);
    pf::WritePng(g.shots_dir + name, rgba.data(), pf::display::kWidth, pf::display::kHeight);
    if (FILE* list = std::fopen((g.shots_dir + "/shots.txt").c_str(), "a")) {
      std::fprintf(list, "%s %s\n", name + 1, g.due[i].second.c_str());
      std::fclose(list);
    }
    g.due.erase(g.due.begin() + long(i));
  }
}

bool UpdatePorts() {
  // The linked match's flow runs (the linked start set its play option),
  // and no shell screen is open (its pads are the pad script's).
  SingletonUse<CInGameMenu> menu;
  const bool screen = menu && menu->topLevel >= 0;
  if (!screen && IsNetGame() != 0 && settings.live.options.byte(kOptLinkedPlay) == 2 && game_state.link_game != 0) {
    ++g.frame;
    const int own = GetOwnPlayerIndex() == 1 ? 1 : 0;
    uint16_t w = 0;
    switch (flow_state.step1) {
      case 0: w = SelectPad(own); break;
      case 1: w = FightPad(own); break;
      default: w = MatchOver(own); break;
    }
    SingletonUse<CButtonMap> map;
    // The player's pad alone: a pad script's presses stop at the link.
    if (map) map->pads[0].buttons = ConsoleButtons(w);
    if (!g.due.empty()) WriteDue();
  }
  return g.step.update_ports != nullptr && g.step.update_ports();
}

// Takes the pad step over once the module has bound its pad buffers.
int PlayerThread(SceSize, void*) {
  while (pad_buffer(0) == nullptr) sceDisplayWaitVblankStart();
  g.step = GetPadPortStep();
  SetPadPortStep(PadPortStep{g.step.ready, UpdatePorts, g.step.clear_link_words});
  return 0;
}

}  // namespace

void net_player_start() {
  const SceUID fd = sceIoOpen("ms0:/PLAY.TXT", PSP_O_RDONLY, 0);
  if (fd < 0) return;
  char text[80] = {};
  sceIoRead(fd, text, sizeof text - 1);
  sceIoClose(fd);
  if (std::sscanf(text, "%d %d %d %d speed %d", &g.pick[0][0], &g.pick[0][1], &g.pick[1][0], &g.pick[1][1], &g.speed) < 4) {
    return;
  }
  g.result_start = std::strstr(text, "start") != nullptr;
  if (const char* dir = std::getenv("DAMSON_NET_SHOTS")) g.shots_dir = dir;
  const SceUID t = sceKernelCreateThread("net player", PlayerThread, 100, 0x1000, 0, nullptr);
  sceKernelStartThread(t, 0, nullptr);
}
