// The room booking requests' service (TServiceDemandeReservation).
//
// A requester (a teacher, or a user copy) asks for rooms for a course: a new
// course made for the request, or an existing one. Each room the requester
// may not simply take becomes one waiting request, addressed to recipients
// (users and user groups). A recipient gives rooms to the request's course,
// then validates or refuses the request; the requester may cancel it. Every
// answer writes the course as it then stood into the request's history. The
// course's access protection follows the request's recipients.
//
// Rights: a room is requested only with "Autoriser les demandes de
// réservation pour les salles dont l'accès est limité"
// (Droit::CreationDemandeReservation); with its sub-right
// (CreationDemandeReservationSiSalleOccupee) an occupied room may be asked,
// otherwise the room must be free at the course's place: a local copy of the
// course holding the room alone (CoursLocaux.h) shows no overlap week
// (the placement's GetDomaineDeSuperposition).
//
// Who may act (the processing check): the requester is the teacher given or
// the connected user's copy; a recipient is the connected user's copy or its
// group among the recipients, or the connected user administers this data
// server (answered from the users base for the calling user, never a
// blanket yes). The forcing switches (AOnForce, AOnforce) are honoured only
// for an administrator of this data server or the server's own work (no
// user connected, or a cascade of the server's code that forces them:
// TForcageServeur, model/services/ServiceKS.h); anyone else asking for them
// is refused with TResultatBaseDroitsInsuffisants.
//
// State table: waiting -> cancelled (the requester; not while rooms are
// booked, unless forced), waiting -> validated (a recipient; the course
// placed and a room booked), waiting -> refused (a recipient). Waiting as a
// target is TResultatBaseContexteIncorrect; every other refusal of a change
// is TResultatBaseAnnulationTraitementAvecErreur, counted among the bulk
// result's failures, the request unchanged. An answered request loses its
// course link; only an answered request is deleted, unless forced.
//
// Bad input: week sets naming weeks outside 1 to 52, a room of another site
// than the request's, a requester of the wrong kind, and numbers of missing
// rows are refused before anything is written.
//
// Durability: every operation runs inside the call's transaction (and its
// own nested one where several rows change together): a crash before the
// call's commit keeps nothing of it.
//
// Threads: the main thread. Ownership: as TServiceReferenceKS.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "model/interfaces/ServiceKS_DemandeReservation.h"
#include "services/people/ServiceReferenceKS.h"

namespace ks {

struct TypeAdministre;

class TServiceDemandeReservation : public TServiceReferenceKS, public virtual IServiceDemandeReservation {
  KS_CLASSE_DECLAREE(TServiceDemandeReservation, TServiceReferenceKS)
  KS_INTERFACES(IServiceDemandeReservation, IInvokable)
 public:
  TServiceDemandeReservation(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase, TBaseXiKS* ABaseXiKS);
  static std::span<const TypeLiaisonParametre> LiaisonsDeclarees();

