#pragma once

#include <QString>
#include <stdexcept>

// The database layer's own failures: a closed or empty dataset, a row that is
// not being edited, a value its field cannot take, a missing table.
class EDatabaseError : public std::runtime_error {
public:
    explicit EDatabaseError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString &message() const noexcept { return m_message; }
    virtual QString kind() const { return QStringLiteral("EDatabaseError"); }

private:
    QString m_message;
};

// A failure reported by SQLite itself; carries its extended result code.
class EDBEngineError : public EDatabaseError {
public:
    EDBEngineError(const QString &message, int code) : EDatabaseError(message), m_code(code) {}
    int code() const noexcept { return m_code; }
    QString kind() const override { return QStringLiteral("EDBEngineError"); }

private:
    int m_code;
};
