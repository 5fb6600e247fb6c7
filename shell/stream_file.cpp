// Minimal form until music streaming is built (see stream_file.h).
#include "shell/stream_file.h"

void StreamFileShutdown() {}
