// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Glyphs.h"

#include <stdexcept>

namespace {

// Each picture is a grid of ink letters (the legend is in PixelArt.cpp): '.' background, k black,
// d dark grey, g grey, s silver, w white, r red, a amber, y yellow, e bare wood, l land olive, n navy,
// b blue, c cyan. Pages, sheets and arrows share their shapes between glyphs on purpose: the same thing
// looks the same on every button.

// clang-format off

// A blank white sheet with its top-right corner folded, short yellow rays on every side.
const std::vector<std::string_view> kNovo = {
    "................",
    ".y......y......y",
    "..y.....y.....y.",
    "................",
    "....kkkkkk......",
    "....kwwwwkk.....",
    "....kwwwwksk....",
    "....kwwwwkkkk...",
    ".yy.kwwwwwwwk.yy",
    "....kwwwwwwwk...",
    "....kwwwwwwwk...",
    "....kwwwwwwwk...",
    "....kkkkkkkkk...",
    "................",
    "..y.....y.....y.",
    ".y......y......y",
};

// A red circular arrow around a black exclamation mark.
const std::vector<std::string_view> kRefazer = {
    "................",
    ".....rrrrrr.....",
    "...rrrrrrrrrr...",
    "..rrrr....rrrr..",
    "..rrr..kk..rrr..",
    ".rrr...kk..rrr..",
    ".rrr...kk.rrrrrr",
    ".rr....kk..rrrr.",
    ".rr....kk...rr..",
    ".rrr............",
    ".rrr...kk.......",
    "..rrr..kk..rrr..",
    "..rrrrr..rrrrr..",
    "...rrrrrrrrrr...",
    ".....rrrrrr.....",
    "................",
};

// A dark blue arrow that curves back to the left (14 x 14).
const std::vector<std::string_view> kUndo = {
    "..............",
    "....n.........",
    "...nn.........",
    "..nnnnnnnn....",
    ".nnnnnnnnnnn..",
    "..nnnnnnnnnnn.",
    "...nn.....nnnn",
    "....n......nnn",
    "...........nnn",
    "...........nnn",
    "..........nnn.",
    "........nnnn..",
    ".......nnnn...",
    "..............",
};

// A white written page with a large red arrow leaving it to the right.
const std::vector<std::string_view> kGravarNivel = {
    "................",
    "kkkkkkk.........",
    "kwwwwwkk........",
    "kwgggwkwk.......",
    "kwwwwwkkkk.r....",
    "kwggggwwwk.rr...",
    "kwwwwwwwwk.rrr..",
    "kwgggrrrrrrrrrr.",
    "kwwwwrrrrrrrrrrr",
    "kwgggrrrrrrrrrr.",
    "kwwwwwwwwk.rrr..",
    "kwggggwwwk.rr...",
    "kwwwwwwwwk.r....",
    "kwgggwwwwk......",
    "kkkkkkkkkk......",
    "................",
};

// A red arrow pointing right into a white written page.
const std::vector<std::string_view> kReporNivel = {
    "................",
    "......kkkkkkk...",
    "......kwwwwwkk..",
    "......kwgggwkwk.",
    ".....r.wwwwwkkkk",
    ".....rrwggggwwwk",
    ".....rrrwwwwwwwk",
    "rrrrrrrrrgggwwwk",
    "rrrrrrrrrrwwwwwk",
    "rrrrrrrrrgggwwwk",
    ".....rrrwwwwwwwk",
    ".....rrwggggwwwk",
    ".....r.wwwwwwwwk",
    "......kwgggwwwwk",
    "......kkkkkkkkkk",
    "................",
};

// A grey loudspeaker seen from the side, red sound lines spreading to the right.
const std::vector<std::string_view> kMusica = {
    "................",
    ".......k.....r..",
    "......kk......r.",
    ".....kgk...r...r",
    "....ksgk....r..r",
    "kkkksggk.r..r..r",
    "kssksggk..r..r.r",
    "kssksggk..r..r.r",
    "kssksggk..r..r.r",
    "kssksggk..r..r.r",
    "kkkksggk.r..r..r",
    "....ksgk....r..r",
    ".....kgk...r...r",
    "......kk......r.",
    ".......k.....r..",
    "................",
};

// A written page with a yellow pencil, red at its tip, lying across it.
const std::vector<std::string_view> kLista = {
    "................",
    ".kkkkkkkkkk...kk",
    ".kwwwwwwwwk..kyk",
    ".kwggggggwk.kyak",
    ".kwwwwwwwwkkyak.",
    ".kwggggggwkyak..",
    ".kwwwwwwwkyak...",
    ".kwgggggkyak....",
    ".kwwwwwkyak.....",
    ".kwgggkyakk.....",
    ".kwwwkeekwk.....",
    ".kwggkekwwk.....",
    ".kwkrkwwwwk.....",
    ".kwrwwwwwwk.....",
    ".kkkkkkkkkk.....",
    "................",
};

// A globe with blue sea and olive land.
const std::vector<std::string_view> kURLSpeedButton2 = {
    ".....nnnnn......",
    "...nnlllbbnn....",
    "..nllllllbbbn...",
    ".nbllllllbbbln..",
    ".nbblllllbblln..",
    "nbbbbllllbbllln.",
    "nbbbbbllbbbblln.",
    "nbbbbbbllbbbbbn.",
    "nbbbbbblllbbbbn.",
    "nbbbbbbllllbbbn.",
    ".nbbbbbllllbbn..",
    ".nbbbbbblllbbn..",
    "..nbbbbbllbbn...",
    "...nnbbblbnn....",
    ".....nnnnn......",
    "................",
};

// A red question mark on a yellow disc.
const std::vector<std::string_view> kAjuda = {
    ".....aaaaa......",
    "...aayyyyyaa....",
    "..ayyrrrrryya...",
    ".ayyrrrrrrryya..",
    ".ayyrryyyrryya..",
    "ayyyyyyyyrryyya.",
    "ayyyyyyyrrryyya.",
    "ayyyyyyrrryyyya.",
    "ayyyyyyrryyyyya.",
    "ayyyyyyrryyyyya.",
    ".ayyyyyyyyyyya..",
    ".ayyyyyrryyyya..",
    "..ayyyyrryyya...",
    "...aayyyyyaa....",
    ".....aaaaa......",
    "................",
};

// A black running figure in a doorway, cyan above and yellow below.
const std::vector<std::string_view> kSair = {
    ".gggggggggggggg.",
    ".gccccccccccccg.",
    ".gcccccccckkccg.",
    ".gcccccccckkccg.",
    ".gcccckkkkkcccg.",
    ".gccckcckkkkkcg.",
    ".gcccccckkkcckg.",
    ".gccccccckkcccg.",
    ".gyyyyyykkkyyyg.",
    ".gyyyyykkykkyyg.",
    ".gyyyykkyyykyyg.",
    ".gyyykkyyyykyyg.",
    ".gyyykyyyyykkyg.",
    ".gyyyyyyyyyyyyg.",
    ".gyyyyyyyyyyyyg.",
    ".gggggggggggggg.",
};

// A stack of white pages on black.
const std::vector<std::string_view> kFicheiros = {
    "................",
    "......kkkkkkkk..",
    "......kwwwwwwk..",
    "....kkkkkkkkwk..",
    "....kwwwwwwkwk..",
    "..kkkkkkkkwkwk..",
    "..kwwwwwwkwkwk..",
    "..kwggggwkwkwk..",
    "..kwwwwwwkwkwk..",
    "..kwggggwkwkkk..",
    "..kwwwwwwkwk....",
    "..kwggggwkkk....",
    "..kwwwwwwk......",
    "..kkkkkkkk......",
    "................",
    "................",
};

// A folder outlined in grey.
const std::vector<std::string_view> kPasta = {
    "................",
    "................",
    "................",
    "..ggggg.........",
    ".gyyyyyg........",
    ".gyyyyyyggggggg.",
    ".gyyyyyyyyyyyyg.",
    ".gyyyyyyyyyyyyg.",
    ".gyyyyyyyyyyyyg.",
    ".gyyyyyyyyyyyyg.",
    ".gyyyyyyyyyyyyg.",
    ".gyyyyyyyyyyyyg.",
    ".gyyyyyyyyyyyyg.",
    ".gggggggggggggg.",
    "................",
    "................",
};

// A grey page with rays around it.
const std::vector<std::string_view> kAbrir = {
    "................",
    ".y......y......y",
    "..y.....y.....y.",
    "................",
    "....kkkkkk......",
    "....ksssskk.....",
    "....ksssskwk....",
    "....ksssskkkk...",
    ".yy.ksssssssk.yy",
    "....ksssssssk...",
    "....ksssssssk...",
    "....ksssssssk...",
    "....kkkkkkkkk...",
    "................",
    "..y.....y.....y.",
    ".y......y......y",
};

// A grey brush: a broom, its strands fanning out below the binding.
const std::vector<std::string_view> kLimpar = {
    ".......kkk......",
    ".......ksk......",
    ".......kgk......",
    ".......kgk......",
    ".......kgk......",
    ".......kgk......",
    ".....kkkkkkk....",
    ".....kdddddk....",
    ".....kkkkkkk....",
    "....kgsgsgsgk...",
    "....kgsgsgsgk...",
    "...kgsgsgsgsgk..",
    "...kgsgsgsgsgk..",
    "..kgsgsgsgsgsgk.",
    "..kgsgsgsgsgsgk.",
    "................",
};

// A blue arrow pointing left above a red bar.
const std::vector<std::string_view> kEliminar = {
    "................",
    "................",
    "....b...........",
    "...bb...........",
    "..bbbbbbbbbbbb..",
    ".bbbbbbbbbbbbb..",
    "..bbbbbbbbbbbb..",
    "...bb...........",
    "....b...........",
    "................",
    "................",
    ".rrrrrrrrrrrrrr.",
    ".rrrrrrrrrrrrrr.",
    "................",
    "................",
    "................",
};

// A grey page.
const std::vector<std::string_view> kGravar = {
    "................",
    "...gggggggg.....",
    "...gsssssssg....",
    "...gssssssswg...",
    "...gssssssgggg..",
    "...gsssssssssg..",
    "...gsssssssssg..",
    "...gsssssssssg..",
    "...gsssssssssg..",
    "...gsssssssssg..",
    "...gsssssssssg..",
    "...gsssssssssg..",
    "...gsssssssssg..",
    "...gsssssssssg..",
    "...ggggggggggg..",
    "................",
};

// A grey door in its frame, its knob on the right.
const std::vector<std::string_view> kFechar = {
    "....kkkkkkkk....",
    "....kssssssk....",
    "....ksggggsk....",
    "....ksgssgsk....",
    "....ksgssgsk....",
    "....ksgssgsk....",
    "....ksggggsk....",
    "....kssssssk....",
    "....kssssdsk....",
    "....kssssssk....",
    "....ksggggsk....",
    "....ksgssgsk....",
    "....ksgssgsk....",
    "....ksggggsk....",
    "....kssssssk....",
    "...kkkkkkkkkk...",
};

// clang-format on

struct Entry
{
    const char* name;
    const std::vector<std::string_view>* rows;
    const char* light = "";
};

std::vector<Glyph> Make(const std::vector<Entry>& List)
{
    std::vector<Glyph> Glyphs;
    for (const Entry& Entry : List) {
        Glyphs.push_back({Entry.name, ArtFromRows(*Entry.rows), Entry.light});
    }
    return Glyphs;
}

} // namespace

