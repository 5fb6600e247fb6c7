/*
 * Turns a player's pad input into attacks chosen by move number, with each character's values read
 * from a NormalForm. The frame hook sets up and refreshes the new buttons, press counters, charge
 * strengths and luck, and the start checks rely on what it left there. Those checks pick one
 * attack in a fixed order; the rapid special goes to the caller's routine and the others start
 * through fgt_n_start. From then on the attack-state steps advance the animation, allow a cancel
 * or a repeat, and finish in fgt_n_end.
 */
#include "titles/damson/fighters/normal_engine.h"

#include <initializer_list>

#include "shell/system/debug_print.h"
#include "titles/damson/fighters/c1.h"
#include "titles/damson/fighters/character_tables.h"
#include "titles/damson/fighters/frame_at.h"
#include "titles/damson/player/hit_rules.h"
#include "titles/damson/player/player_dispatch.h"
#include "titles/damson/player/player_frame.h"
#include "titles/damson/player/routine_slots.h"
#include "titles/damson/sound/sound_requests.h"
#include "titles/damson/fighters/common_data.h"
#include "titles/damson/work/animation.h"
#include "titles/damson/work/game_state.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/player_work.h"
#include "titles/damson/work/random.h"

namespace {

PlayerWork& Me() { return *AsPlayer(cur_work()); }

constexpr uint16_t kAway = 0x2000, kToward = 0x8000, kDown = 0x4000, kDirections = 0xF000;
constexpr uint16_t kPunches = 0x94, kAttacks = 0xFC;
// The first three entries make up kPunches and all six make up kAttacks, so loops over i < 3 see
// punches alone. When several buttons arrive together, the lowest index wins.
constexpr uint16_t kOrder[6] = {0x80, 0x10, 0x04, 0x40, 0x20, 0x08};
constexpr uint8_t kRestart = 60, kStrongTime = 8, kStepTime = 4;

// The toward window after a charge, by rand8 & 31 (ASPEN's table).
constexpr uint8_t kWindows[32] = {8, 9, 8, 10, 8, 11, 8, 12, 8, 9, 8, 10, 8, 11, 8, 13,
                                  8, 9, 8, 10, 8, 11, 8, 14, 8, 9, 8, 10, 8, 12, 8, 15};

void Swing(uint8_t byte) {
  if (byte != 0) snd_attack_swing(uint8_t(byte - 1));
}

}  // namespace

uint8_t fgt_n_button_index(uint16_t buttons) {
  for (uint8_t i = 0; i < 6; ++i) {
    if ((buttons & kOrder[i]) != 0) return uint8_t(i + 1);
  }
  return 0;
}

void fgt_n_load(const NormalForm& f, uint8_t move) { fgt_n_load_at(f, move, 0); }

void fgt_n_load_at(const NormalForm& f, uint8_t move, uint32_t k) {
  using Groups = pf::Ptr32<const pf::Ptr32<const FighterFrame>>;
  const auto* groups = static_cast<const Groups*>(f.moves());
  // Move 35, for example, is sequence 3 of group 32 + 2 = 34.
  fgt_frames_load_at(groups[kNormalGroupBase + move / 16].get()[move % 16].get(), k, move);
}

void fgt_n_start(const NormalForm& f, PlayerWork& p, uint8_t move) {
  NormalFields n = f.fields(p);
  // A cancel_count of 0 also opens the new attack's cancel window in fgt_n_plain.
  n.contact = n.cancel_count = 0;
  p.attack_seq = move;
  fgt_n_load(f, move);
  ++round_state.attack_tries;
}

