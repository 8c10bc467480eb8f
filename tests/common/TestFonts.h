// One font for every text a test program draws or measures, whatever fonts the machine has.
//
// The programs size much from the width of their texts (a legend's box, which numbers of a plan fit
// beside each other, a grid's columns), and the family they ask for by default, "Arial", is another
// font on every machine: DejaVu Sans, Liberation Sans, Nimbus Sans or Arial itself. Substituting the
// family within Qt (QFont::insertSubstitution) does not pin it: Qt consults a substitution only for a
// family it cannot find, and a family installed under that name is found. So the program points
// fontconfig at a configuration of its own, tests/fonts/pinned.conf, before Qt first asks for a font:
// the program then sees DejaVu Sans, DejaVu Sans Mono and DejaVu Serif of fonts-dejavu-core alone,
// every family resolves to one of them, and the rendering settings are that file's, not the machine's.
//
// The application set-up of each such program calls PinTestFonts() before it builds the application
// object and checks TestFontsPinned() after.
#pragma once

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QString>
#include <cstdio>
#include <cstdlib>

inline constexpr const char* kTestSansFamily = "DejaVu Sans";
inline constexpr const char* kTestFixedFamily = "DejaVu Sans Mono";
inline constexpr const char* kTestSerifFamily = "DejaVu Serif";

// Before the application object: fontconfig reads its configuration once, when Qt first asks for a font.
inline void PinTestFonts() {
    ::setenv("FONTCONFIG_FILE", QX_SOURCE_DIR "/tests/fonts/pinned.conf", 1);
}

// After the application object: true when every family the programs ask for by default resolves to
// the pinned fonts; otherwise each one that does not is named on the error output.
inline bool TestFontsPinned() {
    struct Case {
        QFont font;
        const char* family;
    };
    QFont bold("Arial");
    bold.setBold(true);
    const Case cases[] = {
        {QFont("Arial"), kTestSansFamily},
        {bold, kTestSansFamily},
        {QFont("Sans Serif"), kTestSansFamily},
        {QFontDatabase::systemFont(QFontDatabase::GeneralFont), kTestSansFamily},
        {QFont("Courier New"), kTestFixedFamily},
        {QFontDatabase::systemFont(QFontDatabase::FixedFont), kTestFixedFamily},
        {QFont("Serif"), kTestSerifFamily},
    };
    bool pinned = true;
    for (const Case& c : cases) {
        const QString resolved = QFontInfo(c.font).family();
        if (resolved == QLatin1String(c.family)) continue;
        std::fprintf(stderr,
                     "The test font for \"%s\"%s is \"%s\", not \"%s\": fonts-dejavu-core is missing "
                     "(tools/setup-deps installs it) or %s/tests/fonts/pinned.conf was not read.\n",
                     qPrintable(c.font.family()), c.font.bold() ? " bold" : "", qPrintable(resolved), c.family,
                     QX_SOURCE_DIR);
        pinned = false;
    }
    return pinned;
}
