// The player slots of a running game (task slot 3): each slot's panel shows
// its coin or start prompt, takes credits, lets its player join and choose
// a character against the clock, starts his level where the game has come,
// counts his continue, runs his name entry and frees the slot after the
// game over.
#include "shell/menus/play_stats.h"
#include "shell/netplay/wireless.h"
#include "shell/title/title_settings.h"
#include "titles/birch/birch.h"
#include "titles/birch/data/program_data.h"
#include "translate68k/runtime/instr.h"

// The scores at which a player reaches the next level: row r for a player
// who started at level r, column c the score that brings level c + 1
// (BCD; 0 before the row's level, 9999999 when no level is left).
const uint32_t kBirchLevelUpScoreTable[256] = {
    // clang-format off
    0x12000, 0x30000, 0x53000, 0x80000, 0x110000, 0x143000, 0x179000, 0x218000, 0x259000, 0x302000, 0x347000, 0x394000, 0x442000, 0x491000, 0x541000, 0x9999999,
    0, 0x18000, 0x41000, 0x68000, 0x98000, 0x131000, 0x167000, 0x206000, 0x247000, 0x290000, 0x335000, 0x382000, 0x430000, 0x479000, 0x529000, 0x9999999,
    0, 0, 0x23000, 0x50000, 0x80000, 0x113000, 0x149000, 0x188000, 0x229000, 0x272000, 0x317000, 0x364000, 0x412000, 0x461000, 0x511000, 0x9999999,
    0, 0, 0, 0x27000, 0x57000, 0x90000, 0x126000, 0x165000, 0x206000, 0x249000, 0x294000, 0x341000, 0x389000, 0x438000, 0x488000, 0x9999999,
    0, 0, 0, 0, 0x30000, 0x63000, 0x99000, 0x138000, 0x179000, 0x222000, 0x267000, 0x314000, 0x362000, 0x411000, 0x461000, 0x9999999,
    0, 0, 0, 0, 0, 0x33000, 0x69000, 0x108000, 0x149000, 0x192000, 0x237000, 0x284000, 0x332000, 0x381000, 0x431000, 0x9999999,
    0, 0, 0, 0, 0, 0, 0x36000, 0x75000, 0x116000, 0x159000, 0x204000, 0x251000, 0x299000, 0x348000, 0x398000, 0x9999999,
    0, 0, 0, 0, 0, 0, 0, 0x39000, 0x80000, 0x123000, 0x168000, 0x215000, 0x263000, 0x312000, 0x362000, 0x9999999,
    0, 0, 0, 0, 0, 0, 0, 0, 0x41000, 0x84000, 0x129000, 0x176000, 0x224000, 0x273000, 0x323000, 0x9999999,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0x43000, 0x88000, 0x135000, 0x183000, 0x232000, 0x282000, 0x9999999,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x45000, 0x92000, 0x140000, 0x189000, 0x239000, 0x9999999,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x47000, 0x95000, 0x144000, 0x194000, 0x9999999,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x48000, 0x97000, 0x147000, 0x9999999,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x49000, 0x99000, 0x9999999,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x50000, 0x9999999,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x9999999,
    // clang-format on
};

