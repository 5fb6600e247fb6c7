// The type-94 grabber and its shots (grabber94.h).
#include "titles/cedar/enemies/grabber94.h"

#include "titles/cedar/data/grabber94_data.h"
#include "titles/cedar/enemies/enemy_common.h"
#include "titles/cedar/enemies/plain_family.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/players/control.h"
#include "titles/cedar/players/motion.h"
#include "titles/cedar/players/states.h"
#include "titles/cedar/sound/sound_requests.h"

namespace {

using namespace cedar_plain;
namespace cg = cedar_grabber94;

uint8_t Phase(uint32_t o) { return rd8(o + kObjStep + 1); }
void ToPhase(uint32_t o, uint8_t p) { wr8(o + kObjStep + 1, p); }
// The count drops before it is tested, so a count of 1 ends on this call, while a count left at 0
// wraps to 255 and takes 256 calls.
bool CountDown(uint32_t o) {
  wr8(o + kObjCountdown, rd8(o + kObjCountdown) - 1u);
  return rd8(o + kObjCountdown) == 0;
}
uint8_t Rand(CedarRoutine channel, uint32_t o) {
  On(o, channel);
  return uint8_t(cedar_cpu.d0) & 15;
}
void Sound(void (*request)(), uint32_t o) {
  request();
  cedar_cpu.a1 = o;
}
int16_t PlayerX() { return int16_t(rd16(cedar_wram(kWrPlayerX))); }
int16_t PlayerY() { return int16_t(rd16(cedar_wram(kWrPlayerY))); }
int16_t X(uint32_t o) { return int16_t(rd16(o + kObjX + 2)); }
int16_t Y(uint32_t o) { return int16_t(rd16(o + kObjY + 2)); }

// The player within 192 in x and 92 in y.
bool Near(uint32_t o) {
  const int dx = PlayerX() - X(o), dy = PlayerY() - Y(o);
  return dx >= -192 && dx <= 192 && dy >= -92 && dy <= 92;
}
void Turn(uint32_t o) { wr8(o + kObjFlags, rd16(cedar_wram(kWrPlayerX)) < rd16(o + kObjX + 2) ? 160 : 96); }

// The player in its mouth: ahead of it, within 11 in x and 32 of y + 16,
// neither struck (+8 bit 3) nor untouchable.
bool InMouth(uint32_t o) {
  if ((rd8(cedar_player() + kObjState) & 8) || rd8(cedar_wram(cedar_players::kWrUntouchable)) != 0) return false;
  const int dx = PlayerX() - X(o);
  if ((rd8(o + kObjFlags) & 0x80) ? dx <= 0 : dx > 0) return false;
  const int dy = Y(o) + 16 - PlayerY();
  return dx >= -11 && dx <= 11 && dy >= -32 && dy <= 32;
}

void Alerted(uint32_t o) {
  wr8(o + kT94Mode, rd8(o + kT94Mode) + 2u);
  Restart(o, cg::cedar_script_t94_ready);
}

void Lurk(uint32_t o) {
  if (Near(o)) {
    wr8(o + kT94Mode, 2);
    Sound(cedar_snd_req_118, o);
    Restart(o, cg::cedar_script_t94_alert);
    wr8(o + kObjCountdown, 32);
    // Setup strips the facing bit from the variant, so 0 here means a grabber placed to lurk: it
    // keeps its placed facing for good, while the others may face anew if visible.
    if (rd8(o + kObjVariant) != 0 && rd8(o + kObjVisible) != 0) {
      Turn(o);
      wr8(o + kObjVariant, 1);
    }
  }
  // The touch test and this countdown run on collision frames only; when the player was seen just
  // above, such a frame already takes the first of the 32.
  if (!CollisionFrame()) return;
  On(o, cedar_obj_touch_player);
  if (CountDown(o)) Alerted(o);
}

// Unlike PatternDone this drops the mode to 0 as well, so the grabber has to be alerted again
// before it fires.
void BackToLurk(uint32_t o) {
  ToPhase(o, 0);
  wr8(o + kT94Pattern, 0);
  wr8(o + kT94Pattern + 1, 0);
  wr8(o + kT94Mode, 0);
}
// Stays in mode 4, so Active picks a new wait and pattern once the player is near. The step byte
// must be cleared here, because phase 0 writes the pattern alone and Pattern relies on starting at
// step 0.
void PatternDone(uint32_t o) {
  wr8(o + kT94Pattern, 0);
  wr8(o + kT94Pattern + 1, 0);
  ToPhase(o, 0);
}
void Close(uint32_t o, uint8_t next) {
  Restart(o, cg::cedar_script_t94_close);
  wr8(o + kObjCountdown, 32);
  wr8(o + kT94Pattern + 1, next);
}

// Runs one step of the picked pattern per call while Active is in phase 6; step 0 only chooses the
// first wait. Pattern 4, for example, waits 60, closes for 32, then waits 240 or 180 by a coin
// toss, so BackToLurk comes on call 333 or 273.
void Pattern(uint32_t o) {
  const uint32_t step_at = o + kT94Pattern + 1;
  const uint8_t step = rd8(step_at);
  auto to = [&](uint8_t s, uint8_t wait) {
    wr8(step_at, s);
    wr8(o + kObjCountdown, wait);
  };
  switch (rd8(o + kT94Pattern)) {
    case 0:
      if (step == 0) return to(2, 90);
      if (CountDown(o)) PatternDone(o);
      return;
    case 2:
      switch (step) {
        case 0:
          if ((Rand(cedar_rand_chan1, o) & 1) == 0) return to(2, 60);
          to(4, 30);
          return Sound(cedar_snd_req_118, o);
        case 2:
          if (CountDown(o)) PatternDone(o);
          return;
        case 4:
          if (CountDown(o)) Close(o, 6);
          return;
        case 6:
          if (CountDown(o)) to(8, (Rand(cedar_rand_chan2, o) & 1) == 0 ? 120 : 60);
          return;
        default:
          if (CountDown(o)) BackToLurk(o);
          return;
      }
    case 4:
      switch (step) {
        case 0: return to(2, 60);
        case 2:
          if (CountDown(o)) Close(o, 4);
          return;
        case 4:
          if (CountDown(o)) to(6, (Rand(cedar_rand_chan0, o) & 1) == 0 ? 240 : 180);
          return;
        default:
          if (CountDown(o)) BackToLurk(o);
          return;
      }
    default: return;
  }
}

// The count goes up even when cedar_t95_spawn finds no free record, so it counts attempts and not
// shots in flight.
void Fire(uint32_t o) {
  On(o, cedar_t95_spawn);
  wr8(o + kT94Shots, rd8(o + kT94Shots) + 1u);
}

// The phases run 0 pick, 2 first shot, 4 second shot, 6 pattern; a grab can break in on any of
// these by setting 8, which leads to 10. The grab test stands after the switch, so phase 8 starts
// on the next call.
void Active(uint32_t o) {
  switch (Phase(o)) {
    case 0:
      if (Near(o)) {
        ToPhase(o, 2);
        const int r = Rand(cedar_rand_chan0, o);
        const int row = rd8(o + kT94Row) & 1;
        wr8(o + kObjCountdown,
            uint8_t(cg::cedar_t94_wait[row][r] + cg::cedar_t94_wait_rank[cedar_enemy::RankIndex()]));
        wr8(o + kT94Pattern, cg::cedar_t94_pattern_pick[row][r]);
        wr8(o + kT94Row, rd8(o + kT94Row) ^ 1u);
      }
      break;
    case 2:
      if (!CountDown(o)) break;
      ToPhase(o, 4);
      Fire(o);
      if (rd8(o + kT94Shots) == 2) {
        wr8(o + kT94Shots, 0);
        if (Rand(cedar_rand_chan0, o) & 1) wr8(o + kObjCountdown, 30);
      }
      break;
    case 4:
      if (!CountDown(o)) break;
      Fire(o);
      ToPhase(o, 6);
      break;
    case 6: Pattern(o); break;
    case 8: {
      Restart(o, cg::cedar_script_t94_grab);
      wr8(cedar_wram(kWrPlayerHeld), 1);
      wr8(o + kT94Holding, 1);
      // The push and the input hook are saved before they are overwritten, as Main gives these
      // values back on death; saving later would keep the zero and the hands-off routine.
      wr16(o + kT94SavedPush, rd16(cedar_wram(cedar_players::kWrPushX)));
      wr16(cedar_wram(cedar_players::kWrPushX), 0);
      const uint32_t hook = cedar_wram(cedar_players::kWrInputHook);
      wr32(o + kT94SavedInput, rd32(hook));
      wr32(hook, cedar_routine_addr(cedar_players::cedar_input_hands_off));
      ToPhase(o, 10);
      Sound(cedar_snd_req_119, o);
      break;
    }
    case 10:
      On(o, cedar_anim2_step);
      On(o, cedar_obj_draw);
      // Frame 18 ends the grab: the player's hook becomes the dying routine and the ready script
      // replaces the closing one, while the phase stays at 10.
      if (rd8(o + kObjFrame) == 18) {
        wr32(cedar_wram(cedar_players::kWrPlayerHook), cedar_routine_addr(cedar_players::cedar_player_die));
        Restart(o, cg::cedar_script_t94_ready);
      }
      break;
    default: break;
  }
  // Nothing but Setup clears kT94Grabbed, so a grabber grabs once in its life. Setting it here,
  // before phase 8 has run, already keeps Main from testing damage in this same frame.
  if (rd8(o + kT94Grabbed) == 0 && rd8(o + kObjFrame) >= 5 && InMouth(o)) {
    ToPhase(o, 8);
    wr8(o + kT94Grabbed, 1);
  }
}

void Main(uint32_t o) {
  switch (rd8(o + kT94Mode)) {
    case 2:
      if (CountDown(o)) Alerted(o);
      break;
    case 4: Active(o); break;
    default: Lurk(o); break;
  }
  if (rd8(o + kObjHits) != 0) {
    On(o, cedar_anim2_step);
    On(o, cedar_obj_draw);
    if (rd8(o + kObjVisible) == 0) {
      On(o, cedar_obj_near_player);
    } else if (CollisionFrame() && rd8(o + kT94Grabbed) == 0) {
      if (On(o, cedar_obj_damage_by_shots) == 0 && rd8(o + kObjHits) != 0) Sound(cedar_snd_req_103, o);
    }
  }
  if (rd8(o + kObjHits) != 0) return;
  // Only a grabber that reached phase 8 has saved values; without this test any other death would
  // put stale bytes into the input hook and the push.
  if (rd8(o + kT94Holding) != 0) {
    wr32(cedar_wram(cedar_players::kWrInputHook), rd32(o + kT94SavedInput));
    wr8(cedar_wram(kWrPlayerHeld), 0);
    wr16(cedar_wram(cedar_players::kWrPushX), rd16(o + kT94SavedPush));
  }
  wr8(o + kObjStep, 4);
  wr8(o + kObjCountdown, 32);
  Restart(o, cg::cedar_script_t94_death);
  cedar_enemy::AwardKill(10);
  cedar_cpu.a1 = o;
  Sound(cedar_snd_req_106, o);
}

// Uses up the first call, so Main starts on the next. A variant of 0x80, for example, gives flags
// 160 and variant 0, so it lurks in mode 0; variant 1 gives flags 96 and stays in mode 4.
void Setup(uint32_t o) {
  wr8(o + kObjStep, 2);
  wr8(o + kObjKind, 'A');
  wr8(o + kObjHits, 2);
  wr8(o + kObjSize, 15);
  wr8(o + kT94Mode, 4);
  for (uint32_t f : {uint32_t(kT94Row), uint32_t(kT94Shots), uint32_t(kT94Grabbed), 84u, uint32_t(kT94Holding)}) wr8(o + f, 0);
  const uint8_t variant = rd8(o + kObjVariant);
  wr8(o + kObjFlags, variant & 0x80 ? 160 : 96);
  wr8(o + kObjVariant, variant & 0x7f);
  const uint8_t* script = cg::cedar_script_t94_ready;
  if ((variant & 0x7f) == 0) {
    script = cg::cedar_script_t94_lurk;
    wr8(o + kT94Mode, 0);
  }
  wr32(o + kObjFrames, Addr(cg::cedar_frames_t94));
  Restart(o, script);
}

// The shot's grabber while it is still a live grabber; 0 once it has gone.
uint32_t GrabberOf(uint32_t s) {
  const uint32_t g = rd32(s + kT95Grabber);
  // A record can be freed and taken by another object, so the address alone proves nothing: the
  // active bit, type and routine must all match. A dying grabber still passes, so Aim also tests
  // its step.
  if (g == 0 || (rd8(g + kObjState) & kObjActive) == 0 || rd8(g + kObjType) != cg::kGrabberType ||
      rd32(g + kObjRoutine) != cedar_routine_addr(cedar_t94_run))
    return 0;
  return g;
}

void Aim(uint32_t s) {
  On(s, cedar_obj_dir_to_player);
  const uint8_t d = uint8_t(cedar_cpu.d6);
  // Rounds the 8-bit direction to one of 16 sectors: 11 gives (2 + 1) >> 2 = 0, 12 gives (3 + 1)
  // >> 2 = 1, and 252 gives 64 >> 2 = 16, which the mask brings back to 0.
  const size_t i = size_t((((d >> 2) + 1) >> 2) & 15);
  const CedarDirVector v = cg::cedar_t95_speeds[size_t(cedar_enemy::RankIndex())][i];
  wr16(s + kObjSpeedX, uint16_t(v[0]));
  wr16(s + kObjSpeedY, uint16_t(v[1]));
  wr16(s + kObjY + 2, uint16_t(rd16(s + kObjY + 2) + cg::cedar_t95_offset[i + 1]));
  const bool right = rd8(s + kObjFlags) & 0x80;
  const int16_t dx = right ? int16_t(-cg::cedar_t95_offset[i]) : cg::cedar_t95_offset[i];
  if (right ? i >= 8 : i < 8) return wr8(s + kObjStep, 6);
  wr16(s + kObjX + 2, uint16_t(rd16(s + kObjX + 2) + dx));
  const uint32_t g = GrabberOf(s);
  if (g != 0 && rd8(g + kObjStep) < 4) {
    wr32(g + kObjScript, Addr(cg::cedar_script_t94_ready) + uint32_t(cg::cedar_t94_aim_poses[i]));
    wr8(g + kObjTimer, 0);
  }
}

}  // namespace

