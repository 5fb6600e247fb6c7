// STAND-IN until wireless play is built (see wireless.h).
#include "shell/wireless.h"

#include "shell/system_data.h"

namespace {
StaticSingletonUser<CSystemData> g_system_data_user;
}  // namespace

void StopNetProtocol() {
  SingletonUse<CSystemData> sd;
  if (sd && sd->play_state == CSystemData::kNetRunning) sd->play_state = CSystemData::kNetEnded;
}

void StopMatching() {}

void AdhocctlDisconnect() {}
