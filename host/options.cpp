/*
 * Declares the runner's command line, parses it into an Options and applies the console's own
 * settings. DeclareOptions ties each option to a field or to a callback that checks the text and
 * fills the field. ParseOptions runs the parser and then makes the check that involves two
 * options. ApplyConsoleOptions comes after it, because it reads node_set, and passes the system
 * parameters, datagram faults and nickname on to the platform layer.
 */
#include "host/options.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/command_line.h"
#include "platform/net_host.h"
#include "platform/sysparam_host.h"

namespace host {

namespace {

// The callbacks hold o by reference, so it must live for as long as the parser may call them. Each
// returns false with a message in error to refuse its value.
void DeclareOptions(pf::cli::Parser& cli, Options& o) {
  cli.Value("--disc", "DIR", o.disc, "disc root (default: the demo disc, build/disc)");
  cli.Value("--memstick", "DIR", o.memstick, "memory-stick root (default: build/memstick)");
  cli.Value("--args", "FILE", o.args_file, "the raw argument block the loader passes");
  cli.Value("--edram", "FILE", o.edram_file, "video-memory image to start from (the hand-over)");
  cli.Value("--exec-out", "FILE", o.exec_out, "where an exec record is written when the module starts another program");
  cli.Option("--frames", "N",
             "stop after N vertical blanks (N above 0; without it the run goes on until the module ends, or the "
             "window is closed)",
             [&o](const std::vector<std::string>& v, std::string& error) {
               if (!pf::cli::ParseUnsigned(v[0], o.frames)) {
                 error = "needs a whole number, not '" + v[0] + "'";
                 return false;
               }
               // 0 in o.frames already stands for no limit, so a typed 0 would quietly run without
               // end instead of stopping at once.
               if (o.frames == 0) {
                 error = "needs a number above 0 (leave it out to run until the module ends)";
                 return false;
               }
               return true;
             });
  cli.Flag("--headless", o.headless,
           "no window, no audio device, virtual clock unpaced (also without a display, or when the only video "
           "driver shows nothing)");
  cli.Value("--input", "FILE", o.input_file, "scripted pad input (format: host/input.h)");
  cli.Value("--dump", "DIR", o.dump_dir, "write displayed frames as PNG, DIR/frame_NNNNNN.png");
  cli.Number("--dump-every", "N", o.dump_every, "with --dump: every Nth vertical blank (default 1)", uint64_t{1});
  cli.Number("--dump-from", "N", o.dump_from, "with --dump: from vertical blank N on (default 0)", uint64_t{0});
  cli.Option("--dump-at", "N,N,...", "with --dump: only these vertical blanks (whole numbers above 0, any order)",
             [&o](const std::vector<std::string>& v, std::string& error) {
               // A repeated --dump-at replaces the earlier list instead of adding to it.
               o.dump_at.clear();
               size_t from = 0;
               // Cuts the text at each comma: "30,5,12" gives the items 30, 5 and 12, with from at
               // 0, 3 and 5. The last item has no comma after it and ends the loop. After a
               // trailing comma, from equals the text's length, which substr still allows, and the
               // empty item goes through the same check.
               for (;;) {
                 const size_t comma = v[0].find(',', from);
                 const std::string item = v[0].substr(from, comma == std::string::npos ? comma : comma - from);
                 uint64_t n = 0;
                 if (!pf::cli::ParseUnsigned(item, n) || n == 0) {
                   error = "needs whole numbers above 0 between commas, not '" + item + "'";
                   return false;
                 }
                 o.dump_at.push_back(n);
                 if (comma == std::string::npos) break;
                 from = comma + 1;
               }
               // The list may be typed in any order, but Options promises it in order. Duplicates
               // stay in it.
               std::sort(o.dump_at.begin(), o.dump_at.end());
               return true;
             });
  cli.Value("--audio-out", "FILE",
            o.audio_out,
            "write the audio output, silence included, as WAV (16-bit stereo at 44,100 Hz, about 10 MB a minute "
            "of the console's time; a headless run needs --frames with it)");
  cli.Flag("--frame-hash", o.frame_hash,
           "print 'frame N HASH' for each vertical blank (N from 1, HASH in hex) and 'audio HASH' over all audio "
           "output at the end");
  cli.Flag("--picture-hash", o.picture_hash,
           "print 'picture N V HASH' for each new picture: a frame buffer other than the one shown at the vertical "
           "blank before (N from 1, V the vertical blank, HASH as --frame-hash's)");
  cli.Value("--log", "FILE", o.log_file,
            "write the module's diagnostic texts to FILE ('-': standard output, in order with the frame and picture "
            "lines)");
  cli.Number("--node", "N", o.node, "wireless identity: MAC 02:00:00:00:00:N, nickname \"Player N\" (0-255)", 0, 255);
  cli.Option("--net", "WHERE",
             "where consoles meet: DIR, a rendezvous folder for the consoles (processes) of this machine (default: "
             "build/net); or udp:PORT, consoles of other machines over UDP, this one on PORT, reaching those "
             "--net-peer names",
             [&o](const std::vector<std::string>& v, std::string& error) {
               // Only "udp" alone or a "udp:" prefix selects UDP; any other text is a folder. The
               // bare word goes on to the port check, so a forgotten port is refused and does not
               // become a folder called udp.
               if (v[0] != "udp" && v[0].rfind("udp:", 0) != 0) {
                 o.net_dir = v[0];
                 // Clears the port of an earlier --net udp:PORT, so that the later folder wins.
                 // ParseOptions also reads 0 here as UDP not being chosen.
                 o.net_udp_port = 0;
                 return true;
               }
               uint64_t port = 0;
               // The length test must come first: substr(4) throws on "udp", which has only three
               // characters. The upper bound protects the cast to uint16_t below, which would turn
               // 70000 into 4464.
               if (v[0].size() <= 4 || !pf::cli::ParseUnsigned(v[0].substr(4), port) || port == 0 || port > 65535) {
                 error = "udp:PORT needs a port from 1 to 65535 (for a folder of that name: ./" + v[0] + ")";
                 return false;
               }
               o.net_udp_port = uint16_t(port);
               return true;
             });
  cli.Option("--net-peer", "HOST:PORT",
             "with --net udp:PORT, a console to play with: its machine's name or address and the port its --net "
             "udp: took (an IPv6 address in brackets, [::1]:5000); once for each other console",
             [&o](const std::vector<std::string>& v, std::string& error) {
               // Only the name is checked here. Whether UDP was chosen has to wait for
               // ParseOptions, as --net may come later on the command line.
               if (!pf::net::CheckPeerName(v[0], error)) return false;
               o.net_peers.push_back(v[0]);
               return true;
             });
  cli.Value("--net-faults", "LIST", o.net_faults,
            "datagram faults: loss=P,dup=P,reorder=P,delay=MS (links still deliver every byte once, in order), "
            "partial=P,wouldblock=P (link sends take part of the data or report would-block), seed=N, from=V (no "
            "faults before vertical blank V)");
  cli.Value("--dialog-script", "FILE", o.dialog_script,
            "answers of the utility dialogs (default: confirm; format: platform/include/platform/dialogs.h)");
  // The pairs are only collected here; their keys and values are checked when ApplyConsoleOptions
  // sets them.
  cli.Each("--sysparam", "KEY=VALUE", o.sysparams,
           "a system parameter: language (english, japanese, ... or 0-11), confirm (cross, circle), nickname, "
           "date (mdy, ymd, dmy), time (12, 24), timezone (minutes), daylight (0, 1), adhoc-channel (0, 1, 6, 11), "
           "powersave");
  cli.Notes(
      "Disc files that are missing or damaged, and saves the memory stick cannot take, are reported on\n"
      "standard error ('error: ...'), in every build; the module goes on without them where it can.\n"
      "\n"
      "Ctrl-C (SIGINT) or SIGTERM ends a run at the next vertical blank, as a frame limit does: the\n"
      "outputs are complete (the WAV file's header too), and the run says at which vertical blank it stopped.\n"
      "\n"
      "Exit status: 0 normal end (frame limit, the module exits or starts another program),\n"
      "1 bad option or failed start, 2 deadlock (threads and waits listed on standard error),\n"
      "3 fatal error of the module (its reason on standard error), 130 stopped by Ctrl-C (SIGINT),\n"
      "143 stopped by SIGTERM.\n");
}

}  // namespace

bool ParseOptions(const char* name, int argc, char** argv, Options& out, int& status) {
  pf::cli::Parser cli(name, std::string("Runs the module ") + name +
                                " on the host platform: in a window with its sound at the console's pace, or "
                                "headless (--headless, or without a display) as fast as the machine allows.");
  DeclareOptions(cli, out);
  // Parse sets status itself, both after a bad option and after --help, so it is passed on as it
  // is.
  if (!cli.Parse(argc, argv, status)) return false;
  // Made after the whole command line is read, so --net and --net-peer may come in either order.
  if (!out.net_peers.empty() && out.net_udp_port == 0) {
    status = cli.Refuse("--net-peer needs --net udp:PORT (the port this console takes)");
    return false;
  }
  // Recorded separately because node is 0 both by default and after --node 0, and only the second
  // should set a nickname.
  out.node_set = cli.Seen("--node");
  return true;
}

// Stops at the first bad value. System parameters set before it stay set, so a false return does
// not mean that nothing was changed.
bool ApplyConsoleOptions(const Options& opt, std::string& error) {
  for (const std::string& kv : opt.sysparams) {
    if (!pf::sysparam::SetFromOption(kv, error)) return false;
  }
  if (!opt.net_faults.empty()) {
    pf::net::Faults faults;
    if (!pf::net::ParseFaults(opt.net_faults, faults, error)) return false;
    // Consoles started with the same --net-faults text would otherwise draw the same faults. Node
    // 0 keeps the seed as given, and the same node with the same list gets the same seed again.
    // The product may wrap, which is well defined for uint64_t.
    faults.seed += uint64_t(opt.node) * 0x9E3779B97F4A7C15ull;  // each console its own choices
    // Reached only once the whole list has parsed, so a bad list installs no faults.
    pf::net::SetFaults(faults);
  }
  bool own_nickname = false;
  // Looks through all pairs, so a nickname given by hand wins wherever it stands on the command
  // line. The prefix must match exactly, in lower case. With --node 3 and no such pair, the name
  // becomes "Player 3".
  for (const std::string& kv : opt.sysparams) own_nickname |= kv.rfind("nickname=", 0) == 0;
  if (opt.node_set && !own_nickname) pf::sysparam::SetNickname("Player " + std::to_string(opt.node));
  return true;
}

}  // namespace host
