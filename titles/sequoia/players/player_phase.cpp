// The player phase: the player shots, the fire and special buttons, the
// loop, the special attack and its sequences, and the weapon timer.
#include "titles/sequoia/players/player_phase.h"

#include <cstring>

#include "shell/title/title_settings.h"
#include "titles/sequoia/data/craft_data.h"
#include "titles/sequoia/input/pad_read.h"
#include "titles/sequoia/kernel/tasks.h"
#include "titles/sequoia/play/play_task.h"
#include "titles/sequoia/play/stage_tasks.h"
#include "titles/sequoia/players/craft.h"
#include "titles/sequoia/system/game_work.h"
#include "titles/sequoia/text/game_helpers.h"
#include "titles/sequoia/text/option_record.h"
#include "titles/sequoia/text/score_display.h"
#include "titles/sequoia/text/text_layer.h"

// Runs one frame of play for both players: the live shots move or burst first, then each player's
// buttons may fire, start a loop or launch the special attack. A fresh shot therefore first moves
// on the next step. The fire path goes from the weapon code to a row of the craft data, then
// through timer, shot and burst limits to the pattern. The special attack does its damage at once,
// and a separate task then plays its effect over many frames. That task shares the ground
// position, stage clock and hold words with the rest of play, so it must put them back before it
// ends.
uint8_t sequoia_special_active = 0;
uint8_t sequoia_special_killer = 0;

