// STAND-IN until wireless play is built (see wireless.h).
#include "shell/netplay/wireless.h"

#include "shell/save/memory_stick.h"
#include "shell/system/system_data.h"
#include "shell/title/title_info.h"

namespace {
StaticSingletonUser<CSystemData> g_system_data_user;

int32_t g_dialog_kind = 0;
}  // namespace

int32_t g_net_link_words[3] = {0, 0, 0};
int32_t wireless_entry_result = 0;
int32_t wireless_start_mode = -1;

int32_t NetFrameStep() { return 0; }
int32_t PollWirelessEntryResult() { return 0; }
// No entry screens open: the start falls back to this console alone.
void BeginWirelessPlay(int32_t) {}

// Only a running net game becomes ended; other play states stay, so a repeated call changes
// nothing.
void StopNetProtocol() {
  SingletonUse<CSystemData> sd;
  if (sd && sd->play_state == CSystemData::kNetRunning) sd->play_state = CSystemData::kNetEnded;
}

void StopMatching() {}

void AdhocctlDisconnect() {}

int32_t IsNetGame() {
  SingletonUse<CSystemData> sd;
  return sd && sd->play_state == CSystemData::kNetRunning ? 1 : 0;
}

// Without system data the answer is that no game is on.
int32_t GetPlayState() {
  SingletonUse<CSystemData> sd;
  return sd ? sd->play_state : CSystemData::kNoGame;
}

void RunNetQuitSequence() {}

void CloseNetNoticeAndWaitFromGame() {}

void FinishNetGameState() {
  // The release comes last because `info` is used by the three restores. A later call that finds
  // no cached title info only clears the link words.
  if (CTitleInfo* info = GetCachedTitleInfo()) {
    info->RestoreCheatSwitches();
    info->RestoreLocalState();
    info->RestoreRecordTable();
    ReleaseCachedTitleInfo();
  }
  for (int32_t& w : g_net_link_words) w = 0;
}

void RunUtilityDialogStep() {
  // Other kinds can be made active but get no step; they hold the place until ClearUtilityDialog.
  if (g_dialog_kind == kUtilityDialogSavedata) SavedataStep();
}

void RequestUtilityDialog(int32_t kind) {
  // The first kind wins; a request made while one is active is dropped.
  if (g_dialog_kind == 0) g_dialog_kind = kind;
}

void ClearUtilityDialog() { g_dialog_kind = 0; }

int32_t GetUtilityDialogKind() { return g_dialog_kind; }
