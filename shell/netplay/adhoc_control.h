// Ad hoc control: brings the network stack and the control service up and
// down and enters or leaves ad hoc groups (the lobby group and the game's
// own group). The control service's handler only ORs event bits into a
// flags word; the operations that wait look at it once a second.
#pragma once

#include <atomic>
#include <cstdint>

struct AdhocctlState {
  int32_t handler_id = -1;
  std::atomic<int32_t> error_code{0};
  std::atomic<uint32_t> event_flags{0};  // bit n: control event n seen
};

enum : uint32_t {
  kAdhocctlErrorBit = 1,
  kAdhocctlConnectedBit = 2,
  kAdhocctlDisconnectedBit = 4,
  kAdhocctlScanBit = 8,
  kAdhocctlGameBit = 16,
};

// How long a wait on the control service may last (looks, one a second),
// and how many times a term call is tried (10 ms apart): a service that
// never answers must not hang the lobby for good.
inline constexpr int32_t kAdhocctlWaitLooks = 30;
inline constexpr int32_t kAdhocctlTermTries = 200;

// The handler registered with the control service (its own thread).
void AdhocctlHandler(int event, int error, void* arg);
// 1 when the stack and the control service came up, else 0 with the steps
// already done taken down again.
int32_t AdhocctlInit();
int32_t AdhocctlInitForSharing();
// 1, or 0 when a term call kept failing.
int32_t AdhocctlTerm();
// Connects to (or creates) the group of that 8-byte name and waits; 1 or 0.
int32_t AdhocctlConnect(const char* name);
int32_t AdhocctlCreate(const char* name);
// Scans, picks the group of that name (on the set channel) and joins; 1 or 0.
int32_t AdhocctlScanJoin(const char* name);
// Leaves the current group when connected and waits: 1 when the service
// reported the disconnection, else 0.
int32_t AdhocctlDisconnect();
void AdhocctlDisconnectNoWait();
// 1 once every bit of `mask` is set, the error code when the error bit shows
// first, 0 when the wait ran out.
int32_t AdhocctlWaitFlags(uint32_t mask);
// The stored error code when an error event came, else 1.
int32_t GetAdhocctlError();
