#include "host/runner.h"

#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "host/audio_device.h"
#include "host/exe_dir.h"
#include "host/input.h"
#include "host/options.h"
#include "host/outputs.h"
#include "host/window.h"
#include "platform/audio_host.h"
#include "platform/dialogs.h"
#include "platform/display_host.h"
#include "platform/host_sinks.h"
#include "platform/io_paths.h"
#include "platform/kern.h"
#include "platform/loader_host.h"
#include "platform/memory_map.h"
#include "platform/net_host.h"
#include "platform/rtc_host.h"

namespace host {
namespace {

// The loader's argument block is small on the console; refuse anything that
// could not be one.
constexpr size_t kMaxArgBlock = 64 * 1024;

const pf::ModuleInfo* g_module = nullptr;

struct FrameOutputs {
  const Options* opt = nullptr;
  std::vector<uint32_t> rgba;
  uint32_t last_buffer = 0;  // the frame buffer shown at the vertical blank before
  uint64_t pictures = 0;
};

FrameOutputs g_frames;
Window* g_window = nullptr;

// The signal that asks the run to end (0: none yet). The run ends at the
// next vertical blank, where the outputs are whole.
volatile sig_atomic_t g_stop_signal = 0;
uint64_t g_stopped_at = 0;

void OnStopSignal(int sig) { g_stop_signal = sig; }

// A second Ctrl-C finds the default action again and ends the process at
// once, should the run not reach its next vertical blank.
void CatchStopSignals() {
  struct sigaction sa {};
  sa.sa_handler = OnStopSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESETHAND | SA_RESTART;  // output to a pipe is not cut short
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);
}

void OnVblank(uint64_t n, void*) {
  pf::HostHeapScope host_heap;
  const bool shown = g_window && g_window->IsOpen();
  if (shown) g_window->PumpEvents();
  input::OnVblank(n);
  pf::audio::PumpOutput();
  FrameOutputs& fo = g_frames;
  const Options& o = *fo.opt;
  bool dump = !o.dump_dir.empty() && n >= o.dump_from && (n % o.dump_every) == 0 &&
              (o.dump_at.empty() || std::binary_search(o.dump_at.begin(), o.dump_at.end(), n));
  const uint32_t buffer = pf::display::ShownBuffer();
  const bool new_picture = o.picture_hash && buffer != 0 && buffer != fo.last_buffer;
  fo.last_buffer = buffer;
  if (o.frame_hash || new_picture) {
    const unsigned long long hash = pf::display::ShownPictureHash();
    if (o.frame_hash) std::printf("frame %llu %016llx\n", static_cast<unsigned long long>(n), hash);
    if (new_picture) {
      std::printf("picture %llu %llu %016llx\n", static_cast<unsigned long long>(++fo.pictures),
                  static_cast<unsigned long long>(n), hash);
    }
  }
  if (dump || shown) {
    pf::display::ReadDisplayedFrame(fo.rgba.data());
    if (shown) g_window->Present(fo.rgba.data());
    if (dump) {
      char name[64];
      std::snprintf(name, sizeof name, "/frame_%06llu.png", static_cast<unsigned long long>(n));
      if (!pf::WritePng(o.dump_dir + name, fo.rgba.data(), pf::display::kWidth, pf::display::kHeight, {.fast = true})) {
        std::fprintf(stderr, "cannot write %s%s\n", o.dump_dir.c_str(), name);
      }
    }
  }
  if (g_stop_signal != 0 && g_stopped_at == 0) {
    g_stopped_at = n;
    pf::kern::StopRun(g_stop_signal == SIGINT ? kExitInterrupted : kExitTerminated);
  } else if (o.frames && n >= o.frames) {
    pf::kern::StopRun(0);
  }
}

// Entry of "user_main": the argument block arrives on the thread's stack,
// with a NUL added after it, and is cut into strings at its NULs.
int UserMainEntry(SceSize arglen, void* argp) {
  std::vector<char*> argv;
  if (argp && arglen > 1) {
    char* block = static_cast<char*>(argp);
    size_t len = arglen - 1;  // without the added NUL
    size_t i = 0;
    while (i < len) {
      argv.push_back(block + i);
      while (i < len && block[i] != 0) ++i;
      ++i;
    }
  }
  int argc = int(argv.size());
  argv.push_back(nullptr);
  int r = g_module->main(argc, argv.data());
  return r;
}

bool IsDir(const std::string& p) {
  struct stat st;
  return stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsEmptyDir(const std::string& p) {
  DIR* d = opendir(p.c_str());
  if (d == nullptr) return false;
  bool empty = true;
  while (const dirent* e = readdir(d)) {
    if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) {
      empty = false;
      break;
    }
  }
  closedir(d);
  return empty;
}

bool ReadFile(const std::string& path, size_t limit, std::vector<uint8_t>& out, std::string& err) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    err = "cannot open " + path + ": " + std::strerror(errno);
    return false;
  }
  out.clear();
  uint8_t buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
    if (out.size() + n > limit) {
      std::fclose(f);
      err = path + " is larger than " + std::to_string(limit) + " bytes";
      return false;
    }
    out.insert(out.end(), buf, buf + n);
  }
  bool ok = !std::ferror(f);
  std::fclose(f);
  if (!ok) err = "cannot read " + path;
  return ok;
}

}  // namespace

