// List C kinds 39-42: the fixed installation that cannot be hurt until the
// stage has come far enough and leaves a wreck throwing debris; the cruiser
// that chases a point beside a player and fires heavy shots; the fragments
// a large enemy throws; and the armoured shooter that opens to fire.
#include "shell/system/debug_print.h"
#include "titles/alder/small_enemies/small_enemies.h"

using namespace kit;

namespace {

// kCount is a word at 0x20 and kBlast the byte at 0x21, so they overlap and a store to one changes
// the other. Each phase may use one of them but not both. kStep6 and kStep7 are step counters
// separate from Sub, and a non-zero kNoItem suppresses the item drop.
constexpr uint32_t kStep6 = 0x06, kStep7 = 0x07, kCount = 0x20, kBlast = 0x21, kNoItem = 0x4e;

}  // namespace

// ---- Kind 39: fixed installation -------------------------------------------------------------------

namespace {

constexpr uint32_t kScored = 0x50;
constexpr uint32_t kHurtFrom = 0x611;  // the stage progress from which it can be hit

// Four bursts of explosions and eight of debris, each group as far as list
// A gives objects.
void Burst() {
  struct Piece {
    uint8_t kind, sub_kind;
    int8_t dx, dy;
  };
  static constexpr Piece kBursts[4] = {{12, 4, 16, 48}, {12, 5, 16, -16}, {12, 5, -64, 48}, {12, 4, -64, -16}};
  static constexpr int16_t kDebrisDy[8] = {-16, -8, 0, 128, 16, -8, 0, 128};
  for (const Piece& p : kBursts) {
    // A failed allocation ends this group but not the function, so the debris and the sound still
    // get their turn. Make leaves the new object in cpu.a4, which the next line relies on.
    if (!Make(alder_obj_alloc_a, 2, p.kind, p.sub_kind, Px() + p.dx, Py() + p.dy)) break;
    wr8(cpu.a4 + 0x3b, 1);
  }
  for (int16_t dy : kDebrisDy) {
    if (!Make(alder_obj_alloc_a, 2, 80, 1, Px(), Py() + dy)) break;
    wr8(cpu.a4 + kObjPriority, 16);
  }
  Call(alder_se_80);
}

void InstallationSetUp() {
  SetState(2);
  SetB(kObjVisible, 1);
  SetB(kObjPriority, 1);
  // An installation works the same without its companion.
  if (Make(alder_obj_alloc_a, 2, 56, 4, Px(), Py())) {
    // These writes must come straight after Make, while cpu.a4 still holds the companion.
    wr8(cpu.a4 + kObjVisible, 0);
    wr8(cpu.a4 + kObjState, 0);
    wr8(cpu.a4 + kObjPriority, 60);
    LinkNew();
  }
  SetW(kObjPalette, 0);
  SetB(kObjFlash, 0);
  SetW(kObjHitPoints, 200);
  SetB(kScored, 0);
  Script(alder_kind_script(39, 0));
}

void InstallationRun() {
  // Below this progress the hit check isn't called at all, so shots have no effect; scrolling,
  // animation and culling go on as usual.
  if (rd16(cpu.a5 + kStageProgress) >= kHurtFrom) Call(alder_hit_check_all);
  Call(alder_obj_scroll_xy);
  Anim();
  Call(alder_obj_cull_128);
}

// The wreck stays until it scrolls away; no kill is counted, no item drops.
void InstallationDown() {
  Call(alder_obj_scroll_xy);
  // kScored, cleared in the set-up, takes the place of Sub as the first-call mark, so score and
  // wreck script happen once.
  if (B(kScored) == 0) {
    SetB(kScored, 2);
    SetB(kBlast, 50);
    Score(0x1000);
    SetB(kObjPriority, 1);
    SetW(kObjPalette, 0);
    return Script(alder_kind_script(39, 1));
  }
  if (B(kBlast) != 0) {
    SetB(kBlast, B(kBlast) - 1);
    // Counting down from 50, the low four bits are zero at 48, 32, 16 and 0, which makes four
    // bursts 16 frames apart. At zero the outer test stops them while the wreck itself stays.
    if ((B(kBlast) & 15) == 0) Burst();
  }
  Call(alder_hit_check_all_active);
  Anim();
  Call(alder_obj_cull_128);
}

}  // namespace

