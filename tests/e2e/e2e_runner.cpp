// Runs one end-to-end case: a small game folder played headless, then checked.
//
// The case folder is copied to a scratch folder, so runs never change the sources and
// never see each other's saves. Its `expect` file holds one directive a line:
//
//   setup TOOL ARGS...     run a tool of the build (tavscript, tavarc, tavpicture, ...) or a
//                          program given by its path in the game copy
//   plugin NAME            copy the sample plug-in NAME.so of the build into the game copy
//   args ARGS...           extra command-line arguments for tavorin
//   exit N                 the expected exit status (default 0)
//   trace {JSON}           a trace line whose fields include these (a list of strings, such
//                          as "choices", matches as a whole); trace lines match in order
//   no-trace {JSON}        no trace line has all these fields
//   count N {JSON}         exactly N trace lines have all these fields
//   span {JSON} {JSON} MIN MAX   the `t` of the first trace line with the second fields
//                          that follows a line with the first ones lies MIN to MAX ms after
//                          that line's; spans match in order, as trace lines do (each
//                          first line after the one the span before matched)
//   file PATH / no-file PATH      a file exists / does not exist in the game copy afterwards
//   pixel N X Y RRGGBB [~D]  dump N (1-based) has this colour at client pixel X,Y (with ~D:
//                          each of red, green and blue within D of it, for lossy pictures)
//   dumps N                exactly N dumps were written
//   same-dump N M          dumps N and M are the same picture
//   same-file A B          files A and B of the game copy hold the same bytes
//   scaled-dump FILE N W H the PNG FILE of the game copy is W × H pixels, dump N made
//                          smaller by areas: each pixel the rounded mean of the dump's
//                          pixels in the box it stands for (columns x·DW/W up to, not
//                          including, (x+1)·DW/W, rounded down; rows the same)
//   dump-size N W H        dump N is W × H pixels
//   game NAME              run tavorin on scratch/NAME instead of the copied game folder
//   earlier-run EVENTS [ARGS...]  before the checked run, play the game copy once with the
//                          events file EVENTS of the copy (and the extra arguments): what it
//                          leaves in the folder (global files, saves) the checked run finds;
//                          its trace goes to SCRATCH/earlier_trace.jsonl; it must exit 0
//   stderr TEXT            a line of the program's error output contains TEXT
//   stderr-line TEXT       a line of the error output is TEXT; stderr and stderr-line lines
//                          match in order, each after the line the one before matched
//   no-stderr TEXT         no line of the error output contains TEXT
//                          ({game} in these TEXTs stands for the game folder's real path)
//   times-vary             the run waits on something outside the virtual clock (a program
//                          it starts), so the plain run's trace is compared without times
//   max-rss MB             the run's peak resident memory stayed below MB megabytes
//
// With `args --audio-out FILE` (FILE in the game folder), the mix the run wrote:
//   audio-anchor {JSON}    the times of the audio lines below count from the `t` of the
//                          first trace line with these fields after the last anchor's
//                          (before any anchor they count from the start of the run)
//   audio-level FROM TO HZ MIN MAX   between FROM and TO ms the left channel holds a tone
//                          of HZ at a level from MIN to MAX dB of full scale (a sine whose
//                          peak is 32768 is 0 dB), measured by a Goertzel filter under a
//                          Hann window, so what lies near the edges counts least
//   audio-silent FROM TO   every sample between FROM and TO ms is 0
//   audio-unbroken FROM TO no frame between FROM and TO ms is silent in both channels
//                          (tavtone's tones have no sample 0: a silent frame is a gap)
//   audio-whole-run        the mix lasts as long as the run, to its exit record
//
// --expect names an expect file kept outside the game folder (the demo game is checked so).
// --table FILE --row NAME runs a row of the script error table (error_table.h) in place of
// a case folder.
// An `events` file in the case folder is handed over with --events. Every run must leave
// its temporary folder ($TMPDIR of the run) empty, whatever way it ended.
//
// Every game is then played a second time, from the same prepared folders, with
// TAVORIN_PLAIN_PATHS=1, which turns the engine's speed paths off: the exit status, the
// trace, every dump, the mix and every saved game (save*.dat, save*.ss, save*.png) must be the
// same, byte for byte. The checks above look at the first run; the second is kept in
// SCRATCH.plain. A case that would begin in the last seconds of a minute waits for the
// next one, so that both runs see the same real minute (a slot list's dates).
#include <png.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "audio_checks.h"
#include "error_table.h"

