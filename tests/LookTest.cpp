// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// How the windows look, measured on them as drawn: their layout and fonts,
// nothing clipped or overlapping, the instructions in the window's colours,
// both windows centred, the help's content and every text as it is shown,
// Qt's own texts in German, and in a light, a dark and a high-contrast
// palette every control's outline and every text standing out.

#include "WindowFixture.h"

#include "Contrast.h"

using namespace mirelo::test;

class LookTest : public WindowFixture {
    Q_OBJECT

private slots:
    void initTestCase() { prepareApplication(); }
    void init() { openWindows(); }
    void cleanup() { closeWindows(); }

    void layoutAndFonts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("pixelSize");
        const QString verdana = QStringLiteral("Verdana|DejaVu Sans");
        const QString msSans = QStringLiteral("Microsoft Sans Serif|DejaVu Sans Condensed");
        QTest::newRow("Aufgabe") << "Aufgabe" << QRect(8, 8, 369, 73) << verdana << 40;
        QTest::newRow("Ergebnis") << "Ergebnis" << QRect(384, 8, 89, 73) << verdana << 40;
        QTest::newRow("ProgressBar1") << "ProgressBar1" << QRect(8, 88, 465, 17) << msSans << 11;
        QTest::newRow("Auswertung") << "Auswertung" << QRect(8, 112, 465, 57) << verdana << 16;
        QTest::newRow("CheckBoxPlus") << "CheckBoxPlus" << QRect(8, 176, 97, 17) << msSans << 16;
        QTest::newRow("CheckBoxMinus") << "CheckBoxMinus" << QRect(48, 176, 97, 17) << msSans << 16;
        QTest::newRow("CheckBoxMal") << "CheckBoxMal" << QRect(88, 176, 97, 17) << msSans << 16;
        QTest::newRow("CheckBoxDurch") << "CheckBoxDurch" << QRect(128, 176, 97, 17) << msSans << 13;
        QTest::newRow("positiv") << "positiv" << QRect(168, 176, 121, 17) << msSans << 11;
        QTest::newRow("Hilfe") << "Hilfe" << QRect(336, 176, 41, 33) << msSans << 11;
        QTest::newRow("Neu") << "Neu" << QRect(384, 176, 41, 33) << msSans << 11;
        QTest::newRow("Fertig") << "Fertig" << QRect(432, 176, 41, 33) << msSans << 11;
        QTest::newRow("Anleitung") << "Anleitung" << QRect(8, 8, 465, 201)
                                   << QStringLiteral("Comic Sans MS|Comic Neue") << 16;
    }

    void layoutAndFonts()
    {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(QString, family);
        QFETCH(int, pixelSize);
        startSeries(); // the working surface has its faces once it shows
        QWidget* w = control<QWidget>(qPrintable(name));
        QCOMPARE(w->geometry(), geometry);
        QVERIFY2(!w->accessibleName().isEmpty(), "a screen reader needs a name");
        const QFontInfo shown(w->font());
        QVERIFY2(family.split('|').contains(shown.family()), qPrintable(shown.family()));
        QCOMPARE(shown.pixelSize(), pixelSize);
        // A bitmap face comes in a few sizes and cannot grow on a scaled screen.
        QVERIFY2(QFontDatabase::isSmoothlyScalable(shown.family()), qPrintable(shown.family()));
    }

    // At any scale (QT_SCALE_FACTOR=2 runs this suite again) the windows
    // grow as a whole, and every caption fits the room it has.
    void nothingClippedOrOverlapping()
    {
        startSeries();
        const qreal scale = form1->devicePixelRatioF();
        if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
            QCOMPARE(scale, qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
        QCOMPARE(form1->size(), QSize(483, 217));
        QCOMPARE(form1->grab().size(), QSize(483, 217) * scale); // in the screen's pixels
        QCOMPARE(form2->grab().size(), QSize(382, 275) * scale);
        const auto fits = [](QWidget* w, const QString& text, int room) {
            const int needed = w->fontMetrics().horizontalAdvance(text);
            if (needed <= room)
                return true;
            qWarning("%s: \"%s\" needs %d px, has %d", qPrintable(w->objectName()), qPrintable(text), needed, room);
            return false;
        };
        for (const char* name : {"eMailAdr", "eMailAnsage"}) {
            auto* label = control<QLabel>(name);
            QVERIFY(fits(label, label->text(), label->width()));
        }
        QVERIFY(control<QLabel>("eMailAnsage")->geometry().right() < control<QLabel>("eMailAdr")->geometry().left());
        for (const char* name : {"Neu", "Hilfe", "Fertig"}) {
            auto* button = control<QPushButton>(name);
            QVERIFY(fits(button, button->text(), button->width() - 4));
        }
        // A box's caption must show in the part that the next box leaves free.
        for (const char* name : {"CheckBoxPlus", "CheckBoxMinus", "CheckBoxMal", "CheckBoxDurch", "positiv"}) {
            auto* box = control<QCheckBox>(name);
            const QRect caption = styleRect(box, QStyle::SE_CheckBoxContents);
            const int captionEnd = caption.left() + box->fontMetrics().horizontalAdvance(box->text());
            QWidget* above = form1->childAt(box->mapTo(form1.get(), QPoint(captionEnd, box->height() / 2)));
            QVERIFY2(above == box, name);
        }
        auto* label = form2->findChild<QLabel*>(QStringLiteral("Label1"));
        QVERIFY(label->sizeHint().width() <= label->width());
        QVERIFY(label->sizeHint().height() <= label->height());
    }

    // The instructions lie on the window's face in its text colour, whatever
    // the theme; the working fields keep the colours of text fields.
    void instructionsTakeTheWindowColours()
    {
        const auto check = [this] {
            const QPalette window = form1->palette();
            const QPalette instructions = anleitung()->palette();
            QCOMPARE(instructions.color(QPalette::Base), window.color(QPalette::Window));
            QCOMPARE(instructions.color(QPalette::Text), window.color(QPalette::WindowText));
            const QPalette task = control<QWidget>("Aufgabe")->palette();
            QCOMPARE(task.color(QPalette::Base), window.color(QPalette::Base));
            QVERIFY(task.color(QPalette::Base) != window.color(QPalette::Window));
        };
        check();
        if (QTest::currentTestFailed())
            return;

        const QPalette light = QApplication::palette();
        const auto restore = qScopeGuard([&] { QApplication::setPalette(light); });
        QPalette dark = light;
        dark.setColor(QPalette::Window, QColor(0x30, 0x30, 0x30));
        dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
        dark.setColor(QPalette::Base, QColor(0x20, 0x20, 0x20));
        dark.setColor(QPalette::Text, QColor(0xf0, 0xf0, 0xf0));
        QApplication::setPalette(dark);
        // Qt hands a new application palette on to the widgets by events.
        QCoreApplication::processEvents();
        QCOMPARE(form1->palette().color(QPalette::Window), dark.color(QPalette::Window));
        check();
    }

    // Each window is centred on the desktop as a whole, frame and title bar
    // included; the help window so wherever the main window stands.
    void windowsCentredWithTheirFrame()
    {
        const QPoint desktop = form1->screen()->availableGeometry().center();
        const auto centred = [&](QWidget* w) {
            return (w->frameGeometry().center() - desktop).manhattanLength() <= 2;
        };
        QTRY_VERIFY2_WITH_TIMEOUT(form1->frameGeometry().height() > form1->height(),
                                  "the window manager frames the window", mirelo::test::platformWait);
        QTRY_VERIFY2_WITH_TIMEOUT(centred(form1.get()),
                                  qPrintable(QStringLiteral("frame %1,%2").arg(form1->frameGeometry().x())
                                                 .arg(form1->frameGeometry().y())), mirelo::test::platformWait);
        form1->move(form1->pos() + QPoint(200, 150));
        QTRY_VERIFY_WITH_TIMEOUT(!centred(form1.get()), mirelo::test::platformWait);
        QTest::mouseClick(control<QPushButton>("Hilfe"), Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowExposed(form2.get(), mirelo::test::platformWait));
        QTRY_VERIFY2_WITH_TIMEOUT(form2->frameGeometry().height() > form2->height(),
                                  "the window manager frames the help", mirelo::test::platformWait);
        QTRY_VERIFY_WITH_TIMEOUT(centred(form2.get()), mirelo::test::platformWait);
    }

    void helpWindowContent()
    {
        QCOMPARE(form2->windowTitle(), QStringLiteral("Hilfe"));
        QCOMPARE(form2->size(), QSize(382, 275));
        QVERIFY(form2->windowFlags().testFlag(Qt::Tool));
        auto* label = form2->findChild<QLabel*>(QStringLiteral("Label1"));
        QVERIFY(label);
        const QStringList lines = label->text().split('\n');
        QCOMPARE(lines.size(), 14);
        QCOMPARE(lines.first(), QStringLiteral("ESELSBRÜCKE - mehr muss man nicht wissen:"));
        QCOMPARE(lines.last(), QStringLiteral("> das Vorzeichen entsprechend der Regel oben nehmen"));
        QCOMPARE(QFontInfo(label->font()).pixelSize(), 13);
    }

    // What each control shows, its tooltip and the name a screen reader
    // gives it, before a series starts: what the source of texts says, as
    // on the page.
    void textsAsShown()
    {
        QJsonObject shown;
        const auto add = [&shown](QWidget* w, const QString& text) {
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(w);
            QVERIFY2(accessible, qPrintable(w->objectName()));
            shown.insert(w->objectName(),
                         QJsonObject{{QStringLiteral("text"), text},
                                     {QStringLiteral("hint"), w->toolTip()},
                                     {QStringLiteral("name"), accessible->text(QAccessible::Name)}});
        };
        for (const char* name : {"Neu", "Fertig", "Hilfe"})
            add(control<QPushButton>(name), control<QPushButton>(name)->text());
        for (const char* name : {"CheckBoxPlus", "CheckBoxMinus", "CheckBoxMal", "CheckBoxDurch", "positiv"})
            add(control<QCheckBox>(name), control<QCheckBox>(name)->text());
        for (const char* name : {"eMailAdr", "eMailAnsage"})
            add(control<QLabel>(name), control<QLabel>(name)->text());
        for (const char* name : {"Aufgabe", "Auswertung", "Anleitung"})
            add(control<QPlainTextEdit>(name), control<QPlainTextEdit>(name)->toPlainText());
        add(ergebnis(), ergebnis()->text());
        add(progress(), QString());
        add(form1.get(), form1->windowTitle());
        add(form2.get(), form2->windowTitle());
        add(form2->findChild<QLabel*>(QStringLiteral("Label1")),
            form2->findChild<QLabel*>(QStringLiteral("Label1"))->text());
        add(form2->findChild<QPushButton*>(QStringLiteral("Button1")),
            form2->findChild<QPushButton*>(QStringLiteral("Button1"))->text());
        // Every control of both windows, each under its own name, as the
        // source of texts has it.
        const QJsonObject source =
            QJsonDocument::fromJson(QByteArray::fromStdString(mirelo::test::windowTextsJson()))["controls"].toObject();
        QCOMPARE(QStringList(shown.keys()), QStringList(source.keys()));
        for (auto control = source.begin(); control != source.end(); ++control) {
            // A control without a name of its own is read by its name here
            // all the same: the text for the ear where it has one, else its
            // shown text.
            QJsonObject described = control.value().toObject();
            for (const char* instead : {"spoken", "text"}) {
                if (described[QStringLiteral("name")].toString().isEmpty())
                    described[QStringLiteral("name")] = described[QString::fromLatin1(instead)];
            }
            for (const char* field : {"text", "hint", "name"}) {
                const QString key = QString::fromLatin1(field);
                QVERIFY2(shown[control.key()][key] == described[key],
                         qPrintable(QStringLiteral("%1 %2: shown \"%3\", the description has \"%4\"")
                                        .arg(control.key(), key, shown[control.key()][key].toString(),
                                             described[key].toString())));
            }
        }
    }

    void qtOwnTextsAreGerman()
    {
        QVERIFY2(m_germanQtTexts, "Qt's German texts (qt6-translations-l10n) are not installed");
        std::unique_ptr<QMenu> menu(ergebnis()->createStandardContextMenu());
        QStringList texts;
        for (const QAction* action : menu->actions())
            texts << action->text().section('\t', 0, 0).remove('&');
        QVERIFY2(texts.contains(QStringLiteral("Einfügen")), qPrintable(texts.join(", ")));
        QVERIFY2(texts.contains(QStringLiteral("Alles auswählen")), qPrintable(texts.join(", ")));
    }

    // The outline of every control a pupil works with, and the progress
    // bar's fill against its track, stand out from the window's face by
    // 3 : 1 at least (WCAG 1.4.11), measured on the window as drawn, in a
    // light, a dark and a high-contrast palette.
    void controlsStandOut_data() { paletteRows(); }

    void controlsStandOut()
    {
        QFETCH(QPalette, palette);
        const auto restore = usePalette(palette);
        startSeries();
        QVERIFY(answerRight());
        QVERIFY(answerWrong()); // the bar half full
        ergebnis()->clearFocus(); // the outline without a focus frame
        QCoreApplication::processEvents();

        const QImage shot = form1->grab().toImage();
        const qreal scale = shot.devicePixelRatio();
        const QColor face = form1->palette().color(QPalette::Window);
        const auto inShot = [&](QWidget* w, QRect r) {
            const QRect inWindow(w->mapTo(form1.get(), r.topLeft()), r.size());
            return QRect((QPointF(inWindow.topLeft()) * scale).toPoint(), (QSizeF(inWindow.size()) * scale).toSize());
        };

        QStringList report;
        const auto check = [&](const QString& name, QRect r) {
            const double ratio = edgeContrast(shot, r, face, 1, 3);
            report << QStringLiteral("%1 %2").arg(name).arg(ratio, 0, 'f', 2);
            QVERIFY2(ratio >= 3.0, qPrintable(QStringLiteral("%1: %2 : 1 on %3").arg(name).arg(ratio, 0, 'f', 2)
                                                   .arg(face.name())));
        };
        for (const char* name : {"CheckBoxPlus", "CheckBoxMinus", "CheckBoxMal", "CheckBoxDurch", "positiv"}) {
            auto* box = control<QCheckBox>(name);
            check(QString::fromLatin1(name), inShot(box, styleRect(box, QStyle::SE_CheckBoxIndicator)));
        }
        check(QStringLiteral("Ergebnis"), inShot(ergebnis(), ergebnis()->rect()));
        for (const char* name : {"Neu", "Hilfe", "Fertig"}) {
            auto* button = control<QPushButton>(name);
            check(QString::fromLatin1(name), inShot(button, button->rect()));
        }
        // Fill and track, a quarter and three quarters along the bar.
        const QRect bar = inShot(progress(), progress()->rect());
        const QColor fill = shot.pixelColor(bar.left() + bar.width() / 4, bar.center().y());
        const QColor track = shot.pixelColor(bar.left() + bar.width() * 3 / 4, bar.center().y());
        const double barRatio = contrastRatio(fill, track);
        report << QStringLiteral("ProgressBar1 %1").arg(barRatio, 0, 'f', 2);
        QVERIFY2(barRatio >= 3.0, qPrintable(QStringLiteral("ProgressBar1: %1 on %2 is %3 : 1")
                                                 .arg(fill.name(), track.name()).arg(barRatio, 0, 'f', 2)));
        qInfo("%s", qPrintable(report.join(QStringLiteral(", "))));
    }

    // Where a control draws its text, inside its frame or bevel.
    static QRect textArea(QWidget* w)
    {
        if (auto* box = qobject_cast<QCheckBox*>(w))
            return styleRect(box, QStyle::SE_CheckBoxContents);
        if (auto* button = qobject_cast<QPushButton*>(w)) {
            QStyleOptionButton option;
            option.initFrom(button);
            return button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        }
        if (auto* label = qobject_cast<QLabel*>(w))
            return label->contentsRect();
        return w->rect().adjusted(3, 3, -3, -3); // a field: inside its frame
    }

    // How well the text drawn in `image` stands out from its background:
    // the background is the colour most of the area has, the text's colour
    // the one drawn that differs most from it (the core of a stroke, not
    // its smoothed edge).
    static std::pair<QColor, QColor> drawnText(const QImage& image)
    {
        QMap<QRgb, int> count;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                ++count[image.pixel(x, y)];
        QRgb background = 0;
        for (auto it = count.begin(); it != count.end(); ++it)
            if (it.value() > count.value(background))
                background = it.key();
        QColor text = QColor::fromRgb(background);
        for (auto it = count.begin(); it != count.end(); ++it)
            if (contrastRatio(QColor::fromRgb(it.key()), QColor::fromRgb(background))
                > contrastRatio(text, QColor::fromRgb(background)))
                text = QColor::fromRgb(it.key());
        return {text, QColor::fromRgb(background)};
    }

    // Every text in both windows reads well (WCAG AA, 4.5 : 1) on its
    // background as it is drawn, in a light, a dark and a high-contrast
    // palette.
    void everyTextReadsWell_data() { paletteRows(); }

    void everyTextReadsWell()
    {
        QFETCH(QPalette, palette);
        // The native Windows style fills a button's face and a text field
        // from the system's theme, whatever the palette, and draws their
        // text in the palette's colour. Windows changes its theme and the
        // palette together (Qt follows a dark or high-contrast setting by
        // another style or the system's colours); a palette put on alone, as
        // in the dark and high-contrast rows, is no state a pupil meets there.
        const QStyle* style = QApplication::style();
        if (const auto* proxy = qobject_cast<const QProxyStyle*>(style))
            style = proxy->baseStyle();
        const bool themedFaces = style->name() == QLatin1String("windowsvista")
                                && QLatin1String(QTest::currentDataTag()) != QLatin1String("default");
        const auto restore = usePalette(palette);
        startSeries();
        QVERIFY(answerRight());
        ergebnis()->setText(QStringLiteral("-7")); // the answer field holds a text too
        ergebnis()->clearFocus(); // no cursor in it
        anleitung()->show(); // the instructions too, as before a series
        QCoreApplication::processEvents();

        QString lowest;
        double lowestRatio = 21;
        for (QWidget* window : {static_cast<QWidget*>(form1.get()), static_cast<QWidget*>(form2.get())}) {
            for (QWidget* w : window->findChildren<QWidget*>()) {
                if (!qobject_cast<QLabel*>(w) && !qobject_cast<QAbstractButton*>(w) && !qobject_cast<QLineEdit*>(w)
                    && !qobject_cast<QPlainTextEdit*>(w))
                    continue;
                if (themedFaces && (qobject_cast<QPushButton*>(w) || qobject_cast<QLineEdit*>(w)))
                    continue;
                QWidget* surface = qobject_cast<QPlainTextEdit*>(w) ? static_cast<QPlainTextEdit*>(w)->viewport() : w;
                const QImage drawn = surface->grab(textArea(surface)).toImage();
                const auto [text, background] = drawnText(drawn);
                const double ratio = contrastRatio(text, background);
                if (ratio < lowestRatio) {
                    lowestRatio = ratio;
                    lowest = w->objectName();
                }
                QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("%1: %2 on %3 is %4 : 1")
                                                      .arg(w->objectName(), text.name(), background.name())
                                                      .arg(ratio, 0, 'f', 2)));
            }
        }
        qInfo("lowest contrast: %s, %.2f : 1", qPrintable(lowest), lowestRatio);
    }
};

QTEST_MAIN(LookTest)
#include "LookTest.moc"
