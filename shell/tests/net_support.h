// Helpers of the wireless tests: several consoles in one kernel, each a
// thread on its own node (MAC 02:00:00:00:00:n) with its own system data,
// playing frames as a game program does: queue the own records, read every
// player's record of the frame, render, run the net step.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "shell/system/system_data.h"

namespace nettest {

inline constexpr int kNodes = 3;
inline constexpr uint16_t kNone = 0xFFFF;

struct Console {
  CSystemData data;
  int node = 0;
  int frame = 0;  // game frames played
  // Player p's input word at game frame k (k from 0).
  std::function<uint16_t(int32_t player, int frame)> script;
  // Called in every input step (held frames too) before the records are
  // queued: the game's or the notice's words.
  std::function<void()> before_input;
  // Per game frame: each player's word as the game reads it (kNone: no
  // input record), and the net step's result.
  std::vector<std::array<uint16_t, 3>> seen;
  std::vector<int32_t> results;
  int held_frames = 0;  // frames rendered inside the net step
  std::function<void()> on_render;
  // The game program's own work once a game frame, after reading the
  // frame's records.
  std::function<void()> game_step;
  // What a test body noted on its console's thread.
  std::vector<int64_t> notes;
};

Console& Me();
Console& ConsoleOf(int node);
void MacOf(int node, uint8_t* mac);

// Runs `bodies[n]` on node n (0 is "user_main"); each console gets a fresh
// Console whose system data the layer plays with. Returns the run's status
// when every body has returned.
int RunConsoles(const std::vector<std::function<void()>>& bodies);

// This console starts a game of `clients` + 1 players as player `own` (the
// lobby's result stands in for matching); true when the links came up.
bool StartGame(int32_t own, int32_t clients);
// This console as player `own` of a two-player game that speaks the wire
// itself: it joins the game's group and opens a link to the host's
// listener by hand. The link's socket, or -1.
int OpenLinkToHost(int32_t own);
// Closes that link and leaves the group.
void CloseLinkToHost(int socket);
// One game frame.
int32_t PlayFrame();
// Frames until `frames` were played or the net step gave 11 or 12.
void PlayFrames(int frames);
// What a finished match leaves on this console, without the lobby: the
// players' addresses (null: none) and the own index; the host gets members
// 1..clients, a client what the host's start message gives.
void FakeMatchedGame(int32_t own, int32_t clients, const uint8_t* const macs[3]);
// Waits until every console of `count` has called it.
void Meet(int count);

// The word the test scripts give player p at frame k.
uint16_t ScriptWord(int32_t player, int frame);

}  // namespace nettest
