// The swooping fliers' spawns and routines.
#include "titles/sequoia/enemies/fliers.h"

#include "titles/sequoia/data/flier_data.h"
#include "titles/sequoia/objects/items.h"
#include "titles/sequoia/objects/routines.h"
#include "titles/sequoia/play/stage_events.h"
#include "titles/sequoia/system/game_work.h"
#include "titles/sequoia/text/game_helpers.h"

namespace {

// Turns a stage event into one flier, a 2 x 2 plane or a row of seven divers, then steers each by
// routine id. The spawn takes a record, copies a template, fills the work bytes and sets the first
// script; a step then works on sequoia_cur_obj, counts in those bytes, may turn and may fire, and
// starts the next script. work[0] is the direction, 0 to 31, while work[1] to work[4] mean
// something different in each routine, so the spawn's values must match the routine they lead to.
// Chances come from the shared bytes sequoia_rand_bytes.
const SequoiaFlierData& Data() { return sequoia_flier_data_of_program; }

// The kinds of spawn, by the routine that steers them.
enum Kind : uint8_t { k562, k563, k564, k776, k777, k788, k789 };

// An event's flier: its kind, x, y, direction and one work byte (the curve
// sense of 562, 563 and 788, the side of 777).
struct Spawn {
  uint16_t event;
  Kind kind;
  uint8_t x, y, dir, extra;
};
// Searched by event number, so the order is free. Events 231 and 232 are not here, as they go
// through kDivers.
constexpr Spawn kSpawns[] = {
    {72, k562, 240, 144, 16, 0},  {71, k562, 0, 144, 16, 1},    {76, k563, 240, 128, 0, 1},
    {75, k563, 0, 128, 0, 0},     {227, k564, 240, 240, 16, 0}, {226, k564, 16, 240, 16, 0},
    {192, k776, 168, 255, 16, 0}, {190, k776, 240, 176, 20, 0}, {199, k776, 240, 120, 22, 0},
    {188, k776, 240, 72, 24, 0},  {162, k776, 176, 0, 0, 0},    {163, k776, 120, 0, 0, 0},
    {164, k776, 64, 0, 0, 0},     {187, k776, 0, 72, 8, 0},     {198, k776, 0, 120, 10, 0},
    {189, k776, 0, 176, 12, 0},   {191, k776, 72, 255, 16, 0},  {228, k777, 16, 255, 16, 1},
    {229, k777, 224, 255, 16, 0}, {246, k788, 232, 96, 24, 0},  {245, k788, 240, 96, 8, 1},
};
// Events 231 and 232: seven divers each, {delay, x}, in spawn order.
constexpr uint8_t kDivers[2][7][2] = {
    {{21, 62}, {18, 83}, {15, 102}, {12, 50}, {9, 69}, {6, 88}, {0, 56}},
    {{21, 178}, {18, 158}, {15, 139}, {12, 191}, {9, 171}, {6, 151}, {0, 184}},
};
// How long a diver dives before it pulls out, at the latest (ours).
constexpr uint8_t kDiveTicks = 60;
// The top of the byte range: a larger y is higher up, as a group's bottom row lies at y - 16.
constexpr uint8_t kDiverY = 255;

const Spawn* SpawnOf(int32_t event) {
  for (const Spawn& s : kSpawns)
    if (s.event == event) return &s;
  return nullptr;
}

uint8_t Roll(int32_t r, int32_t s) { return sequoia_flier_roll(r, s); }
// One aimed shot from the flier (a 2 x 2 plane's from its middle).
void Shoot(SequoiaObject& o, bool plane) { sequoia_flier_aimed_shot(o, plane ? 8 : 0, plane ? -8 : 0); }
// The roll sits in the caller's argument, so the byte is stepped whether or not a shot follows.
void Chance(SequoiaObject& o, bool fire, bool plane = false) {
  if (fire) Shoot(o, plane);
}
// True for `below` of the 16 values of the low four bits: below 4 is a chance of 4 in 16. A step
// of 85 moves those bits by 5, so 0 is followed by 5, 10, 15 and 4.
bool Nibble(uint8_t old, int32_t below) { return (old & 15) < below; }

// The mask closes the circle both ways: 31 + 1 gives 0 and 0 - 1 gives 31.
void Turn(SequoiaObject& o, int32_t by) { o.work[0] = uint8_t((o.work[0] + by) & 31); }
// The curve sense of 562, 563 and 788: 0 turns +1, 1 turns -1, 2 keeps.
int32_t BySense(uint8_t sense) { return sense == 0 ? 1 : sense == 1 ? -1 : 0; }

void Play(SequoiaObject& o, int32_t set) { sequoia_obj_start_script(&o, Data().directions[set][o.work[0] & 31]); }

// 562 and 563: a wait, a curve by the sense with chances at named
// directions, then homing turns, then a long straight flight.
void Curver(bool second) {
  // work[1] is the phase: 2 straight, 1 curve, 0 homing. The spawn starts it at 2 with work[2] at
  // 4, so the curve phase is set on the fourth call.
  SequoiaObject& o = *sequoia_cur_obj;
  const int32_t set = second ? kFlier563 : kFlier562;
  switch (o.work[1]) {
    case 2:
      if (--o.work[2] == 0) o.work[2] = 1, o.work[3] = second ? 26 : 18, o.work[1] = 1;
      break;
    case 1:
      // One turn every third call. work[3] at 18 gives 17 turns and at 26 gives 25, as the call
      // that brings it to 0 changes phase instead of turning.
      if (--o.work[2] != 0) break;
      if (--o.work[3] == 0) {
        o.work[3] = 1, o.work[2] = 17, o.work[1] = 0;
        break;
      }
      o.work[2] = 3;
      Turn(o, BySense(o.work[4]));
      if (!second) {
        // From direction 16 the first curve meets 20 on its fourth turn with sense 0, or 12 with
        // sense 1, so either side gets one chance.
        if (o.work[0] == 12 || o.work[0] == 20) Chance(o, Nibble(Roll(2, 85), 4));
      } else if (o.work[0] == 0) {
        Chance(o, (Roll(2, 85) & 1) == 0);
      } else if (o.work[0] == 4 || o.work[0] == 8 || o.work[0] == 12) {
        Chance(o, Nibble(Roll(2, 85), 2));
      } else if (o.work[0] == 28) {
        Chance(o, Nibble(Roll(2, 85), 4));
      }
      break;
    default:
      if (--o.work[3] != 0) break;
      // Homing also goes in threes. work[2] at 17 gives 16 turns, and the even counts 16, 14 and
      // so on to 2 give eight chances to fire.
      o.work[3] = 3;
      if (--o.work[2] == 0) {
        // The count-down wraps: a long straight flight.
        o.work[1] = 2;
        break;
      }
      if ((o.work[2] & 1) == 0) Chance(o, Nibble(Roll(2, 85), 2));
      {
        const int32_t t = sequoia_flier_homing_turn(o);
        // Kept for the next curve, which goes on in the sense of the last homing turn, or turns by
        // 0 if there was none.
        o.work[4] = t < 0 ? 1 : t > 0 ? 0 : 2;
      }
      // The call step stays current and runs again next frame.
      return;
  }
  Play(o, set);
}

// work[1] is 0 in straight flight and 1 while homing. The tests read the old value before the
// decrement, so a count of 12 ends on the twelfth call and work[3] at 49 gives 48 turns.
void Homer564() {
  SequoiaObject& o = *sequoia_cur_obj;
  if (o.work[1] == 0) {
    if (o.work[2]-- == 1) o.work[1] = 1, o.work[2] = 1;
  } else if (o.work[2]-- == 1) {
    if (o.work[3]-- != 1) {
      // A turn every third call from difficulty level 10 on, every fourth below it.
      o.work[2] = sequoia_difficulty_level >= 10 ? 3 : 4;
      sequoia_flier_homing_turn(o);
      return;
    }
    // After the last turn, 255 calls of straight flight.
    o.work[2] = 255, o.work[1] = 0;
  }
  Play(o, kFlier564);
}

void Homer776() {
  SequoiaObject& o = *sequoia_cur_obj;
  // Twelve homing turns in all, counted in work[3]; after them the direction stays and only the
  // script is played.
  if (o.work[3] < 12) {
    // The start wait in work[1] runs out first, then the gap in work[2]. Reloaded with 4, the gap
    // gives a turn every fourth call.
    if (o.work[1] != 0) --o.work[1];
    if (o.work[1] == 0 && o.work[2] != 0) --o.work[2];
    if (o.work[1] == 0 && o.work[2] == 0) {
      o.work[2] = 4;
      ++o.work[3];
      // work[4] marks the first chance as taken: that one passes for 7 of 16 values, the later
      // ones for 1 of 16.
      if (o.work[4] == 0) {
        o.work[4] = 1;
        Chance(o, ((Roll(0, 19) + 3) & 15) <= 6);
      } else {
        Chance(o, ((Roll(1, 66) + 2) & 15) == 0);
      }
      sequoia_flier_homing_turn(o);
    }
  }
  Play(o, kFlier776);
}

void Plane788() {
  SequoiaObject& o = *sequoia_cur_obj;
  // Counted down ahead of the phases, so each phase sees 0 on the call its wait ends and has to
  // load a new wait there.
  --o.work[1];
  auto straight_chance = [&] { Chance(o, (Roll(2, 85) & 15) == 0, true); };
  switch (o.work[2]) {
    case 0:
      if (o.work[1] != 0) break;
      // Any count but 1 becomes 1 here, with one chance and a wait of 5; the next time it reaches
      // 0 and the circle begins.
      if (--o.work[4] != 0) {
        o.work[4] = 1;
        straight_chance();
        o.work[1] = 5;
      } else {
        o.work[2] = 1, o.work[1] = 32, o.work[4] = 0;
      }
      break;
    case 1: {
      const int32_t by = o.work[3] == 1 ? -1 : 1;
      // 32 calls with one turn each make a full circle, ending at the direction it began with.
      Turn(o, by);
      if (o.work[1] == 0) {
        o.work[1] = 6, o.work[2] = 2;
        break;
      }
      // Met in the directions 4, 12, 20 and 28, four times a circle.
      if ((o.work[0] & 7) == 4) Chance(o, Nibble(Roll(2, 85), o.work[4] == 0 || o.work[4] == 3 ? 3 : 4), true);
      break;
    }
    default:
      if (o.work[1] == 0) {
        straight_chance();
        o.work[1] = 255;
      }
      break;
  }
  sequoia_obj_start_group_script(&o, Data().directions[kFlier788][o.work[0] & 31]);
}

void Diver789() {
  SequoiaObject& o = *sequoia_cur_obj;
  const int32_t side = o.work[2] & 1;
  if (o.work[1] != 0) {
    --o.work[1];
    // Taken on the first call of the dive only; the 255 blocks it afterwards.
    if (o.work[3] == 0) {
      o.work[3] = 255;
      Chance(o, ((Roll(1, 19) + 3) & 15) < 8);
    }
    SequoiaPlayer* p = nullptr;
    // Called for the player it picks, whose height ends the dive; the direction it returns is not
    // used.
    sequoia_dir_to_player(&o, &p);
    // Above the player the dive script starts again. At the player's height or lower, or once
    // work[1] has run out, control falls through to the pull-out.
    if (o.y > p->y) {
      sequoia_obj_start_script(&o, Data().dive[side]);
      return;
    }
  }
  Chance(o, ((Roll(1, 19) + 3) & 15) < 4);
  sequoia_obj_start_script(&o, Data().pull_out[side]);
}

void Climb790() {
  SequoiaObject& o = *sequoia_cur_obj;
  Chance(o, ((Roll(1, 19) + 3) & 15) < 2);
  sequoia_obj_start_script(&o, Data().climb[o.work[2] & 1]);
}

// Makes a routine without arguments for each id, as the lookup hands out plain functions.
template <int32_t Id>
void Step() {
  sequoia_flier_step(Id);
}
// Paired by index with kById: a new id needs its entry at the same place in both.
constexpr int32_t kIds[] = {562, 563, 564, 776, 777, 778, 779, 788, 789, 790};
constexpr SequoiaRoutine kById[] = {Step<562>, Step<563>, Step<564>, Step<776>, Step<777>,
                                    Step<778>, Step<779>, Step<788>, Step<789>, Step<790>};

void Divers(int32_t side) {
  for (const auto& d : kDivers[side]) {
    // Divers placed before the records ran out stay. The delays fall along the list, so the ones
    // left out are those with the shortest.
    if (!sequoia_obj_alloc(false)) return;
    SequoiaObject& o = *sequoia_cur_obj;
    sequoia_obj_from_template(&o, *Data().single);
    o.x = d[1], o.y = kDiverY;
    o.timer = d[0];
    o.work[0] = side == 0 ? 14 : 18;
    o.work[1] = kDiveTicks;
    o.work[2] = uint8_t(side);
    sequoia_obj_cur_script[sequoia_obj_index(&o)] = sequoia_script_ref(Data().dive[side]);
  }
}

}  // namespace

