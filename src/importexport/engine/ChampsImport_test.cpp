/*
 * Checks what typed import fields make of a text, with and without auto-correction: the value they
 * then hold, or the class, message, value and solution of the status they raise. Tables of cases
 * go through VerifierLectures, which builds a fresh field for each case, reads it with Lire and
 * compares the outcome with the expected TLecture. Fields that depend on separators or date order
 * are read while a TReglagesChampsEssai is in scope, so that object has to be declared before the
 * reading. The later tests cover a required field inside a group, the replacement of an old value
 * by the one read, and a whole delimited import where these statuses decide which lines are
 * accepted.
 */
#include "importexport/engine/ChampsImport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "core/system/Horloge.h"
#include "core/system/Stream.h"
#include "core/testing/Affichage.h"
#include "core/testing/SystemeTest.h"
#include "core/text/Chaines.h"
#include "core/text/ReglagesRegionaux.h"
#include "importexport/engine/FluxTexteImportExport.h"
#include "importexport/engine/FormateursDuree.h"
#include "importexport/engine/SourceImportTxt.h"
#include "importexport/testing/ChampsEssai.h"
#include "importexport/testing/ImportExportEssai.h"
#include "importexport/testing/ReglagesChampsEssai.h"

namespace ks {
namespace champs_import_test {

using enum TypeSolutionErreurImportation;
using essai::TReglagesChampsEssai;

// The messages put their details on a second line after CR LF, so the expected texts need exactly
// this pair.
const QString cSaut = QStringLiteral("\r\n");

// What a field made of a text: the status it raised (class, message, value,
// solution), or none and the value it then holds as text.
struct TLecture {
  // Empty when no status was raised; this is how a plain value is told from a status.
  QString Classe;
  QString Message;
  // Holds the value carried by the status or, without a status, the field's StrValeur; the two can
  // differ from the text given, since either may have been trimmed.
  QString Valeur;
  TypeSolutionErreurImportation Solution = SEI_OK;
};

// Resets the field before reading, so one field can be read several times without the previous
// value showing through. Only EExceptionImportStatut is turned into a result; an exception outside
// that class leaves Lire and fails the test.
TLecture Lire(TChampImport& AChamp, const QString& ATexte, bool AAutoCorrection) {
  TOptionsFormatImportExport options;
  AChamp.InitialiserValeur();
  try {
    AChamp.SetFrom(ATexte, options, AAutoCorrection);
  } catch (const EExceptionImportStatut& e) {
    return {e.ClassName(), e.Message(), e.Valeur(), e.Solution()};
  }
  return {{}, {}, AChamp.StrValeur(), SEI_OK};
}

using TFabriqueChamp = std::function<std::unique_ptr<TChampImport>()>;

// Captures the arguments by value, so the factory can outlive the call that made it and gives a
// new field at each use. Constructor parameters left out keep their defaults.
template <class T, class... A>
TFabriqueChamp Fabrique(A... AArguments) {
  return [=] { return std::make_unique<T>(AArguments...); };
}

// One reading and its expected outcome. The field is given as a factory rather than an object, so
// cases sharing a factory share no state.
struct TCasLecture {
  const char* Nom;
  TFabriqueChamp Champ;
  QString Texte;
  bool AutoCorrection;
  TLecture Attendu;
};

// Uses EXPECT rather than ASSERT, so a wrong case still shows its four differences and the cases
// after it still run.
void VerifierLectures(const std::vector<TCasLecture>& ACas) {
  for (const TCasLecture& c : ACas) {
    const std::unique_ptr<TChampImport> champ = c.Champ();
    const TLecture lu = Lire(*champ, c.Texte, c.AutoCorrection);
    // The trace lasts until the end of the loop body, so a failure names its own case, the text
    // read and whether correction was on.
    SCOPED_TRACE(std::string(c.Nom) + " \"" + c.Texte.toStdString() + (c.AutoCorrection ? "\" corrigé" : "\""));
    EXPECT_EQ(lu.Classe, c.Attendu.Classe);
    EXPECT_EQ(lu.Message, c.Attendu.Message);
    EXPECT_EQ(lu.Valeur, c.Attendu.Valeur);
    EXPECT_EQ(lu.Solution, c.Attendu.Solution);
  }
}

// The expected outcome of a reading that raises nothing.
TLecture Valeur(const QString& AValeur) { return {{}, {}, AValeur, SEI_OK}; }

TEST(ChampsImport, EntiersEtChaines) {
  const auto entier1a10 = Fabrique<TChampImportInteger>(QStringLiteral("N"), false, 1, 10);
  // Only a minimum is wanted, and the message must then mention that bound alone, unlike the
  // two-sided message for 1 to 10.
  const auto entierMin0 = Fabrique<TChampImportInteger>(QStringLiteral("N"), false, 0, TChampImportInteger::cSansMaximum);
  const auto chaine5 = Fabrique<TChampImportString>(QStringLiteral("S"), false, 5);
  // The minimum length comes after the maximum among the arguments, so a maximum has to be passed
  // too. The default "déf" is exactly 3 characters long and so respects the minimum.
  const auto chaineMin3 = [] {
    auto champ = std::make_unique<TChampImportString>(QStringLiteral("S"), false, -1, 3);
    champ->SetValDefaut(QStringLiteral("déf"));
    return std::unique_ptr<TChampImport>(std::move(champ));
  };
  // With the minimum length above, an empty text is still accepted; refusing it takes this
  // separate setting.
  const auto chaineSansVide = [] {
    auto champ = std::make_unique<TChampImportString>(QStringLiteral("S"), false);
    champ->SetAccepterChaineVide(false);
    champ->SetValDefaut(QStringLiteral("x"));
    return std::unique_ptr<TChampImport>(std::move(champ));
  };
  const auto chaineObligatoire = Fabrique<TChampImportString>(QStringLiteral("Nom"), true);
  const QString horsBornes = QStringLiteral("La valeur est hors bornes.") + cSaut;
  // An integer drops outer blanks silently, though its format message quotes the raw text and its
  // value the trimmed one. A string raises a status for them, and before the one for length: "
  // abcdefg " reports the blanks, not the 5-character limit. A corrected integer takes its
  // default, not the nearest bound: 11 in 1 to 10 gives 0, which is itself outside the bounds.
  // Length counts UTF-16 units: three emoji make 6, and a cut at 5 would split the third, so 4
  // units remain.
  VerifierLectures({
      {"entier", entier1a10, " 7 ", false, Valeur("7")},
      {"entier", entier1a10, "$A", false, Valeur("10")},
      {"entier", entier1a10, "11", false,
       {"EExceptionImportExportHorsBornes",
        horsBornes + "Elle doit être supérieure ou égale à 1 et inférieure ou égale à 10.", "11", SEI_ValeurDefaut}},
      {"entier", entier1a10, "11", true, Valeur("0")},
      {"entier", entierMin0, "-1", false,
       {"EExceptionImportExportHorsBornes", horsBornes + "Elle doit être supérieure ou égale à 0.", "-1",
        SEI_ValeurDefaut}},
      {"entier", entier1a10, " 1,5 ", false,
       {"EExceptionImportExportFormatEntier", "La valeur \" 1,5 \" n'est pas un nombre entier valide.", "1,5",
        SEI_ValeurDefaut}},
      {"entier", entier1a10, "", false, Valeur("0")},
      {"chaîne", chaine5, " abcdefg ", true, Valeur("abcde")},
      {"chaîne", chaine5, " abcdefg ", false,
       {"EExceptionImportExportTrim", "Les espaces présents au début ou à la fin de la valeur seront supprimés.",
        "\" abcdefg \"", SEI_Modification}},
      {"chaîne", chaine5, "abcdefg", false,
       {"EExceptionImportExportChaineTropLongue", "La valeur \"abcdefg\" est trop longue (5 caractères maximum)",
        "abcdefg", SEI_Modification}},
      {"chaîne", chaine5, "😀😀😀", true, Valeur("😀😀")},  // a character is not split
      {"chaîne", chaineMin3, "ab", true, Valeur("déf")},
      {"chaîne", chaineMin3, "ab", false,
       {"EExceptionImportExportChaineTropCourte", "La valeur \"ab\" n'est pas assez longue (3 caractères minimum)",
        "ab", SEI_AIgnorer}},
      {"chaîne", chaineMin3, "", false, Valeur("")},
      {"chaîne", chaineSansVide, "", true, Valeur("x")},
      {"chaîne", chaineSansVide, "", false,
       {"EExceptionImportExportChaineVide", "Le champ S est vide et sera remplacé par la valeur par défaut", "S",
        SEI_ValeurDefaut}},
      {"chaîne", chaineObligatoire, "", true,
       {"EExceptionImportExportChaineObligatoireVide", "Le champ obligatoire \"Nom\" est vide", "Nom",
        SEI_PasDeSolution}},
  });

  // Corrected out of its bounds, the integer counts as given.
  TChampImportInteger entier(QStringLiteral("N"), false, 1, 10, 5);
  // 11 is above the maximum of 10, so the value becomes the default, 5, given as the last
  // constructor argument.
  Lire(entier, QStringLiteral("11"), true);
  EXPECT_EQ(entier.Val(), 5);
  EXPECT_TRUE(entier.ValeurEstRenseignee());
  // A blank text counts as not given even with correction on, and the state left by the previous
  // reading must not survive.
  Lire(entier, QStringLiteral(" "), true);
  EXPECT_FALSE(entier.ValeurEstRenseignee());
}

TEST(ChampsImport, ListesDeMotsEtPetitsGenres) {
  const auto booleen = Fabrique<TChampImportBoolean>(QStringLiteral("B"), false);
  const auto sexe = Fabrique<TChampImportSexe>(QStringLiteral("X"), false);
  const auto telephone = Fabrique<TChampImportTelephone>(QStringLiteral("T"), false);
  const auto couleur = Fabrique<TChampImportCouleur>(QStringLiteral("C"), false);
  const auto nature = [] {
    auto champ = std::make_unique<TChampImportEnumere>(QStringLiteral("E"), false);
    champ->SetListeValeurs({QStringLiteral("Obligatoire"), QStringLiteral("Au choix")});
    return std::unique_ptr<TChampImport>(std::move(champ));
  };
  // The whole list, final full stop included, is expected twice: at the end of the message and as
  // the value of the status. The order is part of the expectation.
  const QString listeBooleens = QStringLiteral("1, 0, OUI, NON, O, N, VRAI, FAUX, V, F.");
  // Eleven values, exactly the number that fits before a line break, so this text contains none.
  const QString listeSexes = QStringLiteral("F, M, G, H, Feminin, Masculin, Féminin, Fille, Garçon, 2, 1.");
  const QString enumere = QStringLiteral("La valeur doit appartenir à la liste de valeurs suivantes : ") + cSaut + u' ';
  // Words match whatever their case, but an enumerated field keeps the text as typed: "au choix"
  // stays in lower case although the list has "Au choix". A telephone drops a leading plus without
  // a status, while inner blanks raise one. Colours are held as integers: $FF0000 is 255 * 65536 =
  // 16711680, and the default 8421504 is $808080.
  VerifierLectures({
      {"booléen", booleen, "vrai", false, Valeur("O")},
      {"booléen", booleen, " non ", false, Valeur("N")},
      {"booléen", booleen, "yes", false,
       {"EExceptionImportExportEnumere", enumere + listeBooleens, listeBooleens, SEI_ValeurDefaut}},
      {"booléen", booleen, "", true, Valeur("N")},
      {"sexe", sexe, "Garçon", false, Valeur("M")},
      {"sexe", sexe, "2", false, Valeur("F")},
      {"sexe", sexe, "FILLE", false, Valeur("F")},
      {"sexe", sexe, "?", false, {"EExceptionImportExportEnumere", enumere + listeSexes, listeSexes, SEI_ValeurDefaut}},
      {"énuméré", nature, "au choix", false, Valeur("au choix")},
      {"énuméré", nature, "autre", false,
       {"EExceptionImportExportEnumere", enumere + "Obligatoire, Au choix.", "Obligatoire, Au choix.",
        SEI_ValeurDefaut}},
      {"énuméré", nature, "autre", true, Valeur("")},
      {"téléphone", telephone, "+33 1 23", false,
       {"EExceptionImportExportCaractereIncorrect",
        "Les caractères non numériques de la valeur \"+33 1 23\" seront supprimés.", "+33 1 23", SEI_Modification}},
      {"téléphone", telephone, "+33 1 23", true, Valeur("33123")},
      {"téléphone", telephone, "+33123", false, Valeur("33123")},
      {"couleur", couleur, "$FF0000", false, Valeur("16711680")},
      {"couleur", couleur, " 255 ", false, Valeur("255")},
      {"couleur", couleur, "", false, Valeur("8421504")},
      {"couleur", couleur, "rouge", false,
       {"EExceptionImportExportFormatCouleur",
        "La valeur rouge ne correspond pas à une couleur." + cSaut +
            "Doit être un entier ou une valeur héxadécimale de la forme \"$FFFFFF\"",
        "rouge", SEI_ValeurDefaut}},
      {"couleur", couleur, "rouge", true, Valeur("8421504")},
  });

  // Values may carry an object, found through the text read. The whole text has to match: "AU
  // CHOIX" gives 1, the object of the second value, not 0.
  TChampImportEnumere enumereObjets(QStringLiteral("E"), false);
  TListeValeursImport valeurs;
  valeurs.Ajouter(QStringLiteral("Obligatoire à choix"), 0);
  valeurs.Ajouter(QStringLiteral("Au choix"), 1);
  valeurs.Ajouter(QStringLiteral("Sans objet"));
  enumereObjets.SetListeValeurs(valeurs);
  Lire(enumereObjets, QStringLiteral("AU CHOIX"), false);
  EXPECT_EQ(enumereObjets.ValeurObjet(), QVariant(1));
  EXPECT_TRUE(enumereObjets.ValeurEstRenseignee());
  // A listed value without an object is accepted but leaves ValeurObjet invalid; the 1 from the
  // previous reading must be gone.
  Lire(enumereObjets, QStringLiteral("Sans objet"), false);
  EXPECT_FALSE(enumereObjets.ValeurObjet().isValid());

  TChampImportSalle salle(QStringLiteral("S"), false);
  struct CasSalle {
    QString texte;
    QString groupe;
    QString salle;
  };
  // Only a bracketed part at the very start is a group, and it ends at the first closing bracket:
  // "<A> <B> 2" gives group "A" and room "<B> 2". Blanks around both parts are dropped. The same
  // field serves for all cases, so "101" after "<Bât A> 101" also checks that the group is
  // cleared.
  for (const CasSalle& c : {CasSalle{"<Bât A> 101", "Bât A", "101"}, CasSalle{"101", "", "101"},
                            CasSalle{"< Bât A >", "Bât A", ""}, CasSalle{"101 <A>", "", "101 <A>"},
                            CasSalle{"<A> <B> 2", "A", "<B> 2"}}) {
    Lire(salle, c.texte, true);
    EXPECT_EQ(salle.Groupe(), c.groupe) << c.texte.toStdString();
    EXPECT_EQ(salle.Salle(), c.salle) << c.texte.toStdString();
  }
}

TEST(ChampsImport, ListeDesValeursAcceptees) {
  QStringList valeurs;
  // Gives 22 values, enough for both breaks: 11 on the first line, 10 on the second and "v" alone
  // on the third.
  for (char c = 'a'; c <= 'v'; ++c) valeurs.append(QString(QChar(c)));
  // A line break after the 11th and the 21st value, unless it is the last.
  EXPECT_EQ(EExceptionImportExportEnumere::TexteListe(valeurs.mid(0, 11)), "a, b, c, d, e, f, g, h, i, j, k.");
  // The break comes after the comma and its blank, so the first line ends with ", " before CR LF.
  EXPECT_EQ(EExceptionImportExportEnumere::TexteListe(valeurs.mid(0, 12)), "a, b, c, d, e, f, g, h, i, j, k, \r\nl.");
  EXPECT_EQ(EExceptionImportExportEnumere::TexteListe(valeurs),
            "a, b, c, d, e, f, g, h, i, j, k, \r\nl, m, n, o, p, q, r, s, t, u, \r\nv.");
  // An empty list gives an empty text, without the final full stop.
  EXPECT_EQ(EExceptionImportExportEnumere::TexteListe({}), "");
}

TEST(ChampsImport, ReelsQuelQueSoitLeSeparateur) {
  const auto reel = Fabrique<TChampImportDouble>(QStringLiteral("R"), false);
  // The third argument is the maximum and the fourth the default, which is why a corrected 12
  // gives 1 and not 10.
  const auto reelMax10 = Fabrique<TChampImportDouble>(QStringLiteral("R"), false, 10.0, 1.0);
  const QString horsBornes = QStringLiteral("La valeur est hors bornes.") + cSaut;
  for (const QChar separateur : {QChar(u','), QChar(u'.')}) {
    TFormatSettings reglages = essai::ReglagesFrancaisEssai();
    reglages.DecimalSeparator = separateur;
    // Has to be a named object: the settings must stay posed for all the readings of this pass.
    const TReglagesChampsEssai reglagesPoses(reglages);
    // Both "3,5" and "3.5" are accepted under either setting, but the value is written back with
    // the separator in force.
    const QString troisEtDemi = QStringLiteral("3") + separateur + u'5';
    // The minimum is 0 even when no bound is given, so "-1" is refused. Unlike an integer, an
    // empty text is a format error here and not an absent value.
    VerifierLectures({
        {"réel", reel, "3,5", false, Valeur(troisEtDemi)},
        {"réel", reel, " 3.5 ", false, Valeur(troisEtDemi)},
        {"réel", reel, "-1", false,
         {"EExceptionImportExportHorsBornes", horsBornes + "Elle doit être supérieure ou égale à 0.", "-1",
          SEI_ValeurDefaut}},
        {"réel", reelMax10, "12", false,
         {"EExceptionImportExportHorsBornes",
          horsBornes + "Elle doit être supérieure ou égale à 0 et inférieure ou égale à 10.", "12", SEI_ValeurDefaut}},
        {"réel", reelMax10, "12", true, Valeur("1")},
        {"réel", reel, "3,5,1", false,
         {"EExceptionImportExportFormatDouble", "La valeur \"3,5,1\" n'est pas un nombre réel valide.", "3,5,1",
          SEI_ValeurDefaut}},
        {"réel", reel, "", false,
         {"EExceptionImportExportFormatDouble", "La valeur \"\" n'est pas un nombre réel valide.", "",
          SEI_ValeurDefaut}},
    });
    // The second reading changes no settings.
    EXPECT_EQ(TChampImportExport::FormatSettings().DecimalSeparator, separateur);
  }
  // Checked after the loop, whose last pass posed a point for the fields: the user's settings must
  // still have the comma.
  EXPECT_EQ(FormatSettingsUtilisateur().DecimalSeparator, u',');
}

TEST(ChampsImport, Dates) {
  test::THorlogeTest horloge;  // 15 March 2024
  // The format message gives the current date as its example, so the clock is fixed to make that
  // text predictable.
  DefinirHorloge(&horloge);
  const auto date = Fabrique<TChampImportDate>(QStringLiteral("D"), false);
  const auto dateDepuis2015 = [] {
    auto champ = std::make_unique<TChampImportDate>(QStringLiteral("D"), false);
    champ->SetValMin(EncodeDate(2015, 1, 1));
    return std::unique_ptr<TChampImport>(std::move(champ));
  };
  {
    const TReglagesChampsEssai reglages;
    // Digits without separators are cut up in the order of the short date format: 311315 is day
    // 31, month 13, and is refused. 311214 is 31/12/2014, one day before the minimum, and the
    // status gives it back as typed. A corrected unreadable text becomes 30/12/1899, which is day
    // zero of TDateTime.
    VerifierLectures({
        {"date", date, "010915", false, Valeur("01/09/2015")},
        {"date", date, "01092015", false, Valeur("01/09/2015")},
        {"date", date, " 1/9/2015 ", false, Valeur("01/09/2015")},
        // Two-digit years are those of the date reading: 2000 to 2099.
        {"date", date, "010999", false, Valeur("01/09/2099")},
        {"date", date, "01/09/99", false, Valeur("01/09/2099")},
        {"date", date, "311315", false,
         {"EExceptionImportExportFormatDate", "Le format de date est incorrect." + cSaut + "Exemple correct : 15/03/2024",
          "311315", SEI_ValeurDefaut}},
        {"date", date, "hier", true, Valeur("30/12/1899")},
        {"date", dateDepuis2015, "311214", false,
         {"EExceptionImportExportHorsBornes",
          "La valeur est hors bornes." + cSaut + "Elle doit être supérieure ou égale à 01/01/2015.", "311214",
          SEI_ValeurDefaut}},
    });
  }
  {
    TFormatSettings anneeDAbord = essai::ReglagesFrancaisEssai();
    // With the year first, "150901" is 1 September 2015; read day first it would be 15 September
    // 2001. Eight digits are accepted too, although the format has a two-digit year.
    anneeDAbord.ShortDateFormat = QStringLiteral("yy/mm/dd");
    const TReglagesChampsEssai reglages(anneeDAbord);
    TChampImportDate champ(QStringLiteral("D"), false);
    for (const QString& texte : {QStringLiteral("150901"), QStringLiteral("20150901"), QStringLiteral("15/09/01")}) {
      EXPECT_EQ(Lire(champ, texte, false).Classe, "") << texte.toStdString();
      // Compares the date itself, so the result does not depend on how the format writes it.
      EXPECT_EQ(champ.Val(), EncodeDate(2015, 9, 1)) << texte.toStdString();
      EXPECT_TRUE(champ.ValeurEstRenseignee());
    }
  }
  // The clock is a local object, so its address has to be withdrawn before the test returns.
  DefinirHorloge(nullptr);
}

TEST(ChampsImport, Durees) {
  const TReglagesChampsEssai reglages;  // thousands " ", time ":", decimal ","
  const auto duree = Fabrique<TChampImportDuree>(QStringLiteral("H"), false);
  const auto dureeBornee = [] {
    auto champ = std::make_unique<TChampImportDuree>(QStringLiteral("H"), false);
    champ->SetValMin(DureeEnMinutes(60));
    champ->SetValMax(DureeEnMinutes(600));
    return std::unique_ptr<TChampImport>(std::move(champ));
  };
  const auto duree30 = [] {
    auto champ = std::make_unique<TChampImportDuree>(QStringLiteral("H"), false);
    champ->SetDureePasHoraire(DureeEnMinutes(30));
    return std::unique_ptr<TChampImport>(std::move(champ));
  };
  // ALu is the text as the status reports it, which is not always the text typed: one leading sign
  // is taken off first, so "--1h" is reported as "-1h" and "-" as an empty text.
  const auto incorrecte = [](const QString& ALu) {
    return TLecture{"EExceptionImportExportDureeIncorrecte",
                    "La valeur " + ALu + " ne peut être convertie en durée." + cSaut +
                        "Exemples corrects : 1h15 pour 75 minutes ou 1:25 pour 85 minutes.",
                    ALu, SEI_ValeurDefaut};
  };
  // A number alone counts hours: "1,5" is 1h30, and "0,02" is 1.2 minutes, kept as 0h01. Out of
  // bounds, a corrected duration takes the nearest bound, 0h30 becoming 1h00 and 12 becoming
  // 10h00, whereas an integer takes its default. With a step of 30 minutes, 0h45 is 1.5 steps and
  // goes to 2, 1h15 is 2.5 and also goes to 2, and 1h45 is 3.5 and goes to 4, hence 2h00.
  VerifierLectures({
      {"durée", duree, "1h15", false, Valeur("1h15")},
      {"durée", duree, "1:15", false, Valeur("1h15")},
      {"durée", duree, "1h", false, Valeur("1h00")},
      {"durée", duree, "-2h", false, Valeur("- 2h00")},
      {"durée", duree, "+2", false, Valeur("2h00")},
      {"durée", duree, "1 234h", false, Valeur("1 234h00")},
      {"durée", duree, "1,5", false, Valeur("1h30")},
      {"durée", duree, "0,02", false, Valeur("0h01")},
      {"durée", duree, "1h75", false, incorrecte("1h75")},
      {"durée", duree, "1h75", true, Valeur("0h00")},
      {"durée", duree, "- 1h", false, Valeur("- 1h00")},  // the blank is the thousands separator
      {"durée", duree, "--1h", false, incorrecte("-1h")},
      {"durée", duree, "1h1:5", false, incorrecte("1h1:5")},
      // An empty part is no duration either (no other exception leaves the field).
      {"durée", duree, "h15", false, incorrecte("h15")},
      {"durée", duree, "-", false, incorrecte("")},
      {"durée", duree, "99999999999", false, incorrecte("99999999999")},
      {"durée", dureeBornee, "0h30", false,
       {"EExceptionImportExportHorsBornes",
        "La valeur est hors bornes." + cSaut + "Elle doit être supérieure ou égale à 1h00 et inférieure ou égale à 10h00.",
        "0h30", SEI_ValeurDefaut}},
      {"durée", dureeBornee, "0h30", true, Valeur("1h00")},
      {"durée", dureeBornee, "12", true, Valeur("10h00")},
      // The nearest multiple of the step, halves to the even one.
      {"durée", duree30, "0h50", true, Valeur("1h00")},
      {"durée", duree30, "0h45", true, Valeur("1h00")},
      {"durée", duree30, "1h15", true, Valeur("1h00")},
      {"durée", duree30, "1h45", true, Valeur("2h00")},
      {"durée", duree30, "1h30", false, Valeur("1h30")},
      {"durée", duree30, "0h50", false,
       {"EExceptionImportExportDureeMultiplePasHoraire", "La durée doit être un multiple du pas horaire 0h30", "0h50",
        SEI_Modification}},
  });
}

TEST(ChampsImport, ValeurVideDUnChampObligatoire) {
  // A required field directly required (its group required too) is never
  // corrected; in an optional group, the default replaces it, with a status
  // unless corrected.
  using TFabrique = std::function<std::unique_ptr<TChampImportExport>(bool AObligatoire)>;
  // The order matters: the loop below recognises the string field by its index, 3.
  const TFabrique fabriques[] = {
      [](bool A) { return std::make_unique<TChampImportInteger>(QStringLiteral("Champ"), A); },
      [](bool A) { return std::make_unique<TChampImportDate>(QStringLiteral("Champ"), A); },
      [](bool A) { return std::make_unique<TChampImportDuree>(QStringLiteral("Champ"), A); },
      [](bool A) { return std::make_unique<TChampImportString>(QStringLiteral("Champ"), A); },
  };
  const QString obligatoire = QStringLiteral("EExceptionImportExportChaineObligatoireVide");
  const QString vide = QStringLiteral("EExceptionImportExportChaineVide");
  for (std::size_t f = 0; f < std::size(fabriques); ++f) {
    const bool chaine = f == 3;  // empty strings are accepted unless told
    for (const bool groupeObligatoire : {true, false}) {
      TSousChampsImportExport sousChamps;
      sousChamps.push_back(fabriques[f](true));
      // The group takes ownership of the field, so the reference taken next is valid only while
      // the group lives. The field itself is always required; only the group's requirement varies.
      TChampImportExport groupe(QStringLiteral("G"), groupeObligatoire, std::move(sousChamps));
      // The cast holds because each factory above creates a TChampImport, although it returns the
      // base type the group expects.
      auto& champ = static_cast<TChampImport&>(*groupe.SousChamp(0));
      for (const bool correction : {false, true}) {
        // The string gets a truly empty text, because two blanks would raise the status for outer
        // blanks instead of testing emptiness.
        const TLecture lu = Lire(champ, chaine ? QString() : QStringLiteral("  "), correction);
        // A required group gives the blocking status whatever the correction. In an optional
        // group, a string or a corrected field raises nothing, and the others report that the
        // default replaces the empty value.
        const QString attendu = groupeObligatoire ? obligatoire : chaine || correction ? QString() : vide;
        EXPECT_EQ(lu.Classe, attendu) << f << groupeObligatoire << correction;
        if (lu.Classe == obligatoire) {
          EXPECT_EQ(lu.Message, "Le champ obligatoire \"Champ\" est vide");
          EXPECT_EQ(lu.Solution, SEI_PasDeSolution);
        }
      }
    }
  }
}

TEST(ChampsImport, LaValeurEstChangee) {
  TChampImportInteger entier(QStringLiteral("N"), false, TChampImportInteger::cSansMinimum,
                             TChampImportInteger::cSansMaximum, 0);
  // ancienne is the value before the call and ensuite the one expected after it; change is the
  // expected result. In the last case, 0 is the old value that counts as empty.
  struct Cas {
    QString texte;  // read by the field
    int32_t ancienne;
    bool siAncienneVide;
    bool change;
    int32_t ensuite;
  };
  const Cas cas[] = {
      {"", 5, false, false, 5},   // nothing read
      {"7", 5, false, true, 7},   // replaced
      {"7", 7, false, false, 7},  // the same
      {"7", 5, true, false, 5},   // only an empty old value is replaced
      {"7", 0, true, true, 7},
  };
  for (const Cas& c : cas) {
    Lire(entier, c.texte, false);
    // The method writes the new value into its argument, so it is given a copy of the constant
    // case.
    int32_t ancienne = c.ancienne;
    EXPECT_EQ(entier.LaValeurEstChangee(ancienne, c.siAncienneVide), c.change) << c.texte.toStdString();
    EXPECT_EQ(ancienne, c.ensuite) << c.texte.toStdString();
  }

  TChampImportDuree duree(QStringLiteral("H"), false);
  const TReglagesChampsEssai reglages;
  Lire(duree, QStringLiteral("1h15"), false);
  TypeDuree ancienne = DureeEnMinutes(75.0000000001);  // equal within the durations' tolerance
  EXPECT_FALSE(duree.LaValeurEstChangee(ancienne, false));
  // A real difference both returns true and overwrites the old duration, which goes from 60 to 75
  // minutes.
  ancienne = DureeEnMinutes(60);
  EXPECT_TRUE(duree.LaValeurEstChangee(ancienne, false));
  EXPECT_EQ(DureeEnUnitesReel(ancienne, 1440), 75);
}

TEST(ChampsImport, ImportDUnFichierDeChampsTypes) {
  // A delimited file through the text source: a line with a faulty value is
  // reported with its status and skipped unless the mapping corrects.
  TMemoryStream flux;
  {
    TStreamWriter ecrivain(flux, TEncodage::UTF8());
    for (const char* ligne : {"Nom;Durée;Né le;Actif", "Dupont;1h30;010915;oui", "Durand;1h75;02/09/2015;non",
                              " Martin ;2:15;hier;peut-être"})
      ecrivain.WriteLine(QString::fromUtf8(ligne));
    // The writer may still hold text in its buffer, and the source reads the stream itself.
    ecrivain.Flush();
  }
  // Both passes read the same stream and nothing here rewinds it, so the second also relies on the
  // source starting from the beginning.
  for (const bool correction : {false, true}) {
    QStringList journal;
    QStringList acceptes;
    // These pointers do not own the fields: ownership goes to the import when they are declared,
    // so they are usable only while it lives.
    TChampImportString* nom = nullptr;
    TChampImportDuree* duree = nullptr;
    TChampImportDate* date = nullptr;
    TChampImportBoolean* actif = nullptr;
    auto import = CreerImportExport<essai::TImportEssai>(nullptr, journal, [&](essai::TImportEssai& AImport) {
      nom = AImport.Declarer(std::make_unique<TChampImportString>(QStringLiteral("NOM"), true, 20));
      duree = AImport.Declarer(std::make_unique<TChampImportDuree>(QStringLiteral("DUREE"), false));
      date = AImport.Declarer(std::make_unique<TChampImportDate>(QStringLiteral("NAISSANCE"), false));
      actif = AImport.Declarer(std::make_unique<TChampImportBoolean>(QStringLiteral("ACTIF"), false));
    });
    import->SurValiderTuple = [&](int32_t) {
      acceptes.append(QStringList{nom->StrValeur(), duree->StrValeur(), date->StrValeur(), actif->StrValeur()}.join(
          u'|'));
    };
    TOptionsFormatImportExport options;
    TSourceImportTxt source(flux, u';', 1, options, nullptr);
    std::unique_ptr<TCorrespondanceImport> correspondance;
    source.InitialiserCorrespondance(correspondance);
    // Stops the test here, since the mapping is dereferenced just below.
    ASSERT_TRUE(correspondance);
    correspondance->SetAutoCorrection(correction);
    TChampImportExport* const champs[] = {nom, duree, date, actif};
    // The columns are designated by their number as text, starting at "1", so index 0 goes with
    // "1".
    for (int32_t i = 0; i < 4; ++i) correspondance->Associer(QString::number(i + 1), champs[i]);
    essai::TJournalHandlerEssai handler;
    const int32_t nombre = import->LancerImport(source, *correspondance, handler.Handler());
    if (!correction) {
      EXPECT_EQ(nombre, 1);
      EXPECT_EQ(acceptes, QStringList{"Dupont|1h30|01/09/2015|O"});
      ASSERT_EQ(handler.Appels.size(), 2u);
      // One report per refused line: Martin's also has a bad date and a bad boolean, but only the
      // blanks around the name, the first field, are reported.
      EXPECT_EQ(handler.Codes(), (std::vector<int32_t>{CIE_ErreurLectureTuple, CIE_ErreurLectureTuple}));
      // The heading is not counted: Dupont is tuple 1 and Durand tuple 2.
      EXPECT_EQ(handler.Appels[0].Tuple, 2);
      EXPECT_TRUE(handler.Appels[0].Message.startsWith("La valeur 1h75 ne peut être convertie en durée."));
      EXPECT_EQ(handler.Appels[1].Message, "Les espaces présents au début ou à la fin de la valeur seront supprimés.");
    } else {
      // With correction all three lines pass and nothing is reported: 1h75 becomes 0h00, "hier"
      // 30/12/1899 and "peut-être" N, so the replaced values show only in the accepted lines.
      EXPECT_EQ(nombre, 3);
      EXPECT_EQ(acceptes,
                (QStringList{"Dupont|1h30|01/09/2015|O", "Durand|0h00|02/09/2015|N", "Martin|2h15|30/12/1899|N"}));
      EXPECT_TRUE(handler.Appels.empty());
    }
  }
}

}  // namespace champs_import_test
}  // namespace ks
