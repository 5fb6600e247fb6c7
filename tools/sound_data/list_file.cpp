#include "tools/sound_data/list_file.h"

#include <fstream>

namespace tools::sound {

bool ReadList(const std::string& text, const char* what,
              const std::function<bool(std::istringstream& fields, std::string& error)>& entry, std::string& error) {
  std::istringstream lines(text);
  std::string line;
  int number = 0, entries = 0;
  while (std::getline(lines, line)) {
    ++number;
    if (size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    std::istringstream fields(line);
    std::string e;
    if (!entry(fields, e)) {
      error = "line " + std::to_string(number) + ": " + e;
      return false;
    }
    ++entries;
  }
  if (entries == 0) error = std::string("no ") + what;
  return entries > 0;
}

bool WriteFile(const std::string& path, const void* data, size_t size) {
  std::ofstream f(path, std::ios::binary);
  f.write(static_cast<const char*>(data), std::streamsize(size));
  return bool(f);
}

}  // namespace tools::sound
