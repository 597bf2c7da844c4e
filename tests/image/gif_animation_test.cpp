// Animations decoded frame by frame as they are first shown: the frames are those a plain
// composition of the file gives, the count and delays are known from the start, damage
// found in a later frame leaves the frames before it showing, and the picture keeps the
// bytes it reads from.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>

#include "gif_fixture.h"
#include "ui/image/checked_decoders.h"
#include "ui/image/image.h"

namespace {

// Frame f, decoded first along with those before it, as a painter moving through the
// animation has it.
const ui::Image& decoded(ui::Picture& p, int f) {
    p.decode_through(f);
    return p.frame(f);
}

using fixture::encode_gif;
using fixture::GifFrame;
using fixture::solid_frame;
using ui::DecodeError;

// Global colour table: 0 black, 1 red, 2 green, 3 blue.
const std::vector<std::uint32_t> kColours = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};

struct Animation {
    const char* name;
    int width;
    int height;
    std::vector<std::uint32_t> colours;
    std::vector<GifFrame> frames;

    ui::Bytes file() const { return encode_gif(width, height, colours, frames); }
    std::vector<std::vector<std::uint32_t>> shown() const {
        return fixture::shown_frames(width, height, colours, frames);
    }
};

// Every disposal method, including restoring a frame drawn on a cleared rectangle.
Animation disposals() {
    GifFrame base = solid_frame(0, 0, 4, 4, 2);
    base.disposal = 1;
    GifFrame to_background = solid_frame(0, 0, 2, 2, 1);
    to_background.disposal = 2;
    GifFrame to_previous = solid_frame(1, 0, 2, 3, 1);
    to_previous.disposal = 3;
    GifFrame kept = solid_frame(0, 2, 2, 2, 3);
    kept.disposal = 1;
    return {"disposal methods",
            4,
            4,
            kColours,
            {base, to_background, to_previous, kept, solid_frame(3, 3, 1, 1, 0)}};
}

// Transparent indices over earlier frames, interlaced rows, local tables and frames that
// reach past the screen.
Animation transparency_interlace_and_clipping() {
    GifFrame interlaced;
    interlaced.width = 3;
    interlaced.height = 10;
    interlaced.interlaced = true;
    for (std::uint8_t i = 0; i < 30; ++i) interlaced.indices.push_back(i % 4);
    GifFrame see_through = solid_frame(1, 1, 2, 5, 2);
    see_through.transparent = 0;
    for (std::size_t i = 0; i < see_through.indices.size(); i += 3) see_through.indices[i] = 0;
    GifFrame local = solid_frame(0, 4, 2, 2, 1);
    local.local_colours = {0x000000, 0x123456};
    local.disposal = 2;
    GifFrame outside = solid_frame(2, 8, 4, 4, 3);
    outside.control = false;
    return {"transparency, interlace, local tables, clipping",
            3,
            10,
            kColours,
            {interlaced, see_through, local, outside}};
}

// Many colours: the palette overflows in the middle of the animation.
Animation palette_overflow() {
    std::vector<GifFrame> frames;
    for (std::uint32_t f = 0; f < 4; ++f) {
        GifFrame strip = solid_frame(static_cast<int>(f) * 8, 0, 96, 2, 0);
        for (std::size_t i = 0; i < strip.indices.size(); ++i)
            strip.indices[i] = static_cast<std::uint8_t>(i * 7 + f);
        for (std::uint32_t c = 0; c < 256; ++c) strip.local_colours.push_back(0x10000 * f + c);
        strip.transparent = 3;
        strip.disposal = static_cast<int>(f % 4);
        frames.push_back(strip);
    }
    return {"palette overflow", 100, 2, {}, frames};
}