namespace {

constexpr int32_t kSequenceTask = 1;
// Input bits are active low: a held button reads 0, so the tests below look for a clear bit.
constexpr uint8_t kFireBit = 0x10, kSpecialBit = 0x20;
constexpr uint16_t kHoldAll = 0xFFFF;
constexpr int32_t kLoopUnlock = 2, kWeaponTimeUnlock = 1;
constexpr int32_t kFirstShot = kPlayer1Shots, kShotRecords = 18;

const SequoiaCraftData& Craft() { return sequoia_craft_data(); }
uint8_t* Bytes(SequoiaObject& o) { return reinterpret_cast<uint8_t*>(&o); }
SequoiaObject& Rec(int32_t i) { return *sequoia_obj_record(i); }

// The owner's count drops with the record, since the uncounted fire rows rely on it for their
// limit. It stops at 0 because a byte would otherwise wrap to 255 and block firing.
void FreeShot(SequoiaObject& s) {
  s.code = 0;
  s.kind = kKindFree;
  uint8_t& shots = sequoia_player(Bytes(s)[kShotOwner] & 1).shots;
  if (shots != 0) --shots;
}

// An exploding shot's frame: its partner bursts with it; the explosion
// table's frames play; then the record is free.
void Explode(int32_t i) {
  SequoiaObject& s = Rec(i);
  uint8_t* b = Bytes(s);
  // Byte 14 asks for the partner to burst too, and byte 15 tells which neighbour that is. Both
  // flags are cleared, or the two records would keep setting each other off.
  if (b[14] != 0) {
    b[14] = 0;
    const int32_t partner = b[15] == 0 ? i + 1 : i - 1;
    // The first and the last record's partner would lie outside the shots.
    if (partner >= kFirstShot && partner < kFirstShot + kShotRecords) {
      Rec(partner).kind = kShotExploding;
      Bytes(Rec(partner))[14] = 0;
    }
  }
  if (b[27] != 0) {
    --b[27];
    return;
  }
  // Each table pair is a delay and a code, and a delay of 255 ends the list. A delay of 2 shows
  // its code for three calls: the one that sets it and two that count down.
  const uint8_t* pair = Craft().explosion + 2 * b[28];
  if (pair[0] == 255) {
    b[27] = b[28] = 0;
    FreeShot(s);
    return;
  }
  b[27] = pair[0];
  s.code = pair[1];
  ++b[28];
}

void Fly(SequoiaObject& s) {
  uint8_t* b = Bytes(s);
  // A start delay of 3 skips two calls and moves the shot on the third; 0 moves it at once.
  if (b[11] != 0 && --b[11] != 0) return;
  // The sum wraps in a byte, so a step of 252 moves left by 4: 100 + 252 = 352, stored as 96.
  const uint8_t x = uint8_t(s.x + b[4]);
  s.x = x;
  if (x < 16 || x >= 224) {
    FreeShot(s);
    return;
  }
  const int32_t y = s.y + b[5];
  s.y = uint8_t(y);
  // The y step is added unsigned and the sum is kept wide, so passing 255 shows as leaving the
  // field instead of wrapping to the other edge. Otherwise the life count in byte 10 ends the shot
  // when it reaches 0.
  if (y >= 256 || --b[10] == 0) FreeShot(s);
}

// Fires on the carry out of a byte: with a step of 64, one call in four returns true, and the
// remainder stays in the timer.
bool Wraps(SequoiaPlayer& p, uint8_t step) {
  const int32_t sum = p.fire_timer + step;
  p.fire_timer = uint8_t(sum);
  return sum > 255;
}

void Release(SequoiaPlayer& p) {
  p.burst = 0;
  // 248 is 8 short of the carry, so after a release a step of 8 or more fires on the very next
  // call.
  p.fire_timer = 248;
}

void Loop(SequoiaPlayer& p) {
  if (!IsUnlockableOn(kLoopUnlock)) --sequoia_special_stock;
  sequoia_vibration_loop(p.number & 1);
  sequoia_stock_marks();
  p.state = kPlayerSpecial;
  p.control = 240;
  sequoia_sound_request(27);
}

void Special(SequoiaPlayer& p) {
  // This is the first of two payments. The attack takes another 4 unless it turns out evasive, so
  // energy 10 can end at 2, while energy 5 drops to 1 and forces the evasive kind.
  p.energy = uint8_t(p.energy - 4);
  sequoia_special_active = 240;
  sequoia_player1->control = sequoia_player2->control = 240;
  sequoia_event_hold = sequoia_ground_hold = kHoldAll;
  // Must be set before the attack runs, because the hit routines copy it into each object they
  // damage. It is the player number plus 1.
  sequoia_special_killer = uint8_t(p.number + 1);
  sequoia_special_attack(p);
  const int32_t n = p.number & 1;
  sequoia_energy_gauge(n);
  static constexpr int32_t kPatterns[3] = {10, 6, 9};
  // Indexed by result, not by name: result 1 plays sequence three and result 2 plays sequence two.
  static constexpr SequoiaTaskEntry kSequences[3] = {sequoia_special_sequence_one, sequoia_special_sequence_three,
                                                     sequoia_special_sequence_two};
  const int32_t r = p.special_result < 3 ? p.special_result : 0;
  sequoia_vibration_special(kPatterns[r], n);
  sequoia_task_start(kSequenceTask, kSequences[r]);
}

// The special button with n the control's low nibble.
void SpecialButton(SequoiaPlayer& p, uint8_t input) {
  if (input & kSpecialBit) {
    p.control = uint8_t(p.control | 3);
    Release(p);
    return;
  }
  if ((p.control & 15) == 0 || p.control != 255 || sequoia_phase_lock != 0) {
    Release(p);
    return;
  }
  if ((input & kFireBit) == 0 && p.status == 0 && sequoia_special_stock != 0) {
    Loop(p);
  } else if (p.energy >= 4) {
    Special(p);
  }
}

// The sequences' common end: the ground back, the holds released (the event
// hold stays for a scroll script or the timed spawner), the attack over.
[[noreturn]] void SequenceEnd(uint16_t ground) {
  sequoia_ground_pos = ground;
  sequoia_ground_hold = 0;
  if (sequoia_scroll_flag == 0 && sequoia_timed_spawn_on == 0) sequoia_event_hold = 0;
  sequoia_special_active = 0;
  sequoia_task_end();
}

bool Mark(uint16_t v, uint8_t high) { return (v >> 8) == high; }

}  // namespace

// ---- The phase -----------------------------------------------------------------------------

void sequoia_player_shots_step() {
  for (int32_t i = kFirstShot; i < kFirstShot + kShotRecords; ++i) {
    SequoiaObject& s = Rec(i);
    if (s.kind == kKindFree) continue;
    if (s.kind == kShotExploding) Explode(i);
    else Fly(s);
  }
}

