#pragma once

#include <exception>
#include <string>
#include <utility>

namespace captrix {

// A failure whose value is the message itself ("Not enough memory", "Can not
// work with this font", or empty for a scan-conversion fault). The glyph and
// shape mask builds catch it and show the message in the status bar.
class TextException : public std::exception {
 public:
  explicit TextException(std::string message) : message_(std::move(message)) {}

  const std::string& Message() const noexcept { return message_; }
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

}  // namespace captrix
