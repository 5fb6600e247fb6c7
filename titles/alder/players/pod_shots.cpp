// The pods' shots: the plain shots whose power, speed and picture follow
// the pod's level when they leave (piercing, burst, straight and flame),
// and the two charge shots that wait at the pod while fire stays held.
#include "titles/alder/objects/object_sounds.h"
#include "titles/alder/players/players.h"

// Runs one frame of a shot object, addressed through cpu.a6, per handler call. kObjState picks the
// work: 0 sets the shot up, 2 holds or moves it, 4 handles a hit, and other values release it.
// Plain shots share PlainStart and PlainFlight, while the charge shot and the drill pass from held
// to flying through kObjSubState and kHeld. A shot links to its pod and the pod to its ship, which
// is how level, weapon and fire button are read. The launched charge head writes its path to the
// global trail, where its followers find their positions.
AlderChargeTrail alder_charge_trail;

namespace {

// kCountdown changes meaning with the shot: a flame's life, the drill's remaining turns while it
// flies, and the frames left once an impact has ended a shot.
constexpr uint32_t kSecondImpact = 0x06, kHitResult = 0x07, kHeld = 0x1b, kTurnCountdown = 0x20, kCountdown = 0x21;
constexpr uint32_t kDrillImpact = 0x23, kDrillTime = 0x3a, kHitsLeft = 0x3b;
// Offsets in the pod's object, not the shot's, so kPodCharge and kCountdown share 0x21 without
// meaning the same byte.
constexpr uint32_t kPodCharge = 0x21, kPodLevel = 0x50;

struct PlainKind {
  uint8_t power[5], speed[5];
};
constexpr PlainKind kPierce{{16, 16, 18, 20, 22}, {4, 4, 5, 5, 6}};
// Power falls while speed rises: level 1 gives 20 and 8, level 5 gives 13 and 10.
constexpr PlainKind kBurst{{20, 18, 15, 14, 13}, {8, 8, 9, 9, 10}};
constexpr PlainKind kStraight{{16, 18, 20, 24, 28}, {6, 6, 7, 7, 8}};
constexpr uint8_t kFlameSpeeds[5] = {8, 9, 10, 11, 14};

// Leaves the pod in cpu.a4 as a side effect. Valid only while the shot's link names the pod:
// DrillHeld replaces that link at launch, and a follower's link names its head.
uint32_t Pod() { return cpu.a4 = alder_object_at(rd16(cpu.a6 + kObjLink)); }
// Two links away, shot to pod to ship, so both cpu.a4 and cpu.a3 are overwritten.
uint32_t Ship() { return cpu.a3 = alder_object_at(rd16(Pod() + kObjLink)); }
// The pod's level 1-5 as a table index.
uint32_t LevelIndex() {
  // Clamped to the five columns: levels 0 and 1 give 0, level 3 gives 2, level 7 gives 4.
  const uint32_t level = rd8(Pod() + kPodLevel);
  return level == 0 ? 0 : level > 5 ? 4 : level - 1;
}
uint32_t Second() { return rd8(cpu.a6 + kObjOwner) != 0; }

void RunScript(uint32_t script) { alder_start_script(script); }

void Sound(uint32_t first, uint32_t second) {
  const uint32_t a6 = cpu.a6;
  alder_player_sound_panned(Second() ? second : first);
  cpu.a6 = a6;
}

template <typename F>
void Keep(F f) {
  // Whatever f leaves in cpu.a6, the caller goes on with its own shot.
  const uint32_t a6 = cpu.a6;
  f();
  cpu.a6 = a6;
}

void Velocity() { Keep(alder_obj_velocity_from_dir); }
void Move() { Keep(alder_obj_move_velocity); }

// One step of the speed-1 table along the direction.
void Push(const StepEntry* table) {
  wr32(cpu.a6 + kObjStepTable, Addr(table));
  alder_obj_move_dir();
}

// The start of a plain shot: live, its level's power and speed, its picture.
void PlainStart(const PlainKind& k, uint32_t script) {
  const uint32_t level = LevelIndex();
  wr8(cpu.a6 + kObjState, 2);
  wr8(cpu.a6 + kObjActive, 0x81);
  wr8(cpu.a6 + kObjVisible, 1);
  wr8(cpu.a6 + kObjPriority, 44);
  wr16(cpu.a6 + kObjHitPoints, k.power[level]);
  // Has to be in place before Velocity below. Level is read only at the start, so a later change
  // of the pod's level leaves a shot in flight as it was.
  wr32(cpu.a6 + kObjStepTable, alder_step_ref_256(k.speed[level]));
  RunScript(script);
  Velocity();
}

void PlainFlight(bool wide) {
  // The cull follows the move so that it judges the new position.
  Move();
  wide ? alder_obj_cull_32() : alder_obj_cull_0();
  alder_anim_tick();
}

// Kinds 8 and 13: a spark of 9 frames.
void PlainSpark(bool shake) { alder_shot_spark(true, shake); }

// Held at the pod: it ends when the weapon, the ship or the stage exit say so.
bool HeldEnds(uint32_t weapon) {
  const uint32_t ship = Ship();
  // Any one of the three ends it: another weapon than the caller's (1 for the charge shot, 4 for
  // the drill), a ship state of 4 or more, or player state 18.
  return rd8(ship + kPlWeapon) != weapon || rd8(ship + kPlShipState) >= 4 || rd8(ship + kPlState) == 18;
}
bool FireHeld() { return (rd8(Ship() + kPlHeld) & kFireBit) != 0; }

// ---- Kind 10: the charge shot and its followers -------------------------------------------

void ChargeHeld() {
  const uint32_t ship = Ship();
  // The speed-48 step serves as an offset from the ship in the pod's direction. The shift drops
  // the fraction and the sum wraps to 16 bits: a dx of -0x3000 becomes -48, so a ship at x 100
  // puts the shot at 52.
  const StepEntry& e = alder_step_table_256(48)[rd8(ship + kPlPodDir)];
  wr16(cpu.a6 + kObjXInt, rd16(ship + kObjXInt) + uint32_t(e.dx >> 8));
  wr16(cpu.a6 + kObjYInt, rd16(ship + kObjYInt) + uint32_t(e.dy >> 8));
  // HeldEnds is asked only while fire is down; letting go launches the shot below.
  if (FireHeld()) {
    if (HeldEnds(1)) wr8(cpu.a6 + kObjState, kRemovalState);
    else alder_anim_tick();
    return;
  }
  const uint32_t head = cpu.a6;
  // Sends the following frames to ChargeFlight. The direction is copied at this moment, so the pod
  // can turn afterwards without bending the shot's path.
  wr8(head + kObjSubState, 2);
  wr8(head + kObjDirection, rd8(ship + kPlPodDir));
  wr32(head + kObjStepTable, alder_step_ref_256(8));
  Velocity();
  // From here a hit pushes the shot forward instead of returning it to the pod, and its end no
  // longer touches the pod's charge.
  wr8(head + kHeld, 0);
  bool all = true;
  for (uint32_t n = 1; n <= 2 && all; ++n) {
    alder_obj_alloc_e();
    // With no free object the loop stops, and the head launches with the followers it has.
    if (cpu.result == 0) {
      all = false;
      break;
    }
    wr8(cpu.a4 + kObjActive, 2);
    wr8(cpu.a4 + kObjKind, 10);
    // A sub-kind of 1 or 2 is what makes alder_shot_pod_charge treat the object as a follower; the
    // head has 0.
    wr8(cpu.a4 + kObjSubKind, n);
    wr32(cpu.a4 + kObjState, 0);
    wr8(cpu.a4 + kObjPriority, 46 - n);
    wr8(cpu.a4 + kObjOwner, rd8(head + kObjOwner));
    // Links are 16 bits wide, so the head's address is stored in short form relative to cpu.a5;
    // alder_object_at turns it back.
    wr16(cpu.a4 + kObjLink, alder_short_address(head - cpu.a5));
    wr16(cpu.a4 + kObjXInt, rd16(head + kObjXInt));
    wr16(cpu.a4 + kObjYInt, rd16(head + kObjYInt));
  }
  if (all) {
    // Both trail points start at the head, so the followers don't pick up positions from an
    // earlier shot.
    alder_charge_trail.last_x = alder_charge_trail.before_x = uint16_t(rd16(head + kObjXInt));
    alder_charge_trail.last_y = alder_charge_trail.before_y = uint16_t(rd16(head + kObjYInt));
  }
  Sound(0x57, 0xc8);
  RunScript(alder_script_shot(ShotScript::kChargeHeadLaunched));
}

void ShiftTrail() {
  // The older point must be saved first, or both points would end up equal.
  alder_charge_trail.before_x = alder_charge_trail.last_x;
  alder_charge_trail.before_y = alder_charge_trail.last_y;
  alder_charge_trail.last_x = uint16_t(rd16(cpu.a6 + kObjXInt));
  alder_charge_trail.last_y = uint16_t(rd16(cpu.a6 + kObjYInt));
}

void ChargeFlight() {
  // Recorded before the move, so the points lag behind the head. With the head at x 100, 108 and
  // now 116, last_x is 116 and before_x 108 when Move takes it on to 124.
  ShiftTrail();
  Move();
  alder_obj_cull_32();
  alder_anim_tick();
}

// A hit costs one of its 18; on the last (or on armour) it ends in 49 frames.
void ChargeImpact() {
  if (rd8(cpu.a6 + kSecondImpact) == 0) {
    const uint32_t left = (rd8(cpu.a6 + kHitsLeft) - 1) & 0xff;
    wr8(cpu.a6 + kHitsLeft, left);
    // Hit result 2 ends the shot at once, however many hits are left.
    if (left != 0 && rd8(cpu.a6 + kHitResult) != 2) {
      wr8(cpu.a6 + kObjState, 2);
      // A held shot goes back to following the ship; a launched one creeps on by a single speed-1
      // step, with the trail kept up for its followers.
      if (rd8(cpu.a6 + kHeld) != 0) return ChargeHeld();
      ShiftTrail();
      Push(alder_step_table_256(1));
      alder_anim_tick();
      return;
    }
    // Later impact frames skip this block and only count down. The active value 2 set next also
    // tells the followers to free themselves.
    wr8(cpu.a6 + kSecondImpact, 2);
    wr8(cpu.a6 + kObjActive, 2);
    wr16(cpu.a6 + kObjPalette, 0);
    Keep(alder_se_73);
    Keep(alder_se_76);
    if (rd8(cpu.a6 + kHeld) != 0) wr8(Pod() + kPodCharge, 30);
    wr8(cpu.a6 + kCountdown, 49);
    RunScript(alder_script_shot(ShotScript::kChargeEnd));
    return;
  }
  alder_shot_countdown();
}

void Follower() {
  const uint32_t head = alder_object_at(rd16(cpu.a6 + kObjLink)), n = rd8(cpu.a6 + kObjSubKind);
  if (rd8(cpu.a6 + kObjState) == 0) {
    wr8(cpu.a6 + kObjState, 2);
    wr8(cpu.a6 + kObjVisible, 1);
    RunScript(alder_script_shot(n == 1 ? ShotScript::kChargeFollower1 : ShotScript::kChargeFollower2));
    return;
  }
  // A follower goes when its own state leaves 2 or its head is spent, whether by its last hit or
  // by ending early with active value 2.
  if (rd8(cpu.a6 + kObjState) != 2 || rd8(head + kHitsLeft) == 0 || rd8(head + kObjActive) == 2) {
    alder_obj_free_e();
    return;
  }
  // Follower 1 takes the newer point and follower 2 the older, so they string out behind the head.
  wr16(cpu.a6 + kObjXInt, n == 1 ? alder_charge_trail.last_x : alder_charge_trail.before_x);
  wr16(cpu.a6 + kObjYInt, n == 1 ? alder_charge_trail.last_y : alder_charge_trail.before_y);
  alder_anim_tick();
}

// ---- Kind 12: the drill ------------------------------------------------------------------

void DrillHeld() {
  const uint32_t pod = Pod(), ship = Ship();
  wr16(cpu.a6 + kObjXInt, rd16(pod + kObjXInt));
  wr16(cpu.a6 + kObjYInt, rd16(pod + kObjYInt));
  if (FireHeld()) {
    if (HeldEnds(4)) wr8(cpu.a6 + kObjState, kRemovalState);
    else alder_anim_tick();
    return;
  }
  const uint32_t drill = cpu.a6;
  wr8(drill + kObjSubState, 2);
  // The drill steers in 32 directions, not 256: a pod direction of 200 becomes 25.
  wr8(drill + kObjDirection, rd8(ship + kPlPodDir) / 8);
  Velocity();
  // Must be cleared by the time the link changes below, since DrillImpact and DrillEnd reach for
  // the pod only while kHeld is set.
  wr8(drill + kHeld, 0);
  alder_find_best_target();
  cpu.a6 = drill;
  // If the search answers with the owner's own record, the turn count drops to 0 and DrillFlight
  // never steers.
  if (cpu.a4 == alder_player_record(rd8(drill + kObjOwner))) wr8(drill + kCountdown, 0);
  // From now on the link names the target, which DrillFlight aims at.
  wr16(drill + kObjLink, alder_short_address(cpu.a4 - cpu.a5));
  Sound(0x59, 0xca);
  RunScript(alder_script_shot(ShotScript::kDrillLaunched));
}

void DrillFlight() {
  if (rd8(cpu.a6 + kCountdown) != 0) {
    // Starting from 10 and reloaded with 4, this steers on flight frames 10, 14, 18 and so on. The
    // 32 turns last until frame 134 if no hit comes between.
    const uint32_t t = (rd8(cpu.a6 + kTurnCountdown) - 1) & 0xff;
    wr8(cpu.a6 + kTurnCountdown, t);
    if (t == 0) {
      wr8(cpu.a6 + kCountdown, rd8(cpu.a6 + kCountdown) - 1);
      wr8(cpu.a6 + kTurnCountdown, 4);
      const uint32_t target = alder_object_at(rd16(cpu.a6 + kObjLink));
      cpu.d0 = rd16(target + kObjXInt);
      cpu.d1 = rd16(target + kObjYInt);
      alder_aim_direction();
      if (alder_turn_toward(cpu.d0 & 0xff)) {
        // Also brings speed 4 back after a contact, where Push left the speed-1 table in place.
        wr32(cpu.a6 + kObjStepTable, alder_step_ref_32(4));
        Velocity();
      }
    }
  }
  Move();
  alder_obj_cull_0();
  alder_anim_tick();
}

void DrillEnd() {
  // Leads DrillImpact to its countdown branch from the next frame, so the end is set up once.
  wr8(cpu.a6 + kDrillImpact, 4);
  wr8(cpu.a6 + kObjActive, 2);
  Keep(alder_se_73);
  Keep(alder_se_77);
  if (rd8(cpu.a6 + kHeld) != 0) wr8(Pod() + kPodCharge, 30);
  wr8(cpu.a6 + kCountdown, 49);
  RunScript(alder_script_shot(ShotScript::kChargeEnd));
}

// Each frame of contact costs one of its 40 frames of drilling.
void DrillImpact() {
  switch (rd8(cpu.a6 + kDrillImpact)) {
    case 0: {
      const uint32_t time = (rd8(cpu.a6 + kDrillTime) - 1) & 0xff;
      wr8(cpu.a6 + kDrillTime, time);
      if (time == 0) {
        wr8(cpu.a6 + kDrillImpact, 2);
        return DrillEnd();
      }
      // Counting down from 40, the even values 38 to 2 spawn 19 times in all.
      if (time % 2 == 0) Keep(alder_spawn_a18_owned);
      wr8(cpu.a6 + kObjState, 2);
      if (rd8(cpu.a6 + kHeld) != 0) return DrillHeld();
      wr8(cpu.a6 + kObjSubState, 2);
      // Makes the next flight frame steer at once, if turns remain, instead of finishing the old
      // wait.
      wr8(cpu.a6 + kTurnCountdown, 1);
      Push(alder_step_table_32(1));
      alder_anim_tick();
      return;
    }
    case 2:
      return DrillEnd();
    default: {
      alder_shot_countdown();
    }
  }
}

}  // namespace

