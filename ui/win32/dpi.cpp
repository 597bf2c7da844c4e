// Dots per inch through the functions newer systems have, looked up at run time so that
// the program still starts where they are missing.
#include "ui/win32/dpi.h"

namespace ui::win32 {
namespace {

using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
using AdjustForDpiFn = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
using MetricsForDpiFn = int(WINAPI*)(int, UINT);

// Gives null where user32.dll lacks the function, so callers test the result before calling. They
// keep it in a static local, so each name is looked up once.
template <typename Function>
Function user32_function(const char* name) {
    const HMODULE user32 = GetModuleHandleW(L"user32.dll");
    if (!user32) return nullptr;
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(user32, name)));
}

// Rounds towards minus infinity, where plain division would truncate towards zero: -5 by 4 gives
// -((5 + 3) / 4) = -2. The divisor must be positive.
int floor_div(long long a, long long b) {
    return static_cast<int>(a >= 0 ? a / b : -((-a + b - 1) / b));
}

// Rounds towards plus infinity: 5 by 4 gives (5 + 3) / 4 = 2, and -5 by 4 gives -(5 / 4) = -1.
int ceil_div(long long a, long long b) {
    return static_cast<int>(a >= 0 ? (a + b - 1) / b : -((-a) / b));
}

}  // namespace

UINT dpi_of(HWND hwnd) {
    static const auto for_window = user32_function<GetDpiForWindowFn>("GetDpiForWindow");
    if (for_window && hwnd) {
        const UINT dpi = for_window(hwnd);
        if (dpi > 0) return dpi;
    }
    // Reached without the per-window function, for a null window, or when the call returned 0.
    const HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<UINT>(dpi) : standard_dpi;
}

int system_metric(int index, UINT dpi) {
    static const auto for_dpi = user32_function<MetricsForDpiFn>("GetSystemMetricsForDpi");
    return for_dpi ? for_dpi(index, dpi) : GetSystemMetrics(index);
}

RECT outer_rect(RECT client, DWORD style, DWORD ex_style, UINT dpi) {
    static const auto for_dpi = user32_function<AdjustForDpiFn>("AdjustWindowRectExForDpi");
    if (!for_dpi || !for_dpi(&client, style, FALSE, ex_style, dpi)) {
        AdjustWindowRectEx(&client, style, FALSE, ex_style);
    }
    return client;
}

// At 120 dots per inch, edges 1 and 3 become 1.25 and 3.75, rounded out to 1 and 4. Widening to 64
// bits keeps the products from overflowing.
RECT Scale::to_device(const RECT& r) const {
    return {floor_div(static_cast<long long>(r.left) * dpi, standard_dpi),
            floor_div(static_cast<long long>(r.top) * dpi, standard_dpi),
            ceil_div(static_cast<long long>(r.right) * dpi, standard_dpi),
            ceil_div(static_cast<long long>(r.bottom) * dpi, standard_dpi)};
}

// Not an exact inverse: device edges 1 and 4 at 120 dots per inch become 0 and 4, so a round trip
// can grow a rectangle.
RECT Scale::to_model(const RECT& r) const {
    return {floor_div(static_cast<long long>(r.left) * standard_dpi, dpi),
            floor_div(static_cast<long long>(r.top) * standard_dpi, dpi),
            ceil_div(static_cast<long long>(r.right) * standard_dpi, dpi),
            ceil_div(static_cast<long long>(r.bottom) * standard_dpi, dpi)};
}

}  // namespace ui::win32
