// Object sound effects: one small wrapper per sound, each alternating
// between two codes that play the same effect, with a stereo position from
// the sounding object's x (the current object, a6).
#include "titles/alder/alder.h"
#include "titles/alder/objects/object_sounds.h"

AlderSeToggles alder_se_toggles;

namespace {

constexpr uint8_t kPanTable[49] = {0,  0,  0,  1,  1,  2,  2,  3,  3,  4,  4,  5,  5,  6,  6,  7,  8,
                                   9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25,
                                   26, 26, 27, 27, 28, 28, 29, 29, 30, 30, 31, 31, 32, 32, 32};

// The words recorded with each request (the sound bridge only logs them).
constexpr uint32_t kWord2 = 0x0001;
constexpr uint32_t kWord3 = 0;

uint32_t Pan() {
  uint32_t p = (rd16(cpu.a6 + 0x0a) - 64u) & 0xffff;
  if (p & 0x8000) p = 0;
  if (p >= 384) p = 384;
  return kPanTable[p / 8];
}

// Sends the first code when the toggle is clear, else the second; returns
// whether the first was sent.
bool Send(uint8_t& toggle, uint32_t first, uint32_t second, bool pan) {
  const bool sent_first = toggle == 0;
  toggle = sent_first ? 1 : 0;
  cpu.d1 = sent_first ? first : second;
  cpu.d0 = 0;
  cpu.d2 = kWord2 | (pan ? Pan() << 8 : 0);
  cpu.d3 = kWord3;
  alder_sound_request();
  return sent_first;
}

}  // namespace

void alder_sound_pan_from_x() { cpu.d2 = Pan(); }

void alder_object_sounds_clear() { alder_se_toggles = AlderSeToggles{}; }

void alder_se_73() { Send(alder_se_toggles.se_73, 73, 177, true); }
void alder_se_75() { Send(alder_se_toggles.se_75_86, 178, 75, true); }
void alder_se_76() { Send(alder_se_toggles.se_75_86, 179, 76, true); }
void alder_se_77() { Send(alder_se_toggles.se_75_86, 180, 77, true); }
void alder_se_78() { Send(alder_se_toggles.se_75_86, 181, 78, true); }
void alder_se_79() { Send(alder_se_toggles.se_75_86, 182, 79, true); }
void alder_se_80() { Send(alder_se_toggles.se_75_86, 183, 80, true); }
void alder_se_81() { Send(alder_se_toggles.se_75_86, 184, 81, true); }
void alder_se_82() { Send(alder_se_toggles.se_75_86, 185, 82, true); }
void alder_se_83() { Send(alder_se_toggles.se_75_86, 186, 83, true); }
void alder_se_84() { Send(alder_se_toggles.se_75_86, 187, 84, true); }
void alder_se_85() { Send(alder_se_toggles.se_75_86, 188, 85, true); }
void alder_se_86() { Send(alder_se_toggles.se_75_86, 189, 86, true); }
void alder_se_54() { Send(alder_se_toggles.se_54, 172, 54, false); }
void alder_se_56() { Send(alder_se_toggles.se_56, 174, 56, true); }
void alder_se_48() { Send(alder_se_toggles.se_48, 168, 48, false); }
void alder_se_55() { Send(alder_se_toggles.se_55, 173, 55, true); }
void alder_se_51() { Send(alder_se_toggles.se_51, 170, 51, true); }
void alder_se_52() { Send(alder_se_toggles.se_52, 171, 52, true); }
void alder_se_71() { Send(alder_se_toggles.se_71, 175, 71, true); }
void alder_se_98() { Send(alder_se_toggles.se_98, 204, 98, true); }
void alder_se_105() { Send(alder_se_toggles.se_105_106, 206, 105, true); }
void alder_se_106() { Send(alder_se_toggles.se_105_106, 207, 106, true); }
void alder_se_123() { Send(alder_se_toggles.se_123, 124, 123, false); }
void alder_se_55_alt() { Send(alder_se_toggles.se_55_alt, 173, 55, true); }
void alder_se_103() { Send(alder_se_toggles.se_103, 198, 103, true); }

void alder_se_129() {
  const uint32_t object = cpu.a6;
  const bool first = Send(alder_se_toggles.se_129, 131, 129, true);
  wr8(object + 0x3b, first ? 1 : 0);
}
