// The console request queue of CEDAR's program: a ring of typed requests
// (disc commands, delays, image loads, stream starts, the disc-audio mix)
// that the game loop steps once a pass, in the order and with the timing of
// the earlier console's drive: a two-phase command is issued in one pass and
// completes in the next. With the drive's entry points answering at once,
// the queue only keeps that order; a drive that stops answering is
// recovered from (state 1-4) and the interrupted request repeated.
//
// A producer queues its group only when every entry it needs is free: a
// request that has not ended is never written over.
#pragma once

#include <cstdint>

#include "portlayer/cd_request.h"
#include "titles/cedar/console/console_stubs.h"

// The queue's state.
struct CedarQueue {
  CdRequest* entries = nullptr;  // null: no queue
  uint16_t last = 0;             // entry count - 1
  uint16_t write = 0;
  uint16_t read = 0;
  int32_t phase = 0;  // of the request at the read index: 0 not started, 1 issued
  uint8_t mode = 10;  // the drive's mode byte
  uint8_t status = 0;  // the drive's status byte, as its sync query leaves it
  uint8_t last_position[4] = {};
  // The running read.
  int32_t remaining = 0;  // sectors still to come; -1 failed
  int32_t last_seen = 0;
  int32_t stall = 0;
  uint8_t* buffer = nullptr;
  // Recovery.
  int32_t recovery = 0;  // 0 normal, 1-4 recovering
  int32_t skip_check = 0;
  int32_t recovery_count = 0;
  int32_t check_phase = 0;  // of the disc check
  CedarCdCallback saved_sync = nullptr;
  CedarCdCallback saved_read = nullptr;
  CedarCdCallback saved_ready = nullptr;
};
CedarQueue& cedar_cdq();

// A read that makes no progress for this many passes has failed.
inline constexpr int32_t kCdStallPasses = 300;
// Passes of an unready drive after which it is started again.
inline constexpr int32_t kCdReinitPasses = 301;

int cedar_cdq_init(int32_t count, CdRequest* entries);  // count, or -1 when a queue is set
int cedar_cdq_close();                                     // 0, or -1 without a queue
void cedar_cdq_flush(int32_t mode);
int cedar_cdq_busy_stub(int32_t needed);  // 0: the queue never reports itself full
int cedar_cdq_write_index();
int cedar_cdq_head_type();  // -1 when idle
// One pass: the read index, or -1 without a queue or while recovering.
int cedar_cdq_step();

// Producers: the new write index, or -1 when refused.
int cedar_cdq_delay(int32_t frames);
int cedar_cdq_seek(const uint8_t* position);  // null: the entry keeps its old position bytes
int cedar_cdq_seek_p(const uint8_t* position);
int cedar_cdq_play(const uint8_t* position);
int cedar_cdq_read_stream(const uint8_t* position);
int cedar_cdq_filter(uint8_t file, uint8_t channel);
int cedar_cdq_stop();
// Dropped (nothing queued) unless seven entries are free.
void cedar_cdq_read_chain(uint8_t* buffer, int32_t count, const uint8_t* position);

// For the other producers of the library: queues one request when its entry
// is free (the new write index), else -1.
int cedar_cdq_put(int16_t type, int32_t argument, const uint8_t* position, uint32_t pointer);
// Whether the next `count` entries are free.
bool cedar_cdq_has_room(int32_t count);

// One recovery step.
void cedar_cd_recover();
// One step of the disc check: -1 while it runs, 2 the right disc, 1 another
// one, 16 the lid is open, 0 no disc.
int cedar_cd_check_disc(int32_t reset);

// The frame callback through which the program learns that a disc read has
// finished.
using CedarFrameCallback = void (*)(int32_t value);
CedarFrameCallback cedar_set_frame_callback(CedarFrameCallback callback);  // the previous one
int cedar_call_frame_callback(int32_t value);  // the write index
