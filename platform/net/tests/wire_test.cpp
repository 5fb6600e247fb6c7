// The datagram parser: every kind round-trips, and damaged or hostile
// datagrams are refused without reading past their end.
#include <gtest/gtest.h>

#include <cstring>

#include "net/wire.h"

namespace {

using namespace pf::net::wire;

Header MakeHeader() {
  Header h;
  h.channel = 6;
  h.src[0] = 2;
  h.src[5] = 3;
  // All ones is the broadcast address, so the header is meant for every console.
  std::memset(h.dst, 0xFF, 6);
  // The group is a fixed eight bytes, so the two NULs are copied as part of it and compared later.
  std::memcpy(h.group, "QRM18A\0\0", 8);
  return h;
}

TEST(Wire, EveryKindRoundTrips) {
  Header h = MakeHeader();
  Beacon b;
  b.flags = kBeaconReply;
  b.nick_len = 4;
  std::memcpy(b.nickname, "nick", 4);
  std::vector<uint8_t> d = Encode(h, b);
  Header got;
  const uint8_t* body;
  size_t len;
  // Fatal on failure, because body and len start uninitialised and ParseBeacon reads them next.
  ASSERT_EQ(ParseHeader(d.data(), d.size(), got, &body, &len), Verdict::kOk);
  EXPECT_EQ(got.kind, kBeacon);
  EXPECT_EQ(got.channel, 6);
  EXPECT_EQ(std::memcmp(got.group, h.group, 8), 0);
  Beacon b2;
  ASSERT_TRUE(ParseBeacon(body, len, b2));
  // Compares up to a NUL, so it holds only if the parsed nickname ends after its four characters.
  EXPECT_STREQ(b2.nickname, "nick");

  uint8_t opt[14] = {1, 2, 3};
  Matching m;
  m.port = 1;
  m.type = kMCancel;
  m.mode = 1;
  m.seq = 9;
  m.optlen = 14;
  m.opt = opt;
  d = Encode(h, m);
  // d was just replaced, so body and len have to be taken from the new bytes.
  ASSERT_EQ(ParseHeader(d.data(), d.size(), got, &body, &len), Verdict::kOk);
  Matching m2;
  ASSERT_TRUE(ParseMatching(body, len, m2));
  EXPECT_EQ(m2.seq, 9u);
  // Must hold before the memcmp below, which reads 14 bytes through m2.opt.
  ASSERT_EQ(m2.optlen, 14);
  EXPECT_EQ(std::memcmp(m2.opt, opt, 14), 0);

  uint8_t data[100] = {7};
  Ptp p;
  p.type = kPData;
  // 1048576 needs more than 16 bits, so a sequence number cut to 16 would come back as 0.
  p.seq = 1u << 20;
  p.ack = 5;
  p.nsack = 2;
  p.sack[0][0] = 10, p.sack[0][1] = 20, p.sack[1][0] = 30, p.sack[1][1] = 40;
  p.datalen = 100;
  p.data = data;
  d = Encode(h, p);
  ASSERT_EQ(ParseHeader(d.data(), d.size(), got, &body, &len), Verdict::kOk);
  Ptp p2;
  ASSERT_TRUE(ParsePtp(body, len, p2));
  EXPECT_EQ(p2.seq, 1u << 20);
  EXPECT_EQ(p2.nsack, 2);
  EXPECT_EQ(p2.sack[1][1], 40u);
  EXPECT_EQ(p2.datalen, 100);
  EXPECT_EQ(p2.data[0], 7);
}

TEST(Wire, DamagedDatagramsAreRefused) {
  Header h = MakeHeader();
  uint8_t data[32] = {};
  Ptp p;
  p.type = kPData;
  p.datalen = 32;
  p.data = data;
  // The intact datagram that all cases but the oversized one are cut from or altered by one step.
  const std::vector<uint8_t> good = Encode(h, p);
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    Verdict want;
  };
  std::vector<uint8_t> truncated(good.begin(), good.end() - 1);
  std::vector<uint8_t> padded = good;
  padded.push_back(0);
  std::vector<uint8_t> magic = good;
  // Flipping a bit makes the byte differ whatever its right value is.
  magic[0] ^= 1;
  std::vector<uint8_t> kind = good;
  kind[5] = 9;
  std::vector<uint8_t> header_only(good.begin(), good.begin() + 12);
  std::vector<uint8_t> huge(kMaxDatagram + 1, 0);
  Case cases[] = {
      {"shorter than its header", header_only, Verdict::kShort},
      {"shorter than its stated length", truncated, Verdict::kShort},
      {"longer than its stated length", padded, Verdict::kBad},
      {"bad magic", magic, Verdict::kBad},
      {"unknown kind", kind, Verdict::kBad},
      {"oversized", huge, Verdict::kOversized},
  };
  for (const Case& c : cases) {
    Header got;
    const uint8_t* body = nullptr;
    size_t len = 0;
    EXPECT_EQ(ParseHeader(c.bytes.data(), c.bytes.size(), got, &body, &len), c.want) << c.what;
  }

  // Bodies that claim more than they hold, or break a rule of their kind.
  const uint8_t* body;
  size_t len;
  Header got;
  ASSERT_EQ(ParseHeader(good.data(), good.size(), got, &body, &len), Verdict::kOk);
  Ptp out;
  // datalen still says 32, but one byte less of body leaves only 31 bytes of data.
  EXPECT_FALSE(ParsePtp(body, len - 1, out));  // data shorter than datalen
  // A writable copy of the body alone, so the index 34 below counts from the body and not from the
  // datagram.
  std::vector<uint8_t> b(body, body + len);
  b[34] = 5;  // nsack above 4
  EXPECT_FALSE(ParsePtp(b.data(), b.size(), out));
  Matching m;
  uint8_t matching[16] = {1, 0, kMHello, 1};
  matching[12] = 200;  // optlen far past the end
  EXPECT_FALSE(ParseMatching(matching, sizeof matching, m));
  // All 128 claimed bytes are present, so the length itself is what gets refused, not a short
  // body.
  uint8_t beacon[2 + 128] = {0, 128};  // a nickname must leave room for its NUL
  Beacon bc;
  EXPECT_FALSE(ParseBeacon(beacon, sizeof beacon, bc));
  // 2 + 127 uses 129 of the 130 bytes; the body must match its stated length exactly, so only the
  // shorter call below passes.
  beacon[1] = 127;
  EXPECT_FALSE(ParseBeacon(beacon, sizeof beacon, bc));  // one byte left over
  EXPECT_TRUE(ParseBeacon(beacon, sizeof beacon - 1, bc));
}

}  // namespace
