// The craft's state table and its flight: steering, banking, the edges, the
// spin, the energy clock and sharing, the wings, the shadow and its map, the
// state requests, the step tables' walk and the shot patterns.
#include "titles/sequoia/players/craft.h"

#include <cstdlib>
#include <cstring>

#include "titles/sequoia/data/stage_data.h"
#include "titles/sequoia/input/pad_read.h"
#include "titles/sequoia/module_record.h"
#include "titles/sequoia/play/play_task.h"
#include "titles/sequoia/play/stage_events.h"
#include "titles/sequoia/players/phases.h"
#include "titles/sequoia/players/player_phase.h"
#include "titles/sequoia/play/stage_tasks.h"
#include "titles/sequoia/system/game_work.h"
#include "titles/sequoia/text/game_helpers.h"
#include "titles/sequoia/text/option_record.h"
#include "titles/sequoia/text/score_display.h"
#include "titles/sequoia/text/text_layer.h"

// Runs one player's craft for a frame: sequoia_player_state_run picks the routine by state, and
// the flight routine here works through a fixed order. Vulnerability and control come first, then
// steering, bank or spin, energy, wings, firing pose, shadow map, state request and shadow. The
// bank step writes fresh picture codes, the firing pose shifts them and the shadow copies the
// result, so these three can't trade places. The two craft meet through shared globals: the state
// request, the phase lock and a shadow group that belongs to one player at a time.
uint8_t sequoia_shadows_on = 0;
uint8_t sequoia_demo_over = 0;
uint8_t sequoia_partner_down = 0;
uint8_t sequoia_state_request = 0;
int32_t sequoia_player_bad_states = 0;

// Indexed by the state number halved, so a routine inserted in the middle shifts the states after
// it: state 6 must find the re-entry at index 3, state 16 the take-off at index 8.
const SequoiaPlayerRoutine sequoia_player_state_table[9] = {
    sequoia_player_absent,       sequoia_player_fly,        sequoia_player_shot_down,
    sequoia_player_reenter,      sequoia_player_stage_change, sequoia_player_somersault,
    sequoia_player_fly_off,      sequoia_player_taxi,       sequoia_player_takeoff,
};

