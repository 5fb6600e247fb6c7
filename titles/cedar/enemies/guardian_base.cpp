// The first-stage guardian's base, mount and attached parts (guardian.h):
// the base walks its 268-pixel stretch and holds the player back, the
// mount rides it, the mount part rides the mount and the base part the
// base; all die with the core, the base dropping the flying item.
#include "titles/cedar/data/burst_data.h"
#include "titles/cedar/data/guardian_data.h"
#include "titles/cedar/enemies/burst.h"
#include "titles/cedar/enemies/guardian_common.h"
#include "titles/cedar/sound/sound_requests.h"

namespace {

using namespace cedar_guard;
namespace cg = cedar_guardian;
namespace cb = cedar_burst;

uint16_t RandomWord() { return rd16(cedar_wram(kWrRandom)); }
void Sound(void (*request)(), uint32_t o) {
  request();
  cedar_cpu.a1 = o;
}

// ---- The base ---------------------------------------------------------------------------------

void NewLeg(uint32_t b) {
  // One random word serves two choices: bit 0 with the facing picks the speed, bits 5 to 7 the
  // pause. Facing 4 with an odd word gives (8 + 4) / 4 = 3.
  const uint16_t w = RandomWord();
  const size_t i = ((w & 1 ? 8u : 0u) + rd8(b + kBaseFacing)) / 4;
  wr32(b + kBaseSpeed, uint32_t(cg::cedar_gd_walk_speed[i & 3] + cg::cedar_gd_walk_rank_speed[cedar_enemy::RankIndex()]));
  wr8(b + kBasePause, cg::cedar_gd_pause_time[(w >> 5) & 7]);
  ToSub(b, 0);
  Script(b, cg::cedar_gd_base_scripts[1]);
  cedar_snd_push_244();
  cedar_cpu.a1 = b;
}
// The XOR swaps 0 and 4, and the pause count starts over. A turn at an edge leaves kBaseLeg as it
// stands, so the way back runs only on what was left of the leg.
void Turn(uint32_t b) {
  wr8(b + kBasePauses, 0);
  wr8(b + kBaseFacing, rd8(b + kBaseFacing) ^ 4u);
  NewLeg(b);
}
void WalkScript(uint32_t b) {
  Script(b, cg::cedar_gd_base_scripts[rd8(b + kBaseFacing) ? 3 : 2]);
  Sound(cedar_snd_req_88, b);
}

// Sub-step 0 pauses, 2 walks, 4 stands while the turret's frame is 20 or more. Coming back from 4
// keeps leg, speed and facing, so the broken-off walk goes on where it stopped.
void Walk(uint32_t b, uint32_t turret) {
  switch (Sub(b)) {
    case 0:
      if (Tick(b + kBasePause)) {
        WalkScript(b);
        ToSub(b, 2);
      }
      return;
    case 2: {
      const uint16_t leg = uint16_t(rd16(b + kBaseLeg) - 1u);
      wr16(b + kBaseLeg, leg);
      if (leg == 0) {
        const uint16_t w = RandomWord();
        wr16(b + kBaseLeg, cg::cedar_gd_leg_time[(w & 0x1e) / 2]);
        // As the game computes it the choice's value is always 0: a base
        // facing 0 pauses up to twice in a row, one facing 4 always turns.
        const uint8_t choice = ((w & 0x1e) >> 4) & 4;
        if (choice == rd8(b + kBaseFacing) && rd8(b + kBasePauses) < 2) {
          wr8(b + kBasePauses, rd8(b + kBasePauses) + 1u);
          NewLeg(b);
        } else {
          Turn(b);
        }
      }
      const int16_t home = int16_t(rd16(b + kBaseHome));
      // NewLeg and Turn set sub-step 0, so this test keeps a base that has just ended its leg from
      // turning twice in one call, which would flip the facing back. Only the pixel word is put
      // back to the limit, not the fraction below it.
      if (Sub(b) != 0 && X(b) < home - cg::kBaseStretch) {
        wr16(b + kObjX + 2, uint16_t(home - cg::kBaseStretch));
        Turn(b);
      } else if (Sub(b) != 0 && X(b) > home) {
        wr16(b + kObjX + 2, uint16_t(home));
        Turn(b);
      }
      if (Sub(b) != 0 && rd8(turret + kObjFrame) >= 20) {
        ToSub(b, 4);
        Script(b, cg::cedar_gd_base_scripts[1]);
        cedar_snd_push_244();
        cedar_cpu.a1 = b;
      }
      // Asked again, since the branches above may have left sub-step 2; a base that has just
      // turned or stopped must not move in this frame.
      if (Sub(b) == 2) wr32(b + kObjX, rd32(b + kObjX) + rd32(b + kBaseSpeed));
      return;
    }
    case 4:
      if (rd8(turret + kObjFrame) < 20) {
        WalkScript(b);
        ToSub(b, 2);
      }
      return;
    default: return;
  }
}

// kBaseDeath serves twice: first as the wait before the burst, which cedar_gd_base_run sets to
// 128, then as the burst list's own wait, starting from 1. Bit 1 of that second count makes the
// base blink: hidden at 2 and 3, drawn at 0 and 1.
void BaseDying(uint32_t b) {
  if (Sub(b) == 0) {
    StepDraw(b);
    if (!Tick(b + kBaseDeath)) return;
    wr8(b + kBaseDeath, 1);
    ToSub(b, 2);
    wr32(b + kBaseBurstList, Addr(cb::cedar_gd_burst_base));
    return;
  }
  if (cb::Step(b, kBaseDeath, kBaseBurstList, cb::Form::kOneShot)) wr8(b + kObjStep, 6);
  if (!(rd8(b + kBaseDeath) & 2)) Draw(b);
}

// The flying item at the base + (0, 16); until pool D has one the base
// waits here, unseen and still counted.
void BaseRelease(uint32_t b) {
  const uint32_t item = TakeFor(b, cedar_obj_alloc_d);
  if (item == 0) return;
  wr8(item + kObjState, kObjActive);
  wr8(item + kObjType, 3);
  wr8(item + kObjVariant, 0);
  wr8(item + kObjOwnRoutine, 1);
  wr8(item + kObjFlags, 0);
  wr8(item + kObjSize, 0);
  Place(item, X(b), Y(b) + 16);
  Release(b);
}

// ---- The mount --------------------------------------------------------------------------------

// The mount at the base plus the offset of the base's pattern.
void MountFollow(uint32_t m, uint32_t base) {
  static bool reported = false;
  int16_t dx = 0, dy = 0;
  // When OffsetOf gives no offset the mount keeps its last place but is still stepped, drawn and
  // collided.
  if (OffsetOf(cg::cedar_gd_mount_offsets, cg::kMountOffsets, rd8(base + kObjFrame), "the mount's offsets", reported,
               dx, dy))
    Place(m, X(base) + dx, Y(base) + dy);
  StepDraw(m);
  Collide(m);
}

// Waits out a count of 64 in sub-step 0, bursts and blinks for another 64 in sub-step 2, then
// falls with the cyclic burst list still running. The burst wait and list are written before
// sub-step 2, which reads them from its first call.
void MountDying(uint32_t m) {
  switch (Sub(m)) {
    case 0:
      StepDraw(m);
      if (!Tick(m + kMountCountdown)) return;
      wr8(m + kMountCountdown, 64);
      wr8(m + kMountBurstWait, 1);
      ToSub(m, 2);
      wr32(m + kMountBurstList, Addr(cb::cedar_gd_burst_mount));
      return;
    case 2:
      cb::Step(m, kMountBurstWait, kMountBurstList, cb::Form::kCyclic);
      if (Tick(m + kMountCountdown)) {
        StartFall(m);
        ToSub(m, 4);
      }
      if (!(rd8(m + kMountCountdown) & 2)) Draw(m);
      return;
    default:
      cb::Step(m, kMountBurstWait, kMountBurstList, cb::Form::kCyclic);
      return Fall(m, 96);
  }
}

// ---- The attached parts -----------------------------------------------------------------------

struct PartForm {
  // Chooses the riding and the dying: true follows the mount by an offset table, then bursts and
  // falls; false stands exactly at the base, then blinks and is released.
  bool mount_part;
  const uint8_t* const* scripts;  // start, stand, walk (and the base part's death)
  const uint8_t* frames;
  uint8_t kind;
  CedarRoutine run;
};
const PartForm kMountPart{true, cg::cedar_gd_mount_part_scripts, cg::cedar_frames_gd_mount_part, 'A',
                          cedar_gd_mount_part_run};
const PartForm kBasePart{false, cg::cedar_gd_base_part_scripts, cg::cedar_frames_gd_base_part, 'C',
                         cedar_gd_base_part_run};

void PartFollow(const PartForm& f, uint32_t o, uint32_t base, uint32_t mount) {
  if (!f.mount_part) {
    Place(o, X(base), Y(base));
  } else {
    static bool reported = false;
    int16_t dx = 0, dy = 0;
    if (OffsetOf(cg::cedar_gd_mount_part_offsets, cg::kMountPartOffsets, rd8(mount + kObjFrame),
                 "the mount part's offsets", reported, dx, dy))
      Place(o, X(mount) + dx, Y(mount) + dy);
  }
  StepDraw(o);
}

// Only the mount part is given a burst list, so cb::Step must not run for the base part, whose
// record holds none. The base part blinks for 128 and goes from sub-step 2 to step 6, so only the
// mount part, after a blink of 32, reaches the default case.
void PartDying(const PartForm& f, uint32_t o) {
  switch (Sub(o)) {
    case 0:
      StepDraw(o);
      if (!Tick(o + kPartCountdown)) return;
      if (f.mount_part) {
        wr32(o + kMountPartBurstList, Addr(cb::cedar_gd_burst_mount_part));
        wr8(o + kMountPartBurstWait, 1);
        wr8(o + kPartCountdown, 32);
      } else {
        wr8(o + kPartCountdown, 128);
      }
      return ToSub(o, 2);
    case 2:
      if (f.mount_part) cb::Step(o, kMountPartBurstWait, kMountPartBurstList, cb::Form::kCyclic);
      if (Tick(o + kPartCountdown)) {
        if (f.mount_part) {
          StartFall(o);
          ToSub(o, 4);
        } else {
          wr8(o + kObjStep, 6);
        }
      }
      if (!(rd8(o + kPartCountdown) & 2)) Draw(o);
      return;
    default:
      cb::Step(o, kMountPartBurstWait, kMountPartBurstList, cb::Form::kCyclic);
      return Fall(o, 96);
  }
}

void PartRun(const PartForm& f) {
  const uint32_t o = cedar_cpu.a1;
  const uint32_t base = Link(kWrGdBase), mount = Link(kWrGdMount), core = Link(kWrGdCore);
  const uint8_t routine = StateOf(o);
  // Steps 6 and 4 are handled before the link test, so a dying part finishes even when another
  // member's link is 0.
  if (routine == 6) return Release(o);
  if (routine == 4) return PartDying(f, o);
  if (routine == 0 && Sub(o) == 0) {
    if (Gathered()) ToSub(o, 2);
    return;
  }
  // A member not set up yet: nothing to follow.
  if (base == 0 || mount == 0 || core == 0) return;
  if (routine == 0) {
    // The start passes down a chain: the base leaves step 0 once the core has, and the parts once
    // the base has.
    if (StateOf(base) != 0) {
      To(o, 2, 0);
      Script(o, f.scripts[1]);
    }
    return PartFollow(f, o, base, mount);
  }
  if (StateOf(core) >= 4) {
    To(o, 4, 0);
    wr8(o + kPartCountdown, 64);
    Script(o, f.scripts[f.mount_part ? 1 : 3]);
    return Draw(o);
  }
  // BaseDying uses sub-step 2 as well, but the core test above has returned by then, so here 2
  // means walking. The script is loaded only on a change; loading it each frame would keep
  // starting it over.
  const bool walking = Sub(base) == 2;
  if (Sub(o) == 0 && walking) {
    Script(o, f.scripts[2]);
    ToSub(o, 2);
  } else if (Sub(o) == 2 && !walking) {
    Script(o, f.scripts[1]);
    ToSub(o, 0);
  }
  PartFollow(f, o, base, mount);
}

void PartSetup(const PartForm& f) {
  const uint32_t o = cedar_cpu.a1;
  cedar_enemy::CountUp(kGuardType);
  SetMember(o, {100, 0, 0, 0, f.kind, 4, f.scripts[0], f.frames, f.run});
}

}  // namespace

