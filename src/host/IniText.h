#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The text of an INI file, edited line by line. Section and key names are found
// without regard to letter case; the first section and the first key of a name count.
// Setting a value rewrites only that key's line, or adds the key after the last key of
// its section, or adds the section at the end; every other character stays as it was.
class IniText final {
public:
    explicit IniText(const QString& text);

    // The value with the blanks around it removed; nothing when the key is absent.
    std::optional<QString> value(const QString& section, const QString& key) const;
    // Fails (std::invalid_argument) for a name or value that would break the file's
    // lines: a line break anywhere, "]" in a section name, "=" in a key name.
    void setValue(const QString& section, const QString& key, const QString& value);
    QString text() const { return m_lines.join(QString()); }
    // The first line that is no section header, no key=value, no comment and not blank
    // (a file cut in the middle of a line, or garbage): its number from 1 and what is
    // wrong with it ("it has no \"=\""), in words that quote nothing of the line.
    struct StrayLine {
        qsizetype number;
        QString problem;
    };
    std::optional<StrayLine> firstStrayLine() const;

private:
    // Each line keeps its own line ending, so joining them gives the text back.
    QStringList m_lines;
    QString m_newline;

    qsizetype findSection(const QString& section) const;
    // One past the last line of the section whose header is at line `header`.
    qsizetype sectionEnd(qsizetype header) const;
    void endLastLine(qsizetype line);
};
