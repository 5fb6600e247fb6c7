// Graphics engine services: video memory, display-list queue, sync and
// callbacks.
//
// Our declarations, with the call names, arguments and results the modules use.
#pragma once

#include "console/types.h"

// Results of sceGeListSync and sceGeDrawSync with PSP_GE_LIST_PEEK.
enum PspGeListState : int {
  PSP_GE_LIST_DONE = 0,
  PSP_GE_LIST_QUEUED = 1,
  PSP_GE_LIST_DRAWING_DONE = 2,
  PSP_GE_LIST_STALL_REACHED = 3,
  PSP_GE_LIST_CANCEL_DONE = 4,
};

// Sync types.
enum : int {
  PSP_GE_LIST_WAIT = 0,  // wait until the list (or every list) has ended
  PSP_GE_LIST_PEEK = 1,  // only tell the state
};

// The engine's state as saved and restored around a list of another owner.
struct PspGeContext {
  unsigned int context[512];
};

using PspGeCallback = void (*)(int id, void* arg);

struct PspGeCallbackData {
  PspGeCallback signal_func;  // a SIGNAL command reached
  void* signal_arg;
  PspGeCallback finish_func;  // a FINISH command reached
  void* finish_arg;
};

struct PspGeListArgs {
  unsigned int size;  // of this record
  PspGeContext* context;
};

// Video memory (2 MB at a fixed address).
void* sceGeEdramGetAddr();
unsigned int sceGeEdramGetSize();

// Queues a list at the end (or the head) of the engine's queue. The engine
// runs a list up to its stall address; a null stall runs it to its end.
// Returns the list's id, or an error.
int sceGeListEnQueue(const void* list, void* stall, int cbid, PspGeListArgs* arg);
int sceGeListEnQueueHead(const void* list, void* stall, int cbid, PspGeListArgs* arg);
int sceGeListDeQueue(int qid);
int sceGeListUpdateStallAddr(int qid, void* stall);

// Waits for one list, or for every list, to end; returns the list state.
int sceGeListSync(int qid, int syncType);
int sceGeDrawSync(int syncType);

int sceGeSetCallback(PspGeCallbackData* cb);
int sceGeUnsetCallback(int cbid);

int sceGeSaveContext(PspGeContext* context);
int sceGeRestoreContext(const PspGeContext* context);

// The last argument of each command (cmd 0-255), as the engine holds it.
unsigned int sceGeGetCmd(int cmd);
