// The type-81 crawler's body (crawler81.h).
#include "titles/cedar/enemies/crawler81.h"

#include "titles/cedar/data/burst_data.h"
#include "titles/cedar/data/crawler81_data.h"
#include "titles/cedar/enemies/burst.h"
#include "titles/cedar/enemies/enemy_common.h"
#include "titles/cedar/enemies/plain_family.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/sound/sound_requests.h"

namespace {

using namespace cedar_plain;
namespace cc = cedar_crawler81;

constexpr int16_t kWalkSpeed = 179;
constexpr uint16_t kSecondX = 1952, kSecondY = 1240;

// The step byte picks the routine in cedar_t81_run and the byte after it, the phase, picks the
// part within that routine. Both go up in twos, so a change of step has to reset the phase too.
uint8_t Phase(uint32_t o) { return rd8(o + kObjStep + 1); }
void ToPhase(uint32_t o, uint8_t p) { wr8(o + kObjStep + 1, p); }
// True on the call that brings the byte to 0. A byte already at 0 wraps to 255 and runs 256 calls,
// so the shortest count to load is 1.
bool CountDown(uint32_t at) {
  wr8(at, rd8(at) - 1u);
  return rd8(at) == 0;
}
uint16_t PlayerX() { return rd16(cedar_wram(kWrPlayerX)); }
uint16_t X(uint32_t o) { return rd16(o + kObjX + 2); }
bool FacesRight(uint32_t o) { return rd8(o + kObjFlags) & 0x80; }
void Restart2(uint32_t o) { On(o, cedar_anim2_restart); }
void Look(uint32_t o, const uint8_t* script) {
  wr32(o + kObjScript, Addr(script));
  Restart2(o);
}

void FacePlayer(uint32_t o) { wr8(o + kObjFlags, PlayerX() >= X(o) ? 160 : 96); }

// Phases 0 and 2 of the entry: the wait, and the count to the blink with
// the arena's event.
void Enter(uint32_t o) {
  const uint8_t variant = rd8(o + kObjVariant);
  const uint32_t count = o + kT81Count;
  switch (Phase(o)) {
    case 0:
      if (variant == 1) {
        if (PlayerX() <= 2096) return;
        // The player's x was the whole wait here: a count of 1 runs out on the next call, while
        // the second crawler, as variant 2, still counts its 60.
        wr16(count, 1);
        ToPhase(o, 2);
        On(o, cedar_t81_spawn_second);
      } else if (variant == 2) {
        wr16(count, 60);
        ToPhase(o, 2);
      } else {
        if (rd16(cedar_wram(kWrPlayerY)) <= 960) return;
        wr16(count, 30);
        ToPhase(o, 2);
      }
      return;
    case 2:
      wr16(count, rd16(count) - 1u);
      if (rd16(count) != 0) return;
      // Phase 4 draws on 39 calls and starts the fight on the 40th. Phases 0 and 2 draw nothing,
      // so this is where it first shows.
      wr16(count, 40);
      // Written, not ORed in: the arena's own event replaces the last.
      wr8(cedar_wram(kWrBgEventBits), variant == 1 ? 4 : variant == 2 ? 2 : 1);
      ToPhase(o, 4);
      Restart2(o);
      return;
    default: {
      wr16(count, rd16(count) - 1u);
      if (rd16(count) != 0) {
        On(o, cedar_anim2_step);
        On(o, cedar_obj_draw);
        FacePlayer(o);
        return;
      }
      Look(o, cc::cedar_script_t81_walk);
      // Clearing the phase makes Fight open with PickWalk. The arms are spawned after this loop,
      // so it cannot wipe a lashing flag they have set.
      for (uint32_t f : {uint32_t(kObjStep + 1), uint32_t(kT81WalkRow), uint32_t(kT81PauseRow), uint32_t(kT81Walking),
                         90u, uint32_t(kT81Arm2Lashing), uint32_t(kT81Reverse)})
        wr8(o + f, 0);
      wr8(o + kT81TowardPlayer, 1);
      wr8(o + kObjStep, 2);
      Restart2(o);
      On(o, cedar_t81_spawn_arms);
      return;
    }
  }
}

// A walk that was cut short comes first and turns the old speed round, 179 to -179; next comes the
// one-time walk toward the player; otherwise the side is drawn.
void PickWalk(uint32_t o) {
  const uint8_t row = rd8(o + kT81WalkRow) & 3;
  wr8(o + kObjCountdown, cc::cedar_t81_walk_time[row][Rand0() & 15]);
  wr8(o + kT81Walking, 1);
  const uint32_t speed = o + kObjSpeedX;
  if (rd8(o + kT81Reverse) != 0) {
    wr16(speed, uint16_t(-int16_t(rd16(speed))));
    wr8(o + kT81Reverse, 0);
  } else {
    int16_t v = kWalkSpeed;
    if (rd8(o + kT81TowardPlayer) != 0) {
      if (PlayerX() < X(o)) v = -v;
      wr8(o + kT81TowardPlayer, 0);
    } else if (0x5555 & (1u << (Rand0() & 15))) {
      v = -v;
    }
    wr16(speed, uint16_t(v));
  }
  ToPhase(o, 2);
  wr8(o + kT81WalkRow, (row + 1) & 3);
}

// The arena's stretch by variant; any other has none.
bool InArena(uint8_t variant, int16_t x) {
  if (variant == 0) return x >= 1208 && x < 1449;
  if (variant == 1 || variant == 2) return x >= 1914 && x < 2249;
  return true;
}

// The step is taken first and undone if it ends within the keep-off distance on either side or
// outside the arena. The distance depends on the rank.
void WalkStep(uint32_t o) {
  wr16(o + kT81LastX, X(o));
  On(o, cedar_obj_move);
  const int keep = cc::cedar_t81_keep_off[cedar_enemy::RankIndex()] + cc::kKeepOffBase;
  const int16_t x = int16_t(X(o));
  const int away = int(int16_t(PlayerX())) - x;
  if ((away > keep || away < -keep) && InArena(rd8(o + kObjVariant), x)) return;
  // Only the whole part of x was saved, so the fraction is dropped with the step.
  wr16(o + kObjX, 0);
  wr16(o + kObjX + 2, rd16(o + kT81LastX));
  // A count of 1 ends the walk on the next call; 0 would wrap and walk on. The pause follows, and
  // then PickWalk finds the reverse flag.
  wr8(o + kObjCountdown, 1);
  wr8(o + kT81Reverse, 1);
}

void Walk(uint32_t o) {
  if (!CountDown(o + kObjCountdown)) return WalkStep(o);
  ToPhase(o, 4);
  const uint8_t row = rd8(o + kT81PauseRow) & 1;
  wr8(o + kObjCountdown, cc::cedar_t81_pause_time[row][Rand0() & 15]);
  wr8(o + kT81Walking, 0);
  wr8(o + kT81PauseRow, row ^ 1u);
}

// Phase 0 matters here: it sends the first Explode call to the fragments instead of the countdown.
void Die(uint32_t o) {
  wr8(o + kObjStep, 4);
  ToPhase(o, 0);
  Look(o, cc::cedar_script_t81_death);
  cedar_enemy::AwardKill(26);
  cedar_cpu.a1 = o;
}

void Fight(uint32_t o) {
  switch (Phase(o)) {
    case 0: PickWalk(o); break;
    case 2: Walk(o); break;
    case 4:
      if (CountDown(o + kObjCountdown)) ToPhase(o, 0);
      break;
    default: break;
  }
  // The player is kept out of its middle, on the side it faces.
  const uint16_t x = X(o);
  // Only a player past the centre is moved: with the crawler at 2000 and facing right, 1990
  // becomes 2000 while 2010 stays.
  if (FacesRight(o) ? PlayerX() < x : PlayerX() > x) wr16(cedar_player() + kObjX + 2, x);
  if (rd8(o + kObjHits) != 0) {
    On(o, cedar_anim2_step);
    On(o, cedar_obj_draw);
    if (rd8(o + kObjVisible) == 0) {
      if (rd8(cedar_wram(kWrAreaPassed)) != 0) wr8(o + kObjStep, 6);
      return;
    }
    if (!CollisionFrame()) return;
    // Zero with hit points left means a hit that it survives, shown by the hit script. Zero with
    // none left falls through to Die below.
    if (On(o, cedar_obj_damage_by_shots) != 0) {
      On(o, cedar_obj_hit_by_shots);
      On(o, cedar_obj_touch_player);
    } else if (rd8(o + kObjHits) != 0) {
      Look(o, cc::cedar_script_t81_hit);
      cedar_snd_req_103();
      cedar_cpu.a1 = o;
      return;
    }
  }
  if (rd8(o + kObjHits) == 0) Die(o);
}

void Explode(uint32_t o) {
  if (Phase(o) == 0) {
    CedarCpuState& c = cedar_cpu;
    for (uint32_t i = 0; i < 16; ++i) {
      // The registers are shared with the spawn routine, so the crawler and the fragment's number,
      // 0 to 15, are loaded anew on each pass.
      c.a1 = o;
      c.d1 = i;
      cedar_spawn_kind84();
    }
    c.a1 = o;
    ToPhase(o, 2);
    wr8(o + kT81WalkRow, 0);
    wr8(o + kObjCountdown, 90);
    return;
  }
  if (CountDown(o + kObjCountdown)) return wr8(o + kObjStep, 6);
  On(o, cedar_anim2_step);
  On(o, cedar_obj_draw);
}

// The look and numbers of a new crawler.
void Body(uint32_t o, uint8_t kind, uint8_t hits) {
  wr8(o + kObjKind, kind);
  wr8(o + kObjHits, hits);
  wr8(o + kObjSize, 40);
  wr32(o + kObjFrames, Addr(cedar_burst::cedar_frames_t81));
  wr32(o + kObjScript, Addr(cc::cedar_script_t81_enter));
}

}  // namespace

