// The datagrams consoles exchange: the common header, then the body of its
// kind (beacon, probe, matching message, link segment), as the transport
// takes them from another process's socket. Whatever parses is written again
// by the senders' encoder and must come out byte for byte as it came in; each
// body parser also gets the whole input as a body.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "fuzz/fuzz.h"
#include "net/wire.h"
#include "platform/memory_map.h"

namespace {

using namespace pf::net::wire;

constexpr size_t kReservedByte = 7;  // of the header, read past and written as 0

// The encoder gives back exactly what the parser took.
void Same(const std::vector<uint8_t>& encoded, const uint8_t* data, size_t size) {
  if (encoded.size() != size) std::abort();
  for (size_t i = 0; i < size; ++i) {
    if (encoded[i] != (i == kReservedByte ? 0 : data[i])) std::abort();
  }
}

void Bodies(const Header& h, const uint8_t* body, size_t len, const uint8_t* whole, size_t size) {
  pf::HostHeapScope host;
  Beacon b;
  if (ParseBeacon(body, len, b) && whole && h.kind == kBeacon) Same(Encode(h, b), whole, size);
  Matching m;
  if (ParseMatching(body, len, m) && whole && h.kind == kMatching) Same(Encode(h, m), whole, size);
  Ptp p;
  if (ParsePtp(body, len, p)) {
    for (int i = 0; i < p.nsack; ++i) {
      if (p.sack[i][1] <= p.sack[i][0]) std::abort();
    }
    if (whole && h.kind == kPtp) Same(Encode(h, p), whole, size);
  }
  if (whole && h.kind == kProbe && len == 0) Same(EncodeProbe(h), whole, size);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The datagram exactly as long as it came, in a buffer of its own.
  const fuzz::ModuleCopy copy(data, size);
  Header h;
  const uint8_t* body = nullptr;
  size_t len = 0;
  if (ParseHeader(copy.data(), copy.size(), h, &body, &len) == Verdict::kOk) {
    if (body < copy.data() || body + len != copy.data() + copy.size()) std::abort();
    Bodies(h, body, len, copy.data(), copy.size());
  }
  Bodies(Header{}, copy.data(), copy.size(), nullptr, 0);
  return 0;
}
