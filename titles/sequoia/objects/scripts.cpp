// The script interpreter of the four forms, their movement, shot hits,
// player collisions, destruction and ending, the points and the object
// pass.
#include <cstdlib>
#include <cstring>

#include "shell/menus/play_stats.h"
#include "shell/title/title_settings.h"
#include "titles/sequoia/module_record.h"
#include "titles/sequoia/objects/objects.h"
#include "titles/sequoia/play/stage_events.h"
#include "titles/sequoia/play/stage_tasks.h"
#include "titles/sequoia/players/craft.h"
#include "titles/sequoia/players/player_phase.h"
#include "titles/sequoia/enemies/large_ships.h"
#include "titles/sequoia/system/game_work.h"
#include "titles/sequoia/text/game_helpers.h"
#include "titles/sequoia/text/score_display.h"
#include "titles/sequoia/text/text_layer.h"

// Runs object scripts and moves the records frame by frame. sequoia_obj_pass_step walks the pools
// and gives used records to the step of their form; Step goes on moving while the timer runs, else
// StartStep reads the next 7-byte step, follows calls and jumps, and moves. The move routines
// place the form's records, count the timer down and then test hits. Destruction leaves timer 0
// and the death script in the side table, so the next pass starts it. sequoia_cur_obj carries the
// record through all this, so code that changes it midway must restore it.
uint8_t sequoia_frame_phase = 0;
uint8_t sequoia_shot_block = 0;
uint8_t sequoia_pass_delay = 255;
int8_t sequoia_scroll_dx = 0, sequoia_scroll_dy = 0;
SequoiaPlayer* sequoia_item_taker = nullptr;
uint8_t sequoia_item_not_taken = 0;

