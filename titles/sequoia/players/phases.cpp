// The craft's scripted phases. Every phase but the flight takes the craft's
// vulnerability and control away each frame; those that play a step table
// keep its timer and index in the work bytes 27 and 28.
#include "titles/sequoia/players/phases.h"

#include <cstring>
#include <initializer_list>

#include "shell/system/debug_print.h"
#include "titles/sequoia/data/craft_data.h"
#include "titles/sequoia/module_record.h"
#include "titles/sequoia/flow/stage_flow.h"
#include "titles/sequoia/input/pad_read.h"
#include "titles/sequoia/kernel/tasks.h"
#include "titles/sequoia/play/play_task.h"
#include "titles/sequoia/play/stage_events.h"
#include "titles/sequoia/players/craft.h"
#include "titles/sequoia/players/player_phase.h"
#include "titles/sequoia/enemies/large_ships.h"
#include "titles/sequoia/flow/player_entry.h"
#include "titles/sequoia/system/game_work.h"
#include "titles/sequoia/text/game_helpers.h"

namespace {

// Plays the craft's states outside normal flight: absent, shot down, re-entry, stage change,
// somersault, fly-off, taxi and take-off. Each routine is called once a frame, first drops
// vulnerability and control, then moves the craft and writes the next state itself when it is
// done. Step counters live in the player's work bytes, so a finished phase must clear them or the
// next would start in the middle of its table. The phase lock, state request and event hold are
// shared by both craft, and several phases read the partner's state before changing them.
constexpr uint8_t kBit8 = 0x10;
constexpr uint8_t kDeckCode = 74;
constexpr uint8_t kCtlFlag32 = 32;

const SequoiaCraftData& Craft() { return sequoia_craft_data(); }
uint8_t* Bytes(SequoiaObject& o) { return reinterpret_cast<uint8_t*>(&o); }
SequoiaPlayer& Other(const SequoiaPlayer& p) { return sequoia_player(1 - (p.number & 1)); }
int32_t Number(const SequoiaPlayer& p) { return p.number & 1; }
SequoiaObject& Part(SequoiaPlayer& p, int32_t k) { return sequoia_player_part(p, k); }

void Phase(SequoiaPlayer& p) {
  p.vulnerable = 0;
  p.control = 0;
}

// The next step table counts on timer and index being 0.
void ClearWork(SequoiaPlayer& p) { std::memset(p.context, 0, sizeof p.context); }

// The craft's two records at (x, y) with codes k and k + 1.
void Craft2(SequoiaPlayer& p, uint8_t code) {
  // Call this after moving the craft: the hit position and the right half's height are derived
  // from x and y as they stand now.
  p.code = code;
  p.right_code = uint8_t(code + 1);
  p.hit_x = uint8_t(p.x + 16);
  p.right_y = p.y;
}

// The wings as the bottom row of a 2 x 2 block (codes k + 8, k + 9), or
// blank.
void BottomRow(SequoiaPlayer& p, uint8_t code, bool shown) {
  // The wing records are borrowed for this row, so it can't be combined with wings on screen.
  // Larger y is higher up, so y - 16 is the lower row.
  for (int32_t k = 0; k < 2; ++k) {
    SequoiaObject& w = Part(p, 2 + k);
    w.code = shown ? uint8_t(code + 8 + k) : 0;
    w.x = uint8_t(p.x + 16 * k);
    w.y = uint8_t(p.y - 16);
  }
}

// The craft's four records off the field below its bottom edge, at the
// player's side.
void Park(SequoiaPlayer& p) {
  // kBit8 acts as the ninth bit of y: 240 with the bit set is 496, 16 short of wrapping to 0. A
  // re-entry at 2 a frame therefore reaches the field after 8 frames. The wings stand 16 left and
  // 32 right of the craft's x.
  static constexpr uint8_t kX[2][4] = {{48, 64, 32, 80}, {176, 192, 160, 208}};
  for (int32_t k = 0; k < 4; ++k) {
    SequoiaObject& r = Part(p, k);
    r.x = kX[Number(p)][k];
    r.y = 240;
    r.attr = uint8_t(r.attr | kBit8);
  }
}

// One step toward a target on an axis.
uint8_t Toward(uint8_t v, uint8_t target) { return v < target ? uint8_t(v + 1) : v > target ? uint8_t(v - 1) : v; }

// The step with frames 40 of the climb lasts 256 frames (0 wraps).
uint8_t ClimbFrames(const SequoiaCraftStep& s) { return s.frames == 40 ? 0 : s.frames; }

// The somersault's block step holds while the beaten ship sinks off, and in
// its explosion every step is cut to a frame.
uint8_t SomersaultFrames(const SequoiaCraftStep& s) {
  // Asked only as a step starts, so a change of mode shortens the steps that follow, while the one
  // under way keeps its timer.
  if (sequoia_scroll_mode == 2) return 1;
  if (s.code == 0x44 && sequoia_scroll_mode == 1) return 240;
  return s.frames;
}

}  // namespace

