// ILEX's blocks: the walk over the 30 records, the step of each by state
// (the set-up from the type's tables, the path and the behaviour by type
// while in view, the 30 frames of leaving, the release), the moving wall's
// push, the boxes' contents; and the blocks against the player's shots: a
// shot that touches a block of a type that shots can hit stops, and the
// block's fifteenth hit starts generator 7 at its place, which releases an
// enemy of type 7 there.
#include "titles/ilex/objects/blocks.h"

#include <initializer_list>

#include "titles/ilex/core/address_map.h"
#include "titles/ilex/core/pools.h"
#include "titles/ilex/core/services.h"
#include "titles/ilex/core/work_ram.h"
#include "titles/ilex/data/rom_layout.h"
#include "titles/ilex/map/generators.h"
#include "titles/ilex/objects/items.h"
#include "titles/ilex/objects/helpers.h"
#include "titles/ilex/player/player.h"

using namespace ilexblock;
using namespace ilexobj;

namespace {

constexpr auto R = ilex_record_of;
constexpr auto Get = ilex_field;
constexpr auto Set = ilex_set_field;

constexpr auto Live = ilex_live;

constexpr uint32_t kPlayer = ilexplayer::kHandle;
uint16_t X(uint32_t handle) { return ilex_rd16(R(handle) + kX); }
uint16_t Y(uint32_t handle) { return ilex_rd16(R(handle) + kY); }
int16_t Signed(uint32_t v) { return int16_t(uint16_t(v)); }
bool Within(int32_t d, int32_t a) { return d >= -a && d <= a; }

// The item a box leaves: item record 1, falling from where it was put.
void DropItem(uint32_t handle, uint32_t dy, uint8_t kind) {
  const uint32_t item = ilexitem::Handle(1);
  ilex_wr16(R(item) + kX, X(handle) + 100u);
  ilex_wr16(R(item) + kY, Y(handle) + dy);
  Set(item, kType, 1);
  Set(item, kVariant, kind);
  Set(item, kState, 0);
  Set(item, kStep, 0);
  Set(item, kActive, 1);
  Set(item, kVisible, 0);
}

// The behaviour of a block in view, by type.
void Act(uint32_t handle) {
  const uint8_t type = Get(handle, kType);
  const uint8_t sub = Get(handle, kSub);
  switch (type) {
    case 0: BlockCollect(handle); break;
    case 2: BlockPathStep(handle); break;
    case 3:
      if (Get(handle, kVariant) == 0) {
        BlockPathStep(handle);
      } else if (sub == 0) {
        // Gives way once stood on, until it is out of the world's bottom.
        if (Get(handle, kCarried) != 0) {
          Set(handle, kSub, 1);
          Set(handle, kFacing, 2);
        }
      } else if ((Y(handle) & 0x8000) != 0) {
        ilex_enter_state(handle, 2);
      } else {
        BlockMove(handle);
      }
      break;
    case 4: BlockWaitPlayer(handle); break;
    case 5:
      if (sub == 0) {
        Set(handle, kTurned, 0);
        Set(handle, kSub, 1);
      } else {
        ilex_block_push(handle);
      }
      break;
    default: break;
  }
}

}  // namespace

void BlockPoolFrame() {
  for (uint32_t n = kBlocks; n >= 1; --n) {
    const uint32_t b = Handle(kBlocks - n);
    if (Get(b, kActive) == 0) continue;
    ilex_wr8(ilexmap::kLoopSlot, n);
    if (((n + ilex_rd8(ilexmap::kFrameCount + 1)) & 15) == 0) ilex_obj_test_visible(b);
    ilex_block_step(b);
  }
}

