// The teacher statuses and the two parameter sets' services: the rights and
// bound order, protected statuses, the one default, the weeks, and the
// deletion that moves the teachers (through the teachers' service) and
// hands the default on; the teachers' authorisation profiles and their
// predefined profile.
#include "services/people/ServicesStatutsProfesseurs.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "database/resultats/ResultatsNetBase.h"
#include "database/resultats/ResultatsOperations.h"
#include "database/xi/Xi.h"
#include "model/base/BaseXiKS.h"
#include "model/base/FabriqueParametresKS.h"
#include "model/interfaces/ServiceKS_Professeur.h"
#include "model/parametres/ParametresKS_NotationStatut.h"
#include "model/parametres/ParametresKS_ProprietesTraduction.h"
#include "model/tables/TableKS_AutorisationProfesseur.h"
#include "model/tables/TableKS_QuotitesProfesseur.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/tables/TableKS_StatutProfesseur.h"
#include "services/people/ServiceAutorisationProfesseur.h"
#include "services/testing/ServicesKSEssai.h"

namespace ks {
namespace services_statuts_professeurs_test {
using O = TypeOptionOperationTableau;
using test::TStandServicesKS;
using test::ResultatLeve;

// Refuses every change of the resource ARefuse (the teachers' service then
// fails to move that teacher).
class THookRefusEssai : public THookXi {
  KS_CLASSE(THookRefusEssai, THookXi)
 public:
  THookRefusEssai(TCustomXi* ATable, uint32_t ARefuse) : THookXi(ATable), FRefuse(ARefuse) {}
  // Returning False vetoes the change. Just the row numbered FRefuse is refused, so the changes of
  // the other resources go through and a failure can come in the middle of a series of moves.
  bool AvantModification(uint32_t ANumero, const void*, const void*) override { return ANumero != FRefuse; }
  // The hook keeps nothing per transaction: it hands out no state object here, so the rollback and
  // commit below have nothing to undo or release.
  TObject* DebutTransaction() override { return nullptr; }
  void RollbackTransaction(TObject*) override {}
  void CommitTransaction(TObject*) override {}

