#include "utility/dialog.h"

#include "console/utility.h"
#include "io/service.h"

namespace pf::utility {
namespace {

DialogKind g_kind = DialogKind::None;
int g_status = PSP_UTILITY_DIALOG_NONE;

}  // namespace

int DialogStart(DialogKind kind) {
  io::ResetAtRunEnd(ResetDialogState);  // a dialog left open ends with its run
  if (g_kind != DialogKind::None) return sce_err::kUtilityInvalidStatus;
  g_kind = kind;
  g_status = PSP_UTILITY_DIALOG_INIT;
  return 0;
}

int DialogGetStatus(DialogKind kind) {
  if (g_kind == DialogKind::None) return PSP_UTILITY_DIALOG_NONE;
  if (g_kind != kind) return sce_err::kUtilityWrongType;
  int s = g_status;
  // The transient states are seen once each, so a caller that polls once a
  // frame cannot miss them.
  if (s == PSP_UTILITY_DIALOG_INIT) {
    g_status = PSP_UTILITY_DIALOG_VISIBLE;
  } else if (s == PSP_UTILITY_DIALOG_FINISHED) {
    g_status = PSP_UTILITY_DIALOG_NONE;
    g_kind = DialogKind::None;
  }
  return s;
}

int DialogUpdate(DialogKind kind, void (*work)()) {
  if (g_kind != kind) return sce_err::kUtilityInvalidStatus;
  if (g_status != PSP_UTILITY_DIALOG_VISIBLE) return 0;
  work();
  g_status = PSP_UTILITY_DIALOG_QUIT;
  return 0;
}

int DialogShutdown(DialogKind kind) {
  if (g_kind != kind || g_status != PSP_UTILITY_DIALOG_QUIT) return sce_err::kUtilityInvalidStatus;
  g_status = PSP_UTILITY_DIALOG_FINISHED;
  return 0;
}

DialogKind ActiveDialog() { return g_kind; }

void ResetDialogState() {
  g_kind = DialogKind::None;
  g_status = PSP_UTILITY_DIALOG_NONE;
}

}  // namespace pf::utility
