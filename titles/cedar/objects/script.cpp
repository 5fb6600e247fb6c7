/*
 * Interprets an object's animation script: the reader starts at a0 for the object in a1, carries
 * out control entries itself and stops after loading one frame or at an entry the caller must
 * handle. It makes no script calls itself; it hands back an index, which the caller resolves with
 * cedar_script_call and runs before reading on. The loop count and the script position are kept in
 * the object, so a later pass can go on from there.
 */
#include "titles/cedar/objects/script.h"

#include "shell/system/debug_print.h"

namespace {

// A displacement byte, mirrored unless the object keeps its sign.
uint32_t Displacement(uint8_t byte, bool keep, bool complement) {
  const int32_t d = int8_t(byte);
  if (keep) return uint32_t(d);
  // For the byte 0xFD, d is -3: the negation gives 3, the complement 2.
  return uint32_t(complement ? ~d : -d);
}

}  // namespace

CedarRoutine cedar_script_call(uint32_t index) {
  return index < uint32_t(kCedarScriptCalls) ? cedar_script_call_table[index]
                                             : cedar_script_calls_ours[index - uint32_t(kCedarScriptCalls)];
}

void cedar_anim2_load_frame() { cedar_script_load_frame({}); }

void cedar_script_load_frame(const CedarScriptRules& rules) {
  CedarCpuState& c = cedar_cpu;
  const uint32_t o = c.a1, e = c.a0;
  wr8(o + kObjTimer, rd8(e));
  wr8(o + kObjFrame, rd8(e + 1));
  wr8(o + kObjBoxKind, rd8(e + 4));
  wr8(o + kObjHitBox, rd8(e + 5));
  wr8(o + kObjBox, rd8(e + 6));
  if (!rules.keep_size) wr8(o + kObjSize, rd8(e + 7));
  const uint8_t flags = rd8(o + kObjFlags);
  const bool complement = rules.complement_mirror;
  // A zero must be skipped and not just added: its complement is -1 and would move the object.
  if (const uint8_t dy = rd8(e + 2); dy != 0) {
    wr16(o + kObjY + 2, rd16(o + kObjY + 2) + Displacement(dy, flags & 0x20, complement));
  }
  if (const uint8_t dx = rd8(e + 3); dx != 0) {
    wr16(o + kObjX + 2, rd16(o + kObjX + 2) + Displacement(dx, flags & 0x40, complement));
  }
  c.a0 = e + 8;
  wr32(o + kObjScript, c.a0);
}

CedarScriptStop cedar_script_read(const CedarScriptRules& rules, CedarScriptWalk& walk, uint32_t* call) {
  CedarCpuState& c = cedar_cpu;
  const uint32_t o = c.a1;
  for (;;) {
    const uint32_t e = c.a0;
    const uint8_t first = rd8(e);
    if (first < 240) {
      cedar_script_load_frame(rules);
      return CedarScriptStop::kFrame;
    }
    if (first == 240) return CedarScriptStop::kEnd;
    // 64 control entries are followed and the 65th is refused, counted over the whole walk.
    if (++walk.controls > kCedarScriptBound) {
      DebugPrint("cedar script of the object at 0x%08x: %u control entries without a frame; the reading is cut\n",
                 unsigned(o), unsigned(kCedarScriptBound));
      return CedarScriptStop::kFault;
    }
    // Only the entries that carry a 32-bit operand are read that far: a
    // shorter entry may end the script's bytes.
    const auto operand = [e] { return rd32(e + 2); };
    if (first == 255) {
      if (operand() >= uint32_t(kCedarScriptCalls + kCedarScriptCallsOurs)) {
        DebugPrint("cedar script at 0x%08x: call %u is outside the call table; the reading ends\n", unsigned(e),
                   unsigned(operand()));
        return CedarScriptStop::kFault;
      }
      *call = operand();
      return CedarScriptStop::kCall;
    }
    if (first == 241 && rules.stop_241) return CedarScriptStop::kRelease;
    if (first >= 241 && first <= 248 && rules.hold_241_248) return CedarScriptStop::kHeld;
    if (first == 249 && rules.hold_249) return CedarScriptStop::kHeld;
    // 253 has no case of its own, so an entry 249 under flags_249 falls to the default, the flag
    // edit.
    switch (first == 249 && rules.flags_249 ? 253 : first) {
      case 249:
        if (operand() >= uint32_t(kCedarScriptJumps)) {
          DebugPrint("cedar script at 0x%08x: jump %u is outside the jump table; the reading ends\n", unsigned(e),
                     unsigned(operand()));
          return CedarScriptStop::kFault;
        }
        c.a0 = Addr(cedar_script_jump_table[operand()]);
        break;
      case 250:
        // A count of 2 jumps twice and then falls through, so a body before the entry runs three
        // times. The 32-bit sum wraps, so the operand may be a negative distance.
        if (const uint8_t n = rd8(o + kObjLoop); n != 0) {
          wr8(o + kObjLoop, n - 1u);
          c.a0 = e + operand();
        } else {
          c.a0 = e + 6;
          if (rules.store_after_loop) wr32(o + kObjScript, c.a0);
        }
        break;
      case 251:
        wr8(o + kObjLoop, rd8(e + 1));
        c.a0 = e + 2;
        break;
      case 252:
        wr8(o + kObjKind, rd8(e + 1));
        c.a0 = e + 2;
        break;
      case 254:
        c.a0 = e + operand();
        break;
      default:
        // Bits are cleared first, so one named in both bytes ends up set.
        wr8(o + kObjCollide, (rd8(o + kObjCollide) & ~uint32_t(rd8(e + 2))) | rd8(e + 3));
        c.a0 = e + 4;
        break;
    }
  }
}
