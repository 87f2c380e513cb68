#pragma once
// Stand-ins for desktop helper programs (browser opener, file chooser): a
// script in a test folder that records its arguments, one per line, and
// prints a fixed answer.
#include <stdlib.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace r6test {

class FakeProgram {
 public:
  // Installs `name` into a fresh folder put first on PATH.
  FakeProgram(const std::string& name, const std::string& answer, int exitCode = 0)
      : oldPath_(getenv("PATH") ? getenv("PATH") : "") {
    script_ = dir_ / name;
    WriteWholeFile(dir_ / "answer", answer);
    WriteWholeFile(script_, "#!/bin/sh\n"
                            "for a in \"$@\"; do printf '%s\\n' \"$a\"; done >> '" + dir_ / "args" +
                                "'\n"
                                "cat '" + dir_ / "answer" + "'\n"
                                "exit " + std::to_string(exitCode) + "\n");
    chmod(script_.c_str(), 0700);
    setenv("PATH", (dir_.path() + ":" + oldPath_).c_str(), 1);
  }
  ~FakeProgram() { setenv("PATH", oldPath_.c_str(), 1); }

  // The arguments of every run so far, one per line.
  std::string Arguments() const { return ReadWholeFile(dir_ / "args"); }
  std::string Folder() const { return dir_.path(); }

 private:
  TempDir dir_;
  std::string oldPath_;
  std::string script_;
};

}  // namespace r6test
