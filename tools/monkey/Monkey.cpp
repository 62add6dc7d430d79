// The monkey: plays the toy the way a toddler would, for as long as asked, and checks after every
// few seconds of play that the toy's invariants still hold. It writes random play scripts from a
// seed (PlayScriptWriter), runs the app headless on them, several at a time and at several display
// sizes, reads every state dump the scripts ask for and checks it (DumpChecker). The first run at
// each display is played twice and its dumps must be the same byte for byte.
//
//   monkey --app PATH [--runs N | --minutes M] [--seconds S] [--seed N] [--displays WxH,WxH...]
//          [--dump-every S] [--jobs N] [--work DIR] [--keep]
//
// It prints one line per broken invariant (with the run's seed and display, so the run can be
// replayed from its kept script), and a summary: runs, simulated time, dumps checked, breaks, and
// the CPU time the app took. Exit status 0 when nothing broke, 1 when something did, 2 for a bad
// command line.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tools/monkey/DumpChecker.h"
#include "tools/monkey/Json.h"
#include "tools/monkey/PlayScriptWriter.h"

extern char** environ;

namespace monkey {
namespace {

namespace fs = std::filesystem;

struct Display {
  int w = 0, h = 0;
  std::string Text() const { return std::to_string(w) + "x" + std::to_string(h); }
};

struct Options {
  std::string app;
  int runs = 8;
  double minutes = 0;  // when set, as many runs as make this much simulated play
  double seconds = 30.0;
  uint64_t seed = 1;
  std::vector<Display> displays{{1080, 1920}, {1280, 720}, {1000, 1000}, {2560, 1080}, {1080, 2400}};
  double dumpEvery = 1.5;
  int jobs = 1;
  std::string work;
  bool keep = false;
};

// The settings a run starts with: the defaults, or one of the two gates in front of the panel.
const char* const kPrefs[] = {
    "",
    "tiltopia-settings 1\ni PrefSaved 1\nf EffectsVolume 3f333333\nf MusicVolume 3f000000\ns ParentLock True\n"
    "s RealGravity True\ns SecureLock False\ns ShowTutorial True\nend 7\n",
    "tiltopia-settings 1\ni PrefSaved 1\nf EffectsVolume 3f333333\nf MusicVolume 3f000000\ns ParentLock False\n"
    "s RealGravity True\ns SecureLock True\ns ShowTutorial False\nend 7\n",
};
constexpr int kPrefsKinds = 3;

bool ParseDisplays(const std::string& inText, std::vector<Display>& outDisplays) {
  outDisplays.clear();
  std::istringstream in(inText);
  std::string item;
  while (std::getline(in, item, ',')) {
    Display d;
    if (std::sscanf(item.c_str(), "%dx%d", &d.w, &d.h) != 2 || d.w < 16 || d.h < 16) return false;
    outDisplays.push_back(d);
  }
  return !outDisplays.empty();
}

std::optional<Options> ParseOptions(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const auto next = [&]() -> std::optional<std::string> {
      if (i + 1 >= argc) return std::nullopt;
      return std::string(argv[++i]);
    };
    std::optional<std::string> v;
    if (a == "--keep") {
      o.keep = true;
      continue;
    }
    if (!(v = next())) {
      std::fprintf(stderr, "monkey: %s needs a value\n", a.c_str());
      return std::nullopt;
    }
    char* end = nullptr;
    if (a == "--app") {
      o.app = *v;
    } else if (a == "--work") {
      o.work = *v;
    } else if (a == "--runs") {
      o.runs = static_cast<int>(std::strtol(v->c_str(), &end, 10));
    } else if (a == "--minutes") {
      o.minutes = std::strtod(v->c_str(), &end);
    } else if (a == "--seconds") {
      o.seconds = std::strtod(v->c_str(), &end);
    } else if (a == "--seed") {
      o.seed = std::strtoull(v->c_str(), &end, 10);
    } else if (a == "--dump-every") {
      o.dumpEvery = std::strtod(v->c_str(), &end);
    } else if (a == "--jobs") {
      o.jobs = static_cast<int>(std::strtol(v->c_str(), &end, 10));
    } else if (a == "--displays") {
      if (!ParseDisplays(*v, o.displays)) {
        std::fprintf(stderr, "monkey: --displays wants WxH,WxH,... not '%s'\n", v->c_str());
        return std::nullopt;
      }
    } else {
      std::fprintf(stderr, "monkey: unknown option '%s'\n", a.c_str());
      return std::nullopt;
    }
    if (end != nullptr && *end != '\0') {
      std::fprintf(stderr, "monkey: %s wants a number, not '%s'\n", a.c_str(), v->c_str());
      return std::nullopt;
    }
  }
  if (o.app.empty()) {
    std::fprintf(stderr, "monkey: --app PATH (the tiltopia executable) is needed\n");
    return std::nullopt;
  }
  if (o.seconds < 2.0 || o.dumpEvery <= 0.0 || o.runs < 1 || o.jobs < 1 || o.minutes < 0) {
    std::fprintf(stderr, "monkey: want --seconds of at least 2, and a positive --runs, --jobs and --dump-every\n");
    return std::nullopt;
  }
  if (o.minutes > 0) o.runs = static_cast<int>(std::ceil(o.minutes * 60.0 / o.seconds));
  return o;
}

std::string ReadFile(const fs::path& inPath) {
  std::ifstream in(inPath, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteFile(const fs::path& inPath, const std::string& inText) {
  std::ofstream out(inPath, std::ios::binary | std::ios::trunc);
  out << inText;
}

/// One run of the app: what to run and where its output goes.
struct Job {
  int index = 0;        // run number; -1 for a probe
  std::string label;    // how messages name it
  std::vector<std::string> args;
  fs::path log;
  std::vector<std::string> dumps;
  double seconds = 0;
  pid_t pid = -1;
  std::chrono::steady_clock::time_point started;
  int status = 0;  // wait status
  bool hung = false;
};

pid_t Start(Job& ioJob) {
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 1, ioJob.log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&files, 1, 2);
  std::vector<char*> argv;
  for (std::string& a : ioJob.args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&files);
  ioJob.pid = pid;
  ioJob.started = std::chrono::steady_clock::now();
  return pid;
}

/// Runs every job, at most inJobs at once; a job that takes far longer than its play is killed.
void RunAll(std::vector<Job>& ioJobs, int inJobs) {
  size_t next = 0;
  int running = 0;
  while (next < ioJobs.size() || running > 0) {
    while (running < inJobs && next < ioJobs.size()) {
      Job& j = ioJobs[next++];
      if (Start(j) > 0) {
        ++running;
      } else {
        j.status = -1;
      }
    }
    int status = 0;
    const pid_t done = ::waitpid(-1, &status, WNOHANG);
    if (done > 0) {
      for (Job& j : ioJobs) {
        if (j.pid == done) {
          j.status = status;
          j.pid = -1;
        }
      }
      --running;
      continue;
    }
    const auto now = std::chrono::steady_clock::now();
    for (Job& j : ioJobs) {
      // A sanitizer build plays at about real time; twenty times that and a minute is a hang.
      const auto limit = std::chrono::duration<double>(20.0 * j.seconds + 60.0);
      if (j.pid > 0 && !j.hung && now - j.started > limit) {
        j.hung = true;
        ::kill(j.pid, SIGKILL);
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

std::string DescribeStatus(const Job& inJob) {
  if (inJob.status == -1) return "could not be started";
  if (inJob.hung) return "hung and was stopped";
  if (WIFSIGNALED(inJob.status)) return "died of signal " + std::to_string(WTERMSIG(inJob.status));
  if (WIFEXITED(inJob.status) && WEXITSTATUS(inJob.status) != 0) {
    return "ended with status " + std::to_string(WEXITSTATUS(inJob.status));
  }
  return {};
}

std::vector<std::string> BaseArgs(const Options& inOptions, const Display& inDisplay, double inSeconds,
                                  uint64_t inSeed, const fs::path& inPrefs, const fs::path& inScript) {
  return {inOptions.app,    "--headless", "--seconds",     std::to_string(inSeconds), "--seed", std::to_string(inSeed),
          "--display",      inDisplay.Text(), "--prefs", inPrefs.string(), "--script", inScript.string()};
}

/// The widgets a child can touch at a display: seen by probe runs that open the settings, as they
/// open with each of the three settings files, and by one that moves to the second screen (where
/// the left arrow shows).
std::vector<Target> Probe(const Options& inOptions, const Display& inDisplay, const fs::path& inWork,
                          std::vector<std::string>& outBreaks) {
  std::vector<Job> jobs;
  for (int k = 0; k <= kPrefsKinds; ++k) {
    const std::string stem = "probe-" + inDisplay.Text() + "-" + std::to_string(k);
    const fs::path prefs = inWork / (stem + ".prefs");
    if (k < kPrefsKinds && *kPrefs[k] != '\0') WriteFile(prefs, kPrefs[k]);
    Job j;
    j.label = "probe at " + inDisplay.Text();
    j.dumps = {(inWork / (stem + "-a.json")).string(), (inWork / (stem + "-b.json")).string()};
    const char* press = k < kPrefsKinds ? "@OptionsButton" : "@RightArrow";
    WriteFile(inWork / (stem + ".txt"),
              "0.3 dump " + j.dumps[0] + "\n0.35 tap " + press + "\n1.0 dump " + j.dumps[1] + "\n");
    j.args = BaseArgs(inOptions, inDisplay, 1.1, 1, prefs, inWork / (stem + ".txt"));
    j.log = inWork / (stem + ".log");
    j.seconds = 1.1;
    jobs.push_back(std::move(j));
  }
  RunAll(jobs, inOptions.jobs);
  std::map<std::string, Target> seen;
  for (const Job& j : jobs) {
    if (const std::string bad = DescribeStatus(j); !bad.empty()) {
      outBreaks.push_back(j.label + ": the app " + bad + " (log: " + j.log.string() + ")");
      continue;
    }
    for (const std::string& path : j.dumps) {
      std::string error;
      const std::optional<Json> dump = Json::Parse(ReadFile(path), error);
      if (!dump) continue;
      for (const Json& w : (*dump)["widgets"].Items()) {
        const std::string& kind = w["kind"].String();
        const std::vector<Json>& r = w["rect"].Items();
        if ((kind != "button" && kind != "slider" && kind != "checkbox") || r.size() != 4) continue;
        seen[w["name"].String()] =
            Target{w["name"].String(), kind, static_cast<float>(r[0].Number()), static_cast<float>(r[1].Number()),
                   static_cast<float>(r[2].Number()), static_cast<float>(r[3].Number())};
      }
    }
  }
  std::vector<Target> targets;
  for (auto& [name, target] : seen) targets.push_back(std::move(target));
  return targets;
}

}  // namespace
}  // namespace monkey

int main(int argc, char** argv) {
  using namespace monkey;
  const std::optional<Options> parsed = ParseOptions(argc, argv);
  if (!parsed) return 2;
  const Options& o = *parsed;

  fs::path work = o.work;
  if (work.empty()) {
    std::string pattern = (fs::temp_directory_path() / "tiltopia-monkey-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      std::perror("monkey: cannot make a work folder");
      return 2;
    }
    work = pattern;
  }
  fs::create_directories(work);

  std::vector<std::string> breaks;
  std::map<std::string, std::vector<Target>> targets;
  for (const Display& d : o.displays) {
    targets[d.Text()] = Probe(o, d, work, breaks);
    std::printf("monkey: %s: %zu widgets to touch\n", d.Text().c_str(), targets[d.Text()].size());
  }

  // The runs, and a replay of the first run at each display.
  std::vector<Job> jobs;
  const size_t displays = o.displays.size();
  for (int i = 0; i < o.runs; ++i) {
    const Display& d = o.displays[static_cast<size_t>(i) % displays];
    const uint64_t seed = o.seed + static_cast<uint64_t>(i);
    const int replays = static_cast<size_t>(i) < displays ? 2 : 1;
    for (int r = 0; r < replays; ++r) {
      const std::string stem = "run-" + std::to_string(i) + (r == 0 ? "" : "-replay");
      ScriptPlan plan;
      plan.seconds = o.seconds;
      plan.dumpEvery = o.dumpEvery;
      plan.displayWidth = d.w;
      plan.displayHeight = d.h;
      plan.dumpPrefix = (work / (stem + "-dump-")).string();
      plan.targets = targets[d.Text()];
      Job j;
      j.index = i;
      j.label = "run " + std::to_string(i) + (r == 0 ? "" : " (replay)") + " (seed " + std::to_string(seed) + ", " +
                d.Text() + ")";
      const fs::path script = work / (stem + ".txt");
      WriteFile(script, PlayScriptWriter::Write(plan, seed, j.dumps));
      const fs::path prefs = work / (stem + ".prefs");
      std::error_code ignored;
      fs::remove(prefs, ignored);
      if (const char* text = kPrefs[i % kPrefsKinds]; *text != '\0') WriteFile(prefs, text);
      j.args = BaseArgs(o, d, o.seconds, seed, prefs, script);
      j.log = work / (stem + ".log");
      j.seconds = o.seconds;
      jobs.push_back(std::move(j));
    }
  }
  RunAll(jobs, o.jobs);

  long dumpsChecked = 0;
  std::map<int, const Job*> firstPlay;
  for (const Job& j : jobs) {
    const size_t before = breaks.size();
    if (const std::string bad = DescribeStatus(j); !bad.empty()) {
      breaks.push_back(j.label + ": the app " + bad + " (log: " + j.log.string() + ")");
    }
    const std::string log = ReadFile(j.log);
    if (log.find("runtime error") != std::string::npos || log.find("Sanitizer") != std::string::npos) {
      breaks.push_back(j.label + ": the sanitizers reported a fault (log: " + j.log.string() + ")");
    }
    DumpChecker checker;
    for (const std::string& path : j.dumps) {
      std::string error;
      const std::optional<Json> dump = Json::Parse(ReadFile(path), error);
      if (!dump) {
        breaks.push_back(j.label + ": " + path + " is not a state dump (" + error + ")");
        continue;
      }
      ++dumpsChecked;
      for (const std::string& b : checker.Check(*dump)) breaks.push_back(j.label + ": " + path + ": " + b);
    }
    // A replay must give the same dumps as the first play, byte for byte.
    if (const auto first = firstPlay.find(j.index); first != firstPlay.end()) {
      for (size_t k = 0; k < j.dumps.size() && k < first->second->dumps.size(); ++k) {
        if (ReadFile(j.dumps[k]) != ReadFile(first->second->dumps[k])) {
          breaks.push_back(j.label + ": dump " + std::to_string(k) + " differs from the first play's");
          break;
        }
      }
    } else {
      firstPlay[j.index] = &j;
    }
    // Keep the evidence of a broken run; forget the dumps of a good one as soon as they are read.
    if (breaks.size() == before && !o.keep) {
      std::error_code ignored;
      for (const std::string& path : j.dumps) {
        if (j.index >= static_cast<int>(displays)) fs::remove(path, ignored);
      }
    }
  }

  for (const std::string& b : breaks) std::printf("BREAK %s\n", b.c_str());
  rusage children{};
  ::getrusage(RUSAGE_CHILDREN, &children);
  const double cpu = static_cast<double>(children.ru_utime.tv_sec + children.ru_stime.tv_sec) +
                     static_cast<double>(children.ru_utime.tv_usec + children.ru_stime.tv_usec) * 1e-6;
  const double simulated = o.runs * o.seconds;
  std::printf("monkey: %d runs of %.0f s at %zu display sizes (%.1f min of play, seed %llu), %ld dumps checked, "
              "%zu invariant breaks; the app took %.1f s of CPU\n",
              o.runs, o.seconds, displays, simulated / 60.0, static_cast<unsigned long long>(o.seed), dumpsChecked,
              breaks.size(), cpu);
  if (breaks.empty() && !o.keep && o.work.empty()) {
    std::error_code ignored;
    fs::remove_all(work, ignored);
  } else {
    std::printf("monkey: scripts, logs and dumps are in %s\n", work.c_str());
  }
  return breaks.empty() ? 0 : 1;
}
