// The small planes' spawns and routines.
#include "titles/sequoia/enemies/small_planes.h"

#include "titles/sequoia/module_record.h"

#include "titles/sequoia/data/program_data.h"
#include "titles/sequoia/data/small_plane_data.h"
#include "titles/sequoia/enemies/fliers.h"
#include "titles/sequoia/objects/items.h"
#include "titles/sequoia/play/stage_events.h"
#include "titles/sequoia/system/game_work.h"
#include "titles/sequoia/text/game_helpers.h"

namespace {

const SequoiaSmallPlaneData& Data() { return sequoia_small_plane_data_of_program; }
SequoiaObject& Cur() { return *sequoia_cur_obj; }
void Start(SequoiaObject& o, const uint8_t* s) { sequoia_obj_start_script(&o, s); }
// Used by routines that only fire and pick no script of their own, so the record goes on at
// sequoia_script_next.
void Continue(SequoiaObject& o) { Start(o, sequoia_script_next); }
// Script table index: 1 for a record with a drop byte, 0 for one without.
int32_t Set(const SequoiaObject& o) { return o.drop != 0 ? 1 : 0; }

// The rotating bytes of the planes' chances.
enum : int32_t { kFireByte = 3, kDelayByte = 4, kSweepByte = 6 };

// The diver's current script, one a record.
const uint8_t* g_diver[kSideEntries];

// The spawn events' x.
constexpr uint8_t kColumnEvents[7] = {51, 53, 49, 50, 46, 47, 48};
// Indexed in step with kPlacedScripts and placed_rows: event 86 is entry 3, so it takes row 3 and
// start script 2.
constexpr uint8_t kPlacedEvents[8] = {69, 73, 80, 86, 87, 81, 74, 70};
constexpr uint8_t kPlacedScripts[8] = {0, 1, 2, 2, 2, 2, 3, 3};
// The position gives both class and pairs: event 31 is entry 2, so class 3 and byte offset 12,
// which is pairs 6 to 8.
constexpr uint8_t kTrioEvents[5] = {9, 15, 31, 16, 10};
constexpr uint8_t kWaveEvents[5] = {20, 24, 21, 22, 23};
constexpr uint8_t kWaveX[5] = {32, 80, 120, 160, 208};

template <size_t N>
int32_t IndexOf(const uint8_t (&t)[N], int32_t id) {
  return sequoia_index_of(t, id);
}

// Has to list the same ids as sequoia_small_plane_spawn handles; an id missing here gets no spawn
// routine at all.
bool IsSpawn(int32_t id) {
  return IndexOf(kColumnEvents, id) >= 0 || IndexOf(kPlacedEvents, id) >= 0 || IndexOf(kTrioEvents, id) >= 0 ||
         IndexOf(kWaveEvents, id) >= 0 || id == 27 || id == 99 || id == 122 || id == 125 || id == 94 || id == 95;
}

// A counted general record from a template; false with the scratch record
// current when none is free.
bool Spawn(const SequoiaTemplate& tpl, bool counted = true) {
  const bool ok = sequoia_obj_alloc(counted);
  // The template is written even when allocation fails, so callers test the result before they set
  // fields of their own.
  sequoia_obj_from_template(sequoia_cur_obj, tpl);
  return ok;
}

void Fire(SequoiaObject& o, int32_t dir) { sequoia_flier_shot(o, dir, 0, 0); }
int32_t Aim(SequoiaObject& o, SequoiaPlayer** p = nullptr) {
  SequoiaPlayer* q = nullptr;
  const int32_t a = sequoia_dir_to_player(&o, &q);
  if (p != nullptr) *p = q;
  return a;
}
// Dereferences the player that sequoia_dir_to_player hands back, so that call must have set one.
SequoiaPlayer& Nearer(SequoiaObject& o) {
  SequoiaPlayer* p = nullptr;
  Aim(o, &p);
  return *p;
}

// ---- 256: the three-phase diver --------------------------------------------------------------

void Diver(SequoiaObject& o) {
  const int32_t i = sequoia_obj_index(&o);
  // work[4] is the phase and work[1] the steps left in it. The aim is taken only when a phase
  // begins, and the script picked then is repeated: six starts for the first aimed script, up to
  // eight for the second.
  switch (o.work[4]) {
    case 0:
      if (--o.work[1] != 0) {
        Start(o, Data().approach);
        return;
      }
      o.work[4] = 1, o.work[1] = 6;
      g_diver[i] = Data().diver[0][Aim(o) & 31];
      break;
    case 1:
      if (--o.work[1] == 0) {
        o.work[4] = 2, o.work[1] = 8;
        g_diver[i] = Data().diver[1][Aim(o) & 31];
      }
      break;
    default: {
      // The height over the player as a signed byte: 128 or more apart
      // wraps below 0, and the diver leaves (unless the module takes it
      // whole).
      const int32_t apart = int32_t(o.y) - int32_t(Nearer(o).y);
      // With the narrow form a diver 140 above the player reads as -116, which is under 40 and
      // sends it away; the wide form keeps 140 and lets it go on.
      const int32_t above = kSequoiaModule.object_routines.diver_height_wide ? apart : int8_t(uint8_t(apart));
      if (--o.work[1] == 0 || above < 40) {
        Start(o, Data().leave);
        return;
      }
      break;
    }
  }
  // A record that reaches a later phase with no script stored falls back to the approach script.
  Start(o, g_diver[i] != nullptr ? g_diver[i] : Data().approach);
}

// ---- 260: the border turner ------------------------------------------------------------------

void Border(SequoiaObject& o) {
  // work[2] allows one turn for each trip outside this box: it is set when a turn starts and
  // cleared only by coming back inside.
  const bool inside = o.x >= 49 && o.x <= 207 && o.y >= 49 && o.y <= 207;
  if (inside) {
    o.work[2] = 0;
  } else if (o.work[2] == 0 && o.work[1] <= 5) {
    const int32_t aim = Aim(o);
    o.work[0] = 1, o.work[2] = 1;
    // Picks the shorter way round the 32 directions. With heading 30 and aim 4 the difference is
    // (4 - 30) & 31 = 6, so the heading counts up through 31 and 0 to 4.
    o.work[4] = ((aim - o.work[3]) & 31) <= 15 ? 0 : 1;
  }
  if (o.work[0] != 0) {
    o.work[3] = uint8_t((o.work[3] + (o.work[4] == 0 ? 1 : -1)) & 31);
    // The turn ends with one shot along o.aim. work[1] counts these shots, and once it reaches 6
    // no new turn starts.
    if (o.work[3] == o.aim) {
      o.work[0] = 0;
      Fire(o, o.aim);
      ++o.work[1];
    }
  }
  Start(o, Data().border[o.work[3] & 31]);
}

// ---- 261-263: the trio's turns ------------------------------------------------------------------

void SideRule(SequoiaObject& o) {
  const SequoiaPlayer& p = Nearer(o);
  const int32_t s = Set(o);
  if (p.x < o.x) {
    // work[1] marks a player far to the side, and the two sides differ at the edge: from x 100 a
    // player at 68 sets it, one at 132 does not. Loop takes its w index from the same field.
    if (o.x - 32 >= p.x) o.work[1] = 1;
    Start(o, Data().turn_left[s]);
  } else {
    if (o.x + 32 < p.x) o.work[1] = 1;
    Start(o, Data().turn_right[s]);
  }
}

void Trio261(SequoiaObject& o) {
  const int32_t s = Set(o);
  SequoiaPlayer* p = nullptr;
  const int32_t aim = Aim(o, &p);
  // A player at y 160 or more overrides the aim. Otherwise an aim off 16 stores a heading just one
  // step to that side, so aim 20 gives 17, not 20. The high and straight cases leave work[0] as it
  // was.
  if (p->y >= 160) {
    Start(o, Data().high[s]);
  } else if (aim == 16 || kSequoiaModule.object_routines.trio_plain) {
    Start(o, Data().straight[s]);
  } else if (aim > 16) {
    o.work[0] = 17;
    Start(o, Data().right[s]);
  } else {
    o.work[0] = 15;
    Start(o, Data().left[s]);
  }
}

void Trio262(SequoiaObject& o) {
  if (o.y < 64)
    SideRule(o);
  else
    Start(o, Data().dive[Set(o)]);
}

void Trio263(SequoiaObject& o) {
  SequoiaPlayer* p = nullptr;
  const int32_t aim = Aim(o, &p);
  if (kSequoiaModule.object_routines.trio_plain) {
    // The cast wraps the limit at 256: for a player at y 230 it becomes 14, so a plane at y 100
    // still dives, where an unwrapped 270 would send it to SideRule.
    if (uint8_t(p->y + 40) < o.y)
      Start(o, Data().dive[Set(o)]);
    else
      SideRule(o);
    return;
  }
  // work[3] limits the course correction to a single one, of at most one direction step, taken the
  // first time the plane is found under y 112.
  if (o.y < 112 && o.work[3] == 0) {
    o.work[3] = 1;
    const int32_t d = sequoia_turn_decision_exact_of(aim, o.work[0]);
    o.work[0] = uint8_t((o.work[0] + (d == 0 ? 0 : d == 2 ? 1 : -1)) & 31);
  }
  // This sum is not cut to a byte, unlike the one in the plain variant above.
  if (p->y + 48 < o.y)
    Start(o, Data().diagonal[Set(o)][o.work[0] & 31]);
  else
    SideRule(o);
}

// ---- 265-268: the loopers ----------------------------------------------------------------------

void Loop(SequoiaObject& o, int32_t which, bool count) {
  const int32_t w = o.work[1] != 0 ? 1 : 0, g = Set(o);
  // The zero test comes first so that an empty counter exits at once instead of being decremented.
  // A work[2] of 3 gives two more loops and the exit on the third call.
  if (count && (o.work[2] == 0 || --o.work[2] == 0)) {
    Start(o, Data().loop_exits[which][w][g]);
    return;
  }
  Start(o, Data().loops[which][w][g]);
}

// ---- 269-275: the wave's and chain's patterns ---------------------------------------------------

void Pattern(SequoiaObject& o, int32_t n) { Start(o, Data().patterns[n]); }

void BySide(SequoiaObject& o) {
  const SequoiaPlayer& p = Nearer(o);
  const int32_t apart = int32_t(p.x) - int32_t(o.x);
  // A player 64 or more away on either side sets work[0]; equal x counts as the left side and
  // takes pattern 3.
  if (apart >= 64 || apart <= -64) o.work[0] = 1;
  Pattern(o, p.x > o.x ? 2 : 3);
}

void Wave269(SequoiaObject& o) {
  if (Nearer(o).y >= 160) {
    o.work[2] = 1;
    // Routine 271 counts this down: 10 gives nine hold steps before BySide picks a direction, 4
    // gives three.
    o.work[1] = (sequoia_flier_roll(kDelayByte, 119) & 0x80) ? 10 : 4;
    Pattern(o, 1);
  } else {
    o.work[2] = 2;
    Pattern(o, 0);
  }
}

void Wave270(SequoiaObject& o) {
  if (Nearer(o).y + 32 < o.y)
    Pattern(o, 0);
  else
    BySide(o);
}

void Chain272(SequoiaObject& o) {
  if (o.work[1] != 0 && --o.work[1] != 0) {
    // The remainder keeps the row inside the pattern table whatever work[0] holds.
    Pattern(o, o.work[0] % kSequoiaDivePatterns);
    return;
  }
  // With work[1] at 0, a later call takes the exit branch again and picks the side afresh.
  o.work[0] = 16, o.work[1] = 0;
  Start(o, Data().exits[Nearer(o).x > o.x ? 0 : 1]);
}

void Chain274(SequoiaObject& o, uint8_t nonzero) {
  constexpr uint8_t kDelays[4] = {6, 10, 14, 18};
  // A zero work[0] becomes 4; any other value becomes the caller's 5 or 6. The delay goes into
  // work[1], the field Chain272 counts down.
  o.work[0] = o.work[0] != 0 ? nonzero : 4;
  o.work[1] = kDelays[sequoia_flier_roll(kDelayByte, 85) & 3];
  Pattern(o, o.work[0]);
}

// ---- 276-279: the homing turners and the sweeper -----------------------------------------------

void Homing(SequoiaObject& o, int32_t which) {
  // Tested before the countdown, so the shot comes once a cycle. With a reload of 4 in work[2],
  // the plane turns, fires two steps later and turns again two steps after that.
  if (which == 1 && o.work[1] == 3) Fire(o, Aim(o));
  if (o.work[1] != 0) --o.work[1];
  // A zero reload leaves the counter at 0, so the plane turns on each step.
  if (o.work[1] == 0) {
    o.work[1] = o.work[2];
    sequoia_flier_homing_turn(o);
  }
  Start(o, Data().homing[which][o.work[0] & 31]);
}

void Sweeper(SequoiaObject& o) {
  if (o.work[2] != 0) {
    // Only even counts turn the heading, so a full circle of 32 directions takes 64 steps.
    if ((++o.work[4] & 1) == 0) o.work[0] = uint8_t((o.work[0] + (o.work[1] == 0 ? 1 : -1)) & 31);
    Start(o, Data().sweep[o.work[0] & 31]);
    return;
  }
  const SequoiaPlayer& p = Nearer(o);
  // work[1] gives the side it sweeps toward. Reaching the player's x or the fixed bound, 96 or
  // 144, ends the straight run, whichever comes first.
  const bool passed = o.work[1] != 0 ? (o.x <= 96 || o.x <= p.x) : (o.x >= 144 || o.x >= p.x);
  if (passed) {
    if (sequoia_flier_roll(kSweepByte, 119) & 1) Fire(o, Aim(o));
    // Set whether or not the roll fired, so the chance of a shot comes once and the curl starts on
    // the next step.
    o.work[2] = 1;
  }
  Start(o, Data().sweep[o.work[0] & 31]);
}

void Chaser(SequoiaObject& o) {
  // Homes for 64 steps at most, then keeps its last heading.
  if (o.work[1] < 64) {
    ++o.work[1];
    sequoia_flier_homing_turn(o);
  }
  Start(o, Data().chaser[o.work[0] & 31]);
}

// Gives each id a function without arguments, as the routine table needs; entry k of kSteps must
// be id 256 + k.
template <int32_t Id>
void Step() {
  sequoia_small_plane_step(Id);
}
constexpr SequoiaRoutine kSteps[24] = {
    Step<256>, Step<257>, Step<258>, Step<259>, Step<260>, Step<261>, Step<262>, Step<263>,
    Step<264>, Step<265>, Step<266>, Step<267>, Step<268>, Step<269>, Step<270>, Step<271>,
    Step<272>, Step<273>, Step<274>, Step<275>, Step<276>, Step<277>, Step<278>, Step<279>};

}  // namespace

