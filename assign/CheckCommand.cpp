#include "AssignCommands.h"

namespace assign {

int checkCommand(const std::vector<std::string>&) {
    throw Usage("check is not built yet");
}

}  // namespace assign
