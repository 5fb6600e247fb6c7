// frontend: a stand-in for the console's menu program, which starts the
// title modules and carries the hand-over image between them.
//
// It starts the first title of its list, reads the exec record the module
// leaves when it starts another program (platform/exec_record.h), and
//   - starts that program when it is one of our modules (the version
//     modules of the fighting game included), with the record's argument
//     block and video-memory image;
//   - otherwise (the menu program itself, the disc's boot program, or a
//     program that is not part of this system) plays the menu program's
//     part: it keeps the image and the argument and starts the next title of
//     its list with them, as the menu program does when the player picks one.
// A module that ends without a record has exited the game, which ends the
// chain. One line per program change goes to standard output. Every start
// gets the module options given after "--", and a start of its own can get
// more (--start-option), so that a run can play each start differently.
//
// Exit status: 0 when the chain ends normally; the module's status when one
// fails; 1 for a bad option, a missing module or a bad exec record.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "host/exe_dir.h"
#include "platform/byte_order.h"
#include "platform/command_line.h"
#include "platform/exec_record.h"

extern char** environ;

namespace {

constexpr int kExitBad = 1;

// Programs of the disc that are ours, by the path a module starts them with.
struct Known {
  const char* path;
  const char* module;  // null: the menu program's part
  const char* what;
};
constexpr Known kPrograms[] = {
    {"disc0:/PSP_GAME/USRDIR/FRONTEND/FRONTEND.PRX", nullptr, "the menu program"},
    {"disc0:/PSP_GAME/SYSDIR/BOOT.BIN", nullptr, "the disc's boot program"},
    {"disc0:/PSP_GAME/USRDIR/KVX/KVXASPEN.PRX", "aspen", nullptr},
    {"disc0:/PSP_GAME/USRDIR/KVX/KVXDAMSON.PRX", "damson", nullptr},
};

std::string Canonical(std::string p) {
  for (char& c : p) {
    if (c == '\\') c = '/';
    c = char(std::tolower(static_cast<unsigned char>(c)));
  }
  return p;
}

const Known* Lookup(const std::string& path) {
  std::string c = Canonical(path);
  for (const Known& k : kPrograms) {
    if (Canonical(k.path) == c) return &k;
  }
  return nullptr;
}

std::string DescribeArgs(const std::vector<uint8_t>& a) {
  auto starts = [&](const char* word) { return a.size() >= 7 && std::memcmp(a.data(), word, 7) == 0; };
  if (a.empty()) return "no argument";
  if (starts("Return") && a.size() >= 9) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "\"Return\" checksum 0x%04x", unsigned(a[7]) | unsigned(a[8]) << 8);
    return buf;
  }
  if (starts("Reboot")) return "\"Reboot\"";
  return std::to_string(a.size()) + "-byte argument";
}

bool ValidName(const std::string& n) {
  if (n.empty() || n == "frontend") return false;
  for (char c : n) {
    if (!(std::islower(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) || c == '_')) {
      return false;
    }
  }
  return true;
}

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  return bool(out);
}

// Reads at most `limit` bytes; a larger file is refused before it is read.
bool ReadFile(const std::string& path, size_t limit, std::vector<uint8_t>& out, std::string& error) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) {
    error = "cannot open " + path + ": " + std::strerror(errno);
    return false;
  }
  std::streamoff size = in.tellg();
  if (size < 0 || uint64_t(size) > limit) {
    error = path + " is larger than " + std::to_string(limit) + " bytes";
    return false;
  }
  out.resize(size_t(size));
  in.seekg(0);
  if (size > 0 && !in.read(reinterpret_cast<char*>(out.data()), size)) {
    error = "cannot read " + path;
    return false;
  }
  return true;
}

// The work folder frontend made for itself goes when it ends.
struct OwnWork {
  std::string dir;
  ~OwnWork() {
    if (dir.empty()) return;
    for (const char* f : {"/args.bin", "/edram.bin", "/exec.bin", "/exec.bin.part"}) std::remove((dir + f).c_str());
    rmdir(dir.c_str());
  }
};

struct Start {
  std::string module;
  std::vector<uint8_t> args;
  std::vector<uint8_t> vram;  // empty: none
};

// The module running now: SIGTERM goes on to it. Ctrl-C reaches it from the
// terminal as it reaches us, so we only wait for its clean end.
volatile pid_t g_child = 0;

void OnStopSignal(int sig) {
  if (sig == SIGTERM && g_child > 0) kill(g_child, SIGTERM);
}

void StopSignals() {
  struct sigaction sa {};
  sa.sa_handler = OnStopSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);
}

