/*
 * Resolves contact between the two fighters and their shots, and pushes the fighters apart when
 * their push boxes overlap. A hit runs from the box tests through hit-stop, facing, damage and
 * guard to the reaction, sound, sparks and score; plr_attack_check does this for a fighter's own
 * attack and shot_hit_opponent for a shot. The box tests leave their findings in the shared
 * collision_result, which the sparks and the push read, so no other test may come in between.
 * Damage has to run before the reaction and the score, because both read the guard or vitality it
 * leaves.
 */
#include "titles/damson/sound/sound_requests.h"
#include "titles/damson/player/hit_checks.h"
#include "titles/damson/player/hit_rules.h"

#include <algorithm>
#include <cstdlib>

#include "shell/menus/play_stats.h"
#include "shell/system/debug_print.h"
#include "shell/title/title_settings.h"
#include "titles/damson/flow/hud_scores.h"
#include "titles/damson/flow/one_player.h"
#include "titles/damson/draw/screen_layers.h"
#include "titles/damson/effects/effect_manager.h"
#include "titles/damson/effects/round_effects.h"
#include "titles/damson/work/animation.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/system/settings_tables.h"
#include "titles/damson/fighters/common_data.h"
#include "titles/damson/flow/cpu_level.h"
#include "titles/damson/flow/frame_run.h"
#include "titles/damson/flow/round_rules.h"
#include "titles/damson/flow/status_display.h"
#include "titles/damson/player/hit_rules.h"
#include "titles/damson/work/random.h"
#include "titles/damson/work/work_record.h"

CollisionResult collision_result;
// Set on each call of Damage from the guard decision alone, so it stays 1 even when the chip then
// knocks the defender out.
uint8_t hit_reduced;

