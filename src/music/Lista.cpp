// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Lista.h"

#include "Drawing.h"
#include "ErrorBox.h"
#include "ListaTexts.h"
#include "PlayListFile.h"
#include "ResourcePicture.h"

#include <QDir>
#include <QEvent>
#include <QHeaderView>
#include <QProgressDialog>
#include <QResizeEvent>
#include <QScreen>

// The button pictures live in a static library, so their resources are brought in by hand (outside any
// namespace, as Qt asks).
static void LoadGlyphResources()
{
#ifdef ZELMOR_MUSIC_GLYPHS
    Q_INIT_RESOURCE(music);
#endif
}

namespace {

// The client area: 470 × 300 outside on the classic Windows frame (4-pixel borders, 30-pixel title bar), at
// least 400 × 300 outside.
constexpr QSize StartSize(462, 266);
constexpr QSize LeastSize(392, 266);
constexpr int PanelWidth = 85;
constexpr int RowHeight = 15;
constexpr int MarkerWidth = 10;
// The path column at creation: the grid's width less this.
constexpr int PathColumnAllowance = 73;
constexpr int ButtonLeft = 5;
constexpr QSize ButtonSize(75, 25);

} // namespace

TFLista::TFLista(TSpeedButton* Musica, TMediaPlayer* MediaPlayer1, const QString& Language, QWidget* Parent,
                 TControls Controls)
    : QDialog(Parent), FMusica(Musica), FMediaPlayer1(MediaPlayer1), FLanguage(Language),
      FChooser(std::make_unique<TQtFileChooser>())
{
    setObjectName(QStringLiteral("FLista"));
    setWindowTitle(PlayListTitle.toString());
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setFont(PixelFont(QStringLiteral("MS Sans Serif"), 11));
    QPalette Face = palette();
    Face.setColor(QPalette::Window, Face.color(QPalette::Button));
    setPalette(Face);
    resize(StartSize);
    setMinimumSize(LeastSize);
    if (Controls == TControls::Now)
        BuildControls();
}

void TFLista::BuildControls()
{
    if (HasControls())
        return;
    LoadGlyphResources();
    StringGrid1 = new TStringGrid(this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setFont(PixelFont(QStringLiteral("Arial"), 11));
    QPalette Grey = StringGrid1->palette();
    Grey.setColor(QPalette::Text, QColor(128, 128, 128));
    StringGrid1->setPalette(Grey);
    StringGrid1->SetFixedColour(QColor(128, 128, 0));

    Panel1 = new TPanel(this, TPanel::TBevel::Raised, TPanel::TBevel::Lowered);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Ficheiros = MakeButton(QStringLiteral("Ficheiros"), 6, FicheirosTexts, &TFLista::FicheirosClick);
    Pasta = MakeButton(QStringLiteral("Pasta"), 33, PastaTexts, &TFLista::PastaClick);
    Abrir = MakeButton(QStringLiteral("Abrir"), 61, AbrirTexts, &TFLista::AbrirClick);
    Limpar = MakeButton(QStringLiteral("Limpar"), 89, LimparTexts, &TFLista::LimparClick);
    Eliminar = MakeButton(QStringLiteral("Eliminar"), 117, EliminarTexts, &TFLista::EliminarClick);
    Gravar = MakeButton(QStringLiteral("Gravar"), 145, GravarTexts, &TFLista::GravarClick);
    Fechar = MakeButton(QStringLiteral("Fechar"), 173, FecharTexts, &TFLista::FecharClick);

    connect(StringGrid1, &TStringGrid::Click, this,
            [this] { RunHandler(this, [this] { StringGrid1Click(); }); });
    connect(StringGrid1, &TStringGrid::DblClick, this,
            [this] { RunHandler(this, [this] { StringGrid1DblClick(); }); });

    PlaceControls();
    FormCreate();
}

TFLista::~TFLista() = default;

TSpeedButton* TFLista::MakeButton(const QString& Name, int Top, const TButtonTexts& Texts,
                                  void (TFLista::*Handler)())
{
    auto* Button = new TSpeedButton(Panel1);
    Button->setObjectName(Name);
    Button->setGeometry(QRect(QPoint(ButtonLeft, Top), ButtonSize));
    Button->setFont(PixelFont(QStringLiteral("Arial"), 11));
    QPalette Black = Button->palette();
    Black.setColor(QPalette::ButtonText, Qt::black);
    Button->setPalette(Black);
    Button->SetPlacement(TSpeedButton::TPlacement::Centred);
    // The glyphs come with the game's resources; a button without its picture still works.
    const QPixmap Glyph = ResourcePicture(QStringLiteral(":/music/glyphs/%1.bmp").arg(Name));
    if (!Glyph.isNull())
        Button->SetGlyph(Glyph);
    FTexts.Add(Button, Texts);
    // The buttons carry their hints, but this window shows no tooltips.
    Button->installEventFilter(this);
    connect(Button, &QAbstractButton::clicked, this,
            [this, Handler] { RunHandler(this, [this, Handler] { (this->*Handler)(); }); });
    return Button;
}

bool TFLista::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Event->type() == QEvent::ToolTip)
        return true;
    return QDialog::eventFilter(Watched, Event);
}

void TFLista::SetChooser(std::unique_ptr<TFileChooser> Chooser)
{
    FChooser = std::move(Chooser);
}

void TFLista::setVisible(bool Visible)
{
    if (Visible)
        BuildControls();
    QDialog::setVisible(Visible);
}

void TFLista::ShowModal()
{
    if (!FPlaced) {
        // Centred on the screen the first time; afterwards it opens where the player left it.
        if (const QScreen* Screen = screen())
            move(Screen->availableGeometry().center() - rect().center());
        FPlaced = true;
    }
    ExecModal(*this);
}

