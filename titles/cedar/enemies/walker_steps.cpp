// The walker troop's steps, contact, timed and one-shot routines, its
// death with the corpse and the debris, and its two script calls
// (enemies/walkers.h).
#include "titles/cedar/data/walker_data.h"
#include "titles/cedar/enemies/enemy_common.h"
#include "titles/cedar/enemies/walker_common.h"
#include "titles/cedar/enemies/walkers.h"
#include "titles/cedar/objects/channels.h"
#include "titles/cedar/objects/contact.h"
#include "titles/cedar/sound/sound_requests.h"

namespace wd = cedar_walker_data;
using namespace cedar_walkers;

namespace {

// The machine state the routines share: a1 is the current object, d0 carries results and resume
// tells the caller where to go on. Calls may change a1, which is why the helpers below put it
// back.
CedarCpuState& C() { return cedar_cpu; }

// Each routine this code passes to NameRoutine is in this list. The emerge routines are not:
// Emerge stores them through cedar_routine_addr instead.
const CedarRoutine kFamily[] = {
    cedar_walker_run,      cedar_walker_hit,         cedar_walker_hit_waiting, cedar_walker_wall_stop,
    cedar_walker_wall_hop, cedar_walker_hop_land,    cedar_walker_leap_land,   cedar_walker_drop_land,
    cedar_walker_debris_land, cedar_walker_march_tick, cedar_walker_linger_tick, cedar_walker_offscreen_tick,
    cedar_walker_offscreen_tick_q, cedar_walker_debris_spawn,
};
CEDAR_FAMILY(kFamily);

constexpr uint8_t kRight = 0x40, kStage5 = 5, kBoxKinds = 28;
// In bits these are 0x87, 0x80 and 0x84: walking has the low three bits set, appearing none of
// them, and stopped keeps just bit 4. None has 0x20, the bit that cedar_walker_hit tests.
constexpr uint8_t kWalking = 135, kAppearing = 128, kStopped = 132;
// These x limits apply only while the player's byte 46 is zero.
constexpr int16_t kNoDropPast = 2594, kDropAt = 2592, kEnterPast = 2552;

void Script(uint32_t o, const uint8_t* s) {
  wr32(o + obj_script, Addr(s));
  // The timer is cleared with the change, so a count left by the former script does not carry over
  // into the new one.
  wr8(o + obj_frame_timer, 0);
}
void Walk(uint32_t o, bool left) { wr16(o + obj_contact_mode, left ? kCedarContactWalkLeft : kCedarContactWalkRight); }
// 97 toward -x at or right of the player, else 161 toward +x.
void FacePlayer(uint32_t o) {
  const bool left = X(o) >= PlayerX();
  // In bits 97 is 0x61 and 161 is 0xA1: 0x40 is toward -x and 0x80 toward +x. Of the low bits, 1
  // is set for walking and 2 in the air, so 98 and 162 are the same two directions off the ground.
  wr8(o + obj_motion, left ? 97 : 161);
  Walk(o, left);
}
bool Stage5() { return W8(kWrStage) == kStage5; }
void Boxes(uint32_t o, uint8_t kind) {
  for (uint32_t f = kBoxKinds; f <= obj_box2_kind; ++f) wr8(o + f, kind);
}
void SpawnTimed(uint32_t o) {
  cedar_player_spawn_timed();
  C().a1 = o;
}
void FloorBit(uint32_t o) {
  cedar_obj_floor_bit();
  C().a1 = o;
}
bool PlayerRaised() { return (rd8(cedar_player() + obj_state) & 0x80) != 0; }
bool Raised(uint32_t o) { return (rd8(o + obj_state) & 0x80) != 0; }
uint32_t Rand(CedarRoutine channel) {
  const uint32_t a1 = C().a1;
  channel();
  C().a1 = a1;
  // Four bits give 0 to 15, an index into the sixteen-entry pick tables or a bit number for a
  // 16-bit mask.
  return C().d0 & 15;
}
uint8_t PickSide(uint32_t o) {
  // The low byte of d0 goes in as kRight and comes back as the answer, which callers compare with
  // kRight. This is a side of the screen: a walker from the right gets the motion bit 0x40, toward
  // -x.
  set_b(C().d0, kRight);
  cedar_walker_pick_side();
  C().a1 = o;
  return uint8_t(C().d0);
}
void Emerge(uint32_t o, CedarRoutine r) { wr32(o + kWalkerEmerge, cedar_routine_addr(r)); }

// A walker's walk after its entry: its wall routine (a hop on stage 5),
// the walk script, the speed, the march.
void EnterWalk(bool left) {
  const uint32_t o = C().a1;
  NameRoutine(obj_contact_offset, Stage5() ? cedar_walker_wall_hop : cedar_walker_wall_stop);
  wr8(o + obj_control, 24);
  wr8(o + obj_hit_flags, kWalking);
  Script(o, wd::walker_walk);
  wr8(o + obj_motion, left ? 97 : 161);
  cedar_walker_set_speed();
  Walk(o, left);
  // Walkers that enter walking are counted in side B; those that emerge from a slot are counted in
  // side A by EmergeAt.
  Set8(kWrWalkerSideB, W8(kWrWalkerSideB) + 1u);
  cedar_walker_march_init();
  NextStep(o);
  SpawnTimed(o);
}

void EmergeAt(bool right) {
  const uint32_t o = C().a1;
  // A walker beyond 2594 is pulled back to 2592, so 2600 becomes 2592 while 2594 itself stays.
  if (rd8(cedar_player() + 46) == 0 && X(o) > kNoDropPast) SetX(o, kDropAt);
  wr8(o + obj_motion, right ? 96 : 160);
  // Remembered for cedar_walker_step_drop_near, which avoids the last slot used on that side. It
  // is noted on emerging, not when the slot is drawn.
  Set8(right ? kWrWalkerLastSlotR : kWrWalkerLastSlotL, rd8(o + kWalkerSlot));
  wr8(o + obj_control, kCtlScript);
  wr8(o + obj_hit_flags, kAppearing);
  Script(o, wd::walker_appear_a);
  Set8(kWrWalkerSideA, W8(kWrWalkerSideA) + 1u);
  NextStep(o);
  cedar_snd_req_78();
  C().a1 = o;
}

// Turns a walk into a jump: the air bit replaces the walking bit, and the next contact goes to
// cedar_walker_hop_land. The walking speed is saved first, because the hop speed overwrites it and
// the landing puts it back.
void Hop(const wd::HopSpeed& k) {
  const uint32_t o = C().a1;
  FloorBit(o);
  wr8(o + obj_motion, (rd8(o + obj_motion) & ~1u) | 2u);
  wr8(o + kWalkerHop, 1);
  wr8(o + kWalkerHopped, 0);
  NameRoutine(obj_contact_offset, cedar_walker_hop_land);
  wr16(o + obj_saved_speed_x, rd16(o + obj_speed_x));
  const bool left = (rd8(o + obj_motion) & 0x40) != 0;
  wr16(o + obj_speed_x, uint16_t(left ? -k.speed_x : k.speed_x));
  wr16(o + obj_speed_y, uint16_t(k.speed_y));
  wr16(o + obj_accel_y, uint16_t(k.accel_y));
  wr16(o + obj_accel_x, 0);
  wr16(o + obj_contact_mode, left ? kCedarContactAirLeft : kCedarContactAirRight);
  set_w(C().d0, 0);
}

void StartLinger(uint32_t o) {
  NameRoutine(obj_call_offset, cedar_walker_linger_tick);
  const uint32_t n = Rand(cedar_rand_chan2);
  // The linger reuses the march counter, so what was left of the march is dropped. The tick below
  // runs in the same frame and takes the first count: 20 is already 19 when this returns.
  wr16(o + kWalkerMarch, (wd::kLingerMask >> n) & 1 ? 40 : 20);
  cedar_walker_linger_tick();
}

void OffscreenTick(bool quick) {
  CedarCpuState& c = C();
  const uint32_t o = c.a1;
  // For a fixed d7 the screen test runs on every other frame; the parity of d7 decides which.
  if (((W8(kWrFrameCounter) + c.d7) & 1) == 0) {
    cedar_obj_on_screen2();
    c.a1 = o;
    if ((c.d0 & 0xffff) == 0) {
      Bits(o, obj_state, kObjRetiring);
      // The live count drops together with the retiring mark, so a walker that leaves this way
      // gives its place back without passing through cedar_script_walker_remove.
      Set8(kWrWalkerLive, W8(kWrWalkerLive) - 1u);
      if (quick) Set8(kWrWalkerQuick, W8(kWrWalkerQuick) + 1u);
    }
  }
  Bits(o, obj_control, kCtlSecond);
  c.resume = cedar_resume_script;
}

// A pool-A object for the corpse or a debris piece, counted and marked,
// with the walker's motion, code and frames; 0 when none is free.
uint32_t Piece(uint32_t w) {
  CedarCpuState& c = C();
  cedar_obj_alloc_a();
  c.a1 = w;
  if ((c.d0 & 0xffff) == 0) return 0;
  // The record is taken from a0 at once, before the calls below can change that register.
  const uint32_t p = c.a0;
  cedar_enemy::CountUp(kWalkerType);
  cedar_spawn_mark_new();
  c.a1 = w;
  // Motion is copied from the parent, so the parent's direction must be final before a piece is
  // made. The corpse takes it from the walker, and the debris from the corpse.
  wr8(p + obj_motion, rd8(w + obj_motion));
  wr32(p + obj_code, rd32(w + obj_code));
  wr32(p + obj_frames, rd32(w + obj_frames));
  SetX(p, X(w));
  SetY(p, Y(w));
  wr8(p + obj_family, 0);
  wr8(p + obj_plain, 0);
  wr8(p + obj_frame_timer, 0);
  return p;
}

}  // namespace