namespace {

enum : uint8_t { kNormal = 0, kAspen = 1, kDamson = 2 };
// Divisors against 16: entry 3 (16) leaves the damage alone, 8 doubles it and 32 halves it.
constexpr uint8_t kHandicapFactors[8] = {8, 10, 13, 16, 20, 24, 28, 32};
constexpr uint8_t kHitStop = 14;
constexpr int16_t kThrowGuardFrames = 18;
constexpr int32_t kPushLimit = 8;
constexpr int32_t kGuardSound = 114;
constexpr uint8_t kKnockOutRoutine = 56;

// The rows a byte of the fighter data may name; one outside stands at the
// first row and is reported once (corrupted fighter data).
enum TableName { kPointsTable, kSpecialTable, kDamageTable, kRandomTable, kGuardClassTable, kGuardTypeTable,
                 kDefenceTable, kTableNames };
// Keeps a bad data byte from reading past its table; the report is limited to one per table
// because a bad frame would otherwise repeat it on every hit.
int32_t Bounded(int32_t index, int32_t rows, TableName table) {
  if (index >= 0 && index < rows) return index;
  static bool reported[kTableNames];
  if (!reported[table]) {
    reported[table] = true;
    DebugPrint("hit check: fighter data index %d outside table %d (%d rows)\n", int(index), int(table), int(rows));
  }
  return 0;
}

int32_t Whole(int32_t fixed) { return fixed >> 16; }

// Multiplies instead of shifting so that a negative dx is handled plainly, keeps the fraction of
// x, and passes the new whole part on so both forms of the position agree.
void MoveX(PlayerWork& p, int32_t dx) {
  p.work.x += dx * 65536;
  p.work.set_x_int(Whole(p.work.x));
}

// A fighter takes part once its round's spawn has made it active.
bool Active(const PlayerWork& p) { return p.work.active != 0; }

const uint8_t* Frame(const WorkRecord& w) { return w.frame_ptr.get(); }
// A work without a frame reads as 0, which means standing rather than crouching, guard type 0 and
// no counter factor.
uint8_t FrameByte(const WorkRecord& w, int32_t at) { return Frame(w) != nullptr ? Frame(w)[at] : 0; }

// The hit id of an attack box: bit 7 reads as id 1.
uint8_t HitId(const uint8_t* box) { return (box[kAtkHitId] & 0x80) != 0 ? 1 : box[kAtkHitId]; }

// ---- Damage ----

struct HitOutcome {
  // GuardDecision sets both flags for a chip hit and only this one for a full guard.
  bool guarded;  // a full guard or a chip hit
  bool chip;
  int32_t damage;
};

// Strength 0x85 is row 5 with the knock-out bit, so entry 17 + 5 = 22. For versions other than
// NORMAL a defender below 0 vitality also selects the knock-out column, so this must be called
// after Damage has taken the vitality away.
uint8_t PointsEntry(const PlayerWork& attacker, const PlayerWork& defender, const uint8_t* box) {
  const FighterTables& t = *fighter_tables;
  const uint8_t strength = box[kAtkStrength];
  const int32_t c = strength & 63;
  const bool knock_out = (strength & 0x80) != 0 || (attacker.work.version != kNormal && defender.vitality < 0);
  if (c & 32) {
    const int32_t s = Bounded(c - 32, kSpecialStrengths, kPointsTable);
    return t.points[(knock_out ? 38 : 34) + s];
  }
  const int32_t n = Bounded(c, kNormalStrengths, kPointsTable);
  return t.points[(knock_out ? 17 : 0) + n];
}

int32_t BaseDamage(const PlayerWork& attacker, const PlayerWork& defender, const uint8_t* box) {
  const FighterTables& t = *fighter_tables;
  const int32_t c = box[kAtkStrength] & 63;
  if (c & 32) {
    // Only strengths 32-63 reach the special rows.
    const uint8_t* row = t.special[Bounded(c - 32, kSpecialRows, kSpecialTable)];
    // Both thresholds look at the attacker's vitality, and the low one is tested first. In the
    // middle band the damage depends on what the defender has left: vitality 80 with a shift of 2
    // loses 80 - 20 = 60.
    if (row[1] >= attacker.vitality) return row[2];
    if (attacker.vitality < row[3]) return defender.vitality - (defender.vitality >> row[0]);
    return row[4];
  }
  const int32_t column = Bounded(attacker.damage_column, kDamageColumns, kDamageTable);
  const auto& table = attacker.work.version == kDamson ? t.damage_damson : t.damage;
  return table[Bounded(c, kDamageRows, kDamageTable)][column];
}

// The divisions drop the fraction: 7 becomes 10 for factor 1 and 8 for factor 4.
int32_t FactorClass(int32_t damage, uint8_t factor) {
  switch (factor) {
    case 1: return damage + damage / 2;
    case 2: return damage * 2;
    case 3: return damage * 3;
    case 4: return damage + damage / 4;
    default: return damage;
  }
}

int32_t RandomDamage(const PlayerWork& attacker, const uint8_t* box) {
  int32_t row = attacker.vitality >= 60 ? box[kAtkRandomHigh] : box[kAtkRandomLow];
  if (attacker.work.version == kNormal) {
    // Rows 0-5 are read as they are and the rest skip 12 rows, so row 6 reads row 18; NORMAL
    // therefore never uses rows 6-17, while the other versions are held to rows 0-16.
    if (row > 5) row += 12;
  } else if (row > 16) {
    row = 0;
  }
  // The table has the random part for 32 equally addressed columns; the low five bits of the
  // random byte choose one.
  return fighter_tables->random[Bounded(row, kRandomRows, kRandomTable)][rand8() & 31];
}

// The guard: the human NORMAL defender's own 1 in 512, else the guard row
// of its frame's guard type by the attack's class and the body box.
HitOutcome GuardDecision(PlayerWork& defender, const uint8_t* box, int32_t chosen) {
  const uint8_t cls = box[kAtkGuardClass], kind = box[kAtkKind];
  // The random call stands last, so it is made only when every other condition holds. Moving it
  // forward would make extra calls and change which hits get this guard.
  if (defender.human != 0 && defender.work.version == kNormal && defender.push_state == 0 && defender.state != 10 &&
      defender.state != 7 && defender.guard == 0 && defender.vitality >= 0 &&
      defender.vitality == defender.vitality_shown && defender.lock == 0 && rand_one_in_512() != 0) {
    defender.guard = 1;
    return {true, cls == 3, 0};
  }
  const int32_t type = Bounded(FrameByte(defender.work, kFrameGuardType), kGuardTypes, kGuardTypeTable);
  HitOutcome o = {false, false, 0};
  if (cls == 3 && kind == 19) {
    // This attack skips the guard table: a defender whose frame has guard type 1 takes a chip hit,
    // and one with another type is struck.
    o.guarded = o.chip = type == 1;
  } else {
    // Each class has three bytes, one per body box, so class 2 against box 1 reads entry 7. Class
    // 4 with kind 18 borrows the row of class 2.
    const int32_t c = Bounded(cls == 4 && kind == 18 ? 2 : cls, kGuardClasses, kGuardClassTable);
    const uint8_t v = fighter_tables->guard[type][c * 3 + chosen];
    // 0 means struck, bit 7 a chip hit, and another value a full guard, the one outcome of the
    // table that calls cpu_level_adjust.
    if (v != 0) {
      o.guarded = true;
      o.chip = (v & 0x80) != 0;
      if (!o.chip) cpu_level_adjust();
    }
  }
  // The flag is only raised here. An unguarded hit leaves the earlier value, and SelectReaction
  // goes by that value rather than by the outcome.
  if (o.guarded) defender.guard = 1;
  return o;
}

void KnockOutEffect(PlayerWork& defender) {
  WorkRecord* w = eff_alloc();
  if (w != nullptr) {
    *w = WorkRecord{};
    w->active = 1;
    w->routine_no = kKnockOutRoutine;
    w->owner = &defender.work;
    w->variant = 0;
    // A shot can call this with the defender still standing, which gives kind 0; kind 1 is the
    // real knock-out.
    w->kind = defender.vitality < 0 ? 1 : 0;
    w->x = defender.work.x;
    w->y = defender.work.y;
  }
  // Set even when no effect record was free.
  round_state.ko_effect_shown = 1;
}

// Works in a fixed order: base, handicap, counter factor, random part, defence, doubling, low
// vitality, chip. Base 20 with a random 2 makes 22; a defence of 8 removes 22 * 8 / 32 = 5,
// leaving 17; a defender at vitality 18 then takes off 17 * 12 / 32 = 6, so 11 are lost and 7
// remain. A chip hit skips the handicap, counter, random and defence steps.
HitOutcome Damage(PlayerWork& attacker, PlayerWork& defender, const uint8_t* box, int32_t chosen, bool counter,
                  bool shot) {
  int32_t damage = BaseDamage(attacker, defender, box);
  HitOutcome o = GuardDecision(defender, box, chosen);
  hit_reduced = o.chip ? 1 : 0;
  // A full guard ends here with damage 0, before vitality is touched.
  if (o.guarded && !o.chip) return o;
  if (!o.guarded) {
    damage = handicap_scale(defender, damage);
    if (counter) {
      ++game_state.counter_hits;
      if (defender.work.version == kNormal) damage = FactorClass(damage, FrameByte(defender.work, kFrameFactor));
    }
    damage = std::max(1, damage + RandomDamage(attacker, box));
    const uint8_t* defence = defender.defence.get();
    const int32_t d = defence != nullptr ? defence[Bounded(defender.damage_column, kDamageColumns, kDefenceTable)] : 0;
    // Defence counts in 32nds of the damage; a value of 32 or more still lets 1 through.
    const int32_t removed = damage * d / 32;
    damage = removed >= damage ? 1 : damage - removed;
  }
  // Placed after the guard branch, so chip hits are doubled as well as clean ones.
  if (IsUnlockableOn(4) && game_state.demo_fight == 0 && game_settings.game_mode != 3 && (defender.side == 1 || game_state.link_game != 0)) {
    damage *= 2;
  }
  if (defender.vitality >= 0 && defender.vitality <= 30) {
    static constexpr uint8_t kReduction[7] = {24, 20, 16, 12, 8, 4, 0};
    // Steps of five points: vitality 0-5 takes 24/32 off the damage and 26-30 takes 4/32 off. Zero
    // needs its own case to stay in the first step by intent rather than by rounding.
    const int32_t step = defender.vitality == 0 ? 0 : (defender.vitality - 1) / 5;
    damage = std::max(1, damage - damage * kReduction[step] / 32);
  }
  if (o.chip) {
    // Without the first case a damage of 1-3 would divide to 0; this way a chip always costs at
    // least 1.
    damage = damage <= 3 ? 1 : damage / 4;
  } else if (defender.side == 0) {
    CountPlayerDamage();
  }
  o.damage = damage;
  defender.vitality = int16_t(defender.vitality - damage);
  // Vitality 0 is still alive; a knock-out is below 0 and is stored as exactly -1. Clearing the
  // guard makes SelectReaction choose a struck reaction for a fatal chip. For shots the effect is
  // left to shot_hit_opponent, which would otherwise start a second one.
  if (defender.vitality < 0) {
    defender.vitality = -1;
    if (!shot) KnockOutEffect(defender);
    o.chip = false;
    defender.guard = 0;
  }
  if (attacker.work.version == kDamson && shot) {
    defender.shot_reaction = box[kAtkHitId];
    // Bit 7 of the hit id makes the signed byte negative, so the same byte carries both the
    // reaction and the recovery mark.
    if (int8_t(box[kAtkHitId]) < 0) defender.recovery = 1;
  }
  return o;
}

// ---- The defender's reaction ----

uint8_t ReactionFacing(const PlayerWork& attacker, const PlayerWork& defender, uint8_t kind) {
  const bool normal = attacker.work.version == kNormal;
  const uint8_t toward = attacker.work.x < defender.work.x ? 1 : 0;
  const uint8_t anim = attacker.work.sub_index;
  bool face = false;
  switch (attacker.character) {
    case 0: face = normal ? kind == 16 : anim == 79 && kind == 14; break;
    case 1: face = kind == 11; break;
    case 2: face = kind == 13; break;
    case 4: face = anim == 79 && kind == 10; break;
    case 5: face = kind == 11 || kind == 16; break;
    case 6: face = kind == 10 || (attacker.work.version == kDamson && kind == 14); break;
    case 8: return attacker.state == 23 ? uint8_t(attacker.work.facing ^ 1) : attacker.work.facing;
    case 11: return normal ? attacker.work.facing : attacker.throw_facing;
    default: break;
  }
  return face ? toward : attacker.work.facing;
}

// Turns the box's guard class and kind into the reaction number. A standing fighter reacts with
// the body box number 0-2 to class 0, 3 or 4 is a guard standing or crouching, 5 or 6 is struck
// crouching or standing, and 8 or 9 is for a defender with push_state set, which outranks
// guarding. Classes 3 and 4 otherwise use the kind itself, and a class above 4 keeps the body box
// number.
void SelectReaction(PlayerWork& attacker, PlayerWork& defender, const uint8_t* box, int32_t chosen) {
  defender.knock_down = 0;
  defender.hit_kind_in = uint8_t(chosen);
  const bool crouch = FrameByte(defender.work, kFrameCrouch) != 0;
  const bool guarding = defender.guard != 0;
  const uint8_t cls = box[kAtkGuardClass], kind = box[kAtkKind];
  const uint8_t guard_reaction = crouch ? 4 : 3, struck = crouch ? 5 : 6;
  // Written through this reference, so the starting value, the body box, stands wherever no branch
  // below assigns.
  uint8_t& r = defender.hit_kind_in;
  if (cls <= 2) {
    if (defender.push_state != 0) r = 8;
    else if (guarding) r = guard_reaction;
    else if (cls == 0) r = crouch ? 5 : uint8_t(chosen);
    else r = cls == 1 ? 7 : struck;
  } else if (cls == 4) {
    r = kind;
    // Starts as 0xFF and is lowered to 1 further down only for a struck defender who survives, or
    // a guard against a human attacker outside NORMAL. It stays 0xFF against a defender with
    // push_state set.
    if (kind == 18) attacker.contact_mark = 0xFF;
    if (defender.push_state != 0) {
      r = 8;
    } else if (kind == 18) {
      if (guarding) {
        r = guard_reaction;
        if (attacker.human != 0 && attacker.work.version != kNormal) attacker.contact_mark = 1;
      } else {
        r = struck;
        if (defender.vitality >= 0) attacker.contact_mark = 1;
      }
    } else if (guarding) {
      r = guard_reaction;
    }
  } else if (cls == 3) {
    r = kind;
    // Kind 19 knocks down only when the attacker is not NORMAL, and its guard reaction is 3 even
    // for a crouching defender.
    if (kind == 19) {
      if (defender.push_state != 0) {
        r = 9;
      } else {
        if (attacker.work.version != kNormal) defender.knock_down = 1;
        r = guarding ? 3 : struck;
      }
    } else if ((kind == 10 || kind == 11 || kind == 16) && defender.push_state != 0) {
      r = 9;
    } else {
      // The knock-down mark is set before the guard is looked at, so a guarded attack of this
      // class carries it too.
      defender.knock_down = 1;
      if (guarding) r = guard_reaction;
    }
  }
}

WorkRecord* Spark(uint8_t routine, uint8_t type, uint8_t facing, uint8_t layer) {
  return hit_spark(routine, type, facing, layer);
}

// The sparks are the attacker's.
void HitEffects(PlayerWork& attacker, const uint8_t* box, const HitOutcome& o, const WorkRecord& striker) {
  const uint8_t facing = attacker.work.facing;
  // The layer comes from the frame of whatever struck, the shot or the attacker, while the facing
  // is the attacker's in both cases.
  const uint8_t layer = FrameByte(striker, kFrameLayer);
  if (WorkRecord* w = Spark(kHitSparkRow, o.guarded ? 3 : box[kAtkHitLevel], facing, layer)) w->owner = &attacker.work;
  // The bit that asks for character 11's extra spark sits in a different place for NORMAL than for
  // the other versions.
  const uint8_t double_bit = attacker.work.version == kNormal ? 0x80 : 0x40;
  if (attacker.character == 11 && (box[kAtkStrength] & double_bit) != 0) {
    if (WorkRecord* w = Spark(kFighterEffectRow, 4, facing, layer)) w->owner = &attacker.work;
  }
}

void HitSound(PlayerWork& attacker, PlayerWork& defender, const uint8_t* box, const HitOutcome& o) {
  snd_hit_voice_66(&defender.work);
  int32_t code = o.guarded ? kGuardSound : box[kAtkSound];
  // Moves sounds 40-42 to 43-45 for this one stance. The guard sound, 114, lies outside the range
  // and is never shifted.
  if (code >= 40 && code <= 42 && attacker.character == 7 && attacker.push_state == 1 && attacker.stance == 1) code += 3;
  snd_request_fwd(&attacker.work, code, attacker.side & 1);
}

// Guarded hits score nothing, and score_lock holds back only attackers that are not NORMAL.
void Score(PlayerWork& attacker, const PlayerWork& defender, const uint8_t* box, const HitOutcome& o) {
  if (o.guarded) return;
  if (attacker.work.version != kNormal && game_state.score_lock != 0) return;
  const uint8_t entry = PointsEntry(attacker, defender, box);
  score_add(entry, attacker.side & 1);
  if (IsUnlockableOn(0)) score_add(entry, attacker.side & 1);
}

// Both sides' hit-stop; the defender's hit level.
void HitStop(PlayerWork& attacker, PlayerWork& defender, const uint8_t* box) {
  defender.hit_level_in = box[kAtkHitLevel];
  attacker.hit_stop = defender.hit_stop = kHitStop;
}

}  // namespace

