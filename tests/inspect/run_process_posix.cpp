/*
 * Runs a program with standard output and error going to files in a temporary folder and input
 * from /dev/null, waits for it, then reads the files back. With files instead of pipes, a child
 * that writes a lot never blocks while the parent sits in waitpid.
 */
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "run_process.h"
#include "support/test_paths.h"

namespace cantava::test {

TProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args) {
  TTempDir dir;
  std::string outPath = dir.File("out"), errPath = dir.File("err");
  TProcessResult result;
  pid_t pid = fork();
  if (pid < 0) return result;
  if (pid == 0) {
    int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int in = open("/dev/null", O_RDONLY);
    // _exit ends the forked copy without flushing the stdio buffers it inherited from the parent.
    if (out < 0 || err < 0 || in < 0) _exit(127);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return result;
  // A child ended by signal 11 gives 128 + 11 = 139.
  result.exitCode =
      WIFEXITED(status) ? WEXITSTATUS(status) : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  result.out = ReadWholeFile(outPath);
  result.err = ReadWholeFile(errPath);
  return result;
}

}  // namespace cantava::test