// ---- Steps -------------------------------------------------------------------------------

void cedar_walker_step_hold() {}

// While the wait runs, the object sits on the player's position. The pass that finds 0 does not
// copy it again, so the object keeps the last place it was given.
void cedar_walker_step_shadow() {
  const uint32_t o = C().a1;
  if (const uint16_t w = rd16(o + kWalkerWait); w != 0) {
    wr16(o + kWalkerWait, w - 1u);
    SetX(o, PlayerX());
    SetY(o, PlayerY());
    return;
  }
  NextStep(o);
}

void cedar_walker_step_wait() {
  const uint32_t o = C().a1;
  if (const uint16_t w = rd16(o + kWalkerWait); w != 0) wr16(o + kWalkerWait, w - 1u);
  else NextStep(o);
}

void cedar_walker_post_wait() {
  const uint32_t o = C().a1;
  const int32_t edge = ScrollX() - 768;
  // Retires a post left 768 pixels or more behind the camera's x. At scroll 1000 the edge is 232:
  // a post at 232 goes, one at 233 waits. Before the camera reaches 768 the edge is negative and
  // no post is dropped.
  if (edge >= 0 && X(o) <= edge) {
    wr8(o + obj_state, kObjRetiring);
    wr8(o + obj_control, 0);
    return;
  }
  cedar_walker_step_wait();
}

