// Room booking requests: the room test (rights, an occupied room, a user's
// protected and free rooms, no local row left), bad input refused with
// nothing made, the state table by who acts (with and without the forcing
// switch), the history and the course of an answered request, recipients
// mirrored as course protections, the transfer motif and deletion.
#include <gtest/gtest.h>

#include <QString>
#include <algorithm>
#include <bit>
#include <vector>

#include "database/distant/ResultatsTableau.h"
#include "model/interfaces/TypesServices.h"
#include "model/tables/TableKS_DemandeReservation.h"
#include "model/tables/TableKS_DisponibiliteCours.h"
#include "model/tables/TableKS_ProtectionCours.h"
#include "model/tables/TableKS_Site.h"
#include "model/testing/DomainesTest.h"
#include "services/testing/StandCoursEssai.h"
#include "services/timetable/CoursLocaux.h"
#include "services/timetable/EditionCours.h"
#include "services/timetable/ServiceDemandeReservation.h"

namespace ks {
namespace demande_reservation_test {
using test::ClasseLevee;
using test::Semaines;
using test::TStandCours;
using E = TypeEtatDemandeReservation;
using D = TypeDemandeurDemandeReservation;
using O = TypeOptionOperationTableau;
using G = TypeGenreAdministre;

const TypeDomaine cSemaines = Semaines({1, -8});

TypeEnsembleDroits DroitsDemande(bool AOccupee = false) {
  TypeEnsembleDroits d = TypeEnsembleDroits::De({Droit::ModifierCours, Droit::CreerCours, Droit::SupprimerCours,
                                                  Droit::CreationDemandeReservation});
  if (AOccupee) d.Ajouter(Droit::CreationDemandeReservationSiSalleOccupee);
  return d;
}

void Trier(TypeTableauAdministre& A) {
  std::sort(A.begin(), A.end(), [](const TypeAdministre& X, const TypeAdministre& Y) {
    return std::pair(int(X.Genre), X.NumeroAdministre) < std::pair(int(Y.Genre), Y.NumeroAdministre);
  });
}

// The course stand with a placed course C (place 3, weeks 1 to 8, teacher P)
// and the users: 7 (the requester, connected), 9 (a recipient), 10 (another
// user), 11 (an administrator of the data server).
struct TStandDemandes : TStandCours {
  uint32_t C = 0, Recipiendaire = 0, Autre = 0, Admin = 0;
  explicit TStandDemandes(TypeEnsembleDroits ADroits = DroitsDemande()) {
    Stand.Base.Gestion->ConnecterAvecProfil(7, GA_Modif, ADroits);
    C = Cours(TypeParenteCours::CoursSimple, false, cSemaines);
    Relation(C, Prof, cSemaines);
    Recipiendaire = Stand.CopieUtilisateur(9, Stand.CopieGroupe(1009));
    Autre = Stand.CopieUtilisateur(10, Stand.CopieGroupe(1010));
    Admin = Stand.CopieUtilisateur(11);
  }
  TServiceDemandeReservation& Demandes() {
    return *dynamic_cast<TServiceDemandeReservation*>(Stand.Local<IServiceDemandeReservation>().get());
  }
  void Connecter(uint32_t AUtilisateur) {
    Stand.Base.Gestion->ConnecterAvecProfil(AUtilisateur, GA_Modif, DroitsDemande());
    if (AUtilisateur == 11) Stand.Base.Gestion->Utilisateurs->Administrateurs.insert(11);
  }
  // The requests for C of the rooms given, by the connected user.
  TCardinalDynArray Demander(std::vector<uint32_t> ASalles, uint32_t ASite = 0) {
    TCardinalDynArray crees;
    Demandes().CreerAvecCoursExistant(D::ddrUtilisateur, Moi, C, ASite, 0, 20, TypeEtatLorsDemande::eld_Libre, ASalles,
                                      TDomaineDynArray(ASalles.size(), cSemaines), {}, QString(), crees);
    return crees;
  }
  // Room ASalle booked for the request on C.
  void Reserver(uint32_t ADemande, uint32_t ASalle) {
    const uint32_t lien = Relation(C, ASalle, cSemaines);
    test::TBaseKSTest::CreerDepuisDefauts(B.XiRelationDemandeReservationRelationCours(),
                                    [&](TypeRelationDemandeReservationRelationCours& r) {
                                      r.NumeroDemandeReservation = ADemande;
                                      r.NumeroRelationCours = lien;
                                    });
  }
  void Destinataire(uint32_t ADemande, const TypeAdministre& A) {
    test::TBaseKSTest::CreerDepuisDefauts(B.XiRelationDemandeReservationDestinataire(),
                                    [&](TypeRelationDemandeReservationDestinataire& r) {
                                      r.NumeroDemandeReservation = ADemande;
                                      r.Destinataire = A;
                                    });
  }
  // An occupying course of the room at C's place and weeks.
  void Occuper(uint32_t ASalle) { Relation(Cours(TypeParenteCours::CoursSimple, false, cSemaines), ASalle, cSemaines); }
  int32_t LignesLocales() {
    int32_t n = 0;
    for (const uint32_t c : B.XiCours()->GetNumerosArticles())
      if (B.XiCours()->Lire(c).Persistance == TypePersistance::epLocale) ++n;
    for (const uint32_t l : B.XiRelationCours()->GetNumerosArticles())
      if (B.XiRelationCours()->Lire(l).Persistance == TypePersistance::epLocale) ++n;
    return n;
  }
  E Etat(uint32_t ADemande) { return B.XiDemandeReservation()->Lire(ADemande).EtatDemande; }
  TypeTableauAdministre Destinataires(uint32_t ADemande) {
    TypeTableauAdministre d;
    B.XiRelationDemandeReservationDestinataire()->DestinatairesParDemandeEtGenres(ADemande, {G::Grp, G::User}, d);
    return d;
  }
  TypeTableauAdministre Protections(uint32_t ACours) {
    TypeTableauAdministre p;
    for (const uint32_t n : B.XiProtectionCours()->IdentsParCours(ACours)) p.push_back(B.XiProtectionCours()->Lire(n).Administre);
    Trier(p);
    return p;
  }
};

bool Erreur(const Ptr<IResultat>& R) { return R && R->EstErreur(); }

// The room test by rights and occupation: a request is made only with the
// right, an occupied room only with its sub-right; no local row is left.
TEST(DemandeReservation, LeTestDeLaSalle) {
  struct Cas {
    const char* Quoi;
    bool Droit, Occupee, SalleOccupee;
    std::size_t Demandes;
  };
  const Cas cas[] = {
      {"sans le droit", false, false, false, 0},
      {"salle libre", true, false, false, 1},
      {"salle occupee sans le sous-droit", true, false, true, 0},
      {"salle occupee avec le sous-droit", true, true, true, 1},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Quoi);
    TypeEnsembleDroits droits = DroitsDemande(c.Occupee);
    if (!c.Droit) droits.Retirer(Droit::CreationDemandeReservation);
    TStandDemandes s(droits);
    if (c.SalleOccupee) s.Occuper(s.Salle);
    const int32_t cours = s.B.XiCours()->NombreArticles();
    EXPECT_EQ(s.Demander({s.Salle}).size(), c.Demandes);
    EXPECT_EQ(s.LignesLocales(), 0);
    EXPECT_EQ(s.B.XiCours()->NombreArticles(), cours);
  }
}

// A user's request for a protected and a free room: the free room goes
// into the new course, the protected one becomes the one request, and the
// request holds the course.
TEST(DemandeReservation, UneSalleProtegeeEtUneLibre) {
  TStandDemandes s;
  const uint32_t protegee = s.Ressource(TypeGenreRessource::Salle, QStringLiteral("X"), 1);
  s.Proteger(protegee);
  uint32_t cours = 0;
  TCardinalDynArray crees;
  s.Demandes().CreerSansCourExistant(D::ddrUtilisateur, s.Moi, cSemaines, 2, s.Maths, 0, 0, 0, 0, 20, 13,
                                     TypeEtatLorsDemande::eld_Libre, std::vector<uint32_t>{s.Salle, protegee},
                                     {cSemaines, cSemaines}, {}, QStringLiteral("merci"), cours, crees);
  ASSERT_EQ(crees.size(), 1u);
  ASSERT_NE(cours, 0u);
  EXPECT_EQ(s.Relations(cours), QStringLiteral("S1:1,2,3,4,5,6,7,8"));
  const TypeDemandeReservation d = s.B.XiDemandeReservation()->Lire(crees[0]);
  EXPECT_EQ(d.NumeroCours, cours);
  EXPECT_EQ(d.EtatDemande, E::tdrDemandeAttente);
  EXPECT_EQ(d.CommentaireDemandeur, QStringLiteral("merci"));
  EXPECT_EQ(s.B.XiCours()->Lire(cours).Protection, TypeProtectionAcces::AccesProtege);
  // The course is open to exactly the request's recipients.
  TypeTableauAdministre attendus = s.Destinataires(crees[0]);
  Trier(attendus);
  EXPECT_FALSE(attendus.empty());
  EXPECT_EQ(s.Protections(cours), attendus);
  EXPECT_EQ(s.LignesLocales(), 0);
}

// Bad input refused before anything is made: the base keeps its requests and courses.
TEST(DemandeReservation, LesRefusDeCreation) {
  struct Cas {
    const char* Quoi;
    int Genre;  // 0 room ok, 1 week outside the year, 2 empty weeks, 3 one week set missing, 4 room of another site,
                // 5 a teacher given as the requesting user, 6 a class as the requesting teacher
    QString Leve;
  };
  const Cas cas[] = {
      {"semaine hors annee", 1, QStringLiteral("TResultatBaseContexteIncorrect")},
      {"semaines vides (toutes verrouillees)", 2, QStringLiteral("TResultatBaseAnnulationTraitementAvecErreur")},
      {"un jeu de semaines manquant", 3, QStringLiteral("TResultatBaseAnnulationTraitementAvecErreur")},
      {"salle d'un autre site", 4, QStringLiteral("TResultatBaseContexteIncorrect")},
      {"une classe comme professeur demandeur", 6, QStringLiteral("TResultatBaseContexteIncorrect")},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Quoi);
    TStandDemandes s;
    const uint32_t site = test::TBaseKSTest::CreerDepuisDefauts(s.B.XiSite(), [](TypeSite& x) { x.Nom = "Nord"; });
    const uint32_t autreSite = test::TBaseKSTest::CreerDepuisDefauts(s.B.XiSite(), [](TypeSite& x) { x.Nom = "Sud"; });
    if (c.Genre == 4) {
      TypeRessource r = s.B.XiRessource()->Lire(s.Salle);
      r.NumeroSite = autreSite;
      s.B.XiRessource()->ModifierArticle(s.Salle, r);
    }
    // Bit 60 names no week: as bytes from the wire, unmasked.
    TDomaineDynArray semaines{c.Genre == 1 ? std::bit_cast<TypeDomaine>(uint64_t{1} << 60) : c.Genre == 2 ? TypeDomaine() : cSemaines};
    if (c.Genre == 3) semaines.clear();
    const int32_t cours = s.B.XiCours()->NombreArticles();
    uint32_t cree = 0;
    TCardinalDynArray crees;
    const QString leve = ClasseLevee([&] {
      s.Demandes().CreerSansCourExistant(c.Genre == 6 ? D::ddrProfesseur : D::ddrUtilisateur,
                                         c.Genre == 6 ? s.ClasseA : s.Moi, cSemaines, 2, s.Maths, site, 0, 0, 0, 20, 3,
                                         TypeEtatLorsDemande::eld_Libre, std::vector<uint32_t>{s.Salle}, semaines, {},
                                         QString(), cree, crees);
    });
    EXPECT_EQ(leve, c.Leve);
    EXPECT_EQ(s.B.XiDemandeReservation()->NombreArticles(), 0);
    EXPECT_EQ(s.B.XiCours()->NombreArticles(), cours);
  }
}

