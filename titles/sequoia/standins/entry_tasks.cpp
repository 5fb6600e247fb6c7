// Stand-in until SEQUOIA IV (player join, continue and ranking entry): the
// players' entry tasks 5 and 6 end at once, as a finished entry would.
#include "titles/sequoia/standins/entry_tasks.h"

#include "titles/sequoia/kernel/tasks.h"

void sequoia_entry_task_p1() { sequoia_task_end(); }
void sequoia_entry_task_p2() { sequoia_task_end(); }
