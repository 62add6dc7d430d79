// tiltopia: the toy's executable. Parses the command line, opens the settings store, loads the play
// scene and runs the loop (app/App.h); the settings are saved when the run ends normally.
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <string>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/App.h"
#include "app/CommandLine.h"
#include "app/StartStamp.h"
#include "content/DumpFields.h"
#include "content/PlayScene.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/resources/Resources.h"
#include "engine/settings/Prefs.h"
#include "ui/Language.h"

namespace {
// True while the toy runs: an exit() from elsewhere (the display lost) still saves the settings.
bool gSaveOnExit = false;

/// Large blocks (pictures at display size, sound clips, the frame) get pages of their own that go
/// back to the system when freed. By default the C library raises that threshold to the size of the
/// largest block freed so far, after which a freed backdrop stays in the process (and in every
/// worker thread's arena) for good: a window held about 40 % more memory after a tour that way.
/// Nothing is allocated in a steady frame, so the cost of mapping pages falls on start-up and pans.
void KeepLargeBlocksApart() {
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
}

}  // namespace

int main(int argc, char** argv) {
  using namespace tiltopia;
  KeepLargeBlocksApart();
  app::StartStamp::MainStarted();
  std::vector<std::string> args(argv + 1, argv + argc);
  const app::ParseResult parsed = app::ParseCommandLine(args);
  if (!parsed.ok()) {
    std::fprintf(stderr, "%s\n", tt::Printable(parsed.error).c_str());
    return 2;
  }
  const app::Options& opt = parsed.options;
  if (opt.showHelp) {
    std::fputs(app::HelpText().c_str(), stdout);
    return 0;
  }
  if (opt.showVersion) {
    std::fputs(app::VersionText().c_str(), stdout);
    return 0;
  }

  // Developers' lines (settings found or seeded, each cannon shot) only when asked for.
  const char* logLevel = std::getenv("TILTOPIA_LOG");
  tt::Log::SetDebug(opt.verbose || (logLevel != nullptr && std::string_view(logLevel) == "debug"));

  tt::Resources::SetExecutablePath(argc > 0 ? argv[0] : "");
  if (tt::Resources::AssetFolder().empty()) {
    std::fprintf(stderr, "%s\n",
                 tt::Printable("tiltopia: cannot find the toy's assets (looked in " +
                               tt::Resources::TriedFolder().string() + ")")
                     .c_str());
    return 1;
  }
  // The variable names the settings file as --prefs does, under the same rule (an empty one is unset).
  if (const char* env = std::getenv("TILTOPIA_PREFS"); opt.prefsFile.empty() && env != nullptr && *env != '\0') {
    if (const std::string problem = app::PrefsPathProblem(env); !problem.empty()) {
      std::fprintf(stderr, "%s\n", tt::Printable("tiltopia: TILTOPIA_PREFS " + problem).c_str());
      return 2;
    }
  }
  tt::Random::Seed(opt.seed);
  Language::ForThisRun = opt.language;
  tt::Prefs::Open(tt::SettingsStore::DefaultPath(opt.prefsFile.empty() ? nullptr : opt.prefsFile.c_str()));
  // A window whose display goes away (the X connection lost) ends the process from inside the
  // windowing library, through exit(): the settings are saved on the way out all the same.
  std::atexit([] {
    if (gSaveOnExit) {
      gSaveOnExit = false;
      tt::Prefs::Store().Save();
    }
  });
  gSaveOnExit = true;

  int status = 0;
  {
    app::App toy(opt);
    toy.SetDumpHooks({content::WriteGameState, content::WriteObjectState});
    status = toy.Run();
    gSaveOnExit = false;
  }
  // The settings are saved when the run ends normally (not after a bad script or a failed start).
  if (status == 0) tt::Prefs::Store().Save();
  return status;
}