void alder_shot_pierce() {
  switch (rd8(cpu.a6 + kObjState)) {
    case 0:
      // Relies on the five scripts being consecutive enumerators: level 3 adds 2 to kPierce1.
      PlainStart(kPierce, alder_script_shot(ShotScript(uint32_t(ShotScript::kPierce1) + LevelIndex())));
      Sound(0x26, 0xa1);
      wr8(cpu.a6 + kHitsLeft, 5);
      wr8(cpu.a6 + kHeld, 0);
      return;
    case 2:
      return PlainFlight(true);
    case 4: {
      if (rd8(cpu.a6 + kSecondImpact) != 0) return;
      Keep(rd8(cpu.a6 + kHitResult) == 1 ? alder_spawn_a78_front : alder_spawn_a78_front_1);
      Keep(alder_obj_shake_offset);
      Keep(alder_se_73);
      const uint32_t left = (rd8(cpu.a6 + kHitsLeft) - 1) & 0xff;
      wr8(cpu.a6 + kHitsLeft, left);
      // Starting from 5, the fifth hit brings this to 0 and removes the shot; result 2 does so on
      // any hit.
      if (left != 0 && rd8(cpu.a6 + kHitResult) != 2) {
        wr8(cpu.a6 + kObjState, 2);
        Push(alder_step_table_256(1));
      } else {
        wr8(cpu.a6 + kObjState, kRemovalState);
      }
      return;
    }
    default:
      return alder_shot_end_pod_shot();
  }
}

