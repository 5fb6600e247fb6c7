// The two windows over a running wireless game: the net notice, which asks
// the own player to join or quit (the answer goes out as the own control
// word), and the error window that reports a lost link in a modal frame
// loop of its own.
#pragma once

#include <cstdint>

void SetNetNoticeOwner(int32_t player);
int32_t GetNetNoticeOwner();

void ShowNetNotice();
// Every frame from the frame presenter.
void UpdateNetNoticeWindow();
void DrawNetNoticeWindow();
void CloseNetNotice();
void CloseNetNoticeFromGame();
void CloseNetNoticeAndWait();
void CloseNetNoticeAndWaitFromGame();
int32_t IsNetNoticeClosed();
// 10 or 12 for a notice answered join or quit, else 0.
uint16_t NetNoticeChoiceWord();
// After a net step that ended the game (11 or 12): the own player's notice
// raises the game-reset request (in the port titles' form the restart marker
// too) and marks the game ended.
void FinishNetNotice();
// A port title's cycle end: the restart marker the finished notice left is
// taken back.
void ClearNetNoticeRestart();

// Message 92 (switch off), 112 (silent peer) or 101 (other) of a negative
// code, in a modal loop; nothing for 0 or more.
void ShowNetErrorMessage(int32_t code);
// Index 0, 1, 2: messages 92, 101, 112.
void OpenNetErrorWindow(int32_t index);
void UpdateNetErrorWindow();
void DrawNetErrorWindow();
void RunNetErrorModal();
