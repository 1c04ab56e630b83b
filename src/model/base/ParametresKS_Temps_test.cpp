/*
 * Drives the time parameter set through a test bench that records its persisted changes and its
 * published events, with no real database. The tests follow one path: a setter compares the new
 * value, keeps a rollback image if a transaction is open, records a numbered change and may
 * publish an event. Replay takes the same road from a dictionary of named arguments, and a client
 * reads it from the bytes of a command. The remaining tests fix the figures derived from the grid,
 * the refusal of unsound grids, the exact bytes written and the SQL row. Most start from a base
 * initialised with creation parameters, which assigns values without recording a change.
 */
#include "model/parametres/ParametresKS_Temps.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "core/objects/Exception.h"
#include "core/serialisation/BinaryFormatter.h"
#include "core/testing/FormateursTest.h"
#include "database/resultats/ResultatsNetBase.h"
#include "model/testing/ParametresKSEssai.h"

namespace ks {
namespace {

using test::CoteParametresKS;

// Day count where one day is 1.0, so tests add whole days and weeks directly: + 7 is the following
// Monday, and a fraction is a time of day.
constexpr double cLundi11Mars2024 = 45362.0;

// Week n ends up in bit n of the domain, as the byte test shows: weeks 1 and 52 give 02 in the
// first byte and 10 in the seventh, little-endian.
TypeDomaine SemainesTemps(std::initializer_list<int32_t> ASemaines) {
  TypeDomaine d;
  for (int32_t s : ASemaines) d.AjouterSemaine(s);
  return d;
}

// The names of the parameters of a recorded change.
QStringList NomsTemps(const CoteParametresKS& ACote) {
  // Calling back() on an empty container is undefined, hence the test first; with no recorded
  // change the helper answers an empty list, which compares unequal to any expected name.
  return ACote.persistanceTemps->Modifications.empty() ? QStringList()
                                                       : ACote.persistanceTemps->Modifications.back().Noms;
}

// --- the setter protocol --------------------------------------------------------------

// Setter numbers, recorded names and event keys are what clients replay and
// subscribe to: each setter is called through the setters' interface.
TEST(ParametresKS_Temps, ChaqueSetterEnregistreSonNumeroSonArgumentEtPublieSaCle) {
  struct Cas {
    const char* Setter;
    std::function<void(IParametresTempsRW&)> Appel;
    uint32_t Numero;
    const char* Argument;
    const char* Evenement;  // nullptr: none
  };
  // Each value differs from what a new base holds (20 places, 10 hours, closing off, no locked
  // week), otherwise the setter would see no change and the counts below would be 0. The numbers 0
  // to 5 are part of the stored command format, so a new setter must not shift them.
  const Cas cas[] = {
      {"SetPremiereDate", [](IParametresTempsRW& p) { p.SetPremiereDate(cLundi11Mars2024 + 7); }, 0, "APremiereDate",
       "TParametresTemps/ApresModification/PREMDATE"},
      {"SetDomaineVerrouillage", [](IParametresTempsRW& p) { p.SetDomaineVerrouillage(SemainesTemps({3, 52})); }, 1,
       "ADomaineVerrouillage", "TParametresTemps/ApresModification/DOMAINEVERROU"},
      {"SetClotureAutomatique", [](IParametresTempsRW& p) { p.SetClotureAutomatique(true); }, 2,
       "AClotureAutomatique", "TParametresTemps/ApresModification/CLOTUREAUTO"},
      {"SetDateMajSMS", [](IParametresTempsRW& p) { p.SetDateMajSMS(45000.25); }, 3, "ADateMajSMS", nullptr},
      {"SetPlacesParJour", [](IParametresTempsRW& p) { p.SetPlacesParJour(40); }, 4, "APlacesParJour", nullptr},
      {"SetHeuresParJour", [](IParametresTempsRW& p) { p.SetHeuresParJour(8); }, 5, "AHeuresParJour", nullptr},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Setter);
    // A fresh bench for each case keeps the expected count at exactly 1 and leaves the grid at 20
    // places and 10 hours, so 40 places or 8 hours are each tried against a sound grid.
    CoteParametresKS cote;
    cote.base->InitialiserParametresNouvelleBase(ParametresCreationParDefaut());
    Ptr<IParametresTempsRW> rw = Supports<IParametresTempsRW>(cote.Temps());
    ASSERT_TRUE(rw);
    c.Appel(*rw);
    ASSERT_EQ(cote.persistanceTemps->Modifications.size(), 1u);
    EXPECT_EQ(cote.persistanceTemps->Modifications[0].Numero, c.Numero);
    EXPECT_EQ(NomsTemps(cote), QStringList{c.Argument});
    // Comparing the whole list also proves that no second event goes out; for the three setters
    // without a key it must stay empty.
    EXPECT_EQ(cote.evenements.Recus, c.Evenement ? QStringList{c.Evenement} : QStringList());

    // The same value again: no command, no event.
    c.Appel(*rw);
    EXPECT_EQ(cote.persistanceTemps->Modifications.size(), 1u);
    EXPECT_EQ(cote.evenements.Recus.size(), c.Evenement ? 1 : 0);
  }
}

TEST(ParametresKS_Temps, LaMemeValeurNeSauveNiImageNiCommandeEtLesSemainesHorsAnneeNeComptentPas) {
  CoteParametresKS cote;
  TParametresTemps& temps = *cote.Temps();
  temps.SetDomaineVerrouillage(SemainesTemps({2}));
  // The first call recorded a change and published its event; both lists are emptied so that
  // whatever appears later can only come from the two calls under test.
  cote.persistanceTemps->Modifications.clear();
  cote.evenements.Recus.clear();

  Ptr<ITransactionBase> t;
  cote.transactions->CreerTransaction(false, t);
  TypeDomaine horsAnnee = SemainesTemps({2});
  // Weeks occupy bits 1 to 52, so bits 0 and 60 lie outside the year. The raw value now differs
  // from the stored one while the set of weeks is still {2}, which a plain comparison of integers
  // would take for a change.
  horsAnnee.FValeur |= int64_t(1) | (int64_t(1) << 60);  // bits of no week
  temps.SetDomaineVerrouillage(horsAnnee);
  temps.SetPremiereDate(temps.GetPremiereDate());
  // The rollback image is kept in the transaction under this name. Its absence shows that the
  // setter compares before it saves anything, so an idle call costs no image.
  EXPECT_FALSE(t->GetInfoSupplementaire(temps.NomInfoRollback()));
  EXPECT_TRUE(cote.persistanceTemps->Modifications.empty());
  EXPECT_TRUE(cote.evenements.Recus.isEmpty());
  t->Commit();
}

TEST(ParametresKS_Temps, UnRollbackRemetToutLeJeuDontLesJoursOuvresDepuisUneSeuleImage) {
  CoteParametresKS cote;
  TParametresTemps& temps = *cote.Temps();
  cote.base->InitialiserParametresNouvelleBase(ParametresCreationParDefaut());
  const QByteArray avant = test::OctetsEcrits(temps);

  Ptr<ITransactionBase> t;
  cote.transactions->CreerTransaction(false, t);
  // This first change makes the transaction keep its image. The working days are altered only
  // afterwards, directly on their own object, so they can come back only if that image already
  // includes them.
  temps.SetPremiereDate(cLundi11Mars2024 + 14);
  temps.SetHeuresParJour(8);
  temps.JoursOuvres().SetValeur(62);
  temps.SetClotureAutomatique(true);
  // Three changes for four modifications: the date, the hours and the closing are recorded, while
  // changing the working days through JoursOuvres() records none.
  EXPECT_EQ(cote.persistanceTemps->Modifications.size(), 3u);
  t->Rollback();

  EXPECT_EQ(test::OctetsEcrits(temps), avant);
  EXPECT_EQ(temps.JoursOuvres().GetValeur(), 126) << "the image taken before the first change holds the working days";
  EXPECT_EQ(temps.GetPremiereDate(), cLundi11Mars2024);
}

// --- replay -----------------------------------------------------------------------------

TEST(ParametresKS_Temps, UnRejeuPasseParLeSetterEtRefuseUnNomInconnu) {
  CoteParametresKS cote;
  cote.base->InitialiserParametresNouvelleBase(ParametresCreationParDefaut());
  TParametresTemps& temps = *cote.Temps();

  TDictionnaireParametres memeDate;
  // Same date as the new base holds, so the replayed setter finds nothing to change.
  memeDate.Ajouter(QStringLiteral("APremiereDate"), TParametreDateTime::Creer(cLundi11Mars2024, {}).get());
  temps.AppliquerModification(0, memeDate);
  EXPECT_TRUE(cote.evenements.Recus.isEmpty()) << "the same value publishes nothing";

  TDictionnaireParametres semaines;
  // The argument travels as a plain 64-bit integer: weeks 1 and 4 give 2 + 16 = 18.
  semaines.Ajouter(QStringLiteral("ADomaineVerrouillage"),
                   TParametreInt64::Creer(int64_t(SemainesTemps({1, 4}).Valeur()), {}).get());
  temps.AppliquerModification(1, semaines);
  EXPECT_EQ(temps.GetDomaineVerrouillage(), SemainesTemps({1, 4}));
  EXPECT_EQ(cote.evenements.Recus, QStringList{"TParametresTemps/ApresModification/DOMAINEVERROU"});

  // An unknown setter number is passed over without raising, whereas a known number whose argument
  // is missing raises, as setter 0 does below when given only ADomaineVerrouillage.
  temps.AppliquerModification(6, semaines);  // no such setter
  temps.AppliquerModification(99, semaines);
  QString classe;
  EXPECT_EQ(test::MessageDe([&] { temps.AppliquerModification(0, semaines); }, &classe), "Nom de paramètres inconnu");
  EXPECT_EQ(classe, "EExceptionLectureFichier");
  EXPECT_EQ(temps.GetPremiereDate(), cLundi11Mars2024);
  // The one recorded change is that of the weeks: replay goes through the setter, so it records
  // like a direct call, and neither the equal date nor the refused calls added anything.
  EXPECT_EQ(cote.persistanceTemps->Modifications.size(), 1u);
}

// A replayed grid change that would leave an unsound grid is refused with
// the set as it was: the hour labels and the division of the places of an
// hour rely on it.
TEST(ParametresKS_Temps, UnRejeuDeGrilleMalsaineEstRefuseSansRienChanger) {
  struct Cas {
    uint32_t Numero;
    const char* Argument;
    int32_t Valeur;
    bool Accepte;
  };
  // The grid is 20 places and 10 hours a day.
  const Cas cas[] = {
      {4, "APlacesParJour", 144, true}, {4, "APlacesParJour", 145, false}, {4, "APlacesParJour", 10, true},
      {4, "APlacesParJour", 9, false},  {4, "APlacesParJour", -20, false}, {5, "AHeuresParJour", 20, true},
      {5, "AHeuresParJour", 21, false}, {5, "AHeuresParJour", 0, false},   {5, "AHeuresParJour", 1, true},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.Argument).arg(c.Valeur).toStdString());
    CoteParametresKS cote;
    cote.base->InitialiserParametresNouvelleBase(ParametresCreationParDefaut());
    TParametresTemps& temps = *cote.Temps();
    // Bytes taken before the replay let the refused cases check the whole set and not just the
    // argument that was sent.
    const QByteArray avant = test::OctetsEcrits(temps);
    TDictionnaireParametres d;
    d.Ajouter(QString::fromLatin1(c.Argument), TParametreInteger::Creer(c.Valeur, {}).get());
    QString classe;
    const QString message = test::MessageDe([&] { temps.AppliquerModification(c.Numero, d); }, &classe);
    if (c.Accepte) {
      // MessageDe answers this text when the call raised nothing, so an accepted case is checked
      // through the same helper as a refused one.
      EXPECT_EQ(message, "pas d'exception");
      EXPECT_EQ(cote.persistanceTemps->Modifications.size(), 1u);
    } else {
      EXPECT_EQ(classe, "EGrilleTempsInvalide");
      EXPECT_TRUE(message.startsWith("Grille horaire refusée")) << message.toStdString();
      EXPECT_EQ(test::OctetsEcrits(temps), avant);
      EXPECT_TRUE(cote.persistanceTemps->Modifications.empty());
    }
  }
}

