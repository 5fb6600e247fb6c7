// The second type-23 flyer (flyer23.h): perched until it is on screen, it
// watches for a shot or the player, flies, dodges, shoots, swoops at the
// player one flyer at a time (the others shoot), takes off when below the
// player, lands and walks; it vanishes once the player passes x 1160.
#include "titles/cedar/data/flyer23_data.h"
#include "titles/cedar/enemies/enemy_common.h"
#include "titles/cedar/enemies/flyer23.h"
#include "titles/cedar/enemies/flyer23_common.h"
#include "titles/cedar/objects/families.h"
#include "titles/cedar/objects/object_step.h"
#include "titles/cedar/sound/sound_requests.h"
#include "titles/cedar/stage/surface.h"

namespace {

namespace cs = cedar_stage;
using namespace cedar_flyer23;

const CedarRoutine kFamily[] = {cedar_t23b_init, cedar_t23b_frame, cedar_t23b_on_hit, cedar_t23b_on_contact};
CEDAR_FAMILY(kFamily);

constexpr int16_t kExitX = 1161;

const Variant kSecond{28,
                      cedar_script_t23b_walk,
                      cedar_script_t23b_look,
                      cedar_script_t23b_shoot,
                      cedar_script_t23b_walk,
                      cedar_script_t23b_fly};

uint32_t SwoopBusy() { return cedar_wram(kWrT23bSwoopBusy); }

void Decide(uint32_t o) {
  wr8(o + kFCount, 0);
  if (rd8(o + kFLeap) != 0) {
    wr8(o + kFLeap, 0);
    if (cedar_t23_mode4_choice[Rand7() & 7] == 0) {
      Fire(o, cedar_t23_fire_choice[Rand7() & 7] == 1);
      return FirePose(o, cedar_script_t23b_shoot);
    }
  }
  if (rd8(SwoopBusy()) != 0) return FirePose(o, cedar_script_t23b_shoot);
  if (cs::Y(o) < cs::PlayerCopyY()) return TakeOff(kSecond, o);
  wr8(SwoopBusy(), 1);
  wr8(o + kFLeap, rd8(o + kFLeap) ^ 1u);
  ToMode(o, 4, 0);
}

void Cruise(uint32_t o) {
  if (LifeOut(o)) return Decide(o);
  if (CruiseCounting(o)) return;
  if (rd8(o + kFFire) == 0) return StartDrop(o, cedar_script_t23b_drop);
  // An even draw ends the pass here: +69 stays 0 and wraps to 255.
  if ((Rand7() & 1) == 0) {
    cedar_cpu.resume = 0;
    return;
  }
  StartPass(o);
}

// The perch's watch: a shot crossing near takes it off, the player within
// 80 makes it look.
void Watch(uint32_t o) {
  if (DodgeShots(o)) return TakeOff(kSecond, o);
  const int dx = cs::PlayerCopyX() - cs::X(o);
  if (dx < -80 || dx > 80) return;
  wr8(o + kFCount, 10);
  ToPhase(o, 6);
  Script(cedar_script_t23b_look);
}

}  // namespace

void cedar_t23b_init() {
  SetUp(cedar_cpu.a1, {3, cedar_script_t23b_perch, cedar_frames_t23, cedar_t23b_init, cedar_t23b_on_hit,
                       cedar_t23b_on_contact, cedar_t23b_frame});
}

void cedar_t23b_frame() {
  static const CedarRoutine kStates[4] = {cedar_t23b_hover, cedar_t23b_ground, cedar_t23b_swoop, cedar_t23b_perch};
  Pass(cedar_cpu.a1, kStates, false, kExitX, cedar_script_t23b_vanish, true);
}

void cedar_t23b_hover() {
  const uint32_t o = cedar_cpu.a1;
  if (StunCount(o, cedar_script_t23b_fly, true)) return;
  Air(o, Cruise, cedar_script_t23b_fly, true);
}

void cedar_t23b_ground() { Ground(kSecond); }

void cedar_t23b_swoop() {
  const uint32_t o = cedar_cpu.a1;
  if (StunCount(o, cedar_script_t23b_fly, true)) return;
  switch (Phase(o)) {
    case 0: {
      wr8(o + kFDir, TowardPlayer(o));
      const bool lunge = rd8(o + kFSwoop) != 0 && cedar_t23_swoop_choice[Rand7() & 7] == 1;
      wr8(o + kFSwoop, rd8(o + kFSwoop) ^ 1u);
      if (lunge) return LungeStart(o);
      return ToPhase(o, 2);
    }
    case 8:
      if (FlutterStep(o)) wr8(SwoopBusy(), 0);
      return;
    default: ArcPhase(o, 12, 28); return;
  }
}

void cedar_t23b_perch() {
  const uint32_t o = cedar_cpu.a1;
  switch (Phase(o)) {
    case 2:
      if (!CountOut(o)) return Watch(o);
      wr8(o + kFCount, 16);
      ToPhase(o, 4);
      return Script(cedar_script_t23b_perch);
    case 4:
      if (!CountOut(o)) return Watch(o);
      wr8(o + kFCount, 96);
      ToPhase(o, 2);
      return Script(cedar_script_t23b_perch);
    case 6: return PerchLaunch(o, cedar_script_t23b_fly);
    case 8: return PerchGlide(o);
    default:  // 0 and from 10 on: waiting to come on screen
      if (uint16_t(cs::X(o) - cs::ScrollX()) < 385) {
        ToPhase(o, 2);
        wr8(o + kFCount, 1);
      }
      return;
  }
}

void cedar_t23b_on_contact() { Land(kSecond, cedar_cpu.a1); }

void cedar_t23b_on_hit() {
  CedarCpuState& c = cedar_cpu;
  const uint32_t o = c.a1;
  const uint8_t flags = rd8(o + kObjCollide);
  wr8(o + kObjCollide, flags & uint8_t(~0x30));
  c.resume = cedar_resume_script;
  if (!(flags & 0x10)) return;
  if (rd8(o + kObjHits) != 0) return Hurt(o, cedar_script_t23b_hurt);
  cedar_snd_req_106();
  c.a1 = o;
  cedar_enemy::AwardKill(12);
  c.a1 = o;
  wr8(SwoopBusy(), 0);
  Vanish(o, cedar_script_t23b_vanish);
}
