#pragma once

#include <QString>

// The text with every card number masked down to its last four digits ("X" for each
// digit before them). A card number is a run of 13 to 19 digits, written in one piece
// (as in a form of payment, CCVI4111111111111111/0829) or in blank-separated groups of
// three to six digits that starts with a group of four (4111 1111 1111 1111). Runs
// joined by a dash are left alone: that is how document numbers are written
// (117-1234567890).
QString maskCardNumbers(const QString& text);
