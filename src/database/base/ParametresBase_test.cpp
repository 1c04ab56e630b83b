/*
 * Exercises a parameter set bound to an in-memory base: what a setter does to the set, the open
 * transactions, the persistence and the listeners. A setter that really changes a value leaves a
 * snapshot on each open level as extra information, hands a numbered command to the persistence
 * and notifies an event. Rolling a level back restores its snapshot without passing through that
 * protocol again. The fixture supplies the base, its manager, a recording persistence and a
 * listener. The later tests replay recorded commands on a second base, check the named-parameter
 * dictionary that carries their arguments, and pass the set through both serialisation selections.
 */
#include "database/base/ParametresBase.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/objects/Exception.h"
#include "core/serialisation/BinaryFormatter.h"
#include "core/system/Stream.h"
#include "database/resultats/ResultatsNetBase.h"
#include "database/testing/BaseEssai.h"

namespace ks {
namespace parametres_base_test {

using essai::TBaseEssai;
using essai::TEcouteurEssai;
using essai::TGestionnaireTransactionsEssai;
using essai::TParametresEssai;
using essai::TPersistanceParametresEssai;

// The lookup compares names exactly, so this text must match the name the set gives its snapshot.
// With another name the checks expecting nil would pass without proving anything.
const QString cNomInfo = QStringLiteral("InfoRollback_TParametresEssai");

// A test base whose set is bound to a transaction manager and a persistence
// that records the commands, with a listener on every parameter-set event.
class ParametresBase : public ::testing::Test {
 protected:
  void SetUp() override {
    p.SetPersistance(persistance.get());
    ASSERT_TRUE(base->Publisher()->GestionAbonnementParametreBase(true, nullptr, TypeOperation::cNotifGenerique, {},
                                                                  ecouteur.Callback()));
  }
  Ptr<ITransactionBase> Debuter() {
    Ptr<ITransactionBase> t;
    base->DebuterTransaction(false, t);
    return t;
  }
  // What the set holds, in one line.
  QString Etat() const {
    // All four values go into one string, so a single comparison covers the whole set. With site
    // Nord, delay 7 and weeks 9 and 12, the text ends in "Nord 7 [9,12]"; no weeks gives "[]".
    QStringList semaines;
    for (int32_t s : p.Semaines()) semaines.append(QString::number(s));
    return QStringLiteral("%1 %2 %3 [%4]")
        .arg(p.ArchivageActif())
        .arg(p.NomSite())
        .arg(p.Delai())
        .arg(semaines.join(QLatin1Char(',')));
  }