 private:
  uint32_t FRefuse;
};

// The resources' changes the journal holds, in order ("res~<n>").
QStringList ChangementsRessources(const QStringList& AJournal) {
  // The statuses and the resources are journalled into the same list, so a deletion mixes "st" and
  // "res" entries. Keeping those that start with "res~" leaves the resource changes in the order
  // they were written.
  QStringList r;
  for (const QString& l : AJournal)
    if (l.startsWith(QLatin1String("res~"))) r << l;
  return r;
}

// Two statuses of the user's beside the base's six protected ones: A of
// ratio 0.4887 exactly, B of ratio 0.5; the statuses' table journalled
// ("st"), and the resources ("res") once teachers are made.
struct StandStatuts {
  // Stand has to stay the first member: the initialisers below run in declaration order, and the
  // table, the service and the two created statuses all reach through it.
  TStandServicesKS Stand;
  TXiStatutProfesseur& Table = *Stand.Base->XiStatutProfesseur();
  Ptr<IServiceStatutProfesseur> Service = Stand.Local<IServiceStatutProfesseur>();
  // The ratio here is what the quota holds beyond T1, over T1: (14887 - 10000) / 10000 = 0.4887
  // for A, and (15000 - 10000) / 10000 = 0.5 for B. A is therefore at distance 0 from the
  // replacement ratio and B at 0.0113.
  uint32_t A = CreerStatut("A", 14887, 10000);
  uint32_t B = CreerStatut("B", 15000, 10000);
  // One of the base's protected statuses, found by its name. It is also the default of a new base,
  // which several tests rely on.
  uint32_t Protege = Table.NumeroParNom(QStringLiteral("Statut 1"));
  // The journal is attached in the body, after the member initialisers have created A and B. It
  // therefore starts empty, and a test that makes no teacher can check it without clearing it
  // first.
  StandStatuts() {
    Stand.Journaliser(&Table, QStringLiteral("st"));
    Stand.Journaliser(Stand.Base->XiRessource(), QStringLiteral("res"));
  }
  // Writes the row straight through the table, not through the service under test, so the setup
  // depends on none of the service's rights or bounds. It is called from the member initialisers,
  // hence needs Table already bound.
  uint32_t CreerStatut(const char* ANom, int32_t AQuotite, int32_t AT1) {
    TypeStatutProfesseur s;
    // Fills the whole row with the table's starting values first; the three fields set afterwards
    // would be overwritten if this came later.
    Table.InitialiserNouvelArticle(s);
    s.Nom = QString::fromLatin1(ANom);
    s.Quotite = AQuotite;
    s.T1 = AT1;
    return Table.CreerArticle(s);
  }
  // Makes a resource of the teacher kind attached to AStatut, through the table. The creation
  // itself lands in the journal, so tests that check the journal clear it after their last call to
  // this.
  uint32_t CreerProfesseur(const QString& ANom, uint32_t AStatut) {
    TypeRessource r;
    Stand.Base->XiRessource()->InitialiserArticle(r, TypeGenreRessource::Professeur);
    r.Nom = ANom;
    r.NumeroStatut = AStatut;
    return Stand.Base->XiRessource()->CreerArticle(r);
  }
  // Collects every status that carries the flag instead of returning the first one found, so that
  // a test can tell no default, one default and several defaults apart.
  std::set<uint32_t> Defauts() {
    std::set<uint32_t> defauts;
    for (const uint32_t n : Table.GetNumerosArticles())
      if (bool(Table.Lire(n).Defaut)) defauts.insert(n);
    return defauts;
  }
};

TEST(ServicesStatutsProfesseurs, LesLiaisonsDeclarees) {
  std::set<QString> declare;
  for (const TypeLiaisonParametre& l : TServiceStatutProfesseur::LiaisonsDeclarees()) {
    // No parameter of this service carries a whole row; they are bound by number, or by the
    // elements of an array of numbers.
    EXPECT_FALSE(l.Article);
    declare.insert(QString::fromLatin1(l.Methode) + QLatin1Char('.') + QString::fromLatin1(l.Parametre));
  }
  // The comparison is between sets, so a binding that is missing and one that is too many both
  // fail, whatever the order of declaration.
  const std::set<QString> attendu{"Creer.ANumeroCree",
                                  "ModifierNom.ANumeroStatutProfesseur",
                                  "ModifierQuotite.ANumeroStatutProfesseur",
                                  "ModifierT1.ANumeroStatutProfesseur",
                                  "ModifierT2Forfait.ANumeroStatutProfesseur",
                                  "ModifierT3.ANumeroStatutProfesseur",
                                  "ModifierDefaut.ANumeroStatutProfesseur",
                                  "ModifierMaxT1ParSemaine.ANumeroStatutProfesseur",
                                  "ModifierMaxT1ParCycle.ANumeroStatutProfesseur",
                                  "ModifierDomaineApplication.ANumeroStatutProfesseur",
                                  "ModifierDomaineApplicationTableau.ATableauStatutsProf.Elements",
                                  "ModifierQuotiteHebdo.ANumeroStatutProfesseur",
                                  "Supprimer.ANumeroStatutProfesseur",
                                  "SupprimerTableau.ATableauStatuts.Elements"};
  EXPECT_EQ(declare, attendu);
  // The stand's proxy list must know the interfaces of the three services, the two parameter sets
  // included.
  TStandServicesKS stand;
  for (const TGUID& iid :
       {IServiceStatutProfesseur::IID, IServiceParametresStatutProfesseur::IID, IServiceParametresPropriete::IID})
    EXPECT_TRUE(stand.Proxies->ProxyRecense(iid));
}

// Every changing operation, in the order its checks come: the right first
// (a user without "Modifier des enseignants" is refused, whatever else is
// wrong), then the bound (a quota of 0), then the row (a protected status
// refuses its name and values, a missing one is missing). A refused call
// leaves the base as it was.
TEST(ServicesStatutsProfesseurs, DroitPuisBornePuisLigne) {
  // The outcomes, the refusals listed in the order the service checks them. Inexistant is apart
  // from the others: it is seen through an exception type, not through a result object.
  enum class Issue { Droits, Contexte, ArticleParDefaut, Inexistant, Accepte };
  using S = StandStatuts;
  // The call takes the stand as an argument because a new one is built for each case, after this
  // table has been filled.
  struct Cas {
    const char* Operation;
    bool AvecDroit;
    std::function<void(S&)> Appel;
    Issue Attendu;
  };
  // The cases with two faults at once are the ones that prove the order. A quota of 0 without the
  // right must give Droits, and a quota of 0 on status 999 must give Contexte, not Inexistant.
  // Reordering the checks in the service would turn these cases red while the single-fault ones
  // still passed.
  const Cas cas[] = {
      {"Creer, quota 0, no right", false, [](S& s) { uint32_t n; s.Service->Creer("C", 0, 1, 1, n); }, Issue::Droits},
      {"Creer, quota 0", true, [](S& s) { uint32_t n; s.Service->Creer("C", 0, 1, 1, n); }, Issue::Contexte},
      {"Creer", true, [](S& s) { uint32_t n; s.Service->Creer("C", 100, 1, 1, n); }, Issue::Accepte},
      {"ModifierQuotite 0 of a missing status", true, [](S& s) { s.Service->ModifierQuotite(999, 0); },
       Issue::Contexte},
      {"ModifierQuotite 0, no right", false, [](S& s) { s.Service->ModifierQuotite(s.A, 0); }, Issue::Droits},
      {"ModifierQuotite", true, [](S& s) { s.Service->ModifierQuotite(s.A, 20000); }, Issue::Accepte},
      {"ModifierQuotite of a protected status", true, [](S& s) { s.Service->ModifierQuotite(s.Protege, 20000); },
       Issue::ArticleParDefaut},
      {"ModifierNom of a protected status", true, [](S& s) { s.Service->ModifierNom(s.Protege, "X"); },
       Issue::ArticleParDefaut},
      {"ModifierNom of a missing status", true, [](S& s) { s.Service->ModifierNom(999, "X"); }, Issue::Inexistant},
      {"ModifierNom, no right", false, [](S& s) { s.Service->ModifierNom(s.A, "X"); }, Issue::Droits},
      {"ModifierT1 of a protected status", true, [](S& s) { s.Service->ModifierT1(s.Protege, 1); },
       Issue::ArticleParDefaut},
      {"ModifierT2Forfait, no right", false, [](S& s) { s.Service->ModifierT2Forfait(s.A, 1); }, Issue::Droits},
      {"ModifierT3", true, [](S& s) { s.Service->ModifierT3(s.A, 5); }, Issue::Accepte},
      {"ModifierMaxT1ParSemaine of a protected status", true,
       [](S& s) { s.Service->ModifierMaxT1ParSemaine(s.Protege, 1); }, Issue::ArticleParDefaut},
      {"ModifierMaxT1ParCycle, no right", false, [](S& s) { s.Service->ModifierMaxT1ParCycle(s.A, 1); },
       Issue::Droits},
      {"ModifierQuotiteHebdo", true, [](S& s) { s.Service->ModifierQuotiteHebdo(s.A, 1800); }, Issue::Accepte},
      {"ModifierDomaineApplication of a protected status", true,
       [](S& s) { s.Service->ModifierDomaineApplication(s.Protege, cDomaineVide); }, Issue::ArticleParDefaut},
      {"ModifierDefaut, no right", false, [](S& s) { s.Service->ModifierDefaut(s.A, true); }, Issue::Droits},
      {"ModifierDefaut of a protected status", true, [](S& s) { s.Service->ModifierDefaut(s.Protege, false); },
       Issue::Accepte},
      {"ModifierDefaut of a missing status", true, [](S& s) { s.Service->ModifierDefaut(999, true); },
       Issue::Inexistant},
      {"Supprimer, no right", false, [](S& s) { s.Service->Supprimer(s.B); }, Issue::Droits},
      {"Supprimer a protected status", true, [](S& s) { s.Service->Supprimer(s.Protege); }, Issue::ArticleParDefaut},
      {"Supprimer a missing status", true, [](S& s) { s.Service->Supprimer(999); }, Issue::Inexistant},
      {"SupprimerTableau, no right", false,
       [](S& s) { s.Service->SupprimerTableau(std::vector<uint32_t>{s.B}, O::OOT_AnnulerSiErreur); }, Issue::Droits},
      {"ModifierDomaineApplicationTableau, no right", false,
       [](S& s) {
         s.Service->ModifierDomaineApplicationTableau(std::vector<uint32_t>{s.A}, cDomaineComplet, cDomaineVide,
                                                      O::OOT_AnnulerSiErreur);
       },
       Issue::Droits},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Operation);
    // A new base for each case, so that an accepted call, such as the changed quota of A, cannot
    // influence the next case or leave entries in its journal.
    StandStatuts s;
    // The user without the right still has a modification profile, with the right on pupils
    // instead. A refusal then comes from the missing teachers' right and not from a profile that
    // could change nothing.
    s.Stand.Base.Gestion->ConnecterAvecProfil(
        7, GA_Modif, TypeEnsembleDroits::De({c.AvecDroit ? Droit::ModifierProf : Droit::ModifierEleve}));
    // The missing row is caught inside the lambda, before ResultatLeve can see it. In that case
    // refus stays null and this flag alone tells what happened.
    bool inexistant = false;
    Ptr<IResultat> refus = ResultatLeve([&] {
      try {
        s.Stand.AppelDistant([&] { c.Appel(s); });
      } catch (const EExceptionArticleInexistant&) {
        inexistant = true;
      }
    });
    switch (c.Attendu) {
      case Issue::Droits: EXPECT_TRUE(Supports<IResultatDroitsInsuffisant>(refus.get())); break;
      case Issue::Contexte: EXPECT_TRUE(dynamic_cast<TResultatBaseContexteIncorrect*>(refus.get())); break;
      case Issue::ArticleParDefaut: EXPECT_TRUE(dynamic_cast<TResultatBaseArticleParDefaut*>(refus.get())); break;
      case Issue::Inexistant: EXPECT_TRUE(inexistant); break;
      // An accepted call raises nothing and must have written something. ModifierDefaut with False
      // on the protected status qualifies because that status starts as the default, so clearing
      // its flag is a real change.
      case Issue::Accepte:
        EXPECT_FALSE(refus);
        EXPECT_FALSE(inexistant);
        EXPECT_FALSE(s.Stand.Journal.isEmpty());
        // Inside the switch, continue goes on with the for loop, so the two checks below apply to
        // refused calls alone.
        continue;
    }
    // A refusal must have delivered a result object, except for the missing row, whose exception
    // was already caught above.
    EXPECT_FALSE(c.Attendu != Issue::Inexistant && !refus);
    // An empty journal shows that the refused call wrote neither a status nor a resource; on
    // failure the entries are printed.
    EXPECT_TRUE(s.Stand.Journal.isEmpty()) << s.Stand.Journal.join(' ').toStdString();
  }
}

// One default at most: setting one clears the others (with none at all, it
// still becomes the default); False clears the flag of that one only;
// setting the default again writes nothing.
TEST(ServicesStatutsProfesseurs, UnSeulDefaut) {
  StandStatuts s;
  // The starting default is a protected status, so the next call must be able to clear the flag of
  // a row whose name and values refuse changes.
  ASSERT_EQ(s.Defauts(), std::set<uint32_t>{s.Protege}) << "the base's first status";
  s.Service->ModifierDefaut(s.A, true);
  EXPECT_EQ(s.Defauts(), std::set<uint32_t>{s.A});
  s.Stand.Journal.clear();
  s.Service->ModifierDefaut(s.A, true);
  EXPECT_TRUE(s.Stand.Journal.isEmpty());
  // A is the default at this point. Clearing B must not touch A, which the empty journal proves
  // for both rows.
  s.Service->ModifierDefaut(s.B, false);
  EXPECT_TRUE(s.Stand.Journal.isEmpty()) << "B was not the default";
  s.Service->ModifierDefaut(s.A, false);
  EXPECT_TRUE(s.Defauts().empty());
  s.Service->ModifierDefaut(s.B, true);
  EXPECT_EQ(s.Defauts(), std::set<uint32_t>{s.B}) << "a default can be set when none exists";
}

// The weeks: unchanged weeks write nothing; the bulk form adds, then
// removes, and keeps each status's weeks to 1..52 (a set sent with bits
// beyond week 52 included).
TEST(ServicesStatutsProfesseurs, SemainesDApplication) {
  StandStatuts s;
  // The stored weeks are read and sent back as they are, which exercises the rule that equal weeks
  // write nothing.
  const TypeDomaine semainesA = s.Table.Lire(s.A).DomaineApplication;
  s.Stand.Journal.clear();
  s.Service->ModifierDomaineApplication(s.A, semainesA);
  EXPECT_TRUE(s.Stand.Journal.isEmpty());

  // B is given weeks 5 to 8 so that it starts from a known set of its own; the bulk call must then
  // work from each status's weeks and not copy one result to both.
  TypeDomaine semainesB;
  semainesB.AjouterIntervalle(5, 8);
  s.Service->ModifierDomaineApplication(s.B, semainesB);
  TypeDomaine ajout;
  ajout.AjouterIntervalle(10, 12);
  // Sets a bit beyond week 52 directly in the value, without going through AjouterIntervalle. The
  // 64-bit operand is required, since shifting a plain int by 53 is undefined.
  ajout.FValeur |= int64_t(1) << 53;  // no week
  TypeDomaine retrait;
  // Week 11 is in both sets on purpose. Adding 10..12 and then removing 11 leaves 10 and 12,
  // whereas removing first would leave 11 in. For B the result is 5..8, 10 and 12.
  retrait.AjouterIntervalle(11, 11);
  Ptr<IResultat> resultat;
  s.Stand.AppelDistant([&] {
    resultat = s.Service->ModifierDomaineApplicationTableau(std::vector<uint32_t>{s.A, s.B}, ajout, retrait,
                                                            O::OOT_ContinuerSiErreur);
  });
  // With no element failing, the bulk call returns no result object, even under the option that
  // continues after errors.
  EXPECT_FALSE(resultat);
  // The expected weeks are built another way than the service's: weeks 10 and 12 are added one by
  // one. Week 11 is still removed afterwards, because A's own starting weeks may contain it.
  TypeDomaine attenduA = semainesA, attenduB = semainesB;
  for (TypeDomaine* d : {&attenduA, &attenduB}) {
    d->AjouterIntervalle(10, 10);
    d->AjouterIntervalle(12, 12);
    *d = *d - retrait;
  }
  EXPECT_EQ(s.Table.Lire(s.A).DomaineApplication, attenduA);
  EXPECT_EQ(s.Table.Lire(s.B).DomaineApplication, attenduB);
  // No bit outside the mask of weeks may be stored, so the extra bit sent in the added set must
  // have been dropped.
  EXPECT_EQ(s.Table.Lire(s.B).DomaineApplication.Valeur() & ~TypeDomaine::cMasque, 0u);
}

// Deleting a status moves its teachers, in resource order, to the status
// nearest to the ratio 0.4887 among the others (the teachers' service gives
// them its split and its weekly service on its weeks), and hands the
// default on to the one nearest among those left.
TEST(ServicesStatutsProfesseurs, SupprimerDeplaceLesProfesseursEtLeDefaut) {
  StandStatuts s;
  const uint32_t p1 = s.CreerProfesseur("Durand", s.B), p2 = s.CreerProfesseur("Martin", s.B);
  // A teacher of another status, there to show that the deletion leaves the teachers it does not
  // concern alone.
  const uint32_t autre = s.CreerProfesseur("Petit", s.Protege);
  // Makes B the default so that its deletion has two things to hand on: its teachers and the
  // default flag.
  s.Service->ModifierDefaut(s.B, true);
  s.Stand.Journal.clear();
  s.Stand.AppelDistant([&] { s.Service->Supprimer(s.B); });
  // Comparing the whole list checks three things at once: the order of the moves, a single write
  // per teacher, and no write for the teacher of the protected status.
  EXPECT_EQ(ChangementsRessources(s.Stand.Journal),
            (QStringList{QStringLiteral("res~%1").arg(p1), QStringLiteral("res~%1").arg(p2)}));
  EXPECT_FALSE(s.Table.ArticleExiste(s.B));
  TXiRessource& ressources = *s.Stand.Base->XiRessource();
  TXiQuotitesProfesseur& quotites = *s.Stand.Base->XiQuotitesProfesseur();
  // A is read after the deletion; the teachers' split and weekly quotas are compared with its
  // values.
  const TypeStatutProfesseur a = s.Table.Lire(s.A);
  for (const uint32_t p : {p1, p2}) {
    EXPECT_EQ(ressources.Lire(p).NumeroStatut, s.A);
    EXPECT_EQ(ressources.Lire(p).QuotiteT1, a.T1);
    // The weekly quotas are in a table of their own, with a row found by teacher; 0 means that the
    // teacher has no such row, and reading on would make no sense.
    const uint32_t ligne = quotites.NumeroParProfesseur(p);
    ASSERT_NE(ligne, 0u);
    // Samples the first and last weeks and two neighbouring ones in between. A week in the
    // status's set must hold its weekly quota, and a week outside it must hold 0.
    for (const int32_t semaine : {1, 41, 42, 52})
      EXPECT_EQ(quotites.Lire(ligne).Quotites.GetValeur(semaine),
                a.DomaineApplication.Contient(semaine) ? a.QuotiteHebdomadaire : 0)
          << semaine;
  }
  EXPECT_EQ(ressources.Lire(autre).NumeroStatut, s.Protege);
  EXPECT_EQ(s.Defauts(), std::set<uint32_t>{s.A}) << "A is the nearest to 0.4887";

  // The status nearest to 0.4887 itself can be deleted: its teachers go to
  // the next nearest ("Statut 2", 0.667, of the base's).
  const uint32_t suivant = s.Table.NumeroParNom(QStringLiteral("Statut 2"));
  // B is gone by now, so A's teachers cannot go back to it. A itself is at distance 0 and would
  // win if it were not excluded; "Statut 2" comes next, at about 0.667 - 0.4887 = 0.178. A had
  // inherited the default, which therefore has to move a second time.
  s.Stand.AppelDistant([&] { s.Service->Supprimer(s.A); });
  EXPECT_EQ(ressources.Lire(p1).NumeroStatut, suivant);
  EXPECT_EQ(ressources.Lire(p2).NumeroStatut, suivant);
  EXPECT_EQ(s.Defauts(), std::set<uint32_t>{suivant});
}

// A deletion that cannot move its teachers leaves everything as it was:
// the teachers' service refuses one of them, or no other status is left to
// move them to.
TEST(ServicesStatutsProfesseurs, UneSuppressionQuiEchoueNeChangeRien) {
  {
    // First failure: the second teacher is refused. Moves follow resource order, so the first
    // teacher has already been handled when the refusal comes, and the deletion must undo that as
    // well.
    StandStatuts s;
    s.CreerProfesseur("Durand", s.B);
    const uint32_t refuse = s.CreerProfesseur("Martin", s.B);
    // Added once the teachers exist, on the resources' table; the number passed here becomes the
    // hook's ARefuse.
    s.Stand.Base->XiRessource()->NouveauHook<THookRefusEssai>(refuse);
    s.Stand.Journal.clear();
    EXPECT_ANY_THROW(s.Stand.AppelDistant([&] { s.Service->Supprimer(s.B); }));
    EXPECT_TRUE(s.Table.ArticleExiste(s.B));
    // The move of the first teacher must not show in the journal either, although it came before
    // the refusal.
    EXPECT_TRUE(s.Stand.Journal.isEmpty()) << s.Stand.Journal.join(' ').toStdString();
  }
  {
    StandStatuts s;
    // Only B is left to be deleted: the others go first, teacher-free.
    std::vector<uint32_t> autres;
    // The numbers are copied to a separate list before any deletion, so the table is not changed
    // while its numbers are being walked.
    for (const uint32_t n : s.Table.GetNumerosArticles())
      if (n != s.B) autres.push_back(n);
    // Deletes through the table, since the service would refuse the protected statuses.
    for (const uint32_t n : autres) s.Table.SupprimerArticle(n);
    const uint32_t p = s.CreerProfesseur("Durand", s.B);
    s.Stand.Journal.clear();
    EXPECT_ANY_THROW(s.Stand.AppelDistant([&] { s.Service->Supprimer(s.B); }));
    EXPECT_TRUE(s.Table.ArticleExiste(s.B));
    EXPECT_EQ(s.Stand.Base->XiRessource()->Lire(p).NumeroStatut, s.B);
    EXPECT_TRUE(s.Stand.Journal.isEmpty()) << s.Stand.Journal.join(' ').toStdString();
  }
}

// The bulk deletion under option 1 deletes what it can and counts the
// protected status as a failure.
TEST(ServicesStatutsProfesseurs, SupprimerTableauContinueApresUnRefus) {
  StandStatuts s;
  Ptr<IResultat> resultat;
  s.Stand.AppelDistant([&] {
    // The protected status is placed between the two others: B, which comes after the refusal, is
    // deleted only if the operation really goes on.
    resultat = s.Service->SupprimerTableau(std::vector<uint32_t>{s.A, s.Protege, s.B}, O::OOT_ContinuerSiErreur);
  });
  // A result is returned as soon as one element has failed, in contrast with the bulk change of
  // weeks above, which returned none.
  ASSERT_TRUE(resultat);
  EXPECT_FALSE(s.Table.ArticleExiste(s.A));
  EXPECT_FALSE(s.Table.ArticleExiste(s.B));
  EXPECT_TRUE(s.Table.ArticleExiste(s.Protege));
}

// The parameter services over a base with its real parameter sets: the
// statuses' settings need "Modifier des enseignants", the properties an
// administrator of the data server; each setter sets its value.
TEST(ServicesStatutsProfesseurs, ParametresDesStatutsEtProprietes) {
  test::TBaseKSTest cote;
  Ptr<TFabriqueParametresKS> fabrique = Nouveau<TFabriqueParametresKS>();
  // The base receives plain pointers to the rights manager and to the factory. Both are declared
  // before it and so are destroyed after it; keep this order.
  std::unique_ptr<TBaseXiKS> base = NouvelleBaseXiKS(0, cote.Gestion.get(), fabrique.get());
  TListeProxiesServicesInvocables liste;
  Ptr<IServiceParametresStatutProfesseur> statuts =
      Supports<IServiceParametresStatutProfesseur>(Nouveau<TServiceParametresStatutProfesseur>(&liste, nullptr, base.get()));
  Ptr<IServiceParametresPropriete> proprietes =
      Supports<IServiceParametresPropriete>(Nouveau<TServiceParametresPropriete>(&liste, nullptr, base.get()));
  // The values are read back from the base's own sets, not through the services. The casts are to
  // references, so a set of the wrong type throws here instead of giving a null pointer later.
  auto& jeu = dynamic_cast<IParametresStatutProfesseurRW&>(*base->Parametres(TypeParametresKS::pkStatutProfesseur));
  auto& props = dynamic_cast<IParametresProprietesRW&>(*base->Parametres(TypeParametresKS::pkProprietes));

  // Pairs a setter of the service with the getter of the same value in the set.
  struct Cas {
    const char* Valeur;
    std::function<void(int32_t)> Modifier;
    std::function<int32_t()> Lire;
  };
  const Cas cas[] = {
      {"NbMoisParDefaut", [&](int32_t v) { statuts->ModifierNbMoisParDefaut(v); }, [&] { return jeu.GetNbMoisParDefaut(); }},
      {"T3MinParDefaut", [&](int32_t v) { statuts->ModifierT3MinParDefaut(v); }, [&] { return jeu.GetT3MinParDefaut(); }},
      {"CycleT1", [&](int32_t v) { statuts->ModifierCycleT1(v); }, [&] { return jeu.GetCycleT1(); }},
      {"SeuilHSS", [&](int32_t v) { statuts->ModifierSeuilHSS(v); }, [&] { return jeu.GetSeuilHSS(); }},
      {"MaxHSS", [&](int32_t v) { statuts->ModifierMaxHSS(v); }, [&] { return jeu.GetMaxHSS(); }},
      {"SeuilHSA", [&](int32_t v) { statuts->ModifierSeuilHSA(v); }, [&] { return jeu.GetSeuilHSA(); }},
      {"MaxHSA", [&](int32_t v) { statuts->ModifierMaxHSA(v); }, [&] { return jeu.GetMaxHSA(); }},
  };
  // Incremented before each accepted call, so the settings receive 4322, 4323 and so on up to
  // 4328. As no value is used twice, a setter that wrote into a neighbouring setting would be
  // noticed.
  int32_t valeur = 4321;
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Valeur);
    cote.Gestion->ConnecterAvecProfil(7, GA_Modif, TypeEnsembleDroits::De({Droit::ModifierEleve}));
    // The refused call sends avant + 1, a value that differs from the stored one; with an equal
    // value, nothing written would prove nothing.
    const int32_t avant = c.Lire();
    EXPECT_TRUE(Supports<IResultatDroitsInsuffisant>(ResultatLeve([&] { c.Modifier(avant + 1); }).get()));
    EXPECT_EQ(c.Lire(), avant);
    cote.Gestion->ConnecterAvecProfil(7, GA_Modif, TypeEnsembleDroits::De({Droit::ModifierProf}));
    c.Modifier(++valeur);
    EXPECT_EQ(c.Lire(), valeur);
  }

  // Every right of a modification profile is not enough for the properties.
  cote.Gestion->ConnecterAvecProfil(7, GA_Modif, TypeEnsembleDroits::De({Droit::ModifierProf, Droit::CopierBase}));
  // The negated value makes the request a real change. The check after it also fixes the starting
  // state, not hosted, from which the accepted call below sets True.
  EXPECT_TRUE(Supports<IResultatDroitsInsuffisant>(
      ResultatLeve([&] { proprietes->ModifierVersionHebergee(!props.GetVersionHebergee()); }).get()));
  EXPECT_FALSE(props.GetVersionHebergee());
  cote.Gestion->ConnecterAvecProfil(8, GA_Admin);
  // The connected user, number 8, is also entered in the list of administrators before the
  // properties are changed.
  cote.Gestion->Utilisateurs->Administrateurs = {8};
  proprietes->ModifierVersionHebergee(true);
  proprietes->ModifierVerificationBaseNecessaire(true);
  TypeOptionsVS options;
  options.Inclure(TypeOptionVS::OVS_VieScolaire);
  proprietes->ModifierVersionVS(options);
  EXPECT_TRUE(props.GetVersionHebergee());
  EXPECT_TRUE(props.GetVerificationBaseNecessaire());
  // Compares the whole set of options, so an option added or lost on the way would show, not just
  // the one included.
  EXPECT_EQ(props.GetOptionsVS(), options);
}

