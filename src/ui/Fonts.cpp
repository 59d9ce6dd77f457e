/*
 * Builds a font from a family name when it is installed, ignoring case, and from a system font
 * otherwise. The two public functions share one helper and differ in the fallback.
 */
#include "ui/Fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace Fonts {

namespace {

QFont withFallback(const QString& family, QFontDatabase::SystemFont fallback, double points, bool bold)
{
    QFont font = QFontDatabase::families().contains(family, Qt::CaseInsensitive) ? QFont(family)
                                                                                 : QFontDatabase::systemFont(fallback);
    // Set after the choice, so a fallback gets the requested size and weight too.
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

} // namespace

QFont named(const QString& family, double points, bool bold)
{
    return withFallback(family, QFontDatabase::GeneralFont, points, bold);
}

QFont fixedPitch(const QString& family, double points, bool bold)
{
    QFont font = withFallback(family, QFontDatabase::FixedFont, points, bold);
    font.setStyleHint(QFont::TypeWriter);
    return font;
}

} // namespace Fonts
