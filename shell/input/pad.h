// Pad reading and button assignment: the button map from pad keys to
// game-input words, the per-player input records with edges and auto-repeat,
// the stick-to-direction conversion and hold masks of the board input, and
// an elapsed-time counter on the real-time clock.
#pragma once

#include <cstddef>
#include <cstdint>

#include "shell/system/singleton.h"

// The console's pad record as the pad library fills it (16 bytes).
struct CPadRecord {
  uint32_t time_stamp;
  uint32_t buttons;  // the console's button bits
  uint8_t x;         // stick: 0 left, 128 centre, 255 right
  uint8_t y;         // stick: 0 up, 128 centre, 255 down
  uint8_t reserved[6];

  // One sample of the pad buffer (positive logic).
  void Read();
  void Clear();
};
static_assert(sizeof(CPadRecord) == 16);
static_assert(offsetof(CPadRecord, x) == 8);

// Source keys: a pad button bit, or one of the four stick directions.
inline constexpr uint32_t kStickUpKey = 0x80000010u;
inline constexpr uint32_t kStickRightKey = 0x80000020u;
inline constexpr uint32_t kStickDownKey = 0x80000040u;
inline constexpr uint32_t kStickLeftKey = 0x80000080u;

inline constexpr int kSourceKeyCount = 18;
inline constexpr int kMaxPadPlayers = 3;
// The keys in their fixed order (the second index of the mapping).
extern const uint32_t kSourceKeys[kSourceKeyCount];

// Bits of the game-input word as the default map lays it out.
enum : uint32_t {
  kInputUp = 0x1,
  kInputDown = 0x2,
  kInputLeft = 0x4,
  kInputRight = 0x8,
  kInputStickUp = 0x10,
  kInputStickDown = 0x20,
  kInputStickLeft = 0x40,
  kInputStickRight = 0x80,
  kInputCircle = 0x100,
  kInputCross = 0x200,
  kInputTriangle = 0x400,
  kInputSquare = 0x800,
  kInputL = 0x1000,
  kInputR = 0x2000,
  kInputStart = 0x4000,
  kInputSelect = 0x8000,
  kInputDecide = 0x10000,
  kInputCancel = 0x20000,
};

class CButtonMap : public CSingleton<CButtonMap> {
 public:
  CButtonMap();
  ~CButtonMap() override = default;

  // Stores the mode, sets the pad's sampling mode, keeps at most 3 players
  // and clears every mapping. Returns 1.
  int SetSamplingMode(int32_t mode, int32_t players);
  // mapping[player][key index] = mask, or |= mask when `or_mask` is set.
  // Returns 1.
  int SetMapping(int32_t player, uint32_t mask, int32_t key_index, int32_t or_mask);
  static bool IsKeyPressed(const CPadRecord& record, uint32_t key);
  bool IsPlayerKeyPressed(int32_t player, uint32_t key) const;
  // The OR of the masks of the player's pressed keys; 0 above player 2.
  uint32_t GetMappedInputs(int32_t player) const;
  void ReadPads();
  void ClearPads();

  int32_t sampling_mode = 0;
  int32_t player_count = 0;
  CPadRecord pads[kMaxPadPlayers];
  uint32_t mapping[kMaxPadPlayers][kSourceKeyCount];
};

// One player's inputs, updated once per frame.
struct CPlayerInput {
  static constexpr int32_t kRepeatStart = 968;  // repeats 32 frames after a change
  static constexpr int32_t kRepeatFire = 1000;
  static constexpr int32_t kRepeatAgain = 996;  // ... then every 4th frame

  uint32_t current = 0;
  uint32_t previous = 0;
  uint32_t pressed = 0;
  uint32_t released = 0;
  int32_t repeat_counter = kRepeatStart;
  uint32_t repeat = 0;
};

// The three players' records (module-wide).
CPlayerInput& PlayerInput(int32_t player);

// Assignment.
void SetDefaultButtonMap();
void SetButtonAssignment(int32_t type);

// Per frame.
void UpdateMappedButtons();
// One frame of a record with `now` as its input: the edges and the repeat.
void StepInputEdges(CPlayerInput& in, uint32_t now);
void ReadPadBuffer();

// The board input's pad state: the local pad for the emulated input ports.
struct BoardPadState {
  CPadRecord* pads[kMaxPadPlayers] = {nullptr, nullptr, nullptr};
  int32_t input_flags[kMaxPadPlayers] = {0, 0, 0};  // 1 while the word was built this frame
  uint16_t hold_masks[kMaxPadPlayers] = {0, 0, 0};  // bits of the player input word
  int32_t stick_directions[kMaxPadPlayers] = {0, 0, 0};  // bits 1, 2, 4, 8
  int32_t stick_edges[kMaxPadPlayers] = {0, 0, 0};
  uint32_t pending = 0;  // left for the port layers
};
BoardPadState& BoardPad();

// Bits of the player input word for a stick position, turned with the
// screen; fills the local player's stick direction and edge words.
uint32_t StickToDirectionBits(uint32_t x, uint32_t y);
int32_t GetStickDirections(int32_t player);
int32_t GetStickDirectionEdges(int32_t player);
uint32_t GetPadButtons(int32_t player);
int32_t CountPlayersWithInput();
// The console pad word of pad `pad` (0-2), active-low (0xFFFF: nothing
// held): 0x1000 up, 0x2000 right, 0x4000 down, 0x8000 left, 0x0800 START,
// 0x0100 SELECT, 0x0080 square, 0x0040 cross, 0x0020 circle, 0x0010
// triangle, 0x0008 R, 0x0004 L; the directions (pad and stick) turned with
// the screen; nothing while the HOLD switch is on (the pad's input flag
// tells). A button in the pad's hold mask reads released until it has been
// let go once.
uint16_t BuildPadButtonWord(int32_t pad);
// The pad handling of the board input and the port pad layers: analog
// sampling for three players, the default map and the screen's assignment,
// and the three pad records bound to the board pad state.
void SetUpPadHandling();
void HoldInputUntilReleased(uint32_t bits, int32_t player);
void ClearInputHold(int32_t player);  // -1: all three

// Pad compatibility entries of the port layers.
int PadStatusStub();
int PadTypeStub();
int ReturnOne();
uint32_t PadTakePending();
int PadPortStateStub(int32_t port, int32_t slot);
int ReturnZero();

// Elapsed time on the real-time clock's ticks.
class CTickTimer {
 public:
  CTickTimer() {}  // the owner calls Set first

  void Set(uint64_t ticks);
  void Pause();
  int Restart();  // 1 when the clock was read
  uint64_t GetTicks();
  int Accumulate();  // 1 when ticks were added

  uint64_t start_tick;  // 0 while not counting
  uint64_t accumulated;
  bool stopped;
};
