// List B kind 14: the hovering gunship of scenes 1, 6 and 7. The body flies
// in from the right, stops the scroll, hovers at one of three levels and
// attacks (reposition, twin shots, charge, salvo and, in the late scenes,
// a spread and a stream) until it is destroyed or its time runs out. It
// carries four hittable parts (part bytes 2, 4, 6, 8) and a fin (10), which
// it drives through signal and fire-request bytes in its own slot.
#include "titles/alder/large_enemies/large_enemies.h"

using namespace kit;

namespace {

// Body fields.
constexpr uint32_t kWatch = 0x07, kBursts = 0x20, kDelay = 0x51, kTargetX = 0x52, kTargetY = 0x54, kLevelAt = 0x56,
                   kSignal8 = 0x57, kSignal4 = 0x58, kSignal6 = 0x59, kBob = 0x5a, kLane = 0x5b, kSpeedTimer = 0x5c,
                   kAccel = 0x5d, kFire4 = 0x5e, kFire6 = 0x5f, kDamageStep = 0x62, kThreshold = 0x64,
                   kTimeLimit = 0x66, kSpread = 0x68, kVolleys = 0x69, kDamaged = 0x6a;
// Part fields.
constexpr uint32_t kForced = 0x60;

// Scenes 6 and up use the late columns, which bring more hit points, the stream attack in place of
// the twin shots, and the spread.
bool Late() { return Scene() >= 6; }

// ---- Tables ------------------------------------------------------------------------------------

// Hit points and damage steps by level group: [table-set flag][late][two players].
constexpr uint16_t alder_b14_hp_table[2][2][2][5] = {
    {{{1800, 1960, 2120, 2280, 2440}, {2200, 2440, 2680, 2920, 3160}},
     {{8000, 9000, 10000, 11000, 12000}, {12000, 13600, 15000, 16600, 18000}}},
    {{{2800, 2960, 3120, 3280, 3440}, {3200, 3440, 3680, 3920, 4160}},
     {{6800, 6960, 7120, 7280, 7440}, {7200, 7440, 7680, 7920, 8160}}},
};
// Despite the name, an entry is one eighth of the matching hit points: 1800 / 8 = 225. Four of
// them make half, which is where the damage threshold is set, so the two tables must be changed
// together.
constexpr uint16_t alder_b14_quarter_table[2][2][2][5] = {
    {{{225, 245, 265, 285, 305}, {275, 305, 335, 365, 395}},
     {{1000, 1125, 1250, 1375, 1500}, {1500, 1700, 1875, 2075, 2250}}},
    {{{350, 370, 390, 410, 430}, {400, 430, 460, 490, 520}}, {{850, 870, 890, 910, 930}, {900, 930, 960, 990, 1020}}},
};
// Parts 2, 4, 6, 8 by scene class and level group.
constexpr uint16_t alder_b14_part_hp_table[4][2][5] = {
    {{600, 720, 840, 960, 1080}, {800, 960, 1120, 1280, 1440}},
    {{700, 840, 980, 1120, 1260}, {2600, 3000, 3400, 3800, 4200}},
    {{700, 840, 980, 1120, 1260}, {2600, 3000, 3400, 3800, 4200}},
    {{500, 600, 700, 800, 900}, {1600, 1800, 2000, 2200, 2400}},
};
constexpr uint8_t alder_b14_attack_delay_table[16] = {140, 140, 140, 140, 140, 140, 140, 120,
                                                      120, 120, 100, 100, 100, 80,  80,  80};
constexpr uint8_t alder_b14_salvo_bursts_table[16] = {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4};
constexpr uint8_t alder_b14_spread_delay_table[16] = {28, 28, 28, 28, 28, 24, 24, 24, 24, 24, 20, 20, 20, 20, 16, 16};
constexpr uint8_t alder_b14_stream_volleys_table[16] = {4, 4, 4, 4, 4, 5, 5, 5, 5, 5, 6, 6, 6, 6, 7, 7};
// x and y are where a reposition ends; centre is the middle of the bobbing, which runs 24 pixels
// either way.
struct HoverLevel {
  int16_t x, y, centre;
};
constexpr HoverLevel alder_b14_level_table[3] = {{336, 128, 128}, {384, 112, 112}, {384, 144, 144}};
// Lanes are 16 pixels apart and on multiples of 16, which the lane search depends on.
constexpr int16_t alder_b14_lane_table[9] = {64, 80, 96, 112, 128, 144, 160, 176, 192};
constexpr uint16_t kChargeSpeeds[8] = {0x140, 0x180, 0x1c0, 0x240, 0x280, 0x2c0, 0x300, 0x340};
// Part byte and sub-kind of the four hittable parts and the fin.
constexpr uint8_t alder_b14_child_table[5][2] = {{2, 0}, {4, 1}, {6, 2}, {8, 4}, {10, 5}};
constexpr int16_t kStreamOffsets[2] = {20, -24};

// The attack choice: 16 sub-states a level, by scene class, as runs of
// (sub-state, count).
struct Run {
  // A count of 0 is allowed and adds nothing, as the last late row does for the charge.
  uint8_t sub_state, count;
};
struct ChoiceRow {
  Run runs[4];
};
// The counts of a row must add up to 16, as in 4 + 7 + 4 + 1. A shorter or longer row would shift
// the entries of the levels after it. Higher rows trade twin shots for salvos.
constexpr ChoiceRow kEarlyRows[7] = {
    {{{2, 4}, {4, 7}, {6, 4}, {8, 1}}}, {{{2, 4}, {4, 6}, {6, 4}, {8, 2}}}, {{{2, 4}, {4, 5}, {6, 4}, {8, 3}}},
    {{{2, 4}, {4, 4}, {6, 4}, {8, 4}}}, {{{2, 4}, {4, 3}, {6, 4}, {8, 5}}}, {{{2, 4}, {4, 2}, {6, 4}, {8, 6}}},
    {{{2, 4}, {4, 1}, {6, 4}, {8, 7}}},
};
// Sub-state 12, the stream, takes the place of the twin shots, and the charge fades from 6 chances
// in 16 to none.
constexpr ChoiceRow kLateRows[7] = {
    {{{2, 4}, {6, 6}, {8, 1}, {12, 5}}}, {{{2, 4}, {6, 5}, {8, 2}, {12, 5}}}, {{{2, 4}, {6, 4}, {8, 2}, {12, 6}}},
    {{{2, 4}, {6, 3}, {8, 3}, {12, 6}}}, {{{2, 4}, {6, 2}, {8, 3}, {12, 7}}}, {{{2, 4}, {6, 1}, {8, 4}, {12, 7}}},
    {{{2, 4}, {6, 0}, {8, 4}, {12, 8}}},
};
// The row of a level: 0-3, 4-7, 8-9, 10-11, 12-13, 14, 15.
constexpr uint8_t kChoiceRowOfLevel[16] = {0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 3, 3, 4, 4, 5, 6};
// Unrolls the runs at compile time, so an attack is one lookup by level * 16 + a random nibble. At
// level 0 in the early scenes nibbles 0-3 give 2, 4-10 give 4, 11-14 give 6 and 15 gives 8.
struct ChoiceTable {
  uint8_t entry[2][256];
  constexpr ChoiceTable() : entry{} {
    for (uint32_t late = 0; late < 2; ++late)
      for (uint32_t level = 0; level < 16; ++level) {
        const ChoiceRow* rows = late ? kLateRows : kEarlyRows;
        const ChoiceRow& row = rows[kChoiceRowOfLevel[level]];
        uint32_t at = level * 16;
        for (const Run& r : row.runs)
          for (uint32_t i = 0; i < r.count; ++i) entry[late][at++] = r.sub_state;
      }
  }
};
constexpr ChoiceTable alder_b14_attack_choice_table;
static_assert(alder_b14_attack_choice_table.entry[0][15] == 8 && alder_b14_attack_choice_table.entry[1][255] == 12);

// Holds the middle shot of the spread within 22-26: 16-22 become 22, 23-25 stay, 26-31 and 0
// become 26, and 1-15 become 24.
constexpr uint8_t SpreadDir(uint32_t d) {
  return d == 0 ? 26 : d <= 15 ? 24 : d <= 22 ? 22 : d <= 25 ? uint8_t(d) : 26;
}
// Directions 18-30 are kept; the others fall back to 24.
constexpr uint8_t StreamDir(uint32_t d) { return d <= 17 || d == 31 ? 24 : uint8_t(d); }

// ---- Body --------------------------------------------------------------------------------------------

const HoverLevel& LevelNow() { return alder_b14_level_table[(B(kLevelAt) / 2) % 3]; }

void ResetDelay() { SetB(kDelay, alder_b14_attack_delay_table[Level()]); }
// Both bytes must be cleared, because sub-state 0 with step 2 is the entry flight and not the
// hover.
void ToHover() {
  SetSub(0);
  SetStep(0);
}
// Leaves an order for parts 8, 4 and 6. A part clears its byte when it has acted on it, and 0
// means no order.
void Signals(uint32_t s8, uint32_t s4, uint32_t s6) {
  SetB(kSignal8, s8);
  SetB(kSignal4, s4);
  SetB(kSignal6, s6);
}

// Direction toward a point at a speed of the 32-direction family; the
// velocity from it.
void HeadFor(int32_t x, int32_t y, uint32_t speed) {
  SetB(kObjDirection, Aim(x, y));
  SetTable(alder_step_table32(speed));
  Velocity();
}

// A list-D kind-5 shot at an offset of the current object.
void alder_b14_fire_d5(int32_t dx, int32_t dy) { NewShot(0x83, 5, dx, dy); }
void TwinShots() {
  alder_b14_fire_d5(-8, 14);
  alder_b14_fire_d5(-8, -32);
}

// a3 in the program: the record of the player to shoot at (the pick of
// alder_pick_player_a4).
uint32_t alder_b14_pick_player() {
  Call(alder_pick_player_a4);
  return cpu.a4;
}

// With nobody in play the old target stays, which is why the set-up gives it a first value.
void alder_b14_pick_target() {
  const uint32_t p1 = Record(0), p2 = Record(1);
  const bool in1 = Playing(p1), in2 = Playing(p2);
  if (!in1 && !in2) return;
  uint32_t target = in1 ? p1 : p2;
  if (in1 && in2) {
    // With two players the one further down is chosen, and a tie goes to the first. Distances of 0
    // and below are raised by one, so a player level with the gunship (0 becomes 1) ties with one
    // a pixel below it.
    auto below = [](uint32_t record) {
      int32_t d = Py(record) - Py();
      return d <= 0 ? d + 1 : d;
    };
    if (below(p2) > below(p1)) target = p2;
  }
  SetW(kTargetX, uint32_t(Px(target)));
  SetW(kTargetY, uint32_t(Py(target)));
}

// The answer differs from the current level in each case, so a reposition does move the ship. From
// level 0 a target at y 150 gives 4, the level at y 144.
void alder_b14_next_level() {
  const int32_t ty = SW(kTargetY);
  uint32_t next = 0;
  switch (B(kLevelAt)) {
    case 0:
      next = ty <= 128 ? 2 : 4;
      break;
    case 2:
      next = ty <= 136 ? 0 : 4;
      break;
    default:
      next = ty <= 120 ? 2 : 0;
  }
  SetB(kLevelAt, next);
}

void alder_b14_aim_level() { HeadFor(LevelNow().x, LevelNow().y, 0x100); }

// The charge's speed steps: the next table of the accelerating run, held
// at the fastest once the run is through.
void SpeedStep() {
  const uint32_t index = B(kAccel) / 4;
  SetTable(alder_step_table32(kChargeSpeeds[index < 8 ? index : 7]));
  Velocity();
  if (index < 8) SetB(kAccel, B(kAccel) + 4);
}

void alder_b14_spread_fire() {
  if (!CountDown(kSpread)) return;
  SetB(kSpread, alder_b14_spread_delay_table[Level()]);
  const uint32_t body = cpu.a6;
  uint32_t d = 0;
  for (uint32_t k = 0; k < 3; ++k) {
    if (!NewShot(0x81, 11, -32, 0)) return;
    // The new shot has to be saved, since picking the player puts a record in cpu.a4 as well. It
    // is put back before the rank table is set.
    const uint32_t shot = cpu.a4;
    // The aim is taken once, with the first shot, and the other two go one direction to either
    // side: aim 24 gives 24, 25 and 23. Adding 31 under the mask is a step back by one.
    if (k == 0) {
      Call(alder_se_105);
      d = SpreadDir(AimAt(alder_b14_pick_player()));
      SetB(kObjDirection, d);
    }
    cpu.a4 = shot;
    Call(alder_set_rank_step_table);
    SetL(body, kObjStepTable, L(shot, kObjStepTable));
    wr8(shot + kObjDirection, (d + (k == 1 ? 1 : k == 2 ? 31 : 0)) & 31);
  }
}

// The delay is refilled when an attack is chosen and isn't counted during it, so a full delay
// passes after the ship returns to hovering.
void Hover() {
  if (CountDown(kDelay)) {
    ResetDelay();
    const uint32_t nibble = Random() & 15;
    SetSub(alder_b14_attack_choice_table.entry[Late() ? 1 : 0][Level() * 16 + nibble]);
    SetStep(0);
  }
  // This comes after the attack choice and overrides it. The time is tested just here, so an
  // attack under way is finished before the ship leaves.
  if (SW(kTimeLimit) <= 0) SetSub(10);
  // The spread stops for good once the damage watch has marked the ship.
  if (Late() && B(kDamaged) == 0) alder_b14_spread_fire();
  const int32_t centre = LevelNow().centre, y = Py();
  // The direction turns at 24 pixels from the centre: on level 0, with centre 128, the ship bobs
  // between about 104 and 152.
  if (B(kBob) == 0 && y <= centre - 24) SetB(kBob, 1);
  else if (B(kBob) != 0 && y >= centre + 24) SetB(kBob, 0);
  AddY(B(kBob) == 0 ? -0x13200 : 0x13200);
}

void Reposition() {
  if (Step() == 0) {
    SetStep(2);
    alder_b14_pick_target();
    alder_b14_next_level();
    alder_b14_aim_level();
    return;
  }
  // Aiming again every eighth frame corrects the coarse 32-direction heading on the way.
  if ((FrameByte() & 7) == 0) alder_b14_aim_level();
  MoveVelocity();
  // The player's position has served its purpose by now, so its fields are reused for the
  // destination. Arrival means within 8 pixels on both axes.
  SetW(kTargetX, uint32_t(LevelNow().x));
  SetW(kTargetY, uint32_t(LevelNow().y));
  if (Gap(SW(kTargetX), Px()) <= 8 && Gap(SW(kTargetY), Py()) <= 8) {
    ToHover();
    ResetDelay();
  }
}

// Waits 40 frames after the engine's signal, signals the pods, fires on the following frame and
// holds for 50 more before hovering again.
void TwinShotAttack() {
  switch (Step()) {
    case 0:
      SetB(kObjTimer, 40);
      SetB(kSignal8, 2);
      SetStep(2);
      [[fallthrough]];
    case 2:
      if (CountDown(kObjTimer)) {
        SetB(kSignal4, 2);
        SetB(kSignal6, 2);
        SetStep(4);
      }
      return;
    case 4:
      TwinShots();
      SetB(kObjTimer, 50);
      SetStep(6);
      return;
    default:
      if (CountDown(kObjTimer)) {
        ToHover();
        Signals(1, 5, 5);
      }
  }
}

void alder_b14_charge_lane() {
  // Dropping the low four bits makes the value match a lane exactly: a target at y 100 becomes 96,
  // lane 2. Anything below 80 goes to lane 0, and 192 or more keeps the default, lane 8.
  const int32_t t = SW(kTargetY) & ~15;
  uint32_t lane = 8;
  if (t <= 64) lane = 0;
  else
    for (uint32_t i = 1; i <= 7; ++i)
      if (t == alder_b14_lane_table[i]) lane = i;
  SetB(kLane, lane);
}

void ChargeAttack() {
  switch (Step()) {
    case 0:
      alder_b14_pick_target();
      alder_b14_charge_lane();
      // The heading is worked out here, but the ship first backs away and pauses; the stored
      // velocity is used from step 6 on.
      HeadFor(48, alder_b14_lane_table[B(kLane)], 0x100);
      SetB(kObjTimer, 30);
      SetB(kSignal8, 2);
      SetB(kSpeedTimer, 15);
      SetB(kAccel, 0);
      SetStep(2);
      return;
    case 2:
      // Backs off to the right for 30 frames, about 23 pixels in all, before the charge.
      AddX(0xc800);
      if (CountDown(kObjTimer)) {
        SetB(kObjTimer, 30);
        SetStep(4);
      }
      return;
    case 4:
      if (CountDown(kObjTimer)) {
        SetB(kSignal4, 3);
        SetB(kSignal6, 3);
        SetB(kSpeedTimer, 15);
        SetB(kAccel, 0);
        SetStep(6);
      }
      return;
    case 6:
      MoveVelocity();
      if (CountDown(kSpeedTimer)) {
        SetB(kSpeedTimer, 15);
        SpeedStep();
      }
      // The run ends short of the x of 48 it was aimed at. After 10 frames the ship heads back to
      // its level.
      if (Px() < 112) {
        SetB(kObjTimer, 10);
        SetStep(8);
      }
      return;
    case 8:
      if (CountDown(kObjTimer)) {
        HeadFor(LevelNow().x, LevelNow().y, 0x100);
        SetB(kSpeedTimer, 30);
        SetB(kAccel, 0);
        SetStep(10);
      }
      return;
    default:
      MoveVelocity();
      if (CountDown(kSpeedTimer)) {
        SetB(kSpeedTimer, 30);
        SpeedStep();
      }
      // Only x is tested on the way back; the hover then brings y into its band.
      if (Px() >= LevelNow().x) {
        ToHover();
        Signals(1, 4, 4);
      }
  }
}

// A round fires the body's twin shots, then 30 frames later asks both pods to fire. The first
// round starts after 50 frames, later ones after 30.
void SalvoAttack() {
  switch (Step()) {
    case 0:
      SetB(kObjTimer, 50);
      SetB(kSignal8, 2);
      SetB(kBursts, alder_b14_salvo_bursts_table[Level()]);
      SetStep(2);
      [[fallthrough]];
    case 2:
      if (CountDown(kObjTimer)) {
        TwinShots();
        SetB(kObjTimer, 30);
        SetB(kSignal4, 2);
        SetB(kSignal6, 2);
        SetStep(4);
      }
      return;
    case 4:
      if (!CountDown(kObjTimer)) return;
      // Requests, not shots: parts 4 and 6 fire and clear these bytes while they are active, so a
      // destroyed pod drops out of the salvo.
      SetB(kFire4, 1);
      SetB(kFire6, 1);
      SetB(kObjTimer, 30);
      // Step 2 again without touching its timer, which was set to 30 just above.
      if (!CountDown(kBursts)) return SetStep(2);
      SetStep(6);
      [[fallthrough]];
    default:
      if (CountDown(kObjTimer)) {
        ToHover();
        Signals(1, 5, 5);
      }
  }
}

void StreamAttack() {
  switch (Step()) {
    case 0:
      SetB(kSignal8, 2);
      SetB(kObjTimer, 40);
      SetStep(2);
      [[fallthrough]];
    case 2:
      if (CountDown(kObjTimer)) {
        SetB(kVolleys, alder_b14_stream_volleys_table[Level()]);
        // A timer of 1 lets the first volley go on the next frame; later ones are 8 frames apart.
        SetB(kObjTimer, 1);
        SetStep(4);
      }
      return;
    case 4: {
      if (!CountDown(kObjTimer)) return;
      SetB(kObjTimer, 8);
      // The last volley is still fired below after the step has moved on.
      if (CountDown(kVolleys)) SetStep(6);
      const uint32_t body = cpu.a6;
      for (int32_t offset : kStreamOffsets) {
        Call(alder_se_106);
        if (!NewShot(0x81, 28, -24, offset)) return;
        // Saved before the player is picked, because the pick replaces cpu.a4. The aim is taken
        // again for each shot of the pair.
        const uint32_t shot = cpu.a4;
        wr16(shot + kObjLink, alder_link_of(body));
        wr16(shot + 0x54, uint32_t(offset));
        const uint32_t player = alder_b14_pick_player();
        wr16(shot + 0x34, alder_link_of(player));
        wr8(shot + kObjDirection, StreamDir(AimAt(player)));
        wr8(shot + kObjTimer, 8);
      }
      return;
    }
    default:
      ToHover();
      SetB(kSignal8, 1);
  }
}

void Leave() {
  AddX(-0x10000);
  Call(alder_obj_cull_64);
}

// Acts once, when the hit points first drop below the threshold; standing exactly on it is not
// enough. The watch byte blocks a second blast.
void alder_b14_damage_watch() {
  if (B(kWatch) != 0 || W(kObjHitPoints) >= W(kThreshold)) return;
  SetB(kWatch, 2);
  SetB(kDamaged, 1);
  Blast(5, 0, 0);
  LargeScript(kScHoverDamaged);
}

void alder_b14_body_init() {
  SetState(2);
  SetB(kObjActive, 0x81);
  SetB(kObjVisible, 1);
  SetB(kObjTargetPriority, 12);
  SetB(kObjPriority, 3);
  SetB(kObjFlash, 0);
  const uint32_t flag = rd8(cpu.a5 + 0x83ec) != 0 ? 1 : 0, late = Late() ? 1 : 0, two = BothPlayers() ? 1 : 0;
  const uint32_t hp = alder_b14_hp_table[flag][late][two][Group5()];
  uint32_t quarter = alder_b14_quarter_table[flag][late][two][Group5()];
  // With the table flag, late scenes and second player all absent, level 13 uses 285 whatever the
  // table holds, which puts the threshold 4 * 285 = 1140 below the full hit points.
  if (flag == 0 && late == 0 && two == 0 && Level() == 13) quarter = 285;
  SetW(kObjHitPoints, hp);
  SetW(kDamageStep, quarter);
  SetW(kThreshold, hp - 4 * quarter);
  // Step 2 of sub-state 0 is the entry flight; step 0 would start the hover at once.
  SetStep(2);
  SetB(kLevelAt, 0);
  SetB(kBob, 0);
  Signals(0, 5, 5);
  SetB(kLane, 0);
  SetB(kFire4, 0);
  SetB(kFire6, 0);
  SetW(kTimeLimit, 3600);
  // A count of 1 lets the first spread go as soon as hovering begins in the late scenes.
  SetB(kSpread, 1);
  SetB(kDamaged, 0);
  // The first reposition with no player in play keeps these.
  SetW(kTargetX, uint32_t(Px()));
  SetW(kTargetY, uint32_t(Py()));
  LargeScript(kScHoverEntry);
  Call(alder_scroll_deltas_stop);
  ResetDelay();
  for (const auto& child : alder_b14_child_table) {
    if (!NewPart(0x81, 14, child[0], child[1])) break;
  }
}

void alder_b14_body_active() {
  SetW(kTimeLimit, W(kTimeLimit) - 1);
  switch (Sub()) {
    case 0:
      if (Step() == 2) {
        AddX(-0x10000);
        // The test is for equality, so the ship must start to the right of 336 and move one whole
        // pixel a frame to meet it.
        if (Px() == 336) SetStep(0);
      } else {
        Hover();
      }
      break;
    case 2:
      Reposition();
      break;
    case 4:
      TwinShotAttack();
      break;
    case 6:
      ChargeAttack();
      break;
    case 8:
      SalvoAttack();
      break;
    case 10:
      Leave();
      break;
    case 12:
      StreamAttack();
      break;
  }
  // The watch runs before this frame's hits are taken, so damage that crosses the threshold is
  // noticed on the next frame.
  alder_b14_damage_watch();
  HitLarge();
  Flash();
  Anim();
}

// Bit 1 of the timer changes every two frames, so the shake goes two frames one way and two back,
// and the wreck stays near its place.
void Jitter() { AddX((B(kObjTimer) & 2) ? 0x40000 : -0x40000); }

// Scores once, shakes for 40 frames, starts the explosions, and shakes for 60 more before removal.
void alder_b14_body_destroyed() {
  switch (Sub()) {
    case 0:
      SetSub(2);
      SetB(kObjActive, 2);
      SetW(kObjPalette, 0);
      Score(Late() ? 0x10000 : 0x2000);
      DropItem(5);
      CountKill();
      SetB(kObjTimer, 40);
      return LargeScript(kScHoverWreck);
    case 2:
      Jitter();
      if (CountDown(kObjTimer)) {
        SetSub(4);
        SetB(kObjTimer, 60);
        ExplosionGenerator(120);
      }
      return Anim();
    default:
      if (CountDown(kObjTimer)) SetState(6);
      return Jitter();
  }
}

void alder_b14_body_remove() {
  // Undoes the scroll stop made at set-up, before the slot is given up.
  Call(alder_scroll_deltas_resume);
  FreeB();
}

void Body() {
  RunStatesB(alder_b14_body_init, alder_b14_body_active, alder_b14_body_destroyed, alder_b14_body_remove);
}

// ---- The hittable parts (2, 4, 6, 8) -------------------------------------------------------------

uint32_t PartIndex() { return (Part() / 2 - 1) & 3; }

void alder_b14_part_init() {
  SetState(2);
  SetB(kObjVisible, 1);
  SetB(kObjFlash, 0);
  SetB(kForced, 0);
  SetW(kObjHitPoints, alder_b14_part_hp_table[PartIndex()][Late() ? 1 : 0][Group5()]);
  switch (Part()) {
    case 2:
      return LargeScript(kScHoverNose);
    case 8:
      return LargeScript(kScHoverEngine);
    default:
      return LargeScript(kScHoverPod + (Part() == 6 ? 5 : 0));
  }
}

void alder_b14_part_active() {
  static constexpr int32_t kLimits[4] = {200, 100, 100, 500};
  HitLarge();
  Flash();
  const uint32_t body = Parent();
  if (body == 0) return SetState(6);
  CopyPos(cpu.a6, body);
  if (State(body) >= 6) SetState(6);
  // When the body is nearly beaten, parts that are still whole are made to break off. The engine
  // goes at 500, the nose at 200 and the pods at 100. The forced mark withholds their score.
  if (SW(body, kObjHitPoints) <= kLimits[PartIndex()]) {
    SetStateLong(4);
    SetB(kForced, 1);
  }
  uint32_t signal_at = 0;
  switch (Part()) {
    case 4:
      if (B(body, kFire4) != 0) {
        // Cleared before firing, so one request gives one shot.
        SetB(body, kFire4, 0);
        alder_b14_fire_d5(24, -60);
      }
      signal_at = kSignal4;
      break;
    case 6:
      if (B(body, kFire6) != 0) {
        SetB(body, kFire6, 0);
        alder_b14_fire_d5(24, 48);
      }
      signal_at = kSignal6;
      break;
    case 8:
      signal_at = kSignal8;
      break;
  }
  // The nose has no signal byte, so it simply animates.
  const uint32_t signal = signal_at != 0 ? B(body, signal_at) : 0;
  if (signal == 0) return Anim();
  SetB(body, signal_at, 0);
  if (Part() == 8) return LargeScript(kScHoverEngine + (signal >= 2 ? 1 : 0));
  // Signals 1-5 select five scripts in a row, with higher values held at 5. Part 6 has its own run
  // five further on: signal 3 gives 5 + 3 - 1 = 7.
  LargeScript(kScHoverPod + (Part() == 6 ? 5 : 0) + (signal <= 5 ? signal : 5) - 1);
}

void alder_b14_part_destroyed() {
  static constexpr int16_t kOffsets[4][2] = {{32, 0}, {0, -48}, {0, 48}, {0, 8}};
  static constexpr int16_t kDebrisY[4] = {0, -48, 48, 0};
  if (Sub() == 0) {
    SetSub(2);
    SetW(kObjPalette, 0);
    if (B(kForced) == 0) Score(Part() == 4 || Part() == 6 ? 0x500 : 0x300);
    const uint32_t part = cpu.a6, i = PartIndex();
    if (Take(alder_obj_alloc_a)) {
      wr8(cpu.a4 + kObjActive, 1);
      wr8(cpu.a4 + kObjKind, 3);
      wr8(cpu.a4 + kObjSubKind, 0);
      CopyPos(cpu.a4, part);
      wr8(cpu.a4 + kObjTimer, 2);
      wr16(cpu.a4 + 0x2a, uint32_t(kOffsets[i][0]));
      wr16(cpu.a4 + 0x28, uint32_t(kOffsets[i][1]));
    }
    // The nose throws no debris. For the others it is optional, like the explosion above, and is
    // skipped when no slot is free.
    if (Part() != 2 && Take(alder_obj_alloc_a)) {
      wr8(cpu.a4 + kObjActive, 1);
      wr8(cpu.a4 + kObjKind, 3);
      wr8(cpu.a4 + kObjSubKind, i + 1);
      wr16(cpu.a4 + kObjLink, alder_link_of(part));
      Place(cpu.a4, Px(part), Py(part) + kDebrisY[i]);
    }
    return LargeScript(Part() == 2 ? kScHoverNoseWreck : kScHoverPartWreck);
  }
  // The wreck stays attached to the body and goes when the body reaches state 6.
  const uint32_t body = Parent();
  if (body == 0) return SetState(6);
  CopyPos(cpu.a6, body);
  if (State(body) >= 6) SetState(6);
  Anim();
}

void HittablePart() { RunStatesB(alder_b14_part_init, alder_b14_part_active, alder_b14_part_destroyed); }

// ---- The fin (part 10): never hit, ends with the body ------------------------------------------

void alder_b14_ornament() {
  switch (State()) {
    case 0:
      SetState(2);
      SetB(kObjVisible, 1);
      return LargeScript(kScHoverFin);
    case 2: {
      const uint32_t body = Parent();
      if (body != 0) CopyPos(cpu.a6, body);
      const uint32_t body_state = ParentState(body);
      // A body being destroyed starts the fin's own ending of 49 frames; a body already at state 6
      // overrides that and sends the fin straight to removal.
      if (body_state >= 4) SetState(4);
      if (body_state >= 6) SetState(6);
      return Anim();
    }
    case 4:
      if (Sub() == 0) {
        SetSub(2);
        SetB(kObjTimer, 49);
        return LargeScript(kScHoverFinEnd);
      }
      if (CountDown(kObjTimer)) SetState(6);
      return Anim();
    default:
      return FreeB();
  }
}

}  // namespace

void alder_kind_b14() {
  switch (Part()) {
    case 0:
      return Body();
    case 2:
    case 4:
    case 6:
    case 8:
      return HittablePart();
    default:
      return alder_b14_ornament();
  }
}
