// The guardians' turrets and the first-stage turret's effects
// (guardian.h): one aim step over a record per turret (how its core is
// reached, its scripts, whether it rides the mount); the first-stage
// turret opens the fight with its firing display.
#include "titles/cedar/data/burst_data.h"
#include "titles/cedar/data/guardian_data.h"
#include "titles/cedar/effects/effects.h"
#include "titles/cedar/enemies/burst.h"
#include "titles/cedar/enemies/guardian_common.h"

namespace {

using namespace cedar_guard;
namespace cg = cedar_guardian;

// Runs the turrets through the states opening (0), aiming (2), dying (4) and release (6), and the
// short-lived effects of the first-stage turret's opening. That turret first waits for all
// members, then fires its display from an effect list; the stage-group-4 turret goes straight to
// aiming. While aiming, a turret turns to a random aim, holds it, and pauses when its core
// launches; it takes the core's hit count as a reason to turn early and starts its own death once
// the core is dying. Countdown, list pointer and list wait are reused from state to state, so each
// state loads them before use.
struct TurretForm {
  bool g4;
  const cg::TurretScripts& scripts;
  const uint8_t* const (&frames)[2];
  CedarRoutine run;
};
const TurretForm kGd{false, cg::cedar_gd_turret_scripts, cg::cedar_frames_gd_turret, cedar_gd_turret_run};
const TurretForm kG4{true, cg::cedar_g4_turret_scripts, cg::cedar_frames_g4_turret, cedar_g4_turret_run};

uint32_t CoreOf(const TurretForm& f, uint32_t t) { return f.g4 ? rd32(t + kTurretCore) : Link(kWrGdCore); }

// A new aim, never the current one, and the turn toward it from the old.
void NewAim(const TurretForm& f, uint32_t t) {
  // The old aim must be right before this is called, as it both excludes itself and selects the
  // turn. A draw equal to it moves on by one and wraps, so old 3 with draw 3 gives 0.
  const uint8_t old = rd8(t + kTurretAim);
  uint8_t aim = rd8(cedar_wram(kWrRandom + 1)) & 3;
  if (aim == old) aim = (aim + 1) & 3;
  wr8(t + kTurretAim, aim);
  const cg::TurretScripts& s = f.scripts;
  const bool up = aim > old;
  // Aims 0 and 3 are the ends, with one direction to turn. The script doesn't name its target:
  // AimStep stops it when the new aim's pattern shows, so from1_up serves both aim 2 and aim 3.
  const uint8_t* turn = old == 0 ? s.from0 : old == 1 ? (up ? s.from1_up : s.from1_down)
                                  : old == 2 ? (up ? s.from2_up : s.from2_down) : s.from3;
  Script(t, turn);
}

// Sub-state 0 turns, 2 holds the aim for up to 64 ticks, 4 pauses for a launch.
void AimStep(const TurretForm& f, uint32_t t, uint32_t core) {
  switch (Sub(t)) {
    case 0:
      // Tested before the turn goes on, so a launch freezes the script where it is for 27 ticks.
      // If the flag is still set afterwards, the pause starts again. A hold in sub-state 2 isn't
      // interrupted.
      if (rd8(core + kCoreLaunching) != 0) {
        ToSub(t, 4);
        wr8(t + kTurretCountdown, 27);
        return;
      }
      if (rd8(t + kObjFrame) == cg::cedar_turret_aim_pattern[rd8(t + kTurretAim) & 3]) {
        ToSub(t, 2);
        wr8(t + kTurretCountdown, 64);
      }
      return Step(t);
    case 2:
      // The count is cleared only when a hold ends, so one hit during the turn and one during the
      // hold are enough to end the hold at once.
      if (rd8(core + kCoreHits) >= 2) {
        wr8(t + kTurretCountdown, 0);
      } else if (!Tick(t + kTurretCountdown)) {
        return;
      }
      wr8(core + kCoreHits, 0);
      ToSub(t, 0);
      return NewAim(f, t);
    case 4:
      if (Tick(t + kTurretCountdown)) ToSub(t, 0);
      return;
    default: return;
  }
}

void Aim(const TurretForm& f, uint32_t t) {
  const uint32_t core = CoreOf(f, t), mount = Link(kWrGdMount);
  if (!f.g4 && mount == 0) return;
  // The core's state is the only signal for the turret's death. The 32 ticks are the delay before
  // its bursts start.
  if (StateOf(core) >= 4) {
    wr8(t + kTurretCountdown, 32);
    To(t, 4, 0);
    return Draw(t);
  }
  AimStep(f, t, core);
  // Only the first-stage turret rides the mount: with the mount at x 200 it stands at 168. The
  // other keeps the place it took in its first run.
  if (!f.g4) Place(t, X(mount) - 32, Y(mount));
  Draw(t);
  Collide(t);
}

// The effect set-up of the entry's kind (d0.w): 0 falling, else still.
void FxSetup() {
  if ((cedar_cpu.d0 & 0xffff) == 0) return cedar_gd_fx_drop_setup();
  cedar_gd_fx_still_setup();
}

// The opening, in sub-states 0 to 10: wait for the members, wait for the player or the time,
// pause, fire for 40 ticks, fire on for 96, settle for 64. GatherFirst in the core's code watches
// these numbers, so they can't be renumbered alone.
void Attack(uint32_t t) {
  const uint32_t mount = Link(kWrGdMount);
  if (mount == 0) return;
  // The wait starts at 1 and is reloaded with 2, so the list is read on the first call and then on
  // every second one: 68 reads over the 40 and 96 ticks of sub-states 6 and 8.
  auto effects = [t] {
    if (!Tick(t + kTurretListWait)) return;
    wr8(t + kTurretListWait, 2);
    cedar_burst::ReadEntry(t, kTurretList, cedar_burst::Form::kCyclic, FxSetup);
  };
  switch (Sub(t)) {
    case 0:
      if (Gathered()) {
        wr8(t + kTurretCountdown, 60);
        ToSub(t, 2);
      }
      break;
    case 2:
      // Tick stands first so that the countdown runs on every frame; a player already at 5056 or
      // beyond ends the wait at once.
      if (Tick(t + kTurretCountdown) || int16_t(rd16(cedar_wram(kWrPlayerX))) >= 5056) {
        wr8(t + kTurretCountdown, 32);
        ToSub(t, 4);
      }
      break;
    case 4:
      if (!Tick(t + kTurretCountdown)) break;
      wr32(t + kTurretList, Addr(cedar_burst::cedar_gd_turret_fx_list));
      wr8(t + kTurretCountdown, 40);
      wr8(t + kTurretListWait, 1);
      ToSub(t, 6);
      Script(t, kGd.scripts.fire1);
      break;
    case 6:
      effects();
      if (!Tick(t + kTurretCountdown)) break;
      ToSub(t, 8);
      wr8(t + kTurretCountdown, 96);
      Script(t, kGd.scripts.fire2);
      wr8(t + kObjKind, 'A');
      wr8(t + kObjTimer, 0);
      break;
    case 8:
      effects();
      if (!Tick(t + kTurretCountdown)) break;
      wr8(t + kTurretAim, 1);
      NewAim(kGd, t);
      wr8(t + kTurretCountdown, 64);
      ToSub(t, 10);
      // Replaces the turn script that NewAim has just set; the aim is drawn again when sub-state
      // 10 ends.
      Script(t, kGd.scripts.settle);
      wr8(t + kObjKind, 'C');
      wr8(t + kObjTimer, 0);
      break;
    case 10:
      if (!Tick(t + kTurretCountdown)) break;
      // The turn starts from aim 1, so the draw gives 0, 2 or 3 with a matching script.
      wr8(t + kTurretAim, 1);
      NewAim(kGd, t);
      To(t, 2, 0);
      break;
    default: break;
  }
  // Reached from every sub-state, so the turret is drawn at the mount even before all members are
  // there. It sits 36 to the side here and 32 once it aims.
  Place(t, X(mount) - 36, Y(mount));
  StepDraw(t);
  Collide(t);
}

// Only turrets of these two variants count. The event and the debris come exactly when the count
// becomes 2, so a later fall can't repeat them.
void CountFallen(uint32_t t) {
  const uint8_t v = rd8(t + kObjVariant);
  if (v != 0x21 && v != 0x30) return;
  const uint32_t fallen = cedar_wram(kWrG4Fallen);
  wr8(fallen, rd8(fallen) + 1u);
  if (rd8(fallen) != 2) return;
  wr8(cedar_wram(kWrG4Event), 1);
  cedar_spawn_b_debris_burst();
  cedar_cpu.a1 = t;
}

void Dying(const TurretForm& f, uint32_t t) {
  switch (Sub(t)) {
    case 0:
      Draw(t);
      if (!Tick(t + kTurretCountdown)) return;
      wr8(t + kTurretListWait, 1);
      wr32(t + kTurretList, Addr(cedar_burst::cedar_gd_burst_turret));
      wr8(t + kTurretCountdown, 32);
      return ToSub(t, 2);
    case 2:
      cedar_burst::Step(t, kTurretListWait, kTurretList, cedar_burst::Form::kCyclic);
      if (Tick(t + kTurretCountdown)) {
        // Fall adds 0.5 before it moves the turret, so from this speed of 1.0 the first step is
        // 1.5 and the second 2.0. The burst list runs on through the fall.
        StartFall(t);
        ToSub(t, 4);
        if (f.g4) CountFallen(t);
      }
      return Draw(t);
    default:
      cedar_burst::Step(t, kTurretListWait, kTurretList, cedar_burst::Form::kCyclic);
      return Fall(t, 128);
  }
}

void Run(const TurretForm& f) {
  const uint32_t t = cedar_cpu.a1;
  switch (StateOf(t)) {
    case 0:
      if (!f.g4) return Attack(t);
      // Needs the link to the core, which the core's set-up writes after this turret's own set-up.
      Place(t, X(CoreOf(f, t)), Y(CoreOf(f, t)));
      Script(t, f.scripts.from0);
      wr8(t + kObjKind, 'C');
      wr8(t + kObjTimer, 0);
      // The value serves as the old aim, which NewAim never picks: with bit 0x10 the first aim is
      // 0, 1 or 2, otherwise 0, 2 or 3.
      wr8(t + kTurretAim, rd8(t + kObjVariant) & 0x10 ? 3 : 1);
      NewAim(f, t);
      return To(t, 2, 0);
    case 2: return Aim(f, t);
    case 4: return Dying(f, t);
    case 6: return f.g4 ? ReleaseCleared(t) : Release(t);
    default: return;
  }
}

// Takes its object in a0, unlike the run routines, which take it in a1.
void Setup(const TurretForm& f) {
  const uint32_t t = cedar_cpu.a0;
  cedar_enemy::CountUp(kGuardType);
  uint8_t motion = 100;
  if (f.g4) {
    wr8(t + kObjSize, 2);
    if (rd8(t + kObjVariant) & 1) motion = 164;
  } else {
    wr8(t + kObjSize, 0);
    wr8(t + kObjVariant, 0);
    wr32(cedar_wram(kWrGdTurret), t);
  }
  SetMember(t, {motion, 8, 0, 0, 'C', 4, f.scripts.start, ByStage(f.frames), f.run});
}

// The effects' common fields.
void FxFields(uint32_t e, const uint8_t* script, const uint8_t* frames, CedarRoutine run) {
  wr8(e + kObjVariant, 0);
  wr8(e + kObjSize, 0);
  SetMember(e, {98, 0, 0, 0, 'A', 4, script, frames, run});
}
void FxAt(uint32_t e, uint32_t from, int dx, int dy) { Place(e, X(from) + dx, Y(from) + dy); }
// Reads a signed dx and dy from the list at a5 and moves a5 past them for the list's reader. Words
// 0xfff0 and 8 put the effect at x - 16, y + 8.
void FxAtEntry(uint32_t e) {
  CedarCpuState& c = cedar_cpu;
  FxAt(e, c.a1, int16_t(rd16(c.a5)), int16_t(rd16(c.a5 + 2)));
  c.a5 += 4;
}

// Speed and height are 16.16 values: a step of 0x4000 adds 0.25 a frame, so four frames from rest
// drop the object by 2.5 in all.
void FxFall(uint32_t e, uint32_t step) {
  const uint32_t speed = rd32(e + kGuardFallSpeed) + step;
  wr32(e + kGuardFallSpeed, speed);
  wr32(e + kObjY, rd32(e + kObjY) - speed);
}
// States 4 and 6 of every effect: a frame unseen, then back to pool A.
void FxEnd(uint32_t e) {
  if (StateOf(e) == 4) return wr8(e + kObjStep, 6);
  On(e, cedar_obj_free_a);
}

}  // namespace