// Kinds 0-2 are the body boxes, 3 the weak point, 4 the attack and the rest push. Index 0 in the
// frame means no box, so a table's first row is never returned.
const uint8_t* work_box(const WorkRecord& w, int32_t kind) {
  const uint8_t* frame = Frame(w);
  if (frame == nullptr) return nullptr;
  const uint8_t index = frame[kFrameBody + kind];
  if (index == 0) return nullptr;
  const uint8_t* table = nullptr;
  int32_t size = 4;
  switch (kind) {
    case 0: case 1: case 2: table = w.char_tables[kBoxBody1 + kind].get(); break;
    case 3: table = w.char_tables[kBoxWeak].get(); break;
    case 4: table = w.char_tables[kBoxAttack].get(); size = 12; break;
    default: table = w.char_tables[kBoxPush].get(); break;
  }
  return table != nullptr ? table + index * size : nullptr;
}

bool box_overlap(const WorkRecord& wa, const uint8_t* a, const WorkRecord& wb, const uint8_t* b) {
  CollisionResult& r = collision_result;
  const int32_t ax = int8_t(a[0]), bx = int8_t(b[0]);
  // Offsets are mirrored when facing is 0: offset 10 at x 100 gives 90, and 110 for the other
  // facing.
  const int32_t xa = Whole(wa.x) + (wa.facing == 0 ? -ax : ax);
  const int32_t xb = Whole(wb.x) + (wb.facing == 0 ? -bx : bx);
  const int32_t e = a[2] + b[2];
  if (uint16_t(e + xa - xb) > 2 * e) return false;
  const int32_t ya = Whole(wa.y) + int8_t(a[1]), yb = Whole(wb.y) + int8_t(b[1]);
  const int32_t l = a[3] + b[3];
  // Positive when the first box has the lower x, else negative: centres 100 and 110 with e = 12
  // give 2, swapped they give -2. It is stored before the vertical test, so it changes even when
  // the function returns false.
  r.overlap_x = int16_t(xa < xb ? e + xa - xb : xa - xb - e);
  if (uint16_t(l + ya - yb) > 2 * l) return false;
  r.overlap_y = int16_t(ya < yb ? l + ya - yb : ya - yb - l);
  r.mid_x = int16_t((xa + xb) / 2);
  r.mid_y = int16_t((ya + yb) / 2);
  return true;
}

