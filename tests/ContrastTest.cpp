// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The contrast measure and the feedback link's colour, as pure functions
// of their colours: no window is built for them.

#include "Contrast.h"

#include <QColor>
#include <QPalette>
#include <QTest>

class ContrastTest : public QObject {
    Q_OBJECT

private slots:
    // The contrast measure pinned to known values (WCAG 2.x).
    void contrastRatioKnownValues_data()
    {
        QTest::addColumn<QColor>("a");
        QTest::addColumn<QColor>("b");
        QTest::addColumn<double>("ratio");
        QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
        QTest::newRow("white on black") << QColor(Qt::white) << QColor(Qt::black) << 21.0;
        QTest::newRow("#777777 on white") << QColor(0x77, 0x77, 0x77) << QColor(Qt::white) << 4.48;
        QTest::newRow("blue on white") << QColor(Qt::blue) << QColor(Qt::white) << 8.59;
        QTest::newRow("grey on itself") << QColor(0x80, 0x80, 0x80) << QColor(0x80, 0x80, 0x80) << 1.0;
        QTest::newRow("Adwaita dark text") << QColor(0xee, 0xee, 0xec) << QColor(0x32, 0x32, 0x32) << 11.04;
    }

    void contrastRatioKnownValues()
    {
        QFETCH(QColor, a);
        QFETCH(QColor, b);
        QFETCH(double, ratio);
        QVERIFY2(qAbs(contrastRatio(a, b) - ratio) < 0.01, qPrintable(QString::number(contrastRatio(a, b))));
    }

    // The feedback address reads on every face (4.5 : 1), in classic blue
    // where that does, else in the palette's link colour made lighter or
    // darker, its hue kept as long as it can be.
    void linkColourReadsOnEveryFace_data()
    {
        QTest::addColumn<QColor>("face");
        QTest::addColumn<QColor>("link");
        QTest::addColumn<QColor>("expected"); // invalid: any colour that reads
        QTest::newRow("white face") << QColor(Qt::white) << QColor(0x30, 0x8c, 0xc6) << QColor(Qt::blue);
        QTest::newRow("Adwaita dark") << QColor(0x32, 0x32, 0x32) << QColor(0x30, 0x8c, 0xc6) << QColor();
        QTest::newRow("black link, dark face") << QColor(0x32, 0x32, 0x32) << QColor(Qt::black) << QColor(Qt::white);
        QTest::newRow("mid-grey face") << QColor(0x77, 0x77, 0x77) << QColor(Qt::blue) << QColor();
        QTest::newRow("light face, blue fails") << QColor(0xa0, 0xa0, 0xa0) << QColor(Qt::blue) << QColor();
    }

    void linkColourReadsOnEveryFace()
    {
        QFETCH(QColor, face);
        QFETCH(QColor, link);
        QFETCH(QColor, expected);
        QPalette palette;
        palette.setColor(QPalette::Window, face);
        palette.setColor(QPalette::Link, link);
        const QColor chosen = linkColour(palette);
        QVERIFY2(contrastRatio(chosen, face) >= 4.5, qPrintable(chosen.name()));
        if (expected.isValid())
            QCOMPARE(chosen, expected);
        else
            QVERIFY2(chosen.blue() > chosen.red(), qPrintable(chosen.name())); // still a link's blue
    }
};

QTEST_MAIN(ContrastTest)
#include "ContrastTest.moc"
