/*
 * Settles contact between the current stage object and the two fighters, their attacks and their
 * shots. stage_obj_run looks up the object's class by its routine byte; depending on the class the
 * object strikes the fighters, is struck by them, or both. A landed attack goes from TestAttack to
 * its class's handler, which takes vitality, scores, and starts sounds and effects.
 * stage_obj_react is a separate way in for flying and ramming objects, keyed by a second table,
 * and returns 1 when a fighter takes the object. Both paths read collision_result right after
 * body_box_choose has picked a box.
 */
#include "titles/damson/flow/hud_banners.h"
#include "titles/damson/sound/sound_requests.h"
#include "titles/damson/effects/stage_objects.h"

#include <algorithm>

#include "shell/system/debug_print.h"
#include "shell/title/title_settings.h"
#include "titles/damson/effects/effect_routines.h"
#include "titles/damson/player/hit_checks.h"
#include "titles/damson/flow/hud_scores.h"
#include "titles/damson/system/scratch_work.h"
#include "titles/damson/draw/screen_layers.h"
#include "titles/damson/effects/effect_manager.h"
#include "titles/damson/effects/round_effects.h"
#include "titles/damson/work/animation.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/fighters/common_data.h"
#include "titles/damson/work/random.h"
#include "titles/damson/work/work_record.h"

// Indexed by the breaks counted so far, held to 0-14: the first break gives kind 3, the fourth
// kind 4, the twelfth and all later ones kind 17.
const std::array<uint8_t, 15> kBreakBonus = {3, 3, 3, 4, 4, 4, 4, 4, 4, 5, 5, 17, 17, 17, 17};

ObjectEffects object_effects;
void obj_hit_effect(WorkRecord*) { ++object_effects.hits; }
void obj_broken_effect(WorkRecord*) { ++object_effects.broken; }

