// Stand-in for the test mode of BIRCH III: the task ends.
#include "titles/birch/birch.h"

void birch_test_task() { birch_task_exit(); }
