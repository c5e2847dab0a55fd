// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ErrorBox.h"
#include "Levels.h"
#include "ResourcePicture.h"
#include "Soko1.h"
#include "Texts.h"

#include <QAbstractListModel>
#include <QFile>
#include <QResource>
#include <QScreen>

// The main window's layout: its controls, where they stand and how they look, the texts that follow the
// language tied to them, and the handlers their events run.

static void InitMainWindowResources()
{
    Q_INIT_RESOURCE(mainwindow);
}

namespace {

const QColor Grey(128, 128, 128);
const QColor Teal(0, 128, 128);
const QColor Olive(128, 128, 0);

// The bytes of a resource. Those stored as they are stay where the program holds them, unread until used.
QByteArray ResourceBytes(const QString& Path)
{
    const QResource Stored(Path);
    if (Stored.isValid() && Stored.compressionAlgorithm() == QResource::NoCompression)
        return QByteArray::fromRawData(reinterpret_cast<const char*>(Stored.data()),
                                       qsizetype(Stored.size()));
    QFile File(Path);
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
}

// The level list's entries, "0" to "1775": each text is made when the list asks for it, none is kept.
class TLevelNumbers : public QAbstractListModel
{
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& Parent = {}) const override { return Parent.isValid() ? 0 : LevelCount; }
    QVariant data(const QModelIndex& Index, int Role) const override
    {
        if (!checkIndex(Index, CheckIndexOption::IndexIsValid) ||
            (Role != Qt::DisplayRole && Role != Qt::EditRole))
            return {};
        return QString::number(Index.row());
    }
};

} // namespace

TForm1::TForm1(QWidget* Parent, TClock Clock, const TCreating& Creating)
    : QWidget(Parent), Reg1(new TEasyReg(this)), FGame(*Reg1, *this, std::move(Clock))
{
    InitMainWindowResources();
    CreateControls();
    ConnectHandlers();
    if (Creating)
        Creating(*this);
    // Where the window will stand, before start-up: a box that start-up opens is centred on that place
    // rather than on the screen's corner where a window that was never placed lies.
    CentreOnScreen();
    RunHandler(this, [this] { FormCreate(); });
    // The board is the first control that takes the keyboard: the arrows reach it from the start.
    Soko1->setFocus();
}

TForm1::~TForm1() = default;

