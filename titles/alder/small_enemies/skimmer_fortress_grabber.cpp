// List C kinds 55-57: the skimmer that crosses the screen trailing a wake,
// the fixed fortress (a base and up to ten parts, among them launchers of
// diving flyers that fire volleys), and the grabber that homes on a player,
// fires homing shots and is thrown off a ship it touches; with the
// grabber's two sounds.
#include "titles/alder/small_enemies/small_enemies.h"

using namespace kit;

namespace {

// Runs three kinds of list C object, each through a handler that works on the current object
// (cpu.a6) and picks its action by state: 0 set-up, 2 active, 4 destroyed, 6 removal. Progress
// within a state is kept in byte fields of the object's own record, and the same offset can serve
// different uses in different kinds. The fortress base makes its parts and links them to itself;
// the parts then read the base's state through that link to decide when to end. A launcher drives
// its hatch in the same way, through a flag the hatch reads.
constexpr uint32_t kType = 0x3b, kStep7 = 0x07, kCount = 0x21;

// Plays one of two codes of a sound in turn.
void Alternating(uint8_t& voice, uint32_t first, uint32_t second) {
  // The flag is flipped before the request, so calls from a cleared flag give first, second,
  // first: 195, 96, 195 for the first of the two sounds below.
  const bool use_first = voice == 0;
  voice = use_first ? 1 : 0;
  PannedSound(use_first ? first : second);
}

}  // namespace

void alder_se_96() { Alternating(alder_c_vars.se_96_voice, 195, 96); }
void alder_se_97() { Alternating(alder_c_vars.se_97_voice, 196, 97); }

// ---- Kind 55: skimmer -----------------------------------------------------------------------------

void alder_spawn_c55_here() { Make(alder_obj_alloc_c, 0x81, 55, 0, Px(), Py()); }

namespace {

constexpr uint32_t kStepX = 0x2a, kRightward = 0x50, kDeathCount = 0x20;

void SkimmerSetUp() {
  SetState(2);
  SetB(kObjVisible, 1);
  SetB(kObjPriority, 35);
  SetB(kType, 1);
  SetW(kObjHitPoints, 0);
  // Make leaves the new object in a4, so its fields may be written only when it succeeds. With
  // list A full the skimmer flies without this object.
  if (Make(alder_obj_alloc_a, 0x01, 23, 0, Px(), Py())) {
    LinkNew();
    wr8(cpu.a4 + 0x50, B(kRightward));
    wr16(cpu.a4 + 0x2a, 10);
    wr16(cpu.a4 + 0x28, 0);
  }
  // The flag picks script and direction together. A rightward skimmer also starts 64 pixels
  // further right, but the object made above has already been placed at the unshifted x.
  if (B(kRightward) == 0) {
    SetW(kStepX, uint32_t(-5));
    return Script(alder_kind_script(55, 0));
  }
  SetW(kStepX, 5);
  SetPx(Px() + 64);
  Script(alder_kind_script(55, 1));
}

void SkimmerRun() {
  HitSmall();
  // The step is stored as a word and has to be read back signed, or the leftward -5 would become a
  // jump of 65531.
  SetPx(Px() + SW(kStepX));
  Cull32();
  Anim();
}

// No kill is counted.
void SkimmerDown() {
  // The sub-state marks the first frame, so the sound and points come once. Later frames only
  // count the 47 down and animate, and the removal state frees the slot on the next run.
  if (Sub() == 0) {
    SetSub(2);
    Call(alder_se_75);
    Score(0x0100);
    SetW(kDeathCount, 47);
    SetB(kObjActive, 0x02);
    return Script(alder_explosion_script());
  }
  if (CountDownW(kDeathCount)) SetState(6);
  Anim();
}

}  // namespace

void alder_kind_c55() { RunStates(SkimmerSetUp, SkimmerRun, SkimmerDown); }

// ---- Kind 56: fixed fortress ----------------------------------------------------------------------

