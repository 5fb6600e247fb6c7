// The formation fliers' spawns and curves.
#include "titles/sequoia/enemies/formations.h"

#include <array>

#include "titles/sequoia/data/formation_data.h"
#include "titles/sequoia/module_record.h"
#include "titles/sequoia/play/stage_events.h"
#include "titles/sequoia/system/game_work.h"

namespace {

// Spawns formations of up to eight fliers from a stage event and steers each member along a curve.
// The spawn looks the event up, resets the class counter, and gives each member a start delay, a
// place and its work bytes; the step routines then derive a direction in work[0] and start that
// direction's script. The curves are tables built at compile time and read through
// sequoia_curve_delta and sequoia_curve_pair. In most routines work[1] is a table position or a
// wait, so the spawn and the step must agree on each byte.
const SequoiaFormationData& Data() { return sequoia_formation_data_of_program; }

// A run of `count` entries of `value`.
struct Run {
  int8_t value;
  uint8_t count;
};
// Entries after the last run stay 0. Runs of more than 256 entries in all would not compile, as
// the tables are constants.
template <size_t N>
constexpr std::array<int8_t, 256> Expand(const Run (&runs)[N]) {
  std::array<int8_t, 256> t{};
  size_t n = 0;
  for (const Run& r : runs)
    for (int32_t k = 0; k < r.count; ++k) t[n++] = r.value;
  return t;
}
constexpr Run kRuns780[] = {{0, 10}, {-1, 16}, {0, 1}, {3, 2},   {2, 2}, {1, 2},
                            {0, 17}, {1, 16},  {0, 5}, {-1, 16}, {0, 33}};
// The runs of 780 add up to exactly these 120 entries and have to go on doing so. Entry 35 lies in
// the 17 zeros, so 784 begins with 15 straight steps before its 16 turns of 1.
constexpr int32_t kSize780 = 120, kFrom784 = 35;
constexpr std::array<int8_t, 256> kDelta780 = Expand(kRuns780);
constexpr std::array<int8_t, 256> Delta785() {
  std::array<int8_t, 256> t{};
  // Single 1s 3 and 5 apart from entry 40 to 80, then every third entry up
  // to 101, 22 zeros, and every third from 124 to 169.
  int32_t n = 40;
  // Sets 40, 44, 50, 54, 60, 64, 70, 74 and 80. With the seven up to 101 that is 16 turns, half a
  // circle; the last loop adds the other 16.
  for (bool three = true; n <= 80; three = !three) t[size_t(n)] = 1, n += three ? 4 : 6;
  for (n = 83; n <= 101; n += 3) t[size_t(n)] = 1;
  for (n = 124; n <= 169; n += 3) t[size_t(n)] = 1;
  return t;
}
constexpr std::array<int8_t, 256> kDelta785 = Delta785();
constexpr int32_t kSize785 = 176;

// Routine 783's path of {steps, direction}: 4 for 32 steps, 5-19 one step
// each, 20 for 20 steps, then 21-31, 0 and 1 one step each; 787 mirrors it.
struct Path {
  uint8_t pairs[64][2];
  int32_t size;
};
constexpr Path MakePath(bool mirror) {
  Path p{};
  auto add = [&](int32_t steps, int32_t dir) {
    p.pairs[p.size][0] = uint8_t(steps);
    // The mask brings 32 and 33 back to 0 and 1. Mirrored, 4 becomes 28 and 20 becomes 12.
    p.pairs[p.size][1] = uint8_t((mirror ? 32 - dir : dir) & 31);
    ++p.size;
  };
  add(32, 4);
  for (int32_t d = 5; d <= 19; ++d) add(1, d);
  add(20, 20);
  for (int32_t d = 21; d <= 33; ++d) add(1, d);
  return p;
}
constexpr Path kPath783 = MakePath(false), kPath787 = MakePath(true);

// The events: {event, class, template, routine kind, two players only}.
enum Form : uint8_t { kFixed, kPairs780, kFalls, kDelays783, kPairs784, kPairs785, kDelays787 };
struct Event {
  uint16_t event;
  uint8_t tpl;
  Form form;
  bool two_players;
  uint8_t delay_step;
};
constexpr Event kEvents[kSequoiaFormationEvents] = {
    {39, 0, kFixed, false, 6},     {12, 1, kPairs780, false, 0},  {334, 2, kPairs780, true, 0},
    {143, 3, kFalls, false, 8},    {145, 4, kFalls, true, 8},     {83, 5, kDelays783, false, 8},
    {170, 6, kPairs784, false, 0}, {171, 7, kPairs784, true, 0},  {89, 8, kPairs785, false, 0},
    {13, 9, kDelays787, true, 16}, {78, 10, kDelays787, true, 8},
};
// {delay, x} by member. Even members start at 192 and odd ones at 48, and the same parity sets the
// sign of their turns, so each pair flies mirrored.
constexpr uint8_t kPairs12[8][2] = {{0, 192}, {0, 48}, {12, 192}, {12, 48}, {24, 192}, {24, 48}, {36, 192}, {36, 48}};
constexpr uint8_t kPairs170[8][2] = {{0, 240}, {0, 0}, {12, 240}, {12, 0}, {24, 240}, {24, 0}, {36, 240}, {36, 0}};
constexpr uint8_t kPairs89[8][2] = {{36, 224}, {36, 16}, {24, 224}, {24, 16}, {12, 224}, {12, 16}, {0, 224}, {0, 16}};
// Calls between two turns of routine 782, by member: the later ones turn faster.
constexpr uint8_t kTurnIntervals[8] = {3, 3, 2, 2, 1, 1, 0, 0};

const Event* EventOf(int32_t id) {
  for (const Event& e : kEvents)
    if (e.event == id) return &e;
  return nullptr;
}

void Play(SequoiaObject& o, int32_t set) { sequoia_obj_start_script(&o, Data().directions[set][o.work[0] & 31]); }

// 780, 784, 785: the next delta, added for odd members, subtracted for
// even ones.
void ByDelta(SequoiaObject& o, int32_t routine, int32_t set) {
  const int32_t d = sequoia_curve_delta(routine, o.work[1]);
  // Stops at 255 instead of wrapping, which would start the curve again; both tables end well
  // before that and hold a 0, so the flier goes straight on.
  if (o.work[1] != 255) ++o.work[1];
  // At entry 10 of 780 the delta is -1: an odd member turns by -1, an even one by +1.
  o.work[0] = uint8_t((o.work[0] + ((o.work[2] & 1) ? d : -d)) & 31);
  Play(o, set);
}

void ByPath(SequoiaObject& o, int32_t routine, int32_t set) {
  // The loading call plays the new direction too, so a pair of 1 step lasts two calls and the
  // opening 32 last 33.
  if (o.work[1] == 0) {
    sequoia_curve_pair(routine, o.work[2], &o.work[1], &o.work[0]);
    if (o.work[2] != 255) ++o.work[2];
  } else {
    --o.work[1];
  }
  Play(o, set);
}

template <int32_t Id>
void Step() {
  sequoia_curve_step(Id);
}
constexpr SequoiaRoutine kSteps[8] = {Step<780>, Step<781>, Step<782>, Step<783>,
                                      Step<784>, Step<785>, Step<786>, Step<787>};

}  // namespace

