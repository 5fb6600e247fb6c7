// The player ship's states: the entry with the fly-in from the left, play
// (movement, tilt, blinking, the special weapons, stage 2's water line),
// the stage-exit flight, death with its item drop, and the respawn or the
// game over by the stock count.
#include "shell/menus/play_stats.h"
#include "shell/save/save_flow.h"
#include "shell/title/title_settings.h"
#include "titles/alder/objects/object_sounds.h"
#include "titles/alder/players/players.h"
#include "titles/alder/text/text_layer.h"
#include "titles/alder/text/texts.h"

// Drives a player's ship through nested state bytes in the record at cpu.a6. The ship state picks
// entry, play, death or respawn, and a sub-state picks one of three steps inside entry and death;
// play runs its stage-exit steps from a separate byte. Entry leads to play, and both a finished
// stage exit and a respawn lead back to the second entry step, so the one-time setup is not
// repeated. Called routines may change cpu.a6, so the ship's address is saved and put back around
// them. The attached objects live at fixed offsets from the ship's record.
uint16_t alder_enemy_shot_stop;
// Handle of the ship that alder_ship_entry_place set up last.
uint16_t alder_last_entry_player;

// Indexed by difficulty level, higher levels giving shorter times. alder_ship_respawn loads the
// value and alder_ship_play counts it down.
const uint16_t alder_shot_stop_times[16] = {360, 340, 320, 300, 280, 260, 240, 220,
                                            200, 180, 160, 140, 120, 100, 100, 100};