void TForm1::CreateControls()
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(ApplicationTitle.toString());
    setWindowIcon(QIcon(ResourcePicture(QStringLiteral(":/mainwindow/icon.png"))));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(575, 426);
    setFont(PixelFont(QStringLiteral("MS Sans Serif"), 11));

    const QFont StatusFont = PixelFont(QStringLiteral("Arial"), 11);
    const QFont ButtonFont = StatusFont;
    const QFont HelpTitleFont = PixelFont(QStringLiteral("MS Sans Serif"), 19, true);
    const QFont HelpTextFont = PixelFont(QStringLiteral("MS Sans Serif"), 12);

    auto Name = [](QObject* Object, const char* Text) { Object->setObjectName(QString::fromLatin1(Text)); };
    auto Label = [&](QWidget* Parent, const char* Text, const QRect& Box, Qt::Alignment Alignment,
                     const QFont& Font, const QColor& Colour) {
        auto* Made = new TRxLabel(Parent);
        Name(Made, Text);
        Made->setGeometry(Box);
        Made->setFont(Font);
        Made->SetColour(Colour);
        Made->SetAlignment(Alignment);
        return Made;
    };

    // The board and the help panel over it.
    Panel1 = new TPanel(this, TPanel::TBevel::None);
    Name(Panel1, "Panel1");
    Panel1->setGeometry(0, 0, 502, 402);
    Soko1 = new TSoko(Panel1);
    Name(Soko1, "Soko1");
    Soko1->move(1, 1);

    Panel3 = new TPanel(Panel1, TPanel::TBevel::None, TPanel::TBevel::Raised);
    Name(Panel3, "Panel3");
    Panel3->setGeometry(32, 67, 413, 231);
    Panel3->hide();
    RxLabel2 =
        Label(Panel3, "RxLabel2", {123, 18, 168, 24}, Qt::AlignHCenter | Qt::AlignTop, HelpTitleFont, Grey);
    RxLabel2->SetAutoSize(true);
    RxLabel2->SetCaption(HelpTitle.toString());
    RxLabel3 =
        Label(Panel3, "RxLabel3", {148, 51, 118, 26}, Qt::AlignHCenter | Qt::AlignTop, HelpTextFont, Teal);
    RxLabel3->SetAutoSize(true);
    RxLabel3->SetCaption(HelpCredits.toString());
    RxLabel4 =
        Label(Panel3, "RxLabel4", {14, 97, 386, 90}, Qt::AlignHCenter | Qt::AlignTop, HelpTextFont, Teal);
    RxLabel4->SetWordWrap(true);
    FTexts.Caption(RxLabel4, HelpText);
    FecharPainel = new TSpeedButton(Panel3);
    Name(FecharPainel, "FecharPainel");
    FecharPainel->setGeometry(164, 192, 85, 22);
    FecharPainel->setFont(HelpTextFont);
    FTexts.Caption(FecharPainel, FecharPainelCaption);
    {
        QPalette Colours = FecharPainel->palette();
        Colours.setColor(QPalette::ButtonText, Teal);
        FecharPainel->setPalette(Colours);
    }

    // The status bar.
    Panel2 = new TPanel(this, TPanel::TBevel::Lowered);
    Name(Panel2, "Panel2");
    Panel2->setGeometry(0, 402, 575, 24);
    // Every text of the status bar is in the status font: its controls are made in it, so the level list's
    // text field is laid out once, in its own font, not first in the window's.
    Panel2->setFont(StatusFont);
    auto Flag = [&](const char* Text, const QString& Path, QStringView Hint) {
        auto* Made = new TImage(Panel2);
        Name(Made, Text);
        Made->setPixmap(ResourcePicture(Path));
        Made->setGeometry(5, 5, 21, 14);
        Made->setCursor(Qt::PointingHandCursor);
        Made->setToolTip(Hint.toString());
        return Made;
    };
    bUK = Flag("bUK", QStringLiteral(":/mainwindow/flags/bUK.jpg"), EnglishFlagHint);
    bPT = Flag("bPT", QStringLiteral(":/mainwindow/flags/bPT.jpg"), PortugueseFlagHint);
    const Qt::Alignment Top = Qt::AlignTop;
    lbN = Label(Panel2, "lbN", {47, 3, 41, 18}, Qt::AlignHCenter | Top, StatusFont, Grey);
    FTexts.Caption(lbN, lbNCaption);
    Etiq = Label(Panel2, "Etiq", {89, 3, 41, 18}, Qt::AlignLeft | Top, StatusFont, Grey);
    RxLabel5 = Label(Panel2, "RxLabel5", {133, 3, 26, 18}, Qt::AlignHCenter | Top, StatusFont, Grey);
    RxLabel5->SetCaption(MovesLabelText.toString());
    Mov = Label(Panel2, "Mov", {160, 3, 69, 18}, Qt::AlignLeft | Top, StatusFont, Grey);
    RxLabel6 = Label(Panel2, "RxLabel6", {231, 3, 26, 18}, Qt::AlignHCenter | Top, StatusFont, Grey);
    RxLabel6->SetCaption(TimeLabelText.toString());
    Tempo = Label(Panel2, "Tempo", {255, 3, 70, 18}, Qt::AlignLeft | Top, StatusFont, Grey);
    lbNivel = Label(Panel2, "lbNivel", {336, 3, 36, 18}, Qt::AlignRight | Qt::AlignVCenter, StatusFont, Teal);
    FTexts.Caption(lbNivel, lbNivelCaption);

    NivelN = new TfsComboBox(Panel2);
    Name(NivelN, "NivelN");
    NivelN->setGeometry(370, 1, 57, 22);
    FTexts.Hint(NivelN, NivelNHint);
    NivelN->setFont(StatusFont);
    {
        QPalette Colours = NivelN->palette();
        Colours.setColor(QPalette::Text, Teal);
        Colours.setColor(QPalette::ButtonText, Teal);
        NivelN->setPalette(Colours);
    }
    NivelN->setModel(new TLevelNumbers(NivelN));
    NivelN->setMaxVisibleItems(20);
    NivelN->SetText(QStringLiteral("0"));

    auto Marker = [&](const char* Text, const QString& Path) {
        auto* Made = new TImage(Panel2);
        Name(Made, Text);
        Made->setPixmap(WithTransparentColour(ResourcePicture(Path), Olive));
        Made->setGeometry(555, 5, 15, 15);
        return Made;
    };
    nFeito = Marker("nFeito", QStringLiteral(":/mainwindow/markers/nFeito.bmp"));
    NNFeito = Marker("NNFeito", QStringLiteral(":/mainwindow/markers/NNFeito.bmp"));

    // The button column.
    Panel4 = new TPanel(this, TPanel::TBevel::None);
    Name(Panel4, "Panel4");
    Panel4->setGeometry(503, 0, 72, 402);
    // A button of the column; with Texts, its caption and hint follow the language.
    auto Button = [&](TSpeedButton* Made, const char* Text, int Top, const TButtonTexts* Texts,
                      TSpeedButton::TPlacement Placement = TSpeedButton::TPlacement::Margin) {
        Name(Made, Text);
        Made->setGeometry(2, Top, 66, 38);
        Made->setFont(ButtonFont);
        Made->SetGlyph(
            ResourcePicture(QStringLiteral(":/mainwindow/glyphs/%1.bmp").arg(QLatin1String(Text))));
        Made->SetPlacement(Placement);
        if (Texts)
            FTexts.Add(Made, *Texts);
        return Made;
    };
    Novo = Button(new TSpeedButton(Panel4), "Novo", 4, &NovoTexts);
    Refazer = Button(new TSpeedButton(Panel4), "Refazer", 43, &RefazerTexts);
    Undo = Button(new TSpeedButton(Panel4), "Undo", 83, &UndoTexts);
    GravarNivel = Button(new TSpeedButton(Panel4), "GravarNivel", 123, &GravarNivelTexts);
    ReporNivel = Button(new TSpeedButton(Panel4), "ReporNivel", 163, &ReporNivelTexts);
    Musica = Button(new TSpeedButton(Panel4), "Musica", 202, &MusicaTexts, TSpeedButton::TPlacement::Centred);
    Musica->setCheckable(true);
    Lista = Button(new TSpeedButton(Panel4), "Lista", 242, &ListaTexts, TSpeedButton::TPlacement::Centred);
    URLSpeedButton2 = new TURLSpeedButton(Panel4);
    Button(URLSpeedButton2, "URLSpeedButton2", 282, nullptr);
    URLSpeedButton2->setText(LinkCaption.toString());
    URLSpeedButton2->setToolTip(LinkHint.toString());
    URLSpeedButton2->SetURL(QUrl(LinkAddress.toString()));
    Ajuda = Button(new TSpeedButton(Panel4), "Ajuda", 322, &AjudaTexts);
    Sair = Button(new TSpeedButton(Panel4), "Sair", 362, &SairTexts);

    // Components without a window.
    Name(Reg1, "Reg1");
    Wave1 = new TWavePlayer(this);
    Name(Wave1, "Wave1");
    Wave1->Sound() = ResourceBytes(QStringLiteral(":/mainwindow/sounds/Wave1.wav"));
    Wave2 = new TWavePlayer(this);
    Name(Wave2, "Wave2");
    Wave2->Sound() = ResourceBytes(QStringLiteral(":/mainwindow/sounds/Wave2.wav"));
    Timer1 = new QTimer(this);
    Name(Timer1, "Timer1");
    Timer1->setInterval(1000);
    Timer2 = new QTimer(this);
    Name(Timer2, "Timer2");
    Timer2->setInterval(1000);
    MediaPlayer1 = new TMediaPlayer(this);
    Name(MediaPlayer1, "MediaPlayer1");

    // Only the board and the level list take the keyboard, in that order.
    setTabOrder(Soko1, NivelN);
}