namespace {

// The launcher writes the hatch flag in its own record; Hatch reads it there through its link.
constexpr uint32_t kFlyers = 0x50, kVolley = 0x51, kHatchOpen = 0x52;
constexpr uint32_t kBase = 0, kArmour = 2, kLauncher = 4, kSmallPiece = 6, kFixedPiece = 8, kLateLauncher = 10;
// Scripts: base, armour, launcher, small piece, fixed piece, hatch, wreck,
// the launcher's opening.
constexpr uint32_t kBaseLook = 0, kArmourLook = 1, kLauncherLook = 2, kSmallLook = 3, kHatchLook = 5, kWreck = 6,
                   kOpening = 7;

void Script56(uint32_t variant) { Script(alder_kind_script(56, variant)); }

// Levels 0-3, 4-6, 7-9, 10-12 and 13-15 give columns 0 to 4. At level 8 the column is 2, so the
// base starts with 800 hit points.
uint32_t FiveBands() { return LevelBand({3, 6, 9, 12, 15}); }

void BaseSetUp() {
  static constexpr int16_t kHp[5] = {600, 700, 800, 900, 1000};
  SetB(kObjFlash, 0);
  SetState(2);
  SetB(kObjVisible, 1);
  SetB(kObjActive, 0x81);
  SetB(kObjPriority, 18);
  SetW(kObjHitPoints, uint32_t(kHp[FiveBands()]));
  Script56(kBaseLook);
  // The type chooses the handler in alder_kind_c56, and the sub-kind tells apart pieces that share
  // a type.
  struct PartRecord {
    uint8_t type, sub_kind, priority;
  };
  static constexpr PartRecord kRecords[9] = {{2, 0, 17},  {4, 0, 17},  {6, 0, 17},  {8, 0, 16}, {8, 1, 16},
                                             {8, 2, 16},  {8, 3, 16},  {8, 4, 16},  {10, 0, 17}};
  // A part is an index into kRecords and an x offset from the base. {2, -100} takes record 2, type
  // 6, and so puts a small piece 100 pixels to the left of the base.
  struct Placed {
    uint8_t record;
    int16_t dx;
  };
  static constexpr Placed kLayout0[] = {{2, -100}, {3, -80}, {1, -48}, {4, -8},   {4, 16},
                                        {0, 56},   {6, 84},  {8, 116}, {6, 144}, {0, 168}};
  static constexpr Placed kLayout1[] = {{0, -32}, {0, 32}, {3, 60},  {1, 96},
                                        {3, 120}, {8, 160}, {3, 188}, {2, 208}};
  static constexpr Placed kLayout2[] = {{0, -104}, {3, -80}, {1, -48}, {4, -16}};
  struct Layout {
    const Placed* parts;
    uint32_t count;
  };
  // The counts must match the array lengths, since the loop below trusts them. Sub-kinds of 3 and
  // up use the last layout.
  static constexpr Layout kLayouts[3] = {{kLayout0, 10}, {kLayout1, 8}, {kLayout2, 4}};
  const Layout& layout = kLayouts[B(kObjSubKind) < 3 ? B(kObjSubKind) : 2];
  for (uint32_t i = 0; i < layout.count; ++i) {
    const PartRecord& r = kRecords[layout.parts[i].record];
    // When list C is full the remaining parts are left out and the fortress stands with those
    // already made.
    if (!Make(alder_obj_alloc_c, 0x81, 56, r.sub_kind, Px() + layout.parts[i].dx, Py())) return;
    wr8(cpu.a4 + kObjPriority, r.priority);
    // Make does not set the type, and the part's handler is chosen by it, so it must be written
    // before the part first runs.
    wr8(cpu.a4 + kType, r.type);
    LinkNew();
  }
}

void BaseRun() {
  Call(alder_obj_scroll_xy);
  HitSmall();
  Flash();
  Call(alder_obj_cull_256);
  Anim();
}

// A wreck scrolls with the scenery until it is past x 32.
void WreckStep() {
  Call(alder_obj_scroll_xy);
  if (Px() < 32) SetState(6);
}

void BaseDown() {
  // Only the first frame in this state pays out. After it the base stays in state 4 as a wreck,
  // which gives its parts time to see that it fell.
  if (Sub() != 0) return WreckStep();
  SetSub(2);
  SetB(kObjActive, 0x02);
  SetW(kObjPalette, 0);
  Score(0x1000);
  CountKill();
  DropItem(2);
  Call(alder_spawn_a13_here);
  Call(alder_se_80);
  Call(alder_spawn_a72_here);
  // The second effect is tried only if the first was made. The first is moved 64 pixels left with
  // priority 15, the second 32 right with priority 19, so a4 must be adjusted before the next
  // spawn replaces it.
  if (cpu.result != 0) {
    wr8(cpu.a4 + kObjPriority, 15);
    SetPx(cpu.a4, Px(cpu.a4) - 64);
    Call(alder_spawn_a72_here);
    if (cpu.result != 0) {
      wr8(cpu.a4 + kObjPriority, 19);
      SetPx(cpu.a4, Px(cpu.a4) + 32);
    }
  }
  Script56(kWreck);
}

// The part follows its base's end: destroyed (with its own points) when the
// base is down, removed when the base is being removed or gone. Whether the
// part goes on this frame.
bool WithBase() {
  const uint32_t base = Link(kObjLink);
  // Removal is tested before destruction: a base in state 6 takes the part away without points,
  // while one in state 4 sends it through its own destroyed state. The new state is acted on in
  // the part's next run.
  if (base == 0 || State(base) >= 6) {
    SetState(6);
    return false;
  }
  if (State(base) < 4) return true;
  SetState(4);
  return false;
}

void PartSetUp(const int16_t (&hp)[5], uint32_t look) {
  SetB(kObjFlash, 0);
  SetState(2);
  SetB(kObjVisible, 1);
  // PartDown uses this byte as its first-frame mark and needs it to be 0 when the part is
  // destroyed.
  SetB(kStep7, 0);
  SetW(kObjHitPoints, uint32_t(hp[FiveBands()]));
  Script56(look);
}

// A part's end: its points, for most an item, an explosion and a sound,
// then its wreck scrolls away.
void PartDown(uint32_t points, bool with_item_and_sound, uint32_t wreck) {
  // The mark is not the sub-state, because a launcher can fall at any sub-state of its cycle.
  // Testing that instead would skip its points and explosion whenever it was not 0.
  if (B(kStep7) != 0) return WreckStep();
  SetB(kStep7, 2);
  SetB(kObjActive, 0x02);
  SetW(kObjPalette, 0);
  Score(points);
  if (with_item_and_sound) DropItem(2);
  Call(alder_spawn_a13_here);
  if (with_item_and_sound) Call(alder_se_80);
  Script56(wreck);
}

void ShotPart(const int16_t (&hp)[5], uint32_t look, uint32_t points, bool flash_only) {
  switch (State()) {
    case 0:
      return PartSetUp(hp, look);
    case 2:
      // The base is checked before the hit check, so a part whose base has fallen takes no more
      // hits and does not scroll in this frame.
      if (!WithBase()) return;
      Call(alder_obj_scroll_xy);
      HitSmall();
      Flash();
      if (!flash_only) Anim();
      return;
    case 4:
      return PartDown(points, true, kWreck);
    default:
      return alder_obj_free_c();
  }
}

void Armour() {
  static constexpr int16_t kHp[5] = {200, 240, 280, 320, 360};
  ShotPart(kHp, kArmourLook, 0x0200, false);
}
void SmallPiece() {
  static constexpr int16_t kHp[5] = {100, 120, 140, 160, 180};
  ShotPart(kHp, kSmallLook, 0x0100, true);
}

// Fixed pieces cannot be shot; they go with the base.
void FixedPiece() {
  const uint32_t look = B(kObjSubKind) % 5;
  switch (State()) {
    case 0:
      SetState(2);
      SetB(kObjVisible, 1);
      SetB(kStep7, 0);
      SetW(kObjHitPoints, 0);
      return Script(alder_kind_script(56, look));
    case 2:
      if (!WithBase()) return;
      // There is no hit check and no animation step here, so the piece keeps the picture chosen at
      // set-up.
      return Call(alder_obj_scroll_xy);
    case 4:
      return PartDown(0x0100, false, 3 + look);
    default:
      return alder_obj_free_c();
  }
}

// ---- Launchers and their hatches ----

void Volley(bool second) {
  // Only the first `count` directions are used; the rest of a shorter row is zero filler.
  struct Row {
    uint8_t count;
    uint8_t directions[7];
  };
  static constexpr Row kVolleys[2][4] = {
      {{4, {22, 18, 14, 10}}, {4, {22, 18, 14, 10}}, {6, {21, 19, 17, 15, 13, 11}}, {7, {22, 20, 18, 16, 14, 12, 10}}},
      {{0, {}}, {3, {20, 16, 10}}, {5, {20, 18, 16, 14, 12}}, {6, {21, 19, 17, 15, 13, 11}}}};
  // Levels 0-4, 5-8, 9-11 and 12-15 give columns 0 to 3. At level 6 the first volley has 4 shots
  // and the second 3, in directions 20, 16 and 10.
  const Row& row = kVolleys[second][LevelBand({4, 8, 11, 15})];
  SetB(kVolley, row.count);
  // At levels 0-4 the second volley is empty, and returning here keeps it silent as well.
  if (row.count == 0) return;
  PannedSound(55);
  for (uint32_t i = 0; i < row.count; ++i) {
    // If list D gives no shot, the rest of the volley is dropped.
    if (!FireShot(11, 0, Px() - (second ? 1 : 4), Py() - 24, row.directions[i], alder_level_shot_table())) return;
  }
}

uint32_t Pause() {
  static constexpr uint8_t kPauses[2][4] = {{60, 50, 40, 30}, {70, 60, 50, 40}};
  // The comparison picks the row: at level 10 a late launcher waits 50 frames and the other 40.
  return kPauses[B(kType) == kLateLauncher][LevelBand({4, 8, 12, 15})];
}

// A wait step: to the next sub-state when the countdown ends.
void WaitThen() {
  if (CountDown(kCount)) SetSub(Sub() + 2);
}

// Opens only while it stands at x 160 or more.
void OpenWhenInPlace() {
  // The position is tested first, so the countdown stands still while x is below 160 and the cycle
  // holds in this sub-state.
  if (Px() < 160 || !CountDown(kCount)) return;
  SetB(kCount, 50);
  Script56(kOpening);
  SetSub(Sub() + 2);
}

void HatchShut(uint32_t frames) {
  SetB(kCount, frames);
  SetB(kHatchOpen, 0);
  Script56(kLauncherLook);
}

void LauncherActions() {
  // One round runs through the even sub-states: open, release flyers, shut, pause, open again,
  // fire two volleys, shut, pause. Sub-state 28 steps on to 30, which has no case of its own, so
  // the default starts the round again at 0 with the pause still to be counted.
  switch (Sub()) {
    case 0:
    case 16:
      return OpenWhenInPlace();
    case 2:
    case 8:
    case 12:
    case 18:
    case 22:
    case 26:
      return WaitThen();
    case 4: {
      static constexpr uint8_t kFlyersByLevel[4] = {3, 4, 5, 6};
      // A count of 1 lets the first flyer out on the next frame; the following ones are 10 frames
      // apart.
      SetB(kCount, 1);
      SetB(kHatchOpen, 1);
      // Level 9 gives index 2 and so 5 flyers. The index stays in the table only for levels up to
      // 15.
      SetB(kFlyers, kFlyersByLevel[Level() / 4]);
      return SetSub(6);
    }
    case 6:
      if (!CountDown(kCount)) return;
      SetB(kCount, 10);
      // A flyer is taken off the number only when list C had room for it; otherwise the launcher
      // tries again 10 frames later.
      if (Make(alder_obj_alloc_c, 0x81, 45, 0, Px() - 8, Py() - 16)) SetB(kFlyers, B(kFlyers) - 1);
      if (B(kFlyers) == 0) {
        SetB(kCount, 20);
        SetSub(8);
      }
      return;
    case 10:
      HatchShut(50);
      return SetSub(12);
    case 14:
    case 28:
      SetB(kCount, Pause());
      return SetSub(Sub() + 2);
    case 20:
      SetB(kHatchOpen, 1);
      Volley(false);
      SetB(kCount, 10);
      return SetSub(22);
    case 24:
      Volley(true);
      // The hatch shuts even when the second volley was empty.
      HatchShut(50);
      return SetSub(26);
    default:
      return SetSub(0);
  }
}

void Launcher() {
  switch (State()) {
    case 0: {
      static constexpr int16_t kHp[5] = {300, 340, 380, 420, 460};
      PartSetUp(kHp, kLauncherLook);
      // A late launcher first opens 40 frames after set-up, the other kind almost at once.
      SetB(kCount, B(kType) == kLateLauncher ? 40 : 1);
      // Its hatch shows only once it opens.
      SetB(kHatchOpen, 0);
      if (Make(alder_obj_alloc_c, 0x02, 56, 1, Px(), Py())) {
        // The hatch gets type 4 even under a late launcher, since only that type looks at the
        // sub-kind. With type 10 it would run as another launcher.
        wr8(cpu.a4 + kType, kLauncher);
        wr8(cpu.a4 + kObjPriority, 18);
        LinkNew();
      }
      return;
    }
    case 2:
      // The cycle advances before the base is checked, so a launcher can still act on the frame in
      // which it finds its base down.
      LauncherActions();
      if (!WithBase()) return;
      Call(alder_obj_scroll_xy);
      HitSmall();
      Flash();
      return Anim();
    case 4:
      return PartDown(0x0400, true, kWreck);
    default:
      return alder_obj_free_c();
  }
}

void Hatch() {
  switch (State()) {
    case 0:
      SetState(2);
      return Script56(kHatchLook);
    case 2: {
      const uint32_t launcher = Link(kObjLink);
      if (MainGone(launcher)) return SetState(6);
      // The hatch has no scrolling of its own; copying the position each frame keeps it on its
      // launcher.
      CopyPos(cpu.a6, launcher);
      return SetB(kObjVisible, B(launcher, kHatchOpen) != 0 ? 1 : 0);
    }
    default:
      return alder_obj_free_c();
  }
}

}  // namespace

