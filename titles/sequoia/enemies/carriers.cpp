// The carriers' spawns and step, the launches and the craft routines.
#include "titles/sequoia/enemies/carriers.h"

#include "titles/sequoia/data/program_data.h"

#include "titles/sequoia/data/carrier_data.h"
#include "titles/sequoia/enemies/fliers.h"
#include "titles/sequoia/enemies/large_ships.h"
#include "titles/sequoia/objects/items.h"
#include "titles/sequoia/objects/routines.h"
#include "titles/sequoia/play/stage_events.h"
#include "titles/sequoia/players/player_phase.h"
#include "titles/sequoia/system/game_work.h"
#include "titles/sequoia/text/game_helpers.h"

namespace {

// Spawns carriers, deck rows and top fliers from stage events, and steps the carriers and four
// types of craft. A carrier counts its steps and calls sequoia_launch with the type kept in its
// work[2]. The craft routines work on sequoia_cur_obj and finish by starting a script or letting
// the current one go on. The work bytes carry counts from one routine to the next, and work[0] is
// a walk entry in some and a direction of 32 in others, so a change in one routine can upset
// another.
const SequoiaCarrierData& Data() { return sequoia_carrier_data_of_program; }

constexpr uint8_t kOffField = 0x10;  // attr bit 4: bit 8 of y, above the field

// The carrier events and their {spawn x, launch type}.
constexpr uint16_t kCarrierEvents[] = {285, 174, 108, 211, 111, 235};
// Rows go by position with kCarrierEvents: event 174 is entry 1, so x 80 and launches of type 1.
constexpr uint8_t kCarriers[][2] = {{73, 3}, {80, 1}, {112, 0}, {112, 2}, {121, 0}, {169, 3}};
// The deck rows: {event, first column's x, second's}; the pairs' y (ours),
// start delays and take-off orders.
constexpr uint16_t kDeckEvents[][3] = {{207, 176, 192}, {268, 80, 96}};
constexpr uint8_t kDeckY[3] = {200, 184, 168};
constexpr uint8_t kDeckDelays[3] = {65, 33, 1};
// The top fliers: {delay, x, first turn delay, turn interval} by event.
constexpr uint16_t kTopEvents[] = {252, 251, 253};
constexpr uint8_t kTopFliers[3][3][4] = {
    {{0, 80, 10, 1}, {6, 56, 10, 1}, {12, 32, 10, 1}},
    {{0, 144, 14, 1}, {0, 120, 14, 1}, {0, 96, 14, 1}},
    {{0, 160, 10, 1}, {6, 184, 10, 1}, {12, 208, 10, 1}},
};

template <size_t N>
int32_t IndexOf(const uint16_t (&ids)[N], int32_t id) {
  return sequoia_index_of(ids, id);
}
int32_t DeckOf(int32_t id) {
  for (int32_t k = 0; k < 2; ++k)
    if (kDeckEvents[k][0] == id) return k;
  return -1;
}

void Play(SequoiaObject& o, const uint8_t* s) { sequoia_obj_start_script(&o, s); }
void PlayGroup(SequoiaObject& o, const uint8_t* s) { sequoia_obj_start_group_script(&o, s); }
uint8_t Roll(int32_t r, int32_t s) { return sequoia_flier_roll(r, s); }
// The return tables' entry: the low nibble of rotating byte 2, stepped.
int32_t ReturnEntry() { return Roll(2, -103) & 15; }

// One step toward the nearer player; true when it turned.
bool Turn(SequoiaObject& o) { return sequoia_flier_homing_turn(o) != 0; }

// One step of a walk of n entries: work[0] its entry, work[1] the steps
// left in it; the entries past the last hold the last. The script to play.
const uint8_t* Walk(SequoiaObject& o, const SequoiaCraftWalk* w, int32_t n) {
  int32_t k = o.work[0] < n ? o.work[0] : n - 1;
  // When the last step of entry 2 runs out, entry 3's count is loaded and its script is returned
  // in the same call. In the last entry nothing is reloaded, and work[1] just counts on and wraps.
  if (--o.work[1] == 0 && k + 1 < n) {
    o.work[0] = uint8_t(++k);
    o.work[1] = w[k].steps;
  }
  return w[k].script;
}

// ---- Type 0 --------------------------------------------------------------------------------

void Fire0(SequoiaObject& o) {
  o.work[2] = 30;
  sequoia_flier_aimed_shot(o, 0, 0);
  Play(o, Data().dirs0[o.work[0] & 31]);
}

void Climb558(SequoiaObject& o) {
  if (o.y >= 250) {
    // Over the top: back in at a table position, hovering, then a dive.
    const uint8_t* e = Data().returns0[ReturnEntry()];
    // work[0] stops being the walk's entry here and becomes a direction, and work[1] becomes the
    // passes that routine 560 counts before its shot.
    o.work[0] = 16, o.y = 255;
    o.x = e[0], o.work[1] = e[1];
    Play(o, Data().hover);
    return;
  }
  Play(o, Walk(o, Data().climb, kCraftPhases));
}

void Turn561(SequoiaObject& o) {
  if (--o.work[1] == 0) {
    o.work[1] = 1;
    bool turned = false;
    if (o.work[2] < 32) {
      ++o.work[3];
      turned = Turn(o);
    }
    // A pass that turned costs nothing. After a shot, a craft that stays on course lowers work[2]
    // from 30 to 0 in 30 passes and shoots again on the 31st.
    if (!turned) {
      if (o.work[2] == 0) {
        Fire0(o);
        return;
      }
      --o.work[2];
    }
  }
  Play(o, Data().dirs0[o.work[0] & 31]);
}

// ---- Type 1 --------------------------------------------------------------------------------

// The 9-bit y of a group's top row.
int32_t Y9(const SequoiaObject& o) { return ((o.attr & kOffField) ? 256 : 0) + o.y; }

void Path589(SequoiaObject& o) {
  SequoiaObject* g = &o;
  if (o.attr & kOffField) {
    o.attr = uint8_t(o.attr & ~kOffField);
    o.y = 16, o.timer = 0, o.work[0] = 16;
    const int32_t e = ReturnEntry();
    o.x = Data().returns1_x[e], o.work[1] = 8;
    sequoia_group_rows(g);
    // Written after sequoia_group_rows so that these values stand: the lower pair begins off the
    // field at y 0 while the first row starts at 16.
    g[2].attr |= kOffField, g[3].attr |= kOffField;
    g[2].y = g[3].y = 0;
    PlayGroup(o, Data().return1);
    return;
  }
  PlayGroup(o, Walk(o, Data().path1, kCraftPaths));
}

// The aim of 591 and 592: a pass-by when less than 50 above the nearer
// player or below him, else the direction's script.
void Aim1(SequoiaObject& o) {
  SequoiaPlayer* p = nullptr;
  sequoia_dir_to_player(&o, &p);
  // Nine bits are needed: a top row at 260 has 4 in y and would pass for one below the player.
  if (Y9(o) - p->y < 50) {
    PlayGroup(o, Data().pass_by1[(o.work[0] & 31) < 16 ? 0 : 1]);
    return;
  }
  PlayGroup(o, Data().dirs1[o.work[0] & 31]);
}

void Attack591(SequoiaObject& o) {
  if (o.work[1] != 0) {
    --o.work[1];
    PlayGroup(o, Data().attack1);
    return;
  }
  if ((Roll(5, -120) & 1) == 0) sequoia_flier_aimed_shot(o, 8, -8);
  Aim1(o);
}

void Steer592(SequoiaObject& o) {
  const int32_t t = sequoia_dir_to_player(&o, nullptr) & 31, d = o.work[0] & 31;
  // Plain numbers, so a group flying in 8..23 never turns upward.
  if (t < d && ((d - 1) & 31) > 7) o.work[0] = uint8_t((d - 1) & 31);
  if (t > d && d + 1 < 24) o.work[0] = uint8_t(d + 1);
  Aim1(o);
}

// ---- Type 2 --------------------------------------------------------------------------------

void Turn2(SequoiaObject& o) {
  Turn(o);
  Play(o, Data().dirs2[o.work[0] & 31]);
}

// Turns for work[1] passes, then flies straight on if work[2] is set; otherwise it starts the loop
// for the side it is heading to and leaves 10 in work[1], a count Hold572 can run down.
void Step574(SequoiaObject& o) {
  if (o.work[1] != 0) {
    --o.work[1];
    Turn2(o);
  } else if (o.work[2] != 0) {
    Play(o, Data().dirs2[o.work[0] & 31]);
  } else {
    o.work[1] = 10;
    Play(o, Data().loop2[(o.work[0] & 31) < 16 ? 0 : 1]);
  }
}

void Hold572(SequoiaObject& o) {
  if (o.work[1] != 0) {
    --o.work[1];
    Play(o, Data().hold2);
    return;
  }
  // The nonzero work[2] makes Step574 fly straight on after six turning passes, instead of looping
  // again.
  o.work[0] = 16, o.work[1] = 6, o.work[2] = 255;
  Play(o, Data().exit2);
}

// A chance shot of 569, 571 and 573 from the craft: ((old + 3) mod 16)
// below `below`.
void Chance2(SequoiaObject& o, int32_t below) {
  // With a limit of 2, the low nibbles 13 and 14 fire, as they become 0 and 1; in the same way
  // limits of 4 and 8 let 4 and 8 values in 16 fire.
  if (((Roll(0, 19) + 3) & 15) < below) sequoia_flier_aimed_shot(o, 0, 0);
  Play(o, sequoia_script_next);
}

// ---- Type 3 --------------------------------------------------------------------------------

void Fly576(SequoiaObject& o) {
  // The test keeps a count of 0 from wrapping to 255. An interval of 0 or 1 in work[2] therefore
  // acts on every pass, and 2 on every second.
  if (o.work[1] != 0) --o.work[1];
  if (o.work[1] == 0) {
    o.work[1] = o.work[2];
    // After 32 such steps the craft keeps its direction and fires no more from here.
    if (o.work[3] < 32) {
      ++o.work[3];
      if ((Roll(0, 119) & 15) == 0) sequoia_flier_aimed_shot(o, 0, 0);
      Turn(o);
    }
  }
  Play(o, Data().dirs3[o.work[0] & 31]);
}

template <int32_t Id>
void Step() {
  sequoia_craft_step(Id);
}
// The routines take no arguments, so each id gets its own instance of Step. The two lists pair by
// position, and the assertion checks only their lengths, not their order.
constexpr int32_t kIds[] = {557, 558, 559, 560, 561, 565, 566, 567, 568, 569, 570, 571,
                            572, 573, 574, 575, 576, 588, 589, 590, 591, 592, 593};
constexpr SequoiaRoutine kById[] = {Step<557>, Step<558>, Step<559>, Step<560>, Step<561>, Step<565>,
                                    Step<566>, Step<567>, Step<568>, Step<569>, Step<570>, Step<571>,
                                    Step<572>, Step<573>, Step<574>, Step<575>, Step<576>, Step<588>,
                                    Step<589>, Step<590>, Step<591>, Step<592>, Step<593>};
static_assert(sizeof kIds / sizeof kIds[0] == sizeof kById / sizeof kById[0]);

}  // namespace

