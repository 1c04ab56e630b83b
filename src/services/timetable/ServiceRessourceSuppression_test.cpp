// The resources' service: the deletion of a resource with what hangs on it
// (refusals leave the base as it was, a teacher's cascade through the
// services that keep its rows, a class taking its partitions and their TDs
// along), and the copy of a class, a TD and a group.
#include <gtest/gtest.h>

#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <vector>

#include "core/objects/Exception.h"
#include "database/distant/ResultatsTableau.h"
#include "database/resultats/ResultatsNetBase.h"
#include "database/resultats/ResultatsOperations.h"
#include "model/base/BaseXiKS.h"
#include "model/tables/TableCP_FichierExterne.h"
#include "model/tables/TableCP_LettreEnvoyee.h"
#include "model/tables/TableKS_Authentifiant.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_Decision.h"
#include "model/tables/TableKS_DisponibiliteRessource.h"
#include "model/tables/TableKS_DocumentJoint.h"
#include "model/tables/TableKS_NotationHistorique.h"
#include "model/tables/TableKS_PanneauLumineux.h"
#include "model/tables/TableKS_RelationPanneauLumineuxRessource.h"
#include "model/tables/TableKS_RelationRessourceEleve.h"
#include "model/tables/TableKS_Eleve.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_Partition.h"
#include "model/tables/TableKS_Programme.h"
#include "model/tables/TableKS_QuotitesProfesseur.h"
#include "model/tables/TableKS_RelationCours.h"
#include "model/tables/TableKS_RelationRessourceMatiere.h"
#include "model/tables/TableKS_RelationRessourcePartition.h"
#include "model/tables/TableKS_RelationRessources.h"
#include "model/tables/TableKS_RelationsHistorique.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/testing/DomainesTest.h"
#include "model/testing/ServiceKS_LettreEnvoyee_Refus.h"
#include "model/testing/ServiceKS_Photo_Refus.h"
#include "model/testing/ServiceKS_Programme_Refus.h"
#include "model/testing/StockageEssai.h"
#include "model/base/ConfigurationFichierExterneKS.h"
#include "model/interfaces/ServiceKS_DocumentJoint.h"
#include "model/interfaces/ServiceKS_Eleve.h"
#include "model/interfaces/ServiceKS_Groupe.h"
#include "model/interfaces/ServiceKS_ModuleNotationHistorique.h"
#include "model/interfaces/ServiceKS_PanneauLumineux.h"
#include "model/interfaces/ServiceKS_PeriodeNotationHistorique.h"
#include "model/interfaces/ServiceKS_RelationHistoriqueRessourceEleve.h"
#include "model/interfaces/ServiceKS_RelationHistoriqueRessourcePeriodeNotation.h"
#include "model/objets/FluxSerialisable.h"
#include "services/testing/FichiersEssai.h"
#include "model/interfaces/ServiceKS_Partition.h"
#include "model/tables/TableKS_LiensPartie.h"
#include "services/testing/ServicesKSEssai.h"
#include "services/timetable/ServiceRessource.h"

namespace ks {
namespace service_ressource_suppression_test {
using G = TypeGenreRessource;
using GD = TypeGenreDisponibilite;
using TH = TypeGenreTableHistorique;
using test::Semaines;
using test::TBaseKSTest;
using test::TStandServicesKS;

// The programmes' service: the calls written down, the programmes deleted.
class TServiceProgrammeEssai : public TObjetInterfacable, public TRefusEssai<IServiceProgramme> {
  KS_CLASSE(TServiceProgrammeEssai, TObjetInterfacable)
  KS_INTERFACES(IServiceProgramme)
 public:
  // Both references are kept, not copied, so the base and the list of calls must outlive this
  // object. CascadeEnseignant declares them before it creates the doubles.
  TServiceProgrammeEssai(TBaseXiKS& ABase, QStringList& AAppels)
      : TObjetInterfacable(true), FBase(ABase), FAppels(AAppels) {}
  // Stands in for the step of SupprimerRessource that deletes a teacher's own programmes. It
  // writes one entry per programme, in the order of the array received, so a test can compare both
  // the numbers and their order.
  Ptr<IResultat> SupprimerTableau(std::span<const uint32_t> AProgrammes, TypeOptionOperationTableau) override {
    // The refusal is raised before the loop, so a refused call adds nothing to the list and
    // touches no programme. It leaves SupprimerRessource as an exception, and Supprimer then puts
    // its own deletion refusal above it.
    if (Refuser) Nouveau<TResultatBaseSuppressionImpossible>()->CreerException()->Declencher();
    for (const uint32_t p : AProgrammes) {
      FAppels << QStringLiteral("Programme.SupprimerTableau %1").arg(p);
      // The row is really deleted, as the teacher's own row goes later in the same transaction and
      // no programme should still name it by then.
      FBase.XiProgramme()->SupprimerArticle(p);
    }
    // An empty result counts as success: ExigerSuccesSuppression tests the pointer before it asks
    // EstErreur.
    return {};
  }
  // Off at first, so that one object serves both halves of CascadeEnseignant: the deletion that
  // goes through, then the one that is refused.
  bool Refuser = false;
  // SupprimerRessource calls this for classes, TDs and options, not for teachers. Were it reached
  // during a teacher's deletion, its entry would break the exact comparison of the calls.
  void EnleverLeServiceAssocie(uint32_t AProgramme) override {
    FAppels << QStringLiteral("Programme.EnleverLeServiceAssocie %1").arg(AProgramme);
  }

 private:
  TBaseXiKS& FBase;
  QStringList& FAppels;
};

// Double of the photos' service that notes the call and changes no row. SupprimerRessource reaches
// it for a teacher whose NumeroPhoto is not 0, so a test must set that field first.
class TServicePhotoEssai : public TObjetInterfacable, public TRefusEssai<IServicePhoto> {
  KS_CLASSE(TServicePhotoEssai, TObjetInterfacable)
  KS_INTERFACES(IServicePhoto)
 public:
  explicit TServicePhotoEssai(QStringList& AAppels) : TObjetInterfacable(true), FAppels(AAppels) {}
  void SupprimerPhotoIndividu(uint32_t AIndividu, TypeGenreIndividu AGenre) override {
    // The individual comes first here and the kind second, the reverse of the letters' entry
    // below. The strings expected in CascadeEnseignant follow each order.
    FAppels << QStringLiteral("Photo.SupprimerPhotoIndividu %1 %2").arg(AIndividu).arg(int(AGenre));
  }