namespace {

// KilledByShot uses the value as an index into its sounds, so the order matters.
enum class Form { kSingle, kGroup, kBig, kShot };

// Bit 8 of the y position, kept in attr. Writes of a new attribute must preserve it, or the object
// jumps by 256.
constexpr uint8_t kBit8 = 0x10;

SequoiaObject& Rec(int32_t n) { return sequoia_objects.records[n]; }
int32_t Index(const SequoiaObject* r) { return sequoia_obj_index(r); }
// The first record of the big area an anchor belongs to.
SequoiaObject* AreaOf(SequoiaObject* anchor) { return anchor - kAnchorOffset; }

// ---- Movement helpers ------------------------------------------------------------------------

// x.x_frac += dx.dx_frac as an unsigned 8.8 sum; the new x.
uint8_t AddX(SequoiaObject& o) {
  // A ground-bound object has no velocity of its own: the scroll replaces the step's dx on each
  // move.
  if (o.hit_flags & kGroundBound) o.dx = uint8_t(sequoia_scroll_dx), o.dx_frac = 0;
  // The sum wraps at 256, which makes large dx values leftward: x 10 with dx 255 gives 265, stored
  // as 9.
  const uint32_t sum = uint32_t(o.x << 8 | o.x_frac) + uint32_t(o.dx << 8 | o.dx_frac);
  o.x_frac = uint8_t(sum);
  return uint8_t(sum >> 8);
}

// y.y_frac += dy.dy_frac signed; a carry or borrow out of 16 bits toggles
// bit 8 of the position (attr bit 4).
void AddY(SequoiaObject& o) {
  if (o.hit_flags & kGroundBound) o.dy = uint8_t(sequoia_scroll_dy), o.dy_frac = 0;
  // Here the velocity is signed, so both crossings can be seen: y 254 with dy 4 gives 258, stored
  // as 2 with the bit toggled; y 1 with dy -2 gives 255, toggled as well.
  const int32_t sum = int32_t(o.y << 8 | o.y_frac) + int32_t(int16_t(o.dy << 8 | o.dy_frac));
  if (sum < 0 || sum > 0xFFFF) o.attr ^= kBit8;
  o.y = uint8_t(sum >> 8);
  o.y_frac = uint8_t(sum);
}

// The 9-bit position y - dy with its bit 8 into attr bit 4 of the record.
void PlaceRow(SequoiaObject& r, const SequoiaObject& from, int32_t dy) {
  // Works below zero too: y 5 with dy 16 gives -11, stored as 245 with bit 8 set, which is 501 in
  // nine bits.
  const int32_t y9 = ((from.attr & kBit8) ? 256 : 0) + from.y - dy;
  r.y = uint8_t(y9);
  r.attr = uint8_t((r.attr & ~kBit8) | ((y9 & 256) ? kBit8 : 0));
}

int32_t Signed8(int32_t v) { return int8_t(uint8_t(v)); }

bool Near(int32_t a, int32_t b, int32_t reach) { return std::abs(a - b) <= reach; }

// ---- Shot selection --------------------------------------------------------------------------

// The player shots to test: all 18 with both players playing, one player's
// nine, or none.
bool ShotRange(int32_t* first, int32_t* count) {
  // Player 2's nine shots, from record 37, follow directly on player 1's, from 28, so one run of
  // 18 covers both.
  const bool p1 = sequoia_player1->state == kPlayerPlaying, p2 = sequoia_player2->state == kPlayerPlaying;
  *first = p1 ? kPlayer1Shots : kPlayer2Shots;
  *count = (p1 && p2) ? 18 : 9;
  return p1 || p2;
}

uint8_t* ShotBytes(SequoiaObject& s) { return reinterpret_cast<uint8_t*>(&s); }

// The first flying shot within reach of (cx, cy) with the record's box.
SequoiaObject* ShotAt(const SequoiaObject& box, int32_t cx, int32_t cy, bool special_only) {
  int32_t first = 0, count = 0;
  if (!ShotRange(&first, &count)) return nullptr;
  for (int32_t i = 0; i < count; ++i) {
    SequoiaObject& s = Rec(first + i);
    uint8_t* b = ShotBytes(s);
    if (s.kind != kShotFlying) continue;
    // For an object that is not shootable, only shots of a player whose weapon has bit 1 set
    // count.
    if (special_only && (sequoia_player(b[kShotOwner] & 1).weapon & 2) == 0) continue;
    if (Near(s.y, cy, box.hit_h + b[kShotHalfH]) && Near(s.x, cx, box.hit_w + b[kShotHalfW])) return &s;
  }
  return nullptr;
}

// hp against the shot's power: true when the record is destroyed. A
// survived hit requests sound 19.
bool PowerHit(SequoiaObject& o, SequoiaObject& shot) {
  uint8_t& power = ShotBytes(shot)[kShotPower];
  // A stronger shot flies on with what is left: power 5 against hp 3 leaves power 2. With equal
  // values both are used up; a weaker shot explodes and takes its power off the hp.
  if (o.hp < power) {
    power = uint8_t(power - o.hp);
    o.hp = 0;
    return true;
  }
  shot.kind = kShotExploding;
  if (o.hp == power) {
    o.hp = 0;
    return true;
  }
  o.hp = uint8_t(o.hp - power);
  sequoia_sound_request(19);
  return false;
}

void Destroyed(Form form) {
  if (form == Form::kGroup) sequoia_group_destroyed();
  else if (form == Form::kSingle) sequoia_obj_destroyed();
  else {
    SequoiaObject& o = *sequoia_cur_obj;
    // Cleared entirely, ground-bound bit included, so the death script's own velocities apply and
    // no further hit is tested.
    o.hit_flags = 0;
    o.timer = 0;
    const int32_t i = Index(&o);
    sequoia_obj_cur_script[i] = sequoia_obj_death_script[i];
    if (form == Form::kBig) {
      // A big object counts one, and only while the timed spawn is on; groups and single objects
      // are counted through the formation table instead.
      if (sequoia_timed_spawn_on) sequoia_weight_destroyed = sequoia_tally(sequoia_weight_destroyed + 1);
      sequoia_award_points(&o);
    }
  }
}

void KilledByShot(SequoiaObject& o, SequoiaObject& shot, Form form) {
  static constexpr int32_t kSounds[] = {14, 15, 13, 15};
  sequoia_sound_request(kSounds[int32_t(form)]);
  // Stored as 1 or 2, as 0 means no killer. It must be set before Destroyed, which may award the
  // points.
  o.killer = uint8_t(ShotBytes(shot)[kShotOwner] + 1);
  Destroyed(form);
}

void ShotDown(SequoiaPlayer& p) {
  p.energy = 0;
  p.state = kPlayerDown;
  sequoia_sound_request(5);
}

// ---- Endings ---------------------------------------------------------------------------------

void FormationLeft(const SequoiaObject& o) {
  // An object that ends without being destroyed adds its formation entry less its remaining hp:
  // entry 10 with hp 3 adds 7. After a destruction the entry is already 0, so nothing is counted
  // twice.
  if (o.formation == 0 || o.formation >= kFormationEntries) return;
  const uint8_t entry = sequoia_formation_table[o.formation];
  if (entry != 0) sequoia_weight_destroyed = sequoia_tally(sequoia_weight_destroyed + uint8_t(entry - o.hp));
}

void End(Form form) {
  SequoiaObject* o = sequoia_cur_obj;
  switch (form) {
    case Form::kSingle:
      sequoia_obj_end();
      return;
    case Form::kGroup:
      o->kind = 0;
      // Only the first record's kind marks the group as used, but all four have their own x to
      // clear.
      for (int32_t k = 0; k < 4; ++k) o[k].x = 0;
      FormationLeft(*o);
      return;
    case Form::kBig: {
      o->kind = 0;
      SequoiaObject* area = AreaOf(o);
      for (int32_t k = 0; k < kBigAreaRecords; ++k) area[k].x = 0;
      return;
    }
    case Form::kShot:
      o->kind = o->code = o->x = 0;
      return;
  }
}

// ---- Writing a step's codes ------------------------------------------------------------------

void WriteCodes(SequoiaObject& o, const uint8_t* s, Form form) {
  const uint8_t f = s[1], attr = s[2];
  if (form == Form::kGroup) {
    SequoiaObject* g = &o;
    for (int32_t k = 0; k < 4; ++k) {
      // Character codes lie in rows of eight, so code f gives f, f+1, f+8 and f+9. Records 2 and 3
      // take the position bit of the first record; the move that follows sets it exactly.
      g[k].code = uint8_t(f + (k & 1) + 8 * (k >> 1));
      g[k].attr = uint8_t((g[k >> 1 << 1 == 2 ? 0 : k].attr & kBit8) | attr);
    }
    return;
  }
  if (form == Form::kBig) {
    SequoiaObject* area = AreaOf(&o);
    for (int32_t k = 0; k < kBigAreaRecords; ++k) {
      // The area is four groups of four: the group gives the 2 by 2 block, the member the place
      // inside it. Record 4, the anchor, is group 1, member 0: column 2, row 0, so code f + 2.
      const int32_t g = k >> 2, m = k & 3;
      const int32_t col = 2 * (g & 1) + (m & 1), row = 2 * (g >> 1) + (m >> 1);
      area[k].code = uint8_t(f + 8 * row + col);
      area[k].attr = uint8_t((area[k].attr & kBit8) | attr);
    }
    return;
  }
  o.code = f;
  o.attr = uint8_t((o.attr & kBit8) | attr);
}

bool Move(Form form);

// ---- Collisions ------------------------------------------------------------------------------

// A player's hit by an enemy body of a group or big object: energy − hp ×
// scale as a signed byte.
// The state an odd state turns into on a hit: 8, or 3 from state 1 where
// the module's record says so.
uint8_t OddStateHit(uint8_t status) { return kSequoiaModule.hit_state1_to_3 && status == 1 ? 3 : 8; }

void BodyHit(SequoiaPlayer& p, const SequoiaObject& o, int32_t scale, uint8_t wing_mark) {
  CountPlayerDamage();
  // An odd status takes the whole hit: the state changes and no energy is lost.
  if (p.status & 1) {
    p.status = OddStateHit(p.status);
    p.hit_mark = p.status == 3 ? 1 : wing_mark;
  } else if (scale == 8 && o.hp >= 32) {
    ShotDown(p);
  } else {
    // Below zero the player goes down: energy 24 against hp 2 at scale 8 leaves 8, and the same
    // hit again gives -8.
    const int32_t e = Signed8(p.energy - o.hp * scale);
    p.energy = uint8_t(e);
    p.hit_mark = 1;
    if (e < 0) ShotDown(p);
    else sequoia_sound_request(6);
  }
  sequoia_energy_gauge(p.number & 1);
}

// The shot tests and player tests of a group (row pair) at its centre.
void GroupCollide(SequoiaObject& o) {
  if (o.hit_flags & kShootable) {
    if (SequoiaObject* shot = ShotAt(o, o.x + 8, o.y - 8, false)) {
      if (PowerHit(o, *shot)) KilledByShot(o, *shot, Form::kGroup);
      // A shot hit ends the tests for this frame, even if the group survived it.
      return;
    }
  }
  if ((o.hit_flags & kHitsPlayers) == 0) return;
  for (int32_t n = 0; n < 2; ++n) {
    SequoiaPlayer& p = sequoia_player(n);
    if (p.vulnerable == 0) continue;
    if (!Near(p.y + 8, o.y, o.hit_h + p.hit_h) || !Near(o.x + 16, p.hit_x, o.hit_w + p.hit_w)) continue;
    BodyHit(p, o, 8, 1);
    // The group dies on the first player it touches, and its points go to that player.
    o.hp = 0;
    o.killer = uint8_t(p.number + 1);
    sequoia_group_destroyed();
    return;
  }
}

void BigCollide(SequoiaObject& o) {
  const int32_t cy = o.y - 16;
  if (o.hit_flags & kShootable) {
    if (SequoiaObject* shot = ShotAt(o, o.x, cy, false)) {
      if (PowerHit(o, *shot)) KilledByShot(o, *shot, Form::kBig);
      return;
    }
  }
  if ((o.hit_flags & kHitsPlayers) == 0) return;
  for (int32_t n = 0; n < 2; ++n) {
    SequoiaPlayer& p = sequoia_player(n);
    if (p.vulnerable == 0) continue;
    // A big object survives the touch and both players can be hit in the same frame; only the
    // player's vulnerable byte keeps the next test from hitting again.
    if (Near(p.y + 8, cy, o.hit_h + p.hit_h) && Near(o.x, p.hit_x, o.hit_w + p.hit_w)) BodyHit(p, o, 4, 0);
  }
}

void EnemyShotCollide(SequoiaObject& o) {
  if (SequoiaObject* shot = ShotAt(o, o.x, o.y, (o.hit_flags & kShootable) == 0)) {
    uint8_t& power = ShotBytes(*shot)[kShotPower];
    power = o.hp < power ? uint8_t(power - o.hp) : 4;
    sequoia_sound_request(15);
    Destroyed(Form::kShot);
    return;
  }
  if ((o.hit_flags & kHitsPlayers) == 0) return;
  // Player 2 is tested first, and the shot is gone after one hit, so it cannot hurt both.
  for (int32_t n = 1; n >= 0; --n) {
    SequoiaPlayer& p = sequoia_player(n);
    if (p.vulnerable == 0) continue;
    if (!Near(p.y, o.y, o.hit_h + p.hit_h) || !Near(o.x - p.hit_x + 8, 0, o.hit_w + p.hit_w)) continue;
    if (p.status & 1) {
      p.status = p.status == 1 ? 3 : 8;
    } else {
      const int32_t e = Signed8(p.energy - o.hp * 8);
      p.energy = uint8_t(e);
      if (e < 0) ShotDown(p);
      else sequoia_sound_request(2);
      sequoia_energy_gauge(p.number & 1);
    }
    Destroyed(Form::kShot);
    return;
  }
}

// A single object's shot test: true when the player tests are to follow.
bool SingleShotHit(SequoiaObject& o) {
  SequoiaObject* shot = (o.hit_flags & kShootable) ? ShotAt(o, o.x, o.y, false) : nullptr;
  if (shot == nullptr) return true;
  // Without an item in the low four bits this is an ordinary enemy, and a shot hit ends its tests
  // for the frame.
  if ((o.item & 0x0F) == 0) {
    if (PowerHit(o, *shot)) KilledByShot(o, *shot, Form::kSingle);
    return false;
  }
  shot->kind = kShotExploding;
  // Each hit pushes an item 4 further in y. From 252 on the sum would wrap past 255, so the item
  // ends instead.
  if (o.y > 251) {
    sequoia_obj_end();
    return false;
  }
  o.y = uint8_t(o.y + 4);
  // hp 255 never wears down; such an item can be pushed without limit.
  if (o.hp == 255) return true;
  if (--o.hp != 0) return true;
  // Only item 2 keeps the shooter as killer; the others get 0 and so award no points when shot
  // away.
  o.killer = (o.item & 0x0F) == 2 ? uint8_t(ShotBytes(*shot)[kShotOwner] + 1) : 0;
  sequoia_obj_destroyed();
  return false;
}

}  // namespace

