// The page-0 routines, the enemy shot spawners, the lead turn decision,
// the bonus-target and item events and the ending's objects.
#include "titles/sequoia/objects/routines.h"

#include <initializer_list>

#include "titles/sequoia/data/object_data.h"
#include "titles/sequoia/objects/items.h"
#include "titles/sequoia/play/play_task.h"
#include "titles/sequoia/play/stage_events.h"
#include "titles/sequoia/enemies/large_ships.h"
#include "titles/sequoia/system/game_work.h"
#include "titles/sequoia/text/game_helpers.h"

// Holds the small actions that scripts, enemies and stage events call on. A page-0 routine works
// on sequoia_cur_obj and usually ends by starting another script in the record's own form, with
// work[0] to work[2] as its counters between calls. The shot spawners take a record, fill it from
// a template and replace its script; when refused they hand back the scratch record, so callers
// need no null test. The stage events place a template at an x looked up by sequoia_event_id. The
// ending's objects go straight into fixed records without allocation.
uint8_t sequoia_wander_byte = 0;

namespace {

const SequoiaObjectData& Data() { return sequoia_object_data(); }
SequoiaObject& Cur() { return *sequoia_cur_obj; }

// The form must be the one the record is stepped with: it decides how many neighbouring records
// get codes and positions, and which end applies.
void Single(const uint8_t* script) { sequoia_obj_start_script(sequoia_cur_obj, script); }
void Group(const uint8_t* script) { sequoia_obj_start_group_script(sequoia_cur_obj, script); }
void Big(const uint8_t* script) { sequoia_obj_start_big_group_script(sequoia_cur_obj, script); }
void Shot(const uint8_t* script) { sequoia_shot_start_script(sequoia_cur_obj, script); }

// The record becomes an item taken for points (or a target of points).
void Becomes(uint8_t hit_flags, uint8_t item, uint8_t points, const uint8_t* script) {
  SequoiaObject& o = Cur();
  o.hit_flags = hit_flags;
  // Item 0 means "leave it as it is", as R9 uses it; the record then keeps the item number it
  // already had.
  if (item != 0) o.item = item;
  o.points = points;
  Single(script);
}

// The killer taken and cleared: the script of player 2's kill or the other.
const uint8_t* ByKiller(const uint8_t* const (&scripts)[2]) {
  SequoiaObject& o = Cur();
  const uint8_t killer = o.killer;
  // With the killer back at 0, a later sequoia_award_points on this record gives nothing. Killer 0
  // and killer 1 both lead to the first script.
  o.killer = 0;
  return scripts[killer == 2 ? 1 : 0];
}

void R4() { Becomes(1, 2, 103, Data().fixed4); }
// Jumps the object to one of 16 positions per call and leaves once work[1] has reached 15. The low
// four bits of the shared byte choose the position; adding 119 moves them by 7, so from 0 the
// entries run 0, 7, 14, 5 and all 16 come up before one repeats. Objects wandering at the same
// time draw from the same sequence.
void R5() {
  SequoiaObject& o = Cur();
  if (o.work[1] == 15) {
    Single(Data().wander_leave);
    return;
  }
  ++o.work[1];
  const uint8_t old = sequoia_wander_byte;
  sequoia_wander_byte = uint8_t(old + 119);
  o.x = Data().wander_positions[old & 15][0];
  o.y = Data().wander_positions[old & 15][1];
  Single(Data().wander);
}
void R6() { Becomes(5, 11, 111, Data().fixed6); }
void R7() { Becomes(5, 12, 95, Data().fixed7); }
void R8() { Becomes(1, 13, 103, Data().fixed8); }
void R9() { Becomes(5, 0, 79, Data().fixed9); }
void R10() { Single(ByKiller(Data().death10)); }
void R11() { Single(ByKiller(Data().death11)); }
void R12() {
  if (sequoia_ship_beaten) sequoia_obj_end();
  else Single(Data().fixed12);
}
void R13() {
  if (sequoia_ship_beaten) sequoia_obj_end();
  else Single(Data().fixed13);
}
void R14() { Group(ByKiller(Data().death14)); }
void R15() {
  const SequoiaObject& o = Cur();
  // The burst lies 8 above the record; below y 8 that would be negative, so it is left out.
  if (o.y >= 8) sequoia_explosion_burst(o.x + 8, o.y - 8);
  Group(ByKiller(Data().death15));
}
void R16() {
  if (sequoia_ship_beaten) sequoia_group_end();
  else Group(Data().fixed16);
}
void R17() {
  if (sequoia_ship_beaten) sequoia_group_end();
  else Group(Data().fixed17);
}
void R18() { Big(ByKiller(Data().death18)); }
// Counts one round of the loop script. With work[0] at 5, four calls restart the loop and the
// fifth goes on; a nonzero work[1], set by R20, selects the second ending.
void R19() {
  SequoiaObject& o = Cur();
  const bool second = o.work[1] != 0;
  --o.work[0];
  if (o.work[0] != 0) Single(Data().loop);
  else Single(second ? Data().loop_end2 : Data().loop_end);
}
void R20() {
  SequoiaObject& o = Cur();
  ++o.work[1];
  o.work[0] = 5;
  Single(Data().loop);
}
void R21() { Single(Data().fixed21); }
// Sets up the first, long run of the loop: 255 rounds, with work[1] 0 so that R19 takes the first
// ending.
void R22() {
  SequoiaObject& o = Cur();
  o.work[1] = 0;
  o.work[0] = 255;
  Single(Data().loop);
}
void R23() { Big(Cur().y >= 152 ? Data().big_high : Data().big_low); }
// The wait of a curving shot. While work[0] lasts, the script comes from entries 2-17, afterwards
// from 18-33, both by half the direction: direction 10 gives entry 7, then entry 23.
void R24() {
  SequoiaObject& o = Cur();
  const int32_t d = (o.work[1] & 31) / 2;
  if (o.work[0] != 0) {
    --o.work[0];
    Shot(Data().shot_scripts[2 + d]);
  } else {
    Shot(Data().shot_scripts[18 + d]);
  }
}
// Turns the shot by 2 of 32 directions per call, wrapping at 32: from 30 it goes to 0 and entry
// 18. work[2] counts the turns, and at 31 the final script takes over.
void R25() {
  SequoiaObject& o = Cur();
  if (o.work[2] == 31) {
    Shot(Data().curve_final);
    return;
  }
  ++o.work[2];
  o.work[1] = uint8_t((o.work[1] + 2) & 31);
  Shot(Data().shot_scripts[18 + o.work[1] / 2]);
}

// The position in the table is the routine's id, so entries must not be moved; ids 0-2 have no
// routine here.
constexpr SequoiaRoutine kPage0[26] = {nullptr, nullptr, nullptr, sequoia_obj_morph, R4, R5, R6, R7, R8,
                                       R9, R10, R11, R12, R13, R14, R15, R16, R17, R18, R19, R20, R21, R22,
                                       R23, R24, R25};

// ---- Enemy shots -----------------------------------------------------------------------------

SequoiaObject* Refused() {
  // The scratch record also becomes the current object, so later writes through either pointer
  // touch no pool record.
  sequoia_cur_obj = sequoia_obj_scratch;
  return sequoia_obj_scratch;
}

// A shot record for the shooter, or none.
SequoiaObject* TakeShot(bool counted, const SequoiaObject* shooter) {
  // The allocation stands last, so a shooter with attr bit 4 set or a running shot block never
  // uses up a record. On success the current object is the new shot, no longer the shooter.
  if ((shooter->attr & 0x10) != 0 || sequoia_shot_block != 0 || !sequoia_obj_alloc_shot(counted)) return nullptr;
  return sequoia_cur_obj;
}

// The shot from its template, playing `script` from the next frame.
SequoiaObject* ShotFrom(SequoiaObject* s, const SequoiaTemplate& tpl, const uint8_t* script) {
  // The template must come first: it fills the side tables with its own scripts, and the next line
  // then replaces only the start script. The death script stays the template's.
  sequoia_obj_from_template(s, tpl);
  sequoia_obj_cur_script[sequoia_obj_index(s)] = sequoia_script_ref(script);
  return s;
}

SequoiaObject* GroupShot(SequoiaObject* shooter, int32_t entry, uint8_t hp) {
  // shooter[2] is the first record of the group's second row, 16 less in y than the first, so both
  // rows are checked for attr bit 4.
  if ((shooter[2].attr & 0x10) != 0 || shooter->y < 40) return Refused();
  SequoiaObject* s = TakeShot(true, shooter);
  if (s == nullptr) return Refused();
  ShotFrom(s, *Data().group_shot, Data().shot_scripts[entry]);
  // Written after the template, whose record image would otherwise overwrite it.
  s->hp = hp;
  sequoia_sound_request(12);
  return s;
}

// Joystick nibbles (pressed bits: 0 right, 1 left, 2 down, 3 up) as
// directions; 255 for none.
constexpr uint8_t kJoystick[16] = {255, 8, 24, 255, 16, 12, 20, 16, 0, 4, 28, 0, 255, 8, 24, 255};

// ---- Stage events ----------------------------------------------------------------------------

struct Placed {
  int16_t id;
  uint8_t x;
};
constexpr Placed kTargetA[2] = {{54, 32}, {101, 208}};
constexpr Placed kTargetB[3] = {{35, 48}, {176, 88}, {263, 120}};
constexpr Placed kShotOnly[6] = {{91, 136}, {255, 48}, {336, 88}, {266, 120}, {201, 168}, {139, 192}};
constexpr Placed kSpecial[4] = {{126, 32}, {82, 64}, {14, 192}, {123, 208}};

template <size_t N>
const Placed* Find(const Placed (&table)[N], int32_t id) {
  for (const Placed& p : table)
    if (p.id == id) return &p;
  return nullptr;
}

void Place(const SequoiaTemplate& tpl, uint8_t x) {
  // The result can be ignored: with no free record the current object is the scratch record, and
  // the template and x land there. x comes last because the template's image has its own.
  sequoia_obj_alloc(false);
  sequoia_obj_from_template(sequoia_cur_obj, tpl);
  sequoia_cur_obj->x = x;
}

// Find must succeed here and in the next three events, as its result is used unchecked.
// sequoia_item_event returns each of them only for ids in its table, so sequoia_event_id must
// still hold that id when they run.
void TargetA() { Place(*Data().target_a, Find(kTargetA, sequoia_event_id)->x); }
void TargetB() { Place(*Data().target_b, Find(kTargetB, sequoia_event_id)->x); }
void ShotOnly() { Place(*Data().target_shot_only, Find(kShotOnly, sequoia_event_id)->x); }
void Special() { Place(*Data().special_item, Find(kSpecial, sequoia_event_id)->x); }
void SmallLeft() { Place(*Data().small_enemy, 0); }
// The right-hand enemy comes only with two players in the game, in whatever state other than
// absent.
void SmallRight() {
  if (sequoia_player1->state != kPlayerAbsent && sequoia_player2->state != kPlayerAbsent)
    Place(*Data().small_enemy, 240);
}
// Entry 22 is the routine that sequoia_obj_end runs for drop 8 (14 + 8).
void DropEight() { sequoia_tables().items[22](); }
void CreditsBonus() {
  if (sequoia_credits <= 7) return;
  sequoia_obj_alloc(true);
  sequoia_obj_from_template(sequoia_cur_obj, *Data().credits_bonus);
}

}  // namespace