 private:
  QStringList& FAppels;
};

// The sent letters' service: the call written down, the letters losing
// their target.
class TServiceLettreEnvoyeeEssai : public TObjetInterfacable, public TRefusEssai<IServiceLettreEnvoyee> {
  KS_CLASSE(TServiceLettreEnvoyeeEssai, TObjetInterfacable)
  KS_INTERFACES(IServiceLettreEnvoyee)
 public:
  TServiceLettreEnvoyeeEssai(TBaseXiKS& ABase, QStringList& AAppels)
      : TObjetInterfacable(true), FBase(ABase), FAppels(AAppels) {}
  // SupprimerRessource calls this once per teacher however many letters there are, provided at
  // least one names the teacher as target or recipient. The loop over the letters is therefore
  // this method's work, and one entry in the list is right even for several letters.
  void GererSuppressionCibleOuDestinataire(TypeGenreIndividu AGenre, uint32_t AIndividu) override {
    FAppels << QStringLiteral("Lettre.GererSuppressionCibleOuDestinataire %1 %2").arg(int(AGenre)).arg(AIndividu);
    TXiLettreEnvoyee& lettres = *FBase.XiLettreEnvoyee();
    for (const uint32_t l : lettres.IdentsParCible(AIndividu, AGenre)) {
      TypeLettreEnvoyee lettre = lettres.Lire(l);
      // The letter stays and loses its link: 0 stands for no target. The kind of target is left as
      // it was. The letter made by CascadeEnseignant names the teacher as its target, so
      // recipients need no handling here.
      lettre.NumeroCible = 0;
      lettres.ModifierArticle(l, lettre);
    }
  }

 private:
  TBaseXiKS& FBase;
  QStringList& FAppels;
};

// A planning base with its services and a user who may create, modify and
// delete every kind; the resources and their satellites journalled.
struct TStandSuppression {
  // The stand must be declared before B: members are built in the order of their declaration, and
  // B is bound to the base that the stand owns.
  TStandServicesKS Stand{TypeVersion{12, 0, 2, 0}};
  TBaseXiKS& B = *Stand.Base;