void ilex_block_step(uint32_t handle) {
  const uint8_t type = Get(handle, kType), variant = Get(handle, kVariant);
  switch (Get(handle, kState)) {
    case 0: {
      Set(handle, kFacing, 0);
      Set(handle, kKind, ilex_rd8(ilexrom::kBlockKinds + type));
      const uint32_t script = ilex_rd16(ilex_rd16(ilexrom::kBlockScripts + 2u * type) + 2u * variant);
      ilex_wr16(R(handle) + kAnimPtr, script);
      ilex_wr16(R(handle) + kAnimFrame, script);
      ilex_wr16(R(handle) + kMoves, ilex_rd16(ilex_rd16(ilexrom::kBlockMoves + 2u * type) + 2u * variant));
      Set(handle, kHitCount, 15);
      ilex_enter_state(handle, 1);
      break;
    }
    case 1:
      switch (Get(handle, kStep)) {
        case 0:
          ilex_wr16(R(handle) + kPath, ilex_rd16(ilex_rd16(ilexrom::kBlockPaths + 2u * type) + 2u * variant));
          Set(handle, kPathCount, 0);
          Set(handle, kCarried, 0);
          Set(handle, kStep, 1);
          break;
        case 1:
          if (BlockInView(handle) != 0) Set(handle, kStep, 2);
          break;
        case 2:
          Act(handle);
          if (BlockInView(handle) == 0) Set(handle, kStep, 1);
          break;
        default: break;
      }
      break;
    case 2: {
      if (Get(handle, kStep) == 0) {
        Set(handle, kPush + 1, 30);
        Set(handle, kStep, 1);
      }
      const uint8_t n = Get(handle, kPush + 1);
      Set(handle, kPush + 1, n - 1u);
      if (n == 1) {
        Set(handle, kState, 3);
        Set(handle, kStep, 0);
      }
      break;
    }
    case 3:
      for (uint32_t field : {kActive, kVisible, kState, kStep, kSub}) Set(handle, field, 0);
      ilex_pool_push_block(handle);
      break;
    default: break;
  }
}

// The moving wall: along its path; it lifts a jumping player who is over
// it or turns one jumping at its side, and pushes out one on foot who
// overlaps it, at most 4 pixels a frame.
void ilex_block_push(uint32_t handle) {
  BlockPathStep(handle);
  const uint16_t px = ilex_rd16(ilexmap::kPlayerX), py = ilex_rd16(ilexmap::kPlayerY);
  if (ilex_rd8(ilexplayer::kRecord + ilexplayer::kState) == 2) {
    if (uint16_t(X(handle) - px + 20) < 41) BlockLiftPlayer(handle);
    else BlockSideTest(handle, kPlayer);
    return;
  }
  Set(handle, kTurned, 0);
  const int32_t d = Signed(X(handle) - px);
  if (!Within(Signed(Y(handle) - py), 16) || !Within(d, 32)) return;
  uint32_t overlap = uint32_t(d < 0 ? 32 + d : 32 - d);
  if (overlap > 4) overlap = 4;
  ilex_wr16(R(handle) + kPush, overlap);
  const uint32_t x = ilexplayer::kRecord + ilexplayer::kX;
  ilex_wr16(x, d < 0 ? ilex_rd16(x) + overlap : ilex_rd16(x) - overlap);
}

int32_t BlockInView(uint32_t handle) {
  const int32_t dx = Signed(X(handle) - ilex_rd16(ilexmap::kScrollX));
  const bool wide = Get(handle, kType) == 5;
  if (dx < (wide ? -192 : -64) || dx > (wide ? 448 : 320)) return 0;
  return Signed(Y(handle) - ilex_rd16(ilexmap::kScrollY) + 64) < 385 ? 1 : 0;
}

void BlockWaitPlayer(uint32_t handle) {
  if (Get(handle, kSub) == 0) {
    if (ilex_rd16(ilexmap::kPlayerX) > 6015) Set(handle, kSub, 1);
    return;
  }
  BlockPathStep(handle);
}

void BlockCollect(uint32_t handle) {
  ilex_anim_step(handle);
  if ((ilex_rd8(ilexmap::kFrameCount + 1) & 1) == 0 || Get(handle, kVisible) == 0) return;
  if (!Within(Signed(X(handle) - ilex_rd16(ilexmap::kPlayerX)), 12) ||
      !Within(Signed(Y(handle) - ilex_rd16(ilexmap::kPlayerY)), 8)) {
    return;
  }
  ilex_wr16(R(handle) + kAnimFrame, ilexrom::kOpenedBox);
  ilex_enter_state(handle, 2);
  switch (Get(handle, kVariant)) {
    case 0: BlockDropArmourItem(handle); break;
    case 1: BlockDropHighItem(handle); break;
    case 2:
    case 3: BlockOpenPoints(handle); break;
    default: break;
  }
}

void BlockDropArmourItem(uint32_t handle) {
  if (ilex_rd8(ilexplayer::kArmourLost) != 0) DropItem(handle, 0, 0);
}

void BlockDropHighItem(uint32_t handle) { DropItem(handle, 128, 19); }

// The points in the box: shown and posted; the box's bit of the
// collected boxes cleared.
void BlockOpenPoints(uint32_t handle) {
  Set(handle, kKind, 2);
  const uint32_t entry = ilexrom::kBoxPoints + 4u * Get(handle, kVariant);
  ilex_wr16(R(handle) + kAnimFrame, ilex_rd16(entry));
  PushServiceRequest(ilex_rd16(entry + 2));
  ilex_sound_code(29);
  const uint8_t slot = ilex_rd8(ilexmap::kLoopSlot);
  const uint32_t at = ilexmap::kBoxBits + slot / 8u;
  ilex_wr8(at, ilex_rd8(at) & ~ilex_rd8(ilexrom::kBitMasks + (slot & 7u)));
}

