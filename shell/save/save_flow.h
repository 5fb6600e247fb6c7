// The save flows: the system-data save dialogue that runs before the player
// returns to the menu program, and the hooks through which a title's game
// program talks to the save side of the shell.
#pragma once

#include <cstdint>

struct SavedataRequest;

// The system-data save dialogue: it measures the system-data entry on the
// stick, saves it, and walks the player through a missing stick, a full
// stick, damaged data and retries with yes/no and OK windows. The screen
// sets `choice` from the player's input each frame before Step.
class CSystemDataSaveFlow {
 public:
  // Window kinds.
  enum : int32_t { kWindowNone = 0, kWindowYesNo = 1, kWindowOk = 2, kWindowFinished = 3, kWindowRunning = 4 };
  // Choices.
  enum : int32_t { kYes = 0, kNo = 1, kOk = 2, kNothing = 3 };
  static constexpr int32_t kFinished = 18;

  CSystemDataSaveFlow();
  virtual ~CSystemDataSaveFlow();
  virtual void Step();
  virtual void Start();

  int32_t GetWindowKind() const;
  void GetMessage(int32_t* slot, int32_t* message) const;
  void ReleaseRequest();

  int32_t state = 0;
  int32_t choice = kNothing;
  uint8_t inserted = 0;  // a stick was missing or newly inserted: check again
  SavedataRequest* request = nullptr;
  int32_t message_slot = -1;

 private:
  using Handler = void (CSystemDataSaveFlow::*)();
  static const Handler kHandlers[kFinished];

  void Rearm(int32_t kind);
  // Runs the request; true once it has finished.
  bool RunRequest();
  void SizeQuery();
  void Save();
  void StickCheck();
  void OnNoSpace();
  void Ok();
  void OnDamaged();
  void OnSaveError();
  void OnProtected();
  void OnRetry();
  void OnGiveUp();
  void OnReset();
  void OnInserted();
  void StartOwnDialog();
  void RunOwnSave();
  void RunDelete();
};

// Game-program hooks.
void SetGameEndedFlag();
void OnGameRestart();
void PostScreenRequest11();
void RequestCheckpointResume();
int32_t IsCheckpointResumePending();
void ClearCheckpointResume();
int32_t CaptureCheckpointState();
int32_t RestoreCheckpointState();
// For tests: the game-ended flag.
uint8_t GameEndedFlag();