// The table is indexed by id - 780, so its order must follow the ids.
SequoiaRoutine sequoia_formation_routine(int32_t id) { return id >= 780 && id <= 787 ? kSteps[id - 780] : nullptr; }
SequoiaRoutine sequoia_formation_event(int32_t id) { return EventOf(id) ? sequoia_formation_spawn : nullptr; }

int32_t sequoia_curve_delta(int32_t routine, int32_t n) {
  if (routine == 785) return kDelta785[size_t(n < kSize785 ? n : kSize785 - 1)];
  // Shifted before the clamp, so 784 reaches the common end 35 steps sooner.
  if (routine == 784) n += kFrom784;
  return kDelta780[size_t(n < kSize780 ? n : kSize780 - 1)];
}

void sequoia_curve_pair(int32_t routine, int32_t n, uint8_t* steps, uint8_t* direction) {
  const Path& p = routine == 787 ? kPath787 : kPath783;
  if (n >= p.size) {
    // Past the end the last direction holds.
    *steps = 255;
    *direction = p.pairs[p.size - 1][1];
    return;
  }
  *steps = p.pairs[n][0];
  *direction = p.pairs[n][1];
}

void sequoia_formation_spawn() {
  const Event* e = EventOf(sequoia_event_id);
  // A formation for two needs both players' states to be other than 0.
  if (e != nullptr && (!e->two_players || (sequoia_player(0).state != 0 && sequoia_player(1).state != 0))) {
    const SequoiaTemplate& tpl = *Data().templates[e->tpl];
    const uint8_t cls = tpl.image[7];
    // Cleared first and then raised once per member made, so the count fits even when the records
    // run out before eight.
    sequoia_class_counts[cls] = 0;
    for (int32_t k = 0; k < 8; ++k) {
      if (!sequoia_obj_alloc(false)) break;
      SequoiaObject& o = *sequoia_cur_obj;
      // Members that enter at x 240 take a template of their own, but are counted in the class of
      // the event's main one.
      const bool right = e->form == kPairs784 && kPairs170[k][1] == 240;
      sequoia_obj_from_template(&o, right ? *Data().from_right[e->event == 171 ? 1 : 0] : tpl);
      o.drop = sequoia_formation_drop;
      o.timer = uint8_t(e->delay_step * k);
      switch (e->form) {
        case kFixed:
          // A column from y 168 down to 56.
          o.y = uint8_t(168 - 16 * k);
          break;
        case kPairs780:
          o.timer = kPairs12[k][0], o.x = kPairs12[k][1], o.work[2] = uint8_t(k);
          break;
        case kPairs784:
          o.timer = kPairs170[k][0], o.x = kPairs170[k][1], o.work[2] = uint8_t(k);
          break;
        case kPairs785:
          o.timer = kPairs89[k][0], o.x = kPairs89[k][1], o.work[2] = uint8_t(k);
          break;
        case kFalls:
          o.work[3] = uint8_t(k), o.work[2] = kTurnIntervals[k];
          break;
        default:
          break;
      }
      const SequoiaModuleRecord::ObjectRoutines& r = kSequoiaModule.object_routines;
      // Comes after the switch, so a module's step replaces the delay set above, that of the pairs
      // included; a step of 0 changes nothing.
      for (const uint8_t id : r.group_delay_events)
        if (r.group_delay_step != 0 && id == e->event) o.timer = uint8_t(r.group_delay_step * k);
      ++sequoia_class_counts[cls];
    }
  }
  // Cleared even if the formation was skipped, so a pending item does not pass to a later one.
  sequoia_formation_drop = 0;
}