namespace {

constexpr int32_t kThree = 0x30000, kDiagonal = 0x21210, kFlyInStep = 0x28000;

// {x, y} speeds of held input bits 0-3 (right, left, down, up); opposite
// directions held together cancel.
struct Move {
  int32_t x, y;
};
// Bits 5 (right and down) give the diagonal step on both axes. Bits 7 add left, which cancels
// right, so the ship moves straight down at the full 3 pixels.
constexpr Move MoveOf(uint32_t bits) {
  const int32_t h = int32_t(bits & 1) - int32_t(bits >> 1 & 1), v = int32_t(bits >> 2 & 1) - int32_t(bits >> 3 & 1);
  const int32_t step = h != 0 && v != 0 ? kDiagonal : kThree;
  return {h * step, v * step};
}
constexpr Move kMoves[16] = {MoveOf(0),  MoveOf(1),  MoveOf(2),  MoveOf(3),  MoveOf(4),  MoveOf(5),
                             MoveOf(6),  MoveOf(7),  MoveOf(8),  MoveOf(9),  MoveOf(10), MoveOf(11),
                             MoveOf(12), MoveOf(13), MoveOf(14), MoveOf(15)};
static_assert(kMoves[1].x == kThree && kMoves[5].x == kDiagonal && kMoves[5].y == kDiagonal && kMoves[3].x == 0);
// Vertical fly-in speed by held bits 2 and 3: down is entry 1, up is entry 2, and neither or both
// give no movement.
constexpr int32_t kFlyIn[4] = {0, kFlyInStep, -kFlyInStep, 0};

// The attached objects, with their priorities for the first player.
struct Attached {
  uint32_t offset, priority;
};
constexpr Attached kEntryObjects[] = {
    {kRecOverlay, 42}, {kRecThruster, 41}, {kRecCharge, 40}, {kRecTurret, 44}, {kRecPod, 45}};
constexpr uint32_t kAllAttached[] = {kRecPod,           kRecOverlay,       kRecTurret,   kRecSegment1,
                                     kRecSegment1 + 0x70, kRecSegment1 + 0xe0, kRecSegment1 + 0x150, kRecThruster,
                                     kRecCharge};

// Folds any nonzero owner to 1, so the result can index two-player data.
uint32_t Player() { return rd8(cpu.a6 + kObjOwner) != 0 ? 1 : 0; }
uint32_t Handle() { return alder_short_address(cpu.a6 - cpu.a5); }
uint32_t PixelX() { return rd16(cpu.a6 + kObjXInt); }
int32_t PixelY() { return sx16(rd16(cpu.a6 + kObjYInt)); }
void Clear(uint32_t offset) {
  wr8(cpu.a6 + offset + kObjActive, 0);
  wr8(cpu.a6 + offset + kObjState, 0);
}

bool RunsOut(uint32_t field) { return alder_timer_runs_out(field); }
void RunScript(uint32_t script) { alder_start_script(script); }

// The ship shows on even counts of its blink; the overlay on odd ones.
void Blink() {
  const uint32_t b = rd8(cpu.a6 + kPlBlink);
  // The step from 1 to 0 leaves the ship shown, so a finished blink never ends hidden. At zero the
  // visible byte is left alone for other states to control.
  if (b == 0) return;
  wr8(cpu.a6 + kPlBlink, b - 1);
  wr8(cpu.a6 + kObjVisible, (b - 1) % 2 == 0 ? 1 : 0);
}

void Clamp(uint32_t field, int32_t low, int32_t high) {
  const int32_t v = int32_t(rd32(cpu.a6 + field));
  // The bounds are whole pixels, so any fraction beyond the upper one is cut too: 424.5 becomes
  // 424.0.
  if (v < (low << 16)) wr32(cpu.a6 + field, uint32_t(low << 16));
  if (v > (high << 16)) wr32(cpu.a6 + field, uint32_t(high << 16));
}

// Each update routine works on the record in cpu.a6, so the pointer is moved to each attached
// object in turn. Callers run this after moving the ship.
void RunAttached() {
  const uint32_t ship = cpu.a6;
  cpu.a6 = ship + kRecOverlay;
  alder_overlay_update();
  cpu.a6 = ship + kRecThruster;
  alder_thruster_update();
  cpu.a6 = ship + kRecCharge;
  alder_charge_update();
  cpu.a6 = ship;
}

// Level 0-128 in +0x6c, 64 flat; the input counts as none during a stage
// exit.
void Tilt() {
  const uint32_t held = rd8(cpu.a6 + kPlState) == 18 ? 0 : rd8(cpu.a6 + kPlHeld);
  const uint32_t old = rd8(cpu.a6 + kPlTilt);
  uint32_t level = old;
  // Down raises the level and up lowers it, 2 per frame, so going from flat to either end takes 32
  // frames. With neither or both held the level returns to 64 without passing it.
  switch (held >> 2 & 3) {
    case 1: level = level + 2 > 128 ? 128 : level + 2; break;
    case 2: level = level < 2 ? 0 : level - 2; break;
    default:
      if (level > 64) level = level - 2 < 64 ? 64 : level - 2;
      else if (level < 64) level = level + 2 > 64 ? 64 : level + 2;
  }
  wr8(cpu.a6 + kPlTilt, level);
  // A ship that was already flat keeps its running script. The frame that reaches 64 still gets
  // through, to switch to the flat script. The level's top bits pick one of nine scripts, 0 to 8,
  // with flat at 4.
  if (level == 64 && old == 64) return;
  RunScript(alder_script_player_tilt(Player(), level >> 4));
}

// A new list-E shot at the ship: active 0x81, kind, player, pixel position.
bool Fire(uint32_t kind, int32_t dx) {
  const uint32_t x = PixelX(), y = rd16(cpu.a6 + kObjYInt), player = rd8(cpu.a6 + kObjOwner);
  alder_obj_alloc_e();
  if (cpu.result == 0) return false;
  wr8(cpu.a4 + kObjActive, 0x81);
  wr8(cpu.a4 + kObjKind, kind);
  wr8(cpu.a4 + kObjSubKind, 0);
  wr32(cpu.a4 + kObjState, 0);
  wr8(cpu.a4 + kObjOwner, player);
  wr16(cpu.a4 + kObjXInt, x + uint32_t(dx));
  wr16(cpu.a4 + kObjYInt, y);
  return true;
}

bool PlaceA(uint32_t kind, uint32_t x, uint32_t y) { return alder_place_a(kind, x, y); }

// The special weapon: +0x21 is its cooldown.
void SpecialWeapon() {
  // The cooldown runs down even while the button is up. A frame that lowers it to zero still does
  // not fire, so a value of 40 lets the next shot out 41 frames after the last.
  if (rd8(cpu.a6 + kPlTimer) != 0) {
    wr8(cpu.a6 + kPlTimer, rd8(cpu.a6 + kPlTimer) - 1);
    return;
  }
  const bool fire = (rd8(cpu.a6 + kPlHeld) & kFireBit) != 0;
  switch (rd8(cpu.a6 + kPlSpecial)) {
    case 1:
      // One press loads a burst of three that finishes even if the button is released. The shots
      // leave on frames 0, 3 and 6, and the closing cooldown of 15 allows the next burst on frame
      // 22.
      if (rd8(cpu.a6 + kPlBurst) == 0) {
        if (!fire) return;
        wr8(cpu.a6 + kPlBurst, 3);
      }
      Fire(0, 0);
      PlaceA(77, PixelX(), rd16(cpu.a6 + kObjYInt));
      wr8(cpu.a6 + kPlBurst, rd8(cpu.a6 + kPlBurst) - 1);
      wr8(cpu.a6 + kPlTimer, rd8(cpu.a6 + kPlBurst) == 0 ? 15 : 2);
      return;
    case 2:
      if (!fire) return;
      Fire(1, 16);
      wr8(cpu.a6 + kPlTimer, 40);
      return;
    case 3:
      if (!fire) return;
      Fire(6, 0);
      wr8(cpu.a6 + kPlTimer, 60);
      return;
    default:
      return;
  }
}

// Stage 2: going under the water line asks for the dive effect, coming up
// for the surfacing one; near the line the ship splashes.
void WaterLine() {
  const int32_t line = sx16(rd16(cpu.a5 + kWaterLine)), y = PixelY();
  // The old flag must be saved before the new one is worked out, since the two are compared to
  // find the frame of the crossing. A ship exactly on the line counts as under water.
  wr8(cpu.a6 + kPlWasUnderWater, rd8(cpu.a6 + kPlUnderWater));
  wr8(cpu.a6 + kPlUnderWater, y >= line ? 1 : 0);
  const uint32_t now = rd8(cpu.a6 + kPlUnderWater), before = rd8(cpu.a6 + kPlWasUnderWater);
  if (now && !before) wr16(cpu.a6 + kPlWaterRequest, 2);
  if (!now && before) wr16(cpu.a6 + kPlChargeRequest, 0x8000);
  if (rd8(cpu.a6 + kPlSplash) == 0 && y >= line - 8 && y <= line + 7) {
    // The count is lowered in this same call, so a ship that stays near the line splashes every 14
    // frames.
    wr8(cpu.a6 + kPlSplash, 14);
    PlaceA(51, PixelX(), uint32_t(line));
  }
  if (rd8(cpu.a6 + kPlSplash) != 0) wr8(cpu.a6 + kPlSplash, rd8(cpu.a6 + kPlSplash) - 1);
}

constexpr Routine kEntrySteps[3] = {alder_ship_entry_init, alder_ship_entry_place, alder_ship_fly_in};
constexpr Routine kDeathSteps[3] = {alder_ship_death_start, alder_ship_death_blast, alder_ship_death_wait};
constexpr Routine kExitSteps[3] = {alder_ship_exit_wait, alder_ship_exit_pause, alder_ship_exit_fly};

// The step bytes hold 0, 2 or 4, which select steps 0 to 2. Larger values run nothing.
void RunStep(const Routine (&steps)[3], uint32_t field) {
  const uint32_t n = rd8(cpu.a6 + field) >> 1;
  if (n < 3) steps[n]();
}

void Entry() { RunStep(kEntrySteps, kPlShipSub); }
void Death() { RunStep(kDeathSteps, kPlShipSub); }
constexpr Routine kShipStates[4] = {Entry, alder_ship_play, Death, alder_ship_respawn};

}  // namespace

