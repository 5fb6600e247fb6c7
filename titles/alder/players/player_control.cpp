// Player control: once per gameplay frame each player record takes its
// player's input from work RAM (two buttons exchanged, and the fire bit
// from the shell's button assignment), or in the demo replays a recorded
// input list, and then runs its ship (alder_player_dispatch).
#include "shell/title/title_settings.h"
#include "titles/alder/board/image_layout.h"
#include "titles/alder/players/players.h"
#include "titles/alder/board/references.h"
#include "titles/alder/board/switches.h"
#include "translate68k/board/board_input.h"

uint16_t alder_seed_snapshot;

namespace {

uint32_t Swap45(uint32_t v) { return (v & ~0x30u) | (v & 0x10) << 1 | (v & 0x20) >> 1; }

constexpr Routine kDemoStates[2] = {alder_demo_start, alder_demo_step};

}  // namespace

void alder_player_control() {
  if (alder_game_frozen) return;
  if (sx16(rd16(cpu.a5 + kGameState)) == 2) return alder_demo_input();
  if (rd8(cpu.a6 + kPlState) < 14) return;
  const uint32_t player = rd8(cpu.a6 + kObjOwner) != 0 ? 1 : 0;
  cpu.d0 = rd8(cpu.a5 + (player ? kHeldP2 : kHeldP1));
  cpu.d1 = rd8(cpu.a5 + (player ? kPressedP2 : kPressedP1));
  cpu.d2 = rd8(cpu.a5 + (player ? kPodDirP2 : kPodDirP1));
  if (rd8(cpu.a5 + kVersionFlag) != 0) {
    cpu.d0 = Swap45(cpu.d0);
    cpu.d1 = Swap45(cpu.d1);
  }
  wr8(cpu.a6 + kPlHeld, cpu.d0);
  wr8(cpu.a6 + kPlPressed, cpu.d1);
  wr8(cpu.a6 + kPlPodDir, cpu.d2);
  // Fire is held when a button whose function is fire is held (with a
  // control type, any of bits 4-7); the input word is active low.
  uint32_t mask = 0;
  for (uint32_t i = 0; i < 8; ++i)
    if (alder_button_table[player][i] == 1) mask |= 1u << i;
  if (GetPlayerControlType(int32_t(player)) != 0) mask = 0xf0;
  uint32_t held = rd8(cpu.a6 + kPlHeld) & ~kFireBit;
  if ((mask & ~board_get_input_word(int32_t(player))) != 0) held |= kFireBit;
  wr8(cpu.a6 + kPlHeld, held);
  alder_seed_snapshot = rd16(cpu.a5 + kRandomSeed);
  alder_player_run();
}

void alder_player_run() {
  wr8(cpu.a6 + 0x02, 1);
  wr8(cpu.a6 + 0x03, 0);
  alder_player_dispatch();
}

void alder_demo_input() {
  if (rd8(cpu.a6 + kPlState) < 14) return;
  kDemoStates[(rd8(cpu.a6 + kPlDemoState) >> 1) & 1]();
}

// Scenes 1-7 have a list for each player; later scene words pick one of the
// first player's further lists by the attract words, for both players,
// held to the twelve the table has. Scene 0 has none: the ship gets no input.
void alder_demo_start() {
  wr8(cpu.a6 + kPlDemoState, 2);
  wr16(cpu.a5 + kRandomSeed, 451);
  const uint32_t scene = rd16(cpu.a5 + kScene);
  uint32_t list = 0;
  if (scene <= 7) {
    list = alder_second_player() ? alder::kDemoListsP1 + scene : scene;
  } else {
    list = 7 + 2 * rd16(cpu.a5 + 0x8010) + rd16(cpu.a5 + 0x800c);
    if (list >= alder::kDemoListsP1) list = alder::kDemoListsP1 - 1;
  }
  const uint32_t token = AlderDataToken(kDemoListTag, list, 0);
  wr32(cpu.a6 + kPlDemoList, alder_data_token_valid(token, kDemoListTag) && scene != 0 ? token : 0);
  if (rd32(cpu.a6 + kPlDemoList) == 0) {
    wr8(cpu.a6 + kPlDemoDir, 64);
    wr8(cpu.a6 + kPlDemoHeld, 0);
    wr8(cpu.a6 + kPlDemoPressed, 0);
    wr8(cpu.a6 + kPlDemoFrames, alder::kDemoEndFrames);
  }
  alder_demo_step();
}

// The end record (0xfe frames) holds its input for good; nothing is read
// past it, nor from a reference that does not check.
void alder_demo_step() {
  if (rd8(cpu.a6 + kPlDemoFrames) == alder::kDemoEndFrames) {
    wr8(cpu.a6 + kPlHeld, rd8(cpu.a6 + kPlDemoHeld));
    wr8(cpu.a6 + kPlPodDir, rd8(cpu.a6 + kPlDemoDir));
    return alder_player_run();
  }
  if (rd8(cpu.a6 + kPlDemoFrames) == 0) {
    const uint32_t token = rd32(cpu.a6 + kPlDemoList);
    const uint32_t at = alder_data_at(token, kDemoListTag);
    if (at == 0) {
      wr8(cpu.a6 + kPlDemoFrames, alder::kDemoEndFrames);
      wr8(cpu.a6 + kPlDemoPressed, 0);
      return alder_demo_step();
    }
    wr8(cpu.a6 + kPlDemoDir, rd8(at));
    wr8(cpu.a6 + kPlDemoHeld, rd8(at + 1));
    wr8(cpu.a6 + kPlDemoPressed, rd8(at + 2));
    wr8(cpu.a6 + kPlDemoFrames, rd8(at + 3));
    if (rd8(at + 3) != alder::kDemoEndFrames) wr32(cpu.a6 + kPlDemoList, token + alder::kDemoRecordBytes);
  }
  wr8(cpu.a6 + kPlHeld, rd8(cpu.a6 + kPlDemoHeld));
  wr8(cpu.a6 + kPlPodDir, rd8(cpu.a6 + kPlDemoDir));
  wr8(cpu.a6 + kPlPressed, rd8(cpu.a6 + kPlDemoPressed));
  if (rd8(cpu.a6 + kPlDemoFrames) != alder::kDemoEndFrames) {
    wr8(cpu.a6 + kPlDemoFrames, rd8(cpu.a6 + kPlDemoFrames) - 1);
  }
  alder_player_run();
}