namespace {

constexpr int8_t kNone = -1;
// Routine 4 gives class 3, routine 5 class 2, routine 6 class 0 and routine 9 class 1; every other
// routine is ignored by stage_obj_run.
constexpr int8_t kClassByRoutine[kObjectClasses] = {kNone, kNone, kNone, kNone, 3,     2,     0,     kNone,
                                                    kNone, 1,     kNone, kNone, kNone, kNone, kNone, kNone};
// The reaction of a flying object's effect routine and its sound.
constexpr int8_t kReactionByRoutine[16] = {kNone, 0, 0, 0, kNone, kNone, kNone, 0,
                                           kNone, 1, kNone, kNone, kNone, kNone, kNone, kNone};
// Indexed by routine like the table above; 0 is silence. Routine 9, the ramming one, has no sound
// here, so Caught plays nothing extra for it.
constexpr uint8_t kReactionSound[16] = {0, 51, 50, 50, 0, 0, 0, 50, 0, 0, 0, 0, 0, 0, 0, 0};

constexpr uint8_t kHitStop = 14;
constexpr uint8_t kCatchStop = 6;
constexpr int16_t kObjectHitFrames = 120;
constexpr int16_t kSpentShot = -2;
constexpr uint8_t kMaxBreaks = 14;
constexpr int32_t kGuardSound = 114, kBreakSound = 51, kDestroySound = 50, kStruckSound = 45, kRamSound = 44;
constexpr int32_t kHitVoice = 66;
constexpr int32_t kBonusHit = 1, kBonusDestroyed = 4, kCatchScore = 4;
constexpr uint8_t kGuardedSpark = 3, kStrikeSpark = 5, kWreckSpark = 2;
// Vibration events of the banner.
constexpr int32_t kVibHit = 0, kVibGuard = 4, kVibRam = 7, kVibStrike = 12;
constexpr uint8_t kStrikeReaction = 12, kStruckReaction = 8;
constexpr int8_t kPushWreck = -2;

// The kinds of boxes a frame names.
constexpr int32_t kBoxUpper = 0, kBoxAttack = 4, kBoxPush = 5;

// The score-table entry of an attack's strength on an object: 6 bits of it
// for the later versions' fighters, 7 for NORMAL's; bit 5 the special
// strengths. A strength outside the table stands at its first row.
int32_t ObjectPoints(const PlayerWork& attacker, uint8_t strength) {
  // Bit 6 survives only for version 0: strength 0x45 stays 69 there but becomes 5 for the other
  // versions. The range test below must therefore follow the mask.
  const int32_t c = strength & (attacker.work.version == 0 ? 0x7F : 0x3F);
  const bool special = (c & 0x20) != 0;
  const int32_t n = special ? c - 32 : c;
  if (n >= (special ? kSpecialStrengths : kNormalStrengths)) {
    // Static, so the message is printed once per run however many such strengths come in.
    static bool reported;
    if (!reported) DebugPrint("stage object: attack strength %d outside the points table\n", int(c));
    reported = true;
    return fighter_tables->points[0];
  }
  // The special rows follow the first 34: strength 0x25 has bit 5 set, so n is 5 and the row is
  // 39, while strength 0x05 reads row 5.
  return fighter_tables->points[special ? 34 + n : n];
}

// A fighter's attack or its shot against an object.
struct Attacker {
  WorkRecord* work;     // the fighter's work or its shot's
  PlayerWork* player;   // the fighter (the shot's owner)
  int side;
  bool shot;
  uint8_t* last_id;     // the object's last hit id for this attacker
};

bool Active(const PlayerWork& p) { return p.work.active != 0; }
bool LaterVersion(const PlayerWork& p) { return p.work.version != 0; }

void Sound(WorkRecord* work, int32_t code, int side) { snd_request_fwd(work, code, side); }

// The hit voice, then the attack's own sound, for the attacker's side.
void HitSound(WorkRecord* work, const uint8_t* attack, int side) {
  Sound(work, kHitVoice, side);
  Sound(work, attack[kAtkSound], side);
}

// The hit's spark, in front of the stage.
void Spark(uint8_t type, uint8_t facing, WorkRecord* owner) {
  if (WorkRecord* w = hit_spark(kHitSparkRow, type, facing, 3)) w->owner = owner;
}

void Shake(uint8_t type) {
  WorkRecord* w = eff_alloc();
  // With no free effect work the shake is simply left out; the hit itself still counts.
  if (w == nullptr) return;
  *w = WorkRecord{};
  w->active = 1;
  w->routine_no = kEffShake;
  w->kind = type;
}

// The second score_add repeats the same kind for the same side, so whatever the kind is worth
// counts double while unlockable 0 is on.
void ScoreTwiceWhenUnlocked(int32_t kind, int side) {
  score_add(kind, side);
  if (IsUnlockableOn(0)) score_add(kind, side);
}

void ScoreAttack(const Attacker& a, const uint8_t* attack) {
  ScoreTwiceWhenUnlocked(ObjectPoints(*a.player, attack[kAtkStrength]), a.side);
}

// The object's debris sub-routine, run as the current work (its stage code
// has set the spawn point).
void Debris(WorkRecord* object, int32_t quiet) {
  // eff_subtype_run takes its work from the current-effect pointer, not from an argument, so the
  // object is made current for the call and the previous work is put back afterwards.
  WorkRecord* const was = cur_effect();
  set_cur_effect(object);
  eff_subtype_run(quiet);
  set_cur_effect(was);
}

// A level costs level + 1 points, and the result stops at -1. Vitality 3 hit at level 1 leaves 1;
// a level 2 hit then gives -2, held to -1. Broken means below 0, so an object at exactly 0 still
// stands and needs one more hit.
int16_t Damaged(int16_t vitality, uint8_t level) { return int16_t(std::max(-1, vitality - (level + 1))); }

void BreakableHit(WorkRecord* object, const Attacker& a, const uint8_t* attack) {
  // The choice was made by body_box_choose in TestAttack, which class 0 always goes through;
  // calling this handler without it would damage a box left from some earlier test.
  const int box = collision_result.chosen;
  int16_t& vitality = object->box_vitality[box];
  // A box already below 0 counts as guarded too, so striking a broken box gives the guard sound
  // and spark but no score, no debris and no further break.
  const bool guarded = game_state.unbreakable == 1 || game_state.no_break != 0 || vitality < 0;
  if (guarded) {
    Sound(object, kGuardSound, a.side);
    hud_banner_event(&a.player->work, kVibGuard, 1);
  } else {
    vitality = Damaged(vitality, object->hit_level);
    Sound(object, kBreakSound, a.side);
    hud_banner_event(&a.player->work, kVibHit, 1);
  }
  Spark(guarded ? kGuardedSpark : object->hit_level, a.work->facing, a.work);
  Shake(object->reaction_facing == 0 ? 1 : 0);
  if (guarded) return;
  ScoreAttack(a, attack);
  if (vitality < 0) {
    // The bonus uses the count before this break and the stored count the one after it. With 0
    // breaks, n is 0, the bonus kind is 3 and the count becomes 1; at 14 both stay at 14, which
    // keeps the index inside kBreakBonus.
    const uint8_t n = std::min(object->break_count, kMaxBreaks);
    object->break_count = std::min<uint8_t>(n + 1, kMaxBreaks);
    score_bonus_add(kBreakBonus[n], a.side);
    // The large target's score sub-routine is its break count.
    object->sub_routine = int8_t(object->break_count);
    Debris(object, 0);
  } else {
    score_bonus_add(kBonusHit, a.side);
    Debris(object, 1);
  }
}

void DestructibleHit(WorkRecord* object, const Attacker& a, const uint8_t* attack) {
  // Same cost as in Damaged, but the clamp to -1 is done below, together with the change of state.
  object->vitality = int16_t(object->vitality - (object->hit_level + 1));
  const bool destroyed = object->vitality < 0;
  if (destroyed) {
    object->vitality = -1;
    // stage_obj_run takes only works whose active is 1, so the next call passes over a destroyed
    // object.
    object->active = 2;
  }
  ScoreAttack(a, attack);
  if (destroyed) {
    Sound(object, kDestroySound, a.side);
  } else {
    HitSound(a.work, attack, a.side);
  }
  hud_banner_event(&a.player->work, kVibHit, 1);
  Spark(object->hit_level, a.work->facing, a.work);
  if (destroyed) eff_digit_count_add(a.side);
  score_bonus_add(destroyed ? kBonusDestroyed : kBonusHit, a.side);
}

void ReactingHit(WorkRecord* object, const Attacker& a, const uint8_t* attack) {
  object->vitality = Damaged(object->vitality, object->hit_level);
  HitSound(a.work, attack, a.side);
  Spark(object->hit_level, a.work->facing, a.work);
  hud_banner_event(&a.player->work, kVibHit, 1);
  // Under no_break the hit still costs vitality and has its sound, spark and banner event, but
  // earns no score and reports no effect.
  if (game_state.no_break != 0) return;
  ScoreAttack(a, attack);
  const bool broken = object->vitality < 0;
  // Only sub_index 2 reports its breaking; any other piece reports a plain hit even when its
  // vitality is gone, though the larger bonus is given either way.
  if (broken && object->sub_index == 2) {
    obj_broken_effect(object);
  } else {
    obj_hit_effect(object);
  }
  score_bonus_add(broken ? kBonusDestroyed : kBonusHit, a.side);
}

// One attack (or shot) of a fighter against the object; each attack hits
// once.
void TestAttack(WorkRecord* object, int32_t cls, const Attacker& a) {
  // With no attack box out, the remembered id is cleared, so the next attack can land even if it
  // carries the same id as the last one.
  const uint8_t* attack = work_box(*a.work, kBoxAttack);
  if (attack == nullptr) {
    *a.last_id = 0;
    return;
  }
  // Any id with the top bit set counts as id 1, so 0x85 followed by 0x86 is one and the same
  // attack. Id 3 lands once, then is refused until the id changes or the attack box goes away. An
  // id of 0 equals the cleared value and so doesn't land after a reset.
  const uint8_t id = (attack[kAtkHitId] & 0x80) != 0 ? 1 : attack[kAtkHitId];
  if (id == *a.last_id) return;
  // Class 0 has several boxes and needs to know which one was hit; the other classes are tested
  // against one box. A miss returns before the id is stored, so the attack is tried again on the
  // next frame.
  if (cls == 0) {
    if (body_box_choose(*a.work, attack, *object) < 0) return;
  } else {
    const uint8_t* body = work_box(*object, kBoxUpper);
    if (body == nullptr || !box_overlap(*a.work, attack, *object, body)) return;
  }
  *a.last_id = id;
  // The hit level here and the facing below are stored before the switch because the handlers read
  // them back from the object for damage, spark and shake.
  object->hit_level = attack[kAtkHitLevel];
  object->hit_stop = kHitStop;
  // A shot takes the hit stop itself and is marked spent through its vitality; its owner isn't
  // stopped. A direct attack stops the fighter instead.
  if (a.shot) {
    a.work->hit_stop = kHitStop;
    a.work->vitality = kSpentShot;
  } else {
    a.player->hit_stop = kHitStop;
  }
  object->guard = 0;
  object->reaction_facing = a.work->facing;
  switch (cls) {
    case 0: BreakableHit(object, a, attack); break;
    case 1: DestructibleHit(object, a, attack); break;
    default: ReactingHit(object, a, attack); break;
  }
}

void FighterAgainst(WorkRecord* object, int32_t cls, int side) {
  PlayerWork& p = player_works[side];
  // While no_object_hit is set, the fighter's own attack can't touch a class 0 object. The flag
  // drops on the first frame without an attack box, so it outlasts the whole attack in progress;
  // the shot below is tested regardless.
  if (cls == 0 && p.no_object_hit != 0) {
    if (work_box(p.work, kBoxAttack) == nullptr) p.no_object_hit = 0;
  } else {
    TestAttack(object, cls, {&p.work, &p, side, false, &object->last_hit_id[side]});
  }
  WorkRecord* shot = p.shot.get();
  if (shot != nullptr && shot->active == 1) {
    TestAttack(object, cls, {shot, &p, side, true, &object->shot_last_hit_id[side]});
  } else {
    // Without a live shot the id is cleared, so the next shot can land even with the same hit id.
    object->shot_last_hit_id[side] = 0;
  }
}

// What an object's strike does to the fighter it hits.
struct StrikeForm {
  uint8_t reaction;
  bool from_object_facing;  // else the object's reaction facing
  int32_t sound;            // 0: the attack's hit sound
  int32_t vib_event, vib_type;
  bool spark_of_hit_level;  // else kStrikeSpark owned by the fighter
};
constexpr StrikeForm kClass3Strike = {kStrikeReaction, false, 0, kVibStrike, 2, false};
constexpr StrikeForm kClass2Strike = {kStruckReaction, true, kStruckSound, kVibHit, 2, true};

bool Strike(WorkRecord* object, PlayerWork& p, int side, const StrikeForm& f) {
  // object_hit_timer keeps one contact from striking on every frame: a strike sets it to 120, and
  // until it is back at 0 no object can strike this fighter again.
  if (game_state.freeze != 0 || game_state.human_only != 0 || p.object_hit_timer != 0) return false;
  const uint8_t* attack = work_box(*object, kBoxAttack);
  if (attack == nullptr || body_box_choose(*object, attack, p.work) < 0) return false;
  p.object_hit_timer = kObjectHitFrames;
  p.object_hit_flag = 1;
  p.hit_level_in = attack[kAtkHitLevel];
  if (LaterVersion(p)) p.recovery = 1;
  p.hit_stop = object->hit_stop = kHitStop;
  p.vitality = int16_t(p.vitality - 1);
  p.shot_hit_flag = 0;
  // An object still flying from a blow pushes the fighter the way of that blow, held in
  // reaction_facing; the class 2 form uses the object's own facing.
  p.hit_from = f.from_object_facing ? object->facing : object->reaction_facing;
  // The reaction of a ramming object follows the box it struck.
  p.hit_kind_in = f.reaction != 0 ? f.reaction : collision_result.chosen;
  if (f.sound != 0) {
    Sound(&p.work, f.sound, side);
  } else {
    HitSound(object, attack, side);
  }
  if (f.spark_of_hit_level) {
    Spark(p.hit_level_in, object->facing, object);
  } else {
    Spark(kStrikeSpark, object->facing, &p.work);
  }
  hud_banner_event(&p.work, f.vib_event, f.vib_type);
  return true;
}

void StrikeFighters(WorkRecord* object, int32_t cls) {
  for (int side = 0; side < 2; ++side) {
    PlayerWork& p = player_works[side];
    if (!Active(p)) continue;
    // Later-version fighters are spared by class 3 objects while version_guard is set; version 0
    // fighters and class 2 objects aren't affected by it.
    if (cls == 3 && LaterVersion(p) && game_state.version_guard != 0) continue;
    Strike(object, p, side, cls == 3 ? kClass3Strike : kClass2Strike);
  }
}

bool PushBoxesMeet(WorkRecord* object, PlayerWork& p) {
  const uint8_t* mine = work_box(*object, kBoxPush);
  const uint8_t* theirs = work_box(p.work, kBoxPush);
  return mine != nullptr && theirs != nullptr && box_overlap(p.work, theirs, *object, mine);
}

// A fighter takes the object: both sides score.
void Caught(WorkRecord* object, PlayerWork& p, int side) {
  object->hit_stop = kCatchStop;
  p.catch_byte = kCatchStop;
  // The index is in range because stage_obj_react has already turned away routines of 16 and up.
  if (kReactionSound[object->routine_no] != 0) Sound(object, kReactionSound[object->routine_no], side);
  if (LaterVersion(p) && game_state.score_lock != 0) return;
  ScoreTwiceWhenUnlocked(kCatchScore, 0);
  ScoreTwiceWhenUnlocked(kCatchScore, 1);
}

int32_t FlyingMeetsFighter(WorkRecord* object) {
  for (int side = 0; side < 2; ++side) {
    PlayerWork& p = player_works[side];
    // Only a fighter whose push_state is negative as a signed byte can take the object. Side 0 is
    // tried first and the loop ends on success, so one call is at most one catch.
    if (!Active(p) || int8_t(p.push_state) >= 0 || !PushBoxesMeet(object, p)) continue;
    object->vitality = int16_t(object->vitality - 1);
    Caught(object, p, side);
    return 1;
  }
  return 0;
}

constexpr StrikeForm kRamStrike = {0, false, kRamSound, kVibRam, 1, true};

int32_t RammingObject(WorkRecord* object) {
  for (int side = 0; side < 2; ++side) {
    PlayerWork& p = player_works[side];
    if (!Active(p)) continue;
    // The strike comes before the wreck test, so both can happen in one call; the object's hit
    // stop is then 14 from the strike and is replaced by 6 in Caught.
    Strike(object, p, side, kRamStrike);
    if (int8_t(p.push_state) != kPushWreck || !PushBoxesMeet(object, p)) continue;
    // The wreck is credited to the other side: when side 0 is in the wreck state, side 1 gets the
    // spark, the count and the bonus.
    const int opponent = side ^ 1;
    Spark(kWreckSpark, object->facing, &player_works[opponent].work);
    object->active = 2;
    object->vitality = -1;
    eff_digit_count_add(opponent);
    score_bonus_add(kBonusDestroyed, opponent);
    Caught(object, p, side);
    return 1;
  }
  return 0;
}

}  // namespace

