// Runs the sqlite3 command-line shell on a database file, the way a developer inspects a save.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace testing_support {

inline bool HaveSqliteShell() { return std::system("sqlite3 -version >/dev/null 2>&1") == 0; }

// Output of `sqlite3 <db> <sql>`, stderr included, so a failing query shows why.
inline std::string SqliteShell(const std::filesystem::path& db, const std::string& sql) {
  const std::string command = "sqlite3 '" + db.string() + "' \"" + sql + "\" 2>&1";
  std::string output;
#ifdef __EMSCRIPTEN__
  // Under node (the WebAssembly test run) there is no popen; node's own child processes run the
  // machine's shell on the same files.
  char* text = reinterpret_cast<char*>(EM_ASM_INT(
      {
        var out;
        try {
          out = require('child_process').execSync(UTF8ToString($0), {encoding : 'utf8'});
        } catch (e) {
          out = String(e.stdout || '') + String(e.stderr || '');
        }
        return allocateUTF8(out);
      },
      command.c_str()));
  output = text;
  std::free(text);
  return output;
#endif
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[512];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
    ::pclose(pipe);
  }
  return output;
}

}  // namespace testing_support