// Bit 0x10 is tested first, so 16, 48 and 80 all give 5 whatever their other bits. Bit 2 comes
// next and joins 2 and 3; a code that matches nothing gives 0.
int32_t sequoia_weapon_family(uint8_t weapon) {
  if (weapon & 0x10) return 5;
  if (weapon & 2) return 2;
  switch (weapon) {
    case 1: return 1;
    case 4: return 3;
    case 8: return 4;
    default: return 0;
  }
}

int32_t sequoia_fire_row(uint8_t weapon) {
  const int32_t row = sequoia_weapon_family(weapon);
  // Weapon 16 takes row 5, 48 takes row 6 and 80 takes row 7; bit 0x40 wins if both are set.
  return row == 5 ? row + ((weapon & 0x40) ? 2 : (weapon & 0x20) ? 1 : 0) : row;
}

void sequoia_fire(SequoiaPlayer& p) {
  const int32_t row = kSequoiaModule.fire_row(p.weapon);
  if (row < 0) return;
  const SequoiaFireRow& f = Craft().fire[row];
  // The timer advances before the limits are checked, so a carry that finds no room is spent and
  // the shot waits for the next one.
  if (f.step != 0 && !Wraps(p, f.step)) return;
  const int32_t wings = (p.status & kWingsOn) ? 1 : 0;
  if (f.counted) sequoia_player_shot_count(p.number & 1);
  // A limit_not row refuses only when the count equals the limit exactly, while other rows refuse
  // from the limit upwards. Counted rows have just refreshed shots from the records themselves.
  const bool room = f.limit_not[wings] ? p.shots != f.limit[wings] : p.shots < f.limit[wings];
  if (!room || (f.burst != 0 && p.burst >= f.burst)) return;
  if (f.burst != 0) ++p.burst;
  sequoia_shots_fire(p, f.pattern[wings]);
  p.fire_pose = f.pose;
  sequoia_sound_request(f.sound);
}

void sequoia_player_buttons(int32_t player) {
  SequoiaPlayer& p = sequoia_player(player);
  if (p.control == 0) return;
  const uint8_t input = sequoia_input_of(player);
  if (p.control >= 16) {
    // Runs before the fire test, whether or not fire is held. A weapon that expires here is
    // already 0 when it is compared with weapon_prev below.
    sequoia_weapon_timer(p);
    const bool fire = (input & kFireBit) == 0, special = (input & kSpecialBit) == 0;
    // With a nonzero low nibble, holding both buttons goes to the special button instead of
    // firing.
    if (fire && !((p.control & 15) != 0 && special)) {
      if (p.weapon != p.weapon_prev) {
        p.weapon_prev = p.weapon;
        sequoia_player_shots_clear(player);
        p.fire_timer = 248;
      }
      sequoia_fire(p);
      return;
    }
  }
  SpecialButton(p, input);
}

void sequoia_players_phase_step() {
  if (kSequoiaModule.weapon_command != nullptr) {
    kSequoiaModule.weapon_command(0);
    kSequoiaModule.weapon_command(1);
  }
  sequoia_player_shots_step();
  sequoia_player_buttons(0);
  sequoia_player_buttons(1);
}

void sequoia_players_phase() {
  sequoia_players_phase_step();
  sequoia_task_chain(sequoia_play_input);
}

void sequoia_player_shots_clear(int32_t player) {
  for (int32_t i = kFirstShot; i < kFirstShot + kShotRecords; ++i) {
    SequoiaObject& s = Rec(i);
    // Selects by the owner byte across both blocks, unlike the count below, which goes by position
    // in the player's own nine records.
    if ((Bytes(s)[kShotOwner] & 1) != (player & 1)) continue;
    s.code = 0;
    s.kind = kKindFree;
  }
  SequoiaPlayer& p = sequoia_player(player);
  p.burst = p.shots = 0;
}

int32_t sequoia_player_shot_count(int32_t player) {
  const int32_t first = (player & 1) == 0 ? kPlayer1Shots : kPlayer2Shots;
  int32_t n = 0;
  for (int32_t i = 0; i < 9; ++i) n += Rec(first + i).kind != kKindFree;
  sequoia_player(player).shots = uint8_t(n);
  return n;
}

// ---- The weapon timer ----------------------------------------------------------------------