int RunnerMain(const pf::ModuleInfo& module, int argc, char** argv) {
  pf::HostHeapScope host_heap;
  g_module = &module;
  Options opt;
  if (int status = 0; !ParseOptions(module.name, argc, argv, opt, status)) return status == 0 ? 0 : kExitBadStart;
  CatchStopSignals();
  std::string err;

  std::string exe_dir = ExeDir();
  if (opt.disc.empty()) opt.disc = exe_dir + "/../disc";
  if (opt.memstick.empty()) opt.memstick = exe_dir + "/../memstick";
  mkdir(opt.memstick.c_str(), 0755);  // a fresh stick is an empty one
  if (!IsDir(opt.disc)) {
    std::fprintf(stderr, "%s: no disc at %s (build the demo disc with ./run.sh, or give --disc)\n",
                 module.name, opt.disc.c_str());
    return kExitBadStart;
  }
  if (IsEmptyDir(opt.disc)) {
    std::fprintf(stderr, "note: the disc folder %s is empty (the demo disc is build/disc, made by ./run.sh)\n",
                 opt.disc.c_str());
  }
  if (!IsDir(opt.memstick)) {
    std::fprintf(stderr, "%s: memory-stick root %s is not a folder\n", module.name, opt.memstick.c_str());
    return kExitBadStart;
  }
  pf::io::SetDiscRoot(opt.disc);
  pf::io::SetMemstickRoot(opt.memstick);
  if (!opt.dialog_script.empty() && !pf::utility::LoadDialogScript(opt.dialog_script, err)) {
    std::fprintf(stderr, "%s: --dialog-script: %s\n", module.name, err.c_str());
    return kExitBadStart;
  }
  if (!ApplyConsoleOptions(opt, err)) {
    std::fprintf(stderr, "%s: %s\n", module.name, err.c_str());
    return kExitBadStart;
  }
  if (opt.net_udp_port == 0) {
    pf::net::SetRendezvousDir(opt.net_dir.empty() ? exe_dir + "/../net" : opt.net_dir);
  } else if (!pf::net::UseUdp(opt.net_udp_port, opt.net_peers, err)) {
    // A console that cannot reach its peers plays on alone.
    std::fprintf(stderr, "%s: net: %s; this console plays on with its wireless switch off\n", module.name, err.c_str());
    pf::net::SetRendezvousDir("");
    pf::net::SetWlanSwitch(opt.node, false);
  }
  input::Script script;
  if (!opt.input_file.empty()) {
    if (!script.Load(opt.input_file, err)) {
      std::fprintf(stderr, "%s: --input: %s\n", module.name, err.c_str());
      return kExitBadStart;
    }
    input::UseScript(&script);
  }
  pf::loader::SetExecOut(opt.exec_out);

  std::vector<uint8_t> args;
  if (!opt.args_file.empty() && !ReadFile(opt.args_file, kMaxArgBlock, args, err)) {
    std::fprintf(stderr, "%s: --args: %s\n", module.name, err.c_str());
    return kExitBadStart;
  }
  if (!args.empty()) args.push_back(0);  // every string ends, even the last

  if (!opt.edram_file.empty()) {
    std::vector<uint8_t> image;
    if (!ReadFile(opt.edram_file, pf::kVramSize, image, err)) {
      std::fprintf(stderr, "%s: --edram: %s\n", module.name, err.c_str());
      return kExitBadStart;
    }
    std::memcpy(pf::Vram(), image.data(), image.size());
  }

  if (!opt.dump_dir.empty()) {
    mkdir(opt.dump_dir.c_str(), 0755);
    if (!IsDir(opt.dump_dir)) {
      std::fprintf(stderr, "%s: cannot make --dump folder %s\n", module.name, opt.dump_dir.c_str());
      return kExitBadStart;
    }
  }

  std::FILE* log = nullptr;
  if (opt.log_file == "-") {
    // Each line as it comes: a watcher reads the run while it goes on.
    log = stdout;
    std::setvbuf(log, nullptr, _IOLBF, 0);
    pf::SetLogFile(log);
  } else if (!opt.log_file.empty()) {
    log = std::fopen(opt.log_file.c_str(), "w");
    if (log == nullptr) {
      std::fprintf(stderr, "%s: cannot write --log %s: %s\n", module.name, opt.log_file.c_str(), std::strerror(errno));
      return kExitBadStart;
    }
    std::setvbuf(log, nullptr, _IOLBF, 0);
    pf::SetLogFile(log);
  }

  bool headless = opt.headless || std::getenv("DISPLAY") == nullptr;
  Window window;
  if (!headless && window.Open(module.name)) {
    if (window.ShowsPicture()) {
      g_window = &window;
    } else {
      std::fprintf(stderr, "note: no display (the video driver shows nothing); running headless\n");
      window.Close();
      headless = true;
    }
  } else {
    headless = true;
  }
  if (headless && opt.frames == 0 && !opt.audio_out.empty()) {
    // Unpaced, the sound of a minute of the console's time comes in about
    // half a second: the file would fill the disc before long.
    std::fprintf(stderr,
                 "%s: --audio-out in a headless run needs --frames (the WAV file grows by about 10 MB a minute of "
                 "the console's time, over 1 GB a minute of the machine's)\n",
                 module.name);
    return kExitBadStart;
  }
  if (headless && opt.frames == 0) {
    std::fprintf(stderr, "note: a headless run without --frames goes on until the module ends (Ctrl-C ends it)\n");
  }

  AudioCapture audio;
  if (!opt.audio_out.empty()) {
    if (!audio.wav.Open(opt.audio_out)) {
      std::fprintf(stderr, "%s: cannot write %s\n", module.name, opt.audio_out.c_str());
      return kExitBadStart;
    }
    audio.wav_open = true;
  }
  pf::SetAudioSink(&audio);

  g_frames.opt = &opt;
  g_frames.rgba.assign(size_t(pf::display::kWidth) * pf::display::kHeight, 0);

  pf::kern::RunConfig config;
  config.paced = !headless;
  config.node = opt.node;
  if (!headless) pf::rtc::UseWallClockStart();
  // With a window the device plays what the capture receives; headless runs
  // have no device, so it never changes what a run hears or when.
  AudioDevice device;
  TeeSink tee(&audio, &device);
  if (!headless && device.Open()) pf::SetAudioSink(&tee);
  config.hooks.on_vblank = OnVblank;
  // Each new picture hashed as it is set, still in the cache.
  pf::display::HashAhead(opt.frame_hash || opt.picture_hash);
  int status = pf::kern::Run(config, UserMainEntry, args.empty() ? nullptr : args.data(),
                             SceSize(args.size()));

  if (opt.frame_hash) {
    std::printf("audio %016llx\n", static_cast<unsigned long long>(audio.hash.value()));
  }
  audio.wav.Close();
  pf::SetAudioSink(nullptr);
  pf::SetLogFile(nullptr);
  if (log != nullptr && log != stdout) std::fclose(log);
  device.Close();
  std::fflush(stdout);

  if (g_stopped_at != 0) {
    std::fprintf(stderr, "%s: %s: stopped at vblank %llu\n", module.name, g_stop_signal == SIGINT ? "SIGINT" : "SIGTERM",
                 static_cast<unsigned long long>(g_stopped_at));
  }
  pf::ArenaStats st = pf::GetArenaStats();
  std::fprintf(stderr, "%s: ended at vblank %llu with status %d; module heap peak %llu KB (budget %u KB)\n",
               module.name, static_cast<unsigned long long>(pf::kern::VblankCount()), status,
               static_cast<unsigned long long>(st.peak_bytes / 1024), pf::kUserMemoryBudget / 1024);
  // Module objects are not torn down one by one: the console drops the
  // whole module when it ends, and so do we.
  std::fflush(stderr);
  _exit(status);
}

}  // namespace host
