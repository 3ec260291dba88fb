// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Mirelo: mental arithmetic training for school children.

#include "Application.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Vorwahl.h"
#include "Zufall.h"

#include <QApplication>

#include <string>
#include <vector>

int main(int argc, char* argv[])
{
    int status = 0;
    {
        QApplication app(argc, argv);
        prepareApplication(app, QStringLiteral(MIRELO_APP_ID));

        mirelo::MersenneZufall random; // seeded from the clock at each new series
        TForm1 Form1(random);
        TForm2 Form2(&Form1); // a tool window that stays with the main window
        Form1.setHelpWindow(&Form2);
        // A teacher's choice from the command line (mirelo --rechenarten=mal,geteilt
        // --positiv); Qt has taken its own arguments out of argv.
        Form1.vorwaehlen(mirelo::vorwahlAusArgumenten(std::vector<std::string>(argv + 1, argv + argc)));
        Form1.show();
        status = QApplication::exec();
        endWithin(std::chrono::seconds(5), status);
    }
    return status;
}
