// Mirelo: mental arithmetic training for school children.

#include "Accessibility.h"
#include "Appearance.h"
#include "Unit1.h"
#include "Unit2.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("mirelo"));
    QGuiApplication::setDesktopFileName(QStringLiteral(MIRELO_APP_ID));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/mirelo-32.png")));
    installGermanQtTexts(app);
    installAccessibility();

    TForm1 Form1;
    TForm2 Form2(&Form1); // a tool window that stays with the main window
    Form1.setHelpWindow(&Form2);
    Form1.show();
    return app.exec();
}