namespace {

using namespace birch;

constexpr uint32_t kColumn = 128, kRow = 4;
constexpr uint32_t kPictureAttribute = 16;
constexpr uint32_t kRight = 0x01, kLeft = 0x02, kPush1 = 0x10, kPush2 = 0x20;

// The routines of the slots, on the player record (and its credit byte).
void SlotEnter(uint32_t player, uint32_t credit);
void SlotBuyLives(uint32_t player, uint32_t credit);
void SlotDownCheck(uint32_t player);
void ContinueAccept(uint32_t player);
void ContinueDigitShow(uint32_t player);
void SlotToName(uint32_t player);
void SlotClose(uint32_t player);
void SlotFree(uint32_t player);
void SelectFinish(uint32_t player);
void CharMakeFree(uint32_t player);
void LevelMin(uint32_t player);
void LevelThresholds(uint32_t player);

uint32_t A5() { return BirchA5(); }
// Works back from the record's address, so player must point at the start of one of the records.
uint32_t Index(uint32_t player) { return (player - (A5() + kPlayers)) / kPlayerBytes; }
uint32_t Panel(uint32_t player) { return rd32(player + kPlPanel); }
bool TwoPlayerLayout() { return rd8(A5() + kPlayType) != 0; }
bool FreePlay() { return rd8(A5() + kFreePlay) != 0; }
// In this mode each slot has a credit byte of its own, and credits in it turn into lives without a
// button press.
bool SeparateSlots() { return !TwoPlayerLayout() && birch_sys.coin_shooter == 0; }
bool Cleared() { return rd8(A5() + kGameCleared) != 0; }
bool ContinueTaskRunning() { return birch_task_slot(4).state != kBirchTaskFree; }
bool BlinkPhase() { return (rd8(A5() + kGameFrameCounter) & 0x40) != 0; }

// The start button of this player, newly pressed.
bool StartPressed(uint32_t player) {
  // The new presses come back in cpu.d0, bit n for player n, so whatever d0 held is lost.
  birch_pad_edge_masked();
  return (cpu.d0 >> Index(player) & 1) != 0;
}

void PutCell(uint32_t at, uint32_t code, uint32_t attribute) {
  wr16(at, code);
  wr16(at + 2, attribute);
}

// w x h cells of one code at a panel offset.
void FillPanel(uint32_t player, uint32_t offset, uint32_t w, uint32_t h, uint32_t code, uint32_t attribute) {
  // Offsets are bytes: 4 * kColumn + 2 * kRow is four cells right and two down from the panel's
  // corner.
  const uint32_t at = Panel(player) + offset;
  for (uint32_t c = 0; c < w; ++c)
    for (uint32_t r = 0; r < h; ++r) PutCell(at + c * kColumn + r * kRow, code, attribute);
}

// A 16 x 4 picture of cell words at the panel.
void PanelPicture(uint32_t player, const uint16_t* words) {
  cpu.a4 = Panel(player);
  cpu.a3 = Addr(words);
  cpu.d2 = kPictureAttribute;
  cpu.d4 = 3;
  birch_draw_cell_block16();
}

// Eight big-font characters on each of two lines.
void PanelText(uint32_t player, const uint16_t* words) {
  for (uint32_t line = 0; line < 2; ++line)
    for (uint32_t i = 0; i < 8; ++i) {
      // A character takes 2 x 2 cells, so eight by two lines cover the same 16 x 4 cells that
      // FillPanel blanks for a whole panel.
      const uint32_t k = 0x8800 + words[8 * line + i];
      const uint32_t at = Panel(player) + 2 * i * kColumn + 2 * line * kRow;
      PutCell(at, k, kPictureAttribute);
      PutCell(at + kColumn, k + 1, kPictureAttribute);
      PutCell(at + kRow, k + 16, kPictureAttribute);
      PutCell(at + kColumn + kRow, k + 17, kPictureAttribute);
    }
}

void IdlePicture(uint32_t player, uint32_t credits) {
  // Reached with fewer credits than the cost. At a cost of 2, one credit alternates the
  // short-credit text with blanks, and none alternates the picture.
  if (BlinkPhase()) return PanelText(player, kBirchBlankText);
  if (credits == 0) return PanelPicture(player, kBirchNoCreditPicture);
  PanelText(player, kBirchShortCreditText);
}

void StartPrompt(uint32_t player) { PanelText(player, BlinkPhase() ? kBirchBlankText : kBirchStartPromptText); }

void HudRedraw(uint32_t player) {
  // a0 is set again before each call so that no draw depends on what the one before left there.
  cpu.a0 = player;
  birch_hud_draw_face();
  cpu.a0 = player;
  birch_hud_draw_name();
  cpu.a0 = player;
  birch_hud_draw_strip();
  cpu.a0 = player;
  birch_hud_draw_score();
  cpu.a0 = player;
  birch_hud_draw_counter();
  cpu.a0 = player;
  birch_hud_draw_counter2();
}

// BCD byte + add with the extend flag as it stands; true on a carry.
bool BcdAddByte(uint32_t at, uint8_t add) {
  uint8_t v = rd8(at);
  // The extend flag is added in as well, so callers clear it first unless they are carrying from a
  // lower byte. 0x58 + 0x03 gives 0x61; 0x99 + 0x01 gives 0x00 with a carry.
  abcd(&add, &v);
  wr8(at, v);
  return cpu.flag_c != 0;
}

// BCD byte - 1.
uint8_t BcdDown(uint8_t v) {
  const uint8_t one = 1;
  ccr_set(0);
  // 0x10 becomes 0x09, and 0x00 becomes 0x99, which the countdowns read as time having run out.
  sbcd(&one, &v);
  return v;
}

void SetState(uint32_t player, uint32_t state, uint32_t step) {
  wr8(player + kPlSlotState, state);
  wr8(player + kPlSlotStep, step);
}

// ---- The slot states ----------------------------------------------------------------------

void Idle(uint32_t player, uint32_t credit) {
  const uint32_t a5 = A5();
  if (birch_sys.join_closed != 0) return SlotClose(player);
  if (ContinueTaskRunning() && birch_sys.continue_state == 4) {
    wr8(player + kPlSlotState, 12);
    FillPanel(player, 0, 16, 4, kPanelBlank, 0);
    return;
  }
  if (rd8(player + kObjActive) != 0) {
    // A player the game start put in play: its panel comes up with it.
    wr8(player + kPlSlotState, 4);
    HudRedraw(player);
    cpu.a0 = player;
    birch_hud_draw_vitality();
    return;
  }
  const uint32_t cost = rd8(a5 + kDoubleCost) != 0 ? 2 : 1;
  if (!FreePlay() && rd8(credit) < cost) return IdlePicture(player, rd8(credit));
  const uint32_t pressed = rd8(a5 + kPlayerInputs + 2 * Index(player)) & ~rd8(a5 + kPlayerInputs + 2 * Index(player) + 1);
  // Attack buttons count as start when a credit pays for the join; in free play the start button
  // alone joins.
  const bool button = !FreePlay() && (pressed & (kPush1 | kPush2)) != 0;
  if (!button && !StartPressed(player)) return StartPrompt(player);
  if (!FreePlay()) wr8(credit, rd8(credit) - cost);
  // Player 2 by index sets bit 4. SlotFree takes the bit and the count back.
  wr8(a5 + kPlayersIn, rd8(a5 + kPlayersIn) | (1u << Index(player)));
  wr8(a5 + kPlayerCount, rd8(a5 + kPlayerCount) + 1);
  // Must come before SlotEnter: LevelThresholds picks its table row by level when the score is 0.
  // A continue keeps the score, and with it the row.
  wr32(player + kPlScore, 0);
  wr8(player + kPlContinues, 0);
  SlotEnter(player, credit);
}

void Play(uint32_t player, uint32_t credit) {
  if (Cleared()) return SlotToName(player);
  // Run on each frame of play, so a credit put in a separate slot becomes lives at once.
  SlotBuyLives(player, credit);
}

void Continue(uint32_t player, uint32_t credit, uint32_t pressed) {
  if (Cleared()) return SlotToName(player);
  if (rd8(A5() + kContinuesAllowed) == 0) {
    // Without continues the slot still checks whether all players are down, then goes straight to
    // the name entry.
    SlotDownCheck(player);
    return SlotToName(player);
  }
  // The first call draws the panel and returns; counting starts on the next one. The digits 9 to 0
  // last 180 frames each, 1800 in all without a button.
  if (rd8(player + kPlSlotStep) == 0) {
    wr8(player + kPlSlotStep, 2);
    wr8(player + kPlExpression, 0);
    wr8(player + kPlCountdown, 9);
    wr8(player + kPlTick, 180);
    FillPanel(player, 4 * kColumn + 2 * kRow, 12, 2, kPanelBlank, 0);
    const uint32_t at = Panel(player) + 4 * kColumn + 2 * kRow;
    for (uint32_t c = 0; c < 8; ++c) {
      PutCell(at + c * kColumn, 0x8A60 + c, 16);
      PutCell(at + c * kColumn + kRow, 0x8A70 + c, 16);
    }
    ContinueDigitShow(player);
    HudRedraw(player);
    SlotDownCheck(player);
    return;
  }
  const uint32_t index = Index(player);
  // An attack button leaves one tick, which the next line uses up, so each press drops a digit.
  if (pressed & (kPush1 | kPush2)) wr8(player + kPlTick, 1);
  wr8(player + kPlTick, rd8(player + kPlTick) - 1);
  if (rd8(player + kPlTick) == 0) {
    wr8(player + kPlTick, 180);
    wr8(player + kPlCountdown, BcdDown(rd8(player + kPlCountdown)));
    // Past 0 the BCD count wraps to 0x99, and the wait is given up before that value could be
    // drawn.
    if (rd8(player + kPlCountdown) == 0x99) return SlotToName(player);
    ContinueDigitShow(player);
  }
  bool go = false;
  if (FreePlay()) {
    if (IsNetGame()) {
      const int32_t p = int32_t(index);
      if (rd8(player + kPlCountdown) > 1) RequestNetJoin(p);
      // The tick reads 180 here just on the frame a digit has dropped, so the answer is checked
      // once, as the count reaches 1.
      if (rd8(player + kPlTick) == 180 && rd8(player + kPlCountdown) == 1 && GetNetJoinRequest(p) == 3) {
        CheckNetJoinAccepted(p);
      }
      // While the request reads 0 the tick is put back each frame, and time alone no longer lowers
      // the digit.
      if (GetNetJoinRequest(p) == 0) wr8(player + kPlTick, 180);
    }
    go = StartPressed(player);
  } else if (SeparateSlots()) {
    // A slot with its own credits continues as soon as one is there; the shared forms also need
    // the start button. A continue takes one credit, whatever joining costs.
    go = rd8(credit) != 0;
  } else {
    go = rd8(credit) != 0 && StartPressed(player);
  }
  if (!go) return;
  if (!FreePlay()) wr8(credit, rd8(credit) - 1);
  // Counts the continue before SlotEnter sets the player up again, which is also the order used
  // for a net join.
  ContinueAccept(player);
  SlotEnter(player, credit);
}

void Over(uint32_t player) {
  if (Cleared() || (ContinueTaskRunning() && birch_sys.continue_state == 4)) return SlotClose(player);
  wr8(player + kPlCount, rd8(player + kPlCount) - 1);
  if (rd8(player + kPlCount) == 0) {
    ProcessNetQuitRequest(int32_t(Index(player)));
    // State 0 is the idle slot again, so the place can be joined once more during the same game.
    SetState(player, 0, 0);
    SlotFree(player);
    return;
  }
  if (BlinkPhase()) PanelText(player, kBirchBlankText);
  else PanelPicture(player, kBirchPanelGameOverPicture);
}

// ---- Character select ----------------------------------------------------------------------

bool Taken(uint32_t player, uint32_t character) {
  for (uint32_t n = 0; n < 3; ++n) {
    const uint32_t other = A5() + kPlayers + n * kPlayerBytes;
    // The player's own record is passed over, or his present choice would count as taken; inactive
    // records may hold an old character.
    if (other == player || rd8(other + kObjActive) == 0) continue;
    if (rd8(other + kObjCharacter) == character) return true;
  }
  return false;
}

// One step of the choice in a direction, with its sound, past the taken
// characters.
void StepCharacter(uint32_t player, int32_t direction) {
  uint32_t c = rd8(player + kObjCharacter) % 3;
  for (int i = 0; i < 3; ++i) {
    birch_sound(71);
    // The 3 added keeps a step left of 0 from going negative: 0 - 1 + 3 gives 2. Three tries go
    // right round, so with both others taken the player ends on his own character. The sound plays
    // for each character tried.
    c = uint32_t(int32_t(c) + direction + 3) % 3;
    if (!Taken(player, c)) break;
  }
  wr8(player + kObjCharacter, c);
}

void Move(uint32_t player, uint32_t held, uint32_t pressed) {
  const uint32_t bits[2] = {kRight, kLeft};
  for (uint32_t d = 0; d < 2; ++d) {
    // Right is looked at first and the loop returns after a held direction, so with both held
    // right wins. A new press steps at once, and holding repeats each 20 frames.
    if (!(held & bits[d])) continue;
    bool act = (pressed & bits[d]) != 0;
    if (!act) {
      wr8(player + kPlCount, rd8(player + kPlCount) - 1);
      act = rd8(player + kPlCount) == 0;
    }
    if (act) {
      wr8(player + kPlCount, 20);
      StepCharacter(player, d == 0 ? 1 : -1);
    }
    return;
  }
  // Letting go rewinds the repeat, so the next hold waits its full 20 frames.
  wr8(player + kPlCount, 20);
}

void Seconds(uint32_t player) {
  cpu.d0 = rd8(player + kPlCountdown);
  cpu.a1 = Panel(player) + 11 * kColumn + 2 * kRow;
  cpu.d2 = 17;
  birch_draw_big_bcd2();
}

void SelectShow(uint32_t player) {
  wr8(player + kPlSlotStep, 2);
  wr8(player + kPlExpression, 0);
  // BCD, so 21 seconds of 60 ticks each. The choice runs out when the count passes 0, after 22
  // steps or 1320 frames.
  wr8(player + kPlCountdown, 0x21);
  wr8(player + kPlTick, 60);
  wr8(player + kPlCount, 20);
  FillPanel(player, 4 * kColumn + 2 * kRow, 12, 2, kPanelBlank, 0);
  const char* title[2] = {"PLAYER ", " SELECT"};
  for (uint32_t r = 0; r < 2; ++r)
    for (uint32_t c = 0; c < 7; ++c)
      PutCell(Panel(player) + (4 + c) * kColumn + (2 + r) * kRow, 0x8800 + uint8_t(title[r][c]), 16);
  Seconds(player);
  // These two rows lie below the four-row panel, so filling the panel does not remove them;
  // leaving the select blanks them separately.
  for (uint32_t c = 0; c < 4; ++c) {
    PutCell(Panel(player) + c * kColumn + 4 * kRow, 0x8A00 + c, 4);
    PutCell(Panel(player) + c * kColumn + 5 * kRow, 0x8A10 + c, 4);
  }
  // The order matters: LevelMin may raise the level, LevelThresholds looks up the scores for that
  // level, and the redraw comes after both.
  CharMakeFree(player);
  LevelMin(player);
  LevelThresholds(player);
  HudRedraw(player);
}

void Finish(uint32_t player) {
  SetState(player, 4, 0);
  wr8(player + 3, 2);
  wr8(player + 4, 0);
  cpu.a0 = player;
  birch_player_char_params();
  // SlotEnter can come here through SelectFinish without any select frame, so the level and its
  // scores are settled here, before the character is set up.
  LevelMin(player);
  LevelThresholds(player);
  cpu.a0 = player;
  birch_player_char_setup();
  FillPanel(player, 4 * kRow, 4, 2, kBlank1, 0);
}

void SelectStep(uint32_t player, uint32_t held, uint32_t pressed) {
  bool time_left = true;
  wr8(player + kPlTick, rd8(player + kPlTick) - 1);
  if (rd8(player + kPlTick) == 0) {
    wr8(player + kPlTick, 60);
    wr8(player + kPlCountdown, BcdDown(rd8(player + kPlCountdown)));
    // The wrapped count is not drawn; it ends the select with the character now shown, just as an
    // attack button does.
    if (rd8(player + kPlCountdown) == 0x99) time_left = false;
    else Seconds(player);
  }
  if (time_left && !(pressed & (kPush1 | kPush2))) {
    Move(player, held, pressed);
    // Done on each frame, because the game goes on during the select and the camera may pass a
    // point that raises the lowest level.
    LevelMin(player);
    LevelThresholds(player);
    HudRedraw(player);
    return;
  }
  Finish(player);
}

void Select(uint32_t player, uint32_t credit, uint32_t held, uint32_t pressed) {
  if (Cleared()) {
    FillPanel(player, 4 * kRow, 4, 2, kBlank1, 0);
    return SlotToName(player);
  }
  if (!TwoPlayerLayout()) {
    SlotBuyLives(player, credit);
    // With three players for the three characters there is nothing left to choose, so a select
    // still open is ended.
    if (rd8(A5() + kPlayerCount) >= 3) return SelectFinish(player);
  }
  if (rd8(player + kPlSlotStep) == 0) return SelectShow(player);
  SelectStep(player, held, pressed);
}

// A row of the level table is valid when it lies in the table at a row's
// start; anything else reads as the row of the player's level.
uint32_t ThresholdRow(uint32_t player) {
  const uint32_t table = Addr(kBirchLevelUpScoreTable);
  const uint32_t row = rd32(player + kPlThresholdRow);
  // A row is 16 words, 64 bytes. The remainder test turns down an address inside the table that is
  // not the start of a row.
  if (row >= table && row < table + sizeof kBirchLevelUpScoreTable && (row - table) % 64 == 0) return row;
  return table + 64 * (rd8(player + kPlLevel) & 15);
}

}  // namespace