// Ship states 0, 2, 4 and 6 map to the four table entries, and the mask keeps any other value
// inside the table.
void alder_player_dispatch() { kShipStates[(rd8(cpu.a6 + kPlShipState) >> 1) & 3](); }

void alder_ship_entry_init() {
  // Set before alder_ship_entry_place is called below: if that step has to wait, the next frame
  // resumes there without refilling the stock.
  wr8(cpu.a6 + kPlShipSub, 2);
  wr8(cpu.a6 + kPlDemoFrames, 0);
  wr8(cpu.a6 + kPlDemoState, 0);
  wr8(cpu.a5 + kStock + Player(), rd8(cpu.a5 + kStartingStock));
  if (sx16(rd16(cpu.a5 + kGameState)) != 2) {
    if (!IsUnlockableOn(5)) wr8(cpu.a6 + kPlSpecial, 0);
    if (rd16(cpu.a5 + kScene) != 8) {
      const uint32_t ship = cpu.a6;
      cpu.d0 = 75;
      alder_print_message();
      alder_draw_saved_score();
      cpu.d0 = Player() ? 77 : 76;
      alder_print_message();
      cpu.a6 = ship;
      cpu.d1 = 0;
      alder_add_score();
      cpu.a6 = ship;
    }
    wr8(cpu.a6 + kRecPod + 0x50, IsUnlockableOn(13) ? 5 : 1);
    // The checkpoint is restored after the starting stock and the pod's starting value are
    // written, so they cannot overwrite what it brings back. Clearing the request makes it happen
    // once.
    if (IsCheckpointResumePending()) {
      const uint32_t ship = cpu.a6;
      RestoreCheckpointState();
      ClearCheckpointResume();
      cpu.a6 = ship;
    }
  }
  alder_ship_entry_place();
}

