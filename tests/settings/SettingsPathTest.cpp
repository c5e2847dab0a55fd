// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Where a key's INI file lies: a file per root, company, program and version, each name one folder.

#include "TempSettings.h"

using SettingsPathTest = TempSettings;

// Names go into both the key path and the folders exactly as set: the spaces around " Zelmor " and
// the no-break space (U+00A0) at the end of the program name are kept, not trimmed away.
TEST_F(SettingsPathTest, NamesEnterThePathUntrimmed)
{
    Reg.SetCompanyName(QStringLiteral(" Zelmor "));
    Reg.SetProgramName(QString::fromUtf8("Zelmor Soko\u00A0"));
    // The only access before the file is looked for is a HasValue that finds nothing, so the test
    // expects even that read to leave the INI file in place.
    EXPECT_FALSE(Reg.HasValue(QStringLiteral("Linguagem")));
    // The key path joins root, company, program and version with backslashes and ends with one.
    EXPECT_EQ(Reg.KeyPath(), QString::fromUtf8("Software\\ Zelmor \\Zelmor Soko\u00A0\\2\\"));
    const QString File = Path(QString::fromUtf8("config/ Zelmor /Zelmor Soko\u00A0/2.ini"));
    EXPECT_EQ(Reg.StorageLocation(), File);
    EXPECT_TRUE(QFileInfo(File).isFile());
}

// The user's root writes straight under config/, and the machine's straight under system/; each
// other root gets its own folder, named with a leading dot, inside one of those two.
TEST_F(SettingsPathTest, EachRootHasItsOwnFile)
{
    const std::vector<std::pair<TEasyReg::TRootKey, QString>> Roots = {
        {TEasyReg::bkHKEY_LOCAL_MACHINE, "system/Zelmor/Zelmor Soko/2.ini"},
        {TEasyReg::bkHKEY_CLASSES_ROOT, "config/.HKEY_CLASSES_ROOT/Zelmor/Zelmor Soko/2.ini"},
        {TEasyReg::bkHKEY_CURRENT_USER, "config/Zelmor/Zelmor Soko/2.ini"},
        {TEasyReg::bkHKEY_USERS, "system/.HKEY_USERS/Zelmor/Zelmor Soko/2.ini"},
        {TEasyReg::bkHKEY_CURRENT_CONFIG, "system/.HKEY_CURRENT_CONFIG/Zelmor/Zelmor Soko/2.ini"},
    };
    // Each root stores its own file path as the value, and the second loop reads them all back, so
    // two roots sharing one file would show as an overwritten value.
    for (const auto& [Root, File] : Roots) {
        Reg.SetRegBaseKey(Root);
        EXPECT_EQ(Reg.StorageLocation(), Path(File));
        Reg.WriteText(QStringLiteral("Root"), File);
    }
    for (const auto& [Root, File] : Roots) {
        Reg.SetRegBaseKey(Root);
        EXPECT_EQ(Reg.ReadText(QStringLiteral("Root")), File);
    }

    // Without a usable XDG_CONFIG_HOME the user's files go to ~/.config, and without a usable
    // XDG_CONFIG_DIRS the machine's go to /etc/xdg.
    Reg.SetRegBaseKey(TEasyReg::bkHKEY_CURRENT_USER);
    // A relative XDG_CONFIG_HOME counts as unusable, exactly as an unset one does: both lead to
    // .config under HOME, which the fixture points at home/.
    qputenv("XDG_CONFIG_HOME", "relative/config");
    EXPECT_EQ(Reg.StorageLocation(), Path("home/.config/Zelmor/Zelmor Soko/2.ini"));
    qunsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(Reg.StorageLocation(), Path("home/.config/Zelmor/Zelmor Soko/2.ini"));
    Reg.SetRegBaseKey(TEasyReg::bkHKEY_LOCAL_MACHINE);
    // "relative:" holds one relative entry and one empty entry and neither is usable, so the path
    // falls back to /etc/xdg; next, the first absolute entry is used and the relative one before
    // it is skipped.
    qputenv("XDG_CONFIG_DIRS", "relative:");
    EXPECT_EQ(Reg.StorageLocation(), "/etc/xdg/Zelmor/Zelmor Soko/2.ini");
    qputenv("XDG_CONFIG_DIRS", ("relative:" + Path("first") + ":" + Path("second")).toLocal8Bit());
    EXPECT_EQ(Reg.StorageLocation(), Path("first/Zelmor/Zelmor Soko/2.ini"));
}

TEST_F(SettingsPathTest, ANameStaysOneFolderInsideItsRoot)
{
    // Only a leading dot is escaped: ".." becomes "%2E." and ".HKEY_USERS" cannot clash with a
    // root's own folder. "/" becomes "%2F", so a name stays one folder, and "%" becomes "%25", so
    // the escape reads back. Inner dots and backslashes stay as they are.
    const std::vector<std::pair<QString, QString>> Cases = {
        {"..", "%2E."},   {"../../x", "%2E.%2F..%2Fx"}, {".HKEY_USERS", "%2EHKEY_USERS"},
        {"a/b", "a%2Fb"}, {"100%", "100%25"},           {"a.b\\c", "a.b\\c"},
    };
    for (const auto& [Company, Folder] : Cases) {
        Reg.SetCompanyName(Company);
        EXPECT_EQ(Reg.StorageLocation(), Path("config/" + Folder + "/Zelmor Soko/2.ini"))
            << Company.toStdString();
        // Each escaped name must also read back as the name that was written.
        Reg.WriteText(QStringLiteral("Company"), Company);
        EXPECT_EQ(Reg.ReadText(QStringLiteral("Company")), Company);
    }
}
