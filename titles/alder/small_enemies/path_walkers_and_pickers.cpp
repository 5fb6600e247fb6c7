// List C kinds 21-24 (the path walker that fires once, the surface walker,
// the homing missile and the dropped load) and the routines many kinds
// share: the player pickers, the proximity test, the burst sizes and the
// level's shot step table.
#include "titles/alder/small_enemies/small_enemies.h"

using namespace kit;

// Burst sizes by level (rows of two levels) and a random value 0-15.
const uint8_t alder_burst_sizes[16][16] = {
#define ROW(...) {__VA_ARGS__}, {__VA_ARGS__}
    ROW(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1), ROW(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2),
    ROW(0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2), ROW(0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 3),
    ROW(0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3), ROW(0, 0, 0, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3),
    ROW(0, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 3), ROW(0, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3),
#undef ROW
};

uint32_t alder_level_shot_table() {
  // Eight speeds cover two levels each, 0x20 faster per step: level 5 gives kSpeeds[2], 0x240.
  // Level() must stay within 0-15, the same bound that alder_burst_sizes has.
  static constexpr uint16_t kSpeeds[8] = {0x200, 0x220, 0x240, 0x260, 0x280, 0x2a0, 0x2c0, 0x2e0};
  return alder_step_table32(kSpeeds[Level() / 2]);
}

// ---- Player pickers --------------------------------------------------------------------------

namespace {

bool Eligible(uint32_t record) { return Playing(record) && rd8(record + 4) == 2; }

// a1 the nearer and a2 the farther of the eligible players by `distance`;
// a tie goes to the second player.
template <typename Distance>
void Pick(Distance distance) {
  // PlayersInPlay() is a bit mask with bit 0 for the first player. With one player or none there
  // is nothing to compare, so both registers get the same record and a1 always names a record.
  switch (PlayersInPlay()) {
    case 0:
    case 1:
      cpu.a1 = cpu.a2 = Record(0);
      return;
    case 2:
      cpu.a1 = cpu.a2 = Record(1);
      return;
  }
  // With both in play but one not eligible, the fallbacks name the other player twice: if the
  // second is out, a1 and a2 are both Record(0) and the swap below changes nothing.
  cpu.a1 = Eligible(Record(0)) ? Record(0) : Record(1);
  cpu.a2 = Eligible(Record(1)) ? Record(1) : Record(0);
  if (distance(cpu.a2) <= distance(cpu.a1)) {
    const uint32_t t = cpu.a1;
    cpu.a1 = cpu.a2;
    cpu.a2 = t;
  }
}

int32_t Abs(int32_t v) { return v < 0 ? -v : v; }

}  // namespace

void alder_pick_player_a1() {
  Pick([](uint32_t r) { return Abs(Px(r) - Px()); });
}
void alder_pick_player_c() {
  Pick([](uint32_t r) { return Abs(Py(r) - Py()); });
}

void alder_find_player_close() {
  for (uint32_t p = 0; p < 2; ++p) {
    const uint32_t r = Record(p);
    if (!Playing(r)) continue;
    const int32_t dx = Px() - Px(r), dy = Py() - Py(r);
    // The box is not symmetric in height: dy runs from -24 to 23. The first player is tested first
    // and wins when both are inside. With nobody inside, cpu.a1 keeps its old value, so callers
    // must go by flag_c.
    if (dx >= -48 && dx <= 48 && dy >= -24 && dy <= 23) {
      cpu.a1 = r;
      cpu.flag_c = -1;
      return;
    }
  }
  cpu.flag_c = 0;
}

void alder_spawn_c23_here() {
  if (!Take(alder_obj_alloc_c)) return;
  wr8(cpu.a4 + kObjActive, 0x81);
  wr8(cpu.a4 + kObjKind, 23);
  CopyPos(cpu.a4, cpu.a6);
}

// ---- Kind 21: path walker that fires once ------------------------------------------------------

