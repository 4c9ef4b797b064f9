#include "gui/shell/layout_font.h"

#include <QStringList>

namespace zorvant {

QFont LayoutFont(const QString& family, int pixelSize, bool bold) {
    QFont font;
    // Liberation Sans has Arial's metrics; DejaVu Sans is as wide and open as Tahoma, and is on
    // every Debian desktop.
    const bool tahoma = family == QLatin1String("Tahoma");
    font.setFamilies(tahoma ? QStringList{family, QStringLiteral("DejaVu Sans")}
                            : QStringList{family, QStringLiteral("Liberation Sans"),
                                          QStringLiteral("DejaVu Sans")});
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

}  // namespace zorvant
