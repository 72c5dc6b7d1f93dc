// terba-cli theory FILE: the built-in theory document, written to a file.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace cli {

void theoryUsage(std::FILE* to);
int theoryCommand(const std::vector<std::string>& args);

}  // namespace cli
