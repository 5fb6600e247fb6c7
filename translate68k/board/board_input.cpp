/*
 * Turns pad input and wireless frame records into active-low player words, and those into the
 * emulated port bytes. A static object hands PadsReady and UpdatePlayerWords to the shell's pad
 * code at start-up; no word is built until board_set_input_ports or board_init_pads has supplied
 * the word storage. Per frame, board_update_input_ports calls UpdatePadInput, brings the words
 * back to logical form and writes the ports and start bits. The state they share is board_input.
 */
#include "translate68k/board/board_input.h"

#include "console/ctrl.h"
#include "shell/input/pad.h"
#include "shell/input/pad_step.h"
#include "shell/system/power.h"
#include "shell/system/system_data.h"
#include "shell/title/title_settings.h"
#include "shell/netplay/wireless.h"
#include "translate68k/board/board_layout.h"

namespace {

constexpr uint16_t kNoInput = 0xFFFF;
constexpr uint16_t kStartWord = 0x0800;
constexpr int32_t kLinkJoin = 10;

BoardInput StartInput() {
  BoardInput in{};
  in.player_words[0] = in.player_words[1] = in.player_words[2] = kNoInput;
  in.start_bytes[0] = in.start_bytes[1] = kBoardLayout.io + kBoardLayout.start_port;
  in.start_masks[0] = 0x01;
  in.start_masks[1] = 0x02;
  // Player 3's mask does not fit a byte: that start bit reaches no port, as
  // on the board.
  in.start_bytes[2] = kBoardLayout.io + kBoardLayout.player3_start;
  in.start_masks[2] = 0x100;
  in.pads_pending = 1;
  in.players = 2;
  return in;
}

uint16_t Swap(uint16_t w) { return uint16_t(w << 8 | w >> 8); }

// Port and word bits.
struct ButtonBit {
  uint32_t button;
  uint16_t bit;
};

// Port bits of the word's bits.
const ButtonBit kPortBits[] = {{0x01, 0x2000}, {0x02, 0x8000}, {0x04, 0x4000}, {0x08, 0x1000},
                               {0x10, 0x0080}, {0x20, 0x0040}, {0x40, 0x0020}};

void PadSetUp() {
  SetUpPadHandling();
  board_input.pads_pending = 0;
}

bool PadsReady() { return board_input.pads_pending == 0; }

// The players' words are the board's ports of the shell's pad step.
bool UpdatePlayerWords() {
  if (board_input.words[0] == nullptr) return false;
  for (int32_t p = 0; p < board_input.players && p < 3; ++p) UpdatePlayerInputWord(p);
  return true;
}

struct InstallPadStep {
  InstallPadStep() { SetPadPortStep(PadPortStep{PadsReady, UpdatePlayerWords, true}); }
} g_install_pad_step;

}  // namespace

BoardInput board_input = StartInput();

void board_input_reset() { board_input = StartInput(); }

void board_set_input_ports(uint8_t* port1, uint8_t* port2, uint8_t* port3) {
  board_input.ports[0] = port1;
  board_input.ports[1] = port2;
  board_input.ports[2] = port3;
  board_init_pads(&board_input.player_words[0], &board_input.player_words[1], &board_input.player_words[2]);
  for (uint8_t& c : board_input.port_copies) c = 0xFF;
}

void board_init_pads(uint16_t* word1, uint16_t* word2, uint16_t* word3) {
  if (board_input.pads_pending) PadSetUp();
  board_input.words[0] = word1;
  board_input.words[1] = word2;
  board_input.words[2] = word3;
  for (uint16_t* w : board_input.words) {
    if (w != nullptr) *w = kNoInput;
  }
}

uint32_t board_get_input_word(int32_t n) {
  if (n < 0 || n > 2 || board_input.words[n] == nullptr) return kNoInput;
  return *board_input.words[n];
}

// Active-low words merge by AND: the caller starts *word at 0xFFFF, and each pressed button clears
// its bit.
void BuildPlayerInputWord(int32_t pad, uint16_t* word) {
  if (pad < 0 || pad >= kMaxPadPlayers) return;
  *word &= Swap(BuildPadButtonWord(pad));
}

