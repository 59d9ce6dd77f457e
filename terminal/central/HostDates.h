#pragma once

#include <QString>

// "DDMMM": two-digit day, English month in capitals.
bool isHostDate(const QString& text);
