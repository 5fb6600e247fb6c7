// List A kinds 77, 78 and 80-83 and their spawn routines: the ship's muzzle
// flash, hit sparks shaken by the frame counter, debris that leaves a trail
// of puffs, the hittable parts of a large enemy (three sections and a burst
// of sixteen pieces), fragments that home in on a large enemy and merge, and
// the sparkles that orbit an item.
#include "titles/alder/effects/effects.h"

using namespace kit;

namespace {

// Byte countdown of kinds 77, 78 and 82. Kind 83 counts up in the same byte, and the words that
// kinds 80 and 81 keep at 0x20 cover it too, so those kinds can't use both.
constexpr uint32_t kWait = 0x21;


}  // namespace

// Moves the current object by 1 to 4 pixels on both axes; the table has no 0, so it never stays
// put. The low three bits of the frame byte pick x, bits 4-6 pick y, so y changes only every 16
// frames. Frame 0x35 gives x entry 5 (+2) and y entry 3 (-1).
void alder_obj_shake_offset() {
  static constexpr int8_t kShake[8] = {-4, -3, -2, -1, 1, 2, 3, 4};
  const uint32_t frame = FrameByte();
  SetPx(Px() + kShake[frame & 7]);
  SetPy(Py() + kShake[(frame >> 4) & 7]);
}

// ---- Kind 77: muzzle flash ----------------------------------------------------------------------------

void alder_kind_a77() {
  switch (State()) {
    case 0:
      SetState(2);
      SetB(kObjVisible, 1);
      // A count of 1 runs out on the first state-2 run, so the flash is animated once there and
      // freed on the run after.
      SetB(kWait, 1);
      SetB(kObjPriority, 60);
      SetW(kObjPalette, 1);
      return Script(alder_effect_script(77, 0));
    case 2:
      SetW(kObjPalette, 1);
      if (CountDown(kWait)) SetState(4);
      return Anim();
    default:
      return alder_obj_free_a();
  }
}

// ---- Kind 78: hit spark --------------------------------------------------------------------------------

namespace {

void SpawnSpark(uint32_t sub_kind) {
  // One above the priority of the object that spawns the spark. It is stored as a byte, so 255
  // would wrap to 0.
  const uint32_t priority = B(kObjPriority) + 1;
  if (!TakeA(2, 78, 0)) return;
  wr8(cpu.a4 + kObjSubKind, sub_kind);
  wr8(cpu.a4 + kObjPriority, priority);
}

}  // namespace

void alder_spawn_a78_front() { SpawnSpark(0); }
void alder_spawn_a78_front_1() { SpawnSpark(1); }

void alder_kind_a78() {
  switch (State()) {
    case 0:
      SetState(2);
      SetB(kObjVisible, 1);
      SetB(kWait, 9);
      // Applied only here, so the spark is thrown off its spawn point once and then stays there
      // for its 9 frames.
      alder_obj_shake_offset();
      return Script(alder_effect_script(78, B(kObjSubKind) == 0 ? 0 : 1));
    case 2:
      if (CountDown(kWait)) SetState(4);
      return Anim();
    default:
      return alder_obj_free_a();
  }
}

// ---- Kind 80: debris with a puff trail ---------------------------------------------------------------

namespace {

constexpr uint32_t kPuffWait = 0x20, kPuffX = 0x60, kPuffY = 0x62;
constexpr uint32_t kSpeedY = 0x28, kSpeedX = 0x2a, kAccelY = 0x2c, kAccelX = 0x2e;

// Rows list x before y, while the object's fields hold the y speed (0x28) before the x speed
// (0x2a); the set-up copies field by field for that reason.
struct DebrisMotion {
  int16_t speed_x, accel_x, speed_y, accel_y;
};
constexpr DebrisMotion kDebrisMotion[2][16] = {
    {{1024, 4, 1056, 50},
     {-1024, 4, 1056, 50},
     {896, 4, 1664, 66},
     {-768, 3, 2080, 64},
     {256, 6, 1024, 48},
     {-1120, 4, 1360, 48},
     {1024, 4, 768, 40},
     {-640, 4, 1056, 50},
     {0, 0, 1392, 24},
     {-768, 4, 1056, 54},
     {1120, 7, 768, 72},
     {-1312, 6, 1280, 48},
     {1024, 2, 1280, 16},
     {-1632, 16, 1536, 80},
     {384, 2, 1312, 16},
     {-800, 4, 1312, 66}},
    {{768, 3, 1024, 128},
     {-896, 3, 1024, 128},
     {1024, 4, 1024, 112},
     {-1152, 4, 1024, 112},
     {1280, 5, 768, 96},
     {-1408, 5, 768, 96},
     {1536, 6, 768, 80},
     {-1664, 6, 768, 80},
     {1792, 7, 512, 64},
     {-1920, 7, 512, 64},
     {2048, 8, 512, 48},
     {-2176, 8, 512, 48},
     {2432, 9, 256, 32},
     {-2432, 9, 256, 32},
     {2560, 10, 256, 16},
     {-2688, 10, 256, 16}},
};

// Keeps whole pixels only. They are read back as signed words, so a place left of x 0 survives.
void RememberPuffPlace() {
  SetW(kPuffX, W(kObjXInt));
  SetW(kPuffY, W(kObjYInt));
}

}  // namespace

