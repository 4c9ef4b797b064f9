#include "gui/shell/layout_font.h"

#include <QFontDatabase>
#include <QHash>
#include <QStringList>

namespace zorvant {
namespace {

// Whether the font database knows `family` (by its name or an alias), asked once per name: for
// a named family that is not installed Qt would otherwise search all fonts for stand-ins at every
// font it loads, only to take the next family of the list in the end.
bool Installed(const QString& family) {
    static QHash<QString, bool> known;
    const auto found = known.constFind(family);
    if (found != known.constEnd()) return *found;
    return *known.insert(family, QFontDatabase::hasFamily(family));
}

}  // namespace

QFont LayoutFont(const QString& family, int pixelSize, bool bold) {
    QFont font;
    // Liberation Sans has Arial's metrics; DejaVu Sans is as wide and open as Tahoma, and is on
    // every Debian desktop.
    const bool tahoma = family == QLatin1String("Tahoma");
    QStringList families =
        tahoma ? QStringList{QStringLiteral("DejaVu Sans")}
               : QStringList{QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
    if (Installed(family)) families.prepend(family);
    font.setFamilies(families);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

}  // namespace zorvant
