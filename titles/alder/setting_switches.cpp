// STAND-IN for ALDER's setting switches and input ports until that part of
// the program is built: the switch banks, the settings tables (coinage,
// difficulty, lives, extend), the register pipeline, the system and player
// input bytes and the settings frame. Not yet here: the rotation control,
// the coin slots' counting and the debug grid's cell values.
#include <cstring>

#include "titles/alder/alder.h"
#include "titles/alder/neighbours.h"

uint8_t alder_coin_slots[2][8];

namespace {

// Low byte coins per credit, high byte credits per step.
constexpr uint16_t kCoinage[10] = {0x0101, 0x0102, 0x0103, 0x0104, 0x0106, 0x0201, 0x0301, 0x0401, 0x0101, 0x0101};
constexpr uint8_t kLives[8] = {1, 2, 3, 4, 5, 6, 7, 8};
// The button-rotation table: nine words for the enemy code by difficulty.
constexpr uint16_t kDifficulty[8][9] = {
    {0, 8, 1, 2880, 1440, 4, 5, 2040, 2520}, {1, 9, 1, 2640, 1320, 3, 4, 1920, 2400},
    {1, 10, 2, 2400, 1200, 3, 4, 1800, 2280}, {2, 11, 2, 2160, 1080, 3, 4, 1680, 2160},
    {2, 12, 3, 1920, 1080, 2, 3, 1560, 2040}, {3, 13, 3, 1800, 960, 2, 3, 1440, 1920},
    {3, 14, 4, 1680, 960, 2, 3, 1320, 1800}, {3, 15, 5, 1440, 840, 2, 3, 1200, 1680},
};
// First and following extend, interval (packed BCD).
constexpr uint32_t kExtend[4][3] = {
    {0x00400000, 0x00800000, 0x90000000},
    {0x00600000, 0x01000000, 0x90000000},
    {0x00600000, 0x99999999, 0x90000000},
    {0x99999999, 0x99999999, 0x99999999},
};

void TestFlag() { wr8(cpu.a5 + 0x82d4, (rd8(cpu.a5 + kDipC) & 0x80) ? 1 : 0); }

void ExtendLoad() {
  const uint32_t* e = kExtend[rd8(cpu.a5 + 0x82e0) & 3];
  for (uint32_t i = 0; i < 3; ++i) {
    wr32(cpu.a5 + 0x831c + 4 * i, e[i]);
    wr32(cpu.a5 + 0x8328 + 4 * i, e[i]);
  }
}

// The system input byte and the player inputs, with their histories.
void InputUpdate() {
  wr8(cpu.a5 + 0x01e4, rd8(cpu.a5 + 0x01e2));
  wr8(cpu.a5 + 0x01e5, rd8(cpu.a5 + 0x01e3));
  wr8(cpu.a5 + 0x01e2, rd8(cpu.a5 + 0x01e3));
  const uint32_t s = ~uint32_t(BoardIoArea[kIoSystemPort]) & 0xff, t = ~uint32_t(BoardIoArea[kIoStartPort]) & 0xff;
  const uint32_t system = (s & 0x04) | (s & 0x01) << 7 | (t >> 4 & 1) | (t >> 5 & 1) << 1 | (t & 1) << 4 |
                          (t >> 1 & 1) << 5;
  wr8(cpu.a5 + 0x01e3, system);
  wr8(cpu.a5 + 0x01de, rd8(cpu.a5 + 0x01e2) & rd8(cpu.a5 + 0x01e4));
  wr8(cpu.a5 + 0x01df, rd8(cpu.a5 + 0x01e3) & rd8(cpu.a5 + 0x01e5));
  wr16(cpu.a5 + 0x01e8, rd16(cpu.a5 + 0x01e6));
  wr16(cpu.a5 + 0x01e6, ~uint32_t(rd16(IoAddr(kIoPort2))) & 0xffff);
  wr16(cpu.a5 + 0x01e0, rd16(cpu.a5 + 0x01e6) & ~uint32_t(rd16(cpu.a5 + 0x01e8)));
}

// Scroll words reach their registers at the second vertical blank after
// they were written; x positions are shifted by 64.
void ScrollPipeline() {
  wr16(cpu.a5 + 0x8042, rd16(cpu.a5 + 0x802c) - 64);
  wr16(cpu.a5 + 0x8044, rd16(cpu.a5 + 0x802e));
  wr16(cpu.a5 + 0x8046, rd16(cpu.a5 + 0x8030) - 64);
  wr16(cpu.a5 + 0x8048, rd16(cpu.a5 + 0x8032));
  wr16(cpu.a5 + 0x804a, rd16(cpu.a5 + 0x8034) - 64);
  wr16(cpu.a5 + 0x804c, rd16(cpu.a5 + 0x8036));
  wr16(cpu.a5 + 0x8056, rd16(cpu.a5 + 0x8040));
  constexpr uint32_t kRegisters[7] = {kIoScroll1X, kIoScroll1X + 2, kIoScroll2X, kIoScroll2X + 2,
                                      kIoScroll3X, kIoScroll3X + 2, kIoRowScrollStart};
  constexpr uint32_t kSecond[7] = {0x8058, 0x805a, 0x805c, 0x805e, 0x8060, 0x8062, 0x806c};
  constexpr uint32_t kFirst[7] = {0x8042, 0x8044, 0x8046, 0x8048, 0x804a, 0x804c, 0x8056};
  for (int i = 0; i < 7; ++i) {
    wr16(IoAddr(kRegisters[i]), rd16(cpu.a5 + kSecond[i]));
    wr16(cpu.a5 + kSecond[i], rd16(cpu.a5 + kFirst[i]));
  }
}

}  // namespace

