// The shot table and the shots of modes 0, 7 and 1, with the type-13
// shot (players/shots.h).
#include "titles/cedar/data/shot_data.h"
#include "titles/cedar/objects/hit_effects.h"
#include "titles/cedar/players/control.h"
#include "titles/cedar/players/player_neighbours.h"
#include "titles/cedar/players/shot_common.h"
#include "titles/cedar/players/shots.h"
#include "titles/cedar/sound/sound_requests.h"

namespace sd = cedar_shot_data;
using namespace cedar_shots;

namespace {

// Fires the shots of modes 0, 7 and 1 and the type-13 shot, and handles their walls and hits. A
// fire routine checks the family's limit, takes a pool-F object, counts it, then fills it in from
// tables chosen by form group and direction. Values pass between the steps in the shared
// registers, so a0, a1 and the direction are reloaded around calls. Mode 0 also remembers its last
// shot to space the next one, while mode 1 keeps a spread step in work RAM.
constexpr uint8_t kFamilyM0 = 1, kFamilyM1 = 2, kM0Limit = 2, kM1Limit = 3, kF13Limit = 4;
enum : int { kForms12 = 0, kForm0 = 1 };

CedarCpuState& C() { return cedar_cpu; }
// The mask keeps the table lookups within four directions; a d0 of 6 acts as 2.
uint8_t Direction() { return uint8_t(C().d0) & 3; }
void Answer(uint32_t v) { set_w(C().d0, v); }

const CedarRoutine kM0Family[] = {cedar_shot_m0_wall, cedar_shot_m0_hit};
const CedarRoutine kM1Family[] = {cedar_shot_m1_wall, cedar_shot_m1_hit};
CEDAR_FAMILY(kM0Family);
CEDAR_FAMILY(kM1Family);

// The previous mode-0 shot, when the place recorded is one of pool F's
// records (the work RAM may hold anything before the first shot).
uint32_t PreviousM0() {
  // The address must lie inside the pool and fall exactly on a record boundary; otherwise 0 is
  // returned and no spacing is done.
  const uint32_t prev = rd32(cedar_wram(kWrShotM0Last));
  const uint32_t first = cedar_pool_object(kPoolF, 0);
  if (prev < first || prev >= first + kCedarPoolFObjectBytes * kCedarPoolFCount) return 0;
  return (prev - first) % kCedarPoolFObjectBytes == 0 ? prev : 0;
}

// A shot still out close behind the previous one waits until it is spaced.
void Space(uint32_t s, int g) {
  // M0Fire has already counted the new shot, so a count equal to the limit means that another one
  // is still out to be spaced from.
  if (Family(kFamilyM0) != kM0Limit) return;
  const uint32_t prev = PreviousM0();
  const uint8_t code = rd8(cedar_wram(kWrShotM0LastDir));
  if (prev == 0 || rd8(prev + obj_dir) != code) return;
  const sd::M0Spacing& k = sd::cedar_shot_m0_spacing[g];
  const bool vertical = code <= 1;
  // Only the axis of flight is compared. If the threshold were 32 and the divisor 4, a gap of 12
  // would give a delay of (32 - 12) / 4 = 5; a gap of 32 or more leaves the shot unheld.
  const int32_t d = vertical ? Y(prev) - Y(s) : X(prev) - X(s);
  const uint32_t distance = uint32_t(d < 0 ? -d : d);
  const uint32_t threshold = vertical ? k.along_y : k.along_x, divisor = vertical ? k.div_y : k.div_x;
  if (distance >= threshold) return;
  wr8(s + obj_delay, (threshold - distance) / divisor);
  Bits(s, obj_state, kObjHeld);
  Bits(s, obj_control, kCtlRestart);
}

void M0Fire(int g) {
  CedarCpuState& c = C();
  const uint32_t p = c.a1;
  const uint8_t dir = Direction();
  if (Mode6Out()) return Answer(0);
  // The test is for equality, so it relies on the count going up and down by exactly one per shot.
  if (Family(kFamilyM0) == kM0Limit) {
    cedar_snd_req_48();
    return Answer(0);
  }
  set_w(c.d4, dir);
  const uint32_t s = TakeF();
  if (s == 0) {
    cedar_snd_req_48();
    return Answer(0);
  }
  CountFamily(kFamilyM0, 1);
  wr16(s + obj_x + 2, rd16(p + obj_x + 2));
  wr16(s + obj_y + 2, rd16(p + obj_y + 2));
  c.a0 = s;
  // d0 held the allocator's answer, so the direction is put back for the frame lookup; d4 is
  // reloaded below for the flags in the same way.
  set_w(c.d0, dir);
  cedar_shot_m0_set_frame();
  wr32(s + obj_script, Addr(sd::shot_end_script));
  set_w(c.d4, dir);
  cedar_shot_m0_set_flags();
  const sd::M0Dir& e = sd::cedar_shot_m0_dirs[g][dir];
  wr8(s + obj_frame_timer, sd::cedar_shot_m0_life[dir]);
  SetY(s, Y(s) + e.dy);
  int32_t dx = e.dx, speed_x = e.speed_x;
  uint8_t code = e.code;
  // The facing comes from the motion byte that cedar_shot_m0_set_flags has just written, so this
  // must follow that call. The table holds right-facing values: a dx of 10 becomes -10. The
  // direction code moves up by one only if the shot has sideways speed, so a vertical shot keeps
  // its code.
  if (Left(s)) {
    dx = -dx;
    speed_x = -speed_x;
    if (speed_x != 0) ++code;
  }
  wr16(s + obj_speed_x, uint32_t(speed_x));
  wr16(s + obj_speed_y, uint32_t(e.speed_y));
  wr8(s + obj_dir, code);
  SetX(s, X(s) + dx);
  c.a0 = s;
  c.a1 = p;
  // Setup reads the vertical speed to tell a forward shot, and rewrites the state and control
  // bytes. It therefore comes after the speeds and before Space, whose held and restart bits it
  // would wipe out.
  cedar_shot_m0_setup();
  LoadHitBox(s);
  Space(s, g);
  // Recorded only after Space has compared against the previous shot; storing earlier would make
  // the shot measure its distance to itself.
  wr8(cedar_wram(kWrShotM0LastDir), rd8(s + obj_dir));
  wr32(cedar_wram(kWrShotM0Last), s);
  cedar_snd_req_48();
  c.a0 = s;
  c.a1 = p;
  Answer(0);
}

// ---- Mode 1 -----------------------------------------------------------------------------------

// The spread step of a direction routine: the step in use. The form-0
// routines of directions 1-3 restart while shots come faster than every
// 24 frames, the others when they come slower.
uint8_t SpreadStep(uint8_t dir, bool inverted) {
  const uint32_t frames = rd8(cedar_wram(cedar_players::kWrSpreadFrames));
  const bool slow = frames >= sd::kSpreadRestart;
  // A change of direction restarts the spread in either case. A restart hands out step 0 and
  // stores 1, and further shots then get 1, 2, 3 and 0 again.
  if (rd8(cedar_wram(cedar_players::kWrSpreadDir)) != dir || (inverted ? !slow : slow)) {
    wr8(cedar_wram(cedar_players::kWrSpreadOn), 255);
    wr8(cedar_wram(cedar_players::kWrSpreadDir), dir);
    wr8(cedar_wram(cedar_players::kWrSpreadStep), 0);
  }
  wr8(cedar_wram(cedar_players::kWrSpreadFrames), 0);
  const uint8_t step = rd8(cedar_wram(cedar_players::kWrSpreadStep));
  wr8(cedar_wram(cedar_players::kWrSpreadStep), (step + 1u) & 3u);
  return step;
}

// Indexed by direction, so up and down sit at the even places and the two forward heights at the
// odd ones.
constexpr CedarRoutine kPlacements[sd::kDirections] = {cedar_shot_m1_place_up, cedar_shot_m1_place_fwd_hi,
                                                       cedar_shot_m1_place_down, cedar_shot_m1_place_fwd_lo};

// a0 = the shot, a1 = the player, d6 = his pair: the spread step, the
// speed and the lifetime, then the placement (d1.w the speed, d2 the step).
void M1Dir(int g, uint8_t dir) {
  CedarCpuState& c = C();
  const uint32_t s = c.a0;
  const uint8_t step = SpreadStep(dir, g == kForm0 && dir != 0);
  const int16_t speed = sd::cedar_shot_m1_speed[g][dir];
  // A vertical shot gets its speed here as it stands. A forward one has its speed passed on in
  // d1.w, because the sign depends on a facing that PlaceForward has yet to set.
  if ((dir & 1) == 0) wr16(s + obj_speed_y, uint32_t(speed));
  wr8(s + obj_frame_timer, sd::cedar_shot_m1_life[g][dir]);
  set_w(c.d1, uint32_t(speed));
  c.d2 = step;
  kPlacements[dir]();
}

constexpr CedarRoutine kM1Dirs[2][sd::kDirections] = {
    {cedar_shot_m1_dir0, cedar_shot_m1_dir1, cedar_shot_m1_dir2, cedar_shot_m1_dir3},
    {cedar_shot_m1_dir0_f0, cedar_shot_m1_dir1_f0, cedar_shot_m1_dir2_f0, cedar_shot_m1_dir3_f0},
};

void M1Fire(int g, uint8_t family, uint8_t limit) {
  CedarCpuState& c = C();
  const uint32_t p = c.a1;
  const uint8_t dir = Direction();
  // Mode 6 shots are not looked at here, unlike in M0Fire; only the family's own count refuses the
  // shot.
  if (Family(family) == limit) {
    cedar_snd_req_49();
    return Answer(0);
  }
  set_w(c.d5, dir);
  const uint32_t s = TakeF();
  if (s == 0) {
    cedar_snd_req_49();
    return Answer(0);
  }
  CountFamily(family, 1);
  // Written here because cedar_shot_m1_setup leaves the family alone, which lets mode 1 and type
  // 13 share that set-up.
  wr8(s + obj_family, family);
  c.a0 = s;
  cedar_shot_m1_setup();
  c.a0 = s;
  c.a1 = p;
  c.d6 = Pair(p);
  kM1Dirs[g][dir]();
  c.a0 = s;
  c.a1 = p;
  cedar_snd_req_49();
  Answer(0);
}

// The offset the step offers for this shot: the random value's low 4 bits
// pick one of the step's 16 bytes.
int16_t SpreadOffset(uint8_t dir, uint8_t step) {
  CedarCpuState& c = C();
  // The placement still needs these registers after the random call, so they are saved around it.
  const uint32_t a0 = c.a0, a1 = c.a1, d1 = c.d1, d2 = c.d2, d6 = c.d6;
  cedar_rand_chan2();
  const uint8_t pick = sd::cedar_spread_tables[dir][step & 3][c.d0 & 15];
  c.a0 = a0;
  c.a1 = a1;
  c.d1 = d1;
  c.d2 = d2;
  c.d6 = d6;
  // Bits 1 and 2 of the byte choose among four offsets and bit 0 is ignored: a byte of 5 gives
  // index 2.
  return sd::cedar_spread_offsets[dir][(pick >> 1) & 3];
}

void PlaceVertical(uint8_t dir, uint8_t preset) {
  CedarCpuState& c = C();
  const uint32_t s = c.a0, p = c.a1;
  const int16_t offset = SpreadOffset(dir, uint8_t(c.d2));
  // The shot takes the player's facing bits, and must do so before Left is asked below. A player
  // motion of 0x45 with preset 0x24 gives 0x64, which faces left.
  wr8(s + obj_motion, (rd8(p + obj_motion) & kFacing) | preset);
  SetY(s, PairY(c.d6));
  // The sideways offset is mirrored: 6 moves the shot by +6 when facing left and by -6 when facing
  // right.
  SetX(s, PairX(c.d6) + (Left(s) ? offset : -offset));
  wr8(s + obj_dir, dir == 0 ? 0 : 1);
  wr8(s + obj_pattern, 1);
  wr8(s + obj_hitbox_kind, 43);
  wr8(s + obj_box2_kind, 68);
  LoadHitBox(s);
}

void PlaceForward(uint8_t dir) {
  CedarCpuState& c = C();
  const uint32_t s = c.a0, p = c.a1;
  const int16_t offset = SpreadOffset(dir, uint8_t(c.d2));
  int32_t speed = int16_t(c.d1);
  wr8(s + obj_motion, (rd8(p + obj_motion) & kFacing) | 0x24);
  // ForwardCode and the sign of the speed both read the motion byte set just above. The spread
  // offset is applied to y here, since the shot travels along x.
  wr8(s + obj_dir, ForwardCode(s));
  if (Left(s)) speed = -speed;
  wr16(s + obj_speed_x, uint32_t(speed));
  SideContact(s);
  Bits(s, obj_control, kCtlLanding);
  Bits(s, obj_hit_flags, 1);
  SetY(s, PairY(c.d6) + offset);
  SetX(s, PairX(c.d6));
  wr8(s + obj_pattern, 0);
  wr8(s + obj_box_kind, 82);
  wr8(s + obj_hitbox_kind, 42);
  wr8(s + obj_box2_kind, 69);
  // Reads the box kinds, so it comes after they are stored.
  LoadHitBox(s);
}

// Form 1 with mode 3 is entry 11, cedar_shot_m3_fire. The entry for mode 7 is cedar_shot_m0_fire
// in each of the three forms, form 0 included.
const CedarRoutine kShots[cedar_players::kShotEntries] = {
    cedar_shot_m0_fire_f0, cedar_shot_m1_fire_f0, cedar_shot_m2_fire_f0, cedar_shot_m3_fire_f0,
    cedar_shot_m4_fire_f0, cedar_shot_m5_fire_f0, cedar_shot_m6_fire_f0, cedar_shot_m0_fire,
    cedar_shot_m0_fire,    cedar_shot_m1_fire,    cedar_shot_m2_fire,    cedar_shot_m3_fire,
    cedar_shot_m4_fire,    cedar_shot_m5_fire,    cedar_shot_m6_fire,    cedar_shot_m0_fire,
    cedar_shot_m0_fire,    cedar_shot_m1_fire,    cedar_shot_m2_fire,    cedar_shot_m3_fire,
    cedar_shot_m4_fire,    cedar_shot_m5_fire,    cedar_shot_m6_fire,    cedar_shot_m0_fire,
};

}  // namespace