void alder_kind_c56() {
  switch (B(kType)) {
    case kBase:
      return RunStates(BaseSetUp, BaseRun, BaseDown);
    case kArmour:
      return Armour();
    case kLauncher:
      return B(kObjSubKind) == 0 ? Launcher() : Hatch();
    case kSmallPiece:
      return SmallPiece();
    case kFixedPiece:
      return FixedPiece();
    case kLateLauncher:
      return Launcher();
    default:
      return alder_obj_free_c();
  }
}

// ---- Kind 57: grabber -----------------------------------------------------------------------------

namespace {

// kAngles covers two bytes, one for each player; kTarget and kShip hold links, not addresses.
constexpr uint32_t kStep6 = 0x06, kTarget = 0x34, kShip = 0x36, kAngles = 0x54, kWatchWait = 0x56, kDownStep = 0x57,
                   kWatchedHp = 0x58, kShotWait = 0x5a, kTooClose = 0x5b, kTurns = 0x5c;
constexpr uint32_t kAngle = 0x5e;  // in a player record: an angle in eighths of a direction step
// Scripts: its own, opening, hit.
constexpr uint32_t kGrabberLook = 0, kGrabberOpening = 1, kGrabberHit = 2;

void KeepAngles() {
  SetB(kAngles, rd8(Record(0) + kAngle));
  SetB(kAngles + 1, rd8(Record(1) + kAngle));
}

void GrabberSetUp() {
  SetState(2);
  SetB(kObjVisible, 1);
  SetB(kObjPriority, 32);
  SetW(kObjHitPoints, 100);
  SetB(kObjFlash, 0);
  SetB(kDownStep, 0);
  SetB(kShotWait, 120);
  SetB(kTooClose, 0);
  // The grabber steers 64 times, 2 to 9 frames apart after the first, and then flies on along its
  // last heading.
  SetB(kTurns, 64);
  Call(alder_pick_player_a4);
  // The target is kept as a link, so Target can tell when it no longer resolves and fall back to
  // the first player's record.
  SetW(kTarget, alder_link_of(cpu.a4));
  KeepAngles();
  Script(alder_kind_script(57, kGrabberLook));
}

uint32_t Target() {
  const uint32_t target = alder_link_resolve(W(kTarget));
  return target != 0 ? target : Record(0);
}

void ShotCheck() {
  if (!CountDown(kShotWait)) return;
  SetB(kShotWait, 120);
  const uint32_t target = Target();
  // The shot is held back only if both distances are 96 or less: 90 across and 100 down still
  // fires. The wait was already restarted, so a held shot costs the full 120 frames.
  SetB(kTooClose, Apart(Px(target), Px()) <= 96 && Apart(Py(target), Py()) <= 96 ? 1 : 0);
  if (B(kTooClose) != 0) return;
  if (!FireShot(10, 0, Px(), Py(), 0, alder_level_shot_table())) return;
  // a4 still holds the shot that FireShot made; the link tells it which player to follow.
  wr16(cpu.a4 + kObjLink, alder_link_of(target));
  Call(alder_se_71);
}

void Watch() {
  switch (B(kStep7)) {
    case 0:
      SetB(kWatchWait, 120);
      return SetB(kStep7, 2);
    case 2:
      if (!CountDown(kWatchWait)) return;
      SetB(kStep7, 4);
      // The hit points are noted as the grabber opens, so damage taken earlier does not count as
      // the hit that step 4 waits for.
      SetW(kWatchedHp, W(kObjHitPoints));
      SetB(kWatchWait, 50);
      return Script(alder_kind_script(57, kGrabberOpening));
    case 4:
      // The test for 0 keeps the finished countdown from running again, so the sound comes once,
      // 50 frames after opening.
      if (B(kWatchWait) != 0 && CountDown(kWatchWait)) Call(alder_se_96);
      if (W(kObjHitPoints) != W(kWatchedHp)) {
        // Step 6 has no case, so the reaction to a hit happens only once.
        SetB(kStep7, 6);
        Call(alder_se_97);
        Script(alder_kind_script(57, kGrabberHit));
      }
      return;
  }
}

void SetSpeed(uint32_t speed) {
  SetTable(alder_step_table32(speed));
  Velocity();
}

// The direction a ship throws the grabber off by: the angle of the object
// its link names; a ship whose link names nothing leaves the heading as it
// is.
uint32_t ThrowDirection() {
  const uint32_t ship = alder_object_at(W(kShip));
  if (ship != Record(0) + 0x200 && ship != Record(1) + 0x200) return B(kObjDirection);
  const uint32_t owner = alder_link_resolve(rd16(ship + kObjLink));
  // The angle is divided by 8 to give one of 32 directions: 200 becomes 25.
  return owner != 0 ? rd8(owner + kAngle) / 8 : B(kObjDirection);
}

void Move() {
  switch (Sub()) {
    case 0:
      SetSub(2);
      SetB(kCount, 2);
      SetTable(alder_step_table32(0x100));
      SetB(kObjDirection, 20);
      // Falling through makes the first move on this same frame; the entry is two frames of 3
      // pixels, 6 in all.
      [[fallthrough]];
    case 2:
      SetPx(Px() + 3);
      if (CountDown(kCount)) {
        SetSub(4);
        SetB(kCount, 1);
      }
      return;
    case 4: {
      if (B(kTurns) != 0 && CountDown(kCount)) {
        SetB(kTurns, B(kTurns) - 1);
        SetB(kCount, (Random() & 7) + 2);
        // The heading changes by one step at every turn, even when on target. From 20, an aim of
        // 25 or 20 gives 21, while an aim of 4, exactly opposite, gives 19.
        SetB(kObjDirection, Weave(B(kObjDirection), AimAt(Target())));
        Velocity();
      }
      MoveVelocity();
      HitSmall();
      const uint32_t flags = HitFlags();
      if (flags & 0x0c) {
        // Bit 2 of the flags stands for the first player's ship and bit 3 for the second's; with
        // both set the first is taken.
        SetW(kShip, alder_link_of(Record((flags & 4) ? 0 : 1) + 0x200));
        SetSub(8);
        SetB(kStep6, 0);
      }
      KeepAngles();
      Flash();
      return Anim();
    }
    case 8:
      if (B(kStep6) == 0) {
        SetB(kStep6, 2);
        SetB(kObjActive, 0x81);
        SetB(kCount, 30);
        // The direction must be set before SetSpeed, which works out the velocity from it.
        SetB(kObjDirection, ThrowDirection() & 31);
        SetSpeed(0x340);
      }
      HitSmall();
      Flash();
      if (!CountDown(kCount)) return MoveVelocity();
      SetSub(4);
      SetB(kStep6, 0);
      SetB(kObjActive, 0x81);
      // A count of 1 lets steering resume on the next frame if turns are left. The slower speed is
      // set along the direction of the throw.
      SetB(kCount, 1);
      return SetSpeed(0x100);
  }
}

void GrabberRun() {
  Cull32();
  // Both checks run before Move does the hit check, so Watch sees a loss of hit points one frame
  // later.
  ShotCheck();
  Watch();
  Move();
}

void GrabberDown() {
  // This state has a mark of its own because Move leaves the sub-state at 2, 4 or 8.
  if (B(kDownStep) == 0) {
    Call(alder_se_75);
    SetB(kDownStep, 2);
    SetB(kObjActive, 0x02);
    SetW(kObjPalette, 0);
    Score(0x0100);
    CountKill();
    SetB(kCount, 49);
    return Script(alder_explosion_script());
  }
  ExplodeTick(kCount);
}

}  // namespace

void alder_kind_c57() {
  // Removal is caught before RunStates, whose own state 6 would free the slot without lowering the
  // count.
  if (State() == 6) {
    // The count of live grabbers that list B keeps below 15; grabbers that
    // the stage placed were never counted, so it stops at 0.
    if (alder_c_vars.grabbers != 0) --alder_c_vars.grabbers;
    return alder_obj_free_c();
  }
  RunStates(GrabberSetUp, GrabberRun, GrabberDown);
}
