// List C kind 7: the large gunship. A body that runs a program of timed
// actions (fly, hold, back off, open and close, fire volleys), carries a
// hatch and an overlay part, becomes a drifting wreck when first shot down
// and leaves items. The part mode +0x3b tells the body (0) from its hatch
// (2) and overlay (4).
#include "titles/alder/small_enemies/small_enemies.h"

using namespace kit;

namespace {

// kAction goes up in twos and is halved to index a program; kPhase is the step inside one action.
// kCount belongs to whichever phase is running, and in a hatch it holds that part's own lifetime.
constexpr uint32_t kAction = 0x05, kPhase = 0x06, kProgram = 0x07, kVolleys = 0x21, kCount = 0x60, kFacing = 0x67,
                   kDrift = 0x68, kFallen = 0x6c, kAttacks = 0x6d, kMode = 0x3b, kBodyAction = 0x66;

// Script variants: a role's left-facing script, +1 facing right.
constexpr uint32_t kFlight = 0, kTurn = 2, kOpen = 2, kClose = 2, kWindUp = 2, kWindDown = 2, kFire = 2, kHatch = 4,
                   kHatchClose = 4, kWreck = 4, kOverlay = 6;
void Show(uint32_t role) { Script(alder_kind_script(7, role + (role == kTurn ? 0 : B(kFacing) != 0))); }
// Takes the side as an argument instead of reading kFacing: flight to the right is script 0 + 1.
void ShowRole(uint32_t role, bool right) { Script(alder_kind_script(7, role + (right ? 1 : 0))); }

int32_t Count() { return SW(kCount); }
void SetCount(int32_t n) { SetW(kCount, uint32_t(n)); }
// Counts down; whether it reached its end.
bool CountEnds() { return CountDownW(kCount); }
void CullAnimate() {
  Cull32();
  Anim();
}
// The phase must be cleared together with the step, because each action does its set-up in phase
// 0.
void NextAction() {
  SetB(kAction, B(kAction) + 2);
  SetB(kPhase, 0);
}

// A part on the body: active 2, kind 7, the mode, linked, the facing.
bool AttachPart(uint32_t mode) {
  // On success cpu.a4 still holds the new part when this returns, and AttachHatch and
  // AttachOverlay write through it. Nothing that changes cpu.a4 may be added after the allocation.
  if (!Take(alder_obj_alloc_c)) return false;
  const uint32_t part = cpu.a4;
  wr8(part + kObjActive, 2);
  wr8(part + kObjKind, 7);
  wr8(part + kObjPriority, 31);
  wr8(part + kMode, mode);
  wr16(part + kObjLink, alder_link_of(cpu.a6));
  wr8(part + kFacing, B(kFacing));
  CopyPos(part, cpu.a6);
  return true;
}
void AttachHatch() {
  // The hatch takes 4 frames to close, so it gets 4 less than the body's count: 30 gives 26, and
  // both finish at about the same time. Callers must therefore set their count before attaching
  // it.
  if (AttachPart(2)) wr16(cpu.a4 + kCount, uint32_t(Count() - 4));
}
void AttachOverlay() {
  // The overlay remembers the action it was made for and removes itself when the body's action
  // changes, so the body doesn't have to track it.
  if (AttachPart(4)) wr8(cpu.a4 + kBodyAction, B(kAction));
}

void Fly(uint32_t direction) {
  SetB(kObjDirection, direction);
  Velocity();
}

// ---- The actions --------------------------------------------------------------------------------

// A timed flight: the first frame sets it up, every frame moves.
void Flight(int32_t frames, uint32_t direction, bool right_script) {
  if (B(kPhase) == 0) {
    SetB(kPhase, 2);
    SetCount(frames);
    AttachOverlay();
    ShowRole(kFlight, right_script);
    Fly(direction);
  }
  MoveVelocity();
  CullAnimate();
  if (CountEnds()) NextAction();
}

void Enter() { Flight(170, 25, B(kFacing) != 0); }
void Cross() {
  const bool right = B(kFacing) != 0;
  Flight(192, right ? 8 : 24, right);
}
void LongEntry() { Flight(352, 8, true); }

void Hold() {
  if (B(kPhase) == 0) {
    SetB(kPhase, 2);
    SetCount(30);
    AttachOverlay();
    Show(kFlight);
  }
  CullAnimate();
  if (CountEnds()) NextAction();
}

void AboutFace() {
  if (B(kPhase) == 0) {
    SetB(kPhase, 2);
    SetCount(65);
    // Cleared first, so that the rest of the program treats the gunship as facing left.
    SetB(kFacing, 0);
    Show(kTurn);
  }
  CullAnimate();
  if (CountEnds()) NextAction();
}

// There is no count here: as the last action of its program it repeats until the gunship is
// culled.
void Leave() {
  if (B(kPhase) == 0) {
    SetB(kPhase, 2);
    AttachOverlay();
    const bool right = B(kFacing) != 0;
    ShowRole(kFlight, right);
    Fly(right ? 8 : 24);
  }
  MoveVelocity();
  CullAnimate();
}

void LeaveRight() {
  switch (B(kPhase)) {
    case 0:
      SetB(kPhase, 2);
      SetCount(5);
      Show(kOpen);
      // Heads right although AboutFace has turned the gunship left, so it leaves backwards. The
      // velocity set here is first used in phase 4, after the hatch is out.
      Fly(8);
      break;
    case 2:
      if (CountEnds()) {
        SetCount(-1);
        AttachHatch();
        SetB(kPhase, 4);
      }
      break;
    case 4:
      MoveVelocity();
      break;
  }
  CullAnimate();
}

// The chance table's row at a level starts with this many zeros (a zero
// skips the next action).
void Chance() {
  static constexpr uint8_t kZeros[4] = {5, 4, 3, 1};
  const uint32_t r = Random() & 15;
  // At level 6 the row is 6 / 4 = 1 with four zeros: a roll of 3 skips the next action and a roll
  // of 4 runs it. The division needs a level of 15 or less to stay inside the table.
  SetB(kAction, B(kAction) + (r < kZeros[Level() / 4] ? 4 : 2));
  SetB(kPhase, 0);
}

void OpenClose() {
  switch (B(kPhase)) {
    case 0:
      SetCount(5);
      Show(kOpen);
      SetB(kPhase, 2);
      // Falling through counts the set-up frame as the first of the five.
      [[fallthrough]];
    case 2:
      if (CountEnds()) {
        SetB(kPhase, 4);
        SetCount(30);
        AttachHatch();
      }
      break;
    case 4:
      if (CountEnds()) {
        SetB(kPhase, 6);
        SetCount(5);
        Show(kClose);
        // Takes the first tick of the closing count in this same frame, just as the fallthrough
        // does for the opening.
        CountEnds();
      }
      break;
    case 6:
      if (CountEnds()) NextAction();
      break;
  }
  CullAnimate();
}

void EndAttack();

// Backing off: the gun opens, a hatch comes out, the gunship moves back
// for `frames`, then closes. Sub-kind 0 flies back on its velocity and
// flies from the first frame; sub-kind 2 drifts half a pixel a frame.
void BackOffPhases(int32_t frames, bool drift, Routine end) {
  switch (B(kPhase)) {
    case 0:
      SetCount(5);
      Show(kOpen);
      SetB(kPhase, 2);
      // The drifting form ends its first frame here, without counting, and starts the count on the
      // next one.
      if (drift) return;
      Fly(B(kFacing) ? 24 : 8);
      [[fallthrough]];
    case 2:
      if (CountEnds()) {
        SetB(kPhase, 4);
        SetCount(frames);
        AttachHatch();
      }
      break;
    case 4:
      drift ? AddX(0x8000) : MoveVelocity();
      if (CountEnds()) {
        SetB(kPhase, 6);
        SetCount(5);
        Show(kClose);
      }
      break;
    case 6:
      // `end` decides what follows: NextAction moves the program on, EndAttack returns sub-kind 2
      // to cruising. Both reset the phase, so nothing below may depend on it.
      if (CountEnds()) end();
      if (!drift) return;
      break;
  }
  CullAnimate();
}
void BackOff() { BackOffPhases(96, false, NextAction); }

// The player to fire at: by the players in play; of two, the one further in
// the facing direction (the second on equal x).
uint32_t FireTarget() {
  switch (PlayersInPlay()) {
    case 2:
      return Record(1);
    case 3: {
      const int32_t x1 = Px(Record(0)), x2 = Px(Record(1));
      if (x1 == x2) return Record(1);
      // Facing left with the players at 80 and 120, the first is chosen; facing right, the second.
      const bool first = B(kFacing) ? x1 > x2 : x1 < x2;
      return Record(first ? 0 : 1);
    }
    default:
      return Record(0);
  }
}

uint32_t ShotTable() {
  const uint32_t level = Level();
  return alder_step_table32(level <= 4 ? 0x200 : level <= 9 ? 0x260 : level <= 13 ? 0x2c0 : 0x320);
}

// One volley: two kind-11 shots from the gun's ports, the second only
// after the first.
void Volley() {
  const int32_t dx = B(kFacing) ? 14 : -14;
  const int32_t x = Px() + dx, y = Py();
  for (int32_t dy : {-15, 27}) {
    Call(alder_spawn_d11_here);
    // If the first shot can't be made the second isn't tried. The sound needs both, so a volley
    // cut short is silent.
    if (cpu.result == 0) return;
    wr8(cpu.a4 + kObjDirection, B(kObjDirection));
    SetTable(cpu.a4, ShotTable());
    Place(cpu.a4, x, y + dy);
  }
  Call(alder_se_51);
}

void Fire() {
  switch (B(kPhase)) {
    case 0:
      SetCount(71);
      Show(kWindUp);
      SetB(kPhase, 2);
      [[fallthrough]];
    case 2:
      if (CountEnds()) {
        SetB(kPhase, 4);
        // One volley per attack. Phase 6 would go back to phase 4 for a higher number, so this is
        // the value that sets the length of a burst.
        SetB(kVolleys, 1);
        const uint32_t d = AimAt(FireTarget());
        // The body's own direction serves as the aim, limited to one step either side of straight
        // left, and Volley copies it to each shot. Actions that fly afterwards have to set a
        // direction again, which they do through Fly().
        SetB(kObjDirection, d == 24 ? 24 : (d >= 8 && d <= 23) ? 23 : 25);
      }
      break;
    case 4:
      SetB(kPhase, 6);
      Volley();
      SetCount(4);
      Show(kFire);
      [[fallthrough]];
    case 6:
      if (CountEnds()) {
        const uint32_t volleys = B(kVolleys);
        SetB(kVolleys, volleys - 1);
        SetB(kPhase, volleys == 1 ? 8 : 4);
      }
      break;
    case 8:
      SetCount(71);
      Show(kWindDown);
      SetB(kPhase, 10);
      [[fallthrough]];
    case 10:
      if (CountEnds()) NextAction();
      return;
  }
  CullAnimate();
}

// Each Chance stands directly before a Fire, because a skip jumps over exactly one entry. In the
// first program a zero at entry 2 goes on to BackOff at 4. Keep the pairs together when changing
// the order.
constexpr Routine kProgram0[13] = {Enter,  OpenClose, Chance,    Fire,   BackOff, Hold, Chance,
                                   Fire,   Cross,     OpenClose, Chance, Fire,    Leave};
constexpr Routine kProgram1[6] = {LongEntry, OpenClose, AboutFace, Chance, Fire, LeaveRight};

void RunProgram(const Routine* program, uint32_t actions) {
  const uint32_t a = B(kAction) / 2;
  // An action number past the end repeats the last entry, so the leaving action goes on for as
  // long as the gunship exists. The count passed in must match the table's length.
  program[a < actions ? a : actions - 1]();
}

// ---- Sub-kind 2: cruise, back off or fire by the nearest player's distance ------------------

void EndAttack() {
  SetB(kProgram, 0);
  SetB(kAction, 0);
  SetB(kPhase, 0);
  SetB(kAttacks, B(kAttacks) - 1);
}

// The player ahead at the gunship's height, or 0.
uint32_t Quarry() {
  Call(alder_pick_player_a1);
  const uint32_t a1 = cpu.a1, a2 = cpu.a2;
  for (uint32_t r : {a1, a2}) {
    const int32_t dy = Py(r) - Py();
    // A player counts when level with or left of the gunship and from 32 above to 31 below it. The
    // first pick is preferred, and the loop stops early when both picks are the same record.
    if (Px() >= Px(r) && dy >= -32 && dy <= 31) return r;
    if (a2 == a1) break;
  }
  return 0;
}

void Cruise() {
  if (B(kAction) == 0) {
    SetB(kAction, 2);
    SetCount(60);
    AttachOverlay();
    Show(kFlight);
  }
  AddX(-0x10000);
  SetCount(Count() - 1);
  // Players are looked for when the count falls below zero, and again after another 60 if nobody
  // was in reach.
  if (Count() < 0 && B(kAttacks) != 0) {
    if (const uint32_t r = Quarry()) {
      const int32_t distance = Px() - Px(r);
      const uint32_t roll = Random() & 15;
      // The nearer the player, the likelier the retreat. Below 32 pixels it backs off every time;
      // at 50, rolls 0 to 3 fire and the other twelve back off; from 96 on it fires every time.
      const uint32_t fours = distance < 32 ? 0 : distance < 64 ? 4 : distance < 96 ? 12 : 16;
      SetB(kProgram, roll < fours ? 4 : 2);
      SetB(kAction, 0);
      SetB(kPhase, 0);
      return;
    }
    SetCount(60);
  }
  Anim();
  Cull32();
  Anim();
}

void BackOff2() { BackOffPhases(60, true, EndAttack); }

void Program2() {
  switch (B(kProgram)) {
    case 0:
      return Cruise();
    case 2:
      return BackOff2();
    default:
      // Fire() finishes through NextAction, which raises kAction to 2, so the following frame
      // comes here again and ends the attack.
      if (B(kAction) == 0) return Fire();
      return EndAttack();
  }
}

// ---- Body --------------------------------------------------------------------------------------

void BodySetUp() {
  SetState(2);
  SetTable(alder_step_table32(0xc0));
  SetB(kObjVisible, 1);
  SetW(kObjPalette, 0);
  SetB(kObjFlash, 0);
  SetB(kObjPriority, 31);
  SetB(kMode, 0);
  SetB(kFacing, B(kObjSubKind) == 1 ? 1 : 0);
  SetB(kFallen, 0);
  const uint32_t level = Level();
  SetB(kAttacks, level <= 5 ? 2 : level <= 10 ? 3 : 4);
  SetW(kObjHitPoints, level <= 6 ? 100 : level <= 12 ? 150 : 200);
  SetB(kAction, 0);
  SetB(kPhase, 0);
  SetB(kProgram, 0);
  Show(kFlight);
}

void BodyRun() {
  switch (B(kObjSubKind)) {
    case 0:
      RunProgram(kProgram0, 13);
      break;
    case 1:
      RunProgram(kProgram1, 6);
      break;
    default:
      Program2();
      break;
  }
  HitSmall();
  Flash();
}

void BodyDown() {
  switch (Sub()) {
    case 0:
      Call(alder_se_79);
      SetW(kObjPalette, 0);
      // The first defeat makes a wreck with 10 hit points that can still be hit in Sub 2. When
      // that is shot down and Sub 0 runs again, kFallen sends it straight to the explosion with a
      // second score, but the kill is counted just once.
      if (B(kFallen) == 0) {
        SetSub(2);
        SetB(kFallen, 2);
        SetW(kObjHitPoints, 10);
        SetCount(60);
        // The facing is handed to the spawn routine in cpu.d0, so it must be set directly before
        // the call.
        cpu.d0 = B(kFacing);
        Call(alder_spawn_a22_linked);
        if (cpu.result != 0) {
          wr16(cpu.a4 + 0x20, 60);
          wr8(cpu.a4 + kObjSubKind, 2);
        }
        Score(0x0400);
        CountKill();
        SetL(kDrift, B(kFacing) ? 0x8000 : uint32_t(-0x8000));
        Show(kWreck);
      } else {
        SetSub(4);
        Call(alder_spawn_f5_here);
        Score(0x0400);
        SetCount(50);
        Script(alder_explosion_script());
      }
      return;
    case 2:
      // A wreck that isn't shot explodes by itself when the count ends, without the second score.
      // Until then it drifts half a pixel sideways and sinks a quarter pixel each frame, about 30
      // and 15 pixels in all.
      if (CountEnds()) {
        Call(alder_spawn_f5_here);
        Call(alder_se_79);
        SetSub(4);
        SetCount(50);
        Script(alder_explosion_script());
        return;
      }
      AddX(int32_t(L(kDrift)));
      AddY(0x4000);
      HitSmall();
      Flash();
      CullAnimate();
      return;
    case 4:
      if (CountEnds()) SetState(6);
      CullAnimate();
      return;
  }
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
      Call(alder_spawn_b_latched);
      return alder_obj_free_c();
  }
}

