// The large planes', the heavy bomber's and the scenery's spawns and
// routines.
#include "titles/sequoia/enemies/planes.h"

#include <cstdlib>

#include "titles/sequoia/data/plane_data.h"
#include "titles/sequoia/enemies/fliers.h"
#include "titles/sequoia/module_record.h"
#include "titles/sequoia/objects/routines.h"
#include "titles/sequoia/play/stage_events.h"
#include "titles/sequoia/system/game_work.h"
#include "titles/sequoia/text/game_helpers.h"

namespace {

// Spawns the large enemy planes, the bomber and the scenery columns from stage events, then steps
// the planes and the bomber through routines that their scripts call by id. A step works on the
// record in sequoia_cur_obj, keeps its timers and pose in that record's work bytes, and ends by
// starting the script for the chosen pose. Allocating an object moves sequoia_cur_obj to the new
// record, so spawns fill the record through it, and steps that create objects in mid-routine put
// it back. The id and event lookups near the end connect all this to the rest of the game.
const SequoiaPlaneData& Data() { return sequoia_plane_data_of_program; }
SequoiaObject& Cur() { return *sequoia_cur_obj; }

// Both tables are indexed by the same step and hold a six-step pattern twice; the ticks add up to
// 128 a half, 256 for the whole cycle.
constexpr uint8_t kStepFlags[kSequoiaAltitudeSteps] = {3, 2, 0, 0, 0, 2, 3, 2, 0, 0, 0, 2};
constexpr uint8_t kStepTicks[kSequoiaAltitudeSteps] = {16, 16, 16, 48, 16, 16, 16, 16, 16, 48, 16, 16};

// The spawn events: {event, x}.
constexpr uint8_t kAltitude[][2] = {{79, 24}, {135, 96}, {67, 168}};
// The third value goes into work[1] and sets which way the pose starts moving: 0 counts up, 255
// counts down.
constexpr uint8_t kRocking[][3] = {{96, 32, 0}, {97, 208, 255}};
constexpr uint8_t kLow[][2] = {{193, 16}, {194, 208}, {195, 64}, {196, 160}, {197, 112}};
constexpr uint8_t kTrio[2][4] = {{167, 144, 112, 80}, {168, 40, 72, 104}};
constexpr uint8_t kTrioDelays[3] = {11, 6, 1};
// 335 does not fit the byte tables, so it is compared on its own.
constexpr int32_t kWeavingEvent = 19, kBomberEvent = 335;
// The scenery: {event, x, first code's index, pieces}.
constexpr uint8_t kScenery[][4] = {{137, 120, 0, 3}, {90, 136, 3, 3}, {200, 48, 6, 2}, {37, 88, 6, 2},
                                   {40, 120, 6, 2},  {32, 168, 6, 2}, {138, 192, 6, 2}};

// Returns the matching row itself, so callers read their values from index 1 on. The event stays a
// full int: cut to a byte, 335 would become 79 and match an altitude plane.
template <size_t N, size_t M>
const uint8_t* Find(const uint8_t (&t)[N][M], int32_t event) {
  for (const auto& e : t)
    if (e[0] == event) return e;
  return nullptr;
}

void Group(SequoiaObject& g, const uint8_t* script) { sequoia_obj_start_group_script(&g, script); }

// A 2 x 2 plane from its template at x; false when no group is free.
bool Plane(const SequoiaTemplate& tpl, uint8_t x) {
  // On success sequoia_cur_obj is left on the new group's first record, which the rocking and trio
  // spawns use to add their own values.
  if (!sequoia_obj_alloc_group4()) return false;
  SequoiaObject* g = sequoia_cur_obj;
  sequoia_obj_from_template(g, tpl);
  g->x = x;
  sequoia_group_rows(g);
  return true;
}

// Three aimed shots from the middle of a 2 x 2 plane: t, aim + 2, aim - 2.
void Volley(SequoiaObject& o) {
  const int32_t t = sequoia_dir_to_player(&o, nullptr);
  sequoia_flier_shot(o, t, 8, -8);
  sequoia_flier_shot(o, o.aim + 2, 8, -8);
  sequoia_flier_shot(o, o.aim - 2, 8, -8);
}

// The bouncing form: work byte 16 walks 0-5, its frame 0, 1, 2, 3, 2, 1;
// the plane fires as it enters frames 0 and 3.
int32_t BounceFrame(uint8_t walk) {
  const int32_t k = walk % 6;
  return k <= 3 ? k : 6 - k;
}

void AltitudeBounce() {
  SequoiaObject& o = Cur();
  // The test reads the value before the decrement, so a count of 16 ends on the sixteenth call. A
  // count of 0 would wrap to 255 and last 256 calls.
  if (o.work[1]-- == 1) {
    o.work[0] = uint8_t(o.work[0] % 6 == 5 ? 0 : o.work[0] % 6 + 1);
    o.work[1] = kStepTicks[BounceFrame(o.work[0])];
    // Of frames 0 to 3 only 0 and 3 divide by 3, so a full walk of six fires two volleys.
    if (BounceFrame(o.work[0]) % 3 == 0) Volley(o);
  }
  o.hit_flags = kStepFlags[BounceFrame(o.work[0])];
  Group(o, Data().altitude_steps[BounceFrame(o.work[0])]);
}

void Altitude() {
  SequoiaObject& o = Cur();
  if (kSequoiaModule.object_routines.altitude_bounce) {
    AltitudeBounce();
    return;
  }
  if (o.work[1]-- == 1) {
    const uint8_t left = o.work[0];
    o.work[0] = uint8_t(left >= kSequoiaAltitudeSteps - 1 ? 0 : left + 1);
    o.work[1] = kStepTicks[o.work[0]];
    // The test is on the step being left: leaving 11 enters step 0 and leaving 2 enters the
    // 48-tick step 3. Steps 6 and 9 look the same in the tables but do not fire.
    if (left == kSequoiaAltitudeSteps - 1 || left == 2) Volley(o);
  }
  const int32_t step = o.work[0] % kSequoiaAltitudeSteps;
  o.hit_flags = kStepFlags[step];
  Group(o, Data().altitude_steps[step]);
}

void Rock() {
  SequoiaObject& o = Cur();
  // The byte itself is not masked, only the pose lookup is, so the volley test below needs exactly
  // 3 and not 11.
  o.work[0] = uint8_t(o.work[0] + (o.work[1] == 0 ? 1 : -1));
  if (o.work[0] == 3 && o.y >= 96) Volley(o);
  Group(o, Data().rocking_poses[o.work[0] & 7]);
}

// Turns through 16 poses, choosing a side again at poses 0 and 8. With the player to the right it
// runs through 1-7, counting up from 0 or down from 8; with the player to the left it runs through
// 9-15.
void Weave() {
  SequoiaObject& o = Cur();
  if (o.work[2] != 0) --o.work[2];
  if (o.work[2] == 0) {
    const uint8_t pose = o.work[0];
    if (pose == 0 || pose == 8) {
      SequoiaPlayer* p = nullptr;
      sequoia_dir_to_player(&o, &p);
      const bool right = p->x > o.x;
      const int32_t d = std::abs(int32_t(o.x) - int32_t(p->x));
      o.work[4] = (right == (pose == 0)) ? 1 : 255;
      // The wait between poses: 3 steps on every third call, 2 on every second, 0 on every call. A
      // distant player thus gets a slower, wider turn.
      o.work[1] = d >= 180 ? 3 : d >= 60 ? 2 : 0;
    }
    o.work[0] = uint8_t((o.work[0] + (o.work[4] == 1 ? 1 : -1)) & 15);
    const uint8_t turn = kSequoiaModule.object_routines.weave_turn_delay;
    if (o.work[0] == 8) {
      o.work[2] = turn;
    } else if (o.work[0] == 0) {
      // The first arrival at pose 0 waits the normal turn delay; work[3] remembers it, and later
      // arrivals wait 255 calls.
      o.work[2] = o.work[3] == 0 ? turn : 255;
      o.work[3] = 1;
    } else {
      o.work[2] = o.work[1];
    }
  }
  Group(o, Data().weaving_poses[o.work[0] & 15]);
}

// The trio's fire: from level with or above the nearer player only on a
// chance.
void TrioFire(SequoiaObject& o) {
  SequoiaPlayer* p = nullptr;
  sequoia_dir_to_player(&o, &p);
  // A plane with the smaller y always fires; otherwise it needs a roll of 0.
  if (o.y >= p->y && sequoia_flier_roll(2, 85) != 0) return;
  if (sequoia_difficulty_level > 8)
    Volley(o);
  else
    sequoia_flier_aimed_shot(o, 8, -8);
}

// Work[2] is the phase: 0 turns back, 1 holds, 2 turns forward. Once running, it turns 12
// directions, holds 3 calls, turns 12 the other way, fires and holds 3 again, a cycle of 30 calls.
void Trio() {
  SequoiaObject& o = Cur();
  switch (o.work[2]) {
    case 0:
      if (o.work[1]-- == 1) o.work[1] = 3, o.work[2] = 1, o.work[3] = 1;
      o.work[0] = uint8_t((o.work[0] - 1) & 31);
      break;
    case 1:
      if (o.work[1]-- != 1) break;
      o.work[1] = 12;
      o.work[2] = o.work[3] == 1 ? 2 : 0;
      // Work[3] told the hold which turn comes next. The decrement may wrap to 255, which does no
      // harm because both turning phases set it again before the next hold.
      --o.work[3];
      break;
    default:
      if (o.work[1]-- == 1) {
        TrioFire(o);
        o.work[1] = 3, o.work[2] = 1, o.work[3] = 0;
      }
      o.work[0] = uint8_t((o.work[0] + 1) & 31);
      break;
  }
  Group(o, Data().trio_directions[o.work[0] & 31]);
}

// A table routine takes no arguments, so each id gets its own instance that passes the id on.
template <int32_t Id>
void PlaneStep() {
  sequoia_plane_step(Id);
}
template <int32_t Id>
void BomberStep() {
  sequoia_bomber_step(Id);
}
// The position in the table is the id less 577, so the order must follow the ids without a gap;
// the bomber's table does the same from 791.
constexpr SequoiaRoutine kPlaneSteps[] = {PlaneStep<577>, PlaneStep<578>, PlaneStep<579>, PlaneStep<580>,
                                          PlaneStep<581>, PlaneStep<582>, PlaneStep<583>, PlaneStep<584>,
                                          PlaneStep<585>, PlaneStep<586>, PlaneStep<587>};
constexpr SequoiaRoutine kBomberSteps[] = {BomberStep<791>, BomberStep<792>, BomberStep<793>, BomberStep<794>,
                                           BomberStep<795>, BomberStep<796>, BomberStep<797>};

// The bomber's step counter: the record after its anchor, which its spawn
// clears.
uint8_t& StepCount(SequoiaObject& anchor) { return (&anchor)[1].work[0]; }

// Counts 0, 4, ... 252 each turn one direction, 64 turns or two full circles of 32. At 255 the low
// bits are 3, so the heading then stays fixed.
void Steer(SequoiaObject& o) {
  uint8_t& n = StepCount(o);
  // One turn every fourth call until the counter stays at 255.
  const int32_t turn = (n & 3) == 0 ? 1 : 0;
  if (n != 255) ++n;
  o.work[2] = uint8_t((o.work[2] + (o.work[0] == 0 ? turn : -turn)) & 31);
  sequoia_obj_start_big_group_script(&o, Data().bomber_headings[o.work[2] & 31]);
}

// Starts a burst of five shots four times in each 120 calls and sends at most one shot a call. A
// burst still pending when the next starts is replaced, not added to.
void Attack(SequoiaObject& o) {
  if (++o.work[1] >= 120) o.work[1] = 0;
  const uint8_t c = o.work[1];
  if (c == 30 || c == 70 || c == 100 || c == 0) {
    const int32_t a = sequoia_dir_to_player(&o, nullptr) & 0x1E;
    // The first direction of a fan that climbs by 2 a shot. With a = 16 it starts at 12 and ends
    // at 20; the limits 8 and 16 keep the whole fan within 8 to 24.
    o.work[4] = uint8_t(a <= 13 ? 8 : a < 20 ? a - 4 : 16);
    o.work[3] = 5;
  }
  SequoiaPlayer* p = nullptr;
  sequoia_dir_to_player(&o, &p);
  // Both distances must be at least 32, so a player close on either axis holds the burst back
  // without using up its shots.
  const bool far = std::abs(int32_t(p->y) - (int32_t(o.y) - 48)) >= 32 && std::abs(int32_t(p->x) - (o.x + 16)) >= 32;
  if (o.work[3] != 0 && far) {
    const uint8_t set = sequoia_shot_set;
    // The spawn runs under shot set 16; the former set and the current record are both restored
    // before steering goes on.
    sequoia_shot_set = 16;
    SequoiaObject* shot = sequoia_obj_spawn_curving_shot_10(o.work[4], &o);
    shot->x = uint8_t(o.x - 8);
    shot->y = uint8_t(o.y - 48);
    sequoia_cur_obj = &o;
    sequoia_shot_set = set;
    o.work[4] = uint8_t(o.work[4] + 2);
    --o.work[3];
  }
  Steer(o);
}

void Blasts(SequoiaObject& o) {
  struct Piece {
    int8_t dx, dy;
    uint8_t delay;
  };
  static constexpr Piece kPieces[4] = {{-24, -16, 0}, {-8, -32, 8}, {8, -16, 10}, {-8, -8, 20}};
  for (const Piece& p : kPieces) {
    // A full pool drops the remaining pieces and the bomber carries on.
    if (!sequoia_obj_alloc(true)) break;
    SequoiaObject& b = *sequoia_cur_obj;
    sequoia_obj_from_template(&b, *Data().blast);
    b.x = uint8_t(o.x + p.dx), b.y = uint8_t(o.y + p.dy);
    // The pieces carry the bomber's killer on to the blast objects.
    b.killer = o.killer;
    b.timer = p.delay;
  }
  sequoia_cur_obj = &o;
}

}  // namespace