// Returns the body box struck deepest vertically, or -1 with chosen and counter_hit left from the
// last hit. Each centre is saved within the loop because the next test overwrites mid_x and mid_y.
int32_t body_box_choose(const WorkRecord& attacker, const uint8_t* attack, const WorkRecord& body) {
  CollisionResult& r = collision_result;
  int32_t mask = 0;
  for (int32_t i = 0; i < 3; ++i) {
    const uint8_t* b = work_box(body, i);
    if (b == nullptr || !box_overlap(attacker, attack, body, b)) continue;
    mask |= 1 << i;
    r.centre_x[i] = r.mid_x;
    r.centre_y[i] = r.mid_y;
    r.depth[i] = int16_t(std::abs(r.overlap_y));
  }
  if (mask == 0) return -1;
  const int16_t* d = r.depth;
  int32_t chosen = 0;
  switch (mask) {
    case 1: chosen = 0; break;
    case 2: chosen = 1; break;
    case 4: chosen = 2; break;
    case 3: chosen = d[0] >= d[1] ? 0 : 1; break;
    case 5: chosen = d[0] >= d[2] ? 0 : 2; break;
    case 6: chosen = d[1] >= d[2] ? 1 : 2; break;
    // With all three struck, depths 6, 6 and 4 choose box 1, since box 0 has to be strictly deeper
    // than box 1 here.
    default: chosen = d[0] > d[1] ? (d[0] >= d[2] ? 0 : 2) : (d[1] >= d[2] ? 1 : 2); break;
  }
  r.chosen = uint8_t(chosen);
  r.mid_x = r.centre_x[chosen];
  r.mid_y = r.centre_y[chosen];
  // The weak point struck too: a counter hit.
  const uint8_t* weak = work_box(body, 3);
  // The weak point test below overwrites the middle point, and the sparks must appear at the
  // chosen body box, so it is kept and put back. The overlaps are not restored.
  const int16_t mx = r.mid_x, my = r.mid_y;
  r.counter_hit = weak != nullptr && box_overlap(attacker, attack, body, weak) ? 1 : 0;
  r.mid_x = mx;
  r.mid_y = my;
  return chosen;
}