// ---- Parts ------------------------------------------------------------------------------------------

void FollowBody(uint32_t body) {
  CopyPos(cpu.a6, body);
  CullAnimate();
}

void Hatch() {
  const uint32_t body = Link(kObjLink);
  switch (State()) {
    case 0:
      SetState(2);
      SetB(kObjVisible, 1);
      return Show(kHatch);
    case 2:
      if (MainGone(body)) return SetState(6);
      // The count is the one AttachHatch stored. The hatch then shows its closing script for 4
      // frames and is freed from state 6.
      if (CountEnds()) {
        SetState(4);
        SetCount(4);
        return Show(kHatchClose);
      }
      return FollowBody(body);
    case 4:
      if (MainGone(body)) return SetState(6);
      if (CountEnds()) SetState(6);
      return FollowBody(body);
    case 6:
      return alder_obj_free_c();
  }
}

void Overlay() {
  const uint32_t body = Link(kObjLink);
  switch (State()) {
    case 0:
      SetState(2);
      SetB(kObjVisible, 1);
      return Show(kOverlay);
    case 2:
      if (MainGone(body) || B(body, kAction) != B(kBodyAction)) {
        SetState(6);
        // With no body there is no position to copy. If only the action has changed, the overlay
        // follows for one last frame before it is freed.
        if (body == 0) return;
      }
      return FollowBody(body);
    default:
      return alder_obj_free_c();
  }
}

}  // namespace

void alder_kind_c7() {
  // Hatch and overlay are created with kind 7 as well, so they come through here too, and the mode
  // byte is all that separates them from a body.
  switch (B(kMode)) {
    case 0:
      return Body();
    case 2:
      return Hatch();
    default:
      return Overlay();
  }
}
