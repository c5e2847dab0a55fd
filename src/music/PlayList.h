// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// The play-list window as the main window reaches it; the window itself is TFLista (Lista.h).

// The play-list window as the language switch sees it: it sets its buttons' captions and hints in the
// language it is given ("PT", anything else English).
class TPlayListTexts
{
public:
    virtual void ApplyLanguage(const QString& Language) = 0;

protected:
    ~TPlayListTexts() = default;
};

// The play-list window as the music buttons see it: it shows itself modally, gives the path of a row (empty
// beyond the list) and plays its entry at TrackIndex on the main window's media player.
class TPlayList : public TPlayListTexts
{
public:
    virtual void ShowModal() = 0;
    virtual QString RowPath(int Row) const = 0;
    virtual void PlayTrack() = 0;

protected:
    ~TPlayList() = default;
};
