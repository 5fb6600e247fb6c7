// List B kind 11: the fifteen parts the flame fortress carries. Targets
// (hatch, plate, flame gun, block, lid) take hits and give points, overlays
// show another part's damage, the height parts pick a frame by their
// height, the flame gun and the spray emitter fire the body's attacks, and
// the face turns toward the first player.
#include "titles/alder/large_enemies/flame_fortress.h"

#include "titles/alder/objects/object_sounds.h"

using namespace kit;
using namespace fortress;

namespace {

// Part fields.
constexpr uint32_t kStage = 0x05, kNoScore = 0x60, kLastY = 0x70, kDirection = 0x72, kPrevDirection = 0x73,
                   kReleases = 0x74, kBursts = 0x70, kGunStage = 0x06, kCompanion = 0x5c, kHeightOffset = 0x5d,
                   kShotDelay = 0x20, kShotsLeft = 0x70, kSoundDelay = 0x71, kFacing = 0x70, kPrevFacing = 0x71;

// ---- Tables ------------------------------------------------------------------------------------

constexpr uint16_t alder_b11_hatch_hp_table[2][5] = {{1200, 1400, 1600, 1800, 2000}, {1800, 2000, 2400, 2700, 3000}};
// An eighth of the hit points, with 337.5 rounded up to 338. The hatch takes its thresholds at 2,
// 4, 5 and 6 steps down: from 1200 they are 900, 600, 450 and 300.
constexpr uint16_t alder_b11_hatch_stage_table[2][5] = {{150, 175, 200, 225, 250}, {225, 250, 300, 338, 375}};
// References, not copies: the gun shares the hatch's numbers, so a change to the hatch tables
// changes the gun as well.
constexpr const uint16_t (&alder_b11_gun_hp_table)[2][5] = alder_b11_hatch_hp_table;
constexpr const uint16_t (&alder_b11_gun_stage_table)[2][5] = alder_b11_hatch_stage_table;
constexpr uint16_t alder_b11_block_hp_table[5] = {900, 1100, 1300, 1500, 1700};
// Unlike the two stage tables above, these are the thresholds themselves, half of the block's hit
// points, and not steps to subtract.
constexpr uint16_t alder_b11_block_stage_table[5] = {450, 550, 650, 750, 850};
// Levels 0-6, 7-12, 13-15.
uint32_t Group3() { return Level() <= 6 ? 0 : Level() <= 12 ? 1 : 2; }
constexpr uint16_t alder_b11_plate_hp_table[3] = {400, 600, 800};
constexpr uint16_t alder_b11_lid_hp_table[3] = {200, 300, 400};
constexpr uint8_t alder_b11_gun_burst_table[16] = {1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5, 5};
struct FlamePiece {
  uint8_t sub_kind;
  int16_t w2a, w2e;
};
constexpr FlamePiece alder_b11_flame_table[7] = {{0, 0, 0},     {1, 0, 0},     {1, -16, -1}, {1, -32, -2},
                                                 {1, -48, -3},  {1, -64, -4},  {2, -64, -4}};

// ---- What the parts share --------------------------------------------------------------------------

uint32_t Body() { return Parent(); }
uint32_t TwoPlayers() { return BothPlayers() ? 1 : 0; }

// A link of 0 means there is nothing to follow, and the part stays where it is.
void Follow(uint32_t link) {
  if (link != 0) CopyPos(cpu.a6, link);
}
// Ends with the linked part: state 4 (the long write), and 6 once it is
// removed. A target sets its no-score flag first.
void EndWith(uint32_t link, bool target) {
  const uint32_t state = ParentState(link);
  if (state < 4) return;
  // The flag must be set before state 4 is entered, since that state's first frame calls Points. A
  // target that falls along with the body then gives no score of its own.
  if (target) SetB(kNoScore, 1);
  SetStateLong(state >= 6 ? 6 : 4);
}
// The armour comes from the body's spray timer.
void alder_b11_armour_follow() {
  const uint32_t body = Body();
  if (body == 0) return;
  const uint32_t timer = B(body, kSprayTimer);
  if (timer == kArmourOn) SetB(kObjActive, 0x83);
  if (timer == kArmourOff) {
    SetB(kObjActive, 0x81);
    SetB(kObjVisible, 1);
  }
}
// While the body makes its entrance the hit points are held (flag 1) and
// then set from the table (flag 2), so hits taken meanwhile do not count.
void alder_b11_part_hp_setup(uint32_t hp, uint32_t step, uint32_t threshold_steps) {
  const uint32_t body = Body();
  const uint32_t flag = body != 0 ? B(body, kEntrance) : 0;
  if (flag == 1) SetW(kObjHitPoints, 32000);
  if (flag != 2) return;
  SetW(kObjHitPoints, hp);
  if (threshold_steps == 0) return;
  SetW(kStageStep, step);
  SetW(kThreshold, hp - threshold_steps * step);
}
// The compare is unsigned and strict, so the threshold of 0 from TargetSetUp can never be passed
// before the fight begins.
bool Below() { return W(kObjHitPoints) < W(kThreshold); }
void Points(uint32_t bcd) {
  if (B(kNoScore) == 0) Score(bcd);
}
void Explosion(uint32_t sub_kind, int32_t dx, int32_t dy) {
  Blast(sub_kind, dx, dy);
  Call(alder_se_75);
}
// The count goes up only when a pod was really allocated. This function does not test the limit of
// 15; Release does.
void ReleasePod(int32_t dx, int32_t dy) {
  const uint32_t self = cpu.a6;
  if (!Take(alder_obj_alloc_c)) return;
  wr8(cpu.a4 + kObjActive, 0x81);
  wr8(cpu.a4 + kObjKind, 57);
  wr8(cpu.a4 + kObjPriority, 32);
  Place(cpu.a4, Px(self) + dx, Py(self) + dy);
  ++alder_b11_pod_count;
}
void SetBodyByte(uint32_t at, uint32_t v) {
  if (const uint32_t body = Body()) SetB(body, at, v);
}
// A target's set-up: hit points held, no threshold passed yet.
void TargetSetUp(uint32_t script) {
  SetState(2);
  SetB(kObjVisible, 1);
  SetW(kObjHitPoints, 32000);
  SetB(kObjFlash, 0);
  SetB(kNoScore, 0);
  SetW(kThreshold, 0);
  LargeScript(script);
}
// A part of its own: state 2, visible, its script.
void PlainSetUp(uint32_t script) {
  SetState(2);
  SetB(kObjVisible, 1);
  LargeScript(script);
}
// An overlay showing the stage byte `at` of the part it follows.
void Overlay(uint32_t at, uint32_t first_script) {
  const uint32_t link = Parent();
  if (link != 0 && B(link, at) != B(kStage)) {
    SetB(kStage, B(link, at));
    LargeScript(first_script + B(kStage) / 2);
  }
  Follow(link);
  EndWith(link, false);
}
void HitFlash() {
  HitLarge();
  Flash();
}
// The first frame of a state (the sub-state byte is cleared on entry).
bool FirstFrame() {
  if (Sub() != 0) return false;
  SetSub(2);
  return true;
}
bool BodyDown() { return ParentState(Body()) >= 4; }
// A wreck kept on the body until the body goes down.
void KeepWithBody() {
  Follow(Body());
  if (BodyDown()) SetState(6);
}

// ---- Part 1: body overlay ----------------------------------------------------------------------------

void BodyOverlay() {
  switch (State()) {
    case 0:
      return PlainSetUp(kScFortOverlay);
    case 2: {
      const uint32_t body = Body();
      if (body != 0 && B(body, kDamageStage) != B(kStage)) {
        SetB(kStage, B(body, kDamageStage));
        LargeScript(kScFortOverlay + B(kStage) / 2);
      }
      Follow(body);
      return EndWith(body, false);
    }
    default:
      return FreeB();
  }
}

// ---- Part 2: hatch ---------------------------------------------------------------------------------

void HatchLateTest() {
  const uint32_t body = Body();
  if (body == 0 || B(body, kDamageStage) < 4) return;
  SetB(kStage, 6);
  Explosion(5, 48, 0);
}

void HatchDirection() {
  const int32_t y = Py(), last = SW(kLastY);
  // 0 is rising, 1 sinking, 2 level. The script is loaded only on a change, and kPrevDirection
  // starts at 2 so a hatch at rest loads nothing.
  const uint32_t direction = y < last ? 0 : y > last ? 1 : 2;
  SetW(kLastY, uint32_t(y));
  SetB(kDirection, direction);
  if (direction != B(kPrevDirection)) LargeScript(kScFortHatchDirection + direction);
  SetB(kPrevDirection, direction);
}

void Release(int32_t dx, int32_t dy) {
  if (alder_b11_pod_count < 15) ReleasePod(dx, dy);
}

void HatchStages() {
  switch (B(kStage)) {
    case 0:
      HatchDirection();
      if (!Below()) return HatchLateTest();
      SetB(kStage, 2);
      // The threshold moves two steps here but one at the later stages. From 1200 hit points it
      // goes 900, 600, 450, 300.
      SetW(kThreshold, W(kThreshold) - 2 * W(kStageStep));
      SetBodyByte(kSprayAllowed, 0);
      Explosion(5, 48, 0);
      return LargeScript(kScFortHatchDamaged);
    case 2:
      if (!Below()) return HatchLateTest();
      SetB(kStage, 4);
      SetW(kThreshold, W(kThreshold) - W(kStageStep));
      Explosion(5, 48, 0);
      return LargeScript(kScFortHatchDamaged + 1);
    case 4:
      if (Below()) {
        SetB(kStage, 6);
        SetW(kThreshold, W(kThreshold) - W(kStageStep));
        Explosion(5, 48, 0);
      }
      return HatchLateTest();
    case 6:
      if (Below()) {
        SetB(kStage, 8);
        // The release cycle may have left the step at 2 or 4. Stage 8 does its set-up at step 0,
        // so without this reset its script and timer would not be started.
        SetStep(0);
        return Explosion(5, 48, 0);
      }
      switch (Step()) {
        case 0:
          SetB(kObjTimer, 16);
          SetB(kReleases, 3);
          LargeScript(kScFortHatchRelease);
          SetStep(2);
          [[fallthrough]];
        case 2:
          if (!CountDown(kObjTimer)) return;
          SetB(kObjTimer, 12);
          // Three pods a cycle: the first after 16 frames, the others 12 frames apart. The third
          // also sets the 120-frame rest, and the Release below still sends that pod out.
          if (CountDown(kReleases)) {
            SetStep(4);
            SetB(kObjTimer, 120);
          }
          return Release(108, -4);
        default:
          if (CountDown(kObjTimer)) SetStep(0);
          return;
      }
    default:
      if (Step() == 0) {
        SetB(kObjTimer, 48);
        LargeScript(kScFortHatchFinal);
        Explosion(5, 48, 0);
        return SetStep(2);
      }
      if (CountDown(kObjTimer)) {
        SetB(kObjTimer, 48);
        Release(96, 0);
      }
  }
}

void Hatch() {
  const uint32_t two = TwoPlayers(), group = Group5();
  switch (State()) {
    case 0:
      TargetSetUp(kScFortHatch);
      SetW(kLastY, uint32_t(Py()));
      SetB(kPrevDirection, 2);
      if (NewPart(2, 11, 6, 3)) wr8(cpu.a4 + kObjTimer, 0);
      return;
    case 2:
      alder_b11_armour_follow();
      alder_b11_part_hp_setup(alder_b11_hatch_hp_table[two][group], alder_b11_hatch_stage_table[two][group], 2);
      // The hatch takes the body's position before HatchStages runs, because HatchDirection works
      // from the height of this frame against the last.
      Follow(Body());
      HatchStages();
      EndWith(Body(), true);
      HitFlash();
      return Anim();
    case 4:
      if (FirstFrame()) {
        SetB(kObjActive, 2);
        SetW(kObjPalette, 0);
        Points(0x1000);
        SetB(kObjTimer, 48);
        Explosion(4, 48, 0);
        return LargeScript(kScFortHatchFinal);
      }
      KeepWithBody();
      if (CountDown(kObjTimer)) {
        SetB(kObjTimer, 48);
        // The wreck calls ReleasePod directly, so its pod every 48 frames is not held to the limit
        // in Release.
        ReleasePod(96, 0);
      }
      return Anim();
    default:
      return FreeB();
  }
}

// ---- Part 3: hatch overlay; parts 4 and 5: plate and its overlay -----------------------------------

void HatchOverlay() {
  switch (State()) {
    case 0:
      SetB(kObjTimer, 0);
      return PlainSetUp(kScFortHatchOverlay);
    case 2:
      return Overlay(kStage, kScFortHatchOverlay);
    default:
      return FreeB();
  }
}

void Plate() {
  switch (State()) {
    case 0:
      TargetSetUp(kScFortPlate);
      NewPart(2, 11, 10, 5);
      return;
    case 2:
      alder_b11_armour_follow();
      alder_b11_part_hp_setup(alder_b11_plate_hp_table[Group3()], 0, 0);
      Follow(Body());
      EndWith(Body(), true);
      return HitFlash();
    case 4:
      if (FirstFrame()) {
        SetW(kObjPalette, 0);
        Points(0x300);
        // Losing the plate ends further spray attacks; one already running goes on to its end.
        SetBodyByte(kSprayAllowed, 0);
        Explosion(6, 0, -48);
        return LargeScript(kScFortPlateBroken);
      }
      return KeepWithBody();
    default:
      return FreeB();
  }
}

void PlateOverlay() {
  switch (State()) {
    case 0:
      return PlainSetUp(kScFortPlateOverlay);
    case 2:
      Follow(Parent());
      // The broken plate is in state 4, and this moves the overlay into its own state 4. There it
      // shows the broken script and stays until the plate reaches state 6.
      return EndWith(Parent(), false);
    case 4:
      if (FirstFrame()) return LargeScript(kScFortPlateOverlayBroken);
      Follow(Parent());
      if (ParentState(Parent()) >= 6) SetState(6);
      return;
    default:
      return FreeB();
  }
}

// ---- Parts 6 and 7: the height parts ------------------------------------------------------------------

struct HeightFrames {
  int32_t limit;
  uint32_t first_script;
};
// The limit is the largest height offset that has a frame, in steps of 4: 44 means twelve
// consecutive scripts, 36 ten and 8 three. A limit raised without adding scripts would run into
// the next set.
constexpr HeightFrames kHeightA[3] = {{44, kScFortHeightA}, {36, kScFortHeightADamaged}, {8, kScFortHeightAEnd}};
constexpr HeightFrames kHeightB[2] = {{28, kScFortHeightB}, {4, kScFortHeightBDamaged}};

// The frame of the part's height; whether it is shown.
bool alder_b11_height_frame(const HeightFrames& frames, bool part_b) {
  const int32_t d = Py() - 48;
  // Hidden first, so that each early return below leaves the part out of sight.
  SetB(kObjVisible, 0);
  if (d > 160 || d - 96 < 0) return false;
  // Heights 144 to 208 give offsets 0 to 64, rounded down to a multiple of 4. At height 160 the
  // offset is 16 and the frame 4. For part B the mask wraps 64 to 0, so height 208 shows its first
  // frame, while for part A it is over every limit.
  const int32_t o = part_b ? sx8((d - 96) & 0x3c) : (d - 96) & ~3;
  if (o > frames.limit) return false;
  SetB(kHeightOffset, uint32_t(o));
  SetB(kObjVisible, 1);
  LargeScript(frames.first_script + uint32_t(o) / 4);
  return true;
}

void HeightA() {
  const uint32_t gun = Parent();
  switch (State()) {
    case 0:
      SetB(kObjTimer, 1);
      PlainSetUp(kScFortHeightA);
      NewPart(2, 11, 14, 9);
      return;
    case 2:
    case 4: {
      Follow(gun);
      // 0 for a whole gun, 2 for a damaged one, 4 for a destroyed one; half of it selects the row
      // of kHeightA. The value is kept in kStage because HeightB reads it there.
      const uint32_t case_byte = State() == 4 ? 4 : (gun != 0 && B(gun, kGunStage) != 0 ? 2 : 0);
      SetB(kStage, case_byte);
      const bool shown = alder_b11_height_frame(kHeightA[case_byte / 2], false);
      // One companion object for each time the part comes into view. The flag is set before the
      // allocation, so a failed one is not tried again until the part has been hidden and shown
      // once more.
      if (shown && B(kCompanion) == 0) {
        SetB(kCompanion, 1);
        const uint32_t self = cpu.a6;
        if (Take(alder_obj_alloc_a)) {
          wr8(cpu.a4 + kObjActive, 1);
          wr8(cpu.a4 + kObjKind, 51);
          wr8(cpu.a4 + kObjSubKind, 3);
          Place(cpu.a4, Px(self), 96);
          wr16(cpu.a4 + kObjLink, alder_link_of(self));
        }
      }
      if (!shown) SetB(kCompanion, 0);
      const uint32_t gun_state = ParentState(gun);
      if (gun_state >= 6) return SetState(6);
      // With the gun a wreck, this part stays on in state 4 with its last frame set. HeightB has
      // no such state and is freed when it follows into 4.
      if (gun_state >= 4 && State() == 2) SetState(4);
      return;
    }
    default:
      return FreeB();
  }
}

void HeightB() {
  const uint32_t height_a = Parent();
  switch (State()) {
    case 0:
      return PlainSetUp(kScFortHeightB);
    case 2:
      Follow(height_a);
      if (height_a != 0) SetB(kStage, B(height_a, kStage));
      alder_b11_height_frame(kHeightB[B(kStage) == 0 ? 0 : 1], true);
      return EndWith(height_a, false);
    default:
      return FreeB();
  }
}

// ---- Part 8: the flame gun; part 9: its overlay ---------------------------------------------------

void FlamePieces(int32_t ox, int32_t oy) {
  for (const FlamePiece& f : alder_b11_flame_table) {
    if (!NewShot(0x83, 20, -ox, -oy)) return;
    wr8(cpu.a4 + kObjPart, 3);
    wr8(cpu.a4 + kObjSubKind, f.sub_kind);
    wr16(cpu.a4 + 0x2a, uint32_t(f.w2a));
    wr16(cpu.a4 + 0x2e, uint32_t(f.w2e));
    wr8(cpu.a4 + kObjTimer, 16);
    wr16(cpu.a4 + 0x2c, uint32_t(-10));
  }
}

void Wait(uint32_t next) {
  if (CountDown(kObjTimer)) SetSub(next);
}

// Waits for the body's request, pauses 30 frames, then fires bursts of two flames, each followed
// by a 15-frame wait. Even the five bursts of the top levels take roughly 200 frames, inside the
// 240 that FlameGunAttack allows.
void Bursts() {
  switch (Sub()) {
    case 0: {
      const uint32_t body = Body();
      if (body == 0 || B(body, kFlameRequest) == 0) return;
      SetSub(2);
      SetB(kObjTimer, 30);
      SetB(kBursts, alder_b11_gun_burst_table[Level()]);
      return;
    }
    case 2:
      return Wait(4);
    case 4: {
      SetSub(6);
      // The shared toggle makes successive calls alternate between the two sound codes, 168 when
      // it was 0 and 48 when it was 1.
      uint8_t& toggle = alder_se_toggles.se_48;
      const uint32_t code = toggle == 0 ? 168 : 48;
      toggle = toggle == 0 ? 1 : 0;
      PannedRequest(code, 0x60016, 0x400160);
      SetB(kObjTimer, 15);
      return FlamePieces(13, 78);
    }
    case 6:
      return Wait(8);
    case 8:
      SetSub(10);
      Call(alder_se_48);
      SetB(kObjTimer, 15);
      return FlamePieces(28, 55);
    case 10:
      return Wait(12);
    default:
      if (CountDown(kBursts)) {
        // Clearing the request tells the body that its attack is over, so it can move again before
        // its pause runs out. With bursts left, the next one starts at sub-state 4, without the
        // 30-frame pause.
        SetBodyByte(kFlameRequest, 0);
        return SetSub(0);
      }
      SetSub(4);
  }
}

void FlameGun() {
  const uint32_t two = TwoPlayers(), group = Group5();
  switch (State()) {
    case 0: {
      TargetSetUp(kScFortGun);
      const uint32_t gun = cpu.a6;
      NewPart(2, 11, 18, 7);
      // The height part has to be linked to the gun, whose state and kGunStage it reads, so a6
      // points at the gun again before it is created.
      cpu.a6 = gun;
      NewPart(2, 11, 12, 8);
      return;
    }
    case 2:
      alder_b11_armour_follow();
      alder_b11_part_hp_setup(alder_b11_gun_hp_table[two][group], alder_b11_gun_stage_table[two][group], 4);
      Bursts();
      if (B(kGunStage) == 0 && Below()) {
        SetB(kGunStage, 2);
        SetBodyByte(kSprayAllowed, 0);
        Explosion(6, 0, -48);
        LargeScript(kScFortGunDamaged);
      }
      Follow(Body());
      EndWith(Body(), true);
      return HitFlash();
    case 4:
      if (FirstFrame()) {
        SetW(kObjPalette, 0);
        // From here on FlameGunAttack turns to volleys. An attack in progress ends as well,
        // because the request is cleared below and the body does not have to wait out its pause.
        alder_b11_gun_lost = 1;
        Points(0x1000);
        SetBodyByte(kFlameRequest, 0);
        Explosion(5, 0, -48);
        return LargeScript(kScFortGunDestroyed);
      }
      return KeepWithBody();
    default:
      return FreeB();
  }
}

void FlameGunOverlay() {
  switch (State()) {
    case 0:
      return PlainSetUp(kScFortGunOverlay);
    case 2:
      return Overlay(kGunStage, kScFortGunOverlay);
    default:
      return FreeB();
  }
}

// ---- Part 10: ornament; part 11: block; part 12: lid -----------------------------------------------

void Ornament() {
  switch (State()) {
    case 0:
      return PlainSetUp(kScFortOrnament);
    case 2:
      alder_b11_armour_follow();
      Follow(Body());
      EndWith(Body(), false);
      return Anim();
    default:
      return FreeB();
  }
}

void Block() {
  switch (State()) {
    case 0:
      return TargetSetUp(kScFortBlock);
    case 2:
      alder_b11_armour_follow();
      alder_b11_part_hp_setup(alder_b11_block_hp_table[Group5()], 0, 0);
      // Set in the same frame as the hit points. With 900 hit points the threshold is 450, so the
      // block shows its damage once it is below half.
      if (Body() != 0 && B(Body(), kEntrance) == 2) SetW(kThreshold, alder_b11_block_stage_table[Group5()]);
      if (B(kStage) == 0 && Below()) {
        SetB(kStage, 2);
        SetBodyByte(kSprayAllowed, 0);
        Explosion(5, 0, 0);
        LargeScript(kScFortBlockDamaged);
      }
      Follow(Body());
      EndWith(Body(), true);
      HitFlash();
      return Anim();
    case 4:
      if (FirstFrame()) {
        SetW(kObjPalette, 0);
        Points(0x500);
        Explosion(5, 0, 0);
        return LargeScript(kScFortBlockDestroyed);
      }
      KeepWithBody();
      return Anim();
    default:
      return FreeB();
  }
}

void Lid() {
  switch (State()) {
    case 0:
      TargetSetUp(kScFortLid);
      SetB(kObjDirection, 13);
      SetB(kObjTimer, 10);
      return;
    case 2:
      alder_b11_armour_follow();
      alder_b11_part_hp_setup(alder_b11_lid_hp_table[Group3()], 0, 0);
      Follow(Body());
      EndWith(Body(), true);
      return HitFlash();
    case 4:
      if (FirstFrame()) {
        SetW(kObjPalette, 0);
        Points(0x300);
        SetB(kObjTimer, 49);
        SetBodyByte(kSprayAllowed, 0);
        Call(alder_se_75);
        return LargeScript(kScFortLidDestroyed);
      }
      // The broken lid no longer follows the body. It plays its script apart from it and is freed
      // after 49 frames, whether or not the body still stands.
      if (CountDown(kObjTimer)) SetState(6);
      return Anim();
    default:
      return FreeB();
  }
}

// ---- Parts 13 and 14: the spray emitter and its glow ----------------------------------------------

void SprayEmitter() {
  switch (State()) {
    case 0:
      PlainSetUp(kScFortSpray);
      SetB(kObjTimer, 143);
      SetB(kShotDelay, 100);
      SetB(kShotsLeft, 32);
      SetB(kSoundDelay, 100);
      SetStep(0);
      PannedRequest(102, 0, 0);
      if (NewPart(2, 11, 28, 15)) wr16(cpu.a4 + kObjLink, 0);
      return;
    case 2:
      if (B(kShotsLeft) != 0 && CountDown(kShotDelay)) {
        SetB(kShotDelay, 2);
        if (NewShot(0x83, 6, -32, -32)) {
          wr8(cpu.a4 + kObjPriority, 60);
          // Counted only when a shot was created, so a failed one is tried again two frames later
          // with the same direction. The count drops by two, giving directions 30, 28 and so on
          // down to 0.
          SetB(kShotsLeft, B(kShotsLeft) - 2);
          wr8(cpu.a4 + kObjDirection, B(kShotsLeft) & 31);
        }
      }
      if (Step() == 0 && CountDown(kSoundDelay)) {
        // The step marks the sound change as done, so it happens once, at the moment the shots
        // begin.
        SetStep(2);
        StopVoice(13);
        PannedRequest(53, 0, 0);
      }
      if (CountDown(kObjTimer)) SetState(4);
      return Anim();
    default:
      return FreeB();
  }
}

void SprayGlow() {
  switch (State()) {
    case 0:
      SetB(kObjTimer, 144);
      return PlainSetUp(kScFortGlow);
    case 2:
      Anim();
      if (CountDown(kObjTimer)) SetState(4);
      return;
    default:
      return FreeB();
  }
}

// ---- Part 15: the face ---------------------------------------------------------------------------------

void alder_b11_face_player() {
  // For 12 frames after a turn the player's position is not looked at, so the turning script is
  // not cut off by a quick change of side.
  if (B(kObjTimer) != 0) return SetB(kObjTimer, B(kObjTimer) - 1);
  const uint32_t facing = Px() - 30 <= sx16(rd16(cpu.a5 + kPlayer1 + kObjXInt)) ? 1 : 0;
  SetB(kFacing, facing);
  if (facing != B(kPrevFacing)) {
    LargeScript(kScFortFaceTurn + facing);
    SetB(kObjTimer, 12);
  }
  SetB(kPrevFacing, facing);
}

void alder_b11_mirror_flash() {
  const uint32_t body = Body();
  // The body's flash count is copied only when the face has none running. The face then counts
  // down its own copy and returns to the resting script for the side it is facing.
  if (B(kObjFlash) == 0 && body != 0 && B(body, kObjFlash) != 0) {
    SetB(kObjFlash, B(body, kObjFlash));
    LargeScript(kScFortFaceFlash);
  }
  if (B(kObjFlash) == 0) return;
  if (CountDown(kObjFlash)) LargeScript(kScFortFaceRest + (B(kFacing) & 1));
}

void Face() {
  switch (State()) {
    case 0:
      SetState(2);
      SetB(kObjActive, 2);
      SetB(kObjVisible, 1);
      SetB(kObjFlash, 0);
      SetB(kObjTimer, 0);
      SetB(kFacing, 0);
      SetB(kPrevFacing, 0);
      return LargeScript(kScFortFaceRest);
    case 2: {
      alder_b11_face_player();
      alder_b11_mirror_flash();
      const uint32_t body = Body();
      Follow(body);
      // At the body's second damage stage the face is given up: state 4 has no work of its own
      // here and frees the part on its next turn.
      if (body != 0 && B(body, kDamageStage) >= 4) SetState(4);
      EndWith(body, false);
      return Anim();
    }
    default:
      return FreeB();
  }
}

constexpr Routine kParts[16] = {FreeB,        BodyOverlay, Hatch,    HatchOverlay, Plate, PlateOverlay,
                                HeightA,      HeightB,     FlameGun, FlameGunOverlay, Ornament, Block,
                                Lid,          SprayEmitter, SprayGlow, Face};

}  // namespace

// Part numbers are stored doubled, so 26 selects entry 13, the spray emitter. The mask keeps the
// index inside the sixteen entries, and entry 0 frees the object, as the body itself does not come
// through here.
void fortress::alder_b11_parts() { kParts[(Part() / 2) & 15](); }