const CedarRoutine* cedar_players::cedar_shot_mode_table = kShots;

// ---- Modes 0 and 7 ------------------------------------------------------------------------------

void cedar_shot_m0_fire() { M0Fire(kForms12); }
void cedar_shot_m0_fire_f0() { M0Fire(kForm0); }

void cedar_shot_m0_set_frame() {
  const uint32_t s = C().a0;
  const uint8_t* b = sd::cedar_shot_m0_frame_bytes[C().d0 & 3];
  wr8(s + obj_pattern, b[0]);
  wr8(s + obj_box_kind, b[1]);
  wr8(s + obj_hitbox_kind, b[2]);
  wr8(s + obj_box2_kind, b[3]);
}

void cedar_shot_m0_set_flags() {
  const uint32_t s = C().a0, p = C().a1;
  const uint8_t dir = uint8_t(C().d4) & 3;
  const uint8_t motion = sd::cedar_shot_m0_motion[dir];
  // A zero in the table means that the shot inherits the player's facing; any other value is used
  // whole, facing bits included.
  wr8(s + obj_motion, motion != 0 ? motion : (rd8(p + obj_motion) & kFacing) | 0x24);
  wr8(s + obj_hit_flags, sd::cedar_shot_m0_hit_flags[dir]);
}

void cedar_shot_m0_setup() {
  const uint32_t s = C().a0, p = C().a1;
  Setup(s, kFamilyM0, 1, 57, sd::cedar_frames_shot_m0, cedar_shot_m0_wall, cedar_shot_m0_hit);
  // No vertical speed marks a forward shot, which alone gets wall contact and the player's state
  // bit 0x80. The bit is added after Setup because Setup overwrites the state.
  if (rd16(s + obj_speed_y) == 0) {
    SideContact(s);
    Bits(s, obj_state, rd8(p + obj_state) & 0x80);
  }
}

