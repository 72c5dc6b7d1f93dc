// Standard output that remembers why a write failed. The C library drops a
// buffer it could not write and reports nothing at the next flush, so the
// first failure is kept here for the end of the call.
#pragma once

namespace cli {

// Puts stdout on a stream of our own over descriptor 1, buffered as the C
// library would (by line at a terminal, by block otherwise).
void watchStandardOutput();

// Flushes stdout; 0 when everything written reached descriptor 1, else the
// errno of the first failure.
int standardOutputFailure();

}  // namespace cli
