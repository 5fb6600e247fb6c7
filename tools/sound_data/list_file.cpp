/*
 * Passes the lines of a list to a caller's parser, adding line numbers to its errors, and writes
 * byte buffers to files.
 */
#include "tools/sound_data/list_file.h"

#include <fstream>

#include "platform/text_lines.h"

namespace tools::sound {

bool ReadList(const std::string& text, const char* what,
              const std::function<bool(std::istringstream& fields, std::string& error)>& entry, std::string& error) {
  int entries = 0;
  const bool ok = pf::ForEachTextLine(text, [&](int number, std::istringstream& fields) {
    std::string e;
    if (!entry(fields, e)) {
      error = "line " + std::to_string(number) + ": " + e;
      return false;
    }
    ++entries;
    return true;
  });
  if (!ok) return false;
  // Reached when no line failed, so the error is still unset here.
  if (entries == 0) error = std::string("no ") + what;
  return entries > 0;
}

// Binary mode keeps newline bytes from being translated; an existing file is replaced.
bool WriteFile(const std::string& path, const void* data, size_t size) {
  std::ofstream f(path, std::ios::binary);
  f.write(static_cast<const char*>(data), std::streamsize(size));
  return bool(f);
}

}  // namespace tools::sound