std::vector<Glyph> MainWindowGlyphs()
{
    return Make({
        {"Novo", &kNovo},
        {"Refazer", &kRefazer},
        {"Undo", &kUndo},
        {"GravarNivel", &kGravarNivel},
        {"ReporNivel", &kReporNivel},
        {"Musica", &kMusica},
        {"Lista", &kLista},
        {"URLSpeedButton2", &kURLSpeedButton2, "b"}, // the land and the rim, not the sea
        {"Ajuda", &kAjuda},
        {"Sair", &kSair},
    });
}

std::vector<Glyph> PlayListGlyphs()
{
    return Make({
        {"Ficheiros", &kFicheiros},
        {"Pasta", &kPasta},
        {"Abrir", &kAbrir},
        {"Limpar", &kLimpar},
        {"Eliminar", &kEliminar},
        {"Gravar", &kGravar},
        {"Fechar", &kFechar},
    });
}

QImage GlyphPicture(const Glyph& Glyph)
{
    const PixelArt& Art = Glyph.art;
    // The window takes the bottom-left pixel's colour as transparent.
    if (Art.At(0, Art.height - 1) != kBackground) {
        throw std::invalid_argument(Glyph.name + ": the bottom-left pixel must be background");
    }
    return IndexedImage({Art, DisabledLook(Art, Glyph.light)});
}