namespace {

constexpr uint8_t kBit8 = 0x10;
// 30 is the shadow palette 14 plus kBit8 (16), so or-ing it into an attribute sets the palette and
// puts the record off the field in one go.
constexpr uint8_t kHidden = 30, kShadowPalette = 14;
constexpr int32_t kStageEndEvent = 42;
constexpr int32_t kShadowRows = 2048;

const SequoiaCraftData& Craft() { return sequoia_craft_data(); }
uint8_t* Bytes(SequoiaObject& o) { return reinterpret_cast<uint8_t*>(&o); }
SequoiaPlayer& Other(const SequoiaPlayer& p) { return sequoia_player(1 - (p.number & 1)); }

uint8_t Clamp(uint8_t v, uint8_t lo, uint8_t hi) { return v < lo ? lo : v > hi ? hi : v; }

// The previous entry, the next and the one after it: the stage end is at
// hand.
bool NearStageEnd() {
  // Entries are 6 bytes apart. At the start of the list the first offset is -6, which the test
  // itself turns down, so no guard is needed here.
  const int32_t at = sequoia_event_offset;
  return sequoia_event_is_stage_end(at - 6) || sequoia_event_is_stage_end(at) || sequoia_event_is_stage_end(at + 6);
}

// ---- The spin ----------------------------------------------------------------------------------

// Work bytes: the frame timer, the bank step, the steps made.
void Spin(SequoiaPlayer& p) {
  // The bank moves one step every second frame, sweeping 0 to 4 and back. A sweep is 8 steps, so
  // the 24 steps make three sweeps and leave the craft at the bank it had when hit. Clearing
  // hit_mark hands it back to Bank.
  p.vulnerable = 0;
  const int32_t n = p.number & 1;
  if (sequoia_playing != 0 && !sequoia_vibration_is(5, n)) sequoia_vibration_damage(n);
  uint8_t* w = p.context;
  if (w[0] != 0) {
    --w[0];
  } else {
    w[0] = 1;
    // 254 makes the sum below add 255, which in a byte is one step down; 0 makes it one step up.
    if (p.bank == 4) w[1] = 254;
    p.bank = uint8_t(p.bank + w[1] + 1);
    if (p.bank == 0) w[1] = 0;
    if (++w[2] >= 24) {
      p.hit_mark = 0;
      std::memset(p.context, 0, sizeof p.context);
      p.vulnerable = 1;
    }
  }
  sequoia_player_bank_codes(p);
}

// The bank follows its target one step per interval. A timer already at 0 steps at once, but the
// flight reloads it whenever the direction changes, so a new direction waits a full interval
// first.
void Bank(SequoiaPlayer& p, uint8_t target) {
  if (p.bank_timer != 0) --p.bank_timer;
  if (p.bank_timer == 0) {
    p.bank_timer = Craft().bank_intervals[p.bank_rate % 6];
    if (p.bank < target) ++p.bank;
    else if (p.bank > target) --p.bank;
  }
  sequoia_player_bank_codes(p);
}

// The energy bar's cell of an energy: column 3 (4 in screen mode 1) of row 0
// or 14; none in another layout.
int32_t BarCell(int32_t player, int32_t energy) {
  // The text map is 32 cells wide and a cell holds 8 units. Player 2 with energy 17 in mode 1
  // gives 32 * (14 + 2) + 4 = 516. Callers must test for -1.
  const uint8_t layout = sequoia_screen_mode();
  if (layout > 2) return -1;
  return 32 * ((player == 0 ? 0 : 14) + energy / 8) + (layout == 1 ? 4 : 3);
}

void Wing(SequoiaPlayer& p, int32_t k, uint8_t code, uint8_t y, uint8_t attr) {
  SequoiaObject& w = sequoia_player_part(p, 2 + k);
  w.code = code;
  w.y = y;
  w.attr = attr;
  w.x = uint8_t(k == 0 ? p.x - 16 : p.x + 32);
}

// The shot-off animation in both wings (record 2's bytes 28 and 29).
void WingsShotOff(SequoiaPlayer& p) {
  // The timer and index serve both wings, which share one code. The walk comes before the test, so
  // the animation stops as the tenth step starts, without showing it, even if the table has no end
  // mark by then.
  p.hit_w = 7;
  uint8_t* b = Bytes(sequoia_player_part(p, 2));
  const SequoiaStepWalk s = sequoia_step_walk(Craft().wings_shot_off, b[28], b[29]);
  if (s.step == nullptr || b[29] >= 10) {
    b[28] = b[29] = 0;
    p.status = kWingsNone;
    return;
  }
  sequoia_player_part(p, 2).code = sequoia_player_part(p, 3).code = s.step->code;
}

// The shadow map's bit under (x, y): the row of the scroll map's 32 pixels
// and the column of 32.
uint8_t ShadowBit(uint8_t x, uint8_t y) {
  const uint8_t* map = sequoia_stage_shadows();
  if (map == nullptr) return 0;
  // The map's rows wrap with the scroll map's positions.
  const int32_t row = (sequoia_stage_pos / 32 + uint8_t(y - 18) / 32 % 8) % kShadowRows;
  const int32_t column = uint8_t(x + 16) / 32 % 8;
  return uint8_t(map[row] & (0x80 >> column));
}

}  // namespace

// ---- Records ---------------------------------------------------------------------------------

bool sequoia_event_is_stage_end(int32_t offset) {
  // The whole 6-byte entry must lie inside the list. The event number is the low byte first, at
  // bytes 2 and 3.
  if (sequoia_event_list == nullptr || offset < 0 || offset + 6 > sequoia_event_list_bytes) return false;
  const uint8_t* e = sequoia_event_list + offset;
  return (e[2] | e[3] << 8) == kStageEndEvent;
}

// Treats the player as four object records in a row: the craft's pair, then the left and right
// wing. A change to the layout of SequoiaPlayer must keep this overlay.
SequoiaObject& sequoia_player_part(SequoiaPlayer& p, int32_t k) { return reinterpret_cast<SequoiaObject*>(&p)[k]; }
SequoiaObject& sequoia_shadow_part(int32_t k) { return *sequoia_obj_record(kCraftObjects + k); }
bool sequoia_shadow_is_of(const SequoiaPlayer& p) { return Bytes(sequoia_shadow_part(0))[5] == p.number; }

void sequoia_player_state_run(int32_t player) {
  SequoiaPlayer& p = sequoia_player(player);
  const int32_t routine = p.state / 2;
  if (routine >= 9) {
    ++sequoia_player_bad_states;
    return;
  }
  sequoia_player_state_table[routine](p);
}

