#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "ProgramRun.h"
#include "ScratchDirectory.h"

extern char** environ;

namespace {

// A null-terminated array of pointers into `strings`, as exec takes them.
std::vector<char*> PointersTo(const std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (const std::string& s : strings) pointers.push_back(const_cast<char*>(s.c_str()));
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::vector<std::string>* environment) {
  const ScratchDirectory capture;
  const std::string outFile = (capture.Path() / "out").string();
  const std::string errFile = (capture.Path() / "err").string();

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT, 0600);
  // The program gets the three standard streams and nothing more of the test's, whatever the
  // test runner left open: tests count on the descriptors it has to spare.
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);

  std::vector<std::string> commandLine = {program};
  commandLine.insert(commandLine.end(), args.begin(), args.end());
  std::vector<char*> argv = PointersTo(commandLine);
  std::vector<char*> envp = environment ? PointersTo(*environment) : std::vector<char*>{};

  pid_t pid = 0;
  const int failure = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(),
                                  environment ? envp.data() : environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failure != 0) throw std::runtime_error("cannot start " + program);

  int status = 0;
  ::waitpid(pid, &status, 0);
  ProgramRun run;
  run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = Slurp(outFile);
  run.err = Slurp(errFile);
  return run;
}
