/*
 * Maps music codes to tracks of the shell's player and, beside that, runs a small state machine
 * that issues disc commands. Music calls only arm a sequence of steps; cd_audio_step must be
 * called repeatedly to carry it out, at most one command per call and only after the drive reports
 * completion. A finished read leads into watching the position, which loops or ends the track by
 * arming another sequence. All of this shares kauri_music, so arming a sequence replaces the one
 * in progress.
 */
#include "titles/kauri/port/music.h"

#include <cstring>

#include "portlayer/port_music.h"
#include "portlayer/port_stubs.h"
#include "shell/sound/sound.h"

KauriMusic kauri_music;

namespace {

// 0 is neither kCdComplete nor kCdError, so with this drive cd_audio_step never gets past its
// poll.
int32_t PortPoll(uint8_t*) { return 0; }
int32_t PortCommand(int32_t, const uint8_t*) { return 0; }
int32_t PortLookup(uint8_t*, const char*) { return 0; }
const KauriDrive* g_drive = &kPortDrive;

// A step is a command; kReadStart, kReadCurrent and kReadLoop read from
// that sector, -1 pauses.
constexpr int16_t kReadStart = 0x100, kReadCurrent = 0x101, kReadLoop = 0x102;
constexpr int16_t kPlay[] = {kCdPause, kCdSetFilter, kCdSetMode, kReadStart};
constexpr int16_t kResume[] = {kCdPause, kCdSetFilter, kCdSetMode, kReadCurrent};
constexpr int16_t kLoop[] = {kCdPause, kReadLoop};
constexpr int16_t kStop[] = {kCdPause};

// 3300 ms at 60 frames a second.
constexpr int32_t kJingleFrames = 3300 * 60 / 1000;
static_assert(kJingleFrames == 198);
constexpr int32_t kBackOff = 30;
constexpr int32_t kNopsBeforeIdle = 181;
constexpr int32_t kWaitRounds = 600;

uint8_t Bcd(int32_t v) { return uint8_t((v / 10) << 4 | (v % 10)); }
int32_t FromBcd(uint8_t b) { return (b >> 4) * 10 + (b & 15); }

// A disc position (minute, second, sector in BCD) as a sector number.
int32_t PositionSector(const uint8_t* msf) {
  // 00:02:00 gives (0 * 60 + 2) * 75 + 0 - 150 = 0, so sector 0 lies 150 sectors into the disc's
  // time.
  return (FromBcd(msf[0]) * 60 + FromBcd(msf[1])) * 75 + FromBcd(msf[2]) - 150;
}

// The command is remembered because the next completion is read by it: a position for kCdGetLocL,
// a status for kCdNop.
void Issue(int32_t command, const uint8_t* parameters) {
  kauri_music.last_command = command;
  g_drive->command(command, parameters);
}

template <size_t N>
void Hand(const int16_t (&steps)[N]) {
  KauriMusic& m = kauri_music;
  m.sequence = steps;
  m.length = int32_t(N);
  m.next_step = 0;
  m.nops = 0;
  m.state = 1;
}

void RunStep(int16_t step) {
  KauriMusic& m = kauri_music;
  if (step < kReadStart) {
    if (step == kCdSetFilter) {
      const uint8_t filter[2] = {1, uint8_t(m.track != nullptr ? m.track->channel : 0)};
      Issue(kCdSetFilter, filter);
    } else if (step == kCdSetMode) {
      const uint8_t mode = 200;
      Issue(kCdSetMode, &mode);
    } else {
      Issue(step < 0 ? int32_t(kCdPause) : int32_t(step), nullptr);
    }
    return;
  }
  // Track bounds are relative to the file, so its looked-up disc position is added; a loop below 0
  // stays -1, for none.
  if (step == kReadStart && m.track != nullptr) {
    const int32_t file = m.track->file == 8 ? 1 : 0;
    const int32_t b = PositionSector(m.xa_files[file]);
    m.start = b + m.track->start;
    m.end = b + m.track->end;
    m.loop = m.track->loop >= 0 ? b + m.track->loop : -1;
    m.current = m.start;
  }
  const int32_t sector = step == kReadLoop ? m.loop : step == kReadCurrent ? m.current : m.start;
  // Undoes PositionSector: sector 4500 becomes 4650, which is 62 seconds and no sectors over,
  // hence 01:02:00.
  const int32_t at = sector + 150;
  const uint8_t msf[3] = {Bcd(at / 75 / 60), Bcd(at / 75 % 60), Bcd(at % 75)};
  Issue(kCdReadS, msf);
}

}  // namespace

const KauriDrive kPortDrive = {PortPoll, PortCommand, PortLookup};
void kauri_drive(const KauriDrive* drive) { g_drive = drive != nullptr ? drive : &kPortDrive; }

