/*
 * Turns a track list into one music file and the table that locates each track in it.
 * ParseTrackList checks what a line alone can show; BuildMusicContainer loads the audio, checks
 * what depends on it or on the list's length, encodes the tracks and packs them. Its outputs are
 * touched only after the last check, so a refused list leaves file and table unchanged.
 */
#include "tools/sound_data/music_container.h"

#include <cstdio>
#include <sstream>

#include "tools/music_encoder/music_encoder.h"
#include "tools/sound_data/list_file.h"

namespace tools::sound {

bool ParseTrackList(const std::string& text, std::vector<TrackEntry>& out, std::string& error) {
  out.clear();
  return ReadList(
      text, "tracks",
      [&](std::istringstream& f, std::string& e) {
        TrackEntry t;
        long loop = 0, follow = 0;
        if (!(f >> t.input >> loop >> t.volume >> follow) || loop < 0 || t.volume < 0.0f || t.volume > 1.0f ||
            follow < -1) {
          e = "want INPUT LOOP VOLUME FOLLOW [FIRST LAST]";
          return false;
        }
        t.loop = uint32_t(loop);
        t.follow_up = int32_t(follow);
        long first = 0, last = 0;
        if (f >> first) {
          // Once FIRST is given, LAST must follow. Equal values pass, as LAST belongs to the loop.
          if (!(f >> last) || first < 0 || last < first) {
            e = "bad loop points";
            return false;
          }
          t.whole_loop = false;
          t.loop_start = uint32_t(first);
          t.loop_end = uint32_t(last);
        }
        out.push_back(std::move(t));
        return true;
      },
      error);
}

bool BuildMusicContainer(const std::vector<TrackEntry>& tracks, std::vector<uint8_t>& file,
                         std::vector<TrackRow>& table, std::string& error) {
  std::vector<std::vector<uint8_t>> encoded;
  for (size_t i = 0; i < tracks.size(); ++i) {
    const TrackEntry& t = tracks[i];
    Pcm loaded;
    // Points at the entry's own samples to spare a copy, or at loaded, which lives as long as this
    // pass of the loop.
    const Pcm* pcm = &t.pcm;
    if (t.pcm.samples.empty()) {
      if (!LoadPcm(t.input, loaded, error)) return false;
      pcm = &loaded;
    }
    std::string where = "track " + std::to_string(i) + ": ";
    if (pcm->rate != 44100 || pcm->channels < 1 || pcm->channels > 2 || pcm->frames() == 0) {
      error = where + "music must be 1 or 2 channels at 44100 Hz";
      return false;
    }
    if (t.follow_up >= int32_t(tracks.size())) {
      error = where + "follow-up " + std::to_string(t.follow_up) + " is not in the list";
      return false;
    }
    // loop_end is the last sample played, so a track of 44100 frames allows 44099 at most.
    if (!t.whole_loop && t.loop_end >= pcm->frames()) {
      error = where + "loop ends past the track";
      return false;
    }
    music::TrackOptions o;
    o.whole_loop = t.whole_loop;
    o.loop_start = t.loop_start;
    o.loop_end = t.loop_end;
    encoded.push_back(music::EncodeTrack(pcm->samples.data(), pcm->frames(), pcm->channels, o));
  }
  std::vector<music::Placed> placed;
  file = music::Pack(encoded, &placed);
  table.clear();
  // Relies on placed having one element for each encoded track, in the same order.
  for (size_t i = 0; i < tracks.size(); ++i) {
    table.push_back(TrackRow{placed[i].offset, placed[i].size, tracks[i].loop, tracks[i].volume,
                             tracks[i].follow_up});
  }
  return true;
}

std::string TableSource(const std::vector<TrackRow>& table) {
  std::string s;
  char row[128];
  for (size_t i = 0; i < table.size(); ++i) {
    const TrackRow& r = table[i];
    // The # flag keeps the decimal point, without which the f suffix would not compile: 1.0 prints
    // as 1.00000f, where plain %g would give 1f.
    std::snprintf(row, sizeof row, "    {%u, %u, %u, %#.6gf, %d},  // %zu\n", r.file_offset, r.size, r.loop,
                  double(r.volume), r.follow_up, i);
    s += row;
  }
  return s;
}

}  // namespace tools::sound
