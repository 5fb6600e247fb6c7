/*
 * Turns a program's words into typed outputs: the declaring methods record options, positional
 * arguments and commands, then Parse walks the words against those records and writes straight
 * into the caller's variables. Outputs are held by reference or pointer, so they must still exist
 * when Parse runs. Parse returns true when the program should go on; otherwise the help or an
 * error is already printed and `status` holds the exit code. A command is itself a Parser owned by
 * its program and handles its own words with the same walk. Help is built from the same records.
 */
#include "platform/command_line.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace pf::cli {
namespace {

// Help texts start in this column and wrap before kWidth.
constexpr size_t kColumn = 22;
constexpr size_t kWidth = 100;

// Counts the space-separated words of a meta string, which is the number of values the option
// takes: "N" gives 1, "FIRST LAST" gives 2.
size_t Words(const std::string& meta) {
  size_t n = 0;
  bool in_word = false;
  for (char c : meta) {
    if (c == ' ') {
      in_word = false;
    } else if (!in_word) {
      in_word = true;
      ++n;
    }
  }
  return n;
}

// `text` wrapped before kWidth, the first line starting at column `first`
// and the others indented to `indent`; a new line in the text starts a line.
std::string Wrap(const std::string& text, size_t first, size_t indent) {
  std::string out;
  size_t column = first;
  bool line_empty = true;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '\n') {
      out += '\n' + std::string(indent, ' ');
      column = indent;
      line_empty = true;
      ++i;
      continue;
    }
    // Spaces are dropped here and put back singly between words, so a run of them collapses.
    if (text[i] == ' ') {
      ++i;
      continue;
    }
    size_t end = text.find_first_of(" \n", i);
    if (end == std::string::npos) end = text.size();
    const size_t len = end - i;
    // The 1 is the space before the word: at column 95 a word of 4 letters still fits (95 + 1 + 4
    // = 100), one of 5 wraps. A word that opens a line stays there, however long.
    if (!line_empty && column + 1 + len > kWidth) {
      out += '\n' + std::string(indent, ' ');
      column = indent;
    } else if (!line_empty) {
      out += ' ';
      ++column;
    }
    out.append(text, i, len);
    column += len;
    line_empty = false;
    i = end;
  }
  return out;
}

// One entry of a list: its left part and its help from kColumn on.
void Entry(std::string& out, const std::string& left, const std::string& help) {
  std::string line = "  " + left;
  if (help.empty()) {
    out += line + "\n";
    return;
  }
  // At least two spaces part the columns: "--range FIRST LAST" has 18 characters, makes 20 with
  // the indent and is padded to 22. A longer left part pushes its first help line to the right.
  if (line.size() + 2 > kColumn) {
    line += "  ";
  } else {
    line.resize(kColumn, ' ');
  }
  out += line + Wrap(help, line.size(), kColumn) + "\n";
}

}  // namespace

struct Parser::Opt {
  std::string name, meta, help;
  bool* flag = nullptr;  // a flag's output; else `take` reads the values
  Take take;
  bool seen = false;
};

// Either `one` or `rest` is set. ParseWords never moves past a `rest`, so it has to be declared
// last.
struct Parser::Pos {
  std::string meta, help;
  Take one;  // a single argument's reader
  std::vector<std::string>* rest = nullptr;
  bool required = true;
  size_t min = 0;
};

bool ParseUnsigned(const std::string& text, uint64_t& out) {
  // strtoull would skip leading blanks and accept a sign, turning "-3" into a huge number, so the
  // first character must be a digit.
  if (text.empty() || text[0] < '0' || text[0] > '9') return false;
  char* end = nullptr;
  errno = 0;
  const unsigned long long v = std::strtoull(text.c_str(), &end, 10);
  // errno catches overflow, *end catches trailing characters such as the x of "12x"; `out` is
  // written only after both tests.
  if (errno != 0 || *end != 0) return false;
  out = v;
  return true;
}

bool ParseSigned(const std::string& text, int64_t& out) {
  // Index of the first digit. A lone "-" has size 1 and fails the size test before it is indexed.
  const size_t digits = !text.empty() && text[0] == '-' ? 1 : 0;
  if (text.size() <= digits || text[digits] < '0' || text[digits] > '9') return false;
  char* end = nullptr;
  errno = 0;
  const long long v = std::strtoll(text.c_str(), &end, 10);
  if (errno != 0 || *end != 0) return false;
  out = v;
  return true;
}