SequoiaRoutine sequoia_carrier_routine(int32_t id) {
  if (id == 512) return sequoia_carrier_step;
  for (size_t k = 0; k < sizeof kIds / sizeof kIds[0]; ++k)
    if (kIds[k] == id) return kById[k];
  return nullptr;
}

SequoiaRoutine sequoia_carrier_event(int32_t id) {
  if (IndexOf(kCarrierEvents, id) >= 0) return sequoia_carrier_spawn;
  if (DeckOf(id) >= 0 || IndexOf(kTopEvents, id) >= 0) return sequoia_carrier_event_spawn;
  return nullptr;
}

void sequoia_carrier_spawn() {
  const int32_t k = IndexOf(kCarrierEvents, sequoia_event_id);
  if (k < 0 || !sequoia_obj_alloc_group2()) return;
  SequoiaObject* g = sequoia_cur_obj;
  sequoia_obj_from_template(g, *Data().carrier);
  sequoia_group_rows(g);
  g->work[2] = kCarriers[k][1];
  g->x = uint8_t(kCarriers[k][0] - sequoia_side_x);
}

void sequoia_carrier_event_spawn() {
  if (const int32_t d = DeckOf(sequoia_event_id); d >= 0) {
    for (int32_t n = 0; n < 6; ++n) {
      if (!sequoia_obj_alloc(true)) return;
      SequoiaObject& o = *sequoia_cur_obj;
      sequoia_obj_from_template(&o, *Data().deck);
      // n & 1 picks the column and n >> 1 the pair: n = 3 is the second column at y 184, with
      // delay 33 and order 2.
      o.x = uint8_t(kDeckEvents[d][1 + (n & 1)]);
      o.y = kDeckY[n >> 1];
      o.timer = kDeckDelays[n >> 1];
      o.work[1] = uint8_t(5 - n);
    }
    return;
  }
  const int32_t e = IndexOf(kTopEvents, sequoia_event_id);
  if (e < 0) return;
  for (const auto& f : kTopFliers[e]) {
    if (!sequoia_obj_alloc_b()) return;
    SequoiaObject& o = *sequoia_cur_obj;
    sequoia_obj_from_template(&o, *Data().top_flier);
    o.timer = f[0], o.x = f[1], o.y = 255;
    o.work[1] = f[2];
    o.work[2] = sequoia_difficulty_level > 8 ? 0 : f[3];
  }
}

