/*
 * Turns objects toward the player and decides when an item is picked up and what it gives. The
 * pickup test compares positions, marks the item collected through its step word, and passes on to
 * the ordinary or the special reward by class. The rewards work through the shared registers and
 * the game record, and leave the item in a1 for the caller.
 */
#include "titles/cedar/objects/items.h"

#include "titles/cedar/data/enemy_data.h"
#include "titles/cedar/machine/objects.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/sound/sound_requests.h"

namespace {

constexpr uint32_t kItemClass = 10, kItemKind = 11;
constexpr uint32_t kPlTimerKept = 94;
constexpr uint32_t kGrSpecialPickup = 170;

// Whether a 16-bit difference lies within -half to +half.
bool Within(uint32_t a, uint32_t b, int32_t half) {
  // Adding half moves the accepted span to 0..2 x half, so one unsigned compare tests both ends
  // and wrapped coordinates work. With half 24, a difference of -24 gives 0 and passes, while -25
  // gives 0xffff and fails.
  return ((a - b + uint32_t(half)) & 0xffff) <= uint32_t(2 * half);
}

void Score(uint16_t code) {
  set_w(cedar_cpu.d0, code);
  cedar_score_add();
}

}  // namespace

void cedar_obj_face_player() {
  const uint32_t o = cedar_cpu.a1;
  // The sign is that of the wrapped 16-bit difference, so a distance of 0 counts as right.
  const int16_t d = int16_t(rd16(cedar_wram(kWrPlayerX)) - rd16(o + kObjX + 2));
  const uint8_t flags = rd8(o + kObjFlags) & 0x3fu;
  wr8(o + kObjFlags, flags | (d < 0 ? 0x40u : 0x80u));
}

void cedar_item_pickup_test() {
  const uint32_t item = cedar_cpu.a1, p = cedar_player();
  if (rd8(p + kPlFlags) & 8) return;
  if (!Within(rd16(p + kObjX + 2), rd16(item + kObjX + 2), kCedarPickupX)) return;
  if (!Within(rd16(p + kObjY + 2), rd16(item + kObjY + 2), kCedarPickupY)) return;
  // Kept because the collected mark goes in before the kind is looked at. A mode item 20 away in y
  // passes the outer test but not the inner one, and gets its old step back to be tried again.
  const uint16_t kept = uint16_t(rd16(item + kObjStep));
  wr16(item + kObjStep, 4);
  switch (rd8(item + kItemClass)) {
    case 0: case 1: case 4: case 5: {
      const uint8_t kind = rd8(item + kItemKind);
      if (kind <= 6 && !Within(rd16(p + kObjY + 2), rd16(item + kObjY + 2), kCedarPickupModeY)) {
        wr16(item + kObjStep, kept);
        return;
      }
      cedar_item_collect();
      return;
    }
    case 3:
      cedar_item_collect_special();
      return;
    default:
      return;
  }
}

void cedar_item_collect() {
  const uint32_t item = cedar_cpu.a1, p = cedar_player();
  const uint8_t kind = rd8(item + kItemKind);
  // Tested before the sound, so an unknown kind stays silent.
  if (kind > 10) return;
  cedar_snd_req_101();
  cedar_cpu.a1 = item;
  if (kind <= 6) {
    set_w(cedar_cpu.d0, kind);
    cedar_player_set_mode();
  } else if (kind <= 9) {
    // Kinds 7, 8 and 9 take entries 0, 1 and 2.
    Score(kCedarItemScores[kind - 7]);
  } else {
    wr8(p + kPlLives, rd8(p + kPlLives) + 1u);
    cedar_status_draw_counter();
  }
  cedar_cpu.a1 = item;
}

void cedar_item_collect_special() {
  const uint32_t item = cedar_cpu.a1, p = cedar_player();
  if (rd8(p + kPlStateByte) != 0) wr16(p + kPlTimerKept, rd16(cedar_wram(kWrStageTimer)));
  cedar_snd_req_101();
  wr32(cedar_game_record(kGrPlayerRoutine), cedar_routine_addr(cedar_players::cedar_player_end_item));
  wr8(cedar_game_record(kGrSpecialPickup), 1);
  // The two conditions govern only the message; the score below is given either way.
  if (rd8(cedar_wram(kWrStatusForm)) == 0 && (rd8(cedar_wram(kWrPlayerInput + 1)) & 8)) {
    set_w(cedar_cpu.d0, kCedarMsgNiceCatch);
    cedar_text_print();
  }
  Score(kCedarItemSpecialScore);
  cedar_cpu.a1 = item;
}
