/*
 * Keeps on each course the date, the modifier and the user operation of its last change. A caller
 * opens an operation with TOperationUtilisateur::SetOperation and holds the notifier it returns;
 * the notifier's destructor closes the operation. In between, the tracker attached to the base
 * listens to four tables: a course being written is stamped in place, while a write to a linked
 * row makes the tracker rewrite the course it belongs to, which brings that course to the same
 * stamping. The tracker must have been created on the base beforehand, else opening and closing an
 * operation do nothing.
 */
#include "model/services/DerniereOperationCours.h"

#include "core/diagnostics/SortieDebogueur.h"
#include "core/diagnostics/Traces.h"
#include "core/events/Publisher.h"
#include "core/objects/ChainesRessources.h"
#include "core/text/RoutinesTexte.h"
#include "database/base/PublisherBaseXi.h"
#include "model/base/BaseXiKS.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_DisponibiliteCours.h"
#include "model/tables/TableKS_RelationCours.h"
#include "model/tables/TableKS_RelationFamille.h"

namespace ks {

// The order of these texts carries no meaning: an operation's number comes from its place in
// cIntitules. TraitementInconnu, ActivationDesequilibree and ReecritureEchouee are messages and
// not labels, so they are absent from that table. The placeholders must keep matching the
// arguments given to Format: a number for %x, then a course number and an error text for %d and
// %s.
KS_CHAINE_RESSOURCE(DerniereOperationCours, TraitementInconnu, "Traitement inconnu (%x)")
KS_CHAINE_RESSOURCE(DerniereOperationCours, ChangementVersion, "Changement de version")
KS_CHAINE_RESSOURCE(DerniereOperationCours, Creation, "Création")
KS_CHAINE_RESSOURCE(DerniereOperationCours, Duplication, "Duplication")
KS_CHAINE_RESSOURCE(DerniereOperationCours, Modification, "Modification")
KS_CHAINE_RESSOURCE(DerniereOperationCours, PonderationAvantApport, "Modification de la pondération avant apport")
KS_CHAINE_RESSOURCE(DerniereOperationCours, PonderationT2, "Modification de la pondération T2")
KS_CHAINE_RESSOURCE(DerniereOperationCours, Typologie, "Modification du type")
KS_CHAINE_RESSOURCE(DerniereOperationCours, Fractionnement, "Fractionnement")
KS_CHAINE_RESSOURCE(DerniereOperationCours, DroitsAcces, "Modification des droits d'accès")
KS_CHAINE_RESSOURCE(DerniereOperationCours, Memo, "Modification du mémo")
KS_CHAINE_RESSOURCE(DerniereOperationCours, Matiere, "Modification de la matière")
KS_CHAINE_RESSOURCE(DerniereOperationCours, Duree, "Modification de la durée")
KS_CHAINE_RESSOURCE(DerniereOperationCours, Placement, "Placement / Déplacement")
KS_CHAINE_RESSOURCE(DerniereOperationCours, Mobilite, "Modification de la mobilité")
KS_CHAINE_RESSOURCE(DerniereOperationCours, Effectif, "Modification de l'effectif")
KS_CHAINE_RESSOURCE(DerniereOperationCours, NoGroupe, "Modification du n° de groupe")
KS_CHAINE_RESSOURCE(DerniereOperationCours, GenerationNoGroupe, "Génération du n° de groupe")
KS_CHAINE_RESSOURCE(DerniereOperationCours, StatutPlace, "Modification du statut de la place")
KS_CHAINE_RESSOURCE(DerniereOperationCours, Site, "Modification du site")
KS_CHAINE_RESSOURCE(DerniereOperationCours, Depositionnement, "Dépositionnement")
KS_CHAINE_RESSOURCE(DerniereOperationCours, Verrouillage, "Verrouillage même place")
KS_CHAINE_RESSOURCE(DerniereOperationCours, Deverrouillage, "Déverrouillage")
KS_CHAINE_RESSOURCE(DerniereOperationCours, RenduPlacable, "Rendu plaçable")
KS_CHAINE_RESSOURCE(DerniereOperationCours, RenduNonPlacable, "Rendu non plaçable")
KS_CHAINE_RESSOURCE(DerniereOperationCours, VerrouillageSouple, "Verrouillage placé")
KS_CHAINE_RESSOURCE(DerniereOperationCours, Suppression, "Suppression")
KS_CHAINE_RESSOURCE(DerniereOperationCours, Compactage, "Compactage")
KS_CHAINE_RESSOURCE(DerniereOperationCours, AjoutRessource, "Ajout de ressources")
KS_CHAINE_RESSOURCE(DerniereOperationCours, RemplacementRessources, "Remplacement de ressources")
KS_CHAINE_RESSOURCE(DerniereOperationCours, RetraitRessources, "Retrait de ressources")
KS_CHAINE_RESSOURCE(DerniereOperationCours, PresenceRessource, "Modification de la présence des ressources")
KS_CHAINE_RESSOURCE(DerniereOperationCours, PlacementAutomatique, "Placement automatique")
KS_CHAINE_RESSOURCE(DerniereOperationCours, ResolutionEchecs, "Résolution d'échecs")
KS_CHAINE_RESSOURCE(DerniereOperationCours, Periode, "Modification de la période")
KS_CHAINE_RESSOURCE(DerniereOperationCours, VerificationBase, "Modifications liées à la vérification de la base")
KS_CHAINE_RESSOURCE(DerniereOperationCours, IndispoSaisie, "Modification des indisponibilités et voeux")
KS_CHAINE_RESSOURCE(DerniereOperationCours, PeriodeRessource, "Modification de la période des ressources")
KS_CHAINE_RESSOURCE(DerniereOperationCours, PermutationsPossibles, "Recherche de cours permutables")
KS_CHAINE_RESSOURCE(DerniereOperationCours, StatusExportVelmara, "Modification de l'export vers Velmara")
KS_CHAINE_RESSOURCE(DerniereOperationCours, PlacerAmenager, "Placer et aménager")
KS_CHAINE_RESSOURCE(DerniereOperationCours, RespecterPauses, "Modification du respect des pauses")
KS_CHAINE_RESSOURCE(DerniereOperationCours, AppelOblig, "Modification Prés. Oblig.")
KS_CHAINE_RESSOURCE(DerniereOperationCours, CursusAssocies, "Modification des cursus associés")
KS_CHAINE_RESSOURCE(DerniereOperationCours, GenererSalles, "Affectation automatique des salles")
KS_CHAINE_RESSOURCE(DerniereOperationCours, Fusion, "Fusion du cours sous un cours père")
KS_CHAINE_RESSOURCE(DerniereOperationCours, Famille, "Modification de la famille")
KS_CHAINE_RESSOURCE(DerniereOperationCours, DecalageSemaine, "Modification du premier jour de la base")
KS_CHAINE_RESSOURCE(DerniereOperationCours, RemplRessourcesPlacement, "Remplacement de ressources et Placement")
KS_CHAINE_RESSOURCE(DerniereOperationCours, CreationPourReservation, "Création pour réservation de salle")
KS_CHAINE_RESSOURCE(DerniereOperationCours, SeanceRattrapper, "Rattraper les séances d'une annulation")
KS_CHAINE_RESSOURCE(DerniereOperationCours, RetablirSeance, "Rétablir les séances d'une annulation")
KS_CHAINE_RESSOURCE(DerniereOperationCours, PonderationApresApport, "Modification de la pondération après apport")
KS_CHAINE_RESSOURCE(DerniereOperationCours, ActivationDesequilibree,
                    "Suivi des opérations sur les cours : réactivation sans désactivation ignorée")
KS_CHAINE_RESSOURCE(DerniereOperationCours, ReecritureEchouee,
                    "Suivi des opérations sur les cours : le cours %d n'a pu être marqué (%s)")

namespace {

// The labels by operation number; nil for the operations without one.
const TChaineRessource* const cIntitules[] = {
    nullptr,
    nullptr,
    &DerniereOperationCours_RS_ChangementVersion,
    &DerniereOperationCours_RS_Creation,
    &DerniereOperationCours_RS_Duplication,
    &DerniereOperationCours_RS_Modification,
    &DerniereOperationCours_RS_PonderationAvantApport,
    &DerniereOperationCours_RS_PonderationT2,
    &DerniereOperationCours_RS_Typologie,
    &DerniereOperationCours_RS_Fractionnement,
    &DerniereOperationCours_RS_DroitsAcces,
    &DerniereOperationCours_RS_Memo,
    &DerniereOperationCours_RS_Matiere,
    &DerniereOperationCours_RS_Duree,
    &DerniereOperationCours_RS_Placement,
    &DerniereOperationCours_RS_Mobilite,
    &DerniereOperationCours_RS_Effectif,
    &DerniereOperationCours_RS_NoGroupe,
    &DerniereOperationCours_RS_GenerationNoGroupe,
    &DerniereOperationCours_RS_StatutPlace,
    &DerniereOperationCours_RS_Site,
    &DerniereOperationCours_RS_Depositionnement,
    &DerniereOperationCours_RS_Verrouillage,
    &DerniereOperationCours_RS_Deverrouillage,
    &DerniereOperationCours_RS_RenduPlacable,
    &DerniereOperationCours_RS_RenduNonPlacable,
    &DerniereOperationCours_RS_VerrouillageSouple,
    &DerniereOperationCours_RS_Suppression,
    &DerniereOperationCours_RS_Compactage,
    &DerniereOperationCours_RS_AjoutRessource,
    &DerniereOperationCours_RS_RemplacementRessources,
    &DerniereOperationCours_RS_RetraitRessources,
    &DerniereOperationCours_RS_PresenceRessource,
    &DerniereOperationCours_RS_PlacementAutomatique,
    &DerniereOperationCours_RS_ResolutionEchecs,
    &DerniereOperationCours_RS_Periode,
    &DerniereOperationCours_RS_VerificationBase,
    &DerniereOperationCours_RS_IndispoSaisie,
    &DerniereOperationCours_RS_PeriodeRessource,
    &DerniereOperationCours_RS_PermutationsPossibles,
    &DerniereOperationCours_RS_StatusExportVelmara,
    &DerniereOperationCours_RS_PlacerAmenager,
    &DerniereOperationCours_RS_RespecterPauses,
    &DerniereOperationCours_RS_AppelOblig,
    &DerniereOperationCours_RS_CursusAssocies,
    &DerniereOperationCours_RS_GenererSalles,
    nullptr,
    &DerniereOperationCours_RS_Fusion,
    &DerniereOperationCours_RS_Famille,
    &DerniereOperationCours_RS_DecalageSemaine,
    &DerniereOperationCours_RS_RemplRessourcesPlacement,
    &DerniereOperationCours_RS_CreationPourReservation,
    &DerniereOperationCours_RS_SeanceRattrapper,
    &DerniereOperationCours_RS_RetablirSeance,
    &DerniereOperationCours_RS_PonderationApresApport,
};
// The index is the operation number, from 0 to 54, so the nil entries at 0, 1 and 46 must stay to
// keep the later labels in place: without the one at 46, Fusion would move from 47 to 46. The
// assertion catches a lost or added entry, but not two entries swapped.
static_assert(std::size(cIntitules) == 55);

// Tells the notifications that count as a change of a linked row. Creation and modification are
// taken afterwards, when the row can be read with its new content; deletion is taken beforehand,
// while the row can still be read to learn which course it belongs to.
bool OperationEcriture(TypeOperation AOperation) {
  return AOperation == TypeOperation::cNotifApresCreation || AOperation == TypeOperation::cNotifApresModification ||
         AOperation == TypeOperation::cNotifAvantSuppression;
}

}  // namespace

// --- the tracker ---

TGestionDerniereOperationCours::TGestionDerniereOperationCours(TBaseXiKS& ABaseXiKS)
    : FBaseXi(ABaseXiKS),
      FCours(ABaseXiKS.XiCours()),
      FRelationsCours(ABaseXiKS.XiRelationCours()),
      FDisponibilites(ABaseXiKS.XiDisponibiliteCours()),
      FRelationsFamille(ABaseXiKS.XiRelationFamille()) {}

// Calling it again for the same base returns the tracker already attached, so the tables are not
// subscribed twice. The tracker is filed under its class, the key that De looks up.
TGestionDerniereOperationCours* TGestionDerniereOperationCours::Creer(TBaseXiKS& ABaseXiKS) {
  if (TGestionDerniereOperationCours* existant = De(ABaseXiKS)) return existant;
  auto* gestion = new TGestionDerniereOperationCours(ABaseXiKS);
  // Attached before subscribing, so that De already finds the tracker once notifications can
  // arrive.
  ABaseXiKS.AjouterCompagnon(Class(), gestion, true);
  gestion->Abonner(true);
  return gestion;
}

// Answers nil when the base has no tracker, which callers must test. The cast relies on Creer
// filing a tracker, and nothing else, under this class.
TGestionDerniereOperationCours* TGestionDerniereOperationCours::De(const TBaseXi& ABaseXi) {
  return static_cast<TGestionDerniereOperationCours*>(ABaseXi.GetCompagnon(Class()));
}

// The callbacks are bound to this object, so they have to be withdrawn before it goes. This reads
// the publisher through the base, which must therefore still be able to answer at that point.
TGestionDerniereOperationCours::~TGestionDerniereOperationCours() { Abonner(false); }

// Subscribes or unsubscribes the four handlers from one shared list, so that both directions pass
// the same arguments. Without a publisher nothing is done, and no course is stamped through
// notifications.
void TGestionDerniereOperationCours::Abonner(bool AAbonner) {
  TPublisherBaseXi* publisher = FBaseXi.Publisher();
  if (!publisher) return;
  // Each table has its own handler because the course number is found in a different field of each
  // row type. The subscription is generic, so the handlers sort out the operations themselves.
  const std::pair<const TCustomXi*, TypeCallbackNotification> abonnements[] = {
      {FCours, Methode<&TGestionDerniereOperationCours::SurEvenementCours>(this)},
      {FRelationsCours, Methode<&TGestionDerniereOperationCours::SurEvenementRelationCours>(this)},
      {FDisponibilites, Methode<&TGestionDerniereOperationCours::SurEvenementDisponibiliteCours>(this)},
      {FRelationsFamille, Methode<&TGestionDerniereOperationCours::SurEvenementRelationFamille>(this)},
  };
  for (const auto& [table, methode] : abonnements) {
    // A table that the base did not supply is skipped; the others are still followed.
    if (!table) continue;
    if (AAbonner)
      publisher->AbonnerTable(table, TypeOperation::cNotifGenerique, 0, methode);
    else
      publisher->DesabonnerTable(table, TypeOperation::cNotifGenerique, 0, methode);
  }
}

// Stamps the course row handed over in AArg. An event without text or without a row is ignored, as
// is every event while stamping is not active.
void TGestionDerniereOperationCours::SurEvenementCours(TPublisher*, std::span<const QString> AEvenement, void* AArg) {
  if (AEvenement.empty() || !AArg || !StampageActif()) return;
  const TypeOperation operation = TPublisherStd::QuelleOperation(AEvenement[0]);
  // Only the notifications sent before the write are of use: the fields set below then go out with
  // the write itself. Setting them calls no table method, so stamping does not start another
  // write.
  if (operation != TypeOperation::cNotifAvantCreation && operation != TypeOperation::cNotifAvantModification) return;
  // The row about to be written: the persisted base hands it to be stamped.
  TypeCours& cours = *static_cast<TypeCours*>(AArg);
  // The operation is stored as its number, the same numbering that IntituleOperation turns into a
  // label. A course written for Placement, for instance, gets 14.
  cours.DateModif = Now();
  cours.DernierModifiant = FModifiant;
  cours.DerniereModif = uint32_t(FOperationUtilisateur);
}

// A change of a course's link counts as a change of the course. OpEtArticle gives the operation
// and fills in the number of the row concerned, so it has to run before the row is looked up.
void TGestionDerniereOperationCours::SurEvenementRelationCours(TPublisher*, std::span<const QString> AEvenement,
                                                               void*) {
  uint32_t numero = 0;
  if (!OperationEcriture(TPublisherStd::OpEtArticle(AEvenement, numero)) || !StampageActif()) return;
  // The number designates the link and not the course; the course number is read from the row.
  // When the row can't be found, no course is touched.
  if (const auto* lien = static_cast<const TypeRelationCours*>(FRelationsCours->GetDonneesArticle(numero)))
    NotifierChangementCoursIndirect(lien->NumeroCours);
}

// Same path as for the course links, with the course number taken from the availability row.
void TGestionDerniereOperationCours::SurEvenementDisponibiliteCours(TPublisher*, std::span<const QString> AEvenement,
                                                                    void*) {
  uint32_t numero = 0;
  if (!OperationEcriture(TPublisherStd::OpEtArticle(AEvenement, numero)) || !StampageActif()) return;
  if (const auto* dispo =
          static_cast<const TypeDisponibiliteCours*>(FDisponibilites->GetDonneesArticle(numero)))
    NotifierChangementCoursIndirect(dispo->NumeroCours);
}

// Same path again, with one more test: the table also holds relations of other kinds.
void TGestionDerniereOperationCours::SurEvenementRelationFamille(TPublisher*, std::span<const QString> AEvenement,
                                                                 void*) {
  uint32_t numero = 0;
  if (!OperationEcriture(TPublisherStd::OpEtArticle(AEvenement, numero)) || !StampageActif()) return;
  const auto* relation = static_cast<const TypeRelationFamille*>(FRelationsFamille->GetDonneesArticle(numero));
  // NumeroElement is a course number only when the kind is GF_Cours. Without this test, the number
  // of some other element would be taken for a course and the wrong row would be stamped.
  if (relation && relation->GenreFamille == TypeGenreFamilles::GF_Cours)
    NotifierChangementCoursIndirect(relation->NumeroElement);
}

// Opens an operation unless one is already open. APrimaire tells the caller which case applied and
// must be handed back to NotifierFinOperation. The outermost operation wins: if AjoutRessource is
// opened during Placement, it gets false and the courses keep being stamped with Placement and its
// modifier.
void TGestionDerniereOperationCours::NotifierDebutOperation(TypeOperationUtilisateur AOperation,
                                                            const TypeModifiant& AModifiant, bool& APrimaire) {
  APrimaire = FOperationUtilisateur == TypeOperationUtilisateur::TO_OperationNulle;
  if (!APrimaire) return;
  FOperationUtilisateur = AOperation;
  FModifiant = AModifiant;
}

// Only the call that opened the operation closes it; a nested one returns at once, so the outer
// operation goes on after it. The operation to close is not compared with the current one:
// APrimaire alone decides.
void TGestionDerniereOperationCours::NotifierFinOperation(TypeOperationUtilisateur, bool APrimaire) {
  if (!APrimaire) return;
  FOperationUtilisateur = TypeOperationUtilisateur::TO_OperationNulle;
  // Only the number is reset; the next primary opening replaces the whole modifier.
  FModifiant.Numero = 0;
}

// Rewrites a course with its content unchanged. The aim is the notification that the write sets
// off: it reaches SurEvenementCours, which puts in the date, modifier and operation.
void TGestionDerniereOperationCours::NotifierChangementCoursIndirect(uint32_t ANumeroCours) {
  // Outside a declared operation there is nothing to record, so the course is not rewritten for a
  // mere change of a linked row.
  if (FOperationUtilisateur == TypeOperationUtilisateur::TO_OperationNulle) return;
  TXiCours& table = *FCours;
  const auto* rangee = static_cast<const TypeCours*>(table.GetDonneesArticle(ANumeroCours));
  // The linked row may name a course that the table does not give; it is then left alone.
  if (!rangee) return;
  // ModifierArticle is given a copy, not the row read from the table.
  TypeCours cours = *rangee;
  try {
    // No loop follows from this write: the handler of the course table fills in the row and writes
    // to no table.
    table.ModifierArticle(ANumeroCours, cours);
  } catch (const Exception& e) {
    // Stamping never stops the operation that touched the course.
    TTraceSimple::Tracer(QStringLiteral("Services"),
                         Format(DerniereOperationCours_RS_ReecritureEchouee(), ANumeroCours, e.Message()), 1);
  }
}

// Counts the deactivations so that they can be nested: after two calls with false, one call with
// true brings the counter from 2 to 1, and a second one is needed to reach 0.
void TGestionDerniereOperationCours::GererActivation(bool AActive) {
  if (!AActive) {
    ++FNbDesactivations;
    return;
  }
  // A reactivation with no deactivation before it is reported to the debugger output and dropped.
  // Counting it would take the counter below zero and upset the pairs that follow.
  if (FNbDesactivations == 0) {
    EnvoyerSortieDebogueur(DerniereOperationCours_RS_ActivationDesequilibree());
    return;
  }
  --FNbDesactivations;
}

// Does nothing on a base without a tracker, so callers need not test for one. Each call with false
// must be matched by one with true.
void TGestionDerniereOperationCours::Activer(const TBaseXi& ABaseXi, bool AActive) {
  if (TGestionDerniereOperationCours* gestion = De(ABaseXi)) gestion->GererActivation(AActive);
}

// --- the notifier ---

TNotifieurDebutFinOperationCours::TNotifieurDebutFinOperationCours(TypeOperationUtilisateur AOperation,
                                                                   const TBaseXi* ABaseXi,
                                                                   const TypeModifiant& AModifiant)
    : FOperation(AOperation), FBaseXi(ABaseXi) {
  // ABaseXi is dereferenced, so it must not be nil. FPrimaire is filled in by the tracker and kept
  // for the destructor.
  if (TGestionDerniereOperationCours* gestion = TGestionDerniereOperationCours::De(*ABaseXi))
    gestion->NotifierDebutOperation(AOperation, AModifiant, FPrimaire);
}

// Moves the duty of closing the operation to the new object.
TNotifieurDebutFinOperationCours::TNotifieurDebutFinOperationCours(TNotifieurDebutFinOperationCours&& A) noexcept
    : FOperation(A.FOperation), FBaseXi(A.FBaseXi), FPrimaire(A.FPrimaire) {
  // The emptied base pointer is what marks the source as having nothing to close; otherwise both
  // destructors would close the operation, the first of them too early.
  A.FBaseXi = nullptr;
}

// Closes the operation on leaving the scope, including when an exception passes through. The
// tracker is looked up again instead of being kept, but the base itself must outlive the notifier.
TNotifieurDebutFinOperationCours::~TNotifieurDebutFinOperationCours() {
  if (!FBaseXi) return;
  if (TGestionDerniereOperationCours* gestion = TGestionDerniereOperationCours::De(*FBaseXi))
    gestion->NotifierFinOperation(FOperation, FPrimaire);
}

// The returned object has to be kept in a local variable for as long as the operation lasts. If
// the result is dropped, it is destroyed at the end of the statement and the writes that follow
// are no longer covered.
TNotifieurDebutFinOperationCours TOperationUtilisateur::SetOperation(TypeOperationUtilisateur AOperation,
                                                                     const TBaseXi& ABaseXi,
                                                                     const TypeModifiant& ADernierModifiant) {
  return TNotifieurDebutFinOperationCours(AOperation, &ABaseXi, ADernierModifiant);
}

// Gives the label of a stored operation number. The bound is tested before the table is read, and
// a number beyond the table or with a nil entry gets the unknown text with its value in
// hexadecimal: 14 gives "Placement / Déplacement", while 55, one past the last entry, gives
// "Traitement inconnu (37)".
QString TOperationUtilisateur::IntituleOperation(uint8_t AOperation) {
  if (AOperation < std::size(cIntitules) && cIntitules[AOperation]) return (*cIntitules[AOperation])();
  return Format(DerniereOperationCours_RS_TraitementInconnu(), uint32_t(AOperation));
}

KS_CLASSE_DEFINIE(TGestionDerniereOperationCours)

}  // namespace ks
