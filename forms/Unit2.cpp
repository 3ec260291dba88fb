// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Unit2.h"

#include "Accessible.h"
#include "Fenstertexte.h"
#include "Fonts.h"
#include "LabelledButton.h"
#include "Placement.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QPushButton>

namespace {

QString qt(const char* text) { return QString::fromUtf8(text); }

} // namespace

TForm2::TForm2(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    provideAccessible<TForm2>([](TForm2* help) { return new QAccessibleWidget(help, QAccessible::Dialog); });
    setObjectName(QString::fromLatin1(mirelo::texte::Form2.name));
    setWindowTitle(qt(mirelo::texte::Form2.text));
    setFont(Fonts::msSansSerif(11));
    setFixedSize(382, 275);
    centreOnFirstShow(this);
    // Closing the main window ends the program, even with help still open.
    setAttribute(Qt::WA_QuitOnClose, false);

    Label1 = new QLabel(this);
    Label1->setObjectName(QString::fromLatin1(mirelo::texte::Label1.name));
    Label1->setGeometry(8, 8, 368, 224);
    Label1->setFont(Fonts::verdana(13));
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->setTextFormat(Qt::PlainText);
    Label1->setText(qt(mirelo::texte::Label1.text));
    // A screen reader reads the memory aid's signs in words.
    Label1->setAccessibleName(qt(mirelo::texte::Label1.gesprochen));

    // "OK" is labelled by the memory aid: a braille display shows the rules
    // on it, and a screen reader reads them once, with it.
    Button1 = new LabelledButton(qt(mirelo::texte::Button1.text), Label1, this);
    Button1->setObjectName(QString::fromLatin1(mirelo::texte::Button1.name));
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
