/*
 * Stateless key filters for the user-log search box: each takes a typed character code and returns
 * it, a changed code or 0 to drop it, plus the trimmed capital form used for matching.
 */
#include "KeyFilters.h"

namespace KeyFilters {

int FilterKeyToSet(const QString& allowed, int keyCode)
{
    // Example: 'q' (113) minus 32 gives 'Q' (81), so a lower-case letter passes whenever its
    // capital is allowed.
    if (keyCode >= 'a' && keyCode <= 'z')
        keyCode -= 'a' - 'A';
    if (keyCode == 8 || keyCode == 9 || keyCode == 13 || keyCode == 27)
        return keyCode;
    return keyCode > 0 && keyCode <= 0xFFFF && allowed.contains(QChar(keyCode)) ? keyCode : 0;
}

int FilterCommaBlank(const QString& text, int keyCode)
{
    if (text.trimmed().isEmpty())
        return keyCode == ',' || keyCode == ' ' ? 0 : keyCode;
    return keyCode == ',' && text.contains(QLatin1Char(',')) ? 0 : keyCode;
}

QString NormalizeForMatch(const QString& text)
{
    return text.trimmed().toUpper();
}

} // namespace KeyFilters
