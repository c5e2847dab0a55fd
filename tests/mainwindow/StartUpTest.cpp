// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Start-up of the main window: what it reads and writes, the language, the level it starts, the messages.

#include "MainWindowFixture.h"

#include <QLockFile>
#include <utility>

namespace {

// The caption a control shows: a button's text or a label's caption.
QString CaptionOf(QObject* Control)
{
    if (auto* Button = qobject_cast<QAbstractButton*>(Control))
        return Button->text();
    if (auto* Label = qobject_cast<TRxLabel*>(Control))
        return Label->Caption();
    return QStringLiteral("<no caption>");
}

// A text of one control as the player reads it in each language. Written out here rather than taken from
// the game's own tables, so that a wrong entry there shows.
struct TShownText
{
    const char* Control;
    const char* PT;
    const char* UK;
};

const TShownText Captions[] = {
    {"Novo", "novo     ", "new     "},
    {"Refazer", "reiniciar", "restart "},
    {"Undo", "voltar   ", "undo    "},
    {"GravarNivel", "gravar   ", "save    "},
    {"ReporNivel", "repor    ", "load    "},
    {"Musica", "música   ", "sound   "},
    {"Lista", "lista    ", "playlist"},
    {"Ajuda", "ajuda    ", "help    "},
    {"Sair", "sair     ", "exit    "},
    {"lbNivel", "nível:", "level:"},
    {"lbN", "Nível:", "Level:"},
    {"FecharPainel", "Fechar", "close"},
};

const TShownText Hints[] = {
    {"Novo", "recomeçar o jogo do nível zero", "restart the game"},
    {"Refazer", "reiniciar o nível", "restart the level"},
    {"Undo", "desfazer movimento", "undo last movement"},
    {"GravarNivel", "gravar posição no nível", "save position"},
    {"ReporNivel", "repor posição gravada", "restore saved position"},
    {"Musica", "selecionar música de fundo", "select sound"},
    {"Lista", "abrir lista de músicas a ouvir", "open sound list"},
    {"Ajuda", "ajuda", "help"},
    {"Sair", "terminar o jogo", "exit from the game"},
    {"NivelN", "selecionar um nível", "select level"},
};

const TShownText Rules = {
    "RxLabel4",
    "Este jogo é muito simples.\r"
    "A sua finalidade consiste em arrumar todos os caixotes na área marcada.\r"
    "Os caixotes não podem ser puxados. Só podem ser empurrados.\r"
    "Boa sorte! :)",
    "This is a very simple game.\r"
    "You need to put all boxes on the marked area.\r"
    "The boxes cannot be pulled. They can only be pushed.\r"
    "Good luck! :)",
};

QString In(const TShownText& Text, bool Portuguese)
{
    return QString::fromUtf8(Portuguese ? Text.PT : Text.UK);
}

} // namespace

// Checks every caption, hint and the rules text of the main window against one language.
void ExpectMainTexts(TForm1& Form, bool Portuguese)
{
    for (const TShownText& Caption : Captions) {
        QObject* Control = Form.findChild<QObject*>(QString::fromLatin1(Caption.Control));
        ASSERT_NE(Control, nullptr) << Caption.Control;
        EXPECT_EQ(CaptionOf(Control), In(Caption, Portuguese)) << Caption.Control;
    }
    for (const TShownText& Hint : Hints) {
        auto* Control = Form.findChild<QWidget*>(QString::fromLatin1(Hint.Control));
        ASSERT_NE(Control, nullptr) << Hint.Control;
        EXPECT_EQ(Control->toolTip(), In(Hint, Portuguese)) << Hint.Control;
    }
    EXPECT_EQ(Form.RxLabel4->Caption(), In(Rules, Portuguese));
}

