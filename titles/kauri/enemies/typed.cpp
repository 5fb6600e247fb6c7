// The typed objects' schedule, slot choice, initialisation by kind, the walk
// of the slots and the kind tables; the helpers the kinds share.
#include "titles/kauri/enemies/typed.h"

#include "shell/title/title_settings.h"
#include "titles/kauri/core/ram_map.h"
#include "titles/kauri/data/enemy_data.h"
#include "titles/kauri/enemies/kinds.h"
#include "titles/kauri/enemies/waves.h"
#include "titles/kauri/objects/motion.h"
#include "titles/kauri/objects/records.h"
#include "titles/kauri/objects/scroll.h"
#include "titles/kauri/players/player.h"
#include "titles/kauri/port/sound.h"

// Places scheduled objects as the course scrolls and steps those already in the slots. This index
// is the schedule's cursor: kauri_spawn_check compares its record with the scroll position,
// kauri_spawn_find_slot looks for a free slot, and kauri_spawn_typed fills it, moves the cursor on
// and runs the kind's Init. The slot walk then sends each busy record to the active or the struck
// table by its kind. Routines find their object through kauri_cur and its sprites through
// kauri_spr, which the walk sets before each call. The x fraction byte is reused as the high byte
// of a 16-bit y, so objects can lie beyond either end of the screen.
int32_t kauri_spawn_index = 0;

