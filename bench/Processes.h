#pragma once
// What the benchmarks that start programs share: starting one with its own
// environment and timing its first line of output, its peak resident memory,
// pinning this process (and so every program it starts) to a set of CPUs, and
// an X server of our own (Xvfb) for starts under a real window system.
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "Figures.h"

extern char** environ;

namespace yomi::bench {

// The X server of ours that is running, so that a failure ends it too.
inline pid_t& runningXServer() {
  static pid_t pid = 0;
  return pid;
}

[[noreturn]] inline void fail(const std::string& what) {
  std::fprintf(stderr, "bench: %s\n", what.c_str());
  if (runningXServer() > 0) ::kill(runningXServer(), SIGTERM);
  std::exit(1);
}

// Our environment with `set` ("NAME=value") put over it; a name in `unset`
// (or set anew) is left out.
inline std::vector<std::string> environmentWith(const std::vector<std::string>& set,
                                                const std::vector<std::string>& unset = {}) {
  std::vector<std::string> env;
  const auto named = [](const std::string& v, const std::string& name) {
    return v.size() > name.size() && v.compare(0, name.size(), name) == 0 && v[name.size()] == '=';
  };
  for (char** e = environ; *e; ++e) {
    const std::string v = *e;
    bool drop = false;
    for (const std::string& s : set) drop = drop || named(v, s.substr(0, s.find('=')));
    for (const std::string& u : unset) drop = drop || named(v, u);
    if (!drop) env.push_back(v);
  }
  env.insert(env.end(), set.begin(), set.end());
  return env;
}

struct ChildRun {
  double firstLineMs = -1;  // from the spawn to the first complete line on stdout
  std::string output;       // all of stdout
  long peakRssKb = 0;       // the child's peak resident memory over its life
  bool cleanExit = false;
};

// Starts `program` with `args` and `env`, reads its standard output to the
// end and waits for it (a start that follows must not meet its lock). A child
// silent for `quietLimitMs` is killed.
inline ChildRun runChild(const std::string& program, const std::vector<std::string>& args,
                         const std::vector<std::string>& env, int quietLimitMs = 20000) {
  std::vector<std::string> argStore{program};
  argStore.insert(argStore.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : argStore) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> envStore = env;
  std::vector<char*> envp;
  for (std::string& v : envStore) envp.push_back(v.data());
  envp.push_back(nullptr);

  int out[2];
  if (::pipe2(out, O_CLOEXEC) != 0) fail("pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

  using Clock = std::chrono::steady_clock;
  pid_t pid = 0;
  const auto t0 = Clock::now();
  const int rc = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  if (rc != 0) fail("cannot start " + program + ": " + std::strerror(rc));

  ChildRun r;
  while (true) {
    pollfd p{out[0], POLLIN, 0};
    if (::poll(&p, 1, quietLimitMs) <= 0) {
      ::kill(pid, SIGKILL);
      break;
    }
    char buf[512];
    const ssize_t n = ::read(out[0], buf, sizeof buf);
    if (n <= 0) break;
    if (r.firstLineMs < 0 && std::memchr(buf, '\n', static_cast<size_t>(n)))
      r.firstLineMs = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    r.output.append(buf, static_cast<size_t>(n));
  }
  ::close(out[0]);
  int status = 0;
  rusage usage{};
  ::wait4(pid, &status, 0, &usage);
  r.peakRssKb = usage.ru_maxrss;
  r.cleanExit = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return r;
}

// The lines of a child's output that begin with `tag` followed by a space,
// without the tag.
inline std::vector<std::string> taggedLines(const std::string& output, const std::string& tag) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < output.size()) {
    size_t end = output.find('\n', at);
    if (end == std::string::npos) end = output.size();
    const std::string line = output.substr(at, end - at);
    if (line.rfind(tag + " ", 0) == 0) lines.push_back(line.substr(tag.size() + 1));
    at = end + 1;
  }
  return lines;
}

// Pins this process, and so every process it starts from now on, to `count`
// CPUs of those it may use (the last ones: the first CPUs are where a system
// puts its own work first) or to the list `cpus` ("2,3") when given. Returns
// the CPUs as text.
inline std::string pinToCpus(int count, const std::string& cpus = {}) {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (::sched_getaffinity(0, sizeof allowed, &allowed) != 0) fail("sched_getaffinity");
  std::vector<int> chosen;
  if (!cpus.empty()) {
    for (size_t at = 0; at < cpus.size();) {
      const int c = std::atoi(cpus.c_str() + at);
      if (c >= 0 && c < CPU_SETSIZE && CPU_ISSET(c, &allowed)) chosen.push_back(c);
      const size_t comma = cpus.find(',', at);
      at = comma == std::string::npos ? cpus.size() : comma + 1;
    }
  } else {
    for (int c = CPU_SETSIZE - 1; c >= 0 && static_cast<int>(chosen.size()) < count; --c)
      if (CPU_ISSET(c, &allowed)) chosen.push_back(c);
  }
  if (chosen.empty()) fail("no CPU to pin to");
  std::sort(chosen.begin(), chosen.end());
  cpu_set_t set;
  CPU_ZERO(&set);
  std::string text;
  for (int c : chosen) {
    CPU_SET(c, &set);
    text += (text.empty() ? "" : ",") + std::to_string(c);
  }
  if (::sched_setaffinity(0, sizeof set, &set) != 0) fail("sched_setaffinity");
  return text;
}

// An X server of our own (Xvfb on a free display, 1600 x 1000 x 24), ended
// with this object. `display` is empty when none could be started.
class XServer {
 public:
  XServer() {
    const char* const candidates[] = {"/usr/bin/Xvfb", "/usr/local/bin/Xvfb"};
    std::string program;
    for (const char* c : candidates)
      if (::access(c, X_OK) == 0) program = c;
    if (program.empty()) return;
    int fds[2];
    if (::pipe(fds) != 0) return;
    ::fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    std::string fd = std::to_string(fds[1]);
    std::string a0 = program, a1 = "-displayfd", a3 = "-screen", a4 = "0", a5 = "1600x1000x24", a6 = "-nolisten",
                a7 = "tcp";
    char* argv[] = {a0.data(), a1.data(), fd.data(), a3.data(), a4.data(), a5.data(), a6.data(), a7.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const int rc = ::posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (rc != 0) {
      m_pid = 0;
      ::close(fds[0]);
      return;
    }
    runningXServer() = m_pid;
    // Xvfb writes its display number once it accepts clients.
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    while (::poll(&p, 1, 10000) > 0) {
      char c = 0;
      if (::read(fds[0], &c, 1) != 1 || c == '\n') break;
      number += c;
    }
    ::close(fds[0]);
    if (!number.empty()) m_display = ":" + number;
  }
  ~XServer() {
    if (m_pid > 0) {
      ::kill(m_pid, SIGTERM);
      ::waitpid(m_pid, nullptr, 0);
      runningXServer() = 0;
    }
  }
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;
  const std::string& display() const { return m_display; }

 private:
  pid_t m_pid = 0;
  std::string m_display;
};

// "median m  min a  max b" of the samples, for the lines beside a figure.
inline std::string spreadText(const std::vector<double>& v) {
  if (v.empty()) return "no samples";
  char text[96];
  std::snprintf(text, sizeof text, "median %7.1f  min %7.1f  max %7.1f", percentile(v, 0.5), *std::min_element(v.begin(), v.end()),
                *std::max_element(v.begin(), v.end()));
  return text;
}

}  // namespace yomi::bench