void cedar_t94_init() {
  StartPlaced(cedar_cpu.a1, cedar_t94_run, cg::kGrabberType, 6);
}

void cedar_t94_run() {
  const uint32_t o = cedar_cpu.a1;
  switch (rd8(o + kObjStep)) {
    case 0: return Setup(o);
    case 2: return Main(o);
    case 4:
      if (CountDown(o)) return wr8(o + kObjStep, 6);
      On(o, cedar_anim2_step);
      On(o, cedar_obj_draw);
      return;
    case 6: return Remove(o, cg::kGrabberType, cedar_obj_free_a);
    default: return;
  }
}

void cedar_t95_spawn() {
  const uint32_t g = cedar_cpu.a1, s = TakeFor(g, cedar_obj_alloc_b);
  if (s == 0) return;
  // Holds the grabber's frame at the time of firing; cedar_t95_run keeps the shot in place until
  // the grabber shows another.
  wr8(s + kT95Pattern, rd8(g + kObjFrame));
  wr32(s + kObjX, rd32(g + kObjX));
  wr32(s + kObjY, rd32(g + kObjY));
  cedar_enemy::CountUp(cg::kShotType);
  wr32(s + kT95Grabber, g);
  wr8(s + kObjFlags, rd8(g + kObjFlags));
  wr8(s + kObjState, kObjActive);
  Own(s, cedar_t95_run, cg::kShotType);
  wr8(s + kObjCollide, 2);
}