void cedar_walker_step_hop_watch() {
  const uint32_t o = C().a1;
  // In a hop, vertical speed with no horizontal speed means something has stopped the walker in
  // the air. The hopped mark makes cedar_walker_hop_land name the wall stop, so the next wall is
  // not hopped again.
  if (rd8(o + kWalkerHop) != 0 && rd16(o + obj_speed_y) != 0 && rd16(o + obj_speed_x) == 0) {
    wr8(o + kWalkerHop, 0);
    wr8(o + kWalkerHopped, 1);
  }
}

void cedar_walker_step_emerge() {
  const uint32_t o = C().a1;
  Set8(kWrWalkerCount, W8(kWrWalkerCount) + 1u);
  // Calls the routine that an earlier step stored with Emerge, so one step serves both the slot
  // walkers and the edge walkers, from either side.
  cedar_routine_at(rd32(o + kWalkerEmerge))();
  C().a1 = o;
}

void cedar_walker_step_drop_near() {
  const uint32_t o = C().a1;
  SetY(o, ScrollY() + 192);
  SetX(o, PlayerX());
  wr8(o + obj_state, kObjActive);
  wr8(o + obj_kind, 'A');
  wr8(o + obj_pattern, 34);
  Boxes(o, 1);
  const bool right = PickSide(o) == kRight;
  const uint8_t* slots = right ? wd::cedar_walker_slots_r : wd::cedar_walker_slots_l;
  const uint8_t last = W8(right ? kWrWalkerLastSlotR : kWrWalkerLastSlotL);
  const CedarRoutine channel = right ? cedar_rand_chan3 : cedar_rand_chan2;
  // Drawn again while it is the last one's (bounded: a channel that kept
  // its value would hold the pass for good).
  uint8_t slot = slots[Rand(channel)];
  // After 64 further draws the last slot is accepted even if it repeats.
  for (int n = 0; slot == last && n < 64; ++n) slot = slots[Rand(channel)];
  wr8(o + obj_motion, right ? 98 : 162);
  Emerge(o, right ? cedar_walker_emerge_right : cedar_walker_emerge_left);
  wr8(o + kWalkerSlot, slot);
  // The mask keeps the index within eight offsets, which are measured from the player's x set
  // above.
  SetX(o, X(o) + wd::cedar_walker_slot_dx[slot & 7]);
  cedar_walker_drop_init();
  C().a1 = o;
  NextStep(o);
  cedar_obj_call_alt();
}

