/*
 * Unwraps a chain of nested errors by rethrowing each one to learn its type, then logs the message
 * of the last.
 */
#include "framework/utility/ExceptionPrint.h"

#include <string>

#include "framework/VantorFrameworkException.h"
#include "framework/VantorFrameworkLog.h"

namespace Vantor::Utility {
namespace {

std::exception_ptr InnerOf(std::exception_ptr e) {
    try {
        std::rethrow_exception(e);
    } catch (const VantorFrameworkException& v) {
        // An explicit inner error takes precedence over the one captured by nesting.
        if (v.Inner()) return v.Inner();
        return v.nested_ptr();
    } catch (const std::nested_exception& n) {
        return n.nested_ptr();
    } catch (...) {
    }
    return nullptr;
}

std::string MessageOf(std::exception_ptr e) {
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& x) {
        return x.what();
    } catch (...) {
        // Reached when the thrown value does not derive from std::exception, such as an int.
        return "unknown error";
    }
}

}  // namespace

std::exception_ptr Exception::Innermost(std::exception_ptr e) {
    // The limit of 64 steps ends the walk even if the chain loops; a null input comes back as
    // null.
    for (int depth = 0; e && depth < 64; ++depth) {
        std::exception_ptr inner = InnerOf(e);
        if (!inner) break;
        e = inner;
    }
    return e;
}

void Exception::Print(std::exception_ptr e) {
    if (!e) return;
    std::exception_ptr base = Innermost(e);
    VantorFrameworkLog::Error(MessageOf(base) + "\n" + "  (stack trace not available)");
}

}  // namespace Vantor::Utility
