/*
 * Turns field descriptions and their values into SQL text for the chosen dialect, and holds the
 * tables, indexes and constraints they belong to. For a field, GetValeur writes the literal and
 * GetDeclarationType the column type, to which GetDeclaration adds the null rule. The dialect
 * comes from FormatSQL, which TStructureTable hands to a field when it is added, so a field should
 * join its table before it is given a value or asked for text. Numbers, dates and colours are
 * written independently of the user's settings.
 */
#include "model/sql/StructureSQL.h"

#include "core/text/Collation.h"
#include "core/text/DateHeureNumerique.h"
#include "core/text/ReglagesRegionaux.h"
#include "core/text/RoutinesTexte.h"

namespace ks {

namespace {

QString AvecNonNulStructureSQL(QString ADeclaration, bool ANullInterdit) {
  if (ANullInterdit) ADeclaration += QStringLiteral(" NOT NULL");
  return ADeclaration;
}

// Only adds the quotes and escapes nothing, so ATexte must hold no apostrophe; free text goes
// through TStructureChampChaine::GetValeur instead.
QString EntreQuotesStructureSQL(const QString& ATexte) { return u'\'' + ATexte + u'\''; }

// The weeks of ADomaine ("01,02,17") appended to ATexte.
void AjouterSemainesSQL(QString& ATexte, const TypeDomaine& ADomaine) {
  bool premiere = true;
  // Weeks come out in ascending order, and anything outside 1 to 52 is ignored. Each takes two
  // digits: week 7 gives '0' and '7', week 17 gives '1' and '7'.
  for (int32_t s = 1; s <= 52; ++s) {
    if (!ADomaine.Contient(s)) continue;
    if (!premiere) ATexte += u',';
    premiere = false;
    ATexte += QChar(u'0' + s / 10);
    ATexte += QChar(u'0' + s % 10);
  }
}

// The default scheme's system colours, as 0xRRGGBB, by index.
constexpr uint32_t cCouleursSystemeStructureSQL[] = {
    0xC8C8C8, 0x000000, 0x99B4D1, 0xBFCDDB, 0xF0F0F0, 0xFFFFFF, 0x646464, 0x000000,
    0x000000, 0x000000, 0xB4B4B4, 0xF4F7FC, 0xABABAB, 0x0078D7, 0xFFFFFF, 0xF0F0F0,
    0xA0A0A0, 0x6D6D6D, 0x000000, 0x000000, 0xFFFFFF, 0x696969, 0xE3E3E3, 0x000000,
    0xFFFFE1, 0x000000, 0x0066CC, 0xB9D1EA, 0xD7E4F2, 0x3399FF, 0xF0F0F0};

}  // namespace

QString TStructureChamp::GetDeclaration() const { return AvecNonNulStructureSQL(GetDeclarationType(), FNullInterdit); }

void TStructureChampChaine::SetValeur(const QString& AValeur) {
  // The cut counts UTF-16 units, and a negative size counts as zero.
  FValeurChaine = AValeur.left(qMax<qsizetype>(FTaille, 0));
  // Done when the value is set, so the dialect must be known by then. CR LF becomes a backslash
  // and an n, two characters for two, so the text stays within FTaille.
  if (FormatSQL() == TypeFormatSpecifiqueSQL::FSSQL_Oracle) FValeurChaine.replace(QStringLiteral("\r\n"), QStringLiteral("\\n"));
}

// Apostrophes are doubled in every dialect, backslashes only for MySQL, where a backslash starts
// an escape by default. For example, L'a\b becomes 'L''a\\b' for MySQL and 'L''a\b' elsewhere. The
// literal can thus be longer than FTaille while the stored value is not.
QString TStructureChampChaine::GetValeur() const {
  const bool mysql = FormatSQL() == TypeFormatSpecifiqueSQL::FSSQL_MySQL;
  QString texte;
  texte.reserve(FValeurChaine.size() + 2);
  texte += u'\'';
  for (const QChar c : FValeurChaine) {
    if (c == u'\'') {
      texte += QStringLiteral("''");
    } else if (c == u'\\' && mysql) {
      texte += QStringLiteral("\\\\");
    } else if (c == QChar(0)) {
      // A NUL would cut the statement in clients that read C strings: MySQL
      // has an escape for it, the other dialects none, so it is left out.
      if (mysql) texte += QStringLiteral("\\0");
    } else {
      texte += c;
    }
  }
  texte += u'\'';
  return texte;
}

QString TStructureChampChaine::GetDeclarationType() const { return QStringLiteral("VARCHAR (%1)").arg(FTaille); }

QString TStructureChampCardinal::GetDeclarationType() const {
  // UNSIGNED is a MySQL extension, so the other dialects get the plain type.
  return FormatSQL() == TypeFormatSpecifiqueSQL::FSSQL_MySQL ? QStringLiteral("INTEGER UNSIGNED")
                                                             : QStringLiteral("INTEGER");
}

QString TStructureChampReference::GetValeur() const {
  // Zero stands for no reference. It is written as NULL because a foreign key ignores NULL but
  // would look for a row numbered 0.
  return FValeur == 0 ? QStringLiteral("NULL") : QString::number(FValeur);
}

namespace {

// The settings of the SQL text, whatever the user's: "." before decimals,
// "-" and ":" in dates (its patterns name no month or day).
const TFormatSettings& ReglagesStructureSQL() {
  // Built once, on the first call, then shared by number and date formatting; settings not
  // assigned here keep their defaults.
  static const TFormatSettings reglages = [] {
    TFormatSettings r;
    r.DecimalSeparator = u'.';
    r.DateSeparator = u'-';
    r.TimeSeparator = u':';
    return r;
  }();
  return reglages;
}

}  // namespace

QString TStructureChampDouble::GetValeur() const {
  // "." in every dialect, whatever the user's settings: a script holds
  // numbers every peer reads.
  return EntreQuotesStructureSQL(FloatToStr(FValeur, ReglagesStructureSQL()));
}

namespace {

// "yyyy-mm-dd hh:nn:ss" of ADate, as FormatDateTime writes it.
QString TexteDateSQL(TDateTime ADate) {
  // DateHeureNumerique is tried first, and an empty answer means it did not write the date, which
  // then goes to FormatDateTime. In that pattern nn is the minutes, as mm is the month.
  QString texte = DateHeureNumerique(ADate, u' ');
  if (texte.isEmpty()) texte = FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn:ss"), ADate, ReglagesStructureSQL());
  return texte;
}

}  // namespace

QString TStructureChampDate::GetValeur() const {
  const QString date = TexteDateSQL(FValeurDate);
  // Oracle would otherwise read a quoted date by the session's own format; the explicit mask
  // removes that dependence. MI is the minutes there, MM being the month.
  if (FormatSQL() == TypeFormatSpecifiqueSQL::FSSQL_Oracle)
    return QStringLiteral("To_Date('") + date + QStringLiteral("', 'YYYY-MM-DD HH24:MI:SS')");
  return EntreQuotesStructureSQL(date);
}

QString TStructureChampDate::GetDeclarationType() const {
  // Oracle has no DATETIME type, and its DATE already holds the time of day.
  return FormatSQL() == TypeFormatSpecifiqueSQL::FSSQL_Oracle ? QStringLiteral("DATE") : QStringLiteral("DATETIME");
}

// A boolean is stored as one of two texts, so FTaille, used for the VARCHAR below, must fit the
// longer one.
QString TStructureChampBoolean::GetValeur() const { return EntreQuotesStructureSQL(FValeur ? FChaineTrue : FChaineFalse); }

QString TStructureChampBoolean::GetDeclarationType() const { return QStringLiteral("VARCHAR (%1)").arg(FTaille); }

QString TStructureChampDomaine::GetValeur() const {
  QString texte;
  // Enough for a full year without growing: 52 weeks of two digits and 51 commas make 155
  // characters, plus the two quotes.
  texte.reserve(52 * 3 + 2);
  texte += u'\'';
  AjouterSemainesSQL(texte, FValeur);
  texte += u'\'';
  return texte;
}

QString TStructureChampIntegerDynArray::GetValeur() const { return EntreQuotesStructureSQL(TexteEntiersSQL(FValeur)); }

// Written as an unquoted decimal number, after system colours have been replaced by fixed ones.
QString TStructureChampCouleur::GetValeur() const { return QString::number(CouleurEnRGB(FValeur)); }

QString TexteSemainesSQL(const TypeDomaine& ADomaine) {
  QString texte;
  texte.reserve(52 * 3);
  AjouterSemainesSQL(texte, ADomaine);
  return texte;
}

// Order and repeats are kept: {3, 1, 3} gives "3,1,3". An empty array gives an empty text, which
// the field above writes as two quotes.
QString TexteEntiersSQL(const TIntegerDynArray& AEntiers) {
  QString texte;
  for (std::size_t i = 0; i < AEntiers.size(); ++i) {
    if (i > 0) texte += u',';
    texte += QString::number(AEntiers[i]);
  }
  return texte;
}

// A high byte of 0xFF marks a system colour, whose low byte is the index in the table; any other
// colour is returned unchanged. For example, 0xFF000002 selects 0x99B4D1, returned as 0xD1B499.
// The table ends at index 30, and a higher one gives 0, which is black.
TColor CouleurEnRGB(TColor ACouleur) {
  const auto valeur = uint32_t(ACouleur);
  if ((valeur & 0xFF000000u) != 0xFF000000u) return ACouleur;
  const uint32_t indice = valeur & 0xFFu;
  if (indice >= std::size(cCouleursSystemeStructureSQL)) return 0;
  const uint32_t rgb = cCouleursSystemeStructureSQL[indice];
  // 0xRRGGBB to 0x00BBGGRR.
  return TColor(((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF));
}

// The first call for a literal uses the lookup by QString and stores whatever it returns; later
// calls answer from FParLitteral without asking again. The method is const but still writes to
// this cache, so even plain readers change the dictionary.
TStructureChamp* TDictionnaireStructureChamp::GetItem(const char* ANomLitteral) const {
  const auto trouve = FParLitteral.constFind(ANomLitteral);
  if (trouve != FParLitteral.cend()) return trouve.value();
  TStructureChamp* champ = GetItem(QString::fromLatin1(ANomLitteral));
  FParLitteral.insert(ANomLitteral, champ);
  return champ;
}

// An index outside the range gives null. The index holds plain pointers, whereas TStructureTable
// owns its fields, so the fields must outlive the indexes and keys that name them.
TStructureChamp* TStructureIndex::GetChamp(int32_t AIndex) const {
  return AIndex >= 0 && AIndex < NombreChamps() ? FChamps[std::size_t(AIndex)] : nullptr;
}

TStructureChamp* TStructureContraintePK::GetChamp(int32_t AIndex) const {
  return AIndex >= 0 && AIndex < NombreChamps() ? FChamps[std::size_t(AIndex)] : nullptr;
}

TStructureChamp* TStructureTable::AjouterChamp(std::unique_ptr<TStructureChamp> AChamp) {
  // From here on the field writes in the table's dialect. AChamp must not be null, as it is used
  // at once.
  AChamp->SetFormatSQL(FFormatSQL);
  FChamps.push_back(std::move(AChamp));
  // The table keeps ownership. The returned pointer stays valid when the vector grows, because
  // only the unique_ptr moves and not the field.
  return FChamps.back().get();
}

TStructureIndex* TStructureTable::AjouterIndex(std::unique_ptr<TStructureIndex> AIndex) {
  FIndex.push_back(std::move(AIndex));
  return FIndex.back().get();
}

TStructureContrainteFK* TStructureTable::AjouterContrainteFK(std::unique_ptr<TStructureContrainteFK> AContrainte) {
  FContraintesFK.push_back(std::move(AContrainte));
  return FContraintesFK.back().get();
}

// Kept in a list apart from that of AjouterContrainteFK; a constraint added here does not appear
// in the other.
TStructureContrainteFK* TStructureTable::AjouterContrainteAlterFK(std::unique_ptr<TStructureContrainteFK> AContrainte) {
  FContraintesAlterFK.push_back(std::move(AContrainte));
  return FContraintesAlterFK.back().get();
}

// Goes through the fields in the order they were added and returns the first match, or null.
// ComparerTextes decides what counts as the same name, not a plain equality.
TStructureChamp* TStructureTable::GetChampDepuisNom(const QString& ANomChamp) const {
  for (const auto& champ : FChamps)
    if (ComparerTextes(champ->Nom(), ANomChamp) == 0) return champ.get();
  return nullptr;
}

TStructureChamp* TStructureTable::GetChampDepuisIndex(int32_t AIxChamp) const {
  return AIxChamp >= 0 && AIxChamp < NombreChamps() ? FChamps[std::size_t(AIxChamp)].get() : nullptr;
}

KS_CLASSE_DEFINIE(TStructureChamp)
KS_CLASSE_DEFINIE(TStructureChampChaine)
KS_CLASSE_DEFINIE(TStructureChampCardinal)
KS_CLASSE_DEFINIE(TStructureChampReference)
KS_CLASSE_DEFINIE(TStructureChampInteger)
KS_CLASSE_DEFINIE(TStructureChampDouble)
KS_CLASSE_DEFINIE(TStructureChampDate)
KS_CLASSE_DEFINIE(TStructureChampBoolean)
KS_CLASSE_DEFINIE(TStructureChampDomaine)
KS_CLASSE_DEFINIE(TStructureChampIntegerDynArray)
KS_CLASSE_DEFINIE(TStructureChampCouleur)
KS_CLASSE_DEFINIE(TStructureIndex)
KS_CLASSE_DEFINIE(TStructureContraintePK)
KS_CLASSE_DEFINIE(TStructureContrainteFK)
KS_CLASSE_DEFINIE(TDictionnaireStructureChamp)
KS_CLASSE_DEFINIE(TStructureTable)

}  // namespace ks