// --- a new base and the grid's figures ------------------------------------------------------

TEST(ParametresKS_Temps, UneNouvelleBaseParDefautALaGrilleAttendue) {
  CoteParametresKS cote;  // today is Thursday 14 March 2024, 8:30
  cote.base->InitialiserParametresNouvelleBase(ParametresCreationParDefaut());
  TParametresTemps& temps = *cote.Temps();
  // The first date is the Monday of the current week: from Thursday 14 March, 45365, back to
  // 45362.
  EXPECT_EQ(temps.GetPremiereDate(), cLundi11Mars2024);
  EXPECT_EQ(temps.GetPlacesParJour(), 20);
  EXPECT_EQ(temps.GetHeuresParJour(), 10);
  // 20 places over 10 hours give 2 places an hour. Six working days, bits 1 to 6 of 126, give 6 x
  // 20 = 120 places in the week, numbered 0 to 119; 120, one past the last, therefore serves as
  // the value for no place.
  EXPECT_EQ(temps.GetPlacesParHeure(), 2);
  EXPECT_EQ(temps.JoursOuvres().GetValeur(), 126);
  EXPECT_EQ(temps.GetNbPlacesSemaine(), 120);
  EXPECT_EQ(temps.GetNonPlace(), 120);
  EXPECT_EQ(temps.GetDernierePlaceSemaine(), 119);
  EXPECT_EQ(temps.GetDernierePlaceJour(), 19);
  EXPECT_EQ(temps.GetNbSequencesParJour(), 10);
  EXPECT_EQ(temps.GetNbMotsOccupation(), 4);
  EXPECT_EQ(temps.GetDomaineVerrouillage(), TypeDomaine());
  EXPECT_FALSE(temps.GetClotureAutomatique());
  // The date of the SMS update is the bench's current moment, 8:30 being 8.5 / 24 of a day.
  EXPECT_EQ(double(temps.GetDateMajSMS()), 45365.0 + 8.5 / 24);
  EXPECT_TRUE(cote.persistanceTemps->Modifications.empty()) << "assigned directly";
  EXPECT_TRUE(cote.evenements.Recus.isEmpty());
}

