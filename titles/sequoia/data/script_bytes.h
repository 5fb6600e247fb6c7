// The byte forms of script steps for the compiled-in scripts: a step of
// frames with its code, attribute and 8.8 velocities (signed, in 256ths of
// a pixel), the call, jump and end commands, and the sine of the
// directions. Every script ends with an end
// or a jump, a call's too (its end is never reached while the call step
// stays current), so that the data check walks it to its end.
#pragma once

#include <array>
#include <cstdint>

namespace sequoia_script {

// A velocity of v 256ths of a pixel a frame as its fraction and integer
// bytes.
constexpr uint8_t Frac(int32_t v) { return uint8_t(v & 0xFF); }
constexpr uint8_t Int(int32_t v) { return uint8_t((v >> 8) & 0xFF); }

// 256 x sin of k / 16 of a half turn, k 0-8, and the sine of a direction
// 0-31 (0 up the screen, 8 right) in 256ths.
inline constexpr int32_t kSine[9] = {0, 50, 98, 142, 181, 213, 237, 251, 256};
constexpr int32_t Sin(int32_t d) {
  d &= 31;
  if (d <= 8) return kSine[d];
  if (d <= 16) return kSine[16 - d];
  if (d <= 24) return -kSine[d - 16];
  return -kSine[32 - d];
}
// A velocity of `speed` in direction d: its x and y parts (y grows up).
constexpr int32_t Dx(int32_t d, int32_t speed) { return Sin(d) * speed / 256; }
constexpr int32_t Dy(int32_t d, int32_t speed) { return Sin(d + 8) * speed / 256; }

}  // namespace sequoia_script

#define SEQ_STEP(frames, code, attr, dx, dy)                                                                 \
  uint8_t(frames), uint8_t(code), uint8_t(attr), sequoia_script::Frac(dx), sequoia_script::Int(dx),          \
      sequoia_script::Frac(dy), sequoia_script::Int(dy)
#define SEQ_CALL(id) uint8_t(0), uint8_t((id) & 0xFF), uint8_t((id) >> 8)
#define SEQ_JUMP(id) uint8_t(255), uint8_t((id) & 0xFF), uint8_t((id) >> 8)
#define SEQ_END uint8_t(254)

namespace sequoia_script {

// One step and then a call of `routine`: the form of every direction
// script, whose routine steers once a step.
struct CallStep {
  uint8_t bytes[11];
};
constexpr CallStep StepAndCall(int32_t frames, uint8_t code, uint8_t attr, int32_t dx, int32_t dy, int32_t routine) {
  return {{SEQ_STEP(frames, code, attr, dx, dy), SEQ_CALL(routine), SEQ_END}};
}
// N such scripts in the directions first, first + turn, ... at `speed`.
template <size_t N>
constexpr std::array<CallStep, N> DirectionScripts(int32_t frames, int32_t routine, uint8_t code, uint8_t attr,
                                                   int32_t speed, int32_t first = 0, int32_t turn = 1) {
  std::array<CallStep, N> a{};
  for (size_t k = 0; k < N; ++k) {
    const int32_t d = first + turn * int32_t(k);
    a[k] = StepAndCall(frames, code, attr, Dx(d, speed), Dy(d, speed), routine);
  }
  return a;
}

}  // namespace sequoia_script