namespace {

void PathWalkerSetUp(uint32_t kind) {
  SetState(2);
  SetB(kObjActive, 0x81);
  SetB(kObjVisible, 1);
  SetB(kObjPriority, 32);
  SetW(kObjPathMode, 0);
  Script(alder_kind_script(kind, 0));
}

void Walker21() {
  HitSmall();
  Cull32();
  Anim();
  PathStep();
  const uint32_t v = PathCommand();
  if (v == 0) return;
  // In the kind's path, command 4 sits in a one-frame entry, which limits it to one shot. With no
  // free list D slot the shot is dropped and not tried again.
  if (v == 4 && Take(alder_obj_alloc_d)) {
    wr8(cpu.a4 + kObjActive, 1);
    wr8(cpu.a4 + kObjKind, 9);
    CopyPos(cpu.a4, cpu.a6);
  }
  // Actions 1, 2, 3 and 5 have scripts; the others keep the animation.
  if (v <= 5 && v != 4) Script(alder_kind_script(21, v));
}

// The destroyed state of the walkers: points, then the explosion.
void WalkerDown(uint32_t points) {
  // Relies on Sub being 0 when the destroyed state begins. The 2 set below sends later frames
  // straight to the explosion's tick, so the points count once.
  if (Sub() != 0) return ExplodeTick(0x21);
  SetSub(2);
  SetW(kObjPalette, 0);
  Score(points);
  Explode(0x21, 49);
}

}  // namespace

void alder_kind_c21() {
  switch (State()) {
    case 0:
      SetW(kObjHitPoints, 0);
      return PathWalkerSetUp(21);
    case 2:
      return Walker21();
    case 4:
      return WalkerDown(0x0100);
    case 6:
      return alder_obj_free_c();
  }
}

// ---- Kind 22: surface walker -----------------------------------------------------------------