void cedar_gd_turret_setup() { Setup(kGd); }
void cedar_g4_turret_setup() { Setup(kG4); }
void cedar_gd_turret_run() { Run(kGd); }
void cedar_g4_turret_run() { Run(kG4); }

void cedar_gd_fx_drop_setup() {
  const uint32_t e = cedar_cpu.a0;
  FxAtEntry(e);
  // Bits 1 and 2 of the random word pick one of four scripts: a low digit of 5 gives 4, then index
  // 2.
  const uint8_t* script = cg::cedar_gd_fx_drop_scripts[(rd16(cedar_wram(kWrRandom)) & 6) / 2];
  FxFields(e, script, cg::cedar_frames_gd_fx_drop, cedar_gd_fx_drop_run);
}
void cedar_gd_fx_small_setup() {
  const uint32_t e = cedar_cpu.a0;
  FxAt(e, cedar_cpu.a1, 16, 16);
  FxFields(e, cg::cedar_gd_fx_small_script, cg::cedar_frames_gd_fx_small, cedar_gd_fx_small_run);
}
void cedar_gd_fx_still_setup() {
  const uint32_t e = cedar_cpu.a0;
  FxAtEntry(e);
  FxFields(e, cg::cedar_gd_fx_still_script, cg::cedar_frames_gd_fx_still, cedar_gd_fx_still_run);
}

