// Pieces of the game flow (stage_flow.h).
#include "titles/cedar/flow/stage_flow.h"

#include <algorithm>
#include <cstring>

#include "titles/cedar/console/cd_queue.h"
#include "titles/cedar/console/disc_files.h"
#include "titles/cedar/machine/machine.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/machine/tasks.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/sound/sound_requests.h"

const uint8_t cedar_stage_order[2 + 6] = {5, 0, 0, 1, 3, 5, 7, 128};
const uint8_t cedar_level_switch_bytes[4] = {0xFB, 0xFE, 0xFA, 0xF8};
const uint16_t cedar_slot_button_bits[8] = {0x20, 0x40, 0x80, 0x10, 0x08, 0x02, 0x04, 0x01};
uint8_t cedar_copy_counters[4] = {};

namespace {

// Plane cells of ours: the blank cell {0x5000, attribute 3} throughout.
template <uint32_t N>
constexpr CedarCopyRecord<N> Cells() {
  CedarCopyRecord<N> r{};
  // The count is stored low byte first: 1856 (0x740) becomes 0x40, 0x07.
  r.count[0] = uint8_t(N), r.count[1] = uint8_t(N >> 8);
  // Each four-byte cell reads 00 50 03 00, two words with the low byte first; the bytes not set
  // here stay zero from the initialiser.
  for (uint32_t i = 0; i + 4 <= N; i += 4) r.bytes[i + 1] = 0x50, r.bytes[i + 2] = 3;
  return r;
}

// Both counters are references into cedar_copy_counters, so they carry over from frame to frame. A
// frame that is not allowed returns before touching second, which keeps its count instead of
// starting again.
template <uint32_t N>
void Copy(CedarCopyRecord<N>& r, uint32_t to, uint8_t& first, uint8_t& second, bool allowed) {
  if (!allowed) return;
  // The old value is compared: 0 to 4 return on the first five allowed frames, and 5 lets the
  // sixth through.
  if (second++ < 5) return;
  const uint32_t address = cedar_image_addr(to);
  for (int i = 0; i < 4; ++i) r.destination[i] = uint8_t(address >> (8 * i));
  // The count in the record is capped at N, so the copy cannot read past r.bytes.
  const uint32_t count = std::min<uint32_t>(N, uint32_t(r.count[0] | r.count[1] << 8));
  std::memcpy(cedar_image() + to, r.bytes, count);
  // Clearing first as well closes the caller's condition until that counter has been raised again.
  first = second = 0;
}

}  // namespace

CedarCopyRecord<kCedarCopyBytesA> cedar_copy_record_a = Cells<kCedarCopyBytesA>();
CedarCopyRecord<kCedarCopyBytesB> cedar_copy_record_b = Cells<kCedarCopyBytesB>();

// Stage 3 matches at i = 2 and gives 5; stage 7 matches at i = 4 and gives 128, whose bit 7
// cedar_stage_end tests as the lap end. Only d0's low byte is compared and replaced.
void cedar_next_stage_lookup() {
  const uint8_t stage = uint8_t(cedar_cpu.d0);
  for (int i = 0; i < 6; ++i) {
    if (cedar_stage_order[2 + i] != stage) continue;
    // The last byte's follower is the byte behind the table; only stages of
    // the order before its end reach here in the game.
    const uint8_t next = i + 1 < 6 ? cedar_stage_order[3 + i] : stage;
    set_b(cedar_cpu.d0, next);
    cedar_cpu.a1 = Addr(&cedar_stage_order[3 + i]);
    return;
  }
}

void cedar_deferred_copy_a() {
  Copy(cedar_copy_record_a, kCedarCopyDestA, cedar_copy_counters[0], cedar_copy_counters[1], cedar_copy_counters[0] >= 6);
}

void cedar_deferred_copy_b() {
  Copy(cedar_copy_record_b, kCedarCopyDestB, cedar_copy_counters[2], cedar_copy_counters[3], cedar_copy_counters[2] != 0);
}

