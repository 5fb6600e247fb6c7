// SHA-256 and HMAC-SHA-256 for the check values of saves, over nettle.
#pragma once

#include <nettle/hmac.h>
#include <nettle/sha2.h>

#include <array>
#include <cstddef>
#include <cstdint>

namespace pf::utility {

using Digest = std::array<uint8_t, SHA256_DIGEST_SIZE>;

class Sha256 {
 public:
  Sha256() { sha256_init(&ctx_); }
  void Update(const void* data, size_t len) { sha256_update(&ctx_, len, static_cast<const uint8_t*>(data)); }
  Digest Final();

 private:
  sha256_ctx ctx_;
};

Digest Sha256Of(const void* data, size_t len);

// Keyed hash; feed the message with Update, then Final.
class HmacSha256 {
 public:
  HmacSha256(const void* key, size_t key_len) {
    hmac_sha256_set_key(&ctx_, key_len, static_cast<const uint8_t*>(key));
  }
  void Update(const void* data, size_t len) { hmac_sha256_update(&ctx_, len, static_cast<const uint8_t*>(data)); }
  Digest Final();

 private:
  hmac_sha256_ctx ctx_;
};

// Compares without an early exit, so timing tells nothing about the value.
bool DigestsEqual(const Digest& a, const Digest& b);

}  // namespace pf::utility
