#include "Soko1.h"

#include "ErrorBox.h"
#include "GameClock.h"
#include "Levels.h"
#include "Texts.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QMessageBox>
#include <QScreen>
#include <QStringListModel>
#include <QStyle>
#include <QTimer>
#include <exception>

static void InitMainWindowResources()
{
    Q_INIT_RESOURCE(mainwindow);
}

namespace {

const QString Linguagem = QStringLiteral("Linguagem");

const QColor Grey(128, 128, 128);
const QColor Teal(0, 128, 128);
const QColor Olive(128, 128, 0);

QPixmap Picture(const QString& Path)
{
    return QPixmap(Path);
}

} // namespace

TForm1::TForm1(QWidget* parent, TClock Clock, const TCreating& Creating)
    : QWidget(parent), Reg1(new TEasyReg(this)), FProgress(*Reg1),
      FClock(Clock ? std::move(Clock) : TClock(&CurrentTimeOfDay))
{
    InitMainWindowResources();
    CreateControls();
    ConnectHandlers();
    if (Creating)
        Creating(*this);
    RunHandler(this, [this] { FormCreate(); });
    // The board is the first control that takes the keyboard: the arrows reach it from the start.
    Soko1->setFocus();
}

TForm1::~TForm1() = default;

void TForm1::CreateControls()
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(ApplicationTitle.toString());
    setWindowIcon(QIcon(QStringLiteral(":/mainwindow/icon.png")));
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
    FecharPainel = new TSpeedButton(Panel3);
    Name(FecharPainel, "FecharPainel");
    FecharPainel->setGeometry(164, 192, 85, 22);
    FecharPainel->setFont(HelpTextFont);
    {
        QPalette Colours = FecharPainel->palette();
        Colours.setColor(QPalette::ButtonText, Teal);
        FecharPainel->setPalette(Colours);
    }

    // The status bar.
    Panel2 = new TPanel(this, TPanel::TBevel::Lowered);
    Name(Panel2, "Panel2");
    Panel2->setGeometry(0, 402, 575, 24);
    auto Flag = [&](const char* Text, const QString& Path, QStringView Hint) {
        auto* Made = new TImage(Panel2);
        Name(Made, Text);
        Made->setPixmap(Picture(Path));
        Made->setGeometry(5, 5, 21, 14);
        Made->setCursor(Qt::PointingHandCursor);
        Made->setToolTip(Hint.toString());
        return Made;
    };
    bUK = Flag("bUK", QStringLiteral(":/mainwindow/flags/bUK.jpg"), EnglishFlagHint);
    bPT = Flag("bPT", QStringLiteral(":/mainwindow/flags/bPT.jpg"), PortugueseFlagHint);
    const Qt::Alignment Top = Qt::AlignTop;
    lbN = Label(Panel2, "lbN", {47, 3, 41, 18}, Qt::AlignHCenter | Top, StatusFont, Grey);
    Etiq = Label(Panel2, "Etiq", {89, 3, 41, 18}, Qt::AlignLeft | Top, StatusFont, Grey);
    RxLabel5 = Label(Panel2, "RxLabel5", {133, 3, 26, 18}, Qt::AlignHCenter | Top, StatusFont, Grey);
    RxLabel5->SetCaption(MovesLabelText.toString());
    Mov = Label(Panel2, "Mov", {160, 3, 69, 18}, Qt::AlignLeft | Top, StatusFont, Grey);
    RxLabel6 = Label(Panel2, "RxLabel6", {231, 3, 26, 18}, Qt::AlignHCenter | Top, StatusFont, Grey);
    RxLabel6->SetCaption(TimeLabelText.toString());
    Tempo = Label(Panel2, "Tempo", {255, 3, 70, 18}, Qt::AlignLeft | Top, StatusFont, Grey);
    lbNivel = Label(Panel2, "lbNivel", {336, 3, 36, 18}, Qt::AlignRight | Qt::AlignVCenter, StatusFont, Teal);

    NivelN = new TfsComboBox(Panel2);
    Name(NivelN, "NivelN");
    NivelN->setGeometry(370, 1, 57, 22);
    NivelN->setFont(StatusFont);
    {
        QPalette Colours = NivelN->palette();
        Colours.setColor(QPalette::Text, Teal);
        Colours.setColor(QPalette::ButtonText, Teal);
        NivelN->setPalette(Colours);
    }
    QStringList Numbers;
    Numbers.reserve(LevelCount);
    for (int n = 0; n < LevelCount; ++n)
        Numbers.append(QString::number(n));
    NivelN->setModel(new QStringListModel(Numbers, NivelN));
    NivelN->setMaxVisibleItems(20);
    NivelN->SetText(QStringLiteral("0"));

    auto Marker = [&](const char* Text, const QString& Path) {
        auto* Made = new TImage(Panel2);
        Name(Made, Text);
        Made->setPixmap(WithTransparentColour(Picture(Path), Olive));
        Made->setGeometry(555, 5, 15, 15);
        return Made;
    };
    nFeito = Marker("nFeito", QStringLiteral(":/mainwindow/markers/nFeito.bmp"));
    NNFeito = Marker("NNFeito", QStringLiteral(":/mainwindow/markers/NNFeito.bmp"));

    // The button column.
    Panel4 = new TPanel(this, TPanel::TBevel::None);
    Name(Panel4, "Panel4");
    Panel4->setGeometry(503, 0, 72, 402);
    auto Button = [&](TSpeedButton* Made, const char* Text, int Top,
                      TSpeedButton::TPlacement Placement = TSpeedButton::TPlacement::Margin) {
        Name(Made, Text);
        Made->setGeometry(2, Top, 66, 38);
        Made->setFont(ButtonFont);
        Made->SetGlyph(Picture(QStringLiteral(":/mainwindow/glyphs/%1.bmp").arg(QLatin1String(Text))));
        Made->SetPlacement(Placement);
        return Made;
    };
    Novo = Button(new TSpeedButton(Panel4), "Novo", 4);
    Refazer = Button(new TSpeedButton(Panel4), "Refazer", 43);
    Undo = Button(new TSpeedButton(Panel4), "Undo", 83);
    GravarNivel = Button(new TSpeedButton(Panel4), "GravarNivel", 123);
    ReporNivel = Button(new TSpeedButton(Panel4), "ReporNivel", 163);
    Musica = Button(new TSpeedButton(Panel4), "Musica", 202, TSpeedButton::TPlacement::Centred);
    Musica->setCheckable(true);
    Lista = Button(new TSpeedButton(Panel4), "Lista", 242, TSpeedButton::TPlacement::Centred);
    URLSpeedButton2 = new TURLSpeedButton(Panel4);
    Button(URLSpeedButton2, "URLSpeedButton2", 282);
    URLSpeedButton2->setText(LinkCaption.toString());
    URLSpeedButton2->setToolTip(LinkHint.toString());
    URLSpeedButton2->SetURL(QUrl(LinkAddress.toString()));
    Ajuda = Button(new TSpeedButton(Panel4), "Ajuda", 322);
    Sair = Button(new TSpeedButton(Panel4), "Sair", 362);

    // Components without a window.
    Name(Reg1, "Reg1");
    Reg1->SetRegBaseKey(TEasyReg::bkHKEY_CURRENT_USER);
    Wave1 = new TWavePlayer(this);
    Name(Wave1, "Wave1");
    Wave1->Sound() = [] {
        QFile Sound(QStringLiteral(":/mainwindow/sounds/Wave1.wav"));
        return Sound.open(QIODevice::ReadOnly) ? Sound.readAll() : QByteArray();
    }();
    Wave2 = new TWavePlayer(this);
    Name(Wave2, "Wave2");
    Wave2->Sound() = [] {
        QFile Sound(QStringLiteral(":/mainwindow/sounds/Wave2.wav"));
        return Sound.open(QIODevice::ReadOnly) ? Sound.readAll() : QByteArray();
    }();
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

