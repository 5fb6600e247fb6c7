// LARCH's ground troops, kinds 0x40-0x43, 0x44 and 0x26
// (titles/larch/data/README.md):
// their approach, walk, poses, bullets, bursts, deaths and wrecks with the
// lengths and motions the game gives; the patterns ours (bandits on foot,
// one figure and colour a kind).
#include <initializer_list>

#include "tools/larch_data/enemies.h"

namespace larchdata {

namespace {

// The length byte doubles as the marker, so 0, 254 and 255 can't be used as lengths of visible
// steps.
constexpr Step kEnd = {254, 0, 0, 0, 0}, kChain = {255, 0, 0, 0, 0}, kCall = {0, 0, 0, 0, 0};

// A step without its pattern and colour, which Moves() adds.
struct Move {
  uint8_t frames;
  int8_t dx, dy;
};

// The bullets by aim group: start offset, velocity, and the velocity it goes
// on with.
struct Shot {
  int8_t ox, oy, dx, dy, dx2, dy2;
};
// Only in the first table do the two outer groups change speed, from 2 to 1 on both axes;
// elsewhere the second velocity repeats the first.
constexpr Shot kShots[3][5] = {
    {{10, -15, 2, -2, 1, -1}, {8, -15, 1, -2, 1, -2}, {3, -15, 0, -2, 0, -2}, {0, -15, -1, -2, -1, -2},
     {2, -15, -2, -2, -1, -1}},
    {{10, -15, 2, -2, 2, -2}, {8, -15, 1, -3, 1, -3}, {3, -15, 0, -3, 0, -3}, {0, -15, -1, -3, -1, -3},
     {-2, -15, -2, -2, -2, -2}},
    {{8, -12, 2, -2, 2, -2}, {4, -12, 1, -3, 1, -3}, {0, -12, 0, -3, 0, -3}, {-8, -12, -1, -3, -1, -3},
     {-12, -12, -2, -2, -2, -2}},
};

// A kind's table of shots: 0x40 and 0x41 share one.
int ShotTable(int k) { return k < 2 ? 0 : k - 1; }

// Steps take `pattern` and `pattern + 16` in turn, starting with the plain one: four moves from
// 144 show 144, 160, 144, 160. `link` must be a routine when `chain` is false and a program number
// counted from the start of the whole list when it is true.
Motion Moves(uint8_t pattern, uint8_t colour, std::initializer_list<Move> moves, uint32_t link, bool chain = false) {
  Motion m;
  int n = 0;
  for (const Move& v : moves) m.steps.push_back({v.frames, uint8_t(pattern + 16 * (n++ & 1)), colour, v.dx, v.dy});
  if (chain) {
    m.steps.push_back(kChain);
  } else {
    m.steps.push_back(kCall);
    m.steps.push_back(kEnd);
  }
  m.link = link;
  return m;
}

}  // namespace

// Fills one block of kTroopPrograms slots for each of the four kinds, all laid out alike, so a
// kind's program is its block's base plus the role. The list must already be large enough, as
// nothing here grows it.
void AddTroopPrograms(std::vector<Motion>& p) {
  for (int k = 0; k < 4; ++k) {
    // Kept beside the pointer `r` because chained links need the full program number, while `r`
    // takes only the role.
    const uint32_t base = kProgTroop40 + uint32_t(k) * kTroopPrograms;
    Motion* r = &p[base];
    const uint8_t pattern = uint8_t(144 + 2 * k), colour = uint8_t(4 + k);
    // Kinds 0x42 and 0x43 fire shells; 0x40 and 0x41 fire plain bullets. AddTroopTemplates()
    // splits them at the same place.
    const bool shell = k >= 2;
    r[kTroopEntry] = Moves(pattern, colour, {{16, 0, -1}}, kRoutineTroopCheck);
    // One pass lasts 12 frames and moves 24 right and 4 down; the list after it is its mirror
    // image. Both are shared by the walks, which call a routine after each pass, and by the away
    // programs, which repeat themselves.
    const std::initializer_list<Move> right = {{2, 2, -1}, {4, 2, 0}, {2, 2, -1}, {4, 2, 0}};
    const std::initializer_list<Move> left = {{2, -2, -1}, {4, -2, 0}, {2, -2, -1}, {4, -2, 0}};
    r[kTroopWalkRight] = Moves(pattern, colour, right, kRoutineTroopWalkCheck);
    r[kTroopWalkLeft] = Moves(pattern, colour, left, kRoutineTroopWalkCheck);
    // The link is this program's own number, so it starts over after 200 frames and the troop
    // keeps going down.
    r[kTroopLeaveDown] = Moves(pattern, colour, {{200, 0, -2}}, base + kTroopLeaveDown, true);
    r[kTroopLeaveUp] = Moves(pattern, colour, {{200, 0, 2}}, base + kTroopLeaveUp, true);
    r[kTroopAwayLeft] = Moves(pattern, colour, left, base + kTroopAwayLeft, true);
    r[kTroopAwayRight] = Moves(pattern, colour, right, base + kTroopAwayRight, true);
    // The poses: aiming left, down, right.
    for (int pose = 0; pose < 3; ++pose) {
      // Poses 0 and 2, left and right, share the plain pattern; only pose 1, down, uses the one 16
      // higher.
      r[kTroopPose + uint32_t(pose)] = {{{20, uint8_t(pattern + 16 * (pose & 1)), colour, 0, 0}, kCall, kEnd},
                                        kRoutineTroopHalt};
    }
    r[kTroopStandShot] = Moves(pattern, colour, {{22, 0, 0}}, kRoutineTroopHalt);
    r[kTroopStand] = Moves(pattern, colour, {{28, 0, 0}}, kRoutineTroopHalt);
    // How long a bullet flies before its routine is called: 10 frames for 0x42, 8 for 0x43 and 2
    // for the others. A shell of 0x42 at (1, -3) thus moves 10 across and 30 down between calls.
    const uint8_t frames = k == 2 ? 10 : k == 3 ? 8 : 2;
    for (int g = 0; g < 5; ++g) {
      const Shot& s = kShots[ShotTable(k)][g];
      const uint8_t look = shell ? 213 : 212;
      r[kTroopBullet + uint32_t(g)] = {{{frames, look, 1, s.dx, s.dy}, kCall, kEnd}, kRoutineTroopBulletLoop};
      // Lies at the same group offset as the program above, so the first flight and the one it
      // goes on with pair up by `g`.
      r[kTroopBulletOn + uint32_t(g)] = {{{frames, look, 1, s.dx2, s.dy2}, kCall, kEnd}, kRoutineTroopBulletLoop};
    }
    // A shell that stays in place for 24 frames and then calls the same routine as the flights.
    // The template of kind 0x43's bullet starts here.
    r[kTroopShellRest] = {{{24, 213, 1, 0, 0}, kCall, kEnd}, kRoutineTroopBulletLoop};
    if (shell) {
      // The bursts end without a call, so their link of 0 is not used. This one lasts 9 frames;
      // the other lasts 8 and goes back to 214 at its end.
      r[kTroopBurst] = {{{3, 213, 1, 0, 0}, {3, 214, 1, 0, 0}, {3, 215, 1, 0, 0}, kEnd}, 0};
    } else {
      r[kTroopBurst] = {{{2, 213, 1, 0, 0}, {2, 214, 1, 0, 0}, {2, 215, 1, 0, 0}, {2, 214, 1, 0, 0}, kEnd}, 0};
    }
    // Kind 0x43 holds still for 8 frames before it moves, and rises 8 + 24 = 32 in 24 frames; the
    // others rise 7 + 21 = 28 in 14.
    r[kTroopDeath] = k == 3 ? Moves(pattern, colour, {{8, 0, 0}, {8, 0, 1}, {8, 0, 3}}, kRoutineTroopWreck)
                            : Moves(pattern, colour, {{7, 0, 1}, {7, 0, 3}}, kRoutineTroopWreck);
    Motion& w = r[kTroopWreck];
    w.steps = {{10, 180, colour, 0, 0}};
    // Four rounds of pattern 0 and pattern 182 make the blink, 28 frames after the first 10.
    for (int n = 0; n < 4; ++n) {
      w.steps.push_back({3, 0, colour, 0, 0});
      w.steps.push_back({4, 182, colour, 0, 0});
    }
    w.steps.push_back(kEnd);
  }
}

// Writes only the fields named here, in entries that must already exist; the others keep the
// values they had.
void AddTroopTemplates(std::vector<Template>& t) {
  for (int k = 0; k < 4; ++k) {
    const uint32_t base = kProgTroop40 + uint32_t(k) * kTroopPrograms;
    Template& r = t[kTplTroop40 + uint32_t(k)];
    r.kind = uint8_t(0x40 + k);
    r.hits = 2;
    r.shot_half_w = r.shot_half_h = 10;
    r.body_half_w = r.body_half_h = 8;
    r.counter_a = 6;
    r.score_index = 40;
    r.state = 128;
    r.step_timer = 1;
    // The same number as the colour in AddTroopPrograms(); change both together.
    r.attr = uint8_t(4 + k);
    // The side walkers come in from the left ('M') unless the spawner says.
    r.program = int32_t(base + (k == 1 || k == 2 ? kTroopWalkRight : kTroopEntry));
    // Uses the same test as the program above, since the mode and the first walk must agree: kinds
    // 0x41 and 0x42 get 'M' and the walk to the right, the other two get 0 and the entry.
    r.mode = k == 1 || k == 2 ? 'M' : 0;
    r.death = int32_t(base + kTroopDeath);
    Template& b = t[kTplTroopBullet40 + uint32_t(k)];
    b.kind = 112;
    b.body_half_w = b.body_half_h = 8;
    b.state = 128;
    b.step_timer = 1;
    b.death = int32_t(base + kTroopBurst);
    // Plain bullets get a flag and the longer count of 25. Shells instead get a hit count and a
    // shot box, with a count of 5 or 6.
    if (k < 2) {
      b.flags = 1;
      b.counter_a = 25;
    } else {
      b.hits = 1;
      b.shot_half_w = b.shot_half_h = 6;
      b.counter_a = uint8_t(k == 2 ? 5 : 6);
    }
    // Without a group added, kTroopBullet is the flight of aim group 0.
    b.program = int32_t(base + (k == 3 ? kTroopShellRest : kTroopBullet));
  }
}

}  // namespace larchdata