void alder_kind_c39() { RunStates(InstallationSetUp, InstallationRun, InstallationDown); }

// ---- Kind 40: cruiser -----------------------------------------------------------------------------

namespace {

// kBasePalette is the colour the cruiser returns to after a hit flash. kChased holds a link rather
// than an address, and Chase resolves it every frame so that a player who has gone shows up as 0.
constexpr uint32_t kBasePalette = 0x60, kChases = 0x64, kSplashWait = 0x65, kChased = 0x66, kChaseDx = 0x6c;
// Scripts: cruising, aiming, firing.
constexpr uint32_t kCruising = 0, kAiming = 1, kFiringPose = 2;

void Script40(uint32_t variant) { Script(alder_kind_script(40, variant)); }
// Velocity() works from the step table in force, so SetTable has to come before the first call, as
// it does in CruiserSetUp.
void Head(uint32_t direction) {
  SetB(kObjDirection, direction);
  Velocity();
}

void CruiserSetUp() {
  SetB(kObjFlash, 0);
  SetState(2);
  SetB(kObjActive, 0x81);
  SetB(kObjVisible, 1);
  SetTable(alder_step_table32(0x200));
  SetB(kObjPriority, 0x1d);
  Head(24);
  SetW(kObjPalette, 0);
  SetW(kBasePalette, 0);
  SetB(kSplashWait, 0);
  static constexpr int16_t kHp[5] = {500, 520, 560, 600, 700};
  // LevelBand returns an index into the table, so the list of limits and the table must have the
  // same number of entries.
  SetW(kObjHitPoints, uint32_t(kHp[LevelBand({3, 6, 9, 12, 15})]));
  // Below the surface line of the stage under water it takes that palette.
  if (Scene() == 2 && sx16(SurfaceLine() - W(kObjYInt)) <= 0) {
    // Both palettes are set because HitFlash and CruiserDown go back to the base one; with just
    // the first, the underwater colour would be lost after a hit. A cruiser exactly on the line
    // counts as below it.
    SetW(kObjPalette, 18);
    SetW(kBasePalette, 18);
  }
  Call(alder_spawn_a23_2_here);
  Script40(kCruising);
}

// The heavy shot and its muzzle flash.
void CruiserFire() {
  // The shot and the flash are allocated separately, and either may fail without the other. The
  // sound belongs to the shot, and the firing pose is shown in any case.
  Call(alder_spawn_d12_here);
  if (cpu.result != 0) {
    Place(cpu.a4, Px(cpu.a4) - 48, Py(cpu.a4) + 4);
    Call(alder_se_103);
  }
  Call(alder_spawn_a29_linked);
  if (cpu.result != 0) {
    wr16(cpu.a4 + 0x2a, uint32_t(-46));
    wr16(cpu.a4 + 0x28, 4);
  }
  Script40(kFiringPose);
}

void Chase() {
  const uint32_t player = alder_link_resolve(L(kChased));
  // Each time this count runs out, one of the eight chases is used up. The last sends the cruiser
  // to step 10, heading right, without the aiming step; the others aim again at the point beside
  // the player. With no player it keeps its heading.
  if (CountBelowW(kCount)) {
    if (CountDown(kChases)) {
      SetB(kStep6, 10);
      SetW(kCount, 10);
      return Head(8);
    }
    SetW(kCount, 20);
    if (player != 0) Head(Aim(Px(player) + SW(kChaseDx), Py(player)));
  }
  if (player != 0) {
    const int32_t dx = Px(player) + SW(kChaseDx) - Px(), dy = Py(player) - Py();
    const int32_t band = (B(kObjSubKind) & 1) ? 48 : 8;
    // The target box is 32 wide and 16 high, or 96 high for odd sub-kinds. With the player at 100
    // and kChaseDx 128, a cruiser at x 240 has dx -12 and is inside. It then backs away to the
    // right for a moment before aiming.
    if (dx >= -16 && dx <= 15 && dy >= -band && dy <= band - 1) {
      SetB(kStep6, 4);
      SetW(kCount, 16);
      return Head(8);
    }
  }
  if (B(kObjSubKind) <= 1) {
    // Sub-kinds 0 and 1 are held between two heights: near the top (56 or less) they don't move on
    // headings 8 to 23, near the bottom (200 or more) not on headings that lead down. They wait
    // there for the next aim instead.
    const uint32_t d = B(kObjDirection);
    if (Py() <= 56 && d >= 8 && d <= 23) return;
    if (Py() >= 200 && (d < 8 || d > 24)) return;
  }
  MoveVelocity();
}

// The first attack runs through steps 0, 2, 4, 6 and 8; after that the cruiser loops through 10,
// 12 and 14, drifting right and firing.
void CruiserStep() {
  switch (B(kStep6)) {
    case 0:
      MoveVelocity();
      if (Px() <= 384) {
        static constexpr uint8_t kDx[3] = {128, 112, 96};
        SetB(kStep6, 2);
        SetW(kCount, 20);
        SetB(kChases, 8);
        SetW(kChaseDx, kDx[LevelBand({4, 10, 15})]);
        Call(alder_pick_player_a1);
        SetL(kChased, alder_link_of(cpu.a1));
      }
      return;
    case 2:
      return Chase();
    case 4:
      if (CountBelowW(kCount)) {
        SetB(kStep6, 6);
        SetW(kCount, 41);
        return Script40(kAiming);
      }
      return MoveVelocity();
    case 6:
    // Shared by the first shot and the repeated ones. Adding 2 leads from 6 to 8 and from 12 to
    // 14, and those differ in how long the next drift lasts (40 or 16).
    case 12:
      if (CountDownW(kCount)) {
        SetB(kStep6, B(kStep6) + 2);
        SetW(kCount, 20);
        CruiserFire();
      }
      return;
    case 8:
      if (CountDownW(kCount)) {
        SetB(kStep6, 10);
        SetW(kCount, 40);
        Script40(kCruising);
      }
      return;
    case 10:
      // The count runs only while x is 432 or less, because the second test is skipped beyond
      // that. A cruiser that drifts past 432 first fires no more and moves on to the right until
      // it is culled.
      if (Px() <= 432 && CountDownW(kCount)) {
        SetB(kStep6, 12);
        SetW(kCount, 41);
        return Script40(kAiming);
      }
      return SetPx(Px() + 2);
    case 14:
      if (CountDownW(kCount)) {
        SetB(kStep6, 10);
        SetW(kCount, 16);
        Script40(kCruising);
      }
      return;
  }
}

void CruiserRun() {
  CruiserStep();
  Anim();
  if (Scene() == 2) SplashCheck(kSplashWait);
  HitSmall();
  HitFlash(W(kBasePalette));
  Cull32();
}

void CruiserDown() {
  switch (Sub()) {
    case 0:
      CountKill();
      Call(alder_se_80);
      SetSub(2);
      // Removes a hit flash that may still be showing. The base colour stays for the short wait in
      // Sub 2 and gives way to palette 0 when the explosion timer starts.
      SetW(kObjPalette, W(kBasePalette));
      Score(0x1000);
      if (W(kNoItem) == 0) DropItem(2);
      SetB(kBlast, 2);
      return Script(alder_explosion_script());
    case 2:
      if (CountDown(kBlast)) {
        SetSub(4);
        SetB(kBlast, 49);
        SetW(kObjPalette, 0);
      }
      return Anim();
    case 4:
      return ExplodeTick(kBlast);
  }
}

}  // namespace