// The state table by who acts: the requester cancels, a recipient or an
// administrator validates or refuses, the forcing switch only for an
// administrator or the server's own work; a refused change leaves the
// request waiting.
TEST(DemandeReservation, LaTableDesEtats) {
  enum Qui { Demandeur, Recipiendaire, Autre, Administrateur, Serveur };
  struct Cas {
    const char* Quoi;
    Qui Acteur;
    E Vers;
    bool Force;
    QString Leve;  // the exception of the call, else empty
    bool Echec;    // the element counted among the failures
  };
  const Cas cas[] = {
      {"validation par un destinataire", Recipiendaire, E::tdrDemandeValidee, false, {}, false},
      {"validation par un administrateur", Administrateur, E::tdrDemandeValidee, false, {}, false},
      {"validation par un autre", Autre, E::tdrDemandeValidee, false, {}, true},
      {"validation par le demandeur non destinataire", Demandeur, E::tdrDemandeValidee, false, {}, true},
      {"refus par un destinataire", Recipiendaire, E::tdrDemandeRefusee, false, {}, false},
      {"refus par un autre", Autre, E::tdrDemandeRefusee, false, {}, true},
      {"annulation par le demandeur, salle reservee", Demandeur, E::tdrDemandeAnnulee, false, {}, true},
      {"annulation par un destinataire", Recipiendaire, E::tdrDemandeAnnulee, false, {}, true},
      {"forcage par un autre", Autre, E::tdrDemandeValidee, true, QStringLiteral("TResultatBaseDroitsInsuffisants"),
       false},
      {"forcage par un destinataire", Recipiendaire, E::tdrDemandeAnnulee, true,
       QStringLiteral("TResultatBaseDroitsInsuffisants"), false},
      {"forcage par un administrateur", Administrateur, E::tdrDemandeAnnulee, true, {}, false},
      {"forcage par le serveur", Serveur, E::tdrDemandeAnnulee, true, {}, false},
      {"attente comme etat vise", Recipiendaire, E::tdrDemandeAttente, false, {}, true},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Quoi);
    TStandDemandes s;
    const TCardinalDynArray d = s.Demander({s.Salle});
    ASSERT_EQ(d.size(), 1u);
    // The requester is no recipient here: only the group of user 9.
    for (const uint32_t r : s.B.XiRelationDemandeReservationDestinataire()->GetNumerosArticles())
      s.B.XiRelationDemandeReservationDestinataire()->SupprimerArticle(r);
    s.Destinataire(d[0], {G::Grp, s.B.XiCopieUtilisateur()->Lire(s.Recipiendaire).NoCopieGroupe});
    s.Reserver(d[0], s.Salle);
    if (c.Acteur == Recipiendaire) s.Connecter(9);
    if (c.Acteur == Autre) s.Connecter(10);
    if (c.Acteur == Administrateur) s.Connecter(11);
    if (c.Acteur == Serveur) s.Stand.Base.Gestion->UtilisateurConnecte = 0;
    Ptr<IResultat> r;
    const QString leve = ClasseLevee([&] {
      r = s.Demandes().ModifierEtatDemandeTableau(d, c.Vers, 0, false, c.Force, O::OOT_ContinuerSiErreur);
    });
    EXPECT_EQ(leve, c.Leve);
    if (!c.Leve.isEmpty()) {
      EXPECT_EQ(s.Etat(d[0]), E::tdrDemandeAttente);
      continue;
    }
    EXPECT_EQ(Erreur(r), c.Echec);
    const TypeDemandeReservation apres = s.B.XiDemandeReservation()->Lire(d[0]);
    if (c.Echec) {
      EXPECT_EQ(apres.EtatDemande, E::tdrDemandeAttente);
      EXPECT_EQ(apres.NumeroCours, s.C);
      EXPECT_EQ(s.B.XiDemandeReservationHistoriqueCours()->NombreArticles(), 0);
    } else {
      EXPECT_EQ(apres.EtatDemande, c.Vers);
      EXPECT_EQ(apres.NumeroCours, 0u);
      EXPECT_NE(apres.DateReponse, 0);
      EXPECT_EQ(s.B.XiRelationDemandeReservationRelationCours()->NombreArticles(), 0);
    }
  }
}

