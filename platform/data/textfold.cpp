#include "textfold.h"

#include <QChar>
#include <QCollator>
#include <QLocale>
#include <QString>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <memory>
#include <sqlite3.h>
#include <vector>

namespace data {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one UTF-8 sequence at p (p < end); malformed bytes give U+FFFD.
inline char32_t decodeUtf8(const unsigned char *&p, const unsigned char *end)
{
    const unsigned char b = *p++;
    if (b < 0x80)
        return b;
    int extra;
    char32_t c;
    if ((b & 0xE0) == 0xC0) {
        extra = 1;
        c = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
        extra = 2;
        c = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
        extra = 3;
        c = b & 0x07;
    } else {
        return kReplacement;
    }
    for (int i = 0; i < extra; ++i) {
        if (p == end || (*p & 0xC0) != 0x80)
            return kReplacement;
        c = (c << 6) | (*p++ & 0x3F);
    }
    return c;
}

char32_t computeFold(char32_t c)
{
    // Letters with a stroke have no decomposition; readers still see the base letter.
    switch (c) {
    case U'ł': case U'Ł': return U'l';
    case U'đ': case U'Đ': return U'd';
    case U'ø': case U'Ø': return U'o';
    case U'ħ': case U'Ħ': return U'h';
    case U'ŧ': case U'Ŧ': return U't';
    case U'ı': return U'i';
    default: break;
    }
    char32_t folded = QChar::toCaseFolded(c);
    // Follow canonical decompositions down to the base letter.
    for (int depth = 0; depth < 4; ++depth) {
        if (QChar::decompositionTag(folded) != QChar::Canonical)
            break;
        const QString parts = QChar::decomposition(folded);
        if (parts.isEmpty())
            break;
        char32_t base = parts.at(0).unicode();
        if (parts.at(0).isHighSurrogate() && parts.size() > 1)
            base = QChar::surrogateToUcs4(parts.at(0), parts.at(1));
        folded = QChar::toCaseFolded(base);
    }
    return folded;
}

struct FoldTable {
    std::array<char32_t, 0x10000> bmp;
    FoldTable()
    {
        for (char32_t c = 0; c < 0x10000; ++c)
            bmp[c] = (c >= 0xD800 && c <= 0xDFFF) ? c : computeFold(c);
    }
};

const FoldTable &foldTable()
{
    static const FoldTable table;
    return table;
}

// Folded characters of a text, in a buffer reused between calls.
void foldInto(QByteArrayView text, std::vector<char32_t> &out)
{
    const auto &table = foldTable().bmp;
    out.resize(size_t(text.size()));
    auto *p = reinterpret_cast<const unsigned char *>(text.data());
    const auto *end = p + text.size();
    size_t n = 0;
    while (p < end) {
        if (*p < 0x80) {
            out[n++] = table[*p++];
            continue;
        }
        const char32_t c = decodeUtf8(p, end);
        out[n++] = c < 0x10000 ? table[c] : QChar::toCaseFolded(c);
    }
    out.resize(n);
}

constexpr char32_t kAnyRun = 0xFFFFFFFF;  // '%'
constexpr char32_t kAnyOne = 0xFFFFFFFE;  // '_'

// A pattern split at its '%' signs: the first part is anchored at the start,
// the last at the end, those between may stand anywhere in order.
struct CompiledPattern {
    std::vector<std::vector<char32_t>> parts;
    size_t minLength = 0;
};

CompiledPattern compile(QByteArrayView pattern, char32_t escape)
{
    CompiledPattern compiled;
    compiled.parts.emplace_back();
    const auto &table = foldTable().bmp;
    auto *p = reinterpret_cast<const unsigned char *>(pattern.data());
    const auto *end = p + pattern.size();
    while (p < end) {
        char32_t c = decodeUtf8(p, end);
        if (escape != 0 && c == escape && p < end) {
            c = decodeUtf8(p, end);
        } else if (c == U'%') {
            compiled.parts.emplace_back();
            continue;
        } else if (c == U'_') {
            compiled.parts.back().push_back(kAnyOne);
            ++compiled.minLength;
            continue;
        }
        compiled.parts.back().push_back(c < 0x10000 ? table[c] : QChar::toCaseFolded(c));
        ++compiled.minLength;
    }
    return compiled;
}

inline bool matchesAt(const char32_t *s, const std::vector<char32_t> &part)
{
    for (size_t i = 0; i < part.size(); ++i)
        if (part[i] != s[i] && part[i] != kAnyOne)
            return false;
    return true;
}

bool matchCompiled(const CompiledPattern &pattern, const std::vector<char32_t> &subject)
{
    const size_t n = subject.size();
    const auto &parts = pattern.parts;
    const char32_t *s = subject.data();
    if (parts.size() == 1)
        return parts[0].size() == n && matchesAt(s, parts[0]);
    if (pattern.minLength > n)
        return false;
    const auto &first = parts.front();
    const auto &last = parts.back();
    if (!matchesAt(s, first) || !matchesAt(s + n - last.size(), last))
        return false;
    size_t pos = first.size();
    const size_t end = n - last.size();
    for (size_t k = 1; k + 1 < parts.size(); ++k) {
        const auto &part = parts[k];
        if (part.empty())
            continue;
        bool found = false;
        const char32_t lead = part[0];
        for (size_t i = pos; i + part.size() <= end; ++i) {
            if ((lead == kAnyOne || s[i] == lead) && matchesAt(s + i, part)) {
                pos = i + part.size();
                found = true;
                break;
            }
        }
        if (!found)
            return false;
    }
    return pos <= end;
}

void likeFunction(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    // like(pattern, subject[, escape])
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL)
        return;
    char32_t escape = 0;
    if (argc == 3) {
        const auto *e = sqlite3_value_text(argv[2]);
        const int bytes = sqlite3_value_bytes(argv[2]);
        const auto *end = e + bytes;
        if (bytes == 0 || (escape = decodeUtf8(e, end), e != end)) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
    }
    auto *compiled = static_cast<CompiledPattern *>(sqlite3_get_auxdata(ctx, 0));
    if (!compiled) {
        const auto *pattern = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
        const int patternBytes = sqlite3_value_bytes(argv[0]);
        compiled = new CompiledPattern(compile(QByteArrayView(pattern, patternBytes), escape));
        sqlite3_set_auxdata(ctx, 0, compiled,
                            [](void *p) { delete static_cast<CompiledPattern *>(p); });
        // set_auxdata may already have freed it when memory ran out.
        compiled = static_cast<CompiledPattern *>(sqlite3_get_auxdata(ctx, 0));
        if (!compiled) {
            sqlite3_result_error_nomem(ctx);
            return;
        }
    }
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(argv[1]));
    const int textBytes = sqlite3_value_bytes(argv[1]);
    thread_local std::vector<char32_t> subject;
    foldInto(QByteArrayView(text, textBytes), subject);
    sqlite3_result_int(ctx, matchCompiled(*compiled, subject) ? 1 : 0);
}

