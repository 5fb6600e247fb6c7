// The sound bridge and the object sound effects: table rows, control
// commands, voice priorities (code 18 included), the command queue and the
// alternating wrappers with their stereo positions.
#include <map>
#include <set>

#include "console/display.h"
#include "shell/sound/sound.h"
#include "shell/sound/sound_manager.h"
#include "titles/alder/objects/object_sounds.h"
#include "titles/alder/adapters/settings_adapter.h"
#include "titles/alder/adapters/sound_bridge.h"
#include "shell/sound/sound_config.h"
#include "titles/alder/tables/sound_tables.h"
#include "titles/alder/tests/alder_test_support.h"
#include "tools/sound_data/effect_bank.h"

namespace {

using aldertest::Queued;

TEST(AlderSoundTables, TellingRowsAndKinds) {
  struct Row {
    int code;
    int32_t entry;
    int voice, priority;
  };
  for (const Row& r : {Row{32, 0x2000, 17, 10}, Row{34, 0x2002, 22, 3}, Row{40, 0x2008, 10, 4},
                       Row{100, 0x2041, 14, 12}, Row{336, 0x2080, 8, 10}}) {
    EXPECT_EQ(kAlderSoundCodes[r.code], r.entry) << r.code;
    EXPECT_EQ(kAlderVoiceTable[r.code - 32].voice, r.voice) << r.code;
    EXPECT_EQ(kAlderVoiceTable[r.code - 32].priority, r.priority) << r.code;
  }
  int music = 0, effects = 0, none = 0;
  std::set<int32_t> ids;
  for (int c = 0; c < kAlderSoundCodeCount; ++c) {
    const int32_t e = kAlderSoundCodes[c];
    if (e >> 12 == 1) ++music;
    if (e == 0xbbbb) ++none;
    if (e >> 12 != 2) continue;
    ++effects;
    ids.insert(e & 0xfff);
    if (c < 32) continue;
    EXPECT_GE(kAlderVoiceTable[c - 32].voice, 6) << c;
    EXPECT_LE(kAlderVoiceTable[c - 32].voice, 23) << c;
    EXPECT_GE(kAlderVoiceTable[c - 32].priority, 3) << c;
    EXPECT_LE(kAlderVoiceTable[c - 32].priority, 14) << c;
  }
  EXPECT_EQ(music, 26);
  EXPECT_EQ(effects, 223);
  EXPECT_EQ(none, 88);
  EXPECT_EQ(ids.size(), 152u);
  EXPECT_EQ(*ids.rbegin(), 151);
  // The object sounds' pairs play the same effect.
  for (auto [a, b] : {std::pair{73, 177}, {178, 75}, {189, 86}, {172, 54}, {124, 123}, {131, 129}, {198, 103}}) {
    EXPECT_EQ(kAlderSoundCodes[a], kAlderSoundCodes[b]) << a;
  }
}

// The bridge over the shell's real sound manager, on a disc with ALDER's
// sound files; `body` runs on the main console thread.
void WithSound(const std::function<void()>& body) {
  svctest::Roots roots;
  aldertest::PutSoundFiles(roots);
  std::vector<uint8_t> common;
  std::vector<tools::sound::EffectRow> rows;
  std::string error;
  ASSERT_TRUE(tools::sound::BuildEffectBank(tools::sound::CommonBankEffects(), common, rows, error));
  roots.Put("disc/PSP_GAME/USRDIR/COMMON_SOUND/COMMON_SE.DAT", std::string(common.begin(), common.end()));
  Sound() = SoundManager{};
  EXPECT_EQ(svctest::RunOnThread([&] {
              ASSERT_EQ(SoundInit(), 0);
              aldertest::FreshMachine();
              alder_sound_init();
              body();
              SoundTerm();
              pf::kern::StopRun(0);
            }),
            0);
}

void Send(uint32_t command, uint32_t d2 = 0) {
  cpu.d1 = command;
  cpu.d2 = d2;
  cpu.d3 = 0;
  alder_sound_command();
}

void Frames(int n) {
  for (int i = 0; i < n; ++i) {
    sceDisplayWaitVblank();
    SoundUpdate();
  }
}

// Two effect codes on one voice, the first of higher priority.
std::pair<int, int> SameVoice() {
  for (int a = 32; a < kAlderSoundCodeCount; ++a)
    for (int b = 32; b < kAlderSoundCodeCount; ++b) {
      const AlderVoiceRecord ra = kAlderVoiceTable[a - 32], rb = kAlderVoiceTable[b - 32];
      if (ra.voice >= 0 && ra.voice == rb.voice && ra.priority > rb.priority) return {a, b};
    }
  return {0, 0};
}

TEST(AlderSoundBridge, ControlCommandsStopAndAreNotQueued) {
  WithSound([] {
    Send(274);  // voice 7
    Send(100);  // voice 14
    Frames(1);
    EXPECT_TRUE(SeIsPlaying(7));
    EXPECT_TRUE(SeIsPlaying(14));
    const uint16_t queued = alder_sound_write_offset;
    Send(7 << 16 | 0xff02);
    Frames(1);
    EXPECT_FALSE(SeIsPlaying(7));
    EXPECT_TRUE(SeIsPlaying(14));
    Send(0xff00);
    Frames(1);
    EXPECT_FALSE(SeIsPlaying(14));
    EXPECT_EQ(alder_sound_write_offset, queued);
  });
}

// With SOUND REMIX on, tracks 0, 3 and 6 play their remixed forms.
// The tables as the module compiles them: 47 tracks at 0.5 (track 7 at 0.45)
// whose introductions hand over to their looping parts, and 172 effects at
// volume 128 and pitch 0x800 with their loops and follow-ups.
TEST(AlderSoundTables, TracksAndEffectsHandOver) {
  const TitleSoundConfig& c = kTitleSoundConfig;
  ASSERT_EQ(c.track_count, 47);
  ASSERT_EQ(c.effect_count, 172);
  EXPECT_EQ(c.effect_bank_bytes, 4505600u);
  const std::map<int, int> follow = {{0, 26}, {6, 32}, {8, 33}, {15, 40}, {18, 41}, {42, 45}, {44, 46}};
  for (int t = 0; t < 47; ++t) {
    EXPECT_FLOAT_EQ(c.tracks[t].volume, t == 7 ? 0.45f : 0.5f) << t;
    const auto f = follow.find(t);
    if (f != follow.end()) {
      EXPECT_EQ(c.tracks[t].follow_up, f->second) << t;
    }
    const bool loops = t == 7 || t == 43 || t == 45 || t == 46 || (t >= 26 && t <= 41);
    EXPECT_EQ(c.tracks[t].loop, loops ? 1u : 0u) << t;
  }
  EXPECT_EQ(c.tracks[16].follow_up, -1);
  for (int e = 0; e < 172; ++e) {
    EXPECT_EQ(c.effects[e].volume, 128u) << e;
    EXPECT_EQ(c.effects[e].pitch, 0x800u) << e;
  }
  for (auto [from, to] : {std::pair{10, 152}, {16, 153}, {65, 160}, {93, 29}, {106, 171}}) {
    EXPECT_EQ(c.effects[from].follow_up, to) << from;
    EXPECT_EQ(c.effects[to].loop, 1u) << to;
  }
  EXPECT_EQ(c.effects[159].loop, 0u);
  EXPECT_LE(c.effects[171].sample_offset + c.effects[171].size, c.effect_bank_bytes);
}

// Track 0 plays once and hands over to track 26, which loops; effect 10 runs
// into its looping effect 152 on the same voice.
TEST(AlderSoundBridge, IntroductionsHandOverToTheirLoops) {
  WithSound([] {
    EXPECT_EQ(BgmPlay(0), 0);
    int frames = 0;
    while (Sound().current_track != 26 && frames < 600) Frames(1), ++frames;
    EXPECT_EQ(Sound().current_track, 26);
    EXPECT_GT(frames, 60);  // the introduction's 1.5 seconds first
    Frames(300);
    EXPECT_EQ(Sound().current_track, 26);
    BgmStop();
    EXPECT_EQ(SePlayOnVoice(5, 10), 0);
    frames = 0;
    while (!SeIsIdPlaying(152) && frames < 120) Frames(1), ++frames;
    EXPECT_TRUE(SeIsIdPlaying(152));
    EXPECT_FALSE(SeIsIdPlaying(10));
    Frames(120);
    EXPECT_TRUE(SeIsIdPlaying(152));
    EXPECT_EQ(SeVoiceBusy(5), 1);
    SeStopAllVoices();
    Frames(1);
  });
}

TEST(AlderSoundBridge, SoundRemixPlaysTheRemixedTracks) {
  WithSound([] {
    struct Case {
      uint8_t remix;
      int32_t track, played;
    };
    for (const Case c : {Case{1, 0, 42}, Case{1, 3, 43}, Case{1, 6, 44}, Case{1, 1, 1}, Case{0, 0, 0}}) {
      alder_sound_remix = c.remix;
      EXPECT_EQ(BgmPlay(c.track), 0);
      EXPECT_EQ(Sound().requested_track, c.played) << c.track;
      Frames(1);
    }
    BgmStop();
    Frames(1);
  });
}

TEST(AlderSoundBridge, CodesOutsideTheTableAndSilentCodes) {
  WithSound([] {
    Send(337);
    EXPECT_EQ(alder_sound_write_offset, 0);
    Send(22, 0x55);
    EXPECT_EQ(alder_sound_write_offset, 16);
    EXPECT_EQ(Queued(0).command, 22u);
    EXPECT_EQ(Queued(0).d2, 0x55u);
    for (int v = 0; v < kAlderVoices; ++v) EXPECT_FALSE(SeIsPlaying(v)) << v;
    // A music code: the music volume goes to 127 and its track is asked for.
    Sound().master_volume = 1;
    Send(19);
    EXPECT_EQ(Sound().master_volume, 127);
    EXPECT_EQ(Sound().requested_track, 0x12);
    // The 257th code recorded overwrites the first entry.
    for (uint32_t i = 0; i < 256; ++i) Send(22, 1000 + i);
    EXPECT_EQ(Queued(0).d2, 1000u + 254);
    EXPECT_EQ(Queued(1).d2, 1000u + 255);
    EXPECT_EQ(Queued(2).d2, 1000u);
  });
}

TEST(AlderSoundBridge, VoicePriorities) {
  const auto [high, low] = SameVoice();
  ASSERT_NE(high, 0);
  const int voice = kAlderVoiceTable[high - 32].voice;
  WithSound([&] {
    // A lower priority yields while the effect plays; an equal or higher one
    // replaces it.
    Send(uint32_t(high));
    Frames(1);
    Send(uint32_t(low));
    EXPECT_EQ(alder_voice_records[voice], high - 32);
    Send(uint32_t(high));
    EXPECT_EQ(alder_voice_records[voice], high - 32);
    Send(0xff00);
    Send(uint32_t(low));
    Frames(1);
    Send(uint32_t(high));
    EXPECT_EQ(alder_voice_records[voice], high - 32);
    // Once the effect has ended any priority plays.
    while (SeIsPlaying(voice)) Frames(1);
    Send(uint32_t(low));
    EXPECT_EQ(alder_voice_records[voice], low - 32);
  });
}

// Code 18 has no voice-table record: the priority it is compared with is the
// one kept for its voice, not a row before the table's start.
TEST(AlderSoundBridge, Code18ComparesWithTheVoicesLastPriority) {
  WithSound([] {
    Send(18);
    Frames(1);
    ASSERT_TRUE(SeIsPlaying(0));
    EXPECT_EQ(alder_voice_records[0], 18 - 32);
    EXPECT_EQ(alder_voice_priorities[0], 23);
    // Again while it plays: equal to the kept priority, so it replaces.
    alder_voice_records[0] = 999;
    Send(18);
    EXPECT_EQ(alder_voice_records[0], 18 - 32);
    // Above the kept priority nothing replaces it.
    alder_voice_records[0] = 999;
    alder_voice_priorities[0] = 24;
    Send(18);
    EXPECT_EQ(alder_voice_records[0], 999);
  });
}

TEST(AlderSoundBridge, RequestsAreMutedInTheAttractOnlyWithoutDemonstrationSounds) {
  WithSound([] {
    wr8(cpu.a5 + kAttractFlag, 1);
    cpu.d0 = 22;
    alder_sound_play();
    EXPECT_EQ(alder_sound_write_offset, 16);
    wr8(cpu.a5 + 0x82d9, 0);
    cpu.d0 = 22;
    alder_sound_play();
    EXPECT_EQ(alder_sound_write_offset, 16);
    wr8(cpu.a5 + kAttractFlag, 0);
    cpu.d0 = 22;
    alder_sound_play();
    EXPECT_EQ(alder_sound_write_offset, 32);
  });
}

TEST(AlderObjectSounds, PairsAlternateAndTogglesAreShared) {
  WithSound([] {
    alder_object_sounds_clear();
    const uint32_t object = cpu.a5 + 0x26a8;
    cpu.a6 = object;
    wr16(object + 0x0a, 256);
    alder_se_75();
    alder_se_75();
    alder_se_75();
    alder_se_76();
    alder_se_75();
    const uint32_t want[5] = {178, 75, 178, 76, 178};
    for (uint32_t i = 0; i < 5; ++i) EXPECT_EQ(Queued(i).command, want[i]) << i;
    alder_object_sounds_clear();
    cpu.a6 = object;
    alder_se_75();
    EXPECT_EQ(Queued(5).command, 178u);
    // se_129 notes which of its codes it sent in the object.
    alder_se_129();
    EXPECT_EQ(rd8(object + 0x3b), 1);
    EXPECT_EQ(Queued(6).command, 131u);
    alder_se_129();
    EXPECT_EQ(rd8(object + 0x3b), 0);
    EXPECT_EQ(Queued(7).command, 129u);
  });
}

TEST(AlderObjectSounds, PanFollowsTheObjectsX) {
  WithSound([] {
    const uint32_t object = cpu.a5 + 0x26a8;
    struct Case {
      int16_t x;
      uint32_t pan;
    };
    uint32_t n = 0;
    for (const Case& c : {Case{40, 0}, Case{64, 0}, Case{256, 16}, Case{447, 32}, Case{448, 32}, Case{1000, 32}}) {
      cpu.a6 = object;
      wr16(object + 0x0a, uint32_t(uint16_t(c.x)));
      alder_se_73();
      EXPECT_EQ(Queued(n++).d2 >> 8 & 0xff, c.pan) << c.x;
    }
    cpu.a6 = object;
    alder_se_54();  // no stereo position
    EXPECT_EQ(Queued(n).d2 >> 8 & 0xff, 0u);
  });
}

}  // namespace
