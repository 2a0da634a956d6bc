/*
 * Implements a printf-style formatter over a list of typed arguments. FormatMessageText scans the
 * format once and reads each specifier into a Spec. It takes the next argument for that specifier,
 * turns a number into text with Digits, and lays the result out with AppendPadded; text outside
 * specifiers is copied as it stands. The result is finally cut on a UTF-8 character boundary.
 */
#include "engine/support/message_format.h"

#include <algorithm>
#include <optional>

namespace captrix {

std::int64_t FormatArg::AsInteger() const {
  const auto* integer = std::get_if<std::int64_t>(&value_);
  // A text read as an integer gives 0, so a text passed to %d prints 0.
  return integer != nullptr ? *integer : 0;
}

std::string_view FormatArg::AsText() const {
  const auto* text = std::get_if<std::string_view>(&value_);
  return text != nullptr ? *text : std::string_view();
}

namespace {

struct Spec {
  bool left_align = false;
  bool alternate = false;
  bool zero_pad = false;
  std::size_t width = 0;
  std::optional<std::size_t> precision;
};

// Reads decimal digits at `pos`; leaves `pos` after them.
std::size_t ReadNumber(std::string_view text, std::size_t& pos) {
  std::size_t value = 0;
  while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
    // The value saturates at 4096, so a long run of digits can neither overflow nor ask for a huge
    // width.
    value = std::min<std::size_t>(value * 10 + static_cast<std::size_t>(text[pos] - '0'), 4096);
    ++pos;
  }
  return value;
}

std::string Digits(std::uint32_t value, unsigned base, bool upper) {
  const char* symbols = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string digits;
  // The do-while gives the value zero one digit, "0".
  do {
    digits.insert(digits.begin(), symbols[value % base]);
    value /= base;
  } while (value != 0);
  return digits;
}

void AppendPadded(std::string& out, std::string_view sign, std::string body, const Spec& spec,
                  bool numeric) {
  // For numbers, precision is a minimum digit count applied before width: "%.3d" of 7 gives "007".
  if (numeric && spec.precision && body.size() < *spec.precision) {
    body.insert(0, *spec.precision - body.size(), '0');
  }
  const std::size_t length = sign.size() + body.size();
  const std::size_t fill = spec.width > length ? spec.width - length : 0;
  // A '-' flag wins over '0'. Zero fill goes between the sign or prefix and the digits, so "%05d"
  // of -42 gives "-0042".
  if (spec.left_align) {
    out.append(sign).append(body).append(fill, ' ');
  } else if (spec.zero_pad && numeric) {
    out.append(sign).append(fill, '0').append(body);
  } else {
    out.append(fill, ' ').append(sign).append(body);
  }
}

}  // namespace

std::string FormatMessageText(std::string_view format, std::span<const FormatArg> args,
                              std::size_t max_length) {
  std::string out;
  std::size_t next_arg = 0;
  auto take = [&]() -> const FormatArg* {
    return next_arg < args.size() ? &args[next_arg++] : nullptr;
  };
  std::size_t pos = 0;
  // The length is checked only between pieces, so the output can overshoot; the cut at the end
  // trims it.
  while (pos < format.size() && out.size() <= max_length) {
    const char c = format[pos];
    if (c != '%') {
      out.push_back(c);
      ++pos;
      continue;
    }
    const std::size_t start = pos++;
    if (pos < format.size() && format[pos] == '%') {
      out.push_back('%');
      ++pos;
      continue;
    }
    Spec spec;
    for (; pos < format.size(); ++pos) {
      if (format[pos] == '-') {
        spec.left_align = true;
      } else if (format[pos] == '#') {
        spec.alternate = true;
      } else if (format[pos] == '0') {
        spec.zero_pad = true;
      } else {
        break;
      }
    }
    spec.width = ReadNumber(format, pos);
    if (pos < format.size() && format[pos] == '.') {
      ++pos;
      spec.precision = ReadNumber(format, pos);
    }
    if (pos < format.size() && (format[pos] == 'l' || format[pos] == 'h')) {
      ++pos;
    }
    // At the end of the format the conversion is '\0', which takes the default branch and prints
    // the unfinished specifier.
    const char conversion = pos < format.size() ? format[pos] : '\0';
    switch (conversion) {
      case 'd':
      case 'i': {
        const FormatArg* arg = take();
        const auto value = static_cast<std::int32_t>(arg != nullptr ? arg->AsInteger() : 0);
        // Negating in unsigned arithmetic handles the lowest 32-bit value, so -2147483648 prints
        // its digits 2147483648 after the sign.
        const std::uint32_t magnitude =
            value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
        AppendPadded(out, value < 0 ? "-" : "", Digits(magnitude, 10, false), spec, true);
        break;
      }
      case 'u':
      case 'x':
      case 'X': {
        const FormatArg* arg = take();
        // Negative arguments wrap: -1 prints as 4294967295, or as ffffffff with x.
        const auto value = static_cast<std::uint32_t>(arg != nullptr ? arg->AsInteger() : 0);
        const unsigned base = conversion == 'u' ? 10 : 16;
        const std::string_view prefix =
            spec.alternate && base == 16 ? (conversion == 'x' ? "0x" : "0X") : "";
        AppendPadded(out, prefix, Digits(value, base, conversion == 'X'), spec, true);
        break;
      }
      case 'c':
      case 'C': {
        const FormatArg* arg = take();
        const char character = static_cast<char>(arg != nullptr ? arg->AsInteger() : 0);
        // A zero character prints as nothing, padded to the width.
        AppendPadded(out, "", character != '\0' ? std::string(1, character) : std::string(), spec,
                     false);
        break;
      }
      case 's':
      case 'S': {
        const FormatArg* arg = take();
        std::string_view text = arg != nullptr ? arg->AsText() : std::string_view();
        if (spec.precision) {
          text = text.substr(0, *spec.precision);
        }
        AppendPadded(out, "", std::string(text), spec, false);
        break;
      }
      default:
        // Not a conversion: the text stands as written.
        out.append(format.substr(start, pos - start));
        // pos still points at the character that was not a conversion, so it is read again as
        // ordinary text: "%5q" prints "%5q".
        continue;
    }
    ++pos;
  }
  if (out.size() > max_length) {
    // Cut before a character, never inside one.
    std::size_t length = max_length;
    // Bytes of the form 10xxxxxx continue a UTF-8 character, so stepping back past them lands on
    // the first byte of a character.
    while (length > 0 && (static_cast<unsigned char>(out[length]) & 0xC0) == 0x80) {
      --length;
    }
    out.resize(length);
  }
  return out;
}

}  // namespace captrix
