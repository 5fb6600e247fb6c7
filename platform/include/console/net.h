// The console's wireless services: the network stack, ad hoc control (groups),
// ad hoc matching, peer-to-peer stream links (PTP), the local MAC address and
// the wireless switch.
//
// Our declarations, with the call names, arguments, records and result codes
// the modules use. Consoles are nodes of our own datagram network
// (platform/include/platform/net_host.h): nodes in one process, or processes
// meeting in a rendezvous folder.
//
// Every pointer, size and option-data length a caller passes is checked against
// module memory and the call's limits before anything is read or written.
#pragma once

#include "console/errors.h"
#include "console/types.h"

// ---- Result codes ---------------------------------------------------------

namespace sce_err {
// Network stack
inline constexpr int32_t kNetInvalidArg = E(0x80410103);
// Ad hoc sockets
inline constexpr int32_t kAdhocInvalidSocketId = E(0x80410701);
inline constexpr int32_t kAdhocInvalidAddr = E(0x80410702);
inline constexpr int32_t kAdhocInvalidPort = E(0x80410703);
inline constexpr int32_t kAdhocInvalidBuflen = E(0x80410704);
inline constexpr int32_t kAdhocInvalidDatalen = E(0x80410705);
inline constexpr int32_t kAdhocSocketDeleted = E(0x80410707);
inline constexpr int32_t kAdhocWouldBlock = E(0x80410709);
inline constexpr int32_t kAdhocPortInUse = E(0x8041070A);
inline constexpr int32_t kAdhocNotConnected = E(0x8041070B);
inline constexpr int32_t kAdhocDisconnected = E(0x8041070C);
inline constexpr int32_t kAdhocNotListened = E(0x8040070E);  // 0x8040..., as the console has it
inline constexpr int32_t kAdhocSocketIdNotAvail = E(0x8041070F);
inline constexpr int32_t kAdhocInvalidArg = E(0x80410711);
inline constexpr int32_t kAdhocNotInitialized = E(0x80410712);
inline constexpr int32_t kAdhocAlreadyInitialized = E(0x80410713);
inline constexpr int32_t kAdhocTimeout = E(0x80410715);
inline constexpr int32_t kAdhocNoEntry = E(0x80410716);
inline constexpr int32_t kAdhocConnectionRefused = E(0x80410718);
// Ad hoc matching
inline constexpr int32_t kMatchingInvalidMode = E(0x80410801);
inline constexpr int32_t kMatchingInvalidPort = E(0x80410802);
inline constexpr int32_t kMatchingInvalidMaxnum = E(0x80410803);
inline constexpr int32_t kMatchingRxbufTooShort = E(0x80410804);
inline constexpr int32_t kMatchingInvalidOptlen = E(0x80410805);
inline constexpr int32_t kMatchingInvalidArg = E(0x80410806);
inline constexpr int32_t kMatchingInvalidId = E(0x80410807);
inline constexpr int32_t kMatchingIdNotAvail = E(0x80410808);
inline constexpr int32_t kMatchingIsRunning = E(0x8041080A);
inline constexpr int32_t kMatchingNotRunning = E(0x8041080B);
inline constexpr int32_t kMatchingUnknownTarget = E(0x8041080C);
inline constexpr int32_t kMatchingTargetNotReady = E(0x8041080D);
inline constexpr int32_t kMatchingExceedMaxnum = E(0x8041080E);
inline constexpr int32_t kMatchingRequestInProgress = E(0x8041080F);
inline constexpr int32_t kMatchingAlreadyEstablished = E(0x80410810);
inline constexpr int32_t kMatchingAlreadyInitialized = E(0x80410812);
inline constexpr int32_t kMatchingNotInitialized = E(0x80410813);
inline constexpr int32_t kMatchingPortInUse = E(0x80410814);
// Ad hoc control
inline constexpr int32_t kAdhocctlAlreadyConnected = E(0x80410B02);
inline constexpr int32_t kAdhocctlWlanSwitchOff = E(0x80410B03);
inline constexpr int32_t kAdhocctlInvalidArg = E(0x80410B04);
inline constexpr int32_t kAdhocctlIdNotFound = E(0x80410B06);
inline constexpr int32_t kAdhocctlAlreadyInitialized = E(0x80410B07);
inline constexpr int32_t kAdhocctlNotInitialized = E(0x80410B08);
inline constexpr int32_t kAdhocctlDisconnected = E(0x80410B09);
inline constexpr int32_t kAdhocctlBusy = E(0x80410B10);
inline constexpr int32_t kAdhocctlTooManyHandlers = E(0x80410B12);
inline constexpr int32_t kAdhocctlStacksizeTooShort = E(0x80410B13);
}  // namespace sce_err

// ---- Records ----------------------------------------------------------------

// The product record given to sceNetAdhocctlInit.
struct productStruct {
  int32_t unknown;      // product type: 0 product id, 1 reserved, 2 system
  char product[9];      // product code, no terminator
  uint8_t unk[3];
};
static_assert(sizeof(productStruct) == 16);

// One entry of the scan list. Entries are linked by `next`, a 32-bit address
// (0 ends the list).
struct SceNetAdhocctlScanInfo {
  uint32_t next;
  int32_t channel;
  char name[8];          // group name, no terminator when 8 long
  uint8_t bssid[6];
  uint8_t pad[2];
  int32_t mode;
};
static_assert(sizeof(SceNetAdhocctlScanInfo) == 28);

struct SceNetAdhocctlParams {
  int32_t channel;
  char name[8];
  uint8_t bssid[6];
  uint8_t pad[2];
  char nickname[128];
};
static_assert(sizeof(SceNetAdhocctlParams) == 148);

