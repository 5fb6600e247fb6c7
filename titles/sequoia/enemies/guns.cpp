// The rotating terrain guns' spawns and their one behaviour routine over
// the table of the eighteen kinds.
#include "titles/sequoia/enemies/guns.h"

#include <initializer_list>

#include "titles/sequoia/data/gun_data.h"
#include "titles/sequoia/data/program_data.h"
#include "titles/sequoia/enemies/fliers.h"
#include "titles/sequoia/enemies/large_ships.h"
#include "titles/sequoia/objects/items.h"
#include "titles/sequoia/objects/routines.h"
#include "titles/sequoia/play/stage_events.h"
#include "titles/sequoia/play/stage_tasks.h"
#include "titles/sequoia/players/player_phase.h"
#include "titles/sequoia/system/game_work.h"
#include "titles/sequoia/text/game_helpers.h"

namespace {

// Places the terrain guns of a stage event and runs them all through one routine driven by kKinds.
// The spawn takes a single record or a group, fills it from the kind's template and sets x from
// the side scroll. On each call sequoia_gun_turn handles the reasons to leave first, then counts
// the reload, turns toward the wanted direction, fires only when no turn is needed, and plays the
// script for the facing. work[0] is the facing, work[1] the reload, and work[2] and work[3] the
// direction and remaining shots of a burst.
const SequoiaGunData& Data() { return sequoia_gun_data_of_program; }

// kStick takes its decision from sequoia_turn_decision_lead. kCycle turns like kAim but counts its
// fire on a fixed cycle, and kPose has a step of its own with three poses in place of 32
// directions.
enum class Turn : uint8_t { kAim, kStick, kCycle, kPose };
enum class Fire : uint8_t {
  kVolley,      // 294: three typed shots over three ticks
  kMuzzleShot,  // 295: an aimed shot at the muzzle
  kSelfShot,    // 296, 301: an aimed shot at the gun's position
  kTyped,       // 297, 302: a typed shot in the facing direction
  kBurst,       // 298: three aimed shots over three ticks
  kMissile,     // 299, 300, 768-771
  kTriple,      // 303: three uncounted shots at the muzzle
  kFan,         // 772-774
  kPair,        // 775: two typed shots from its two barrels
};

// A kind: its routine id, form, whether it is counted, its turn decision,
// whether it flees, its fire form, its reload, the rotating byte that gates
// its fire (-1 none) and that byte's step, and its missile's hit points.
struct Kind {
  uint16_t routine;
  // `group` picks the allocation, the flee routine and the script starter together; they have to
  // agree on how many records the gun owns. `counted` sends the spawn through
  // sequoia_formation_register.
  bool group, counted;
  Turn turn;
  bool flees;
  Fire fire;
  uint8_t reload;
  int8_t gate;
  int8_t gate_step;
  uint8_t missile_hp;
};
// The position in this table is the kind number used by the spawns, the templates, the scripts and
// kRoutines, so rows can't be moved alone.
constexpr Kind kKinds[kSequoiaGunKinds] = {
    {294, false, true, Turn::kAim, true, Fire::kVolley, 12, -1, 0, 0},
    {295, false, false, Turn::kAim, false, Fire::kMuzzleShot, 8, -1, 0, 0},
    {296, false, false, Turn::kAim, true, Fire::kSelfShot, 15, -1, 0, 0},
    {297, false, true, Turn::kAim, true, Fire::kTyped, 8, -1, 0, 0},
    {298, false, true, Turn::kAim, true, Fire::kBurst, 30, -1, 0, 0},
    {299, true, true, Turn::kAim, true, Fire::kMissile, 10, 6, 119, 2},
    {300, true, true, Turn::kStick, true, Fire::kMissile, 10, -1, 0, 2},
    {301, false, true, Turn::kAim, true, Fire::kSelfShot, 11, 4, 119, 0},
    {302, false, false, Turn::kAim, false, Fire::kTyped, 8, -1, 0, 0},
    {303, false, false, Turn::kCycle, false, Fire::kTriple, 30, -1, 0, 0},
    {768, true, true, Turn::kAim, true, Fire::kMissile, 7, 0, 119, 1},
    {769, true, true, Turn::kAim, true, Fire::kMissile, 9, 0, 119, 2},
    {770, true, true, Turn::kAim, true, Fire::kMissile, 9, 0, 119, 2},
    {771, true, true, Turn::kStick, true, Fire::kMissile, 9, -1, 0, 2},
    {772, true, true, Turn::kPose, true, Fire::kFan, 5, -1, 0, 0},
    {773, true, true, Turn::kPose, true, Fire::kFan, 5, -1, 0, 0},
    {774, true, true, Turn::kPose, true, Fire::kFan, 5, -1, 0, 0},
    {775, true, false, Turn::kAim, true, Fire::kPair, 11, -1, 0, 0},
};
// Positions in kKinds, to be changed along with it. The three fan kinds must stay together from
// k772 on, as the fan tables are indexed by kind - k772.
constexpr int32_t k301 = 7, k303 = 9, k772 = 14;

// The stage events: {event, kind, spawn x, the counted template of 296}.
struct Spawn {
  uint16_t event;
  uint8_t kind, x, counted296;
};
// A 1 in the last column gives the gun of kind 2 the counted template and registers it, though its
// kind is uncounted.
constexpr Spawn kSpawns[] = {
    {58, 0, 32, 0},    {59, 0, 76, 0},    {218, 0, 95, 0},   {319, 0, 96, 0},  {327, 0, 101, 0},  {317, 0, 103, 0},
    {323, 0, 106, 0},  {325, 0, 119, 0},  {219, 0, 144, 0},  {324, 0, 152, 0}, {322, 0, 165, 0},  {316, 0, 168, 0},
    {326, 0, 170, 0},  {318, 0, 174, 0},  {104, 1, 34, 0},   {52, 1, 66, 0},   {315, 1, 98, 0},   {144, 1, 130, 0},
    {55, 1, 162, 0},   {98, 1, 194, 0},   {313, 2, 31, 0},   {314, 2, 50, 0},  {102, 2, 63, 0},   {269, 2, 64, 0},
    {103, 2, 82, 0},   {270, 2, 108, 0},  {204, 2, 127, 0},  {205, 2, 146, 0}, {300, 2, 159, 0},  {208, 2, 160, 0},
    {301, 2, 178, 0},  {209, 2, 203, 0},  {288, 2, 31, 1},   {175, 2, 36, 1},  {178, 2, 38, 1},   {180, 2, 42, 1},
    {307, 2, 49, 1},   {292, 2, 63, 1},   {107, 2, 74, 1},   {310, 2, 75, 1},  {114, 2, 79, 1},   {293, 2, 82, 1},
    {264, 2, 100, 1},  {274, 2, 108, 1},  {284, 2, 110, 1},  {212, 2, 113, 1}, {275, 2, 123, 1},  {279, 2, 125, 1},
    {213, 2, 127, 1},  {173, 2, 132, 1},  {155, 2, 139, 1},  {156, 2, 157, 1}, {240, 2, 160, 1},  {106, 2, 164, 1},
    {113, 2, 172, 1},  {241, 2, 178, 1},  {234, 2, 206, 1},  {286, 3, 31, 0},  {291, 3, 37, 0},   {305, 3, 39, 0},
    {306, 3, 69, 0},   {110, 3, 74, 0},   {308, 3, 78, 0},   {115, 3, 85, 0},  {260, 3, 94, 0},   {259, 3, 102, 0},
    {290, 3, 105, 0},  {281, 3, 108, 0},  {221, 3, 109, 0},  {282, 3, 123, 0}, {236, 3, 127, 0},  {222, 3, 133, 0},
    {149, 3, 140, 0},  {261, 3, 142, 0},  {150, 3, 155, 0},  {117, 3, 158, 0}, {116, 3, 160, 0},  {239, 3, 201, 0},
    {331, 4, 92, 0},   {287, 4, 112, 0},  {177, 4, 132, 0},  {109, 4, 168, 0}, {330, 4, 178, 0},  {237, 4, 208, 0},
    {272, 5, 108, 0},  {214, 5, 112, 0},  {147, 5, 140, 0},  {273, 6, 108, 0}, {215, 6, 112, 0},  {148, 6, 140, 0},
    {304, 7, 27, 0},   {217, 7, 93, 0},   {303, 7, 83, 0},   {258, 7, 92, 0},  {277, 7, 96, 0},   {224, 7, 99, 0},
    {153, 7, 124, 0},  {152, 7, 128, 0},  {276, 7, 136, 0},  {278, 7, 140, 0}, {223, 7, 143, 0},  {216, 7, 147, 0},
    {151, 7, 168, 0},  {154, 7, 172, 0},  {312, 8, 41, 0},   {100, 8, 73, 0},  {203, 8, 135, 0},  {206, 8, 137, 0},
    {299, 8, 169, 0},  {131, 9, 120, 0},  {57, 10, 45, 0},   {302, 11, 48, 0}, {257, 11, 112, 0}, {328, 12, 154, 0},
    {329, 12, 101, 0}, {321, 13, 128, 0}, {320, 14, 128, 0}, {271, 17, 79, 0}, {210, 17, 175, 0},
};

// The three-pose kinds' bounds of the wanted pose, their fans' first
// direction past the pose, and the fans' offsets by pose.
constexpr uint8_t kPoseBounds[3][2] = {{14, 18}, {18, 22}, {10, 14}};
// The pattern of a shot is the pose plus this plus 0 to 2: kind 772 in pose 2 fires 6, 7 and 8.
constexpr uint8_t kFanFirst[3] = {4, 8, 0};
// Indexed by fan kind, pose and shot, each entry an {x, y} offset from the gun.
constexpr int8_t kFanOffsets[3][3][3][2] = {
    {{{20, -21}, {11, -21}, {0, -21}}, {{16, -21}, {8, -21}, {0, -21}}, {{16, -21}, {5, -21}, {-5, -21}}},
    {{{14, -18}, {5, -16}, {-4, -28}}, {{8, -18}, {2, -15}, {-4, -12}}, {{8, -19}, {0, -12}, {-5, -6}}},
    {{{21, -9}, {16, -15}, {8, -21}}, {{20, -15}, {14, -18}, {8, -21}}, {{20, -15}, {11, -19}, {2, -21}}},
};
// Picked by three bits of a roll, so repeats set the odds: 10 comes up for 4 of 8 values, 14 for 3
// and 18 for 1.
constexpr uint8_t kVolleyTypes[8] = {10, 14, 10, 10, 14, 18, 10, 14};
constexpr uint8_t kPairTypes[8] = {18, 14, 18, 10, 10, 18, 18, 14};
constexpr uint8_t kTypes297[4] = {10, 18, 14, 10}, kTypes302[4] = {14, 18, 14, 10};

uint8_t Roll(int32_t r, int32_t s) { return sequoia_flier_roll(r, s); }

// dx and dy count only without `muzzle`; otherwise sequoia_shot_muzzle places the shot. The gun is
// made current again, as the caller goes on with it.
void Typed(SequoiaObject& o, int32_t type, int32_t dir, int32_t dx, int32_t dy, bool muzzle) {
  SequoiaObject* s = sequoia_obj_spawn_curving_shot(type, dir & 31, &o);
  if (muzzle) {
    sequoia_shot_muzzle(&o, s);
  } else {
    s->x = uint8_t(o.x + dx);
    s->y = uint8_t(o.y + dy);
  }
  sequoia_cur_obj = &o;
}

void Aimed(SequoiaObject& o, bool counted, int32_t dir, bool muzzle) {
  SequoiaObject* s = sequoia_obj_spawn_shot(counted, dir & 31, &o);
  if (muzzle) {
    sequoia_shot_muzzle(&o, s);
  } else {
    s->x = o.x, s->y = o.y;
  }
  sequoia_cur_obj = &o;
}

void Missile(SequoiaObject& o, uint8_t hp) {
  // The group spawner refuses a gun off the field or below y 40.
  SequoiaObject* s = sequoia_group_spawn_shot(hp == 2, o.work[0], &o);
  if (s != sequoia_obj_scratch) sequoia_shot_muzzle(&o, s);
  sequoia_cur_obj = &o;
}

// The bursts' shots after their first tick: 294's volley at the
// remembered d, d - 2, d + 2; 298's at its remembered direction + 1 each.
void BurstGoesOn(SequoiaObject& o, Fire fire) {
  // Called for every kind that doesn't pose, so work[3] has to stay 0 in those without a burst:
  // anything else would fire 298's shots.
  if (o.work[3] == 0) return;
  if (fire == Fire::kVolley) {
    static constexpr int8_t kSpread[3] = {2, -2, 0};
    // work[3] counts 3, 2, 1, which reads the spread as 0, -2, +2. A sum below 0 is masked by
    // Typed: 1 - 2 becomes 31.
    const int32_t dir = o.work[2] + kSpread[o.work[3] - 1];
    Typed(o, kVolleyTypes[Roll(1, 119) & 7], dir, 0, 0, true);
  } else {
    Aimed(o, true, o.work[2], false);
    ++o.work[2];
  }
  --o.work[3];
}

// Fires the kind's form once. The two bursts only note a direction and a count of 3 here; their
// first shot leaves in BurstGoesOn later in the same call.
void FireOnce(SequoiaObject& o, const Kind& k, int32_t kind) {
  switch (k.fire) {
    case Fire::kVolley:
      o.work[2] = o.work[0], o.work[3] = 3;
      break;
    case Fire::kBurst:
      // One below the aim, so the three shots go to aim - 1, aim and aim + 1. An aim of 0 stores
      // 255, which the shot's mask reads as 31 and the next increment wraps to 0.
      o.work[2] = uint8_t(o.aim - 1), o.work[3] = 3;
      break;
    case Fire::kMuzzleShot:
      Aimed(o, true, o.aim, true);
      break;
    case Fire::kSelfShot:
      Aimed(o, true, o.aim, false);
      break;
    case Fire::kTyped: {
      const bool first = k.routine == 297;
      // -120 is a multiple of 4, so this step keeps the two bits that pick the type; they change
      // when byte 4 is stepped otherwise, as by the gate of 301. The 119 of routine 302 moves its
      // pick at each shot.
      const uint8_t old = first ? Roll(4, -120) : Roll(5, 119);
      const uint8_t* types = first ? kTypes297 : kTypes302;
      Typed(o, types[old & 3], o.work[0], 0, 0, true);
      break;
    }
    case Fire::kMissile:
      Missile(o, k.missile_hp);
      break;
    case Fire::kTriple:
      for (const int32_t d : {0, 1, -1}) Aimed(o, false, o.work[0] + d, true);
      break;
    case Fire::kFan: {
      const int32_t f = kind - k772, p = o.work[0] % 3;
      for (int32_t n = 0; n < 3; ++n) {
        SequoiaObject* s = sequoia_group_spawn_shot_pattern(p + kFanFirst[f] + n, &o);
        // A refused shot is not placed, but the gun is made current again in either case.
        if (s != sequoia_obj_scratch) {
          s->x = uint8_t(o.x + kFanOffsets[f][p][n][0]);
          s->y = uint8_t(o.y + kFanOffsets[f][p][n][1]);
        }
        sequoia_cur_obj = &o;
      }
      break;
    }
    case Fire::kPair: {
      // Rolled once, so both barrels fire the same type.
      const uint8_t type = kPairTypes[Roll(1, 119) & 7];
      // The second barrel of direction 31 is entry 0's: the directions
      // wrap at 32.
      for (const int32_t e : {o.work[0] & 31, (o.work[0] + 1) & 31})
        Typed(o, type, o.work[0], Data().pair_muzzles[e][0], Data().pair_muzzles[e][1], false);
      break;
    }
  }
}

void Flee(const Kind& k) {
  sequoia_cur_obj->killer = sequoia_special_killer;
  if (k.group)
    sequoia_group_flee();
  else
    sequoia_gun_flee();
}

void PoseStep(SequoiaObject& o, const Kind& k, int32_t kind) {
  // Runs down while the gun changes pose too, so it can fire as soon as the pose fits.
  if (o.work[1] != 0) --o.work[1];
  if (k.flees && sequoia_enemies_flee) {
    Flee(k);
    return;
  }
  const int32_t f = kind - k772;
  const int32_t t = sequoia_dir_to_player(&o, nullptr);
  // For kind 772 directions up to 14 want pose 0, 15 to 17 pose 1, and 18 or more pose 2.
  const int32_t want = t <= kPoseBounds[f][0] ? 0 : t < kPoseBounds[f][1] ? 1 : 2;
  const int32_t p = o.work[0] % 3;
  if (p != want) {
    // One pose a call: from 0 to 2 takes two calls, and the earliest shot comes on the third.
    o.work[0] = uint8_t(p + (want > p ? 1 : -1));
  } else if (o.work[1] == 0) {
    FireOnce(o, k, kind);
    o.work[1] = k.reload;
  }
  sequoia_obj_start_group_script(&o, Data().scripts[kind][o.work[0] % 3]);
}

template <int32_t K>
void Routine() {
  sequoia_gun_turn(K);
}
constexpr SequoiaRoutine kRoutines[kSequoiaGunKinds] = {
    Routine<0>, Routine<1>,  Routine<2>,  Routine<3>,  Routine<4>,  Routine<5>,  Routine<6>,  Routine<7>,  Routine<8>,
    Routine<9>, Routine<10>, Routine<11>, Routine<12>, Routine<13>, Routine<14>, Routine<15>, Routine<16>, Routine<17>,
};

const Spawn* SpawnOf(int32_t event) {
  for (const Spawn& s : kSpawns)
    if (s.event == event) return &s;
  return nullptr;
}

}  // namespace