// Frames of every kind mixed at random: rectangles, disposals, transparency, interlace.
Animation mixed() {
    std::minstd_rand random;
    const auto below = [&random](int n) {
        return static_cast<int>(random() % static_cast<unsigned>(n));
    };
    std::vector<GifFrame> frames;
    for (int f = 0; f < 24; ++f) {
        GifFrame frame;
        frame.left = below(12);
        frame.top = below(9);
        frame.width = 1 + below(12);
        frame.height = 1 + below(9);
        for (int i = 0; i < frame.width * frame.height; ++i)
            frame.indices.push_back(static_cast<std::uint8_t>(below(8)));
        frame.disposal = below(4);
        frame.transparent = below(3) == 0 ? -1 : below(8);
        frame.interlaced = below(2) == 0;
        frame.delay_cs = 2 + f;
        if (below(3) == 0) {
            for (int c = 0; c < 8; ++c)
                frame.local_colours.push_back(0x010101u * static_cast<std::uint32_t>(below(256)));
        }
        frames.push_back(frame);
    }
    return {"mixed at random",
            12,
            9,
            {0x000000, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0x00FFFF, 0xFF00FF, 0xFFFFFF},
            frames};
}

const std::vector<Animation>& animations() {
    static const std::vector<Animation> all = {disposals(), transparency_interlace_and_clipping(),
                                               palette_overflow(), mixed()};
    return all;
}

// The pixels of a frame as 0xAARRGGBB, whether it is held indexed or as colours.
std::vector<std::uint32_t> pixels_of(const ui::Image& image) {
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) pixels.push_back(image.at(x, y));
    return pixels;
}

// Where frame k's records begin: giflib writes frame by frame, so where the file of the
// frames before k ends, less its trailer.
std::size_t frame_start(const Animation& a, std::size_t k) {
    const std::vector<GifFrame> before(a.frames.begin(),
                                       a.frames.begin() + static_cast<std::ptrdiff_t>(k));
    return encode_gif(a.width, a.height, a.colours, before).size() - 1;
}

// Where frame k's image descriptor begins.
std::size_t descriptor_start(const Animation& a, std::size_t k) {
    return frame_start(a, k) + (a.frames[k].control ? 8 : 0);
}

// Where the compressed data of frame k begins: its first byte after the sub-block size.
std::size_t data_start(const Animation& a, std::size_t k) {
    const std::size_t local = a.frames[k].local_colours.size() * 3;
    return descriptor_start(a, k) + 10 + local + 2;
}

