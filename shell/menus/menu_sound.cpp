/*
 * Plays, stops and fades menu sounds on numbered voices, with Play and Stop turning the sound
 * layer's results into 1 for success and 0 for failure.
 */
#include "shell/menus/menu_sound.h"

#include "shell/sound/sound.h"

int32_t CMenuSound::Play(int32_t id, int32_t voice) {
  if (voice == -1) {
    voice = nextVoice;
    // The remainder wraps the last rotating voice back to kFirstRotating.
    nextVoice = kFirstRotating + (nextVoice - kFirstRotating + 1) % kRotatingVoices;
  }
  if (voice >= 0 && voice < 3 && blocked[voice] != 0) return 0;
  SetVolume(127);
  return SePlayCommon(voice, id) == 0 ? 1 : 0;
}

int32_t CMenuSound::Stop(int32_t voice) {
  if (voice != -1) return SeStopVoiceChecked(voice) == 0 ? 1 : 0;
  for (int32_t v = 0; v <= kLastVoice; ++v) {
    // The first voice to report -1 ends the loop, so the later ones are not asked to stop.
    if (SeStopVoiceChecked(v) == -1) return 0;
  }
  return 1;
}

void CMenuSound::FadeOut(int32_t passes, int32_t voice) {
  if (voice != -1) {
    SeFadeVoice(voice, passes, 2);
    return;
  }
  for (int32_t v = 0; v <= kLastVoice; ++v) SeFadeVoice(v, passes, 2);
}

void CMenuSound::SetVolume(int32_t volume) { SeSetVolume(volume); }

void CMenuSound::Update() { SeUpdateVoices(); }

int32_t PlayMenuSound(int32_t id, int32_t voice) {
  SingletonUse<CMenuSound> sound;
  return sound ? sound->Play(id, voice) : 0;
}
