// For assertions on an outcome: a failure shows its message.
#pragma once

#include <gtest/gtest.h>

#include "platform/outcome/outcome.h"

namespace tavro {

template <class T>
::testing::AssertionResult succeeded(const Outcome<T>& outcome) {
  if (outcome) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << outcome.error().message();
}

}  // namespace tavro
