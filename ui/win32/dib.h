// 32-bit top-down DIB sections: the canvas's back buffer, scaled pictures, icon images.
#pragma once

#include <windows.h>

#include <cstdint>
#include <span>

namespace ui::win32 {

// A DIB section of width × height pixels, 0xAARRGGBB, rows from the top. Null on failure.
HBITMAP make_dib(int width, int height, std::uint32_t** bits);

// A DIB section selected into a memory device context of its own: a surface to paint on
// (the canvas's back buffer) or to blend from (a scaled picture).
class DibSurface {
  public:
    DibSurface() = default;
    ~DibSurface() { release(); }
    DibSurface(const DibSurface&) = delete;
    DibSurface& operator=(const DibSurface&) = delete;

    // Makes the surface width × height pixels, in place of what it held; false, and
    // empty, when the system refuses.
    bool make(int width, int height);
    void release();

    explicit operator bool() const { return dc_ != nullptr; }
    HDC dc() const { return dc_; }
    // The pixels, 0xAARRGGBB, rows of width() pixels from the top.
    std::uint32_t* bits() const { return bits_; }
    int width() const { return width_; }
    int height() const { return height_; }

  private:
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ old_ = nullptr;
    std::uint32_t* bits_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

// The system icon or cursor of `pixels` (straight alpha, width × height, rows from the
// top); for a cursor `hot_x`, `hot_y` is its hot spot. Null on failure.
HICON make_icon(std::span<const std::uint32_t> pixels, int width, int height, bool cursor,
                int hot_x = 0, int hot_y = 0);

}  // namespace ui::win32
