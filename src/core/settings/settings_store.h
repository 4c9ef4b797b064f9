#pragma once
// The settings kept between runs: named integer, text and boolean values in one flat INI file
// of "Name=value" lines. Reads never fail and fall back to the caller's default. A save writes
// its values to disk at once, all together: it replaces the file atomically, keeps the other
// lines, and holds a lock from its read of the file to the replacement, so two programs saving
// at once neither mix their values nor lose one another's.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <optional>

#include "core/settings/setting_keys.h"

namespace zorvant {

// The program's own file holds six short lines; a file beyond this is not its settings file.
inline constexpr qint64 kSettingsFileSizeLimit = 64 * 1024;

// One value of a save: its name and its text as the file holds it.
struct SettingValue {
    SettingValue(const IntegerSetting& setting, qint32 value);
    SettingValue(const BooleanSetting& setting, bool value);
    SettingValue(const TextMark& mark);

    QString name;
    QByteArray text;
};

// Bound: at most kSettingsFileSizeLimit (64 KiB) of the file is read, by every read and save; a
// larger file reads as none, and a save leaves it as it is and throws, as it does when the file
// would grow beyond the bound. A value read is one line's text, never longer than the file.
class SettingsStore {
public:
    // $XDG_CONFIG_HOME/Velmora/Zorvant/s<release>.ini, with ~/.config when XDG_CONFIG_HOME is unset
    // or not an absolute path; the home folder is the password database's when HOME is unset or
    // empty.
    static QString defaultPath();

    explicit SettingsStore(QString filePath);
    const QString& filePath() const { return filePath_; }

    // Decimal, or hexadecimal after "$", "x" or "0x", with an optional sign; anything else,
    // like a missing value or file, reads as the default.
    qint32 ReadInteger(const QString& name, qint32 defaultValue) const;
    // "TRUE", "YES", "Y" and "FALSE", "NO", "N" in any case, else an integer (0 is false),
    // else the default.
    bool ReadBoolean(const QString& name, bool defaultValue) const;

    // Writes the values in one replacement of the file (a later value of the same name wins).
    // Throws AppError naming the file when it cannot be written, or read in full first; nothing
    // is written then.
    void save(const QList<SettingValue>& values);

    // Saves of one value each.
    void WriteInteger(const QString& name, qint32 value);
    void WriteText(const QString& name, const QString& text);
    void WriteBoolean(const QString& name, bool value);

    // The program's own settings, by their entries in setting_keys.h.
    qint32 read(const IntegerSetting& setting) const {
        return ReadInteger(setting.name.toString(), setting.defaultValue);
    }
    bool read(const BooleanSetting& setting) const {
        return ReadBoolean(setting.name.toString(), setting.defaultValue);
    }
    void write(const IntegerSetting& setting, qint32 value) { save({{setting, value}}); }
    void write(const BooleanSetting& setting, bool value) { save({{setting, value}}); }
    void write(const TextMark& mark) { save({mark}); }

private:
    std::optional<QString> readStoredText(const QString& name) const;
    [[noreturn]] void throwWriteError(const QString& reason) const;

    QString filePath_;
};

}  // namespace zorvant
