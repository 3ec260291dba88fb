// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Unit1.h"

#include "Announcer.h"
#include "Contrast.h"
#include "Fenstertexte.h"
#include "Fonts.h"
#include "LabelledButton.h"
#include "Memo.h"
#include "Placement.h"
#include "ScoreBar.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextOption>
#include <QUrl>

#include <algorithm>
#include <limits>

namespace {

namespace texte = mirelo::texte;

QString qt(const char* text) { return QString::fromUtf8(text); }
QString qt(const std::string& text) { return QString::fromStdString(text); }

// A check box that reacts on the whole rectangle it shows, the blank space
// right of its caption included, as the classic Windows check box does. The
// operation boxes overlap: where one lies on the next, the upper one takes
// the click.
class WholeAreaCheckBox final : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

// A control named, labelled for a screen reader and explained by its tooltip
// as its texts say.
template <typename W>
W* place(QWidget* parent, const texte::Steuerelement& texts, QRect geometry)
{
    auto* widget = new W(parent);
    widget->setObjectName(QString::fromLatin1(texts.name));
    widget->setAccessibleName(qt(texts.zugaenglicherName));
    widget->setToolTip(qt(texts.hinweis));
    widget->setGeometry(geometry);
    return widget;
}

Memo* memo(QWidget* parent, const texte::Steuerelement& texts, QRect geometry)
{
    auto* m = place<Memo>(parent, texts, geometry);
    QTextOption option = m->document()->defaultTextOption();
    option.setAlignment(Qt::AlignHCenter);
    m->document()->setDefaultTextOption(option);
    m->setTabChangesFocus(true);
    return m;
}

QCheckBox* checkBox(QWidget* parent, const texte::Steuerelement& texts, QRect geometry, const QFont& font,
                    bool checked)
{
    auto* box = place<WholeAreaCheckBox>(parent, texts, geometry);
    box->setText(qt(texts.text));
    box->setFont(font);
    box->setChecked(checked);
    return box;
}

QPushButton* button(QWidget* parent, const texte::Steuerelement& texts, QRect geometry)
{
    auto* b = place<QPushButton>(parent, texts, geometry);
    b->setText(qt(texts.text));
    // Enter presses the focused button, as Space does.
    b->setAutoDefault(true);
    return b;
}

} // namespace