void alder_shot_burst() {
  switch (rd8(cpu.a6 + kObjState)) {
    case 0:
      PlainStart(kBurst, alder_script_shot(ShotScript::kBurstFlight));
      wr8(cpu.a6 + kObjPalette, 15);
      return;
    case 2: return PlainFlight(false);
    case 4: return PlainSpark(false);
    default: return alder_shot_end_pod_shot();
  }
}

void alder_shot_pod() {
  switch (rd8(cpu.a6 + kObjState)) {
    case 0:
      PlainStart(kStraight, alder_script_shot(ShotScript(uint32_t(ShotScript::kPodShot1) + LevelIndex())));
      Sound(0x25, 0xa0);
      return;
    case 2: return PlainFlight(false);
    case 4: return PlainSpark(true);
    default: return alder_shot_end_pod_shot();
  }
}

// Flame particles are never counted: they exist while list E has room.
void alder_shot_flame() {
  switch (rd8(cpu.a6 + kObjState)) {
    case 0: {
      // The index goes back to a level of 1-5 for the script, while direction and phase are each
      // divided by 4.
      const uint32_t level = LevelIndex(), phase = rd8(Pod() + 0x3b);
      wr8(cpu.a6 + kObjState, 2);
      wr8(cpu.a6 + kObjActive, 0x81);
      wr8(cpu.a6 + kObjVisible, 0);
      wr8(cpu.a6 + kObjPriority, Second() ? 52 : 46);
      wr32(cpu.a6 + kObjStepTable, alder_step_ref_256(kFlameSpeeds[level]));
      RunScript(alder_script_flame(level + 1, rd8(cpu.a6 + kObjDirection) / 4, phase / 4));
      Velocity();
      return;
    }
    case 2: {
      wr8(cpu.a6 + kObjActive, 0x81);
      wr8(cpu.a6 + kObjVisible, 1);
      Move();
      // State 0 doesn't set the life, so it must be there when the particle is made. A 0 would
      // wrap to 255 and last 256 frames.
      const uint32_t life = (rd8(cpu.a6 + kCountdown) - 1) & 0xff;
      wr8(cpu.a6 + kCountdown, life);
      if (life == 0) {
        wr8(cpu.a6 + kObjState, kRemovalState);
        return;
      }
      alder_anim_tick();
      return;
    }
    case 4:
      if (rd8(cpu.a6 + kObjSubState) == 0) {
        wr8(cpu.a6 + kObjSubState, 2);
        wr8(cpu.a6 + kObjActive, 2);
        wr8(cpu.a6 + kCountdown, 15);
        wr16(cpu.a6 + kObjXInt, rd16(cpu.a6 + kObjXInt) - 16);
        wr16(cpu.a6 + kObjYInt, rd16(cpu.a6 + kObjYInt) - 16);
        Keep(alder_obj_shake_offset);
        RunScript(alder_script_shot(ShotScript::kFlameBurst));
        // One wait shared by the flames of both players: while it is nonzero, further hits burst
        // without a sound.
        if (alder_flame_hit_wait == 0) {
          alder_flame_hit_wait = 10;
          Sound(0x2c, 0xa4);
        }
        return;
      }
      alder_shot_countdown();
      return;
    default:
      return alder_obj_free_e();
  }
}