int32_t music_track_of(int32_t ch) {
  if (ch >= 21 && ch < 32) return ch - 21;
  switch (ch) {
    case '<':
      return 13;
    case '=':
      return 14;
    case '@':
      return 11;
    case 'A':
      return 15;
    case 'G':
      return 12;
    default:
      return -1;
  }
}

int32_t music_command(int32_t ch) {
  KauriMusic& m = kauri_music;
  // A jingle's leftover timer would otherwise stop the music started next.
  m.stop_timer = 0;
  if (ch == -1) {
    music_stop();
    return 0;
  }
  // A command without a track only clears the timer.
  const int32_t track = music_track_of(ch);
  if (track < 0) return 1;
  BgmSetVolume(127);
  if (ch == 'G') m.stop_timer = kJingleFrames;
  BgmPlayTrack(track, nullptr, 0);
  port_music_current = ch;
  m.busy = 1;
  // The XA table is indexed by the command code itself, not by the player's track; the highest
  // accepted code, 'G' (71), is its last entry.
  m.track = &kXaTrackTable[ch];
  Hand(kPlay);
  return 1;
}

void kauri_music_fade_step() {
  KauriMusic& m = kauri_music;
  if (m.stop_timer > 0 && --m.stop_timer == 0) music_stop();
}

void music_stop() {
  Hand(kStop);
  kauri_music.track = nullptr;
  cd_music_stop();
}

void music_pause() {
  // The disc steps are the same as for a stop, but the track and current position stay, which
  // music_resume needs.
  Hand(kStop);
  BgmPause();
}

void music_resume() {
  Hand(kResume);
  BgmResume();
}

bool cd_is_idle() { return kauri_music.state != 1; }

int32_t cd_wait_idle() {
  int32_t rounds = 0;
  // With the port's drive nothing clears the flag, so the wait runs its full 600 rounds.
  while (kauri_music.busy != 0 && rounds < kWaitRounds) {
    cd_audio_step();
    ++rounds;
  }
  return rounds;
}

void cd_audio_step() {
  KauriMusic& m = kauri_music;
  if (m.back_off > 0) {
    --m.back_off;
    return;
  }
  uint8_t result[8] = {};
  const int32_t news = g_drive->poll(result);
  if (news == kCdError) {
    m.state = 3;
    m.back_off = kBackOff;
    return;
  }
  if (news != kCdComplete) return;
  const uint8_t status = result[0];
  switch (m.state) {
    case 1:
      // A position result carries no status, and status bit 0x40 holds the steps back; either way
      // kCdNop fetches a fresh status first.
      if (m.last_command == kCdGetLocL || m.last_command == kCdGetLocP || (status & 0x40)) {
        Issue(kCdNop, nullptr);
      } else if (m.sequence != nullptr && m.next_step < m.length) {
        RunStep(m.sequence[m.next_step++]);
      } else {
        m.sequence = nullptr;
        m.state = m.last_command == kCdReadS ? 2 : 0;
      }
      break;
    case 2:
      if (m.last_command == kCdGetLocL) {
        m.busy = 0;
        const int32_t sector = PositionSector(result + 5);
        if (sector > 0) m.current = sector;
        // With start 1000 and end 5000, positions 700 to 5000 go on; 699 or 5001 loops or stops
        // the track.
        if (m.track != nullptr && (m.current < m.start - 300 || m.current > m.end)) {
          if (m.loop >= 0) {
            Hand(kLoop);
          } else {
            Hand(kStop);
            m.track = nullptr;
            port_music_current = -1;
          }
        } else {
          Issue(kCdGetLocL, nullptr);
        }
      } else if (status & 0x20) {
        Issue(kCdGetLocL, nullptr);
      } else {
        Issue(kCdNop, nullptr);
        if (++m.nops >= kNopsBeforeIdle) {
          m.nops = 0;
          m.state = 0;
        }
      }
      break;
    case 3:
      // The interrupted sequence again from its first step.
      m.busy = 0;
      m.next_step = 0;
      m.state = 1;
      break;
    default:
      break;
  }
}

void cd_set_audio_mix(int32_t mono) {
  // The mix levels and the output mode are the earlier console's; nothing here hears them.
  const uint8_t levels[4] = {uint8_t(mono ? 63 : 127), uint8_t(mono ? 63 : 0), uint8_t(mono ? 63 : 127),
                             uint8_t(mono ? 63 : 0)};
  (void)levels;
}

// The look-ups must come before a play sequence reaches its read step, which takes the files' disc
// positions from these records.
void kauri_xa_lookup() {
  char name[] = "\\XA\\XA00.XA;1";
  name[7] = '7';
  g_drive->lookup(kauri_music.xa_files[0], name);
  name[7] = '8';
  g_drive->lookup(kauri_music.xa_files[1], name);
}

void ResetKauriMusicForTests() {
  std::memset(&kauri_music, 0, sizeof kauri_music);
  port_music_current = -1;
  g_drive = &kPortDrive;
}