// ---- Starting steps --------------------------------------------------------------------------

namespace {

// Carries out steps until one with a frame count starts, a call is made or the script ends. The
// record is made current first, as called routines and Move work on sequoia_cur_obj.
void StartStep(SequoiaObject* record, const uint8_t* step, Form form) {
  sequoia_cur_obj = record;
  sequoia_script_cursor = step;
  const int32_t index = Index(record);
  // A jump chain that never reaches a step of frames would never end: it
  // ends the record after as many jumps as there are scripts.
  for (int32_t jumps = 0; jumps <= 1280; ++jumps) {
    const uint8_t b = step[0];
    // The end is a single byte: only a call or a jump has an id behind it.
    const auto id = [step] { return uint16_t(step[1] | step[2] << 8); };
    if (b == kStepCall) {
      // A call does not advance the side table. Unless the routine starts a script or changes the
      // timer, the same call runs again on the next frame.
      sequoia_script_next = step + 3;
      if (SequoiaRoutine r = sequoia_obj_routine(id())) r();
      return;
    }
    if (b == kStepJump) {
      sequoia_script_next = step + 3;
      step = sequoia_obj_script_by_id(id());
      if (step == nullptr) break;
      // Stored as the address minus 7, so if the target begins with a call, the next frame's Step
      // finds that call again.
      sequoia_obj_cur_script[index] = sequoia_script_ref(step);
      sequoia_script_cursor = step;
      continue;
    }
    if (b == kStepEnd) break;
    // The running step itself is stored, not minus 7, so that adding 7 in Step reaches the
    // following one.
    sequoia_obj_cur_script[index] = SequoiaScriptRef::FromRaw(pf::Addr32(step));
    record->timer = b;
    WriteCodes(*record, step, form);
    record->dx_frac = step[3], record->dx = step[4];
    record->dy_frac = step[5], record->dy = step[6];
    // The first move belongs to the starting frame and counts the timer down, so a step of 3 lasts
    // three frames including this one.
    Move(form);
    return;
  }
  End(form);
}

void Step(SequoiaObject* record, Form form) {
  sequoia_cur_obj = record;
  if (record->timer != 0) {
    Move(form);
    return;
  }
  const SequoiaScriptRef cur = sequoia_obj_cur_script[Index(record)];
  StartStep(record, pf::FromAddr32<const uint8_t>(cur.raw() + 7), form);
}

// The move of a form: x by its velocity, ended past the right edge (a
// group's and a big object's when x + 16 reaches 249, else at x_end), then
// y, ended below the screen when bit 8 is set and y lies in low..high.
bool Advance(SequoiaObject& o, Form form, int32_t x_end, int32_t low, int32_t high) {
  const uint8_t x = AddX(o);
  const bool block = form == Form::kGroup || form == Form::kBig;
  // A single object ends from x 248 on, which also catches a move left past 0. A block ends at x
  // 233-239; from 240 the sum wraps to 0-15, so a block at -16 to -1 lives on and can enter from
  // the left.
  if ((block ? uint8_t(x + 16) : x) >= x_end) {
    End(form);
    return false;
  }
  o.x = x;
  AddY(o);
  // The range leaves room at the zero edge: for a single object, bit 8 with y 240-255 is -16 to -1
  // in nine bits and goes on, while 257-495 ends.
  if ((o.attr & kBit8) && o.y >= low && o.y <= high) {
    End(form);
    return false;
  }
  return true;
}

bool MoveSingle(SequoiaObject& o) {
  if (!Advance(o, Form::kSingle, 248, 1, 239)) return false;
  if (o.timer) --o.timer;
  // Single objects and groups test hits on even phases, big objects and enemy shots on odd ones,
  // so each is tested every second frame.
  if ((sequoia_frame_phase & 1) || o.hit_flags == 0 || (o.attr & kBit8)) return true;
  int32_t first = 0, count = 0;
  // With neither player playing, a single object skips the player tests too, not just the shots.
  if (!ShotRange(&first, &count)) return true;
  if (!SingleShotHit(o)) return true;
  if (o.kind == kKindFree || (o.hit_flags & kHitsPlayers) == 0) return true;
  // Player 1 is tried only when player 0 was missed, so the object meets one player at most.
  if (!sequoia_obj_hit_player(0)) sequoia_obj_hit_player(1);
  return true;
}

bool MoveGroup(SequoiaObject& o) {
  if (!Advance(o, Form::kGroup, 249, 40, 223)) return false;
  const uint8_t x = o.x;
  SequoiaObject* g = &o;
  // The step's velocity lies in the first record alone; the other three are placed from it each
  // frame.
  g[1].x = uint8_t(x + 16), g[2].x = x, g[3].x = uint8_t(x + 16);
  g[1].y = o.y;
  g[1].attr = uint8_t((g[1].attr & ~kBit8) | (o.attr & kBit8));
  PlaceRow(g[2], o, 16);
  PlaceRow(g[3], o, 16);
  if (o.timer) --o.timer;
  if ((sequoia_frame_phase & 1) == 0 && o.hit_flags != 0 && (o.attr & kBit8) == 0) GroupCollide(o);
  return true;
}

bool MoveBig(SequoiaObject& o) {
  if (!Advance(o, Form::kBig, 249, 49, 238)) return false;
  const uint8_t x = o.x;
  SequoiaObject* area = AreaOf(&o);
  for (int32_t k = 0; k < kBigAreaRecords; ++k) {
    if (&area[k] == &o) continue;
    const int32_t g = k >> 2, m = k & 3;
    const int32_t col = 2 * (g & 1) + (m & 1), row = 2 * (g >> 1) + (m >> 1);
    // The anchor stands in column 2, so its own formula would give x unchanged; the columns lie at
    // -32, -16, 0 and +16 from it.
    area[k].x = uint8_t(x - 32 + 16 * col);
    PlaceRow(area[k], o, 16 * row);
  }
  if (o.timer) --o.timer;
  if ((sequoia_frame_phase & 1) && o.hit_flags != 0) BigCollide(o);
  return true;
}

bool MoveShot(SequoiaObject& o) {
  if (!Advance(o, Form::kShot, 245, 1, 231)) return false;
  if (o.timer) --o.timer;
  if ((sequoia_frame_phase & 1) && o.hit_flags != 0) EnemyShotCollide(o);
  return true;
}

bool Move(Form form) {
  SequoiaObject& o = *sequoia_cur_obj;
  switch (form) {
    case Form::kSingle:
      return MoveSingle(o);
    case Form::kGroup:
      return MoveGroup(o);
    case Form::kBig:
      return MoveBig(o);
    case Form::kShot:
      return MoveShot(o);
  }
  return false;
}

}  // namespace

