#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

using ParamValue = std::variant<QString, bool, qint16, QStringList>;

// One entry looked up in a ParamList; holds no value when the key was never added.
// Read it through ScriptUtil (ItemToText, ItemToFlag, ItemToArray).
class ParamItem final {
public:
    ParamItem() = default;
    explicit ParamItem(ParamValue value) : m_value(std::move(value)) {}
    const std::optional<ParamValue>& value() const { return m_value; }

private:
    std::optional<ParamValue> m_value;
};

// The key/value list every host transaction takes in and gives back. Keys are the
// exact strings the transactions document; a key ending in "()" holds a text array.
class ParamList final {
public:
    // Adding a key that is already present replaces its value.
    void Add(const QString& key, const ParamValue& value);
    ParamItem Item(const QString& key) const;
    // Keys in the order they were first added.
    QStringList Keys() const { return m_order; }

private:
    QHash<QString, ParamValue> m_items;
    QStringList m_order;
};
