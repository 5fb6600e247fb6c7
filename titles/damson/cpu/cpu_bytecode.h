// The computer opponent's script byte code, shared by the engine and the
// scripts' assembler (tools/damson_data): the eight actions (bytes
// 0x00-0x0f) and the 36 control commands (bytes 0x80-0xc7), bit 0 of a
// command byte never mattering; their names, operand counts, how far a
// forward skip passes over each, which cannot be passed over and which the
// reaction and pattern modes refuse.
//
// The compiled image the assembler writes and the engine links (cpu_data.h):
// a script is its bytes with its length in the two bytes before its first
// (little-endian); a table of words has its count in the word before its
// first. Words are offsets into the image until the module links it.
#pragma once

#include <cstdint>

namespace cpu_code {

inline constexpr int kActions = 8, kCommands = 36;
inline constexpr uint8_t kFirstCommand = 0x80, kLastCommand = 0xc7;

struct ActionInfo {
  const char* name;
  uint8_t operands;  // action 7 reads a second when its first has the high nibble 0xc
};
inline constexpr ActionInfo kActionInfo[kActions] = {
    {"wait", 3}, {"walk", 1}, {"approach", 2}, {"crouch", 1},
    {"jump", 4}, {"punch", 4}, {"kick", 2},     {"guard", 1},
};

struct CommandInfo {
  const char* name;
  uint8_t operands;   // what the command reads (the test reads 2, or 3 for test 8)
  bool unskippable;   // 0x80-0x87: no skip may pass over them
  bool refused;       // refused in the reaction and pattern modes
  bool marker;        // the end of a block that a skip looks for
};
inline constexpr CommandInfo kCommandInfo[kCommands] = {
    {"restart", 0, true, true, false},
    {"sub_next", 0, true, true, false},
    {"sub_return", 0, true, true, false},
    {"sub_random", 0, true, true, false},
    {"untouchable_now", 0, false, false, false},
    {"react_always", 1, false, true, false},
    {"react_never", 1, false, true, false},
    {"react_random", 1, false, true, false},
    {"jump_flag_prefix", 0, false, false, false},
    {"if_opp_helpless", 0, false, false, false},
    {"end_if_helpless", 0, false, false, true},
    {"watch_opponent", 0, false, false, false},
    {"sub_maybe", 0, false, true, false},
    {"call_sub", 0, false, true, false},
    {"call_sub_maybe", 0, false, true, false},
    {"if_gap_below", 1, false, false, false},
    {"end_if_gap_below", 0, false, false, true},
    {"if_opp_rising_near", 1, false, false, false},
    {"end_if_opp_rising_near", 0, false, false, true},
    {"if_gap_above", 1, false, false, false},
    {"end_if_gap_above", 0, false, false, true},
    {"if_opp_falling_far", 1, false, false, false},
    {"end_if_opp_falling_far", 0, false, false, true},
    {"test", 2, false, false, false},
    {"else", 0, false, false, true},
    {"end_test", 0, false, false, true},
    {"untouchable_for", 1, false, false, false},
    {"if_opp_idle", 0, false, false, false},
    {"end_if_opp_idle", 0, false, false, true},
    {"if_gap_below_or_low", 2, false, false, false},
    {"end_if_gap_below_or_low", 0, false, false, true},
    {"set_pattern_flag", 2, false, false, false},
    {"set_pattern_flags", 1, false, false, false},
    {"set_script_flag", 1, false, false, false},
    {"if_throw_11", 0, false, false, false},
    {"if_throw_for_next", 0, false, false, false},
};

// Command numbers the engine and the assembler name.
enum : uint8_t {
  kRestart = 0, kSubNext = 1, kSubReturn = 2, kSubRandom = 3, kJumpPrefix = 8, kIfHelpless = 9,
  kIfGapBelow = 15, kIfRisingNear = 17, kIfGapAbove = 19, kIfFallingFar = 21, kTest = 23, kElse = 24,
  kIfIdle = 27, kIfGapOrLow = 29, kIfThrow11 = 34, kIfThrowForNext = 35,
};
// The byte each conditional skips to (its marker, bit 0 clear), 0 for none.
constexpr uint8_t SkipTarget(uint8_t command) {
  switch (command) {
    case kIfHelpless: return 0x94;
    case kIfGapBelow: return 0xa0;
    case kIfRisingNear: return 0xa4;
    case kIfGapAbove: return 0xa8;
    case kIfFallingFar: return 0xac;
    case kTest: return 0xb0;
    case kElse: return 0xb2;
    case kIfIdle: return 0xb8;
    case kIfGapOrLow: return 0xbc;
    default: return 0;
  }
}

constexpr uint8_t CommandOf(uint8_t byte) { return uint8_t((byte & 0x7f) >> 1); }
constexpr uint8_t ActionOf(uint8_t byte) { return uint8_t(byte >> 1); }
constexpr uint8_t CommandByte(uint8_t command) { return uint8_t(kFirstCommand | command << 1); }
constexpr uint8_t ActionByte(uint8_t action) { return uint8_t(action << 1); }

// The bytes a skip passes over after command byte `byte` whose first
// operand is `next` (0 for the unskippable commands, whose skip fails).
constexpr int SkipOperands(uint8_t byte, uint8_t next) {
  if (byte < kFirstCommand) {
    const uint8_t a = ActionOf(byte);
    if (a == 7) return (next & 0xf0) == 0xc0 ? 2 : 1;
    return kActionInfo[a].operands;
  }
  const uint8_t c = CommandOf(byte);
  if (c >= kCommands) return 0;
  if (c == kTest) return next == 8 ? 3 : 2;
  return kCommandInfo[c].operands;
}

// Script header: bits 1-3 the script-end kind, bits 5-7 the second-level one.
constexpr uint8_t Header(uint8_t end_kind, uint8_t second_kind) {
  return uint8_t((end_kind & 7) << 1 | (second_kind & 7) << 5);
}

// The slots of a side's routine slots that hold computer data: 21 the
// sub-script masks, 22 the reaction groups, 23 the pattern masks (16 x 32),
// 24 the jump-attack masks, 25 the sub-script trigger's, 26 script-end kind
// 2's, 27 reaction policy 2's, 28 the main scripts, 29 the sub-script
// groups, 30 the reaction reaches (96 16-bit), 31 the pattern groups, 32 the
// wait-time table (shared).
enum : int {
  kSlotSubMasks = 21, kSlotReactGroups, kSlotPatternMasks, kSlotJumpMasks, kSlotSubcallMasks, kSlotEndMasks,
  kSlotReactMasks, kSlotMainScripts, kSlotSubGroups, kSlotReach, kSlotPatternGroups, kSlotWaitTimes,
  kCpuDataSlots = kSlotWaitTimes - kSlotSubMasks,  // 11: 21-31 from a character's image
};
inline constexpr int kScriptNumbers = 8, kReactKinds = 64, kReachKinds = 96, kPatternSlots = 16, kLevels = 32;
inline constexpr int kWaitTableBytes = 512;

}  // namespace cpu_code