int32_t handicap_scale(const PlayerWork& defender, int32_t value) {
  if (game_settings.game_mode != 1) return value;
  // Multiplies before dividing to keep precision: 15 at factor 24 gives 240 / 24 = 10. The mask
  // keeps the setting inside the eight factors.
  return value * 16 / kHandicapFactors[settings.live.buttons.sides[defender.side & 1].handicap & 7];
}

void plr_attack_check_both() {
  // A freeze also stops the two countdowns below, so hit-stop lasts longer by the frozen frames.
  if (game_state.freeze != 0) return;
  for (PlayerWork& p : player_works) {
    // Counted down before the attacks are tested: a value of 1 ends now and the fighter can be hit
    // this frame, while a stored 2 is still 1 at the test.
    if (p.hit_stop != 0) --p.hit_stop;
    // A move that stores 2 here every frame keeps its player out of reach.
    if (p.untouchable_timer != 0) --p.untouchable_timer;
  }
  PlayerWork& a = player_works[0];
  PlayerWork& b = player_works[1];
  if (!Active(a) || !Active(b)) return;
  // Side 0 goes first. When it hits, its own hit_stop is set too, so side 1's attack is turned
  // away in the same frame and the two cannot trade blows.
  if (a.human != 0 || game_state.human_only == 0) plr_attack_check(a, b);
  if (b.human != 0 || game_state.human_only == 0) plr_attack_check(b, a);
}