Parser::Parser(std::string program, std::string summary) : program_(std::move(program)), summary_(std::move(summary)) {}

// Defined after Opt and Pos, because destroying the lists of them needs the complete types.
Parser::~Parser() = default;

namespace {

Parser::Take Store(std::string& out) {
  return [&out](const std::vector<std::string>& v, std::string&) {
    out = v[0];
    return true;
  };
}

}  // namespace

// Returns false so that a reader can end with this call. The text must begin with "needs " (or
// "takes ", as below), which Apply looks for.
bool Parser::Refused(std::string& error, const std::string& value) {
  error = "needs a whole number, not '" + value + "'";
  return false;
}

bool Parser::OutOfRange(std::string& error, int64_t min, int64_t max) {
  if (max == std::numeric_limits<int64_t>::max()) {
    error = "needs a number of at least " + std::to_string(min);
  } else {
    error = "takes " + std::to_string(min) + " to " + std::to_string(max);
  }
  return false;
}

bool Parser::OutOfRange(std::string& error, uint64_t min, uint64_t max) {
  // The 32-bit maximum also counts as no upper bound, so the message names only the lower one.
  if (max == std::numeric_limits<uint64_t>::max() || max == std::numeric_limits<uint32_t>::max()) {
    error = min == 1 ? "needs a number above 0" : "needs a number of at least " + std::to_string(min);
  } else {
    error = "takes " + std::to_string(min) + " to " + std::to_string(max);
  }
  return false;
}

Parser& Parser::Flag(const std::string& name, bool& out, const std::string& help) {
  auto o = std::make_unique<Opt>();
  o->name = name;
  o->help = help;
  o->flag = &out;
  options_.push_back(std::move(o));
  return *this;
}

Parser& Parser::Option(const std::string& name, const std::string& meta, const std::string& help, Take take) {
  auto o = std::make_unique<Opt>();
  o->name = name;
  o->meta = meta;
  o->help = help;
  o->take = std::move(take);
  options_.push_back(std::move(o));
  return *this;
}

Parser& Parser::Value(const std::string& name, const std::string& meta, std::string& out, const std::string& help) {
  return Option(name, meta, help, Store(out));
}

// Repeats add up here, while a repeated Value overwrites and the last one wins.
Parser& Parser::Each(const std::string& name, const std::string& meta, std::vector<std::string>& out,
                     const std::string& help) {
  return Option(name, meta, help, [&out](const std::vector<std::string>& v, std::string&) {
    out.push_back(v[0]);
    return true;
  });
}

Parser& Parser::Arg(const std::string& meta, const std::string& help, Take take) {
  positionals_.push_back(Pos{meta, help, std::move(take), nullptr, true, 0});
  return *this;
}

Parser& Parser::Arg(const std::string& meta, std::string& out, const std::string& help) {
  return Arg(meta, help, Store(out));
}

// `out` keeps what it held when the word is absent, so its earlier content serves as the default.
Parser& Parser::OptionalArg(const std::string& meta, std::string& out, const std::string& help) {
  positionals_.push_back(Pos{meta, help, Store(out), nullptr, false, 0});
  return *this;
}

// A `min` of 0 makes the argument optional: `required` puts the brackets in the usage line, `min`
// is the count ParseWords checks.
Parser& Parser::Rest(const std::string& meta, std::vector<std::string>& out, const std::string& help, size_t min) {
  positionals_.push_back(Pos{meta, help, nullptr, &out, min > 0, min});
  return *this;
}

Parser& Parser::AfterDashes(const std::string& meta, std::vector<std::string>& out, const std::string& help) {
  after_dashes_ = &out;
  after_dashes_meta_ = meta;
  after_dashes_help_ = help;
  return *this;
}

// Returns the command, not the program, so chained calls declare the command's arguments. The
// unique_ptr keeps that reference valid as more commands are added; `parent_` is a plain pointer,
// so the program must stay at its address.
Parser& Parser::Command(const std::string& name, const std::string& summary) {
  commands_.push_back(std::make_unique<Parser>(name, summary));
  commands_.back()->parent_ = this;
  return *commands_.back();
}