// ---- Flight --------------------------------------------------------------------------------

void sequoia_player_bank_codes(SequoiaPlayer& p) {
  // Bank 0 to 4 gives codes 32 to 40 in steps of two, the right half taking the odd code. Level
  // flight is bank 2, codes 36 and 37.
  p.code = uint8_t(32 + 2 * p.bank);
  p.right_code = uint8_t(p.code + 1);
}

void sequoia_player_fly(SequoiaPlayer& p) {
  const int32_t n = p.number & 1;
  // With both option bits clear the craft is never hit.
  uint8_t vulnerable = (sequoia_game_options & 0xA0) != 0 ? 1 : 0;
  if (p.safe_time != 0) {
    --p.safe_time;
    vulnerable = 0;
  }
  if (NearStageEnd()) vulnerable = 0;
  p.vulnerable = vulnerable;
  p.control = sequoia_special_active != 0 ? 240 : uint8_t(p.control | 252);
  // The flag is raised by a craft going down while the other isn't flying. The first craft to fly
  // again takes it back and lets the stage events run on, unless a scroll script or the timed
  // spawner still needs them held.
  if (sequoia_partner_down != 0) {
    sequoia_partner_down = 0;
    if (sequoia_scroll_flag == 0 && sequoia_timed_spawn_on == 0) sequoia_event_hold = 0;
  }
  const uint8_t palette = n == 0 ? 0 : 2;
  // Rewriting the whole attribute each frame also drops kBit8 and the wings' flash colour; the
  // wing step puts the flash back afterwards.
  for (int32_t k = 0; k < 4; ++k) sequoia_player_part(p, k).attr = palette;
  // Steering.
  const uint8_t dir = uint8_t(~sequoia_input_of(n) & 15);
  if (dir != p.last_dir) {
    p.last_dir = dir;
    p.bank_timer = Craft().bank_intervals[p.bank_rate % 6];
  }
  // The clock's lowest bit alternates between two speed tables, so a pair such as 1 and 2 averages
  // one and a half pixels a frame. Both reset values are even, so the alternation survives the
  // reset.
  const SequoiaSpeedEntry& e = Craft().speeds[sequoia_speed_class % kSequoiaSpeedClasses][(p.energy_clock & 1) ? 0 : 1][dir];
  // The sum is cut to a byte before the clamp. From x 16 a move of up to 16 left still clamps to
  // 16; one of 17 would wrap to 255 and land at 208, so table speeds must stay small.
  p.x = Clamp(uint8_t(p.x + e.dx), 16, 208);
  p.hit_x = uint8_t(p.x + 16);
  p.y = Clamp(uint8_t(p.y + e.dy), 18, 208);
  p.right_y = p.y;
  if (p.hit_mark != 0) Spin(p);
  else Bank(p, e.bank);
  if (++p.energy_clock == (sequoia_difficulty_level >= 8 ? 128 : 160)) sequoia_player_energy_tick(p);
  sequoia_player_wings(p);
  sequoia_player_fire_pose(p);
  // Run from player 1 alone, so that two flying craft count each frame of contact once.
  if (n == 0 && sequoia_player2->state == kPlayerPlaying) sequoia_player_share_energy();
  sequoia_player_shadow_map(p);
  sequoia_player_take_request(p);
  sequoia_player_shadow(p);
}

void sequoia_player_energy_tick(SequoiaPlayer& p) {
  p.energy_clock = 0;
  if (p.energy == 0) return;
  --p.energy;
  // The cell is looked up after the decrement. Going from 16 to 15 redraws row 1 with 7 units;
  // going from 17 to 16 redraws row 2 as empty.
  const int32_t cell = BarCell(p.number & 1, p.energy);
  if (cell >= 0 && cell < kTextCells) sequoia_text_map[cell] = uint8_t(kGlyphCellEmpty + p.energy % 8);
}

