/*
 * Shows the readout line and offers its details as a tooltip and to assistive technology. The
 * label gets the details from a callback each time they are wanted, so nothing here stores them.
 * Its constructor registers a factory through which Qt obtains the accessible object, and that
 * object reads its texts back from the label.
 */
#include "gui/main_window/readout_label.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHelpEvent>
#include <QToolTip>

#include "gui/shell/read_only_accessible_text.h"

namespace zorvant {
namespace {

// Reads the readout as a label does, with the details as its description, made when asked; its
// text is both (ReadoutLabel::spokenText).
class ReadoutAccessible : public QAccessibleWidget, public ReadOnlyAccessibleText {
public:
    explicit ReadoutAccessible(ReadoutLabel* label)
        : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return label()->text();
        if (t == QAccessible::Description) return label()->details();
        return QAccessibleWidget::text(t);
    }
    QString accessibleText() const override { return label()->spokenText(); }
    using ReadOnlyAccessibleText::text;

    // The result is a void pointer, so the cast must first select the text interface's own base;
    // the address of the whole object could differ.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

private:
    const ReadoutLabel* label() const { return static_cast<const ReadoutLabel*>(widget()); }
};

// Null for other objects lets Qt go on looking for a fitting interface.
QAccessibleInterface* ReadoutAccessibleFactory(const QString&, QObject* object) {
    if (auto* label = qobject_cast<ReadoutLabel*>(object)) return new ReadoutAccessible(label);
    return nullptr;
}

// The details come from language files: shown as plain text, one line each.
QString AsTooltip(const QString& details) {
    // Escaping comes before the line breaks are put in; the other way round, the br tags would be
    // escaped and shown as text.
    return QStringLiteral("<p style='white-space:pre'>") +
           details.toHtmlEscaped().replace(u'\n', QStringLiteral("<br>")) + QStringLiteral("</p>");
}

}  // namespace

ReadoutLabel::ReadoutLabel(QWidget* parent, DetailsSource details)
    : DesktopLabel(parent), details_(std::move(details)) {
    // A static local is initialised once, so further labels do not install the factory again.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(ReadoutAccessibleFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
}

void ReadoutLabel::showReadout(const QString& readout) {
    setText(readout);
    // The new text is already set; only the notification is skipped when no assistive technology
    // is active.
    if (!QAccessible::isActive()) return;
    QAccessibleEvent event(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}

void ReadoutLabel::showDetails(QWidget* widget, QPoint globalPosition) const {
    QToolTip::showText(globalPosition, AsTooltip(details()), widget);
}

bool ReadoutLabel::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        showDetails(this, static_cast<QHelpEvent*>(event)->globalPos());
        return true;
    }
    return DesktopLabel::event(event);
}

}  // namespace zorvant
