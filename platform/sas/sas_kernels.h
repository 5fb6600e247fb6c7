// The voice mixer's inner loops: ADPCM blocks of several voices decoded side
// by side, and a voice's grain interpolated, shaped and panned. Each has a
// portable form and an AVX2 form that gives the same result to the bit; the
// AVX2 one runs where the processor has it.
#pragma once

#include <cstdint>

#include "platform/adpcm.h"

namespace pf::sas {

inline constexpr int kDecodeLanes = 8;

// One block to decode: into out, from and back to hist.
struct BlockJob {
  const uint8_t* block;
  int16_t* out;
  pf::adpcm::History* hist;
};

// Decodes jobs[0..n), n at most kDecodeLanes, as pf::adpcm::DecodeBlock does.
void DecodeBlocks(const BlockJob* jobs, int n);

// Adds m samples of a voice to the mix. Sample i lies at frac + i * pitch (in
// 4096ths) along s, between two samples; it is interpolated, scaled by
// gains[i] (0..32768) and added to dry at vol[0] and vol[1] (left, right),
// and to send at vol[2] and vol[3] when send is not null. Mixes are stereo
// pairs. s must hold the sample after the last position's.
void MixSpan(const int16_t* s, const int32_t* gains, int m, uint32_t frac, uint32_t pitch, const int32_t* vol,
             int32_t* dry, int32_t* send);

// Tests run the portable forms too.
void UsePortableKernels(bool portable);

}  // namespace pf::sas
