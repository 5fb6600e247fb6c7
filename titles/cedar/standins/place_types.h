// Stand-in until CEDAR program IV replaces it: the type routines of the
// placement's type tables that the program's last part owns (stage 3's
// table's entry 9), not built yet. Each gives its placed object back to
// its pool when it first comes into view, so that a list naming them
// costs nothing but the entry.
#pragma once

// The object a1 back to the pool its letter (+12) names; nothing for a
// record of no pool A-E.
void cedar_place_type_standin();