// ---- The block -------------------------------------------------------------------------------

SequoiaObject& sequoia_player_block_part(SequoiaPlayer& p, int32_t k) {
  // Four records of the block's own for each player, offsets 12 to 15 for player 1 and 16 to 19
  // for player 2, apart from the craft and wing records.
  return *sequoia_obj_record(kPlayer1Record + 4 * Number(p) + 12 + k);
}

namespace {

// The 3 x 2 block's four records besides the craft's pair: the top row's
// third cell and the bottom row, from the pair's code and place.
void PlaceBlock(SequoiaPlayer& p, uint8_t code) {
  // For code 192 the top row reads 192, 193, 194 and the bottom row 200, 201, 202; the first two
  // are the craft's own pair.
  static constexpr int32_t kDx[4] = {32, 0, 16, 32};
  static constexpr uint8_t kCodes[4] = {2, 8, 9, 10};
  for (int32_t k = 0; k < 4; ++k) {
    SequoiaObject& r = sequoia_player_block_part(p, k);
    r.code = uint8_t(code + kCodes[k]);
    r.x = uint8_t(p.x + kDx[k]);
    r.y = uint8_t(k == 0 ? p.y : p.y - 16);
  }
}

}  // namespace

void sequoia_player_block_layout(SequoiaPlayer& p, uint8_t code) {
  p.x = Number(p) == 0 ? 48 : 160;
  p.y = 16;
  // Clear the bit before copying the attribute to the other records, or parts of the block would
  // stay off the field.
  p.attr = uint8_t(p.attr & ~kBit8);
  p.right_attr = p.attr;
  Craft2(p, code);
  PlaceBlock(p, code);
  for (int32_t k = 0; k < 4; ++k) sequoia_player_block_part(p, k).attr = p.attr;
}

// ---- State 0, absent -------------------------------------------------------------------------

void sequoia_player_absent(SequoiaPlayer& p) {
  Phase(p);
  // Leaves the craft in its level pose, bank 2 with codes 36 and 44, and parked where the re-entry
  // starts its climb.
  p.bank = 2;
  static constexpr uint8_t kCodes[4] = {36, 37, 44, 44};
  for (int32_t k = 0; k < 4; ++k) Part(p, k).code = kCodes[k];
  Park(p);
  // The entry task is started on each frame that finds entry_state at 0; a nonzero value stops
  // that.
  if (p.entry_state == 0) {
    const int32_t n = Number(p);
    sequoia_task_start(5 + n, n == 0 ? sequoia_entry_task_p1 : sequoia_entry_task_p2);
  }
}

// ---- State 4, shot down ----------------------------------------------------------------------