namespace {

constexpr uint32_t kSplashWait = 0x20, kCount = 0x21, kAction = 0x60, kLastAction = 0x61, kFacing = 0x62,
                   kShotsLeft = 0x63, kShootCount = 0x66, kShotDirection = 0x67;
// Two step bytes, because Sub 2 runs the launch and the shooting side by side in the same frame
// and each must keep its own place.
constexpr uint32_t kLaunchStep = 0x07, kShootStep = 0x06;

// The scripts form two groups of four, 0-3 facing left and 4-7 facing right; the launch uses the
// last of each group.
uint32_t WalkScript() { return alder_kind_script(22, B(kFacing) ? 4 : 0); }
uint32_t LaunchScript() { return alder_kind_script(22, B(kFacing) ? 7 : 3); }

// A splash (list A kind 51) at x on the surface line.
void Splash(uint32_t active, int32_t x) {
  if (!Take(alder_obj_alloc_a)) return;
  wr8(cpu.a4 + kObjActive, active);
  wr8(cpu.a4 + kObjKind, 51);
  Place(cpu.a4, x, sx16(SurfaceLine()));
}

void ActionStep22() {
  const uint32_t v = PathCommand();
  // The raw command is stored even when it is 0 or 15, since Walker22 looks for the 15 in kAction.
  // kLastAction takes changes alone, so an entry that lasts many frames does not restart its
  // script.
  SetB(kAction, v);
  if (v == 0 || v == 15 || v == B(kLastAction)) return;
  SetB(kLastAction, v);
  // Actions past the table's 15 keep the facing and the animation.
  if (v > 15) return;
  SetB(kFacing, v >= 8 ? 1 : 0);
  // Six actions share four scripts a side through the mask: action 5 gives 4 & 3 = 0, the script
  // of action 1, and action 14 gives 4 + (5 & 3) = 5. Actions 7 and 8 turn the walker but leave
  // its script alone.
  if ((v >= 1 && v <= 6) || (v >= 9 && v <= 14)) Script(alder_kind_script(22, v <= 6 ? (v - 1) & 3 : 4 + ((v - 9) & 3)));
}

void Launch22() {
  switch (B(kLaunchStep)) {
    case 0:
      // Waits for a player level with the walker or higher (y grows downward) on the side it
      // faces. The loop needs no early exit, as a second match writes the same values again.
      for (uint32_t p = 0; p < 2; ++p) {
        if ((PlayersInPlay() & (1u << p)) == 0) continue;
        const uint32_t r = Record(p);
        const bool facing_side = B(kFacing) ? Px(r) > Px() : Px(r) < Px();
        if (Py(r) <= Py() && facing_side) {
          SetB(kLaunchStep, 2);
          SetSub(4);
          SetB(kCount, 72);
          Script(LaunchScript());
        }
      }
      return;
    case 2:
      // The count starts at 72, so the launch comes 24 frames into the pose. If enemy shots are
      // stopped on that frame, it is skipped and not retried, though the pose still runs its full
      // time.
      if (B(kCount) == 48 && (alder_enemy_shot_stop >> 8) == 0) {
        Call(alder_se_56);
        Call(alder_spawn_c64_here);
        if (cpu.result != 0) {
          const uint32_t c = cpu.a4;
          const bool right = B(kFacing) != 0;
          wr8(c + 0x3b, 0);
          wr8(c + kObjSubKind, 1);
          wr8(c + kObjDirection, right ? 12 : 20);
          Place(c, Px() + (right ? 4 : -4), Py() + 2);
        }
      }
      if (CountDown(kCount)) {
        SetB(kLaunchStep, 4);
        SetB(kCount, 24);
        Script(WalkScript());
      }
      return;
    case 4:
      if (CountDown(kCount)) {
        SetB(kLaunchStep, 6);
        // Sub 6 does not call Launch22, so a walker launches at most once. Shooting, frozen during
        // Sub 4, goes on from the step and count it had.
        SetSub(6);
        Script(WalkScript());
      }
      return;
  }
}

void Shoot22() {
  switch (B(kShootStep)) {
    case 0:
      if (CountBelow(kShootCount)) {
        SetB(kShootCount, 15);
        // At level 0 the row holds thirteen 0s and three 1s, so a random value of 13, 14 or 15
        // starts a burst of one shot. A 0 leaves the count at 15, which spaces out the next roll.
        const uint32_t n = alder_burst_sizes[Level()][Random() & 15];
        if (n > 0) {
          SetB(kShotsLeft, n);
          SetB(kShootCount, 1);
          SetB(kShootStep, 2);
        }
      }
      return;
    case 2:
      if (CountDown(kShootCount)) {
        Call(alder_pick_player_a1);
        // The aim is fixed here and kept through the wait of 40 that follows, so the shot goes
        // where the player was, not where it has moved since.
        SetB(kShotDirection, AimAt(cpu.a1));
        SetB(kShootStep, 4);
        SetB(kShootCount, 40);
      }
      return;
    case 4: {
      // Directions have 32 steps and those below 16 point right, so the muzzle point lies on the
      // side the shot will fly to.
      const int32_t x = Px() + (B(kShotDirection) < 16 ? 24 : -24), y = Py() + 8;
      if (B(kShootCount) == 10 && Py() > sx16(SurfaceLine()) && Take(alder_obj_alloc_a)) {
        wr8(cpu.a4 + kObjActive, 0x81);
        wr8(cpu.a4 + kObjKind, 15);
        Place(cpu.a4, x, y);
      }
      if (!CountBelow(kShootCount)) return;
      SetB(kShootCount, 45);
      if (Take(alder_obj_alloc_d)) {
        wr8(cpu.a4 + kObjActive, 0x81);
        wr8(cpu.a4 + kObjKind, 11);
        wr8(cpu.a4 + kObjDirection, B(kShotDirection));
        Place(cpu.a4, x, y);
        SetTable(cpu.a4, alder_level_shot_table());
      }
      // The shot is counted even when no list D slot was free, so a burst cannot hang. The 45 set
      // above is the gap before the next aim or, after the last shot, before the next roll.
      SetB(kShotsLeft, B(kShotsLeft) - 1);
      SetB(kShootStep, B(kShotsLeft) == 0 ? 0 : 2);
      return;
    }
  }
}

void Walker22SetUp() {
  static constexpr int16_t kHp[5] = {80, 90, 100, 120, 140};
  const uint32_t level = Level();
  // Levels 0-3 give 80 hit points, 4-6 give 90, 7-9 give 100, 10-12 give 120 and higher ones 140.
  SetW(kObjHitPoints, uint32_t(kHp[level <= 3 ? 0 : level <= 6 ? 1 : level <= 9 ? 2 : level <= 12 ? 3 : 4]));
  SetW(kObjPalette, 0);
  SetB(kObjFlash, 0);
  SetB(kLastAction, 0);
  SetB(kSplashWait, 0);
  SetB(kFacing, 0);
  SetB(kShotsLeft, 0);
  SetB(kShootCount, 0);
  PathWalkerSetUp(22);
}

void Walker22() {
  // The palette is rebuilt each frame, so a walker that climbs back over the surface line loses
  // the 19 without further code.
  SetW(kObjPalette, 0);
  if (Py() >= sx16(SurfaceLine())) SetB(kObjPalette, 19);
  // While the wait runs, the surface is not tested. A walker that stays within 4 pixels of the
  // line thus splashes once in 15 frames, not on each one.
  if (B(kSplashWait) != 0) {
    SetB(kSplashWait, B(kSplashWait) - 1);
  } else if (const int32_t d = Py() - sx16(SurfaceLine()); d >= -4 && d <= 4) {
    SetB(kSplashWait, 14);
    Splash(1, Px());
  }
  // Sub 0 follows the path until action 15; 2 walks, shoots and watches for a launch; 4 stands
  // still for the launch; 6 walks and shoots.
  switch (Sub()) {
    case 0:
      PathStep();
      ActionStep22();
      if (B(kAction) == 15) {
        SetSub(2);
        SetB(kShootCount, 30);
        SetB(kShotsLeft, 0);
      }
      break;
    case 2:
      Launch22();
      Shoot22();
      PathStep();
      ActionStep22();
      break;
    case 4:
      Launch22();
      break;
    case 6:
      Shoot22();
      PathStep();
      ActionStep22();
      break;
  }
  HitSmall();
  Flash();
  Anim();
  Cull32();
}

void Walker22Down() {
  // Sub is tested here too, so that the sound, the kill and the item come once. WalkerDown has to
  // be the last call: it gives its points while Sub is still 0, then sets it to 2.
  if (Sub() != 0) return ExplodeTick(0x21);
  Call(alder_se_79);
  CountKill();
  DropItem(2);
  WalkerDown(0x0200);
}

}  // namespace