void alder_ship_entry_place() {
  // While a stage exit is under way or this ship has finished its stage, it is parked at 0, 0. The
  // sub-state stays at 2, so this check repeats every frame until both flags are clear.
  if (rd8(cpu.a5 + kStageExitFlag) != 0 || rd8(cpu.a6 + kPlStageDone) != 0) {
    wr32(cpu.a6 + kObjX, 0);
    wr32(cpu.a6 + kObjY, 0);
    return;
  }
  const uint32_t ship = cpu.a6, player = Player();
  if (rd16(cpu.a5 + kScene) < 8) {
    player ? alder_draw_stock_p2() : alder_draw_stock_p1();
    player ? alder_weapon_level_show_p2() : alder_weapon_level_show_p1();
    cpu.a6 = ship;
    alder_player_sound(player ? 277 : 275, player ? 0x1e00 : 0x200);
    alder_item_gauge_show();
    cpu.a6 = ship;
  }
  wr8(cpu.a6 + kPlShipSub, 4);
  wr8(cpu.a6 + kObjVisible, 1);
  wr8(cpu.a6 + kObjPriority, player ? 49 : 43);
  wr32(cpu.a6 + kObjX, 32 << 16);
  wr32(cpu.a6 + kObjY, uint32_t(player ? 96 : 64) << 16);
  wr8(cpu.a5 + (player ? kPodDirP2 : kPodDirP1), 64);
  RunScript(alder_script_player_entry(player));
  cpu.a6 = ship;
  wr16(cpu.a6 + kPlWord20, 0);
  wr16(cpu.a6 + kPlWord24, 30);
  // Blinking covers 180 updates, counted through the fly-in and on into play.
  wr8(cpu.a6 + kPlBlink, 180);
  wr8(cpu.a6 + kPlTilt, 64);
  for (uint32_t f : {kPlBurst, kPlUnderWater, kPlWasUnderWater, kPlSplash, kPlExitFlight}) wr8(cpu.a6 + f, 0);
  // Stays set until the first alder_ship_fly_in call clears it.
  wr8(cpu.a5 + kEntryFlag, 1);
  alder_last_entry_player = uint16_t(Handle());
  for (const Attached& a : kEntryObjects) {
    const uint32_t o = cpu.a6 + a.offset;
    wr8(o + kObjOwner, player);
    wr8(o + kObjActive, 14);
    wr16(o + kObjLink, Handle());
    wr16(o + kObjXInt, PixelX());
    wr16(o + kObjYInt, rd16(cpu.a6 + kObjYInt));
    // The second player's objects and ship both sit 6 higher than the first player's, so the order
    // within each ship's group is the same.
    wr8(o + kObjPriority, a.priority + (player ? 6 : 0));
  }
  wr16(cpu.a6 + kPlChargeRequest, 0);
  wr16(cpu.a6 + kPlWaterRequest, 0);
  wr8(cpu.a6 + kPlCharging, 0);
  wr8(cpu.a6 + kPlWeaponTaken, 1);
  const uint32_t weapon = rd8(cpu.a6 + kPlWeapon);
  // Weapon numbers past 5 use the last pod kind, which keeps the index inside the table.
  wr8(cpu.a6 + kRecPod + kObjKind, kPodKinds[weapon < 6 ? weapon : 5]);
}

void alder_ship_fly_in() {
  wr8(cpu.a5 + kEntryFlag, 0);
  wr32(cpu.a6 + kObjX, rd32(cpu.a6 + kObjX) + kThree);
  wr32(cpu.a6 + kObjY, rd32(cpu.a6 + kObjY) + uint32_t(kFlyIn[rd8(cpu.a6 + kPlHeld) >> 2 & 3]));
  // From x 32 at 3 pixels a frame, the 43rd call reaches 161 and hands over to play. Only the
  // vertical input counts until then.
  if (sx16(rd16(cpu.a6 + kObjXInt)) >= 160) {
    wr8(cpu.a6 + kPlShipState, 2);
    wr8(cpu.a6 + kPlShipSub, 0);
  }
  Blink();
  Clamp(kObjY, 32, 224);
  RunAttached();
}

