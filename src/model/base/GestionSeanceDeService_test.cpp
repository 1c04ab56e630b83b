#include "model/caches/GestionSeanceDeService.h"

#include <gtest/gtest.h>

#include "core/application/InvocateursMultiples.h"
#include "core/testing/ProgressionTest.h"
#include "database/base/PublisherBaseXi.h"
#include "database/base/TransactionBase.h"
#include "database/netbase/NetBase.h"
#include "database/testing/BaseEssai.h"
#include "database/xi/ObjetTransactionnel.h"
#include "model/base/CachesBaseKS.h"
#include "model/conteneurs/RessourcesEx.h"
#include "model/requetes/RequetesCours.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/testing/BaseRequetesTest.h"

namespace ks {
namespace {

using GenreSS = TypeGenreRessource;

// Makes test progress displays and keeps the last.
class TInstanciateurProgressionSeancesEssai : public TObjetInterfacable, public virtual IInstanciateurProgression {
  KS_CLASSE(TInstanciateurProgressionSeancesEssai, TObjetInterfacable)
  KS_INTERFACES(IInstanciateurProgression)
 public:
  TInstanciateurProgressionSeancesEssai() : TObjetInterfacable(true) {}
  Ptr<IProgression> CreerProgression(const QString& ATitre, int32_t AMode) override {
    Derniere = Nouveau<test::TProgressionTest>();
    Derniere->Titre = ATitre;
    Mode = AMode;
    return Derniere;
  }
  Ptr<test::TProgressionTest> Derniere;
  int32_t Mode = 0;
};

// The base file's events, made before the base so that they outlive the manager.
struct GestionnaireSeancesEssai {
  TGestionnaireInvocateursMultiples Fichier;
  Ptr<TInstanciateurProgressionSeancesEssai> Progressions = Nouveau<TInstanciateurProgressionSeancesEssai>();
};

// A planning base with its sessions manager: a subject, a class, two teachers.
struct TBaseSeancesEssai : GestionnaireSeancesEssai, test::TBaseRequetesTest {
  TGestionSeanceDeService* Gestion =
      CreerGestionSeanceDeServiceKS(*Base, &Fichier, Progressions.get());
  uint32_t maths = Base->XiMatiere()->GetNumerosArticles().front();
  uint32_t classe = Ressource(GenreSS::Classe, "C");
  uint32_t prof = Ressource(GenreSS::Professeur, "P");
  uint32_t autreProf = Ressource(GenreSS::Professeur, "Q");