void put16(ui::Bytes& b, std::size_t at, int v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

// Damage to one frame's compressed data that only decoding it finds.
struct DataDamage {
    const char* name;
    DecodeError expected;
    std::function<void(ui::Bytes&, const Animation&, std::size_t frame)> apply;
};

const std::vector<DataDamage>& data_damages() {
    static const std::vector<DataDamage> all = {
        {"first code is the end code", DecodeError::bad_lzw_data,
         [](ui::Bytes& b, const Animation& a, std::size_t k) {
             // Codes are one bit wider than the code size the data starts with and are
             // packed from the lowest bit up; the end code follows the clear code.
             const std::size_t at = data_start(a, k);
             const int code_size = b[at - 2];
             const unsigned mask = (1u << (code_size + 1)) - 1;
             const unsigned end_code = (1u << code_size) + 1;
             const unsigned first = (b[at] | (unsigned{b[at + 1]} << 8)) & ~mask;
             b[at] = static_cast<std::uint8_t>(first | end_code);
             b[at + 1] = static_cast<std::uint8_t>((first | end_code) >> 8);
         }},
        {"frame taller than its data", DecodeError::bad_lzw_data,
         [](ui::Bytes& b, const Animation& a, std::size_t k) {
             put16(b, descriptor_start(a, k) + 7, a.frames[k].height + 40);
         }},
    };
    return all;
}

// Each frame is the one a plain composition of the file shows, read in order or starting
// from the last, or all decoded at once; the count and every delay are right before any
// frame is read.
TEST(GifAnimation, FramesAreThoseOfAPlainComposition) {
    for (const Animation& a : animations()) {
        const ui::Bytes file = a.file();
        const auto shown = a.shown();
        const ui::Decoded<ui::Picture> every = ui::decode_gif_checked(file);
        ASSERT_TRUE(every.ok()) << a.name << ": " << every.message;
        ASSERT_EQ(every.value.frame_count(), static_cast<int>(a.frames.size())) << a.name;
        for (int f = 0; f < every.value.frame_count(); ++f) {
            EXPECT_EQ(pixels_of(every.value.frame(f)), shown[static_cast<std::size_t>(f)])
                << a.name << ", frame " << f << ", all decoded at once";
        }
        for (const bool last_first : {false, true}) {
            ui::Picture p = ui::decode_gif(file);
            ASSERT_EQ(p.frame_count(), static_cast<int>(a.frames.size())) << a.name;
            EXPECT_EQ(p.width(), a.width) << a.name;
            EXPECT_EQ(p.height(), a.height) << a.name;
            for (int f = 0; f < p.frame_count(); ++f) {
                const GifFrame& written = a.frames[static_cast<std::size_t>(f)];
                EXPECT_EQ(p.delay_ms(f), written.control ? written.delay_cs * 10 : 100)
                    << a.name << ", frame " << f;
            }
            if (last_first) decoded(p, p.frame_count() - 1);
            for (int f = 0; f < p.frame_count(); ++f) {
                EXPECT_EQ(pixels_of(decoded(p, f)), shown[static_cast<std::size_t>(f)])
                    << a.name << ", frame " << f << (last_first ? ", last read first" : "");
            }
        }
    }
}

// Frames after the first are decoded from the file when first asked for, not before: the
// count and delays come from the start, and data damaged after decoding began is what
// the later frames find.
TEST(GifAnimation, LaterFramesAreDecodedWhenFirstAskedFor) {
    const Animation a = disposals();
    ui::Bytes file = a.file();
    ui::Picture p = ui::decode_gif(file, ui::FileLifetime::program);
    ASSERT_EQ(p.frame_count(), 5);
    for (int f = 0; f < 5; ++f) EXPECT_EQ(p.delay_ms(f), 40);
    data_damages().front().apply(file, a, 1);
    const auto shown = a.shown();
    for (int f = 4; f >= 0; --f) EXPECT_EQ(pixels_of(decoded(p, f)), shown[0]) << "frame " << f;
}

// A frame k > 0 whose data is damaged leaves a sound picture of the full frame count:
// frames before k as they are, k and every later one showing frame k - 1, however often
// they are asked for; decoding every frame at once names the damage.
TEST(GifAnimation, DamagedLaterFrameRepeatsTheLastGoodOne) {
    for (const Animation& a : animations()) {
        const auto shown = a.shown();
        for (const DataDamage& damage : data_damages()) {
            for (const std::size_t k : {std::size_t{1}, a.frames.size() / 2, a.frames.size() - 1}) {
                ui::Bytes file = a.file();
                damage.apply(file, a, k);
                ui::Picture p = ui::decode_gif(file);
                const std::string what =
                    std::string(a.name) + ", " + damage.name + " in frame " + std::to_string(k);
                ASSERT_EQ(p.frame_count(), static_cast<int>(a.frames.size())) << what;
                EXPECT_EQ(ui::decode_gif_checked(file).error, damage.expected) << what;
                for (int round = 0; round < 2; ++round) {
                    for (int f = 0; f < p.frame_count(); ++f) {
                        const auto expected = shown[std::min(static_cast<std::size_t>(f), k - 1)];
                        EXPECT_EQ(pixels_of(decoded(p, f)), expected) << what << ", frame " << f;
                    }
                }
            }
        }
    }
}

// Damage in the first frame's data, or anywhere in the block structure, sizes or budget
// of any frame, gives an empty picture and the error that names the fault.
TEST(GifAnimation, DamageFoundAtTheStartIsEmpty) {
    const Animation a = disposals();
    const std::size_t last = a.frames.size() - 1;
    struct Case {
        std::string name;
        DecodeError expected;
        std::function<void(ui::Bytes&)> damage;
    };
    std::vector<Case> cases;
    for (const DataDamage& d : data_damages()) {
        cases.push_back({std::string(d.name) + " in frame 0", d.expected,
                         [&d, &a](ui::Bytes& b) { d.apply(b, a, 0); }});
    }
    cases.push_back({"last frame's data cut short", DecodeError::truncated, [&](ui::Bytes& b) {
                         b.resize(data_start(a, last) + 1);
                         b.push_back(0x3B);
                     }});
    cases.push_back({"code size 12 in the last frame", DecodeError::bad_lzw_data,
                     [&](ui::Bytes& b) { b[data_start(a, last) - 2] = 12; }});
    cases.push_back({"unknown record before the last frame", DecodeError::bad_record,
                     [&](ui::Bytes& b) { b[frame_start(a, last)] = 0x99; }});
    cases.push_back({"last frame over 16384 wide", DecodeError::too_large,
                     [&](ui::Bytes& b) { put16(b, descriptor_start(a, last) + 5, 20000); }});
    cases.push_back({"short graphic control before the last frame", DecodeError::truncated,
                     [&](ui::Bytes& b) { b[frame_start(a, last) + 2] = 2; }});
    cases.push_back({"no trailer", DecodeError::truncated, [](ui::Bytes& b) { b.pop_back(); }});
    for (const Case& c : cases) {
        ui::Bytes file = a.file();
        c.damage(file);
        EXPECT_TRUE(ui::decode_gif(file).empty()) << c.name;
        const ui::Decoded<ui::Picture> checked = ui::decode_gif_checked(file);
        EXPECT_EQ(checked.error, c.expected) << c.name << ": " << checked.message;
    }

    // Without a global colour table, a later frame whose local table is taken away.
    GifFrame coloured = solid_frame(0, 0, 2, 2, 1);
    coloured.local_colours = kColours;
    const Animation local_only{"local tables only", 2, 2, {}, {coloured, coloured}};
    ui::Bytes file = local_only.file();
    ASSERT_FALSE(ui::decode_gif(file).empty());
    const std::size_t flags = descriptor_start(local_only, 1) + 9;
    ASSERT_EQ(file[flags] & 0x80, 0x80);
    file[flags] &= 0x7F;
    file.erase(file.begin() + static_cast<std::ptrdiff_t>(flags + 1),
               file.begin() + static_cast<std::ptrdiff_t>(flags + 1 + 3 * kColours.size()));
    EXPECT_TRUE(ui::decode_gif(file).empty());
    EXPECT_EQ(ui::decode_gif_checked(file).error, DecodeError::bad_colour_table);

    // A screen of 2^24 pixels and frames of one: the fourth frame takes the animation past
    // its 2^26-pixel budget.
    const std::vector<GifFrame> tiny(3, solid_frame(0, 0, 1, 1, 1));
    EXPECT_EQ(ui::decode_gif(encode_gif(4096, 4096, kColours, tiny)).frame_count(), 3);
    std::vector<GifFrame> one_more = tiny;
    one_more.push_back(solid_frame(0, 0, 1, 1, 2));
    EXPECT_TRUE(ui::decode_gif(encode_gif(4096, 4096, kColours, one_more)).empty());
    EXPECT_EQ(ui::decode_gif_checked(encode_gif(4096, 4096, kColours, one_more)).error,
              DecodeError::too_large);
}

// Decoded from bytes that last only for the call, an animation keeps a copy: its later
// frames decode right after the bytes are overwritten and freed.
TEST(GifAnimation, PictureOutlivesTheBytesItWasDecodedFrom) {
    for (const Animation& a : animations()) {
        auto file = std::make_unique<ui::Bytes>(a.file());
        ui::Picture p = ui::decode_gif(*file);
        std::fill(file->begin(), file->end(), std::uint8_t{0});
        file.reset();
        const auto shown = a.shown();
        ASSERT_EQ(p.frame_count(), static_cast<int>(shown.size())) << a.name;
        for (int f = 0; f < p.frame_count(); ++f)
            EXPECT_EQ(pixels_of(decoded(p, f)), shown[static_cast<std::size_t>(f)]) << a.name;
    }
}

// Bytes given shared are read where they lie: an animation holds them until its last
// frame is decoded and no longer; a single frame does not hold them at all.
TEST(GifAnimation, SharedBytesAreHeldUntilTheLastFrameDecodes) {
    const Animation a = disposals();
    const auto file = std::make_shared<const ui::Bytes>(a.file());
    ui::Picture p = ui::decode_gif(file);
    EXPECT_EQ(file.use_count(), 2);
    decoded(p, 3);
    EXPECT_EQ(file.use_count(), 2);
    EXPECT_EQ(pixels_of(decoded(p, 4)), a.shown()[4]);
    EXPECT_EQ(file.use_count(), 1);

    const Animation still{"one frame", 2, 2, kColours, {solid_frame(0, 0, 2, 2, 1)}};
    const auto still_file = std::make_shared<const ui::Bytes>(still.file());
    ui::Picture q = ui::decode_gif(still_file);
    ASSERT_EQ(q.frame_count(), 1);
    EXPECT_EQ(still_file.use_count(), 1);
}

}  // namespace
