// The fighters' move descriptions: the real ones read and pass their checks;
// a description the routines cannot run on is refused, naming the
// character, the group and the sequence, and a text that cannot be read (or
// whose frame names a hold or overlay index past its table) names its line.
#include <gtest/gtest.h>

#include <string>

#include "tools/damson_data/fighter_moves.h"
#include "tools/tool_files/tool_files.h"

namespace {

std::string Described(int character) {
  std::string text;
  const std::string name = character == kMoveShared ? "flight" : "c" + std::to_string(character);
  EXPECT_TRUE(toolfiles::ReadFile(std::string(AC_SOURCE_DIR) + "/titles/damson/data/fighters/" + name + ".txt", text));
  return text;
}

// The text with its first `from` replaced by `to`.
std::string Edited(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

TEST(FighterMoves, TheDescriptionsPassTheirChecksAndEachFaultIsNamed) {
  for (int character : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, kMoveShared}) {
    const damson_data::MoveDescription d = damson_data::ReadMoves(Described(character), "c.txt", character);
    ASSERT_TRUE(d.ok) << d.error;
    EXPECT_EQ(damson_data::CheckMoves(character, d.rows), "") << character;
    EXPECT_NE(damson_data::MoveTableSource({{character, d.rows}}).find("kMoveFrames" + std::to_string(character)),
              std::string::npos);
  }
  const struct {
    int character;
    std::string from, to, fault;
  } cases[] = {
      // A started sequence missing: group 41 has one victory, the routine picks two.
      {0, "seq  # one fist up", "", "character 0 (versions 0-2), group 41, sequence 1 is missing"},
      {4, "group 43", "group 44", "character 4 (versions 0-2), group 43, sequence 0 is missing"},
      // No closing frame: the move would run past its frames.
      {0, "  6 close over\nseq x2  # medium", "  6 over\nseq x2  # medium",
       "group 32, sequence 0 runs past its last frame"},
      // A jump outside the sequence.
      {0, "4 close jump=1", "4 close jump=3", "group 38, sequence 0 jumps outside its frames from frame 1"},
      // The rush's spins loop; the throw waits on its mark; the lunge's shape.
      {0, "3 close jump=-1 attack=3", "3 close attack=3", "group 40, sequence 2 does not loop back"},
      {0, "  4 mark=1 picture=grip", "  4 picture=grip", "group 42, sequence 0 has no marked frame"},
      {4, "24 attack=4 kind=punch picture=lunge", "24 mark=1 attack=4", "group 39, sequence 0 is not a marked crouch"},
      // The common states' groups of characters on the plain fighter.
      {7, "seq  # the slide\n  8 close lying\n", "", "character 7 (versions 0-2), group 41, sequence 3 is missing"},
      // Character 7's NORMAL form of its air punches, a sequence short.
      {7, "group 36 normal  # NORMAL's: 5 the dive\nseq x5", "group 36 normal  # NORMAL's: 5 the dive\nseq x4",
       "character 7 (version 0), group 36, sequence 6 is missing"},
      // NORMAL character 1's move engine: its last move (68) in its group's NORMAL form.
      {1, "seq  # move 68\n", "", "character 1 (version 0), group 36, sequence 4 is missing"},
      // Character 1's rapid punches loop.
      {1, "close mark=0x7003 jump=-2", "close mark=0x7003", "character 1 (versions 1-2), group 39, sequence 0 does not loop"},
      // Character 3's throws wait on their marks; its air throw's landings.
      {3, "  4 mark=1\n  12", "  4\n  12", "character 3 (versions 0-2), group 32, sequence 6 has no marked frame"},
      {3, "group 43", "group 45", "character 3 (versions 0-2), group 43, sequence 0 is missing"},
      // Character 5's rapid kick loops back; its aerial spins are there.
      {5, "close mark=0x204 jump=-3", "close mark=0x204", "character 5 (versions 0-2), group 44, sequence 0 does not loop"},
      {5, "group 50", "group 51", "character 5 (versions 0-2), group 50, sequence 0 is missing"},
      // Character 8's stomp rebounds loop; 9's rising punch is a lunge; 10's
      // held throws and 11's victory poses loop.
      {8, "  8 close jump=-1\nseq x3", "  8 close\nseq x3", "character 8 (versions 0-2), group 43, sequence 3 does not loop"},
      {9, "  40 attack=4 picture=rise\n  4 mark=1", "  40 mark=1 attack=4 picture=rise\n  4 mark=1",
       "character 9 (versions 0-2), group 38, sequence 0 is not a marked crouch"},
      {10, "  10 mark=1\n  10 close jump=-1", "  10 mark=1\n  10 close", "character 10 (versions 0-2), group 32, sequence 5 does not loop"},
      {11, "  30 close jump=-1 overlay=1", "  30 close overlay=1", "character 11 (versions 1-2), group 32, sequence 0 does not loop"},
      // Character 6's kick throws wait on their grips' marks.
      {6, "  4\n  4 mark=1\n  12\n  6 close\n\ngroup 34", "  4\n  4\n  12\n  6 close\n\ngroup 34",
       "character 6 (versions 0-2), group 33, sequence 6 has no marked frame"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fault);
    const damson_data::MoveDescription d = damson_data::ReadMoves(Edited(Described(c.character), c.from, c.to), "c.txt", c.character);
    ASSERT_TRUE(d.ok) << d.error;
    EXPECT_NE(damson_data::CheckMoves(c.character, d.rows).find(c.fault), std::string::npos)
        << damson_data::CheckMoves(c.character, d.rows);
  }
  // Texts that cannot be read: the line and what is wrong.
  const struct {
    std::string text, error;
    int character = 0;
  } bad[] = {
      {"  3 kind=punch\n", "c.txt:1: a frame outside a sequence"},
      {"group 32\nseq\n  3 wobble\n", "c.txt:3: 'wobble' is not a frame's word"},
      {"group 32\nseq\n  3 jump=1\n", "c.txt:3: only a closing frame jumps"},
      {"group 32\nseq x17\n", "c.txt:2: 17 is outside 1-16"},
      {"group 32\nseq\n  3\ngroup 32\n", "c.txt:4: the group is described twice"},
      {"group 36\nseq\n  3\ngroup 36 normal\nseq\n  3\ngroup 36 normal\n", "c.txt:7: the group is described twice", 7},
      {"group 32\nseq\n  3 picture=hat\n", "c.txt:3: 'picture=hat' is not a frame's word"},
      // A group past the bank's group pictures draws a picture it names.
      {"group 48\nseq\n  3 shows=42\n  3\n", "c.txt:4: group 48 has no picture of its own: name one (picture= or shows=)"},
      // A picture of another character's moves.
      {"group 32\nseq\n  3 picture=blade\n", "c.txt:3: 'picture=blade' is not a frame's word", 0},
      // A hold index past the character's lists, an overlay index past the table.
      {"group 32\nseq\n  3 hold=17\n  3 close hold=18\n", "c.txt:4: hold index 18 is past character 3's hold lists of 18 entries",
       3},
      {"group 32\nseq\n  3 hold=1\n", "c.txt:3: hold index 1 is past character 0's hold lists of 1 entry", 0},
      {"group 39\nseq\n  1 hold=4\n  1 hold=5\n", "c.txt:4: hold index 5 is past character 2's hold lists of 5 entries", 2},
      // The attached parts' word takes the bytes of the attack's end and kind.
      {"group 40\nseq\n  3 parts=overlay\n  3 close parts=0x8041 over\n",
       "c.txt:4: the parts' word takes the bytes of 'over' and 'kind'", 5},
      {"group 40\nseq\n  3 parts=overlay\n", "c.txt:3: 'overlay' is not a number", 0},
      {"group 32\nseq\n  3 overlay=255\n  3 overlay=15\n  3 close overlay=16\n",
       "c.txt:5: overlay index 16 is past the overlay table's 16 entries", 11},
  };
  for (const auto& b : bad) {
    const damson_data::MoveDescription d = damson_data::ReadMoves(b.text, "c.txt", b.character);
    EXPECT_FALSE(d.ok);
    EXPECT_EQ(d.error, b.error);
  }
}

}  // namespace