void sequoia_carrier_step() {
  SequoiaObject& o = *sequoia_cur_obj;
  if (sequoia_enemies_flee) {
    o.killer = sequoia_special_killer;
    sequoia_group_destroyed();
    return;
  }
  // Counting from 0, calls 1 to 5 play steps 1 to 5, and the sixth launches and returns to step 0.
  ++o.work[0];
  if (o.work[0] < 6) {
    PlayGroup(o, Data().carrier_steps[o.work[0]]);
    return;
  }
  if (o.work[1] == 4) {
    o.work[1] = 0;
    // work[0] stays at 6, so the next call gets past the first test again and launches at once;
    // four launches are followed by this one extra script.
    PlayGroup(o, Data().carrier_steps[6]);
    return;
  }
  // A carrier whose bottom row is still above the field counts the launch
  // it skips.
  if (((&o)[2].attr & kOffField) == 0) sequoia_launch(o.work[2], o.x + 8, o.y - 8);
  // Counted even if sequoia_launch found no free record.
  ++o.work[1];
  o.work[0] = 0;
  PlayGroup(o, Data().carrier_steps[0]);
}

bool sequoia_launch(int32_t type, int32_t x, int32_t y) {
  SequoiaObject* const carrier = sequoia_cur_obj;
  type &= 3;
  const bool group = type == 1;
  const bool got = group ? sequoia_obj_alloc_group4() : sequoia_obj_alloc(true);
  if (got) {
    SequoiaObject& o = *sequoia_cur_obj;
    sequoia_obj_from_template(&o, *Data().launch[type]);
    // For a group, x - 8 and y + 8 undo the offsets sequoia_carrier_step adds, so it starts at the
    // carrier's own x and y.
    o.x = uint8_t(group ? x - 8 : x);
    o.y = uint8_t(group ? y + 8 : y);
    if (group) sequoia_group_rows(&o);
  }
  sequoia_cur_obj = carrier;
  return got;
}