// Validation: without a booked room it fails; with the room given through
// the course service it succeeds and writes the history of the course.
TEST(DemandeReservation, ValidationEtHistorique) {
  TStandDemandes s;
  const TCardinalDynArray d = s.Demander({s.Salle});
  ASSERT_EQ(d.size(), 1u);
  Ptr<IResultat> r = s.Demandes().ModifierEtatDemandeTableau(d, E::tdrDemandeValidee, 0, false, false,
                                                             O::OOT_ContinuerSiErreur);
  EXPECT_TRUE(Erreur(r));
  EXPECT_EQ(s.Etat(d[0]), E::tdrDemandeAttente);
  TypeParametresDiagnostic p;
  p.Clear();
  r = s.Demandes().AjouterSalleDansCoursAssocie(d[0], s.Salle, cSemaines, p);
  EXPECT_FALSE(Erreur(r));
  EXPECT_EQ(s.Relations(s.C), QStringLiteral("P1:1,2,3,4,5,6,7,8 S1:1,2,3,4,5,6,7,8"));
  EXPECT_EQ(s.B.XiRelationDemandeReservationRelationCours()->NombreArticles(), 1);
  // The room already given on all the weeks: nothing left to give.
  EXPECT_EQ(ClasseLevee([&] { s.Demandes().AjouterSalleDansCoursAssocie(d[0], s.Salle, cSemaines, p); }),
            QStringLiteral("TResultatBaseAnnulationTraitementAvecErreur"));
  r = s.Demandes().ModifierEtatDemandeTableau(d, E::tdrDemandeValidee, 0, false, false, O::OOT_ContinuerSiErreur);
  EXPECT_FALSE(Erreur(r));
  const TypeDemandeReservation apres = s.B.XiDemandeReservation()->Lire(d[0]);
  EXPECT_EQ(apres.EtatDemande, E::tdrDemandeValidee);
  EXPECT_EQ(apres.NumeroCours, 0u);
  EXPECT_EQ(apres.GenreTraiterPar, D::ddrUtilisateur);
  EXPECT_EQ(apres.TraiteePar, s.Moi);
  const uint32_t h = s.B.XiDemandeReservationHistoriqueCours()->NumeroParDemande(d[0]);
  ASSERT_NE(h, 0u);
  const TypeDemandeReservationHistoriqueCours hist = s.B.XiDemandeReservationHistoriqueCours()->Lire(h);
  EXPECT_EQ(hist.Place, 3);
  EXPECT_EQ(hist.DureeDemande, 2);
  EXPECT_EQ(hist.NumeroMatiere, s.Maths);
  // The teacher and, for a validation, the booked room.
  EXPECT_EQ(s.B.XiRelationDemandeReservationHistoriqueCoursRessource()->IdentsParHistoriqueCours(h).size(), 2u);
  // Answered: no second answer.
  r = s.Demandes().ModifierEtatDemandeTableau(d, E::tdrDemandeRefusee, 0, false, false, O::OOT_ContinuerSiErreur);
  EXPECT_TRUE(Erreur(r));
}

