// The staff roll after a won game: lines of text, the game's logo and a row
// of pictures scroll up the screen from a script, one pixel every third
// frame, a new line every eighth pixel. Its glyphs take free entries of the
// text sprite list from entry 31 up to the module's list end.
#pragma once

#include <cstddef>
#include <cstdint>

struct StaffRollRecord {
  uint8_t step;     // 0 start, 1 run
  uint8_t phase;    // 0 scrolling, 1 ended
  uint8_t reload;   // the frame divider's reload (3)
  uint8_t divider;
  uint8_t pixels;   // pixels to the next line (8)
  int16_t scroll;
  int16_t palette;
  uint8_t moved;
  // The script and the line the roll reads next; a script ends at "@" or
  // at its end.
  const char* script;
  size_t script_bytes;
  size_t cursor;
  uint8_t ended;  // read by the caller
};
extern StaffRollRecord staff_roll;

inline constexpr int kStaffRollFirstEntry = 31;

// The roll's record, step, phase and ended flag reset; the roll's entries
// freed.
void ending_scene_init();
// The roll's scene set and palettes, with six 16-colour groups of the
// working palette copied to the groups from colour 2048.
void ending_pal_setup();
// One frame of the roll.
void ending_scene_step(StaffRollRecord& r);
// The text line at the cursor, up to its "/" (or the script's end).
void ending_text_line(StaffRollRecord& r);
// Interprets the line at the cursor; non-zero at the end of the script.
int32_t ending_script_cmd(StaffRollRecord& r);
// Whether text sprite entry `e` is one of the roll's.
bool staff_roll_entry_used(int32_t e);
// The glyphs this roll left out, every entry of its range being in use
// (a debug count; the roll goes on without them).
extern uint32_t staff_roll_glyphs_dropped;

// The roll's script, ours: role captions and thanks, ended by "@".
extern const char kStaffRollScript[];
extern const size_t kStaffRollScriptBytes;
