/*
 * Sets the player, enemies and camera to their places when a stage starts, and cycles some palette
 * colours while stage 0 or 3 runs. ilex_player_start_position turns the restart table's entry into
 * the map position, which ilex_camera_start then reads, so the player must be placed first.
 * ilex_place_list fills records from a pool that has to be filled beforehand, and
 * ilex_enemy_start_list uses it for the stage's enemies. The colour cycling is separate and takes
 * its base colours from the load buffer, so that buffer has to keep its last picture.
 */
#include <initializer_list>

#include "titles/ilex/flow/stage_start.h"

#include "portlayer/x320_build.h"
#include "shell/system/debug_print.h"
#include "titles/ilex/core/address_map.h"
#include "titles/ilex/core/pools.h"
#include "titles/ilex/core/services.h"
#include "titles/ilex/core/work_ram.h"
#include "titles/ilex/flow/flow.h"
#include "titles/ilex/map/map.h"
#include "titles/ilex/objects/helpers.h"
#include "titles/ilex/port/main_loop.h"
#include "titles/ilex/port/renderer.h"

using namespace ilexmap;
using namespace ilexstart;
using namespace ilexobj;

// One row a phase, put over colours 2 to 5 of the palette row; the second and fourth phases are
// alike.
const uint16_t kIlexStage0Cycle[4][4] = {
    {0x5200, 0x4940, 0x628C, 0x628C},
    {0x5200, 0x5200, 0x628C, 0x0000},
    {0x4940, 0x5200, 0x0000, 0x628C},
    {0x5200, 0x5200, 0x628C, 0x0000},
};
// One row a phase for colours 1 to 7, with the second and fourth alike here too.
const uint16_t kIlexStage3Cycle[4][7] = {
    {0x0000, 0x0000, 0x1814, 0x2018, 0x2018, 0x015E, 0x01DE},
    {0x1814, 0x2018, 0x0000, 0x0000, 0x2018, 0x015E, 0x015E},
    {0x1814, 0x2018, 0x1814, 0x215E, 0x2018, 0x015E, 0x01DE},
    {0x1814, 0x2018, 0x0000, 0x0000, 0x2018, 0x015E, 0x015E},
};

namespace {

constexpr uint32_t kPlayer = 0x0500, kPlayerHandle = 0x0510;
constexpr uint32_t kGenerators = 0x0680;
constexpr uint32_t kEventState = 0x0663;

}  // namespace

void ilex_player_start_position() {
  ilex_wr8(kArmourLost, 0);
  ilex_wr8(kAirborne, 0);
  const uint32_t table = ilex_rd16(kRestartTables + 2u * ilex_rd8(kRestartPoint));
  // Four bytes a stage: stage 2 has its entry at table + 8.
  const uint32_t entry = table + 4u * ilex_rd8(kStage);
  const uint8_t c = ilex_rd8(entry), b = ilex_rd8(entry + 1), e = ilex_rd8(entry + 2), f = ilex_rd8(entry + 3);
  ilex_wr16(ilexcam::kMapPos, uint32_t(c) << 8 | b);
  // The cursor lies 0x4000 below the map position: 0x412B gives 0x012B.
  ilex_wr16(ilexcam::kMapCursor, uint32_t(uint8_t(c - 64)) << 8 | b);
  ilex_wr16(0x00E2, e);
  ilex_wr16(0x00E4, f);
  ilex_wr8(kPlayer + kActive, 1);
  ilex_wr8(kPlayer + kVisible, 1);
  ilex_fill(kPlayer + kState, 3, 0);
  ilex_wr8(kPlayer + kFormTimer, 0);
  ilex_wr8(kFormFlag, 128);
  // The map position holds the column in its low 5 bits and the row above them; each becomes the
  // high byte of a coordinate, with e and f as the low bytes. Position 0x412B gives x 0x0Bxx and,
  // from (0x41 << 3 | 1) & 0xFF, y 0x09xx.
  ilex_wr16(kPlayer + kX, (uint32_t(b) & 0x1F) << 8 | e);
  ilex_wr16(kPlayer + kY, (((uint32_t(c) << 3) | (uint32_t(b) >> 5)) & 0xFF) << 8 | f);
  ilex_wr8(kPlayer + kKind, 3);
  ilex_wr8(kPlayer + kMoveDir, 1);
  ilex_wr16(kPlayer + kAnimPtr, kPlayerStartScript);
  ilex_wr8(kPlayer + kAnimTimer, 0);
  // The script pointer and timer must be set before this step, which runs the script once at once.
  ilex_anim_step(kPlayerHandle);
  PushServiceRequest(0x0800);
  for (uint32_t k = 0; k < kIlexShotPool.records; ++k) {
    // Shots left over from before the start are dropped.
    for (uint32_t field : {kActive, kVisible, kState, kStep, kSub}) ilex_wr8(kIlexShotPool.record(k) + field, 0);
  }
}

void ilex_enemy_start_list() {
  ilex_wr8(0x00B2, ilex_rd8(kGeneratorByte));
  ilex_wr16(0x00B3, kGeneratorTable);
  ilex_wr8(kSpawnBudget, 6);
  ilex_wr8(kEventState, 0);
  ilex_wr8(kEventState + 1, 0);
  for (uint32_t k = 0; k < 16; ++k) {
    const uint32_t r = kGenerators + 32 * k;
    ilex_wr8(r + kActive, 0);
    ilex_wr8(r + kState, 0);
    ilex_wr8(r + kStep, 0);
    ilex_fill(r + 6, 4, 0);
    // Each of the 16 generators carries its own index as its type.
    ilex_wr8(r + kType, k);
  }
  // The stage lists lie in bank 2, so the bank is chosen before the address is read and stays
  // chosen while the list is.
  SelectRomBank(2);
  ilex_place_list(kIlexEnemyPool, ilex_rd16(kStageLists + 4u * ilex_rd8(kStage)));
}