SequoiaRoutine sequoia_page0_routine(int32_t id) { return id >= 3 && id <= 25 ? kPage0[id] : nullptr; }

SequoiaObject* sequoia_obj_spawn_shot(bool counted, int32_t direction, SequoiaObject* shooter) {
  SequoiaObject* s = TakeShot(counted, shooter);
  if (s == nullptr) return Refused();
  // Shot sets above 4 use the last table, so set 6 fires like set 4. The direction is cut to 0-31.
  const int32_t set = sequoia_shot_set > 4 ? 4 : sequoia_shot_set;
  return ShotFrom(s, *Data().shot, Data().shot_sets[set][direction & 31]);
}

void sequoia_shot_muzzle(SequoiaObject* shooter, SequoiaObject* shot) {
  // Offsets are signed pairs; the sums are cut to a byte and attr bit 4 is not adjusted.
  const int8_t* pair = Data().muzzles[(shooter->kind & 0x10) != 0 ? 1 : 0][shooter->work[0] & 31];
  shot->x = uint8_t(shooter->x + pair[0]);
  shot->y = uint8_t(shooter->y + pair[1]);
}

SequoiaObject* sequoia_obj_spawn_curving_shot(int32_t delay, int32_t direction, SequoiaObject* shooter) {
  SequoiaObject* s = TakeShot(true, shooter);
  if (s == nullptr) return Refused();
  // Starts on the same entries R24 uses while waiting; work[0] and work[1] are what R24 and R25
  // read later.
  ShotFrom(s, *Data().curving_shot, Data().shot_scripts[2 + (direction & 31) / 2]);
  s->work[0] = uint8_t(delay);
  s->work[1] = uint8_t(direction & 31);
  return s;
}

