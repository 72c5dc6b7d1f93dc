// The two commands of terba-assign.
#pragma once

#include "base/Failure.h"

#include <string>
#include <vector>

namespace assign {

// A call that cannot be made as written.
class Usage : public terba::Failure {
public:
    using terba::Failure::Failure;
};

int makeCommand(const std::vector<std::string>& args);
int checkCommand(const std::vector<std::string>& args);

}  // namespace assign
