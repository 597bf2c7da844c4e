// Press to frame on the Qt backend offscreen: a Start press on a 6 x 6 board followed by
// a full paint of the client area into an image, and a repaint of the unchanged window,
// which must come from the cache of scaled pictures.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStyleFactory>

#include "app/main_window.h"
#include "headless_game.h"
#include "names/controls.h"
#include "names/texts.h"
#include "ui/qt/main_frame.h"
#include "ui/qt/qt_services.h"

namespace {

// The real canvas, platform and style, without a display.
struct OffscreenGame {
    ui::qt::QtServices services;
    bench::FixedRandom random;
    app::MainWindow main{random};
    ui::Window& w = main.window();
    ui::qt::MainFrame frame{w};
    QImage image{w.client_width(), w.client_height(), QImage::Format_ARGB32_Premultiplied};

    OffscreenGame() {
        services.close_with(frame);
        w.connect(services, frame.canvas());
        main.create();
        frame.show();
        QApplication::processEvents();
        click(names::size_list);
        w.choose_item(3);  // 6x6
        QApplication::processEvents();
    }

    void click(std::string_view name) {
        const ui::Rect r = w.client_rect(w[name]);
        const ui::Point centre{r.left + r.width / 2, r.top + r.height / 2};
        w.press(centre);
        w.release(centre);
    }

    // Every control painted, as after an expose of the whole window.
    void paint() {
        QPainter painter(&image);
        frame.canvas().render(&painter);
    }
};

// Made by main once the application exists, and gone before it.
OffscreenGame* the_game = nullptr;

OffscreenGame& game() {
    return *the_game;
}

void press_to_frame_6x6(benchmark::State& state) {
    OffscreenGame& g = game();
    for (auto _ : state) {
        g.w[names::start].set_caption(texts::start);
        g.click(names::start);
        g.paint();
        state.PauseTiming();
        QApplication::processEvents();  // the queued repaints of the real window
        state.ResumeTiming();
    }
}
BENCHMARK(press_to_frame_6x6)->Unit(benchmark::kMillisecond);

void unchanged_repaint(benchmark::State& state) {
    OffscreenGame& g = game();
    g.paint();
    for (auto _ : state) g.paint();
}
BENCHMARK(unchanged_repaint)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_SCALE_FACTOR", "1");
    QApplication application(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    OffscreenGame game;
    the_game = &game;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
