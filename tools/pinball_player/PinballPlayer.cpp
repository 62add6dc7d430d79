// The pinball player: plays the real table headless for a while in each style and on each display
// shape asked for, several runs at once in child processes, and prints what the play earned.
//
//   pinball_player --minutes 30 --jobs 6 --displays 1080x1920,1920x1080 --styles mash,timed
//
// (--styles idle plays no finger at all: what the launcher and the table earn on their own.)
//
// Each run plays --seconds of game time (default 300). Per display and style it prints the
// presses, the balls sent up from the bats and how far they rose, the time to the first reward of
// each kind (median over the runs, and in how many runs it came within 3 and 5 minutes), how often
// the table bumped a stopped ball loose, and every ball that stayed at rest outside the launcher's
// lane for 3 s or more. --trace S prints every
// ball's place every S seconds of each run; --pictures DIR writes a picture of the table, colliders
// outlined, when a ball is found at rest. Exits with status 1 if any
// ball came to rest so, 2 on bad options or a run that could not play.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/log/Log.h"
#include "tools/pinball_player/TablePlayer.h"

namespace {

using tiltopia::tools::PlayOptions;
using tiltopia::tools::PlayReport;
using tiltopia::tools::PlayStyle;

struct Job {
  PlayOptions options;
};

// A report as one line of text, for the pipe from a child.
std::string Encode(const PlayReport& r) {
  std::ostringstream o;
  o << r.seconds << ' ' << r.presses << ' ' << r.flips << ' ' << r.sentUp << ' ' << r.upperHalf << ' '
    << r.diamondRow << ' ' << r.leftTable << ' ' << r.nudges << ' ' << r.firstDiamondSet << ' ' << r.firstMultiball << ' '
    << r.firstBlinkerSet << ' ' << r.firstLevelBar << ' ' << r.firstTheme << ' ' << r.diamondSets << ' '
    << r.multiballs << ' ' << r.blinkerSets << ' ' << r.levelBars << ' ' << r.themes << ' ' << r.diamondLights.size();
  for (int n : r.diamondLights) o << ' ' << n;
  o << ' ' << r.rests.size();
  for (const auto& rest : r.rests) o << ' ' << rest.time << ' ' << rest.x << ' ' << rest.y;
  return o.str();
}
bool Decode(const std::string& inLine, PlayReport& r) {
  std::istringstream in(inLine);
  size_t rests = 0;
  in >> r.seconds >> r.presses >> r.flips >> r.sentUp >> r.upperHalf >> r.diamondRow >> r.leftTable >> r.nudges >>
      r.firstDiamondSet >> r.firstMultiball >> r.firstBlinkerSet >> r.firstLevelBar >> r.firstTheme >>
      r.diamondSets >> r.multiballs >> r.blinkerSets >> r.levelBars >> r.themes;
  size_t diamonds = 0;
  in >> diamonds;
  r.diamondLights.assign(std::min<size_t>(diamonds, 64), 0);
  for (int& n : r.diamondLights) in >> n;
  in >> rests;
  for (size_t i = 0; i < rests && in; ++i) {
    tiltopia::tools::Rest rest;
    in >> rest.time >> rest.x >> rest.y;
    r.rests.push_back(rest);
  }
  return static_cast<bool>(in);
}

bool ParseDisplays(const std::string& inText, std::vector<std::pair<int, int>>& out) {
  std::istringstream in(inText);
  std::string item;
  while (std::getline(in, item, ',')) {
    int w = 0, h = 0;
    if (std::sscanf(item.c_str(), "%dx%d", &w, &h) != 2 || w < 100 || h < 100) return false;
    out.emplace_back(w, h);
  }
  return !out.empty();
}

std::string Median(std::vector<double> inTimes, size_t inRuns) {
  // A run without the reward counts as later than any that had it.
  if (inTimes.size() * 2 <= inRuns) return "-";
  std::sort(inTimes.begin(), inTimes.end());
  char b[32];
  std::snprintf(b, sizeof b, "%.0f s", inTimes[(inRuns - 1) / 2]);
  return b;
}

int Usage(const char* inWhy) {
  std::fprintf(stderr,
               "pinball_player: %s\n"
               "usage: pinball_player [--minutes M | --runs N] [--seconds S] [--jobs J] [--seed N]\n"
               "                      [--displays WxH,...] [--styles mash,timed,idle] [--tilts DEG,...] [--trace S]\n"
               "                      [--pictures DIR]\n",
               inWhy);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  double seconds = 300.0, minutes = 30.0;
  int runs = 0, jobs = 4;
  unsigned long long seed = 1;
  std::vector<std::pair<int, int>> displays;
  std::vector<PlayStyle> styles;
  std::vector<float> tilts;
  double trace = 0.0;
  std::string pictures;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    if (value == nullptr) return Usage(("missing value after " + arg).c_str());
    ++i;
    if (arg == "--seconds") {
      seconds = std::atof(value);
    } else if (arg == "--minutes") {
      minutes = std::atof(value);
    } else if (arg == "--runs") {
      runs = std::atoi(value);
    } else if (arg == "--jobs") {
      jobs = std::max(1, std::atoi(value));
    } else if (arg == "--seed") {
      seed = std::strtoull(value, nullptr, 10);
    } else if (arg == "--displays") {
      if (!ParseDisplays(value, displays)) return Usage("--displays wants WxH,WxH,...");
    } else if (arg == "--styles") {
      const std::string s = value;
      if (s.find("mash") != std::string::npos) styles.push_back(PlayStyle::Mash);
      if (s.find("timed") != std::string::npos) styles.push_back(PlayStyle::Timed);
      if (s.find("idle") != std::string::npos) styles.push_back(PlayStyle::Idle);
      if (styles.empty()) return Usage("--styles wants mash, timed or idle (or several, comma-separated)");
    } else if (arg == "--pictures") {
      pictures = value;
    } else if (arg == "--trace") {
      trace = std::atof(value);
    } else if (arg == "--tilts") {
      std::istringstream in(value);
      std::string item;
      while (std::getline(in, item, ',')) tilts.push_back(static_cast<float>(std::atof(item.c_str())));
    } else {
      return Usage(("unknown option " + arg).c_str());
    }
  }
  if (seconds <= 0.0) return Usage("--seconds wants a positive number");
  if (displays.empty()) displays = {{1080, 1920}, {1536, 2048}, {1200, 1200}, {1920, 1080}};
  if (styles.empty()) styles = {PlayStyle::Mash, PlayStyle::Timed};
  if (tilts.empty()) tilts = {0.f};
  if (runs <= 0) runs = std::max(1, static_cast<int>(std::ceil(minutes * 60.0 / seconds)));

