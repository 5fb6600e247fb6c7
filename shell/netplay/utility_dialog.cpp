/*
 * Drives the system dialogs through one pattern: a request fills a static parameter block and
 * marks its driver requested, and the driver's step starts the firmware dialog, then polls it
 * until it is gone or fails. RunUtilityDialogStep picks the step by the active kind, which is
 * separate from the driver states, so a request moves on only while its kind is active or its step
 * is called directly. A finished driver keeps its result and state until its Reset. The Start
 * functions skip the states and leave the polling to the caller.
 */
#include "shell/netplay/utility_dialog.h"

#include <cstring>

#include "console/sysparam.h"
#include "shell/save/memory_stick.h"

namespace {

int32_t g_dialog_kind = 0;

// Fills the kinds without a step, so the table can be called without a null test.
void NoStep() {}

// The step of each kind.
void (*const kSteps[7])() = {NoStep, NoStep, SavedataStep, NoStep, NetconfStep, GameSharingStep, MsgDialogStep};

// The caller clears the block first, so a setting that cannot be read stays 0. `size` is that of
// the whole parameter block, not of this header.
void FillHeader(SceUtilityDialogCommon& h, SceSize size) {
  h.size = size;
  int value = 0;
  if (sceUtilityGetSystemParamInt(PSP_SYSTEMPARAM_ID_INT_LANGUAGE, &value) >= 0) h.language = value;
  value = 0;
  if (sceUtilityGetSystemParamInt(PSP_SYSTEMPARAM_ID_INT_BUTTON_PREFERENCE, &value) >= 0) h.buttonSwap = value;
  // Thread priorities, where a lower number runs first on the PSP: sound, graphics, font, then
  // access.
  h.graphicsThread = 17;
  h.accessThread = 19;
  h.fontThread = 18;
  h.soundThread = 16;
}

// The firmware's status, turned into what the drivers step on: 1 the
// dialog is gone, 0 still up, a negative status as it is.
struct DialogCalls {
  int (*status)();
  int (*update)(int);
  int (*shutdown)();
};

// A dialog that wants to quit still counts as up: the shutdown is only started here, and 1 comes
// on a later call once the status reads none.
int32_t Poll(const DialogCalls& c) {
  const int s = c.status();
  switch (s) {
    case PSP_UTILITY_DIALOG_NONE: return 1;
    case PSP_UTILITY_DIALOG_VISIBLE: c.update(1); return 0;
    case PSP_UTILITY_DIALOG_QUIT: c.shutdown(); return 0;
    default: return s < 0 ? s : 0;
  }
}

// A failed poll ends the run as well, so a broken dialog cannot hold the driver in the running
// state.
void StepRunning(int32_t& state, int32_t poll) {
  if (poll == 1 || poll < 0) state = kDialogFinished;
}

// ---- Message dialog ----

SceUtilityMsgDialogParams g_msg;
int32_t g_msg_state = kDialogIdle;
char g_msg_text[512];

// `out` must hold 512 bytes; a null text leaves it empty.
void CopyText(char* out, const char* text) {
  std::memset(out, 0, 512);
  if (text == nullptr) return;
  // The dialog reads the field as a text up to its terminator: a text of 512
  // bytes or more keeps 511 and the terminator, so it never reads past it.
  const size_t n = strnlen(text, 511);
  std::memcpy(out, text, n);
}

void FillMessage(int32_t kind, const char* text, uint32_t code, int32_t options) {
  std::memset(&g_msg, 0, sizeof g_msg);
  FillHeader(g_msg.base, sizeof g_msg);
  if (kind == 0) {
    g_msg.mode = PSP_UTILITY_MSGDIALOG_MODE_TEXT;
    CopyText(g_msg.message, text);
  } else if (kind == 1) {
    g_msg.mode = PSP_UTILITY_MSGDIALOG_MODE_ERROR;
    g_msg.errorValue = code;
  }
  g_msg.options = options;
}

const DialogCalls kMsgCalls{sceUtilityMsgDialogGetStatus, sceUtilityMsgDialogUpdate,
                            sceUtilityMsgDialogShutdownStart};

// ---- Game sharing ----

SceUtilityGameSharingParams g_share;
int32_t g_share_state = kDialogIdle;

const DialogCalls kShareCalls{sceUtilityGameSharingGetStatus, sceUtilityGameSharingUpdate,
                              sceUtilityGameSharingShutdownStart};

// ---- Network configuration ----

SceUtilityNetconfParams g_netconf;
SceUtilityNetconfAdhoc g_netconf_adhoc;
int32_t g_netconf_state = kDialogIdle;

void FillNetconf(int32_t action, const SceUtilityNetconfAdhoc* adhoc) {
  g_netconf = SceUtilityNetconfParams{};
  FillHeader(g_netconf.base, sizeof g_netconf);
  g_netconf.action = action;
  // The record is copied into static storage because the parameter block keeps a pointer to it
  // while the dialog runs, long after the caller's record may be gone.
  g_netconf_adhoc = adhoc ? *adhoc : SceUtilityNetconfAdhoc{};
  g_netconf.adhocParam = &g_netconf_adhoc;
}

const DialogCalls kNetconfCalls{sceUtilityNetconfGetStatus, sceUtilityNetconfUpdate, sceUtilityNetconfShutdownStart};

}  // namespace

void RunUtilityDialogStep() {
  // RequestUtilityDialog stores whatever number it is given, so the range is tested here before
  // the table is indexed.
  if (g_dialog_kind >= 0 && g_dialog_kind < 7) kSteps[g_dialog_kind]();
}

void RequestUtilityDialog(int32_t kind) {
  // The first request holds the place until ClearUtilityDialog; the three drivers here do not give
  // it up when they finish.
  if (g_dialog_kind == 0) g_dialog_kind = kind;
}