void cedar_walker_emerge_right() { EmergeAt(true); }
void cedar_walker_emerge_left() { EmergeAt(false); }

void cedar_walker_step_march_a() {
  const uint32_t o = C().a1;
  wr8(o + obj_kind, 'A');
  FacePlayer(o);
  wr8(o + obj_hit_flags, kWalking);
  Bits(o, obj_control, kCtlScript | kCtlLanding);
  // On stage 5 a walker hops at a wall; elsewhere it stops there and its march ends.
  NameRoutine(obj_contact_offset, Stage5() ? cedar_walker_wall_hop : cedar_walker_wall_stop);
  cedar_walker_march_init();
  cedar_walker_set_speed();
  Script(o, wd::walker_walk);
  NextStep(o);
  SpawnTimed(o);
}

void cedar_walker_step_enter_edge() {
  const uint32_t o = C().a1;
  wr8(o + obj_state, kObjActive);
  wr8(o + obj_kind, 'A');
  wr8(o + obj_pattern, 34);
  Boxes(o, 0);
  bool right = PickSide(o) == kRight;
  SetY(o, ScrollY() + 192);
  if (!right) {
    wr8(o + obj_motion, 162);
    SetX(o, ScrollX() - 32);
    // Entry from the left needs the camera at x 32 or more. At scroll 20 the place would be -12,
    // so the walker comes from the right instead, at 436.
    if (ScrollX() - 32 >= 0) Emerge(o, cedar_walker_enter_walk_right);
    else right = true;
  }
  if (right) {
    wr8(o + obj_motion, 98);
    SetX(o, ScrollX() + 416);
    Emerge(o, cedar_walker_enter_walk_left);
    // The right edge reaches 2552 at scroll 2136. From there on, with the player's byte 46 zero,
    // the walker starts at x 0 and walks right, replacing the motion, place and routine just set.
    if (rd8(cedar_player() + 46) == 0 && X(o) >= kEnterPast) {
      wr8(o + obj_motion, 162);
      SetX(o, 0);
      Emerge(o, cedar_walker_enter_walk_right);
    }
  }
  cedar_walker_drop_init();
  C().a1 = o;
  NextStep(o);
  cedar_obj_call_alt();
}

void cedar_walker_enter_walk_left() { EnterWalk(true); }
void cedar_walker_enter_walk_right() { EnterWalk(false); }

void cedar_walker_step_post_drop() {
  const uint32_t o = C().a1;
  wr8(o + obj_state, kObjActive);
  wr8(o + obj_kind, 'C');
  Boxes(o, 1);
  wr8(o + obj_motion, 98);
  wr8(o + obj_hit_flags, kAppearing);
  cedar_walker_delay_cde();
  cedar_walker_fall_init();
  C().a1 = o;
  NextStep(o);
  cedar_obj_call_alt();
}

void cedar_walker_step_appear() {
  const uint32_t o = C().a1;
  wr8(o + obj_control, kCtlScript);
  wr8(o + obj_hit_flags, kAppearing);
  wr8(o + obj_hp, 1);
  NameRoutine(obj_once_offset, cedar_walker_hit);
  Script(o, wd::walker_appear_cde);
  NextStep(o);
}

