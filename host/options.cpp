#include "host/options.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/net_host.h"
#include "platform/sysparam_host.h"

namespace host {
namespace {

bool ParseCount(const char* s, uint64_t& out) {
  if (!s || !*s) return false;
  char* end = nullptr;
  errno = 0;
  unsigned long long v = std::strtoull(s, &end, 10);
  if (errno || *end || s[0] == '-') return false;
  out = v;
  return true;
}

}  // namespace

const char* Usage() {
  return "options:\n"
         "  --disc DIR          disc root (default: the demo disc, build/disc)\n"
         "  --memstick DIR      memory-stick root (default: build/memstick)\n"
         "  --args FILE         the raw argument block the loader passes\n"
         "  --edram FILE        video-memory image to start from (the hand-over)\n"
         "  --exec-out FILE     where an exec record is written when the module starts another program\n"
         "  --frames N          stop after N vertical blanks (N above 0; without it the run goes on\n"
         "                      until the module ends, or the window is closed)\n"
         "  --headless          no window, no audio device, virtual clock unpaced (also without a\n"
         "                      display, or when the only video driver shows nothing)\n"
         "  --input FILE        scripted pad input (format: host/input.h)\n"
         "  --dump DIR          write displayed frames as PNG, DIR/frame_NNNNNN.png\n"
         "  --dump-every N      with --dump: every Nth vertical blank (default 1)\n"
         "  --audio-out FILE    write the audio output, silence included, as WAV\n"
         "  --frame-hash        print 'frame N HASH' for each vertical blank (N from 1, HASH in hex)\n"
         "                      and 'audio HASH' over all audio output at the end\n"
         "  --picture-hash      print 'picture N V HASH' for each new picture: a frame buffer other than\n"
         "                      the one shown at the vertical blank before (N from 1, V the vertical\n"
         "                      blank, HASH as --frame-hash's)\n"
         "  --log FILE          write the module's diagnostic texts to FILE ('-': standard output,\n"
         "                      in order with the frame and picture lines)\n"
         "  --node N            wireless identity: MAC 02:00:00:00:00:N, nickname \"Player N\" (0-255)\n"
         "  --net DIR           rendezvous folder where consoles (processes) meet (default: build/net)\n"
         "  --net-faults LIST   datagram faults: loss=P,dup=P,reorder=P,delay=MS (links still deliver\n"
         "                      every byte once, in order), partial=P,wouldblock=P (link sends take part\n"
         "                      of the data or report would-block), seed=N, from=V (no faults before\n"
         "                      vertical blank V)\n"
         "  --dialog-script FILE  answers of the utility dialogs (default: confirm; format:\n"
         "                      platform/include/platform/dialogs.h)\n"
         "  --sysparam KEY=VALUE  a system parameter: language (english, japanese, ... or 0-11),\n"
         "                      confirm (cross, circle), nickname, date (mdy, ymd, dmy), time (12, 24),\n"
         "                      timezone (minutes), daylight (0, 1), adhoc-channel (0, 1, 6, 11), powersave\n"
         "  --help              this list\n"
         "\n"
         "Disc files that are missing or damaged are reported on standard error ('error: ...'),\n"
         "in every build; the module goes on without them where it can.\n"
         "\n"
         "Exit status: 0 normal end (frame limit, the module exits or starts another program),\n"
         "1 bad option or failed start, 2 deadlock (threads and waits listed on standard error),\n"
         "3 fatal error of the module (its reason on standard error).\n";
}

bool ParseOptions(int argc, char** argv, Options& o, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](std::string& dst) -> bool {
      if (i + 1 >= argc) {
        error = a + " needs a value";
        return false;
      }
      dst = argv[++i];
      return true;
    };
    auto count = [&](uint64_t& dst) -> bool {
      std::string v;
      if (!value(v)) return false;
      if (!ParseCount(v.c_str(), dst)) {
        error = a + " needs a whole number, not '" + v + "'";
        return false;
      }
      return true;
    };
    if (a == "--disc") {
      if (!value(o.disc)) return false;
    } else if (a == "--memstick") {
      if (!value(o.memstick)) return false;
    } else if (a == "--args") {
      if (!value(o.args_file)) return false;
    } else if (a == "--edram") {
      if (!value(o.edram_file)) return false;
    } else if (a == "--exec-out") {
      if (!value(o.exec_out)) return false;
    } else if (a == "--frames") {
      if (!count(o.frames)) return false;
      if (o.frames == 0) {
        error = "--frames needs a number above 0 (leave it out to run until the module ends)";
        return false;
      }
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--input") {
      if (!value(o.input_file)) return false;
    } else if (a == "--dump") {
      if (!value(o.dump_dir)) return false;
    } else if (a == "--dump-every") {
      if (!count(o.dump_every)) return false;
      if (o.dump_every == 0) {
        error = "--dump-every needs a number above 0";
        return false;
      }
    } else if (a == "--audio-out") {
      if (!value(o.audio_out)) return false;
    } else if (a == "--log") {
      if (!value(o.log_file)) return false;
    } else if (a == "--frame-hash") {
      o.frame_hash = true;
    } else if (a == "--picture-hash") {
      o.picture_hash = true;
    } else if (a == "--node") {
      uint64_t n;
      if (!count(n)) return false;
      if (n > 255) {
        error = "--node takes 0 to 255";
        return false;
      }
      o.node = int(n);
      o.node_set = true;
    } else if (a == "--net") {
      if (!value(o.net_dir)) return false;
    } else if (a == "--net-faults") {
      if (!value(o.net_faults)) return false;
    } else if (a == "--dialog-script") {
      if (!value(o.dialog_script)) return false;
    } else if (a == "--sysparam") {
      std::string v;
      if (!value(v)) return false;
      o.sysparams.push_back(v);
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else {
      error = "unknown option '" + a + "'";
      return false;
    }
  }
  return true;
}

bool ApplyConsoleOptions(const Options& opt, std::string& error) {
  for (const std::string& kv : opt.sysparams) {
    if (!pf::sysparam::SetFromOption(kv, error)) return false;
  }
  if (!opt.net_faults.empty()) {
    pf::net::Faults faults;
    if (!pf::net::ParseFaults(opt.net_faults, faults, error)) return false;
    faults.seed += uint64_t(opt.node) * 0x9E3779B97F4A7C15ull;  // each console its own choices
    pf::net::SetFaults(faults);
  }
  bool own_nickname = false;
  for (const std::string& kv : opt.sysparams) own_nickname |= kv.rfind("nickname=", 0) == 0;
  if (opt.node_set && !own_nickname) pf::sysparam::SetNickname("Player " + std::to_string(opt.node));
  return true;
}

}  // namespace host
