// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FileChooser.h"

#include <QFileDialog>

QString QtNameFilters(QStringView Filter)
{
    // Parts alternate description and patterns, and the loop takes them in pairs. A description
    // left without its patterns is dropped: "MP3|*.mp3|WAV" splits into three parts, and only the
    // first pair is used.
    const QList<QStringView> Parts = Filter.split(u'|');
    QStringList Filters;
    for (qsizetype I = 0; I + 1 < Parts.size(); I += 2) {
        const QString Description = Parts[I].trimmed().toString();
        QStringList Patterns;
        // Patterns are split on ";" and trimmed, and blank ones are skipped, so "*.mp3; *.MP3;"
        // gives "*.mp3 *.MP3".
        for (QStringView Pattern : Parts[I + 1].split(u';', Qt::SkipEmptyParts))
            if (!Pattern.trimmed().isEmpty())
                Patterns.append(Pattern.trimmed().toString());
        // A description that ends in ")" is taken to carry its own patterns already.
        if (Description.endsWith(u')'))
            Filters.append(Description);
        else
            Filters.append(QStringLiteral("%1 (%2)").arg(Description, Patterns.join(u' ')));
    }
    // Qt's dialogs separate filters with ";;".
    return Filters.join(QStringLiteral(";;"));
}

std::optional<QStringList> TQtFileChooser::ChooseFiles(QWidget* Parent, const QString& Filter)
{
    const QStringList Files =
        QFileDialog::getOpenFileNames(Parent, QString(), QString(), QtNameFilters(Filter));
    // The dialog gives an empty list when the player cancels.
    if (Files.isEmpty())
        return std::nullopt;
    return Files;
}

std::optional<QString> TQtFileChooser::ChooseOpenFile(QWidget* Parent, const QString& Filter)
{
    // Any name is taken: one that names no file is reported when the list is read.
    QFileDialog Dialog(Parent, QString(), QString(), QtNameFilters(Filter));
    Dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // AnyFile lets the dialog accept a name that does not exist.
    Dialog.setFileMode(QFileDialog::AnyFile);
    if (Dialog.exec() != QDialog::Accepted || Dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return Dialog.selectedFiles().constFirst();
}

std::optional<QString> TQtFileChooser::ChooseSaveFile(QWidget* Parent, const QString& Filter)
{
    // DontConfirmOverwrite means an existing file is replaced without a question.
    const QString File = QFileDialog::getSaveFileName(Parent, QString(), QString(), QtNameFilters(Filter),
                                                      nullptr, QFileDialog::DontConfirmOverwrite);
    if (File.isEmpty())
        return std::nullopt;
    return File;
}

std::optional<QString> TQtFileChooser::ChooseFolder(QWidget* Parent, const QString& Prompt)
{
    const QString Folder = QFileDialog::getExistingDirectory(Parent, Prompt);
    if (Folder.isEmpty())
        return std::nullopt;
    return Folder;
}
