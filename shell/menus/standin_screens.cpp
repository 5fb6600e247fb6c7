// STAND-IN screens until they are built (see standin_screens.h).
#include "shell/menus/standin_screens.h"

#include <deque>

namespace {

std::deque<int32_t> g_answers;
std::vector<int32_t> g_opened;

// Takes the oldest queued answer, or returns `otherwise` when the queue is empty: with 1 and 0
// queued, three calls that pass 0 give 1, 0, 0.
int32_t NextAnswer(int32_t otherwise) {
  if (g_answers.empty()) return otherwise;
  const int32_t a = g_answers.front();
  g_answers.pop_front();
  return a;
}

}  // namespace

void QueueScreenAnswer(int32_t answer) { g_answers.push_back(answer); }
void ClearScreenAnswers() { g_answers.clear(); }
std::vector<int32_t>& OpenedScreens() { return g_opened; }

void CSaveMessageScreen::Open(int32_t) { choice = NextAnswer(0); }