void TForm1::StartLevel(int N)
{
    Soko1->LoadLevel(Level(N));
    FStartTime = FClock();
}

void TForm1::ShowMessage(const QString& Text)
{
    QMessageBox Box(QMessageBox::NoIcon, ApplicationTitle.toString(), ForDisplay(Text), QMessageBox::Ok,
                    this);
    ExecModal(Box);
}

void TForm1::showEvent(QShowEvent* event)
{
    if (!FCentred && isWindow()) {
        // Centred on the screen when first shown.
        FCentred = true;
        if (const QScreen* Screen = screen())
            move(Screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    }
    QWidget::showEvent(event);
}

// --- Start-up and shut-down ---

void TForm1::FormCreate()
{
    Reg1->SetCompanyName(QStringLiteral("Zelmor"));
    Reg1->SetProgramName(QStringLiteral("Zelmor Soko"));
    Reg1->SetProgramVersion(QStringLiteral("2"));
    Reg1->SetRegBaseKey(TEasyReg::bkHKEY_CURRENT_USER);
    // No position is saved yet, also when the store stops start-up below.
    ReporNivel->setEnabled(false);

    // The language: the stored one when it is one of ours, else Portuguese.
    Language = QStringLiteral("PT");
    try {
        if (Reg1->HasValue(Linguagem))
            Language = Reg1->ReadText(Linguagem);
        else
            Reg1->WriteText(Linguagem, QStringLiteral("PT"));
    } catch (...) {
        // A store that cannot be read or written ends start-up here, but the window still speaks Portuguese.
        ShowFlags();
        ShowTexts(false);
        throw;
    }
    if (Language != u"PT" && Language != u"UK")
        Language = QStringLiteral("PT");
    ShowFlags();
    MudarLinguagem(Language, false);

    HistoryIndex = 0;
    FLevelText = QStringLiteral("0");
    Tempo->SetCaption(QStringLiteral("0"));
    Mov->SetCaption(QStringLiteral("0"));

    TLoadedProgress Loaded;
    try {
        Loaded = FProgress.LoadProgress();
    } catch (...) {
        // The lowest unsolved level is found before the step that failed: the marker and the next win use it.
        FLevelText = FProgress.StartLevelText();
        throw;
    }
    FLevelText = Loaded.StartLevelText;

    RxLabel4->SetCaption(HelpText.Pick());

    if (Loaded.Completed) {
        ShowMessage(AlreadySolvedMessage.Pick());
        FLevel = 0;
        FLevelText = QStringLiteral("0");
        NivelN->SetText(FLevelText);
        Etiq->SetCaption(FLevelText);
        return;
    }
    FLevel = StrToInt(FLevelText);
    NivelN->SetText(FLevelText);
    Etiq->SetCaption(FLevelText);
    if (FLevel > 0 && FLevel < LevelCount)
        StartLevel(FLevel);
    else if (FLevel >= LevelCount)
        FLevel = 0;
    // Level 0 is not loaded: the board keeps the title it shows since its creation.
}

void TForm1::FormClose()
{
    FProgress.SaveClickCount();
}

void TForm1::closeEvent(QCloseEvent* event)
{
    // A player must always be able to quit: when the key count cannot be stored, the error is shown and
    // the window closes all the same.
    Handle(&TForm1::FormClose);
    event->accept();
}

void TForm1::SairClick()
{
    close();
}

// --- The board ---

void TForm1::Soko1KeyDown(TSoko*, int&, Qt::KeyboardModifiers)
{
    // Every key takes a history slot, arrows on a solved board and refused steps included.
    HistoryIndex = std::min(HistoryIndex + 1, TSokoCore::TopSlot);
    Soko1->RecordHistory(HistoryIndex);
    Mov->SetCaption(QString::number(Soko1->Moves() + 1));
    FProgress.CountKey();
}

void TForm1::Soko1Win(TSoko*)
{
    HistoryIndex = 0;
    ReporNivel->setEnabled(false);
    const TSolvedLevel Solved = FProgress.MarkSolved(FLevelText);
    FLevelText = Solved.NextLevelText;
    if (Solved.AllSolved) {
        // The board stays solved, and FLevel keeps naming the level just solved.
        Wave1->Play();
        ShowMessage(AllSolvedMessage.Pick());
        FProgress.WriteCompleted();
        return;
    }
    FLevel = StrToInt(FLevelText);
    Wave2->Play();
    ShowMessage(LevelSolvedMessage.Pick());
    Mov->SetCaption(QString());
    Tempo->SetCaption(QString());
    Etiq->SetCaption(FLevelText);
    NivelN->SetText(FLevelText);
    FProgress.WriteNextLevel(FLevelText);
    if (FLevel < LevelCount)
        StartLevel(FLevel);
}

// --- Buttons ---

void TForm1::NovoClick()
{
    QMessageBox Box(QMessageBox::NoIcon, NewGameCaption.Pick(), NewGameQuestion.Pick(),
                    QMessageBox::Ok | QMessageBox::Cancel, this);
    if (ExecModal(Box) != QMessageBox::Ok)
        return;
    HistoryIndex = 0;
    FLevel = 0;
    Mov->SetCaption(QString());
    Tempo->SetCaption(QString());
    FLevelText = QStringLiteral("0");
    Etiq->SetCaption(FLevelText);
    FProgress.ResetProgress();
    ReporNivel->setEnabled(false);
    StartLevel(0);
    Soko1->setFocus();
}

void TForm1::RefazerClick()
{
    HistoryIndex = 0;
    StartLevel(FLevel);
    Soko1->setFocus();
}

void TForm1::UndoClick()
{
    if (HistoryIndex > 0) {
        Soko1->RestoreHistory(HistoryIndex);
        --HistoryIndex;
    }
    Soko1->setFocus();
}

void TForm1::GravarNivelClick()
{
    Soko1->SavePosition();
    ReporNivel->setEnabled(true);
}

void TForm1::ReporNivelClick()
{
    HistoryIndex = 0;
    Soko1->RestorePosition();
}

void TForm1::MusicaClick()
{
    // The click has already turned the button over: down means the player wants music.
    if (!Musica->isChecked()) {
        MediaPlayer1->Close();
        return;
    }
    if (!FMusicList)
        return;
    // An empty list is filled first; the button stays down, silent, when it is still empty.
    if (FMusicList->RowPath(0).isEmpty())
        FMusicList->ShowModal();
    if (!FMusicList->RowPath(0).isEmpty())
        FMusicList->PlayTrack();
}

void TForm1::ListaClick()
{
    // Music that plays goes on; closing the list starts nothing.
    if (FMusicList)
        FMusicList->ShowModal();
}

void TForm1::AjudaClick()
{
    Panel3->setHidden(!Panel3->isHidden());
}

void TForm1::FecharPainelClick()
{
    Panel3->hide();
}

// --- Level choice ---

void TForm1::NivelNChange()
{
    // Text that names no level (empty, not a number, out of range, a number still being typed) starts
    // nothing and resets nothing: the current level stays current.
    const std::optional<int> Chosen = ParseLevelText(NivelN->Text());
    if (!Chosen)
        return;
    HistoryIndex = 0;
    ReporNivel->setEnabled(false);
    FLevel = *Chosen;
    Mov->SetCaption(QString());
    Tempo->SetCaption(QString());
    FLevelText = QString::number(FLevel);
    Etiq->SetCaption(FLevelText);
    NivelN->SetText(FLevelText);
    StartLevel(FLevel);
    Soko1->setFocus();
}

// --- Timers ---

void TForm1::Timer1Timer()
{
    Tempo->SetCaption(ElapsedText(FClock(), FStartTime));
}

void TForm1::Timer2Timer()
{
    const bool Solved = FProgress.IsSolved(StrToInt(FLevelText));
    nFeito->setVisible(Solved);
    NNFeito->setVisible(!Solved);
}

// --- Languages ---

void TForm1::MudarLinguagem(const QString& Code, bool PlayList)
{
    Language = Code == u"PT" ? QStringLiteral("PT") : QStringLiteral("UK");
    // A failed write is reported once the texts are on screen: the controls never stay blank, nor in the
    // language that is no longer in force.
    std::exception_ptr WriteFailed;
    try {
        Reg1->WriteText(Linguagem, Language);
    } catch (...) {
        WriteFailed = std::current_exception();
    }
    ShowTexts(PlayList);
    if (WriteFailed)
        std::rethrow_exception(WriteFailed);
}

void TForm1::ShowFlags()
{
    // The visible flag is the one of the language the player can switch to.
    bPT->setHidden(IsPortuguese());
    bUK->setHidden(!IsPortuguese());
}

void TForm1::ShowTexts(bool PlayList)
{
    const bool Portuguese = IsPortuguese();
    for (const TControlText& Entry : MainCaptions) {
        QObject* Control = findChild<QObject*>(Entry.Control.toString());
        if (auto* Button = qobject_cast<QAbstractButton*>(Control))
            Button->setText(Entry.Text.In(Portuguese));
        else if (auto* Caption = qobject_cast<TRxLabel*>(Control))
            Caption->SetCaption(Entry.Text.In(Portuguese));
    }
    for (const TControlText& Entry : MainHints)
        if (auto* Control = findChild<QWidget*>(Entry.Control.toString()))
            Control->setToolTip(Entry.Text.In(Portuguese));
    RxLabel4->SetCaption(HelpText.In(Portuguese));
    if (PlayList && FPlayList)
        FPlayList->ApplyLanguage();
}

void TForm1::bPTClick()
{
    bPT->hide();
    bUK->show();
    MudarLinguagem(QStringLiteral("PT"), true);
}

void TForm1::bUKClick()
{
    bUK->hide();
    bPT->show();
    MudarLinguagem(QStringLiteral("UK"), true);
}
