// Stand-in until DAMSON's fighters replace it: the one plain fighter of ours
// that every character's every version binds. Its routine slots (the
// standing, crouching and jump attack checks, no buffered special, a frame
// hook that shows it in its side's colours, the special and attack states,
// the win pose) and its animation table (every group the player's states
// start, a short frame list with the markers they test; each group drawn
// by its own picture, which shows the group's number).
#include <algorithm>
#include <vector>

#include "titles/damson/player/hit_rules.h"
#include "titles/damson/player/player_frame.h"
#include "titles/damson/player/routine_slots.h"
#include "titles/damson/standins/fighter_data.h"
#include "titles/damson/system/scratch_work.h"
#include "titles/damson/work/animation.h"
#include "titles/damson/work/game_state.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/player_work.h"

namespace {

constexpr uint16_t kAttackButtons = 0x80 | 0x10 | 0x04 | 0x40 | 0x20 | 0x08;
constexpr int kSequences = 16;
constexpr int16_t kLast = int16_t(0x8000);

PlayerWork& Me() { return *AsPlayer(cur_work()); }

// The frames' box bytes (record bytes 8-23): body boxes, weak point,
// attack, push, layer, guard type, crouching.
enum Body : uint8_t { kStanding, kCrouching, kLying };
struct FrameSpec {
  uint16_t time;
  int16_t attribute;
  int16_t jump;
  Body body;
  uint8_t guard;   // guard type 0-2
  uint8_t attack;  // attack box 0-9
  uint8_t kind = 0;  // byte 23: the reaction kind the attack offers the computer
  uint8_t mark = 0;  // byte 22: the attack is over (a computer's guard may drop)
};

FighterFrame MakeFrame(int group, const FrameSpec& s) {
  FighterFrame f{};
  f.timer = s.time;
  f.attribute = s.attribute;
  f.pattern = uint16_t(kStandinGroupPictures + group);
  f.jump = s.jump;
  const uint8_t stand[16] = {1, 2, 3, 1, 0, 1, 5, 0, 0, 0, 0, 0, 1, 0, 0, 0};
  const uint8_t crouch[16] = {4, 4, 3, 4, 0, 1, 5, 0, 0, 0, 1, 0, 1, 0, 0, 0};
  const uint8_t lying[16] = {0, 0, 0, 0, 0, 0, 5, 0, 0, 0, 1, 0, 1, 0, 0, 0};
  const uint8_t* b = s.body == kStanding ? stand : s.body == kCrouching ? crouch : lying;
  for (int i = 0; i < 16; ++i) f.rest[i] = b[i];
  f.rest[kFrameAttack - 8] = s.attack;
  f.rest[kFrameGuardType - 8] = s.guard;
  f.rest[22 - 8] = s.mark;
  f.rest[23 - 8] = s.kind;
  return f;
}

// A group: its frames, and the frame each sequence starts at.
struct GroupSpec {
  std::vector<FrameSpec> frames;
  std::vector<int> starts;  // by sequence; past the list: the last entry
};

// One standing frame that runs on into itself.
GroupSpec Still(Body body = kStanding, uint8_t guard = 0, uint16_t time = 8) {
  return {{{time, kLast, 0, body, guard, 0}}, {0}};
}
// An attack: wind-up, the strike (marker 1) with its box, the way back;
// with `pairs`, each strength's two sequences (near and far, or still and
// moving) the same frames. The wind-up and strike offer the computer the
// reaction kind, the way back marks the attack over.
GroupSpec Attack(Body body, const uint8_t (&boxes)[3], uint8_t kind, bool pairs = false) {
  GroupSpec g;
  for (int s = 0; s < 3; ++s) {
    g.frames.push_back({3, 0, 0, body, 0, 0, kind});
    g.frames.push_back({4, 1, 0, body, 0, boxes[s], kind});
    g.frames.push_back({6, kLast, 0, body, 0, 0, 0, 1});
    g.starts.push_back(3 * s);
    if (pairs) g.starts.push_back(3 * s);
  }
  return g;
}
// A flight: in the air, landed, the bounce, the slide.
GroupSpec Flight() {
  return {{{8, kLast, 0, kLying, 0, 0}, {8, kLast, 0, kLying, 0, 0}, {8, kLast, 0, kLying, 0, 0},
           {8, kLast, 0, kLying, 0, 0}},
          {0, 1, 2, 3}};
}

// Attack boxes of kStandinAttackBoxes by strength.
// The reaction kinds the attacks offer a computer opponent (ours).
constexpr uint8_t kKindPunch = 3, kKindKick = 4, kKindLowPunch = 5, kKindJump = 6, kKindLowKick = 7;
constexpr uint8_t kPunchBoxes[3] = {1, 3, 4}, kKickBoxes[3] = {2, 5, 0}, kLowPunchBoxes[3] = {1, 3, 6},
                  kLowKickBoxes[3] = {7, 7, 7}, kJumpBoxes[3] = {8, 8, 8};

std::vector<GroupSpec> Groups() {
  std::vector<GroupSpec> g(kStandinGroups, Still());
  // 0: walking forward and back (two frames), standing.
  g[0] = {{{6, 0, 0, kStanding, 0, 0}, {6, kLast, -1, kStanding, 0, 0}, {8, kLast, 0, kStanding, 0, 0}},
          {0, 0, 2, 2}};
  // 2: going down, then the settled crouch, whose first frame (marker 2)
  // keeps a released crouch down until the next.
  g[2] = {{{3, 1, 0, kCrouching, 0, 0}, {6, 2, 0, kCrouching, 0, 0}, {6, int16_t(kLast | 1), -1, kCrouching, 0, 0}},
          {0, 0, 1}};
  g[3] = {{{3, 1, 0, kStanding, 0, 0}, {3, kLast, 0, kStanding, 0, 0}}, {0}};
  // 4: the jump's crouch, then the take-off (marker 0) and the flight.
  g[4] = {{{3, 1, 0, kStanding, 0, 0}, {8, kLast, 0, kStanding, 0, 0}}, {0}};
  g[5] = Still(kCrouching, 0, 4);
  g[6] = {{{4, 0, 0, kStanding, 0, 0}, {4, kLast, 0, kStanding, 0, 0}}, {0}};
  g[7] = {{{4, 0, 0, kCrouching, 0, 0}, {4, kLast, 0, kCrouching, 0, 0}}, {0}};
  // 9 and 11: the guards held, a first frame before the held one.
  g[9] = {{{2, 0, 0, kStanding, 1, 0}, {8, kLast, 0, kStanding, 1, 0}}, {0}};
  g[10] = {{{4, kLast, 0, kStanding, 1, 0}}, {0}};
  g[11] = {{{2, 0, 0, kCrouching, 2, 0}, {8, kLast, 0, kCrouching, 2, 0}}, {0}};
  g[12] = {{{4, kLast, 0, kCrouching, 2, 0}}, {0}};
  g[15] = Still(kStanding, 1);
  g[16] = Still(kCrouching, 2);
  g[17] = Still(kCrouching);
  g[18] = {{{8, kLast, 0, kLying, 0, 0}, {8, kLast, 0, kLying, 0, 0}}, {0, 1}};
  for (int f : {19, 24, 25, 26, 27, 41}) g[f] = Flight();
  // 20: lying, then rising (a nonzero marker ends the get-up).
  g[20] = {{{10, 0, 0, kLying, 0, 0}, {6, int16_t(kLast | 1), 0, kStanding, 0, 0}}, {0}};
  g[21] = {{{10, 0, 0, kStanding, 0, 0}, {10, kLast, -1, kStanding, 0, 0}}, {0}};
  g[22] = Still(kLying);
  g[23] = Still(kCrouching);
  // 28: the win pose (ours), 30 the lose pose.
  g[28] = {{{10, 0, 0, kStanding, 0, 0}, {30, kLast, 0, kStanding, 0, 0}}, {0}};
  g[30] = Still(kCrouching);
  g[32] = Attack(kStanding, kPunchBoxes, kKindPunch, true);
  // Its sequences 6 and on: a throw's grip (marker 0x81, bit 7 the grip's
  // point) with the heavy punch's box.
  g[32].frames.push_back({3, 0, 0, kStanding, 0, 0, kKindPunch});
  g[32].frames.push_back({4, 0x81, 0, kStanding, 0, kPunchBoxes[2], kKindPunch});
  g[32].frames.push_back({6, kLast, 0, kStanding, 0, 0, 0, 1});
  g[32].starts.push_back(9);
  g[33] = Attack(kStanding, kKickBoxes, kKindKick, true);
  g[34] = Attack(kCrouching, kLowPunchBoxes, kKindLowPunch);
  g[35] = Attack(kCrouching, kLowKickBoxes, kKindLowKick);
  g[36] = Attack(kStanding, kJumpBoxes, kKindJump, true);
  g[37] = Attack(kStanding, kJumpBoxes, kKindJump, true);
  // 38: the projectile's wind-up (its last frame spawns it), 39 the lunge,
  // 40 the rush (each strength the same), 42 the throw (marker 1 its grip).
  // The wind-up's first frame is marked (a projectile may leave on it).
  g[38] = {{{6, 1, 0, kStanding, 0, 0, kKindPunch}, {6, kLast, 0, kStanding, 0, 0, 0, 1}}, {0}};
  g[39] = {{{4, 0, 0, kStanding, 0, 0, kKindPunch}, {10, 1, 0, kStanding, 0, 4, kKindPunch},
            {8, kLast, 0, kStanding, 0, 0, 0, 1}},
           {0}};
  g[40] = {{{3, 0, 0, kStanding, 0, 3, kKindPunch}, {3, 1, -1, kStanding, 0, 3, kKindPunch}}, {0}};
  g[42] = {{{4, 0, 0, kStanding, 0, 0}, {4, 1, 0, kStanding, 0, 0}, {12, kLast, 0, kStanding, 0, 0}}, {0}};
  // 43: a jumping special (each strength the jump attack's frames), 44 a
  // charged strike.
  g[43] = Attack(kStanding, kJumpBoxes, kKindJump);
  g[44] = Attack(kStanding, kPunchBoxes, kKindPunch);
  return g;
}

// ---- The groups computer characters 8-11 start (placeholders of ours) ----
// Each a list of sequences; every frame numbered by the group's picture.
using Seq = std::vector<FrameSpec>;
GroupSpec Sequences(const std::vector<Seq>& seqs) {
  GroupSpec g;
  for (const Seq& q : seqs) {
    g.starts.push_back(int(g.frames.size()));
    g.frames.insert(g.frames.end(), q.begin(), q.end());
  }
  return g;
}
FrameSpec F(uint16_t time, int16_t attribute, uint8_t box = 0, Body body = kStanding, uint8_t kind = 0) {
  return {time, attribute, 0, body, 0, box, kind};
}
const Seq kHold = {F(8, kLast)};
// A normal attack's sequence: wind-up, strike (marker 1) with its box, back.
Seq Strike(uint8_t box, Body body, uint8_t kind) {
  Seq q = {F(3, 0, 0, body, kind), F(4, 1, box, body, kind), F(6, kLast, 0, body)};
  q.back().mark = 1;
  return q;
}
std::vector<Seq> Strikes(const uint8_t (&boxes)[3], Body body, uint8_t kind) {
  return {Strike(boxes[0], body, kind), Strike(boxes[1], body, kind), Strike(boxes[2], body, kind)};
}
// The jump attack: each strength still (0-2) and moving (3-5).
GroupSpec JumpStrikes() {
  std::vector<Seq> q = Strikes(kJumpBoxes, kStanding, kKindJump);
  for (int i = 0; i < 3; ++i) q.push_back(q[size_t(i)]);
  return Sequences(q);
}
// A quick throw: the grip (marker 1), then `turn` (marker 2; 0 none).
Seq Grip(bool turn) {
  Seq q = {F(4, 0), F(4, 1)};
  if (turn) q.push_back(F(6, 2));
  q.push_back(F(10, kLast));
  return q;
}
// A launched special: the crouch (marker 1), the flight with its box.
Seq Launched(uint8_t box) { return {F(3, 1, 0, kCrouching), F(8, 0, box, kStanding, kKindJump), F(8, kLast, box)}; }

void Character8Groups(std::vector<GroupSpec>& g) {
  g[33] = Sequences({{F(30, 0), F(6, 1), F(8, kLast)}, {F(10, 0), F(6, 1), F(8, kLast)}});  // the round intro
  std::vector<Seq> punch = Strikes(kPunchBoxes, kStanding, kKindPunch);
  punch.push_back(Grip(true));
  g[34] = Sequences(punch);
  g[35] = Sequences(Strikes(kKickBoxes, kStanding, kKindKick));
  g[36] = Sequences(Strikes(kLowPunchBoxes, kCrouching, kKindLowPunch));
  g[37] = Sequences(Strikes(kLowKickBoxes, kCrouching, kKindLowKick));
  g[38] = g[39] = JumpStrikes();
  for (int s = 0; s < 3; ++s) {
    g[size_t(40 + s)] = Sequences({{F(4, 0), F(6, kLast)}, {F(6, 0, 3), F(8, kLast, 3)}, {F(8, kLast, 4)}});
  }
  // 43 the homing leap: starts 0, 5, 6 (crouch, rise, the strike, the
  // contact's end), the jumps away 9-11 and the drop 12.
  std::vector<Seq> leap(13, kHold);
  for (int s : {0, 5, 6}) leap[size_t(s)] = {F(3, 1, 0, kCrouching), F(4, 0), F(20, 1, 4, kStanding, kKindJump), F(8, kLast)};
  for (int s : {9, 10, 11}) leap[size_t(s)] = {F(4, 1), F(8, kLast)};
  g[43] = Sequences(leap);
  g[44] = Sequences({Launched(5), Launched(5), Launched(5)});  // the flying kick
}

void Character9Groups(std::vector<GroupSpec>& g) {
  std::vector<Seq> punch = Strikes(kPunchBoxes, kStanding, kKindPunch);
  punch.push_back(Grip(false));
  punch.push_back(Grip(false));
  g[33] = Sequences(punch);
  g[34] = Sequences(Strikes(kKickBoxes, kStanding, kKindKick));
  g[35] = Sequences(Strikes(kLowPunchBoxes, kCrouching, kKindLowPunch));
  g[39] = Sequences(Strikes(kLowKickBoxes, kCrouching, kKindLowKick));
  g[36] = JumpStrikes();
  g[37] = Sequences({{F(6, 0, 0, kStanding, kKindPunch), F(6, kLast)}});  // the projectiles' wind-up
  g[38] = Sequences({Launched(4), Launched(4), Launched(4)});  // the rising strike
  g[40] = Sequences({Launched(3), Launched(3), Launched(3), kHold});  // the rush and its fall
}

void Character10Groups(std::vector<GroupSpec>& g) {
  std::vector<Seq> punch = Strikes(kPunchBoxes, kStanding, kKindPunch);
  punch.push_back(Strike(3, kStanding, kKindPunch));
  punch.push_back(Strike(4, kStanding, kKindPunch));
  // 5 and 6 the held throws: a grip every 12 frames.
  for (int i = 0; i < 2; ++i) punch.push_back({F(6, 0), F(6, 1), {6, kLast, -1, kStanding, 0, 0}});
  g[32] = Sequences(punch);
  std::vector<Seq> kick = Strikes(kKickBoxes, kStanding, kKindKick);
  kick.push_back(Strike(5, kStanding, kKindKick));
  kick.push_back(Strike(5, kStanding, kKindKick));
  g[33] = Sequences(kick);
  std::vector<Seq> low = Strikes(kLowPunchBoxes, kCrouching, kKindLowPunch);
  low.push_back(Strike(7, kCrouching, kKindLowKick));
  low.push_back(Strike(7, kCrouching, kKindLowKick));
  g[34] = Sequences(low);
  g[35] = JumpStrikes();
  // 36 the charged rush by level: the charge (marker 1), the rush.
  g[36] = Sequences(std::vector<Seq>(8, Seq{F(4, 0), F(4, 1), F(20, 0, 4, kStanding, kKindPunch), F(6, kLast)}));
  g[37] = g[38] = Sequences(std::vector<Seq>(3, Seq{F(4, 0, 3, kStanding, kKindPunch), F(8, kLast, 3)}));
}

void Character11Groups(std::vector<GroupSpec>& g) {
  g[32] = Sequences({{F(10, 0), F(30, kLast)}, {F(10, 0), F(30, kLast)}});  // the win pose
  // 33 the stomp: rise, the stomp (marker 1), the bounce (marker 2), back.
  g[33] = Sequences({{F(3, 1), F(6, 0), F(6, 1, 4, kStanding, kKindJump), F(2, 2), F(6, 0), F(8, kLast)}});
  std::vector<Seq> stand = Strikes(kPunchBoxes, kStanding, kKindPunch);
  stand.push_back(Grip(false));
  stand.push_back(Grip(false));
  g[34] = Sequences(stand);
  g[35] = Sequences(Strikes(kLowPunchBoxes, kCrouching, kKindLowPunch));
  std::vector<Seq> low = Strikes(kLowKickBoxes, kCrouching, kKindLowKick);
  low[2] = {F(3, 0, 0, kCrouching), F(4, 1, 7, kCrouching, kKindLowKick), F(6, kLast, 0, kCrouching)};
  g[36] = Sequences(low);
  g[37] = JumpStrikes();
  g[40] = Sequences({{F(2, 1), F(6, 0), F(6, 1), F(8, kLast)}, kHold});  // the air grab
  g[41] = Sequences({Launched(8), Launched(8), Launched(8)});            // the hops
  // 42 the glides: the rise, the glide, its end, the drop attack, the
  // grab dive, the grab, the straight drop, the drop attack's strike (13).
  std::vector<Seq> glide(14, kHold);
  glide[0] = {F(4, 1), F(8, 0), F(8, kLast)};
  glide[2] = {F(4, 0), F(4, kLast)};
  glide[3] = {F(8, 0, 4, kStanding, kKindJump), F(8, kLast, 4)};
  glide[4] = {F(8, 0, 0, kStanding, kKindJump), F(8, kLast)};
  glide[5] = {F(4, 0), F(4, 1), F(8, kLast)};
  glide[13] = {F(4, 1, 4, kStanding, kKindJump), F(8, kLast, 4)};
  g[42] = Sequences(glide);
}

std::vector<GroupSpec> CpuGroups(int character) {
  std::vector<GroupSpec> g = Groups();
  switch (character) {
    case 8: Character8Groups(g); break;
    case 9: Character9Groups(g); break;
    case 10: Character10Groups(g); break;
    default: Character11Groups(g); break;
  }
  return g;
}

struct AnimationTable {
  std::vector<FighterFrame> frames;
  pf::Ptr32<const FighterFrame> sequences[kStandinGroups][kSequences];
  pf::Ptr32<const pf::Ptr32<const FighterFrame>> groups[kStandinGroups];
  explicit AnimationTable(const std::vector<GroupSpec>& specs) {
    std::vector<size_t> first;
    for (int g = 0; g < kStandinGroups; ++g) {
      first.push_back(frames.size());
      for (const FrameSpec& s : specs[g].frames) frames.push_back(MakeFrame(g, s));
    }
    frames.push_back(FighterFrame{});  // what a look past the last frame reads
    for (int g = 0; g < kStandinGroups; ++g) {
      const std::vector<int>& starts = specs[g].starts;
      for (int s = 0; s < kSequences; ++s) {
        const int at = starts[std::min<size_t>(size_t(s), starts.size() - 1)];
        sequences[g][s] = &frames[first[g] + size_t(at)];
      }
      groups[g] = sequences[g];
    }
  }
};

const AnimationTable& Table() {
  static const AnimationTable t(Groups());
  return t;
}

// ---- The slot routines ----

uint8_t StartAttack(uint8_t first_group) {
  PlayerWork& p = Me();
  if ((p.pad_pressed & kAttackButtons) == 0 || plr_attack_decode(p.pad_pressed) == 0) return 0;
  ++round_state.attack_tries;
  // The standing groups hold two sequences a strength.
  const uint8_t s = p.attack_strength % 3;
  anim_set(uint8_t(first_group + p.attack_is_kick), first_group == 32 ? uint8_t(s * 2) : s);
  return 1;
}
uint8_t StandAttackCheck() { return StartAttack(32); }
uint8_t CrouchAttackCheck() { return StartAttack(34); }
int8_t JumpAttackCheck() {
  PlayerWork& p = Me();
  if (p.attacking != 0 || (p.pad_pressed & kAttackButtons) == 0 || plr_attack_decode(p.pad_pressed) == 0) return 0;
  anim_set(36, uint8_t(p.attack_strength % 3 * 2));
  return 1;
}
uint8_t SpecialCheck() { return 0; }

// Shown in its side's colours on the fight's layer.
void FrameHook() {
  PlayerWork& p = Me();
  WorkRecord& w = p.work;
  w.active = w.visible = 1;
  w.side = p.side;
  w.camera = 0;
  w.palette = p.side == 0 ? 1 : 16;
  p.posture = w.frame_ptr.get() != nullptr ? w.frame_ptr.get()[kFrameCrouch] : 0;
}

void SpecialState(int32_t, int32_t, WorkRecord*) { plr_frame(); }

// The attack to its last frame (the plain fighter's runs on through the
// hit pause). The standing heavy kick knocks a near opponent down on its
// strike frame.
void AttackState(int32_t, int32_t, WorkRecord*) {
  PlayerWork& p = Me();
  anim_step();
  const PlayerWork* o = p.opponent.get();
  if ((p.work.frame_attr & 0xFF) == 1 && p.work.frame_changed != 0 && p.posture == 0 && p.attack_is_kick != 0 &&
      p.attack_strength == 2 && o != nullptr && o->work.routine1 != 10 && o->air_state == 0 && p.opp_distance <= 40) {
    plr_hit_apply_set(0, p.work.facing, 3);
  }
  if (p.work.frame_attr < 0 && p.work.frame_timer == 1) plr_frame_select();
}

// The win pose: the round's pose flag, group 28, pose_done on its last
// frame.
void WinPose() {
  PlayerWork& p = Me();
  if (p.work.routine3 == 0) {
    p.work.routine3 = 1;
    round_state.win_pose = 1;  // the stages' crowds cheer
    anim_set(28, 0);
    return;
  }
  anim_step();
  if (p.work.frame_attr < 0) p.pose_done = 1;
}

}  // namespace

const void* standin_animation_table() { return Table().groups; }

const void* standin_cpu_animation_table(int32_t character) {
  if (character < 8 || character > 11) return Table().groups;
  static const AnimationTable tables[4] = {AnimationTable(CpuGroups(8)), AnimationTable(CpuGroups(9)),
                                           AnimationTable(CpuGroups(10)), AnimationTable(CpuGroups(11))};
  return tables[character - 8].groups;
}

void standin_routines_fill(SideRoutineSlots& s) {
  slot_routine_set<SlotCheck>(s, kSlotAttackCheck, StandAttackCheck);
  slot_routine_set<SlotCheck>(s, kSlotCrouchAttackCheck, CrouchAttackCheck);
  slot_routine_set<SlotAirCheck>(s, kSlotJumpAttackCheck, JumpAttackCheck);
  slot_routine_set<SlotCheck>(s, kSlotSpecialCheck, SpecialCheck);
  slot_routine_set<SlotHook>(s, kSlotFrameHook, FrameHook);
  slot_routine_set<SlotState>(s, kSlotSpecialState, SpecialState);
  slot_routine_set<SlotState>(s, kSlotAttackState, AttackState);
  slot_routine_set<SlotHook>(s, kSlotRoundOverPose, WinPose);
}