void cedar_shot_m0_hit() {
  const uint32_t s = C().a1;
  // Counts the shot down at once and clears its family so that its retirement does not count it a
  // second time.
  CountFamily(kFamilyM0, -1);
  wr8(s + obj_family, 0);
  StopToRetire(s);
  const uint8_t hits = rd8(s + obj_hit_flags);
  // Bit 0x10 selects sound 54, bit 0x20 alone is silent, and neither gives sound 48. The flags are
  // cleared only after this test.
  if (hits & 0x10) cedar_snd_req_54();
  else if (!(hits & 0x20)) cedar_snd_req_48();
  wr8(s + obj_hit_flags, 0);
  C().a1 = s;
  ResumeAnim();
}

void cedar_shot_m0_wall() { WallBurst(kFamilyM0, cedar_snd_req_54); }

// ---- Mode 1 and the type-13 shot ---------------------------------------------------------------

void cedar_shot_m1_fire() { M1Fire(kForms12, kFamilyM1, kM1Limit); }
void cedar_shot_m1_fire_f0() { M1Fire(kForm0, kFamilyM1, kM1Limit); }
void cedar_spawn_f13() { M1Fire(kForms12, kShotFamily13, kF13Limit); }

void cedar_shot_m1_setup() {
  const uint32_t s = C().a0, p = C().a1;
  wr8(s + obj_state, kObjActive | (rd8(p + obj_state) & 0x80));
  wr8(s + obj_kind, 'A');
  wr8(s + obj_hp, 1);
  wr8(s + obj_control, 41);
  wr8(s + obj_hit_flags, 2);
  wr32(s + obj_frames, Addr(sd::cedar_frames_shot_m1));
  wr32(s + obj_script, Addr(sd::shot_end_script));
  Code(s, cedar_shot_m1_wall);
  Offset(s, obj_once_offset, cedar_shot_m1_hit);
}