// Refused with the course's deletion: a course without resources goes, one with a teacher stays.
TEST(DemandeReservation, RefusAvecSuppressionDuCours) {
  for (const bool avecProf : {false, true}) {
    SCOPED_TRACE(avecProf ? "avec un professeur" : "sans ressource");
    TStandDemandes s;
    const uint32_t protegee = s.Ressource(TypeGenreRessource::Salle, QStringLiteral("X"), 1);
    s.Proteger(protegee);
    uint32_t cours = 0;
    TCardinalDynArray crees;
    std::vector<uint32_t> ressources{protegee};
    if (avecProf) ressources.push_back(s.Prof);
    s.Demandes().CreerSansCourExistant(D::ddrUtilisateur, s.Moi, cSemaines, 2, s.Maths, 0, 0, 0, 0, 20, 13,
                                       TypeEtatLorsDemande::eld_Libre, ressources,
                                       TDomaineDynArray(ressources.size(), cSemaines), {}, QString(), cours, crees);
    ASSERT_EQ(crees.size(), 1u);
    const Ptr<IResultat> r =
        s.Demandes().ModifierEtatDemandeTableau(crees, E::tdrDemandeRefusee, 0, true, false, O::OOT_ContinuerSiErreur);
    EXPECT_FALSE(Erreur(r));
    EXPECT_EQ(s.Etat(crees[0]), E::tdrDemandeRefusee);
    EXPECT_EQ(s.B.XiCours()->ArticleExiste(cours), avecProf);
  }
}

