// What the shell calls of wireless play and of the system utility dialogs.
//
// STAND-IN until wireless play is built: no matching context, ad hoc link or
// net protocol ever runs, so stopping them only settles the play state; of
// the utility dialogs only the savedata dialog has a step.
#pragma once

#include <cstdint>

// Ends a running net protocol: play state 1 (wireless running) becomes 2.
// Safe when no net game ran.
void StopNetProtocol();
// Stops an ad hoc matching context when one runs.
void StopMatching();
// Disconnects ad hoc control when it is connected.
void AdhocctlDisconnect();

// Non-zero while a wireless game runs (play state 1).
int32_t IsNetGame();
// The system data's play state: 3 no game yet, 0 single-player, 1 wireless
// running, 2 wireless ended.
int32_t GetPlayState();
// The per-frame wireless step; returns at once outside wireless play.
int32_t NetFrameStep();
// 0, or once the wireless entry screens have finished, the number of players
// they settled on.
int32_t PollWirelessEntryResult();
// Starts wireless play: the entry screens open.
void BeginWirelessPlay(int32_t mode);
// Positive once a wireless entry has finished; the game start clears it.
extern int32_t wireless_entry_result;
// -1 none; 0 or 6 a start on this console alone; 2 a wireless start. The
// lobby screens, the start confirmation and the game start write it.
extern int32_t wireless_start_mode;
// Leaves a running wireless game.
void RunNetQuitSequence();
// Closes the wireless notice window and waits until it is closed.
void CloseNetNoticeAndWaitFromGame();
// After a wireless game: the title's single-player state comes back through
// its cached title interface, which is then released; the link words clear.
void FinishNetGameState();
// The link words: one per player (10 join, 12 quit, 13 waiting), the
// join-accept word and the quit-handshake word.
extern int32_t g_net_link_words[3];

// Utility dialogs. Kind 2 is the savedata dialog.
inline constexpr int32_t kUtilityDialogSavedata = 2;
// Runs the step of the active dialog; the frame finishes call it after the
// vertical blank.
void RunUtilityDialogStep();
// Makes the kind the active dialog when none is; ignored otherwise.
void RequestUtilityDialog(int32_t kind);
void ClearUtilityDialog();
// The active dialog kind, 0 when none.
int32_t GetUtilityDialogKind();
