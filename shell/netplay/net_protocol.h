// The lock-step frame protocol of wireless play. Every console stamps its
// own player's record of a frame seven frames ahead, sends it to the other
// consoles, and lets the game consume a frame only when every player's
// record of it is there.
//
// Each rendered frame the game's input step queues the own records
// (QueueLocalInput) and reads every player's record of the current frame
// (GetPlayerFrameRecord); after drawing, the game loop calls NetFrameStep,
// which exchanges records and moves to the next frame.
#pragma once

#include <cstdint>

#include "shell/netplay/net_types.h"

// Control words of kind 16 records.
enum : uint16_t { kNetControlJoin = 10, kNetControlJoin2 = 11, kNetControlQuit = 12, kNetControlWait = 13 };

// Mode 1: two players (link type 2); 2: three players (link type 3). 1, or
// 0 for another mode (nothing is prepared).
int32_t StartNetProtocol(int32_t mode);
// Play state 1, protocol running, the receive thread up, the queues primed; 1.
int32_t StartNetGame();
// Current frame 0; every player's queue gets `input delay` neutral records.
void PrimeInputQueues();

void QueueLocalInput(const NetFrameRecord& record);
const NetFrameRecord* GetPlayerFrameRecord(int32_t player);
uint16_t GetPlayerControlWord(int32_t player);
uint16_t GetPlayerHandshakeWord(int32_t player);

// The first word set in a frame wins; the input step clears them after
// queuing the frame's records.
void SetOwnControlWord(uint16_t w);
void SetOwnHandshakeWord(uint16_t w);
void ClearOwnControlWord();
void ClearOwnHandshakeWord();
int GetOwnControlWord();
int GetOwnHandshakeWord();

void SetNetHold();
void ClearNetHold();

// 0 no wireless game; 1 the frame was exchanged (or nothing to exchange
// while held or closing); 11 the quit handshake closed the last link; 12 the
// link is lost.
int32_t NetFrameStep();
// The port titles' name of the same step; its differences come from the
// title's form (TitleConfig::net_play).
int32_t NetFrameStepPort();
// 1 when the frame completed, 0 when the exchange failed.
int32_t ExchangeFramesTwoPlayer();
int32_t ExchangeFramesThreePlayer();

// The net step's test after an exchange: a failed ad hoc control, the
// wireless switch off, or a recorded error of a linked player or of this
// console; 12 when the link is lost (the leave and hold flags cleared),
// else 0 (an error of a player who is gone is dropped).
int32_t NetCheckLinkLoss();

// The wire form of a record (its checksum, then the record) behind what the
// buffer holds.
void AppendNetRecord(NetBuffer& buf, const NetFrameRecord& r);
// Takes the sender's records that arrived (its receive buffer, handed over
// in receive state 1) into its queue, in order only; a damaged one drops
// the rest. Its newest record of ours coming back sets the send frame back
// and `wait` (the exchange's wait counter) to 0. False on a receive error.
bool ProcessReceivedRecords(int32_t sender, int32_t& wait);

// The record that goes on the wire for `player` (the receiver, or the own
// player) in `frame`; false when the own queues hold none.
bool GetFrameInput(NetFrameRecord& out, int32_t player, uint8_t frame);
