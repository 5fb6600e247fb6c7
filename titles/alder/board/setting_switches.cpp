// The vertical blank's board reading: the three setting-switch banks, the
// settings tables they and the entry code select (coinage, difficulty,
// lives, extend scores), the system and player input bytes with the button
// rotation that stands in for the arcade's rotary joysticks, the coin and
// service inputs with their credit counting, and the register pipeline that
// hands the scroll and control words to the board registers.
#include "console/kernel.h"
#include "shell/input/pad.h"
#include "shell/title/title_settings.h"
#include "titles/alder/alder.h"
#include "titles/alder/neighbours.h"
#include "titles/alder/board/switches.h"
#include "translate68k/board/board_input.h"
#include "translate68k/runtime/instr.h"

uint8_t alder_coin_slots[2][8];
uint8_t alder_button_table[2][8];
AlderDirInput alder_dir_inputs[2];

namespace {

// Work-RAM places of this file.
constexpr uint32_t kSystemPrev = 0x01e2, kSystemHistory = 0x01e4, kSystemHeld = 0x01de;
constexpr uint32_t kPlayerInputs = 0x01e6, kPlayerPrev = 0x01e8, kPlayerEdges = 0x01e0;
constexpr uint32_t kCoinSamples = 0x8082;  // the last four system bytes, newest first
constexpr uint32_t kServiceHistory = 0x82bc, kCoinsTaken = 0x82bd;
constexpr uint32_t kCoinOutput = 0x82e8;
constexpr uint32_t kTestFlag = 0x82d4, kCoinHold = 0x82d5, kLives = 0x82d6, kDifficulty = 0x82da;
constexpr uint32_t kFlipToggle = 0x82dd, kFlip = 0x82de, kCoinage = 0x82df, kExtend = 0x82e0;
constexpr uint32_t kLivesIndex = 0x82e2, kTwoCreditStart = 0x82e3, kCoinCounting = 0x82f1;
constexpr uint32_t kEnemyTable = 0x8304, kControlMode = 0x83ec;
constexpr uint32_t kExtendP1 = 0x831c, kExtendP2 = 0x8328;
constexpr uint32_t kAim[2] = {0x06a9, 0x06a8};
constexpr uint32_t kRepeatCounter[2] = {0x01f0, 0x01f2};
constexpr uint32_t kRepeatDelay[2] = {0x01f4, 0x01f5};

// Coinage: low byte coins per credit, high byte credits per step. Settings
// 16 and 18 read past the ten entries; the data there is 1 coin 1 credit.
constexpr uint16_t kCoinageTable[19] = {0x0101, 0x0102, 0x0103, 0x0104, 0x0106, 0x0201, 0x0301,
                                        0x0401, 0x0101, 0x0101, 0x0101, 0x0101, 0x0101, 0x0101,
                                        0x0101, 0x0101, 0x0101, 0x0101, 0x0101};
constexpr uint8_t kLivesTable[8] = {1, 2, 3, 4, 5, 6, 7, 8};
// The enemy code's nine words by difficulty: for the rotary control, then
// for the button rotation.
constexpr uint16_t kRotaryDifficultyTable[8][9] = {
    {0, 8, 2, 2400, 1080, 3, 4, 1800, 2400}, {1, 9, 3, 2160, 960, 3, 4, 1680, 2280},
    {1, 10, 3, 1920, 960, 2, 3, 1560, 2160}, {2, 12, 4, 1680, 840, 2, 3, 1440, 2040},
    {3, 14, 5, 1440, 840, 2, 3, 1200, 1800}, {4, 14, 6, 1200, 720, 2, 3, 1080, 1680},
    {5, 15, 7, 960, 600, 1, 2, 840, 1440},   {6, 15, 8, 720, 480, 1, 2, 600, 1200},
};
constexpr uint16_t kDifficultyTable[8][9] = {
    {0, 8, 1, 2880, 1440, 4, 5, 2040, 2520}, {1, 9, 1, 2640, 1320, 3, 4, 1920, 2400},
    {1, 10, 2, 2400, 1200, 3, 4, 1800, 2280}, {2, 11, 2, 2160, 1080, 3, 4, 1680, 2160},
    {2, 12, 3, 1920, 1080, 2, 3, 1560, 2040}, {3, 13, 3, 1800, 960, 2, 3, 1440, 1920},
    {3, 14, 4, 1680, 960, 2, 3, 1320, 1800}, {3, 15, 5, 1440, 840, 2, 3, 1200, 1680},
};
// First extend, following extend, interval (packed BCD); the fourth long of
// each entry is not read.
constexpr uint32_t kExtendTable[4][4] = {
    {0x00400000, 0x00800000, 0x90000000, 0},
    {0x00600000, 0x01000000, 0x90000000, 0},
    {0x00600000, 0x99999999, 0x90000000, 0},
    {0x99999999, 0x99999999, 0x99999999, 0},
};
// Frames between repeats of a held rotate button, by repeat counter / 8.
constexpr uint8_t kRepeatDelays[9] = {4, 4, 3, 2, 1, 1, 1, 1, 1};

// The stick's direction byte picks an aim: {direction, aim}.
constexpr uint8_t kDirectionAims[8][2] = {{0x20, 0x40}, {0x80, 0xc0}, {0x40, 0x00}, {0x60, 0x20},
                                          {0xc0, 0xe0}, {0x10, 0x80}, {0x30, 0x60}, {0x90, 0xa0}};

// Pad words of the last frame, active-high, for the newly pressed bits.
uint16_t g_rotate_words[2];

void SystemInputUpdate() {
  wr8(cpu.a5 + kSystemHistory, rd8(cpu.a5 + kSystemPrev));
  wr8(cpu.a5 + kSystemHistory + 1, rd8(cpu.a5 + kSystemInput));
  wr8(cpu.a5 + kSystemPrev, rd8(cpu.a5 + kSystemInput));
  const uint32_t s = ~uint32_t(BoardIoArea[kIoSystemPort]) & 0xff;
  const uint32_t t = ~uint32_t(BoardIoArea[kIoStartPort]) & 0xff;
  uint32_t system = (s & 0x04) | (s & 1) << 7 | (t >> 4 & 1) | (t >> 5 & 1) << 1 | (t & 1) << 4 | (t >> 1 & 1) << 5;
  if (sceKernelGetGPI() & 1) system |= 0x40;  // the console's debug switch
  wr8(cpu.a5 + kSystemInput, system);
  wr8(cpu.a5 + kSystemHeld, rd8(cpu.a5 + kSystemPrev) & rd8(cpu.a5 + kSystemHistory));
  wr8(cpu.a5 + kSystemHeld + 1, rd8(cpu.a5 + kSystemInput) & rd8(cpu.a5 + kSystemHistory + 1));
}

void PlayerInputUpdate() {
  wr16(cpu.a5 + kPlayerPrev, rd16(cpu.a5 + kPlayerInputs));
  wr16(cpu.a5 + kPlayerInputs, ~uint32_t(rd16(IoAddr(kIoPort2))) & 0xffff);
  wr16(cpu.a5 + kPlayerEdges, rd16(cpu.a5 + kPlayerInputs) & ~uint32_t(rd16(cpu.a5 + kPlayerPrev)));
}

// The aim moves 8 toward the target, the short way round.
void AimTowardTarget(uint32_t aim, uint8_t target) {
  const uint32_t d = (target - rd8(aim)) & 0xff;
  if (d == 0) return;
  wr8(aim, d < 128 ? rd8(aim) + 8 : rd8(aim) - 8);
}

// One player of the button rotation: the repeat of a held rotate button,
// then the aim by the player's control type.
void RotatePlayer(uint32_t p) {
  const uint32_t now = ~board_get_input_word(int32_t(p)) & 0xffff;
  uint32_t pressed = now & ~uint32_t(g_rotate_words[p]);
  g_rotate_words[p] = uint16_t(now);
  uint32_t turn_down = 0, turn_up = 0;  // pad bits of functions 2 and 3
  for (uint32_t i = 0; i < 8; ++i) {
    if (alder_button_table[p][i] == 2) turn_down |= 1u << i;
    if (alder_button_table[p][i] == 3) turn_up |= 1u << i;
  }
  const uint32_t rotate = turn_down | turn_up;
  if (pressed & rotate) {
    wr16(cpu.a5 + kRepeatCounter[p], 0);
    wr8(cpu.a5 + kRepeatDelay[p], 1);
  } else if (int16_t(rd16(cpu.a5 + kGameState)) == 3 && (now & rotate) != 0) {
    wr16(cpu.a5 + kRepeatCounter[p], rd16(cpu.a5 + kRepeatCounter[p]) + 1);
    wr8(cpu.a5 + kRepeatDelay[p], rd8(cpu.a5 + kRepeatDelay[p]) - 1);
    if (rd8(cpu.a5 + kRepeatDelay[p]) == 0) {
      cpu.d0 = p;
      alder_rotate_repeat();
      pressed |= now & rotate;
    }
  }
  const uint32_t aim = cpu.a5 + kAim[p];
  cpu.d0 = p;
  if (GetPlayerControlType(int32_t(p)) == 0) {
    if (pressed & turn_up) wr8(aim, rd8(aim) + 8);
    if (pressed & turn_down) wr8(aim, rd8(aim) - 8);
    alder_dir_input_clear();
    return;
  }
  alder_dir_input_read();
  AlderDirInput& dir = alder_dir_inputs[p];
  if (dir.released == 0 && dir.held != 0) {
    for (const auto& [direction, target] : kDirectionAims) {
      if (dir.current == direction) dir.target = target;
    }
  }
  AimTowardTarget(aim, dir.target);
}

// The control mode byte (+0x83ec) is 1 from boot: the buttons rotate the
// aim; the rotary counters are never read.
void ButtonRotation() {
  RotatePlayer(0);
  RotatePlayer(1);
}

// A four-sample history of one bit of the saved system bytes, newest in bit 0.
uint32_t SampleHistory(uint32_t bit) {
  uint32_t h = 0;
  for (uint32_t i = 4; i-- > 0;) h = h << 1 | (rd8(cpu.a5 + kCoinSamples + i) >> bit & 1);
  return h;
}

// The counter output: a pulse is 32 frames on, 32 off.
void CounterPulse(uint8_t* slot, uint32_t and_mask, uint32_t or_mask) {
  if (slot[kCoinPulseTimer] == 0) {
    if (slot[kCoinPulses] == 0) return;
    slot[kCoinPulses]--;
    wr8(cpu.a5 + kCoinOutput, rd8(cpu.a5 + kCoinOutput) | or_mask);
    slot[kCoinPulseTimer] = 64;
    return;
  }
  if (--slot[kCoinPulseTimer] == 32) wr8(cpu.a5 + kCoinOutput, rd8(cpu.a5 + kCoinOutput) & and_mask);
}

void CreditStep(const uint8_t* slot) {
  uint8_t* counting = alder_coin_slots[0];
  counting[kCoinPulses]++;
  counting[kCoinCounted]++;
  if (rd8(cpu.a5 + kCoinCounting) == 0 && counting[kCoinCounted] < slot[kCoinsPerCredit]) return;
  uint8_t credits = rd8(cpu.a5 + kCredits);
  cpu.flag_x = 0;
  abcd(&slot[kCreditsPerStep], &credits);
  if (cpu.flag_c == 0) wr8(cpu.a5 + kCredits, credits);
  const int16_t state = int16_t(rd16(cpu.a5 + kGameState));
  if (rd8(cpu.a5 + kPlayer1) != 8 && rd8(cpu.a5 + kPlayer2) != 8 &&
      (state == 0 || state == 1 || state == 2 || state == 8)) {
    for (uint32_t code : {0xbff02u, 0x9ff02u, 0xff00u}) {
      cpu.d0 = code;
      alder_sound_play();
    }
  }
  alder_sound_coin();
  if (rd8(cpu.a5 + kCredits) > 9) wr8(cpu.a5 + kCredits, 9);
  counting[kCoinCounted] = 0;
}

// A coin passes: pressed in two samples after two released, then released
// in two after two pressed, within 50 frames.
void SlotStep(uint8_t* slot) {
  const uint8_t history = slot[kCoinHistory] & 0x0f;
  if (slot[kCoinState] == 0) {
    if (history == 3) {
      slot[kCoinState] = 1;
      slot[kCoinPassTimer] = 50;
    }
    return;
  }
  if (history == 12) {
    wr8(cpu.a5 + kCoinsTaken, rd8(cpu.a5 + kCoinsTaken) + 1);
    CreditStep(slot);
    if (alder_eeprom_present) alder_eeprom_count_coin();
    slot[kCoinState] = 0;
    return;
  }
  if (--slot[kCoinPassTimer] == 0) slot[kCoinState] = 0;
}

}  // namespace

