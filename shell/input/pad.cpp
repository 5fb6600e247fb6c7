/*
 * Turns pad samples into two views of the player's input. The button map translates a record into
 * a mask of mapped inputs, from which presses, releases and repeats are derived once per frame.
 * The board instead gets a 16-bit word in which a cleared bit means pressed, built from the raw
 * buttons, the stick and the hold masks. Both views use the records stored in the button map, so
 * the pads must be read before either is updated, and SetUpPadHandling must first link the board's
 * pointers to those records. The tick timer at the end is independent of all this.
 */
#include "shell/input/pad.h"

#include <cstring>

#include "console/ctrl.h"
#include "console/rtc.h"
#include "shell/system/power.h"
#include "shell/system/system_data.h"
#include "shell/title/title_settings.h"

namespace {

StaticSingletonUser<CButtonMap> g_button_map_user;
StaticSingletonUser<CSystemData> g_system_data_user;

CPlayerInput g_player_inputs[kMaxPadPlayers];
BoardPadState g_board_pad;

// Source key of game-input bit j of the default map.
constexpr int kDefaultKeyOfBit[16] = {2, 4, 5, 3, 6, 8, 9, 7, 13, 14, 12, 15, 10, 11, 1, 0};

// These are positions in kSourceKeys, not button bits, and must follow any change to that table's
// order.
constexpr int kKeyStickUp = 6;
constexpr int kKeyStickRight = 7;
constexpr int kKeyStickDown = 8;
constexpr int kKeyStickLeft = 9;
constexpr int kKeyCircle = 13;
constexpr int kKeyCross = 14;

constexpr uint8_t kStickLow = 64;    // below: up / left
constexpr uint8_t kStickHigh = 192;  // above: down / right

bool ValidPlayer(int32_t player) { return player >= 0 && player < kMaxPadPlayers; }

// Pad buttons and their word bits; the direction pad by screen mode.
struct ButtonBit {
  uint32_t button;
  uint16_t bit;
};
const ButtonBit kWordButtons[] = {
    {PSP_CTRL_START, 0x0800},  {PSP_CTRL_SELECT, 0x0100},   {PSP_CTRL_SQUARE, 0x0080},
    {PSP_CTRL_CROSS, 0x0040},  {PSP_CTRL_CIRCLE, 0x0020},   {PSP_CTRL_TRIANGLE, 0x0010},
    {PSP_CTRL_RTRIGGER, 0x0008}, {PSP_CTRL_LTRIGGER, 0x0004},
};
const ButtonBit kWordDirections[2][4] = {
    {{PSP_CTRL_UP, 0x1000}, {PSP_CTRL_RIGHT, 0x2000}, {PSP_CTRL_DOWN, 0x4000}, {PSP_CTRL_LEFT, 0x8000}},
    // The rotated screen turns the direction pad by a quarter.
    {{PSP_CTRL_UP, 0x8000}, {PSP_CTRL_RIGHT, 0x1000}, {PSP_CTRL_DOWN, 0x2000}, {PSP_CTRL_LEFT, 0x4000}},
};

// Without a power control object the switch counts as off.
bool HoldSwitchOn() {
  CPowerControl* power = CPowerControl::Existing();
  return power != nullptr && power->hold != 0;
}

}  // namespace

// The position in this table is also the second index of the button map's mapping array, so
// reordering it reassigns keys.
const uint32_t kSourceKeys[kSourceKeyCount] = {
    PSP_CTRL_SELECT, PSP_CTRL_START,    PSP_CTRL_UP,    PSP_CTRL_RIGHT,   PSP_CTRL_DOWN,   PSP_CTRL_LEFT,
    kStickUpKey,     kStickRightKey,    kStickDownKey,  kStickLeftKey,    PSP_CTRL_LTRIGGER, PSP_CTRL_RTRIGGER,
    PSP_CTRL_TRIANGLE, PSP_CTRL_CIRCLE, PSP_CTRL_CROSS, PSP_CTRL_SQUARE, 0x10000u,        0x20000u,
};

// ---- Pad records and the button map ----------------------------------------

void CPadRecord::Read() {
  SceCtrlData d;
  // When no sample is returned, the record keeps its last values and held buttons stay held.
  if (sceCtrlReadBufferPositive(&d, 1) < 1) return;
  // The sample is copied over the whole record byte for byte, so the two layouts have to match.
  static_assert(sizeof d == sizeof(CPadRecord));
  std::memcpy(this, &d, sizeof d);
}

void CPadRecord::Clear() { std::memset(this, 0, sizeof *this); }