// Recipients: adding a group takes its users' rows, the only recipient
// stays, and the course's protections follow each change.
TEST(DemandeReservation, LesDestinataires) {
  TStandDemandes s;
  const TCardinalDynArray d = s.Demander({s.Salle});
  ASSERT_EQ(d.size(), 1u);
  const uint32_t g9 = s.B.XiCopieUtilisateur()->Lire(s.Recipiendaire).NoCopieGroupe;
  Ptr<IResultat> r = s.Demandes().AjouterDestinatairesTableau(d, std::vector<uint32_t>{s.Recipiendaire}, {},
                                                              O::OOT_ContinuerSiErreur);
  EXPECT_FALSE(Erreur(r));
  TypeTableauAdministre dest = s.Destinataires(d[0]);
  EXPECT_NE(std::find(dest.begin(), dest.end(), TypeAdministre{G::User, s.Recipiendaire}), dest.end());
  EXPECT_EQ(std::find(dest.begin(), dest.end(), TypeAdministre{G::Grp, g9}), dest.end());
  r = s.Demandes().AjouterDestinatairesTableau(d, {}, std::vector<uint32_t>{g9}, O::OOT_ContinuerSiErreur);
  EXPECT_FALSE(Erreur(r));
  dest = s.Destinataires(d[0]);
  EXPECT_EQ(std::find(dest.begin(), dest.end(), TypeAdministre{G::User, s.Recipiendaire}), dest.end());
  EXPECT_NE(std::find(dest.begin(), dest.end(), TypeAdministre{G::Grp, g9}), dest.end());
  Trier(dest);
  EXPECT_EQ(s.Protections(s.C), dest);
  EXPECT_EQ(s.B.XiDemandeReservation()->Lire(d[0]).TransfererPar, s.Moi);
  // Down to one recipient, then the last one refused.
  std::vector<uint32_t> groupes, utilisateurs;
  for (const TypeAdministre& a : dest) {
    if (a == TypeAdministre{G::Grp, g9}) continue;
    (a.Genre == G::Grp ? groupes : utilisateurs).push_back(a.NumeroAdministre);
  }
  r = s.Demandes().SupprimerDestinatairesTableau(d, utilisateurs, groupes, O::OOT_ContinuerSiErreur);
  EXPECT_FALSE(Erreur(r));
  EXPECT_EQ(s.Destinataires(d[0]), (TypeTableauAdministre{{G::Grp, g9}}));
  EXPECT_EQ(s.Protections(s.C), (TypeTableauAdministre{{G::Grp, g9}}));
  r = s.Demandes().SupprimerDestinatairesTableau(d, {}, std::vector<uint32_t>{g9}, O::OOT_ContinuerSiErreur);
  EXPECT_TRUE(Erreur(r));
  EXPECT_EQ(s.Destinataires(d[0]), (TypeTableauAdministre{{G::Grp, g9}}));
}