namespace {

// The weapon's name and its time's two cells cleared.
void ClearWeaponDisplay(const uint8_t* name, int32_t cell) {
  if (name != nullptr) sequoia_text_clear(name);
  if (cell >= 0) {
    sequoia_text_put(cell, kBlank, 0);
    sequoia_text_put(cell + 32, kBlank, 0);
  }
}

}  // namespace

void sequoia_weapon_display_clear(SequoiaPlayer& p) {
  const uint8_t layout = sequoia_screen_mode();
  const int32_t n = p.number & 1;
  // The name is looked up by the current weapon, so call this before changing p.weapon, or the
  // wrong text is cleared.
  const uint8_t* name = layout <= 2 ? Craft().weapon_names[sequoia_weapon_family(p.weapon)][layout == 1 ? 1 : 0][n]
                                    : nullptr;
  const int32_t cell = layout <= 2 ? Craft().weapon_time_cells[layout == 1 ? 1 : 0][n] : -1;
  ClearWeaponDisplay(name, cell);
}

void sequoia_weapon_timer(SequoiaPlayer& p) {
  if (p.weapon == 0) return;
  if (++p.second_count >= 60) {
    p.second_count = 0;
    // A time of 255 never runs down. Other times lose one per 60 calls, unless the unlock holds
    // them while sequoia_playing is 1.
    if (p.weapon_time != 255 && !(sequoia_playing == 1 && IsUnlockableOn(kWeaponTimeUnlock))) --p.weapon_time;
  }
  const uint8_t layout = sequoia_screen_mode();
  const int32_t n = p.number & 1;
  const uint8_t* name = layout <= 2 ? Craft().weapon_names[sequoia_weapon_family(p.weapon)][layout == 1 ? 1 : 0][n]
                                    : nullptr;
  const int32_t cell = layout <= 2 ? Craft().weapon_time_cells[layout == 1 ? 1 : 0][n] : -1;
  if (p.weapon_time == 0) {
    p.weapon = 0;
    ClearWeaponDisplay(name, cell);
    return;
  }
  if (cell < 0) return;
  const uint8_t t = p.weapon_time;
  const uint8_t attr = kSequoiaModule.weapon_time_attr;
  // Tens go in the first cell and units 32 cells on: 80 shows 8 and 0, 7 shows a blank and 7, and
  // 255 blanks both.
  sequoia_text_put(cell, t == 255 || t < 10 ? kBlank : uint8_t(t / 10 % 10), attr);
  sequoia_text_put(cell + 32, t == 255 ? kBlank : uint8_t(t % 10), attr);
  if (name != nullptr) sequoia_text_write(name);
}

// ---- The special attack ----------------------------------------------------------------------

void sequoia_enemy_shots_clear() {
  for (int32_t i = 0; i < 16; ++i) {
    SequoiaObject& s = Rec(kEnemyShots + i);
    s.code = 0;
    s.kind = kKindFree;
    s.x = 240;
  }
}

void sequoia_special_hit_small() {
  auto hit = [](int32_t i) {
    SequoiaObject& o = Rec(i);
    if (o.kind == kKindFree || (o.item & 15) != 0 || (o.hit_flags & ~kGroundBound) == 0) return;
    o.killer = sequoia_special_killer;
    const int32_t hp = o.hp - 1;
    o.hp = uint8_t(hp < 0 ? 0 : hp);
    // Reaching 0 destroys a small enemy, so one with a single hit point falls to one pass.
    if (hp > 0) return;
    sequoia_cur_obj = &o;
    sequoia_obj_destroyed();
  };
  for (int32_t i = kGeneral; i < kGeneral + 16; ++i) hit(i);
  for (int32_t i = kSecondPool; i < kSecondPool + kSecondPoolSize; ++i) hit(i);
}

