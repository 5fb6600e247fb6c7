// STAND-IN until wireless play is built (see wireless.h).
#include "shell/wireless.h"

#include "shell/memory_stick.h"
#include "shell/system_data.h"
#include "shell/title_info.h"

namespace {
StaticSingletonUser<CSystemData> g_system_data_user;

// Zero means no dialog, so a kind of 0 can't be requested.
int32_t g_dialog_kind = 0;
}  // namespace

int32_t g_net_link_words[3] = {0, 0, 0};

void StopNetProtocol() {
  SingletonUse<CSystemData> sd;
  if (sd && sd->play_state == CSystemData::kNetRunning) sd->play_state = CSystemData::kNetEnded;
}

void StopMatching() {}

void AdhocctlDisconnect() {}

int32_t IsNetGame() {
  SingletonUse<CSystemData> sd;
  // The whole && is the condition, so missing system data also gives 0.
  return sd && sd->play_state == CSystemData::kNetRunning ? 1 : 0;
}

void RunNetQuitSequence() {}

void CloseNetNoticeAndWaitFromGame() {}

void FinishNetGameState() {
  // The restores work through info, so its release comes last; with no cached info only the link
  // words are cleared.
  if (CTitleInfo* info = GetCachedTitleInfo()) {
    info->RestoreCheatSwitches();
    info->RestoreLocalState();
    info->RestoreRecordTable();
    ReleaseCachedTitleInfo();
  }
  for (int32_t& w : g_net_link_words) w = 0;
}

void RunUtilityDialogStep() {
  // Any other kind does no work here.
  if (g_dialog_kind == kUtilityDialogSavedata) SavedataStep();
}

void RequestUtilityDialog(int32_t kind) {
  // The first request wins: while kind 2 is set, asking for 3 leaves 2, and the caller isn't told.
  if (g_dialog_kind == 0) g_dialog_kind = kind;
}

void ClearUtilityDialog() { g_dialog_kind = 0; }

int32_t GetUtilityDialogKind() { return g_dialog_kind; }
