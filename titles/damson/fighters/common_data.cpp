#include "titles/damson/fighters/common_data.h"

#include "titles/damson/player/player_dispatch.h"
#include "titles/damson/system/scratch_work.h"
#include "titles/damson/work/game_state.h"
#include "titles/damson/work/animation.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/player_work.h"

// The punch is a middle attack (class 0), the kick a low one (class 2).
// Holding back guards: standing guard type 1, crouching 2.
const uint8_t kPoseFrameData[kPoseFrames + 1][kFrameBytes] = {
    // time  attr  frame jump   body 1-3 weak atk push layer  guard crouch  tiles factor
    {1, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 1, 0, 1, 5, 0, 0, 0, 0, 0, 1, 0, 0, 0},  // stand
    {1, 0, 0, 0, 1, 0, 0, 0, 4, 4, 3, 4, 0, 1, 5, 0, 0, 0, 1, 0, 1, 0, 0, 0},  // crouch
    {1, 0, 0, 0, 2, 0, 0, 0, 1, 2, 3, 1, 0, 1, 5, 0, 0, 1, 0, 0, 1, 0, 0, 0},  // standing guard
    {1, 0, 0, 0, 3, 0, 0, 0, 4, 4, 3, 4, 0, 1, 5, 0, 0, 2, 1, 0, 1, 0, 0, 0},  // crouching guard
    {1, 0, 0, 0, 4, 0, 0, 0, 1, 2, 3, 1, 0, 1, 5, 0, 0, 0, 0, 0, 1, 2, 0, 0},  // punch: out
    {1, 0, 0, 0, 5, 0, 0, 0, 1, 2, 3, 1, 1, 1, 5, 0, 0, 0, 0, 0, 1, 2, 0, 0},  // struck
    {1, 0, 0, 0, 6, 0, 0, 0, 1, 2, 3, 1, 0, 1, 5, 0, 0, 0, 0, 0, 1, 1, 0, 0},  // back
    {1, 0, 0, 0, 7, 0, 0, 0, 1, 2, 3, 1, 0, 1, 5, 0, 0, 0, 0, 0, 1, 2, 0, 0},  // kick: out
    {1, 0, 0, 0, 8, 0, 0, 0, 1, 2, 3, 1, 2, 1, 5, 0, 0, 0, 0, 0, 1, 2, 0, 0},  // struck
    {1, 0, 0, 0, 9, 0, 0, 0, 1, 2, 3, 1, 0, 1, 5, 0, 0, 0, 0, 0, 1, 1, 0, 0},  // back
    {},
};

const uint8_t kCommonBodyBoxes[5][4] = {
    {0, 0, 0, 0},
    {0, 84, 8, 12},   // head
    {0, 56, 14, 18},  // body
    {0, 20, 12, 20},  // legs
    {0, 36, 14, 28},  // crouching
};

// x, y, half-width, half-height, strength, hit id, sound, guard class, hit
// level, random rows (healthy, weak), kind.
const uint8_t kCommonAttackBoxes[9][12] = {
    {},
    {30, 70, 14, 6, 3, 2, 40, 0, 1, 1, 2, 0},   // light punch
    {32, 14, 16, 8, 5, 3, 41, 2, 2, 2, 3, 0},   // light kick, low
    {30, 70, 14, 6, 4, 4, 41, 0, 1, 1, 2, 0},   // medium punch
    {30, 64, 16, 10, 6, 5, 42, 4, 2, 2, 3, 9},  // heavy punch: the launch
    {32, 40, 16, 10, 5, 6, 41, 4, 1, 2, 3, 8},  // medium kick: the hop
    {30, 40, 16, 10, 6, 7, 42, 4, 2, 2, 3, 13}, // crouching heavy punch: the crumple
    {34, 10, 18, 8, 4, 8, 41, 1, 1, 2, 3, 0},   // crouching kick: the trip
    {26, 50, 16, 12, 4, 9, 41, 0, 1, 1, 2, 0},  // the jump attack
};

const uint8_t kCommonPushBoxes[2][4] = {{0, 0, 0, 0}, {0, 48, 16, 48}};

namespace {
struct CharData {
  uint8_t rows[2][kFighterCharacters][32];
  constexpr CharData() : rows() {
    for (int t = 0; t < 2; ++t) {
      for (int c = 0; c < kFighterCharacters; ++c) {
        for (int i = 0; i < 32; ++i) rows[t][c][i] = uint8_t(16 * t + c + i);
      }
    }
  }
};
constexpr CharData kCharData;
}  // namespace

const uint8_t* fighter_char_data(int32_t version, int32_t character) {
  return kCharData.rows[version == 2 ? 0 : 1][character >= 0 && character < kFighterCharacters ? character : 0];
}

// One entry, the same for every victim.
constexpr HoldOffset kCommonHold[1] = {{48, 0, 0, 0}};
const HoldOffsetTable kCommonHoldOffsets = hold_table_make(kCommonHold, 1, {});

const CharacterRecord kCommonCharacter = {{kCommonBodyBoxes[0], kCommonBodyBoxes[0], kCommonBodyBoxes[0],
                                            kCommonBodyBoxes[0], kCommonAttackBoxes[0], kCommonPushBoxes[0]}};

namespace {
struct CpuTable {
  int8_t bytes[512];
  constexpr CpuTable() : bytes() {
    for (int i = 0; i < 8; ++i) {
      for (int l = 0; l < 32; ++l) {
        bytes[i * 32 + l] = int8_t(2 + l / 4 + i);
        bytes[256 + i * 32 + l] = int8_t((l * 7 + i * 3) % 7 - 3);
      }
    }
  }
};
constexpr CpuTable kCpu;

}  // namespace

const int8_t kFighterCpuTable[512] = {
#define R8(i) kCpu.bytes[i], kCpu.bytes[i + 1], kCpu.bytes[i + 2], kCpu.bytes[i + 3], kCpu.bytes[i + 4], \
              kCpu.bytes[i + 5], kCpu.bytes[i + 6], kCpu.bytes[i + 7]
#define R64(i) R8(i), R8(i + 8), R8(i + 16), R8(i + 24), R8(i + 32), R8(i + 40), R8(i + 48), R8(i + 56)
    R64(0), R64(64), R64(128), R64(192), R64(256), R64(320), R64(384), R64(448)
#undef R64
#undef R8
};