void fgt_n_charge_step(const NormalForm& f, PlayerWork& p) {
  NormalFields n = f.fields(p);
  const uint16_t held = p.pad_held_rel;
  switch (n.charge_step) {
    case 0:
      n.strengths = 0;
      if ((held & kAway) == 0) {
        // Letting go of away reloads the full time, so only an unbroken hold completes the charge.
        n.charge_timer = f.charge_time[charge_level & 3];
      } else if (--n.charge_timer == 0) {
        n.charge_step = 1;
      }
      return;
    case 1:
      if ((held & kAway) != 0) return;
      n.charge_step = 2;
      // Toward is tested before the countdown, so with a window of 8 it still counts on the eighth
      // call.
      n.charge_timer = kWindows[rand8() & 31];
      return;
    case 2:
      if ((held & kToward) != 0) {
        n.charge_step = 3;
        n.charge_timer = kStrongTime;
        n.strengths = 3;
      } else if (--n.charge_timer == 0) {
        n.charge_step = 0;
        n.charge_timer = kRestart;
      }
      return;
    default:
      // Strengths stays 3 for 8 calls, 2 for 4 and 1 for 4. A rush needs attack_strength + 1, so
      // strength 2 must come within the first 8 calls, while strength 0 has all 16.
      if (--n.charge_timer != 0) return;
      n.charge_timer = kStepTime;
      if (--n.strengths <= 0) {
        n.charge_step = 0;
        n.charge_timer = kRestart;
      }
  }
}

void fgt_n_frame_hook(const NormalForm& f, PlayerWork& p) {
  NormalFields n = f.fields(p);
  // Clearing ready asks for a fresh set-up; the same call then goes on with its normal work.
  if (n.ready == 0) {
    n.charge_timer = kRestart;
    n.charge_step = n.cancel_count = n.repeat = 0;
    n.luck = 0;
    for (int i = 0; i < 3; ++i) *n.windows[i] = f.window_start, *n.counts[i] = 0;
    n.ready = 1;
  }
  n.new_buttons = uint16_t(p.pad_held_rel & ~p.pad_prev_rel);
  fgt_n_charge_step(f, p);
  for (int i = 0; i < 3; ++i) {
    if ((n.new_buttons & kOrder[i]) != 0) {
      // Each press reloads its button's window, so the count grows only while presses keep coming.
      // With a window of 10, the tenth call in a row without one clears it.
      ++*n.counts[i];
      *n.windows[i] = f.windows[i];
    } else if (--*n.windows[i] == 0) {
      *n.counts[i] = 0;
      *n.windows[i] = f.windows[i];
    }
  }
  const bool pressed = (n.new_buttons & kPunches) != 0;
  // With luck_on_press false, a press is judged by the value drawn on the last call without one.
  // The result is 0 to 511, of which 255 and 511 are the values tested here.
  if (pressed == f.luck_on_press) {
    const uint16_t high = rand8();
    n.luck = uint16_t(((high << 8) | rand8()) & 0x1FF);
  }
}

bool fgt_n_rush_ready(const NormalForm& f, PlayerWork& p) {
  NormalFields n = f.fields(p);
  // The exclusive or catches releases as well as presses, so letting go of a punch can launch the
  // rush too.
  const uint16_t changed = uint16_t((p.pad_held ^ p.pad_prev) & kPunches);
  if (changed == 0) return false;
  plr_attack_decode(changed);
  // A luck of 255 replaces the charge, but the input-blocked test below still applies.
  if (n.strengths < int(p.attack_strength) + 1 && n.luck != 255) return false;
  return plr_input_blocked() == 0;
}

void fgt_n_rush_launch(const NormalForm& f, PlayerWork& p) {
  // Any strength above 2 uses the last rush, which keeps the index inside the table.
  const NormalRush& r = f.rushes[p.attack_strength < 3 ? p.attack_strength : 2];
  p.work.vx = int16_t(p.work.facing != 0 ? r.speed : -r.speed);
  p.work.routine2 = 0;
  fgt_n_start(f, p, r.move);
}

