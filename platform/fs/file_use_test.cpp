/*
 * Compares the lock and writer probes with what a child process holds on the same file, then
 * checks that links and FIFOs get no stamp. Both probes and the /proc walk run on one read-only
 * descriptor in each round.
 */
#include "platform/fs/file_use.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>

#include "platform/fs/file.h"
#include "platform/fs/testing/fixture.h"

namespace tavro::fs {
namespace {

TEST(FileUse, WhatAnotherProcessHoldsShows) {
  testing::TempFolder folder;
  std::ofstream("r.txt") << "x";
  struct Case {
    const char* what;
    std::function<bool()> hold;
    bool locked, writing;
  };
  // Locking and writing are told apart: a writer without a lock sets only the second flag, a
  // locked reader only the first. The shared lock shows because lockedByOther asks for an
  // exclusive one.
  const Case cases[] = {
      {"nothing", [] { return true; }, false, false},
      {"open for reading", [] { return ::open("r.txt", O_RDONLY) >= 0; }, false, false},
      {"open for writing", [] { return ::open("r.txt", O_WRONLY | O_APPEND) >= 0; }, false, true},
      {"open to read and write", [] { return ::open("r.txt", O_RDWR) >= 0; }, false, true},
      {"flock", [] { int fd = ::open("r.txt", O_RDONLY); return fd >= 0 && ::flock(fd, LOCK_SH) == 0; }, true, false},
  };
  for (const Case& c : cases) {
    testing::ChildHolder child(c.hold);
    ASSERT_TRUE(child.held()) << c.what;
    File file;
    // Must be open for reading only, since the /proc walk also visits this process and would count
    // its own writable descriptor.
    ASSERT_TRUE(file.openReadNonBlocking("r.txt", false)) << c.what;
    const std::optional<FileStamp> stamp = stampOf(file.fd());
    ASSERT_TRUE(stamp);
    EXPECT_EQ(lockedByOther(file.fd()), c.locked) << c.what;
    EXPECT_EQ(openForWriting(file.fd(), *stamp), c.writing) << c.what;
    // The walk under /proc, which stands in where no lease can be taken.
    EXPECT_EQ(openForWritingInProc(*stamp), c.writing) << c.what;
  }
}

TEST(FileUse, ALinkIsNeitherStampedNorOpened) {
  testing::TempFolder folder;
  std::ofstream("r.txt") << "x";
  ASSERT_EQ(::symlink("r.txt", "link.txt"), 0);
  EXPECT_TRUE(stampAt("r.txt"));
  EXPECT_FALSE(stampAt("link.txt"));
  File file;
  Status opened = file.openReadNonBlocking("link.txt", false);
  ASSERT_FALSE(opened);
  EXPECT_EQ(opened.error().code, ELOOP);
  ASSERT_EQ(::mkfifo("fifo", 0600), 0);
  // No writer has the FIFO open, so a blocking open would hang the test here.
  EXPECT_TRUE(file.openReadNonBlocking("fifo"));  // returns at once
  EXPECT_FALSE(stampOf(file.fd()));               // and is no regular file
}

}  // namespace
}  // namespace tavro::fs