SequoiaObject* sequoia_obj_spawn_curving_shot_18(int32_t d, SequoiaObject* s) { return sequoia_obj_spawn_curving_shot(18, d, s); }
SequoiaObject* sequoia_obj_spawn_curving_shot_14(int32_t d, SequoiaObject* s) { return sequoia_obj_spawn_curving_shot(14, d, s); }
SequoiaObject* sequoia_obj_spawn_curving_shot_10(int32_t d, SequoiaObject* s) { return sequoia_obj_spawn_curving_shot(10, d, s); }

SequoiaObject* sequoia_group_spawn_shot(bool twin, int32_t direction, SequoiaObject* shooter) {
  // Entries 34-49 hold the group's 16 directions, two of the 32 to an entry: direction 9 gives
  // entry 38.
  return GroupShot(shooter, 34 + (direction & 31) / 2, twin ? 2 : 1);
}

SequoiaObject* sequoia_group_spawn_shot_pattern(int32_t n, SequoiaObject* shooter) {
  // Patterns are entries 50-62. Unlike a direction, n is not wrapped; a number outside the range
  // is refused.
  if (n < 0 || n > 12) return Refused();
  return GroupShot(shooter, 50 + n, 1);
}

int32_t sequoia_turn_decision_lead(SequoiaObject* o) {
  const uint8_t aim = o->aim;
  SequoiaPlayer* nearer = nullptr;
  sequoia_dir_to_player(o, &nearer);
  // The call is wanted only for the nearer player; aim is put back so that the joystick alone
  // turns it.
  o->aim = aim;
  const int32_t player = nearer == sequoia_player1 ? 0 : 1;
  // The input is active low, hence the inversion. Directions run clockwise from 0 for up: right is
  // 8, down 16, left 24. Right with down is index 5, direction 12; opposite directions cancel out.
  const uint8_t joystick = kJoystick[~sequoia_input_of(player) & 15];
  if (joystick != 255) {
    // d is the clockwise distance. Aim 4 with the stick up gives 28, so the aim goes back to 2; at
    // 0 or exactly opposite, 16, it stays.
    const int32_t d = (joystick - o->aim) & 31;
    if (d >= 1 && d <= 15) o->aim = uint8_t((o->aim + 2) & 31);
    else if (d >= 17) o->aim = uint8_t((o->aim - 2) & 31);
  }
  return sequoia_turn_decision_of(o->aim, o->work[0]);
}