void sequoia_obj_start_script(SequoiaObject* r, const uint8_t* s) { StartStep(r, s, Form::kSingle); }
void sequoia_obj_start_group_script(SequoiaObject* r, const uint8_t* s) { StartStep(r, s, Form::kGroup); }
void sequoia_obj_start_big_group_script(SequoiaObject* r, const uint8_t* s) { StartStep(r, s, Form::kBig); }
void sequoia_shot_start_script(SequoiaObject* r, const uint8_t* s) { StartStep(r, s, Form::kShot); }
void sequoia_obj_step(SequoiaObject* r) { Step(r, Form::kSingle); }
void sequoia_group_step(SequoiaObject* r) { Step(r, Form::kGroup); }
void sequoia_big_step(SequoiaObject* r) { Step(r, Form::kBig); }
void sequoia_shot_step(SequoiaObject* r) { Step(r, Form::kShot); }
void sequoia_obj_move() { Move(Form::kSingle); }
void sequoia_group_end() { End(Form::kGroup); }

bool sequoia_obj_hit_player(int32_t n) {
  SequoiaObject& o = *sequoia_cur_obj;
  SequoiaPlayer& p = sequoia_player(n);
  const bool item = (o.item & 0x0F) != 0;
  // An item reaches a player who is not vulnerable; an enemy body does not.
  if ((o.hit_flags & kHitsPlayers) == 0 || (p.vulnerable == 0 && !item)) return false;
  if (!Near(p.y, o.y, o.hit_h + p.hit_h) || !Near(o.x - p.hit_x + 8, 0, o.hit_w + p.hit_w)) return false;
  if (item) {
    if (p.state != kPlayerPlaying) return false;
    sequoia_item_taker = &p;
    sequoia_item_not_taken = 0;
    sequoia_tables().items[(o.item & 0x0F) - 1]();
    // The pickup effect may have changed the current object.
    sequoia_cur_obj = &o;
    // An effect that sets sequoia_item_not_taken makes this a miss, and MoveSingle goes on to the
    // other player.
    return sequoia_item_not_taken == 0;
  }
  CountPlayerDamage();
  if (p.status & 1) {
    p.status = OddStateHit(p.status);
    // The difference is taken in 16 bits: energy 100 against hp 3 leaves 76, energy 16 gives -8
    // and the player goes down.
    p.hit_mark = 1;
  } else if (o.hp >= 32 || int16_t(p.energy - o.hp * 8) < 0) {
    ShotDown(p);
  } else {
    p.energy = uint8_t(p.energy - o.hp * 8);
    p.hit_mark = 1;
    sequoia_sound_request(6);
  }
  sequoia_energy_gauge(p.number & 1);
  o.hp = 0;
  o.killer = uint8_t(p.number + 1);
  sequoia_obj_destroyed();
  return true;
}

