// ALDER's animation scripts: an object follows a script of frames, each a
// sprite pattern shown for a number of ticks, joined by links; every new
// frame loads the pattern's record reference and hit box into the object.
#include "titles/alder/board/data_checks.h"
#include "titles/alder/board/image_layout.h"
#include "titles/alder/objects/object_library.h"

// a0 = the entry to start at: links are followed up to the next frame entry.
void alder_anim_run_script() {
  const uint32_t counted_loop = Addr(alder_anim_counted_loop);
  uint32_t links = 0;
  uint32_t e = rd32(cpu.a0);
  while (AnimIsLink(e)) {
    // Bounded in every build: a bad script must not hang the module.
    if (++links > kMaxScriptLinks) {
      alder_data_fault("animation script at 0x%08x: links without a frame entry (an endless link loop)", cpu.a0);
    }
    const uint32_t target = AnimLinkTarget(cpu.a0, e);
    if (target == counted_loop) {
      const uint32_t counter = rd8(cpu.a6 + kObjLoopCounter);
      if (counter == 0) {
        cpu.a0 += 4;
        e = rd32(cpu.a0);
        continue;
      }
      wr8(cpu.a6 + kObjLoopCounter, counter + 1);
    }
    cpu.a0 = target;
    e = rd32(cpu.a0);
  }
  wr8(cpu.a6 + kObjFrameTime, e >> 24);
  cpu.a0 += 4;
  const uint32_t pattern = e & 0xffff;
  wr16(cpu.a6 + kObjPatternNumber, pattern);
  cpu.d1 = pattern;
  wr32(cpu.a6 + kObjScript, cpu.a0);
  cpu.d0 = pattern * 4;
  alder_anim_load_pattern();
}

// A frame of time t shows for t ticks, the run that showed it counting as
// the first; a time of 0 shows it for 256.
void alder_anim_tick() {
  const uint32_t left = (rd8(cpu.a6 + kObjFrameTime) - 1) & 0xff;
  wr8(cpu.a6 + kObjFrameTime, left);
  if (left != 0) return;
  cpu.a0 = rd32(cpu.a6 + kObjScript);
  alder_anim_run_script();
}

// d0 = pattern number x 4. The pattern table and its records were checked
// when the program image was loaded.
void alder_anim_load_pattern() {
  const uint32_t index = cpu.d0 & 0xffff;
  if (kAlderDataChecks && index >= 4 * alder::kPatternCount) {
    alder_data_fault("pattern number %u is past the pattern table", index / 4);
  }
  const uint32_t p = image32(image32(alder::kPatternTableLong) - alder::kImageBase + index);
  wr32be(cpu.a6 + kObjPattern, p);
  const uint32_t r = p - alder::kImageBase;
  const uint32_t format = image16(r + 2);
  cpu.a1 = Addr(alder_program_image) + r;
  cpu.result = sx16(format);
  const uint32_t box = cpu.a1 + (format != 0 ? 8 : 0xa);
  for (uint32_t i = 0; i < 4; ++i) wr16(cpu.a6 + kObjHitBox + 2 * i, rd16be(box + 2 * i));
}