void sequoia_player_shot_down(SequoiaPlayer& p) {
  Phase(p);
  p.status = kWingsNone;
  SequoiaPlayer& other = Other(p);
  // Tells the next craft to fly that it may have to release the event hold.
  if (other.state != kPlayerPlaying) sequoia_partner_down = 1;
  const SequoiaStepWalk s = sequoia_step_walk(Craft().shot_down, p.context[0], p.context[1]);
  // In the demo the state doesn't change and the index stays on the end mark, so this branch runs
  // again each frame.
  if (s.step == nullptr) {
    sequoia_warning_state = 0;
    if (sequoia_playing == 0) {
      // The demo ends on it; the craft stays in its explosion's last frame.
      sequoia_demo_over = 1;
      return;
    }
    // With no partner flying or in another phase, a set lock would hold the coming re-entry below
    // the field. It is dropped now and parked in the second flag, from which the flight restores
    // it.
    if ((other.state == kPlayerAbsent || other.state == kPlayerDown) && sequoia_phase_lock != 0) {
      sequoia_phase_lock = 0;
      sequoia_phase_lock_next = 1;
    }
    p.entry_counter = 11;
    p.state = kPlayerAbsent;
    // Bytes 27 to 31 hold the step counters of the craft and the wing animations; clearing them
    // lets all of those start from the beginning.
    for (const int32_t k : {0, 2, 3}) std::memset(Bytes(Part(p, k)) + 27, 0, 5);
    return;
  }
  // The index is already counted up, so 1 with started means the very first frame. The shift must
  // happen just once: the block's top row goes to y + 4 and its bottom row to y - 12, and
  // repeating it would make the explosion drift upward.
  if (s.started && p.context[1] == 1) {
    DebugPrint("sequoia: player %d shot down\n", int(Number(p)) + 1);
    if (sequoia_playing != 0) sequoia_vibration_start(4, Number(p));
    for (int32_t k = 0; k < 4; ++k) {
      SequoiaObject& r = Part(p, k);
      r.attr = 0;
      r.x = uint8_t(p.x + 16 * (k & 1));
    }
    const uint8_t top = uint8_t(p.y + 4), bottom = uint8_t(p.y - 12);
    p.y = p.right_y = top;
    Part(p, 2).y = Part(p, 3).y = bottom;
  }
  const uint8_t k = s.step->code;
  p.code = k;
  p.right_code = uint8_t(k + 1);
  Part(p, 2).code = uint8_t(k + 8);
  Part(p, 3).code = uint8_t(k + 9);
  sequoia_player_shadow_block(p);
}

// ---- State 6, re-entry -----------------------------------------------------------------------

void sequoia_player_reenter(SequoiaPlayer& p) {
  Phase(p);
  SequoiaPlayer& other = Other(p);
  const bool stage_end_near =
      sequoia_event_is_stage_end(sequoia_event_offset - 6) || sequoia_event_is_stage_end(sequoia_event_offset);
  // The lock holds the craft back if the partner is already landing, or if no landing is asked for
  // and no stage end is near. Otherwise the craft may come in so that both can take part in the
  // landing.
  if (sequoia_phase_lock != 0 &&
      (other.state == kPlayerLanding || (sequoia_state_request != kPlayerLanding && !stage_end_near))) {
    // Held below the field until the lock goes.
    Park(p);
    // With the partner absent this craft drops the lock itself, and comes in on the next frame.
    if (other.state == kPlayerAbsent) sequoia_phase_lock = 0;
    sequoia_player_shadow_passing(p, false);
    return;
  }
  const int32_t y = p.y + 2;
  if (y > 255) p.attr = uint8_t(p.attr & ~kBit8);
  p.y = uint8_t(y);
  // The code flips between 36 and 0 on each frame, which makes the craft blink while it climbs.
  const bool blank = p.code == 36;
  p.code = blank ? 0 : 36;
  p.right_code = uint8_t(p.code + 1);
  p.hit_x = uint8_t(p.x + 16);
  p.right_y = p.y;
  p.right_attr = p.attr;
  // The bit test is needed because the parked y of 240 is also above 48. From there it takes 8
  // frames to reach the field and 24 more to reach 48, when flight begins.
  if ((p.attr & kBit8) == 0 && p.y >= 48) {
    p.state = kPlayerPlaying;
    sequoia_enemy_shots_clear();
    sequoia_special_killer = uint8_t(p.number + 1);
    sequoia_special_hit_small();
    sequoia_sound_request(21);
  }
  if (p.status & kWingsOn) {
    for (int32_t k = 0; k < 2; ++k) {
      SequoiaObject& w = Part(p, 2 + k);
      w.x = uint8_t(k == 0 ? p.x - 16 : p.x + 32);
      w.y = p.y;
      w.attr = p.attr;
      w.code = blank ? 0 : 44;
    }
  }
  sequoia_player_shadow_map(p);
  sequoia_player_shadow_passing(p, p.shadow_on != 0);
}

// ---- State 8, the stage change ---------------------------------------------------------------

