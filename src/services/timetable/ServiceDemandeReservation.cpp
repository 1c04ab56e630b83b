/*
 * Handles room reservation requests: it makes them for a new or an existing course, keeps their
 * recipients, gives rooms to the course, records the answer and deletes them. A request begins
 * waiting and attached to a course, and an answer first copies the course into a history and then
 * detaches it. Public methods check the numbers and weeks they are given, then hand over to
 * private steps that work on the tables reached through BaseXiKS. Methods taking an array of
 * requests go through ExecuterOperationTableau, with a lambda that treats one request. Courses are
 * changed through the course service, while request rows and their linked rows are written
 * directly. Refusals are raised as exceptions, and a transaction is ended with Terminer only once
 * its steps have passed.
 */
#include "services/timetable/ServiceDemandeReservation.h"

#include <algorithm>
#include <vector>

#include "core/text/RoutinesTexte.h"
#include "database/distant/ResultatsTableau.h"
#include "database/resultats/ResultatsOperations.h"
#include "database/services/ServiceBase.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_Cours.h"
#include "model/interfaces/ServiceKS_Matiere.h"
#include "model/parametres/TempsGrille.h"
#include "model/requetes/RequetesAnnulationCalendrier.h"
#include "model/requetes/RequetesCours.h"
#include "model/services/AccesseursServices.h"
#include "model/services/FonctionsClientServices.h"
#include "model/services/ProxiesServicesLocauxKS.h"
#include "model/tables/Administre.h"
#include "model/tables/TableKS_AutorisationProfesseur.h"
#include "model/tables/TableKS_CopieGroupeUtilisateur.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_DemandeReservation.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_Periode.h"
#include "model/tables/TableKS_ProtectionRessource.h"
#include "model/tables/TableKS_RelationCours.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/tables/TableKS_Site.h"
#include "model/tables/TableKS_SousFamille.h"
#include "model/tables/TableKS_TypologieCours.h"
#include "model/utilisateurs/UtilisateurConnecte.h"
#include "placement/pose/EvaluationPlacement.h"
#include "placement/pose/ProtectionSalles.h"
#include "services/timetable/CoursLocaux.h"
#include "services/timetable/EditionCours.h"
#include "services/timetable/OperationsCours.h"

