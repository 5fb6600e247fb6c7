// The type-38 flyers: a trigger's generator releases them one at a time
// from the left or the right edge of the view at the player's height, a
// normal generator one while none lives, a variant more by the rank; each
// flies a six-step wave, dies from one hit and scores.
//
// The live count goes down once for each flyer that leaves it: when it
// stops being visible, or dies. A flyer that stops being visible is gone
// for this frame too: it is not tested against the shots as well (a hit
// then would take it off the count a second time, and from 1 the count
// would wrap to 255 and hold the generator).
#include "titles/cedar/data/enemy_data.h"
#include "titles/cedar/enemies/enemies.h"
#include "titles/cedar/enemies/enemy_common.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/sound/sound_requests.h"

using namespace cedar_enemy;

namespace {

// The trigger record's fields.
constexpr uint32_t kGenVariant = 15, kGenState = 20, kGenCountdown = 28, kGenCounter = 30, kGenPattern = 31;
// The flyer's.
constexpr uint32_t kFlySub = 65, kFlyAlive = 37, kFlySide = 68, kFlyDeath = 69, kFlyFast = 70, kFlyCourse = 71;
// The stage number at which Live is held at one for a variant generator, and at which the flyer
// takes its own script and speed table.
constexpr uint32_t kFlyStage7 = 7;

// This is the address of the count byte, not its value; readers go through rd8.
uint32_t Live() { return cedar_wram(kWrFlyerLive); }
// Each caller also moves the flyer's step past flight in the same pass, so Fly does not run again
// for it and cannot lower the count twice.
void LiveDown() { wr8(Live(), rd8(Live()) - 1u); }
uint8_t Stage() { return rd8(cedar_player() + kPlStage); }
// The channel may use the address registers, so both are put back. The result is 0 to 15, fit as a
// bit number for the 16-bit masks and as an index into a sixteen-entry table.
uint8_t Rand(CedarRoutine channel) {
  const uint32_t a1 = cedar_cpu.a1, a0 = cedar_cpu.a0;
  channel();
  cedar_cpu.a1 = a1;
  cedar_cpu.a0 = a0;
  return uint8_t(cedar_cpu.d0 & 15);
}

void GenInit(uint32_t r) {
  wr8(r + kGenState, rd8(r + kGenState) + 2u);
  wr8(Live(), 0);
  // One, not zero: GenSpawn lowers it before testing, so the first pass that gets through the live
  // test releases a flyer at once.
  wr16(r + kGenCountdown, 1);
}

void GenSpawn(uint32_t r) {
  const int rank = RankIndex();
  const bool variant = rd8(r + kGenVariant) != 0;
  const uint8_t live = rd8(Live());
  if (!variant) {
    // Leaving here keeps the countdown as it stands, so the delay to the next flyer runs only
    // while none lives.
    if (live != 0) return;
  } else if (Stage() == kFlyStage7) {
    if (live == 1) return;
  } else if (live == uint8_t(cedar_flyer38_limits[rank] + 2)) {
    return;
  }
  const uint16_t count = uint16_t(rd16(r + kGenCountdown) - 1u);
  wr16(r + kGenCountdown, count);
  if (count != 0) return;
  // Counted before the take: an empty pool leaves it raised.
  wr8(Live(), live + 1u);
  cedar_obj_alloc_a();
  // The allocator returns the object in a0, and a zero low word in d0 means none was free. The
  // trigger goes back into a1 before either outcome.
  cedar_cpu.a1 = r;
  if ((cedar_cpu.d0 & 0xffff) == 0) return;
  const uint32_t f = cedar_cpu.a0;
  CountUp(kCedarFlyerType);
  wr8(f + kObjState, kObjActive);
  wr8(f + kObjCollide, 6);
  wr32(f + kObjRoutine, cedar_routine_addr(cedar_flyer38_run));
  wr16(f + kObjRoutineOffset, 0);
  wr8(f + kObjOwnRoutine, 1);
  wr8(f + kObjType, kCedarFlyerType);
  wr8(f + kObjHitBox, 123);
  wr8(f + kObjSize, 17);
  wr8(f + kObjKind, 'A');
  wr8(f + kFlyFast, 0);
  int16_t speed = 384;
  const uint8_t counter = rd8(r + kGenCounter) + 1u;
  wr8(r + kGenCounter, counter);
  // The counter runs 1, 2, 3, 4 and is then cleared, so every fourth flyer is a fast one. kFlyFast
  // makes Fly keep to the fast speed table after this first speed is replaced.
  if (counter == 4) {
    wr8(f + kFlyFast, 1);
    speed = 432;
    wr8(r + kGenCounter, 0);
  }
  // The left start is 32 before the camera; the right start adds 416. With the camera at 1000
  // these are 968 and 1384, and the right one gets the negated speed.
  int16_t x = int16_t(rd16(cedar_wram(kWrCameraX + 2)) - 32u);
  int16_t y = I16(cedar_wram(kWrPlayerY));
  wr8(f + kObjFlags, 160);
  wr8(f + kFlySide, 0);
  // The pattern holds 0, 2, 4 or 6, halved to pick one of four masks. A random bit of that mask
  // decides the side, so the more bits are set, the more often the flyer comes from the right.
  const uint16_t mask = cedar_flyer38_side_masks[(rd8(r + kGenPattern) >> 1) & 3];
  if (mask & (1u << Rand(cedar_rand_chan0))) {
    wr8(f + kFlySide, 1);
    x = int16_t(x + 416);
    speed = int16_t(-speed);
    wr8(f + kObjFlags, 96);
  }
  if (variant) wr8(cedar_wram(kWrFlyerAttach), 1);
  y = int16_t(y + cedar_flyer38_heights[cedar_flyer38_height_select[Rand(cedar_rand_chan2)] >> 1]);
  wr16(f + kObjX + 2, uint32_t(x));
  wr16(f + kObjY + 2, uint32_t(y));
  wr16(f + kObjSpeedX, uint32_t(speed));
  // The base delay is 60. A random bit found in the mask shortens it to 42 for a normal generator
  // or lengthens it to 120 for a variant; the rank's amount is then added.
  uint16_t next = 60;
  const uint16_t bit = uint16_t(1u << Rand(cedar_rand_chan0));
  if (!variant && (kCedarFlyerMaskNormal & bit)) next = 42;
  if (variant && (kCedarFlyerMaskVariant & bit)) next = 120;
  wr16(r + kGenCountdown, uint16_t(next + cedar_flyer38_delay_by_rank[rank]));
  wr8(r + kGenPattern, (rd8(r + kGenPattern) + 2u) & 6u);
}

void Restart(uint32_t o, const uint8_t* script) {
  wr32(o + kObjScript, Addr(script));
  cedar_cpu.a1 = o;
  cedar_anim2_restart();
  cedar_cpu.a1 = o;
}

// The death for a flyer whose hits are zero without a shot found in Fly. It relies on the step
// being 2, which becomes 4, and uses death kind 0.
void Die(uint32_t o) {
  wr8(o + kObjStep, rd8(o + kObjStep) + 2u);
  wr8(o + kFlySub, 0);
  wr8(o + kFlyDeath, 0);
  wr8(o + kFlyAlive, 0);
  LiveDown();
}

void Init(uint32_t o) {
  wr8(o + kObjStep, rd8(o + kObjStep) + 2u);
  wr8(o + kFlyAlive, 1);
  wr8(o + kFlyCourse, 0);
  wr8(o + kFlySub, 0);
  wr8(o + kObjHits, 1);
  // GenSpawn raises this flag for a variant's flyer. The spawn call may change a1 and d7, and the
  // runner's count in d7 must survive it.
  if (rd8(cedar_wram(kWrFlyerAttach)) != 0) {
    const uint32_t d7 = cedar_cpu.d7;
    cedar_player_spawn_timed();
    cedar_cpu.a1 = o;
    cedar_cpu.d7 = d7;
  }
  // Fly lowers this to 0 on its first pass and so loads course step 0 at once.
  wr8(o + kObjCountdown, 1);
  wr32(o + kObjFrames, Addr(cedar_flyer38_anim_table));
  Restart(o, Stage() == kFlyStage7 ? cedar_flyer38_script_stage7 : cedar_flyer38_script);
}

void Fly(uint32_t o) {
  CedarCpuState& c = cedar_cpu;
  const uint32_t counter = c.d7;
  const uint8_t left = rd8(o + kObjCountdown) - 1u;
  wr8(o + kObjCountdown, left);
  if (left == 0) {
    // A course value of 6 or more falls back to 0, which keeps the index inside the six-step
    // tables.
    const uint8_t step = rd8(o + kFlyCourse) < 6 ? rd8(o + kFlyCourse) : 0;
    const uint8_t d = rd8(o + kFlySide) ? cedar_flyer38_course_right[step] : cedar_flyer38_course_left[step];
    const int16_t(*table)[2] = Stage() == kFlyStage7    ? cedar_flyer38_speeds_stage7
                               : rd8(o + kFlyFast) != 0 ? cedar_flyer38_speeds_fast
                                                        : cedar_flyer38_speeds;
    wr16(o + kObjSpeedX, uint32_t(table[d][0] + cedar_flyer38_speed_by_rank[RankIndex()]));
    wr16(o + kObjSpeedY, uint32_t(table[d][1]));
    wr8(o + kFlyCourse, step + 1u == 6 ? 0 : step + 1u);
    // Twenty passes a step, so the whole wave repeats after 120.
    wr8(o + kObjCountdown, 20);
  }
  if (rd8(o + kObjHits) == 0) {
    Die(o);
    return;
  }
  cedar_obj_move();
  cedar_anim2_step();
  c.a1 = o;
  cedar_obj_draw();
  c.a1 = o;
  c.d7 = counter;
  // Step 6 leads straight to the release in cedar_flyer38_run, with no death script and no score.
  if (rd8(o + kObjVisible) == 0) {
    LiveDown();
    wr8(o + kObjStep, 6);
    return;
  }
  // Contacts are tested when the frame counter plus d7 is a multiple of four, which spreads the
  // work over frames: at frame 10 count 2 is tested, while count 3 waits for frame 13.
  if (((rd8(cedar_wram(kWrFrameCounter)) + counter) & 3) != 0) return;
  cedar_obj_near_view();
  c.a1 = o;
  cedar_obj_damage_by_shots();
  c.a1 = o;
  c.d7 = counter;
  if ((c.d0 & 0xffff) == 0) {
    wr8(o + kObjStep, 4);
    wr8(o + kFlySub, 0);
    wr8(o + kFlyAlive, 0);
    // The kind of death comes from the byte at +37 of the record in a2, and DeathStart uses it as
    // an index.
    wr8(o + kFlyDeath, rd8(c.a2 + kFlyAlive));
    LiveDown();
    return;
  }
  cedar_obj_touch_player();
  c.a1 = o;
  c.d7 = counter;
  if (rd8(o + kObjHits) == 0) Die(o);
}

void DeathStart(uint32_t o) {
  static constexpr struct {
    const uint8_t* script;
    uint8_t flags;
  } kDeaths[4] = {{cedar_flyer38_death_script_a, 0x20},
                  {cedar_flyer38_death_script_a, 0x10},
                  {cedar_flyer38_death_script_b, 0x60},
                  {cedar_flyer38_death_script_b, 0xA0}};
  const uint8_t kind = rd8(o + kFlyDeath);
  // Any other kind keeps the script and flags the flyer already had.
  if (kind < 4) {
    wr32(o + kObjScript, Addr(kDeaths[kind].script));
    wr8(o + kObjFlags, kDeaths[kind].flags);
  }
  wr8(o + kFlySub, rd8(o + kFlySub) + 2u);
  wr8(o + kObjCountdown, 20);
  const uint32_t counter = cedar_cpu.d7;
  cedar_anim2_restart();
  cedar_cpu.a1 = o;
  AwardKill(kCedarFlyerScore);
  cedar_snd_req_106();
  cedar_cpu.a1 = o;
  cedar_cpu.d7 = counter;
}

void DeathWait(uint32_t o) {
  // From 20, nineteen passes animate and draw; the twentieth only moves the step to 6.
  const uint8_t left = rd8(o + kObjCountdown) - 1u;
  wr8(o + kObjCountdown, left);
  if (left == 0) {
    wr8(o + kObjStep, rd8(o + kObjStep) + 2u);
    return;
  }
  const uint32_t counter = cedar_cpu.d7;
  cedar_anim2_step();
  cedar_cpu.a1 = o;
  cedar_obj_draw();
  cedar_cpu.a1 = o;
  cedar_cpu.d7 = counter;
}

}  // namespace

void cedar_gen38_step() {
  const uint32_t r = cedar_cpu.a1;
  switch (rd8(r + kGenState) >> 1) {
    case 0: GenInit(r); break;
    case 1: GenSpawn(r); break;
    default: break;
  }
  cedar_cpu.a1 = r;
}

void cedar_flyer38_run() {
  const uint32_t o = cedar_cpu.a1;
  switch (rd8(o + kObjStep) >> 1) {
    case 0: Init(o); break;
    case 1: Fly(o); break;
    case 2:
      switch (rd8(o + kFlySub) >> 1) {
        case 0: DeathStart(o); break;
        case 1: DeathWait(o); break;
        default: break;
      }
      break;
    case 3:
      // This is the type count raised by GenSpawn. The generator's own live count was lowered
      // earlier, when the flyer died or left view, so it is not touched here.
      CountDown(kCedarFlyerType);
      cedar_obj_free_a();
      break;
    default:
      break;
  }
}