void plr_attack_check(PlayerWork& attacker, PlayerWork& defender) {
  const uint8_t* box = work_box(attacker.work, 4);
  if (box == nullptr) {
    // Once the attack box is gone the id is forgotten, so the next attack may use the same id and
    // hit again.
    defender.last_hit_id = 0;
    return;
  }
  if (defender.hit_stop != 0 || defender.no_hit != 0 || defender.untouchable_timer != 0) return;
  const uint8_t id = HitId(box);
  // One id hits once while the box stays out; a move that strikes several times must change the
  // id, for example from 1 to 2. Id 0 matches the cleared value and so does not hit after a reset.
  if (id == defender.last_hit_id) return;
  const uint8_t kind = box[kAtkKind];
  const bool throw_kind = kind == 11 || kind == 13;
  if (throw_kind && defender.throw_guard_timer != 0) return;
  const int32_t chosen = body_box_choose(attacker.work, box, defender.work);
  if (chosen < 0) return;
  // Started only on contact, so a throw that misses does not protect the defender from the next
  // one.
  if (throw_kind) defender.throw_guard_timer = kThrowGuardFrames;
  // Counts contacts on a computer defender, guarded ones included.
  if (defender.human == 0) ++round_state.attack_hits;
  defender.last_hit_id = id;
  if (attacker.work.version != kNormal) defender.recovery = 0;
  HitStop(attacker, defender, box);
  defender.hit_from = ReactionFacing(attacker, defender, kind);
  const HitOutcome o = Damage(attacker, defender, box, chosen, collision_result.counter_hit != 0, false);
  SelectReaction(attacker, defender, box, chosen);
  HitSound(attacker, defender, box, o);
  HitEffects(attacker, box, o, attacker.work);
  Score(attacker, defender, box, o);
}

