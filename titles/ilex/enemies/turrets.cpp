// ILEX's turrets: types 16 and 17, which watch and fire straight ahead,
// and type 18, which waits for the player at its height, then opens and
// fires high, low or both and closes again. Each runs its own visibility
// test every 16th frame; their watch and fire steps are kills.cpp's.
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

// Types 16 and 17: the watch count and its list's read position.
constexpr uint32_t kCount = 22, kList = 24;
// Type 18: the two counters, their lists' read positions, the direction
// bits, the pause (the open and close steps' countdown).
constexpr uint32_t kFirst = 22, kSecond = 23, kFirstList = 24, kSecondList = 26, kDirections = 28, kPause = 29;

bool RightOfPlayer(uint32_t handle) {
  return int16_t(ilex_rd16(R(handle) + kX)) >= int16_t(ilex_rd16(ilexmap::kPlayerX));
}
// The list a rank quarter reads, from a table of four addresses.
uint32_t ByRank(uint32_t table) { return ilex_rd16(table + ((ilex_rd8(ilexmap::kRank) & 0x30u) >> 3)); }
void OwnVisibility(uint32_t handle) {
  if (((ilex_rd8(ilexmap::kFrameCount + 1) + ilex_rd8(ilexmap::kLoopSlot)) & 15) == 0) ilex_obj_test_visible(handle);
}
void Next(uint32_t handle, uint32_t field) { Set(handle, field, Get(handle, field) + 1u); }

}  // namespace

namespace {

// The turrets' lifecycle: their own visibility test, the set-up, the steps
// once seen (step 0 waits to be), the dying and release of the type table.
void Lifecycle(uint32_t handle, void (*setup)(uint32_t), void (*alive)(uint32_t)) {
  OwnVisibility(handle);
  switch (Get(handle, kState)) {
    case 0:
      setup(handle);
      ilex_enter_state(handle, 1);
      break;
    case 1:
      if (Get(handle, kStep) == 0) {
        if (Get(handle, kVisible) != 0) Set(handle, kStep, 1);
      } else {
        alive(handle);
      }
      break;
    case 2: ilex_enemy_dying(handle); break;
    default: ilex_enemy_release(handle); break;
  }
}

void Type16SetUp(uint32_t handle) {
  Set(handle, kKind, 1);
  Set(handle, kFacing, RightOfPlayer(handle) ? 1 : 0);
  ilex_anim_start_facing(handle, ilexrom::kWatchScripts);
  ilex_wr16(R(handle) + kList, ByRank(ilexrom::kTurretLists));
  Set(handle, kCount, ilex_byte_list_next(R(handle) + kList));
}

void Type16Alive(uint32_t handle) {
  if (Get(handle, kStep) == 1) Type16Watch(handle);
  else if (Get(handle, kStep) == 2) Type16Fire(handle);
}

}  // namespace

void ilex_enemy_type_16(uint32_t handle) { Lifecycle(handle, Type16SetUp, Type16Alive); }

namespace {

// The hop: open to the player at its height, the patterns by the
// counters' ends.
void Type18Hop(uint32_t handle) {
  switch (Get(handle, kSub)) {
    case 0: {
      Set(handle, kActive, 0x81);
      Set(handle, kFacing, RightOfPlayer(handle) ? 3 : 1);
      ilex_anim_set(ilexrom::kWallTurretScript, handle);
      Set(handle, kDirections, 0);
      const int16_t dy = int16_t(ilex_rd16(ilexmap::kPlayerY) - ilex_rd16(R(handle) + kY));
      if (dy >= -48 && dy <= 48) Next(handle, kSub);
      break;
    }
    case 1:
    case 2: {
      const bool first = Get(handle, kSub) == 1;
      const uint32_t counter = first ? kFirst : kSecond;
      const uint8_t n = uint8_t(Get(handle, counter) - 1u);
      Set(handle, counter, n);
      if (n == 0) {
        Set(handle, counter, ilex_byte_list_next(R(handle) + (first ? kFirstList : kSecondList)));
        Set(handle, kDirections, Get(handle, kDirections) | (first ? 2u : 1u));
      }
      Next(handle, kSub);
      break;
    }
    case 3: {
      const uint8_t bits = Get(handle, kDirections);
      if (bits != 0) Set(handle, kActive, 1);
      const uint32_t entry = ilexrom::kWallTurretSteps + 2u * bits;
      Set(handle, kStep, ilex_rd8(entry));
      Set(handle, kSub, ilex_rd8(entry + 1));
      break;
    }
    default: break;
  }
  if (Get(handle, kVisible) == 0) {
    Set(handle, kStep, 0);
    Set(handle, kSub, 0);
  }
}

}  // namespace

void ilex_enemy_type_18(uint32_t handle) {
  Lifecycle(
      handle,
      [](uint32_t h) {
        Set(h, kKind, 8);
        Set(h, kFacing, RightOfPlayer(h) ? 3 : 1);
        ilex_anim_set(ilexrom::kWallTurretScript, h);
        ilex_anim_step(h);
        const uint32_t lists = ByRank(ilexrom::kWallTurretLists);
        const uint32_t entry = lists + ((ilex_rd8(ilexmap::kFrameCount + 1) + ilex_rd8(ilexmap::kLoopSlot)) & 3u);
        Set(h, kFirst, ilex_rd8(entry));
        Set(h, kSecond, ilex_rd8(entry + 1));
        ilex_wr16(R(h) + kFirstList, lists);
        ilex_wr16(R(h) + kSecondList, lists);
        Set(h, kPause, 4);
      },
      [](uint32_t h) {
        switch (Get(h, kStep)) {
          case 1: Type18Hop(h); break;
          case 2: Type18FireHigh(h); break;
          case 3: Type18FireLow(h); break;
          case 4: Type18FireBoth(h); break;
          default: break;
        }
      });
}
