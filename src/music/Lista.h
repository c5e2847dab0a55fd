// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ControlTexts.h"
#include "FileChooser.h"
#include "MediaPlayer.h"
#include "Panel.h"
#include "PlayList.h"
#include "SpeedButton.h"
#include "StringGrid.h"

#include <QDialog>
#include <memory>

// The play-list window: the list of music files the main window plays from, one full path per row.
//
// The player adds files one by one or all the music files of a folder, deletes one entry or all of them,
// drags rows by their olive marker to reorder them, saves the list to a .ZPL file and opens such a file
// again. The list is empty at every start (one row with an empty path) and lives only in memory and in the
// files the player saves. The window is created once, hidden, and shown only modally by the main window's
// music and list buttons; a double-click on a row plays it while the music button is down.
//
// It needs from the main window only the latching music button, the media player and the language in force,
// which the main window hands it at creation and at every change. Handlers let their failures propagate; the
// window's buttons and grid run them through RunHandler, which shows the error box.
//
// The window, its title, size, language and TrackIndex exist from creation. Its controls are made then too,
// or, with TControls::OnFirstShow, the first time the window is shown (or BuildControls is called): until
// then the list is the empty list and the controls' pointers are null. The game makes it so, as most games
// never show the list.
class TFLista : public QDialog, public TPlayList
{
    Q_OBJECT

public:
    enum class TControls { Now, OnFirstShow };

    // Language: the language in force ("PT", anything else English).
    TFLista(TSpeedButton* Musica, TMediaPlayer* MediaPlayer1, const QString& Language,
            QWidget* Parent = nullptr, TControls Controls = TControls::Now);
    ~TFLista() override;

    // Makes the controls and runs FormCreate, unless that is done already.
    void BuildControls();
    bool HasControls() const { return StringGrid1 != nullptr; }
    // Showing the window makes its controls first.
    void setVisible(bool Visible) override;

    // Shows the window modally; returns when the player closes it.
    void ShowModal() override;
    // The path of a row; empty for a row beyond the list.
    QString RowPath(int Row) const override;
    // The number of rows whose path is not empty.
    int EntryCount() const;

    // Plays the entry at TrackIndex: closes the media player, opens that row's path and starts it. When the
    // file cannot be opened, raises EMCIDeviceError and nothing plays.
    void PlayTrack() override;
    // Sets the music button up (without running its click handler) and closes the media player.
    void StopMusic();

    // Sets the buttons' captions and hints in Language, which the window's other texts follow from now on.
    void ApplyLanguage(const QString& Language) override;

    // Replaces the file and folder choosers (tests answer for the player).
    void SetChooser(std::unique_ptr<TFileChooser> Chooser);
    // How long reading a list goes on before its progress box shows, in milliseconds (500 unless set).
    void SetProgressDelay(int Milliseconds) { FProgressDelay = Milliseconds; }

    // Handlers.
    void FormCreate();
    void FicheirosClick();
    void PastaClick();
    void AbrirClick();
    void GravarClick();
    void LimparClick();
    void EliminarClick();
    void FecharClick();
    void StringGrid1Click();
    void StringGrid1DblClick();
    void FormCanResize();

    // The play-list row the music button plays. 0 at start; selecting a row sets it to that row, and adding
    // files or a folder, opening a list (or cancelling its file dialog) and saving the list set it back to 0;
    // a list file that cannot be read, or whose reading is cancelled, leaves it. It is an index, not a path:
    // dragging rows and emptying the list leave it as it is.
    int TrackIndex = 0;

    // The controls (null until they are made).
    TStringGrid* StringGrid1 = nullptr;
    TPanel* Panel1 = nullptr;
    TSpeedButton* Ficheiros = nullptr;
    TSpeedButton* Limpar = nullptr;
    TSpeedButton* Pasta = nullptr;
    TSpeedButton* Gravar = nullptr;
    TSpeedButton* Abrir = nullptr;
    TSpeedButton* Fechar = nullptr;
    TSpeedButton* Eliminar = nullptr;

protected:
    void resizeEvent(QResizeEvent* Event) override;
    void showEvent(QShowEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    TSpeedButton* MakeButton(const QString& Name, int Top, const TButtonTexts& Texts,
                             void (TFLista::*Handler)());
    // Puts the grid and the panel where the window's size has them.
    void PlaceControls();
    void EmptyList();
    void Append(const QStringList& Paths);

    TSpeedButton* FMusica;
    TMediaPlayer* FMediaPlayer1;
    QString FLanguage;    // the language the window was last given
    TControlTexts FTexts; // the buttons' captions and hints
    std::unique_ptr<TFileChooser> FChooser;
    bool FPlaced = false;
    int FProgressDelay = 500;
};
