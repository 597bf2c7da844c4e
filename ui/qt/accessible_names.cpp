// Spoken names and descriptions of the controls.
#include "ui/qt/accessible_names.h"

#include "ui/qt/qt_convert.h"

namespace ui::qt {

// Finds the words for a control: a combo box gives its current item, or nothing when none is
// current, and other kinds give their caption or, when that is blank, the name in their
// definition.
QString spoken_name(const Control& c) {
    if (c.kind() == Kind::combo_box) {
        const int current = c.current_item();
        if (current < 0 || current >= static_cast<int>(c.items().size())) return {};
        return display_text(c.items()[static_cast<std::size_t>(current)]);
    }
    // simplified() trims and collapses white space, so a caption of spaces alone counts as empty.
    const QString caption = display_text(c.caption_ref()).simplified();
    if (!caption.isEmpty()) return caption;
    return QString::fromStdString(c.looks.accessible.name);
}

QString spoken_description(const Control& c) {
    return QString::fromStdString(c.looks.accessible.description);
}

bool speaks(const Control& c) {
    return c.looks.accessible.role != Role::none;
}

}  // namespace ui::qt