SequoiaRoutine sequoia_small_plane_routine(int32_t id) { return id >= 256 && id <= 279 ? kSteps[id - 256] : nullptr; }
SequoiaRoutine sequoia_small_plane_event(int32_t id) { return IsSpawn(id) ? sequoia_small_plane_spawn : nullptr; }

const uint8_t* sequoia_diver_script(int32_t index) {
  return index >= 0 && index < kSideEntries ? g_diver[index] : nullptr;
}

void sequoia_trio_spawn(int32_t cls, int32_t offset) {
  const bool pending = sequoia_formation_drop != 0;
  // Restarted so that the count covers this trio's carriers only.
  if (pending) sequoia_class_counts[cls] = 0;
  const SequoiaSmallPlaneData& d = Data();
  for (int32_t k = 0; k < 3; ++k) {
    // A member without a record ends the trio; the drop stays pending.
    if (!Spawn(*d.trio, false)) return;
    SequoiaObject& o = Cur();
    // Offsets count bytes and a pair is two, so offset 24 takes pairs 12 to 14; the remainder
    // wraps larger ones to the start.
    const uint8_t* pair = d.trio_pairs[(offset / 2 + k) % 15];
    o.x = pair[0], o.timer = pair[1], o.class_index = uint8_t(cls);
    if (pending) {
      // A nonzero drop also makes Set return 1, which switches the trio routines to their second
      // set of scripts.
      o.drop = sequoia_formation_drop;
      sequoia_obj_cur_script[sequoia_obj_index(&o)] = sequoia_script_ref(d.trio_carrier);
      ++sequoia_class_counts[cls];
    }
  }
  sequoia_formation_drop = 0;
}

