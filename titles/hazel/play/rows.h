// The routine of each of the 155 rows of the routine table.
#pragma once

#include <cstdint>

#include "titles/hazel/system/task_kernel.h"

HazelTaskEntry hazel_row_routine(int32_t row);
