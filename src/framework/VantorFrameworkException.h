#pragma once
// The framework's error. An inner error is kept through std::nested_exception
// (construct it inside the catch block of the inner error, or pass it).

#include <exception>
#include <stdexcept>
#include <string>

namespace Vantor {

class VantorFrameworkException : public std::runtime_error, public std::nested_exception {
public:
    VantorFrameworkException();
    explicit VantorFrameworkException(const std::string& message);
    // Keeps `inner` as the inner error (empty pointer: none).
    VantorFrameworkException(const std::string& message, std::exception_ptr inner);

    const std::string& Message() const { return message_; }
    // The inner error, or an empty pointer.
    std::exception_ptr Inner() const { return inner_; }

private:
    std::string message_;
    std::exception_ptr inner_;
};

// The platform's null-reference error: an absent object was used.
class NullReferenceError : public std::logic_error {
public:
    NullReferenceError() : std::logic_error("Object reference not set to an instance of an object.") {}
};

// A composite format string that does not parse, or names a missing argument.
class FormatError : public std::invalid_argument {
public:
    FormatError() : std::invalid_argument("Input string was not in a correct format.") {}
};

}  // namespace Vantor