// Takes the number of pieces less one in the low word of d0 (0 makes one piece) and in a1 a table
// of signed x, y word pairs, 4 bytes each, relative to the current object. It stops at the first
// piece it can't take, leaving the rest of the table unread.
void alder_spawn_a80_group() {
  const uint32_t count = (cpu.d0 & 0xffff) + 1;
  uint32_t table = cpu.a1;
  for (uint32_t i = 0; i < count; ++i, table += 4) {
    if (!TakeA(2, 80, 0)) return;
    wr8(cpu.a4 + kObjPriority, 16);
    Place(cpu.a4, Px() + sx16(rd16(table)), Py() + sx16(rd16(table + 2)));
  }
}

void alder_kind_a80() {
  switch (State()) {
    case 0: {
      SetState(2);
      SetB(kObjVisible, 1);
      SetW(kPuffWait, 3);
      const uint32_t r = Random() & 15;
      // The same random number picks the motion row and, below, the script, so a given script goes
      // with one row in each set. Any sub-kind but 0 uses the second set.
      const DebrisMotion& m = kDebrisMotion[B(kObjSubKind) != 0 ? 1 : 0][r];
      SetW(kSpeedX, uint32_t(m.speed_x));
      SetW(kAccelX, uint32_t(m.accel_x));
      SetW(kSpeedY, uint32_t(m.speed_y));
      SetW(kAccelY, uint32_t(m.accel_y));
      Script(alder_effect_script(80, r));
      return RememberPuffPlace();
    }
    case 2:
      Cull32();
      Call(alder_obj_accel_x_sub);
      Call(alder_obj_accel_y_sub);
      Anim();
      // The puff goes where the debris was three moves ago: set-up saves the start, the third run
      // puts a puff there and saves the new place. When no object is free that puff is skipped,
      // but the count and the saved place still move on.
      if (!CountDownW(kPuffWait)) return;
      if (Take(alder_obj_alloc_a)) {
        wr8(cpu.a4 + kObjActive, 2);
        wr8(cpu.a4 + kObjKind, 32);
        Place(cpu.a4, SW(kPuffX), SW(kPuffY));
      }
      SetW(kPuffWait, 3);
      return RememberPuffPlace();
    default:
      return alder_obj_free_a();
  }
}

// ---- Kind 81: large-enemy parts ----------------------------------------------------------------------

namespace {

constexpr uint32_t kPartKind = 81;
constexpr uint32_t kRole = 0x3b, kLife = 0x20, kOffsetX = 0x50, kOffsetY = 0x52;
constexpr uint32_t kLeaderPhase = 0x59;

struct BurstPiece {
  int16_t x, y;
};
constexpr BurstPiece kBurstPieces[16] = {{-17, -64}, {-49, 16},  {80, -48}, {-33, -32}, {15, -80}, {48, 176},
                                         {32, 80},   {-33, 176}, {32, 112}, {80, 16},   {-17, 80}, {32, -80},
                                         {-65, 144}, {80, -32},  {16, -80}, {64, 144}};

// The test for 0 must come first, as the other two read through the leader. The phase byte is
// signed, so 0x80-0xff count as negative and don't end the part.
bool PartEnds(uint32_t leader) {
  return leader == 0 || sx8(rd8(leader + kLeaderPhase)) >= 4 || State(leader) >= 4;
}

// A part whose leader has ended is still placed and animated on this run; state 6 frees it on the
// next. The place is worked out afresh from the leader, so movement never adds up.
void PartFollow() {
  const uint32_t leader = Link(kObjLink);
  if (PartEnds(leader)) SetState(6);
  if (leader != 0) Place(cpu.a6, Px(leader) + SW(kOffsetX), Py(leader) + SW(kOffsetY));
  Anim();
}

void SectionSetUp(int16_t x, int16_t y, uint32_t variant) {
  SetB(kObjActive, 0x83);
  SetState(2);
  SetB(kObjVisible, 1);
  SetW(kOffsetX, uint32_t(x));
  SetW(kOffsetY, uint32_t(y));
  // Puts the section in place for its first frame; from the next run PartFollow places it from the
  // leader and the stored offsets.
  SetPx(Px() + x);
  SetPy(Py() + y);
  Script(alder_effect_script(kPartKind, variant));
}

void BurstPieceRun() {
  Call(alder_hit_check_large);
  // Counted down before the test for a negative value, so a life of 42 lasts 43 runs, the set-up
  // run included.
  SetW(kLife, W(kLife) - 1);
  if (SW(kLife) < 0) SetState(4);
  PartFollow();
}

}  // namespace