void cedar_walker_step_appear_f() {
  const uint32_t o = C().a1;
  wr8(o + obj_control, kCtlScript);
  wr8(o + obj_hit_flags, kAppearing);
  wr8(o + obj_hp, 1);
  NameRoutine(obj_once_offset, cedar_walker_hit);
  // The drawn table entry is cut to its lowest bit, so one of two appear scripts is chosen.
  Script(o, wd::cedar_walker_appear_scripts[wd::cedar_walker_appear_pick[Rand(cedar_rand_chan3)] & 1]);
  NextStep(o);
}

void cedar_walker_step_decide() {
  const uint32_t o = C().a1;
  cedar_walker_march_init();
  FloorBit(o);
  // The coin is tested last, so its random channel advances only when the walker is raised and the
  // player is not. FloorBit runs first because it brings the raised bit up to date.
  if (Raised(o) && !PlayerRaised() && wd::cedar_walker_coin[Rand(cedar_rand_chan5)] == 1) {
    NameRoutine(obj_once_offset, cedar_walker_hit_waiting);
    wr8(o + obj_hit_flags, kWalking);
    Bits(o, obj_control, kCtlScript);
    Script(o, wd::walker_waiting);
    // Jumps straight to step 6 instead of the following step, past the 90-frame wait set up below.
    wr8(o + kWalkerStep, 6);
    SpawnTimed(o);
    return;
  }
  FloorBit(o);
  const bool left = X(o) >= PlayerX();
  // Keeps the low six bits and replaces only the two direction bits; at equal x the walker goes
  // left.
  wr8(o + obj_motion, (rd8(o + obj_motion) & 0x3f) | (left ? 0x40 : 0x80));
  Walk(o, left);
  cedar_walker_set_speed();
  wr8(o + obj_motion, (rd8(o + obj_motion) & ~2u) | 1u);
  NameRoutine(obj_contact_offset, cedar_walker_wall_hop);
  wr8(o + obj_hit_flags, kWalking);
  Bits(o, obj_control, kCtlScript | kCtlLanding);
  Script(o, wd::walker_walk);
  wr16(o + kWalkerWait, 90);
  NextStep(o);
  SpawnTimed(o);
}

void cedar_walker_step_floor_wait() {
  const uint32_t o = C().a1;
  if (const uint16_t w = rd16(o + kWalkerWait); w != 0) {
    wr16(o + kWalkerWait, w - 1u);
    return;
  }
  FloorBit(o);
  // A walker that is not raised comes back with the wait still 0, so it is tested again on every
  // pass. One level with a raised player waits another 90 frames.
  if (!Raised(o)) return;
  if (!PlayerRaised()) NextStep(o);
  else wr16(o + kWalkerWait, 90);
}

void cedar_walker_step_leap() {
  const uint32_t o = C().a1;
  // The walker changes floors by leaping, so its raised bit is flipped at the start, not at the
  // landing.
  wr8(o + obj_state, rd8(o + obj_state) ^ 0x80u);
  wr8(o + obj_motion, (rd8(o + obj_motion) & ~1u) | 2u);
  Bits(o, obj_hit_flags, 7);
  // The script is held during the leap and the landing contact switched on; cedar_walker_leap_land
  // reverses both.
  wr8(o + obj_control, (rd8(o + obj_control) & ~uint32_t(kCtlScript)) | kCtlLanding);
  NameRoutine(obj_contact_offset, cedar_walker_leap_land);
  wr16(o + obj_contact_mode, kCedarContactLandB);
  wr8(o + obj_frame_timer, 0);
  wr16(o + obj_speed_x, 0);
  wr16(o + obj_accel_x, 0);
  wr16(o + obj_speed_y, 512);
  // Eight additions of -64 use up the starting speed of 512, and from then on the vertical speed
  // is negative.
  wr16(o + obj_accel_y, uint16_t(-64));
  NextStep(o);
}