// Runs one module to its end; returns its exit status (or -1 when it could
// not be started).
int RunModule(const std::string& bin_dir, const std::string& work, const Start& s,
              const std::vector<std::string>& module_options, const std::vector<std::string>& own_options) {
  std::string exe = bin_dir + "/" + s.module;
  std::string args_path = work + "/args.bin";
  std::string edram_path = work + "/edram.bin";
  std::string exec_path = work + "/exec.bin";
  std::remove(exec_path.c_str());
  std::vector<std::string> argv = {exe};
  argv.insert(argv.end(), module_options.begin(), module_options.end());
  // After the common ones: a module takes the last of an option given twice.
  argv.insert(argv.end(), own_options.begin(), own_options.end());
  if (!s.args.empty()) {
    if (!WriteFile(args_path, s.args)) return -1;
    argv.insert(argv.end(), {"--args", args_path});
  }
  if (!s.vram.empty()) {
    if (!WriteFile(edram_path, s.vram)) return -1;
    argv.insert(argv.end(), {"--edram", edram_path});
  }
  argv.insert(argv.end(), {"--exec-out", exec_path});
  std::vector<char*> cargv;
  for (std::string& a : argv) cargv.push_back(a.data());
  cargv.push_back(nullptr);
  std::fflush(stdout);
  std::fflush(stderr);
  pid_t pid;
  if (posix_spawn(&pid, exe.c_str(), nullptr, nullptr, cargv.data(), environ) != 0) return -1;
  g_child = pid;
  int st = 0;
  while (waitpid(pid, &st, 0) < 0) {
    if (errno != EINTR) {
      g_child = 0;
      return -1;
    }
  }
  g_child = 0;
  if (WIFEXITED(st)) return WEXITSTATUS(st);
  return 128 + (WIFSIGNALED(st) ? WTERMSIG(st) : 0);
}