TEST(DemandeReservation, LeMotifDeTransfert) {
  TStandDemandes s;
  const TCardinalDynArray d = s.Demander({s.Salle});
  ASSERT_EQ(d.size(), 1u);
  s.Demandes().ModifierMotifTransfertTableau(d, QStringLiteral("M"), O::OOT_ContinuerSiErreur);
  s.Demandes().ModifierMotifTransfertTableau(d, QStringLiteral("avant <<CHAINEAREMPLACER>> apres"),
                                             O::OOT_ContinuerSiErreur);
  EXPECT_EQ(s.B.XiDemandeReservation()->Lire(d[0]).MotifTransfert, QStringLiteral("avant M apres"));
  s.Demandes().ModifierMotifTransfertTableau(d, QStringLiteral("nouveau"), O::OOT_ContinuerSiErreur);
  EXPECT_EQ(s.B.XiDemandeReservation()->Lire(d[0]).MotifTransfert, QStringLiteral("nouveau"));
}

// Deletion: only an administrator (or a forcing one), a waiting request only when forced.
TEST(DemandeReservation, LaSuppression) {
  TStandDemandes s;
  const TCardinalDynArray d = s.Demander({s.Salle});
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(ClasseLevee([&] { s.Demandes().SupprimerTableau(d, false, O::OOT_ContinuerSiErreur); }),
            QStringLiteral("TResultatBaseDroitsInsuffisants"));
  EXPECT_EQ(ClasseLevee([&] { s.Demandes().SupprimerTableau(d, true, O::OOT_ContinuerSiErreur); }),
            QStringLiteral("TResultatBaseDroitsInsuffisants"));
  s.Connecter(11);
  EXPECT_TRUE(Erreur(s.Demandes().SupprimerTableau(d, false, O::OOT_ContinuerSiErreur)));
  EXPECT_TRUE(s.B.XiDemandeReservation()->ArticleExiste(d[0]));
  EXPECT_FALSE(Erreur(s.Demandes().SupprimerTableau(d, true, O::OOT_ContinuerSiErreur)));
  EXPECT_FALSE(s.B.XiDemandeReservation()->ArticleExiste(d[0]));
  EXPECT_EQ(s.B.XiRelationDemandeReservationDestinataire()->NombreArticles(), 0);
  EXPECT_EQ(s.B.XiRelationDemandeReservationSalleInitiale()->NombreArticles(), 0);
  EXPECT_TRUE(s.B.XiCours()->ArticleExiste(s.C));
}

