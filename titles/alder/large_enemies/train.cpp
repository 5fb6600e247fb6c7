// List B kind 15: the train of scene 4, an engine (sub-kind 0) and six cars
// (sub-kind 2) with list-C kind-13 and list-A kind-57 attachments that the
// players shoot off. Engine and cars give no points: out of hit points they
// turn shot-proof and drop their attachments, and a stripped last car is
// uncoupled and burns out. The train rides on the scroll position and
// leaves down a slope near the scene's end.
#include "titles/alder/large_enemies/large_enemies.h"

using namespace kit;

namespace {

// Fields.
constexpr uint32_t kSubStep = 0x07, kTimerW = 0x20, kSlope = 0x50, kLastCar = 0x51, kSurgeLow = 0x52,
                   kSurgeHigh = 0x54, kLastCarLink = 0x56, kBits = 0x58, kCount = 0x59, kPauseFlag = 0x5a,
                   kEngineLink = 0x5c, kPauseFrames = 0x5e, kSpacing = 0x60, kSlopeDataLow = 0x66,
                   kSlopeDataHigh = 0x68, kStage = 0x6e, kBusy = 0x6f, kStageRecord = 0x70, kSavedState = 0x74;
// Pixels from each object to the one behind it, so with all six cars the last one runs 6 * 136 =
// 816 pixels behind the engine.
constexpr int32_t kGap = 136;

// ---- Tables ------------------------------------------------------------------------------------

constexpr uint8_t kRowOfLevel[16] = {0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 4, 4, 5, 6};
// First index is 1 with both players in, second comes from kRowOfLevel: level 9 gives row 2, so
// 2540 hit points for one player and 3200 for two.
constexpr uint16_t alder_b15_hp_table[2][7] = {{2040, 2280, 2540, 2800, 3060, 3340, 3600},
                                               {2660, 3020, 3200, 3800, 4200, 4620, 5040}};
// Same indexes as the hit points, then four falling thresholds. The last is 0, so the fourth stage
// needs the hit points to be used up.
constexpr uint16_t alder_b15_stage_table[2][7][4] = {
    {{1460, 880, 440, 0},
     {1640, 1000, 500, 0},
     {1830, 1120, 560, 0},
     {2030, 1260, 630, 0},
     {2220, 1380, 690, 0},
     {2430, 1520, 760, 0},
     {2630, 1660, 830, 0}},
    {{1890, 1120, 560, 0},
     {2160, 1300, 650, 0},
     {2440, 1480, 740, 0},
     {2740, 1680, 840, 0},
     {3040, 1880, 940, 0},
     {3350, 2080, 1040, 0},
     {3670, 2300, 1150, 0}},
};
// The attachment bit each stage clears, in order: 15 becomes 11, then 3, then 2, then 0.
constexpr uint8_t alder_b15_stage_bits[4] = {2, 3, 0, 1};

// The engine's movement program by its step byte: slope, leave, then waits
// (W) and runs forward (F) and back (B), and the restart.
enum Move : uint8_t { kSlopeMove, kLeave, kWait, kForth, kBack, kRestart };
// Indexed by step / 2, so the fight starts at step 4 with the first wait and loops from step 36
// back to 4. The loop holds five runs each way, so it adds no drift; keep them balanced when
// editing.
constexpr Move alder_b15_program_table[19] = {kSlopeMove, kLeave, kWait,  kForth, kWait, kBack,  kForth,
                                              kForth,     kBack,  kWait,  kBack,  kWait, kWait,  kForth,
                                              kBack,      kBack,  kWait,  kForth, kRestart};

bool Engine() { return rd8(cpu.a6 + kObjSubKind) == 0; }
// Can be 0 for a car whose engine link no longer resolves, so callers test it before reading
// engine fields.
uint32_t EngineOf() { return Engine() ? cpu.a6 : alder_link_resolve(W(kEngineLink)); }
uint32_t Ahead() { return Parent(); }
int32_t Scroll() { return int32_t(rd16(cpu.a5 + kStageProgress)); }

// ---- Shared steps ------------------------------------------------------------------------------

void alder_b15_visible() {
  // A negative X reads as a large unsigned number (-1 is 65535), so the one comparison hides
  // objects past either edge.
  SetB(kObjVisible, 0);
  if ((W(kObjXInt) & 0xffff) <= 512) SetB(kObjVisible, 1);
}
// Tests the left edge only and ends the object at once through state 6. Callers that go on working
// afterwards have to look at the state again.
bool alder_b15_offscreen() {
  if (Px() >= 0) return false;
  SetState(6);
  return true;
}

// Four list-A kind-57 turrets at the pattern's four points, then three
// list-C kind-13 objects; the owner's attachment bits say all three exist.
void alder_b15_attach() {
  const uint32_t owner = cpu.a6;
  // Cleared first and set to 15 only at the very end, so a return on a full list leaves 0, which
  // DropTest reads as stripped.
  SetB(kBits, 0);
  Call(alder_pattern_data);
  const uint32_t points = cpu.a0;
  for (uint32_t i = 0; i < 4; ++i) {
    if (!Take(alder_obj_alloc_a)) {
      // If one of the first two turrets finds no slot, the list-C objects are still tried; if the
      // third or fourth does, the function ends without them.
      if (i < 2) break;
      return;
    }
    wr8(cpu.a4 + kObjActive, 0x81);
    wr8(cpu.a4 + kObjKind, 57);
    wr8(cpu.a4 + kObjSubKind, i < 2 ? 2 : 0);
    wr8(cpu.a4 + kObjPriority, B(kObjPriority));
    CopyPos(cpu.a4, owner);
    wr8(cpu.a4 + 0x50, 0);
    wr16(cpu.a4 + kObjLink, alder_link_of(owner));
    // Each point is two big-endian words, so turret 2 reads its pair at bytes 8 and 10.
    wr16(cpu.a4 + 0x60, rd16be(points + 4 * i));
    wr16(cpu.a4 + 0x62, rd16be(points + 4 * i + 2));
    wr8(cpu.a4 + kObjPart, 4 * i);
  }
  for (uint32_t part = 2; part <= 6; part += 2) {
    if (!Take(alder_obj_alloc_c)) return;
    wr8(cpu.a4 + kObjActive, 0x81);
    wr8(cpu.a4 + kObjKind, 13);
    wr8(cpu.a4 + kObjPart, part);
    wr8(cpu.a4 + kObjPriority, B(kObjPriority));
    CopyPos(cpu.a4, owner);
    wr8(cpu.a4 + 0x50, 0);
    wr16(cpu.a4 + kObjLink, alder_link_of(owner));
  }
  SetB(kBits, 15);
}

// Without a free list-A slot there is no burst and the caller simply carries on; nothing waits for
// it.
void alder_b15_burst() {
  const uint32_t self = cpu.a6;
  if (!Take(alder_obj_alloc_a)) return;
  wr8(cpu.a4 + kObjActive, 0x81);
  wr8(cpu.a4 + kObjKind, 24);
  wr8(cpu.a4 + kObjSubKind, 0);
  wr16(cpu.a4 + kObjLink, alder_link_of(self));
  CopyPos(cpu.a4, self);
  wr16(cpu.a4 + 0x2a, 0);
  wr16(cpu.a4 + 0x28, uint32_t(-48));
  wr16(cpu.a4 + 0x54, 10);
  wr16(cpu.a4 + 0x56, 63);
  wr8(cpu.a4 + kObjSubState, 8);
}

// The hit points and stage thresholds of the fight.
void FightPoints() {
  // Replaces the 0x7000 points and the empty stage record of the entry. Two players at level 12
  // use row 4: 4200 hit points, with stages at 3040, 1880, 940 and 0.
  const uint32_t two = BothPlayers() ? 1 : 0, row = kRowOfLevel[Level()];
  SetW(kObjHitPoints, alder_b15_hp_table[two][row]);
  SetL(kStageRecord, Addr(alder_b15_stage_table[two][row]));
  SetB(kStage, 0);
}

// The state is kept before every hit check: a hit that runs the hit points
// out only strips the object, which carries on where it was.
void HitAndFlash() {
  SetL(kSavedState, L(kObjState));
  HitLarge();
  Flash();
}

// Each hit passes at most one damage stage; after the fourth none is left.
void alder_b15_hit_step() {
  // kStage counts in twos from 0 to 8. With 2040 points and thresholds 1460, 880, 440 and 0, a hit
  // down to 1400 clears bit 2 and sets kStage to 2. A single hit down to 800 also passes just that
  // stage; bit 3 waits for the next hit.
  SetL(kSavedState, L(kObjState));
  HitLarge();
  const uint32_t stage = B(kStage) / 2;
  if (HitFlags() != 0 && stage < 4 && L(kStageRecord) != 0) {
    const uint16_t threshold = rd16(L(kStageRecord) + 2 * stage);
    // Compared as signed, so hit points that fall below zero still count as under the threshold.
    if (SW(kObjHitPoints) <= int16_t(threshold)) {
      SetB(kBits, B(kBits) & ~(1u << alder_b15_stage_bits[stage]));
      SetB(kStage, B(kStage) + 2);
    }
  }
  Flash();
}

// Out of hit points: shot-proof, stripped, back in the state it was in.
void Stripped() {
  // Puts back the whole 32-bit word saved just before the hit, not only the state byte, so
  // movement resumes where it was interrupted. Each caller of HitLarge must therefore save it
  // first.
  SetL(kObjState, L(kSavedState));
  SetB(kObjActive, 0x83);
  SetW(kObjPalette, 0);
  SetB(kObjFlash, 0);
  SetB(kBits, 0);
  if (Engine()) alder_b15_burst();
  CountKill();
}

// ---- Engine -----------------------------------------------------------------------------------------

void alder_b15_engine_init() {
  Request(66, 0x30020, 192);
  // Held until the engine reaches its parking position in EngineEntry, which clears it again.
  alder_scene_event_hold = 1;
  alder_b15_budget = 8;
  SetSub(2);
  SetB(kObjActive, 0x81);
  SetW(kObjHitPoints, 0x7000);
  SetB(kObjVisible, 1);
  SetW(kObjPalette, 0);
  SetB(kObjFlash, 0);
  SetB(kObjPriority, 1);
  SetW(kTimerW, 300);
  SetB(kSlope, 0);
  // Stays set through the entry, which keeps DropTest from uncoupling a car before the movement
  // program starts.
  SetB(kBusy, 1);
  SetB(kPauseFlag, 0);
  SetW(kPauseFrames, 0);
  SetB(kStage, 0);
  SetL(kStageRecord, 0);
  SetW(kSurgeLow, 0);
  SetW(kSurgeHigh, 0);
  const uint32_t self = cpu.a6, own = alder_link_of(self);
  // The engine counts as its own last car until cars exist, so LastCarX has a position even if no
  // car could be made.
  SetW(kLastCarLink, own);
  SetW(kEngineLink, own);
  SetL(kSavedState, L(kObjState));
  LargeScript(kScTrainRun);
  alder_b15_attach();
  uint32_t ahead = self, priority = 1;
  for (uint32_t car = 0; car < 6; ++car) {
    // A full list makes the train shorter: the last car that was made gets the kLastCar mark
    // below.
    if (!Take(alder_obj_alloc_b)) break;
    const uint32_t c = cpu.a4;
    wr8(c + kObjActive, 0x81);
    wr8(c + kObjKind, 15);
    wr8(c + kObjSubKind, 2);
    CopyPos(c, self);
    wr8(c + kLastCar, 0);
    wr16(c + kEngineLink, own);
    // Each car is linked to the object directly ahead, the engine for the first one; FollowAhead
    // and the slope hand-over depend on this chain.
    wr16(c + kObjLink, alder_link_of(ahead));
    wr8(c + kObjPriority, ++priority);
    ahead = c;
  }
  if (ahead != self) {
    wr8(ahead + kLastCar, 1);
    SetW(kLastCarLink, alder_link_of(ahead));
  }
  // The priority rose by one per car from 1, so it equals the objects in the train, engine
  // included: 7 with six cars, 5 with four.
  SetB(kCount, priority);
}

// Falls back to the engine's own position when the link does not resolve.
int32_t LastCarX() {
  const uint32_t last = alder_link_resolve(W(kLastCarLink));
  return Px(last != 0 ? last : cpu.a6);
}

// The engine drives right to 1896, stays at that scene position while the screen scrolls, speeds
// up until the last car shows at 256, then backs off until that car is left of 152. Only then does
// the fight state begin.
void EngineEntry() {
  switch (Sub()) {
    case 0:
      return alder_b15_engine_init();
    case 2:
      if (SW(kTimerW) >= 0) {
        SetW(kTimerW, W(kTimerW) - 1);
        // Requested once: the timer ends at -1, and the test above keeps it from counting further.
        if (SW(kTimerW) < 0) Request(215, 0x2000, 0);
      }
      SetPx(Px() + 5);
      alder_b15_visible();
      if (Px() >= 1896) {
        SetSub(4);
        SetStep(2);
        alder_scene_event_hold = 0;
      }
      break;
    case 4:
      // Taking the scroll off keeps the engine fixed to the scenery; at scroll 976 it stands at
      // 920, which puts the sixth car at 104.
      SetPx(1896 - Scroll());
      if (Scroll() >= 976) {
        SetSub(6);
        SetStep(0);
        Request(67, 0x30020, 160);
        Request(212, 0x2200c, 464);
      }
      break;
    case 6: {
      // A 16.16 speed split over two words. It gains 0x500 each frame and passes one pixel per
      // frame after about 52 frames.
      const uint32_t speed = (W(kSurgeHigh) << 16 | W(kSurgeLow)) + 0x500;
      SetW(kSurgeLow, speed & 0xffff);
      SetW(kSurgeHigh, speed >> 16);
      AddX(int32_t(speed));
      if (LastCarX() >= 256) SetSub(8);
      break;
    }
    default:
      AddX(-0x36000);
      if (LastCarX() < 152) {
        SetState(2);
        SetSub(0);
        // Step 4 is the first wait of the program; steps 0 and 2 are the slope and the departure,
        // which only alder_b15_engine_route selects.
        SetStep(4);
        SetB(kSubStep, 0);
        SetB(kBusy, 0);
        SetB(kObjActive, 0x81);
        FightPoints();
      }
  }
  HitAndFlash();
}

// One timed move of the program: the first frame sets the timer.
void Timed(uint32_t frames, int32_t dx) {
  // A kSubStep of 0 marks a fresh move. Whoever changes the step must clear it too, or the new
  // move would run on the old timer.
  if (B(kSubStep) == 0) {
    SetB(kObjTimer, frames);
    SetB(kSubStep, 2);
  }
  AddX(dx);
  if (CountDown(kObjTimer)) {
    SetStep(Step() + 2);
    SetB(kSubStep, 0);
  }
}

void ProgramStep() {
  const uint32_t index = Step() / 2;
  // Steps beyond the table are treated as the restart entry.
  switch (alder_b15_program_table[index < 19 ? index : 18]) {
    case kSlopeMove:
      AddX(0x1c000);
      AddY(0x4000);
      return Call(alder_obj_scroll_xy);
    case kLeave:
      Call(alder_obj_scroll_xy);
      alder_b15_offscreen();
      return;
    case kWait:
      return Timed(100, 0);
    case kForth:
      return Timed(70, 0x16000);
    case kBack:
      return Timed(70, -0x16000);
    case kRestart:
      // Goes back to the first wait and already runs its first frame here, so the restart costs no
      // extra frame.
      SetStep(4);
      SetB(kSubStep, 0);
      return Timed(100, 0);
  }
}

// After an uncoupling the program stands still, keeping its step and timer, while the train drifts
// left half a pixel per frame. Over 288 frames that is 144 pixels, about the 136 the lost car took
// up.
void alder_b15_engine_move() {
  if (B(kPauseFlag) == 0) return ProgramStep();
  if (CountDownW(kPauseFrames)) {
    SetB(kPauseFlag, 0);
    SetB(kBusy, 0);
  }
  AddX(-0x8000);
}

void SaveSlopeData() {
  Call(alder_pattern_data);
  SetW(kSlopeDataLow, cpu.a0 & 0xffff);
  SetW(kSlopeDataHigh, cpu.a0 >> 16);
}

// Works with scene positions, scroll plus screen X. The slope starts at 2952 and ends at 3568;
// past that the engine waits for the scroll to reach 3424 and then burns out.
void alder_b15_engine_route() {
  switch (Sub()) {
    case 0:
      if (Scroll() + Px() < 2952) return;
      // Snaps back any overshoot: at scroll 2000 and X 955 the engine is set to 952, so the slope
      // always starts from the same point.
      SetPx(2952 - Scroll());
      SetL(kObjY, 228u << 16);
      SetW(0x10, 0);
      SetSub(2);
      SetStep(0);
      SetB(kPauseFlag, 0);
      SetB(kSlope, 1);
      // The cleared pause flag means nothing resets this any more, so no car is uncoupled once the
      // engine is on the slope.
      SetB(kBusy, 1);
      LargeScript(kScTrainSlope);
      return SaveSlopeData();
    case 2:
      if (Scroll() + Px() >= 3568) {
        SetSub(4);
        SetStep(2);
      }
      return;
    default:
      if (Scroll() >= 3424) {
        SetState(4);
        SetSub(2);
      }
  }
}

void alder_b15_engine_active() {
  alder_b15_visible();
  alder_b15_engine_move();
  // The move may have ended the engine at the left edge; the route could otherwise overwrite that
  // state with 4.
  if (State() != 2) return;
  alder_b15_engine_route();
  // An engine outside the screen takes no hits and passes no stages.
  if (B(kObjVisible) != 0) alder_b15_hit_step();
}

// Sub-state 0 is reached by running out of hit points and leads back into play. The route enters
// at 2 instead, for the real end: a burst, about 60 frames of waiting, then about 60 of blinking.
void EngineEnd() {
  switch (Sub()) {
    case 0:
      return Stripped();
    case 2:
      SetSub(4);
      alder_b15_burst();
      SetW(kTimerW, 60);
      SetW(kObjPalette, 0);
      SetB(kObjFlash, 0);
      [[fallthrough]];
    case 4:
      SetW(kTimerW, W(kTimerW) - 1);
      if (SW(kTimerW) < 0) {
        SetSub(6);
        SetW(kTimerW, 60);
      }
      break;
    default:
      SetW(kTimerW, W(kTimerW) - 1);
      if (SW(kTimerW) < 0) SetState(6);
      SetB(kObjVisible, W(kTimerW) & 1);
  }
  alder_b15_offscreen();
  Call(alder_obj_scroll_xy);
}

void EngineHandler() { RunStatesB(EngineEntry, alder_b15_engine_active, EngineEnd); }

// ---- Cars ------------------------------------------------------------------------------------------

void FollowAhead(bool on_slope) {
  // With nothing ahead the car keeps its place. On the slope each car sits 20 pixels higher than
  // the one ahead, close to the engine's descent of 1 in 7 over 136 pixels.
  const uint32_t ahead = Ahead();
  if (ahead == 0) return;
  SetPx(Px(ahead) - kGap);
  if (on_slope) SetPy(Py(ahead) - 20);
}

void CarEntry() {
  if (Sub() == 0) {
    SetSub(2);
    SetB(kObjActive, 0x81);
    SetW(kObjHitPoints, 0x7000);
    SetW(kSpacing, kGap);
    SetB(kObjVisible, 1);
    SetW(kObjPalette, 0);
    SetB(kObjFlash, 0);
    SetB(kSlope, 0);
    SetB(kStage, 0);
    SetL(kStageRecord, 0);
    SetL(kSavedState, L(kObjState));
    LargeScript(kScTrainRun + 1);
    return alder_b15_attach();
  }
  FollowAhead(false);
  const uint32_t engine = EngineOf();
  // The car takes up its fight values by watching the engine's sub-state, not by a timer of its
  // own.
  if (engine != 0 && rd8(engine + kObjSubState) == 4) {
    SetState(2);
    SetSub(0);
    SetB(kObjActive, 0x81);
    FightPoints();
  }
  alder_b15_visible();
  HitAndFlash();
}

// The last car stripped of its attachments is uncoupled, unless the engine
// is busy or only two cars are left.
void DropTest() {
  const uint32_t engine = EngineOf();
  if (B(kBits) != 0 || B(kLastCar) == 0 || engine == 0 || B(engine, kBusy) != 0) return;
  // The count includes the engine. Going from 7 to 6 uncouples the car; going from 3 to 2 keeps it
  // and sets bit 0x40, which makes kBits non-zero so that this test stops there from then on.
  const uint32_t count = B(engine, kCount) - 1;
  SetB(engine, kCount, count);
  if (count < 3) return SetB(kBits, B(kBits) | 0x40);
  // This car's own link names the car ahead, which becomes the new last car and gets its mark
  // below.
  SetW(engine, kLastCarLink, W(kObjLink));
  SetB(engine, kPauseFlag, 2);
  SetW(engine, kPauseFrames, 288);
  SetB(engine, kBusy, 1);
  // Sub-state 2 skips the stripping in CarEnd and starts the burn-out.
  SetState(4);
  SetSub(2);
  if (const uint32_t ahead = Ahead()) SetB(ahead, kLastCar, 1);
}

// A car goes from step 0 to 2 when the object ahead is on the slope, and to 4 when it crosses 2952
// itself. Setting its own kSlope then passes the signal to the car behind.
void alder_b15_car_active() {
  const uint32_t ahead = Ahead();
  switch (Step()) {
    case 0:
      if (ahead != 0 && B(ahead, kSlope) != 0) SetStep(2);
      FollowAhead(false);
      Call(alder_obj_scroll_y);
      DropTest();
      alder_b15_visible();
      alder_b15_offscreen();
      break;
    case 2:
      FollowAhead(false);
      Call(alder_obj_scroll_y);
      alder_b15_visible();
      alder_b15_offscreen();
      break;
    default:
      // Y comes from the object ahead here, so this step makes no vertical scroll call of its own.
      FollowAhead(true);
      alder_b15_visible();
      alder_b15_offscreen();
  }
  // DropTest or the left edge may just have ended the car, and neither the slope nor a hit may
  // touch it after that.
  if (State() != 2) return;
  if (Sub() == 0 && Scroll() + Px() >= 2952) {
    SetSub(2);
    SetStep(4);
    SetB(kSlope, 1);
    LargeScript(kScTrainSlope + 1);
    SaveSlopeData();
  }
  if (B(kObjVisible) != 0) alder_b15_hit_step();
}

// An uncoupled car blinks from the start: about 80 frames, a burst, then twice about 40 before
// state 6.
void CarEnd() {
  switch (Sub()) {
    case 0:
      return Stripped();
    case 2:
      SetB(kObjActive, 2);
      SetW(kObjPalette, 0);
      SetB(kObjFlash, 0);
      SetW(kTimerW, 80);
      SetSub(4);
      [[fallthrough]];
    default: {
      SetW(kTimerW, W(kTimerW) - 1);
      if (SW(kTimerW) < 0) {
        switch (Sub()) {
          case 4:
            SetSub(6);
            alder_b15_burst();
            SetW(kTimerW, 40);
            break;
          case 6:
            SetSub(8);
            SetW(kTimerW, 40);
            break;
          default:
            SetState(6);
        }
      }
      SetB(kObjVisible, W(kTimerW) & 1);
      alder_b15_offscreen();
      Call(alder_obj_scroll_xy);
    }
  }
}

void CarHandler() { RunStatesB(CarEntry, alder_b15_car_active, CarEnd); }

}  // namespace

// The sub-kind alone separates the two, so a car made with sub-kind 0 would run as another engine.
void alder_kind_b15() { Engine() ? EngineHandler() : CarHandler(); }
