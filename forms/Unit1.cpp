#include "Unit1.h"

#include "Appearance.h"
#include "Feedback.h"
#include "Version.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTextOption>
#include <QUrl>

#include <algorithm>
#include <iterator>
#include <limits>

namespace {

const QString OperationHint = QStringLiteral(
    "Wähle die gewünschten Rechenarten aus. Es muss immer mindestens eine Rechenart gewählt sein!");

const QString AnleitungText = QStringLiteral(
    "Löse die Aufgaben im Kopf. Gib das Ergebnis mit richtigem \n"
    "Vorzeichen ein und bestätige mit Enter. Bei richtiger Lösung \n"
    "kommt sofort eine neue Aufgabe, Bei falscher Lösung wird \n"
    "das richtige Ergebnis angezeigt. Es erfolgt eine ständige \n"
    "Auswertung aller gelösten Aufgaben. Dabei werden die \n"
    "richtigen Lösungen in Prozent und die entsprechende Zensur \n"
    "angegeben. Drücke eine Taste um zu beginnen! Wenn Du keine \n"
    "Lust mehr hast, klicke auf ENDE.");

template <typename W>
W* place(QWidget* parent, const char* name, const QString& accessibleName, QRect geometry)
{
    auto* widget = new W(parent);
    widget->setObjectName(QString::fromLatin1(name));
    widget->setAccessibleName(accessibleName);
    widget->setGeometry(geometry);
    return widget;
}

QPlainTextEdit* memo(QWidget* parent, const char* name, const QString& accessibleName, QRect geometry)
{
    auto* m = place<QPlainTextEdit>(parent, name, accessibleName, geometry);
    QTextOption option = m->document()->defaultTextOption();
    option.setAlignment(Qt::AlignHCenter);
    m->document()->setDefaultTextOption(option);
    m->setTabChangesFocus(true);
    return m;
}

QCheckBox* checkBox(QWidget* parent, const char* name, const QString& accessibleName, QRect geometry,
                    const QString& caption, const QFont& font, bool checked)
{
    auto* box = place<QCheckBox>(parent, name, accessibleName, geometry);
    box->setText(caption);
    box->setFont(font);
    box->setChecked(checked);
    return box;
}

QPushButton* button(QWidget* parent, const char* name, QRect geometry, const QString& caption, const QString& hint)
{
    auto* b = place<QPushButton>(parent, name, caption, geometry);
    b->setText(caption);
    b->setToolTip(hint);
    b->setAutoDefault(false);
    return b;
}

QString qt(const std::string& text) { return QString::fromStdString(text); }

} // namespace