// Ad hoc control events given to the handlers.
enum : int {
  PSP_ADHOCCTL_EVENT_ERROR = 0,
  PSP_ADHOCCTL_EVENT_CONNECT = 1,
  PSP_ADHOCCTL_EVENT_DISCONNECT = 2,
  PSP_ADHOCCTL_EVENT_SCAN = 3,
  PSP_ADHOCCTL_EVENT_GAME = 4,
};

using sceNetAdhocctlHandler = void (*)(int event, int error, void* arg);

// Matching modes and events.
enum : int {
  PSP_ADHOC_MATCHING_MODE_HOST = 1,
  PSP_ADHOC_MATCHING_MODE_CLIENT = 2,
  PSP_ADHOC_MATCHING_MODE_PTP = 3,
};

enum : int {
  PSP_ADHOC_MATCHING_EVENT_HELLO = 1,
  PSP_ADHOC_MATCHING_EVENT_REQUEST = 2,
  PSP_ADHOC_MATCHING_EVENT_LEAVE = 3,
  PSP_ADHOC_MATCHING_EVENT_DENY = 4,
  PSP_ADHOC_MATCHING_EVENT_CANCEL = 5,
  PSP_ADHOC_MATCHING_EVENT_ACCEPT = 6,
  PSP_ADHOC_MATCHING_EVENT_ESTABLISHED = 7,
  PSP_ADHOC_MATCHING_EVENT_TIMEOUT = 8,
  PSP_ADHOC_MATCHING_EVENT_ERROR = 9,
  PSP_ADHOC_MATCHING_EVENT_BYE = 10,
};

using pspAdhocMatchingCallback = void (*)(int matchingid, int event, unsigned char* mac, int optlen,
                                          void* optdata);

// ---- Calls ------------------------------------------------------------------

// Network stack.
int sceNetInit(int poolsize, int calloutprio, int calloutstack, int netintrprio, int netintrstack);
int sceNetTerm();
int sceNetGetLocalEtherAddr(unsigned char* mac);
// "xx:xx:xx:xx:xx:xx" and a NUL: 18 bytes.
int sceNetEtherNtostr(const unsigned char* mac, char* name);

// The wireless switch: 1 on, 0 off.
int sceWlanGetSwitchState();

// Ad hoc sockets.
int sceNetAdhocInit();
int sceNetAdhocTerm();

// Ad hoc control. Requests (connect, create, scan, join, disconnect) return
// at once; their outcome comes as a handler event on the service's thread.
int sceNetAdhocctlInit(int stacksize, int priority, productStruct* product);
int sceNetAdhocctlTerm();
int sceNetAdhocctlAddHandler(sceNetAdhocctlHandler handler, void* arg);
int sceNetAdhocctlDelHandler(int id);
int sceNetAdhocctlConnect(const char* name);
int sceNetAdhocctlCreate(const char* name);
int sceNetAdhocctlScan();
// With buf null, *length receives the size of the whole list; otherwise the
// entries that fit in *length bytes are written, linked, and *length becomes
// the bytes written.
int sceNetAdhocctlGetScanInfo(int* length, SceNetAdhocctlScanInfo* buf);
int sceNetAdhocctlJoin(SceNetAdhocctlScanInfo* scaninfo);
int sceNetAdhocctlDisconnect();
int sceNetAdhocctlGetParameter(SceNetAdhocctlParams* params);
// The nickname (128 bytes) of a console in the own group.
int sceNetAdhocctlGetNameByAddr(const unsigned char* mac, char* nickname);

// Ad hoc matching. The handler runs on the context's event thread.
int sceNetAdhocMatchingInit(int poolsize);
int sceNetAdhocMatchingTerm();
int sceNetAdhocMatchingCreate(int mode, int maxpeers, unsigned short port, int bufsize, unsigned int hellodelay,
                              unsigned int pingdelay, int initcount, unsigned int msgdelay,
                              pspAdhocMatchingCallback callback);
int sceNetAdhocMatchingStart(int matchingid, int evthpri, int evthstack, int inthpri, int inthstack, int optlen,
                             void* optdata);
int sceNetAdhocMatchingStop(int matchingid);
int sceNetAdhocMatchingDelete(int matchingid);
int sceNetAdhocMatchingSelectTarget(int matchingid, unsigned char* mac, int optlen, void* optdata);
int sceNetAdhocMatchingCancelTarget(int matchingid, unsigned char* mac);
int sceNetAdhocMatchingCancelTargetWithOpt(int matchingid, unsigned char* mac, int optlen, void* optdata);

// Peer-to-peer stream links: reliable ordered bytes; a receive returns what
// has arrived, so data may come split or coalesced. Time-outs are in
// microseconds (0 with blocking waits without limit); nonblock 1 returns
// kAdhocWouldBlock instead of waiting. While the wireless switch is off every
// call returns kAdhocctlWlanSwitchOff.
int sceNetAdhocPtpListen(const unsigned char* srcmac, unsigned short srcport, unsigned int bufsize,
                         unsigned int delay, int count, int queue, int unk);
int sceNetAdhocPtpAccept(int id, unsigned char* mac, unsigned short* port, unsigned int timeout, int nonblock);
int sceNetAdhocPtpOpen(const unsigned char* srcmac, unsigned short srcport, const unsigned char* destmac,
                       unsigned short destport, unsigned int bufsize, unsigned int delay, int count, int unk);
int sceNetAdhocPtpConnect(int id, unsigned int timeout, int nonblock);
int sceNetAdhocPtpSend(int id, const void* data, int* datasize, unsigned int timeout, int nonblock);
int sceNetAdhocPtpRecv(int id, void* data, int* datasize, unsigned int timeout, int nonblock);
int sceNetAdhocPtpFlush(int id, unsigned int timeout, int nonblock);
int sceNetAdhocPtpClose(int id, int unk);