namespace {

using namespace kobj;
using namespace ktyped;

// Negative indexes get the end record as well, so the loops that walk the schedule can read one
// without a range check of their own.
const kauri::KauriSpawnRecord& Record(int32_t index) {
  // Past the list: its end record.
  return *kauri::kauri_spawn_list[index >= 0 && index < kauri::kSpawnListCount ? index : kauri::kSpawnListCount - 1];
}

uint16_t ScrollPosition() {
  return uint16_t(arcade_byte(kram::kScrollHigh) << 8 | arcade_byte(kram::kScrollLow));
}

// Kinds 1 and 2: a direction from the x's low nibble.
void DrifterInit() {
  const KauriObject o = kauri_current();
  // The schedule packs the heading into x, so it must be read before the mask clears it: 0x53
  // gives direction 0x30 and x 0x50.
  o[kDirection] = uint8_t((o[kX] & 15) * 16);
  o[kX] &= 0xF0;
  o[kSpeed] = 0;
  kauri_set_velocity();
  o[kSub] = 0;
}

// Runs after the common fill and overrides it where a kind needs to. Several kinds carry an option
// in the low bits of x, which is taken out first and then masked off so that it does not shift the
// object.
void Init(uint8_t kind, uint16_t x_word) {
  const KauriObject o = kauri_current();
  switch (kind) {
    case 0:
    case 38:
    case 47:
      o[kFacing] = 192;
      o[kSub] = 1;
      o[kTimer] = 1;
      o[kCandXFraction] = 4;
      break;
    case 1: DrifterInit(); break;
    case 2:
      ++arcade_byte(kDrifters);
      DrifterInit();
      break;
    case 3:
      o[kFacing] = 192;
      o[kSub] = 0;
      o[22] = 0;
      break;
    case 4: kauri_launch_mortar(); break;
    case 6: kauri_launch_tank_shell(o[kX] >= 128); break;
    case 5:
      // The 16 added to y can pass 255, so the carry goes to the high byte first: 245 becomes 5
      // with a high byte of 1.
      if (o[kY] >= 240) o[kXFraction] = 1;
      o[kY] = uint8_t(o[kY] + 16);
      o[kFacing] = 0;
      o[kSub] = 0;
      o[22] = 3;
      o[24] = 0;
      break;
    case 8:
    case 20:
    case 23:
    case 24: o[kSub] = 0; break;
    case 9:
      o[kSub] = 0;
      kauri_sound(11);
      break;
    case 10:
      o[kSub] = 1;
      o[kTimer] = 64;
      o[22] = 0;
      kauri_sound(11);
      break;
    case 11:
      o[kSub] = 0;
      o[kTimer] = 240;
      o[22] = 0;
      o[24] = 0;
      kauri_sound(11);
      break;
    case 14:
    case 46:
      o[kSub] = 1;
      o[kTimer] = 10;
      o[23] = kind == 46 ? 1 : 0;
      break;
    case 15:
      o[kFacing] = 192;
      o[kSub] = 0;
      o[kTimer] = 64;
      o[kCandX] = uint8_t(o[kX] - 8);
      break;
    case 18:
    case 21:
      o[kSub] = 0;
      o[22] = 0;
      break;
    case 25:
    case 42:
      // As a signed word this is -320: sideways motion only, towards smaller x.
      o.SetWord(kVx, 0xFEC0);
      o.SetWord(kVy, 0);
      o[kSpeed] = o[kAnimation] = 0;
      o[kSub] = 0;
      o[kTimer] = 40;
      kauri_sound(11);
      break;
    case 31:
      // Bit 7 of the frame counter picks the side: with the player at 100 the vehicle appears at
      // 36 or, when the bit is set, at 164.
      o[kX] = uint8_t((arcade_byte(kram::kFrameCounter) & 0x80) + arcade_byte(kplayer::kX) - 64);
      o[kFacing] = 192;
      o[kY] = 0;
      o[kSub] = o[kTimer] = o[23] = 0;
      kauri_sound(11);
      break;
    case 33:
      o[23] = o[kX] & 1;
      o[kX] &= 0xFE;
      o[kSub] = o[kTimer] = o[22] = 0;
      break;
    case 35:
      o[kSub] = o[kX] & 3;
      o[kX] &= 0xFC;
      break;
    case 36: o[kSub] = o[kTimer] = 0; break;
    case 39:
      o[23] = o[kX] & 1;
      o[kX] &= 0xFE;
      o[kCandYFraction] = 192;
      kauri_sound(21);
      break;
    case 40: o[kSub] = o[kTimer] = o[22] = 0; break;
    case 41:
      o[23] = o[kX] & 3;
      o[kX] &= 0xFC;
      // x itself holds only the low byte of the record's word; this kind keeps the high byte too.
      o[kCandYFraction] = uint8_t(x_word >> 8);
      o[kSub] = o[kTimer] = o[22] = 0;
      break;
    case 43: {
      kauri_sound(11);
      // y is still the distance from the spawn. Below 240 the object is late, for instance because
      // every slot was busy, and it is dropped. The cursor has already moved on, so it is not
      // tried again.
      if (o[kY] < 240) {
        o[kState] = kFree;
        break;
      }
      const uint8_t x = o[kX];
      o[kY] = 80;
      // The old x is only a code here: its low two bits become the sub-state and bit 0 picks the
      // column, so 0x42 gives sub-state 2 at x 224.
      o[kSub] = x & 3;
      o[kX] = (x & 1) != 0 ? 240 : 224;
      break;
    }
    case 44:
    case 45:
      kauri_sound(11);
      if (o[kY] < 240) {
        o[kState] = kFree;
        break;
      }
      // Between 1 and 32 pixels to the left of the player, varying with the frame counter.
      o[kX] = uint8_t(arcade_byte(kplayer::kX) - (arcade_byte(kram::kFrameCounter) & 31) - 1);
      break;
    default: break;  // the others keep what the fill set
  }
}

}  // namespace

void kauri_typed_frame() {
  kauri_spawn_check();
  // Last frame's total is saved before the count is cleared, so it can still be read while the new
  // walk is under way. The spawn check comes first, so a new object gets its first step in the
  // same frame.
  arcade_byte(kTankCountBefore) = arcade_byte(kTankCount);
  arcade_byte(kTankCount) = 0;
  kauri_step_typed();
}