TEST_F(MainWindowTest, FirstStartOnAnEmptyStore)
{
    std::vector<std::pair<TEasyReg::TAccess, QString>> Accesses;
    Start([&](TForm1& Form) {
        QObject::connect(Form.Reg1, &TEasyReg::Accessing,
                         [&](TEasyReg*, TEasyReg::TAccess Access, const QString& Name) {
                             Accesses.emplace_back(Access, Name);
                         });
    });

    using A = TEasyReg::TAccess;
    const std::vector<std::pair<TEasyReg::TAccess, QString>> Expected{
        {A::acHasValue, "Linguagem"}, {A::acWriteText, "Linguagem"}, {A::acWriteText, "Linguagem"},
        {A::acHasValue, "NiveisF"},   {A::acWriteText, "NiveisF"},   {A::acHasValue, "Completo"},
        {A::acWriteText, "Completo"}, {A::acHasValue, "Clicks"},     {A::acWriteText, "Clicks"},
    };
    EXPECT_EQ(Accesses, Expected);
    EXPECT_EQ(Stored("Linguagem"), "PT");
    EXPECT_EQ(Stored("NiveisF"), QString(LevelCount, u'0'));
    EXPECT_EQ(Stored("Completo"), "0");
    EXPECT_EQ(Stored("Clicks"), "0");
    EXPECT_EQ(Stored("Nivel"), "<absent>");

    EXPECT_EQ(Form->Language, "PT");
    ExpectMainTexts(*Form, true);
    EXPECT_TRUE(Form->bUK->isVisible());
    EXPECT_FALSE(Form->bPT->isVisible());

    // Level 0 is current but not started: the board keeps its own title level and no clock runs.
    EXPECT_EQ(Form->Game().FLevel, 0);
    EXPECT_EQ(Form->Game().FLevelText, "0");
    EXPECT_EQ(Form->Game().FStartTime, 0);
    EXPECT_EQ(Form->Soko1->Core().Cells(), CellsOf(CreationLevel));
    EXPECT_EQ(Form->Etiq->Caption(), "0");
    EXPECT_EQ(Form->NivelN->Text(), "0");
    EXPECT_EQ(Form->Mov->Caption(), "0");
    EXPECT_EQ(Form->Tempo->Caption(), "0");
    EXPECT_FALSE(Form->ReporNivel->isEnabled());
    EXPECT_FALSE(Form->Panel3->isVisible());
    EXPECT_TRUE(Dialogs.Seen.empty());

    // The arrows reach the board without a click.
    EXPECT_EQ(Focused(), Form->Soko1);
    const int PlayerX = Form->Soko1->Core().PlayerX();
    Press(Qt::Key_Left);
    EXPECT_EQ(Form->Soko1->Core().PlayerX(), PlayerX - 1);

    // Until a level is started, the time shown is the time of day.
    Now = 0.75;
    Form->Timer1Timer();
    EXPECT_EQ(Form->Tempo->Caption(), "18:00:00");
}

// Stored language codes and what start-up makes of them.
struct TLanguageCase
{
    const char* Stored;
    const char* Used;
};

class StoredLanguage : public MainWindowTest, public ::testing::WithParamInterface<TLanguageCase>
{};

TEST_P(StoredLanguage, IsCheckedAndWrittenBack)
{
    Store({{"Linguagem", QString::fromUtf8(GetParam().Stored)}});
    Start();
    const bool Portuguese = QString::fromLatin1(GetParam().Used) == u"PT";
    EXPECT_EQ(Form->Language, GetParam().Used);
    EXPECT_EQ(Stored("Linguagem"), GetParam().Used);
    ExpectMainTexts(*Form, Portuguese);
    // The visible flag is the language the player can switch to.
    EXPECT_EQ(Form->bUK->isVisible(), Portuguese);
    EXPECT_EQ(Form->bPT->isVisible(), !Portuguese);
}

INSTANTIATE_TEST_SUITE_P(MainWindowTest, StoredLanguage,
                         ::testing::Values(TLanguageCase{"PT", "PT"}, TLanguageCase{"UK", "UK"},
                                           TLanguageCase{"pt", "PT"}, TLanguageCase{"uk", "PT"},
                                           TLanguageCase{"", "PT"}, TLanguageCase{"PT ", "PT"},
                                           TLanguageCase{"EN", "PT"}));

