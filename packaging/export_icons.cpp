// Writes the program icon for the desktop's icon theme: a PNG per usual size and an SVG, drawn
// by the same code as the icon the running program shows.
//   zorvant_export_icons THEME_FOLDER NAME
// writes THEME_FOLDER/<size>x<size>/apps/NAME.png and THEME_FOLDER/scalable/apps/NAME.svg.

#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QSvgGenerator>
#include <cstdio>

#include "gui/pictures/pictures.h"

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fputs("usage: zorvant_export_icons OUTPUT_FOLDER NAME\n", stderr);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const QString name = QString::fromLocal8Bit(argv[2]);

    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString folder = QStringLiteral("%1x%1/apps").arg(size);
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        zorvant::DrawProgramIcon(painter, size);
        painter.end();
        if (!out.mkpath(folder) || !pixmap.save(out.filePath(folder + u'/' + name + ".png"))) {
            std::fprintf(stderr, "cannot write the %d px icon\n", size);
            return 1;
        }
    }

    // The scalable icon is drawn at the largest size's proportions.
    constexpr int kScalableSize = 256;
    QSvgGenerator svg;
    if (!out.mkpath(QStringLiteral("scalable/apps"))) return 1;
    svg.setFileName(out.filePath(QStringLiteral("scalable/apps/") + name + ".svg"));
    svg.setSize({kScalableSize, kScalableSize});
    svg.setViewBox(QRect(0, 0, kScalableSize, kScalableSize));
    svg.setTitle(name);
    QPainter painter(&svg);
    painter.setRenderHint(QPainter::Antialiasing);
    zorvant::DrawProgramIcon(painter, kScalableSize);
    return painter.end() ? 0 : 1;
}
