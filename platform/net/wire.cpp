// Encoding and bounded parsing of the consoles' datagrams (little-endian).
#include "net/wire.h"

#include <cstring>

#include "platform/byte_order.h"

namespace pf::net::wire {
namespace {

// Builds datagrams by appending fields in wire order and parses them back with a reader that
// remembers its first failure. Each Encode writes a body with Writer and passes it to Frame, which
// puts the header and body length in front. On receipt ParseHeader comes first and yields the kind
// and the body span, which then go to the parser for that kind. Field order in each Encode must
// match its parser, since nothing in the bytes names the fields.
class Writer {
 public:
  void U8(uint8_t v) { b_.push_back(v); }
  void U16(uint16_t v) { AppendLe16(b_, v); }
  void U32(uint32_t v) { AppendLe32(b_, v); }
  void U64(uint64_t v) {
    // The low half goes first, which makes the eight bytes the little-endian order that Le64
    // reads.
    AppendLe32(b_, uint32_t(v));
    AppendLe32(b_, uint32_t(v >> 32));
  }
  void Raw(const void* p, size_t n) {
    const uint8_t* s = static_cast<const uint8_t*>(p);
    b_.insert(b_.end(), s, s + n);
  }
  std::vector<uint8_t>& bytes() { return b_; }

 private:
  std::vector<uint8_t> b_;
};

// Reads go past the end only into a failed state, never into memory.
class Reader {
 public:
  Reader(const uint8_t* p, size_t n) : p_(p), n_(n) {}
  bool Take(void* out, size_t k) {
    // at_ never exceeds n_, so the subtraction can't wrap; comparing at_ + k with n_ instead could
    // overflow for a large k.
    if (!ok_ || n_ - at_ < k) {
      ok_ = false;
      return false;
    }
    std::memcpy(out, p_ + at_, k);
    at_ += k;
    return true;
  }
  uint8_t U8() { uint8_t v = 0; Take(&v, 1); return v; }
  uint16_t U16() {
    const uint8_t* s = Span(2);
    return s ? Le16(s) : 0;
  }
  uint32_t U32() {
    const uint8_t* s = Span(4);
    return s ? Le32(s) : 0;
  }
  uint64_t U64() {
    const uint8_t* s = Span(8);
    return s ? Le64(s) : 0;
  }
  // Returns a view into the input without copying. After one failure every later read fails too,
  // so a parser can read a run of fields and test once at the end.
  const uint8_t* Span(size_t k) {
    if (!ok_ || n_ - at_ < k) {
      ok_ = false;
      return nullptr;
    }
    const uint8_t* s = p_ + at_;
    at_ += k;
    return s;
  }
  bool ok() const { return ok_; }
  // False after a failed read as well, so one test catches both a short body and trailing bytes.
  bool AtEnd() const { return ok_ && at_ == n_; }