TEST_F(MainWindowTest, CompletedCollectionIsAnnouncedAndStartsNothing)
{
    for (const char* Code : {"PT", "UK"}) {
        SCOPED_TRACE(Code);
        Dialogs.Seen.clear();
        Store({{"Linguagem", QString::fromLatin1(Code)},
               {"NiveisF", AllSolvedBut({3})},
               {"Completo", "1"},
               {"Clicks", "7"}});
        Start();

        ASSERT_EQ(Dialogs.Seen.size(), 1u);
        const TSeenBox& Box = Dialogs.Seen[0];
        EXPECT_EQ(Box.Title, "Zelmor Sokoban");
        EXPECT_EQ(Box.Text, ForDisplay(AlreadySolvedMessage.In(QLatin1String(Code) == u"PT")));
        EXPECT_EQ(Box.Icon, QMessageBox::NoIcon);
        EXPECT_EQ(Box.Buttons, QMessageBox::Ok);

        // Level 0 is current, whatever the flags say; the board keeps its title level.
        EXPECT_EQ(Form->Game().FLevel, 0);
        EXPECT_EQ(Form->Game().FLevelText, "0");
        EXPECT_EQ(Form->Etiq->Caption(), "0");
        EXPECT_EQ(Form->NivelN->Text(), "0");
        EXPECT_EQ(Form->Game().FStartTime, 0);
        EXPECT_EQ(Form->Soko1->Core().Cells(), CellsOf(CreationLevel));
        Form.reset();
    }
}

TEST_F(MainWindowTest, BadKeyCountStopsStartUpButTheWindowOpens)
{
    Store({{"NiveisF", SolvedFlags({0, 1, 2})}, {"Completo", "0"}, {"Clicks", "12x"}});
    Start();

    ASSERT_EQ(Dialogs.Seen.size(), 1u);
    EXPECT_EQ(Dialogs.Seen[0].Title, "Zelmor Sokoban");
    EXPECT_EQ(Dialogs.Seen[0].Icon, QMessageBox::Critical);
    EXPECT_EQ(Dialogs.Seen[0].Text, "'12x' is not a valid integer value.");
    EXPECT_TRUE(Form->isVisible());

    // The rest of start-up was skipped: no level started, the help text and status texts not set...
    EXPECT_EQ(Form->Game().FStartTime, 0);
    EXPECT_EQ(Form->Soko1->Core().Cells(), CellsOf(CreationLevel));
    EXPECT_EQ(Form->Etiq->Caption(), "");
    // ...but the lowest unsolved level was found first, and the marker and the next win use it.
    EXPECT_EQ(Form->Game().FLevelText, "3");
    Form->Timer2Timer();
    EXPECT_FALSE(Form->nFeito->isVisibleTo(Form->Panel2));
    EXPECT_TRUE(Form->NNFeito->isVisibleTo(Form->Panel2));
    EXPECT_EQ(Focused(), Form->Soko1);
}

// A box that start-up opens, before the window is shown, stands in the middle of the window as every later
// box does, not in the corner of the screen where a window that was never placed lies.
TEST_F(MainWindowTest, BoxesOfStartUpAreCentredOnTheWindow)
{
    const std::vector<std::pair<const char*, QString>> StartUps[] = {
        {{"NiveisF", AllSolvedBut({})}, {"Completo", "1"}}, // the collection was solved before
        {{"Clicks", "12x"}},                                // an error box
    };
    for (const auto& Values : StartUps) {
        SCOPED_TRACE(Values.back().second.toStdString());
        Form.reset();
        Dialogs.Seen.clear();
        QFile::remove(GameFile());
        for (const auto& [Name, Value] : Values)
            Reg.WriteText(QString::fromLatin1(Name), Value);
        Start();
        ASSERT_EQ(Dialogs.Seen.size(), 1u);
        const QPoint Middle = Form->geometry().center();
        const QPoint Box = Dialogs.Seen[0].Place.center();
        EXPECT_LE(std::abs(Box.x() - Middle.x()), 8) << Box.x() << " against " << Middle.x();
        EXPECT_LE(std::abs(Box.y() - Middle.y()), 8) << Box.y() << " against " << Middle.y();

        // A box of a handler, once the window stands, is centred on it too.
        Dialogs.Queue(QMessageBox::Cancel);
        Click(Form->Novo);
        ASSERT_EQ(Dialogs.Seen.size(), 2u);
        EXPECT_LE((Dialogs.Seen[1].Place.center() - Middle).manhattanLength(), 16);
    }
}

// A store that fails at the first step of start-up: the one error box, then the game in the language in
// force, with the marker timer ticking quietly. When the stored language is read but cannot be written back,
// the rest of start-up still reads the progress the file holds and starts the lowest unsolved level;
// otherwise the game goes on as on a first start.
struct TFailedStartCase
{
    const char* What;
    QByteArray File;      // the settings file before start-up; empty: none
    const char* Error;    // a part of the error box's text
    bool Unwritable;      // a file where the settings folder should be
    bool LockedByAnother; // another copy keeps the lock beside the settings file
    bool Portuguese;      // the language in force
    int StartLevel = 0;   // the level on the board: 0 for the creation level, which start-up does not load

