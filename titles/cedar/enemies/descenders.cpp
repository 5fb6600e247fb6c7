// The descenders and their release (foes.h): the event keeps up to its
// limit alive, each released just above the view; a descender waits,
// sinks in, wanders and fires, and the one holding its side's attack slot
// dives and weaves toward the player's side (lane 3 flies a long loop and
// gives the slot back); in stage 3's first section they sink with the
// view.
#include "titles/cedar/data/foe_data.h"
#include "titles/cedar/enemies/enemy_common.h"
#include "titles/cedar/enemies/foes.h"
#include "titles/cedar/enemies/shots.h"
#include "titles/cedar/flow/flow.h"
#include "titles/cedar/objects/services.h"
#include "titles/cedar/sound/sound_requests.h"
#include "titles/cedar/stage/surface.h"

namespace {

namespace cs = cedar_stage;
namespace cf = cedar_foes;
using cs::Sub;

// The event record's fields.
constexpr uint32_t kEvState = 20, kEvLimit = 24, kEvLane = 25, kEvWaitPos = 26, kEvReleases = 28;
// The descender's.
constexpr uint32_t kStepB = 66, kTimer = 70, kCounter = 72, kHalf = 73, kLane = 80, kWander = 82, kTurn = 83,
                   kShotCount = 84, kFiring = 85, kKillKind = 86, kHolder = 88, kSlotSide = 89, kAlive = 37;
// The sinking with the view, 16.16 a frame.
constexpr uint32_t kViewSink = 0x5900;

bool Stage3First() { return rd16(cedar_wram(kWrTriggerSelect)) == cf::kStage3First; }
uint32_t AliveCount() { return rd8(cedar_type_count(cf::kDescType)); }
// Keeps the low four bits of the draw, giving 0-15 to index the 16-entry tables and test the
// 16-bit masks.
uint8_t Rand16() {
  cedar_rand_next();
  return uint8_t(cedar_cpu.d0 & 15);
}
bool BitOf(uint16_t mask, uint8_t n) { return (mask >> n) & 1; }

// Runs again after each release, so a change of rank reaches the delay and, in stage 3's first
// section, the limit.
void SetLimitDelay(uint32_t e) {
  const int level = cedar_enemy::RankIndex();
  wr8(e + kTrigDelayStart, cf::cedar_desc_delays[level]);
  wr8(e + kEvLimit, Stage3First() ? uint8_t(cf::kDescLimitStage3 + cf::cedar_desc_extra[level]) : cf::kDescLimit);
}

// The event flag stays set, so a later record of this event ends itself at its first step.
void EndRecord(uint32_t e) {
  wr8(e + kTrigState, 0);
  cedar_cpu.a1 = e;
  cedar_obj_free_h();
}

void Release(uint32_t e) {
  CedarCpuState& c = cedar_cpu;
  // No take and no draw while the count is at the limit.
  if (AliveCount() >= rd8(e + kEvLimit)) return;
  cedar_obj_alloc_a();
  c.a1 = e;
  if ((c.d0 & 0xffff) == 0) return;
  const uint32_t o = c.a0;
  // Counted before the descender is set up; End takes the count back, whether it was killed or
  // left the view.
  cedar_enemy::CountUp(cf::kDescType);
  cedar_descender_init();
  // The lane advances before it is used, so the first descender gets lane 1, then 2, 3 and 0.
  const uint8_t lane = (rd8(e + kEvLane) + 1) & 3;
  wr8(e + kEvLane, lane);
  wr8(o + kLane, lane);
  wr16(o + kObjX + 2, cs::ScrollX());
  wr16(o + kObjY + 2, uint16_t(cs::ScrollY() + 272));
  const uint8_t r = Rand16();
  wr8(o + kSlotSide, 0);
  wr16(o + kObjX + 2, uint16_t(rd16(o + kObjX + 2) + cf::DescReleaseX(r)));
  uint8_t n = rd8(e + kEvReleases) + 1;
  // The sixth count restarts at 0 or 1 by a draw, so the next restart comes six or five releases
  // later.
  if (n == 6) n = BitOf(cf::kDescReleaseMask, Rand16()) ? 1 : 0;
  wr8(e + kEvReleases, n);
  const uint16_t pos = (rd16(e + kEvWaitPos) + 1) & 7;
  wr16(e + kEvWaitPos, pos);
  wr8(o + kTimer, cf::cedar_desc_waits[pos]);
  SetLimitDelay(e);
}

// ---- The descender's steps ------------------------------------------------------------------

constexpr auto SetList = cs::LoadList;
constexpr auto Frames = cs::TickList;
void Move(uint32_t o) { cs::On(o, cedar_obj_step_by_dir); }
void MoveBy(uint32_t o, uint8_t index) { cs::OnIndex(o, cedar_obj_step_by_index, index); }
constexpr auto SetPairs = cs::SetVectors;
uint8_t Dir(uint32_t o) { return rd8(o + kObjSide); }
// A turn of 0xff acts as -1 under the mask: direction 0 plus 255 gives 15.
void Turn(uint32_t o) { wr8(o + kObjSide, (Dir(o) + rd8(o + kTurn)) & 15); }
void NegateTurn(uint32_t o) { wr8(o + kTurn, uint8_t(-int8_t(rd8(o + kTurn)))); }
bool CountDown(uint32_t o) { return cs::CountDown(o + kTimer); }
bool PlayerLeft(uint32_t o) { return cs::PlayerCopyX() < cs::X(o); }

// The pattern depends on kFiring as well as on the direction, so it must be refreshed when either
// changes.
void Pattern(uint32_t o) {
  const uint8_t d = Dir(o) & 15;
  wr8(o + kObjFrame, rd8(o + kFiring) != 0 ? cf::cedar_desc_fire_patterns[d] : cf::cedar_desc_patterns[d]);
  wr8(o + kObjFlags, cf::cedar_desc_flags[d]);
}

void Shoot(uint32_t o) {
  cedar_cpu.a1 = o;
  cedar_spawn_b_drop_shot();
  cedar_cpu.a1 = o;
}

void FiringCountdowns(uint32_t o) {
  // Despite its name kShotCount is a delay: when it runs out, one shot is fired and the firing
  // pattern shows for 40 frames. Zero means that no shot is pending.
  if (rd8(o + kShotCount) != 0 && cs::CountDown(o + kShotCount)) {
    Shoot(o);
    wr8(o + kFiring, 40);
    Pattern(o);
    return;
  }
  if (rd8(o + kFiring) != 0 && cs::CountDown(o + kFiring)) Pattern(o);
}

void WeaveTime(uint32_t o) {
  bool b = Dir(o) > 7;
  if (PlayerLeft(o)) b = !b;
  const uint8_t half = rd8(o + kHalf);
  // The 32-entry table is used in halves that alternate between calls: a draw of 5 reads entry 5
  // in one half and entry 21 in the other.
  const uint8_t i = uint8_t(Rand16() + half);
  wr8(o + kHalf, half ^ 16);
  const uint8_t* table = b ? cf::cedar_desc_weave_b : cf::cedar_desc_weave_a;
  wr8(o + kTimer, table[i & 31]);
}

void GiveBackSlot(uint32_t o) {
  // The holder mark lets Dying and End both call this while the slot is counted down once. A
  // second decrement would wrap it to 255, and WanderStep waits for 0.
  if (rd8(o + kHolder) == 0) return;
  wr8(o + kHolder, 0);
  const uint32_t slot = cedar_wram(cf::kWrDescSlots + (rd8(o + kSlotSide) & 1));
  wr8(slot, rd8(slot) - 1u);
}

// Step 0 of the dives, both lanes' flights.
void FlightStart(uint32_t o) {
  wr8(o + kStepB, 2);
  // The word write clears kHalf along with kCounter, so the first weave reads the lower half of
  // its table.
  wr16(o + kCounter, 0);
  const bool left = PlayerLeft(o);
  wr8(o + kTurn, left ? 1 : 0xff);
  // Either start needs twelve turns to reach direction 8: from 12 upward through 0, or from 4
  // downward through 0.
  wr8(o + kObjSide, left ? 12 : 4);
  wr8(o + kTimer, 5);
  SetPairs(o, cedar_placed::cedar_dir16_512.data());
  Frames(o);
}

// Step 2: the loop toward straight down; true when it ends the frame.
bool FlightLoop(uint32_t o, uint8_t first_time) {
  if (CountDown(o)) {
    // The direction is tested before turning, so the loop flies its last heading for five more
    // frames before the dive starts.
    if (Dir(o) == 8) {
      wr8(o + kStepB, 4);
      Pattern(o);
      wr8(o + kTimer, first_time);
      Move(o);
      cedar_snd_req_109();
      return true;
    }
    wr8(o + kTimer, 5);
    Turn(o);
  }
  Move(o);
  Frames(o);
  return false;
}

void Dive(uint32_t o) {
  switch (rd8(o + kStepB)) {
    case 0:
      return FlightStart(o);
    case 2:
      FlightLoop(o, cf::cedar_desc_dive_times[0]);
      return;
    case 4: {
      FiringCountdowns(o);
      if (!CountDown(o)) return Move(o);
      Turn(o);
      Pattern(o);
      // Three dive times, one a turn; after the third the weave.
      const uint8_t next = rd8(o + kCounter) + 1;
      if (next < 3) {
        wr8(o + kCounter, next);
        wr8(o + kTimer, cf::cedar_desc_dive_times[next]);
        return Move(o);
      }
      wr8(o + kStepB, 6);
      // Reversing the turn makes the first weave swing against the three dive turns.
      NegateTurn(o);
      Move(o);
      // A byte write, so that kHalf survives and WeaveTime keeps alternating its halves.
      wr8(o + kCounter, 0);
      return WeaveTime(o);
    }
    case 6:
      FiringCountdowns(o);
      if (CountDown(o)) {
        wr8(o + kStepB, 8);
        wr8(o + kTimer, 5);
      }
      return Move(o);
    case 8:
      FiringCountdowns(o);
      if (CountDown(o)) {
        wr8(o + kTimer, 5);
        Turn(o);
        Pattern(o);
        const uint8_t n = rd8(o + kCounter) + 1;
        wr8(o + kCounter, n);
        // Six turns of a sixteenth swing the heading by 135 degrees, then the sign flips for the
        // next swing. The dive has no exit of its own: the view check or a kill in Run ends it.
        if (n == 6) {
          NegateTurn(o);
          WeaveTime(o);
          wr8(o + kStepB, 6);
          wr8(o + kCounter, 0);
        }
      }
      return Move(o);
    default:
      return;
  }
}

void LongLoop(uint32_t o) {
  switch (rd8(o + kStepB)) {
    case 0:
      return FlightStart(o);
    case 2:
      FlightLoop(o, cf::kDescLane3Turn);
      return;
    case 4:
      FiringCountdowns(o);
      if (CountDown(o)) {
        Turn(o);
        Pattern(o);
        // The counter is tested before it is raised, so this step makes five turns, at counts 0 to
        // 4, before reversing.
        if (rd8(o + kCounter) > 3) {
          wr8(o + kStepB, 6);
          NegateTurn(o);
        }
        wr8(o + kTimer, cf::kDescLane3Turn);
        wr8(o + kCounter, rd8(o + kCounter) + 1u);
      }
      return Move(o);
    case 6:
      FiringCountdowns(o);
      if (CountDown(o)) {
        Turn(o);
        Pattern(o);
        // The count carries on from 5, so twelve turns follow the other way, at counts 5 to 16.
        if (rd8(o + kCounter) > 15) {
          wr8(o + kStepB, 8);
          wr8(o + kTimer, 30);
        } else {
          wr8(o + kTimer, cf::kDescLane3Turn);
          wr8(o + kCounter, rd8(o + kCounter) + 1u);
        }
      }
      return Move(o);
    case 8:
      if (CountDown(o)) {
        wr8(o + kStepB, 10);
        // Choice 1 makes the coming turn nothing, 2 reverses it, and any other value keeps its
        // direction.
        switch (cf::cedar_desc_lane3_choice[Rand16()]) {
          case 1: wr8(o + kTurn, 0); break;
          case 2: NegateTurn(o); break;
          default: break;
        }
        wr8(o + kTimer, 20);
        Turn(o);
      }
      FiringCountdowns(o);
      return Move(o);
    case 10:
      if (CountDown(o)) {
        cs::SetSub(o, 10);
        // The hover step recognises its first frame by kStepB being 0, so it must be cleared with
        // the change.
        wr8(o + kStepB, 0);
        GiveBackSlot(o);
      }
      FiringCountdowns(o);
      return Move(o);
    default:
      return;
  }
}

void WanderStep(uint32_t o) {
  CedarCpuState& c = cedar_cpu;
  switch (rd8(o + kStepB)) {
    case 0:
      wr8(o + kStepB, 2);
      wr8(o + kTimer, 150);
      Frames(o);
      return;
    case 2: {
      const uint32_t slot = cedar_wram(cf::kWrDescSlots + (rd8(o + kSlotSide) & 1));
      // The slot is looked at on every frame of this step, ahead of the timer, so a free slot is
      // taken at once and leaves room for one holder.
      if (rd8(slot) == 0) {
        wr8(slot, rd8(slot) + 1u);
        wr8(o + kHolder, 1);
        wr8(o + kStepB, 4);
        wr8(o + kTimer, 60);
      } else if (CountDown(o)) {
        // The mask goes into d2's low byte; its other bits are what the
        // register held, and a draw of 8-15 tests them.
        const uint8_t v = rd8(o + kCounter) & 2;
        // Flips between 0 and 2, so the two shot masks take turns at each 150-frame check.
        wr8(o + kCounter, (v + 2) & 2);
        set_b(c.d2, cf::cedar_desc_shot_masks[v >> 1]);
        if (BitOf(uint16_t(c.d2), Rand16())) wr8(o + kStepB, 6);
        wr8(o + kTimer, 150);
      }
      Frames(o);
      return;
    }
    case 4:
      if (CountDown(o)) {
        set_b(c.d2, cf::cedar_desc_attack_masks[rd8(o + kLane) & 1]);
        // Arms the single shot that FiringCountdowns fires during the flight. If the mask test
        // fails, the delay stays as it was.
        if (BitOf(uint16_t(c.d2), Rand16())) wr8(o + kShotCount, cf::cedar_desc_shot_counts[Rand16()]);
        cs::SetSub(o, rd8(o + kLane) == 3 ? 8 : 6);
        wr8(o + kStepB, 0);
        wr16(o + kCounter, 0);
      }
      Frames(o);
      return;
    case 6:
      wr8(o + kStepB, 8);
      wr8(o + kTimer, 16);
      SetList(o, cf::cedar_desc_firing_frames);
      return;
    case 8:
      if (CountDown(o)) {
        wr8(o + kStepB, 10);
        wr8(o + kTimer, 24);
        Shoot(o);
      }
      Frames(o);
      return;
    case 10:
      if (!CountDown(o)) return Frames(o);
      // Back to the first step, which restarts the 150-frame wait after the shot.
      wr8(o + kStepB, 0);
      SetList(o, cf::cedar_desc_normal_frames);
      return;
    default:
      return;
  }
}

void RunStep(uint32_t o, uint32_t d7) {
  switch (Sub(o)) {
    case 0:
      cs::SetSub(o, 2);
      cedar_rand_next();  // drawn and not used
      wr8(o + kTimer, cf::cedar_desc_sink_times[rd8(o + kLane) & 3]);
      return;
    case 2:
      if (CountDown(o)) {
        cs::SetSub(o, 4);
        wr8(o + kTimer, cf::cedar_desc_wander_times[rd8(o + kLane) & 3][Rand16()]);
        SetPairs(o, cf::cedar_dir16_256.data());
        return;
      }
      MoveBy(o, 0);
      return Frames(o);
    case 4:
      WanderStep(o);
      if (cs::Beat(d7, 3)) wr8(o + kWander, Rand16());
      // In 16.16 this is 1/128 pixel a frame, applied on top of the wander movement.
      wr32(o + kObjY, rd32(o + kObjY) - 512);
      return MoveBy(o, rd8(o + kWander));
    case 6:
      return Dive(o);
    case 8:
      return LongLoop(o);
    case 10:
      if (rd8(o + kStepB) == 0) {
        wr8(o + kStepB, 2);
        wr8(o + kObjSide, 0);
        wr8(o + kTimer, 120);
        wr8(o + kObjFlags, 96);
        SetList(o, cf::cedar_desc_normal_frames);
        return;
      }
      if (!CountDown(o)) return Frames(o);
      wr8(o + kStepB, 0);
      // This dive is flown without the slot, which the long loop has already returned. The other
      // outcome is a plain sink that lasts until Run ends it.
      if (BitOf(cf::kDescHoverMask, Rand16())) {
        cs::SetSub(o, 6);
      } else {
        cs::SetSub(o, 12);
        SetPairs(o, cf::cedar_desc_sinking);
      }
      return;
    case 12:
      MoveBy(o, 0);
      return Frames(o);
    default:
      return;
  }
}

void SinkWithView(uint32_t o) {
  // 0x5900 is about 0.35 pixel a frame.
  if (Stage3First()) wr32(o + kObjY, rd32(o + kObjY) + kViewSink);
}

void Wait() {
  const uint32_t o = cedar_cpu.a1;
  // While it waits, a descender is neither drawn nor tested against shots here, because Run does
  // both.
  if (!CountDown(o)) return SinkWithView(o);
  cs::SetState(o, 2);
  wr8(o + kWander, 0);
  wr8(o + kHolder, 0);
  wr8(o + kKillKind, 0);
  // One word write clears the shot delay and kFiring; the next clears kCounter and kHalf.
  wr16(o + kShotCount, 0);
  wr16(o + kCounter, 0);
  wr8(o + kAlive, 1);
  wr8(o + kObjHitBox, 121);
  wr8(o + kObjSize, 17);
  wr8(o + kObjHits, 1);
  const uint8_t stage = rd8(cedar_player() + kPlStage);
  wr32(o + kObjFrames, Addr(cf::cedar_desc_gfx[stage == 7 ? 1 : 0][Stage3First() ? 0 : 1]));
  SetPairs(o, cf::cedar_desc_sinking);
  SetList(o, cf::cedar_desc_normal_frames);
  cedar_cpu.a1 = o;
  cedar_player_spawn_timed();
}

void Run() {
  CedarCpuState& c = cedar_cpu;
  const uint32_t o = c.a1, d7 = c.d7;
  RunStep(o, d7);
  SinkWithView(o);
  cs::Draw(o);
  // The view, shot and contact tests run on one frame in four, shifted by d7 so that descenders
  // with different values take different frames.
  if (((rd8(cedar_wram(kWrFrameCounter)) + d7) & 3) != 3) return;
  // The margins accept x from -64 to 447 and y from -48 to 303, so the release height of 272 above
  // the scroll position passes.
  const uint16_t vx = uint16_t(cs::X(o) - cs::ScrollX() + 64), vy = uint16_t(cs::Y(o) - cs::ScrollY() + 48);
  if (vx >= 512 || vy >= 352) return cs::SetState(o, 6);
  c.a1 = o;
  cedar_obj_damage_by_shots();
  c.a1 = o;
  if ((c.d0 & 0xffff) != 0) {
    cedar_obj_touch_player();
    c.a1 = o;
    // A kill takes effect at the test after the shot's.
    if (rd8(o + kObjHits) == 0) {
      cs::SetState(o, 4);
      cs::SetSub(o, 0);
      wr16(o + kStepB, 0);
    }
  } else if (rd8(o + kObjHits) == 0) {
    // With no hits left, the byte read through a2 is kept to choose the death frames. The change
    // to Dying waits for a later test, at least four frames on.
    wr8(o + kKillKind, rd8(c.a2 + kAlive));
  }
}

void Dying() {
  const uint32_t o = cedar_cpu.a1;
  if (Sub(o) == 0) {
    cs::SetSub(o, 2);
    // The slot is returned at the start of the death, so another descender can begin its attack
    // while the frames play.
    GiveBackSlot(o);
    // A shot kind past 3 dies as kind 0 does.
    uint8_t kind = rd8(o + kKillKind);
    if (kind > 3) kind = 0;
    // Kinds 0 and 1 share one frame list and 2 and 3 the other, while the flags differ by kind.
    SetList(o, cf::cedar_desc_death_frames[kind >> 1]);
    wr8(o + kObjFlags, cf::cedar_desc_death_flags[kind]);
    wr8(o + kTimer, 20);
    cedar_snd_req_106();
  } else if (!CountDown(o)) {
    Frames(o);
  } else {
    cs::SetState(o, 6);
    wr8(o + kAlive, 0);
    cedar_cpu.a1 = o;
    // The award comes when the 20-frame death ends, not at the hit.
    cedar_enemy::AwardKill(4);
  }
  // Unlike SinkWithView, this applies in every stage.
  wr32(o + kObjY, rd32(o + kObjY) + kViewSink);
  cs::Draw(o);
}

void End() {
  const uint32_t o = cedar_cpu.a1;
  // Covers a holder that left the view without dying; after Dying it finds the mark already
  // cleared.
  GiveBackSlot(o);
  cedar_enemy::CountDown(cf::kDescType);
  cedar_cpu.a1 = o;
  cedar_obj_free_a();
}

}  // namespace