Parser& Parser::Notes(const std::string& text) {
  notes_ = text;
  return *this;
}

Parser::Opt* Parser::Find(const std::string& name) {
  for (auto& o : options_)
    if (o->name == name) return o.get();
  return nullptr;
}

// The program's own options are looked up before the chosen command's; a name found in neither
// gives false.
bool Parser::Seen(const std::string& name) const {
  for (const auto& o : options_)
    if (o->name == name) return o->seen;
  for (const auto& c : commands_)
    if (c->program_ == chosen_) return c->Seen(name);
  return false;
}

std::string Parser::UsageLine() const {
  std::string line = parent_ ? parent_->program_ + " " + program_ : program_;
  if (!options_.empty()) line += " [options]";
  for (const Pos& p : positionals_) {
    const std::string word = p.rest ? p.meta + "..." : p.meta;
    line += " " + (p.required ? word : "[" + word + "]");
  }
  if (after_dashes_) line += " [-- " + after_dashes_meta_ + "]";
  return line;
}

void Parser::Body(std::string& out, bool with_help) const {
  bool described = false;
  // One argument with help is enough to list them all.
  for (const Pos& p : positionals_) described |= !p.help.empty();
  if (described || after_dashes_) {
    out += "arguments:\n";
    for (const Pos& p : positionals_) Entry(out, p.rest ? p.meta + "..." : p.meta, p.help);
    if (after_dashes_) Entry(out, "-- " + after_dashes_meta_, after_dashes_help_);
  }
  if (options_.empty() && !with_help) return;
  out += "options:\n";
  for (const auto& o : options_) Entry(out, o->meta.empty() ? o->name : o->name + " " + o->meta, o->help);
  if (with_help) Entry(out, "--help", "this list");
}

// Decides whether Parse hands a first word that names no command to ParseWords or refuses it, and
// whether Help shows a usage line for the program itself.
bool Parser::HasOwnForm() const { return !options_.empty() || !positionals_.empty() || after_dashes_; }

std::string Parser::Help() const {
  std::string out;
  std::vector<std::string> forms;
  if (commands_.empty() || HasOwnForm()) forms.push_back(UsageLine());
  for (const auto& c : commands_) forms.push_back(c->UsageLine());
  for (size_t i = 0; i < forms.size(); ++i) out += (i ? "       " : "usage: ") + forms[i] + "\n";
  if (!summary_.empty()) out += Wrap(summary_, 0, 0) + "\n\n";
  Body(out, commands_.empty() || HasOwnForm());
  for (const auto& c : commands_) {
    const std::string head = program_ + " " + c->program_ + ": ";
    // The summary ends in two newlines and an entry in one, so this leaves one blank line in
    // either case.
    if (!out.ends_with("\n\n")) out += "\n";
    out += head + Wrap(c->summary_, head.size(), 2) + "\n";
    c->Body(out, false);
  }
  if (!commands_.empty() && !HasOwnForm()) {
    out += "\noptions:\n";
    Entry(out, "--help", "this list; after a command, that command's");
  }
  if (!notes_.empty()) {
    out += "\n" + notes_;
    if (notes_.back() != '\n') out += '\n';
  }
  return out;
}

// Runs a reader; its reason follows the option's or argument's name: a
// number's own words ("needs ...", "takes ...") directly, others after a colon.
bool Parser::Apply(const Take& take, const std::string& name, const std::vector<std::string>& values,
                   std::string& error) {
  std::string why;
  if (take(values, why)) return true;
  // Gives "--x takes -512 to 511", but "--range: FIRST comes after LAST".
  error = why.rfind("needs ", 0) == 0 || why.rfind("takes ", 0) == 0 ? name + " " + why : name + ": " + why;
  return false;
}

