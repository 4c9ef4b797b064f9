#pragma once
// The language manager: the list of languages (the built-in default language first, then one
// entry per language file found), the active language, and switching between them.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

#include "core/i18n/language_id.h"
#include "core/i18n/translatable_properties.h"

namespace zorvant {

class LanguageManager {
public:
    // The language of the built-in texts: entry 0 of the list, never read from a file. The
    // active language does not change.
    void SetDefaultLanguage(LanguageId id);

    // Adds the language files in `folder` that match `mask` ("*.lng") to the list, in the order
    // the file system lists them; a file whose header LANGID is 0 (low 16 bits) is not counted,
    // the default language's is counted but not listed, and a file for an ID already listed
    // replaces that entry's file in its place. Folders are skipped (descended into when
    // `recursive`). Files that cannot be read are skipped too (see scanErrors()). Returns the
    // number of files counted.
    int ScanLanguageFiles(const QString& folder, const QString& mask, bool recursive);

    // 1 plus the number of file entries.
    int LanguageListSize() const;
    // Index 0: the default language; 1 and up: the file entries. Throws AppError out of range.
    LanguageId LanguageIdAt(int index) const;
    // The system's name of that entry's language in the user's interface language.
    QString LanguageNameAt(int index) const;

    LanguageId ActiveLanguage() const { return active_; }
    // 0 for the default language and for an active language without an entry.
    int ActiveLanguageIndex() const;

    // Makes `id` active and applies its translations. The file of a listed language is read
    // whole at every call, also when it is already active; when `id` is already active nothing
    // else happens. An ID without an entry stands for the default language. A file that cannot
    // be read leaves everything unchanged and throws AppError.
    void SetActiveLanguage(LanguageId id);

    // Where the translatable properties go when a language is applied (the main window).
    void setPropertySink(PropertySink sink) { propertySink_ = std::move(sink); }

    // The files the scans met but could not read, each with the reason.
    const QStringList& scanErrors() const { return scanErrors_; }

private:
    struct FileEntry {
        LanguageId id;
        QByteArray path;  // the file system's own bytes
    };

    void scanFolder(const QByteArray& folder, const QByteArray& mask, bool recursive, int& counted);
    void takeFile(const QByteArray& path, int& counted);
    FileEntry* entryFor(LanguageId id);

    LanguageId defaultLanguage_ = kDefaultLanguage;
    // The built-in texts shown at start are the default language's.
    LanguageId active_ = kDefaultLanguage;
    std::vector<FileEntry> entries_;
    PropertySink propertySink_;
    QStringList scanErrors_;
};

// The one language manager of the program.
LanguageManager& TheLanguageManager();

}  // namespace zorvant
