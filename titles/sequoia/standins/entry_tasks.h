// Stand-in until SEQUOIA IV (player join, continue and ranking entry): the
// bodies of tasks 5 and 6.
#pragma once

void sequoia_entry_task_p1();
void sequoia_entry_task_p2();
