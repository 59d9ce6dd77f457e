#pragma once

#include <QString>

#include <exception>

// The failure that carries a raised script error up to the next error trap. The
// pending error itself lives in ScriptUI; this is only its messenger.
class ScriptError final : public std::exception {
public:
    ScriptError(qint32 number, QString text) : m_number(number), m_text(std::move(text)) {}
    qint32 number() const { return m_number; }
    const QString& text() const { return m_text; }
    const char* what() const noexcept override { return "script error"; }

private:
    qint32 m_number;
    QString m_text;
};
