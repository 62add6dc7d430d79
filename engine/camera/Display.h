#pragma once
// The display the toy draws on: its size in pixels. Set by the app (the window's drawable size, or the
// --display option headless) and read by the camera, input and drawing. Pixel coordinates throughout
// the engine are measured from the top-left corner of the display, x to the right, y down.
namespace tt {

class Display {
 public:
  static int Width() { return s_Width; }
  static int Height() { return s_Height; }
  static void SetSize(int inWidth, int inHeight) {
    s_Width = inWidth > 0 ? inWidth : 1;
    s_Height = inHeight > 0 ? inHeight : 1;
  }

 private:
  static inline int s_Width = 1080;
  static inline int s_Height = 1920;
};

}  // namespace tt
