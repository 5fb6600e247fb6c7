// CEDAR's console sound on the shell's effects, checked against the facade
// calls it makes: the bank slots and the bank format's checks, the volume
// pair, the choice of voice and of effect, key-off by mask and the sequence
// slots' calls.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "shell/sound/sound.h"
#include "shell/tests/sound_support.h"
#include "shell/tests/support.h"
#include "titles/cedar/console/console_sound.h"
#include "tools/cedar_data/sound_bank.h"

namespace {

using cedardata::Tone;

// A bank whose tone t plays sample t + 1 at full volume, in the centre.
std::vector<uint8_t> Bank(int tones = 30) {
  // Tones count from 0 but their samples from 1, so tone 29 of the default bank needs entry 30 of
  // the offset table.
  std::vector<Tone> list(size_t(tones), Tone{});
  std::vector<uint16_t> offsets;
  for (int t = 0; t < tones; ++t) {
    list[size_t(t)].sample = uint8_t(t + 1);
    offsets.push_back(uint16_t(t * 0x40));
  }
  // The extra entry makes the table one longer than the tone list. Without it the last tone's
  // sample number would lie past the table, which the bank check refuses.
  offsets.push_back(0);
  return cedardata::SoundBank(list, offsets);
}

// Fixture with one valid bank open in slot 0 and voices 20 to 23 as the range for notes. The sound
// state is global and outlives a test, so SetUp puts back whatever the tests change: slots, range,
// selector and picture set.
class ConsoleSoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    cedar_snd_init();
    // Slots left open by another test would push the bank out of slot 0, which the assertion below
    // and the slot counts in the tests depend on.
    for (int s = 0; s < kCedarBankSlots; ++s) cedar_snd_bank_close(s);
    cedar_snd_voice_range(1, 20, 23);
    cedar_snd_channel = 0;
    cedar_gfx_current_set = 0;
    // The bytes sit on the heap and belong to the fixture; closing the slot does not release them.
    bank_ = new uint8_t[Bank().size()];
    const std::vector<uint8_t> bytes = Bank();
    std::copy(bytes.begin(), bytes.end(), bank_);
    slot_ = cedar_snd_bank_open(bank_);
    ASSERT_EQ(slot_, 0);
  }
  void TearDown() override {
    cedar_snd_bank_close(slot_);
    // The mono flag is not set in SetUp, so it has to be cleared here or the next test would start
    // with it.
    cedar_snd_set_mono(0);
    delete[] bank_;
  }
  uint8_t* bank_ = nullptr;
  int slot_ = -1;
  shelltest::Diagnostics diag_;
};

TEST_F(ConsoleSoundTest, TheVolumePairFollowsPanAndTheMonoFlag) {
  struct Case {
    int32_t left, right, bank_volume, entry_volume, pan, mono;
    int32_t out_left, out_right;
  };
  // At full volumes the left side is 127 x 2 x (128 - pan) - 1 from the centre rightwards, so pan
  // 96 gives 127 x 64 - 1 = 8127 and pan 127 gives 253. The right side uses pan + 1 below the
  // centre, so pan 32 gives 127 x 66 - 1 = 8381 and the two sides are not mirror images. The mono
  // row averages 16255 and 8127 to 12191.
  const Case kCases[] = {
      {127, 127, 127, 127, 64, 0, 16255, 16255},
      {127, 127, 127, 127, 96, 0, 8127, 16255},  // right of centre: the left side drops
      {127, 127, 127, 127, 32, 0, 16255, 8381},  // left of centre: the right side drops
      {63, 127, 127, 127, 64, 0, 8127, 16255},
      {127, 63, 127, 127, 96, 1, 12191, 12191},  // mono: the mean, whatever the pan
      {127, 127, 127, 127, 127, 0, 253, 16255},
  };
  for (const Case& c : kCases) {
    cedar_snd_set_mono(c.mono);
    const CedarVolumePair p = cedar_snd_volume_pair(c.left, c.right, c.bank_volume, c.entry_volume, c.pan);
    EXPECT_EQ(p.left, c.out_left) << c.left << "/" << c.right << " pan " << c.pan;
    EXPECT_EQ(p.right, c.out_right) << c.left << "/" << c.right << " pan " << c.pan;
  }
}