TForm1::TForm1(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setFont(Fonts::msSansSerif(11));
    resize(483, 217);
    centerOnDesktop(this);

    // Creation order is stacking order: a later control lies above an
    // earlier one, and the instructions, created last, cover them all.
    eMailAdr = place<QLabel>(this, "eMailAdr", QStringLiteral("Feedback-Adresse"), {216, 195, 96, 13});
    eMailAdr->setTextFormat(Qt::PlainText);
    eMailAdr->setText(QString::fromUtf8(FeedbackAddress));
    {
        QFont link = font();
        link.setUnderline(true);
        eMailAdr->setFont(link);
        QPalette blue = eMailAdr->palette();
        blue.setColor(QPalette::WindowText, Qt::blue);
        eMailAdr->setPalette(blue);
    }
    eMailAdr->setCursor(Qt::PointingHandCursor);
    eMailAdr->setToolTip(QStringLiteral("Hier kannst Du Dich beschweren!"));
    eMailAdr->installEventFilter(this);

    eMailAnsage = place<QLabel>(this, "eMailAnsage", QStringLiteral("Hinweis zu Verbesserungsvorschlägen"),
                                {8, 195, 205, 13});
    eMailAnsage->setText(QStringLiteral("Verbesserungsvorschläge nur schriftlich an:"));
    // Both labels take the width of their text. A fallback face may be wider
    // than the one they were laid out for; the address then moves right
    // rather than print over the sentence.
    eMailAnsage->adjustSize();
    eMailAdr->adjustSize();
    eMailAdr->move(std::max(eMailAdr->x(), eMailAnsage->geometry().right() + 4), eMailAdr->y());

    Neu = button(this, "Neu", {384, 176, 41, 33}, QStringLiteral("Neu"), QStringLiteral("Nochmal ganz von vorn?"));

    // The task, answer and evaluation fields get their large faces when the
    // instructions first uncover them (hideAnleitung): loading those faces
    // is a tenth of the start-up's work and nothing of them shows before.
    Aufgabe = memo(this, "Aufgabe", QStringLiteral("Aufgabe"), {8, 8, 369, 73});
    Aufgabe->setReadOnly(true);
    Aufgabe->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Aufgabe->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    Ergebnis = place<QLineEdit>(this, "Ergebnis", QStringLiteral("Dein Ergebnis"), {384, 8, 89, 73});
    Ergebnis->setMaxLength(std::numeric_limits<int>::max());
    Ergebnis->installEventFilter(this);

    Fertig = button(this, "Fertig", {432, 176, 41, 33}, QStringLiteral("ENDE"),
                    QStringLiteral("Nase voll? Dann hier klicken. Deine Ergebnisse verschwinden aber für immer!"));

    ProgressBar1 = place<QProgressBar>(this, "ProgressBar1", QStringLiteral("Anteil richtiger Lösungen"),
                                       {8, 88, 465, 17});
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setFocusPolicy(Qt::NoFocus);

    Auswertung = memo(this, "Auswertung", QStringLiteral("Auswertung"), {8, 112, 465, 57});
    Auswertung->setReadOnly(true);

    const QFont boxFont = Fonts::msSansSerif(16);
    CheckBoxPlus = checkBox(this, "CheckBoxPlus", QStringLiteral("Plus-Aufgaben"), {8, 176, 97, 17},
                            QStringLiteral("+"), boxFont, true);
    CheckBoxMinus = checkBox(this, "CheckBoxMinus", QStringLiteral("Minus-Aufgaben"), {48, 176, 97, 17},
                             QStringLiteral("-"), boxFont, true);
    CheckBoxMal = checkBox(this, "CheckBoxMal", QStringLiteral("Mal-Aufgaben"), {88, 176, 97, 17},
                           QStringLiteral("·"), Fonts::msSansSerif(16, true), true);
    CheckBoxDurch = checkBox(this, "CheckBoxDurch", QStringLiteral("Geteilt-Aufgaben"), {128, 176, 97, 17},
                             QStringLiteral(":"), Fonts::msSansSerif(13, true), true);
    for (QCheckBox* box : {CheckBoxPlus, CheckBoxMinus, CheckBoxMal, CheckBoxDurch})
        box->setToolTip(OperationHint);

    Hilfe = button(this, "Hilfe", {336, 176, 41, 33}, QStringLiteral("Hilfe"),
                   QStringLiteral("Hier gibt es ein paar mathematische Tipps."));

    positiv = checkBox(this, "positiv", QStringLiteral("nur positive Zahlen"), {168, 176, 121, 17},
                       QStringLiteral("nur positive Zahlen"), font(), false);

    Anleitung = memo(this, "Anleitung", QStringLiteral("Anleitung"), {8, 8, 465, 201});
    Anleitung->setFont(Fonts::comicSans(16));
    Anleitung->setFrameShape(QFrame::NoFrame);
    Anleitung->setPlainText(AnleitungText);
    Anleitung->setToolTip(QStringLiteral("Klick und schon geht es los!"));
    Anleitung->viewport()->installEventFilter(this);

    QWidget* const tabOrder[] = {Aufgabe,     Ergebnis,      Fertig, Auswertung, CheckBoxPlus, CheckBoxMinus,
                                 CheckBoxMal, CheckBoxDurch, Hilfe,  Anleitung,  positiv,      Neu};
    for (std::size_t i = 1; i < std::size(tabOrder); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);

    // Every change of a box starts a new series, the program's own change included.
    for (QCheckBox* box : {CheckBoxPlus, CheckBoxMinus, CheckBoxMal, CheckBoxDurch, positiv})
        connect(box, &QCheckBox::toggled, this, &TForm1::AnleitungClick);
    connect(Anleitung, &QPlainTextEdit::textChanged, this, &TForm1::AnleitungClick);
    connect(Neu, &QPushButton::clicked, this, &TForm1::NeuClick);
    connect(Fertig, &QPushButton::clicked, this, &TForm1::FertigClick);
    connect(Hilfe, &QPushButton::clicked, this, &TForm1::HilfeClick);
}