void cedar_t81_init() {
  const uint32_t o = cedar_cpu.a1;
  StartPlaced(o, cedar_t81_run, cc::kCrawlerType, 6);
  Body(o, 'B', 11);
}

void cedar_t81_spawn_second() {
  const uint32_t first = cedar_cpu.a1, o = TakeFor(first, cedar_obj_alloc_a);
  if (o == 0) return;
  Own(o, cedar_t81_run, cc::kCrawlerType);
  wr8(o + kObjCollide, 6);
  Body(o, 'A', 8);
  // Variant 2 skips the wait for the player and calls up no further crawler. Its arena runs from
  // 1914 to 2248, which holds the x set below.
  wr8(o + kObjVariant, 2);
  wr16(o + kObjX + 2, kSecondX);
  wr16(o + kObjY + 2, kSecondY);
  wr8(o + kObjTimer, 0);
  cedar_enemy::CountUp(cc::kCrawlerType);
  cedar_cpu.a0 = o;
  cedar_cpu.a1 = first;
  cedar_spawn_mark_new();
  // The caller goes on with the first crawler, so a1 must not be left on the new one.
  cedar_cpu.a1 = first;
}

void cedar_t81_run() {
  const uint32_t o = cedar_cpu.a1;
  switch (rd8(o + kObjStep)) {
    case 0: return Enter(o);
    case 2: return Fight(o);
    case 4: return Explode(o);
    case 6: return Remove(o, cc::kCrawlerType, cedar_obj_free_a);
    default: return;
  }
}

void cedar_t81_spawn_arms() {
  const uint32_t o = cedar_cpu.a1;
  On(o, cedar_t86_spawn_arm1);
  On(o, cedar_t86_spawn_arm2);
}
