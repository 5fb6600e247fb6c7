// The datagrams consoles exchange: a common header, then a body by kind.
// Everything a peer sends is parsed here, bounded by the bytes received.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pf::net::wire {

inline constexpr uint32_t kMagic = 0x314E4650u;  // "PFN1"
inline constexpr size_t kHeaderSize = 30;
inline constexpr size_t kMaxDatagram = 4096;
inline constexpr size_t kMaxBody = kMaxDatagram - kHeaderSize;
inline constexpr size_t kNicknameSize = 128;  // with its terminating NUL
inline constexpr int kMaxSacks = 4;
inline constexpr size_t kMatchingHeadSize = 18;  // a matching body before its option data

enum Kind : uint8_t {
  kBeacon = 1,    // a console in a group (or scanning) tells its group and nickname
  kProbe = 2,     // a scanning console asks the consoles around for beacons
  kMatching = 3,  // a matching message
  kPtp = 4,       // a link segment
};

struct Header {
  uint8_t kind = 0;
  uint8_t channel = 0;
  uint8_t src[6] = {};
  uint8_t dst[6] = {};  // ff:ff:ff:ff:ff:ff for every console
  char group[8] = {};   // the sender's group; zeros when it has none
};

enum BeaconFlags : uint8_t { kBeaconReply = 1, kBeaconLeaving = 2 };

struct Beacon {
  uint8_t flags = 0;
  uint8_t nick_len = 0;  // < kNicknameSize
  char nickname[kNicknameSize] = {};
};

// Matching message types.
enum MatchType : uint8_t {
  kMHello = 1,
  kMRequest = 2,
  kMAccept = 3,
  kMConfirm = 4,
  kMCancel = 5,
  kMPing = 6,
  kMBye = 7,
  kMAck = 8,
};

struct Matching {
  uint16_t port = 0;
  uint8_t type = 0;
  uint8_t mode = 0;
  uint32_t seq = 0;   // reliable messages count from 1; 0 for the others
  uint32_t context = 0;  // the sender's context, new each time one starts
  uint32_t hello_us = 0;  // hello: the sender's hello interval
  uint16_t optlen = 0;
  const uint8_t* opt = nullptr;  // into the received bytes
};

// Link segment types.
enum PtpType : uint8_t { kPSyn = 1, kPSynAck = 2, kPRst = 3, kPData = 4, kPAck = 5, kPFin = 6 };
enum PtpFlags : uint8_t { kPFinSeen = 1 };

struct Ptp {
  uint8_t type = 0;
  uint8_t flags = 0;
  uint16_t src_port = 0;
  uint16_t dst_port = 0;
  uint32_t src_conn = 0;
  uint32_t dst_conn = 0;
  uint64_t seq = 0;
  uint64_t ack = 0;
  uint32_t wnd = 0;
  uint8_t nsack = 0;
  uint64_t sack[kMaxSacks][2] = {};  // [start, end) ranges held beyond ack
  uint16_t datalen = 0;
  const uint8_t* data = nullptr;
};

enum class Verdict { kOk, kShort, kOversized, kBad };

// Checks the framing: the header, the stated body length against the bytes
// received. On kOk, body points into `p`.
Verdict ParseHeader(const uint8_t* p, size_t n, Header& h, const uint8_t** body, size_t* body_len);
bool ParseBeacon(const uint8_t* p, size_t n, Beacon& out);
bool ParseMatching(const uint8_t* p, size_t n, Matching& out);
bool ParsePtp(const uint8_t* p, size_t n, Ptp& out);

// Whole datagrams.
std::vector<uint8_t> Encode(const Header& h, const Beacon& b);
std::vector<uint8_t> Encode(const Header& h, const Matching& m);
std::vector<uint8_t> Encode(const Header& h, const Ptp& p);
std::vector<uint8_t> EncodeProbe(const Header& h);

}  // namespace pf::net::wire
