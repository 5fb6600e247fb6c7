// The file service's side for the host and tests.
#pragma once

#include <cstdint>

namespace pf::io {

// The next `count` reads (plain or asynchronous) of disc files fail with
// `error`, as a disc with a bad stretch would; the position does not move.
void ScriptReadErrors(int count, int error);

// Descriptors open now (files and directories).
int OpenDescriptors();

// Asynchronous operations finish kAsyncLatencyUs plus one microsecond per
// kAsyncBytesPerUs bytes after they start; a poll that finds one running
// lets the calling thread wait kPollStepUs.
inline constexpr uint64_t kAsyncLatencyUs = 200;
inline constexpr uint64_t kAsyncBytesPerUs = 8;
inline constexpr uint32_t kPollStepUs = 100;

}  // namespace pf::io