  // Members are initialised from top to bottom and destroyed in reverse. The manager and p are
  // both built from base, so base must stay declared before them.
  std::unique_ptr<TBaseEssai> base = NouvelleBaseXi<TBaseEssai>();
  Detenu<TGestionnaireTransactionsEssai> gestionnaire = NouveauDetenu<TGestionnaireTransactionsEssai>(base.get());
  Ptr<TPersistanceParametresEssai> persistance = Nouveau<TPersistanceParametresEssai>();
  TParametresEssai& p = *base->Parametres;
  TEcouteurEssai ecouteur;
};

TEST_F(ParametresBase, LaMemeValeurNeProduitNiInstantaneNiCommandeNiEvenement) {
  p.SetNomSite(QStringLiteral("Nord"));
  p.SetSemaines({1, 2});
  // The two preparatory changes were recorded and announced as well; without clearing, the
  // emptiness checks below would fail.
  persistance->Modifications.clear();
  ecouteur.Recus.clear();

  Ptr<ITransactionBase> t = Debuter();
  // False and 0 are what a new set already holds, while the site and weeks repeat values assigned
  // above: equality is thus tested against defaults and against assigned values.
  p.SetArchivageActif(false);
  p.SetNomSite(QStringLiteral("Nord"));
  p.SetDelai(0);
  p.SetSemaines({1, 2});
  EXPECT_EQ(t->GetInfoSupplementaire(cNomInfo), nullptr);
  EXPECT_TRUE(persistance->Modifications.empty());
  EXPECT_TRUE(ecouteur.Recus.isEmpty());
  t->Commit();
}

TEST_F(ParametresBase, UnChangementEstJournaliseEtAnnonce) {
  p.SetArchivageActif(true);
  p.SetSemaines({3, 5});

  // Stops the test here when a command is missing, since the lines below index both entries.
  ASSERT_EQ(persistance->Modifications.size(), 2u);
  const auto& m = persistance->Modifications[0];
  // Commands carry the setter's number, not the rank of the change: the second one recorded below
  // has number 3. The argument's name and number are what a replay needs to find the setter and
  // its value.
  EXPECT_EQ(m.Numero, 0u);
  EXPECT_EQ(m.Noms, QStringList{QStringLiteral("AArchivageActif")});
  EXPECT_FALSE(m.Forcer);
  EXPECT_TRUE(Transtyper<IParametreBooleen>(m.Parametres[0].get())->GetValeur());
  EXPECT_EQ(persistance->Modifications[1].Numero, 3u);
  EXPECT_EQ(persistance->Modifications[1].Noms, QStringList{QStringLiteral("ASemaines")});

  EXPECT_EQ(ecouteur.Recus, (QStringList{QStringLiteral("TParametresEssai/ApresModification/ARCHIVAGEACTIF"),
                                         QStringLiteral("TParametresEssai/ApresModification/SEMAINES")}));
}

TEST_F(ParametresBase, SansCommandesLeChangementEstQuandMemeAnnonce) {
  persistance->AvecCommandes = false;
  p.SetDelai(12);
  EXPECT_TRUE(persistance->Modifications.empty());
  EXPECT_EQ(ecouteur.Recus, QStringList{QStringLiteral("TParametresEssai/ApresModification/DELAI")});

  // Without any persistence, too; and at the exact path of the value.
  p.SetPersistance(nullptr);
  // This listener subscribes at the full path, so the text it records is only what follows that
  // path, hence empty; the fixture's general listener gets the three-part text for the same kind
  // of change.
  TEcouteurEssai exact;
  ASSERT_TRUE(base->Publisher()->GestionAbonnementParametreBase(
      true, &p, TypeOperation::cNotifApresModification, QStringLiteral("DELAI"), exact.Callback()));
  p.SetDelai(13);
  EXPECT_EQ(exact.Recus, QStringList{QString()});
  // Unsubscribing repeats the arguments of the subscription with false in front. The change to 14
  // must then leave the count at 1.
  EXPECT_TRUE(base->Publisher()->GestionAbonnementParametreBase(
      false, &p, TypeOperation::cNotifApresModification, QStringLiteral("DELAI"), exact.Callback()));
  p.SetDelai(14);
  EXPECT_EQ(exact.Recus.size(), 1);
}

TEST_F(ParametresBase, DeuxChangementsDansUneTransactionPrennentUnSeulInstantane) {
  p.SetNomSite(QStringLiteral("Nord"));
  const QString avant = Etat();
  persistance->Modifications.clear();
  ecouteur.Recus.clear();

  Ptr<ITransactionBase> t = Debuter();
  p.SetNomSite(QStringLiteral("Sud"));
  // Kept as a bare pointer only to compare identity later; the transaction owns the snapshot.
  auto* instantane = t->GetInfoSupplementaire(cNomInfo);
  ASSERT_NE(instantane, nullptr);
  p.SetNomSite(QStringLiteral("Est"));
  p.SetDelai(7);
  p.SetSemaines({9});
  // The snapshot found is still the one taken before "Sud". Had a later setter replaced it, the
  // rollback would return to "Sud" or "Est" instead of "Nord".
  EXPECT_EQ(t->GetInfoSupplementaire(cNomInfo), instantane);

  // Counted before the rollback, because the four changes above have already produced commands and
  // events of their own.
  const size_t commandes = persistance->Modifications.size();
  const qsizetype evenements = ecouteur.Recus.size();
  t->Rollback();
  EXPECT_EQ(Etat(), avant);
  // Put back field by field: neither commands nor events.
  EXPECT_EQ(persistance->Modifications.size(), commandes);
  EXPECT_EQ(ecouteur.Recus.size(), evenements);
}

// Two levels open, no earlier change: the first change takes one snapshot
// per level, and either way of undoing restores the state from before it.
TEST_F(ParametresBase, NiveauxImbriquesUnInstantaneParNiveauDansLesDeuxOrdres) {
  enum class Fin { RollbackInterne, CommitInternePuisRollbackExterne };
  // Each pass ends with the outer rollback, so the second starts from the same state as the first,
  // and its two preparatory assignments change nothing.
  for (const Fin fin : {Fin::RollbackInterne, Fin::CommitInternePuisRollbackExterne}) {
    SCOPED_TRACE(int(fin));
    p.SetNomSite(QStringLiteral("Nord"));
    p.SetSemaines({1});
    const QString avant = Etat();

    // The outer level must be opened first and ended last. Ending it while the inner one is open
    // would roll both back and raise "GestionOubliFinTransaction".
    Ptr<ITransactionBase> externe = Debuter();
    Ptr<ITransactionBase> interne = Debuter();
    ASSERT_EQ(interne->GetNiveau(), 1);
    p.SetNomSite(QStringLiteral("Sud"));
    p.SetSemaines({1, 2, 3});
    auto* instantaneExterne = externe->GetInfoSupplementaire(cNomInfo);
    ASSERT_NE(interne->GetInfoSupplementaire(cNomInfo), nullptr);
    ASSERT_NE(instantaneExterne, nullptr);

    if (fin == Fin::RollbackInterne) {
      interne->Rollback();
      EXPECT_EQ(Etat(), avant);
      // The outer level keeps its own snapshot; a change there needs no new one.
      p.SetDelai(99);
      EXPECT_EQ(externe->GetInfoSupplementaire(cNomInfo), instantaneExterne);
      externe->Rollback();
    } else {
      // Committing the inner level keeps "Sud" and does not apply its snapshot. The outer
      // snapshot, taken at the same change, still holds "Nord", so the outer rollback can undo
      // what the inner level committed.
      interne->Commit();
      EXPECT_EQ(p.NomSite(), QStringLiteral("Sud"));
      externe->Rollback();
    }
    EXPECT_EQ(Etat(), avant);
  }
}

// A level opened after the outer one changed the set takes its own snapshot
// of the changed state; the outer one keeps the older one.
TEST_F(ParametresBase, UnNiveauOuvertApresUnChangementGardeLEtatChange) {
  Ptr<ITransactionBase> externe = Debuter();
  p.SetDelai(1);
  Ptr<ITransactionBase> interne = Debuter();
  // Opening a level copies nothing; the snapshot comes with the first change made inside it. The
  // delay goes 0, 1, 2: the outer level saved 0 and the inner one saves 1, so the rollbacks give
  // 1, then 0.
  EXPECT_EQ(interne->GetInfoSupplementaire(cNomInfo), nullptr);
  p.SetDelai(2);
  EXPECT_NE(interne->GetInfoSupplementaire(cNomInfo), nullptr);
  interne->Rollback();
  EXPECT_EQ(p.Delai(), 1);
  externe->Rollback();
  EXPECT_EQ(p.Delai(), 0);
}

TEST_F(ParametresBase, UnJeuSansGestionnaireChangeSansInstantane) {
  // Without the manager the set finds no transaction, so there is no level to attach a snapshot
  // to. The change must still be applied and announced.
  gestionnaire.reset();
  ASSERT_EQ(p.TransactionBase(), nullptr);
  p.SetDelai(5);
  EXPECT_EQ(p.Delai(), 5);
  EXPECT_EQ(ecouteur.Recus, QStringList{QStringLiteral("TParametresEssai/ApresModification/DELAI")});
}

// A recorded change, replayed from its named parameters on another base,
// goes through the whole protocol there (snapshot, command, event).
TEST_F(ParametresBase, AppliquerModificationRejoueLeSetterDuNumero) {
  // One change per setter, covering a boolean, a string, a negative integer and an array, so that
  // each kind of argument is carried through the replay.
  p.SetArchivageActif(true);
  p.SetNomSite(QStringLiteral("Ouest"));
  p.SetDelai(-4);
  p.SetSemaines({2, 4});

  auto autre = NouvelleBaseXi<TBaseEssai>();
  auto autreGestionnaire = NouveauDetenu<TGestionnaireTransactionsEssai>(autre.get());
  auto autrePersistance = Nouveau<TPersistanceParametresEssai>();
  autre->Parametres->SetPersistance(autrePersistance.get());
  TEcouteurEssai autreEcouteur;
  autre->Publisher()->GestionAbonnementParametreBase(true, autre->Parametres, TypeOperation::cNotifGenerique, {},
                                                     autreEcouteur.Callback());
  Ptr<ITransactionBase> t;
  autre->DebuterTransaction(false, t);
  for (const auto& m : persistance->Modifications) {
    TDictionnaireParametres d;
    // Noms and Parametres run in parallel: entry i of one names entry i of the other. A new
    // dictionary per command gives each setter only its own arguments.
    for (qsizetype i = 0; i < m.Noms.size(); ++i) d.Ajouter(m.Noms[i], m.Parametres[size_t(i)].get());
    autre->Parametres->AppliquerModification(m.Numero, d);
  }
  EXPECT_EQ(autre->Parametres->ArchivageActif(), true);
  EXPECT_EQ(autre->Parametres->NomSite(), QStringLiteral("Ouest"));
  EXPECT_EQ(autre->Parametres->Delai(), -4);
  EXPECT_EQ(autre->Parametres->Semaines(), (TIntegerDynArray{2, 4}));
  EXPECT_EQ(autrePersistance->Modifications.size(), 4u);
  EXPECT_EQ(autreEcouteur.Recus.size(), 4);
  t->Rollback();
  EXPECT_EQ(autre->Parametres->NomSite(), QString());

  // A dictionary without the setter's argument refuses, and the set stays as it was.
  TDictionnaireParametres vide;
  // The missing argument must be detected before anything is assigned, which is why the site is
  // read again afterwards.
  EXPECT_THROW(autre->Parametres->AppliquerModification(1, vide), EExceptionLectureFichier);
  EXPECT_EQ(autre->Parametres->NomSite(), QString());
}

TEST(DictionnaireParametres, LecturesParNomEtParType) {
  TDictionnaireParametres d;
  // The reference returned by Creer ends with this statement, so the dictionary has to hold its
  // own for the reads below.
  d.Ajouter(QStringLiteral("AActif"), TParametreBooleen::Creer(true, QStringLiteral("AActif")).get());
  d.Ajouter(QStringLiteral("ANombre"), TParametreCardinal::Creer(7u, QStringLiteral("ANombre")).get());
  // A duplicate name is refused, not replaced: the count stays 2 and AActif still reads true, the
  // first value.
  EXPECT_THROW(d.Ajouter(QStringLiteral("AActif"), TParametreBooleen::Creer(false, QStringLiteral("AActif")).get()),
               EListError);
  EXPECT_EQ(d.Nombre(), 2);

  EXPECT_TRUE(d.GetBooleen(QStringLiteral("AActif")));
  uint32_t n = 0;
  EXPECT_TRUE(d.TryGetCardinal(QStringLiteral("ANombre"), n));
  EXPECT_EQ(n, 7u);

  // Absent (names are compared case included): False, the value untouched.
  n = 42;
  EXPECT_FALSE(d.TryGetCardinal(QStringLiteral("anombre"), n));
  EXPECT_EQ(n, 42u);
  EXPECT_EQ(d.GetParametre(QStringLiteral("Autre")), nullptr);

  // Present with another type: the interface-cast error, the value untouched.
  EXPECT_THROW(d.TryGetCardinal(QStringLiteral("AActif"), n), EIntfCastError);
  EXPECT_EQ(n, 42u);
  EXPECT_THROW(d.GetString(QStringLiteral("ANombre")), EIntfCastError);
}

TEST(DictionnaireParametres, UnNomAbsentLeveNomDeParametresInconnu) {
  const TDictionnaireParametres d;
  const QString nom = QStringLiteral("AAbsent");
  // Each read runs in its own try block, so one that fails to raise is reported and the others
  // still run. Catching by hand gives access to the message, which EXPECT_THROW would not check.
  const std::function<void()> lectures[] = {
      [&] { d.GetBooleen(nom); },  [&] { d.GetInteger(nom); },  [&] { d.GetCardinal(nom); },
      [&] { d.GetString(nom); },   [&] { d.GetDateTime(nom); }, [&] { d.GetInt64(nom); },
      [&] { d.GetIntegerArray(nom); },
  };
  for (const auto& lecture : lectures) {
    try {
      lecture();
      ADD_FAILURE() << "no exception";
    } catch (const EExceptionLectureFichier& e) {
      EXPECT_EQ(e.Message(), QStringLiteral("Nom de paramètres inconnu"));
    }
  }
}

// The snapshot goes through the rollback selection; the persistence
// selection reads through LirePourPersistance; both fall back on the
// elements of other objects.
TEST_F(ParametresBase, LesSelectionsPassentParLeJeu) {
  p.SetNomSite(QStringLiteral("Nord"));
  p.SetSemaines({8});
  const QString avant = Etat();
  auto formateur = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, true, nullptr);
  TFSRollbackTransaction::Class().SerialiserObjet(p.AsIInterface(), formateur.get());
  // Both values are moved away from the saved ones; otherwise a read that restored nothing would
  // go unnoticed.
  p.SetNomSite(QStringLiteral("Sud"));
  p.SetSemaines({});
  // Writing left the position at the end of the stream, and reading has to start from the first
  // byte.
  formateur->GetFlux()->SetPosition(0);
  TFSPersistanceParametresBase::Class().DeserialiserObjet(p.AsIInterface(), formateur.get());
  EXPECT_EQ(Etat(), avant);
  // Both selections must agree on the layout: a field skipped by the reader would leave bytes
  // behind even if the visible state matched.
  EXPECT_EQ(formateur->GetFlux()->Position(), formateur->GetFlux()->Size());
}

}  // namespace parametres_base_test
}  // namespace ks
