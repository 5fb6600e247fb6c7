// CEDAR's streamed stage graphics. Five stages have more scenery than
// video memory holds; while one is played the program calls the frame
// step once a frame. At fixed places of the stage it reads the next chunk
// file of the stage's graphics set into the read buffer (the read ends in
// the request queue's frame callback, cedar_cd_read_done) and later
// unpacks its chunks, one a frame and two a page, into the pages they
// replace (stream_sets.h). Two sequences, A and B, run side by side; each
// waits only for its own read. A stage that reaches an unpack before its
// read is done waits in pause state 3 until it is.
//
// A chunk file comes from the disc: its count, its offsets and each chunk
// are checked against the bytes the read brought, and a bad chunk is
// reported and left out (its page is not uploaded).
#pragma once

#include <cstdint>

#include "titles/cedar/graphics/lz.h"

// The stream state word shared with graphics-bank slot 4.
enum : int32_t {
  kGfxStreamIdle = 0,
  kGfxStreamBankWaits = 1,   // a slot-4 load waits for the stream step
  kGfxStreamBankLoaded = 2,  // a slot-4 load was just made
  kGfxStreamUnpacking = 3,
};
extern int32_t cedar_gfx_stream_state;

// One sequence's state.
struct CedarStreamSeq {
  uint8_t sequence;       // 255 none
  uint8_t chunk;          // the chunk counter
  uint8_t read_request;
  uint8_t read_pending;   // read, chunks not yet unpacked
  uint8_t unpack_active;
  uint8_t read_done;      // its own read has ended
  uint8_t wait;           // frames waited after a slot-4 load
};

struct CedarStream {
  uint8_t set;  // 255 no streaming
  int32_t x, y, last_x, last_y;
  uint8_t moving_left;
  CedarStreamSeq a, b;
  uint8_t pair;  // the chunk-pair counter (0 or 1), one for both sequences
  // The sets' own flags. Set 0: passed x 2890 and 3536, the one-shot
  // unpack done (set 2 too); set 1: F, G, passed x 4000; set 3: the flag
  // the program reads; set 4: H, J, K and finished.
  uint8_t passed_2890, passed_3536, one_shot;
  uint8_t f, g, passed_4000;
  uint8_t set3_flag;
  uint8_t h, j, k, finished;
};
extern CedarStream cedar_stream_gfx;

// The program's words of the set: the set (0 without a player record), and
// the second form: -1 for the stage byte 0x80, else the set.
extern int16_t cedar_gfx_set_word;
extern int16_t cedar_gfx_set_alt_word;

// The graphics set of stages 0-7 (255 streams nothing).
inline constexpr uint8_t kCedarStageSets[8] = {0, 1, 255, 2, 255, 3, 255, 4};

void cedar_gfx_set_select();
void cedar_gfx_set_select_alt();
// Clears every flag and counter; sequence B 255.
void cedar_gfx_stream_reset();
// Ask the disc layer to load the set's chunk files ahead of use.
void cedar_gfx_preload_a();
void cedar_gfx_preload_b();
// Once a frame: the position (work RAM +0x86c, +0x86e), the triggers, then
// the reads and steps of A and B.
void cedar_gfx_stream_frame();
void cedar_gfx_stream_triggers();
void cedar_gfx_stream_read();
void cedar_gfx_stream_step();
void cedar_gfx_stream_read_b();
void cedar_gfx_stream_step_b();
// The frame callback of the request queue: the read of a sequence ended
// (and a stage waiting for it goes on).
void cedar_cd_read_done(int32_t value);

// The read buffer (image offset) and what the last read brought into it;
// the pages' unpack buffers.
inline constexpr uint32_t kCedarChunkUnpack0 = 0x1b8000, kCedarChunkUnpack1 = 0x1bc000, kCedarChunkBytes = 0x4000;
uint32_t cedar_stream_read_bytes();

// For tests: the state as at module start.
void cedar_gfx_stream_reset_for_tests();