SequoiaRoutine sequoia_plane_routine(int32_t id) {
  if (id >= 577 && id <= 587) return kPlaneSteps[id - 577];
  if (id >= 791 && id <= 797) return kBomberSteps[id - 791];
  return nullptr;
}

SequoiaRoutine sequoia_plane_event(int32_t id) {
  if (id == kBomberEvent) return sequoia_bomber_spawn;
  if (Find(kScenery, id) != nullptr) return sequoia_scenery_spawn;
  if (Find(kAltitude, id) || Find(kRocking, id) || Find(kLow, id) || Find(kTrio, id) || id == kWeavingEvent)
    return sequoia_plane_spawn;
  return nullptr;
}

// Uses drop as the count of lives, which must be at least 1 on entry. From 3 it goes to 2 and
// returns true; from 2 it sets the points for the last life and returns true; from 1 it reaches 0,
// plays the sound and returns false.
bool sequoia_big_life_lost(SequoiaObject& o) {
  if (o.drop == 2) o.points = 95;
  if (--o.drop != 0) {
    o.hp = kSequoiaModule.object_routines.big_hit_hp;
    return true;
  }
  sequoia_sound_request(26);
  return false;
}

// The step must not be negative, since the remainder would keep the sign and index before the
// table.
int32_t sequoia_altitude_flags(int32_t step) { return kStepFlags[step % kSequoiaAltitudeSteps]; }