TEST_F(ConsoleSoundTest, ANoteBecomesTheEffectOfItsTone) {
  struct Case {
    int32_t set;
    uint8_t selector;
    int32_t tone;
    int32_t effect;
  };
  // The usual effect is the selector's base plus the tone's sample number: selector 3 and tone 3
  // give 40 + 4 = 44. Set 21 sends some tones to fixed effects instead, such as tone 4 to 103. The
  // last row shows that this choice comes before the selector is checked, as selector 12 is
  // accepted there.
  const Case kCases[] = {
      {0, 0, 3, 4},     {0, 3, 3, 44},     {0, 9, 0, 101},  {0, 0, 4, 5},
      {21, 0, 4, 103},  {21, 5, 3, 57},    {21, 0, 1, 101}, {21, 0, 2, 102},
      {21, 0, 7, 106},  {21, 0, 10, 109},  {21, 0, 16, 115}, {21, 0, 17, 116},
      {21, 0, 18, 117}, {21, 0, 19, 118},  {21, 0, 25, 122}, {21, 12, 4, 103},
  };
  for (const Case& c : kCases) {
    soundtest::FacadeLog log;
    cedar_gfx_current_set = c.set;
    cedar_snd_channel = c.selector;
    cedar_snd_note_start(21, slot_, c.tone, 60, 0, 127, 127);
    // The whole list is compared, so the gain has to be set before the play and no other call may
    // be made.
    EXPECT_EQ(log.calls(), (std::vector<std::string>{"SeSetGain(16255)", "SePlay(21, " + std::to_string(c.effect) + ")"}))
        << "set " << c.set << " selector " << int(c.selector) << " tone " << c.tone;
  }
  // Base {0, 15, 30, 40, 47, 53, 71, 82, 97, 100}.
  EXPECT_EQ(std::vector<int32_t>(kCedarEffectBase, kCedarEffectBase + 10),
            (std::vector<int32_t>{0, 15, 30, 40, 47, 53, 71, 82, 97, 100}));
}

TEST_F(ConsoleSoundTest, NotesThatNameNothingPlayNothing) {
  struct Case {
    const char* name;
    int32_t voice, slot, tone;
    uint8_t selector;
    int32_t left, right;
    const char* why;
  };
  // The bank holds tones 0 to 29, so 30 is the first one past it. Tone 29 with selector 9 is in
  // the bank, but its effect would be 100 + 30 = 130. Zero volume on both sides is silence and not
  // a fault, so that row expects no message.
  const Case kCases[] = {
      {"both volumes 0", 20, 0, 1, 0, 0, 0, nullptr},
      {"a tone past the bank", 20, 0, 30, 0, 127, 127, "a tone past the bank"},
      {"a selector above 9", 20, 0, 1, 10, 127, 127, "an effect-bank selector above 9"},
      {"an effect past the shell's bank", 20, 0, 29, 9, 127, 127, "an effect past the shell's bank"},
      {"a free bank slot", 20, 3, 1, 0, 127, 127, "a free bank slot"},
      {"no such voice", 24, 0, 1, 0, 127, 127, "no such voice"},
  };
  for (const Case& c : kCases) {
    soundtest::FacadeLog log;
    // Messages from an earlier row would otherwise satisfy the check of this one.
    diag_.Clear();
    cedar_snd_channel = c.selector;
    // A refused note must not mark its voice as used either, so the mask is compared with its
    // value before the call.
    const uint32_t used = cedar_snd_voices_used();
    cedar_snd_note_start(c.voice, c.slot, c.tone, 60, 0, c.left, c.right);
    EXPECT_TRUE(log.calls().empty()) << c.name;
    EXPECT_EQ(cedar_snd_voices_used(), used) << c.name;
    if (c.why != nullptr) {
      EXPECT_TRUE(diag_.Contains(c.why)) << c.name;
    }
  }
  cedar_snd_channel = 0;
  // One side above 0 is enough to play. The mask then holds bit 22 alone, so none of the refused
  // notes left a mark.
  cedar_snd_note_start(22, slot_, 1, 60, 0, 127, 0);
  EXPECT_EQ(cedar_snd_voices_used(), 1u << 22);
}

