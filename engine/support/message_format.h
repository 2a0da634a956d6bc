#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace captrix {

// One argument of a formatted message: an integer or a text.
class FormatArg {
 public:
  template <std::integral T>
  FormatArg(T value) : value_(static_cast<std::int64_t>(value)) {}  // NOLINT: implicit by design
  FormatArg(const char* text) : value_(std::string_view(text != nullptr ? text : "")) {}  // NOLINT
  FormatArg(std::string_view text) : value_(text) {}                                      // NOLINT
  FormatArg(const std::string& text) : value_(std::string_view(text)) {}                  // NOLINT

  // The integer, or 0 for a text.
  std::int64_t AsInteger() const;
  // The text, or "" for an integer.
  std::string_view AsText() const;

 private:
  std::variant<std::int64_t, std::string_view> value_;
};

// The longest text a formatted message holds.
inline constexpr std::size_t kMaxMessageLength = 1023;

// Formats `format` as the platform's message formatter does: %[-][#][0]
// [width][.precision] with the conversions c, d, i, u, x, X and s, the size
// prefixes h and l, and %%; numbers are 32-bit. A missing argument prints as
// 0 or as nothing, an unknown conversion prints as it stands. The result is
// cut at `max_length` characters.
std::string FormatMessageText(std::string_view format, std::span<const FormatArg> args,
                              std::size_t max_length = kMaxMessageLength);

inline std::string FormatMessageText(std::string_view format, std::initializer_list<FormatArg> args,
                                     std::size_t max_length = kMaxMessageLength) {
  return FormatMessageText(format, std::span<const FormatArg>(args.begin(), args.size()),
                           max_length);
}

}  // namespace captrix
