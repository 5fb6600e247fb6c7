// Stand-in for ILEX's whole game from start to game over, the later work
// that replaces this file (with the player's and the enemies' frame). A
// small program of ours keeps the port's contract: the hero's sprite walks
// by player 1's merged input byte over a field of tiles that the background scroll words move once he nears an edge; a shot
// queues two effects (voices 22 and 23) and scores 100, a jump queues the
// voice-21 effect, scores 10 and starts vibration pattern 0. After a minute,
// or on SELECT, the game ends: the shell's game-ended flag, game_mode 1 and
// a quit request (the program restarts into the attract, and the restart
// shows the end screens).
#include "shell/save/save_flow.h"
#include "titles/ilex/core/address_map.h"
#include "titles/ilex/core/pools.h"
#include "titles/ilex/core/program.h"
#include "titles/ilex/core/work_ram.h"
#include "titles/ilex/port/pads.h"
#include "titles/ilex/port/port_values.h"

namespace {

using namespace ilexmap;

constexpr uint32_t kHeroX = kIlexPlayerPool.first + ilexobj::kX;
constexpr uint32_t kHeroY = kIlexPlayerPool.first + ilexobj::kY;
constexpr uint16_t kGameFrames = 3600;
constexpr uint32_t kSelect = 0x0100;
constexpr uint8_t kShot = 0x10, kJump = 0x20;
constexpr uint8_t kShotCode = 2, kScoreCode = 5, kJumpCode = 29;

void Print(uint32_t row, uint32_t col, uint8_t attribute, const char* text) {
  for (uint32_t i = 0; text[i] != '\0'; ++i) {
    ilex_wr8(kTextLayer + row * 32 + col + i, uint8_t(text[i]));
    ilex_wr8(kTextAttributes + row * 32 + col + i, attribute);
  }
}

// The score: 4 packed-decimal bytes.
void AddPoints(uint32_t points) {
  uint32_t carry = points;
  for (int32_t i = 3; i >= 0 && carry != 0; --i) {
    const uint8_t b = ilex_rd8(kScore1 + uint32_t(i));
    uint32_t v = (b >> 4) * 10 + (b & 15) + carry % 100;
    carry = carry / 100 + v / 100;
    v %= 100;
    ilex_wr8(kScore1 + uint32_t(i), (v / 10) << 4 | v % 10);
  }
}

void DrawScore() {
  Print(2, 2, 1, "SCORE");
  for (uint32_t i = 0; i < 8; ++i) {
    const uint8_t b = ilex_rd8(kScore1 + i / 2);
    // The digit glyphs 0x00-0x09.
    ilex_wr8(kTextLayer + 2 * 32 + 8 + i, i % 2 == 0 ? b >> 4 : b & 15);
    ilex_wr8(kTextAttributes + 2 * 32 + 8 + i, 0);
  }
}

void SetUp() {
  for (uint32_t j = 0; j < 1024; ++j) {
    const uint32_t col = j / 32, row = j % 32;
    // A field of flagstones with a path through it and posts every 8 cells.
    uint8_t tile = 0x20 + uint8_t((col + row) % 3);
    if (row == 9 || row == 10) tile = 0x23;
    if (col % 8 == 0 && row % 8 == 4) tile = 0x24;
    ilex_wr8(kBackground + j, tile);
    ilex_wr8(kBackgroundAttributes + j, 2);
  }
  ilex_fill(kTextLayer, 0x400, 0x20);
  ilex_fill(kTextAttributes, 0x400, 0);
  Print(27, 4, 2, "SELECT ENDS THE GAME");
  ilex_fill(kSpriteList, 512, kHiddenSprite);
  ilex_wr16(kHeroX, 120);
  ilex_wr16(kHeroY, 144);
  ilex_fill(kScore1, 4, 0);
  ilex_fill(kBgScrollX, 4, 0);
  ilex_wr16(kStepTimer, kGameFrames);
  ilex_wr8(kModeStep, 1);
}

void Walk(uint8_t input) {
  int32_t x = ilex_rd16(kHeroX), y = ilex_rd16(kHeroY);
  int32_t scroll = ilex_rd8(kBgScrollX) | ilex_rd8(kBgScrollX + 1) << 8;
  if (input & 1) x += 2;
  if (input & 2) x -= 2;
  if (input & 8) y -= 2;
  if (input & 4) y += 2;
  // Near an edge the field moves instead of the hero.
  if (x > 200) scroll += x - 200, x = 200;
  if (x < 40) scroll -= 40 - x, x = 40;
  scroll &= 511;
  y = y < 32 ? 32 : y > 208 ? 208 : y;
  ilex_wr16(kHeroX, uint32_t(x));
  ilex_wr16(kHeroY, uint32_t(y));
  ilex_wr8(kBgScrollX, uint32_t(scroll));
  ilex_wr8(kBgScrollX + 1, uint32_t(scroll) >> 8);
  const uint8_t entry[4] = {uint8_t((input & 3) != 0 ? 0x01 : 0x00), 0x00, uint8_t(y), uint8_t(x)};
  ilex_copy_in(kSpriteList, entry, 4);
}

void End() {
  SetGameEndedFlag();
  ilex_wr8(kGameMode, 1);
  ilex_fill(kModeStep, kTestSwitch - kModeStep, 0);
  ilex_port.quit_request = 1;
}

}  // namespace

void ilex_game_mode() {
  if (ilex_rd8(kModeStep) == 0) {
    SetUp();
    DrawScore();
    return;
  }
  const uint8_t now = ilex_rd8(kInput1), before = ilex_rd8(kInput1 + 1);
  const uint8_t pressed = uint8_t(now & ~before);
  Walk(now);
  if (pressed & kShot) {
    PushSoundCode(kShotCode);
    PushSoundCode(kScoreCode);
    AddPoints(100);
  }
  if (pressed & kJump) {
    PushSoundCode(kJumpCode);
    ilex_vibration_pattern(0, 0);
    AddPoints(10);
  }
  DrawScore();
  const IlexPort& p = ilex_port;
  const uint16_t left = ilex_rd16(kStepTimer);
  ilex_wr16(kStepTimer, left - 1u);
  if (left <= 1 || (p.pad_word & ~p.pad_word_last & kSelect) != 0) End();
}
