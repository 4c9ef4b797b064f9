#pragma once
// A desktop of the test's own for the desktop-handler look-ups: private XDG data and config
// folders with fake applications, each a script that appends the arguments it was started with
// to a log, one line per start. GIO reads these folders once per process, so make it before
// anything asks GIO for an application (in initTestCase) and keep it for the whole run.

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

namespace zorvant {

class FakeDesktop {
public:
    // Points the XDG variables at the fake desktop; the system's MIME database stays known.
    FakeDesktop() {
        for (const char* sub : {"data/applications", "config", "system-data", "system-config"}) {
            QDir().mkpath(dir_.filePath(sub));
        }
        QFile::link("/usr/share/mime", dir_.filePath("system-data/mime"));
        qputenv("XDG_DATA_HOME", QFile::encodeName(dir_.filePath("data")));
        qputenv("XDG_DATA_DIRS", QFile::encodeName(dir_.filePath("system-data")));
        qputenv("XDG_CONFIG_DIRS", QFile::encodeName(dir_.filePath("system-config")));
        qunsetenv("XDG_CURRENT_DESKTOP");
    }

    // Installs an application `name` as the default for `mimeType`, started with the field code
    // `field` (%u for an address, %f for a file's path). GIO also reads the defaults from the
    // data folder, so the settings folder may change meanwhile.
    void addHandler(const QString& name, const QByteArray& mimeType, const QByteArray& field) {
        setStartable(name, true);
        QFile entry(dir_.filePath("data/applications/" + name + ".desktop"));
        QVERIFY(entry.open(QIODevice::WriteOnly));
        entry.write("[Desktop Entry]\nType=Application\nName=" + name.toUtf8() +
                    "\nExec=" + QFile::encodeName(scriptPath(name)) + ' ' + field +
                    "\nMimeType=" + mimeType + ";\n");
        defaults_ += mimeType + '=' + name.toUtf8() + ".desktop\n";
        writeDefaults();
    }

    // Takes an application away again: its entry and its defaults. GIO notices the change a
    // moment later (it watches the folders), so wait for what it reports.
    void removeHandler(const QString& name) {
        QFile::remove(dir_.filePath("data/applications/" + name + ".desktop"));
        QByteArrayList kept;
        for (const QByteArray& line : defaults_.split('\n')) {
            if (!line.isEmpty() && !line.endsWith('=' + name.toUtf8() + ".desktop")) kept << line;
        }
        defaults_ = kept.isEmpty() ? QByteArray() : kept.join('\n') + '\n';
        writeDefaults();
    }

    // A handler that cannot be started: its script's interpreter is missing. The script is
    // replaced, not rewritten: one still being started cannot be opened for writing.
    void setStartable(const QString& name, bool startable) {
        QSaveFile script(scriptPath(name));
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write(QByteArray(startable ? "#!/bin/sh\n" : "#!/nonexistent/interpreter\n") +
                     "printf '%s\\n' \"$*\" >> '" + QFile::encodeName(logPath(name)) + "'\n");
        QVERIFY(script.commit());
        QFile::setPermissions(scriptPath(name),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // The lines logged so far, after waiting until there are `expected` of them; then a short
    // while longer, so that a start too many shows as well.
    QStringList waitForStarts(const QString& name, int expected) const {
        const QDeadlineTimer deadline(20000);
        while (starts(name).size() < expected && !deadline.hasExpired()) QThread::msleep(10);
        QThread::msleep(150);
        return starts(name);
    }

    QStringList starts(const QString& name) const {
        QFile log(logPath(name));
        if (!log.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

    void clearStarts(const QString& name) const { QFile::remove(logPath(name)); }

private:
    void writeDefaults() {
        QFile list(dir_.filePath("data/applications/mimeapps.list"));
        QVERIFY(list.open(QIODevice::WriteOnly | QIODevice::Truncate));
        list.write("[Default Applications]\n" + defaults_);
    }
    QString scriptPath(const QString& name) const { return dir_.filePath(name + ".sh"); }
    QString logPath(const QString& name) const { return dir_.filePath(name + ".log"); }

    QTemporaryDir dir_;
    QByteArray defaults_;
};

}  // namespace zorvant