void alder_ship_play() {
  // Once the exit flight has begun, input, blinking, clamping and weapons all stop. The upper
  // clamp of 424 would otherwise hold the ship short of the 640 the exit needs.
  if (rd8(cpu.a6 + kPlExitFlight) == 0) {
    if (rd16(cpu.a5 + kScene) == 2) WaterLine();
    // A value of 0xffff is never counted down, so it holds until something else replaces it.
    if (alder_enemy_shot_stop != 0 && alder_enemy_shot_stop != 0xffff) --alder_enemy_shot_stop;
    Blink();
    const Move m = kMoves[rd8(cpu.a6 + kPlHeld) & 15];
    wr32(cpu.a6 + kObjX, rd32(cpu.a6 + kObjX) + uint32_t(m.x));
    wr32(cpu.a6 + kObjY, rd32(cpu.a6 + kObjY) + uint32_t(m.y));
    Clamp(kObjX, 88, 424);
    Clamp(kObjY, 32, 224);
    const uint32_t ship = cpu.a6;
    Tilt();
    cpu.a6 = ship;
    SpecialWeapon();
    cpu.a6 = ship;
  }
  // Runs after the movement block, so in the frame the exit begins the weapon has already had its
  // turn. From then on the shared timer belongs to the exit pause alone.
  RunStep(kExitSteps, kPlExitSub);
  RunAttached();
}

void alder_ship_exit_wait() {
  if (rd8(cpu.a6 + kPlState) != 18) return;
  wr8(cpu.a5 + kStageExitFlag, 1);
  wr8(cpu.a6 + kPlExitFlight, 1);
  // Blinking stops with the exit flag and could have left the ship hidden, so it is shown here.
  wr8(cpu.a6 + kObjVisible, 1);
  wr8(cpu.a6 + kPlTimer, 60);
  wr16(cpu.a6 + kPlXSpeed, 0);
  wr16(cpu.a6 + kPlXAccel, 16);
  wr8(cpu.a6 + kPlExitSub, 2);
}

void alder_ship_exit_pause() {
  if (RunsOut(kPlTimer)) wr8(cpu.a6 + kPlExitSub, 4);
}

void alder_ship_exit_fly() {
  if (sx16(rd16(cpu.a6 + kObjXInt)) < 640) {
    const uint32_t ship = cpu.a6;
    Tilt();
    cpu.a6 = ship;
    alder_obj_accel_x_add();
    return;
  }
  // Goes back to the placing step of entry, where the stage-done flag set below keeps the ship
  // parked. Clearing the exit step lets the next stage start from alder_ship_exit_wait.
  wr8(cpu.a6 + kPlShipState, 0);
  wr8(cpu.a6 + kPlShipSub, 2);
  wr8(cpu.a6 + kPlExitSub, 0);
  wr8(cpu.a6 + kPlExitFlight, 0);
  wr8(cpu.a6 + kPlStageDone, 1);
  for (uint32_t o : kAllAttached) Clear(o);
}

void alder_ship_death_start() {
  const uint32_t ship = cpu.a6, player = Player();
  CountPlayerDamage();
  alder_player_sound(player ? 0x9ff02 : 0xbff02, 0);
  cpu.a6 = ship;
  if (!(IsUnlockableOn(13) && rd8(cpu.a5 + kDemoByte) == 0)) {
    // The pod value drops by 2 but not below 1, so 5 goes to 3, then 1, and stays there. Signed
    // arithmetic keeps 1 - 2 from wrapping to a large number.
    const int32_t level = int32_t(rd8(cpu.a6 + kRecPod + 0x50)) - 2;
    wr8(cpu.a6 + kRecPod + 0x50, level <= 0 ? 1 : uint32_t(level));
  }
  alder_player_sound(player ? 167 : 47, 0x71020, 0x180);
  cpu.a6 = ship;
  for (uint32_t o : kAllAttached)
    if (o != kRecOverlay) Clear(o);
  wr8(cpu.a6 + kRecOverlay + kObjPriority, 59);
  if (PlaceA(26, PixelX(), rd16(cpu.a6 + kObjYInt))) wr8(cpu.a4 + kObjPriority, 58);
  wr8(cpu.a6 + kPlShipSub, 2);
  wr8(cpu.a6 + kPlBlink, 1);
  wr8(cpu.a6 + kObjPriority, 59);
  wr16(cpu.a6 + kPlChargeRequest, 0x8000);
  wr8(cpu.a6 + kPlTimer, 16);
  RunScript(alder_script_player_death(player));
  cpu.a6 = ship;
}

