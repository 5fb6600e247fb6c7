/*
 * Turns plain strings into the coded texts of the fight. The name labels and the notices are built
 * from one list of names, so a changed name alters both, along with the label's width and the
 * notice's centring. The other texts are fixed records, each giving its first entry, its place and
 * its letters, and the entries must agree with the blocks set aside in the header.
 */
#include "titles/damson/flow/round_texts.h"

namespace {

constexpr const char* kNames[12] = {"RYO", "KAITO", "MIRA", "DOGAN", "ASA", "BRANT",
                                    "LENA", "TOMAS", "ODO", "VERA", "JIN", "NIKO"};

// The second colour's label marks the name with a prime.
struct LabelCodes {
  // The unused cells stay 0 and end the label. Eight cells hold at most six letters, the prime and
  // that 0.
  uint8_t codes[2][12][8];
  int16_t widths[12];
  constexpr LabelCodes() : codes(), widths() {
    for (int c = 0; c < 12; ++c) {
      int n = 0;
      for (; kNames[c][n] != 0; ++n) codes[0][c][n] = codes[1][c][n] = uint8_t(kNames[c][n] + 64);
      codes[1][c][n] = uint8_t('\'' + 64);
      // A letter is 12 wide: RYO gives 352 - 36 + 16 = 332, so the label starts at 316 and ends at
      // 352. The prime isn't counted.
      widths[c] = int16_t(352 - 12 * n + 16);
    }
  }
};
constexpr LabelCodes kLabelCodes;

constexpr RunText Notice(int n) {
  char text[16] = {};
  int i = 0;
  const char* name = n < 12 ? kNames[n] : "YOU";
  for (; name[i] != 0; ++i) text[i] = name[i];
  const char* tail = n == 13 ? " LOSE" : n == 12 ? " WIN" : " WINS";
  for (int k = 0; tail[k] != 0; ++k) text[i++] = tail[k];
  // Half a letter's width for each character centres the text on 192: RYO WINS has eight, so it
  // starts at 144.
  return RunBuilder(uint8_t(round_entries::kNotice)).Line(192 - 6 * i, 96, 14, text).Done();
}

}  // namespace

const uint8_t* name_label_codes(int32_t c, int32_t colour) {
  if (c < 0 || c >= 12) return nullptr;
  return kLabelCodes.codes[colour == 1 ? 1 : 0][c];
}

int16_t name_label_width(int32_t c) { return c >= 0 && c < 12 ? kLabelCodes.widths[c] : 0; }

const RunText kMatchLabelText = RunBuilder(uint8_t(round_entries::kMatchLabel)).Line(144, 120, 13, "MATCH").Done();
const RunText kBonusClearedText = RunBuilder(uint8_t(round_entries::kCleared)).Line(144, 100, 14, "CLEARED!").Done();
// Cells keeps an entry for each blank, unlike Line. From 86 the blanks after WIN and ROW begin at
// 89 and 95, where the counters' digits go.
const RunText kCounterCaptions[2] = {
    RunBuilder(uint8_t(hud_entries::kCaptions[0])).Cells(48, 224, 13, "WIN   ROW  ").Done(),
    RunBuilder(uint8_t(hud_entries::kCaptions[1])).Cells(204, 224, 13, "WIN   ROW  ").Done()};
const RunText kNoticeTexts[kNotices] = {Notice(0), Notice(1), Notice(2),  Notice(3),  Notice(4),  Notice(5),  Notice(6),
                                        Notice(7), Notice(8), Notice(9), Notice(10), Notice(11), Notice(12), Notice(13)};
const RunText kTallyLabels[3] = {
    RunBuilder(uint8_t(round_entries::kTallyLines[0])).Line(48, 72, 13, "TIME").Done(),
    RunBuilder(uint8_t(round_entries::kTallyLines[1])).Line(48, 88, 13, "VITALITY").Done(),
    RunBuilder(uint8_t(round_entries::kTallyLines[2])).Line(48, 112, 13, "BONUS").Done()};
// The second text starts eight entries after its label, just past the longest one, VITALITY, which
// fills 176 to 183.
const RunText kTallySeconds[3] = {
    RunBuilder(uint8_t(round_entries::kTallyLines[0] + 8)).Line(224, 72, 13, "00").Done(),
    RunBuilder(uint8_t(round_entries::kTallyLines[1] + 8)).Line(224, 88, 13, "00").Done(),
    RunBuilder(uint8_t(round_entries::kTallyLines[2] + 8)).Line(224, 112, 13, "00").Done()};
