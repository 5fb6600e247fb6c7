/*
 * Gives fuzz targets arena copies of their input, temporary folders that stand in for the disc and
 * memory stick, and a way to drive a savedata request. Both folders lie below one scratch folder
 * named after the process id: Root asks Scratch for it, makes the subfolder and registers that
 * with the file service. WriteDiscFile goes through DiscRoot, so the disc root is set before a
 * file is written.
 */
#include "fuzz/fuzz.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "console/utility.h"
#include "platform/io_paths.h"
#include "platform/memory_map.h"

namespace fuzz {

ModuleCopy::ModuleCopy(const uint8_t* data, size_t size)
    : data_(static_cast<uint8_t*>(pf::ArenaAlloc(size))), size_(size) {
  // An empty input may come with a null pointer, which memcpy must not get even for zero bytes.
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

// The process's scratch folder, made on first use and removed at exit.
const std::string& Scratch() {
  static const std::string base = [] {
    pf::HostHeapScope host;
    Base() = (std::filesystem::temp_directory_path() / ("ac_fuzz_" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(Base());
    // Base's string was constructed before this registration, so at exit RemoveBase runs while the
    // string still exists.
    std::atexit(RemoveBase);
    return Base();
  }();
  return base;
}

// A folder of the scratch folder, made, and set as a root of the file service.
std::string Root(const char* name, void (*set_root)(const std::string&)) {
  pf::HostHeapScope host;
  const std::string dir = Scratch() + "/" + name;
  std::filesystem::create_directories(dir);
  set_root(dir);
  return dir;
}

}  // namespace

const std::string& DiscRoot() {
  static const std::string root = Root("disc", pf::io::SetDiscRoot);
  return root;
}

const std::string& MemstickRoot() {
  static const std::string root = Root("memstick", pf::io::SetMemstickRoot);
  return root;
}

int RunSavedata(SceUtilitySavedataParam& p) {
  if (const int r = sceUtilitySavedataInitStart(&p)) return r;
  // Ten polls at most: a request still running after that returns whatever result its block then
  // holds.
  for (int frame = 0; frame < 10; ++frame) {
    const int s = sceUtilitySavedataGetStatus();
    if (s == PSP_UTILITY_DIALOG_VISIBLE) sceUtilitySavedataUpdate(1);
    if (s == PSP_UTILITY_DIALOG_QUIT) sceUtilitySavedataShutdownStart();
    if (s == PSP_UTILITY_DIALOG_NONE) break;
  }
  return p.base.result;
}

void WriteDiscFile(const std::string& path, const uint8_t* data, size_t size) {
  pf::HostHeapScope host;
  std::filesystem::path p = std::filesystem::path(DiscRoot()) / path;
  std::filesystem::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
}

}  // namespace fuzz