  void CreerSansCourExistant(TypeDemandeurDemandeReservation AGenreDemandeur, uint32_t ANumeroDemandeur,
                             const TypeDomaine& ADomaineCours, int32_t ADureeDemande, uint32_t ANumeroMatiere,
                             uint32_t ANumeroSite, uint32_t ANumeroPeriodeCalendrier, TColor ACouleurMatiere,
                             uint32_t ANumeroTypologie, int32_t AEffectif, int32_t APlace,
                             TypeEtatLorsDemande AEtatLorsDemande, std::span<const uint32_t> ATableauRessource,
                             const TDomaineDynArray& ATableauDomaine, std::span<const uint32_t> ATableauSousFamille,
                             const QString& ACommentaireDemandeur, uint32_t& ANumeroCoursCree,
                             TCardinalDynArray& ATableauDemandeCrees) override;
  void CreerAvecCoursExistant(TypeDemandeurDemandeReservation AGenreDemandeur, uint32_t ANumeroDemandeur,
                              uint32_t ANumeroCours, uint32_t ANumeroSite, uint32_t ANumeroPeriodeCalendrier,
                              uint32_t AEffectif, TypeEtatLorsDemande AEtatLorsDemande,
                              std::span<const uint32_t> ATableauSalle, const TDomaineDynArray& ATableauDomaine,
                              std::span<const uint32_t> ATableauSousFamille, const QString& ACommentaireDemandeur,
                              TCardinalDynArray& ATableauDemandeCrees) override;
  Ptr<IResultat> CreerRelationReservationHistoriqueCoursRessource(uint32_t ANumeroDemandeReservationHistoriqueCours,
                                                                  uint32_t ANumeroRessource,
                                                                  const TypeDomaine& ADomaineRessource,
                                                                  uint32_t& ANumeroCree) override;
  Ptr<IResultat> AjouterDestinatairesTableau(std::span<const uint32_t> ATableauDemandeReservation,
                                             std::span<const uint32_t> ATableauCopieUtilisateur,
                                             std::span<const uint32_t> ATableauCopieGroupeUtilisateur,
                                             TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> SupprimerDestinatairesTableau(std::span<const uint32_t> ATableauDemandeReservation,
                                               std::span<const uint32_t> ATableauCopieUtilisateur,
                                               std::span<const uint32_t> ATableauCopieGroupeUtilisateur,
                                               TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> ModifierEtatDemandeTableau(std::span<const uint32_t> ATableauDemandeReservation,
                                            TypeEtatDemandeReservation AEtatDemande,
                                            uint32_t ANumeroDemandeurProfesseur, bool AAvecSupprDuCours,
                                            bool AOnForce, TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> CopierSallesDansCoursAssociePourTableau(std::span<const uint32_t> ATableauDemandeReservation,
                                                         TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> SupprimerTableau(std::span<const uint32_t> ATableauDemandeReservation, bool AOnforce,
                                  TypeOptionOperationTableau AOption) override;
  void SupprimerDemandeReservationDestinataire(uint32_t ANumeroRelationDemandeReservationDestinataire) override;
  Ptr<IResultat> ModifierMotifTransfertTableau(std::span<const uint32_t> ATableauDemandeReservation,
                                               const QString& AMotifTransfert,
                                               TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> AjouterSalleDansCoursAssocie(uint32_t ANumeroDemandeReservation, uint32_t ANumeroSalle,
                                              const TypeDomaine& ADomaine,
                                              const TypeParametresDiagnostic& AParametresDiagnostic) override;

  // Whether the room may be requested for the course (an existing one, else
  // a course of ADuree places at APlace) on ASemaines: the room test above.
  bool SalleAcceptable(uint32_t ACours, uint32_t ASalle, const TypeDomaine& ASemaines, int32_t APlace, int32_t ADuree);
  // The same for each room with its weeks (ASemaines as long as ASalles).
  std::vector<bool> SallesAcceptables(uint32_t ACours, std::span<const uint32_t> ASalles,
                                      const TDomaineDynArray& ASemaines, int32_t APlace, int32_t ADuree);

 private:
  // Whether the forcing switch is honoured for the caller (raises
  // TResultatBaseDroitsInsuffisants for a forcing asked by anyone else).
  bool ForcageAccorde(bool AForcer);
  bool TravailServeur();
  uint32_t CopieAppelant();
  void ControlerDemandeur(TypeDemandeurDemandeReservation AGenre, uint32_t ANumero);
  void ControlerSalleDuSite(uint32_t ASalle, uint32_t ASite);
  bool EstDestinataireOuAdministrateur(uint32_t ADemande);
  bool EstDemandeur(uint32_t ADemande, uint32_t AProfesseur);
  uint32_t CreerUneDemande(TypeDemandeurDemandeReservation AGenre, uint32_t ADemandeur, const TypeDomaine& ASemaines,
                           uint32_t ASite, uint32_t APeriode, uint32_t AEffectif, TypeEtatLorsDemande AEtatLors,
                           uint32_t ASalle, std::span<const uint32_t> ASousFamilles, const QString& ACommentaire);
  bool AjouterDestinataire(uint32_t ADemande, const TypeAdministre& ADestinataire);
  void EnleverDestinataire(uint32_t ADemande, const TypeAdministre& ADestinataire);
  void SuivreProtections(uint32_t ADemande);
  Ptr<IResultat> ChangerDestinataires(bool AAjout, std::span<const uint32_t> ADemandes,
                                      std::span<const uint32_t> AUtilisateurs, std::span<const uint32_t> AGroupes,
                                      TypeOptionOperationTableau AOption);
  void AjouterSalles(uint32_t ADemande, std::span<const uint32_t> ASalles, const TypeDomaine& ADomaine,
                     const TypeParametresDiagnostic& AParametres);
  void ChangerEtat(uint32_t ADemande, TypeEtatDemandeReservation AEtat, uint32_t AProfesseur, bool AAvecSupprDuCours,
                   bool AForce);
  void EcrireHistorique(uint32_t ADemande, bool AAvecSalles);
  void SupprimerUneDemande(uint32_t ADemande, bool AForce);
};

// The makers in the base's creation table (the services library's start and end).
void EnregistrerServiceDemandeReservation();
void RetirerServiceDemandeReservation();

}  // namespace ks
