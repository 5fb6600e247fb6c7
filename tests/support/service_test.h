// Helpers for the host platform's service tests: console threads that run
// test bodies, and scratch folders for the disc and the memory stick.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "console/kernel.h"
#include "platform/io_paths.h"
#include "platform/kern.h"
#include "temp_dir.h"

namespace svctest {

inline std::function<void()>& MainBody() {
  static std::function<void()> body;
  return body;
}

inline int MainEntry(SceSize, void*) {
  MainBody()();
  return 0;
}

// Runs `body` as "user_main" (priority 32); returns the run's status.
inline int RunOnThread(std::function<void()> body, pf::kern::RunConfig cfg = {}) {
  MainBody() = std::move(body);
  return pf::kern::Run(cfg, MainEntry, nullptr, 0);
}

inline std::deque<std::function<void()>>& Bodies() {
  static std::deque<std::function<void()>> bodies;
  return bodies;
}

inline int ThreadEntry(SceSize args, void* argp) {
  int index = args == sizeof(int) ? *static_cast<int*>(argp) : -1;
  Bodies().at(size_t(index))();
  return 0;
}

// Starts a console thread on `body`.
inline SceUID Spawn(const char* name, int prio, std::function<void()> body) {
  Bodies().push_back(std::move(body));
  int index = int(Bodies().size() - 1);
  SceUID id = sceKernelCreateThread(name, ThreadEntry, prio, 0x4000, 0, nullptr);
  if (id > 0) sceKernelStartThread(id, sizeof index, &index);
  return id;
}

// A fresh folder per test, with a disc and a memory stick in it, set as the
// file service's roots.
class Roots {
 public:
  Roots() {
    const testing::TestInfo* t = testing::UnitTest::GetInstance()->current_test_info();
    base_ = testsupport::TempDir() + "svc_" + t->test_suite_name() + "_" + t->name() + "_" +
            std::to_string(getpid());
    std::filesystem::remove_all(base_);
    std::filesystem::create_directories(disc());
    std::filesystem::create_directories(stick());
    pf::io::SetDiscRoot(disc());
    pf::io::SetMemstickRoot(stick());
  }
  ~Roots() { std::filesystem::remove_all(base_); }
  std::string base() const { return base_; }
  std::string disc() const { return base_ + "/disc"; }
  std::string stick() const { return base_ + "/ms"; }

  // Writes a file under the base folder (parents made as needed).
  void Put(const std::string& rel, const std::string& bytes) const {
    std::filesystem::path p = base_ + "/" + rel;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
  }
  std::string Get(const std::string& rel) const {
    std::ifstream in(base_ + "/" + rel, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  std::string base_;
};

}  // namespace svctest