// Works modulo 256: at 250 a step of 19 returns 250 and stores 13.
uint8_t sequoia_flier_roll(int32_t r, int32_t s) {
  const uint8_t old = sequoia_rand_bytes[r];
  sequoia_rand_bytes[r] = uint8_t(old + s);
  return old;
}

void sequoia_flier_shot(SequoiaObject& o, int32_t dir, int32_t dx, int32_t dy) {
  SequoiaObject* shot = sequoia_obj_spawn_shot(true, dir & 31, &o);
  shot->x = uint8_t(o.x + dx);
  shot->y = uint8_t(o.y + dy);
  // The spawn may leave another record current, and the routines go on with the flier.
  sequoia_cur_obj = &o;
}

void sequoia_flier_aimed_shot(SequoiaObject& o, int32_t dx, int32_t dy) {
  // The aim is taken from the flier's own record; dx and dy move only the place where the shot
  // starts.
  sequoia_flier_shot(o, sequoia_dir_to_player(&o, nullptr), dx, dy);
}

// Needs g[0] to be the first of four neighbouring records with attr and y already set. With y 8
// and bit 0x10 clear the row gets y 248 and the bit set; with the bit set it gets 248 and the bit
// clear.
void sequoia_group_rows(SequoiaObject* g) {
  const int32_t y9 = ((g[0].attr & 0x10) ? 256 : 0) + g[0].y - 16;
  for (int32_t k = 2; k < 4; ++k) {
    g[k].attr = uint8_t((g[0].attr & ~0x10) | ((y9 & 256) ? 0x10 : 0));
    g[k].y = uint8_t(y9);
  }
}

