// `terba-cli prop`: one property function per call, or a stream of calls.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace cli {

// `prop NAME ARG...`: the answer on stdout; returns the exit status
// (0, 1 for a failure, 64 for a usage error).
int propCall(const std::vector<std::string>& words);
// `prop` alone: calls from stdin, one per line, one answer line each.
int propStream();
void propUsage(std::FILE* to);

}  // namespace cli
