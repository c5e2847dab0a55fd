// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Drawing.h"
#include "ErrorBox.h"
#include "Levels.h"
#include "ResourcePicture.h"
#include "Soko1.h"
#include "Texts.h"

#include <QAbstractListModel>
#include <QFile>
#include <QResource>
#include <QScreen>
#include <tuple>
#include <utility>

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

// Where everything stands, in pixels at 96 dots per inch. The window grows from the board: the board inside
// a panel with a margin of one pixel, the button column beside it after a gap of one pixel, the status bar
// under both. Places inside a panel are counted from the panel's corner.
namespace Layout {

constexpr int BoardMargin = 1;
constexpr QRect BoardPanel(0, 0, TSokoCore::Width* TSoko::CellSize + 2 * BoardMargin,
                           TSokoCore::Height* TSoko::CellSize + 2 * BoardMargin); // 502 x 402
constexpr int ColumnGap = 1;
constexpr int ColumnWidth = 72;
constexpr QRect ButtonColumn(BoardPanel.width() + ColumnGap, 0, ColumnWidth, BoardPanel.height());
constexpr int StatusHeight = 24;
constexpr QRect StatusBar(0, BoardPanel.height(), ButtonColumn.right() + 1, StatusHeight);
constexpr QSize Window(StatusBar.width(), StatusBar.bottom() + 1); // 575 x 426

// The help panel over the board, and what it shows.
constexpr QRect HelpPanel(32, 67, 413, 231);
constexpr QRect HelpTitle(123, 18, 168, 24);
constexpr QRect HelpCredits(148, 51, 118, 26);
constexpr QRect HelpRules(14, 97, 386, 90);
constexpr QRect HelpClose(164, 192, 85, 22);

// The status bar, left to right: the flag, the labels (each a left edge and a width on one line), the
// level box and the solved marker.
constexpr QRect Flag(5, 5, 21, 14);
constexpr int LabelTop = 3;
constexpr int LabelHeight = 18;
constexpr QRect LevelBox(370, 1, 57, 22);
constexpr int LevelBoxRows = 20;
constexpr QRect Marker(StatusBar.width() - 20, 5, 15, 15);

// The button column: buttons of one size, each at its own top.
constexpr int ButtonLeft = 2;
constexpr QSize ButtonSize(66, 38);

} // namespace Layout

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

TForm1::~TForm1()
{
    // Closing the music and the sounds below may run the event loop for a moment: no timer tick, key or click
    // may reach a handler of a window that is half gone.
    Timer1->stop();
    Timer2->stop();
    for (QObject* Control : findChildren<QObject*>())
        disconnect(Control, nullptr, this, nullptr);
}