  // Begins with the full set of rights that these tests need, from which a test takes one away
  // with Refuser and may give it back with Accorder. A refusal can then be put down to that one
  // right.
  TStandSuppression() {
    Stand.Base.Gestion->ConnecterAvecProfil(
        7, GA_Modif,
        TypeEnsembleDroits::De({Droit::CreerProf, Droit::ModifierProf, Droit::SupprimerProf, Droit::CreerDiplome,
                                Droit::ModifierDiplome, Droit::SupprimerDiplome, Droit::CreerTD, Droit::ModifierTD,
                                Droit::SupprimerTD, Droit::CreerSalle, Droit::ModifierSalle, Droit::SupprimerSalle,
                                Droit::ModifierEleve, Droit::GererPanneauLumineux}));
    // A change to one of these tables shows in Stand.Journal under the given prefix. Tests clear
    // the journal just before a call that must be refused and expect it empty afterwards. Tables
    // not listed here (logins, quotas, programmes, memberships) are not covered by that check: a
    // test has to read their rows itself or add the table, as Etudiants does.
    Stand.Journaliser(B.XiRessource(), QStringLiteral("res"));
    Stand.Journaliser(B.XiDisponibiliteRessource(), QStringLiteral("dispo"));
    Stand.Journaliser(B.XiRelationRessources(), QStringLiteral("rel"));
    Stand.Journaliser(B.XiPartition(), QStringLiteral("partition"));
    Stand.Journaliser(B.XiDocumentJoint(), QStringLiteral("doc"));
    Stand.Journaliser(B.XiFichierExterne(), QStringLiteral("fichier"));
    Stand.Journaliser(B.XiRelationPanneauLumineuxRessource(), QStringLiteral("panneau"));
    Stand.Journaliser(B.XiRessourceHistorique(), QStringLiteral("resHist"));
    Stand.Journaliser(B.XiRelationHistoriqueRessourceEleve(), QStringLiteral("eleveHist"));
    Stand.Journaliser(B.XiRelationHistoriqueRessourcePeriodeNotation(), QStringLiteral("periodeHist"));
    Stand.Journaliser(B.XiModuleNotationHistorique(), QStringLiteral("moduleHist"));
  }
  Ptr<IServiceRessource> Distant() { return Stand.Distant<IServiceRessource>(); }
  // Gives the class name of what the call raised, or an empty string when nothing was raised.
  // Success is thus checked by comparing with "", and a failed check prints the name of the
  // refusal.
  QString Appel(const std::function<void()>& AAppel) {
    return test::ClasseLevee([&] { Stand.AppelDistant(AAppel); });
  }
  // APartition is needed for a TD or an option and stays 0 for the other kinds. The checks here
  // are EXPECT and not ASSERT because a fatal assertion of the test library can't be used in a
  // function that returns a value; after a failure the number returned is whatever the call left,
  // 0 at the start.
  uint32_t Creer(G AGenre, const QString& ANom, uint32_t APartition = 0) {
    uint32_t cree = 0;
    EXPECT_EQ(Appel([&] { Distant()->CreerRessource(AGenre, {}, ANom, {}, 0x123456, APartition, true, 0, 0, false, cree); }),
              "");
    return cree;
  }
  // Adds to the partition that a class already has from its creation. A class for which this is
  // never called has 1 partition (ClasseEtParties), and one for which it is called twice has 3
  // (Duplications).
  uint32_t Partition(uint32_t AClasse, const QString& ANom) {
    uint32_t cree = 0;
    EXPECT_EQ(Appel([&] { Stand.Local<IServicePartition>()->Creer(ANom, AClasse, cree); }), "");
    return cree;
  }
  // Writes the row straight into the table, without the service and its checks. The weeks are the
  // same at each call, so two rows differ by their resource and their places alone.
  void Dispo(uint32_t ARessource, int32_t ADebut, int32_t AFin) {
    TBaseKSTest::CreerDepuisDefauts(B.XiDisponibiliteRessource(), [&](TypeDisponibiliteRessource& d) {
      d.Genre = GD::GRDisponibilite;
      d.NumeroRessource = ARessource;
      d.PlaceDebut = ADebut;
      d.PlaceFin = AFin;
      d.DomaineDisponibilite = Semaines({3, -5});
    });
  }
  // The class's archived grading data of 2020 through the history's
  // services: a student, a period, a module.
  struct TArchives {
    // Numbers of the rows that name the class, not of what they link: Eleve and Periode are rows
    // of the two relation tables, not a student or a period. Module is the module's own row, as it
    // carries the class itself. Archives reads them back from those same tables.
    uint32_t Eleve = 0, Periode = 0, Module = 0;
  };
  // The three rows name the class under TH_Promo, the kind of a living class. ArchiverClasse
  // searches by that kind together with the class's number, so these are the rows it finds and
  // moves.
  TArchives Archiver(uint32_t AClasse) {
    TArchives a;
    const uint32_t eleve = TBaseKSTest::CreerDepuisDefauts(B.XiEleve(), [](TypeEleve& e) { e.Nom = "Martin"; });
    // Kept local: the period itself does not change when the class goes, only the row linking it
    // to the class does.
    uint32_t periode = 0;
    EXPECT_EQ(Appel([&] {
      Stand.Local<IServiceRelationHistoriqueRessourceEleve>()->Creer(2020, AClasse, TH::TH_Promo, eleve, TH::TH_Eleve,
                                                                     a.Eleve);
      // The period comes first, as the relation created next needs its number.
      Stand.Local<IServicePeriodeNotationHistorique>()->Creer(2020, QStringLiteral("S1"), TDateTime(45000), 0, periode);
      Stand.Local<IServiceRelationHistoriqueRessourcePeriodeNotation>()->Creer(
          AClasse, TH::TH_Promo, periode, 256, TypeArrondiNote::PasDArrondi, a.Periode);
      Stand.Local<IServiceModuleNotationHistorique>()->Creer(2020, QStringLiteral("UE1"), AClasse, TH::TH_Promo, 256, 0,
                                                             0, ValeurNoteAucune, a.Module);
    }),
              "");
    return a;
  }
  // Where the three archived rows point: "kind:number" each.
  QString Archives(const TArchives& A) {
    const TypeRelationHistoriqueRessourceEleve e = B.XiRelationHistoriqueRessourceEleve()->Lire(A.Eleve);
    const TypeRelationHistoriqueRessourcePeriodeNotation p =
        B.XiRelationHistoriqueRessourcePeriodeNotation()->Lire(A.Periode);
    const TypeModuleNotationHistorique m = B.XiModuleNotationHistorique()->Lire(A.Module);
    // Order is student, period, module. When all three rows have moved to the same archived class,
    // the string is one "kind:number" pair repeated three times, which is how
    // DonneesArchiveesDeClasse builds what it expects. A row left behind shows as a pair that
    // differs.
    return QStringLiteral("%1:%2 %3:%4 %5:%6")
        .arg(int(e.GenreRessourceHistorique)).arg(e.NumeroRessource)
        .arg(int(p.GenreRessourceHistorique)).arg(p.NumeroRessource)
        .arg(int(m.GenreRessourceHistorique)).arg(m.NumeroRessource);
  }
  // A display panel showing the resource, through the panels' service.
  uint32_t Panneau(uint32_t ARessource) {
    uint32_t panneau = 0;
    TCardinalDynArray liens;
    EXPECT_EQ(Appel([&] {
      const Ptr<IServicePanneauLumineux> panneaux = Stand.Local<IServicePanneauLumineux>();
      // The resource's number goes into the name, so panels made for two resources in one base do
      // not share a name.
      panneaux->Creer(QStringLiteral("Hall %1").arg(ARessource), panneau);
      // Call this helper while the user still holds GererPanneauLumineux. The tests that want the
      // panels to refuse take the right away afterwards.
      panneaux->CreerRelationPanneauxRessource(panneau, std::vector<uint32_t>{ARessource}, liens,
                                               TypeOptionOperationTableau::OOT_AnnulerSiErreur);
    }),
              "");
    return panneau;
  }
  // Turns the table's output parameter into a return value, so that a check can compare it in one
  // expression.
  TCardinalDynArray Panneaux(uint32_t ARessource) {
    TCardinalDynArray r;
    B.XiRelationPanneauLumineuxRessource()->NumerosPanneauxDeRessource(ARessource, r);
    return r;
  }
  QStringList Noms(const std::vector<uint32_t>& AExclues = {}) {
    QStringList noms;
    for (const uint32_t r : B.XiRessource()->Numeros())
      if (std::find(AExclues.begin(), AExclues.end(), r) == AExclues.end()) noms << B.XiRessource()->Lire(r).Nom;
    // Sorted by name, so the comparison does not depend on the order or the numbers of the rows.
    noms.sort();
    return noms;
  }
};

// Refused deletions leave every row as they were: a resource in a course,
// a missing delete right (told under the deletion's refusal), a panels'
// service refusing at the end, after the documents and the archived data
// have been dealt with. A missing resource is no error.
TEST(ServiceRessourceSuppression, Refus) {
  struct Cas {
    const char* Quoi;
    // Builds the situation in a new base and returns the resource to delete. A right is withdrawn
    // last, once the resource and its rows exist.
    std::function<uint32_t(TStandSuppression&)> Preparer;
    const char* Leve;  // the start of what is raised
  };
  const Cas cas[] = {
      {"dans un cours",
       [](TStandSuppression& s) {
         const uint32_t prof = s.Creer(G::Professeur, "P");
         const uint32_t matiere =
             TBaseKSTest::CreerDepuisDefauts(s.B.XiMatiere(), [](TypeMatiere& m) { m.Libelle = "Maths"; });
         const uint32_t cours =
             TBaseKSTest::CreerDepuisDefauts(s.B.XiCours(), [&](TypeCours& c) { c.NumeroMatiere = matiere; });
         // This row is enough for the refusal: SupprimerRessource looks for the resource's courses
         // before it changes anything. The teacher was created with all rights present, so the
         // course is the one obstacle.
         TBaseKSTest::CreerDepuisDefauts(s.B.XiRelationCours(), [&](TypeRelationCours& r) {
           r.NumeroCours = cours;
           r.NumeroRessource = prof;
           r.NumeroOrdre = 1;
           r.DomaineRelation = Semaines({2});
         });
         return prof;
       },
       "TResultatBaseSuppressionImpossible"},
      {"sans le droit",
       [](TStandSuppression& s) {
         const uint32_t salle = s.Creer(G::Salle, "S");
         s.Stand.Base.Gestion->Refuser(Droit::SupprimerSalle);
         return salle;
       },
       "TResultatBaseSuppressionImpossible"},
      {"panneau sans le droit, apres documents et archives",
       [](TStandSuppression& s) {
         const uint32_t classe = s.Creer(G::Classe, "C");
         s.Archiver(classe);
         // A row for the file is enough here, with nothing written to disk; DocumentsEtPanneaux
         // covers the files themselves.
         const uint32_t fichier = TBaseKSTest::CreerDepuisDefauts(
             s.B.XiFichierExterne(), [](TypeFichierExterne& f) { f.CheminRelatif = "doc.pdf"; });
         TBaseKSTest::CreerDepuisDefauts(s.B.XiDocumentJoint(), [&](TypeDocumentJoint& d) {
           d.NumeroRessource = classe;
           d.NumeroFichierExterne = fichier;
           d.PathOriginalSurClient = "doc.pdf";
         });
         s.Panneau(classe);
         // The right to panels is not looked at when the deletion begins. The refusal comes from
         // the panels' service, after the availabilities and the documents have been handled, so
         // this case has work to roll back, whereas the two before it stop at the first checks.
         s.Stand.Base.Gestion->Refuser(Droit::GererPanneauLumineux);
         return classe;
       },
       "TResultatBaseSuppressionImpossible"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Quoi);
    // A new base per case, so that a right taken away or a row left by one case can't affect the
    // next.
    TStandSuppression s;
    const uint32_t ressource = c.Preparer(s);
    // Counted before the row is added, so the check at the end is relative: with n rows here, n +
    // 1 must remain after the refusal, whatever the creation itself may have written.
    const int32_t dispos = s.B.XiDisponibiliteRessource()->NombreArticles();
    s.Dispo(ressource, 2, 4);
    // Cleared after the whole preparation, which writes to the same tables. What is left after the
    // call then comes from the deletion alone.
    s.Stand.Journal.clear();
    const QString leve = s.Appel([&] { s.Distant()->Supprimer(ressource); });
    EXPECT_TRUE(leve.startsWith(QString::fromUtf8(c.Leve))) << leve.toStdString();
    EXPECT_TRUE(s.Stand.Journal.isEmpty()) << s.Stand.Journal.join(' ').toStdString();
    EXPECT_TRUE(s.B.XiRessource()->ArticleExiste(ressource));
    EXPECT_EQ(s.B.XiDisponibiliteRessource()->NombreArticles(), dispos + 1);
  }
  TStandSuppression s;
  // No row has this number, so Supprimer returns before it opens a transaction.
  EXPECT_EQ(s.Appel([&] { s.Stand.Local<IServiceRessource>()->Supprimer(9999); }), "");
  // The refusal is told under the deletion's own.
  const uint32_t salle = s.Creer(G::Salle, "S");
  s.Stand.Base.Gestion->Refuser(Droit::SupprimerSalle);
  // Takes the raised result itself and not just its class name as Appel does, as the refusal below
  // the first one must be read too.
  const Ptr<IResultat> refus = test::ResultatLeve([&] { s.Stand.AppelDistant([&] { s.Distant()->Supprimer(salle); }); });
  ASSERT_TRUE(refus);
  EXPECT_EQ(dynamic_cast<TObject*>(refus.get())->ClassName(), "TResultatBaseSuppressionImpossible");
  // Fatal on purpose: front() on an empty list is undefined. The single child is the missing
  // right, and its parent is the refusal that Supprimer adds as the exception passes through.
  ASSERT_EQ(refus->NbResultats(), 1);
  EXPECT_EQ(dynamic_cast<TObject*>(refus->GetResultats().front().get())->ClassName(), "TResultatBaseDroitsInsuffisants");
}

// A teacher goes with its login, quotas, availabilities, subjects and the
// classes it coordinates losing it; the programmes it owns, the letters
// naming it and its photo through their services, each called once.
TEST(ServiceRessourceSuppression, CascadeEnseignant) {
  TStandSuppression s;
  // One list shared by the three doubles, so it shows the order of calls between services and not
  // just within one.
  QStringList appels;
  Ptr<TServiceProgrammeEssai> programmes = Nouveau<TServiceProgrammeEssai>(s.B, appels);
  Ptr<TServicePhotoEssai> photos = Nouveau<TServicePhotoEssai>(appels);
  Ptr<TServiceLettreEnvoyeeEssai> lettres = Nouveau<TServiceLettreEnvoyeeEssai>(s.B, appels);
  // From here on, GetService inside the deletion must give these doubles for the three interfaces.
  // The other services are the stand's own.
  essai::InstallerServiceEssai<IServiceProgramme>(*s.Stand.Proxies, programmes.get());
  essai::InstallerServiceEssai<IServicePhoto>(*s.Stand.Proxies, photos.get());
  essai::InstallerServiceEssai<IServiceLettreEnvoyee>(*s.Stand.Proxies, lettres.get());

  const uint32_t prof = s.Creer(G::Professeur, "Jean Dupont");
  const uint32_t autre = s.Creer(G::Professeur, "Autre");
  const uint32_t classe = s.Creer(G::Classe, "C");
  // The login and the quotas come with the teacher's creation. They are checked here so that the
  // zeros expected after the deletion prove a removal and not that nothing was ever there.
  ASSERT_NE(s.B.XiAuthentifiant()->NumeroNetParIndividu(prof, TypeGenreConnexion::GConnex_Professeur), 0u);
  ASSERT_NE(s.B.XiQuotitesProfesseur()->NumeroParProfesseur(prof), 0u);
  TBaseKSTest::CreerDepuisDefauts(s.B.XiRelationCoordinateurPromotion(), [&](TypeRelationCoordinateurPromotion& c) {
    c.NumeroCoordinateur = prof;
    c.NumeroPromotion = classe;
  });
  const uint32_t programme = TBaseKSTest::CreerDepuisDefauts(s.B.XiProgramme(), [&](TypeProgramme& p) {
    p.Nom = "Progression";
    p.NoRessource = prof;
  });
  // The target's kind must be given with its number, as the deletion searches letters by both.
  // GI_Enseignant is 0, as the expected calls below show.
  TBaseKSTest::CreerDepuisDefauts(s.B.XiLettreEnvoyee(), [&](TypeLettreEnvoyee& l) {
    l._GenreCible = int32_t(TypeGenreIndividu::GI_Enseignant);
    l.NumeroCible = prof;
  });
  const uint32_t fichier = TBaseKSTest::CreerDepuisDefauts(s.B.XiFichierExterne(), [](TypeFichierExterne& f) {
    f.CheminRelatif = "photo.jpg";
  });
  TypeRessource r = s.B.XiRessource()->Lire(prof);
  // A number other than 0 here is what makes the deletion call the photos' service. The whole row
  // is read, changed and written back, so the other fields keep their values.
  r.NumeroPhoto = fichier;
  s.B.XiRessource()->ModifierArticle(prof, r);
  const uint32_t matiere = TBaseKSTest::CreerDepuisDefauts(s.B.XiMatiere(), [](TypeMatiere& m) { m.Libelle = "Maths"; });
  uint32_t lien = 0;
  ASSERT_EQ(s.Appel([&] { s.Distant()->AjouterMatiere(prof, matiere, G::Professeur, lien, 0); }), "");
  s.Dispo(prof, 2, 4);
  // The same availability for a teacher who stays: a deletion that took rows by place or week and
  // not by resource would show here.
  s.Dispo(autre, 2, 4);

  EXPECT_EQ(s.Appel([&] { s.Distant()->Supprimer(prof); }), "");
  EXPECT_FALSE(s.B.XiRessource()->ArticleExiste(prof));
  EXPECT_EQ(s.B.XiAuthentifiant()->NumeroNetParIndividu(prof, TypeGenreConnexion::GConnex_Professeur), 0u);
  EXPECT_NE(s.B.XiAuthentifiant()->NumeroNetParIndividu(autre, TypeGenreConnexion::GConnex_Professeur), 0u);
  EXPECT_EQ(s.B.XiQuotitesProfesseur()->NumeroParProfesseur(prof), 0u);
  // The class stays and is left without a coordinator: SupprimerRessource passes 0 as the new
  // coordinator for each class the teacher had.
  EXPECT_EQ(s.B.XiRelationCoordinateurPromotion()->NumeroCoordinateurDePromotion(classe), 0u);
  EXPECT_TRUE(s.B.XiRelationRessourceMatiere()->IdentsParRessource(prof).empty());
  EXPECT_TRUE(s.B.XiDisponibiliteRessource()->IdentsParRessource(prof).empty());
  EXPECT_EQ(s.B.XiDisponibiliteRessource()->IdentsParRessource(autre).size(), 1u);
  // A resource has a composition row that names it on both sides. It has to go with the others, or
  // it would still name a resource that is gone.
  EXPECT_EQ(s.B.XiRelationRessources()->IdentParNumerosRessources(prof, prof), 0u);
  // The order is that of SupprimerRessource: programmes, then letters, then the photo. The list is
  // compared whole, so a missing, repeated or additional call fails the test. The text messages'
  // service is not called, as no message names the teacher.
  EXPECT_EQ(appels, (QStringList{QStringLiteral("Programme.SupprimerTableau %1").arg(programme),
                                 QStringLiteral("Lettre.GererSuppressionCibleOuDestinataire 0 %1").arg(prof),
                                 QStringLiteral("Photo.SupprimerPhotoIndividu %1 0").arg(prof)}));
  // A service that refuses undoes the whole deletion.
  const uint32_t troisieme = s.Creer(G::Professeur, "Troisieme");
  TBaseKSTest::CreerDepuisDefauts(s.B.XiProgramme(), [&](TypeProgramme& p) {
    p.Nom = "Autre progression";
    p.NoRessource = troisieme;
  });
  s.Dispo(troisieme, 2, 4);
  // The programmes come after the availabilities and the quotas and before the logins. When the
  // refusal is raised, the availability and the quotas have already been removed in the
  // transaction: the empty journal shows the first is back, the last check shows it for the
  // quotas, whose table is not journalled.
  programmes->Refuser = true;
  s.Stand.Journal.clear();
  EXPECT_EQ(s.Appel([&] { s.Distant()->Supprimer(troisieme); }), "TResultatBaseSuppressionImpossible");
  EXPECT_TRUE(s.Stand.Journal.isEmpty()) << s.Stand.Journal.join(' ').toStdString();
  EXPECT_NE(s.B.XiAuthentifiant()->NumeroNetParIndividu(troisieme, TypeGenreConnexion::GConnex_Professeur), 0u);
  EXPECT_NE(s.B.XiQuotitesProfesseur()->NumeroParProfesseur(troisieme), 0u);
}

// A class takes its partitions and their TDs and options along (through
// the partitions' service, which deletes each part through this one); a TD
// alone leaves its partition and its class.
TEST(ServiceRessourceSuppression, ClasseEtParties) {
  TStandSuppression s;
  const uint32_t classe = s.Creer(G::Classe, "C");
  const uint32_t autreClasse = s.Creer(G::Classe, "Autre");
  const uint32_t p1 = s.Partition(classe, "P1"), p2 = s.Partition(classe, "P2");
  // td1 is alone in P1, while td2 and the option share P2. The class thus has parts in the same
  // partition and parts in different ones.
  const uint32_t td1 = s.Creer(G::TD, "TD1", p1), td2 = s.Creer(G::TD, "TD2", p2), option = s.Creer(G::Option, "O", p2);
  // Parts of different partitions of one class get a link at their creation. Without this check,
  // the count of 0 after the deletion could pass on a table that was never filled.
  ASSERT_NE(s.B.XiLiensPartie()->IdentLienEntre(td1, td2), 0u);
  s.Dispo(td1, 2, 4);

  EXPECT_EQ(s.Appel([&] { s.Distant()->Supprimer(td1); }), "");
  EXPECT_FALSE(s.B.XiRessource()->ArticleExiste(td1));
  EXPECT_EQ(s.B.XiRelationRessourcePartition()->IdentParRessource(td1), 0u);
  // The whole table is empty, though td2 and the option remain: links join parts of different
  // partitions, these two share one, and so the links all had td1 on one side.
  EXPECT_EQ(s.B.XiLiensPartie()->NombreArticles(), 0);
  EXPECT_EQ(s.B.XiRelationRessources()->IdentParNumerosRessources(classe, td1), 0u);
  EXPECT_TRUE(s.B.XiPartition()->ArticleExiste(p1));
  EXPECT_TRUE(s.B.XiDisponibiliteRessource()->IdentsParRessource(td1).empty());

  EXPECT_EQ(s.Appel([&] { s.Distant()->Supprimer(classe); }), "");
  // TD2 and the option are gone along with the class, though neither was named in the call: the
  // partitions' service deletes them. Comparing all remaining names also shows that the other
  // class was not touched.
  EXPECT_EQ(s.Noms(), QStringList{"Autre"});
  EXPECT_TRUE(s.B.XiPartition()->IdentsParClasse(classe).empty());
  EXPECT_EQ(s.B.XiPartition()->IdentsParClasse(autreClasse).size(), 1u);
  EXPECT_EQ(s.B.XiRelationRessources()->NombreArticles(), 1);  // the other class's own
  EXPECT_FALSE(s.B.XiRessource()->ArticleExiste(option));

  // The bulk form: one element refused, the other deleted.
  const uint32_t prof = s.Creer(G::Professeur, "P");
  s.Stand.Base.Gestion->Refuser(Droit::SupprimerDiplome);
  Ptr<IResultat> resultat;
  // The refused class comes first, so the teacher's deletion shows that the work went on past an
  // error. With this option the refusal is carried in the result and not raised, hence the empty
  // string from Appel and the error in EstErreur.
  EXPECT_EQ(s.Appel([&] {
    resultat = s.Distant()->SupprimerTableau(std::vector<uint32_t>{autreClasse, prof},
                                             TypeOptionOperationTableau::OOT_ContinuerSiErreur);
  }),
            "");
  ASSERT_TRUE(resultat);
  EXPECT_TRUE(resultat->EstErreur());
  EXPECT_EQ(s.Noms(), QStringList{"Autre"});
}

// A class's archived grading data outlives it: its student, period and
// module move to a new archived class of the same kind, code, name, first
// name and credit settings; a new class of that key (and only of that key)
// takes them back, the archived class going.
TEST(ServiceRessourceSuppression, DonneesArchiveesDeClasse) {
  TStandSuppression s;
  uint32_t classe = 0;
  ASSERT_EQ(s.Appel([&] { s.Distant()->CreerRessource(G::Classe, "C1", "C", "P", 0x123456, 0, true, 0, 0, false, classe); }),
            "");
  TypeRessource r = s.B.XiRessource()->Lire(classe);
  // One of the two credit flags is set and the other is left false, so the checks on the archived
  // class would catch a copy that swapped them.
  r.ECTSAttributionParModule = true;
  r.ECTSNoteSeuilRattrapage = 10 * 256;
  s.B.XiRessource()->ModifierArticle(classe, r);
  const TStandSuppression::TArchives a = s.Archiver(classe);

  EXPECT_EQ(s.Appel([&] { s.Distant()->Supprimer(classe); }), "");
  EXPECT_FALSE(s.B.XiRessource()->ArticleExiste(classe));
  TCardinalDynArray historiques;
  for (const uint32_t n : s.B.XiRessourceHistorique()->Numeros()) historiques.push_back(n);
  // Three rows moved, one archived class: ArchiverClasse creates it once and gives its number to
  // all of them. The check is fatal because the next line reads element 0.
  ASSERT_EQ(historiques.size(), 1u);
  const TypeRessourceHistorique h = s.B.XiRessourceHistorique()->Lire(historiques[0]);
  EXPECT_EQ(h.Genre, G::Classe);
  EXPECT_EQ(h.Code, "C1");
  EXPECT_EQ(h.Nom, "C");
  EXPECT_EQ(h.Prenom, "P");
  EXPECT_TRUE(bool(h.ECTSAttributionParModule));
  EXPECT_FALSE(bool(h.ECTSAvecRattrapage));
  EXPECT_EQ(h.ECTSNoteSeuilRattrapage, 10 * 256);
  const QString archivee = QStringLiteral("%1:%2").arg(int(TH::TH_PromoHistorique)).arg(historiques[0]);
  EXPECT_EQ(s.Archives(a), QStringList({archivee, archivee, archivee}).join(' '));

  // Another code is another class: it takes nothing.
  uint32_t autre = 0;
  // Differs from the deleted class by its code alone, C2 and not C1, with the same name and first
  // name.
  ASSERT_EQ(s.Appel([&] { s.Distant()->CreerRessource(G::Classe, "C2", "C", "P", 0x123456, 0, true, 0, 0, false, autre); }),
            "");
  EXPECT_EQ(s.Archives(a), QStringList({archivee, archivee, archivee}).join(' '));
  // The same key takes them back; the archived class goes.
  uint32_t reprise = 0;
  ASSERT_EQ(s.Appel([&] { s.Distant()->CreerRessource(G::Classe, "C1", "C", "P", 0x123456, 0, true, 0, 0, false, reprise); }),
            "");
  // Back under the kind of a living class, with the number of the new class and not that of the
  // deleted one.
  const QString vivante = QStringLiteral("%1:%2").arg(int(TH::TH_Promo)).arg(reprise);
  EXPECT_EQ(s.Archives(a), QStringList({vivante, vivante, vivante}).join(' '));
  EXPECT_EQ(s.B.XiRessourceHistorique()->NombreArticles(), 0);
  // A class without archives leaves no archived class behind.
  EXPECT_EQ(s.Appel([&] { s.Distant()->Supprimer(autre); }), "");
  EXPECT_EQ(s.B.XiRessourceHistorique()->NombreArticles(), 0);
}

// A teacher goes with its attached documents (rows and files, through the
// documents' service) and leaves the display panels showing it (through the
// panels' service), the panels staying; refused (no panels' right), the
// documents' rows and files are all back.
TEST(ServiceRessourceSuppression, DocumentsEtPanneaux) {
  // Declared before the stand, so it is destroyed after it: the folder is still there while the
  // base closes, and its files are removed last.
  QTemporaryDir dossier;
  TStandSuppression s;
  TXiFichierExterne* fichiers = s.B.XiFichierExterne();
  // Points the storage of external files into the temporary folder. This comes before the first
  // document is created, so that all files land where FichiersSousDossier can count them.
  fichiers->SetInstanciateurConfiguration(Nouveau<TInstanciateurConfigurationFichierExterneKS>(
      s.Stand.Base.Base.get(), dossier.filePath(QStringLiteral("Programme"))));
  fichiers->InitialiserConfiguration(dossier.filePath(QStringLiteral("planning.kal")));
  const uint32_t prof = s.Creer(G::Professeur, "Jean");
  const uint32_t autre = s.Creer(G::Professeur, "Autre");
  auto document = [&](uint32_t AProf, const QString& ANom) {
    Ptr<TFluxSerialisable> flux = Nouveau<TFluxSerialisable>();
    flux->Flux().Write("%PDF-1", 6);
    // Back to the start: after the write the position is at the end of the 6 bytes, and a reader
    // that starts at the current position would find nothing.
    flux->Flux().SetPosition(0);
    uint32_t cree = 0;
    EXPECT_EQ(s.Appel([&] {
      s.Stand.Local<IServiceDocumentJoint>()->Creer(AProf, ANom, QStringLiteral("C:\\") + ANom, flux.get(), 0, cree);
    }),
              "");
    return cree;
  };
  const uint32_t plan = document(prof, QStringLiteral("plan.pdf"));
  const uint32_t exos = document(prof, QStringLiteral("exos.pdf"));
  // The same file name as the first teacher's document. The deletion must take one plan.pdf and
  // leave the other, which a test with different names would not show.
  const uint32_t garde = document(autre, QStringLiteral("plan.pdf"));
  const uint32_t hall = s.Panneau(prof);
  const uint32_t hallAutre = s.Panneau(autre);
  const QStringList avant = test::FichiersSousDossier(dossier.path());
  ASSERT_EQ(avant.size(), 3) << avant.join(' ').toStdString();

  // Taken away after both panels exist. The documents are deleted before the panels are reached,
  // so their rows and files are already concerned when the refusal comes.
  s.Stand.Base.Gestion->Refuser(Droit::GererPanneauLumineux);
  s.Stand.Journal.clear();
  EXPECT_EQ(s.Appel([&] { s.Distant()->Supprimer(prof); }), "TResultatBaseSuppressionImpossible");
  EXPECT_TRUE(s.Stand.Journal.isEmpty()) << s.Stand.Journal.join(' ').toStdString();
  // Compared by path with the list taken before, not just by count: a file put back in another
  // place would fail.
  EXPECT_EQ(test::FichiersSousDossier(dossier.path()), avant);
  EXPECT_TRUE(s.B.XiDocumentJoint()->ArticleExiste(plan));

  s.Stand.Base.Gestion->Accorder(Droit::GererPanneauLumineux);
  EXPECT_EQ(s.Appel([&] { s.Distant()->Supprimer(prof); }), "");
  EXPECT_FALSE(s.B.XiRessource()->ArticleExiste(prof));
  EXPECT_FALSE(s.B.XiDocumentJoint()->ArticleExiste(plan));
  EXPECT_FALSE(s.B.XiDocumentJoint()->ArticleExiste(exos));
  EXPECT_TRUE(s.B.XiDocumentJoint()->ArticleExiste(garde));
  const QStringList apres = test::FichiersSousDossier(dossier.path());
  ASSERT_EQ(apres.size(), 1) << apres.join(' ').toStdString();
  // One file of three is left, in a folder named after the Ident of the teacher who stays. This
  // tells the surviving plan.pdf from the deleted one, which had the same name.
  EXPECT_TRUE(apres[0].contains(QStringLiteral("/%1/").arg(s.B.XiRessource()->Lire(autre).Ident)))
      << apres[0].toStdString();
  EXPECT_TRUE(s.Panneaux(prof).empty());
  EXPECT_TRUE(s.B.XiPanneauLumineux()->ArticleExiste(hall));
  EXPECT_EQ(s.Panneaux(autre), TCardinalDynArray{hallAutre});
}

// Students leave a deleted TD and then a deleted class through the
// students' service (their other memberships and their rows kept);
// without the students' right the deletion is refused, nothing changed.
TEST(ServiceRessourceSuppression, Etudiants) {
  TStandSuppression s;
  const uint32_t classe = s.Creer(G::Classe, "C");
  const uint32_t autre = s.Creer(G::Classe, "Autre");
  const uint32_t td = s.Creer(G::TD, "TD1", s.Partition(classe, "P1"));
  const uint32_t eleve = TBaseKSTest::CreerDepuisDefauts(s.B.XiEleve(), [](TypeEleve& e) { e.Nom = "Martin"; });
  // Memberships are not among the tables the stand journals, so the table is added here for the
  // refusal below to cover it.
  s.Stand.Journaliser(s.B.XiRelationRessourceEleve(), QStringLiteral("membre"));
  ASSERT_EQ(s.Appel([&] {
    const Ptr<IServiceEleve> eleves = s.Stand.Local<IServiceEleve>();
    uint32_t lien = 0;
    for (const uint32_t r : {classe, td, autre}) eleves->InsererDansLaRessource(eleve, r, 0, lien);
  }),
            "");
  // Tells whether the student is still in the resource, from the table itself.
  auto membre = [&](uint32_t R) { return !s.B.XiRelationRessourceEleve()->IdentsParEleveEtRessource(eleve, R).empty(); };
  ASSERT_TRUE(membre(classe) && membre(td) && membre(autre));

  // The right is demanded because the TD has a student; for a TD without students the deletion
  // would not ask for it. By then the TD's own partition row has been removed, so the refusal has
  // something to undo. The deletion that succeeds below starts from the restored TD.
  s.Stand.Base.Gestion->Refuser(Droit::ModifierEleve);
  s.Stand.Journal.clear();
  EXPECT_EQ(s.Appel([&] { s.Distant()->Supprimer(td); }), "TResultatBaseSuppressionImpossible");
  EXPECT_TRUE(s.Stand.Journal.isEmpty()) << s.Stand.Journal.join(' ').toStdString();
  s.Stand.Base.Gestion->Accorder(Droit::ModifierEleve);

  EXPECT_EQ(s.Appel([&] { s.Distant()->Supprimer(td); }), "");
  EXPECT_FALSE(s.B.XiRessource()->ArticleExiste(td));
  EXPECT_FALSE(membre(td));
  // The TD was a part of this class, yet leaving it does not take the student out of the class.
  EXPECT_TRUE(membre(classe));
  EXPECT_EQ(s.Appel([&] { s.Distant()->Supprimer(classe); }), "");
  EXPECT_FALSE(s.B.XiRessource()->ArticleExiste(classe));
  EXPECT_FALSE(membre(classe));
  EXPECT_TRUE(membre(autre));
  EXPECT_TRUE(s.B.XiEleve()->ArticleExiste(eleve));
}

// Copies: a class under its first copy name with its availabilities,
// limits, partitions and their parts and subjects; a TD into another
// partition under its own name; a group with its components; a teacher
// refused.
TEST(ServiceRessourceSuppression, Duplications) {
  TStandSuppression s;
  const uint32_t classe = s.Creer(G::Classe, "C");
  const uint32_t p1 = s.Partition(classe, "P1"), p2 = s.Partition(classe, "P2");
  const uint32_t td = s.Creer(G::TD, "TD1", p1);
  TypeRessource r = s.B.XiRessource()->Lire(classe);
  // Set directly in the row, to have values that a newly created class would not be expected to
  // have. The copy must show them.
  r.MaxHeuresHebdo = 12;
  r.LibelleLong = "Classe C";
  s.B.XiRessource()->ModifierArticle(classe, r);
  s.Dispo(classe, 2, 4);
  const uint32_t matiere = TBaseKSTest::CreerDepuisDefauts(s.B.XiMatiere(), [](TypeMatiere& m) { m.Libelle = "Maths"; });
  uint32_t lien = 0;
  ASSERT_EQ(s.Appel([&] { s.Distant()->AjouterMatiere(classe, matiere, G::Classe, lien, 0); }), "");

  uint32_t copie = 0;
  ASSERT_EQ(s.Appel([&] { s.Distant()->Dupliquer(classe, 0, copie); }), "");
  const TypeRessource c = s.B.XiRessource()->Lire(copie);
  EXPECT_EQ(c.Nom, "C - Copie");
  EXPECT_EQ(c.MaxHeuresHebdo, 12);
  EXPECT_EQ(c.LibelleLong, "Classe C");
  EXPECT_EQ(s.B.XiDisponibiliteRessource()->IdentsParRessource(copie).size(), 1u);
  // The partition that the class has from its creation, plus P1 and P2. A copy that kept its own
  // first partition and added all three would give 4.
  EXPECT_EQ(s.B.XiPartition()->IdentsParClasse(copie).size(), 3u);
  EXPECT_EQ(s.B.XiRelationRessourceMatiere()->IdentsParRessource(copie).size(), 1u);
  // A second copy takes the next name.
  uint32_t seconde = 0;
  ASSERT_EQ(s.Appel([&] { s.Distant()->Dupliquer(classe, 0, seconde); }), "");
  // The expected name has two spaces before the bracket, and the comparison is exact.
  EXPECT_EQ(s.B.XiRessource()->Lire(seconde).Nom, "C - Copie  (2)");

  uint32_t copieTd = 0;
  // The partition of destination is given for a TD, whereas the class above is copied with 0.
  ASSERT_EQ(s.Appel([&] { s.Distant()->Dupliquer(td, p2, copieTd); }), "");
  EXPECT_EQ(s.B.XiRessource()->Lire(copieTd).Nom, "TD1");
  EXPECT_EQ(s.B.XiRelationRessourcePartition()->NumeroPartitionDeRessource(copieTd), p2);
  // Into its own partition it takes a copy name.
  uint32_t memePartition = 0;
  ASSERT_EQ(s.Appel([&] { s.Distant()->Dupliquer(td, p1, memePartition); }), "");
  EXPECT_EQ(s.B.XiRessource()->Lire(memePartition).Nom, "TD1 - Copie");

  // A group: its components.
  const uint32_t groupe = s.Creer(G::Groupe, "G");
  ASSERT_EQ(s.Appel([&] { s.Stand.Local<IServiceGroupe>()->AjouterComposante(classe, groupe); }), "");
  uint32_t copieGroupe = 0;
  ASSERT_EQ(s.Appel([&] { s.Distant()->Dupliquer(groupe, 0, copieGroupe); }), "");
  // The copy comes first and its component second in this relation, the reverse of the arguments
  // of AjouterComposante above. The component is the original class: the group's copy refers to it
  // and does not copy it.
  EXPECT_NE(s.B.XiRelationRessources()->IdentParNumerosRessources(copieGroupe, classe), 0u);

  const uint32_t prof = s.Creer(G::Professeur, "P");
  s.Stand.Journal.clear();
  uint32_t refuse = 0;
  EXPECT_EQ(s.Appel([&] { s.Distant()->Dupliquer(prof, 0, refuse); }), "TResultatBaseContexteIncorrect");
  // The same copy into P2 was accepted above, so the missing right is what changes the answer. The
  // single journal check at the end covers this refusal and the teacher's.
  s.Stand.Base.Gestion->Refuser(Droit::CreerTD);
  EXPECT_EQ(s.Appel([&] { s.Distant()->Dupliquer(td, p2, refuse); }), "TResultatBaseDroitsInsuffisants");
  // The output number is still at its starting value after both refusals, so a caller can't take
  // it for a resource that was created.
  EXPECT_EQ(refuse, 0u);
  EXPECT_TRUE(s.Stand.Journal.isEmpty()) << s.Stand.Journal.join(' ').toStdString();
}

}  // namespace service_ressource_suppression_test
}  // namespace ks