// UTF-8 to UTF-16 without a heap allocation for ordinary titles.
using Utf16Buffer = QVarLengthArray<char16_t, 256>;

void toUtf16(QByteArrayView text, Utf16Buffer &out)
{
    out.clear();
    auto *p = reinterpret_cast<const unsigned char *>(text.data());
    const auto *end = p + text.size();
    while (p < end) {
        if (*p < 0x80) {
            out.append(char16_t(*p++));
            continue;
        }
        const char32_t c = decodeUtf8(p, end);
        if (c >= 0x10000) {
            out.append(QChar::highSurrogate(c));
            out.append(QChar::lowSurrogate(c));
        } else {
            out.append(char16_t(c));
        }
    }
}

QCollator &czechCollator()
{
    thread_local QCollator collator = [] {
        QCollator c(QLocale(QLocale::Czech, QLocale::CzechRepublic));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator;
}

// Czech primary weights of the characters the quick comparison below knows:
// space, digits and the letters of Czech (with a few of its neighbours') in
// either case; 0 for any other. Accented letters other than č ř š ž weigh as
// their base letter: the collator tells them apart only when all else is equal.
constexpr unsigned char kWeightCh = 39;

constexpr std::array<unsigned char, 0x180> makePrimaryWeights()
{
    std::array<unsigned char, 0x180> w{};
    w[U' '] = 1;
    for (char32_t d = U'0'; d <= U'9'; ++d)
        w[d] = static_cast<unsigned char>(10 + (d - U'0'));
    // a b c č d e f g h (ch) i j k l m n o p q r ř s š t u v w x y z ž
    const char32_t letters[] = {U'a', U'b', U'c', U'č', U'd', U'e', U'f', U'g', U'h', 0, U'i', U'j', U'k', U'l',
                                U'm', U'n', U'o', U'p', U'q', U'r', U'ř', U's', U'š', U't', U'u', U'v', U'w',
                                U'x', U'y', U'z', U'ž'};
    const char32_t capitals[] = {U'A', U'B', U'C', U'Č', U'D', U'E', U'F', U'G', U'H', 0, U'I', U'J', U'K', U'L',
                                 U'M', U'N', U'O', U'P', U'Q', U'R', U'Ř', U'S', U'Š', U'T', U'U', U'V', U'W',
                                 U'X', U'Y', U'Z', U'Ž'};
    for (size_t i = 0; i < std::size(letters); ++i) {
        if (letters[i] == 0)
            continue;
        w[letters[i]] = w[capitals[i]] = static_cast<unsigned char>(30 + i);
    }
    const char32_t accented[][2] = {{U'á', U'a'}, {U'Á', U'a'}, {U'ä', U'a'}, {U'Ä', U'a'}, {U'ď', U'd'},
                                    {U'Ď', U'd'}, {U'é', U'e'}, {U'É', U'e'}, {U'ě', U'e'}, {U'Ě', U'e'},
                                    {U'í', U'i'}, {U'Í', U'i'}, {U'ň', U'n'}, {U'Ň', U'n'}, {U'ó', U'o'},
                                    {U'Ó', U'o'}, {U'ö', U'o'}, {U'Ö', U'o'}, {U'ť', U't'}, {U'Ť', U't'},
                                    {U'ú', U'u'}, {U'Ú', U'u'}, {U'ů', U'u'}, {U'Ů', U'u'}, {U'ü', U'u'},
                                    {U'Ü', U'u'}, {U'ý', U'y'}, {U'Ý', U'y'}};
    for (const auto &pair : accented)
        w[pair[0]] = w[pair[1]];
    return w;
}

constexpr std::array<unsigned char, 0x180> kPrimaryWeights = makePrimaryWeights();
static_assert(kPrimaryWeights[U'h'] + 1 == kWeightCh && kPrimaryWeights[U'i'] == kWeightCh + 1);

inline int primaryWeight(char32_t c)
{
    return c < kPrimaryWeights.size() ? kPrimaryWeights[c] : 0;
}

// The weight of the next letter of a text ("ch" is one), moving past it; 0
// when it is not known, or when the character after it is not known either,
// since that one might be an accent joining it.
inline int nextPrimary(const unsigned char *&p, const unsigned char *end)
{
    const char32_t c = decodeUtf8(p, end);
    int weight = primaryWeight(c);
    if (weight == 0)
        return 0;
    if ((c == U'c' || c == U'C') && p < end && (*p == 'h' || *p == 'H')) {
        ++p;
        weight = kWeightCh;
    }
    if (p < end) {
        const unsigned char *after = p;
        if (primaryWeight(decodeUtf8(after, end)) == 0)
            return 0;
    }
    return weight;
}

// The order of two texts when their first letters with differing weights
// decide it, as they do for the collator; 0 when only the collator can tell.
int quickCzechOrder(QByteArrayView a, QByteArrayView b)
{
    auto *pa = reinterpret_cast<const unsigned char *>(a.data());
    auto *pb = reinterpret_cast<const unsigned char *>(b.data());
    const auto *ea = pa + a.size();
    const auto *eb = pb + b.size();
    // A beginning both share, of characters with weights and ASCII punctuation,
    // weighs the same in both. Its last character with a weight is weighed again
    // with what follows it, which may make it "ch" or carry an accent in one
    // text only; punctuation joins no character after it.
    qsizetype same = 0;
    qsizetype last = -1;  // where weighing resumes
    const qsizetype shorter = std::min(a.size(), b.size());
    while (same < shorter && pa[same] == pb[same]) {
        if (pa[same] < 0x80) {
            if (kPrimaryWeights[pa[same]] != 0)
                last = same++;
            else if (pa[same] > 0x20 && pa[same] < 0x7F)
                last = ++same;
            else
                break;
            continue;
        }
        const unsigned char *next = pa + same;
        if (primaryWeight(decodeUtf8(next, ea)) == 0)
            break;
        const qsizetype length = next - (pa + same);
        if (same + length > shorter || !std::equal(pa + same, next, pb + same))
            break;
        last = same;
        same += length;
    }
    if (last > 0) {
        pa += last;
        pb += last;
    }
    for (;;) {
        if (pa == ea)
            return pb != eb && nextPrimary(pb, eb) != 0 ? -1 : 0;
        if (pb == eb)
            return nextPrimary(pa, ea) != 0 ? 1 : 0;
        const int wa = nextPrimary(pa, ea);
        const int wb = nextPrimary(pb, eb);
        if (wa == 0 || wb == 0)
            return 0;
        if (wa != wb)
            return wa < wb ? -1 : 1;
    }
}

int collateCzech(void *, int n1, const void *s1, int n2, const void *s2)
{
    return czechCompare(QByteArrayView(static_cast<const char *>(s1), n1),
                        QByteArrayView(static_cast<const char *>(s2), n2));
}

} // namespace

