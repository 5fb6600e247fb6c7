/*
 * Runs one savedata utility operation at a time and tracks whether a memory stick is inserted.
 * Callers fill the shared parameter block through the setters, choose a kind, start it and then
 * call SavedataStep repeatedly; a step counter picks the driver's next move. Asked saves and loads
 * pause for an answer or an acknowledgement, while the other kinds run through without either.
 * When an operation ends the block is reset, so names, key, data size and files must be set again
 * before the next one, while the error and the size records remain readable. The stick watch
 * shares the same state record and is updated by a kernel callback.
 */
#include "shell/save/memory_stick.h"

#include <cstdio>
#include <cstring>

#include "console/io.h"
#include "console/kernel.h"
#include "console/sysparam.h"
#include "shell/system/power.h"
#include "shell/netplay/wireless.h"

namespace {

// The size-query records the utility fills, and the mode kept beside them
// while the automatic save runs its query.
struct SizeRecords {
  SceUtilitySavedataMsFreeInfo free_info;
  SceUtilitySavedataMsDataInfo data_info;
  SceUtilitySavedataUsedDataInfo used_info;
  int32_t kept_mode;
};

// Shared by the drivers and the stick callback. The meaning of a step number depends on kind: step
// 1 polls the utility in GenericStep but starts the size query in AutoSaveStep.
struct SavedataState {
  int32_t status;
  int32_t error;
  int32_t answer;  // -2 after start-up, -1 none yet, 0 yes, 1 no, 2 acknowledged
  uint32_t kind;
  int32_t step;    // -1 when idle
  int32_t watch;   // bit 7 watching, bit 0 inserted while watching
  int32_t size_pass;
  int32_t stick_present;
  SizeRecords sizes;
  SceUID callback_id;
};

constexpr int32_t kWatchOn = 0x80;
constexpr int32_t kWatchInserted = 0x01;

// Dialog phase: 0 none, 1 running, 2 shut down requested.
enum : int32_t { kPhaseNone = 0, kPhaseRunning = 1, kPhaseShutdown = 2 };

constexpr char kSavedataRoot[] = "ms0:PSP/SAVEDATA";

SceUtilitySavedataParam g_params;
SceUtilitySavedataNewData g_new_data;
// Used for both directions: SavedataSetData fills it before a save, and a load writes into it. The
// alignment starts it on a 64-byte cache line of its own.
alignas(64) uint8_t g_buffer[kSavedataBufferBytes];
SavedataState g_state;
int32_t g_phase = kPhaseNone;

// Null leaves the field as it was, while an empty text clears it. At most N - 1 characters are
// copied over zeroes, so the result is terminated: a 20-byte field keeps 19 characters of a longer
// text.
template <size_t N>
void CopyField(char (&field)[N], const char* text) {
  if (text == nullptr) return;
  size_t n = strnlen(text, N - 1);
  std::memset(field, 0, N);
  std::memcpy(field, text, n);
}

// Keeps only the address, so the caller's memory must stay valid until the utility has finished
// with it.
void SetFile(SceUtilitySavedataFileData& f, const void* address, uint32_t size) {
  f.buf = const_cast<void*>(address);
  f.bufSize = size;
  f.size = size;
  f.unused = 0;
}

bool IsLoadKind(uint32_t k) { return k == kSdAutoLoad || k == kSdLoad || k == kSdListLoad || k == kSdAskedLoad; }
bool IsSaveKind(uint32_t k) { return k == kSdAutoSave || k == kSdSave || k == kSdListSave || k == kSdAskedSave; }

bool KeySet() {
  for (uint8_t b : g_params.key) {
    if (b) return true;
  }
  return false;
}

// The start checks: every field the operation needs is there.
bool LoadCheck() {
  // The wipe comes before the tests, so a load never shows bytes left from an earlier operation.
  // It also means that data placed by SavedataSetData is lost as soon as a load is checked, even
  // if the check fails.
  SavedataClearBuffer();
  return g_params.gameName[0] && g_params.saveName[0] && (g_state.kind != kSdListLoad || g_params.saveNameList) &&
         g_params.dataBuf && g_params.dataBufSize && KeySet();
}

// Unlike a load, a save also needs a file name, a nonzero data size and an icon. The size test is
// what turns away data that SavedataSetData found too large.
bool SaveCheck() {
  return g_params.gameName[0] && g_params.saveName[0] && g_params.fileName[0] &&
         (g_state.kind != kSdListSave || g_params.saveNameList) && g_params.dataSize && g_params.dataBuf &&
         g_params.dataBufSize && g_params.icon0FileData.buf && KeySet();
}

int32_t MapError(int32_t result) {
  // The cast is needed because the utility's codes are negative as int32_t. Codes that differ only
  // by operation fold into one: 0x80110301, 0x80110341, 0x80110381 and 0x801103C1 all become
  // kSdErrNoStick. Results 0, 1 and 2 pass through, and an unlisted code becomes kSdErrOther.
  switch (uint32_t(result)) {
    case 0: return 0;
    case 1: return 1;
    case 2: return 2;
    case 0x80110300: return kSdErrType;
    case 0x80110301: case 0x80110341: case 0x80110381: case 0x801103C1: return kSdErrNoStick;
    case 0x80110302: case 0x80110342: case 0x80110382: case 0x801103C2: return kSdErrRemoved;
    case 0x80110383: return kSdErrNoSpace;
    case 0x80110344: case 0x80110384: return kSdErrProtected;
    case 0x80110305: case 0x80110345: case 0x80110385: case 0x801103C5: return kSdErrAccess;
    case 0x80110306: case 0x80110386: case 0x801103C6: return kSdErrBroken;
    case 0x80110307: case 0x80110347: case 0x801103C7: return kSdErrNoData;
    case 0x80110308: case 0x80110348: case 0x80110388: case 0x801103C8: return kSdErrParams;
    case 0x8011030B: case 0x8011034B: case 0x8011038B: case 0x801103CB: return kSdErrInternal;
    case 0x80110309: return kSdErrNoDisc;
    default: return kSdErrOther;
  }
}

// The kind's codes for success and failure.
void KindCodes(uint32_t kind, int32_t& ok, int32_t& failed) {
  if (IsLoadKind(kind)) {
    ok = kSdLoaded, failed = kSdLoadFailed;
  } else if (IsSaveKind(kind)) {
    ok = kSdSaved, failed = kSdSaveFailed;
  } else if (kind == kSdSizes) {
    ok = kSdSized, failed = kSdSizeFailed;
  } else {
    // Any kind that is not a load, a save or the size query lands here and reports the delete
    // codes.
    ok = kSdDeleted, failed = kSdDeleteFailed;
  }
}

void UtilityStart() {
  int r = sceUtilitySavedataInitStart(&g_params);
  if (r < 0) {
    // Nothing started: the operation ends at the next poll with the refusal.
    g_params.base.result = r;
    // With no dialog started the utility's status is NONE, which together with this phase makes
    // UtilityPoll return true, so a refusal takes the same path as a finished dialog.
    g_phase = kPhaseShutdown;
    return;
  }
  g_phase = kPhaseRunning;
}

// True once the dialog has run its course.
bool UtilityPoll() {
  // Must be called repeatedly after UtilityStart. The phase is tested beside the status so that
  // shutdown is requested once, and so that a NONE seen while still running is not taken for the
  // end. True is returned for a single call, as the phase then drops to none.
  int s = sceUtilitySavedataGetStatus();
  if (s == PSP_UTILITY_DIALOG_VISIBLE && g_phase == kPhaseRunning) {
    sceUtilitySavedataUpdate(2);
  } else if (s == PSP_UTILITY_DIALOG_QUIT && g_phase == kPhaseRunning) {
    sceUtilitySavedataShutdownStart();
    g_phase = kPhaseShutdown;
  } else if (s == PSP_UTILITY_DIALOG_NONE && g_phase == kPhaseShutdown) {
    g_phase = kPhaseNone;
    return true;
  }
  return false;
}

// Zeroes the size records, points the block at them and names the save the
// data record asks about.
void AttachSizeRecords() {
  std::memset(&g_state.sizes.free_info, 0, sizeof g_state.sizes.free_info);
  std::memset(&g_state.sizes.data_info, 0, sizeof g_state.sizes.data_info);
  std::memset(&g_state.sizes.used_info, 0, sizeof g_state.sizes.used_info);
  g_params.msFree = &g_state.sizes.free_info;
  g_params.msData = &g_state.sizes.data_info;
  g_params.utilityData = &g_state.sizes.used_info;
  CopyField(g_state.sizes.data_info.gameName, g_params.gameName);
  CopyField(g_state.sizes.data_info.saveName, g_params.saveName);
}

// The error is left in place for SavedataGetError, although the status goes idle. An insertion
// noted during the operation is acknowledged only on success; after an error it stays pending.
void Finish() {
  g_state.status = kSdStatusIdle;
  ClearUtilityDialog();
  SavedataResetParams();  // also drops the key until the next operation
  g_state.step = -1;
  g_state.size_pass = 0;
  if (g_state.error == 0) MsAckInserted();
}

int32_t FinishedError() {
  int32_t e = MapError(g_params.base.result);
  // An abort result counts as a failure only when abortStatus is nonzero.
  if (e == kSdErrAborted && g_params.abortStatus == 0) e = 0;
  return e;
}

void GenericStep() {
  switch (g_state.step) {
    case 0:
      if (g_state.kind == kSdSizes) AttachSizeRecords();
      UtilityStart();
      g_state.step = 1;
      // Holds the calling thread for one second (1,000,000 microseconds) right after the start,
      // for the kinds from kSdLoad to kSdAutoDelete.
      if (g_state.kind >= kSdLoad && g_state.kind <= kSdAutoDelete) sceKernelDelayThread(1000000);
      break;
    case 1: {
      if (!UtilityPoll()) break;
      g_state.error = FinishedError();
      int32_t ok, failed;
      KindCodes(g_state.kind, ok, failed);
      if (g_state.error != 0) {
        g_state.status = failed;
      } else if (g_state.kind == kSdSizes && g_state.size_pass == 0) {
        // Second pass: does the entry itself load?
        g_params.fileName[0] = 0;
        // Only the utility's mode changes; kind stays kSdSizes, so the second pass still ends with
        // the size codes.
        g_params.mode = PSP_UTILITY_SAVEDATA_AUTOLOAD;
        // The load would write the stored icon into ours; it needs none.
        SetFile(g_params.icon0FileData, nullptr, 0);
        // Marks the second pass before it starts, so that its end takes the final branch instead
        // of starting another load. The step stays at 1 and the same poll serves both passes.
        g_state.size_pass = 1;
        if (LoadCheck()) {
          UtilityStart();
          break;
        }
        g_state.error = kSdErrParams;
        g_state.status = failed;
      } else {
        g_state.status = ok;
      }
      // The outcome stays in status until the next step, when Finish sets it to idle. A caller has
      // to read it between the two.
      g_state.step = 2;
      break;
    }
    case 2: Finish(); break;
    default: break;
  }
}

// The driver waits at `step` for the screen's answer.
void WaitForAnswer(int32_t step) {
  // SavedataAnswer and SavedataAcknowledge accept a value only while the answer is -1, so it is
  // reset here, which also discards an earlier reply.
  g_state.answer = -1;
  g_state.step = step;
}

// Step 51 of the question drivers: the utility's result, which then waits
// for its acknowledgement at step 101.
void AwaitResult(int32_t ok, int32_t failed) {
  if (!UtilityPoll()) return;
  g_state.error = FinishedError();
  g_state.status = g_state.error ? failed : ok;
  g_state.answer = -1;
  g_state.step = 101;
}

// An asked save runs size query, question, save, acknowledgement. With no entry present and a yes,
// the steps are 0, 1, 2, 10, 20, 30, 31, 50, 51, 101. A failed query skips to 100 and waits for
// its acknowledgement at 101.
void AutoSaveStep() {
  switch (g_state.step) {
    case 0:
      g_params.overwrite = 0;
      g_state.step = 1;
      break;
    case 1:
      AttachSizeRecords();
      // The query and the save share one parameter block, so the save's mode is set aside here and
      // put back at step 2. Otherwise step 50 would run another size query.
      g_state.sizes.kept_mode = g_params.mode;
      g_params.mode = PSP_UTILITY_SAVEDATA_SIZES;
      UtilityStart();
      g_state.step = 2;
      break;
    case 2:
      if (!UtilityPoll()) break;
      g_params.mode = g_state.sizes.kept_mode;
      g_state.error = FinishedError();
      // A missing stick or missing data does not stop the save at this point: the error is cleared
      // and the question is still asked. Any other error ends the operation.
      if (g_state.error == 0 || g_state.error == kSdErrNoStick || g_state.error == kSdErrNoData) {
        g_state.error = 0;
        g_state.step = 10;
      } else {
        g_state.status = kSdSizeFailed;
        g_state.step = 100;
      }
      break;
    case 10: g_state.step = 20; break;
    // Only a certain "not there" (0) asks about creating. Both 1 and the undecided -1 ask about
    // overwriting.
    case 20: g_state.step = SavedataFileExists() == 0 ? 30 : 35; break;
    case 30:
    case 35:
      g_state.status = g_state.step == 30 ? kSdAskCreate : kSdAskOverwrite;
      g_state.answer = -1;
      // Moves 30 to 31 and 35 to 36, the steps that wait for the answer.
      g_state.step += 1;
      break;
    case 31:
    case 36:
      if (g_state.answer == 0) {
        g_state.status = kSdStatusSaving;
        g_state.step = 50;
      } else if (g_state.answer == 1) {
        // A no ends the operation at once, without an acknowledgement, and leaves kSdErrCancelled
        // as the error.
        g_state.error = kSdErrCancelled;
        Finish();
      }
      break;
    case 50:
      UtilityStart();
      g_state.step = 51;
      break;
    case 51: AwaitResult(kSdSaved, kSdSaveFailed); break;
    case 100: WaitForAnswer(101); break;
    case 101:
      if (g_state.answer == 2) {
        Finish();
        SavedataClearBuffer();
      }
      break;
    case 200: WaitForAnswer(201); break;
    case 201:
      if (g_state.answer == 0) {
        Finish();
        SavedataClearBuffer();
      } else if (g_state.answer == 1) {
        g_state.status = kSdStatusRunning;
        g_state.step = 0;
      }
      break;
    default: break;
  }
}

void AutoLoadStep() {
  switch (g_state.step) {
    case 0: g_state.step = 10; break;
    case 10: g_state.step = 20; break;
    case 20:
      // Only a stat that says "no such file" proves the entry missing; a
      // stick that cannot tell is left to the load to report.
      if (SavedataFileExists() != 0) {
        g_state.status = kSdStatusLoading;
        UtilityStart();
        g_state.step = 51;
      } else {
        g_state.error = kSdErrNoData;
        g_state.status = kSdAskNoData;
        g_state.step = 200;
      }
      break;
    case 51: AwaitResult(kSdLoaded, kSdLoadFailed); break;
    case 101:
      if (g_state.answer == 2) Finish();  // the loaded data stays for the reader
      break;
    case 200: WaitForAnswer(201); break;
    case 201:
      if (g_state.answer == 0) {
        Finish();
      } else if (g_state.answer == 1) {
        // A no goes back to the start, so the entry is looked for again, for instance after
        // another stick was inserted. A yes ends the operation with kSdErrNoData still set.
        g_state.step = 0;
      }
      break;
    default: break;
  }
}

}  // namespace

