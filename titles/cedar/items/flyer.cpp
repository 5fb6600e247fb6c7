// The flying item (items/flyer.h), by its routine byte: the set-up and
// aim, the flight (rising, falling, waiting on the ground), taken, end.
#include "titles/cedar/items/flyer.h"

#include "titles/cedar/data/item_data.h"
#include "titles/cedar/machine/frame.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/objects/contact.h"
#include "titles/cedar/objects/items.h"
#include "titles/cedar/sound/sound_requests.h"

namespace {

namespace ci = cedar_items;
CedarCpuState& C() { return cedar_cpu; }
int16_t S16(uint32_t at) { return int16_t(rd16(at)); }
uint8_t B(uint32_t at) { return uint8_t(rd8(at)); }
void On(uint32_t o, void (*r)()) {
  C().a1 = o;
  r();
  C().a1 = o;
}

int PickTarget() {
  const uint32_t p = cedar_player();
  const uint8_t stage = B(p + kPlStage);
  if (stage == kFlyerStage7 && B(p + kPlFlyerSecond) != 0 && B(p + kPlMode) != kFlyerNoSecondMode)
    return kFlyerStage7Second;
  return stage < ci::kFlyerTargets ? stage : 0;
}

void Setup(uint32_t o) {
  wr8(o + obj_routine, B(o + obj_routine) + 2u);
  wr8(cedar_wram(kWrFlyerHold), 1);
  wr8(o + obj_hit_flags, 1);
  wr8(o + obj_box_kind, ci::kFlyerBoxKind);
  wr16(o + obj_contact_mode, kCedarContactLand);
  wr8(o + obj_kind, 'A');
  wr32(o + obj_script, Addr(ci::cedar_script_flyer));
  wr32(o + obj_frames, Addr(ci::cedar_frames_flyer));
  wr8(o + kFlyerFlag, 0);
  // The aim: the straight part covers the distance in 64 frames.
  const ci::FlyerTarget& t = ci::cedar_flyer_targets[PickTarget()];
  wr16(cedar_wram(kWrFlyerTargetX), t.x);
  wr16(cedar_wram(kWrFlyerTargetY), t.y);
  const uint16_t dx = uint16_t(t.x - rd16(o + obj_x + 2)), dy = uint16_t(t.y - rd16(o + obj_y + 2));
  wr16(cedar_wram(kWrFlyerDx), dx);
  wr16(o + obj_speed_x, uint32_t(dx) * 4);
  wr16(o + obj_speed_y, uint32_t(dy) * 4);
  wr8(o + kFlyerFlag, uint8_t(t.flag));
  wr16(o + obj_accel_y, uint32_t(kFlyerArc));
  On(o, cedar_anim_restart);
  cedar_snd_req_2();
  set_w(C().d0, 0);
  C().a1 = o;
  cedar_msg_print_21();
  C().a1 = o;
}

// x and y by the speeds, y by the arc speed upward (sign +1) or down.
void Move(uint32_t o, int sign) {
  wr32(o + obj_x, rd32(o + obj_x) + uint32_t(S16(o + obj_speed_x) * 256));
  wr32(o + obj_y, rd32(o + obj_y) + uint32_t(S16(o + obj_speed_y) * 256));
  wr32(o + obj_y, rd32(o + obj_y) + uint32_t(sign * S16(o + obj_accel_y) * 256));
}

void Show(uint32_t o) {
  On(o, cedar_anim2_step);
  On(o, cedar_obj_draw);
}

// The view byte: 1 inside, 2 inside only sideways, 0 out sideways; out
// sideways far from the target, the item is put on it at once.
void WindowAndSnap(uint32_t o) {
  const int dx = int16_t(rd16(o + obj_x + 2) - rd16(cedar_wram(kWrCameraX + 2)));
  const int dy = int16_t(rd16(o + obj_y + 2) - rd16(cedar_wram(kWrCameraY + 2)));
  const bool in_x = dx >= -kFlyerWindowX && dx <= kFlyerWindowX, in_y = dy >= -kFlyerWindowY && dy <= kFlyerWindowY;
  wr8(o + obj_visible, !in_x ? 0 : in_y ? 1 : 2);
  if (!in_x) {
    const int to_target = int16_t(rd16(cedar_wram(kWrFlyerTargetX)) - rd16(o + obj_x + 2));
    if (to_target < kFlyerSnapLeft || to_target > kFlyerSnapRight) {
      wr16(o + obj_x + 2, rd16(cedar_wram(kWrFlyerTargetX)));
      wr16(o + obj_y + 2, rd16(cedar_wram(kWrFlyerTargetY)));
      wr8(o + obj_substate, 4);
    }
  }
}

void Land(uint32_t o) {
  wr8(o + obj_substate, B(o + obj_substate) + 2u);
  Show(o);
}

void Fly(uint32_t o) {
  cedar_flyer_blink_text();
  C().a1 = o;
  switch (B(o + obj_substate)) {
    case 0: {
      Move(o, 1);
      int arc = S16(o + obj_accel_y) - kFlyerArcStep;
      if (arc < 0) {
        arc = 0;
        wr8(o + obj_substate, 2);
      }
      wr16(o + obj_accel_y, uint32_t(arc));
      Show(o);
      WindowAndSnap(o);
      return;
    }
    case 2: {
      Move(o, -1);
      const int arc = S16(o + obj_accel_y) + kFlyerArcStep;
      wr16(o + obj_accel_y, uint32_t(arc > kFlyerArcTop ? kFlyerArcTop : arc));
      if (S16(o + obj_accel_y) >= kFlyerLandFrom) {
        On(o, cedar_obj_jump_by_word);
        if ((C().d0 & 0xffff) != 0) return Land(o);
      }
      // With the target's flag it lands at the target's height without
      // ground.
      if (B(o + kFlyerFlag) != 0 && S16(cedar_wram(kWrFlyerTargetY)) >= S16(o + obj_y + 2)) return Land(o);
      Show(o);
      WindowAndSnap(o);
      return;
    }
    case 4:
      On(o, cedar_item_pickup_test);
      Show(o);
      return;
    default:
      return;
  }
}

}  // namespace

void cedar_flyer_run() {
  const uint32_t o = C().a1;
  switch (B(o + obj_routine)) {
    case 0:
      return Setup(o);
    case 2:
      return Fly(o);
    case 4:
      wr8(o + obj_routine, B(o + obj_routine) + 2u);
      wr8(cedar_wram(kWrFlyerTaken), rd8(cedar_wram(kWrFlyerTaken)) + 1u);
      return;
    case 6:
      // Outside 1-254: the pause flow no longer runs.
      cedar_game_state = 255;
      On(o, cedar_obj_free_d);
      return;
    default:
      return;
  }
}
