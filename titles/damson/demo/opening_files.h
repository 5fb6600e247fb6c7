// The opening demonstration's files (system/demo_layout.h): each checked
// whole when loaded, and what the demo takes from it (the quads' table, the
// pictures, the colours).
#pragma once

#include <cstdint>

struct OpeningFile {
  const uint8_t* data = nullptr;
  uint32_t bytes = 0;
  uint32_t quads = 0, quad_count = 0;  // the quads' table (count 0: none)
  const uint8_t* colours = nullptr;    // 16-bit colours
  uint32_t colour_count = 0;
  uint32_t pictures = 0;  // the pictures' list (0: none)
  uint32_t grid = 0;      // a grid bank's six words (0: none)
};

// Checks a loaded opening file of `bytes` bytes (negative: it did not
// load): its tag, its quads' table and colours inside it. A file that fails
// is reported with `name` and gives nothing (out stays empty); its pictures
// are checked as they are uploaded.
bool opening_file_read(const uint8_t* file, int32_t bytes, const char* name, OpeningFile& out);
// Uploads the file's pictures (none when it failed its check).
void opening_file_upload(const OpeningFile& f, const char* name);
// Up to `max` of its colours into `to`; the count copied.
int32_t opening_file_colours(const OpeningFile& f, uint16_t* to, int32_t max);
