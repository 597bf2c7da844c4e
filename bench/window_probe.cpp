// Starts a program on the X display and watches it from outside, the same way for any
// program: the time from exec until its top-level window is mapped, and until that window
// first shows a painted frame (most of its pixels no longer the black of the root window,
// which the display must be started with: Xvfb -br). Then answers commands on stdin:
//   pixel X Y   the colour at a point of the window, as "R G B"
//   end         (or end of input) terminates the program and waits for it
// The first line of output is: pid=P window=W x=X y=Y width=W height=H map_ms=M paint_ms=P
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

namespace {

constexpr int kTimeoutMs = 60'000;
constexpr int kPollMs = 1;
constexpr int kSampleRows = 8;

double now_ms() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// A window can go away between an event and the request about it; that is not an error here.
int ignore_errors(Display*, XErrorEvent*) {
    return 0;
}

// Waits for the next event, or until the deadline; false on timeout.
bool next_event(Display* display, XEvent& event, double deadline) {
    while (XPending(display) == 0) {
        const double left = deadline - now_ms();
        if (left <= 0) return false;
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        poll(&fd, 1, static_cast<int>(left) + 1);
    }
    XNextEvent(display, &event);
    return true;
}

// The share of pixels, over rows spread down the window, that differ from black.
double painted_share(Display* display, Window window, int width, int height) {
    long painted = 0, total = 0;
    for (int k = 1; k <= kSampleRows; ++k) {
        const int y = height * k / (kSampleRows + 1);
        XImage* row =
            XGetImage(display, window, 0, y, static_cast<unsigned>(width), 1, AllPlanes, ZPixmap);
        if (row == nullptr) return 0;
        for (int x = 0; x < width; ++x) painted += (XGetPixel(row, x, 0) & 0xFFFFFF) != 0;
        total += width;
        XDestroyImage(row);
    }
    return total == 0 ? 0 : static_cast<double>(painted) / static_cast<double>(total);
}

void end(pid_t child) {
    kill(child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::fputs("usage: window_probe PROGRAM [ARGUMENTS...]\n", stderr);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fputs("window_probe: no display\n", stderr);
        return 2;
    }
    XSetErrorHandler(ignore_errors);
    fcntl(ConnectionNumber(display), F_SETFD, FD_CLOEXEC);
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const double start = now_ms();
    const pid_t child = fork();
    if (child == 0) {
        execv(argv[1], argv + 1);
        _exit(127);
    }
    const double deadline = start + kTimeoutMs;

    // The first top-level window that maps is the program's window.
    Window window = 0;
    double mapped = 0;
    XEvent event;
    while (window == 0) {
        if (!next_event(display, event, deadline)) {
            std::fputs("window_probe: no window mapped\n", stderr);
            end(child);
            return 1;
        }
        if (event.type == MapNotify && !event.xmap.override_redirect) {
            mapped = now_ms();
            window = event.xmap.window;
        }
    }
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, window, &attributes);

    double painted = 0;
    while (painted == 0) {
        if (painted_share(display, window, attributes.width, attributes.height) >= 0.5) {
            painted = now_ms();
            break;
        }
        if (now_ms() > deadline) {
            std::fputs("window_probe: the window was never painted\n", stderr);
            end(child);
            return 1;
        }
        usleep(kPollMs * 1000);
    }
    XSelectInput(display, root, NoEventMask);

    std::printf("pid=%d window=%lu x=%d y=%d width=%d height=%d map_ms=%.2f paint_ms=%.2f\n",
                static_cast<int>(child), window, attributes.x, attributes.y, attributes.width,
                attributes.height, mapped - start, painted - start);
    std::fflush(stdout);

    std::string command;
    while (std::cin >> command && command != "end") {
        if (command == "pixel") {
            int x = 0, y = 0;
            std::cin >> x >> y;
            unsigned long p = 0;
            if (XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap)) {
                p = XGetPixel(image, 0, 0);
                XDestroyImage(image);
            }
            std::printf("%lu %lu %lu\n", (p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
            std::fflush(stdout);
        }
    }
    end(child);
    XCloseDisplay(display);
    return 0;
}