void sequoia_player_fire_pose(SequoiaPlayer& p) {
  if (p.fire_pose != 0) {
    --p.fire_pose;
    // Safe to add each frame because the bank step has just rewritten the code: bank 2 goes from
    // 36 to 52. The wings are shifted only under kWingsOn, whose bit is also set in kWingsFlash;
    // in those states their codes are fresh too.
    if (p.code <= 46) p.code = uint8_t(p.code + 16);
    if (p.status & kWingsOn) {
      for (int32_t k = 2; k < 4; ++k) {
        SequoiaObject& w = sequoia_player_part(p, k);
        if (w.code != 0) w.code = uint8_t(w.code + 16);
      }
    }
  } else if (p.code >= 47) {
    p.code = uint8_t(p.code - 16);
  }
  p.right_code = uint8_t(p.code + 1);
}

void sequoia_player_share_energy() {
  SequoiaPlayer& a = *sequoia_player1;
  SequoiaPlayer& b = *sequoia_player2;
  if (std::abs(a.hit_x - b.hit_x) > 7 || std::abs(a.y - b.y) > 7) {
    a.contact = 0;
    return;
  }
  // The count acts when bits 3 and 0 are both set, first at 9. Putting it back to 8 makes the next
  // frame 9 again, so after eight frames of touching one unit passes per frame. Moving apart
  // starts the wait over.
  ++a.contact;
  if ((a.contact & 8) == 0 || (a.contact & 1) == 0) return;
  a.contact = 8;
  const int32_t d = a.energy - b.energy;
  // Stopping at a difference of 1 keeps a unit from bouncing back and forth: 20 and 15 become 19
  // and 16, then 18 and 17, and rest there.
  if (std::abs(d) <= 1) return;
  SequoiaPlayer& more = d > 0 ? a : b;
  SequoiaPlayer& less = d > 0 ? b : a;
  --more.energy;
  ++less.energy;
  sequoia_energy_gauge(0);
  sequoia_energy_gauge(1);
  sequoia_sound_request(11);
}

void sequoia_player_wings(SequoiaPlayer& p) {
  switch (p.status & 15) {
    case kWingsShotOff:
      WingsShotOff(p);
      return;
    case kWingsDepart:
      p.hit_w = 10;
      sequoia_wings_depart(p);
      return;
    case kWingsArrive:
      sequoia_wings_arrive(p);
      return;
    default: {
      const bool on = (p.status & kWingsOn) != 0;
      const bool flash = p.status == kWingsFlash && (sequoia_frame_counter & 3) != 0;
      const uint8_t code = uint8_t(42 + p.bank);
      // Wings that aren't on are still placed, at y 255, which is where the arrival starts its
      // descent from and what the departure reads as already gone.
      for (int32_t k = 0; k < 2; ++k) Wing(p, k, code, on ? p.y : 255, flash ? 9 : p.attr);
      return;
    }
  }
}

void sequoia_wings_depart(SequoiaPlayer& p) {
  for (int32_t k = 0; k < 2; ++k) {
    SequoiaObject& w = sequoia_player_part(p, 2 + k);
    uint8_t* b = Bytes(w);
    // A wing that has left waits for the other.
    if (w.y == 255) continue;
    const SequoiaStepWalk s = sequoia_step_walk(Craft().wings_depart[k], b[28], b[29]);
    // Bytes 30 and 31 keep the step's speeds. After the table's end no step comes back, and the
    // wing flies on at the last speeds until it leaves.
    if (s.step != nullptr) {
      w.code = s.step->code;
      b[30] = uint8_t(s.step->dx);
      b[31] = uint8_t(s.step->dy);
    }
    const int32_t x = w.x + int8_t(b[30]);
    const int32_t y = w.y + int8_t(b[31]);
    w.x = uint8_t(x);
    // Leaving on the left shows up as a wrapped x: -3 becomes 253, which passes the same test as
    // the right edge.
    if (uint8_t(x) >= 240 || y > 255) {
      w.y = 255;
      std::memset(b + 28, 0, 4);
      return;
    }
    w.y = uint8_t(y);
  }
  if (sequoia_player_part(p, 2).y == 255 && sequoia_player_part(p, 3).y == 255) p.status = uint8_t(p.status & 0xF0);
}

