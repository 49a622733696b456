/*
 * Keeps the settings as a name and value list in insertion order. Every lookup goes through
 * indexOf, a linear case-insensitive search, so a stored name keeps the spelling it was first
 * given.
 */
#include "ListSettings.h"

int ListSettings::indexOf(const QString& name) const {
    for (std::size_t i = 0; i < m_values.size(); ++i)
        if (m_values[i].first.compare(name, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
    return -1;
}

QVariant ListSettings::read(const QString& name, const QVariant& defaultValue) const {
    const int i = indexOf(name);
    return i < 0 ? defaultValue : m_values[i].second;
}

void ListSettings::write(const QString& name, const QVariant& value, const QVariant& defaultValue) {
    const int i = indexOf(name);
    // Writing the default removes the entry, so read then returns whatever default its caller
    // passes.
    if (value == defaultValue) {
        if (i >= 0) m_values.erase(m_values.begin() + i);
        return;
    }
    if (i >= 0)
        m_values[i].second = value;
    else
        m_values.emplace_back(name, value);
}

// Stores even a value equal to a default, so contains reports it.
void ListSettings::set(const QString& name, const QVariant& value) {
    const int i = indexOf(name);
    if (i >= 0)
        m_values[i].second = value;
    else
        m_values.emplace_back(name, value);
}

bool ListSettings::contains(const QString& name) const {
    return indexOf(name) >= 0;
}

QStringList ListSettings::names() const {
    QStringList out;
    for (const auto& [name, value] : m_values)
        out << name;
    return out;
}
