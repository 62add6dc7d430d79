// tiltopia in a browser page. The page (web/) loads this program with its assets and the font in
// the virtual file system, the settings folder mounted on IndexedDB and already read back, and calls
// main; main builds the toy as the desktop does and hands its loop to the browser. The toy then
// lives as long as the page. The page reaches it through two exported functions (the automation
// hook, window.tiltopia in the page's script) and learns of a failed start through
// tiltopiaStartFailed.
#include <emscripten/emscripten.h>

// EM_ASM's JavaScript names its arguments $0, $1...
#pragma clang diagnostic ignored "-Wdollar-in-identifier-extension"

#include <cstdio>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/CommandLine.h"
#include "app/web/WebMotion.h"
#include "content/DumpFields.h"
#include "engine/random/Random.h"
#include "engine/resources/Resources.h"
#include "engine/settings/Prefs.h"
#include "engine/settings/SettingsStore.h"

namespace {

using namespace tiltopia;

app::App* gToy = nullptr;  // lives as long as the page
std::string gReply;        // the last text handed to the page (valid until the next call)

void StartFailed(const std::string& inWhy) {
  std::fprintf(stderr, "%s\n", inWhy.c_str());
  EM_ASM({ if (typeof tiltopiaStartFailed === 'function') tiltopiaStartFailed(UTF8ToString($0)); }, inWhy.c_str());
}

// The settings folder is memory over IndexedDB: a save is lasting once it is written there. The
// file was replaced atomically in memory; the copy into IndexedDB is one transaction, so a tab
// closed half-way keeps the previous settings whole.
void SaveToIndexedDb(const std::filesystem::path& /*inFile*/) {
  EM_ASM({
    FS.syncfs(false, function(err) {
      if (err) console.warn('tiltopia: the settings could not be stored in this browser: ' + err);
    });
  });
}

}  // namespace

extern "C" {

/// The state dump, as --dump writes it.
EMSCRIPTEN_KEEPALIVE const char* tiltopia_dump() {
  gReply = gToy != nullptr ? gToy->DumpJson() : std::string();
  return gReply.c_str();
}

/// Plays script lines from now; returns "" when they were taken, else the message for the bad line.
EMSCRIPTEN_KEEPALIVE const char* tiltopia_script(const char* inText) {
  gReply.clear();
  if (gToy == nullptr) {
    gReply = "the toy has not started";
  } else if (!gToy->PlayScript(inText != nullptr ? inText : "", gReply) && gReply.empty()) {
    gReply = "the script was not taken";
  }
  return gReply.c_str();
}

/// Saves the settings, as the desktop does when it quits: the page calls it when it is hidden or
/// left, the last moment a page is sure to have (a closed tab never quits).
EMSCRIPTEN_KEEPALIVE void tiltopia_save() {
  if (gToy != nullptr) tt::Prefs::Store().Save();
}

}  // extern "C"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const app::ParseResult parsed = app::ParseCommandLine(args);
  if (!parsed.ok()) {
    StartFailed(parsed.error);
    return 2;
  }
  const app::Options& opt = parsed.options;

  // The page names the program /tiltopia/bin/tiltopia, beside its assets in /tiltopia/share.
  tt::Resources::SetExecutablePath(argc > 0 ? argv[0] : "");
  if (tt::Resources::AssetFolder().empty()) {
    StartFailed("tiltopia: cannot find the toy's assets (looked in " + tt::Resources::TriedFolder().string() + ")");
    return 1;
  }
  tt::Random::Seed(opt.seed);
  tt::SettingsStore::SetSavedHook(&SaveToIndexedDb);
  tt::Prefs::Open(tt::SettingsStore::DefaultPath(opt.prefsFile.empty() ? nullptr : opt.prefsFile.c_str()));

  gToy = new app::App(opt);
  gToy->SetDumpHooks({content::WriteGameState, content::WriteObjectState});
  const int status = gToy->Run();
  if (status != 0) {
    StartFailed("tiltopia: the toy could not start (status " + std::to_string(status) + ")");
    return status;
  }
  if (tt::SdlInputBackend* input = gToy->DeviceInput()) {
    const bool reversed = EM_ASM_INT({ return (Module.motionSignReversed && Module.motionSignReversed()) ? 1 : 0; }) != 0;
    app::web::ListenToMotion(*input, reversed);
  }
  EM_ASM({ if (typeof tiltopiaStarted === 'function') tiltopiaStarted(); });
  return 0;
}