void sequoia_plane_spawn() {
  const int32_t id = sequoia_event_id;
  if (const uint8_t* e = Find(kAltitude, id)) {
    Plane(*Data().altitude, e[1]);
  } else if (const uint8_t* r = Find(kRocking, id)) {
    if (Plane(*Data().rocking, r[1])) sequoia_cur_obj->work[1] = r[2];
  } else if (const uint8_t* l = Find(kLow, id)) {
    Plane(*Data().low, l[1]);
  } else if (const uint8_t* t = Find(kTrio, id)) {
    for (int32_t k = 0; k < 3; ++k) {
      // When the groups run out, the planes already placed stay and the trio flies short.
      if (!Plane(*Data().trio, t[1 + k])) return;
      sequoia_cur_obj->timer = kTrioDelays[k];
    }
  } else if (id == kWeavingEvent) {
    // Plane overwrites x in every case, so this event, which has no table row, passes a byte of
    // the template's own image.
    Plane(*Data().weaving, Data().weaving->image[2]);
  }
}

void sequoia_bomber_spawn() {
  if (!sequoia_obj_alloc_big()) return;
  SequoiaObject& a = *sequoia_cur_obj;
  sequoia_obj_from_template(&a, *Data().bomber);
  (&a)[1] = SequoiaObject{};
  // The rows below the anchor's.
  SequoiaObject* area = &a - kAnchorOffset;
  const int32_t y9 = ((a.attr & 0x10) ? 256 : 0) + a.y;
  static constexpr int32_t kRowDy[4] = {0, 10, 26, 42};
  for (int32_t k = 0; k < kBigAreaRecords; ++k) {
    // Records come in fours, two to a row, and two fours share a pair of rows: k = 6 gives row 1,
    // k = 10 gives 2 + 1 = row 3.
    const int32_t row = 2 * ((k >> 2) >> 1) + ((k & 3) >> 1);
    if (row == 0) continue;
    // Worked in nine bits so that a row can cross 256: an anchor at 276 puts row 3 at 234, with
    // its bit 0x10 clear while the anchor's is set.
    const int32_t y = y9 - kRowDy[row];
    area[k].y = uint8_t(y);
    area[k].attr = uint8_t((a.attr & ~0x10) | ((y & 256) ? 0x10 : 0));
  }
}

