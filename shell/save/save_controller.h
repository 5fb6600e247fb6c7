// The checkpoint side of the save data: the title's checkpoint state, which
// captures and restores its running game, and the save controller, which
// keeps the checkpoint entry's image of all titles in memory for the whole
// run, rebuilds it and drives its load, save and delete while the game goes
// on. A failed operation asks for the save and load selection screen.
#pragma once

#include <cstdint>
#include <new>

#include "shell/save/savedata.h"
#include "shell/system/singleton.h"

// A title's checkpoint state. The title derives a class: InitBuffer sets the
// state size and makes the buffer, Capture fills the buffer from the running
// game, Restore writes it back (0; not 0 when the title refuses the state,
// which then counts as damaged checkpoint data), RestoreSystemState
// restores the system-data parts the title keeps with its checkpoint.
class CCheckpointState {
 public:
  CCheckpointState() = default;
  CCheckpointState(const CCheckpointState&) = delete;
  CCheckpointState& operator=(const CCheckpointState&) = delete;
  virtual ~CCheckpointState();
  virtual void InitBuffer() {}
  virtual int32_t Capture() { return 0; }
  virtual int32_t Restore() { return 0; }
  virtual void RestoreSystemState() {}
  virtual void ApplyOptions() {}
  // Frees the buffer and the object.
  virtual void Release() { delete this; }

  int32_t state_size = 0;            // bytes
  uint8_t* state_buffer = nullptr;   // owned (new[])
};

// The title's object with its buffer made (the title's factory; an empty
// state when the title has none). Null when it could not be allocated.
CCheckpointState* CreateCheckpointState();

// A title's factory: a new State with its buffer made; null when either
// could not be allocated.
template <class State>
CCheckpointState* CreateCheckpointWithBuffer() {
  auto* state = new (std::nothrow) State();
  if (state == nullptr) return nullptr;
  state->InitBuffer();
  if (state->state_buffer == nullptr) {
    delete state;
    return nullptr;
  }
  return state;
}

class CSaveController : public CSingleton<CSaveController> {
 public:
  // States.
  enum : int32_t { kIdle = 0, kSaving = 1, kLoading = 2, kLoading2 = 3, kDeleting = 4, kStartupCheck = 5 };

  CSaveController();
  ~CSaveController() override;

  void FreeState();

  // Image and directory.
  void LoadImage(uint8_t* image);
  void BuildDirectory();
  void BuildImage();
  void ClearTitleRecord();
  int32_t HasTitleCheckpoint();
  void TakePendingState();
  void CommitPendingState();

  // Capture and resume.
  int32_t CaptureState();
  int32_t RestoreState();
  void PrepareResume();
  uint8_t* ResumeFlagPtr() { return &resume_pending; }
  void ClearResumeFlag() { resume_pending = 0; }
  void ResetResume();

  // Operations on the entry; Update finishes them.
  int32_t BeginAutoLoad();
  int32_t BeginLoad();
  void ClearDirectory();
  uint32_t GetSavedataKind();
  void FinishOperation();
  void FinishLoad();
  void FinishDelete();
  // Ends an operation whose start the memory-stick layer refused.
  void AbortOperation();
  void Update();

  int32_t StateSize() const { return state_object ? state_object->state_size : 0; }

  CheckpointDirectory directory;
  CCheckpointState* state_object = nullptr;
  int32_t state = kIdle;
  uint8_t busy = 0;
  uint8_t resume_pending = 0;
  uint8_t inserted_during_check = 0;
  int32_t error = 0;             // -1 after an aborted start-up check
  int32_t saved_game_level = 3;  // 3: none
  uint8_t* pending = nullptr;    // owned, the state size

 private:
  void EnsureState();
  int32_t Title() const;
  CheckpointTitleRecord& Own();
  // Lays out the image from the directory, this title's block from the
  // state buffer when its record is used.
  void Assemble(const CheckpointBlock* others_from);
  void EndStartupCheck();
};
