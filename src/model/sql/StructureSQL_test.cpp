/*
 * Checks the SQL texts of table columns by building small tables in each of the three dialects and
 * comparing declarations and values with texts written out in full. A shared fixture holds one
 * column of each kind, and the tests walk it by position, so the order in which it adds columns is
 * also the order of the expected lists. Text values are also scanned character by character, as
 * the dialect would read them. The later tests cover lookup by name, keys, indexes and foreign
 * keys, then the texts and priorities of course states.
 */
#include "model/sql/StructureSQL.h"

#include <gtest/gtest.h>

#include "core/text/ReglagesRegionaux.h"
#include "core/text/RoutinesTexte.h"
#include "model/sql/TextesCours.h"

namespace ks {
namespace {

using F = TypeFormatSpecifiqueSQL;

// One table of every column kind in a dialect.
struct TTableEssaiSQL {
  // Owns every column below; the raw pointers are borrowed from it and stay valid only as long as
  // this table lives.
  TStructureTable table;
  TStructureChamp* chaine;
  TStructureChamp* cardinal;
  TStructureChamp* reference;
  TStructureChamp* entier;
  TStructureChamp* reel;
  TStructureChamp* date;
  TStructureChamp* booleen;
  TStructureChamp* domaine;
  TStructureChamp* entiers;
  TStructureChamp* couleur;