namespace {

// The slide of the shadow into place under the rising craft (work bytes 30
// and 31: done, and the slide's count).
void SlideShadow(SequoiaPlayer& p) {
  uint8_t& done = p.context[3];
  uint8_t& s = p.context[4];
  const bool second = Number(p) == 1;
  const int32_t b = second ? 240 : 192;
  SequoiaObject& s0 = sequoia_shadow_part(0);
  SequoiaObject& s1 = sequoia_shadow_part(1);
  const bool mine = sequoia_shadow_is_of(p);
  // The slide moves 4 a frame, 28 steps for player 1 and 16 for player 2, whose slide waits until
  // the craft has risen past y 91. The count advances even in frames when the shadow group shows
  // the partner, so the slide keeps its pace.
  if (done == 0 && s < (second ? 64 : 112)) {
    if (mine) {
      s0.x = uint8_t(b - s);
      s0.y = uint8_t(s + b + 48);
      // Player 1's shadow starts at y 240 and stays hidden for counts 0 to 12; at 16 the sum wraps
      // to 0 and it comes into view.
      s0.attr = uint8_t(s0.y >= 240 ? 30 : 14);
    }
    if (!second || p.y > 91) s = uint8_t(s + 4);
  } else {
    done = 255;
    if (mine) {
      s0.x = uint8_t(p.x + 16);
      s0.y = uint8_t(p.y - 24);
      s0.attr = uint8_t((p.attr & kBit8) != 0 ? 30 : 14);
    }
  }
  if (!mine) return;
  s0.code = 36;
  s1.code = 37;
  s1.x = uint8_t(s0.x + 16);
  s1.y = s0.y;
  s1.attr = s0.attr;
  for (int32_t k = 2; k < 4; ++k) sequoia_shadow_part(k).attr = 30;
}

void Climb(SequoiaPlayer& p) {
  if (p.y < 208) ++p.y;
  const SequoiaStepWalk s = sequoia_step_walk(Craft().climb, p.context[0], p.context[1], ClimbFrames);
  // Work bytes are cleared so the rise starts its own table at the beginning, and a nonzero phase2
  // sends the next frame to Rise.
  if (s.step == nullptr) {
    ClearWork(p);
    p.phase2 = 255;
    sequoia_ctrl_flags_set(kCtlFlag32);
    sequoia_sound_request(16);
    sequoia_player_block_layout(p, 192);
    return;
  }
  // Tests the table's 40, not the 256 frames the hook turns it into. The ground is moved and the
  // object pools emptied once, as this step begins; flag 32 stays off until the climb ends.
  if (s.started && s.step->frames == 40) {
    sequoia_ctrl_flags_clear(kCtlFlag32);
    // A negative module value means the stage's own start position is used.
    const int32_t ground = kSequoiaModule.climb_ground_pos;
    sequoia_ground_pos = ground >= 0 ? uint16_t(ground) : Craft().stage_starts[sequoia_stage_slot % 10];
    sequoia_ground_divider = 0;
    sequoia_obj_clear_pools();
  }
  Craft2(p, s.step->code);
  sequoia_player_shadow_passing(p, p.shadow_on != 0);
}

void Rise(SequoiaPlayer& p) {
  const SequoiaStepWalk s = sequoia_step_walk(Craft().rise, p.context[0], p.context[1]);
  // The first craft to finish releases the event hold, the request and the lock for both. phase2
  // goes back to 0 so that a later stage change begins with the climb again.
  if (s.step == nullptr) {
    ClearWork(p);
    p.phase2 = 0;
    sequoia_event_hold = 0;
    sequoia_event_divider = 1;
    sequoia_section_flag = 1;
    sequoia_shadows_on = 1;
    p.state = kPlayerPlaying;
    sequoia_state_request = 0;
    sequoia_phase_lock = 0;
    // Wings kept in the high nibble come back through the arrival: 0x10 becomes 0x12, and the
    // arrival then turns it into 1.
    if (p.status & 0x10) {
      p.status = uint8_t(p.status | kWingsArrive);
      p.bank = 2;
    }
    return;
  }
  const bool block = p.context[1] <= 4;
  if (s.started && p.context[1] == 1 && kSequoiaModule.rise_sets_ground) {
    sequoia_ground_pos = Craft().stage_starts[sequoia_stage_slot % 10];
  }
  // The fifth step trades the 48-wide, two-row block for the 32-wide pair. Moving 8 right and 8
  // down puts the pair at the block's centre.
  if (s.started && p.context[1] == 5) {
    for (int32_t k = 0; k < 4; ++k) sequoia_player_block_part(p, k).code = 0;
    p.x = uint8_t(p.x + 8);
    p.y = uint8_t(p.y - 8);
  }
  p.y = uint8_t(p.y + s.step->dy);
  const uint8_t k = s.step->code;
  Craft2(p, k);
  if (block) PlaceBlock(p, k);
  SlideShadow(p);
}

}  // namespace

