// The program as a whole process, offscreen: from its start to its shown
// main window, and a second start that hands two files to it.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

// Passing this to posix_spawn hands each child the environment that Sandbox changed with setenv.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A folder of its own for the runtime socket, the settings and the files.
struct Sandbox {
  // mkdtemp fills in the XXXXXX in place, giving each run a fresh folder. The runtime folder is
  // set to owner-only permissions, and the two text files give the second start something to open.
  Sandbox() {
    char pattern[] = "/tmp/captrix-bench-XXXXXX";
    root = ::mkdtemp(pattern);
    fs::create_directories(root / "runtime");
    fs::permissions(root / "runtime", fs::perms::owner_all, fs::perm_options::replace);
    fs::create_directories(root / "config");
    for (const char* name : {"a.txt", "b.txt"}) {
      std::ofstream(root / name) << "text";
    }
    ::setenv("XDG_RUNTIME_DIR", (root / "runtime").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  }
  ~Sandbox() {
    std::error_code error;
    fs::remove_all(root, error);
  }
  fs::path Socket() const { return root / "runtime" / "TCaptrixMainWindow"; }
  fs::path root;
};

// The arguments are copied so that data() yields the non-const char pointers posix_spawn wants.
// The list ends with a null pointer, as posix_spawn requires.
pid_t Spawn(const std::vector<std::string>& args, const fs::path& folder) {
  std::vector<char*> argv;
  std::string program = CAPTRIX_EXECUTABLE;
  argv.push_back(program.data());
  std::vector<std::string> copies = args;
  for (std::string& arg : copies) {
    argv.push_back(arg.data());
  }
  argv.push_back(nullptr);
  const fs::path previous = fs::current_path();
  // The child inherits the working directory at the moment of spawning, so relative names like
  // "a.txt" resolve inside the sandbox. The benchmark's own directory is restored afterwards.
  fs::current_path(folder);
  pid_t pid = 0;
  const int failed = ::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
  fs::current_path(previous);
  return failed == 0 ? pid : -1;
}

// True once the instance answers on its socket, which it does once its
// main window is shown.
bool Answers(const fs::path& socket_path) {
  // A successful connect means something is listening on the socket. The descriptor is closed at
  // once either way, so each poll opens a fresh one.
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, socket_path.c_str(), sizeof(address.sun_path) - 1);
  const bool connected =
      ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return connected;
}

bool WaitUntilShown(const Sandbox& sandbox, pid_t pid) {
  while (!Answers(sandbox.Socket())) {
    int status = 0;
    // If the child exits before it ever answers, WNOHANG reaps it and the wait gives up instead of
    // polling forever.
    if (::waitpid(pid, &status, WNOHANG) == pid) {
      return false;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return true;
}

void End(pid_t pid) {
  ::kill(pid, SIGTERM);
  // The blocking waitpid after SIGTERM reaps the child before the next iteration spawns another.
  int status = 0;
  ::waitpid(pid, &status, 0);
}

void BM_StartToShownMainWindow(benchmark::State& state) {
  const Sandbox sandbox;
  for (auto _ : state) {
    const auto start = Clock::now();
    const pid_t pid = Spawn({}, sandbox.root);
    if (pid < 0 || !WaitUntilShown(sandbox, pid)) {
      state.SkipWithError("the program did not start");
      return;
    }
    // The time is taken before End, so shutting the instance down is never counted.
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    End(pid);
  }
}
BENCHMARK(BM_StartToShownMainWindow)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

void BM_SecondStartHandsTwoFilesOver(benchmark::State& state) {
  const Sandbox sandbox;
  const pid_t running = Spawn({}, sandbox.root);
  if (running < 0 || !WaitUntilShown(sandbox, running)) {
    state.SkipWithError("the program did not start");
    return;
  }
  for (auto _ : state) {
    const auto start = Clock::now();
    // The first instance stays up through every iteration. Each timed span runs from spawning the
    // second start until it exits, and a failing exit status ends the loop.
    const pid_t second = Spawn({"a.txt", "b.txt"}, sandbox.root);
    int status = 0;
    ::waitpid(second, &status, 0);
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the second start failed");
      break;
    }
  }
  End(running);
}
BENCHMARK(BM_SecondStartHandsTwoFilesOver)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

}  // namespace
