#pragma once

#include <exception>

namespace captrix {

// A numbered failure of the engine or the file code. Code n is shown to the
// user as string-table entry 5000 + n (see ShowErrorMessage).
class Errors : public std::exception {
 public:
  static constexpr int kUnknownParameterType = 1;
  static constexpr int kOutOfMemory = 2;
  static constexpr int kNoFile = 3;
  static constexpr int kBadIndex = 5;
  static constexpr int kBadFormat = 6;
  static constexpr int kBadParameter = 8;
  static constexpr int kUserCancelled = 15;
  static constexpr int kDoneAlready = 16;
  static constexpr int kReadFailure = 17;
  static constexpr int kWriteFailure = 18;
  static constexpr int kCannotOpenFile = 22;
  static constexpr int kCannotCloseFile = 23;
  static constexpr int kFatal = 29;
  static constexpr int kImageFormatNotSupported = 56;
  static constexpr int kBadImageFile = 57;
  static constexpr int kImageImportLibraryMissing = 58;
  static constexpr int kImageExportLibraryMissing = 59;

  static constexpr int kFirst = 1;
  static constexpr int kLast = 59;

  explicit Errors(int code) noexcept : code_(code) {}

  int Code() const noexcept { return code_; }
  const char* what() const noexcept override { return "Captrix error"; }

 private:
  int code_;
};

}  // namespace captrix
