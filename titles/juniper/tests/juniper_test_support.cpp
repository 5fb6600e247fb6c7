/*
 * Sets up and inspects the emulated machine for the tests, working directly on the global z80 and
 * z80mem, so all helpers share one machine and StartProgram discards whatever a previous test left
 * there. Commands go in through the program's own routine and come out by reading its ring in
 * memory. Sound calls are gathered in a list outside the SoundCalls object.
 */
#include "titles/juniper/tests/juniper_test_support.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "shell/menus/confirm_screen.h"
#include "shell/sound/sound_manager.h"
#include "titles/juniper/data/rom_image.h"
#include "titles/juniper/port/port_frame.h"
#include "titles/juniper/port/render.h"
#include "titles/juniper/port/sound.h"
#include "titles/juniper/system/frame.h"
#include "titles/juniper/system/ram_map.h"
#include "titles/juniper/system/services.h"

namespace junipertest {

void StartProgram() {
  z80 = Z80Cpu{};
  z80mem = Z80Memory(kJuniperRomImage);
  // These writes have to follow the image assignment above, which replaces the whole memory.
  for (int i = 0; i < 2; ++i) {
    z80mem.wr8(jrom::kLabelDash[i], 'P');
    z80mem.wr8(jrom::kLabelU[i], jrom::kTextEnd);
  }
  z80mem.wr8(jram::kSwitchesA, 0xFF);
  z80mem.wr8(jram::kSwitchesB, 0xFF);
  juniper_power_up();
  juniper_port_values_reset();
  juniper_render_reset();
  juniper_sound_reset();
  StartModeRequest = -1;
}

std::string TextLine(int row) {
  std::string line;
  for (int column = 2; column < 30; ++column) {
    // Neighbouring columns lie 32 cells apart, so column 2 of row 5 is at offset 69.
    const uint8_t c = z80mem.rd8(uint16_t(jram::kTextCodes + column * 32 + row));
    line += (c >= 0x20 && c < 0x7F) ? char(c) : '.';
  }
  return line;
}

uint8_t Colour(uint16_t cell) { return z80mem.rd8(uint16_t(cell + jram::kAttributeOffset)); }

void Post(uint8_t d, uint8_t e) {
  z80.set_d(d);
  z80.set_e(e);
  juniper_post_command();
}

std::string TakePosts() {
  std::string posts;
  uint16_t at = z80mem.rd16(jram::kCommandRead);
  // Only the low byte advances and wraps within its page; the mask needs kCommandRingEnd to be a
  // power of two.
  const auto next = [](uint16_t a) { return uint16_t((a & 0xFF00) | ((a + 1) & (jram::kCommandRingEnd - 1))); };
  // 0xFF marks a free cell, so each byte taken is set back to it.
  while (z80mem.rd8(at) != 0xFF) {
    const uint8_t d = z80mem.rd8(at);
    z80mem.wr8(at, 0xFF);
    at = next(at);
    const uint8_t e = z80mem.rd8(at);
    z80mem.wr8(at, 0xFF);
    at = next(at);
    if (!posts.empty()) posts += ' ';
    posts += std::to_string(d) + "," + std::to_string(e);
  }
  z80mem.wr16(jram::kCommandRead, at);
  return posts;
}

namespace {
std::vector<std::string> g_sound_calls;
}  // namespace

// The list and the observer are global: a second object alive at once would clear the first one's
// calls, and its end would stop the recording.
SoundCalls::SoundCalls() {
  g_sound_calls.clear();
  SetSoundCallObserver([](const SoundCall& c) {
    std::string text = std::string(c.name) + "(";
    if (c.argc >= 1) text += std::to_string(c.a);
    if (c.argc >= 2) text += ", " + std::to_string(c.b);
    g_sound_calls.push_back(text + ")");
  });
}

SoundCalls::~SoundCalls() { SetSoundCallObserver(nullptr); }

std::string SoundCalls::Take() {
  std::string all;
  for (const std::string& c : g_sound_calls) all += (all.empty() ? "" : "; ") + c;
  g_sound_calls.clear();
  return all;
}

void PutScore(uint16_t at, uint32_t bcd) {
  z80mem.wr8(at, uint8_t(bcd >> 16));
  z80mem.wr8(uint16_t(at + 1), uint8_t(bcd >> 8));
  z80mem.wr8(uint16_t(at + 2), uint8_t(bcd));
}

uint32_t GetScore(uint16_t at) {
  return uint32_t(z80mem.rd8(at) << 16 | z80mem.rd8(uint16_t(at + 1)) << 8 | z80mem.rd8(uint16_t(at + 2)));
}

}  // namespace junipertest
