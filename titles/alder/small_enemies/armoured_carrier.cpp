// List C kind 51: the armoured carrier, ten objects of the kind: the body
// (sub-kind 0) that walks in, patrols keeping its distance from the players
// and, destroyed, slides away as a wreck that releases a patrol carrier;
// and nine parts riding on it (sub-kinds 2-18): three gun turrets and
// armour pieces that give points when shot off. The whole vehicle is solid
// but cannot be hurt for its first 180 frames.
#include "titles/alder/small_enemies/small_enemies.h"

using namespace kit;

namespace {

constexpr uint32_t kCount = 0x20, kTargetPriority = 0x3d, kHalf = 0x50, kDelay = 0x54, kLive = 0x56,
                   kFromRight = 0x57, kCheckWait = 0x5a, kTurnLock = 0x5b, kLockWait = 0x5c, kEntryWait = 0x60;
constexpr uint32_t kDelayFrames = 180;
// The body waits this many frames for list C to have room for its parts.
constexpr uint32_t kSetUpTries = 255;
// Scripts: the body's walking, damaged and wreck; a part's own, damaged
// and wreck.
constexpr uint32_t kWalking = 0, kBodyDamaged = 1, kBodyWreck = 2, kPart = 3, kPartDamaged = 7, kPartWreck = 6;

uint32_t PartScript(uint32_t variant) { return alder_kind_script(51, variant); }

// An explosion of list A kind 12 at an offset, with its sound.
bool Explosion(uint32_t sub_kind, int32_t dx, int32_t dy) {
  if (!Make(alder_obj_alloc_a, 0x02, 12, sub_kind, Px() + dx, Py() + dy)) return false;
  Call(alder_se_76);
  return true;
}

// ---- The body ----

void BodySetUp() {
  SetB(kObjActive, 0x83);
  SetB(kTargetPriority, 8);
  SetW(kDelay, kDelayFrames);
  SetB(kLive, 0);
  SetB(kTurnLock, 0);
  SetB(kLockWait, 0);
  SetB(kFromRight, 0);
  SetB(kCheckWait, 1);
  SetB(kEntryWait, 150);
  SetB(kObjFlash, 0);
  SetW(kObjPalette, 0);
  if (Px() >= 336) SetB(kFromRight, 1);
  static constexpr int16_t kHp[2][7] = {{400, 440, 500, 560, 620, 680, 740}, {600, 660, 750, 840, 930, 1020, 1110}};
  SetW(kObjHitPoints, TwoRowHp(kHp));
  SetW(kHalf, W(kObjHitPoints) / 2);
  SetB(kObjPriority, 17);
  // Its parts need nine more slots; it waits for them a limited time.
  if (rd8(cpu.a5 + kListC.free_count) <= 9) {
    SetSub(Sub() + 1);
    if (Sub() >= kSetUpTries) alder_obj_free_c();
    return;
  }
  for (uint32_t part = 1; part <= 9; ++part) {
    if (!Make(alder_obj_alloc_c, 0x83, 51, 2 * part, Px(), Py())) break;
    wr8(cpu.a4 + kObjPriority, part == 1 ? 16 : 16 + part);
    LinkNew();
    wr16(cpu.a4 + kDelay, kDelayFrames);
    wr8(cpu.a4 + kTargetPriority, 6);
    wr8(cpu.a4 + kLive, 0);
  }
  SetState(2);
  SetSub(0);
  SetW(kCount, 9900);
  SetB(kObjVisible, 1);
  Script(alder_kind_script(51, kWalking));
}

void BodyRun() {
  Call(alder_obj_live_after_delay);
  if (CountDownW(kCount)) {
    SetState(4);
    return SetSub(0);
  }
  static constexpr uint8_t kChecks[4] = {120, 110, 100, 90};
  const CarrierPatrol patrol{kChecks[Level() / 4], 0xc800, 176, 400};
  switch (Sub()) {
    case 0:
      if (CountDown(kEntryWait)) SetSub(2);
      break;
    case 2:
      if (B(kFromRight) != 0) {
        if (Px() >= 336) SetPx(Px() - 1);
        if (Px() < 336) SetSub(4);
      } else {
        if (Px() < 336) SetPx(Px() + 1);
        if (Px() >= 336) SetSub(4);
      }
      break;
    case 4:
      if (SW(kObjHitPoints) >= SW(kHalf)) {
        CarrierPatrolStep(patrol);
      } else if (Explosion(5, -8, -56)) {
        Score(0x0100);
        SetW(kObjPalette, 0);
        Script(alder_kind_script(51, kBodyDamaged));
        SetSub(6);
      }
      Anim();
      break;
    case 6:
      CarrierPatrolStep(patrol);
      Anim();
      break;
  }
  HitSmall();
  Flash();
  Call(alder_obj_scroll_y);
  Call(alder_obj_cull_128);
}

// The wreck slides left 7 pixels a frame, so it is mostly gone before its
// countdown would give the 2000 points.
void BodyDown() {
  SetPx(Px() - 7);
  switch (Sub()) {
    case 0:
      if (Explosion(5, -8, -40) && Make(alder_obj_alloc_c, 0x81, 50, 0, Px(), Py())) {
        wr8(cpu.a4 + kTargetPriority, 5);
      }
      CountKill();
      SetSub(2);
      SetW(kCount, 120);
      SetB(kTargetPriority, 0);
      SetW(kObjPalette, 0);
      Script(alder_kind_script(51, kBodyWreck));
      break;
    case 2:
      if (CountDown(kCount)) {
        SetSub(4);
        Score(0x2000);
      }
      Anim();
      break;
    case 4:
      if (CountDown(kCount)) {
        SetState(6);
        SetB(kCount, 1);
      }
      Anim();
      break;
  }
  Call(alder_obj_cull_128);
}

// A culled wreck comes here with whatever its countdown holds.
void BodyRemoval() {
  if (CountDown(kCount)) return alder_obj_free_c();
  Anim();
}

void Body() {
  switch (State()) {
    case 0:
      return BodySetUp();
    case 2:
      return BodyRun();
    case 4:
      return BodyDown();
    case 6:
      return BodyRemoval();
  }
}

// ---- The parts ----

uint32_t TheBody() { return Link(kObjLink); }
bool BodyAlive(uint32_t body) { return body != 0 && (State(body) == 0 || State(body) == 2); }
bool BodyUpTo4(uint32_t body) { return body != 0 && State(body) <= 4; }

void HitStep() {
  HitSmall();
  Flash();
}
void FollowAt(uint32_t body, int32_t dx, int32_t dy) { Place(cpu.a6, Px(body) + dx, Py(body) + dy); }
// Follows a living body; a part whose body is no longer alive is removed.
bool Follow() {
  const uint32_t body = TheBody();
  if (!BodyAlive(body)) {
    alder_obj_free_c();
    return false;
  }
  FollowAt(body, 0, 0);
  return true;
}
// The hitter of the body's end goes to the part it ends.
void EndWithBody(uint32_t body) {
  SetState(4);
  SetSub(0);
  if (body != 0) SetB(kObjOwner, B(body, kObjOwner));
}

// A shot-off piece: its effect (tried again next frame when list A is
// full), its points and its wreck.
void ShotOff(int32_t dx, int32_t dy, uint32_t active, uint32_t points) {
  if (Sub() != 0) {
    Follow();
    return;
  }
  if (!Follow()) return;
  if (!Explosion(7, dx, dy)) return Anim();
  SetB(kObjActive, active);
  Score(points);
  SetW(kObjPalette, 0);
  Script(PartScript(kPartWreck));
  SetSub(2);
}

uint32_t ByLevel(const int16_t (&table)[16]) { return uint32_t(table[Level()]); }

void PartSetUp(uint32_t hp) {
  SetState(2);
  SetB(kObjVisible, 1);
  SetW(kObjHitPoints, hp);
  SetW(kHalf, hp / 2);
  SetB(kObjFlash, 0);
  SetW(kObjPalette, 0);
  Script(PartScript(kPart));
}

// Sub-kind 2: slides out from under the body, then rides on it.
void SlidingPiece() {
  constexpr uint32_t kDy = 0x28, kDx = 0x2a;
  switch (State()) {
    case 0:
      PartSetUp(80);
      Place(cpu.a6, Px() - 48, Py() + 48);
      SetW(kDx, 48);
      SetW(kDy, 48);
      return;
    case 2: {
      Call(alder_obj_live_after_delay);
      const uint32_t body = TheBody();
      if (!BodyAlive(body)) return alder_obj_free_c();
      switch (Sub()) {
        case 0:
          if (CountDownW(kDx)) SetSub(2);
          FollowAt(body, -SW(kDx), SW(kDy));
          break;
        case 2:
          if (CountDownW(kDy)) SetSub(4);
          FollowAt(body, 0, SW(kDy));
          break;
        default:
          HitStep();
          FollowAt(body, 0, 0);
          break;
      }
      return Call(alder_obj_cull_128);
    }
    case 4:
      return ShotOff(32, -72, 0x02, 0x0100);
    default:
      return alder_obj_free_c();
  }
}

// Sub-kinds 8 and 18: ride on the body; shot off, they leave a wreck.
void Piece8() {
  static constexpr int16_t kHp[16] = {120, 120, 120, 120, 120, 120, 120, 140, 140, 140, 140, 140, 160, 160, 180, 200};
  switch (State()) {
    case 0:
      return PartSetUp(ByLevel(kHp));
    case 2:
      Call(alder_obj_live_after_delay);
      HitStep();
      if (!Follow()) return;
      return Call(alder_obj_cull_128);
    case 4:
      return ShotOff(-48, -64, 0x02, 0x0200);
    default:
      return alder_obj_free_c();
  }
}

void RockingPiece() {
  constexpr uint32_t kRockWait = 0x52, kRock = 0x53;
  static constexpr int16_t kHp[16] = {120, 120, 120, 120, 120, 120, 120, 120, 120, 120, 140, 140, 140, 160, 160, 200};
  switch (State()) {
    case 0:
      PartSetUp(ByLevel(kHp));
      SetB(kRockWait, 1);
      return SetB(kRock, 0);
    case 2:
      Call(alder_obj_live_after_delay);
      HitStep();
      if (CountDown(kRockWait)) {
        SetB(kRock, B(kRock) ^ 2);
        SetB(kRockWait, 4);
      }
      if (!Follow()) return;
      if (B(kRock) != 0) SetPy(Py() + 1);
      Anim();
      return Call(alder_obj_cull_128);
    case 4:
      return ShotOff(-72, -16, 0x02, 0x0400);
    default:
      return alder_obj_free_c();
  }
}

// Sub-kind 10: cannot be hit; it stays with the wreck.
void UnhittablePiece() {
  switch (State()) {
    case 0:
      PartSetUp(0);
      SetB(kObjActive, 0x83);
      return SetB(kTargetPriority, 0);
    case 2: {
      Call(alder_obj_live_after_delay);
      const uint32_t body = TheBody();
      if (BodyAlive(body)) {
        SetPx(Px(body));
        Call(alder_obj_scroll_y);
        Anim();
      } else {
        EndWithBody(body);
      }
      return Call(alder_obj_cull_128);
    }
    case 4: {
      const uint32_t body = TheBody();
      if (!BodyUpTo4(body)) return alder_obj_free_c();
      return SetPx(Px(body));
    }
    default:
      return alder_obj_free_c();
  }
}

// Sub-kind 12: gives points and an effect when it is half shot through,
// stays with the wreck.
void Piece12() {
  static constexpr int16_t kHp[7] = {200, 220, 240, 280, 320, 360, 400};
  switch (State()) {
    case 0:
      PartSetUp(uint32_t(kHp[LevelBand({3, 6, 9, 11, 13, 14, 15})]));
      return SetB(kTargetPriority, 7);
    case 2: {
      Call(alder_obj_live_after_delay);
      const uint32_t body = TheBody();
      if (Sub() == 0) {
        HitStep();
        if (State() != 2) return;
        if (SW(kObjHitPoints) >= SW(kHalf)) {
          if (BodyAlive(body)) {
            FollowAt(body, 0, 0);
          } else {
            EndWithBody(body);
          }
        } else {
          SetSub(2);
          if (BodyAlive(body)) {
            FollowAt(body, 0, 0);
            SetW(kObjPalette, 0);
            Script(PartScript(kPartDamaged));
            Score(0x0200);
            Explosion(7, -52, -36);
          }
        }
      } else if (body != 0) {
        FollowAt(body, 0, 0);
      } else {
        return alder_obj_free_c();
      }
      return Call(alder_obj_cull_128);
    }
    case 4: {
      const uint32_t body = TheBody();
      if (!BodyUpTo4(body)) return SetState(6);
      FollowAt(body, 0, 0);
      if (Sub() == 0) {
        if (!Explosion(7, -52, -36)) return Anim();
        SetW(kObjPalette, 0);
        Script(PartScript(kPartWreck));
        return SetSub(2);
      }
      return Anim();
    }
    default:
      return alder_obj_free_c();
  }
}

// Sub-kind 16: gives points and an effect when half shot through; shot
// off, it stays solid.
void Piece16() {
  switch (State()) {
    case 0:
      return PartSetUp(200);
    case 2:
      Call(alder_obj_live_after_delay);
      HitStep();
      if (State() != 2) return;
      if (Sub() != 0) {
        if (!Follow()) return;
      } else if (SW(kObjHitPoints) >= 100) {
        if (!Follow()) return;
      } else {
        SetSub(2);
        const uint32_t body = TheBody();
        if (!BodyAlive(body)) {
          EndWithBody(body);
          return;
        }
        FollowAt(body, 0, 0);
        Explosion(7, 12, -36);
        Score(0x0100);
        SetW(kObjPalette, 0);
        Script(PartScript(kPartDamaged));
      }
      return Call(alder_obj_cull_128);
    case 4:
      ShotOff(8, -32, 0x83, 0x0200);
      if (B(kObjActive) == 0) return;
      if (Sub() == 2) Call(alder_obj_cull_128);
      return HitStep();
    default:
      return alder_obj_free_c();
  }
}

// ---- The turrets ----

constexpr uint32_t kHeight = 0x28, kBehind = 0x2a, kAimWait = 0x3b, kFireWait = 0x5d, kFireRequest = 0x5e,
                   kWanted = 0x5f;

struct Muzzle {
  int8_t dx, dy;
};

void TurretSetUp(uint32_t hp, uint32_t behind, uint32_t first_fire_wait) {
  PartSetUp(hp);
  SetW(kHeight, 60);
  SetW(kBehind, behind);
  SetB(kObjDirection, 24);
  SetB(kAimWait, 60);
  SetB(kWanted, 0);
  SetB(kFireWait, first_fire_wait);
  SetB(kFireRequest, 0);
}

// Whether the turret is still on its body (followed, hit checked).
bool TurretRide() {
  Call(alder_obj_live_after_delay);
  const uint32_t body = TheBody();
  if (!BodyAlive(body)) {
    alder_obj_free_c();
    return false;
  }
  FollowAt(body, -SW(kBehind), -SW(kHeight));
  HitStep();
  return true;
}

// Turret A (sub-kind 6): the patrol carrier's turret with heavier shots.
void TurretA() {
  static constexpr int16_t kHp[2][16] = {
      {340, 340, 340, 340, 380, 380, 380, 420, 420, 450, 460, 470, 480, 500, 540, 590},
      {500, 500, 520, 520, 560, 560, 600, 600, 640, 640, 700, 700, 740, 780, 840, 900}};
  static constexpr Muzzle kMuzzles[9] = {{-1, -26},  {-5, -25},  {-5, -25},  {-11, -22}, {-11, -22},
                                         {-15, -18}, {-18, -13}, {-18, -13}, {-19, -7}};
  static constexpr uint8_t kShotDirections[9] = {8, 9, 9, 9, 10, 10, 11, 11, 12};
  switch (State()) {
    case 0:
      return TurretSetUp(uint32_t(kHp[PlayersInPlay() == 3][Level()]), 38, 1);
    case 2: {
      if (!TurretRide()) return;
      if (TurretAimAndFire()) {
        static constexpr uint16_t kSpeeds[5] = {0x400, 0x440, 0x480, 0x4c0, 0x500};
        const uint32_t d = B(kObjDirection);
        const uint32_t at = d < 16 ? 0 : d > 24 ? 8 : d - 16;
        if (FireShot(8, 0, Px() + kMuzzles[at].dx, Py() + kMuzzles[at].dy, kShotDirections[at],
                     alder_step_table16(kSpeeds[LevelBand({3, 7, 11, 14, 15})]))) {
          Call(alder_se_52);
        }
      }
      Anim();
      return Call(alder_obj_cull_128);
    }
    case 4:
      SetState(6);
      return Score(0x0200);
    default:
      return alder_obj_free_c();
  }
}

// Turret B (sub-kinds 4 and 14): aims every 48 frames within directions
// 20-28 and fires a shot spread by the frame when its fire countdown runs
// out with a request; without one the countdown runs a whole 256 frames.
void TurretB(const Muzzle (&muzzles)[9], uint32_t hp, uint32_t behind, uint32_t first_fire_wait) {
  switch (State()) {
    case 0:
      return TurretSetUp(hp, behind, first_fire_wait);
    case 2: {
      if (!TurretRide()) return;
      if (CountDown(kAimWait)) {
        SetB(kAimWait, 48);
        SetB(kWanted, AimAt(TurretTarget()));
        const uint32_t d = B(kObjDirection);
        if (B(kWanted) == d) {
          SetB(kFireRequest, 1);
        } else {
          const uint32_t next = B(kWanted) < d ? d - 1 : d + 1;
          SetB(kObjDirection, next < 20 ? 20 : next > 28 ? 28 : next);
          if (B(kWanted) == B(kObjDirection)) SetB(kFireRequest, 1);
          Script(alder_direction_script(B(kObjDirection)));
        }
      }
      if (CountDown(kFireWait) && B(kFireRequest) != 0) {
        SetB(kFireWait, 1);
        static constexpr int8_t kSpread[16] = {0, 1, -1, -1, -1, -1, 1, 1, 1, 1, -1, -1, -1, -1, 1, 0};
        static constexpr uint16_t kSpeeds[5] = {0x320, 0x340, 0x380, 0x3c0, 0x400};
        static constexpr uint8_t kIntervals[5] = {80, 60, 48, 32, 24};
        const uint32_t slot = (cpu.a6 - cpu.a5 - kListC.first_slot) / kListC.slot_bytes;
        const uint32_t d = B(kObjDirection);
        const Muzzle& m = muzzles[d - 20];
        const uint32_t band = LevelBand({3, 7, 11, 14, 15});
        if (FireShot(11, 0, Px() + m.dx, Py() + m.dy, (d + kSpread[(FrameByte() + 31 - slot) & 15]) & 31,
                     alder_step_table32(kSpeeds[band]))) {
          SetB(kFireRequest, 0);
          SetB(kFireWait, kIntervals[band]);
          Call(alder_se_51);
        }
      }
      Anim();
      return Call(alder_obj_cull_128);
    }
    case 4:
      SetState(6);
      return Score(0x0200);
    default:
      return alder_obj_free_c();
  }
}

void Gun4() {
  static constexpr Muzzle kMuzzles[9] = {{-25, -6}, {-25, -6}, {-26, -4}, {-26, -4}, {-26, -1},
                                         {-26, 3},  {-26, 3},  {-25, 6},  {-25, 6}};
  TurretB(kMuzzles, 120, 31, 255);
}

void Gun14() {
  static constexpr Muzzle kMuzzles[9] = {{-7, -4}, {-7, -4}, {-8, -1}, {-8, -1}, {-8, 3},
                                         {-8, 6},  {-8, -1}, {-7, 9},  {-7, 9}};
  static constexpr int16_t kHp[16] = {240, 240, 240, 260, 260, 260, 280, 280, 280, 280, 300, 300, 320, 320, 360, 440};
  TurretB(kMuzzles, ByLevel(kHp), 32, 225);
}

}  // namespace

void alder_kind_c51() {
  static constexpr Routine kParts[10] = {Body,           SlidingPiece, Gun4,  TurretA, Piece8,
                                         UnhittablePiece, Piece12,     Gun14, Piece16, RockingPiece};
  const uint32_t part = B(kObjSubKind) / 2;
  kParts[part < 10 ? part : 9]();
}