TEST(ParametresKS_Temps, LaDerniereDateEstLeDernierJourOuvreDeLaSemaine52) {
  CoteParametresKS cote;
  TParametresTemps& temps = *cote.Temps();
  TypeParametresCreationTemps creation = ParametresCreationParDefaut();
  creation.PremiereDate = cLundi11Mars2024;
  creation.JoursOuvres = 62;  // Monday to Friday
  cote.base->InitialiserParametresNouvelleBase(creation);
  // Week 52 starts 51 x 7 = 357 days after the first date, and Friday adds 4, hence 361. With
  // Saturday open, as in 126, it becomes 362.
  EXPECT_EQ(temps.GetDerniereDate(), cLundi11Mars2024 + 361);
  TIntervalDatetimeDynArray annee;
  temps.GetIntervallesAnnee(annee);
  EXPECT_EQ(annee, (TIntervalDatetimeDynArray{CreerIntervalleDateTime(cLundi11Mars2024, cLundi11Mars2024 + 361)}));
  temps.JoursOuvres().SetValeur(126);
  EXPECT_EQ(temps.GetDerniereDate(), cLundi11Mars2024 + 362);
  // The dates kept for week 1 follow the first date.
  temps.SetPremiereDate(cLundi11Mars2024 + 7);
  // Moving the first date by a week moves the last one as well: 362 + 7 = 369. Dates computed
  // before the change must not survive it.
  EXPECT_EQ(temps.GetDerniereDate(), cLundi11Mars2024 + 369);
  // Days and weeks both count from 1: day 3 adds 2 days and week 2 adds 7 to the new first date.
  EXPECT_EQ(temps.DateDuJourEtDeLaSemaine(3, 2), cLundi11Mars2024 + 7 + 2 + 7);
}