void sequoia_chain_spawn(int32_t side) {
  const SequoiaSmallPlaneData& d = Data();
  for (int32_t k = 6; k >= 0; --k) {
    // Only the first plane, k 6, is allocated as counted. A failed allocation ends the chain with
    // the planes already placed.
    if (!Spawn(*d.chain, k == 6)) return;
    SequoiaObject& o = Cur();
    // The timer comes first here, whereas trio_pairs holds x first.
    o.timer = d.chain_pairs[side][k][0], o.x = d.chain_pairs[side][k][1], o.work[1] = uint8_t(side);
    if (side == 0) {
      sequoia_obj_cur_script[sequoia_obj_index(&o)] = sequoia_script_ref(d.chain_side0);
      o.work[0] = 2;
    }
  }
}

void sequoia_small_plane_spawn() {
  const int32_t id = sequoia_event_id;
  const SequoiaSmallPlaneData& d = Data();
  constexpr uint8_t kColumnX[7] = {24, 56, 88, 120, 152, 184, 216};
  if (int32_t k = IndexOf(kColumnEvents, id); k >= 0) {
    if (Spawn(*d.column)) Cur().x = kColumnX[k];
  } else if (int32_t r = IndexOf(kPlacedEvents, id); r >= 0) {
    if (Spawn(*d.placed)) {
      SequoiaObject& o = Cur();
      o.work[3] = d.placed_rows[r][0], o.x = d.placed_rows[r][1], o.y = d.placed_rows[r][2];
      sequoia_obj_cur_script[sequoia_obj_index(&o)] = sequoia_script_ref(d.placed_starts[kPlacedScripts[r]]);
    }
  } else if (int32_t t = IndexOf(kTrioEvents, id); t >= 0) {
    sequoia_trio_spawn(t + 1, 6 * t);
  } else if (id == 27 || id == 99) {
    // These two trios need both players and share class and pairs with events 16 and 10. Otherwise
    // the pending drop is cleared, so it does not pass to a later trio.
    if (sequoia_player(0).state != kPlayerAbsent && sequoia_player(1).state != kPlayerAbsent)
      sequoia_trio_spawn(id == 27 ? 4 : 5, id == 27 ? 18 : 24);
    else
      sequoia_formation_drop = 0;
  } else if (id == 122) {
    // The second plane is tried only when the first got a record.
    if (Spawn(*d.pair[0])) Spawn(*d.pair[1]);
  } else if (id == 125) {
    for (int32_t i = 0; i < 5; ++i) {
      if (!Spawn(*d.wing)) break;
      Cur().x = d.wing_pairs[i][0], Cur().work[1] = d.wing_pairs[i][1];
    }
  } else if (id == 94 || id == 95) {
    sequoia_chain_spawn(id - 94);
  } else if (int32_t w = IndexOf(kWaveEvents, id); w >= 0) {
    if (Spawn(*d.wave)) Cur().x = kWaveX[w];
  }
}

