// The ship's own shots, made by its special weapon: the main shot, the
// bomb, and the homing missile with its trail of up to five segments.
#include <utility>

#include "titles/alder/objects/object_sounds.h"
#include "titles/alder/players/players.h"

// Updates one shot object per call. The entry functions at the end read the state byte of the
// record at cpu.a6 and pick a step: 0 sets the shot up, 2 flies it, 4 ends it after a hit, and
// other values free the slot. The bomb's state 4 is an explosion with its own countdown. The
// homing missile first spreads over a chain of slots, where sub-kind 0 is the head and higher ones
// are segments that find their leader through a stored handle. This array is the work space for
// that chain: five new slots plus the missile's own.
uint16_t alder_chain_links[6];

namespace {

constexpr uint32_t kCountdown = 0x21, kTurnCountdown = 0x20, kBombStep = 0x3b;
constexpr uint32_t kSpeedY = 0x28, kGravity = 0x2c;
constexpr uint32_t kNowX = 0x48, kNowY = 0x4a, kBeforeX = 0x4c, kBeforeY = 0x4e;

void RunScript(ShotScript s) { alder_start_script(alder_script_shot(s)); }

void Sound(uint32_t first, uint32_t second) {
  const uint32_t a6 = cpu.a6;
  alder_player_sound_panned(alder_player_code(first, second));
  cpu.a6 = a6;
}

void Impact() {
  const uint32_t a6 = cpu.a6;
  alder_se_73();
  cpu.a6 = a6;
}

uint32_t Handle(uint32_t slot) { return alder_short_address(slot - cpu.a5); }

// The common impact: a spark by the hit result, then the end.
void Spark() { alder_shot_spark(false, false); }

// ---- Main shot --------------------------------------------------------------------------

void MainStart() {
  Sound(0x5c, 0xc0);
  wr8(cpu.a6 + kObjState, 2);
  wr8(cpu.a6 + kObjVisible, 1);
  wr8(cpu.a6 + kObjPriority, 39);
  wr16(cpu.a6 + kObjHitPoints, 16);
  RunScript(ShotScript::kMainFlight);
}

void MainFlight() {
  // Positions are 16.16 fixed point, so 0x60000 moves the shot six pixels right per update.
  wr32(cpu.a6 + kObjX, rd32(cpu.a6 + kObjX) + 0x60000);
  alder_obj_cull_0();
}

// ---- Bomb -----------------------------------------------------------------------------------

void BombStart() {
  Sound(0x5b, 0xbf);
  wr8(cpu.a6 + kObjState, 2);
  wr8(cpu.a6 + kObjVisible, 1);
  wr8(cpu.a6 + kObjPriority, 39);
  // BombExplosion takes a zero step as its first call, so this must be cleared before the bomb can
  // hit anything.
  wr8(cpu.a6 + kBombStep, 0);
  wr16(cpu.a6 + kObjHitPoints, 2);
  wr16(cpu.a6 + kGravity, 32);
  wr16(cpu.a6 + kSpeedY, 0);
  RunScript(ShotScript::kBombFlight);
}

// Falls 1/8 pixel a frame faster each frame.
void BombFlight() {
  wr32(cpu.a6 + kObjX, rd32(cpu.a6 + kObjX) + 0x30000);
  alder_obj_accel_y_sub();
  alder_obj_cull_32();
  alder_anim_tick();
}

// The explosion stands still and hits whatever it overlaps for 45 frames.
void BombExplosion() {
  // The first call only arms the explosion. The step byte then keeps later calls from restarting
  // the countdown, the impact sound and the script.
  if (rd8(cpu.a6 + kBombStep) == 0) {
    wr8(cpu.a6 + kBombStep, 2);
    wr8(cpu.a6 + kCountdown, 53);
    Impact();
    RunScript(ShotScript::kBombExplosion);
    return;
  }
  // The countdown reads 53 on the second call and drops by one per call. From the reading of 8 on,
  // the active byte is 2 for the last eight calls, and the slot is freed when the count reaches
  // zero.
  if (rd8(cpu.a6 + kCountdown) == 8) wr8(cpu.a6 + kObjActive, 2);
  const uint32_t c = (rd8(cpu.a6 + kCountdown) - 1) & 0xff;
  wr8(cpu.a6 + kCountdown, c);
  if (c == 0) {
    wr8(cpu.a6 + kObjState, kRemovalState);
    alder_obj_free_e();
    return;
  }
  alder_anim_tick();
}

// ---- Homing missile -----------------------------------------------------------------------

// Up to five further slots, all sorted by address: the lowest is the head,
// each next one a segment that follows the one before.
void FormChain() {
  // Owner and position are read up front because every slot of the chain, the missile's own
  // included, is filled from them below.
  const uint32_t missile = cpu.a6, player = rd8(missile + kObjOwner);
  const uint32_t x = rd16(missile + kObjXInt), y = rd16(missile + kObjYInt);
  uint32_t n = 0;
  // Running out of slots only shortens the trail. With no free slot n ends at 1 and the missile
  // flies as a head alone.
  for (; n < 5; ++n) {
    alder_obj_alloc_e();
    if (cpu.result == 0) break;
    alder_chain_links[n] = uint16_t(Handle(cpu.a4));
  }
  alder_chain_links[n++] = uint16_t(Handle(missile));
  // The missile's own slot is sorted too, so it may become a segment: if it sits at 0x3000 and
  // gets 0x2800 and 0x3800, then 0x2800 is the head, the missile segment 1 and 0x3800 segment 2.
  // Address order lets a leader update before its follower.
  for (uint32_t i = 0; i + 1 < n; ++i)
    for (uint32_t j = 0; j + 1 < n - i; ++j)
      if (alder_chain_links[j] > alder_chain_links[j + 1]) std::swap(alder_chain_links[j], alder_chain_links[j + 1]);
  for (uint32_t i = 0; i < n; ++i) {
    const uint32_t slot = alder_object_at(alder_chain_links[i]);
    wr8(slot + kObjActive, i == 0 ? 0x81 : 2);
    wr8(slot + kObjKind, 6);
    wr8(slot + kObjSubKind, i);
    wr32(slot + kObjState, 0);
    // State 0 with sub-state 2 sends the head to HeadStart on its next update; with sub-state 0 it
    // would form another chain.
    if (i == 0) wr8(slot + kObjSubState, 2);
    wr8(slot + kObjOwner, player);
    wr16(slot + kObjXInt, x);
    wr16(slot + kObjYInt, y);
    if (i != 0) wr16(slot + kObjLink, alder_chain_links[i - 1]);
  }
}

// The best target, or none when the search gives back the owner's record.
void Search() {
  const uint32_t head = cpu.a6;
  alder_find_best_target();
  cpu.a6 = head;
  // A zero countdown makes HeadFlight skip its turning and keep its velocity. HeadStart therefore
  // loads its 32 before it calls Search, or this zero would be lost.
  if (cpu.a4 == alder_player_record(rd8(head + kObjOwner))) wr8(head + kCountdown, 0);
  wr16(head + kObjLink, Handle(cpu.a4));
}

void HeadStart() {
  wr8(cpu.a6 + kObjState, 2);
  wr8(cpu.a6 + kObjActive, 0x81);
  wr8(cpu.a6 + kObjVisible, 1);
  wr8(cpu.a6 + kObjPriority, 39);
  wr8(cpu.a6 + kCountdown, 32);
  wr8(cpu.a6 + kTurnCountdown, 3);
  wr16(cpu.a6 + kObjHitPoints, 128);
  wr8(cpu.a6 + kObjDirection, 8);
  wr32(cpu.a6 + kObjStepTable, alder_step_ref_32(4));
  wr16(cpu.a6 + kNowX, 0);
  wr16(cpu.a6 + kBeforeX, 0);
  alder_obj_velocity_from_dir();
  RunScript(ShotScript::kHomingHead);
  Sound(0x5d, 0xc1);
  Search();
}

void History() {
  // The older pair must be copied before the newer one is overwritten. Callers record before they
  // move, so the newer pair holds the position from the end of the previous update.
  wr16(cpu.a6 + kBeforeX, rd16(cpu.a6 + kNowX));
  wr16(cpu.a6 + kNowX, rd16(cpu.a6 + kObjXInt));
  wr16(cpu.a6 + kBeforeY, rd16(cpu.a6 + kNowY));
  wr16(cpu.a6 + kNowY, rd16(cpu.a6 + kObjYInt));
}

void HeadFlight() {
  History();
  if (rd8(cpu.a6 + kCountdown) != 0) {
    // The first turn comes on the third update and later ones on every second, so 32 turns last 3
    // + 31 * 2 = 65 updates if the target holds out.
    const uint32_t t = (rd8(cpu.a6 + kTurnCountdown) - 1) & 0xff;
    wr8(cpu.a6 + kTurnCountdown, t);
    if (t == 0) {
      wr8(cpu.a6 + kCountdown, rd8(cpu.a6 + kCountdown) - 1);
      wr8(cpu.a6 + kTurnCountdown, 2);
      // A target whose state has reached 4 is given up and a new search is made before aiming.
      if (rd8(alder_object_at(rd16(cpu.a6 + kObjLink)) + kObjState) >= 4) {
        Search();
        wr8(cpu.a6 + kCountdown, 32);
      }
      const uint32_t target = alder_object_at(rd16(cpu.a6 + kObjLink));
      cpu.d0 = rd16(target + kObjXInt);
      cpu.d1 = rd16(target + kObjYInt);
      alder_aim_direction();
      alder_turn_toward(cpu.d0 & 0xff);
      alder_obj_velocity_from_dir();
    }
  }
  alder_obj_move_velocity();
  alder_obj_cull_32();
  alder_anim_tick();
}

void SegmentStart() {
  const uint32_t n = rd8(cpu.a6 + kObjSubKind);
  wr8(cpu.a6 + kObjState, 2);
  wr8(cpu.a6 + kObjVisible, 1);
  wr8(cpu.a6 + kObjPriority, 39 - n);
  wr16(cpu.a6 + kNowX, 0);
  wr16(cpu.a6 + kBeforeX, 0);
  // Sub-kinds 1 to 5 select five consecutive scripts, and the remainder keeps the choice inside
  // them. Sub-kind 0 never gets here, so n - 1 does not wrap.
  RunScript(ShotScript(uint32_t(ShotScript::kHomingSegment1) + (n - 1) % 5));
}

// One frame behind its leader, which the pass has already moved.
void SegmentFlight() {
  History();
  const uint32_t leader = alder_object_at(rd16(cpu.a6 + kObjLink));
  // The leader noted its position before moving, so if it went from 100 to 104 in this pass, the
  // segment lands on 100.
  wr16(cpu.a6 + kObjXInt, rd16(leader + kNowX));
  wr16(cpu.a6 + kObjYInt, rd16(leader + kNowY));
  // Moves this segment from state 2 to 4, which alder_shot_homing frees on its next update. A
  // follower later in the same pass already sees the 4, so the end runs down the whole trail at
  // once.
  if (rd8(leader + kObjState) >= 4) wr8(cpu.a6 + kObjState, rd8(cpu.a6 + kObjState) + 2);
  alder_anim_tick();
}

}  // namespace

void alder_shot_main() {
  switch (rd8(cpu.a6 + kObjState)) {
    case 0: return MainStart();
    case 2: return MainFlight();
    case 4: return Spark();
    default: return alder_obj_free_e();
  }
}

void alder_shot_bomb() {
  switch (rd8(cpu.a6 + kObjState)) {
    case 0: return BombStart();
    case 2: return BombFlight();
    case 4: return BombExplosion();
    default: return alder_obj_free_e();
  }
}

void alder_shot_homing() {
  const uint32_t state = rd8(cpu.a6 + kObjState);
  if (rd8(cpu.a6 + kObjSubKind) != 0) {
    if (state == 0) return SegmentStart();
    if (state == 2) return SegmentFlight();
    return alder_obj_free_e();
  }
  switch (state) {
    case 0: return rd8(cpu.a6 + kObjSubState) == 0 ? FormChain() : HeadStart();
    case 2: return HeadFlight();
    case 4: return Spark();
    default: return alder_obj_free_e();
  }
}