void birch_panel_task() {
  for (;;) {
    birch_sleep(1);
    cpu.a5 = BirchA5();
    // With kGameKind 0 a credit ends this task before the slots are stepped, so no slot can take
    // it.
    if (rd8(cpu.a5 + kGameKind) == 0 && rd8(cpu.a5 + kCredits) != 0) birch_task_exit();
    birch_slots_step();
  }
}

void birch_slots_step() {
  const uint32_t a5 = A5();
  const uint32_t players = TwoPlayerLayout() ? 2 : 3;
  for (uint32_t n = 0; n < players; ++n) {
    const uint32_t player = a5 + kPlayers + n * kPlayerBytes;
    // The two-player layout shares one credit byte; otherwise each slot has a 16-bit handle that
    // leads to its own or a common byte.
    const uint32_t credit = TwoPlayerLayout() ? a5 + kCredits : BirchHandleAddr(rd16(a5 + kCreditHandles + 2 * n));
    const uint32_t held = rd8(a5 + kPlayerInputs + 2 * n);
    const uint32_t pressed = held & ~rd8(a5 + kPlayerInputs + 2 * n + 1);
    // States count in twos: 0 idle, 2 select, 4 play, 6 continue, 8 name entry, 10 over.
    switch (rd8(player + kPlSlotState) / 2) {
      case 0: Idle(player, credit); break;
      case 1: Select(player, credit, held, pressed); break;
      case 2: Play(player, credit); break;
      case 3: Continue(player, credit, pressed); break;
      case 4:
        cpu.a0 = player;
        cpu.d5 = held;
        cpu.d6 = pressed;
        birch_name_entry();
        break;
      case 5: Over(player); break;
      default: break;  // 12: out for the rest of the game
    }
  }
}

