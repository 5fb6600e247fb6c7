// The hit effects and the shots' bursts (objects/hit_effects.h).
#include "titles/cedar/objects/hit_effects.h"

#include "titles/cedar/data/hit_fx_data.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/objects/anim3.h"
#include "titles/cedar/objects/boxes.h"

namespace {

namespace hf = cedar_hit_fx;
CedarCpuState& C() { return cedar_cpu; }
// The order matters: Spawn's range tests take codes up to kDown as vertical and the next two as
// horizontal.
enum : uint8_t { kUp = 0, kDown = 1, kRight = 2, kLeft = 3 };
uint32_t TypeCount() { return cedar_type_count(kCedarHitEffectType); }

// Takes its inputs out of the registers before the allocation, because a0 then names the new
// object. Both exits put the shot back in a0, and a4 is restored right after the allocation.
void Spawn(const uint8_t* script) {
  CedarCpuState& c = C();
  const uint32_t shot = c.a0, box = c.a4;
  const uint8_t dir = rd8(shot + obj_dir);
  c.d2 = (c.d2 & 0xffffff00u) | dir;
  c.d1 = 0;
  // Copied before the next line swaps the halves of d3; the swap stays in the register.
  const uint16_t contact_x = uint16_t(c.d3 >> 16), contact_y = uint16_t(c.d3);
  c.d3 = c.d3 << 16 | c.d3 >> 16;
  const uint16_t centre_x = uint16_t(c.d4 >> 16), centre_y = uint16_t(c.d4);
  cedar_obj_alloc_b();
  c.a4 = box;
  if ((c.d0 & 0xffff) == 0) {
    c.a0 = shot;
    return;
  }
  const uint32_t e = c.a0;
  wr8(e + obj_state, kObjActive);
  // When the current object is itself in pool B, that pool's pass is under way, and its d7 count
  // has to cover an effect taken ahead of the walk.
  if (rd8(c.a1 + obj_pool) == 'B') cedar_spawn_mark_new();
  wr8(e + obj_plain, 1);
  wr32(e + obj_code, cedar_routine_addr(cedar_hit_effect_step));
  wr32(e + obj_script, Addr(script));
  wr16(e + obj_state_offset, 0);
  wr8(e + obj_routine, 0);
  // Just inside the edge the shot came through: 4 in from the box's
  // extents (unsigned bytes).
  const uint16_t e2 = uint16_t(rd8(box + 2) - 4u) & 0xff, e3 = uint16_t(rd8(box + 3) - 4u) & 0xff;
  // y grows upward, so a shot flying up enters at the low edge: centre y 100 and extent 20 give
  // 100 - 16 = 84. Extents need to be at least 4, as 3 would wrap to 255.
  if (dir <= kDown) {
    wr16(e + obj_x + 2, contact_x);
    wr16(e + obj_y + 2, dir == kUp ? centre_y - e2 : centre_y + e2);
  } else if (dir <= kLeft) {
    wr16(e + obj_y + 2, contact_y);
    wr16(e + obj_x + 2, dir == kRight ? centre_x - e3 : centre_x + e3);
  }
  c.a0 = shot;
}

}  // namespace

void cedar_hit_effect_spawn() { Spawn(hf::hit_effect_script); }
void cedar_hit_effect_spawn_dmg() { Spawn(hf::hit_damage_script); }

// The first call only sets up and counts the effect; drawing starts with the next. A finished
// script moves the routine to 6, and the call after that uncounts and frees it, so each count up
// has its count down. Values above 7 do nothing.
void cedar_hit_effect_step() {
  CedarCpuState& c = C();
  const uint32_t e = c.a1;
  switch (rd8(e + obj_routine)) {
    case 0:
    case 1:
      wr8(e + obj_family, kCedarHitEffectType);
      wr8(TypeCount(), rd8(TypeCount()) + 1u);
      wr8(e + obj_kind, 'A');
      wr8(e + obj_motion, 0x60);
      wr32(e + obj_frames, Addr(hf::cedar_frames_hit_effect));
      wr8(e + obj_hit_flags, 0);
      wr8(e + obj_control, kCtlScript);
      wr8(e + obj_routine, rd8(e + obj_routine) + 2u);
      cedar_anim2_restart();
      c.a1 = e;
      return;
    case 2:
    case 3:
      // Drawn before the script steps, so the frame shown is the one the previous call left.
      cedar_obj_draw();
      c.a1 = e;
      cedar_anim2_step();
      c.a1 = e;
      if (c.d0 != 0) wr8(e + obj_routine, 6);
      return;
    case 4:
    case 5:
    case 6:
    case 7:
      wr8(TypeCount(), rd8(TypeCount()) - 1u);
      cedar_obj_free_b();
      return;
    default:
      return;
  }
}

void cedar_obj_hit_reset() {
  CedarCpuState& c = C();
  const uint32_t s = c.a1;
  set_w(c.d0, 0);
  wr8(s + obj_family, 0);
  wr16(s + obj_speed_x, 0);
  wr16(s + obj_speed_y, 0);
  wr8(s + obj_frame_timer, 0);
  wr8(s + obj_hit_flags, 0);
  // cedar_obj_step tests this bit before it calls an object's timed main routine.
  wr8(s + obj_control, rd8(s + obj_control) & ~uint32_t(kCtlMain));
  cedar_obj_hitbox_center();
  // The centre comes back in d6 and the box entry in a4. The extents are read as signed bytes
  // here, unlike in Spawn.
  const int8_t vext = int8_t(rd8(c.a4 + 2)), hext = int8_t(rd8(c.a4 + 3));
  int32_t x = int16_t(c.d6 >> 16), y = int16_t(c.d6);
  // The signs are the reverse of Spawn's, since this is the shot's leading edge: going up from
  // centre y 100 with extent 8 gives 108. Other codes stay at the centre.
  switch (rd8(s + obj_dir)) {
    case kUp: y += vext; break;
    case kDown: y -= vext; break;
    case kRight: x += hext; break;
    case kLeft: x -= hext; break;
    default: break;
  }
  c.d6 = uint32_t(x & 0xffff) << 16 | uint32_t(y & 0xffff);
  wr16(s + obj_x + 2, uint32_t(x));
  wr16(s + obj_y + 2, uint32_t(y));
  wr32(s + obj_frames, Addr(hf::cedar_frames_hit_effect));
  c.a0 = Addr(hf::hit_effect_script);
  c.a1 = s;
  cedar_anim3_load_frame();
  c.a1 = s;
  set_w(c.d0, 0);
}

void cedar_obj_pos_to_d6() {
  const uint32_t o = C().a1;
  C().d6 = uint32_t(rd16(o + obj_x + 2)) << 16 | rd16(o + obj_y + 2);
}
