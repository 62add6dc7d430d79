#include "tools/monkey/PlayScriptWriter.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "engine/random/Random.h"

namespace monkey {
namespace {

using tt::Random;

struct Writer {
  const ScriptPlan& plan;
  std::string text;
  double now = 0.0;
  double last = 0.0;  // the time of the last line written

  void Line(const std::string& inCommand) {
    last = now;
    char time[32];
    std::snprintf(time, sizeof time, "%.4f", now);
    text += time;
    text += ' ';
    text += inCommand;
    text += '\n';
  }
  static std::string Number(double inValue) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.9g", inValue);
    return buf;
  }
  /// A finger position: mostly on the display, sometimes just off it, now and then absurdly far.
  std::string Position() const {
    const float w = static_cast<float>(plan.displayWidth);
    const float h = static_cast<float>(plan.displayHeight);
    const int roll = Random::Range(0, 99);
    if (roll < 85) return Number(Random::Range(0.f, w)) + " " + Number(Random::Range(0.f, h));
    if (roll < 95) return Number(Random::Range(-w, 2.f * w)) + " " + Number(Random::Range(-h, 2.f * h));
    const float far = roll < 98 ? 1e9f : 3e38f;
    return Number(Random::Range(-far, far)) + " " + Number(Random::Range(-far, far));
  }
  static std::string Inside(const Target& inTarget, float inFraction) {
    const float x = inTarget.x + inTarget.w * inFraction;
    const float y = inTarget.y + inTarget.h * Random::Range(0.2f, 0.8f);
    return Number(x) + " " + Number(y);
  }
  /// A tilt: the device held in every way a child holds it, and readings no sensor should give.
  std::string Tilt() const {
    static constexpr std::array<const char*, 14> kFixed = {
        "0 -1 0",       "0 1 0",       "-1 0 0",        "1 0 0",     "0 0 -1",  "0 0 1",  "-0.7 -0.7 0",
        "0.7 -0.7 0",   "0 0 0",       "3.4e38 0 0",    "0 -3.4e38 3.4e38", "-1e30 1e30 -1e30",
        "1e-30 -1e-30 0", "12 -40 7"};
    if (Random::Range(0, 2) == 0) {
      return kFixed[static_cast<size_t>(Random::Range(0, static_cast<int>(kFixed.size()) - 1))];
    }
    const float m = Random::Range(0.f, 2.5f);
    return Number(Random::Range(-m, m)) + " " + Number(Random::Range(-m, m)) + " " + Number(Random::Range(-m, m));
  }
};

}  // namespace

std::string PlayScriptWriter::Write(const ScriptPlan& inPlan, uint64_t inSeed, std::vector<std::string>& outDumps) {
  Random::Seed(inSeed);
  Writer out{inPlan, {}, 0.0, 0.0};
  out.text = "# monkey play, seed " + std::to_string(inSeed) + "\n";
  std::array<bool, kMaxFingers + 1> down{};  // fingers 1 to 5
  double nextDump = inPlan.dumpEvery;
  int dumps = 0;
  const auto dump = [&] {
    const std::string path = inPlan.dumpPrefix + std::to_string(dumps++) + ".json";
    outDumps.push_back(path);
    out.Line("dump " + path);
  };
  const auto freeFinger = [&]() -> int {
    for (int tries = 0; tries < 8; ++tries) {
      const int id = Random::Range(1, kMaxFingers);
      if (!down[static_cast<size_t>(id)]) return id;
    }
    return 0;
  };
  const auto heldFinger = [&]() -> int {
    for (int tries = 0; tries < 8; ++tries) {
      const int id = Random::Range(1, kMaxFingers);
      if (down[static_cast<size_t>(id)]) return id;
    }
    return 0;
  };

  // The end is kept clear for the fingers to lift and the last dump.
  const double end = inPlan.seconds - 0.3;
  out.now = 0.1;
  while (true) {
    // Bursts of quick events and lulls where the toys play by themselves.
    out.now += Random::Range(0, 9) == 0 ? Random::Range(0.3f, 1.5f) : Random::Range(0.016f, 0.25f);
    if (out.now >= end) break;
    // A dump comes due at the first event time past its mark (a slider drag may have run past it).
    if (nextDump <= out.now) {
      dump();
      while (nextDump <= out.now) nextDump += inPlan.dumpEvery;
    }
    const int roll = Random::Range(0, 99);
    if (roll < 22) {
      if (const int id = freeFinger(); id != 0) {
        down[static_cast<size_t>(id)] = true;
        out.Line("touch-down " + std::to_string(id) + " " + out.Position());
      }
    } else if (roll < 50) {
      if (const int id = heldFinger(); id != 0) out.Line("touch-move " + std::to_string(id) + " " + out.Position());
    } else if (roll < 66) {
      if (const int id = heldFinger(); id != 0) {
        down[static_cast<size_t>(id)] = false;
        out.Line("touch-up " + std::to_string(id));
      }
    } else if (roll < 86 && !inPlan.targets.empty()) {
      const Target& t = inPlan.targets[static_cast<size_t>(Random::Range(0, static_cast<int>(inPlan.targets.size()) - 1))];
      const int id = t.kind == "slider" ? freeFinger() : 0;
      if (id == 0) {
        out.Line("tap " + Writer::Inside(t, Random::Range(0.2f, 0.8f)));
      } else {
        // A slider is dragged: down, a few moves along it, up.
        out.Line("touch-down " + std::to_string(id) + " " + Writer::Inside(t, Random::Value()));
        for (int k = Random::Range(1, 4); k > 0; --k) {
          out.now += 0.05;
          out.Line("touch-move " + std::to_string(id) + " " + Writer::Inside(t, Random::Value()));
        }
        out.now += 0.05;
        out.Line("touch-up " + std::to_string(id));
      }
    } else {
      out.Line("tilt " + out.Tilt());
    }
  }
  // The loop stops at the first time past the end; a slider drag may have run a little past it.
  out.now = std::max(out.last, end);
  for (int id = 1; id <= kMaxFingers; ++id) {
    if (down[static_cast<size_t>(id)]) out.Line("touch-up " + std::to_string(id));
  }
  out.now = std::max(out.last, inPlan.seconds - 0.1);
  dump();
  return out.text;
}

}  // namespace monkey
