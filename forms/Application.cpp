// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Application.h"

#include "Outlines.h"
#include "QtTexts.h"

#include <QApplication>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>

#include <cstdlib>
#include <thread>

void prepareApplication(QApplication& app, const QString& appId)
{
    QApplication::setApplicationName(QStringLiteral("mirelo"));
    QGuiApplication::setDesktopFileName(appId);
    // Read as the PNG it is: guessing the format would load every image
    // plugin (and libjpeg) before the window can show.
    QImageReader icon(QStringLiteral(":/mirelo-32.png"), "png");
    icon.setAutoDetectImageFormat(false);
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(icon.read())));
    installGermanQtTexts(app);
    outlineControls();
}

void endWithin(std::chrono::seconds grace, int status)
{
    std::thread([grace, status] {
        std::this_thread::sleep_for(grace);
        std::_Exit(status);
    }).detach();
}