void birch_slot_net_join(int32_t index) {
  if (index < 0 || index > 2) return;
  // The slot routines pass their arguments in the registers, so the caller's are put back whole at
  // the end.
  const CpuState saved = cpu;
  cpu.a5 = BirchA5();
  const uint32_t player = cpu.a5 + kPlayers + uint32_t(index) * kPlayerBytes;
  cpu.a0 = player;
  if (!Cleared()) {
    // Joins as an accepted continue does, but charges no credit here. An index outside 0 to 2 or a
    // cleared game does nothing.
    ContinueAccept(player);
    const uint32_t credit =
        TwoPlayerLayout() ? cpu.a5 + kCredits : BirchHandleAddr(rd16(cpu.a5 + kCreditHandles + 2 * uint32_t(index)));
    SlotEnter(player, credit);
  }
  cpu = saved;
}

namespace {

void SlotEnter(uint32_t player, uint32_t credit) {
  const uint32_t a5 = A5();
  // Makes the player count in Taken, so the others' choices avoid his character from now on.
  wr8(player + kObjActive, 4);
  wr8(player + 2, 6);
  wr8(player + 3, 0);
  wr16(player + 4, 0);
  wr16(player + kObjLinked, 0);
  wr8(player + kObjLinkFlag, 0);
  cpu.a0 = player;
  birch_player_obj_start();
  // The lives of a join: one credit's less one, and every further credit of
  // a slot of its own taken at once.
  const uint8_t per_credit = rd8(a5 + kLivesPerCredit);
  wr8(player + kPlLives, uint8_t(per_credit - 1));
  if (SeparateSlots() && !FreePlay()) {
    ccr_set(0);
    // At three lives a credit with two further credits in, the stock goes from 2 to 5 to 8 and the
    // credit byte is emptied.
    for (uint32_t n = rd8(credit); n > 0; --n) BcdAddByte(player + kPlLives, per_credit);
    wr8(credit, 0);
  }
  birch_play_clock_min2();
  if (!TwoPlayerLayout() && rd8(a5 + kPlayerCount) >= 3) {
    // Blanked before SelectFinish, which draws the new panel; the other way round the panel would
    // be wiped.
    FillPanel(player, 0, 16, 4, kPanelBlank, 0);
    SelectFinish(player);
  } else {
    SetState(player, 2, 0);
    FillPanel(player, 0, 16, 4, kPanelBlank, 0);
    CharMakeFree(player);
  }
  // Task slot 14 is emptied first, so that the new task replaces what ran there.
  birch_kill(14);
  birch_create(14, birch_routine_task_10, 8);
}

void SlotBuyLives(uint32_t player, uint32_t credit) {
  if (!SeparateSlots()) return;
  const uint8_t per_credit = rd8(A5() + kLivesPerCredit);
  if (FreePlay()) {
    if (!StartPressed(player)) return;
    // In free play each start press adds one credit's lives, up to 99: at 0x98 three more would
    // carry, and the stock is set to 0x99.
    if (rd8(player + kPlLives) != 0x99) {
      ccr_set(0);
      if (BcdAddByte(player + kPlLives, per_credit)) wr8(player + kPlLives, 0x99);
    }
  } else {
    const uint8_t before = rd8(player + kPlLives);
    while (rd8(credit) != 0) {
      // A stock that would pass 99 keeps the credit.
      const uint8_t prev = rd8(player + kPlLives);
      ccr_set(0);
      // At 0x97 with three lives a credit the sum carries, so the stock goes back to 0x97 and the
      // credit stays for a later frame.
      if (BcdAddByte(player + kPlLives, per_credit)) {
        wr8(player + kPlLives, prev);
        break;
      }
      wr8(credit, rd8(credit) - 1);
    }
    // The counter is redrawn just when the stock has changed.
    if (rd8(player + kPlLives) == before) return;
  }
  cpu.a0 = player;
  birch_hud_draw_counter();
}

void SlotDownCheck(uint32_t player) {
  const uint32_t a5 = A5();
  const uint32_t active = rd8(a5 + kPlayers) | rd8(a5 + kPlayers + kPlayerBytes) | rd8(a5 + kPlayers + 2 * kPlayerBytes);
  if (rd8(a5 + kBanner) == 0) {
    cpu.a0 = player;
    birch_hud_clear_panel();
  }
  // The three active bytes are combined, so 2 means that at least one player has 2 and no other
  // bit is set in any. A single player still at 4 keeps the continue task from starting.
  if (active == 2 && !ContinueTaskRunning()) {
    // Zeroed before the task starts, or a 4 left from an earlier one would close the idle slots.
    birch_sys.continue_state = 0;
    birch_create(4, birch_continue_task);
  }
}

void ContinueAccept(uint32_t player) {
  const uint32_t a5 = A5();
  CountPlayerDown(int32_t(Index(player)));
  // The player's own count stops at 99 instead of wrapping to 0.
  if (rd8(player + kPlContinues) != 0x99) {
    ccr_set(0);
    BcdAddByte(player + kPlContinues, 1);
  }
  wr16(a5 + kContinueCount, 1);
  ccr_set(0);
  BcdAddByte(a5 + kContinuesUsed + 1, rd8(a5 + kContinueCount + 1));
  // Adds with the carry the line above left in the extend flag, so no ccr_set may come between the
  // two.
  BcdAddByte(a5 + kContinuesUsed, rd8(a5 + kContinueCount));
}

void ContinueDigitShow(uint32_t player) {
  cpu.d0 = rd8(player + kPlCountdown);
  // Column 12 is right after the eight-cell picture that Continue draws from column 4.
  cpu.a1 = Panel(player) + 12 * kColumn + 2 * kRow;
  cpu.d2 = 17;
  birch_draw_big_digit();
}

void SlotToName(uint32_t player) {
  MarkNetPlayerActive(int32_t(Index(player)));
  // The next pass of birch_slots_step hands the record to birch_name_entry, starting at step 0.
  SetState(player, 8, 0);
}

void SlotClose(uint32_t player) {
  // State 12 matches no case in birch_slots_step, so the slot stays out and the picture drawn
  // below is left standing.
  wr8(player + kPlSlotState, 12);
  SlotFree(player);
  PanelPicture(player, kBirchPanelGameOverPicture);
}

void SlotFree(uint32_t player) {
  const uint32_t a5 = A5();
  wr8(player + kObjActive, 0);
  wr16(player + 2, 0);
  wr16(player + 4, 0);
  // The level goes back to 0, so the next player to join starts from what LevelMin allows and not
  // from the old level.
  wr8(player + kPlLevel, 0);
  wr32(player + kPlThreshold, 0);
  wr8(a5 + kPlayersIn, rd8(a5 + kPlayersIn) & ~(1u << Index(player)));
  wr8(a5 + kPlayerCount, rd8(a5 + kPlayerCount) - 1);
}

void SelectFinish(uint32_t player) {
  // Comes first because Finish loads the parameters of the character chosen.
  CharMakeFree(player);
  Finish(player);
  HudRedraw(player);
}

void CharMakeFree(uint32_t player) {
  uint32_t c = rd8(player + kObjCharacter) % 3;
  // Keeps the present character if it is free, else tries the next ones upward: a taken 2 goes to
  // 0, then 1.
  for (int i = 0; i < 3 && Taken(player, c); ++i) c = (c + 1) % 3;
  wr8(player + kObjCharacter, c);
}

void LevelMin(uint32_t player) {
  const uint32_t a5 = A5();
  // With this unlockable on, the place in the game no longer matters and the player has the top
  // level.
  if (rd8(a5 + kGameKind) != 0 && IsUnlockableOn(13)) {
    wr8(player + kPlLevel, 15);
    return;
  }
  const uint32_t stage = rd8(a5 + kStage), round = rd8(a5 + kRound);
  const uint32_t scroll = rd16(a5 + kCameraX);
  uint32_t minimum = 0;
  // The further the game has come, the higher the lowest level: stage 2, round 1 gives 2 until the
  // camera reaches 1280, then 3.
  switch (stage) {
    case 1: minimum = round == 0 && scroll < 1280 ? 0 : 1; break;
    case 2:
      minimum = round == 0 ? 2 : round == 1 ? (scroll < 1280 ? 2 : 3) : round == 2 ? 3 : (scroll < 960 ? 3 : 4);
      break;
    case 3: minimum = 5; break;
    case 4: minimum = 6; break;
    case 5: minimum = 7; break;
    case 6: minimum = round <= 2 ? 8 : 9; break;
    // Past the last stage the table has no further row: the highest level.
    case 7: minimum = 15; break;
    default: break;
  }
  // Raises alone: a level already earned above the minimum is kept.
  if (rd8(player + kPlLevel) < minimum) wr8(player + kPlLevel, minimum);
}

void LevelThresholds(uint32_t player) {
  const uint32_t table = Addr(kBirchLevelUpScoreTable);
  const uint32_t level = rd8(player + kPlLevel) & 15;
  // At score 0 the row follows the level the player starts at; later the stored row stays, so the
  // scores still count from that start. At level 2 on row 2 the threshold is 0x23000 and the next
  // pointer leads to 0x50000.
  const uint32_t row = rd32(player + kPlScore) == 0 ? table + 64 * level : ThresholdRow(player);
  wr32(player + kPlThresholdRow, row);
  wr32(player + kPlThreshold, rd32(row + 4 * level));
  wr32(player + kPlThresholdNext, row + 4 * level + 4);
}

}  // namespace