void alder_read_dips() {
  wr8(cpu.a5 + kDipA, ~BoardIoArea[kIoSettingA]);
  wr8(cpu.a5 + kDipB, ~BoardIoArea[kIoSettingA]);
  wr8(cpu.a5 + kDipC, ~BoardIoArea[kIoSettingB]);
}

void alder_dip_test_flag() { wr8(cpu.a5 + kTestFlag, rd8(cpu.a5 + kDipC) >> 7); }

void alder_coinage_load() {
  wr8(cpu.a5 + kFreePlay, 0);
  const uint32_t coinage = rd8(cpu.a5 + kCoinage);
  const uint16_t entry = coinage < 19 ? kCoinageTable[coinage] : 0x0101;
  for (auto& slot : alder_coin_slots) {
    slot[kCoinsPerCredit] = uint8_t(entry);
    slot[kCreditsPerStep] = uint8_t(entry >> 8);
  }
  wr8(cpu.a5 + kTwoCreditStart, 0);
  wr8(cpu.a5 + kCoinCounting, 0);
  if (coinage == 16) {
    wr8(cpu.a5 + kTwoCreditStart, 1);
    wr8(cpu.a5 + kCoinCounting, 1);
    wr8(cpu.a5 + 0x82cc, 1);
  }
  if (coinage == 18) wr8(cpu.a5 + kFreePlay, 1);
}

