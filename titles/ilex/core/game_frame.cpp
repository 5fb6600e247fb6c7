/*
 * Runs one frame of the game program by calling a fixed table of steps from top to bottom. The
 * steps share no arguments: they hand data on through the work-RAM image, so their order is part
 * of the behaviour. The table of service handlers, looked up by command number, is defined here
 * too.
 */
#include "titles/ilex/core/game_frame.h"

#include "titles/ilex/core/address_map.h"
#include "titles/ilex/core/program.h"
#include "titles/ilex/core/work_ram.h"
#include "titles/ilex/map/map.h"
#include "titles/ilex/port/inputs.h"
#include "titles/ilex/text/text_layer.h"

namespace {

using namespace ilexmap;

void (*g_observer)(const char*) = nullptr;

void CountFrame() { ilex_wr16(kFrameCount, ilex_rd16(kFrameCount) + 1u); }
void DecodeSwitches() {
  ilex_decode_switches_a();
  ilex_decode_switches_b();
}
void ModeBank() { SelectRomBank(3); }
// The mode byte indexes the table, so the bound must match its four entries; a byte of 4 or more
// runs nothing that frame.
void RunMode() {
  static void (*const kModes[4])() = {ilex_boot_mode, ilex_attract_mode, ilex_game_mode, ServiceModeFrame};
  const uint8_t mode = ilex_rd8(kGameMode);
  if (mode < 4) kModes[mode]();
}
void FrameBank() { SelectRomBank(ilex_rd8(kFrameBank)); }

struct Step {
  const char* name;
  void (*run)();
};
// The count moves first, so the palette step tests the new value. Scroll bytes written by the mode
// routine reach the display registers a frame later, as the copy runs before it.
constexpr Step kSteps[] = {
    {"frame count", CountFrame},      {"palette", ilex_palette_step},  {"scroll", ilex_scroll_regs},
    {"inputs", ilex_merge_inputs},    {"switch write", ilex_write_switch_bytes},
    {"sound code", PopSoundCode},     {"coins", ilex_coin_step},       {"switch decode", DecodeSwitches},
    {"bank 3", ModeBank},             {"game mode", RunMode},          {"frame bank", FrameBank},
};
static_assert(sizeof kSteps / sizeof kSteps[0] == 11);

}  // namespace

// The position is the command number, so entries can't be reordered.
const IlexServiceHandler kIlexServiceHandlers[kIlexServiceCommands] = {
    ClearTextAndDrawScores, ClearTextRows,   PrintMessage,       EraseMessage,    SetScoreColour,    EraseCreditMessage,
    ilex_draw_map_screens,  DrawLivesIcons,  DrawWeaponPanel,    DrawCoinageLine, DrawExtendTable,   DrawHighScoreTable,
    AddScoreRequest,        DrawStageClock,  ClearBgLayer,       DrawTestGrid,    DrawCharacterChart,
};

void ilex_game_frame() {
  // The observer hears a name before its step runs and so sees the state that step starts from.
  for (const Step& s : kSteps) {
    if (g_observer != nullptr) g_observer(s.name);
    s.run();
  }
}

void ilex_set_frame_step_observer(void (*observer)(const char* step)) { g_observer = observer; }
