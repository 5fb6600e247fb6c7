/*
 * Checks the command-line parser from the outside: the cases declare outputs, send word lists
 * through ParseWith and compare the outputs, the status and both printed streams with what is
 * expected. Tool is the shared program with many kinds of declaration, while the cases on commands
 * define small programs of their own. Parsers are built anew for each word list, because outputs
 * and the marks behind Seen stay set after a Parse. Help layout is also checked directly on the
 * text Help returns.
 */
#include "platform/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// `status` starts at -1, which is neither success nor bad usage, so a Parse that failed to set it
// would show.
struct Outcome {
  bool go_on = false;
  int status = -1;
  std::string out, err;
};

Outcome ParseWith(pf::cli::Parser& cli, std::vector<const char*> words) {
  // Parse skips the first word, as in a real argv, so messages carry the name given to the parser
  // and not "prog".
  words.insert(words.begin(), "prog");
  Outcome o;
  // Both streams are captured, so a case can also check that the other one stayed empty.
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  o.go_on = cli.Parse(int(words.size()), words.data(), o.status);
  o.out = testing::internal::GetCapturedStdout();
  o.err = testing::internal::GetCapturedStderr();
  return o;
}

// A program of every kind of declaration.
struct Tool {
  // The readers keep references to the members and one captures `this`, so a Tool must not be
  // copied or moved once built.
  Tool() : cli("tool", "Makes an output from an input.") {
    cli.Arg("IN", in, "the input");
    cli.OptionalArg("OUT", out, "the output (default: standard output)");
    cli.Flag("--loop", loop, "loops");
    cli.Value("--name", "NAME", name, "a name");
    // The lower bound of 1 is what turns "--frames 0" into "needs a number above 0".
    cli.Number("--frames", "N", frames, "how many", uint64_t{1});
    cli.Number("--x", "X", x, "where", -512, 511);
    cli.Each("--set", "KEY=VALUE", sets, "a setting; may come again");
    // Two words in the meta make the reader get exactly two values, so v[1] exists. They are
    // compared as strings, which is enough for the one-digit values used here.
    cli.Option("--range", "FIRST LAST", "a range", [this](const std::vector<std::string>& v, std::string& error) {
      if (v[0] > v[1]) {
        error = "FIRST comes after LAST";
        return false;
      }
      range = v[0] + "-" + v[1];
      return true;
    });
    cli.Notes("Exit status: 0 done, 1 bad usage.\n");
  }
  pf::cli::Parser cli;
  std::string in, out, name, range;
  bool loop = false;
  uint64_t frames = 0;
  int x = 0;
  std::vector<std::string> sets;
};

TEST(CommandLine, OptionsStandAnywhereAmongTheArgumentsInEitherForm) {
  Tool t;
  // "a.txt" and "b.bin" fill IN and OUT by order alone, whatever options stand between them. "-40"
  // is taken as the value of --x despite its dash.
  Outcome o = ParseWith(t.cli, {"--frames=12", "a.txt", "--loop", "--x", "-40", "--set", "k=1", "b.bin", "--set=k=2",
                                "--range", "3", "5", "--name", "--not-an-option"});
  ASSERT_TRUE(o.go_on) << o.err;
  EXPECT_EQ(o.err, "");
  EXPECT_EQ(t.in, "a.txt");
  EXPECT_EQ(t.out, "b.bin");
  EXPECT_TRUE(t.loop);
  EXPECT_EQ(t.frames, 12u);
  EXPECT_EQ(t.x, -40);
  EXPECT_EQ(t.sets, (std::vector<std::string>{"k=1", "k=2"}));
  EXPECT_EQ(t.range, "3-5");
  EXPECT_EQ(t.name, "--not-an-option");  // a value is taken as it stands
  EXPECT_TRUE(t.cli.Seen("--loop"));
  // A parser that has read no words has seen nothing.
  EXPECT_FALSE(Tool().cli.Seen("--loop"));
  // After "--" a word with a leading dash is an argument, not an unknown option.
  Tool dashes;
  ASSERT_TRUE(ParseWith(dashes.cli, {"--", "-in-"}).go_on);
  EXPECT_EQ(dashes.in, "-in-");
}

