/*
 * Keeps the directory, this title's state buffer and the shared checkpoint image, and moves the
 * image between memory and the stick. Capture fills the state buffer and BuildDirectory or
 * BuildImage carries it into the image; LoadImage and FinishLoad go the other way, taking only
 * data whose directory passes the check. The Begin functions and ClearDirectory merely prepare an
 * operation and set the state, which GetSavedataKind turns into a utility mode. Update polls the
 * savedata status, moves the state on and starts the save itself.
 */
#include "shell/save/save_controller.h"

#include <cstring>
#include <new>

#include "shell/system/checksum.h"
#include "shell/menus/ingame_menu.h"
#include "shell/save/memory_stick.h"
#include "shell/system/power.h"
#include "shell/save/save_buffers.h"
#include "shell/system/system_data.h"
#include "shell/title/title_settings.h"
#include "shell/netplay/wireless.h"

namespace {

StaticSingletonUser<CSystemData> g_system_data_user;
StaticSingletonUser<CInGameMenu> g_menu_user;

// The option word that a resume keeps from the game rather than from the
// checkpoint: the title's progress flag.
constexpr int32_t kProgressWord[kTitleCount] = {2, 1, 1, 2, 2, 2, 1, 2, 1, 1, 2, 1, 2, 2, 2, 2, 3, 3, 2};

void PowerUnlock() {
  if (CPowerControl* p = CPowerControl::Existing()) p->Unlock();
}

}  // namespace

CCheckpointState::~CCheckpointState() { delete[] state_buffer; }

CCheckpointState* CreateCheckpointState() {
  if (kTitleConfig.create_checkpoint_state) return kTitleConfig.create_checkpoint_state();
  return new (std::nothrow) CCheckpointState();
}

// ---- Construction -----------------------------------------------------------------

CSaveController::CSaveController() { std::memset(&directory, 0, sizeof directory); }

CSaveController::~CSaveController() { FreeState(); }

// Release frees the object together with its buffer, so only the pointer is cleared here. With
// both pointers null a second call does nothing, and StateSize() reports 0.
void CSaveController::FreeState() {
  if (state_object) state_object->Release();
  state_object = nullptr;
  delete[] pending;
  pending = nullptr;
}

void CSaveController::EnsureState() {
  if (state_object == nullptr) state_object = CreateCheckpointState();
}

// A title number outside the table becomes 0, because the result indexes the directory's records
// and options without another test.
int32_t CSaveController::Title() const {
  int32_t t = TitleNumber();
  return t >= 0 && t < kTitleCount ? t : 0;
}

CheckpointTitleRecord& CSaveController::Own() { return directory.records[Title()]; }

// ---- Image and directory ------------------------------------------------------------

void CSaveController::LoadImage(uint8_t* image) {
  EnsureState();
  busy = 0;
  resume_pending = 0;
  std::memset(&directory, 0, sizeof directory);
  // The image came with the hand-over; one whose directory would send a
  // block copy outside it is dropped rather than followed.
  if (!CheckCheckpointDirectory(image, kCheckpointImageBytes, -1, StateSize())) {
    std::memset(image, 0, kCheckpointImageBytes);
    return;
  }
  std::memcpy(&directory, image, sizeof directory);
  CheckpointTitleRecord& own = Own();
  if (own.used && int32_t(own.size) != StateSize()) {
    // This title's block is not one of its states: only its record goes,
    // the other titles' checkpoints stay.
    own.used = 0;
    // Keeps image and directory alike. The checksum is not affected, since BuildImage computes it
    // over the bytes after the directory only.
    std::memcpy(image, &directory, sizeof directory);
  }
  if (own.used && state_object && state_object->state_buffer) {
    std::memcpy(state_object->state_buffer, image + own.offset, own.size);
  }
}

