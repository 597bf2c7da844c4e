// The GIF writer over giflib's sequential encoding interface.
#include "gif_writer.h"

#include <gif_lib.h>

#include <QFile>
#include <array>

namespace {

// The smallest power-of-two table that holds the palette, as GIF colour tables must be.
int table_size(std::size_t colours) {
    // Starts at 2, the smallest table GIF allows; 80 colours give 128.
    int size = 2;
    while (static_cast<std::size_t>(size) < colours) {
        size *= 2;
    }
    return size;
}

// Turns a table size back into its bit depth: 128 gives 7.
int bits_for(int size) {
    int bits = 1;
    while ((1 << bits) < size) {
        ++bits;
    }
    return bits;
}

bool put_loop_extension(GifFileType* gif) {
    static const char kApplication[] = "NETSCAPE2.0";
    std::array<GifByteType, 3> loop = {1, 0, 0};  // sub-block 1, loop count 0 = forever
    // The calls must run in this order, and && stops at the first one that fails.
    return EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
           EGifPutExtensionBlock(gif, 11, kApplication) == GIF_OK &&
           EGifPutExtensionBlock(gif, static_cast<int>(loop.size()), loop.data()) == GIF_OK &&
           EGifPutExtensionTrailer(gif) == GIF_OK;
}

bool put_frame(GifFileType* gif, const IndexedAnimation& animation,
               const std::vector<std::uint8_t>& frame) {
    GraphicsControlBlock control{};
    // Each frame covers the whole canvas, so the previous one can stay in place and simply be
    // painted over.
    control.DisposalMode = DISPOSE_DO_NOT;
    control.UserInputFlag = false;
    control.DelayTime = animation.delay_centiseconds;
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    std::array<GifByteType, 4> extension{};
    // Packs the control block into the four bytes the extension stores.
    EGifGCBToExtension(&control, extension.data());
    // The graphics control extension applies to the image that follows it, so it has to come
    // before the image descriptor.
    if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(extension.size()),
                         extension.data()) != GIF_OK) {
        return false;
    }
    // The null colour map makes the frame use the global table.
    if (EGifPutImageDesc(gif, 0, 0, animation.width, animation.height, false, nullptr) != GIF_OK) {
        return false;
    }
    // giflib takes a pointer to mutable pixels, while the frame is const, so each row goes through
    // this copy.
    std::vector<GifPixelType> line(static_cast<std::size_t>(animation.width));
    for (int y = 0; y < animation.height; ++y) {
        const auto start = static_cast<std::size_t>(y) * static_cast<std::size_t>(animation.width);
        for (std::size_t x = 0; x < line.size(); ++x) {
            line[x] = frame[start + x];
        }
        if (EGifPutLine(gif, line.data(), animation.width) != GIF_OK) {
            return false;
        }
    }
    return true;
}

}  // namespace

// Palette and frame sizes are checked before the file is opened, so bad input leaves a file
// already at the path untouched. The size check also keeps put_frame from reading past the end of
// a frame.
bool write_looping_gif(const QString& path, const IndexedAnimation& animation) {
    const std::size_t pixels =
        static_cast<std::size_t>(animation.width) * static_cast<std::size_t>(animation.height);
    if (animation.palette.empty() || animation.palette.size() > 256) {
        return false;
    }
    for (const auto& frame : animation.frames) {
        if (frame.size() != pixels) {
            return false;
        }
    }

    const int size = table_size(animation.palette.size());
    // Entries beyond the palette stay black; they only fill the table up to its power of two.
    std::vector<GifColorType> colours(static_cast<std::size_t>(size), GifColorType{0, 0, 0});
    for (std::size_t i = 0; i < animation.palette.size(); ++i) {
        colours[i] = GifColorType{static_cast<GifByteType>(qRed(animation.palette[i])),
                                  static_cast<GifByteType>(qGreen(animation.palette[i])),
                                  static_cast<GifByteType>(qBlue(animation.palette[i]))};
    }
    ColorMapObject* map = GifMakeMapObject(size, colours.data());
    if (map == nullptr) {
        return false;
    }

    int error = 0;
    const QByteArray name = path.toLocal8Bit();
    // False lets giflib overwrite an existing file.
    GifFileType* gif = EGifOpenFileName(name.constData(), false, &error);
    if (gif == nullptr) {
        GifFreeMapObject(map);
        return false;
    }
    // Selects GIF89a, which the extensions need; it must be set before the screen descriptor,
    // because that call writes the version header.
    EGifSetGifVersion(gif, true);
    bool ok =
        EGifPutScreenDesc(gif, animation.width, animation.height, bits_for(size), 0, map) == GIF_OK;
    // The loop extension belongs ahead of the first frame. Once a step fails, ok stays false and
    // the remaining writes are skipped, but control still reaches the clean-up below.
    ok = ok && put_loop_extension(gif);
    for (const auto& frame : animation.frames) {
        ok = ok && put_frame(gif, animation, frame);
    }
    // giflib keeps its own copy of the map, so this one is freed here whether or not writing
    // succeeded.
    GifFreeMapObject(map);
    // Closing writes the GIF trailer, so a failure here counts as a failed write even if each
    // frame went through.
    if (EGifCloseFile(gif, &error) != GIF_OK) {
        return false;
    }
    // giflib creates the file readable by its owner only; the others are ordinary files.
    QFile::setPermissions(
        path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    return ok;
}