TForm1::TForm1(mirelo::Zufallsquelle& random, QWidget* parent)
    : QWidget(parent)
    , m_announcer(new Announcer(this))
    , m_trainer(*this, random)
{
    setObjectName(QStringLiteral("Form1"));
    resize(483, 217);
    centreOnFirstShow(this);

    // Creation order is stacking order: a later control lies above an
    // earlier one, and the instructions, created last, cover them all.
    eMailAdr = place<QLabel>(this, texte::eMailAdr, {216, 195, 96, 13});
    eMailAdr->setTextFormat(Qt::PlainText);
    eMailAdr->setText(qt(texte::eMailAdr.text));
    {
        // Underlined; face and size come from the window.
        QFont link;
        link.setUnderline(true);
        eMailAdr->setFont(link);
    }
    eMailAdr->setCursor(Qt::PointingHandCursor);
    eMailAdr->installEventFilter(this);

    eMailAnsage = place<QLabel>(this, texte::eMailAnsage, {8, 195, 205, 13});
    eMailAnsage->setText(qt(texte::eMailAnsage.text));
    // A label is read by its name.
    eMailAnsage->setAccessibleName(qt(texte::eMailAnsage.gesprochen));

    Neu = button(this, texte::Neu, {384, 176, 41, 33});

    // The window's face, and the large faces of the task, answer and
    // evaluation fields, are set when the instructions first uncover them
    // (uncoverWorkingSurface): loading faces is a good part of the start-up's
    // work, and nothing of them shows before.
    Aufgabe = memo(this, texte::Aufgabe, {8, 8, 369, 73});
    Aufgabe->setReadOnly(true);
    Aufgabe->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Aufgabe->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    Ergebnis = place<QLineEdit>(this, texte::Ergebnis, {384, 8, 89, 73});
    // No cap on the answer: a cut-off paste would be graded as a number it
    // never was (QLineEdit's default cap is 32767 characters).
    Ergebnis->setMaxLength(std::numeric_limits<int>::max());
    Ergebnis->installEventFilter(this);

    Fertig = button(this, texte::Fertig, {432, 176, 41, 33});

    ProgressBar1 = place<ScoreBar>(this, texte::ProgressBar1, {8, 88, 465, 17});

    Auswertung = memo(this, texte::Auswertung, {8, 112, 465, 57});
    Auswertung->setReadOnly(true);

    const QFont boxFont = Fonts::msSansSerif(16);
    CheckBoxPlus = checkBox(this, texte::CheckBoxPlus, {8, 176, 97, 17}, boxFont, true);
    CheckBoxMinus = checkBox(this, texte::CheckBoxMinus, {48, 176, 97, 17}, boxFont, true);
    CheckBoxMal = checkBox(this, texte::CheckBoxMal, {88, 176, 97, 17}, Fonts::msSansSerif(16, true), true);
    CheckBoxDurch = checkBox(this, texte::CheckBoxDurch, {128, 176, 97, 17}, Fonts::msSansSerif(13, true), true);
    m_operationBoxes = {CheckBoxPlus, CheckBoxMinus, CheckBoxMal, CheckBoxDurch};

    Hilfe = button(this, texte::Hilfe, {336, 176, 41, 33});

    positiv = checkBox(this, texte::positiv, {168, 176, 121, 17}, QFont(), false); // the window's face

    Anleitung = memo(this, texte::Anleitung, {8, 8, 465, 201});
    Anleitung->setFont(Fonts::comicSans(16));
    Anleitung->setFrameShape(QFrame::NoFrame);
    // Opaque: the controls it covers need not be painted for the first
    // picture.
    Anleitung->setAutoFillBackground(true);
    followPalette();
    Anleitung->setPlainText(qt(texte::Anleitung.text));
    Anleitung->viewport()->installEventFilter(this);

    QWidget* previous = nullptr;
    for (const texte::Steuerelement* control : texte::tabFolge) {
        auto* next = findChild<QWidget*>(QString::fromLatin1(control->name), Qt::FindDirectChildrenOnly);
        Q_ASSERT(next);
        if (previous)
            setTabOrder(previous, next);
        previous = next;
    }

    // Every change of a box by the pupil starts a new series.
    for (QCheckBox* box : {CheckBoxPlus, CheckBoxMinus, CheckBoxMal, CheckBoxDurch, positiv})
        connect(box, &QCheckBox::toggled, this, &TForm1::AnleitungClick);
    // The instructions ask the pupil to press a key to begin. A key that
    // types into them changes their text, and that change starts the first
    // series; arrows, Shift or Tab change nothing and start nothing.
    connect(Anleitung, &QPlainTextEdit::textChanged, this, &TForm1::AnleitungClick);
    connect(Neu, &QPushButton::clicked, this, &TForm1::NeuClick);
    connect(Fertig, &QPushButton::clicked, this, &TForm1::FertigClick);
    connect(Hilfe, &QPushButton::clicked, this, &TForm1::HilfeClick);
}

void TForm1::setHelpWindow(QWidget* help)
{
    m_helpWindow = help;
}

// Ticks or clears a box without its signal: each box's change starts a
// series, which showing a choice must not.
void TForm1::setQuietly(QCheckBox* box, bool checked)
{
    const QSignalBlocker quiet(box);
    box->setChecked(checked);
}

void TForm1::vorwaehlen(const mirelo::Vorwahl& vorwahl)
{
    mirelo::auswahlZeigen(m_operationBoxes, vorwahl.rechenarten, setQuietly);
    setQuietly(positiv, vorwahl.nurPositiv);
}

// ---------------------------------------------------------------------------
// Events

void TForm1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TForm1::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange && Anleitung)
        followPalette(); // the desktop's theme changed
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        if (watched == Ergebnis) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                ErgebnisKeyDown(*key);
                return true;
            }
        }
        break;
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton
            && (watched == Anleitung->viewport() || watched == eMailAdr))
            m_pressed = watched;
        break;
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton)
            break;
        // The release comes to the control the button went down on, wherever
        // the pointer is now; dragged off it, the press was no click.
        const bool click = watched == m_pressed
                        && static_cast<QWidget*>(watched)->rect().contains(mouse->position().toPoint());
        m_pressed = nullptr;
        if (click && watched == eMailAdr)
            eMailAdrClick();
        else if (click)
            AnleitungClick();
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void TForm1::FormShow()
{
    Anleitung->setFocus();
    setWindowTitle(qt(texte::titel));
}

void TForm1::ErgebnisKeyDown(const QKeyEvent& event)
{
    // A held-down Enter would grade the emptied field over and over. A typed
    // answer is graded even where the press comes marked as a repeat: Qt's
    // Windows key mapper marks it so when it missed the release of the Enter
    // before, as under Wine after an Enter has closed a message.
    if (event.isAutoRepeat() && Ergebnis->text().isEmpty())
        return;
    m_trainer.ergebnisPruefen(Ergebnis->text().toStdString(), QLocale().decimalPoint().toStdString());
}