// ---- Destruction and ending ------------------------------------------------------------------

namespace {

// Destruction of a single object (with its class counter) or of a group.
void DestroyedForm(bool single) {
  SequoiaObject& o = *sequoia_cur_obj;
  o.timer = 0;
  // The hits are switched off, but a ground-bound object keeps scrolling with the ground while its
  // death script plays.
  o.hit_flags &= kGroundBound;
  const int32_t i = Index(&o);
  sequoia_obj_cur_script[i] = sequoia_obj_death_script[i];
  // The drop's high four bits hold it back, since sequoia_obj_end accepts only 1-8. A drop of 0x13
  // is 19 and gives nothing; when the last of its class falls, the mask makes it 3. Class 0 has no
  // counter and is released at once.
  if (single && o.class_index == 0) {
    o.drop &= 0x0F;
  } else if (single && o.class_index < 16 && --sequoia_class_counts[o.class_index] == 0) {
    o.drop &= 0x0F;
  }
  if (o.formation != 0 && o.formation < kFormationEntries) {
    sequoia_weight_destroyed = sequoia_tally(sequoia_weight_destroyed + sequoia_formation_table[o.formation]);
    // Zeroed so that FormationLeft adds nothing when the death script ends.
    sequoia_formation_table[o.formation] = 0;
  }
  sequoia_award_points(&o);
  // With this unlockable on, the points are given a second time.
  if (IsUnlockableOn(0)) sequoia_award_points(&o);
}

}  // namespace