void cedar_gd_base_setup() {
  CedarCpuState& c = cedar_cpu;
  const uint32_t placed = c.a1;
  Pair pair{};
  if (!Partner(placed, false, pair)) return;
  const uint32_t base = pair.holder, mount = pair.other;
  c.a0 = mount;
  c.a1 = base;
  cedar_gd_mount_setup();
  c.a0 = mount;
  c.a1 = base;
  // The placement stands at x 4704, so that the start comes as that point
  // comes into view; the base itself stands further on.
  wr16(base + kObjX + 2, uint16_t(cg::kBaseStartX));
  cedar_enemy::CountUp(kGuardType);
  wr32(cedar_wram(kWrGdBase), base);
  SetMember(base, {97, 15, 55, 32, 'B', 4, cg::cedar_gd_base_scripts[0], cg::cedar_frames_gd_base, cedar_gd_base_run});
  if (pair.exchanged) {
    c.a0 = base;
    c.a1 = mount;
  }
}

void cedar_gd_mount_setup() {
  const uint32_t m = cedar_cpu.a0;
  cedar_enemy::CountUp(kGuardType);
  wr8(m + kObjVariant, 0);
  wr8(m + kObjSize, 2);
  wr32(cedar_wram(kWrGdMount), m);
  SetMember(m, {100, 8, 0, 0, 'B', 4, cg::cedar_gd_mount_scripts[0], cg::cedar_frames_gd_mount, cedar_gd_mount_run});
}