void sequoia_scenery_spawn() {
  const uint8_t* s = Find(kScenery, sequoia_event_id);
  if (s == nullptr) return;
  for (int32_t k = 0; k < s[3]; ++k) {
    if (!sequoia_obj_alloc_b()) return;
    SequoiaObject& o = *sequoia_cur_obj;
    sequoia_obj_from_template(&o, *Data().scenery[s[2] + k]);
    // The first piece lowest, each next one 16 pixels up to the top row.
    o.x = s[1];
    // Three pieces land at 223, 239 and 255, two at 239 and 255.
    o.y = uint8_t(255 - 16 * (s[3] - 1 - k));
  }
}

void sequoia_plane_step(int32_t id) {
  SequoiaObject& o = Cur();
  switch (id) {
    case 577:
      Altitude();
      return;
    case 578:
      // Counts rock_moves calls on the held pose, then flips the direction byte between 0 and 255
      // and takes the first move the new way in the same call.
      if (o.work[2] == kSequoiaModule.object_routines.rock_moves) {
        o.work[1] = uint8_t(~o.work[1]);
        o.work[2] = 0;
        Rock();
        return;
      }
      ++o.work[2];
      Group(o, Data().rocking_poses[o.work[0] & 7]);
      return;
    case 579:
      Rock();
      return;
    case 580:
      Weave();
      return;
    case 581:
      if ((sequoia_rand_bytes[2] & 7) == 0) sequoia_flier_aimed_shot(o, 8, -8);
      Weave();
      return;
    case 582:
      o.hit_flags = 3;
      Group(o, Data().weaving_entry);
      return;
    case 583:
      // The climb is tested first, so the call that starts it neither counts down the shot timer
      // nor fires.
      if (o.work[0]-- == 1) {
        Group(o, Data().low_climb);
        return;
      }
      if (o.work[1]-- == 1 && (sequoia_flier_roll(1, 85) & 15) < 2) sequoia_flier_aimed_shot(o, 8, 0);
      Group(o, Data().low_flight);
      return;
    case 584:
      if ((sequoia_flier_roll(1, 85) & 15) < 10) sequoia_flier_aimed_shot(o, 8, 0);
      // Sets the count that step 586 runs down, giving its single chance to fire on the sixteenth
      // call there.
      o.work[1] = 16;
      Group(o, Data().low_turn);
      return;
    case 585:
      o.hit_flags = 3;
      Group(o, Data().low_exit);
      return;
    case 586:
      if (o.work[1]-- == 1 && (sequoia_flier_roll(1, 85) & 15) < 4) sequoia_flier_aimed_shot(o, 8, 0);
      Group(o, Data().low_exit);
      return;
    case 587:
      Trio();
      return;
    default:
      return;
  }
}

