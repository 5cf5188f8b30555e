#pragma once

#include <QString>
#include <cstdint>

namespace bench {

// Writes a new catalogue file of `rows` realistic films: Czech titles with
// diacritics, genres and sound formats as the program offers them, years,
// labels, descriptions of a few hundred to a few thousand characters, actor
// lists, a few loans. The same `seed` gives the same catalogue. The file is
// made with the catalogue's schema; an existing file is an error.
void generateCatalogue(const QString &path, qint64 rows, std::uint64_t seed);

// The catalogue of `rows` films in `folder` (dvd-<rows>.sqlite), generated
// first when it is missing. A half-written file never takes its name.
QString cachedCatalogue(const QString &folder, qint64 rows);

} // namespace bench
