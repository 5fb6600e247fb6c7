// Scenery effects of pool C: the stacks that blow up once the scroll
// reaches them (type 30), an explosion (31), the flickering imp that darts
// off (32), a one-shot animation its creator gives (39) and the crow that
// flies up when a player comes near (41).
#include "titles/birch/objects/effect_kit.h"
#include "titles/birch/objects/pool_c_types.h"

namespace {

using namespace birch;
using namespace birch::kit;
using namespace birch::props;

void Begin(uint32_t o) {
  Steps(o, 2, 0);
  wr16(o + kStatus, 0x0103);
  wr32(o + kY, 0);
  wr8(o + kExtraDraw, 0);
}

void DrawOnEven(uint32_t o) {
  if (!OddTick()) Draw3(o);
}

// ---- Type 30: blasted scenery --------------------------------------------------------------

constexpr uint32_t kCount = 176, kTrigger = 178;

struct Blast {
  int16_t dx, dz;
};
constexpr Blast kBlasts[3] = {{0, 0}, {32, 8}, {48, 40}};

// Sets off up to three blasts at the piece's own position plus the table offsets. The first on a
// variant 0 piece gets variant 0, the rest variant 1. When TakeC returns 0 the loop stops, so a
// full pool means fewer blasts but the scenery still carries on to its fade.
void Explode(uint32_t o) {
  for (uint32_t i = 0; i < 3; ++i) {
    const uint32_t e = TakeC();
    if (e == 0) break;
    wr8(e + kStatus, 1);
    wr8(e + kType, 31);
    wr8(e + kVariant, i == 0 && rd8(o + kVariant) == 0 ? 0 : 1);
    wr8(e + kSubvariant, 0);
    wr8(e + kFacing, rd8(o + kFacing));
    wr16(e + kXi, uint32_t(X(o) + kBlasts[i].dx));
    wr16(e + kZi, uint32_t(Z(o) + kBlasts[i].dz));
  }
  cpu.a0 = o;
}

void BlastRun(uint32_t o) {
  switch (rd8(o + kSubroutine) / 2) {
    case 0:
      // The signed 16-bit difference is the distance still to scroll: with a trigger of 1568, a
      // scroll of 1500 leaves 68 and waits, while 1568 leaves 0 and starts the countdown in this
      // same call.
      if (int16_t(rd16(o + kTrigger) - uint32_t(ScrollX())) > 0) {
        Tick(o);
        return Draw3(o);
      }
      wr8(o + kSubroutine, 2);
      [[fallthrough]];
    case 1:
      if (Down16(o + kCount)) {
        // This is the length of the fade in the last step. It is set ahead of time because the
        // explosion step between them does no counting.
        wr16(o + kCount, 20);
        wr8(o + kSubroutine, 4);
      }
      Tick(o);
      return Draw3(o);
    case 2:
      Explode(o);
      wr8(o + kSubroutine, 6);
      return Draw3(o);
    default: {
      if (Down16(o + kCount)) return FreeC(o);
      const uint32_t n = rd16(o + kCount);
      // The leftover scenery thins out before it is freed: above 10 it is drawn on odd counts,
      // every second frame, and from 10 down on multiples of four, such as 8 and 4.
      if (n > 10 ? (n & 1) != 0 : (n & 3) == 0) Draw3(o);
    }
  }
}

// ---- Type 32: flicker dart -----------------------------------------------------------------

struct Dart {
  uint8_t frames;
  double vx, vz;
};
constexpr Dart BirchFlickerDartTable[4] = {{8, 4.0, -4.0}, {4, 4.0, -4.0}, {4, 4.0, 4.0}, {8, 4.0, 4.0}};

void DartStart(uint32_t o) {
  Begin(o);
  // Must follow Begin, whose word write to kStatus covers this byte too.
  wr8(o + kStatus, 3);
  const Dart& d = BirchFlickerDartTable[rd8(o + kVariant) & 3];
  wr8(o + kWork47, 60);
  wr8(o + kTimer, d.frames);
  wr32(o + kVx, Fix(d.vx));
  wr32(o + kVz, Fix(d.vz));
  Start(o, kAnimImpStand);
  Draw3(o);
}

// Waits out kWork47 on the spot, then moves by the table speed until kTimer ends. The call that
// switches animation returns early, so it draws even on an odd tick and does not move yet.
void DartRun(uint32_t o) {
  if (rd8(o + kSubroutine) == 0) {
    if (Down8(o + kWork47)) {
      wr8(o + kSubroutine, 2);
      Start(o, kAnimImpDart);
      return Draw3(o);
    }
  } else {
    if (Down8(o + kTimer)) return FreeC(o);
    wr32(o + kX, rd32(o + kX) + rd32(o + kVx));
    wr32(o + kZ, rd32(o + kZ) + rd32(o + kVz));
  }
  TickChained(o);
  DrawOnEven(o);
}

// ---- Type 41: the crow ---------------------------------------------------------------------

constexpr int32_t kFlownOff = 224;

void CrowRun(uint32_t o) {
  switch (rd8(o + kSubroutine) / 2) {
    case 0:
      // d0 carries the range in and the answer out, so it has to be loaded again before each call.
      cpu.d0 = 128;
      Call(o, birch_target_in_x_range);
      if (cpu.d0 != 0) {
        wr8(o + kSubroutine, 2);
        Start(o, kAnimCrowTakeOff);
      } else {
        TickChained(o);
      }
      break;
    case 1:
      if (rd16(o + kFrameTime) == 1) {
        wr32(o + kVy, Fix(7.5));
        wr8(o + kExtraDraw, 1);
        wr8(o + kSubroutine, 4);
        Start(o, kAnimCrowFly);
      } else {
        TickChained(o);
      }
      break;
    default:
      // Height is tested before the move. At 7.5 a frame from 0, 29 moves reach 217.5 and 30 reach
      // 225, so the thirty-first call plays the sound and frees the crow.
      if (Y(o) >= kFlownOff) {
        birch_sound(44);
        return FreeC(o);
      }
      wr32(o + kY, rd32(o + kY) + rd32(o + kVy));
      TickChained(o);
      break;
  }
  Draw3(o);
}

}  // namespace

