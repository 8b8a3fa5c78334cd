// Starting programs and documents without a shell, and the reply pipe of a started
// program.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <map>

#include "platform/common/file_resolution.h"
#include "platform/files.h"
#include "platform/host.h"
#include "platform/text_encoding.h"

extern char** environ;

namespace tavorin {

namespace platform {

namespace {

struct StartedProgram {
  int reply_fd = -1;    // read end of the reply pipe
  std::string pending;  // reply bytes not yet taken
  bool exited = false;
  bool document = false;  // xdg-open, reaped without being asked about
};
std::map<int, StartedProgram> programs;

// Spawns argv; `keep_fd` (or -1) stays open in the child and is named in its
// environment as TAVORIN_REPLY_FD.
int spawn(const std::vector<std::string>& argv, int keep_fd, bool search_path) {
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  std::vector<std::string> env_strings;
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, "TAVORIN_REPLY_FD=", 17) != 0) env_strings.push_back(*e);
  if (keep_fd >= 0) env_strings.push_back("TAVORIN_REPLY_FD=" + std::to_string(keep_fd));
  std::vector<char*> env;
  for (auto& e : env_strings) env.push_back(e.data());
  env.push_back(nullptr);
  pid_t pid = -1;
  int r = search_path ? posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), env.data())
                      : posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), env.data());
  return r == 0 ? pid : -1;
}

void collect_reply_bytes(StartedProgram& p) {
  if (p.reply_fd < 0) return;
  char buffer[256];
  for (;;) {
    ssize_t n = read(p.reply_fd, buffer, sizeof buffer);
    if (n > 0) {
      p.pending.append(buffer, static_cast<size_t>(n));
      continue;
    }
    if (n == 0) {  // the program closed its end
      close(p.reply_fd);
      p.reply_fd = -1;
    }
    return;
  }
}

void reap_finished_document_openers() {
  for (auto it = programs.begin(); it != programs.end();) {
    int status;
    if (it->second.document && waitpid(it->first, &status, WNOHANG) == it->first)
      it = programs.erase(it);
    else
      ++it;
  }
}

std::string to_disk_text(const std::string& sjis) { return sjis_to_utf8(sjis); }

}  // namespace

int start_program(const std::vector<std::string>& arguments) {
  reap_finished_document_openers();
  if (arguments.empty() || arguments[0].empty()) return -1;
  std::vector<std::string> argv;
  auto program = resolve_anywhere(arguments[0]);
  bool search_path = !program;
  argv.push_back(program ? *program : to_disk_text(arguments[0]));
  for (size_t i = 1; i < arguments.size(); ++i) argv.push_back(to_disk_text(arguments[i]));
  int pipe_fds[2];
  if (pipe2(pipe_fds, O_CLOEXEC) != 0) return -1;
  // The write end must survive exec in the child only.
  fcntl(pipe_fds[1], F_SETFD, 0);
  int pid = spawn(argv, pipe_fds[1], search_path);
  close(pipe_fds[1]);
  if (pid < 0) {
    close(pipe_fds[0]);
    return -1;
  }
  fcntl(pipe_fds[0], F_SETFL, O_NONBLOCK);
  programs[pid].reply_fd = pipe_fds[0];
  return pid;
}

bool program_running(int pid) {
  auto it = programs.find(pid);
  if (it == programs.end()) return false;
  if (!it->second.exited) {
    int status;
    if (waitpid(pid, &status, WNOHANG) == pid) it->second.exited = true;
  }
  return !it->second.exited;
}

int program_reply(int pid) {
  auto it = programs.find(pid);
  if (it == programs.end()) return 0;
  StartedProgram& p = it->second;
  collect_reply_bytes(p);
  // Codes are two digits ("10", "20"); anything else on the pipe is skipped.
  for (;;) {
    size_t start = p.pending.find_first_of("0123456789");
    if (start == std::string::npos || start + 1 >= p.pending.size()) {
      p.pending.erase(0, start == std::string::npos ? p.pending.size() : start);
      return 0;
    }
    std::string code = p.pending.substr(start, 2);
    p.pending.erase(0, start + (code == "10" || code == "20" ? 2 : 1));
    if (code == "10") return 10;
    if (code == "20") return 20;
  }
}

// The document is one argument of xdg-open, never a shell word; a name that starts
// with '-' is made a path so that it cannot be read as an option.
bool open_document(const std::string& sjis_name) {
  reap_finished_document_openers();
  if (sjis_name.empty()) return false;
  auto path = resolve_anywhere(sjis_name);
  std::string target = path ? *path : to_disk_text(sjis_name);
  if (target[0] == '-') target = "./" + target;
  int pid = spawn({"xdg-open", target}, -1, true);
  if (pid < 0) return false;
  programs[pid].document = true;
  return true;
}

}  // namespace platform

}  // namespace tavorin
