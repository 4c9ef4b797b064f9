#pragma once
// A desktop of the test's own for the desktop-handler look-ups: private XDG data and config
// folders with fake applications, each a script that appends the arguments it was started with
// to a log, one line per start. GIO reads these folders once per process, so make it before
// anything asks GIO for an application (in initTestCase) and keep it for the whole run.

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QSaveFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include "core/web/desktop_handler.h"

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
        writeScript(scriptPath(name), "#!/bin/sh\n", logPath(name));
        writeScript(brokenScriptPath(name), "#!/nonexistent/interpreter\n", logPath(name));
        handlers_.insert(name, {mimeType, field});
        writeEntry(name, scriptPath(name));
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

    // A handler that cannot be started: its entry names a script whose interpreter is missing.
    // The entry changes, not the script: GIO starts a handler through a helper that runs the
    // script a moment later, and a start asked for before the change must still fail after it.
    // Returns once GIO reports the handler's new command.
    void setStartable(const QString& name, bool startable) {
        const QString script = startable ? scriptPath(name) : brokenScriptPath(name);
        writeEntry(name, script);
        const QByteArray type = handlers_.value(name).mimeType;
        QTRY_VERIFY_WITH_TIMEOUT(
            DefaultHandlerCommand(type.constData()).value_or(QString()).contains(script), 20000);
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
    struct Handler {
        QByteArray mimeType;
        QByteArray field;
    };

    // The script logs its arguments; the interpreter line decides whether it can start at all.
    static void writeScript(const QString& path, const QByteArray& interpreter,
                            const QString& log) {
        QSaveFile script(path);
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write(interpreter + "printf '%s\\n' \"$*\" >> '" + QFile::encodeName(log) + "'\n");
        QVERIFY(script.commit());
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    void writeEntry(const QString& name, const QString& script) {
        const Handler handler = handlers_.value(name);
        QSaveFile entry(dir_.filePath("data/applications/" + name + ".desktop"));
        QVERIFY(entry.open(QIODevice::WriteOnly));
        entry.write("[Desktop Entry]\nType=Application\nName=" + name.toUtf8() +
                    "\nExec=" + QFile::encodeName(script) + ' ' + handler.field +
                    "\nMimeType=" + handler.mimeType + ";\n");
        QVERIFY(entry.commit());
    }
    void writeDefaults() {
        QFile list(dir_.filePath("data/applications/mimeapps.list"));
        QVERIFY(list.open(QIODevice::WriteOnly | QIODevice::Truncate));
        list.write("[Default Applications]\n" + defaults_);
    }
    QString scriptPath(const QString& name) const { return dir_.filePath(name + ".sh"); }
    QString brokenScriptPath(const QString& name) const {
        return dir_.filePath(name + "-broken.sh");
    }
    QString logPath(const QString& name) const { return dir_.filePath(name + ".log"); }

    QTemporaryDir dir_;
    QByteArray defaults_;
    QHash<QString, Handler> handlers_;
};

}  // namespace zorvant
