// A picture property's file decoded through the checked entry the window uses: it says
// which check emptied the picture.
#include "ui/image/picture_file.h"

#include <gtest/gtest.h>

#include "icon_fixture.h"
#include "png_fixture.h"

namespace {

// The checked entry names the fault: bytes of no format it reads are a bad signature, a
// file of a format that stops short is that format's own error; a good file has none.
TEST(DecodePicture, TheCheckedEntryNamesTheFault) {
    const ui::Image pattern = fixture::pattern_image(3, 3);
    ui::Bytes png = fixture::encode_png(pattern);
    ui::Bytes short_png(png.begin(), png.begin() + 20);
    struct Case {
        const char* what;
        ui::Bytes file;
        ui::DecodeError error;
    };
    const Case cases[] = {
        {"an icon", fixture::make_icon_file(1, {{png}}), ui::DecodeError::bad_signature},
        {"text", ui::Bytes{'<', 'h', 't', 'm', 'l', '>'}, ui::DecodeError::bad_signature},
        {"a BMP's signature alone", ui::Bytes{'B', 'M'}, ui::DecodeError::truncated},
        {"a GIF's signature alone", ui::Bytes{'G', 'I', 'F', '8'}, ui::DecodeError::truncated},
        {"a PNG cut short", short_png, ui::DecodeError::damaged_png},
        {"a whole PNG", png, ui::DecodeError::none},
    };
    for (const Case& c : cases) {
        const ui::Decoded<ui::Picture> d =
            ui::decode_picture_checked(ui::PictureFile(ui::Bytes(c.file)));
        EXPECT_EQ(d.error, c.error) << c.what << ": " << d.message;
        EXPECT_EQ(d.value.empty(), c.error != ui::DecodeError::none) << c.what;
        EXPECT_EQ(d.message.empty(), c.error == ui::DecodeError::none) << c.what;
    }
}

}  // namespace
