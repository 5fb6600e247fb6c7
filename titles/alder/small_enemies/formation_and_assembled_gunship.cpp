// List C kinds 35-38: the formation core that brings an upper and a lower
// module with it, flies its path with them, gathers them in and turns into
// the assembled gunship; and the gunship itself, which repositions, patrols
// and fires heavy shots with a recoil. A member that loses the others
// leaves at speed.
#include "titles/alder/small_enemies/small_enemies.h"

using namespace kit;

namespace {

// Core and modules.
constexpr uint32_t kAccelWait = 0x20, kBlast = 0x21, kNoItem = 0x4e, kFlags = 0x60, kMirror = 0x61, kCommand = 0x62,
                   kLastCommand = 0x63, kAccelAt = 0x64, kStep6 = 0x06, kStep7 = 0x07;
// Bits 1, 2 and 4 in the core's kFlags stand for core, upper and lower module, so 7 means all
// three are in place. The tests for a broken formation look at bit 0x80 only, and docking just ORs
// bits in, so a formation once broken stays broken.
constexpr uint32_t kBroken = 0xff, kAllDocked = 7;
// Scripts: flight, then one per path command (1, 2, 4, 5).
constexpr uint32_t kFlight = 0;

uint32_t CommandScript(uint32_t command) { return command == 1 ? 1 : command == 2 ? 2 : command == 4 ? 3 : 4; }

// The command is stored before the early return because the step functions test it for 15, the end
// of the path. A repeated command returns early so that its script is not restarted every turn.
// The mirror flag outlives the path: it shifts the docking point and picks the gunship's joining
// script.
void PathAnimation(uint32_t kind) {
  const uint32_t command = PathCommand();
  SetB(kCommand, command);
  if (command == 0 || command == 15 || command == B(kLastCommand)) return;
  SetB(kLastCommand, command);
  SetB(kMirror, command == 2 || command == 4 ? 1 : 0);
  if (command == 1 || command == 2 || command == 4 || command == 5) Script(alder_kind_script(kind, CommandScript(command)));
}

// The leaver darts off, drops to a crawl and speeds up again step by step.
constexpr uint16_t kAccelSpeeds[7] = {0x10, 0x80, 0x100, 0x180, 0x200, 0x240, 0x280};

// `index_byte`: the upper module keeps its index in a byte, the others in
// a word.
uint32_t AccelIndex(bool index_byte) { return index_byte ? B(kAccelAt) : W(kAccelAt); }
// Reader and writer must get the same flag, since the byte and the word share one offset.
void SetAccelIndex(bool index_byte, uint32_t v) { index_byte ? SetB(kAccelAt, v) : SetW(kAccelAt, v); }

// Each time the wait ends, the index rises by 4 and is divided by 4 to pick a speed: index 4 loads
// 0x80, index 24 loads 0x280. Testing for 24 before adding keeps the lookup inside the seven
// entries.
void AccelStep(bool index_byte) {
  MoveVelocity();
  if (!CountDownW(kAccelWait)) return;
  SetW(kAccelWait, 4);
  if (AccelIndex(index_byte) >= 24) return;
  SetAccelIndex(index_byte, AccelIndex(index_byte) + 4);
  SetTable(alder_step_table32(kAccelSpeeds[AccelIndex(index_byte) / 4]));
  Velocity();
}

// Expects kStep6 to be 0 on entry; otherwise the aim and the starting speed are skipped. The aim
// is taken once, so the leaver does not follow the player afterwards.
void Leave(bool index_byte) {
  switch (B(kStep6)) {
    case 0: {
      SetB(kStep6, 2);
      SetW(kAccelWait, 4);
      SetAccelIndex(index_byte, 0);
      Call(alder_pick_player_a1);
      const uint32_t d = AimAt(cpu.a1);
      // Directions run from 0 (down) through 8 (right) and 16 (up) to 24 (left). An aim of 0 to 16
      // has no leftward part and is replaced by 24: 10 becomes 24, while 20 stays 20.
      SetB(kObjDirection, d <= 16 ? 24 : d);
      SetTable(alder_step_table32(0x280));
      return Velocity();
    }
    case 2:
      AccelStep(index_byte);
      // Near the top or bottom the leaver levels out to fly straight left, and step 4 drops this
      // test so the turn happens once.
      if (Py() <= 32 || Py() >= 224) {
        SetB(kStep6, 4);
        SetB(kObjDirection, 24);
        Velocity();
      }
      return Cull32();
    case 4:
      AccelStep(index_byte);
      return Cull32();
  }
}

void MemberRun(Routine step) {
  step();
  Anim();
  HitSmall();
  Flash();
}

// ---- Kind 35: formation core ----

void CoreSetUp() {
  SetState(2);
  SetB(kObjPriority, 0x26);
  SetW(kObjPathMode, 0);
  SetB(kFlags, 0);
  static constexpr uint16_t kHp[4] = {280, 300, 340, 380};
  // The total runs from 380 to 480 by level band.
  SetW(kObjHitPoints, 100 + kHp[LevelBand({6, 9, 12, 15})]);
  // The core must be placed before the loop below, which hands its position to the modules as
  // their starting point.
  Place(cpu.a6, B(kObjSubKind) == 0 ? 448 : 64, 128);
  SetB(kObjVisible, 1);
  SetB(kObjFlash, 0);
  SetW(kObjPalette, 0);
  SetB(kMirror, 0);
  SetB(kCommand, 0);
  SetB(kLastCommand, 0);
  SetB(kStep6, 0);
  SetB(kStep7, 0);
  for (uint32_t kind : {36u, 38u}) {
    // If a module can't be made, the formation is broken from the start: the core still flies its
    // path to the end and then leaves, and a module already made finds the broken flag through its
    // link.
    if (!Make(alder_obj_alloc_c, 0x81, kind, B(kObjSubKind), Px(), Py())) {
      SetB(kFlags, kBroken);
      break;
    }
    LinkNew();
    // All three members share this word, so MemberDown() applies the same item rule to each: zero
    // drops an item, anything else does not.
    wr16(cpu.a4 + kNoItem, W(kNoItem));
  }
  Script(alder_kind_script(35, kFlight));
}

// Sub-state 0 flies the path, 2 waits for the modules and 4 leaves. A break during the path is
// acted on only once command 15 has ended it.
void CoreStep() {
  switch (Sub()) {
    case 0:
      PathStep();
      PathAnimation(35);
      if (B(kCommand) == 15) SetSub(2);
      return;
    case 2:
      if (B(kStep6) == 0) {
        if (B(kFlags) & 0x80) return SetSub(4);
        SetB(kStep6, 2);
        SetB(kFlags, B(kFlags) | 1);
        return;
      }
      if (B(kFlags) & 0x80) {
        SetSub(4);
        // The step is 2 here and has to go back to 0, or Leave() would start without its aim and
        // speed.
        SetB(kStep6, 0);
      } else if (B(kFlags) == kAllDocked) {
        // Its other fields (position, +0x4e, the mirror flag) go over to
        // the gunship, whose set-up runs on its next turn.
        SetB(kObjKind, 37);
        // Sub-kind 0 makes the gunship's set-up play the joining sequence; with any other value it
        // would start repositioning at once.
        SetB(kObjSubKind, 0);
        SetL(kObjState, 0);
      }
      return Cull32();
    case 4:
      return Leave(false);
  }
}

// The destroyed states of the core and the modules.
void MemberDown(uint32_t kind) {
  if (Sub() == 0) {
    if (W(kNoItem) == 0) DropItem(0);
    Call(alder_se_75);
    CountKill();
    SetSub(2);
    if (kind == 35) {
      // The core marks itself, since the modules watch this byte through their links and leave
      // when they see bit 0x80.
      SetB(kFlags, kBroken);
    } else if (const uint32_t core = Link(kObjLink); core != 0 && B(core, kObjKind) == 35) {
      // The kind test matters: once the core has become the gunship, the same byte is the
      // gunship's timer and must not be overwritten.
      SetB(core, kFlags, kBroken);
    }
    SetB(kBlast, 64);
    SetW(kObjPalette, 0);
    Score(0x0300);
    Script(alder_explosion_script());
    // The core's explosion starts ticking on its next turn, the modules' on this one.
    if (kind == 35) return;
  }
  ExplodeTick(kBlast);
}

// ---- Kinds 36 and 38: upper and lower modules ----

struct Module {
  uint32_t kind;
  int8_t start_dy[2];  // by sub-kind (x +4 for sub-kind 0, else 0)
  int8_t dock_dy;      // from the core's y
  uint8_t bit;         // set in the core's flags when docked
  bool index_byte;
};
// The two bits must differ and, with the core's own 1, add up to kAllDocked. The modules cross
// over on the way in: for sub-kind 0 the upper one starts 80 below the core and docks 28 above it.
constexpr Module kUpper{36, {80, 56}, -28, 2, true}, kLower{38, {-80, -56}, 24, 4, false};

// The core is still forming: kind 35 and the formation not broken.
bool CoreForming(uint32_t core) { return core != 0 && B(core, kObjKind) == 35 && (B(core, kFlags) & 0x80) == 0; }

void ModuleSetUp(const Module& m) {
  SetState(2);
  SetB(kObjVisible, 1);
  SetB(kObjPriority, 0x26);
  SetB(kMirror, 0);
  SetB(kFlags, 0);
  SetW(kObjPathMode, 0);
  static constexpr uint16_t kHp[4] = {240, 260, 300, 340};
  SetW(kObjHitPoints, 100 + kHp[LevelBand({6, 9, 12, 15})]);
  SetB(kObjFlash, 0);
  SetW(kObjPalette, 0);
  SetB(kCommand, 0);
  SetB(kLastCommand, 0);
  SetB(kStep6, 0);
  SetB(kStep7, 0);
  const bool mirrored = B(kObjSubKind) != 0;
  // With the core at 448, 128 and sub-kind 0, the upper module starts at 452, 208 and the lower
  // one at 452, 48.
  Place(cpu.a6, Px() + (mirrored ? 0 : 4), Py() + m.start_dy[mirrored]);
  Script(alder_kind_script(m.kind, kFlight));
}

// Whether the module goes on with its formation.
bool CoreCheck() {
  if (CoreForming(Link(kObjLink))) return true;
  SetSub(4);
  SetB(kStep6, 0);
  return false;
}

// Seeing 7 in the core's flags moves the module to state 6, where it is freed. This has to happen
// before the gunship's set-up runs, because that writes its timer over the same byte. The core's
// change of kind also makes CoreCheck() fail, but state 6 no longer looks at the sub-state.
void Docked(const Module&) {
  const uint32_t core = Link(kObjLink);
  if (core != 0 && B(core, kFlags) == kAllDocked) SetState(6);
  CoreCheck();
  Cull32();
}

void ModuleStep(const Module& m) {
  switch (Sub()) {
    case 0:
      PathStep();
      PathAnimation(m.kind);
      if (B(kCommand) == 15) SetSub(2);
      // A lost core is only noted in the module's own flags here; the module finishes its path and
      // leaves at the start of sub-state 2.
      if ((B(kFlags) & 0x80) == 0 && !CoreForming(Link(kObjLink))) SetB(kFlags, kBroken);
      return;
    case 2:
      switch (B(kStep6)) {
        case 0:
          if (B(kFlags) & 0x80) return SetSub(4);
          SetB(kObjDirection, 0);
          SetTable(alder_step_table32(0xe0));
          SetB(kStep6, 2);
          [[fallthrough]];
        case 2: {
          const uint32_t core = Link(kObjLink);
          // Without a core there is no position to steer for, so CoreCheck() sends the module off
          // before any field of the core is read.
          if (core == 0) {
            CoreCheck();
            return Cull32();
          }
          // With an unmirrored upper module and the core at 200, 100, the docking point is 204,
          // 72. Both coordinates must match exactly, so the aim is renewed every turn.
          const int32_t x = Px(core) + (B(kMirror) ? -4 : 4), y = Py(core) + m.dock_dy;
          if (Py() == y && Px() == x) {
            SetB(kStep6, 4);
            SetB(core, kFlags, B(core, kFlags) | m.bit);
            // Running the docked check in the same turn lets the last module to arrive see the
            // full 7 at once.
            return Docked(m);
          }
          SetB(kObjDirection, Aim(x, y));
          MoveDir();
          CoreCheck();
          return Cull32();
        }
        case 4:
          return Docked(m);
      }
      return;
    case 4:
      return Leave(m.index_byte);
  }
}

// MemberRun() takes a routine without arguments, so these wrappers bind the module's constants.
void UpperStep() { ModuleStep(kUpper); }
void LowerStep() { ModuleStep(kLower); }

// State 6 frees a gathered module without an explosion, a score or a kill, as the gunship has
// taken its place.
void ModuleKind(const Module& m, Routine step) {
  switch (State()) {
    case 0:
      return ModuleSetUp(m);
    case 2:
      return MemberRun(step);
    case 4:
      return MemberDown(m.kind);
    case 6:
      return alder_obj_free_c();
  }
}

}  // namespace