void sequoia_player_stage_change(SequoiaPlayer& p) {
  Phase(p);
  // Saves the wings in the high nibble once: 1 becomes 0x11 and, when both have flown off, 0x10.
  // The nonzero high nibble then keeps later frames from saving again over the cleared low one.
  if ((p.status & 0xF0) == 0) p.status = uint8_t((p.status & 3) * 16 | kWingsOn);
  sequoia_wings_depart(p);
  if (p.phase2 == 0) Climb(p);
  else Rise(p);
}

// ---- State 10, the somersault ----------------------------------------------------------------

void sequoia_player_somersault(SequoiaPlayer& p) {
  Phase(p);
  const SequoiaStepWalk s =
      p.status != 0 ? SequoiaStepWalk{nullptr, false}
                    : sequoia_step_walk(Craft().somersault, p.context[0], p.context[1], SomersaultFrames);
  if (s.step == nullptr) {
    ClearWork(p);
    sequoia_enemy_shots_clear();
    p.state = kPlayerPlaying;
    p.bank = 2;
    for (int32_t k = 2; k < 4; ++k) {
      Part(p, k).code = 44;
      Part(p, k).y = 255;
    }
    return;
  }
  // The block step keeps still while the ship sinks off.
  if (s.started) p.context[2] = uint8_t(s.step->code == 0x44 && sequoia_scroll_mode == 1 ? 0 : s.step->dy);
  // Worked out in wide integers so the limits see the true value; a byte would wrap below 0 before
  // the clamp.
  const int32_t y = p.y + int8_t(p.context[2]);
  p.y = uint8_t(y < 18 ? 18 : y > 224 ? 224 : y);
  // Indexed by the two lowest direction bits, pressed being 1 after the inversion: either one
  // moves x by 2, both together cancel out.
  static constexpr int8_t kSide[4] = {0, 2, -2, 0};
  const int32_t x = p.x + kSide[~sequoia_input_of(Number(p)) & 3];
  p.x = uint8_t(x < 16 ? 16 : x > 208 ? 208 : x);
  Craft2(p, s.step->code);
  BottomRow(p, s.step->code, s.step->code == 0x44);
  sequoia_player_shadow_map(p);
  sequoia_player_shadow_block(p);
}

// ---- State 12, flying off --------------------------------------------------------------------

uint8_t sequoia_stage_rate() {
  // The order of the tests keeps the division from meeting zero: nothing destroyed gives 0, and a
  // spawned weight of 0 is caught by the comparison. The result rounds down, so 37 of 48 gives 77,
  // and 100 needs the full weight or a beaten ship.
  if (sequoia_ship_beaten != 0) return 100;
  if (sequoia_weight_destroyed == 0) return 0;
  if (sequoia_weight_destroyed >= sequoia_weight_spawned) return 100;
  return uint8_t(uint32_t(sequoia_weight_destroyed) * 100 / sequoia_weight_spawned);
}

namespace {

void EndOfStage() {
  sequoia_obj_clear_pools();
  // Both craft have answered the fly off; the request would otherwise send
  // the next stage's craft off as they take off.
  sequoia_state_request = 0;
  const uint8_t s = sequoia_stage;
  // Stages 2, 8 and 13 end without a rate. Elsewhere a rate below the difficulty's mark gives
  // result 1, or 3 if the retry flag was already set; reaching it clears the retry, the timed
  // spawner and the result. All this is written before the stage end is called.
  if (s != 2 && s != 8 && s != 13) {
    const uint8_t r = kSequoiaModule.stage_rate();
    sequoia_clear_rate = r;
    if (r < sequoia_difficulty_d) {
      sequoia_stage_result = sequoia_retry_flag != 0 ? 3 : 1;
    } else {
      sequoia_retry_flag = sequoia_timed_spawn_on = sequoia_stage_result = 0;
    }
  }
  sequoia_stage_end();
}

}  // namespace

