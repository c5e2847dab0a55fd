// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "LangText.h"

#include <QStringView>

// The main window's texts in Portuguese and English, and those that stay the same in both. The layout ties
// each text that follows the language to its control; messages are picked when they are shown.

// The buttons of the column: captions padded to nine characters in Portuguese and eight in English, and
// their hints.
inline constexpr TButtonTexts NovoTexts{{u"novo     ", u"new     "},
                                        {u"recomeçar o jogo do nível zero", u"restart the game"}};
inline constexpr TButtonTexts RefazerTexts{{u"reiniciar", u"restart "},
                                           {u"reiniciar o nível", u"restart the level"}};
inline constexpr TButtonTexts UndoTexts{{u"voltar   ", u"undo    "},
                                        {u"desfazer movimento", u"undo last movement"}};
inline constexpr TButtonTexts GravarNivelTexts{{u"gravar   ", u"save    "},
                                               {u"gravar posição no nível", u"save position"}};
inline constexpr TButtonTexts ReporNivelTexts{{u"repor    ", u"load    "},
                                              {u"repor posição gravada", u"restore saved position"}};
inline constexpr TButtonTexts MusicaTexts{{u"música   ", u"sound   "},
                                          {u"selecionar música de fundo", u"select sound"}};
inline constexpr TButtonTexts ListaTexts{{u"lista    ", u"playlist"},
                                         {u"abrir lista de músicas a ouvir", u"open sound list"}};
inline constexpr TButtonTexts AjudaTexts{{u"ajuda    ", u"help    "}, {u"ajuda", u"help"}};
inline constexpr TButtonTexts SairTexts{{u"sair     ", u"exit    "},
                                        {u"terminar o jogo", u"exit from the game"}};

// The status bar's words for "level", the help panel's close button and the level box's hint.
inline constexpr TLangText lbNCaption{u"Nível:", u"Level:"};
inline constexpr TLangText lbNivelCaption{u"nível:", u"level:"};
inline constexpr TLangText FecharPainelCaption{u"Fechar", u"close"};
inline constexpr TLangText NivelNHint{u"selecionar um nível", u"select level"};

// The rules on the help panel (the label RxLabel4).
inline constexpr TLangText HelpText{
    u"Este jogo é muito simples.\r"
    u"A sua finalidade consiste em arrumar todos os caixotes na área marcada.\r"
    u"Os caixotes não podem ser puxados. Só podem ser empurrados.\r"
    u"Boa sorte! :)",
    u"This is a very simple game.\r"
    u"You need to put all boxes on the marked area.\r"
    u"The boxes cannot be pulled. They can only be pushed.\r"
    u"Good luck! :)"};

// Messages, picked by the language in force when they are shown.

// A level solved and unsolved levels remain.
inline constexpr TLangText LevelSolvedMessage{u"Parabéns, completaste mais um nível!",
                                              u"Congratulations, you have completed onother level!"};

// The last unsolved level solved.
inline constexpr TLangText AllSolvedMessage{
    u"PARABÉNS! Conseguiste resolver todos os níveis!\r"
    u"Seleciona um nível que queiras resolver de novo ou clica em \"novo\" para reiniciar todos os níveis.",
    u"CONGRATULATIONS! You have solved all  levels! \r"
    u"Select the level you want to solve again or click \"new\" to restart all levels."};

// Start-up finds the whole collection solved in an earlier run.
inline constexpr TLangText AlreadySolvedMessage{
    u"Os niveis já foram todos resolvidos.\r"
    u"Seleciona um nível que queiras resolver de novo ou clica em \"novo\" para reiniciar todos os níveis.",
    u"All levels were already solved.\r"
    u"Select the level you want to solve again or click \"new\" to restart all levels."};

// The question of the new-game button, and its box's caption.
inline constexpr TLangText NewGameQuestion{u"Esta opção vai reiniciar todos os níveis. Tens a certeza?",
                                           u"This option will restart all levels. Are you sure?"};
inline constexpr TLangText NewGameCaption{u"Recomeçar Jogo", u"Restart Game"};

// Texts that stay the same in both languages.
inline constexpr QStringView MovesLabelText = u"M:";
inline constexpr QStringView TimeLabelText = u"T:";
inline constexpr QStringView EnglishFlagHint = u"English";
inline constexpr QStringView PortugueseFlagHint = u"Português";
inline constexpr QStringView HelpTitle = u"Zelmor Sokoban";
inline constexpr QStringView HelpCredits = u"Zelmor Sokoban 2\r"
                                           u"(c) 2026 Zelmor";
inline constexpr QStringView LinkCaption = u"Zelmor";
// The link button opens a page that explains the game to a new player.
inline constexpr QStringView LinkAddress = u"https://en.wikipedia.org/wiki/Sokoban";
inline constexpr QStringView LinkHint = u"Sokoban: the rules and history of the game (web page)";