void cedar_stage_opening_setup() {
  // The set-up word stays at 4800 until cedar_stage_begin has returned; 4806 then adds bits 1 and
  // 2. The stage, area and scroll words are written before that call.
  wr16(cedar_wram(kWrLayerControl), 4800);
  cedar_clear_sprite_tables();
  cedar_task_sleep_frame();
  wr8(cedar_wram(kWrStage), kCedarOpeningStage);
  wr8(cedar_wram(kWrArea), 0);
  // The layers' scroll words: the first at 0, the second's y at 1024, the
  // rest at 256.
  for (uint32_t at : {0x6a0u, 0x6a6u, 0x6bau, 0x6c0u, 0x68au, 0x690u}) wr16(cedar_wram(at), 0);
  for (uint32_t at : {0x6aau, 0x6b0u}) wr16(cedar_wram(at), 1024);
  for (uint32_t at : {0x6c4u, 0x6cau, 0x694u, 0x69au}) wr16(cedar_wram(at), 256);
  cedar_stage_begin();
  wr16(cedar_wram(kWrLayerControl), 4806);
}

namespace {

// The accumulator is a 16.16 longword whose whole pixels lie in the word at +2, so adding 0x18000
// moves the view 1, 3, 4, 6 pixels from a start at 0 with no fraction.
constexpr uint32_t kWrOpeningCounter = 0xb62a, kWrOpeningAccumulator = 0xd00e, kWrOpeningScroll = 0x6a0,
                   kWrOpeningScrollCopy = 0x6fc;
constexpr uint8_t kOpeningEffect = 5, kOpeningTask = 6, kSkipButtons = 0x30;
constexpr uint16_t kOpeningFrames = 203, kOpeningSkipBefore = 193;
constexpr uint32_t kOpeningStep = 0x18000;  // 1.5 pixels a frame

void Sleep(uint32_t frames) {
  set_b(cedar_cpu.d0, frames);
  cedar_task_sleep();
}

void OpeningFrame() {
  // How long a pass lasts depends on the switches cedar_task_sleep_frame reads, so the opening's
  // counter counts passes of this routine.
  cedar_task_sleep_frame();
  cedar_fx_run_all();
  cedar_sprites_build();
}

}  // namespace

void cedar_stage_opening() {
  CedarCpuState& c = cedar_cpu;
  cedar_blocks_init();
  cedar_block_alloc();
  // The new block is addressed through a4, so these writes belong directly after the allocation.
  wr8(c.a4, 1);
  wr8(c.a4 + 31, kOpeningEffect);
  // One word write clears both the current and the previous input byte.
  wr16(cedar_wram(kWrPlayerInput), 0);
  cedar_stage_opening_setup();
  // The message number is stored before the task that blinks it is created.
  wr16(cedar_wram(kWrPromptMessage), rd8(cedar_wram(kWrPlayer2Active)) != 0 ? 12 : 11);
  set_w(c.d0, kOpeningTask);
  c.a0 = cedar_routine_addr(cedar_blink_message_task);
  cedar_task_create();
  cedar_snd_req_10();
  OpeningFrame();
  wr16(cedar_wram(kWrOpeningCounter), kOpeningFrames);
  wr16(cedar_wram(kWrOpeningAccumulator + 2), rd16(cedar_wram(kWrOpeningScroll)));
  cedar_cdq_seek(kCedarDiscNameTable[kCedarRowNumbered].position);
  for (;;) {
    OpeningFrame();
    const uint32_t at = cedar_wram(kWrOpeningAccumulator);
    wr32(at, rd32(at) + kOpeningStep);
    const uint32_t whole = rd16(at + 2);
    wr16(cedar_wram(kWrOpeningScroll), whole);
    // The copy trails by 64 and wraps within 1024: whole = 1 gives 961.
    wr16(cedar_wram(kWrOpeningScrollCopy), (whole - 64) & 0x3ff);
    cedar_read_player_input();
    const uint8_t now = rd8(cedar_wram(kWrPlayerInput)), before = rd8(cedar_wram(kWrPlayerInput + 1));
    const uint32_t counter = cedar_wram(kWrOpeningCounter);
    // A press counts once ten frames have passed.
    if ((now & ~before & kSkipButtons) != 0 && rd16(counter) < kOpeningSkipBefore) break;
    wr16(counter, rd16(counter) - 1u);
    if (rd16(counter) == 0) {
      Sleep(30);
      break;
    }
  }
  cedar_snd_push_240();
  cedar_blocks_init();
  // Both ways out of the loop arrive here, so the message task is killed after a skip too. d0 is
  // loaded again because the calls since its creation have used the register.
  set_w(c.d0, kOpeningTask);
  cedar_task_kill();
}
