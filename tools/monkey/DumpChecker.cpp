/*
 * Walks one parsed dump and collects a line of text for each broken invariant, carrying on after a
 * break so that one call can report several. It leans on the defaults of Json: an absent member
 * reads as null, its number as 0 or the given fallback, its list as empty. The object pass tallies
 * bubbles and counted objects from the objects themselves, and those tallies are then held against
 * the figures the dump states. The pool total is the one thing kept between calls, so a checker
 * must serve the dumps of a single run.
 */
#include "tools/monkey/DumpChecker.h"

#include <cmath>
#include <map>
#include <string_view>

namespace monkey {
namespace {

// How far outside its walls an object's centre may be (a body pressed into a wall, a big planet's
// centre), world units. Depth: the objects move in a slab 10 units deep around the screens' plane.
constexpr double kWallSlack = 6.0;
// With the wall slack a centre may lie 44.4 units from its screen's centre, past the midpoint at
// 40 between neighbours, so the wall test alone can't tell which screen an object is on.
constexpr double kHalfWidth = 38.4;
constexpr double kScreenZ = 500.0;
// Depths from 488 to 512 pass.
constexpr double kSlabSlack = 12.0;

// Objects counted against the ball limits.
bool IsCounted(std::string_view inKind) { return inKind == "Ball" || inKind == "Comet" || inKind == "MusicNote"; }

// Every number below inValue is finite; the writer shows one that is not as null.
void FindNotANumber(const Json& inValue, const std::string& inPath, std::vector<std::string>& outBreaks) {
  if (inValue.IsNull()) {
    outBreaks.push_back("not a number at " + inPath);
  } else if (inValue.IsNumber() && !std::isfinite(inValue.Number())) {
    outBreaks.push_back("not finite at " + inPath);
  } else if (inValue.IsArray()) {
    // The path grows on the way down, so a break names its exact place, such as
    // dump.objects[2].position[0].
    for (size_t i = 0; i < inValue.Items().size(); ++i)
      FindNotANumber(inValue.Items()[i], inPath + "[" + std::to_string(i) + "]", outBreaks);
  } else if (inValue.IsObject()) {
    for (const auto& [key, value] : inValue.Members()) FindNotANumber(value, inPath + "." + key, outBreaks);
  }
}

std::string Where(const Json& inObject) {
  const Json& p = inObject["position"];
  std::string at = inObject["name"].String() + " (" + inObject["kind"].String() + ") at";
  for (const Json& v : p.Items()) at += " " + std::to_string(v.Number());
  return at;
}

}  // namespace

std::vector<std::string> DumpChecker::Check(const Json& inDump) {
  std::vector<std::string> breaks;
  if (!inDump.IsObject()) return {"the dump is not a JSON object"};
  FindNotANumber(inDump, "dump", breaks);

  // Screens.
  const std::vector<Json>& screens = inDump["screens"].Items();
  // The fallback of -1 makes a missing current_screen fail the range test instead of passing as
  // screen 0.
  const int current = static_cast<int>(inDump["current_screen"].Number(-1));
  if (current < 0 || current >= static_cast<int>(screens.size())) {
    breaks.push_back("current_screen " + std::to_string(current) + " names no screen");
  } else if (!screens[static_cast<size_t>(current)]["active"].Bool()) {
    breaks.push_back("the current screen " + std::to_string(current) + " is not active");
  }
  int awake = 0;
  int counted = 0;
  for (const Json& s : screens) {
    awake += s["active"].Bool() ? 1 : 0;
    const int balls = static_cast<int>(s["active_balls"].Number());
    // A limit of -1, written or by default, means the screen has none.
    const int limit = static_cast<int>(s["max_balls"].Number(-1));
    // Sleeping screens add to the sum too, as the game's total is compared with all screens
    // together.
    counted += balls;
    if (limit != -1 && balls > limit) {
      breaks.push_back("screen " + s["name"].String() + " holds " + std::to_string(balls) + " counted objects, over its limit " +
                       std::to_string(limit));
    }
  }
  if (awake > 2) breaks.push_back(std::to_string(awake) + " screens awake at once");
  const int total = static_cast<int>(inDump["counted"].Number());
  if (total > kMaxCounted) breaks.push_back(std::to_string(total) + " counted objects, over the limit of 80");
  if (total != counted) {
    breaks.push_back("the game counts " + std::to_string(total) + " objects, the screens " + std::to_string(counted));
  }

  // Bubble pool.
  const int pooled = static_cast<int>(inDump["bubbles"]["pooled"].Number());
  const int inPlay = static_cast<int>(inDump["bubbles"]["active"].Number());
  // The first dump sets the total and so can't fail this check: 30 pooled and 2 in play fix it at
  // 32, and a later 29 and 2 is a break.
  if (m_BubbleTotal < 0) m_BubbleTotal = pooled + inPlay;
  if (pooled + inPlay != m_BubbleTotal) {
    breaks.push_back("bubbles: " + std::to_string(pooled) + " pooled + " + std::to_string(inPlay) + " in play, not the " +
                     std::to_string(m_BubbleTotal) + " of the pool");
  }

  // Objects.
  const double half = inDump["camera"]["size"].Number();
  int bubbleObjects = 0;
  std::map<int, int> countedOn;
  for (const Json& o : inDump["objects"].Items()) {
    if (!o.Has("kind")) continue;  // not a play object
    const std::string& kind = o["kind"].String();
    const std::vector<Json>& p = o["position"].Items();
    if (p.size() != 3) continue;  // reported above as not a number, or not written
    // A null coordinate reads as 0 here, so besides its own break it can also put the object
    // outside the walls.
    const double x = p[0].Number(), y = p[1].Number(), z = p[2].Number();
    // Tallied before the position checks, so a stray bubble still counts towards the pool
    // comparison below.
    if (kind == "Bubble") ++bubbleObjects;
    // The awake screen it is on: the one whose centre is nearest (screens stand 80 units apart,
    // and between two awake screens, in a pan, the nearer one is the one it is in).
    int column = -1;
    for (const Json& sc : screens) {
      if (!sc["active"].Bool()) continue;
      const int index = static_cast<int>(sc["index"].Number());
      // Screen i is centred at x = 80 * i. With screens 0 and 1 awake, x = 45 is 45 from the first
      // and 35 from the second, so the column becomes 1; on a tie the screen listed first stays.
      if (column < 0 || std::abs(x - index * kScreenSpacing) < std::abs(x - column * kScreenSpacing)) column = index;
    }
    if (column < 0) {
      breaks.push_back(Where(o) + " is awake while no screen is");
      continue;
    }
    if (std::abs(x - column * kScreenSpacing) > kHalfWidth + kWallSlack || std::abs(y) > half + kWallSlack ||
        std::abs(z - kScreenZ) > kSlabSlack) {
      breaks.push_back(Where(o) + " is outside the walls of screen " + std::to_string(column));
    }
    if (IsCounted(o["object_type"].String())) {
      const int listed = static_cast<int>(o["screen"].Number(-1));
      // Tallied under the screen the object claims, not the one it lies on, so a misplaced object
      // gives the break below without also upsetting the count of both screens.
      ++countedOn[listed];
      if (listed != column) {
        breaks.push_back(Where(o) + " is listed on screen " + std::to_string(listed) + " but lies on screen " +
                         std::to_string(column));
      }
    }
  }
  if (bubbleObjects != inPlay) {
    breaks.push_back("bubbles: " + std::to_string(inPlay) + " in play, " + std::to_string(bubbleObjects) +
                     " bubble objects awake");
  }
  for (const Json& s : screens) {
    if (!s["active"].Bool()) continue;
    const int index = static_cast<int>(s["index"].Number());
    const int listed = static_cast<int>(s["active_balls"].Number());
    // A screen without counted objects has no entry yet; the lookup creates one holding 0.
    if (countedOn[index] != listed) {
      breaks.push_back("screen " + s["name"].String() + " lists " + std::to_string(listed) + " counted objects, " +
                       std::to_string(countedOn[index]) + " are awake on it");
    }
  }

  // Widgets.
  const std::vector<Json>& display = inDump["display"].Items();
  // Without a proper display size both sides are 0, and a widget reaching more than the slack
  // beyond the origin is reported.
  const double w = display.size() == 2 ? display[0].Number() : 0.0;
  const double h = display.size() == 2 ? display[1].Number() : 0.0;
  for (const Json& widget : inDump["widgets"].Items()) {
    const std::string& kind = widget["kind"].String();
    if (kind != "button" && kind != "slider" && kind != "checkbox" && kind != "label") continue;
    const std::vector<Json>& r = widget["rect"].Items();
    if (r.size() != 4) continue;
    const double rx = r[0].Number(), ry = r[1].Number(), rw = r[2].Number(), rh = r[3].Number();
    constexpr double kPixelSlack = 1.0;
    // On a display 1080 wide, a widget at x 1000 may be 81 wide but not 82.
    if (rx < -kPixelSlack || ry < -kPixelSlack || rx + rw > w + kPixelSlack || ry + rh > h + kPixelSlack) {
      breaks.push_back("widget " + widget["name"].String() + " (" + kind + ") at " + std::to_string(rx) + " " +
                       std::to_string(ry) + " " + std::to_string(rw) + " " + std::to_string(rh) +
                       " is not on the display " + std::to_string(w) + " x " + std::to_string(h));
    }
  }
  return breaks;
}

}  // namespace monkey
