// The course models' service (TServiceModeleCours): named sets of course
// settings from which clients make courses, their headings (sub-families)
// and the access list of their protected courses (users and user groups).
//
// Rights (the services' policy, README): "Créer des cours" to make a model,
// "Modifier des cours (sauf les salles)" for every change, "Supprimer des
// cours" to delete; checked before anything is read.
//
// Fields. A new model takes the table's defaults (the current user's copy
// as owner, two hours, the typology "Aucun", the default weighting twice,
// the default site). The single-field setters write the row even when
// unchanged; a name is not empty and no text exceeds
// cLongueurMaxTexteHoraire characters (SaisiesReferencesHoraire.h); an
// owner, typology, weighting or site given must exist (0 allowed for the
// owner and the site); default unavailabilities and wishes are places of
// the week (0 to the places of a week of the time parameters, exclusive),
// else TResultatBaseContexteIncorrect.
//
// Protection. Setting the protection writes only a change; protecting
// also limits the access by user profile. Switching that limit on empties
// the access list (switching it off keeps it). The access list holds a
// user or a group at most once, never a user together with his group:
// adding an entry already there, or a user whose group is there, is
// cancelled (TResultatBaseAnnulationTraitementSansErreur, nothing changed);
// adding a group removes its users. Removing an entry not there raises
// EExceptionArticleInexistant.
//
// Headings: ModifierRubriques replaces a model's headings by the
// sub-families given (each once); EnleverRubriques takes sub-families off
// every model. Each sub-family must exist and each model touched be
// modifiable, else the whole call is refused and nothing changes (the
// option is checked, and governs nothing else: these calls answer no bulk
// result).
//
// Deletion, in one transaction: the access list, then the row. A refused
// deletion (a heading or another row still pointing at the model) is
// raised, and the bulk form lists it as failed.
//
// Threads: the main thread. Ownership: as TServiceReferenceKS.
#pragma once

#include <cstdint>
#include <span>

#include "model/interfaces/ServiceKS_ModeleCours.h"
#include "services/people/ServiceReferenceKS.h"

namespace ks {

struct TypeModeleCours;

class TServiceModeleCours : public TServiceReferenceKS, public virtual IServiceModeleCours {
  KS_CLASSE_DECLAREE(TServiceModeleCours, TServiceReferenceKS)
  KS_INTERFACES(IServiceModeleCours, IInvokable)
 public:
  TServiceModeleCours(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase, TBaseXiKS* ABaseXiKS);
  static std::span<const TypeLiaisonParametre> LiaisonsDeclarees();

  void Creer(const QString& ANomModele, uint32_t& ANumeroCree) override;
  void ModifierNom(uint32_t ANumeroModeleCours, const QString& ANomModele) override;
  void ModifierDuree(uint32_t ANumeroModeleCours, int32_t ADuree) override;
  void ModifierProprietaire(uint32_t ANumeroModeleCours, uint32_t ANumeroProprietaire) override;
  Ptr<IResultat> ModifierProprietaireTableau(std::span<const uint32_t> ATableauModelesCours,
                                             uint32_t ANumeroProprietaire, TypeOptionOperationTableau AOption) override;
  void ModifierTypologieCours(uint32_t ANumeroModeleCours, uint32_t ANumeroTypologie) override;
  void ModifierStatutExportVelmara(uint32_t ANumeroModeleCours, TypeStatusExportationVelmara AStatut) override;
  void ModifierRespectDesPauses(uint32_t ANumeroModeleCours, bool ARespectDesPauses) override;
  void ModifierPresenceObligatoire(uint32_t ANumeroModeleCours, bool APresenceObligatoire) override;
  void ModifierPonderationAvantApport(uint32_t ANumeroModeleCours, uint32_t ANumeroPonderationAvantApport) override;
  void ModifierPonderationApresApport(uint32_t ANumeroModeleCours, uint32_t ANumeroPonderationApresApport) override;
  void ModifierSiteCours(uint32_t ANumeroModeleCours, uint32_t ANumeroSite) override;
  void ModifierEffectif(uint32_t ANumeroModeleCours, uint32_t AEffectif) override;
  void ModifierRubriques(uint32_t ANumeroModeleCours, std::span<const uint32_t> ASousFamilles,
                         TypeOptionOperationTableau AOption) override;
  void EnleverRubriques(std::span<const uint32_t> ASousFamilles, TypeOptionOperationTableau AOption) override;
  void ModifierMemoCours(uint32_t ANumeroModeleCours, const QString& AMemo) override;
  void ModifierIndisposEtVoeux(uint32_t ANumeroModeleCours, std::span<const int32_t> APlacesIndispos,
                               std::span<const int32_t> APlacesVoeux) override;
  void ModifierProtectionCours(uint32_t ANumeroModeleCours, TypeProtectionAcces AProtection) override;
  void AjouterAdministre(uint32_t ANumeroModeleCours, TypeGenreAdministre AGenreAdministre,
                         uint32_t ANumeroAdministre) override;
  void EnleverAdministre(uint32_t ANumeroModeleCours, TypeGenreAdministre AGenreAdministre,
                         uint32_t ANumeroAdministre) override;
  void ModifierAccesLimiteUtilProfil(uint32_t ANumeroModeleCours, bool AAccesLimiteUtilProfil) override;
  void ModifierPlacement(uint32_t ANumeroModeleCours, bool ACoursMobile, TypeGenreFractionnement AFractionnement) override;
  void Supprimer(uint32_t ANumeroModeleCours) override;
  Ptr<IResultat> SupprimerTableau(std::span<const uint32_t> ATableauModelesCours,
                                  TypeOptionOperationTableau AOption) override;

 private:
  // A setter's step once the right is held: the model checked modifiable,
  // read, changed by AModifier, written when it answers true.
  template <class F>
  void ModifierLigne(uint32_t ANumeroModeleCours, F&& AModifier);
  void ModifierProprietaireSansDroit(uint32_t ANumeroModeleCours, uint32_t ANumeroProprietaire);
  void SupprimerSansDroit(uint32_t ANumeroModeleCours);
};

// The makers in the base's creation table (the services library's start and end).
void EnregistrerServiceModeleCours();
void RetirerServiceModeleCours();

}  // namespace ks
