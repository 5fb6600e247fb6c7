// ILEX's disc emulation. The console release named every disc file by its
// disc position; the one file the port needs, the data image (entry 19), is
// a gzip file that the first read of one of its sectors inflates into a
// module buffer, and every read after is a copy out of it. The other
// entries hold nothing: a read of them copies nothing.
//
// The drive's commands go into a ring of request records (portlayer's
// CdRequest) that the vertical-blank callback steps. The writers never look
// for room, and the drive is a stub whose status query answers 0: a wait
// never completes, so the read index moves on only over records that end at
// once. What a player hears of the requests happens when they are queued: a
// track request starts the shell's music track, the pause and resume set
// and clear its pause flag, the repeat request sets its repeat count.
//
// The data image is outside data: a file that is missing, cannot be read,
// is larger than the read buffer, does not inflate or inflates to fewer
// than its 883 sectors fails the read (-1) with the reason kept for the
// start-up's report (ilex_cd_fault), and a read past the image's sectors
// copies nothing and is reported.
#pragma once

#include <cstdint>

#include "portlayer/cd_request.h"
#include "titles/ilex/data/image_layout.h"

// ---- The position table ------------------------------------------------------

struct IlexCdEntry {
  uint8_t key[4];    // BCD minute, second, frame, 0
  const char* path;  // null: the entry holds nothing
};
inline constexpr int kIlexCdEntries = 38;
inline constexpr int kIlexImageEntry = 19;
inline constexpr int kIlexEmptyEntry = 4;  // asked for by the start-up, holds nothing
inline constexpr int kIlexMusicEntry = 34;
extern const IlexCdEntry kIlexCdTable[kIlexCdEntries];
inline const uint8_t* ilex_cd_key(int entry) { return kIlexCdTable[entry].key; }
inline constexpr const char* kIlexImagePath = "disc0:/PSP_GAME/USRDIR/ILEX/PSX_DATA/ILEX_USA_DAT.GZ";
inline constexpr const char* kIlexImageName = "ILEX_USA_DAT.GZ";

// The data image's buffer: the loaded flag, the 883 sectors and one spare
// byte.
inline constexpr uint32_t kIlexImageBufferBytes = ilexdata::kImageBytes + 1;
struct IlexImageBuffer {
  uint8_t loaded;
  uint8_t bytes[kIlexImageBufferBytes];
};
extern IlexImageBuffer ilex_image;

// Copies `count` sectors from sector `first` of the file whose key matches
// into `destination`. -1 for a count not above 0, a file that cannot be
// loaded (the reason kept) or sectors past the image (reported); otherwise
// the queue's write index, also when nothing is copied (a null or unknown
// key, an entry without data).
int ReadCdSectors(uint8_t* destination, int32_t count, const uint8_t* key, int32_t first);
// The reason the last load of the image failed ("is missing", "does not
// inflate (0x80000108)"...), null when none did.
const char* ilex_cd_fault();

// What the last read into a buffer filled: its bytes and sectors (0 bytes
// when no read filled it). The picture loaders check against it.
struct IlexFill {
  uint32_t bytes = 0;
  int32_t first = 0;
  int32_t count = 0;
};
IlexFill ilex_cd_filled(const uint8_t* buffer);

// ---- The request queue ---------------------------------------------------------------

// Sets the queue up over `records` (all -1, both indices 0, mode byte 10);
// n, or -1 when it is set up already.
int CdQueueInit(int32_t n, CdRequest* records);
// One step (the vertical-blank callback's): the read index, -1 without a
// queue or while the drive check runs.
int CdQueueStep();
// The request writers: the new write index.
int CdRequestPauseResume(int32_t mode);  // 0 pause, 1 resume, else a wait alone
int CdRequestTrack(uint8_t file, uint8_t channel);  // 0 for a channel of 16 or more
int CdRequestStreamAt(const uint8_t* key);
int CdRequestMixVolume(int32_t left_left, int32_t left_right, int32_t right_right, int32_t right_left);
int CdRequestRepeat(int32_t n);
// Hands the volumes to the drive at once (no effect); 0.
int CdSetMixVolume(int32_t left_left, int32_t left_right, int32_t right_right, int32_t right_left);

struct IlexCdQueueState {
  CdRequest* records = nullptr;
  int32_t n = 0;
  uint16_t write = 0;
  uint16_t read = 0;
  uint8_t mode = kCdModeInitial;
  uint8_t last_key[4] = {};
  int32_t check_state = 0;  // the drive check: 0 not running
  int32_t check_count = 0;
  int32_t volume_state = 0;  // of CheckCdVolume
};
const IlexCdQueueState& ilex_cd_queue();

// The drive the queue talks to: its status query (2 complete, 5 error),
// its commands (1 accepted) and the volume check's sector read (1 read, 0
// still working, 16 the lid open). The module's is the port layer's stub.
struct IlexCdDrive {
  int32_t (*sync)(int32_t mode, uint8_t* result);
  int32_t (*command)(uint8_t command, const uint8_t* parameters, uint8_t* result);
  int32_t (*read_sector)(int32_t sector, uint8_t* out);
};
// Null puts the stub back (tests).
void ilex_cd_set_drive(const IlexCdDrive* drive);
// One step of the volume check: 2 the disc's identifier is "CD001", 1 it
// is not, 16 the lid is open, -1 while it works.
int CheckCdVolume();

// The image unloaded, the queue gone, the drive the stub (tests).
void ilex_cd_reset_for_tests();
