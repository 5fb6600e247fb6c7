// The pickup effects, drop routines and morph steps of the items, and the
// turn decisions.
#include "titles/sequoia/objects/items.h"

#include "shell/title/title_settings.h"
#include "titles/sequoia/module_record.h"
#include "titles/sequoia/system/game_work.h"
#include "titles/sequoia/text/game_helpers.h"
#include "titles/sequoia/text/score_display.h"

// Applies the effects of taken items, spawns dropped ones and steps the morphing item through its
// forms. The routines take no arguments because they are reached through tables, so they work on
// shared state: a pickup needs sequoia_item_taker and sequoia_cur_obj set before it runs. Drops
// allocate a record and morph steps reuse the current one, and both then fill it from a template.
// The turn decisions stand apart from this and compare directions on a circle of 32.
uint8_t sequoia_drop8_byte = 0;

namespace {

SequoiaPlayer& Taker() { return *sequoia_item_taker; }
int32_t TakerIndex() { return Taker().number & 1; }

// A negative add fills the energy to sequoia_energy_max. The sum is capped as an int32_t before it
// is narrowed, so it can't wrap in the byte.
void Energy(int32_t add) {
  SequoiaPlayer& p = Taker();
  const int32_t e = add < 0 ? sequoia_energy_max : p.energy + add;
  p.energy = uint8_t(e > sequoia_energy_max ? sequoia_energy_max : e);
  sequoia_energy_gauge(TakerIndex());
  sequoia_sound_request(7);
}

// Taken for points: the taker's kill, its points and the item's end.
void ForPoints() {
  sequoia_sound_request(7);
  sequoia_cur_obj->killer = uint8_t(Taker().number + 1);
  sequoia_award_points(sequoia_cur_obj);
  sequoia_obj_end();
}

// A non-zero keep_a makes the pickup an upgrade: Weapon(2, 2, 3, 3) gives 3 to a taker holding 2
// or 3, and 2 to any other. With keep_a 0 the weapon is simply set.
void Weapon(uint8_t set, uint8_t keep_a, uint8_t keep_b, uint8_t alt) {
  SequoiaPlayer& p = Taker();
  sequoia_pickup_weapon_time(p);
  p.weapon = (keep_a != 0 && (p.weapon == keep_a || p.weapon == keep_b)) ? alt : set;
  sequoia_sound_request(7);
}

void Pickup1() { Energy(8), sequoia_obj_end(); }
void Pickup2() { ForPoints(); }
void Pickup3() { Energy(-1), sequoia_obj_end(); }
void Pickup4() { Energy(24), sequoia_obj_end(); }
void Pickup5() {
  if (Taker().status == 0 || Taker().status == 3) Taker().status = 2;
  sequoia_sound_request(7);
  sequoia_obj_end();
}
void Pickup6() { Weapon(2, 2, 3, 3), sequoia_obj_end(); }
void Pickup7() { Weapon(4, 0, 0, 0), sequoia_obj_end(); }
void Pickup8() { Weapon(8, 0, 0, 0), sequoia_obj_end(); }
void Pickup9() { Weapon(1, 0, 0, 0), sequoia_obj_end(); }
void Pickup10() { Weapon(16, 16, 48, 48), sequoia_obj_end(); }
void Pickup12() {
  const bool unlocked = sequoia_playing == 1 && IsUnlockableOn(1);
  Taker().weapon_time = unlocked ? 80 : kSequoiaModule.power_up.pickup_time;
  ForPoints();
}
// Works in two stages, with work[0] as the mark. The first take awards the points but keeps the
// record, switches it to its death script and sets sequoia_item_not_taken; a take with the mark
// set awards points again and ends the item.
void Pickup14() {
  SequoiaObject& o = *sequoia_cur_obj;
  if (o.work[0] != 0) {
    ForPoints();
    return;
  }
  o.work[0] = 255;
  const int32_t i = sequoia_obj_index(&o);
  sequoia_obj_cur_script[i] = sequoia_obj_death_script[i];
  o.hit_flags = 4;
  o.timer = 0;
  o.killer = uint8_t(Taker().number + 1);
  sequoia_award_points(&o);
  sequoia_item_not_taken = 1;
}
void Pickup15() { Weapon(kSequoiaModule.power_up.pickup_weapon, 0, 0, 0), sequoia_obj_end(); }

template <int32_t kDrop>
void Drop() {
  if (kDrop == 8) {
    const uint8_t old = sequoia_drop8_byte;
    // The byte steps on every call, spawn or not. Subtracting 103 adds 9 to the low nibble modulo
    // 16, so from 0 it runs 0, 9, 2, 11 and is 0 again on the 17th call.
    sequoia_drop8_byte = uint8_t(old - 103);
    if ((old & 0x0F) != 0) {
      // Without a spawn the scratch record becomes current, as after a failed allocation, so later
      // writes through sequoia_cur_obj miss the live objects.
      sequoia_cur_obj = sequoia_obj_scratch;
      return;
    }
  }
  sequoia_obj_alloc(false);
  sequoia_obj_from_template(sequoia_cur_obj, *sequoia_item_templates[kDrop]);
}

// The morph sequence: the drop value of each entry's item.
constexpr uint8_t kMorphItems[31] = {7, 1, 5, 1, 0, 1, 0, 1, 4, 1, 7, 1, 5, 1, 0, 1,
                                     0, 1, 4, 1, 7, 1, 5, 1, 0, 1, 0, 1, 4, 1, 2};
}  // namespace

