#pragma once

#include <QByteArrayView>
#include <QStringView>
#include <string>

struct sqlite3;

namespace data {

// Registers the CZECH collation and the LIKE that ignores letter case and
// diacritics on one connection.
void registerCatalogueFunctions(sqlite3 *db);

// Czech order for two UTF-8 texts: "ch" after "h", "Č" after "C".
int czechCompare(QByteArrayView a, QByteArrayView b);

// One character folded for matching: lower case, without diacritics.
char32_t foldChar(char32_t c);

// `subject` LIKE `pattern` as the catalogue matches it: '%' any run, '_' one
// character, case and diacritics ignored; `escape` 0 means none.
bool likeMatch(QByteArrayView pattern, QByteArrayView subject, char32_t escape = 0);

} // namespace data
