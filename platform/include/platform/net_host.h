// The wireless network for the host: where consoles meet, the faults a test
// injects, and the identity of each console (node).
//
// Node n has the MAC address 02:00:00:00:00:n. Nodes of one process (each
// thread belongs to one, see pf::kern::CurrentNode) reach each other through
// the kernel's timed events; other processes through Unix datagram sockets
// named "n<node>.sock" in the rendezvous folder, so nothing leaves the
// machine and tests in their own folders never meet; or, instead, other
// machines over UDP, at the addresses the player names.
//
// Time: with no other process involved the network lives on the virtual
// clock alone. While a node of this process has a group, matching context or
// link open and meets other processes (a rendezvous folder, UDP), a moment in
// which every thread waits is spent blocked on the sockets, and the clock
// then advances no faster than the wall clock, so time-outs mean what they
// mean on the console, nor faster than the clocks of the other processes
// it hears (their datagrams carry them) and the wall, past a short lead, so
// that consoles in lock-step keep their clocks together.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pf::net {

// The rendezvous folder for other processes; empty (the default) keeps the
// network inside this process. The folder is made when needed.
void SetRendezvousDir(const std::string& dir);

// UDP between machines, in place of the rendezvous folder: this process
// takes UDP port `port` (IPv6 and IPv4, or IPv4 alone on a host without
// IPv6) and reaches only the consoles at `peers`, "HOST:PORT" or
// "[IPV6]:PORT" each, as many as there are other consoles. Nothing is
// broadcast: each node on the air announces itself to the named peers, a
// node is taken only from the peer it announced from (another peer's claim
// waits until it has been silent for the link time-out), and datagrams from
// an address no peer was named by are dropped. Opens the port and resolves
// the names now; false, with what a person can do in `error`, when no peer
// is named, the port is taken or a name does not resolve. Until the run
// ends.
bool UseUdp(uint16_t port, const std::vector<std::string>& peers, std::string& error);
// Whether `text` is "HOST:PORT" or "[IPV6]:PORT" (PORT 1-65535); the reason
// in `error` when not.
bool CheckPeerName(const std::string& text, std::string& error);

// Faults at the datagram layer, applied to every datagram a node of this
// process sends: loss, duplication and reordering with these probabilities
// (0 to 1), a fixed extra delay, and on the link sends of the callers a
// chance of taking only part of the data or of reporting would-block. The
// links still deliver every byte once and in order. Random choices come from
// `seed` and so repeat from run to run.
struct Faults {
  double loss = 0;
  double dup = 0;
  double reorder = 0;
  uint32_t delay_ms = 0;
  double partial = 0;
  double wouldblock = 0;
  uint64_t seed = 1;
  uint64_t from_vblank = 0;  // no faults before this vertical blank
};
void SetFaults(const Faults& faults);
// Parses "loss=P,dup=P,reorder=P,delay=MS,partial=P,wouldblock=P,seed=N,from=VBLANK".
bool ParseFaults(const std::string& text, Faults& out, std::string& error);

// The wireless switch of a node (on at the start of every run).
void SetWlanSwitch(int node, bool on);

// Counters of this process since the run started.
struct Counters {
  uint64_t sent;           // datagrams handed to the network
  uint64_t delivered;      // datagrams that reached a node
  uint64_t lost;           // dropped by the loss fault
  uint64_t duplicated;
  uint64_t reordered;
  uint64_t dropped_short;      // shorter than their header or their stated length
  uint64_t dropped_oversized;  // longer than any datagram of ours
  uint64_t dropped_unknown;    // from no node we know, or not what they claim to be
  uint64_t dropped_stranger;   // over UDP: from an address no peer was named by
  uint64_t dropped_bad;        // well framed, but their body does not parse
  uint64_t dropped_full;       // a node already had all the datagrams on their way it may have
  uint64_t retransmits;    // link segments sent again
};
Counters GetCounters();

}  // namespace pf::net
