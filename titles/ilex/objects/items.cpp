// ILEX's items: the walk over the two item records, the wait for the
// carrier, the steps (follow, fall, show, pick-up), the 30 frames after
// the pick-up and the release.
#include "titles/ilex/objects/items.h"

#include <initializer_list>

#include "titles/ilex/core/address_map.h"
#include "titles/ilex/core/pools.h"
#include "titles/ilex/core/services.h"
#include "titles/ilex/core/work_ram.h"
#include "titles/ilex/data/rom_layout.h"
#include "titles/ilex/objects/helpers.h"
#include "titles/ilex/player/player.h"

using namespace ilexitem;
using namespace ilexobj;

namespace {

constexpr auto R = ilex_record_of;
constexpr auto Get = ilex_field;
constexpr auto Set = ilex_set_field;

// Leaves the timer alone, where ilex_anim_set would clear it.
void ShowScript(uint32_t handle, uint32_t script) {
  ilex_wr16(R(handle) + kAnimPtr, script);
  ilex_wr16(R(handle) + kAnimFrame, script);
}

// True for differences from -8 to 8: they map to 0..16, while -9 wraps to 65535 and fails.
bool Near(uint16_t a, uint16_t b) { return uint16_t(a - b + 8) <= 16; }

// A bonus or score item's entry {frame, service request}: the frame shown
// and the points posted.
void TakeEntry(uint32_t handle, uint32_t entry) {
  ilex_sound_code(29);
  ShowScript(handle, ilex_rd16(entry));
  PushServiceRequest(ilex_rd16(entry + 2));
}

}  // namespace

void ItemPoolFrame() {
  // `n` runs down while the handles run up, so record 0 is walked with slot number 2.
  for (uint32_t n = kItems; n >= 1; --n) {
    const uint32_t h = Handle(kItems - n);
    if (Get(h, kActive) == 0) continue;
    ilex_wr8(ilexmap::kLoopSlot, n);
    // Each record is tested on one frame in 16, and adding `n` puts the two on different frames.
    // Between tests the flag keeps its last value.
    if (((n + ilex_rd8(ilexmap::kFrameCount + 1)) & 15) == 0) ilex_obj_test_visible(h);
    switch (Get(h, kState)) {
      case 0: ItemWait(h); break;
      case 1: ItemStep(Get(h, kStep), h); break;
      case 2: {
        // Taken: 30 frames of the points or nothing, then gone.
        if (Get(h, kStep) == 0) {
          // The countdown overwrites a byte of the carrier's handle, so the carrier must not be
          // read from here on.
          Set(h, kCarrier, 30);
          Set(h, kStep, 1);
        }
        const uint8_t n30 = Get(h, kCarrier);
        Set(h, kCarrier, n30 - 1u);
        // The value before the decrement is tested, so the 30th frame sets state 3 and the record
        // is cleared on the frame after.
        if (n30 == 1) {
          Set(h, kState, 3);
          Set(h, kStep, 0);
        }
        break;
      }
      case 3:
        // Clearing the active byte is the whole release; items use no free-slot stack.
        for (uint32_t field : {kActive, kVisible, kState, kStep, kSub}) Set(h, field, 0);
        break;
      default: break;
    }
  }
}

// Unseen until the block that left it (`type` nonzero) lets it fall, or
// its carrier comes alive.
void ItemWait(uint32_t handle) {
  Set(handle, kFacing, 0);
  Set(handle, kKind, 0);
  ShowScript(handle, ilexrom::kEmptyFrame);
  const uint8_t type = Get(handle, kType);
  const uint32_t carrier = ilex_rd16(R(handle) + kCarrier);
  // State 1 is the carrier alive. An item left by a block does not look at its carrier.
  if (type == 0 && ilex_rd8(R(carrier) + kState) != 1) return;
  Set(handle, kState, 1);
  // Step 1 is the fall, step 0 the following.
  Set(handle, kStep, type != 0 ? 1 : 0);
  Set(handle, kSub, 0);
}

void ItemStep(uint32_t step, uint32_t handle) {
  // The fall's floor probe reads its tile tables from bank 4.
  SelectRomBank(4);
  switch (step) {
    case 0: ilex_item_follow(handle); break;
    case 1: ilex_item_fall(handle); break;
    case 2: ItemShow(handle); break;
    case 3: ilex_item_pickup(handle); break;
    default: break;
  }
  // Last, so it judges the position just reached, and its state 3 overrides what the step has set.
  // A followed carrier that strays too far loses its item this way.
  ilex_obj_remove_far(handle);
}

void ItemShow(uint32_t handle) {
  if (Get(handle, kSub) == 0) {
    Set(handle, kShowDelay, 10);
    Set(handle, kSub, 1);
  }
  const uint8_t n = uint8_t(Get(handle, kShowDelay) - 1u);
  // The delay is loaded and counted in the same frame: nine frames animate, and the tenth turns to
  // the item's own picture.
  Set(handle, kShowDelay, n);
  if (n != 0) {
    ilex_anim_step(handle);
    return;
  }
  // Entries are three bytes, a script word and a kind: variant 4 reads at +12.
  const uint32_t entry = ilexrom::kItemShows + 3u * Get(handle, kVariant);
  ShowScript(handle, ilex_rd16(entry));
  // Goes through the helper so that y is shifted to suit the new kind.
  ilex_obj_set_kind(ilex_rd8(entry + 2), handle);
  Set(handle, kStep, 3);
  Set(handle, kSub, 0);
}

