#pragma once
// Runs a program to its end and keeps what it wrote and its exit code.
#include <string>
#include <vector>

namespace cantava::test {

struct TProcessResult {
  int exitCode = -1;  // -1 when it could not be started
  std::string out, err;
};

TProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args);

}  // namespace cantava::test