void kauri_spawn_check() {
  for (;;) {
    const kauri::KauriSpawnRecord& r = Record(kauri_spawn_index);
    if ((r.position >> 8) == 0xFF) return;
    // The difference wraps at 16 bits and gives three cases. For a record at 0x0500, scroll 0x0420
    // leaves 0xE0 and spawns it at y 224; scroll 0x0300 leaves 0x0200, too far ahead, so the
    // search ends; scroll 0x0510 leaves 0xFFF0, already passed, so it is skipped.
    const uint16_t d = uint16_t(r.position - ScrollPosition());
    if ((d >> 8) == 0) {
      kauri_spawn_find_slot(uint8_t(d));
      // One object at most per frame. With no free slot the cursor stays put, and the same record
      // is tried again next frame at a smaller distance.
      return;
    }
    if ((d & 0x8000) == 0) return;
    ++kauri_spawn_index;
  }
}

void kauri_spawn_find_slot(uint8_t distance) {
  const kauri::KauriSpawnRecord& r = Record(kauri_spawn_index);
  const KauriCurrentKeeper keep;
  uint8_t n = 8;
  // Slot numbers run down from 8 while k runs up, so the third slot is number 6.
  for (uint32_t k = 0; k < klist::kTypedCount; ++k, --n) {
    const uint32_t at = klist::kTyped + klist::kRecordBytes * k;
    if (arcade_byte(at) != kFree) continue;
    kauri_cur = at;
    kauri_spawn_typed(n, uint8_t(r.x_word), r.sprite, uint16_t((r.kind & 0xFF) << 8 | distance), r.x_word);
    return;
  }
}

void kauri_spawn_typed(uint8_t slot, uint8_t x, uint16_t sprite, uint16_t kind_distance, uint16_t x_word) {
  const KauriObject o = kauri_current();
  const uint8_t kind = uint8_t(kind_distance >> 8);
  o[kSlot] = slot;
  o[kState] = kActive;
  o.SetWord(kSpriteHigh, sprite);
  o[kKind] = kind;
  o[kX] = x;
  o[kY] = uint8_t(kind_distance);
  o[kXFraction] = 0;
  // Advanced only here, once a slot has really been filled.
  ++kauri_spawn_index;
  // kauri_remove_typed hides this many sprites; a kind outside the table gets none.
  o[kSprites] = kind < kKinds ? kauri::kauri_typed_sprite_counts[kind] : 0;
  Init(kind, x_word);
}

void kauri_step_typed() {
  for (uint32_t k = 0; k < klist::kTypedCount; ++k) {
    kauri_cur = klist::kTyped + klist::kRecordBytes * k;
    const KauriObject o = kauri_current();
    const uint8_t state = o[kState];
    // A reserved slot is neither stepped nor seen as free, so it stays held until its launcher
    // activates it.
    if (state == kFree || state == kReserved) continue;
    kauri_spr = o.Word(kSpriteHigh);
    if (state == kActive) {
      kauri_typed_active();
    } else {
      kauri_typed_struck();
    }
  }
}

void kauri_typed_active() {
  const uint8_t kind = kauri_current()[kKind];
  if (kind < kKinds && kTypedActive[kind] != nullptr) kTypedActive[kind]();
}

void kauri_typed_struck() {
  // The wreck must keep moving with the scenery, and once that has removed it, its destruction
  // routine must not run on a free slot.
  if (kauri_scroll_or_remove()) return;
  const uint8_t kind = kauri_current()[kKind];
  // For a kind with no entry nothing else happens: the struck object just moves with the scroll
  // until it is removed.
  if (kind < kKinds && kTypedStruck[kind] != nullptr) kTypedStruck[kind]();
}

void kauri_schedules_restart(uint16_t position) {
  kauri_spawn_index = 0;
  // A record exactly at the position is kept for spawning. The 0xFF test stops the walk at the end
  // record, whose position need not be reached.
  while (Record(kauri_spawn_index).position < position && (Record(kauri_spawn_index).position >> 8) != 0xFF) {
    ++kauri_spawn_index;
  }
  kauri_wave_index = 0;
  while (kauri_wave_index < kauri::kWaveCount - 1 && kauri::kWaveRecords[kauri_wave_index].position < position) {
    ++kauri_wave_index;
  }
}