  // The order of these calls fixes the column positions, and the expected lists of the tests
  // depend on it. A column added or moved here needs the same change in every "|" list.
  explicit TTableEssaiSQL(F AFormat) : table(AFormat) {
    chaine = table.AjouterChamp(std::make_unique<TStructureChampChaine>(QStringLiteral("NOM"), 20));
    cardinal = table.AjouterChamp(std::make_unique<TStructureChampCardinal>(QStringLiteral("IDENT")));
    reference = table.AjouterChamp(std::make_unique<TStructureChampReference>(QStringLiteral("NUMEROMATIERE")));
    entier = table.AjouterChamp(std::make_unique<TStructureChampInteger>(QStringLiteral("RANG")));
    reel = table.AjouterChamp(std::make_unique<TStructureChampDouble>(QStringLiteral("COEF")));
    date = table.AjouterChamp(std::make_unique<TStructureChampDate>(QStringLiteral("DATE")));
    booleen = table.AjouterChamp(std::make_unique<TStructureChampBoolean>(QStringLiteral("ACTIF")));
    domaine = table.AjouterChamp(std::make_unique<TStructureChampDomaine>(QStringLiteral("SEMAINES")));
    entiers = table.AjouterChamp(std::make_unique<TStructureChampIntegerDynArray>(QStringLiteral("PLACES")));
    couleur = table.AjouterChamp(std::make_unique<TStructureChampCouleur>(QStringLiteral("COULEUR")));
  }
};

TEST(StructureSQL, DeclarationsParDialecte) {
  const struct {
    F format;
    // The ten declarations in column order, joined by "|", which occurs in none of them.
    const char* attendues;
  } cas[] = {
      {F::FSSQL_Aucun,
       "VARCHAR (20)|INTEGER NOT NULL|INTEGER|INTEGER|DOUBLE PRECISION|DATETIME|VARCHAR (3)|VARCHAR (160)|VARCHAR "
       "(4000)|INTEGER"},
      {F::FSSQL_MySQL,
       "VARCHAR (20)|INTEGER UNSIGNED NOT NULL|INTEGER UNSIGNED|INTEGER|DOUBLE PRECISION|DATETIME|VARCHAR (3)|VARCHAR "
       "(160)|VARCHAR (4000)|INTEGER"},
      {F::FSSQL_Oracle,
       "VARCHAR (20)|INTEGER NOT NULL|INTEGER|INTEGER|DOUBLE PRECISION|DATE|VARCHAR (3)|VARCHAR (160)|VARCHAR "
       "(4000)|INTEGER"},
  };
  for (const auto& c : cas) {
    TTableEssaiSQL t(c.format);
    // Only one of the two unsigned columns refuses null, so the list shows the same type with the
    // suffix (IDENT) and without it (NUMEROMATIERE).
    t.cardinal->SetNullInterdit(true);
    QStringList declarations;
    for (int32_t i = 0; i < t.table.NombreChamps(); ++i) declarations << t.table.GetChampDepuisIndex(i)->GetDeclaration();
    EXPECT_EQ(declarations.join(u'|'), QString::fromUtf8(c.attendues)) << int(c.format);
  }
}

TEST(StructureSQL, ValeursParDialecte) {
  // French writes 2.5 with a decimal comma. Under this locale the expected '2.5' shows that the
  // value text does not follow the user's settings.
  DefinirLocaleUtilisateur(QLocale(QLocale::French, QLocale::France));
  const struct {
    F format;
    const char* attendues;
  } cas[] = {
      {F::FSSQL_Aucun,
       "'abc'|4294967295|NULL|-3|'2.5'|'2015-01-05 00:00:00'|'oui'|'01,09,10,52'|'3,-1'|15790320"},
      {F::FSSQL_MySQL,
       "'abc'|4294967295|NULL|-3|'2.5'|'2015-01-05 00:00:00'|'oui'|'01,09,10,52'|'3,-1'|15790320"},
      {F::FSSQL_Oracle,
       "'abc'|4294967295|NULL|-3|'2.5'|To_Date('2015-01-05 00:00:00', 'YYYY-MM-DD HH24:MI:SS')|'oui'|'01,09,10,52'|'3,"
       "-1'|15790320"},
  };
  TypeDomaine semaines;
  for (int32_t s : {1, 9, 10, 52}) semaines.AjouterSemaine(s);
  for (const auto& c : cas) {
    TTableEssaiSQL t(c.format);
    // The argument's C++ type selects the SetValeur overload, and a column silently ignores the
    // overloads of other kinds. A bare "abc" would convert to bool rather than QString and leave
    // this column empty.
    t.chaine->SetValeur(QStringLiteral("abc"));
    t.cardinal->SetValeur(0xFFFFFFFFu);
    // The u suffix matters: a plain 0 is an int and would select the int32_t overload, which this
    // column ignores.
    t.reference->SetValeur(0u);
    t.entier->SetValeur(-3);
    t.reel->SetValeur(2.5);
    // Dates travel as double, so the ".0" is needed; the integer 42009 would select the int32_t
    // overload and leave the date at 0.
    t.date->SetValeur(42009.0);  // 5 January 2015
    t.booleen->SetValeur(true);
    t.domaine->SetValeur(semaines);
    t.entiers->SetValeur(TIntegerDynArray{3, -1});
    // Without the cast this literal is unsigned and would select the uint32_t overload, ignored
    // here. The expected 15790320 is 0xF0F0F0, the resolved colour and not the system index.
    t.couleur->SetValeur(int32_t(0xFF00000F));  // the button face, a system colour
    QStringList valeurs;
    for (int32_t i = 0; i < t.table.NombreChamps(); ++i) valeurs << t.table.GetChampDepuisIndex(i)->GetValeur();
    EXPECT_EQ(valeurs.join(u'|'), QString::fromUtf8(c.attendues)) << int(c.format);
  }
  // The branches the lists above leave out: a reference other than 0 is a plain number, an empty
  // week set is an empty literal and not NULL, and an ordinary colour passes through unchanged.
  TTableEssaiSQL t(F::FSSQL_Aucun);
  t.reference->SetValeur(7u);
  EXPECT_EQ(t.reference->GetValeur(), QStringLiteral("7"));
  t.domaine->SetValeur(cDomaineVide);
  EXPECT_EQ(t.domaine->GetValeur(), QStringLiteral("''"));
  t.booleen->SetValeur(false);
  EXPECT_EQ(t.booleen->GetValeur(), QStringLiteral("'non'"));
  t.couleur->SetValeur(int32_t(0x00123456));
  EXPECT_EQ(t.couleur->GetValeur(), QString::number(0x00123456));
}

// A date with its time is written as the date patterns write it, seconds
// rounded alike, before 1899 too.
TEST(StructureSQL, DatesAvecHeure) {
  const TFormatSettings reglages;
  // The values probe the edges: the zero date, noon, and times about 86 ms and 0.9 ms before
  // midnight, where rounding to the second can carry into the next day. Then come a quarter past
  // six, a negative date and noon on the last day of the year 9999.
  for (const double date : {0.0, 42009.5, 45000.999999, 45000.99999999, 45366.2604166667, -1.25, 2958465.5}) {
    TTableEssaiSQL t(F::FSSQL_Aucun);
    t.date->SetValeur(date);
    TFormatSettings attendus = reglages;
    attendus.DateSeparator = u'-';
    // The expected text is computed by FormatDateTime, so this shows that the two writers agree,
    // not that either gives a particular text.
    EXPECT_EQ(t.date->GetValeur(),
              u'\'' + FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn:ss"), date, attendus) + u'\'')
        << date;
  }
}

// The columns found by a literal name as by a text, none for an unknown
// name until a column of that name is added.
TEST(StructureSQL, DictionnaireParNomLitteral) {
  TTableEssaiSQL t(F::FSSQL_Aucun);
  TDictionnaireStructureChamp champs;
  for (int32_t c = 0; c < t.table.NombreChamps(); ++c) champs.Add(t.table.GetChampDepuisIndex(c));
  // A bare literal selects the const char* overload, which remembers answers by address; the next
  // line compares it with the lookup by QString.
  EXPECT_EQ(champs.GetItem("DATE"), t.date);
  EXPECT_EQ(champs.GetItem("DATE"), champs.GetItem(QStringLiteral("DATE")));
  EXPECT_EQ(champs.GetItem("AUTRE"), nullptr);
  TStructureChampChaine autre(QStringLiteral("AUTRE"), 5);
  // Add empties the answers remembered by literal address. Otherwise the nullptr found just above
  // for "AUTRE" could be returned again after the column exists.
  champs.Add(&autre);
  EXPECT_EQ(champs.GetItem("AUTRE"), &autre);
}

// No stored value can end its literal: hostile texts in every dialect.
TEST(StructureSQL, TextesHostilesRestentDansLeurLitteral) {
  const QString nul(QChar(0));
  const struct {
    QString valeur;
    F format;
    // Backslashes here are doubled once more by C++. The value a\'b has four characters, and its
    // MySQL literal is 'a\\''b'. In the NUL case the backslash of \0 stays single, so it must be
    // written after the value's own backslashes are doubled.
    QString attendue;
  } cas[] = {
      {QStringLiteral("'"), F::FSSQL_Aucun, QStringLiteral("''''")},
      {QStringLiteral("'"), F::FSSQL_MySQL, QStringLiteral("''''")},
      {QStringLiteral("'"), F::FSSQL_Oracle, QStringLiteral("''''")},
      {QStringLiteral("\\"), F::FSSQL_Aucun, QStringLiteral("'\\'")},
      {QStringLiteral("\\"), F::FSSQL_MySQL, QStringLiteral("'\\\\'")},
      {QStringLiteral("\\'"), F::FSSQL_MySQL, QStringLiteral("'\\\\'''")},
      {QStringLiteral("a\\'b"), F::FSSQL_MySQL, QStringLiteral("'a\\\\''b'")},
      {QStringLiteral("';--"), F::FSSQL_Aucun, QStringLiteral("''';--'")},
      {QStringLiteral("';--"), F::FSSQL_MySQL, QStringLiteral("''';--'")},
      {QStringLiteral("';--"), F::FSSQL_Oracle, QStringLiteral("''';--'")},
      {QStringLiteral("a\r\nb"), F::FSSQL_Aucun, QStringLiteral("'a\r\nb'")},
      {QStringLiteral("a\r\nb"), F::FSSQL_MySQL, QStringLiteral("'a\r\nb'")},
      {QStringLiteral("a\r\nb"), F::FSSQL_Oracle, QStringLiteral("'a\\nb'")},
      {QStringLiteral("a") + nul + QStringLiteral("');"), F::FSSQL_MySQL, QStringLiteral("'a\\0'');'")},
      {QStringLiteral("a") + nul + QStringLiteral("');"), F::FSSQL_Oracle, QStringLiteral("'a'');'")},
      {QStringLiteral("a") + nul + QStringLiteral("');"), F::FSSQL_Aucun, QStringLiteral("'a'');'")},
  };
  for (const auto& c : cas) {
    TStructureTable table(c.format);
    // Size 20 is longer than every value in the list, so no case is shortened.
    TStructureChamp* champ = table.AjouterChamp(std::make_unique<TStructureChampChaine>(QStringLiteral("X"), 20));
    champ->SetValeur(c.valeur);
    const QString texte = champ->GetValeur();
    EXPECT_EQ(texte, c.attendue) << c.valeur.toStdString() << " / " << int(c.format);
    // Read back as the dialect reads it: the literal ends only at the last quote.
    int32_t i = 1;
    while (i < texte.size() - 1) {
      // Only MySQL reads a backslash as an escape that takes the next character with it; for the
      // other dialects it is an ordinary character.
      if (texte[i] == u'\\' && c.format == F::FSSQL_MySQL) {
        i += 2;
      } else if (texte[i] == u'\'') {
        // Inside the literal a quote must be followed by its twin. The loop condition keeps i + 1
        // within the text.
        ASSERT_EQ(texte[i + 1], u'\'') << texte.toStdString();
        i += 2;
      } else {
        ASSERT_NE(texte[i], QChar(0));
        ++i;
      }
    }
    // An escape that swallowed the closing quote would overshoot: '\' read as MySQL takes i from 1
    // to 3, while size - 1 is 2.
    EXPECT_EQ(i, texte.size() - 1) << texte.toStdString();
  }
}

// The size limits the value and not the literal: five characters are kept and the two quotes come
// on top.
TEST(StructureSQL, ChaineTronqueeALaTaille) {
  TStructureTable table(F::FSSQL_MySQL);
  TStructureChamp* champ = table.AjouterChamp(std::make_unique<TStructureChampChaine>(QStringLiteral("C"), 5));
  champ->SetValeur(QStringLiteral("abcdefgh"));
  EXPECT_EQ(champ->GetValeur(), QStringLiteral("'abcde'"));
}

TEST(StructureSQL, TableChampsIndexEtContraintes) {
  // Declared before the table that refers to it, so it is destroyed after it; the foreign key
  // holds bare pointers to this table and its column.
  TStructureTable matieres(F::FSSQL_Aucun);
  TStructureChamp* ident = matieres.AjouterChamp(std::make_unique<TStructureChampCardinal>(QStringLiteral("Ident")));
  TStructureTable cours(F::FSSQL_Oracle);
  cours.SetNomTable(QStringLiteral("COURS"));
  TStructureChamp* numero = cours.AjouterChamp(std::make_unique<TStructureChampReference>(QStringLiteral("NumeroMatiere")));
  EXPECT_EQ(numero->FormatSQL(), F::FSSQL_Oracle);
  EXPECT_EQ(cours.GetChampDepuisNom(QStringLiteral("numeromatiere")), numero);
  EXPECT_EQ(cours.GetChampDepuisNom(QStringLiteral("Absent")), nullptr);
  // The table has one column, so 1 is the first position past the end.
  EXPECT_EQ(cours.GetChampDepuisIndex(1), nullptr);
  EXPECT_EQ(cours.GetChampDepuisIndex(-1), nullptr);
  // The list type is spelled out because make_unique cannot deduce it from bare braces. The second
  // call frees PK1 but not the column, which the table owns.
  cours.SetContraintePK(std::make_unique<TStructureContraintePK>(QStringLiteral("PK1"), std::initializer_list<TStructureChamp*>{numero}));
  cours.SetContraintePK(std::make_unique<TStructureContraintePK>(QStringLiteral("PK2"), std::initializer_list<TStructureChamp*>{numero}));
  EXPECT_EQ(cours.ContraintePK()->Nom(), QStringLiteral("PK2"));
  EXPECT_EQ(cours.ContraintePK()->GetChamp(1), nullptr);
  auto* fk = cours.AjouterContrainteFK(std::make_unique<TStructureContrainteFK>(QStringLiteral("FK"), numero, &matieres, ident));
  EXPECT_EQ(fk->TableFK(), &matieres);
  auto* index = cours.AjouterIndex(std::make_unique<TStructureIndex>(QStringLiteral("IX"), std::initializer_list<TStructureChamp*>{numero}, true));
  EXPECT_EQ(index->GetChamp(0), numero);
  TDictionnaireStructureChamp dictionnaire;
  dictionnaire.Add(numero);
  EXPECT_EQ(dictionnaire.GetItem(QStringLiteral("NumeroMatiere")), numero);
  // Ident belongs to the other table and was never added here. Unlike GetChampDepuisNom, the
  // dictionary compares names with their case.
  EXPECT_EQ(dictionnaire.GetItem(QStringLiteral("Ident")), nullptr);
}

TEST(TextesCours, TextesEtEtatsPrioritaires) {
  EXPECT_EQ(EtatCoursEnChaine(TypeEtatCours::TjsPose), QStringLiteral("Toujours posé"));
  EXPECT_EQ(EtatCoursEnChaine(TypeEtatCours::NonPlacable), QStringLiteral("NonPlacable"));
  // A number outside the named states gives an empty text rather than a failure.
  EXPECT_EQ(EtatCoursEnChaine(TypeEtatCours(9)), QString());
  EXPECT_EQ(RaisonEchecEnChaine(TypeRaisonEchec::TropDeCoursMemeMatiere), QStringLiteral("TropDeCoursMemeMatiere"));
  EXPECT_EQ(StatusExportationVelmaraEnChaine(TypeStatusExportationVelmara::SPN_ExporterZOL),
            QStringLiteral("SPN_ExporterZOL"));
  EXPECT_EQ(EspaceDuruvOvoEnChaine(TypeEspaceDuruvOvo::EPN_Aucun), QString());
  // The kinds of contribution by their identifiers, the natures by texts of their own.
  EXPECT_EQ(GenreApportEnChaine(TypeGenreApport::ApportModule), QStringLiteral("ApportModule"));
  EXPECT_EQ(NatureApportEnChaine(TypeNatureApport::NA_Obligatoire), QStringLiteral("Obligatoire"));
  EXPECT_EQ(NatureApportEnChaine(TypeNatureApport::NA_AuChoix), QStringLiteral("AuChoix"));
  EXPECT_EQ(EspaceDuruvOvoEnChaine(TypeEspaceDuruvOvo::EPN_Secretariat), QStringLiteral("Secrétariat"));
  EXPECT_EQ(GenrePersonnelEnChaine(TypeGenrePersonnel::GP_CopieUtilisateur), QStringLiteral("Utilisateur"));
  // The set is given as NonEvaluable, NonIdentique but written the other way round, so the text
  // does not follow the order of the braces.
  EXPECT_EQ(EnsembleGenresCompactabiliteEnChaine({TypeGenreCompactabilite::NonEvaluable, TypeGenreCompactabilite::NonIdentique}),
            QStringLiteral("NonIdentique, NonEvaluable"));

  // The state that wins is the second argument here and the first in the next two lines, so the
  // choice depends on the states and not on their position.
  EXPECT_EQ(EtatCoursPrioritaire(TypeEtatCours::Pose, TypeEtatCours::APoser), TypeEtatCours::APoser);
  EXPECT_EQ(EtatCoursPrioritaire(TypeEtatCours::Impose, TypeEtatCours::NonPlacable), TypeEtatCours::Impose);
  EXPECT_EQ(EtatCoursPrioritaire(TypeEtatCours::EnEchec, TypeEtatCours::APoser), TypeEtatCours::EnEchec);
  EXPECT_EQ(EtatCoursDepuisAvant10(TypeEtatCoursAvant_10_0_0::Pose_), TypeEtatCours::Pose);
  EXPECT_EQ(EtatCoursDepuisAvant10(TypeEtatCoursAvant_10_0_0::APoser_), TypeEtatCours::APoser);
  // The older value 7 falls back to NonPlacable.
  EXPECT_EQ(EtatCoursDepuisAvant10(TypeEtatCoursAvant_10_0_0(7)), TypeEtatCours::NonPlacable);
}

}  // namespace
}  // namespace ks