TEST(ParametresKS_Temps, DesParametresDeCreationMalsainsSontRefusesAvantToutChangement) {
  struct Cas {
    int32_t PlacesParHeure;
    int32_t HeuresParJour;
  };
  // Each pair breaks a bound: no hour, more than 24 hours, no place or a negative number of them,
  // and 15 x 10 = 150 places, above 144. The last two would overflow a 32-bit product: 65536 x
  // 65536 is 2^32, which wraps to 0, so the check must not depend on such a product.
  const Cas refuses[] = {{2, 0}, {2, 25}, {0, 10}, {-2, 10}, {15, 10}, {INT_MAX, 2}, {65536, 65536}};
  for (const Cas& c : refuses) {
    SCOPED_TRACE(QStringLiteral("%1 x %2").arg(c.PlacesParHeure).arg(c.HeuresParJour).toStdString());
    CoteParametresKS cote;
    cote.base->InitialiserParametresNouvelleBase(ParametresCreationParDefaut());
    // The initialisation just above has filled the journal; once emptied, it shows only what the
    // refused call does.
    cote.fabrique->Journal.clear();
    const QByteArray avant = test::OctetsEcrits(*cote.Temps());
    TypeParametresCreationTemps creation = ParametresCreationParDefaut();
    // A date unlike the current one makes a partial assignment visible in the bytes. It lies 766
    // whole weeks before 45362, so it is a Monday too.
    creation.PremiereDate = 40000;
    creation.PlacesParHeure = c.PlacesParHeure;
    creation.HeuresParJour = c.HeuresParJour;
    QString classe;
    test::MessageDe([&] { cote.base->InitialiserParametresNouvelleBase(creation); }, &classe);
    EXPECT_EQ(classe, "EGrilleTempsInvalide");
    EXPECT_EQ(test::OctetsEcrits(*cote.Temps()), avant);
    EXPECT_TRUE(cote.fabrique->Journal.isEmpty()) << "no other set was reset";
  }
  // The extremes that must stay valid: the longest day with all 24 hours, and a single place in a
  // single hour.
  EXPECT_TRUE(GrilleTempsValide(144, 24));
  EXPECT_TRUE(GrilleTempsValide(1, 1));
}

