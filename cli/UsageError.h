// A call that cannot be made as written.
#pragma once

#include "base/Failure.h"

namespace cli {

// A call that cannot be made as written (an unknown name or option, wrong
// arguments): the console shows it with its usage and exits 64.
class UsageError : public terba::Failure {
public:
    using terba::Failure::Failure;
};

}  // namespace cli
