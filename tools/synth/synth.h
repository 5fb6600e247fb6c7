// A small synthesiser for the builders' placeholder sound: tunes (a melody
// over a bass line and a beat, from a seed) and sound effects of a few
// kinds (shots, explosions, items, menu sounds...). The same arguments give
// the same samples on every run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace synth {

// How a tune ends: it fades out (it plays once), it ends where it begins
// (notes that ring past the end come round to the start), or it stops as
// it is (another part follows it).
enum class Ending { kFade, kLoop, kLeadOn };

// A tune of `seconds` at `rate`, `channels` interleaved. The seed picks
// key, scale, tempo, chords, melody and drum pattern.
std::vector<int16_t> Tune(uint32_t seed, double seconds, uint32_t rate, uint32_t channels, Ending ending);

enum class Effect {
  kShot,       // a short falling zap
  kLaser,      // a longer ringing sweep
  kMissile,    // a rising hiss
  kExplosion,  // a noise burst with a thump
  kBlast,      // a long, deep explosion
  kHit,        // a short metallic click
  kItem,       // a rising arpeggio
  kPower,      // a rising sweep with a tremolo
  kCursor,     // a short blip
  kConfirm,    // two rising chime notes
  kCancel,     // two falling notes
  kAlarm,      // a two-tone siren
  kHum,        // a steady engine or charge hum (loops cleanly)
};

// The kind named `name` (shot, laser, missile, explosion, blast, hit, item,
// power, cursor, confirm, cancel, alarm, hum); false for another name.
bool EffectByName(const std::string& name, Effect& out);

// A mono effect of `seconds` at `rate`; `variant` shifts its pitch and
// colour so effects of one kind still differ. `loop`: the effect is a
// seamless loop.
std::vector<int16_t> Sound(Effect kind, uint32_t variant, double seconds, uint32_t rate, bool loop);

}  // namespace synth
