#include "gui/shell/layout_font.h"

#include <QStringList>

namespace zorvant {

QFont LayoutFont(const QString& family, int pixelSize, bool bold) {
    QFont font;
    // Liberation Sans has Arial's metrics; DejaVu Sans is on every Debian desktop.
    font.setFamilies({family, QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

}  // namespace zorvant
