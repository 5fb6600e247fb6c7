// The program's sound requests on the ring and on a log of the executor's
// calls as the vertical blank drains them: the ring without a full test,
// the gate outside a game, the music after a stop, the stage music, the
// rumbling wrappers and the end of streamed music.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "shell/input/pad_step.h"
#include "shell/sound/sound.h"
#include "shell/system/debug_print.h"
#include "shell/tests/sound_support.h"
#include "shell/tests/support.h"
#include "titles/cedar/console/cd_queue.h"
#include "titles/cedar/console/console_sound.h"
#include "titles/cedar/console/controller.h"
#include "titles/cedar/console/stream_audio.h"
#include "titles/cedar/machine/frame.h"
#include "titles/cedar/machine/objects.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/sound/sound_bank_header.h"
#include "titles/cedar/sound/sound_dispatch.h"
#include "titles/cedar/sound/sound_requests.h"
#include "titles/cedar/tests/cedar_support.h"
#include "titles/cedar/tests/sound_fixture.h"

namespace {

using Calls = std::vector<std::string>;

// The helpers are static because the bodies given to Run are lambdas that capture no fixture
// object. Ring offsets count bytes, two per code, and wrap to 0 after 30, so the ring has sixteen
// slots.
class SoundRequests : public CedarSound {
 protected:
  // The codes in the ring from the read offset to the write offset.
  static std::vector<uint16_t> Ring() { return cedartest::SoundRing(); }
  // Drops the waiting codes by moving the read offset up to the write offset. The write offset
  // keeps its place, so the next codes may start anywhere in the ring, and a code already in
  // cedar_latched_sound is untouched.
  static void Empty() { wr16(cedar_wram(kWrRingRead), rd16(cedar_wram(kWrRingWrite))); }
  static void Push(uint16_t code) {
    set_w(cedar_cpu.d0, code);
    cedar_snd_push();
  }
};

// Sixteen two-byte codes move the write offset by 32, a whole turn, so it equals the read offset
// again and nothing seems to wait. The seventeenth overwrites the first slot and is the one code
// between the offsets.
TEST_F(SoundRequests, SixteenPushesLookLikeAnEmptyRingAndSeventeenLeaveTheLast) {
  Run([] {
    for (int pushes : {16, 17}) {
      SCOPED_TRACE(pushes);
      // Drains what is left over before the log opens, so the pushes start from equal offsets and
      // earlier calls are not counted.
      cedar_vblank();
      soundtest::FacadeLog log;
      // Only the seventeenth push, i == 16, sends 50; the rest send 49. Code 50 is tone 2, effect
      // 102, so the play expected below can't come from one of the overwritten codes.
      for (int i = 0; i < pushes; ++i) Push(uint16_t(49 + (i == 16 ? 1 : 0)));
      EXPECT_EQ(Ring().size(), size_t(pushes - 16));
      cedar_vblank();
      EXPECT_EQ(log.Of("SePlay"), pushes == 16 ? Calls{} : Calls{"SePlay(21, 102)"});
    }
  });
}

TEST_F(SoundRequests, OutsideAGameTheDemoSoundSwitchLetsEffectsThroughButNoMusic) {
  Run([] {
    struct Case {
      const char* what;
      uint8_t play, titles, switch2;
      std::vector<uint16_t> queued;  // of 5, 49, then 241 straight
    };
    // 0xdf is 0xff with bit 0x20 clear, the demo sound switch. In the title sequence it has no
    // effect: 5 and 49 pass though it is off. In attract it decides only about the effect 49; the
    // music code 5 is dropped either way.
    const Case cases[] = {
        {"in a game", 1, 0, 0xff, {5, 49, 241}},
        {"in the title sequence", 0, 1, 0xdf, {5, 49, 241}},
        {"attract, demo sound on", 0, 0, 0xff, {49, 241}},
        {"attract, demo sound off", 0, 0, 0xdf, {241}},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      // No vertical blank runs in this test, so the codes of the last case would otherwise still
      // be in the ring.
      Empty();
      wr8(cedar_wram(kWrInGame), c.play);
      wr16(cedar_wram(kWrSetupAnywhere), c.titles);
      cedar_setting_switch(2) = c.switch2;
      cedar_snd_req_5();
      cedar_snd_req_49();
      cedar_snd_push_241();
      EXPECT_EQ(Ring(), c.queued);
    }
    // Every straight push, in any state.
    Empty();
    // The state is still that of the last case, attract with demo sound off, where requests 5 and
    // 49 were both dropped. Music codes 7 and 23 get through here because these pushes skip the
    // gate.
    for (auto push : {cedar_snd_push_240, cedar_snd_push_241, cedar_snd_push_244, cedar_snd_push_247, cedar_snd_push_7,
                      cedar_snd_push_23}) {
      push();
    }
    EXPECT_EQ(Ring(), (std::vector<uint16_t>{240, 241, 244, 247, 7, 23}));
  });
}

TEST_F(SoundRequests, MusicAfterAStopStartsWithoutTheKeyOffOfItsStop) {
  Run([] {
    wr8(cedar_wram(kWrInGame), 1);
    {
      soundtest::FacadeLog log;
      cedar_snd_req_1_after_stop();
      EXPECT_EQ(Ring(), (std::vector<uint16_t>{240, 1}));
      // The drain latches codes outside 32-239 instead of sending them at once, and a later one
      // replaces an earlier. Here 1 replaces 240 before 240 is carried out, so its voice key-off
      // never happens.
      cedar_vblank();
      EXPECT_EQ(log.Of("BgmPlay"), Calls{"BgmPlay(1)"});
      EXPECT_EQ(log.Of("SeStopVoice"), Calls{});
    }
    {
      // 240 alone keys off voices 20-23.
      soundtest::FacadeLog log;
      cedar_snd_push_240();
      cedar_vblank();
      EXPECT_EQ(log.Of("SeStopVoice").size(), 4u);
    }
  });
}

TEST_F(SoundRequests, TheStageMusicByTheStageByte) {
  Run([] {
    wr8(cedar_wram(kWrInGame), 1);
    std::vector<uint16_t> codes;
    for (uint8_t stage = 0; stage < 12; ++stage) {
      Empty();
      wr8(cedar_wram(kWrPlayer1) + kPlStage, stage);
      cedar_snd_req_stage_music();
      // Stages 10 and 11 request code 0, which is a real code in the ring and not the same as no
      // request. The size check tells them apart and guards the index below.
      ASSERT_EQ(Ring().size(), 1u);
      codes.push_back(Ring()[0]);
    }
    EXPECT_EQ(codes, (std::vector<uint16_t>{12, 14, 16, 16, 20, 18, 24, 20, 20, 22, 0, 0}));
    // The stage order's end mark 128 has no entry: nothing is requested.
    shelltest::Diagnostics said;
    Empty();
    wr8(cedar_wram(kWrPlayer1) + kPlStage, 128);
    cedar_snd_req_stage_music();
    EXPECT_TRUE(Ring().empty());
    EXPECT_TRUE(said.Contains("stage 128 has no entry")) << said.text();
  });
}

TEST_F(SoundRequests, TheRumblingWrappersMotorsFramesAndLevels) {
  Run([] {
    cedartest::StartPadsWithActuators();
    wr8(cedar_wram(kWrInGame), 1);
    struct Case {
      const char* what;
      void (*wrapper)();
      uint16_t code;
      uint8_t player;
      uint16_t title_state;
      int32_t motor;  // -1 none
      uint32_t timer;
    };
    // Title states 2 and 4 keep code 63 from starting a motor, but the code is still queued. Code
    // 64 starts its motor even in state 2.
    const Case cases[] = {
        {"63", cedar_snd_req_63_rumble, 63, 0, 0, 0, 90u << 16 | 24},
        {"63, player 2", cedar_snd_req_63_rumble, 63, 1, 0, 0, 90u << 16 | 24},
        {"63 in title state 2", cedar_snd_req_63_rumble, 63, 0, 2, -1, 0},
        {"63 in title state 4", cedar_snd_req_63_rumble, 63, 0, 4, -1, 0},
        {"64 in title state 2", cedar_snd_req_64_rumble, 64, 0, 2, 0, 90u << 16 | 24},
        {"66", cedar_snd_req_66_rumble, 66, 0, 0, 0, 90u << 16 | 24},
        {"67", cedar_snd_req_67_rumble, 67, 0, 0, 1, 100u << 16 | 18},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      for (int32_t port : {0x00, 0x10}) {
        // Both motors on both ports are cleared, so a timer left by the case before can't pass for
        // this one's.
        for (int32_t motor : {0, 1}) cedar_pad_set_actuator(port, motor, 0, 0);
      }
      Empty();
      wr8(cedar_wram(kWrPlayer2Active), c.player);
      wr16(cedar_wram(kWrTitleState), c.title_state);
      c.wrapper();
      EXPECT_EQ(Ring(), std::vector<uint16_t>{c.code});
      // Player 0 is on port 0x00 and player 1 on port 0x10.
      const int32_t port = 16 * c.player;
      for (int32_t motor : {0, 1}) {
        // With c.motor at -1 neither motor matches, so both timers must read 0; otherwise the
        // motor not named must.
        EXPECT_EQ(cedar_pad_motor_timer(port, motor), motor == c.motor ? c.timer : 0u) << motor;
      }
    }
    // The pattern wrappers start their patterns; code 8 moves +92 from 2 to 1.
    const uint32_t state = cedar_wram(kWrPlayer1) + kPlStateByte;
    for (uint8_t before : {2, 3}) {
      Empty();
      wr8(state, before);
      cedar_snd_req_8_pattern();
      EXPECT_EQ(Ring(), std::vector<uint16_t>{8});
      EXPECT_EQ(rd8(state), before == 2 ? 1u : 3u);
      EXPECT_TRUE(cedar_rumble_state().active);
      EXPECT_EQ(cedar_rumble_state().cursor, kCedarRumble1);
    }
    // Pattern 1 is still active here, so this also shows that a new pattern replaces a running
    // one.
    cedar_snd_req_69_pattern();
    EXPECT_EQ(cedar_rumble_state().cursor, kCedarRumble0);
    cedar_pad_lib_stop();
  });
}

TEST_F(SoundRequests, TheEndOfStreamedMusicAnswersBusyUntilTheStreamIsIdle) {
  Run([] {
    cedar_music_kind = kMusicStreamed;
    struct Step {
      int32_t state;
      int answer;
      int32_t state_after, kind_after;
    };
    // Only a playing stream is told to stop; a starting or stopping one is left as it is and the
    // caller gets 1. The idle row must come last, since it sets the music kind to none, which the
    // other rows need to be streamed.
    const Step steps[] = {
        {kStreamPlaying, 1, kStreamStopping, kMusicStreamed},
        {kStreamStarting, 1, kStreamStarting, kMusicStreamed},
        {kStreamStopping, 1, kStreamStopping, kMusicStreamed},
        {kStreamIdle, 0, kStreamIdle, kMusicNone},
    };
    for (const Step& s : steps) {
      cedar_stream().state = s.state;
      EXPECT_EQ(cedar_snd_stream_end(), s.answer) << s.state;
      EXPECT_EQ(cedar_stream().state, s.state_after);
      EXPECT_EQ(cedar_music_kind, s.kind_after);
    }
    // A stop code stays latched while the stream winds down.
    cedar_music_kind = kMusicStreamed;
    cedar_stream().state = kStreamStopping;
    // 241 is outside 32-239, so it goes to the latch and is offered again at each vertical blank
    // until the stream's end no longer answers busy.
    Push(241);
    for (int vblank = 0; vblank < 3; ++vblank) {
      cedar_vblank();
      EXPECT_EQ(cedar_latched_sound, 241);
    }
    cedar_stream().state = kStreamIdle;
    cedar_vblank();
    // 255 marks an empty latch; it can't be mistaken for a waiting code, as the drain drops 255.
    EXPECT_EQ(cedar_latched_sound, 255);
    EXPECT_EQ(cedar_music_kind, kMusicNone);
  });
}

}  // namespace