// The settings bytes come in range from the settings adapter and the
// checkpoint restore. The control mode is 1 (buttons) from the boot task
// on; the game initialisation loads before that.
void alder_difficulty_load() {
  const auto& table = rd8(cpu.a5 + kControlMode) == 1 ? kDifficultyTable : kRotaryDifficultyTable;
  const uint16_t* row = table[rd8(cpu.a5 + kDifficulty)];
  for (uint32_t i = 0; i < 9; ++i) wr16(cpu.a5 + kEnemyTable + 2 * i, row[i]);
  alder_extend_load();
}

void alder_lives_load() {
  wr8(cpu.a5 + kLives, rd8(cpu.a5 + kTestFlag) ? 3 : kLivesTable[rd8(cpu.a5 + kLivesIndex)]);
  wr8(cpu.a5 + 0x82c8, 0);
  alder_dip_test_flag();
}

void alder_extend_load() {
  alder_extend_load_p1();
  alder_extend_load_p2();
}

void alder_extend_load_p1() {
  const uint32_t* e = kExtendTable[rd8(cpu.a5 + kExtend)];
  for (uint32_t i = 0; i < 3; ++i) wr32(cpu.a5 + kExtendP1 + 4 * i, e[i]);
}

void alder_extend_load_p2() {
  const uint32_t* e = kExtendTable[rd8(cpu.a5 + kExtend)];
  for (uint32_t i = 0; i < 3; ++i) wr32(cpu.a5 + kExtendP2 + 4 * i, e[i]);
}

