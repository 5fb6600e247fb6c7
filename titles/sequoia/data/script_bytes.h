// The byte forms of script steps for the compiled-in scripts: a step of
// frames with its code, attribute and 8.8 velocities (signed, in 256ths of
// a pixel), the call, jump and end commands. Every script ends with an end
// or a jump, a call's too (its end is never reached while the call step
// stays current), so that the data check walks it to its end.
#pragma once

#include <cstdint>

namespace sequoia_script {

// A velocity of v 256ths of a pixel a frame as its fraction and integer
// bytes.
constexpr uint8_t Frac(int32_t v) { return uint8_t(v & 0xFF); }
constexpr uint8_t Int(int32_t v) { return uint8_t((v >> 8) & 0xFF); }

}  // namespace sequoia_script

#define SEQ_STEP(frames, code, attr, dx, dy)                                                                 \
  uint8_t(frames), uint8_t(code), uint8_t(attr), sequoia_script::Frac(dx), sequoia_script::Int(dx),          \
      sequoia_script::Frac(dy), sequoia_script::Int(dy)
#define SEQ_CALL(id) uint8_t(0), uint8_t((id) & 0xFF), uint8_t((id) >> 8)
#define SEQ_JUMP(id) uint8_t(255), uint8_t((id) & 0xFF), uint8_t((id) >> 8)
#define SEQ_END uint8_t(254)
