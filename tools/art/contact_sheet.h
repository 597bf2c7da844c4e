// A contact sheet of all the art, for judging it the way a player sees it: the 37 pictures at
// each tile size of the board, composited over white as the game composites them, and the
// window icon, fingerprint animation, logo and hand pointer beside them.
#pragma once

#include <QImage>
#include <QString>
#include <vector>

#include "gif_writer.h"

struct ArtSet {
    std::vector<QImage> pictures;  // picture numbers 0..36
    QImage icon;
    IndexedAnimation fingerprint;
    QImage logo;
    QImage hand;
};

QImage draw_contact_sheet(const ArtSet& art, const QString& label_family);