CButtonMap::CButtonMap() {
  for (CPadRecord& p : pads) p.Clear();
  std::memset(mapping, 0, sizeof mapping);
}

int CButtonMap::SetSamplingMode(int32_t mode, int32_t players) {
  sampling_mode = mode;
  sceCtrlSetSamplingMode(mode);
  player_count = players < kMaxPadPlayers ? players : kMaxPadPlayers;
  // Setting the mode wipes every assignment, so the default map has to be set after this call.
  std::memset(mapping, 0, sizeof mapping);
  return 1;
}

int CButtonMap::SetMapping(int32_t player, uint32_t mask, int32_t key_index, int32_t or_mask) {
  // Callers pass fixed player and key numbers; anything else would write
  // outside the table.
  if (!ValidPlayer(player) || key_index < 0 || key_index >= kSourceKeyCount) return 1;
  uint32_t& m = mapping[player][key_index];
  // With or_mask set, the key gains inputs beside those it has; otherwise the new mask replaces
  // them.
  m = or_mask ? (m | mask) : mask;
  return 1;
}

bool CButtonMap::IsKeyPressed(const CPadRecord& record, uint32_t key) {
  // Stick keys are codes compared as whole values and tested against the stick's position. Other
  // keys are bit masks of the button word.
  switch (key) {
    case kStickUpKey: return record.y < kStickLow;
    case kStickRightKey: return record.x > kStickHigh;
    case kStickDownKey: return record.y > kStickHigh;
    case kStickLeftKey: return record.x < kStickLow;
    default: return (record.buttons & key) != 0;
  }
}

bool CButtonMap::IsPlayerKeyPressed(int32_t player, uint32_t key) const {
  return ValidPlayer(player) && IsKeyPressed(pads[player], key);
}

uint32_t CButtonMap::GetMappedInputs(int32_t player) const {
  if (!ValidPlayer(player)) return 0;
  uint32_t inputs = 0;
  for (int k = 0; k < kSourceKeyCount; ++k) {
    // Masks are merged, so several keys can give the same input and one key can give several.
    if (IsKeyPressed(pads[player], kSourceKeys[k])) inputs |= mapping[player][k];
  }
  return inputs;
}

void CButtonMap::ReadPads() {
  for (int32_t p = 0; p < player_count; ++p) pads[p].Read();
}

void CButtonMap::ClearPads() {
  for (CPadRecord& p : pads) p.Clear();
}

// A player number out of range yields player 0's state, so the reference is valid for any
// argument.
CPlayerInput& PlayerInput(int32_t player) { return g_player_inputs[ValidPlayer(player) ? player : 0]; }

// ---- Assignment ---------------------------------------------------------------

void SetDefaultButtonMap() {
  SingletonUse<CButtonMap> map;
  if (!map) return;
  for (int32_t p = 0; p < kMaxPadPlayers; ++p) {
    // Each of the 16 bits has a key of its own in the table, so replacing the mask here loses
    // nothing. Bit 0, for example, goes to key 2, the up button.
    for (int j = 0; j < 16; ++j) map->SetMapping(p, 1u << j, kDefaultKeyOfBit[j], 0);
  }
  // Decide and cancel are added to the cross and circle keys, which keep the bits the loop gave
  // them.
  map->SetMapping(0, kInputDecide, kKeyCross, 1);
  map->SetMapping(0, kInputCancel, kKeyCircle, 1);
  SetButtonAssignment(0);
}

// Changes player 0's stick keys only; a type other than 0 or 1 leaves the map as it is.
void SetButtonAssignment(int32_t type) {
  SingletonUse<CButtonMap> map;
  if (!map) return;
  if (type == 0) {
    // The stick moves like the direction pad.
    map->SetMapping(0, kInputUp, kKeyStickUp, 0);
    map->SetMapping(0, kInputDown, kKeyStickDown, 0);
    map->SetMapping(0, kInputLeft, kKeyStickLeft, 0);
    map->SetMapping(0, kInputRight, kKeyStickRight, 0);
  } else if (type == 1) {
    map->SetMapping(0, kInputStickUp, kKeyStickUp, 0);
    map->SetMapping(0, kInputStickDown, kKeyStickDown, 0);
    map->SetMapping(0, kInputStickLeft, kKeyStickLeft, 0);
    map->SetMapping(0, kInputStickRight, kKeyStickRight, 0);
    // These two must come after the replacing calls above, which would erase them. Stick left then
    // gives both its own input and decide, and stick down its own and cancel.
    map->SetMapping(0, kInputDecide, kKeyStickLeft, 1);
    map->SetMapping(0, kInputCancel, kKeyStickDown, 1);
  }
}

