// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Mirelo: mental arithmetic training for school children.

#include "Outlines.h"
#include "QtTexts.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Zufall.h"

#include <QApplication>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

// Once the windows are closed the program must end. Tearing down the
// connection to a Wayland compositor can hang in Qt's event thread (seen with
// Qt 6.8 under load: the reader waits in wl_display_read_events for ever), and
// a program that stays behind its closed window keeps running unseen. Given
// five seconds for an orderly end, it then ends with the status it had.
void endWithin(std::chrono::seconds grace, int status)
{
    std::thread([grace, status] {
        std::this_thread::sleep_for(grace);
        std::_Exit(status);
    }).detach();
}

} // namespace

int main(int argc, char* argv[])
{
    int status = 0;
    {
        QApplication app(argc, argv);
        QApplication::setApplicationName(QStringLiteral("mirelo"));
        QGuiApplication::setDesktopFileName(QStringLiteral(MIRELO_APP_ID));
        // Read as the PNG it is: guessing the format would load every image
        // plugin (and libjpeg) before the window can show.
        QImageReader icon(QStringLiteral(":/mirelo-32.png"), "png");
        icon.setAutoDetectImageFormat(false);
        QApplication::setWindowIcon(QIcon(QPixmap::fromImage(icon.read())));
        installGermanQtTexts(app);
        outlineControls();

        mirelo::MersenneZufall random; // seeded from the clock at each new series
        TForm1 Form1(random);
        TForm2 Form2(&Form1); // a tool window that stays with the main window
        Form1.setHelpWindow(&Form2);
        Form1.show();
        status = QApplication::exec();
        endWithin(std::chrono::seconds(5), status);
    }
    return status;
}
