// What the board glue calls of wireless play (notice windows, link words,
// frame records).
//
// STAND-IN until wireless play is built in shell/: these declarations follow
// the calls as that service will offer them, and board_services.cpp gives
// weak definitions (never a net game) that the real ones replace without a
// change in the glue.
#pragma once

#include <cstdint>

// Wireless notice and error windows.
void UpdateNetNoticeWindow();
void DrawNetNoticeWindow();
void UpdateNetErrorWindow();
void DrawNetErrorWindow();

// Net-play state and link words.
int IsNetGame();
int GetOwnControlWord();
int GetOwnHandshakeWord();
void ClearOwnControlWord();
void ClearOwnHandshakeWord();
int TakeInputDuringQuit(int32_t player);
void MarkInputDuringQuit(int32_t player);
// Per-player link words (10 join, 12 quit, 13 waiting), the join-accept
// word and the quit-handshake-running word.
int32_t* NetLinkWord(int32_t player);
int32_t GetJoinAcceptWord();
int32_t IsQuitHandshakeRunning();

// The per-frame record of wireless play.
struct NetFrameRecord {
  int16_t input;    // the stored form of the input word
  int16_t control;
  uint8_t frame;
  uint8_t kind;     // 0 input, 1 input during a join or quit, 16 control
};
static_assert(sizeof(NetFrameRecord) == 6);
void QueueLocalInput(const NetFrameRecord& record);
// The player's record of the current frame, or null when it has not arrived.
const NetFrameRecord* GetPlayerFrameRecord(int32_t player);