  // Every display and style gets the same number of runs, their tilts taken in turn.
  std::vector<Job> all;
  for (const auto& [w, h] : displays) {
    for (PlayStyle style : styles) {
      for (int r = 0; r < runs; ++r) {
        Job j;
        j.options = {w, h, style, seconds, seed + static_cast<unsigned long long>(r),
                     tilts[static_cast<size_t>(r) % tilts.size()], trace, pictures};
        all.push_back(j);
      }
    }
  }

  std::vector<PlayReport> reports(all.size());
  std::vector<bool> done(all.size(), false);
  struct Running {
    pid_t pid;
    int fd;
    size_t job;
  };
  std::vector<Running> running;
  size_t next = 0;
  bool failed = false;
  while (next < all.size() || !running.empty()) {
    while (next < all.size() && static_cast<int>(running.size()) < jobs) {
      int fds[2];
      if (pipe(fds) != 0) return Usage(std::strerror(errno));
      const pid_t pid = fork();
      if (pid == 0) {
        close(fds[0]);
        PlayReport report;
        std::string error;
        tt::Log::SetQuiet(true);
        const bool ok = tiltopia::tools::PlayTable(all[next].options, report, error);
        const std::string line = ok ? Encode(report) + "\n" : "error " + error + "\n";
        const ssize_t written = write(fds[1], line.data(), line.size());
        close(fds[1]);
        _exit(ok && written == static_cast<ssize_t>(line.size()) ? 0 : 3);
      }
      close(fds[1]);
      running.push_back({pid, fds[0], next++});
    }
    // Wait for the oldest run (they all take about as long).
    Running r = running.front();
    running.erase(running.begin());
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(r.fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
    close(r.fd);
    int status = 0;
    waitpid(r.pid, &status, 0);
    const PlayOptions& o = all[r.job].options;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !Decode(text, reports[r.job])) {
      std::fprintf(stderr, "run %dx%d %s seed %llu failed: %s\n", o.width, o.height,
                   tiltopia::tools::StyleName(o.style), o.seed, text.c_str());
      failed = true;
      continue;
    }
    done[r.job] = true;
    const PlayReport& p = reports[r.job];
    std::printf("%dx%d %s seed %llu tilt %.0f: %d presses, %d sent up, %d upper half, %d diamond row, "
                "diamonds %.0f multiball %.0f blinkers %.0f bar %.0f theme %.0f, %d nudges, %zu rests\n",
                o.width, o.height, tiltopia::tools::StyleName(o.style), o.seed, o.tiltDegrees, p.presses, p.sentUp,
                p.upperHalf, p.diamondRow, p.firstDiamondSet, p.firstMultiball, p.firstBlinkerSet, p.firstLevelBar,
                p.firstTheme, p.nudges, p.rests.size());
    std::printf("  diamonds lit:");
    for (int n : p.diamondLights) std::printf(" %d", n);
    std::printf("\n");
    for (const auto& rest : p.rests) {
      std::printf("  REST at %.1f s: ball still at (%.1f, %.1f) for %.0f s\n", rest.time, rest.x, rest.y,
                  tiltopia::tools::kRestSeconds);
    }
    std::fflush(stdout);
  }