 private:
  const uint8_t* p_;
  size_t n_;
  size_t at_ = 0;
  bool ok_ = true;
};

// The fields before the body add up to kHeaderSize: 4 + 4 single bytes + 6 + 6 + 8 + 2 = 30. A
// field added here must change that constant and ParseHeader too.
std::vector<uint8_t> Frame(const Header& h, std::vector<uint8_t>& body) {
  Writer w;
  w.U32(kMagic);
  w.U8(1);  // version
  w.U8(h.kind);
  w.U8(h.channel);
  w.U8(0);
  w.Raw(h.src, 6);
  w.Raw(h.dst, 6);
  w.Raw(h.group, 8);
  w.U16(uint16_t(body.size()));
  w.Raw(body.data(), body.size());
  // bytes() returns a reference, so without the move the whole datagram would be copied.
  return std::move(w.bytes());
}

}  // namespace

Verdict ParseHeader(const uint8_t* p, size_t n, Header& h, const uint8_t** body, size_t* body_len) {
  if (n > kMaxDatagram) return Verdict::kOversized;
  if (n < kHeaderSize) return Verdict::kShort;
  Reader r(p, n);
  if (r.U32() != kMagic || r.U8() != 1) return Verdict::kBad;
  h.kind = r.U8();
  h.channel = r.U8();
  r.U8();
  r.Take(h.src, 6);
  r.Take(h.dst, 6);
  r.Take(h.group, 8);
  size_t len = r.U16();
  if (!r.ok()) return Verdict::kShort;
  // For 40 bytes received the stated length must be 10: 12 means the datagram was cut short, 8
  // means bytes follow the body. `body` and `body_len` are set only on kOk, though `h` may already
  // be filled in.
  if (len > n - kHeaderSize) return Verdict::kShort;
  if (len < n - kHeaderSize) return Verdict::kBad;
  if (h.kind < kBeacon || h.kind > kPtp) return Verdict::kBad;
  *body = p + kHeaderSize;
  *body_len = len;
  return Verdict::kOk;
}

bool ParseBeacon(const uint8_t* p, size_t n, Beacon& out) {
  Reader r(p, n);
  out.flags = r.U8();
  out.nick_len = r.U8();
  // A length of at most 127 leaves at least one zero from the memset below, so the nickname is
  // always terminated.
  if (!r.ok() || out.nick_len >= kNicknameSize) return false;
  std::memset(out.nickname, 0, sizeof out.nickname);
  r.Take(out.nickname, out.nick_len);
  return r.AtEnd();
}

bool ParseMatching(const uint8_t* p, size_t n, Matching& out) {
  Reader r(p, n);
  out.port = r.U16();
  out.type = r.U8();
  out.mode = r.U8();
  out.seq = r.U32();
  out.context = r.U32();
  out.hello_us = r.U32();
  out.optlen = r.U16();
  // opt points into `p`, so the message must not outlive the received buffer.
  out.opt = r.Span(out.optlen);
  if (!r.AtEnd()) return false;
  return out.type >= kMHello && out.type <= kMAck;
}

bool ParsePtp(const uint8_t* p, size_t n, Ptp& out) {
  Reader r(p, n);
  out.type = r.U8();
  out.flags = r.U8();
  out.src_port = r.U16();
  out.dst_port = r.U16();
  out.src_conn = r.U32();
  out.dst_conn = r.U32();
  out.seq = r.U64();
  out.ack = r.U64();
  out.wnd = r.U32();
  out.nsack = r.U8();
  // Checked before the loop because nsack comes from the peer and indexes the fixed sack array.
  if (!r.ok() || out.nsack > kMaxSacks) return false;
  for (int i = 0; i < out.nsack; ++i) {
    out.sack[i][0] = r.U64();
    out.sack[i][1] = r.U64();
    // Ranges are half-open, so [100, 100) is empty and refused, as is a reversed one.
    if (out.sack[i][1] <= out.sack[i][0]) return false;
  }
  out.datalen = r.U16();
  out.data = r.Span(out.datalen);
  if (!r.AtEnd()) return false;
  return out.type >= kPSyn && out.type <= kPFin;
}

std::vector<uint8_t> Encode(const Header& h, const Beacon& b) {
  Writer w;
  w.U8(b.flags);
  // An overlong nick_len is cut to 127, the largest that ParseBeacon accepts.
  uint8_t len = b.nick_len < kNicknameSize ? b.nick_len : uint8_t(kNicknameSize - 1);
  w.U8(len);
  w.Raw(b.nickname, len);
  // The kind is set on a copy, so callers can reuse one header for every kind of message.
  Header hh = h;
  hh.kind = kBeacon;
  return Frame(hh, w.bytes());
}

std::vector<uint8_t> Encode(const Header& h, const Matching& m) {
  Writer w;
  w.U16(m.port);
  w.U8(m.type);
  w.U8(m.mode);
  w.U32(m.seq);
  w.U32(m.context);
  w.U32(m.hello_us);
  w.U16(m.optlen);
  if (m.optlen) w.Raw(m.opt, m.optlen);
  Header hh = h;
  hh.kind = kMatching;
  return Frame(hh, w.bytes());
}

std::vector<uint8_t> Encode(const Header& h, const Ptp& p) {
  Writer w;
  w.U8(p.type);
  w.U8(p.flags);
  w.U16(p.src_port);
  w.U16(p.dst_port);
  w.U32(p.src_conn);
  w.U32(p.dst_conn);
  w.U64(p.seq);
  w.U64(p.ack);
  w.U32(p.wnd);
  w.U8(p.nsack);
  for (int i = 0; i < p.nsack && i < kMaxSacks; ++i) {
    w.U64(p.sack[i][0]);
    w.U64(p.sack[i][1]);
  }
  w.U16(p.datalen);
  if (p.datalen) w.Raw(p.data, p.datalen);
  Header hh = h;
  hh.kind = kPtp;
  return Frame(hh, w.bytes());
}

std::vector<uint8_t> EncodeProbe(const Header& h) {
  // Frame takes its body by non-const reference, so an empty one needs a name; the probe is a bare
  // 30-byte header with length 0.
  std::vector<uint8_t> none;
  Header hh = h;
  hh.kind = kProbe;
  return Frame(hh, none);
}

}  // namespace pf::net::wire
