// STAND-IN for the rest of ALDER's stage flow (the scene sequencer, the hit
// list, join and continue), keeping the contracts the game flow relies on,
// until that part of the program is built. It shows something for each
// scene: the scene's tiles on scroll layers 2 and 3 scrolling sideways. No
// one is hit, joins or continues.
#include <cstring>

#include "shell/netplay/wireless.h"
#include "titles/alder/alder.h"
#include "titles/alder/image_layout.h"
#include "titles/alder/neighbours.h"
#include "titles/alder/object_library.h"
#include "titles/alder/scene_events.h"
#include "titles/alder/stage_flow.h"

uint8_t alder_join_request;
AlderStageNatives alder_stage_natives;

namespace {

constexpr uint32_t kStateByte = 0x04;

// Layer 3 (32 x 32 tiles): the scene's page of 32 x 32 tiles; layer 2
// (16 x 16): a sparse pattern from the scene's page of 16 x 16 tiles.
void FillScene(uint32_t scene) {
  const uint32_t page3 = alder::kScrollSwitchPage + scene % 24, page2 = 17 + scene % 40;
  for (uint32_t c = 0; c < 64; ++c)
    for (uint32_t r = 0; r < 64; ++r) {
      const uint32_t at3 = WorkRamAddr(kWorkRamScroll3) + c * 32 + (r % 8) * 4 + (r / 8) * 0x800;
      wr16(at3, page3 << 6 | ((c + r * 8) & 63));
      wr16(at3 + 2, scene % 16);
      const uint32_t at2 = WorkRamAddr(kWorkRamScroll2) + c * 64 + (r % 16) * 4 + (r / 16) * 0x1000;
      const bool tile = (c + r) % 5 == 0 && r % 3 == 0;
      wr16(at2, tile ? (page2 << 8 | ((c * 16 + r) & 0xff)) : 0x1000);
      wr16(at2 + 2, (scene + 3) % 16);
    }
}

// The colours of the scroll layers' banks from the entry palettes, each word
// keeping its brightness (the scene fades in as the rest of the palette).
void SceneColours() {
  for (uint32_t bank = 1; bank < 4; ++bank) {
    const uint32_t block = image32(alder::kEntryPaletteTable + 4 * bank) - alder::kImageBase;
    if (block > alder::kImageBytes - 512) continue;
    for (uint32_t c = 0; c < 256; ++c) {
      const uint32_t at = WorkRamAddr(kWorkRamPalette) + bank * 0x400 + 2 * c;
      wr16(at, (rd16(at) & 0xf000) | (image16(block + 2 * c) & 0x0fff));
    }
  }
}

}  // namespace

// a6 = the scene record.
void alder_scene_update() {
  if (alder_game_frozen) return;
  const uint32_t record = cpu.a6;
  alder_scene_events();
  cpu.a6 = record;
  const uint32_t scene = rd16(cpu.a5 + kScene);
  if (rd8(record + kStateByte) == 0) {
    wr8(record + kStateByte, 2);
    alder_scene_state_clear();
    FillScene(scene);
    SceneColours();
    wr16(cpu.a5 + 0x8030, 0);
    wr16(cpu.a5 + 0x8034, 0);
  }
  const uint32_t x = (rd16(cpu.a5 + 0x8030) + 1) & 0xffff;
  wr16(cpu.a5 + 0x8030, x);
  wr16(cpu.a5 + 0x8034, x / 2);
  wr32(cpu.a5 + 0x83f4, 1 << 16);
  wr32(cpu.a5 + 0x83f8, 0);
  wr32(cpu.a5 + 0x83fc, 1 << 15);
  wr32(cpu.a5 + 0x8400, 0);
  wr32(cpu.a5 + 0x764c, 1 << 16);
  wr32(cpu.a5 + 0x7650, 1 << 15);
  wr32(cpu.a5 + 0x7654, 0);
  wr32(cpu.a5 + 0x7658, 0);
  alder_stage_natives.event_hold = 0;
  alder_stage_natives.demo_start = 0;
}

void alder_build_hit_list() { wr16(cpu.a5 + 0xa10c, 0); }

// Palette group d0 (512 colour words, big-endian) of the ROM block at a2
// into the palette memory at a0, at full brightness.
void alder_palette_copy_from_rom() {
  const uint32_t from = cpu.a2 + (cpu.d0 & 0xffff) * 0x400;
  for (uint32_t c = 0; c < 512; ++c) wr16(cpu.a0 + 2 * c, rd16be(from + 2 * c) | 0xf000);
}

void alder_query_player_flags() {
  const uint8_t* r = alder_stage_natives.player_requests;
  cpu.d0 = r[1] == 1 ? 2 : r[0] == 1 ? 1 : 0;
}

void alder_query_link_flags() {
  const uint8_t* l = alder_stage_natives.link_bytes;
  const uint8_t net = IsNetGame() != 0;
  cpu.d0 = l[1] != net ? 2 : l[0] != net ? 1 : 0;
}

// The join task: watches for joins; the stand-in only takes the requests.
void alder_join_task() {
  for (;;) {
    alder_join_request = 0;
    alder_wait_frames(1);
  }
}
