#include "framework/VantorFrameworkException.h"

namespace Vantor {

// The platform's default text for an error raised without a message.
VantorFrameworkException::VantorFrameworkException()
    : std::runtime_error("Exception of type 'Vantor.VantorFrameworkException' was thrown."),
      std::nested_exception() {}

VantorFrameworkException::VantorFrameworkException(const std::string& message)
    : std::runtime_error(message), std::nested_exception(), message_(message) {}

VantorFrameworkException::VantorFrameworkException(const std::string& message, std::exception_ptr inner)
    : std::runtime_error(message), std::nested_exception(), message_(message), inner_(std::move(inner)) {}

}  // namespace Vantor
