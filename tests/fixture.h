#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

// One film as a test writes it; empty texts and a null year are stored as NULL.
struct Film {
    QString Nazev{};
    QString Zanr{};
    QString Zvuk{};
    QString Zvuk2{};
    QString Zvuk3{};
    QString Bonusy{};
    QVariant Rok{};
    QString Jmenovka_DVD{};
    QString Popiska_obalu{};
    QString Popis{};
    QString Herci{};
    QString Pujceno{};
};

// A temporary folder holding a fresh dvd.sqlite, made the working directory
// for the fixture's lifetime.
class CatalogueFixture {
public:
    explicit CatalogueFixture(const QList<Film> &films = {});
    ~CatalogueFixture();
    CatalogueFixture(const CatalogueFixture &) = delete;
    CatalogueFixture &operator=(const CatalogueFixture &) = delete;

    QString dir() const { return m_dir.path(); }
    QString path() const;  // the catalogue file
    void insert(const QList<Film> &films);
    // Runs SQL on a connection of its own, as another program would.
    void exec(const QString &sql) const;
    // The first column of every row `sql` gives, as text ("NULL" for null).
    QStringList column(const QString &sql) const;

private:
    QTemporaryDir m_dir;
    QString m_previousDir{};
};

// A raw second connection to a file, holding it as another program would.
class OtherProgram {
public:
    explicit OtherProgram(const QString &path);
    ~OtherProgram();
    void exec(const QString &sql);

private:
    struct sqlite3 *m_db = nullptr;
};
