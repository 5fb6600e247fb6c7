/*
 * Runs test bodies on the platform's kernel and sets up what they work on: a disc folder, argument
 * blocks, pad samples and records of what the shell printed or opened. The kernel takes plain
 * function pointers, so a body is parked in a file-wide variable and an entry function calls it
 * from there; spawned threads find theirs by an index passed as the thread argument. The main
 * body, the diagnostic text and the list of opened screens exist once per process, so runs must
 * not be nested and two captures at a time would share one text.
 */
#include "shell/tests/support.h"

#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "console/kernel.h"
#include "platform/ctrl_host.h"
#include "platform/io_paths.h"
#include "platform/kern.h"
#include "shell/menus/ingame_menu.h"
#include "shell/system/debug_print.h"
#include "shell/system/handover.h"
#include "shell/system/startup.h"

namespace shelltest {
namespace {

std::function<void()> g_body;
// A deque, because adding at its end does not move the bodies already in it: one may be running
// while another thread is spawned. Entries are never removed, so an index stays valid.
std::deque<std::function<void()>> g_thread_bodies;
std::string g_diag;

int BodyEntry(SceSize, void*) {
  g_body();
  return 0;
}

int ThreadEntry(SceSize args, void* argp) {
  // An argument of the wrong size gives -1, which as a size_t is out of range, so at() throws
  // instead of running another thread's body.
  int index = args == sizeof(int) ? *static_cast<int*>(argp) : -1;
  g_thread_bodies.at(size_t(index))();
  return 0;
}

void Capture(const char* text) { g_diag += text; }

}  // namespace

int RunInKernel(std::function<void()> body) {
  g_body = std::move(body);
  pf::kern::RunConfig cfg;
  return pf::kern::Run(cfg, BodyEntry, nullptr, 0);
}

StartResult StartFromArgs(std::vector<uint8_t> args) {
  bool went_on = false;
  const int status = RunInKernel([&] {
    CreateUmdIoSema();
    std::vector<char*> argv;
    // The extra zero ends a last argument that has none, and the loop stops before it. It must be
    // added before addresses are taken, since growing the vector may move the bytes. For {'a', 0,
    // 'b', 0} the arguments start at 0 and 2, and the loop ends at 4; an empty block gives none.
    args.push_back(0);
    for (size_t i = 0; i + 1 < args.size();) {
      argv.push_back(reinterpret_cast<char*>(&args[i]));
      while (i + 1 < args.size() && args[i] != 0) ++i;
      ++i;
    }
    StartupRestore(int(argv.size()), argv.data());
    // Reached only if StartupRestore returns; when it starts another program instead, the flag
    // stays false.
    went_on = true;
  });
  return {status, went_on};
}

std::vector<uint8_t> ArgBlock(const char* arg) {
  std::vector<uint8_t> v(arg, arg + std::strlen(arg));
  if (!v.empty()) v.push_back(0);
  return v;
}

int SpawnThread(const char* name, int priority, std::function<void()> body) {
  g_thread_bodies.push_back(std::move(body));
  int index = int(g_thread_bodies.size() - 1);
  SceUID id = sceKernelCreateThread(name, ThreadEntry, priority, 0x4000, 0, nullptr);
  // A thread that could not be created is not started, and the caller gets the error code in place
  // of an id.
  if (id > 0) sceKernelStartThread(id, sizeof index, &index);
  return id;
}

Diagnostics::Diagnostics() {
  g_diag.clear();
  SetDiagnosticSink(Capture);
}
Diagnostics::~Diagnostics() { SetDiagnosticSink(nullptr); }
const std::string& Diagnostics::text() const { return g_diag; }
void Diagnostics::Clear() { g_diag.clear(); }

TempDisc::TempDisc() {
  namespace fs = std::filesystem;
  // A folder no one has used: one left behind by a killed run of a process
  // that had the same id could hold a pack this test means to be missing.
  std::string name = (fs::temp_directory_path() / "shell_test_disc_XXXXXX").string();
  // mkdtemp writes the unique name over the X's in place, so the string must be writable.
  if (::mkdtemp(name.data()) == nullptr) std::abort();
  root_ = name;
  pf::io::SetDiscRoot(root_);
  // The programs a module may start, as on every disc: a start needs its file.
  Write("PSP_GAME/USRDIR/FRONTEND/FRONTEND.PRX", {1});
  Write("PSP_GAME/SYSDIR/BOOT.BIN", {1});
}

TempDisc::~TempDisc() {
  std::error_code ec;
  // The error_code form reports failure without throwing, which a destructor must not do.
  std::filesystem::remove_all(root_, ec);
}

void TempDisc::Write(const std::string& path, const std::vector<uint8_t>& bytes) const {
  std::filesystem::path p = std::filesystem::path(root_) / path;
  std::filesystem::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

std::vector<uint8_t> ReadHostFile(const std::string& path) {
  // Opened at the end so that tellg gives the size. A file that cannot be opened gives an empty
  // vector, the same as an empty file.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return {};
  std::vector<uint8_t> bytes(size_t(in.tellg()));
  in.seekg(0);
  in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
  return bytes;
}

std::vector<int32_t>& Opened() {
  static std::vector<int32_t> ids;
  return ids;
}

void WatchOpenedScreens() {
  Opened().clear();
  SetScreenOpenObserver([](int32_t id) { Opened().push_back(id); });
}

void SamplePad(uint32_t buttons, uint8_t lx, uint8_t ly) {
  pf::ctrl::PadState state;
  state.buttons = buttons;
  state.lx = lx;
  state.ly = ly;
  pf::ctrl::Sample(state);
}

}  // namespace shelltest