void sequoia_obj_destroyed() { DestroyedForm(true); }
void sequoia_group_destroyed() { DestroyedForm(false); }

void sequoia_obj_end() {
  SequoiaObject& o = *sequoia_cur_obj;
  const uint8_t old_x = o.x, old_y = o.y;
  // The record is freed before the drop routine runs, so the position had to be saved first.
  o.code = o.kind = o.x = 0;
  if (o.drop >= 1 && o.drop <= 8) {
    // The 15 pickup effects come first in the table, so drop 1 is entry 15 and drop 8 entry 22.
    sequoia_tables().items[14 + o.drop]();
    SequoiaObject& item = *sequoia_cur_obj;
    item.y = old_y;
    item.x = old_x < 16 ? 16 : old_x > 224 ? 224 : old_x;
    // 5 means it touches players and moves with the ground but cannot be shot; item 1 keeps its
    // template's flags.
    if ((item.item & 0x0F) != 1) item.hit_flags = 5;
    sequoia_cur_obj = &o;
  }
  FormationLeft(o);
}

// ---- Points ----------------------------------------------------------------------------------

namespace {

void ShowScore(int32_t player) {
  const uint8_t* digits = sequoia_player(player).score;
  const bool panel = GetScreenOrientation() == 1;
  bool leading = true;
  for (int32_t i = 1; i < 8; ++i) {
    // Zeros are blanked up to the first other digit, but the last digit is always shown, so a
    // score of nothing reads 0. Digit 0, the highest, has no place on the screen.
    leading = leading && digits[i] == 0 && i < 7;
    const uint8_t code = leading ? kBlank : digits[i];
    if (panel) sequoia_panel_put((player == 0 ? 5 : 27) + 32 * (i - 1), code, 2);
    else sequoia_text_put((player == 0 ? 61 : 669) + 32 * (i - 1), code, 2);
  }
}

}  // namespace