TEST(CommandLine, WhatIsWrongIsSaidOnceOnStandardErrorWithStatusOne) {
  struct Case {
    std::vector<const char*> words;
    const char* message;
  };
  // Each message is matched as the start of the output after "tool: ", so the overflow row can
  // leave out the quoted value. The row without words reports IN and not OUT, which is optional.
  for (const Case& c : std::vector<Case>{
           {{"a", "--bogus"}, "unknown option '--bogus'"},
           {{"a", "-q"}, "unknown option '-q'"},
           {{}, "IN is missing"},
           {{"a", "b", "c"}, "unexpected argument 'c'"},
           {{"a", "--name"}, "--name needs a value"},
           {{"a", "--range", "1"}, "--range needs FIRST LAST"},
           {{"a", "--range", "5", "1"}, "--range: FIRST comes after LAST"},
           {{"a", "--frames", "-3"}, "--frames needs a whole number, not '-3'"},
           {{"a", "--frames", "12x"}, "--frames needs a whole number, not '12x'"},
           {{"a", "--frames", "0"}, "--frames needs a number above 0"},
           {{"a", "--frames", "99999999999999999999"}, "--frames needs a whole number"},
           {{"a", "--x", "512"}, "--x takes -512 to 511"},
           {{"a", "--loop=yes"}, "--loop takes no value"},
       }) {
    Tool t;
    Outcome o = ParseWith(t.cli, c.words);
    EXPECT_FALSE(o.go_on) << c.message;
    EXPECT_EQ(o.status, pf::cli::kBadUsage) << c.message;
    EXPECT_EQ(o.out, "") << c.message;
    // rfind with position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(o.err.rfind(std::string("tool: ") + c.message, 0), 0u) << o.err;
    EXPECT_NE(o.err.find("(tool --help lists the options)\n"), std::string::npos) << o.err;
  }
  // Refuse also serves rules between options that the declarations cannot express.
  Tool t;
  testing::internal::CaptureStderr();
  EXPECT_EQ(t.cli.Refuse("--a and --b do not go together"), pf::cli::kBadUsage);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "tool: --a and --b do not go together (tool --help lists the options)\n");
}

TEST(CommandLine, HelpListsEverythingOnStandardOutputAndEndsWithStatusZero) {
  for (const char* word : {"--help", "-h"}) {
    Tool t;
    // The pass stops at the help word, so "--bogus" after it is never reported.
    Outcome o = ParseWith(t.cli, {"a", word, "--bogus"});
    EXPECT_FALSE(o.go_on);
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.err, "");
    EXPECT_EQ(o.out, t.cli.Help());
  }
  const std::string help = Tool().cli.Help();
  EXPECT_EQ(help.rfind("usage: tool [options] IN [OUT]\nMakes an output from an input.\n", 0), 0u) << help;
  // Help starts at column 22: "--range FIRST LAST" with its indent takes 20, the widest left part
  // that still lines up with the others.
  for (const char* line : {"  IN                  the input\n", "  --frames N          how many\n",
                           "  --range FIRST LAST  a range\n", "  --set KEY=VALUE     a setting; may come again\n",
                           "  --help              this list\n", "\nExit status: 0 done, 1 bad usage.\n"}) {
    EXPECT_NE(help.find(line), std::string::npos) << line << help;
  }
}

TEST(CommandLine, LongHelpTextsWrapUnderTheirColumn) {
  pf::cli::Parser cli("tool", "");
  bool f = false;
  std::string words;
  for (int i = 0; i < 40; ++i) words += "word ";
  // The name has 25 characters, so with the indent and two spaces its help starts at column 29. Of
  // the 40 words 14 fit on that line (29 + 14 * 5 - 1 = 98), 15 on the next from column 22, and 11
  // are left for a third.
  cli.Flag("--a-rather-long-flag-name", f, words);
  const std::string help = cli.Help();
  size_t lines = 0;
  // `at` is the start of a line and `end` its newline, so the difference is the line's length.
  for (size_t at = 0, end; (end = help.find('\n', at)) != std::string::npos; at = end + 1) {
    EXPECT_LE(end - at, 100u) << help;
    ++lines;
  }
  EXPECT_NE(help.find("  --a-rather-long-flag-name  word word"), std::string::npos) << help;
  EXPECT_NE(help.find("\n                      word word"), std::string::npos) << help;
  EXPECT_GE(lines, 4u);
}

