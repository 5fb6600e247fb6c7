// The line lists the sound-data builders read: one entry a line, fields
// separated by blanks, '#' to the end of a line a comment.
#pragma once

#include <functional>
#include <sstream>
#include <string>

namespace tools::sound {

// Calls `entry` with the fields of each line that holds any; stops at the
// first entry that fails, with "line N: " before its error. False also for
// a list without entries (`what` names them in the error).
bool ReadList(const std::string& text, const char* what,
              const std::function<bool(std::istringstream& fields, std::string& error)>& entry, std::string& error);

bool WriteFile(const std::string& path, const void* data, size_t size);

}  // namespace tools::sound
