// Which glyph and colour each picture number gets, and the frame every picture carries.
#include "picture_set.h"

#include <array>

#include "letter_picture.h"
#include "numeral_picture.h"
#include "picture_frame.h"

namespace {

// The 26 letters from here end at 36, which matches kPictureCount = 37.
constexpr int kFirstLetter = 11;
constexpr int kDigitRingAlpha = 148;
constexpr int kLetterRingAlpha = 192;

// Plate colours of the digits 1..9 and then 0.
constexpr std::array<QRgb, 10> kPlateColours = {
    0xffe8364f,  // 1 red-pink
    0xfff57a1c,  // 2 orange
    0xfff0a500,  // 3 amber
    0xff7fb62a,  // 4 yellow-green
    0xff119c8f,  // 5 teal
    0xff26a3e0,  // 6 sky blue
    0xff2f5ed4,  // 7 blue
    0xff4b7aa6,  // 8 steel blue
    0xff8b45c4,  // 9 purple
    0xffec5aa5,  // 0 pink
};

enum class Hue { blue, yellow, purple, green, red, orange, yellow_green, pink };

// Colours are opaque 0xAARRGGBB values. A new Hue needs a case here, or it falls through to the
// black at the end.
QRgb letter_colour(Hue hue) {
    switch (hue) {
        case Hue::blue:
            return 0xff2d7fe0;
        case Hue::yellow:
            return 0xffffd21f;
        case Hue::purple:
            return 0xff9a4fd0;
        case Hue::green:
            return 0xff22a84a;
        case Hue::red:
            return 0xffe8302c;
        case Hue::orange:
            return 0xffff8a1a;
        case Hue::yellow_green:
            return 0xffa5d22f;
        case Hue::pink:
            return 0xffff5fa8;
    }
    // Reached only when hue matches none of the cases; it gives the function a value on every
    // path.
    return 0xff000000;
}

// Colours of the letters a..z.
constexpr std::array<Hue, 26> kLetterHues = {
    Hue::blue,         Hue::yellow,       Hue::purple, Hue::green,  Hue::red,          Hue::orange,
    Hue::yellow_green, Hue::pink,         Hue::blue,   Hue::yellow, Hue::purple,       Hue::green,
    Hue::red,          Hue::yellow_green, Hue::pink,   Hue::orange, Hue::blue,         Hue::yellow,
    Hue::purple,       Hue::green,        Hue::red,    Hue::orange, Hue::yellow_green, Hue::pink,
    Hue::blue,         Hue::yellow,
};

}  // namespace

// number must lie in 0..36, since it is turned into table indices without a check.
QImage draw_picture(int number, const ArtFonts& fonts) {
    QImage picture;
    if (number == 0) {
        // Transparent white, in the 32-bit straight-alpha format that apply_picture_frame writes
        // to.
        picture = QImage(kPictureSize, kPictureSize, QImage::Format_ARGB32);
        picture.fill(qRgba(255, 255, 255, 0));
    } else if (number < kFirstLetter) {
        // The remainder turns picture 10 into the digit 0, while its colour index is 9, the last
        // plate entry. Picture 7 gives digit 7 and index 6.
        const int digit = number % 10;
        picture = draw_numeral_picture(glyph_outline(fonts.numerals, QChar('0' + digit)),
                                       kPlateColours[static_cast<std::size_t>(number - 1)]);
    } else {
        // Picture 11 gives index 0 and the letter a; picture 36 gives index 25 and z, the last
        // entry of kLetterHues.
        const int index = number - kFirstLetter;
        // Measured on the x and not on the letter being drawn, so every letter is handed the same
        // reference height.
        const LetterScale scale{glyph_outline(fonts.letters, QChar('x')).boundingRect().height()};
        picture = draw_letter_picture(glyph_outline(fonts.letters, QChar('a' + index)), scale,
                                      letter_colour(kLetterHues[static_cast<std::size_t>(index)]));
    }
    // Comes last because it overwrites the two outer rings of whatever was drawn. The blank
    // picture 0 takes the digit alpha.
    apply_picture_frame(picture, number < kFirstLetter ? kDigitRingAlpha : kLetterRingAlpha);
    return picture;
}
