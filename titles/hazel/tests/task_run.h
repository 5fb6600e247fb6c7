// The kernel's and the main loop's tests run their tasks from here: `body`
// on the kernel's main thread (priority 32) over a fresh task table, then
// every task killed and a pending soft restart cleared. The kernel's answer
// (0 when the run ended well).
#pragma once

#include <functional>

#include "shell/tests/support.h"
#include "titles/hazel/system/task_kernel.h"

namespace hazeltest {

inline int RunTasks(const std::function<void()>& body) {
  return shelltest::RunInKernel([&] {
    hazel_task_table_init();
    for (HazelTaskRecord& r : hazel_tasks.slots) r = HazelTaskRecord{};
    body();
    hazel_task_kill_all();
    hazel_clear_soft_restart();
  });
}

}  // namespace hazeltest
