// Cursor files holding a single 32-bit image with its hot spot.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QPoint>

// The bytes of a cursor file (header type 2, one directory entry carrying the hot spot) whose
// image is stored as a device-independent bitmap: 32-bit colour with straight alpha, rows
// bottom-up, followed by the 1-bit AND mask (1 where the image is fully transparent).
// The image must be Format_ARGB32 and at most 255 pixels on each side.
QByteArray cur_file(const QImage& image, QPoint hot_spot);
