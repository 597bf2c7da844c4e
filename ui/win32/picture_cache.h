// The scaled pictures of picture boxes as premultiplied DIB sections, kept per control and
// frame until the box's picture or its target size changes, so an unchanged repaint does
// no scaling.
#pragma once

#include <windows.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "ui/window.h"

namespace ui::win32 {

class PictureCache {
  public:
    PictureCache() = default;
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // Frame `frame` of the box's picture scaled to width × height, premultiplied; null
    // when the box has no picture.
    HBITMAP frame(const Control& box, int frame, int width, int height);

    // Lets go of the scaled pictures of boxes that do not show now.
    void forget_hidden(const Window& window);

    // Scalings done so far; lets tests see that a repaint reused the cache.
    std::uint64_t scalings() const { return scalings_; }

  private:
    struct Entry {
        std::uint64_t serial = 0;
        int width = 0;
        int height = 0;
        std::vector<HBITMAP> frames;  // null until first needed
    };
    static void release(Entry& e);

    std::unordered_map<const Control*, Entry> entries_;
    std::uint64_t scalings_ = 0;
};

}  // namespace ui::win32