SequoiaRoutine sequoia_gun_routine(int32_t id) {
  for (int32_t k = 0; k < kSequoiaGunKinds; ++k)
    if (kKinds[k].routine == id) return kRoutines[k];
  return nullptr;
}

SequoiaRoutine sequoia_gun_event(int32_t id) { return SpawnOf(id) != nullptr ? sequoia_gun_spawn : nullptr; }

void sequoia_gun_spawn() {
  const Spawn* s = SpawnOf(sequoia_event_id);
  if (s == nullptr) return;
  const Kind& k = kKinds[s->kind];
  const SequoiaTemplate& tpl = s->counted296 ? *Data().counted296 : *Data().templates[s->kind];
  // With no record free the event places nothing.
  if (!(k.group ? sequoia_obj_alloc_group2() : sequoia_obj_alloc_b())) return;
  SequoiaObject* o = sequoia_cur_obj;
  if (k.counted || s->counted296) {
    if (!sequoia_formation_register(tpl, o)) return;
  } else {
    sequoia_obj_from_template(o, tpl);
  }
  // Needs the attribute and y of the top row, so it comes after the record is filled.
  if (k.group) sequoia_group_rows(o);
  // From stage to screen position, modulo 256: 32 with a side scroll of 40 gives 248.
  o->x = uint8_t(s->x - sequoia_side_x);
}