TEST_F(ConsoleSoundTest, KeyOffByMaskStopsTheMaskedVoicesOnly) {
  soundtest::FacadeLog log;
  // Bits 20 to 23 of the mask name voices 20 to 23, one stop call for each in rising order.
  EXPECT_EQ(cedar_voice_key_off_mask(0, 0xF00000), 0);
  EXPECT_EQ(log.calls(), (std::vector<std::string>{"SeStopVoice(20)", "SeStopVoice(21)", "SeStopVoice(22)",
                                                   "SeStopVoice(23)"}));
  log.Clear();
  EXPECT_EQ(cedar_voice_key_off_mask(0, 0), 0);
  EXPECT_EQ(cedar_voice_key_off_mask(0, 0xFF000000), 0);  // no such voices
  EXPECT_TRUE(log.calls().empty());
}

TEST_F(ConsoleSoundTest, BankSlotsAndTheirRefusals) {
  EXPECT_EQ(cedar_snd_bank_set_addr(0x5100, slot_), slot_);
  EXPECT_EQ(cedar_snd_bank(slot_).address, 0x5100u);
  EXPECT_EQ(cedar_snd_bank(slot_).source, bank_);
  // The same bytes may be open in several slots at once, and each open takes the lowest free slot.
  for (int s = 1; s < kCedarBankSlots; ++s) EXPECT_EQ(cedar_snd_bank_open(bank_), s);
  EXPECT_EQ(cedar_snd_bank_open(bank_), -1);  // the ninth
  // Close answers -1 even when it works. That it did work shows in the next open that succeeds,
  // which gets slot 3 again.
  EXPECT_EQ(cedar_snd_bank_close(3), -1);
  EXPECT_EQ(cedar_snd_bank_set_addr(0x2D100, 3), -1);
  EXPECT_EQ(cedar_snd_bank_set_addr(0x2D100, 8), -1);
  EXPECT_EQ(cedar_snd_bank_set_addr(0x2D100, -1), -1);
  EXPECT_EQ(cedar_snd_bank_open(bank_), 3);
  // Slot 0 is left open for TearDown.
  for (int s = 1; s < kCedarBankSlots; ++s) cedar_snd_bank_close(s);

  // A bad range changes nothing, not even the release-watch mode.
  cedar_snd_note_start(21, slot_, 1, 60, 0, 127, 127);
  // One range for each way to be wrong: a first voice below 0, a first voice above the last, and a
  // last voice past 23.
  for (auto range : {std::pair{-1, 3}, std::pair{5, 4}, std::pair{20, 24}}) {
    EXPECT_EQ(cedar_snd_voice_range(1, range.first, range.second), -1);
  }
  // Voice 21 is still marked, so the refused calls did not reset the mask. The valid range that
  // follows does clear it.
  EXPECT_EQ(cedar_snd_voices_used(), 1u << 21);
  EXPECT_EQ(cedar_snd_voice_range(1, 0, 23), 0);
  EXPECT_EQ(cedar_snd_voices_used(), 0u);
}