SequoiaRoutine sequoia_flier_routine(int32_t id) {
  for (size_t k = 0; k < sizeof kIds / sizeof kIds[0]; ++k)
    if (kIds[k] == id) return kById[k];
  return nullptr;
}

SequoiaRoutine sequoia_flier_event(int32_t id) {
  return SpawnOf(id) != nullptr || id == 231 || id == 232 ? sequoia_flier_spawn : nullptr;
}

int32_t sequoia_flier_homing_turn(SequoiaObject& o) {
  // 2: (direction - t) mod 32 has bit 4 set, a turn of +1; 1 the other way.
  const int32_t d = sequoia_turn_decision_exact(&o);
  const int32_t by = d == 0 ? 0 : d == 2 ? 1 : -1;
  Turn(o, by);
  return by;
}

void sequoia_flier_spawn() {
  if (sequoia_event_id == 231 || sequoia_event_id == 232) {
    Divers(sequoia_event_id - 231);
    return;
  }
  const Spawn* s = SpawnOf(sequoia_event_id);
  if (s == nullptr) return;
  const bool plane = s->kind == k788;
  // With no record free the event passes without a flier.
  if (!(plane ? sequoia_obj_alloc_group4() : sequoia_obj_alloc(true))) return;
  SequoiaObject& o = *sequoia_cur_obj;
  sequoia_obj_from_template(&o, plane ? *Data().plane : *Data().single);
  o.x = s->x, o.y = s->y;
  o.work[0] = s->dir;
  // Must follow the y just set, from which the bottom row is worked out.
  if (plane) sequoia_group_rows(&o);
  const uint8_t* start = nullptr;
  switch (s->kind) {
    case k562:
    case k563:
      o.work[1] = 2, o.work[2] = 4, o.work[4] = s->extra;
      start = Data().directions[s->kind == k562 ? kFlier562 : kFlier563][s->dir];
      break;
    case k564:
      // 12 ticks straight, then 48 homing turns.
      o.work[2] = 12, o.work[3] = 49;
      start = Data().directions[kFlier564][s->dir];
      break;
    case k776:
      o.work[1] = 8;
      start = Data().directions[kFlier776][s->dir];
      break;
    case k777:
      // Read again by routine 778, which picks its script by this side.
      o.work[2] = s->extra;
      start = Data().entry;
      break;
    default:
      o.work[1] = 6, o.work[3] = s->extra;
      start = Data().directions[kFlier788][s->dir];
      break;
  }
  sequoia_obj_cur_script[sequoia_obj_index(&o)] = sequoia_script_ref(start);
}

void sequoia_flier_step(int32_t id) {
  SequoiaObject& o = *sequoia_cur_obj;
  switch (id) {
    case 562:
    case 563:
      Curver(id == 563);
      return;
    case 564:
      Homer564();
      return;
    case 776:
      Homer776();
      return;
    case 777:
      Chance(o, (Roll(1, 66) & 15) == 14);
      sequoia_obj_start_script(&o, sequoia_script_next);
      return;
    case 778:
      Chance(o, ((Roll(0, 19) + 3) & 15) < 7);
      sequoia_obj_start_script(&o, Data().follow[o.work[2] & 1]);
      return;
    case 779:
      // Nine homing turns, one a call, then straight on.
      if (o.work[1] < 9) {
        ++o.work[1];
        sequoia_flier_homing_turn(o);
      }
      Play(o, kFlier779);
      return;
    case 788:
      Plane788();
      return;
    case 789:
      Diver789();
      return;
    case 790:
      Climb790();
      return;
    default:
      return;
  }
}