  // The table of figures, one row per display and style.
  std::printf("\n| display | style | runs | minutes | presses/min | sent up/min | upper half | diamond row | "
              "left table | diamond set | multiball | blinker set | level bar | theme | multiball <3 min | "
              "level bar <3 min | all four <5 min | nudges | rests |\n");
  std::printf("|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n");
  size_t totalRests = 0;
  for (const auto& [w, h] : displays) {
    for (PlayStyle style : styles) {
      std::vector<const PlayReport*> mine;
      for (size_t i = 0; i < all.size(); ++i) {
        if (done[i] && all[i].options.width == w && all[i].options.height == h && all[i].options.style == style) {
          mine.push_back(&reports[i]);
        }
      }
      if (mine.empty()) continue;
      double secs = 0;
      long presses = 0, sentUp = 0, upper = 0, row = 0, left = 0, nudges = 0;
      size_t rests = 0, mb3 = 0, bar3 = 0, all5 = 0;
      std::vector<double> tD, tM, tB, tL, tT;
      for (const PlayReport* r : mine) {
        secs += r->seconds;
        presses += r->presses;
        sentUp += r->sentUp;
        upper += r->upperHalf;
        row += r->diamondRow;
        left += r->leftTable;
        nudges += r->nudges;
        rests += r->rests.size();
        const auto add = [](std::vector<double>& v, double t) {
          if (t >= 0) v.push_back(t);
        };
        add(tD, r->firstDiamondSet);
        add(tM, r->firstMultiball);
        add(tB, r->firstBlinkerSet);
        add(tL, r->firstLevelBar);
        add(tT, r->firstTheme);
        const auto within = [](double t, double limit) { return t >= 0 && t <= limit; };
        mb3 += within(r->firstMultiball, 180) ? 1 : 0;
        bar3 += within(r->firstLevelBar, 180) ? 1 : 0;
        all5 += within(r->firstDiamondSet, 300) && within(r->firstBlinkerSet, 300) && within(r->firstLevelBar, 300) &&
                        within(r->firstTheme, 300)
                    ? 1
                    : 0;
      }
      totalRests += rests;
      const double mins = secs / 60.0;
      std::printf("| %dx%d | %s | %zu | %.0f | %.0f | %.1f | %ld | %ld | %ld | %s | %s | %s | %s | %s | %zu/%zu | "
                  "%zu/%zu | %zu/%zu | %ld | %zu |\n",
                  w, h, tiltopia::tools::StyleName(style), mine.size(), mins, presses / mins, sentUp / mins, upper,
                  row, left, Median(tD, mine.size()).c_str(), Median(tM, mine.size()).c_str(),
                  Median(tB, mine.size()).c_str(), Median(tL, mine.size()).c_str(), Median(tT, mine.size()).c_str(),
                  mb3, mine.size(), bar3, mine.size(), all5, mine.size(), nudges, rests);
    }
  }
  if (failed) return 2;
  return totalRests > 0 ? 1 : 0;
}
