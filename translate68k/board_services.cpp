// STAND-IN definitions of board_services.h (see there): weak, so wireless
// play's own definitions replace them when they are linked.
#include "translate68k/board_services.h"

#define WEAK __attribute__((weak))

WEAK void UpdateNetNoticeWindow() {}
WEAK void DrawNetNoticeWindow() {}
WEAK void UpdateNetErrorWindow() {}
WEAK void DrawNetErrorWindow() {}

WEAK int IsNetGame() { return 0; }
WEAK int GetOwnControlWord() { return 0; }
WEAK int GetOwnHandshakeWord() { return 0; }
WEAK void ClearOwnControlWord() {}
WEAK void ClearOwnHandshakeWord() {}
WEAK int TakeInputDuringQuit(int32_t) { return 0; }
WEAK void MarkInputDuringQuit(int32_t) {}

namespace {
int32_t g_link_words[3];
}
WEAK int32_t* NetLinkWord(int32_t player) { return &g_link_words[player >= 0 && player < 3 ? player : 0]; }
WEAK int32_t GetJoinAcceptWord() { return 0; }
WEAK int32_t IsQuitHandshakeRunning() { return 0; }

WEAK void QueueLocalInput(const NetFrameRecord&) {}
WEAK const NetFrameRecord* GetPlayerFrameRecord(int32_t) { return nullptr; }