void cedar_event_descenders() {
  const uint32_t e = cedar_cpu.a1;
  switch (rd8(e + kEvState)) {
    case 0: {
      const uint32_t flag = cedar_wram(cf::kWrDescEvent);
      // The flag admits one descender event: a second record frees itself here.
      if (rd8(flag) != 0) return EndRecord(e);
      wr8(flag, 1);
      SetLimitDelay(e);
      wr8(e + kEvState, 2);
      wr8(e + kEvLane, 0);
      // Outside stage 3's first section the record stays in state 2 and keeps releasing. In that
      // section it uses state 4, which ends the record once the player passes the x limit.
      if (!Stage3First()) return Release(e);
      wr8(e + kEvState, 4);
      [[fallthrough]];
    }
    case 4:
      if (rd16(cedar_wram(kWrPlayerX)) > cf::kDescLastPlayerX) return EndRecord(e);
      return Release(e);
    case 2:
      return Release(e);
    default:
      return;
  }
}

void cedar_descender_init() {
  // Takes the object in a0, where the allocator leaves it, and not in a1 like the other routines
  // here.
  const uint32_t o = cedar_cpu.a0;
  wr8(o + kObjOwnRoutine, 1);
  wr8(o + kObjState, kObjActive);
  wr32(o + kObjRoutine, cedar_routine_addr(cedar_descender_run));
  wr16(o + kObjRoutineOffset, 0);
  wr8(o + kObjKind, 'A');
  wr8(o + kObjCollide, 0x84);
  wr8(o + kObjType, cf::kDescType);
}

// The handlers follow the order of states 0, 2, 4 and 6, so a new state must keep its place in
// this list.
void cedar_descender_run() { cs::Dispatch(cedar_cpu.a1, {Wait, Run, Dying, End}); }
