// What the port and the game frame call of ILEX's game program: the
// routines of the four game modes, the frame's palette, scroll, sound and
// coin steps, and the service handlers. Each is a routine over the work-RAM
// image.
#pragma once

#include <cstdint>

// The game modes (game_mode 0-3).
// Game mode 0: four frames (the sprites hidden, the random register seeded,
// the palette request raised and dropped), then the attract, or the service
// screens with the test switch.
void ilex_boot_mode();
void ilex_attract_mode();
void ilex_game_mode();
void ServiceModeFrame();

// The frame's steps.
void ilex_palette_step();  // the palette request, served every 4th frame
void ilex_scroll_regs();   // the four scroll bytes to the port's display
void PopSoundCode();       // at most one sound code leaves the ring
void ilex_coin_step();     // coins and credits

// The sound ring's writer (the game program's events queue their codes).
void PushSoundCode(uint8_t code);

// The service handlers, by command (the argument is the request's low byte;
// the handlers that take none ignore it).
void ClearTextAndDrawScores(uint8_t);  // 0
void ClearTextRows(uint8_t n);         // 1
void PrintMessage(uint8_t n);          // 2; 3 is PrintMessage(n + 0x80), the erase
void SetScoreColour(uint8_t n);        // 4
void EraseCreditMessage(uint8_t);      // 5
// 6: the background around the map position (ilex_draw_map_screens, map/map.h)
void DrawLivesIcons(uint8_t);          // 7
void DrawWeaponPanel(uint8_t n);       // 8
void DrawCoinageLine(uint8_t);         // 9
void DrawExtendTable(uint8_t);         // 10
void DrawHighScoreTable(uint8_t);      // 11
void AddScore(uint8_t n);              // 12
void DrawStageClock(uint8_t);          // 13
void ClearBgLayer(uint8_t);            // 14
void DrawTestGrid(uint8_t);            // 15
void DrawCharacterChart(uint8_t);      // 16
using IlexServiceHandler = void (*)(uint8_t argument);
inline constexpr int32_t kIlexServiceCommands = 17;
extern const IlexServiceHandler kIlexServiceHandlers[kIlexServiceCommands];

// The coin step's parts (a slot is the address of its 8-byte record).
void ilex_coin_history();
void ilex_coin_counter(uint32_t slot, uint32_t counter);
void ilex_coin_switch(uint32_t slot);
void ilex_coin_credit(uint32_t slot);

// The service screens' parts.
void ServicePage0();
void ServicePage1();
void ServiceScreenReset();
void DrawServiceSettings();
void DrawServiceCoinage();
void DrawServiceExtends();
void DrawInputBits();
void ServiceOutputs();
void SoundTest();
