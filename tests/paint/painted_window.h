// The main window on the Qt backend, rendered offscreen: the real canvas, services and
// style, with the preface decision scripted, and helpers to sample what it painted.
#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <functional>
#include <string_view>

#include "app/main_window.h"
#include "scripted_random.h"
#include "ui/qt/main_frame.h"
#include "ui/qt/qt_services.h"

namespace paint_testing {

// Creates the application object once per test program, with the Fusion style.
void ensure_application();

class PaintedWindow {
  public:
    // `preface_draw` is what the preface decision draws: 1 or 2 show the panel.
    explicit PaintedWindow(int preface_draw);

  private:
    struct Application {
        Application() { ensure_application(); }
    } application_;  // first: the widgets below need it

  public:
    ui::qt::QtServices services;
    testing_support::ScriptedRandom random;
    app::MainWindow main{random};
    ui::Window& w = main.window();
    ui::qt::MainFrame frame{w};

    ui::Control& operator[](std::string_view name) const { return w[name]; }
    ui::qt::Canvas& canvas() { return frame.canvas(); }

    // The client area as painted now.
    QImage render();
    // A control's rectangle and centre in client coordinates.
    QRect rect(std::string_view name) const;
    QPoint centre(std::string_view name) const;
    // The platform's face colour.
    QColor face() const;

    // A left click through Qt's input path at a client point.
    void click(QPoint p);
};

// Pixels inside `area` of `image` for which `match` holds.
int count_pixels(const QImage& image, const QRect& area, const std::function<bool(QColor)>& match);
// Channels within `tolerance` of each other.
bool near(QColor a, QColor b, int tolerance = 24);
// Dark ink: text drawn in black or close to it.
bool dark(QColor c);
// A frame or border line: clearly darker than the face colour around it.
bool line(QColor c, QColor face);

}  // namespace paint_testing
