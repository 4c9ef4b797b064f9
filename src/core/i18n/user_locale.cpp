/*
 * Asks Qt's system locale, falling back to a point unless the separator is exactly one UTF-16
 * unit.
 */
#include "core/i18n/user_locale.h"

#include <QLocale>
#include <QString>

namespace zorvant {

QChar UserDecimalSeparator() {
    const QString point = QLocale::system().decimalPoint();
    return point.size() == 1 ? point.front() : QLatin1Char('.');
}

}  // namespace zorvant
