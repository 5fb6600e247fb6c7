// Sound-effect banks: ADPCM samples, each behind a 48-byte
// header, in table order (SE.DAT, COMMON_SE.DAT), and the effect table the
// module compiles in.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/audio_input/audio_input.h"

namespace tools::sound {

inline constexpr uint32_t kHeaderBytes = 48;

struct EffectEntry {
  std::string input;            // a WAV file or tone:..., read when mono is empty
  std::vector<int16_t> mono;    // or the samples themselves
  uint32_t rate = 44100;        // written into the header
  uint32_t data_size = 0;       // 0: as encoded; else exactly this many bytes (a multiple of 16)
  bool loop = false;
  uint32_t volume = 128;
  uint32_t pitch = 0x1000;
  int32_t follow_up = -1;
  std::string name;
};

// One row of the module's effect table.
struct EffectRow {
  uint32_t sample_offset;
  uint32_t size;
  uint32_t loop;
  uint32_t volume;
  uint32_t pitch;
  int32_t follow_up;
};

// An effect list: one effect a line, "INPUT LOOP VOLUME PITCH FOLLOW [SIZE]"
// (PITCH in hex or decimal, FOLLOW -1 for none); '#' starts a comment.
bool ParseEffectList(const std::string& text, std::vector<EffectEntry>& out, std::string& error);

bool BuildEffectBank(const std::vector<EffectEntry>& effects, std::vector<uint8_t>& bank,
                     std::vector<EffectRow>& table, std::string& error);

// The bank common to every title: 25 tones laid out as the shell's common
// effect table says (sizes, loops, the one follow-up, volume 128, pitch
// 0x700).
std::vector<EffectEntry> CommonBankEffects();

// The table as initialiser rows of the module's EffectRecord.
std::string TableSource(const std::vector<EffectRow>& table);

}  // namespace tools::sound
