// The second floor of the start-up figure: what any Chinese interface pays before its
// first frame, the font system and the first CJK face, and nothing of the game. An empty
// window of the game's client size that paints one line of Chinese in the bold CJK face.
#include <QApplication>
#include <QFont>
#include <QPainter>
#include <QWidget>

namespace {

class ChineseTextWindow : public QWidget {
  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QFont font;
        // The face the game's Chinese text is set in, where it is installed.
        font.setFamilies({QStringLiteral("Noto Sans CJK SC"), QStringLiteral("sans-serif")});
        font.setPixelSize(29);
        font.setBold(true);
        painter.setFont(font);
        painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("少儿成长；专注教育"));
    }
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    ChineseTextWindow window;
    window.setFixedSize(576, 682);
    window.setWindowTitle(QStringLiteral("Chinese text"));
    window.show();
    return QApplication::exec();
}
