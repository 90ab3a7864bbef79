#pragma once
// Runs a piece of a test as the unprivileged user nobody. Root may open and
// write any file, so a test of what permissions refuse would prove nothing
// when the tests run as root (as they do in CI); its piece runs in a forked
// child that gives up root first. Without root the child simply runs as the
// current user.
//
// What the child needs must belong to nobody too: GiveToUnprivileged the
// directory and the files (when root; otherwise they are the user's already).

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace test_support {

inline constexpr uid_t kNobody = 65534;

inline void GiveToUnprivileged(const std::string& path) {
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(path.c_str(), kNobody, kNobody), 0) << path;
  }
}

// 0 when the body ran as an unprivileged user without a failed assertion;
// the child's exit status (or 128 plus its signal) otherwise, 99 when it
// could not give up root. The child's failures are printed by the child.
template <class Body>
int AsUnprivileged(Body&& body) {
  std::fflush(stdout);
  std::fflush(stderr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::geteuid() == 0 &&
        (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
      ::_exit(99);
    if (::geteuid() == 0) ::_exit(99);
    body();
    std::fflush(stdout);
    ::_exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace test_support
