// pack_pictures OUT IN0.png ... INn.png: decodes the PNG pictures in order and writes
// them as one picture group to OUT.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "assets/picture_group_writer.h"
#include "ui/image/image.h"

namespace {

// Failing to open is reported apart from content that does not decode, so main can tell a missing
// file from a bad picture. An empty file opens, gives no bytes and returns true; the decoder then
// has to judge it.
bool read_file(const char* path, ui::Bytes& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: pack_pictures OUT IN.png...\n");
        return 2;
    }
    std::vector<ui::Image> pictures;
    for (int i = 2; i < argc; ++i) {
        ui::Bytes file;
        if (!read_file(argv[i], file)) {
            std::fprintf(stderr, "pack_pictures: cannot read %s\n", argv[i]);
            return 1;
        }
        ui::Image image = ui::decode_png(file);
        if (image.empty()) {
            std::fprintf(stderr, "pack_pictures: %s is not a readable PNG\n", argv[i]);
            return 1;
        }
        pictures.push_back(std::move(image));
    }
    // The group is built in memory before OUT is opened, so an unreadable input or pictures that
    // do not fit together leave an existing OUT as it was.
    const ui::Bytes group = assets::write_picture_group(pictures);
    if (group.empty()) {
        std::fprintf(stderr, "pack_pictures: the pictures differ in size or are too large\n");
        return 1;
    }
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(group.data()),
              static_cast<std::streamsize>(group.size()));
    // Closing flushes what is still buffered, so a full disk may show only here; testing before
    // the close would miss it. The incomplete file is then removed, lest a later build step take
    // it for a finished one.
    out.close();
    if (!out) {
        std::fprintf(stderr, "pack_pictures: cannot write %s\n", argv[1]);
        std::remove(argv[1]);
        return 1;
    }
    return 0;
}
