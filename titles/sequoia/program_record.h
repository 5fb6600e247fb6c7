// What a module that carries SEQUOIA's program differs in: the scheduler's
// idle step, the data-file table and the files of the start images. Each
// module defines its record once (SEQUOIA's in sequoia_record.cpp), so that
// another title built from the same program links the library with its own.
#pragma once

#include <cstdint>

inline constexpr int32_t kSequoiaStartImages = 13;

struct SequoiaProgramRecord {
  // The ticks a pass of the scheduler works with (kernel/tasks.h).
  int32_t (*tick_step)(int32_t* idle);
  // The data-file table: full disc paths by file number.
  const char* const* data_files;
  int32_t data_file_count;
  // The file number of each of the 13 start images, in load order.
  const int32_t* start_image_files;
};

extern const SequoiaProgramRecord kSequoiaProgram;