char32_t foldChar(char32_t c)
{
    return c < 0x10000 ? foldTable().bmp[c] : QChar::toCaseFolded(c);
}

bool likeMatch(QByteArrayView pattern, QByteArrayView subject, char32_t escape)
{
    std::vector<char32_t> folded;
    foldInto(subject, folded);
    return matchCompiled(compile(pattern, escape), folded);
}

int czechCompare(QByteArrayView a, QByteArrayView b)
{
    if (a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin()))
        return 0;
    if (const int quick = quickCzechOrder(a, b))
        return quick;
    thread_local Utf16Buffer ua, ub;
    toUtf16(a, ua);
    toUtf16(b, ub);
    const int order = czechCollator().compare(QStringView(ua.constData(), ua.size()),
                                              QStringView(ub.constData(), ub.size()));
    if (order != 0)
        return order;
    // Texts equal to the collator still need a stable order: their UTF-8 bytes, unsigned,
    // which is the order of their code points.
    const auto byteLess = [](char x, char y) { return static_cast<unsigned char>(x) < static_cast<unsigned char>(y); };
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), byteLess) ? -1 : 1;
}

void registerCatalogueFunctions(sqlite3 *db)
{
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_collation_v2(db, "CZECH", SQLITE_UTF8, nullptr, collateCzech, nullptr);
    sqlite3_create_function_v2(db, "like", 2, flags, nullptr, likeFunction, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "like", 3, flags, nullptr, likeFunction, nullptr, nullptr, nullptr);
}

} // namespace data