namespace {
PlayerWork* ShotOwner(const WorkRecord& shot) { return AsPlayer(shot.owner.get()); }
}  // namespace

// Makes one of the two tests per frame, chosen by the low bit of the frame count: with shot_parity
// 0, odd frames test the opponent and even frames the other shot.
void shot_collide(WorkRecord* shot) {
  if (shot == nullptr || shot->active != 1) return;
  if ((flow_state.frame_count & 1) != (game_state.shot_parity & 1u)) shot_hit_opponent(shot);
  else shot_vs_shot(shot);
}

void shot_vs_shot(WorkRecord* shot) {
  PlayerWork* owner = ShotOwner(*shot);
  if (owner == nullptr || owner->opponent.get() == nullptr) return;
  WorkRecord* other = owner->opponent->shot.get();
  if (other == nullptr || other->active != 1) return;
  // Shots meet each other with their push boxes; the attack box is used against the fighter.
  const uint8_t* a = work_box(*shot, 5);
  const uint8_t* b = work_box(*other, 5);
  if (a == nullptr || b == nullptr || !box_overlap(*shot, a, *other, b)) return;
  // Both are marked, so it does not matter which of the two shots ran the test.
  shot->vitality = other->vitality = -1;
}

void shot_hit_opponent(WorkRecord* shot) {
  PlayerWork* owner = ShotOwner(*shot);
  if (owner == nullptr || owner->opponent.get() == nullptr) return;
  PlayerWork& defender = *owner->opponent;
  // No hit id is compared for shots; the defender's own timers and the value -2 stored in the shot
  // below take its place.
  if (!Active(defender) || game_state.freeze != 0 || defender.hit_stop != 0 || defender.no_hit != 0 ||
      defender.untouchable_timer != 0) {
    return;
  }
  if (game_state.human_only != 0 && owner->human == 0) return;
  const uint8_t* box = work_box(*shot, 4);
  if (box == nullptr) return;
  const int32_t chosen = body_box_choose(*shot, box, defender.work);
  if (chosen < 0) return;
  owner->shot_hit_flag = 1;
  defender.hit_from = shot->facing;
  HitStop(*owner, defender, box);
  const HitOutcome o = Damage(*owner, defender, box, chosen, collision_result.counter_hit != 0, true);
  // Every contact shows the effect except a chip the defender survives. Damage has already cleared
  // the chip flag on a knock-out.
  if (defender.vitality < 0 || !o.chip) KnockOutEffect(defender);
  SelectReaction(*owner, defender, box, chosen);
  shot->vitality = -2;
  HitSound(*owner, defender, box, o);
  HitEffects(*owner, box, o, *shot);
  Score(*owner, defender, box, o);
}