// ---- Set-up -------------------------------------------------------------------

void SavedataResetParams() {
  // Clears the whole block, so it has to run before the setters, not after them. The buffer's
  // contents are untouched; only its address and capacity are entered again.
  g_params = SceUtilitySavedataParam{};
  g_params.base.size = kSavedataParamSize;
  g_params.base.language = 1;
  int swap = 0;
  if (sceUtilityGetSystemParamInt(PSP_SYSTEMPARAM_ID_INT_BUTTON_PREFERENCE, &swap) != 0) swap = 0;
  g_params.base.buttonSwap = swap;
  // These four are thread priorities, where a smaller number runs first: sound at 0x42 goes ahead
  // of graphics, font and access.
  g_params.base.graphicsThread = 0x43;
  g_params.base.accessThread = 0x45;
  g_params.base.fontThread = 0x44;
  g_params.base.soundThread = 0x42;
  g_params.overwrite = 0;
  g_params.dataBuf = g_buffer;
  g_params.dataBufSize = kSavedataBufferBytes;
  g_params.secureVersion = 0;
}

void SavedataSetGameName(const char* text) { CopyField(g_params.gameName, text); }
void SavedataSetSaveName(const char* text) { CopyField(g_params.saveName, text); }
void SavedataSetFileName(const char* text) { CopyField(g_params.fileName, text); }