void ilex_item_follow(uint32_t handle) {
  const uint32_t carrier = ilex_rd16(R(handle) + kCarrier);
  if (Get(handle, kSub) == 0) {
    // A zero byte leaves the empty frame from ItemWait in place.
    if (ilex_rd8(ilexrom::kItemUnseen + Get(handle, kVariant)) != 0) ShowScript(handle, ilexrom::kItemBlank);
    const uint32_t offset = ilexrom::kItemOffsets + 2u * ilex_rd8(R(carrier) + kType);
    Set(handle, kOffsetX, ilex_rd8(offset));
    Set(handle, kOffsetY, ilex_rd8(offset + 1));
    Set(handle, kSub, 1);
  }
  // The offsets are signed: 0xF0 puts the item 16 pixels left of or below its carrier.
  const int8_t dx = int8_t(Get(handle, kOffsetX)), dy = int8_t(Get(handle, kOffsetY));
  ilex_wr16(R(handle) + kX, uint32_t(ilex_rd16(R(carrier) + kX) + dx));
  ilex_wr16(R(handle) + kY, uint32_t(ilex_rd16(R(carrier) + kY) + dy));
  // The position is copied before these tests, so a fall starts where the carrier was last. A
  // carrier already released takes the item with it; only one seen in state 2 drops it.
  if (ilex_rd8(R(carrier) + kActive) == 0) {
    ilex_enter_state(handle, 3);
  } else if (ilex_rd8(R(carrier) + kState) == 2) {
    Set(handle, kStep, 1);
    Set(handle, kSub, 0);
  }
}

void ilex_item_fall(uint32_t handle) {
  const uint32_t r = R(handle);
  if (Get(handle, kSub) == 0) {
    ShowScript(handle, ilexrom::kItemBlank);
    ilex_fill(r + kFallSpeed, 4, 0);
    Set(handle, kSub, 1);
  }
  // Adds the upper 24 bits of the 16.16 speed. The lowest byte has no place in y and only builds
  // up within the speed.
  ilex_wr24(r + kY, (ilex_rd24(r + kY) + ilex_rd24(r + kFallSpeed)) & 0xFFFFFF);
  // The speed stops growing once its whole part is below -4: after 55 frames it is about -4.02
  // pixels a frame and stays there.
  if (int16_t(ilex_rd16(r + kFallSpeed)) >= -4) {
    const uint32_t speed = uint32_t(ilex_rd16(r + kFallSpeed)) << 16 | ilex_rd16(r + kFallSpeed + 2);
    const uint32_t slower = speed - 0x12B6u;
    ilex_wr16(r + kFallSpeed, slower >> 16);
    ilex_wr16(r + kFallSpeed + 2, slower);
  }
  int32_t depth = 0;
  if (ilex_probe_floor(handle, &depth) == 0) return;
  // The depth lifts the item from inside the floor tile onto its surface.
  ilex_wr16(r + kY, uint32_t(ilex_rd16(r + kY) + depth));
  Set(handle, kStep, 2);
  Set(handle, kSub, 0);
}

void ilex_item_pickup(uint32_t handle) {
  namespace pl = ilexplayer;
  if (Get(handle, kVisible) == 0) return;
  ilex_anim_step(handle);
  // Bit 0 is clear while the player's collisions are off: a missile hit doubles the byte, turning
  // 1 into 2.
  if ((ilex_rd8(pl::kRecord + pl::kActive) & 1) == 0) return;
  if (!Near(ilex_rd16(R(handle) + kX), ilex_rd16(ilexmap::kPlayerX)) ||
      !Near(ilex_rd16(R(handle) + kY), ilex_rd16(ilexmap::kPlayerY))) {
    return;
  }
  ilex_enter_state(handle, 2);
  // Written directly, so y stays as it is, unlike with ilex_obj_set_kind.
  Set(handle, kKind, 2);
  const uint8_t kind = Get(handle, kVariant);
  if (kind == 0) {
    ilex_wr16(R(handle) + kAnimFrame, ilexrom::kEmptyFrame);
    ilex_sound_code(16);
    ilex_wr8(pl::kArmourLost, 0);
    // In the altered form the armour comes back with the form's end.
    if (ilex_rd8(pl::kFormFlag) != pl::kFormAltered) {
      ilex_anim_set(ilex_player_pose_script(ilexrom::kStandPose, pl::kHandle), pl::kHandle);
    }
  } else if (kind <= 5) {
    ilex_wr16(R(handle) + kAnimFrame, ilexrom::kEmptyFrame);
    ilex_wr8(ilexmap::kWeaponNow, kind - 1u);
    PushServiceRequest(0x0800);
  } else if (kind <= 12) {
    // Variants 6-11 share an entry, 0 on stage 0 and 1 on later ones; variant 12 has entry 2 on
    // every stage.
    const uint32_t e = kind == 12 ? 2 : ilex_rd8(ilexmap::kStage) != 0 ? 1 : 0;
    TakeEntry(handle, ilexrom::kBonusEntries + 4 * e);
  } else if (kind <= 19) {
    // Indexed by the variant itself, so the first entry used, for 13, lies at +52.
    TakeEntry(handle, ilexrom::kScoreEntries + 4u * kind);
  }
}