bool ParseArg(const std::string& v, std::vector<uint8_t>& out) {
  out.clear();
  if (v == "none") return true;
  if (v == "reboot") {
    out = {'R', 'e', 'b', 'o', 'o', 't', 0};
    return true;
  }
  if (v.rfind("return:", 0) == 0) {
    char* end = nullptr;
    errno = 0;
    unsigned long c = std::strtoul(v.c_str() + 7, &end, 0);
    if (errno || *end || v.size() == 7 || c > 0xFFFF) return false;
    out = {'R', 'e', 't', 'u', 'r', 'n', 0, 0, 0, 0};
    pf::PutLe16(&out[7], uint32_t(c));
    return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> titles;
  std::vector<std::string> module_options;
  std::string bin_dir = host::ExeDir();
  std::string work;
  uint64_t max_changes = 64;
  struct StartOption {
    uint64_t start;
    std::string word;
  };
  std::vector<StartOption> start_options;
  Start first;
  pf::cli::Parser cli("frontend",
                      "The menu program's stand-in: it plays the console menu's part between title modules. It starts "
                      "the first TITLE (a module in the bin folder) as the menu program would and follows the programs "
                      "the modules start; when the menu program's turn comes, it starts the next TITLE with the "
                      "hand-over image and argument it was given.");
  cli.Rest("TITLE", titles, "a module, in the order the player picks them");
  cli.AfterDashes("MODULE-OPTIONS", module_options,
                  "options for every module (--disc, --memstick, --headless, --frames, --input...; a module's --help "
                  "lists them)");
  cli.Option("--arg", "none|reboot|return:CHECKSUM", "argument of the first start (default none)",
             [&](const std::vector<std::string>& v, std::string& error) {
               if (ParseArg(v[0], first.args)) return true;
               error = "takes none, reboot or return:CHECKSUM, not '" + v[0] + "'";
               return false;
             });
  cli.Option("--edram", "FILE", "video-memory image of the first start",
             [&](const std::vector<std::string>& v, std::string& error) {
               if (!ReadFile(v[0], pf::exec::kVramImageSize, first.vram, error)) return false;
               first.vram.resize(pf::exec::kVramImageSize, 0);
               return true;
             });
  cli.Option("--start-option", "N WORD",
             "WORD (one word, as --input=FILE) is added to the module options of start N only: 1 is the first "
             "module started, 2 the next, and so on. It comes after the options after --, so it takes the place "
             "of one of them given there. Give it again for each word.",
             [&](const std::vector<std::string>& v, std::string& error) {
               uint64_t n = 0;
               if (!pf::cli::ParseUnsigned(v[0], n) || n == 0) {
                 error = "needs a start number above 0, not '" + v[0] + "'";
                 return false;
               }
               start_options.push_back({n, v[1]});
               return true;
             });
  cli.Value("--bin-dir", "DIR", bin_dir, "where the modules are (default: frontend's own folder)");
  cli.Value("--work", "DIR", work,
            "where argument blocks, images and exec records go (default: a new folder under $TMPDIR or /tmp)");
  cli.Number("--max-changes", "N", max_changes, "stop after N program changes (default 64)", uint64_t{1});
  cli.Notes(
      "example: frontend alder -- --headless --frames 600\n"
      "         frontend damson damson --start-option 2 --input=second.txt -- --headless --input first.txt\n"
      "\n"
      "Exit status: 0 when the chain ends normally; the module's status when one fails (130 when Ctrl-C\n"
      "stopped it); 1 for a bad option, a missing module or a bad exec record.\n");
  if (int status; !cli.Parse(argc, argv, status)) return status;
  for (const std::string& t : titles) {
    if (!ValidName(t)) return cli.Refuse("'" + t + "' is not a module name");
  }
  StopSignals();
  std::string error;
  OwnWork own;
  if (work.empty()) {
    const char* tmp = std::getenv("TMPDIR");
    std::string tmpl = std::string(tmp && *tmp ? tmp : "/tmp") + "/frontend.XXXXXX";
    if (!mkdtemp(tmpl.data())) {
      std::fprintf(stderr, "frontend: cannot make a work folder: %s\n", std::strerror(errno));
      return kExitBad;
    }
    work = tmpl;
    own.dir = work;
  } else {
    mkdir(work.c_str(), 0755);
  }

  size_t next_title = 0;
  Start s = first;
  s.module = titles[next_title++];
  std::printf("frontend: menu program -> %s (%s%s)\n", s.module.c_str(), DescribeArgs(s.args).c_str(),
              s.vram.empty() ? "" : ", with a video-memory image");
  for (uint64_t changes = 1;; ++changes) {
    std::string exe = bin_dir + "/" + s.module;
    if (access(exe.c_str(), X_OK) != 0) {
      std::fprintf(stderr, "frontend: no module %s in %s\n", s.module.c_str(), bin_dir.c_str());
      return kExitBad;
    }
    std::vector<std::string> own_options;
    for (const StartOption& o : start_options) {
      if (o.start == changes) own_options.push_back(o.word);
    }
    int status = RunModule(bin_dir, work, s, module_options, own_options);
    if (status < 0) {
      std::fprintf(stderr, "frontend: cannot start %s: %s\n", exe.c_str(), std::strerror(errno));
      return kExitBad;
    }
    if (status != 0) {
      std::printf("frontend: %s ended with status %d\n", s.module.c_str(), status);
      return status;
    }
    std::string exec_path = work + "/exec.bin";
    struct stat st;
    if (::stat(exec_path.c_str(), &st) != 0) {
      std::printf("frontend: %s -> exit (the game ended)\n", s.module.c_str());
      return 0;
    }
    std::vector<uint8_t> bytes;
    pf::exec::Record rec;
    size_t limit = pf::exec::kHeaderSize + pf::exec::kMaxPath + pf::exec::kMaxArgs + pf::exec::kVramImageSize;
    if (!ReadFile(exec_path, limit, bytes, error) || !pf::exec::Decode(bytes.data(), bytes.size(), rec, error)) {
      std::fprintf(stderr, "frontend: %s left an exec record that is refused: %s\n", s.module.c_str(),
                   error.c_str());
      return kExitBad;
    }
    if (changes >= max_changes) {
      std::printf("frontend: %s -> %s; stopping after %llu program changes\n", s.module.c_str(), rec.path.c_str(),
                  static_cast<unsigned long long>(changes));
      return 0;
    }
    const Known* k = Lookup(rec.path);
    Start next;
    next.args = rec.args;
    next.vram = rec.vram;
    if (k && k->module) {
      next.module = k->module;
      std::printf("frontend: %s -> %s (%s, %s)\n", s.module.c_str(), next.module.c_str(), rec.path.c_str(),
                  DescribeArgs(rec.args).c_str());
    } else {
      // The menu program's part: the player picks the next title, which gets
      // the argument and the image the menu program was given.
      std::printf("frontend: %s -> %s (%s, %s)\n", s.module.c_str(), k ? k->what : "a program not ours",
                  rec.path.c_str(), DescribeArgs(rec.args).c_str());
      if (k == nullptr) {
        std::fprintf(stderr, "frontend: %s is not a module of this system; back to the menu program\n",
                     rec.path.c_str());
      }
      if (next_title >= titles.size()) {
        std::printf("frontend: menu program: no more titles to start\n");
        return 0;
      }
      next.module = titles[next_title++];
      std::printf("frontend: menu program -> %s (%s, with the hand-over image)\n", next.module.c_str(),
                  DescribeArgs(next.args).c_str());
    }
    s = std::move(next);
  }
}
