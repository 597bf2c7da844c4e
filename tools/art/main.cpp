// Entry of the art generator. Draws the 37 pictures of the picture group, the window icon,
// the fingerprint animation, the logo and the hand pointer, and writes them into the output
// directory; with a second argument it also writes the contact sheet there.
//
//   stf_art <output-directory> [<contact-sheet.png>]
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImageWriter>
#include <cstdio>

#include "art_fonts.h"
#include "contact_sheet.h"
#include "cur_writer.h"
#include "fingerprint_animation.h"
#include "gif_writer.h"
#include "hand_pointer.h"
#include "ico_writer.h"
#include "logo_emblem.h"
#include "moon_icon.h"
#include "picture_set.h"

namespace {

// Encodes in memory, so the bytes can go to write_bytes as they are or be wrapped by ico_file
// first. A failed encode gives an empty array.
QByteArray png_bytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    // PNG is lossless, so this setting affects only encoding time and file size, not the pixels.
    writer.setQuality(0);  // the strongest compression
    if (!writer.write(image)) {
        return {};
    }
    return bytes;
}

bool write_bytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // The empty test comes first so that a failed encode never opens the path; opening with
    // Truncate would wipe a file left there by an earlier run.
    if (bytes.isEmpty() || !file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return false;
    }
    // A short write or the error value -1 both differ from the size. The flush hands buffered
    // bytes to the system while a failure can still be returned; the destructor would drop it.
    return file.write(bytes) == bytes.size() && file.flush();
}

// Hands ok back unchanged, so a call can be logged and folded into the running result in one
// expression.
bool report(bool ok, const QString& path) {
    std::fprintf(ok ? stdout : stderr, "%s %s\n", ok ? "wrote" : "FAILED to write",
                 qPrintable(QDir::toNativeSeparators(path)));
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    // A developer tool that never shows a window: draw without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        // Has to happen before the application object is built, because Qt picks its platform
        // plugin there. A value already set by the caller is kept.
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    // Entry 0 is the program name, so two or three entries mean one or two real arguments. Wrong
    // usage exits with 2, failed work with 1.
    if (args.size() < 2 || args.size() > 3) {
        std::fprintf(stderr, "usage: stf_art <output-directory> [<contact-sheet.png>]\n");
        return 2;
    }
    const QDir out(args.at(1));
    // mkpath also succeeds when the directory already exists, so a repeated run overwrites its
    // earlier output.
    if (!QDir().mkpath(out.path())) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(out.path()));
        return 1;
    }
    const std::optional<ArtFonts> fonts = load_art_fonts();
    if (!fonts) {
        std::fprintf(stderr,
                     "the Andika and Quicksand font files are needed "
                     "(fonts-sil-andika, fonts-quicksand)\n");
        return 1;
    }

    // Keeps every drawn image after it is written, because the contact sheet at the end is
    // composed from the same set.
    ArtSet art;
    bool ok = true;
    for (int k = 0; k < kPictureCount; ++k) {
        art.pictures.push_back(draw_picture(k, *fonts));
        // Pads the number to two digits, so 7 gives picture-07.png and the names sort in picture
        // order.
        const QString path =
            out.filePath(QStringLiteral("picture-%1.png").arg(k, 2, 10, QChar('0')));
        // report stands to the left of && ok on purpose: with the operands swapped, one failure
        // would short-circuit and the later files would not be written.
        ok = report(write_bytes(path, png_bytes(art.pictures.back())), path) && ok;
    }

    art.icon = draw_moon_icon();
    const QString icon_path = out.filePath(QStringLiteral("window-icon.ico"));
    ok = report(write_bytes(icon_path,
                            ico_file(png_bytes(art.icon), art.icon.width(), art.icon.height())),
                icon_path) &&
         ok;

    art.fingerprint = fingerprint_animation();
    const QString gif_path = out.filePath(QStringLiteral("fingerprint.gif"));
    ok = report(write_looping_gif(gif_path, art.fingerprint), gif_path) && ok;

    art.logo = draw_logo_emblem();
    const QString logo_path = out.filePath(QStringLiteral("logo.png"));
    ok = report(write_bytes(logo_path, png_bytes(art.logo)), logo_path) && ok;

    art.hand = draw_hand_pointer();
    const QString hand_path = out.filePath(QStringLiteral("hand.cur"));
    ok = report(write_bytes(hand_path, cur_file(art.hand, kHandHotSpot)), hand_path) && ok;

    if (args.size() == 3) {
        // Used as given, so a relative path is resolved against the working directory and not
        // against out.
        const QString sheet_path = args.at(2);
        ok =
            report(write_bytes(sheet_path, png_bytes(draw_contact_sheet(art, fonts->label_family))),
                   sheet_path) &&
            ok;
    }
    return ok ? 0 : 1;
}
