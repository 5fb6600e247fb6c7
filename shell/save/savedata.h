// The shell's two entries on the memory stick and the requests that save,
// load, delete or measure them.
//
// E000 (the system data) is the title area followed by the system data's
// byte form; E001 (the checkpoints) is one 4096-byte image with a directory
// of the 19 titles and one state block per title. A SavedataRequest is one
// operation as a screen or a save flow advances it once per frame: it waits
// for the save controller, takes the power lock, starts the utility, answers
// its questions, copies loaded data back into the shell and finishes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "shell/title/record_area.h"
#include "shell/title/title_config.h"

// ---- E000 ---------------------------------------------------------------------

// The area's checksum field: a u16 over area bytes 0-14213, taken with the
// field itself zeroed, so that a reader can verify it.
inline constexpr size_t kSystemSaveChecksumOffset = kRecordAreaChecksum.offset;
inline constexpr size_t kSystemSaveChecksumSpan = kRecordAreaChecksum.end();

// ---- E001 ---------------------------------------------------------------------

struct CheckpointTitleRecord {
  uint8_t used;  // 1: the title has a checkpoint
  uint8_t pad0[3];
  uint32_t offset;  // of the block from the start of the image
  uint32_t size;
  uint8_t game_level;  // 0 Normal, 1 Hard, 2 Custom
  uint8_t pad1[3];
};
static_assert(sizeof(CheckpointTitleRecord) == 16);

struct CheckpointDirectory {
  CheckpointTitleRecord records[kTitleCount];
  int32_t options[kTitleCount][7];  // a title's option words, taken at Custom level
  uint32_t total;                   // 844 + the sum of the block sizes
  uint16_t checksum;                // over the total - 844 block bytes
  uint16_t zero;
};
static_assert(sizeof(CheckpointDirectory) == 844);
static_assert(offsetof(CheckpointDirectory, options) == 304);
static_assert(offsetof(CheckpointDirectory, total) == 836);
static_assert(offsetof(CheckpointDirectory, checksum) == 840);

inline constexpr uint32_t kCheckpointDirectoryBytes = sizeof(CheckpointDirectory);

// Whether the directory at the start of `image` (`bytes` long) is one to
// use: every block from 844 on and inside the total, the total within 4096
// and the image, this title's block (when used) of the state size, and the
// blocks matching the checksum. An empty directory (total 0, no record
// used) is one too.
bool CheckCheckpointDirectory(const uint8_t* image, uint32_t bytes, int32_t title, int32_t state_size);

struct CheckpointBlock {
  const uint8_t* data;  // null: no block
  uint32_t size;
};
// Lays the blocks out in title order after the directory: each record's
// offset and size, the total and the checksum are set, and the directory
// and the blocks are written over the start of `image`. A block that would
// not fit the image is dropped and its record freed. The blocks may lie in
// the image itself.
void AssembleCheckpointImage(CheckpointDirectory& dir, const CheckpointBlock (&blocks)[kTitleCount], uint8_t* image);

// ---- Requests -------------------------------------------------------------------

// Request kinds.
enum : int32_t {
  kReqSystemAutoSave = 0,
  kReqSystemAutoLoad = 1,
  kReqCheckpointStartupCheck = 2,
  kReqCheckpointLoad = 3,
  kReqCheckpointDelete = 4,
  kReqSystemSave = 5,
  kReqSystemLoad = 6,
  kReqDelete = 7,
  kReqSystemAskedSave = 8,
  kReqSystemAskedLoad = 9,
  kReqCheckpointImageLoad = 10,
  kReqCheckpointTitleLoad = 11,
  kReqCheckpointSave = 12,
  kReqCheckpointAutoSave = 13,
  kReqSystemSizeQuery = 14,
  kReqCheckpointSizeQuery = 15,
};

struct SavedataRequest {
  SavedataRequest();

  // Owners re-arm a request with a kind for its next operation.
  void Arm(int32_t k) {
    phase = 0;
    kind = k;
    answer = -1;
  }

  uint8_t phase;         // 0 waiting to start, 1 running, 2 finishing, 3 done
  int32_t kind;          // -1 after construction
  int32_t utility_kind;  // the operation kind of the memory-stick layer
  uint8_t automatic;     // questions answered yes, results acknowledged
  int32_t answer;        // this frame's: -1 none, 0 yes, 1 no, 2 OK
  uint8_t loaded;        // set by the finish of kinds 1, 5 and 6
};

// Advances the request once: 1 while it runs, 0 when it is done or skipped.
int32_t RunSavedataRequest(SavedataRequest* request);
void StartSavedataRequest(SavedataRequest* request);
void PollSavedataRequest(SavedataRequest* request);
void FinishSavedataRequest(SavedataRequest* request);
void DrawSavedataMessage(SavedataRequest* request);
// Frees the request when bit 0 of the flags is set.
void DeleteSavedataRequest(SavedataRequest* request, uint32_t flags);

// Preparations of the utility's parameters.
void PrepareSystemDataSave();
void PrepareSystemDataSizeQuery();
void PrepareSystemDataLoad();
void PrepareCheckpointSave();
void PrepareCheckpointLoad();
void PrepareCheckpointQuery();

// 0 when the start-up load of the system data is to be skipped (play word
// 4); else 1 when the system save file is on the stick.
int32_t CheckSystemSaveFile();

// The save icon, a 144 x 80 PNG kept in the module.
const uint8_t* GetSaveIcon();
uint32_t GetSaveIconSize();

// The texts of the message window for a status (null when none).
void SavedataMessageText(int32_t status, const char** line1, const char** line2);