void cedar_gd_base_run() {
  const uint32_t b = cedar_cpu.a1;
  const uint32_t core = Link(kWrGdCore), turret = Link(kWrGdTurret);
  const uint8_t routine = StateOf(b);
  if (routine != 0) {
    const uint32_t player = cedar_player() + kObjX + 2;
    // Holds the player's x at or below the base's: with the base at 500, a player at 503 goes back
    // to 500. This goes on in the dying steps too, and it comes before Walk, so it uses the x left
    // by the last call.
    if (rd16(player) >= rd16(b + kObjX + 2)) wr16(player, rd16(b + kObjX + 2));
  }
  switch (routine) {
    case 0:
      if (Sub(b) == 0) {
        if (Gathered()) ToSub(b, 2);
        return;
      }
      if (core == 0) return;
      if (StateOf(core) != 0) {
        wr16(b + kBaseLeg, 64);
        wr8(b + kBasePause, 40);
        // Home is taken as the fight starts, so the place where the base stands now becomes the
        // larger-x end of its stretch.
        wr16(b + kBaseHome, rd16(b + kObjX + 2));
        set_w(cedar_cpu.d0, 0);
        wr8(b + kBasePauses, 0);
        wr8(b + kBaseFacing, 0);
        wr32(b + kBaseSpeed, uint32_t(cg::cedar_gd_walk_speed[0]));
        Script(b, cg::cedar_gd_base_scripts[1]);
        To(b, 2, 0);
      }
      StepDraw(b);
      return Collide(b);
    case 2:
      if (core == 0 || turret == 0) return;
      if (StateOf(core) >= 4) {
        Script(b, cg::cedar_gd_base_scripts[1]);
        To(b, 4, 0);
        wr8(b + kBaseDeath, 128);
        return Draw(b);
      }
      Walk(b, turret);
      StepDraw(b);
      return Collide(b);
    case 4: return BaseDying(b);
    case 6: return BaseRelease(b);
    default: return;
  }
}

