// The sound mapper, on the log of the facade calls it makes: the ring and
// its missing full check, odd frames, music codes and their aliases,
// effect channels with priorities and resumed effects, stops, the remix,
// and the demonstration's sound switch.
#include <gtest/gtest.h>

#include "titles/birch/tests/birch_test_support.h"

namespace {

using namespace birch;
using namespace birchtest;

void Request(uint32_t code) { birch_sound(code); }

// One mapper step on an even frame (the frame counter's bit 0 clear).
std::vector<std::string> Take() {
  g_sound.clear();
  wr8(A5(kFrameCounter), 0);
  BirchMapSoundCommand();
  return g_sound;
}

using Log = std::vector<std::string>;

TEST(BirchSoundTable, EffectIdsCountOverTheCodesThatHaveOne) {
  struct Row {
    int code, effect, channel, priority, resume;
  };
  for (const Row& r : {Row{32, 0, 3, 5, 0}, Row{55, 23, 4, 6, 0}, Row{56, -1, 0, 0, 0}, Row{57, 24, 4, 5, 0},
                       Row{69, 36, 2, 5, 1}, Row{99, 62, 0, 15, 0}, Row{100, 63, 4, 10, 1}, Row{116, 78, 4, 15, 0}}) {
    const BirchEffectRecord& e = kBirchEffectTable[r.code - 32];
    EXPECT_EQ(e.effect, r.effect) << r.code;
    EXPECT_EQ(e.channel, r.channel) << r.code;
    EXPECT_EQ(e.priority, r.priority) << r.code;
    EXPECT_EQ(e.resume, r.resume) << r.code;
  }
}

TEST(BirchSound, OddFramesTakeNothingAndLatch0xFF) {
  FreshBoard();
  Request(22);
  wr8(A5(kFrameCounter), 1);
  g_sound.clear();
  BirchMapSoundCommand();
  EXPECT_TRUE(g_sound.empty());
  EXPECT_EQ(BirchIoPage[kIoSoundLatch], 0xFF);
  EXPECT_EQ(rd16(A5(kSoundRead)), 0u);
  // Two requests of one frame are taken two frames apart.
  Request(2);
  EXPECT_EQ(Take(), (Log{"volume 127", "track 21"}));
  EXPECT_EQ(BirchIoPage[kIoSoundLatch], 22);
  EXPECT_EQ(Take(), (Log{"volume 127", "track 2"}));
  EXPECT_EQ(Take(), Log{});
}

TEST(BirchSound, MusicCodesAndTheirAliases) {
  struct Case {
    uint32_t code;
    Log log;
  };
  const Case cases[] = {
      {22, {"volume 127", "track 21"}}, {21, {}},          {139, {"volume 127", "track 21"}},
      {0, {"volume 127", "track 0"}},   {30, {"volume 127", "track 29"}}, {235, {"volume 127", "track 1"}},
      {31, {}},                          {247, {"stop music"}},            {250, {}},
  };
  for (const Case& c : cases) {
    FreshBoard();
    Request(c.code);
    EXPECT_EQ(Take(), c.log) << c.code;
  }
}

TEST(BirchSound, RemixPlaysItsPairs) {
  FreshBoard();
  birch_settings.sound_remix = 1;
  for (auto [code, track] : {std::pair{10u, 51}, {4u, 4}, {1u, 49}, {2u, 50}, {3u, 3}}) {
    Request(code);
    EXPECT_EQ(Take(), (Log{"volume 127", "track " + std::to_string(track)})) << code;
  }
  birch_settings.sound_remix = 0;
  Request(10);
  EXPECT_EQ(Take(), (Log{"volume 127", "track 10"}));
}

TEST(BirchSound, ALowerPriorityEffectIsDroppedWhileAHigherOnePlays) {
  FreshBoard();
  Request(99);
  EXPECT_EQ(Take(), (Log{"gain 16383", "play 0 62"}));
  Request(68);
  EXPECT_EQ(Take(), Log{});
  // Once its voice falls idle the channel is free again.
  g_busy_voices.erase(0);
  Request(68);
  EXPECT_EQ(Take(), (Log{"gain 16383", "play 0 35"}));
}

TEST(BirchSound, AResumedEffectWaitsAndRestartsAtEveryIdleUntilStopped) {
  for (uint32_t stop : {240u, 242u, 244u}) {
    FreshBoard();
    Request(77);
    EXPECT_EQ(Take(), (Log{"gain 16383", "play 2 44"}));
    Request(69);
    EXPECT_EQ(Take(), Log{});  // queued behind 77
    EXPECT_EQ(birch_channels.queued[2], 69 - 32);
    for (int idle = 0; idle < 3; ++idle) {
      g_busy_voices.erase(2);
      EXPECT_EQ(Take(), (Log{"gain 16383", "play 2 36"})) << stop << " " << idle;
    }
    Request(stop);
    Take();
    g_busy_voices.erase(2);
    EXPECT_EQ(Take(), Log{}) << stop;
    EXPECT_EQ(birch_channels.current[2], -1);
  }
}

TEST(BirchSound, StopsOfChannelsAndOfAll) {
  FreshBoard();
  Request(97);  // channel 1
  Take();
  Request(243);
  EXPECT_EQ(Take(), (Log{"stop effect 60"}));
  Request(86);  // channel 0
  Take();
  Request(242);
  EXPECT_EQ(Take(), (Log{"stop effects"}));
  Request(240);
  EXPECT_EQ(Take(), (Log{"stop effects", "stop music"}));
}

// The ring has no full check: 64 pushes without a take bring the write
// index round to the read index, and every pending code is lost.
TEST(BirchSound, SixtyFourPushesWithoutATakeLoseEveryCode) {
  FreshBoard();
  for (int i = 0; i < 63; ++i) Request(0);
  EXPECT_EQ(Take(), (Log{"volume 127", "track 0"}));
  FreshBoard();
  for (int i = 0; i < 64; ++i) Request(0);
  EXPECT_EQ(rd16(A5(kSoundWrite)), rd16(A5(kSoundRead)));
  EXPECT_EQ(Take(), Log{});
}

TEST(BirchSound, TheDemonstrationWithoutSoundDropsRequestsButNotStops) {
  FreshBoard();
  wr8(A5(kDemoSoundOff), 1);
  Request(22);
  Request(240);
  EXPECT_EQ(Take(), (Log{"stop effects", "stop music"}));
  wr8(A5(kGameKind), 2);  // in a game the sound plays
  Request(22);
  EXPECT_EQ(Take(), (Log{"volume 127", "track 21"}));
}

}  // namespace