// --- authorisation profiles -------------------------------------------------------------

struct StandProfils {
  TStandServicesKS Stand;
  TXiAutorisationProfesseur& Table = *Stand.Base->XiAutorisationProfesseur();
  Ptr<IServiceAutorisationProfesseur> Service = Stand.Local<IServiceAutorisationProfesseur>();
  // Apart from their labels, the two profiles differ by their creation origin alone: one has a
  // predefined origin, the other the user's. As in StandStatuts, they are created before the
  // journal is attached.
  uint32_t Predefini = Creer("Profil 1", TypeOrigineCreationAutorisationProfesseur::OCAPr_Pre_Profil1);
  uint32_t Profil = Creer("Surveillants", TypeOrigineCreationAutorisationProfesseur::OCAPr_Utilisateur);
  StandProfils() {
    Stand.Journaliser(&Table, QStringLiteral("prof"));
    Stand.Journaliser(Stand.Base->XiRessource(), QStringLiteral("res"));
  }
  uint32_t Creer(const char* ALibelle, TypeOrigineCreationAutorisationProfesseur AOrigine) {
    TypeAutorisationProfesseur a;
    Table.InitialiserNouvelArticle(a);
    a.Libelle = QString::fromLatin1(ALibelle);
    a.OrigineCreation = AOrigine;
    return Table.CreerArticle(a);
  }
  // A profile number of 0 gives a teacher without a profile.
  uint32_t CreerProfesseur(const QString& ANom, uint32_t AProfil) {
    TypeRessource r;
    Stand.Base->XiRessource()->InitialiserArticle(r, TypeGenreRessource::Professeur);
    r.Nom = ANom;
    r.NumeroAutorisation = AProfil;
    return Stand.Base->XiRessource()->CreerArticle(r);
  }
};

