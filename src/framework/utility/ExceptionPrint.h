#pragma once

#include <exception>

namespace Vantor::Utility {

struct Exception {
    // Logs at Error the innermost error's message, a line feed and a stack
    // trace (a short marker where the platform has none).
    static void Print(std::exception_ptr e);
    // The innermost error: follows inner errors down to one without.
    static std::exception_ptr Innermost(std::exception_ptr e);
};

}  // namespace Vantor::Utility