void TForm1::Handle(void (TForm1::*Handler)())
{
    RunHandler(this, [this, Handler] { (this->*Handler)(); });
}

void TForm1::ConnectHandlers()
{
    connect(Soko1, &TSoko::OnKeyDown, this, [this](TSoko* Sender, int& Key, Qt::KeyboardModifiers Shift) {
        // A key that arrives while a handler waits is dropped, by the board too.
        if (HandlersHeld()) {
            Key = 0;
            return;
        }
        RunHandler(this, [&] { Soko1KeyDown(Sender, Key, Shift); });
    });
    connect(Soko1, &TSoko::OnWin, this,
            [this](TSoko* Sender) { RunHandler(this, [&] { Soko1Win(Sender); }); });
    connect(Soko1, &TSoko::OnMouseDown, this, [this](TSoko* Sender) { Soko1MouseDown(Sender); });

    const std::pair<QAbstractButton*, void (TForm1::*)()> Clicks[] = {
        {Novo, &TForm1::NovoClick},
        {Refazer, &TForm1::RefazerClick},
        {Undo, &TForm1::UndoClick},
        {GravarNivel, &TForm1::GravarNivelClick},
        {ReporNivel, &TForm1::ReporNivelClick},
        {Musica, &TForm1::MusicaClick},
        {Lista, &TForm1::ListaClick},
        {Ajuda, &TForm1::AjudaClick},
        {Sair, &TForm1::SairClick},
        {FecharPainel, &TForm1::FecharPainelClick},
    };
    for (const auto& [Control, Handler] : Clicks)
        connect(Control, &QAbstractButton::clicked, this, [this, Handler = Handler] { Handle(Handler); });
    connect(bPT, &TImage::Clicked, this, [this] { Handle(&TForm1::bPTClick); });
    connect(bUK, &TImage::Clicked, this, [this] { Handle(&TForm1::bUKClick); });
    connect(NivelN, &TfsComboBox::Change, this, [this] { Handle(&TForm1::NivelNChange); });
    connect(NivelN, &TfsComboBox::Click, this, [this] { Handle(&TForm1::NivelNChange); });
    connect(Timer1, &QTimer::timeout, this, [this] { Handle(&TForm1::Timer1Timer); });
    connect(Timer2, &QTimer::timeout, this, [this] { Handle(&TForm1::Timer2Timer); });
    Timer1->start();
    Timer2->start();
}

void TForm1::CentreOnScreen()
{
    if (FCentred || !isWindow())
        return;
    FCentred = true;
    if (const QScreen* Screen = screen())
        move(Screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
}

void TForm1::showEvent(QShowEvent* Event)
{
    // Centred on the screen when first shown, also when it became a window of its own only after creation.
    CentreOnScreen();
    QWidget::showEvent(Event);
}