void sequoia_score_add(const uint8_t* points, int32_t player) {
  sequoia_digits_add(points, sequoia_player(player).score);
  ShowScore(player);
}

void sequoia_award_points(SequoiaObject* record) {
  if (sequoia_playing != 1 || sequoia_demo_running != 0 || record->killer == 0) return;
  const SequoiaProgramTables& t = sequoia_tables();
  const int32_t last = record->points;
  // The points byte names the value's last digit, so 103 stands for bytes 96-103; below 7 there
  // would not be eight digits.
  if (last < 7 || last >= t.points_size) return;
  const int32_t player = (record->killer - 1) & 1;
  sequoia_score_add(t.points + last - 7, player);
  const uint8_t* score = sequoia_player(player).score;
  // The highest digit comes first, so comparing bytes compares the numbers. An equal score leaves
  // the top score alone.
  if (std::memcmp(score, sequoia_top_score, 8) > 0) {
    std::memcpy(sequoia_top_score, score, 8);
    sequoia_top_score_show();
  }
}

// ---- The pass --------------------------------------------------------------------------------

void sequoia_obj_pass_step() {
  if (sequoia_frame_count8 == 0) sequoia_player_choice ^= 1;
  sequoia_frame_phase = uint8_t((sequoia_frame_phase + 1) & 3);
  // 255 blocks the enemy shots until something else changes it; other values run down one a frame
  // to 0.
  if (sequoia_shot_block != 0 && sequoia_shot_block != 255) --sequoia_shot_block;
  // Before the objects, as ground-bound ones take sequoia_scroll_dx and sequoia_scroll_dy for
  // their velocity.
  if (sequoia_scroll_flag != 0 && sequoia_special_active == 0) sequoia_scroll_script_step();
  // Enemy shots go first, so a shot fired later in this pass makes its first step on the next
  // frame.
  for (int32_t i = 0; i < 16; ++i)
    if (Rec(kEnemyShots + i).kind != kKindFree) sequoia_shot_step(&Rec(kEnemyShots + i));
  for (int32_t i = 0; i < 16; ++i)
    if (Rec(kGeneral + i).kind != kKindFree) sequoia_obj_step(&Rec(kGeneral + i));
  for (int32_t i = 0; i < kSecondPoolSize; ++i)
    if (Rec(kSecondPool + i).kind != kKindFree) sequoia_obj_step(&Rec(kSecondPool + i));
  for (int32_t area = 1; area <= 3; ++area) {
    SequoiaObject* anchor = sequoia_big_anchor(area);
    // The anchor's kind decides how the 16 records are read. Without a big object they are four
    // separate groups, and the anchor is just the first record of the second.
    if (anchor->kind == kBigAnchor) {
      sequoia_big_step(anchor);
      continue;
    }
    SequoiaObject* first = AreaOf(anchor);
    for (int32_t g = 0; g < 4; ++g)
      if (first[4 * g].kind != kKindFree) sequoia_group_step(&first[4 * g]);
  }
}

// ---- The morph -------------------------------------------------------------------------------

void sequoia_obj_morph() {
  SequoiaObject& o = *sequoia_cur_obj;
  // Position and index are saved because the step routine writes a whole new template over the
  // record.
  const uint8_t x = o.x, y = o.y, index = o.work[0];
  const SequoiaProgramTables& t = sequoia_tables();
  if (index >= t.step_routine_count) {
    sequoia_obj_end();
    return;
  }
  t.step_routines[index]();
  o.x = x;
  o.y = y;
  o.work[0] = uint8_t(index + 1);
  o.y = uint8_t(y + 4);
  // y + 4 would wrap from 252 on, so the object ends instead of reappearing at the other edge.
  if (y >= 252) {
    sequoia_obj_end();
    return;
  }
  // Steps the new template in the same frame, so the change costs no frame without a move.
  sequoia_obj_step(&o);
}