namespace ks {

namespace {

using TTL = TypeTableLiaison;
using G = TypeGenreAdministre;
using EDR = TypeEtatDemandeReservation;
using D = TypeDemandeurDemandeReservation;
using GR = TypeGenreRessource;

// Ties a parameter, named as text by method and parameter, to the table its numbers belong to. The
// names repeat the signatures further down, so renaming a method or a parameter there means
// changing its row here. The rows without a third value are those that carry numbers of requests.
constexpr TypeLiaisonParametre LiaisonsDemandeReservation[] = {
    {"CreerSansCourExistant", "ANumeroDemandeur", TTL::ParDemandeur},
    {"CreerSansCourExistant", "ANumeroMatiere", TTL::Matiere},
    {"CreerSansCourExistant", "ANumeroSite", TTL::Site},
    {"CreerSansCourExistant", "ANumeroPeriodeCalendrier", TTL::Periode},
    {"CreerSansCourExistant", "ANumeroTypologie", TTL::TypologieCours},
    {"CreerSansCourExistant", "ATableauRessource.Elements", TTL::Ressource},
    {"CreerSansCourExistant", "ATableauSousFamille.Elements", TTL::SousFamille},
    {"CreerSansCourExistant", "ANumeroCoursCree", TTL::Cours},
    {"CreerSansCourExistant", "ATableauDemandeCrees.Elements"},
    {"CreerAvecCoursExistant", "ANumeroDemandeur", TTL::ParDemandeur},
    {"CreerAvecCoursExistant", "ANumeroCours", TTL::Cours},
    {"CreerAvecCoursExistant", "ANumeroSite", TTL::Site},
    {"CreerAvecCoursExistant", "ANumeroPeriodeCalendrier", TTL::Periode},
    {"CreerAvecCoursExistant", "ATableauSalle.Elements", TTL::Ressource},
    {"CreerAvecCoursExistant", "ATableauSousFamille.Elements", TTL::SousFamille},
    {"CreerAvecCoursExistant", "ATableauDemandeCrees.Elements"},
    {"CreerRelationReservationHistoriqueCoursRessource", "ANumeroDemandeReservationHistoriqueCours",
     TTL::HistoriqueCoursDemande},
    {"CreerRelationReservationHistoriqueCoursRessource", "ANumeroRessource", TTL::Ressource},
    {"CreerRelationReservationHistoriqueCoursRessource", "ANumeroCree", TTL::HistoriqueRessourceDemande},
    {"AjouterDestinatairesTableau", "ATableauDemandeReservation.Elements"},
    {"AjouterDestinatairesTableau", "ATableauCopieUtilisateur.Elements", TTL::CopieUtilisateur},
    {"AjouterDestinatairesTableau", "ATableauCopieGroupeUtilisateur.Elements", TTL::CopieGroupeUtilisateur},
    {"SupprimerDestinatairesTableau", "ATableauDemandeReservation.Elements"},
    {"SupprimerDestinatairesTableau", "ATableauCopieUtilisateur.Elements", TTL::CopieUtilisateur},
    {"SupprimerDestinatairesTableau", "ATableauCopieGroupeUtilisateur.Elements", TTL::CopieGroupeUtilisateur},
    {"ModifierEtatDemandeTableau", "ATableauDemandeReservation.Elements"},
    {"ModifierEtatDemandeTableau", "ANumeroDemandeurProfesseur", TTL::Ressource},
    {"CopierSallesDansCoursAssociePourTableau", "ATableauDemandeReservation.Elements"},
    {"SupprimerTableau", "ATableauDemandeReservation.Elements"},
    {"SupprimerDemandeReservationDestinataire", "ANumeroRelationDemandeReservationDestinataire",
     TTL::DestinataireDemande},
    {"ModifierMotifTransfertTableau", "ATableauDemandeReservation.Elements"},
    {"AjouterSalleDansCoursAssocie", "ANumeroDemandeReservation"},
    {"AjouterSalleDansCoursAssocie", "ANumeroSalle", TTL::Ressource},
};

void FabriquerServiceDemandeReservation(const TypeCreationServiceKS& ACreation) {
  Nouveau<TServiceDemandeReservation>(ACreation.Liste, ACreation.NetBase, ACreation.BaseXiKS);
}

// Builds a result of type R, turns it into an exception and raises it. Being noreturn, it can end
// a branch without a return statement after it.
template <class R>
[[noreturn]] void LeverDemande() {
  Nouveau<R>()->CreerException()->Declencher();
}
// The general refusal, used when the request, its course or its recipients are not in a state that
// allows the operation.
[[noreturn]] void LeverEchec() { LeverDemande<TResultatBaseAnnulationTraitementAvecErreur>(); }
// Used when the values passed contradict each other or the data, such as a requester of the wrong
// kind or a room of another site.
[[noreturn]] void LeverContexte() { LeverDemande<TResultatBaseContexteIncorrect>(); }

// Marks, in a new transfer reason, the spot where the reason already stored is to be inserted.
const QString cChaineARemplacer = QStringLiteral("<<CHAINEAREMPLACER>>");

// In these three states the course has no place on the grid to compare with others, so
// SallesAcceptables skips the overlap test for it.
bool CoursNonPlace(TypeEtatCours AEtat) {
  return AEtat == TypeEtatCours::EnEchec || AEtat == TypeEtatCours::APoser || AEtat == TypeEtatCours::NonPlacable;
}

}  // namespace

TServiceDemandeReservation::TServiceDemandeReservation(TListeProxiesServicesInvocables* AListeProxies,
                                                       TNetBase* ANetBase, TBaseXiKS* ABaseXiKS)
    : TServiceReferenceKS(AListeProxies, ANetBase, ABaseXiKS, ABaseXiKS->XiDemandeReservation(),
                          IServiceDemandeReservation::IID, LiaisonsDemandeReservation) {}

// Returns the same table that the constructor hands to the base class, so both always describe the
// same parameters.
std::span<const TypeLiaisonParametre> TServiceDemandeReservation::LiaisonsDeclarees() {
  return LiaisonsDemandeReservation;
}

// --- who acts ---------------------------------------------------------------------------------

bool TServiceDemandeReservation::TravailServeur() {
  // With no user manager, or with a connected user number of 0, nobody is logged on and the work
  // counts as the server's own.
  IGestionUtilisateurConnecte* gestion = BaseXiKS()->GestionUtilisateurConnecte();
  return !gestion || gestion->NumeroUtilisateurConnecte() == 0;
}

// The result 0 means no calling user; the methods here test for it before reading a row with it.
uint32_t TServiceDemandeReservation::CopieAppelant() {
  return BaseXiKS()->XiCopieUtilisateur()->NumeroCopieUtilisateurCourant();
}

// Returns true only when forcing was asked for and is allowed. A caller who did not ask gets false
// at once, without any check of rights, so an ordinary call is not refused here.
bool TServiceDemandeReservation::ForcageAccorde(bool AForcer) {
  if (!AForcer) return false;
  // A switch a client sends bypasses every check: only an administrator of
  // this data server, or the server's own work (a cascade it forces
  // included), may use it.
  if (!TravailServeur() && !TForcageServeur::ForcageServeur(*BaseXiKS()) && !EstAdministrateurServeur())
    LeverDroitsInsuffisants();
  return true;
}

void TServiceDemandeReservation::ControlerDemandeur(TypeDemandeurDemandeReservation AGenre, uint32_t ANumero) {
  TBaseXiKS& base = *BaseXiKS();
  // The kind decides which table the number belongs to: a resource of the Professeur kind, or a
  // copy of a user. The same number can exist in both, so it means nothing without its kind.
  if (AGenre == D::ddrProfesseur) {
    // The existence test comes first, so Lire is reached only for a resource that is there.
    if (!base.XiRessource()->ArticleExiste(ANumero) || base.XiRessource()->Lire(ANumero).Genre != GR::Professeur)
      LeverContexte();
  } else if (AGenre == D::ddrUtilisateur) {
    base.XiCopieUtilisateur()->ControlerArticleExiste(ANumero);
  } else {
    LeverContexte();
  }
}

void TServiceDemandeReservation::ControlerSalleDuSite(uint32_t ASalle, uint32_t ASite) {
  TXiRessource& ressources = *BaseXiKS()->XiRessource();
  // Without a site, without a room or with an unknown room there is nothing to compare, and the
  // check passes. It does not prove that the room exists; callers test that separately. For a
  // request on site 3, a room of site 3 or of site 0 passes, and a room of site 5 is refused.
  if (ASite == 0 || ASalle == 0 || !ressources.ArticleExiste(ASalle)) return;
  const TypeRessource& salle = ressources.Lire(ASalle);
  // A room of another site than the one the request is for.
  if (salle.Genre == GR::Salle && salle.NumeroSite != 0 && salle.NumeroSite != ASite) LeverContexte();
}

// Tells whether the caller may act on the request: the server's own work and administrators may,
// as may a user listed as recipient, either in person or through his group.
bool TServiceDemandeReservation::EstDestinataireOuAdministrateur(uint32_t ADemande) {
  if (TravailServeur() || EstAdministrateurServeur()) return true;
  TBaseXiKS& base = *BaseXiKS();
  const uint32_t copie = CopieAppelant();
  // Without a calling user there is no row to read the group from, so the answer is no.
  if (copie == 0) return false;
  const uint32_t groupe = base.XiCopieUtilisateur()->Lire(copie).NoCopieGroupe;
  TXiRelationDemandeReservationDestinataire& destinataires = *base.XiRelationDemandeReservationDestinataire();
  return destinataires.NumeroParDemandeEtDestinataire(ADemande, {G::User, copie}) != 0 ||
         (groupe != 0 && destinataires.NumeroParDemandeEtDestinataire(ADemande, {G::Grp, groupe}) != 0);
}

// Tells whether the caller made the request. For a professor's request the number handed in is
// compared, and 0 never matches; for a user's request AProfesseur is ignored and the caller's own
// copy is compared.
bool TServiceDemandeReservation::EstDemandeur(uint32_t ADemande, uint32_t AProfesseur) {
  const TypeDemandeReservation& d = BaseXiKS()->XiDemandeReservation()->Lire(ADemande);
  if (d.GenreDemandeur == D::ddrProfesseur) return AProfesseur != 0 && d.NumeroDemandeur == AProfesseur;
  const uint32_t copie = CopieAppelant();
  return copie != 0 && d.NumeroDemandeur == copie;
}

// --- the room test ----------------------------------------------------------------------------

bool TServiceDemandeReservation::SalleAcceptable(uint32_t ACours, uint32_t ASalle, const TypeDomaine& ASemaines,
                                                 int32_t APlace, int32_t ADuree) {
  // The one room is passed as a span over this local variable, which lives until the call has
  // returned. The weeks go in an array of one element in the same way.
  const uint32_t salle = ASalle;
  return SallesAcceptables(ACours, std::span<const uint32_t>(&salle, 1), TDomaineDynArray{ASemaines}, APlace, ADuree)
      .front();
}

std::vector<bool> TServiceDemandeReservation::SallesAcceptables(uint32_t ACours, std::span<const uint32_t> ASalles,
                                                                const TDomaineDynArray& ASemaines, int32_t APlace,
                                                                int32_t ADuree) {
  // Each answer has the index of its room, and ASemaines must hold the weeks at that same index.
  // Every entry starts as refused, so a room whose test cannot be set up stays refused simply by
  // going on to the next.
  std::vector<bool> acceptables(ASalles.size(), false);
  if (!Possede(Droit::CreationDemandeReservation)) return acceptables;
  // This right replaces the overlap test altogether: all rooms are then accepted and no local
  // course is built. It counts only on top of the creation right tested just before.
  const bool occupeePermise = Possede(Droit::CreationDemandeReservationSiSalleOccupee);
  TBaseXiKS& base = *BaseXiKS();
  // The overlap weeks of a local course at the place, which is then deleted.
  const auto libre = [&](uint32_t ALocal, int32_t APlaceTest, int32_t ADureeTest) {
    // The room is free when the course, laid at that place for that duration, overlaps nothing in
    // the weeks of cDomaineComplet. An overlap in a single one of those weeks is enough to refuse
    // the room.
    TypeSymptomes symptomes;
    const TypeDomaine chevauchement =
        TEvaluationUtilitaire::GetDomaineDeSuperposition(base, ALocal, APlaceTest, ADureeTest, symptomes);
    return (chevauchement * cDomaineComplet).EstVide();
  };
  // With a course, its own place and duration are used and APlace and ADuree are not read. Without
  // one, the two parameters describe the course still to be made.
  if (ACours != 0) {
    // Taken by value, so that Etat, Place and Duree stay the same while local courses are added to
    // the table and removed from it.
    const TypeCours cours = base.XiCours()->Lire(ACours);
    // One local copy of the course for every room: each room joins it alone,
    // is tested, and leaves it (the same test as a copy per room).
    uint32_t local = 0;
    // Together the flags tell three cases apart: copy not yet tried, made, or refused. The copy is
    // made when the first room needs a test, so a list accepted without tests costs none, and a
    // refused copy is not tried again for the following rooms.
    bool copieFaite = false, copieRefusee = false;
    for (std::size_t i = 0; i < ASalles.size(); ++i) {
      // Room number 0 stands for no room, which cannot be occupied.
      if (ASalles[i] == 0 || occupeePermise || CoursNonPlace(cours.Etat)) {
        acceptables[i] = true;
        continue;
      }
      if (!copieFaite && !copieRefusee) {
        copieFaite = CreerCopieLocaleCours(base, ACours, cDomaineComplet, local, {}, false);
        copieRefusee = !copieFaite;
      }
      if (copieRefusee || !AjouterRessourceCoursLocal(base, local, ASalles[i], ASemaines[i])) continue;
      acceptables[i] = libre(local, cours.Place, cours.Duree);
      TXiRelationCours& liens = *base.XiRelationCours();
      // Taking the links off again keeps the tests independent. With rooms 7 and 8, a link to 7
      // left behind would make 8 look occupied whenever 7 is.
      for (const uint32_t l : liens.IdentsParCours(local)) liens.SupprimerArticle(l);
    }
    // Deleted only if it was really made; otherwise local would not name a course.
    if (copieFaite) SupprimerCoursLocal(base, local);
    return acceptables;
  }
  // The first subject found serves just to build the test course; the subject of the request plays
  // no part in the result.
  const TCardinalDynArray matieres = base.XiMatiere()->GetNumerosArticles();
  for (std::size_t i = 0; i < ASalles.size(); ++i) {
    if (ASalles[i] == 0 || occupeePermise) {
      acceptables[i] = true;
      continue;
    }
    // No subject to build the course with: no room can be shown free.
    uint32_t local = 0;
    // The test for an empty list comes first, as front must not be called on one. When the local
    // course cannot be created the room stays refused and there is nothing to delete.
    if (matieres.empty() ||
        !CreerCoursLocalMatiere(base, matieres.front(), ADuree, local, {{ASalles[i], ASemaines[i]}}, ASemaines[i]))
      continue;
    acceptables[i] = libre(local, APlace, ADuree);
    // Each room gets its own local course, removed before the next one is built, so that two test
    // courses never stand at the same place together.
    SupprimerCoursLocal(base, local);
  }
  return acceptables;
}

// --- creation ---------------------------------------------------------------------------------

uint32_t TServiceDemandeReservation::CreerUneDemande(TypeDemandeurDemandeReservation AGenre, uint32_t ADemandeur,
                                                     const TypeDomaine& ASemaines, uint32_t ASite, uint32_t APeriode,
                                                     uint32_t AEffectif, TypeEtatLorsDemande AEtatLors,
                                                     uint32_t ASalle, std::span<const uint32_t> ASousFamilles,
                                                     const QString& ACommentaire) {
  // Writes the request, then its room, its sub-families and its default recipients. It opens no
  // transaction, since both callers already have one open, and it leaves NumeroCours for them to
  // fill in.
  TBaseXiKS& base = *BaseXiKS();
  // At least one requested week must be outside the locked ones. The difference is used for this
  // test alone: for weeks 3 to 5 with 3 locked, 4 and 5 remain, the request is accepted, and it is
  // stored with all of 3 to 5.
  if ((ASemaines - SemainesVerrouillees(base)).EstVide()) LeverEchec();
  TXiDemandeReservation& demandes = *base.XiDemandeReservation();
  TypeDemandeReservation d;
  demandes.InitialiserNouvelArticle(d);
  d.GenreDemandeur = AGenre;
  d.NumeroDemandeur = ADemandeur;
  d.DomaineDemande = ASemaines;
  d.NumeroSite = ASite;
  d.NumeroPeriodeCalendrier = APeriode;
  d.Effectif = AEffectif;
  d.EtatLorsDemande = AEtatLors;
  d.CommentaireDemandeur = ACommentaire;
  d.MotifTransfert.clear();
  // The row is created before the linked rows because each of them carries its number.
  const uint32_t demande = demandes.CreerArticle(d);
  TXiRessource& ressources = *base.XiRessource();
  // A room that is 0 or unknown gives a request without an initial room, which
  // CopierSallesDansCoursAssociePourTableau later treats as having nothing to copy.
  if (ASalle != 0 && ressources.ArticleExiste(ASalle)) {
    TypeRelationDemandeReservationSalleInitiale s;
    base.XiRelationDemandeReservationSalleInitiale()->InitialiserNouvelArticle(s);
    s.NumeroDemandeReservation = demande;
    s.NumeroRessource = ASalle;
    s.EtatRessourceDemande = TypeEtatRessourceDemande::erd_InitialLibre;
    base.XiRelationDemandeReservationSalleInitiale()->CreerArticle(s);
  }
  for (const uint32_t sousFamille : ASousFamilles) {
    base.XiSousFamille()->ControlerArticleExiste(sousFamille);
    TypeRelationDemandeReservationSousFamille f;
    base.XiRelationDemandeReservationSousFamille()->InitialiserNouvelArticle(f);
    f.NumeroDemandeReservation = demande;
    f.NumeroSousFamille = sousFamille;
    base.XiRelationDemandeReservationSousFamille()->CreerArticle(f);
  }
  // The default recipients: those who manage a protected room, else every group.
  const uint32_t moi = CopieAppelant();
  const uint32_t monGroupe = moi != 0 ? base.XiCopieUtilisateur()->Lire(moi).NoCopieGroupe : 0;
  // The order in this list matters, because AjouterDestinataire removes an earlier line that
  // overlaps the new one: a user replaces his group, and a group replaces its users.
  std::vector<TypeAdministre> defaut;
  TypeRessource ligneSalle;
  const bool avecSalle = ASalle != 0 && ressources.ArticleExiste(ASalle);
  if (avecSalle) ligneSalle = ressources.Lire(ASalle);
  // Stays null when there is no room, which leads to the branch that takes every group.
  const TypeRessource* salle = avecSalle ? &ligneSalle : nullptr;
  if (salle && salle->Protection == TypeProtectionAcces::AccesProtege) {
    TXiProtectionRessource& acces = *base.XiProtectionRessource();
    std::vector<TypeAdministre> groupes, utilisateurs;
    // Accesses are read for the whole table and kept for this room, groups apart from users, so
    // that the groups can be placed first in the list.
    for (const uint32_t p : acces.GetNumerosArticles()) {
      const TypeProtectionRessource& ligne = acces.Lire(p);
      if (ligne.NumeroRessource != ASalle) continue;
      (ligne.Administre.Genre == G::Grp ? groupes : utilisateurs).push_back(ligne.Administre);
    }
    defaut = groupes;
    defaut.insert(defaut.end(), utilisateurs.begin(), utilisateurs.end());
    // The owner is added when his group has no access line of its own. If the group is listed he
    // is already reached through it, and adding him in person would remove the group's line.
    if (salle->Proprietaire != 0 && base.XiCopieUtilisateur()->ArticleExiste(salle->Proprietaire)) {
      const uint32_t groupeProprietaire = base.XiCopieUtilisateur()->Lire(salle->Proprietaire).NoCopieGroupe;
      if (std::find(groupes.begin(), groupes.end(), TypeAdministre{G::Grp, groupeProprietaire}) == groupes.end())
        defaut.push_back({G::User, salle->Proprietaire});
    }
    if (monGroupe != 0) defaut.push_back({G::Grp, monGroupe});
  } else {
    for (const uint32_t g : base.XiCopieGroupeUtilisateur()->GetNumerosArticles()) defaut.push_back({G::Grp, g});
  }
  // The caller comes last, so his own line is the one that stays. With groups 1 and 2 and a caller
  // 9 who belongs to group 2, the recipients end up as group 1 and user 9.
  if (moi != 0) defaut.push_back({G::User, moi});
  for (const TypeAdministre& a : defaut) AjouterDestinataire(demande, a);
  return demande;
}

void TServiceDemandeReservation::CreerSansCourExistant(
    TypeDemandeurDemandeReservation AGenreDemandeur, uint32_t ANumeroDemandeur, const TypeDomaine& ADomaineCours,
    int32_t ADureeDemande, uint32_t ANumeroMatiere, uint32_t ANumeroSite, uint32_t ANumeroPeriodeCalendrier,
    TColor ACouleurMatiere, uint32_t ANumeroTypologie, int32_t AEffectif, int32_t APlace,
    TypeEtatLorsDemande AEtatLorsDemande, std::span<const uint32_t> ATableauRessource,
    const TDomaineDynArray& ATableauDomaine, std::span<const uint32_t> ATableauSousFamille,
    const QString& ACommentaireDemandeur, uint32_t& ANumeroCoursCree, TCardinalDynArray& ATableauDemandeCrees) {
  // The results are cleared at the start and filled in only after the transaction has ended, so a
  // call that raises leaves the caller with 0 and an empty array.
  ANumeroCoursCree = 0;
  ATableauDemandeCrees.clear();
  TBaseXiKS& base = *BaseXiKS();
  // Everything the client sent checked before anything is made.
  ControlerDemandeur(AGenreDemandeur, ANumeroDemandeur);
  // The site, period, subject and typology are optional: 0 means none and is not looked up.
  if (ANumeroSite != 0) base.XiSite()->ControlerArticleExiste(ANumeroSite);
  if (ANumeroPeriodeCalendrier != 0) base.XiPeriode()->ControlerArticleExiste(ANumeroPeriodeCalendrier);
  if (ANumeroMatiere != 0) base.XiMatiere()->ControlerArticleExiste(ANumeroMatiere);
  if (ANumeroTypologie != 0) base.XiTypologieCours()->ControlerArticleExiste(ANumeroTypologie);
  // Resources and weeks are paired by index, so arrays of different sizes could not be read
  // together.
  if (ATableauDomaine.size() != ATableauRessource.size()) LeverEchec();
  ControlerSemainesAnnee(ADomaineCours);
  for (const TypeDomaine& d : ATableauDomaine) ControlerSemainesAnnee(d);
  for (const uint32_t r : ATableauRessource) {
    base.XiRessource()->ControlerArticleExiste(r);
    ControlerSalleDuSite(r, ANumeroSite);
  }
  // The resources are split in two: those the course receives at once and those that need an
  // answer first. Each list has its own array of weeks, filled in step with it.
  std::vector<uint32_t> directes, aDemander;
  TDomaineDynArray semainesDirectes, semainesDemandees;
  for (std::size_t i = 0; i < ATableauRessource.size(); ++i) {
    const uint32_t r = ATableauRessource[i];
    const bool salle = base.XiRessource()->Lire(r).Genre == GR::Salle;
    // Anything that is not a room goes straight into the course. A room does so only when a user
    // asks for it and it is not protected against him, while a professor's rooms are always
    // requested. A professor naming teacher 5 and room 8 thus gets 5 directly and a request for 8.
    const bool directe =
        !salle || (AGenreDemandeur == D::ddrUtilisateur && !SalleProtegeeContreUtilisateurCourant(base, r));
    (directe ? directes : aDemander).push_back(r);
    (directe ? semainesDirectes : semainesDemandees).push_back(ATableauDomaine[i]);
  }
  TTransactionService transaction(*this);
  TCardinalDynArray crees;
  // Course 0 selects the test on a temporary course, since the real one does not exist yet. It is
  // made only after at least one room has passed.
  const std::vector<bool> acceptables = SallesAcceptables(0, aDemander, semainesDemandees, APlace, ADureeDemande);
  // Each accepted room gets a request of its own, so rooms can be answered separately, and a
  // refused room is passed over. A negative headcount is stored as 0, because converting -1 to
  // unsigned would give 4294967295.
  for (std::size_t i = 0; i < aDemander.size(); ++i)
    if (acceptables[i])
      crees.push_back(CreerUneDemande(AGenreDemandeur, ANumeroDemandeur, semainesDemandees[i], ANumeroSite,
                                      ANumeroPeriodeCalendrier, uint32_t(std::max(AEffectif, 0)), AEtatLorsDemande,
                                      aDemander[i], ATableauSousFamille, ACommentaireDemandeur));
  // At least one request must come out. A user whose rooms are all open to him has nothing to
  // request and ends here, as does a requester whose rooms were all refused.
  if (crees.empty()) LeverEchec();
  // The course, through the course service with its own checks.
  uint32_t matiere = ANumeroMatiere;
  // Without a subject, the first one bearing the label for room reservations is taken, and it is
  // created when none has it. The search comes first so that later requests share that subject;
  // ACouleurMatiere is used only for the creation.
  if (matiere == 0) {
    for (const uint32_t m : base.XiMatiere()->GetNumerosArticles())
      if (base.XiMatiere()->Lire(m).Libelle == LibelleReservationDeSalles()) {
        matiere = m;
        break;
      }
    if (matiere == 0)
      ServiceMatiere(base)->Creer(LibelleReservationDeSalles(), LibelleReservationDeSalles(), ACouleurMatiere, matiere);
  }
  Ptr<IServiceCours> cours = ProxyServiceCours(base);
  TypeOptionsOrdreCours options;
  // Every room requested: the course starts without resources (the rooms
  // come with the answers), whoever asks.
  if (directes.empty()) options.Inclure(TypeOptionOrdreCours::OOC_AutoriserCoursSansRessource);
  uint32_t cree = 0;
  // Gets the direct resources alone. The requested rooms are absent from the course until
  // AjouterSalles brings them in.
  cours->Creer(matiere, ADureeDemande, directes, semainesDirectes, false, ADomaineCours, ADomaineCours,
               ADomaineCours.NombreSemaines(), false, false, options, cree);
  // The owner is read back from the new course and passed on unchanged, so that only the kind of
  // protection is altered.
  cours->ModifierProtection(cree, TypeProtectionAcces::AccesProtege, base.XiCours()->Lire(cree).Proprietaire);
  if (ANumeroTypologie != 0) {
    // The service expects an array, so the single number is passed as a span of one over a local
    // copy.
    const uint32_t un = cree;
    TCardinalDynArray dest;
    cours->ModifierTypologieTableau(std::span<const uint32_t>(&un, 1), ANumeroTypologie, ADomaineCours, dest,
                                    TypeOptionOperationTableau::OOT_ContinuerSiErreurRetourSucces);
  }
  // For a professor the course is also placed, at APlace and as Impose. A user's course gets no
  // placement in this method.
  if (AGenreDemandeur == D::ddrProfesseur) {
    // Public holidays stay closed unless the professor has an authorisation row that exists and
    // opens them. A number of 0 or a missing row leaves this at false.
    bool surFerie = false;
    const uint32_t autorisation = base.XiRessource()->Lire(ANumeroDemandeur).NumeroAutorisation;
    if (autorisation != 0 && base.XiAutorisationProfesseur()->ArticleExiste(autorisation))
      surFerie = bool(base.XiAutorisationProfesseur()
                          ->Lire(autorisation)
                          .Autorisations[TypeModeConnectionProfesseur::MCP_KS]
                          .Cours.AutoriserSaisieJoursFeries);
    uint32_t dest = 0, hors = 0;
    // A placement the grid refuses leaves the course unplaced, as asked.
    AppelServiceClient("ModifierPlace", base, &IServiceCours::ModifierPlace, cree, dest, hors, APlace,
                       TypeEtatCours::Impose, ADomaineCours, true, false, surFerie, true, ADomaineCours,
                       TypeDomaine(), false);
    // The placement can hand back another course number. The requests must be attached to that
    // one, while 0 means that the first number still holds.
    if (dest != 0) cree = dest;
  }
  TXiDemandeReservation& demandes = *base.XiDemandeReservation();
  for (const uint32_t n : crees) {
    // Read again, as the course service has run since the request was made. A request that has
    // gained a course or left the waiting state in between stops the whole creation.
    TypeDemandeReservation d = demandes.Lire(n);
    if (d.NumeroCours != 0 || d.EtatDemande != EDR::tdrDemandeAttente) LeverEchec();
    d.NumeroCours = cree;
    // Must be written before SuivreProtections, which finds the course by reading NumeroCours from
    // the table.
    demandes.ModifierArticle(n, d);
    SuivreProtections(n);
  }
  transaction.Terminer(nullptr);
  ANumeroCoursCree = cree;
  ATableauDemandeCrees = crees;
}

void TServiceDemandeReservation::CreerAvecCoursExistant(
    TypeDemandeurDemandeReservation AGenreDemandeur, uint32_t ANumeroDemandeur, uint32_t ANumeroCours,
    uint32_t ANumeroSite, uint32_t ANumeroPeriodeCalendrier, uint32_t AEffectif, TypeEtatLorsDemande AEtatLorsDemande,
    std::span<const uint32_t> ATableauSalle, const TDomaineDynArray& ATableauDomaine,
    std::span<const uint32_t> ATableauSousFamille, const QString& ACommentaireDemandeur,
    TCardinalDynArray& ATableauDemandeCrees) {
  ATableauDemandeCrees.clear();
  TBaseXiKS& base = *BaseXiKS();
  // As in CreerSansCourExistant, all numbers, sites and weeks are checked before the transaction
  // opens.
  ControlerDemandeur(AGenreDemandeur, ANumeroDemandeur);
  base.XiCours()->ControlerArticleExiste(ANumeroCours);
  if (ANumeroSite != 0) base.XiSite()->ControlerArticleExiste(ANumeroSite);
  if (ANumeroPeriodeCalendrier != 0) base.XiPeriode()->ControlerArticleExiste(ANumeroPeriodeCalendrier);
  // A room without its weeks is not a request that can be made.
  if (ATableauDomaine.size() != ATableauSalle.size()) LeverEchec();
  for (const TypeDomaine& d : ATableauDomaine) ControlerSemainesAnnee(d);
  for (const uint32_t s : ATableauSalle) {
    base.XiRessource()->ControlerArticleExiste(s);
    ControlerSalleDuSite(s, ANumeroSite);
  }
  // This state is refused here because CoursNonPlace includes it, and SallesAcceptables would then
  // accept the rooms without testing them.
  if (base.XiCours()->Lire(ANumeroCours).Etat == TypeEtatCours::NonPlacable) LeverEchec();
  TTransactionService transaction(*this);
  TCardinalDynArray crees;
  TXiDemandeReservation& demandes = *base.XiDemandeReservation();
  // The zeros for place and duration are not read, because a course is given and its own values
  // are used.
  const std::vector<bool> acceptables = SallesAcceptables(ANumeroCours, ATableauSalle, ATableauDomaine, 0, 0);
  for (std::size_t i = 0; i < ATableauSalle.size(); ++i) {
    // A refused room is passed over. Unlike the creation with a new course, finding no acceptable
    // room is not a failure here: the call ends normally with an empty array.
    if (!acceptables[i]) continue;
    const uint32_t n = CreerUneDemande(AGenreDemandeur, ANumeroDemandeur, ATableauDomaine[i], ANumeroSite,
                                       ANumeroPeriodeCalendrier, AEffectif, AEtatLorsDemande, ATableauSalle[i],
                                       ATableauSousFamille, ACommentaireDemandeur);
    // The request is made without a course and attached afterwards; the protections of the
    // existing course are not changed by this.
    TypeDemandeReservation d = demandes.Lire(n);
    d.NumeroCours = ANumeroCours;
    demandes.ModifierArticle(n, d);
    crees.push_back(n);
  }
  transaction.Terminer(nullptr);
  ATableauDemandeCrees = crees;
}

Ptr<IResultat> TServiceDemandeReservation::CreerRelationReservationHistoriqueCoursRessource(
    uint32_t ANumeroDemandeReservationHistoriqueCours, uint32_t ANumeroRessource, const TypeDomaine& ADomaineRessource,
    uint32_t& ANumeroCree) {
  // Adds one resource with its weeks to a history that already exists, in the same kind of row
  // that EcrireHistorique writes for the resources of a course.
  ANumeroCree = 0;
  TBaseXiKS& base = *BaseXiKS();
  base.XiDemandeReservationHistoriqueCours()->ControlerArticleExiste(ANumeroDemandeReservationHistoriqueCours);
  base.XiRessource()->ControlerArticleExiste(ANumeroRessource);
  ControlerSemainesAnnee(ADomaineRessource);
  TXiRelationDemandeReservationHistoriqueCoursRessource& lignes =
      *base.XiRelationDemandeReservationHistoriqueCoursRessource();
  TypeRelationDemandeReservationHistoriqueCoursRessource l;
  lignes.InitialiserNouvelArticle(l);
  l.NumeroDemandeReservationHistoriqueCours = ANumeroDemandeReservationHistoriqueCours;
  l.NumeroRessource = ANumeroRessource;
  l.DomaineRessource = ADomaineRessource;
  ANumeroCree = lignes.CreerArticle(l);
  return nullptr;
}

// --- recipients -------------------------------------------------------------------------------

bool TServiceDemandeReservation::AjouterDestinataire(uint32_t ADemande, const TypeAdministre& ADestinataire) {
  // Keeps the rule that a user and his own group are not both recipients of one request: the
  // newcomer replaces what overlaps it. Returns false, changing nothing, when the recipient is
  // already listed.
  TBaseXiKS& base = *BaseXiKS();
  base.XiDemandeReservation()->ControlerArticleExiste(ADemande);
  TXiRelationDemandeReservationDestinataire& lignes = *base.XiRelationDemandeReservationDestinataire();
  TXiCopieUtilisateur& copies = *base.XiCopieUtilisateur();
  if (lignes.NumeroParDemandeEtDestinataire(ADemande, ADestinataire) != 0) return false;
  // The lines to remove are gathered first and deleted afterwards, so that no line disappears
  // while the list is being walked.
  std::vector<uint32_t> aRetirer;
  if (ADestinataire.Genre == G::User) {
    const uint32_t groupe = copies.Lire(ADestinataire.NumeroAdministre).NoCopieGroupe;
    // Adding user 9 of group 4 removes the line of group 4, if there is one. A group number of 0
    // means no group and is not searched for.
    if (const uint32_t l = groupe != 0 ? lignes.NumeroParDemandeEtDestinataire(ADemande, {G::Grp, groupe}) : 0)
      aRetirer.push_back(l);
  } else {
    base.XiCopieGroupeUtilisateur()->ControlerArticleExiste(ADestinataire.NumeroAdministre);
    // The opposite case: adding group 4 removes the lines of the users who belong to it and leaves
    // those of other groups in place.
    for (const uint32_t l : lignes.IdentsParDemandeEtGenres(ADemande, TypeGenresAdministre{G::User})) {
      const uint32_t u = lignes.Lire(l).Destinataire.NumeroAdministre;
      // A recipient line may name a user copy that is gone, so its existence is tested before its
      // group is read.
      if (copies.ArticleExiste(u) && copies.Lire(u).NoCopieGroupe == ADestinataire.NumeroAdministre)
        aRetirer.push_back(l);
    }
  }
  for (const uint32_t l : aRetirer) lignes.SupprimerArticle(l);
  TypeRelationDemandeReservationDestinataire ligne;
  lignes.InitialiserNouvelArticle(ligne);
  ligne.NumeroDemandeReservation = ADemande;
  ligne.Destinataire = ADestinataire;
  lignes.CreerArticle(ligne);
  return true;
}

// Looks for a line with exactly this recipient. A user who is reached only through his group has
// no line of his own, and removing him fails.
void TServiceDemandeReservation::EnleverDestinataire(uint32_t ADemande, const TypeAdministre& ADestinataire) {
  TXiRelationDemandeReservationDestinataire& lignes = *BaseXiKS()->XiRelationDemandeReservationDestinataire();
  const uint32_t ligne = lignes.NumeroParDemandeEtDestinataire(ADemande, ADestinataire);
  // Not a recipient of the request: nothing to remove, said as a failure.
  if (ligne == 0) LeverEchec();
  // A request must keep at least one recipient. With two lines the first removal passes and the
  // second is refused, because only one is left.
  if (lignes.IdentsParDemandeEtGenres(ADemande, TypeGenresAdministre{G::Grp, G::User}).size() <= 1) LeverEchec();
  lignes.SupprimerArticle(ligne);
}

// Makes the protections of the course match the recipients of the request, so it has to run after
// the recipients or the course number have been written.
void TServiceDemandeReservation::SuivreProtections(uint32_t ADemande) {
  TBaseXiKS& base = *BaseXiKS();
  const uint32_t cours = base.XiDemandeReservation()->Lire(ADemande).NumeroCours;
  // A request without a course, or whose course has gone, has nothing to protect; this is not an
  // error.
  if (cours == 0 || !base.XiCours()->ArticleExiste(cours)) return;
  Ptr<IServiceCours> service = ProxyServiceCours(base);
  // All protections go before the new ones are made. That is how a recipient who has just been
  // removed loses his access to the course.
  service->SupprimerLesProtections(cours);
  TXiRelationDemandeReservationDestinataire& lignes = *base.XiRelationDemandeReservationDestinataire();
  TypeTableauAdministre destinataires;
  lignes.DestinatairesParDemandeEtGenres(ADemande, TypeGenresAdministre{G::Grp, G::User}, destinataires);
  // A protection the course service refuses is left out.
  for (const TypeAdministre& a : destinataires)
    AppelServiceClient("CreerProtection", base, &IServiceCours::CreerProtection, cours, a.Genre, a.NumeroAdministre);
}

Ptr<IResultat> TServiceDemandeReservation::ChangerDestinataires(bool AAjout, std::span<const uint32_t> ADemandes,
                                                                std::span<const uint32_t> AUtilisateurs,
                                                                std::span<const uint32_t> AGroupes,
                                                                TypeOptionOperationTableau AOption) {
  TBaseXiKS& base = *BaseXiKS();
  // Users and groups are checked once, before the first request is touched, so an unknown number
  // stops the call with no request changed.
  for (const uint32_t u : AUtilisateurs) base.XiCopieUtilisateur()->ControlerArticleExiste(u);
  for (const uint32_t g : AGroupes) base.XiCopieGroupeUtilisateur()->ControlerArticleExiste(g);
  return ExecuterOperationTableau(
      *this, TypeTransactionTableau::Aucune,
      AAjout ? TypeOperationTableau::Modification : TypeOperationTableau::Suppression, base.XiDemandeReservation(),
      ADemandes, AOption, [&](uint32_t ADemande) -> Ptr<IResultat> {
        TXiDemandeReservation& demandes = *base.XiDemandeReservation();
        // Recipients can change only while the request awaits its answer, and only at the hands of
        // someone who may act on it.
        if (demandes.Lire(ADemande).EtatDemande != EDR::tdrDemandeAttente || !EstDestinataireOuAdministrateur(ADemande))
          LeverEchec();
        // Each request has its own transaction, covering its recipients, the protections of its
        // course and the name of the person who made the change.
        TTransactionService transaction(*this);
        if (AAjout) {
          // Groups go before users, so a user named along with his own group keeps his personal
          // line and the group's line gives way. Adding someone already listed is ignored, whereas
          // removing someone absent raises.
          for (const uint32_t g : AGroupes) AjouterDestinataire(ADemande, {G::Grp, g});
          for (const uint32_t u : AUtilisateurs) AjouterDestinataire(ADemande, {G::User, u});
        } else {
          for (const uint32_t u : AUtilisateurs) EnleverDestinataire(ADemande, {G::User, u});
          for (const uint32_t g : AGroupes) EnleverDestinataire(ADemande, {G::Grp, g});
        }
        // Runs once per request, when its list is complete, because each run rebuilds all the
        // protections of the course.
        SuivreProtections(ADemande);
        TypeDemandeReservation d = demandes.Lire(ADemande);
        // Records who last changed the recipients; it is 0 when there is no calling user.
        d.TransfererPar = CopieAppelant();
        demandes.ModifierArticle(ADemande, d);
        transaction.Terminer(nullptr);
        return nullptr;
      });
}

Ptr<IResultat> TServiceDemandeReservation::AjouterDestinatairesTableau(
    std::span<const uint32_t> ATableauDemandeReservation, std::span<const uint32_t> ATableauCopieUtilisateur,
    std::span<const uint32_t> ATableauCopieGroupeUtilisateur, TypeOptionOperationTableau AOption) {
  return ChangerDestinataires(true, ATableauDemandeReservation, ATableauCopieUtilisateur,
                              ATableauCopieGroupeUtilisateur, AOption);
}

Ptr<IResultat> TServiceDemandeReservation::SupprimerDestinatairesTableau(
    std::span<const uint32_t> ATableauDemandeReservation, std::span<const uint32_t> ATableauCopieUtilisateur,
    std::span<const uint32_t> ATableauCopieGroupeUtilisateur, TypeOptionOperationTableau AOption) {
  return ChangerDestinataires(false, ATableauDemandeReservation, ATableauCopieUtilisateur,
                              ATableauCopieGroupeUtilisateur, AOption);
}

void TServiceDemandeReservation::SupprimerDemandeReservationDestinataire(
    uint32_t ANumeroRelationDemandeReservationDestinataire) {
  TXiRelationDemandeReservationDestinataire& lignes = *BaseXiKS()->XiRelationDemandeReservationDestinataire();
  lignes.ControlerArticleExiste(ANumeroRelationDemandeReservationDestinataire);
  // The right to remove the line depends on its request, so the request number is read from the
  // line before anything else is decided.
  const uint32_t demande = lignes.Lire(ANumeroRelationDemandeReservationDestinataire).NumeroDemandeReservation;
  // Somebody else's request: as for the other changes of its recipients.
  if (!EstDestinataireOuAdministrateur(demande)) LeverDroitsInsuffisants();
  TTransactionService transaction(*this);
  // Asks first whether the line may be deleted, and does so inside the transaction that deletes
  // it.
  VerifierArticleSupprimable(&lignes, ANumeroRelationDemandeReservationDestinataire);
  lignes.SupprimerArticle(ANumeroRelationDemandeReservationDestinataire);
  transaction.Terminer(nullptr);
}

// --- rooms given to the request's course ------------------------------------------------------

void TServiceDemandeReservation::AjouterSalles(uint32_t ADemande, std::span<const uint32_t> ASalles,
                                               const TypeDomaine& ADomaine,
                                               const TypeParametresDiagnostic& AParametres) {
  TBaseXiKS& base = *BaseXiKS();
  TXiDemandeReservation& demandes = *base.XiDemandeReservation();
  const TypeDemandeReservation d = demandes.Lire(ADemande);
  // The order of the tests matters: the list must not be empty before front is called, and a row
  // must exist before it is read. After that come the waiting state, an existing course and the
  // caller's right to act.
  if (ASalles.empty() || !base.XiRessource()->ArticleExiste(ASalles.front()) ||
      base.XiRessource()->Lire(ASalles.front()).Genre != GR::Salle || d.EtatDemande != EDR::tdrDemandeAttente ||
      d.NumeroCours == 0 || !base.XiCours()->ArticleExiste(d.NumeroCours) || !EstDestinataireOuAdministrateur(ADemande))
    LeverEchec();
  const TypeCours cours = base.XiCours()->Lire(d.NumeroCours);
  TCardinalDynArray traites;
  // A father course is handled through its children, each one receiving the rooms; any other
  // course is handled itself.
  if (cours.ParenteCours == TypeParenteCours::CoursPere)
    traites = base.Requetes().Cours->ListeCoursFils(d.NumeroCours);
  else
    traites.push_back(d.NumeroCours);
  // The rooms are given for the weeks this query returns, not for ADomaine as it came in. When no
  // week is returned there is nothing to give, which is a failure.
  const TypeDomaine semaines =
      base.Requetes().DemandeReservation->DomaineNonSatisfaitHorsVerrouillage(ADomaine, ADemande);
  if (semaines.EstVide()) LeverEchec();
  Ptr<IServiceCours> service = ProxyServiceCours(base);
  TXiRelationCours& liens = *base.XiRelationCours();
  // Both the links compared below and the link finally attached to the request are those of the
  // first room in the list.
  const uint32_t premiere = ASalles.front();
  for (const uint32_t c : traites) {
    // A child that shares no week with those to be filled is left alone. One with potential weeks
    // 1 to 10 is skipped when the weeks wanted are 12 to 15.
    if ((base.XiCours()->Lire(c).DomainePotentiel * semaines).EstVide()) continue;
    TTransactionService transaction(*this);
    // The links to the first room and their weeks are noted before the call, since what it
    // achieved is judged by comparing them with the links found afterwards.
    const TCardinalDynArray avant = liens.IdentsParCoursEtRessource(c, premiere);
    std::vector<TypeDomaine> semainesAvant;
    for (const uint32_t l : avant) semainesAvant.push_back(liens.Lire(l).DomaineRelation);
    const uint32_t un = c;
    TCardinalDynArray destinations;
    service->RemplacerRessourcesPourTableau(std::span<const uint32_t>(&un, 1), destinations, 0, 0, ASalles, semaines,
                                            AParametres,
                                            TypeOptionOperationTableau::OOT_ContinuerSiErreurRetourSucces);
    if (destinations.empty()) LeverEchec();
    // The service may put the rooms on a course with another number than c, so the links are
    // searched on the course it returns.
    const uint32_t destination = destinations.front();
    const TCardinalDynArray apres = liens.IdentsParCoursEtRessource(destination, premiere);
    // Nothing has changed when the course, the links and the weeks of each link are the same. Link
    // 40 going from weeks 3 to 5 to weeks 3 to 6 counts as a change; link 40 still on weeks 3 to 5
    // means the room brought nothing new, which is a failure.
    bool inchange = destination == c && apres.size() == avant.size();
    for (std::size_t i = 0; inchange && i < apres.size(); ++i)
      inchange = apres[i] == avant[i] && liens.Lire(apres[i]).DomaineRelation == semainesAvant[i];
    if (inchange || apres.empty()) LeverEchec();
    // Remembers which link of the course answers the request. EcrireHistorique reads these rows to
    // copy the rooms of a validated request, and ChangerEtat then deletes them.
    TypeRelationDemandeReservationRelationCours reservee;
    base.XiRelationDemandeReservationRelationCours()->InitialiserNouvelArticle(reservee);
    reservee.NumeroDemandeReservation = ADemande;
    reservee.NumeroRelationCours = apres.front();
    base.XiRelationDemandeReservationRelationCours()->CreerArticle(reservee);
    transaction.Terminer(nullptr);
  }
}

Ptr<IResultat> TServiceDemandeReservation::AjouterSalleDansCoursAssocie(
    uint32_t ANumeroDemandeReservation, uint32_t ANumeroSalle, const TypeDomaine& ADomaine,
    const TypeParametresDiagnostic& AParametresDiagnostic) {
  TBaseXiKS& base = *BaseXiKS();
  base.XiDemandeReservation()->ControlerArticleExiste(ANumeroDemandeReservation);
  ControlerSemainesAnnee(ADomaine);
  // An unknown room or room 0 passes this site check and is refused afterwards by AjouterSalles.
  ControlerSalleDuSite(ANumeroSalle, base.XiDemandeReservation()->Lire(ANumeroDemandeReservation).NumeroSite);
  const uint32_t salle = ANumeroSalle;
  AjouterSalles(ANumeroDemandeReservation, std::span<const uint32_t>(&salle, 1), ADomaine, AParametresDiagnostic);
  return nullptr;
}

Ptr<IResultat> TServiceDemandeReservation::CopierSallesDansCoursAssociePourTableau(
    std::span<const uint32_t> ATableauDemandeReservation, TypeOptionOperationTableau AOption) {
  TBaseXiKS& base = *BaseXiKS();
  return ExecuterOperationTableau(
      *this, TypeTransactionTableau::Aucune, TypeOperationTableau::Modification, base.XiDemandeReservation(),
      ATableauDemandeReservation, AOption, [&](uint32_t ADemande) -> Ptr<IResultat> {
        TXiRelationDemandeReservationSalleInitiale& initiales = *base.XiRelationDemandeReservationSalleInitiale();
        std::vector<uint32_t> salles;
        for (const uint32_t i : initiales.IdentsParDemande(ADemande)) salles.push_back(initiales.Lire(i).NumeroRessource);
        // A request without an initial room has nothing to copy and counts as done, whereas
        // AjouterSalles would treat the empty list as a failure.
        if (salles.empty()) return nullptr;
        TypeParametresDiagnostic parametres;
        parametres.Clear();
        // Set after Clear, so that the reset cannot undo it.
        parametres.TotalementLibres = true;
        // Asks for all the weeks of the request; AjouterSalles narrows them down itself.
        AjouterSalles(ADemande, salles, base.XiDemandeReservation()->Lire(ADemande).DomaineDemande, parametres);
        return nullptr;
      });
}

// --- answers ----------------------------------------------------------------------------------

void TServiceDemandeReservation::EcrireHistorique(uint32_t ADemande, bool AAvecSalles) {
  // Keeps a copy of the course as it is at the moment of the answer. It must run while NumeroCours
  // is still set, because everything is read through it.
  TBaseXiKS& base = *BaseXiKS();
  TXiDemandeReservationHistoriqueCours& historiques = *base.XiDemandeReservationHistoriqueCours();
  // A request has one history at most; if it is already there it is kept as it stands.
  if (historiques.NumeroParDemande(ADemande) != 0) return;
  const TypeDemandeReservation d = base.XiDemandeReservation()->Lire(ADemande);
  // Without a course no history is written and nothing is raised here. ChangerEtat notices the
  // absence at its end and refuses the answer.
  if (d.NumeroCours == 0 || !base.XiCours()->ArticleExiste(d.NumeroCours)) return;
  const TypeCours cours = base.XiCours()->Lire(d.NumeroCours);
  TypeDemandeReservationHistoriqueCours h;
  historiques.InitialiserNouvelArticle(h);
  h.NumeroDemande = ADemande;
  h.DureeDemande = cours.Duree;
  h.NumeroTypologie = cours.NumeroTypologie;
  h.NumeroMatiere = cours.NumeroMatiere;
  h.Place = cours.Place;
  // The courses whose resources will be copied, filled differently for a father and for a single
  // course.
  TCardinalDynArray places;
  if (cours.ParenteCours == TypeParenteCours::CoursPere) {
    const TCardinalDynArray fils = base.Requetes().Cours->ListeCoursFils(d.NumeroCours);
    if (!fils.empty()) {
      // Each value the father's when all its children share it, else the first child's.
      const TypeCours premier = base.XiCours()->Lire(fils.front());
      bool memeDuree = true, memeTypologie = true, memePlace = true;
      for (const uint32_t f : fils) {
        const TypeCours& c = base.XiCours()->Lire(f);
        memeDuree = memeDuree && c.Duree == premier.Duree;
        memeTypologie = memeTypologie && c.NumeroTypologie == premier.NumeroTypologie;
        memePlace = memePlace && c.Place == premier.Place;
      }
      // For children of 2 and 3 units the history takes 2, from the first child; when both last 3,
      // the father's own duration stays. The subject is always the father's.
      if (!memeDuree) h.DureeDemande = premier.Duree;
      if (!memeTypologie) h.NumeroTypologie = premier.NumeroTypologie;
      if (!memePlace) h.Place = premier.Place;
    }
    for (const uint32_t f : fils) {
      // Only children that stand on the grid give their resources to the history. A single course
      // gives its own whatever its state.
      const TypeEtatCours etat = base.XiCours()->Lire(f).Etat;
      if (etat == TypeEtatCours::Impose || etat == TypeEtatCours::TjsPose || etat == TypeEtatCours::Pose)
        places.push_back(f);
    }
  } else {
    places.push_back(d.NumeroCours);
  }
  // Created before the resource lines, which carry its number.
  const uint32_t historique = historiques.CreerArticle(h);
  TXiRelationCours& liens = *base.XiRelationCours();
  TXiRelationDemandeReservationHistoriqueCoursRessource& lignes =
      *base.XiRelationDemandeReservationHistoriqueCoursRessource();
  auto ecrire = [&](const TypeRelationCours& ALien) {
    TypeRelationDemandeReservationHistoriqueCoursRessource l;
    lignes.InitialiserNouvelArticle(l);
    l.NumeroDemandeReservationHistoriqueCours = historique;
    l.NumeroRessource = ALien.NumeroRessource;
    l.DomaineRessource = ALien.DomaineRelation;
    lignes.CreerArticle(l);
  };
  for (const uint32_t c : places)
    for (const uint32_t n : liens.IdentsParCours(c)) {
      // Everything but rooms is copied from the course. Rooms are left to the next step, so that
      // the history shows those given for this request and not others the course may hold.
      const TypeRelationCours& lien = liens.Lire(n);
      if (base.XiRessource()->ArticleExiste(lien.NumeroRessource) &&
          base.XiRessource()->Lire(lien.NumeroRessource).Genre != GR::Salle)
        ecrire(lien);
    }
  if (AAvecSalles) {
    TXiRelationDemandeReservationRelationCours& reservees = *base.XiRelationDemandeReservationRelationCours();
    for (const uint32_t r : reservees.IdentsParDemande(ADemande)) {
      const uint32_t lien = reservees.Lire(r).NumeroRelationCours;
      // The link may have been removed from the course since the room was given; it is then left
      // out.
      if (liens.ArticleExiste(lien)) ecrire(liens.Lire(lien));
    }
  }
}

void TServiceDemandeReservation::ChangerEtat(uint32_t ADemande, TypeEtatDemandeReservation AEtat,
                                             uint32_t AProfesseur, bool AAvecSupprDuCours, bool AForce) {
  TBaseXiKS& base = *BaseXiKS();
  TXiDemandeReservation& demandes = *base.XiDemandeReservation();
  const TypeDemandeReservation avant = demandes.Lire(ADemande);
  // Only a waiting request can be answered, so an answer is final. Forcing does not lift this
  // rule.
  if (avant.EtatDemande == AEtat || avant.EtatDemande != EDR::tdrDemandeAttente) LeverEchec();
  const uint32_t un = ADemande;
  // The query returns the requests that object to the change, so an empty list means that this one
  // may go ahead.
  if (!base.Requetes()
           .DemandeReservation->ControlerChangementEtatDemandes(std::span<const uint32_t>(&un, 1), AEtat, AForce)
           .empty())
    LeverEchec();
  if (!AForce) {
    // Cancelling belongs to the person who made the request; the other answers belong to its
    // recipients and to administrators. A forced change skips this test.
    const bool permis =
        AEtat == EDR::tdrDemandeAnnulee ? EstDemandeur(ADemande, AProfesseur) : EstDestinataireOuAdministrateur(ADemande);
    if (!permis) LeverEchec();
  }
  TTransactionService transaction(*this);
  // Comes before the course is detached and the reserved links are deleted, since it reads both.
  // Rooms enter the history only for a validated request.
  EcrireHistorique(ADemande, AEtat == EDR::tdrDemandeValidee);
  TypeDemandeReservation d = demandes.Lire(ADemande);
  const uint32_t cours = d.NumeroCours;
  // Detached before the course may be deleted: the test below wants no request left on the course,
  // and this one would otherwise count itself and keep the course alive.
  d.NumeroCours = 0;
  demandes.ModifierArticle(ADemande, d);
  TXiRelationDemandeReservationRelationCours& reservees = *base.XiRelationDemandeReservationRelationCours();
  for (const uint32_t r : reservees.IdentsParDemande(ADemande)) reservees.SupprimerArticle(r);
  // The course is deleted only if the caller asked for it, the request was not validated, no
  // resource is linked to the course and no other request is attached to it. A course that still
  // has a teacher therefore stays.
  if (AEtat != EDR::tdrDemandeValidee && AAvecSupprDuCours && cours != 0 && base.XiCours()->ArticleExiste(cours) &&
      base.XiRelationCours()->IdentsParCours(cours).empty() && demandes.IdentsParCours(cours).empty()) {
    const uint32_t c = cours;
    // A course the course service keeps stays, the answer goes on.
    AppelServiceClient("Supprimer", base, &IServiceCours::Supprimer, c);
  }
  // Read again, so the answer is written onto the row as it stands after the detachment and the
  // possible deletion of the course.
  d = demandes.Lire(ADemande);
  d.EtatDemande = AEtat;
  d.DateReponse = Now();
  // A professor is recorded as the author only for an answer other than a validation, and only
  // when his number was given. A validation is always recorded under the calling user.
  if (AEtat != EDR::tdrDemandeValidee && AProfesseur != 0) {
    d.GenreTraiterPar = D::ddrProfesseur;
    d.TraiteePar = AProfesseur;
  } else {
    d.GenreTraiterPar = D::ddrUtilisateur;
    d.TraiteePar = CopieAppelant();
  }
  demandes.ModifierArticle(ADemande, d);
  // An answered request must have its history. One that had no existing course has none, and the
  // exception comes before the transaction is ended.
  if (base.XiDemandeReservationHistoriqueCours()->NumeroParDemande(ADemande) == 0) LeverEchec();
  transaction.Terminer(nullptr);
}

Ptr<IResultat> TServiceDemandeReservation::ModifierEtatDemandeTableau(
    std::span<const uint32_t> ATableauDemandeReservation, TypeEtatDemandeReservation AEtatDemande,
    uint32_t ANumeroDemandeurProfesseur, bool AAvecSupprDuCours, bool AOnForce, TypeOptionOperationTableau AOption) {
  TBaseXiKS& base = *BaseXiKS();
  // Checked once for the whole array; 0 means that no professor is acting.
  if (ANumeroDemandeurProfesseur != 0) base.XiRessource()->ControlerArticleExiste(ANumeroDemandeurProfesseur);
  // Decided before the first request, so that an unauthorised forcing stops the whole call instead
  // of failing request by request.
  const bool force = ForcageAccorde(AOnForce);
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Modification,
                                  base.XiDemandeReservation(), ATableauDemandeReservation, AOption,
                                  [&](uint32_t ADemande) -> Ptr<IResultat> {
                                    // A request cannot be sent back to waiting; that state is
                                    // given only at its creation.
                                    if (AEtatDemande == EDR::tdrDemandeAttente) LeverContexte();
                                    ChangerEtat(ADemande, AEtatDemande, ANumeroDemandeurProfesseur,
                                                AAvecSupprDuCours, force);
                                    return nullptr;
                                  });
}

