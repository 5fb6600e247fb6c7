// CEDAR's animation scripts: one reader of the format serves the object
// step and every script stepper of the program.
//
// A script is a sequence of entries; an entry whose first byte is below
// 240 is an 8-byte frame entry {duration, pattern, y displacement, x
// displacement, box kind, hit-box kind, second box kind, size class}, any
// other a control entry (its sizes in cedar_script_entry_size; a 32-bit
// operand at bytes 2-5, little-endian):
//
// | byte | size | effect                                                       |
// |------|------|--------------------------------------------------------------|
// | 240  | 1    | end of the script                                            |
// | 249  | 6    | go on at cedar_script_jump_table[operand]                    |
// | 250  | 6    | loop: +34 not 0: +34 - 1, go on at entry + operand; else on  |
// |      |      | behind the entry (the script pointer stored at once)         |
// | 251  | 2    | +34 := byte 1                                                |
// | 252  | 2    | kind +13 := byte 1                                           |
// | 254  | 6    | go on at entry + operand                                     |
// | 255  | 6    | call cedar_script_call(operand)                              |
// | else | 4    | +19 := (+19 AND NOT byte 2) OR byte 3                        |
#pragma once

#include <cstdint>

#include "titles/cedar/machine/objects.h"

inline constexpr int kCedarScriptCalls = 30;
inline constexpr int kCedarScriptJumps = 26;
// The routines of the call entries and the scripts of the table jumps.
extern const CedarRoutine cedar_script_call_table[kCedarScriptCalls];
extern const uint8_t* const cedar_script_jump_table[kCedarScriptJumps];
// Call entries of ours past the table's thirty (the game checks no call
// index): what our scripts need that no entry of the table does, each
// for one family's scripts of ours. Call 30: the dropped creature's spawn
// form (+66 := 255), the script going on behind the entry.
inline constexpr int kCedarScriptCallsOurs = 1;
extern const CedarRoutine cedar_script_calls_ours[kCedarScriptCallsOurs];
// The routine of call entry `index` (the table's, then ours); the readers
// refuse an index past both.
CedarRoutine cedar_script_call(uint32_t index);

// The size of an entry from its first byte.
inline constexpr uint32_t cedar_script_entry_size(uint8_t first) {
  if (first < 240) return 8;
  switch (first) {
    case 240: return 1;
    case 251: case 252: return 2;
    case 249: case 250: case 254: case 255: return 6;
    default: return 4;
  }
}

// Control entries followed without reaching a frame, a call or the end,
// after which a reading is cut (a script that loops on its control entries).
inline constexpr uint32_t kCedarScriptBound = 64;

// How a reader treats what the steppers differ in: whether entries 241-248
// hold the script (else they are flag entries), whether a loop that ends
// stores the position behind it, and whether a displacement the object's
// facing turns is the one's complement (NOT d: +3 moves -4) rather than
// the negation.
// The third stepper's form holds at entry 249 too and leaves the size
// class +35 as it is.
struct CedarScriptRules {
  bool hold_241_248;
  bool store_after_loop;
  bool complement_mirror = false;
  bool hold_249 = false;
  bool keep_size = false;
  // Pool F's reader: 249 is a flag entry too, and 241 stops the reading
  // (kRelease, a0 at it) for the loop's slot-2 count.
  bool flags_249 = false;
  bool stop_241 = false;
};
enum class CedarScriptStop {
  kFrame,  // a frame entry was loaded (cedar_anim2_load_frame)
  kEnd,    // the end entry; a0 at it
  kCall,   // a call entry; a0 at it, its table index given
  kHeld,   // an entry 241-248 under a holding reader; a0 at it
  kFault,  // an operand outside its table, or the bound reached (reported)
  kRelease,  // entry 241 under stop_241; a0 at it
};
// One reading's count of control entries, kept across the calls it makes.
struct CedarScriptWalk {
  uint32_t controls = 0;
};
// Reads the current object's (a1) script from the script register (a0)
// until it stops.
CedarScriptStop cedar_script_read(const CedarScriptRules& rules, CedarScriptWalk& walk, uint32_t* call);

// Loads the frame entry at a0 into the current object; a0 and +44 move 8
// bytes on.
void cedar_anim2_load_frame();
// The same with the rules' mirror.
void cedar_script_load_frame(const CedarScriptRules& rules);
