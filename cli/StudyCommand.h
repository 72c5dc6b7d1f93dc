// `terba-cli study`: one whole study from the console.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace cli {

// Options after the word `study`; returns the exit status (0 finished,
// 1 error, 2 rejection, 64 usage error).
int studyCommand(const std::vector<std::string>& options);
void studyUsage(std::FILE* to);

}  // namespace cli
