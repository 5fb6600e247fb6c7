// The wireless network for the host: where consoles meet, the faults a test
// injects, and the identity of each console (node).
//
// Node n has the MAC address 02:00:00:00:00:n. Nodes of one process (each
// thread belongs to one, see pf::kern::CurrentNode) reach each other through
// the kernel's timed events; other processes through Unix datagram sockets
// named "n<node>.sock" in the rendezvous folder, so nothing leaves the
// machine and tests in their own folders never meet.
//
// Time: with no other process involved the network lives on the virtual
// clock alone. While a node of this process has a group, matching context or
// link open and has its socket in a rendezvous folder, a moment in which every
// thread waits is spent blocked on the sockets, and the clock then advances no
// faster than the wall clock, so time-outs mean what they mean on the console.
#pragma once

#include <cstdint>
#include <string>

namespace pf::net {

// The rendezvous folder for other processes; empty (the default) keeps the
// network inside this process. The folder is made when needed.
void SetRendezvousDir(const std::string& dir);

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
  uint64_t dropped_bad;        // well framed, but their body does not parse
  uint64_t dropped_full;       // a node already had all the datagrams on their way it may have
  uint64_t retransmits;    // link segments sent again
};
Counters GetCounters();

}  // namespace pf::net
