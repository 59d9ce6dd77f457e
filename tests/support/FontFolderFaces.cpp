/*
 * Gives the system's general and fixed-pitch font families a substitute of the same pitch from the
 * families the font database lists.
 */
#include "FontFolderFaces.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

void mapThemeFamiliesOntoTheFontFolder()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_FONTDIR"))
        return;
    const QString proportional = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    const QString fixedPitch = QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    const QStringList families = QFontDatabase::families();
    for (const QString& family : families) {
        const QString& theme = QFontDatabase::isFixedPitch(family) ? fixedPitch : proportional;
        if (!families.contains(theme) && QFont::substitutes(theme).isEmpty())
            QFont::insertSubstitution(theme, family);
    }
}