namespace tavorin {

namespace fs = std::filesystem;

namespace {

using Fields = std::map<std::string, std::string>;  // values kept as their JSON text

struct Options {
  std::string tavorin, tools, case_dir, scratch, expect, table, row;
};

int failures = 0;

void fail(const std::string& what) {
  std::cerr << "FAIL: " << what << "\n";
  ++failures;
}

std::optional<Fields> parse_flat_json(const std::string& text);
bool includes(const Fields& have, const Fields& want);

// `span {A} {B} MIN MAX`: from the first line with A at or after `next`, the first line
// with B after it comes MIN to MAX ms later.
void check_span(const std::string& rest, const std::vector<Fields>& trace, size_t& next) {
  size_t split = rest.find("} {");
  size_t end = rest.rfind('}');
  if (split == std::string::npos || end == std::string::npos || end <= split) {
    fail("bad span line: " + rest);
    return;
  }
  auto from = parse_flat_json(rest.substr(0, split + 1));
  auto to = parse_flat_json(rest.substr(split + 2, end - split - 1));
  std::istringstream bounds(rest.substr(end + 1));
  long low = 0, high = 0;
  if (!from || !to || !(bounds >> low >> high)) {
    fail("bad span line: " + rest);
    return;
  }
  while (next < trace.size() && !includes(trace[next], *from)) ++next;
  size_t later = next + 1;
  while (later < trace.size() && !includes(trace[later], *to)) ++later;
  if (later >= trace.size() || !trace[next].count("t") || !trace[later].count("t")) {
    fail("no pair of trace lines (in order) for span " + rest);
    return;
  }
  long ms = std::stol(trace[later].at("t")) - std::stol(trace[next].at("t"));
  if (ms < low || ms > high) fail("span " + rest + ": " + std::to_string(ms) + " ms");
  ++next;
}

std::vector<std::string> split_words(const std::string& s) {
  std::vector<std::string> out;
  std::istringstream in(s);
  std::string w;
  while (in >> w) out.push_back(w);
  return out;
}

// A flat JSON object: strings are kept decoded and quoted again, other values as written.
std::optional<Fields> parse_flat_json(const std::string& text) {
  Fields out;
  size_t i = 0;
  auto ws = [&] {
    while (i < text.size() && isspace((unsigned char)text[i])) ++i;
  };
  auto str = [&](std::string& s) -> bool {
    if (i >= text.size() || text[i] != '"') return false;
    ++i;
    while (i < text.size() && text[i] != '"') {
      if (text[i] == '\\' && i + 1 < text.size()) {
        char c = text[++i];
        switch (c) {
          case 'n':
            s += '\n';
            break;
          case 't':
            s += '\t';
            break;
          case 'r':
            s += '\r';
            break;
          case 'u': {
            unsigned cp = std::stoul(text.substr(i + 1, 4), nullptr, 16);
            i += 4;
            if (cp < 0x80)
              s += char(cp);
            else if (cp < 0x800) {
              s += char(0xC0 | (cp >> 6));
              s += char(0x80 | (cp & 63));
            } else {
              s += char(0xE0 | (cp >> 12));
              s += char(0x80 | ((cp >> 6) & 63));
              s += char(0x80 | (cp & 63));
            }
            break;
          }
          default:
            s += c;
        }
        ++i;
      } else {
        s += text[i++];
      }
    }
    if (i >= text.size()) return false;
    ++i;
    return true;
  };
  ws();
  if (i >= text.size() || text[i] != '{') return std::nullopt;
  ++i;
  ws();
  if (i < text.size() && text[i] == '}') return out;
  while (i < text.size()) {
    ws();
    std::string key;
    if (!str(key)) return std::nullopt;
    ws();
    if (i >= text.size() || text[i] != ':') return std::nullopt;
    ++i;
    ws();
    std::string value;
    if (i < text.size() && text[i] == '"') {
      std::string s;
      if (!str(s)) return std::nullopt;
      value = "\"" + s + "\"";
    } else if (i < text.size() && text[i] == '[') {
      // A list of strings, kept as its decoded strings quoted again and joined by commas.
      ++i;
      value = "[";
      for (ws(); i < text.size() && text[i] != ']'; ws()) {
        std::string s;
        if (!str(s)) return std::nullopt;
        if (value.size() > 1) value += ',';
        value += "\"" + s + "\"";
        ws();
        if (i < text.size() && text[i] == ',') ++i;
      }
      if (i >= text.size()) return std::nullopt;
      ++i;
      value += "]";
    } else {
      while (i < text.size() && text[i] != ',' && text[i] != '}') value += text[i++];
      while (!value.empty() && isspace((unsigned char)value.back())) value.pop_back();
    }
    out[key] = value;
    ws();
    if (i < text.size() && text[i] == ',') {
      ++i;
      continue;
    }
    if (i < text.size() && text[i] == '}') return out;
    return std::nullopt;
  }
  return std::nullopt;
}

bool includes(const Fields& line, const Fields& wanted) {
  for (auto& [k, v] : wanted) {
    auto it = line.find(k);
    if (it == line.end() || it->second != v) return false;
  }
  return true;
}

// Runs argv in cwd; with out_file, its stdout and stderr go to out_file and out_file.err.
// With peak_kb, the program's peak resident memory in kilobytes goes there.
int run(const std::vector<std::string>& argv, const fs::path& cwd, const fs::path& out_file,
        long* peak_kb = nullptr) {
  pid_t pid = fork();
  if (pid == 0) {
    if (chdir(cwd.c_str()) != 0) _exit(127);
    if (!out_file.empty()) {
      FILE* f = fopen(out_file.c_str(), "w");
      if (f) {
        dup2(fileno(f), 1);
      }
      FILE* e = fopen((out_file.string() + ".err").c_str(), "w");
      if (e) {
        dup2(fileno(e), 2);
      }
    }
    std::vector<char*> args;
    for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
  }
  int status = 0;
  struct rusage usage {};
  wait4(pid, &status, 0, &usage);
  if (peak_kb) *peak_kb = usage.ru_maxrss;
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return 128 + WTERMSIG(status);
}

std::string find_tool(const Options& o, const std::string& name) {
  for (auto dir : {fs::path(o.tools) / "tools", fs::path(o.tools)}) {
    if (fs::exists(dir / name)) return (dir / name).string();
  }
  return (fs::path(o.tools) / name).string();
}

struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
};

std::optional<Picture> read_png(const fs::path& file) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, file.c_str())) return std::nullopt;
  image.format = PNG_FORMAT_RGB;
  Picture p;
  p.width = image.width;
  p.height = image.height;
  p.rgb.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, p.rgb.data(), 0, nullptr)) return std::nullopt;
  return p;
}

