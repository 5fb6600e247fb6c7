// Helpers of BIRCH's tests: a fresh board, the program's kernel run on a
// console thread with a frame work of the vertical blank alone (no screen),
// task bodies of the test, and a log of the sound facade's calls.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/kern.h"
#include "service_test.h"
#include "shell/sound/sound.h"
#include "titles/birch/birch.h"
#include "titles/birch/board/sound_mapper.h"
#include "titles/birch/objects/object_library.h"
#include "titles/birch/players/players.h"
#include "translate68k/runtime/task_thread.h"

namespace birchtest {

// ---- The sound facade as a log ------------------------------------------------------

inline std::vector<std::string> g_sound;
inline std::set<int32_t> g_busy_voices;  // voices that report busy

inline void Say(const std::string& s) { g_sound.push_back(s); }
inline float LogVolume(int32_t v) {
  Say("volume " + std::to_string(v));
  return 1.0f;
}
// Plays the track the shell would play (its remapping included).
inline int LogTrack(int32_t t) {
  Say("track " + std::to_string(BgmRemapTrack(t)));
  return 0;
}
inline int LogStopMusic() {
  Say("stop music");
  return 0;
}
inline int LogBusy(int32_t v) { return g_busy_voices.count(v) ? 1 : 0; }
inline void LogGain(int32_t v) { Say("gain " + std::to_string(v)); }
inline int LogPlay(int32_t voice, int32_t effect) {
  Say("play " + std::to_string(voice) + " " + std::to_string(effect));
  g_busy_voices.insert(voice);
  return 0;
}
inline int LogStopId(int32_t effect) {
  Say("stop effect " + std::to_string(effect));
  return 0;
}
inline void LogStopAll() { Say("stop effects"); }
inline const BirchSoundFacade kLogSound = {LogVolume, LogTrack, LogStopMusic, LogBusy,
                                           LogGain,   LogPlay,  LogStopId,    LogStopAll};

// ---- The board -------------------------------------------------------------------------

// Work RAM, the maps and the I/O page zeroed but for the DIP switches of
// the default options, the registers cleared, a5 at work RAM, the kernel's
// slots free, the native variables zero, sound logged.
inline void FreshBoard() {
  std::memset(BirchWorkRam, 0, sizeof BirchWorkRam);
  std::memset(BirchIoPage, 0, sizeof BirchIoPage);
  cpu = CpuState{};
  cpu.a5 = BirchA5();
  birch_sys = BirchSysVars{};
  birch_sys.shown_table = BirchImageAddr(birch::kObjectTable0);
  birch_attract_start_ok = birch_attract_skip = 0;
  // The DIP switches from the default options, as the module's main sets
  // them.
  birch_settings = {3, 3, 1, 0};
  BirchSetDipSwitches();
  birch_kernel_reset();
  birch_channels_clear();
  g_sound.clear();
  g_busy_voices.clear();
  birch_set_sound_facade(&kLogSound);
}

inline uint32_t A5(uint32_t n) { return BirchA5() + n; }
// Player record i, and the text layer's cell of a column and row.
inline uint32_t PlayerRecord(uint32_t i) { return A5(birch::kPlayers + i * birch::kPlayerBytes); }
inline uint32_t TextCell(uint32_t column, uint32_t row) {
  return BirchImageAddr(birch::kScroll1Map) + column * 128 + row * 4;
}
// Player 1 in play for the enemies' tests: 80 vitality, at X 200, Z 60,
// facing right.
inline uint32_t EnemiesTarget() {
  const uint32_t p = PlayerRecord(0);
  wr8(p + birch::obj::kStatus, 1);
  wr16(p + birch::obj::kVitality, 80);
  wr16(p + birch::obj::kVitalityShown, 80);
  wr16(p + birch::obj::kXi, 200);
  wr16(p + birch::obj::kZi, 60);
  wr8(p + birch::obj::kFacing, 0);
  return p;
}
// The sound codes requested since the ring was last emptied, and whether
// one of them is a code.
inline std::vector<uint32_t> Sounds() {
  std::vector<uint32_t> v;
  for (uint32_t i = 0; i < (rd16(A5(birch::kSoundWrite)) & 0x7F) / 2; ++i)
    v.push_back(rd16(A5(birch::kSoundRing + 2 * i)));
  return v;
}
// The random index set so that draw number `draw` (1 the next) gives
// `column` in the bits of `mask`; false when no index does.
inline bool SeedRandom(uint32_t draw, uint32_t column, uint32_t mask = 15) {
  for (uint32_t start = 0; start < 256; ++start) {
    birch_sys.random_index = uint8_t(start);
    for (uint32_t i = 0; i < draw; ++i) birch_rand_byte();
    if ((cpu.d0 & mask) == column) {
      birch_sys.random_index = uint8_t(start);
      return true;
    }
  }
  return false;
}
inline bool Requested(uint32_t code) {
  for (uint32_t s : Sounds())
    if (s == code) return true;
  return false;
}

// ---- A player on the bench --------------------------------------------------------------

// A fresh board with the pools set up and the player of a slot in play and
// idle, of a character (its panel in the text layer, its palettes), at
// X 200, Z 50 with full vitality: its record.
inline uint32_t BenchPlayer(uint32_t slot, uint32_t character) {
  namespace o = birch::obj;
  FreshBoard();
  birch_obj_pools_init();
  const uint32_t p = PlayerRecord(slot);
  wr8(p + o::kStatus, 1);
  wr8(p + o::kVisible, 1);
  wr8(p + o::kType, slot);
  wr8(p + birch::pl::kCharacter, character);
  constexpr uint8_t kBody[3] = {2, 1, 3}, kWeapon[3] = {5, 4, 6};
  wr8(p + birch::pl::kBodyPalette, kBody[character % 3]);
  wr8(p + birch::pl::kPalette2, kWeapon[character % 3]);
  wr32(p + 250, BirchImageAddr(birch::kScroll1Map) + 0x408 + 0x800 * slot);
  cpu.a0 = p;
  birch_player_restart();
  wr8(p + o::kRoutine, 2);  // in play
  for (uint32_t at : {o::kVitalityMax, o::kVitality, o::kVitalityShown}) wr16(p + at, birch::kVitalityFull);
  wr32(p + o::kX, 200u << 16);
  wr32(p + o::kZ, 50u << 16);
  wr32(p + o::kStepTable, Addr(BirchWalkStepTable.data()));
  return p;
}

// One pass of the player record of a slot through its character's module
// with these buttons held (`prev` the last pass's, kept here), the display
// list emptied first.
inline void PlayerPass(uint32_t slot, uint32_t character, uint8_t held, uint8_t& prev) {
  wr16(A5(birch::kDisplayTop), BirchHandleOf(A5(20498)));
  wr8(A5(birch::kDisplayCount), 0);
  wr8(A5(birch::kPlayerInputs + 2 * slot), held);
  wr8(A5(birch::kPlayerInputs + 2 * slot + 1), prev);
  prev = held;
  cpu.a0 = PlayerRecord(slot);
  cpu.a1 = A5(birch::kPlayerInputs + 2 * slot);
  BirchPlayerModuleTable[character % 3]();
}

// One pass of a pool C object's type routine with the draw list emptied to
// `draw_top` first: true when the object went on the draw list.
inline bool PoolCPass(uint32_t o, uint32_t draw_top) {
  wr8(A5(birch::kDisplayCount), 0);
  wr16(A5(birch::kDisplayTop), draw_top);
  cpu.a0 = o;
  BirchObjTypeTable[48 + rd8(o + birch::obj::kType)]();
  const uint32_t top = BirchHandleAddr(rd16(A5(birch::kDisplayTop)));
  for (uint32_t i = 0; i < rd8(A5(birch::kDisplayCount)); ++i)
    if (BirchHandleAddr(rd16(top + 2 * i)) == o) return true;
  return false;
}

// Runs `pass` until `done` (at most `limit` times): the passes taken, or -1.
inline int PassesUntil(const std::function<void()>& pass, const std::function<bool()>& done, int limit) {
  for (int n = 1; n <= limit; ++n) {
    pass();
    if (done()) return n;
  }
  return -1;
}

// ---- The kernel on a console thread ---------------------------------------------------

inline int g_frame = 0;  // rendered frames of the run so far
inline std::function<void(int)> g_after_frame;

inline void TestFrameWork() {
  birch_vblank();
  ++g_frame;
  if (g_after_frame) g_after_frame(g_frame);
}

// Runs `setup` on the main thread of a fresh kernel, then scheduler passes
// for `frames` rendered frames (each frame's end reported to `after_frame`).
inline void RunKernel(const std::function<void()>& setup, int frames, std::function<void(int)> after_frame = {}) {
  g_frame = 0;
  g_after_frame = std::move(after_frame);
  EXPECT_EQ(svctest::RunOnThread([&] {
              birch_kernel.frame_work = TestFrameWork;
              cpu.sp2 = Addr(birch_kernel.stacks[1]);
              setup();
              while (g_frame < frames) birch_scheduler_pass();
              pf::kern::StopRun(0);
            }),
            0);
  birch_kernel.frame_work = nullptr;
  g_after_frame = nullptr;
}

// The program from its reset: the reset entry's memory set-up, then the
// kernel with the main task in slot 0.
inline void RunProgram(int frames, std::function<void(int)> after_frame = {}) {
  RunKernel(
      [] {
        birch_reset_memory();
        birch_create(0, birch_main_task);
      },
      frames, std::move(after_frame));
}

// The command queue's words written since it was cleared.
inline std::vector<uint16_t> QueuedCommands() {
  std::vector<uint16_t> v;
  for (uint32_t i = 0; i < rd16(A5(birch::kCmdWrite)); i += 2) v.push_back(rd16(A5(birch::kCmdQueue + i)));
  return v;
}
// The hit pass's writes on an enemy for a blow of player 1 (player index
// `who`): the vitality left, the hitter, the kind, and a reaction started.
inline void PlayerBlow(uint32_t o, uint32_t vitality, uint32_t kind, uint32_t reaction, uint32_t who) {
  using namespace birch::obj;
  wr16(o + kVitality, vitality);
  wr16(o + 110, BirchHandleOf(PlayerRecord(0)));
  wr8(o + kPlayerRef, who);
  wr8(o + 125, 1);
  wr8(o + 126, kind);
  wr8(o + kInReaction, 1);
  wr8(o + kWork5, 0);
  wr8(o + kReaction, reaction);
}

// Task bodies of a test: body n runs in the task and the task ends.
inline std::function<void()> g_bodies[kBirchTaskSlots];
template <int N>
void BodyEntry() {
  g_bodies[N]();
  birch_task_exit();
}
template <int N>
void CreateBody(std::function<void()> body, uint32_t byte = 0, uint32_t word = 0) {
  g_bodies[N] = std::move(body);
  birch_create(N, BodyEntry<N>, byte, word);
}

}  // namespace birchtest