namespace {

uint8_t PushDirection(const PlayerWork& p) { return p.direction1 != 0 ? p.direction1 : p.direction2; }
// Speed has 8 fraction bits, so 0x0100 and 0x01FF both count as 1 and compare as equal.
int32_t SpeedWhole(const PlayerWork& p) { return std::abs(p.speed) >> 8; }

// The two sides part: side 0 by a, side 1 by b, apart along the overlap.
void Split(PlayerWork& s0, PlayerWork& s1, int32_t o) {
  // Halves the overlap and gives the odd unit to odd: 5 splits into 2 and 3, -5 into -2 and -3.
  const int32_t h = o / 2, odd = h + (o - 2 * h);
  // At equal speeds outside an all NORMAL match both sides move by the half alone, so an odd
  // overlap keeps one unit for a later frame.
  if ((s0.work.version != kNormal || s1.work.version != kNormal) && SpeedWhole(s0) == SpeedWhole(s1)) {
    MoveX(s0, -h);
    MoveX(s1, h);
    s0.left_of = 1;
    s1.left_of = 0;
    return;
  }
  const bool first_faster = SpeedWhole(s0) > SpeedWhole(s1);
  // The faster side gives way by the larger part; at equal speeds side 1 does.
  MoveX(s0, -(first_faster ? odd : h));
  MoveX(s1, first_faster ? h : odd);
  s0.left_of = h < 0 ? 1 : 0;
  s1.left_of = s0.left_of ^ 1;
}

// One side alone moves by the overlap, turned by the pushing side's
// direction.
void PushAlone(PlayerWork& mover, int32_t away, uint8_t direction, int32_t o) {
  // The turn makes the result independent of the sign of the overlap. With away 1 and direction 1,
  // overlaps of 5 and -5 both move by -5; another direction moves by 5. Side 0 passes away -1 and
  // goes the opposite way.
  const bool turned = (direction == 1 && o > 0) || (direction != 1 && o < 0);
  MoveX(mover, turned ? -away * o : away * o);
}

}  // namespace

void plr_push_check() {
  // Leaves before push is cleared, so the flag keeps its last value during the ending.
  if (game_state.ending_flag != 0 && game_state.push_force == 0) return;
  game_state.push = 0;
  PlayerWork& s0 = player_works[0];
  PlayerWork& s1 = player_works[1];
  if (!Active(s0) || !Active(s1)) return;
  const uint8_t* a = work_box(s0.work, 5);
  const uint8_t* b = work_box(s1.work, 5);
  if (a == nullptr || b == nullptr || !box_overlap(s0.work, a, s1.work, b)) return;
  int32_t o = collision_result.overlap_x;
  if (o != 0) game_state.push = 1;
  // At most 8 units are undone per call: an overlap of 20 is cut to 8, and the rest is left to
  // later frames.
  o = std::clamp(o, -kPushLimit, kPushLimit);
  const uint8_t d0 = PushDirection(s0), d1 = PushDirection(s1);
  if (s0.push_state == 0 && s1.push_state == 0) {
    Split(s0, s1, o);
  } else if (d0 == 0 && d1 == 0) {
    if (s0.push_state != 0 && s1.push_state != 0 && s0.hold != 0 && s1.hold != 0) {
      Split(s0, s1, o);
    } else {
      // Each side moves by the truncated half, so an overlap of 1 moves nobody.
      MoveX(s0, -(o / 2));
      MoveX(s1, o / 2);
      s0.left_of = o / 2 < 0 ? 1 : 0;
      s1.left_of = s0.left_of ^ 1;
    }
  } else if (d1 == 0) {
    // Only one side has a direction, and the other is moved by it.
    PushAlone(s1, 1, d0, o);
  } else if (d0 == 0) {
    PushAlone(s0, -1, d1, o);
  } else if (d0 == d1) {
    // Both push the same way, so only the fighter with the higher x is moved, side 0 when they are
    // level. Two different directions match no branch and nobody moves.
    if (Whole(s0.work.x) < Whole(s1.work.x)) PushAlone(s1, 1, d0, o);
    else PushAlone(s0, -1, d0, o);
  }
}

// Places a spark at the middle point of the last box test, so it has to be called before another
// test runs. Returns null when no record is free, and the owner is left for the caller to set.
WorkRecord* hit_spark(uint8_t routine, uint8_t type, uint8_t facing, uint8_t layer) {
  WorkRecord* w = eff_alloc();
  if (w == nullptr) return nullptr;
  *w = WorkRecord{};
  w->active = 1;
  w->routine_no = routine;
  w->draw_kind = kDrawEffect;
  w->kind = type;
  w->facing = facing;
  w->layer = layer;
  w->x = collision_result.mid_x * 65536;
  w->y = collision_result.mid_y * 65536;
  return w;
}
