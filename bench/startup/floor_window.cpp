// The least a Qt Widgets program pays to show a window of the main window's size: the floor
// that the start-up figures of the program are compared with.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(421, 183);
    window.show();
    return app.exec();
}