void alder_spawn_a81_group() {
  static constexpr uint8_t kSections[3][2] = {{2, 4}, {4, 3}, {6, 7}};
  for (const auto& s : kSections) {
    // Running out of objects here also skips the burst below. The sections get no offsets from the
    // spawner; their set-up picks them by role.
    if (!TakeA(0x83, kPartKind, 0)) return;
    wr8(cpu.a4 + kObjSubKind, 2);
    wr8(cpu.a4 + kRole, s[0]);
    wr8(cpu.a4 + kObjPriority, s[1]);
    wr16(cpu.a4 + kObjLink, alder_link_of(cpu.a6));
  }
  alder_spawn_a81_burst();
}

void alder_spawn_a81_burst() {
  for (uint32_t i = 0; i < 16; ++i) {
    if (!TakeA(0x83, kPartKind, 0)) return;
    wr8(cpu.a4 + kObjSubKind, B(kObjSubKind));
    wr8(cpu.a4 + kRole, 8);
    wr8(cpu.a4 + kObjPriority, 6);
    wr16(cpu.a4 + kOffsetX, uint32_t(kBurstPieces[i].x));
    wr16(cpu.a4 + kOffsetY, uint32_t(kBurstPieces[i].y));
    Place(cpu.a4, Px() + kBurstPieces[i].x, Py() + kBurstPieces[i].y);
    // Set-up for role 8 starts no script and writes no offsets, so the spawner has to supply them.
    // Pieces cycle through scripts 4 to 7: piece 5 gets script 5, piece 6 script 6.
    wr32(cpu.a4 + kObjScript, alder_effect_script(kPartKind, 4 + i % 4));
    wr8(cpu.a4 + kObjFrameTime, 1);
    wr16(cpu.a4 + kObjLink, alder_link_of(cpu.a6));
  }
}

void alder_kind_a81() {
  const uint32_t role = B(kRole);
  switch (State()) {
    case 0:
      if (role == 8) {
        SetState(2);
        SetB(kObjVisible, 1);
        SetB(kObjActive, 0x83);
        SetW(kLife, 42);
        return BurstPieceRun();
      }
      if (role == 4) return SectionSetUp(76, 17, 1);
      if (role == 6) return SectionSetUp(0, -80, 2);
      return SectionSetUp(0, 0, 0);
    case 2:
      if (role == 8) return BurstPieceRun();
      // Role 2 follows the leader without a hit check; the other sections are checked before they
      // move.
      if (role != 2) Call(alder_hit_check_large);
      return PartFollow();
    default:
      return alder_obj_free_a();
  }
}

// ---- Kind 82: merging fragments ---------------------------------------------------------------------

namespace {

constexpr uint32_t kFragmentKind = 82, kCreatorLink = 0x34;

struct Point {
  int16_t x, y;
};
// Four points at x 0, four at x 448 and eight along y 256. The corners (0, 256) and (448, 256)
// stand in the table twice, so they can come up for two picks each.
constexpr Point kEdges[16] = {{0, 128},   {0, 192},   {0, 224},   {0, 256},   {448, 128}, {448, 192},
                              {448, 224}, {448, 256}, {0, 256},   {64, 256},  {128, 256}, {192, 256},
                              {256, 256}, {320, 256}, {384, 256}, {448, 256}};

// Fragments speed up as they close in: the distance is cut into bands of 32, and from 448 on the
// speed is 64. A distance of 160 is band 5, speed 512.
uint32_t HomingTable(int32_t distance) {
  static constexpr uint16_t kSpeeds[14] = {768, 768, 640, 640, 640, 512, 512, 512, 384, 384, 384, 256, 256, 256};
  const int32_t band = distance / 32;
  return alder_step_table32(band < 14 ? kSpeeds[band] : 64);
}

// Moves one step toward the leader at a speed set by the sum of the x and y distances, then
// measures again from the new place. Within one pixel on both axes it has merged and is freed on
// the next run. A leader in state 4 or later turns it to falling for good.
void Home(uint32_t leader) {
  if (State(leader) >= 4) return SetSub(2);
  const int32_t dx = Px(leader) - Px(), dy = Py(leader) - Py();
  const uint32_t direction = Aim(Px(leader), Py(leader));
  const uint32_t table = HomingTable((dx < 0 ? -dx : dx) + (dy < 0 ? -dy : dy));
  // Each direction has an x word and a y word, 4 bytes together.
  AddX(sx16(rd16(table + 4 * direction)) * 256);
  AddY(sx16(rd16(table + 4 * direction + 2)) * 256);
  const int32_t ax = Px(leader) - Px(), ay = Py(leader) - Py();
  if (ax >= -1 && ax <= 1 && ay >= -1 && ay <= 1) SetState(6);
}

void Fall() {
  SetPy(Py() + 2);
  Cull32();
}

}  // namespace