void cedar_walker_step_approach() {
  const uint32_t o = C().a1;
  Bits(o, obj_motion, 1);
  wr8(o + obj_hit_flags, kWalking);
  Bits(o, obj_control, kCtlScript | kCtlLanding);
  NameRoutine(obj_contact_offset, cedar_walker_wall_hop);
  Script(o, wd::walker_walk);
  FacePlayer(o);
  cedar_walker_set_speed();
  NextStep(o);
}

void cedar_walker_step_look() {
  const uint32_t o = C().a1;
  FloorBit(o);
  Bits(o, obj_control, kCtlScript);
  // On different floors the walker plays the look script and stays in this step. Once both are on
  // the same floor it turns to the player and moves on.
  if (Raised(o) != PlayerRaised()) {
    Script(o, wd::walker_look);
    cedar_obj_call_alt();
    return;
  }
  const bool right = X(o) < PlayerX();
  wr8(o + obj_motion, (rd8(o + obj_motion) & 0x3f) | (right ? 0x80 : 0x40));
  Script(o, right ? wd::walker_face_right : wd::walker_face_left);
  NextStep(o);
}

void cedar_walker_step_march_f() {
  const uint32_t o = C().a1;
  Bits(o, obj_motion, 1);
  wr8(o + obj_hit_flags, kWalking);
  Bits(o, obj_control, kCtlScript | kCtlLanding);
  cedar_walker_march_init();
  NameRoutine(obj_contact_offset, cedar_walker_wall_hop);
  cedar_walker_set_speed();
  Script(o, wd::walker_walk);
  // The direction comes from the motion byte, which cedar_walker_step_look sets, and not from
  // where the player stands now.
  Walk(o, (rd8(o + obj_motion) & 0x40) != 0);
  NextStep(o);
  SpawnTimed(o);
}

// ---- Contact routines -----------------------------------------------------------------------

void cedar_walker_wall_stop() {
  const uint32_t o = C().a1;
  // With the march count at 0, the next march tick goes straight to cedar_walker_stop.
  wr16(o + kWalkerMarch, 0);
  wr8(o + obj_hit_flags, kStopped);
  for (uint32_t f : {obj_speed_x, obj_speed_y, obj_accel_y}) wr16(o + f, 0);
  wr8(o + obj_box_kind, 0);
  wr8(o + obj_hitbox_kind, 0);
  // The contact routines here all return with the low word of d0 at 0.
  set_w(C().d0, 0);
}

void cedar_walker_wall_hop() { Hop(wd::cedar_walker_hop_speed); }
void cedar_walker_ledge_hop() { Hop(wd::cedar_walker_ledge_speed); }

void cedar_walker_hop_land() {
  const uint32_t o = C().a1;
  wr8(o + obj_motion, (rd8(o + obj_motion) & ~2u) | 1u);
  wr16(o + obj_speed_x, rd16(o + obj_saved_speed_x));
  wr8(o + kWalkerHop, 0);
  // A hop that was blocked in the air names the stop for the next wall; one that got across may
  // hop again.
  NameRoutine(obj_contact_offset, rd8(o + kWalkerHopped) != 0 ? cedar_walker_wall_stop : cedar_walker_wall_hop);
  Walk(o, (rd8(o + obj_motion) & 0x40) != 0);
  set_w(C().d0, 0);
}

void cedar_walker_leap_land() {
  const uint32_t o = C().a1;
  wr8(o + obj_motion, (rd8(o + obj_motion) & ~2u) | 1u);
  wr8(o + obj_control, (rd8(o + obj_control) & ~uint32_t(kCtlLanding)) | kCtlScript);
  ClearBits(o, obj_hit_flags, 1);
  wr8(o + obj_frame_timer, 0);
  for (uint32_t f : {obj_speed_x, obj_speed_y, obj_accel_x, obj_accel_y}) wr16(o + f, 0);
  // From the landing on, a strike goes to cedar_walker_hit, even if the waiting version was named
  // before the leap.
  NameRoutine(obj_once_offset, cedar_walker_hit);
  Script(o, wd::walker_leap_land);
  NextStep(o);
  set_w(C().d0, 0);
}

void cedar_walker_drop_land() {
  const uint32_t o = C().a1;
  wr8(o + obj_control, (rd8(o + obj_control) & ~uint32_t(kCtlRetireParked)) | kCtlMain);
  set_w(C().d0, 0);
}