// The local routines never delete a row of the base.
TEST(DemandeReservation, CoursLocaux) {
  TStandDemandes s;
  EXPECT_FALSE(SupprimerCoursLocal(s.B, s.C));
  EXPECT_TRUE(s.B.XiCours()->ArticleExiste(s.C));
  uint32_t local = 0;
  ASSERT_TRUE(CreerCopieLocaleCours(s.B, s.C, cDomaineComplet, local, {{s.Salle, cSemaines}}, true));
  EXPECT_EQ(s.B.XiCours()->Lire(local).NumeroCoursCopie, s.C);
  EXPECT_EQ(s.Relations(local), QStringLiteral("P1:1,2,3,4,5,6,7,8 S1:1,2,3,4,5,6,7,8"));
  EXPECT_TRUE(SupprimerCoursLocal(s.B, local));
  EXPECT_EQ(s.LignesLocales(), 0);
  EXPECT_FALSE(CreerCoursLocalMatiere(s.B, s.Maths, 0, local, {}, cSemaines));
}

// The course service's booking course hands the rooms the caller may not take to requests.
TEST(DemandeReservation, CoursDeReservationDuServiceDesCours) {
  TypeEnsembleDroits droits = DroitsDemande();
  droits.Ajouter(Droit::ReservationDeSalles);
  TStandDemandes s(droits);
  const uint32_t protegee = s.Ressource(TypeGenreRessource::Salle, QStringLiteral("X"), 1);
  s.Proteger(protegee);
  const uint32_t reservation =
      test::TBaseKSTest::CreerDepuisDefauts(s.B.XiMatiere(), [](TypeMatiere& m) { m.Libelle = LibelleReservationDeSalles(); });
  TCardinalDynArray crees;
  uint32_t cree = 0;
  s.Service().CreerPourReservationSalle(D::ddrUtilisateur, s.Moi, reservation, 2, std::vector<uint32_t>{protegee},
                                        {cSemaines}, cSemaines, 0, 12, {}, crees, cree);
  ASSERT_EQ(crees.size(), 1u);
  EXPECT_EQ(s.B.XiDemandeReservation()->Lire(crees[0]).NumeroCours, cree);
  EXPECT_EQ(s.B.XiDemandeReservation()->Lire(crees[0]).Effectif, 12u);
}

}  // namespace demande_reservation_test
}  // namespace ks
