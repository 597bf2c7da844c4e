// The bytes of an image file as a picture property holds them: taken over from whoever
// made them, or built into the program. Either way a copy of a PictureFile shares the
// bytes and keeps them valid, so a decoded picture may read from them for as long as it
// lives. Only assets/ can make a built-in file: nothing else can hand the model bytes that
// might die before it.
#pragma once

#include <memory>

#include "ui/image/decoded.h"
#include "ui/image/image.h"

namespace assets {
class BuiltInFiles;
}

namespace ui {

class PictureFile {
  public:
    // No file: the property holds no picture.
    PictureFile() = default;
    // Takes the bytes over; nothing is copied.
    PictureFile(Bytes&& bytes)  // NOLINT(google-explicit-constructor): a file is its bytes
        : owned_(bytes.empty() ? nullptr : std::make_shared<const Bytes>(std::move(bytes))),
          bytes_(owned_ ? ByteSpan(*owned_) : ByteSpan{}) {}

    bool empty() const { return bytes_.empty(); }
    ByteSpan bytes() const { return bytes_; }
    // The owner of bytes taken over; null for a built-in file, whose bytes never go.
    const std::shared_ptr<const Bytes>& owner() const { return owned_; }

  private:
    friend class assets::BuiltInFiles;
    explicit PictureFile(ByteSpan built_in) : bytes_(built_in) {}

    std::shared_ptr<const Bytes> owned_;
    ByteSpan bytes_;
};

// The picture a file holds, its decoder picked by the first bytes, with the error that
// emptied it when it cannot be read (bad_signature for bytes that begin as no picture
// format the program reads). Later frames of an animation are read from the file when
// asked for.
Decoded<Picture> decode_picture_checked(const PictureFile& file);
// The same picture; an empty one when it cannot be read.
Picture decode_picture(const PictureFile& file);

}  // namespace ui