void sequoia_gun_turn(int32_t kind) {
  SequoiaObject& o = *sequoia_cur_obj;
  const Kind& k = kKinds[kind];
  if (k.turn == Turn::kPose) {
    PoseStep(o, k, kind);
    return;
  }
  // Comes before the flee test and the turn, so the gun does nothing else on that call.
  if (kind == k303 && (sequoia_scroll_flag & 0x80)) {
    // The segmented bonus target has just gone: the gun bursts, unscored.
    o.killer = (sequoia_scroll_flag & 0x40) ? 2 : 0;
    sequoia_obj_start_script(&o, sequoia_page0_script(kScriptExplode));
    return;
  }
  if (k.flees && sequoia_enemies_flee) {
    Flee(k);
    return;
  }
  if (k.turn == Turn::kCycle)
    o.work[1] = uint8_t((o.work[1] + 1) % 30);
  else if (o.work[1] != 0)
    --o.work[1];
  const int32_t decision = k.turn == Turn::kStick ? sequoia_turn_decision_lead(&o) : sequoia_turn_decision(&o);
  if (decision != 0) {
    // Turns go by two directions, so the facing keeps its parity: from 0 a decision of 1 gives 30.
    o.work[0] = uint8_t((o.work[0] + (decision == 1 ? -2 : 2)) & 31);
  } else if (o.work[1] == 0) {
    if (k.gate < 0) {
      FireOnce(o, k, kind);
      if (k.turn != Turn::kCycle) o.work[1] = k.reload;
    } else {
      // The steps are odd, so each roll flips the tested bit, and with no other user of the byte
      // every second roll fires.
      const bool odd = Roll(k.gate, k.gate_step) & 1;
      if (odd) FireOnce(o, k, kind);
      // After a failed roll the reload stays at 0 and the gun rolls again on the next call; 301
      // waits its full 11 either way.
      if (odd || kind == k301) o.work[1] = k.reload;
    }
  }
  // Must follow the firing above for a burst's first shot to leave in the same call. It runs
  // during turns too, so a burst once begun goes on while the gun follows the player.
  BurstGoesOn(o, k.fire);
  // Two neighbouring directions share one of 16 scripts: 30 and 31 both play number 15.
  const uint8_t* script = Data().scripts[kind][(o.work[0] & 31) / 2];
  if (k.group)
    sequoia_obj_start_group_script(&o, script);
  else
    sequoia_obj_start_script(&o, script);
}

// Fleeing is carried out as a destruction, with the killer already set by Flee.
void sequoia_gun_flee() { sequoia_obj_destroyed(); }
void sequoia_group_flee() { sequoia_group_destroyed(); }
