// Scripted answers of the dialogs, and the savedata fault hook's state.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <sstream>

#include "platform/dialogs.h"
#include "platform/memory_map.h"
#include "platform/text_lines.h"
#include "utility/dialog.h"
#include "utility/save_store.h"

namespace pf::utility {
namespace {

// The queues are indexed by int(ScriptDialog), so the enumerator values have to stay below this
// count, and a new dialog needs a word in ParseDialog too.
constexpr int kDialogs = 4;
constexpr size_t kMaxScriptBytes = 1 << 20;

// Host allocations: the script lives as long as the process, whatever heap
// is current when it is touched.
std::deque<ScriptedAnswer>* g_queues = nullptr;

// Creates the array on the first call and hands out the same one after that; clearing a script
// empties the queues but keeps the array.
std::deque<ScriptedAnswer>* Queues() {
  if (!g_queues) {
    HostHeapScope host;
    g_queues = new std::deque<ScriptedAnswer>[kDialogs];
  }
  return g_queues;
}

// Matching is case-sensitive, and d is left unset on an unknown word, so callers must check the
// result before using it.
bool ParseDialog(const std::string& w, ScriptDialog& d) {
  if (w == "savedata") d = ScriptDialog::Savedata;
  else if (w == "message") d = ScriptDialog::Message;
  else if (w == "netconf") d = ScriptDialog::Netconf;
  else if (w == "sharing") d = ScriptDialog::Sharing;
  else return false;
  return true;
}

}  // namespace

// Parses the whole text into local queues and installs them only when every line passed, so a bad
// line changes nothing. A new script replaces the old answers and does not append to them; text
// without answers empties all the queues.
bool SetDialogScript(const std::string& text, std::string& error) {
  HostHeapScope host;
  std::deque<ScriptedAnswer> parsed[kDialogs];
  const bool ok = ForEachTextLine(text, [&](int line_no, std::istringstream& words) {
    std::string dialog_word, answer_word, extra;
    words >> dialog_word;
    auto fail = [&](const std::string& why) {
      error = "line " + std::to_string(line_no) + ": " + why;
      return false;
    };
    ScriptDialog d;
    if (!ParseDialog(dialog_word, d)) return fail("unknown dialog '" + dialog_word + "' (savedata, message, netconf, sharing)");
    if (!(words >> answer_word)) return fail("missing answer");
    ScriptedAnswer a;
    if (answer_word == "confirm") {
      a.answer = Answer::Confirm;
    } else if (answer_word == "cancel") {
      a.answer = Answer::Cancel;
    } else if (answer_word == "no") {
      a.answer = Answer::No;
    } else if (answer_word == "select") {
      std::string n;
      if (!(words >> n)) return fail("select needs an entry number");
      char* end = nullptr;
      // strtol reports overflow through errno but never clears it, so an older error would
      // otherwise refuse a good number.
      errno = 0;
      long v = std::strtol(n.c_str(), &end, 10);
      // "3" leaves end at the terminator and gives 3, "3x" and "x" leave it on the x, and the sign
      // test also refuses "-0". The 9999 limit keeps the cast to int in range.
      if (errno || *end || n[0] == '-' || v > 9999) return fail("bad entry number '" + n + "'");
      a.answer = Answer::Select;
      a.index = int(v);
    } else {
      return fail("unknown answer '" + answer_word + "' (confirm, cancel, no, select N)");
    }
    if (words >> extra) return fail("unexpected '" + extra + "'");
    parsed[int(d)].push_back(a);
    return true;
  });
  if (!ok) return false;
  std::deque<ScriptedAnswer>* q = Queues();
  for (int i = 0; i < kDialogs; ++i) q[i] = std::move(parsed[i]);
  return true;
}

bool LoadDialogScript(const std::string& path, std::string& error) {
  HostHeapScope host;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    error = "cannot open " + path + ": " + std::strerror(errno);
    return false;
  }
  std::string text;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
    text.append(buf, n);
    // Checked after each block, so the text outgrows the limit by at most one buffer before the
    // file is refused.
    if (text.size() > kMaxScriptBytes) {
      std::fclose(f);
      error = path + " is too large for a dialog script";
      return false;
    }
  }
  std::fclose(f);
  if (!SetDialogScript(text, error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

void ClearDialogScript() {
  HostHeapScope host;
  std::deque<ScriptedAnswer>* q = Queues();
  for (int i = 0; i < kDialogs; ++i) q[i].clear();
}

// Takes the oldest answer of this dialog's queue; an empty queue yields a default ScriptedAnswer,
// which the tests expect to be Confirm.
ScriptedAnswer NextAnswer(ScriptDialog dialog) {
  HostHeapScope host;
  std::deque<ScriptedAnswer>& q = Queues()[int(dialog)];
  if (q.empty()) return ScriptedAnswer{};
  ScriptedAnswer a = q.front();
  q.pop_front();
  return a;
}

void ResetDialogsForTests() {
  ResetDialogState();
  ClearDialogScript();
  ClearSaveWriteFault();
}

}  // namespace pf::utility
