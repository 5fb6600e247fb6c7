// Object sound effects: the wrappers the object kinds call with the sounding
// object in a6, and their toggles (cleared by the per-game reset).
#pragma once

#include <cstdint>

struct AlderSeToggles {
  uint8_t se_73, se_75_86, se_54, se_56, se_48, se_55, se_51, se_52, se_71, se_98;
  uint8_t se_105_106, se_123, se_55_alt, se_129, se_103;
};
extern AlderSeToggles alder_se_toggles;

// d2 = the pan of a sound at the current object's x (one step per 8
// pixels from x 64 to 448); d0 kept.
void alder_sound_pan_from_x();

void alder_se_73();
void alder_se_75();
void alder_se_76();
void alder_se_77();
void alder_se_78();
void alder_se_79();
void alder_se_80();
void alder_se_81();
void alder_se_82();
void alder_se_83();
void alder_se_84();
void alder_se_85();
void alder_se_86();
void alder_se_54();
void alder_se_56();
void alder_se_48();
void alder_se_55();
void alder_se_51();
void alder_se_52();
void alder_se_71();
void alder_se_98();
void alder_se_105();
void alder_se_106();
void alder_se_123();
void alder_se_55_alt();
void alder_se_129();
void alder_se_103();