void cedar_shot_m1_dir0() { M1Dir(kForms12, 0); }
void cedar_shot_m1_dir1() { M1Dir(kForms12, 1); }
void cedar_shot_m1_dir2() { M1Dir(kForms12, 2); }
void cedar_shot_m1_dir3() { M1Dir(kForms12, 3); }
void cedar_shot_m1_dir0_f0() { M1Dir(kForm0, 0); }
void cedar_shot_m1_dir1_f0() { M1Dir(kForm0, 1); }
void cedar_shot_m1_dir2_f0() { M1Dir(kForm0, 2); }
void cedar_shot_m1_dir3_f0() { M1Dir(kForm0, 3); }
void cedar_shot_m1_place_up() { PlaceVertical(0, 0x24); }
void cedar_shot_m1_place_down() { PlaceVertical(2, 0x14); }
void cedar_shot_m1_place_fwd_hi() { PlaceForward(1); }
void cedar_shot_m1_place_fwd_lo() { PlaceForward(3); }

void cedar_shot_m1_hit() {
  const uint32_t s = C().a1;
  // The family byte is kept, so the count goes down when the shot retires and not here.
  StopToRetire(s);
  const uint8_t hits = rd8(s + obj_hit_flags);
  if (hits & 0x10) cedar_snd_req_55();
  else if (!(hits & 0x20)) cedar_snd_req_49();
  wr8(s + obj_hit_flags, 0);
  C().a1 = s;
  ResumeAnim();
}

void cedar_shot_m1_wall() {
  // Mode 1 and type 13 share this routine, so the family byte decides which counter goes down;
  // anything but family 2 is counted as 13.
  WallBurst(rd8(C().a1 + obj_family) == kFamilyM1 ? kFamilyM1 : kShotFamily13, cedar_snd_req_55);
}
