// Icon files holding a single image stored as PNG.
#pragma once

#include <QByteArray>

// The bytes of an icon file (header type 1, one directory entry) whose one image is the given
// PNG file of width x height pixels at 32 bits; both sides must be 1..255.
QByteArray ico_file(const QByteArray& png, int width, int height);
