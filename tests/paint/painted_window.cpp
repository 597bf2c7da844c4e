// The offscreen window of the paint tests.
#include "painted_window.h"

#include <QApplication>
#include <QStyleFactory>
#include <QTest>
#include <cstdlib>

#include "ui/qt/qt_convert.h"

namespace paint_testing {

void ensure_application() {
    if (QApplication::instance()) return;
    // CTest sets these; a run by hand gets them too.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR")) qputenv("QT_SCALE_FACTOR", "1");
    static int argc = 1;
    static char name[] = "paint_tests";
    static char* argv[] = {name, nullptr};
    // Never destroyed: Qt's own globals go first at exit, and the application must not
    // outlive them. Still reachable through this pointer, so no leak is reported.
    static QApplication* application = new QApplication(argc, argv);
    (void)application;
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

PaintedWindow::PaintedWindow(int preface_draw) {
    random.script = {preface_draw};
    services.close_with(frame);
    w.connect(services, frame.canvas());
    main.create();
    frame.show();
    QApplication::processEvents();
}

QImage PaintedWindow::render() {
    return canvas().grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QRect PaintedWindow::rect(std::string_view name) const {
    return ui::qt::to_qrect(w.client_rect(w[name]));
}

QPoint PaintedWindow::centre(std::string_view name) const {
    return rect(name).center();
}

QColor PaintedWindow::face() const {
    return frame.palette().color(QPalette::Window);
}

void PaintedWindow::click(QPoint p) {
    QTest::mouseClick(&canvas(), Qt::LeftButton, Qt::NoModifier, p);
}

int count_pixels(const QImage& image, const QRect& area, const std::function<bool(QColor)>& match) {
    int n = 0;
    const QRect r = area & image.rect();
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            if (match(image.pixelColor(x, y))) ++n;
        }
    }
    return n;
}

bool near(QColor a, QColor b, int tolerance) {
    return std::abs(a.red() - b.red()) <= tolerance &&
           std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

bool dark(QColor c) {
    return c.lightness() < 110;
}

bool line(QColor c, QColor face) {
    return c.lightness() < face.lightness() - 40;
}

}  // namespace paint_testing
