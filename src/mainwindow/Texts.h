#pragma once

#include <QString>
#include <QStringView>
#include <array>

// Every text the game shows, in Portuguese and English, and the language in force.
//
// Texts keep their line breaks as single carriage returns (code 13) and their trailing blanks: button
// captions are padded to one length per language and window. Turn the carriage returns into line breaks only
// where a text goes on screen (ForDisplay).

// The language in force: "PT" or "UK" once start-up has checked the stored code. Every choice of a text
// compares it with "PT"; anything else means English.
extern QString Language;

inline bool IsPortuguese()
{
    return Language == u"PT";
}

// One text in both languages.
struct TLangText
{
    QStringView PT;
    QStringView UK;

    // The text for the language in force.
    QString Pick() const { return (IsPortuguese() ? PT : UK).toString(); }
    QString In(bool Portuguese) const { return (Portuguese ? PT : UK).toString(); }
};

// A text of one named control in both languages.
struct TControlText
{
    QStringView Control;
    TLangText Text;
};

// The captions of the main window.
inline constexpr std::array<TControlText, 12> MainCaptions{{
    {u"Novo", {u"novo     ", u"new     "}},
    {u"Refazer", {u"reiniciar", u"restart "}},
    {u"Undo", {u"voltar   ", u"undo    "}},
    {u"GravarNivel", {u"gravar   ", u"save    "}},
    {u"ReporNivel", {u"repor    ", u"load    "}},
    {u"Musica", {u"música   ", u"sound   "}},
    {u"Lista", {u"lista    ", u"playlist"}},
    {u"Ajuda", {u"ajuda    ", u"help    "}},
    {u"Sair", {u"sair     ", u"exit    "}},
    {u"lbNivel", {u"nível:", u"level:"}},
    {u"lbN", {u"Nível:", u"Level:"}},
    {u"FecharPainel", {u"Fechar", u"close"}},
}};

// The hints of the main window.
inline constexpr std::array<TControlText, 10> MainHints{{
    {u"Novo", {u"recomeçar o jogo do nível zero", u"restart the game"}},
    {u"Refazer", {u"reiniciar o nível", u"restart the level"}},
    {u"Undo", {u"desfazer movimento", u"undo last movement"}},
    {u"GravarNivel", {u"gravar posição no nível", u"save position"}},
    {u"ReporNivel", {u"repor posição gravada", u"restore saved position"}},
    {u"Musica", {u"selecionar música de fundo", u"select sound"}},
    {u"Lista", {u"abrir lista de músicas a ouvir", u"open sound list"}},
    {u"Ajuda", {u"ajuda", u"help"}},
    {u"Sair", {u"terminar o jogo", u"exit from the game"}},
    {u"NivelN", {u"selecionar um nível", u"select level"}},
}};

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

// The captions of the play-list window's buttons.
inline constexpr std::array<TControlText, 7> PlayListCaptions{{
    {u"Ficheiros", {u"ficheiros", u"files "}},
    {u"Pasta", {u"pasta    ", u"folder"}},
    {u"Abrir", {u"abrir    ", u"open  "}},
    {u"Limpar", {u"limpar   ", u"clear "}},
    {u"Eliminar", {u"eliminar ", u"delete"}},
    {u"Gravar", {u"gravar   ", u"save  "}},
    {u"Fechar", {u"fechar   ", u"close "}},
}};

// The hints of the play-list window's buttons (set, though that window shows no tooltips).
inline constexpr std::array<TControlText, 7> PlayListHints{{
    {u"Ficheiros", {u"adicionar ficheiros à lista", u"add files to the list"}},
    {u"Pasta", {u"adicionar ficheiros de uma pasta à lista", u"add files from a folder to the list"}},
    {u"Abrir", {u"abrir uma lista gravada", u"open a list file"}},
    {u"Limpar", {u"limpar a lista", u"clear list"}},
    {u"Eliminar", {u"eliminar uma musica da lista", u"delete item from the list"}},
    {u"Gravar", {u"gravar a lista", u"save the list"}},
    {u"Fechar", {u"fechar a lista", u"close the list"}},
}};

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
inline constexpr QStringView ApplicationTitle = u"Zelmor Sokoban";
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
inline constexpr QStringView PlayListTitle = u"Zelmor Sokoban - Play List";
inline constexpr QStringView MusicFilter =
    u"MP3, WAV, MIDI, WMA|*.mp3; *.wav; *.mid;*.wma|MP3|*.mp3|WAV|*.wav|MIDI|*.mid|WMA|*.wma";
inline constexpr QStringView PlayListFilter = u"Listas Zelmor Player (*.ZPL)|*.ZPL";
inline constexpr QStringView FolderPrompt = u"Seleciona a Pasta a Adicionar:";

// A text as a widget shows it: each carriage return becomes a line break (Qt breaks no line on a lone CR).
QString ForDisplay(QStringView Text);

// The text of one control from one of the tables above; empty when the table has no such control.
template <std::size_t N>
QString TextOf(const std::array<TControlText, N>& Table, QStringView Control, bool Portuguese)
{
    for (const TControlText& Entry : Table)
        if (Entry.Control == Control)
            return Entry.Text.In(Portuguese);
    return QString();
}
