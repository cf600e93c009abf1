// Start-up cost of a console run: the program is started and waited for, its output discarded.
// For contrast, the sky view companion is started the same way with no arguments (it loads the
// graphics libraries, prints its usage line and exits): the cost a console run would pay if the
// program linked them itself.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

extern char** environ;

namespace {

int runQuietly(const std::string& program, std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), program);
  std::vector<char*> argv;
  for (auto& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  waitpid(child, &status, 0);
  return status;
}

void consoleRunStartUp(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(runQuietly(VELKARIS_BINARY, {"--help"}));
}
BENCHMARK(consoleRunStartUp)->Unit(benchmark::kMillisecond)->MinTime(2.0);

#ifdef VELKARIS_SKY_BINARY
void graphicsLinkedStartUp(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(runQuietly(VELKARIS_SKY_BINARY, {}));
}
BENCHMARK(graphicsLinkedStartUp)->Unit(benchmark::kMillisecond)->MinTime(2.0);
#endif

}  // namespace
