// The play flow and the scoring: the players' start, the points with their
// bonus ships, carrier and top score, the turns of one and two players, the
// ranking check and the name entry, under JUNIPER's own title.
#include <cstring>
#include <string>
#include <vector>

#include "shell/save/save_flow.h"
#include "titles/juniper/adapters/title_classes.h"
#include "titles/juniper/flow/play.h"
#include "titles/juniper/players/score.h"
#include "titles/juniper/port/port_frame.h"
#include "titles/juniper/port/record.h"
#include "titles/juniper/system/commands.h"
#include "titles/juniper/system/ram_map.h"
#include "titles/juniper/tests/game_fixture.h"
#include "titles/juniper/tests/juniper_test_support.h"

namespace {

using namespace jram;
using junipertest::BlockHex;
using junipertest::GetScore;
using junipertest::JuniperGame;
using junipertest::PutScore;
using junipertest::StartGameIn;
using junipertest::TextLine;

using JuniperPlay = JuniperGame;

// The start values of a block: lives by the lives option, stage 0, section
// 4, the bonus thresholds of the settings, 6 bombs, the carrier at 0x15.
TEST_F(JuniperPlay, ThePlayersStart) {
  for (int16_t option = 0; option < 5; ++option) {
    StartGameIn(0, true);
    PutScore(kScorePlayer1, 0x001234);
    PutScore(kScorePlayer2, 0x005678);
    juniper_lives_option = option;
    juniper_start_players();
    const std::string want = "0" + std::to_string(option + 1) + "000004206006150000000000000000";
    EXPECT_EQ(BlockHex(kPlayer1Block), want) << option;
    EXPECT_EQ(BlockHex(kPlayer2Block), want) << option;
    EXPECT_EQ(GetScore(kScorePlayer1), 0u);
    EXPECT_EQ(GetScore(kScorePlayer2), 0u);
  }
  // One player: the second block is left alone.
  StartGameIn(0, false);
  z80mem.wr8(kPlayer2Block, 9);
  PutScore(kScorePlayer2, 0x005678);
  juniper_start_players();
  EXPECT_EQ(z80mem.rd8(kPlayer2Block), 9);
  EXPECT_EQ(GetScore(kScorePlayer2), 0x005678u);
}

// A resumed game keeps the block the checkpoint brought back, and a player
// score above the top score becomes it.
TEST_F(JuniperPlay, AResumeKeepsTheRestoredBlock) {
  for (const uint32_t top : {0x001000u, 0x090000u}) {
    StartGameIn(0);
    for (int i = 0; i < 16; ++i) z80mem.wr8(uint16_t(kGameBlock + i), uint8_t(0x30 + i));
    PutScore(kScorePlayer1, 0x012340);
    PutScore(kTopScore, top);
    ResumePending(true);
    juniper_start_players();
    EXPECT_EQ(BlockHex(kPlayer1Block), BlockHex(kGameBlock));
    EXPECT_EQ(GetScore(kScorePlayer1), 0x012340u);
    EXPECT_EQ(GetScore(kTopScore), std::max(top, 0x012340u));
  }
}

// The game's first frame with a resume pending takes the checkpoint back,
// and its turn starts from it; a block the title refuses ends the resume,
// and the game starts fresh.
TEST_F(JuniperPlay, TheGamesBeginTakesACheckpointBack) {
  for (const bool damaged : {false, true}) {
    StartGameIn(0);
    juniper_lives_option = 2;
    uint8_t* b = sc_->state_object->state_buffer;
    std::memset(b, 0, 104);
    const uint8_t block[16] = {2, 3, 1, 0, 0, 0x60, 9, 0x25, 4};
    std::memcpy(b + 72, block, 16);
    b[88] = 0x01, b[89] = 0x23, b[90] = 0x45;
    b[94] = damaged ? 7 : 1;
    ResumePending(true);
    juniper_play_begin();
    EXPECT_EQ(IsCheckpointResumePending() != 0, !damaged);
    juniper_player_begin();
    if (damaged) {
      EXPECT_EQ(BlockHex(kGameBlock), "03000004206006150000000000000000");
      EXPECT_EQ(GetScore(kScorePlayer1), 0u);
    } else {
      EXPECT_EQ(BlockHex(kGameBlock), "02030100006009250400000000000000");
      EXPECT_EQ(GetScore(kScorePlayer1), 0x012345u);
      EXPECT_EQ(GetScore(kTopScore), 0x012345u);
    }
  }
}

struct ScoreCase {
  uint32_t score;
  uint8_t index, first, second;
  uint32_t want;
  int ships;
  uint8_t want_first, want_second;
};

// The points of the score table: BCD with its carries, a bonus ship when
// the thousands reach the threshold of this hundred thousand.
TEST_F(JuniperPlay, PointsAndBonusShips) {
  const ScoreCase cases[] = {
      {0x000000, 0, 0x20, 0x60, 0x000005, 0, 0x20, 0x60},
      {0x001995, 1, 0x20, 0x60, 0x002005, 1, 0x00, 0x60},  // the first threshold
      {0x005900, 8, 0x00, 0x60, 0x006000, 1, 0x00, 0x00},  // then the second
      {0x005900, 8, 0x00, 0x00, 0x006000, 0, 0x00, 0x00},  // thresholds of 0 give none
      {0x009500, 19, 0x00, 0x60, 0x014500, 0, 0x00, 0x60},  // carried past into the next hundred thousand: none
      {0x099995, 1, 0x00, 0x00, 0x100005, 0, 0x00, 0x00},
      {0x999995, 1, 0x00, 0x00, 0x999999, 0, 0x00, 0x00},  // the score stops at 99 99 99
      {0x999999, 19, 0x00, 0x00, 0x999999, 0, 0x00, 0x00},
  };
  for (const ScoreCase& c : cases) {
    StartGameIn(4);
    PutScore(kScorePlayer1, c.score);
    z80mem.wr8(kFirstThreshold, c.first);
    z80mem.wr8(kSecondThreshold, c.second);
    z80mem.wr8(kCarrierThreshold, 0x60);
    z80mem.wr8(kCommandArgument, c.index);
    juniper_add_score();
    EXPECT_EQ(GetScore(kScorePlayer1), c.want) << std::hex << c.score;
    EXPECT_EQ(z80mem.rd8(kLives), 3 + c.ships) << std::hex << c.score;
    EXPECT_EQ(z80mem.rd8(kFirstThreshold), c.want_first) << std::hex << c.score;
    EXPECT_EQ(z80mem.rd8(kSecondThreshold), c.want_second) << std::hex << c.score;
  }
  // Player 2's score in its turn; the attract scores nothing.
  StartGameIn(4, true);
  z80mem.wr8(kPlayerInTurn, 1);
  z80mem.wr8(kCommandArgument, 5);
  juniper_add_score();
  EXPECT_EQ(GetScore(kScorePlayer2), 0x000050u);
  EXPECT_EQ(GetScore(kScorePlayer1), 0u);
  z80mem.wr8(kMainState, kStateAttract);
  juniper_add_score();
  EXPECT_EQ(GetScore(kScorePlayer2), 0x000050u);
}

// A bonus carrier at 150000, 250000, 350000, 450000 and 550000 points, then
// none; the top score follows a higher score, drawn with it.
TEST_F(JuniperPlay, TheBonusCarrierAndTheTopScore) {
  StartGameIn(4);
  juniper_start_players();
  z80mem.wr8(kCarrierThreshold, 0x15);
  PutScore(kTopScore, 0x012000);
  std::vector<uint32_t> carriers;
  for (int i = 0; i < 140; ++i) {
    z80mem.wr8(kCommandArgument, 19);
    juniper_add_score();
    if (z80mem.rd8(kCarrierPending) != 0) {
      carriers.push_back(GetScore(kScorePlayer1));
      z80mem.wr8(kCarrierPending, 0);
    }
  }
  EXPECT_EQ(carriers, (std::vector<uint32_t>{0x015000, 0x025000, 0x035000, 0x045000, 0x055000}));
  EXPECT_EQ(z80mem.rd8(kCarrierThreshold), 0x65);
  EXPECT_EQ(GetScore(kTopScore), 0x700000u);
  EXPECT_EQ(TextLine(30).substr(11, 7), "7000000");
}

// The ranking check: a score equal to an entry goes above it; below all
// five, no name entry and straight to the game's end; else the table moves
// down from the rank and the entry's name is full stops.
TEST_F(JuniperPlay, TheRankingCheck) {
  struct Case {
    uint32_t score;
    int rank;
    std::vector<uint32_t> table;
  };
  const Case cases[] = {
      {0x005000, 1, {0x005000, 0x005000, 0x004890, 0x004370, 0x003800}},
      {0x006000, 1, {0x006000, 0x005000, 0x004890, 0x004370, 0x003800}},
      {0x004890, 2, {0x005000, 0x004890, 0x004890, 0x004370, 0x003800}},
      {0x003250, 5, {0x005000, 0x004890, 0x004370, 0x003800, 0x003250}},
      {0x003251, 5, {0x005000, 0x004890, 0x004370, 0x003800, 0x003251}},
      {0x003249, 6, {0x005000, 0x004890, 0x004370, 0x003800, 0x003250}},
  };
  for (const Case& c : cases) {
    StartGameIn(7);
    for (int i = 0; i < 65; ++i) z80mem.wr8(uint16_t(kRanking + i), kJuniperDefaultRanking[i]);
    PutScore(kScorePlayer1, c.score);
    juniper_rank_check();
    EXPECT_EQ(z80mem.rd8(kNameRank), c.rank) << std::hex << c.score;
    std::vector<uint32_t> table;
    for (int e = 0; e < 5; ++e) table.push_back(GetScore(uint16_t(kRanking + 13 * e)));
    EXPECT_EQ(table, c.table) << std::hex << c.score;
    if (c.rank == 6) {
      EXPECT_EQ(z80mem.rd8(kMainState), kStateAttract);
      EXPECT_EQ(z80mem.rd8(kSubState), 0);
      EXPECT_EQ(GameEndedFlag(), 1);
      continue;
    }
    EXPECT_EQ(z80mem.rd8(kSubState), 8);
    const uint16_t entry = uint16_t(kRanking + 13 * (c.rank - 1));
    for (int i = 0; i < 10; ++i) EXPECT_EQ(z80mem.rd8(uint16_t(entry + 3 + i)), '.') << i;
    if (c.rank < 5) {  // the old entry of the rank one lower, its name with it
      EXPECT_EQ(z80mem.rd8(uint16_t(entry + 13 + 3)), kJuniperDefaultRanking[13 * (c.rank - 1) + 3]);
    }
  }
}

class JuniperNameEntry : public JuniperGame {
 protected:
  // A new entry at rank `rank` on the screen.
  void Begin(int rank) {
    StartGameIn(7);
    for (int i = 0; i < 65; ++i) z80mem.wr8(uint16_t(kRanking + i), kJuniperDefaultRanking[i]);
    const uint32_t scores[5] = {0x009000, 0x004900, 0x004500, 0x003900, 0x003300};
    PutScore(kScorePlayer1, scores[rank - 1]);
    juniper_rank_check();
    juniper_name_entry_start();
    juniper_command_step();
  }
  // One frame of the entry with the histories of right and left and the
  // newly pressed pad word.
  void Frame(uint8_t up, uint8_t down, uint16_t pressed = 0) {
    z80mem.wr8(kFrameCounter, uint8_t(z80mem.rd8(kFrameCounter) + 1));
    z80mem.wr8(kInputHistory, up);
    z80mem.wr8(kInputHistory + 1, down);
    juniper_pad_pressed[0] = pressed;
    juniper_name_entry();
    juniper_pad_pressed[0] = 0;
  }
  void Press(uint8_t up, uint8_t down) { Frame(up, down); }
  void Confirm() { Frame(0, 0, 0x40); }
  std::string Name() {
    const uint16_t entry = uint16_t(z80mem.rd16(kNameByte) - z80mem.rd8(kNameLetters));
    std::string name;
    for (int i = 0; i < 10; ++i) name += char(z80mem.rd8(uint16_t(entry + i)));
    return name;
  }
};

// The letters run 63-90 (63 ends the entry), a fresh press moves one, a
// held direction every 15 frames after its 8; cross takes the letter into
// the table and to the screen.
TEST_F(JuniperNameEntry, LettersAndTheirRepeat) {
  Begin(2);
  EXPECT_EQ(z80mem.rd16(kNameCell), 0xD22B);
  EXPECT_EQ(TextLine(18).substr(20, 2), "60");  // the seconds over RANKING TIMER 60
  Press(0, 3);  // down from 63: stays
  EXPECT_EQ(z80mem.rd8(kNameLetter), 63);
  Press(3, 0);
  Press(3, 0);
  EXPECT_EQ(z80mem.rd8(kNameLetter), 'A');
  Frame(0x07, 0);  // still held, not yet 8 frames: no move
  EXPECT_EQ(z80mem.rd8(kNameLetter), 'A');
  int moved_at = -1;
  for (int i = 1; i <= 30 && moved_at < 0; ++i) {
    Frame(0xFF, 0);
    if (z80mem.rd8(kNameLetter) != 'A') moved_at = i;
  }
  EXPECT_EQ(moved_at, 15);
  for (int i = 0; i < 40; ++i) Press(3, 0);
  EXPECT_EQ(z80mem.rd8(kNameLetter), 'Z');
  Confirm();
  EXPECT_EQ(Name(), "Z.........");
  EXPECT_EQ(z80mem.rd8(0xD22B), 'Z');
  EXPECT_EQ(z80mem.rd8(0xD22B + kAttributeOffset), 3);
  EXPECT_EQ(z80mem.rd16(kNameCell), 0xD24B);
  EXPECT_EQ(z80mem.rd8(kNameLetter), 63);
  Confirm();  // cross on 63: the entry ends
  EXPECT_EQ(z80mem.rd8(kSubState), 10);
  EXPECT_EQ(Name(), "Z.........");
}

// The cursor blinks on every fourth frame; ten letters end the entry.
TEST_F(JuniperNameEntry, TheCursorAndTenLetters) {
  Begin(1);
  std::string colours;
  z80mem.wr8(kFrameCounter, 0xFF);
  for (int i = 0; i < 9; ++i) {
    Frame(0, 0);
    colours += std::to_string(junipertest::Colour(0xD22D));
  }
  EXPECT_EQ(colours, "888833338");  // written on frames 0, 4 and 8, colour 3 while bit 2 is set
  for (int k = 0; k < 10; ++k) {
    Press(3, 0);
    Press(3, 0);
    for (int i = 0; i < k; ++i) Press(3, 0);
    Confirm();
  }
  EXPECT_EQ(Name(), "ABCDEFGHIJ");
  EXPECT_EQ(z80mem.rd8(kSubState), 10);
}

// The timer counts 60 seconds from 60, each 60 frames and the frame that
// counts it; its end keeps what was entered.
TEST_F(JuniperNameEntry, TheTimersEndKeepsTheLetters) {
  Begin(3);
  Press(3, 0);
  Press(3, 0);
  Confirm();
  int frames = 0;
  while (z80mem.rd8(kSubState) == 9 && frames < 5000) {
    Frame(0, 0);
    ++frames;
  }
  EXPECT_EQ(frames, 61 * 61 - 3);
  EXPECT_EQ(Name(), "A.........");
  EXPECT_EQ(z80mem.rd8(kNameSeconds), 0x99);
  // The seconds on screen along the way.
  Begin(3);
  for (int i = 0; i < 61; ++i) Frame(0, 0);
  EXPECT_EQ(TextLine(18).substr(20, 2), "60");
  Frame(0, 0);
  EXPECT_EQ(TextLine(18).substr(20, 2), "59");
}

// The entry's end: the table to the port's copy, and after 60 frames the
// score recorded and the game over.
TEST_F(JuniperNameEntry, TheEntrysEnd) {
  Begin(1);
  Confirm();
  z80mem.wr8(kRanking + 3, 'Q');
  for (int i = 0; i < 59; ++i) juniper_name_entry_done();
  EXPECT_EQ(z80mem.rd8(kMainState), kStatePlay);
  juniper_name_entry_done();
  EXPECT_EQ(juniper_settings_copy[3], 'Q');
  EXPECT_EQ(z80mem.rd8(kMainState), kStateAttract);
  EXPECT_EQ(GameEndedFlag(), 1);
}

// A lost ship: the lives count down, the block is saved and in a
// two-player game the turn passes; the last one ends that player's game.
TEST_F(JuniperPlay, ALostShip) {
  struct Case {
    bool two;
    uint8_t player, lives, section;
    uint8_t want_sub, want_player, want_section;
    uint8_t want_saved1, want_saved2;
  };
  const Case cases[] = {
      {false, 0, 3, 4, 1, 0, 4, 2, 3},  // the second block as it was (one player)
      {true, 0, 3, 17, 1, 1, 15, 2, 3},
      {true, 1, 2, 16, 1, 0, 15, 3, 1},
      {true, 1, 1, 5, 5, 1, 5, 3, 0},
      {false, 0, 1, 5, 5, 0, 5, 0, 3},
  };
  for (const Case& c : cases) {
    StartGameIn(4, true);
    z80mem.wr8(kTwoPlayerGame, c.two ? 1 : 0);
    z80mem.wr8(kPlayerInTurn, c.player);
    z80mem.wr8(kLives, c.lives);
    z80mem.wr8(kSection, c.section);
    z80mem.wr8(kPlayerObject, 0);
    juniper_play_frame();
    juniper_command_step();
    EXPECT_EQ(z80mem.rd8(kSubState), c.want_sub) << int(c.lives);
    EXPECT_EQ(z80mem.rd8(kPlayerInTurn), c.want_player) << int(c.lives);
    EXPECT_EQ(z80mem.rd8(kSection), c.want_section) << int(c.lives);
    EXPECT_EQ(z80mem.rd8(kPlayer1Block), c.want_saved1) << int(c.lives);
    EXPECT_EQ(z80mem.rd8(kPlayer2Block), c.want_saved2) << int(c.lives);
    if (c.want_sub == 5) {
      EXPECT_EQ(TextLine(16), std::string("        PLAYER ") + char('1' + c.player) + "            ");
      EXPECT_EQ(TextLine(14), "        GAME  OVER          ");
      EXPECT_EQ(z80mem.rd8(kStateTimer), 120);
    }
  }
}

// A turn takes the player's block, or the other's when it has no ships; the
// game's end passes to the other player while that one has ships.
TEST_F(JuniperPlay, TurnsSkipAPlayerWithoutShips) {
  StartGameIn(1, true);
  z80mem.wr8(kPlayer1Block, 0);
  z80mem.wr8(kPlayer2Block + 2, 7);
  juniper_player_begin();
  EXPECT_EQ(z80mem.rd8(kPlayerInTurn), 1);
  EXPECT_EQ(z80mem.rd8(kStage), 7);
  EXPECT_EQ(z80mem.rd8(kCocktailFlip), 1);  // the cabinet's switch as it stands: player 2 flipped
  EXPECT_EQ(z80mem.rd8(kSubState), 2);

  StartGameIn(10, true);
  z80mem.wr8(kPlayerInTurn, 0);
  z80mem.wr8(kPlayer1Block, 0);
  juniper_game_over();
  EXPECT_EQ(z80mem.rd8(kSubState), 1);
  EXPECT_EQ(z80mem.rd8(kMainState), kStatePlay);
  z80mem.wr8(kPlayer2Block, 0);
  juniper_game_over();
  EXPECT_EQ(z80mem.rd8(kMainState), kStateAttract);
  EXPECT_EQ(z80mem.rd8(kCredits), 0);
}

// With unlockable 7 on, each turn starts with 15 bombs and its start never
// brings the stock back to 4.
TEST_F(JuniperPlay, UnlockableSevenKeepsFifteenBombs) {
  for (const uint8_t on : {1, 0}) {
    StartGameIn(1);
    Switch(38, on);
    z80mem.wr8(kPlayer1Block + 6, 2);
    juniper_player_begin();
    EXPECT_EQ(z80mem.rd8(kBombStock), on ? 15 : 2);
    z80mem.wr8(kBombStock, 1);
    z80mem.wr8(kStateTimer, 1);
    z80mem.wr8(kSubState, 3);
    juniper_player_go();
    EXPECT_EQ(z80mem.rd8(kBombStock), on ? 1 : 4);
    EXPECT_EQ(z80mem.rd8(kSubState), 4);
  }
}

// The label of the player in turn shows 16 frames and goes 16.
TEST_F(JuniperPlay, ThePlayerLabelBlinks) {
  StartGameIn(4);
  std::string shown;
  for (int frame = 0; frame < 80; frame += 8) {
    z80mem.wr8(kFrameCounter, uint8_t(frame));
    juniper_blink_player_label();
    juniper_command_step();
    shown += TextLine(31).substr(2, 2) == "1P" ? "1" : "0";
  }
  EXPECT_EQ(shown, "1100110011");
}

}  // namespace
