// List B kind 24: the second form of scene 5's boss, an armoured craft.
// It steers the view down, back and up into place, bobs it while three
// cannons attack, and ends when a rear target falls or its time runs out:
// then it makes the third form (kind 25) and waits for the leader (the
// first form's hull) to be removed.
#include "titles/alder/large_enemies/scene5_boss.h"

using namespace kit;
using namespace scene5_boss;

namespace {

// Body fields.
constexpr uint32_t kDeckGone = 0x5e, kRearGone = 0x61, kTimeLimit = 0x62, kAttack = 0x64, kAttackIndex = 0x65,
                   kBusy = 0x66, kCannonsDone = 0x67, kCannonsLost = 0x6a;
// Part fields.
constexpr uint32_t kTimer = 0x54, kStage = 0x55, kStages = 0x56, kShardsLeft = 0x20, kSoundToggle = 0x70;

// Sixteen rows by level: one player, then two.
struct LevelRows {
  uint16_t v[2][16];
};
constexpr LevelRows alder_b24_part2_hp_table = {
    {{2200, 2200, 2200, 2200, 2400, 2400, 2400, 2600, 2600, 2600, 2800, 2800, 3000, 3000, 3200, 3600},
     {2800, 2800, 2800, 2800, 2000, 3000, 3000, 3200, 3200, 3200, 3400, 3400, 3600, 3600, 3800, 4200}}};
constexpr LevelRows alder_b24_part4_hp_table = {
    {{1800, 1800, 1800, 1800, 2000, 2000, 2000, 2200, 2200, 2200, 2400, 2400, 2600, 2600, 2800, 3200},
     {2400, 2400, 2400, 2400, 2600, 2600, 2600, 2800, 2800, 2800, 3000, 3000, 3200, 3200, 3400, 3800}}};
constexpr LevelRows alder_b24_cannon_hp_table = {
    {{1500, 1500, 1500, 1500, 1600, 1600, 1600, 1700, 1700, 1700, 1800, 1800, 2000, 2000, 2200, 2500},
     {2000, 2000, 2000, 2000, 2100, 2100, 2100, 2200, 2200, 2200, 2300, 2300, 2500, 2500, 2700, 3000}}};
constexpr LevelRows alder_b24_rear_hp_table = {
    {{2200, 2200, 2200, 2200, 2400, 2400, 2400, 2600, 2600, 2600, 2800, 2800, 3000, 3000, 3200, 3600},
     {2800, 2800, 2800, 2800, 3000, 3000, 3000, 3200, 3200, 3200, 3400, 3400, 3600, 3600, 3800, 4200}}};
// The engine shares the deck's rows by reference, so a change to part 4's hit points changes part
// 14's too.
constexpr const LevelRows& alder_b24_engine_hp_table = alder_b24_part4_hp_table;

// Damage stages by level group (seven columns), one player then two.
constexpr uint16_t alder_b24_part2_stage_table[2][7][4] = {
    {{1375, 825, 275, 0},
     {1500, 900, 300, 0},
     {1625, 975, 325, 0},
     {1750, 1050, 350, 0},
     {1875, 1125, 375, 0},
     {2000, 1200, 400, 0},
     {2250, 1350, 450, 0}},
    {{1750, 1050, 350, 0},
     {1875, 1125, 375, 0},
     {2000, 1200, 400, 0},
     {2125, 1275, 425, 0},
     {2250, 1350, 450, 0},
     {2375, 1425, 475, 0},
     {2625, 1575, 525, 0}}};
// Three columns here against four for part 2: the column count must stay one above `last` in
// alder_b24_damage_stage, which is 2 for this part and 3 for the bow.
constexpr uint16_t alder_b24_part4_stage_table[2][7][3] = {
    {{900, 225, 0}, {1000, 250, 0}, {1100, 275, 0}, {1200, 300, 0}, {1300, 325, 0}, {1400, 350, 0}, {1600, 450, 0}},
    {{1200, 300, 0}, {1300, 325, 0}, {1400, 350, 0}, {1500, 375, 0}, {1600, 450, 0}, {1700, 425, 0}, {1900, 475, 0}}};

constexpr uint8_t alder_b24_aim_shots_table[16] = {10, 10, 10, 10, 10, 8, 8, 8, 8, 7, 7, 7, 6, 6, 5, 4};
constexpr uint8_t alder_b24_aim_interval_table[16] = {160, 160, 160, 160, 160, 140, 140, 140,
                                                      140, 120, 120, 120, 100, 100, 80,  70};
constexpr uint8_t alder_b24_sweep_interval_table[16] = {24, 24, 24, 24, 18, 18, 18, 18, 12, 12, 12, 12, 6, 6, 6, 6};
constexpr uint8_t alder_b24_attack_table[8] = {1, 2, 2, 3, 2, 2, 3, 2};

// Shard offsets by part, used from the last used entry down to entry 0.
constexpr int8_t kShardsBow[5][2] = {{0, 48}, {-42, 24}, {26, 16}, {-56, 16}, {-4, 66}};
constexpr int8_t kShardsDeck[5][2] = {{0, 22}, {-24, 44}, {0, 45}, {-36, 46}, {0, 22}};
constexpr int8_t kShardsRear[4][2] = {{-32, 0}, {-16, 20}, {-36, -28}, {-32, 16}};
constexpr int8_t kShardsEngine[4][2] = {{-48, 0}, {-36, 8}, {-44, 16}, {-48, -16}};

// The fields stand in a different order from NewOffsetPart's arguments; alder_b24_body_init passes
// each by name.
struct PartRecord {
  uint8_t part, sub_kind, active, priority;
  int16_t dx, dy;
};
// Part bytes are even because kPartTable is indexed by half of them. The cannons' sub-kinds 0 to 2
// are also their bit numbers in kCannonsLost, so renumbering them changes which armour opens.
constexpr PartRecord kParts[11] = {
    {2, 0, 0x81, 9, -192, 0},    {4, 0, 0x81, 9, -96, 0},     {6, 0, 2, 13, -89, 23},      {6, 1, 2, 13, -78, -5},
    {8, 0, 0x81, 13, -202, 85},  {8, 1, 0x81, 13, -176, 86},  {8, 2, 0x81, 13, -85, 82},   {10, 0, 0x81, 4, -288, 0},
    {10, 1, 0x81, 25, -288, 0},  {12, 0, 0x81, 6, -288, 0},   {14, 0, 0x81, 7, -288, 0},
};

// The body of a part. Parts outlive a body that ended by its time limit;
// once its slot is freed or taken by another kind they end silently.
uint32_t Body() {
  const uint32_t body = Parent();
  return body != 0 && B(body, kObjKind) == 24 ? body : 0;
}
// With no body left this gives 0, so a part set up late reads the one-player row instead of
// reading through a null address.
uint32_t Two(uint32_t body) { return body != 0 && B(body, kPlayers) == 3 ? 1 : 0; }
uint32_t SubKind() { return B(kObjSubKind); }
void ScrollFollow() { Call(alder_obj_scroll_xy); }
void EndSilently() {
  SetB(kSilent, 1);
  SetState(4);
}

// ---- Body ----------------------------------------------------------------------------------------

void alder_b24_attack_pick() {
  // A new order goes out only when the last one has been taken back and no cannon work is pending.
  // Set-up starts kBusy at 1, so nothing is ordered until it is cleared through the fields named
  // in kCannonCycle.
  if (B(kAttack) != 0 || B(kBusy) != 0) return;
  SetB(kAttack, alder_b24_attack_table[B(kAttackIndex) & 7]);
  // The index wraps from 7 to 0, so the orders repeat as 1, 2, 2, 3, 2, 2, 3, 2.
  SetB(kAttackIndex, (B(kAttackIndex) + 1) & 7);
  SetB(kCannonsDone, 0);
  SetB(kBusy, 1);
}

void alder_b24_body_init() {
  SetB(kObjActive, 0x83);
  SetB(kObjPriority, 5);
  SetB(kObjVisible, 1);
  SetB(kObjTargetPriority, 0);
  for (uint32_t f : {kSwayToggle, kDeckGone, kRearGone, kAttack, kAttackIndex, kCannonsLost, kCannonsDone}) SetB(f, 0);
  SetB(kBusy, 1);
  alder_boss_scroll_speeds(0, 0);
  // Only alder_b24_body_fight counts this down, so the time spent in the entry is not charged
  // against it.
  SetW(kTimeLimit, 5400);
  SetW(kSwayCount, 80);
  SetL(kSwaySpeed, 0x3000);
  // Taken once here; the parts choose their hit point rows from this copy through Two.
  SetB(kPlayers, PlayersBits());
  LargeScript(kScS5CraftBody);
  // The first part that can't be made ends the loop, but the sub-state still moves on, so the body
  // carries on with the parts it has and set-up is not run twice.
  for (const PartRecord& r : kParts) {
    if (!NewOffsetPart(r.active, 24, r.part, r.sub_kind, r.priority, r.dx, r.dy)) break;
  }
  SetSub(2);
}

// Each sub-state waits for the view to reach a limit and then sets the speed for the next leg:
// down to y 5496, back to x 5820, then up 56 units to y 5440, where the fight starts.
void BodyEntry() {
  const uint32_t x = rd16(cpu.a5 + 0x8030), y = rd16(cpu.a5 + 0x8032);
  switch (Sub()) {
    case 0:
      return alder_b24_body_init();
    case 2:
      // Set-up left both speeds at 0, so this starts the first leg. The later legs run on the
      // speed set at the change of sub-state.
      alder_boss_scroll_vy = 0x8000;
      if (y >= 5496) {
        SetSub(4);
        alder_boss_scroll_speeds(-0x10000, 0);
      }
      break;
    case 4:
      if (x <= 5820) {
        SetSub(6);
        alder_boss_scroll_speeds(0, -0x8000);
      }
      break;
    default:
      if (y <= 5440) {
        SetState(2);
        SetSub(0);
        alder_boss_scroll_vy = 0;
        // This is tried once, since the state has already moved to 2: with no free slot the object
        // is left out and the fight goes on.
        if (Take(alder_obj_alloc_a)) {
          wr8(cpu.a4 + kObjActive, 2);
          wr8(cpu.a4 + kObjKind, 74);
          wr8(cpu.a4 + kObjSubKind, 6);
          wr8(cpu.a4 + kObjTargetPriority, 1);
        }
      }
      break;
  }
  // Orders can already be given during the entry, so the cannons need not wait for the view to
  // settle.
  alder_b24_attack_pick();
  ScrollFollow();
  HitLarge();
}

void alder_b24_body_fight() {
  alder_boss_scroll_speeds(0, 0);
  // The timer is tested first and so counts on every fight frame. Both endings lead to
  // alder_b24_body_end, but only the flag tells the parts to stop; after a time-out most of them
  // stay until Body() returns 0.
  if (CountDownW(kTimeLimit) || B(kRearGone) != 0) {
    SetState(4);
    return ScrollFollow();
  }
  alder_b24_attack_pick();
  Sway();
  ScrollFollow();
  HitLarge();
}

void alder_b24_body_end() {
  switch (B(kObjStep2)) {
    case 0:
      SetB(kObjStep2, 2);
      alder_boss_phase_flag = 1;
      alder_boss_scroll_vy = 0;
      ScrollFollow();
      return HitLarge();
    case 2:
      // A full list is tried again next frame: the boss must go on.
      if (NextForm(25, 30, -34, W(kObjLink))) SetB(kObjStep2, 4);
      return;
    default: {
      const uint32_t leader = Parent();
      // The body lingers here after its successor exists. The carrier's BodyEnd puts the leader in
      // state 6, and that, or a leader already gone, lets this body go.
      if (leader == 0 || State(leader) >= 6) return SetState(6);
      ScrollFollow();
      return HitLarge();
    }
  }
}

// ---- Cannons ---------------------------------------------------------------------------------------

void alder_b24_cannon_shot() { TwinGunShot(); }

constexpr GunCycle kCannonCycle = {
    0x68, 0x70, 0x71, 0x72, 0x73, 0x74, 0x75, 0x76, 0x77,           // cannon fields
    kAttack, kBusy, kCannonsDone, kCannonsLost, 7,                 // body fields
    true, alder_b24_aim_shots_table, alder_b24_aim_interval_table, alder_b24_sweep_interval_table,
    kScS5GunAim, kScS5GunFire, alder_b24_cannon_shot,
};

void CannonSetUp() {
  SetState(2);
  SetB(kObjVisible, 1);
  SetB(kObjTargetPriority, 7);
  SetB(kSilent, 0);
  SetB(kObjDirection, 24);
  SetW(kObjHitPoints, alder_b24_cannon_hp_table.v[Two(Body())][Level()]);
  LargeScript(kScS5GunAim + 12);
}

void CannonActive() {
  const uint32_t body = Body();
  // The null test must come first, as the flag is read through the body's address.
  if (body == 0 || B(body, kRearGone) != 0) return EndSilently();
  Follow(body);
  GunAttack(kCannonCycle, body);
  Anim();
  HitAndFlash();
}

// A wreck that burns where it is for `frames` frames.
void Burn(uint32_t frames) {
  // The set-up runs on the first call only, while the countdown runs on each. A caller with its
  // own first-call work must test kObjStep2 without setting it, or the explosion would never
  // start.
  if (B(kObjStep2) == 0) {
    SetB(kObjStep2, 2);
    SetB(kTimer, frames);
    Call(alder_se_84);
    LargeScript(kScExplosion);
  }
  Anim();
  if (CountDown(kTimer)) SetState(6);
}

void CannonDestroyed() {
  // kObjStep2 is left at 0 here because Burn tests it next and sets it itself.
  if (B(kObjStep2) == 0) {
    SetW(kObjPalette, 0);
    const uint32_t body = Body();
    // Cannons 0, 1 and 2 set bits 1, 2 and 4. With the first and third gone the value is 5; with
    // all three it is 7, the mask given in kCannonCycle.
    if (body != 0) SetB(body, kCannonsLost, B(body, kCannonsLost) | (1u << (SubKind() & 7)));
    Points(0x1000);
  }
  Burn(50);
}

// ---- Armoured parts 2 and 4, the fins, the rear targets, the hatch and the engine ------------------

bool IsBow() { return Part() == 2; }

void alder_b24_damage_stage_set_up() {
  const uint32_t two = Two(Body());
  SetState(2);
  SetB(kObjActive, 0x83);
  SetB(kObjVisible, 1);
  SetB(kObjTargetPriority, IsBow() ? 5 : 6);
  SetB(kStage, 0);
  SetB(kSilent, 0);
  if (IsBow()) {
    SetW(kObjHitPoints, alder_b24_part2_hp_table.v[two][Level()]);
    // The field keeps the address of the chosen row, not a copy, so the table must stay in static
    // storage with 16-bit entries.
    SetL(kStages, Addr(alder_b24_part2_stage_table[two][Group7()]));
    return LargeScript(kScS5CraftBow);
  }
  SetW(kObjHitPoints, alder_b24_part4_hp_table.v[two][Level()]);
  SetL(kStages, Addr(alder_b24_part4_stage_table[two][Group7()]));
  LargeScript(kScS5CraftDeck);
}

// Steps through the damage pictures as hit points fall. In the bow's first row, 1375 or less shows
// script +1, then 825 gives +2 and 275 gives +3. One stage at most is passed per frame, so a heavy
// hit that crosses two limits takes two frames to show.
void alder_b24_damage_stage() {
  const uint32_t body = Body();
  if (body == 0 || B(body, kRearGone) != 0) return EndSilently();
  Follow(body);
  const uint32_t stage = B(kStage), last = IsBow() ? 3 : 2;
  if (W(kObjHitPoints) <= rd16(L(kStages) + 2 * stage)) {
    LargeScript((IsBow() ? kScS5CraftBow : kScS5CraftDeck) + 1 + stage);
    // On the last stage the counter stays put, which keeps the next read inside the row.
    if (stage < last) {
      SetB(kStage, stage + 1);
      return HitAndFlash();
    }
  } else {
    const uint32_t lost = B(body, kCannonsLost);
    // The bow changes from 0x83 to 0x81 once cannons 0 and 1 are both lost, the deck once cannon 2
    // is. A loss value of 5 therefore switches the deck but not the bow, since 5 & 3 is 1.
    if (IsBow() ? (lost & 3) == 3 : (lost & 4) != 0) SetB(kObjActive, 0x81);
  }
  HitAndFlash();
}

// Shards every `interval` frames from a table's entry `count` - 1 down.
void ShardsStep(uint32_t sub_kind, const int8_t (*table)[2], uint32_t interval) {
  if (!CountDown(kTimer)) return;
  SetB(kTimer, interval);
  // The count drops before it is used as the index, so a count of 4 reads entries 3, 2, 1 and 0.
  // It must start at 1 or more and not exceed the table's length.
  const bool last = CountDownW(kShardsLeft);
  const uint32_t i = W(kShardsLeft);
  Debris(sub_kind, table[i][0], table[i][1]);
  if (last) SetState(6);
}

void alder_b24_wreck() {
  if (B(kObjStep2) == 0) {
    SetB(kObjStep2, 2);
    SetW(kObjPalette, 0);
    Points(0x3000);
    const uint32_t body = Body();
    // Only the deck raises this flag, and the fins end on it; losing the bow leaves them in place.
    if (!IsBow() && body != 0) SetB(body, kDeckGone, 1);
    SetB(kTimer, 24);
    SetW(kShardsLeft, 4);
  }
  // The wreck moves with the view and no longer follows the body, unlike the rear and engine
  // wrecks.
  ScrollFollow();
  ShardsStep(1, IsBow() ? kShardsBow : kShardsDeck, 24);
}

void FinSetUp() {
  SetState(2);
  SetB(kObjVisible, 1);
  SetB(kObjTargetPriority, 0);
  LargeScript(kScS5CraftFin + (SubKind() & 1));
}

void FinActive() {
  const uint32_t body = Body();
  // Fins watch the deck's flag, not the rear's, and take no hits of their own.
  if (body == 0 || B(body, kDeckGone) != 0) return EndSilently();
  Follow(body);
  Anim();
}

void RearSetUp() {
  SetState(2);
  SetB(kObjVisible, 1);
  SetB(kObjTargetPriority, 4);
  SetB(kSilent, 0);
  SetW(kObjHitPoints, alder_b24_rear_hp_table.v[Two(Body())][Level()]);
  LargeScript(kScS5CraftRear + (SubKind() & 1));
}

void RearActive() {
  const uint32_t body = Body();
  if (body == 0 || B(body, kRearGone) != 0) return EndSilently();
  Follow(body);
  Anim();
  HitAndFlash();
}

// Parts 10 and 14 end the fight when they fall.
void EndTheFight(uint32_t shards) {
  // Marks the caller's first-call work as done, so the points are given once. The body sees
  // kRearGone in its fight state and moves to its ending, and the other parts that test the flag
  // stop too.
  SetB(kObjStep2, 2);
  SetW(kObjPalette, 0);
  const uint32_t body = Body();
  if (body != 0) SetB(body, kRearGone, 1);
  SetW(kShardsLeft, shards);
  Points(0x3000);
}

void RearDestroyed() {
  const uint32_t body = Body();
  if (B(kObjStep2) == 0) {
    EndTheFight(3);
    SetB(kTimer, 24);
  }
  // The wreck keeps its place on the body while its shards fly; if the body has gone it stays
  // where it was.
  if (body != 0) Follow(body);
  ShardsStep(3, kShardsRear, 24);
}

void HatchSetUp() {
  SetState(2);
  // The hatch keeps this value throughout and is given no hit points here; it leaves when the rear
  // flag is set or the body is gone.
  SetB(kObjActive, 0x83);
  SetB(kObjTargetPriority, 0);
  SetB(kObjVisible, 1);
  LargeScript(kScS5CraftHatch);
}

void HatchActive() {
  const uint32_t body = Body();
  if (body == 0 || B(body, kRearGone) != 0) return EndSilently();
  Follow(body);
  Anim();
  HitLarge();
}

void EngineSetUp() {
  SetState(2);
  SetB(kObjVisible, 1);
  SetB(kObjTargetPriority, 3);
  SetB(kSilent, 0);
  SetB(kSoundToggle, 0);
  // While the engine lives this field times its sound. EndTheFight reloads it as the shard count
  // when the engine falls, so the two uses never overlap.
  SetW(kShardsLeft, 150);
  SetW(kObjHitPoints, alder_b24_engine_hp_table.v[Two(Body())][Level()]);
  LargeScript(kScS5CraftEngine);
}

void alder_b24_engine_sound() {
  // Code 117 is written on every frame between switches. After the first 150 frames the toggle
  // goes to 1 and sends 60, 80 frames later it sends 209, and 226 frames after that 60 again, a
  // cycle of 306 frames.
  if (!CountDownW(kShardsLeft)) {
    wr16(cpu.a5 + kLoopSound, 117);
    return;
  }
  SetB(kSoundToggle, B(kSoundToggle) ^ 1);
  const bool on = B(kSoundToggle) != 0;
  SetW(kShardsLeft, on ? 80 : 226);
  const uint32_t code = on ? 60 : 209;
  wr16(cpu.a5 + kLoopSound, code);
  PannedRequest(code, 0x20004, 512);
}

void EngineActive() {
  const uint32_t body = Body();
  // Unlike the other parts, the engine also stops as soon as the body enters its ending, so it
  // does not go on writing the loop sound after a time-out.
  if (body == 0 || B(body, kRearGone) != 0 || State(body) >= 4) return EndSilently();
  Follow(body);
  alder_b24_engine_sound();
  Anim();
  HitAndFlash();
}

void EngineDestroyed() {
  const uint32_t body = Body();
  if (B(kObjStep2) == 0) {
    // Puts the loop sound back to 117, since the engine may fall on the very frame after a switch
    // to 60 or 209.
    wr16(cpu.a5 + kLoopSound, 117);
    Play(0xeff02);
    EndTheFight(3);
    SetB(kTimer, 20);
  }
  if (body != 0) Follow(body);
  ShardsStep(3, kShardsEngine, 20);
}

// The three handlers serve states 0, 2 and 4 in turn; setting state 6 ends the object.
void CraftBody() { RunStatesB(BodyEntry, alder_b24_body_fight, alder_b24_body_end); }
void Armoured() { RunStatesB(alder_b24_damage_stage_set_up, alder_b24_damage_stage, alder_b24_wreck); }
void Fin() { RunStatesB(FinSetUp, FinActive, [] { Burn(50); }); }
void Cannon() { RunStatesB(CannonSetUp, CannonActive, CannonDestroyed); }
void Rear() { RunStatesB(RearSetUp, RearActive, RearDestroyed); }
void Hatch() { RunStatesB(HatchSetUp, HatchActive, [] { SetState(6); }); }
void Engine() { RunStatesB(EngineSetUp, EngineActive, EngineDestroyed); }

// Indexed by half the part byte, so the order must match kParts: 2 and 4 share Armoured, 10 gives
// entry 5, Rear, and the body's own byte 0 gives CraftBody.
constexpr Routine kPartTable[8] = {CraftBody, Armoured, Armoured, Fin, Cannon, Rear, Hatch, Engine};

}  // namespace

void alder_kind_b24() { kPartTable[(Part() / 2) & 7](); }
