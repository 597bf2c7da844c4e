// DIB sections and icons made from pixels.
#include "ui/win32/dib.h"

#include <algorithm>

namespace ui::win32 {

// Allocates 32-bit pixel memory that both GDI and the program can write to, then either keeps it
// selected in a memory device context or turns it into an icon. DibSurface::make and make_icon
// both get their pixels from make_dib, which sets *bits only on success. The caller owns the
// bitmap: the surface deletes it in release, make_icon before it returns.
HBITMAP make_dib(int width, int height, std::uint32_t** bits) {
    if (width <= 0 || height <= 0) return nullptr;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* memory = nullptr;
    const HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &memory, nullptr, 0);
    if (!bitmap || !memory) {
        if (bitmap) DeleteObject(bitmap);
        return nullptr;
    }
    *bits = static_cast<std::uint32_t*>(memory);
    return bitmap;
}

bool DibSurface::make(int width, int height) {
    // Releasing first means a failed make leaves the surface empty, and any device context or
    // pixel pointer taken earlier is no longer valid.
    release();
    std::uint32_t* bits = nullptr;
    bitmap_ = make_dib(width, height, &bits);
    dc_ = bitmap_ ? CreateCompatibleDC(nullptr) : nullptr;
    if (!dc_) {
        release();
        return false;
    }
    old_ = SelectObject(dc_, bitmap_);
    bits_ = bits;
    width_ = width;
    height_ = height;
    return true;
}

void DibSurface::release() {
    if (dc_) {
        // GDI does not delete a bitmap that is still selected, so the original one goes back
        // first.
        if (old_) SelectObject(dc_, old_);
        DeleteDC(dc_);
    }
    if (bitmap_) DeleteObject(bitmap_);
    dc_ = nullptr;
    bitmap_ = nullptr;
    old_ = nullptr;
    bits_ = nullptr;
    width_ = 0;
    height_ = 0;
}

HICON make_icon(std::span<const std::uint32_t> pixels, int width, int height, bool cursor,
                int hot_x, int hot_y) {
    // The copy below writes pixels.size() values into width × height slots, so the two must match:
    // 32 × 32 needs exactly 1024.
    if (width <= 0 || height <= 0 ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        return nullptr;
    }
    std::uint32_t* bits = nullptr;
    const HBITMAP colour = make_dib(width, height, &bits);
    if (!colour) return nullptr;
    // An icon's 32-bit colour bitmap takes straight alpha.
    std::copy(pixels.begin(), pixels.end(), bits);
    // With alpha in the colour bitmap the mask only has to exist: all of it shows.
    const HBITMAP mask = CreateBitmap(width, height, 1, 1, nullptr);
    ICONINFO info{};
    info.fIcon = cursor ? FALSE : TRUE;
    info.xHotspot = static_cast<DWORD>(hot_x);
    info.yHotspot = static_cast<DWORD>(hot_y);
    info.hbmMask = mask;
    info.hbmColor = colour;
    const HICON icon = mask ? CreateIconIndirect(&info) : nullptr;
    // CreateIconIndirect copies both bitmaps, so these are deleted whether or not it succeeded.
    DeleteObject(colour);
    if (mask) DeleteObject(mask);
    return icon;
}

}  // namespace ui::win32