void alder_kind_c40() { RunStates(CruiserSetUp, CruiserRun, CruiserDown); }

// ---- Kind 41: thrown fragment ---------------------------------------------------------------------

namespace {

// A signed whole number of pixels that an arcing fragment moves sideways each frame.
constexpr uint32_t kDrift = 0x2e;

// Sub-kinds 0 and 1 are straight, 2 and up arc.
bool Arcing() { return B(kObjSubKind) / 2 != 0; }

// Only the thrower gives a straight fragment its step table; one placed
// without it (by a stage record) is refused once and freed.
bool Untabled() {
  if (Arcing() || L(kObjStepTable) != 0) return false;
  // The flag is static, so the message appears once per run although each such fragment is freed.
  // It is printed before the free, while the record still holds the sub-kind.
  static bool reported = false;
  if (!reported) {
    reported = true;
    DebugPrint("ALDER: list C kind 41 sub-kind %u has no step table; the object at 0x%08x is freed\n", B(kObjSubKind),
               cpu.a6);
  }
  Call(alder_obj_free_c);
  return true;
}

void FragmentSetUp() {
  // Must come first and end the set-up: when it returns true the object has already been freed and
  // its record may not be written.
  if (Untabled()) return;
  SetB(kObjFlash, 0);
  SetState(2);
  SetB(kObjPriority, 15);
  SetB(kObjVisible, 1);
  static constexpr int16_t kHp[5] = {100, 140, 180, 220, 260};
  SetW(kObjHitPoints, uint32_t(kHp[LevelBand({3, 6, 9, 12, 15})]));
  // Arcing fragments leave before Velocity(), which would need the step table they are allowed to
  // lack.
  if (Arcing()) return Script(alder_kind_script(41, 4));
  Velocity();
  // Sixteen entries of nine looks.
  static constexpr uint8_t kLooks[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 0, 1, 2, 3, 4, 5, 6};
  // The result is dropped but the generator moves on; without this call the look below and later
  // random choices would change.
  Random();
  // The mask keeps bits 2 to 5, and dividing by 4 gives 0 to 15. A random 0x2d becomes 0x2c, entry
  // 11, look 2. Looks 0 to 6 appear twice in the table, so they come up twice as often as 7 and 8.
  Script(alder_kind_script(41, kLooks[(Random() & 0x3c) / 4]));
}

void FragmentRun() {
  if (Arcing()) {
    Call(alder_obj_accel_y_sub);
    SetPx(Px() + SW(kDrift));
  } else {
    MoveVelocity();
  }
  HitSmall();
  Flash();
  Anim();
  Cull32();
}

// Fragments count no kill and drop nothing; only the arcing ones score.
void FragmentDown() {
  if (Sub() == 0) {
    SetSub(2);
    Call(alder_se_75);
    if (Arcing()) Score(0x0100);
    SetW(kObjPalette, 0);
    return Explode(kBlast, 50);
  }
  ExplodeTick(kBlast);
}

}  // namespace