void sequoia_wings_arrive(SequoiaPlayer& p) {
  for (int32_t k = 0; k < 2; ++k) {
    SequoiaObject& w = sequoia_player_part(p, 2 + k);
    w.code = 0x2C;
    w.y = uint8_t(w.y - 6);
    w.x = uint8_t(k == 0 ? p.x - 16 : p.x + 32);
  }
  // Falling 6 a frame from 255 toward a craft at y 80, the wings pass 81, reach 75 on the 30th
  // frame and snap to 80. The flight keeps y at 18 or more, so the subtraction can't wrap first.
  if (sequoia_player_part(p, 2).y < p.y) {
    sequoia_player_part(p, 2).y = sequoia_player_part(p, 3).y = p.y;
    // The high nibble holds the wings as they were before a stage change. 0x32 becomes 3, flashing
    // again, while a plain 0x02 becomes 1.
    p.status = uint8_t(p.status / 16 | kWingsOn);
    p.hit_w = 20;
    sequoia_sound_request(24);
  }
}

void sequoia_player_shadow_map(SequoiaPlayer& p) {
  if (sequoia_section_flag != 0) return;
  // A set bit raises shadow_on, but a clear one leaves the old value, so turning the shadow off is
  // up to whoever resets the flag.
  if (const uint8_t bit = ShadowBit(p.x, p.y)) p.shadow_on = bit;
  if ((p.status & 15) == 0) return;
  for (int32_t k = 2; k < 4; ++k) {
    SequoiaObject& w = sequoia_player_part(p, k);
    if (const uint8_t bit = ShadowBit(w.x, w.y)) Bytes(w)[15] = bit;
  }
}

void sequoia_player_take_request(SequoiaPlayer& p) {
  // A lock set for later takes hold here, once a craft is flying again; the shot-down phase relies
  // on this to let a re-entry through first.
  if (sequoia_phase_lock_next != 0) {
    sequoia_phase_lock = sequoia_phase_lock_next;
    sequoia_phase_lock_next = 0;
  }
  const uint8_t r = sequoia_state_request;
  if (r == 0) return;
  SequoiaPlayer& other = Other(p);
  // A flying partner is taken along in the same frame. With the partner in some other phase, this
  // craft goes alone only under the phase lock; otherwise it flies on and asks again next frame,
  // as the request isn't cleared here.
  if (other.state == kPlayerAbsent) {
    p.state = r;
  } else if (other.state == kPlayerPlaying) {
    p.state = other.state = r;
  } else if (sequoia_phase_lock != 0 && !(other.state == kPlayerReenter && r == kPlayerLanding)) {
    p.state = r;
  }
}

// ---- The shadow group ----------------------------------------------------------------------

void sequoia_player_shadow(SequoiaPlayer& p) {
  if (!sequoia_shadow_is_of(p)) return;
  const bool shown = p.state != kPlayerAbsent && p.shadow_on != 0;
  for (int32_t k = 0; k < 2; ++k) {
    SequoiaObject& s = sequoia_shadow_part(k);
    s.attr = shown ? kShadowPalette : uint8_t(s.attr | kHidden);
    s.code = uint8_t(p.code + k);
    s.x = uint8_t(p.x + 16 + 16 * k);
    s.y = uint8_t(p.y - 18);
  }
  for (int32_t k = 2; k < 4; ++k) {
    SequoiaObject& s = sequoia_shadow_part(k);
    SequoiaObject& w = sequoia_player_part(p, k);
    if (p.state == kPlayerAbsent || p.status == 0 || Bytes(w)[15] == 0) {
      s.attr = kHidden;
    } else {
      // The hidden bit has to be cleared explicitly, since the attribute is built on last frame's
      // value.
      s.attr = uint8_t((s.attr | kShadowPalette) & ~kBit8);
    }
    s.code = w.code;
    s.x = uint8_t(w.x + 16);
    s.y = uint8_t(w.y - 18);
  }
}

void sequoia_player_shadow_block(SequoiaPlayer& p) {
  if (!sequoia_shadow_is_of(p)) return;
  for (int32_t k = 0; k < 4; ++k) {
    SequoiaObject& s = sequoia_shadow_part(k);
    const SequoiaObject& r = sequoia_player_part(p, k);
    s.code = r.code;
    s.x = uint8_t(r.x + 16);
    if (p.shadow_on != 0) {
      s.attr = kShadowPalette;
      s.y = uint8_t(r.y - 18);
    } else {
      s.attr = uint8_t(s.attr | kHidden);
      s.y = k < 2 ? 224 : 208;
    }
  }
}