// Each title's block comes from others_from when given, else from its present place in the image,
// else it is empty. The blocks may therefore point into the image that is also the output.
void CSaveController::Assemble(const CheckpointBlock* others_from) {
  uint8_t* image = CheckpointImage();
  CheckpointBlock blocks[kTitleCount];
  for (int32_t i = 0; i < kTitleCount; ++i) {
    const CheckpointTitleRecord& r = directory.records[i];
    if (others_from && others_from[i].data) {
      blocks[i] = others_from[i];
    } else if (uint64_t(r.offset) + r.size <= kCheckpointImageBytes) {
      // The range test adds in 64 bits, so the sum cannot wrap to a small value and pass. Offset
      // 4000 with size 200 gives 4200, beyond 4096, and that title gets an empty block.
      blocks[i] = {image + r.offset, r.size};
    } else {
      blocks[i] = {nullptr, 0};
    }
  }
  CheckpointTitleRecord& own = Own();
  if (own.used) {
    bool have = state_object && state_object->state_buffer;
    blocks[Title()] = {have ? state_object->state_buffer : nullptr, have ? uint32_t(StateSize()) : 0};
  }
  AssembleCheckpointImage(directory, blocks, image);
}

// The capture and the used mark come before Assemble, which takes this title's block from the
// state buffer only for a used record.
void CSaveController::BuildDirectory() {
  EnsureState();
  int32_t t = Title();
  if (state_object) state_object->Capture();
  CheckpointTitleRecord& own = Own();
  own.used = 1;
  own.size = uint32_t(StateSize());
  own.game_level = uint8_t(GetTitleGameLevel());
  {
    SingletonUse<CSystemData> sd;
    // Option words are recorded only at game level 2, the level at which PrepareResume reads them
    // back; otherwise the old words stay in the directory.
    if (sd && sd->game_level == 2) std::memcpy(directory.options[t], sd->title_options[t], sizeof directory.options[t]);
  }
  Assemble(nullptr);
}

// Refreshes the image in place while the layout still holds: the block must start after the
// directory and end within total. A block of 500 bytes at offset 1000 with total 1400 would end at
// 1500, so the whole image goes through Assemble instead.
void CSaveController::BuildImage() {
  uint8_t* image = CheckpointImage();
  const CheckpointTitleRecord& own = Own();
  uint32_t size = uint32_t(StateSize());
  bool fits = own.offset >= kCheckpointDirectoryBytes && directory.total <= kCheckpointImageBytes &&
              uint64_t(own.offset) + size <= directory.total;
  if (own.used && (own.size != size || !fits)) {
    // This title's block has no place in the directory yet: lay it out.
    Assemble(nullptr);
    return;
  }
  if (own.used && size && state_object && state_object->state_buffer) {
    std::memcpy(image + own.offset, state_object->state_buffer, size);
  }
  // The checksum follows the block, so that the loader can verify it.
  if (directory.total >= kCheckpointDirectoryBytes && directory.total <= kCheckpointImageBytes) {
    directory.checksum = InternetChecksum(image + kCheckpointDirectoryBytes, directory.total - kCheckpointDirectoryBytes);
  }
  // Copied after the checksum is set, since the directory carries it into the image.
  std::memcpy(image, &directory, sizeof directory);
}

void CSaveController::ClearTitleRecord() { Own().used = 0; }

int32_t CSaveController::HasTitleCheckpoint() { return Own().used; }

// Keeps a second copy of the state buffer, which Update takes after a successful save, so that
// CommitPendingState can bring that state back. With no record or no buffer the copy is dropped;
// null then stands for no checkpoint.
void CSaveController::TakePendingState() {
  if (HasTitleCheckpoint() && state_object && state_object->state_buffer) {
    if (pending == nullptr) pending = new (std::nothrow) uint8_t[size_t(StateSize())];
    if (pending) std::memcpy(pending, state_object->state_buffer, size_t(StateSize()));
  } else {
    delete[] pending;
    pending = nullptr;
  }
  error = 0;
}