void SavedataSetTexts(const char* title, const char* save_title, const char* detail) {
  CopyField(g_params.sfoParam.title, title);
  CopyField(g_params.sfoParam.savedataTitle, save_title);
  CopyField(g_params.sfoParam.detail, detail);
}

void SavedataSetParentalLevel(uint8_t level) { g_params.sfoParam.parentalLevel = level; }
void SavedataSetIcon(const void* address, uint32_t size) { SetFile(g_params.icon0FileData, address, size); }
void SavedataSetIcon1(const void* address, uint32_t size) { SetFile(g_params.icon1FileData, address, size); }
void SavedataSetPic1(const void* address, uint32_t size) { SetFile(g_params.pic1FileData, address, size); }
void SavedataSetSnd0(const void* address, uint32_t size) { SetFile(g_params.snd0FileData, address, size); }

void SavedataSetNewData(const void* address, uint32_t size, const char* title) {
  SetFile(g_new_data.icon0, address, size);
  // The title is kept as a pointer, like the icon, and must outlive the operation.
  g_new_data.title = title;
  g_params.newData = &g_new_data;
}

void SavedataSetKey(const uint8_t* bytes) { std::memcpy(g_params.key, bytes, sizeof g_params.key); }

void SavedataSetData(const void* source, uint32_t size) {
  if (size > kSavedataBufferBytes) {
    // Nothing is copied when the data is too large. The zero size makes SaveCheck fail, so
    // SavedataStart reports kSdErrParams instead of saving a cut-off file.
    g_params.dataSize = 0;
    return;
  }
  std::memcpy(g_buffer, source, size);
  g_params.dataSize = size;
}