// The instructions' click and change, and every box's change.
void TForm1::AnleitungClick()
{
    startSeries();
}

void TForm1::NeuClick()
{
    startSeries();
}

void TForm1::startSeries()
{
    m_trainer.Starten(mirelo::auswahlAus(m_operationBoxes, [](const QCheckBox* box) { return box->isChecked(); }),
                      positiv->isChecked());
}

void TForm1::HilfeClick()
{
    Ergebnis->setFocus();
    if (!m_helpWindow)
        return;
    m_helpWindow->show();
    m_helpWindow->raise();
    m_helpWindow->activateWindow();
}

void TForm1::FertigClick()
{
    close();
}

void TForm1::eMailAdrClick()
{
    QUrl mail;
    mail.setScheme(QStringLiteral("mailto"));
    mail.setPath(qt(texte::feedbackAdresse));
    QDesktopServices::openUrl(mail);
}

// ---------------------------------------------------------------------------
// What the trainer reports

void TForm1::zeigen(const mirelo::Rueckmeldung& report)
{
    for (const mirelo::Schritt step : report.schritte()) {
        switch (step) {
        case mirelo::Schritt::Meldung:
            showMessage(qt(report.meldung), qt(report.meldungGesprochen), qt(report.urteil));
            break;
        case mirelo::Schritt::Ansicht:
            showView(report.ansicht);
            break;
        case mirelo::Schritt::Ansage:
            m_announcer->say(qt(report.ansage));
            break;
        }
    }
}

void TForm1::showView(const mirelo::Ansicht& view)
{
    // The focus goes to the answer field before the instructions go, so
    // that it never passes through the control behind them.
    Ergebnis->setFocus();
    if (view.serieLaeuft())
        uncoverWorkingSurface();
    // Shows the operations in force, the "+" the trainer chose when the last
    // box was cleared included; that is no new choice of the pupil.
    mirelo::auswahlZeigen(m_operationBoxes, view.Auswahl, setQuietly);
    Aufgabe->setPlainText(qt(view.AufgabeText));
    Aufgabe->setSpokenText(qt(view.aufgabeGesprochen));
    Auswertung->setPlainText(qt(view.auswertung));
    Auswertung->setSpokenText(qt(view.auswertungGesprochen));
    ProgressBar1->setMaximum(view.BalkenUmfang);
    ProgressBar1->setValue(view.Richtige);
    Ergebnis->clear();
}

void TForm1::showMessage(const QString& text, const QString& spoken, const QString& verdict)
{
    QMessageBox box(QMessageBox::NoIcon, qt(texte::titel), text, QMessageBox::NoButton, this);
    box.setObjectName(QStringLiteral("Meldung"));
    // A screen reader names the message by its verdict, where it has one,
    // and then reads its text in words: "Falsch. Richtig war minus 6".
    if (!verdict.isEmpty())
        box.setAccessibleName(verdict);
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (label)
        label->setAccessibleName(spoken);
    // "OK" carries the text, for the ear once and on a braille display for
    // as long as the message is up.
    auto* ok = new LabelledButton(qt(texte::ok), label);
    box.addButton(ok, QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    // Wide enough that the frame shows the whole caption.
    box.setStyleSheet(QStringLiteral("QLabel { min-width: 12em; }"));
    box.exec();
}

// The instructions lie on the window's face colour, in its text colour, as
// the desktop's theme gives them, light or dark; the feedback address keeps
// a colour that reads on that face.
void TForm1::followPalette()
{
    QPalette link = eMailAdr->palette();
    link.setColor(QPalette::WindowText, linkColour(palette()));
    eMailAdr->setPalette(link);

    QPalette colours = palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        colours.setColor(group, QPalette::Base, colours.color(group, QPalette::Window));
        colours.setColor(group, QPalette::Text, colours.color(group, QPalette::WindowText));
    }
    Anleitung->setPalette(colours);
}

void TForm1::uncoverWorkingSurface()
{
    if (Anleitung->isHidden())
        return;
    setFont(Fonts::msSansSerif(11));
    // Both labels take the width of their text. A fallback face may be wider
    // than the one they were laid out for; the address then moves right
    // rather than print over the sentence.
    eMailAnsage->adjustSize();
    eMailAdr->adjustSize();
    eMailAdr->move(std::max(eMailAdr->x(), eMailAnsage->geometry().right() + 4), eMailAdr->y());
    Aufgabe->setFont(Fonts::verdana(40));
    Ergebnis->setFont(Fonts::verdana(40));
    Auswertung->setFont(Fonts::verdana(16));
    Anleitung->hide();
}
