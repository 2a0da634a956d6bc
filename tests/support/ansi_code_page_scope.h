#pragma once

#include "platform/fonts/code_page.h"

namespace captrix::testing {

// The ANSI code page set to another for a test, as on a system of another
// language, and set back when the scope ends.
class AnsiCodePageScope {
 public:
  explicit AnsiCodePageScope(int code_page) : saved_(AnsiCodePage()) { SetAnsiCodePage(code_page); }
  ~AnsiCodePageScope() { SetAnsiCodePage(saved_); }
  AnsiCodePageScope(const AnsiCodePageScope&) = delete;
  AnsiCodePageScope& operator=(const AnsiCodePageScope&) = delete;

 private:
  int saved_;
};

}  // namespace captrix::testing
