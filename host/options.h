// Command-line options of every module runner.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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
  uint64_t dump_from = 0;  // the first vertical blank dumped
  std::vector<uint64_t> dump_at;  // --dump-at: only these vertical blanks, in order
  std::string audio_out;
  std::string log_file;    // the module's diagnostic texts ("-": standard output)
  bool frame_hash = false;
  bool picture_hash = false;  // a hash for each new picture shown
  int node = 0;
  std::string net_dir;        // rendezvous folder of the wireless network
  uint16_t net_udp_port = 0;  // --net udp:PORT: other machines over UDP instead
  std::vector<std::string> net_peers;  // their consoles, "HOST:PORT"
  std::string net_faults;     // faults injected at the datagram layer
  std::string dialog_script;  // scripted answers of the utility dialogs
  std::vector<std::string> sysparams;  // "key=value" system parameters
  bool node_set = false;               // --node was given
};

// Reads the command line of the module `name` into `out` with the one
// parser. False when the run is not to start, with the status to end with:
// 0 after --help (the list printed), 1 after a bad option (said on standard
// error).
bool ParseOptions(const char* name, int argc, char** argv, Options& out, int& status);

// Exit statuses of a run stopped by a signal: 128 and the signal's number.
inline constexpr int kExitInterrupted = 130;  // SIGINT (Ctrl-C)
inline constexpr int kExitTerminated = 143;   // SIGTERM

// Sets what the options say of the console itself: its system parameters
// (--sysparam), the datagram faults (--net-faults) and, for a --node without
// a nickname of its own, "Player N". On a bad value returns false with a
// message in `error`.
bool ApplyConsoleOptions(const Options& opt, std::string& error);

}  // namespace host
