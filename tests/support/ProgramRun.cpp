/*
 * Runs a program to its end with posix_spawn, with standard input from /dev/null and standard
 * output and error sent into two files of a scratch directory. It then reads both files back into
 * a ProgramRun together with the exit status. The scratch directory, and the capture files with
 * it, is removed when the call returns.
 */
#include "ProgramRun.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "ScratchDirectory.h"

extern char** environ;

namespace {

std::string Slurp(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

}  // namespace

ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args) {
  const ScratchDirectory capture;
  const std::string outFile = (capture.Path() / "out").string();
  const std::string errFile = (capture.Path() / "err").string();

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT, 0600);

  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);

  pid_t pid = 0;
  // posix_spawn takes the program as a path and does not search PATH; the child gets this
  // process's environment.
  const int failure = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failure != 0) throw std::runtime_error("cannot start " + program);

  int status = 0;
  ::waitpid(pid, &status, 0);
  ProgramRun run;
  // A program ended by a signal has no exit status, so it gets -1.
  run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = Slurp(outFile);
  run.err = Slurp(errFile);
  return run;
}
