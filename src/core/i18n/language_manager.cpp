#include "core/i18n/language_manager.h"

#include <QDir>
#include <QFile>

#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "core/errors/app_error.h"
#include "core/i18n/language_file.h"
#include "core/i18n/language_name.h"

namespace zorvant {
namespace {

struct DirCloser {
    void operator()(DIR* dir) const { closedir(dir); }
};

}  // namespace

void LanguageManager::SetDefaultLanguage(LanguageId id) {
    defaultLanguage_ = id;
}

int LanguageManager::ScanLanguageFiles(const QString& folder, const QString& mask, bool recursive) {
    int counted = 0;
    // Entries keep full paths: a later switch reads the file again.
    const QByteArray absolute = QFile::encodeName(QDir(folder).absolutePath());
    scanFolder(absolute.endsWith('/') ? absolute : absolute + '/', QFile::encodeName(mask),
               recursive, counted);
    return counted;
}

// readdir gives the entries in the file system's own order, which the list keeps: it is not
// sorted. Masks match as on Windows, without regard to letter case. Paths stay the file
// system's bytes: a name that is no valid UTF-8 would not survive a round trip through QString.
void LanguageManager::scanFolder(const QByteArray& folder, const QByteArray& mask, bool recursive,
                                 int& counted) {
    const std::unique_ptr<DIR, DirCloser> dir(opendir(folder.constData()));
    if (!dir) return;  // no folder: no languages besides the default
    while (const dirent* entry = readdir(dir.get())) {
        const QByteArray name(entry->d_name);
        if (name == "." || name == "..") continue;
        const QByteArray path = folder + name;
        struct stat target {};
        if (stat(path.constData(), &target) != 0) continue;  // dangling link
        if (S_ISDIR(target.st_mode)) {
            struct stat self {};
            // Links to folders are not followed, so a loop of links cannot trap the scan.
            if (recursive && lstat(path.constData(), &self) == 0 && S_ISDIR(self.st_mode)) {
                scanFolder(path + '/', mask, recursive, counted);
            }
            continue;
        }
        if (fnmatch(mask.constData(), name.constData(), FNM_CASEFOLD) != 0) continue;
        // Only regular files: reading a pipe or a device could block or never end.
        if (!S_ISREG(target.st_mode)) continue;
        takeFile(path, counted);
    }
}

void LanguageManager::takeFile(const QByteArray& path, int& counted) {
    LanguageId id = 0;
    try {
        id = LanguageId(HeaderLanguageId(ReadLanguageFile(path, true)) & 0xFFFF);
    } catch (const AppError& error) {
        // One unreadable file does not cost the others their place in the list.
        scanErrors_.append(error.message());
        return;
    }
    if (id == 0) return;
    ++counted;
    if (id == defaultLanguage_) return;
    if (FileEntry* listed = entryFor(id)) {
        listed->path = path;
    } else {
        entries_.push_back({id, path});
    }
}

int LanguageManager::LanguageListSize() const {
    return 1 + int(entries_.size());
}

LanguageId LanguageManager::LanguageIdAt(int index) const {
    if (index == 0) return defaultLanguage_;
    if (index < 0 || index > int(entries_.size())) {
        throw AppError(QStringLiteral("List index out of bounds (%1)").arg(index));
    }
    return entries_[index - 1].id;
}

QString LanguageManager::LanguageNameAt(int index) const {
    return LanguageDisplayName(LanguageIdAt(index), InterfaceLocale());
}

int LanguageManager::ActiveLanguageIndex() const {
    if (active_ == defaultLanguage_) return 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].id == active_) return int(i) + 1;
    }
    return 0;
}

LanguageManager::FileEntry* LanguageManager::entryFor(LanguageId id) {
    const auto found = std::find_if(entries_.begin(), entries_.end(),
                                    [id](const FileEntry& entry) { return entry.id == id; });
    return found != entries_.end() ? &*found : nullptr;
}

void LanguageManager::SetActiveLanguage(LanguageId id) {
    std::optional<Translations> translations;
    if (id != defaultLanguage_) {
        if (const FileEntry* entry = entryFor(id)) {
            // Read at every call, so edits made to the file since are applied.
            translations = ReadLanguageFile(entry->path, false);
        } else {
            id = defaultLanguage_;
        }
    }
    if (id == active_) return;
    active_ = id;
    ApplyTranslations(translations ? &*translations : nullptr, propertySink_);
}

LanguageManager& TheLanguageManager() {
    static LanguageManager manager;
    return manager;
}

}  // namespace zorvant
