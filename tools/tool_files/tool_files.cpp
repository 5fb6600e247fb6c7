#include "tools/tool_files/tool_files.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace toolfiles {

bool ReadFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

bool WriteIfChanged(const std::string& path, const std::string& bytes) {
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  std::error_code error;
  if (!parent.empty()) std::filesystem::create_directories(parent, error);
  std::string old;
  if (ReadFile(path, old) && old == bytes) return true;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
  return bool(out);
}

bool WriteIfChanged(const std::string& path, const std::vector<uint8_t>& bytes) {
  return WriteIfChanged(path, std::string(bytes.begin(), bytes.end()));
}

}  // namespace toolfiles
