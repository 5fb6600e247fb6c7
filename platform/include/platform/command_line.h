// The command line of every program of ours (the module runner, frontend,
// the tools, the benchmarks): a program declares its options and arguments
// once, and the one parser reads them, answers --help and refuses what it
// does not know. A program declares, then parses:
//
//   int main(int argc, char** argv) {
//     pf::cli::Parser cli("mestool", "Makes a MES message file from a text file, one message a line.");
//     std::string in, out;
//     bool dry = false;
//     uint64_t limit = 64;
//     cli.Arg("IN.txt", in, "the messages");
//     cli.Arg("OUT.MES", out, "the message file");
//     cli.Flag("--dry-run", dry, "check the messages, write nothing");
//     cli.Number("--limit", "N", limit, "at most N messages", 1, 1000);
//     if (int status; !cli.Parse(argc, argv, status)) return status;
//     ...
//   }
//
// Options may stand anywhere among the arguments, as "--name VALUE" or
// "--name=VALUE"; "--" ends the options. --help (or -h) prints the usage and
// ends the program with status 0; an unknown option, a missing or extra
// argument, a missing value or one that does not convert is reported on
// standard error as "PROGRAM: what is wrong (PROGRAM --help lists the
// options)" and ends it with status 1 (kBadUsage). Help texts are plain
// sentences: the parser wraps them.
//
// A program of several forms declares each as a command (the first word):
// `Parser& build = cli.Command("build", "...")`, then `cli.Chosen()` names
// the one given.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace pf::cli {

inline constexpr int kBadUsage = 1;

// Reads a whole decimal number (no sign, nothing after it); false when `text`
// is not one or does not fit.
bool ParseUnsigned(const std::string& text, uint64_t& out);
bool ParseSigned(const std::string& text, int64_t& out);

class Parser {
 public:
  // What a value option does with its words: false with a reason in `error`
  // (said after the option's name: "--x needs ...").
  using Take = std::function<bool(const std::vector<std::string>& values, std::string& error)>;

  Parser(std::string program, std::string summary);
  ~Parser();
  Parser(const Parser&) = delete;
  Parser& operator=(const Parser&) = delete;

  // An option without a value.
  Parser& Flag(const std::string& name, bool& out, const std::string& help);
  // An option with a value: its text.
  Parser& Value(const std::string& name, const std::string& meta, std::string& out, const std::string& help);
  // An option that may come again: each value in order.
  Parser& Each(const std::string& name, const std::string& meta, std::vector<std::string>& out,
               const std::string& help);
  // An option with a whole number from `min` to `max`.
  template <typename T>
  Parser& Number(const std::string& name, const std::string& meta, T& out, const std::string& help,
                 T min = std::numeric_limits<T>::min(), T max = std::numeric_limits<T>::max()) {
    return Option(name, meta, help, NumberTake(out, min, max));
  }
  // An option whose values `take` reads: as many words as `meta` has
  // ("--loop FIRST LAST" takes two).
  Parser& Option(const std::string& name, const std::string& meta, const std::string& help, Take take);

  // An argument that must be given; arguments fill in the order declared.
  Parser& Arg(const std::string& meta, std::string& out, const std::string& help);
  // An argument that `take` reads (its one word).
  Parser& Arg(const std::string& meta, const std::string& help, Take take);
  // An argument that is a whole number from `min` to `max`.
  template <typename T>
  Parser& NumberArg(const std::string& meta, T& out, const std::string& help, T min = std::numeric_limits<T>::min(),
                    T max = std::numeric_limits<T>::max()) {
    return Arg(meta, help, NumberTake(out, min, max));
  }
  // An argument that may be left out (after the ones that must be given).
  Parser& OptionalArg(const std::string& meta, std::string& out, const std::string& help);
  // The remaining arguments, at least `min` of them (last).
  Parser& Rest(const std::string& meta, std::vector<std::string>& out, const std::string& help, size_t min = 1);
  // The words after "--", as they stand, for another program.
  Parser& AfterDashes(const std::string& meta, std::vector<std::string>& out, const std::string& help);

  // A form of the program named by its first word, with options and
  // arguments of its own. A program that also declares options or arguments
  // of its own takes them when the first word names no command.
  Parser& Command(const std::string& name, const std::string& summary);
  // Text after the lists in --help (formats, exit statuses...), as it stands.
  Parser& Notes(const std::string& text);

  // Reads argv. False when the program is to end now with `status`: 0 after
  // --help, kBadUsage after an error, which is already reported.
  bool Parse(int argc, const char* const* argv, int& status);
  bool Parse(int argc, char** argv, int& status) { return Parse(argc, const_cast<const char* const*>(argv), status); }

  // The command given (empty without commands).
  const std::string& Chosen() const { return chosen_; }
  // Whether the option was given.
  bool Seen(const std::string& name) const;
  // Reports a usage error found after parsing (two arguments that do not go
  // together); returns kBadUsage.
  int Refuse(const std::string& what) const;
  // The --help text.
  std::string Help() const;

 private:
  struct Opt;
  struct Pos;
  template <typename T>
  static Take NumberTake(T& out, T min, T max) {
    static_assert(std::is_integral_v<T>);
    return [&out, min, max](const std::vector<std::string>& v, std::string& error) {
      if constexpr (std::is_signed_v<T>) {
        int64_t n = 0;
        if (!ParseSigned(v[0], n)) return Refused(error, v[0]);
        if (n < int64_t(min) || n > int64_t(max)) return OutOfRange(error, int64_t(min), int64_t(max));
        out = T(n);
      } else {
        uint64_t n = 0;
        if (!ParseUnsigned(v[0], n)) return Refused(error, v[0]);
        if (n < uint64_t(min) || n > uint64_t(max)) return OutOfRange(error, uint64_t(min), uint64_t(max));
        out = T(n);
      }
      return true;
    };
  }
  static bool Refused(std::string& error, const std::string& value);
  static bool OutOfRange(std::string& error, int64_t min, int64_t max);
  static bool OutOfRange(std::string& error, uint64_t min, uint64_t max);
  Opt* Find(const std::string& name);
  std::string UsageLine() const;
  bool HasOwnForm() const;
  void Body(std::string& out, bool with_help) const;
  static bool Apply(const Take& take, const std::string& name, const std::vector<std::string>& values,
                    std::string& error);
  bool ParseWords(const std::vector<std::string>& words, std::string& error, bool& help);

  std::string program_, summary_, notes_, chosen_;
  std::vector<std::unique_ptr<Opt>> options_;
  std::vector<Pos> positionals_;
  std::vector<std::unique_ptr<Parser>> commands_;
  std::vector<std::string>* after_dashes_ = nullptr;
  std::string after_dashes_meta_, after_dashes_help_;
  const Parser* parent_ = nullptr;
};

}  // namespace pf::cli