void cedar_walker_debris_land() {
  const uint32_t o = C().a1;
  for (uint32_t f : {obj_speed_x, obj_speed_y, obj_accel_x}) wr16(o + f, 0);
  ClearBits(o, obj_hit_flags, 1);
  Bits(o, obj_state, kObjRetiring);
  set_w(C().d0, 0);
}

// ---- Timed routines ---------------------------------------------------------------------------

void cedar_walker_march_tick() {
  const uint32_t o = C().a1;
  const uint16_t left = rd16(o + kWalkerMarch);
  if (left == 0) return cedar_walker_stop();
  wr16(o + kWalkerMarch, left - 1u);
  const int16_t speed = int16_t(rd16(o + obj_speed_x));
  // A standing walker loses two counts per frame, one above and one in the linger tick: 10 becomes
  // 8. From 1 the linger tick finds 0 and stops it.
  if (speed == 0) return cedar_walker_linger_tick();
  // The walker marches 24 pixels past the player before it lingers. With the player at 500, one
  // moving right goes on at 523 and lingers from 524; one moving left goes on at 477 and lingers
  // from 476.
  const bool short_of = speed > 0 ? X(o) < PlayerX() + 24 : X(o) > PlayerX() - 24;
  if (short_of) return cedar_walker_offscreen_tick();
  StartLinger(o);
}

void cedar_walker_linger_tick() {
  const uint32_t o = C().a1;
  const uint16_t left = rd16(o + kWalkerMarch);
  if (left == 0) return cedar_walker_stop();
  wr16(o + kWalkerMarch, left - 1u);
  cedar_walker_offscreen_tick();
}

void cedar_walker_offscreen_tick() { OffscreenTick(false); }
void cedar_walker_offscreen_tick_q() { OffscreenTick(true); }

void cedar_walker_stop() {
  CedarCpuState& c = C();
  const uint32_t o = c.a1;
  // A walker in the air is not stopped. Its count stays 0, so the tick comes back here until the
  // landing has cleared the air bit.
  if (rd8(o + obj_motion) & 2) {
    Bits(o, obj_control, kCtlSecond);
    c.resume = cedar_resume_script;
    return;
  }
  wr8(o + obj_hit_flags, kStopped);
  wr8(o + obj_control, kCtlScript);
  set_w(c.d0, 0);
  wr8(o + obj_frame_timer, 0);
  for (uint32_t f : {obj_speed_x, obj_speed_y, obj_accel_x, obj_accel_y}) wr16(o + f, 0);
  c.a0 = Addr(wd::walker_leaving);
  c.resume = cedar_resume_script_continue;
}

// ---- Struck, the death, the corpse and the debris ---------------------------------------------

void cedar_walker_hit() {
  CedarCpuState& c = C();
  const uint32_t o = c.a1;
  // Bit 0x20 in the hit flags spares the walker: it is cleared along with bit 2 and the struck
  // script plays. With the bit clear, the strike kills.
  if (!(rd8(o + obj_hit_flags) & 0x20)) return cedar_walker_die();
  Bits(o, obj_control, kCtlScript);
  ClearBits(o, obj_hit_flags, 0x22);
  set_w(c.d0, 0);
  Script(o, wd::walker_struck);
  c.resume = cedar_resume_script;
}

void cedar_walker_hit_waiting() {
  CedarCpuState& c = C();
  const uint32_t o = c.a1;
  if (!(rd8(o + obj_hit_flags) & 0x20)) return cedar_walker_die();
  ClearBits(o, obj_hit_flags, 0x22);
  // Unlike cedar_walker_hit, this leaves a running script alone and sets the struck pattern
  // directly only when no script is on.
  if (!(rd8(o + obj_control) & kCtlScript)) wr8(o + obj_pattern, 17);
  c.resume = cedar_resume_script;
}

