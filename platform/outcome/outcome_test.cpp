/*
 * Pins the exact bytes of error texts, and that an Outcome reports either its value or its error.
 * The expected reasons are strerror's English wording, so these checks depend on the message
 * locale of the run.
 */
#include "platform/outcome/outcome.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

namespace tavro {
namespace {

// Texts are code page 850 bytes, while names may arrive as UTF-8: C3 B3 becomes the single byte
// A2, and a lone A2, which is not valid UTF-8, passes through unchanged.
TEST(OutcomeError, MessageJoinsFileTextAndReason) {
  struct Case {
    Error error;
    std::string message;
  } cases[] = {
      {Error::system(ENOENT, "n\xC6o foi poss\xA1vel abrir", "REL.TXT"),
       "REL.TXT: n\xC6o foi poss\xA1vel abrir: No such file or directory"},
      {Error::system(ENOENT, "", "REL.TXT"), "REL.TXT: No such file or directory"},
      {Error::system(0, "sem motivo"), "sem motivo"},
      {Error::corrupt("A.DBF", "tabela sem campos"), "A.DBF: tabela sem campos"},
      {Error::invalid("nenhuma tabela aberta"), "nenhuma tabela aberta"},
      {Error::refused("a impressora recusou", "X.PDF"), "X.PDF: a impressora recusou"},
      // 32 is the DOS code the callers show, not errno 32 (EPIPE): no reason is added.
      {Error::sharing("A.DBF"), "A.DBF: em uso por outro programa"},
      // a file name shows its characters when it is UTF-8, else its bytes
      {Error::refused("recusou", "relat\xC3\xB3rio.ttm"), "relat\xA2rio.ttm: recusou"},
      {Error::refused("recusou", "relat\xA2rio.ttm"), "relat\xA2rio.ttm: recusou"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.error.message(), c.message);
  EXPECT_EQ(Error::sharing("A.DBF").code, kSharingViolationCode);
}

// For a System error with a code the reason replaces the text, so nothing of the "gravar" wording
// is left; the other kinds have no reason and keep their text.
TEST(OutcomeError, DetailFollowsASentenceOfTheSystemsOwn) {
  EXPECT_EQ(Error::system(ENOSPC, "n\xC6o foi poss\xA1vel gravar", "/tmp/L1.DBF").detail(),
            "/tmp/L1.DBF: No space left on device");
  EXPECT_EQ(Error::corrupt("A.DBF", "tabela sem campos").detail(), "A.DBF: tabela sem campos");
  EXPECT_EQ(Error::invalid("nenhuma tabela aberta").detail(), "nenhuma tabela aberta");
  EXPECT_TRUE(Error::sharing("A.DBF").sharingViolation());
}

// Both constructors are implicit, so a string or an Error can initialise an Outcome directly. A
// default Status is a success.
TEST(Outcome, HoldsAValueOrAnError) {
  Outcome<std::string> good = std::string("abc");
  ASSERT_TRUE(good);
  EXPECT_EQ(good.value(), "abc");
  Outcome<std::string> bad = Error::invalid("x");
  EXPECT_FALSE(bad);
  EXPECT_EQ(bad.error().failure, Failure::Invalid);
  EXPECT_EQ(bad.valueOr("d"), "d");

  Status done;
  EXPECT_TRUE(done);
  Status failed = Error::system(EACCES, "n\xC6o foi poss\xA1vel apagar", "B");
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error().code, EACCES);
  EXPECT_EQ(failed.error().path, "B");
}

}  // namespace
}  // namespace tavro
