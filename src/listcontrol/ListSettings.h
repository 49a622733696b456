#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <utility>
#include <vector>

// The named settings a host keeps for one list control, with its window's
// own data. Names compare without regard to case; a value equal to its
// default is not kept, and a name not kept reads as its default.
class ListSettings {
public:
    QVariant read(const QString& name, const QVariant& defaultValue) const;
    void write(const QString& name, const QVariant& value, const QVariant& defaultValue);
    // Sets a value as the host's data holds it (no default comparison).
    void set(const QString& name, const QVariant& value);
    bool contains(const QString& name) const;
    QStringList names() const;
    int count() const { return static_cast<int>(m_values.size()); }

private:
    int indexOf(const QString& name) const;
    std::vector<std::pair<QString, QVariant>> m_values;
};