namespace larchdata {

namespace {

// The grenade's arcs by (aim - 12) / 2, unmirrored then mirrored: three
// directions of 24 frames in 3-frame steps, the third going on.
constexpr int8_t kArcs[2][5][3][2] = {
    {{{1, -2}, {2, -2}, {2, -1}}, {{0, -2}, {1, -2}, {2, -2}}, {{-1, -2}, {0, -2}, {1, -2}},
     {{-2, -1}, {-1, -2}, {0, -2}}, {{-2, -1}, {-2, -2}, {-1, -2}}},
    {{{2, -1}, {2, -2}, {1, -2}}, {{2, -2}, {1, -2}, {0, -2}}, {{1, -2}, {0, -2}, {-1, -2}},
     {{0, -2}, {-1, -2}, {-2, -2}}, {{-1, -2}, {-2, -2}, {-2, -1}}},
};
// The horizontal direction of each octant. The poses below only ask whether it is 0, which holds
// for octants 0 and 4, straight up and straight down.
constexpr int8_t kOctantMoves[8] = {0, 1, 1, 1, 0, -1, -1, -1};

}  // namespace

// The blink and the grenade arcs are appended to the steps already in their slots, so those slots
// must be empty on entry; a second call would double them.
void AddTroop44And26Programs(std::vector<Motion>& p) {
  Motion* r = &p[kProgTroop44];
  constexpr uint8_t kPattern44 = 128, kColour44 = 11;
  r[kTroop44Entry] = {{{28, kPattern44, kColour44, 0, -1}, kCall, kEnd}, kRoutineKind44Decide};
  // Down and Up hold the same eight poses and differ only in dy, so a pose keeps its octant offset
  // in either block.
  for (int o = 0; o < 8; ++o) {
    // The pose leans toward the ship.
    const uint8_t pose = uint8_t(kPattern44 + (kOctantMoves[o] == 0 ? 0 : 16));
    r[kTroop44Down + uint32_t(o)] = {{{28, pose, kColour44, 0, -1}, kCall, kEnd}, kRoutineKind44Decide};
    r[kTroop44Up + uint32_t(o)] = {{{28, pose, kColour44, 0, 1}, kCall, kEnd}, kRoutineKind44Decide};
  }
  // With no timed step before it, the call comes first and the routine decides what is shown next.
  r[kTroop44Death] = {{kCall, kEnd}, kRoutineKind44Destroyed};
  for (const bool left : {false, true}) {
    // Mirrors the tumble: over its 36 frames it goes 2 * (8 + 16) = 48 to one side and 32 down.
    const int8_t s = left ? -2 : 2;
    r[left ? kTroop44TumbleLeft : kTroop44TumbleRight] = {
        {{12, 176, kColour44, 0, 0}, {8, 178, kColour44, s, 0}, {16, 178, kColour44, s, -2}, kCall, kEnd},
        kRoutineKind44Ground};
  }
  Motion& blink = r[kTroop44Blink];
  // Starts on pattern 0, and lasts 4 * 8 = 32 frames.
  for (int n = 0; n < 4; ++n) {
    blink.steps.push_back({4, 0, kColour44, 0, 0});
    blink.steps.push_back({4, 180, kColour44, 0, 0});
  }
  blink.steps.push_back(kEnd);

  Motion* g = &p[kProgTroop26];
  constexpr uint8_t kPattern26 = 130, kColour26 = 12;
  g[kTroop26Entry] = {{{56, kPattern26, kColour26, 0, -1}, kCall, kEnd}, kRoutineKind26Check};
  g[kTroop26More] = {{{16, kPattern26, kColour26, 0, -1}, kCall, kEnd}, kRoutineKind26Check};
  g[kTroop26LeaveDown] = {{{200, kPattern26, kColour26, 0, -2}, kChain}, kProgTroop26 + kTroop26LeaveDown};
  g[kTroop26LeaveUp] = {{{200, kPattern26, kColour26, 0, 2}, kChain}, kProgTroop26 + kTroop26LeaveUp};
  g[kTroop26Pause] = {{{24, uint8_t(kPattern26 + 16), kColour26, 0, 0}, kCall, kEnd}, kRoutineKind26Throw};
  // The same pose and routine as the pause above, held twice as long.
  g[kTroop26LongPause] = {{{48, uint8_t(kPattern26 + 16), kColour26, 0, 0}, kCall, kEnd}, kRoutineKind26Throw};
  for (int m = 0; m < 2; ++m) {
    for (int a = 0; a < 5; ++a) {
      // Slots 0 to 4 are the unmirrored arcs and 5 to 9 the mirrored ones: m = 1 with a = 2 gives
      // 7.
      const uint32_t n = uint32_t(5 * m + a);
      Motion& arc = g[kTroop26Arc + n];
      // Three legs of eight 3-frame steps make 72 frames. Arc 0 goes 24 + 48 + 48 = 120 right and
      // 48 + 48 + 24 = 120 down.
      for (int leg = 0; leg < 3; ++leg) {
        for (int k = 0; k < 8; ++k) arc.steps.push_back({3, 161, 10, kArcs[m][a][leg][0], kArcs[m][a][leg][1]});
      }
      arc.steps.push_back(kChain);
      arc.link = kProgTroop26 + kTroop26ArcOn + n;
      // Repeats the third leg's velocity and links to itself, so the grenade flies on without a
      // bend where the arc hands over. It has no end of its own.
      g[kTroop26ArcOn + n] = {{{3, 161, 10, kArcs[m][a][2][0], kArcs[m][a][2][1]}, kChain}, kProgTroop26 + kTroop26ArcOn + n};
    }
  }
  g[kTroop26Death] = {{kCall, kEnd}, kRoutineKind26Wreck};
  Motion& wreck = g[kTroop26Wreck];
  // Rises 10 + 20 = 30 in the first 30 frames, then blinks for 28 and rests for 30 before the end.
  wreck.steps = {{10, 176, kColour26, 0, 0}, {10, 178, kColour26, 0, 1}, {10, 178, kColour26, 0, 2}};
  for (int n = 0; n < 4; ++n) {
    wreck.steps.push_back({3, 0, kColour26, 0, 0});
    wreck.steps.push_back({4, 180, kColour26, 0, 0});
  }
  wreck.steps.push_back({30, 182, kColour26, 0, 0});
  wreck.steps.push_back(kEnd);
}

void AddTroop44And26Templates(std::vector<Template>& t) {
  Template& a = t[kTplTroop44];
  a.kind = 0x44;
  a.hits = 1;
  a.shot_half_w = a.shot_half_h = 10;
  a.body_half_w = a.body_half_h = 8;
  a.score_index = 56;
  a.state = 128;
  a.step_timer = 1;
  a.program = kProgTroop44 + kTroop44Entry;
  a.death = kProgTroop44 + kTroop44Death;
  Template& b = t[kTplTroop26];
  b.kind = 0x26;
  b.hits = 2;
  b.shot_half_w = b.shot_half_h = 12;
  b.body_half_w = b.body_half_h = 10;
  b.score_index = 24;
  b.state = 128;
  b.step_timer = 1;
  b.program = kProgTroop26 + kTroop26Entry;
  b.death = kProgTroop26 + kTroop26Death;
  Template& g = t[kTplGrenade];
  g.kind = 127;
  g.hits = 1;
  g.shot_half_w = g.shot_half_h = 5;
  g.body_half_w = g.body_half_h = 8;
  g.score_index = 8;
  g.state = 128;
  g.step_timer = 1;
  // Arc 0, the first of the unmirrored ones, is the starting value.
  g.program = kProgTroop26 + kTroop26Arc;
  g.death = kProgEnd;
}

}  // namespace larchdata