TEST(ServicesStatutsProfesseurs, LesLiaisonsDesProfils) {
  std::set<QString> declare;
  // Here some parameters do carry a whole row. The "#" suffix marks them, so that a binding by row
  // and a binding by number cannot be mistaken for each other.
  for (const TypeLiaisonParametre& l : TServiceAutorisationProfesseur::LiaisonsDeclarees())
    declare.insert(QString::fromLatin1(l.Methode) + QLatin1Char('.') + QString::fromLatin1(l.Parametre) +
                   (l.Article ? QStringLiteral("#") : QString()));
  EXPECT_EQ(declare, (std::set<QString>{"CreerSurModele.AAppel#", "CreerSurModele.ANumeroCree",
                                        "ModifierSurModele.ANumeroAutorisationProfesseur",
                                        "ModifierSurModele.AAutorisationProfesseur#",
                                        "ModifierLibelle.ANumeroAutorisationProfesseur",
                                        "Supprimer.ANumeroAutorisationProfesseur",
                                        "SupprimerTableau.ATableauAutorisationsProfesseur.Elements"}));
}

// The right first, then the predefined profile's protection (every change,
// the whole-row rewrite included); a user's profile takes the changes.
TEST(ServicesStatutsProfesseurs, ProfilsDroitsEtProfilPredefini) {
  enum class Issue { Droits, ArticleParDefaut, Inexistant, Accepte };
  using S = StandProfils;
  struct Cas {
    const char* Operation;
    bool AvecDroit;
    std::function<void(S&)> Appel;
    Issue Attendu;
  };
  // Starts from the stored row of n, so the rewrite differs by its label and by an ident shifted
  // by 1000, which the service must ignore.
  const auto modele = [](S& s, uint32_t n) {
    TypeAutorisationProfesseur a = s.Table.Lire(n);
    a.Libelle = QStringLiteral("Renommé");
    a.Ident += 1000;  // the stored ident stays
    return a;
  };
  const Cas cas[] = {
      {"CreerSurModele, no right", false,
       [](S& s) {
         TypeAutorisationProfesseur a;
         a.Libelle = QStringLiteral("Nouveau");
         uint32_t n;
         s.Service->CreerSurModele(a, n);
       },
       Issue::Droits},
      {"ModifierSurModele of the predefined profile", true,
       [&](S& s) { s.Service->ModifierSurModele(s.Predefini, modele(s, s.Predefini)); }, Issue::ArticleParDefaut},
      {"ModifierSurModele of 0", true, [&](S& s) { s.Service->ModifierSurModele(0, modele(s, s.Profil)); },
       Issue::Inexistant},
      {"ModifierSurModele, no right", false, [&](S& s) { s.Service->ModifierSurModele(s.Profil, modele(s, s.Profil)); },
       Issue::Droits},
      {"ModifierSurModele", true, [&](S& s) { s.Service->ModifierSurModele(s.Profil, modele(s, s.Profil)); },
       Issue::Accepte},
      {"ModifierLibelle of the predefined profile", true,
       [](S& s) { s.Service->ModifierLibelle(s.Predefini, QStringLiteral("X")); }, Issue::ArticleParDefaut},
      {"ModifierLibelle", true, [](S& s) { s.Service->ModifierLibelle(s.Profil, QStringLiteral("X")); },
       Issue::Accepte},
      {"Supprimer the predefined profile", true, [](S& s) { s.Service->Supprimer(s.Predefini); },
       Issue::ArticleParDefaut},
      {"Supprimer, no right", false, [](S& s) { s.Service->Supprimer(s.Profil); }, Issue::Droits},
      {"SupprimerTableau, no right", false,
       [](S& s) { s.Service->SupprimerTableau(std::vector<uint32_t>{s.Profil}, O::OOT_ContinuerSiErreur); },
       Issue::Droits},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Operation);
    StandProfils s;
    s.Stand.Base.Gestion->ConnecterAvecProfil(
        7, GA_Modif, TypeEnsembleDroits::De({c.AvecDroit ? Droit::ModifierProf : Droit::ModifierEleve}));
    // Read before the call and compared after an accepted one: if the rewrite stored the ident it
    // was sent, the value would be 1000 higher.
    const uint32_t identAvant = s.Table.Lire(s.Profil).Ident;
    bool inexistant = false;
    Ptr<IResultat> refus = ResultatLeve([&] {
      try {
        s.Stand.AppelDistant([&] { c.Appel(s); });
      } catch (const EExceptionArticleInexistant&) {
        inexistant = true;
      }
    });
    switch (c.Attendu) {
      case Issue::Droits: EXPECT_TRUE(Supports<IResultatDroitsInsuffisant>(refus.get())); break;
      case Issue::ArticleParDefaut: EXPECT_TRUE(dynamic_cast<TResultatBaseArticleParDefaut*>(refus.get())); break;
      case Issue::Inexistant: EXPECT_TRUE(inexistant); break;
      case Issue::Accepte:
        EXPECT_FALSE(refus);
        EXPECT_FALSE(s.Stand.Journal.isEmpty());
        EXPECT_EQ(s.Table.Lire(s.Profil).Ident, identAvant);
        continue;
    }
    EXPECT_TRUE(s.Stand.Journal.isEmpty()) << s.Stand.Journal.join(' ').toStdString();
  }
}

