// HAZEL's machine as its play code sees it: the 64 KB work image, whose
// byte N is program address N (the program data, input ports, latches, the
// text layer, the game's RAM and its object records), the register file of
// one accumulator and five register pairs, and the option records and
// settings area the port keeps around them.
//
// Every access to the image goes through the accessors below, which take a
// 16-bit address: whatever the play code computes, it stays inside the
// image. Multi-byte values in the image are little-endian.
#pragma once

#include <cstddef>
#include <cstdint>

// ---- The work image ------------------------------------------------------------------

struct HazelWorkImage {
  uint8_t bytes[65536];

  uint8_t Read8(uint16_t a) const { return bytes[a]; }
  void Write8(uint16_t a, uint8_t v) { bytes[a] = v; }
  uint16_t Read16(uint16_t a) const { return uint16_t(bytes[a] | bytes[uint16_t(a + 1)] << 8); }
  void Write16(uint16_t a, uint16_t v) {
    bytes[a] = uint8_t(v);
    bytes[uint16_t(a + 1)] = uint8_t(v >> 8);
  }
  // n bytes from a, wrapping at the image's end.
  void Fill(uint16_t a, uint32_t n, uint8_t v);
  void CopyIn(uint16_t a, const uint8_t* source, uint32_t n);
  void CopyOut(uint16_t a, uint8_t* destination, uint32_t n) const;
};
static_assert(sizeof(HazelWorkImage) == 65536);
extern HazelWorkImage hazel_work;

// Program addresses the port's own code names.
namespace hazel_addr {
inline constexpr uint16_t kPort0 = 0xC000;  // system bits, active low
inline constexpr uint16_t kPort1 = 0xC001;  // player 1
inline constexpr uint16_t kPort2 = 0xC002;  // player 2
inline constexpr uint16_t kPort3 = 0xC003;  // setting switches
inline constexpr uint16_t kPort4 = 0xC004;
inline constexpr uint16_t kSoundLatch = 0xC800;  // output latch 1
inline constexpr uint16_t kTextLayer = 0xD000;   // 32 x 32 tile codes
inline constexpr uint16_t kTextColours = 0xD400;
inline constexpr uint16_t kGameVariables = 0xE000;
inline constexpr uint16_t kResetCount = 0xE000;
inline constexpr uint16_t kGameStateBytes = 0xE008;  // eight bytes
inline constexpr uint16_t kGameRunning = 0xE010;
inline constexpr uint16_t kLatchShadows = 0xE284;  // latches 1-4
inline constexpr uint16_t kLatch4Shadow = 0xE287;
inline constexpr uint16_t kScrollPosition = 0xE288;
inline constexpr uint16_t kSecondScroll = 0xE28A;
inline constexpr uint16_t kHalfRateCounter = 0xE28C;
inline constexpr uint16_t kSoundQueue = 0xE300;  // eight code bytes, 0xFF empty
inline constexpr uint16_t kHighScore = 0xE600;
inline constexpr uint16_t kScore1 = 0xE608;
inline constexpr uint16_t kScore2 = 0xE610;
inline constexpr uint16_t kStageCounter = 0xE620;
inline constexpr uint16_t kRanking = 0xE680;  // 5 x 16 bytes
inline constexpr uint16_t kTaskSlot = 0xEF87;
inline constexpr uint16_t kObjects = 0xF000;  // 96 records of 32 bytes
inline constexpr uint16_t kFrameStretch = 0xFFFF;
}  // namespace hazel_addr

inline constexpr int32_t kHazelObjectRecords = 96;
inline constexpr int32_t kHazelObjectBytes = 32;
// Object record fields every object shares.
namespace hazel_obj {
inline constexpr uint16_t kCode = 0, kAttributes = 1, kX = 2, kY = 3, kCountdown = 4, kDx = 5, kDy = 6, kKind = 7,
                          kState = 8, kFlags = 9, kItem = 10, kPopCount = 11;
}

// ---- The register file ------------------------------------------------------------------

struct HazelRegisterFile {
  uint16_t hazel_frame_count;  // presented frames
  uint16_t second_counter;
  uint16_t spare0;
  uint8_t hazel_reg_a;
  uint8_t pad;
  uint16_t hazel_reg_ix;
  uint16_t hazel_reg_iy;
  uint16_t spare1;
  uint16_t hazel_reg_bc;  // B high, C low
  uint16_t hazel_reg_de;
  uint16_t hazel_reg_hl;
};
static_assert(sizeof(HazelRegisterFile) == 20);
static_assert(offsetof(HazelRegisterFile, hazel_reg_a) == 6 && offsetof(HazelRegisterFile, hazel_reg_bc) == 14);
extern HazelRegisterFile hazel_registers;

