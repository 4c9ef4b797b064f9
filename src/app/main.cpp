// Program entry. The main window comes with its own unit; until then a plain window stands in.
#include <QApplication>
#include <QLabel>

#include "bands/colour_code.h"
#include "bands/readout.h"
#include "i18n/user_locale.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Zorvant 2.1 - Velmora"));
    QLabel label(zorvant::ReadoutText(4, 0, 1, 0, -2, zorvant::ToleranceItems[0].text, {},
                                      zorvant::UserDecimalSeparator()));
    label.resize(421, 183);
    label.show();
    return app.exec();
}
