#pragma once
#include <string>
#include <vector>

namespace r6test {

struct ProcessResult {
  int exitCode = -1;       // -1 when the program could not be started or was killed
  std::string out;         // everything it wrote to standard output
};

// Runs a program with an argument vector (no shell), feeding `input` to its
// standard input and collecting its standard output. Standard error passes through.
ProcessResult RunProcess(const std::vector<std::string>& argv, const std::string& input = {});

// Runs /usr/bin/python3 with a script file from the test source tree.
ProcessResult RunPython(const std::string& script, const std::vector<std::string>& args,
                        const std::string& input = {});

}  // namespace r6test
