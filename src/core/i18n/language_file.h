#pragma once
// Language files (*.lng): a header of key=value lines, the translations of the localized
// constants in the section [$CONSTANTS], and per window section the translations of that
// window's properties by numeric ID.

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringView>

namespace zorvant {

// The translations of one section: property ID to text.
using PropertyTranslations = QMap<int, QString>;

struct Translations {
    // Header entries as written; their values are not unescaped.
    QMap<QString, QString> header;
    // Constant name, in ASCII lower case, to text.
    QMap<QString, QString> constants;
    // Section name, case-folded, to the translations of that section.
    QMap<QString, PropertyTranslations> sections;

    // The translations of the named section (any letter case); null when the file has none.
    const PropertyTranslations* section(QStringView name) const;
    // The translation of the named constant (any ASCII case); null when the file has none.
    const QString* constant(QStringView name) const;
};

// Reads the language file at `path`. With `headerOnly`, reading stops at the first line that
// begins with "[" and only the header is filled (and read from the file). Throws AppError when
// the file cannot be opened or read, is no regular file or is larger than 16 MB, and with a
// two-line message ("Loading translations failed." / "Line N: ...") when a line is malformed.
// Bound: at most 16 MB of the file is read, with headerOnly in pieces from 64 KiB up to the
// header's end; what is read holds no more characters than the file has bytes.
Translations ReadLanguageFile(const QString& path, bool headerOnly);
// The same for a path given as the file system's own bytes.
Translations ReadLanguageFile(const QByteArray& nativePath, bool headerOnly);

// The same for a file's content.
Translations ParseLanguageData(const QByteArray& bytes, bool headerOnly);

// The header's LANGID entry as a decimal integer; 0 when it is missing or no number. Callers
// take its low 16 bits as the language ID.
int HeaderLanguageId(const Translations& translations);

}  // namespace zorvant