void TFLista::showEvent(QShowEvent* Event)
{
    QDialog::showEvent(Event);
    StringGrid1->setFocus(Qt::OtherFocusReason);
}

void TFLista::resizeEvent(QResizeEvent* Event)
{
    if (HasControls()) {
        if (Event->oldSize().isValid() && Event->oldSize() != Event->size())
            FormCanResize();
        PlaceControls();
    }
    QDialog::resizeEvent(Event);
}

void TFLista::PlaceControls()
{
    StringGrid1->setGeometry(0, 0, width() - PanelWidth, height());
    Panel1->setGeometry(width() - PanelWidth, 0, PanelWidth, height());
}

QString TFLista::RowPath(int Row) const
{
    // Before the controls exist the list is the empty list.
    return HasControls() ? StringGrid1->Cell(Row) : QString();
}

int TFLista::EntryCount() const
{
    if (!HasControls())
        return 0;
    int Count = 0;
    for (const QString& Path : StringGrid1->Cells())
        if (!Path.isEmpty())
            ++Count;
    return Count;
}

void TFLista::ApplyLanguage(const QString& Language)
{
    // Controls made later take the language at FormCreate.
    FLanguage = Language;
    FTexts.Apply(FLanguage);
}

void TFLista::PlayTrack()
{
    FMediaPlayer1->Close();
    FMediaPlayer1->SetFileName(RowPath(TrackIndex));
    FMediaPlayer1->Open();
    FMediaPlayer1->Play();
}

void TFLista::StopMusic()
{
    // setChecked reports no click, so the music button's handler does not run.
    FMusica->setChecked(false);
    FMediaPlayer1->Close();
}

void TFLista::EmptyList()
{
    StringGrid1->SetRowCount(1);
    StringGrid1->SetCell(0, QString());
}

void TFLista::Append(const QStringList& Paths)
{
    const int First = EntryCount();
    StringGrid1->SetRowCount(First + int(Paths.size()));
    for (qsizetype I = 0; I < Paths.size(); ++I)
        StringGrid1->SetCell(First + int(I), Paths[I]);
}

// --- Handlers ---

void TFLista::FormCreate()
{
    StringGrid1->SetRowCount(1);
    StringGrid1->SetRowHeight(RowHeight);
    StringGrid1->setColumnWidth(0, MarkerWidth);
    StringGrid1->setColumnWidth(1, StringGrid1->width() - PathColumnAllowance);
    ApplyLanguage(FLanguage);
}

void TFLista::FicheirosClick()
{
    const std::optional<QStringList> Files = FChooser->ChooseFiles(this, MusicFilter.toString());
    if (!Files || Files->isEmpty())
        return;
    QStringList Paths;
    for (const QString& File : *Files)
        Paths.append(QDir::toNativeSeparators(File));
    Append(Paths);
    TrackIndex = 0;
}

void TFLista::PastaClick()
{
    const std::optional<QString> Folder = FChooser->ChooseFolder(this, FolderPrompt.toString());
    if (!Folder)
        return;
    Append(MusicFilesIn(*Folder));
    TrackIndex = 0;
}

void TFLista::AbrirClick()
{
    const std::optional<QString> File = FChooser->ChooseOpenFile(this, PlayListFilter.toString());
    if (!File) {
        TrackIndex = 0;
        return;
    }
    // The whole file is read before the list changes, so a file that cannot be read leaves the list as it
    // was. Every line is looked up in the file system: when that takes a while, a progress box shows, and
    // cancelling it leaves the list as it was too.
    QProgressDialog Progress(ReadingListText.Pick(FLanguage), CancelText.Pick(FLanguage), 0, 1000, this);
    Progress.setWindowTitle(ApplicationTitle.toString());
    Progress.setWindowModality(Qt::ApplicationModal);
    Progress.setMinimumDuration(FProgressDelay);
    Progress.setAutoClose(false);
    Progress.setAutoReset(false);
    QStringList Entries;
    try {
        Entries = ReadPlayList(*File, [&Progress](qint64 Done, qint64 Total) {
            Progress.setValue(Total > 0 ? int(std::min<qint64>(Done * 1000 / Total, 999)) : 0);
            return !Progress.wasCanceled();
        });
    } catch (const EPlayListCancelled&) {
        return;
    }
    // Only a list that was read to its end moves TrackIndex: after an error or a cancelled reading it stays.
    EmptyList();
    Append(Entries);
    TrackIndex = 0;
}

void TFLista::GravarClick()
{
    const std::optional<QString> File = FChooser->ChooseSaveFile(this, PlayListFilter.toString());
    if (File)
        WritePlayList(PlayListFileName(*File), StringGrid1->Cells());
    TrackIndex = 0;
}

void TFLista::LimparClick()
{
    StopMusic();
    EmptyList();
}

void TFLista::EliminarClick()
{
    StopMusic();
    const int Row = StringGrid1->Row();
    if (StringGrid1->RowCount() == 1)
        StringGrid1->SetCell(0, QString());
    else
        StringGrid1->DeleteRow(Row);
    StringGrid1->SetRow(Row > 0 ? Row - 1 : 0);
    StringGrid1Click();
}

void TFLista::FecharClick()
{
    close();
}

void TFLista::StringGrid1Click()
{
    TrackIndex = StringGrid1->Row();
}

void TFLista::StringGrid1DblClick()
{
    if (!FMusica->isChecked())
        return;
    TrackIndex = StringGrid1->Row();
    PlayTrack();
}

void TFLista::FormCanResize()
{
    StringGrid1->setColumnWidth(1, StringGrid1->width());
}
