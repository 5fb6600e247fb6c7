// SEQUOIA's program record: its scheduler step, its data-file table and its
// start images' files.
#include "titles/sequoia/files/data_files.h"
#include "titles/sequoia/kernel/tasks.h"
#include "titles/sequoia/program_record.h"

const SequoiaProgramRecord kSequoiaProgram = {
    .tick_step = sequoia_tick_step,
    .data_files = sequoia_data_files,
    .data_file_count = kSequoiaDataFileCount,
    .start_image_files = sequoia_start_image_files,
};
