// Command-line options of every module runner.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/command_line.h"

namespace host {

struct Options {
  std::string disc;        // disc root
  std::string memstick;    // memory-stick root
  std::string args_file;   // raw argument block
  std::string edram_file;  // video-memory image to start from
  std::string exec_out;    // where an exec record goes
  uint64_t frames = 0;     // 0: no limit (--frames takes 1 and above)
  bool headless = false;
  std::string input_file;
  std::string dump_dir;
  uint64_t dump_every = 1;
  std::string audio_out;
  std::string log_file;    // the module's diagnostic texts ("-": standard output)
  bool frame_hash = false;
  bool picture_hash = false;  // a hash for each new picture shown
  int node = 0;
  std::string net_dir;        // rendezvous folder of the wireless network
  std::string net_faults;     // faults injected at the datagram layer
  std::string dialog_script;  // scripted answers of the utility dialogs
  std::vector<std::string> sysparams;  // "key=value" system parameters
};

// Declares the runner's options on `cli`, with the exit statuses and what a
// run says in its notes; parsing fills `out`.
void DeclareOptions(pf::cli::Parser& cli, Options& out);

// Exit statuses of a run stopped by a signal: 128 and the signal's number.
inline constexpr int kExitInterrupted = 130;  // SIGINT (Ctrl-C)
inline constexpr int kExitTerminated = 143;   // SIGTERM

}  // namespace host