void CSaveController::CommitPendingState() {
  if (pending == nullptr) {
    ClearTitleRecord();
    return;
  }
  // Marked before BuildImage, which copies the block only for a used record.
  Own().used = 1;
  if (state_object && state_object->state_buffer) {
    std::memcpy(state_object->state_buffer, pending, size_t(StateSize()));
  }
  BuildImage();
}

// ---- Capture and resume ---------------------------------------------------------------

int32_t CSaveController::CaptureState() { return state_object ? state_object->Capture() : 0; }

// A record the title refuses to take back is as good as a damaged entry:
// the checkpoint error screen follows.
int32_t CSaveController::RestoreState() {
  const int32_t result = state_object ? state_object->Restore() : 0;
  if (result != 0) {
    SavedataReportBrokenData();
    error = kSdErrBroken;
  }
  return result;
}

void CSaveController::PrepareResume() {
  resume_pending = 1;
  int32_t t = Title();
  // The level is saved only while none is held (3), so a repeated call before ResetResume does not
  // replace the game's own level with the checkpoint's. Settings are stored under the old level
  // and restored under the new, hence the order of these calls.
  if (saved_game_level == 3) {
    saved_game_level = GetTitleGameLevel();
    StoreTitleSettings();
    SetTitleGameLevel(Own().game_level);
    RestoreTitleSettings();
    if (GetTitleGameLevel() == 2) {
      SingletonUse<CSystemData> sd;
      if (sd) {
        int32_t k = kProgressWord[t];
        for (int32_t w = 0; w < 7; ++w) {
          // For title 0 the progress word is 2: words 0, 1 and 3 to 6 come from the checkpoint,
          // word 2 from the running game.
          sd->title_options[t][w] = w == k ? GetTitleProgressFlag() : directory.options[t][w];
        }
      }
    }
  }
  if (state_object) state_object->RestoreSystemState();
}

void CSaveController::ResetResume() {
  resume_pending = 0;
  saved_game_level = 3;
}

// ---- Operations ----------------------------------------------------------------------

int32_t CSaveController::BeginAutoLoad() {
  EnsureState();
  BuildDirectory();
  // A stick inserted during the watch, or an error left from before, stops the load: 0 is returned
  // with state and busy untouched, though directory and image have been rebuilt.
  if (MsInsertedWhileWatching()) error = -1;
  if (error != 0) return 0;
  state = kStartupCheck;
  // The entry's blocks are loaded too: the titles this image knows nothing
  // of are taken from them before the image is written back.
  PrepareCheckpointLoad();
  busy = 1;
  return 1;
}

int32_t CSaveController::BeginLoad() {
  EnsureState();
  PrepareCheckpointLoad();
  busy = 1;
  if (state != kLoading2) state = kLoading;
  return 1;
}

void CSaveController::ClearDirectory() {
  for (CheckpointTitleRecord& r : directory.records) r.used = 0;
  directory.total = 0;
  PrepareCheckpointLoad();
  state = kDeleting;
  busy = 1;
}

uint32_t CSaveController::GetSavedataKind() {
  switch (state) {
    case kSaving: return kSdAutoSave;
    case kLoading:
    case kLoading2:
    case kStartupCheck: return kSdAutoLoad;
    case kDeleting: return kSdAutoDelete;
    default: return kSdNone;
  }
}

// Leaves state alone, so the caller has to set what follows.
void CSaveController::FinishOperation() {
  busy = 0;
  error = SavedataGetError();
  PowerUnlock();
}

void CSaveController::FinishLoad() {
  int32_t e = SavedataGetError();
  busy = 0;
  if (e == 0) {
    uint32_t size = 0;
    const uint8_t* data = SavedataGetData(&size);
    if (size == kCheckpointImageBytes && CheckCheckpointDirectory(data, size, Title(), StateSize())) {
      // The whole entry becomes the image, so that the directory's offsets
      // describe the blocks beside it.
      std::memcpy(CheckpointImage(), data, kCheckpointImageBytes);
      std::memcpy(&directory, data, sizeof directory);
      const CheckpointTitleRecord& own = Own();
      if (own.used && state_object && state_object->state_buffer) {
        std::memcpy(state_object->state_buffer, data + own.offset, size_t(StateSize()));
      }
    } else {
      SavedataReportBrokenData();
      error = kSdErrBroken;
    }
  }
  state = kIdle;
  PowerUnlock();
}

