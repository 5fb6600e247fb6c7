// The memory stick and the savedata utility: one utility operation at a
// time, stepped from the end of each frame, its result turned into a small
// error number, a status word that tells the save screens which question or
// result to show, the screens' answers, and the stick's insertion watch.
//
// All state is static and lives for the whole run. Everything runs on the
// main thread except MemoryStickCallback, which runs on the callback-watch
// thread and writes only the stick-present cache and the watch flags.
#pragma once

#include <cstdint>

#include "console/utility.h"

// Status word values.
enum : int32_t {
  kSdStatusIdle = 0,
  kSdStatusRunning = 1,
  kSdStatusSaving = 16,
  kSdStatusLoading = 17,
  kSdStatusDeleting = 18,
  kSdAskOverwrite = 0x20000019,
  kSdAskCreate = 0x2000001A,
  kSdAskLoad = 0x2000001B,
  kSdAskDelete = 0x2000001C,
  kSdAskNoStick = 0x2000001D,
  kSdAskNoSpace = 0x2000001E,
  kSdAskNoData = 0x2000001F,
  kSdSaved = 0x40000013,
  kSdLoaded = 0x40000014,
  kSdDeleted = 0x40000015,
  kSdSaveFailed = 0x40000016,
  kSdLoadFailed = 0x40000017,
  kSdDeleteFailed = 0x40000018,
  kSdSized = 0x40000020,
  kSdSizeFailed = 0x40000021,
};
inline constexpr int32_t kSdQuestionBit = 0x20000000;
inline constexpr int32_t kSdResultBit = 0x40000000;

// Error numbers.
enum : int32_t {
  kSdErrOther = -1,
  kSdErrNone = 0,
  kSdErrCancelled = 1,
  kSdErrAborted = 2,
  kSdErrType = 3,
  kSdErrNoStick = 4,
  kSdErrRemoved = 5,
  kSdErrNoSpace = 6,
  kSdErrProtected = 7,
  kSdErrAccess = 8,
  kSdErrBroken = 9,
  kSdErrNoData = 10,
  kSdErrParams = 11,
  kSdErrInternal = 12,
  kSdErrNoDisc = 13,
  kSdErrBusy = 14,
};

// Operation kinds: 0-9 the utility's modes, 10 automatic load with
// questions, 11 automatic save with questions, 12 none.
enum : uint32_t {
  kSdAutoLoad = 0,
  kSdAutoSave = 1,
  kSdLoad = 2,
  kSdSave = 3,
  kSdListLoad = 4,
  kSdListSave = 5,
  kSdListDelete = 6,
  kSdDelete = 7,
  kSdSizes = 8,
  kSdAutoDelete = 9,
  kSdAskedLoad = 10,
  kSdAskedSave = 11,
  kSdNone = 12,
};

inline constexpr uint32_t kSavedataBufferBytes = 524288;

// Set-up. Each string setter copies only a non-null text, cut to its field.
void SavedataResetParams();
void SavedataSetGameName(const char* text);
void SavedataSetSaveName(const char* text);
void SavedataSetFileName(const char* text);
void SavedataSetTexts(const char* title, const char* save_title, const char* detail);
void SavedataSetParentalLevel(uint8_t level);
void SavedataSetIcon(const void* address, uint32_t size);
void SavedataSetIcon1(const void* address, uint32_t size);
void SavedataSetPic1(const void* address, uint32_t size);
void SavedataSetSnd0(const void* address, uint32_t size);
void SavedataSetNewData(const void* address, uint32_t size, const char* title);
void SavedataSetKey(const uint8_t* bytes);  // exactly 16 bytes
// Copies the data into the utility data buffer; more than the buffer holds
// is refused (data size 0, which no save start accepts).
void SavedataSetData(const void* source, uint32_t size);
uint8_t* SavedataGetData(uint32_t* size);
void SavedataClearBuffer();

// Running.
void SavedataSetMode(uint32_t kind);
// 0 when the operation started; -1 when it was refused.
int32_t SavedataStart();
// The per-frame step, while the savedata dialog is the active one.
void SavedataStep();
int32_t SavedataGetStatus();
int32_t SavedataGetError();
// Marks the operation's data as broken (error 9): a reader that found it
// unusable reports it this way.
void SavedataReportBrokenData();
// 0 when the answer was taken, -1 otherwise.
int32_t SavedataAnswer(int32_t value);
int32_t SavedataAcknowledge();
int32_t SavedataGetNeededSpace();
// 1 the entry's file exists, 0 it does not, -1 the stick could not tell.
int32_t SavedataFileExists();

// Memory stick.
void MemoryStickInit();
int32_t IsMemoryStickInserted();
void RegisterMemoryStickCallback();
int MemoryStickCallback(int count, int event, void* common);
void MsStartWatch();
void MsStopWatch();
int32_t MsInsertedWhileWatching();
void MsAckInserted();

// For tests: the parameter block as the utility sees it, and the kind.
const SceUtilitySavedataParam& SavedataParamsForTests();
uint32_t SavedataKindForTests();