void alder_kind_c41() { RunStates(FragmentSetUp, FragmentRun, FragmentDown); }

// ---- Kind 42: armoured shooter --------------------------------------------------------------------

namespace {

// kFacing is added to a script number, so it must stay 0 or 1. kHomed holds a link to the player
// picked at the start, resolved again before use.
constexpr uint32_t kFacing = 0x62, kPathCommand = 0x63, kShots = 0x64, kLastCommand = 0x65, kRunEnd = 0x66,
                   kHomed = 0x68;
constexpr uint32_t kClosed = 0x83, kOpen = 0x81;
// Scripts by facing (0 left, 1 right): closed, open (firing), closing,
// opening.
constexpr uint32_t kClosedPose = 0, kOpenPose = 2, kClosing = 4, kOpening = 6;

bool FacesRight() { return B(kFacing) != 0; }
void Pose(uint32_t variant) { Script(alder_kind_script(42, variant + B(kFacing))); }

void ShooterSetUp() {
  SetState(2);
  SetB(kObjFlash, 0);
  SetB(kObjActive, kClosed);
  SetB(kObjVisible, 1);
  SetW(kObjPathMode, 0);
  SetB(kObjPriority, 0x20);
  static constexpr int16_t kHp[5] = {100, 120, 140, 160, 180};
  SetW(kObjHitPoints, uint32_t(kHp[LevelBand({3, 6, 9, 12, 15})]));
  // Sub-kinds 0 to 2 face left and 3 upwards face right. Within each group the third (2 and 5) is
  // the homing one.
  SetB(kFacing, B(kObjSubKind) >= 3 ? 1 : 0);
  SetB(kPathCommand, 0);
  SetB(kLastCommand, 0);
  SetB(kShots, 0);
  SetB(kStep6, 0);
  SetB(kStep7, 0);
  Pose(kClosedPose);
}

void Shoot() {
  // With no free object the shot is dropped along with its sound, and the firing cycle goes on as
  // if it had been fired.
  if (!Take(alder_obj_alloc_d)) return;
  wr8(cpu.a4 + kObjActive, 0x83);
  wr8(cpu.a4 + kObjKind, 2);
  wr8(cpu.a4 + kObjSubKind, 9);
  Place(cpu.a4, Px() + (FacesRight() ? 8 : -24), Py() - 8);
  wr32(cpu.a4 + kObjVelY, FacesRight() ? 0x60000 : uint32_t(-0x60000));
  Call(alder_se_48);
}

// Commands 1 and 9 close the shooter; the others open it.
void PathCommandStep() {
  const uint32_t command = PathCommand();
  SetB(kPathCommand, command);
  // Commands 0 and 15 leave the last command alone; 15 is picked up from kPathCommand by
  // PathShooter. Ignoring a repeated command keeps the pose from restarting every frame.
  if (command == 0 || command == 15 || command == B(kLastCommand)) return;
  SetB(kLastCommand, command);
  const bool closed = command == 1 || command == 9;
  SetB(kObjActive, closed ? kClosed : kOpen);
  // The commands left out (5, 7, 8 and 13) change the active value but keep the current pose.
  const bool animated = (command >= 1 && command <= 4) || command == 6 || (command >= 9 && command <= 12) || command == 14;
  if (animated) Pose(closed ? kClosedPose : kOpenPose);
}

void PathShooter() {
  // The path is followed only in step 0. Command 15 stops the shooter there for one to three
  // shots, and the path resumes when kShots runs out.
  if (B(kStep6) == 0) {
    PathStep();
    PathCommandStep();
    if (B(kPathCommand) != 15) return;
    static constexpr uint8_t kShotsByLevel[3] = {1, 2, 3};
    SetB(kStep6, 2);
    SetW(kCount, 36);
    SetB(kShots, kShotsByLevel[LevelBand({3, 11, 15})]);
    return Pose(kOpenPose);
  }
  // One shot is fired per 36-count cycle, at the moment the count reads 15, so that it falls
  // inside the firing pose started at the cycle's beginning.
  if (W(kCount) == 15) Shoot();
  if (!CountDownW(kCount)) return;
  SetW(kCount, 36);
  Pose(kOpenPose);
  if (CountDown(kShots)) SetB(kStep6, 0);
}

// Opens, waits, fires once and closes again; then the next step (+6).
void OpenAndFire() {
  switch (B(kStep7)) {
    case 0:
      SetB(kStep7, 2);
      SetW(kCount, 27);
      SetB(kObjActive, kOpen);
      return Pose(kOpening);
    case 2:
      if (CountDownW(kCount)) {
        static constexpr uint8_t kWaits[5] = {40, 30, 20, 10, 5};
        SetB(kStep7, 4);
        SetW(kCount, kWaits[LevelBand({3, 6, 9, 12, 15})]);
      }
      return;
    case 4:
      if (CountDownW(kCount)) {
        SetB(kStep7, 6);
        SetW(kCount, 36);
        Pose(kOpenPose);
      }
      return;
    case 6:
      if (W(kCount) == 15) Shoot();
      if (CountDownW(kCount)) {
        SetB(kStep7, 8);
        SetW(kCount, 27);
        Pose(kClosing);
      }
      return;
    case 8:
      if (CountDownW(kCount)) {
        SetB(kStep7, 0);
        // kStep7 goes back to 0 so the next firing step can use this function again, and adding 2
        // to kStep6 hands control back to HomingShooter (6 to 8, 12 to 14, 18 to 20).
        SetB(kStep6, B(kStep6) + 2);
        SetB(kObjActive, kClosed);
        Pose(kClosedPose);
      }
      return;
  }
}

// The steps run 0 to 20 in order, though the cases aren't listed that way: a run in, a short
// pursuit, then fire, follow the path, fire, move up or down, fire and leave.
void HomingShooter() {
  const bool right = FacesRight();
  switch (B(kStep6)) {
    case 0: {
      SetB(kStep6, 2);
      Call(alder_pick_player_a1);
      SetL(kHomed, alder_link_of(cpu.a1));
      const uint32_t d = AimAt(cpu.a1);
      if (right) {
        SetB(kObjDirection, d == 5 || d == 6 ? d : 4);
      } else {
        // The run-in is limited to directions 25 to 28, from just below straight left to a
        // downward diagonal. A player at 30 gives 28, one at 12 gives 25. Facing right, the choice
        // is 4, 5 or 6.
        SetB(kObjDirection, d == 26 || d == 27 ? d : (d >= 28 || d < 8) ? 28 : 25);
      }
      SetW(kRunEnd, right ? 128 : 384);
      SetTable(alder_step_table32(right ? 0x180 : 0x320));
      return Velocity();
    }
    case 2:
      MoveVelocity();
      if (right ? Px() >= SW(kRunEnd) : Px() <= SW(kRunEnd)) {
        SetB(kStep6, 4);
        SetW(kCount, 10);
      }
      return;
    case 4:
      // Unlike the run-in, this step aims afresh every frame. If the player is gone the last
      // direction is kept.
      if (const uint32_t player = alder_link_resolve(L(kHomed))) SetB(kObjDirection, AimAt(player));
      MoveDir();
      if (CountBelowW(kCount)) SetB(kStep6, 6);
      return;
    case 8:
      SetB(kStep6, 10);
      SetW(kCount, 36);
      [[fallthrough]];
    case 10:
      PathStep();
      if (CountDownW(kCount)) SetB(kStep6, 12);
      return;
    case 14:
      SetB(kStep6, 16);
      SetTable(alder_step_table32(0x320));
      SetW(kCount, 28);
      // Direction 0 is down and 16 is up, so the shooter crosses towards the other half of the
      // screen before its last shot.
      SetB(kObjDirection, Py() < 128 ? 0 : 16);
      return Velocity();
    case 16:
      MoveVelocity();
      if (CountDownW(kCount)) SetB(kStep6, 18);
      return;
    case 6:
    case 12:
    case 18:
      return OpenAndFire();
    case 20:
      // Out the way it came in.
      return AddX(right ? -0x32000 : 0x32000);
  }
}

void ShooterRun() {
  const uint32_t sub_kind = B(kObjSubKind);
  if (sub_kind == 2 || sub_kind == 5) {
    HomingShooter();
  } else {
    PathShooter();
  }
  HitSmall();
  Flash();
  Anim();
  Cull32();
}

void ShooterDown() {
  if (Sub() == 0) {
    CountKill();
    Call(alder_se_75);
    if (W(kNoItem) == 0) DropItem(2);
    SetSub(2);
    SetW(kObjPalette, 0);
    Score(0x1000);
    SetW(kCount, 50);
    Script(alder_explosion_script());
  }
  // Also runs on the first call, so the frame that loads 50 already counts. State 6 then lets the
  // object be freed.
  if (CountDownW(kCount)) SetState(6);
  Anim();
}

}  // namespace

void alder_kind_c42() { RunStates(ShooterSetUp, ShooterRun, ShooterDown); }