uint8_t fgt_n_rapid_test(const NormalForm& f, PlayerWork& p) {
  NormalFields n = f.fields(p);
  const uint16_t b = n.new_buttons;
  if ((b & kPunches) == 0) return 0;
  uint8_t k = 0;
  for (uint8_t i = 0; i < 3 && k == 0; ++i) {
    if ((b & kOrder[i]) != 0 && *n.counts[i] >= f.rapid_count) k = uint8_t(i + 1);
  }
  // This luck value gives the weak special on any new punch press, whatever the counts are.
  if (k == 0 && n.luck == 511) k = 1;
  if (k != 0 && f.rapid_when_free && plr_input_blocked() != 0) return 0;
  return k;
}

bool fgt_n_close_test(const NormalForm& f, PlayerWork& p) {
  NormalFields n = f.fields(p);
  const uint16_t d = p.pad_held & kDirections;
  if (d == 0 || (d & kDown) != 0 || (n.new_buttons & f.close_buttons) == 0) return false;
  // The test above guarantees a set bit, so the index is at least 1 and i - 1 stays in range.
  const uint8_t i = fgt_n_button_index(uint16_t(n.new_buttons & f.close_buttons));
  const NormalClose& c = f.close[i - 1];
  if (c.move == 0) return false;
  // A nonzero distance makes this a plain range test with the limit included; zero makes it a
  // throw, decided by the record's box.
  if (c.distance != 0) {
    if (p.opp_distance > c.distance) return false;
  } else {
    // NORMAL's throw check tests the box the record writes (its index
    // unread).
    p.throw_x = c.box[0], p.throw_y = c.box[1], p.throw_w = c.box[2], p.throw_h = c.box[3];
    if (plr_throw_check(0) == 0) return false;
    p.attack_kind = 0;
  }
  Swing(c.swing);
  fgt_n_start(f, p, c.move);
  return true;
}

bool fgt_n_attack_buttons(const NormalForm& f, PlayerWork& p, uint8_t kind) {
  NormalFields n = f.fields(p);
  uint16_t b = n.new_buttons;
  // A repeat requested by fgt_n_light replays the buttons of the last attack in place of the new
  // ones, and is used up here so that it restarts the attack once.
  if (n.repeat != 0) {
    b = n.attack_buttons;
    n.repeat = 0;
  }
  if ((b & kAttacks) == 0) return false;
  n.attack_buttons = b;
  const NormalAttack& a = f.attacks[kind][fgt_n_button_index(uint16_t(b & kAttacks)) - 1];
  // The limit itself counts as close: with a limit of 40, distance 40 gives the close move and 41
  // the far one.
  const uint8_t move = a.limit < p.opp_distance ? a.far : a.close;
  Swing(a.swing);
  fgt_n_start(f, p, move);
  return true;
}

void fgt_n_end(const NormalForm& f, PlayerWork& p) {
  NormalFields n = f.fields(p);
  n.repeat = 0;
  if (f.end_clears_contact) n.contact = 0;
  // An attack_kind of 2, set for air attacks, matches neither test, so the current frame stays.
  if (p.attack_kind == 0) return plr_frame();
  if (p.attack_kind == 1) return plr_frame_crouch();
}

void fgt_n_plain(const NormalForm& f, PlayerWork& p) {
  NormalFields n = f.fields(p);
  // A special-move cancel in the attack's first five running frames.
  if (n.cancel_count < 5) {
    ++n.cancel_count;
    if (fgt_n_rush_ready(f, p)) return fgt_n_rush_launch(f, p);
  }
  // A negative attribute marks the closing frame. The animation is not stepped then, so the attack
  // cannot run past it.
  if (p.work.frame_attr < 0) return fgt_n_end(f, p);
  anim_step();
}

void fgt_n_light(const NormalForm& f, PlayerWork& p) {
  NormalFields n = f.fields(p);
  // plr_move_choose is called only on a marked frame, and the new press must share a button with
  // the attack in progress.
  if ((p.work.frame_attr & 0xFF) != 0 && plr_move_choose() == 0 && (n.new_buttons & n.attack_buttons & kAttacks) != 0) {
    // The neutral step's attack check restarts the same attack.
    n.repeat = 1;
    return plr_move_run();
  }
  fgt_n_plain(f, p);
}