// Hands out the shared buffer itself, not a copy, so the next load check or clear wipes it. The
// size comes from the parameter block and reads 0 once Finish has reset that.
uint8_t* SavedataGetData(uint32_t* size) {
  if (size) *size = g_params.dataSize;
  return g_buffer;
}

void SavedataClearBuffer() { std::memset(g_buffer, 0, sizeof g_buffer); }

// ---- Running --------------------------------------------------------------------

void SavedataSetMode(uint32_t kind) {
  g_state.kind = kind;
  // Leaves the utility's mode as it was; SavedataStart refuses this kind.
  if (kind == kSdNone) return;
  // The two asked kinds are not utility modes: the questions are asked here and the utility runs
  // its automatic mode. Every other kind's number is passed on as the mode.
  g_params.mode = kind == kSdAskedSave ? PSP_UTILITY_SAVEDATA_AUTOSAVE
                  : kind == kSdAskedLoad ? PSP_UTILITY_SAVEDATA_AUTOLOAD
                                         : int32_t(kind);
}

int32_t SavedataStart() {
  // Tested before the checks, because LoadCheck would wipe the buffer under an operation still
  // running.
  if (GetUtilityDialogKind() != 0) {
    g_state.error = kSdErrBusy;
    return -1;
  }
  uint32_t k = g_state.kind;
  bool checked = IsLoadKind(k) ? LoadCheck() : IsSaveKind(k) ? SaveCheck() : true;
  if (!checked) {
    // Reported, so that no caller takes the previous operation's result.
    g_state.error = kSdErrParams;
    return -1;
  }
  if (k == kSdNone) {
    g_state.error = kSdErrType;
    return -1;
  }
  g_state.status = kSdStatusRunning;
  g_state.error = 0;
  g_state.step = 0;
  // A return of 0 means only that the operation was accepted. The utility is started later, from
  // SavedataStep.
  RequestUtilityDialog(kUtilityDialogSavedata);
  return 0;
}