void alder_spawn_a82_random() {
  for (uint32_t i = 0; i < 3; ++i) {
    // Bits 2-5 make the index: 0x2c gives entry 11, (192, 256). The number is drawn before an
    // object is taken, so a failed take still uses one up.
    const Point p = kEdges[(Random() & 0x3c) / 4];
    if (!Take(alder_obj_alloc_a)) return;
    wr8(cpu.a4 + kObjActive, 0x81);
    wr8(cpu.a4 + kObjKind, kFragmentKind);
    Place(cpu.a4, p.x, p.y);
    wr16(cpu.a4 + kObjLink, alder_link_of(cpu.a6));
    wr16(cpu.a4 + kCreatorLink, W(kObjLink));
  }
}

void alder_kind_a82() {
  static constexpr uint8_t kPalettes[4] = {0, 28, 6, 28};
  switch (State()) {
    case 0: {
      SetState(2);
      SetB(kObjVisible, 1);
      SetB(kObjPriority, 16);
      const uint32_t r = Random() & 3;
      SetW(kObjPalette, kPalettes[r]);
      return Script(alder_effect_script(kFragmentKind, r));
    }
    case 2: {
      const uint32_t leader = Link(kObjLink);
      // Sub-state 2 latches the fall, so a fragment that lost its leader never homes again. The
      // leader is tested for 0 before the next branch reads it.
      if (Sub() != 0 || leader == 0) {
        if (Sub() == 0) SetSub(2);
        Fall();
      } else if (B(leader, kObjSubState) == 6) {
        Fall();
      } else {
        Home(leader);
      }
      return Anim();
    }
    case 4:
      if (Sub() == 0) {
        SetSub(2);
        SetB(kWait, 49);
        SetW(kObjPalette, 0);
        return Script(alder_effect_script(kFragmentKind, 4));
      }
      if (CountDown(kWait)) SetState(6);
      return Anim();
    default:
      return alder_obj_free_a();
  }
}

// ---- Kind 83: orbiting sparkles -----------------------------------------------------------------------

namespace {

constexpr uint32_t kPhase = 0x50, kTicks = 0x21;

// Triangle wave over 64 phases: 0 at phase 0, 16 at 16, 0 at 32, -16 at 48. Phase 40 gives -8.
int32_t Orbit(uint32_t phase) {
  phase &= 63;
  const int32_t p = int32_t(phase);
  return p <= 16 ? p : p <= 48 ? 32 - p : p - 64;
}

}  // namespace

void alder_spawn_a83_group() {
  // These priorities hold only until the first state-2 run, which sets them from the phase.
  static constexpr uint8_t kSparkles[4][2] = {{0, 61}, {16, 61}, {32, 59}, {48, 59}};
  for (const auto& s : kSparkles) {
    if (!TakeA(2, 83, 0)) return;
    wr16(cpu.a4 + kObjLink, alder_link_of(cpu.a6));
    wr8(cpu.a4 + kPhase, s[0]);
    wr8(cpu.a4 + kObjPriority, s[1]);
  }
}

void alder_kind_a83() {
  switch (State()) {
    case 0:
      SetState(2);
      SetB(kObjVisible, 1);
      return Script(alder_effect_script(83, 0));
    case 2: {
      const uint32_t leader = Link(kObjLink);
      // The swing is added to x below, so the place must be reset from the leader first or the
      // offsets would pile up.
      if (leader != 0) CopyPos(cpu.a6, leader);
      if (leader == 0 || State(leader) >= 4) {
        SetState(4);
        SetSub(0);
      }
      SetB(kObjVisible, leader != 0 && B(leader, kObjVisible) != 0 ? 1 : 0);
      SetB(kTicks, B(kTicks) + 1);
      // The phase steps on every second run, so one full swing takes 128 runs.
      if ((B(kTicks) & 1) == 0) SetB(kPhase, (B(kPhase) + 1) & 63);
      SetPx(Px() + Orbit(B(kPhase)));
      const uint32_t phase = B(kPhase);
      SetB(kObjPriority, phase >= 16 && phase <= 47 ? 59 : 61);
      return Anim();
    }
    default:
      return alder_obj_free_a();
  }
}