void alder_vblank_registers() {
  wr8(cpu.a5 + 0x8093, rd8(cpu.a5 + kFlip) ^ rd8(cpu.a5 + kFlipToggle));
  wr16(IoAddr(kIoVideoControl), uint32_t(rd8(cpu.a5 + 0x8093)) << 8 | rd16(cpu.a5 + 0x806e));
  wr16(IoAddr(kIoLayerControl), rd16(cpu.a5 + kLayerShadow));
  wr16(IoAddr(kIoBoardOutput), rd16(cpu.a5 + 0x82e4) | rd8(cpu.a5 + kCoinOutput) | rd16(cpu.a5 + 0x82e6));
  SystemInputUpdate();
  PlayerInputUpdate();
  ButtonRotation();
  for (uint32_t i = 3; i > 0; --i) wr8(cpu.a5 + kCoinSamples + i, rd8(cpu.a5 + kCoinSamples + i - 1));
  wr8(cpu.a5 + kCoinSamples, rd8(cpu.a5 + kSystemInput));
  alder_scroll_stage1();
  alder_scroll_stage2();
  alder_read_dips();
}

// x positions are shifted by 64.
void alder_scroll_stage1() {
  wr16(cpu.a5 + 0x8042, rd16(cpu.a5 + 0x802c) - 64);
  wr16(cpu.a5 + 0x8044, rd16(cpu.a5 + 0x802e));
  wr16(cpu.a5 + 0x8046, rd16(cpu.a5 + 0x8030) - 64);
  wr16(cpu.a5 + 0x8048, rd16(cpu.a5 + 0x8032));
  wr16(cpu.a5 + 0x804a, rd16(cpu.a5 + 0x8034) - 64);
  wr16(cpu.a5 + 0x804c, rd16(cpu.a5 + 0x8036));
  wr16(cpu.a5 + 0x8056, rd16(cpu.a5 + 0x8040));
}

