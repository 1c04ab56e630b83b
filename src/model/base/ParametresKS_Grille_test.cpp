// The grid's parameter sets: hour labels, lunch break and breaks, default
// unavailabilities, sequence labels, sites.
#include <gtest/gtest.h>

#include <QMap>
#include <functional>

#include "core/objects/Exception.h"
#include "core/serialisation/BinaryFormatter.h"
#include "core/testing/FormateursTest.h"
#include "database/resultats/ResultatsNetBase.h"
#include "model/calendrier/Calendrier.h"
#include "model/testing/ParametresKSEssai.h"

namespace ks {
namespace {

using test::CoteParametresKS;
using enum TypePositionPlage;

// A new base with AParHeure places an hour and AHeures hours a day.
void NouvelleBaseGrille(CoteParametresKS& ACote, int32_t AParHeure = 2, int32_t AHeures = 10) {
  // The defaults give 2 x 10 = 20 places a day, numbered 0 to 19. Many expected values below rest
  // on this grid, so changing either default shifts labels, break places and SQL rows throughout
  // the tests.
  TypeParametresCreationTemps creation;
  creation.PremiereDate = 45362.0;
  creation.PlacesParHeure = AParHeure;
  creation.HeuresParJour = AHeures;
  ACote.base->InitialiserParametresNouvelleBase(creation);
}

// The columns of a set's SQL table, filled for row ALigne: name -> SQL text.
QMap<QString, QString> LigneSQLGrille(IGestionStructureParam& ASet, int32_t ALigne, QString* ANomTable = nullptr,
                                      QStringList* AColonnes = nullptr) {
  // The structure is declared before anything else because the loops below take their columns from
  // it. Both checks in this helper and in MPGrille are EXPECT and not ASSERT, since an ASSERT
  // can't be used in a function that returns a value.
  TStructureTable table(TypeFormatSpecifiqueSQL::FSSQL_Aucun);
  EXPECT_TRUE(ASet.DeclarerStructureSQL({}, &table));
  if (ANomTable) *ANomTable = table.NomTable();
  // The set fills its row through this dictionary, while the caller's map is read back from the
  // table. That works because the dictionary holds the table's own fields, so a value written
  // through one is seen through the other.
  TDictionnaireStructureChamp colonnes;
  for (int32_t i = 0; i < table.NombreChamps(); ++i) {
    colonnes.Add(table.GetChampDepuisIndex(i));
    if (AColonnes) *AColonnes << table.GetChampDepuisIndex(i)->Nom();
  }
  // ALigne counts from 1: in the hour labels, row 20 is place 19.
  ASet.RemplirValeursSQL(colonnes, ALigne);
  QMap<QString, QString> ligne;
  for (int32_t i = 0; i < table.NombreChamps(); ++i)
    ligne[table.GetChampDepuisIndex(i)->Nom()] = table.GetChampDepuisIndex(i)->GetValeur();
  return ligne;
}

// "00 00 00 00 " ANombre times (ANombre empty strings or Integers 0).
QString ZerosGrille(int ANombre, int ATaille = 4) {
  // An empty string is written as a 4-byte length of 0 with no text, so it looks just like an
  // Integer 0. Flags take ATaille 1: ZerosGrille(2, 1) gives "00 00 ". The result ends with a
  // space, which lets blocks be joined with + but makes the tests trim the finished image.
  QString s;
  for (int i = 0; i < ANombre * ATaille; ++i) s += QStringLiteral("00 ");
  return s;
}

// The bytes of the one "MP" command recorded by the set in AParametres.
QString MPGrille(CoteParametresKS& ACote, TypeParametresKS AParametres, const QString& ABloc) {
  const auto& modifications = ACote.Modifications(AParametres);
  EXPECT_EQ(modifications.size(), 1u);
  // A failed EXPECT doesn't stop the function, so an empty list has to leave here before element 0
  // is read.
  if (modifications.empty()) return {};
  const TByteDynArray ecrits = ACote.Octets(ACote.Commande(modifications[0], ABloc).get());
  // Spaced upper-case hexadecimal is also what HexaGrille returns, so the two can be compared as
  // plain strings and a mismatch shows the differing byte.
  return QByteArray(reinterpret_cast<const char*>(ecrits.data()), qsizetype(ecrits.size())).toHex(' ').toUpper();
}
// fromHex skips characters that aren't hexadecimal digits, so the expected commands can be split
// into readable groups anywhere. Going through bytes and back gives them the same spacing and case
// as MPGrille.
QString HexaGrille(const char* AHexa) { return QByteArray::fromHex(AHexa).toHex(' ').toUpper(); }

// Replays AOctets (an "MP" command) on a new base; the errors.
Ptr<IResultat> RejouerGrille(CoteParametresKS& AClient, const QString& AOctets) {
  // The spaced text made by HexaGrille can be passed as it is, because fromHex ignores the blanks.
  // A null result means that the commands were read without errors, which is why callers check it
  // with EXPECT_FALSE.
  const QByteArray o = QByteArray::fromHex(AOctets.toLatin1());
  return AClient.lecteur->LireCommandes(TByteDynArray(o.begin(), o.end()));
}

// --- text of a time -------------------------------------------------------------------------

TEST(ParametresKS_Grille, FormaterHeureMinuteRameneLesMinutesEtLesHeures) {
  struct Cas {
    int64_t Heures, Minutes;
    bool Modulo;
    QChar Remplissage;
    const char* Attendu;
  };
  // Minutes are carried into the hours first: 23 h 60 becomes 24 h 00, and 0 h -30 borrows an hour
  // to become -1 h 30. Modulo then brings the hours back to 0 to 23, giving 00h00, 23h30 and, for
  // 30 hours, 06h00. Without it 24h00 stays. The filler concerns the hour alone: a blank gives
  // "8h05" with no leading space, and the minutes keep their zero.
  const Cas cas[] = {
      {8, 0, true, '0', "08h00"},  {8, 5, true, '0', "08h05"},   {13, 45, true, '0', "13h45"},
      {23, 60, true, '0', "00h00"}, {23, 60, false, '0', "24h00"}, {0, -30, true, '0', "23h30"},
      {8, 5, true, ' ', "8h05"},    {30, 0, true, '0', "06h00"},
  };
  for (const Cas& c : cas)
    EXPECT_EQ(FormaterHeureMinute(c.Heures, c.Minutes, c.Modulo, c.Remplissage), c.Attendu)
        << c.Heures << ":" << c.Minutes;
  EXPECT_EQ(FormaterHeure(9, 7, true), "09h07");
}

// --- hour labels ------------------------------------------------------------------------------

TEST(ParametresKS_Grille, LesLibellesParDefautSuiventLaGrilleJusquAUnePlaceApresLeJour) {
  struct Cas {
    int32_t ParHeure, Heures;
    int32_t Place;
    const char* Debut;
    const char* Fin;
  };
  // A label is 08h00 plus the place times (60 div ParHeure) minutes, and the end is one step
  // later. Place 19 at 30 minutes is 570 minutes on, so 17h30 to 18h00; place 4 at 20 minutes is
  // 80 minutes on, so 09h20. The rows with place 20 for a 20-place day check the extra place that
  // follows the day.
  const Cas cas[] = {
      {2, 10, 0, "08h00", "08h30"},  {2, 10, 19, "17h30", "18h00"}, {2, 10, 20, "18h00", "18h30"},
      {3, 8, 4, "09h20", "09h40"},   {7, 2, 7, "08h56", "09h04"},    // 60 div 7 = 8 minutes: labels drift
      {4, 24, 63, "23h45", "00h00"}, {4, 24, 64, "00h00", "00h15"},  // past midnight, hours modulo 24
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(testing::Message() << c.ParHeure << " x " << c.Heures << " place " << c.Place);
    // Each case starts from a fresh base, because the defaults are worked out from the grid when
    // the base is created.
    CoteParametresKS cote;
    NouvelleBaseGrille(cote, c.ParHeure, c.Heures);
    TParametresLibelleHeure& libelles = *cote.LibelleHeure();
    EXPECT_EQ(libelles.GetHoraire(H_Debut, c.Place), c.Debut);
    EXPECT_EQ(libelles.GetHoraire(H_Fin, c.Place), c.Fin);
  }
  CoteParametresKS cote;
  NouvelleBaseGrille(cote);
  TParametresLibelleHeure& libelles = *cote.LibelleHeure();
  // With two places an hour, the full hours start on even places. The end of a place is the start
  // of the next, so the ends that fall on a full hour are the odd ones: place 1 ends at 09h00. The
  // loop includes place 20, the extra one after the day.
  for (int32_t place = 0; place <= 20; ++place) {
    EXPECT_EQ(libelles.GetVisibleEcranZol(H_Debut, place), place % 2 == 0) << place;
    EXPECT_EQ(libelles.GetVisibleImpressionPlanning(H_Debut, place), place % 2 == 0) << place;
    EXPECT_EQ(libelles.GetVisibleImpressionZol(H_Fin, place), place % 2 == 1) << place;
  }
  EXPECT_EQ(libelles.GetHoraire(H_Debut, 21), "") << "past place PlacesParJour nothing is written";
  // Place 20 is flagged visible in the loop above but isn't listed here, since the list goes no
  // further than the 20 places of the day.
  EXPECT_EQ(libelles.GetPlacesVisiblesEcranZol(), (std::vector<int32_t>{0, 2, 4, 6, 8, 10, 12, 14, 16, 18}));
  EXPECT_TRUE(cote.Modifications(TypeParametresKS::pkLibelleHeure).empty()) << "defaults are assigned directly";

  // From a later place and another start.
  libelles.InitialiserLibelles(10, QStringLiteral("13h15"));
  EXPECT_EQ(libelles.GetHoraire(H_Debut, 10), "13h15");
  // Place 10 now starts at 13h15, so place 11 runs from 13h45 to 14h15: the new start is carried
  // forward by the same 30-minute step.
  EXPECT_EQ(libelles.GetHoraire(H_Fin, 11), "14h15");
  EXPECT_EQ(libelles.GetHoraire(H_Debut, 9), "12h30") << "the places before the first are left";
}

// Normalising makes two rules hold: the start of the first place and the end of the last place of
// the day are shown, and the end of any other place takes the visibility of the next place's
// start. Starts lead and ends follow, so an end set by hand doesn't survive unless the next start
// agrees with it.
TEST(ParametresKS_Grille, NormaliserVisibilitesRendLesBornesVisiblesEtAligneLesFins) {
  CoteParametresKS cote;
  NouvelleBaseGrille(cote);
  TParametresLibelleHeure& libelles = *cote.LibelleHeure();
  // The first two calls hide the two outer bounds of the day. The other two make an end disagree
  // with the following start, once in each direction: start 5 shown while end 4 is hidden, and end
  // 2 shown while start 3 is hidden.
  libelles.SetVisibleEcranZol(H_Debut, 0, false);
  libelles.SetVisibleEcranPlanning(H_Fin, 19, false);
  libelles.SetVisibleImpressionZol(H_Debut, 5, true);
  libelles.SetVisibleImpressionZol(H_Fin, 2, true);
  libelles.NormaliserVisibilites();
  EXPECT_TRUE(libelles.GetVisibleEcranZol(H_Debut, 0));
  EXPECT_TRUE(libelles.GetVisibleEcranPlanning(H_Fin, 19));
  EXPECT_TRUE(libelles.GetVisibleImpressionZol(H_Fin, 4)) << "the start of place 5 is shown";
  EXPECT_FALSE(libelles.GetVisibleImpressionZol(H_Fin, 2)) << "the start of place 3 is not";
  // The loop stops at place 18. The end of place 19 closes the day and is forced visible, so it
  // isn't compared with the start of place 20.
  for (int32_t place = 0; place < 19; ++place)
    EXPECT_EQ(libelles.GetVisibleImpressionPlanning(H_Fin, place),
              libelles.GetVisibleImpressionPlanning(H_Debut, place + 1));
}

// A setter is recorded under a number and the names of its parameters, and AppliquerModification
// takes the same number and names when a command is replayed. Renumbering or renaming one would
// therefore break the exchange between the two sides, not just this table.
TEST(ParametresKS_Grille, LesSettersDeLibellesEnregistrentPositionPlaceEtValeurSansEvenement) {
  struct Cas {
    std::function<void(IParametresLibelleHeureRW&)> Appel;
    uint32_t Numero;
    QStringList Noms;
  };
  // The values have to differ from the defaults or nothing would be recorded: the end of place 3
  // is "10h00" by default, the start of the odd place 1 is hidden, and place 144 lies beyond the
  // places that the defaults fill. Place 144 is also the highest index accepted.
  const Cas cas[] = {
      {[](IParametresLibelleHeureRW& p) { p.SetHoraire(H_Fin, 3, QStringLiteral("9h")); }, 0,
       {"APositionHoraire", "APlaceHoraire", "AHoraire"}},
      {[](IParametresLibelleHeureRW& p) { p.SetVisibleEcranZol(H_Debut, 1, true); }, 1,
       {"APositionVisibleEcranZol", "APlaceVisibleEcranZol", "AVisibleEcranZol"}},
      {[](IParametresLibelleHeureRW& p) { p.SetVisibleImpressionZol(H_Debut, 1, true); }, 2,
       {"APositionVisibleImpressionZol", "APlaceVisibleImpressionZol", "AVisibleImpressionZol"}},
      {[](IParametresLibelleHeureRW& p) { p.SetVisibleEcranPlanning(H_Debut, 1, true); }, 3,
       {"APositionVisibleEcranPlanning", "APlaceVisibleEcranPlanning", "AVisibleEcranPlanning"}},
      {[](IParametresLibelleHeureRW& p) { p.SetVisibleImpressionPlanning(H_Fin, 144, true); }, 4,
       {"APositionVisibleImpressionPlanning", "APlaceVisibleImpressionPlanning", "AVisibleImpressionPlanning"}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Numero);
    CoteParametresKS cote;
    NouvelleBaseGrille(cote);
    Ptr<IParametresLibelleHeureRW> rw = Supports<IParametresLibelleHeureRW>(cote.LibelleHeure());
    // ASSERT, because the pointer is dereferenced on the next line.
    ASSERT_TRUE(rw);
    c.Appel(*rw);
    c.Appel(*rw);  // the same value: nothing
    const auto& modifications = cote.Modifications(TypeParametresKS::pkLibelleHeure);
    // Two identical calls must leave a single entry. ASSERT again, as element 0 is read just
    // below.
    ASSERT_EQ(modifications.size(), 1u);
    EXPECT_EQ(modifications[0].Numero, c.Numero);
    EXPECT_EQ(modifications[0].Noms, c.Noms);
    EXPECT_TRUE(cote.evenements.Recus.isEmpty());
  }
}

// A place past 144, a position past H_Fin, a first place out of the day or a
// grid of more than 144 places: refused with the set as it was, from a caller
// or from a replayed command.
TEST(ParametresKS_Grille, UnIndiceDeLibelleHorsBornesEstRefuseSansRienChanger) {
  CoteParametresKS cote;
  NouvelleBaseGrille(cote);
  TParametresLibelleHeure& libelles = *cote.LibelleHeure();
  // The whole serialised image is kept, so a partial write to any serialised field would show, not
  // just one to the field aimed at.
  const QByteArray avant = test::OctetsEcrits(libelles);
  // The indices sit just outside the limits where that matters: 145 follows the last place 144,
  // and position 2 follows H_Fin. Reading is checked like writing. The last two entries skip the
  // setters and go through AppliquerModification, which has to make the same checks on values that
  // come from a command.
  const std::function<void()> refuses[] = {
      [&] { libelles.SetHoraire(H_Debut, 145, QStringLiteral("x")); },
      [&] { libelles.SetVisibleEcranZol(H_Fin, -1, true); },
      [&] { libelles.SetVisibleEcranZol(TypePositionPlage(2), 0, true); },
      [&] { libelles.GetHoraire(H_Debut, 145); },
      [&] { libelles.InitialiserLibelles(145, QStringLiteral("8h")); },
      [&] { libelles.InitialiserLibelles(-1, QStringLiteral("8h")); },
      [&] {
        // The dictionary must carry the names recorded by setter 0. Position 0 is valid here, so
        // the refusal comes from place 200 alone.
        TDictionnaireParametres d;
        d.Ajouter(QStringLiteral("APositionHoraire"), TParametreInteger::Creer(0, {}).get());
        d.Ajouter(QStringLiteral("APlaceHoraire"), TParametreInteger::Creer(200, {}).get());
        d.Ajouter(QStringLiteral("AHoraire"), TParametreString::Creer(QStringLiteral("x"), {}).get());
        libelles.AppliquerModification(0, d);
      },
      [&] {
        // The opposite case: place 0 is valid and position 7 isn't.
        TDictionnaireParametres d;
        d.Ajouter(QStringLiteral("APositionVisibleEcranZol"), TParametreInteger::Creer(7, {}).get());
        d.Ajouter(QStringLiteral("APlaceVisibleEcranZol"), TParametreInteger::Creer(0, {}).get());
        d.Ajouter(QStringLiteral("AVisibleEcranZol"), TParametreBooleen::Creer(true, {}).get());
        libelles.AppliquerModification(1, d);
      },
  };
  for (std::size_t i = 0; i < std::size(refuses); ++i) {
    // Declared inside the loop so that a class name left by the previous case can't make this one
    // pass.
    QString classe;
    const QString message = test::MessageDe(refuses[i], &classe);
    EXPECT_EQ(classe, "EIndiceParametreInvalide") << i;
    EXPECT_TRUE(message.startsWith("Indice")) << message.toStdString();
  }
  EXPECT_EQ(test::OctetsEcrits(libelles), avant);
  EXPECT_TRUE(cote.Modifications(TypeParametresKS::pkLibelleHeure).empty());

  // A grid of more than 144 places (read from an image, unchecked there) is not written past the arrays.
  cote.Temps()->SetPlacesParJour(300);
  QString classe;
  test::MessageDe([&] { libelles.InitialiserLibelles(0, QStringLiteral("8h")); }, &classe);
  // A different exception from the one above: index 0 is fine, and it is the grid itself that
  // can't fit. The normalisation below makes the same check, since it also runs over the places of
  // the day.
  EXPECT_EQ(classe, "EGrilleTempsInvalide");
  test::MessageDe([&] { libelles.NormaliserVisibilites(); }, &classe);
  EXPECT_EQ(classe, "EGrilleTempsInvalide");
  EXPECT_EQ(test::OctetsEcrits(libelles), avant);
  // The row count is capped at the 145 places that the set holds, 0 to 144, although the grid now
  // claims 300.
  EXPECT_EQ(libelles.NombreLignesSQL(), 145);
  // With a day of 300 places, place 20 is no longer past its end, so it joins the ten even places
  // 0 to 18 found earlier.
  EXPECT_EQ(libelles.GetPlacesVisiblesEcranZol().size(), 11u) << "places 0 to 144 looked at, 0 to 20 filled";
}

// The image has a fixed layout: 290 strings, with the starts of places 0 to 144 before the ends,
// then four blocks of 290 one-byte flags in the same order. Here that makes 1164 bytes of strings,
// 4 of them text, and 1160 bytes of flags. Changing the order or the size of a block makes
// existing images unreadable.
TEST(ParametresKS_Grille, LImageDesLibellesOctetParOctet) {
  CoteParametresKS cote;  // no defaults: every label empty, every flag off
  TParametresLibelleHeure& libelles = *cote.LibelleHeure();
  // The first start and the last end are set on purpose: they are the two extremes of the string
  // block, so a swapped loop order or an array one element short would move their bytes. The "é"
  // shows that the length counts UTF-8 bytes, 2 here, and not characters.
  libelles.SetHoraire(H_Debut, 0, QStringLiteral("8h"));
  libelles.SetHoraire(H_Fin, 144, QStringLiteral("é"));
  libelles.SetVisibleEcranZol(H_Debut, 1, true);
  libelles.SetVisibleImpressionPlanning(H_Fin, 144, true);
  const QString image = QStringLiteral("02 00 00 00 38 68 ")  // "8h", start of place 0
                        + ZerosGrille(144 + 144)                // the other starts, the ends up to 143
                        + QStringLiteral("02 00 00 00 C3 A9 ")  // "é", end of place 144
                        + QStringLiteral("00 01 ") + ZerosGrille(288, 1)  // VisibleEcranZol: start of place 1
                        + ZerosGrille(290 * 2, 1)                         // VisibleImpressionZol, VisibleEcranPlanning
                        + ZerosGrille(289, 1) + QStringLiteral("01");     // VisibleImpressionPlanning: end of 144
  test::Banc<TBinaryFormatter> banc;
  libelles.Serialiser(banc.formateur, TFSTout::Class());
  EXPECT_EQ(banc.Hexa(), image.trimmed());

  // The rollback serialiser must produce the same bytes as the full one for this set, and reading
  // them back must rebuild it in another object.
  test::Banc<TBinaryFormatter> rollback;
  TFSRollbackTransaction::Class().SerialiserObjet(libelles.AsIInterface(), rollback.formateur);
  EXPECT_EQ(rollback.Hexa(), image.trimmed());
  CoteParametresKS autre;
  // This has to come between the writing and the reading, since the same bench is used for both.
  rollback.Relire();
  TFSRollbackTransaction::Class().DeserialiserObjet(autre.LibelleHeure()->AsIInterface(), rollback.formateur);
  // The second set never had defaults or labels of its own, so equal bytes mean that everything
  // came from the image.
  EXPECT_EQ(test::OctetsEcrits(*autre.LibelleHeure()), test::OctetsEcrits(libelles));
}

// The expected bytes pin down the command format: command name, block name, block code of the set,
// setter number, number of parameters, then for each parameter its name, its class name and its
// value. Strings are preceded by a 4-byte length, and integers take 4 bytes with the lowest first,
// so 10000000 announces 16 characters.
TEST(ParametresKS_Grille, UnMPDeLibelleOctetParOctetEtRejoueDeLAutreCote) {
  CoteParametresKS serveur;
  NouvelleBaseGrille(serveur);
  serveur.LibelleHeure()->SetHoraire(H_Fin, 3, QStringLiteral("9h"));
  const QString octets = HexaGrille(
      "02000000 4D50"                                        // "MP"
      "09000000 504152414D42415345"                          // "PARAMBASE"
      "04000000 4C494248"                                    // "LIBH"
      "00000000"                                             // setter 0
      "03000000"                                             // three parameters
      "10000000 41506F736974696F6E486F7261697265"            // "APositionHoraire"
      "11000000 54504152414D45545245494E5445474552"          // "TPARAMETREINTEGER"
      "01000000"                                             // H_Fin
      "0D000000 41506C616365486F7261697265"                  // "APlaceHoraire"
      "11000000 54504152414D45545245494E5445474552"
      "03000000"                                             // place 3
      "08000000 41486F7261697265"                            // "AHoraire"
      "10000000 54504152414D45545245535452494E47"            // "TPARAMETRESTRING"
      "02000000 3968");                                      // "9h"
  EXPECT_EQ(MPGrille(serveur, TypeParametresKS::pkLibelleHeure, QStringLiteral("LIBH")), octets);

  // The receiving side gets the same grid, then the literal bytes rather than an object shared
  // with the sender, so the reading is tested against the format itself.
  CoteParametresKS client;
  NouvelleBaseGrille(client);
  EXPECT_FALSE(RejouerGrille(client, octets));
  EXPECT_EQ(client.LibelleHeure()->GetHoraire(H_Fin, 3), "9h");
}

// The table has one row for each of the 20 places of the day. The extra place 20, though it has
// labels, isn't exported.
TEST(ParametresKS_Grille, LaTableSQLDesLibellesAUneLigneParPlaceDuJour) {
  CoteParametresKS cote;
  NouvelleBaseGrille(cote);
  TParametresLibelleHeure& libelles = *cote.LibelleHeure();
  EXPECT_EQ(libelles.NombreLignesSQL(), 20);
  QString nom;
  QStringList colonnes;
  // Row 20 is place 19, from 17h30 to 18h00. Its start is on a half hour and so hidden, 'non',
  // while its end is on a full hour and shown, 'oui'. Texts and flags are quoted in the SQL
  // values, and the place number isn't.
  const auto ligne = LigneSQLGrille(libelles, 20, &nom, &colonnes);
  EXPECT_EQ(nom, "KAL_PARAM_BASES_LIBELHEURE");
  EXPECT_EQ(colonnes,
            (QStringList{"H_PLACE", "H_DEBUT", "H_DEBUT_VISIBLEECRAN", "H_DEBUT_VISIBLEIMPRESSION",
                         "H_DEBUT_VISIBLEECRANPLAN", "H_DEBUT_VISIBLEIMPRESSIONPLAN", "H_FIN", "H_FIN_VISIBLEECRAN",
                         "H_FIN_VISIBLEIMPRESSION", "H_FIN_VISIBLEECRANPLAN", "H_FIN_VISIBLEIMPRESSIONPLAN"}));
  EXPECT_EQ(ligne["H_PLACE"], "19");
  EXPECT_EQ(ligne["H_DEBUT"], "'17h30'");
  EXPECT_EQ(ligne["H_FIN"], "'18h00'");
  EXPECT_EQ(ligne["H_DEBUT_VISIBLEECRAN"], "'non'");
  EXPECT_EQ(ligne["H_FIN_VISIBLEIMPRESSIONPLAN"], "'oui'");
}

// --- lunch break and breaks ---------------------------------------------------------------------

TEST(ParametresKS_Grille, LesDefautsDeLaDemiPensionSeCalculentDeLaGrilleEtDesLibelles) {
  struct Cas {
    int32_t ParHeure, Heures;
    int32_t Debut, Fin, Duree, PlaceDemiJournee;
  };
  // In the first grid 12h00 is 4 hours after 08h00, so place 8; the range runs to 12, two hours
  // later, and the duration of 2 is one hour. The second grid ends at 11h00 and never reaches
  // 12h00, so the half-day falls at 6 div 2 = 3, and the range still spans four places, 1 to 5.
  const Cas cas[] = {
      {2, 10, 8, 12, 2, 8},  // 12h00 starts place 8
      {2, 3, 1, 5, 2, 3},    // 6 places: no 12h label in the day, P div 2
      {1, 2, 1, 2, 1, 1},    // 2 places: the end falls back to Debut + 1, the range is shorter than an hour
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(testing::Message() << c.ParHeure << " x " << c.Heures);
    CoteParametresKS cote;
    NouvelleBaseGrille(cote, c.ParHeure, c.Heures);
    TParametresDemiPension& dp = *cote.DemiPension();
    EXPECT_EQ(dp.GetDebut(), c.Debut);
    EXPECT_EQ(dp.GetFin(), c.Fin);
    EXPECT_EQ(dp.GetDuree(), c.Duree);
    EXPECT_EQ(dp.GetPlaceDemiJournee(), c.PlaceDemiJournee);
    EXPECT_FALSE(dp.GetActivation());
    EXPECT_TRUE(dp.GetRegroupementAutourDP());
    // 47 is 101111 in binary, so five kinds are in the set. The SQL test below spells out their
    // names.
    EXPECT_EQ(TMethodesGenresRessources::GenresRessourcesExEnCardinal(dp.GetGenresRessources()), 47u);
    // Breaks are numbered from 1 to 4, not from 0.
    for (int32_t pause = 1; pause <= 4; ++pause) {
      EXPECT_FALSE(dp.GetPauseActive(pause));
      EXPECT_EQ(dp.GetPausePlace(pause), 0);
    }
  }
}

// Conversion multiplies by the new number of places an hour and divides by the old one, here x 4
// div 2. The start 8 becomes 16, the end 12 becomes 24, and the duration 3 becomes 6. What no
// longer fits is then capped, dropped or put back to its default.
TEST(ParametresKS_Grille, ConvertirGrilleMetAlEchelleEtRameneDansLeJour) {
  CoteParametresKS cote;
  NouvelleBaseGrille(cote);
  TParametresDemiPension& dp = *cote.DemiPension();
  // Breaks 1 and 3 are active and break 2 isn't. Doubled, their places are 30, 50 and 8: the first
  // and the last fit in a day of 40 places, and the middle one doesn't.
  dp.SetPauseActive(1, true);
  dp.SetPausePlace(1, 15);
  dp.SetPausePlace(2, 25);  // beyond the day once doubled
  dp.SetPauseActive(3, true);
  dp.SetPausePlace(3, 4);
  dp.SetDuree(3);
  dp.SetEspacementMinimumClasse(3);
  dp.SetEspacementMinimumProfesseur(1);
  // The day must have its new length before the conversion, which checks the scaled places against
  // it. With the old 20 places, break 1 at 30 would count as out of the day.
  cote.Temps()->SetPlacesParJour(40);  // 2 -> 4 places an hour
  dp.ConvertirGrille(4, 2);
  EXPECT_EQ(dp.GetDebut(), 16);
  EXPECT_EQ(dp.GetFin(), 24);
  EXPECT_EQ(dp.GetDuree(), 6);
  EXPECT_EQ(dp.GetPlaceDemiJournee(), 16);
  // 3 doubles to 6, but an hour is now 4 places. The teachers' spacing goes from 1 to 2 and stays
  // under that cap.
  EXPECT_EQ(dp.GetEspacementMinimumClasse(), 4) << "capped at an hour";
  EXPECT_EQ(dp.GetEspacementMinimumProfesseur(), 2);
  // The active breaks come in the order of their numbers, not of their places, hence 30 before 8.
  // Moving break 3 into slot 2 takes its activation along with its place.
  EXPECT_EQ(PlacesPausesActives(dp), (std::vector<int32_t>{30, 8})) << "break 2 dropped, break 3 moved up";
  EXPECT_EQ(dp.GetPausePlace(2), 8);
  // The slot left behind is cleared, place and activation both, so the moved break isn't counted
  // twice.
  EXPECT_EQ(dp.GetPausePlace(3), 0);
  EXPECT_FALSE(dp.GetPauseActive(3));

  // A range shorter than the duration, or out of the day, goes back to the defaults.
  CoteParametresKS autre;
  NouvelleBaseGrille(autre);
  TParametresDemiPension& dp2 = *autre.DemiPension();
  // Doubled, the duration is 18, the end would be 4000000000, above the Integer maximum of
  // 2147483647, and the half-day would be 60 in a day of 20 places. The start stays at 0, which is
  // valid by itself, yet it returns to 8 along with the rest of the range.
  dp2.SetDuree(9);
  dp2.SetDebut(0);
  dp2.SetFin(2000000000);  // scaled past the Integer range
  dp2.SetPlaceDemiJournee(30);
  dp2.ConvertirGrille(2, 1);
  EXPECT_EQ(dp2.GetDebut(), 8);
  EXPECT_EQ(dp2.GetFin(), 12);
  EXPECT_EQ(dp2.GetDuree(), 2);
  EXPECT_EQ(dp2.GetPlaceDemiJournee(), 8);
  QString classe;
  // The second argument is the divisor of the scaling, so 0 is refused with an exception and never
  // reaches the division.
  test::MessageDe([&] { dp2.ConvertirGrille(2, 0); }, &classe);
  EXPECT_EQ(classe, "EIndiceParametreInvalide");
}

// Besides its number and parameter names, a setter of this set may raise an event with its own
// key. The table fixes which ones do and which ones stay silent.
TEST(ParametresKS_Grille, LesSettersDeLaDemiPensionNumerosNomsEtCles) {
  struct Cas {
    std::function<void(IParametresDemiPensionRW&)> Appel;
    uint32_t Numero;
    QStringList Noms;
    const char* Cle;  // nullptr: no event
  };
  TypeGenresRessourcesEx salles;
  salles.Inclure(TypeGenreRessourceEx::SalleEx);
  // The values differ from the defaults of the 20-place grid, for instance start 3 against 8, end
  // 4 against 12 and half-day 9 against 8, because an equal value would record nothing. The two
  // break setters take an index and a value, hence two names.
  const Cas cas[] = {
      {[](IParametresDemiPensionRW& p) { p.SetActivation(true); }, 0, {"AActivation"}, "ACTIVATIONDP"},
      {[](IParametresDemiPensionRW& p) { p.SetDebut(3); }, 1, {"ADebut"}, "DEBUTDP"},
      {[](IParametresDemiPensionRW& p) { p.SetFin(4); }, 2, {"AFin"}, "FINDP"},
      {[](IParametresDemiPensionRW& p) { p.SetDuree(1); }, 3, {"ADuree"}, nullptr},
      {[&](IParametresDemiPensionRW& p) { p.SetGenresRessources(salles); }, 4, {"AGenresRessources"}, "GENRERESS"},
      {[](IParametresDemiPensionRW& p) { p.SetRegroupementAutourDP(false); }, 5, {"ARegroupementAutourDP"}, nullptr},
      {[](IParametresDemiPensionRW& p) { p.SetEspacementMinimumClasse(1); }, 6, {"AEspacementMinimumClasse"}, nullptr},
      {[](IParametresDemiPensionRW& p) { p.SetEspacementMinimumProfesseur(1); }, 7, {"AEspacementMinimumProfesseur"},
       nullptr},
      {[](IParametresDemiPensionRW& p) { p.SetPlaceDemiJournee(9); }, 8, {"APlaceDemiJournee"}, "PLACEDJ"},
      {[](IParametresDemiPensionRW& p) { p.SetPauseActive(4, true); }, 9, {"APausePauseActive", "APauseActive"},
       "PAUSEACTIVE"},
      {[](IParametresDemiPensionRW& p) { p.SetPausePlace(2, 7); }, 10, {"APausePausePlace", "APausePlace"},
       "PAUSEPLACE"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Numero);
    CoteParametresKS cote;
    NouvelleBaseGrille(cote);
    Ptr<IParametresDemiPensionRW> rw = Supports<IParametresDemiPensionRW>(cote.DemiPension());
    ASSERT_TRUE(rw);
    c.Appel(*rw);
    // The repeat must add neither a second modification nor a second event; both are checked
    // below.
    c.Appel(*rw);
    const auto& modifications = cote.Modifications(TypeParametresKS::pkDemiPension);
    ASSERT_EQ(modifications.size(), 1u);
    EXPECT_EQ(modifications[0].Numero, c.Numero);
    EXPECT_EQ(modifications[0].Noms, c.Noms);
    EXPECT_EQ(cote.evenements.Recus,
              c.Cle ? QStringList{QStringLiteral("TParametresDemiPension/ApresModification/") + c.Cle} : QStringList());
  }
}

TEST(ParametresKS_Grille, UneReprisDePauseHorsBornesEstRefuseeEtUnRollbackRemetLeJeu) {
  CoteParametresKS cote;
  NouvelleBaseGrille(cote);
  TParametresDemiPension& dp = *cote.DemiPension();
  const QByteArray avant = test::OctetsEcrits(dp);
  // The valid breaks are 1 to 4, so 0 and 5 are the nearest wrong values on either side. The place
  // 3 is valid, which leaves the break number as the cause of the refusal.
  for (int32_t pause : {0, 5, -1}) {
    TDictionnaireParametres d;
    d.Ajouter(QStringLiteral("APausePausePlace"), TParametreInteger::Creer(pause, {}).get());
    d.Ajouter(QStringLiteral("APausePlace"), TParametreInteger::Creer(3, {}).get());
    QString classe;
    test::MessageDe([&] { dp.AppliquerModification(10, d); }, &classe);
    EXPECT_EQ(classe, "EIndiceParametreInvalide") << pause;
  }
  EXPECT_EQ(test::OctetsEcrits(dp), avant);
  EXPECT_TRUE(cote.Modifications(TypeParametresKS::pkDemiPension).empty());

  Ptr<ITransactionBase> t;
  // The transaction is opened before the setters so that their changes belong to it. Two different
  // fields are changed, one in the array of breaks and one plain flag, and the rollback must bring
  // back the image taken at the start of the test, byte for byte.
  cote.transactions->CreerTransaction(false, t);
  dp.SetPausePlace(3, 11);
  dp.SetActivation(true);
  t->Rollback();
  EXPECT_EQ(test::OctetsEcrits(dp), avant);
}

TEST(ParametresKS_Grille, LImageEtUnMPDeLaDemiPensionOctetParOctet) {
  CoteParametresKS serveur;
  NouvelleBaseGrille(serveur);
  TParametresDemiPension& dp = *serveur.DemiPension();
  dp.SetPauseActive(2, true);
  // Activating break 2 has recorded a modification of its own. It is removed because MPGrille
  // expects a single one, the place set on the next line.
  serveur.Modifications(TypeParametresKS::pkDemiPension).clear();
  dp.SetPausePlace(2, 9);
  test::Banc<TBinaryFormatter> banc;
  dp.Serialiser(banc.formateur, TFSTout::Class());
  // The fields are written in the order of the setter numbers, 0 to 10. The four activations come
  // together before the four places, unlike the SQL columns, which go break by break.
  EXPECT_EQ(banc.Hexa(),
            "00 "                                      // Activation
            "08 00 00 00 0C 00 00 00 02 00 00 00 "     // Debut 8, Fin 12, Duree 2
            "2F 00 00 00 "                             // GenresRessources 47
            "01 "                                      // RegroupementAutourDP
            "00 00 00 00 00 00 00 00 08 00 00 00 "     // spacings 0, PlaceDemiJournee 8
            "00 01 00 00 "                             // PauseActive 1 to 4
            "00 00 00 00 09 00 00 00 00 00 00 00 00 00 00 00");  // PausePlace 1 to 4

  // The break number travels as it was given to the setter, from 1, so break 2 is 02000000. The
  // value is likewise the number passed to SetPausePlace, 9.
  const QString octets = HexaGrille(
      "02000000 4D50"                                        // "MP"
      "09000000 504152414D42415345"                          // "PARAMBASE"
      "02000000 4450"                                        // "DP"
      "0A000000"                                             // setter 10
      "02000000"                                             // two parameters
      "10000000 415061757365506175736550 6C616365"           // "APausePausePlace"
      "11000000 54504152414D45545245494E5445474552"          // "TPARAMETREINTEGER"
      "02000000"                                             // break 2
      "0B000000 415061757365506C616365"                      // "APausePlace"
      "11000000 54504152414D45545245494E5445474552"
      "09000000");                                           // place 9
  EXPECT_EQ(MPGrille(serveur, TypeParametresKS::pkDemiPension, QStringLiteral("DP")), octets);

  CoteParametresKS client;
  NouvelleBaseGrille(client);
  EXPECT_FALSE(RejouerGrille(client, octets));
  EXPECT_EQ(client.DemiPension()->GetPausePlace(2), 9);
  // The replay raises the same event as a direct call, so the receiving side is notified too. The
  // list holds just this one, which shows that creating the base raised none here.
  EXPECT_EQ(client.evenements.Recus, QStringList{"TParametresDemiPension/ApresModification/PAUSEPLACE"});
}

TEST(ParametresKS_Grille, LaLigneSQLDeLaDemiPension) {
  CoteParametresKS cote;
  NouvelleBaseGrille(cote);
  cote.DemiPension()->SetPauseActive(4, true);
  cote.DemiPension()->SetPausePlace(4, 17);
  QString nom;
  QStringList colonnes;
  // This set has a single row, number 1. The four breaks are spread over pairs of columns within
  // it.
  const auto ligne = LigneSQLGrille(*cote.DemiPension(), 1, &nom, &colonnes);
  EXPECT_EQ(nom, "KAL_PARAM_BASES_DEMIPENS");
  EXPECT_EQ(colonnes.mid(0, 10),
            (QStringList{"ACTIVATION", "DEBUT", "FIN", "DUREE", "GENRESRESSOURCES", "REGROUPEMENTAUTOURDP",
                         "ESPACEMENTMINIMUMCLASSE", "ESPACEMENTMINIMUMPROFESSEUR", "PLACEDEMIJOURNEE", "PAUSEACTIVE1"}));
  EXPECT_EQ(colonnes.mid(10), (QStringList{"PAUSEPLACE1", "PAUSEACTIVE2", "PAUSEPLACE2", "PAUSEACTIVE3", "PAUSEPLACE3",
                                           "PAUSEACTIVE4", "PAUSEPLACE4"}));
  // The set of kinds becomes one quoted text of names, while its image holds the number 47.
  EXPECT_EQ(ligne["GENRESRESSOURCES"], "'ProfesseurEx, GroupeEx, ClasseEx, PartieEx, EleveEx'");
  EXPECT_EQ(ligne["PAUSEACTIVE4"], "'oui'");
  EXPECT_EQ(ligne["PAUSEPLACE4"], "17");
  EXPECT_EQ(cote.DemiPension()->NombreLignesSQL(), 1);
  // The base hands out the same object seen through its IPausesGrille interface. The cast is
  // needed for a fair comparison, since an interface of an object may sit at another address than
  // the object itself.
  EXPECT_EQ(cote.base->PausesGrille(), static_cast<IPausesGrille*>(cote.DemiPension()));
}

// --- default unavailabilities --------------------------------------------------------------------

TEST(ParametresKS_Grille, UnTableauDIndisposNEstInchangeQueSIlEstLeTableauMeme) {
  CoteParametresKS cote;
  NouvelleBaseGrille(cote);
  TParametresIndispoParDefaut& indispos = *cote.IndispoParDefaut();
  // The list is kept as given: the duplicate 3 stays, and 40 is accepted although the day has 20
  // places.
  const TIntegerDynArray places{3, 40, 3};
  indispos.SetIndispoParDefautProfesseur(places);
  // The getter gives access to the set's own array, so this call passes the stored array back to
  // its setter. Identity is what the setter tests, which leaves one modification in all.
  indispos.SetIndispoParDefautProfesseur(indispos.GetIndispoParDefautProfesseur());  // the array itself: nothing
  EXPECT_EQ(cote.Modifications(TypeParametresKS::pkIndispoParDefaut).size(), 1u);

  Ptr<ITransactionBase> t;
  cote.transactions->CreerTransaction(false, t);
  // Declaring a value and not a reference is what makes this a separate array. With a reference
  // the next call would again be ignored.
  const TIntegerDynArray copie = indispos.GetIndispoParDefautProfesseur();
  indispos.SetIndispoParDefautProfesseur(copie);  // the same elements elsewhere: a change
  // The setter has left its rollback information in the open transaction, which proves that it
  // treated equal contents as a change. This must be read before the commit closes the
  // transaction.
  EXPECT_TRUE(t->GetInfoSupplementaire(indispos.NomInfoRollback()));
  t->Commit();
  const auto& modifications = cote.Modifications(TypeParametresKS::pkIndispoParDefaut);
  ASSERT_EQ(modifications.size(), 2u);
  EXPECT_EQ(modifications[1].Numero, 0u);
  EXPECT_EQ(modifications[1].Noms, QStringList{"AIndispoParDefautProfesseur"});
  EXPECT_TRUE(cote.evenements.Recus.isEmpty());

  indispos.SetVoeuParDefautClasse({5});
  // Looking up by kind reads the matching list, and a kind without a list, such as rooms, gives an
  // empty one. Unavailabilities and wishes are kept apart: places set for one don't appear in the
  // other.
  EXPECT_EQ(indispos.GetIndispoParDefaut(TypeGenreRessourceEx::ProfesseurEx), places);
  EXPECT_TRUE(indispos.GetIndispoParDefaut(TypeGenreRessourceEx::SalleEx).empty());
  EXPECT_EQ(indispos.GetVoeuParDefaut(TypeGenreRessourceEx::ClasseEx), TIntegerDynArray{5});
  EXPECT_TRUE(indispos.GetVoeuParDefaut(TypeGenreRessourceEx::ProfesseurEx).empty());
  indispos.InitialiserValeursParDefaut();
  EXPECT_TRUE(indispos.GetIndispoParDefautProfesseur().empty());
}

TEST(ParametresKS_Grille, LesIndisposOntUneLigneSQLParPlaceDistincte) {
  CoteParametresKS cote;
  NouvelleBaseGrille(cote);
  TParametresIndispoParDefaut& indispos = *cote.IndispoParDefaut();
  EXPECT_EQ(indispos.NombreLignesSQL(), 0);
  // The three lists hold 40, 7, 40, then 7, then -2. A place repeated in a list or shared between
  // lists counts once, so the rows are -2, 7 and 40, in ascending order. Row 2 is therefore place
  // 7, unavailable for teachers and wished for classes.
  indispos.SetIndispoParDefautProfesseur({40, 7, 40});
  indispos.SetVoeuParDefautClasse({7});
  indispos.SetIndispoParDefautClasse({-2});
  EXPECT_EQ(indispos.NombreLignesSQL(), 3);
  QString nom;
  QStringList colonnes;
  auto ligne = LigneSQLGrille(indispos, 2, &nom, &colonnes);
  EXPECT_EQ(nom, "KAL_PARAM_BASES_INDISPODEFAUT");
  EXPECT_EQ(colonnes,
            (QStringList{"PLACE", "ENSEIGNANT_INDISPO", "ENSEIGNANT_VOEU", "PROMOTION_INDISPO", "PROMOTION_VOEU"}));
  EXPECT_EQ(ligne["PLACE"], "7");
  EXPECT_EQ(ligne["ENSEIGNANT_INDISPO"], "'oui'");
  EXPECT_EQ(ligne["ENSEIGNANT_VOEU"], "'non'");
  EXPECT_EQ(ligne["PROMOTION_INDISPO"], "'non'");
  EXPECT_EQ(ligne["PROMOTION_VOEU"], "'oui'");
  EXPECT_EQ(LigneSQLGrille(indispos, 0)["PLACE"], "-2") << "a row below 1 is the first";
  // There are three rows, so 4 is the first number past the end. It must behave like a far larger
  // one.
  EXPECT_EQ(LigneSQLGrille(indispos, 4)["PLACE"], LigneSQLGrille(indispos, 99)["PLACE"]) << "past the last: nothing";
  TStructureTable table(TypeFormatSpecifiqueSQL::FSSQL_Aucun);
  indispos.DeclarerStructureSQL({}, &table);
  // ASSERT, because the constraint is dereferenced on the next line.
  ASSERT_TRUE(table.ContraintePK());
  EXPECT_EQ(table.ContraintePK()->Nom(), "PK_KAL_PB_INDISPODEFAUT");
}

TEST(ParametresKS_Grille, LImageEtUnMPDesIndisposOctetParOctet) {
  CoteParametresKS serveur;
  NouvelleBaseGrille(serveur);
  serveur.IndispoParDefaut()->SetIndispoParDefautProfesseur({3, 40});
  // A negative place shows that the values are written as signed 32-bit integers: -1 comes out as
  // FF FF FF FF.
  serveur.IndispoParDefaut()->SetVoeuParDefautClasse({-1});
  test::Banc<TBinaryFormatter> banc;
  serveur.IndispoParDefaut()->Serialiser(banc.formateur, TFSTout::Class());
  EXPECT_EQ(banc.Hexa(),
            "02 00 00 00 03 00 00 00 28 00 00 00 "  // teachers unavailable: 3, 40
            "00 00 00 00 00 00 00 00 "              // teachers wished, classes unavailable: empty
            "01 00 00 00 FF FF FF FF");             // classes wished: -1
  // Two setters were called and MPGrille expects one modification, so the first, for the teachers,
  // is kept and the one for the classes is dropped.
  serveur.Modifications(TypeParametresKS::pkIndispoParDefaut).resize(1);
  // An array value is its number of elements followed by the elements: 2, then 3 and 40, which is
  // 28 in hexadecimal.
  const QString octets = HexaGrille(
      "02000000 4D50"                                              // "MP"
      "09000000 504152414D42415345"                                // "PARAMBASE"
      "07000000 494E444953504F"                                    // "INDISPO"
      "00000000"                                                   // setter 0
      "01000000"                                                   // one parameter
      "1B000000 41496E646973706F50617244656661757450726F66657373657572"  // "AIndispoParDefautProfesseur"
      "16000000 54504152414D45545245494E5445474552415252 4159"     // "TPARAMETREINTEGERARRAY"
      "02000000 03000000 28000000");                               // 3, 40
  EXPECT_EQ(MPGrille(serveur, TypeParametresKS::pkIndispoParDefaut, QStringLiteral("INDISPO")), octets);

  CoteParametresKS client;
  NouvelleBaseGrille(client);
  EXPECT_FALSE(RejouerGrille(client, octets));
  EXPECT_EQ(client.IndispoParDefaut()->GetIndispoParDefautProfesseur(), (TIntegerDynArray{3, 40}));
}

// --- sequence labels ------------------------------------------------------------------------------

TEST(ParametresKS_Grille, LesSequencesParDefautSuiventLesHeuresDuJourSansDepasser24) {
  CoteParametresKS cote;
  NouvelleBaseGrille(cote, 2, 8);
  TParametresLibelleSequence& sequences = *cote.LibelleSequence();
  // The set holds 24 sequences, indexed from 0 and labelled from 1. With 8 hours, indices 0 to 7
  // read "1" to "8" and are visible, and the others are empty and hidden.
  for (int32_t i = 0; i < 24; ++i) {
    EXPECT_EQ(sequences.GetHoraire(i), i < 8 ? QString::number(i + 1) : QString()) << i;
    EXPECT_EQ(sequences.GetVisibleImpressionPlanning(i), i < 8) << i;
  }
  EXPECT_EQ(sequences.NombreLignesSQL(), 8);
  QString nom;
  QStringList colonnes;
  // Row 8 is index 7, whose label is '8': the sequence number in the table is the index, not the
  // label.
  const auto ligne = LigneSQLGrille(sequences, 8, &nom, &colonnes);
  EXPECT_EQ(nom, "KAL_PARAM_BASES_LIBELSEQ");
  EXPECT_EQ(colonnes, (QStringList{"H_NUMEROSEQUENCE", "H_SEQUENCE", "H_SEQUENCE_VISIBLEECRAN", "H_SEQUENCE_VISIBLEIMPR",
                                   "H_SEQUENCE_VISIBLEECRANPLAN", "H_SEQUENCE_VISIBLEIMPRPLAN"}));
  EXPECT_EQ(ligne["H_NUMEROSEQUENCE"], "7");
  EXPECT_EQ(ligne["H_SEQUENCE"], "'8'");
  sequences.SetVisibleEcranZol(2, false);
  // Index 2 disappears from this list alone. The planning list below keeps its 8 entries, since
  // each display has its own flags.
  EXPECT_EQ(sequences.ListeSequencesVisiblesEcranZol(), (std::vector<int32_t>{0, 1, 3, 4, 5, 6, 7}));
  EXPECT_EQ(sequences.ListeSequencesVisiblesEcranPlanning().size(), 8u);

  // More than 24 hours a day (an image is not checked): the sequences stop at the 24th.
  cote.Temps()->SetHeuresParJour(30);
  sequences.InitialiserValeursParDefaut();
  // The last index, 23, gets its label, and hours 25 to 30 are left without one. The row count and
  // the visible list are held to 24 in the same way.
  EXPECT_EQ(sequences.GetHoraire(23), "24");
  EXPECT_EQ(sequences.NombreLignesSQL(), 24);
  EXPECT_EQ(sequences.ListeSequencesVisiblesEcranPlanning().size(), 24u);
}

TEST(ParametresKS_Grille, LesSettersDeSequencesEtLeurRejeuRefusentUneHeureHorsBornes) {
  CoteParametresKS cote;
  NouvelleBaseGrille(cote);
  TParametresLibelleSequence& sequences = *cote.LibelleSequence();
  sequences.SetHoraire(3, QStringLiteral("4"));  // its current text: nothing
  EXPECT_TRUE(cote.Modifications(TypeParametresKS::pkLibelleSequence).empty());
  // Index 3 is within the 10 hours of the day and so visible by default, which makes false a real
  // change.
  sequences.SetVisibleImpressionZol(3, false);
  // Kept as a reference so that the size read at the end of the test reflects any modification
  // added by the refused calls.
  auto& modifications = cote.Modifications(TypeParametresKS::pkLibelleSequence);
  ASSERT_EQ(modifications.size(), 1u);
  EXPECT_EQ(modifications[0].Numero, 2u);
  EXPECT_EQ(modifications[0].Noms, (QStringList{"AHeureVisibleImpressionZol", "AVisibleImpressionZol"}));

  const QByteArray avant = test::OctetsEcrits(sequences);
  // 24 is one past the last index. Each value goes through the setter and then through a replay,
  // so both entry points must refuse it.
  for (int32_t heure : {24, -1, 1000}) {
    QString classe;
    test::MessageDe([&] { sequences.SetHoraire(heure, QStringLiteral("x")); }, &classe);
    EXPECT_EQ(classe, "EIndiceParametreInvalide") << heure;
    TDictionnaireParametres d;
    d.Ajouter(QStringLiteral("AHeureHoraire"), TParametreInteger::Creer(heure, {}).get());
    d.Ajouter(QStringLiteral("AHoraire"), TParametreString::Creer(QStringLiteral("x"), {}).get());
    test::MessageDe([&] { sequences.AppliquerModification(0, d); }, &classe);
    EXPECT_EQ(classe, "EIndiceParametreInvalide") << heure;
  }
  EXPECT_EQ(test::OctetsEcrits(sequences), avant);
  EXPECT_EQ(modifications.size(), 1u);
}

TEST(ParametresKS_Grille, LImageEtUnMPDesSequencesOctetParOctet) {
  CoteParametresKS serveur;
  NouvelleBaseGrille(serveur, 2, 2);
  test::Banc<TBinaryFormatter> banc;
  serveur.LibelleSequence()->Serialiser(banc.formateur, TFSTout::Class());
  // The two sequences of a 2-hour day are visible and the other 22 aren't. The same 24 flags serve
  // for each of the four displays.
  const QString drapeaux = QStringLiteral("01 01 ") + ZerosGrille(22, 1);
  // The strings come first: "1" and "2" with their lengths, then 22 empty ones, then the flags.
  // That is 98 bytes of strings and 96 of flags, whatever the number of hours that left the others
  // empty.
  const QString image = QStringLiteral("01 00 00 00 31 01 00 00 00 32 ") + ZerosGrille(22) + drapeaux + drapeaux +
                        drapeaux + drapeaux;
  EXPECT_EQ(banc.Hexa(), image.trimmed()) << "always 24 of each value";

  serveur.LibelleSequence()->SetVisibleEcranZol(1, false);
  // The sequence is sent by its index from 0, so 01000000 is the second one, labelled "2". A
  // boolean value takes one byte, where an integer takes four.
  const QString octets = HexaGrille(
      "02000000 4D50"                                              // "MP"
      "09000000 504152414D42415345"                                // "PARAMBASE"
      "04000000 4C494253"                                          // "LIBS"
      "01000000"                                                   // setter 1
      "02000000"                                                   // two parameters
      "15000000 4148657572655669736962 6C65456372616E5A6F6C"       // "AHeureVisibleEcranZol"
      "11000000 54504152414D45545245494E5445474552"                // "TPARAMETREINTEGER"
      "01000000"                                                   // sequence 1
      "10000000 4156697369626C65456372616E5A6F6C"                  // "AVisibleEcranZol"
      "11000000 54504152414D45545245424F4F4C45454E"                // "TPARAMETREBOOLEEN"
      "00");                                                       // False
  EXPECT_EQ(MPGrille(serveur, TypeParametresKS::pkLibelleSequence, QStringLiteral("LIBS")), octets);
  CoteParametresKS client;
  NouvelleBaseGrille(client, 2, 2);
  EXPECT_FALSE(RejouerGrille(client, octets));
  EXPECT_FALSE(client.LibelleSequence()->GetVisibleEcranZol(1));
}

// --- sites ------------------------------------------------------------------------------------------

TEST(ParametresKS_Grille, LesDefautsEtLesLecturesDesSites) {
  struct Cas {
    int32_t ParHeure, Heures;
    int32_t Pause1, Pause2, Pause3;
  };
  // A day of 10 places gives 1, 5 and 9, and one of 20 gives 1, 10 and 19: near the start, the
  // middle and the last place. A day of 4 would give 1, 2 and 3 by that reading, but the expected
  // breaks stay two places apart, 1, 3 and 5, so the third lies beyond the day.
  const Cas cas[] = {{1, 10, 1, 5, 9}, {1, 4, 1, 3, 5}, {2, 10, 1, 10, 19}};
  for (const Cas& c : cas) {
    CoteParametresKS cote;
    NouvelleBaseGrille(cote, c.ParHeure, c.Heures);
    TParametresSite& site = *cote.Site();
    using enum TypeGenrePauseSite;
    EXPECT_EQ((std::vector<int32_t>{site.GetPositionPause(gpsPause1), site.GetPositionPause(gpsPause2),
                                    site.GetPositionPause(gpsPause3)}),
              (std::vector<int32_t>{c.Pause1, c.Pause2, c.Pause3}));
    EXPECT_FALSE(site.GetActivationPause(gpsPause2));
    EXPECT_EQ(site.GetMaxChangements(TypeGenreRessourceSite::grsEleve), 3);
    EXPECT_EQ(site.GetMaxChangementsHebdo(TypeGenreRessourceSite::grsEleve), 0);
  }
  CoteParametresKS cote;
  NouvelleBaseGrille(cote);
  TParametresSite& site = *cote.Site();
  site.SetMaxChangements(TypeGenreRessourceSite::grsProfesseur, 2);
  site.SetMaxChangementsHebdo(TypeGenreRessourceSite::grsProfesseur, 6);
  // Teachers have their own limit, changed to 2 above. Option falls under the limit that was left
  // at its default, 3.
  EXPECT_EQ(site.MaxChangementsPourGenre(TypeGenreRessource::Professeur), 2);
  EXPECT_EQ(site.MaxChangementsPourGenre(TypeGenreRessource::Option), 3);
  EXPECT_EQ(site.MaxChangementsPourGenre(TypeGenreRessource::Salle), 20) << "a room: the places of a day";
  EXPECT_FALSE(site.GestionSitesActive());
  site.SetGenreActivation(TypeGenreActivation::SurPauses);
  EXPECT_TRUE(site.GestionSitesActive());
  EXPECT_TRUE(site.ActivationSurPauses());
  // This puts the daily limit for teachers back to 3 but keeps the weekly one, as the next check
  // shows. The activation is set again further down for the SQL row.
  site.InitialiserValeursParDefaut();
  EXPECT_EQ(site.GetMaxChangementsHebdo(TypeGenreRessourceSite::grsProfesseur), 6) << "the defaults leave it";
  EXPECT_TRUE(cote.evenements.Recus.isEmpty());

  site.SetGenreActivation(TypeGenreActivation::ToutMoment);
  QString nom;
  QStringList colonnes;
  const auto ligne = LigneSQLGrille(site, 1, &nom, &colonnes);
  EXPECT_EQ(nom, "KAL_PARAM_BASES_SITE");
  EXPECT_EQ(colonnes, (QStringList{"ACTIVATION", "PAUSE1ACTIVATION", "PAUSE1POSITION", "PAUSE2ACTIVATION",
                                   "PAUSE2POSITION", "PAUSE3ACTIVATION", "PAUSE3POSITION", "MAXCHANGEMENTPROF",
                                   "MAXCHANGEMENTELEVES"}));
  EXPECT_EQ(ligne["ACTIVATION"], "'ToutMoment'");
  EXPECT_EQ(ligne["PAUSE3POSITION"], "19");
  // 3 and not the 2 set earlier, because the defaults were restored in between. The weekly limits
  // have no column in this table.
  EXPECT_EQ(ligne["MAXCHANGEMENTPROF"], "3");
}

TEST(ParametresKS_Grille, LImageEtUnMPDesSitesOctetParOctet) {
  CoteParametresKS serveur;
  NouvelleBaseGrille(serveur);
  TParametresSite& site = *serveur.Site();
  site.SetGenreActivation(TypeGenreActivation::SurPauses);
  site.SetActivationPause(TypeGenrePauseSite::gpsPause3, true);
  site.SetMaxChangementsHebdo(TypeGenreRessourceSite::grsEleve, 9);
  test::Banc<TBinaryFormatter> banc;
  site.Serialiser(banc.formateur, TFSTout::Class());
  // The enumerated activation is written as a 4-byte integer, then come the arrays: three one-byte
  // flags, three break places, and two limits a day and two a week, teachers before students.
  EXPECT_EQ(banc.Hexa(),
            "02 00 00 00 "                          // SurPauses
            "00 00 01 "                             // ActivationPause
            "01 00 00 00 0A 00 00 00 13 00 00 00 "  // PositionPause 1, 10, 19
            "03 00 00 00 03 00 00 00 "              // MaxChangements
            "00 00 00 00 09 00 00 00");             // MaxChangementsHebdo
  // The three setters called for the image have recorded their own modifications, and MPGrille
  // expects just the one that follows.
  serveur.Modifications(TypeParametresKS::pkSite).clear();

  site.SetPositionPause(TypeGenrePauseSite::gpsPause2, 7);
  // Breaks of this set are sent by their enumeration value, counted from 0, so gpsPause2 is
  // 01000000. The lunch breaks, by contrast, are numbered from 1.
  const QString octets = HexaGrille(
      "02000000 4D50"                                              // "MP"
      "09000000 504152414D42415345"                                // "PARAMBASE"
      "03000000 534954"                                            // "SIT"
      "02000000"                                                   // setter 2
      "02000000"                                                   // two parameters
      "13000000 4147656E7265506F736974696F6E5061757365"            // "AGenrePositionPause"
      "11000000 54504152414D45545245494E5445474552"                // "TPARAMETREINTEGER"
      "01000000"                                                   // gpsPause2
      "0E000000 41506F736974696F6E5061757365"                      // "APositionPause"
      "11000000 54504152414D45545245494E5445474552"
      "07000000");                                                 // place 7
  EXPECT_EQ(MPGrille(serveur, TypeParametresKS::pkSite, QStringLiteral("SIT")), octets);

  CoteParametresKS client;
  NouvelleBaseGrille(client);
  EXPECT_FALSE(RejouerGrille(client, octets));
  EXPECT_EQ(client.Site()->GetPositionPause(TypeGenrePauseSite::gpsPause2), 7);

  // A replayed break or kind out of its enumeration is refused with the set as it was.
  const QByteArray avant = test::OctetsEcrits(*client.Site());
  // The enumeration ends at gpsPause3, value 2, so 3 is the first value outside it.
  TDictionnaireParametres d;
  d.Ajouter(QStringLiteral("AGenrePositionPause"), TParametreInteger::Creer(3, {}).get());
  d.Ajouter(QStringLiteral("APositionPause"), TParametreInteger::Creer(4, {}).get());
  QString classe;
  test::MessageDe([&] { client.Site()->AppliquerModification(2, d); }, &classe);
  EXPECT_EQ(classe, "EIndiceParametreInvalide");
  TDictionnaireParametres g;
  // 256 is chosen because its lowest byte is 0, which is a valid kind. A check made after
  // narrowing the integer to one byte would let it through, so the full value has to be tested
  // before any conversion.
  g.Ajouter(QStringLiteral("AGenreMaxChangementsHebdo"), TParametreInteger::Creer(256, {}).get());
  g.Ajouter(QStringLiteral("AMaxChangementsHebdo"), TParametreInteger::Creer(4, {}).get());
  test::MessageDe([&] { client.Site()->AppliquerModification(4, g); }, &classe);
  EXPECT_EQ(classe, "EIndiceParametreInvalide");
  EXPECT_EQ(test::OctetsEcrits(*client.Site()), avant);
}

}  // namespace
}  // namespace ks