void CSaveController::FinishDelete() {
  busy = 0;
  PowerUnlock();
}

void CSaveController::AbortOperation() {
  FinishOperation();
  state = kIdle;
}

// The start-up check loaded the entry: titles whose records are free here
// take theirs from it, then the image is written back over the entry.
void CSaveController::EndStartupCheck() {
  uint32_t size = 0;
  const uint8_t* data = SavedataGetData(&size);
  if (size != kCheckpointImageBytes || !CheckCheckpointDirectory(data, size, Title(), StateSize())) {
    // Reported before FinishOperation, which then picks up error 9 instead of the load's success.
    SavedataReportBrokenData();
    FinishOperation();
    state = kIdle;
    return;
  }
  CheckpointDirectory loaded;
  std::memcpy(&loaded, data, sizeof loaded);
  CheckpointBlock from[kTitleCount] = {};
  for (int32_t i = 0; i < kTitleCount; ++i) {
    const CheckpointTitleRecord& l = loaded.records[i];
    CheckpointTitleRecord& r = directory.records[i];
    if (i == Title() || r.used || !l.used) continue;
    r = l;
    std::memcpy(directory.options[i], loaded.options[i], sizeof directory.options[i]);
    // The copied record's offset refers to the loaded data, not to the checkpoint image, so the
    // block is handed to Assemble explicitly.
    from[i] = {data + l.offset, l.size};
  }
  Assemble(from);
  state = kSaving;
}

void CSaveController::Update() {
  // Tested ahead of the idle return, because finished operations leave state idle with error set.
  // Request 17 is queued on each such call while error stays set.
  if (error != 0 && GetUtilityDialogKind() == 0) {
    PowerUnlock();
    SingletonUse<CInGameMenu> menu;
    if (menu) menu->QueueScreenRequest(17);
  }
  if (state == kIdle) return;
  int32_t s = SavedataGetStatus();
  switch (state) {
    case kSaving:
      if (s == kSdSaved) {
        FinishOperation();
        // Must follow FinishOperation: it copies the state just saved and sets error to 0.
        TakePendingState();
        state = kIdle;
      } else if (s == kSdSaveFailed) {
        FinishOperation();
        state = kIdle;
      } else if (s == kSdStatusIdle) {
        // The start waits for an idle status, so the load result of a start-up check must be gone
        // first.
        PrepareCheckpointSave();
        SavedataSetMode(kSdAutoSave);
        if (SavedataStart() != 0) {
          FinishOperation();
          state = kIdle;
        }
      }
      break;
    case kLoading:
    case kLoading2:
      if (s == kSdLoaded || s == kSdLoadFailed) FinishLoad();
      break;
    case kDeleting:
      if (s == kSdDeleted || s == kSdDeleteFailed) {
        FinishDelete();
        state = kIdle;
      }
      break;
    case kStartupCheck:
      // An insertion does not end the state here, because the load's result is still awaited. The
      // flag carries the event to the test below.
      if (MsInsertedWhileWatching()) {
        FinishOperation();
        MsStopWatch();
        inserted_during_check = 1;
      }
      if (s == kSdLoaded) {
        EndStartupCheck();
      } else if (s == kSdLoadFailed) {
        FinishOperation();
        state = kIdle;
      }
      // Runs once the load has ended. Even if EndStartupCheck chose kSaving, state goes back to
      // idle, so the image is not written to the new stick. The -1 is set last because
      // FinishOperation would overwrite it.
      if (state != kStartupCheck && inserted_during_check) {
        inserted_during_check = 0;
        state = kIdle;
        error = -1;
        MsStartWatch();
      }
      break;
    default: state = kIdle; break;
  }
}
