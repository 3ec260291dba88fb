// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Unit2.h"

#include "Appearance.h"

#include <QLabel>
#include <QPushButton>

namespace {

const QString Eselsbruecke = QStringLiteral(
    "ESELSBRÜCKE - mehr muss man nicht wissen:\n"
    "\n"
    "> bei gleichen Vorzeichen +\n"
    "> bei verschiedene Vorzeichen -\n"
    "\n"
    "Bei der Strichrechnung rechnet man so.\n"
    "\n"
    "> bei ++ oder -- wird + gerechnet\n"
    "> bei +- oder -+ wird - gerechnet\n"
    "\n"
    "Bei der Punktrechnung bildet man so das Vorzeichen.\n"
    "\n"
    "> einfach die zwei Zahlen multiplizieren bzw. dividieren\n"
    "> das Vorzeichen entsprechend der Regel oben nehmen");

} // namespace

TForm2::TForm2(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Hilfe"));
    setFont(Fonts::msSansSerif(11));
    setFixedSize(382, 275);
    centreOnFirstShow(this);
    // Closing the main window ends the program, even with help still open.
    setAttribute(Qt::WA_QuitOnClose, false);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(8, 8, 368, 224);
    Label1->setFont(Fonts::verdana(13));
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->setTextFormat(Qt::PlainText);
    Label1->setText(Eselsbruecke);

    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(296, 240, 75, 25);
    Button1->setDefault(true);
    // The only control that takes the focus: Enter and Space close the help.
    Button1->setFocus();
    connect(Button1, &QPushButton::clicked, this, &TForm2::Button1Click);
}

void TForm2::Button1Click()
{
    close();
}
