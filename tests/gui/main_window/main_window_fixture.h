#pragma once
// What the main window's tests share: a fresh window over a settings folder of its own, its parts
// by their object names, and the messages it shows, recorded instead of shown.

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <vector>

#include "core/bands/resistor_type.h"
#include "core/settings/settings_store.h"
#include "gui/bands/drum_selector.h"
#include "gui/main_window/main_window.h"
#include "gui/main_window/readout_label.h"
#include "gui/part_of.h"
#include "gui/shell/messages.h"
#include "gui/update/update_window.h"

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
        update_.reset();
        store_.reset();
        SetMessagePresenterForTesting({});
    }

    enum class WithUpdateWindow { No, Yes };

    // A new main window, optionally over a settings file with the given text, and with an update
    // window for its release checks.
    void createForm(const QByteArray& storedSettings = {},
                    WithUpdateWindow withUpdate = WithUpdateWindow::No) {
        form_.reset();
        update_.reset();
        if (!storedSettings.isEmpty()) {
            QVERIFY(QDir().mkpath(QFileInfo(settingsPath()).path()));
            QFile file(settingsPath());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(storedSettings);
        }
        store_ = std::make_unique<SettingsStore>(SettingsStore::defaultPath());
        if (withUpdate == WithUpdateWindow::Yes) update_ = std::make_unique<UpdateWindow>(*store_);
        form_ = std::make_unique<MainWindow>(*store_, update_.get());
    }
    QString settingsPath() const { return configHome_->filePath("Velmora/Zorvant/s2.1.ini"); }
    QString settingsText() const {
        QFile file(settingsPath());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // A part of the main window by its object name.
    template <typename Part>
    Part* part(const char* name) const {
        return PartOf<Part>(form_.get(), name);
    }
    DrumSelector* drum(Band band) const { return form_->drum(band); }
    ReadoutLabel* readoutLabel() const { return part<ReadoutLabel>("readout"); }
    QLabel* colourNameLabel() const { return part<QLabel>("colourName"); }
    QMenu* popupMenu() const { return part<QMenu>("popupMenu"); }
    // A popup menu item: "enterValueItem", "copyItem", "exitItem", …
    QAction* item(const char* name) const { return part<QAction>(name); }
    // The item of the resistor type with this many bands.
    QAction* typeItem(int bandCount) const {
        const std::string_view name = ResistorTypeWithBands(bandCount).menuItem;
        return item(QByteArray(name.data(), qsizetype(name.size())).constData());
    }

    std::unique_ptr<QTemporaryDir> configHome_;
    std::unique_ptr<SettingsStore> store_;
    std::unique_ptr<UpdateWindow> update_;  // only when asked for
    std::unique_ptr<MainWindow> form_;
    std::vector<ShownMessage> messages_;
};

}  // namespace zorvant
