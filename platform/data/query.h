#pragma once

#include "dataset.h"
#include "sqlite.h"

#include <QStringList>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Lines of text; every change is reported to the owner.
class TStrings {
public:
    void Clear();
    void Add(const QString &line);
    void SetText(const QString &text);
    QString Text() const { return m_lines.join(QLatin1Char('\n')); }
    int Count() const { return int(m_lines.size()); }
    const QString &operator[](int index) const { return m_lines.at(index); }
    const QStringList &Lines() const { return m_lines; }

    std::function<void()> OnChange;

private:
    QStringList m_lines;
    void Changed();
};

struct TParam {
    QString Name;
    QVariant Value;
    bool Bound = false;
    void SetAsString(const QString &value)
    {
        Value = value;
        Bound = true;
    }
};

// A select over one table of an SQLite file. With RequestLive the result
// can be changed in place: the layer writes the rows, the program names no key.
class TQuery : public TDataSet {
public:
    TQuery();
    ~TQuery() override;

    // Changing the text closes the query and forgets every parameter value.
    TStrings SQL;
    bool RequestLive = false;
    // Empty: the default database, dvd.sqlite in the working directory.
    QString DatabaseName;

    TParam &ParamByName(const QString &name);
    const std::vector<TParam> &Params() const { return m_params; }

protected:
    void InternalOpen() override;
    void InternalClose() override;
    int InternalRecordCount() const override { return int(m_keys.size()); }
    QVariant InternalValue(int row, int field) const override;
    std::vector<QVariant> InternalReadRow(int row) override;
    void InternalPost(bool inserting, int row, const std::vector<QVariant> &values) override;
    void InternalDelete(int row) override;
    bool InternalCanModify() const override { return RequestLive; }

private:
    struct Column {
        QString name;
        TFieldType type;
        int size;
        int fetchIndex;  // column of the row statement; -1 for a long text read on demand
    };
    struct CachedRow {
        int row = -1;
        std::vector<QVariant> values;
        std::vector<char> loaded;  // values[i] holds the field
        // Texts read with the row are made values when they are first asked
        // for: where each lies in `text` (offset -1: none).
        struct TextRef {
            qsizetype offset = -1;
            qsizetype size = 0;
        };
        std::vector<TextRef> unconverted;
        std::string text;
    };

    void TextChanged();
    void ParseText();
    void ReadColumns(const QStringList &selectList);
    const CachedRow &Cached(int row, int field) const;
    void ReadRows(int row, bool walking) const;
    void Prepare(data::Statement &statement, const QByteArray &sql) const;
    QString What(const QString &action) const;

    std::vector<TParam> m_params;
    // What the text names, found when it is parsed.
    QString m_table;
    QString m_selectList;
    QString m_tail;
    bool m_plainSelect = false;

    std::unique_ptr<data::Connection> m_connection;
    std::vector<qint64> m_keys;  // rowids of the result, in its order
    std::vector<Column> m_columns;
    mutable std::vector<CachedRow> m_cache;
    mutable int m_lastRow = -2;  // the row read last, to tell a reader moving row by row; -2: none
    mutable data::Statement m_rowStatement;
    mutable data::Statement m_rangeStatement;  // the same columns of rows in a range of rowids
    mutable std::vector<data::Statement> m_memoStatements;
    data::Statement m_insertStatement;
    data::Statement m_updateStatement;
    data::Statement m_deleteStatement;
};
