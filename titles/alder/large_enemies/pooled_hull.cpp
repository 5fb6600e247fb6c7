// List B kind 6: the hull of scene 4, a body with thirteen parts whose hit
// points lie in four shared pools. Damage to a member goes into its pool,
// a pool's members flash together and go down together, and each group's
// points are given once. Part 4 fires cannon volleys, part 6 lobs bombs at
// the first player, part 12 flies off with part 28 when the hull dies.
// As the stage scrolls on, each group is finished without points at its
// pool's limit.
#include "titles/alder/large_enemies/large_enemies.h"

using namespace kit;

namespace {

// Fields.
constexpr uint32_t kWait = 0x20, kSpeedX = 0x2a, kAccelX = 0x2e, kDestroyedParts = 0x50, kPassed = 0x52,
                   kSeen = 0x54, kCount0 = 0x60, kCount1 = 0x61, kCount2 = 0x62;

// The pools every kind-6 object shares (one hull at a time).
struct HullState {
  // Signed, because a pool is spent only when it falls below zero; at exactly 0 its members fight
  // on.
  int16_t pool[4];
  // Nonzero means the group's points are already given or forfeited. Readers test only for zero,
  // so the different values BodyCheck writes (1, 2 or 4) have the same effect.
  uint8_t pool_done[4];
};
// Shared by the body and all parts and refilled in alder_b6_body_init, so starting a second hull
// would reset the pools of one still in play.
HullState alder_b6_state;

// ---- Tables ------------------------------------------------------------------------------------

constexpr uint8_t alder_b6_part_table[13][2] = {{2, 6},  {4, 5},  {6, 5},  {8, 1},  {10, 6}, {12, 1}, {14, 0},
                                                {16, 3}, {18, 4}, {20, 3}, {22, 4}, {24, 7}, {26, 3}};
// By part byte / 2 (parts 0-28): pool (-1 none), points, bit in the
// destroyed-parts word.
struct PartInfo {
  int8_t pool;
  // Points are BCD, so 0x500 is 500. The bit is or-ed into the body's destroyed-parts word when
  // the part becomes a wreck.
  uint16_t points, bit;
};
// Part 20, for example, is entry 10: pool 3, 500 points, bit 0x200. Parts 2 and 8 (entries 1 and
// 4) have bit 0, since they blink out without reaching the step that reports to the body.
constexpr PartInfo kParts[15] = {
    {0, 0x5000, 0},     {0, 0x5000, 0},     {2, 0x300, 0x2},    {3, 0x500, 0x4},  {0, 0x5000, 0},
    {0, 0x5000, 0x10},  {-1, 0, 0},         {0, 0x5000, 0x40},  {1, 0x200, 0x80}, {1, 0x200, 0x100},
    {3, 0x500, 0x200},  {2, 0x300, 0x400},  {0, 0x5000, 0x800}, {1, 0x200, 0x1000}, {-1, 0, 0},
};
// Pixels from a part's position to that of its wreck, by part byte / 2. Rows 0, 1, 4 and 6 go
// unread: the body and parts 2 and 8 blink out, and part 12 flies off.
constexpr int16_t alder_b6_wreck_offset_table[14][2] = {{0, 0},    {0, 0},     {-64, -48}, {48, -48}, {0, 0},
                                                        {-32, 0},  {0, 0},     {-80, -64}, {-80, -32}, {-64, 0},
                                                        {64, -48}, {0, -32},   {-48, -32}, {80, -32}};
// Pool hit points by level row (0-3, 4-6, 7-9, 10-11, 12-13, 14, 15).
constexpr int16_t alder_b6_pool_hp_table[4][7] = {{7000, 7400, 7800, 8200, 8600, 8800, 9000},
                                                  {1920, 1920, 2400, 2400, 2880, 2880, 3120},
                                                  {1920, 1920, 2400, 2400, 2880, 2880, 3120},
                                                  {3600, 3600, 4800, 4800, 6000, 6000, 7200}};
constexpr int16_t alder_b6_pool_hp_table_2p[4][7] = {{8600, 9000, 9400, 9800, 10200, 10600, 11000},
                                                     {2880, 2880, 3600, 3600, 4320, 4320, 5040},
                                                     {2880, 2880, 3600, 3600, 4320, 4320, 5040},
                                                     {5200, 5200, 7200, 7200, 9000, 9000, 9600}};
// Level 10 gives column 3, so pool 0 starts at 8200 with one player and 9800 with two.
constexpr uint8_t kPoolRowOfLevel[16] = {0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 4, 4, 5, 6};
// Measured against stage progress plus the object's own x, so members of one pool can reach the
// limit on different frames.
constexpr int32_t kPoolLimits[4] = {4592, 4544, 4560, 4576};

constexpr uint8_t alder_b6_cannon_interval_table[16] = {12, 12, 12, 12, 9, 9, 9, 6, 6, 6, 6, 6, 3, 3, 3, 3};
constexpr uint8_t alder_b6_cannon_volley_table[16] = {1, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 5, 5, 6, 6};
constexpr uint8_t alder_b6_cannon_script_table[16] = {0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 3};
// Entry 0 here and in the offset table is not fired, because CannonSeries passes indices 5 down to
// 1.
constexpr uint8_t alder_b6_cannon_dir_table[6] = {0, 12, 14, 16, 17, 18};
constexpr int16_t alder_b6_cannon_offset_table[6][2] = {{0, 0}, {18, 88}, {30, 100}, {49, 106}, {64, 104}, {78, 100}};

// Bombs a burst by level and random nibble: runs of 3s, 4s and 5s.
uint32_t alder_b6_bomb_count_table(uint32_t level, uint32_t nibble) {
  static constexpr uint8_t kRuns[16][2] = {{10, 4}, {10, 4}, {10, 4}, {10, 4}, {8, 5}, {8, 5}, {8, 5}, {7, 5},
                                           {7, 5},  {7, 5},  {6, 6},  {6, 6},  {5, 6}, {5, 6}, {4, 7}, {4, 7}};
  // At level 0 nibbles 0-9 give 3 bombs, 10-13 give 4 and 14-15 give 5; at level 15 the shares are
  // 4, 7 and 5 of sixteen.
  const uint32_t threes = kRuns[level][0], fours = kRuns[level][1];
  return nibble < threes ? 3 : nibble < threes + fours ? 4 : 5;
}
constexpr int16_t alder_b6_bomb_aim_table[16] = {-144, -128, -112, -96, -80, -64, -48, -32,
                                                 32,   48,   64,   80,  96,  112, 128, 144};
constexpr int16_t alder_b6_bomb_dx_table[16] = {576,  512,  448,  384,  320,  256,  192,  128,
                                                -128, -192, -256, -320, -384, -448, -512, -576};
constexpr int16_t alder_b6_bomb_arc_table[3][2] = {{512, 16}, {768, 18}, {1024, 20}};

uint32_t Index() { return (Part() / 2) % 15; }
const PartInfo& Info() { return kParts[Index()]; }
// The mask turns -1 into 3, which is a real pool. Parts 12 and 28 must therefore be handled before
// this result is used, as the early returns in the part functions do.
uint32_t Pool() { return uint32_t(Info().pool) & 3; }
uint32_t Body() { return Parent(); }

// ---- Pools -------------------------------------------------------------------------------------------

void PoolStart(uint32_t p) {
  // Each member keeps its own copy of the hit points. Only the change in that copy matters later,
  // so copies may drift apart from the pool. Passed and seen start equal to it, so the first sync
  // finds neither damage nor a flash.
  SetW(kObjHitPoints, uint32_t(alder_b6_state.pool[p]));
  SetW(kPassed, W(kObjHitPoints));
  SetW(kSeen, uint32_t(alder_b6_state.pool[p]));
  SetB(kObjFlash, 0);
}

// A member's damage goes into its pool while it does not flash; every
// member flashes when its pool changes.
void alder_b6_pool_sync(uint32_t p) {
  // Another member changed the pool. The member that dealt the damage also lands here one frame
  // later, which restarts its flash at 8.
  if (uint16_t(alder_b6_state.pool[p]) != W(kSeen)) {
    SetW(kSeen, uint32_t(alder_b6_state.pool[p]));
    SetB(kObjFlash, 8);
  }
  if (B(kObjFlash) == 0) {
    // Negative for damage: own points going from 1920 to 1900 give -20, and the pool drops by 20.
    // Damage noticed during a flash is not lost, because kPassed stays put and the whole
    // difference is added when the flash ends.
    const int32_t d = SW(kObjHitPoints) - SW(kPassed);
    if (d == 0) return;
    alder_b6_state.pool[p] = int16_t(alder_b6_state.pool[p] + d);
    SetW(kPassed, W(kObjHitPoints));
    SetB(kObjFlash, 8);
  }
  // The flash count is at least 1 here, as the unchanged case has returned, so the subtraction
  // can't wrap.
  const uint32_t count = B(kObjFlash) - 1;
  SetB(kObjFlash, count);
  // From 8 the counts run 7 to 0: the palette is 8 at 7, 6, 3 and 2, and back to 0 at 5, 4, 1 and
  // 0.
  SetW(kObjPalette, count != 0 && (count & 2) ? 8 : 0);
}

void alder_b6_pool_check(uint32_t p) {
  // The done flag stays clear on this path, so the first member to run its destroyed state can
  // still score.
  if (alder_b6_state.pool[p] < 0) return SetStateLong(4);
  if (int32_t(rd16(cpu.a5 + kStageProgress)) + Px() > kPoolLimits[p]) {
    // Set before the state changes, so that the destroyed code finds the points already gone.
    alder_b6_state.pool_done[p] = 1;
    SetStateLong(4);
  }
}

// ---- Body --------------------------------------------------------------------------------------------

void alder_b6_body_init() {
  const auto& table = BothPlayers() ? alder_b6_pool_hp_table_2p : alder_b6_pool_hp_table;
  for (uint32_t p = 0; p < 4; ++p) {
    // The pools must be filled before PoolStart and before the parts exist, since both copy from
    // them. Sub-kind 0 gets 32000 in every pool; it just drifts across and its parts don't attack.
    alder_b6_state.pool[p] = B(kObjSubKind) == 0 ? 32000 : table[p][kPoolRowOfLevel[Level()]];
    alder_b6_state.pool_done[p] = 0;
  }
  SetState(2);
  SetB(kObjVisible, 1);
  SetB(kObjPart, 0);
  SetB(kObjPriority, 2);
  PoolStart(0);
  SetW(kDestroyedParts, 0);
  LargeScript(kScHullBody);
  wr16(cpu.a5 + kLoopSound, 66);
  if (B(kObjSubKind) != 0) Request(66, 0x2200c, 0x1d0);
  else Request(212, 0x30020, 0xc0);
  Request(67, 0x30020, 0xa0);
  const uint32_t sub_kind = B(kObjSubKind);
  for (const auto& part : alder_b6_part_table) {
    // A full list ends the loop, so the later table entries are the ones left out.
    if (!NewPart(0x81, 6, part[0], part[1])) break;
    wr8(cpu.a4 + kObjSubKind, sub_kind);
  }
}

// Sub-kind 1 drifts until x is 192 or less, then swings 1.5 pixels a frame, 30 frames each way,
// which is 45 pixels out and back. Sub-kinds above 1 stand still.
void alder_b6_body_move() {
  switch (B(kObjSubKind)) {
    case 0:
      return SetPx(Px() + 5);
    case 1:
      switch (Sub()) {
        case 0:
          Call(alder_obj_scroll_xy);
          AddX(0x4000);
          if (Px() <= 192) {
            SetSub(2);
            SetB(kObjTimer, 30);
          }
          return;
        case 2:
          AddX(0x18000);
          if (CountDown(kObjTimer)) {
            SetSub(4);
            SetB(kObjTimer, 30);
          }
          return;
        default:
          AddX(-0x18000);
          if (CountDown(kObjTimer)) {
            SetSub(2);
            SetB(kObjTimer, 30);
          }
          return;
      }
    default:
      return;
  }
}

void alder_b6_body_active() {
  alder_b6_body_move();
  if (W(kDestroyedParts) == 0xf96) {
    // Marking pool 0 done first means BlinkStart adds no points on this path.
    alder_b6_state.pool_done[0] = 1;
    SetState(4);
    // The movement leaves the sub-state at 0, 2 or 4, and the destroyed state runs its opening
    // step only at 0.
    SetSub(0);
  }
  // Hits come first, so that this frame's damage is in the pool before the pool is checked.
  HitLarge();
  alder_b6_pool_sync(0);
  alder_b6_pool_check(0);
  Call(alder_obj_cull_128);
}

// The blink of a dying body or part: visible on odd counts; state 6 at 0.
void Blink() {
  if (CountDown(kObjTimer)) SetState(6);
  SetB(kObjVisible, B(kObjTimer) & 1);
}

// Used by the body and parts 2 and 8, all in pool 0. Whichever gets here first takes the 5000
// points and the rest find the flag set.
void BlinkStart() {
  SetSub(2);
  SetB(kObjTimer, 30);
  if (alder_b6_state.pool_done[0] == 0) Score(0x5000);
  alder_b6_state.pool_done[0] = 1;
}

void alder_b6_body_destroyed() {
  if (Sub() == 0) {
    BlinkStart();
    ExplosionGenerator(120);
    StopVoice(15);
  }
  Blink();
  Call(alder_obj_scroll_xy);
}

void BodyHandler() { RunStatesB(alder_b6_body_init, alder_b6_body_active, alder_b6_body_destroyed); }

// ---- The attacks of parts 4 and 6 ----------------------------------------------------------------------

void alder_b6_cannon_fire(uint32_t index) {
  // Offsets are subtracted from the part's position: index 5 fires from 78 to the left and 100 up.
  const int16_t* offset = alder_b6_cannon_offset_table[index % 6];
  if (!NewShot(0x81, 11, -offset[0], -offset[1])) return;
  SetTable(cpu.a4, alder_step_table32(0x300));
  wr8(cpu.a4 + kObjDirection, alder_b6_cannon_dir_table[index % 6]);
  Request(206, PanWord(), 0);
}

uint32_t VolleyScript(bool fast) {
  return kScHullVolley + (fast ? 3 : alder_b6_cannon_script_table[Level()]);
}

// The wait before a series (sub-states 0, 4, 8) and the series (2, 6, 10).
void CannonWait(bool fast) {
  // PartSetUp loads this wait with 1, so the first series starts at once; later waits last 60
  // frames.
  if (!CountDown(kWait)) return;
  SetSub(Sub() + 2);
  SetB(kObjTimer, fast ? 3 : alder_b6_cannon_interval_table[Level()]);
  SetB(kWait, 60);
  // The count is lowered before each shot, so 6 gives indices 5 to 1. Later volleys reload 5, as
  // their first shot is fired in the same call as the reload.
  SetB(kCount0, 6);
  SetB(kCount1, alder_b6_cannon_volley_table[Level()]);
  LargeScript(VolleyScript(fast));
}

void CannonSeries(bool fast) {
  if (!CountDown(kObjTimer)) return;
  SetB(kObjTimer, fast ? 3 : alder_b6_cannon_interval_table[Level()]);
  if (CountDown(kCount0)) {
    SetB(kCount0, 5);
    // At level 15 six volleys of five make 30 shots before the series ends.
    if (CountDown(kCount1)) return SetSub(Sub() + 2);
    LargeScript(VolleyScript(fast));
  }
  alder_b6_cannon_fire(B(kCount0));
}

// One cycle is a series at the level's pace followed by two fast ones with 3 frames between shots.
// Sub-state 12 wraps to 0 and counts the next wait in the same frame.
void alder_b6_cannon_attack() {
  switch (Sub()) {
    case 12:
      SetSub(0);
      [[fallthrough]];
    case 0:
      return CannonWait(false);
    case 2:
      return CannonSeries(false);
    case 4:
    case 8:
      return CannonWait(true);
    default:
      return CannonSeries(true);
  }
}

void alder_b6_bomb_aim() {
  // Measured from the release point, 56 pixels right of the part, the same as in
  // alder_b6_throw_bomb.
  const int32_t d = int16_t(Px() + 56 - Px(Record(0)));
  uint32_t k = 15;
  while (k > 0 && d < alder_b6_bomb_aim_table[k]) --k;
  // The search finds the highest threshold not above d. With d = 40 it stops at k = 8 (32), whose
  // dx is -128, towards a player on the left; anything below -144 ends at entry 0.
  SetB(kCount2, d >= alder_b6_bomb_aim_table[k] ? k : 0);
}

void alder_b6_throw_bomb() {
  const uint32_t self = cpu.a6;
  // With no free object the bomb is skipped and the arc stays put, but alder_b6_bomb_attack still
  // counts it as thrown.
  if (!Take(alder_obj_alloc_c)) return;
  wr8(cpu.a4 + kObjActive, 0x81);
  wr8(cpu.a4 + kObjKind, 16);
  Place(cpu.a4, Px(self) + 56, Py(self) - 96);
  wr16(cpu.a4 + 0x2e, uint32_t(alder_b6_bomb_dx_table[B(kCount2) & 15]));
  const int16_t* arc = alder_b6_bomb_arc_table[B(kCount0) % 3];
  wr16(cpu.a4 + 0x28, uint32_t(arc[0]));
  wr16(cpu.a4 + 0x2c, uint32_t(arc[1]));
  // Runs 2, 1, 0, 2, so successive bombs of a burst take different arcs.
  SetB(kCount0, B(kCount0) == 0 ? 2 : B(kCount0) - 1);
}

void alder_b6_bomb_attack() {
  switch (Sub()) {
    case 0:
      SetSub(2);
      SetB(kObjTimer, 60);
      [[fallthrough]];
    case 2:
      if (!CountDown(kObjTimer)) return;
      SetSub(4);
      SetB(kCount1, alder_b6_bomb_count_table(Level(), Random() & 15));
      // Aimed once per burst: all its bombs share one dx even if the player moves, and the first
      // leaves 10 frames later.
      alder_b6_bomb_aim();
      SetB(kObjTimer, 10);
      SetB(kCount0, 2);
      return;
    default:
      if (!CountDown(kObjTimer)) return;
      alder_b6_throw_bomb();
      Call(alder_se_123);
      SetB(kObjTimer, 10);
      if (CountDown(kCount1)) SetSub(0);
  }
}

// ---- Parts --------------------------------------------------------------------------------------------

// A part ends with the body: its group's points are gone, state 4, or 6
// once the body is removed. Parts 4 and 6 write the state long; the others
// step their state byte on.
void BodyCheck(bool flag) {
  const uint32_t body_state = ParentState(Body());
  if (body_state < 4) return;
  // Any nonzero value will do here; it stops the group from scoring.
  if (flag) alder_b6_state.pool_done[Pool()] = Part() == 6 ? 4 : Part() == 18 ? 2 : 1;
  const uint32_t next = body_state >= 6 ? 6 : 4;
  // These two use the sub-state for their attacks, whereas the other parts leave it at 0 while
  // active.
  if (Part() == 4 || Part() == 6) return SetStateLong(next);
  SetState(State() + (next == 6 ? 4 : 2));
}

void FollowBody() {
  if (const uint32_t body = Body()) CopyPos(cpu.a6, body);
}

void PartSetUp() {
  SetState(2);
  SetB(kObjVisible, 1);
  if (Part() == 28) return LargeScript(kScHullIdle + 13);
  if (Part() == 12) return LargeScript(kScHullIdle + 5);
  PoolStart(Pool());
  // Part 2 takes the first idle script and part 26 the thirteenth; parts 12 and 28 follow the same
  // numbering above.
  LargeScript(kScHullIdle + Index() - 1);
  if (Part() == 4) SetB(kWait, 1);
}

void PartActive() {
  const uint32_t part = Part(), p = Pool();
  if (part == 12) {
    FollowBody();
    return BodyCheck(false);
  }
  if (part == 28) {
    const uint32_t carrier = Parent();
    if (carrier != 0) CopyPos(cpu.a6, carrier);
    if (ParentState(carrier) >= 6) SetState(4);
    return Anim();
  }
  if (part == 4 || part == 6) {
    // Sub-kind 0 never attacks.
    if (B(kObjSubKind) != 0) part == 4 ? alder_b6_cannon_attack() : alder_b6_bomb_attack();
    FollowBody();
    BodyCheck(true);
    HitLarge();
    alder_b6_pool_sync(p);
    alder_b6_pool_check(p);
    return Anim();
  }
  HitLarge();
  alder_b6_pool_sync(p);
  alder_b6_pool_check(p);
  FollowBody();
  BodyCheck(true);
  if (part == 8 || part == 10 || part == 18 || part == 20 || part == 22) Anim();
}

void PartDestroyed() {
  const uint32_t part = Part(), p = Pool();
  if (part == 28) return FreeB();
  if (part == 12) {
    if (Sub() == 0) {
      SetSub(2);
      SetW(kObjPalette, 0);
      SetW(kSpeedX, 0);
      SetW(kAccelX, 16);
      SetPx(Px() + 80);
      SetPy(Py() - 32);
      // If the list is full the flight goes on without part 28.
      if (NewPart(0x83, 6, 28, 1)) wr8(cpu.a4 + kObjSubKind, B(kObjSubKind));
      return LargeScript(kScHullFlyOff);
    }
    Call(alder_obj_accel_x_add);
    return Call(alder_obj_cull_64);
  }
  if (part == 2 || part == 8) {
    if (Sub() == 0) BlinkStart();
    return Blink();
  }
  if (Sub() == 0) {
    SetSub(2);
    SetW(kObjPalette, 0);
    // Members of a pool fall together, so only the first one to get here scores; the flag is set
    // before the others look.
    if (alder_b6_state.pool_done[p] == 0) {
      alder_b6_state.pool_done[p] = 1;
      Score(Info().points);
    }
    if (p == 0) alder_b6_state.pool_done[0] = 1;
    SetB(kObjTimer, 49);
    // The body compares this word with its own mask to decide when it falls.
    if (const uint32_t body = Body()) SetW(body, kDestroyedParts, W(body, kDestroyedParts) | Info().bit);
    const int16_t* offset = alder_b6_wreck_offset_table[Index() % 14];
    Place(cpu.a6, Px() + offset[0], Py() + offset[1]);
    SetB(kObjPriority, 32);
    Call(alder_se_75);
    return LargeScript(kScHullWreck);
  }
  if (CountDown(kObjTimer)) SetState(6);
  Anim();
}

void PartHandler() {
  switch (State()) {
    case 0:
      return PartSetUp();
    case 2:
      return PartActive();
    case 4:
      return PartDestroyed();
    default:
      if (Part() == 12) StopVoice(15);
      return FreeB();
  }
}

}  // namespace

void alder_kind_b6() {
  if (Part() == 0) return BodyHandler();
  PartHandler();
}
