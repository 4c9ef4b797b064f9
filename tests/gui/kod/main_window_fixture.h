#pragma once
// What the main window's tests share: a fresh window over a settings folder of its own, and the
// messages it shows, recorded instead of shown.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <vector>

#include "gui/kod/kod.h"
#include "gui/shell/messages.h"

namespace zorvant {

class MainWindowFixture {
protected:
    // From each test's init() and cleanup().
    void setUpWindowTest() {
        configHome_ = std::make_unique<QTemporaryDir>();
        qputenv("XDG_CONFIG_HOME", configHome_->path().toUtf8());
        messages_.clear();
        SetMessagePresenterForTesting([this](const ShownMessage& m) { messages_.push_back(m); });
    }
    void tearDownWindowTest() {
        form_.reset();
        store_.reset();
        SetMessagePresenterForTesting({});
    }

    // A new main window, optionally over a settings file with the given text.
    void createForm(const QByteArray& storedSettings = {}) {
        form_.reset();
        if (!storedSettings.isEmpty()) {
            QVERIFY(QDir().mkpath(QFileInfo(settingsPath()).path()));
            QFile file(settingsPath());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(storedSettings);
        }
        store_ = std::make_unique<SettingsStore>(SettingsStore::defaultPath());
        form_ = std::make_unique<TTntForm1>(*store_);
    }
    QString settingsPath() const { return configHome_->filePath("Velmora/Zorvant/s2.1.ini"); }
    QString settingsText() const {
        QFile file(settingsPath());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    std::unique_ptr<QTemporaryDir> configHome_;
    std::unique_ptr<SettingsStore> store_;
    std::unique_ptr<TTntForm1> form_;
    std::vector<ShownMessage> messages_;
};

}  // namespace zorvant
