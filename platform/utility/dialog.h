// The life cycle every utility dialog shares (see console/utility.h): one
// dialog at a time, stepped by the caller's status polls and updates.
#pragma once

namespace pf::utility {

enum class DialogKind { None, Savedata, Message, Netconf, Sharing };

// Each returns 0 or the console's error for a call out of step.
int DialogStart(DialogKind kind);
int DialogGetStatus(DialogKind kind);
// In the visible step runs `work` once and moves on to quit; before that
// the update does nothing.
int DialogUpdate(DialogKind kind, void (*work)());
int DialogShutdown(DialogKind kind);

DialogKind ActiveDialog();
void ResetDialogState();

}  // namespace pf::utility