void cedar_walker_die() {
  CedarCpuState& c = C();
  const uint32_t o = c.a1;
  // Turned to the player before the corpse is spawned, since the corpse copies this byte and the
  // debris later reads its direction from it.
  wr8(o + obj_motion, X(o) >= PlayerX() ? 97 : 161);
  wr8(o + obj_control, (rd8(o + obj_control) & ~uint32_t(kCtlMain | kCtlSecond)) | kCtlScript);
  wr8(o + obj_kind, 'B');
  wr8(o + obj_hit_flags, kAppearing);
  set_w(c.d0, 0);
  wr8(o + obj_dir, 0);
  for (uint32_t f : {obj_speed_x, obj_speed_y, obj_accel_y}) wr16(o + f, 0);
  cedar_walker_corpse_spawn();
  c.a1 = o;
  cedar_enemy::AwardKill(4);
  c.a1 = o;
  cedar_snd_req_79();
  c.a1 = o;
  // The generator's address may be 0, so it is tested before the write. The live count is not
  // lowered here; cedar_script_walker_remove does that.
  if (const uint32_t gen = rd32(cedar_wram(kWrWalkerGenObj)); gen != 0) wr8(gen + 9, 60);
  c.a0 = Addr(wd::walker_death);
  c.resume = cedar_resume_script_continue;
}

void cedar_walker_corpse_spawn() {
  const uint32_t w = C().a1;
  const uint32_t p = Piece(w);
  if (p == 0) return;
  SetY(p, Y(w) - 8);
  wr8(p + kWalkerKind, 'A');
  wr8(p + obj_kind, 'A');
  // Clears bits 1 and 4 and sets the air bit: 97 becomes 98 and 161 becomes 162, with the
  // direction kept.
  wr8(p + obj_motion, (rd8(p + obj_motion) & ~5u) | 2u);
  for (uint32_t f : {obj_speed_x, obj_speed_y, obj_accel_x, obj_accel_y}) wr16(p + f, 0);
  wr8(p + obj_control, 42);
  wr8(p + obj_hit_flags, kAppearing);
  Script(p, wd::walker_corpse);
  wr8(p + obj_delay, 4);
  // NameRoutine works on the object in a1, so the corpse is made current for the call and the
  // walker is put back afterwards.
  C().a1 = p;
  NameRoutine(obj_state_offset, cedar_walker_debris_spawn);
  C().a1 = w;
}

void cedar_walker_debris_spawn() {
  CedarCpuState& c = C();
  const uint32_t corpse = c.a1;
  constexpr int16_t kSpeeds[2][2] = {{448, 512}, {204, 460}};
  for (int k = 0; k < 2; ++k) {
    const uint32_t p = Piece(corpse);
    // The two pieces are independent: if no record is free for the first, the second is still
    // tried.
    if (p == 0) continue;
    wr8(p + kWalkerKind, 'C');
    wr8(p + obj_kind, 'B');
    wr8(p + obj_control, 25);
    wr8(p + obj_hit_flags, 129);
    set_w(c.d0, 0);
    Script(p, k == 0 ? wd::walker_debris_a : wd::walker_debris_b);
    c.a1 = p;
    NameRoutine(obj_contact_offset, cedar_walker_debris_land);
    c.a1 = corpse;
    wr16(p + obj_contact_mode, kCedarContactFall);
    wr16(p + obj_accel_y, uint16_t(-102));
    const bool left = (rd8(p + obj_motion) & 0x40) != 0;
    // The pieces fly away from the side the walker faced. A corpse with the bit 0x40 throws them
    // toward +x at 448 and 204.
    wr16(p + obj_speed_x, uint16_t(left ? kSpeeds[k][0] : -kSpeeds[k][0]));
    wr16(p + obj_speed_y, uint16_t(kSpeeds[k][1]));
  }
  c.a1 = corpse;
  c.resume = cedar_resume_script;
}

// ---- Script calls -----------------------------------------------------------------------------

void cedar_script_next_step() {
  const uint32_t o = C().a1;
  NextStep(o);
  // The script bit goes off with the step change, so the step that follows has to set it again if
  // it wants a script to run.
  ClearBits(o, obj_control, kCtlScript);
  C().resume = cedar_resume_script;
}

void cedar_script_walker_remove() {
  const uint32_t o = C().a1;
  Set8(kWrWalkerLive, W8(kWrWalkerLive) - 1u);
  Bits(o, obj_state, kObjRetiring);
  set_w(C().d0, 0);
  wr8(o + obj_control, 0);
  wr8(o + obj_hit_flags, 0);
  C().resume = cedar_resume_script;
}