// ---- Per frame ----------------------------------------------------------------

void UpdateMappedButtons() {
  SingletonUse<CButtonMap> map;
  const bool hold = HoldSwitchOn();
  for (int32_t p = 0; p < kMaxPadPlayers; ++p) {
    // Hold, or a missing map, is passed on as no input, so keys that were down are reported as
    // released once.
    StepInputEdges(g_player_inputs[p], (hold || !map) ? 0 : map->GetMappedInputs(p));
  }
}

void StepInputEdges(CPlayerInput& in, uint32_t now) {
  const uint32_t before = in.current;
  in.previous = before;
  in.current = now;
  // Going from 0110 to 0011 gives pressed 0001 and released 0100; the bit that stayed down is in
  // neither.
  in.pressed = now & ~before;
  in.released = before & ~now;
  // Any change, even one more key while others stay down, starts the repeat delay afresh.
  if (now != before) {
    in.repeat_counter = CPlayerInput::kRepeatStart;
    in.repeat = 0;
    return;
  }
  in.repeat_counter = now == 0 ? CPlayerInput::kRepeatStart : in.repeat_counter + 1;
  if (in.repeat_counter >= CPlayerInput::kRepeatFire) {
    // A repeat lasts a single step. The counter then climbs from kRepeatAgain rather than
    // kRepeatStart, so later repeats have their own interval.
    in.repeat_counter = CPlayerInput::kRepeatAgain;
    in.repeat = now;
  } else {
    in.repeat = 0;
  }
}

void ReadPadBuffer() {
  SingletonUse<CButtonMap> map;
  if (map) map->pads[0].Read();
}

// ---- Board pad state -----------------------------------------------------------

BoardPadState& BoardPad() { return g_board_pad; }

uint32_t StickToDirectionBits(uint32_t x, uint32_t y) {
  const uint8_t sx = uint8_t(x), sy = uint8_t(y);
  // The directions are stored under the system data's local player, or player 0 when that number
  // is missing or out of range.
  SingletonUse<CSystemData> data;
  int32_t p = data ? data->local_player : 0;
  if (!ValidPlayer(p)) p = 0;
  const int32_t mode = data ? data->GetScreenMode() : 0;
  const int32_t old = g_board_pad.stick_directions[p];
  int32_t dirs = 0;
  uint32_t result = 0;
  // Positions 64 to 192 count as centred, the same limits IsKeyPressed uses.
  const bool up = sy < 64, down = sy >= 193, left = sx < 64, right = sx >= 193;
  if (mode != 2) {
    if (up) result |= 0x1000;
    if (down) result |= 0x4000;
    if (left) result |= 0x8000;
    if (right) result |= 0x2000;
  } else if (GetRotatedControlType(p) != 0) {
    // Here the stick gives no button bits at all; its directions are kept apart, to be read
    // through GetStickDirections and GetStickDirectionEdges.
    if (up) dirs |= 4;
    if (down) dirs |= 1;
    if (left) dirs |= 8;
    if (right) dirs |= 2;
  } else {
    // The picture is turned by a quarter: so is the stick.
    if (up) result |= 0x8000;
    if (down) result |= 0x2000;
    if (left) result |= 0x4000;
    if (right) result |= 0x1000;
  }
  g_board_pad.stick_directions[p] = dirs;
  // An edge is a direction that was not set at the previous call, so calling twice within a frame
  // would lose it. In the other modes dirs is 0, which clears both fields.
  g_board_pad.stick_edges[p] = dirs & ~old;
  return result;
}

int32_t GetStickDirections(int32_t player) {
  return ValidPlayer(player) ? g_board_pad.stick_directions[player] : 0;
}

int32_t GetStickDirectionEdges(int32_t player) {
  return ValidPlayer(player) ? g_board_pad.stick_edges[player] : 0;
}

uint32_t GetPadButtons(int32_t player) {
  if (!ValidPlayer(player)) return 0;
  const CPadRecord* pad = g_board_pad.pads[player];
  return pad != nullptr ? pad->buttons : 0;
}

int32_t CountPlayersWithInput() {
  int32_t n = 0;
  for (int32_t f : g_board_pad.input_flags) n += f != 0;
  return n;
}

