/*
 * Exercises data items, the work session and the converter dictionary through GoogleTest, mostly
 * with doubles derived from the real classes. The doubles note what is called on them in a journal
 * or a counter, and can be told to answer an error, to raise or to appear inactive. A test sets up
 * the double, drives it through the public calls, then compares the recorded calls and the tree of
 * results, a titled parent with its child errors. Journals and listeners belong to the test and
 * are handed over by address, so they are declared before the objects that use them.
 */
#include "database/donnees/NetDonnee.h"

#include <gtest/gtest.h>

#include "core/options/OptionsLibrairies.h"
#include "core/serialisation/BinaryFormatter.h"
#include "core/testing/FormateursTest.h"
#include "database/resultats/ResultatsNetBase.h"

namespace ks {
namespace netdonnee_test {

// An item whose steps write their names down and answer the errors asked for.
class TDonneeEtapes : public TCustomNetDonnee {
  KS_CLASSE(TDonneeEtapes, TCustomNetDonnee)
 public:
  using TCustomNetDonnee::TCustomNetDonnee;
  // Step names in call order. Nothing clears it, so a test comparing it needs a fresh item for
  // each run.
  QStringList Journal;
  // Compared by exact name with what each step passes to Etape: a misspelt entry makes no step
  // fail.
  QStringList EtapesEnErreur;
  // A count rather than a flag, so that a hook called twice for one change is seen.
  int DebutsEnvoi = 0;
  int FinsEnvoi = 0;

  void DebutEnvoiPartiel() override { ++DebutsEnvoi; }
  void FinEnvoiPartiel() override { ++FinsEnvoi; }
  void LireEntete(IFormatter*, Ptr<IResultat>& E) override { Etape("LireEntete", E); }
  void LireDonnees(IFormatter*, Ptr<IResultat>& E) override { Etape("LireDonnees", E); }
  void AvantLecture(Ptr<IResultat>& E) override { Etape("AvantLecture", E); }
  void ApresLecture(Ptr<IResultat>& E) override { Etape("ApresLecture", E); }
  void EcrireEntete(IFormatter*, Ptr<IResultat>& E) override { Etape("EcrireEntete", E); }
  void EcrireDonnees(IFormatter*, Ptr<IResultat>& E) override { Etape("EcrireDonnees", E); }
  void AvantEcriture(Ptr<IResultat>& E) override { Etape("AvantEcriture", E); }
  void ApresEcriture(Ptr<IResultat>& E) override { Etape("ApresEcriture", E); }