// The mean of the box of `from` that pixel (x, y) of a w × h picture stands for.
void box_mean(const Picture& from, int w, int h, int x, int y, unsigned char out[3]) {
  const long x0 = long(x) * from.width / w, x1 = std::max(long(x + 1) * from.width / w, x0 + 1);
  const long y0 = long(y) * from.height / h, y1 = std::max(long(y + 1) * from.height / h, y0 + 1);
  unsigned long sum[3] = {0, 0, 0};
  for (long sy = y0; sy < y1; ++sy)
    for (long sx = x0; sx < x1; ++sx)
      for (int c = 0; c < 3; ++c) sum[c] += from.rgb[(size_t(sy) * from.width + sx) * 3 + c];
  const unsigned long count = (x1 - x0) * (y1 - y0);
  for (int c = 0; c < 3; ++c) out[c] = static_cast<unsigned char>((sum[c] + count / 2) / count);
}

// `scaled-dump FILE N W H`.
void check_scaled_dump(const std::string& rest, const fs::path& game, const fs::path& dumps) {
  std::istringstream in(rest);
  std::string file;
  int n = 0, w = 0, h = 0;
  if (!(in >> file >> n >> w >> h) || w <= 0 || h <= 0) {
    fail("bad scaled-dump line: " + rest);
    return;
  }
  char name[32];
  snprintf(name, sizeof name, "%05d.png", n);
  auto dump = read_png(dumps / name);
  auto picture = read_png(game / file);
  if (!dump || !picture) {
    fail("scaled-dump " + rest + ": cannot read the dump or the file");
    return;
  }
  if (picture->width != w || picture->height != h) {
    fail("scaled-dump " + rest + ": the file is " + std::to_string(picture->width) + " x " +
         std::to_string(picture->height));
    return;
  }
  int wrong = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      unsigned char want[3];
      box_mean(*dump, w, h, x, y, want);
      const unsigned char* got = &picture->rgb[(size_t(y) * w + x) * 3];
      if (std::equal(want, want + 3, got)) continue;
      if (wrong++ == 0) {
        char what[96];
        snprintf(what, sizeof what, ": pixel %d,%d is %02x%02x%02x, expected %02x%02x%02x", x, y,
                 got[0], got[1], got[2], want[0], want[1], want[2]);
        fail("scaled-dump " + rest + what);
      }
    }
}