void alder_shot_pod_charge() {
  // Followers carry the same kind as the head, so they are split off before the head's state
  // switch.
  if (rd8(cpu.a6 + kObjSubKind) != 0) return Follower();
  switch (rd8(cpu.a6 + kObjState)) {
    case 0:
      wr8(cpu.a6 + kObjState, 2);
      wr8(cpu.a6 + kObjActive, 0x81);
      wr8(cpu.a6 + kObjVisible, 1);
      wr8(cpu.a6 + kObjPriority, Second() ? 52 : 46);
      wr16(cpu.a6 + kObjHitPoints, 16);
      wr8(cpu.a6 + kHitsLeft, 18);
      wr8(cpu.a6 + kHeld, 1);
      RunScript(alder_script_shot(ShotScript::kChargeHead));
      return;
    case 2:
      return rd8(cpu.a6 + kObjSubState) == 0 ? ChargeHeld() : ChargeFlight();
    case 4:
      return ChargeImpact();
    default:
      return alder_obj_free_e();
  }
}

void alder_shot_drill() {
  switch (rd8(cpu.a6 + kObjState)) {
    case 0:
      wr8(cpu.a6 + kObjState, 2);
      wr8(cpu.a6 + kObjActive, 0x81);
      wr8(cpu.a6 + kObjVisible, 1);
      wr8(cpu.a6 + kObjPriority, Second() ? 52 : 46);
      wr16(cpu.a6 + kObjHitPoints, 8);
      wr8(cpu.a6 + kDrillTime, 40);
      // Here the count means turns, 32 of them; DrillEnd later reuses the byte for its 49 frames.
      wr8(cpu.a6 + kCountdown, 32);
      wr8(cpu.a6 + kTurnCountdown, 10);
      wr8(cpu.a6 + kDrillImpact, 0);
      wr8(cpu.a6 + kHeld, 1);
      wr32(cpu.a6 + kObjStepTable, alder_step_ref_32(4));
      RunScript(alder_script_shot(ShotScript::kDrillHeld));
      return;
    case 2:
      return rd8(cpu.a6 + kObjSubState) == 0 ? DrillHeld() : DrillFlight();
    case 4:
      return DrillImpact();
    default:
      return alder_obj_free_e();
  }
}