void sequoia_small_plane_step(int32_t id) {
  SequoiaObject& o = Cur();
  const SequoiaSmallPlaneData& d = Data();
  switch (id) {
    case 256:
      Diver(o);
      return;
    case 257: {
      const int32_t a = Aim(o);
      // Limits the shot to directions 8 to 24: an aim of 3 fires at 8, one of 30 at 24.
      Fire(o, a < 8 ? 8 : a > 24 ? 24 : a);
      Continue(o);
      return;
    }
    case 258:
    case 259:
      Fire(o, Aim(o));
      Start(o, d.fixed[id - 258]);
      return;
    case 260:
      Border(o);
      return;
    case 261:
      Trio261(o);
      return;
    case 262:
      Trio262(o);
      return;
    case 263:
      Trio263(o);
      return;
    case 264:
      if (sequoia_flier_roll(kFireByte, 85) & 1) Fire(o, Aim(o));
      Continue(o);
      return;
    case 265:
    case 267:
      Loop(o, (id - 265) / 2, false);
      return;
    case 266:
    case 268:
      Loop(o, (id - 266) / 2, true);
      return;
    case 269:
      Wave269(o);
      return;
    case 270:
      Wave270(o);
      return;
    case 271:
      if (o.work[1] != 0 && --o.work[1] != 0)
        Start(o, d.hold);
      else
        BySide(o);
      return;
    case 272:
      Chain272(o);
      return;
    case 273:
      if ((sequoia_flier_roll(kFireByte, 85) & 0x80) == 0) Fire(o, Aim(o));
      Continue(o);
      return;
    case 274:
    case 275:
      Chain274(o, id == 274 ? 5 : 6);
      return;
    case 276:
    case 277:
      Homing(o, id - 276);
      return;
    case 278:
      Sweeper(o);
      return;
    case 279:
      Chaser(o);
      return;
    default:
      return;
  }
}