// Routines past the table give -1 like the unlisted ones, so any byte may be passed.
int32_t stage_obj_class(uint8_t routine) { return routine < kObjectClasses ? kClassByRoutine[routine] : kNone; }

void stage_obj_run() {
  WorkRecord* object = Scratch().stage_work.get();
  if (object == nullptr || object->active != 1) return;
  const int32_t cls = stage_obj_class(object->routine_no);
  if (cls == kNone) return;
  if (cls == 3) {
    StrikeFighters(object, 3);
    return;
  }
  // A class 2 object threatens the fighters only once struck is set, and can still be hit in the
  // same call; class 3 has returned above and never takes hits here.
  if (cls == 2 && object->struck != 0) StrikeFighters(object, 2);
  for (int side = 0; side < 2; ++side) {
    if (Active(player_works[side])) FighterAgainst(object, cls, side);
  }
}

int32_t stage_obj_react(WorkRecord* work) {
  // The size check guards both routine tables, since Caught indexes kReactionSound with the same
  // byte.
  if (work->active == 0 || work->routine_no >= std::size(kReactionByRoutine)) return 0;
  switch (kReactionByRoutine[work->routine_no]) {
    case 0: return FlyingMeetsFighter(work);
    case 1: return RammingObject(work);
    default: return 0;
  }
}
