// The suction catcher: hovers at its home, bobbing, and draws the player
// towards it over its stretch of the stage (a drift while he walks, a fast
// jump when he jumps); close enough, it reaches out for him; within 40
// pixels of its home it seizes him, pulls him in, holds him and ends his
// life.
#include <cstdlib>

#include "titles/cedar/data/program_tables.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/sound/sound_requests.h"
#include "titles/cedar/stage/stage.h"
#include "titles/cedar/stage/stage_common.h"

namespace cedar_stage {
namespace {

// kSub is 0, 2 or 4 in the hover cycle and 6 during a reach; once the player is seized it starts
// again at 0 for the pull and goes to 2 for the hold. kReach is 0 with no reach under way, 1 on
// the way out, 3 on the way back and 4 during the closing script.
constexpr uint32_t kSub = 65, kReachStep = 66, kPull = 69, kPullX = 70, kPullY = 74, kAirBefore = 72, kHomeX = 76,
                   kHomeY = 78, kReachX = 80, kReachY = 82, kReach = 84, kMoves = 85;
constexpr uint8_t kHurts = 0x02;
constexpr uint32_t kGrLifeCleared = 164;

void Script(uint32_t o) {
  cedar_cpu.a1 = o;
  cedar_anim_script_step();
  cedar_cpu.a1 = o;
}
void Move(uint32_t o) {
  cedar_cpu.a1 = o;
  cedar_obj_move();
  cedar_cpu.a1 = o;
}
void SetSpeed(uint32_t o, int16_t sx, int16_t sy) {
  wr16(o + kObjSpeedX, uint32_t(sx));
  wr16(o + kObjSpeedY, uint32_t(sy));
}
// The drift goes into the game record's speed words, not into the player's own speed, and stays
// there until it is written again or cleared by NoDrift.
void Drift(int16_t drift) {
  wr16(cedar_game_record(kGrSpeedWords), uint32_t(drift));
  wr16(cedar_game_record(kGrSpeedWords + 2), 0);
}
void NoDrift() {
  wr16(cedar_game_record(kGrSpeedWords), 0);
  wr16(cedar_game_record(kGrSpeedWords + 2), 0);
}
uint8_t Tick(uint32_t o) {
  // The countdown is a byte, so one that starts at 0 wraps to 255 and runs for 256 frames.
  const uint8_t t = rd8(o + kObjCountdown) - 1u;
  wr8(o + kObjCountdown, t);
  return t;
}

// The cycle runs 0, 2, 4 and back to 0: move with y speed 128, move with -128, stand still. The
// rest comes only after the -128 leg.
void Hover(uint32_t o) {
  switch (rd8(o + kSub)) {
    case 0:
      if (Tick(o) == 0) {
        wr8(o + kObjCountdown, kCatcherHoverMove);
        wr16(o + kObjSpeedY, uint32_t(-128));
        wr8(o + kSub, 2);
      }
      Move(o);
      Script(o);
      return;
    case 2:
      if (Tick(o) != 0) {
        Move(o);
        Script(o);
        return;
      }
      wr8(o + kObjCountdown, kCatcherHoverStill);
      wr8(o + kSub, 4);
      return;
    case 4:
      if (Tick(o) != 0) return Script(o);
      wr8(o + kObjCountdown, kCatcherHoverMove);
      wr16(o + kObjSpeedY, 128);
      wr8(o + kSub, 0);
      return;
    default:
      return;
  }
}

void ReachStep(uint32_t o) {
  const int16_t reach_x = I16(o + kReachX);
  switch (rd8(o + kReachStep)) {
    // The reach starts from home and not from where the bobbing left the catcher, so the counted
    // moves lead back to the same spot.
    case 0: {
      wr16(o + kObjX, 0);
      wr16(o + kObjY, 0);
      wr8(o + kMoves, 0);
      wr8(o + kObjCollide, rd8(o + kObjCollide) | kHurts);
      wr32(o + kObjScript, Addr(cedar_catcher39_reach_script));
      wr16(o + kObjX + 2, rd16(o + kHomeX));
      wr16(o + kObjY + 2, rd16(o + kHomeY));
      // The side is judged from home, as x has just been reset: 0 with the player to the left,
      // else 1.
      const int side = X(cedar_player()) < X(o) ? 0 : 1;
      wr8(o + kObjFlags, side == 0 ? 96 : 160);
      const Speed s = cedar_catcher39_reach_speed[2 * ((rd8(o + kObjVariant) >> 1) & 1) + side];
      SetSpeed(o, s.y, s.x);
      wr8(o + kReachStep, 2);
      return Script(o);
    }
    case 2:
      // The first move waits until the object's timer has run down to 0.
      if (rd8(o + kObjTimer) == 0) {
        wr8(o + kMoves, rd8(o + kMoves) + 1u);
        Move(o);
        wr8(o + kReachStep, 4);
      }
      return Script(o);
    case 4:
      // Each outward move is counted, and the way back makes the same number. After 5 moves out,
      // the turning frame lowers the count to 4 and makes the first move back, and step 6 makes
      // the other 4. The count is a byte, so a reach has to stay below 256 moves.
      if (uint16_t(std::abs(I16(o + kHomeX) - X(o))) < uint16_t(reach_x)) {
        wr8(o + kMoves, rd8(o + kMoves) + 1u);
      } else {
        SetSpeed(o, int16_t(-I16(o + kObjSpeedX)), int16_t(-I16(o + kObjSpeedY)));
        wr8(o + kReach, 3);
        wr8(o + kMoves, rd8(o + kMoves) - 1u);
        wr8(o + kReachStep, 6);
      }
      Move(o);
      return Script(o);
    case 6:
      if (rd8(o + kMoves) != 0) {
        wr8(o + kMoves, rd8(o + kMoves) - 1u);
        Move(o);
        return Script(o);
      }
      SetSpeed(o, 0, 0);
      wr8(o + kObjTimer, 0);
      wr32(o + kObjScript, Addr(cedar_catcher39_reach_end));
      wr8(o + kReach, 4);
      wr8(o + kReachStep, 8);
      return Script(o);
    default:
      if (rd8(o + kObjTimer) == 0) {
        wr16(o + kObjX + 2, rd16(o + kHomeX));
        wr16(o + kObjY + 2, rd16(o + kHomeY));
        wr16(o + kObjX, 0);
        wr16(o + kObjY, 0);
        wr8(o + kObjCollide, rd8(o + kObjCollide) & ~kHurts);
        // The hover starts again with the speeds at 0 and the countdown not reloaded, so the
        // catcher stands still for what is left of it before the -128 leg begins.
        wr8(o + kReach, 0);
        wr8(o + kSub, 0);
      }
      return Script(o);
  }
}

// The stretch test; inside it, the drift or the jump that the pull gives.
void Suction(uint32_t o) {
  // Sets how the player is drawn in this frame. It has to run before HoverFrame stores the air
  // state, because the jump is recognised by the change from the last frame.
  const int16_t x = PlayerCopyX(), y = PlayerCopyY();
  const uint8_t variant = rd8(o + kObjVariant);
  const CatcherStretch* s = nullptr;
  for (int k = 0; k < 2; ++k) {
    if (x >= kCatcherStretches[k].x_lo && x <= kCatcherStretches[k].x_hi) {
      // Another variant's stretch: its catcher's drift is left as it is.
      if (variant != 2 * k) return;
      s = &kCatcherStretches[k];
    }
  }
  if (s == nullptr) return NoDrift();
  // The suction sound is asked for once every 32 frames while the player is in the stretch.
  if ((rd8(cedar_wram(kWrFrameCounter)) & 31) == 0) cedar_snd_req_85();
  int16_t drift = 0;
  if (x < s->x_split) {
    // The unsigned compare covers both ends: a y of 20 gives -8, which reads as 65528 and so
    // counts as out of range.
    if (uint16_t(y - 28) >= s->height_near) return NoDrift();
    drift = s->drift_toward;
    wr8(o + kPull, 0);
    // Once he is at or beyond home the pull turns round, so he is drawn back and not pushed on.
    // kPull keeps the direction for the jump table.
    if (x - I16(o + kHomeX) >= 0) {
      drift = s->drift_back;
      wr8(o + kPull, 1);
    }
  } else {
    if (uint16_t(y - 28) >= s->height_far) return NoDrift();
    drift = s->drift_back;
    wr8(o + kPull, 1);
  }
  const uint8_t air = AirState(), before = rd8(o + kAirBefore);
  if (air == 0) return Drift(drift);
  // Only the frame in which the air state becomes 1 gets the jump speeds; they are not written
  // again in the following frames.
  if (air == 1 && (before == 0 || before == 2)) {
    const uint32_t p = cedar_player();
    const uint8_t facing = rd8(cedar_wram(kWrPlayerFacing));
    wr16(p + kObjSpeedY, uint32_t(kCatcherJumpY));
    // A facing of 3 or more uses the first column, which keeps the index inside the table.
    wr16(p + kObjSpeedX, uint32_t(cedar_catcher39_jump_x[rd8(o + kPull) & 1][facing < 3 ? facing : 0]));
  }
}

void Seize(uint32_t o) {
  CedarCpuState& c = cedar_cpu;
  const int16_t x = PlayerCopyX(), y = PlayerCopyY();
  // Both distances are measured from home, so a catcher that is far out on a reach still seizes
  // only near its home.
  if (!Near(x - I16(o + kHomeX), kCatcherSeize) || !Near(y - I16(o + kHomeY), kCatcherSeize)) return;
  wr32(cedar_game_record(kGrPlayerRoutine), cedar_routine_addr(cedar_players::cedar_player_sink_start));
  NoDrift();
  // Step 4 hands the object to Holding from the next frame, and kSub 0 starts the pull there. The
  // 0 also keeps HoverFrame from starting a reach later in this frame.
  wr8(o + kObjStep, 4);
  wr8(o + kSub, 0);
  const bool reaching = rd8(o + kReach) != 0;
  if (!reaching) wr32(o + kObjScript, Addr(cedar_anim_obj39));
  // A seize during a reach pulls as any other: the timer and the pull
  // vector are set for it too.
  wr8(o + kObjCountdown, kCatcherPullFrames);
  set_w(c.d4, uint32_t(x));
  set_w(c.d5, uint32_t(y));
  set_w(c.d0, rd16(o + kHomeX));
  set_w(c.d1, rd16(o + kHomeY));
  cedar_dir32_to_point();
  // Turns 32 directions into 16 table entries, two to each: 31 and 0 give entry 0, 1 and 2 give
  // entry 1, 29 and 30 give entry 15.
  const Speed pull = cedar_catcher39_pull[(((c.d0 & 0xffff) + 1) & 31) / 2];
  wr16(o + kPullX, uint32_t(pull.x));
  wr16(o + kPullY, uint32_t(pull.y));
  if (!reaching) Script(o);
}

void HoverFrame(uint32_t o) {
  if (rd8(o + kSub) == 6) {
    ReachStep(o);
  } else {
    Hover(o);
  }
  Suction(o);
  wr8(o + kAirBefore, AirState());
  cedar_cpu.a1 = o;
  cedar_obj_collide();
  cedar_cpu.a1 = o;
  Seize(o);
  // A reach starts only from the -128 leg of the hover, with none under way, and with the player
  // inside the reach box, which begins at home's y and extends towards larger y. Action code 5
  // prevents it.
  if (rd16(cedar_game_record(kGrActionCode)) != 5) {
    const uint32_t p = cedar_player();
    if (uint16_t(std::abs(X(p) - I16(o + kHomeX))) <= uint16_t(I16(o + kReachX)) &&
        In(Y(p) - I16(o + kHomeY), Window{0, I16(o + kReachY)}) && rd8(o + kReach) == 0 && rd8(o + kSub) == 2) {
      wr8(o + kReach, 1);
      wr8(o + kReachStep, 0);
      wr8(o + kSub, 6);
    }
  }
  cedar_cpu.a1 = o;
  cedar_obj_draw();
}

void Holding(uint32_t o) {
  const uint32_t p = cedar_player();
  if (rd8(o + kSub) == 0) {
    // The frame in which the countdown ends does not move him, so a pull of N frames makes N - 1
    // moves.
    if (Tick(o) == 0) {
      wr8(o + kSub, 2);
      wr8(o + kObjCountdown, kCatcherHoldFrames);
    } else {
      MoveObject(p, I16(o + kPullX), I16(o + kPullY));
    }
  } else if (Tick(o) == 0) {
    // The catcher stays holding: with the timer wrapping this comes again
    // every 256 frames while it remains.
    wr8(p + kObjControl, 0);
    wr8(p + kObjHits, 0);
    wr8(cedar_game_record(kGrLifeLost), 1);
    wr8(cedar_game_record(kGrLifeCleared), 0);
    cedar_snd_req_8_pattern();
  }
  Script(o);
  // The draw takes the object from a1, where Script has just put it back.
  cedar_obj_draw();
}

}  // namespace
}  // namespace cedar_stage

namespace cs = cedar_stage;

// The step byte picks the phase: 0 sets up and goes straight on to the first hover frame, 2
// hovers, 4 holds the player, and 6 or more frees the object.
void cedar_catcher39() {
  const uint32_t o = cedar_cpu.a1;
  switch (rd8(o + kObjStep) >> 1) {
    case 0: {
      // Home is taken once from the starting position; the seize test, the suction and the reach
      // are all measured from it, however far the catcher has moved.
      wr16(o + cs::kHomeX, rd16(o + kObjX + 2));
      wr16(o + cs::kHomeY, rd16(o + kObjY + 2));
      // Bit 1 of the variant picks the reach box, so variant 0 uses entry 0 and variant 2 entry 1.
      const cs::Point reach = cs::cedar_catcher39_reach[(rd8(o + kObjVariant) >> 1) & 1];
      wr16(o + cs::kReachX, uint32_t(reach.x));
      wr16(o + cs::kReachY, uint32_t(reach.y));
      wr8(o + cs::kReach, 0);
      wr8(o + kObjStep, 2);
      return cs::HoverFrame(o);
    }
    case 1:
      return cs::HoverFrame(o);
    case 2:
      return cs::Holding(o);
    default:
      cedar_obj_free_a();
      return;
  }
}