void birch_pc_blast_scenery() {
  const uint32_t o = cpu.a0;
  switch (rd8(o + kRoutine) / 2) {
    case 0:
      Begin(o);
      wr16(o + kCount, 60);
      wr16(o + kTrigger, rd8(o + kSubvariant) != 0 ? 1568 : 1824);
      Select(o, kTableScenery, rd8(o + kVariant) & 3);
      return Draw3(o);
    case 1: return BlastRun(o);
    default: return FreeC(o);
  }
}

void birch_pc_explosion() {
  const uint32_t o = cpu.a0;
  switch (rd8(o + kRoutine) / 2) {
    case 0:
      Begin(o);
      Select(o, kTableBlast, rd8(o + kVariant) & 1);
      birch_sound(64);
      return Draw3(o);
    case 1:
      // Tested before Tick, so a finished animation is freed without another draw.
      if (AnimEnded(o)) return FreeC(o);
      Tick(o);
      return Draw3(o);
    default: return FreeC(o);
  }
}

void birch_pc_flicker_dart() {
  const uint32_t o = cpu.a0;
  switch (rd8(o + kRoutine) / 2) {
    case 0: return DartStart(o);
    case 1: return DartRun(o);
    case 2: return;
    default: return FreeC(o);
  }
}

void birch_pc_oneshot_anim() {
  const uint32_t o = cpu.a0;
  if (rd8(o + kRoutine) == 0) {
    wr8(o + kRoutine, 2);
    wr8(o + kStatus, 3);
    wr8(o + kExtraDraw, 0);
    // In front of its creator.
    wr16(o + kZi, uint32_t(Z(o) + 1));
    // The creator must have stored the animation in kWork80 and a count in kTimer before the first
    // call, as neither is set here.
    Restart(o, rd32(o + kWork80));
    return Draw3(o);
  }
  if (Down8(o + kTimer)) return FreeC(o);
  // A nonzero subvariant flickers. Leaving before Tick also halves the animation speed, while
  // kTimer above still counts every frame.
  if (rd8(o + kSubvariant) != 0 && OddTick()) return;
  Tick(o);
  Draw3(o);
}

void birch_pc_flyaway() {
  const uint32_t o = cpu.a0;
  switch (rd8(o + kRoutine) / 2) {
    case 0:
      Begin(o);
      wr8(o + kStatus, 3);
      birch_sound(44);
      Start(o, kAnimCrowWait);
      return Draw3(o);
    case 1: return CrowRun(o);
    case 2: return;
    default: return FreeC(o);
  }
}
