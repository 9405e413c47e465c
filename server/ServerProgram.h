#pragma once
// clawminer-server's commands: serve, and the operator's reviews, review,
// devices, block, unblock and events. Every error is one line on `err` and
// exit code 2 (1 for a review id that does not exist); nothing is
// overwritten on the way out.

#include <iosfwd>
#include <string>
#include <vector>

namespace RewardServer {

// Runs one command line (without the program name); returns the exit code.
// `serve` blocks until SIGINT or SIGTERM.
int RunServerProgram(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

std::string ServerUsageText();

}  // namespace RewardServer