// The open takes what the notes read: the bytes the bank was opened from
// can be overwritten (the stage bank's place takes the stage's layers) and
// the notes play as before.
TEST_F(ConsoleSoundTest, AnOpenBankPlaysTheSameAfterItsBytesAreOverwritten) {
  // The first tone, one from the middle and the last. Each gives a gain call and a play call,
  // hence the 6 below.
  const auto play = [this] {
    soundtest::FacadeLog log;
    for (int32_t tone : {0, 3, 29}) cedar_snd_note_start(21, slot_, tone, 60, 0, 100, 40);
    return log.calls();
  };
  const std::vector<std::string> before = play();
  ASSERT_EQ(before.size(), 6u);
  const size_t bytes = Bank().size();
  std::fill(bank_, bank_ + bytes, uint8_t(0xa5));
  EXPECT_EQ(play(), before);
  // The offsets are bytes, two to an entry with the low one first, so entry 3 starts at byte 6.
  // The value survives the overwriting because the slot holds its own copy.
  EXPECT_EQ(cedar_snd_bank(slot_).offsets[2 * 3], 0xc0);  // sample 3 at 3 x 0x40
}

TEST_F(ConsoleSoundTest, BankHeadersAreCheckedAgainstTheirSize) {
  const std::vector<uint8_t> good = Bank(4);
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    size_t length;
    const char* fault;
  };
  std::vector<uint8_t> no_tag = good, big_total = good, many_tones = good, far_sample = good;
  no_tag[3] = 'P';
  // Byte 4 is the low byte of the total size, so the bank now claims to be longer than the length
  // given.
  big_total[4] += 1;
  many_tones[8] = 200;
  // The header takes 16 bytes and each tone 16 more, with the sample number in the tone's second
  // byte. This is therefore the sample of tone 3.
  far_sample[16 + 16 * 3 + 1] = 9;  // the offset table has 5 entries
  const Case kCases[] = {
      {"a good bank", good, good.size(), nullptr},
      {"a short header", good, 15, "shorter than its header"},
      {"no tag", no_tag, good.size(), "no SNTp tag"},
      {"a total past the data", big_total, good.size(), "its total size runs past its data"},
      {"tones past the total", many_tones, good.size(), "its tone table runs past its total size"},
      {"a sample past the total", far_sample, good.size(), "its sample table runs past its total size"},
  };
  for (const Case& c : kCases) {
    const char* fault = cedar_snd_bank_fault(c.bytes.data(), c.length);
    // EXPECT_STREQ accepts two null pointers as equal, which is how the good bank passes.
    EXPECT_STREQ(fault, c.fault) << c.name;
  }
  uint8_t* bad = new uint8_t[many_tones.size()];
  std::copy(many_tones.begin(), many_tones.end(), bad);
  // Slots are still free here, so the -1 comes from the bank's contents. The open runs the same
  // check and reports its text.
  EXPECT_EQ(cedar_snd_bank_open(bad), -1);
  EXPECT_TRUE(diag_.Contains("its tone table runs past its total size"));
  delete[] bad;
}