  // A course of AMatiere in AEtat over ASemaines, with its resources over the same weeks.
  uint32_t CoursDe(uint32_t AMatiere, std::initializer_list<uint32_t> ARessources, const TypeDomaine& ASemaines,
                   TypeEtatCours AEtat = TypeEtatCours::Pose,
                   TypeParenteCours AParente = TypeParenteCours::CoursSimple) {
    const uint32_t cours = Cours([&](TypeCours& c) {
      c.Etat = AEtat;
      c.ParenteCours = AParente;
      c.NumeroMatiere = AMatiere;
      c.DomaineCours = ASemaines;
      c.DomainePotentiel = ASemaines;
      c.Duree = 4;
    });
    for (const uint32_t r : ARessources) Lier(cours, r, ASemaines);
    return cours;
  }
  void LireFichier() {
    InvocateurEvenementNetBase(Fichier).Invoquer(nullptr, TypeEvenementNetBase::evt_FinLectureBase);
  }
  QString Ident(const QString& ANomCourt, uint32_t ARessource) {
    return ANomCourt + QString::number(Base->XiRessource()->IdentDepuisNumero(ARessource));
  }
  QString M(uint32_t AMatiere) { return "M" + QString::number(Base->XiMatiere()->IdentDepuisNumero(AMatiere)); }
  // The sessions of the course, in week order.
  std::vector<TypeSeanceDeService> Seances(uint32_t ACours) {
    std::vector<TypeSeanceDeService> seances;
    for (const uint32_t n : Gestion->XiSeanceDeService()->SeancesDuCours(ACours))
      seances.push_back(Gestion->XiSeanceDeService()->Lire(n));
    std::sort(seances.begin(), seances.end(), [](auto& a, auto& b) { return a.NumeroSemaine < b.NumeroSemaine; });
    return seances;
  }
};

TEST(GestionSeanceDeService, UneSeanceParSemaineEtSesTroisClefs) {
  TBaseSeancesEssai e;
  const uint32_t cours = e.CoursDe(e.maths, {e.classe, e.prof}, test::SemainesRequetes({3, 5}));
  // The other teacher joins in week 5 only.
  e.Lier(cours, e.autreProf, test::SemainesRequetes({5}));
  e.LireFichier();
  // The read only marks the build; the first look makes it.
  EXPECT_TRUE(e.Gestion->ConstructionAttendue());
  EXPECT_FALSE(e.Progressions->Derniere);
  const std::vector<TypeSeanceDeService> seances = e.Seances(cours);
  EXPECT_FALSE(e.Gestion->ConstructionAttendue());
  ASSERT_TRUE(e.Progressions->Derniere);
  EXPECT_EQ(e.Progressions->Derniere->Titre, QStringLiteral("Gestion des séances des services en cours..."));
  EXPECT_EQ(e.Progressions->Mode, 2);
  EXPECT_FALSE(e.Progressions->Derniere->Visible);
  ASSERT_EQ(seances.size(), 2u);
  // Ascending idents: the class (made first), then the teachers.
  const QString publics = e.Ident("Class", e.classe);
  const QString semaine3 = publics + e.Ident("Professeu", e.prof);
  EXPECT_EQ(seances[0].NumeroSemaine, 3);
  EXPECT_EQ(seances[0].ClefService, e.M(e.maths) + semaine3);
  EXPECT_EQ(seances[0].ClefMemesProfsMemesPublics, "M0" + semaine3);
  EXPECT_EQ(seances[0].ClefMemeMatiereMemesPublics, e.M(e.maths) + publics);
  EXPECT_EQ(seances[1].NumeroSemaine, 5);
  EXPECT_EQ(seances[1].ClefService, e.M(e.maths) + semaine3 + e.Ident("Professeu", e.autreProf));
  EXPECT_EQ(seances[1].ClefMemesProfsMemesPublics, "M0" + semaine3 + e.Ident("Professeu", e.autreProf));
  EXPECT_EQ(seances[1].ClefMemeMatiereMemesPublics, seances[0].ClefMemeMatiereMemesPublics);
  EXPECT_EQ(e.Gestion->XiSeanceDeService()->SeancesDuService(seances[0].ClefService).size(), 1u);
}

TEST(GestionSeanceDeService, CoursSansSeanceEtServicesPartages) {
  TBaseSeancesEssai e;
  const TypeDomaine semaines = test::SemainesRequetes({7});
  const uint32_t avecP = e.CoursDe(e.maths, {e.classe, e.prof}, semaines);
  const uint32_t avecQ = e.CoursDe(e.maths, {e.classe, e.autreProf}, semaines, TypeEtatCours::Impose);
  const uint32_t td = e.PartieDeClasse(e.classe, GenreSS::TD, "T1");
  const uint32_t salle = e.Salle("S");
  const uint32_t avecTD = e.CoursDe(e.maths, {td, salle, e.prof}, semaines, TypeEtatCours::TjsPose);
  struct Cas {
    TypeEtatCours etat;
    TypeParenteCours parente;
  };
  const Cas sansSeance[] = {{TypeEtatCours::APoser, TypeParenteCours::CoursSimple},
                            {TypeEtatCours::EnEchec, TypeParenteCours::CoursSimple},
                            {TypeEtatCours::NonPlacable, TypeParenteCours::CoursSimple},
                            {TypeEtatCours::Pose, TypeParenteCours::CoursPere}};
  TCardinalDynArray sans;
  for (const Cas& c : sansSeance) sans.push_back(e.CoursDe(e.maths, {e.classe, e.prof}, semaines, c.etat, c.parente));
  e.LireFichier();
  for (const uint32_t cours : sans) EXPECT_TRUE(e.Seances(cours).empty()) << cours;
  // Same subject and class, other teachers: only the subject-and-audience key in common.
  const TypeSeanceDeService p = e.Seances(avecP).at(0), q = e.Seances(avecQ).at(0);
  EXPECT_NE(p.ClefService, q.ClefService);
  EXPECT_NE(p.ClefMemesProfsMemesPublics, q.ClefMemesProfsMemesPublics);
  EXPECT_EQ(p.ClefMemeMatiereMemesPublics, q.ClefMemeMatiereMemesPublics);
  // A TD group is written "T", a room not at all.
  EXPECT_EQ(e.Seances(avecTD).at(0).ClefMemeMatiereMemesPublics, e.M(e.maths) + e.Ident("T", td));
}

TEST(GestionSeanceDeService, CoursModifiesEtTransactions) {
  TBaseSeancesEssai e;
  Detenu<essai::TGestionnaireTransactionsEssai> transactions =
      NouveauDetenu<essai::TGestionnaireTransactionsEssai>(e.Base.get());
  Ptr<TParticipantTransactionCompagnonKS> participant =
      Nouveau<TParticipantTransactionCompagnonKS>(e.Base.get(), &InfosTransactionSeancesKS);
  const uint32_t cours = e.CoursDe(e.maths, {e.classe, e.prof}, test::SemainesRequetes({3}));
  e.Base->Publisher()->NotifierTable(e.Base->XiCours(), TypeOperation::cNotifApresModification, nullptr, cours);
  e.LireFichier();  // the build forgets the changes before it
  EXPECT_EQ(e.Base->GetGestionSeanceDeService(), e.Gestion);
  EXPECT_EQ(e.Gestion->XiSeanceDeService()->CoursModifies().Count(), 0);
  const TCardinalDynArray lignes = e.Gestion->XiSeanceDeService()->GetNumerosArticles();
  {
    Ptr<ITransactionBase> transaction;
    e.Base->DebuterTransaction(false, transaction);
    std::vector<std::unique_ptr<TInfosTransactionSupplementaire>> infos;
    infos.push_back(participant->InfosNouvelleTransaction());
    ASSERT_TRUE(infos.back());
    transaction->AjouterInfosSupplementaires(std::move(infos));
    // A change after the build is recorded, the rows stay.
    e.Base->Publisher()->NotifierTable(e.Base->XiCours(), TypeOperation::cNotifApresModification, nullptr, cours);
    EXPECT_TRUE(e.Gestion->XiSeanceDeService()->CoursModifies().Contains(cours));
    EXPECT_EQ(e.Gestion->XiSeanceDeService()->GetNumerosArticles(), lignes);
    e.Gestion->XiSeanceDeService()->Vider();
    transaction->Rollback();
  }
  EXPECT_FALSE(e.Gestion->XiSeanceDeService()->CoursModifies().Contains(cours));
  EXPECT_EQ(e.Gestion->XiSeanceDeService()->GetNumerosArticles(), lignes);
  // Before its deletion, a course is recorded too; creation events as well.
  e.Base->Publisher()->NotifierTable(e.Base->XiCours(), TypeOperation::cNotifAvantSuppression, nullptr, cours);
  e.Base->Publisher()->NotifierTable(e.Base->XiCours(), TypeOperation::cNotifApresCreation, nullptr, cours + 1);
  EXPECT_TRUE(e.Gestion->XiSeanceDeService()->CoursModifies().IsEqual({cours, cours + 1}));
  // Without a manager, the info does nothing.
  TInfosTransactionGestionSeanceDeService vide(nullptr);
  vide.Rollback(false);
  vide.Commit();
  // Once the base file is destroyed, its events no longer reach the manager.
  InvocateurEvenementNetBase(e.Fichier).Invoquer(nullptr, TypeEvenementNetBase::evt_DestructionBase);
  EXPECT_EQ(InvocateurEvenementNetBase(e.Fichier).Nombre(), 0);
}

// The rows of every course and week against the keys made the plain way:
// the course's resources asked week by week, turned into idents, sorted,
// written once each. Links that change over the weeks, one resource linked
// twice, kinds the keys leave out (rooms, groups), subjects, states.
TEST(GestionSeanceDeService, LesClefsDeChaqueSemaineCommeLesRessourcesDeLaSemaine) {
  TBaseSeancesEssai e;
  const uint32_t physique =
      e.CreerDepuisDefauts(e.Base->XiMatiere(), [](TypeMatiere& m) { m.Libelle = QStringLiteral("Physique"); });
  const uint32_t td = e.PartieDeClasse(e.classe, GenreSS::TD, "T1");
  const uint32_t option = e.Ressource(GenreSS::Option, "O");
  const uint32_t groupe = e.Ressource(GenreSS::Groupe, "G");
  const uint32_t salle = e.Salle("S");
  const uint32_t autreClasse = e.Ressource(GenreSS::Classe, "D");
  const uint32_t a = e.CoursDe(e.maths, {e.classe, e.prof, salle}, test::SemainesDeA(1, 10));
  e.Lier(a, e.autreProf, test::SemainesRequetes({2, 3, 7}));
  e.Lier(a, e.prof, test::SemainesRequetes({4, 9}), 2);  // linked twice
  e.Lier(a, td, test::SemainesRequetes({5, 6, 20}));  // week 20 out of the course
  const uint32_t b = e.CoursDe(physique, {option, groupe, e.autreProf}, test::SemainesRequetes({1, 30, 52}),
                               TypeEtatCours::Impose);
  e.Lier(b, autreClasse, test::SemainesRequetes({30}));
  const uint32_t c = e.CoursDe(e.maths, {}, test::SemainesRequetes({12, 13}), TypeEtatCours::TjsPose);
  const uint32_t d = e.CoursDe(physique, {salle}, test::SemainesRequetes({8}));
  e.LireFichier();

  const TRequetesCours& requetes = *e.Base->Requetes().Cours;
  const TypeGenresRessources genres{GenreSS::Professeur, GenreSS::Classe, GenreSS::TD, GenreSS::Option};
  size_t attendues = 0;
  for (const uint32_t cours : {a, b, c, d}) {
    const TypeCours rangee = e.Base->XiCours()->Lire(cours);
    const std::vector<TypeSeanceDeService> seances = e.Seances(cours);
    ASSERT_EQ(seances.size(), size_t(rangee.DomaineCours.NombreSemaines())) << cours;
    const QString matiere = e.M(rangee.NumeroMatiere);
    size_t i = 0;
    for (int32_t semaine = 1; semaine <= 52; ++semaine) {
      if (!rangee.DomaineCours.Contient(semaine)) continue;
      TypeDomaine cetteSemaine;
      cetteSemaine.AjouterSemaine(semaine);
      std::vector<std::pair<uint32_t, GenreSS>> ressources;
      for (const uint32_t r : requetes.ListeRessourcesDeCoursDansDomaine(cours, cetteSemaine, genres, false))
        ressources.emplace_back(e.Base->XiRessource()->IdentDepuisNumero(r), e.Base->XiRessource()->Genre(r));
      std::sort(ressources.begin(), ressources.end());
      QString tous, publics;
      for (const auto& r : ressources) {
        const QString texte = NomCourtGenreRessource(r.second) + QString::number(r.first);
        tous += texte;
        if (r.second != GenreSS::Professeur) publics += texte;
      }
      const TypeSeanceDeService& seance = seances.at(i++);
      EXPECT_EQ(seance.NumeroSemaine, semaine);
      EXPECT_EQ(seance.NumeroCours, cours);
      EXPECT_EQ(seance.ClefService, matiere + tous) << cours << " " << semaine;
      EXPECT_EQ(seance.ClefMemesProfsMemesPublics, "M0" + tous) << cours << " " << semaine;
      EXPECT_EQ(seance.ClefMemeMatiereMemesPublics, matiere + publics) << cours << " " << semaine;
      ++attendues;
    }
  }
  EXPECT_EQ(e.Gestion->XiSeanceDeService()->NombreArticles(), int32_t(attendues));
  // Spot checks of the plain way itself: week 4 writes the teacher linked twice once.
  const QString semaine4 = e.Ident("Class", e.classe) + e.Ident("Professeu", e.prof);
  EXPECT_EQ(e.Seances(a).at(3).ClefMemesProfsMemesPublics, "M0" + semaine4);
  EXPECT_EQ(e.Seances(d).at(0).ClefService, e.M(physique));
}

// The build waits for the first look: what changed since the read is read as
// it stands and not recorded; a build made inside a transaction that rolls
// back is made again at the next look.
TEST(GestionSeanceDeService, ConstruiteAuPremierRegardEtDefaiteParUnRetourArriere) {
  TBaseSeancesEssai e;
  Detenu<essai::TGestionnaireTransactionsEssai> transactions =
      NouveauDetenu<essai::TGestionnaireTransactionsEssai>(e.Base.get());
  Ptr<TParticipantTransactionCompagnonKS> participant =
      Nouveau<TParticipantTransactionCompagnonKS>(e.Base.get(), &InfosTransactionSeancesKS);
  const uint32_t cours = e.CoursDe(e.maths, {e.classe, e.prof}, test::SemainesRequetes({3}));
  e.LireFichier();
  e.Lier(cours, e.autreProf, test::SemainesRequetes({3}));
  e.Base->Publisher()->NotifierTable(e.Base->XiCours(), TypeOperation::cNotifApresModification, nullptr, cours);
  ASSERT_TRUE(e.Gestion->ConstructionAttendue());
  const QString avecQ = e.Ident("Class", e.classe) + e.Ident("Professeu", e.prof) + e.Ident("Professeu", e.autreProf);
  EXPECT_EQ(e.Seances(cours).at(0).ClefMemesProfsMemesPublics, "M0" + avecQ);
  EXPECT_EQ(e.Gestion->XiSeanceDeService()->CoursModifies().Count(), 0);
  const TCardinalDynArray lignes = e.Gestion->XiSeanceDeService()->GetNumerosArticles();

  // A new read marks the build again; the build made inside a transaction
  // that rolls back is undone with it.
  e.LireFichier();
  {
    Ptr<ITransactionBase> transaction;
    e.Base->DebuterTransaction(false, transaction);
    std::vector<std::unique_ptr<TInfosTransactionSupplementaire>> infos;
    infos.push_back(participant->InfosNouvelleTransaction());
    transaction->AjouterInfosSupplementaires(std::move(infos));
    EXPECT_TRUE(e.Gestion->ConstructionAttendue()) << "opening a transaction builds nothing";
    EXPECT_EQ(e.Seances(cours).size(), 1u);
    EXPECT_FALSE(e.Gestion->ConstructionAttendue());
    e.Base->Publisher()->NotifierTable(e.Base->XiCours(), TypeOperation::cNotifApresModification, nullptr, cours);
    EXPECT_TRUE(e.Gestion->XiSeanceDeService()->CoursModifies().Contains(cours));
    transaction->Rollback();
  }
  EXPECT_TRUE(e.Gestion->ConstructionAttendue());
  EXPECT_EQ(e.Gestion->XiSeanceDeService()->GetNumerosArticles().size(), lignes.size());
  EXPECT_EQ(e.Seances(cours).at(0).ClefMemesProfsMemesPublics, "M0" + avecQ);
  EXPECT_EQ(e.Gestion->XiSeanceDeService()->CoursModifies().Count(), 0);
  // A committed build stays built.
  e.LireFichier();
  {
    Ptr<ITransactionBase> transaction;
    e.Base->DebuterTransaction(false, transaction);
    std::vector<std::unique_ptr<TInfosTransactionSupplementaire>> infos;
    infos.push_back(participant->InfosNouvelleTransaction());
    transaction->AjouterInfosSupplementaires(std::move(infos));
    EXPECT_EQ(e.Seances(cours).size(), 1u);
    transaction->Commit();
  }
  EXPECT_FALSE(e.Gestion->ConstructionAttendue());
  EXPECT_EQ(e.Seances(cours).size(), 1u);
}

}  // namespace
}  // namespace ks
