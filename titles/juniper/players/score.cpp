// The players' start and the scoring.
#include "titles/juniper/players/score.h"

#include "shell/save/save_flow.h"
#include "titles/juniper/data/rom_layout.h"
#include "titles/juniper/port/port_frame.h"
#include "titles/juniper/port/sound.h"
#include "titles/juniper/system/access.h"
#include "titles/juniper/system/commands.h"
#include "titles/juniper/system/ram_map.h"
#include "titles/juniper/system/services.h"
#include "translatez80/z80_helpers.h"

using namespace jz;
using namespace jram;

namespace {

constexpr uint16_t kScoreAreas[2] = {0xD05E, 0xD2DE};
constexpr uint8_t kStartSection = 4, kStartBombs = 6, kStartCarrier = 0x15;
constexpr uint8_t kCarrierLast = 0x60;

void Copy(uint16_t from, uint16_t to, int n) {
  for (int i = 0; i < n; ++i) Wr(uint16_t(to + i), Rd(uint16_t(from + i)));
}

void Clear(uint16_t at, int n) {
  for (int i = 0; i < n; ++i) Wr(uint16_t(at + i), 0);
}

// Whether the 3-byte BCD score at a is above the one at b.
bool Above(uint16_t a, uint16_t b) {
  for (int i = 0; i < 3; ++i) {
    if (Rd(uint16_t(a + i)) != Rd(uint16_t(b + i))) return Rd(uint16_t(a + i)) > Rd(uint16_t(b + i));
  }
  return false;
}

uint8_t StartLives() {
  const uint16_t option = uint16_t(juniper_lives_option);
  return kJuniperLivesTable[option < sizeof kJuniperLivesTable ? option : 2];
}

}  // namespace

void juniper_start_players() {
  Wr(kPlayerInTurn, 0);
  Wr(kCocktailFlip, 0);
  for (uint16_t area : kScoreAreas) {
    for (int i = 0; i < 8; ++i) Wr(uint16_t(area + 32 * i), 0x20);
  }
  if (IsCheckpointResumePending()) {
    // The restored block is the active one: player 1's saved block takes
    // it, so that the turn's start brings it back.
    Copy(kGameBlock, kPlayer1Block, kBlockBytes);
    if (Above(kScorePlayer1, kTopScore)) Copy(kScorePlayer1, kTopScore, 3);
    juniper_draw_top_score();
  } else {
    Clear(kPlayer1Block, kBlockBytes);
    Wr(kPlayer1Block + 0, StartLives());
    Wr(kPlayer1Block + 3, kStartSection);
    Wr(kPlayer1Block + 4, Rd(kFirstBonus));
    Wr(kPlayer1Block + 5, Rd(kSecondBonus));
    Wr(kPlayer1Block + 6, kStartBombs);
    Wr(kPlayer1Block + 7, kStartCarrier);
    Clear(kScorePlayer1, 3);
  }
  if (Rd(kTwoPlayerGame) == 0) return;
  Copy(kPlayer1Block, kPlayer2Block, kBlockBytes);
  Clear(kScorePlayer2, 3);
}

void juniper_add_score() {
  if (Rd(kMainState) == kStateAttract) return;
  z80.a = Rd(kCommandArgument);
  z80_ld_hl_nn(jrom::kScoreTable);
  juniper_table_word();  // D = the high BCD byte, E = the low one
  const uint16_t score = (Rd(kPlayerInTurn) & 1) ? kScorePlayer2 : kScorePlayer1;
  z80.a = Rd(uint16_t(score + 2));
  z80_add_a_e_hc();
  z80_daa_add();
  Wr(uint16_t(score + 2), z80.a);
  z80.a = Rd(uint16_t(score + 1));
  z80_adc_a_d_hc();
  z80_daa_add();
  Wr(uint16_t(score + 1), z80.a);
  z80.set_b(z80.a);
  if (z80.cf) {
    z80.a = Rd(score);
    z80_add_a_n_hc(1);
    z80_daa_add();
    Wr(score, z80.a);
    if (z80.cf) {
      for (int i = 0; i < 3; ++i) Wr(uint16_t(score + i), 0x99);
    }
  }

  // The bonus carrier comes at each hundred thousand from 150000 points to
  // 550000.
  const uint8_t reached = uint8_t((Rd(score) & 0x0F) << 4 | Rd(uint16_t(score + 1)) >> 4);
  const uint8_t carrier = Rd(kCarrierThreshold);
  if (carrier < kCarrierLast && reached >= carrier) {
    Wr(kCarrierThreshold, uint8_t(carrier + 0x10));
    Wr(kCarrierPending, uint8_t(carrier + 0x10));
  }

  // A bonus ship when the thousands reach the threshold of this hundred
  // thousand (a threshold of 0 was given).
  const uint16_t threshold = Rd(kFirstThreshold) != 0 ? kFirstThreshold : kSecondThreshold;
  const uint8_t t = Rd(threshold);
  if (t != 0 && z80.b() >= t) {
    Wr(threshold, 0);
    Wr(kLives, uint8_t(Rd(kLives) + 1));
    Post(9, 0);
    juniper_sound_extra_ship();
  }

  if (Above(score, kTopScore)) {
    Copy(score, kTopScore, 3);
    juniper_draw_top_score();
  }
  juniper_draw_player_score();
}
