/*
 * Builds disc files for the sound tests, captures the audio output and logs sound calls.
 * WriteMusic and WriteEffects write the built files to the test disc and copy the builders' rows
 * into the tables behind Tracks() and Effects(), so that tables and files agree. A Capture sends
 * the output to a WAV file, which pcm() closes and reads back; FirstSound and Sounding then
 * examine such samples frame by frame.
 */
#include "shell/tests/sound_support.h"

#include <cstdlib>
#include <filesystem>

#include <unistd.h>

#include "console/display.h"
#include "shell/sound/sound.h"
#include "shell/sound/sound_manager.h"
#include "tools/sound_data/music_container.h"
#include "tools/audio_input/audio_input.h"
#include "tools/sound_data/effect_bank.h"

namespace soundtest {

std::vector<int16_t> TrackFrames(int track, uint32_t frames) {
  std::vector<int16_t> v(size_t(frames) * 2);
  for (uint32_t i = 0; i < frames; ++i) {
    // Left runs from 1 to 30000 and never reaches 0; right counts its wraps. In track 0, frame
    // 29999 is (30000, -100) and frame 30000 is (1, -101), so a sample pair tells its position.
    v[2 * i] = int16_t(1 + i % 30000);
    v[2 * i + 1] = int16_t(-100 * (track + 1) - int32_t(i / 30000));
  }
  return v;
}

std::vector<uint8_t> WriteMusic(const shelltest::TempDisc& disc, const std::vector<MusicTrack>& tracks) {
  std::vector<tools::sound::TrackEntry> entries;
  for (size_t i = 0; i < tracks.size(); ++i) {
    tools::sound::TrackEntry s;
    s.pcm.channels = 2;
    s.pcm.samples = TrackFrames(int(i), tracks[i].frames);
    s.loop = tracks[i].loop;
    s.follow_up = tracks[i].follow_up;
    // An end of 0 keeps the entry's default loop range, so a loop_start given alone is ignored.
    if (tracks[i].loop_end != 0) {
      s.whole_loop = false;
      s.loop_start = tracks[i].loop_start;
      s.loop_end = tracks[i].loop_end;
    }
    entries.push_back(std::move(s));
  }
  std::vector<uint8_t> file;
  std::vector<tools::sound::TrackRow> rows;
  std::string error;
  if (!tools::sound::BuildMusicContainer(entries, file, rows, error)) std::abort();
  for (size_t i = 0; i < rows.size() && i < size_t(kTrackCount); ++i) {
    Tracks()[i] = TrackRecord{rows[i].file_offset, rows[i].size, rows[i].loop, rows[i].volume, rows[i].follow_up};
  }
  disc.Write(kMusicFile, file);
  return file;
}

std::vector<uint8_t> WriteEffects(const shelltest::TempDisc& disc, const std::vector<Effect>& effects) {
  std::vector<tools::sound::EffectEntry> entries;
  for (size_t i = 0; i < effects.size(); ++i) {
    tools::sound::EffectEntry s;
    // The first argument grows by 100 per effect, so effect 2 gets 500 and no two effects share a
    // tone.
    s.mono = tools::Mono(tools::Tone(300.0 + 100.0 * double(i), effects[i].seconds, 44100, 1));
    s.loop = effects[i].loop;
    s.follow_up = effects[i].follow_up;
    s.pitch = 0x1000;
    entries.push_back(std::move(s));
  }
  std::vector<uint8_t> bank, common;
  std::vector<tools::sound::EffectRow> rows, common_rows;
  std::string error;
  if (!tools::sound::BuildEffectBank(entries, bank, rows, error)) std::abort();
  for (size_t i = 0; i < rows.size() && i < size_t(kEffectCount); ++i) {
    const auto& r = rows[i];
    Effects()[i] = EffectRecord{r.sample_offset, r.size, r.loop, r.volume, r.pitch, r.follow_up};
  }
  // The common bank's rows are dropped; Effects() describes the title bank alone.
  if (!tools::sound::BuildEffectBank(tools::sound::CommonBankEffects(), common, common_rows, error)) std::abort();
  disc.Write(kTitleBankFile, bank);
  disc.Write(kCommonBankFile, common);
  return bank;
}

Capture::Capture() {
  // A fresh file of our own in the shared temporary folder.
  std::string name = (std::filesystem::temp_directory_path() / "shell_sound_XXXXXX.wav").string();
  // Replaces the six X's in place and creates the file; 4 is the length of ".wav", which stays.
  const int fd = ::mkstemps(name.data(), 4);
  if (fd >= 0) ::close(fd);
  path_ = name;
  sink_.wav_open = sink_.wav.Open(path_);
  if (!sink_.wav_open) ADD_FAILURE() << "cannot write " << path_;
  pf::SetAudioSink(&sink_);
}

Capture::~Capture() {
  // Detached first, since the sink is a member and must not be reachable once it is destroyed.
  pf::SetAudioSink(nullptr);
  // Output after the read-back would be missing from what was checked.
  if (read_ && sink_.frames != pcm_.size() / 2) ADD_FAILURE() << "audio written after the capture was read";
  sink_.wav.Close();
  std::error_code ec;
  std::filesystem::remove(path_, ec);
}

const std::vector<int16_t>& Capture::pcm() {
  if (read_) return pcm_;
  // Set before loading, so a failed read is reported here once and later calls return the same
  // empty vector.
  read_ = true;
  sink_.wav.Close();  // writes the header's sizes
  tools::Pcm wav;
  std::string error;
  if (!tools::LoadPcm(path_, wav, error)) {
    ADD_FAILURE() << error;
  } else if (wav.channels != 2 || wav.rate != 44100 || wav.frames() != sink_.frames) {
    ADD_FAILURE() << path_ << ": " << wav.channels << " channels at " << wav.rate << " Hz, " << wav.frames()
                  << " of " << sink_.frames << " frames";
  } else {
    pcm_ = std::move(wav.samples);
  }
  return pcm_;
}

size_t FirstSound(const std::vector<int16_t>& pcm, size_t from) {
  size_t n = pcm.size() / 2;
  for (size_t i = from; i < n; ++i) {
    if (pcm[2 * i] != 0 || pcm[2 * i + 1] != 0) return i;
  }
  return n;
}

std::vector<int16_t> Sounding(const std::vector<int16_t>& pcm) {
  std::vector<int16_t> out;
  for (size_t i = 0; i + 1 < pcm.size(); i += 2) {
    if (pcm[i] != 0 || pcm[i + 1] != 0) {
      out.push_back(pcm[i]);
      out.push_back(pcm[i + 1]);
    }
  }
  return out;
}

namespace {
// The observer lambda captures nothing and finds its log here, so only one FacadeLog may live at a
// time.
FacadeLog* g_facade_log = nullptr;
}  // namespace

FacadeLog::FacadeLog() {
  g_facade_log = this;
  SetSoundCallObserver([](const SoundCall& c) {
    std::string text = std::string(c.name) + "(";
    if (c.argc >= 1) text += std::to_string(c.a);
    if (c.argc >= 2) text += ", " + std::to_string(c.b);
    g_facade_log->calls_.push_back(text + ")");
  });
}

FacadeLog::~FacadeLog() {
  // The observer goes before the pointer it dereferences is cleared.
  SetSoundCallObserver(nullptr);
  g_facade_log = nullptr;
}

std::vector<std::string> FacadeLog::Of(const std::string& name) const {
  std::vector<std::string> out;
  for (const std::string& c : calls_) {
    // Including the parenthesis makes the match exact: a longer name that merely starts with this
    // one is left out.
    if (c.compare(0, name.size() + 1, name + "(") == 0) out.push_back(c);
  }
  return out;
}

SoundTest::SoundTest() { Sound() = SoundManager{}; }

void RunFrames(int frames) {
  for (int i = 0; i < frames; ++i) {
    sceDisplayWaitVblank();
    SoundUpdate();
  }
}

}  // namespace soundtest