    friend void PrintTo(const TFailedStartCase& Case, std::ostream* Out) { *Out << Case.What; }
};

class FailedStartUp : public MainWindowTest, public ::testing::WithParamInterface<TFailedStartCase>
{};

TEST_P(FailedStartUp, ShowsOneErrorBoxAndTheGameGoesOnWithItsTexts)
{
    const TFailedStartCase& Case = GetParam();
    if (!Case.File.isEmpty()) {
        WriteFile(GameFile(), Case.File);
    }
    if (Case.Unwritable)
        WriteFile(Path("config/Zelmor"), "not a folder");
    QLockFile Another(GameFile() + QStringLiteral(".lock"));
    if (Case.LockedByAnother) {
        ASSERT_TRUE(Another.tryLock(0));
    }
    Start();
    // The marker timer has ticked since.
    QTest::qWait(1200);

    ASSERT_EQ(Dialogs.Seen.size(), 1u);
    EXPECT_EQ(Dialogs.Seen[0].Icon, QMessageBox::Critical);
    EXPECT_TRUE(Dialogs.Seen[0].Text.contains(QString::fromUtf8(Case.Error)))
        << Dialogs.Seen[0].Text.toStdString();
    if (!Case.File.isEmpty()) {
        EXPECT_EQ(ReadFile(GameFile()), Case.File);
    }
    EXPECT_TRUE(Form->isVisible());

    EXPECT_EQ(Form->Language, Case.Portuguese ? "PT" : "UK");
    ExpectMainTexts(*Form, Case.Portuguese);
    EXPECT_EQ(Form->bUK->isVisible(), Case.Portuguese);
    EXPECT_EQ(Form->bPT->isVisible(), !Case.Portuguese);
    EXPECT_EQ(Form->Game().FLevelText, QString::number(Case.StartLevel));
    EXPECT_EQ(Form->Game().FLevel, Case.StartLevel);
    EXPECT_EQ(Form->Etiq->Caption(), Case.StartLevel > 0 ? QString::number(Case.StartLevel) : QString());
    EXPECT_TRUE(Form->NNFeito->isVisibleTo(Form->Panel2));
    EXPECT_FALSE(Form->nFeito->isVisibleTo(Form->Panel2));
    EXPECT_FALSE(Form->ReporNivel->isEnabled()) << "no position was saved to restore";

    // The level on the board is played.
    TSokoCore Expected;
    if (Case.StartLevel > 0)
        Expected.LoadLevel(Level(Case.StartLevel));
    else
        Expected.LoadLevel(CreationLevel);
    EXPECT_EQ(Form->Soko1->Core().Cells(), Expected.Cells());
    Expected.Step(drLeft);
    Press(Qt::Key_Left);
    EXPECT_EQ(Form->Soko1->Core().Cells(), Expected.Cells());
    EXPECT_EQ(Form->Game().Progress().ClickCount(), Case.StartLevel > 0 ? 8 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    MainWindowTest, FailedStartUp,
    ::testing::Values(TFailedStartCase{"ListWhereTheLanguageShouldBe", "[General]\nLinguagem=PT, UK\n",
                                       "Invalid data type for 'Linguagem'", false, false, true},
                      TFailedStartCase{"DamagedSectionLine", "[General\nLinguagem=UK\n", "damaged", false,
                                       false, true},
                      TFailedStartCase{"UnwritableStore", {}, "Erro: Valor não criado.", true, false, true},
                      // The stored language is read, but cannot be written back: it is in force all the same.
                      TFailedStartCase{"LockKeptByAnotherCopy", "[General]\nLinguagem=UK\n",
                                       "Erro: Valor não criado.", false, true, false},
                      // Every value is there and readable: the progress is read and its level started.
                      TFailedStartCase{"LockKeptByAnotherCopyWithProgress",
                                       "[General]\nLinguagem=UK\nNiveisF=11111\nCompleto=0\nClicks=7\n",
                                       "Erro: Valor não criado.", false, true, false, 5},
                      TFailedStartCase{"LockKeptByAnotherCopyWithProgressInPortuguese",
                                       "[General]\nLinguagem=PT\nNiveisF=1111\nCompleto=0\nClicks=7\n",
                                       "Erro: Valor não criado.", false, true, true, 4}),
    [](const auto& Info) { return std::string(Info.param.What); });