// Builds player i's word in stored form. Outside wireless play the pad is used directly; in
// wireless play the local input is only queued, and the word of each player, the local one too, is
// taken from GetPlayerFrameRecord.
void UpdatePlayerInputWord(int32_t i) {
  if (i < 0 || i > 2 || board_input.words[i] == nullptr) return;
  uint16_t& word = *board_input.words[i];
  SingletonUse<CSystemData> data;
  const int32_t local = data ? data->local_player : 0;
  const int32_t state = data ? data->play_words[i] : 0;
  const bool net = IsNetGame() != 0;
  word = kNoInput;
  board_input.join_flag = 0;
  int control = 0, handshake = 0;
  if (i == local) {
    BuildPlayerInputWord(0, &word);
    if (net) {
      control = GetOwnControlWord();
      handshake = GetOwnHandshakeWord();
    }
    int32_t* link = NetLinkWord(i);
    // Outside wireless play control and handshake stay 0, so the link word alone decides. A join
    // replaces the pad's word with START alone: 0xF7FF, stored as 0xFFF7.
    if (link != nullptr && *link == kLinkJoin && control == 0 && handshake == 0) {
      word = Swap(uint16_t(kNoInput & ~kStartWord));
      board_input.join_flag = 1;
      // While the accept word is not 0 the link word keeps its value, so the next call can build
      // the press again.
      if (GetJoinAcceptWord() == 0) {
        *link = 0;
        if (!net && board_input.join_request != nullptr) *board_input.join_request = 1;
      }
    }
  }
  if (!net) {
    // State 2 lets only a join press through, states 3 and 4 nothing; other states keep the word.
    if (state == 3 || state == 4 || (state == 2 && !board_input.join_flag)) word = kNoInput;
    return;
  }
  if (i == local) {
    // Starts as no input of kind 0, so a record is queued even when the state is not 1. The kind
    // 16 record after it carries the control and handshake words.
    NetFrameRecord rec{int16_t(kNoInput), 0, 0, 0};
    if (state == 1) {
      rec = {int16_t(word), int16_t(GetStickDirections(i)), 0, 0};
      if (board_input.join_flag && TakeInputDuringQuit(i) != 1) rec = {int16_t(Swap(0xF7FF)), 0, 0, 1};
    }
    QueueLocalInput(rec);
    QueueLocalInput(NetFrameRecord{int16_t(control), int16_t(handshake), 0, 16});
  }
  const NetFrameRecord* rec = GetPlayerFrameRecord(i);
  BoardPadState& pad = BoardPad();
  // Kind 0 counts only in state 1, kind 1 in any state; no record, or another kind, means no
  // input.
  if (rec != nullptr && ((rec->kind == 0 && state == 1) || rec->kind == 1)) {
    if (rec->kind == 1 && IsQuitHandshakeRunning()) MarkInputDuringQuit(i);
    word = uint16_t(rec->input);
    const int32_t before = pad.stick_directions[i];
    pad.stick_directions[i] = rec->control;
    // Directions set now but not before: 1 before and 3 now gives 2.
    pad.stick_edges[i] = rec->control & ~before;
  } else {
    word = kNoInput;
    pad.stick_directions[i] = 0;
    pad.stick_edges[i] = 0;
  }
}

void board_update_input_ports() {
  UpdatePadInput();
  for (int n = 0; n < 3; ++n) {
    uint8_t* port = board_input.ports[n];
    if (port == nullptr) continue;
    uint16_t logical = kNoInput;
    // The exchange is done in place, so a word must be in stored form again before the next call.
    // A word left at 0xFFFF reads the same either way.
    if (board_input.words[n] != nullptr) {
      *board_input.words[n] = Swap(*board_input.words[n]);
      logical = *board_input.words[n];
    }
    uint8_t byte = 0xFF;
    // Up and square held make the word 0xEF7F; the byte then loses 0x08 and 0x10 and becomes 0xE7.
    for (const ButtonBit& b : kPortBits) {
      if (!(logical & b.bit)) byte &= uint8_t(~b.button);
    }
    *port = byte;
    board_input.port_copies[n] = byte;
    if (board_input.start_masks[n] > 0xFF) continue;  // no bit of a byte
    // Players 1 and 2 share this byte, so only the player's own bit may change.
    uint8_t& shared = *board_input.start_bytes[n];
    if (logical & kStartWord) shared |= uint8_t(board_input.start_masks[n]);
    else shared &= uint8_t(~board_input.start_masks[n]);
  }
}