void sequoia_player_fly_off(SequoiaPlayer& p) {
  Phase(p);
  sequoia_phase_lock = 1;
  const bool off = (p.attr & kBit8) != 0;
  // Both tests matter: on the field y may well be above 32. From y 200 the craft needs 28 frames
  // to wrap past the top and 16 more to reach 32 beyond it.
  if (!off || p.y < 32) {
    Craft2(p, 36);
    const int32_t y = p.y + 2;
    if (y > 255) p.attr = uint8_t(p.attr | kBit8);
    p.y = p.right_y = uint8_t(y);
    p.right_attr = p.attr;
    if (p.status & kWingsOn) {
      for (int32_t k = 2; k < 4; ++k) {
        SequoiaObject& w = Part(p, k);
        w.code = 44;
        const int32_t wy = w.y + 2;
        w.y = uint8_t(wy);
        if (wy > 255) {
          // The wings leave as a pair when the first passes the top. Status 1 becomes 0x10, so
          // they stop moving here but are remembered for the take-off.
          p.status = uint8_t((p.status & 3) * 16);
          Part(p, 2).y = Part(p, 3).y = 255;
          break;
        }
      }
    }
    sequoia_player_shadow_passing(p, sequoia_shadows_on != 0);
    return;
  }
  // The craft is now set up for the deck with its off-field bit still on. The partner's bit
  // decides the rest: if the partner is still on the field, it finds this craft's bit set when it
  // leaves and ends the stage then.
  const int32_t n = Number(p);
  p.bank = 2;
  p.state = kPlayerDeck;
  p.x = 104;
  p.y = p.right_y = uint8_t(n == 0 ? 80 : 64);
  Craft2(p, kDeckCode);
  Part(p, 2).x = uint8_t(n == 0 ? 32 : 160);
  Part(p, 3).x = uint8_t(n == 0 ? 80 : 208);
  Part(p, 2).y = Part(p, 3).y = 255;
  // An absent craft's records lie below the field too.
  if ((Other(p).attr & kBit8) != 0) EndOfStage();
}

// ---- State 14, the taxi ----------------------------------------------------------------------

void sequoia_player_taxi(SequoiaPlayer& p) {
  Phase(p);
  if (p.status & kWingsOn) sequoia_wings_depart(p);
  // The deck code doubles as the sign that parking is finished; the craft then waits here with its
  // counters cleared.
  if (p.code == kDeckCode) {
    ClearWork(p);
    return;
  }
  const uint8_t tx = 104, ty = Number(p) == 0 ? 80 : 64;
  if (p.x != tx || p.y != ty) {
    // The code leans toward the target: 38 is bank 3, 34 is bank 1 and 36 is level. Each axis
    // closes in by one pixel a frame, so the path is diagonal until one of them matches.
    const uint8_t code = p.x < tx ? 38 : p.x > tx ? 34 : 36;
    p.x = Toward(p.x, tx);
    p.y = Toward(p.y, ty);
    Craft2(p, code);
    return;
  }
  const SequoiaStepWalk s = sequoia_step_walk(Craft().taxi_park, p.context[0], p.context[1]);
  // At the table's end the deck code is written, which the next frame's test above picks up.
  Craft2(p, s.step != nullptr ? s.step->code : uint8_t(kDeckCode));
}

// ---- State 16, the take-off ------------------------------------------------------------------

void sequoia_player_takeoff(SequoiaPlayer& p) {
  Phase(p);
  // Drops the low nibble but keeps the wings saved by the fly-off.
  p.status = uint8_t(p.status & 0xF0);
  sequoia_stage_seq = 0;
  const int32_t n = Number(p);
  const SequoiaStepWalk s = sequoia_step_walk(Craft().takeoff, p.context[0], p.context[1]);
  if (s.step == nullptr) {
    ClearWork(p);
    // Overrides what Phase took away at the top of this same call, so the craft can be hit again
    // from here on.
    p.vulnerable = 1;
    p.state = kPlayerPlaying;
    sequoia_shadows_on = sequoia_section_flag = sequoia_phase_lock = 0;
    for (int32_t k = 2; k < 4; ++k) {
      // Without clearing the bit the wings would begin their descent from y 255 outside the field.
      Part(p, k).attr = uint8_t(Part(p, k).attr & ~kBit8);
      Part(p, k).y = 255;
    }
    if (p.status & 0xF0) p.status = uint8_t(p.status | kWingsArrive);
    return;
  }
  if (s.started && p.context[1] <= 3 && sequoia_playing != 0) sequoia_vibration_down(n);
  // One table serves both craft, with the sideways speed mirrored for player 1.
  p.x = uint8_t(n == 0 ? p.x - s.step->dx : p.x + s.step->dx);
  p.y = uint8_t(p.y + s.step->dy);
  Craft2(p, s.step->code);
  // Only the 55th step is drawn as a two-row block; during the others the borrowed wing records
  // are blank.
  BottomRow(p, s.step->code, p.context[1] == 55);
}
