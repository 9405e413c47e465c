// clawminer-server: the reward server and its operator commands.

#include <iostream>
#include <string>
#include <vector>

#include "server/ServerProgram.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return RewardServer::RunServerProgram(args, std::cout, std::cerr);
}
