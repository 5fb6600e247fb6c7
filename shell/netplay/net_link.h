// The peer-to-peer links of a wireless game: one peer-table entry per
// player, the stream links (one console listens, the other opens), the
// 1024-byte send and receive buffers, checksummed blocks, the receive thread
// that drains the sockets beside the game, and the first network error.
//
// The receive thread and the game hand each receive buffer over through its
// entry's receive state: the thread adds bytes only in state 0 and then
// sets 1 (or -1 after an error); the game reads only in state 1 and sets 0
// when it wants more.
#pragma once

#include <cstdint>

#include "shell/netplay/net_types.h"

inline constexpr int32_t kNetLinkTimeoutTicks = 5000000;

// ---- Links ----------------------------------------------------------------------------
int32_t PtpListen();
int32_t PtpAccept(uint8_t* peer_mac);
int32_t PtpOpen(const uint8_t* peer_mac);
int32_t PtpConnect();
int32_t PtpClose(int32_t socket);
int32_t PtpCloseListen();
int32_t PtpSend(int32_t socket, const void* data, int32_t n);
int32_t PtpRecv(int32_t socket, void* data, int32_t n);

// ---- Buffers and blocks ---------------------------------------------------------------
void NetBufferClear(NetBuffer& buf);
// false (nothing queued) when the bytes would not fit.
bool NetBufferAppend(NetBuffer& buf, const void* bytes, int32_t n);
void NetBufferCopyOut(void* dest, const NetBuffer& buf, int32_t n, int32_t offset);
// A block's wire form (its checksum, then its bytes) behind what the buffer
// holds; false (nothing queued) when it would not fit.
bool AppendNetBlock(NetBuffer& buf, const void* data, int32_t size);
// 1 all queued bytes sent, 0 would block, negative an error (-1 no socket).
int32_t SendNetBuffer(int32_t socket);
// Adds what arrived to the stream: 1 bytes came, 0 none, negative an error.
int32_t ReceiveNetBuffer(int32_t socket, NetBuffer& buf);
// A block of `size` bytes behind its checksum, to or from a player, within
// the link time-out; 1 or 0.
int32_t SendNetBlock(const void* data, int32_t size, int32_t player);
int32_t ReceiveNetBlock(void* dest, int32_t size, int32_t player);

// ---- Peer table ----------------------------------------------------------------------
void ResetNetPeer(int32_t entry);
void ResetNetPeers();
void RegisterNetPeer(const uint8_t* mac, int32_t player);
// Role 0 listens, 1 opens; 1 linked, 0 not within the link time-out.
int32_t ConnectNetPeer(int32_t role, const uint8_t* mac, int32_t player);
int32_t ClosePeerLink(int32_t player);
int32_t DropNetPeer(int32_t player);
int32_t CloseAllPeerLinks();
int32_t ShutdownAdhoc();
// Ends net play; safe when no net game ran.
void StopNetProtocol();
// Not free.
bool IsNetPeerRegistered(int32_t player);

// ---- Errors --------------------------------------------------------------------------
void RecordNetError(int32_t player, int32_t code);
int32_t IsNetErrorPending();

// ---- Receive thread ------------------------------------------------------------------
int32_t StartNetReceiveThread();
void StopNetReceiveThread();
void SetNetReceiveInterval(int32_t us);
int32_t IsTicksElapsed(uint64_t start, uint64_t timeout);
uint64_t NetTicks();
