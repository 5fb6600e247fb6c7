/*
 * Turns a text list, or a built-in set of 25 tones, into a bank of ADPCM samples and the matching
 * effect table. Both sources yield EffectEntry values, which BuildEffectBank encodes in order,
 * recording where each sample starts and how long it is; TableSource then prints those rows as C++
 * initialisers. Entries refer to one another by zero-based position, so reordering a list means
 * renumbering its follow-ups.
 */
#include "tools/sound_data/effect_bank.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "tools/adpcm_encoder/adpcm_encoder.h"
#include "tools/sound_data/list_file.h"

namespace tools::sound {
namespace {

constexpr uint32_t kBlockBytes = 16;
constexpr uint32_t kBlockSamples = 28;

// Data sizes and loops of the common bank, in table order.
constexpr uint32_t kCommonSizes[25] = {2080,  3280,  4592,  11264, 20496, 4528,  15792, 7504, 6224,
                                       5648,  1520,  21024, 21040, 37264, 23600, 9376,  36656, 11376,
                                       3504,  5264,  6048,  2112,  672,   960,   7936};

}  // namespace

bool ParseEffectList(const std::string& text, std::vector<EffectEntry>& out, std::string& error) {
  out.clear();
  return ReadList(
      text, "effects",
      [&](std::istringstream& f, std::string& e) {
        EffectEntry s;
        long loop = 0, volume = 0, follow = 0, size = 0;
        std::string pitch;
        bool ok = bool(f >> s.input >> loop >> volume >> pitch >> follow);
        unsigned long p = 0;
        if (ok) {
          char* end = nullptr;
          // Base 0 accepts 0x800 as well as 2048, and reads a leading 0 as octal. The end pointer
          // refuses "zz" (nothing read) and "12x" (text left over).
          p = std::strtoul(pitch.c_str(), &end, 0);
          ok = end != pitch.c_str() && *end == '\0';
        }
        if (!ok || (loop != 0 && loop != 1) || volume < 0 || volume > 128 || p < 1 || p > 0x4000 || follow < -1) {
          e = "want INPUT LOOP VOLUME PITCH FOLLOW [SIZE]";
          return false;
        }
        // Without a SIZE the value stays 0, which BuildEffectBank takes as "as encoded"; a written
        // 0 is refused.
        if (f >> size && (size <= 0 || size % kBlockBytes != 0)) {
          e = "SIZE must be a positive multiple of 16";
          return false;
        }
        s.loop = loop != 0;
        s.volume = uint32_t(volume);
        s.pitch = uint32_t(p);
        s.follow_up = int32_t(follow);
        s.data_size = uint32_t(size);
        out.push_back(std::move(s));
        return true;
      },
      error);
}

bool BuildEffectBank(const std::vector<EffectEntry>& effects, std::vector<uint8_t>& bank,
                     std::vector<EffectRow>& table, std::string& error) {
  bank.clear();
  table.clear();
  for (size_t i = 0; i < effects.size(); ++i) {
    const EffectEntry& e = effects[i];
    std::string where = "effect " + std::to_string(i) + ": ";
    std::vector<int16_t> mono = e.mono;
    uint32_t rate = e.rate;
    if (mono.empty()) {
      Pcm pcm;
      if (!LoadPcm(e.input, pcm, error)) return false;
      mono = Mono(pcm);
      rate = pcm.rate;
    }
    // Checked here, not in the parser, because the list's length is known only once it is read.
    // The cast keeps the comparison signed, so -1 passes.
    if (e.follow_up >= int32_t(effects.size())) {
      error = where + "follow-up " + std::to_string(e.follow_up) + " is not in the list";
      return false;
    }
    if (e.data_size % kBlockBytes != 0 || (e.loop && e.data_size == kBlockBytes)) {
      error = where + "size must be whole blocks (two at least for a loop)";
      return false;
    }
    // Pads with silence or cuts so that the encoder gets exactly the samples that fill the size:
    // 3200 bytes are 200 blocks, thus 5600 samples.
    if (e.data_size != 0) mono.resize(size_t(e.data_size / kBlockBytes) * kBlockSamples, 0);
    adpcm::Options o;
    o.loop = e.loop;
    std::vector<uint8_t> data = adpcm::Encode(mono.data(), mono.size(), o);
    if (e.data_size != 0 && data.size() != e.data_size) {
      error = where + "encoded to " + std::to_string(data.size()) + " bytes, not " + std::to_string(e.data_size);
      return false;
    }
    std::string name = e.name.empty() ? "SE" + std::to_string(i) : e.name;
    std::vector<uint8_t> header = adpcm::VagHeader(uint32_t(data.size()), rate, name);
    header.resize(kHeaderBytes, 0);
    bank.insert(bank.end(), header.begin(), header.end());
    // The row must be added between header and data, while the bank's size is the sample's offset:
    // 48 for the first effect, 48 + 2080 + 48 = 2176 for the second of the common bank.
    table.push_back(EffectRow{uint32_t(bank.size()), uint32_t(data.size()), e.loop ? 1u : 0u, e.volume, e.pitch,
                              e.follow_up});
    bank.insert(bank.end(), data.begin(), data.end());
  }
  return true;
}

std::vector<EffectEntry> CommonBankEffects() {
  std::vector<EffectEntry> v;
  for (int i = 0; i < 25; ++i) {
    EffectEntry e;
    uint32_t samples = kCommonSizes[i] / kBlockBytes * kBlockSamples;
    // The extra millisecond outweighs any rounding in the tone's length; the resize below then
    // cuts it to the exact count, such as 2080 / 16 * 28 = 3640.
    Pcm tone = Tone(330.0 + 55.0 * i, double(samples) / 44100.0 + 0.001, 44100, 1);
    e.mono = tone.samples;
    e.mono.resize(samples, 0);
    // A short fade at both ends keeps the tones free of clicks.
    size_t fade = std::min<size_t>(256, e.mono.size() / 4);
    // The quarter limit keeps the two fades from overlapping. At k = 0 the factor is 0, so the
    // first and last samples become silent.
    for (size_t k = 0; k < fade; ++k) {
      e.mono[k] = int16_t(e.mono[k] * int32_t(k) / int32_t(fade));
      size_t back = e.mono.size() - 1 - k;
      e.mono[back] = int16_t(e.mono[back] * int32_t(k) / int32_t(fade));
    }
    e.data_size = kCommonSizes[i];
    e.loop = i == 13 || i == 23;
    e.volume = 128;
    e.pitch = 0x700;
    // Effect 22 plays once and names the looping effect 23 as its follow-up.
    e.follow_up = i == 22 ? 23 : -1;
    e.name = "COMMON" + std::to_string(i);
    v.push_back(std::move(e));
  }
  return v;
}

std::string TableSource(const std::vector<EffectRow>& table) {
  std::string s;
  char row[128];
  for (size_t i = 0; i < table.size(); ++i) {
    const EffectRow& r = table[i];
    std::snprintf(row, sizeof row, "    {%u, %u, %u, %u, 0x%x, %d},  // %zu\n", r.sample_offset, r.size, r.loop,
                  r.volume, r.pitch, r.follow_up, i);
    s += row;
  }
  return s;
}

}  // namespace tools::sound
