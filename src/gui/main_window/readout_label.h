#pragma once
// The readout under the resistor. Its tooltip, which the bands share, says in full what the
// readout means (ResistorModel::details); the same text is its accessible description, and the
// readout line with it its accessible text. The text is made only when it is asked for, never at
// a band change.

#include <functional>

#include "gui/main_window/desktop_label.h"

namespace zorvant {

class ReadoutLabel : public DesktopLabel {
    Q_OBJECT

public:
    using DetailsSource = std::function<QString()>;

    ReadoutLabel(QWidget* parent, DetailsSource details);

    QString details() const { return details_(); }
    // The readout line and its details, one line each: what assistive technology reads as the
    // readout's text and as every band's description.
    QString spokenText() const { return text() + u'\n' + details(); }
    // Shows a new readout line and tells assistive technology that its details changed with it.
    void showReadout(const QString& readout);
    // Shows the details as the tooltip of `widget` (the readout or a band) at `globalPosition`.
    void showDetails(QWidget* widget, QPoint globalPosition) const;

protected:
    bool event(QEvent* event) override;

private:
    DetailsSource details_;
};

}  // namespace zorvant