void cedar_gd_mount_run() {
  const uint32_t m = cedar_cpu.a1;
  const uint32_t base = Link(kWrGdBase), core = Link(kWrGdCore), turret = Link(kWrGdTurret);
  switch (StateOf(m)) {
    case 0:
      if (Sub(m) == 0) {
        if (Gathered()) ToSub(m, 2);
        return;
      }
      if (base == 0 || core == 0) return;
      if (StateOf(core) != 0) {
        Script(m, cg::cedar_gd_mount_scripts[1]);
        To(m, 2, 0);
      }
      return MountFollow(m, base);
    case 2:
      if (base == 0 || core == 0 || turret == 0) return;
      if (StateOf(core) >= 4) {
        To(m, 4, 0);
        wr8(m + kMountCountdown, 64);
        return Draw(m);
      }
      // The sub-step remembers which script is on, so each loads once per crossing: frame 19 to 20
      // loads script 2, 20 to 19 script 1. Walk stops the base at the same frame.
      if (Sub(m) == 0 && rd8(turret + kObjFrame) >= 20) {
        Script(m, cg::cedar_gd_mount_scripts[2]);
        ToSub(m, 2);
      } else if (Sub(m) == 2 && rd8(turret + kObjFrame) < 20) {
        Script(m, cg::cedar_gd_mount_scripts[1]);
        ToSub(m, 0);
      }
      return MountFollow(m, base);
    case 4: return MountDying(m);
    case 6: return Release(m);
    default: return;
  }
}

// An object's routine is called without arguments, so each part gets its own entry that binds its
// PartForm.
void cedar_gd_mount_part_setup() { PartSetup(kMountPart); }
void cedar_gd_base_part_setup() { PartSetup(kBasePart); }
void cedar_gd_mount_part_run() { PartRun(kMountPart); }
void cedar_gd_base_part_run() { PartRun(kBasePart); }
