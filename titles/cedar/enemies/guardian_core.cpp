// The guardians' cores (guardian.h): one set of routines over a record per
// guardian (hit points, scripts, frame tables, how the turret is reached,
// mirroring, the launch waits and the score).
#include "titles/cedar/data/burst_data.h"
#include "titles/cedar/data/guardian_data.h"
#include "titles/cedar/enemies/burst.h"
#include "titles/cedar/enemies/guardian_common.h"
#include "titles/cedar/sound/sound_requests.h"

namespace {

using namespace cedar_guard;
namespace cg = cedar_guardian;

// Builds a core together with its turret and runs it through the states gather (0), fight (2),
// dying (4) and release (6), with sub-states in the next byte. One record per guardian picks the
// scripts, frame tables and rules; the stage-group-4 core holds a link to its own turret, while
// the other finds its turret through a shared work-RAM slot. Core and turret steer each other: the
// core takes its position and pose from the turret's pattern, and the turret reads the core's
// launch flag and hit count. Objects are passed in a0 and a1, so these are written again after
// calls.
struct CoreForm {
  bool g4;
  uint8_t hp;
  const cg::CoreScripts& scripts;
  const uint8_t* const (&frames)[2];
  CedarRoutine setup, run, turret_setup, piece_setup;
};
const CoreForm kGd{false, 22, cg::cedar_gd_core_scripts, cg::cedar_frames_gd_core, cedar_gd_core_setup,
                   cedar_gd_core_run, cedar_gd_turret_setup, cedar_gd_piece_setup};
const CoreForm kG4{true, 16, cg::cedar_g4_core_scripts, cg::cedar_frames_g4_core, cedar_g4_core_setup,
                   cedar_g4_core_run, cedar_g4_turret_setup, cedar_g4_piece_setup};

bool Mirrored(uint32_t core) { return rd8(core + kObjVariant) & 1; }
uint32_t TurretOf(const CoreForm& f, uint32_t core) { return f.g4 ? rd32(core + kCoreTurret) : Link(kWrGdTurret); }
uint16_t RandomWord() { return rd16(cedar_wram(kWrRandom)); }
void Sound(void (*request)(), uint32_t o) {
  request();
  cedar_cpu.a1 = o;
}

// The core at its turret plus the offset of the turret's pattern (its x
// turned on a mirrored stage-group-4 core).
void FollowTurret(const CoreForm& f, uint32_t core, uint32_t turret) {
  // One flag serves both guardians, so a bad pattern is reported once and not on every frame.
  static bool reported = false;
  int16_t dx = 0, dy = 0;
  if (!OffsetOf(cg::cedar_core_offsets, cg::kCoreOffsets, rd8(turret + kObjFrame), "the core's offsets", reported, dx,
                dy))
    return;
  // The table holds the unmirrored offsets: a dx of -16 becomes 16, and dy stays as it is.
  if (f.g4 && Mirrored(core)) dx = int16_t(-dx);
  Place(core, X(turret) + dx, Y(turret) + dy);
}

// Leaves every fight field in a state the first Fight call accepts: the hit points seen equal the
// real ones, so no hit is counted, and pose 0 keeps ChoosePose from replacing the ready script
// while the turret's pattern is 10 or less. The launch flag holds the turret's aim until the
// countdown of 40 ends.
void StartFight(const CoreForm& f, uint32_t core) {
  wr8(core + kCoreCountdown, 40);
  To(core, 2, 0);
  wr8(core + kCoreHpSeen, rd8(core + kObjHits));
  wr8(core + kCoreFlash, 0);
  wr8(core + kCoreHits, 0);
  wr8(core + kCoreLaunchWait, cg::cedar_launch_wait[RandomWord() & 15]);
  wr8(core + kCorePose, 0);
  wr8(core + kCoreLaunching, 1);
  Script(core, f.scripts.ready);
  wr8(core + kObjTimer, 0);
}

// Follows the first-stage turret's opening in lockstep. The turret's sub-states go from 0 to 10 in
// twos, so above 5 means its firing has begun and above 9 that it is settling.
void GatherFirst(uint32_t core) {
  const uint32_t turret = Link(kWrGdTurret), mount = Link(kWrGdMount);
  const uint8_t sub = Sub(core);
  if (sub == 0) {
    if (Gathered()) {
      wr8(core + kCoreLaunching, 0);
      ToSub(core, 2);
    }
    // Until all members are counted the core is neither placed nor drawn.
    return;
  }
  // Until the mount is set up there is nothing to ride on.
  if (turret == 0 || mount == 0) return;
  const uint8_t pattern = rd8(turret + kObjFrame), turret_sub = Sub(turret);
  if (sub == 2 && turret_sub > 5) {
    Script(core, kGd.scripts.wake);
    ToSub(core, 4);
  } else if (sub == 4 && pattern == 5) {
    ToSub(core, 6);
  } else if (sub == 6 && turret_sub > 9) {
    StartFight(kGd, core);
  }
  // This tests the sub-state read at the start, so a change made above moves the core by the new
  // rule only from the next frame. Before the turret leaves pattern 5 the core sits 16 beside the
  // mount.
  if (sub == 6 && pattern != 5) {
    FollowTurret(kGd, core, turret);
  } else {
    Place(core, X(mount) - 16, Y(mount));
  }
  StepDraw(core);
}

// The turret reaches state 2 in its first run, so this wait is short. While sub-state 0 lasts, the
// start script is written again on each call.
void GatherG4(uint32_t core) {
  const uint32_t turret = rd32(core + kCoreTurret);
  const uint8_t sub = Sub(core);
  const bool turret_ready = StateOf(turret) == 2;
  if (sub == 0) {
    Script(core, kG4.scripts.start);
    if (turret_ready) ToSub(core, 2);
  } else if (sub == 2) {
    ToSub(core, 4);
  } else if (turret_ready) {
    StartFight(kG4, core);
  }
  if (sub == 4 && rd8(turret + kObjFrame) != 5) {
    FollowTurret(kG4, core, turret);
  } else {
    Place(core, X(turret) - 16, Y(turret));
  }
  StepDraw(core);
}

// The stage-group-4 core adds the rank only with variant bit 0x20, which also selects the longer
// table. The sum is cut to a byte, so 200 plus 60 would store 4; a stored 0 would last 256 ticks,
// as Tick wraps it to 255.
uint8_t NextWait(const CoreForm& f, uint32_t core) {
  const int r = RandomWord() & 15, rank = cedar_enemy::RankIndex();
  if (!f.g4) return uint8_t(cg::cedar_launch_wait[r] + cg::cedar_launch_rank_add[rank]);
  if (!(rd8(core + kObjVariant) & 0x20)) return cg::cedar_launch_wait[r];
  return uint8_t(cg::cedar_launch_wait_long[r] + cg::cedar_launch_rank_add_b[rank]);
}

void LaunchCycle(const CoreForm& f, uint32_t core) {
  switch (Sub(core)) {
    case 0:
      if (!Tick(core + kCoreCountdown)) return;
      Script(core, f.scripts.pose[0][cg::kPlain]);
      wr8(core + kCoreLaunching, 0);
      return ToSub(core, 2);
    case 2: {
      if (!Tick(core + kCoreLaunchWait)) return;
      // Stored before the allocation: with pool B empty the sub-state stays 2, and the next try
      // comes after these 27 or 60 ticks.
      wr8(core + kCoreLaunchWait, f.g4 && (rd8(core + kObjVariant) & 0x10) ? 60 : 27);
      wr8(core + kCoreLaunching, rd8(core + kCoreLaunching) + 1u);
      const uint32_t piece = TakeFor(core, cedar_obj_alloc_b);
      if (piece == 0) return;
      cedar_cpu.a0 = piece;
      f.piece_setup();
      cedar_cpu.a1 = core;
      ToSub(core, 4);
      // 255 matches no pose, so ChoosePose, later in the same Fight call, stores a real one and
      // starts the launching script. The piece copies that pose in its first run.
      wr8(core + kCorePose, 255);
      return;
    }
    case 4:
      if (!Tick(core + kCoreLaunchWait)) return;
      wr8(core + kCoreLaunching, 0);
      ToSub(core, 2);
      wr8(core + kCorePose, 255);
      wr8(core + kCoreLaunchWait, NextWait(f, core));
      return;
    default: return;
  }
}

// Sets a script only when the pose changes, so a running animation isn't restarted; code that
// needs a new look writes 255 to the pose first. Pattern 14, for example, gives pose 1. Launching
// takes precedence over flashing.
void ChoosePose(const CoreForm& f, uint32_t core, uint32_t turret) {
  const uint8_t pattern = rd8(turret + kObjFrame);
  const uint8_t pose = pattern <= 10 ? 0 : pattern <= 16 ? 1 : 2;
  if (rd8(core + kCorePose) == pose) return;
  wr8(core + kCorePose, pose);
  wr8(core + kObjTimer, 0);
  const int look = rd8(core + kCoreLaunching) ? cg::kLaunching : rd8(core + kCoreFlash) ? cg::kFlashing : cg::kPlain;
  Script(core, f.scripts.pose[pose][look]);
}

void Fight(const CoreForm& f, uint32_t core) {
  const uint32_t turret = TurretOf(f, core);
  if (rd8(core + kObjHits) == 0) {
    cedar_snd_push_244();
    Sound(cedar_snd_req_87, core);
    wr8(core + kCoreCountdown, 28);
    To(core, 4, 0);
    // The last placement: Dying doesn't move the core.
    FollowTurret(f, core, turret);
    wr32(core + kObjFrames,
         Addr(Stage7() ? cedar_burst::cedar_frames_guard_death7 : cedar_burst::cedar_frames_guard_death));
    Restart(core, f.scripts.death);
    if (f.g4) {
      cedar_enemy::AwardKill(26);
      cedar_cpu.a1 = core;
    }
    return Draw(core);
  }
  // Any change since the last call counts as one hit, however many points it took. The turret
  // turns early at two hits and clears the count.
  if (rd8(core + kObjHits) != rd8(core + kCoreHpSeen)) {
    wr8(core + kCoreHits, rd8(core + kCoreHits) + 1u);
    wr8(core + kCoreFlash, 16);
    wr8(core + kCoreHpSeen, rd8(core + kObjHits));
    wr8(core + kCorePose, 255);
    Sound(cedar_snd_req_103, core);
  }
  LaunchCycle(f, core);
  // The test for 0 comes first because Tick would wrap an idle counter to 255.
  if (rd8(core + kCoreFlash) != 0 && Tick(core + kCoreFlash)) {
    wr8(core + kCorePose, 255);
    wr8(core + kObjCollide, rd8(core + kObjCollide) & ~8u);
  }
  ChoosePose(f, core, turret);
  FollowTurret(f, core, turret);
  StepDraw(core);
  Collide(core);
}

void Dying(uint32_t core) {
  if (Sub(core) == 0) {
    StepDraw(core);
    if (!Tick(core + kCoreCountdown)) return;
    ToSub(core, 2);
    wr8(core + kCoreBurstWait, 1);
    wr32(core + kCoreBurstList, Addr(cedar_burst::cedar_gd_burst_core));
    return;
  }
  // Gone from view: only the bursts show.
  if (cedar_burst::Step(core, kCoreBurstWait, kCoreBurstList, cedar_burst::Form::kOneShot)) wr8(core + kObjStep, 6);
}

void Run(const CoreForm& f) {
  const uint32_t core = cedar_cpu.a1;
  switch (StateOf(core)) {
    case 0: return f.g4 ? GatherG4(core) : GatherFirst(core);
    case 2: return Fight(f, core);
    case 4: return Dying(core);
    case 6: return f.g4 ? ReleaseCleared(core) : Release(core);
    default: return;
  }
}

void Setup(const CoreForm& f) {
  CedarCpuState& c = cedar_cpu;
  const uint32_t placed = c.a1;
  Pair pair{};
  if (!Partner(placed, true, pair)) return;
  const uint32_t core = pair.holder, turret = pair.other;
  // Must come before the turret's set-up, which reads the mirror bit. After an exchange the turret
  // is the placed object and already has its variant.
  if (f.g4 && !pair.exchanged) wr8(turret + kObjVariant, rd8(placed + kObjVariant));
  c.a0 = turret;
  c.a1 = core;
  f.turret_setup();
  c.a0 = turret;
  c.a1 = core;
  cedar_enemy::CountUp(kGuardType);
  if (f.g4) {
    wr32(turret + kTurretCore, core);
    wr32(core + kCoreTurret, turret);
  } else {
    wr32(cedar_wram(kWrGdCore), core);
  }
  const uint8_t motion = f.g4 && Mirrored(core) ? 164 : 100;
  SetMember(core, {motion, 6, 8, 107, 'A', f.hp, f.scripts.start, ByStage(f.frames), f.run});
  wr8(core + kObjBox, 80);
  wr8(core + kObjControl, rd8(core + kObjControl) & 0x7f);
  // Restores the registers' roles: a1 is the placed object again and a0 the newly taken one.
  if (pair.exchanged) {
    c.a0 = core;
    c.a1 = turret;
  }
}

}  // namespace

void cedar_gd_core_setup() { Setup(kGd); }
void cedar_g4_core_setup() { Setup(kG4); }
void cedar_gd_core_run() { Run(kGd); }
void cedar_g4_core_run() { Run(kG4); }
