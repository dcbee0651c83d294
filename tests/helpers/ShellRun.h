// Running the brigade executable from a test as a shell would: quoting, its exit status and its output.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace testing_support {

// `text` as one shell word, whatever it holds.
inline std::string ShellQuote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// A file's bytes; empty when it cannot be read.
inline std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

struct ShellOutcome {
  int status = -1;  // the exit status; -1 when the command did not exit by itself
  std::string out, err;
};

// Runs `command` under sh with its output and errors caught in `outFile` and `errFile`.
inline ShellOutcome RunInShell(const std::string& command, const std::filesystem::path& outFile,
                               const std::filesystem::path& errFile) {
  const std::string redirected = command + " >" + ShellQuote(outFile.string()) + " 2>" + ShellQuote(errFile.string());
  const int status = std::system(("sh -c " + ShellQuote(redirected)).c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(outFile), ReadFile(errFile)};
}

}  // namespace testing_support
