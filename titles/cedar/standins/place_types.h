// Stand-in until CEDAR programs III and IV replace it: the type routines
// of the placement's type tables that those parts own (the player's,
// items' and later families' part, and the last part's), not built yet.
// Each gives its placed object back to its pool when it first comes into
// view, so that a list naming them costs nothing but the entry.
#pragma once

// The object a1 back to the pool its letter (+12) names; nothing for a
// record of no pool A-E.
void cedar_place_type_standin();