// A table row is written out as a case folder in the scratch folder and run from there.
bool take_case_from_table(Options& o, const fs::path& scratch) {
  std::string error;
  o.case_dir = (scratch / "case").string();
  if (write_error_case(o.table, o.row, o.case_dir, error)) return true;
  fail(error);
  return false;
}

void set_private_dirs(const fs::path& scratch) {
  for (const char* var : {"XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "TMPDIR"}) {
    fs::path dir = scratch / "env" / var;
    fs::create_directories(dir);
    fs::permissions(dir, fs::perms::owner_all);
    setenv(var, dir.c_str(), 1);
  }
}

// The plain run goes in the very folders of the first, so that the paths in its trace are
// the same: the prepared scratch folder is kept beside it, the first run's is moved aside
// while the plain run plays, and both are then put back.
fs::path beside(const fs::path& scratch, const char* suffix) { return scratch.string() + suffix; }

// A copy of a prepared game by cp, which makes FIFOs anew (reading one would wait for a
// writer) and keeps the holes of sparse files (a case may hold a huge empty file).
void copy_prepared(const fs::path& from, const fs::path& to) {
  pid_t pid = fork();
  if (pid == 0) {
    execlp("cp", "cp", "-a", "--sparse=always", from.c_str(), to.c_str(), (char*)nullptr);
    _exit(127);
  }
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    fail("cannot copy " + from.string() + " for the plain run");
}

// The first run takes the speed paths, whatever the runner's own environment says.
void prepare_plain_run(const fs::path& scratch) {
  unsetenv("TAVORIN_PLAIN_PATHS");
  fs::path prepared = beside(scratch, ".prepared");
  fs::remove_all(prepared);
  copy_prepared(scratch, prepared);
}

std::vector<std::string> read_lines(const fs::path& file) {
  std::vector<std::string> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The stderr, stderr-line and no-stderr directives against the run's error output.
void check_error_output(const std::vector<std::string>& directives, const fs::path& err_file,
                        const fs::path& game) {
  const std::vector<std::string> output = read_lines(err_file);
  auto shown = [&] {
    std::string all;
    for (auto& line : output) all += "\n  " + line;
    return all;
  };
  const std::string game_path = fs::weakly_canonical(game).string();
  size_t next = 0;
  for (auto& directive : directives) {
    auto space = directive.find(' ');
    std::string verb = directive.substr(0, space),
                text = space == std::string::npos ? "" : directive.substr(space + 1);
    if (verb != "stderr" && verb != "stderr-line" && verb != "no-stderr") continue;
    for (size_t at; (at = text.find("{game}")) != std::string::npos;)
      text.replace(at, 6, game_path);
    auto matches = [&](const std::string& line) {
      return verb == "stderr-line" ? line == text : line.find(text) != std::string::npos;
    };
    if (verb == "no-stderr") {
      for (auto& line : output)
        if (matches(line)) fail("stderr has '" + text + "':" + shown());
      continue;
    }
    while (next < output.size() && !matches(output[next])) ++next;
    if (next == output.size())
      fail(verb + " '" + text + "' not found (in order) in:" + shown());
    else
      ++next;
  }
}

std::string read_bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A trace line without its leading `"t":N,` field.
std::string without_time(const std::string& line) {
  size_t at = line.find("\"t\":");
  if (at == std::string::npos) return line;
  size_t end = line.find(',', at);
  return end == std::string::npos ? line : line.substr(0, at) + line.substr(end + 1);
}

// A game may show the real date (a slot list with the time its save was just written,
// `date`, `time`): both runs must see the same minute. A case takes a few seconds at
// most, so one that would start in the last few seconds of a minute waits for the next.
void start_within_one_minute() {
  constexpr int kLastSeconds = 8;
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  if (local.tm_sec >= 60 - kLastSeconds) sleep(static_cast<unsigned>(60 - local.tm_sec) + 1);
}

void compare_traces(const fs::path& first, const fs::path& plain, bool times_vary) {
  std::vector<std::string> a = read_lines(first), b = read_lines(plain);
  if (times_vary) {
    for (auto& line : a) line = without_time(line);
    for (auto& line : b) line = without_time(line);
  }
  for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
    std::string x = i < a.size() ? a[i] : "(none)", y = i < b.size() ? b[i] : "(none)";
    if (x == y) continue;
    fail("plain run: trace line " + std::to_string(i + 1) + " differs\n  speed paths: " + x +
         "\n  plain paths: " + y);
    return;
  }
}

std::vector<std::string> file_names(const fs::path& dir) {
  std::vector<std::string> names;
  for (auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

void compare_dumps(const fs::path& first, const fs::path& plain) {
  std::vector<std::string> a = file_names(first), b = file_names(plain);
  if (a != b) {
    fail("plain run: " + std::to_string(b.size()) + " dumps, the first run " +
         std::to_string(a.size()));
    return;
  }
  for (auto& name : a)
    if (read_bytes(first / name) != read_bytes(plain / name))
      fail("plain run: dump " + name + " differs");
}

// The saved games a run wrote (slot files and their pictures), anywhere in
// its scratch folder, by their paths inside it.
std::vector<std::string> saved_games(const fs::path& scratch) {
  static const std::regex slot_file(R"(save-?[0-9]+\.(dat|ss|png))");
  std::vector<std::string> names;
  for (auto& e : fs::recursive_directory_iterator(scratch))
    if (e.is_regular_file() && std::regex_match(e.path().filename().string(), slot_file))
      names.push_back(fs::relative(e.path(), scratch).string());
  std::sort(names.begin(), names.end());
  return names;
}

// A snapshot brought up to date from what changed must save what a whole new one saves.
void compare_saved_games(const fs::path& first, const fs::path& plain) {
  std::vector<std::string> a = saved_games(first), b = saved_games(plain);
  if (a != b) {
    fail("plain run: " + std::to_string(b.size()) + " saved-game files, the first run " +
         std::to_string(a.size()));
    return;
  }
  for (auto& name : a)
    if (read_bytes(first / name) != read_bytes(plain / name))
      fail("plain run: saved game " + name + " differs");
}

// The mix lies in the game folder, which the plain run has in its own scratch folder.
void compare_mixes(const fs::path& mix, const fs::path& scratch, const fs::path& plain) {
  if (mix.empty()) return;
  fs::path plain_mix = plain / fs::relative(mix, scratch);
  if (read_bytes(mix) != read_bytes(plain_mix)) fail("plain run: the --audio-out mix differs");
}

void compare_with_plain_run(const std::vector<std::string>& args, const fs::path& game,
                            const fs::path& scratch, int first_status, bool times_vary) {
  fs::path first = beside(scratch, ".first"), plain = beside(scratch, ".plain");
  fs::remove_all(first);
  fs::remove_all(plain);
  fs::rename(scratch, first);
  fs::rename(beside(scratch, ".prepared"), scratch);
  setenv("TAVORIN_PLAIN_PATHS", "1", 1);
  int status = run(args, game, scratch / "stdout.txt");
  unsetenv("TAVORIN_PLAIN_PATHS");
  fs::rename(scratch, plain);
  fs::rename(first, scratch);
  if (status != first_status)
    fail("plain run: exit status " + std::to_string(status) + ", the first run " +
         std::to_string(first_status));
  compare_traces(scratch / "trace.jsonl", plain / "trace.jsonl", times_vary);
  compare_dumps(scratch / "dumps", plain / "dumps");
  compare_mixes(audio_out_of(args, game), scratch, plain);
  compare_saved_games(scratch, plain);
}

}  // namespace

}  // namespace tavorin

using namespace tavorin;

int main(int argc, char** argv) {
  Options o;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string k = argv[i], v = argv[i + 1];
    if (k == "--tavorin")
      o.tavorin = v;
    else if (k == "--tools")
      o.tools = v;
    else if (k == "--case")
      o.case_dir = v;
    else if (k == "--scratch")
      o.scratch = v;
    else if (k == "--expect")
      o.expect = v;
    else if (k == "--table")
      o.table = v;
    else if (k == "--row")
      o.row = v;
  }
  if (o.tavorin.empty() || o.scratch.empty() ||
      (o.case_dir.empty() && (o.table.empty() || o.row.empty()))) {
    std::cerr << "usage: e2e_runner --tavorin BIN --tools DIR --scratch DIR\n"
                 "                  (--case DIR [--expect FILE] | --table FILE --row NAME)\n";
    return 2;
  }
  fs::path scratch = o.scratch, game = scratch / "game", dumps = scratch / "dumps";
  fs::remove_all(scratch);
  fs::create_directories(scratch);
  if (!o.table.empty() && !take_case_from_table(o, scratch)) return 1;
  fs::copy(o.case_dir, game, fs::copy_options::recursive);
  fs::create_directories(dumps);
  set_private_dirs(scratch);

  std::ifstream expect_in(o.expect.empty() ? fs::path(o.case_dir) / "expect" : fs::path(o.expect));
  std::vector<std::string> lines;
  for (std::string line; std::getline(expect_in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    lines.push_back(line);
  }

  std::vector<std::string> args = {o.tavorin, "--headless",
                                   "--trace", (scratch / "trace.jsonl").string(),
                                   "--dump",  dumps.string()};
  if (fs::exists(game / "events")) {
    args.push_back("--events");
    args.push_back((game / "events").string());
  }
  int expected_exit = 0;
  for (auto& line : lines) {
    auto space = line.find(' ');
    std::string verb = line.substr(0, space),
                rest = space == std::string::npos ? "" : line.substr(space + 1);
    if (verb == "setup") {
      auto words = split_words(rest);
      words[0] = find_tool(o, words[0]);
      if (int rc = run(words, game, {}); rc != 0)
        fail("setup '" + rest + "' exited " + std::to_string(rc));
    } else if (verb == "earlier-run") {
      auto words = split_words(rest);
      std::vector<std::string> earlier = {o.tavorin,  "--headless",
                                          "--trace",  (scratch / "earlier_trace.jsonl").string(),
                                          "--events", (game / words[0]).string()};
      earlier.insert(earlier.end(), words.begin() + 1, words.end());
      earlier.push_back(game.string());
      if (int rc = run(earlier, game, {}); rc != 0)
        fail("earlier-run '" + rest + "' exited " + std::to_string(rc));
    } else if (verb == "plugin") {
      fs::path built = fs::path(o.tools) / "plugins" / rest / (rest + ".so");
      std::error_code ec;
      fs::copy_file(built, game / (rest + ".so"), fs::copy_options::overwrite_existing, ec);
      if (ec) fail("plugin " + rest + ": " + ec.message());
    } else if (verb == "args") {
      for (auto& w : split_words(rest)) args.push_back(w);
    } else if (verb == "exit") {
      expected_exit = std::stoi(rest);
    }
  }
  fs::path game_arg = game;
  for (auto& line : lines)
    if (line.rfind("game ", 0) == 0) game_arg = scratch / line.substr(5);
  args.push_back(game_arg.string());
  prepare_plain_run(scratch);
  start_within_one_minute();
  long peak_kb = 0;
  int status = run(args, game, scratch / "stdout.txt", &peak_kb);
  bool times_vary = std::find(lines.begin(), lines.end(), "times-vary") != lines.end();
  compare_with_plain_run(args, game, scratch, status, times_vary);
  if (status != expected_exit)
    fail("exit status " + std::to_string(status) + ", expected " + std::to_string(expected_exit));

  fs::path tmp = scratch / "env" / "TMPDIR";
  for (auto& left : fs::directory_iterator(tmp))
    fail("left behind in TMPDIR: " + left.path().filename().string());

  std::vector<Fields> trace;
  std::ifstream trace_in(scratch / "trace.jsonl");
  for (std::string line; std::getline(trace_in, line);) {
    auto f = parse_flat_json(line);
    if (!f)
      fail("trace line is not a flat JSON object: " + line);
    else
      trace.push_back(*f);
  }

  long run_ms = -1;
  for (auto& t : trace)
    if (t.count("ev") && t.at("ev") == "\"exit\"" && t.count("t")) run_ms = std::stol(t.at("t"));
  AudioCheckContext audio{audio_out_of(args, game), run_ms, 0};
  size_t next_anchor = 0;

  size_t next = 0, next_span = 0;
  for (auto& line : lines) {
    auto space = line.find(' ');
    std::string verb = line.substr(0, space),
                rest = space == std::string::npos ? "" : line.substr(space + 1);
    if (verb == "trace" || verb == "no-trace") {
      auto wanted = parse_flat_json(rest);
      if (!wanted) {
        fail("bad JSON in expect: " + rest);
        continue;
      }
      if (verb == "trace") {
        while (next < trace.size() && !includes(trace[next], *wanted)) ++next;
        if (next == trace.size())
          fail("no trace line (in order) with " + rest);
        else
          ++next;
      } else {
        for (auto& t : trace)
          if (includes(t, *wanted)) {
            fail("unexpected trace line with " + rest);
            break;
          }
      }
    } else if (verb == "file" || verb == "no-file") {
      bool there = fs::exists(game / rest);
      if (there != (verb == "file")) fail(verb + " " + rest);
    } else if (verb == "same-dump") {
      auto w = split_words(rest);
      auto dump = [&](const std::string& n) {
        char name[32];
        snprintf(name, sizeof name, "%05d.png", std::stoi(n));
        return read_png(dumps / name);
      };
      auto a = w.size() == 2 ? dump(w[0]) : std::nullopt,
           b = w.size() == 2 ? dump(w[1]) : std::nullopt;
      if (!a || !b)
        fail("same-dump " + rest + ": no such dumps");
      else if (a->width != b->width || a->height != b->height || a->rgb != b->rgb)
        fail("same-dump " + rest + ": the pictures differ");
    } else if (verb == "same-file") {
      auto w = split_words(rest);
      if (w.size() != 2 || !fs::exists(game / w[0]) || !fs::exists(game / w[1]))
        fail("same-file " + rest + ": no such files");
      else if (read_bytes(game / w[0]) != read_bytes(game / w[1]))
        fail("same-file " + rest + ": the bytes differ");
    } else if (verb == "scaled-dump") {
      check_scaled_dump(rest, game, dumps);
    } else if (verb == "dumps") {
      int n = 0;
      for (auto& e : fs::directory_iterator(dumps)) n += e.is_regular_file();
      if (n != std::stoi(rest)) fail("dumps: " + std::to_string(n) + ", expected " + rest);
    } else if (verb == "count") {
      size_t brace = rest.find('{');
      auto wanted = brace == std::string::npos ? std::nullopt : parse_flat_json(rest.substr(brace));
      if (!wanted) {
        fail("bad count line: " + rest);
        continue;
      }
      long n = 0;
      for (auto& t : trace) n += includes(t, *wanted);
      if (n != std::stol(rest.substr(0, brace)))
        fail("count " + rest + ": " + std::to_string(n) + " lines");
    } else if (verb == "span") {
      check_span(rest, trace, next_span);
    } else if (verb == "pixel") {
      auto w = split_words(rest);
      int tolerance = 0;
      if (w.size() == 5 && w[4].size() > 1 && w[4][0] == '~') {
        tolerance = std::stoi(w[4].substr(1));
        w.pop_back();
      }
      if (w.size() != 4) {
        fail("bad pixel line: " + rest);
        continue;
      }
      char name[32];
      snprintf(name, sizeof name, "%05d.png", std::stoi(w[0]));
      auto pic = read_png(dumps / name);
      if (!pic) {
        fail(std::string("cannot read dump ") + name);
        continue;
      }
      int x = std::stoi(w[1]), y = std::stoi(w[2]);
      if (x < 0 || y < 0 || x >= pic->width || y >= pic->height) {
        fail("pixel outside dump: " + rest);
        continue;
      }
      const unsigned char* p = &pic->rgb[(size_t(y) * pic->width + x) * 3];
      char got[8];
      snprintf(got, sizeof got, "%02x%02x%02x", p[0], p[1], p[2]);
      unsigned long want = std::stoul(w[3], nullptr, 16);
      bool near = true;
      for (int c = 0; c < 3; ++c)
        near = near && std::abs(int(p[c]) - int((want >> (16 - 8 * c)) & 0xFF)) <= tolerance;
      if (!near) fail("pixel " + rest + ": got " + got);
    } else if (verb == "dump-size") {
      auto w = split_words(rest);
      char name[32];
      snprintf(name, sizeof name, "%05d.png", w.size() == 3 ? std::stoi(w[0]) : 0);
      auto pic = read_png(dumps / name);
      if (w.size() != 3 || !pic)
        fail("dump-size " + rest + ": no such dump");
      else if (pic->width != std::stoi(w[1]) || pic->height != std::stoi(w[2]))
        fail("dump-size " + rest + ": got " + std::to_string(pic->width) + " " +
             std::to_string(pic->height));
    } else if (verb == "audio-anchor") {
      auto wanted = parse_flat_json(rest);
      while (wanted && next_anchor < trace.size() && !includes(trace[next_anchor], *wanted))
        ++next_anchor;
      if (!wanted || next_anchor == trace.size()) {
        fail("no trace line (after the last anchor) for audio-anchor " + rest);
      } else {
        audio.anchor_ms = std::stol(trace[next_anchor].at("t"));
        ++next_anchor;
      }
    } else if (is_audio_directive(verb)) {
      check_audio(verb, rest, audio, fail);
    } else if (verb == "max-rss") {
      if (peak_kb / 1024 >= std::stol(rest))
        fail("peak memory " + std::to_string(peak_kb / 1024) + " MB, expected below " + rest);
    } else if (verb != "setup" && verb != "earlier-run" && verb != "plugin" && verb != "args" &&
               verb != "exit" && verb != "game" && verb != "times-vary" && verb != "stderr" &&
               verb != "stderr-line" && verb != "no-stderr") {
      fail("unknown expect directive: " + verb);
    }
  }
  check_error_output(lines, scratch / "stdout.txt.err", game_arg);
  if (failures) {
    std::cerr << "trace: " << (scratch / "trace.jsonl") << "\n";
    return 1;
  }
  return 0;
}