void sequoia_special_hit_groups(int32_t family) {
  // The first family: big area 1's four groups and area 2's first two; the
  // second: area 2's last two and area 3's four.
  const int32_t first = family == 0 ? 0 : 6;
  for (int32_t g = first; g < first + 6; ++g) {
    const int32_t area = g / 4 + 1;
    // A big object holds the whole area; it is no group.
    if (sequoia_big_anchor(area)->kind == kBigAnchor) continue;
    SequoiaObject& o = Rec(kBigArea1 + 4 * g);
    if (o.kind == kKindFree || (o.hit_flags & kShootable) == 0) continue;
    o.killer = sequoia_special_killer;
    const int32_t hp = o.hp - 2;
    o.hp = uint8_t(hp < 0 ? 0 : hp);
    // Unlike small enemies, a group survives at exactly 0: 2 hit points leave 0 and it stays,
    // while 1 gives -1 and it is destroyed.
    if (hp >= 0) continue;
    sequoia_cur_obj = &o;
    sequoia_group_destroyed();
  }
}

void sequoia_special_attack(SequoiaPlayer& p) {
  sequoia_shot_block = 200;
  bool evasive = p.energy < 4;
  // Looks for a live enemy shot within 32 of hit_x and from 24 below to 40 above p.y. This has to
  // come before the clear, which frees those records.
  for (int32_t i = 0; i < 14 && !evasive; ++i) {
    const SequoiaObject& s = Rec(kEnemyShots + i);
    if (s.kind == kKindFree) continue;
    evasive = s.y >= p.y - 24 && s.y <= p.y + 40 && s.x >= p.hit_x - 32 && s.x <= p.hit_x + 32;
  }
  sequoia_enemy_shots_clear();
  if (evasive) {
    p.special_result = 0;
    return;
  }
  p.energy = uint8_t(p.energy - 4);
  if (sequoia_section_flag != 0) {
    // Two passes take two hit points from small enemies; one destroyed by the first pass is
    // skipped by the second if its record was freed.
    sequoia_special_hit_small();
    sequoia_special_hit_small();
    sequoia_special_hit_groups(1);
    p.special_result = 2;
  } else {
    sequoia_special_hit_small();
    sequoia_special_hit_groups(0);
    p.special_result = 1;
  }
}

// ---- The sequences -------------------------------------------------------------------------

void sequoia_special_sequence_one() {
  const uint16_t ground = sequoia_ground_pos;
  sequoia_sound_request(23);
  // High byte 0xFF ends the list and 0xFE stands for the saved ground position. A phase lock also
  // stops the loop, and the restore still runs.
  for (const uint16_t* g = Craft().special_ground; !Mark(*g, 0xFF) && sequoia_phase_lock == 0; ++g) {
    sequoia_ground_pos = Mark(*g, 0xFE) ? ground : *g;
    sequoia_task_sleep(6);
  }
  SequenceEnd(ground);
}

void sequoia_special_sequence_two() {
  const uint16_t ground = sequoia_ground_pos, clock = sequoia_stage_pos;
  const uint8_t side = sequoia_side_x;
  sequoia_sound_request(22);
  for (int32_t f = 0; f < 4 && sequoia_phase_lock == 0; ++f) {
    sequoia_ground_pos = f % 2 == 0 ? 0x2C00 : ground;
    sequoia_task_sleep(1);
  }
  // Starts one step high because the first odd frame subtracts 12 before use. The 64 odd frames
  // run from 0xDB0C down to 0xD818, and each even frame shows the saved clock and side again.
  uint16_t flash = 0xDB0C + 12;
  for (int32_t f = 1; f <= 128 && sequoia_phase_lock == 0; ++f) {
    if (f % 2 == 1) {
      flash = uint16_t(flash - 12);
      sequoia_side_x = 0;
      sequoia_stage_pos = flash;
    } else {
      sequoia_stage_pos = clock;
      sequoia_side_x = side;
    }
    sequoia_task_sleep(1);
  }
  sequoia_stage_pos = clock;
  sequoia_side_x = side;
  SequenceEnd(ground);
}

void sequoia_special_sequence_three() {
  const uint16_t ground = sequoia_ground_pos, clock = sequoia_stage_pos;
  sequoia_sound_request(21);
  for (const uint16_t* e = Craft().special_clock; !Mark(e[0], 0xFF) && sequoia_phase_lock == 0; e += 2) {
    sequoia_stage_pos = Mark(e[0], 0xFE) ? clock : e[0];
    sequoia_ground_pos = Mark(e[1], 0xFE) ? ground : e[1];
    sequoia_task_sleep(1);
  }
  sequoia_stage_pos = clock;
  SequenceEnd(ground);
}