 private:
  // The name is noted before the error is made, so a failing step still shows in the journal. The
  // error replaces whatever AErreur held; with "LireDonnees" listed, its message is "LireDonnees
  // en échec".
  void Etape(const QString& ANom, Ptr<IResultat>& AErreur) {
    Journal << ANom;
    if (EtapesEnErreur.contains(ANom)) AErreur = Nouveau<TErreur>(ANom + QStringLiteral(" en échec"));
  }
};

// Direct children only, in their stored order. R is dereferenced at once and must not be null.
QStringList MessagesEnfants(IResultat* R) {
  QStringList messages;
  for (const Ptr<IResultat>& e : R->GetResultats()) messages << e->GetMessage();
  return messages;
}

}  // namespace netdonnee_test

using netdonnee_test::MessagesEnfants;
using netdonnee_test::TDonneeEtapes;

// In both directions the first and third steps fail, yet all four must be in the journal: an error
// answered by a step does not stop the sequence, and the exception comes with both errors
// gathered.
TEST(NetDonnee, LesQuatreEtapesTournentEtLeursErreursSontReuniesSousLeTitre) {
  struct Cas {
    bool Ecriture;
    // Must name two steps, in the order they run, because the final check reads entries 0 and 1 as
    // the expected children.
    QStringList EnErreur;
    QStringList Etapes;
    QString Titre;
  } cas[] = {
      {true, {"AvantEcriture", "EcrireDonnees"}, {"AvantEcriture", "EcrireEntete", "EcrireDonnees", "ApresEcriture"},
       "Erreur de sérialisation NetDonnee SALLES"},
      {false, {"AvantLecture", "LireDonnees"}, {"AvantLecture", "LireEntete", "LireDonnees", "ApresLecture"},
       "Erreur de désérialisation NetDonnee SALLES"},
  };
  for (const Cas& c : cas) {
    Detenu<TDonneeEtapes> donnee = NouveauDetenu<TDonneeEtapes>(nullptr, QStringLiteral("SALLES"));
    donnee->EtapesEnErreur = c.EnErreur;
    test::Banc<TBinaryFormatter> banc;
    Ptr<IResultat> resultat;
    try {
      if (c.Ecriture)
        donnee->Serialiser(banc.formateur, TFSTout::Class());
      else
        donnee->Deserialiser(banc.formateur, TFSTout::Class());
      // Not fatal by itself: the result then stays null and the ASSERT_TRUE below ends the test.
      ADD_FAILURE() << "pas d'exception";
    } catch (EExceptionSerializationNetDonnee& e) {
      // The exception's type tells the direction, so a write that raised the reading exception
      // would fail here.
      EXPECT_TRUE(c.Ecriture);
      resultat = e.GetResultat();
    } catch (EExceptionDeserializationNetDonnee& e) {
      EXPECT_FALSE(c.Ecriture);
      resultat = e.GetResultat();
    }
    EXPECT_EQ(donnee->Journal, c.Etapes);
    // Fatal because the next lines dereference the result. It leaves the whole test, so a failure
    // in the write case also skips the read case.
    ASSERT_TRUE(resultat);
    EXPECT_EQ(resultat->GetMessage(), c.Titre);
    EXPECT_EQ(MessagesEnfants(resultat.get()),
              QStringList({c.EnErreur[0] + " en échec", c.EnErreur[1] + " en échec"}));
  }
}

TEST(NetDonnee, SansErreurRienNEstLeve) {
  Detenu<TDonneeEtapes> donnee = NouveauDetenu<TDonneeEtapes>(nullptr, QStringLiteral("SALLES"));
  test::Banc<TBinaryFormatter> banc;
  EXPECT_NO_THROW(donnee->Serialiser(banc.formateur, TFSTout::Class()));
  EXPECT_NO_THROW(donnee->Deserialiser(banc.formateur, TFSTout::Class()));
}

// The first call with true counts as a change, so partial sending starts off. Repeating a value
// must leave the counters at 1.
TEST(NetDonnee, EnvoiPartielAppelleSesCrochetsSeulementAuChangement) {
  Detenu<TDonneeEtapes> donnee = NouveauDetenu<TDonneeEtapes>(nullptr, QStringLiteral("SALLES"));
  donnee->SetEnvoiPartiel(true);
  donnee->SetEnvoiPartiel(true);
  EXPECT_EQ(donnee->DebutsEnvoi, 1);
  donnee->SetEnvoiPartiel(false);
  donnee->SetEnvoiPartiel(false);
  EXPECT_EQ(donnee->FinsEnvoi, 1);
}

TEST(NetDonnee, LaDestructionEstAnnonceeAuxAbonnes) {
  struct Abonne {
    TCustomNetDonnee* Annoncee = nullptr;
    // Keeps the address without dereferencing it, as the item is being destroyed when this is
    // called.
    void SurDestruction(TCustomNetDonnee* D) { Annoncee = D; }
  } abonne;
  Detenu<TDonneeEtapes> donnee = NouveauDetenu<TDonneeEtapes>(nullptr, QStringLiteral("SALLES"));
  // Taken before the reset, after which the holder no longer gives it; it serves only for the
  // comparison.
  TCustomNetDonnee* adresse = donnee.get();
  donnee->SurDestruction().Ajouter(Methode<&Abonne::SurDestruction>(&abonne));
  donnee.reset();
  EXPECT_EQ(abonne.Annoncee, adresse);
}

TEST(NetDonnee, AjouterErreurCreeLeParentAuPremierEnfantSeulement) {
  Ptr<IResultat> parent;
  // The cast gives the null pointer a type, as AjouterErreur is also called below with an
  // IInterface pointer. A null child must not create a parent.
  AjouterErreur(static_cast<IResultat*>(nullptr), parent, QStringLiteral("Titre"));
  EXPECT_FALSE(parent);
  AjouterErreurFormat(Nouveau<TErreur>(QStringLiteral("un")).get(), parent, QStringLiteral("Table %s"),
                      QStringLiteral("SALLES"));
  // Held as IInterface, so the call has to reach the result behind it. The parent already exists,
  // so "autre titre" is dropped and "Table SALLES" stays.
  Ptr<IInterface> deux = Nouveau<TErreur>(QStringLiteral("deux"));
  AjouterErreur(deux.get(), parent, QStringLiteral("autre titre"));
  ASSERT_TRUE(parent);
  EXPECT_EQ(parent->GetMessage(), "Table SALLES");
  EXPECT_EQ(MessagesEnfants(parent.get()), QStringList({"un", "deux"}));
}

// --- the work session ---------------------------------------------------------

namespace netdonnee_test {
class TSessionEssai : public TNetSessionDeTravail {
  KS_CLASSE(TSessionEssai, TNetSessionDeTravail)
 public:
  using TNetSessionDeTravail::TNetSessionDeTravail;
  bool Active = true;
  // Lets a test switch the session's activity without any real connection state.
  bool EstActive() override { return Active; }
};

struct TEcouteSession {
  int Evenements = 0;
  void SurChangement(ISessionDeTravail*) { ++Evenements; }
};
}  // namespace netdonnee_test

// Five calls that could notify give two events: the first marking and the closing of a marked
// session. Closing an unmarked one, marking twice and marking while inactive add nothing.
TEST(NetDonnee, LaSessionNeNotifieQuAuChangementDeMarque) {
  TGestionnaireInvocateursMultiples invocateurs;
  netdonnee_test::TEcouteSession ecoute;
  invocateurs.GetInvocateurMultiple<TSessionDeTravailChangeEvent>().Ajouter(
      Methode<&netdonnee_test::TEcouteSession::SurChangement>(&ecoute));
  Ptr<netdonnee_test::TSessionEssai> session = Nouveau<netdonnee_test::TSessionEssai>(&invocateurs, nullptr);

  session->Fermer();  // not marked: nothing
  EXPECT_EQ(ecoute.Evenements, 0);
  session->Marquer();
  session->Marquer();
  EXPECT_TRUE(session->EstMarquee());
  EXPECT_EQ(ecoute.Evenements, 1);
  session->Fermer();
  EXPECT_FALSE(session->EstMarquee());
  EXPECT_EQ(ecoute.Evenements, 2);

  session->Active = false;  // inactive: marking is not wanted
  session->Marquer();
  EXPECT_FALSE(session->EstMarquee());
  EXPECT_EQ(ecoute.Evenements, 2);
}

// --- converters --------------------------------------------------------------------

namespace netdonnee_test {
// A converter of both kinds that writes down its runs and answers or raises what it is told.
class TConvertisseurEssai : public TObjetInterfacable,
                            public virtual IConvertisseurPostLecture,
                            public virtual IConvertisseurPostTable {
  KS_CLASSE(TConvertisseurEssai, TObjetInterfacable)
  KS_INTERFACES(IConvertisseurPostLecture, IConvertisseurPostTable)
 public:
  // AJournal is borrowed and must outlive the converter. ALeve takes precedence over AErreur.
  TConvertisseurEssai(QStringList* AJournal, QString ANom, QString AErreur = {}, bool ALeve = false)
      : TObjetInterfacable(false), FJournal(AJournal), FNom(std::move(ANom)), FErreur(std::move(AErreur)),
        FLeve(ALeve) {}
  void TraiterPostLecture(Ptr<IResultat>& E) override { Agir(FNom, E); }
  // The class name joins the trace, as in "A/TClasseTableUn", so a test can tell for which table
  // the converter ran.
  void TraiterPostTable(const TClass* AClasse, Ptr<IResultat>& E) override {
    Agir(FNom + "/" + AClasse->ClassName(), E);
  }

 private:
  // Traces first, so that a converter that raises still proves it was run.
  void Agir(const QString& ATrace, Ptr<IResultat>& E) {
    *FJournal << ATrace;
    if (FLeve) throw Exception(FNom + QStringLiteral(" a levé"));
    if (!FErreur.isEmpty()) E = Nouveau<TErreur>(FErreur);
  }
  QStringList* FJournal;
  QString FNom;
  QString FErreur;
  bool FLeve;
};

// This class and the next have no content: they serve as two distinct table classes to register
// converters under.
class TClasseTableUn : public TObject {
  KS_CLASSE(TClasseTableUn, TObject)
};
class TClasseTableDeux : public TObject {
  KS_CLASSE(TClasseTableDeux, TObject)
};
}  // namespace netdonnee_test

TEST(NetDonnee, TranslateursCardinaux) {
  TDictionnaireConvertisseurs dico;
  dico.AjouterTranslateurCardinal(QStringLiteral("SALLES"));
  dico.AjouterTranslation(QStringLiteral("SALLES"), 0, 9);
  dico.AjouterTranslation(QStringLiteral("SALLES"), 5, 50);
  dico.AjouterTranslation(QStringLiteral("AUTRE"), 5, 7);  // no translator: nothing
  EXPECT_EQ(dico.Translater(QStringLiteral("SALLES"), 5), 50u);
  EXPECT_EQ(dico.Translater(QStringLiteral("SALLES"), 0), 0u);  // 0 stays 0 whatever its pair
  // An unknown ident gives 0, just as a missing translator does, so the answer alone does not tell
  // the two apart.
  EXPECT_EQ(dico.Translater(QStringLiteral("SALLES"), 6), 0u);
  EXPECT_EQ(dico.Translater(QStringLiteral("AUTRE"), 5), 0u);
  // A second pair for ident 5 raises, and the check after it shows that the first value, 50, is
  // kept.
  EXPECT_THROW(dico.AjouterTranslation(QStringLiteral("SALLES"), 5, 51), EListError);
  EXPECT_EQ(dico.Translater(QStringLiteral("SALLES"), 5), 50u);
}

TEST(NetDonnee, ConvertisseursPostTableParClasseEtDansLOrdre) {
  using namespace netdonnee_test;
  QStringList journal;
  TDictionnaireConvertisseurs dico;
  const TClass* un = &TClasseTableUn::Class();
  const TClass* deux = &TClasseTableDeux::Class();
  dico.AjouterConvertisseurPostTable("A", NouveauDetenu<TConvertisseurEssai>(&journal, "A", "erreur A"), {un, deux});
  dico.AjouterConvertisseurPostTable("B", NouveauDetenu<TConvertisseurEssai>(&journal, "B"), {un});
  // A second object under a taken name is not registered.
  dico.AjouterConvertisseurPostTable("A", NouveauDetenu<TConvertisseurEssai>(&journal, "A2"), {un});

  // Passed to both calls without a reset, so errors accumulate: A answers once per class, hence
  // "erreur A" twice under one parent.
  Ptr<IResultat> erreur;
  dico.TraiterPostTable(un, erreur);
  dico.TraiterPostTable(deux, erreur);
  EXPECT_EQ(journal, QStringList({"A/TClasseTableUn", "B/TClasseTableUn", "A/TClasseTableDeux"}));
  ASSERT_TRUE(erreur);
  EXPECT_EQ(erreur->GetMessage(), "Erreurs");
  EXPECT_EQ(MessagesEnfants(erreur.get()), QStringList({"erreur A", "erreur A"}));

  // Removing the name also takes the converter out of the class lists. A was the only one
  // registered for the second class, so nothing runs for it afterwards.
  dico.Supprimer("A");
  EXPECT_FALSE(dico.ContainsKey("A"));
  journal.clear();
  dico.TraiterPostTable(deux, erreur);
  EXPECT_TRUE(journal.isEmpty());
}

TEST(NetDonnee, UneExceptionDeConvertisseurPostTableNePasseQuEnDebug) {
  using namespace netdonnee_test;
  QStringList journal;
  TDictionnaireConvertisseurs dico;
  const TClass* un = &TClasseTableUn::Class();
  dico.AjouterConvertisseurPostTable("L", NouveauDetenu<TConvertisseurEssai>(&journal, "L", "", true), {un});
  // Registered after the one that raises: its trace, the second of the two counted below, shows
  // the run went on.
  dico.AjouterConvertisseurPostTable("M", NouveauDetenu<TConvertisseurEssai>(&journal, "M"), {un});
  Ptr<IResultat> erreur;
  EXPECT_NO_THROW(dico.TraiterPostTable(un, erreur));
  EXPECT_FALSE(erreur);
  EXPECT_EQ(journal.size(), 2);

  // The option is global to the process, so its value is saved and put back for the tests that
  // follow. EXPECT_THROW does not leave the test on failure, so the restoring line is still
  // reached.
  const bool debug = OptionsLibrairies.debug;
  OptionsLibrairies.debug = true;
  EXPECT_THROW(dico.TraiterPostTable(un, erreur), Exception);
  OptionsLibrairies.debug = debug;
}

TEST(NetDonnee, ConvertisseursPostLectureDansLOrdreDInscription) {
  using namespace netdonnee_test;
  QStringList journal;
  TDictionnaireConvertisseurs dico;
  // Z comes before A so that registration order differs from alphabetical order. Its exception
  // does not stop A and becomes a child error carrying the exception's message, whereas the
  // post-table run with debug off reports nothing.
  dico.AjouterConvertisseur("Z", NouveauDetenu<TConvertisseurEssai>(&journal, "Z", "", true));
  dico.AjouterConvertisseur("A", NouveauDetenu<TConvertisseurEssai>(&journal, "A", "erreur A"));
  dico.AjouterTranslateurCardinal("T");  // no post-read converter
  Ptr<IResultat> erreur;
  dico.TraiterPostLecture(erreur);
  EXPECT_EQ(journal, QStringList({"Z", "A"}));
  ASSERT_TRUE(erreur);
  EXPECT_EQ(erreur->GetMessage(), "---------------------------------------\r\nCONVERTISSEURS TraiterPostLecture");
  EXPECT_EQ(MessagesEnfants(erreur.get()), QStringList({"Z a levé", "erreur A"}));
}

}  // namespace ks
