// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the window tests share: both windows opened fresh for each test as
// the program opens them, with the same tasks each time, and the helpers
// that drive them as a pupil does (an answer typed and Enter pressed, its
// message recorded and closed; a box clicked; a palette put on).

#include "SpokenTasks.h"
#include "Outlines.h"
#include "QtTexts.h"
#include "WindowDriver.h"
#include "WindowTexts.h"
#include "ScoreBar.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Zufall.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QProxyStyle>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <vector>

namespace mirelo::test {


inline const QString Prompt = QString::fromUtf8(mirelo::aufforderung);
inline const QString Title = QString::fromUtf8(mirelo::texte::titel);

// A task as a person reads it aloud, as the table of spoken tasks gives it:
// "(-3) · 4 =" is "minus 3 mal 4". The window tests' seed poses the same
// tasks each time; each must stand in the table.
inline QString readAloud(const QString& task)
{
    const auto spoken = mirelo::test::spokenTask(task.toStdString());
    return spoken ? QString::fromStdString(*spoken) : QStringLiteral("(add \"%1\" to spoken-tasks.tsv)").arg(task);
}

// What a message box showed before the test closed it.
struct Message {
    QString title;
    QString heardName; // what a screen reader names it by
    QString text;
    QString heardText; // and what it reads of its text
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttonCount = 0;
    QString answerWhileShown;
};

class WindowFixture : public QObject {
protected:
    bool m_germanQtTexts = false;
    // Every test sees the same tasks.
    mirelo::MersenneZufall random{[] { return std::uint64_t{2026}; }};
    std::unique_ptr<TForm1> form1;
    std::unique_ptr<TForm2> form2;

    template <typename W>
    W* control(const char* name) const
    {
        return mirelo::test::control<W>(form1.get(), name);
    }
    QPlainTextEdit* anleitung() const { return control<QPlainTextEdit>("Anleitung"); }
    QLineEdit* ergebnis() const { return control<QLineEdit>("Ergebnis"); }
    QString aufgabe() const { return control<QPlainTextEdit>("Aufgabe")->toPlainText(); }
    QString auswertung() const { return control<QPlainTextEdit>("Auswertung")->toPlainText(); }
    ScoreBar* progress() const { return control<ScoreBar>("ProgressBar1"); }

    int solution() const
    {
        const auto result = mirelo::test::solution(form1.get());
        if (!result)
            qFatal("malformed task text: %s", qPrintable(aufgabe()));
        return *result;
    }

    // Types an answer and presses Enter. A message box that comes up is
    // recorded and closed with its "OK" button.
    std::optional<Message> answer(const QString& text, Qt::Key enter = Qt::Key_Return)
    {
        std::optional<Message> seen;
        const mirelo::test::MessageWatcher watcher(this, 5, [&](QMessageBox* box) {
            if (seen)
                return; // only the first
            QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(box);
            QString heardText;
            for (int i = 0; i < heard->childCount() && heardText.isEmpty(); ++i) {
                if (heard->child(i)->role() == QAccessible::StaticText)
                    heardText = heard->child(i)->text(QAccessible::Name);
            }
            seen = Message{box->windowTitle(), heard->text(QAccessible::Name), box->text(), heardText,
                           box->icon(),        int(box->buttons().size()),     ergebnis()->text()};
            QTest::mouseClick(box->defaultButton(), Qt::LeftButton);
        });
        ergebnis()->setText(text);
        QTest::keyClick(ergebnis(), enter);
        return seen;
    }
    // Each returns whether the window answered as it should: call inside QVERIFY.
    [[nodiscard]] bool answerRight() { return !answer(QString::number(solution())); }
    [[nodiscard]] bool answerWrong() { return answer(QString::number(solution() + 1)).has_value(); }

    // The boxes +, -, ·, : and "nur positive Zahlen", each 1 where checked.
    QString boxes() const
    {
        QString checked;
        for (const char* name : {"CheckBoxPlus", "CheckBoxMinus", "CheckBoxMal", "CheckBoxDurch", "positiv"})
            checked += control<QCheckBox>(name)->isChecked() ? u'1' : u'0';
        return checked;
    }
    void clickBox(const char* name)
    {
        auto* box = control<QCheckBox>(name);
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    }
    // Where the style puts a part of a check box.
    static QRect styleRect(QCheckBox* box, QStyle::SubElement part)
    {
        QStyleOptionButton option;
        option.initFrom(box);
        option.text = box->text();
        return box->style()->subElementRect(part, &option, box);
    }
    void startSeries() { QTest::mouseClick(anleitung()->viewport(), Qt::LeftButton); }

    // Puts `palette` on the application until the returned guard goes.
    [[nodiscard]] static auto usePalette(const QPalette& palette)
    {
        auto restore = qScopeGuard([before = QApplication::palette()] { QApplication::setPalette(before); });
        QApplication::setPalette(palette);
        // Qt hands a new application palette on to the widgets by events.
        QCoreApplication::processEvents();
        return restore;
    }

    // A light, a dark and a high-contrast palette.
    static void paletteRows()
    {
        QTest::addColumn<QPalette>("palette");
        QTest::newRow("default") << QApplication::palette();
        // Adwaita-dark as Qt's GTK platform theme gives it.
        QPalette dark;
        dark.setColor(QPalette::Window, QColor(0x32, 0x32, 0x32));
        dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xec));
        dark.setColor(QPalette::Base, QColor(0x2d, 0x2d, 0x2d));
        dark.setColor(QPalette::Text, QColor(0xee, 0xee, 0xec));
        dark.setColor(QPalette::Button, QColor(0x3a, 0x3a, 0x3a));
        dark.setColor(QPalette::ButtonText, QColor(0xee, 0xee, 0xec));
        dark.setColor(QPalette::Link, QColor(0x30, 0x8c, 0xc6));
        QTest::newRow("dark") << dark;
        QPalette contrast;
        for (const auto role : {QPalette::Window, QPalette::Base, QPalette::Button})
            contrast.setColor(role, Qt::black);
        for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            contrast.setColor(role, Qt::white);
        contrast.setColor(QPalette::Link, QColor(0x00, 0x00, 0xee));
        QTest::newRow("high contrast") << contrast;
    }

    // As the program prepares the application: Qt's own texts in German
    // (only the test of them needs the translation; without it the rest
    // still runs) and the controls' outlines.
    void prepareApplication()
    {
        m_germanQtTexts = installGermanQtTexts(*qApp);
        outlineControls();
    }
    // Both windows, fresh for each test, as the program opens them.
    void openWindows()
    {
        // Any warning fails, but one: Wine has no dark window border setting
        // for Qt's Windows plugin to read when the palette changes, which a
        // real Windows has.
        QTest::failOnWarning(QRegularExpression(
            QStringLiteral("^(?!queryDarkBorder: Unable to retrieve dark window border setting)")));
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        form1 = std::make_unique<TForm1>(random);
        form2 = std::make_unique<TForm2>(form1.get());
        form1->setHelpWindow(form2.get());
        form1->show();
        QVERIFY(QTest::qWaitForWindowActive(form1.get(), mirelo::test::platformWait));
    }
    void closeWindows()
    {
        form2.reset();
        form1.reset();
    }
};

} // namespace mirelo::test
