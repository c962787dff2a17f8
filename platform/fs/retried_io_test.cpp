/*
 * Exercises the retry loops on a pipe while signals arrive, then the byte counts and error codes
 * on a file and a device. The Interrupted fixture installs the handler and opens the pipe;
 * interruptThen() starts a helper thread that signals the blocked test thread before it supplies
 * or drains data. Each helper must be joined before the results it shares are compared.
 */
#include "platform/fs/retried_io.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <thread>

namespace tavro::fs {
namespace {

// Must be a real handler: an ignored signal would not interrupt the call, and the default action
// would end the process.
void ignoreSignal(int) {}

// Catches SIGUSR1 without SA_RESTART, so a blocked read or write is interrupted.
class Interrupted : public ::testing::Test {
 protected:
  void SetUp() override {
    struct sigaction action{};
    action.sa_handler = ignoreSignal;
    sigemptyset(&action.sa_mask);
    ASSERT_EQ(sigaction(SIGUSR1, &action, &previous_), 0);
    ASSERT_EQ(pipe(ends_), 0);
  }
  void TearDown() override {
    sigaction(SIGUSR1, &previous_, nullptr);
    for (int fd : ends_)
      if (fd >= 0) close(fd);
  }
  // Signals the test's thread while it waits in the call, then does `then`.
  template <class Then>
  std::thread interruptThen(Then then) {
    // Taken here, on the test's thread; inside the lambda it would name the helper thread.
    pthread_t waiting = pthread_self();
    return std::thread([waiting, then] {
      // Three signals 20 ms apart give the test thread time to block again between them.
      for (int i = 0; i < 3; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        pthread_kill(waiting, SIGUSR1);
      }
      then();
    });
  }
  int ends_[2] = {-1, -1};
  struct sigaction previous_{};
};

TEST_F(Interrupted, ReadsWaitOnThroughTheSignal) {
  std::thread writer = interruptThen([this] { ASSERT_EQ(write(ends_[1], "abc", 3), 3); });
  char buffer[8] = {};
  EXPECT_EQ(readSome(ends_[0], buffer, 1), 1);
  writer.join();
  // The writer has put three bytes and one was taken, so these two are already waiting in the
  // pipe.
  IoCount rest = readFull(ends_[0], buffer + 1, 2);
  EXPECT_EQ(rest.error, 0);
  EXPECT_EQ(std::string(buffer, 3), "abc");

  std::thread late = interruptThen([this] { ASSERT_EQ(write(ends_[1], "de", 2), 2); });
  IoCount full = readFull(ends_[0], buffer, 2);
  late.join();
  EXPECT_EQ(full.bytes, 2u);
  EXPECT_EQ(full.error, 0);
  EXPECT_EQ(std::string(buffer, 2), "de");
}

TEST_F(Interrupted, WritesPutEveryByteThroughTheSignal) {
  // More than the pipe holds: the write blocks until the reader drains it.
  const std::string bytes(1 << 20, 'x');
  std::string drained;
  std::thread reader = interruptThen([&] {
    char chunk[65536];
    ssize_t n;
    while ((n = read(ends_[0], chunk, sizeof chunk)) > 0) drained.append(chunk, static_cast<std::size_t>(n));
  });
  IoCount put = writeAll(ends_[1], bytes.data(), bytes.size());
  // Closing the write end lets the helper's read return 0 and its loop end; joining first would
  // wait for ever. The -1 below keeps TearDown from closing the descriptor twice.
  close(ends_[1]);
  ends_[1] = -1;
  reader.join();
  EXPECT_EQ(put.error, 0);
  EXPECT_EQ(put.bytes, bytes.size());
  EXPECT_EQ(drained, bytes);
}

TEST(RetriedIo, CountsStopAtTheEndOrTheFailure) {
  char name[] = "/tmp/tavro-io-XXXXXX";
  int fd = mkstemp(name);
  ASSERT_GE(fd, 0);
  // The open descriptor keeps the file alive, and its space is freed at close.
  unlink(name);
  IoCount at = writeAllAt(fd, "0123456789", 10, 5);
  EXPECT_EQ(at.bytes, 10u);
  EXPECT_EQ(at.error, 0);

  char buffer[32] = {};
  // The digits start at offset 5, so offset 7 holds "2".
  IoCount head = readFullAt(fd, buffer, 4, 7);
  EXPECT_EQ(std::string(buffer, head.bytes), "2345");
  IoCount tail = readFullAt(fd, buffer, sizeof buffer, 12);  // the file ends at 15
  EXPECT_EQ(tail.bytes, 3u);
  EXPECT_EQ(tail.error, 0);
  EXPECT_EQ(std::string(buffer, 3), "789");
  IoCount whole = readFull(fd, buffer, sizeof buffer);  // from the start: 5 zero bytes first
  EXPECT_EQ(whole.bytes, 15u);
  EXPECT_EQ(whole.error, 0);
  close(fd);

  // The descriptor is closed by now, so the calls fail at once instead of reporting an end of
  // file.
  EXPECT_EQ(readFull(fd, buffer, 4).error, EBADF);
  EXPECT_EQ(readSome(fd, buffer, 4), -1);
  EXPECT_EQ(errno, EBADF);
  EXPECT_EQ(writeAll(fd, "ab", 2).error, EBADF);

  // Linux's /dev/full refuses writes with ENOSPC, so this error comes from errno, not from a write
  // that returned 0.
  int full = open("/dev/full", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(full, 0);
  IoCount none = writeAll(full, "ab", 2);
  EXPECT_EQ(none.bytes, 0u);
  EXPECT_EQ(none.error, ENOSPC);
  close(full);
}

}  // namespace
}  // namespace tavro::fs
