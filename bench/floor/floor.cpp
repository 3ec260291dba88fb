// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The floor for Mirelo's start-up figures: the least a Qt Widgets program of
// the same size costs, one window with one label, which holds the trainer's
// prompt (a constant of its header: none of its code runs).

#include "Trainer.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Floor"));
    window.resize(483, 217);
    QLabel label(QString::fromUtf8(mirelo::aufforderung), &window);
    label.move(8, 8);
    window.show();
    return app.exec();
}