TEST(CommandLine, TheFirstWordChoosesACommandWithItsOwnArguments) {
  // Both commands may write to `out`, because only the chosen one reads the words.
  struct Pack {
    Pack() : cli("pack", "Builds a pack or lists one.") {
      // This reference is still valid after the second Command call, since each command is
      // allocated on its own.
      pf::cli::Parser& build = cli.Command("build", "a pack from a folder");
      build.Arg("FOLDER", folder, "the folder").Arg("OUT", out, "the pack");
      // A minimum of 0 lets "build f o.dpc" pass and puts EXTRA in brackets in the usage line.
      build.Rest("EXTRA", extra, "more files", 0);
      pf::cli::Parser& list = cli.Command("list", "the files of a pack");
      list.Arg("PACK", out, "the pack");
      list.Flag("--sizes", sizes, "with sizes");
    }
    pf::cli::Parser cli;
    std::string folder, out;
    std::vector<std::string> extra;
    bool sizes = false;
  };
  Pack a;
  ASSERT_TRUE(ParseWith(a.cli, {"build", "f", "o.dpc"}).go_on);
  EXPECT_EQ(a.cli.Chosen(), "build");
  EXPECT_EQ(a.folder, "f");
  EXPECT_TRUE(a.extra.empty());
  Pack b;
  ASSERT_TRUE(ParseWith(b.cli, {"list", "--sizes", "p.dpc"}).go_on);
  EXPECT_EQ(b.cli.Chosen(), "list");
  EXPECT_TRUE(b.sizes);
  // The program has no such option itself, so the question goes on to the chosen command.
  EXPECT_TRUE(b.cli.Seen("--sizes"));
  // The program has no form of its own, so Parse itself refuses the first three rows. The last two
  // fail inside a command, yet still begin with the program's name. --sizes belongs to `list`, so
  // `build` does not know it.
  for (const auto& [words, message] : std::vector<std::pair<std::vector<const char*>, std::string>>{
           {{}, "pack: a command is needed: build list"},
           {{"remove", "x"}, "pack: unknown command 'remove'"},
           {{"--bogus"}, "pack: unknown option '--bogus'"},
           {{"build", "f", "o", "--sizes"}, "pack: unknown option '--sizes'"},
           {{"list"}, "pack: PACK is missing"}}) {
    Pack p;
    Outcome o = ParseWith(p.cli, words);
    EXPECT_FALSE(o.go_on) << message;
    EXPECT_EQ(o.status, 1) << message;
    EXPECT_EQ(o.err.rfind(message, 0), 0u) << o.err;
  }
  Pack h;
  Outcome all = ParseWith(h.cli, {"--help"});
  EXPECT_EQ(all.status, 0);
  EXPECT_EQ(all.out.rfind("usage: pack build FOLDER OUT [EXTRA...]\n       pack list [options] PACK\n", 0), 0u)
      << all.out;
  EXPECT_NE(all.out.find("\npack list: the files of a pack\n"), std::string::npos) << all.out;
  EXPECT_NE(all.out.find("  --sizes             with sizes\n"), std::string::npos) << all.out;
  // After a command, help covers that command alone, so nothing of `build` may appear.
  Pack one;
  Outcome list_help = ParseWith(one.cli, {"list", "--help"});
  EXPECT_EQ(list_help.status, 0);
  EXPECT_EQ(list_help.out.rfind("usage: pack list [options] PACK\nthe files of a pack\n", 0), 0u) << list_help.out;
  EXPECT_EQ(list_help.out.find("FOLDER"), std::string::npos) << list_help.out;
}

// A program of its own form and a command beside it ("tool IN OUT" and
// "tool --pack OUT FILE...").
TEST(CommandLine, AProgramsOwnFormStandsBesideItsCommands) {
  struct Encoder {
    // Own arguments let a first word that names no command pass to the program. The command's name
    // has dashes, but it is compared with the first word before options are read.
    Encoder() : cli("enc", "") {
      cli.Arg("IN", in, "").Arg("OUT", out, "");
      cli.Flag("--quiet", quiet, "");
      cli.Command("--pack", "a container").Arg("OUT", out, "").Rest("FILE", files, "");
    }
    pf::cli::Parser cli;
    std::string in, out;
    std::vector<std::string> files;
    bool quiet = false;
  };
  Encoder own;
  ASSERT_TRUE(ParseWith(own.cli, {"a.wav", "--quiet", "b.at3"}).go_on);
  EXPECT_EQ(own.cli.Chosen(), "");
  EXPECT_EQ(own.in, "a.wav");
  EXPECT_TRUE(own.quiet);
  Encoder pack;
  ASSERT_TRUE(ParseWith(pack.cli, {"--pack", "c.dat", "a", "b"}).go_on);
  EXPECT_EQ(pack.cli.Chosen(), "--pack");
  EXPECT_EQ(pack.out, "c.dat");
  EXPECT_EQ(pack.files, (std::vector<std::string>{"a", "b"}));
  Encoder bad;
  // --quiet is the program's own option and unknown to the command.
  EXPECT_EQ(ParseWith(bad.cli, {"--pack", "c.dat", "--quiet", "a"}).status, 1);
  const std::string help = Encoder().cli.Help();
  EXPECT_EQ(help.rfind("usage: enc [options] IN OUT\n       enc --pack OUT FILE...\n", 0), 0u) << help;
}

TEST(CommandLine, WordsAfterTheDashesGoToAnotherProgramAsTheyStand) {
  pf::cli::Parser cli("front", "");
  std::vector<std::string> titles, passed;
  bool quiet = false;
  cli.Rest("TITLE", titles, "titles");
  cli.AfterDashes("MODULE-OPTIONS", passed, "for every module");
  cli.Flag("--quiet", quiet, "say less");
  // The first "--" divides the words; the second belongs to the passed ones and is kept. --frames
  // is undeclared, yet no error, since words after the divider are not examined.
  std::vector<const char*> words = {"a", "--quiet", "b", "--", "--frames", "3", "--", "x"};
  ASSERT_TRUE(ParseWith(cli, words).go_on);
  EXPECT_EQ(titles, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(passed, (std::vector<std::string>{"--frames", "3", "--", "x"}));
  EXPECT_TRUE(quiet);
  pf::cli::Parser none("front", "");
  std::vector<std::string> no_titles;
  // Without a minimum given, Rest asks for at least one word.
  none.Rest("TITLE", no_titles, "titles");
  Outcome o = ParseWith(none, {});
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.err.rfind("front: TITLE is missing", 0), 0u) << o.err;
}

}  // namespace