// Deleting a profile used by three teachers moves them, in one call, to the
// predefined profile; a teacher that cannot be moved makes the deletion
// fail and leaves everything as it was.
TEST(ServicesStatutsProfesseurs, SupprimerUnProfilDeplaceSesProfesseurs) {
  // The loop variable is both the scenario and the expected outcome: the deletion must throw, and
  // the profile must survive, exactly when one teacher is refused.
  for (const bool refus : {false, true}) {
    SCOPED_TRACE(refus ? "one teacher refused" : "all moved");
    StandProfils s;
    std::vector<uint32_t> professeurs;
    for (const char* nom : {"Durand", "Martin", "Petit"}) professeurs.push_back(s.CreerProfesseur(nom, s.Profil));
    const uint32_t ailleurs = s.CreerProfesseur("Leroy", 0);
    // The refused teacher is the last of the three, so the two that could have been moved must
    // keep their profile as well.
    if (refus) s.Stand.Base->XiRessource()->NouveauHook<THookRefusEssai>(professeurs[2]);
    s.Stand.Journal.clear();
    // Turns the outcome into a value, so both scenarios go through the same checks. Just the
    // library's Exception counts as a refusal; another type would leave the lambda and fail the
    // test.
    const bool leve = [&] {
      try {
        s.Stand.AppelDistant([&] { s.Service->Supprimer(s.Profil); });
      } catch (const Exception&) {
        return true;
      }
      return false;
    }();
    EXPECT_EQ(leve, refus);
    EXPECT_EQ(s.Table.ArticleExiste(s.Profil), refus);
    for (const uint32_t p : professeurs)
      EXPECT_EQ(s.Stand.Base->XiRessource()->Lire(p).NumeroAutorisation, refus ? s.Profil : s.Predefini);
    EXPECT_EQ(s.Stand.Base->XiRessource()->Lire(ailleurs).NumeroAutorisation, 0u);
    // The successful deletion does write to the journal, so it is required to be empty in the
    // refused scenario alone.
    if (refus) {
      EXPECT_TRUE(s.Stand.Journal.isEmpty()) << s.Stand.Journal.join(' ').toStdString();
    }
  }
}

}  // namespace services_statuts_professeurs_test
}  // namespace ks
