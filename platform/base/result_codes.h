#pragma once

#include <cstdint>

namespace captrix {

// Result codes of the platform's storage, file and component calls: 0 for
// success, negative for a failure.
using HResult = std::int32_t;

namespace hr {
inline constexpr HResult kOk = 0;
inline constexpr HResult kPointer = static_cast<HResult>(0x80004003);  // no stream or storage
inline constexpr HResult kFail = static_cast<HResult>(0x80004005);     // format failure
inline constexpr HResult kOutOfMemory = static_cast<HResult>(0x8007000E);
inline constexpr HResult kInvalidParameter = static_cast<HResult>(0x80070057);
inline constexpr HResult kInvalidFunction = static_cast<HResult>(0x80030001);
inline constexpr HResult kFileNotFound = static_cast<HResult>(0x80030002);
inline constexpr HResult kPathNotFound = static_cast<HResult>(0x80030003);
inline constexpr HResult kAccessDenied = static_cast<HResult>(0x80030005);
inline constexpr HResult kWriteFault = static_cast<HResult>(0x8003001D);
inline constexpr HResult kReadFault = static_cast<HResult>(0x8003001E);
// No room left on the disk (or in the user's share of it).
inline constexpr HResult kMediumFull = static_cast<HResult>(0x80030070);
// What opening a file that is not a compound file answers.
inline constexpr HResult kFileAlreadyExists = static_cast<HResult>(0x80030050);
inline constexpr HResult kInvalidName = static_cast<HResult>(0x800300FC);
inline constexpr HResult kDocfileCorrupt = static_cast<HResult>(0x80030109);
// No codec writes (or reads) the format asked for.
inline constexpr HResult kComponentNotFound = static_cast<HResult>(0x88982F50);
}  // namespace hr

inline constexpr bool Failed(HResult result) {
  return result < 0;
}

}  // namespace captrix