TEST_F(ConsoleSoundTest, SequenceSlotsAnswerForTheirRecords) {
  for (int32_t s : {-1, 0, 3, 4}) {
    EXPECT_EQ(cedar_snd_slot_volume(s, 100, 100), -1);
    EXPECT_EQ(cedar_snd_slot_state(s), -1);
    EXPECT_EQ(cedar_snd_slot_free(s), -1);
  }
  // The test never deletes the record or its tracks itself. The owned flag is set before
  // cedar_snd_slot_free is called on the slot.
  auto* record = new CedarSeqRecord{};
  record->tracks = new CedarSeqTrack[2];
  record->track_count = 2;
  record->flags = kSeqOwned;
  record->tracks[1].pan = 97;
  cedar_snd_seq_slot(2) = record;
  // 0x17F has a bit above the low seven and ends up the same as 127: both sides are stored as 128.
  EXPECT_EQ(cedar_snd_slot_volume(2, 127, 0x17F), 0);
  EXPECT_EQ(record->left, 128);
  EXPECT_EQ(record->right, 128);
  EXPECT_EQ(record->tracks[0].left, 127);  // (128 x 128 >> 7) - 1
  // Worked through, 128 x 32 x 128 is 524288, shifted down by 13 that is 64, and less 1 it is 63.
  EXPECT_EQ(record->tracks[1].left, 63);   // (128 x 32 x 128 >> 13) - 1
  EXPECT_EQ(record->tracks[1].right, 127);
  EXPECT_EQ(cedar_snd_slot_state(2), 1);  // not playing
  record->flags |= kSeqPlaying;
  record->tracks[1].event = 0x1000;
  // A playing record answers 0 while a track has an event or a note has length left, and 2 once
  // both have run out. The steps below take these away one at a time.
  EXPECT_EQ(cedar_snd_slot_state(2), 0);
  record->tracks[1].event = 0;
  cedar_snd_note_length(1) = 5;
  EXPECT_EQ(cedar_snd_slot_state(2), 0);
  cedar_snd_note_length(1) = -1;
  EXPECT_EQ(cedar_snd_slot_state(2), 2);
  EXPECT_EQ(cedar_snd_slot_free(2), -1);  // refused while playing
  EXPECT_EQ(cedar_snd_seq_slot(2), record);
  // The operator ~ widens the flag to int, so the result is cast back to the width of the flags.
  record->flags &= uint8_t(~kSeqPlaying);
  // The answer is -1 again although the slot is freed this time. Only the slot's pointer tells the
  // two cases apart.
  EXPECT_EQ(cedar_snd_slot_free(2), -1);
  EXPECT_EQ(cedar_snd_seq_slot(2), nullptr);
}

// Voices found playing by the shell's effect engine.
class NoteOnTest : public soundtest::SoundTest {};

TEST_F(NoteOnTest, ANoteGoesToTheFirstFreeVoiceOfTheRange) {
  soundtest::WriteEffects(disc_, std::vector<soundtest::Effect>(10, soundtest::Effect{0.05, false, -1}));
  shelltest::RunInKernel([] {
    ASSERT_EQ(SoundInit(), 0);
    cedar_snd_init();
    cedar_snd_voice_range(1, 20, 23);
    uint8_t* bank = new uint8_t[Bank().size()];
    const std::vector<uint8_t> bytes = Bank();
    std::copy(bytes.begin(), bytes.end(), bank);
    const int slot = cedar_snd_bank_open(bank);
    cedar_snd_channel = 0;
    cedar_gfx_current_set = 0;
    // These effects start through the shell and not as notes, so the search must ask the effect
    // engine which voices are playing.
    SePlay(20, 0);
    SePlay(21, 0);
    {
      soundtest::FacadeLog log;
      // The search begins at voice 20 and passes 20 and 21, both busy. Tone 2 becomes effect 0 +
      // 3.
      EXPECT_EQ(cedar_snd_note_on(20, slot, 2, 60, 0, 127, 127), 22);
      EXPECT_EQ(log.Of("SePlay"), (std::vector<std::string>{"SePlay(22, 3)"}));
    }
    SePlay(23, 0);
    // With no voice free the start voice is taken over, so the answer follows the argument: 20
    // here and 21 below.
    EXPECT_EQ(cedar_snd_note_on(20, slot, 2, 60, 0, 127, 127), 20);  // all four busy
    EXPECT_EQ(cedar_snd_note_on(21, slot, 2, 60, 0, 127, 127), 21);
    // A start voice outside the range is used as it is, busy or not.
    SePlay(5, 0);
    EXPECT_EQ(cedar_snd_note_on(5, slot, 2, 60, 0, 127, 127), 5);
    cedar_voice_key_off_mask(0, 0xF00000);
    // After the key-off voice 21 is free again, so it is taken as the first choice, and the engine
    // confirms that the note sounds.
    EXPECT_EQ(cedar_snd_note_on(21, slot, 2, 60, 0, 127, 127), 21);
    EXPECT_EQ(SeIsPlaying(21), 1);
    cedar_snd_bank_close(slot);
    SoundTerm();
    delete[] bank;
  });
}

}  // namespace
