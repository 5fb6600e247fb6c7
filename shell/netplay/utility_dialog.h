// The system utility dialogs, one at a time: the active kind and the step
// the frame end runs for it, and the drivers of the message dialog, game
// sharing and network configuration (the savedata driver lives with the
// save data and plugs into the same table).
#pragma once

#include <cstdint>

#include "console/utility.h"

// Kinds of the step table (0, 1 and 3 have no step).
inline constexpr int32_t kUtilityDialogSavedata = 2;
inline constexpr int32_t kUtilityDialogNetconf = 4;
inline constexpr int32_t kUtilityDialogSharing = 5;
inline constexpr int32_t kUtilityDialogMessage = 6;

// Runs the step of the active dialog; the frame finishes call it after the
// vertical blank.
void RunUtilityDialogStep();
// Makes the kind the active dialog when none is; ignored otherwise.
void RequestUtilityDialog(int32_t kind);
void ClearUtilityDialog();
// The active dialog kind, 0 when none.
int32_t GetUtilityDialogKind();

// Driver states.
enum : int32_t {
  kDialogIdle = -1,
  kDialogRunning = 0,
  kDialogFinished = 1,
  kDialogRequested = 2,
};

// Message dialog. Kind 0 shows `text` (cut to 511 bytes and a terminator),
// kind 1 the error `code`; any other kind sets only the options. The
// request gives -1 and changes nothing unless the driver is idle.
int32_t MsgDialogRequest(int32_t kind, const char* text, uint32_t code, int32_t options);
int32_t MsgDialogStart(int32_t kind, const char* text, uint32_t code, int32_t options);
void MsgDialogStep();
int32_t MsgDialogPoll();
// 4 backed out, 5 aborted, the button pressed (1-3, else 0) when it ended
// well, an error unchanged.
int32_t MsgDialogGetResult();
int32_t MsgDialogGetState();
void MsgDialogReset();
const SceUtilityMsgDialogParams& MsgDialogParams();

// Game sharing of the program at `path` under a name of 4 characters.
int32_t GameSharingRequest(const char* path, const char* name);
void GameSharingStep();
int32_t GameSharingPoll();
// 0 sent, 1 cancelled, 2 failed, -1 none; a start error when there was one.
int32_t GameSharingGetResult();
int32_t GameSharingGetState();
void GameSharingReset();
const SceUtilityGameSharingParams& GameSharingParams();

// Network configuration with an action and an ad hoc record (null: zeros).
int32_t NetconfRequest(int32_t action, const SceUtilityNetconfAdhoc* adhoc);
int32_t NetconfStart(int32_t action, const SceUtilityNetconfAdhoc* adhoc);
void NetconfStep();
int32_t NetconfPoll();
int32_t NetconfGetResult();
int32_t NetconfGetState();
void NetconfReset();
const SceUtilityNetconfParams& NetconfParams();