void TForm1::setHilfeFenster(QWidget* hilfe)
{
    m_hilfeFenster = hilfe;
}

QString TForm1::titel()
{
    return QStringLiteral("Mirelo ") + QString::fromLatin1(mirelo::Version);
}

// ---------------------------------------------------------------------------
// Events

void TForm1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Ergebnis && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            ErgebnisKeyDown(*key);
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonRelease
               && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == Anleitung->viewport())
            AnleitungClick();
        else if (watched == eMailAdr)
            eMailAdrClick();
    }
    return QWidget::eventFilter(watched, event);
}

void TForm1::FormShow()
{
    Anleitung->setFocus();
    setWindowTitle(titel());
}

void TForm1::ErgebnisKeyDown(const QKeyEvent& event)
{
    // A held-down Enter would grade the emptied field over and over.
    if (event.isAutoRepeat())
        return;
    m_trainer.ErgebnisKeyDown(mirelo::VK_RETURN);
}

void TForm1::AnleitungClick()
{
    m_trainer.Starten();
}

void TForm1::NeuClick()
{
    m_trainer.Starten();
}

void TForm1::HilfeClick()
{
    focusErgebnis();
    if (!m_hilfeFenster)
        return;
    m_hilfeFenster->show();
    m_hilfeFenster->raise();
    m_hilfeFenster->activateWindow();
}

void TForm1::FertigClick()
{
    close();
}

void TForm1::eMailAdrClick()
{
    QUrl mail;
    mail.setScheme(QStringLiteral("mailto"));
    mail.setPath(QString::fromUtf8(FeedbackAddress));
    QDesktopServices::openUrl(mail);
}

// ---------------------------------------------------------------------------
// TrainerWindow

bool TForm1::isChecked(mirelo::Box box) const
{
    switch (box) {
    case mirelo::Box::Plus:
        return CheckBoxPlus->isChecked();
    case mirelo::Box::Minus:
        return CheckBoxMinus->isChecked();
    case mirelo::Box::Mal:
        return CheckBoxMal->isChecked();
    case mirelo::Box::Durch:
        return CheckBoxDurch->isChecked();
    case mirelo::Box::Positiv:
        return positiv->isChecked();
    }
    return false;
}

void TForm1::checkPlus()
{
    CheckBoxPlus->setChecked(true); // toggled -> AnleitungClick -> a new series
}

void TForm1::hideAnleitung()
{
    if (Anleitung->isHidden())
        return;
    Aufgabe->setFont(Fonts::verdana(40));
    Ergebnis->setFont(Fonts::verdana(40));
    Auswertung->setFont(Fonts::verdana(16));
    Anleitung->hide();
}

void TForm1::focusErgebnis()
{
    Ergebnis->setFocus();
}

std::string TForm1::ergebnisText() const
{
    return Ergebnis->text().toStdString();
}

void TForm1::setErgebnisText(const std::string& text)
{
    Ergebnis->setText(qt(text));
}

void TForm1::setAufgabeText(const std::string& text)
{
    Aufgabe->setPlainText(qt(text));
}

void TForm1::setAuswertungText(const std::string& text)
{
    Auswertung->setPlainText(qt(text));
}

void TForm1::setProgressMaximum(int maximum)
{
    ProgressBar1->setMaximum(maximum);
}

void TForm1::setProgressValue(int value)
{
    ProgressBar1->setValue(value);
}

void TForm1::showMessage(const std::string& text)
{
    QMessageBox box(QMessageBox::NoIcon, titel(), qt(text), QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("Meldung"));
    // Wide enough that the frame shows the whole caption.
    box.setStyleSheet(QStringLiteral("QLabel { min-width: 12em; }"));
    box.exec();
}

std::string TForm1::decimalSeparator() const
{
    return QLocale().decimalPoint().toStdString();
}
