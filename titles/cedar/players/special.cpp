// The player's special actions, the item pose, the armour pieces and the
// aura companion (players/states.h).
#include "shell/system/debug_print.h"
#include "titles/cedar/console/console_sound.h"
#include "titles/cedar/data/hero_frames.h"
#include "titles/cedar/data/player_data.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/objects/anim3.h"
#include "titles/cedar/objects/families.h"
#include "titles/cedar/players/contact.h"
#include "titles/cedar/players/motion.h"
#include "titles/cedar/players/player_neighbours.h"
#include "titles/cedar/players/record_access.h"
#include "titles/cedar/players/states.h"
#include "titles/cedar/sound/sound_requests.h"

namespace cedar_players {

// The fields run y, x, speed_y, speed_x, accel_y, pattern, frames, so the y offset comes before
// the x offset. The pieces come in left and right pairs with opposite x speeds. The last number is
// the life in steps.
const ArmourPiece cedar_armour_pieces[kArmourPieces] = {
    {8, -8, 768, -256, -51, 0, 35},   {8, 8, 768, 256, -51, 1, 35},    {-8, -8, 640, -128, -51, 2, 30},
    {-8, 8, 640, 128, -51, 3, 30},    {-16, -8, 384, -64, -51, 4, 20}, {-16, 8, 384, 64, -51, 5, 20},
};
uint32_t cedar_player_special_pose = Addr(cedar_hero_special_pose.data());
uint32_t cedar_player_item_pose = Addr(cedar_hero_item_pose.data());
uint8_t cedar_special_requested = 0;

namespace {

using namespace plr;

// The effects' frame lists, ours: 8-byte frame entries, 0xFE with the
// 32-bit offset behind it going on there (from the offset's place: -18
// back to the first entry).
constexpr uint8_t kLoopBack = 0xfe;
alignas(4) constexpr uint8_t kListA[] = {6, 0, 0, 0, 0, 0, 0, 0, 6, 1, 0, 0, 0, 0, 0, 0,
                                         kLoopBack, 0, 0xee, 0xff, 0xff, 0xff};
alignas(4) constexpr uint8_t kListB[] = {4, 2, 0, 0, 0, 0, 0, 0, 4, 3, 0, 0, 0, 0, 0, 0,
                                         kLoopBack, 0, 0xee, 0xff, 0xff, 0xff};
// The lists of the item-pose effect and of the companion.
const uint32_t kEffectLists[2] = {Addr(kListA), Addr(kListB)};

void Seen(uint8_t bits) {
  const uint32_t seen = Wram(kWrInputSeen);
  wr8(seen, rd8(seen) | bits);
}
// The status effect's step may change the registers, so a1 and a2 are put back for callers that go
// on with the player and his frame-set block.
void EffectStep() {
  const uint32_t p = P(), a2 = cedar_cpu.a2;
  cedar_status_effect_step();
  cedar_cpu.a1 = p;
  cedar_cpu.a2 = a2;
}
void Load(uint32_t list, uint8_t frame) {
  wr32(P() + kPlrFrames, list);
  SetB(kPlrFrameNo, frame);
  cedar_player_load_frame();
}
// Keeps the top two bits of the motion byte and replaces the rest by 1: walking right, 130 (0x82),
// becomes 0x81, and walking left, 66 (0x42), becomes 0x41.
void Standing() { SetB(kPlrMotion, (B(kPlrMotion) & 0xc0u) | 1u); }
void Hook(CedarRoutine r) { cedar_player_set_hook(kWrInputHook, r); }

// The frame-list step of the item-pose effect and the companion: the
// timer, then the entry at +44 (a jump goes on at its offset; a byte of
// 128 or more retires the object).
void ListStep(uint32_t o) {
  if (const uint8_t t = rd8(o + obj_frame_timer); t != 0) return wr8(o + obj_frame_timer, t - 1u);
  uint32_t e = rd32(o + obj_script);
  // The jump has to be followed before the next test, because 0xFE is itself 128 or more and would
  // retire the object. One jump is followed per call, so it must lead to a real entry.
  if (rd8(e) == kLoopBack) e = e + 2 + uint32_t(int32_t(rd32(e + 2)));
  if (rd8(e) >= 128) return wr8(o + obj_state, kObjRetiring);
  cedar_cpu.a0 = e;
  cedar_cpu.a1 = o;
  cedar_anim3_load_frame_b();
}

void AtPlayer(uint32_t o) {
  const uint32_t p = cedar_player();
  wr16(o + obj_x + 2, rd16(p + kPlrX + 2));
  wr16(o + obj_y + 2, rd16(p + kPlrY + 2) - 8u);
}

// A pool-G effect of family 7 at the player, 8 lower: its kind, routine,
// list and pattern.
uint32_t Effect(char kind, CedarRoutine r, int list, uint8_t pattern) {
  // With no free object nothing is written and 0 is returned. Both callers ignore the result and
  // simply go without the effect.
  const uint32_t o = TakeG();
  if (o == 0) return 0;
  wr8(o + obj_family, 7);
  wr8(o + obj_state, kObjActive);
  wr8(o + obj_motion, 100);
  wr32(o + obj_code, cedar_routine_addr(r));
  // Offset 0 starts the object at `r` itself; its later routines are chosen by changing this
  // offset while obj_code stays as it is.
  wr16(o + obj_state_offset, 0);
  wr32(o + obj_frames, Addr(cedar_overlay_frames));
  wr32(o + obj_script, kEffectLists[list]);
  wr8(o + obj_kind, uint8_t(kind));
  AtPlayer(o);
  cedar_cpu.d0 = 0;
  wr8(o + obj_size_class, 0);
  for (uint32_t f : {obj_speed_x, obj_speed_y, obj_accel_x, obj_accel_y}) wr16(o + f, 0);
  wr8(o + obj_pattern, pattern);
  wr8(o + obj_frame_timer, 0);
  return o;
}

// ---- The item pose's effect ----

void EffectRun() {
  const uint32_t o = cedar_cpu.a1;
  // The height follows the player at each step, while x keeps the value AtPlayer gave it at the
  // start.
  wr16(o + obj_y + 2, rd16(cedar_player() + kPlrY + 2) - 8u);
  // Frame 2 is the item pose's last. While it shows, the second list is set back to its start with
  // the timer at 0, so ListStep takes its first entry each time.
  if (rd8(cedar_player() + kPlrFrameNo) == 2) {
    wr32(o + obj_script, kEffectLists[1]);
    wr8(o + obj_frame_timer, 0);
  }
  ListStep(o);
}
const CedarRoutine kEffectFamily[] = {EffectRun};
CEDAR_FAMILY(kEffectFamily);

// ---- The armour pieces ----

void PieceEnd() { wr8(cedar_cpu.a1 + obj_state, kObjRetiring); }
void PieceFly() {
  const uint32_t o = cedar_cpu.a1;
  cedar_obj_accel_move();
  cedar_cpu.a1 = o;
  // The frame timer serves as the piece's life here. It is lowered before the test, so a piece
  // given 35 retires in its 35th flying step; a start value of 0 would wrap to 255.
  const uint8_t left = uint8_t(rd8(o + obj_frame_timer) - 1u);
  wr8(o + obj_frame_timer, left);
  if (left == 0) PieceEnd();
}
void PieceRun() {
  // A piece that is no longer visible retires before its time is up. The first step goes through
  // PieceStart, which does not make this test.
  if (rd8(cedar_cpu.a1 + obj_visible) != 0) return PieceFly();
  PieceEnd();
}
void PieceStart();
const CedarRoutine kPieceFamily[] = {PieceStart, PieceRun};
CEDAR_FAMILY(kPieceFamily);
void PieceStart() {
  cedar_obj_set_routine(obj_state_offset, PieceRun);
  PieceFly();
}

// ---- The aura companion ----

bool PlayerDown() { return (rd8(cedar_player() + kPlrState) & 0x0c) != 0; }
void T7AuraA();
void T7AuraB();
void T7Idle();
const CedarRoutine kT7Family[] = {T7Idle, T7AuraA, T7AuraB};
CEDAR_FAMILY(kT7Family);
void T7Rest() {
  cedar_obj_set_routine(obj_state_offset, T7Idle);
  wr8(cedar_cpu.a1 + obj_pattern, 9);
}
void T7Follow() {
  const uint32_t o = cedar_cpu.a1;
  AtPlayer(o);
  ListStep(o);
}
// The list starts over with the timer at 0, so the aura routine called right after it can load the
// first entry in the same step.
void T7Aura(CedarRoutine r, int list) {
  const uint32_t o = cedar_cpu.a1;
  cedar_obj_set_routine(obj_state_offset, r);
  wr32(o + obj_script, kEffectLists[list]);
  wr8(o + obj_frame_timer, 0);
}
void T7Idle() {
  if (PlayerDown()) return PieceEnd();
  // This request is tested first, so the first aura wins when both bytes are set.
  if (rd8(Wram(kWrAuraReq)) != 0) {
    T7Aura(T7AuraA, 0);
    cedar_snd_req_58();
    return T7AuraA();
  }
  if (rd8(Wram(kWrAuraFull)) != 0 || cedar_special_requested == 1) {
    T7Aura(T7AuraB, 1);
    return T7AuraB();
  }
}
void T7AuraA() {
  if (PlayerDown()) return PieceEnd();
  if (rd8(Wram(kWrAuraReq)) != 0) return T7Follow();
  // Sound request 60 is made when no second aura is due; otherwise T7Idle goes on to that aura at
  // its next step without it.
  if (rd8(Wram(kWrAuraFull)) == 0) cedar_snd_req_60();
  T7Rest();
}
void T7AuraB() {
  if (PlayerDown()) return PieceEnd();
  if (rd8(Wram(kWrAuraFull)) != 0) return T7Follow();
  cedar_voice_key_off_mask(0, kAuraVoiceMask);
  T7Rest();
}

// The looping poses: the frame of `frames` in turn each time the count
// runs out, in the air too.
void Loop(uint8_t frames) {
  cedar_player_contact_step();
  const uint32_t count = Wram(kWrLoopCount), frame = Wram(kWrLoopFrame);
  // State bit 0 means in the air. There the special list is set again and the current frame
  // reloaded at each step, after the air step; on the ground the loaded frame stays until the
  // count runs out.
  if (B(kPlrState) & 1) {
    cedar_player_air_step();
    wr32(P() + kPlrFrames, cedar_player_special_pose);
    if (rd8(count) != 0) {
      wr8(count, rd8(count) - 1u);
      SetB(kPlrFrameNo, rd8(frame));
      cedar_player_load_frame();
      return EffectStep();
    }
  } else {
    Posture(kPostureSpecial);
    if (rd8(count) != 0) {
      wr8(count, rd8(count) - 1u);
      return EffectStep();
    }
  }
  wr8(frame, (rd8(frame) + 1u) % frames);
  SetB(kPlrFrameNo, rd8(frame));
  cedar_player_load_frame();
  // The count comes from the frame just loaded, so it must be read after the load. A tag of 4
  // takes four calls to reach 0 and the fifth changes the frame. With `frames` 3 the order is 0,
  // 1, 2, 0.
  wr8(count, B(kPlrFrameTag));
  EffectStep();
}

}  // namespace

void cedar_special_start() {
  cedar_cpu.d0 = 0;
  wr8(Wram(kWrSpecialReq), 0);
  wr8(Wram(kWrSlot2Hold), 1);
  if (!(B(kPlrState) & 1)) return cedar_special_cast();
  // Bit 1 marks an attack under way. It is ended here and the list kept in kPlrAttackBack is
  // loaded from its first frame before the fall goes on.
  if (B(kPlrState) & 2) {
    SetB(kPlrState, B(kPlrState) & ~2u);
    Load(rd32(P() + kPlrAttackBack), 0);
  }
  Hook(cedar_special_land);
  cedar_special_land();
}

// Released in the air: attack and jump held off until he lands.
void cedar_special_land() {
  Seen(0x30);
  cedar_player_air_step();
  // The air step clears bit 0 when he lands, so the test must come after it. The standing step is
  // then hooked, not called.
  if (B(kPlrState) & 1) return EffectStep();
  Hook(cedar_special_stand);
}

void cedar_special_stand() {
  Hook(cedar_special_cast);
  Standing();
  Posture(kPostureStand);
  Load(cedar_cpu.a2, 0);
  EffectStep();
}

void cedar_special_cast() {
  const uint32_t p = P();
  SetB(kPlrFrameNo, 0);
  Standing();
  Posture(kPostureSpecial);
  Load(cedar_player_special_pose, 0);
  wr8(Wram(kWrUntouchable), 1);
  const uint8_t mode = B(kPlrMode);
  // The hook is set before the mode's action runs, so an action that installs its own, as
  // cedar_special_loop_setup does, keeps it.
  Hook(cedar_special_pose_run);
  if (mode < kCedarModeActions) {
    cedar_player_mode_actions[mode]();
  } else {
    // Mode 7 has no action: the player is let go at once.
    static bool said = false;
    if (!said) {
      said = true;
      DebugPrint("cedar player: mode %u has no special action; the player is released\n", unsigned(mode));
    }
    EndUntaken();
  }
  // The action may leave another object in a1. The posture and the contact routine are written
  // after it and so override what it set for them.
  cedar_cpu.a1 = p;
  Posture(kPostureSpecial);
  wr32(p + kPlrContact, cedar_routine_addr(cedar_player_walk_right));
}

void cedar_special_pose_run() {
  cedar_player_contact_step();
  if (B(kPlrState) & 1) {
    cedar_player_air_step();
    Posture(kPostureSpecial);
    Load(cedar_player_special_pose, 0);
  } else {
    Posture(kPostureSpecial);
  }
  EffectStep();
}

void cedar_special_loop_setup() {
  cedar_cpu.d0 = 0;
  wr8(Wram(kWrLoopCount), 0);
  wr8(Wram(kWrLoopFrame), 0);
  Load(cedar_player_special_pose, 0);
  // Read after Load, since the tag belongs to the frame just loaded.
  wr8(Wram(kWrLoopCount), B(kPlrFrameTag));
  wr32(P() + kPlrContact, cedar_routine_addr(cedar_player_walk_right));
  Hook(cedar_special_loop2);
}

void cedar_special_loop2() { Loop(2); }
void cedar_special_loop3() { Loop(3); }

void cedar_item_pose_start() {
  const uint32_t p = P();
  wr8(Wram(kWrItemPoseOn), 255);
  // Ends any attack under way; bit 0 is kept because it decides below whether he must land first.
  SetB(kPlrState, B(kPlrState) & ~2u);
  wr8(Wram(kWrItemPoseTag), 17);
  cedar_spawn_type6();
  cedar_cpu.a1 = p;
  if (B(kPlrState) & 1) {
    Hook(cedar_item_pose_land);
    return cedar_item_pose_land();
  }
  cedar_item_pose_begin();
}

void cedar_item_pose_land() {
  // The input is cleared at each step of the fall, ahead of the air step.
  wr16(Wram(kWrPlayerInput), 0);
  cedar_player_air_step();
  if (!(B(kPlrState) & 1)) cedar_item_pose_begin();
}

void cedar_item_pose_begin() {
  const uint32_t p = P();
  Posture(kPostureStand);
  Standing();
  Load(cedar_player_item_pose, 0);
  wr32(p + kPlrContact, cedar_routine_addr(cedar_player_walk_right));
  Hook(cedar_item_pose_run);
  // Effect changes registers, so a1 is put back to the player afterwards.
  Effect('A', EffectRun, 0, 0);
  cedar_cpu.a1 = p;
}

// Three frame steps: postures 17 and 18, then the pose ends.
void cedar_item_pose_run() {
  if (B(kPlrFrameTag) != 0) {
    SetB(kPlrFrameTag, B(kPlrFrameTag) - 1u);
    return cedar_player_contact_step();
  }
  const uint8_t next = uint8_t(B(kPlrFrameNo) + 1);
  // Frames 0, 1 and 2 are shown, each until its tag has counted down. Then the pose flag and the
  // untouchable byte are cleared and control returns to the normal movement.
  if (next >= 3) {
    cedar_cpu.d0 = 0;
    wr8(Wram(kWrItemPoseOn), 0);
    wr8(Wram(kWrUntouchable), 0);
    Hook(cedar_player_resume_move);
    return;
  }
  SetB(kPlrFrameNo, next);
  Posture(next == 1 ? kPostureItem : kPostureSpecial);
  cedar_player_load_frame();
  cedar_player_contact_step();
}

void cedar_armour_burst() {
  const uint32_t p = P();
  // The form with bit 2 set, the morph, throws off no pieces.
  if (B(kPlrForm) & 4) return;
  const uint32_t frames = Addr(cedar_overlay_frames);
  for (int n = 0; n < kArmourPieces; ++n) {
    const ArmourPiece& a = cedar_armour_pieces[n];
    const uint32_t o = TakeG();
    // When the pool runs out the remaining pieces are dropped, but a1 is still restored below.
    if (o == 0) break;
    wr8(o + obj_family, uint32_t(n));
    wr8(o + obj_state, kObjActive);
    wr8(o + obj_motion, 98);
    wr32(o + obj_code, cedar_routine_addr(PieceStart));
    wr16(o + obj_state_offset, 0);
    wr16(o + obj_contact_mode, 0);
    wr32(o + obj_frames, frames);
    wr8(o + obj_kind, 'A');
    wr8(o + obj_size_class, 0);
    // The signed offset is added modulo 65536: x 100 with offset -8 gives 100 + 65528 = 65628,
    // stored as 92.
    wr16(o + obj_x + 2, rd16(p + kPlrX + 2) + uint16_t(a.x));
    wr16(o + obj_y + 2, rd16(p + kPlrY + 2) + uint16_t(a.y));
    wr16(o + obj_speed_y, uint16_t(a.speed_y));
    wr16(o + obj_speed_x, uint16_t(a.speed_x));
    wr16(o + obj_accel_y, uint16_t(a.accel_y));
    wr8(o + obj_pattern, a.pattern);
    wr8(o + obj_frame_timer, a.frames);
  }
  cedar_cpu.a1 = p;
}

}  // namespace cedar_players

void cedar_spawn_type7() {
  const uint32_t a1 = cedar_cpu.a1;
  // The companion starts idle. List 1 is a placeholder until T7Aura picks one, since T7Idle does
  // not step the list. Pattern 9 is the one T7Rest returns to.
  cedar_players::Effect('C', cedar_players::T7Idle, 1, 9);
  cedar_cpu.a1 = a1;
}
