/*
 * Turns finished SHA-256 and HMAC-SHA-256 contexts into digests, hashes a single buffer in one
 * call and compares digests in constant time.
 */
#include "utility/sha256.h"

#include <nettle/memops.h>

namespace pf::utility {

// Nettle resets the context while writing the digest, so a later Update begins a new message.
Digest Sha256::Final() {
  Digest d;
  sha256_digest(&ctx_, d.size(), d.data());
  return d;
}

Digest Sha256Of(const void* data, size_t len) {
  Sha256 h;
  h.Update(data, len);
  return h.Final();
}

Digest HmacSha256::Final() {
  Digest d;
  hmac_sha256_digest(&ctx_, d.size(), d.data());
  return d;
}

bool DigestsEqual(const Digest& a, const Digest& b) { return memeql_sec(a.data(), b.data(), a.size()) != 0; }

}  // namespace pf::utility