namespace {

template <int32_t kEntry>
void MorphStep() {
  // Value 0 stands at entries 4, 6, 14, 16, 24 and 26; those ending in 4 take the weapon 16 item,
  // those ending in 6 the weapon 2 item.
  const SequoiaTemplate* t = kMorphItems[kEntry] != 0 ? sequoia_item_templates[kMorphItems[kEntry]]
                             : (kEntry % 10) == 4     ? &sequoia_morph_weapon16
                                                      : &sequoia_morph_weapon2;
  sequoia_obj_from_template(sequoia_cur_obj, *t);
}

}  // namespace

// The position is the routine's number, so the order must stay: effect n is at n - 1, with effects
// 11 and 13 sharing Pickup2, and drop value k is at 14 + k.
const SequoiaRoutine sequoia_item_routines[23] = {
    Pickup1,  Pickup2,  Pickup3,  Pickup4,  Pickup5,  Pickup6,  Pickup7,  Pickup8,
    Pickup9,  Pickup10, Pickup2,  Pickup12, Pickup2,  Pickup14, Pickup15, Drop<1>,
    Drop<2>,  Drop<3>,  Drop<4>,  Drop<5>,  Drop<6>,  Drop<7>,  Drop<8>,
};

const SequoiaRoutine sequoia_step_routines[31] = {
#define S(n) MorphStep<n>
    S(0),  S(1),  S(2),  S(3),  S(4),  S(5),  S(6),  S(7),  S(8),  S(9),  S(10),
    S(11), S(12), S(13), S(14), S(15), S(16), S(17), S(18), S(19), S(20), S(21),
    S(22), S(23), S(24), S(25), S(26), S(27), S(28), S(29), S(30),
#undef S
};

void sequoia_pickup_weapon_time(SequoiaPlayer& p) {
  if (sequoia_playing == 1 && IsUnlockableOn(1)) {
    p.weapon_time = 80;
    return;
  }
  const SequoiaModuleRecord::PowerUp& up = kSequoiaModule.power_up;
  // With a step of 28 and a cap of 80, a time of 40 becomes 68 and one of 60 becomes 80.
  const int32_t t = p.weapon_time + up.step;
  p.weapon_time = uint8_t(t > up.cap ? up.cap : t);
}

// One step off either way counts as on course. For t 2 and dir 30, d is 4 and the result 2; a
// target straight behind (d 16) gives 1.
int32_t sequoia_turn_decision_of(int32_t t, int32_t dir) {
  const int32_t d = (t - dir) & 31;
  if (d == 0 || d == 1 || d == 31) return 0;
  return d >= 16 ? 1 : 2;
}

// Keeps the direction only on an exact match, and t and dir are compared unmasked, so both must be
// in 0-31. A target straight behind gives 2 here, not 1.
int32_t sequoia_turn_decision_exact_of(int32_t t, int32_t dir) {
  if (t == dir) return 0;
  return ((dir - t) & 31) >= 16 ? 2 : 1;
}

int32_t sequoia_turn_decision(SequoiaObject* o) {
  SequoiaPlayer* p = nullptr;
  return sequoia_turn_decision_of(sequoia_dir_to_player(o, &p), o->work[0]);
}

int32_t sequoia_turn_decision_exact(SequoiaObject* o) {
  SequoiaPlayer* p = nullptr;
  return sequoia_turn_decision_exact_of(sequoia_dir_to_player(o, &p), o->work[0]);
}