void sequoia_bomber_step(int32_t id) {
  SequoiaObject& o = Cur();
  auto big = [&](const uint8_t* s) { sequoia_obj_start_big_group_script(&o, s); };
  switch (id) {
    case 791: {
      SequoiaPlayer* p = nullptr;
      sequoia_dir_to_player(&o, &p);
      // With the player in the left half the bomber starts at x 208 and work[0] = 1 makes Steer
      // turn it the other way.
      if (p->x < 128) o.work[0] = 1, o.x = 208;
      big(Data().bomber_entry[0]);
      return;
    }
    case 792:
      // Moves on only at exactly 112; the bit test rules out 368, whose low byte is also 112.
      big(Data().bomber_entry[o.y == 112 && (o.attr & 0x10) == 0 ? 1 : 0]);
      return;
    case 793:
      big(Data().bomber_entry[o.y > 144 ? 2 : 1]);
      return;
    case 794:
      // Repeats the entry script until y passes 176; only then are the hit flags set and the
      // heading scripts begun.
      if (o.y <= 176) {
        big(Data().bomber_entry[2]);
        return;
      }
      o.hit_flags = 3;
      big(Data().bomber_headings[o.work[2] & 31]);
      return;
    case 795:
      Attack(o);
      return;
    case 796:
      o.hit_flags = 3;
      Steer(o);
      return;
    case 797:
      Blasts(o);
      big(sequoia_big_life_lost(o) ? Data().bomber_recovery : Data().bomber_final);
      return;
    default:
      return;
  }
}
