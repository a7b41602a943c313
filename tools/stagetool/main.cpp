#include <iostream>

#include "engine/base/Log.h"
#include "tools/stagetool/Commands.h"

int main(int argc, char** argv)
{
    // Faults are printed by the commands themselves, one a line.
    engine::setLogToStderr(false);
    return stagetool::runStagetool(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