bool kauri_scroll_or_remove() {
  const KauriObject o = kauri_current();
  if (arcade_byte(kscroll::kScrolled) == 0) return false;
  // High byte and y fall together as one word, so 0x0000 becomes 0xFFFF. The object survives down
  // to 0xFFC0, 64 pixels below zero, and is removed at 0xFFBF.
  o.SetWord(kXFraction, uint16_t(o.Word(kXFraction) - 1));
  if (o[kXFraction] != 0 && o[kY] < 192) {
    kauri_remove_typed();
    return true;
  }
  return false;
}

void kauri_drift_with_scroll() {
  if (arcade_byte(kscroll::kScrolled) != 0) --kauri_current()[kY];
}

// kauri_spr must still point at the object's first sprite, so call this before drawing has moved
// it on. Afterwards it points past the last one.
void kauri_remove_typed() {
  const KauriObject o = kauri_current();
  o[kState] = kFree;
  for (uint32_t k = 0; k < o[kSprites]; ++k) {
    kauri_sprite_hide(kauri_spr);
    kauri_spr += 4;
  }
}

void kauri_post_points(uint8_t index) {
  // The second set of values lies 22 entries further on: index 3 posts 0x0503, or 0x0519 with the
  // unlockable on.
  kauri_post_command(uint16_t(0x0500 | uint8_t(index + (IsUnlockableOn(0) ? 22 : 0))));
}

// The kinds' routines: the active steps, then the destruction letters.
const KauriRoutine kTypedActive[kKinds] = {
    kauri_sniper_step, kauri_kind1_step, kauri_kind2_step, kauri_emplacement_step, kauri_mortar_step,  // 0-4
    kauri_tank_step, kauri_tank_shell_step, nullptr, nullptr, nullptr,                                  // 5-9
    kauri_truck_step, kauri_carrier_step, kauri_shell_step, kauri_missile_step, kauri_rifleman_step,    // 10-14
    nullptr, nullptr, nullptr, kauri_door_step, nullptr,                                                // 15-19
    kauri_gate_step, nullptr, kauri_large_explosion_step, kauri_gun_post_step,                          // 20-23
    kauri_shot_picture_step, kauri_grenadier_step, kauri_scenery_step, kauri_scenery_step,              // 24-27
    nullptr, nullptr, nullptr, kauri_armour_step, nullptr,                                              // 28-32
    kauri_hatch_step, kauri_scenery_step, kauri_crate_step, nullptr,                                    // 33-36
    kauri_scenery_step, kauri_turret_step, kauri_gunner_step, kauri_kind40_step,                        // 37-40
    kauri_barracks_step, kauri_grenadier42_step, kauri_crossing_step, kauri_descending_step,            // 41-44
    kauri_descending_step, kauri_rifleman_step, kauri_sniper_step,                                      // 45-47
};

// Indexed by kind like the active table, so the two must keep the same order and length.
const KauriRoutine kTypedStruck[kKinds] = {
    kauri_destroy_a, kauri_destroy_b, kauri_destroy_c, kauri_destroy_d, kauri_destroy_e,  // 0-4
    kauri_destroy_e, nullptr, nullptr, nullptr, kauri_destroy_f,                          // 5-9
    kauri_destroy_g, kauri_destroy_h, kauri_destroy_i, kauri_destroy_i, kauri_destroy_i,  // 10-14
    nullptr, nullptr, nullptr, nullptr, nullptr,                                          // 15-19
    nullptr, nullptr, nullptr, nullptr, nullptr,                                          // 20-24
    kauri_destroy_j, kauri_destroy_k, kauri_destroy_k, kauri_destroy_k, kauri_destroy_k,  // 25-29
    kauri_destroy_e, kauri_destroy_a, kauri_destroy_a, kauri_destroy_a, kauri_destroy_a,  // 30-34
    kauri_destroy_a, kauri_destroy_a, kauri_destroy_a, kauri_destroy_a, kauri_destroy_a,  // 35-39
    kauri_destroy_a, kauri_destroy_a, kauri_destroy_j, kauri_destroy_a, kauri_destroy_a,  // 40-44
    kauri_destroy_a, kauri_destroy_i, kauri_destroy_a,                                    // 45-47
};
