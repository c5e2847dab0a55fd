// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The play-list window's texts are data that players see word for word: padded captions and the spelling
// they have.

#include "ListaTexts.h"

#include "../support/PaddedCaptions.h"

#include <gtest/gtest.h>

TEST(ListaTexts, CaptionsKeepTheirPadding)
{
    ExpectPadded(
        {&FicheirosTexts, &PastaTexts, &AbrirTexts, &LimparTexts, &EliminarTexts, &GravarTexts, &FecharTexts},
        9, 6);
    EXPECT_EQ(FicheirosTexts.Caption.In(true), "ficheiros");
    EXPECT_EQ(EliminarTexts.Caption.In(false), "delete");
    EXPECT_EQ(EliminarTexts.Hint.In(true), "eliminar uma musica da lista");
}