// The word starts with all bits set and each pressed button clears its own: cross alone, bit
// 0x0040, gives 0xFFBF. An invalid pad reads as nothing pressed.
uint16_t BuildPadButtonWord(int32_t pad) {
  if (!ValidPlayer(pad)) return 0xFFFF;
  uint16_t given = 0xFFFF;
  if (HoldSwitchOn()) {
    // The flag says whether this pad's input is being accepted, not whether a button is down;
    // CountPlayersWithInput adds these flags up.
    g_board_pad.input_flags[pad] = 0;
  } else {
    g_board_pad.input_flags[pad] = 1;
    const CPadRecord* record = g_board_pad.pads[pad];
    if (record != nullptr) {
      SingletonUse<CSystemData> data;
      const int rotated = data && data->GetScreenMode() == 2 ? 1 : 0;
      for (const ButtonBit& b : kWordButtons) {
        if (record->buttons & b.button) given &= uint16_t(~b.bit);
      }
      for (const ButtonBit& b : kWordDirections[rotated]) {
        if (record->buttons & b.button) given &= uint16_t(~b.bit);
      }
      given &= uint16_t(~StickToDirectionBits(record->x, record->y));
    }
  }
  // A held bit reads as released until its button is let go.
  uint16_t& hold = g_board_pad.hold_masks[pad];
  // The shift ends the loop by pushing the last bit out of 16 bits. With 0x0040 held and cross
  // still down, 0xFFBF becomes 0xFFFF. Once cross is up, the mask bit is dropped, and the next
  // press gets through.
  for (uint16_t bit = 1; bit != 0; bit = uint16_t(bit << 1)) {
    if (!(hold & bit)) continue;
    if (!(given & bit)) given |= bit;
    else hold &= uint16_t(~bit);
  }
  return given;
}

void SetUpPadHandling() {
  SingletonUse<CSystemData> data;
  SingletonUse<CButtonMap> map;
  // Must run before the assignments below, because it clears the mapping table.
  if (map) map->SetSamplingMode(PSP_CTRL_MODE_ANALOG, kMaxPadPlayers);
  SetDefaultButtonMap();
  if (data && data->GetScreenMode() == 2) SetButtonAssignment(GetPlayerControlType(0) == 1 ? 1 : 0);
  else SetButtonAssignment(0);
  // The board state points into the button map rather than copying it, so it sees each new sample
  // without another step.
  for (int p = 0; p < kMaxPadPlayers; ++p) g_board_pad.pads[p] = map ? &map->pads[p] : nullptr;
}

void HoldInputUntilReleased(uint32_t bits, int32_t player) {
  // Only the low 16 bits are kept, matching the button word; they add to holds already in place.
  if (ValidPlayer(player)) g_board_pad.hold_masks[player] |= uint16_t(bits);
}

void ClearInputHold(int32_t player) {
  if (player == -1) {
    for (uint16_t& m : g_board_pad.hold_masks) m = 0;
  } else if (ValidPlayer(player)) {
    g_board_pad.hold_masks[player] = 0;
  }
}

// ---- Pad compatibility entries -------------------------------------------------

int PadStatusStub() { return 6; }
int PadTypeStub() { return 4; }
int ReturnOne() { return 1; }
uint32_t PadTakePending() {
  // Reading the pending value also clears it, so a second call returns 0 unless it was set again
  // in between.
  uint32_t v = g_board_pad.pending;
  g_board_pad.pending = 0;
  return v;
}
int PadPortStateStub(int32_t, int32_t slot) { return slot == -1 ? 2 : 0; }
int ReturnZero() { return 0; }

// ---- CTickTimer ------------------------------------------------------------------

void CTickTimer::Set(uint64_t ticks) {
  accumulated = ticks;
  Restart();
}

int CTickTimer::Restart() {
  stopped = false;
  SceUInt64 now = 0;
  int ok = sceRtcGetCurrentTick(&now) >= 0;
  // A start tick of 0 marks a timer that is not running, and a failed clock read leaves it that
  // way.
  start_tick = ok ? now : 0;
  return ok;
}

int CTickTimer::Accumulate() {
  if (start_tick == 0) return 0;
  SceUInt64 now = 0;
  if (sceRtcGetCurrentTick(&now) < 0) {
    accumulated = 0;
    return 0;
  }
  // Adds the time since start_tick without moving it, so a caller must pause or restart afterwards
  // or the same span counts twice. With 200 gathered, a start at 1000 and a clock at 1500 give
  // 700. A failed clock read discards the total.
  accumulated += now - start_tick;
  return 1;
}

void CTickTimer::Pause() {
  Accumulate();
  start_tick = 0;
  stopped = true;
}

uint64_t CTickTimer::GetTicks() {
  // A stopped timer returns its stored total without reading the clock.
  if (!stopped) {
    // Folds the running time in and goes on counting.
    Pause();
    Restart();
  }
  return accumulated;
}