void birch_play_clock_min2() {
  const uint32_t a5 = A5();
  // A clock with 2 or more in this byte is left alone; otherwise all three bytes are written, so
  // nothing of the old time remains.
  if (rd8(a5 + kPlayTime + 2) >= 2) return;
  wr8(a5 + kPlayTime, 0);
  wr8(a5 + kPlayTime + 1, 0);
  wr8(a5 + kPlayTime + 2, 2);
}

// The routines as the program calls them: a0 the player record, a6 its
// credit byte.
void birch_slot_enter() { SlotEnter(cpu.a0, cpu.a6); }
void birch_slot_buy_lives() { SlotBuyLives(cpu.a0, cpu.a6); }
void birch_slot_down_check() { SlotDownCheck(cpu.a0); }
void birch_continue_accept() { ContinueAccept(cpu.a0); }
void birch_slot_to_name() { SlotToName(cpu.a0); }
void birch_slot_close() { SlotClose(cpu.a0); }
void birch_slot_free() { SlotFree(cpu.a0); }
void birch_select_finish() { SelectFinish(cpu.a0); }
void birch_char_make_free() { CharMakeFree(cpu.a0); }
void birch_level_min() { LevelMin(cpu.a0); }
void birch_level_thresholds() { LevelThresholds(cpu.a0); }
