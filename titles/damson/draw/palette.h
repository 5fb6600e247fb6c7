// DAMSON's colours: ten banks of 256 colours of the earlier console (bits
// 0-4 red, 5-9 green, 10-14 blue, 15 semi-transparency; 0 transparent),
// uploaded as the colour-table rows 490-499. Screens write the source table;
// the fades compute the output table from it, darkened toward black or
// brightened toward white by a level 0-31, in game task 3 on two channels.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

inline constexpr int kPaletteBanks = 10;
inline constexpr int kBankColours = 256;
inline constexpr uint16_t kAllGameBanks = 0x1FF;  // banks 0-8

struct PaletteTable {
  uint16_t colours[kPaletteBanks * kBankColours];
  uint16_t* bank(int b) { return colours + b * kBankColours; }
};
static_assert(sizeof(PaletteTable) == 5120);

struct PaletteFadeChannel {
  uint16_t mask;  // bit b: bank b; 0: idle
  uint8_t mode;   // 0 darken-in, 1 darken-out, 2 brighten-in, 3 brighten-out
  int8_t speed;   // frames a step
  int8_t counter;
  int8_t level;
};
static_assert(sizeof(PaletteFadeChannel) == 6);

struct Palettes {
  PaletteTable source;     // what the game wants shown
  PaletteTable output;     // what is uploaded
  PaletteTable reference;  // the loaded stage and fighter colours, kept aside
  PaletteFadeChannel channels[2];
  uint8_t changed;  // steps since the last upload
};
extern Palettes palettes;

// The built-in colour tables (text, menu and fighter-select colours).
extern const std::array<uint16_t, 128> kPaletteTableA;
extern const std::array<uint16_t, 32> kPaletteTableB;
extern const std::array<uint16_t, 128> kPaletteTableC;
extern const std::array<uint16_t, 32> kPaletteTableD;
extern const std::array<uint16_t, 16> kPaletteTableE;
// The versus result's record panels, one palette a version's panel.
extern const std::array<uint16_t, 48> kResultPanelColours;

// One step on a channel at level `level` (the channel's mask chooses the
// banks), moving its level on by its mode.
void pal_darken_step(int channel, int32_t level);
void pal_brighten_step(int channel, int32_t level);

void pal_fade_start(int32_t channel, uint16_t mask, uint8_t mode, int8_t speed);
// One step on channel 0 at once: code bit 7 darkens by |code| (as a signed
// byte), else brightens by it. Channel 0 is left idle. Returns the level.
int32_t pal_fade_apply(uint16_t mask, int32_t code);
void pal_black_screen(int8_t speed);
void pal_black_screen_default();
void pal_fade_in_banks(uint16_t mask, int8_t speed);
void pal_fade_out(int8_t speed);
void pal_fade_out_default();
void pal_fade_out_banks(uint16_t mask, int8_t speed);
// From a game task: fades out and returns when the fade is over.
void pal_fade_out_wait(int8_t speed);
// Game task 3.
void pal_fade_task();

void pal_tables_init();
void pal_tables_default();
// The frame end's upload of the output banks, when a step changed them.
void pal_banks_upload_if_changed();

// From a game task, before a screen change: sound stopped, the text layer
// emptied, every bank black, the display off for a frame; returns when the
// fade-in's black has settled (the fade is over).
void screen_blank_wait();
