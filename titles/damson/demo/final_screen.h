// The final screen that characters 8-11 share: six pictures and three
// figures while the character's text lines roll up the screen, and one more
// second after the roll; effect routines 75 (figures), 78 (the roller), 115
// (pictures) and the dispatch of 116 (text lines).
#pragma once

#include <cstdint>

void ending_final_run();
void ending_obj75_run();
void ending_obj78_run();
void ending_obj115_run();
void ending_obj116_run();
// Test data: the roller reads this list (null-ended) in place of the
// character's when set.
void final_lines_override(const uint8_t* const* list);