// A count of 0 wraps to 255: the list places entries until the pool is
// empty.
void ilex_place_list(const IlexPool& pool, uint32_t at) {
  uint8_t n = ilex_rd8(at++);
  uint32_t handle = 0;
  // The pool is asked first, so an empty one ends the list before anything is written.
  while (ilex_pool_pop(pool, &handle) == 0) {
    const uint32_t r = ilex_record_of(handle);
    ilex_wr8(r + kType, ilex_rd8(at));
    ilex_wr8(r + kVariant, ilex_rd8(at + 1));
    ilex_wr16(r + kX, ilex_rd16(at + 2));
    ilex_wr16(r + kY, ilex_rd16(at + 4));
    ilex_fill(r + kState, 3, 0);
    ilex_wr8(r + kActive, 1);
    ilex_wr8(r + kVisible, 0);
    at += 6;
    if (--n == 0) break;
  }
}

int32_t ilex_camera_start() {
  using namespace ilexcam;
  const uint32_t r = kRecord;
  PushServiceRequest(0x0600);
  ilex_cursor_init();
  ilex_cursor_counts();
  const uint8_t counters[4] = {1, 30, 1, 30};
  ilex_copy_in(r + kRightCounter, counters, 4);
  ilex_fill(r + kRowOffset, 4, 0);
  ilex_wr8(r + kColParity, 16);
  ilex_wr8(r + kRowParity, 16);
  // Every position of the camera comes from the map position, so that must already be set for this
  // stage.
  const uint32_t m = ilex_rd16(kMapPos);
  ilex_wr16(r + kRowPos, m);
  ilex_wr16(r + kNextRowPos, m);
  ilex_wr16(r + kNextMapPos, m);
  ilex_wr16(r + ilexcam::kX, (m & 0x1F) << 8);
  ilex_wr8(r + ilexcam::kX + 2, 0);
  // Times 8 moves the row bits up to the high byte: 0x412B gives 0x0900, matching the player's
  // row, but only four bits of it are kept.
  ilex_wr16(r + ilexcam::kY, (m * 8) & 0x0F00);
  ilex_wr8(r + ilexcam::kY + 2, 0);
  ilex_wr16(r + kVspeed, kSlowSpeeds);
  // Each cursor's second word starts equal to its first, so this has to follow ilex_cursor_init.
  for (uint32_t cursor : {kRightCursor, kLeftCursor, kUpCursor, kDownCursor}) ilex_wr16(cursor + 2, ilex_rd16(cursor));
  ilex_wr8(r + kFillCount, 18);
  ilex_wr8(r + ilexcam::kState, 0);
  ilex_wr8(r + ilexcam::kStep, 1);
  return 0;
}

// ---- Colour cycling -----------------------------------------------------------------------

uint64_t ilex_cycle_source(uint32_t stage, uint32_t x, uint32_t y) {
  // The position's offset, as a 32-bit unsigned shift of the difference: a
  // position before the data's colours gives an offset far past them.
  const uint32_t d = stage == 0 ? uint32_t(x + 192 * y - 0x16736) >> 1 : uint32_t(16 * x + 192 * y - 0x194EC) >> 2;
  // Stage 0 at (0, 480) gives 92160 - 91958 = 202, halved to 101, so byte 404. The product is
  // 64-bit because a wrapped difference times 4 can pass 32 bits and would otherwise fall back
  // inside the buffer.
  return 4ull * d;
}

void ilex_stage_palette_anim() {
  const uint16_t frame = ilex_rd16(kFrameCount);
  const uint8_t stage = ilex_rd8(kStage);
  // The colours change every 8 frames, so the four phases take 32.
  if ((frame & 7) != 0 || (stage != 0 && stage != 3)) return;
  const uint32_t phase = (frame >> 3) & 3;
  const uint32_t x = uint32_t(bg_clut_x), y = uint32_t(bg_clut_y);
  const uint64_t from = ilex_cycle_source(stage, x, y);
  // A row is 16 colours of 2 bytes, hence 32. The message is printed once for the whole run, not
  // once a stage.
  if (from + 32 > kLoadBufferBytes) {
    static bool said = false;
    if (!said) {
      FaultPrint("ILEX: the colour cycling of stage %u at palette (%u, %u) reads past the loaded picture; nothing cycles\n",
                 unsigned(stage), unsigned(x), unsigned(y));
      said = true;
    }
    return;
  }
  alignas(4) uint16_t row[16];
  const uint8_t* bytes = ilex_buffers.load + from;
  // The bytes are low first and joined one by one, so the source needs no alignment.
  for (uint32_t i = 0; i < 16; ++i) row[i] = uint16_t(bytes[2 * i] | bytes[2 * i + 1] << 8);
  if (stage == 0) {
    for (uint32_t i = 0; i < 4; ++i) row[2 + i] = kIlexStage0Cycle[phase][i];
    gpu_load_clut16_y480(row, int32_t(x), int32_t(y + 5));
  } else {
    for (uint32_t i = 0; i < 7; ++i) row[1 + i] = kIlexStage3Cycle[phase][i];
    gpu_load_clut16_y480(row, int32_t(x), int32_t(y + 4));
  }
}
