/*
 * Checks that refusing with an Error throws a Refusal whose text gives the request, then the path,
 * then the reason.
 */
#include "platform/automation/refusal.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace tavro::automation {
namespace {

TEST(Refusal, ARefusalFromAnErrorSaysWhatFailedThenWhy) {
  const Error error = Error::system(ENOSPC, "", "/tmp/PASTA.xlsx");
  try {
    refuse("Falha ao gravar a pasta de trabalho", error);
    FAIL() << "no refusal";
  } catch (const Refusal& f) {
    EXPECT_EQ(f.name(), kRefused);
    // The reason is taken from the error itself, so the system's wording does not matter.
    EXPECT_EQ(std::string(f.what()), "Falha ao gravar a pasta de trabalho: /tmp/PASTA.xlsx: " + error.reason());
    EXPECT_FALSE(error.reason().empty());
  }
}

}  // namespace
}  // namespace tavro::automation