void ClearUtilityDialog() { g_dialog_kind = 0; }

int32_t GetUtilityDialogKind() { return g_dialog_kind; }

// ---- Message dialog ----

int32_t MsgDialogRequest(int32_t kind, const char* text, uint32_t code, int32_t options) {
  // A finished driver is refused too, so MsgDialogReset has to come before the next request.
  if (g_msg_state != kDialogIdle) return -1;
  FillMessage(kind, text, code, options);
  g_msg_state = kDialogRequested;
  return 0;
}

int32_t MsgDialogStart(int32_t kind, const char* text, uint32_t code, int32_t options) {
  // FillMessage clears g_msg before it copies, so the text is first saved outside it; even a text
  // taken from g_msg itself survives.
  if (kind == 0) CopyText(g_msg_text, text);
  FillMessage(kind, kind == 0 ? g_msg_text : text, code, options);
  return sceUtilityMsgDialogInitStart(&g_msg);
}

void MsgDialogStep() {
  if (g_msg_state == kDialogRequested) {
    const int r = sceUtilityMsgDialogInitStart(&g_msg);
    // A failed start still goes to running. The next poll then finds no dialog and finishes the
    // driver, and the caller reads the error from the result as usual.
    if (r != 0) {
      g_msg.base.result = r;
      g_msg.startError = r;
    }
    g_msg_state = kDialogRunning;
  } else if (g_msg_state == kDialogRunning) {
    StepRunning(g_msg_state, MsgDialogPoll());
  }
}

int32_t MsgDialogPoll() { return Poll(kMsgCalls); }

// Results 1 and 2 move to 4 and 5 to stay clear of the buttons: result 0 with button 2 gives 2,
// while result 2 gives 5.
int32_t MsgDialogGetResult() {
  const int32_t r = g_msg.base.result;
  if (r == 1) return 4;
  if (r == 2) return 5;
  if (r != 0) return r;
  const int32_t b = g_msg.buttonPressed;
  return b >= 1 && b <= 3 ? b : 0;
}

int32_t MsgDialogGetState() { return g_msg_state; }

void MsgDialogReset() {
  std::memset(&g_msg, 0, sizeof g_msg);
  g_msg_state = kDialogIdle;
}

const SceUtilityMsgDialogParams& MsgDialogParams() { return g_msg; }

// ---- Game sharing ----

int32_t GameSharingRequest(const char* path, const char* name) {
  // The state is not consulted: a request replaces the block whatever the driver is doing.
  g_share = SceUtilityGameSharingParams{};
  FillHeader(g_share.base, sizeof g_share);
  if (name != nullptr) std::memcpy(g_share.name, name, strnlen(name, 4));
  // Only the pointer is kept, so the path must stay valid until the dialog has ended.
  g_share.filePath = path;
  g_share.mode = PSP_UTILITY_GAMESHARING_MODE_MULTIPLE;
  g_share.dataType = PSP_UTILITY_GAMESHARING_DATA_TYPE_FILE;
  g_share_state = kDialogRequested;
  return 0;
}

void GameSharingStep() {
  if (g_share_state == kDialogRequested) {
    const int r = sceUtilityGameSharingInitStart(&g_share);
    if (r < 0) {
      // Written to both fields, so GameSharingGetResult falls to its default case and returns the
      // error itself.
      g_share.shareResult = r;
      g_share.base.result = r;
    }
    g_share_state = kDialogRunning;
  } else if (g_share_state == kDialogRunning) {
    StepRunning(g_share_state, GameSharingPoll());
  }
}

int32_t GameSharingPoll() { return Poll(kShareCalls); }

// A share result of 3 gives 2 with a header of 0, but a negative header replaces it. Results 1 and
// 2 ignore the header.
int32_t GameSharingGetResult() {
  const int32_t header = g_share.base.result;
  switch (g_share.shareResult) {
    case 1: return 0;
    case 2: return 1;
    case 3: return header < 0 ? header : 2;
    default: return header < 0 ? header : -1;
  }
}

int32_t GameSharingGetState() { return g_share_state; }

void GameSharingReset() {
  g_share = SceUtilityGameSharingParams{};
  g_share_state = kDialogIdle;
}

const SceUtilityGameSharingParams& GameSharingParams() { return g_share; }

// ---- Network configuration ----

int32_t NetconfRequest(int32_t action, const SceUtilityNetconfAdhoc* adhoc) {
  if (g_netconf_state != kDialogIdle) return -1;
  FillNetconf(action, adhoc);
  g_netconf_state = kDialogRequested;
  return 0;
}

// Leaves g_netconf_state alone, so NetconfStep does not follow a dialog started this way; the
// caller uses NetconfPoll.
int32_t NetconfStart(int32_t action, const SceUtilityNetconfAdhoc* adhoc) {
  FillNetconf(action, adhoc);
  return sceUtilityNetconfInitStart(&g_netconf);
}

void NetconfStep() {
  if (g_netconf_state == kDialogRequested) {
    const int r = sceUtilityNetconfInitStart(&g_netconf);
    if (r < 0) g_netconf.base.result = r;
    g_netconf_state = kDialogRunning;
  } else if (g_netconf_state == kDialogRunning) {
    StepRunning(g_netconf_state, NetconfPoll());
  }
}

int32_t NetconfPoll() { return Poll(kNetconfCalls); }
int32_t NetconfGetResult() { return g_netconf.base.result; }
int32_t NetconfGetState() { return g_netconf_state; }

void NetconfReset() {
  g_netconf = SceUtilityNetconfParams{};
  g_netconf_state = kDialogIdle;
}

const SceUtilityNetconfParams& NetconfParams() { return g_netconf; }
