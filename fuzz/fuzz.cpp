#include "fuzz/fuzz.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/io_paths.h"
#include "platform/memory_map.h"

namespace fuzz {

ModuleCopy::ModuleCopy(const uint8_t* data, size_t size)
    : data_(static_cast<uint8_t*>(pf::ArenaAlloc(size))), size_(size) {
  if (size) std::memcpy(data_, data, size);
}

ModuleCopy::~ModuleCopy() { pf::ArenaFree(data_); }

namespace {

std::string& Base() {
  static std::string base;
  return base;
}

void RemoveBase() {
  std::error_code ec;
  std::filesystem::remove_all(Base(), ec);
}

}  // namespace

const std::string& DiscRoot() {
  static const std::string root = [] {
    pf::HostHeapScope host;
    Base() = (std::filesystem::temp_directory_path() / ("ac_fuzz_" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(Base() + "/disc");
    std::atexit(RemoveBase);
    pf::io::SetDiscRoot(Base() + "/disc");
    return Base() + "/disc";
  }();
  return root;
}

void WriteDiscFile(const std::string& path, const uint8_t* data, size_t size) {
  pf::HostHeapScope host;
  std::filesystem::path p = std::filesystem::path(DiscRoot()) / path;
  std::filesystem::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
}

}  // namespace fuzz
