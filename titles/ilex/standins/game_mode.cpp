// Stand-in for ILEX's whole game from start to game over, the later work
// that replaces this file (with the player's and the enemies' frame). A
// small program of ours keeps the port's contract: the hero's sprite walks
// by player 1's merged input byte over a field of tiles that the background scroll words move once he nears an edge; a shot
// queues two effects (voices 22 and 23) and scores 100, a jump queues the
// voice-21 effect, scores 10 and starts vibration pattern 0. The score line,
// its scores and the texts go through service requests, the sounds through
// the sound ring's fixed-code routines. After a minute,
// or on SELECT, the game ends: the shell's game-ended flag, game_mode 1 and
// a quit request (the program restarts into the attract, and the restart
// shows the end screens).
#include "shell/save/save_flow.h"
#include "titles/ilex/core/address_map.h"
#include "titles/ilex/core/pools.h"
#include "titles/ilex/core/program.h"
#include "titles/ilex/core/services.h"
#include "titles/ilex/core/work_ram.h"
#include "titles/ilex/port/pads.h"
#include "titles/ilex/port/port_values.h"
#include "titles/ilex/text/ranking.h"

namespace {

using namespace ilexmap;

constexpr uint32_t kHeroX = kIlexPlayerPool.first + ilexobj::kX;
constexpr uint32_t kHeroY = kIlexPlayerPool.first + ilexobj::kY;
constexpr uint16_t kGameFrames = 3600;
constexpr uint32_t kSelect = 0x0100;
constexpr uint8_t kShot = 0x10, kJump = 0x20;
constexpr uint8_t kShotCode = 2, kScoreCode = 5, kJumpCode = 29;
// The point ids worth 100 and 10, and the hint's message.
constexpr uint8_t kShotPoints = 3, kJumpPoints = 1, kHintMessage = 36;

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
  ilex_fill(kSpriteList, 512, kHiddenSprite);
  ilex_wr16(kHeroX, 120);
  ilex_wr16(kHeroY, 144);
  ilex_fill(kScore1, 4, 0);
  ilex_fill(kScrollRegs, 4, 0);
  // The score line, the hint and the weapon panel through the service ring.
  PushServiceRequest(0x0000);
  PushServiceRequest(0x0200 | kHintMessage);
  PushServiceRequest(0x0800);
  ilex_wr16(kStepTimer, kGameFrames);
  ilex_wr8(kModeStep, 1);
}

void Walk(uint8_t input) {
  int32_t x = ilex_rd16(kHeroX), y = ilex_rd16(kHeroY);
  // The camera's scroll bytes (x high bit, x low), which the frame's scroll
  // step writes to the registers.
  int32_t scroll = (ilex_rd8(kScrollRegs) & 1) << 8 | ilex_rd8(kScrollRegs + 1);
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
  ilex_wr8(kScrollRegs, uint32_t(scroll) >> 8);
  ilex_wr8(kScrollRegs + 1, uint32_t(scroll));
  const uint8_t entry[4] = {uint8_t((input & 3) != 0 ? 0x01 : 0x00), 0x00, uint8_t(y), uint8_t(x)};
  ilex_copy_in(kSpriteList, entry, 4);
}

// The game over: the ranking check (mode step 2) and the name entry (3).
void GameOver() {
  PushServiceRequest(0x0E00);
  ilex_fill(kSpriteList, 512, kHiddenSprite);
  ilex_wr8(kModeStep, 2);
  ilex_fill(kSubStep, kTestSwitch - kSubStep, 0);
}

void End() {
  SetGameEndedFlag();
  ilex_wr8(kGameMode, 1);
  ilex_fill(kModeStep, kTestSwitch - kModeStep, 0);
  ilex_port.quit_request = 1;
}

}  // namespace

void ilex_game_mode() {
  switch (ilex_rd8(kModeStep)) {
    case 0: SetUp(); return;
    case 1: break;
    case 2: CheckHighScoreRank(); return;
    case 3:
      ilex_wr8(ilexrank::kPadNow + 1, ilex_rd8(ilexrank::kPadNow));
      ilex_wr8(ilexrank::kPadNow, ilex_rd8(kInput1));
      ilex_name_entry_step();
      return;
    default: End(); return;
  }
  const uint8_t now = ilex_rd8(kInput1), before = ilex_rd8(kInput1 + 1);
  const uint8_t pressed = uint8_t(now & ~before);
  Walk(now);
  if (pressed & kShot) {
    ilex_sound_code(kShotCode);
    ilex_sound_code(kScoreCode);
    PushServiceRequest(0x0C00 | kShotPoints);
  }
  if (pressed & kJump) {
    ilex_sound_code(kJumpCode);
    ilex_vibration_pattern(0, 0);
    PushServiceRequest(0x0C00 | kJumpPoints);
  }
  const IlexPort& p = ilex_port;
  const uint16_t left = ilex_rd16(kStepTimer);
  ilex_wr16(kStepTimer, left - 1u);
  if (left <= 1 || (p.pad_word & ~p.pad_word_last & kSelect) != 0) GameOver();
}
