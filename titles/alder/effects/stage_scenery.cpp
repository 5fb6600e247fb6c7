// List A kinds 33 and 43: large scenery sprites of one stage each. The
// sequencer places a kind-33 object when a stage starts; it runs the chain
// of its scene: it places the sprite, follows the scroll (at its speed or
// twice it, for depth), changes its script and place at fixed stage
// positions and ends when the stage passes its last position or the scene
// changes. Kind 43 runs scene 2's chain in any scene. The steps are timed
// continuations of one frame: each step stores the next as the object's
// continuation, which the timer step of the next frame runs.
#include "titles/alder/effects/effects.h"
#include "titles/alder/objects/list_b_services.h"
#include "titles/alder/board/references.h"

using namespace kit;

namespace {

uint32_t Position() { return rd16(cpu.a5 + kStageProgress); }
uint32_t SecondPosition() { return rd16(cpu.a5 + kPosY2); }

// The next step runs in the next frame.
void Next(Routine step) {
  alder_timer_next = step;
  alder_timer_set_1();
}

// ---- Shared steps ---------------------------------------------------------------------------------

void Follow(uint32_t x_times) {
  if (alder_scroll_frozen) return;
  AddY(-int32_t(rd32(cpu.a5 + kDeltaY2)));
  AddX(-int32_t(rd32(cpu.a5 + kDeltaX2)) * int32_t(x_times));
}
void ShowScenery() { SetB(kObjVisible, 2); }
void End() {
  SetW(kTimer, 0);
  SetB(kObjVisible, 0);
  alder_obj_free_a();
}
// False (and the object is gone) when the scene is no longer `scene`.
bool InScene(uint32_t scene) {
  if (Scene() == scene) return true;
  End();
  return false;
}
// A scene's scripts: the kind's patterns, two a scene.
void Restart(uint32_t kind, uint32_t script) { StartEffect(kind, (Scene() + script) & 3); }
void Tick() { Anim(); }
void MoveBy(int32_t dx, int32_t dy) { Place(cpu.a6, Px() + dx, Py() + dy); }

// ---- Scene 1 --------------------------------------------------------------------------------------

void S1LoopA();
void S1TestA();
void S1Wait();
void S1TestWait();
void S1LoopB();
void S1TestB();

void S1Start() {
  Place(cpu.a6, 56, 0);
  S1LoopA();
}
void S1LoopA() {
  ShowScenery();
  Restart(33, 0);
  Follow(2);
  if (InScene(1)) Next(S1TestA);
}
void S1TestA() { Position() < 512 ? S1LoopA() : S1Wait(); }
void S1Wait() { Next(S1TestWait); }
void S1TestWait() {
  if (Position() < 1920) return S1Wait();
  SetPx(768);
  S1LoopB();
}
void S1LoopB() {
  ShowScenery();
  Restart(33, 1);
  Follow(1);
  if (InScene(1)) Next(S1TestB);
}
void S1TestB() { Position() <= 3783 ? S1LoopB() : End(); }

// ---- Scene 2 (also kind 43) -----------------------------------------------------------------------

constexpr int32_t kDriftX[32] = {0,       0x1000,  0x1000,  0x2000,  0x4000,  0x6000,  0x8000,  0x8000,
                                 0x8000,  0x6000,  0x4000,  0x2000,  0x1000,  0x1000,  0,       0,
                                 0,       -0x1000, -0x1000, -0x2000, -0x4000, -0x6000, -0x8000, -0x8000,
                                 -0x8000, -0x6000, -0x4000, -0x2000, -0x1000, -0x1000, 0,       0};
constexpr int32_t kDriftY[32] = {0x800,   0x1000,  0x1000,  0x1800,  0x1800,  0x2000,  0x2000,  0x2000,
                                 0x1800,  0x1800,  0x1000,  0x1000,  0x800,   0,       0,       0,
                                 -0x800,  -0x1000, -0x1000, -0x1800, -0x1800, -0x2000, -0x2000, -0x2000,
                                 -0x1800, -0x1800, -0x1000, -0x1000, -0x800,  0,       0,       0};

// While the view stands still the sprite drifts by the phase word, which
// the timer step raises once a frame.
void S2Drift() {
  if (!alder_scroll_frozen || Position() < 256) return;
  const uint32_t phase = W(kRepeat);
  if (alder_b11_move_pause != 0) return AddY(kDriftY[(phase & 0x7c) / 4]);
  AddX(kDriftX[((phase >> 1) & 0x7c) / 4]);
  if ((rd16(cpu.a5 + kPlayFrame) & 7) == 0 && Py() != 0) SetPy(Py() > 0 ? Py() - 1 : Py() + 1);
}

void S2Loop();
void S2Test() { Position() < 2752 ? S2Loop() : End(); }
void S2Loop() {
  Restart(B(kObjKind) == 43 ? 43 : 33, 0);
  S2Drift();
  ShowScenery();
  Follow(2);
  Tick();
  if (InScene(2)) Next(S2Test);
}
void S2Start() {
  Place(cpu.a6, 56, 0);
  ShowScenery();
  S2Loop();
}

// ---- Scene 3 --------------------------------------------------------------------------------------

void S3LoopA();
void S3LoopB();
void S3LoopC();

void S3Start() {
  Place(cpu.a6, -328, 8);
  ShowScenery();
  S3LoopA();
}
void S3TestA() {
  if (Position() < 1280) return S3LoopA();
  ShowScenery();
  Place(cpu.a6, 264, 136);
  Restart(33, 1);
  S3LoopB();
}
void S3LoopA() {
  Restart(33, 0);
  Follow(2);
  Tick();
  if (InScene(3)) Next(S3TestA);
}
void S3TestB() { SecondPosition() < 3200 ? S3LoopB() : S3LoopC(); }
void S3LoopB() {
  if (!InScene(3)) return;
  Restart(33, 1);
  Tick();
  Next(S3TestB);
}
// It slides left across the screen, wrapping, until the stage passes.
void S3TestC() {
  Follow(1);
  SetPx(Px() - 3);
  if (Px() < -1792) SetPx(Px() + 1792);
  Position() < 3584 ? S3LoopC() : End();
}
void S3LoopC() {
  SetB(kObjPriority, 0);
  if (!InScene(3)) return;
  Restart(33, 1);
  Tick();
  Next(S3TestC);
}

// ---- Scenes 4-7: loops that follow the scroll ----------------------------------------------------

// One loop step: restart, show, follow, tick and the scene check; `twice`
// follows the scroll a second time from stage position 2048 (scene 5).
void LoopStep(uint32_t scene, uint32_t x_times, bool show_twice, bool twice_late, Routine test) {
  Restart(33, 0);
  ShowScenery();
  if (show_twice) ShowScenery();
  Follow(x_times);
  if (twice_late && Position() >= 2048) Follow(1);
  Tick();
  if (InScene(scene)) Next(test);
}

void S4LoopA();
void S4LoopB();
void S4TestA() {
  if (Position() < 880) return S4LoopA();
  MoveBy(-72, -8);
  S4LoopB();
}
void S4LoopA() { LoopStep(4, 2, false, false, S4TestA); }
void S4TestB() { Position() < 3328 ? S4LoopB() : End(); }
void S4LoopB() { LoopStep(4, 1, true, false, S4TestB); }
void S4Start() {
  Place(cpu.a6, 8, 8);
  S4LoopA();
}

void S5LoopA();
void S5Wait();
void S5LoopB();
void S5LoopC();
void S5TestA() { Position() < 1088 ? S5LoopA() : S5Wait(); }
void S5LoopA() { LoopStep(5, 2, false, false, S5TestA); }
void S5TestWait() { Position() <= 1462 ? S5Wait() : S5LoopB(); }
void S5Wait() { Next(S5TestWait); }
void S5TestB() {
  if (Position() <= 4687) return S5LoopB();
  MoveBy(-176, 0);
  S5LoopC();
}
void S5LoopB() { LoopStep(5, 1, false, true, S5TestB); }
void S5TestC() { Position() <= 5487 ? S5LoopC() : End(); }
void S5LoopC() { LoopStep(5, 1, false, false, S5TestC); }
void S5Start() {
  Place(cpu.a6, 8, -8);
  ShowScenery();
  S5LoopA();
}

void S6LoopA();
void S6LoopB();
void S6TestA() {
  if (Position() <= 7423) return S6LoopA();
  MoveBy(0, 6);
  S6LoopB();
}
void S6LoopA() { LoopStep(6, 1, false, false, S6TestA); }
void S6TestB() { Position() <= 9023 ? S6LoopB() : End(); }
void S6LoopB() { LoopStep(6, 1, false, false, S6TestB); }
void S6Start() {
  Place(cpu.a6, 72, -248);
  ShowScenery();
  S6LoopA();
}

void S7LoopA();
void S7Wait();
void S7LoopB();
void S7TestA() { Position() <= 4415 ? S7LoopA() : S7Wait(); }
void S7LoopA() { LoopStep(7, 1, false, false, S7TestA); }
void S7TestWait() { Position() <= 6143 ? S7Wait() : S7LoopB(); }
void S7Wait() { Next(S7TestWait); }
void S7TestB() { Position() <= 7167 ? S7LoopB() : End(); }
void S7LoopB() { LoopStep(7, 1, false, false, S7TestB); }
void S7Start() {
  Place(cpu.a6, 59, 8);
  ShowScenery();
  S7LoopA();
}

constexpr Routine kChains[8] = {nullptr, S1Start, S2Start, S3Start, S4Start, S5Start, S6Start, S7Start};

// The timer step runs the chain's step of this frame; an object whose
// timer is not running (its first frame) starts its chain.
bool TimerIdle() {
  const uint32_t a7 = cpu.a7;
  Call(alder_timer_wait);
  cpu.a7 = a7;
  return B(kObjActive) != 0 && sx16(W(kTimer)) <= 0;
}

}  // namespace

void alder_kind_a33() {
  SetB(kObjPriority, 62);
  if (!TimerIdle()) return;
  const uint32_t scene = Scene();
  if (scene >= 1 && scene <= 7) kChains[scene]();
}

void alder_kind_a43() {
  if (TimerIdle()) S2Start();
}

// The routines this file arms as timed continuations.
ALDER_ROUTINE(S1TestA);
ALDER_ROUTINE(S1TestWait);
ALDER_ROUTINE(S1TestB);
ALDER_ROUTINE(S2Test);
ALDER_ROUTINE(S3TestA);
ALDER_ROUTINE(S3TestB);
ALDER_ROUTINE(S3TestC);
ALDER_ROUTINE(S4TestA);
ALDER_ROUTINE(S4TestB);
ALDER_ROUTINE(S5TestA);
ALDER_ROUTINE(S5TestWait);
ALDER_ROUTINE(S5TestB);
ALDER_ROUTINE(S5TestC);
ALDER_ROUTINE(S6TestA);
ALDER_ROUTINE(S6TestB);
ALDER_ROUTINE(S7TestA);
ALDER_ROUTINE(S7TestWait);
ALDER_ROUTINE(S7TestB);