SequoiaRoutine sequoia_item_event(int32_t id) {
  if (Find(kTargetA, id)) return TargetA;
  if (Find(kTargetB, id)) return TargetB;
  if (Find(kShotOnly, id)) return ShotOnly;
  if (Find(kSpecial, id)) return Special;
  switch (id) {
    case 128:
      return SmallLeft;
    case 129:
      return SmallRight;
    case 68:
      return DropEight;
    case 36:
      return CreditsBonus;
    default:
      return nullptr;
  }
}

// Both objects use the same record, so starting one replaces the other.
void sequoia_ending_object_a() { sequoia_obj_from_template(sequoia_obj_record(kSecondPool), *Data().ending_a); }
void sequoia_ending_object_b() { sequoia_obj_from_template(sequoia_obj_record(kSecondPool), *Data().ending_b); }

void sequoia_ending_group() {
  SequoiaObject* first = sequoia_obj_record(115);
  sequoia_obj_from_template(first, *Data().ending_group);
  // The attribute carries bit 8 of the y position, so these records get the first one's bit along
  // with its look.
  for (const int32_t i : {117, 123, 125}) sequoia_obj_record(i)->attr = first->attr;
  sequoia_obj_record(117)->y = uint8_t(first->y - 16);
  sequoia_obj_record(123)->y = uint8_t(first->y - 32);
}