// --- bytes ------------------------------------------------------------------------------------

TEST(ParametresKS_Temps, LImageEtLImageDeRollbackOctetParOctet) {
  CoteParametresKS cote;
  TParametresTemps& temps = *cote.Temps();
  TypeParametresCreationTemps creation;
  creation.PremiereDate = cLundi11Mars2024;
  creation.JoursOuvres = 62;
  cote.base->InitialiserParametresNouvelleBase(creation);
  temps.SetDomaineVerrouillage(SemainesTemps({1, 52}));
  temps.SetClotureAutomatique(true);
  temps.SetDateMajSMS(45365.5);

  // Numbers are little-endian and follow one another without names or padding, 33 bytes in all.
  // Reordering or resizing a field changes this string and makes images already written
  // unreadable.
  const QString image =
      "00 00 00 00 40 26 E6 40 "  // PremiereDate, Double
      "02 00 00 00 00 00 10 00 "  // DomaineVerrouillage, weeks 1 and 52, Int64
      "01 "                       // ClotureAutomatique
      "00 00 00 00 B0 26 E6 40 "  // DateMajSMS, Double
      "14 00 00 00 "              // PlacesParJour 20
      "0A 00 00 00";              // HeuresParJour 10
  test::Banc<TBinaryFormatter> banc;
  // The full image leaves the working days out; the rollback image is the same bytes followed by 4
  // more for them, 3E being 62.
  temps.Serialiser(banc.formateur, TFSTout::Class());
  EXPECT_EQ(banc.Hexa(), image);

  test::Banc<TBinaryFormatter> rollback;
  TFSRollbackTransaction::Class().SerialiserObjet(temps.AsIInterface(), rollback.formateur);
  EXPECT_EQ(rollback.Hexa(), image + " 3E 00 00 00") << "the working days, Monday to Friday, as a Cardinal";

  // Read back into another set, working days included.
  CoteParametresKS autre;
  rollback.Relire();
  TFSRollbackTransaction::Class().DeserialiserObjet(autre.Temps()->AsIInterface(), rollback.formateur);
  EXPECT_EQ(test::OctetsEcrits(*autre.Temps()), test::OctetsEcrits(temps));
  EXPECT_EQ(autre.Temps()->JoursOuvres().GetValeur(), 62);
}

