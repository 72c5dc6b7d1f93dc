// Compiled as a source of one unit, with that unit's include folders and
// those of the units it links: the header named by TERBA_PROBE_HEADER either
// compiles there (a unit below, or the unit's own public header) or does
// not (a unit above, or a header its unit keeps to itself).
#include TERBA_PROBE_HEADER

int terbaLayerProbe() { return 0; }