// A scroll word reaches its register at the second vertical blank after the
// program wrote it.
void alder_scroll_stage2() {
  constexpr uint32_t kRegisters[7] = {kIoScroll1X, kIoScroll1X + 2, kIoScroll2X, kIoScroll2X + 2,
                                      kIoScroll3X, kIoScroll3X + 2, kIoRowScrollStart};
  constexpr uint32_t kSecond[7] = {0x8058, 0x805a, 0x805c, 0x805e, 0x8060, 0x8062, 0x806c};
  constexpr uint32_t kFirst[7] = {0x8042, 0x8044, 0x8046, 0x8048, 0x804a, 0x804c, 0x8056};
  for (int i = 0; i < 7; ++i) {
    wr16(IoAddr(kRegisters[i]), rd16(cpu.a5 + kSecond[i]));
    wr16(cpu.a5 + kSecond[i], rd16(cpu.a5 + kFirst[i]));
  }
}

void alder_settings_frame() {
  wr8(cpu.a5 + kFreePlay, rd8(cpu.a5 + kCoinage) == 9 ? 1 : 0);
  wr8(cpu.a5 + kFlip, rd8(cpu.a5 + kFlip) == 0x80 ? 0x80 : 0);
  alder_dip_test_flag();
  wr8(cpu.a5 + 0x82f2, 0);
  if (rd8(cpu.a5 + kTestFlag)) {
    if (rd8(cpu.a5 + kDipC) & 0x02) wr8(cpu.a5 + 0x82f2, 1);
    if (rd8(cpu.a5 + kDipB) & 0x08) wr8(cpu.a5 + 0x82fe, 1);
  }
}

void alder_coin_frame() {
  if (rd8(cpu.a5 + kCoinHold) != 0) return;
  alder_coin_slots[0][kCoinHistory] = uint8_t(SampleHistory(0));
  alder_coin_slots[1][kCoinHistory] = uint8_t(SampleHistory(1));
  wr8(cpu.a5 + kServiceHistory, SampleHistory(2));
  CounterPulse(alder_coin_slots[0], 0xfe, 0x01);
  SlotStep(alder_coin_slots[0]);
  CounterPulse(alder_coin_slots[1], 0xfd, 0x02);
  SlotStep(alder_coin_slots[1]);
  if (rd8(cpu.a5 + kServiceHistory) != 3) return;
  if (alder_eeprom_present) alder_eeprom_count_service();
  const uint32_t credits = rd8(cpu.a5 + kCredits) + 1;
  wr8(cpu.a5 + kCredits, credits > 9 ? 9 : credits);
  wr8(cpu.a5 + kCoinsTaken, rd8(cpu.a5 + kCoinsTaken) + 1);
  alder_sound_coin();
}

void alder_rotate_repeat() {
  const uint32_t p = cpu.d0 & 1;
  const uint32_t counter = rd16(cpu.a5 + kRepeatCounter[p]);
  if (counter <= 71) {
    wr8(cpu.a5 + kRepeatDelay[p], kRepeatDelays[counter / 8]);
  } else {
    wr8(cpu.a5 + kRepeatDelay[p], 1);
    wr16(cpu.a5 + kRepeatCounter[p], 72);
  }
}

// The pad layer's direction word (bits 1, 2, 4, 8) is the high nibble of
// the player's active-low direction byte; its complement is the direction.
void alder_dir_input_read() {
  const uint32_t p = cpu.d0 & 1;
  AlderDirInput& dir = alder_dir_inputs[p];
  dir.previous = dir.current;
  dir.current = uint8_t((GetStickDirections(int32_t(p)) & 0x0f) << 4);
  dir.pressed = uint8_t(dir.current & ~dir.previous);
  dir.released = uint8_t(dir.previous & ~dir.current);
  if (dir.current != 0) dir.held = 1;
}

void alder_dir_input_clear() {
  AlderDirInput& dir = alder_dir_inputs[cpu.d0 & 1];
  const uint8_t target = dir.target;
  dir = AlderDirInput{};
  dir.target = target;
}

// Blank cells (tile 32) down the first column of the text layer; the
// sprite-table builder fills the same cells.
void alder_debug_grid_fill() {
  for (uint32_t row = 0; row < 32; ++row) wr32(WorkRamAddr(kWorkRamScroll1) + row * 4, 32);
}

void alder_debug_grid() {
  if ((rd8(cpu.a5 + kDipC) & 0x40) == 0) return EmptyStub();
  alder_debug_grid_fill();
}

bool alder_partial_credit() {
  return alder_coin_slots[0][kCoinCounted] != 0 || alder_coin_slots[1][kCoinCounted] != 0;
}