void cedar_gd_fx_drop_run() {
  const uint32_t e = cedar_cpu.a1;
  switch (StateOf(e)) {
    case 0: {
      wr32(e + kGuardFallSpeed, 0);
      // Set before the allocation, so the drop falls even when there is no object for its small
      // companion.
      wr8(e + kObjStep, 2);
      const uint32_t small = TakeFor(e, cedar_obj_alloc_a);
      if (small == 0) return;
      cedar_cpu.a0 = small;
      cedar_gd_fx_small_setup();
      cedar_cpu.a1 = e;
      return;
    }
    case 2:
      // Tests the height before this frame's fall, and the object is still moved and drawn once
      // more.
      if (rd16(e + kObjY + 2) < 64) wr8(e + kObjStep, 4);
      FxFall(e, 0x4000);
      return StepDraw(e);
    default: return FxEnd(e);
  }
}

void cedar_gd_fx_small_run() {
  const uint32_t e = cedar_cpu.a1;
  switch (StateOf(e)) {
    case 0:
      wr32(e + kGuardFallSpeed, 0);
      wr8(e + kPartCountdown, 42);
      return wr8(e + kObjStep, 2);
    case 2:
      // This one ends by time, after 42 ticks, and not by height as the drop does.
      if (Tick(e + kPartCountdown)) wr8(e + kObjStep, 4);
      FxFall(e, 0x2000);
      return StepDraw(e);
    default: return FxEnd(e);
  }
}

void cedar_gd_fx_still_run() {
  const uint32_t e = cedar_cpu.a1;
  switch (StateOf(e)) {
    case 0:
      wr8(e + kPartCountdown, 42);
      return wr8(e + kObjStep, 2);
    case 2:
      if (Tick(e + kPartCountdown)) wr8(e + kObjStep, 4);
      return StepDraw(e);
    default: return FxEnd(e);
  }
}
