#pragma once

#include <gtest/gtest.h>

#include <string>

namespace captrix::testing {

// Names each case of a parameterised test after its `name` field.
struct CaseNameField {
  template <typename Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& case_info) const {
    return std::string(case_info.param.name);
  }
};

}  // namespace captrix::testing