// The order is the priority: rush, rapid special, close attack, then normal attack. A normal
// attack accepts any new attack button, so testing it earlier would hide the others.
uint8_t fgt_n_stand_check(const NormalForm& f, void (*rapid_start)(PlayerWork&, uint8_t)) {
  PlayerWork& p = Me();
  NormalFields n = f.fields(p);
  p.attack_kind = 0;
  n.cancel_count = 0;
  plr_attack_decode(n.new_buttons);
  if (fgt_n_rush_ready(f, p)) return fgt_n_rush_launch(f, p), 1;
  if (const uint8_t k = fgt_n_rapid_test(f, p); k != 0) return rapid_start(p, k), 1;
  if (fgt_n_close_test(f, p)) return 1;
  return fgt_n_attack_buttons(f, p, 0) ? 1 : 0;
}

uint8_t fgt_n_crouch_check(const NormalForm& f, void (*rapid_start)(PlayerWork&, uint8_t)) {
  PlayerWork& p = Me();
  NormalFields n = f.fields(p);
  p.attack_kind = 1;
  // Crouching has no rush or close test, and a rapid start leaves before cancel_count is cleared
  // here.
  if (const uint8_t k = fgt_n_rapid_test(f, p); k != 0) return rapid_start(p, k), 1;
  n.cancel_count = 0;
  return fgt_n_attack_buttons(f, p, 1) ? 1 : 0;
}

int8_t fgt_n_air_check(const NormalForm& f) {
  PlayerWork& p = Me();
  f.fields(p).cancel_count = 0;
  p.attack_kind = 2;
  // The jump's x speed selects only the table row; attack_kind is 2 for both rows.
  return fgt_n_attack_buttons(f, p, p.work.vx != 0 ? 3 : 2) ? 1 : 0;
}

namespace {

template <typename F>
void Put(CharacterTable& t, int slot, F* routine) {
  t.words[slot] = pf::Ptr32<const void>::FromRaw(pf::RoutineRef<F>(routine).raw());
}

void SpecialNothing(int32_t, int32_t, WorkRecord*) {}

}  // namespace

CharacterTable fgt_n_table(const NormalSlots& s, const void* move_groups) {
  // Slots not set below stay zero, such as kSlotArmour when armour_word is false.
  CharacterTable t{};
  for (int slot : {0, 12, 13, 14}) Put(t, slot, s.init);
  Put(t, kSlotAttackCheck, s.stand);
  Put(t, kSlotCrouchAttackCheck, s.crouch);
  Put(t, kSlotJumpAttackCheck, s.air);
  Put(t, kSlotSpecialCheck, fgt_do_nothing);
  Put(t, kSlotFrameHook, s.hook);
  Put(t, kSlotSpecialState, SpecialNothing);
  Put(t, kSlotAttackState, s.attack);
  Put(t, kSlotRoundOverPose, s.victory);
  t.words[kSlotThrowBoxes] = s.throw_boxes;
  t.words[kSlotHoldOffsets] = s.hold_offsets;
  t.words[kSlotAnimationTable] = move_groups;
  t.words[kSlotCharacter] = &kCommonCharacter;
  t.words[kSlotSecondCharacter] = &kCommonCharacter;
  if (s.armour_word) t.words[kSlotArmour] = &kCommonCharacter;
  return t;
}

void fgt_n_bad_move(const PlayerWork& p) {
  // One flag serves both sides and all moves, so only the first bad move is printed, while the
  // standing frame is set on every call.
  static bool reported = false;
  if (!reported) FaultPrint("side %d: move %u has no routine; the player stands\n", int(p.side), unsigned(p.attack_seq));
  reported = true;
  plr_frame();
}