void alder_kind_c22() {
  RunStates(Walker22SetUp, Walker22, Walker22Down);
}

// ---- Kind 23: homing missile ----------------------------------------------------------------

namespace {

constexpr uint32_t kTarget = 0x52, kHoming = 0x60, kTurnWait = 0x61, kPuffWait = 0x63, kPuffX = 0x64,
                   kPuffY = 0x66;

void MissileSetUp() {
  SetState(2);
  SetB(kObjActive, 0x81);
  SetB(kObjVisible, 1);
  SetB(kObjPriority, 47);
  SetTable(alder_step_table32(0x380));
  SetB(kObjDirection, 24);
  Velocity();
  // With one turn in 8 frames, 120 frames allow at most 15 turns of one step, just short of half
  // the 32-step circle. After that the missile flies straight.
  SetB(kHoming, 120);
  SetB(kTurnWait, 8);
  SetB(kPuffWait, 3);
  SetW(kPuffX, uint32_t(Px()));
  SetW(kPuffY, uint32_t(Py()));
  SetW(kObjHitPoints, 0);
  Script(alder_kind_script(23, 0));
}

void MissileFly() {
  HitSmall();
  Anim();
  Cull32();
  if (B(kHoming) > 0) {
    SetB(kHoming, B(kHoming) - 1);
    if (CountDown(kTurnWait)) {
      SetB(kTurnWait, 8);
      // A target that is no object leaves the missile flying straight.
      if (const uint32_t target = Link(kTarget)) {
        const uint32_t d = AimAt(target), direction = B(kObjDirection);
        const int32_t diff = sx8(d - direction);
        if (diff > 1 || diff < -1) {
          // The difference modulo 32 picks the shorter way round. From direction 24 to an aim of 2
          // it is (2 - 24) & 31 = 10, below 16, so the direction steps up to 25; the outer mask
          // wraps 31 to 0.
          SetB(kObjDirection, (((d - direction) & 31) < 16 ? direction + 1 : direction - 1) & 31);
          Velocity();
        }
      }
    }
  }
  MoveVelocity();
  if (CountDown(kPuffWait)) {
    // The puff goes where the missile was when the wait was last set, three frames back, so it
    // trails behind. The position is saved anew even if no slot was free.
    if (Take(alder_obj_alloc_a)) {
      wr8(cpu.a4 + kObjActive, 2);
      wr8(cpu.a4 + kObjKind, 32);
      Place(cpu.a4, SW(kPuffX), SW(kPuffY));
    }
    SetB(kPuffWait, 3);
    SetW(kPuffX, uint32_t(Px()));
    SetW(kPuffY, uint32_t(Py()));
  }
  if (B(kHoming) > 0) Script(alder_direction_script(B(kObjDirection)));
}

void MissileDown() { MissileShotDown(alder_se_85); }

}  // namespace

