#pragma once
// A Python peer started for one test: it prints "port N" first, then lines of findings.
#include <string>
#include <sys/types.h>
#include <vector>

namespace r6test {

class PythonPeer {
 public:
  // Starts /usr/bin/python3 with the script and arguments; waits (bounded) for its port.
  PythonPeer(const std::string& script, const std::vector<std::string>& args);
  ~PythonPeer();
  PythonPeer(const PythonPeer&) = delete;
  PythonPeer& operator=(const PythonPeer&) = delete;

  int port() const { return port_; }  // 0 when the peer did not start
  // Waits (bounded) for the peer to end and returns the lines it printed after the port.
  std::vector<std::string> Finish(int timeoutMs = 8000);

 private:
  pid_t pid_ = -1;
  int out_ = -1;
  int port_ = 0;
  std::string buffer_;
  bool ReadLine(std::string& line, int timeoutMs);
};

}  // namespace r6test
