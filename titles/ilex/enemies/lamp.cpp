// ILEX's lamp, type 14: its kinds change through a kind list as its script
// steps (a post with its flame, then the flame flaring); a count of a byte
// list by rank, run down every 32nd frame while it is seen, turns it to
// its second script and kind list. It dies in place: its dying state only
// counts its step on, and its release frees the slot alone.
#include "titles/ilex/core/address_map.h"
#include "titles/ilex/core/pools.h"
#include "titles/ilex/core/work_ram.h"
#include "titles/ilex/data/rom_layout.h"
#include "titles/ilex/enemies/enemies.h"
#include "titles/ilex/objects/helpers.h"

using namespace ilexenemy;

namespace {

constexpr auto R = ilex_record_of;
constexpr auto Get = ilex_field;
constexpr auto Set = ilex_set_field;

// The count, its list's read position, the kind list's read position.
constexpr uint32_t kCount = 22, kCountList = 24, kKindList = 26;

void StartScript(uint32_t handle, uint32_t script, uint32_t kinds) {
  ilex_anim_set(script, handle);
  Set(handle, kAnimTimer, 2);
  ilex_wr16(R(handle) + kKindList, kinds);
}

}  // namespace

void ilex_enemy_type_14(uint32_t handle) {
  if (((ilex_rd8(ilexmap::kFrameCount + 1) + ilex_rd8(ilexmap::kLoopSlot)) & 15) == 0) ilex_obj_test_visible(handle);
  switch (Get(handle, kState)) {
    case 0: {
      Set(handle, kKind, ilex_rd8(ilexrom::kLampKinds));
      StartScript(handle, ilexrom::kLampScript, ilexrom::kLampKinds);
      ilex_wr16(R(handle) + kCountList, ilex_rd16(ilexrom::kLampCounts + ((ilex_rd8(ilexmap::kRank) & 0x30u) >> 3)));
      Set(handle, kCount, ilex_byte_list_next(R(handle) + kCountList));
      ilex_enter_state(handle, 1);
      break;
    }
    case 1: {
      if (Get(handle, kVisible) == 0) break;
      if (((ilex_rd8(ilexmap::kFrameCount + 1) + 1u) & 31) == 0) {
        const uint8_t n = uint8_t(Get(handle, kCount) - 1u);
        Set(handle, kCount, n);
        if (n == 0) {
          Set(handle, kCount, ilex_byte_list_next(R(handle) + kCountList));
          StartScript(handle, ilexrom::kLampFlareScript, ilexrom::kLampFlareKinds);
          ilex_obj_set_kind(ilex_rd8(ilexrom::kLampFlareKinds), handle);
        }
      }
      if (Get(handle, kAnimTimer) == 0) ilex_obj_set_kind(ilex_byte_list_next(R(handle) + kKindList), handle);
      ilex_anim_step(handle);
      break;
    }
    case 2: Set(handle, kStep, Get(handle, kStep) + 1u); break;
    default: ilex_enemy_free_slot(handle); break;
  }
}