void sequoia_curve_step(int32_t id) {
  SequoiaObject& o = *sequoia_cur_obj;
  switch (id) {
    case 780:
      ByDelta(o, 780, kCurve780);
      return;
    case 784:
      ByDelta(o, 784, kCurve784);
      return;
    case 785:
      ByDelta(o, 785, kCurve785);
      return;
    case 781:
      // A count of 3 gives two calls of straight flight; the third, and each one after it, plays
      // the slowing script.
      if (o.work[1] != 0 && --o.work[1] != 0) {
        sequoia_obj_start_script(&o, Data().straight781);
        return;
      }
      o.work[0] = 0;
      sequoia_obj_start_script(&o, Data().slowing781);
      return;
    case 782: {
      if (o.work[1] != 0) --o.work[1];
      if (o.work[1] == 0) {
        if (o.work[0] < 16) ++o.work[0];
        // Reloading with 3 turns every third call; 0 and 1 both turn on every call.
        o.work[1] = o.work[2];
      }
      // The 17 turns from falling straight down, the other way round for
      // odd members; the last holds.
      const int32_t t = o.work[0] > 16 ? 16 : o.work[0];
      // Even members go from 16 down to 0 and odd ones from 16 up to 32, which the mask makes 0:
      // both end in the same direction by opposite sides.
      const int32_t dir = (o.work[3] & 1) ? 16 + t : 16 - t;
      sequoia_obj_start_script(&o, Data().directions[kCurve782][dir & 31]);
      return;
    }
    case 783:
      ByPath(o, 783, kCurve783);
      return;
    case 787:
      ByPath(o, 787, kCurve787);
      return;
    case 786:
      // A circle: direction 0 lasts 11 steps, the others one.
      if (o.work[1] != 0) --o.work[1];
      if (o.work[1] == 0) {
        o.work[0] = uint8_t((o.work[0] + 1) & 31);
        // 31 directions of one call and one of 11 make a circle of 42 calls.
        o.work[1] = o.work[0] == 0 ? 11 : 1;
      }
      Play(o, kCurve786);
      return;
    default:
      return;
  }
}