void alder_read_dips() {
  wr8(cpu.a5 + kDipA, ~BoardIoArea[kIoSettingA]);
  wr8(cpu.a5 + kDipB, ~BoardIoArea[kIoSettingA]);
  wr8(cpu.a5 + kDipC, ~BoardIoArea[kIoSettingB]);
}

void alder_coinage_load() {
  wr8(cpu.a5 + kFreePlay, 0);
  const uint32_t coinage = rd8(cpu.a5 + 0x82df);
  const uint16_t entry = coinage < 10 ? kCoinage[coinage] : 0x0101;
  for (auto& slot : alder_coin_slots) {
    slot[4] = uint8_t(entry);
    slot[5] = uint8_t(entry >> 8);
  }
  wr8(cpu.a5 + 0x82e3, 0);
  wr8(cpu.a5 + 0x82f1, 0);
  if (coinage == 16) {
    wr8(cpu.a5 + 0x82e3, 1);
    wr8(cpu.a5 + 0x82f1, 1);
    wr8(cpu.a5 + 0x82cc, 1);
  }
  if (coinage == 18) wr8(cpu.a5 + kFreePlay, 1);
}

void alder_difficulty_load() {
  const uint16_t* row = kDifficulty[rd8(cpu.a5 + 0x82da) & 7];
  for (uint32_t i = 0; i < 9; ++i) wr16(cpu.a5 + 0x8304 + 2 * i, row[i]);
  ExtendLoad();
}

void alder_lives_load() {
  wr8(cpu.a5 + 0x82d6, rd8(cpu.a5 + 0x82d4) ? 3 : kLives[rd8(cpu.a5 + 0x82e2) & 7]);
  wr8(cpu.a5 + 0x82c8, 0);
  TestFlag();
}

void alder_vblank_registers() {
  wr8(cpu.a5 + 0x8093, rd8(cpu.a5 + 0x82de) ^ rd8(cpu.a5 + 0x82dd));
  wr16(IoAddr(kIoVideoControl), uint32_t(rd8(cpu.a5 + 0x8093)) << 8 | rd16(cpu.a5 + 0x806e));
  wr16(IoAddr(kIoLayerControl), rd16(cpu.a5 + kLayerShadow));
  wr16(IoAddr(kIoBoardOutput), rd16(cpu.a5 + 0x82e4) | rd8(cpu.a5 + 0x82e8) | rd16(cpu.a5 + 0x82e6));
  InputUpdate();
  wr8(cpu.a5 + 0x8085, rd8(cpu.a5 + 0x8084));
  wr8(cpu.a5 + 0x8084, rd8(cpu.a5 + 0x8083));
  wr8(cpu.a5 + 0x8083, rd8(cpu.a5 + 0x8082));
  wr8(cpu.a5 + 0x8082, rd8(cpu.a5 + kSystemInput));
  ScrollPipeline();
  alder_read_dips();
}

void alder_settings_frame() {
  wr8(cpu.a5 + kFreePlay, rd8(cpu.a5 + 0x82df) == 9 ? 1 : 0);
  wr8(cpu.a5 + 0x82de, rd8(cpu.a5 + 0x82de) == 0x80 ? 0x80 : 0);
  TestFlag();
  wr8(cpu.a5 + 0x82f2, 0);
  if (rd8(cpu.a5 + 0x82d4)) {
    if (rd8(cpu.a5 + kDipC) & 0x02) wr8(cpu.a5 + 0x82f2, 1);
    if (rd8(cpu.a5 + kDipB) & 0x08) wr8(cpu.a5 + 0x82fe, 1);
  }
}

// No coin slot reaches the pad in this build, so there is nothing to count.
void alder_coin_frame() {}

void alder_debug_grid() {
  if ((rd8(cpu.a5 + kDipC) & 0x40) == 0) return EmptyStub();
  for (uint32_t row = 0; row < 32; ++row) wr32(WorkRamAddr(kWorkRamScroll1) + row * 4, 32);
}

bool alder_partial_credit() { return alder_coin_slots[0][2] != 0 || alder_coin_slots[1][2] != 0; }
