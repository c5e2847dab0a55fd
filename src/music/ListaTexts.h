// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "LangText.h"

#include <QStringView>

// The play-list window's texts. Its buttons' captions are padded to nine characters in Portuguese and six
// in English; the hints are set though the window shows no tooltips.

inline constexpr TButtonTexts FicheirosTexts{{u"ficheiros", u"files "},
                                             {u"adicionar ficheiros à lista", u"add files to the list"}};
inline constexpr TButtonTexts PastaTexts{
    {u"pasta    ", u"folder"},
    {u"adicionar ficheiros de uma pasta à lista", u"add files from a folder to the list"}};
inline constexpr TButtonTexts AbrirTexts{{u"abrir    ", u"open  "},
                                         {u"abrir uma lista gravada", u"open a list file"}};
inline constexpr TButtonTexts LimparTexts{{u"limpar   ", u"clear "}, {u"limpar a lista", u"clear list"}};
inline constexpr TButtonTexts EliminarTexts{{u"eliminar ", u"delete"},
                                            {u"eliminar uma musica da lista", u"delete item from the list"}};
inline constexpr TButtonTexts GravarTexts{{u"gravar   ", u"save  "}, {u"gravar a lista", u"save the list"}};
inline constexpr TButtonTexts FecharTexts{{u"fechar   ", u"close "}, {u"fechar a lista", u"close the list"}};

// The progress box of a long list.
inline constexpr TLangText ReadingListText{u"A ler a lista de músicas...", u"Reading the play list..."};
inline constexpr TLangText CancelText{u"Cancelar", u"Cancel"};

// Texts that stay the same in both languages.
inline constexpr QStringView PlayListTitle = u"Zelmor Sokoban - Play List";
inline constexpr QStringView MusicFilter =
    u"MP3, WAV, MIDI, WMA|*.mp3; *.wav; *.mid;*.wma|MP3|*.mp3|WAV|*.wav|MIDI|*.mid|WMA|*.wma";
inline constexpr QStringView PlayListFilter = u"Listas Zelmor Player (*.ZPL)|*.ZPL";
inline constexpr QStringView FolderPrompt = u"Seleciona a Pasta a Adicionar:";