// One pass from left to right, then a check for missing arguments. Outputs are written as their
// words are read, so a failure can leave earlier ones changed. Help ends the pass at once: an
// error before it wins, one after it goes unnoticed.
bool Parser::ParseWords(const std::vector<std::string>& words, std::string& error, bool& help) {
  size_t next_pos = 0;
  bool options_end = false;
  for (size_t i = 0; i < words.size(); ++i) {
    const std::string& w = words[i];
    if (!options_end && w == "--") {
      if (after_dashes_) {
        after_dashes_->assign(words.begin() + std::ptrdiff_t(i) + 1, words.end());
        // Leaves the loop rather than the method, so arguments missing before the dashes are still
        // reported.
        break;
      }
      options_end = true;
      continue;
    }
    // A lone "-" counts as an argument; a word such as "-5" does so only after "--" or as an
    // option's value.
    if (!options_end && w.size() > 1 && w[0] == '-') {
      if (w == "--help" || w == "-h") {
        help = true;
        return true;
      }
      // Splits at the first "=" only, so "--set=k=2" gives "--set" and "k=2". A single-dash word
      // is not split.
      const size_t eq = w.rfind("--", 0) == 0 ? w.find('=') : std::string::npos;
      const std::string name = w.substr(0, eq);
      Opt* o = Find(name);
      if (o == nullptr) {
        error = "unknown option '" + w + "'";
        return false;
      }
      o->seen = true;
      if (o->flag) {
        if (eq != std::string::npos) {
          error = name + " takes no value";
          return false;
        }
        *o->flag = true;
        continue;
      }
      const size_t want = Words(o->meta);
      std::vector<std::string> values;
      // The "=" form supplies the first value and the loop takes the rest from the next words as
      // they stand, even with a leading dash: "--name --help" stores "--help".
      if (eq != std::string::npos) values.push_back(w.substr(eq + 1));
      while (values.size() < want && i + 1 < words.size()) values.push_back(words[++i]);
      if (values.size() != want) {
        error = name + (want == 1 ? " needs a value" : " needs " + o->meta);
        return false;
      }
      if (!Apply(o->take, name, values, error)) return false;
      continue;
    }
    if (next_pos >= positionals_.size()) {
      error = "unexpected argument '" + w + "'";
      return false;
    }
    Pos& p = positionals_[next_pos];
    if (p.rest) {
      p.rest->push_back(w);
    } else {
      if (!Apply(p.one, p.meta, {w}, error)) return false;
      ++next_pos;
    }
  }
  for (size_t k = next_pos; k < positionals_.size(); ++k) {
    const Pos& p = positionals_[k];
    // Counts the whole vector, including entries it held before parsing.
    if (p.rest && p.rest->size() >= p.min) continue;
    if (!p.required) continue;
    error = p.rest && p.min > 1 ? "needs at least " + std::to_string(p.min) + " " + p.meta : p.meta + " is missing";
    return false;
  }
  return true;
}

bool Parser::Parse(int argc, const char* const* argv, int& status) {
  std::vector<std::string> words(argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0));
  std::string error;
  bool help = false;
  Parser* target = this;
  if (!commands_.empty()) {
    Parser* command = nullptr;
    // A command is recognised only as the first word.
    for (const auto& c : commands_)
      if (!words.empty() && c->program_ == words[0]) command = c.get();
    if (command != nullptr) {
      chosen_ = words[0];
      words.erase(words.begin());
      target = command;
    } else if (HasOwnForm()) {
      // The program's own form, without a command.
    } else if (words.empty()) {
      error = "a command is needed:";
      for (const auto& c : commands_) error += " " + c->program_;
    } else if (words[0] == "--help" || words[0] == "-h") {
      help = true;
    } else {
      // `words` is not empty here, but its first word may be; indexing that yields the terminating
      // null, so it is reported as an unknown command.
      error = std::string(words[0][0] == '-' ? "unknown option '" : "unknown command '") + words[0] + "'";
    }
  }
  // The result can be dropped, because each failure fills `error`.
  if (error.empty() && !help) target->ParseWords(words, error, help);
  if (help) {
    std::fputs(target->Help().c_str(), stdout);
    status = 0;
    return false;
  }
  if (!error.empty()) {
    status = Refuse(error);
    return false;
  }
  status = 0;
  return true;
}

// Names the program even for a command, since that is what the user runs. A program can call it
// for its own checks and return the result as its exit status.
int Parser::Refuse(const std::string& what) const {
  const std::string& program = parent_ ? parent_->program_ : program_;
  std::fprintf(stderr, "%s: %s (%s --help lists the options)\n", program.c_str(), what.c_str(), program.c_str());
  return kBadUsage;
}

}  // namespace pf::cli
