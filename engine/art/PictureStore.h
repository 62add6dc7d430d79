#pragma once
// Painted pictures kept on disk between runs, so a start-up does not paint again what the last run
// painted. A picture is stored under its name and pixel height together with a key of the program
// that painted it (its version and build), so a file left by another build is never used; a file
// that is missing, short, damaged or foreign is painted again and replaced. Files are written to a
// temporary name and renamed into place, so a run that stops half way leaves no half file behind.
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/art/Image.h"
#include "engine/jobs/Task.h"

namespace tt {

class PictureStore {
 public:
  /// Pictures taller than this share one file a name (only the latest height is kept).
  static constexpr int kLargeHeight = 1024;

  /// A store in inFolder for pictures painted by the program identified by inProgramKey.
  PictureStore(std::filesystem::path inFolder, std::string inProgramKey);
  /// Finishes writing the pictures still being stored in the background.
  ~PictureStore();
  PictureStore(const PictureStore&) = delete;
  PictureStore& operator=(const PictureStore&) = delete;

  /// The stored picture, or nothing when there is none that this program wrote intact.
  std::optional<Image> Load(std::string_view inName, int inHeight) const;
  /// Stores the picture (replacing any old file); false when it could not be written.
  bool Save(std::string_view inName, int inHeight, const Image& inImage) const;
  /// The stored picture, else painted by inPaint and stored.
  template <typename PaintFn>
  Image LoadOrPaint(std::string_view inName, int inHeight, PaintFn&& inPaint) const {
    if (std::optional<Image> kept = Load(inName, inHeight)) return std::move(*kept);
    Image painted = inPaint();
    if (!painted.Empty()) Save(inName, inHeight, painted);
    return painted;
  }

  /// Stores a copy of the picture on a worker thread (engine/jobs), so a start-up that paints does
  /// not also wait for the disk; every such store is finished before this store goes.
  void SaveInBackground(std::string_view inName, int inHeight, const Image& inImage) const;
  /// As LoadOrPaint, with the painted picture stored in the background.
  template <typename PaintFn>
  Image LoadOrPaintStoringInBackground(std::string_view inName, int inHeight, PaintFn&& inPaint) const {
    if (std::optional<Image> kept = Load(inName, inHeight)) return std::move(*kept);
    Image painted = inPaint();
    if (!painted.Empty()) SaveInBackground(inName, inHeight, painted);
    return painted;
  }

  /// The file a picture is kept in (empty for a name that cannot be a file name).
  std::filesystem::path FileFor(std::string_view inName, int inHeight) const;
  const std::filesystem::path& Folder() const { return m_Folder; }

  /// The user's folder for pictures: $XDG_CACHE_HOME/tiltopia/pictures, else
  /// ~/.cache/tiltopia/pictures; empty when neither can be found.
  static std::filesystem::path UserFolder();
  /// Whether the store is in use: TILTOPIA_ART_CACHE=0 turns it off and =1 on; otherwise it is on
  /// for a window and off for a headless run, so automated runs paint every picture themselves and
  /// never depend on what an earlier run left behind.
  static bool EnabledFor(bool inHeadless);
  /// The key of this program: its version and the size and time of its executable, so that any
  /// rebuild (whose art may have changed) paints afresh.
  static std::string ThisProgramKey();

 private:
  std::filesystem::path m_Folder;
  std::string m_ProgramKey;
  mutable std::mutex m_SavesMutex;
  mutable std::vector<std::shared_ptr<Task>> m_Saves;  // stores started in the background
};

}  // namespace tt