void SavedataStep() {
  if (g_state.step < 0) return;
  if (g_state.kind == kSdAskedSave) {
    AutoSaveStep();
  } else if (g_state.kind == kSdAskedLoad) {
    AutoLoadStep();
  } else {
    GenericStep();
  }
}

int32_t SavedataGetStatus() { return g_state.status; }
int32_t SavedataGetError() { return g_state.error; }
void SavedataReportBrokenData() { g_state.error = kSdErrBroken; }

int32_t SavedataAnswer(int32_t value) {
  // A question takes one answer: once 0 or 1 is stored the value is no longer -1, so a second call
  // gets -1 back.
  if (g_state.answer != -1 || (value != 0 && value != 1) || (g_state.status & kSdQuestionBit) == 0) return -1;
  g_state.answer = value;
  return 0;
}

int32_t SavedataAcknowledge() {
  if (g_state.answer != -1 || (g_state.status & kSdResultBit) == 0) return -1;
  g_state.answer = 2;
  return 0;
}

// Works from the size records of the last query, which Finish does not clear. The result is the
// full need in KB, not the shortfall: with 320 needed and 200 free it is 320, with 500 free it is
// 0.
int32_t SavedataGetNeededSpace() {
  int32_t need = g_state.sizes.used_info.usedSpaceKB;
  if ((g_state.error == kSdErrBroken || g_state.error == kSdErrNoData) && g_state.sizes.free_info.freeSpaceKB < need) {
    return need;
  }
  return 0;
}