void cedar_t95_run() {
  const uint32_t s = cedar_cpu.a1;
  switch (rd8(s + kObjStep)) {
    case 0:
      // Written before Aim, which may set step 6 to drop the shot; the other way round this line
      // would undo that.
      wr8(s + kObjStep, 2);
      Aim(s);
      wr8(s + kObjKind, 'A');
      wr8(s + kObjSize, 15);
      wr32(s + kObjFrames, Addr(cg::cedar_frames_t94));
      Restart(s, cg::cedar_script_t95);
      return;
    case 2: {
      const uint32_t g = GrabberOf(s);
      // A waiting shot neither moves nor collides, and the call that sees the new pose still
      // returns, so flight starts on the next one.
      if (Phase(s) == 0) {
        // A shot whose grabber has gone flies as after a pose change.
        if (g == 0 || rd8(g + kObjFrame) != rd8(s + kT95Pattern)) ToPhase(s, 2);
        On(s, cedar_anim2_step);
        On(s, cedar_obj_draw);
        return;
      }
      On(s, cedar_obj_move);
      On(s, cedar_anim2_step);
      On(s, cedar_obj_draw);
      if (rd8(s + kObjVisible) == 0) return wr8(s + kObjStep, 4);
      if (g != 0 && rd8(g + kT94Grabbed) != 0) return;
      if (On(s, cedar_obj_collide_shots_player) == 0) wr8(s + kObjStep, 4);
      return;
    }
    case 4: return wr8(s + kObjStep, 6);
    case 6: return Remove(s, cg::kShotType, cedar_obj_free_b);
    default: return;
  }
}