void alder_kind_c35() {
  RunStates(CoreSetUp, [] { MemberRun(CoreStep); }, [] { MemberDown(35); });
}
void alder_kind_c36() { ModuleKind(kUpper, UpperStep); }
void alder_kind_c38() { ModuleKind(kLower, LowerStep); }

// ---- Kind 37: assembled gunship -------------------------------------------------------------------

namespace {

// These offsets overlap the core's: kTimer is its kFlags and kCount its kAccelWait. kMirror (0x61)
// and kNoItem (0x4e) must stay untouched, since the gunship still reads what the core left there.
constexpr uint32_t kCount = 0x20, kTimer = 0x60, kRepositions = 0x65, kRecoil = 0x66, kTargetAt = 0x68,
                   kTargetX = 0x6a, kPatrol = 0x6c;
// Scripts: joining (and mirrored), standing, firing, the triple shot's
// firing, leaving, departing.
constexpr uint32_t kJoining = 0, kStanding = 2, kFiring = 3, kTripleFiring = 4, kLeaving = 5, kDeparting = 6;

void Script37(uint32_t variant) { Script(alder_kind_script(37, variant)); }

void StartRepositions() {
  SetSub(0);
  SetB(kStep6, 0);
  SetB(kStep7, 0);
  SetB(kRepositions, 3);
  // The mask leaves a multiple of 8, the start of one of eight target rows. Reposition() adds 2
  // before reading, so a row's leading 0 is passed over.
  SetW(kTargetAt, Random() & 0x38);
}

// State 0 lasts through the whole joining sequence: the first turn sets the fields and sub-state
// 2, and later turns count down here. The gunship can already be hit in that time.
void GunshipSetUp() {
  if (Sub() == 2) {
    // Joining: the two sounds of the pieces locking together.
    if (B(kTimer) == 90) PannedSound(61);
    if (B(kTimer) == 60) PannedSound(99);
    if (CountDown(kTimer)) {
      SetTable(alder_step_table32(0x180));
      SetState(2);
      StartRepositions();
    }
    HitSmall();
    Flash();
    Anim();
    return Cull32();
  }
  SetPx(Px() + 2);
  SetSub(2);
  SetTable(alder_step_table32(0x100));
  SetB(kObjVisible, 1);
  SetB(kObjPriority, 0x26);
  SetB(kObjDirection, 24);
  SetB(kTimer, 115);
  SetB(kObjFlash, 0);
  SetW(kObjPalette, 0);
  static constexpr int16_t kHp[5] = {1400, 1450, 1500, 1600, 1800};
  SetW(kObjHitPoints, uint32_t(kHp[LevelBand({3, 6, 9, 12, 15})]));
  if (B(kObjSubKind) == 0) return Script37(kJoining + (B(kMirror) != 0));
  SetState(2);
  StartRepositions();
  Script37(kStanding);
}

void Reposition() {
  if (B(kStep6) == 0) {
    if (CountBelow(kRepositions)) {
      SetSub(6);
      SetB(kStep6, 0);
      return SetB(kStep7, 0);
    }
    static constexpr uint16_t kTargets[8][4] = {{0, 240, 272, 304}, {0, 208, 240, 272}, {0, 272, 336, 304},
                                                {0, 336, 272, 208}, {0, 304, 208, 240}, {0, 240, 208, 304},
                                                {0, 208, 272, 336}, {0, 272, 208, 240}};
    SetB(kStep6, 2);
    SetW(kTargetAt, W(kTargetAt) + 2);
    // The index is in bytes, 8 to a row and 2 to an entry. From 56 the next value is 58, which is
    // row 7, entry 1: 272, plus 64 gives x 336.
    const uint32_t at = W(kTargetAt) & 0x3e;
    SetW(kTargetX, 64 + kTargets[at / 8][at % 8 / 2]);
    return Script37(kStanding);
  }
  const int32_t d = SW(kTargetX) - Px();
  // A move is 1.4375 pixels (0x17000 in 16.16), less than the width of this window, so the gunship
  // can't step over its target.
  if (d >= -2 && d <= 2) {
    SetSub(2);
    SetB(kStep6, 0);
    SetB(kStep7, 0);
  } else {
    AddX(d > 2 ? 0x17000 : -0x17000);
  }
}

uint32_t ReaimPeriod() {
  static constexpr uint8_t kPeriods[4] = {60, 50, 40, 30};
  // Level 9 gives index 2, a period of 40. The four entries cover levels 0 to 15.
  return kPeriods[Level() / 4];
}

void Reaim() {
  SetB(kTimer, ReaimPeriod());
  Call(alder_pick_player_a1);
  SetB(kObjDirection, Py(cpu.a1) > Py() ? 0 : 16);
  Velocity();
}

// The player must be at least 64 pixels to the left and nearly level: for a gunship at 300, 120
// that is x up to 236 and y from 105 to 136.
bool Qualifies(uint32_t record) {
  if (!Playing(record) || rd8(record + 4) >= 4) return false;
  const int32_t dy = Py() - Py(record);
  return Px() - Px(record) >= 64 && dy >= -16 && dy <= 15;
}

void Patrol() {
  if (B(kStep6) == 0) {
    SetB(kStep6, 2);
    SetW(kPatrol, 180);
    Reaim();
    return Script37(kStanding);
  }
  if (CountBelowW(kPatrol)) {
    SetSub(0);
    SetB(kStep6, 0);
    return SetB(kStep7, 0);
  }
  const uint32_t d = B(kObjDirection);
  // At the top or bottom limit the gunship holds still but keeps its direction until the next
  // Reaim() turns it round.
  if (!(d == 16 && Py() <= 32) && !(d == 0 && Py() >= 256)) MoveVelocity();
  if (CountBelow(kTimer)) Reaim();
  for (uint32_t p = 0; p < 2; ++p) {
    if (!Qualifies(Record(p))) continue;
    static constexpr uint8_t kTripleFrom[4] = {12, 8, 6, 2};
    SetSub(4);
    // In the attack kStep6 selects the kind of shot, 2 being the triple. Its chance grows with the
    // level: 4 in 16 for levels 0 to 3, then 8, 10 and 14 in 16.
    SetB(kStep6, (Random() & 15) >= kTripleFrom[Level() / 4] ? 2 : 0);
    SetB(kStep7, 0);
    return SetW(kRecoil, 0);
  }
}

void SetRecoilSpeed(uint32_t speed) {
  SetTable(alder_step_table32(speed));
  SetB(kObjDirection, 8);
  Velocity();
}

// The recoil is started before the spawn, so the gunship is pushed back even when no shot could be
// made. A new shot restarts the recoil from stage 2, whatever stage it had reached.
void FireHeavyShot() {
  SetW(kRecoil, 2);
  SetW(kCount, 3);
  SetRecoilSpeed(0x280);
  Call(alder_spawn_d12_here);
  if (cpu.result == 0) return;
  SetPx(cpu.a4, Px(cpu.a4) - 32);
  Call(alder_se_103);
}

// Stages go 2, 4, 6, 8 and back to 0, with the speed falling from 0x280 to 0x240, 0x200 and 0x1c0.
// The test for a stage above 6 must precede the lookups, as stage 8 has no entry.
void RecoilStep() {
  const uint32_t stage = W(kRecoil);
  if (stage == 0) return;
  MoveVelocity();
  if (!CountBelowW(kCount)) return;
  if (stage > 6) return SetW(kRecoil, 0);
  static constexpr uint8_t kFrames[3] = {2, 1, 1};
  static constexpr uint16_t kSpeeds[3] = {0x240, 0x200, 0x1c0};
  SetW(kCount, kFrames[stage / 2 - 1]);
  SetW(kRecoil, stage + 2);
  SetRecoilSpeed(kSpeeds[stage / 2 - 1]);
}

void Attack() {
  const bool triple = B(kStep6) == 2;
  if (B(kStep7) == 0) {
    SetB(kTimer, triple ? 72 : 61);
    SetB(kStep7, 2);
    Script37(triple ? kTripleFiring : kFiring);
    // A single shot starts counting on the next turn, a triple on this one.
    if (!triple) return RecoilStep();
  }
  if (CountBelow(kTimer)) {
    SetSub(0);
    SetB(kStep6, 0);
    SetB(kStep7, 0);
  } else {
    const uint32_t t = B(kTimer);
    if (triple ? (t == 30 || t == 21 || t == 12) : t == 15) FireHeavyShot();
  }
  RecoilStep();
}

// kRecoil serves as the speed index during the departure, so the steps reset it to 0 before each
// new run through a table.
void GunshipAccel(const uint16_t (&speeds)[8], uint32_t last_index) {
  MoveVelocity();
  if (!CountDownW(kCount)) return;
  SetW(kCount, 4);
  if (W(kRecoil) >= last_index) return;
  SetW(kRecoil, W(kRecoil) + 4);
  SetTable(alder_step_table32(speeds[W(kRecoil) / 4]));
  Velocity();
}

constexpr uint16_t kSpeedUp[8] = {0x10, 0x80, 0x100, 0x180, 0x200, 0x240, 0x280, 0x280};
// Used with a last index of 28, so after 0x10 the eighth entry brings back 0x280 if x 128 has not
// been reached by then.
constexpr uint16_t kSlowDown[8] = {0x280, 0x240, 0x200, 0x180, 0x100, 0x80, 0x10, 0x280};

void TurnLeftAtEdges() {
  if (Py() <= 64 || Py() >= 176) {
    SetB(kObjDirection, 24);
    Velocity();
  }
}

// The gunship pauses, speeds up towards x 128 at the player's height, slows down from x 144 and at
// x 128 turns round to leave to the right.
void GunshipLeave() {
  switch (B(kStep6)) {
    case 0:
      SetB(kStep6, 2);
      SetW(kCount, 10);
      return Script37(kStanding);
    case 2:
      if (!CountDownW(kCount)) return;
      SetB(kStep6, 4);
      SetW(kCount, 4);
      SetW(kRecoil, 0);
      Call(alder_pick_player_a1);
      SetB(kObjDirection, Aim(128, Py(cpu.a1)));
      SetTable(alder_step_table32(0x10));
      Velocity();
      return Script37(kLeaving);
    case 4:
      GunshipAccel(kSpeedUp, 24);
      if (Px() <= 144) {
        SetB(kStep6, 6);
        SetW(kCount, 4);
        SetW(kRecoil, 0);
      }
      return TurnLeftAtEdges();
    case 6:
      GunshipAccel(kSlowDown, 28);
      if (Px() > 128) return TurnLeftAtEdges();
      SetB(kStep6, 8);
      SetW(kCount, 4);
      SetW(kRecoil, 0);
      SetB(kObjDirection, 8);
      Velocity();
      return Script37(kDeparting);
    case 8:
      return GunshipAccel(kSpeedUp, 24);
  }
}

void GunshipRun() {
  switch (Sub()) {
    case 0:
      Reposition();
      break;
    case 2:
      Patrol();
      break;
    case 4:
      Attack();
      break;
    case 6:
      GunshipLeave();
      break;
  }
  Anim();
  HitSmall();
  Flash();
  Cull32();
}

void GunshipDown() {
  if (Sub() == 0) {
    SetSub(2);
    SetB(kTimer, 64);
    SetW(kObjPalette, 0);
    Score(0x10000);
    Call(alder_se_80);
    CountKill();
    // This is the word the core was given, left in place through the change of kind.
    if (W(kNoItem) == 0) DropItem(3);
    Script(alder_explosion_script());
  }
  ExplodeTick(kTimer);
}

}  // namespace

void alder_kind_c37() { RunStates(GunshipSetUp, GunshipRun, GunshipDown); }