int32_t SavedataFileExists() {
  char path[128];
  // Game name and save name join without a separator: "GAME", "00" and "DATA.BIN" give
  // ms0:PSP/SAVEDATA/GAME00/DATA.BIN.
  std::snprintf(path, sizeof path, "%s/%s%s/%s", kSavedataRoot, g_params.gameName, g_params.saveName,
                g_params.fileName);
  SceIoStat st;
  int r = sceIoGetstat(path, &st);
  if (r >= 0) return 1;
  return uint32_t(r) == 0x80010002u ? 0 : -1;
}

// ---- Memory stick -----------------------------------------------------------------

void MemoryStickInit() {
  SavedataClearBuffer();
  SavedataResetParams();
  g_state.status = kSdStatusIdle;
  g_state.error = 0;
  g_state.answer = -2;
  g_state.kind = kSdNone;
  g_state.step = -1;
  g_state.watch = kWatchOn;
  g_state.size_pass = 0;
  g_state.stick_present = IsMemoryStickInserted();
  g_phase = kPhaseNone;
}

int32_t IsMemoryStickInserted() {
  // The device is not queried during a suspend; the last known state is returned.
  if (IsSuspending()) return g_state.stick_present;
  uint32_t answer = 0;
  int r = sceIoDevctl("fatms0:", MS_DEVCTL_CHECK_INSERTED, nullptr, 0, &answer, sizeof answer);
  return r >= 0 && answer == 1 ? 1 : 0;
}

void RegisterMemoryStickCallback() {
  // The kernel runs a callback on the thread that created it, and only while that thread is in a
  // callback-enabled wait, so the caller's thread must make such waits.
  SceUID id = sceKernelCreateCallback("memorystick_check", MemoryStickCallback, nullptr);
  if (id <= 0) return;
  g_state.callback_id = id;
  if (sceIoDevctl("fatms0:", MS_DEVCTL_REGISTER_CALLBACK, &id, sizeof id, nullptr, 0) < 0) {
    sceKernelDeleteCallback(id);
  }
}

int MemoryStickCallback(int, int event, void*) {
  if (IsSuspending()) return 0;
  if (event == 1 || event == 2) {
    // Presence is recorded whether or not the watch is on. The inserted bit needs the watch: from
    // 0x80, event 1 gives 0x81 and event 2 goes back to 0x80.
    g_state.stick_present = event == 1 ? 1 : 0;
    if (g_state.watch & kWatchOn) {
      if (event == 1) {
        g_state.watch |= kWatchInserted;
      } else {
        g_state.watch &= ~kWatchInserted;
      }
    }
  }
  return 0;
}

void MsStartWatch() { g_state.watch |= kWatchOn; }
// Stopping keeps a noted insertion: 0x81 becomes 0x01, and MsInsertedWhileWatching still returns
// 1.
void MsStopWatch() { g_state.watch &= ~kWatchOn; }
int32_t MsInsertedWhileWatching() { return g_state.watch & kWatchInserted; }
void MsAckInserted() {
  // Does nothing while the watch is off, so a pending insertion survives until an acknowledgement
  // made with the watch on.
  if (g_state.watch & kWatchOn) g_state.watch &= ~kWatchInserted;
}

const SceUtilitySavedataParam& SavedataParamsForTests() { return g_params; }
uint32_t SavedataKindForTests() { return g_state.kind; }
