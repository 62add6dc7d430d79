// tiltopia: the toy's executable. Parses the command line, opens the settings store, loads the play
// scene and runs the loop; the settings are saved when the run ends normally.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "content/PlayScene.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/resources/Resources.h"
#include "engine/settings/Prefs.h"

int main(int argc, char** argv) {
  using namespace tiltopia;
  std::vector<std::string> args(argv + 1, argv + argc);
  const app::ParseResult parsed = app::ParseCommandLine(args);
  if (!parsed.ok()) {
    std::fprintf(stderr, "%s\n", parsed.error.c_str());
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

  tt::Resources::SetExecutablePath(argc > 0 ? argv[0] : "");
  tt::Random::Seed(opt.seed);
  tt::Prefs::Open(tt::SettingsStore::DefaultPath(opt.prefsFile.empty() ? nullptr : opt.prefsFile.c_str()));

  content::RegisterScenes();
  tt::Engine engine;
  if (!engine.LoadScene(content::kPlaySceneName)) return 1;

  // Headless: a fixed frame rate, a fixed number of frames, no wall clock involved.
  const double seconds = opt.seconds.value_or(2.0);
  const double dt = 1.0 / opt.fps;
  const auto frames = static_cast<long long>(std::llround(seconds * opt.fps));
  for (long long f = 0; f < frames; ++f) engine.Frame(dt);

  tt::Prefs::Store().Save();
  return 0;
}