inline uint16_t& hazel_frame_count = hazel_registers.hazel_frame_count;
inline uint8_t& hazel_reg_a = hazel_registers.hazel_reg_a;
inline uint16_t& hazel_reg_ix = hazel_registers.hazel_reg_ix;
inline uint16_t& hazel_reg_iy = hazel_registers.hazel_reg_iy;
inline uint16_t& hazel_reg_bc = hazel_registers.hazel_reg_bc;
inline uint16_t& hazel_reg_de = hazel_registers.hazel_reg_de;
inline uint16_t& hazel_reg_hl = hazel_registers.hazel_reg_hl;

// The six registers a task keeps across its waits.
struct HazelSavedRegisters {
  uint8_t a;
  uint16_t ix, iy, bc, de, hl;
};
HazelSavedRegisters hazel_save_registers();
void hazel_restore_registers(const HazelSavedRegisters& r);

// ---- The option record ---------------------------------------------------------------

struct HazelOptionRecord {
  uint16_t display_mode;    // 0, 1 horizontal placements, 2 rotated
  uint16_t ship_stock;      // 0-3: a game starts with stock + 1 ships
  uint16_t remix;           // the remix music set
  uint16_t remix_unlocked;
  uint16_t vibration;
  uint16_t buttons[2][8];   // per player: the function 0-4 each pad button drives
  uint8_t last_score[2][8];
  uint8_t ranking[5][16];   // {8 score digits, 8 name characters}, best first
  uint8_t music_volume;     // 0-8
  uint8_t effect_volume;    // 0-8
  uint16_t sum;             // byte sum of bytes 0-139
};
static_assert(sizeof(HazelOptionRecord) == 142);
static_assert(offsetof(HazelOptionRecord, buttons) == 10 && offsetof(HazelOptionRecord, last_score) == 42);
static_assert(offsetof(HazelOptionRecord, ranking) == 58 && offsetof(HazelOptionRecord, music_volume) == 138);
static_assert(offsetof(HazelOptionRecord, sum) == 140);

// The settings area the title's settings adapter shares: the shell's words,
// the settings image it loads from the save data, and the stored copy the
// game keeps (and the adapter saves), which lives through soft restarts.
struct HazelSettingsArea {
  uint32_t mode_word;  // 5: locked mode
  uint8_t pad0[4];
  uint8_t horizontal_offset;
  uint8_t pad1;
  uint8_t vertical_offset;
  uint8_t pad2;
  uint8_t output_mode;  // 1: the second output mode
  uint8_t pad3[1011];
  HazelOptionRecord image;
  uint8_t pad4[114];
  HazelOptionRecord stored;
  uint8_t pad5[114];
  uint16_t stored_valid;
  uint16_t cleared_at_start;
};
static_assert(offsetof(HazelSettingsArea, horizontal_offset) == 8 && offsetof(HazelSettingsArea, output_mode) == 12);
static_assert(offsetof(HazelSettingsArea, image) == 1024 && offsetof(HazelSettingsArea, stored) == 1280);
static_assert(offsetof(HazelSettingsArea, stored_valid) == 1536 && sizeof(HazelSettingsArea) == 1540);
extern HazelSettingsArea hazel_settings_area;

// The factory defaults of the option record (the five ranking names are
// ours).
extern const HazelOptionRecord kHazelFactoryOptions;

// The 16-bit sum of the record's first 140 bytes, each byte unsigned.
uint16_t hazel_settings_sum(const HazelOptionRecord& record);

// ---- The sound-command queue (0xE300-0xE307) ---------------------------------------------

// Puts the code in A into the first empty slot; a code other than 1 is
// dropped outside a game while the demo-sound switch (bit 7 of port 4,
// active low) is on; a full queue drops it.
void hazel_sound_queue_put();
// Takes one code (the first of 0xE300-0xE306 not 0xFF, else 0xE307
// whatever it holds), writes it to the sound latch, empties its slot, maps
// codes 39-41 to 29-31 in a game with the remix set on, and hands it to the
// sound dispatch and the music request step.
void hazel_sound_queue_service();
// Empties the queue, stops the effects and queues a music stop.
void hazel_sound_queue_stop();
// Empties the queue, then puts code 53 and 0 into its first two slots.
void hazel_sound_queue_reset();
