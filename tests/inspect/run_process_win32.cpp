/*
 * Starts a program with its output and error redirected to files in a temporary folder, waits for
 * it without a time limit, then reads the files back. Windows passes one command line instead of a
 * list, so each argument goes through Quoted first.
 */
#include <windows.h>

#include "run_process.h"
#include "support/test_paths.h"

namespace cantava::test {

namespace {
// One argument as the C run time of the child splits its command line.
std::string Quoted(const std::string& arg) {
  // An empty argument must become "" or it would vanish from the command line.
  if (!arg.empty() && arg.find_first_of(" \t\"") == std::string::npos) return arg;
  std::string out = "\"";
  std::size_t backslashes = 0;
  for (char c : arg) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    // Backslashes are special only before a quote: one backslash and a quote become three
    // backslashes and a quote.
    if (c == '"') backslashes = backslashes * 2 + 1;
    out.append(backslashes, '\\');
    backslashes = 0;
    out.push_back(c);
  }
  out.append(backslashes * 2, '\\');
  out.push_back('"');
  return out;
}

struct THandle {
  HANDLE h = INVALID_HANDLE_VALUE;
  ~THandle() {
    if (h != INVALID_HANDLE_VALUE && h != nullptr) CloseHandle(h);
  }
};

HANDLE Inheritable(const std::string& path, DWORD access, DWORD disposition) {
  SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
  return CreateFileA(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &sa, disposition,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}
}  // namespace

TProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args) {
  TTempDir dir;
  std::string outPath = dir.File("out"), errPath = dir.File("err");
  TProcessResult result;
  {
    // This scope closes the parent's handles before the files are read.
    THandle out, err, in;
    out.h = Inheritable(outPath, GENERIC_WRITE, CREATE_ALWAYS);
    err.h = Inheritable(errPath, GENERIC_WRITE, CREATE_ALWAYS);
    in.h = Inheritable("NUL", GENERIC_READ, OPEN_EXISTING);
    if (out.h == INVALID_HANDLE_VALUE || err.h == INVALID_HANDLE_VALUE) return result;
    std::string line = Quoted(program);
    for (const std::string& a : args) line += " " + Quoted(a);
    STARTUPINFOA si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = in.h;
    si.hStdOutput = out.h;
    si.hStdError = err.h;
    PROCESS_INFORMATION pi{};
    // Inheritance must be TRUE for the child to receive the three handles.
    if (!CreateProcessA(program.c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi))
      return result;
    THandle process, thread;
    process.h = pi.hProcess;
    thread.h = pi.hThread;
    WaitForSingleObject(pi.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(pi.hProcess, &code);
    // A crash code such as 0xC0000005 turns negative here.
    result.exitCode = static_cast<int>(code);
  }
  result.out = ReadWholeFile(outPath);
  result.err = ReadWholeFile(errPath);
  return result;
}

}  // namespace cantava::test