void sequoia_craft_step(int32_t id) {
  SequoiaObject& o = *sequoia_cur_obj;
  switch (id) {
    case 557:
      // The flags stay 0 through the climb until routine 559 sets them to 3 for the dive.
      o.hit_flags = 0;
      Play(o, Data().climb[0].script);
      return;
    case 558:
      Climb558(o);
      return;
    case 559:
      o.hit_flags = 3;
      Play(o, Data().dive);
      return;
    case 560:
      if (--o.work[1] == 0) {
        Fire0(o);
        return;
      }
      Play(o, Data().dive);
      return;
    case 561:
      Turn561(o);
      return;
    case 565:
      // Six is the number of passes for which routine 568 repeats the take-off script before level
      // flight.
      o.hit_flags = 3, o.work[1] = 6;
      Play(o, Data().takeoff2);
      return;
    case 566:
      o.hit_flags = 4;
      Play(o, Data().wait_first);
      return;
    case 567:
      if (o.work[1] == 0) {
        // Called directly, so take-off begins on this pass rather than the next.
        sequoia_craft_step(565);
        return;
      }
      --o.work[1];
      Play(o, Data().wait);
      return;
    case 568:
      if (o.work[1] != 0) {
        --o.work[1];
        Play(o, Data().takeoff2);
        return;
      }
      Play(o, Data().level2);
      return;
    case 569:
    case 571:
    case 573:
      Chance2(o, id == 569 ? 8 : id == 571 ? 2 : 4);
      return;
    case 570:
      // Leaves five more turning passes for Step574, besides the turn made here.
      o.work[1] = 5;
      Turn2(o);
      return;
    case 572:
      Hold572(o);
      return;
    case 574:
      Step574(o);
      return;
    case 575:
      o.hit_flags = 3;
      Play(o, Data().dirs3[o.work[0] & 31]);
      return;
    case 576:
      Fly576(o);
      return;
    case 588:
      o.hit_flags = 0;
      PlayGroup(o, Data().entry1);
      return;
    case 589:
      Path589(o);
      return;
    case 590:
      o.hit_flags = 3;
      PlayGroup(o, Data().attack1);
      return;
    case 591:
      Attack591(o);
      return;
    case 592:
      Steer592(o);
      return;
    case 593:
      if ((Roll(5, -103) & 3) == 0) sequoia_flier_aimed_shot(o, 8, -8);
      PlayGroup(o, sequoia_script_next);
      return;
    default:
      return;
  }
}
