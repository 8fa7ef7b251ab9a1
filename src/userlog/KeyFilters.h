#pragma once

#include <QString>

// Key filters of the search boxes. Keys are character codes as typed (8 Backspace, 9 Tab,
// 13 Enter, 27 Esc); a filter returns the code to keep, or 0 to drop the key.
namespace KeyFilters {

// A lower-case letter becomes its capital; the key passes when it is one of `allowed` or
// Backspace, Tab, Enter or Esc.
int FilterKeyToSet(const QString& allowed, int keyCode);
// No comma or blank to begin with, and one comma at most.
int FilterCommaBlank(const QString& text, int keyCode);
// The form a text is compared in: trimmed, in capitals.
QString NormalizeForMatch(const QString& text);

} // namespace KeyFilters
