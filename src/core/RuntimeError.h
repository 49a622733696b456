#pragma once

#include <QString>
#include <stdexcept>

// The one error type that components and core throw. It carries the
// description that the catching procedure shows to the user.
class RuntimeError : public std::runtime_error {
public:
    explicit RuntimeError(const QString& description, int number = 0)
        : std::runtime_error(description.toStdString()), m_description(description), m_number(number) {}
    const QString& description() const noexcept { return m_description; }
    int number() const noexcept { return m_number; }

private:
    QString m_description;
    int m_number;
};

// Description of whatever was thrown, for the boxes of the catching procedure.
QString describeException(std::exception_ptr error);
