// The least a Qt Widgets program pays to show a window of the main window's size with one line
// of text: the floor that the start-up figures of the program are compared with.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(421, 183);
    QLabel label(QStringLiteral("4,7 KOhm ± %5"), &window);
    label.move(29, 74);
    window.show();
    return app.exec();
}