void sequoia_player_shadow_passing(SequoiaPlayer& p, bool shown) {
  if (!sequoia_shadow_is_of(p)) return;
  const bool on_field = (p.attr & kBit8) == 0;
  // Offsets for the craft's halves and the left and right wing, each 16 to the right of its own
  // record: the left wing sits at x - 16, so its shadow is at x + 0.
  static constexpr int32_t kDx[4] = {16, 32, 0, 48};
  for (int32_t k = 0; k < 4; ++k) {
    SequoiaObject& s = sequoia_shadow_part(k);
    const bool wing = k >= 2;
    s.code = wing ? sequoia_player_part(p, k).code : uint8_t(p.code + k);
    s.x = uint8_t(p.x + kDx[k]);
    s.y = uint8_t(p.y - 18);
    const bool show = shown && on_field && (!wing || p.status != 0);
    s.attr = show ? kShadowPalette : uint8_t(s.attr | kHidden);
  }
}

// ---- Steps -----------------------------------------------------------------------------------

SequoiaStepWalk sequoia_step_walk(const SequoiaCraftStep* table, uint8_t& timer, uint8_t& index,
                                  uint8_t (*frames)(const SequoiaCraftStep& step)) {
  SequoiaStepWalk walk{nullptr, false};
  if (timer == 0) {
    // Timer and index must both be 0 when a table begins. A step of 3 frames is returned three
    // times, with the timer at 2, 1 and 0, and the call after that starts the next one. The end
    // mark is tested before the hook, which therefore can't hide it.
    const SequoiaCraftStep& next = table[index];
    if (next.frames == 255) return walk;
    timer = frames != nullptr ? frames(next) : next.frames;
    ++index;
    walk.started = true;
  }
  --timer;
  walk.step = &table[index - 1];
  return walk;
}

// ---- Shots ------------------------------------------------------------------------------

namespace {

SequoiaObject& ShotRecord(const SequoiaPlayer& p, int32_t i) {
  return *sequoia_obj_record((p.number & 1) == 0 ? kPlayer1Shots + i : kPlayer2Shots + i);
}

}  // namespace

SequoiaObject* sequoia_player_take_slot(const SequoiaPlayer& p) {
  for (int32_t i = 0; i < 9; ++i)
    if (ShotRecord(p, i).kind == kKindFree) return &ShotRecord(p, i);
  // With no free record the caller still gets a record it can write to, so it needs no null test.
  return sequoia_obj_scratch;
}

SequoiaObject* sequoia_player_take_pair(const SequoiaPlayer& p) {
  for (int32_t i = 0; i < 8; ++i)
    if (ShotRecord(p, i).kind == kKindFree && ShotRecord(p, i + 1).kind == kKindFree) return &ShotRecord(p, i);
  return sequoia_obj_scratch;
}

void sequoia_shot_from_pattern(const uint8_t* record, SequoiaPlayer& p, SequoiaObject* shot) {
  uint8_t* b = Bytes(*shot);
  b[0] = record[0];
  b[1] = record[1];
  b[2] = uint8_t(p.x + record[2]);
  b[3] = uint8_t(p.y + record[3]);
  // Pattern bytes 8 to 12 go to shot bytes 10 to 14, stepping over the shot's state.
  for (int32_t k = 4; k < 8; ++k) b[k] = record[k];
  for (int32_t k = 0; k < 5; ++k) b[10 + k] = record[8 + k];
  b[8] = kShotFlying;
  b[kShotOwner] = p.number;
  ++p.shots;
}

void sequoia_shots_fire(SequoiaPlayer& p, int32_t pattern) {
  const SequoiaShotPattern& pat = Craft().patterns[pattern];
  const int32_t size = kSequoiaModule.shot_pattern_bytes;
  if (pat.paired) {
    SequoiaObject* first = sequoia_player_take_pair(p);
    if (first == sequoia_obj_scratch) return;
    for (int32_t k = 0; k < 2; ++k) {
      kSequoiaModule.shot_from_pattern(pat.records + size * k, p, first + k);
      // Bytes 14 and 15 tell the two halves apart and must be set after the copy, which writes
      // byte 14 itself.
      Bytes(first[k])[14] = 1;
      Bytes(first[k])[15] = uint8_t(k);
    }
    return;
  }
  // The slot is searched anew for each shot, so the copier must leave the record no longer free,
  // or the next shot would land on top of it.
  for (int32_t k = 0; k < pat.shots; ++k) kSequoiaModule.shot_from_pattern(pat.records + size * k, p, sequoia_player_take_slot(p));
}
