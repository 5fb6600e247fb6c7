// The earlier console's disc request records: the entries of the request
// queues through which the port titles' programs hand their disc commands,
// delays, image loads and mixing volumes to the drive, a step per vertical
// blank or game-loop pass. The record and its request numbers are the
// library's; each title keeps its own queue and its own drive (CEDAR's
// checks for room and runs commands in two phases; ILEX's never checks, and
// its drive never completes a wait).
#pragma once

#include <cstddef>
#include <cstdint>

// One queue entry.
struct CdRequest {
  int16_t type;         // request number; -1 free
  int32_t argument;     // count, mode byte, frames, packed volumes or a rectangle, by type
  uint8_t position[4];  // disc position (BCD minute, second, sector, 0), or file and channel
  uint32_t pointer;     // callback, data, stream record or packed volumes, by type
};
static_assert(sizeof(CdRequest) == 16);
static_assert(offsetof(CdRequest, argument) == 4 && offsetof(CdRequest, position) == 8 &&
              offsetof(CdRequest, pointer) == 12);

// Request numbers.
enum : int16_t {
  kReqFree = -1,
  kReqWaitReady = 0,
  kReqRead = 2,
  kReqSetPosition = 3,
  kReqSetMode = 4,
  kReqGetLocation = 5,
  kReqSeek = 6,
  kReqSeekAudio = 7,
  kReqPlay = 8,
  kReqPause = 9,
  kReqStop = 10,
  kReqReadStream = 11,
  kReqFilter = 12,
  kReqTimChain = 256,
  kReqSoundTransfer = 257,
  kReqSoundWait = 259,
  kReqImage = 261,
  kReqDelay = 512,
  kReqStreamStart = 513,
  kReqFrameCallback = 514,
  kReqReadyCallback = 515,
  kReqMix = 516,
};

// The drive's mode byte as the queues start it, and what the mode requests
// do to it: the streaming read ORs kCdModeStream in, the resume
// kCdModeResume, the pause and the stop AND kCdModeStopMask.
inline constexpr uint8_t kCdModeInitial = 10;
inline constexpr uint8_t kCdModeStream = 0x48;
inline constexpr uint8_t kCdModeResume = 0x49;
inline constexpr uint8_t kCdModeStopMask = 0xBE;