Ptr<IResultat> TServiceDemandeReservation::ModifierMotifTransfertTableau(
    std::span<const uint32_t> ATableauDemandeReservation, const QString& AMotifTransfert,
    TypeOptionOperationTableau AOption) {
  TXiDemandeReservation& demandes = *BaseXiKS()->XiDemandeReservation();
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Modification,
                                  &demandes, ATableauDemandeReservation, AOption,
                                  [&](uint32_t ADemande) -> Ptr<IResultat> {
                                    TypeDemandeReservation d = demandes.Lire(ADemande);
                                    // Works on a copy, because the text sent is shared by all the
                                    // requests while each one inserts its own earlier reason.
                                    QString motif = AMotifTransfert;
                                    // If the stored reason is "salle prise" and the new text is
                                    // the placeholder followed by " / voir B", the result is
                                    // "salle prise / voir B". A text without the placeholder
                                    // replaces the old reason entirely, and an empty old reason
                                    // just makes the placeholder vanish.
                                    motif.replace(cChaineARemplacer, d.MotifTransfert);
                                    d.MotifTransfert = motif;
                                    demandes.ModifierArticle(ADemande, d);
                                    return nullptr;
                                  });
}

// --- deletion ---------------------------------------------------------------------------------

void TServiceDemandeReservation::SupprimerUneDemande(uint32_t ADemande, bool AForce) {
  // Removes a request together with all the rows that refer to it, the linked rows first. The
  // course it may be attached to is not touched.
  TBaseXiKS& base = *BaseXiKS();
  TXiDemandeReservation& demandes = *base.XiDemandeReservation();
  // A request still waiting for its answer can be deleted only by force.
  if (!AForce && demandes.Lire(ADemande).EtatDemande == EDR::tdrDemandeAttente) LeverEchec();
  TTransactionService transaction(*this);
  // Deletes the listed rows from whichever table is passed. The list is obtained in full before
  // the first deletion.
  auto vider = [](auto& ATable, const TCardinalDynArray& ALignes) {
    for (const uint32_t l : ALignes) ATable.SupprimerArticle(l);
  };
  vider(*base.XiRelationDemandeReservationSousFamille(),
        base.XiRelationDemandeReservationSousFamille()->IdentsParDemande(ADemande));
  vider(*base.XiRelationDemandeReservationDestinataire(),
        base.XiRelationDemandeReservationDestinataire()->IdentsParDemandeEtGenres(
            ADemande, TypeGenresAdministre{G::Grp, G::User}));
  vider(*base.XiRelationDemandeReservationSalleInitiale(),
        base.XiRelationDemandeReservationSalleInitiale()->IdentsParDemande(ADemande));
  TXiDemandeReservationHistoriqueCours& historiques = *base.XiDemandeReservationHistoriqueCours();
  // The number is kept because it is needed twice: for the resource lines of the history, and
  // later for the history row itself. It is 0 when the request was never answered.
  const uint32_t historique = historiques.NumeroParDemande(ADemande);
  if (historique != 0)
    vider(*base.XiRelationDemandeReservationHistoriqueCoursRessource(),
          base.XiRelationDemandeReservationHistoriqueCoursRessource()->IdentsParHistoriqueCours(historique));
  vider(*base.XiRelationDemandeReservationRelationCours(),
        base.XiRelationDemandeReservationRelationCours()->IdentsParDemande(ADemande));
  // The history goes after its resource lines and before the request, so that no remaining row
  // names one already deleted.
  if (historique != 0) historiques.SupprimerArticle(historique);
  demandes.SupprimerArticle(ADemande);
  transaction.Terminer(nullptr);
}

Ptr<IResultat> TServiceDemandeReservation::SupprimerTableau(std::span<const uint32_t> ATableauDemandeReservation,
                                                            bool AOnforce, TypeOptionOperationTableau AOption) {
  const bool force = ForcageAccorde(AOnforce);
  // A granted forcing has already passed its own check. Without it, deletion is still reserved for
  // administrators and for the server's own work.
  if (!force && !TravailServeur() && !EstAdministrateurServeur()) LeverDroitsInsuffisants();
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Suppression,
                                  BaseXiKS()->XiDemandeReservation(), ATableauDemandeReservation, AOption,
                                  [&](uint32_t ADemande) -> Ptr<IResultat> {
                                    SupprimerUneDemande(ADemande, force);
                                    return nullptr;
                                  });
}

// Registers the factory under a name given as text. RetirerServiceDemandeReservation must use
// exactly the same name to take it out again.
void EnregistrerServiceDemandeReservation() {
  EnregistrerFabriqueServiceKS("TServiceDemandeReservation", &FabriquerServiceDemandeReservation);
}
void RetirerServiceDemandeReservation() { RetirerFabriqueServiceKS("TServiceDemandeReservation"); }

KS_CLASSE_DEFINIE(TServiceDemandeReservation)

}  // namespace ks