void TForm1::CreateControls()
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(ApplicationTitle.toString());
    setWindowIcon(QIcon(ResourcePicture(QStringLiteral(":/mainwindow/icon.png"))));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(Layout::Window);
    setFont(PixelFont(QStringLiteral("MS Sans Serif"), 11));

    const QFont StatusFont = PixelFont(QStringLiteral("Arial"), 11);
    const QFont ButtonFont = StatusFont;
    const QFont HelpTitleFont = PixelFont(QStringLiteral("MS Sans Serif"), 19, true);
    const QFont HelpTextFont = PixelFont(QStringLiteral("MS Sans Serif"), 12);
    const Qt::Alignment Centred = Qt::AlignHCenter | Qt::AlignTop;
    const Qt::Alignment Left = Qt::AlignLeft | Qt::AlignTop;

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
    auto Coloured = [](QWidget* Control, std::initializer_list<QPalette::ColorRole> Roles,
                       const QColor& Colour) {
        QPalette Colours = Control->palette();
        for (const QPalette::ColorRole Role : Roles)
            Colours.setColor(Role, Colour);
        Control->setPalette(Colours);
    };

    // The board and the help panel over it.
    Panel1 = new TPanel(this, TPanel::TBevel::None);
    Name(Panel1, "Panel1");
    Panel1->setGeometry(Layout::BoardPanel);
    Soko1 = new TSoko(Panel1);
    Name(Soko1, "Soko1");
    Soko1->move(Layout::BoardMargin, Layout::BoardMargin);

    Panel3 = new TPanel(Panel1, TPanel::TBevel::None, TPanel::TBevel::Raised);
    Name(Panel3, "Panel3");
    Panel3->setGeometry(Layout::HelpPanel);
    Panel3->hide();
    RxLabel2 = Label(Panel3, "RxLabel2", Layout::HelpTitle, Centred, HelpTitleFont, Grey);
    RxLabel2->SetAutoSize(true);
    RxLabel2->SetCaption(HelpTitle.toString());
    RxLabel3 = Label(Panel3, "RxLabel3", Layout::HelpCredits, Centred, HelpTextFont, Teal);
    RxLabel3->SetAutoSize(true);
    RxLabel3->SetCaption(HelpCredits.toString());
    RxLabel4 = Label(Panel3, "RxLabel4", Layout::HelpRules, Centred, HelpTextFont, Teal);
    RxLabel4->SetWordWrap(true);
    FTexts.Caption(RxLabel4, HelpText);
    FecharPainel = new TSpeedButton(Panel3);
    Name(FecharPainel, "FecharPainel");
    FecharPainel->setGeometry(Layout::HelpClose);
    FecharPainel->setFont(HelpTextFont);
    FTexts.Caption(FecharPainel, FecharPainelCaption);
    Coloured(FecharPainel, {QPalette::ButtonText}, Teal);

    // The status bar. Every text of it is in the status font: its controls are made in it, so the level
    // list's text field is laid out once, in its own font, not first in the window's.
    Panel2 = new TPanel(this, TPanel::TBevel::Lowered);
    Name(Panel2, "Panel2");
    Panel2->setGeometry(Layout::StatusBar);
    Panel2->setFont(StatusFont);
    auto Picture = [&](const char* Text, const QPixmap& Shown, const QRect& Box) {
        auto* Made = new TImage(Panel2);
        Name(Made, Text);
        Made->setPixmap(Shown);
        Made->setGeometry(Box);
        return Made;
    };
    // Both flags in one place: the one shown is the language the player can switch to.
    for (auto [Made, Text, Hint] :
         {std::tuple{&bUK, "bUK", EnglishFlagHint}, {&bPT, "bPT", PortugueseFlagHint}}) {
        *Made = Picture(Text,
                        ResourcePicture(QStringLiteral(":/mainwindow/flags/%1.jpg").arg(QLatin1String(Text))),
                        Layout::Flag);
        (*Made)->setCursor(Qt::PointingHandCursor);
        (*Made)->setToolTip(Hint.toString());
    }
    const struct
    {
        TRxLabel*& Made;
        const char* Name;
        int Left;
        int Width;
        Qt::Alignment Alignment;
        const QColor& Colour;
    } StatusLabels[] = {
        {lbN, "lbN", 47, 41, Centred, Grey},
        {Etiq, "Etiq", 89, 41, Left, Grey},
        {RxLabel5, "RxLabel5", 133, 26, Centred, Grey},
        {Mov, "Mov", 160, 69, Left, Grey},
        {RxLabel6, "RxLabel6", 231, 26, Centred, Grey},
        {Tempo, "Tempo", 255, 70, Left, Grey},
        {lbNivel, "lbNivel", 336, 36, Qt::AlignRight | Qt::AlignVCenter, Teal},
    };
    for (const auto& Status : StatusLabels)
        Status.Made =
            Label(Panel2, Status.Name, {Status.Left, Layout::LabelTop, Status.Width, Layout::LabelHeight},
                  Status.Alignment, StatusFont, Status.Colour);
    FTexts.Caption(lbN, lbNCaption);
    RxLabel5->SetCaption(MovesLabelText.toString());
    RxLabel6->SetCaption(TimeLabelText.toString());
    FTexts.Caption(lbNivel, lbNivelCaption);

    NivelN = new TfsComboBox(Panel2);
    Name(NivelN, "NivelN");
    NivelN->setGeometry(Layout::LevelBox);
    FTexts.Hint(NivelN, NivelNHint);
    NivelN->setFont(StatusFont);
    Coloured(NivelN, {QPalette::Text, QPalette::ButtonText}, Teal);
    NivelN->setModel(new TLevelNumbers(NivelN));
    NivelN->setMaxVisibleItems(Layout::LevelBoxRows);
    NivelN->SetText(QStringLiteral("0"));

    // The solved and the unsolved marker in one place.
    for (auto [Made, Text] : {std::pair{&nFeito, "nFeito"}, {&NNFeito, "NNFeito"}})
        *Made = Picture(
            Text,
            WithTransparentColour(
                ResourcePicture(QStringLiteral(":/mainwindow/markers/%1.bmp").arg(QLatin1String(Text))),
                Olive),
            Layout::Marker);

    // The button column, top to bottom: each button with its picture, and with texts, its caption and hint
    // following the language.
    Panel4 = new TPanel(this, TPanel::TBevel::None);
    Name(Panel4, "Panel4");
    Panel4->setGeometry(Layout::ButtonColumn);
    using TPlacement = TSpeedButton::TPlacement;
    const struct
    {
        TSpeedButton* Made;
        const char* Name;
        int Top;
        const TButtonTexts* Texts;
        TPlacement Placement;
    } Buttons[] = {
        {Novo = new TSpeedButton(Panel4), "Novo", 4, &NovoTexts, TPlacement::Margin},
        {Refazer = new TSpeedButton(Panel4), "Refazer", 43, &RefazerTexts, TPlacement::Margin},
        {Undo = new TSpeedButton(Panel4), "Undo", 83, &UndoTexts, TPlacement::Margin},
        {GravarNivel = new TSpeedButton(Panel4), "GravarNivel", 123, &GravarNivelTexts, TPlacement::Margin},
        {ReporNivel = new TSpeedButton(Panel4), "ReporNivel", 163, &ReporNivelTexts, TPlacement::Margin},
        {Musica = new TSpeedButton(Panel4), "Musica", 202, &MusicaTexts, TPlacement::Centred},
        {Lista = new TSpeedButton(Panel4), "Lista", 242, &ListaTexts, TPlacement::Centred},
        {URLSpeedButton2 = new TURLSpeedButton(Panel4), "URLSpeedButton2", 282, nullptr, TPlacement::Margin},
        {Ajuda = new TSpeedButton(Panel4), "Ajuda", 322, &AjudaTexts, TPlacement::Margin},
        {Sair = new TSpeedButton(Panel4), "Sair", 362, &SairTexts, TPlacement::Margin},
    };
    for (const auto& Button : Buttons) {
        Name(Button.Made, Button.Name);
        Button.Made->setGeometry({QPoint(Layout::ButtonLeft, Button.Top), Layout::ButtonSize});
        Button.Made->setFont(ButtonFont);
        Button.Made->SetGlyph(
            ResourcePicture(QStringLiteral(":/mainwindow/glyphs/%1.bmp").arg(QLatin1String(Button.Name))));
        Button.Made->SetPlacement(Button.Placement);
        if (Button.Texts)
            FTexts.Add(Button.Made, *Button.Texts);
    }
    Musica->setCheckable(true);
    URLSpeedButton2->setText(LinkCaption.toString());
    URLSpeedButton2->setToolTip(LinkHint.toString());
    URLSpeedButton2->SetURL(QUrl(LinkAddress.toString()));

    // Components without a window.
    Name(Reg1, "Reg1");
    for (auto [Made, Text] : {std::pair{&Wave1, "Wave1"}, {&Wave2, "Wave2"}}) {
        *Made = new TWavePlayer(this);
        Name(*Made, Text);
        (*Made)->Sound() =
            ResourceBytes(QStringLiteral(":/mainwindow/sounds/%1.wav").arg(QLatin1String(Text)));
    }
    for (auto [Made, Text] : {std::pair{&Timer1, "Timer1"}, {&Timer2, "Timer2"}}) {
        *Made = new QTimer(this);
        Name(*Made, Text);
        (*Made)->setInterval(1000);
    }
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