void alder_kind_c23() {
  RunStates(MissileSetUp, MissileFly, MissileDown);
}

// ---- Kind 24: dropped load ------------------------------------------------------------------

namespace {

// kOffset has two uses: the load's sideways distance from its carrier while carried, and its
// sideways movement per frame once released.
constexpr uint32_t kOffset = 0x60, kSplashed = 0x62, kLoadFacing = 0x63, kJerk = 0x64;

void LoadSetUp() {
  SetState(2);
  SetB(kObjFlash, 0);
  SetB(kObjVisible, 1);
  SetW(kObjHitPoints, 0);
  SetW(0x2c, 0);
  SetB(kSplashed, 0);
  SetW(kOffset, uint32_t(-4));
  SetW(kJerk, 1);
  SetW(0x28, 256);
  Script(alder_kind_script(24, 0));
  if (B(kLoadFacing) != 0) {
    SetW(kOffset, 4);
    Script(alder_kind_script(24, 1));
  }
}

void Release(bool right) {
  SetSub(2);
  SetW(kOffset, right ? 4 : uint32_t(-4));
  Script(alder_kind_script(24, right ? 3 : 2));
}

void LoadCarried() {
  const uint32_t carrier = Link(kObjLink);
  // With the carrier gone, the load's own facing picks the side. The return matters, as the reads
  // below need a carrier.
  if (carrier == 0) return Release(B(kLoadFacing) != 0);
  // On one frame in eight the load hangs a pixel lower, a slight jolt. It is placed before the
  // release tests, so a fall starts from the carrier's current position.
  Place(cpu.a6, Px(carrier) + SW(kOffset), Py(carrier) + ((FrameByte() & 7) == 0 ? 7 : 6));
  const bool carrying = State(carrier) <= 2 && B(carrier, 0x06) <= 1;
  if (!carrying) return Release(B(carrier, 0x63) != 0);
  // Only a carrier on its path names the side to drop to.
  if (B(carrier, kObjKind) != 17 || B(carrier, kObjPathMode) == 0) return;
  // The command is the fourth byte of a path entry, hence the + 3. The kind and path mode are
  // tested first because the path pointer is followed here.
  const uint32_t action = rd8(L(carrier, kObjPath) + 3);
  if (action == 6 || action == 12) Release(action == 12);
}

void LoadFall() {
  SetPx(Px() + SW(kOffset));
  // The word at 0x2c grows by kJerk before it is applied, so the pull itself increases: 1 on the
  // first falling frame, 10 on the tenth.
  SetW(0x2c, W(0x2c) + W(kJerk));
  Call(alder_obj_accel_y_add);
  const int32_t surface = sx16(SurfaceLine());
  // kSplashed limits the load to one splash, although it may spend several frames in this 16-pixel
  // band.
  if (Scene() == 2 && B(kSplashed) == 0 && Py() >= surface - 8 && Py() <= surface + 7) {
    SetB(kSplashed, 1);
    Splash(1, Px());
  }
}

void LoadDown() {
  if (Sub() != 0) return ExplodeTick(0x21);
  Call(alder_se_75);
  SetSub(2);
  CountKill();
  Score(0x0100);
  Explode(0x21, 49);
}

}  // namespace

void alder_kind_c24() {
  switch (State()) {
    case 0:
      return LoadSetUp();
    case 2:
      Sub() == 0 ? LoadCarried() : LoadFall();
      Anim();
      HitSmall();
      Cull32();
      return;
    case 4:
      return LoadDown();
    case 6:
      return alder_obj_free_c();
  }
}