// The path: {direction, frames} pairs; frames with bit 7 set are followed
// by the address where the path goes on.
void BlockPathStep(uint32_t handle) {
  const uint8_t n = Get(handle, kPathCount);
  if (n != 0) {
    BlockMove(handle);
    Set(handle, kPathCount, n - 1u);
    return;
  }
  const uint32_t at = ilex_rd16(R(handle) + kPath);
  const uint8_t frames = ilex_rd8(at + 1);
  Set(handle, kFacing, ilex_rd8(at));
  Set(handle, kPathCount, frames & 0x7F);
  ilex_wr16(R(handle) + kPath, (frames & 0x80) != 0 ? ilex_rd16(at + 2) : at + 2);
}

void BlockMove(uint32_t handle) {
  const uint32_t entry = ilex_rd16(R(handle) + kMoves) + 4u * Get(handle, kFacing);
  AddVelocityXY(handle, entry);
  if (Get(handle, kCarried) == 0) return;
  if (ilex_rd8(ilexplayer::kRecord + ilexplayer::kState) == 2) AddVelocityX(kPlayer, entry);
  else AddVelocityXY(kPlayer, entry);
}

void AddVelocityXY(uint32_t handle, uint32_t entry) {
  ilex_obj_add_y(handle, entry + 2);
  AddVelocityX(handle, entry);
}

void AddVelocityX(uint32_t handle, uint32_t entry) { ilex_obj_add_x(handle, entry); }

void BlockLiftPlayer(uint32_t handle) {
  const int32_t below = Signed(Y(handle) - ilex_rd16(ilexmap::kPlayerY));
  if (!Within(Signed(X(handle) - ilex_rd16(ilexmap::kPlayerX)), 24) || below < 0 || below > 20) return;
  ilex_wr16(ilexplayer::kRecord + ilexplayer::kY, Y(handle) - 20u);
}

void BlockSideTest(uint32_t handle, uint32_t other) {
  const bool right_of = X(handle) >= ilex_rd16(ilexmap::kPlayerX);
  const uint8_t dir = Get(other, kFacing);
  if ((right_of && dir == 1) || (!right_of && dir == 2)) BlockTurnOther(handle, other);
}

void BlockTurnOther(uint32_t handle, uint32_t other) {
  if (Get(handle, kTurned) != 0) return;
  if (!Within(Signed(ilex_rd16(ilexmap::kPlayerY) - Y(handle)), 16) ||
      !Within(Signed(ilex_rd16(ilexmap::kPlayerX) - X(handle)), 32)) {
    return;
  }
  Set(other, kFacing, Get(other, kFacing) ^ 3u);
  Set(handle, kTurned, Get(handle, kTurned) + 1u);
}

// One shot a block a frame; a block whose count is spent only stops shots.
void ilex_block_shot_test() {
  for (uint32_t k = 0; k < kBlocks; ++k) {
    const uint32_t b = Handle(k);
    const uint8_t type = Get(b, kType);
    if (!Live(b) || ilex_rd8(ilexrom::kBlockShotFlags + type) == 0) continue;
    const uint32_t box = ilexrom::kBlockShotBoxes + 8u * type;
    for (uint32_t i = 0; i < ilexplayer::kShots; ++i) {
      const uint32_t s = ilexplayer::ShotHandle(i);
      if (!Live(s) || !ilex_box_axis(box, ilex_rd16(R(b) + kX), ilex_rd16(R(s) + kX)) ||
          !ilex_box_axis(box + 4, ilex_rd16(R(b) + kY), ilex_rd16(R(s) + kY))) {
        continue;
      }
      Set(s, kActive, Get(s, kActive) * 2u);
      ilex_enter_state(s, 2);
      Set(s, kStep, 1);
      const uint8_t hits = Get(b, kHitCount);
      if (hits != 0) {
        Set(b, kHitCount, hits - 1u);
        if (hits == 1) {
          const uint32_t g = ilexgen::GeneratorHandle(7);
          ilex_wr16(R(g) + ilexgen::kBlockX, ilex_rd16(R(b) + kX));
          ilex_wr16(R(g) + ilexgen::kBlockY, ilex_rd16(R(b) + kY));
          for (uint32_t field : {kState, kStep, kVisible}) Set(g, field, 0);
          Set(g, kActive, 1);
          // The block reads its path again from the start.
          Set(b, kStep, 0);
        }
      }
      break;
    }
  }
}
