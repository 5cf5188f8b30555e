/*
 * Fills a catalogue file with invented but plausible Czech film records. cachedCatalogue returns
 * the file for a row count and has generateCatalogue write it when it doesn't exist yet.
 * generateCatalogue creates the database from the schema script, then binds and inserts one row at
 * a time with values from a FilmMaker. FilmMaker puts titles, people and descriptions together
 * from the word tables, and its draws share one seeded random generator, so the order of the calls
 * decides the content. Failures leave as std::runtime_error, after the database has been closed.
 */
#include "catalogue.h"

#include "data/sqlite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <cmath>
#include <random>
#include <sqlite3.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace bench {
namespace {

// Words and phrases the films are made of, as UTF-8.
struct Adjective {
    const char *forms[3];  // masculine, feminine, neuter
};
// The gender is an index into Adjective::forms: 0 masculine, 1 feminine, 2 neuter. "noc" has 1, so
// with "Tichý" it gives "Tichá noc". A value outside 0 to 2 would read past the array.
struct Noun {
    const char *nominative;
    const char *genitive;
    int gender;
};

// An adjective that doesn't change with gender still needs its form written three times, since
// title() indexes without a check.
const Adjective kAdjectives[] = {
    {{"Tichý", "Tichá", "Tiché"}},          {{"Ztracený", "Ztracená", "Ztracené"}},
    {{"Poslední", "Poslední", "Poslední"}}, {{"Černý", "Černá", "Černé"}},
    {{"Zlatý", "Zlatá", "Zlaté"}},          {{"Krvavý", "Krvavá", "Krvavé"}},
    {{"Temný", "Temná", "Temné"}},          {{"Věčný", "Věčná", "Věčné"}},
    {{"Divoký", "Divoká", "Divoké"}},       {{"Šílený", "Šílená", "Šílené"}},
    {{"Tajný", "Tajná", "Tajné"}},          {{"Žhavý", "Žhavá", "Žhavé"}},
    {{"Ledový", "Ledová", "Ledové"}},       {{"Smrtící", "Smrtící", "Smrtící"}},
    {{"Nebezpečný", "Nebezpečná", "Nebezpečné"}}, {{"Krásný", "Krásná", "Krásné"}},
    {{"Veselý", "Veselá", "Veselé"}},       {{"Zakletý", "Zakletá", "Zakleté"}},
    {{"Hořký", "Hořká", "Hořké"}},          {{"Bílý", "Bílá", "Bílé"}},
    {{"Rudý", "Rudá", "Rudé"}},             {{"Železný", "Železná", "Železné"}},
    {{"Ďábelský", "Ďábelská", "Ďábelské"}}, {{"Nekonečný", "Nekonečná", "Nekonečné"}},
    {{"Osamělý", "Osamělá", "Osamělé"}},    {{"Půlnoční", "Půlnoční", "Půlnoční"}},
    {{"Neviditelný", "Neviditelná", "Neviditelné"}}, {{"Velký", "Velká", "Velké"}},
    {{"Malý", "Malá", "Malé"}},             {{"Starý", "Stará", "Staré"}},
    {{"Nový", "Nová", "Nové"}},             {{"Hříšný", "Hříšná", "Hříšné"}},
    {{"Čarovný", "Čarovná", "Čarovné"}},    {{"Třetí", "Třetí", "Třetí"}},
    {{"Zelený", "Zelená", "Zelené"}},       {{"Úžasný", "Úžasná", "Úžasné"}},
    {{"Chladný", "Chladná", "Chladné"}},    {{"Ohnivý", "Ohnivá", "Ohnivé"}},
};

// Adding, removing or moving an entry changes what a given seed produces, because pick() draws an
// index from the table's length.
const Noun kNouns[] = {
    {"noc", "noci", 1},        {"ráj", "ráje", 0},         {"král", "krále", 0},
    {"hrad", "hradu", 0},      {"řeka", "řeky", 1},        {"město", "města", 2},
    {"srdce", "srdce", 2},     {"pomsta", "pomsty", 1},    {"tajemství", "tajemství", 2},
    {"údolí", "údolí", 2},     {"princezna", "princezny", 1}, {"drak", "draka", 0},
    {"jezdec", "jezdce", 0},   {"stín", "stínu", 0},       {"vlak", "vlaku", 0},
    {"ostrov", "ostrova", 0},  {"kůň", "koně", 0},         {"léto", "léta", 2},
    {"zima", "zimy", 1},       {"láska", "lásky", 1},      {"válka", "války", 1},
    {"hvězda", "hvězdy", 1},   {"ďábel", "ďábla", 0},      {"anděl", "anděla", 0},
    {"život", "života", 0},    {"smrt", "smrti", 1},       {"zlato", "zlata", 2},
    {"moře", "moře", 2},       {"poušť", "pouště", 1},     {"džungle", "džungle", 1},
    {"planeta", "planety", 1}, {"vesmír", "vesmíru", 0},   {"detektiv", "detektiva", 0},
    {"čarodějnice", "čarodějnice", 1}, {"rytíř", "rytíře", 0}, {"zámek", "zámku", 0},
    {"les", "lesa", 0},        {"bouře", "bouře", 1},      {"cesta", "cesty", 1},
    {"dům", "domu", 0},        {"chalupa", "chalupy", 1},  {"hra", "hry", 1},
    {"píseň", "písně", 1},     {"sen", "snu", 0},          {"přítel", "přítele", 0},
    {"úkryt", "úkrytu", 0},    {"žena", "ženy", 1},        {"muž", "muže", 0},
    {"dítě", "dítěte", 2},     {"ohnivák", "ohniváka", 0}, {"šerif", "šerifa", 0},
    {"zloděj", "zloděje", 0},  {"chobotnice", "chobotnice", 1}, {"čas", "času", 0},
    {"Praha", "Prahy", 1},     {"Ohře", "Ohře", 1},        {"Šumava", "Šumavy", 1},
};

// Openings that title() puts before a noun in the genitive: "Návrat" and "král" give "Návrat
// krále".
const char *const kHeads[] = {
    "Návrat", "Pomsta", "Tajemství", "Stíny", "Legenda", "Pán", "Dcera", "Syn", "Poklad",
    "Kletba", "Útěk", "Konec", "Zkáza", "Pád", "Vzestup", "Hledání", "Píseň", "Ve stínu",
    "Za hranicí", "Cesta do", "Noc", "Čas", "Tři dny", "Deník", "Případ", "Údolí", "Škola",
    "Ostrov", "Krev", "Žena", "Chrám", "Strážci", "Děti", "Přízrak", "Sbohem",
};

// Complete titles, used as they stand for one draw in ten. An entry must stay within the 50
// characters title() accepts, or it could never come out.
const char *const kKnown[] = {
    "Čelisti", "Vetřelec", "Terminátor", "Kmotr", "Šakalí léta", "Obecná škola", "Pelíšky",
    "Limonádový Joe", "Marečku, podejte mi pero!", "Tři oříšky pro Popelku", "Matrix", "Gladiátor",
    "Titanic", "Ďábel nosí Pradu", "Amadeus", "Hoří, má panenko", "Vesničko má středisková",
    "Kolja", "Tmavomodrý svět", "Samotáři", "Kráska a zvíře", "Shrek", "Hledá se Nemo",
    "Pán prstenů: Společenstvo prstenu", "Hvězdné války", "Krotitelé duchů", "Predátor", "Psycho",
    "Vertigo", "Casablanca", "Ať žijí duchové!", "Jáchyme, hoď ho do stroje!", "Cesta do pravěku",
    "Černí baroni", "Dědictví aneb Kurvahošigutntag", "S čerty nejsou žerty", "Princ Bajaja",
    "Obchod na korze", "Ostře sledované vlaky", "Spalovač mrtvol", "Ikarie XB 1", "Kulový blesk",
    "Sněženky a machři", "Jak vytrhnout velrybě stoličku", "Chobotnice z II. patra", "Účastníci zájezdu",
};

// Appended without a separator, so an entry brings its own leading space or colon.
const char *const kSequels[] = {" 2", " 3", " II", ": Návrat", " – režisérská verze", ": Nová krev", " 4"};

// First of the four parts of a plot sentence. Subject, verb, object and place are joined by spaces
// and closed with a full stop: "Mladý detektiv hledá vzácný obraz v Brně."
const char *const kSubjects[] = {
    "Mladý detektiv", "Osamělá učitelka", "Bývalý voják", "Stárnoucí herec", "Malá holčička",
    "Skupina přátel", "Nesmělý úředník", "Slavná zpěvačka", "Zkušený kapitán", "Dva bratři",
    "Mladá lékařka", "Venkovský farář", "Tajemný cizinec", "Ctižádostivý novinář",
    "Rodina Novákových", "Statečný rytíř", "Zlomyslná čarodějnice", "Posádka kosmické lodi",
    "Policejní inspektor", "Vysloužilý boxer", "Šikovný švec", "Chudý student",
};
// Any verb may meet any object, so a new verb has to take the accusative, as "hledá" and "nedokáže
// zapomenout na" do.
const char *const kVerbs[] = {
    "odhalí", "hledá", "ztratí", "zachrání", "objeví", "pronásleduje", "ukryje", "vyšetřuje",
    "tajně miluje", "musí opustit", "se snaží získat zpět", "nečekaně zdědí",
    "nedokáže zapomenout na", "se vydá hledat", "chrání", "prodá",
};
// Written in the accusative to fit after the verbs above.
const char *const kObjects[] = {
    "tajemství rodinného sídla", "svou ztracenou dceru", "starou mapu pokladu", "důkazy o zločinu",
    "zapomenutý dopis", "vzácný obraz", "poslední naději lidstva", "své bývalé přátele",
    "ukradené šperky", "pravdu o své minulosti", "kouzelný prsten", "opuštěný mlýn",
    "staré přátelství", "dědictví po dědečkovi", "ukradený deník", "zlatou korunu",
};
const char *const kPlaces[] = {
    "v zasněžených horách", "na jihu Čech", "během druhé světové války", "v malém městečku na Moravě",
    "na palubě zaoceánského parníku", "v daleké budoucnosti", "v Praze dvacátých let",
    "na divokém západě", "v hlubinách oceánu", "za železnou oponou", "na konci léta",
    "v době, kdy se nikomu nedá věřit", "uprostřed velkoměsta", "v královském paláci",
    "na Šumavě", "v Krkonoších", "v Brně", "na Žižkově",
};
// Whole sentences with their own full stop; description() adds none to these or to the remarks.
const char *const kTwists[] = {
    "Netuší však, že jeho kroky někdo sleduje.", "Čas se ale nebezpečně krátí.",
    "Pravda je přitom mnohem horší, než kdokoli tušil.", "Nejbližší přítel ho mezitím zradil.",
    "Každé rozhodnutí má svou cenu a ne každý se dožije rána.",
    "Do cesty se mu postaví zkorumpovaný starosta a jeho přisluhovači.",
    "Pomoc přichází z nečekané strany.", "Nic už nebude jako dřív.",
};
const char *const kRemarks[] = {
    "Film byl natočen podle stejnojmenného románu.", "Snímek vznikl podle skutečné události.",
    "Předlohou byla divadelní hra, která se hrála s velkým úspěchem.",
    "Snímek získal cenu Český lev za nejlepší film.", "Film získal tři Oscary a Zlatý glóbus.",
    "Na festivalu v Karlových Varech si odnesl diváckou cenu.", "Vhodné pro celou rodinu.",
    "Nevhodné pro děti do 15 let.", "Obsahuje české titulky a českou zvukovou stopu.",
    "Bonusy: rozhovory s tvůrci, fotogalerie, upoutávky a zákulisí natáčení.",
    "Příběh plný humoru, napětí a nečekaných zvratů.",
    "Kamera zachycuje krajinu v nádherných, až pohádkových barvách.",
    "Hudbu složil Zdeněk Liška, píseň nazpívala Hana Hegerová.",
    "Dabing: Jiří Schwarz, Tomáš Juřička, Dana Černá.",
    "Obraz byl pro toto vydání digitálně restaurován.",
};

// First names and surnames are split by gender so that person() doesn't pair a man's first name
// with a woman's surname.
const char *const kMaleFirst[] = {"Jiří", "Josef", "Jan", "Petr", "Pavel", "Karel", "Miroslav",
                                  "Vladimír", "Rudolf", "Oldřich", "Ivan", "Jaroslav", "Zdeněk",
                                  "Luděk", "Václav", "Ondřej", "Tomáš", "Jakub", "Marek", "Bolek"};
const char *const kMaleLast[] = {"Bartoška", "Hrzán", "Kemr", "Brodský", "Sovák", "Menšík", "Hrušínský",
                                 "Kodet", "Landovský", "Macháček", "Abrhám", "Svěrák", "Polívka",
                                 "Trojan", "Vetchý", "Dvořák", "Novák", "Svoboda", "Černý", "Procházka",
                                 "Kučera", "Veselý", "Horák", "Němec", "Pospíšil", "Hájek", "Jelínek",
                                 "Růžička", "Beneš", "Šťastný", "Kříž", "Doležal", "Čermák", "Štěpánek"};
const char *const kFemaleFirst[] = {"Libuše", "Ivana", "Jiřina", "Iva", "Emília", "Aňa", "Jana",
                                    "Věra", "Dana", "Eva", "Tereza", "Zuzana", "Lenka", "Hana",
                                    "Marie", "Jitka", "Simona", "Veronika", "Barbora", "Kateřina"};
const char *const kFemaleLast[] = {"Šafránková", "Chýlková", "Bohdalová", "Geislerová", "Vášáryová",
                                   "Janžurová", "Brejchová", "Zázvorková", "Hlaváčová", "Třísková",
                                   "Fialová", "Dvořáková", "Nováková", "Svobodová", "Černá",
                                   "Procházková", "Kučerová", "Veselá", "Horáková", "Němcová",
                                   "Pospíšilová", "Hájková", "Růžičková", "Šťastná", "Křížová"};
const char *const kForeign[] = {"Tom Hanks", "Meryl Streep", "Jean Reno", "Gérard Depardieu",
                                "Penélope Cruz", "Mads Mikkelsen", "Zoë Saldaña", "Renée Zellweger",
                                "Brad Pitt", "Anthony Hopkins", "Audrey Tautou", "Bruce Willis",
                                "Liv Ullmann", "Sigourney Weaver", "Daniel Brühl", "Christoph Waltz",
                                "Isabelle Huppert", "Antonio Banderas", "Kate Winslet", "Björk"};

const char *const kCovers[] = {"Originální obal", "Steelbook", "Sběratelská edice", "Obal poškozený",
                               "Digipack", "Speciální edice 2 DVD", "S podpisem režiséra", "Bez obalu",
                               "Slim box", "Dárkové balení", "Česká distribuce"};
const char *const kLoans[] = {"Petr", "Jana, 12. 3.", "půjčeno sousedům", "Tomáš – vrátit do pátku",
                              "u babičky na chalupě", "Martin (od 5. 6.)", "Šárka", "kolega z práce"};

// The weight is a share of the table's total, which needn't be 100. A null value stands for an
// empty field and ends up as NULL in the row.
struct Weighted {
    const char *value;
    int weight;
};
// These weights add up to 115, so "Drama" with 12 comes out in about 10.4 % of the rows.
const Weighted kGenres[] = {
    {"Akční", 9}, {"Detektivka", 5}, {"Dobrodružný", 6}, {"Dokument", 3}, {"Drama", 12},
    {"Fantasy", 4}, {"Historický", 3}, {"Hudební", 2}, {"Horor", 4}, {"Komedie", 12},
    {"Koncert", 2}, {"Krimy", 5}, {"Muzikál", 2}, {"P", 1}, {"Parodie", 2}, {"Pohádka", 5},
    {"Psychologický", 3}, {"Romantický", 5}, {"Rodinný", 4}, {"Rodinná komedie", 3},
    {"SCI-FI", 6}, {"Thriller", 8}, {"Válečný", 3}, {"Western", 2}, {"Životopisný", 2}, {"Jiné", 2},
};
const Weighted kSound[] = {{"CZ", 45}, {"CZ + další", 35}, {"EN", 12}, {"Jiné", 8}};
const Weighted kSound2[] = {{"2.0", 25}, {"2.0 i 5.1", 20}, {"5.1", 45}, {"7.1", 5}, {"Jiný", 5}};
// The null entry leaves Zvuk3 empty in about 5 % of the rows.
const Weighted kSound3[] = {{"DD", 60}, {"DTS", 10}, {"DD + DTS", 20}, {"Jiný", 5}, {nullptr, 5}};

// UTF-8 characters in a text.
qsizetype characters(const std::string &text)
{
    qsizetype n = 0;
    // Counts the bytes that aren't UTF-8 continuation bytes (binary 10xxxxxx). "Tichá" takes 6
    // bytes and counts as 5.
    for (const char c : text)
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

std::string capitalised(const char *word)
{
    // The first letter may take two bytes, as in "řeka", so it is raised in a QString and not in
    // the bytes. The word must not be empty.
    QString text = QString::fromUtf8(word);
    text[0] = text[0].toUpper();
    return text.toStdString();
}

// One generator serves every draw, so an extra or missing call changes all values after it. The
// same seed repeats the same films within one build; another compiler or standard library may
// differ, since the distributions' algorithms and the evaluation order of the operands of + aren't
// fixed by the language.
class FilmMaker {
public:
    explicit FilmMaker(std::uint64_t seed) : m_random(seed) {}

    template <typename T, size_t N>
    const T &pick(const T (&items)[N])
    {
        // Both bounds of the distribution are inclusive, hence N - 1.
        return items[std::uniform_int_distribution<size_t>(0, N - 1)(m_random)];
    }
    template <size_t N>
    const char *pickWeighted(const Weighted (&items)[N])
    {
        int total = 0;
        for (const Weighted &item : items)
            total += item.weight;
        // Walks the table, taking off each weight that r has passed. In kSound r = 50 isn't below
        // 45, so it becomes 5; that is below 35, and "CZ + další" is returned.
        int r = std::uniform_int_distribution<int>(0, total - 1)(m_random);
        for (const Weighted &item : items) {
            if (r < item.weight)
                return item.value;
            r -= item.weight;
        }
        // With positive weights r starts below their total, so the loop has returned before this
        // point.
        return items[0].value;
    }
    int number(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }
    bool chance(double p) { return std::bernoulli_distribution(p)(m_random); }
    double uniform() { return std::uniform_real_distribution<double>(0, 1)(m_random); }

    std::string title()
    {
        // Draws until a title fits. The shares of the patterns are 35 % adjective and noun, 35 %
        // opening and genitive, 10 % two nouns, 10 % known title and 10 % the long form with a
        // colon. The long form is rejected more often, so it ends up slightly rarer.
        for (;;) {
            std::string t;
            const int kind = number(0, 99);
            if (kind < 35) {
                const Noun &noun = pick(kNouns);
                // The noun is drawn first because its gender selects the adjective's form.
                t = std::string(pick(kAdjectives).forms[noun.gender]) + ' ' + noun.nominative;
            } else if (kind < 70) {
                t = std::string(pick(kHeads)) + ' ' + pick(kNouns).genitive;
            } else if (kind < 80) {
                // Just the first noun gets a capital, as in "Král a drak".
                t = capitalised(pick(kNouns).nominative) + " a " + pick(kNouns).nominative;
            } else if (kind < 90) {
                t = pick(kKnown);
            } else {
                const Noun &noun = pick(kNouns);
                t = std::string(pick(kAdjectives).forms[noun.gender]) + ' ' + noun.nominative + ": "
                    + pick(kHeads) + ' ' + pick(kNouns).genitive;
            }
            if (chance(0.1))
                t += pick(kSequels);
            // The limit is in characters, not bytes, and covers the suffix too. A title that is
            // too long is thrown away whole and not cut, so no word is broken.
            if (characters(t) <= 50)
                return t;
        }
    }

    std::string person()
    {
        // Of the ten values five give a man, three a woman and two a foreign name.
        const int kind = number(0, 9);
        if (kind < 5)
            return std::string(pick(kMaleFirst)) + ' ' + pick(kMaleLast);
        if (kind < 8)
            return std::string(pick(kFemaleFirst)) + ' ' + pick(kFemaleLast);
        return pick(kForeign);
    }

    std::string actors()
    {
        std::string list;
        // Two to twelve names. The draws are independent, so a name can turn up twice in one list.
        const int count = number(2, 12);
        for (int i = 0; i < count; ++i)
            list += (i ? ", " : "") + person();
        return list;
    }

    // A description of about 300 to 3,000 characters, whole sentences.
    std::string description()
    {
        // The exponent spreads lengths evenly on a logarithmic scale: 0 gives 300, 0.5 gives 948
        // and values near 1 almost 3,000. Half the texts therefore stay under about 950
        // characters.
        const qsizetype target = qsizetype(300 * std::pow(10.0, uniform()));
        std::string text;
        qsizetype length = 0;
        // Sentences are added until the target is reached, so the text may run past it by part of
        // the last one.
        while (length < target) {
            std::string sentence;
            // Two of the six values lead to the plot sentence, which makes it twice as likely as
            // each other kind.
            switch (number(0, 5)) {
            case 0:
            case 1:
                sentence = std::string(pick(kSubjects)) + ' ' + pick(kVerbs) + ' ' + pick(kObjects) + ' '
                           + pick(kPlaces) + '.';
                break;
            case 2:
                sentence = pick(kTwists);
                break;
            case 3:
                sentence = "Hlavní role ztvárnili " + person() + " a " + person() + '.';
                break;
            case 4:
                sentence = std::string("Režie: ") + person() + ", " + std::to_string(number(80, 160)) + " minut.";
                break;
            default:
                sentence = pick(kRemarks);
                break;
            }
            // The space between sentences counts towards the length, but none is put before the
            // first.
            if (!text.empty()) {
                text += ' ';
                ++length;
            }
            length += characters(sentence);
            text += sentence;
        }
        return text;
    }

private:
    // Advanced by every draw; it is the object's whole state.
    std::mt19937_64 m_random;
};

QByteArray schema()
{
    // The schema's path is a macro fixed when the program is built, so the file must still be
    // there when a catalogue is generated.
    QFile file(QStringLiteral(VIDORAK_SCHEMA));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read the catalogue schema " VIDORAK_SCHEMA);
    return file.readAll();
}

void check(sqlite3 *db, int rc, const char *what)
{
    // SQLITE_ROW and SQLITE_DONE are what a working sqlite3_step returns, so one check serves it
    // as well as the calls that return SQLITE_OK. The message is read from the connection, which
    // must still be open.
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
}

} // namespace

// With zero rows the result is the bare schema and no transaction is begun. If an insert fails,
// the file stays behind half filled; cachedCatalogue copes with that by generating under a
// temporary name.
void generateCatalogue(const QString &path, qint64 rows, std::uint64_t seed)
{
    data::createDatabaseFile(path, schema());
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        // SQLite usually hands back a connection even when opening fails, and it has to be closed
        // all the same.
        sqlite3_close(db);
        throw std::runtime_error("cannot open " + path.toStdString());
    }
    sqlite3_stmt *insert = nullptr;
    try {
        // Only a finished file is used, so nothing needs to survive a crash here.
        check(db, sqlite3_exec(db, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF", nullptr, nullptr, nullptr),
              "pragma");
        // Prepared once and run again for every row. The order of the columns sets the numbers 1
        // to 12 used in the bindings below.
        check(db,
              sqlite3_prepare_v2(db,
                                 "insert into dvd (Nazev, Zanr, Zvuk, Zvuk2, Zvuk3, Bonusy, Rok, Jmenovka_DVD, "
                                 "Popiska_obalu, Popis, Herci, Pujceno) values (?,?,?,?,?,?,?,?,?,?,?,?)",
                                 -1, &insert, nullptr),
              "prepare");
        FilmMaker maker(seed);
        const auto text = [&](int index, const std::string &value) {
            // SQLITE_TRANSIENT makes SQLite copy the bytes, because the string is often a
            // temporary that is gone before the statement runs.
            sqlite3_bind_text(insert, index, value.data(), int(value.size()), SQLITE_TRANSIENT);
        };
        const auto textOrNull = [&](int index, const char *value) {
            if (value)
                sqlite3_bind_text(insert, index, value, -1, SQLITE_STATIC);
            else
                sqlite3_bind_null(insert, index);
        };
        // Rows go in by transactions of 50,000. For 120,000 rows they begin at rows 0, 50,000 and
        // 100,000 and are committed after 49,999, 99,999 and 119,999.
        constexpr qint64 kBatch = 50000;
        for (qint64 row = 0; row < rows; ++row) {
            if (row % kBatch == 0)
                check(db, sqlite3_exec(db, "begin", nullptr, nullptr, nullptr), "begin");
            text(1, maker.title());
            textOrNull(2, maker.pickWeighted(kGenres));
            textOrNull(3, maker.pickWeighted(kSound));
            textOrNull(4, maker.pickWeighted(kSound2));
            textOrNull(5, maker.pickWeighted(kSound3));
            textOrNull(6, maker.chance(0.55) ? "+" : "-");
            // One year in fifty is left empty. The power favours recent years: a draw of 0 gives
            // 2025, 0.5 gives 1998 and one just below 1 gives 1930.
            if (maker.chance(0.02))
                sqlite3_bind_null(insert, 7);
            else
                sqlite3_bind_int(insert, 7, 2025 - int(96 * std::pow(maker.uniform(), 1.8)));
            // Seven labels in ten are the row number padded to five digits, "DVD 00001" for the
            // first row; numbers above 99,999 simply get longer. Two in ten name a box from A to H
            // with a disk, and the rest are NULL.
            const int label = maker.number(0, 9);
            if (label < 7)
                text(8, QStringLiteral("DVD %1").arg(row + 1, 5, 10, QLatin1Char('0')).toStdString());
            else if (label < 9)
                text(8, QStringLiteral("Box %1%2 – disk %3")
                            .arg(QChar(u'A' + maker.number(0, 7)))
                            .arg(maker.number(1, 40))
                            .arg(maker.number(1, 4))
                            .toStdString());
            else
                sqlite3_bind_null(insert, 8);
            // Half the rows get no cover note.
            textOrNull(9, maker.chance(0.5) ? maker.pick(kCovers) : nullptr);
            text(10, maker.description());
            text(11, maker.actors());
            textOrNull(12, maker.chance(0.08) ? maker.pick(kLoans) : nullptr);
            check(db, sqlite3_step(insert), "insert");
            // Makes the statement ready for the next row but keeps its bindings. Every branch
            // above must therefore bind its column, NULL included, or the previous row's value
            // would be written again.
            sqlite3_reset(insert);
            // The second condition commits a last batch that is shorter than 50,000. When the last
            // row also fills a batch, the commit still runs once.
            if (row % kBatch == kBatch - 1 || row == rows - 1)
                check(db, sqlite3_exec(db, "commit", nullptr, nullptr, nullptr), "commit");
        }
    } catch (...) {
        // The statement goes before the connection, since sqlite3_close refuses to close while one
        // is open. If preparing failed, insert is still null, and finalizing null does nothing.
        sqlite3_finalize(insert);
        sqlite3_close(db);
        throw;
    }
    sqlite3_finalize(insert);
    sqlite3_close(db);
}

// The path depends on the folder and row count alone, so 100,000 rows give dvd-100000.sqlite.
// Benchmarks that ask for the same size in the same folder share one file.
QString cachedCatalogue(const QString &folder, qint64 rows)
{
    if (!QDir().mkpath(folder))
        throw std::runtime_error("cannot make the folder " + folder.toStdString());
    const QString path = QDir(folder).filePath(QStringLiteral("dvd-%1.sqlite").arg(rows));
    // Existence is the whole test. After a change to the word tables, FilmMaker or the schema, the
    // old file has to be deleted by hand, or it goes on being used.
    if (QFileInfo::exists(path))
        return path;
    const QString part = path + QStringLiteral(".part");
    // A run that broke off may have left a partial file under this name.
    QFile::remove(part);
    // The row count is also the seed, so a size gets the same films when it is generated again.
    generateCatalogue(part, rows, std::uint64_t(rows));
    // The final name appears once generation has succeeded, so an interrupted run can't leave a
    // partial file that the test above would accept. QFile::rename doesn't overwrite: if the final
    // file has appeared meanwhile, this throws.
    if (!QFile::rename(part, path))
        throw std::runtime_error("cannot rename " + part.toStdString());
    return path;
}

} // namespace bench
