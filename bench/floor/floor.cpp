// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The floor for Mirelo's start-up figures: the least a Qt Widgets program of
// the same size costs, one window with one label.

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Floor"));
    window.resize(483, 217);
    QLabel label(QStringLiteral("Gib das Ergebnis ein und bestätige mit [ENTER]"), &window);
    label.move(8, 8);
    window.show();
    return app.exec();
}