TEST(ParametresKS_Temps, UnMPDePremiereDateOctetParOctetEtRejoueDeLAutreCote) {
  CoteParametresKS serveur;
  serveur.base->InitialiserParametresNouvelleBase(ParametresCreationParDefaut());
  serveur.Temps()->SetPremiereDate(cLundi11Mars2024 + 7);
  ASSERT_EQ(serveur.persistanceTemps->Modifications.size(), 1u);
  // The recorded change and the block name TPS are enough to build the command as the server would
  // send it.
  Ptr<TCommandeModificationParametreBase> mp =
      serveur.Commande(serveur.persistanceTemps->Modifications[0], QStringLiteral("TPS"));
  // Strings are written as a 4-byte little-endian length, then their characters: 0D announces the
  // 13 letters of APremiereDate, and 12 the 18 letters of the class name that tells the reader
  // which kind of value follows.
  const QByteArray octets = QByteArray::fromHex(
      "02000000 4D50"                                   // "MP"
      "09000000 504152414D42415345"                     // "PARAMBASE"
      "03000000 545053"                                 // "TPS"
      "00000000"                                        // setter 0
      "01000000"                                        // one parameter
      "0D000000 415072656D6965726544617465"             // "APremiereDate"
      "12000000 54504152414D45545245444154455449"       // "TPARAMETREDATETIME"
      "4D45"
      "00000000 2027E640");                             // 45369.0
  const TByteDynArray ecrits = serveur.Octets(mp.get());
  // Both sides are turned into spaced hexadecimal so that a failure shows the differing byte.
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(ecrits.data()), qsizetype(ecrits.size())).toHex(' ').toUpper(),
            octets.toHex(' ').toUpper());

  CoteParametresKS client;
  client.base->InitialiserParametresNouvelleBase(ParametresCreationParDefaut());
  Ptr<IResultat> erreurs = client.lecteur->LireCommandes(ecrits);
  // A null result means that no command was refused.
  EXPECT_FALSE(erreurs);
  EXPECT_EQ(client.Temps()->GetPremiereDate(), cLundi11Mars2024 + 7);
  EXPECT_EQ(client.evenements.Recus, QStringList{"TParametresTemps/ApresModification/PREMDATE"});
}

// --- the SQL row --------------------------------------------------------------------------

TEST(ParametresKS_Temps, LaLigneSQLNommeLesJoursOuvresEnToutesLettres) {
  CoteParametresKS cote;
  TypeParametresCreationTemps creation;
  creation.PremiereDate = cLundi11Mars2024;
  creation.JoursOuvres = 62;
  cote.base->InitialiserParametresNouvelleBase(creation);
  TParametresTemps& temps = *cote.Temps();
  temps.SetDomaineVerrouillage(SemainesTemps({1, 9, 10}));
  TStructureTable table(TypeFormatSpecifiqueSQL::FSSQL_Aucun);
  ASSERT_TRUE(temps.DeclarerStructureSQL({}, &table));
  EXPECT_EQ(table.NomTable(), "KAL_PARAM_BASES_TEMPS");
  EXPECT_EQ(temps.NombreLignesSQL(), 1);
  TDictionnaireStructureChamp colonnes;
  QStringList noms;
  for (int32_t i = 0; i < table.NombreChamps(); ++i) {
    noms << table.GetChampDepuisIndex(i)->Nom();
    // The dictionary receives the very fields of the table, so the values filled in through it are
    // read back from the table below.
    colonnes.Add(table.GetChampDepuisIndex(i));
  }
  // Columns have their own order, which is not that of the binary image: the working days come
  // before the date of the SMS update.
  EXPECT_EQ(noms, (QStringList{"PREMIEREDATE", "DOMAINEVERROUILLAGE", "CLOTUREAUTOMATIQUE", "JOURSOUVRES",
                               "DATEMAJSMS", "PLACESPARJOUR", "HEURESPARJOUR"}));
  temps.RemplirValeursSQL(colonnes, 1);
  EXPECT_EQ(table.GetChampDepuisNom("JOURSOUVRES")->GetValeur(), "'lundi, mardi, mercredi, jeudi, vendredi'");
  EXPECT_EQ(table.GetChampDepuisNom("JOURSOUVRES")->GetDeclaration(), "VARCHAR (84)");
  EXPECT_EQ(table.GetChampDepuisNom("PREMIEREDATE")->GetValeur(), "'2024-03-11 00:00:00'");
  // Weeks are written with two digits, 9 becoming 09.
  EXPECT_EQ(table.GetChampDepuisNom("DOMAINEVERROUILLAGE")->GetValeur(), "'01,09,10'");
  EXPECT_EQ(table.GetChampDepuisNom("PLACESPARJOUR")->GetValeur(), "20");
}

}  // namespace
}  // namespace ks
