#pragma once
// The settings kept between runs: named integer, text and boolean values in one flat INI file
// of "Name=value" lines. Reads never fail and fall back to the caller's default; every write
// goes to disk at once, replaces the file atomically and keeps the other lines.

#include <QString>
#include <QtGlobal>
#include <optional>

#include "core/settings/setting_keys.h"

namespace zorvant {

class SettingsStore {
public:
    // $XDG_CONFIG_HOME/Velmora/Zorvant/s2.1.ini, with ~/.config when XDG_CONFIG_HOME is unset.
    static QString defaultPath();

    explicit SettingsStore(QString filePath);
    const QString& filePath() const { return filePath_; }

    // Decimal, or hexadecimal after "$", "x" or "0x", with an optional sign; anything else,
    // like a missing value or file, reads as the default.
    qint32 ReadInteger(const QString& name, qint32 defaultValue) const;
    // "TRUE", "YES", "Y" and "FALSE", "NO", "N" in any case, else an integer (0 is false),
    // else the default.
    bool ReadBoolean(const QString& name, bool defaultValue) const;

    // Writes throw AppError naming the file when it cannot be written.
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
    void write(const IntegerSetting& setting, qint32 value) {
        WriteInteger(setting.name.toString(), value);
    }
    void write(const BooleanSetting& setting, bool value) {
        WriteBoolean(setting.name.toString(), value);
    }
    void write(const TextMark& mark) { WriteText(mark.name.toString(), mark.text.toString()); }

private:
    std::optional<QString> readStoredText(const QString& name) const;
    void storeValue(const QString& name, const QByteArray& value);
    [[noreturn]] void throwWriteError(const QString& reason) const;

    QString filePath_;
};

}  // namespace zorvant
