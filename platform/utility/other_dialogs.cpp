// The message, network-configuration and game-sharing dialogs. They draw
// nothing; their answers come from the dialog script.
#include <sys/stat.h>

#include <cstring>
#include <string>

#include "console/utility.h"
#include "platform/dialogs.h"
#include "platform/io_paths.h"
#include "platform/memory_map.h"
#include "utility/dialog.h"

namespace pf::utility {
namespace {

// Longest path accepted, without its terminator: 1024 bytes pass and 1025 are refused. The scan
// stops there, so an unterminated path is not followed further.
constexpr size_t kMaxPath = 1024;

// Caller-owned records, kept from the start call until the update that writes the answer, so the
// caller must keep them alive that long. DialogUpdate refuses a kind that is not active, so the
// matching pointer has been set before its work runs.
SceUtilityMsgDialogParams* g_msg = nullptr;
SceUtilityNetconfParams* g_netconf = nullptr;
SceUtilityGameSharingParams* g_sharing = nullptr;

// Checks the record and takes the dialog slot.
template <typename T>
int Start(T* params, SceSize size, DialogKind kind, T*& slot) {
  if (!params) return sce_err::kUtilityInvalidParamAddr;
  // The size must match exactly; a larger record is refused like a smaller one.
  if (params->base.size != size) return sce_err::kUtilityInvalidParamSize;
  int r = DialogStart(kind);
  // Stored only once the slot is won. A start refused because a dialog is already open must not
  // replace the record that dialog will write to.
  if (r == 0) slot = params;
  return r;
}

void MessageWork() {
  SceUtilityMsgDialogParams& p = *g_msg;
  switch (NextAnswer(ScriptDialog::Message).answer) {
    case Answer::Confirm:
    case Answer::Select: p.buttonPressed = PSP_UTILITY_MSGDIALOG_BUTTON_YES; break;
    case Answer::No: p.buttonPressed = PSP_UTILITY_MSGDIALOG_BUTTON_NO; break;
    case Answer::Cancel: p.buttonPressed = PSP_UTILITY_MSGDIALOG_BUTTON_BACK; break;
  }
  // Backing out still counts as a completed dialog here; the caller tells it apart by the button,
  // not by the result.
  p.base.result = PSP_UTILITY_DIALOG_RESULT_OK;
}

// Until the wireless layer serves it, the dialog only reports the player's
// choice: connected, or backed out.
void NetconfWork() {
  // DialogUpdate runs the work once per dialog, so each dialog takes one answer from the script.
  Answer a = NextAnswer(ScriptDialog::Netconf).answer;
  bool ok = a == Answer::Confirm || a == Answer::Select;
  g_netconf->base.result = ok ? PSP_UTILITY_DIALOG_RESULT_OK : PSP_UTILITY_DIALOG_RESULT_CANCEL;
}

// A program to send must exist; the sending itself waits for the wireless
// layer.
bool ProgramExists(const SceUtilityGameSharingParams& p) {
  // A program in memory needs both an address and a nonzero size.
  if (p.dataType == PSP_UTILITY_GAMESHARING_DATA_TYPE_MEMORY) return p.data && p.dataSize;
  const char* path = p.filePath.get();
  if (!path || strnlen(path, kMaxPath + 1) > kMaxPath) return false;
  std::string host;
  struct stat st;
  // The order matters: stat needs the host path that ResolvePath fills in, and the type test needs
  // the record that stat fills in. A folder exists but is not a regular file, so it fails.
  return io::ResolvePath(path, host) == 0 && stat(host.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

void SharingWork() {
  HostHeapScope host;
  SceUtilityGameSharingParams& p = *g_sharing;
  Answer a = NextAnswer(ScriptDialog::Sharing).answer;
  // Returns before the file is looked at, so a cancelled dialog reports cancelled even when the
  // program is missing.
  if (a == Answer::Cancel || a == Answer::No) {
    p.shareResult = PSP_UTILITY_GAMESHARING_RESULT_CANCELLED;
    p.base.result = PSP_UTILITY_DIALOG_RESULT_CANCEL;
    return;
  }
  // A missing program shows only in shareResult; the dialog itself ran to its end, so base.result
  // stays OK.
  p.shareResult = ProgramExists(p) ? PSP_UTILITY_GAMESHARING_RESULT_SENT : PSP_UTILITY_GAMESHARING_RESULT_FAILED;
  p.base.result = PSP_UTILITY_DIALOG_RESULT_OK;
}

}  // namespace
}  // namespace pf::utility

using pf::utility::DialogKind;
namespace u = pf::utility;

int sceUtilityMsgDialogInitStart(SceUtilityMsgDialogParams* params) {
  return u::Start(params, sizeof(SceUtilityMsgDialogParams), DialogKind::Message, u::g_msg);
}
int sceUtilityMsgDialogGetStatus() { return u::DialogGetStatus(DialogKind::Message); }
// The integer argument is ignored. MessageWork runs on the first update after the caller's status
// polls have brought the dialog to its visible step; earlier updates return 0 and take no answer.
int sceUtilityMsgDialogUpdate(int) { return u::DialogUpdate(DialogKind::Message, u::MessageWork); }
int sceUtilityMsgDialogShutdownStart() { return u::DialogShutdown(DialogKind::Message); }

int sceUtilityNetconfInitStart(SceUtilityNetconfParams* params) {
  return u::Start(params, sizeof(SceUtilityNetconfParams), DialogKind::Netconf, u::g_netconf);
}
int sceUtilityNetconfGetStatus() { return u::DialogGetStatus(DialogKind::Netconf); }
int sceUtilityNetconfUpdate(int) { return u::DialogUpdate(DialogKind::Netconf, u::NetconfWork); }
int sceUtilityNetconfShutdownStart() { return u::DialogShutdown(DialogKind::Netconf); }

int sceUtilityGameSharingInitStart(SceUtilityGameSharingParams* params) {
  return u::Start(params, sizeof(SceUtilityGameSharingParams), DialogKind::Sharing, u::g_sharing);
}
int sceUtilityGameSharingGetStatus() { return u::DialogGetStatus(DialogKind::Sharing); }
int sceUtilityGameSharingUpdate(int) { return u::DialogUpdate(DialogKind::Sharing, u::SharingWork); }
int sceUtilityGameSharingShutdownStart() { return u::DialogShutdown(DialogKind::Sharing); }