void alder_ship_death_blast() {
  if (!RunsOut(kPlTimer)) return;
  wr8(cpu.a6 + kPlShipSub, 4);
  wr8(cpu.a6 + kObjVisible, 0);
  const uint32_t ship = cpu.a6;
  // The drop is made while the ship still has its position; the coordinates are zeroed only
  // afterwards.
  alder_death_drop();
  cpu.a6 = ship;
  wr32(cpu.a6 + kObjX, 0);
  wr32(cpu.a6 + kObjY, 0);
  Clear(kRecOverlay);
  wr8(cpu.a6 + kPlTimer, 40);
}

void alder_ship_death_wait() {
  if (!RunsOut(kPlTimer)) return;
  wr16(cpu.a6 + kPlWord7c, 0);
  wr8(cpu.a6 + kPlShipState, 6);
}

void alder_ship_respawn() {
  const uint32_t level = rd16(cpu.a5 + kDifficulty) & 0xff;
  // Loaded before the stock is checked, so the stop also starts when the last ship is gone. Levels
  // above 15 use the last entry.
  alder_enemy_shot_stop = alder_shot_stop_times[level < 16 ? level : 15];
  const uint32_t ship = cpu.a6, stock_at = cpu.a5 + kStock + Player();
  // The stock is a count of ships: only an empty one leaves the player out.
  const int32_t stock = int32_t(rd8(stock_at)) - 1;
  // A stock of 1 becomes 0 and the ship still flies again. A stock of 0 gives -1 and takes the
  // path below, which writes player state 4.
  if (stock >= 0) {
    wr8(stock_at, uint32_t(stock));
    stock == 0 ? alder_rank_down() : alder_rank_check_down();
    cpu.a6 = ship;
    wr8(cpu.a6 + kPlShipState, 0);
    wr8(cpu.a6 + kPlShipSub, 2);
    return;
  }
  Player() ? alder_weapon_level_blank_p2() : alder_weapon_level_blank_p1();
  cpu.a6 = ship;
  wr8(stock_at, 0);
  wr8(cpu.a6 + kPlState, 4);
  wr8(cpu.a6 + kObjVisible, 0);
  wr32(cpu.a6 + kPlShipState, 0);
}

// Returns true on the call that brings the count to zero, so 60 runs out on the 60th call. A field
// already at zero also returns true and is not written, so it cannot wrap to 255.
bool alder_timer_runs_out(uint32_t field) {
  const uint32_t v = rd8(cpu.a6 + field);
  if (v == 0) return true;
  wr8(cpu.a6 + field, v - 1);
  return v == 1;
}

// The script goes to the animation code in cpu.a0, and cpu.a6 is kept for the caller.
void alder_start_script(uint32_t script) {
  const uint32_t a6 = cpu.a6;
  cpu.a0 = script;
  alder_anim_run_script();
  cpu.a6 = a6;
}

// On success cpu.a4 still points at the new object, so a caller can set more fields, as
// alder_ship_death_start does with the priority. After false it must not be used.
bool alder_place_a(uint32_t kind, uint32_t x, uint32_t y) {
  alder_obj_alloc_a();
  if (cpu.result == 0) return false;
  wr8(cpu.a4 + kObjActive, 1);
  wr8(cpu.a4 + kObjKind, kind);
  wr16(cpu.a4 + kObjXInt, x);
  wr16(cpu.a4 + kObjYInt, y);
  return true;
}

void alder_player_sound(uint32_t code, uint32_t pan, uint32_t voice) {
  cpu.d0 = 0;
  cpu.d1 = code;
  cpu.d2 = pan;
  cpu.d3 = voice;
  alder_sound_request();
}

void alder_player_sound_panned(uint32_t code) {
  alder_sound_pan_from_x();
  // The pan left in cpu.d2 goes into the upper bits above a low byte of 1, so 0x40 becomes 0x4001.
  // It is read before alder_player_sound overwrites that register.
  alder_player_sound(code, 1 | cpu.d2 << 8);
}
