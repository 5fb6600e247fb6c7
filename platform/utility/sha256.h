// SHA-256 and HMAC-SHA-256, for the check values of saves.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace pf::utility {

using Digest = std::array<uint8_t, 32>;

class Sha256 {
 public:
  Sha256();
  void Update(const void* data, size_t len);
  Digest Final();

 private:
  void Block(const uint8_t* p);
  uint32_t h_[8];
  uint8_t buf_[64];
  size_t buf_len_ = 0;
  uint64_t total_ = 0;
};

Digest Sha256Of(const void* data, size_t len);

// Keyed hash; feed the message with Update, then Final.
class HmacSha256 {
 public:
  HmacSha256(const void* key, size_t key_len);
  void Update(const void* data, size_t len) { inner_.Update(data, len); }
  Digest Final();

 private:
  Sha256 inner_;
  uint8_t opad_[64];
};

// Compares without an early exit, so timing tells nothing about the value.
bool DigestsEqual(const Digest& a, const Digest& b);

}  // namespace pf::utility
