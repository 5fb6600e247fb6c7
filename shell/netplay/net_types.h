// The records of wireless play: the per-frame record and its queues, the
// protocol's state, the peer table, the link buffers and the error record,
// and the glue words the game programs poll.
#pragma once

#include <atomic>
#include <cstdint>

// One player's record of one frame. On the wire it is 8 bytes: the u16
// checksum of the 6 record bytes, then the record, all little-endian.
struct NetFrameRecord {
  int16_t input;    // kind 0: the input word (0xFFFF nothing pressed); 1: the special word; 16: control word
  int16_t control;  // kind 0: the second input word; 1: 0; 16: the handshake word
  uint8_t frame;    // the frame it belongs to, modulo 256
  uint8_t kind;     // NetFrameKind
};
static_assert(sizeof(NetFrameRecord) == 6);

enum NetFrameKind : uint8_t { kNetKindInput = 0, kNetKindSpecial = 1, kNetKindControl = 16 };
inline constexpr int kNetWireRecordBytes = 8;

// 16 records, slot 0 the newest. An empty slot reads frame 255.
struct NetInputQueue {
  static constexpr int kSlots = 16;

  void Push(const NetFrameRecord& r);
  // The newest record of that frame, or null.
  const NetFrameRecord* Find(uint8_t frame) const;
  // Every slot empty, its word 0 `empty_word`.
  void Clear(int16_t empty_word = -1);
  uint8_t Newest() const { return slots[0].frame; }

  NetFrameRecord slots[kSlots] = {};
  int32_t count = 0;
};

// Protocol states.
enum : int32_t {
  kNetIdle = 0,
  kNetPrepared = 10,
  kNetExchanging = 11,  // the game's frames are exchanged
  kNetQuitMarkers = 12,
  kNetAcknowledging = 13,
  kNetDoneWords = 14,
  kNetClosing = 15,
};

struct NetProtocolState {
  std::atomic<int32_t> state{kNetIdle};  // read by the receive thread
  std::atomic<int32_t> own{0};
  uint8_t current_frame = 0;
  uint8_t send_frame = 0;
  int32_t send_window = 2;
  int32_t local_queued = 0;
  int32_t hold = 0;
  int32_t held_aside = 0;  // the hold, moved aside while players are control-only
  int32_t first_exchange = 0;
  int32_t completed_frames = 0;  // up to 120
  int32_t link_type = 0;         // 0 none, 2 two-player, 3 three-player
  int32_t input_delay = 7;
  int32_t leave_started = 0;
  int32_t handshake_active = 0;
  uint64_t handshake_since = 0;  // ticks when handshake active was last set
  uint16_t own_control = 0;
  uint16_t own_handshake = 0;
  int16_t countdown = 0;
  int32_t input_seen[3] = {0, 0, 0};
  int32_t wait_counter = 0;  // the two-player exchange's, kept between calls
};

// Peer states.
enum : int32_t { kPeerFree = 0, kPeerRegistered = 10, kPeerLinked = 11, kPeerLeaving = 12 };

struct NetPeerEntry {
  int32_t state = kPeerFree;
  int32_t socket = -1;
  uint8_t mac[6] = {};
  int32_t player = -1;
  int32_t duplicate = 0;
  std::atomic<int32_t> receive_state{0};  // 0 free, 1 data ready, -1 error
  int32_t control_only = 0;
  int32_t finished = 0;
};

// A link buffer. The send buffer: length bytes queued, position of them
// sent. A receive buffer is a byte stream: the bytes from position to length
// are there and not used yet.
struct NetBuffer {
  static constexpr int32_t kBytes = 1024;
  int32_t position = 0;
  int32_t length = 0;
  uint8_t data[kBytes] = {};
};

// The first error: player index (-1 none) and code (0 none), in one word so
// that the receive thread and the game thread set it whole.
class NetErrorRecord {
 public:
  // Stores both only when no code is held and `code` is negative.
  void Record(int32_t player, int32_t code);
  void Clear() { word_.store(Pack(-1, 0)); }
  // Drops the code, keeps the player.
  void ClearCode();
  int32_t player() const { return int32_t(uint32_t(word_.load() >> 32)); }
  int32_t code() const { return int32_t(uint32_t(word_.load())); }

 private:
  static uint64_t Pack(int32_t player, int32_t code) { return uint64_t(uint32_t(player)) << 32 | uint32_t(code); }
  std::atomic<uint64_t> word_{Pack(-1, 0)};
};

// Entry states.
enum : int32_t { kEntryRequested = 10, kEntryFinished = 100, kEntryIdle = 200 };

// The words the game programs and the entry screens share with the layer.
struct WirelessSessionState {
  int32_t entry_state = kEntryIdle;
  int32_t role = 0;  // 0 host, 1 client
  int32_t player_count = 0;
  uint16_t session_counter = 0x1111;
  uint16_t agreed_counter = 0;
  int32_t shared_run_flag = 0;
  int32_t entry_sign = 0;
  int32_t link_words[3] = {0, 0, 0};        // 0, 10 join (11 as 10), 12 quit, 13 wait
  int32_t join_requests[3] = {3, 3, 3};     // 3 waiting, 2 settled, 0 joined
};
